// The client started with a launch keyword in the demo game folder opens its window
// and device, runs the login mode, and shuts down in order when it is asked to stop.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/crash_report.h"
#include "platform/os/registry.h"
#include "tests/support/bmp_picture.h"
#include "tests/tools/served_demo.h"
#include "tests/tools/xinput.h"
#include "tools/demo_folder.h"

namespace fs = std::filesystem;

namespace {

using tol::test::ExpectNoMissingFileLine;
using tol::test::MakeDemo;
using tol::test::Picture;
using tol::test::ReadBmp24;
using tol::test::ReadText;
using tol::test::ServedDemo;

using tol::test::NearColour;

// Runs the client in folder with the launch keyword and args, with its frame probe,
// until it exits, done(frames presented so far) holds (then it is asked to stop) or the
// hang guard limit has passed (likewise). stderrPath: where the client's error output
// goes (empty: inherited); spawned: where its process id goes once it runs, for done()
// to find its window. Input sent from done() waits for the client's frames. The result
// is the exit code; -2 when it had to be killed.
int RunClientUntil(const std::string& folder, const std::vector<std::string>& args,
                   const std::vector<std::string>& extraEnv, std::chrono::milliseconds limit,
                   const std::function<bool(size_t)>& done, bool* exitedEarly, const std::string& stderrPath = {},
                   pid_t* spawned = nullptr) {
    tol::test::FrameProbe probe;
    std::vector<std::string> env = extraEnv;
    for (const std::string& v : probe.Env()) env.push_back(v);
    const pid_t pid = tol::test::SpawnClient(folder, args, env, stderrPath);
    probe.Spawned();
    if (pid == 0) return -1;
    if (spawned) *spawned = pid;
    tol::test::ClientFrameWait() = [&](int frames) { return tol::test::WaitFrames(probe, pid, frames); };

    int status = 0;
    *exitedEarly = false;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until && !(done && done(probe.Frames()))) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            *exitedEarly = true;
            tol::test::ClientFrameWait() = nullptr;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        probe.Poll(std::chrono::milliseconds(50));
    }
    tol::test::ClientFrameWait() = nullptr;
    kill(pid, SIGTERM);
    for (int i = 0; i < 600; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -2;
}

// Runs the client until it has presented frames frames (a few seconds of it).
int RunClientFor(const std::string& folder, size_t frames, bool* exitedEarly, const std::string& stderrPath = {}) {
    return RunClientUntil(
        folder, {}, {}, std::chrono::seconds(120), [frames](size_t shown) { return shown >= frames; }, exitedEarly,
        stderrPath);
}

// A fault anywhere in the run, start to exit, shows the crash dialog (its caption goes
// to the error output without a display) and leaves the report in the game folder, even
// when the exit code is still 0.
void ExpectNoCrashReport(const fs::path& folder, const std::string& errors) {
    EXPECT_EQ(errors.find(kCrashDialogCaption), std::string::npos) << "a crash report in:\n" << errors;
    EXPECT_FALSE(fs::exists(folder / kCrashReportFile)) << ReadText(folder / kCrashReportFile);
}

}  // namespace

TEST(DemoFolder, ClientRunsTheLoginModeAndStopsCleanly) {
    const fs::path folder = MakeDemo("tol_demo_e2e_");
    ASSERT_FALSE(folder.empty());

    bool exitedEarly = false;
    const int code = RunClientFor(folder.string(), 180, &exitedEarly);
    EXPECT_FALSE(exitedEarly) << "the client ended on its own with code " << code;
    EXPECT_EQ(code, 0);
    fs::remove_all(folder);
}

// Start-up reads the session's tables and scripts from the demo folder: no box about a
// missing file or a missing script function reaches the client's error output.
TEST(DemoFolder, ClientStartsWithoutAMissingFileMessage) {
    const fs::path folder = MakeDemo("tol_demo_stderr_e2e_");
    ASSERT_FALSE(folder.empty());

    const std::string errors = (folder / "stderr.txt").string();
    bool exitedEarly = false;
    const int code = RunClientFor(folder.string(), 180, &exitedEarly, errors);
    EXPECT_FALSE(exitedEarly) << "the client ended on its own with code " << code;
    ExpectNoMissingFileLine(ReadText(errors));
    ExpectNoCrashReport(folder, ReadText(errors));
    fs::remove_all(folder);
}

namespace {

// Points this process's settings store at folder's own for the life of the object,
// as the client started in folder sees it.
class FolderStore {
public:
    explicit FolderStore(const fs::path& folder) {
        if (const char* old = std::getenv("TOLCLIENT_CONFIG_DIR")) m_old = old;
        setenv("TOLCLIENT_CONFIG_DIR", (folder / ".config").c_str(), 1);
        tol::os::ReloadRegistry();
    }
    ~FolderStore() {
        if (m_old)
            setenv("TOLCLIENT_CONFIG_DIR", m_old->c_str(), 1);
        else
            unsetenv("TOLCLIENT_CONFIG_DIR");
        tol::os::ReloadRegistry();
    }
    FolderStore(const FolderStore&) = delete;
    FolderStore& operator=(const FolderStore&) = delete;

private:
    std::optional<std::string> m_old;
};

}  // namespace

// The login window's saved id creates the settings key; a key that holds it and none
// of the display values the settings program writes opens the window at 640 x 480.
TEST(DemoFolder, ASettingsKeyWithoutDisplayValuesOpensAtTheDefaultSize) {
    TOL_NEED_XINPUT();
    const fs::path folder = MakeDemo("tol_demo_nosize_e2e_");
    ASSERT_FALSE(folder.empty());
    {
        FolderStore store(folder);
        using tol::os::Hive;
        // Whatever the folder's settings program wrote before goes; the login window's
        // saves stay.
        tol::os::RegDeleteTree(Hive::LocalMachine, tol::tools::kClientRegPath);
        tol::os::RegKey key;
        ASSERT_TRUE(key.Create(Hive::LocalMachine, tol::tools::kClientRegPath));
        ASSERT_TRUE(key.SetString("ID", "demo"));
        ASSERT_TRUE(key.SetDword("CHECKSAVE", 1));
    }

    const fs::path errors = folder / "stderr.txt", shot = folder / "window.bmp";
    pid_t pid = 0;
    bool shown = false;
    auto windowShown = [&](size_t) {
        const auto window = tol::test::FindClientWindow(pid, std::chrono::milliseconds(100));
        shown = window && tol::test::CaptureWindow(*window, shot.string());
        return shown;
    };
    bool exitedEarly = false;
    const int code = RunClientUntil(folder.string(), {}, {}, std::chrono::seconds(60), windowShown, &exitedEarly,
                                    errors.string(), &pid);

    EXPECT_FALSE(exitedEarly) << "the client ended on its own with code " << code << ":\n" << ReadText(errors);
    EXPECT_EQ(ReadText(errors).find("Window Creation Failed"), std::string::npos) << ReadText(errors);
    ASSERT_TRUE(shown) << "no window of the client's to be seen";
    const std::optional<Picture> picture = ReadBmp24(shot.string());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 640);
    EXPECT_EQ(picture->height, 480);
    fs::remove_all(folder);
}

// The demo server and the client in the demo folder: the token login (0x0825), the server and
// character choices (Enter, as a player presses it), the hand-over to the zone server
// and the switch to the game mode, with the character select on the screen on the way.
TEST(DemoFolder, ClientLogsInToTheDemoServerAndEntersTheMap) {
    ServedDemo demo("tol_demo_login_e2e_");
    ASSERT_TRUE(demo.Ready());
    const fs::path folder = demo.Folder();

    // Once the map entry is accepted the game mode runs a little before it is stopped.
    std::optional<size_t> entered;
    auto inGame = [&](size_t frames) {
        if (!entered && demo.Trace().find("zone -> 0x0073") != std::string::npos) entered = frames;
        return entered && frames - *entered > 120;
    };
    const fs::path errors = folder / "stderr.txt";
    bool exitedEarly = false;
    const int code = RunClientUntil(folder.string(), {"-t:demo demo 0"},
                                    {"TOLCLIENT_ENTER_AFTER_FRAMES=15", "TOLCLIENT_SCREENSHOT_SUBSTATE=7"},
                                    std::chrono::seconds(60), inGame, &exitedEarly, errors.string());
    demo.Stop();

    EXPECT_FALSE(exitedEarly) << "the client ended on its own with code " << code;
    EXPECT_EQ(code, 0);
    const std::string trace = demo.Trace();
    for (const char* step : {"account <- 0x0825", "account -> 0x0069", "char <- 0x0065", "char -> 0x006B",
                             "char <- 0x0066", "char -> 0x0071", "zone <- 0x0889", "zone -> 0x0073"})
        EXPECT_NE(trace.find(step), std::string::npos) << step << " missing from:\n" << trace;
    // The game mode holds the zone connection: it is still open when the client is stopped.
    EXPECT_TRUE(entered.has_value());
    ExpectNoMissingFileLine(ReadText(errors));
    ExpectNoCrashReport(folder, ReadText(errors));

    // The character select window, drawn over the wallpaper: its body colour fills the
    // area right of the slot texts.
    const std::optional<Picture> shot = ReadBmp24((folder / "ScreenShot" / "login_substate_7.bmp").string());
    ASSERT_TRUE(shot.has_value());
    int windowPixels = 0;
    for (int y = shot->height / 2; y < shot->height / 2 + 100; ++y)
        for (int x = shot->width / 2 + 100; x < shot->width / 2 + 200; ++x)
            if (NearColour(shot->At(x, y), tol::tools::kDemoSelectCharWindowColour & 0xFFFFFF)) ++windowPixels;
    EXPECT_GT(windowPixels, 5000) << "the character select window is not on the screen";
}

namespace {

// Pixels of the box around the centre (where the camera keeps the player) that are not
// black, and that differ between two pictures of the same size.
struct CentreBox {
    int x0, y0, x1, y1;
    explicit CentreBox(const Picture& p)
        : x0(p.width / 2 - 160), y0(p.height / 2 - 120), x1(p.width / 2 + 160), y1(p.height / 2 + 120) {}
    int Area() const { return (x1 - x0) * (y1 - y0); }
};

int GroundPixels(const Picture& p) {
    const CentreBox box(p);
    int lit = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (!NearColour(p.At(x, y), 0x000000)) ++lit;
    return lit;
}

// The demo's NPCs are cyan and its monsters magenta; the ground and the models are
// neither, whatever light falls on them.
bool IsNpcPixel(uint32_t rgb) { return (rgb >> 16 & 0xFF) < 100 && (rgb >> 8 & 0xFF) > 150 && (rgb & 0xFF) > 150; }
bool IsMonsterPixel(uint32_t rgb) { return (rgb >> 16 & 0xFF) > 150 && (rgb >> 8 & 0xFF) < 100 && (rgb & 0xFF) > 150; }

// The player's body is blue (the hair over it warm).
bool IsPlayerPixel(uint32_t rgb) {
    const uint32_t r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    return r >= 60 && r <= 110 && g >= 100 && g <= 150 && b >= 170;
}

int CountPixels(const Picture& p, bool (*is)(uint32_t), int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x)
            if (is(p.At(x, y))) ++n;
    return n;
}

int CountPixels(const Picture& p, bool (*is)(uint32_t)) { return CountPixels(p, is, 0, 0, p.width, p.height); }

// The player stands where the camera looks: the middle of the screen, the figure
// rising from there.
int PlayerPixels(const Picture& p) {
    return CountPixels(p, IsPlayerPixel, p.width / 2 - 40, p.height / 2 - 100, p.width / 2 + 40, p.height / 2 + 10);
}

// Pixels that are the actor's colour in one picture and not in the other.
int MovedPixels(const Picture& a, const Picture& b, bool (*is)(uint32_t)) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (is(a.At(x, y)) != is(b.At(x, y))) ++n;
    return n;
}

// The pictures of that extension the client's screenshot key saved.
std::vector<fs::path> ScreenShots(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder / "ScreenShot", ec))
        if (entry.path().extension() == extension) found.push_back(entry.path());
    return found;
}

int ChangedPixels(const Picture& a, const Picture& b) {
    const CentreBox box(a);
    int changed = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (!NearColour(a.At(x, y), b.At(x, y))) ++changed;
    return changed;
}

}  // namespace

// On the demo map the player character, the NPCs and the monsters show, and the
// monsters wander while the player stands; a click on the ground, as a player clicks it, sends the walk request,
// the demo server answers with the move, and the camera follows the player over the
// ground: pictures of the window before and after show the ground, moved. The
// screenshot key then saves the screen.
TEST(DemoFolder, AClickOnTheGroundWalksThePlayer) {
    TOL_NEED_XINPUT();
    ServedDemo demo("tol_demo_walk_e2e_");
    ASSERT_TRUE(demo.Ready());
    const fs::path folder = demo.Folder();
    const fs::path before = folder / "before.bmp", still = folder / "still.bmp", after = folder / "after.bmp";

    using Clock = std::chrono::steady_clock;
    enum class Step { Entering, Watching, Walking, Arriving, Shooting };
    Step step = Step::Entering;
    std::optional<Clock::time_point> since;  // when the step began, for its hang guard
    size_t sinceFrames = 0;                  // the frames presented then
    pid_t pid = 0;
    std::string window;
    bool clicked = false;
    // Each call looks once and returns at once, so the runner keeps watching the client.
    auto script = [&](size_t frames) {
        const auto now = Clock::now();
        const std::string trace = demo.Trace();
        switch (step) {
        case Step::Entering: {
            if (trace.find("zone -> 0x0073") == std::string::npos) return false;
            if (!since) since = now, sinceFrames = frames;
            // The map loads and the actors arrive.
            if (frames - sinceFrames < 240) return false;
            const auto found = tol::test::FindClientWindow(pid, std::chrono::seconds(60));
            if (!found || !tol::test::CaptureWindow(*found, before.string())) return true;
            window = *found;
            step = Step::Watching;
            since = now, sinceFrames = frames;
            return false;
        }
        case Step::Watching: {
            // The monsters take a step every second or two.
            if (frames - sinceFrames < 180) return false;
            const std::optional<Picture> shown = ReadBmp24(before.string());
            if (!shown || !tol::test::CaptureWindow(window, still.string())) return true;
            // Right of the player, clear of the windows along the left side.
            clicked = tol::test::ClickAt(window, shown->width * 3 / 4, shown->height / 2);
            step = Step::Walking;
            since = now, sinceFrames = frames;
            return !clicked;
        }
        case Step::Walking:
            if (trace.find("zone -> 0x0087") == std::string::npos) return now - *since > std::chrono::seconds(60);
            step = Step::Arriving;
            since = now, sinceFrames = frames;
            return false;
        case Step::Arriving:
            if (frames - sinceFrames < 180) return false;
            tol::test::CaptureWindow(window, after.string());
            // The client's own screenshot key, with its logo.
            if (!tol::test::PressKeys("Print")) return true;
            step = Step::Shooting;
            since = now, sinceFrames = frames;
            return false;
        case Step::Shooting: return !ScreenShots(folder, ".jpg").empty() || now - *since > std::chrono::seconds(60);
        }
        return true;
    };
    const fs::path errors = folder / "stderr.txt";
    bool exitedEarly = false;
    const int code = RunClientUntil(folder.string(), {"-t:demo demo 0"}, {"TOLCLIENT_ENTER_AFTER_FRAMES=15"},
                                    std::chrono::seconds(300), script, &exitedEarly, errors.string(), &pid);
    demo.Stop();

    EXPECT_FALSE(exitedEarly) << "the client ended on its own with code " << code;
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(clicked) << "no window to click in";
    const std::string trace = demo.Trace();
    for (const char* step : {"zone <- 0x0802", "zone -> 0x0087"})
        EXPECT_NE(trace.find(step), std::string::npos) << step << " missing from:\n" << trace;
    ExpectNoMissingFileLine(ReadText(errors));
    ExpectNoCrashReport(folder, ReadText(errors));
    EXPECT_EQ(ScreenShots(folder, ".jpg").size(), 1u) << "the screenshot key saved no picture";

    const std::optional<Picture> first = ReadBmp24(before.string()), standing = ReadBmp24(still.string()),
                                 second = ReadBmp24(after.string());
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(standing.has_value());
    ASSERT_TRUE(second.has_value());
    for (const Picture* p : {&*standing, &*second}) {
        ASSERT_EQ(p->width, first->width);
        ASSERT_EQ(p->height, first->height);
    }
    // A standing figure of the demo's is a few hundred pixels.
    EXPECT_GT(PlayerPixels(*first), 300) << "no player character in the middle of the screen";
    EXPECT_GT(PlayerPixels(*second), 300) << "the view lost the player on the walk";
    EXPECT_GT(CountPixels(*first, IsNpcPixel), 100) << "no NPC on the screen";
    EXPECT_GT(CountPixels(*first, IsMonsterPixel), 100) << "no monster on the screen";
    EXPECT_GT(MovedPixels(*first, *standing, IsMonsterPixel), 50) << "the monsters stood still";

    const int area = CentreBox(*first).Area();
    EXPECT_GT(GroundPixels(*first), area * 9 / 10) << "no ground around the player before the walk";
    EXPECT_GT(GroundPixels(*second), area * 9 / 10) << "no ground around the player after the walk";
    EXPECT_GT(ChangedPixels(*first, *second), area / 5) << "the view did not follow the player";
}
