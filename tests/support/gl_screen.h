// The real screen of an e2e suite: a window with the OpenGL device and the renderer on
// it, made once for the suite and taken down after it, and the screenshots it saves.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/file/res_mgr.h"
#include "platform/gfx/gfx.h"
#include "platform/os/events.h"
#include "platform/os/window.h"
#include "render/3d_device.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"

namespace tol::test {

inline os::Window*& GlScreenWindow() {
    static os::Window* window = nullptr;
    return window;
}

// A shown window of that client size, the device on it and g_renderer; call it with
// ASSERT_NO_FATAL_FAILURE from SetUpTestSuite.
inline void OpenGlScreen(const char* title, int width, int height) {
    ASSERT_EQ(gfx::ActiveBackend(), gfx::BackendKind::Gl);
    os::WindowDesc d;
    d.title = title;
    d.clientWidth = width;
    d.clientHeight = height;
    d.proc = [](os::Window* w, uint32_t message, os::WPARAM wp, os::LPARAM lp) {
        return os::DefWindowProc(w, message, wp, lp);
    };
    GlScreenWindow() = os::CreateWindow(d);
    ASSERT_NE(GlScreenWindow(), nullptr);
    os::ShowWindow(GlScreenWindow(), os::SW_SHOWNORMAL);
    ASSERT_EQ(
        g_3dDevice.Init(os::NativeHandle(GlScreenWindow()), nullptr, &gfx::kDeviceHal, nullptr, D3DDEV_BACKBUFFER),
        D3D_OK);
    g_renderer = g_3dDevice.CreateRenderer();
}

// Resources, textures, renderer, device and window, in that order.
inline void CloseGlScreen() {
    GetResMgr()->UnloadAll();
    g_texMgr.DestroyAllTextures();
    g_3dDevice.DestroyRenderer(g_renderer);
    g_renderer = nullptr;
    EXPECT_EQ(g_3dDevice.Release(), D3D_OK);
    os::DestroyWindow(GlScreenWindow());
    GlScreenWindow() = nullptr;
}

// A 24-bit screenshot as the client saves it.
struct Bmp {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
    // 0xRRGGBB of a pixel counted from the top.
    uint32_t At(int x, int y) const {
        const size_t row = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
        const uint8_t* p = bytes.data() + 54 + row * static_cast<size_t>(height - 1 - y) + 3 * static_cast<size_t>(x);
        return static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
    }
};

inline Bmp ReadBmp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Bmp b;
    b.bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (b.bytes.size() >= 54) {
        std::memcpy(&b.width, b.bytes.data() + 18, 4);
        std::memcpy(&b.height, b.bytes.data() + 22, 4);
    }
    return b;
}

// A channel as an ARGB1555 texel keeps it and the screen shows it.
inline int Shown5(uint32_t channel) {
    const uint32_t v = channel >> 3;
    return static_cast<int>(v << 3 | v >> 2);
}

}  // namespace tol::test
