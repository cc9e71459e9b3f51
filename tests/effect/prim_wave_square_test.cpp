// The drifting wave walls (146), the double-painted ring (149), the flat squares (143,
// 148), the counter layers (147) and the water wall (142).
#include <cmath>
#include <cstdint>

#include "tests/effect/prim_kind_fixture.h"

namespace {

using namespace tol::test;

// Helpers for reading the quads a primitive leaves in m_polygons. A quad is two consecutive
// triangles, so quad q starts at polygon 2 * q, and its colour, blend and texture are read from
// that first triangle.
class WaveSquareTest : public PrimKindTest {
protected:
    // Textures told apart by their address alone (never drawn from).
    static CTexture* Tex(int i) { return reinterpret_cast<CTexture*>(static_cast<uintptr_t>(0x1000 + 16 * i)); }
    // Works on a launched primitive and replaces its texture list. The vector and m_texCount are
    // set together so that the count agrees with the entries present.
    static void FakeTextures(CEffectPrim& p, int count) {
        p.m_textures.assign(count, nullptr);
        for (int i = 0; i < count; ++i) p.m_textures[i] = Tex(i);
        p.m_texCount = count;
    }
    static void Ticks(CEffectPrim& p, int n) {
        for (int i = 0; i < n; ++i) p.OnProcess();
    }
    // The quads one drawn frame hands the renderer.
    int Frame(CEffectPrim& p) {
        // Taking the count empties it, so this first call throws away triangles from earlier
        // frames. Without it the result would include them.
        TakeTriangles();
        p.Render(g_identityMatrix);
        return TakeTriangles() / 2;
    }
    static uint32_t Colour(const CEffectPrim& p, int quad) { return p.m_polygons[2 * quad].verts[0].diffuse; }
    // The diffuse colour holds alpha in its top byte and red, green and blue below, so the shift
    // leaves 0 to 255.
    static int Alpha(const CEffectPrim& p, int quad) { return static_cast<int>(Colour(p, quad) >> 24); }
    static uint32_t Rgb(const CEffectPrim& p, int quad) { return Colour(p, quad) & 0xFFFFFFu; }
    static int DestBlend(const CEffectPrim& p, int quad) { return p.m_polygons[2 * quad].destAlphaMode; }
    static CTexture* Texture(const CEffectPrim& p, int quad) { return p.m_polygons[2 * quad].tex; }
    // Corner c (0..3) of a quad as an offset from the primitive.
    vector3d Corner(const CEffectPrim& p, int quad, int c) const {
        const PrimPolygon& first = p.m_polygons[2 * quad];
        // The first triangle carries corners 0 to 2; corner 3 is found as vertex 0 of the second
        // triangle.
        const tlvertex3d& v = c == 3 ? p.m_polygons[2 * quad + 1].verts[0] : first.verts[c];
        const vector3d w = World(v);
        return vector3d{w.x - p.m_pos.x, w.y - p.m_pos.y, w.z - p.m_pos.z};
    }
};

// ---- 146

EffectBand& WaveBand(CEffectPrim& p, int k, int16_t tilt) {
    EffectBand& b = p.m_band[k];
    // Bands differ by 0.1 in radius. Alpha and the heights in m_seg are left for the ticks to fill
    // in.
    b.m_on = 1, b.m_height = 30, b.m_arc = 315, b.m_radius = 3.0f - 0.1f * static_cast<float>(k), b.m_tilt = tilt;
    b.m_startAngle = 195;
    return b;
}

// A cycle is counted whenever m_tick returns to 0. The tilt loses 20 a cycle but stops at 40: 70
// goes to 50 and 40, two cycles, while 60 reaches 40 after one. The 65 and 55 rows cover tilts
// that would step past 40.
TEST_F(WaveSquareTest, AWaveWallRisesFadesAndStartsAgainFlatterUntilItsTiltRunsOut) {
    struct Row {
        int16_t tilt;
        int cycles;
    };
    const Row rows[] = {{70, 2}, {65, 2}, {60, 1}, {55, 1}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(146);
        EffectBand& b = WaveBand(*p, 0, row.tilt);
        int cycles = 0;
        // The limit of 200 ends the loop if the band fails to switch off; two cycles of 32 ticks
        // fit well inside it.
        for (int t = 0; t < 200 && b.m_on == 1; ++t) {
            Ticks(*p, 1);
            if (b.m_tick == 0) ++cycles;
        }
        EXPECT_EQ(cycles, row.cycles) << row.tilt;
        EXPECT_EQ(b.m_on, 0) << row.tilt;
        EXPECT_EQ(b.m_tilt, 40) << row.tilt;
    }
}

// The alpha rises by 25 a tick to 225 on tick 9 and then falls by 10: 225 - 22 * 10 = 5 on tick
// 31. The next step would go below zero, so the cycle starts over with 20 less tilt and 0.4 less
// radius, 3.0 becoming 2.6.
TEST_F(WaveSquareTest, AWaveWallPeaksOnTick9AndItsNextCycleStartsOnTick32) {
    CEffectPrim* p = Launch(146);
    EffectBand& b = WaveBand(*p, 0, 70);
    struct Row {
        int tick;
        int alpha;
    };
    const Row rows[] = {{1, 25}, {9, 225}, {10, 215}, {31, 5}};
    for (const Row& row : rows) {
        Ticks(*p, row.tick - b.m_tick);
        EXPECT_EQ(b.m_alpha, row.alpha) << row.tick;
    }
    // m_seg holds the wall's height at 21 points, 0 to 20, so entry 10 is the middle. The end
    // points stand at 0.4 of full height, here 12.
    EXPECT_FLOAT_EQ(b.m_seg[10], 30) << "full height from tick 16";
    EXPECT_FLOAT_EQ(b.m_seg[0], 0.4f * 30) << "tapered at the ends";
    EXPECT_FLOAT_EQ(b.m_seg[20], 0.4f * 30);
    Ticks(*p, 1);
    EXPECT_EQ(b.m_tick, 0) << "a new cycle";
    EXPECT_EQ(b.m_alpha, 0);
    EXPECT_EQ(b.m_tilt, 50);
    EXPECT_NEAR(b.m_radius, 2.6f, 1e-5);
}

// The drift grows by 1 unit a tick along m_startAngle - 15, so 100 gives direction 85 and five
// ticks give length 5.
TEST_F(WaveSquareTest, AWaveWallDriftsFifteenDegreesShortOfItsStartAngle) {
    CEffectPrim* p = Launch(146);
    EffectBand& b = WaveBand(*p, 0, 70);
    b.m_startAngle = 100;
    Ticks(*p, 5);
    EXPECT_NEAR(b.m_from.x, 5 * g_cosTable[85], 1e-4);
    EXPECT_NEAR(b.m_from.z, 5 * g_sinTable[85], 1e-4);
    // The foot carries three quarters of the drift, the top all of it.
    FakeTextures(*p, 13);
    ASSERT_EQ(Frame(*p), 21);
    const float r = b.m_radius, h = b.m_seg[0];
    const float ca = g_cosTable[100], sa = g_sinTable[100], ct = g_cosTable[70], st = g_sinTable[70];
    // Corner 0 is at the foot on the radius and corner 3 is at the top. The top leans outward by h
    // * cos(tilt) and rises by h * sin(tilt), which is negative in y. The drift is subtracted from
    // both.
    EXPECT_TRUE(Near(Corner(*p, 0, 0), vector3d{r * ca - 0.75f * b.m_from.x, 0, r * sa - 0.75f * b.m_from.z}, 1e-2f));
    EXPECT_TRUE(Near(Corner(*p, 0, 3),
                     vector3d{r * ca + h * ct * ca - b.m_from.x, -h * st, r * sa + h * ct * sa - b.m_from.z}, 1e-2f));
    EXPECT_EQ(Texture(*p, 0), Tex(5 % 13));
}

// m_to.x carries the preset and decides both colour and blend. Colour is read from quad 20, the
// last of 21, so it must reach the end of the wall. Three ticks of 25 give the alpha of 75.
TEST_F(WaveSquareTest, WaveWallsOf943AreGreenAndOf832WhiteBlended) {
    struct Row {
        float preset;
        uint32_t rgb;
        int destBlend;
    };
    const Row rows[] = {{0.0f, 0xFFFFFF, 6}, {7.0f, 0x64FF64, 2}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(146);
        EffectBand& b = WaveBand(*p, 0, 70);
        b.m_to.x = row.preset;
        Ticks(*p, 3);
        ASSERT_EQ(Frame(*p), 21);
        EXPECT_EQ(Rgb(*p, 20), row.rgb);
        EXPECT_EQ(DestBlend(*p, 20), row.destBlend);
        EXPECT_EQ(Alpha(*p, 0), 75);
    }
}

// Eight ticks bring m_tick from -8 to 0, which still counts as waiting. Drawing begins with tick
// 1.
TEST_F(WaveSquareTest, AWaveWallWaitingOnItsDelayIsNotDrawn) {
    CEffectPrim* p = Launch(146);
    EffectBand& b = WaveBand(*p, 1, 65);
    b.m_tick = -8;
    Ticks(*p, 8);
    EXPECT_EQ(Frame(*p), 0);
    EXPECT_EQ(b.m_from.x, 0.0f) << "no drift while waiting";
    Ticks(*p, 1);
    EXPECT_EQ(Frame(*p), 21);
}

// ---- 149

EffectBand& DoubleBand(CEffectPrim& p, int k, int16_t kind) {
    EffectBand& b = p.m_band[k];
    // m_yaw is not an angle here: it holds the kind that selects the preset. The alpha is not set,
    // so a test that draws without ticking must set it.
    b.m_on = 1, b.m_arc = 360, b.m_height = 23, b.m_radius = 4.3f, b.m_tilt = 75, b.m_yaw = kind;
    return b;
}

// The alpha gains 3 a tick up to 87 on tick 29. With a duration of 100 the fade starts after tick
// 54 and takes 2 a tick: 85 on tick 55, and by tick 98 the loss of 88 is stopped at 0. The angle
// keeps turning by 3 a tick throughout.
TEST_F(WaveSquareTest, ADoubleRingFadesInTo87SpinsAndFadesOutInItsLast46Ticks) {
    CEffectPrim* p = Launch(149);
    p->m_duration = 100;
    EffectBand& b = DoubleBand(*p, 0, 0);
    struct Row {
        int tick;
        int alpha;
        int16_t angle;
    };
    const Row rows[] = {{1, 3, 3}, {29, 87, 87}, {54, 87, 162}, {55, 85, 165}, {98, 0, 294}};
    for (const Row& row : rows) {
        Ticks(*p, row.tick - b.m_tick);
        EXPECT_EQ(b.m_alpha, row.alpha) << row.tick;
        EXPECT_EQ(b.m_startAngle, row.angle) << row.tick;
    }
}

TEST_F(WaveSquareTest, DoubleRingEdgesRippleOnPhaseA) {
    CEffectPrim* p = Launch(149);
    for (int k = 0; k < 4; ++k) DoubleBand(*p, k, 0);
    Ticks(*p, 10);
    for (int k = 0; k < 4; ++k) {
        // Bands 0 and 1 advance their phase by 1 a tick and bands 2 and 3 by 2, with 90 degrees
        // between neighbours. After ten ticks the phases are 10, 100, 200 and 290.
        const int phase = ((k < 2 ? 10 : 20) + 90 * k) % 360;
        // Entry 10 is where the envelope sin 90 is 1, so it shows the full 30% ripple. Band 0
        // gives 23 * (1 + 0.3 * sin 10), about 24.2.
        EXPECT_FLOAT_EQ(p->m_band[k].m_seg[10], 23 * (1 + 0.3f * g_sinTable[90] * g_sinTable[phase])) << k;
    }
}

// The coloured pass multiplies the band's alpha of 60 by 3 for kinds 0, 3 and 10 and by 2 for
// kinds 4 to 8. Kind 10 has no plain pass, and the unlisted kind 99 is painted like kind 0.
TEST_F(WaveSquareTest, EachDoubleRingQuadIsPaintedPlainThenInItsKindsPreset) {
    struct Row {
        const char* what;
        int16_t kind;
        bool plain;
        uint32_t rgb;
        int destBlend;
        int alpha;  // of the coloured pass, the band at 60
        int texture;
    };
    const Row rows[] = {
        {"831", 0, true, 0x0000FF, 2, 180, 7},
        {"840", 3, true, 0xFF0000, 2, 180, 7},
        {"841", 4, true, 0x00FF00, 2, 120, 7},
        {"842", 5, true, 0xFFFF00, 2, 120, 7},
        {"843", 6, true, 0xFFFFFF, 2, 120, 7},
        {"844", 7, true, 0xFF00FF, 2, 120, 7},
        {"845", 8, true, 0x00FFFF, 2, 120, 7},
        {"903", 10, false, 0xFF6464, 2, 180, 2},
        {"a kind of no id", 99, true, 0x0000FF, 2, 180, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CEffectPrim* p = Launch(149);
        FakeTextures(*p, row.kind == 10 ? 4 : 27);
        EffectBand& b = DoubleBand(*p, 0, row.kind);
        b.m_tick = 7, b.m_alpha = 60;
        const int passes = row.plain ? 2 : 1;
        ASSERT_EQ(Frame(*p), 20 * passes);
        // The passes alternate quad by quad, so the first coloured quad is 1 after a plain one and
        // 0 when there is none.
        const int coloured = passes - 1;
        EXPECT_EQ(Rgb(*p, coloured), row.rgb);
        EXPECT_EQ(DestBlend(*p, coloured), row.destBlend);
        EXPECT_EQ(Alpha(*p, coloured), row.alpha);
        EXPECT_EQ(Texture(*p, coloured), Tex(row.texture));
        if (row.plain) {
            EXPECT_EQ(Rgb(*p, 0), 0xFFFFFFu);
            EXPECT_EQ(DestBlend(*p, 0), 6);
            EXPECT_EQ(Alpha(*p, 0), 60);
        }
    }
}

// Kind 5 doubles the alpha, and 200 * 2 = 400 would not fit in a byte; the cap keeps it from
// spilling over.
TEST_F(WaveSquareTest, TheColouredPassIsCappedAt255AndTheWallCloses) {
    CEffectPrim* p = Launch(149);
    EffectBand& b = DoubleBand(*p, 0, 5);
    b.m_alpha = 200, b.m_startAngle = 90;
    // No tick is run in this test, so the wall heights have to be filled in by hand.
    for (float& s : b.m_seg) s = 10;
    ASSERT_EQ(Frame(*p), 40);
    EXPECT_EQ(Alpha(*p, 1), 255);
    // Radius 4.3 + sin 90; the last quad's closing edge is the first quad's opening one.
    EXPECT_TRUE(Near(Corner(*p, 0, 0), vector3d{0, 0, 5.3f}, 1e-2f));
    // Plain quads have even numbers here, so 38 is the plain quad of the twentieth and last wall
    // section.
    EXPECT_TRUE(Near(Corner(*p, 38, 1), Corner(*p, 0, 0), 1e-2f));
}

// ---- 143, 148

EffectBand& SquareBand(CEffectPrim& p, float still, float radius) {
    EffectBand& b = p.m_band[0];
    // m_seg[0] is the height at which the square lies, -2 being just above the ground, and
    // m_seg[2] is nonzero for a square that must not turn. m_seg[1], the current frame, is left to
    // the test.
    b.m_on = 1, b.m_alpha = 200, b.m_radius = radius, b.m_seg[0] = -2, b.m_seg[2] = still;
    return b;
}

// A moving square gains 6 degrees of angle and 3 of tilt a tick; a still one keeps both at 0. The
// frame advances once in four ticks either way and wraps at the texture count: 60 ticks make 15
// steps, and 15 - 13 = 2.
TEST_F(WaveSquareTest, AGroundSquareSpinsAndStepsItsFramesUnlessItIsStill) {
    struct Row {
        const char* what;
        float still;
        int frames;
        int ticks;
        int16_t angle;
        int16_t tilt;
        float frame;
    };
    const Row rows[] = {
        {"dust: a 36-tick cycle", 0.0f, 9, 36, 216, 108, 0},
        {"torch after 60 ticks: a full turn", 0.0f, 13, 60, 0, 180, 2},
        {"water stands still", 1.0f, 51, 204, 0, 0, 0},
        {"water after 40 ticks", 1.0f, 51, 40, 0, 0, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CEffectPrim* p = Launch(143);
        FakeTextures(*p, row.frames);
        EffectBand& b = SquareBand(*p, row.still, 18);
        Ticks(*p, row.ticks);
        EXPECT_EQ(b.m_startAngle, row.angle);
        EXPECT_EQ(b.m_tilt, row.tilt);
        EXPECT_FLOAT_EQ(b.m_seg[1], row.frame);
    }
}

// The size is R * (0.9 + 0.1 * sin(tilt)), so R 20 swings between 16 and 20. The still row has
// tilt 0 and gets 18. Still squares also use a different blend.
TEST_F(WaveSquareTest, AGroundSquareLiesFlatWithItsPulsingSize) {
    struct Row {
        float still;
        int16_t tilt;
        float size;  // of R 20
        int destBlend;
    };
    const Row rows[] = {{0.0f, 90, 20, 2}, {0.0f, 270, 16, 2}, {1.0f, 0, 18, 6}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(143);
        FakeTextures(*p, 9);
        EffectBand& b = SquareBand(*p, row.still, 20);
        b.m_tilt = row.tilt, b.m_startAngle = 30, b.m_seg[1] = 4.0f;
        ASSERT_EQ(Frame(*p), 1);
        EXPECT_EQ(DestBlend(*p, 0), row.destBlend);
        EXPECT_EQ(Texture(*p, 0), Tex(4));
        EXPECT_EQ(Alpha(*p, 0), 200);
        const int angles[4] = {30, 120, 210, 300};
        for (int c = 0; c < 4; ++c)
            EXPECT_TRUE(Near(Corner(*p, 0, c),
                             vector3d{row.size * g_cosTable[angles[c]], -2, row.size * g_sinTable[angles[c]]}, 1e-2f))
                << c;
        // Rendering leaves the last corner computed, the one at 300 degrees, in m_to.
        EXPECT_TRUE(Near(b.m_to, vector3d{row.size * g_cosTable[300], -2, row.size * g_sinTable[300]}, 1e-3f));
    }
}

// Nine textures allow frames 0 to 8. A frame below 0, just past the end or far beyond it must give
// a null texture instead of an index outside the table, and the quad is still handed over.
TEST_F(WaveSquareTest, AGroundSquareFrameOutsideItsTableDrawsNoTexture) {
    CEffectPrim* p = Launch(143);
    FakeTextures(*p, 9);
    EffectBand& b = SquareBand(*p, 1.0f, 20);
    for (const float frame : {-3.0f, 9.0f, 1e9f}) {
        b.m_seg[1] = frame;
        ASSERT_EQ(Frame(*p), 1);
        EXPECT_EQ(Texture(*p, 0), nullptr) << frame;
    }
}

// The first texture's alpha moves by 2 a tick, up for 128 ticks and down for 128. Tick 128 would
// give 256 and is held at 255; tick 300 is 44 into the next round and gives 88. The second texture
// takes the rest, so the two add up to 255.
TEST_F(WaveSquareTest, ACrossFadeSquareSwingsBetweenItsTwoTextures) {
    struct Row {
        int tick;
        int alphaA;
    };
    const Row rows[] = {{0, 0}, {64, 128}, {128, 255}, {256, 0}, {300, 88}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(148);
        FakeTextures(*p, 2);
        EffectBand& b = SquareBand(*p, 0, 20);
        // Start one tick early so that the single tick below lands on the row's tick. The row for
        // 0 therefore begins at -1.
        b.m_tick = row.tick - 1;
        Ticks(*p, 1);
        ASSERT_EQ(Frame(*p), 2) << row.tick;
        EXPECT_EQ(Alpha(*p, 0), row.alphaA) << row.tick;
        EXPECT_EQ(Texture(*p, 0), Tex(0));
        EXPECT_EQ(Alpha(*p, 1), 255 - row.alphaA) << row.tick;
        EXPECT_EQ(Texture(*p, 1), Tex(1));
        EXPECT_EQ(DestBlend(*p, 0), 6);
        EXPECT_EQ(DestBlend(*p, 1), 6);
        EXPECT_EQ(b.m_startAngle, 0) << "it never turns";
    }
}

// ---- 147

TEST_F(WaveSquareTest, CounterLayersSwellToTheirCapsAndFadeByMode) {
    struct Row {
        const char* what;
        uint8_t mode;
        int tick;
        int layer;
        float alpha;
    };
    const Row rows[] = {
        {"layer 1 reaches its cap on tick 7", 5, 7, 1, 70},
        {"layer 1 is gone by tick 37", 5, 37, 1, 0},
        {"layer 1 one tick before", 5, 36, 1, 2},
        {"layer 10 ends the rise at 190", 5, 19, 10, 190},
        {"layer 10 keeps it in mode 5", 5, 200, 10, 190},
        {"mode 6 fades layer 10 after tick 90", 6, 100, 10, 140},
        {"mode 7 too", 7, 91, 10, 185},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CEffectPrim* p = Launch(147);
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_radius = 13, b.m_segDone[4] = row.mode;
        Ticks(*p, row.tick);
        EXPECT_FLOAT_EQ(b.m_seg[row.layer], row.alpha);
    }
}

// The shrink is 0.2 a tick and 49 * 0.2 = 9.8. Running 60 ticks shows that the radius then stays
// at 3.2.
TEST_F(WaveSquareTest, CounterLayersShrinkBy9Point8OverTheirFirst49Ticks) {
    CEffectPrim* p = Launch(147);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_radius = 13, b.m_segDone[4] = 5;
    Ticks(*p, 60);
    EXPECT_NEAR(b.m_radius, 13 - 9.8f, 1e-3);
    // Drawn by the layered render: each layer still lit is one quad, and mode 5 gives it
    // its blue glow. Layers 6..9 are still fading, 10 holds.
    int lit = 0;
    // Layers are numbered from 1 in m_seg, so entry 0 is left out. A layer below 1 counts as dark
    // and must not add a quad.
    for (int n = 1; n <= 10; ++n) lit += b.m_seg[n] >= 1;
    EXPECT_EQ(lit, 5);
    EXPECT_EQ(Frame(*p), 2 * lit);
}

// ---- 142

EffectBand& WaterBand(CEffectPrim& p, float r, int16_t theta) {
    EffectBand& b = p.m_band[0];
    b.m_on = 1, b.m_alpha = 230, b.m_radius = r, b.m_startAngle = theta;
    return b;
}

// With R 40 the wall is R wide and 2 * R high, split into two halves at -40. The top reaches back
// by R, and the bubbles stand 1 unit in front so that they do not share the wall's plane. Angle 0
// keeps the corners on the axes.
TEST_F(WaveSquareTest, TheWaterWallStandsInItsPlaneWithTopBehindAndBubblesBefore) {
    CEffectPrim* p = Launch(142);
    FakeTextures(*p, 117);
    WaterBand(*p, 40, 0);
    ASSERT_EQ(Frame(*p), 4);
    struct Row {
        const char* what;
        int quad;
        vector3d corners[4];
    };
    const Row rows[] = {
        {"top", 0, {{20, -80, 0}, {-20, -80, 0}, {-20, -80, 40}, {20, -80, 40}}},
        {"lower wall", 1, {{20, 0, 0}, {-20, 0, 0}, {-20, -40, 0}, {20, -40, 0}}},
        {"upper wall", 2, {{20, -40, 0}, {-20, -40, 0}, {-20, -80, 0}, {20, -80, 0}}},
        {"bubbles", 3, {{18.8f, 0, -1}, {-18.8f, 0, -1}, {-18.8f, -24, -1}, {18.8f, -24, -1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(Near(Corner(*p, row.quad, c), row.corners[c], 2e-2f)) << c;
        EXPECT_EQ(Alpha(*p, row.quad), 230);
        EXPECT_EQ(DestBlend(*p, row.quad), 6);
    }
}

// The 117 textures are split into runs: lower wall 0 to 29, upper wall 30 to 59, bubbles 60 to 86
// and top 87 to 116. The bubbles loop over 27 frames and the others over 30, so tick 29 shows
// bubble frame 60 + 2 while the walls are on their last one.
TEST_F(WaveSquareTest, TheWaterWallPlaysEachPartsOwnFrames) {
    struct Row {
        int tick;
        int top, lower, upper, bubbles;
    };
    // At tick 65 the 30-frame loops stand at 5 and the bubble loop at 65 - 2 * 27 = 11, which
    // gives 71.
    const Row rows[] = {{65, 92, 5, 35, 71}, {0, 87, 0, 30, 60}, {29, 116, 29, 59, 62}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(142);
        FakeTextures(*p, 117);
        EffectBand& b = WaterBand(*p, 40, 0);
        Ticks(*p, row.tick);
        EXPECT_EQ(b.m_tick, row.tick);
        ASSERT_EQ(Frame(*p), 4);
        EXPECT_EQ(Texture(*p, 0), Tex(row.top)) << row.tick;
        EXPECT_EQ(Texture(*p, 1), Tex(row.lower)) << row.tick;
        EXPECT_EQ(Texture(*p, 2), Tex(row.upper)) << row.tick;
        EXPECT_EQ(Texture(*p, 3), Tex(row.bubbles)) << row.tick;
    }
}

TEST_F(WaveSquareTest, TheWaterWallStaysWhereItWasLaunched) {
    CEffectPrim* p = Launch(142);
    WaterBand(*p, 40, 90);
    const vector3d at = p->m_pos;
    // Move the effect after the position has been noted; a primitive that followed its effect
    // would leave that spot during the ticks below.
    m_effect->m_pos = vector3d{50, 0, 50};
    Ticks(*p, 10);
    EXPECT_EQ(p->m_pos, at);
    EXPECT_EQ(p->m_band[0].m_alpha, 230);
}

}  // namespace
