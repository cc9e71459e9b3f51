// The inventory on the real display (the OpenGL backend, run under xvfb-run): made by
// its window id with a potion and a knife carried, drawn by the window manager and
// presented, the screen shows the empty cells and the two icons in the first cells of
// their tabs; the picture is kept as a screenshot in the build folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/gfx.h"
#include "render/3d_device.h"
#include "render/renderer.h"
#include "session/session.h"
#include "tests/support/restore_guard.h"
#include "tests/windows/item_records.h"
#include "tests/windows/window_e2e_support.h"
#include "tools/bitmap_writer.h"
#include "ui/controls/control_links.h"
#include "ui/ui_seams.h"
#include "windows/items/item_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace gfx = tol::gfx;

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kLeft = 100, kTop = 60;
constexpr uint32_t kCell = 0xFF30A050u;    // itemwin_mid: green
constexpr uint32_t kPotion = 0xFFD04020u;  // red
constexpr uint32_t kKnife = 0xFF2040C0u;   // blue

using tol::test::MakeItem;
using tol::test::NearRgb;

class InventoryE2e : public tol::test::WindowScreenE2e<kWidth, kHeight> {
protected:
    std::vector<uint32_t> Present() {
        g_renderer->Clear(true);
        g_windowMgr.Render();
        EXPECT_TRUE(g_renderer->DrawScene());
        g_renderer->Flip(false);
        std::vector<uint32_t> shown;
        uint32_t w = 0, h = 0;
        EXPECT_TRUE(gfx::ReadPresentedPixels(*g_3dDevice.m_ddraw, shown, w, h));
        EXPECT_EQ(w, static_cast<uint32_t>(kWidth));
        return shown;
    }
};

TEST_F(InventoryE2e, TheCarriedItemsShowInTheFirstCellsOfTheirTabs) {
    tol::test::RestoreGuard restore(GetUIWindowSeam(), GetUISessionSeam(), g_session.m_inventoryList,
                                    g_windowMgr.m_rectInfo, g_windowMgr.m_uiWidth, g_windowMgr.m_uiHeight);
    Picture("basic_interface\\itemwin_mid.bmp", 32, 32, kCell);
    Picture("item\\red_potion.bmp", 24, 24, kPotion);
    Picture("item\\knife.bmp", 24, 24, kKnife);
    GetUISessionSeam().itemBmpName = [](const char* id, bool) {
        return kUIFolder + (std::string(id) == "501" ? "item\\red_potion.bmp" : "item\\knife.bmp");
    };
    GetUIWindowSeam().newWindow = [](int id) -> UIWindow* { return id == WID_ITEMWND ? new UIItemWnd() : nullptr; };
    g_session.m_inventoryList = {MakeItem(2, 501, 0, 5), MakeItem(3, 1201, 4, 1)};
    g_windowMgr.SetUISize(kWidth, kHeight);
    g_windowMgr.m_rectInfo.item.SetDefault();
    g_windowMgr.m_rectInfo.item.x = kLeft;
    g_windowMgr.m_rectInfo.item.y = kTop;

    UIWindow* inventory = g_windowMgr.MakeWindow(WID_ITEMWND);
    ASSERT_NE(inventory, nullptr);
    std::vector<uint32_t> shown = Present();
    auto at = [&](int x, int y) { return shown[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFF; };
    // The first cell starts at (40, 17) of the window, its icon 4 pixels inside; the
    // count is drawn over the icon's lower right, so its upper left is looked at.
    EXPECT_TRUE(NearRgb(at(kLeft + 46, kTop + 23), kPotion & 0xFFFFFF)) << std::hex << at(kLeft + 46, kTop + 23);
    EXPECT_TRUE(NearRgb(at(kLeft + 41, kTop + 18), kCell & 0xFFFFFF)) << std::hex << at(kLeft + 41, kTop + 18);
    EXPECT_TRUE(NearRgb(at(kLeft + 72 + 16, kTop + 17 + 16), kCell & 0xFFFFFF));

    std::vector<uint32_t> argb(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) argb[i] = 0xFF000000u | shown[i];
    folder.write("inventory.bmp", tol::tools::WriteBmp24(tol::tools::ArgbImage{kWidth, kHeight, argb}));
    const std::string kept = std::string(TOL_BINARY_DIR) + "/inventory_window_e2e.bmp";
    std::filesystem::copy_file(folder.host("inventory.bmp"), kept, std::filesystem::copy_options::overwrite_existing);

    // The equipment tab shows the knife in the same cell.
    inventory->SendMsg(nullptr, UM_TABSELECTED, 1, 0, 0, 0);
    shown = Present();
    EXPECT_TRUE(NearRgb(at(kLeft + 46, kTop + 23), kKnife & 0xFFFFFF)) << std::hex << at(kLeft + 46, kTop + 23);
}

}  // namespace
