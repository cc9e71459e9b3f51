// tolclient entry point: the command line as one text, the services that exist wired
// into the start-up sequence, and the two program modes registered by type.
#include <algorithm>
#include <csignal>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "app/client_info.h"
#include "app/crash_report.h"
#include "app/file/file_mgr.h"
#include "app/file/res_mgr.h"
#include "app/intro_movie.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/mode_overlay.h"
#include "app/options.h"
#include "app/startup.h"
#include "game/game_mode.h"
#include "net/connection.h"
#include "net/login_mode.h"
#include "net/reassembly_packet_mgr.h"
#include "net/tol_connection.h"
#include "platform/gfx/gfx.h"
#include "platform/os/keys.h"
#include "platform/os/window.h"
#include "render/3d_device.h"
#include "render/frame_timer.h"
#include "render/math/trig_table.h"
#include "render/mouse.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "render/sound_mgr.h"
#include "resource/ezeffect_res.h"
#include "resource/granny_res.h"
#include "resource/res_types.h"
#include "resource/world_res.h"
#include "world/quad_tree.h"
#include "session/config_tables.h"
#include "session/session.h"
#include "ui/skin_mgr.h"
#include "ui/controls/balloon_text.h"
#include "ui/login_background.h"
#include "ui/snap_mgr.h"
#include "ui/ui_services.h"
#include "ui/window/message_box_wnd.h"
#include "ui/window_mgr.h"

namespace {

// A terminal's interrupt or a service manager's stop ends the modes like closing the
// window, so shutdown still runs in order.
void OnStopSignal(int) { g_sysQuit = 1; }

void WireServices(StartupServices& s) {
    // Crash report. The launch history and the job name come with the actors and
    // the session (SetCrashReportServices).
    s.installCrashHandler = [] { InstallCrashHandler(); };

    // Files and resources.
    s.addPak = [](const std::string& archive) { g_fileMgr.AddPak(archive.c_str()); };
    s.loadResNameTable = [](const std::string&) { GetResMgr()->LoadResNameTable(); };
    s.clearResourceCaches = [] { GetResMgr()->UnloadAll(); };
    s.saveOptions = [] { g_session.SaveOptions(); };

    // Configuration. The launch-keyword test runs before it, so the please-run
    // message reads the server type out of the configuration file on its own.
    s.loadClientInfo = [](const std::string& file) { LoadClientInfo(file.c_str()); };
    s.pleaseRunMessage = [](const std::string& file) {
        return PleaseRunMessageFor(PeekConfiguredServerType(file.c_str()));
    };
    InstallConfigTableReading();

    // Main window.
    s.createMainWindow = [] { return CreateMainWindow(nullptr) != 0; };
    s.closeMainWindow = [] { CloseMainWindow(); };
    s.focusMainWindow = [](bool fullScreen) {
        tol::os::SetFocus(g_hMainWnd);
        if (fullScreen) tol::os::ShowCursor(false);
    };

    // 3D device and renderer.
    s.init3dDevice = [](const DeviceInitParams& p) {
        tol::gfx::Guid driver, device;
        std::copy(std::begin(p.driverGuid), std::end(p.driverGuid), driver.bytes);
        std::copy(std::begin(p.deviceGuid), std::end(p.deviceGuid), device.bytes);
        tol::gfx::SurfaceDesc mode;
        mode.flags = tol::gfx::SD_WIDTH | tol::gfx::SD_HEIGHT | tol::gfx::SD_PIXELFORMAT;
        mode.width = p.width;
        mode.height = p.height;
        mode.pixelFormat.bitCount = p.bitsPerPixel;
        return g_3dDevice.Init(tol::os::NativeHandle(g_hMainWnd), &driver, &device, &mode, p.flags) == 0;
    };
    s.createRenderer = [] { g_renderer = g_3dDevice.CreateRenderer(); };
    s.destroyRenderer = [] {
        g_3dDevice.DestroyRenderer(g_renderer);
        g_renderer = nullptr;
    };
    s.releaseDevice = [] { g_3dDevice.Release(); };
    s.destroyAllTextures = [] { g_texMgr.DestroyAllTextures(); };
    GetMainWindowHooks().showFrame = [] { g_3dDevice.ShowFrame(true); };
    GetMainWindowHooks().getOptionInt = [](const char* name, int def) { return g_session.GetOptionInt(name, def); };

    // Network.
    s.createReassemblyPacketMgr = [] { return CReassemblyPacketMgr::CreateInstance(); };
    s.destroyReassemblyPacketMgr = [] { CReassemblyPacketMgr::DestroyInstance(); };
    s.startupWinsock = [] { return StartupWinsock(); };
    s.disconnect = [] { GetTolConnection()->Disconnect(); };
    s.cleanupWinsock = [] { CleanupWinsock(); };

    // Sound, frame timer, mouse, tables.
    s.soundStartup = [] { return g_soundMgr.Startup(); };
    s.soundShutdown = [] {
        StopBgmFades();  // no fade may step a closed driver
        g_soundMgr.Shutdown();
    };
    s.resetFrameTimer = [] { ResetFrameTimer(); };
    s.setFrameTimerRate = [](int fps) { SetFrameTimerRate(fps); };
    s.mouseInit = [] {
        MouseServices mouse;
        mouse.isAppActive = [] { return IsAppActive(); };
        mouse.screenWidth = [] { return g_renderer ? g_renderer->m_width : 640; };
        mouse.screenHeight = [] { return g_renderer ? g_renderer->m_height : 480; };
        SetMouseServices(mouse);
        g_mouse.Init();
    };
    s.mouseRelease = [] { g_mouse.Release(); };
    s.initTrigTables = [] { InitTrigTables(); };
    s.scanSkins = [] { g_skinMgr.ScanSkins(); };

    // Window manager.
    InstallWindowMgrHooks();
    InstallMessageBoxes();
    GetUIServices().disconnect = [] { GetTolConnection()->Disconnect(); };
    GetUIServices().packetSize = [](int id) { return CTolConnection::GetPacketSize(id); };
    GetUIServices().sendPacket = [](int length, uint8_t* packet) { GetTolConnection()->SendPacket(length, packet); };
    s.setUISize = [] {
        if (g_renderer) g_windowMgr.SetUISize(g_renderer->m_width, g_renderer->m_height);
    };
    s.loadUIRectInfo = [] { g_windowMgr.LoadUIRectInfo(); };
    s.removeAllWindows = [] { g_windowMgr.RemoveAllWindows(); };
    s.saveUIRectInfo = [] { g_windowMgr.SaveUIRectInfo(); };

    // Intro movie, and the keys and focus the window procedure routes to it.
    s.playIntroMovie = [](int skipWhenSeen) { PlayIntroMovie(skipWhenSeen); };
    GetMainWindowHooks().intro.onKey = [](int key) { return g_introMovie.OnKey(key); };
    GetMainWindowHooks().intro.isPlaying = [] { return g_introMovie.IsPlaying(); };
    GetMainWindowHooks().intro.pause = [](bool on) { g_introMovie.Pause(on ? 1 : 0); };

    // World files hand their stored quadtree to the world's node type.
    GetWorldResServices().readQuadTree = [](tol::ByteReader& in) {
        QuadTreeRoot root(new CQuadTreeNode, [](CQuadTreeNode* n) { delete n; });
        root->Build(0);
        if (!root->Read(in, 0)) root.reset();
        return root;
    };
    InstallSnapServices();

    // Effect animations fetch their layer textures by name, black as transparent.
    g_strTextureService.getLocked = [](const std::string& name) {
        CTexture* t = g_texMgr.GetTexture(name.c_str(), 1);
        if (t) t->Lock();
        return t;
    };
    g_strTextureService.defaultTexture = [] { return &g_defaultTexture; };
    g_strTextureService.unlock = [](CTexture* t) { t->Unlock(); };

    s.freeWallpaper = [] { g_windowMgr.FreeWallpaper(); };
    GetModeOverlayServices().drawBitmapToScreen = DrawBitmapToScreen;
    InstallModeBalloon();  // the notice balloon is a window of the manager's
    // The guild flag's animation, which the flag actors play from the animation cache.
    s.loadGuildFlagModel = [](const std::string& file) { g_grannyAnimCache.LoadFile(file.c_str(), 5, 0); };

    s.runModes = [](int type, const std::string& world) { g_modeMgr.Run(type, world.c_str()); };
}

}  // namespace

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }

    LinkResourceTypes();
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    g_modeMgr.RegisterMode(MODE_LOGIN, [] { return std::make_unique<CLoginMode>(); });
    g_modeMgr.RegisterMode(MODE_GAME, [] { return std::make_unique<CGameMode>(); });

    StartupServices services;
    WireServices(services);
    return WinMain(commandLine, services);
}
