// Chat in the demo, as a player does it: in the game mode Enter opens the chat input,
// a typed line goes out as public chat and its echo shows in the chat window; a line
// to the demo server's guide goes out as a whisper and the answer opens a whisper
// window.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/bmp_picture.h"
#include "tests/tools/served_demo.h"
#include "tests/tools/xinput.h"
#include "tools/demo_server.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using tol::test::Picture;
using tol::test::ReadBmp24;
using tol::test::ReadText;

// Pixels of a rectangle whose colour is close to pure green: the player's own chat
// line as the chat window shows it.
int GreenPixels(const Picture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x) {
            const uint32_t c = p.At(x, y);
            const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
            if (g > 200 && r < 60 && b < 60) ++n;
        }
    return n;
}

// On the map, the pointer over the window (which gives it the keyboard) and the chat
// input opened with Enter; the screen before it, or nothing when a step failed.
std::optional<Picture> OpenChatInput(tol::test::DemoClient& demo, const std::string& shot) {
    std::optional<Picture> before = demo.OpenOnTheMap(tol::test::MapOpening().FirstShot(shot).PointerAside());
    if (!before || !tol::test::PressKeys("Return")) return std::nullopt;
    tol::test::LetFramesPass(18);
    return before;
}

}  // namespace

TEST(DemoChat, ATypedLineIsEchoedIntoTheChatWindowAndAWhisperIsAnswered) {
    TOL_NEED_XINPUT();
    tol::test::DemoClient demo("tol_demo_chat_e2e_");
    // Enter opens the chat input, the line goes out on the next Enter.
    const std::optional<Picture> first = OpenChatInput(demo, "before");
    ASSERT_TRUE(first.has_value()) << demo.Trace();
    ASSERT_TRUE(tol::test::TypeText("hello demo"));
    ASSERT_TRUE(tol::test::PressKeys("Return"));
    EXPECT_TRUE(demo.WaitFor("zone <- 0x00F3", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x008E", std::chrono::seconds(60))) << demo.Trace();
    tol::test::LetFramesPass(60);
    const std::optional<Picture> second = demo.Shot("after");
    ASSERT_TRUE(second.has_value());
    // The chat window sits along the bottom left; the echo is the player's green line.
    const int top = second->height - 200;
    EXPECT_EQ(GreenPixels(*first, 0, top, 600, second->height), 0);
    EXPECT_GT(GreenPixels(*second, 0, top, 600, second->height), 20) << "no echoed line in the chat window";

    // Tab goes to the whisper box for the guide's name and back to the line. (The game
    // moves its own pointer from the mouse's motion, so the keyboard is the sure way.)
    ASSERT_TRUE(tol::test::PressKeys("Tab"));
    tol::test::LetFramesPass(18);
    ASSERT_TRUE(tol::test::TypeText(tol::tools::kDemoWhisperName));
    ASSERT_TRUE(tol::test::PressKeys("Tab"));
    tol::test::LetFramesPass(18);
    ASSERT_TRUE(tol::test::TypeText("hi guide"));
    ASSERT_TRUE(tol::test::PressKeys("Return"));
    EXPECT_TRUE(demo.WaitFor("zone <- 0x0096", std::chrono::seconds(60))) << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x0097", std::chrono::seconds(60))) << demo.Trace();
    tol::test::LetFramesPass(60);
    const std::optional<Picture> third = demo.Shot("whispered");
    ASSERT_TRUE(third.has_value());
    // The whisper window opens above the chat window.
    EXPECT_GT(tol::test::CountChangedPixels(*second, *third), 280 * 120 / 2) << "no whisper window came up";
    // Every picture the chat windows drew is in the demo.
    demo.ExpectRunningWithNothingMissing();
}

// The away reply, as a player sets it: the chat command opens its box with the reply
// text selected, the typed text replaces it, and Enter keeps it with a line in the chat.
TEST(DemoChat, TheAutoReplyCommandOpensItsBoxAndKeepsTheTypedReply) {
    TOL_NEED_XINPUT();
    tol::test::DemoClient demo("tol_demo_chat_e2e_");
    const std::optional<Picture> first = OpenChatInput(demo, "before_automsg");
    ASSERT_TRUE(first.has_value()) << demo.Trace();
    ASSERT_TRUE(tol::test::TypeText("/automsg"));
    ASSERT_TRUE(tol::test::PressKeys("Return"));
    tol::test::LetFramesPass(60);
    const std::optional<Picture> open = demo.Shot("automsg_open");
    ASSERT_TRUE(open.has_value());
    // The box stands at the centre of the 640 x 480 layout: 280 x 48 at (X(185), CY(180)).
    const int x = (open->width - 640) / 2 + 185, y = (open->height - 480) / 2 + 180;
    EXPECT_GT(tol::test::CountChangedPixels(*first, *open), 280 * 48 / 2) << "no reply box came up";
    ASSERT_TRUE(tol::test::TypeText("Back soon"));
    ASSERT_TRUE(tol::test::PressKeys("Return"));
    tol::test::LetFramesPass(60);
    const std::optional<Picture> closed = demo.Shot("automsg_closed");
    ASSERT_TRUE(closed.has_value());
    int stillChanged = 0;
    for (int py = y; py < y + 48 && py < closed->height; ++py)
        for (int px = x; px < x + 280 && px < closed->width; ++px)
            stillChanged += first->At(px, py) != closed->At(px, py);
    EXPECT_LT(stillChanged, 280 * 48 / 4) << "the reply box stayed open";
    demo.ExpectEveryChatLineReadable();
    bool said = false;
    for (const auto& file : fs::directory_iterator(demo.Folder() / "Chat"))
        said |= ReadText(file.path()).find("Answers whispers while you are away.") != std::string::npos;
    EXPECT_TRUE(said) << "no line says the reply is on";
    demo.ExpectRunningWithNothingMissing();
}
