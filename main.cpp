// tolclient entry point: the command line as one text, the services that exist wired
// into the start-up sequence, and the two program modes registered by type.
#include <csignal>
#include <memory>
#include <string>

#include "app/file/file_mgr.h"
#include "app/file/res_mgr.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/startup.h"
#include "game/game_mode.h"
#include "net/connection.h"
#include "net/login_mode.h"
#include "net/reassembly_packet_mgr.h"
#include "net/tol_connection.h"
#include "render/frame_timer.h"
#include "render/math/trig_table.h"
#include "render/mouse.h"
#include "render/sound_mgr.h"

namespace {

// A terminal's interrupt or a service manager's stop ends the modes like closing the
// window, so shutdown still runs in order.
void OnStopSignal(int) { g_sysQuit = 1; }

void WireServices(StartupServices& s) {
    // Files and resources.
    s.addPak = [](const std::string& archive) { g_fileMgr.AddPak(archive.c_str()); };
    s.loadResNameTable = [](const std::string&) { GetResMgr()->LoadResNameTable(); };
    s.clearResourceCaches = [] { GetResMgr()->UnloadAll(); };

    // Main window.
    s.createMainWindow = [] { return CreateMainWindow(nullptr) != 0; };
    s.closeMainWindow = [] { CloseMainWindow(); };

    // Network.
    s.createReassemblyPacketMgr = [] { return CReassemblyPacketMgr::CreateInstance(); };
    s.destroyReassemblyPacketMgr = [] { CReassemblyPacketMgr::DestroyInstance(); };
    s.startupWinsock = [] { return StartupWinsock(); };
    s.disconnect = [] { GetTolConnection()->Disconnect(); };
    s.cleanupWinsock = [] { CleanupWinsock(); };

    // Sound, frame timer, mouse, tables.
    s.soundStartup = [] { return g_soundMgr.Startup(); };
    s.soundShutdown = [] { g_soundMgr.Shutdown(); };
    s.resetFrameTimer = [] { ResetFrameTimer(); };
    s.setFrameTimerRate = [](int fps) { SetFrameTimerRate(fps); };
    s.mouseInit = [] {
        MouseServices mouse;
        mouse.isAppActive = [] { return IsAppActive(); };
        SetMouseServices(mouse);
        g_mouse.Init();
    };
    s.mouseRelease = [] { g_mouse.Release(); };
    s.initTrigTables = [] { InitTrigTables(); };

    s.runModes = [](int type, const std::string& world) { g_modeMgr.Run(type, world.c_str()); };
}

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
    WireServices(services);
    return WinMain(commandLine, services);
}
