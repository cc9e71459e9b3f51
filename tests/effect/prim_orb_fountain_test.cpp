// The spark orb (145), the spark fountain (150) and the orbit launcher (151). No camera
// is set, so the camera-facing squares stay as laid out (both camera angles 0).
#include <cmath>
#include <cstdint>

#include "tests/effect/band_kind_fixture.h"
#include "tests/effect/prim_kind_fixture.h"

namespace {

using namespace tol::test;

// Runs the three kinds against a scripted random source and a player that effects can be attached
// to. Colours and corners are read from the polygons left by the last Frame, so a test must draw
// before it inspects them.
class OrbFountainTest : public PrimKindTest {
protected:
    void SetUp() override {
        PrimKindTest::SetUp();
        // Has to come before the globals are changed below or by Script, so that the values put
        // back are the ones from before the test.
        m_restore.Save(prim::g_rand, ScriptedRand::values, ScriptedRand::next, g_session.m_aid, g_effectHistory);
        GetActorEffectSeam().makeEffect = [](int) { return new CScriptedEffect(); };
        m_world.m_player = &m_player;
        // The launcher looks its actor up by id. This makes 4242 the player, so rows that use it
        // find m_player, while 17 finds nobody.
        g_session.m_aid = 4242;
    }
    void TearDown() override {
        PrimKindTest::TearDown();
        // m_player is a member of the fixture and dies with it, so the world must not keep
        // pointing at it.
        m_world.m_player = nullptr;
    }
    void Script(std::vector<int> values) {
        prim::g_rand = &ScriptedRand::Draw;
        ScriptedRand::values = std::move(values);
        // Drawn() counts from this reset, which lets a test call Script({}) merely to prove that
        // nothing was drawn from the random source.
        ScriptedRand::next = 0;
    }
    static size_t Drawn() { return ScriptedRand::next; }
    static void Ticks(CEffectPrim& p, int n) {
        for (int i = 0; i < n; ++i) p.OnProcess();
    }
    int Frame(CEffectPrim& p) {
        // Discards the triangles counted earlier, so the result covers this render alone.
        TakeTriangles();
        p.Render(g_identityMatrix);
        return TakeTriangles() / 2;
    }
    static uint32_t Colour(const CEffectPrim& p, int quad) { return p.m_polygons[2 * quad].verts[0].diffuse; }
    static int Alpha(const CEffectPrim& p, int quad) { return static_cast<int>(Colour(p, quad) >> 24); }
    static uint32_t Rgb(const CEffectPrim& p, int quad) { return Colour(p, quad) & 0xFFFFFFu; }
    static int DestBlend(const CEffectPrim& p, int quad) { return p.m_polygons[2 * quad].destAlphaMode; }
    vector3d Corner(const CEffectPrim& p, int quad, int c) const {
        const tlvertex3d& v = c == 3 ? p.m_polygons[2 * quad + 1].verts[0] : p.m_polygons[2 * quad].verts[c];
        const vector3d w = World(v);
        // Subtracting the primitive's position gives corners in the same local space as the band
        // fields, such as m_center.
        return vector3d{w.x - p.m_pos.x, w.y - p.m_pos.y, w.z - p.m_pos.z};
    }

    Carrier m_player;
};

// ---- 145

CEffectPrim& Orb(CEffectPrim& p) {
    // Band 0 has two roles: it holds the orb's own state and is also spark 0, with the spark's
    // size in m_height and its alpha in m_tilt. The other three bands are sparks only and are not
    // switched on.
    EffectBand& orb = p.m_band[0];
    orb.m_on = 1, orb.m_radius = 1, orb.m_seg[7] = -15, orb.m_segDone[0] = 1;
    for (int s = 0; s < 6; ++s) orb.m_seg[s] = 100;
    for (int k = 0; k < 4; ++k) {
        EffectBand& spark = p.m_band[k];
        // Staggered negative ticks make the sparks start 20 ticks apart.
        spark.m_tick = -20 * k, spark.m_height = 3, spark.m_tilt = 200;
    }
    return p;
}

TEST_F(OrbFountainTest, ASparkGrowsFadesOnceLargeAndComesBackSmall) {
    struct Row {
        int tick;
        float size;
        int16_t alpha;
    };
    // A spark grows 2 percent a tick and starts to fade once it is larger than 6. At tick 35 it
    // measures 5.9997 and keeps alpha 200; at 36 it measures 6.12 and loses the first 3. Tick 101
    // is the 66th fading tick, 200 - 198 = 2, and the next step would go below zero, so the spark
    // starts over.
    const Row rows[] = {{35, 3 * std::pow(1.02f, 35), 200},
                        {36, 3 * std::pow(1.02f, 36), 197},
                        {101, 3 * std::pow(1.02f, 101), 2},
                        {102, 3, 200}};
    CEffectPrim& p = Orb(*Launch(145));
    const EffectBand& spark = p.m_band[0];
    for (const Row& row : rows) {
        // The rows share one orb, so they must stay in rising tick order; the loop runs just the
        // ticks still missing.
        Ticks(p, row.tick - spark.m_tick);
        EXPECT_NEAR(spark.m_height, row.size, row.size * 1e-4) << row.tick;
        EXPECT_EQ(spark.m_tilt, row.alpha) << row.tick;
    }
}

TEST_F(OrbFountainTest, SparkKStarts20KTicksAfterTheOrb) {
    CEffectPrim& p = Orb(*Launch(145));
    for (int k = 1; k < 4; ++k) {
        // After this, spark k is at tick 0 exactly: its size in m_height is set, but the drawn
        // size in m_seg[12] is still 0 until the next tick.
        Ticks(p, 20 * k - p.m_band[0].m_tick);
        EXPECT_EQ(p.m_band[k].m_seg[12], 0.0f) << k;
        EXPECT_FLOAT_EQ(p.m_band[k].m_height, 3) << k;
        Ticks(p, 1);
        EXPECT_GT(p.m_band[k].m_seg[12], 0.0f) << k;
    }
}

TEST_F(OrbFountainTest, TheOrbFadesInCirclesAtItsOrbitAndJittersWithinHalfAUnit) {
    CEffectPrim& p = Orb(*Launch(145));
    const EffectBand& orb = p.m_band[0];
    for (int t = 1; t <= 400; ++t) {
        Ticks(p, 1);
        ASSERT_EQ(orb.m_alpha, t < 201 ? t : 200) << t;
        // m_seg[6] is the orbit angle in degrees, cut to a whole number because the sine tables
        // are indexed by degree. The circle has radius 7 and lies at the height of -15 that Orb
        // put in m_seg[7].
        const int orbit = static_cast<int>(orb.m_seg[6]);
        ASSERT_LE(std::fabs(orb.m_center.x - 7 * g_sinTable[orbit]), 0.5f) << t;
        ASSERT_LE(std::fabs(orb.m_center.z - 7 * g_cosTable[orbit]), 0.5f) << t;
        ASSERT_LE(std::fabs(orb.m_center.y + 15), 0.5f) << t;
        ASSERT_GE(orb.m_seg[8], 0.0f);
        ASSERT_LE(orb.m_seg[8], 360.0f);
    }
    EXPECT_FLOAT_EQ(orb.m_seg[6], 200) << "one degree every second tick";
}

TEST_F(OrbFountainTest, TheOrbDrawsTwoCoreQuadsThenItsSparksInTheirColours) {
    CEffectPrim& p = Orb(*Launch(145));
    // 80 ticks are enough for spark 3, which began at tick -60, to be 20 ticks old, so all four
    // sparks are drawn behind the two core quads.
    Ticks(p, 80);
    const EffectBand& orb = p.m_band[0];
    ASSERT_EQ(Frame(p), 6);
    struct Row {
        int quad;
        uint32_t rgb;
        int alpha;
    };
    const Row rows[] = {{0, 0x442AFF, orb.m_alpha},        {1, 0x9B9BFF, orb.m_alpha},
                        {2, 0x6969FF, p.m_band[0].m_tilt}, {3, 0x2323FF, p.m_band[1].m_tilt},
                        {4, 0x4B4BFF, p.m_band[2].m_tilt}, {5, 0x0505FF, p.m_band[3].m_tilt}};
    for (const Row& row : rows) {
        EXPECT_EQ(Rgb(p, row.quad), row.rgb) << row.quad;
        EXPECT_EQ(Alpha(p, row.quad), row.alpha) << row.quad;
        EXPECT_EQ(DestBlend(p, row.quad), 2) << row.quad;
    }
    // A spark is an upright square of its size, centred on the orb.
    const EffectBand& spark = p.m_band[1];
    const float size = spark.m_seg[12];
    const vector3d p0 = Corner(p, 3, 0), p1 = Corner(p, 3, 1), p3 = Corner(p, 3, 3);
    // The square may face any way around the vertical axis, so its width is measured across x and
    // z together and its height along y alone.
    EXPECT_NEAR(std::hypot(p0.x - p1.x, p0.z - p1.z), size, 1e-2);
    EXPECT_NEAR(p0.y - p3.y, size, 1e-2);
    EXPECT_NEAR((p0.x + p1.x) / 2, orb.m_center.x, 1e-2);
    EXPECT_NEAR(p0.y, orb.m_center.y + size / 2, 1e-2);
}

TEST_F(OrbFountainTest, AnOrbNotYetLitDrawsNothing) {
    CEffectPrim& p = Orb(*Launch(145));
    // Before the first tick the orb's alpha is 0, so even a switched-on orb emits no quads.
    EXPECT_EQ(Frame(p), 0);
    p.m_band[0].m_on = 0;
    Ticks(p, 5);
    EXPECT_EQ(p.m_band[0].m_tick, 0) << "an orb switched off stands still";
    EXPECT_EQ(Frame(p), 0);
}

// ---- 150

EffectBand& Fountain(CEffectPrim& p, int16_t tilt) {
    EffectBand& b = p.m_band[0];
    // m_tilt is the scale in tenths, so 10 means 1 and 20 means 2. m_height is the rise per tick.
    b.m_on = 1, b.m_tilt = tilt, b.m_radius = 1, b.m_height = 0.05f;
    // Wandering angles that climb toward far targets draw nothing this tick.
    for (int i = 0; i < 8; ++i) b.m_seg[2 * i] = 10, b.m_seg[2 * i + 1] = 100;
    // The four sparks keep their positions in these vectors. Up is negative y, so y = 1 puts them
    // below the ground, where they are not drawn, and a test raises just the ones it wants to see.
    for (vector3d* s : {&b.m_shift, &b.m_center, &b.m_to, &b.m_from}) *s = vector3d{0, 1, 0};
    return b;
}

TEST_F(OrbFountainTest, AFountainSparkFadesInOutOfTheGroundAndOutNearTheTop) {
    struct Row {
        float y;
        int quads;
        int alpha;
    };
    // Near the ground the alpha is 100 times the height, up to 50: at 0.4 it is 40. Above a height
    // of 4 it loses 15 per unit, so 5 gives 35, and at 7.3 the remaining 0.5 is cut to 0. A spark
    // at ground level still costs a quad with alpha 0; one below it costs none.
    const Row rows[] = {{0, 1, 0},   {-0.4f, 1, 40}, {-0.5f, 1, 50}, {-4, 1, 50},
                        {-5, 1, 35}, {-6, 1, 20},    {-7.3f, 1, 0},  {0.5f, 0, 0}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(150);
        EffectBand& b = Fountain(*p, 10);
        b.m_shift.y = row.y;
        ASSERT_EQ(Frame(*p), row.quads) << row.y;
        if (row.quads) {
            EXPECT_EQ(Alpha(*p, 0), row.alpha) << row.y;
        }
    }
}

TEST_F(OrbFountainTest, AFountainSparkOnTheGroundNeitherDriftsNorRestarts) {
    CEffectPrim* p = Launch(150);
    EffectBand& b = Fountain(*p, 10);
    b.m_shift = vector3d{3, 0, 4};
    Script({});
    Ticks(*p, 1);
    EXPECT_EQ(b.m_shift.x, 3.0f);
    EXPECT_EQ(b.m_shift.z, 4.0f);
    // The rise is applied even on the ground, which is what lifts the spark off it and lets it
    // drift from the next tick.
    EXPECT_FLOAT_EQ(b.m_shift.y, -0.05f);
    EXPECT_EQ(Drawn(), 0u);
    // In the air it drifts by the sines of its wandering angles 0 and 1, climbed to 12.
    Ticks(*p, 1);
    EXPECT_FLOAT_EQ(b.m_shift.x, 3 + 0.01f * g_sinTable[12]);
    EXPECT_FLOAT_EQ(b.m_shift.z, 4 + 0.01f * g_sinTable[12]);
}

TEST_F(OrbFountainTest, EachFountainSparkDriftsByItsOwnPairOfAnglesAndSigns) {
    CEffectPrim* p = Launch(150);
    EffectBand& b = Fountain(*p, 10);
    // Wandering angle i climbs from 10 + 10 i to 11 + 10 i this tick, toward a far target.
    for (int i = 0; i < 8; ++i) b.m_seg[2 * i] = static_cast<float>(10 + 10 * i), b.m_seg[2 * i + 1] = 300;
    vector3d* const sparks[4] = {&b.m_shift, &b.m_center, &b.m_to, &b.m_from};
    for (vector3d* s : sparks) *s = vector3d{0, -1, 0};
    Script({});
    Ticks(*p, 1);
    EXPECT_EQ(Drawn(), 0u);
    const struct {
        float x, z;
    } want[4] = {
        {+0.01f * g_sinTable[11], +0.01f * g_sinTable[21]},
        {-0.01f * g_sinTable[31], -0.01f * g_sinTable[41]},
        {+0.01f * g_sinTable[51], -0.01f * g_sinTable[61]},
        {-0.01f * g_sinTable[71], +0.01f * g_sinTable[81]},
    };
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(sparks[k]->x, want[k].x);
        EXPECT_FLOAT_EQ(sparks[k]->z, want[k].z);
        EXPECT_FLOAT_EQ(sparks[k]->y, -1.05f);
    }
}

TEST_F(OrbFountainTest, AFountainSparkAboveItsTopStartsAgainBelow) {
    struct Row {
        const char* what;
        int16_t tilt;
        uint8_t narrow;
        int16_t turn;
        float startY;
        vector3d at;  // before the tick's rise
    };
    // rand gives 30, 7, 9: x = 30 % 45 - 22, y = 7, z = 9 % 11 - 5.
    const Row rows[] = {
        {"scale 1", 10, 0, 0, -8.5f, {8, 7, 4}},
        {"narrow spread of spark 0", 10, 1, 0, -8.5f, {30 % 25 - 12, 7, 4}},
        {"turned by 90", 10, 0, 90, -8.5f, {-4, 7, 8}},
        {"scale 2", 20, 0, 0, -16.5f, {16, 14, 8}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CEffectPrim* p = Launch(150);
        EffectBand& b = Fountain(*p, row.tilt);
        // m_segDone[12] is read in two ways: here it narrows the spread of spark 0, and in the
        // colour test below it is the blue percentage.
        b.m_segDone[12] = row.narrow, b.m_arc = row.turn;
        b.m_shift = vector3d{0, row.startY, 0};
        Script({30, 7, 9});
        Ticks(*p, 1);
        EXPECT_EQ(Drawn(), 3u);
        EXPECT_TRUE(Near(b.m_shift, vector3d{row.at.x, row.at.y - 0.05f, row.at.z}, 1e-4f));
    }
}

TEST_F(OrbFountainTest, FountainColourPercentagesKeepTheLow8BitsOf257Steps) {
    struct Row {
        uint8_t percent;
        uint32_t red;
    };
    // 50 percent gives 128.5, cut to 128, and 99 gives 254. 100 percent gives 257, whose low 8
    // bits are 1, so full intensity comes out almost black. Scripts that want the brightest colour
    // have to use 99.
    const Row rows[] = {{0, 0}, {50, 128}, {99, 254}, {100, 1}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(150);
        EffectBand& b = Fountain(*p, 10);
        b.m_shift.y = -2;
        b.m_segDone[10] = row.percent, b.m_segDone[11] = 0, b.m_segDone[12] = 99;
        ASSERT_EQ(Frame(*p), 1);
        EXPECT_EQ(Rgb(*p, 0), row.red << 16 | 254u) << int(row.percent);
        EXPECT_EQ(DestBlend(*p, 0), 2);
    }
}

TEST_F(OrbFountainTest, AWanderingAngleFallingTo0GetsTheTarget359AtOnce) {
    CEffectPrim* p = Launch(150);
    EffectBand& b = Fountain(*p, 10);
    // The next target is normally drawn as a remainder by the angle reached, as the order test
    // below shows for 4 and 5. At 0 that remainder would be undefined, so the angle is given a
    // fixed target.
    b.m_seg[0] = 1, b.m_seg[1] = 0;
    Ticks(*p, 1);
    EXPECT_EQ(b.m_seg[0], 0.0f);
    EXPECT_EQ(b.m_seg[1], 359.0f);
}

TEST_F(OrbFountainTest, KindsDrawRandInTheirOrder) {
    struct Row {
        const char* name;
        int id;
        void (*setUp)(CEffectPrim&);
        // From the replayed sequence: what the kind must have made of it after one tick.
        void (*check)(const CEffectPrim&);
    };
    const Row rows[] = {
        {"spark orb: three turning points, then the spin, then a respawn", 145,
         [](CEffectPrim& p) {
             Orb(p);
             // Value and target are both 5, so the first step already takes each angle past its
             // target.
             for (int s = 0; s < 6; ++s) p.m_band[0].m_seg[s] = 5;  // each falls to 4 and turns
             // Size 7 is in the fading range and alpha 2 cannot survive another step of 3, so this
             // spark respawns in the tick under test.
             p.m_band[2].m_tick = 50, p.m_band[2].m_height = 7, p.m_band[2].m_tilt = 2;
         },
         [](const CEffectPrim& p) {
             for (int pair = 0; pair < 3; ++pair)
                 EXPECT_EQ(p.m_band[0].m_seg[2 * pair + 1], float(359 - std::rand() % 4)) << pair;
             EXPECT_EQ(p.m_band[0].m_seg[8], float(5 + std::rand() % 5));
             EXPECT_EQ(p.m_band[2].m_startAngle, std::rand() % 360);
             EXPECT_EQ(p.m_band[2].m_tilt, 200);
         }},
        {"spark fountain: a turning point, then x, y and z of a restart", 150,
         [](CEffectPrim& p) {
             EffectBand& b = Fountain(p, 10);
             b.m_seg[14] = 4, b.m_seg[15] = 4.5f;  // the last angle climbs past its target
             b.m_shift.y = -9;
         },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_band[0].m_seg[15], float(std::rand() % 5));
             // x, y and z are drawn in separate steps on purpose: the order of these rand calls is
             // itself what the row checks.
             const float x = float(std::rand() % 45 - 22), y = float(std::rand() % 30);
             const float z = float(std::rand() % 11 - 5);
             EXPECT_TRUE(Near(p.m_band[0].m_shift, vector3d{x, y - 0.05f, z}, 1e-4f));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CEffectPrim* p = Launch(row.id);
        row.setUp(*p);
        RandReplay replay(31);
        p->OnProcess();
        // Reseeding with the same 31 lets the check draw the numbers the tick used. It must call
        // std::rand as often and in the same order as the kind does, or the later values no longer
        // match.
        std::srand(31);
        row.check(*p);
    }
}

// ---- 151

EffectBand& Launcher(CEffectPrim& p, uint8_t code, float aid) {
    EffectBand& b = p.m_band[0];
    // The actor id travels in a float field; 4242 is small enough to be stored exactly.
    b.m_on = 1, b.m_radius = 2.5f, b.m_seg[10] = aid, b.m_from.x = 5, b.m_segDone[0] = code;
    return b;
}

TEST_F(OrbFountainTest, TheLauncherSizeGrowsHoldsAndShrinksByItsCode) {
    struct Row {
        uint8_t code;
        int tick;
        float size;
    };
    // Size holds at 200 until tick 270 for code 0 and until tick 90 for codes 1 and 2, then drops
    // 5 a tick. Forty such ticks empty it, at 310 or 130, after which it stays at 0 and does not
    // go negative.
    const Row rows[] = {{0, 10, 200}, {0, 270, 200}, {0, 271, 195}, {0, 310, 0}, {0, 400, 0},
                        {1, 90, 200}, {1, 130, 0},   {2, 91, 195},  {2, 130, 0}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(151);
        EffectBand& b = Launcher(*p, row.code, 0);
        Ticks(*p, row.tick);
        EXPECT_FLOAT_EQ(b.m_seg[13], row.size) << int(row.code) << " at " << row.tick;
    }
}

TEST_F(OrbFountainTest, TheLauncherAnchorCirclesAtHeight25OnAWideningCircle) {
    struct Row {
        uint8_t code;
        int tick;
        vector3d anchor;
    };
    // The anchor turns 6 degrees a tick, with x on the sine and z on the cosine. After 15 ticks it
    // is at 90 degrees on a radius of 5, after 30 at 180 degrees on a radius of 6. Code 1 goes
    // round the other way.
    const Row rows[] = {{0, 15, {5, -25, 0}}, {2, 15, {5, -25, 0}}, {1, 15, {-5, -25, 0}}, {0, 30, {0, -25, -6}}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(151);
        EffectBand& b = Launcher(*p, row.code, 0);
        Ticks(*p, row.tick);
        EXPECT_TRUE(Near(b.m_shift, row.anchor, 1e-4f)) << int(row.code) << " at " << row.tick;
    }
}

TEST_F(OrbFountainTest, TheLauncherMakesOneEffectPerDrawnFrameAtTheAnchor) {
    struct Row {
        const char* what;
        uint8_t code;
        float aid;
        int ticks;
        int effectId;
        int made;
    };
    const Row rows[] = {
        {"code 0: effect 850", 0, 4242, 5, 850, 3}, {"code 1: effect 932", 1, 4242, 5, 932, 3},
        {"code 2: effect 932", 2, 4242, 5, 932, 3}, {"an id of no actor", 0, 17, 5, 850, 0},
        {"not grown yet", 0, 4242, 0, 850, 0},      {"shrunk away", 1, 4242, 130, 932, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CEffectPrim* p = Launch(151);
        EffectBand& b = Launcher(*p, row.code, row.aid);
        Ticks(*p, row.ticks);
        // The player is shared by the rows, so its count carries over and only the difference
        // belongs to this row.
        const int before = m_player.CountEffect(row.effectId);
        for (int f = 0; f < 3; ++f) EXPECT_EQ(Frame(*p), 0) << "the launcher draws nothing";
        // Effects are made while rendering, not while ticking: three frames without a tick in
        // between give three effects. The frame rate therefore sets how many appear.
        EXPECT_EQ(m_player.CountEffect(row.effectId) - before, row.made);
        if (row.made) {
            EXPECT_EQ(m_player.m_effectList.back()->m_offset, b.m_shift);
        }
    }
}

TEST_F(OrbFountainTest, TheLauncherStopsAtTick300WhateverItsSize) {
    CEffectPrim* p = Launch(151);
    EffectBand& b = Launcher(*p, 0, 4242);
    // At tick 299 the size is 200 - 29 * 5 = 55 and at tick 300 it is 50. The size check alone
    // would still let effects through, so the stop at 300 is a limit of its own.
    Ticks(*p, 299);
    ASSERT_GT(b.m_seg[13], 0.0f);
    Frame(*p);
    EXPECT_EQ(m_player.CountEffect(850), 1);
    Ticks(*p, 1);
    ASSERT_GT(b.m_seg[13], 0.0f);
    Frame(*p);
    EXPECT_EQ(m_player.CountEffect(850), 1);
}

}  // namespace
