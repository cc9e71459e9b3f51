// The motion clock of render objects, scripted poses, walking by server time, the
// ground pointer and the small helpers.
#include "resource/act_res.h"
#include "resource/attr_res.h"
#include "tests/actor/actor_fixture.h"
#include "world/path_finder.h"

namespace {

using namespace tol::test;

// Checks how an actor picks the motion it shows, how it walks, and a few angle, colour and ground
// pointer helpers. Time comes from a fake clock, so the timed tests fix a start time, advance the
// clock and then call ProcessMotion or OnProcess to see the result. The fixture gives the world
// and the path finder the same flat grid, because a walk needs it for both its path and its cell
// positions.
class MotionTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        m_restore.Save(g_pathFinder.m_grid, g_session.m_serverTimeBase);
        g_session.m_serverTimeBase = 0;
        // A flat, walkable 20 x 20 grid of cells 5 units wide.
        m_attr.m_width = m_attr.m_height = 20;
        m_attr.m_cells.assign(400, CAttrCell{});
        m_world.m_attr = &m_attr;
        g_pathFinder.m_grid = &m_attr;
    }
    void TearDown() override {
        ActorTest::TearDown();
        // The grid is a member of this fixture and is destroyed before the base class's world, so
        // the world must let go of it here.
        m_world.m_attr = nullptr;
    }
    // An act of one action with the given motion count and delay (24 ms units).
    static std::unique_ptr<CActRes> Act(int motions, float delay) {
        auto act = std::make_unique<CActRes>();
        act->SetActionCount(8);
        for (auto& action : act->m_actions) action.resize(static_cast<size_t>(motions));
        for (float& d : act->m_delays) d = delay;
        return act;
    }
    C3dAttr m_attr;
};

TEST_F(MotionTest, AOnceActionShowsItsLastMotionAndFinishesAfterItsRepeats) {
    TestActor* a = AddActor(5, 1002);
    auto act = Act(4, 2.0f);
    a->m_act = act.get();
    a->SetAction(0, 0, 1);
    // Set after SetAction, which puts the count back to 1.
    a->m_repeatCount = 3;
    a->m_motionStartTime = tol::os::timeGetTime();
    // One motion lasts 2 x 24 = 48 ms, so 240 ms is past the four motions of one play; the index
    // stays at the last, 3, instead of wrapping round to 1.
    tol::os::AdvanceFakeClock(24 * 2 * 5);  // 5 motions' time: past one play
    a->ProcessMotion();
    EXPECT_EQ(a->m_curMotion, 3);
    EXPECT_EQ(a->m_isMotionFinished, 0);
    tol::os::AdvanceFakeClock(24 * 2 * 7);  // 12 motions: three plays
    a->ProcessMotion();
    EXPECT_EQ(a->m_isMotionFinished, 1);
    // The act dies with this function while the actor belongs to the fixture, so the bare pointer
    // is cleared first.
    a->m_act = nullptr;
}

TEST_F(MotionTest, SetActionKeepsTheDelayForANonPositiveActDelayAndRaisesOneBelowOne) {
    TestActor* a = AddActor(5, 1002);
    auto act = Act(2, 0.0f);
    a->m_act = act.get();
    a->m_motionDelay = 3.0f;
    a->m_delayFactor = 2.0f;
    a->m_repeatCount = 5.0f;
    // An act delay of 0 keeps the actor's own 3.0, and the factor 2.0 makes it 6.0; the factor and
    // the repeat count then go back to 1.
    a->SetAction(0, 0, 0);
    EXPECT_FLOAT_EQ(a->m_motionDelay, 6.0f);
    EXPECT_FLOAT_EQ(a->m_delayFactor, 1.0f);
    EXPECT_FLOAT_EQ(a->m_repeatCount, 1.0f);
    // With the factor now 1, a delay of 0.5 stays below one and is raised to 1.0.
    act->m_delays.assign(8, 0.5f);
    a->SetAction(0, 0, 0);
    EXPECT_FLOAT_EQ(a->m_motionDelay, 1.0f);
    a->m_act = nullptr;
}

TEST_F(MotionTest, APoseSpeedOfZeroStillSteps) {
    TestActor* a = AddActor(5, 1002);
    auto act = Act(4, 4.0f);
    a->m_act = act.get();
    a->SetTimedMotion(96, 0, 3, 96, 3, 1, 5000, 0);
    a->m_poseSpeed = 0;
    for (int i = 0; i < 3; ++i) a->ProcessMotion();
    EXPECT_GE(a->m_scriptMotion, 2);
    a->m_act = nullptr;
}

TEST_F(MotionTest, ANonTimedScriptedMotionShowsItsFirstStepAndNeverAdvances) {
    TestActor* a = AddActor(5, 1002);
    auto act = Act(4, 4.0f);
    a->m_act = act.get();
    // The sixth argument is 0 here and 1 in the test above; with 0, the start motion 1 stays
    // through all 30 calls.
    a->SetTimedMotion(96, 1, 3, 96, 3, 0, 0, 0);
    for (int i = 0; i < 30; ++i) a->ProcessMotion();
    EXPECT_EQ(a->m_baseAction, 96);
    EXPECT_EQ(a->m_curMotion, 1);
    a->m_act = nullptr;
}

TEST_F(MotionTest, AWalkWhosePathEndIsPastIsRedoneFromNow) {
    TestActor* a = AddActor(5, 1002);
    a->m_moveSpeed = 130;
    MOVE_INFO move;
    const int32_t now = static_cast<int32_t>(g_session.GetServerTime());
    move.startTime = now - 100000;
    move.srcX = 2;
    move.srcY = 2;
    move.srcSubX = move.srcSubY = 8;
    move.dstX = 6;
    move.dstY = 2;
    a->SendMsg(nullptr, AM_MOVE, reinterpret_cast<intptr_t>(&move));
    EXPECT_EQ(a->m_stateId, ACTOR_WALK);
    EXPECT_EQ(a->m_moveStartTime, now);
    ASSERT_EQ(a->m_path.m_cells.size(), 5u);
    // Four cells at 130 x 10 / 13 = 100 ms each end 400 ms from now; the path's fifth entry is the
    // starting cell.
    EXPECT_EQ(a->m_path.GetEndTime(), static_cast<uint32_t>(now + 4 * 100)) << "10/13 of the cell time";
    // Walked by server time: at the end it stands on the goal cell's centre.
    a->m_pos = {0, 0, 0};
    m_world.CellToWorld(2, 2, a->m_pos.x, a->m_pos.z);
    a->m_lastServerTime = now;
    // 250 of the 400 ms have passed, so the actor is still between the start and the goal.
    tol::os::AdvanceFakeClock(250);
    a->OnProcess();
    float gx = 0, gz = 0;
    m_world.CellToWorld(6, 2, gx, gz);
    EXPECT_GT(a->m_pos.x, -40.0f);
    EXPECT_LT(a->m_pos.x, gx);
    tol::os::AdvanceFakeClock(400);
    a->OnProcess();
    a->OnProcess();
    EXPECT_EQ(a->m_stateId, ACTOR_STAND);
    EXPECT_FLOAT_EQ(a->m_pos.x, gx);
    EXPECT_FLOAT_EQ(a->m_pos.z, gz);
}

TEST_F(MotionTest, AnglesColoursAndThePointer) {
    EXPECT_NEAR(GetAngleBetween(0, 0, 0, -10), 0.0f, 1e-4f);
    EXPECT_NEAR(GetAngleBetween(0, 0, 10, 0), 90.0f, 1e-3f);
    EXPECT_NEAR(GetAngleBetween(0, 0, -10, 0), 270.0f, 1e-3f);
    TestActor* a = AddActor(5, 1002);
    a->AddArgb(-1000, 0, 0, 0);
    EXPECT_EQ(a->Alpha(), 0);
    a->m_colorLocked = 1;
    a->AddArgb(50, 0, 0, 0);
    EXPECT_EQ(a->Alpha(), 0);

    CMousePointer pointer;
    const float xz[2] = {3, 4};
    pointer.SendMsg(nullptr, AM_POINTER_SHOW, reinterpret_cast<intptr_t>(xz), 1);
    EXPECT_EQ(pointer.m_isVisible, 1);
    EXPECT_EQ(pointer.m_color, 0xFFFF0000u);
    pointer.SendMsg(nullptr, AM_POINTER_HIDE, 1);
    EXPECT_TRUE(pointer.OnProcess());
    EXPECT_EQ(pointer.m_isVisible, 0) << "a countdown of 1 hides at the next tick";
}

TEST_F(MotionTest, AStandingNpcTurnsInCentredSectorsAndTruncatesWhileAttacking) {
    TestActor* npc = AddActor(5, 100);
    npc->m_baseAction = ACT_STAND;
    EXPECT_EQ(npc->GetDirection(-30.0f), 1) << "30 degrees rounds to sector 1";
    EXPECT_EQ(npc->GetDirection(-350.0f), 0) << "10 degrees";
    npc->m_baseAction = ACT_ATTACK;
    // Sectors are 45 degrees wide. Attacking, 30 / 45 = 0.67 is cut to 0 and 350 / 45 = 7.78 to 7;
    // standing, the same values round to 1 and to 8, which wraps to 0.
    EXPECT_EQ(npc->GetDirection(-30.0f), 0);
    EXPECT_EQ(npc->GetDirection(-350.0f), 7);
}

}  // namespace
