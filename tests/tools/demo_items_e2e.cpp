// The player's things in the demo, as a player sees and uses them: the basic window's
// HP and SP bars stand at the demo character's values; the inventory (Alt+E) shows the
// potions and the equipment window (Alt+Q) the worn knife; the potion dragged onto the
// first short-cut slot is used by F1 and the use request goes out.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/bmp_picture.h"
#include "tests/tools/served_demo.h"
#include "tests/tools/xinput.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using tol::test::NearColour;
using tol::test::Picture;
using tol::test::ReadBmp24;
using tol::test::ReadText;

// The demo's flat pictures (tools/demo_folder.cpp, demo_pictures_items.cpp,
// demo_pictures_menus.cpp).
constexpr uint32_t kGaugeBlue = 0x3060E0;
constexpr uint32_t kPotionRed = 0xE03030;
constexpr uint32_t kKnifeGrey = 0xB0B0C0;
constexpr uint32_t kShortcutBarBack = 0x3A4660;

using Box = tol::test::PixelBox;

// The bounds of the pixels of that colour that the later picture has and the earlier
// one has not (all of them when there is no earlier picture).
Box NewPixels(const Picture& p, uint32_t rgb, const Picture* before = nullptr) {
    const bool same = before && before->width == p.width && before->height == p.height;
    return tol::test::BoxWhere(p, 0, 0, p.width, p.height, [&](int x, int y) {
        return NearColour(p.At(x, y), rgb) && !(same && NearColour(before->At(x, y), rgb));
    });
}

// The filled length of a player bar: the left piece, a gap of two, one column per
// filled step of the 127-pixel track, the right piece of two.
int BarExtent(int current, int maximum) { return 127 * (current * 100 / maximum) / 100 + 6; }

// Where a bar of the basic window ends: the blue pixels of its row from the first to
// the last, across the text drawn over it.
struct Bar {
    int y, x0, x1;
    int Extent() const { return x1 - x0 + 1; }
};
std::vector<Bar> GaugeBars(const Picture& p) {
    std::vector<Bar> bars;
    for (int y = 0; y < p.height; ++y) {
        int first = -1, last = -1, n = 0;
        for (int x = 0; x < p.width; ++x)
            if (NearColour(p.At(x, y), kGaugeBlue)) {
                if (first < 0) first = x;
                last = x;
                ++n;
            }
        if (n < 40) continue;
        // One entry per bar: its rows are alike.
        if (!bars.empty() && y - bars.back().y <= 9 && std::abs(bars.back().x0 - first) <= 2) continue;
        bars.push_back({y, first, last});
    }
    return bars;
}

}  // namespace

TEST(DemoItems, TheStatusItemsAndAShortcutKeyWorkInTheGame) {
    TOL_NEED_XINPUT();
    tol::test::DemoClient demo("tol_demo_items_e2e_");
    const std::optional<Picture> game =
        demo.OpenOnTheMap(tol::test::MapOpening().KeepingShotsAs("demo_items_").FirstShot("game").PointerAside());
    ASSERT_TRUE(game.has_value()) << demo.Trace();
    auto capture = [&](const char* name) { return demo.Shot(name); };
    // The basic window's HP bar over its SP bar, each as long as the demo character's
    // values make it (HP 180 / 220, SP 35 / 48).
    const std::vector<Bar> bars = GaugeBars(*game);
    ASSERT_GE(bars.size(), 2u) << "no HP and SP bars on the screen";
    EXPECT_NEAR(bars[0].Extent(), BarExtent(180, 220), 2);
    EXPECT_NEAR(bars[1].Extent(), BarExtent(35, 48), 2);
    EXPECT_EQ(bars[1].y - bars[0].y, 15);

    // A key that comes while the game still reads the last one's release can be lost:
    // each window's key is given a few tries, until its icon shows. A key toggles its
    // window, so each try waits a while for the icon before the key goes again: on a
    // loaded machine a frame can come late.
    auto open = [&](const char* keys, const char* name, uint32_t icon, const Picture& before, Box& found) {
        std::optional<Picture> shot;
        for (int attempt = 0; attempt < 3 && found.count < 24 * 24 / 2; ++attempt) {
            if (!tol::test::PressKeys(keys)) break;
            for (int look = 0; look < 8 && found.count < 24 * 24 / 2; ++look) {
                tol::test::LetFramesPass(30);
                shot = capture(name);
                if (shot) found = NewPixels(*shot, icon, &before);
            }
        }
        return shot;
    };
    // Alt+E: the inventory, with the potions in its first cell.
    Box potion;
    const std::optional<Picture> inventory = open("alt+e", "inventory", kPotionRed, *game, potion);
    ASSERT_TRUE(inventory.has_value());
    EXPECT_GE(potion.count, 24 * 24 / 2) << "no potion icon in the inventory";
    EXPECT_LE(potion.x1 - potion.x0, 24);

    // Alt+Q: the equipment window, with the knife in its right-hand slot.
    Box knife;
    const std::optional<Picture> equipment = open("alt+q", "equipment", kKnifeGrey, *inventory, knife);
    ASSERT_TRUE(equipment.has_value());
    EXPECT_GE(knife.count, 24 * 24 / 2) << "no knife icon in the equipment window";

    // F11 brings up the short-cut bar; the potion dragged from its cell onto the first
    // slot, then F1.
    ASSERT_TRUE(tol::test::PressKeys("F11"));
    tol::test::LetFramesPass(60);
    const std::optional<Picture> withBar = capture("bar");
    ASSERT_TRUE(withBar.has_value());
    const Box bar = NewPixels(*withBar, kShortcutBarBack, &*equipment);
    ASSERT_GE(bar.x1 - bar.x0, 200) << "no short-cut bar on the screen";
    ASSERT_FALSE(potion.Empty());
    const int slotX = bar.x0 + 4 + 14, slotY = bar.y0 + 4 + 14;
    ASSERT_TRUE(tol::test::SyncPointer(demo.Window(), withBar->width, withBar->height));
    ASSERT_TRUE(tol::test::Drag(demo.Window(), potion.Cx(), potion.Cy(), slotX, slotY));
    tol::test::LetFramesPass(30);
    const std::optional<Picture> placed = capture("shortcut");
    ASSERT_TRUE(placed.has_value());
    const Box onSlot = NewPixels(*placed, kPotionRed, &*withBar);
    EXPECT_GE(onSlot.count, 24 * 24 / 2) << "the potion is not on the short-cut bar";
    EXPECT_TRUE(onSlot.x0 >= bar.x0 && onSlot.x1 <= bar.x0 + 4 + 29 && onSlot.y0 >= bar.y0 && onSlot.y1 <= bar.y0 + 33)
        << "the potion is not in the first slot";
    EXPECT_TRUE(demo.WaitFor("zone <- 0x02BA", std::chrono::seconds(60))) << "the new slot was not sent";

    ASSERT_TRUE(tol::test::PressKeys("F1"));
    EXPECT_TRUE(demo.WaitFor("zone <- 0x0439", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x00A8", std::chrono::seconds(60))) << demo.Trace();
    // The potion heals 25: the HP bar grows to 205 / 220.
    tol::test::LetFramesPass(60);
    const std::optional<Picture> used = capture("used");
    ASSERT_TRUE(used.has_value());
    const std::vector<Bar> healed = GaugeBars(*used);
    ASSERT_GE(healed.size(), 1u);
    EXPECT_NEAR(healed[0].Extent(), BarExtent(205, 220), 2);
    demo.ExpectRunningWithNothingMissing();
}
