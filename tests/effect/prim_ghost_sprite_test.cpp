// Ghost, summon, follow and spread sprites (152, 153, 168, 167) and their scripts (851,
// 853 and its siblings, 933, 901 and its siblings).
#include <memory>
#include <set>

#include "actor/actor_world.h"
#include "effect/dispatch/effect_dispatch.h"
#include "render/texture.h"
#include "resource/act_res.h"
#include "resource/attr_res.h"
#include "resource/spr_res.h"
#include "tests/effect/band_kind_fixture.h"
#include "tests/effect/prim_kind_fixture.h"
#include "tests/effect/script_harness.h"
#include "tools/format_writer.h"

namespace {

using namespace tol::test;

// Builds the smallest sprite that can be drawn: one action with one motion, holding one 8 by 8
// clip of a known colour. Each copy a primitive draws then comes out as one face, so counting
// faces by colour tells bodies from rims. The fixture owns the action, sprite and texture, and the
// primitives only borrow them.
class GhostSpriteTest : public BandFamilyTest {
protected:
    void SetUp() override {
        BandFamilyTest::SetUp();
        m_effect->m_pos = vector3d{0, 0, 200};
        // The effect has to outlast every run of ticks below, so that a fade seen in a test comes
        // from the primitive's own duration.
        m_effect->m_duration = 100000;
        m_act.SetActionCount(1);
        m_act.m_actions[0].resize(1);
        m_clip.x = -4, m_clip.y = -4;
        m_clip.r = 10, m_clip.g = 20, m_clip.b = 30, m_clip.a = 200;
        m_act.m_actions[0][0].sprClips.push_back(m_clip);
        m_texture = std::make_unique<CTexture>(8, 8, TF_ARGB1555);
        auto image = std::make_unique<SprImage>();
        image->width = image->height = 8;
        // The image only points at the texture. The fixture's unique_ptr keeps it alive, while the
        // image itself moves into the sprite resource.
        image->tex = m_texture.get();
        m_spr.m_sprites[0].push_back(std::move(image));
    }
    void TearDown() override {
        // The test's own resources are not the resource manager's to release.
        for (CEffectPrim* p : m_drawn) p->m_act = nullptr, p->m_spr = nullptr;
        // The base teardown comes last, because the loop above writes through the primitives and
        // needs them alive.
        BandFamilyTest::TearDown();
    }
    // Launches a primitive and replaces its resources with the fixture's. The position is set
    // before InitSpriteRecords, so the records start at the right place, and alpha starts from 0,
    // so ramps can be counted from the first tick. The primitive is remembered so that TearDown
    // can take the borrowed pointers back.
    CEffectPrim* Sprite(int kind, int duration = 100) {
        CEffectPrim* p = Launch(kind);
        p->m_duration = duration;
        p->m_pos = m_effect->m_pos;
        p->m_act = &m_act, p->m_spr = &m_spr;
        p->m_alpha = 0;
        p->InitSpriteRecords();
        m_drawn.push_back(p);
        return p;
    }
    // The colours of the sprite quads one frame hands the renderer, and the rectangles'
    // widths, by colour.
    std::multiset<uint32_t> Colours(CEffectPrim& p) {
        // The lists are emptied before drawing and not after, so the set holds this frame alone
        // and WidthOf can still measure the same faces afterwards.
        Drain();
        p.Render(g_identityMatrix);
        std::multiset<uint32_t> colours;
        ForEachFace([&](const RPFace& f) { colours.insert(f.verts[0].diffuse); });
        return colours;
    }
    // Measures what the last Colours call left in the lists. A colour that is not there gives -1,
    // and if several faces share the colour the last one visited counts.
    float WidthOf(uint32_t colour) {
        float w = -1;
        ForEachFace([&](const RPFace& f) {
            if (f.verts[0].diffuse == colour) w = f.verts[1].x - f.verts[0].x;
        });
        return w;
    }
    template <class Fn>
    void ForEachFace(Fn fn) {
        // A sprite face may land in any of these lists, depending on its blend and layer. The
        // first six store a sort key with each face, and the last two store the face pointer
        // alone.
        for (auto* list : {&m_renderer.m_alphaList, &m_renderer.m_addList, &m_renderer.m_alphaZWriteList,
                           &m_renderer.m_addZWriteList, &m_renderer.m_alphaOverlayList, &m_renderer.m_addOverlayList})
            for (const auto& [key, face] : *list) fn(*face);
        for (const RPFace* face : m_renderer.m_opaqueList) fn(*face);
        for (const RPFace* face : m_renderer.m_blendList) fn(*face);
    }
    void Drain() {
        // These must be the same lists that ForEachFace walks, or faces of an earlier frame would
        // be counted again.
        for (auto* list : {&m_renderer.m_alphaList, &m_renderer.m_addList, &m_renderer.m_alphaZWriteList,
                           &m_renderer.m_addZWriteList, &m_renderer.m_alphaOverlayList, &m_renderer.m_addOverlayList})
            list->clear();
        m_renderer.m_opaqueList.clear();
        m_renderer.m_blendList.clear();
    }
    static uint32_t Argb(int a, int r, int g, int b) {
        // The alpha is made unsigned before the shift, since a value of 128 or more moved up by 24
        // bits does not fit a signed int.
        return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
               static_cast<uint32_t>(b);
    }

    CActRes m_act;
    CSprRes m_spr;
    CSprClip m_clip;
    std::unique_ptr<CTexture> m_texture;
    // Not owned here. It lists the primitives whose resource pointers must be cleared before the
    // base teardown.
    std::vector<CEffectPrim*> m_drawn;
};

// All four bands are on and each adds its share to the one alpha of the primitive. Kind 2 adds 3
// per band, 12 a tick, so tick 8 gives 96 and tick 9 is held at 100 instead of 108. Kind 0 adds 1
// per band and is held at 10. The fall from tick 71 runs at the same 12 a tick.
TEST_F(GhostSpriteTest, GhostAlphaRampsOncePerBandInUse) {
    struct Row {
        uint8_t kind;
        int ticks;  // total so far
        float alpha;
    };
    const Row rows[] = {{2, 1, 12},  {2, 8, 96}, {2, 9, 100}, {2, 70, 100}, {2, 71, 88},
                        {2, 72, 76}, {0, 1, 4},  {0, 2, 8},   {0, 3, 10},   {0, 29, 10}};
    CEffectPrim* p = nullptr;
    int done = 0;
    // No row uses 255, so the first row always launches a primitive.
    uint8_t kind = 255;
    for (const Row& row : rows) {
        // Rows of one kind go on with the same primitive and their ticks are totals, so they must
        // stay together and in rising order.
        if (row.kind != kind) {
            Script({});
            p = Sprite(152);
            for (EffectBand& b : p->m_band) b.m_on = 1, b.m_segDone[0] = row.kind, b.m_radius = 2;
            kind = row.kind;
            done = 0;
        }
        Ticks(*p, row.ticks - done);
        done = row.ticks;
        EXPECT_FLOAT_EQ(p->m_alpha, row.alpha) << int(row.kind) << " tick " << row.ticks;
    }
}

// The first angle goes from 358 to 360, which passes its target 359, and is stored as 0 in the
// same tick. The position is then read from the table at 0 and not at 360. The first scripted
// value, 77, becomes its new target.
TEST_F(GhostSpriteTest, AWanderingAngleWrapsInTheTickItMeetsItsTarget) {
    Script({77, 1, 1, 1, 1, 1});
    CEffectPrim* p = Sprite(152);
    EffectBand& b = p->m_band[0];
    b.m_on = 1, b.m_radius = 2;
    b.m_seg[0] = 358, b.m_seg[6] = 359;
    // The other five angles start on their targets, so all six draw in this tick.
    for (int i = 1; i < 6; ++i) b.m_seg[i] = b.m_seg[i + 6] = 100;
    Ticks(*p, 1);
    EXPECT_FLOAT_EQ(b.m_seg[0], 0);
    EXPECT_FLOAT_EQ(b.m_seg[6], 77);
    EXPECT_FLOAT_EQ(b.m_shift.x, 2 * g_cosTable[0]);
    EXPECT_EQ(Drawn(), 6u) << "every angle met its target";
}

TEST_F(GhostSpriteTest, GhostsAreDrawnThriceWithTheirHalosAndNotAtTheirOwnPlace) {
    struct Row {
        uint8_t kind;
        uint32_t halo;
    };
    for (const Row row : {Row{0, Argb(50, 100, 255, 100)}, Row{2, Argb(50, 10, 255, 10)}}) {
        CEffectPrim* p = Sprite(152);
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_segDone[0] = row.kind;
        // The three offsets are the places where copies appear, each with a body and a halo, which
        // makes six faces. The primitive's alpha of 50 replaces the clip's own 200.
        b.m_shift = vector3d{5, 0, 0}, b.m_center = vector3d{0, 7, 0}, b.m_to = vector3d{-3, -3, 0};
        p->m_alpha = 50;
        const std::multiset<uint32_t> colours = Colours(*p);
        EXPECT_EQ(colours.size(), 6u);
        EXPECT_EQ(colours.count(Argb(50, 10, 20, 30)), 3u);
        EXPECT_EQ(colours.count(row.halo), 3u);
        // The halo's rectangle grows by 2 on both sides, so it is 4 wider than the body.
        EXPECT_NEAR(WidthOf(row.halo), WidthOf(Argb(50, 10, 20, 30)) + 4, 1e-3f) << "grown by 2";
    }
    CEffectPrim* dark = Sprite(152);
    dark->m_band[0].m_on = 1;
    EXPECT_TRUE(Colours(*dark).empty()) << "alpha 0 draws nothing";
}

// The alpha gains 5 a tick up to 150 at tick 30 and holds through tick 50. Thirty falls of 5 then
// bring it to 0 at tick 80, which is 20 ticks before the duration of 100 ends.
TEST_F(GhostSpriteTest, SummonSpritesFadeInAndOutByFive) {
    CEffectPrim* p = Sprite(153, 100);
    p->m_band[0].m_on = 1;
    struct Row {
        int ticks;
        float alpha;
    };
    int done = 0;
    for (const Row row : {Row{29, 145}, Row{30, 150}, Row{50, 150}, Row{51, 145}, Row{80, 0}}) {
        Ticks(*p, row.ticks - done);
        done = row.ticks;
        EXPECT_FLOAT_EQ(p->m_alpha, row.alpha) << row.ticks;
    }
}

// A code and a variant choose the rim's colour. The silhouette flag paints the body in a flat red
// instead of the clip's colour. Codes and variants that have no entry must still give a rim: 99
// falls back to green, and 255 for both is the largest value the bytes can hold.
TEST_F(GhostSpriteTest, SummonRimTintsByCodeAndVariant) {
    struct Row {
        uint8_t code, variant, silhouette;
        uint32_t body, rim;
    };
    const Row rows[] = {
        {8, 0, 1, Argb(90, 255, 1, 1), Argb(90, 151, 151, 151)},
        {8, 2, 1, Argb(90, 255, 1, 1), Argb(90, 255, 255, 255)},
        {2, 1, 0, Argb(90, 10, 20, 30), Argb(90, 255, 255, 51)},
        {13, 7, 0, Argb(90, 10, 20, 30), Argb(90, 131, 131, 255)},
        {99, 0, 0, Argb(90, 10, 20, 30), Argb(90, 1, 255, 1)},  // no such code: the green rim
        {255, 255, 0, Argb(90, 10, 20, 30), Argb(90, 101, 255, 101)},
    };
    for (const Row& row : rows) {
        CEffectPrim* p = Sprite(153);
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_segDone[0] = row.code, b.m_segDone[1] = row.variant, b.m_segDone[2] = row.silhouette;
        p->m_alpha = 90;
        const std::multiset<uint32_t> colours = Colours(*p);
        ASSERT_EQ(colours.size(), 2u) << int(row.code);
        EXPECT_EQ(colours.count(row.body), 1u) << int(row.code);
        EXPECT_EQ(colours.count(row.rim), 1u) << int(row.code);
        // This rim grows by 1 on each side, half as much as a ghost's halo.
        EXPECT_NEAR(WidthOf(row.rim), WidthOf(row.body) + 2, 1e-3f);
    }
}

TEST_F(GhostSpriteTest, TheFollowSpriteTakesItsEffectsPlaceAndDirection) {
    CEffectPrim* p = Sprite(168);
    p->m_band[0].m_on = 1;
    struct Row {
        int action, expected;
    };
    // The primitive takes the effect's action as a remainder by 8: 13 gives 5 and 8 gives 0. A
    // negative action keeps its sign, so -3 stays -3. The row that gives 0 has to come last,
    // because the drawing below uses the action left by the last tick and the test's sprite has
    // only action 0.
    for (const Row row : {Row{13, 5}, Row{-3, -3}, Row{8, 0}}) {
        m_effect->m_curAction = row.action;
        m_effect->m_pos = vector3d{1, 2, 300};
        Ticks(*p, 1);
        EXPECT_EQ(p->m_curAction, row.expected);
        EXPECT_EQ(p->m_pos, m_effect->m_pos);
        EXPECT_FLOAT_EQ(p->m_alpha, 254) << "255 held to the alpha's top";
    }
    m_effect->m_curAction = 0;
    const std::multiset<uint32_t> colours = Colours(*p);
    EXPECT_EQ(colours.count(Argb(200, 10, 20, 30)), 1u) << "the clip's own colour and alpha";
}

TEST_F(GhostSpriteTest, SpreadPointsMoveOutwardAndDrawTwoQuadsEach) {
    CEffectPrim* p = Sprite(167);
    // Looping keeps the primitive from ending once its single motion has been played.
    p->m_loop = 1;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = p->m_band[k];
        // Each point moves along its own angle by m_seg[0] a tick, so ten ticks at 0.3 carry it
        // from 5 to 8. Band 0 heads along +x and band 1 along +z.
        b.m_on = 1, b.m_startAngle = static_cast<int16_t>(90 * k), b.m_seg[0] = 0.3f;
        b.m_center = vector3d{5 * g_cosTable[90 * k], -5, 5 * g_sinTable[90 * k]};
        b.m_segDone[0] = static_cast<uint8_t>(k == 0 ? 0 : k == 1 ? 1 : 4);
    }
    Ticks(*p, 10);
    EXPECT_NEAR(p->m_band[0].m_center.x, 8, 1e-4f);
    EXPECT_NEAR(p->m_band[1].m_center.z, 8, 1e-4f);
    const std::multiset<uint32_t> colours = Colours(*p);
    // Four points with a body and a rim each. The clip's alpha of 200 becomes 170 for the body and
    // 100 for the rim.
    EXPECT_EQ(colours.size(), 8u);
    EXPECT_EQ(colours.count(Argb(170, 10, 20, 30)), 1u);  // code 0: the clip's colour at 0.85
    EXPECT_EQ(colours.count(Argb(100, 10, 55, 55)), 1u);  // and its reddish rim at 0.5
    EXPECT_EQ(colours.count(Argb(170, 55, 55, 255)), 3u) << "codes 1 and 4 draw blue";
    EXPECT_EQ(colours.count(Argb(100, 55, 55, 255)), 3u);
}

TEST_F(GhostSpriteTest, ASpreadSpriteEndsWhenItsActionHasPlayedOnce) {
    // The duration of 1000 rules out an end by time, so the false can only come from the animation
    // having run through.
    CEffectPrim* p = Sprite(167, 1000);
    p->m_loop = 0;
    p->m_frameDelay = 1;
    p->m_band[0].m_on = 1;
    EXPECT_FALSE(p->OnProcess()) << "an action of one motion has played after one step";
}

class GhostSpriteScripts : public ScriptTest {};
TEST_P(GhostSpriteScripts, Row) { RunRow(); }

using Prims = std::vector<CEffectPrim*>;

// One primitive of a kind on each of the first frames.
std::vector<LaunchRun> OnePerFrame(int primId, int frames) {
    std::vector<LaunchRun> runs;
    for (int f = 0; f < frames; ++f) runs.push_back({f, primId, 1});
    return runs;
}

// A row gives a label, the effect number, the frames to run, the launches expected, an optional
// step before the run and the checks after it. Rows such as 851 run a few frames more than they
// expect launches, which shows that launching stops.
INSTANTIATE_TEST_SUITE_P(
    Rows, GhostSpriteScripts,
    ::testing::Values(
        ScriptRow{"851 calls up ten ghosts over ten frames", 851, 14, OnePerFrame(152, 10), nullptr,
                  [](const Prims& p, const CScriptedEffect&) {
                      EXPECT_EQ(p[0]->m_scale, 0.3f);
                      EXPECT_EQ(p[0]->m_frameDelay, 8);
                      EXPECT_EQ(p[0]->m_renderFlags & 0x200, 0x200);
                      for (const EffectBand& b : p[0]->m_band) {
                          EXPECT_EQ(b.m_on, 1);
                          EXPECT_EQ(b.m_radius, 2.0f);
                          EXPECT_EQ(b.m_segDone[0], 0);
                      }
                  }},
        ScriptRow{"852 gives its ghosts the deeper green",
                  852,
                  1,
                  {{0, 152, 1}},
                  nullptr,
                  [](const Prims& p, const CScriptedEffect&) { EXPECT_EQ(p[0]->m_band[3].m_segDone[0], 2); }},
        ScriptRow{"853 calls up fifty geographers", 853, 60, OnePerFrame(153, 50), nullptr,
                  [](const Prims& p, const CScriptedEffect& e) {
                      EXPECT_EQ(p.size(), 50u);
                      // An image launched on frame 10 lasts 10 ticks less than the effect, so late
                      // images end together with the early ones.
                      EXPECT_EQ(p[10]->m_duration, e.m_duration - 10);
                      EXPECT_EQ(p[10]->m_scale, 0.7f);
                  }},
        ScriptRow{"853 places its image by rand: the angle, then the distance",
                  853,
                  1,
                  {{0, 153, 1}},
                  [](CScriptedEffect&) { std::srand(77); },
                  [](const Prims& p, const CScriptedEffect& e) {
                      const RandReplay replay(77);
                      // Replays the script's two draws from the same seed. They must be made in
                      // the script's order, the angle first, or both numbers change. The distance
                      // falls between 5 and 49.
                      const int a = std::rand() % 360;
                      const int r = 5 + std::rand() % 45;
                      EXPECT_NEAR(p[0]->m_pos.x - e.m_pos.x, r * g_sinTable[a], 1e-3f);
                      EXPECT_NEAR(p[0]->m_pos.z - e.m_pos.z, r * g_cosTable[a], 1e-3f);
                  }},
        ScriptRow{"922 cycles its distance 8, 15, 22 in 12 degree steps", 922, 40, OnePerFrame(153, 30), nullptr,
                  [](const Prims& p, const CScriptedEffect&) {
                      ASSERT_EQ(p.size(), 30u);
                      const float d[3] = {8, 15, 22};
                      // Frames 1, 2 and 3 cover all three distances, 15, 22 and then 8 again.
                      // Frame 25 shows that the cycle goes on: distance 15 at 300 degrees.
                      for (int f : {1, 2, 3, 25}) {
                          const float dx = p[f]->m_pos.x - 0, dz = p[f]->m_pos.z - 100;
                          EXPECT_NEAR(dx, d[f % 3] * g_sinTable[12 * f], 1e-3f) << f;
                          EXPECT_NEAR(dz, d[f % 3] * g_cosTable[12 * f], 1e-3f) << f;
                          EXPECT_EQ(p[f]->m_scale, (f % 3 == 0 ? 0.9f : f % 3 == 1 ? 1.0f : 1.1f));
                      }
                  }},
        ScriptRow{"929 calls up red imps with a grey rim", 929, 25, OnePerFrame(153, 20), nullptr,
                  [](const Prims& p, const CScriptedEffect&) {
                      ASSERT_EQ(p.size(), 20u);
                      EXPECT_EQ(p[3]->m_band[0].m_segDone[2], 1);
                      EXPECT_EQ(p[3]->m_band[0].m_segDone[0], 8);
                      // Only the bound is checked here, so the variant may be 0, 1 or 2.
                      EXPECT_LT(p[3]->m_band[0].m_segDone[1], 3);
                  }},
        ScriptRow{"933 makes one sprite that follows",
                  933,
                  5,
                  {{0, 168, 1}},
                  nullptr,
                  [](const Prims& p, const CScriptedEffect&) {
                      EXPECT_EQ(p[0]->m_renderFlags, 5);
                      EXPECT_EQ(p[0]->m_flags & 0x200, 0x200u);
                      EXPECT_EQ(p[0]->m_band[0].m_on, 1);
                      EXPECT_EQ(p[0]->m_band[1].m_on, 0);
                  }},
        ScriptRow{"901 spreads eight points 45 degrees apart from two frames",
                  901,
                  4,
                  {{0, 167, 1}, {1, 167, 1}},
                  nullptr,
                  [](const Prims& p, const CScriptedEffect&) {
                      // Points are numbered across both primitives, four to each, so band 2 of the
                      // second one is point 6 and stands at 6 * 45 = 270 degrees.
                      EXPECT_EQ(p[1]->m_band[2].m_startAngle, 270);
                      EXPECT_NEAR(p[1]->m_band[2].m_center.z, 5 * g_sinTable[270], 1e-5f);
                      EXPECT_EQ(p[1]->m_band[2].m_center.y, -5.0f);
                      EXPECT_EQ(p[0]->m_band[0].m_seg[0], 0.3f);
                      EXPECT_EQ(p[0]->m_band[0].m_segDone[0], 0);
                      EXPECT_EQ(p[0]->m_loop, 0);
                  }},
        ScriptRow{"923 spreads blue points",
                  923,
                  1,
                  {{0, 167, 1}},
                  nullptr,
                  [](const Prims& p, const CScriptedEffect&) { EXPECT_EQ(p[0]->m_band[3].m_segDone[0], 1); }},
        ScriptRow{"941 spreads points of code 4",
                  941,
                  1,
                  {{0, 167, 1}},
                  nullptr,
                  [](const Prims& p, const CScriptedEffect&) { EXPECT_EQ(p[0]->m_band[0].m_segDone[0], 4); }}),
    NameFromLabel(&ScriptRow::what));

// The summon scripts on a world whose ground slopes: each column of cells two units
// higher than the one to its left.
class SlopedGroundScripts : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        tol::tools::GatFile gat;
        gat.width = gat.height = 64;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Height grows towards negative y. The right corners of a cell are 2 higher than
                // its left ones and equal the left corners of the next column, so the slope has no
                // steps.
                const float h = -2.0f * static_cast<float>(x);
                gat.cells.push_back(CAttrCell{h, h - 2, h, h - 2, 0});
            }
        const std::vector<uint8_t> bytes = tol::tools::WriteGat(gat);
        ASSERT_TRUE(m_attr.Read(bytes.data(), bytes.size()));
        m_world.m_attr = &m_attr;
    }
    void TearDown() override {
        // The world points at this fixture's own attributes, so the pointer is dropped before the
        // base teardown starts.
        m_world.m_attr = nullptr;
        ScriptFixture::TearDown();
    }
    C3dAttr m_attr;
};

TEST_F(SlopedGroundScripts, Effect866PlacesTenImagesOnARingStandingOnTheGround) {
    std::vector<LaunchRun> runs;
    // The row's own list of launches stays empty because this test looks only at the primitives
    // returned.
    const std::vector<CEffectPrim*> prims = Run(ScriptRow{"866", 866, 12, {}}, runs);
    ASSERT_EQ(prims.size(), 10u);
    std::set<float> heights;
    for (int f = 0; f < 10; ++f) {
        const vector3d& at = prims[f]->m_pos;
        // Ten images 36 degrees apart close a ring of radius 40 around the master. Each takes the
        // ground's height at its own x and z and not at the master's.
        EXPECT_NEAR(at.x - m_master.m_pos.x, 40 * g_sinTable[36 * f], 1e-3f) << f;
        EXPECT_NEAR(at.z - m_master.m_pos.z, 40 * g_cosTable[36 * f], 1e-3f) << f;
        EXPECT_FLOAT_EQ(at.y, m_attr.GetHeight(at.x, at.z)) << f;
        EXPECT_EQ(prims[f]->m_scale, 0.6f);
        EXPECT_EQ(prims[f]->m_spriteRec[0].m_pos, at) << "the records start where the image stands";
        heights.insert(at.y);
    }
    // The slope runs along x alone, so images mirrored across the ring stand equally high and the
    // ten share about five heights. More than three rules out one common height.
    EXPECT_GT(heights.size(), 3u) << "the ground slopes under the ring";
}

}  // namespace
