// The party options: who may change them, what OK asks of the game, and the record
// the window takes its place from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "session/session.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/controls/control_fixture.h"
#include "ui/controls/button.h"
#include "ui/ui_seams.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/social/party_setting_wnd.h"

namespace {

using tol::test::ModeMsg;
using tol::test::RunInMode;

// Drives the party options window through Create and SendMsg, then reads the outcome from its
// fields, the pending chat lines and the mode messages RunInMode hands back. The window works on
// session and window manager globals, so SetUp saves them and sets a known start: no party and the
// options 2, 1 and 0. A test that needs a party calls JoinParty before it creates the window.
class PartySettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saving comes before the assignments below; otherwise the guard would hold the test's
        // values instead of the earlier ones.
        m_restore.Save(g_session.m_partyMemberList, g_session.m_isPartyLeader, g_session.m_partyOption,
                       g_session.m_partyPickupOption, g_session.m_partyShareOption, g_windowMgr.m_pendingChat,
                       GetUIWindowSeam());
        GetUIWindowSeam().newWindow = [](int) -> UIWindow* { return nullptr; };
        g_session.ClearParty();
        g_windowMgr.m_pendingChat.clear();
        g_session.m_partyOption = 2;
        g_session.m_partyPickupOption = 1;
        g_session.m_partyShareOption = 0;
    }
    void JoinParty(bool leader) {
        PartyMemberInfo me;
        me.m_aid = 1;
        me.m_name = "Me";
        g_session.AddPartyMember(me);
        g_session.m_isPartyLeader = leader ? 1 : 0;
    }
    tol::test::RestoreGuard m_restore;
};

TEST_F(PartySettingTest, AMemberWhoDoesNotLeadChangesNothing) {
    JoinParty(false);
    UIPartySettingWnd wnd;
    wnd.Create(130, UIPartySettingWnd::kLargeHeight);
    EXPECT_EQ(wnd.m_expOption, 0);  // "cannot be changed" shows as each takes
    // The press asks for 0 while the session holds 1, so a change that slipped through would show.
    wnd.SendMsg(wnd.m_pickup[0], UM_COMMAND, ID_RADIOBTN, 0, 0, 0);
    EXPECT_EQ(wnd.m_pickupOption, 1);
    ASSERT_EQ(g_windowMgr.m_pendingChat.size(), 1u);
    EXPECT_EQ(g_windowMgr.m_pendingChat.front().text, MsgStr(294));
    EXPECT_TRUE(RunInMode([&] { wnd.SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0); }).empty());
}

TEST_F(PartySettingTest, TheLeaderSendsOnlyAChange) {
    JoinParty(true);
    g_session.m_partyOption = 0;
    UIPartySettingWnd wnd;
    wnd.Create(130, UIPartySettingWnd::kLargeHeight);
    EXPECT_TRUE(RunInMode([&] { wnd.SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0); }).empty());
    wnd.SendMsg(wnd.m_share[1], UM_COMMAND, ID_RADIOBTN, 0, 0, 0);
    // The message carries the unchanged options along with the changed one: 0 and 1 as stored,
    // then the 1 just picked.
    EXPECT_EQ(RunInMode([&] { wnd.SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0); }),
              (std::vector<ModeMsg>{{MM_CHANGE_PARTY_OPTION, 0, 1, 1}}));
}

TEST_F(PartySettingTest, OutsideAPartyOkMakesOne) {
    UIPartySettingWnd wnd;
    wnd.Create(130, 180);
    wnd.SendMsg(wnd.m_share[1], UM_COMMAND, ID_RADIOBTN, 0, 0, 0);
    // The session still holds 2 for the first option, yet the request carries 0.
    EXPECT_EQ(RunInMode([&] { wnd.SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0); }),
              (std::vector<ModeMsg>{{MM_REQ_MAKE_PARTY, 0, 1, 1}}));
}

TEST_F(PartySettingTest, AStoredNarrowRecordOpensAtTheDefaultPlace) {
    UIPartySettingWnd wnd;
    wnd.Create(130, 180);
    WndRect record{10, 10, 130, 180};
    // The handler writes through the pointer, so the caller's 10, 10 becomes the default 280, 246.
    wnd.SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
    EXPECT_EQ(record.x, 280);
    EXPECT_EQ(record.y, 246);
    EXPECT_EQ(wnd.GetX(), 280);
}

}  // namespace
