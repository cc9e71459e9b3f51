// The friend and party messenger: its size steps, titles, the rows it copies from the
// session, the member HP it is told, its menus, and what its buttons ask of the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "session/session.h"
#include "tests/support/case_name.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/controls/control_fixture.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/button.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "windows/common/menu_wnd.h"
#include "windows/social/messenger_group_wnd.h"

namespace {

using tol::test::ModeMsg;
using tol::test::RunInMode;

// The character id is set to the account id plus 100, so the two never match within one record and
// a lookup by the wrong one would miss. State 0 acts as online in these tests and state 1 as
// offline.
PartyMemberInfo Member(int aid, const std::string& name, int role, uint8_t state) {
    PartyMemberInfo m;
    m.m_aid = aid;
    m.m_gid = aid + 100;
    m.m_name = name;
    m.m_role = role;
    m.m_state = state;
    return m;
}

class MessengerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saving comes before anything below overwrites these globals. The player name is not
        // among them, which is why TearDown resets it by hand.
        m_restore.Save(GetUIWindowSeam(), g_session.m_partyMemberList, g_session.m_friendList, g_session.m_partyName,
                       g_session.m_isPartyLeader, g_session.m_aid, g_session.m_hp, g_session.m_maxHp,
                       g_messengerRestricted, g_windowMgr.m_pendingChat);
        // Only the menu window can be made through this factory; a request for any other id gets
        // null. A test that needs another window installs its own factory.
        GetUIWindowSeam().newWindow = [](int id) -> UIWindow* { return id == WID_MENUWND ? new UIMenuWnd() : nullptr; };
        g_session.SetPlayerName("Me");
        g_session.m_aid = 1;
        g_session.ClearParty();
        g_session.ClearFriends();
        // Cleared before the window is created, so each test starts in the free state whatever ran
        // earlier.
        g_messengerRestricted = false;
        wnd = new UIMessengerGroupWnd();
        wnd->Create(140, 155);
    }
    // Windows held by the manager go first, while the messenger still exists. The messenger is
    // made with new in SetUp rather than through the factory, and is deleted here.
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        delete wnd;
        g_session.SetPlayerName("");
    }
    // Selects a row directly, has the window rebuild its menu, and returns the entry codes in menu
    // order. Order matters because UM_MENUCOMMAND picks an entry by its position. A selection of
    // -1 stands for no row.
    std::vector<uint32_t> MenuCodes(int selected) {
        wnd->m_selected = selected;
        wnd->SendMsg(nullptr, UM_BUILDMENU, 0, 0, 0, 0);
        std::vector<uint32_t> codes;
        for (const MenuItemInfo& e : wnd->m_menu) codes.push_back(e.m_value);
        return codes;
    }

    // gtest destroys the fixture after TearDown, so this guard outlives the window cleanup.
    tol::test::RestoreGuard m_restore;
    UIMessengerGroupWnd* wnd = nullptr;
};

// A requested size and row count with the size expected back. The expected sizes lie on steps of
// 23 pixels from 166 by 180: 200 by 250 becomes 166 + 23 = 189 by 180 + 3 * 23 = 249.
struct SizeCase {
    const char* label;
    int w, h, entries;
    int snappedW, snappedH;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of SizeCase.
// Failures then print the label instead of raw bytes.
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.label; }

class MessengerSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(MessengerSizes, SnapToWholeRows) {
    const SizeCase& c = GetParam();
    // SnapSize changes its first two arguments in place, so it gets copies of the constant case.
    int w = c.w, h = c.h;
    UIMessengerGroupWnd::SnapSize(w, h, c.entries);
    EXPECT_EQ(w, c.snappedW);
    EXPECT_EQ(h, c.snappedH);
}

INSTANTIATE_TEST_SUITE_P(Cases, MessengerSizes,
                         testing::Values(SizeCase{"TooWide", 300, 180, 10, 235, 180},
                                         SizeCase{"TooLow", 166, 100, 10, 166, 180},
                                         SizeCase{"TallerThanItsRows", 166, 400, 6, 166, 203},
                                         SizeCase{"BetweenSteps", 200, 250, 10, 189, 249}),
                         tol::test::NameFromLabel(&SizeCase::label));

TEST_F(MessengerTest, TitlesCountFriendsAndNameTheParty) {
    for (int i = 0; i < 3; ++i) g_session.AddFriend(Member(10 + i, "F" + std::to_string(i), 1, 0));
    // The tab command counts from 1: 1 opens the friends, 2 the party. Switching also fills
    // m_entries, as the count below shows without a refresh message.
    wnd->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kTabCommand, 1, 0, 0);
    char friends[64];
    std::snprintf(friends, sizeof friends, "%s(3/40)", MsgStr(102));
    EXPECT_EQ(wnd->MakeTitle(), friends);
    EXPECT_EQ(wnd->m_entries.size(), 3u);

    wnd->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kTabCommand, 2, 0, 0);
    EXPECT_EQ(wnd->MakeTitle(), MsgStr(103));
    // No message follows this change, so the title has to be built from the session at each call.
    g_session.m_partyName = "Wanderers";
    EXPECT_EQ(wnd->MakeTitle(), std::string(MsgStr(103)) + "(Wanderers)");
}

TEST_F(MessengerTest, AMembersHpReachesItsGaugeOnlyWhileOnline) {
    g_session.AddPartyMember(Member(1, "Me", 0, 0));
    g_session.AddPartyMember(Member(7, "Ann", 1, 0));
    g_session.AddPartyMember(Member(9, "Bob", 1, 1));
    wnd->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
    ASSERT_EQ(wnd->m_entries.size(), 3u);
    // The arguments are account id, current HP and maximum HP, and a return of 1 is expected.
    EXPECT_EQ(wnd->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kMemberHpCommand, 7, 40, 90), 1);
    // Rows are found by name, so the test does not depend on how the window orders its members.
    size_t ann = 0, bob = 0;
    for (size_t i = 0; i < wnd->m_entries.size(); ++i) {
        if (wnd->m_entries[i].m_name == "Ann") ann = i;
        if (wnd->m_entries[i].m_name == "Bob") bob = i;
    }
    EXPECT_TRUE(wnd->m_gaugeShown[ann]);
    EXPECT_EQ(wnd->m_gauges[ann]->m_hp, 40);
    EXPECT_EQ(wnd->m_gauges[ann]->m_maxHp, 90);
    // Bob has state 1, so the same message that showed Ann's gauge must leave his hidden.
    wnd->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kMemberHpCommand, 9, 10, 20);
    EXPECT_FALSE(wnd->m_gaugeShown[bob]);
}

TEST_F(MessengerTest, MenusOfferWhatTheSelectedEntryAllows) {
    g_session.AddPartyMember(Member(1, "Me", 0, 0));
    g_session.AddPartyMember(Member(7, "Ann", 1, 0));
    wnd->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
    // With two rows, the other one is always 1 - me, whichever order the window chose.
    int me = wnd->m_entries[0].m_name == "Me" ? 0 : 1;
    EXPECT_EQ(MenuCodes(me), (std::vector<uint32_t>{3, 9}));
    EXPECT_EQ(MenuCodes(1 - me), (std::vector<uint32_t>{3, 7}));
    g_session.m_isPartyLeader = 1;
    // Leadership adds two entries to another member's menu. No refresh is needed, since MenuCodes
    // rebuilds the menu each time.
    EXPECT_EQ(MenuCodes(1 - me), (std::vector<uint32_t>{3, 7, 0, 43}));

    g_session.AddFriend(Member(20, "Pal", 1, 0));
    wnd->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kTabCommand, 1, 0, 0);
    EXPECT_EQ(MenuCodes(0), (std::vector<uint32_t>{7, 19, 5}));
    EXPECT_TRUE(MenuCodes(-1).empty());
}

TEST_F(MessengerTest, TheInviteEntryAsksForTheFriendByName) {
    g_session.m_isPartyLeader = 1;
    g_session.AddFriend(Member(20, "Pal", 1, 0));
    wnd->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kTabCommand, 1, 0, 0);
    // This both builds the menu and pins its order. Index 2 sent below therefore means the third
    // entry, code 5.
    ASSERT_EQ(MenuCodes(0), (std::vector<uint32_t>{7, 19, 5}));
    std::string asked;
    const std::vector<ModeMsg> posted = RunInMode([&] { wnd->SendMsg(nullptr, UM_MENUCOMMAND, 2, 0, 0, 0); });
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].msg, MM_INVITE_PARTY_BY_NAME);
}

TEST_F(MessengerTest, TheRestrictedStateTakesNoRightClicks) {
    g_session.AddPartyMember(Member(7, "Ann", 1, 0));
    wnd->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
    // Command 318 is a toggle: the first send restricts, the second one below frees the window
    // again.
    wnd->SendMsg(nullptr, UM_COMMAND, 318, 0, 0, 0);
    EXPECT_TRUE(g_messengerRestricted);
    wnd->OnRBtnUp(30, 30);
    EXPECT_TRUE(wnd->m_menu.empty());
    wnd->SendMsg(nullptr, UM_COMMAND, 318, 0, 0, 0);
    wnd->OnRBtnUp(30, 30);
    // Ann is the only row, so the click at (30, 30) must select index 0.
    EXPECT_EQ(wnd->m_selected, 0);
    EXPECT_FALSE(wnd->m_menu.empty());
}

// Every bottom button names what it does; buttons 4 and 5 by the tab.
TEST_F(MessengerTest, TheBottomButtonsCarryTheirTabsToolTips) {
    struct Row {
        int tab;
        int msgIds[7];
    };
    const Row rows[] = {
        {UIMessengerGroupWnd::kFriends, {98, 99, 100, 355, 351, 1626, 1627}},
        {UIMessengerGroupWnd::kParty, {98, 99, 100, 101, 97, 1626, 1627}},
    };
    for (const Row& row : rows) {
        // Translates the row's tab into the command's numbering, which starts at 1.
        wnd->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kTabCommand, row.tab == 0 ? 1 : 2, 0, 0);
        for (size_t n = 0; n < 7; ++n) {
            SCOPED_TRACE(testing::Message() << "tab " << row.tab << " button " << n + 1);
            // Asserted rather than expected, because the next checks dereference the button.
            ASSERT_NE(wnd->m_buttons[n], nullptr);
            // Without this check, a missing message text could match an equally empty tool tip and
            // pass.
            EXPECT_FALSE(wnd->m_buttons[n]->GetToolTip().empty());
            EXPECT_EQ(wnd->m_buttons[n]->GetToolTip(), MsgStr(row.msgIds[n]));
        }
    }
}

// Of the two restriction buttons the one of the current state shows: 1626 while
// restricted, 1627 while free.
TEST_F(MessengerTest, TheRestrictionButtonShownIsTheCurrentStates) {
    // SetUp cleared the restriction, so the window starts with index 6 shown and index 5 hidden.
    EXPECT_EQ(wnd->m_buttons[5]->GetShow(), 0);
    EXPECT_EQ(wnd->m_buttons[6]->GetShow(), 1);
    wnd->SendMsg(nullptr, UM_COMMAND, 318, 0, 0, 0);
    EXPECT_EQ(wnd->m_buttons[5]->GetShow(), 1);
    EXPECT_EQ(wnd->m_buttons[6]->GetShow(), 0);
}

// The friend options follow the messenger's right edge and fade while it is dragged.
// Placed 2 pixels right of it, the snap pulls them onto the edge.
TEST_F(MessengerTest, TheCompanionFollowsTheDraggedWindow) {
    // Replaces the factory from SetUp for this test alone; the guard had already saved the
    // original seam.
    GetUIWindowSeam().newWindow = [](int id) -> UIWindow* {
        return id == WID_FRIENDOPTIONWND ? new UIFriendOptionWnd() : nullptr;
    };
    wnd->Move(100, 50);
    wnd->SendMsg(nullptr, UM_COMMAND, UIMessengerGroupWnd::kTabCommand, 1, 0, 0);
    // Command 175 opens the friend options, which the manager then finds by id.
    wnd->SendMsg(nullptr, UM_COMMAND, 175, 0, 0, 0);
    UIWindow* options = g_windowMgr.GetWindow(WID_FRIENDOPTIONWND);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetX(), 100 + 140);
    EXPECT_EQ(options->GetY(), 50);
    // The drag starts at (20, 5) in the window. Moving to (50, 25) shifts it by 30 across, from x
    // 100 to 130, and the options from 240 to 270.
    wnd->OnLBtnDown(20, 5);
    EXPECT_EQ(options->GetTargetAlpha(), 128u);
    wnd->OnMouseMove(50, 25);
    EXPECT_EQ(options->GetX(), 130 + 140);
    EXPECT_EQ(wnd->GetX(), 130);
    // Compared with the messenger instead of a number, so what is tested is that both tops stay
    // level.
    EXPECT_EQ(options->GetY(), wnd->GetY());
    wnd->OnLBtnUp(50, 25);
    EXPECT_EQ(options->GetTargetAlpha(), 255u);
}

}  // namespace
