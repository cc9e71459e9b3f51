// The chat room set-up windows: the checks before a room is asked for, the limit list,
// and the change window filled from the room.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "app/mode_msg.h"
#include "session/manner_filter.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/ui_seams.h"
#include "windows/chat/chat_room_make_wnd.h"
#include "windows/common/menu_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

// Holds a full copy of the room, so a test can look at it after the window that posted it has
// closed.
struct Posted {
    int msg = 0;
    ChatRoomInfo room;
};

// A mode whose loop runs one body and quits; it copies the room records posted to it,
// which live only during the call.
class RoomMode : public CMode {
public:
    // The log is kept by reference and must outlive the mode.
    RoomMode(std::function<void()> body, std::vector<Posted>& log) : m_body(std::move(body)), m_log(log) {}
    // Quitting right after the body makes the manager's Run return, so the test gets control back
    // after one pass.
    int OnRun() override {
        m_body();
        g_modeMgr.Quit();
        return 1;
    }
    // The first value carries the record's address as an integer. It is read only for the two room
    // messages and when not zero, since other messages may use that value for something else.
    int SendMsg(int msg, intptr_t a, intptr_t, intptr_t) override {
        if ((msg == MM_REQ_CREATE_CHATROOM || msg == MM_REQ_CHANGE_CHATROOM) && a)
            m_log.push_back({msg, *reinterpret_cast<const ChatRoomInfo*>(a)});
        return 0;
    }

private:
    std::function<void()> m_body;
    std::vector<Posted>& m_log;
};

class ChatRoomMakeTest : public ::testing::Test {
protected:
    // Message boxes are replaced by a recorder that returns no window, so a refusal leaves its
    // text in boxes and nothing on screen. The status list is emptied because a certain state
    // closes the make window.
    void SetUp() override {
        m_restore.Save(GetUIWindowSeam(), g_mannerFilter, g_windowMgr.m_statusEffectList);
        GetUIWindowSeam().newWindow = [](int id) -> UIWindow* {
            if (id == WID_CHATROOMMAKEWND) return new UIChatRoomMakeWnd();
            if (id == WID_CHATROOMCHANGEWND) return new UIChatRoomChangeWnd();
            if (id == WID_COMBOBOXWND) return new UIComboBoxWnd();
            return nullptr;
        };
        GetUIWindowSeam().newMessageBox = [this](const char* text, int, int, int, const char*) -> UIWindow* {
            boxes.push_back(text ? text : "");
            return nullptr;
        };
        g_windowMgr.m_statusEffectList.clear();
    }
    void TearDown() override {
        for (int id : {WID_CHATROOMMAKEWND, WID_CHATROOMCHANGEWND, WID_COMBOBOXWND}) g_windowMgr.DeleteWindow(id);
        g_windowMgr.RemoveAllWindows();
    }

    // Runs body in a mode that keeps the posted rooms.
    std::vector<Posted> InMode(const std::function<void()>& body) {
        // The registered factory refers to this local log and to the body, so it is unregistered
        // before they go out of scope. The mode quits during Run, and SetRunning afterwards leaves
        // the manager ready for the next call.
        std::vector<Posted> log;
        g_modeMgr.RegisterMode(MODE_LOGIN, [&] { return std::make_unique<RoomMode>(body, log); });
        g_modeMgr.SetRunning();
        g_modeMgr.Run(MODE_LOGIN, "x");
        g_modeMgr.UnregisterAll();
        g_modeMgr.SetRunning();
        return log;
    }
    // Serves both windows: the change window passes this cast because it is a kind of make window.
    static UIChatRoomMakeWnd* Make(int id = WID_CHATROOMMAKEWND) {
        return dynamic_cast<UIChatRoomMakeWnd*>(g_windowMgr.MakeWindow(id));
    }
    // Private or public is chosen by the sender of message 156, not by its values, so the matching
    // button has to be passed.
    static void Fill(UIChatRoomMakeWnd* w, const char* title, const char* password, bool priv) {
        w->m_titleEdit->SetText(title);
        w->m_passwordEdit->SetText(password);
        w->SendMsg(priv ? w->m_privateButton : w->m_publicButton, UM_COMMAND, 156, 0, 0, 0);
    }

    tol::test::ScreenSize screen{800, 600};
    std::vector<std::string> boxes;
    tol::test::RestoreGuard m_restore;
};

TEST_F(ChatRoomMakeTest, ARoomIsAskedForOnlyWhenItsSettingsHold) {
    // The cases below follow the order of the checks. "badword" is private with no password and
    // still gets 14, so the word check comes before the password check. A private room needs a
    // password, and "abc" is too short where "abcd" will do.
    g_mannerFilter.AddWord("badword");
    struct Case {
        const char* title;
        const char* password;
        bool priv;
        int refusal;  // 0: the room is asked for
    } cases[] = {
        {"", "", false, 13},        {"badword", "", true, 14},  {"Trade", "", true, 15},
        {"Trade", "abc", true, 16}, {"Trade", "abcd", true, 0}, {"Open", "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::string("/") + c.password);
        boxes.clear();
        // A failed assertion inside the lambda leaves only the lambda. The checks after it still
        // run and find no posted room.
        const std::vector<Posted> posted = InMode([&] {
            UIChatRoomMakeWnd* w = Make();
            ASSERT_NE(w, nullptr);
            Fill(w, c.title, c.password, c.priv);
            w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        });
        if (c.refusal) {
            EXPECT_TRUE(posted.empty());
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], MsgStr(c.refusal));
            EXPECT_NE(g_windowMgr.GetWindow(WID_CHATROOMMAKEWND), nullptr);
            // A refusal keeps the window open so the player can correct the entry. It is deleted
            // here so that the next case starts with empty fields.
            g_windowMgr.DeleteWindow(WID_CHATROOMMAKEWND);
            continue;
        }
        EXPECT_TRUE(boxes.empty());
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].msg, MM_REQ_CREATE_CHATROOM);
        EXPECT_EQ(posted[0].room.title, c.title);
        EXPECT_EQ(posted[0].room.second, c.password);
        // The room type is 0 for a private room and 1 for a public one.
        EXPECT_EQ(posted[0].room.roomType, c.priv ? 0 : 1);
        EXPECT_EQ(posted[0].room.maxMembers, 20);
        // A room still to be made has no id yet and carries -1. The limit of 20 above is the one
        // used when none is chosen.
        EXPECT_EQ(posted[0].room.roomId, -1);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_CHATROOMMAKEWND), nullptr);
    }
}

TEST_F(ChatRoomMakeTest, TheLimitChosenInTheListIsTheRoomsLimit) {
    const std::vector<Posted> posted = InMode([&] {
        UIChatRoomMakeWnd* w = Make();
        ASSERT_NE(w, nullptr);
        // Message 169 opens the list of limits.
        w->SendMsg(nullptr, UM_COMMAND, 169, 0, 0, 0);
        UIWindow* first = g_windowMgr.GetWindow(WID_COMBOBOXWND);
        ASSERT_NE(first, nullptr);
        w->SendMsg(nullptr, UM_COMMAND, 169, 0, 0, 0);  // a second list replaces the first
        auto* list = dynamic_cast<UIComboBoxWnd*>(g_windowMgr.GetWindow(WID_COMBOBOXWND));
        ASSERT_NE(list, nullptr);
        // Six entries also show that the second list was filled once and did not add to the first.
        EXPECT_EQ(list->m_list->m_items.size(), 6u);
        EXPECT_EQ(list->GetWidth(), 74);
        EXPECT_EQ(list->GetHeight(), 48);
        // The value is the position in the list and not the limit itself: position 2 is a limit of
        // 5, as the label then shows.
        w->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 2, 0, 0, 0);
        EXPECT_EQ(w->m_limitLabel->GetText(), std::string("5 ") + MsgStr(131));
        Fill(w, "Five", "", false);
        w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
    });
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].room.maxMembers, 5);
}

TEST_F(ChatRoomMakeTest, TheChangeWindowStartsFromTheRoom) {
    // The window gets only the address of this record, so it has to live through the whole run.
    ChatRoomInfo room;
    room.title = "Ours";
    room.second = "pass";
    room.roomType = 0;
    room.maxMembers = 5;
    const std::vector<Posted> posted = InMode([&] {
        UIChatRoomMakeWnd* w = Make(WID_CHATROOMCHANGEWND);
        ASSERT_NE(w, nullptr);
        w->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&room), 0, 0, 0);
        EXPECT_EQ(w->m_titleEdit->GetText(), "Ours");
        // The window's own kind runs opposite to the room type: the private room of type 0 shows
        // as kind 1, and the posted record below has to turn it back to 0.
        EXPECT_EQ(w->m_roomKind, 1);
        EXPECT_EQ(w->m_limitLabel->GetText(), std::string("5 ") + MsgStr(131));
        // Nothing was edited, so the posted record must repeat the room's own limit, type and
        // password. The four-letter password also passes the length check.
        w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
    });
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].msg, MM_REQ_CHANGE_CHATROOM);
    EXPECT_EQ(posted[0].room.maxMembers, 5);
    EXPECT_EQ(posted[0].room.roomType, 0);
    EXPECT_EQ(posted[0].room.second, "pass");
    EXPECT_EQ(g_windowMgr.GetWindow(WID_CHATROOMCHANGEWND), nullptr);
}

TEST_F(ChatRoomMakeTest, NoRoomIsMadeUnderTheStateThatForbidsIt) {
    // State 29 does not stop the window from being made. The manager's next OnProcess closes it,
    // so the test needs both steps.
    g_windowMgr.m_statusEffectList.push_back({29, 999999, 0});
    ASSERT_NE(g_windowMgr.MakeWindow(WID_CHATROOMMAKEWND), nullptr);
    g_windowMgr.OnProcess();
    EXPECT_EQ(g_windowMgr.GetWindow(WID_CHATROOMMAKEWND), nullptr);
}

}  // namespace
