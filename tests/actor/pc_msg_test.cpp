// A player character's own messages and states: seated entries, the head direction
// only while standing or sitting, the sex-bound jobs, and a fading copy's lifetime.
#include <gtest/gtest.h>

#include "actor/pc.h"
#include "tests/actor/actor_fixture.h"

namespace {

// Drives player characters and their copies through messages, job changes and ticks, and checks
// the state, frame, sex and colour that result. The characters are made directly in each test, and
// a copy is built from a source character that outlives it. For a seated or standing character the
// head direction shows up as its motion number.
class PcMsgTest : public tol::test::ActorTest {};

TEST_F(PcMsgTest, AnEntryWithPostureTwoSeatsTheCharacterOnItsHeadDirection) {
    CPc pc;
    ACTOR_INFO info;
    info.id = 77;
    info.job = 1;
    info.sex = 1;
    info.x = 5;
    info.y = 6;
    info.state = 2;
    info.headDir = 2;
    pc.SendMsg(nullptr, AM_APPEAR, reinterpret_cast<intptr_t>(&info), 0, 0);
    EXPECT_EQ(pc.m_aid, 77u);
    EXPECT_EQ(pc.m_stateId, ACTOR_HELD);
    EXPECT_EQ(pc.m_baseAction, ACT_SIT);
    EXPECT_EQ(pc.m_curMotion, 2);
}

TEST_F(PcMsgTest, TheHeadDirectionChangesOnlyWhileStandingOrSitting) {
    CPc pc;
    pc.m_stateId = ACTOR_WALK;
    pc.m_curMotion = 5;
    pc.SendMsg(nullptr, 100, 1, 0, 0);
    EXPECT_EQ(pc.m_curMotion, 5);
    pc.m_stateId = ACTOR_STAND;
    pc.SendMsg(nullptr, 100, 1, 0, 0);
    EXPECT_EQ(pc.m_curMotion, 1);
}

TEST_F(PcMsgTest, SexBoundJobsTurnTheSexBeforeTheBodyIsNamed) {
    CPc pc;
    pc.m_sex = 0;
    // Starting from sex 0 makes the change visible: job 19 turns it to 1, and job 20 turns it
    // back.
    pc.SetSprJob(19);
    EXPECT_EQ(pc.m_sex, 1);
    pc.SetSprJob(20);
    EXPECT_EQ(pc.m_sex, 0);
}

TEST_F(PcMsgTest, AFadingCopyRunsOutOfAlphaAndEndsOnTheNextTick) {
    CPc source;
    CBlurPC copy(&source);
    copy.SendMsg(nullptr, 1, 128, 4, 0);
    EXPECT_EQ(copy.m_color >> 24, 128u);
    // 128 / 4 = 32 ticks bring alpha to 0; the 32nd still returns true, and the 33rd ends the
    // copy.
    for (int tick = 1; tick <= 32; ++tick) ASSERT_TRUE(copy.OnProcess()) << tick;
    EXPECT_EQ(copy.m_color >> 24, 0u);
    EXPECT_FALSE(copy.OnProcess());
}

TEST_F(PcMsgTest, TheHallucinationCopyKeepsItsColourForItsFirstTicks) {
    CPc source;
    CHalluPC copy(&source);
    for (int tick = 1; tick <= 107; ++tick) copy.OnProcess();
    EXPECT_EQ(copy.m_color, 0xFFFFFFFFu);
    // The first fading tick takes 16 from alpha, 255 to 239.
    copy.OnProcess();  // tick 108
    EXPECT_EQ(copy.m_color >> 24, 0xFFu - 16u);
}

}  // namespace
