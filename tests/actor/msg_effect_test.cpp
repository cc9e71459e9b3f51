// The attached sprite: how its kinds start, follow their master, rise, end, and tell the
// master when they go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "actor/msg_effect.h"
#include "tests/actor/actor_fixture.h"

namespace {

using tol::test::TestActor;

// Drives attached sprites through messages and ticks, and checks their position, frame, alpha and
// the return of OnProcess, which turns false when a sprite has ended. A sprite is first told its
// owner id and kind and then its start point, since the kind decides how that point is used.
// Attaching it to a master is a separate step with two sides: the master's list and the sprite's
// own link. Ages are counted in units of 24 ms on the fake clock.
class MsgEffectTest : public tol::test::ActorTest {
protected:
    // A message effect of a kind owned by an actor id, started at a point.
    static void Start(CMsgEffect& e, int kind, uint32_t owner, float x, float y, float z, int action = 0) {
        e.SendMsg(nullptr, AM_MSG_OWNER, owner, kind);
        const float p[3] = {x, y, z};
        e.SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(p), 0, action);
    }
    static void Digit(CMsgEffect& e, int kind, int value, int offset) {
        e.SendMsg(nullptr, AM_MSG_OWNER, 7, kind);
        const float p[3] = {10, 50, 20};
        e.SendMsg(nullptr, AM_SETPOS_POINT, reinterpret_cast<intptr_t>(p), value, offset);
    }
    static void Tick() { tol::os::AdvanceFakeClock(24); }
    static void AttachTo(CGameActor* master, CMsgEffect* e) {
        master->m_attachedObjects.push_back(e);
        e->SendMsg(master, AM_SET_OWNER);
    }
    static void AttachTo(CGameActor* master, CMsgEffect& e) { AttachTo(master, &e); }
    static bool Attached(const CGameActor& actor, const CGameObject* o) {
        return std::find(actor.m_attachedObjects.begin(), actor.m_attachedObjects.end(), o) !=
               actor.m_attachedObjects.end();
    }
};

TEST_F(MsgEffectTest, ADigitShowsItsValueAsTheFrameAndAnyValueAboveNineAsZero) {
    CMsgEffect seven, twelve;
    Digit(seven, 14, 7, -8);
    Digit(twelve, 14, 12, 0);
    EXPECT_EQ(seven.m_curMotion, 7);
    // Twelve is not reduced to its last digit, 2; it falls to frame 0.
    EXPECT_EQ(twelve.m_curMotion, 0);
    // The start height 50 is moved by 12 for kind 14, giving 38, and by 27 for kind 22 below,
    // giving 23.
    EXPECT_FLOAT_EQ(seven.m_pos.y, 38.0f);
    EXPECT_FLOAT_EQ(seven.m_zoom, 5.0f);
    EXPECT_EQ(seven.m_sprShift, -8);
    EXPECT_EQ(seven.m_depthIndex, -2);
    CMsgEffect high;
    Digit(high, 22, 3, 0);
    EXPECT_FLOAT_EQ(high.m_pos.y, 23.0f);
}

TEST_F(MsgEffectTest, ADriftingDigitMovesAwayFromItsMasterByItsFacing) {
    TestActor* master = AddActor(5, 1002);
    master->m_pos = {100, 0, 200};
    master->m_roty = 45.0f;
    CMsgEffect digit;
    Digit(digit, 14, 1, 0);
    AttachTo(master, digit);
    EXPECT_TRUE(digit.OnProcess());
    // The position is worked out from the master, not from the start point (10, 50, 20): at 45
    // degrees x and z each shift by 2.4, to 97.6 and 202.4.
    EXPECT_FLOAT_EQ(digit.m_pos.x, 100.0f - 0.8f * 3.0f);
    EXPECT_FLOAT_EQ(digit.m_pos.z, 200.0f + 0.8f * 3.0f);
    tol::os::AdvanceFakeClock(24 * 71);
    EXPECT_FALSE(digit.OnProcess());
}

TEST_F(MsgEffectTest, TheRisingBalloonClimbsFadesAndEndsAfter80Units) {
    CMsgEffect balloon;
    Start(balloon, 13, 9, 0, 100, 0);
    EXPECT_FLOAT_EQ(balloon.m_pos.y, 88.0f);
    tol::os::AdvanceFakeClock(24 * 10);
    EXPECT_TRUE(balloon.OnProcess());
    // A smaller y is higher, so 10 units of climbing take y from 88 down to 82.6.
    EXPECT_FLOAT_EQ(balloon.m_pos.y, 88.0f - 5.4f);
    EXPECT_EQ(balloon.Alpha(), 220);
    EXPECT_FLOAT_EQ(balloon.m_zoom, 1.0f);
    // This makes 81 units in all, one past the end at 80.
    tol::os::AdvanceFakeClock(24 * 71);
    EXPECT_FALSE(balloon.OnProcess());
}

TEST_F(MsgEffectTest, OwnerGoneEndsAnEmotionButADigitGoesOnRising) {
    CMsgEffect emotion, digit;
    Start(emotion, 4, 9, 0, 0, 0);
    Digit(digit, 14, 5, 0);
    EXPECT_TRUE(emotion.OnProcess());
    emotion.SendMsg(nullptr, AM_OWNER_GONE);
    digit.SendMsg(nullptr, AM_OWNER_GONE);
    Tick();
    EXPECT_FALSE(emotion.OnProcess());
    EXPECT_TRUE(digit.OnProcess());
}

TEST_F(MsgEffectTest, ThePlayersEmotionTellsTheModeWhenItsCycleEnds) {
    CMsgEffect mine, theirs;
    Start(mine, 1, static_cast<uint32_t>(g_session.m_aid), 0, 0, 0);
    Start(theirs, 1, 77, 0, 0, 0);
    EXPECT_TRUE(mine.OnProcess());
    tol::os::AdvanceFakeClock(24 * 2);
    // The other actor's emotion ends first, so the empty message list shows that its end is not
    // reported; the player's own end then adds message 33 alone.
    EXPECT_FALSE(theirs.OnProcess());
    EXPECT_TRUE(m_modeMsgs.empty());
    EXPECT_FALSE(mine.OnProcess());
    EXPECT_EQ(m_modeMsgs, std::vector<int>{33});
}

TEST_F(MsgEffectTest, ACartWithinFiveUnitsStaysAndOneFartherIsPulledToFive) {
    TestActor* master = AddActor(5, 1002);
    master->m_pos = {0, 0, 0};
    CMsgEffect cart;
    Start(cart, 3, 5, 0, 0, 0);
    AttachTo(master, cart);
    EXPECT_FLOAT_EQ(cart.m_pos.z, 5.0f);
    // A frame other than 0 is set so that a cart that stays put can be seen to leave it alone.
    cart.m_curMotion = 2;
    EXPECT_TRUE(cart.OnProcess());
    EXPECT_FLOAT_EQ(cart.m_pos.x, 0.0f);
    EXPECT_FLOAT_EQ(cart.m_pos.z, 5.0f);
    EXPECT_EQ(cart.m_curMotion, 2);
    EXPECT_FLOAT_EQ(cart.m_travelled, 0.0f);
    // The cart at z 5 is now 8 away, so it is pulled to 5 from the master, -3 + 5 = 2, and the 3
    // units moved count as travelled.
    master->m_pos = {0, 0, -3};
    EXPECT_TRUE(cart.OnProcess());
    EXPECT_FLOAT_EQ(cart.m_pos.z, 2.0f);
    EXPECT_FLOAT_EQ(cart.m_travelled, 3.0f);
}

TEST_F(MsgEffectTest, ADetachedFalconInFlightKeepsFlyingThenStaysOncePastItsCounter) {
    TestActor* master = AddActor(5, 1002);
    CMsgEffect falcon;
    Start(falcon, 18, 5, 0, 0, 0);
    AttachTo(master, falcon);
    const float target[3] = {100, -20, 0};
    falcon.SendMsg(nullptr, AM_FLY_TO, reinterpret_cast<intptr_t>(target));
    falcon.SendMsg(nullptr, AM_DETACH);
    const float x0 = falcon.m_pos.x;
    for (int i = 0; i < 36; ++i) {
        Tick();
        ASSERT_TRUE(falcon.OnProcess()) << "tick " << i;
        ASSERT_EQ(falcon.m_moving, 1) << "tick " << i;
    }
    EXPECT_GT(falcon.m_pos.x, x0);
    // The 37th tick ends the flight and also clears the earlier detach, so the falcon lives on
    // until it is detached again.
    Tick();
    EXPECT_TRUE(falcon.OnProcess());
    EXPECT_EQ(falcon.m_moving, 0);
    EXPECT_EQ(falcon.m_detached, 0);
    // Not flying, a detached falcon ends.
    falcon.SendMsg(nullptr, AM_DETACH);
    EXPECT_FALSE(falcon.OnProcess());
}

TEST_F(MsgEffectTest, GoingAwayTellsTheMasterWhichForgetsIt) {
    TestActor* master = AddActor(5, 1002);
    // Made on the heap so that its destructor can run while the master still exists and its list
    // can be checked afterwards.
    auto* ice = new CMsgEffect;
    Start(*ice, 5, 5, 0, 0, 0);
    AttachTo(master, ice);
    ASSERT_TRUE(Attached(*master, ice));
    delete ice;
    EXPECT_FALSE(Attached(*master, ice));
}

}  // namespace
