// The real window, 3D device and renderer of the OpenGL backend for one suite of
// end-to-end tests (run under xvfb-run), 640 x 480, with the presented pixels kept so
// that a test can read back what the window shows.
#pragma once

#include <gtest/gtest.h>

#include "app/file/res_mgr.h"
#include "platform/gfx/gfx.h"
#include "platform/os/events.h"
#include "platform/os/window.h"
#include "render/3d_device.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"

namespace tol::test {

class GlDisplayTest : public ::testing::Test {
public:
    static constexpr int kDisplayWidth = 640, kDisplayHeight = 480;

protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(gfx::ActiveBackend(), gfx::BackendKind::Gl);
        os::WindowDesc d;
        d.title = "tolclient e2e";
        d.clientWidth = kDisplayWidth;
        d.clientHeight = kDisplayHeight;
        d.proc = [](os::Window* w, uint32_t message, os::WPARAM wp, os::LPARAM lp) {
            return os::DefWindowProc(w, message, wp, lp);
        };
        s_window = os::CreateWindow(d);
        ASSERT_NE(s_window, nullptr);
        os::ShowWindow(s_window, os::SW_SHOWNORMAL);
        ASSERT_EQ(g_3dDevice.Init(os::NativeHandle(s_window), nullptr, &gfx::kDeviceHal, nullptr, D3DDEV_BACKBUFFER),
                  D3D_OK);
        g_renderer = g_3dDevice.CreateRenderer();
        gfx::KeepPresentedPixels(*g_3dDevice.m_ddraw, true);
    }
    static void TearDownTestSuite() {
        GetResMgr()->UnloadAll();
        g_texMgr.DestroyAllTextures();
        g_3dDevice.DestroyRenderer(g_renderer);
        g_renderer = nullptr;
        EXPECT_EQ(g_3dDevice.Release(), D3D_OK);
        os::DestroyWindow(s_window);
    }

    inline static os::Window* s_window = nullptr;
};

}  // namespace tol::test
