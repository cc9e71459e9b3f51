// The renderer over the real window and the OpenGL backend (run under xvfb-run): a
// bitmap from a data archive becomes a texture by name, is drawn as the screen's
// background quad through the render lists, and the client's screenshot shows it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/file/file_mgr.h"
#include "app/file/res_mgr.h"
#include "platform/gfx/gfx.h"
#include "platform/os/events.h"
#include "platform/os/window.h"
#include "render/3d_device.h"
#include "render/render_seams.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/gl_screen.h"
#include "tests/support/restore_guard.h"
#include "tools/bitmap_writer.h"
#include "tools/qpak_writer.h"
#include "wiring.h"

namespace gfx = tol::gfx;
namespace os = tol::os;

namespace {

using tol::test::Bmp;
using tol::test::ReadBmp;
using tol::test::Shown5;

constexpr int kWidth = 640, kHeight = 480;

// The background: four flat quadrants, 64 x 48.
constexpr uint32_t kQuadrants[4] = {0xFFC02020u, 0xFF20C020u, 0xFF2020C0u, 0xFFC0C020u};

tol::tools::ArgbImage Background() {
    tol::tools::ArgbImage img{64, 48, std::vector<uint32_t>(64 * 48)};
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) img.pixels[y * 64 + x] = kQuadrants[(y >= 24) * 2 + (x >= 32)];
    return img;
}

class RendererE2e : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(tol::test::OpenGlScreen("renderer e2e", kWidth, kHeight));
        gfx::KeepPresentedPixels(*g_3dDevice.m_ddraw, true);
    }
    static void TearDownTestSuite() { tol::test::CloseGlScreen(); }

    static void ExpectNear(uint32_t shown, uint32_t argb, const char* where) {
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(static_cast<int>((shown >> shift) & 0xFF), Shown5((argb >> shift) & 0xFF), 2)
                << where << " channel at bit " << shift;
    }
};

TEST_F(RendererE2e, ArchiveBitmapDrawnAsTheBackgroundShowsInTheScreenShot) {
    tol::test::RestoreGuard restore(GetRenderResourceSeam());
    WireRenderSeams();  // bitmaps reach the texture manager as the program wires them
    tol::test::GameFolder folder;
    tol::tools::QPakWriter pak;
    pak.Add("data\\texture\\login_bg.bmp", tol::tools::WriteBmp24(Background()), 1);
    ASSERT_TRUE(pak.WriteFile(folder.host("data.qxf")));
    ASSERT_TRUE(g_fileMgr.AddPak("data.qxf"));

    CTexture* bg = g_texMgr.GetTexture("login_bg.bmp", 0);
    ASSERT_NE(bg, &g_defaultTexture);
    ASSERT_TRUE(bg->m_surface);
    EXPECT_EQ(bg->GetUsedWidth(), 64u);
    EXPECT_EQ(bg->GetUsedHeight(), 48u);
    EXPECT_EQ(g_texMgr.GetTexture("login_bg.bmp", 0), bg);

    // A palette sprite from the atlases over it, white on a transparent border.
    std::vector<uint8_t> coded = {0, 9};  // one transparent row and a pixel
    for (int i = 0; i < 6; ++i) coded.insert(coded.end(), {1, 1, 1, 1, 1, 1, 0, 2});
    coded.insert(coded.end(), {0, 7});
    uint32_t palette[256] = {};
    const uint8_t white[4] = {255, 255, 255, 0};
    g_3dDevice.ConvertPalette(&palette[1], white, 1);
    const SpriteImageRef sprite{&coded, 8, 8, coded.data(), coded.size()};
    float uv[4];
    CTexture* atlas = g_renderer->AddSpriteTexture(sprite, palette, uv);
    ASSERT_NE(atlas, nullptr);

    g_renderer->Clear(true);
    bg->DrawSurfaceStretch(0, 0, kWidth, kHeight);
    RPQuadFace* rp = g_renderer->BorrowQuadRP();
    rp->UseOwnVerts();
    rp->tex = atlas;
    const float x0 = 300, y0 = 200, size = 8;
    const float du = g_texelOffsetU / 256, dv = g_texelOffsetV / 256;
    const float xs[4] = {x0, x0 + size, x0, x0 + size}, ys[4] = {y0, y0, y0 + size, y0 + size};
    const float us[4] = {uv[0] + du, uv[2] + du, uv[0] + du, uv[2] + du};
    const float vs[4] = {uv[1] + dv, uv[1] + dv, uv[3] + dv, uv[3] + dv};
    for (int i = 0; i < 4; ++i)
        rp->quadVerts[i] = tlvertex3d{xs[i], ys[i], 0.000001f, 0.999999f, 0xFFFFFFFFu, 0xFFFFFFFFu, us[i], vs[i]};
    g_renderer->AddRP(rp, RP_TRANSPARENT | RP_NODEPTH);
    ASSERT_TRUE(g_renderer->DrawScene());

    // The logo: white with a magenta hole (away from the bottom rows, where the
    // stretched picture blends with the empty texels below it).
    std::vector<uint32_t> logo(16 * 32, 0xFFFFFFFFu);
    logo[8 * 16 + 8] = 0xFFFF00FFu;
    const ScreenPicture overlay{16, 32, logo.data()};
    const std::string path = folder.host("screen000.bmp");
    ASSERT_TRUE(g_renderer->SaveScreenShotBmp(path.c_str(), &overlay));
    const Bmp shot = ReadBmp(path);
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    ASSERT_EQ(shot.bytes.size(), 54u + kWidth * 3 * kHeight);

    ExpectNear(shot.At(160, 120), kQuadrants[0], "top left");
    ExpectNear(shot.At(480, 120), kQuadrants[1], "top right");
    ExpectNear(shot.At(160, 360), kQuadrants[2], "bottom left");
    ExpectNear(shot.At(560, 400), kQuadrants[3], "bottom right");
    // The sprite: its white pixels and the background through its transparent ones.
    EXPECT_EQ(shot.At(302, 203), 0xFFFFFFu);
    EXPECT_EQ(shot.At(306, 206), 0xFFFFFFu);
    ExpectNear(shot.At(300, 200), kQuadrants[0], "sprite border");
    ExpectNear(shot.At(307, 207), kQuadrants[0], "sprite border");
    // The logo in the corner, the picture through its hole.
    EXPECT_EQ(shot.At(kWidth - 1, kHeight - 1), 0xFFFFFFu);
    EXPECT_EQ(shot.At(kWidth - 16, kHeight - 32), 0xFFFFFFu);
    ExpectNear(shot.At(kWidth - 8, kHeight - 24), kQuadrants[3], "logo hole");

    // And the window shows the same picture once it is presented.
    g_renderer->Flip(false);
    std::vector<uint32_t> shown;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(gfx::ReadPresentedPixels(*g_3dDevice.m_ddraw, shown, w, h));
    ASSERT_EQ(w, static_cast<uint32_t>(kWidth));
    EXPECT_EQ(shown[120 * kWidth + 160] & 0xFFFFFF, shot.At(160, 120));
    EXPECT_EQ(shown[203 * kWidth + 302] & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
