// The client on the map loses its display (the X server it draws on is killed, as when
// a desktop session ends): it ends at once with a non-zero status and one line saying
// why, writes no crash report, and leaves its settings file whole with this run's
// values. The test runs its own X server, so it can kill it.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/registry_text.h"
#include "tests/tools/served_demo.h"
#include "tools/demo_folder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

bool OnPath(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// An X server of the test's own, on the display number it chose; stopped with the object.
class OwnXServer {
public:
    OwnXServer() {
        int ready[2];
        if (pipe(ready) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ready[0]);  // first: it may be 3
        posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> words = {"Xvfb", "-displayfd",   "3",         "-screen",
                                          "0",    "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        // The server writes its display number once it takes connections.
        std::string number;
        const auto until = Clock::now() + std::chrono::seconds(30);
        while (m_pid > 0 && Clock::now() < until) {
            pollfd fd{ready[0], POLLIN, 0};
            if (poll(&fd, 1, 100) <= 0) continue;
            char c = 0;
            if (read(ready[0], &c, 1) != 1) break;
            if (c == '\n') {
                m_display = ":" + number;
                break;
            }
            number += c;
        }
        close(ready[0]);
    }
    ~OwnXServer() { Kill(); }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // ":N", or empty when the server did not come up.
    const std::string& Display() const { return m_display; }
    void Kill() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }

private:
    pid_t m_pid = 0;
    std::string m_display;
};

using tol::test::SavedDword;
using tol::test::SavedSettings;
using tol::test::WaitExit;

TEST(DemoDisplayLost, TheClientEndsCleanlyWithItsSettingsSaved) {
    TOL_NEED(OnPath("Xvfb"), "Xvfb");
    OwnXServer x;
    ASSERT_FALSE(x.Display().empty()) << "the test's X server did not start";
    tol::test::ServedDemo demo("tol_display_lost_e2e_");
    ASSERT_TRUE(demo.Ready());

    // A saved place of the basic information window off the screen: the run puts the
    // window at its default place, and only the run's save can write that back.
    const fs::path settings = demo.Folder() / ".config" / "hklm.reg";
    // The display settings first, as the settings program writes them at the first start.
    const std::string folder = demo.Folder().string();
    ASSERT_EQ(std::system(("cd '" + folder + "' && TOLCLIENT_CONFIG_DIR='" + folder + "/.config' ./Setup.exe").c_str()),
              0);
    tol::os::hive::KeyMap seeded = SavedSettings(demo.Folder());
    const std::string rectKey = std::string(tol::tools::kClientRegPath) + "\\UIRectInfo";
    tol::os::hive::AddKey(seeded, rectKey);
    for (const char* name : {"BASICINFOWNDINFO.X", "BASICINFOWNDINFO.Y"})
        seeded[tol::os::hive::Fold(rectKey)].values[tol::os::hive::Fold(name)] = {name, tol::os::DwordValue(4000)};
    {
        std::ofstream out(settings, std::ios::binary | std::ios::trunc);
        out << tol::os::hive::Format(seeded);
        ASSERT_TRUE(out.good());
    }
    ASSERT_EQ(SavedDword(SavedSettings(demo.Folder()), "UIRectInfo", "BASICINFOWNDINFO.X"), 4000u);

    const fs::path errors = demo.Folder() / "stderr.txt";
    const pid_t pid =
        tol::test::SpawnClient(demo.Folder().string(), {"-t:demo demo 0"},
                               {"DISPLAY=" + x.Display(), "TOLCLIENT_ENTER_AFTER_FRAMES=15"}, errors.string());
    ASSERT_GT(pid, 0);
    struct Reap {
        pid_t pid;
        ~Reap() {
            if (waitpid(pid, nullptr, WNOHANG) == 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    } reap{pid};

    // On the map: the client said its map is loaded.
    const auto until = Clock::now() + std::chrono::seconds(90);
    while (demo.Trace().find("zone <- 0x007D") == std::string::npos && Clock::now() < until) {
        ASSERT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << tol::test::ReadText(errors);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_NE(demo.Trace().find("zone <- 0x007D"), std::string::npos) << demo.Trace();

    const auto killed = Clock::now();
    x.Kill();
    const std::optional<int> code = WaitExit(pid, std::chrono::seconds(20));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - killed);
    ASSERT_TRUE(code.has_value()) << "the client still ran 20 s after its display was lost";
    std::printf("The client ended %lld ms after its display was lost.\n", static_cast<long long>(took.count()));
    const std::string said = tol::test::ReadText(errors);
    EXPECT_EQ(*code, 1) << said;
    EXPECT_EQ(tol::test::CountIn(said, "The display was lost"), 1u) << said;
    EXPECT_EQ(said.find("corrupted"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(demo.Folder() / "CrashReport.txt"))
        << tol::test::ReadText(demo.Folder() / "CrashReport.txt");

    // The settings file is whole (it parses to what it held, and more) and holds the
    // run's place of the window.
    const std::string text = tol::test::ReadText(settings);
    EXPECT_EQ(text.rfind("tolclient-registry 1\n", 0), 0u) << text.substr(0, 200);
    const tol::os::hive::KeyMap saved = SavedSettings(demo.Folder());
    EXPECT_EQ(tol::os::hive::Format(saved), text) << "a line of the file does not parse";
    for (const auto& [path, key] : seeded) EXPECT_EQ(saved.count(path), 1u) << key.path;
    EXPECT_EQ(SavedDword(saved, "UIRectInfo", "BASICINFOWNDINFO.X"), 0u);
    EXPECT_EQ(SavedDword(saved, "UIRectInfo", "BASICINFOWNDINFO.Y"), 0u);
}

}  // namespace
