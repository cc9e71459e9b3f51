// Model actors: which animation an act action plays, how the model turns toward the
// facing angle, and how long a model corpse lasts.
#include <gtest/gtest.h>

#include "actor/granny_actor.h"
#include "app/globals.h"
#include "render/texture.h"
#include "tests/actor/actor_fixture.h"
#include "tests/render/null_device.h"
#include "tests/support/case_name.h"
#include "tests/support/restore_guard.h"

namespace {

// Model actors and corpses are built from file names and driven directly, without waiting for a
// real game loop. The tests cover the mapping from act actions to animations, the turning of the
// model a tick at a time, the life of a corpse and what a failed model load leaves behind. The
// last fixture renders a guild flag on a null device to check the size of its emblem texture.
struct ActionCase {
    const char* label;
    int action, index;
};
void PrintTo(const ActionCase& c, std::ostream* out) { *out << c.label; }

class GrannyActions : public tol::test::ActorTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(GrannyActions, AnActActionPlaysItsAnimationAndIsTheState) {
    C3dGrannyGameActor actor("none.gr2");
    // 7 is none of the expected indexes, so the state check below passes only if SetAction has
    // overwritten it.
    actor.m_stateId = 7;
    actor.SetAction(GetParam().action, 4, 1);
    EXPECT_EQ(GrannyAnimIndex(GetParam().action), GetParam().index);
    EXPECT_EQ(actor.m_animIndex, GetParam().index);
    EXPECT_EQ(actor.m_stateId, GetParam().index);
}

// The two attacks, 80 and 88, share animation 2, and sitting (16) falls back to the standing
// animation 0.
INSTANTIATE_TEST_SUITE_P(Actions, GrannyActions,
                         ::testing::Values(ActionCase{"Stand", 0, 0}, ActionCase{"Walk", 8, 1},
                                           ActionCase{"Pick up", 24, 5}, ActionCase{"Standby", 32, 11},
                                           ActionCase{"Hurt", 40, 12}, ActionCase{"Knocked back", 48, 4},
                                           ActionCase{"Dead", 64, 3}, ActionCase{"Attack", 80, 2},
                                           ActionCase{"Second attack", 88, 2}, ActionCase{"Sit is stand", 16, 0}),
                         tol::test::NameFromLabel(&ActionCase::label));

class GrannyActorTest : public tol::test::ActorTest {
protected:
    // Turns until the angle stops; the number of turning ticks.
    static int TurnsUntilStill(float& angle, float facing) {
        // The limit turns an angle that never settles into a result of -1 instead of an endless
        // loop. The angle is passed by reference, so the caller can read where the turning
        // stopped.
        for (int n = 0; n < 100; ++n) {
            const float next = TurnModelAngle(angle, facing);
            if (next == angle) return n;
            angle = next;
        }
        return -1;
    }
};

TEST_F(GrannyActorTest, TheModelSnapsAtItsFirstTickThenTurnsSixDegreesATick) {
    C3dGrannyGameActor actor("none.gr2");
    // The model's target is 180 minus the facing: 45 gives 135, taken at once on the first tick.
    // Facing 0 then asks for 180, and one tick moves from 135 to 141.
    actor.m_roty = 45.0f;
    actor.OnProcess();
    EXPECT_FLOAT_EQ(actor.m_modelAngle, 135.0f);
    actor.m_roty = 0.0f;  // toward 180
    actor.OnProcess();
    EXPECT_FLOAT_EQ(actor.m_modelAngle, 141.0f);
}

TEST_F(GrannyActorTest, AQuarterTurnBackStopsTwelveShortAndThreeQuartersForwardEndsOnTheTarget) {
    // t = 180 - 90 = 90; d = 90 turns back 13 ticks.
    float angle = 180.0f;
    // Here d is the current angle minus the target, folded into 0 to 360. Thirteen ticks of 6
    // degrees take 180 down to 102, which is 12 short of 90.
    EXPECT_EQ(TurnsUntilStill(angle, 90.0f), 13);
    EXPECT_FLOAT_EQ(angle, 102.0f);
    // d = 270 turns forward 15 ticks, folds past 360 and ends on t.
    angle = 0.0f;
    // From 0 the difference is -90, folded to 270, so the model turns the other way: 15 ticks of 6
    // degrees make exactly 90.
    EXPECT_EQ(TurnsUntilStill(angle, 90.0f), 15);
    EXPECT_FLOAT_EQ(angle, 90.0f);
}

TEST_F(GrannyActorTest, ACorpseStaysOpaque356TicksFadesAndGoesAfter601) {
    CGrannyCorpse3d corpse("none.gr2");
    // Ticks 0 to 355 are 356 calls at full alpha. The next call is the first to fade, from 255 to
    // 244.
    for (int t = 0; t <= 355; ++t) ASSERT_TRUE(corpse.OnProcess());
    EXPECT_EQ(corpse.m_alpha, 255);
    EXPECT_TRUE(corpse.OnProcess());
    EXPECT_EQ(corpse.m_alpha, 244);
    for (int t = 357; t <= 600; ++t) ASSERT_TRUE(corpse.OnProcess()) << t;
    EXPECT_EQ(corpse.m_alpha, 0);
    // This is the 602nd call. The 601 before it returned true, the last of them with the corpse
    // already invisible, and false now says that it is finished.
    EXPECT_FALSE(corpse.OnProcess());
}

TEST_F(GrannyActorTest, DyingLeavesAModelCorpseAtTheModelsAngle) {
    C3dGrannyGameActor actor("mob.gr2");
    actor.m_pos = {1, 2, 3};
    actor.m_modelAngle = 77.0f;
    std::string name;
    float angle = 0;
    // The hook copies its arguments out to locals that start empty and at 0, so the checks below
    // also fail if MakeCorpse never calls it.
    GetActorGameSeam().makeGrannyCorpse = [&](const vector3d& pos, float a, const std::string& n) {
        EXPECT_FLOAT_EQ(pos.z, 3.0f);
        angle = a;
        name = n;
    };
    actor.MakeCorpse();
    EXPECT_EQ(name, "mob.gr2");
    EXPECT_FLOAT_EQ(angle, 77.0f);
}

TEST_F(GrannyActorTest, AModelThatIsNotThereLeavesNoResourceNoInstanceAndAStoppedClock) {
    C3dGrannyGameActor actor("missing.gr2");
    // A time other than 0 is set first, so that the 0 checked below can only come from the calls
    // in between.
    actor.m_draw.m_animTime = 3.5f;
    actor.SetJobAndSex(1200, 0, 0);
    EXPECT_EQ(actor.m_draw.m_modelRes, nullptr);
    EXPECT_EQ(actor.m_draw.m_modelInstance, nullptr);
    EXPECT_EQ(actor.m_modelKind, 0);
    actor.SetAction(8, 4, 0);
    EXPECT_EQ(actor.m_draw.m_animTime, 0.0f);
    EXPECT_EQ(actor.m_controls[1], nullptr);
    for (const std::vector<GrannyVertex>& work : actor.m_draw.m_meshWork) EXPECT_TRUE(work.empty());
}

// The guild flag's emblem texture is 24 x 24 whatever the texture detail, so the
// emblem's pixels land on it one for one.
class GrannyFlagTest : public tol::test::NullDeviceTest {
protected:
    void SetUp() override {
        // Saved before any test changes it, since the divisor is a global that later tests would
        // otherwise inherit.
        m_restore.Save(g_textureDivisor);
        OpenDevice();
    }
    tol::test::RestoreGuard m_restore;
};

TEST_F(GrannyFlagTest, TheEmblemTextureIs24By24AtEveryTextureDetail) {
    // A texture that followed the detail setting would shrink at divisors 2 and 4. The flag is
    // built anew each turn, so its emblem texture is made under the divisor being tested.
    for (const int divisor : {1, 2, 4}) {
        SCOPED_TRACE(divisor);
        g_textureDivisor = divisor;
        C3dGrannyGameActor flag("flag.gr2");
        flag.m_aid = 7;
        // Set by hand, as no model is loaded here that could mark the actor as a flag.
        flag.m_modelKind = 2;
        flag.m_pos = {0, 0, 100};  // in front of the eye, so it projects to a point
        matrix view;
        view.MakeIdentity();
        flag.Render(view);
        ASSERT_NE(flag.m_emblemTexture, nullptr);
        EXPECT_EQ(flag.m_emblemTexture->GetUsedWidth(), 24u);
        EXPECT_EQ(flag.m_emblemTexture->GetUsedHeight(), 24u);
    }
}

}  // namespace
