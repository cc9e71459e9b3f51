// What the window tests on the real display share (the OpenGL backend, run under
// xvfb-run): the screen opened once per suite with the presented pixels kept, a game
// folder for the interface pictures, flat pictures written into it, and colours
// compared within a rounding margin.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gfx/gfx.h"
#include "render/3d_device.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/gl_screen.h"
#include "tools/bitmap_writer.h"
#include "ui/controls/control_links.h"
#include "ui/snap_mgr.h"
#include "ui/window_mgr.h"

namespace tol::test {

// Each channel within 17 of the wanted one.
inline bool NearRgb(uint32_t got, uint32_t want) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 17)
            return false;
    return true;
}

template <int Width, int Height>
class WindowScreenE2e : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(OpenGlScreen("window e2e", Width, Height));
        tol::gfx::KeepPresentedPixels(*g_3dDevice.m_ddraw, true);
    }
    static void TearDownTestSuite() { CloseGlScreen(); }
    void TearDown() override {
        g_snapMgr.Clear();
        g_windowMgr.RemoveAllWindows();
    }

    // A flat picture below "유저인터페이스\" in the folder.
    void Picture(const std::string& name, int w, int h, uint32_t argb) {
        const tol::tools::ArgbImage image{w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), argb)};
        std::string host = "data/texture/" + kUIFolder + name;
        for (char& c : host)
            if (c == '\\') c = '/';
        folder.write(host, tol::tools::WriteBmp24(image));
    }

    GameFolder folder;
};

}  // namespace tol::test
