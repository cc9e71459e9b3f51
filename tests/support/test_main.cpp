// Test programs run headless unless they are the e2e ones: no display, no sound
// device, the recording graphics backend. A variable already set by the caller wins.
// The e2e programs have a display but nobody to click a box away: their boxes go to
// stderr (a test that looks at boxes hooks them).
//
// Every test program, and every process it starts, keeps its settings store, home and
// caches in a temporary folder of its own, removed when the program ends: a test never
// writes the person's ~/.config/tolclient. These are set whatever the caller's
// environment says, since the person's shell always names a HOME; a test that wants a
// store of its own points TOLCLIENT_CONFIG_DIR at it.
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "app/file/res_mgr.h"
#include "resource/res_types.h"

namespace {

namespace fs = std::filesystem;

// Names the program's own folder to the processes it starts again (a death test's
// child runs this main once more and keeps its parent's folder).
constexpr const char* kSandboxVariable = "TOLCLIENT_TEST_SANDBOX";

std::string g_sandbox;
pid_t g_sandboxOwner = 0;

void RemoveSandbox() {
    // A forked child that exits must not take the folder from under its parent.
    if (g_sandbox.empty() || getpid() != g_sandboxOwner) return;
    std::error_code ec;
    fs::remove_all(g_sandbox, ec);
}

void PointTheStoreAtASandbox() {
    if (const char* inherited = std::getenv(kSandboxVariable); inherited && *inherited) {
        std::error_code ec;
        if (fs::is_directory(fs::path(inherited) / "home", ec)) return;
    }
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    std::string pattern = ((ec ? fs::path("/tmp") : temp) / "tolclient-test-home-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("test main: no temporary folder for the settings store");
        std::exit(2);
    }
    g_sandbox = pattern;
    g_sandboxOwner = getpid();
    std::atexit(RemoveSandbox);
    const fs::path home = fs::path(g_sandbox) / "home";
    for (const char* sub : {".config/tolclient", ".cache", ".local/share", ".local/state"})
        fs::create_directories(home / sub, ec);
    // Xlib finds the display's key under HOME when nothing names it: keep the person's.
    if (const char* oldHome = std::getenv("HOME"); oldHome && *oldHome && !std::getenv("XAUTHORITY")) {
        const fs::path key = fs::path(oldHome) / ".Xauthority";
        if (fs::exists(key, ec)) setenv("XAUTHORITY", key.c_str(), 1);
    }
    setenv(kSandboxVariable, g_sandbox.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_STATE_HOME", (home / ".local/state").c_str(), 1);
    setenv("TOLCLIENT_CONFIG_DIR", (home / ".config/tolclient").c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    PointTheStoreAtASandbox();
#ifndef TOL_E2E
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("TOLCLIENT_GFX", "null", 0);
#else
    setenv("TOLCLIENT_HEADLESS", "1", 0);
#endif
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RegisterResourceTypes(*GetResMgr());  // the program fetches resources by type, as the client does
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
