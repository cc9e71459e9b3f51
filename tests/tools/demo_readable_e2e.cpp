// The demo as a person meets it: through the server list and the character select to
// the map, every window of the hot keys opened and closed in turn, the escape menu and
// the windows its buttons open, and a chat line sent. Nothing may be missing on the
// way (no missing-file or script error line, no box), and the screens are kept under
// the build folder ("demo_screens") for a person to look at.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/bmp_picture.h"
#include "tests/tools/demo_player.h"
#include "tests/tools/served_demo.h"
#include "tests/tools/xinput.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using tol::test::MenuButtonCentres;
using tol::test::Picture;
using tol::test::ReadText;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A key held over a few frames, as a person presses it ("alt+q": the modifier first).
bool Press(const std::string& keys) {
    std::vector<std::string> parts;
    std::stringstream in(keys);
    for (std::string part; std::getline(in, part, '+');) parts.push_back(part);
    for (const std::string& p : parts)
        if (!tol::test::KeyDown(p)) return false;
    tol::test::LetFramesPass(7);
    for (auto p = parts.rbegin(); p != parts.rend(); ++p)
        if (!tol::test::KeyUp(*p)) return false;
    tol::test::LetFramesPass(30);
    return true;
}

int ChangedPixels(const Picture& a, const Picture& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        if (!tol::test::NearColour(a.pixels[i], b.pixels[i])) ++n;
    return n;
}

class ReadableDemo : public ::testing::Test {
protected:
    void SetUp() override {
        TOL_NEED_XINPUT();
        ASSERT_TRUE(demo.Ready());
        screens = fs::path(TOL_BINARY_DIR) / "demo_screens";
        fs::create_directories(screens);
        errors = demo.Folder() / "stderr.txt";
        pid = tol::test::SpawnClient(demo.Folder().string(), {"-t:demo demo 0"}, probe.Env(), errors.string());
        probe.Spawned();
        ASSERT_GT(pid, 0);
        tol::test::ClientFrameWait() = [this](int frames) { return tol::test::WaitFrames(probe, pid, frames); };
        const auto found = tol::test::FindClientWindow(pid, std::chrono::seconds(60));
        ASSERT_TRUE(found.has_value());
        window = *found;
        // The pointer over the window gives it the keyboard. It goes to the window's
        // corner first, so the game's own pointer meets it there whichever way that
        // pointer follows the mouse.
        ASSERT_TRUE(tol::test::RunXdotool("mousemove --sync --window " + window + " 0 0").has_value());
        tol::test::LetFramesPass(18);
        ASSERT_TRUE(tol::test::RunXdotool("mousemove --sync --window " + window + " 1000 740").has_value());
    }
    void TearDown() override {
        tol::test::ClientFrameWait() = nullptr;
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i) Pause(50);
        if (waitpid(pid, &status, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }

    bool Runs() { return tol::test::ProcessRuns(pid); }
    bool WaitFor(const std::string& what, int seconds) {
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < until && Runs()) {
            if (demo.Trace().find(what) != std::string::npos) return true;
            Pause(100);
        }
        return false;
    }
    // Enter until the demo server sees the next step.
    bool EnterUntil(const std::string& what) {
        for (int i = 0; i < 5; ++i) {
            if (!Press("Return")) return false;
            if (WaitFor(what, 2)) return true;
        }
        return false;
    }
    // The window as it shows now, kept as name.bmp under the screens folder.
    std::optional<Picture> Shoot(const std::string& name) {
        const fs::path bmp = screens / (name + ".bmp");
        if (!tol::test::CaptureWindow(window, bmp.string())) return std::nullopt;
        return tol::test::ReadBmp24(bmp.string());
    }
    bool ClickAt(int x, int y) { return tol::test::ClickAt(window, x, y); }
    bool MoveTo(int x, int y) {
        const bool ok = tol::test::RunXdotool("mousemove --sync --window " + window + " " + std::to_string(x) + " " +
                                              std::to_string(y))
                            .has_value();
        tol::test::LetFramesPass(30);
        return ok;
    }
    // A game that moves its own pointer by the mouse's motion holds it inside the
    // window: sweeps between the far corners leave both pointers at the origin, so
    // from then on they go together (a game that takes the mouse's place needs none).
    bool SyncPointer(int width, int height) {
        for (int sweep = 0; sweep < 2; ++sweep)
            if (!MoveTo(width - 1, height - 1) || !MoveTo(0, 0)) return false;
        return true;
    }

    tol::test::ServedDemo demo{"tol_demo_readable_e2e_"};
    tol::test::FrameProbe probe;
    fs::path screens, errors;
    pid_t pid = 0;
    std::string window;
};

TEST_F(ReadableDemo, EveryWindowOpensWithoutAMissingFileAndTheScreensAreKept) {
    // The connections of the configuration, then, logged in, the servers.
    tol::test::LetFramesPass(180);
    EXPECT_TRUE(Shoot("1_connection_list").has_value());
    ASSERT_TRUE(EnterUntil("account -> 0x0069")) << demo.Trace();
    tol::test::LetFramesPass(90);
    EXPECT_TRUE(Shoot("1_server_list").has_value());
    ASSERT_TRUE(EnterUntil("char <- 0x0065")) << demo.Trace();
    ASSERT_TRUE(WaitFor("char -> 0x006B", 10)) << demo.Trace();
    tol::test::LetFramesPass(90);
    EXPECT_TRUE(Shoot("2_character_select").has_value());
    ASSERT_TRUE(EnterUntil("zone -> 0x0073")) << demo.Trace();
    // The map loads and the actors arrive.
    tol::test::LetFramesPass(300);
    EXPECT_TRUE(Shoot("3_map").has_value());

    // The equipment with the status below it, the inventory and the skills.
    for (const char* keys : {"alt+q", "alt+e", "alt+s"}) EXPECT_TRUE(Press(keys)) << keys;
    tol::test::LetFramesPass(30);
    EXPECT_TRUE(Shoot("4_status_inventory_equipment_skills").has_value());
    for (const char* keys : {"alt+q", "alt+e", "alt+s"}) EXPECT_TRUE(Press(keys)) << keys;

    // Every other window of the interface hot keys, opened and closed again.
    for (const char* keys : {"alt+v", "alt+u", "alt+h", "alt+z", "alt+c", "alt+w", "ctrl+comma", "alt+g", "alt+l",
                             "ctrl+Tab", "alt+m", "alt+y", "alt+b", "alt+j", "alt+r", "alt+i", "alt+p", "alt+x"}) {
        EXPECT_TRUE(Press(keys)) << keys;
        EXPECT_TRUE(Press(keys)) << keys;
    }

    // The escape menu, and the graphics, option and hot-key windows its buttons open
    // and close.
    EXPECT_TRUE(Press("Escape"));
    tol::test::LetFramesPass(30);
    const std::optional<Picture> menu = Shoot("5_escape_menu");
    ASSERT_TRUE(menu.has_value());
    const std::vector<std::pair<int, int>> buttons = MenuButtonCentres(*menu);
    ASSERT_EQ(buttons.size(), 6u) << "the escape menu's six buttons are not on the screen";
    ASSERT_TRUE(SyncPointer(menu->width, menu->height));
    const char* opened[] = {"", "6_graphics", "7_options", "8_hot_keys"};
    for (size_t row : {1u, 2u, 3u}) {
        EXPECT_TRUE(ClickAt(buttons[row].first, buttons[row].second));
        tol::test::LetFramesPass(48);
        const std::optional<Picture> shown = Shoot(opened[row]);
        ASSERT_TRUE(shown.has_value());
        // A window is thousands of pixels; the wandering monsters are a few hundred.
        EXPECT_GT(ChangedPixels(*menu, *shown), 10000) << opened[row] << " did not open";
        EXPECT_TRUE(ClickAt(buttons[row].first, buttons[row].second));
        tol::test::LetFramesPass(18);
    }
    EXPECT_TRUE(ClickAt(buttons[5].first, buttons[5].second));  // cancel
    tol::test::LetFramesPass(18);

    // A chat line goes out as chat.
    EXPECT_TRUE(Press("Return"));
    EXPECT_TRUE(tol::test::TypeText("hello demo"));
    EXPECT_TRUE(Press("Return"));
    EXPECT_TRUE(WaitFor("zone <- 0x00F3", 10)) << demo.Trace();
    EXPECT_TRUE(Runs());

    // The line stays open: "/savechat" saves what the chat showed on the way, every
    // line of it in English.
    EXPECT_TRUE(tol::test::TypeText("/savechat"));
    EXPECT_TRUE(Press("Return"));
    const auto saveBy = Clock::now() + std::chrono::seconds(10);
    while (!tol::test::ChatSaved(demo.Folder()) && Clock::now() < saveBy) Pause(100);
    tol::test::ExpectSavedChatReadable(demo.Folder());

    // Nothing was missing and no box came up (without a box's display the boxes go to
    // the error output, each a "title: text" line).
    std::stringstream lines(ReadText(errors));
    for (std::string line; std::getline(lines, line);) EXPECT_TRUE(line.empty()) << line;
}

}  // namespace
