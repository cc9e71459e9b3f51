// The client started with a launch keyword in the demo game folder opens its window
// and device, runs the login mode, and shuts down in order when it is asked to stop.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// stderrPath: where the client's error output goes (empty: inherited).
int RunClientFor(const std::string& folder, std::chrono::milliseconds runTime, bool* exitedEarly,
                 const std::string& stderrPath = {}) {
    const std::string client = std::string(TOL_BINARY_DIR) + "/tolclient";
    std::vector<std::string> env = {"TOLCLIENT_CONFIG_DIR=" + folder + "/.config", "SDL_AUDIODRIVER=dummy",
                                    "TOLCLIENT_GFX=gl", "TOLCLIENT_HEADLESS=1"};
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("TOLCLIENT_", 0) != 0 && v.rfind("SDL_", 0) != 0) env.push_back(v);
    }
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string arg0 = client, arg1 = "1tol1";
    char* argv[] = {arg0.data(), arg1.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (!stderrPath.empty())
        posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, client.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;

    int status = 0;
    *exitedEarly = false;
    const auto until = std::chrono::steady_clock::now() + runTime;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            *exitedEarly = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -2;
}

// A fresh demo folder in the temporary folder; empty when the writer failed.
fs::path MakeDemo(const std::string& prefix) {
    const fs::path folder = fs::temp_directory_path() / (prefix + std::to_string(getpid()));
    fs::remove_all(folder);
    const std::string make = "TOLCLIENT_CONFIG_DIR='" + folder.string() + "/.config' '" + TOL_BINARY_DIR +
                             "/tools/make_demo' '" + folder.string() + "'";
    return std::system(make.c_str()) == 0 ? folder : fs::path();
}

}  // namespace

TEST(DemoFolder, ClientRunsTheLoginModeAndStopsCleanly) {
    const fs::path folder = MakeDemo("tol_demo_e2e_");
    ASSERT_FALSE(folder.empty());

    bool exitedEarly = false;
    const int code = RunClientFor(folder.string(), std::chrono::seconds(3), &exitedEarly);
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
    const int code = RunClientFor(folder.string(), std::chrono::seconds(3), &exitedEarly, errors);
    EXPECT_FALSE(exitedEarly) << "the client ended on its own with code " << code;
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    for (const char* bad : {"Cannot find", "Can't find", "attempt to call a nil value", "Failed!"})
        EXPECT_EQ(text.str().find(bad), std::string::npos) << bad << " in:\n" << text.str();
    fs::remove_all(folder);
}
