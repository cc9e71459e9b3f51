// The chat room window: where a typed line goes, who speaks a room line, the owner's
// and the members' menus, the size steps and the saved history.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/msg_str.h"
#include "app/mode_msg.h"
#include "session/session.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/box_recorder.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/controls/control_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/chat_history.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/member_list.h"
#include "ui/ui_seams.h"
#include "windows/chat/chat_room_wnd.h"
#include "windows/common/menu_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::ModeMsg;
using tol::test::RunInMode;

// Builds a chat room window by hand, outside the window manager, and drives it through SendMsg.
// What it does is read back from its own fields, from g_windowMgr and from the messages posted to
// the mode. Members, Select, MenuCodes and Type wrap the steps the tests share: fill the member
// list, choose a line, build the menu and send a typed line.
class ChatRoomWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_restore.Save(g_windowMgr.m_chatText, g_windowMgr.m_pendingChat, g_windowMgr.m_focusEdit, GetUIWindowSeam(),
                       g_serverType, g_session.m_chatCommandTable);
        g_serverType = 0;
        g_session.InitChatCommandTable();
        // The manager can build just the menu window here; a request for another id gets null. The
        // owner's menu test relies on this when it looks for WID_MENUWND.
        GetUIWindowSeam().newWindow = [](int id) -> UIWindow* { return id == WID_MENUWND ? new UIMenuWnd() : nullptr; };
        g_session.SetPlayerName("Me");
        room = new UIChatRoomWnd();
        room->Create(280, 120);
        ChatRoomInfo info;
        // The title holds two characters that may not stand in a file name. The history test
        // expects both replaced: "T/a?" is saved as "T_a_".
        info.title = "T/a?";
        info.roomType = 1;
        info.curMembers = 2;
        info.maxMembers = 5;
        room->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        // The manager does not own the room, so the room is deleted by hand. The focus is dropped
        // first, because it may point to the room's edit, which goes with it.
        g_windowMgr.m_focusEdit = nullptr;
        delete room;
        // The player name is not among the values the guard saved, so it is reset by hand.
        g_session.SetPlayerName("");
    }
    // Replaces the whole member list, in the order given. Role 0 is the owner and role 1 an
    // ordinary member, so {"Me", 0} makes the player the owner.
    void Members(std::initializer_list<std::pair<const char*, int>> members) {
        room->SendMsg(nullptr, UM_CLEARMEMBER, 0, 0, 0, 0);
        for (const auto& [name, role] : members)
            room->SendMsg(nullptr, UM_ADDMEMBER, reinterpret_cast<intptr_t>(name), role, 0, 0);
    }
    // Sets the chosen line directly, without a click. The reset to -1 comes first, so a name that
    // is not in the list, such as "", leaves nobody chosen.
    void Select(const std::string& name) {
        room->m_members->m_curItem = -1;
        for (int i = 0; i < room->m_members->GetLineCount(); ++i)
            if (room->m_members->GetLineText(i) == name) room->m_members->m_curItem = i;
    }
    // Returns the entries' values in menu order, so the comparisons also check the order. They
    // come from the room's own m_menu, not from the menu window.
    std::vector<uint32_t> MenuCodes() {
        room->SendMsg(nullptr, UM_BUILDMENU, 0, 0, 0, 0);
        std::vector<uint32_t> codes;
        for (const MenuItemInfo& e : room->m_menu) codes.push_back(e.m_value);
        return codes;
    }
    // Puts the text in the edit and confirms it as the OK button would. The result is what was
    // posted to the mode meanwhile; an empty vector means that nothing was sent.
    std::vector<ModeMsg> Type(const char* text) {
        return RunInMode([&] {
            room->m_edit->SetText(text);
            room->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        });
    }

    tol::test::ScreenSize screen{800, 600};
    tol::test::GameFolder game;
    tol::test::BoxRecorder boxes;
    UIChatRoomWnd* room = nullptr;
    tol::test::RestoreGuard m_restore;
};

TEST_F(ChatRoomWndTest, ALineGoesToTheChosenMemberOrToTheRoom) {
    Members({{"Me", 0}, {"Pal", 1}});
    std::vector<ModeMsg> sent = Type("hello all");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msg, MM_CHATCOMMAND);
    // A room line and a slash command arrive as the same message and differ in this value: 50 for
    // "hello all", 52 for "/savechat" below.
    EXPECT_EQ(sent[0].a, 50);
    EXPECT_EQ(g_windowMgr.m_chatText, "hello all");
    EXPECT_TRUE(room->m_edit->GetText().empty());

    Select("Pal");
    sent = Type("psst");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msg, MM_WHISPER);
    EXPECT_EQ(g_windowMgr.m_chatText, "psst");
    // A command is a command, also with a member chosen; choosing oneself talks to the room.
    sent = Type("/savechat");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msg, MM_CHATCOMMAND);
    EXPECT_EQ(sent[0].a, 52);
    Select("Me");
    sent = Type("to the room");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].a, 50);
    // An empty line posts nothing, so confirming an empty edit sends no blank line to the room.
    EXPECT_TRUE(Type("").empty());
}

// The speaker is cut out of the text itself: "(Bob)..." gives the name between the parentheses,
// "Ann : hi" the part before " : ". The player's own line and a line without a speaker are still
// added, but with an empty name.
TEST_F(ChatRoomWndTest, RoomLinesNameTheirSpeaker) {
    room->SendMsg(
        nullptr, UM_ADDCHAT,
        reinterpret_cast<intptr_t>("(Bob)\xB4\xD4\xC0\xCC \xC0\xD4\xC0\xE5 \xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF\xB4\xD9."),
        0, 0, 0);
    room->SendMsg(nullptr, UM_ADDCHAT, reinterpret_cast<intptr_t>("Ann : hi"), 0, 0, 0);
    room->SendMsg(nullptr, UM_ADDCHAT, reinterpret_cast<intptr_t>("Me : mine"), 0, 0, 0);
    room->SendMsg(nullptr, UM_ADDCHAT, reinterpret_cast<intptr_t>("no speaker here"), 0, 0, 0);
    ASSERT_EQ(room->m_history->GetLineCount(), 4);
    EXPECT_EQ(room->m_history->GetLineName(0), "Bob");
    EXPECT_EQ(room->m_history->GetLineName(1), "Ann");
    EXPECT_EQ(room->m_history->GetLineName(2), "");
    EXPECT_EQ(room->m_history->GetLineName(3), "");
}

TEST_F(ChatRoomWndTest, RightToLeftRoomLinesNameTheSpeakerAfterTheMark) {
    // The same guard takes two more globals for this test alone. Both matter: the service with
    // flag 1 reads right to left, the same service with flag 0 reads left to right again.
    m_restore.Save(g_serviceType, g_windowMgr.m_languageFlag);
    g_serviceType = ServiceType::Uae;
    g_windowMgr.m_languageFlag = 1;
    room->SendMsg(nullptr, UM_ADDCHAT, reinterpret_cast<intptr_t>("hi : Ann"), 0, 0, 0);
    room->SendMsg(
        nullptr, UM_ADDCHAT,
        reinterpret_cast<intptr_t>("x)\xB4\xD4\xC0\xCC \xC0\xD4\xC0\xE5 \xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF\xB4\xD9.Bob"),
        0, 0, 0);
    ASSERT_EQ(room->m_history->GetLineCount(), 2);
    // In this direction the name is the tail of the line with its separator: "hi : Ann" gives " :
    // Ann".
    EXPECT_EQ(room->m_history->GetLineName(0), " : Ann");
    // The name starts right behind the ")", so its first four bytes are those that follow it in
    // the line.
    EXPECT_EQ(room->m_history->GetLineName(1).substr(0, 4), "\xB4\xD4\xC0\xCC");
    g_windowMgr.m_languageFlag = 0;  // the English texts of the same service read left to right
    room->SendMsg(nullptr, UM_ADDCHAT, reinterpret_cast<intptr_t>("Ann : hi"), 0, 0, 0);
    EXPECT_EQ(room->m_history->GetLineName(2), "Ann");
}

// The entries depend on the player's own role and on the chosen line. Value 2 is in all three of
// the owner's menus and in neither of the member's; 0 and 1 appear when the owner has chosen
// somebody else.
TEST_F(ChatRoomWndTest, OnlyTheOwnerSeesTheOwnersEntries) {
    Members({{"Me", 0}, {"Pal", 1}});
    EXPECT_EQ(MenuCodes(), (std::vector<uint32_t>{2, 11}));
    Select("Pal");
    EXPECT_EQ(MenuCodes(), (std::vector<uint32_t>{0, 1, 3, 21, 2}));
    EXPECT_NE(g_windowMgr.GetWindow(WID_MENUWND), nullptr);
    Select("Me");
    EXPECT_EQ(MenuCodes(), (std::vector<uint32_t>{3, 2}));

    Members({{"Boss", 0}, {"Me", 1}});
    Select("Boss");
    EXPECT_EQ(MenuCodes(), (std::vector<uint32_t>{3, 21}));
    // No line has this text, so the choice is cleared and the member gets the menu for nobody
    // chosen.
    Select("");
    EXPECT_EQ(MenuCodes(), (std::vector<uint32_t>{11}));
    // Outside the room's list nobody gets a menu.
    Members({{"Boss", 0}});
    EXPECT_TRUE(MenuCodes().empty());
}

TEST_F(ChatRoomWndTest, MembersKeepTheirOrderAndRoles) {
    Members({{"Zed", 1}, {"Amy", 0}});
    ASSERT_EQ(room->m_members->GetLineCount(), 2);
    room->SendMsg(nullptr, UM_UPDATEMEMBER, reinterpret_cast<intptr_t>("Zed"), 0, 0, 0);
    EXPECT_EQ(room->m_roles.at("Zed"), 0);
    EXPECT_EQ(room->m_members->GetLineText(0), "Amy");
    room->SendMsg(nullptr, UM_DELMEMBER, reinterpret_cast<intptr_t>("Amy"), 0, 0, 0);
    ASSERT_EQ(room->m_members->GetLineCount(), 1);
    EXPECT_EQ(room->m_members->GetLineText(0), "Zed");
}

TEST_F(ChatRoomWndTest, TheWindowGrowsIn32PixelSteps) {
    struct Case {
        // The size is the base 280 x 120 plus whole steps of 32. A width of 320 is 40 over the
        // base, one step, so 312; 300 is less than a step over and stays 280. The limits are 504
        // (seven steps) and 376 (eight steps), and the base is also the minimum.
        int w, h, wantW, wantH;
    } cases[] = {{300, 130, 280, 120}, {320, 160, 312, 152}, {900, 900, 504, 376}, {100, 50, 280, 120}};
    for (const Case& c : cases) {
        room->SendMsg(nullptr, UM_RESIZE, 7, c.w, c.h, 0);
        EXPECT_EQ(room->GetWidth(), c.wantW) << c.w;
        EXPECT_EQ(room->GetHeight(), c.wantH) << c.h;
    }
    // The last case left the window at 280. Handle 7 would make 400 wide into 376, so an unchanged
    // width shows that handle 2 was ignored.
    room->SendMsg(nullptr, UM_RESIZE, 2, 400, 300, 0);  // another handle: ignored
    EXPECT_EQ(room->GetWidth(), 280);
}

TEST_F(ChatRoomWndTest, SavedHistoriesTakeTheNextFreeSafeName) {
    room->SendMsg(nullptr, UM_ADDCHAT, reinterpret_cast<intptr_t>("Ann : hi"), 0, 0, 0);
    // The first save takes the plain name, the next two append 001 and 002, so no earlier history
    // is overwritten.
    for (int i = 0; i < 3; ++i) room->SaveLog();
    for (const char* name : {"Chat/T_a_.txt", "Chat/T_a_001.txt", "Chat/T_a_002.txt"})
        EXPECT_TRUE(std::filesystem::exists(game.host(name))) << name;
    // Position 0 means that the file begins with the line itself, with no heading before it.
    EXPECT_EQ(game.read("Chat/T_a_.txt").find("Ann : hi"), 0u);
}

}  // namespace
