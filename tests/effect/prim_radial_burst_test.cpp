// The radial burst kinds (162 to 166) and their scripts (895 to 900).
#include <cmath>

#include "tests/effect/band_kind_fixture.h"
#include "tests/effect/script_harness.h"

namespace {

using namespace tol::test;

// Sets up one arm of a kind and turns the screen vertices it writes back into points in space, so
// that the drawn shape can be compared with plain trigonometry.
class RadialBurstTest : public BandFamilyTest {
protected:
    void SetUp() override {
        BandFamilyTest::SetUp();
        m_effect->m_pos = vector3d{0, 0, 200};  // the arms follow it, in front of the camera
    }
    // Only band 0 is filled, so the quads counted in a frame come from one arm. The position is
    // set by hand because several tests draw before the first tick. The -5 in m_seg[0] is the
    // arm's y offset, and it comes back as y in the spiral path test.
    CEffectPrim* Arm(int kind, float radius, float height, int16_t alpha) {
        CEffectPrim* p = Launch(kind);
        p->m_pos = m_effect->m_pos;
        EffectBand& b = p->m_band[0];
        b.m_on = 1;
        b.m_seg[0] = -5.0f;
        b.m_radius = radius;
        b.m_height = height;
        b.m_alpha = alpha;
        return p;
    }
    // A vertex of a quad as a point relative to the primitive (the view is the identity).
    vector3d Relative(const CEffectPrim& p, int quad, int vertex) const {
        // A quad is two consecutive triangles: corners 0 to 2 are the first triangle's vertices,
        // and corner 3 is vertex 0 of the second.
        const tlvertex3d& v = vertex < 3 ? p.m_polygons[2 * quad].verts[vertex] : p.m_polygons[2 * quad + 1].verts[0];
        // rhw holds 1 / z, so the depth is recovered first; multiplying by it then undoes the
        // perspective divide.
        const float z = 1.0f / v.rhw;
        const vector3d w{(v.x - m_renderer.m_halfWidthF) * z / m_renderer.m_projectionX,
                         (v.y - m_renderer.m_halfHeightF) * z / m_renderer.m_projectionY, z};
        return vector3d{w.x - p.m_pos.x, w.y - p.m_pos.y, w.z - p.m_pos.z};
    }
    static bool Near(const vector3d& a, const vector3d& b) {
        // Each axis may be off by 0.002, which leaves room for the float rounding of projecting a
        // point and undoing it.
        return std::fabs(a.x - b.x) < 2e-3f && std::fabs(a.y - b.y) < 2e-3f && std::fabs(a.z - b.z) < 2e-3f;
    }
};

TEST_F(RadialBurstTest, InflowChevronsRunInwardAndJumpBackBySpacing) {
    // The radius serves as the phase of the chevron chain and the height of 15 as its spacing. The
    // phase falls by 1 a tick, and -1 + 15 = 14 puts a chevron just where the next one of the
    // chain, then at 15, would have moved, so the pattern shows no jump.
    CEffectPrim* p = Arm(164, 100, 15, 255);
    struct Row {
        int ticks;  // total so far
        float phase;
        int quads;
    };
    // At 100 only the chevron at 100 is drawn (115 ends the arm); at 14 six are; the
    // tick that would take the phase from 0 to -1 jumps it back to 14.
    const Row rows[] = {{0, 100, 1}, {86, 14, 6}, {100, 0, 5}, {101, 14, 6}};
    int done = 0;
    for (const Row& row : rows) {
        Ticks(*p, row.ticks - done);
        done = row.ticks;
        EXPECT_FLOAT_EQ(p->m_band[0].m_radius, row.phase) << row.ticks;
        EXPECT_EQ(Frame(*p), row.quads) << row.ticks;
    }
}

TEST_F(RadialBurstTest, SpiralChevronsStartUnseenThenFadeIn) {
    CEffectPrim* p = Arm(165, 0, 15, 0);
    p->m_band[0].m_seg[10] = 0;
    EXPECT_EQ(Frame(*p), 0) << "alpha 0, and d = 0 is skipped";
    Ticks(*p, 1);
    // The two chains keep separate phases, m_radius and m_seg[10]. From 0 they fall by 0.66 and by
    // 1, drop below zero and gain the spacing of 15, which gives 14.34 and 14.
    EXPECT_NEAR(p->m_band[0].m_radius, 14.34f, 1e-4f);
    EXPECT_FLOAT_EQ(p->m_band[0].m_seg[10], 14.0f);
    EXPECT_EQ(p->m_band[0].m_alpha, 2);
    EXPECT_EQ(Frame(*p), 12) << "six of each chain: the seventh lies beyond 100";
    // At 2 a tick, 201 ticks would add up to 402, so this also checks that alpha stops at 255.
    Ticks(*p, 200);
    EXPECT_EQ(p->m_band[0].m_alpha, 255);
}

TEST_F(RadialBurstTest, ASpiralChevronFollowsTheBendsOfItsPath) {
    CEffectPrim* p = Arm(165, 50, 60, 255);  // chain 1: one chevron at 50; 65 + 50 > 100
    p->m_band[0].m_seg[10] = -1000;          // chain 2: every chevron skipped
    p->m_band[0].m_tilt = 0;
    ASSERT_EQ(Frame(*p), 1);
    const auto along = [](int a, float d) { return vector3d{d * g_cosTable[a], 0, d * g_sinTable[a]}; };
    vector3d c{};
    // The legs add up to the chevron's phase, 20 + 13 + 13 + 4 = 50, and the heading turns by 5
    // degrees at 20, 33 and 46. The last leg is cut short where the chevron sits.
    for (const auto& [a, d] : {std::pair{0, 20.0f}, {5, 13.0f}, {10, 13.0f}, {15, 4.0f}})
        c = vector3d{c.x + along(a, d).x, 0, c.z + along(a, d).z};
    // P0 = C + K(n - 165, h), turned to n = 15.
    const vector3d expected{c.x + 60 * g_cosTable[210], -5, c.z + 60 * g_sinTable[210]};
    EXPECT_TRUE(Near(Relative(*p, 0, 0), expected));
    EXPECT_EQ(Rgb(*p, 0), 0x4141FFu);
}

TEST_F(RadialBurstTest, ArmShapesColoursAndDepth) {
    struct Row {
        int kind;
        float seg3;
        int quads;
        uint32_t rgb;
        bool front;
    };
    // For kind 166, m_seg[3] picks the colour: 1 gives the deeper blue, while 0.999 and 0 give the
    // same paler one, so a value just short of 1 must not count as 1.
    const Row rows[] = {
        {162, 0, 1, 0x0000FF, true},       {163, 0, 1, 0x6969FF, false}, {166, 1.0f, 6, 0x1E1EFF, false},
        {166, 0.999f, 6, 0x9B9BFF, false}, {166, 0, 6, 0x9B9BFF, false},
    };
    for (const Row& row : rows) {
        CEffectPrim* p = Arm(row.kind, 50, 0, 255);
        p->m_band[0].m_seg[3] = row.seg3;
        EXPECT_EQ(Frame(*p), row.quads) << row.kind;
        EXPECT_EQ(Rgb(*p, 0), row.rgb) << row.kind;
        EXPECT_EQ(Front(*p, 0), row.front) << row.kind;
        EXPECT_EQ(DestBlend(*p, 0), 2) << "additive";
        p->m_band[0].m_alpha = 0;
        EXPECT_EQ(Frame(*p), 0) << "a band of alpha 0 is not drawn";
        // A negative alpha has to be tested apart from 0: a check for equality with 0 alone would
        // let it through to the draw.
        p->m_band[0].m_alpha = -4;
        EXPECT_EQ(Frame(*p), 0) << "nor one below it";
    }
    CEffectPrim* ray = Arm(162, 100, 0, 255);
    // With tilt 0 the first corner lies at 355 degrees, 5 short of the tilt. 100 * sin(355) is
    // about -8.7, so its depth is near 191.3 and not the 200 of the centre, and the expected x
    // must be divided by that.
    ray->m_band[0].m_tilt = 0;
    Frame(*ray);
    // Drawn in front of the scene, the ray keeps the screen points of its projection.
    const float depth = ray->m_pos.z + 100 * g_sinTable[355];
    EXPECT_NEAR(ray->m_polygons[0].verts[0].x,
                m_renderer.m_halfWidthF + 100 * g_cosTable[355] / depth * m_renderer.m_projectionX, 1e-2f);
    EXPECT_NEAR(ray->m_polygons[0].verts[2].x, m_renderer.m_halfWidthF, 1e-3f) << "the ray starts at the centre";
}

TEST_F(RadialBurstTest, SwirlStripTextureSeamFollowsTheScroll) {
    struct Row {
        float e;
        float u0, u1;  // quad 1
        float u1Second;
    };
    // The scroll e is where quad 1 starts in the texture; it runs from there to u = 1, so e = 0.5
    // leaves it 24 * 0.5 = 12 wide. The second quad ends at u = e, which at e = 0 is 0.
    const Row rows[] = {{0, 0, 1, 0}, {0.5f, 0.5f, 1, 0.5f}};
    for (const Row& row : rows) {
        CEffectPrim* p = Arm(166, 6, 0, 205);
        p->m_band[0].m_seg[9] = row.e;
        ASSERT_EQ(Frame(*p), 6);
        EXPECT_FLOAT_EQ(p->m_polygons[0].verts[0].u, row.u0) << row.e;
        EXPECT_FLOAT_EQ(p->m_polygons[0].verts[1].u, row.u1) << row.e;
        EXPECT_FLOAT_EQ(p->m_polygons[2].verts[1].u, row.u1Second) << row.e;
        // Quad 1 spans 24 (1 - e) of the strip's width.
        const float width = std::fabs(Relative(*p, 0, 1).z - Relative(*p, 0, 0).z) +
                            std::fabs(Relative(*p, 0, 1).x - Relative(*p, 0, 0).x);
        // Adding the x and z differences gives the true length only while the edge lies along one
        // of those axes; on a slant the sum would be larger.
        EXPECT_NEAR(width, 24 * (1 - row.e), 2e-3f) << row.e;
    }
    CEffectPrim* p = Arm(166, 6, 0, 205);
    // m_seg[2] is what each tick adds to the scroll in m_seg[9]. Three ticks of 0.4 pass 1 once,
    // and the whole turn is dropped.
    p->m_band[0].m_seg[2] = 0.4f;
    Ticks(*p, 3);
    EXPECT_NEAR(p->m_band[0].m_seg[9], 0.2f, 1e-5f) << "1.2 wraps to 0.2";
}

class RadialBurstScripts : public ScriptTest {};
TEST_P(RadialBurstScripts, Row) { RunRow(); }

using Prims = std::vector<CEffectPrim*>;

// A launch entry gives a frame, a kind and how many primitives of it appear; the checks then index
// p in launch order, so a change in that order breaks them even if the same primitives are made.
INSTANTIATE_TEST_SUITE_P(Rows, RadialBurstScripts,
                         ::testing::Values(ScriptRow{"895 fans twelve rays out over three frames",
                                                     895,
                                                     6,
                                                     {{0, 162, 1}, {1, 162, 1}, {2, 162, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         for (int f = 0; f < 3; ++f)
                                                             for (int k = 0; k < 4; ++k) {
                                                                 // Each primitive carries four of the twelve rays.
                                                                 // The last is at (2 * 4 + 3) * 30 = 330, one step
                                                                 // short of a full circle, so no ray is doubled.
                                                                 EXPECT_EQ(p[f]->m_band[k].m_tilt, (f * 4 + k) * 30);
                                                                 EXPECT_EQ(p[f]->m_band[k].m_radius, 100.0f);
                                                                 EXPECT_EQ(p[f]->m_band[k].m_seg[0], -5.0f);
                                                             }
                                                         EXPECT_EQ(p[0]->m_renderFlags, 5);
                                                     }},
                                           ScriptRow{
                                               "896 launches blades", 896, 4, {{0, 163, 1}, {1, 163, 1}, {2, 163, 1}}},
                                           ScriptRow{"897 launches inflow chevrons 15 apart",
                                                     897,
                                                     3,
                                                     {{0, 164, 1}, {1, 164, 1}, {2, 164, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         EXPECT_EQ(p[2]->m_band[3].m_height, 15.0f);
                                                         EXPECT_EQ(p[2]->m_band[3].m_alpha, 255);
                                                     }},
                                           ScriptRow{"898 launches spiral chevrons faded out",
                                                     898,
                                                     3,
                                                     {{0, 165, 1}, {1, 165, 1}, {2, 165, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // Alpha 0 and phase 0 are the state that
                                                         // SpiralChevronsStartUnseenThenFadeIn starts from.
                                                         EXPECT_EQ(p[1]->m_band[0].m_alpha, 0);
                                                         EXPECT_EQ(p[1]->m_band[0].m_radius, 0.0f);
                                                     }},
                                           ScriptRow{"900 launches two sizes of swirl arm on two frames, 45 apart",
                                                     900,
                                                     4,
                                                     {{0, 166, 2}, {1, 166, 2}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         EXPECT_EQ(p[0]->m_band[1].m_tilt, 45);
                                                         // Two primitives come on each frame, so p[2] is the
                                                         // first of frame 1. Its band 3 is the eighth arm of
                                                         // its size: 7 * 45 = 315.
                                                         EXPECT_EQ(p[2]->m_band[3].m_tilt, 315);
                                                         EXPECT_EQ(p[0]->m_band[0].m_radius, 6.0f);
                                                         EXPECT_EQ(p[1]->m_band[0].m_radius, 10.5f);
                                                         EXPECT_EQ(p[0]->m_band[0].m_alpha, 205);
                                                         // This value selects the deeper blue that
                                                         // ArmShapesColoursAndDepth checks for kind 166.
                                                         EXPECT_EQ(p[1]->m_band[0].m_seg[3], 1.0f);
                                                         // At 0.015 a tick the texture scrolls through its
                                                         // full width in about 67 ticks.
                                                         EXPECT_EQ(p[1]->m_band[0].m_seg[2], 0.015f);
                                                     }}),
                         NameFromLabel(&ScriptRow::what));

}  // namespace
