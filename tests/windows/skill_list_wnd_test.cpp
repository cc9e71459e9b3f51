// The homunculus and mercenary skill lists, made as the program wires them: which
// skills are listed, the kind's own list and points, the grid sizes and the saved
// record, the second after the list changed, and the use-level arrows.
#include <gtest/gtest.h>

#include <lauxlib.h>
#include <lua.h>

#include <functional>
#include <string>

#include "app/lua_bridge.h"
#include "app/mode_msg.h"
#include "session/session.h"
#include "session/session_seams.h"
#include "session/skill_info.h"
#include "tests/windows/item_window_fixture.h"
#include "ui/controls/button.h"
#include "windows/skills/skill_list_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"
#include "wiring.h"

namespace {

using tol::test::FakeClock;
using tol::test::InGameMode;
using tol::test::WindowGameMode;

// Opens the homunculus and mercenary skill lists through the program's own window factory and
// works them by the command numbers and presses their controls would send. Each list is filled
// from its own session list, points and use levels, which the fixture resets before a window is
// made. Requests are counted on a game mode that records them, and a fake clock moves past the
// second in which a changed list guards its level-up buttons. This helper builds the records the
// lists are filled from, with a highest level of 5.
SkillInfo Skill(int id, int level, bool upgradable) {
    SkillInfo s;
    s.m_isValid = 1;
    s.m_skillId = id;
    s.m_type = 4;
    s.m_level = level;
    s.m_maxLevel = 5;
    s.m_spCost = 12;
    s.m_upgradable = upgradable ? 1 : 0;
    s.m_idName = "HAMI_" + std::to_string(id);
    return s;
}

class CompanionSkills : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        // Saved before WireUISeams replaces them. The wiring in turn comes before the base set-up,
        // so that OwnClasses has a factory to hand out.
        m_restore.Save(GetUIWindowSeam(), GetUINetSeam(), GetSessionWindowSeam());
        WireUISeams();
        ItemWindowTest::SetUp();
        m_restore.Save(g_session.m_homunSkillList, g_session.m_mercSkillList, g_session.m_homunSkillPoint,
                       g_session.m_mercSkillPoint, g_skillListChanged, g_skillListCount, g_skillListTime,
                       g_lastRaisedSkill, g_session.m_homunSkillUseLevels, g_session.m_mercSkillUseLevels);
        // Zero means no use level was chosen yet.
        g_session.m_homunSkillUseLevels.assign(kHomunSkillCount, 0);
        g_session.m_mercSkillUseLevels.assign(kMercSkillCount, 0);
        // One skill is learned, one is unlearned but can be raised, and one is neither and must
        // not be listed.
        g_session.m_homunSkillList = {Skill(8001, 2, true), Skill(8002, 0, true), Skill(8003, 0, false)};
        g_session.m_mercSkillList = {Skill(8201, 1, false)};
        g_session.m_homunSkillPoint = 1;
        g_session.m_mercSkillPoint = 0;
        g_skillListChanged = false;
        g_skillListCount = 0;
        g_skillListTime = 0;
        // The windows take their place and size from these records, so a record left by another
        // test would change the sizes checked here.
        g_windowMgr.m_rectInfo.homunSkillList.SetDefault();
        g_windowMgr.m_rectInfo.merSkillList.SetDefault();
        GetLuaBridge()->Open();
    }
    void TearDown() override {
        ItemWindowTest::TearDown();
        GetLuaBridge()->Close();
    }
    std::function<UIWindow*(int)> OwnClasses() override { return GetUIWindowSeam().newWindow; }
    UISkillListWnd* Open(int id) {
        auto* w = dynamic_cast<UISkillListWnd*>(g_windowMgr.MakeWindow(id));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Starts well above zero and moves only when a test advances it, so the one-second limit can
    // be passed exactly.
    FakeClock m_clock{500000};
};

TEST_F(CompanionSkills, EachKindListsItsLearnedOrUpgradableSkills) {
    UISkillListWnd* homun = Open(WID_HOMUNSKILLLISTWND);
    ASSERT_NE(homun, nullptr);
    EXPECT_EQ(homun->m_kind, 1);
    // Skill 8003 is left out: it has level 0 and can't be raised.
    ASSERT_EQ(homun->m_skills.size(), 2u);
    EXPECT_EQ(homun->m_skills.back().m_skillId, 8002);
    // Points left: the level-up buttons of upgradable rows show.
    EXPECT_EQ(homun->m_levelUpButtons[0]->m_x, 78);

    UISkillListWnd* merc = Open(WID_MERSKILLLISTWND);
    ASSERT_NE(merc, nullptr);
    EXPECT_EQ(merc->m_kind, 2);
    ASSERT_EQ(merc->m_skills.size(), 1u);
    EXPECT_EQ(merc->m_skills.front().m_skillId, 8201);
    // Without points the button is parked at a negative x, outside the window.
    EXPECT_EQ(merc->m_levelUpButtons[0]->m_x, -200);
}

TEST_F(CompanionSkills, SizesSnapToTheGridAndASavedWidthBelow280IsReplaced) {
    // A reference to the live record, so the checks below also see what the window writes into it.
    SKILLLISTWNDINFO& r = g_windowMgr.m_rectInfo.homunSkillList;
    r.x = 40;
    r.y = 50;
    r.w = 280;
    r.h = 152;
    UISkillListWnd* w = Open(WID_HOMUNSKILLLISTWND);
    EXPECT_EQ(w->m_x, 40);
    EXPECT_EQ(w->m_w, 280);
    EXPECT_EQ(w->m_h, 152);
    // The record is read when the window is made, so the window must go before a new record can
    // take effect.
    g_windowMgr.DeleteWindow(WID_HOMUNSKILLLISTWND);
    // 248 is a width the resize handle gives, but the record asks for 280 at least:
    // the default record (280 x 240, its height snapped to 216) takes its place.
    r.x = 40;
    r.y = 50;
    r.w = 248;
    r.h = 152;
    w = Open(WID_HOMUNSKILLLISTWND);
    EXPECT_EQ(r.w, 280);
    EXPECT_EQ(r.h, 240);
    EXPECT_NE(w->m_x, 40);
    EXPECT_EQ(w->m_w, 280);
    // Heights run in steps of 32 from 120 to 280. The record keeps 240, but the window takes the
    // step below it, 216.
    EXPECT_EQ(w->m_h, 216);
    // Widths are 248, 280 or 312. 200 and 400 are held at the ends, and 260 goes up to 280.
    for (const auto& [asked, width] : {std::pair{200, 248}, std::pair{260, 280}, std::pair{400, 312}}) {
        w->SendMsg(nullptr, UM_RESIZE, 3, asked, 184, 0);
        EXPECT_EQ(w->m_w, width) << asked;
    }
    w->SendMsg(nullptr, UM_RESIZE, 3, 280, 100, 0);
    EXPECT_EQ(w->m_h, 120);
    w->SendMsg(nullptr, UM_RESIZE, 3, 280, 400, 0);
    EXPECT_EQ(w->m_h, 280);
    // 242 / 32 gives 7 whole rows; a part of a row isn't counted.
    EXPECT_EQ(w->m_visibleRows, (280 - 38) / 32);
    EXPECT_EQ(w->m_closeBtn->m_x, 280 - 61);
}

TEST_F(CompanionSkills, JustAfterTheListChangedOnlyTheLastRaisedSkillIsRaised) {
    InGameMode([&](WindowGameMode& mode) {
        UISkillListWnd* w = Open(WID_HOMUNSKILLLISTWND);
        // Level-up commands count rows from 180, so 181 is the second row, which holds 8002 at
        // this point.
        w->SendMsg(nullptr, UM_COMMAND, 181, 0, 0, 0);
        ASSERT_EQ(mode.Count(MM_REQ_SKILL_UP), 1);
        EXPECT_EQ(g_lastRaisedSkill, 8002);

        // The skill is learned: now another skill sits in the row that was clicked.
        g_session.m_homunSkillList = {Skill(8001, 2, true), Skill(8003, 0, true), Skill(8002, 1, true)};
        // The refresh finds three skills where two were listed and marks the list as changed.
        w->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
        EXPECT_TRUE(g_skillListChanged);
        // The second row now holds 8003, which isn't the skill raised last, so a quick second
        // click there is ignored and the count stays at 1.
        w->SendMsg(nullptr, UM_COMMAND, 181, 0, 0, 0);
        EXPECT_EQ(mode.Count(MM_REQ_SKILL_UP), 1);
        // Row three holds 8002, the skill raised last, and that one may be raised again at once.
        w->SendMsg(nullptr, UM_COMMAND, 182, 0, 0, 0);
        EXPECT_EQ(mode.Count(MM_REQ_SKILL_UP), 2);

        // Just over one second. The next click clears the mark and may raise whichever skill is in
        // its row.
        m_clock.Advance(1001);
        w->SendMsg(nullptr, UM_COMMAND, 181, 0, 0, 0);
        EXPECT_FALSE(g_skillListChanged);
        EXPECT_EQ(mode.Count(MM_REQ_SKILL_UP), 3);
        EXPECT_EQ(g_lastRaisedSkill, 8003);
    });
}

TEST_F(CompanionSkills, UseLevelArrowsStayBetweenOneAndTheLevel) {
    // Must be defined before the window opens, because the use levels are already filled in when
    // Open returns.
    ASSERT_EQ(luaL_dostring(GetLuaBridge()->GetState(), "function IsLevelUseSkill(id) return 1 end"), 0);
    UISkillListWnd* w = Open(WID_HOMUNSKILLLISTWND);
    // A learned level-use skill starts at its level.
    EXPECT_EQ(g_session.GetHomunSkillUseLevel(8001), 2);
    EXPECT_EQ(w->m_levelUpArrows[0]->m_x, 192);
    // Asks for one level more in the first row; 8001 is already used at its learned level, 2, so
    // nothing changes.
    w->SendMsg(nullptr, UM_COMMAND, 201, 0, 0, 0);
    EXPECT_EQ(g_session.GetHomunSkillUseLevel(8001), 2);
    // Three steps down from 2 stop at 1. Going on to 0 would turn the level back into "none
    // chosen".
    for (int i = 0; i < 3; ++i) w->SendMsg(nullptr, UM_COMMAND, 194, 0, 0, 0);
    EXPECT_EQ(g_session.GetHomunSkillUseLevel(8001), 1);
}

TEST_F(CompanionSkills, TheUseButtonUsesTheSelectedLearnedSkill) {
    ASSERT_EQ(luaL_dostring(GetLuaBridge()->GetState(), "function IsLevelUseSkill(id) return 0 end"), 0);
    InGameMode([&](WindowGameMode& mode) {
        UISkillListWnd* w = Open(WID_HOMUNSKILLLISTWND);
        // Rows start at y = 17 and are 32 high, so this presses the second row, 8002. It has level
        // 0, and the use button then posts nothing.
        w->OnLBtnDown(50, 17 + 32 + 5);
        w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_EQ(mode.Count(MM_SKILLLIST_SELECT), 0);
        w->OnLBtnDown(50, 17 + 5);
        // The press that selects a learned skill also starts a drag, with source 8 and the skill's
        // id as its index.
        EXPECT_EQ(mode.GetDragInfo().source, 8);
        EXPECT_EQ(mode.GetDragInfo().index, 8001);
        // The button takes its skill from the row pressed last; the message itself carries no
        // skill.
        w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_EQ(mode.Count(MM_SKILLLIST_SELECT), 1);
    });
}

}  // namespace
