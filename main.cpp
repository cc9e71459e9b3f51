// tolclient entry point: the command line as one text, the services that exist wired
// into the start-up sequence, and the two program modes registered by type.
#include <csignal>
#include <memory>
#include <string>

#include "app/mode_mgr.h"
#include "app/startup.h"
#include "game/game_mode.h"
#include "net/login_mode.h"

namespace {
// A terminal's interrupt or a service manager's stop ends the modes like closing the
// window, so shutdown still runs in order.
void OnStopSignal(int) { g_sysQuit = 1; }
}  // namespace

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    g_modeMgr.RegisterMode(MODE_LOGIN, [] { return std::make_unique<CLoginMode>(); });
    g_modeMgr.RegisterMode(MODE_GAME, [] { return std::make_unique<CGameMode>(); });

    StartupServices services;
    services.runModes = [](int type, const std::string& world) { g_modeMgr.Run(type, world.c_str()); };
    return WinMain(commandLine, services);
}
