// Trail streaks (70, 100-102), facing shapes (76, 103-106) and ring walls, hoops and the
// rainbow (62, 73, 74, 77, 91, 93).
#include <cmath>

#include "tests/effect/band_kind_fixture.h"

namespace {

using namespace tol::test;

// Streak bands keep a history of angles in m_seg with the head at entry 0, and take their segment
// count n from m_from.y.
class TrailStreakTest : public BandFamilyTest {};

// The head advances 6 degrees a tick once the delay is over. After 31 ticks it would be at 186 but
// is held at 180. It got there on tick 30, so the extra tick is what lets entry 1 read 180 too.
TEST_F(TrailStreakTest, ADelayedSparkArcStartsOnItsTickAndRestsAt180) {
    CEffectPrim* p = Launch(100);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_tick = -20, b.m_alpha = 200, b.m_height = 1, b.m_radius = 10, b.m_from = vector3d{1, 20, 0};
    Ticks(*p, 20);
    EXPECT_FLOAT_EQ(b.m_seg[0], 0);
    EXPECT_EQ(Frame(*p), 0) << "no tick yet";
    Ticks(*p, 1);
    EXPECT_FLOAT_EQ(b.m_seg[0], 6);
    Ticks(*p, 30);
    EXPECT_FLOAT_EQ(b.m_seg[0], 180);
    EXPECT_FLOAT_EQ(b.m_seg[1], 180);
    // 20 segments (i < n), each three quads; alphas fall by 10 a segment.
    EXPECT_EQ(Frame(*p), 60);
    EXPECT_EQ(Alpha(*p, 0), 200);
    EXPECT_EQ(Alpha(*p, 3), 190);
    EXPECT_EQ(Rgb(*p, 3), 0xFFC81Eu) << "colour kind 0: (255, 200, 30 i)";
}

// m_yaw chooses the colours, and -1 draws nothing. Value 3 adds a blue pass at half alpha, which
// doubles the 9 quads to 18.
TEST_F(TrailStreakTest, SegmentColoursAndTheWideBluePass) {
    struct Row {
        int16_t yaw;
        int quads;        // with n = 3 and alpha 100
        uint32_t second;  // colour of segment 1
    };
    const Row rows[] = {{0, 9, 0xFFC81E},  {1, 9, 0x2020FF}, {2, 9, 0xFFC832},
                        {3, 18, 0x878787}, {4, 9, 0x878787}, {-1, 0, 0}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(100);
        EffectBand& b = p->m_band[0];
        // The history is filled by hand and no tick is run, so m_tick has to be set above 0 or the
        // streak would not be drawn.
        b.m_on = 1, b.m_tick = 5, b.m_alpha = 100, b.m_height = 1, b.m_radius = 10, b.m_from = vector3d{1, 3, 0};
        b.m_yaw = row.yaw;
        for (int j = 0; j <= 3; ++j) b.m_seg[j] = static_cast<float>(90 - 20 * j);
        ASSERT_EQ(Frame(*p), row.quads) << row.yaw;
        if (!row.quads) continue;
        // With the extra pass a segment takes six quads: quads 0 to 2 are coloured, quad 3 is
        // blue, and segment 1 begins at 6 instead of 3.
        const int segment1 = row.yaw == 3 ? 6 : 3;
        EXPECT_EQ(Rgb(*p, segment1), row.second) << row.yaw;
        if (row.yaw == 3) {
            EXPECT_EQ(Rgb(*p, 3), 0x0000FFu);
            EXPECT_EQ(Alpha(*p, 3), 50);
        }
    }
}

// The whole path is filled in one tick in steps of 180 / 20 = 9 degrees, from 9 at entry 20 up to
// 180 at entry 1. The alpha gains 5 plus one draw a tick: 5 + 2 = 7, then 7 + 5 + 3 = 15.
TEST_F(TrailStreakTest, TheBoltIsLaidOutOnItsFirstTickAndBrightensByRand) {
    CEffectPrim* p = Launch(101);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_from = vector3d{1, 20, 0};
    Script({2, 3});
    Ticks(*p, 1);
    EXPECT_EQ(b.m_alpha, 5 + 2);
    // The last step would pass 180: it stops there without a shift.
    EXPECT_FLOAT_EQ(b.m_seg[0], 180);
    for (int j = 1; j <= 20; ++j) EXPECT_FLOAT_EQ(b.m_seg[j], 9.0f * static_cast<float>(21 - j)) << j;
    Ticks(*p, 1);
    EXPECT_EQ(b.m_alpha, 7 + 5 + 3);
    EXPECT_EQ(Drawn(), 2u);
}

// Colour kind 3 in m_arc costs 9 jitter draws and 12 colour draws, 21 in all. Kind 0 has a fixed
// colour and leaves the 9. A draw added to or removed from the render shifts what later draws
// receive.
TEST_F(TrailStreakTest, JitterIsDrawnPerEntryThenColoursPerQuad) {
    CEffectPrim* p = Launch(101);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_tick = 5, b.m_alpha = 100, b.m_height = 1, b.m_radius = 10, b.m_from = vector3d{1, 3, 0};
    b.m_arc = 3;
    Script(std::vector<int>(200, 0));
    // n = 3: segments 1 and 2, entries 1..3 jittered (3 draws each), then 2 draws a quad.
    ASSERT_EQ(Frame(*p), 6);
    EXPECT_EQ(Drawn(), 3u * 3u + 6u * 2u);
    EXPECT_EQ(Rgb(*p, 0), 0xC800FFu);
    b.m_arc = 0;
    Script({});
    Frame(*p);
    EXPECT_EQ(Drawn(), 9u);
    EXPECT_EQ(Rgb(*p, 0), 0x0606FFu);
}

// The snake's second tick adds 8 degrees to an older entry, which shows that the stored history is
// turned as well as the head.
TEST_F(TrailStreakTest, SnakeRotatesItsHistoryAndBallsBounceShorter) {
    CEffectPrim* s = Launch(102);
    EffectBand& b = s->m_band[0];
    b.m_on = 1, b.m_from = vector3d{1, 4, 0};
    Script(std::vector<int>(10, 0));
    Ticks(*s, 1);
    const float before = b.m_seg[2];
    Ticks(*s, 1);
    EXPECT_FLOAT_EQ(b.m_seg[2], std::fmod(before + 8, 360));

    CEffectPrim* ball = Launch(70);
    EffectBand& c = ball->m_band[0];
    c.m_on = 1, c.m_radius = 10;
    Ticks(*ball, 23);  // 8 per tick: passes 180 on tick 23
    EXPECT_EQ(c.m_segDone[0], 1);
    EXPECT_FLOAT_EQ(c.m_seg[0], 184 - 180);
    EXPECT_EQ(c.m_segDone[1], 1) << "shifted along with its phase";
    EXPECT_EQ(c.m_segDone[2], 0);
    const vector3d atBounce = ball->TrailStreakPoint(c, 0);
    // One finished bounce puts the ball a full arc ahead, 2 * 10. The next arc is 0.7 as large,
    // and phase 4 of 90 adds about 0.31, so x is near 20.31.
    EXPECT_FLOAT_EQ(atBounce.x, 2 * 10 + 4.0f / 90 * 10 * 0.7f);
}

class FacingShapeTest : public BandFamilyTest {};

// Arcs of 9 and 19 are too short for their shapes and give no quads. For primitive 103 the type
// decides the count, and the 20 of primitive 76 covers its four bands together.
TEST_F(FacingShapeTest, QuadCountsOfTheShapes) {
    struct Row {
        int kind;
        int16_t arc;
        uint8_t type;
        int bands;
        int quads;
    };
    const Row rows[] = {
        {104, 180, 0, 1, 100}, {104, 9, 0, 1, 0},  {105, 180, 0, 1, 20}, {105, 19, 0, 1, 0}, {106, 180, 0, 1, 40},
        {103, 0, 9, 1, 0},     {103, 0, 11, 1, 6}, {103, 0, 4, 1, 3},    {76, 0, 0, 4, 20},
    };
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(row.kind);
        for (int k = 0; k < row.bands; ++k) {
            EffectBand& b = p->m_band[k];
            b.m_on = 1, b.m_alpha = 100, b.m_arc = row.arc, b.m_radius = 8, b.m_height = 5;
            b.m_segDone[0] = 3, b.m_segDone[4] = row.type;
        }
        EXPECT_EQ(Frame(*p), row.quads) << row.kind << " arc " << row.arc;
    }
}

// The dome faces 100 + 180 = 280 and its offset lies along 100 - 90 = 10 degrees. In the cone,
// bands 0 and 1 tilt by 1 a tick while bands 2 and 3 stay still.
TEST_F(FacingShapeTest, TheShapesFollowTheirMastersFacing) {
    m_master.m_roty = 100;
    CEffectPrim* dome = Launch(104);
    dome->m_band[0].m_on = 1;
    Ticks(*dome, 1);
    EXPECT_EQ(dome->m_band[0].m_startAngle, 280);
    EXPECT_NEAR(dome->m_band[0].m_from.x, 5 * g_cosTable[10], 1e-5);
    EXPECT_EQ(dome->m_band[0].m_alpha, 5);

    CEffectPrim* cone = Launch(105);
    for (EffectBand& b : cone->m_band) b.m_on = 1, b.m_tilt = 10;
    Ticks(*cone, 3);
    EXPECT_EQ(cone->m_band[0].m_tilt, 13);
    EXPECT_EQ(cone->m_band[1].m_tilt, 13);
    EXPECT_EQ(cone->m_band[2].m_tilt, 10);
    EXPECT_EQ(cone->m_band[3].m_tilt, 10);

    CEffectPrim* shell = Launch(106);
    EffectBand& s = shell->m_band[0];
    s.m_on = 1, s.m_tick = 20, s.m_seg[1] = 90, s.m_alpha = 0;
    Ticks(*shell, 1);
    EXPECT_EQ(s.m_alpha, 10) << "a restarting shell is forced to 10, however late";
    EXPECT_FLOAT_EQ(s.m_seg[1], 0);
}

TEST_F(FacingShapeTest, WingsRiseFromTheCameraLatitude) {
    m_view.m_latitude = -45;
    CEffectPrim* p = Launch(76);
    p->m_band[0].m_on = 1;
    Ticks(*p, 1);
    EXPECT_EQ(p->m_band[1].m_yaw, 135);
    EXPECT_FLOAT_EQ(p->m_band[0].m_seg[0], -9.0f - 20 * 0.17f);
    // The cast drops the fraction: 20 + 20 * sin 1 is about 20.35, stored as 20.
    EXPECT_EQ(p->m_band[0].m_arc, static_cast<int>(20 + 20 * g_sinTable[1]));
}

// A tick turns the vortex by 3 plus the draw modulo 3, so draws 4, 5 and 6 add 4 + 5 + 3 = 12
// degrees. The first tick only brings m_tick from -1 to 0 and must not use up a draw.
TEST_F(FacingShapeTest, TheVortexSpinsByThreeToFiveAsRandSays) {
    CEffectPrim* p = Launch(103);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_tick = -1, b.m_segDone[5] = 10;
    Script({4, 5, 6});
    Ticks(*p, 1);
    EXPECT_EQ(Drawn(), 0u) << "no spin before the tick passes 0";
    Ticks(*p, 3);
    EXPECT_EQ(b.m_startAngle, (3 + 4 % 3) + (3 + 5 % 3) + (3 + 6 % 3));
    EXPECT_EQ(b.m_alpha, 3) << "fade mode 10 only rises";
}

class RingWallTest : public BandFamilyTest {};

// Primitive 62 has one quad more than its 20 steps round the circle. For primitive 74 one band
// gives 109 quads, but three give 255 rather than 327, so the total is cut short.
TEST_F(RingWallTest, RingPointsStepsAndClosing) {
    struct Row {
        int kind;
        int16_t arc;
        int bands;
        int quads;
    };
    const Row rows[] = {
        {62, 360, 1, 21}, {62, 20, 1, 0},    {73, 360, 1, 20},  {73, 19, 1, 0},    {77, 360, 1, 20},
        {91, 0, 1, 0},    {74, 360, 1, 109}, {74, 360, 3, 255}, {93, 180, 1, 147}, {93, 19, 1, 0},
    };
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(row.kind);
        for (int k = 0; k < row.bands; ++k) {
            EffectBand& b = p->m_band[k];
            b.m_on = 1, b.m_alpha = 100, b.m_arc = row.arc, b.m_radius = 8, b.m_height = 5;
        }
        EXPECT_EQ(Frame(*p), row.quads) << row.kind << " arc " << row.arc << " bands " << row.bands;
    }
}

TEST_F(RingWallTest, A360RingWallsLastPointsSitOnTheStart) {
    CEffectPrim* p = Launch(62);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_alpha = 100, b.m_arc = 360, b.m_radius = 8, b.m_startAngle = 30;
    Frame(*p);
    // Quad 20 joins points 20 and 21, both at the start angle: no width.
    EXPECT_FLOAT_EQ(p->m_polygons[40].verts[0].x, p->m_polygons[40].verts[1].x);
    // Polygon 38 is the first half of quad 19, whose far edge must meet the near edge of quad 0.
    EXPECT_FLOAT_EQ(p->m_polygons[38].verts[1].x, p->m_polygons[0].verts[0].x) << "the ring closes";
}

TEST_F(RingWallTest, AFlashRingStartsNoBandPast256Slots) {
    CEffectPrim* p = Launch(73);
    for (EffectBand& b : p->m_band) b.m_on = 1, b.m_alpha = 40, b.m_arc = 360, b.m_radius = 8;
    // 20 quads a band: bands start at 0, 40, 80 and 120 slots, all below 256.
    EXPECT_EQ(Frame(*p), 80);
    Ticks(*p, 10);
    // That leaves 20 after ten ticks. A further drop of 30 would go below zero, so the next tick
    // switches the band off.
    EXPECT_EQ(p->m_band[0].m_alpha, 80 - 30 - 30) << "brightens to 80 for eight ticks, then drops 30 a tick";
    Ticks(*p, 1);
    EXPECT_EQ(p->m_band[0].m_on, 0);
}

// An odd draw tilts the hoop by 1 and an even one by 2, giving 6 for this script. The radius grows
// by 1% a tick, to about 10.41 after four.
TEST_F(RingWallTest, HoopTiltAdvancesOneOrTwoByRand) {
    CEffectPrim* p = Launch(91);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_radius = 10;
    Script({1, 2, 4, 3});
    Ticks(*p, 4);
    EXPECT_EQ(b.m_tilt, 1 + 2 + 2 + 1);
    EXPECT_EQ(Drawn(), 4u);
    EXPECT_NEAR(b.m_radius, 10 * std::pow(1.01f, 4), 1e-4);
}

}  // namespace
