// The kinds that keep their state in the bands: band squares, corner sprites, motes, band
// sprites and their trails, the orbit glow and the cross arcs; rows from each kind's own
// rules and edge cases.
#include "effect/primitives/prim_band.h"

#include "tests/effect/prim_kind_fixture.h"

namespace {

using namespace tol::test;

// Sets up the bands of freshly launched primitives by writing their fields directly, then ticks or
// renders them and compares band fields, triangle counts and vertex colours with worked values.
// The meaning of m_seg and m_segDone entries depends on the primitive's id, so the same index
// serves different purposes from test to test. Heights grow downward: a negative y is above the
// ground and a positive one below it. Tests that expect random results replay the same seed and
// must draw in the same order as the code they check.
class BandKindTest : public PrimKindTest {
protected:
    // The result of OnProcess is dropped, so this does not stop when a primitive reports its end.
    static void Run(CEffectPrim* p, int ticks) {
        for (int i = 0; i < ticks; ++i) p->OnProcess();
    }
};

TEST_F(BandKindTest, CornerSpritesFadeWithHeightAndSkipUnderground) {
    // The rows fit a fade of 4 per unit above y = -1: at -10 that is 130 - 4 x 9 = 94, and at
    // -33.5 it reaches 0, where it stays. An alpha of 0 still emits all four sprites, whereas -1
    // marks a point under the ground, which emits none.
    const std::pair<float, int> rows[] = {{-10, 94}, {-33.5f, 0}, {-40, 0}, {0, 130}, {-1, 130}, {1, -1}};
    for (const auto& [y, alpha] : rows) {
        CEffectPrim* p = Launch(27);
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_radius = 0;  // the corners sit on the points
        for (vector3d* q : {&b.m_shift, &b.m_center, &b.m_to, &b.m_from}) *q = vector3d{0, y, 0};
        p->RenderCornerSprites(g_identityMatrix);
        const int triangles = TakeTriangles();
        EXPECT_EQ(triangles, alpha < 0 ? 0 : 8) << y;
        if (alpha >= 0) {
            EXPECT_EQ(p->m_polygons[0].verts[0].diffuse >> 24, static_cast<uint32_t>(alpha)) << y;
        }
    }
}

TEST_F(BandKindTest, BandSquaresTurnPulseAndGrow) {
    CEffectPrim* p = Launch(88);
    p->m_band[0].m_on = 1, p->m_band[0].m_radius = 10;
    p->m_band[1].m_on = 0xFF;  // not positive: left alone
    Run(p, 3);
    // The radius grows by 7 percent a tick, and the alpha rises by 2 a tick, to 6 after three.
    EXPECT_NEAR(p->m_band[0].m_radius, 10 * 1.07f * 1.07f * 1.07f, 1e-4);
    EXPECT_EQ(p->m_band[0].m_alpha, 6);
    EXPECT_EQ(p->m_band[1].m_tick, 0);

    CEffectPrim* q = Launch(26);
    q->m_band[0].m_seg[4] = 14.0f;
    Run(q, 2);
    // One degree backward a tick from 0 wraps round: 360 - 2 = 358.
    EXPECT_EQ(q->m_band[0].m_startAngle, 358) << "14 turns backward";

    CEffectPrim* r = Launch(39);
    r->m_band[0].m_on = 1, r->m_band[0].m_seg[4] = 4.0f;
    r->m_band[1].m_on = 1, r->m_band[1].m_seg[4] = 2.0f;
    Run(r, 2);
    // With 4 in m_seg[4] the band turns 6 and tilts 3 a tick, giving 12 and 6 after two ticks;
    // with 2 there, band 1 tilts only 1 a tick.
    EXPECT_EQ(r->m_band[0].m_startAngle, 12);
    EXPECT_EQ(r->m_band[0].m_tilt, 6);
    EXPECT_EQ(r->m_band[1].m_tilt, 2);

    CEffectPrim* s = Launch(67);
    s->m_band[0].m_alpha = 10;
    Run(s, 4);
    EXPECT_EQ(s->m_band[0].m_alpha, 8) << "one on every odd tick";
}

struct MoteRow {
    uint8_t mode;
    float y;
    int alpha;  // -1: not drawn
};

// Each mode has its own curve over height. Mode 0 falls in a line from 250 at -10 to 0 at -40, so
// -25 lies halfway at 125. Mode 15 is drawn even below the ground, where mode 14 is skipped.
TEST_F(BandKindTest, MoteAlphaByModeAndHeight) {
    const MoteRow rows[] = {
        {14, -50, 0},  {14, -40, 100}, {14, -10, 100}, {14, -5, 75}, {14, 0, 0},  {14, 1, -1},    {0, -10, 250},
        {0, -25, 125}, {0, -40, 0},    {11, -45, 125}, {3, -2, 50},  {3, -6, 20}, {3, -0.2f, 20}, {15, 5, 255},
    };
    for (const MoteRow& row : rows) {
        CEffectPrim* p = Launch(29);
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_segDone[0] = row.mode;
        b.m_shift = vector3d{0, row.y, 0};
        // With the other three points buried, the first triangle belongs to m_shift in the modes
        // that skip buried points. Mode 15 may draw the others too, so the count is only required
        // to be above 0.
        for (vector3d* q : {&b.m_center, &b.m_to, &b.m_from}) *q = vector3d{0, 5, 0};  // under the ground
        p->RenderMotes(g_identityMatrix);
        const int drawn = TakeTriangles();
        // Nothing was emitted for such a row, so m_polygons holds no colour of its own to compare.
        if (row.alpha < 0) {
            EXPECT_EQ(drawn, 0) << int(row.mode) << " at " << row.y;
            continue;
        }
        ASSERT_GT(drawn, 0) << int(row.mode) << " at " << row.y;
        // mode 11's first point uses its own rule: row 11 is (11, point 1)
        EXPECT_EQ(int(p->m_polygons[0].verts[0].diffuse >> 24), row.alpha) << int(row.mode) << " at " << row.y;
    }
}

TEST_F(BandKindTest, FallingMotesStartAgainAboveAndHoveringOnesComeBack) {
    CEffectPrim* p = Launch(29);
    EffectBand& b = p->m_band[0];
    // m_height is the fall per tick here: -1 + 3 = 2 puts the mote below the ground. The next tick
    // restarts it at -40 on the axis and adds 3, giving -37.
    b.m_on = 1, b.m_segDone[0] = 14, b.m_height = 3;
    b.m_shift = vector3d{2, -1, 2};
    Run(p, 1);
    EXPECT_FLOAT_EQ(b.m_shift.y, 2);
    Run(p, 1);  // below the ground: back to the top, then one step down
    EXPECT_TRUE(Near(b.m_shift, vector3d{0, -37, 0}));

    CEffectPrim* q = Launch(29);
    EffectBand& h = q->m_band[0];
    h.m_on = 1, h.m_segDone[0] = 15;
    h.m_shift = vector3d{30, 0, 0};
    h.m_center = vector3d{10.99f, 0, 30};  // x cut to 10: not counted, whatever z
    Run(q, 1);
    EXPECT_EQ(h.m_segDone[2], 0);
    Run(q, 22);
    // m_segDone[1] gains 5 a tick: 23 ticks in all make 115. The next tick starts the mote again,
    // clearing the count and returning x to 0.
    EXPECT_EQ(h.m_segDone[1], 115);
    Run(q, 1);
    EXPECT_EQ(h.m_segDone[1], 0);
    EXPECT_FLOAT_EQ(h.m_shift.x, 0);
}

// A bubble that has risen past the top reappears with x from -22 to 22, y from 0 to 29 and z from
// -5 to 5. m_segDone[11] exchanges x and z, which turns the strip sideways.
TEST_F(BandKindTest, BubblesRespawnInTheirStrip) {
    for (uint8_t swap : {0, 1}) {
        CEffectPrim* p = Launch(80);
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_segDone[11] = swap;
        for (vector3d* q : {&b.m_shift, &b.m_center, &b.m_to, &b.m_from}) *q = vector3d{0, 5, 0};
        b.m_shift.y = -9;
        RandReplay replay(9);
        // the eight wandering angles draw first (all at 0 going down: no draw), then x, y, z
        const float x = float(std::rand() % 45 - 22), y = float(std::rand() % 30), z = float(std::rand() % 11 - 5);
        // Seeding again rewinds the sequence, so the tick draws the same three numbers that were
        // just taken for the expected point.
        std::srand(9);
        Run(p, 1);
        const vector3d expect = swap ? vector3d{z, y, x} : vector3d{x, y, z};
        EXPECT_TRUE(Near(b.m_shift, expect)) << int(swap);
    }
}

TEST_F(BandKindTest, WanderingLightsOfVariant4DriftOnlyTowardPlusX) {
    CEffectPrim* p = Launch(33);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_seg[7] = 4, b.m_startAngle = 10000;
    // Read before the first tick, so that tick is checked as well. Standing still is allowed;
    // moving back is not.
    float lastX = b.m_center.x;
    for (int i = 0; i < 400; ++i) {
        p->OnProcess();
        EXPECT_GE(b.m_center.x, lastX) << i;
        lastX = b.m_center.x;
    }
}

TEST_F(BandKindTest, BurstSpritesFlashTheirSecondTextureForTwoTicks) {
    CEffectPrim* p = Launch(59);
    for (EffectBand& b : p->m_band) b.m_on = 1, b.m_segDone[1] = 1, b.m_alpha = 250;
    // Band 3 flashes first, at tick 14, and each lower band follows 7 ticks later. The flag holds
    // for the tick listed and the one after it.
    const int flash[4] = {35, 28, 21, 14};
    for (int t = 1; t <= 40; ++t) {
        p->OnProcess();
        for (int k = 0; k < 4; ++k)
            if (t > 10) {
                EXPECT_EQ(p->m_band[k].m_segDone[0], (t == flash[k] || t == flash[k] + 1) ? 1 : 0) << t << "/" << k;
            }
    }
}

TEST_F(BandKindTest, RisingSpritesRestartAlreadyRising) {
    CEffectPrim* p = Launch(49);
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    Run(p, 10);
    EXPECT_EQ(b.m_alpha, 250);
    Run(p, 50);  // 250 - 5 x 50 = 0 < 1 on tick 60
    EXPECT_EQ(b.m_tick, 0);
    // The tick that restarts the sprite also makes its first rise of 0.2, so it is already above
    // the primitive's own height.
    EXPECT_FLOAT_EQ(b.m_center.y, p->m_pos.y - 0.2f);
}

struct TrailRow {
    int id;
    int8_t code;
    int ticks;
    int shifts;  // times band 1 took over band 0
};

// Counts the ticks on which band 0 was copied into band 1. Over 9 ticks, 8 means all but one, 4
// every second and 3 every third, while id 47 copies only 3 times in 18.
TEST_F(BandKindTest, TrailsShiftOnTheirTicks) {
    const TrailRow rows[] = {
        {42, 1, 9, 8}, {42, 0, 9, 3}, {97, 1, 9, 8},  {97, 2, 9, 3},  {116, 0, 9, 3},
        {53, 0, 9, 4}, {87, 0, 9, 8}, {127, 0, 9, 8}, {47, 0, 18, 3},
    };
    for (const TrailRow& row : rows) {
        CEffectPrim* p = Launch(row.id);
        for (EffectBand& b : p->m_band) b.m_on = 1;
        // These fields are set for every id, but each long value matters only to the id named
        // beside it, keeping that trail in flight while its shifts are counted.
        p->m_band[0].m_segDone[2] = static_cast<uint8_t>(row.code);
        p->m_band[0].m_segDone[1] = 100;  // 53: a long flight
        p->m_band[0].m_segDone[4] = 100;  // 127: a late stop
        p->m_band[0].m_height = 1e9f;     // 42: never turns
        int shifts = 0;
        for (int t = 0; t < row.ticks; ++t) {
            p->m_band[1].m_seg[8] = 77;  // a copy overwrites it
            p->OnProcess();
            // Adds one when the marker is gone. This relies on band 0's own m_seg[8] not being 77.
            shifts += p->m_band[1].m_seg[8] != 77;
        }
        EXPECT_EQ(shifts, row.shifts) << row.id << " code " << int(row.code);
    }
}

TEST_F(BandKindTest, RisingTrailQuakesOnceOnTick33) {
    CEffectPrim* p = Launch(87);
    p->m_band[0].m_on = 1;
    // The run continues past the quake, so a second one would show up as an extra message.
    Run(p, 40);
    EXPECT_EQ(m_modeMsgs, (std::vector<int>{MM_QUAKE}));
}

TEST_F(BandKindTest, ArcTrailFliesItsArc) {
    CEffectPrim* p = Launch(53);
    EffectBand& h = p->m_band[0];
    // m_segDone[1] is the flight time, so d is t / 20: the arc peaks at d = 0.5 on tick 10 and
    // lands at d = 1 on tick 20. y[t - 1] holds the height after tick t.
    h.m_on = 1, h.m_segDone[1] = 20, h.m_segDone[2] = 0, h.m_alpha = 200;
    p->m_offset = vector3d{100, 0, 0};
    std::vector<float> y;
    for (int t = 1; t <= 23; ++t) {
        p->OnProcess();
        y.push_back(h.m_center.y);
    }
    EXPECT_NEAR(y[9], -10, 1e-4) << "the top at tick 10";
    EXPECT_NEAR(y[19], 0, 1e-4);
    EXPECT_NEAR(y[20], 0, 1e-4) << "tick 21: d 1.05";
    // Ticks 22 and 23 each take 20 off the alpha.
    EXPECT_EQ(h.m_alpha, 200 - 40) << "fades in place from tick 22";
    EXPECT_FLOAT_EQ(y[22], y[21]);
}

TEST_F(BandKindTest, HomingTrailBreaksAwayWithColourCode1) {
    CEffectPrim* p = Launch(42);
    EffectBand& h = p->m_band[0];
    h.m_on = 1, h.m_segDone[2] = 1, h.m_seg[1] = 2, h.m_height = 3, h.m_center = vector3d{0, 0, 100};
    p->m_offset = vector3d{10, 0, 100};  // straight along +x: direction 0
    RandReplay replay(4);
    // The draws must follow the order of the code under test: first the side, then an amount from
    // 0 to 44.
    const bool add = std::rand() % 2 == 0;
    const int by = std::rand() % 45;
    std::srand(4);
    // The trail breaks away once speed times ticks exceeds m_height: 2 x 1 is not above 3, but 2 x
    // 2 is. The speed then triples from 2 to 6.
    Run(p, 2);  // tick 2: 2 x 2 > 3
    EXPECT_EQ(h.m_segDone[1], 2);
    EXPECT_FLOAT_EQ(h.m_seg[1], 6);
    // The last remainder matters when by is 0: it turns 360 into 0.
    EXPECT_EQ(h.m_startAngle, add ? by : (360 - by) % 360);
}

// The phase gains 0.25, 0.5 or 1 a tick depending on the mode, so 8 ticks give 2, 4 or 8. Mode -3
// is stored as the byte 253 and must be read back as signed.
TEST_F(BandKindTest, OrbitGlowPhaseRatesAndLayers) {
    const std::tuple<int8_t, int, float> rows[] = {
        // mode, ticks, phase after
        {13, 8, 2}, {5, 8, 4}, {-3, 8, 4}, {0, 8, 8}, {20, 8, 8}, {22, 8, 8}, {10, 8, 8}, {11, 8, 4},
    };
    for (const auto& [mode, ticks, phase] : rows) {
        CEffectPrim* p = Launch(32);
        p->m_band[0].m_on = 1, p->m_band[0].m_segDone[0] = static_cast<uint8_t>(mode);
        Run(p, ticks);
        EXPECT_FLOAT_EQ(p->m_band[0].m_seg[6], phase) << int(mode);
    }
    const std::tuple<int8_t, int> layers[] = {{21, 4}, {20, 3}, {1, 2}, {0, 2}};
    for (const auto& [mode, count] : layers) {
        CEffectPrim* p = Launch(32);
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_segDone[0] = static_cast<uint8_t>(mode), b.m_alpha = 7, b.m_radius = 3;
        p->RenderOrbitGlow(g_identityMatrix);
        EXPECT_EQ(TakeTriangles(), 2 * count) << int(mode);
        if (mode == 21) {
            // The first layer of mode 21 is pure blue with alpha 3, although the band's m_alpha is
            // 7.
            EXPECT_EQ(p->m_polygons[0].verts[0].diffuse, 0x030000FFu);
        }
    }
}

TEST_F(BandKindTest, OrbitGlowBrightensFromItsFirstTick) {
    CEffectPrim* p = Launch(32);
    p->m_band[0].m_on = 1;
    p->m_band[0].m_radius = 3;
    p->Render(g_identityMatrix);
    // A band that is on but has not ticked yet draws nothing. After one tick its alpha is 1 and
    // two layers of two triangles appear.
    EXPECT_EQ(TakeTriangles(), 0);
    Run(p, 1);
    EXPECT_EQ(p->m_band[0].m_alpha, 1);
    p->Render(g_identityMatrix);
    EXPECT_EQ(TakeTriangles(), 4);
    p->m_band[0].m_seg[10] = 1.0f;
    Run(p, 1);
    const vector3d c = p->m_band[0].m_center;
    EXPECT_LE(std::sqrt(c.x * c.x + c.z * c.z), 5.5f + 0.7f * 1.5f) << "the small orbit";
}

TEST_F(BandKindTest, CrossArcsDrawEightQuadsAndShiftTheirCentre) {
    CEffectPrim* p = Launch(34);
    const int16_t starts[4] = {180, 90, 0, 270};
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = p->m_band[k];
        b.m_on = 1, b.m_arc = 90, b.m_height = 120, b.m_startAngle = starts[k], b.m_tilt = 90, b.m_radius = 19.9f;
    }
    // The byte 233 is -23 when read as signed, so the centre moves by -23 in x and 23 in z.
    p->m_band[0].m_segDone[0] = 233, p->m_band[0].m_segDone[1] = 23;
    Run(p, 1);
    p->Render(g_identityMatrix);
    EXPECT_EQ(TakeTriangles(), 4 * 8 * 2);
    // Triangle 14 opens band 0's eighth quad, whose strip starts at 7 / 21.
    EXPECT_FLOAT_EQ(p->m_polygons[2 * 7].verts[0].u, 7 / 21.0f);
    // band 0's first inner point: angle 180 on radius 19.89, then the shift (-23, 0, 23)
    EXPECT_TRUE(Near(World(p->m_polygons[0].verts[0]), p->m_pos + vector3d{-19.89f - 23, 0, 23}, 2e-3f));
}

TEST_F(BandKindTest, CrossArcsEndOnlyAfterTick30) {
    CEffectPrim* p = Launch(34);
    EffectBand& b = p->m_band[0];
    // The alpha starts negative and has reached only 0 after 20 ticks, yet the band stays on. It
    // goes off by tick 31, so a spent alpha ends the arc only once tick 30 has passed.
    b.m_on = 1, b.m_arc = 90, b.m_alpha = -100;
    Run(p, 20);
    EXPECT_EQ(b.m_on, 1);
    EXPECT_EQ(b.m_alpha, 0);
    EXPECT_FLOAT_EQ(b.m_radius, 20.0f);
    Run(p, 11);
    EXPECT_EQ(b.m_on, 0);
}

}  // namespace
