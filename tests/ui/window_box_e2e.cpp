// A window's translucent box on the real display (the OpenGL backend, run under
// xvfb-run): the login mode's own frame, with the window manager wired as the program
// wires it, lays the notice balloon's dark box over the wallpaper, and the presented
// picture shows the wallpaper darkened by the box's alpha there and only there.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/mode_overlay.h"
#include "net/login_mode.h"
#include "platform/gfx/gfx.h"
#include "render/3d_device.h"
#include "resource/bitmap_res.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/app_seams_guard.h"
#include "tests/support/gl_screen.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/ui_test_support.h"
#include "tools/bitmap_writer.h"
#include "ui/controls/balloon_text.h"
#include "ui/window_mgr.h"

namespace gfx = tol::gfx;

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr uint32_t kWallpaper = 0xFFC0C0C0u;

// Textures keep 5 bits a channel, and blending rounds.
bool Near(int got, int want) { return std::abs(got - want) <= 17; }

int Channel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

class WindowBoxE2e : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(tol::test::OpenGlScreen("window box e2e", kWidth, kHeight));
        gfx::KeepPresentedPixels(*g_3dDevice.m_ddraw, true);
    }
    static void TearDownTestSuite() { tol::test::CloseGlScreen(); }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.FreeWallpaper();
    }
};

TEST_F(WindowBoxE2e, TheBalloonsBoxDarkensTheScreenUnderIt) {
    tol::test::FakeClock clock;
    tol::test::RestoreGuard restore(g_serviceType, g_fadeStartTime);
    g_serviceType = ServiceType::Japan;  // a login screen without the tiled background
    g_fadeStartTime = 0;                 // the fade-in is long over
    tol::test::WiredAppSeams wired;      // the modes' overlays and balloon as the program wires them

    tol::test::GameFolder folder;
    const tol::tools::ArgbImage wall{kWidth, kHeight, std::vector<uint32_t>(kWidth * kHeight, kWallpaper)};
    folder.write("data/texture/wall.bmp", tol::tools::WriteBmp24(wall));
    auto* wallpaper = dynamic_cast<CBitmapRes*>(GetResMgr()->Get("wall.bmp"));
    ASSERT_NE(wallpaper, nullptr);
    g_windowMgr.SetUISize(kWidth, kHeight);
    g_windowMgr.SetWallpaper(wallpaper);

    CLoginMode mode;
    ASSERT_NE(mode.ShowBalloon("notice", 200, 200, 0xFFFFFF), 0);
    UITransBalloonText* balloon = mode.GetBalloon();
    ASSERT_NE(balloon, nullptr);
    TransBoxInfo box;
    ASSERT_TRUE(balloon->GetTransBoxInfo(&box));
    ASSERT_GT(box.width, 8);
    ASSERT_GT(box.height, 8);

    mode.OnUpdate();  // one frame of the login screen, presented

    std::vector<uint32_t> shown;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(gfx::ReadPresentedPixels(*g_3dDevice.m_ddraw, shown, w, h));
    ASSERT_EQ(w, static_cast<uint32_t>(kWidth));
    ASSERT_EQ(h, static_cast<uint32_t>(kHeight));
    auto at = [&](int x, int y) { return shown[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFF; };

    // Beside the balloon, the wallpaper; in its right margin, between the text and the
    // outline, the wallpaper under the box.
    const uint32_t outside = at(box.x + box.width + 20, box.y + box.height / 2);
    const uint32_t inside = at(box.x + box.width - 3, box.y + box.height / 2);
    const int alpha = static_cast<int>(box.color >> 24);
    for (int shift : {0, 8, 16}) {
        const int wallChannel = Channel(kWallpaper, shift);
        EXPECT_TRUE(Near(Channel(outside, shift), wallChannel)) << std::hex << outside;
        EXPECT_TRUE(Near(Channel(inside, shift), wallChannel * (255 - alpha) / 255)) << std::hex << inside;
    }
}

}  // namespace
