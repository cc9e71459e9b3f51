// The demo map over the real window and the OpenGL backend (run under xvfb-run): the
// world loads it from the demo archive, the camera draws a frame, and the client's
// screenshot shows each ground texture's colour where the projection puts its cells.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/file/file_mgr.h"
#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/mode.h"
#include "render/3d_device.h"
#include "render/math/trig_table.h"
#include "render/render_seams.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/gl_screen.h"
#include "tests/support/restore_guard.h"
#include "tools/demo_folder.h"
#include "tools/map_writer.h"
#include "tools/qpak_writer.h"
#include "world/ground.h"
#include "world/view.h"
#include "world/weather.h"
#include "world/world.h"
#include "wiring.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

class DemoMode : public CMode {
public:
    int SendMsg(int msg, intptr_t a, intptr_t b, intptr_t c) override {
        if (msg != MM_GETWORLDNAME) return CMode::SendMsg(msg, a, b, c);
        *reinterpret_cast<const char**>(a) = "demo.rsw";
        return 1;
    }
};

class WorldE2e : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(tol::test::OpenGlScreen("world e2e", kWidth, kHeight));
        InitTrigTables();
    }
    static void TearDownTestSuite() { tol::test::CloseGlScreen(); }
};

TEST_F(WorldE2e, DemoMapGroundShowsItsTexturesWhereTheCameraProjectsThem) {
    tol::test::GameFolder folder;
    ASSERT_TRUE(tol::tools::WriteHostFile(folder.host("data.qxf"), tol::tools::DemoArchive()));
    ASSERT_TRUE(g_fileMgr.AddPak("data.qxf"));
    tol::test::RestoreGuard restore(g_useLightmap, g_startCellX, g_startCellY, g_weather, GetRenderResourceSeam());
    WireRenderSeams();  // bitmaps reach the texture manager as the program wires them
    WireWorldSeams();   // the world reaches its objects as the program wires it
    // Without lightmaps a flat cell shows its texture under the white light alone.
    g_useLightmap = 0;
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
    const tol::test::Bmp bmp = tol::test::ReadBmp(shot);
    ASSERT_EQ(bmp.width, kWidth);
    ASSERT_EQ(bmp.height, kHeight);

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
        const uint32_t shown = bmp.At(sx, sy);
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(static_cast<int>(shown >> shift & 0xFF), tol::test::Shown5(want >> shift & 0xFF), 3)
                << "bit " << shift;
    }
    // The pond is under water: bluer than the floor around it.
    const vector3d pond{(3 - half + 0.5f) * zoom, tol::tools::kDemoPondDepth, (11 - half + 0.5f) * zoom};
    tlvertex3d p;
    g_renderer->ProjectVertex(pond, view.m_viewMatrix, &p);
    const uint32_t water = bmp.At(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_GT(water & 0xFF, water >> 16 & 0xFF);

    g_renderer->Flip(false);
    g_weather.SetWorld(nullptr);
    world.Exit();
}

}  // namespace
