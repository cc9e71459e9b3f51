// The layered drawing of a player character on the recording renderer: the order of
// the eight layers for a facing, and the weapon, glow and shield hidden outside the
// ready stance and the attacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "actor/pc.h"
#include "effect/scripts/scripted_effect.h"
#include "app/file/res_mgr.h"
#include "app/lua_bridge.h"
#include "platform/os/clock.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "tests/actor/actor_fixture.h"
#include "tests/app/file/game_folder.h"
#include "tests/render/null_device.h"
#include "tools/format_writer.h"
#include "tools/sprite_writer.h"
#include "world/pick_node.h"

namespace {

namespace tools = tol::tools;
using namespace tol::test;

// A layer's clips carry its number in their red byte (10 + 10 x layer).
int LayerOfColour(uint32_t argb) { return static_cast<int>(((argb >> 16) & 0xFF) / 10) - 1; }

class PcRenderTest : public NullDeviceTest {
protected:
    void SetUp() override {
        InitTrigTables();
        m_restore.Save(GetActorGameSeam(), g_pixelRatioBase, g_sprDepthStep, g_sprDepthStep2);
        g_sprDepthStep = 0.001f;
        g_sprDepthStep2 = 0;
        NullDeviceOptions o;
        o.width = 640;
        o.height = 480;
        OpenDevice(o);
        g_renderer->EndFrame();
        tools::SprFile spr;
        spr.palImages.push_back({4, 4, std::vector<uint8_t>(16, 1), std::nullopt});
        spr.palette = {{0, 0, 0}, {200, 100, 50}};
        const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr);
        for (int layer = 0; layer < kPcLayerCount; ++layer) {
            tools::ActFile act;
            act.actions.resize(48);
            for (tools::ActAction& a : act.actions) {
                tools::ActMotion motion;
                // The head draws its second clip.
                for (int i = 0; i < 2; ++i) {
                    tools::ActClip c;
                    c.clip.x = -2;
                    c.clip.y = -4;
                    c.clip.sprIndex = 0;
                    c.clip.r = static_cast<uint8_t>(10 + 10 * layer);
                    c.width = c.height = 4;
                    motion.clips.push_back(c);
                }
                a.motions.push_back(motion);
            }
            const std::string stem = "layer" + std::to_string(layer);
            game.write("data/sprite/" + stem + ".spr", sprBytes);
            game.write("data/sprite/" + stem + ".act", tools::WriteAct(act));
            m_pc.SetLayerSprite(layer, stem + ".spr");
            m_pc.SetLayerAct(layer, stem + ".act");
            ASSERT_NE(m_pc.LayerAct(layer), nullptr) << layer;
        }
        m_pc.m_pos = {0, 0, 100};
        m_view.MakeIdentity();
        g_actorPickRoot.Clear();
    }
    void TearDown() override {
        g_actorPickRoot.Clear();
        g_renderer->EndFrame();
        for (int layer = 0; layer < kPcLayerCount; ++layer) {
            m_pc.SetLayerSprite(layer, "");
            m_pc.SetLayerAct(layer, "");
        }
        GetResMgr()->UnloadAll();
        NullDeviceTest::TearDown();
    }
    // The layers drawn, in drawing order (each one a depth step nearer).
    std::vector<int> DrawnLayers() {
        std::vector<std::pair<float, int>> drawn;
        for (const auto* list : {&g_renderer->m_alphaZWriteList, &g_renderer->m_alphaList})
            for (const auto& [key, rp] : *list)
                drawn.push_back({rp->verts[0].rhw, LayerOfColour(rp->verts[0].diffuse)});
        std::sort(drawn.begin(), drawn.end());
        std::vector<int> layers;
        for (const auto& d : drawn) layers.push_back(d.second);
        return layers;
    }

    RestoreGuard m_restore;
    GameFolder game;
    CPc m_pc;
    matrix m_view;
};

TEST_F(PcRenderTest, FacingThreeInTheReadyStanceDrawsShieldFirstThenBodyHeadAndHeadgear) {
    m_pc.m_baseAction = 32;
    m_pc.m_curAction = 35;
    m_pc.RenderLayers(m_view);
    EXPECT_EQ(DrawnLayers(), (std::vector<int>{7, 0, 1, 4, 3, 2, 5, 6}));
}

// Effect 446 gives bit 0x20000 its frame in the glow byte, which the layered drawing reads
// for the fade-in of the rising character: 17 x 20 - 170 at frame 20.
TEST_F(PcRenderTest, TheRiseOf446ReadsTheValueItsEffectWrote) {
    m_pc.m_baseAction = 32;
    m_pc.m_curAction = 35;
    CScriptedEffect e;
    e.Init(&m_pc, 446, vector3d{});
    for (int f = 0; f <= 20; ++f) {
        m_pc.m_lookFlagsFresh = 1;
        e.OnProcess();
    }
    e.SendMsg(nullptr, AM_MASTER_GONE);
    m_pc.m_lookFlags &= 0x20000u;
    m_pc.RenderLayers(m_view);
    std::vector<uint32_t> alphas;
    for (const auto* list : {&g_renderer->m_alphaZWriteList, &g_renderer->m_alphaList})
        for (const auto& [key, rp] : *list) alphas.push_back(rp->verts[0].diffuse >> 24);
    ASSERT_EQ(alphas.size(), 8u);
    EXPECT_EQ(alphas, std::vector<uint32_t>(8, 170u));
}

// A layer's rows take their depth from the character's depth in the view: moved 50
// further by the view, the body's bottom row takes 1 / (150 - 2.47234 x 2) = 0.0068939 at
// a slope of 2 (the clip as in SpriteDrawTest), plus three depth steps of 0.001.
TEST_F(PcRenderTest, TheLayersRowsDepthsGoFromTheCharactersDepthInTheView) {
    RestoreGuard slope(g_rhwSlopeUp);
    g_rhwSlopeUp = 2.0f;
    m_view.m[3][2] = 50.0f;
    m_pc.m_baseAction = 32;
    m_pc.m_curAction = 32;
    m_pc.RenderLayers(m_view);
    bool body = false;
    for (const auto* list : {&g_renderer->m_alphaZWriteList, &g_renderer->m_alphaList})
        for (const auto& [key, rp] : *list) {
            if (LayerOfColour(rp->verts[0].diffuse) != kPcBody) continue;
            body = true;
            EXPECT_NEAR(rp->verts[2].rhw, 0.0068939f + 3 * 0.001f, 1e-7f);
        }
    EXPECT_TRUE(body);
}

TEST_F(PcRenderTest, TheHurtActionHidesWeaponGlowAndShield) {
    m_pc.m_baseAction = 40;
    m_pc.m_curAction = 43;
    m_pc.RenderLayers(m_view);
    EXPECT_EQ(DrawnLayers(), (std::vector<int>{0, 1, 4, 3, 2}));
}

TEST_F(PcRenderTest, AccessoryThreeOf185DrawsWithoutItsTransparentFlag) {
    m_pc.m_accessory3 = 185;
    m_pc.m_baseAction = 0;
    m_pc.m_curAction = 0;
    m_pc.RenderLayers(m_view);
    const std::vector<int> layers = DrawnLayers();
    EXPECT_EQ(std::count(layers.begin(), layers.end(), 4), 0) << "flags 0 is neither transparent list";
    EXPECT_EQ(g_actorPickRoot.m_records.size(), 1u);
}

// The order is kept from one drawing to the next: a character turned, or given
// other layers by priority, draws as one drawn first in its new state.
TEST_F(PcRenderTest, ATurnOrANewImfDrawsTheNewOrder) {
    // Priority 0 and 1 as the default gives them (head, body), or swapped.
    for (const auto& [stem, headFirst] : {std::pair{"same", true}, std::pair{"swap", false}}) {
        tools::ImfFile imf;
        imf.layers.resize(2);
        for (int layer = 0; layer < 2; ++layer) {
            imf.layers[static_cast<size_t>(layer)].actions.resize(48);
            for (auto& action : imf.layers[static_cast<size_t>(layer)].actions)
                action.push_back({(layer == 0) == headFirst ? 1 : 0, 0, 0});
        }
        game.write(std::string("data/imf/") + stem + ".imf", tools::WriteImf(imf));
    }
    struct Look {
        int action;
        const char* imf;
    };
    const struct {
        const char* name;
        Look before, after;
    } cases[] = {
        {"side to front", {35, ""}, {32, ""}},
        {"front to side", {32, ""}, {35, ""}},
        {"another imf", {32, "same.imf"}, {32, "swap.imf"}},
        {"no imf", {35, "swap.imf"}, {35, ""}},
    };
    CPc fresh;
    for (int layer = 0; layer < kPcLayerCount; ++layer) {
        fresh.SetLayerSprite(layer, "layer" + std::to_string(layer) + ".spr");
        fresh.SetLayerAct(layer, "layer" + std::to_string(layer) + ".act");
    }
    fresh.m_pos = m_pc.m_pos;
    const auto draw = [&](CPc& pc, const Look& look) {
        pc.m_baseAction = 32;
        pc.m_curAction = look.action;
        pc.m_imfName = look.imf;
        g_renderer->EndFrame();
        pc.RenderLayers(m_view);
        return DrawnLayers();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> first = draw(m_pc, c.before);
        const std::vector<int> expected = draw(fresh, c.after);
        EXPECT_NE(first, expected) << "the change shows";
        EXPECT_EQ(draw(m_pc, c.after), expected);
    }
    for (int layer = 0; layer < kPcLayerCount; ++layer) {
        fresh.SetLayerSprite(layer, "");
        fresh.SetLayerAct(layer, "");
    }
}

// The look copies of the layered drawing, one set per layer and none of the
// single-sprite drawing's beside them: every quad drawn of the eight layers, counted
// with the colour the case looks for.
TEST_F(PcRenderTest, LookFlagsDrawTheLayeredCopiesOnly) {
    const struct {
        const char* name;
        uint32_t look;
        int lookTime, green;
        size_t quads;
        uint32_t colour;
        size_t withColour;
    } cases[] = {
        {"after-images of 0x800 in blue", 0x800, 100, 0, 8 + 16, 0x643737FFu, 16},
        {"after-images of 0x80000 alone in green", 0x80000, 0, 150, 8 + 16, 0x96056405u, 16},
        {"0x800 with 0x80000 in blue", 0x80800, 100, 150, 8 + 16, 0x643737FFu, 16},
        {"none with 0x20000", 0x20800, 100, 0, 8, 0x643737FFu, 0},
        {"glow on the body, head and headgear", 0x8, 0, 0, 8 + 10, 0x78FFFFFFu, 5},
        {"four crossed copies per layer", 0x1000, 2, 0, 8 + 32, 0x8CFFFFFFu, 32},
        {"rings, and the layer itself pale", 0x200, 0, 0, 8 + 32, 0x96FFFFFFu, 8},
        {"a white flash over each layer", 0x100, 2, 0, 8 + 8, 0x64FFFFFFu, 8},
        {"two blue glows over each layer at 255 - 5 x 30", 0x4000, 0, 0, 8 + 16, 0x690505FFu, 16},
        {"two red glows over each layer at 255 - 5 x 30", 0x40000, 0, 0, 8 + 16, 0x69FF0505u, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_renderer->EndFrame();
        m_pc.m_baseAction = 32;
        m_pc.m_curAction = 35;
        m_pc.m_lookFlags = c.look;
        m_pc.m_lookTime = static_cast<int16_t>(c.lookTime);
        m_pc.m_lookCounter[LOOK_COUNTER_GREEN] = static_cast<uint8_t>(c.green);
        m_pc.m_lookCounter[LOOK_COUNTER_GLOW] = 30;
        m_pc.m_ringCounter = 0;
        m_pc.RenderLayers(m_view);
        std::vector<uint32_t> colours;
        for (const auto* list :
             {&g_renderer->m_alphaZWriteList, &g_renderer->m_alphaList, &g_renderer->m_alphaOverlayList,
              &g_renderer->m_addZWriteList, &g_renderer->m_addList, &g_renderer->m_addOverlayList})
            for (const auto& [key, rp] : *list) colours.push_back(rp->verts[0].diffuse);
        for (const RPFace* rp : g_renderer->m_blendList) colours.push_back(rp->verts[0].diffuse);
        EXPECT_EQ(colours.size(), c.quads);
        EXPECT_EQ(static_cast<size_t>(std::count(colours.begin(), colours.end(), c.colour)), c.withColour);
    }
    m_pc.m_lookFlags = 0;
}

TEST_F(PcRenderTest, TheRingsGrowOneStepPerDrawing) {
    m_pc.m_baseAction = 32;
    m_pc.m_curAction = 35;
    m_pc.m_lookFlags = 0x200;
    m_pc.m_ringCounter = 199;
    m_pc.RenderLayers(m_view);
    EXPECT_EQ(m_pc.m_ringCounter, 0);
    m_pc.RenderLayers(m_view);
    EXPECT_EQ(m_pc.m_ringCounter, 1);
    m_pc.m_lookFlags = 0;
}

}  // namespace

// What a layer shows of its act for an action and frame is kept on the character:
// after any change of what it was found from, the character draws what a character
// drawn for the first time in the new state draws.
class PcLayerFrameTest : public PcRenderTest {
protected:
    void SetUp() override {
        PcRenderTest::SetUp();
        // Accessories kept in time with the head: no time passes, so none moves ahead.
        tol::os::SetFakeClock(5000);
        // Every frame of these places its clips by its action and frame number.
        for (const auto& [stem, motions, shift] :
             {std::tuple{"frames", 6, 0}, std::tuple{"few", 3, 0}, std::tuple{"other", 6, 7}}) {
            tools::ActFile act;
            act.actions.resize(100);
            for (size_t a = 0; a < act.actions.size(); ++a)
                for (int m = 0; m < motions; ++m) {
                    tools::ActMotion motion;
                    for (int i = 0; i < 2; ++i) {
                        tools::ActClip c;
                        c.clip.x = static_cast<int>(a % 50) - 25 + shift;
                        c.clip.y = -4 * m - 2 * i;
                        c.clip.sprIndex = 0;
                        c.width = c.height = 4;
                        motion.clips.push_back(c);
                    }
                    act.actions[a].motions.push_back(motion);
                }
            game.write(std::string("data/sprite/") + stem + ".act", tools::WriteAct(act));
        }
        // A body whose attach point moves with its frame, and a head pinned to it.
        for (const auto& [stem, step] : {std::pair{"pinned_body", 3}, std::pair{"pinned_head", 0}}) {
            tools::ActFile act;
            act.actions.resize(100);
            for (auto& a : act.actions)
                for (int m = 0; m < 6; ++m) {
                    tools::ActMotion motion;
                    for (int i = 0; i < 2; ++i) {
                        tools::ActClip c;
                        c.clip.x = -2;
                        c.clip.y = -4 - 2 * i;
                        c.clip.sprIndex = 0;
                        c.width = c.height = 4;
                        motion.clips.push_back(c);
                    }
                    motion.attach.push_back({step * m, -step * m, 1});
                    a.motions.push_back(motion);
                }
            game.write(std::string("data/sprite/") + stem + ".act", tools::WriteAct(act));
        }
        tools::SprFile wide;
        wide.palImages.push_back({12, 4, std::vector<uint8_t>(48, 1), std::nullopt});
        wide.palette = {{0, 0, 0}, {20, 30, 40}};
        game.write("data/sprite/wide.spr", tools::WriteSpr(wide));
    }
    void TearDown() override {
        tol::os::ClearFakeClock();
        PcRenderTest::TearDown();
    }

    struct State {
        int action = 32, motion = 0, job = 0, sex = 0;
        std::string headAct = "few.act", accessoryAct = "frames.act", bodyAct = "frames.act", bodySpr = "layer0.spr";
    };
    static void Dress(CPc& pc, const State& s) {
        for (int layer = 0; layer < kPcLayerCount; ++layer) {
            pc.SetLayerSprite(layer, "layer" + std::to_string(layer) + ".spr");
            pc.SetLayerAct(layer, "frames.act");
        }
        pc.SetLayerAct(kPcBody, s.bodyAct);
        pc.SetLayerSprite(kPcBody, s.bodySpr);
        pc.SetLayerAct(kPcHead, s.headAct);
        pc.SetLayerAct(kPcAccessory1, s.accessoryAct);
        pc.m_baseAction = s.action / 8 * 8;
        pc.m_curAction = s.action;
        pc.m_curMotion = s.motion;
        pc.m_job = s.job;
        pc.m_sex = s.sex;
        pc.m_pos = {0, 0, 100};
        pc.m_motionStartTime = 5000;
    }
    // Every quad drawn: its corners and colour, in a fixed order.
    static std::vector<std::array<float, 5>> Drawn(CPc& pc, const matrix& view) {
        g_renderer->EndFrame();
        pc.RenderLayers(view);
        std::vector<std::array<float, 5>> quads;
        for (const auto* list : {&g_renderer->m_alphaZWriteList, &g_renderer->m_alphaList})
            for (const auto& [key, rp] : *list)
                quads.push_back({rp->verts[0].x, rp->verts[0].y, rp->verts[3].x, rp->verts[3].y,
                                 static_cast<float>(rp->verts[0].diffuse)});
        std::sort(quads.begin(), quads.end());
        g_renderer->EndFrame();
        return quads;
    }
    void TearDownPc(CPc& pc) {
        for (int layer = 0; layer < kPcLayerCount; ++layer) {
            pc.SetLayerSprite(layer, "");
            pc.SetLayerAct(layer, "");
        }
    }
};

TEST_F(PcLayerFrameTest, AfterEachChangeTheLayersDrawAsOnAFirstDraw) {
    struct Case {
        const char* name;
        State before, after;
    };
    State jobFrames;  // the second attack of jobs 4046..4048 shows another frame for the head
    jobFrames.action = 88;
    jobFrames.motion = 4;
    jobFrames.job = 4046;
    State otherSex = jobFrames;
    otherSex.sex = 1;
    State otherJob = jobFrames;
    otherJob.job = 0;
    State action33, motion2, otherHead, otherAccessory, otherBody, wideBody;
    action33.action = 33;
    motion2.motion = 2;
    State fewHead;  // the headgear shows every other of its frames, the head having half as many
    fewHead.motion = 1;
    otherHead.motion = 1;
    otherHead.headAct = "frames.act";  // as many frames as the headgear: none scaled
    otherAccessory.accessoryAct = "other.act";
    otherBody.bodyAct = "other.act";
    wideBody.bodySpr = "wide.spr";
    const Case cases[] = {
        {"the action", State{}, action33},
        {"the frame", State{}, motion2},
        {"the head's act", fewHead, otherHead},
        {"a headgear's act", State{}, otherAccessory},
        {"the body's act", State{}, otherBody},
        {"the body's sprite", State{}, wideBody},
        {"the sex", jobFrames, otherSex},
        {"the job", jobFrames, otherJob},
        {"into the job's own frames", otherJob, jobFrames},
        {"nothing", motion2, motion2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPc pc, fresh;
        Dress(pc, c.before);
        const auto first = Drawn(pc, m_view);
        ASSERT_FALSE(first.empty());
        Dress(pc, c.after);
        Dress(fresh, c.after);
        const auto expected = Drawn(fresh, m_view);
        EXPECT_EQ(Drawn(pc, m_view), expected);
        if (std::string(c.name) != "nothing") {
            EXPECT_NE(first, expected) << "the change shows";
        }
        TearDownPc(pc);
        TearDownPc(fresh);
    }
}

namespace {

// Every record of the frame drawn: its list and its four corners whole, in a fixed order.
std::vector<std::vector<float>> AllRecords() {
    std::vector<std::vector<float>> records;
    const CRenderer& r = *g_renderer;
    int list = 0;
    for (const auto* keyed : {&r.m_alphaZWriteList, &r.m_alphaList, &r.m_addZWriteList, &r.m_addList,
                              &r.m_alphaOverlayList, &r.m_addOverlayList}) {
        for (const auto& [key, rp] : *keyed) {
            std::vector<float> record{static_cast<float>(list), key};
            for (int i = 0; i < rp->numVerts; ++i) {
                const tlvertex3d& v = rp->verts[i];
                record.insert(record.end(), {v.x, v.y, v.z, v.rhw, static_cast<float>(v.diffuse), v.u, v.v});
            }
            records.push_back(record);
        }
        ++list;
    }
    std::sort(records.begin(), records.end());
    return records;
}

}  // namespace

// A character off the screen skips its layers while what placed them holds: wherever it
// stands next, and whatever changed, it draws what a character drawn first there draws,
// and keeps the head's offset its layers give.
TEST_F(PcLayerFrameTest, OffTheScreenAndComingOnTheLayersDrawAsOnAFirstDraw) {
    struct Case {
        const char* name;
        State before, after;
    };
    State base;
    base.headAct = "frames.act";  // as many frames as the headgear: none kept in time with the clock
    State action33 = base, motion2 = base, otherAccessory = base, wideBody = base, turned = base, otherHead = base,
          fewHead = base, pinned = base;
    action33.action = 33;
    motion2.motion = 2;
    otherAccessory.accessoryAct = "other.act";
    wideBody.bodySpr = "wide.spr";
    turned.action = 35;  // another facing: another layer order
    otherHead.headAct = "other.act";
    fewHead.headAct = "few.act";  // the headgear now kept in time with the head
    pinned.bodyAct = "pinned_body.act";
    pinned.headAct = "pinned_head.act";
    pinned.accessoryAct = "pinned_head.act";
    State pinnedMoved = pinned;
    pinnedMoved.motion = 4;  // the head and its headgear pinned 12 sprite pixels over
    const Case cases[] = {
        {"nothing", base, base},
        {"the action", base, action33},
        {"the frame", base, motion2},
        {"a headgear's act", base, otherAccessory},
        {"the head's act", base, otherHead},
        {"a headgear kept in time", base, fewHead},
        {"the body's sprite", base, wideBody},
        {"the facing", base, turned},
        {"the body's attach point", pinned, pinnedMoved},
    };
    // Steps of about a pixel across each side of the screen; the second drawing stands a
    // step on from the first.
    std::vector<std::pair<vector3d, vector3d>> places;
    for (int i = -130; i <= 130; ++i) {
        const float a = static_cast<float>(i) * 0.05f, b = static_cast<float>(i + 1) * 0.05f;
        for (const float edge : {-18.0f, 18.0f}) {
            places.push_back({{edge + a, 0, 100}, {edge + b, 0, 100}});
            places.push_back({{0, edge * 0.75f + a, 100}, {0, edge * 0.75f + b, 100}});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPc pc;
        int cameOn = 0;
        for (const auto& [first, second] : places) {
            Dress(pc, c.before);
            pc.m_pos = first;
            g_renderer->EndFrame();
            pc.RenderLayers(m_view);
            const bool firstDrawn = !AllRecords().empty();
            g_renderer->EndFrame();
            Dress(pc, c.after);
            pc.m_pos = second;
            pc.RenderLayers(m_view);
            const auto drawn = AllRecords();
            g_renderer->EndFrame();
            CPc fresh;
            Dress(fresh, c.after);
            fresh.m_pos = second;
            fresh.RenderLayers(m_view);
            const auto expected = AllRecords();
            g_renderer->EndFrame();
            ASSERT_EQ(drawn, expected) << "from " << first.x << ", " << first.y << " to " << second.x << ", "
                                       << second.y;
            if (!firstDrawn && !drawn.empty()) ++cameOn;
            TearDownPc(fresh);
            // What the second drawing leaves behind shows in a third at the first place.
            CPc back;
            Dress(back, c.after);
            Dress(pc, c.after);
            pc.m_pos = back.m_pos = first;
            pc.RenderLayers(m_view);
            const auto again = AllRecords();
            g_renderer->EndFrame();
            back.RenderLayers(m_view);
            ASSERT_EQ(again, AllRecords()) << "back at " << first.x << ", " << first.y;
            g_renderer->EndFrame();
            TearDownPc(back);
        }
        EXPECT_GT(cameOn, 0) << "the character came on from off the screen";
        TearDownPc(pc);
    }
}

// The drawings before leave the same behind whether they were on the screen or off it:
// after them a character drawn near an edge draws what one whose layers are surely walked
// draws (without a Lua bridge the edit offsets of a transformed character add nothing,
// and a transformed character walks its layers every time).
TEST_F(PcLayerFrameTest, DrawingsOffTheScreenLeaveWhatDrawingsOnItLeave) {
    ASSERT_EQ(g_luaBridge, nullptr);
    struct Step {
        State state;
        uint32_t clock;
    };
    std::vector<std::pair<std::string, std::vector<Step>>> histories;
    State fewHead;
    fewHead.headAct = "few.act";  // the headgear kept in time with the head by the clock
    histories.push_back({"a headgear kept in time", {{fewHead, 5000}, {fewHead, 5100}}});
    for (int facing = 0; facing < 8; ++facing) {
        State pinned;
        pinned.action = 32 + facing;
        pinned.bodyAct = "pinned_body.act";
        pinned.headAct = "pinned_head.act";
        pinned.accessoryAct = "pinned_head.act";
        State moved = pinned;
        moved.motion = 4;
        histories.push_back({"the head pinned over, facing " + std::to_string(facing),
                             {{pinned, 5000}, {moved, 5000}, {moved, 5000}, {pinned, 5000}, {pinned, 5000}}});
    }
    std::vector<vector3d> places;
    for (int i = -130; i <= 130; ++i) {
        const float a = static_cast<float>(i) * 0.05f;
        for (const float edge : {-18.0f, 18.0f}) {
            places.push_back({edge + a, 0, 100});
            places.push_back({0, edge * 0.75f + a, 100});
        }
    }
    for (const auto& [name, steps] : histories) {
        SCOPED_TRACE(name);
        for (size_t last = 1; last < steps.size(); ++last) {
            for (const vector3d& place : places) {
                CPc pc, walked;
                for (size_t i = 0; i <= last; ++i) {
                    tol::os::SetFakeClock(steps[i].clock);
                    Dress(pc, steps[i].state);
                    Dress(walked, steps[i].state);
                    pc.m_pos = place;
                    walked.m_pos = i < last ? vector3d{0, 0, 100} : place;  // on the screen before
                    walked.m_isTransformed = i < last ? 0 : 1;
                    pc.RenderLayers(m_view);
                    const auto drawn = AllRecords();
                    g_renderer->EndFrame();
                    walked.RenderLayers(m_view);
                    const auto expected = AllRecords();
                    g_renderer->EndFrame();
                    if (i == last) {
                        ASSERT_EQ(drawn, expected) << "step " << last << " at " << place.x << ", " << place.y;
                    }
                }
                TearDownPc(pc);
                TearDownPc(walked);
            }
        }
    }
}
