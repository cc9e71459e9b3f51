#include "app/startup.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/client_info.h"
#include "app/crash_report.h"
#include "app/file/file.h"
#include "app/file/file_mgr.h"
#include "app/file/mem_map_file.h"
#include "app/file/q_pak.h"
#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/intro_movie.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/options.h"
#include "app/scheduler.h"
#include "app/util.h"
#include "platform/os/display_loss.h"
#include "platform/os/game_path.h"
#include "platform/os/keys.h"
#include "platform/os/message_box.h"
#include "platform/os/process.h"
#include "platform/os/registry.h"
#include "platform/os/window.h"

namespace {

// A step whose seam entry is empty (a test leaves its service out) cannot fail.
template <typename F, typename... A>
bool CallOk(const F& f, A&&... args) {
    return !f || f(std::forward<A>(args)...);
}

// Keyboard focus to the main window; in full screen the system cursor is hidden.
void FocusMainWindow(bool fullScreen) {
    tol::os::SetFocus(g_hMainWnd);
    if (fullScreen) tol::os::ShowCursor(false);
}

std::string Absolute(const std::string& hostPath) {
    std::error_code ec;
    auto p = std::filesystem::absolute(hostPath, ec);
    return ec ? hostPath : p.string();
}

uint32_t QueryDword(const tol::os::RegKey& key, const char* name, uint32_t def) {
    uint32_t v = def;
    key.QueryDword(name, v);
    return v;
}

std::string Cut(const std::string& s, size_t max) { return s.size() > max ? s.substr(0, max) : s; }

// Runs "Setup.exe" at most once while the display settings are missing. The settings
// program writes them and ends; when it is absent or leaves them missing, trying again
// would never end.
bool ReadDisplaySettingsWithSetup() {
    bool setupRan = false;
    while (!ReadDisplaySettings()) {
        auto setup = tol::os::ResolveGamePath(kSetupProgram);
        if (!setup || setupRan) return false;
        setupRan = true;
        int pid = tol::os::RunProgram(Absolute(*setup));
        if (pid <= 0) return false;
        tol::os::WaitProgram(pid);
        tol::os::ReloadRegistry();
    }
    return true;
}

}  // namespace

void ReadTokenLogin(const std::string& cmd) {
    g_tokenLogin = 0;
    g_loginToken.clear();
    g_tokenAccount.clear();
    g_tokenMark = 0;
    g_tokenTag.clear();
    g_freePlay = 0;
    size_t at = cmd.find("-t:");
    if (at == std::string::npos) return;
    g_tokenLogin = 1;
    size_t first = at + 3;
    size_t blank1 = cmd.find(' ', first);
    if (blank1 == std::string::npos) return;  // no second field: the option holds nothing
    size_t blank2 = cmd.find(' ', blank1 + 1);
    if (blank2 == std::string::npos) return;
    g_loginToken = Cut(cmd.substr(first, blank1 - first), kLoginTokenMax);
    g_tokenAccount = Cut(cmd.substr(blank1 + 1, blank2 - blank1 - 1), kTokenFieldMax);
    if (blank2 + 1 < cmd.size()) g_tokenMark = cmd[blank2 + 1];
    if (blank2 + 3 < cmd.size()) g_tokenTag = Cut(cmd.substr(blank2 + 3), kTokenFieldMax);
    if (g_tokenTag.find("NonPayTol") != std::string::npos || g_tokenTag.find("Event") != std::string::npos)
        g_freePlay = 2;
}

bool HasLaunchKeyword(const std::string& cmd) {
    for (const char* k : {"1tol1", "1qen1", "1gld1", "2tol2", "1eve1", "1pk1"})
        if (cmd.find(k) != std::string::npos) return true;
    return false;
}

std::string ClientInfoFileName(const std::string& cmd) {
    size_t at = cmd.find("/account:");
    if (at == std::string::npos) return kDefaultClientInfo;
    size_t start = at + 9;
    size_t end = cmd.find_first_of(" \t", start);
    return cmd.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int LoginStartState(ServiceType serviceType, int serverType) {
    switch (serviceType) {
    case ServiceType::Korea: return 0;
    case ServiceType::Taiwan:
    case ServiceType::Malaysia:
    case ServiceType::Singapore:
    case ServiceType::Brazil: return 1;
    case ServiceType::Indonesia: return serverType == 0 ? 1 : serverType == 5 ? 2 : 0;
    default:
        if (serverType == 0 || serverType == 5 || serviceType == ServiceType::Japan ||
            serviceType == ServiceType::China || serviceType == ServiceType::Uae)
            return 2;
        return 0;
    }
}

bool NeedsInstanceLock(ServiceType serviceType) {
    for (ServiceType t : {ServiceType::Korea, ServiceType::America, ServiceType::China, ServiceType::Thai,
                          ServiceType::Singapore, ServiceType::Germany, ServiceType::Brazil, ServiceType::Russia,
                          ServiceType::Vietnam, ServiceType::France, ServiceType::Uae})
        if (serviceType == t) return false;
    return true;
}

bool ReplaceKeepingBackup(const std::string& target, const std::string& replacement,
                          const std::function<bool(const std::string&, const std::string&)>& rename) {
    std::string backup = target + ".bak";
    bool hadTarget = tol::os::FileExists(target);
    if (hadTarget) {
        tol::os::MakeWritable(target);
        if (!rename(target, backup)) return false;
    }
    if (!rename(replacement, target)) {
        if (hadTarget) rename(backup, target);
        return false;
    }
    if (hadTarget) tol::os::DeleteFile(backup);
    return true;
}

bool ApplyPatcherUpdate(const std::string& patcherFile, const std::string& updateFile) {
    if (patcherFile.empty() || updateFile.empty()) return false;
    auto update = tol::os::ResolveGamePath(updateFile);
    if (!update || !tol::os::FileExists(*update)) return false;
    std::string question;
    FormatString(question,
                 g_serviceType == ServiceType::Brazil ? "%s foi modificada. Clique em Ok para continuar."
                                                      : "%s is changed. Press ok to restart",
                 patcherFile.c_str());
    if (tol::os::MessageBox(false, question, "Alert", tol::os::MB_OKCANCEL | tol::os::MB_ICONINFORMATION) !=
        tol::os::IDOK)
        return false;
    auto patcher = tol::os::ResolveGamePathForWrite(patcherFile);
    if (!patcher) return false;
    bool replaced = ReplaceKeepingBackup(*patcher, *update, tol::os::RenameFile);
    tol::os::InvalidateGamePathCache();
    if (!replaced) return false;
    // The client ends only when the patcher really runs in its place.
    return tol::os::RunProgram(Absolute(*patcher)) > 0;
}

std::string ArchiveDamage(const char* archiveName) {
    CMemMapFile file(archiveName);
    CQPak pak;
    if (!file.IsOpen()) return "cannot be read";
    if (!pak.Open(&file)) return "its header or its index cannot be read";
    if (const size_t past = pak.CountEntriesPastEnd()) {
        char text[128];
        std::snprintf(text, sizeof text, "%zu of its %zu files lie past the end of the file", past,
                      pak.GetIndex().size());
        return text;
    }
    return {};
}

std::string OpenGameFolder(const std::string& clientInfoFile) {
    std::vector<std::string> problems;
    const std::string archive = kDataArchive;
    const auto archivePath = tol::os::ResolveGamePath(archive);
    if (!archivePath || tol::os::IsDirectory(*archivePath)) {
        problems.push_back("the data archive \"" + archive + "\" is missing");
    } else if (const std::string damage = ArchiveDamage(kDataArchive); !damage.empty()) {
        // A damaged archive would fail file by file, a box for each: it is not used.
        problems.push_back("the data archive \"" + archive + "\" is damaged (" + damage + ") and is not used");
    } else {
        g_fileMgr.AddPak(kDataArchive);
    }
    const auto dataPath = tol::os::ResolveGamePath(kDataFolder);
    if (!dataPath || !tol::os::IsDirectory(*dataPath))
        problems.push_back(std::string("the data folder \"") + kDataFolder + "\" is missing");
    if (!CFile::IsExist(clientInfoFile.c_str()))
        problems.push_back("the configuration file \"" + clientInfoFile + "\" is missing");
    if (problems.empty()) return {};

    std::string text = "The game folder cannot be used:";
    for (const std::string& p : problems) text += "\n- " + p;
    const std::string& folder = tol::os::GameFolder();
    text += "\nThe client looked in " + Absolute(folder.empty() ? std::string(".") : folder) + ".";
    return text;
}

bool ReadDisplaySettings() {
    using tol::os::Hive;
    using tol::os::RegKey;
    if (g_regPath.empty()) return false;
    {
        RegKey probe;
        if (!probe.Open(Hive::LocalMachine, g_regPath)) return false;
        probe.Close();
    }
    RegKey key;
    if (!key.Open(Hive::LocalMachine, g_regPath)) return false;
    auto dword = [&](const char* name, uint32_t def) { return QueryDword(key, name, def); };

    uint32_t fullScreen = 0;
    if (!key.QueryDword("ISFULLSCREENMODE", fullScreen) && g_serviceType == ServiceType::Vietnam) return false;
    g_isFullScreen = fullScreen;
    g_screenWidth = dword("WIDTH", 0);
    g_screenHeight = dword("HEIGHT", 0);
    // The client's own saves (short-cuts, the saved id, the check boxes) create the key
    // too: a key without a size opens at the default size, never a window of no size.
    if (g_screenWidth == 0 || g_screenHeight == 0) {
        g_screenWidth = kDefaultScreenWidth;
        g_screenHeight = kDefaultScreenHeight;
    }
    if (!g_isFullScreen) {
        g_windowWidth = g_screenWidth;
        g_windowHeight = g_screenHeight;
    }
    g_bitsPerPixel = dword("BITPERPIXEL", 0);
    g_deviceCount = dword("DEVICECNT", 0);
    g_modeCount = dword("MODECNT", 0);
    g_isVoodoo = dword("ISVOODOO", 0);
    uint32_t tips = dword("SHOWTIPSATSTARTUP", 1);
    g_showTipsAtStartup = tips == 0 ? 0 : 1;
    g_useLightmap = dword("ISLIGHTMAP", 1) == 1 ? 1 : 0;
    g_trilinearFilter = dword("TRILINEARFILTER", 0);
    g_spriteMode = static_cast<int32_t>(dword("SPRITEMODE", 2));
    switch (g_spriteMode) {
    case 0:
        g_spriteHalveX = 1;
        g_spriteHalveY = 1;
        break;
    case 1: g_spriteHalveY = 1; break;
    default:
        g_spriteHalveX = 0;
        g_spriteHalveY = 0;
        break;
    }
    g_textureMode = static_cast<int32_t>(dword("TEXTUREMODE", 2));
    switch (g_textureMode) {
    case 0: g_textureDivisor = 4; break;
    case 1: g_textureDivisor = 2; break;
    default: g_textureDivisor = 1; break;
    }
    std::string deviceName;
    key.QueryString("DEVICENAME", deviceName, 40);
    g_deviceName = Cut(deviceName, 40);
    std::memset(g_deviceGuid, 0, sizeof g_deviceGuid);
    std::memset(g_driverGuid, 0, sizeof g_driverGuid);
    key.QueryBinary("GUIDDEVICE", g_deviceGuid, sizeof g_deviceGuid);
    key.QueryBinary("GUIDDRIVER", g_driverGuid, sizeof g_driverGuid);
    key.Close();

    RegKey sound;
    if (!sound.Open(Hive::LocalMachine, g_regPath)) return true;
    auto sdword = [&](const char* name, uint32_t def) { return QueryDword(sound, name, def); };
    g_soundMode = sdword("SOUNDMODE", 0);
    g_soundOn = g_soundMode;
    g_speakerType = sdword("SPEAKERTYPE", 0);
    g_digitalRateType = sdword("DIGITALRATETYPE", 0);
    g_digitalBitsType = sdword("DIGITALBITSTYPE", 0);
    g_numSampleType = sdword("NUMSAMPLETYPE", 2);
    std::string provider;
    sound.QueryString("PROVIDERNAME", provider, 1024);
    g_providerName = Cut(provider, 1024);
    return true;
}

bool InitDevices() {
    const AppRenderSeam& render = GetAppRenderSeam();
    if (g_soundMode != 0 && !CallOk(render.soundStartup)) {
        ErrorMessageBox("Audio System Init Failed");
        g_soundOn = 0;
        return false;
    }
    DeviceInitParams p;
    std::memcpy(p.driverGuid, g_driverGuid, 16);
    std::memcpy(p.deviceGuid, g_deviceGuid, 16);
    p.width = g_screenWidth;
    p.height = g_screenHeight;
    p.bitsPerPixel = g_bitsPerPixel;
    p.flags = g_isFullScreen ? 7 : 6;
    if (!CallOk(render.init3dDevice, p)) {
        ErrorMessageBox("Cannot init d3d OR qxf file has problem.");
        return false;
    }
    return true;
}

StartupResult InitReassemblyPacketMgr() {
    if (!CallOk(GetAppNetSeam().createReassemblyPacketMgr)) return {false, "CReassemblyPacketMgr::CreateInstance()"};
    return {};
}

void ShutdownReassemblyPacketMgr() { CallSeam(GetAppNetSeam().destroyReassemblyPacketMgr); }

namespace {

// Whether the layout and the options were read and the shutdown has not saved them yet:
// only then does an end without the shutdown save them (earlier they would replace the
// person's settings with defaults).
bool g_shutdownSavesDue = false;

// The display was lost, inside a frame most often: the shutdown's saves, made where the
// client stands. No window is closed and nothing freed, as the interrupted frame still
// uses it all; the batch writes each settings hive once.
void SaveForLostDisplay() {
    {
        tol::os::RegistryBatch batch;
        if (g_shutdownSavesDue) {
            if (CMode* mode = g_modeMgr.GetReadyMode()) mode->SaveSettings();
            CallSeam(GetAppUISeam().storeWindowInfo);
            CallSeam(GetAppUISeam().saveUIRectInfo);
            CallSeam(GetAppSessionSeam().saveOptions);
        }
    }
    // Lost during the exit saves: what their batch holds is written now.
    tol::os::FlushRegistryBatches();
}

// A start-up step that failed ends the program with code 1.
bool Failed(int* exitCode) {
    *exitCode = 1;
    return false;
}

}  // namespace

bool StartClientServices(const std::string& cmd, int* exitCode) {
    *exitCode = 0;
    const AppRenderSeam& render = GetAppRenderSeam();
    const AppResourceSeam& resource = GetAppResourceSeam();
    const AppUISeam& ui = GetAppUISeam();
    const AppNetSeam& net = GetAppNetSeam();
    const AppSessionSeam& session = GetAppSessionSeam();

    // The token login of the command line, the crash handler, and the launch keyword
    // without which the client only tells which program to run.
    ReadTokenLogin(cmd);
    InstallCrashHandler();
    if (!HasLaunchKeyword(cmd)) {
        const std::string text = PleaseRunMessageFor(PeekConfiguredServerType(ClientInfoFileName(cmd).c_str()));
        ErrorMessageBox(text.empty() ? kDefaultPleaseRun : text);
        return false;
    }
    g_pcFlag = cmd.find("pc") != std::string::npos ? 1 : 0;

    // The data archive, the configuration, the patcher's own update, the session. A
    // folder without them would only raise a box for each file it lacks: one box says
    // what is missing and where the client looked, and the client ends.
    if (const std::string problems = OpenGameFolder(ClientInfoFileName(cmd)); !problems.empty()) {
        ErrorMessageBox(problems);
        return Failed(exitCode);
    }
    LoadClientInfo(ClientInfoFileName(cmd).c_str());
    LoadOperatorAidList();
    if (ApplyPatcherUpdate(g_patcherFile, g_patcherUpdateFile)) return false;
    CallSeam(session.sessionInit);

    // The display settings, the frame timer and the single-instance lock. Floating-point
    // precision, the system timer's period and COM have nothing to set on this system.
    if (!ReadDisplaySettingsWithSetup()) {
        ErrorMessageBox(kNoDisplaySettings);
        return Failed(exitCode);
    }
    CallSeam(render.resetFrameTimer);
    if (NeedsInstanceLock(g_serviceType) && !tol::os::TryAcquireInstanceLock(kInstanceMutex)) return Failed(exitCode);

    // The session's tables, the resource alias table, the main window, the packet manager.
    if (!CallOk(session.sessionStart)) return Failed(exitCode);
    GetResMgr()->LoadResNameTable();
    if (!CreateMainWindow(nullptr)) return Failed(exitCode);
    g_hasMainWindow = true;
    StartupResult packetMgr = InitReassemblyPacketMgr();
    if (!packetMgr.ok) {
        tol::os::MessageBox(false, packetMgr.text, "ERROR", tol::os::MB_OK);
        return Failed(exitCode);
    }

    // Sound and 3D device, renderer, sockets, frame rate, focus and mouse, the interface
    // sized to the screen with its saved layout, the guild flag, skins, trig tables.
    if (!InitDevices()) return Failed(exitCode);
    CallSeam(render.createRenderer);
    if (!CallOk(net.startupWinsock)) return Failed(exitCode);
    CallSeam(render.setFrameTimerRate, 60);
    FocusMainWindow(g_isFullScreen != 0);
    CallSeam(render.mouseInit);
    CallSeam(ui.setUISize);
    CallSeam(ui.loadUIRectInfo);
    CallSeam(resource.loadGuildFlagModel, std::string(kGuildFlagModel));
    CallSeam(ui.scanSkins);
    CallSeam(render.initTrigTables);

    return true;
}

void StopClientServices() {
    const AppRenderSeam& render = GetAppRenderSeam();
    const AppUISeam& ui = GetAppUISeam();
    const AppNetSeam& net = GetAppNetSeam();
    const AppSessionSeam& session = GetAppSessionSeam();
    // Shutdown: sound, wallpaper, connection and sockets, the windows with their saved
    // layout, options, resources and textures, renderer and device, mouse, the main
    // window, scheduled work, the packet manager.
    CallSeam(render.soundShutdown);
    CallSeam(ui.freeWallpaper);
    CallSeam(net.disconnect);
    CallSeam(net.cleanupWinsock);
    CallSeam(ui.removeAllWindows);
    CallSeam(ui.saveUIRectInfo);
    CallSeam(session.saveOptions);
    g_shutdownSavesDue = false;
    GetResMgr()->UnloadAll();
    CallSeam(render.destroyAllTextures);
    CallSeam(render.destroyRenderer);
    CallSeam(render.releaseDevice);
    CallSeam(render.mouseRelease);
    CloseMainWindow();
    g_hasMainWindow = false;
    GetScheduler()->Clear();
    ShutdownReassemblyPacketMgr();
}

int WinMain(const std::string& cmd) {
    int code = 0;
    // A display lost from here on ends the client with the shutdown's saves, not
    // through the display library's exit inside a frame.
    tol::os::SetDisplayLostHook(SaveForLostDisplay);
    if (!StartClientServices(cmd, &code)) return code;
    g_shutdownSavesDue = true;
    // The login flow's first state, the intro movie, and the modes until the program quits.
    g_loginStartState = LoginStartState(g_serviceType, g_serverType);
    PlayIntroMovie(1);
    // The last mode's saves and the layout and option saves of the shutdown write
    // each settings hive once.
    std::optional<tol::os::RegistryBatch> exitSaves;
    g_modeMgr.m_beforeLastExit = [&exitSaves] { exitSaves.emplace(); };
    g_modeMgr.Run(MODE_LOGIN, kLoginWorld);
    g_modeMgr.m_beforeLastExit = nullptr;
    StopClientServices();
    exitSaves.reset();
    return 0;
}
