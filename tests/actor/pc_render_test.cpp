// The layered drawing of a player character on the recording renderer: the order of
// the eight layers for a facing, and the weapon, glow and shield hidden outside the
// ready stance and the attacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actor/pc.h"
#include "app/file/res_mgr.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "tests/actor/actor_fixture.h"
#include "tests/app/file/game_folder.h"
#include "tests/render/null_device.h"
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

}  // namespace
