// The demo as a person meets it: the pointer where the mouse is, a quick click counted,
// the first key of a login window taken, a folder that is not a game folder named in one
// box, a stop signal that ends the client in every mode, and window places kept from one
// run to the next.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/registry_text.h"
#include "tests/support/bmp_picture.h"
#include "tests/tools/served_demo.h"
#include "tests/tools/xinput.h"
#include "tools/demo_folder.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using tol::test::Picture;
using tol::test::ReadBmp24;
using tol::test::ReadText;

// Trace lines of the demo server that mark where the login is. The login-server list
// comes before any connection; Enter there connects to the account server, which sends
// the character-server list; Enter there connects to the character server, which sends
// the characters; Enter at the character select goes to the map.
constexpr const char* kServerChosen = "account connection";
constexpr const char* kAtCharServerList = "account -> 0x0069";
constexpr const char* kCharServerChosen = "char connection";
constexpr const char* kAtCharSelect = "char -> 0x006B";
constexpr const char* kOnTheMap = "zone -> 0x0073";
// A login sub-state fades in over a quarter second of the client's clock; a frame after
// this much shows it whole, taking keys.
constexpr std::chrono::milliseconds kFadeIn{400};
// The frames the game mode draws on the map before a test acts there.
constexpr int kOnTheMapFrames = tol::test::DemoClient::kSettleFrames;
// A little more than the game's least time between two walk clicks.
constexpr std::chrono::milliseconds kWalkClickGap{300};

using tol::test::WaitExit;

// The processes whose parent is pid (a box's helper process, for one).
std::vector<pid_t> ChildrenOf(pid_t pid) {
    std::vector<pid_t> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = ReadText(entry.path() / "stat");
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        int parent = 0;
        char state = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == pid)
            children.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return children;
}

bool Alive(pid_t pid) { return kill(pid, 0) == 0; }

// A copy of a picture under build/ that outlives the test's folder, for a failure to
// point at.
std::string Keep(const fs::path& picture, const std::string& name) {
    const fs::path folder = fs::path(TOL_BINARY_DIR) / "e2e-pictures";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path copy = folder / ("person_" + name + ".bmp");
    fs::copy_file(picture, copy, fs::copy_options::overwrite_existing, ec);
    return copy.string();
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// A dword the client saved under its key (subKey below it), from the settings file.
std::optional<uint32_t> SavedDword(const fs::path& folder, const std::string& subKey, const std::string& name) {
    return tol::test::SavedDword(tol::test::SavedSettings(folder), subKey, name);
}

// The demo's cursor is a small white arrow with its tip at the pointer: the first bright
// pixel, row by row, of a box around (x, y), when the box holds a few of them.
std::optional<std::pair<int, int>> ArrowNear(const Picture& p, int x, int y) {
    std::optional<std::pair<int, int>> tip;
    int bright = 0;
    for (int ty = std::max(y - 4, 0); ty < std::min(y + 12, p.height); ++ty)
        for (int tx = std::max(x - 4, 0); tx < std::min(x + 10, p.width); ++tx) {
            const uint32_t c = p.At(tx, ty);
            if ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF) <= 450) continue;
            ++bright;
            if (!tip) tip = std::make_pair(tx, ty);
        }
    if (bright < 5) return std::nullopt;
    return tip;
}

// The client in a served demo folder, driven by a person's keys (no Enter pressed for it).
class PersonDemo : public tol::test::DemoClient {
public:
    explicit PersonDemo(const std::string& prefix) : DemoClient(prefix) {}

    bool Start(const std::vector<std::string>& env = {}) { return StartClient(env); }
    bool Wait(const std::string& what, std::chrono::seconds limit) { return WaitFor(what, limit); }
    std::string Errors() const { return ReadText(Folder() / "stderr.txt"); }
    // Sends the signal and waits for the exit; nothing when it was not within limit (a
    // hang guard: the test of how soon is a benchmark's).
    std::optional<int> Stop(int signal, std::chrono::milliseconds limit) {
        const pid_t pid = Pid();
        kill(pid, signal);
        const std::optional<int> code = WaitExit(pid, limit);
        if (!code) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        ClientEnded();
        return code;
    }
    // Waits for the client to quit by itself; when it does not within limit, it is killed.
    std::optional<int> WaitQuit(std::chrono::milliseconds limit) {
        const std::optional<int> code = WaitExit(Pid(), limit);
        if (!code) return Stop(SIGKILL, std::chrono::seconds(30)), std::nullopt;
        ClientEnded();
        return code;
    }
};

// The pointer over the client's window, the keyboard with it (no window manager: the
// window under the pointer has the keys).
bool PointAt(const std::string& window, int x, int y) {
    return tol::test::RunXdotool("mousemove --sync --window " + window + " " + std::to_string(x) + " " +
                                 std::to_string(y))
               .has_value() &&
           tol::test::LetFramesPass(3);
}

}  // namespace

// Started where there is no game, the client says in one box what it lacks and where it
// looked, and ends at once with a failure; a cut archive is named once, the same way.
TEST(DemoPerson, AFolderWithoutTheGameIsNamedInOneBoxAndTheClientEnds) {
    const fs::path empty = fs::temp_directory_path() / ("tol_person_empty_" + std::to_string(getpid()));
    fs::remove_all(empty);
    fs::create_directories(empty);
    const fs::path cut = tol::test::MakeDemo("tol_person_cut_");
    ASSERT_FALSE(cut.empty());
    const fs::path archive = cut / "data.qxf";
    fs::resize_file(archive, fs::file_size(archive) / 2);

    const struct {
        fs::path folder;
        std::vector<std::string> named;
    } cases[] = {
        {empty, {"\"data.qxf\" is missing", "\"data\" is missing", "\"clientinfo.xml\" is missing"}},
        {cut, {"\"data.qxf\" is damaged"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.string());
        const std::string errors = (c.folder / "stderr.txt").string();
        const pid_t pid = tol::test::SpawnClient(c.folder.string(), {"-t:demo demo 0"}, {}, errors);
        ASSERT_GT(pid, 0);
        const std::optional<int> code = WaitExit(pid, std::chrono::seconds(60));  // a hang guard
        if (!code) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        ASSERT_TRUE(code.has_value()) << "still running after 60 s:\n" << ReadText(errors);
        EXPECT_NE(*code, 0);
        const std::string shown = ReadText(errors);
        EXPECT_EQ(Count(shown, "Error: "), 1u) << shown;
        for (const std::string& n : c.named) EXPECT_EQ(Count(shown, n), 1u) << n << " in:\n" << shown;
        EXPECT_NE(shown.find(fs::canonical(c.folder).string()), std::string::npos) << shown;
    }
    fs::remove_all(empty);
    fs::remove_all(cut);
}

// A box open when the client is told to stop does not keep it: the client ends and so
// does the box's own process. (Without fonts on the display the box goes to stderr and
// the client ends by itself; the test then checks only that nothing is left.)
TEST(DemoPerson, AStopSignalClosesAnOpenBoxAndItsProcess) {
    TOL_NEED_DISPLAY();
    const fs::path empty = fs::temp_directory_path() / ("tol_person_box_" + std::to_string(getpid()));
    fs::remove_all(empty);
    fs::create_directories(empty);
    const pid_t pid =
        tol::test::SpawnClient(empty.string(), {}, {"TOLCLIENT_HEADLESS=0"}, (empty / "stderr.txt").string());
    ASSERT_GT(pid, 0);
    // The box is up when its process is, or the client ended after writing it to stderr.
    std::vector<pid_t> helpers;
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    siginfo_t info{};
    while (helpers.empty() && Clock::now() < giveUp &&
           !(waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        helpers = ChildrenOf(pid);
    }
    kill(pid, SIGTERM);
    const std::optional<int> code = WaitExit(pid, std::chrono::seconds(60));  // a hang guard
    if (!code) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    EXPECT_TRUE(code.has_value()) << "the box kept the client for a minute";
    // A helper is reparented and ends on its own once its client is gone.
    const auto helpersGone = Clock::now() + std::chrono::seconds(30);
    while (std::any_of(helpers.begin(), helpers.end(), Alive) && Clock::now() < helpersGone)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (pid_t h : helpers) EXPECT_FALSE(Alive(h)) << "helper process " << h << " outlived the client";
    fs::remove_all(empty);
}

// One Enter where the login waits, as a person presses it with the pointer over the
// window; true when the login went on to after.
bool EnterAndWait(PersonDemo& demo, const std::string& window, const char* after) {
    if (!PointAt(window, 20, 20) || !tol::test::PressKeys("Return")) return false;
    return demo.Wait(after, std::chrono::seconds(60));
}

// The client at the login-server list, its window found; nothing when it did not get there.
std::optional<std::string> AtServerList(PersonDemo& demo) {
    if (!demo.Start()) return std::nullopt;
    std::optional<std::string> window = tol::test::FindClientWindow(demo.Pid(), std::chrono::seconds(60));
    // The list takes keys once its fade-in is over.
    if (window && demo.WaitFramesAfter(kFadeIn)) return window;
    siginfo_t info{};
    const bool ended = waitid(P_PID, static_cast<id_t>(demo.Pid()), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                       info.si_pid == demo.Pid();
    const std::optional<std::string> windows = tol::test::RunXdotool("search --name .");
    // Where each thread of a client that still runs waits, for a hang to be found.
    std::string waits;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(demo.Pid()) + "/task", ec))
        waits += " " + task.path().filename().string() + ":" + ReadText(task.path() / "wchan");
    std::printf(
        "No window of the client after 60 s, or no frame after it; the client %s; a window on the display: %s\n"
        "Its threads wait in:%s\nIts error output:\n%s\nThe server's log:\n%s\n",
        ended ? ("ended with status " + std::to_string(info.si_status)).c_str() : "still runs",
        windows ? windows->c_str() : "none", waits.c_str(), demo.Errors().c_str(), demo.Trace().c_str());
    return std::nullopt;
}

// SIGTERM or SIGINT at the server list, the character select and on the map ends the
// client with the exit of a quit: status 0, the settings saved, no process of its left.
TEST(DemoPerson, StopSignalsEndTheClientInEveryMode) {
    TOL_NEED_XINPUT();
    const struct {
        int stage;  // 0 the server list, 1 the character select, 2 the map
        int signal;
    } cases[] = {{0, SIGTERM}, {1, SIGINT}, {1, SIGTERM}, {2, SIGTERM}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + ", signal " + std::to_string(c.signal));
        PersonDemo demo("tol_person_stop_e2e_");
        ASSERT_TRUE(demo.Ready());
        const std::optional<std::string> window = AtServerList(demo);
        ASSERT_TRUE(window.has_value());
        if (c.stage >= 1) {
            ASSERT_TRUE(EnterAndWait(demo, *window, kAtCharServerList)) << demo.Trace();
            ASSERT_TRUE(demo.WaitFramesAfter(kFadeIn));
            ASSERT_TRUE(EnterAndWait(demo, *window, kAtCharSelect)) << demo.Trace();
            ASSERT_TRUE(demo.WaitFramesAfter(kFadeIn));
        }
        if (c.stage >= 2) {
            ASSERT_TRUE(EnterAndWait(demo, *window, kOnTheMap)) << demo.Trace();
            ASSERT_TRUE(demo.WaitOnTheMap(kOnTheMapFrames)) << demo.Errors();
        }
        const pid_t pid = demo.Pid();
        const std::vector<pid_t> children = ChildrenOf(pid);
        // The limit is a hang guard: how soon the client ends is no test's to bound.
        const std::optional<int> code = demo.Stop(c.signal, std::chrono::seconds(60));
        ASSERT_TRUE(code.has_value()) << "still running a minute after the signal";
        EXPECT_EQ(*code, 0) << demo.Errors();
        for (pid_t h : children) EXPECT_FALSE(Alive(h)) << "process " << h << " outlived the client";
        EXPECT_TRUE(SavedDword(demo.Folder(), "UIRectInfo", "BASICINFOWNDINFO.X").has_value())
            << "the window layout was not saved";
    }
}

// The in-game pointer is where the system pointer is, wherever it goes and after it
// left the window and came back; the first Enter at the server list and at the
// character select goes on; a click whose press and release come together walks the
// player toward the place clicked.
TEST(DemoPerson, ThePointerIsWhereTheMouseIsAndEveryClickAndKeyCounts) {
    TOL_NEED_XINPUT();
    PersonDemo demo("tol_person_pointer_e2e_");
    ASSERT_TRUE(demo.Ready());
    const std::optional<std::string> window = AtServerList(demo);
    ASSERT_TRUE(window.has_value());
    const fs::path shot = demo.Folder() / "pointer.bmp";

    // A corner of the display beyond the window (the window is 1024 x 768 at the top
    // left), when the display is larger.
    std::optional<std::string> outside;
    int displayW = 1 << 16, displayH = 1 << 16;
    if (const auto size = tol::test::RunXdotool("getdisplaygeometry")) {
        int w = 0, h = 0;
        if (std::sscanf(size->c_str(), "%d %d", &w, &h) == 2) displayW = w, displayH = h;
        if (w > 1040 && h > 780) outside = std::to_string(w - 4) + " " + std::to_string(h - 4);
    }
    if (!outside) std::printf("The display is not larger than the window: the pointer cannot leave it.\n");
    const struct {
        int x, y;
        bool outsideFirst;  // the pointer leaves the window before it comes here
    } points[] = {{100, 100, false}, {500, 300, false}, {37, 411, true}, {700, 60, true}, {320, 240, false}};
    std::optional<std::pair<int, int>> last;
    for (const auto& p : points) {
        if (p.x + 12 >= displayW || p.y + 14 >= displayH) continue;  // off a small display
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        if (p.outsideFirst && outside) {
            ASSERT_TRUE(tol::test::RunXdotool("mousemove --sync " + *outside).has_value());
            ASSERT_TRUE(tol::test::LetFramesPass(3));
        }
        ASSERT_TRUE(PointAt(*window, p.x, p.y));
        ASSERT_TRUE(tol::test::CaptureWindow(*window, shot.string()));
        const std::optional<Picture> picture = ReadBmp24(shot.string());
        ASSERT_TRUE(picture.has_value());
        const auto arrow = ArrowNear(*picture, p.x, p.y);
        ASSERT_TRUE(arrow.has_value()) << "no cursor at the pointer, see " << Keep(shot, "pointer");
        EXPECT_LE(std::abs(arrow->first - p.x) + std::abs(arrow->second - p.y), 2)
            << "the cursor is at " << arrow->first << "," << arrow->second << ", see " << Keep(shot, "pointer");
        if (last) {
            EXPECT_FALSE(ArrowNear(*picture, last->first, last->second).has_value()) << "a cursor left behind";
        }
        last = std::make_pair(p.x, p.y);
    }

    // One Enter each, as a person presses it: the first one at each list goes on.
    EXPECT_TRUE(EnterAndWait(demo, *window, kServerChosen)) << "the first Enter at the server list\n" << demo.Trace();
    ASSERT_TRUE(demo.Wait(kAtCharServerList, std::chrono::seconds(60))) << demo.Trace();
    ASSERT_TRUE(demo.WaitFramesAfter(kFadeIn));
    EXPECT_TRUE(EnterAndWait(demo, *window, kCharServerChosen)) << "the first Enter at the character-server list\n"
                                                                << demo.Trace();
    ASSERT_TRUE(demo.Wait(kAtCharSelect, std::chrono::seconds(60))) << demo.Trace();
    ASSERT_TRUE(demo.WaitFramesAfter(kFadeIn));
    ASSERT_TRUE(EnterAndWait(demo, *window, kOnTheMap)) << "the first Enter at the character select\n" << demo.Trace();
    ASSERT_TRUE(demo.WaitOnTheMap(kOnTheMapFrames)) << demo.Errors();

    // Clicks of no length, right and then left of the player, clear of the windows.
    const std::regex walk(R"(walk (\d+),(\d+) -> (\d+),(\d+))");
    std::vector<std::pair<int, int>> steps;  // destination - start
    for (int x : {std::min(760, displayW - 20), 300}) {
        const size_t walksBefore = Count(demo.Trace(), "demo_server: walk");
        ASSERT_TRUE(PointAt(*window, x, 384));
        ASSERT_TRUE(tol::test::RunXdotool("click 1").has_value());
        const auto until = Clock::now() + std::chrono::seconds(60);
        while (Count(demo.Trace(), "demo_server: walk") == walksBefore && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::string trace = demo.Trace();
        ASSERT_GT(Count(trace, "demo_server: walk"), walksBefore) << "a quick click at x " << x << " was lost";
        std::smatch m;
        for (auto it = std::sregex_iterator(trace.begin(), trace.end(), walk); it != std::sregex_iterator(); ++it)
            m = *it;
        steps.emplace_back(std::stoi(m[3]) - std::stoi(m[1]), std::stoi(m[4]) - std::stoi(m[2]));
        // The game takes a walk click only 225 ms after the last one: the next click
        // waits until the client's clock is past that.
        ASSERT_TRUE(tol::test::LetFramesPass(kOnTheMapFrames));
        ASSERT_TRUE(demo.WaitFramesAfter(kWalkClickGap));
    }
    // The two places lie on the two sides of the player.
    EXPECT_LT(steps[0].first * steps[1].first + steps[0].second * steps[1].second, 0)
        << steps[0].first << "," << steps[0].second << " and " << steps[1].first << "," << steps[1].second;
}

// A window moved on the map is where it was left at the next start, whichever way the
// client was quit.
TEST(DemoPerson, AMovedWindowIsWhereItWasLeftAtTheNextStart) {
    TOL_NEED_XINPUT();
    const struct {
        const char* how;
        int dx, dy;
    } quits[] = {{"menu", 350, 250}, {"alt+F4", 300, 200}, {"SIGTERM", 250, 200}};
    for (const auto& q : quits) {
        SCOPED_TRACE(q.how);
        PersonDemo demo("tol_person_layout_e2e_");
        ASSERT_TRUE(demo.Ready());
        std::optional<uint32_t> left;
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run);
            ASSERT_TRUE(demo.Start({"TOLCLIENT_ENTER_AFTER_FRAMES=15"}));
            const size_t entries = Count(demo.Trace(), kOnTheMap);
            const auto until = Clock::now() + std::chrono::seconds(60);
            while (Count(demo.Trace(), kOnTheMap) == entries && Clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ASSERT_GT(Count(demo.Trace(), kOnTheMap), entries) << demo.Trace();
            ASSERT_TRUE(demo.WaitOnTheMap(kOnTheMapFrames)) << demo.Errors();
            const std::optional<std::string> window = tol::test::FindClientWindow(demo.Pid(), std::chrono::seconds(60));
            ASSERT_TRUE(window.has_value());
            if (run == 1) {
                // The basic information window opens at the top left; its title row is
                // where it is dragged by.
                ASSERT_TRUE(PointAt(*window, 100, 6));
                ASSERT_TRUE(tol::test::RunXdotool("mousedown 1").has_value());
                ASSERT_TRUE(tol::test::LetFramesPass(3));
                ASSERT_TRUE(PointAt(*window, 100 + q.dx / 2, 6 + q.dy / 2));
                ASSERT_TRUE(PointAt(*window, 100 + q.dx, 6 + q.dy));
                ASSERT_TRUE(tol::test::RunXdotool("mouseup 1").has_value());
                ASSERT_TRUE(tol::test::LetFramesPass(3));
                const fs::path shot = demo.Folder() / "before_quit.bmp";
                std::optional<int> code;
                if (std::string(q.how) == "SIGTERM") {
                    code = demo.Stop(SIGTERM, std::chrono::seconds(60));
                } else if (std::string(q.how) == "menu") {
                    // Esc opens the game's menu in the middle of the 1024 x 768 screen;
                    // its fifth button quits, as the server allows.
                    ASSERT_TRUE(PointAt(*window, 600, 100));
                    ASSERT_TRUE(tol::test::PressKeys("Escape"));
                    ASSERT_TRUE(tol::test::LetFramesPass(kOnTheMapFrames));
                    tol::test::CaptureWindow(*window, shot.string());
                    ASSERT_TRUE(tol::test::ClickAt(*window, 465, 604));
                    code = demo.WaitQuit(std::chrono::seconds(60));
                } else {
                    // Alt held as a person holds it: the game reads the modifier's
                    // state when it takes the F4 (a burst of four events would find it up).
                    ASSERT_TRUE(tol::test::KeyDown("alt"));
                    ASSERT_TRUE(tol::test::LetFramesPass(3));
                    ASSERT_TRUE(tol::test::PressKeys("F4"));
                    ASSERT_TRUE(tol::test::LetFramesPass(3));
                    ASSERT_TRUE(tol::test::KeyUp("alt"));
                    code = demo.WaitQuit(std::chrono::seconds(60));
                }
                ASSERT_TRUE(code.has_value()) << "the client did not quit, see " << Keep(shot, q.how);
                left = SavedDword(demo.Folder(), "UIRectInfo", "BASICINFOWNDINFO.X");
                ASSERT_TRUE(left.has_value());
                EXPECT_EQ(*left, static_cast<uint32_t>(q.dx)) << "the move was not saved";
                EXPECT_EQ(SavedDword(demo.Folder(), "UIRectInfo", "BASICINFOWNDINFO.Y"), static_cast<uint32_t>(q.dy));
            } else {
                // Quit without touching it: what is saved now is where it opened.
                ASSERT_TRUE(demo.Stop(SIGTERM, std::chrono::seconds(60)).has_value());
                EXPECT_EQ(SavedDword(demo.Folder(), "UIRectInfo", "BASICINFOWNDINFO.X"), left);
                EXPECT_EQ(SavedDword(demo.Folder(), "UIRectInfo", "BASICINFOWNDINFO.Y"), static_cast<uint32_t>(q.dy));
            }
        }
    }
}

// Started without its cursor sprite, the client says so once for the whole run, not
// once a frame.
TEST(DemoPerson, AMissingCursorSpriteIsReportedOnce) {
    PersonDemo demo("tol_person_cursor_e2e_");
    ASSERT_TRUE(demo.Ready());
    fs::remove(demo.Folder() / "data" / "sprite" / "cursors.act");
    ASSERT_TRUE(demo.Start({"TOLCLIENT_ENTER_AFTER_FRAMES=15"}));
    ASSERT_TRUE(demo.Wait(kOnTheMap, std::chrono::seconds(60))) << demo.Trace();
    ASSERT_TRUE(demo.WaitOnTheMap(kOnTheMapFrames)) << demo.Errors();
    ASSERT_TRUE(demo.Stop(SIGTERM, std::chrono::seconds(60)).has_value());
    const std::string errors = demo.Errors();
    // The reader says it once (its alias is the same name, not tried again), then the
    // resource manager once; no later frame adds a box.
    EXPECT_EQ(Count(errors, "Cannot find File : sprite\\cursors.act"), 1u) << errors;
    EXPECT_EQ(Count(errors, "Can't find file cursors.act"), 1u) << errors;
}
