// The lightning spokes (135), square helix (136), light pillars (137), pulsing rings (139,
// 144, 158) and camera-facing sticks (140, 141): their ticks, the quads they draw and the
// random jitter of the spokes.
#include <cmath>

#include "effect/primitives/prim_ring.h"
#include "tests/effect/band_kind_fixture.h"

namespace {

using namespace tol::test;

// Shared helpers for these kinds. A test launches a primitive, sets band fields by hand in place
// of a script, advances it with Ticks and counts the quads of a Frame. A quad is two triangles, so
// the helpers read m_polygons at 2 * quad, which only means something once a frame has drawn that
// quad.
class LaterKindTest : public BandFamilyTest {
protected:
    // A band switched on with the given alpha; the others stay off.
    static EffectBand& On(CEffectPrim& p, int k, int alpha) {
        EffectBand& b = p.m_band[k];
        b.m_on = 1;
        b.m_alpha = static_cast<int16_t>(alpha);
        return b;
    }
    // A lightning band as the script of effect 794 leaves it.
    static EffectBand& Spoke(CEffectPrim& p, int k, int alpha, int yaw) {
        EffectBand& b = On(p, k, alpha);
        // m_from.y is the number of points in the line: 20 gives 18 drawn segments, 5 gives 4. The
        // yaw picks the turning direction: 1 raises m_tilt, while the 0 and 7 used below lower it.
        b.m_height = 0.1f, b.m_radius = 20, b.m_from.y = 20, b.m_from.x = 0.05f, b.m_yaw = static_cast<int16_t>(yaw);
        return b;
    }
    // Distinct stand-ins for n textures, so that a quad's texture tells its index.
    void FakeTextures(CEffectPrim& p, int n) {
        p.m_textures.assign(n, nullptr);
        p.m_texCount = n;
        // These addresses exist only to be compared, so nothing may dereference them as a
        // CTexture. n must stay within the 32 bytes of m_marks.
        for (int i = 0; i < n; ++i) p.m_textures[i] = reinterpret_cast<CTexture*>(&m_marks[i]);
    }
    // Judges a quad by its first triangle. It returns -1 when that texture is none of the
    // primitive's own, which the bubble ring test expects for a band whose tick is still negative.
    static int TextureIndex(const CEffectPrim& p, int quad) {
        for (int i = 0; i < p.m_texCount; ++i)
            if (p.m_polygons[2 * quad].tex == p.m_textures[i]) return i;
        return -1;
    }
    static const tlvertex3d& Corner(const CEffectPrim& p, int quad, int corner) {
        // EmitColorQuad puts P0, P1, P2 in its first triangle and P3 first in its second.
        return corner < 3 ? p.m_polygons[2 * quad].verts[corner] : p.m_polygons[2 * quad + 1].verts[0];
    }
    // Depth is ignored: two points that project to the same spot count as equal even if one lies
    // further away.
    static bool SameScreenPoint(const tlvertex3d& a, const tlvertex3d& b) {
        return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
    }
    char m_marks[32] = {};
};

// ---- Lightning spokes (135)

TEST_F(LaterKindTest, SpokeHistoryIsBuiltOnTheFirstTick) {
    CEffectPrim* p = Launch(135);
    EffectBand& b = Spoke(*p, 0, 250, 1);
    Ticks(*p, 1);
    EXPECT_EQ(b.m_seg[0], 180);
    EXPECT_EQ(b.m_seg[1], 180);
    // Point 2 holds 171 and point 20 holds 9. Point 1 fits the same formula with 180, and point 0
    // repeats it. Whole numbers this small are exact in a float, so plain equality works.
    for (int j = 2; j <= 20; ++j) EXPECT_EQ(b.m_seg[j], static_cast<float>(189 - 9 * j)) << j;
    Ticks(*p, 5);
    EXPECT_EQ(b.m_seg[20], 9) << "built once";
}

TEST_F(LaterKindTest, SpokesTurnTwoDegreesATickAfterTheirDelay) {
    struct Row {
        int band, yaw, start, ticks, tilt;
    };
    // Band k waits 10 * k ticks. Band 1 still has 100 after 10 ticks and reaches 102 on the 11th;
    // band 3 turns for 5 of its 35 ticks, so 100 falls to 90. The angle wraps in both directions:
    // 359 + 2 becomes 1 and 0 - 2 becomes 358.
    const Row rows[] = {
        {0, 1, 0, 1, 2},      {0, 0, 0, 1, 358},   {0, 1, 359, 1, 1},  {1, 1, 100, 10, 100},
        {1, 1, 100, 11, 102}, {3, 0, 100, 35, 90}, {2, 7, 0, 21, 358},
    };
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(135);
        EffectBand& b = Spoke(*p, row.band, 200, row.yaw);
        b.m_tilt = static_cast<int16_t>(row.start);
        Ticks(*p, row.ticks);
        EXPECT_EQ(b.m_tilt, row.tilt) << "band " << row.band << " after " << row.ticks;
    }
}

TEST_F(LaterKindTest, SpokesFadeFromTick61) {
    // The fade takes 6 a tick. Tick 78 is the 18th fading tick, so 110 - 108 leaves 2; the next
    // step would go below zero and is held at 0.
    const std::pair<int, int> rows[] = {{60, 110}, {61, 104}, {78, 2}, {79, 0}, {90, 0}};
    for (const auto& [ticks, alpha] : rows) {
        CEffectPrim* p = Launch(135);
        EffectBand& b = Spoke(*p, 1, 110, 1);
        Ticks(*p, ticks);
        EXPECT_EQ(b.m_alpha, alpha) << ticks;
    }
}

TEST_F(LaterKindTest, SpokeTubeAndRibbonsOfAFullWeb) {
    // A drawn value of 3 means no jitter, so the geometry is exact and ribbon corners can be
    // compared with tube corners. One frame uses 240 draws, well inside the 1000 supplied.
    Script(std::vector<int>(1000, 3));
    CEffectPrim* p = Launch(135);
    const int alphas[4] = {250, 110, 80, 50};
    for (int k = 0; k < 4; ++k) Spoke(*p, k, alphas[k], 1);
    Ticks(*p, 1);
    // Band 0 is a tube with three faces for each of its 18 segments, 54 quads; bands 1 to 3 add a
    // flat ribbon of 18 quads each. The quad indices below depend on the tube being drawn first.
    ASSERT_EQ(Frame(*p), 18 * 3 + 3 * 18);
    for (int i = 1; i <= 18; ++i) {
        const int quad = 3 * (i - 1);
        // Along the tube the alpha falls from 245 to 160, while green and blue climb from 3 to 54,
        // so the red grows paler toward the far end.
        EXPECT_EQ(Alpha(*p, quad), 250 - 5 * i) << i;
        EXPECT_EQ(Rgb(*p, quad), 0xFF0000u | static_cast<uint32_t>(3 * i) << 8 | static_cast<uint32_t>(3 * i));
        EXPECT_EQ(DestBlend(*p, quad), 2);
    }
    // The band alphas are divided by 3, 2 and 1 with the fraction dropped: 110 / 3 is 36, 80 / 2
    // is 40 and 50 stays 50.
    const int ribbonAlphas[3] = {36, 40, 50};
    for (int k = 1; k <= 3; ++k) {
        const int first = 54 + 18 * (k - 1);
        EXPECT_EQ(Alpha(*p, first), ribbonAlphas[k - 1]) << k;
        EXPECT_EQ(Rgb(*p, first), 0xFF0000u);
        // The ribbon closes on band 0's outer edge of the same segment.
        for (int i = 1; i <= 18; ++i) {
            const int tube = 3 * (i - 1) + 2;  // the t = 360 quad: its P0 is band 0's edge point
            EXPECT_TRUE(SameScreenPoint(Corner(*p, first + i - 1, 3), Corner(*p, tube, 0))) << k << " " << i;
        }
    }
}

TEST_F(LaterKindTest, SpokeJitterIsDrawnForEveryBandEachFrame) {
    std::vector<int> values(2000);
    // The pattern repeats after 13 values and a frame takes 240, which is not a multiple of 13.
    // The second frame therefore starts at another place in the pattern and gets different jitter.
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i * 7 % 13);
    Script(values);
    CEffectPrim* p = Launch(135);
    Spoke(*p, 0, 250, 1);
    for (int k = 1; k < 4; ++k) p->m_band[k].m_from.y = 20;  // off bands still draw their jitter
    Ticks(*p, 1);
    Frame(*p);
    // Four bands, three axes and 20 points make 240 draws. The count matters because skipping the
    // bands that are off would shift the random sequence for whatever draws next.
    EXPECT_EQ(Drawn(), 4u * 3u * 20u);
    const float x = p->m_polygons[0].verts[0].x;
    Frame(*p);
    EXPECT_EQ(Drawn(), 2u * 4u * 3u * 20u);
    EXPECT_NE(p->m_polygons[0].verts[0].x, x) << "no tick passed, yet the line moved";
}

TEST_F(LaterKindTest, SpokeJitterLandsOnItsOwnPoint) {
    // Draws 3, 4 and 5 jitter point 1 of band 0 by (0.3, -0.3, 0); the other draws give 0.
    tlvertex3d plain[2], moved[2];
    for (int run = 0; run < 2; ++run) {
        std::vector<int> values(240, 3);
        // The draws go point by point, x, y, z, so indices 0 to 2 belong to point 0 and 3 to 5 to
        // point 1. A 6 moves a coordinate by +0.3 and a 0 by -0.3; index 5 keeps its 3, so z stays
        // put.
        if (run == 1) values[3] = 6, values[4] = 0;
        Script(values);
        CEffectPrim* p = Launch(135);
        Spoke(*p, 0, 250, 1).m_tilt = 358;  // turns to 0: the line runs along x
        Ticks(*p, 1);
        ASSERT_EQ(Frame(*p), 54);
        tlvertex3d* out = run == 0 ? plain : moved;
        // Quad 0 spans points 1 and 2: corner 0 sits on the jittered point and corner 1 on the
        // untouched one.
        out[0] = Corner(*p, 0, 0), out[1] = Corner(*p, 0, 1);
    }
    EXPECT_TRUE(SameScreenPoint(plain[1], moved[1])) << "the segment's far end keeps its place";
    EXPECT_GT(moved[0].x, plain[0].x);
    EXPECT_LT(moved[0].y, plain[0].y) << "raised: y points down";
}

TEST_F(LaterKindTest, SpokePointCountOutsideTheHistoryReadsNothingPastIt) {
    Script(std::vector<int>(1000, 3));
    // The count comes from script data, so it has to be bounded before it indexes m_seg. 500 is
    // cut to the full 18 segments, a negative count draws nothing, and 5 points give 4 segments of
    // three faces.
    const std::pair<float, int> rows[] = {{500.0f, 54}, {-3.0f, 0}, {5.0f, 3 * 4}};
    for (const auto& [count, quads] : rows) {
        CEffectPrim* p = Launch(135);
        Spoke(*p, 0, 250, 1).m_from.y = count;
        Ticks(*p, 1);
        EXPECT_EQ(Frame(*p), quads) << count;
    }
}

// ---- Square helix (136)

TEST_F(LaterKindTest, HelixFadesInHoldsAndFadesOut) {
    struct Row {
        int ticks, alpha, on, arc;
    };
    // Alpha gains 10 a tick from tick 2, holds 90 through tick 100, then loses 1 a tick. It
    // reaches 0 at tick 190, but the band is switched off only on the tick after. The arc drops 10
    // a tick throughout, even on that last one: after 10 ticks 45 - 100 wraps to 305.
    const Row rows[] = {{1, 0, 1, 35},     {2, 10, 1, 25},   {10, 90, 1, 305}, {100, 90, 1, 125},
                        {101, 89, 1, 115}, {190, 0, 1, 305}, {191, 0, 0, 295}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(136);
        EffectBand& b = On(*p, 0, 0);
        b.m_radius = 1, b.m_arc = 45;
        Ticks(*p, row.ticks);
        EXPECT_EQ(b.m_alpha, row.alpha) << row.ticks;
        EXPECT_EQ(b.m_on, row.on) << row.ticks;
        EXPECT_EQ(b.m_arc, row.arc) << row.ticks;
    }
}

TEST_F(LaterKindTest, HelixDrawsASmallBlendedAndALargeAdditivePass) {
    CEffectPrim* p = Launch(136);
    EffectBand& b = On(*p, 0, 0);
    b.m_radius = 1, b.m_arc = 45, b.m_center = vector3d{0, 0, 100};
    Ticks(*p, 1);
    EXPECT_EQ(Frame(*p), 0) << "alpha 0 on the first tick";
    Ticks(*p, 9);
    // Each pass lays down 36 copies of one quad: quads 0 to 35 are the blended pass, 36 to 71 the
    // additive one. Copy n is therefore quad n, at m_polygons[2 * n]. Eight copies make a full
    // turn, so neighbours are 45 degrees apart.
    ASSERT_EQ(Frame(*p), 72);
    EXPECT_EQ(Alpha(*p, 0), 90);
    EXPECT_EQ(Rgb(*p, 0), 0x3737FFu);
    EXPECT_EQ(DestBlend(*p, 0), 6);
    EXPECT_EQ(Rgb(*p, 36), 0x1919FFu);
    EXPECT_EQ(DestBlend(*p, 36), 2);
    // Copy 8 has turned a full circle: straight above copy 0, 16 units higher.
    EXPECT_NEAR(p->m_polygons[16].verts[0].x, p->m_polygons[0].verts[0].x, 1e-3f);
    EXPECT_LT(p->m_polygons[16].verts[0].y, p->m_polygons[0].verts[0].y);
    EXPECT_GT(std::fabs(p->m_polygons[8].verts[0].x - p->m_polygons[0].verts[0].x), 1.0f) << "copy 4 is opposite";
    // Copying the whole band gives a second lit helix with the same state, which doubles the 72
    // quads.
    p->m_band[2] = b;
    EXPECT_EQ(Frame(*p), 144);
}

TEST_F(LaterKindTest, HelixWobbleOutsideACircleIsReset) {
    CEffectPrim* p = Launch(136);
    // The accepted range is 0 up to but not including 360. The value is a float, so 1e9 checks
    // that a huge number is caught as well as one just past the edge.
    for (float w : {360.0f, -5.0f, 1e9f}) {
        EffectBand& b = On(*p, 1, 50);
        b.m_radius = 1, b.m_seg[8] = w, b.m_center = vector3d{0, 0, 100};
        Frame(*p);
        EXPECT_EQ(b.m_seg[8], 0) << w;
    }
    int slot = 0;
    // These calls go straight to the draw method, since a normal frame has no way to ask for band
    // 4 or -1. An unchanged slot shows that no quad was emitted.
    p->DrawSquareHelix(g_identityMatrix, slot, 1, 4, 0, 1, 1, 1);
    p->DrawSquareHelix(g_identityMatrix, slot, 1, -1, 0, 1, 1, 1);
    EXPECT_EQ(slot, 0) << "no band outside the four";
}

// ---- Light pillars (137)

TEST_F(LaterKindTest, PillarGrowsFromTick100AndShrinksAfter124) {
    struct Row {
        int ticks;
        float height;
        int alpha;
    };
    const float l = 120;
    // m_tick starts at 99, so the first tick makes it 100. The height follows the sine at 6
    // degrees a tick: after 14 ticks the angle is 13 * 6 = 78, after 16 it is 90 and the pillar is
    // full. From tick 125 the height loses 5 and the alpha 15 a tick; eleven such steps take 55
    // off the height and hold the alpha at 0.
    const Row rows[] = {{1, 0, 150},
                        {14, l * g_sinTable[78], 150},
                        {15, l * g_sinTable[84], 150},
                        {16, l, 150},
                        {25, l, 150},
                        {26, l - 5, 135},
                        {36, l - 55, 0}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(137);
        EffectBand& b = On(*p, 0, 150);
        b.m_height = l, b.m_tick = 99, b.m_arc = 360;
        Ticks(*p, row.ticks);
        EXPECT_FLOAT_EQ(b.m_seg[0], row.height) << row.ticks;
        EXPECT_FLOAT_EQ(b.m_seg[20], row.height) << row.ticks;
        EXPECT_EQ(b.m_alpha, row.alpha) << row.ticks;
        EXPECT_EQ(b.m_startAngle, row.ticks % 360);
    }
}

TEST_F(LaterKindTest, PillarDrawsAFaintRedInnerAndAPresetOuterPrism) {
    struct Row {
        float preset;
        uint32_t outer;
        int outerBlend;
    };
    // m_scale carries the colour preset here, not a size. Presets 5 and -3 both come out white.
    const Row rows[] = {{6, 0xFF6464, 2}, {5, 0xFFFFFF, 2}, {41, 0x1E1EFF, 2}, {8, 0xFFFFAA, 2}, {-3, 0xFFFFFF, 2}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(137);
        p->m_scale = row.preset;
        EffectBand& b = On(*p, 0, 150);
        b.m_arc = 360, b.m_radius = 0.2f, b.m_tilt = 90;
        // No tick runs in this test, so the edge heights that ticking would produce are filled in
        // by hand.
        ring::SetAllEdges(b, 30);
        ASSERT_EQ(Frame(*p), 8);
        EXPECT_EQ(Alpha(*p, 0), 30) << "a fifth of the band alpha";
        EXPECT_EQ(Rgb(*p, 0), 0xFF0A0Au);
        EXPECT_EQ(DestBlend(*p, 0), 6);
        EXPECT_EQ(Rgb(*p, 4), row.outer) << row.preset;
        EXPECT_EQ(DestBlend(*p, 4), row.outerBlend);
    }
    CEffectPrim* p = Launch(137);
    // The circle is cut into four whole-number steps, and 3 / 4 is 0 degrees.
    On(*p, 0, 150).m_arc = 3;
    EXPECT_EQ(Frame(*p), 0) << "an arc below four steps draws nothing";
}

// ---- Pulsing rings (139, 144, 158)

TEST_F(LaterKindTest, PulsingBandFadesThenRestartsByItsKind) {
    struct Row {
        int kind;
        float start, restart;
        int duration;
        bool restarts;
    };
    // Each tick takes 3 from the alpha and 1 from the tilt and adds 0.07 to the radius, so 135
    // runs out on tick 45. A restarted band has already taken one step in that tick: 3.37 is 3.30
    // + 0.07 and 74 is 75 - 1. With a duration of 60, kinds 139 and 144 stay faded out, while 158
    // restarts regardless.
    const Row rows[] = {{139, 4.1f, 3.37f, 100000, true}, {144, 4.1f, 3.37f, 100000, true},
                        {158, 3.5f, 2.87f, 100000, true}, {139, 4.1f, 3.37f, 60, false},
                        {144, 4.1f, 3.37f, 60, false},    {158, 3.5f, 2.87f, 60, true}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(row.kind);
        p->m_duration = row.duration;
        EffectBand& b = On(*p, 0, 135);
        b.m_radius = row.start, b.m_tilt = 80, b.m_height = 20, b.m_arc = 360;
        Ticks(*p, 44);
        EXPECT_EQ(b.m_alpha, 3) << row.kind;
        Ticks(*p, 1);
        EXPECT_EQ(b.m_alpha, 0) << row.kind;
        if (row.restarts) {
            EXPECT_FLOAT_EQ(b.m_radius, row.restart) << row.kind;
            EXPECT_EQ(b.m_tilt, 74) << row.kind;
        } else {
            EXPECT_NEAR(b.m_radius, row.start + 45 * 0.07f, 1e-3f) << row.kind;
            EXPECT_EQ(b.m_tilt, 35) << row.kind;
        }
        Ticks(*p, 1);
        EXPECT_EQ(b.m_alpha, row.restarts ? 10 : 0) << row.kind << ": widens below its threshold";
    }
}

TEST_F(LaterKindTest, PulsingRippleDepthByKind) {
    // Edge 10 sits where the first sine is 1, so it gets the full depth. The sine of 182 degrees
    // is about -0.035, which lowers the height of 20 to about 19.79 at depth 0.3 and 19.90 at
    // 0.15.
    const std::pair<int, float> rows[] = {{139, 0.3f}, {144, 0.3f}, {158, 0.15f}};
    for (const auto& [kind, depth] : rows) {
        CEffectPrim* p = Launch(kind);
        EffectBand& b = On(*p, 2, 100);
        b.m_radius = 3, b.m_tilt = 80, b.m_height = 20;
        Ticks(*p, 1);
        // Band 2 runs at twice the pace: phase 2 + 180.
        EXPECT_FLOAT_EQ(b.m_seg[10], 20 * (1 + depth * g_sinTable[90] * g_sinTable[182])) << kind;
    }
}

TEST_F(LaterKindTest, ColorPulseCyclesTheSharedPreset) {
    // The preset changes when the band's tick hits a multiple of 25 and runs 4, 6, 7, 8 before
    // returning to 4 at tick 100. It lives in m_scale on the primitive, so a change made by one
    // band recolours the others too.
    const std::pair<int, float> rows[] = {{24, 4}, {25, 6}, {49, 6}, {50, 7}, {75, 8}, {100, 4}, {125, 6}};
    for (const auto& [ticks, preset] : rows) {
        CEffectPrim* p = Launch(139);
        p->m_scale = 4;
        EffectBand& b = On(*p, 0, 100);
        b.m_radius = 4.1f, b.m_tilt = 80;
        Ticks(*p, ticks);
        EXPECT_EQ(p->m_scale, preset) << ticks;
    }
    CEffectPrim* p = Launch(139);
    p->m_scale = 9;
    On(*p, 3, 0).m_tick = -30;
    // Five ticks bring m_tick to -25, also a multiple of 25. A plain remainder test would match
    // there, so negative ticks need to be excluded.
    Ticks(*p, 5);
    EXPECT_EQ(p->m_scale, 9) << "a band before its start never matches";
    Ticks(*p, 25);
    EXPECT_EQ(p->m_scale, 4) << "its tick 0 sets 4";
    Ticks(*p, 25);
    EXPECT_EQ(p->m_scale, 6);
}

TEST_F(LaterKindTest, BubbleRingsShowTheBandsOwnFrame) {
    struct Row {
        int kind, tick, texture, quads;
    };
    // The frame is the band's tick modulo the 27 textures: 29 gives 2 and 27 gives 0. At tick 0
    // kind 158 draws nothing at all, whereas kind 144 draws its 20 quads even at tick -3, only
    // without one of the ring's textures.
    const Row rows[] = {{144, 29, 2, 20}, {144, 27, 0, 20}, {158, 29, 2, 20}, {158, 0, -1, 0}, {144, -3, -1, 20}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(row.kind);
        FakeTextures(*p, 27);
        EffectBand& b = On(*p, 0, 100);
        b.m_arc = 360, b.m_radius = 4, b.m_tilt = 80, b.m_tick = row.tick;
        ring::SetAllEdges(b, 20);
        ASSERT_EQ(Frame(*p), row.quads) << row.kind << " at " << row.tick;
        if (row.quads) {
            EXPECT_EQ(TextureIndex(*p, 0), row.texture) << row.kind << " at " << row.tick;
        }
    }
}

TEST_F(LaterKindTest, SunkRingStandsFiveUnitsLower) {
    float y[2];
    for (int i = 0; i < 2; ++i) {
        CEffectPrim* p = Launch(i == 0 ? 144 : 158);
        m_effect->m_pos = vector3d{0, 0, 100};
        // Ticking would copy the effect's position into the primitive; without a tick the test has
        // to do it.
        p->m_pos = m_effect->m_pos;
        EffectBand& b = On(*p, 0, 100);
        b.m_arc = 360, b.m_radius = 4, b.m_tilt = 80, b.m_tick = 1;
        ring::SetAllEdges(b, 20);
        ASSERT_EQ(Frame(*p), 20);
        y[i] = p->m_polygons[0].verts[0].y;  // the foot of the first segment
    }
    EXPECT_GT(y[1], y[0]) << "y points down";
    // At a distance of 100, five world units cover 5 * m_projectionY / 100 pixels.
    EXPECT_NEAR(y[1] - y[0], 5 * m_renderer.m_projectionY / 100, 1e-3f);
}

TEST_F(LaterKindTest, PulsingKindsFollowTheirEffectAndColourRingsUseTheRingRender) {
    for (int kind : {139, 144, 158}) {
        CEffectPrim* p = Launch(kind);
        m_effect->m_pos = vector3d{5, 0, 90};
        Ticks(*p, 1);
        EXPECT_EQ(p->m_pos, m_effect->m_pos) << kind;
    }
    CEffectPrim* p = Launch(139);
    p->m_scale = 7;
    EffectBand& b = On(*p, 0, 100);
    b.m_arc = 360, b.m_radius = 4, b.m_tilt = 80;
    ASSERT_EQ(Frame(*p), 20);
    EXPECT_EQ(Rgb(*p, 0), 0x64FF64u) << "preset 7";
}

// ---- Camera-facing sticks (140, 141)

TEST_F(LaterKindTest, StrikeFramesStepEveryThirdTickThenFadeOnTheLast) {
    struct Row {
        int ticks, frame, alpha;
    };
    // Both stepping and fading happen on every third tick. Frame 7, the last of 8, is reached at
    // tick 21; from tick 24 each step takes 15 from the alpha. At tick 60 that is 13 steps, 200 -
    // 195 = 5, and the next one is held at 0.
    const Row rows[] = {{2, 0, 200}, {3, 1, 200}, {21, 7, 200}, {24, 7, 185}, {60, 7, 5}, {63, 7, 0}, {90, 7, 0}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(140);
        FakeTextures(*p, 8);
        EffectBand& b = On(*p, 0, 200);
        b.m_radius = 30, b.m_arc = 120, b.m_seg[10] = 1, b.m_segDone[2] = 17, b.m_center = vector3d{0, 0, 100};
        Ticks(*p, row.ticks);
        EXPECT_EQ(b.m_segDone[0], row.frame) << row.ticks;
        EXPECT_EQ(b.m_alpha, row.alpha) << row.ticks;
        if (row.alpha == 0) continue;
        ASSERT_EQ(Frame(*p), 1) << "colour mode 17: one white quad";
        EXPECT_EQ(TextureIndex(*p, 0), row.frame);
        EXPECT_EQ(Alpha(*p, 0), row.alpha);
    }
    CEffectPrim* p = Launch(140);
    p->m_texCount = 0;
    On(*p, 0, 200);
    Ticks(*p, 3);
    EXPECT_EQ(p->m_band[0].m_segDone[0], 0) << "no textures: the frame stays at 0";
}

TEST_F(LaterKindTest, FrostSticksGrowInTwentyTicksAndFadeSlowly) {
    struct Row {
        int band, ticks, growth, alpha;
    };
    // Growth gains 5 a tick up to 100, and the alpha loses 2 a tick once full length is reached:
    // tick 147 is the 127th fading tick, 255 - 254 = 1. Band k starts at tick -10 * k, so band 1
    // has no length after 10 ticks and 5 after 11.
    const Row rows[] = {{0, 1, 5, 255},   {0, 20, 100, 255}, {0, 21, 100, 253}, {0, 147, 100, 1},
                        {0, 148, 100, 0}, {1, 10, 0, 255},   {1, 11, 5, 255},   {3, 50, 100, 255}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(141);
        EffectBand& b = On(*p, row.band, 255);
        b.m_tick = -10 * row.band, b.m_radius = 20, b.m_arc = 215, b.m_shift.y = -30;
        Ticks(*p, row.ticks);
        EXPECT_EQ(b.m_startAngle, row.growth) << row.band << " after " << row.ticks;
        EXPECT_EQ(b.m_alpha, row.alpha) << row.band << " after " << row.ticks;
        EXPECT_EQ(b.m_center, (vector3d{m_effect->m_pos.x, -30, m_effect->m_pos.z}));
    }
}

TEST_F(LaterKindTest, FrostStickQuadIsFrontBlueAndStartsAsAPoint) {
    // The stored angles are 360 - yaw and 90 - latitude, so these settings make both 0 and leave
    // the quad as laid out.
    m_view.m_yaw = 360, m_view.m_latitude = 90;  // camera angles 0 and 0: no turn
    CEffectPrim* p = Launch(141);
    EffectBand& b = On(*p, 0, 255);
    b.m_radius = 20, b.m_arc = 215, b.m_shift.y = 0, b.m_tick = -1;
    Ticks(*p, 1);
    // At tick 0 the stick is already emitted as a quad, just with no length, so the count is 1 and
    // not 0.
    ASSERT_EQ(Frame(*p), 1);
    EXPECT_TRUE(Front(*p, 0));
    EXPECT_EQ(Rgb(*p, 0), 0x6464FFu);
    EXPECT_EQ(DestBlend(*p, 0), 2);
    EXPECT_TRUE(SameScreenPoint(Corner(*p, 0, 0), Corner(*p, 0, 3))) << "growth 0: no length";
    Ticks(*p, 10);
    EXPECT_EQ(b.m_startAngle, 50);
    Frame(*p);
    EXPECT_FALSE(SameScreenPoint(Corner(*p, 0, 0), Corner(*p, 0, 3)));
    b.m_alpha = 0;
    EXPECT_EQ(Frame(*p), 0);
}

TEST_F(LaterKindTest, CameraStepOfTheLaterFacingKinds) {
    m_view.m_yaw = 0;
    m_view.m_latitude = -45;
    for (int kind : {136, 140, 141}) {
        // The two camera angles are kept in the m_yaw of bands 0 and 1, even though no band is
        // switched on here. Yaw 0 is stored as 360, not 0, and latitude -45 gives 90 + 45 = 135.
        CEffectPrim* p = Launch(kind);
        Ticks(*p, 1);
        EXPECT_EQ(p->m_band[0].m_yaw, 360) << kind;
        EXPECT_EQ(p->m_band[1].m_yaw, 135) << kind;
    }
}

}  // namespace
