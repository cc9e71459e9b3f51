// The equipment window on the real display (the OpenGL backend, run under xvfb-run):
// made by its window id with a worn knife, drawn by the window manager and presented,
// the screen shows the window's background and the knife's icon in its slot, and the
// status window below it; the picture is kept as a screenshot in the build folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/gfx.h"
#include "render/3d_device.h"
#include "render/renderer.h"
#include "session/session.h"
#include "session/tables/item_tables.h"
#include "tests/support/box_recorder.h"
#include "tests/support/restore_guard.h"
#include "tests/windows/window_e2e_support.h"
#include "tools/bitmap_writer.h"
#include "ui/controls/control_links.h"
#include "ui/snap_mgr.h"
#include "ui/ui_seams.h"
#include "windows/common/player_windows.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace gfx = tol::gfx;

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr uint32_t kBackground = 0xFF30A050u;  // equipwin_bg2: green
constexpr uint32_t kIcon = 0xFFD04020u;        // the knife: red
constexpr uint32_t kStatus = 0xFF2040C0u;      // statwin_bg: blue

using tol::test::NearRgb;

class EquipWindowE2e : public tol::test::WindowScreenE2e<kWidth, kHeight> {
protected:
    tol::test::BoxRecorder boxes;  // the character picture's sprites are not in this folder
};

TEST_F(EquipWindowE2e, TheWornKnifeShowsInItsSlot) {
    tol::test::RestoreGuard restore(GetUIWindowSeam(), GetUISessionSeam(), g_itemTable, g_session.m_equipSlots,
                                    g_windowMgr.m_rectInfo, g_windowMgr.m_uiWidth, g_windowMgr.m_uiHeight);
    Picture("basic_interface\\equipwin_bg2.bmp", 280, 130, kBackground);
    Picture("basic_interface\\statwin_bg.bmp", 280, 103, kStatus);
    Picture("item\\knife.bmp", 24, 24, kIcon);
    g_itemTable[1201].m_identifiedName = "Knife";
    GetUISessionSeam().itemBmpName = [](const char*, bool) { return kUIFolder + "item\\knife.bmp"; };
    GetUIWindowSeam().newWindow = NewPlayerWindow;
    ITEM_INFO knife;
    knife.SetItemName(1201);
    knife.m_itemType = 4;
    knife.m_itemIndex = 3;
    knife.m_num = 1;
    knife.m_isIdentified = 1;
    knife.m_location = knife.m_wearState = 2;
    for (auto& slot : g_session.m_equipSlots) slot = ITEM_INFO{};
    g_session.m_equipSlots[1] = knife;
    g_windowMgr.SetUISize(kWidth, kHeight);
    g_windowMgr.m_rectInfo.equip.SetDefault();
    g_windowMgr.m_rectInfo.equip.x = 100;
    g_windowMgr.m_rectInfo.equip.y = 60;

    UIWindow* equip = g_windowMgr.MakeWindow(WID_EQUIPWND);
    ASSERT_NE(equip, nullptr);
    ASSERT_NE(g_windowMgr.GetWindow(WID_STATUSWND), nullptr);

    g_renderer->Clear(true);
    g_windowMgr.Render();
    ASSERT_TRUE(g_renderer->DrawScene());
    g_renderer->Flip(false);

    std::vector<uint32_t> shown;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(gfx::ReadPresentedPixels(*g_3dDevice.m_ddraw, shown, w, h));
    ASSERT_EQ(w, static_cast<uint32_t>(kWidth));
    auto at = [&](int x, int y) { return shown[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFF; };
    // Slot 1's icon sits at (6, 90) of the window; the body between the columns is the
    // background; the status window hangs below the 187-pixel window.
    EXPECT_TRUE(NearRgb(at(100 + 6 + 12, 60 + 90 + 12), kIcon & 0xFFFFFF)) << std::hex << at(118, 162);
    EXPECT_TRUE(NearRgb(at(100 + 140, 60 + 45), kBackground & 0xFFFFFF)) << std::hex << at(240, 105);
    EXPECT_TRUE(NearRgb(at(100 + 200, 60 + 187 + 90), kStatus & 0xFFFFFF)) << std::hex << at(300, 337);

    std::vector<uint32_t> argb(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) argb[i] = 0xFF000000u | shown[i];
    folder.write("equip.bmp", tol::tools::WriteBmp24(tol::tools::ArgbImage{kWidth, kHeight, argb}));
    const std::string kept = std::string(TOL_BINARY_DIR) + "/equip_window_e2e.bmp";
    std::filesystem::copy_file(folder.host("equip.bmp"), kept, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
