// The social windows in the demo, as a player opens them: the friends and the guild
// arrive with the map, the messenger opens on its hot key, and the guild window asks
// the server for its information, its members and its emblem; nothing is missing.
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

class SocialDemo : public tol::test::DemoClient {
public:
    SocialDemo() : DemoClient("tol_demo_social_e2e_") {}
};

}  // namespace

TEST(DemoSocial, TheMessengerAndTheGuildWindowOpenWithTheirData) {
    if (!tol::test::XInputAvailable()) GTEST_SKIP() << "needs a display and xdotool";
    SocialDemo demo;
    ASSERT_TRUE(demo.Ready());
    ASSERT_TRUE(demo.StartClient());
    ASSERT_TRUE(demo.WaitFor("zone -> 0x0073", std::chrono::seconds(60))) << demo.Trace();
    ASSERT_TRUE(demo.WaitFor("zone -> 0x0201", std::chrono::seconds(30))) << demo.Trace();
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const std::optional<std::string> window = tol::test::FindClientWindow(demo.Pid(), std::chrono::seconds(5));
    ASSERT_TRUE(window.has_value());
    const fs::path before = demo.Folder() / "before.bmp", messenger = demo.Folder() / "messenger.bmp";
    ASSERT_TRUE(tol::test::CaptureWindow(*window, before.string()));
    const std::optional<Picture> first = ReadBmp24(before.string());
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(
        tol::test::RunXdotool("mousemove --sync --window " + *window + " " + std::to_string(first->width / 2) + " 40")
            .has_value());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    ASSERT_TRUE(tol::test::PressKeys("alt+z"));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(tol::test::CaptureWindow(*window, messenger.string()));
    const std::optional<Picture> second = ReadBmp24(messenger.string());
    ASSERT_TRUE(second.has_value());
    EXPECT_GT(tol::test::CountChangedPixels(*first, *second), 140 * 155 / 2) << "no messenger came up";

    ASSERT_TRUE(tol::test::PressKeys("alt+g"));
    EXPECT_TRUE(demo.WaitFor("zone <- 0x014F", std::chrono::seconds(10))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x0154", std::chrono::seconds(10))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x0152", std::chrono::seconds(10))) << demo.Trace();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(demo.ClientRuns()) << ReadText(demo.Folder() / "stderr.txt");
    const std::string errors = ReadText(demo.Folder() / "stderr.txt");
    EXPECT_EQ(errors.find("Can't find"), std::string::npos) << errors;
}
