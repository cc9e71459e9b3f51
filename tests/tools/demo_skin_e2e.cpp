// The demo's skin as a player who chose it meets it: saved as the chosen skin, it gives
// the game's windows its title bars, and nothing is missing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/bmp_picture.h"
#include "tests/tools/served_demo.h"
#include "tests/tools/xinput.h"

namespace {

using tol::test::Picture;

// The title bars of the skin "Dusk".
constexpr uint32_t kDuskTitle = 0xB07840;

// The title bar of the basic information window, at the top left of the screen.
constexpr int kBarWidth = 220, kBarHeight = 17;

// Pixels of the bar within 8 of colour in each channel: the screen may hold fewer bits
// a channel.
int CountInBar(const Picture& p, uint32_t colour) {
    auto near = [colour](uint32_t pixel, int shift) {
        const int a = static_cast<int>(pixel >> shift & 0xFF), b = static_cast<int>(colour >> shift & 0xFF);
        return a - b <= 8 && b - a <= 8;
    };
    int n = 0;
    for (int y = 0; y < kBarHeight && y < p.height; ++y)
        for (int x = 0; x < kBarWidth && x < p.width; ++x)
            if (const uint32_t pixel = p.At(x, y); near(pixel, 16) && near(pixel, 8) && near(pixel, 0)) ++n;
    return n;
}

// The basic look's title bars (the demo folder's own).
constexpr uint32_t kBasicTitle = 0x2A3650;

class SkinDemo : public tol::test::DemoClient {
public:
    SkinDemo() : DemoClient("tol_demo_skin_e2e_") {}

    // Pictures until most of the bar is in the colour: the window fades in over its first
    // frames, which a loaded machine draws late. The last picture, whatever it shows.
    std::optional<Picture> ShotOfBar(const std::string& name, uint32_t colour) {
        std::optional<Picture> shot;
        for (int look = 0; look < 60; ++look) {
            if (look > 0) tol::test::LetFramesPass(10);
            shot = Shot(name);
            if (shot && CountInBar(*shot, colour) > kBarWidth * kBarHeight / 2) break;
        }
        return shot;
    }
};

}  // namespace

TEST(DemoSkin, TheChosenSkinGivesTheGameWindowsItsTitleBars) {
    TOL_NEED_XINPUT();
    {
        SkinDemo basic;
        ASSERT_TRUE(basic.Ready());
        ASSERT_TRUE(basic.EnterMap()) << basic.Trace();
        const std::optional<Picture> plain = basic.ShotOfBar("basic_look", kBasicTitle);
        ASSERT_TRUE(plain.has_value());
        EXPECT_GT(CountInBar(*plain, kBasicTitle), kBarWidth * kBarHeight / 2) << "no title bar of the basic look";
        EXPECT_LT(CountInBar(*plain, kDuskTitle), kBarWidth * kBarHeight / 4) << "the basic look has the skin's bar";
    }

    SkinDemo dusk;
    ASSERT_TRUE(dusk.Ready());
    {
        // The options a player who picked the skin left at the last exit.
        std::ofstream options(dusk.Folder() / "data" / "OptionInfo.lua", std::ios::app);
        options << "\nOptionInfoList = OptionInfoList or {}\nOptionInfoList[\"SkinName\"] = \"Dusk\"\n";
        ASSERT_TRUE(options.good());
    }
    ASSERT_TRUE(dusk.EnterMap()) << dusk.Trace();
    const std::optional<Picture> skinned = dusk.ShotOfBar("dusk", kDuskTitle);
    ASSERT_TRUE(skinned.has_value());
    // Most of the bar, but for its title text and its icon.
    EXPECT_GT(CountInBar(*skinned, kDuskTitle), kBarWidth * kBarHeight / 2) << "no title bar of the skin";
    dusk.ExpectRunningWithNothingMissing();
}
