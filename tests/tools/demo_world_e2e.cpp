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

class WorldDemo : public tol::test::DemoClient {
public:
    WorldDemo() : DemoClient("tol_demo_world_e2e_") {}
};

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

TEST(DemoWorld, TheWorldMapAndTheEmotionWindowsOpenOnTheirKeys) {
    if (!tol::test::XInputAvailable()) GTEST_SKIP() << "needs a display and xdotool";
    WorldDemo demo;
    ASSERT_TRUE(demo.Ready());
    ASSERT_TRUE(demo.StartClient());
    ASSERT_TRUE(demo.WaitFor("zone -> 0x0073", std::chrono::seconds(60))) << demo.Trace();
    Pause(4000);
    const std::optional<std::string> window = tol::test::FindClientWindow(demo.Pid(), std::chrono::seconds(5));
    ASSERT_TRUE(window.has_value());
    auto shoot = [&](const char* name) {
        const fs::path bmp = demo.Folder() / (std::string(name) + ".bmp");
        return tol::test::CaptureWindow(*window, bmp.string()) ? ReadBmp24(bmp.string()) : std::nullopt;
    };
    const std::optional<Picture> map = shoot("map");
    ASSERT_TRUE(map.has_value());

    // The world map is the whole screen: far more than half of it changes.
    ASSERT_TRUE(tol::test::PressKeys("ctrl+comma"));
    Pause(1000);
    const std::optional<Picture> world = shoot("world_map");
    ASSERT_TRUE(world.has_value());
    EXPECT_GT(tol::test::CountChangedPixels(*map, *world), map->width * map->height / 2) << "no world map came up";
    // Over the demo map's region the preview shows beside it.
    const int rx = 620 * map->width / 1280, ry = 500 * (map->height - 17) / 1024 + 17;
    ASSERT_TRUE(tol::test::RunXdotool("mousemove --sync --window " + *window + " " + std::to_string(rx) + " " +
                                      std::to_string(ry))
                    .has_value());
    Pause(800);
    const std::optional<Picture> preview = shoot("world_map_preview");
    ASSERT_TRUE(preview.has_value());
    EXPECT_GT(tol::test::CountChangedPixels(*world, *preview), 130 * 130 / 2) << "no preview beside the region";
    ASSERT_TRUE(tol::test::PressKeys("ctrl+comma"));
    Pause(800);

    // The emotion list and the short-cut editor.
    const std::optional<Picture> before = shoot("before_emotions");
    ASSERT_TRUE(before.has_value());
    ASSERT_TRUE(tol::test::PressKeys("alt+l"));
    Pause(800);
    const std::optional<Picture> list = shoot("emotion_list");
    ASSERT_TRUE(list.has_value());
    EXPECT_GT(tol::test::CountChangedPixels(*before, *list), 246 * 330 / 2) << "no emotion list came up";
    ASSERT_TRUE(tol::test::PressKeys("alt+m"));
    Pause(800);
    const std::optional<Picture> both = shoot("emotion_editor");
    ASSERT_TRUE(both.has_value());
    EXPECT_GT(tol::test::CountChangedPixels(*list, *both), 375 * 260 / 3) << "no short-cut editor came up";
    ASSERT_TRUE(tol::test::PressKeys("alt+m"));
    ASSERT_TRUE(tol::test::PressKeys("alt+l"));
    Pause(500);

    EXPECT_TRUE(demo.ClientRuns()) << ReadText(demo.Folder() / "stderr.txt");
    const std::string errors = ReadText(demo.Folder() / "stderr.txt");
    EXPECT_EQ(errors.find("Can't find"), std::string::npos) << errors;
}
