/*
 * Plays a game mode's actor-menu commands against one fixed target, "Bob", and checks their
 * effects from outside. Run puts a command code into the mode and sends the menu message; the
 * results are then read back from the recorded outgoing bytes, the session's block lists, or
 * window hooks that the tests replace with lambdas. The commands work on global session state, so
 * the fixture clears the block lists and sets the ids and the target's name before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "game/zone_packets.h"
#include "session/session.h"
#include "tests/game/game_fixture.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kOwnAid = 0x0102;
constexpr uint32_t kTargetAid = 0x0506;

// The block-list request 0x00cf: the name in 24 bytes and the kind (0 refuse, 1 allow).
Bytes BlockRequest(const std::string& name, uint8_t kind) {
    Bytes out(27, 0);
    out[0] = 0xcf;
    // A name is cut at 24 bytes and then has no terminator, so it can't reach the kind at byte 26.
    // "Bob" takes bytes 2 to 4 and leaves 5 to 25 zero.
    std::copy_n(name.begin(), std::min<size_t>(name.size(), 24), out.begin() + 2);
    out[26] = kind;
    return out;
}

class ActorMenuCommands : public tol::test::GameModeTest {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        m_restore.Save(g_session.m_whisperBlockList, g_session.m_chatBlockedActorIds, g_session.m_chatBanRecords,
                       g_session.m_charName, g_adminAidList, g_yellowAidList, g_modalResult);
        g_session.m_aid = static_cast<int32_t>(kOwnAid);
        g_session.ClearWhisperBlocks();
        g_session.ClearChatBlockedActors();
        m_mode.m_actorNames[kTargetAid] = "Bob";
        m_mode.m_menuTargetAid = kTargetAid;
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        GameModeTest::TearDown();
    }
    void Run(int code) {
        // The message argument 0 is the position in this one-entry list, not the code, so the list
        // has to be set before the message is sent.
        m_mode.m_menuCommands = {code};
        m_mode.SendMsg(MM_MENUCOMMAND, 0);
    }

    CGameMode m_mode;
};

// Each command changes both lists: whispers are blocked by name, chat by actor id. The second Take
// yields only the second request, so each command's bytes are judged alone.
TEST_F(ActorMenuCommands, RefusingAndAllowingWhispersAsksTheServerAndKeepsTheLists) {
    tol::test::RecordingOutbox wire;

    Run(12);
    EXPECT_EQ(wire.Take(), BlockRequest("Bob", 0));
    EXPECT_TRUE(g_session.IsWhisperBlocked("Bob"));
    EXPECT_TRUE(g_session.IsChatBlockedActor(static_cast<int>(kTargetAid)));

    Run(13);
    EXPECT_EQ(wire.Take(), BlockRequest("Bob", 1));
    EXPECT_FALSE(g_session.IsWhisperBlocked("Bob"));
    EXPECT_FALSE(g_session.IsChatBlockedActor(static_cast<int>(kTargetAid)));
}

TEST_F(ActorMenuCommands, TheIdLineGoesIntoTheChatInput) {
    std::strcpy(g_session.m_charName, "Mira");
    UIEditCtrl* edit = nullptr;
    GetUIWindowSeam().newWindow = [&edit](int id) -> UIWindow* {
        if (id != WID_NEWCHATWND) return nullptr;
        auto* chat = new UIWindow;
        edit = new UIEditCtrl;
        chat->AddChild(edit);
        return chat;
    };
    // The capture is by reference because edit is filled only when the factory above builds the
    // chat window.
    GetUIWindowSeam().chatMessageEdit = [&edit](UIWindow*) -> UIWindow* { return edit; };

    Run(34);  // no chat window: nothing to fill, nothing breaks
    ASSERT_NE(g_windowMgr.MakeWindow(WID_NEWCHATWND), nullptr);
    ASSERT_NE(edit, nullptr);
    Run(34);
    // The line joins the player's own name, not Bob's, with the target id in decimal: 0x0506 is 5
    // * 256 + 6 = 1286.
    EXPECT_EQ(edit->GetText(), "Mira : 1286 (GID)");
}

struct CountCase {
    const char* label;
    int code;
    bool yellow, admin;  // the player's own rights
    bool opens;
    int modeMsg, promptMsg;
};
void PrintTo(const CountCase& c, std::ostream* out) { *out << c.label; }

class ActorMenuCountBox : public ActorMenuCommands, public testing::WithParamInterface<CountCase> {};

// Code 23 needs the yellow list and code 24 the admin list. The refusal rows hold only the other
// right, so a check that accepted either one would fail.
TEST_P(ActorMenuCountBox, OpensForTheRightAdministratorOnly) {
    const CountCase& c = GetParam();
    if (c.yellow) g_yellowAidList.push_back(kOwnAid);
    if (c.admin) g_adminAidList.push_back(kOwnAid);
    struct Opened {
        int modeMsg, number;
        std::string prompt;
    };
    std::vector<Opened> opened;
    // Records the arguments instead of opening a window. The prompt is copied into a string, with
    // null turned into "", so it can be compared after the call.
    GetUIWindowSeam().openCountWnd = [&opened](int modeMsg, const char* prompt, int number) -> UIWindow* {
        opened.push_back({modeMsg, number, prompt ? prompt : ""});
        return nullptr;
    };
    Run(c.code);
    if (!c.opens) {
        EXPECT_TRUE(opened.empty());
        return;
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].modeMsg, c.modeMsg);
    EXPECT_EQ(opened[0].number, 1);
    EXPECT_EQ(opened[0].prompt, MsgStr(c.promptMsg));
}

INSTANTIATE_TEST_SUITE_P(Codes, ActorMenuCountBox,
                         testing::Values(CountCase{"ShortenByYellowAdmin", 23, true, false, true, MM_CHATBAN_CANCEL,
                                                   389},
                                         CountCase{"ShortenNeedsYellowRight", 23, false, true, false, 0, 0},
                                         CountCase{"LengthenByAdmin", 24, false, true, true, MM_CHATBAN_SET, 390},
                                         CountCase{"LengthenNeedsAdminRight", 24, true, false, false, 0, 0}),
                         [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.label); });

TEST_F(ActorMenuCommands, TheCountBoxAnswerBansTheMenuTarget) {
    tol::test::RecordingOutbox wire;
    g_modalResult = ID_OK;
    m_mode.SendMsg(MM_CHATBAN_SET, 45);
    m_mode.SendMsg(MM_CHATBAN_CANCEL, 40000);
    // 0x0149: target, kind (1 lengthen, 0 shorten), minutes clamped to 30000.
    const Bytes set = {0x49, 0x01, 0x06, 0x05, 0, 0, 1, 45, 0};
    // 40000 is cut to 30000, which is 0x7530 and travels low byte first as 0x30, 0x75.
    const Bytes cancel = {0x49, 0x01, 0x06, 0x05, 0, 0, 0, 0x30, 0x75};
    Bytes both = set;
    both.insert(both.end(), cancel.begin(), cancel.end());
    EXPECT_EQ(wire.Take(), both);
}

}  // namespace
