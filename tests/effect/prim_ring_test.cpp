// The two ring renders: positions along the arc, the closing edge, the lift markers, the
// centre shift of the ten-segment render, and the guards (narrow arcs, wild angles, the
// slot limit).
#include "effect/primitives/prim_ring.h"

#include "tests/effect/prim_kind_fixture.h"

namespace {

using namespace tol::test;

// Calls the renders directly, with no tick first, so the band values set here are the ones drawn.
class RingRenderTest : public PrimKindTest {
protected:
    // A band of one kind with every edge at height h.
    CEffectPrim* Ring(int id, int16_t arc, float h, int16_t tilt, float radius = 10) {
        CEffectPrim* p = Launch(id);
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_arc = arc, b.m_tilt = tilt, b.m_radius = radius, b.m_alpha = 100, b.m_height = h;
        ring::SetAllEdges(b, h);
        return p;
    }
};

struct RingRow {
    int id;  // 23 draws with RenderRing, 36 with RenderRing10
    int16_t arc;
    int quads;
    int lastSegment;
};

TEST_F(RingRenderTest, QuadsAlongTheArc) {
    // The step is arc / 20 in whole degrees for RenderRing and arc / 10 for RenderRing10, and the
    // quads are arc / step: 315 / 20 = 15 gives 21 quads, 45 / 10 = 4 gives 11. An arc below 20 or
    // 10 makes the step 0, and nothing is drawn. Quads beyond the usual count stay on the last
    // segment, 19 or 9.
    const RingRow rows[] = {
        {23, 360, 20, 19}, {23, 315, 21, 19}, {23, 20, 20, 19}, {23, 19, 0, -1}, {23, 10, 0, -1}, {23, 0, 0, -1},
        {23, -20, 0, -1},  {36, 360, 10, 9},  {36, 10, 10, 9},  {36, 9, 0, -1},  {36, 45, 11, 9},
    };
    for (const RingRow& row : rows) {
        CEffectPrim* p = Ring(row.id, row.arc, 5, 90);
        row.id == 23 ? p->RenderRing(g_identityMatrix) : p->RenderRing10(g_identityMatrix);
        EXPECT_EQ(TakeTriangles(), 2 * row.quads) << row.id << " arc " << row.arc;
        if (row.lastSegment >= 0) {
            const PrimPolygon& last = p->m_polygons[2 * row.quads - 2];
            EXPECT_FLOAT_EQ(last.verts[0].u, row.lastSegment / 21.0f) << row.arc;
        }
    }
}

TEST_F(RingRenderTest, AClosedRingEndsOnItsFirstEdge) {
    for (int id : {23, 36}) {
        CEffectPrim* p = Ring(id, 360, 5, 90);
        // Starting at 7 puts the closing position at 367, which has to wrap to 7 to meet the first
        // edge.
        p->m_band[0].m_startAngle = 7;
        id == 23 ? p->RenderRing(g_identityMatrix) : p->RenderRing10(g_identityMatrix);
        const int quads = TakeTriangles() / 2;
        const PrimPolygon& first = p->m_polygons[0];
        const PrimPolygon& last = p->m_polygons[2 * quads - 2];
        // verts: previous inner, current inner, current outer
        EXPECT_TRUE(Near(World(last.verts[1]), World(first.verts[0]))) << id;
        EXPECT_TRUE(Near(World(last.verts[2]), World(p->m_polygons[1].verts[0]))) << id;
    }
}

struct WallRow {
    float height;
    int16_t tilt;
    vector3d inner0, outer0;  // the first position's points, from the primitive's position
};

TEST_F(RingRenderTest, WallPointsLiftAndTilt) {
    // The outer point lies height * cos(tilt) further out and height * sin(tilt) up, where up is
    // negative y. Heights of 6.001 and 24.001 also lift both points, by 2 and by 1: -2 - 6.001 =
    // -8.001. A plain 6 lifts nothing.
    const WallRow rows[] = {
        {5, 90, {10, 0, 0}, {10, -5, 0}},
        {5, 0, {10, 0, 0}, {15, 0, 0}},
        {6.001f, 90, {10, -2, 0}, {10, -8.001f, 0}},
        {24.001f, 90, {10, -1, 0}, {10, -25.001f, 0}},
        {6.0f, 90, {10, 0, 0}, {10, -6, 0}},
    };
    for (const WallRow& row : rows) {
        CEffectPrim* p = Ring(23, 360, row.height, row.tilt);
        p->RenderRing(g_identityMatrix);
        TakeTriangles();
        const vector3d at = p->m_pos;
        EXPECT_TRUE(Near(World(p->m_polygons[0].verts[0]), at + row.inner0)) << row.height << "/" << row.tilt;
        // the second triangle starts at the previous outer point
        EXPECT_TRUE(Near(World(p->m_polygons[1].verts[0]), at + row.outer0)) << row.height << "/" << row.tilt;
    }
}

TEST_F(RingRenderTest, TenSegmentRingsTurnTheirCentreShiftWithTheCamera) {
    CEffectPrim* p = Ring(36, 360, 5, 90);
    // The 1234.5 in m_center.y is a switch and not a height: y stays 0 in the result. The shift is
    // read from band 0 but its angle from band 2's m_yaw, where 90 degrees turns 3 along x into 3
    // along z.
    p->m_band[0].m_center = vector3d{3, 1234.5f, 0};
    p->m_band[2].m_yaw = 90;
    p->RenderRing10(g_identityMatrix);
    TakeTriangles();
    EXPECT_TRUE(Near(World(p->m_polygons[0].verts[0]), p->m_pos + vector3d{10, 0, 3}));
    p->m_band[0].m_center.y = 0;  // no marker: no shift
    p->RenderRing10(g_identityMatrix);
    EXPECT_TRUE(Near(World(p->m_polygons[0].verts[0]), p->m_pos + vector3d{10, 0, 0}));
}

TEST_F(RingRenderTest, AnglesOutsideACircleAreWrappedFirst) {
    // 90 + 720 is 90 after two full turns, and -32000 + 89 * 360 = 40. The trig tables are indexed
    // by degree, so the wrap has to come before the lookup.
    CEffectPrim* p = Ring(23, 360, 5, 90 + 720);
    p->m_band[0].m_startAngle = -32000;  // -32000 = 40 (mod 360)
    p->RenderRing(g_identityMatrix);
    EXPECT_EQ(TakeTriangles(), 40);
    const vector3d expect = p->m_pos + vector3d{10 * g_cosTable[40], 0, 10 * g_sinTable[40]};
    EXPECT_TRUE(Near(World(p->m_polygons[0].verts[0]), expect));
}

TEST_F(RingRenderTest, FourBandsOfTheMostPositionsStayWithinTheSlots) {
    // An arc of 39 gives the most quads: 39 / 20 is a step of 1 and so 39 quads, while at 40 the
    // step becomes 2 and the count falls to 20.
    CEffectPrim* p = Ring(23, 39, 5, 90);  // step 1: 40 positions
    for (EffectBand& b : p->m_band) b = p->m_band[0];
    p->RenderRing(g_identityMatrix);
    EXPECT_EQ(TakeTriangles(), 4 * 39 * 2);
}

TEST(RingStepTest, RiseStepAimsAtTheHalfSineAndFreezes) {
    // This test has no fixture, so it fills the trig tables itself before RiseStep reads them.
    InitTrigTables();
    EffectBand b;
    b.m_height = 10;
    // An edge aims at height * sin(tick), shaped by a half sine across the edges that is 0 at
    // edges 0 and 20 and full at edge 10. Tick 30 gives the middle edge 10 * 0.5 = 5.
    const std::tuple<int, int, float, uint8_t> rows[] = {
        // tick, edge, height after, done
        {30, 10, 5.0f, 0},
        {90, 10, 10.0f, 0},
        {90, 0, 0.0f, 0},
        {30, 20, 0.0f, 0},
    };
    for (const auto& [tick, edge, height, done] : rows) {
        b = EffectBand{};
        b.m_height = 10;
        b.m_tick = tick;
        ring::RiseStep(b);
        EXPECT_NEAR(b.m_seg[edge], height, 1e-4) << tick << "/" << edge;
        EXPECT_EQ(b.m_segDone[edge], done);
    }
    b = EffectBand{};
    b.m_height = 10;
    b.m_seg[10] = 12;  // above full: held there and done
    b.m_tick = 95;
    ring::RiseStep(b);
    EXPECT_FLOAT_EQ(b.m_seg[10], 10);
    EXPECT_EQ(b.m_segDone[10], 1);
}

TEST(RingStepTest, SpinAndFadesWrapFloorAndCap) {
    EffectBand b;
    b.m_startAngle = 358;
    // 358 + 5 = 363 wraps to 3. In the fades below, 3 - 5 stops at 0 and 0 + 50 stops at the cap
    // of 40.
    ring::Spin(b, 5);
    EXPECT_EQ(b.m_startAngle, 3);
    b.m_alpha = 3;
    ring::FadeOut(b, 5);
    EXPECT_EQ(b.m_alpha, 0);
    ring::FadeIn(b, 50, 40);
    EXPECT_EQ(b.m_alpha, 40);
    // In C++ -1 % 360 is -1, so a negative angle needs a full turn added to land in 0 to 359.
    EXPECT_EQ(ring::WrapDeg(-1), 359);
    EXPECT_EQ(ring::WrapDeg(720), 0);
}

}  // namespace
