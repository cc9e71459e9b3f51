// The one-line dialogs: their places, prompts and edits, and what OK, Cancel and Enter
// hand to the game mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "game/zone_packets.h"
#include "session/session.h"
#include "session/skill_info.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/window_game_mode.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/shops/economy_windows.h"
#include "windows/npc/input_dialog_wnds.h"

namespace {

using tol::test::WindowGameMode;

// What a posted message pointed to, read while it was posted.
struct Posted {
    // The message number and first argument are kept as they came; what the pointers led to is
    // copied into the fields below, because it need not outlive the call.
    int msg;
    intptr_t a;
    std::string text;
    GroundSkillRequest ground{};
};

// Game mode that notes each message it receives and then passes it on to the base class, so normal
// handling still takes place.
class TextMode : public WindowGameMode {
public:
    // Keeps a reference, so the vector must outlive the mode.
    explicit TextMode(std::vector<Posted>& out) : m_out(out) {}
    int SendMsg(int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) override {
        Posted p{msg, a, {}, {}};
        // The second argument is read as text only for the two messages known to carry a string
        // there; for others it may be a plain number.
        if ((msg == MM_REQ_ENTER_CHATROOM || msg == MM_SKILL_RENAME) && b) p.text = reinterpret_cast<const char*>(b);
        if (msg == MM_USESKILL_GROUND_TEXT && a) {
            p.ground = *reinterpret_cast<const GroundSkillRequest*>(a);
            p.text = p.ground.text ? p.ground.text : "";
            // The text now lives in p.text. Clearing the copied pointer keeps a test from
            // following it after the sender's buffer has gone.
            p.ground.text = nullptr;
        }
        // Noted before it is forwarded, so the list keeps the order of arrival even if the
        // handling posts something further.
        m_out.push_back(p);
        return WindowGameMode::SendMsg(msg, a, b, c);
    }

private:
    std::vector<Posted>& m_out;
};

// Runs body inside a running game mode and returns what the mode was sent. A failed ASSERT within
// body leaves only that body, so checks after the call still run.
std::vector<Posted> InTextMode(const std::function<void()>& body) {
    std::vector<Posted> out;
    g_sysQuit = 0;
    g_modeMgr.RegisterMode(MODE_GAME, [&] {
        auto mode = std::make_unique<TextMode>(out);
        mode->body = [&](WindowGameMode&) { body(); };
        return mode;
    });
    g_modeMgr.SetRunning();
    g_modeMgr.Run(MODE_GAME, "test.rsw");
    g_modeMgr.SetRunning();
    // The registered factory captures out and body by reference, so it is dropped before this
    // function returns and they go out of scope.
    g_modeMgr.UnregisterAll();
    return out;
}

// Fixture for the real dialogs, with the chat window replaced by a probe whose lines are
// collected.
class InputDialogs : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // Saved before LoadMsgStrings fills the message table, so that the table from before the
        // test is the one put back.
        m_restore.Save(g_session.m_autoReplyText, g_session.m_isAutoReplyOn, g_msgStrTable);
        LoadMsgStrings();  // the home service's own texts
        if (UIWindow* chat = g_windowMgr.MakeWindow(WID_NEWCHATWND)) {
            Probe(WID_NEWCHATWND)->onMsg = [this](tol::test::ProbeWindow*, int msg, intptr_t wparam) {
                // The text is copied while the message is handled, as the pointer belongs to the
                // sender.
                if (msg == UM_ADDCHAT && wparam) chatLines.emplace_back(reinterpret_cast<const char*>(wparam));
                return 0;
            };
            (void)chat;
        }
    }
    std::function<UIWindow*(int)> OwnClasses() override { return NewEconomyWindow; }
    std::initializer_list<int> ProbeIds() override {
        // An initializer_list does not own its elements. The static one keeps its array alive
        // after the return, where a list built in the return statement would dangle.
        static const std::initializer_list<int> ids = {WID_NEWCHATWND};
        return ids;
    }
    // Returns the first edit among the direct children, or null when there is none.
    static UIEditCtrl* EditOf(UIWindow* w) {
        for (UIWindow* child : w->GetChildren())
            if (auto* edit = dynamic_cast<UIEditCtrl*>(child)) return edit;
        return nullptr;
    }
    // A closed window waits in the delete queue, so its pointer can be looked for there. The
    // pointer is only compared, not followed.
    static bool Removed(UIWindow* w) {
        const auto& q = g_windowMgr.m_deleteQueue;
        return std::find(q.begin(), q.end(), w) != q.end();
    }
    std::vector<std::string> chatLines;
};

// On an 800 x 600 screen: cx = 80, cy = 60, 200 x 600 / 480 = 250, 300 x 600 / 480 = 375.
struct PlaceCase {
    // One dialog with its expected frame, its edit and whether that edit has the focus after
    // opening. A mask of 0 means the typed characters show as they are.
    const char* label;
    int id;
    std::function<bool(UIWindow*)> isClass;
    int w, h, x, y;
    int editX, editY, editW, limit, grey;
    int mask;
    bool focused;
};
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.label; }

// Is<T> serves as a plain function for the isClass field, so a table row can name the class it
// expects; dynamic_cast gives null for any other class.
template <typename T>
bool Is(UIWindow* w) {
    return dynamic_cast<T*>(w) != nullptr;
}

class InputDialogPlace : public InputDialogs, public testing::WithParamInterface<PlaceCase> {};

TEST_P(InputDialogPlace, OpensAtItsPlaceWithItsEdit) {
    const PlaceCase& c = GetParam();
    UIWindow* w = g_windowMgr.MakeWindow(c.id);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(c.isClass(w));
    EXPECT_EQ(w->GetWidth(), c.w);
    EXPECT_EQ(w->GetHeight(), c.h);
    EXPECT_EQ(w->GetX(), c.x);
    EXPECT_EQ(w->GetY(), c.y);
    UIEditCtrl* edit = EditOf(w);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->m_x, c.editX);
    EXPECT_EQ(edit->m_y, c.editY);
    EXPECT_EQ(edit->m_w, c.editW);
    EXPECT_EQ(edit->m_h, 16);
    EXPECT_EQ(edit->m_maxchar, c.limit);
    EXPECT_EQ(edit->m_r, c.grey);
    EXPECT_EQ(edit->m_b, c.grey);
    EXPECT_EQ(edit->m_maskchar, c.mask);
    // Compares two truth values, so a row with focused false would fail if the edit did hold the
    // focus.
    EXPECT_EQ(g_windowMgr.GetFocusEdit() == edit, c.focused);
    EXPECT_EQ(dynamic_cast<UIFrameWnd*>(w)->m_defPushId, ID_OK);
}

// Values follow the field order. Password reads: 176 x 46 at (280, 250), edit at (15, 22) and 90
// wide, at most 8 characters, grey 232, masked with '*', focused.
INSTANTIATE_TEST_SUITE_P(Windows, InputDialogPlace,
                         testing::Values(PlaceCase{"Password", WID_PASSWORDWND, Is<UIPasswordWnd>, 176, 46, 280, 250,
                                                   15, 22, 90, 8, 232, '*', true},
                                         PlaceCase{"SkillName", WID_SKILLNAMECHANGEWND, Is<UISkillNameChangeWnd>, 280,
                                                   48, 265, 240, 15, 22, 203, UIEditCtrl::kMaxLengthLimit, 232, 0,
                                                   true},
                                         PlaceCase{"AutoMessage", WID_AUTOMESSAGEWND, Is<UIAutoMessageWnd>, 280, 48,
                                                   265, 240, 15, 22, 203, 100, 232, 0, true},
                                         PlaceCase{"TalkieBox", WID_TALKBOXTRAPINPUTWND, Is<UITalkboxTrapInputWnd>, 280,
                                                   120, 265, 315, 22, 50, 240, 78, 242, 0, true},
                                         PlaceCase{"Graffiti", WID_GRAFFISTRBOXWND, Is<UIGraffiStrboxWnd>, 280, 120,
                                                   265, 315, 22, 50, 240, 78, 242, 0, true}),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.label); });

TEST_F(InputDialogs, ThePasswordReachesTheJoinOfItsRoomAfterTheWindowCloses) {
    const std::vector<Posted> posted = InTextMode([&] {
        auto* w = dynamic_cast<UIPasswordWnd*>(g_windowMgr.MakeWindow(WID_PASSWORDWND));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_prompt->GetText(), MsgStr(15));
        // The room number arrives in a message of its own after the window is made, and comes back
        // as the first argument of the join request.
        w->SendMsg(nullptr, UM_SETCHATROOMID, 42, 0, 0, 0);
        w->m_edit->SetText("sesame");
        w->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        // The window is gone from the lookup by id but still queued for deletion, which is why w
        // can be checked on the next line.
        EXPECT_EQ(g_windowMgr.GetWindow(WID_PASSWORDWND), nullptr);
        EXPECT_TRUE(Removed(w));
    });
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].msg, MM_REQ_ENTER_CHATROOM);
    EXPECT_EQ(posted[0].a, 42);
    EXPECT_EQ(posted[0].text, "sesame");
}

// Making a hidden password window again returns the same object, shows it and leaves the typed
// text alone.
TEST_F(InputDialogs, ThePasswordWindowShowsWithoutTheAmountDialogsFilling) {
    auto* w = dynamic_cast<UIPasswordWnd*>(g_windowMgr.MakeWindow(WID_PASSWORDWND));
    ASSERT_NE(w, nullptr);
    w->m_edit->SetText("abc");
    w->SetShow(0);
    EXPECT_EQ(w->m_show, 0);
    EXPECT_EQ(g_windowMgr.MakeWindow(WID_PASSWORDWND), w);
    EXPECT_EQ(w->m_show, 1);
    EXPECT_EQ(w->m_edit->GetText(), "abc");
}

// One attempt at renaming: skill and typed are the input, key is how the dialog is answered, and
// posts tells whether a request must reach the mode.
struct RenameCase {
    const char* label;
    int skill;  // -1: no UM_SETSKILLINFO
    const char* typed;
    int key;  // UM_ENTER, or the command id
    bool posts;
};
void PrintTo(const RenameCase& c, std::ostream* out) { *out << c.label; }

class SkillRename : public InputDialogs, public testing::WithParamInterface<RenameCase> {};

TEST_P(SkillRename, ClosesOnOkAndAnswersOnlyAKnownSkillWithAName) {
    const RenameCase& c = GetParam();
    const std::vector<Posted> posted = InTextMode([&] {
        UIWindow* w = g_windowMgr.MakeWindow(WID_SKILLNAMECHANGEWND);
        ASSERT_NE(w, nullptr);
        // The skill message fills the edit with the present name and gives it the focus. Without
        // it the window has no skill to rename.
        if (c.skill != -1) {
            w->SendMsg(nullptr, UM_SETSKILLINFO, c.skill, 0, 0, 0);
            EXPECT_EQ(EditOf(w)->GetText(), GetSkillName(c.skill));
            EXPECT_EQ(g_windowMgr.GetFocusEdit(), EditOf(w));
        }
        // Replaces the name filled in above, so an empty typed value really leaves the edit empty.
        EditOf(w)->SetText(c.typed);
        // Enter is a message of its own, while the other answers travel as the argument of
        // UM_COMMAND.
        if (c.key == UM_ENTER)
            w->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        else
            w->SendMsg(nullptr, UM_COMMAND, c.key, 0, 0, 0);
        // The window closes on OK and Enter even when nothing is sent; ID_CANCEL is no command of
        // this dialog and leaves it open.
        EXPECT_EQ(g_windowMgr.GetWindow(WID_SKILLNAMECHANGEWND) == nullptr, c.key != ID_CANCEL);
    });
    if (!c.posts) {
        EXPECT_TRUE(posted.empty());
        return;
    }
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].msg, MM_SKILL_RENAME);
    EXPECT_EQ(posted[0].a, c.skill);
    EXPECT_EQ(posted[0].text, c.typed);
}

// The first two rows each take away one condition, the skill or the name, and both still close the
// window. Only the third has everything and posts.
INSTANTIATE_TEST_SUITE_P(Answers, SkillRename,
                         testing::Values(RenameCase{"NoSkillIdClosesSilently", -1, "Bash", ID_OK, false},
                                         RenameCase{"EmptyTextClosesSilently", 5, "", ID_OK, false},
                                         RenameCase{"EnterRenamesTheSkill", 5, "Big Bash", UM_ENTER, true},
                                         RenameCase{"OtherCommandsDoNothing", 5, "Big Bash", ID_CANCEL, false}),
                         [](const testing::TestParamInfo<RenameCase>& info) { return std::string(info.param.label); });

TEST_F(InputDialogs, TheAutoReplyWindowKeepsTheTextAndSaysSoInTheChat) {
    // Set before the window is made, because the edit takes its starting text from the session on
    // opening.
    g_session.m_autoReplyText = "Away";
    UIWindow* w = g_windowMgr.MakeWindow(WID_AUTOMESSAGEWND);
    ASSERT_NE(w, nullptr);
    UIEditCtrl* edit = EditOf(w);
    EXPECT_EQ(edit->GetText(), "Away");
    edit->SetText("Back at six");
    // OK stores the text in the session, adds one chat line and closes the window. It is sent
    // without InTextMode, as nothing here is expected to reach a game mode.
    w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
    EXPECT_EQ(g_session.m_autoReplyText, "Back at six");
    EXPECT_EQ(chatLines, std::vector<std::string>{MsgStr(942)});
    EXPECT_EQ(g_windowMgr.GetWindow(WID_AUTOMESSAGEWND), nullptr);
}

// One answer to a ground-text dialog. command is either UM_ENTER, sent as a message, or an id sent
// through UM_COMMAND.
struct GroundCase {
    const char* label;
    int id;
    int command;  // what reaches the window
    bool posts;
};
void PrintTo(const GroundCase& c, std::ostream* out) { *out << c.label; }

class GroundText : public InputDialogs, public testing::WithParamInterface<GroundCase> {};

TEST_P(GroundText, AnswersWithTheSkillRecordAndRemovesItself) {
    const GroundCase& c = GetParam();
    // Declared outside the body so that the delete queue can be searched for it after the mode has
    // ended.
    UIWindow* w = nullptr;
    // The record lives on the opener's stack: the window keeps a copy.
    const std::vector<Posted> posted = InTextMode([&] {
        {
            // The order is skill, x, y and level; the talkie box uses skill 125 and the graffiti
            // box 220.
            int32_t record[4] = {c.id == WID_TALKBOXTRAPINPUTWND ? 125 : 220, 10, 12, 3};
            w = g_windowMgr.MakeWindow(c.id);
            ASSERT_NE(w, nullptr);
            w->SendMsg(nullptr, UM_SETSKILLINFO, reinterpret_cast<intptr_t>(record), 0, 0, 0);
            // Wiped after the message, so a window that kept the pointer instead of the values
            // would post zeros.
            record[0] = record[1] = record[2] = record[3] = 0;
        }
        // 78 characters is the limit of both edits, so this checks that a text of full length
        // arrives uncut.
        EditOf(w)->SetText(std::string(78, 'm').c_str());
        if (c.command == UM_ENTER)
            w->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        else
            w->SendMsg(nullptr, UM_COMMAND, c.command, 0, 0, 0);
    });
    ASSERT_NE(w, nullptr);
    // OK, Enter and Cancel all remove the window; ID_NONE is the one command in the table that
    // leaves it. Cancel differs from OK only in posting nothing.
    EXPECT_EQ(Removed(w), c.command != ID_NONE);
    if (!c.posts) {
        EXPECT_TRUE(posted.empty());
        return;
    }
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].msg, MM_USESKILL_GROUND_TEXT);
    EXPECT_EQ(posted[0].ground.skillId, c.id == WID_TALKBOXTRAPINPUTWND ? 125 : 220);
    EXPECT_EQ(posted[0].ground.x, 10);
    EXPECT_EQ(posted[0].ground.y, 12);
    EXPECT_EQ(posted[0].ground.level, 3);
    EXPECT_EQ(posted[0].text, std::string(78, 'm'));
}

// Both dialogs run through OK and Cancel; Enter and an id the dialog does not know are tried on
// the talkie box.
INSTANTIATE_TEST_SUITE_P(Commands, GroundText,
                         testing::Values(GroundCase{"TalkieOk", WID_TALKBOXTRAPINPUTWND, ID_OK, true},
                                         GroundCase{"TalkieEnter", WID_TALKBOXTRAPINPUTWND, UM_ENTER, true},
                                         GroundCase{"TalkieCancel", WID_TALKBOXTRAPINPUTWND, ID_CANCEL, false},
                                         GroundCase{"TalkieOtherIdDoesNothing", WID_TALKBOXTRAPINPUTWND, ID_NONE,
                                                    false},
                                         GroundCase{"GraffitiOk", WID_GRAFFISTRBOXWND, ID_OK, true},
                                         GroundCase{"GraffitiCancel", WID_GRAFFISTRBOXWND, ID_CANCEL, false}),
                         [](const testing::TestParamInfo<GroundCase>& info) { return std::string(info.param.label); });

// Unlike the password window, which is handed back when it already exists, a second request here
// creates another object, so each box can hold its own record and text.
TEST_F(InputDialogs, EveryTalkieBoxIsANewWindow) {
    UIWindow* first = g_windowMgr.MakeWindow(WID_TALKBOXTRAPINPUTWND);
    UIWindow* second = g_windowMgr.MakeWindow(WID_TALKBOXTRAPINPUTWND);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
}

}  // namespace
