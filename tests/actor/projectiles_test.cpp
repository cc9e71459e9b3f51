// Projectiles, the monster attack sprite and the invisible effect carrier: when they
// aim, how far they fly, when they end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "actor/projectiles.h"
#include "effect/scripts/scripted_effect.h"
#include "tests/actor/actor_fixture.h"
#include "tests/support/case_name.h"

namespace {

using tol::test::TestActor;

// Time moves only when a test advances the fake clock, so each OnProcess call sees an exact age.
class ProjectileTest : public tol::test::ActorTest {
protected:
    // One unit is 24 ms and the cast drops any fraction of a millisecond: 7.5 units advance the
    // clock by 180 ms, 0.5 by 12 ms.
    static void Units(float n) { tol::os::AdvanceFakeClock(static_cast<uint32_t>(n * 24.0f)); }
};

TEST_F(ProjectileTest, ADelayedProjectileWaitsAtItsStartThenAimsWhereTheTargetIsThen) {
    TestActor* target = AddActor(9, 1002);
    target->m_pos = {100, 0, 0};
    CArrowEffect arrow;
    const float delay = 5.0f;
    arrow.Launch(nullptr, AM_SETPOS, {0, 0, 0}, 9, &delay, 1002);
    EXPECT_FLOAT_EQ(arrow.m_pos.y, -10.0f);
    Units(3);
    // Moved during the wait: an aim taken at launch would carry the arrow along x, while the late
    // aim carries it along z.
    target->m_pos = {0, 0, 100};
    EXPECT_TRUE(arrow.OnProcess());
    EXPECT_EQ(arrow.m_aimed, 0);
    EXPECT_FLOAT_EQ(arrow.m_pos.x, 0.0f);
    Units(3);
    EXPECT_TRUE(arrow.OnProcess());
    EXPECT_EQ(arrow.m_aimed, 1);
    // Aimed at (0, -10, 100), one unit into the flight: an eighth of the way a unit.
    EXPECT_NEAR(arrow.m_pos.z, 12.5f, 1e-3f);
    EXPECT_NEAR(arrow.m_pos.y, -10.0f, 1e-3f);
    // That makes 13.5 units since launch, 8.5 of them after the 5-unit delay, which is past the
    // eight-unit flight.
    Units(7.5f);
    EXPECT_FALSE(arrow.OnProcess());
}

// A speed factor of 2 halves the eight-unit flight: after 4 units the arrow is at x = 20 and still
// alive, and at 4.5 it ends.
TEST_F(ProjectileTest, ANearTargetIsReachedSoonerAndNoDistanceEndsTheFlight) {
    TestActor* target = AddActor(9, 1002);
    // 20 units from the start point (both lowered by 10 on the way).
    target->m_pos = {20, 10, 0};
    CArrowEffect arrow;
    arrow.Launch(nullptr, AM_SETPOS, {0, 10, 0}, 9, nullptr, 0);
    // With no delay the first OnProcess does the aiming, so the speed factor can be read only
    // after it.
    EXPECT_TRUE(arrow.OnProcess());
    EXPECT_FLOAT_EQ(arrow.m_speedFactor, 2.0f);
    Units(4);
    EXPECT_TRUE(arrow.OnProcess());
    EXPECT_NEAR(arrow.m_pos.x, 20.0f, 1e-3f);
    Units(0.5f);
    EXPECT_FALSE(arrow.OnProcess());

    // Start and target coincide here, so the very first OnProcess already returns false.
    target->m_pos = {0, 0, 0};
    CArrowEffect still;
    still.Launch(nullptr, AM_SETPOS, {0, 0, 0}, 9, nullptr, 0);
    EXPECT_FALSE(still.OnProcess());
}

// With AM_SETPOS_POINT the fourth argument is the address of a vector instead of an actor id. The
// point is lowered by 10 like an actor's position, and the arrow is still alive on arriving after
// 8 units.
TEST_F(ProjectileTest, AnArrowToAPointFliesThereWithoutATarget) {
    CArrowEffect arrow;
    const vector3d point{80, 0, 0};
    arrow.Launch(nullptr, AM_SETPOS_POINT, {0, 0, 0}, reinterpret_cast<intptr_t>(&point), nullptr, 0);
    EXPECT_EQ(arrow.m_targetAid, 0u);
    EXPECT_FLOAT_EQ(arrow.m_targetPos.y, -10.0f);
    EXPECT_TRUE(arrow.OnProcess());
    Units(8);
    EXPECT_TRUE(arrow.OnProcess());
    EXPECT_NEAR(arrow.m_pos.x, 80.0f, 1e-3f);
}

struct NameCase {
    const char* label;
    int job;
    const char* projectile;
    const char* attack;
};
// gtest finds this by argument-dependent lookup and prints the label for a failing case instead of
// the struct's raw bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

class ProjectileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProjectileNames, TheMonsterJobPicksTheSprite) {
    EXPECT_STREQ(CArrowEffect::ProjectileName(GetParam().job), GetParam().projectile);
    EXPECT_STREQ(CMandraAttackEffect::SpriteName(GetParam().job), GetParam().attack);
}

// Job 1002 shows both fallback names. Each other row departs from them in one column only, so it
// also checks that the other lookup still falls back. The labels become part of the test names and
// must be unique.
INSTANTIATE_TEST_SUITE_P(Jobs, ProjectileNames,
                         ::testing::Values(NameCase{"Peach", 1550, "PEACH_TREE_BULLET", "mandragora_atk"},
                                           NameCase{"Canon3", 1667, "CANON_BULLET_3", "mandragora_atk"},
                                           NameCase{"Hydra", 1068, "skel_archer_arrow", "hydra_atk"},
                                           NameCase{"Entweihen", 1959, "skel_archer_arrow", "ENTWEIHEN_BULLET"},
                                           NameCase{"Other", 1002, "skel_archer_arrow", "mandragora_atk"}),
                         tol::test::NameFromLabel(&NameCase::label));

// The sprite is hidden at 0 units, visible at 2.5 once the 2-unit delay has passed, and finished
// at 4.5. The call that finishes the motion still returns true; only the next one returns false.
TEST_F(ProjectileTest, TheAttackSpriteHidesThroughItsDelayAndEndsAfterOnePass) {
    TestActor* target = AddActor(9, 1002);
    target->m_pos = {5, 6, 7};
    CMandraAttackEffect attack;
    const float delay = 2.0f;
    attack.SendMsg(nullptr, AM_SETPOS, 9, reinterpret_cast<intptr_t>(&delay), 1068);
    EXPECT_FLOAT_EQ(attack.m_pos.x, 5.0f);
    EXPECT_FLOAT_EQ(attack.m_motionDelay, 2.0f);
    EXPECT_TRUE(attack.OnProcess());
    EXPECT_EQ(attack.m_isVisible, 0);
    Units(2.5f);
    EXPECT_TRUE(attack.OnProcess());
    EXPECT_EQ(attack.m_isVisible, 1);
    Units(2);
    EXPECT_TRUE(attack.OnProcess());
    EXPECT_EQ(attack.m_isMotionFinished, 1);
    EXPECT_FALSE(attack.OnProcess());
}

// A duration of 0 becomes 300, and the end is exclusive: the launcher is alive at exactly 300
// units and gone at 301.
TEST_F(ProjectileTest, ALauncherGivenNoDurationLives300UnitsAnd333HandsItsEffectTheValue) {
    CDummyEffectLauncher launcher;
    launcher.Launch(nullptr, AM_SETPOS, {1, 2, 3}, 372, 0, 0);
    EXPECT_EQ(launcher.m_duration, 300);
    EXPECT_EQ(EffectIds(launcher), std::vector<int>{372});
    Units(300);
    EXPECT_TRUE(launcher.OnProcess());
    Units(1);
    EXPECT_FALSE(launcher.OnProcess());

    float got = 0;
    // Notes the first float of the vector that arrives with AM_SETPOS, which is where the carrier
    // puts its value. It writes through a pointer to got, so got is declared before the carrier
    // and outlives it.
    struct VectorEffect : CScriptedEffect {
        float* out = nullptr;
        int SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) override {
            if (msg == AM_SETPOS && a1) *out = reinterpret_cast<const float*>(a1)[0];
            // The rest (the carrier's going among them) is the effect's own.
            return CTolEffect::SendMsg(sender, msg, a1, a2, a3);
        }
    };
    // Swapped in only after the first launcher is checked, since that part needs the effect id 372
    // to show up in EffectIds.
    GetActorEffectSeam().makeEffect = [&got](int) {
        auto* e = new VectorEffect;
        e->out = &got;
        return e;
    };
    CDummyEffectLauncher carrier;
    carrier.Launch(nullptr, AM_SETPOS, {0, 0, 0}, 10, 333, 42);
    EXPECT_FLOAT_EQ(got, 42.0f);
}

// The size is the skill's area plus 2: skill 1 gives 2 and skill 83 gives 11, from an area of 9.
// The angle step shrinks as the ring grows, 0.5 divided by the size.
TEST_F(ProjectileTest, AGroundRingSpansItsSkillsAreaPlusTwoAndLastsUntilItsEndTime) {
    CGroundScope ring;
    ring.SendMsg(nullptr, AM_SCOPE_SKILL, 1);
    EXPECT_EQ(ring.m_size, 2);
    ring.SendMsg(nullptr, AM_SCOPE_SKILL, 83);
    EXPECT_EQ(ring.m_size, 11);
    EXPECT_FLOAT_EQ(ring.m_angleStep, 0.5f / 11.0f);
    // The end time is an absolute clock reading in milliseconds, not a duration; the ring still
    // lives at that very millisecond and ends one later.
    ring.SendMsg(nullptr, AM_SCOPE_END_TIME, tol::os::timeGetTime() + 100);
    EXPECT_TRUE(ring.OnProcess());
    tol::os::AdvanceFakeClock(100);
    EXPECT_TRUE(ring.OnProcess());
    tol::os::AdvanceFakeClock(1);
    EXPECT_FALSE(ring.OnProcess());
}

TEST_F(ProjectileTest, AnEffectSourceTakesItsPeriodAndFiresOnlyWithThePlayerNear) {
    WorldEffectInfo entry;
    entry.type = 45;
    entry.emitSpeed = 5;
    CEffectMaker short45;
    short45.SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&entry));
    // An interval of 5 gives a period of 4, while 100 below stays 100 and starts its counter
    // somewhere from 77 to 100.
    EXPECT_EQ(short45.m_period, 4) << "an interval below 10 takes no random part";
    entry.type = 300;
    entry.emitSpeed = 100;
    entry.pos = {0, 0, 0};
    entry.param[2] = 0.5f;
    CEffectMaker source;
    source.SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&entry));
    EXPECT_EQ(source.m_period, 100);
    EXPECT_GE(source.m_counter, 77);
    EXPECT_LE(source.m_counter, 100);
    // A map file's interval far beyond an int is held in range.
    entry.emitSpeed = 1e30f;
    CEffectMaker huge;
    // Converting 1e30 to int is undefined in C++, so the limit has to be applied while the value
    // is still a float.
    huge.SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&entry));
    EXPECT_EQ(huge.m_period, 1000000000);

    auto* player = new CPlayer;
    player->m_pos = {200, 0, 0};
    m_world.m_gameObjectList.push_back(player);
    m_world.m_player = player;
    // Makes the source due at once, so distance alone decides. The refused call at 200 units does
    // not use up the turn: the next call, at 100 units, fires and the counter restarts at 1.
    source.m_counter = source.m_period;
    source.OnProcess();
    EXPECT_TRUE(EffectIds(source).empty());
    player->m_pos = {100, 0, 0};
    source.OnProcess();
    EXPECT_EQ(EffectIds(source), std::vector<int>{300});
    EXPECT_EQ(source.m_counter, 1);
}

}  // namespace
