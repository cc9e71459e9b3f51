// Sparkle bands (35, 99) and orbiting sparks, fireflies and rays (43, 52, 54).
#include "tests/effect/band_kind_fixture.h"

namespace {

using namespace tol::test;

// Tests for primitives whose bands hold four sparkles. Sparkle g owns four slots of m_seg starting
// at 4 * g, with its glow in slot 1, texture in slot 2 and angle in slot 3. Tests that fill m_seg
// by hand depend on this layout.
class SparkleTest : public BandFamilyTest {};

// The glow climbs by 25 a tick to 225 on tick 9, then drops by 12 a tick: 213 on tick 10 and 225 -
// 17 * 12 = 21 on tick 26. Another step would leave 9, but the sparkle respawns on tick 27 and its
// glow reads 0.
TEST_F(SparkleTest, ASparkleGlowsUpFadesAndRespawnsWhereRandSays) {
    CEffectPrim* p = Launch(35);
    EffectBand& band = p->m_band[2];
    band.m_on = 1;
    Script({725, 13, 21});
    struct Row {
        int ticks;  // total ticks so far
        float glow;
    };
    const Row rows[] = {{9, 225}, {10, 213}, {26, 21}, {27, 0}};
    int done = 0;
    for (const Row& row : rows) {
        Ticks(*p, row.ticks - done);
        done = row.ticks;
        EXPECT_FLOAT_EQ(band.m_seg[1], row.glow) << row.ticks;
    }
    EXPECT_EQ(Drawn(), 3u * 4u) << "each of the four sparkles respawned once, three draws each";
    // Sparkle 0 drew first: angle, then texture, then height.
    Script({725, 13, 21});
    CEffectPrim* q = Launch(99);
    q->m_band[0].m_on = 1;
    q->m_band[0].m_seg[0] = 30, q->m_band[0].m_seg[1] = 12;  // fades out to a respawn now
    Ticks(*q, 1);
    // 725 wraps to 725 - 2 * 360 = 5 degrees. The three scripted numbers differ, so a change in
    // the order of the draws would put them in the wrong fields and fail here.
    EXPECT_FLOAT_EQ(q->m_band[0].m_seg[3], 5);
    EXPECT_FLOAT_EQ(q->m_band[0].m_seg[2], 3);
    EXPECT_FLOAT_EQ(q->m_band[0].m_shift.y, -8);
    EXPECT_EQ(Drawn(), 3u);
}

// An m_on of 2 neither ticks nor draws. The camera angles are still stored, in the m_yaw of bands
// 0 and 1: a yaw of 30 becomes 360 - 30 = 330, and a latitude of -45 becomes 135.
TEST_F(SparkleTest, AnOffBandIsLeftAloneButTheCameraAnglesAreWritten) {
    m_view.m_yaw = 30.0f;
    m_view.m_latitude = -45.0f;
    CEffectPrim* p = Launch(35);
    p->m_band[0].m_on = 2;
    Ticks(*p, 3);
    EXPECT_EQ(p->m_band[0].m_tick, 0);
    EXPECT_EQ(p->m_band[0].m_yaw, 330);
    EXPECT_EQ(p->m_band[1].m_yaw, 135);
    EXPECT_EQ(Frame(*p), 0);
}

// Primitive 35 draws one quad a sparkle and takes its alpha from the glow. Primitive 99 draws
// three, and a young band holds the alpha down: tick 1 gives 1, tick 300 gives the full glow of
// 200. At tick 0 the alpha is 0, yet 12 quads are still handed over.
TEST_F(SparkleTest, ColoursAlphasAndQuadCountsOfTheTwoRenders) {
    struct Row {
        int kind;
        uint8_t flag;
        int tick;
        float glow;
        int quads;
        uint32_t rgb;  // first quad
        int alpha;
    };
    const Row rows[] = {
        {35, 1, 0, 200, 4, 0xFF1414, 200},    {35, 0, 0, 200, 4, 0x6464FF, 200}, {99, 0, 1, 200, 12, 0x6464FF, 1},
        {99, 1, 300, 200, 12, 0x5A5A50, 200}, {99, 7, 0, 200, 12, 0xFF6464, 0},
    };
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(row.kind);
        p->m_band[1].m_on = 1;
        // This slot picks the colour set: with the same glow, primitive 35 is red for flag 1 and
        // blue for flag 0.
        p->m_band[1].m_segDone[4] = row.flag;
        p->m_band[1].m_tick = row.tick;
        p->m_band[1].m_radius = 2;
        for (int g = 0; g < 4; ++g) p->m_band[1].m_seg[4 * g + 1] = row.glow;
        EXPECT_EQ(Frame(*p), row.quads) << row.kind;
        EXPECT_EQ(Rgb(*p, 0), row.rgb) << row.kind << " flag " << int(row.flag);
        EXPECT_EQ(Alpha(*p, 0), row.alpha) << row.kind;
        EXPECT_EQ(DestBlend(*p, 0), 2) << "additive";
    }
    // Primitive 99's halos: pass 1 and 2 of flag 0 are (0, 0, 120).
    CEffectPrim* p = Launch(99);
    p->m_band[0].m_on = 1;
    p->m_band[0].m_tick = 255;
    p->m_band[0].m_seg[1] = 50;
    Frame(*p);
    EXPECT_EQ(Rgb(*p, 4), 0x000078u);
    EXPECT_EQ(Rgb(*p, 8), 0x000078u);
}

TEST_F(SparkleTest, TexturesZeroAndTwoMirrorWhereTheOthersDoNot) {
    // rel of -80 and 70 are not in front; 0 is.
    struct Row {
        float angle;
        bool front;
    };
    // In front runs from 271 through 0 to 69, so the window is lopsided about 0. The pairs 69/70
    // and 270/271 pin its two limits.
    const Row rows[] = {{0, true}, {69, true}, {70, false}, {200, false}, {270, false}, {271, true}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(35);
        p->m_band[0].m_on = 1;
        p->m_band[0].m_radius = 3;
        // The sparkles share one angle and glow, so sparkles 0 and 1 are set apart by their
        // texture and a swap of vertices shows the mirroring.
        for (int g = 0; g < 4; ++g) p->m_band[0].m_seg[4 * g + 3] = row.angle, p->m_band[0].m_seg[4 * g + 1] = 100;
        p->m_band[0].m_seg[2] = 0;  // sparkle 0: texture 0
        p->m_band[0].m_seg[6] = 1;  // sparkle 1: texture 1
        Frame(*p);
        // Mirrored quads swap P0 and P1: the first vertex of one is the second of the other.
        const tlvertex3d& a0 = p->m_polygons[0].verts[0];
        // A quad is two polygons, so sparkle 1 begins at polygon 2.
        const tlvertex3d& b1 = p->m_polygons[2].verts[1];
        const tlvertex3d& b0 = p->m_polygons[2].verts[0];
        EXPECT_FLOAT_EQ(a0.x, b1.x) << row.angle;
        // Rules out quads of no width, which would pass the comparison above without any
        // mirroring.
        EXPECT_NE(a0.x, b0.x) << row.angle;
        // Texture 0 is mirrored exactly when not in front: then P0 is c135 (x < 0 before
        // turning, the camera angles being 0 here it stays left of the sparkle).
        const float sparkleX = p->m_band[0].m_shift.x;
        EXPECT_EQ(p->m_polygons[0].verts[0].x < p->m_polygons[0].verts[1].x, !row.front)
            << row.angle << " " << sparkleX;
    }
}

class SparkTest : public BandFamilyTest {};

// Both angles turn by 3 a tick from the start, reaching 15 while m_tick climbs from -5 to 0. Alpha
// and radius wait for tick 1, when the alpha gains 25 and the radius grows by m_seg[0], here from
// 4 to 5.
TEST_F(SparkTest, OrbitQuadWaitsOutANegativeStartWhileItsAnglesTurn) {
    CEffectPrim* p = Launch(43);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_tick = -5, b.m_radius = 4, b.m_seg[0] = 1, b.m_segDone[0] = 2;
    Ticks(*p, 5);
    EXPECT_EQ(b.m_alpha, 0);
    EXPECT_FLOAT_EQ(b.m_radius, 4);
    EXPECT_EQ(b.m_startAngle, 15);
    EXPECT_FLOAT_EQ(b.m_seg[2], 15);
    Ticks(*p, 1);
    EXPECT_EQ(b.m_alpha, 25);
    EXPECT_FLOAT_EQ(b.m_radius, 5);
}

TEST_F(SparkTest, OrbitQuadCodes) {
    struct Row {
        uint8_t code;
        int quads;
        uint32_t rgb;
        bool front;
    };
    const Row rows[] = {{0, 1, 0x6496FF, false}, {5, 1, 0x32FF32, false}, {6, 1, 0xFA6464, true},
                        {7, 1, 0x0505FF, true},  {8, 0, 0, false},        {200, 0, 0, false}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(43);
        EffectBand& b = p->m_band[3];
        b.m_on = 1, b.m_alpha = 100, b.m_segDone[0] = row.code, b.m_seg[1] = 2, b.m_center = vector3d{0, 0, 100};
        ASSERT_EQ(Frame(*p), row.quads) << int(row.code);
        // Codes 8 and 200 draw nothing, so there is no quad 0 whose colour could be read.
        if (!row.quads) continue;
        EXPECT_EQ(Rgb(*p, 0), row.rgb);
        EXPECT_EQ(Front(*p, 0), row.front) << int(row.code);
    }
}

// The wait ends at tick 0, then the firefly climbs by 0.25 a tick; up is negative y, so 154 ticks
// give -38.5. Tick 155 ends the climb, sets m_segDone[1] and lights it to 250.
TEST_F(SparkTest, AFireflyWaitsRisesLightsUpAndFlashes) {
    CEffectPrim* p = Launch(52);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_tick = -300, b.m_height = 2, b.m_center = vector3d{0, 0, 100};
    Ticks(*p, 300);
    EXPECT_EQ(b.m_alpha, 0);
    EXPECT_FLOAT_EQ(b.m_center.y, 0);
    Ticks(*p, 154);
    EXPECT_FLOAT_EQ(b.m_center.y, -0.25f * 154);
    EXPECT_EQ(b.m_segDone[1], 0);
    Ticks(*p, 1);  // n = 155
    EXPECT_EQ(b.m_segDone[1], 1);
    EXPECT_EQ(b.m_alpha, 250);
    // Flash window b + 160 .. b + 180 with b = 0.
    struct Row {
        int n;
        uint8_t flash;
    };
    const Row rows[] = {{159, 0}, {175, 1}, {176, 0}, {177, 2}, {179, 1}, {195, 0}};
    Script(std::vector<int>(100, 1));  // odd: the flight loses only its 1 per tick
    for (const Row& row : rows) {
        // m_tick is itself the n of the table, so the difference is the number of ticks still to
        // run.
        Ticks(*p, row.n - b.m_tick);
        EXPECT_EQ(b.m_segDone[3], row.flash) << row.n;
    }
    EXPECT_EQ(b.m_alpha, 250 - (195 - 155));
}

// In flight the alpha falls by 1 a tick, and by 2 when the draw is even: the draws 2 and 3 take
// 100 to 97. The radius shrinks by 2% a tick.
TEST_F(SparkTest, AFlyingFireflyDrawsOnceATickAndRespawnsAfter2000) {
    CEffectPrim* p = Launch(52);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_tick = 100, b.m_segDone[1] = 1, b.m_alpha = 100, b.m_radius = 1;
    Script({2, 3});
    Ticks(*p, 2);
    EXPECT_EQ(b.m_alpha, 100 - 2 - 1) << "an even draw costs one more";
    EXPECT_FLOAT_EQ(b.m_radius, 0.98f * 0.98f);
    // One more tick passes 2000 and forces the respawn. That tick still makes its flight draw
    // first, so 725 is used up there and 50 and 0 become direction and speed.
    b.m_tick = 2000;
    m_effect->m_pos = vector3d{40, 0, 100};
    Script({725, 50, 0});
    Ticks(*p, 1);
    EXPECT_EQ(Drawn(), 3u) << "one flight draw, then direction and speed";
    EXPECT_EQ(b.m_tick, 0);
    EXPECT_EQ(b.m_tilt, 50);
    EXPECT_FLOAT_EQ(b.m_radius, 0.4f);
    EXPECT_FLOAT_EQ(b.m_center.x, 25);
}

// A firefly's second square gets half the alpha of the first, rounded down: 101 gives 50. Flash
// code 2 quarters both, to 25 and 12, and turns them white. A ray has the order reversed, with the
// half on its first wedge, so an alpha of 1 leaves 0 there.
TEST_F(SparkTest, FireflySquaresAndRayWedgesTakeTheirShareOfTheAlpha) {
    CEffectPrim* f = Launch(52);
    EffectBand& b = f->m_band[0];
    b.m_on = 1, b.m_alpha = 101, b.m_height = 2;
    ASSERT_EQ(Frame(*f), 2);
    EXPECT_EQ(Alpha(*f, 0), 101);
    EXPECT_EQ(Alpha(*f, 1), 50);
    b.m_segDone[3] = 2;
    Frame(*f);
    EXPECT_EQ(Alpha(*f, 0), 25);
    EXPECT_EQ(Alpha(*f, 1), 12);
    EXPECT_EQ(Rgb(*f, 0), 0xFFFFFFu);

    const std::tuple<int16_t, int, int> rays[] = {{1, 0, 1}, {200, 100, 200}};
    for (const auto& [alpha, first, second] : rays) {
        CEffectPrim* r = Launch(54);
        r->m_band[0].m_on = 1, r->m_band[0].m_alpha = alpha, r->m_band[0].m_radius = 10;
        ASSERT_EQ(Frame(*r), 2);
        EXPECT_EQ(Alpha(*r, 0), first);
        EXPECT_EQ(Alpha(*r, 1), second);
        EXPECT_EQ(Rgb(*r, 1), 0x8282FFu);
    }
}

}  // namespace
