/*
 * Drives a skill slot through drops, balloon text, drawing and mouse presses. The slot holds a
 * skill id and a level; names and SP costs come from a fake session that registers itself as the
 * global one. Drawn text lands in a recording text metrics object, and the description window is a
 * probe that keeps its messages, so results are read from those records.
 */
#include "ui/controls/skill_slot.h"

#include <gtest/gtest.h>

#include "tests/ui/controls/slot_test_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/text_metrics.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::FakeSlotSession;
using tol::test::ProbeClasses;
using tol::test::ProbeWindow;
using tol::test::ScreenSize;

class SkillSlot : public ::testing::Test {
protected:
    void SetUp() override {
        SetUITextMetrics(&metrics);
        session.skills[28] = {28, 16, 10, 40, "heal", "Heal"};
        session.skills[29] = {29, 16, 5, 0, "agi", "Agility"};  // no SP cost: unknown
        // Only level 3 has a cost of its own; for other levels the session answers 0 and the
        // balloon shows the skill's base cost of 40.
        session.levelSp[{28, 3}] = 18;
        slot.Create();
    }
    void TearDown() override {
        // The metrics object is a member of the fixture, so the global pointer must be cleared
        // before the fixture goes.
        SetUITextMetrics(nullptr);
        g_windowMgr.RemoveAllWindows();
    }

    ScreenSize screen{800, 600};
    FixedTextMetrics metrics{6};
    FakeSlotSession session;
    // Declared after the session, so it is destroyed first, while the session is still registered.
    UIBasicSkillCtrl slot;
};

TEST_F(SkillSlot, CreateAndDefaults) {
    EXPECT_EQ(slot.GetWidth(), 24);
    EXPECT_EQ(slot.GetHeight(), 24);
    EXPECT_EQ(slot.m_skillId, -1);
    EXPECT_EQ(slot.m_level, 0);
    EXPECT_EQ(slot.GetBalloonText(), "");
}

TEST_F(SkillSlot, DropsTakeOnlyKnownSkills) {
    struct Case {
        DragInfo drag;
        int id, level;
    } cases[] = {
        {{0, 28, 0, 3}, -1, 0},  // an item drag
        {{1, 29, 0, 3}, -1, 0},  // unknown to the session
        {{1, 77, 0, 3}, -1, 0},
        {{1, 28, 0, 3}, 28, 3},
    };
    for (const Case& c : cases) {
        // The rows share one slot. The refused drops must leave it at -1 and 0, so the accepted
        // one has to come last.
        slot.DragAndDrop(0, 0, &c.drag);
        EXPECT_EQ(slot.m_skillId, c.id) << c.drag.slot;
        EXPECT_EQ(slot.m_level, c.level) << c.drag.slot;
    }
}

TEST_F(SkillSlot, BalloonLevelAndCost) {
    struct Case {
        int level;
        bool percent;
        const char* text;
    } cases[] = {
        {3, false, "Heal Use Lv 3 (Sp : 18)"},
        {3, true, "Heal Use Lv 3 (Sp : 18%)"},
        {4, false, "Heal Use Lv 4 (Sp : 40)"},   // no cost for the level: the base value
        {0, false, "Heal Use Lv 10 (Sp : 40)"},  // the skill's own level
    };
    slot.m_skillId = 28;
    for (const Case& c : cases) {
        slot.m_level = c.level;
        // The session tests for the presence of a key, not its value, so the entry must be erased
        // rather than set to false.
        session.percentSkills.clear();
        if (c.percent) session.percentSkills[28] = true;
        EXPECT_EQ(slot.GetBalloonText(), c.text);
    }
}

TEST_F(SkillSlot, LevelDrawnRightAlignedWithOutline) {
    slot.m_skillId = 28;
    slot.m_level = 3;
    slot.OnDraw();
    ASSERT_EQ(metrics.draws.size(), 5u);
    // One glyph of 6 against the right edge of 24 starts at 18. The four white copies surround the
    // point (17, 15), and the black one is drawn there last, on top of them.
    const int x = 24 - 6;
    const int xs[] = {x, x - 2, x - 1, x - 1, x - 1};
    const int ys[] = {15, 15, 16, 14, 15};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(metrics.draws[i].x, xs[i]);
        EXPECT_EQ(metrics.draws[i].y, ys[i]);
        EXPECT_EQ(metrics.draws[i].colour, i < 4 ? 0xFFFFFFu : 0u);
        EXPECT_EQ(metrics.draws[i].text, "3");
    }
    metrics.draws.clear();
    // The level is still 3, but the session does not know this skill, so no text is drawn.
    slot.m_skillId = 29;
    slot.OnDraw();
    EXPECT_TRUE(metrics.draws.empty());
}

TEST_F(SkillSlot, DoubleClickEmpties) {
    slot.m_skillId = 28;
    slot.m_isDirty = 0;
    slot.OnLBtnDblClk(0, 0);
    EXPECT_EQ(slot.m_skillId, -1);
    EXPECT_TRUE(slot.IsDirty());
}

TEST_F(SkillSlot, RightPressOpensTheDescriptionBesideThePoint) {
    ProbeClasses classes{{WID_SKILLDESCRIBEWND}};
    // An empty slot opens no window.
    slot.OnRBtnDown(2, 3);
    EXPECT_TRUE(classes.made[WID_SKILLDESCRIBEWND].empty());
    UIWindow parent;
    parent.Move(100, 50);
    parent.AddChild(&slot);
    slot.Move(10, 20);
    slot.m_skillId = 28;
    slot.OnRBtnDown(2, 3);
    parent.m_children.remove(&slot);  // the fixture keeps it
    // The slot outlives this local parent, so it must not keep a pointer to it.
    slot.m_parent = nullptr;
    ASSERT_EQ(classes.made[WID_SKILLDESCRIBEWND].size(), 1u);
    ProbeWindow* wnd = classes.made[WID_SKILLDESCRIBEWND][0];
    ASSERT_FALSE(wnd->msgs.empty());
    EXPECT_EQ(wnd->msgs.back().msg, UM_SHOWSKILLDESC);
    EXPECT_EQ(wnd->msgs.back().wparam, 28);
    // The slot stands at 110, 70 on the screen. The window's x adds the press at 2 and the slot's
    // width of 24, giving 136; its y adds just the press at 3, giving 73.
    EXPECT_EQ(wnd->GetX(), 110 + 2 + 24);
    EXPECT_EQ(wnd->GetY(), 70 + 3);
}

}  // namespace
