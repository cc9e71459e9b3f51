// Converging streaks (159) and the standing glyph (160).
#include <cmath>

#include "tests/effect/band_kind_fixture.h"

namespace {

using namespace tol::test;

// Sets the effect 200 deep and builds streaks whose band is filled by hand. Tests then either tick
// the primitive and read the band, or draw a frame and read its quads, turning screen vertices
// back into points where positions matter.
class ConvergeTest : public BandFamilyTest {
protected:
    void SetUp() override {
        BandFamilyTest::SetUp();
        m_effect->m_pos = vector3d{0, 0, 200};
    }
    // A negative tick is a delay still to run. g is the elevation and s the start angle of the
    // path; m_seg[1] is the distance covered per tick, 0.5.
    CEffectPrim* Streak(int tick, int16_t g, int16_t s, vector3d at) {
        CEffectPrim* p = Launch(159);
        EffectBand& b = p->m_band[0];
        b.m_on = 1;
        b.m_tick = tick;
        b.m_tilt = g;
        b.m_startAngle = s;
        b.m_radius = 4;
        b.m_seg[0] = -5;
        b.m_seg[1] = 0.5f;
        b.m_center = at;
        return p;
    }
    // Undoes the projection: rhw is 1 / z, so 0.005 means a depth of 200, and x and y scale back
    // by that depth. The result is relative to the camera, and rhw must not be 0.
    vector3d WorldOf(const tlvertex3d& v) const {
        const float z = 1.0f / v.rhw;
        return vector3d{(v.x - m_renderer.m_halfWidthF) * z / m_renderer.m_projectionX,
                        (v.y - m_renderer.m_halfHeightF) * z / m_renderer.m_projectionY, z};
    }
};

TEST_F(ConvergeTest, AStreakWaitsOutItsDelayThenFliesStraightIn) {
    CEffectPrim* p = Streak(-100, 90, 0, vector3d{0, 0, 70});
    Ticks(*p, 100);
    EXPECT_EQ(p->m_band[0].m_center, (vector3d{0, 0, 70})) << "still for 100 ticks";
    EXPECT_EQ(p->m_band[0].m_alpha, 0);
    Ticks(*p, 1);
    // The first tick after the delay both moves the streak by 0.5 and raises its alpha by 5.
    EXPECT_NEAR(p->m_band[0].m_center.z, 69.5f, 1e-5f) << "elevation 90 moves along z only";
    EXPECT_NEAR(p->m_band[0].m_center.x, 0, 1e-5f);
    EXPECT_EQ(p->m_band[0].m_alpha, 5);
}

TEST_F(ConvergeTest, NearTheCentreAStreakWhirlsTenTicksThenCircles) {
    CEffectPrim* p = Streak(50, 0, 0, vector3d{11, 0, 0});
    EffectBand& b = p->m_band[0];
    b.m_alpha = 100;
    struct Row {
        int ticks;  // total so far
        int phase, count;
        int tilt;
    };
    // The whirl adds 9 to the tilt per tick. The tenth tick reaches 90 and already takes the first
    // circling step of -3, hence 87, then 84.
    const Row rows[] = {{1, 1, 1, 9}, {9, 1, 9, 81}, {10, 2, 10, 87}, {11, 2, 10, 84}};
    int done = 0;
    for (const Row& row : rows) {
        // Rows hold running totals, so only the difference is ticked.
        Ticks(*p, row.ticks - done);
        done = row.ticks;
        EXPECT_EQ(b.m_segDone[0], row.phase) << row.ticks;
        EXPECT_EQ(b.m_segDone[1], row.count) << row.ticks;
        EXPECT_EQ(b.m_tilt, row.tilt) << row.ticks;
    }
    EXPECT_EQ(b.m_alpha, 80) << "two off for each of the ten whirling ticks";
    // Ticks 10 and 11 both circle, which fits one step of the start angle each.
    EXPECT_EQ(b.m_startAngle, 2);
}

TEST_F(ConvergeTest, StreakColoursBySchemeAndNoneOutsideTheTable) {
    struct Row {
        uint8_t scheme;
        int quads;
        uint32_t core, outer;
    };
    const Row rows[] = {{0, 2, 0x00FAFA, 0xFA0000},
                        {1, 2, 0xFAFAFA, 0xFAFA00},
                        {2, 2, 0xFA6464, 0xFFA6D2},
                        {3, 2, 0xC8C8FF, 0x0505FF},
                        {4, 0, 0, 0},
                        {255, 0, 0, 0}};
    for (const Row& row : rows) {
        CEffectPrim* p = Streak(1, 30, 40, vector3d{10, 0, 10});
        p->m_band[0].m_alpha = 50;
        p->m_band[0].m_segDone[2] = row.scheme;
        // Stops the test on a wrong count, before colours are read from quads that were not drawn.
        ASSERT_EQ(Frame(*p), row.quads) << int(row.scheme);
        if (!row.quads) continue;
        EXPECT_EQ(Rgb(*p, 0), row.core);
        EXPECT_EQ(Rgb(*p, 1), row.outer);
        EXPECT_EQ(DestBlend(*p, 0), 2);
    }
}

TEST_F(ConvergeTest, TheGlyphFadesInToSixtyAndHolds) {
    CEffectPrim* p = Launch(160);
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_shift.y = -2;
    Ticks(*p, 19);
    // Alpha rises by 3 per tick: 19 ticks give 57, the 20th gives 60, and it goes no higher.
    EXPECT_EQ(b.m_alpha, 57);
    Ticks(*p, 1);
    EXPECT_EQ(b.m_alpha, 60);
    Ticks(*p, 40);
    EXPECT_EQ(b.m_alpha, 60);
    // The pulse phase advances by 1 per tick and goes on after the alpha has settled, 60 ticks in
    // all.
    EXPECT_FLOAT_EQ(b.m_seg[8], 60);
    EXPECT_EQ(b.m_center, (vector3d{p->m_pos.x, -2, p->m_pos.z}));
}

TEST_F(ConvergeTest, TheGlyphStandsOnItsAnchorAndPulses) {
    m_view.m_yaw = 0;
    m_view.m_latitude = -45;
    CEffectPrim* p = Launch(160);
    EffectBand& b = p->m_band[0];
    // Called after the view angles are set, so the camera step works from them.
    p->CameraStep();
    b.m_on = 1;
    b.m_alpha = 60;
    b.m_radius = 36;
    b.m_arc = 135;
    b.m_center = vector3d{0, 0, 200};
    struct Row {
        float phase;
        // Equals 1 + 0.05 * sin(phase), so at 90 the second square rises 36 * 1.05 = 37.8.
        float ratio;  // second square's half diagonal over the first's
    };
    for (const Row row : {Row{90, 1.05f}, Row{270, 0.95f}, Row{0, 1.0f}}) {
        b.m_seg[8] = row.phase;
        ASSERT_EQ(Frame(*p), 2);
        // P0 = B and P1 = A lie on the base; P2 = D rises 36 toward the camera's up.
        const vector3d base = WorldOf(p->m_polygons[0].verts[0]);
        const vector3d top = WorldOf(p->m_polygons[0].verts[2]);
        EXPECT_NEAR(base.y, 0, 1e-2f);
        EXPECT_NEAR(top.y, -36, 1e-2f);
        // Each square takes two triangles, so the second one starts at polygon 2. Up is negative
        // y.
        const vector3d top2 = WorldOf(p->m_polygons[2].verts[2]);
        EXPECT_NEAR(top2.y, -36 * row.ratio, 2e-2f) << row.phase;
        EXPECT_EQ(Rgb(*p, 0), 0xCDFFCDu);
        EXPECT_EQ(Rgb(*p, 1), 0x69FF69u);
    }
}

}  // namespace
