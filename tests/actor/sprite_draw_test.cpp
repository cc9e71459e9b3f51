// Sprite drawing of render objects on the recording renderer: the list each clip goes
// to by its alpha, the flash colour, and the pick rectangle of what was drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <memory>
#include <vector>

#include "actor/actor_seams.h"
#include "actor/game_actor.h"
#include "actor/npc.h"
#include "effect/scripts/scripted_effect.h"
#include "app/file/res_mgr.h"
#include "platform/os/clock.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "resource/act_res.h"
#include "resource/spr_res.h"
#include "tests/actor/actor_fixture.h"
#include "tests/app/file/game_folder.h"
#include "tests/render/null_device.h"
#include "tools/sprite_writer.h"
#include "app/globals.h"
#include "resource/attr_res.h"
#include "world/ground.h"
#include "world/pick_node.h"
#include "world/world.h"

namespace {

namespace tools = tol::tools;
using namespace tol::test;

// Writes "<name>.spr", one 4 x 4 image of palette entry 1 in `colour`, and "<name>.act", one
// action whose motion has a 4 x 4 clip of that image at each of `clipAt`.
void WriteOneImageSprite(GameFolder& game, const std::string& name, tools::Rgb colour,
                         const std::vector<std::pair<int, int>>& clipAt) {
    tools::SprFile spr;
    spr.palImages.push_back({4, 4, std::vector<uint8_t>(16, 1), std::nullopt});
    spr.palette = {{0, 0, 0}, colour};
    game.write("data/sprite/" + name + ".spr", tools::WriteSpr(spr));
    tools::ActFile act;
    act.actions.resize(1);
    tools::ActMotion motion;
    for (const auto& [x, y] : clipAt) {
        tools::ActClip c;
        c.clip.x = x;
        c.clip.y = y;
        c.clip.sprIndex = 0;
        c.width = c.height = 4;
        motion.clips.push_back(c);
    }
    act.actions[0].motions.push_back(motion);
    game.write("data/sprite/" + name + ".act", tools::WriteAct(act));
}

class SpriteDrawTest : public NullDeviceTest {
protected:
    void SetUp() override {
        InitTrigTables();
        m_restore.Save(GetActorGameSeam(), g_pixelRatioBase);
        NullDeviceOptions o;
        o.width = 640;
        o.height = 480;
        OpenDevice(o);
        g_renderer->EndFrame();
        // "body.spr": one 4 x 4 image; "body.act": one action whose motion has two clips.
        WriteOneImageSprite(game, "body", {200, 100, 50}, {{-2, -4}, {-1, -4}});
        m_actor.SetSprite("body.spr");
        m_actor.SetAct("body.act");
        ASSERT_NE(m_actor.GetSprite(), nullptr);
        ASSERT_NE(m_actor.GetAct(), nullptr);
        m_actor.m_pos = {0, 0, 100};
        m_view.MakeIdentity();
        g_actorPickRoot.Clear();
    }
    void TearDown() override {
        g_actorPickRoot.Clear();
        g_renderer->EndFrame();
        m_holder.reset();  // its locks go before the resources do
        GetResMgr()->UnloadAll();
        NullDeviceTest::TearDown();
    }
    static std::vector<uint32_t> Colours(const CRenderer::KeyedList& list) {
        std::vector<uint32_t> colours;
        for (const auto& [key, rp] : list) colours.push_back(rp->verts[0].diffuse);
        return colours;
    }

    RestoreGuard m_restore;
    GameFolder game;
    std::unique_ptr<TestActor> m_holder = std::make_unique<TestActor>();
    TestActor& m_actor = *m_holder;
    matrix m_view;
};

TEST_F(SpriteDrawTest, AnOpaqueClipKeepsZWritesAndATranslucentOneDoesNot) {
    m_actor.DrawSprite(m_view, 0);
    EXPECT_EQ(g_renderer->m_alphaZWriteList.size(), 2u);
    EXPECT_TRUE(g_renderer->m_alphaList.empty());
    g_renderer->EndFrame();
    m_actor.SetArgb(254, -1, -1, -1);
    m_actor.DrawSprite(m_view, 0);
    EXPECT_TRUE(g_renderer->m_alphaZWriteList.empty());
    EXPECT_EQ(g_renderer->m_alphaList.size(), 2u);
    g_renderer->EndFrame();
    m_actor.m_lookFlags = LOOK_ADDITIVE;
    m_actor.DrawSprite(m_view, 0);
    EXPECT_EQ(g_renderer->m_blendList.size(), 2u) << "additive clips blend";
}

TEST_F(SpriteDrawTest, AFlashColourColoursEveryClipButTheDefaultOneKeepsTheirOwn) {
    m_actor.m_flashOn = 1;
    m_actor.DrawSprite(m_view, 0);
    EXPECT_EQ(Colours(g_renderer->m_alphaZWriteList), (std::vector<uint32_t>{0xFFFFFFFFu, 0xFFFFFFFFu}));
    g_renderer->EndFrame();
    m_actor.m_flashColor = 0xFF042BA4u;
    m_actor.DrawSprite(m_view, 0);
    EXPECT_EQ(Colours(g_renderer->m_alphaZWriteList), (std::vector<uint32_t>{0xFF042BA4u, 0xFF042BA4u}));
}

TEST_F(SpriteDrawTest, TheObjectsTintMultipliesTheClipColour) {
    m_actor.SetArgb(-1, 128, 255, 0);
    m_actor.DrawSprite(m_view, 0);
    ASSERT_EQ(g_renderer->m_alphaZWriteList.size(), 2u);
    EXPECT_EQ(Colours(g_renderer->m_alphaZWriteList)[0], 0xFF80FF00u);
}

// On a lightmapped ground a sprite takes the colour of the attribute cell it stands on;
// without lightmaps, or without a ground, its colour is its own.
TEST_F(SpriteDrawTest, TheGroundsCellColourLightsTheSprite) {
    RestoreGuard keep{g_useLightmap};
    CWorld world;
    C3dAttr attr;
    attr.m_width = attr.m_height = 4;
    attr.m_zoom = 100;
    attr.m_cells.resize(16);
    world.m_attr = &attr;
    world.m_ground = new C3dGround15;
    world.m_ground->SetSize(2, 2);
    world.m_ground->SetAttrCellColor(2, 3, 0.5f, 0.25f, 1.0f);
    GetActorGameSeam().world = [&world] { return &world; };
    // m_pos (0, 0, 100) is attribute cell (2, 3).
    struct Case {
        uint8_t lightmaps;
        bool ground;
        uint32_t colour;
    } const cases[] = {{1, true, 0xFF7F3FFFu}, {0, true, 0xFFFFFFFFu}, {1, false, 0xFFFFFFFFu}};
    for (const Case& c : cases) {
        g_useLightmap = c.lightmaps;
        C3dGround15* ground = world.m_ground;
        if (!c.ground) world.m_ground = nullptr;
        m_actor.SetArgb(255, 255, 255, 255);
        m_actor.DrawSprite(m_view, 0);
        ASSERT_EQ(g_renderer->m_alphaZWriteList.size(), 2u);
        EXPECT_EQ(Colours(g_renderer->m_alphaZWriteList)[0], c.colour) << int(c.lightmaps) << c.ground;
        g_renderer->EndFrame();
        world.m_ground = ground;
    }
    world.m_attr = nullptr;
}

TEST_F(SpriteDrawTest, DrawnClipsRegisterAPickRectangleAtLeastTheMinimumWide) {
    m_actor.DrawSprite(m_view, 0);
    ASSERT_EQ(g_actorPickRoot.m_records.size(), 1u);
    const ActorPickInfo& info = *g_actorPickRoot.m_records[0];
    EXPECT_EQ(info.id, m_actor.m_aid);
    EXPECT_GE(info.right - info.left, 40.0f - 1.0f);
    EXPECT_NEAR((info.left + info.right) / 2.0f, 320.0f, 8.0f);
    EXPECT_EQ(m_actor.m_screenX, 320);
    EXPECT_EQ(m_actor.m_screenY, 240);
}

TEST_F(SpriteDrawTest, AMotionWhollyOffScreenSetsTheScreenPositionButRegistersNoPick) {
    m_actor.m_pos = {100, 0, 100};  // far to the right of a 640-wide screen
    m_actor.DrawSprite(m_view, 0);
    EXPECT_TRUE(g_renderer->m_alphaZWriteList.empty());
    EXPECT_TRUE(g_actorPickRoot.m_records.empty());
    float x = 0, y = 0, rhw = 0;
    g_renderer->ProjectPoint(m_actor.m_pos, m_view, &x, &y, &rhw);
    EXPECT_EQ(m_actor.m_screenX, static_cast<int>(x));
    EXPECT_GT(m_actor.m_screenX, 640);
}

TEST_F(SpriteDrawTest, LookSizesTakeACameraDistanceOfAtLeastOne) {
    EXPECT_FLOAT_EQ(CRenderObject::LookDistanceFactor(), 400.0f) << "no camera: distance 1";
}

}  // namespace

namespace {

TEST_F(SpriteDrawTest, RingsTrailsAndTheGreenGlowAddTheirCopiesToEachClip) {
    m_actor.m_lookFlags = LOOK_WHITE_RINGS;
    m_actor.DrawSprite(m_view, 0);
    // Four rings behind each clip with its own flags; the clip itself turns pale.
    EXPECT_EQ(g_renderer->m_alphaZWriteList.size(), 10u);
    g_renderer->EndFrame();

    m_actor.m_lookFlags = LOOK_WHITE_TRAIL;
    m_actor.m_lookTime = 100;
    m_actor.DrawSprite(m_view, 0);
    EXPECT_EQ(g_renderer->m_alphaZWriteList.size(), 2u);
    EXPECT_EQ(g_renderer->m_blendList.size(), 20u) << "ten additive copies a clip";
    g_renderer->EndFrame();

    m_actor.m_lookFlags = LOOK_GREEN_GLOW | LOOK_BLUE;
    m_actor.m_lookCounter[LOOK_COUNTER_GREEN] = 80;
    m_actor.DrawSprite(m_view, 0);
    ASSERT_EQ(g_renderer->m_blendList.size(), 4u);
    for (const RPFace* rp : g_renderer->m_blendList) EXPECT_EQ(rp->verts[0].diffuse & 0xFFFFFFu, 0x3737FFu);
}

// Every actor's shadow is one pair of files kept between draws: whatever unloads
// resources or forgets failed names makes the next draw fetch them again.
// The look values an effect writes are the ones the drawing reads: effect 886 gives the
// four white copies of 0x1000 its frame, so they fade out by frame 30 and stay out past
// frame 255; effect 544 gives the red copies of 0x40000 its value.
TEST_F(SpriteDrawTest, EffectLookValuesReachTheDrawing) {
    // The alphas of everything drawn, but the two clips themselves.
    const auto copyAlphas = [] {
        std::vector<uint32_t> alphas;
        for (const auto* list :
             {&g_renderer->m_alphaZWriteList, &g_renderer->m_alphaList, &g_renderer->m_alphaOverlayList,
              &g_renderer->m_addZWriteList, &g_renderer->m_addList, &g_renderer->m_addOverlayList})
            for (const auto& [key, rp] : *list) alphas.push_back(rp->verts[0].diffuse >> 24);
        for (const RPFace* rp : g_renderer->m_blendList) alphas.push_back(rp->verts[0].diffuse >> 24);
        g_renderer->EndFrame();
        std::sort(alphas.begin(), alphas.end());
        // The two clips themselves are opaque.
        if (alphas.size() >= 2 && alphas.back() == 255) alphas.pop_back();
        if (!alphas.empty() && alphas.back() == 255) alphas.pop_back();
        return alphas;
    };
    const auto drawAt = [&](int id, int frame) {
        CScriptedEffect e;
        e.Init(&m_actor, id, vector3d{});
        e.m_duration = 100000;
        for (int f = 0; f <= frame; ++f) {
            m_actor.m_lookFlagsFresh = 1;
            e.OnProcess();
        }
        e.SendMsg(nullptr, AM_MASTER_GONE);
        m_actor.m_lookFlags &= ~(LOOK_ADDITIVE | LOOK_GLOW);
        m_actor.DrawSprite(m_view, 0);
        return copyAlphas();
    };
    EXPECT_EQ(drawAt(886, 10), std::vector<uint32_t>(8, 100u)) << "150 - 5 x 10, four copies a clip";
    EXPECT_EQ(drawAt(886, 280), std::vector<uint32_t>(8, 0u)) << "faded out, not back after 255";
    EXPECT_EQ(drawAt(544, 80), std::vector<uint32_t>(4, 150u)) << "two red copies a clip at the value 10";
}

TEST_F(SpriteDrawTest, TheShadowIsFetchedAgainAfterTheManagerUnloads) {
    const auto writeShadow = [this](int width) {
        tools::SprFile spr;
        spr.palImages.push_back(
            {static_cast<uint16_t>(width), 4, std::vector<uint8_t>(static_cast<size_t>(width) * 4, 1), std::nullopt});
        spr.palette = {{0, 0, 0}, {10, 10, 10}};
        game.write("data/sprite/shadow.spr", tools::WriteSpr(spr));
        tools::ActFile act;
        act.actions.resize(1);
        tools::ActMotion motion;
        tools::ActClip c;
        c.clip.sprIndex = 0;
        c.width = width;
        c.height = 4;
        motion.clips.push_back(c);
        act.actions[0].motions.push_back(motion);
        game.write("data/sprite/shadow.act", tools::WriteAct(act));
    };
    // The width of the shadow drawn, 0 when none is.
    const auto drawnWidth = [this] {
        g_renderer->EndFrame();
        m_actor.DrawShadow(m_view, 1.0f);
        const auto& list = g_renderer->m_alphaZWriteList;
        return list.empty() ? 0.0f : list[0].second->verts[1].x - list[0].second->verts[0].x;
    };
    struct Case {
        const char* name;
        int firstWidth;  // 0: no shadow files at first
        void (*between)();
        int secondWidth;
        bool grows;  // the second shadow is wider than the first
        bool drawnAtFirst, drawnAfter;
    };
    const Case cases[] = {
        {"everything unloaded", 4, [] { GetResMgr()->UnloadAll(); }, 16, true, true, true},
        {"unlocked ones purged", 4, [] { GetResMgr()->UnloadAllUnlocked(); }, 16, true, true, true},
        {"one type purged", 4, [] { GetResMgr()->UnloadType("spr"); }, 16, true, true, true},
        {"missing until a purge", 0, [] { GetResMgr()->UnloadAllUnlocked(); }, 8, false, false, true},
        {"nothing unloaded", 4, [] {}, 16, false, true, true},
    };
    m_actor.m_shadowOn = 1;
    // The cases unload every resource, locked ones too: the actor's own body must not be
    // held across that, or its release at the end would touch a freed object.
    if (m_actor.m_spr) m_actor.m_spr->Release();
    if (m_actor.m_act) m_actor.m_act->Release();
    m_actor.m_spr = nullptr;
    m_actor.m_act = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetResMgr()->UnloadAll();
        std::filesystem::remove(game.path() + "/data/sprite/shadow.spr");
        std::filesystem::remove(game.path() + "/data/sprite/shadow.act");
        if (c.firstWidth) writeShadow(c.firstWidth);
        const float first = drawnWidth();
        EXPECT_EQ(first > 0.0f, c.drawnAtFirst);
        writeShadow(c.secondWidth);
        c.between();
        const float second = drawnWidth();
        EXPECT_EQ(second > 0.0f, c.drawnAfter);
        if (c.drawnAtFirst && c.drawnAfter) {
            EXPECT_EQ(second > first, c.grows) << first << " then " << second;
        }
    }
}

// A mercenary's layers take of the looks only the glow of 0x8 and the rotation: a zoom
// pulse leaves its size alone and the white rings of 0x200 add no copies.
TEST_F(SpriteDrawTest, AMercenaryTakesOnlyTheGlowOfTheLooks) {
    CNpc npc;
    npc.SetSprite("body.spr");
    npc.SetAct("body.act");
    npc.m_pos = {0, 0, 100};
    const auto widths = [] {
        std::vector<float> out;
        for (const auto& [key, rp] : g_renderer->m_alphaZWriteList) out.push_back(rp->verts[1].x - rp->verts[0].x);
        return out;
    };
    npc.DrawMercenary(m_view, 6040);
    const std::vector<float> plain = widths();
    ASSERT_EQ(plain.size(), 2u);
    g_renderer->EndFrame();

    npc.m_lookFlags = LOOK_PULSE;
    npc.m_lookCounter[LOOK_COUNTER_PULSE] = 36;  // the pulse's half size
    npc.DrawMercenary(m_view, 6040);
    EXPECT_EQ(widths(), plain);
    g_renderer->EndFrame();

    npc.m_lookFlags = LOOK_GLOW | LOOK_WHITE_RINGS;
    npc.DrawMercenary(m_view, 6040);
    EXPECT_EQ(g_renderer->m_alphaZWriteList.size(), 2u) << "the two clips, no rings";
    EXPECT_EQ(g_renderer->m_blendList.size(), 2u) << "one glow behind each clip";
}

// Marker NPCs that draw nothing still carry the projected point, so the balloons and
// signs over them follow it.
TEST_F(SpriteDrawTest, MarkersThatDrawNothingStillTakeTheProjectedPoint) {
    struct Case {
        const char* label;
        int job;
        bool bodyVisible;
    };
    const Case cases[] = {
        {"hidden warp portal", 45, false},
        {"periodic effect source", 104, true},
        {"marker 139", 139, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CNpc npc;
        npc.m_job = c.job;
        npc.m_isBodyVisible = c.bodyVisible ? 1 : 0;
        npc.m_pos = {0, 0, 100};  // the centre of the 640 x 480 screen
        npc.m_screenX = npc.m_screenY = -1;
        npc.Render(m_view);
        EXPECT_TRUE(g_renderer->m_alphaZWriteList.empty());
        EXPECT_EQ(npc.m_screenX, 320);
        EXPECT_EQ(npc.m_screenY, 240);
    }
}

}  // namespace

namespace {

// A sprite's size at a depth is the renderer's depth scale there, the one the layered
// characters take: a monster and a player of one picture size stand equally tall.
TEST_F(SpriteDrawTest, TheSpriteTakesTheRenderersDepthScale) {
    g_pixelRatioBase = 1.0f;  // the ratio is then the scale itself
    m_actor.DrawSprite(m_view, 0);
    // At 100 in front of the eye of a 640 x 480 screen: rhw 0.01, projection 1822.98,
    // scale 1822.98 x 0.01 / 7.
    EXPECT_NEAR(m_actor.m_pixelRatio, 2.6043f, 1e-3f);
}

}  // namespace

namespace {

// The glow copy of 0x8 widens each side by (sin(c) x 1.5 + 5) x 400 / camera distance,
// c in degrees, stepping one a draw: with the counter at 29 the draw takes c = 30,
// sin 0.5, so 5.75 x 400 a side (no camera: distance 1) - for a single sprite and for a
// mercenary's layers alike.
float GlowExtraWidth() {
    float glow = 0, clip = 0;
    for (const RPFace* rp : g_renderer->m_blendList) glow = rp->verts[1].x - rp->verts[0].x;
    for (const auto& [key, rp] : g_renderer->m_alphaZWriteList) clip = rp->verts[1].x - rp->verts[0].x;
    g_renderer->EndFrame();
    return glow - clip;
}

TEST_F(SpriteDrawTest, TheGlowPulsesByItsCounterInDegrees) {
    m_actor.m_lookFlags = LOOK_GLOW;
    m_actor.m_glowCounter = 29;
    m_actor.DrawSprite(m_view, 0);
    EXPECT_NEAR(GlowExtraWidth(), 2 * 5.75f * 400, 1.0f);
    EXPECT_EQ(m_actor.m_glowCounter, 30);

    CNpc npc;
    npc.SetSprite("body.spr");
    npc.SetAct("body.act");
    npc.m_pos = {0, 0, 100};
    npc.m_lookFlags = LOOK_GLOW;
    npc.m_glowCounter = 29;
    npc.DrawMercenary(m_view, 6040);
    EXPECT_NEAR(GlowExtraWidth(), 2 * 5.75f * 400, 1.0f);
    EXPECT_EQ(npc.m_glowCounter, 30);
}

}  // namespace

// A row's depth goes from the object's depth in the view, not its distance along the
// world's z: moved 50 further by the view, the scale is 1822.98 / 150 / 7 = 1.73617 and
// the clip (centred 4 above the point, 4 high) ends 1 - 2 x 1.73617 below it, so the
// bottom row takes 1 / (150 - 2.47234 x 2) = 0.0068939 at a slope of 2.
TEST_F(SpriteDrawTest, TheRowsDepthsGoFromTheObjectsDepthInTheView) {
    RestoreGuard steps(g_rhwSlopeUp, g_sprDepthStep, g_sprDepthStep2);
    g_rhwSlopeUp = 2.0f;
    g_sprDepthStep = g_sprDepthStep2 = 0.0f;
    m_view.m[3][2] = 50.0f;
    m_actor.DrawSprite(m_view, 0);
    const auto& list = g_renderer->m_alphaZWriteList;
    ASSERT_EQ(list.size(), 2u);
    for (const auto& [key, rp] : list) {
        EXPECT_NEAR(rp->verts[2].rhw, 0.0068939f, 1e-7f);
        EXPECT_NEAR(rp->verts[3].rhw, 0.0068939f, 1e-7f);
    }
}

// The first shadow of each frame fetches its pair from the manager, which stamps their
// use (an idle pair is purged); the frame's other shadows reuse what it found.
TEST_F(SpriteDrawTest, TheFirstShadowOfAFrameStampsThePairsUse) {
    WriteOneImageSprite(game, "shadow", {10, 10, 10}, {{0, 0}});
    m_actor.m_shadowOn = 1;
    struct ClockGuard {
        ~ClockGuard() { tol::os::ClearFakeClock(); }
    } clock;
    tol::os::SetFakeClock(10000);
    ++g_renderer->m_frameCounter;
    m_actor.DrawShadow(m_view, 1.0f);
    ASSERT_EQ(g_renderer->m_alphaZWriteList.size(), 1u);
    CCachedRes* sprRes = GetResMgr()->Get("shadow.spr");
    CCachedRes* actRes = GetResMgr()->Get("shadow.act");
    ASSERT_NE(sprRes, nullptr);
    ASSERT_NE(actRes, nullptr);
    const std::pair<uint32_t, uint32_t> cases[] = {{24000, 24000}, {25000, 24000}, {40000, 40000}};
    bool newFrame = true;
    for (const auto& [now, stamped] : cases) {
        SCOPED_TRACE(now);
        tol::os::SetFakeClock(now);
        if (newFrame) ++g_renderer->m_frameCounter;
        m_actor.DrawShadow(m_view, 1.0f);
        EXPECT_EQ(sprRes->GetTimeStamp(), stamped);
        EXPECT_EQ(actRes->GetTimeStamp(), stamped);
        newFrame = !newFrame;  // the second draw is in the first's frame
    }
}

// Without a look that turns the sprite, a whole turn of its angle draws it upright all the
// same: the angle is brought into 0..360 before the quad is drawn.
TEST_F(SpriteDrawTest, AWholeTurnOfTheAngleDrawsTheSpriteUpright) {
    const auto corners = [this](int angle) {
        g_renderer->EndFrame();
        m_actor.m_sprAngle = angle;
        m_actor.DrawSprite(m_view, 0);
        std::vector<float> out;
        for (const auto& [key, rp] : g_renderer->m_alphaZWriteList)
            for (int i = 0; i < 4; ++i) out.insert(out.end(), {rp->verts[i].x, rp->verts[i].y});
        g_renderer->EndFrame();
        return out;
    };
    for (int step = 0; step < 40; ++step) {
        const float x = -3.0f + 0.1537f * static_cast<float>(step);
        m_actor.m_pos = {x, 0.11f * static_cast<float>(step % 7), 100};
        const auto upright = corners(0);
        ASSERT_EQ(upright.size(), 16u);
        for (const int angle : {360, 720, -360}) EXPECT_EQ(corners(angle), upright) << angle << " at " << x;
    }
}

// The lift of 0x80 raises the clip by 0.3 x sin(5 x 10 degrees) = 0.22981 of its height
// at the look time 10, and the squash of 0x20 keeps 100 - 20 x 2 = 60 percent of it,
// lowering its top, at the look time 2.
TEST_F(SpriteDrawTest, TheLiftAndTheSquashMoveTheClipsRows) {
    const auto rows = [this](uint32_t look, int time) {
        g_renderer->EndFrame();
        m_actor.m_lookFlags = look;
        m_actor.m_lookTime = static_cast<int16_t>(time);
        m_actor.DrawSprite(m_view, 0);
        const RPFace* rp = g_renderer->m_alphaZWriteList.at(0).second;
        const std::pair<float, float> topBottom{rp->verts[0].y, rp->verts[2].y};
        g_renderer->EndFrame();
        m_actor.m_lookFlags = 0;
        return topBottom;
    };
    const auto [top, bottom] = rows(0, 0);
    const float height = bottom - top;
    const auto [liftedTop, liftedBottom] = rows(0x80, 10);
    EXPECT_NEAR(liftedTop, top - 0.22981f * height, 1e-3f);
    EXPECT_NEAR(liftedBottom, bottom - 0.22981f * height, 1e-3f);
    const auto [squashedTop, squashedBottom] = rows(0x20, 2);
    EXPECT_NEAR(squashedTop, bottom - 0.6f * height, 1e-3f);
    EXPECT_FLOAT_EQ(squashedBottom, bottom);
}
