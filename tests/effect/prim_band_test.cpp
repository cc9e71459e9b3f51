// What the band kinds share: the band square presets, the band sprite colour codes, the
// wandering angle and the trail shifts.
#include "effect/primitives/prim_band.h"

#include "tests/effect/prim_kind_fixture.h"

namespace {

using namespace tol::test;

// The render tests launch a primitive through the fixture, write its band fields by hand and call
// one render method directly. They tick nothing in between, so what is drawn follows from the
// values just set. Results are read from the triangle count and from m_polygons.
class BandRenderTest : public PrimKindTest {};

struct SquareRow {
    // Goes into m_scale, which here picks a preset by exact value: 15 gives green, while 15.5
    // matches no preset and falls back to white at the fixed angle.
    float preset;
    int16_t startAngle;
    // Matters for preset 4 only: with 4.0 the square keeps its own start angle of 30, with 2.0 it
    // takes the fixed 23.
    float seg4;
    int triangles;
    uint32_t colour;  // alpha 100
    int32_t destBlend;
    bool front;
    // Either the row's own startAngle (30) or band 1's fixed angle (23); the two differ so that a
    // mix-up shows.
    int angle;  // of corner 1
};

TEST_F(BandRenderTest, BandSquarePresets) {
    const SquareRow rows[] = {
        {0, 30, 0, 2, 0x64FFFFFF, 6, false, 30},     {15, 30, 0, 2, 0x6423FF23, 2, false, 23},
        {17, 30, 0, 2, 0x646969FF, 2, false, 23},    {18, 30, 0, 2, 0x642323FF, 2, false, 23},
        {100, 30, 0, 4, 0x64FFFFFF, 2, false, 30},   {101, 30, 0, 4, 0x64FF0000, 2, false, 23},
        {102, 30, 0, 2, 0x64FFFF00, 2, false, 23},   {110, 30, 0, 2, 0x64FFFFFF, 6, false, 30},
        {111, 30, 0, 2, 0x643737FF, 2, false, 30},   {112, 30, 0, 2, 0x6469E169, 2, false, 30},
        {113, 30, 0, 2, 0x640505FF, 2, true, 30},    {114, 30, 0, 2, 0x649B0505, 2, true, 30},
        {4, 30, 4.0f, 2, 0x64FFFFFF, 2, false, 30},  {4, 30, 2.0f, 2, 0x64FFFFFF, 2, false, 23},
        {15.5f, 30, 0, 2, 0x64FFFFFF, 2, false, 23},
    };
    for (const SquareRow& row : rows) {
        CEffectPrim* p = Launch(26);
        p->m_scale = row.preset;
        EffectBand& b = p->m_band[1];  // band 1: the fixed angle is 23
        b.m_on = 1, b.m_alpha = 100, b.m_radius = 10, b.m_startAngle = row.startAngle, b.m_seg[4] = row.seg4;
        b.m_tilt = 90;  // full size
        p->RenderBandSquares(g_identityMatrix);
        EXPECT_EQ(TakeTriangles(), row.triangles) << row.preset;
        const PrimPolygon& t = p->m_polygons[0];
        EXPECT_EQ(t.verts[0].diffuse, row.colour) << row.preset;
        EXPECT_EQ(t.destAlphaMode, row.destBlend) << row.preset;
        EXPECT_EQ(t.verts[0].rhw == 1.0f, row.front) << row.preset;
        // The square lies flat, so only x and z move: at angle 30 and radius 10 the corner is
        // about 8.66 along x and 5 along z from m_pos.
        const vector3d c1 = p->m_pos + vector3d{10 * g_cosTable[row.angle], 0, 10 * g_sinTable[row.angle]};
        EXPECT_TRUE(Near(b.m_shift + p->m_pos, c1)) << row.preset;
        // A front square has rhw set to 1, so its vertices no longer carry a depth to work back
        // from. Its corner is checked through m_shift alone.
        if (!row.front) {
            EXPECT_TRUE(Near(World(t.verts[0]), c1)) << row.preset;
        }
    }
}

TEST_F(BandRenderTest, BandSquareSizeSwingsWithItsPulse) {
    // All three rows fit radius - 1 + sin(tilt): with radius 10, a tilt of 90 gives 10, 270 gives
    // 8 and 0 gives 9.
    const std::pair<int16_t, float> rows[] = {{90, 10.0f}, {270, 8.0f}, {0, 9.0f}};
    for (const auto& [tilt, l] : rows) {
        CEffectPrim* p = Launch(26);
        p->m_scale = 0;
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_radius = 10, b.m_tilt = tilt;
        p->RenderBandSquares(g_identityMatrix);
        TakeTriangles();
        EXPECT_NEAR(b.m_shift.x, l, 1e-4) << tilt;
    }
}

struct CodeRow {
    // Signed so that a row can hold -1, which the cast below stores as 255 in the band's unsigned
    // byte.
    int8_t code;
    // Splits code 9 into its own colours: 1 to 6 draw, 7 draws nothing.
    uint8_t sub;
    int triangles;
    // 101 is 0x65. Code 18 halves it, and the odd value shows the rounding: 101 / 2 gives 50, or
    // 0x32.
    uint32_t colour;  // band alpha 101
    int32_t destBlend;
    bool mirrored;
};

TEST_F(BandRenderTest, BandSpriteColourCodes) {
    const CodeRow rows[] = {
        {0, 0, 2, 0x65FFFFFF, 6, false}, {1, 0, 2, 0x659696FA, 2, false},  {2, 0, 2, 0x658282FA, 2, true},
        {3, 0, 2, 0x65C8C864, 2, true},  {4, 0, 2, 0x65FFFFFF, 6, true},   {7, 0, 2, 0x65FFFFFF, 2, true},
        {8, 0, 2, 0x6587FF87, 6, true},  {9, 1, 2, 0x65FF8787, 6, true},   {9, 2, 2, 0x65FFCD87, 6, true},
        {9, 3, 2, 0x65FFFF87, 6, true},  {9, 4, 2, 0x65FFFFFF, 6, true},   {9, 5, 2, 0x658787FF, 6, true},
        {9, 6, 2, 0x65FFFFFF, 2, true},  {9, 7, 0, 0, 0, false},           {10, 0, 2, 0x65FAFA96, 2, true},
        {11, 0, 2, 0x65DCFADC, 2, true}, {12, 0, 2, 0x65FCAB8F, 6, true},  {13, 0, 2, 0x65FA6464, 2, true},
        {14, 0, 2, 0x655E0000, 6, true}, {15, 0, 2, 0x65FFC8FF, 6, false}, {16, 0, 2, 0x65000000, 6, true},
        {17, 0, 2, 0x65FFB4B4, 6, true}, {18, 0, 2, 0x32FFFFFF, 2, true},  {23, 0, 2, 0x65FFFFFF, 2, true},
        {5, 0, 0, 0, 0, false},          {6, 0, 0, 0, 0, false},           {19, 0, 0, 0, 0, false},
        {22, 0, 0, 0, 0, false},         {24, 0, 0, 0, 0, false},          {-1, 0, 0, 0, 0, false},
    };
    for (const CodeRow& row : rows) {
        CEffectPrim* p = Launch(33);
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_alpha = 101, b.m_radius = 10, b.m_center = vector3d{0, 0, 100};
        b.m_segDone[2] = static_cast<uint8_t>(row.code), b.m_segDone[3] = row.sub;
        p->RenderBandSprites(g_identityMatrix);
        EXPECT_EQ(TakeTriangles(), row.triangles) << int(row.code) << "/" << int(row.sub);
        // A code that draws nothing leaves no polygon of its own to look at.
        if (!row.triangles) continue;
        const PrimPolygon& t = p->m_polygons[0];
        EXPECT_EQ(t.verts[0].diffuse, row.colour) << int(row.code);
        EXPECT_EQ(t.destAlphaMode, row.destBlend) << int(row.code);
        // corners absolute: corner 1 (angle 0) or, mirrored, corner 2 (angle 90) comes first
        const vector3d first = row.mirrored ? vector3d{0, 0, 110} : vector3d{10, 0, 100};
        EXPECT_TRUE(Near(World(t.verts[0]), first)) << int(row.code);
    }
}

TEST_F(BandRenderTest, BandSpritesSkipFaintAndOffBandsAndResetAWildPulse) {
    CEffectPrim* p = Launch(33);
    for (EffectBand& b : p->m_band) b.m_on = 1, b.m_alpha = 50, b.m_radius = 10, b.m_center = vector3d{0, 0, 100};
    p->m_band[1].m_alpha = 0;
    // Any nonzero value is not enough to be on: 2 counts as off here.
    p->m_band[2].m_on = 2;
    p->m_band[3].m_seg[8] = 400;
    p->m_band[3].m_seg[9] = 10.0f;
    p->RenderBandSprites(g_identityMatrix);
    // Bands 0 and 3 remain, at two triangles each.
    EXPECT_EQ(TakeTriangles(), 4);
    EXPECT_FLOAT_EQ(p->m_band[3].m_seg[8], 0);
    // Skipped bands take no polygon slots, so band 3 starts at polygon 2. Its first corner would
    // be at x 10 from the radius alone.
    EXPECT_TRUE(Near(World(p->m_polygons[2].verts[0]), vector3d{14, 0, 100})) << "shifted 4 along x";
}

struct ShiftRow {
    int tick;
    int headStep;
    int16_t alpha[4];  // after, from 200, 100, 60, 10
};

// Band k is refilled only once the tick is above k. Band 1 loses headStep from the head's alpha
// (200 - 150 = 50), and later bands lose 25 from the one in front (100 - 25 = 75, 60 - 25 = 35).
TEST(TrailShiftTest, EachBandTakesTheOneInFrontFainter) {
    const ShiftRow rows[] = {
        {1, 150, {200, 100, 60, 10}}, {2, 150, {200, 50, 60, 10}},  {3, 150, {200, 50, 75, 10}},
        {4, 150, {200, 50, 75, 35}},  {4, 100, {200, 100, 75, 35}},
    };
    for (const ShiftRow& row : rows) {
        EffectBand b[4];
        const int16_t start[4] = {200, 100, 60, 10};
        for (int k = 0; k < 4; ++k) {
            b[k].m_alpha = start[k];
            // Centre, radius and m_segDone[0] all start as the band's own index, so after the
            // shift each shows which band it was copied from.
            b[k].m_center = vector3d{float(k), 0, 0};
            b[k].m_radius = float(k);
            b[k].m_segDone[0] = uint8_t(k);
        }
        band::ShiftTrail(b, {row.tick, row.headStep});
        for (int k = 0; k < 4; ++k) EXPECT_EQ(b[k].m_alpha, row.alpha[k]) << row.tick << " band " << k;
        if (row.tick > 3) {
            EXPECT_EQ(b[3].m_center.x, 2) << "band 2 went into 3 before 1 went into 2";
            EXPECT_EQ(b[1].m_segDone[0], 0);
            EXPECT_EQ(b[2].m_radius, 1);
        }
    }
}

TEST(TrailShiftTest, TheBobbingTrailFillsOnlyBandsThatAreOn) {
    EffectBand b[4];
    for (EffectBand& x : b) x.m_on = 1, x.m_alpha = 200, x.m_radius = 3, x.m_seg[7] = 9;
    b[2].m_on = 0;
    b[3].m_on = 0xFF;  // -1: off
    band::ShiftTrailIntoOnBands(b);
    // Band 1 takes the head's alpha less 50 and its radius plus 0.5, while m_seg[7] is cleared
    // rather than copied.
    EXPECT_EQ(b[1].m_alpha, 150);
    EXPECT_FLOAT_EQ(b[1].m_radius, 3.5f);
    EXPECT_EQ(b[1].m_seg[7], 0);
    // Set by the shift itself, as the test never writes it. RenderBandSprites reads this same
    // field as its colour code.
    EXPECT_EQ(b[1].m_segDone[2], 2);
    EXPECT_EQ(b[2].m_alpha, 200);
    EXPECT_EQ(b[3].m_alpha, 200);
}

TEST(WanderTest, TurnsAtRandomPointsAndStaysInACircle) {
    const std::tuple<float, float, float, float> rows[] = {
        // current, target -> current, target (rand-free rows)
        {10, 20, 11, 20},
        {359, 400, 359, 400},  // held at 359, still below the target
        {0.5f, 0, 0, 359},     // the integer part 0 turns it at 359
    };
    for (int i = 0; i < 3; ++i) {
        // Plain auto copies the row, so Wander can change c and t in place; a reference would bind
        // to const values.
        auto [c, t, c2, t2] = rows[i];
        band::Wander(c, t);
        EXPECT_FLOAT_EQ(c, c2) << i;
        EXPECT_FLOAT_EQ(t, t2) << i;
    }
    // Past its target going up: the new target is rand() mod the integer part (2).
    RandReplay replay(11);
    // This takes the draw that Wander will make, and the srand below rewinds the sequence so that
    // Wander gets the same number. The divisor is 2 because 1.5 steps to 2.5, whose integer part
    // is 2.
    const int expect = std::rand() % 2;
    std::srand(11);
    float c = 1.5f, t = 2;
    band::Wander(c, t);
    EXPECT_FLOAT_EQ(c, 2.5f);
    EXPECT_FLOAT_EQ(t, float(expect));
}

}  // namespace
