// The demo map over the real window and the OpenGL backend (run under xvfb-run): the
// world loads it from the demo archive, the camera draws a frame, and the client's
// screenshot shows each ground texture's colour where the projection puts its cells.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/file/file_mgr.h"
#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/mode.h"
#include "platform/gfx/gfx.h"
#include "platform/os/events.h"
#include "platform/os/window.h"
#include "render/3d_device.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "tests/app/file/game_folder.h"
#include "tools/demo_folder.h"
#include "tools/map_writer.h"
#include "tools/qpak_writer.h"
#include "world/ground.h"
#include "world/view.h"
#include "world/weather.h"
#include "world/world.h"

namespace gfx = tol::gfx;
namespace os = tol::os;

namespace {

constexpr int kWidth = 640, kHeight = 480;

os::LRESULT Proc(os::Window* w, uint32_t message, os::WPARAM wp, os::LPARAM lp) {
    return os::DefWindowProc(w, message, wp, lp);
}

class DemoMode : public CMode {
public:
    int SendMsg(int msg, intptr_t a, intptr_t b, intptr_t c) override {
        if (msg != MM_GETWORLDNAME) return CMode::SendMsg(msg, a, b, c);
        *reinterpret_cast<const char**>(a) = "demo.rsw";
        return 1;
    }
};

// 0xRRGGBB of a pixel of a 24-bit bottom-up BMP, counted from the top.
uint32_t BmpPixel(const std::vector<uint8_t>& bmp, int x, int y) {
    int32_t width = 0, height = 0;
    std::memcpy(&width, bmp.data() + 18, 4);
    std::memcpy(&height, bmp.data() + 22, 4);
    const size_t row = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    const uint8_t* p = bmp.data() + 54 + row * static_cast<size_t>(height - 1 - y) + 3 * static_cast<size_t>(x);
    return static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
}

// A channel as an ARGB1555 texel keeps it.
int Shown5(uint32_t channel) {
    const uint32_t v = channel >> 3;
    return static_cast<int>(v << 3 | v >> 2);
}

class WorldE2e : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(gfx::ActiveBackend(), gfx::BackendKind::Gl);
        os::WindowDesc d;
        d.title = "world e2e";
        d.clientWidth = kWidth;
        d.clientHeight = kHeight;
        d.proc = Proc;
        s_window = os::CreateWindow(d);
        ASSERT_NE(s_window, nullptr);
        os::ShowWindow(s_window, os::SW_SHOWNORMAL);
        ASSERT_EQ(g_3dDevice.Init(os::NativeHandle(s_window), nullptr, &gfx::kDeviceHal, nullptr, D3DDEV_BACKBUFFER),
                  D3D_OK);
        g_renderer = g_3dDevice.CreateRenderer();
        InitTrigTables();
    }
    static void TearDownTestSuite() {
        GetResMgr()->UnloadAll();
        g_texMgr.DestroyAllTextures();
        g_3dDevice.DestroyRenderer(g_renderer);
        g_renderer = nullptr;
        EXPECT_EQ(g_3dDevice.Release(), D3D_OK);
        os::DestroyWindow(s_window);
    }

    static os::Window* s_window;
};

os::Window* WorldE2e::s_window = nullptr;

TEST_F(WorldE2e, DemoMapGroundShowsItsTexturesWhereTheCameraProjectsThem) {
    tol::test::GameFolder folder;
    ASSERT_TRUE(tol::tools::WriteHostFile(folder.host("data.qxf"), tol::tools::DemoArchive()));
    ASSERT_TRUE(g_fileMgr.AddPak("data.qxf"));
    const uint8_t lightmaps = g_useLightmap;
    // Without lightmaps a flat cell shows its texture under the white light alone.
    g_useLightmap = 0;
    const int32_t startX = g_startCellX, startY = g_startCellY;
    g_startCellX = g_startCellY = tol::tools::kDemoMapSize;

    DemoMode mode;
    CWorld world;
    world.m_mode = &mode;
    ASSERT_TRUE(world.Load());
    ASSERT_NE(world.m_ground, nullptr);
    ASSERT_NE(world.m_player, nullptr);
    g_weather.SetWorld(&world);
    g_weather.Process();
    EXPECT_FLOAT_EQ(g_weather.m_light.x, 1.0f);
    for (int tick = 0; tick < 3; ++tick) {
        world.Process();
        world.m_ground->ProcessWater();
    }
    EXPECT_EQ(world.m_insertedModelCount, 3);

    CView view(&world);
    view.m_distance = view.m_distanceDest = 500.0f;
    view.UpdateViewMatrix();
    g_renderer->Clear(true);
    view.Render();
    ASSERT_TRUE(g_renderer->DrawScene());
    const std::string shot = folder.host("world000.bmp");
    ASSERT_TRUE(g_renderer->SaveScreenShotBmp(shot.c_str(), nullptr));
    std::ifstream in(shot, std::ios::binary);
    const std::vector<uint8_t> bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bmp.size(), 54u + kWidth * 3u * kHeight);

    // A cell of each quarter, clear of the pond and the boxes.
    const int cells[4][2] = {{4, 4}, {12, 3}, {6, 13}, {13, 13}};
    const float zoom = tol::tools::kDemoMapZoom, half = tol::tools::kDemoMapSize / 2;
    for (const auto& c : cells) {
        const vector3d centre{(static_cast<float>(c[0]) - half + 0.5f) * zoom, 0.0f,
                              (static_cast<float>(c[1]) - half + 0.5f) * zoom};
        tlvertex3d p;
        g_renderer->ProjectVertex(centre, view.m_viewMatrix, &p);
        const int sx = static_cast<int>(p.x), sy = static_cast<int>(p.y);
        SCOPED_TRACE("cell " + std::to_string(c[0]) + "," + std::to_string(c[1]) + " at " + std::to_string(sx) + "," +
                     std::to_string(sy));
        ASSERT_TRUE(sx >= 0 && sx < kWidth && sy >= 0 && sy < kHeight);
        const uint32_t want = tol::tools::DemoGroundColour(tol::tools::DemoCellTexture(c[0], c[1]));
        const uint32_t shown = BmpPixel(bmp, sx, sy);
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(static_cast<int>(shown >> shift & 0xFF), Shown5(want >> shift & 0xFF), 3) << "bit " << shift;
    }
    // The pond is under water: bluer than the floor around it.
    const vector3d pond{(3 - half + 0.5f) * zoom, tol::tools::kDemoPondDepth, (11 - half + 0.5f) * zoom};
    tlvertex3d p;
    g_renderer->ProjectVertex(pond, view.m_viewMatrix, &p);
    const uint32_t water = BmpPixel(bmp, static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_GT(water & 0xFF, water >> 16 & 0xFF);

    g_renderer->Flip(false);
    g_weather.SetWorld(nullptr);
    world.Exit();
    g_useLightmap = lightmaps;
    g_startCellX = startX, g_startCellY = startY;
}

}  // namespace
