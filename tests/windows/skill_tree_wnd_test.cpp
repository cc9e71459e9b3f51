// The skill tree window: its tabs, rows and hit areas, spending points in both
// layouts (never below 0 points, prerequisites raised with the skill), the requests an
// apply sends (one per level gained), pins, use-level arrows and the drag of a skill.
#include <gtest/gtest.h>

#include <lauxlib.h>
#include <lua.h>

#include <functional>
#include <string>
#include <vector>

#include "app/lua_bridge.h"
#include "app/mode_msg.h"
#include "session/session.h"
#include "session/skill_info.h"
#include "tests/windows/item_window_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_ctrl.h"
#include "windows/skills/skill_tree_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::InGameMode;
using tol::test::WindowGameMode;

// Checks the skill window by filling g_session with made-up skill records, opening the window
// through the window manager and driving it with UM_ messages and mouse calls. The fixture empties
// the session lists and opens the Lua bridge before each test; a test then fills the lists and
// opens the window, and one that changes them afterwards sends UM_REFRESHITEM. Results are read
// from the window's own fields, from the session and, inside InGameMode, from the messages the
// recording mode collects. Clicks on the grid take their points from GridCell.
SkillInfo Skill(int id, int pos, int level, int maxLevel, bool learnable = true) {
    SkillInfo s;
    s.m_isValid = 1;
    s.m_skillId = id;
    s.m_type = 1;
    s.m_level = level;
    s.m_maxLevel = maxLevel;
    s.m_spCost = 10;
    s.m_upgradable = 1;
    s.m_learnable = learnable ? 1 : 0;
    s.m_treePos = pos;
    s.m_idName = "SK_" + std::to_string(id);
    return s;
}

class SkillTree : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // Saved before the lines below overwrite them, so the values kept are those from before
        // the test. A test that changes another global must save that one too.
        m_restore.Save(g_session.m_skillTreeLists, g_session.m_skillPoint, g_session.m_isSimpleSkillWnd,
                       g_session.m_bShowSkillDescript, g_session.m_skillUseLevels);
        for (auto& list : g_session.m_skillTreeLists) list.clear();
        g_session.m_skillPoint = 0;
        g_session.m_isSimpleSkillWnd = 0;
        g_session.m_bShowSkillDescript = 0;
        g_session.m_skillUseLevels.assign(kSkillIdCount, 0);
        g_windowMgr.m_rectInfo.skillList.SetDefault();
        GetLuaBridge()->Open();
    }
    void TearDown() override {
        ItemWindowTest::TearDown();
        GetLuaBridge()->Close();
    }
    // Gives a window for this one id and null for others, so a test that needs a second window
    // class has to add it here.
    std::function<UIWindow*(int)> OwnClasses() override {
        return [](int id) -> UIWindow* { return id == WID_NEWSKILLLISTWND ? new UINewSkillListWnd() : nullptr; };
    }
    // A failed EXPECT_NE does not stop the test, and the null is still returned; a caller that
    // must not go on with it uses ASSERT_NE.
    UINewSkillListWnd* Open() {
        auto* w = dynamic_cast<UINewSkillListWnd*>(g_windowMgr.MakeWindow(WID_NEWSKILLLISTWND));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // The centre of the icon part of grid cell k of the visible grid.
    static std::pair<int, int> GridCell(int k) { return {76 + 68 * (k % 7) + 10, 44 + 56 * (k / 7) + 5}; }
    // Adds the comparison as 0 or 1. An apply sends one message per level, so the count is the
    // number of levels asked for, whatever order the messages came in.
    static int SkillUps(const WindowGameMode& mode, int id) {
        int n = 0;
        for (const auto& m : mode.msgs) n += m.msg == MM_REQ_SKILL_UP && m.a == id;
        return n;
    }
};

TEST_F(SkillTree, OnlyFilledTreesGetATabAndAnEmptyTabIsRefused) {
    g_session.m_skillTreeLists[0] = {Skill(1, 0, 1, 10)};
    UINewSkillListWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_tabCtrl->m_count, 1);
    // Tab 1 stands for an empty list. Both the window's m_curTab and the tab control's own
    // selection are checked, since the two have to agree after the refusal.
    w->SendMsg(nullptr, UM_TABSELECTED, 1, 0, 0, 0);
    EXPECT_EQ(w->m_curTab, 0);
    EXPECT_EQ(w->m_tabCtrl->m_selected, 0);
}

TEST_F(SkillTree, ASkillOnTheFirstCellOfTheSeventhRowCanBeScrolledTo) {
    // Seven cells make a row, so position 42 is row 42 / 7 = 6 counted from 0, the seventh.
    // Rounding 42 / 7 up without adding one would give 6 rows and leave the skill out of reach.
    g_session.m_skillTreeLists[0] = {Skill(1, 0, 1, 10), Skill(2, 42, 0, 10)};
    UINewSkillListWnd* w = Open();
    EXPECT_EQ(w->TotalRows(), 7);
    EXPECT_TRUE(w->m_canScroll);
    EXPECT_EQ(w->SendMsg(nullptr, UM_SCROLL, 1, 0, 0, 0), 1);
    // Visible cell 35 is the first of the sixth visible row, at (86, 329). After scrolling one row
    // it shows tree position 35 + 7 = 42, which is what the hit test returns, not the skill id 2.
    const auto [x, y] = GridCell(35);
    EXPECT_EQ(w->HitTestSkill(x, y), 42);

    // Position 41 is the last cell of the sixth row, so the tree shrinks to 6 rows, which fit
    // without scrolling.
    g_session.m_skillTreeLists[0] = {Skill(1, 0, 1, 10), Skill(2, 41, 0, 10)};
    w->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
    EXPECT_EQ(w->TotalRows(), 6);
    EXPECT_FALSE(w->m_canScroll);
}

TEST_F(SkillTree, AGridCellIsHitOnlyInItsTopPart) {
    g_session.m_skillTreeLists[0] = {Skill(1, 0, 1, 10)};
    UINewSkillListWnd* w = Open();
    // Cell 8 is column 1 of row 1, with its corner at (144, 100). No skill lies there: the hit
    // test gives the position whether or not the cell is filled.
    EXPECT_EQ(w->HitTestSkill(76 + 68, 44 + 56), 8);
    EXPECT_EQ(w->HitTestSkill(100 + 68, 58 + 56), 8);
    // The hit area runs from x 144 to 168 and from y 100 to 114, both ends included. This point is
    // one pixel too far right and the next one too far down; the last lies above the grid.
    EXPECT_EQ(w->HitTestSkill(101 + 68, 50 + 56), -1);
    EXPECT_EQ(w->HitTestSkill(80 + 68, 59 + 56), -1);
    EXPECT_EQ(w->HitTestSkill(80, 30), -1);
}

TEST_F(SkillTree, TheSimpleListSpendsUntilNoPointIsLeftAndAppliesOneRequestPerLevel) {
    g_session.m_isSimpleSkillWnd = 1;
    g_session.m_skillPoint = 2;
    // Row 0 can still grow, row 1 is already at its maximum of 3. The row's button command is 180
    // plus the row.
    g_session.m_skillTreeLists[0] = {Skill(5, 0, 0, 10), Skill(6, 1, 3, 3)};
    InGameMode([&](WindowGameMode& mode) {
        UINewSkillListWnd* w = Open();
        ASSERT_EQ(w->m_pointLeft, 2);
        // The maxed skill takes nothing.
        w->SendMsg(nullptr, UM_COMMAND, 181, 0, 0, 0);
        EXPECT_EQ(w->m_pointLeft, 2);
        EXPECT_FALSE(w->m_hasPending);
        // Four presses against 2 points: the first two raise the level to 2, the others must
        // change nothing and not push the points to -1.
        for (int i = 0; i < 4; ++i) w->SendMsg(nullptr, UM_COMMAND, 180, 0, 0, 0);
        EXPECT_EQ(w->m_pointLeft, 0);
        EXPECT_EQ(w->GetRowEntry(0).m_level, 2);
        EXPECT_TRUE(w->m_hasPending);
        // With no point left the raise button is moved off the window rather than removed.
        EXPECT_EQ(w->m_levelUpButtons[0]->m_x, -200);
        EXPECT_EQ(w->m_applyButton->IsDisabled(), false);

        w->ApplyPending();
        EXPECT_EQ(SkillUps(mode, 5), 2);
        EXPECT_EQ(SkillUps(mode, 6), 0);
        EXPECT_FALSE(w->m_hasPending);
    });
}

TEST_F(SkillTree, TheGridRaisesThePrerequisitesWithTheSkill) {
    g_session.m_skillPoint = 3;
    SkillInfo needs = Skill(8, 1, 0, 10);
    // Skill 8 needs skill 7 at level 2. From level 0 one click therefore costs 2 points for skill
    // 7 and 1 for skill 8, exactly the 3 available.
    needs.m_needSkills = {{7, 2}};
    g_session.m_skillTreeLists[0] = {Skill(7, 0, 0, 10), needs};
    InGameMode([&](WindowGameMode& mode) {
        UINewSkillListWnd* w = Open();
        const auto [x, y] = GridCell(1);
        w->OnMouseHover(x, y);
        ASSERT_EQ(w->m_needList.size(), 2u);
        w->OnLBtnUp(x, y);
        EXPECT_EQ(w->FindSkillEntry(8, false).m_level, 1);
        EXPECT_EQ(w->FindSkillEntry(7, false).m_level, 2);
        EXPECT_EQ(w->m_pointLeft, 0);
        // Nothing is left to spend.
        w->OnLBtnUp(x, y);
        EXPECT_EQ(w->FindSkillEntry(8, false).m_level, 1);
        EXPECT_EQ(w->m_pointLeft, 0);

        w->ApplyPending();
        EXPECT_EQ(SkillUps(mode, 8), 1);
        EXPECT_EQ(SkillUps(mode, 7), 2);
        // Reset puts the working copies back.
        w->SendMsg(nullptr, UM_COMMAND, 304, 0, 0, 0);
        // Level 0 and 3 points are the values the test put in the session; they come back even
        // though the requests have already gone out.
        EXPECT_EQ(w->FindSkillEntry(7, false).m_level, 0);
        EXPECT_EQ(w->m_pointLeft, 3);
    });
}

TEST_F(SkillTree, APinnedCellSpendsNoPoints) {
    g_session.m_skillPoint = 3;
    g_session.m_skillTreeLists[0] = {Skill(7, 0, 0, 10)};
    UINewSkillListWnd* w = Open();
    const auto [x, y] = GridCell(0);
    w->OnMouseHover(x, y);
    // The right button toggles the pin: the first click sets it, the one after the refused spend
    // releases it.
    w->OnRBtnUp(x, y);
    EXPECT_EQ(w->m_isPinned, 1);
    w->OnLBtnUp(x, y);
    EXPECT_EQ(w->m_pointLeft, 3);
    w->OnRBtnUp(x, y);
    EXPECT_EQ(w->m_isPinned, 0);
}

TEST_F(SkillTree, SimpleHeightsStepDownFrom400) {
    g_session.m_isSimpleSkillWnd = 1;
    g_session.m_skillTreeLists[0] = {Skill(7, 0, 0, 10)};
    UINewSkillListWnd* w = Open();
    EXPECT_EQ(w->m_w, 280);
    for (const auto& [asked, got] :
         {std::pair{500, 400}, std::pair{380, 400}, std::pair{368, 368}, std::pair{250, 272}}) {
        // Heights go down from 400 in steps of 32, and a height in between takes the next one up:
        // 380 gives 400, and 250 gives 400 - 4 * 32 = 272.
        w->SendMsg(nullptr, UM_RESIZE, 3, 280, asked, 0);
        EXPECT_EQ(w->m_h, got) << asked;
    }
    // Follows from the last height of the loop: 210 / 32 leaves 6 whole rows.
    EXPECT_EQ(w->m_visibleRows, (272 - 62) / 32);
}

TEST_F(SkillTree, UseLevelArrowsStayBetweenOneAndTheLevel) {
    // Defined before the window opens, so that the skill counts as one with a choice of level and
    // gets its arrows.
    ASSERT_EQ(luaL_dostring(GetLuaBridge()->GetState(), "function IsLevelUseSkill(id) return 1 end"), 0);
    g_session.m_skillTreeLists[0] = {Skill(28, 0, 3, 10)};
    g_session.SetSkillUseLevel(28, 2);
    UINewSkillListWnd* w = Open();
    EXPECT_EQ(w->m_levelUpArrows[0]->m_x, 111);
    // Starting at 2, the first press reaches the learned level 3 and the other two must stop
    // there, below the maximum of 10. Command 0 then lowers it to 1 in two presses, and two more
    // must not reach 0.
    for (int i = 0; i < 3; ++i) w->SendMsg(nullptr, UM_COMMAND, 42, 0, 0, 0);
    EXPECT_EQ(g_session.GetSkillUseLevel(28), 3);
    for (int i = 0; i < 4; ++i) w->SendMsg(nullptr, UM_COMMAND, 0, 0, 0, 0);
    EXPECT_EQ(g_session.GetSkillUseLevel(28), 1);
}

TEST_F(SkillTree, APressDragsALearnedSkillAndADoubleClickUsesIt) {
    ASSERT_EQ(luaL_dostring(GetLuaBridge()->GetState(), "function IsLevelUseSkill(id) return 0 end"), 0);
    g_session.m_skillTreeLists[0] = {Skill(28, 0, 3, 10), Skill(29, 1, 0, 10)};
    InGameMode([&](WindowGameMode& mode) {
        UINewSkillListWnd* w = Open();
        const auto [x, y] = GridCell(0);
        w->OnLBtnDown(x, y);
        // The drag carries the skill id as its index and the learned level as its count.
        EXPECT_EQ(mode.GetDragInfo().source, 8);
        EXPECT_EQ(mode.GetDragInfo().index, 28);
        EXPECT_EQ(mode.GetDragInfo().count, 3);
        w->OnLBtnDblClk(x, y);
        ASSERT_EQ(mode.Count(MM_SKILLLIST_SELECT), 1);

        // Cleared so that the source checked below can only come from the press on skill 29, which
        // is at level 0 and must not start a drag.
        mode.ClearDragInfo();
        const auto [x2, y2] = GridCell(1);
        w->OnLBtnDown(x2, y2);
        EXPECT_EQ(mode.GetDragInfo().source, 0);
    });
}

}  // namespace
