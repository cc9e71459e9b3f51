// The client's device and renderer over the headless graphics backend, for the
// renderer and texture tests. A screen smaller than 4 pixels either way skips the
// texel calibration (it has no room for a cell).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/gfx/gfx.h"
#include "platform/gfx/gfx_null.h"
#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "render/3d_device.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "tests/support/box_recorder.h"

namespace tol::test {

namespace gfx = tol::gfx;

// Headless whatever the environment says: these tests read the null backend's log.
inline const bool kNullBackend = [] { return setenv("TOLCLIENT_GFX", "null", 1) == 0; }();

// The defaults describe a 64 x 48 screen with four bytes per pixel, the size that expected
// pitches, projections and pixel indices in the tests are worked out from.
struct NullDeviceOptions {
    uint32_t width = 64;
    uint32_t height = 48;
    gfx::PixelFormat screenFormat = gfx::FormatX8R8G8B8();
    uint32_t maxTextureSize = 2048;
};

class NullDeviceTest : public ::testing::Test {
protected:
    void OpenDevice(const NullDeviceOptions& o = {}) {
        ASSERT_TRUE(kNullBackend);
        // Settings left by an earlier test are dropped first, then the new ones are written. All
        // of this comes before Init, so that the device is created with the size, format and
        // texture limits asked for.
        gfx::null::ResetConfig();
        auto& cfg = gfx::null::GetConfig();
        cfg.clientWidth = o.width;
        cfg.clientHeight = o.height;
        cfg.desktopFormat = o.screenFormat;
        cfg.deviceCaps.maxTextureWidth = cfg.deviceCaps.maxTextureHeight = o.maxTextureSize;
        m_boxes = std::make_unique<BoxRecorder>();
        // Static, so the address handed to Init as the window stays valid for the device's whole
        // life.
        static int window = 0;
        ASSERT_EQ(g_3dDevice.Init(&window, nullptr, &gfx::kDeviceHal, nullptr, D3DDEV_BACKBUFFER), D3D_OK);
        g_renderer = g_3dDevice.CreateRenderer();
        // Drops the calls made while opening, so a test's log begins with its own calls.
        gfx::null::ClearCalls();
        // Set last. A failed assertion above returns from this function early, and TearDown then
        // leaves the half-opened device alone.
        m_open = true;
    }

    void TearDown() override {
        if (m_open) {
            // Textures go first, then the renderer, then the device whose surfaces they use.
            g_texMgr.DestroyAllTextures();
            g_3dDevice.DestroyRenderer(g_renderer);
            g_renderer = nullptr;
            g_3dDevice.Release();
            m_boxes.reset();
            gfx::null::ResetConfig();
        }
        os::ClearFakeClock();
    }

    // The back buffer's raw pixels, rows from the top.
    void FillBackBuffer(const std::vector<uint32_t>& raw) {
        gfx::LockedRect lr;
        ASSERT_EQ(g_3dDevice.m_backBuffer->Lock(nullptr, gfx::LOCK_WAIT, lr), gfx::Result::Ok);
        const uint32_t w = g_3dDevice.m_backBuffer->Width(), h = g_3dDevice.m_backBuffer->Height();
        // Pixels are copied as their low bytes, two or four of them depending on the screen
        // format, and rows are stepped by the surface's pitch because it may be wider than width
        // times bytes per pixel. The input must hold width times height values; its length is not
        // checked.
        const uint32_t bpp = g_3dDevice.m_bitCount / 8;
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                std::memcpy(static_cast<uint8_t*>(lr.bits) + y * lr.pitch + x * bpp, &raw[y * w + x], bpp);
        g_3dDevice.m_backBuffer->Unlock();
    }
    std::vector<uint32_t> ReadBackBuffer() {
        gfx::LockedRect lr;
        std::vector<uint32_t> out;
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(g_3dDevice.m_backBuffer->Lock(nullptr, gfx::LOCK_WAIT | gfx::LOCK_READONLY, lr), gfx::Result::Ok);
        const uint32_t w = g_3dDevice.m_backBuffer->Width(), h = g_3dDevice.m_backBuffer->Height();
        const uint32_t bpp = g_3dDevice.m_bitCount / 8;
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x) {
                // Starts at zero so that with a 16-bit screen the upper half of each value is
                // zero.
                uint32_t v = 0;
                std::memcpy(&v, static_cast<uint8_t*>(lr.bits) + y * lr.pitch + x * bpp, bpp);
                out.push_back(v);
            }
        g_3dDevice.m_backBuffer->Unlock();
        return out;
    }

    // The 16-bit texels of a texture (rows from the top).
    static std::vector<uint16_t> Texels(const CTexture& t) {
        std::vector<uint16_t> out;
        // No surface or a failed lock gives an empty vector, which a caller can tell from a real
        // texture by its size.
        if (!t.m_surface) return out;
        gfx::LockedRect lr;
        if (t.m_surface->Lock(nullptr, gfx::LOCK_WAIT | gfx::LOCK_READONLY, lr) != gfx::Result::Ok) return out;
        for (uint32_t y = 0; y < t.m_surface->Height(); ++y)
            for (uint32_t x = 0; x < t.m_surface->Width(); ++x) {
                uint16_t v;
                std::memcpy(&v, static_cast<uint8_t*>(lr.bits) + y * lr.pitch + x * 2, 2);
                out.push_back(v);
            }
        t.m_surface->Unlock();
        return out;
    }

    // Valid only after OpenDevice, which creates the recorder.
    const std::vector<std::string>& Boxes() const { return m_boxes->boxes; }
    void ClearBoxes() { m_boxes->boxes.clear(); }

private:
    bool m_open = false;
    std::unique_ptr<BoxRecorder> m_boxes;
};

// The zero-run form of palette indices (runs cut at 255 pixels, across rows).
inline std::vector<uint8_t> ZeroRuns(const std::vector<uint8_t>& pixels) {
    // A nonzero index is copied as it is, and a run of zeros becomes a 0 followed by its length:
    // {5, 0, 0, 0, 7} gives {5, 0, 3, 7}. The length has to fit one byte, so 300 zeros become 0,
    // 255, 0, 45.
    std::vector<uint8_t> out;
    for (size_t i = 0; i < pixels.size();) {
        if (pixels[i]) {
            out.push_back(pixels[i++]);
            continue;
        }
        size_t n = 0;
        while (i < pixels.size() && pixels[i] == 0 && n < 255) ++i, ++n;
        out.push_back(0);
        out.push_back(static_cast<uint8_t>(n));
    }
    return out;
}

}  // namespace tol::test
