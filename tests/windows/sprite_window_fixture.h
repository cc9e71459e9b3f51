// What the tests of windows that draw sprites share: a game folder to write the sprite
// and act files into, and the device and renderer over the headless backend (palette
// images go through the renderer's sprite atlases), on top of the item window fixture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/file/res_mgr.h"
#include "platform/gfx/gfx.h"
#include "platform/gfx/gfx_null.h"
#include "render/3d_device.h"
#include "render/dc.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/box_recorder.h"
#include "tests/windows/item_window_fixture.h"
#include "tools/sprite_writer.h"
#include "ui/window.h"

namespace tol::test {

// Where a colour lies in a window's picture: its bounding box and how many pixels.
struct ColourBox {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // right and bottom inclusive
    int count = 0;
    int Width() const { return count ? right - left + 1 : 0; }
    int Height() const { return count ? bottom - top + 1 : 0; }
};

inline ColourBox FindColour(UIWindow& w, uint32_t rgb) {
    ColourBox box;
    auto* dc = static_cast<CDCBitmap*>(w.GetDC());
    if (!dc || !dc->GetBits()) return box;
    for (int y = 0; y < dc->GetHeight(); ++y)
        for (int x = 0; x < dc->GetWidth(); ++x) {
            if ((dc->GetBits()[static_cast<size_t>(y) * dc->GetWidth() + x] & 0xFFFFFF) != rgb) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
            ++box.count;
        }
    return box;
}

// Colours of the sprites the tests write, as a 1555 texel gives them back.
inline constexpr uint32_t kSpriteRed = 0xF80000;
inline constexpr uint32_t kSpriteWhite = 0xF8F8F8;

class SpriteWindowTest : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_keepRenderer.Save(g_renderer);
        setenv("TOLCLIENT_GFX", "null", 1);
        gfx::null::ResetConfig();
        gfx::null::GetConfig().clientWidth = 800;
        gfx::null::GetConfig().clientHeight = 600;
        static int window = 0;
        ASSERT_EQ(g_3dDevice.Init(&window, nullptr, &gfx::kDeviceHal, nullptr, D3DDEV_BACKBUFFER), D3D_OK);
        m_device = g_3dDevice.CreateRenderer();
        g_renderer = m_device;
    }
    void TearDown() override {
        ItemWindowTest::TearDown();
        GetResMgr()->UnloadAll();
        if (m_device) {
            g_texMgr.DestroyAllTextures();
            g_3dDevice.DestroyRenderer(m_device);
            g_renderer = nullptr;
            g_3dDevice.Release();
            gfx::null::ResetConfig();
        }
    }

    // A clip of an image of the sprite at (x, y) from the motion's point.
    static tools::ActClip Clip(int sprIndex, int x = 0, int y = 0) {
        tools::ActClip c;
        c.clip.sprIndex = sprIndex;
        c.clip.x = x;
        c.clip.y = y;
        return c;
    }
    // One image of width x height in one colour of the palette (1 red, 2 white).
    static tools::SprPalImage Image(uint16_t width, uint16_t height, uint8_t index = 1) {
        return {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, index), std::nullopt};
    }
    // "<stem>.spr" with the images, "<stem>.act" with action 0 holding one motion per
    // entry of motions (and any further actions given).
    void WriteSprite(const std::string& stem, const std::vector<tools::SprPalImage>& images,
                     const std::vector<std::vector<std::vector<tools::ActClip>>>& actions) {
        tools::SprFile spr;
        spr.palImages = images;
        spr.palette = {{0, 0, 0}, {255, 0, 0}, {255, 255, 255}};
        game.write("data/sprite/" + stem + ".spr", tools::WriteSpr(spr));
        tools::ActFile act;
        for (const auto& motions : actions) {
            tools::ActAction action;
            for (const auto& clips : motions) {
                tools::ActMotion motion;
                motion.clips = clips;
                action.motions.push_back(motion);
            }
            act.actions.push_back(action);
        }
        game.write("data/sprite/" + stem + ".act", tools::WriteAct(act));
    }

    GameFolder game;
    // The interface pictures the windows draw around their sprites are not written.
    BoxRecorder m_missing;
    CRenderer* m_device = nullptr;
    // Goes before the base's screen size puts back the renderer it found.
    RestoreGuard m_keepRenderer;
};

}  // namespace tol::test
