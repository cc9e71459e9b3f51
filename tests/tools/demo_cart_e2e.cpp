// The demo player's cart, as a player opens it: the player enters with a cart, and
// its key (Alt+W) shows the cart window with the potions and the card it holds;
// nothing is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/bmp_picture.h"
#include "tests/tools/served_demo.h"
#include "tests/tools/xinput.h"

namespace fs = std::filesystem;

namespace {

using tol::test::NearColour;
using tol::test::Picture;
using tol::test::ReadBmp24;
using tol::test::ReadText;

// The icons' flat colours (tools/demo_pictures_items.cpp).
constexpr uint32_t kPotionRed = 0xE03030;
constexpr uint32_t kCardYellow = 0xE0D070;

int CountIn(const Picture& p, uint32_t rgb, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < std::min(y1, p.height); ++y)
        for (int x = x0; x < std::min(x1, p.width); ++x)
            if (NearColour(p.At(x, y), rgb)) ++n;
    return n;
}

}  // namespace

TEST(DemoCart, ItsKeyShowsTheCartWithWhatItHolds) {
    TOL_NEED_XINPUT();
    tol::test::DemoClient demo("tol_demo_cart_e2e_");
    ASSERT_TRUE(demo.Ready());
    ASSERT_TRUE(demo.EnterMap({"zone -> 0x0121"})) << demo.Trace();
    // The cart window keeps its place at (200, 120), 280 x 120. The key toggles it and
    // can be lost while the game still reads the last key: a few tries, each waiting a
    // while for the icons.
    const int half = 24 * 24 / 2;
    int potions = 0, cards = 0;
    for (int attempt = 0; attempt < 3 && (potions < half || cards < half); ++attempt) {
        ASSERT_TRUE(tol::test::PressKeys("alt+w"));
        for (int look = 0; look < 6 && (potions < half || cards < half); ++look) {
            tol::test::LetFramesPass(30);
            const std::optional<Picture> shot = demo.Shot("cart");
            if (!shot) continue;
            potions = CountIn(*shot, kPotionRed, 200, 120, 480, 240);
            cards = CountIn(*shot, kCardYellow, 200, 120, 480, 240);
        }
    }
    EXPECT_GE(potions, half) << "no potion icon in the cart window";
    EXPECT_GE(cards, half) << "no card icon in the cart window";
    demo.ExpectRunningWithNothingMissing();
}
