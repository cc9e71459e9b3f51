// Camera-facing quads (68, 71, 72, 82, 95, 128), boxes and columns (64, 75, 79, 90,
// 114), beams and squares (66, 69, 78, 81, 86, 89, 92, 98) and moving particles (94,
// 96, 109, 111, 115).
#include "resource/attr_res.h"
#include "resource/gnd_res.h"
#include "tests/effect/band_kind_fixture.h"
#include "tools/format_writer.h"
#include "tools/map_writer.h"
#include "world/ground.h"

namespace {

using namespace tol::test;

class FacingQuadTest : public BandFamilyTest {};

// The mode in m_segDone[2] chooses how many quads a rhombus gets, with their colour and blend, and
// the shape in m_seg[10] moves only the corners. Modes 7 and 21 draw nothing, so those rows stop
// before a polygon is read.
TEST_F(FacingQuadTest, RhombusModesDrawTheirQuadRows) {
    struct Row {
        uint8_t mode;
        float shape;
        int quads;
        uint32_t first;
        int destBlend;
    };
    const Row rows[] = {{0, 0, 1, 0xFFFFFF, 6},  {2, 0, 6, 0x8282FA, 2},  {4, 1, 5, 0xFFFFFF, 2},
                        {15, 2, 1, 0x339999, 2}, {18, 0, 2, 0x0505FF, 2}, {7, 0, 0, 0, 0},
                        {21, 0, 0, 0, 0},        {2, 3, 6, 0x8282FA, 2}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(82);
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_alpha = 100, b.m_radius = 5, b.m_segDone[2] = row.mode, b.m_seg[10] = row.shape;
        ASSERT_EQ(Frame(*p), row.quads) << int(row.mode);
        if (!row.quads) continue;
        EXPECT_EQ(Rgb(*p, 0), row.first);
        EXPECT_EQ(DestBlend(*p, 0), row.destBlend);
        if (row.shape == 3) {
            // Shape 3 puts every corner on the same point: nothing visible.
            EXPECT_FLOAT_EQ(p->m_polygons[0].verts[0].x, p->m_polygons[0].verts[2].x);
        }
    }
}

// Each band draws eight quads. Quads 0 to 7 are grey 10, and the flag on band 1 switches to grey
// 30 from quad 8 on. The grey is carried from band to band, so bands 2 and 3 get it without a flag
// of their own.
TEST_F(FacingQuadTest, DarkFrameTurnsGreyAtTheFirstFlaggedBand) {
    CEffectPrim* p = Launch(71);
    for (EffectBand& b : p->m_band) b.m_on = 1, b.m_alpha = 50, b.m_radius = 10;
    p->m_band[1].m_segDone[0] = 1;
    ASSERT_EQ(Frame(*p), 32);
    EXPECT_EQ(Rgb(*p, 0), 0x0A0A0Au);
    EXPECT_EQ(Rgb(*p, 8), 0x1E1E1Eu);
    EXPECT_EQ(Rgb(*p, 31), 0x1E1E1Eu) << "stays 30 for the later bands";
}

// Six rises of 13 make 78. Layer 1 is cut to its ceiling of 70 and layer 10 keeps the full 78,
// which is how the first quad's alpha identifies the layer drawn first.
TEST_F(FacingQuadTest, GlowLayersModeZeroIsABlackShadow) {
    CEffectPrim* p = Launch(68);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_radius = 5;
    Ticks(*p, 6);
    EXPECT_FLOAT_EQ(b.m_seg[1], 70) << "layer 1 capped on its sixth rise";
    EXPECT_FLOAT_EQ(b.m_seg[10], 78);
    ASSERT_EQ(Frame(*p), 10);
    EXPECT_EQ(Rgb(*p, 0), 0u);
    EXPECT_EQ(DestBlend(*p, 0), 6);
    EXPECT_EQ(Alpha(*p, 0), 78) << "layer 10 first";
}

TEST_F(FacingQuadTest, CameraStepOfTheFacingKinds) {
    // The camera's yaw and latitude are cut to whole degrees first, then turned around.
    struct Row {
        float yaw, latitude;
        int16_t a, b;
    };
    const Row rows[] = {{10.5f, -45, 350, 135}, {10.7f, 30.5f, 350, 60}, {0, -45.5f, 360, 135}, {359.9f, 89.9f, 1, 1}};
    for (const Row& row : rows) {
        m_view.m_yaw = row.yaw, m_view.m_latitude = row.latitude;
        for (int kind : {68, 71, 72, 82, 95, 128, 94, 96, 109, 111, 115, 130, 131, 133, 134}) {
            CEffectPrim* p = Launch(kind);
            Ticks(*p, 1);
            EXPECT_EQ(p->m_band[0].m_yaw, row.a) << kind << " yaw " << row.yaw;
            EXPECT_EQ(p->m_band[1].m_yaw, row.b) << kind << " latitude " << row.latitude;
        }
    }
}

class BoxTest : public BandFamilyTest {};

// In this kind m_yaw is no angle but the tick after which the fade begins, and m_seg[1] is the
// fade per tick: tick 51 is the first past 50, so alpha goes from 200 to 198.
TEST_F(BoxTest, PulsingBoxFadesAfterItsTickAndRepeatsTheBandBefore) {
    CEffectPrim* p = Launch(64);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_alpha = 200, b.m_yaw = 50, b.m_height = 10, b.m_seg[0] = 3, b.m_seg[1] = 2, b.m_seg[3] = 1;
    Ticks(*p, 51);
    EXPECT_EQ(b.m_alpha, 200 - 2);
    EffectBand& c = p->m_band[1];
    // The copy is made after the ticks, so both bands agree in everything but the mode and the
    // colour of quad 4, the second band's first, can only come from the band before.
    c = b;
    c.m_seg[3] = 3;
    ASSERT_EQ(Frame(*p), 8);
    EXPECT_EQ(Rgb(*p, 4), 0xEBFFEBu) << "mode 3 takes the colour of the band before it";
    EXPECT_EQ(DestBlend(*p, 4), 6);
    b.m_seg[3] = 2;
    // Mode 2 needs six quads for the first band, and the second band keeps its four.
    EXPECT_EQ(Frame(*p), 6 + 4);
}

// While it closes, the height is 20 times the sine of 2505 minus the tick: 90 degrees at 2415, 45
// at 2460 and 0 at 2505. The curtain therefore takes 90 ticks to come down.
TEST_F(BoxTest, CurtainModeZeroStandsUntil2414AndIsFlatFrom2505) {
    CEffectPrim* p = Launch(90);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_alpha = 100, b.m_height = 20, b.m_seg[0] = 5, b.m_seg[1] = 5;
    const std::pair<int, float> rows[] = {
        {89, 20}, {2414, 20}, {2415, 20 * g_sinTable[90]}, {2460, 20 * g_sinTable[45]}, {2505, 0}};
    for (const auto& [tick, height] : rows) {
        Ticks(*p, tick - b.m_tick);
        EXPECT_FLOAT_EQ(b.m_seg[2], height) << tick;
    }
}

TEST_F(BoxTest, CurtainModeTwentyFiveClosesWhenTheMasterWalksAfterTick200) {
    CEffectPrim* p = Launch(90);
    EffectBand& b = p->m_band[0];
    // Here m_yaw holds the tick at which closing starts, and 29000 parks it far out of reach.
    // Standing still past tick 200 leaves it alone. The first step of the master's effect writes
    // the current tick, 202, over it.
    b.m_on = 1, b.m_height = 20, b.m_seg[4] = 25, b.m_yaw = 29000;
    Ticks(*p, 201);
    EXPECT_EQ(b.m_yaw, 29000);
    m_effect->m_pos.x += 1;
    Ticks(*p, 1);
    EXPECT_EQ(b.m_yaw, 202);
    Ticks(*p, 18);
    EXPECT_FLOAT_EQ(b.m_seg[2], 0) << "closes in 18 ticks";
}

// The band's m_height is the period, and 0 and 1 are both too short to give more than one panel.
// The six rising values in m_seg are the edges of five panels.
TEST_F(BoxTest, PanelColumnWithAShortPeriodDrawsOnlyTheLowestPanel) {
    const std::pair<float, int> rows[] = {{0, 1}, {1, 1}, {2, 5}, {7, 5}};
    for (const auto& [period, quads] : rows) {
        CEffectPrim* p = Launch(79);
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_alpha = 100, b.m_height = period, b.m_radius = 5, b.m_tick = 3;
        for (int j = 0; j <= 5; ++j) b.m_seg[j] = static_cast<float>(10 * j);
        EXPECT_EQ(Frame(*p), quads) << period;
    }
}

// Ticking and drawing look at m_on separately: the box gains 2 alpha and 1 degree of tilt a tick
// while off, but shows its six quads only once it is on.
TEST_F(BoxTest, BreathingBoxIgnoresOnAndBladeSwitchesItselfOff) {
    CEffectPrim* p = Launch(114);
    Ticks(*p, 3);
    EXPECT_EQ(p->m_band[0].m_alpha, 6);
    EXPECT_EQ(p->m_band[0].m_tilt, 3);
    EXPECT_EQ(Frame(*p), 0) << "drawn only when on";
    p->m_band[0].m_on = 1;
    EXPECT_EQ(Frame(*p), 6);

    CEffectPrim* blade = Launch(75);
    EffectBand& b = blade->m_band[0];
    b.m_on = 1, b.m_segDone[0] = 1;
    Ticks(*blade, 5);
    EXPECT_EQ(b.m_alpha, 25);
    ASSERT_EQ(Frame(*blade), 3);
    // The first quad gets a third of the band's alpha in whole numbers, 25 / 3 = 8, and the second
    // gets all of it.
    EXPECT_EQ(Alpha(*blade, 0), 25 / 3);
    EXPECT_EQ(Alpha(*blade, 1), 25);
    Ticks(*blade, 20);
    EXPECT_EQ(b.m_on, 0);
}

class BeamTest : public BandFamilyTest {};

// Up is negative y, and m_radius is the fall per tick, so one tick takes the square from -15 to 5.
// Each return draws three values in the order x, z, y: 160, 30 and 77 give 9, -20 and -137.
// Swapping the draws would change all three places.
TEST_F(BeamTest, FallingSquaresRespawnTwiceWhereRandSays) {
    CEffectPrim* p = Launch(78);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_radius = 20, b.m_center.y = -15, b.m_alpha = 5;
    Script({160, 30, 77, 0, 0, 0});
    Ticks(*p, 1);  // y 5: within 10 of the ground, alpha below 0
    EXPECT_EQ(Drawn(), 3u);
    EXPECT_EQ(b.m_arc, 1);
    EXPECT_FLOAT_EQ(b.m_center.x, 160 % 101 - 50);
    EXPECT_FLOAT_EQ(b.m_center.z, 30 % 101 - 50);
    EXPECT_FLOAT_EQ(b.m_center.y, -110 - 77 % 50);
    EXPECT_EQ(b.m_alpha, 5) << "the tick's rise";
    // The steps are long enough for two more falls. The second return uses up the three zeros, and
    // the unchanged count of six afterwards shows that the third fall brings no return.
    for (int fall = 0; fall < 20; ++fall) Ticks(*p, 10);
    EXPECT_GE(b.m_arc, 3);
    EXPECT_EQ(Drawn(), 6u) << "three falls and no more";
}

// The target lies along +x, heading 0, so the heading seen is the spread alone. With the flag at 0
// a draw of 30 gives 15, and a draw of 0 gives -15, which is stored as 345.
TEST_F(BeamTest, AFlyingSquareAimsAtItsOffsetWithASpread) {
    const std::tuple<uint8_t, int, int> rows[] = {{1, 10, 5}, {0, 0, 345}, {0, 30, 15}};
    for (const auto& [flag, draw, heading] : rows) {
        CEffectPrim* p = Launch(86);
        p->m_offset = vector3d{10, 0, 100};  // +x of the primitive
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_segDone[1] = flag, b.m_seg[1] = 1;
        Script({draw});
        Ticks(*p, 1);
        EXPECT_EQ(b.m_startAngle, heading) << int(flag) << " " << draw;
    }
}

// A ray is two quads whose colours, blend and layer depend on the mode in m_seg[4]. Only the
// second quad's blend and front flag are checked.
TEST_F(BeamTest, LightRayModesAndThePulsingSpike) {
    struct Row {
        float mode;
        uint32_t first, second;
        int secondBlend;
        bool front;
    };
    const Row rows[] = {{2, 0x0000FA, 0xFAFA00, 2, false},
                        {5, 0x323232, 0xFAFAFA, 6, false},
                        {6, 0x0000FF, 0x3232FF, 2, true},
                        {9, 0x00FAFA, 0xFA0000, 2, false}};
    for (const Row& row : rows) {
        CEffectPrim* p = Launch(89);
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_alpha = 50, b.m_radius = 10, b.m_seg[4] = row.mode;
        ASSERT_EQ(Frame(*p), 2);
        EXPECT_EQ(Rgb(*p, 0), row.first);
        EXPECT_EQ(Rgb(*p, 1), row.second);
        EXPECT_EQ(DestBlend(*p, 1), row.secondBlend);
        EXPECT_EQ(Front(*p, 1), row.front);
    }
    CEffectPrim* spike = Launch(81);
    EffectBand& s = spike->m_band[0];
    s.m_on = 1, s.m_height = 10, s.m_radius = 20;
    Ticks(*spike, 36);
    EXPECT_EQ(s.m_arc, 0) << "a period of 36 ticks";
}

// Builds a small flat world in memory, because this kind paints on the cells of real ground. The 8
// by 8 ground cells match 16 by 16 attribute cells, two to a side for each ground cell.
TEST_F(BeamTest, TheGroundTargetPaintsFortyNineCellsTwicePerBand) {
    tol::tools::GndFile file;
    file.width = 8, file.height = 8, file.zoom = 10.0f;
    file.textures = {"t0.bmp"};
    file.lightmaps.assign(1, tol::tools::Lightmap{});
    for (int i = 0; i < 64; ++i) {
        GndSurface s;
        s.u[0] = 0, s.u[1] = 1, s.u[2] = 0, s.u[3] = 1;
        s.v[0] = 0, s.v[1] = 0, s.v[2] = 1, s.v[3] = 1;
        file.surfaces.push_back(s);
        GndCell c;
        c.topSurface = i;
        file.cells.push_back(c);
    }
    const std::vector<uint8_t> bytes = tol::tools::WriteGnd(file);
    CGndRes gnd;
    ASSERT_TRUE(gnd.Read(bytes.data(), bytes.size()));
    auto ground = std::make_unique<C3dGround15>();
    ASSERT_TRUE(ground->Build(gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0}));
    tol::tools::GatFile gat;
    gat.width = gat.height = 16;
    gat.cells.assign(256, CAttrCell{0, 0, 0, 0, 0});
    const std::vector<uint8_t> gatBytes = tol::tools::WriteGat(gat);
    C3dAttr attr;
    ASSERT_TRUE(attr.Read(gatBytes.data(), gatBytes.size()));
    ground->m_attr = &attr;
    m_world.m_attr = &attr;
    m_world.m_ground = ground.get();
    m_effect->m_pos = vector3d{};
    CEffectPrim* p = Launch(112);
    p->m_band[0].m_on = 1, p->m_band[2].m_on = 1;
    Ticks(*p, 1);
    EXPECT_EQ(p->m_band[0].m_startAngle, 1);
    EXPECT_FLOAT_EQ(p->m_band[0].m_height, 1.5f + 0.5f * g_sinTable[1]);
    // Adding up the three lists makes the count independent of which one a record lands in.
    const auto records = [this] {
        return m_renderer.m_alphaList.size() + m_renderer.m_blendList.size() + m_renderer.m_addList.size();
    };
    const size_t before = records();
    p->Render(g_identityMatrix);
    // Two bands are on, each paints 7 by 7 cells, and each cell is painted twice: 2 * 49 * 2 = 196
    // records.
    EXPECT_EQ(records() - before, 2u * 49u * 2u);
    // The ground and the attributes are locals of this test, so the world must let go of them
    // before they are destroyed.
    m_world.m_ground = nullptr;
    m_world.m_attr = nullptr;
}

// The player's aid of 4242 is what a marker's band must name to find its target. The world's
// pointer to the member is cleared after the base teardown.
class ParticleTest : public BandFamilyTest {
protected:
    void SetUp() override {
        BandFamilyTest::SetUp();
        m_world.m_player = &m_player;
        g_session.m_aid = 4242;
    }
    void TearDown() override {
        BandFamilyTest::TearDown();
        m_world.m_player = nullptr;
    }
    Carrier m_player;
};

// The target's aid is kept as a float in m_seg[10], which holds 4242 exactly. Launching belongs to
// drawing, so two frames give two effects with no tick in between. At tick 180, or with an aid
// that no actor has, a frame launches nothing.
TEST_F(ParticleTest, TheMarkerLaunchesOnItsTargetInEveryDrawnFrameBeforeTick180) {
    CEffectPrim* p = Launch(109);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_radius = 2, b.m_seg[10] = 4242, b.m_shift = vector3d{0, -40, 0};
    Frame(*p);
    Frame(*p);
    ASSERT_EQ(m_player.CountEffect(506), 2);
    const CTolEffect* e = m_player.m_effectList.back();
    EXPECT_EQ(e->m_offset, (vector3d{0, -40, 0}));
    b.m_tick = 180;
    Frame(*p);
    EXPECT_EQ(m_player.CountEffect(506), 2);
    b.m_tick = 0;
    b.m_seg[10] = 17;  // no such actor
    Frame(*p);
    EXPECT_EQ(m_player.CountEffect(506), 2);
}

// The values go in pairs of an angle and its turning point. An angle climbs by 3 towards a higher
// point and falls by 2 towards a lower one, and it asks rand for a new point only on passing the
// old one. The second scripted value stays unused to show that.
TEST_F(ParticleTest, BubbleAnglesWanderToRandomTurningPoints) {
    CEffectPrim* p = Launch(96);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_seg[0] = 10, b.m_seg[1] = 12, b.m_seg[2] = 50, b.m_seg[3] = 40;
    Script({7, 100});
    Ticks(*p, 1);
    // The first climbs past its target (13 > 12) and draws rand % 13; the second falls
    // to 48, still above 40: no draw.
    EXPECT_FLOAT_EQ(b.m_seg[0], 13);
    EXPECT_FLOAT_EQ(b.m_seg[1], 7 % 13);
    EXPECT_FLOAT_EQ(b.m_seg[2], 48);
    EXPECT_EQ(Drawn(), 1u);
    Ticks(*p, 1);
    // 13 falls to 11, above its target 7; 48 to 46.
    EXPECT_EQ(Drawn(), 1u);
}

TEST_F(ParticleTest, BubblesBelowTheGroundAreNotDrawnAndSparksStopAfter90) {
    CEffectPrim* p = Launch(96);
    EffectBand& b = p->m_band[0];
    // A positive y lies below the ground, so the bubble starts hidden at 5 and has to rise above 0
    // before its quad appears.
    b.m_on = 1, b.m_radius = 2, b.m_height = 1, b.m_shift = vector3d{0, 5, 0}, b.m_alpha = 10;
    EXPECT_EQ(Frame(*p), 0);
    Ticks(*p, 10);
    EXPECT_LE(b.m_shift.y, -2);
    EXPECT_EQ(Frame(*p), 1);

    CEffectPrim* hop = Launch(94);
    EffectBand& h = hop->m_band[0];
    h.m_on = 1, h.m_height = 1;
    Ticks(*hop, 90);
    const vector3d at90 = h.m_shift;
    Ticks(*hop, 20);
    EXPECT_EQ(h.m_shift, at90);
}

// Tick 26 is the first slow one: the size drops from 1 to 0.9 and the speeds from 100 to 94.
TEST_F(ParticleTest, TripletsSlowAfterTick25) {
    CEffectPrim* p = Launch(115);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_height = 1, b.m_seg[12] = 100, b.m_seg[13] = 100, b.m_seg[14] = 100;
    Ticks(*p, 26);
    EXPECT_FLOAT_EQ(b.m_height, 0.9f);
    EXPECT_FLOAT_EQ(b.m_seg[12], 94);
    b.m_seg[15] = 4;
    b.m_radius = 1;
    // All three particles have to be lifted, as each has its own point and one below the ground
    // would not be drawn. Mode 4 then shows three quads, and mode 5 shows none.
    b.m_shift.y = b.m_center.y = b.m_to.y = -5;  // above the ground
    ASSERT_EQ(Frame(*p), 3);
    EXPECT_EQ(Rgb(*p, 1), 0x0A0AFFu);
    b.m_seg[15] = 5;
    EXPECT_EQ(Frame(*p), 0);
}

}  // namespace
