// Trail darts (119, 120, 122, 125, 126), dome wall and funnel (121, 129), glow, stream
// and bolt (131, 133, 134), wandering lights and sparkle squares (130, 132); and the
// guards every kind of these families keeps against bad band data.
#include "tests/effect/band_kind_fixture.h"

namespace {

using namespace tol::test;

// Puts a player with aid 99 a hundred units along +x from the primitive, so a dart that carries 99
// as its target id finds somebody to home on. A dart carrying an id nobody has finds no target.
class DartTest : public BandFamilyTest {
protected:
    void SetUp() override {
        BandFamilyTest::SetUp();
        m_world.m_player = &m_player;
        g_session.m_aid = 99;
        m_player.m_pos = vector3d{100, 0, 100};
    }
    void TearDown() override {
        // The world holds a bare pointer to this fixture's member. It is cleared only after the
        // base teardown, so the base class still sees the player while it runs.
        BandFamilyTest::TearDown();
        m_world.m_player = nullptr;
    }
    Carrier m_player;
};

// The start ticks -3 to 0 stagger the four bands. Band 0 needs three ticks to reach 0 and moves
// first on the fourth, when t is 1, by its speed of 0.8. Alpha stands at 225 at t = 10 and then
// loses 5 a tick, so it runs out after 45 ticks and the band goes off one tick later, at 56.
TEST_F(DartTest, AStraightDartWithTheScriptValues) {
    CEffectPrim* p = Launch(119);
    p->m_offset = vector3d{50, 0, 100};  // straight along +x
    const int starts[4] = {-3, -2, -1, 0};
    for (int k = 0; k < 4; ++k) p->m_band[k].m_on = 1, p->m_band[k].m_tick = starts[k], p->m_band[k].m_radius = 20;
    EffectBand& b = p->m_band[0];
    b.m_seg[1] = 0.8f;
    Ticks(*p, 3);
    EXPECT_FLOAT_EQ(b.m_center.x, 0) << "delayed";
    Ticks(*p, 1);
    EXPECT_EQ(b.m_startAngle, 0);
    EXPECT_FLOAT_EQ(b.m_center.x, 0.8f);
    Ticks(*p, 9);  // t = 10
    EXPECT_EQ(b.m_alpha, 225);
    int offAt = 0;
    // The bound of 100 makes a dart that never switches off fail the check below with offAt still
    // 0, instead of looping forever.
    for (int t = 11; t < 100 && !offAt; ++t) {
        Ticks(*p, 1);
        if (b.m_on == 0) offAt = t;
    }
    EXPECT_EQ(offAt, 10 + 225 / 5 + 1);
}

// The front band fades by itself and the bands behind it take their alpha from the band ahead.
// From 225 at tick 10, two ticks give 220 and then 215, so band 1 holds 172.
TEST_F(DartTest, TrailCopiesKeepEightyPercentOfTheBandAhead) {
    CEffectPrim* p = Launch(119);
    for (EffectBand& b : p->m_band) b.m_on = 1;
    p->m_band[0].m_alpha = 225;
    p->m_band[0].m_tick = 10;  // t 11 .. 13: fading by 5
    Ticks(*p, 2);
    // t = 12 shifted: band 1 holds 80 percent of 215.
    EXPECT_EQ(p->m_band[1].m_alpha, static_cast<int>(215 * 0.8f));
    // Calling the shift directly leaves the front band at 225, as no tick fades it. Three shifts
    // are enough for its value to reach the last band, cut to a whole number at each step: 180,
    // 144, then 115 from 115.2.
    p->m_band[0].m_alpha = 225, p->m_band[1].m_alpha = 0;
    p->ShiftDartTrail();
    p->ShiftDartTrail();
    p->ShiftDartTrail();
    EXPECT_EQ(p->m_band[1].m_alpha, 180);
    EXPECT_EQ(p->m_band[2].m_alpha, 144);
    EXPECT_EQ(p->m_band[3].m_alpha, 115);
}

// The first tick adds nothing, so alpha is 6 * (t - 1) while it rises: 6 at tick 2 and 54 at tick
// 10. Tick 11 is the first fall, to 51.
TEST_F(DartTest, AFaintDartRisesBySixAndFallsByThree) {
    CEffectPrim* p = Launch(126);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_radius = 5;
    const std::pair<int, int> rows[] = {{2, 6}, {10, 54}, {11, 51}};
    for (const auto& [tick, alpha] : rows) {
        // Each row names an absolute tick and the band's own counter gives the distance still to
        // go, so the rows must stay in rising order.
        Ticks(*p, tick - b.m_tick);
        EXPECT_EQ(b.m_alpha, alpha) << tick;
    }
    ASSERT_EQ(Frame(*p), 1);
    EXPECT_EQ(Rgb(*p, 0), 0x50FF50u);
}

// The target id travels in the y of m_offset, which is no coordinate here. The player lies
// straight along +x, heading 0, so the dart starts at 90 degrees to it and from tick 6 turns 5
// degrees a tick towards it: 90, then 85.
TEST_F(DartTest, AHomingDartLeavesAtRightAnglesAndCurlsOntoItsTarget) {
    CEffectPrim* p = Launch(122);
    p->m_offset.y = 99;  // the player
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_seg[1] = 1, b.m_center = p->m_pos;
    Ticks(*p, 1);
    EXPECT_EQ(b.m_startAngle, 90);
    Ticks(*p, 4);
    EXPECT_EQ(b.m_startAngle, 90) << "no steering up to tick 5";
    Ticks(*p, 1);
    EXPECT_EQ(b.m_startAngle, 85);
}

// The player disappears just before tick 30, which sets m_segDone[1] to 20. The value holds
// through tick 50 and drops to 10 at tick 51, and the fade of 5 a tick begins one tick after that.
TEST_F(DartTest, AHomingDartWhoseTargetVanishesTurnsHomeThenFades) {
    CEffectPrim* p = Launch(122);
    p->m_offset.y = 99;
    for (EffectBand& b : p->m_band) b.m_on = 1, b.m_alpha = 200;
    EffectBand& b = p->m_band[0];
    b.m_seg[1] = 1, b.m_center = p->m_pos;
    Ticks(*p, 29);
    m_world.m_player = nullptr;
    Ticks(*p, 1);
    EXPECT_EQ(b.m_segDone[1], 20) << "tick 30";
    Ticks(*p, 20);
    EXPECT_EQ(b.m_segDone[1], 20);
    Ticks(*p, 1);
    EXPECT_EQ(b.m_segDone[1], 10) << "tick 51, after its turn";
    const int16_t before = p->m_band[1].m_alpha;
    Ticks(*p, 1);
    EXPECT_EQ(p->m_band[1].m_alpha, before - 5) << "fading from tick 52";
}

TEST_F(DartTest, AVeeringDartDrawsItsSpreadAndWithoutTargetOnlyFades) {
    CEffectPrim* p = Launch(125);
    p->m_offset.y = 99;
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_center = p->m_pos;
    // The one scripted draw sets the starting angle: 30 % 21 is 9, so the dart leaves at 34
    // degrees. The draw count shows that rand is asked just once.
    Script({30});
    Ticks(*p, 1);
    EXPECT_EQ(b.m_startAngle, 25 + 30 % 21);
    EXPECT_EQ(Drawn(), 1u);

    CEffectPrim* q = Launch(125);
    q->m_offset.y = 5;  // nobody
    EffectBand& c = q->m_band[0];
    c.m_on = 1, c.m_startAngle = 100;
    // Six ticks bring five rises of 8 and a single fade of 5, so alpha ends at 35. In the same
    // time the angle has moved by only one degree.
    Ticks(*q, 6);
    EXPECT_EQ(c.m_startAngle, 99);
    EXPECT_EQ(c.m_alpha, 5 * 8 - 5) << "from tick 6 each tick rises by 8 and fades by 5";
}

// The launch happens while drawing and not while ticking: two frames at the same tick 16 launch
// effect 552 twice, and the emitter itself adds no quads. The launched effect gets the tick in the
// x of m_targetPos, and a y that is 0 at tick 16 and 1 at tick 8.
TEST_F(DartTest, TheEmitterLaunchesEveryEighthTickOncePerDrawnFrame) {
    CEffectPrim* p = Launch(120);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_tick = 16, b.m_center = vector3d{1, 2, 3};
    EXPECT_EQ(Frame(*p), 0);
    Frame(*p);
    ASSERT_EQ(m_player.CountEffect(552), 2);
    const CTolEffect* e = m_player.m_effectList.back();
    EXPECT_EQ(e->m_offset, (vector3d{1, 2, 3}));
    EXPECT_EQ(e->m_targetPos, (vector3d{16, 0, 0}));
    b.m_tick = 8;
    Frame(*p);
    EXPECT_EQ(m_player.m_effectList.back()->m_targetPos, (vector3d{8, 1, 0}));
    b.m_tick = 9;
    Frame(*p);
    EXPECT_EQ(m_player.CountEffect(552), 3);
    // Still at tick 9, where 552 was just skipped, a set m_segDone[0] launches 556, so this launch
    // does not wait for an eighth tick.
    b.m_segDone[0] = 1;
    Frame(*p);
    EXPECT_EQ(m_player.CountEffect(556), 1);
}

class DomeWallTest : public BandFamilyTest {};

// An arc of 315 gives 21 quads and a full 360 gives 20, yet in both cases the last quad's u starts
// at 19/21. Arcs of 19 and less, negative ones included, draw nothing.
TEST_F(DomeWallTest, ArcsStepsAndTheLastUStrip) {
    struct Row {
        int16_t arc;
        int quads;
        float lastU0;
    };
    const Row rows[] = {{315, 21, 19.0f / 21}, {360, 20, 19.0f / 21}, {19, 0, 0}, {0, 0, 0}, {-1, 0, 0}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(121);
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_alpha = 100, b.m_arc = row.arc, b.m_radius = 10, b.m_tilt = 90;
        ASSERT_EQ(Frame(*p), row.quads) << row.arc;
        if (!row.quads) continue;
        // A quad is stored as two triangles, so the last quad's first triangle sits at 2 * quads -
        // 2, which is 40 for 21 quads.
        EXPECT_FLOAT_EQ(p->m_polygons[2 * row.quads - 2].verts[0].u, row.lastU0) << row.arc;
    }
}

// Alpha climbs by 5 a tick to 180 at tick 36 and holds. With a duration of 100 it starts down at
// tick 60, so tick 70 is the eleventh fall: 180 - 55 = 125.
TEST_F(DomeWallTest, FadesAndTheMasterOffsetCap) {
    CEffectPrim* p = Launch(121);
    p->m_duration = 100;
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_height = 10;
    const std::pair<int, int> rows[] = {{36, 180}, {59, 180}, {60, 175}, {70, 125}};
    for (const auto& [tick, alpha] : rows) {
        Ticks(*p, tick - b.m_tick);
        EXPECT_EQ(b.m_alpha, alpha) << tick;
    }
    EXPECT_FLOAT_EQ(b.m_seg[10], 10 * g_sinTable[90] * g_sinTable[70]);
    CEffectPrim* q = Launch(121);
    // A master offset x of 70 keeps alpha at 100 on tick 39, where the first primitive was already
    // at its full 180.
    q->m_masterOffset.x = 70;
    q->m_band[0].m_on = 1;
    Ticks(*q, 39);
    EXPECT_EQ(q->m_band[0].m_alpha, 100);
}

// Alpha moves by one a tick: up to 40 at tick 40, level through 140, down to 30 at 150, and it
// stays at 0 instead of going negative. The height may sway by about 0.1 around m_seg[0].
TEST_F(DomeWallTest, TheFunnelFadesSlowlyInAndOut) {
    CEffectPrim* p = Launch(129);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_segDone[0] = 11, b.m_seg[0] = 3;
    const std::pair<int, int> rows[] = {{40, 40}, {140, 40}, {150, 30}, {300, 0}};
    for (const auto& [tick, alpha] : rows) {
        Ticks(*p, tick - b.m_tick);
        EXPECT_EQ(b.m_alpha, alpha) << tick;
        EXPECT_NEAR(b.m_height, 3, 0.1001f);
    }
    b.m_alpha = 9;
    EXPECT_EQ(Frame(*p), 10);
}

class GlowTest : public BandFamilyTest {};

// Layers rise by 13 a tick, each to its own ceiling. Layer 1 would reach 78 on the sixth tick and
// is held at 70, while layer 10 is still climbing at tick 19, with 19 * 13 = 247.
TEST_F(GlowTest, LayersLightUpWithinTwentyTicks) {
    CEffectPrim* p = Launch(131);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_radius = 1;
    Ticks(*p, 6);
    EXPECT_FLOAT_EQ(b.m_seg[1], 70);
    Ticks(*p, 13);
    EXPECT_FLOAT_EQ(b.m_seg[10], 247);
    ASSERT_EQ(Frame(*p), 10);
    EXPECT_EQ(Rgb(*p, 0), 0x3737FFu);
    EXPECT_EQ(Rgb(*p, 1), 0x0505FFu);
}

TEST_F(GlowTest, StreamFramesStepEveryFourTicksAndModeFourCyclesTextures) {
    CEffectPrim* p = Launch(133);
    p->m_texCount = 4;
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_radius = 5, b.m_center = vector3d{24, 0, 100};
    std::vector<int> frames;
    for (int t = 1; t <= 16; ++t) {
        Ticks(*p, 1);
        // The sample is taken in the tick where the frame steps. With four textures the fourth
        // step wraps back to 0.
        if (t % 4 == 0) frames.push_back(b.m_segDone[0]);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 0}));
    p->m_band[0].m_segDone[2] = 5;
    EXPECT_EQ(Frame(*p), 0) << "an unlisted mode draws nothing";
    p->m_band[0].m_segDone[2] = 0;
    EXPECT_EQ(Frame(*p), 14);
}

TEST_F(GlowTest, TheBoltReachesItsPointAfterNTicks) {
    CEffectPrim* p = Launch(134);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_alpha = 250, b.m_radius = 1, b.m_segDone[5] = 10, b.m_center = vector3d{50, 0, 100};
    b.m_tick = 0;
    ASSERT_EQ(Frame(*p), 5);
    const float atStart = p->m_polygons[0].verts[0].x;
    // Polygon 8 opens the fifth and last quad, so comparing it with polygon 0 compares the two
    // ends of the bolt.
    EXPECT_FLOAT_EQ(p->m_polygons[8].verts[0].x, atStart) << "every copy at the start at tick 0";
    EXPECT_EQ(Alpha(*p, 1), 250 - 120);
    EXPECT_EQ(Alpha(*p, 4), 250 - 180);
    b.m_segDone[5] = 0;
    EXPECT_EQ(Frame(*p), 5) << "a travel time of 0 stays at the start";
}

class WanderLightTest : public BandFamilyTest {};

TEST_F(WanderLightTest, ABobbingLightStaysOnItsAxisAndComesBackAfter3000) {
    CEffectPrim* p = Launch(130);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_segDone[0] = 1, b.m_segDone[11] = 120, b.m_radius = 2;
    for (int i = 0; i < 8; ++i) b.m_seg[2 * i] = 180, b.m_seg[2 * i + 1] = 300;
    p->m_band[1].m_on = 1;
    // The script holds enough values for every draw of the 3001 ticks.
    Script(std::vector<int>(20000, 1));  // never 0: no blink
    Ticks(*p, 3001);
    EXPECT_FLOAT_EQ(b.m_shift.x, 0);
    EXPECT_FLOAT_EQ(b.m_shift.z, 0);
    EXPECT_EQ(p->m_band[1].m_tick, 0) << "the bands after a bobbing one wait";
    // The light's alpha is a signed value kept in an unsigned byte, hence the cast. It loses 2 a
    // tick once tick 3000 has passed, so 118 is gone after 59 more ticks and the 120 run next also
    // cover the return.
    EXPECT_EQ(static_cast<int8_t>(b.m_segDone[11]), 120 - 2) << "out after tick 3000";
    Ticks(*p, 120);
    EXPECT_LT(b.m_tick, 120) << "came back with its tick reset";
    ASSERT_EQ(Frame(*p), 8);
}

// All four points share the same x of 30.4, so only the light's index can make the difference:
// lights 0 and 1 dim from 50 to 49 and lights 2 and 3 brighten to 51.
TEST_F(WanderLightTest, OutAtThirtyForLightsZeroAndOneButNotTwoAndThree) {
    CEffectPrim* p = Launch(130);
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    for (int l = 0; l < 4; ++l) b.m_segDone[11 + l] = 50;
    b.m_shift = b.m_center = b.m_to = b.m_from = vector3d{30.4f, 0, 0};
    Script(std::vector<int>(100, 1));
    Ticks(*p, 1);
    EXPECT_EQ(static_cast<int8_t>(b.m_segDone[11]), 49);
    EXPECT_EQ(static_cast<int8_t>(b.m_segDone[12]), 49);
    EXPECT_EQ(static_cast<int8_t>(b.m_segDone[13]), 51);
    EXPECT_EQ(static_cast<int8_t>(b.m_segDone[14]), 51);
}

TEST_F(WanderLightTest, ASparkleSquareComesBackForeverOrEndsAfterTick300) {
    CEffectPrim* p = Launch(132);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_height = 10, b.m_alpha = 200;
    Ticks(*p, 35);
    EXPECT_EQ(b.m_alpha, 200);
    Ticks(*p, 1);
    EXPECT_EQ(b.m_alpha, 197) << "the size passed 20 on tick 36";
    // The draw is scripted only now, and the loop stops at the first draw, which is the return
    // itself. Fading by 3 from 197 takes 66 ticks, well inside the bound of 100.
    Script({725});
    for (int i = 0; i < 100 && Drawn() == 0; ++i) Ticks(*p, 1);
    EXPECT_EQ(b.m_startAngle, 725 % 360);
    EXPECT_EQ(b.m_alpha, 200);
    EXPECT_FLOAT_EQ(b.m_height, 10) << "this tick's growth came before the return";

    CEffectPrim* q = Launch(132);
    EffectBand& c = q->m_band[0];
    // This square is already past size 20 and one fade from 0, in mode 3 and beyond tick 300, so
    // its next tick switches the band off instead of bringing it back.
    c.m_on = 1, c.m_height = 30, c.m_alpha = 3, c.m_tick = 300, c.m_seg[5] = 3;
    Ticks(*q, 1);
    EXPECT_EQ(c.m_on, 0);
}

TEST_F(WanderLightTest, SparkleSquareColourModes) {
    const std::tuple<float, float, uint32_t, bool> rows[] = {
        {0, 0, 0x6969FF, false}, {2, 1, 0x05FF05, true}, {8, 3, 0xFFFFFF, true}, {8, 2, 0x373737, true}};
    for (const auto& [mode, selector, rgb, front] : rows) {
        CEffectPrim* p = Launch(132);
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_tick = 1, b.m_alpha = 50, b.m_seg[2] = 4, b.m_seg[3] = selector, b.m_seg[5] = mode;
        ASSERT_EQ(Frame(*p), 1);
        EXPECT_EQ(Rgb(*p, 0), rgb) << mode;
        EXPECT_EQ(Front(*p, 0), front) << mode;
    }
}

// Bad band data: wild angles, short arcs and full slots are held inside the tables
// and the polygon slots (run under the sanitizer build).
class PrimGuardTest : public BandFamilyTest {};

// The angles sit close to both ends of the 16-bit range, the byte counters at their maximum and
// the floats far outside any table. A new band kind that indexes a table by one of these fields
// belongs in the list.
TEST_F(PrimGuardTest, WildAnglesAndCountersReadInsideTheTables) {
    const int kinds[] = {35,  37,  38,  43,  44,  48,  52,  54,  55,  56,  61,  62,  64,  66,  68,  69,
                         70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  81,  82,  86,  89,  90,  91,
                         92,  93,  94,  95,  96,  98,  99,  100, 101, 102, 103, 104, 105, 106, 109, 111,
                         114, 115, 119, 120, 121, 122, 125, 126, 128, 129, 130, 131, 132, 133, 134};
    for (int kind : kinds) {
        CEffectPrim* p = Launch(kind);
        for (EffectBand& b : p->m_band) {
            b.m_on = 1, b.m_alpha = 100, b.m_tick = 30000;
            b.m_startAngle = -31000, b.m_tilt = 32000, b.m_arc = 31000, b.m_yaw = -32000;
            b.m_radius = 3, b.m_height = 2;
            for (float& s : b.m_seg) s = -1e6f;
            for (uint8_t& d : b.m_segDone) d = 255;
            b.m_from.y = 1e9f;
        }
        Ticks(*p, 2);
        // Each quad takes two polygon slots, so half the slot limit is the largest number of quads
        // a frame can hold.
        EXPECT_LE(Frame(*p), CEffectPrim::kSlotLimit / 2) << kind;
    }
}

// Full circles on every band ask for more quads than there are slots. The exact match shows that
// drawing fills the slots to the end and then stops.
TEST_F(PrimGuardTest, EveryBandKindStopsAtTheSlotLimit) {
    CEffectPrim* p = Launch(74);
    for (EffectBand& b : p->m_band) b.m_on = 1, b.m_alpha = 50, b.m_arc = 360, b.m_radius = 5;
    EXPECT_EQ(Frame(*p), CEffectPrim::kSlotLimit / 2);
}

}  // namespace
