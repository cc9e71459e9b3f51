// Light boxes, wall strips, ground quads (37, 48, 55, 56) and the tube, streak and dome
// kinds (38, 44, 61).
#include <algorithm>

#include "tests/effect/band_kind_fixture.h"

namespace {

using namespace tol::test;

class GroundQuadTest : public BandFamilyTest {};

// The alpha climbs by 9 a tick to 81 at tick 9, then drops by 1 a tick: 80 at tick 10, 1 at tick
// 89 and 0 at tick 90, when the band goes off and draws nothing.
TEST_F(GroundQuadTest, ALightBoxIsDrawnForItsFirst89TicksAndSwitchesOffIn90) {
    CEffectPrim* p = Launch(37);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_height = 30, b.m_seg[0] = 5, b.m_seg[1] = 3;
    struct Row {
        int tick;
        int alpha;
        int quads;
    };
    const Row rows[] = {{1, 9, 6}, {9, 81, 6}, {10, 80, 6}, {89, 1, 6}, {90, 0, 0}};
    for (const Row& row : rows) {
        // The band counts its own ticks, so the distance to the next row is taken from m_tick and
        // the rows must ascend.
        Ticks(*p, row.tick - b.m_tick);
        EXPECT_EQ(b.m_alpha, row.alpha) << row.tick;
        EXPECT_EQ(Frame(*p), row.quads) << row.tick;
    }
    EXPECT_EQ(b.m_on, 0);
    EXPECT_FLOAT_EQ(b.m_seg[2], g_sinTable[90] * 30) << "the walls at full height";
}

TEST_F(GroundQuadTest, TheLightBoxFloorIsDrawnInBothWindingsAtHalfAlpha) {
    CEffectPrim* p = Launch(37);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_alpha = 81, b.m_seg[0] = 5, b.m_seg[1] = 3, b.m_seg[2] = 10;
    // Quads 0 to 3 are the walls, 4 and 5 the floor, once in each winding.
    ASSERT_EQ(Frame(*p), 6);
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(Alpha(*p, q), 81);
        EXPECT_EQ(DestBlend(*p, q), 6) << "walls alpha-blended";
    }
    // Integer halving: 81 / 2 gives 40.
    EXPECT_EQ(Alpha(*p, 4), 40);
    EXPECT_EQ(DestBlend(*p, 4), 2);
    // Triangle 8 is the first of quad 4 and triangle 11 the second of quad 5, so the two floor
    // quads are compared at a corner they share.
    EXPECT_FLOAT_EQ(p->m_polygons[8].verts[0].x, p->m_polygons[11].verts[0].x) << "A first, then last";
    // Slots 0 and 1 were set after the launch and no tick has run, so it is the drawing that
    // leaves this corner in m_shift. At angle 0 it comes to 5 * 1 - 3 * 0 = 5.
    EXPECT_FLOAT_EQ(b.m_shift.x, 5 * g_cosTable[0] - 3 * g_sinTable[0]);
}

TEST_F(GroundQuadTest, WallStripSwingsWithTheModesPeriod) {
    struct Row {
        float mode;
        int period;
        uint32_t rgb;
        int destBlend;
    };
    // Mode 1 swings twice as fast as the others: a full turn in 90 ticks is 4 degrees a tick, in
    // 180 ticks 2 degrees.
    const Row rows[] = {{1.0f, 90, 0xFF9B9B, 6},
                        {2.0f, 180, 0x9BFF9B, 6},
                        {3.0f, 180, 0xFFFF64, 2},
                        {4.0f, 180, 0xFF9696, 2},
                        {7.0f, 180, 0xFFFFFF, 2}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(48);
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_alpha = 50, b.m_seg[0] = row.mode;
        // Both start outside the 10 to 30 swing, on the wrong side, so the first tick replaces
        // them.
        float lo = 100, hi = 0;
        for (int t = 0; t < row.period; ++t) {
            Ticks(*p, 1);
            lo = std::min(lo, b.m_height), hi = std::max(hi, b.m_height);
        }
        EXPECT_EQ(b.m_arc, 0) << row.mode << ": a whole period";
        EXPECT_NEAR(lo, 10, 0.01);
        EXPECT_NEAR(hi, 30, 0.01);
        ASSERT_EQ(Frame(*p), 1);
        EXPECT_EQ(Rgb(*p, 0), row.rgb);
        EXPECT_EQ(DestBlend(*p, 0), row.destBlend);
    }
}

TEST_F(GroundQuadTest, GroundStripeSlidesWrapsAndDrawsOnlyItsCodes) {
    struct Row {
        uint8_t code;
        int quads;
        uint32_t rgb;
        bool front;
        int alphaAt10;
    };
    // The alpha and the drawing depend on the code separately: 33 brightens as fast as 12 and 32,
    // yet like 3 it has no quad.
    const Row rows[] = {{0, 1, 0xE1E1FF, false, 120},
                        {12, 1, 0xFFFFB9, false, 200},
                        {32, 1, 0x1919FF, true, 200},
                        {3, 0, 0, false, 120},
                        {33, 0, 0, false, 200}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(56);
        EffectBand& b = p->m_band[0];
        // Slot 1 starts at 195, close enough to 200 that ten ticks carry it over the wrap.
        b.m_on = 1, b.m_segDone[0] = row.code, b.m_height = 2, b.m_seg[2] = 10, b.m_seg[1] = 195, b.m_seg[3] = 1;
        Ticks(*p, 10);
        EXPECT_EQ(b.m_alpha, row.alphaAt10) << int(row.code);
        EXPECT_LT(b.m_seg[1], 200) << "wrapped back by 200";
        ASSERT_EQ(Frame(*p), row.quads) << int(row.code);
        // With no quad drawn there is no colour to read.
        if (!row.quads) continue;
        EXPECT_EQ(Rgb(*p, 0), row.rgb);
        EXPECT_EQ(Front(*p, 0), row.front);
    }
}

TEST_F(GroundQuadTest, GroundPatchFadesInAndOut) {
    CEffectPrim* p = Launch(55);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_height = 2, b.m_radius = 5;
    // Up to 80 by tick 20, held to tick 50, then down by 2 a tick. That reaches 0 at tick 90, so
    // the row at 100 checks that the alpha stays there and does not run on to -20.
    const std::pair<int, int> rows[] = {{20, 80}, {50, 80}, {60, 60}, {100, 0}};
    for (const auto& [tick, alpha] : rows) {
        Ticks(*p, tick - b.m_tick);
        EXPECT_EQ(b.m_alpha, alpha) << tick;
    }
    EXPECT_EQ(Frame(*p), 0) << "alpha 0 is not drawn";
}

class TubeTest : public BandFamilyTest {
protected:
    void SetUp() override {
        BandFamilyTest::SetUp();
        m_world.m_player = &m_player;
        // The same id goes into slot 0 of the tube as its target, so the lookup has to recognise
        // the player's own id and return m_player.
        g_session.m_aid = 2000001;
        m_player.m_pos = vector3d{30, 0, 100};
    }
    void TearDown() override {
        BandFamilyTest::TearDown();
        // The world points at a member of this fixture, so the pointer must not outlive it.
        m_world.m_player = nullptr;
    }
    Carrier m_player;
};

TEST_F(TubeTest, TheTubeFindsThePlayerByItsOwnIdAndGoesWhenTheTargetDoes) {
    CEffectPrim* p = Launch(38);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_height = 1, b.m_seg[0] = 2000001, b.m_seg[4] = 2;
    Ticks(*p, 1);
    EXPECT_EQ(b.m_on, 1);
    // Both ends are raised by 8, which is negative in y: the far end above the player, the near
    // end above the effect.
    EXPECT_EQ(b.m_to, (vector3d{30, -8, 100}));
    EXPECT_EQ(b.m_from, (vector3d{0, -8, 100}));
    // The target is looked up again in the tick, so losing it ends a tube that is already running,
    // and at once, without a fade.
    b.m_seg[0] = 77;  // no such actor
    Ticks(*p, 1);
    EXPECT_EQ(b.m_on, 0);
    EXPECT_EQ(b.m_alpha, 0);
    EXPECT_EQ(Frame(*p), 0);
}

TEST_F(TubeTest, ModeTwoBrightensHoldsThenFadesAndReachesTheTargetAtTick15) {
    CEffectPrim* p = Launch(38);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_height = 1, b.m_seg[0] = 2000001, b.m_seg[4] = 2;
    // Up by 6 a tick, 14 * 6 = 84 and 19 * 6 = 114, then held to tick 40 and down by 3 a tick: 114
    // - 10 * 3 = 84 at tick 50.
    const std::pair<int, int> rows[] = {{14, 84}, {19, 114}, {40, 114}, {41, 111}, {50, 84}};
    for (const auto& [tick, alpha] : rows) {
        Ticks(*p, tick - b.m_tick);
        EXPECT_EQ(b.m_alpha, alpha) << tick;
        if (tick == 14) {
            ASSERT_EQ(Frame(*p), 20);
            EXPECT_EQ(Rgb(*p, 0), 0x006496u);
            EXPECT_EQ(Rgb(*p, 10), 0xFF3200u);
            // The second set of ten quads has twice the alpha, here 168, kept to one byte.
            EXPECT_EQ(Alpha(*p, 10), (2 * 84) & 0xFF);
        }
    }
    // Tick 14 reaches sin 84 of the way; from 15 on the far ring sits on the target.
    b.m_tick = 14;
    Frame(*p);
    const float tipX14 = p->m_polygons[0].verts[2].x;
    b.m_tick = 15;
    Frame(*p);
    const float tipX15 = p->m_polygons[0].verts[2].x;
    EXPECT_LT(tipX14, tipX15);
    b.m_tick = 40;
    Frame(*p);
    // At tick 40 the angle would be 240, whose sine is negative; an equal tip shows that the reach
    // stays full after tick 15.
    EXPECT_FLOAT_EQ(p->m_polygons[0].verts[2].x, tipX15);
}

TEST_F(TubeTest, StreakStaysDarkTenTicksBrightensTo150ThenFades) {
    CEffectPrim* p = Launch(44);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_seg[0] = 1, b.m_seg[1] = 1, b.m_segDone[1] = 3;
    // From tick 10 the alpha gains 15 a tick, 150 at tick 20, then loses 5 a tick: 150 - 5 * 5 =
    // 125.
    const std::pair<int, int> rows[] = {{10, 0}, {20, 150}, {25, 125}};
    for (const auto& [tick, alpha] : rows) {
        Ticks(*p, tick - b.m_tick);
        EXPECT_EQ(b.m_alpha, alpha) << tick;
    }
    EXPECT_FLOAT_EQ(b.m_radius, 25);
    const std::tuple<uint8_t, uint32_t, int, bool> codes[] = {
        {0, 0xE1E150, 2, false}, {1, 0xFFFFFF, 2, false}, {2, 0x3737FF, 2, true}, {9, 0xC8C8FF, 6, false}};
    for (const auto& [code, rgb, blend, front] : codes) {
        b.m_segDone[0] = code;
        ASSERT_EQ(Frame(*p), 1);
        EXPECT_EQ(Rgb(*p, 0), rgb);
        EXPECT_EQ(DestBlend(*p, 0), blend);
        EXPECT_EQ(Front(*p, 0), front);
    }
}

TEST_F(TubeTest, TheDomeFacesItsMasterOrSpinsAndAlwaysTakes90Slots) {
    m_master.m_roty = 100;
    struct Row {
        uint8_t code;
        int startAfter3;
    };
    // For code 1 the 370 wraps to 10 and 20 is added, which makes 30.
    const Row rows[] = {{1, 370 - 360 + 20}, {0, 10}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(61);
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_height = 5, b.m_segDone[0] = row.code;
        Ticks(*p, 3);
        EXPECT_EQ(b.m_startAngle, row.startAfter3) << int(row.code);
        b.m_alpha = 0;
        // 45 quads of two triangles fill the 90 slots. The ground patch, by contrast, skips
        // drawing at alpha 0.
        EXPECT_EQ(Frame(*p), 45) << "alpha 0 still draws";
    }
    CEffectPrim* p = Launch(61);
    for (EffectBand& b : p->m_band) b.m_on = 1;
    EXPECT_EQ(Frame(*p), 180) << "four bands, 360 slots";
}

TEST(TangentCornerTest, StepsAlongBothTangents) {
    vector3d out;
    // The last two factors are 1 and 0, so x and z each keep one product and show one tangent
    // alone: x is 10 - 0.75 = 9.25, z is 30 + 2 = 32. Only the second step, 3 * 0.5, changes the
    // height, to 21.5.
    CEffectPrim::TangentCorner(2, 3, 0.5f, 0.25f, 1.0f, 0.0f, out, vector3d{10, 20, 30});
    EXPECT_FLOAT_EQ(out.x, 10 + 2 * 0 - 3 * 0.25f * 1);
    EXPECT_FLOAT_EQ(out.y, 20 + 3 * 0.5f);
    EXPECT_FLOAT_EQ(out.z, 30 + 2 * 1 + 3 * 0.25f * 0);
}

}  // namespace
