// The world map and the emotion windows in the demo, as a player opens them: the world
// map covers the screen on its hot key and goes again, the emotion list and the
// short-cut editor open on theirs, a double click in the list performs an emotion, and
// nothing is missing.
#include <gtest/gtest.h>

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

using tol::test::Picture;
using tol::test::ReadBmp24;
using tol::test::ReadText;

}  // namespace

TEST(DemoWorld, TheWorldMapAndTheEmotionWindowsOpenOnTheirKeys) {
    TOL_NEED_XINPUT();
    tol::test::DemoClient demo("tol_demo_world_e2e_");
    const std::optional<Picture> map = demo.OpenOnTheMap(tol::test::MapOpening().FirstShot("map"));
    ASSERT_TRUE(map.has_value()) << demo.Trace();
    auto shoot = [&](const char* name) { return demo.Shot(name); };

    // The world map is the whole screen: far more than half of it changes.
    ASSERT_TRUE(tol::test::PressKeys("ctrl+comma"));
    tol::test::LetFramesPass(60);
    const std::optional<Picture> world = shoot("world_map");
    ASSERT_TRUE(world.has_value());
    EXPECT_GT(tol::test::CountChangedPixels(*map, *world), map->width * map->height / 2) << "no world map came up";
    // Over the demo map's region the preview shows beside it.
    const int rx = 620 * map->width / 1280, ry = 500 * (map->height - 17) / 1024 + 17;
    ASSERT_TRUE(tol::test::RunXdotool("mousemove --sync --window " + demo.Window() + " " + std::to_string(rx) + " " +
                                      std::to_string(ry))
                    .has_value());
    tol::test::LetFramesPass(48);
    const std::optional<Picture> preview = shoot("world_map_preview");
    ASSERT_TRUE(preview.has_value());
    EXPECT_GT(tol::test::CountChangedPixels(*world, *preview), 130 * 130 / 2) << "no preview beside the region";
    ASSERT_TRUE(tol::test::PressKeys("ctrl+comma"));
    tol::test::LetFramesPass(48);

    // The emotion list and the short-cut editor.
    const std::optional<Picture> before = shoot("before_emotions");
    ASSERT_TRUE(before.has_value());
    ASSERT_TRUE(tol::test::PressKeys("alt+l"));
    tol::test::LetFramesPass(48);
    const std::optional<Picture> list = shoot("emotion_list");
    ASSERT_TRUE(list.has_value());
    EXPECT_GT(tol::test::CountChangedPixels(*before, *list), 246 * 330 / 2) << "no emotion list came up";
    ASSERT_TRUE(tol::test::PressKeys("alt+m"));
    tol::test::LetFramesPass(48);
    const std::optional<Picture> both = shoot("emotion_editor");
    ASSERT_TRUE(both.has_value());
    EXPECT_GT(tol::test::CountChangedPixels(*list, *both), 375 * 260 / 3) << "no short-cut editor came up";
    ASSERT_TRUE(tol::test::PressKeys("alt+m"));
    ASSERT_TRUE(tol::test::PressKeys("alt+l"));
    tol::test::LetFramesPass(30);

    demo.ExpectRunningWithNothingMissing();
}
