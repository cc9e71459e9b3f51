// The real client in the demo game folder draws the login background from the demo
// archive through the OpenGL backend; a screenshot it takes shows the generated tile
// colours where the tiles lie.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/byte_io.h"
#include "tests/support/bmp_picture.h"
#include "tools/demo_folder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using tol::test::Picture;
using tol::test::ReadBmp24;

bool Near(uint32_t got, uint32_t want) { return tol::test::NearColour(got, want); }

constexpr int kScreenShotFrames = 30;

// Runs the client in the folder with the test screenshot switch; its exit code, or -1
// when it could not start or did not end within the time.
int RunClient(const std::string& folder) {
    const std::string client = std::string(TOL_BINARY_DIR) + "/tolclient";
    std::vector<std::string> env = {"TOLCLIENT_CONFIG_DIR=" + folder + "/.config", "SDL_AUDIODRIVER=dummy",
                                    "TOLCLIENT_GFX=gl", "TOLCLIENT_HEADLESS=1",
                                    "TOLCLIENT_SCREENSHOT_AFTER_FRAMES=" + std::to_string(kScreenShotFrames)};
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("TOLCLIENT_", 0) != 0 && v.rfind("SDL_", 0) != 0) env.push_back(v);
    }
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string arg0 = client, arg1 = "1tol1";
    char* argv[] = {arg0.data(), arg1.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, client.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;

    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

TEST(LoginBackground, DemoBackgroundShowsInTheClientsScreenshot) {
    const fs::path folder = fs::temp_directory_path() / ("tol_loginbg_e2e_" + std::to_string(getpid()));
    fs::remove_all(folder);
    const std::string make = "TOLCLIENT_CONFIG_DIR='" + folder.string() + "/.config' '" + TOL_BINARY_DIR +
                             "/tools/make_demo' '" + folder.string() + "'";
    ASSERT_EQ(std::system(make.c_str()), 0);
    // The tiled background belongs to the services that log in with a password.
    {
        std::ofstream xml(folder / "data" / "clientinfo.xml", std::ios::binary | std::ios::trunc);
        xml << tol::tools::DemoClientInfoXml(6900, tol::tools::DemoService::PlainLogin);
    }

    ASSERT_EQ(RunClient(folder.string()), 0);
    const fs::path shot = folder / "ScreenShot" / ("login_after_" + std::to_string(kScreenShotFrames) + "_frames.bmp");
    const std::optional<Picture> picture = ReadBmp24(shot.string());
    ASSERT_TRUE(picture) << shot;

    // Tile (r, k) covers ((k - 1) c, (r - 1) b) to (k c, r b). The pieces over the tiles
    // are transparent inside their borders; the points below miss every border, lie
    // in the outer half of their tile, clear of the server list window in the middle,
    // and in the bottom row they lie above the tape and the mark.
    const int c = picture->width / 4, b = picture->height / 3;
    auto sample = [&](int r, int k) {
        const int x = (k - 1) * c + (k <= 2 ? c / 4 : c * 3 / 4) + 16;
        const int y = r < 3 ? (r - 1) * b + b / 2 + 16 : (r - 1) * b + b / 4;
        return picture->At(x, y);
    };
    // The configuration's login background number picks one of the two tile sets.
    const int set = Near(sample(1, 1), tol::tools::DemoLoginTileColour(2, 1, 1) & 0xFFFFFF) ? 2 : 1;
    for (int r = 1; r <= 3; ++r)
        for (int k = 1; k <= 4; ++k) {
            const uint32_t want = tol::tools::DemoLoginTileColour(set, r, k) & 0xFFFFFF;
            EXPECT_TRUE(Near(sample(r, k), want))
                << "tile " << r << "-" << k << ": " << std::hex << sample(r, k) << " for " << want;
        }
    // The tape lies over the bottom row; its border shows at its top edge.
    const int tapeTop = b * 5 / 2;
    const uint32_t tape = picture->At(c / 2, tapeTop + 1);
    EXPECT_TRUE(Near(tape, tol::tools::kDemoTapeColour & 0xFFFFFF)) << std::hex << tape;
    fs::remove_all(folder);
}

}  // namespace
