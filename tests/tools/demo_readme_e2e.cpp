// The README's two commands on a fresh machine, in its order: scripts/test, then
// scripts/run-demo, with a home of their own that nothing wrote before. The tests must
// leave that home as they found it, and the demo they are followed by must reach the
// map (a settings store the tests made once kept the demo from opening its window).
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/served_demo.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using tol::test::ExpectNoMissingFileLine;
using tol::test::FrameProbe;
using tol::test::ReadText;

// The caller's environment without what names a settings store or a home (the test
// program's own sandbox), with vars after it.
std::vector<std::string> FreshEnvironment(const std::vector<std::string>& vars) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("TOLCLIENT_", 0) == 0 || v.rfind("SDL_", 0) == 0 || v.rfind("HOME=", 0) == 0 ||
            v.rfind("XDG_", 0) == 0 || v.rfind("LD_PRELOAD=", 0) == 0)
            continue;
        env.push_back(v);
    }
    env.insert(env.end(), vars.begin(), vars.end());
    return env;
}

// Starts script (a path below the source tree) in a process group of its own, its
// output into logPath. The process id, or 0.
pid_t SpawnScript(const std::string& script, const std::vector<std::string>& env, const fs::path& logPath) {
    const std::string path = std::string(TOL_SOURCE_DIR) + "/" + script;
    std::vector<std::string> envCopy = env;
    std::vector<char*> envp;
    for (auto& v : envCopy) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string word = path;
    char* argv[] = {word.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, TOL_SOURCE_DIR);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, &attr, argv, envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

// Its exit code once it ended, or nothing when the hang guard ran out first (then the
// whole group is stopped).
std::optional<int> WaitGroup(pid_t pid, std::chrono::seconds limit) {
    if (const std::optional<int> code = tol::test::WaitExit(pid, limit)) return code;
    kill(-pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return std::nullopt;
}

class FreshMachine : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tol_readme_e2e_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_home = m_root / "home";
        fs::create_directories(m_home);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    fs::path m_root, m_home;
};

TEST_F(FreshMachine, TheTestsThenTheDemoReachTheMap) {
    // scripts/test: the whole unit suite, through the same set-up a newcomer runs.
    const fs::path testLog = m_root / "test.log";
    const pid_t tests = SpawnScript("scripts/test", FreshEnvironment({"HOME=" + m_home.string()}), testLog);
    ASSERT_NE(tests, 0);
    const std::optional<int> testsCode = WaitGroup(tests, std::chrono::seconds(420));
    ASSERT_TRUE(testsCode.has_value()) << "scripts/test did not end:\n" << ReadText(testLog);
    ASSERT_EQ(*testsCode, 0) << ReadText(testLog);
    // Nothing of the client's in the home the tests ran with.
    EXPECT_FALSE(fs::exists(m_home / ".config" / "tolclient")) << ReadText(testLog);

    // scripts/run-demo in the same home: the server, the client, Enter through the
    // server and character lists (the client's own test setting presses it), the map.
    FrameProbe probe;
    std::vector<std::string> vars = {"HOME=" + m_home.string(), "TOLCLIENT_DEMO_DIR=" + (m_root / "demo").string(),
                                     "TOLCLIENT_ENTER_AFTER_FRAMES=15", "SDL_AUDIODRIVER=dummy"};
    for (const std::string& v : probe.Env()) vars.push_back(v);
    const fs::path demoLog = m_root / "run-demo.log";
    const pid_t demo = SpawnScript("scripts/run-demo", FreshEnvironment(vars), demoLog);
    probe.Spawned();
    ASSERT_NE(demo, 0);
    // Until the game mode has drawn a while on the map (a hang guard, not a bound).
    std::optional<size_t> mapFrom;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while (std::chrono::steady_clock::now() < giveUp && tol::test::ProcessRuns(demo)) {
        if (!mapFrom && probe.OnTheMap()) mapFrom = probe.Frames();
        if (mapFrom && probe.Frames() > *mapFrom + 60) break;
        probe.Poll(std::chrono::milliseconds(100));
    }
    const bool ranToTheMap = mapFrom && probe.Frames() > *mapFrom + 60;
    const bool stillRunning = tol::test::ProcessRuns(demo);
    // A stop signal to the group ends the client and, through the script, the server.
    kill(-demo, SIGTERM);
    const std::optional<int> demoCode = WaitGroup(demo, std::chrono::seconds(60));
    const std::string output = ReadText(demoLog);
    EXPECT_TRUE(stillRunning) << "the demo ended on its own:\n" << output;
    EXPECT_TRUE(ranToTheMap) << "no map after the tests:\n" << output;
    EXPECT_TRUE(demoCode.has_value()) << "the demo did not stop:\n" << output;
    const std::string trace = ReadText(m_root / "demo" / "demo_server.log");
    EXPECT_NE(trace.find("zone -> 0x0073"), std::string::npos) << trace;
    ExpectNoMissingFileLine(output);
    EXPECT_EQ(output.find("Window Creation Failed"), std::string::npos) << output;
    // The demo keeps the person's settings where the person's client would.
    EXPECT_TRUE(fs::exists(m_home / ".config" / "tolclient")) << output;
}

}  // namespace
