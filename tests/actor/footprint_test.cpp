// The footprints a moving player character leaves: which effect, where, turned how far,
// and on which counted frames.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "actor/actor_seams.h"
#include "actor/pc.h"
#include "render/math/trig_table.h"
#include "tests/support/case_name.h"
#include "tests/support/restore_guard.h"

namespace {

// A bare player character is stepped across the ground, and each footprint it asks for is recorded
// instead of drawn. The fixture replaces two game seams: one says how many logic ticks are due,
// the other stores every launch in m_launches. Walk moves the character before each MakeFootprint
// call, so the recorded place, angle and effect id can be worked out from the number of calls and
// the step.
struct Launch {
    vector3d pos;
    int effectId, lifetime, value;
};

class FootprintTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        // Save has to come before the seams are replaced: the lambdas capture this, and one left
        // in place would point at a destroyed fixture.
        m_restore.Save(GetActorGameSeam(), GetPlayerGameSeam());
        GetActorGameSeam().dueTickCount = [this] { return m_due; };
        GetPlayerGameSeam().makeEffectLauncher = [this](const vector3d& pos, int id, int lifetime, int value) {
            m_launches.push_back({pos, id, lifetime, value});
        };
    }
    // Calls of one type, the character stepping by (dx, dz) before each.
    void Walk(unsigned type, int calls, float dx, float dz) {
        // The move comes first, so call n is made at n times the step.
        for (int i = 0; i < calls; ++i) {
            m_pc.m_pos.x += dx;
            m_pc.m_pos.z += dz;
            m_pc.MakeFootprint(type);
        }
    }

    // Declared first and so destroyed last, after the members that the replaced seams use.
    tol::test::RestoreGuard m_restore;
    CPc m_pc;
    int m_due = 1;
    std::vector<Launch> m_launches;
};

struct StepRow {
    const char* what;
    float dx, dz;
    int angle;
};

void PrintTo(const StepRow& row, std::ostream* out) { *out << row.what; }

class FootprintAngle : public FootprintTest, public ::testing::WithParamInterface<StepRow> {};

TEST_P(FootprintAngle, TurnsAlongTheStep) {
    // Twelve calls are just enough for the first footprint. Plus x gives 135 and the opposite way
    // 315, half a turn more; the step (10, -1) is about 6 degrees off plus x and gives 129.
    Walk(1, 12, GetParam().dx, GetParam().dz);
    ASSERT_EQ(m_launches.size(), 1u);
    EXPECT_EQ(m_launches[0].value, GetParam().angle);
    EXPECT_EQ(m_launches[0].effectId, 326);
    EXPECT_EQ(m_launches[0].lifetime, 333);
}

INSTANTIATE_TEST_SUITE_P(Steps, FootprintAngle,
                         ::testing::Values(StepRow{"along plus x", 1, 0, 135}, StepRow{"along minus x", -1, 0, 315},
                                           StepRow{"a little toward minus z", 10, -1, 129}),
                         tol::test::NameFromLabel(&StepRow::what));

TEST_F(FootprintTest, StandingStillPlacesNone) {
    Walk(1, 48, 0, 0);
    EXPECT_TRUE(m_launches.empty());
    // After 48 calls the counter reads 24, not 0, so a cycle runs up to and including 24.
    EXPECT_EQ(m_pc.m_footprintTick, 24) << "the counter keeps cycling";
}

TEST_F(FootprintTest, WalkingAlternatesLeftAndRightAtTheEndOfEachStep) {
    Walk(1, 48, 2, 0);
    // A footprint falls on every 12th call: 12, 24, 36 and 48. The second is made at x = 24 * 2 =
    // 48.
    ASSERT_EQ(m_launches.size(), 4u);
    EXPECT_EQ(m_launches[0].effectId, 326);
    EXPECT_EQ(m_launches[1].effectId, 327);
    EXPECT_EQ(m_launches[2].effectId, 326);
    EXPECT_EQ(m_launches[1].pos.x, 48.0f) << "at the place of the 24th call";
}

TEST_F(FootprintTest, FramesWithoutALogicTickDoNotCount) {
    // The seam reads m_due at each call, so changing it here takes effect at once.
    m_due = 0;
    Walk(1, 30, 1, 0);
    EXPECT_TRUE(m_launches.empty());
    EXPECT_EQ(m_pc.m_footprintTick, 0);
}

TEST_F(FootprintTest, TrailFootprintsWaitForFrameEightOfTheirEffect) {
    m_pc.m_trailFrame = 7;
    // Seven calls complete a trail step. With the effect at frame 7 nothing is launched, yet
    // m_footprintPos moves on to x = 7, so the skipped step is not caught up later.
    Walk(2, 7, 1, 0);
    EXPECT_TRUE(m_launches.empty());
    EXPECT_EQ(m_pc.m_footprintPos.x, 7.0f) << "the last step still moves";
    m_pc.m_trailFrame = 8;
    Walk(2, 7, 1, 0);
    ASSERT_EQ(m_launches.size(), 1u);
    EXPECT_EQ(m_launches[0].effectId, 448);
}

}  // namespace
