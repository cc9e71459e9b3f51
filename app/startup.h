// Start-up and shutdown: the order in which every service of the client comes up and
// goes down, the command line, the registry display settings, the patcher update and
// the single-instance lock.
//
// The shell may not reach up into the layers that own most services (network, session,
// devices, interface), so each service step is a function in StartupServices that the
// program wires in main.cpp. An empty function is a step whose service is not built
// yet; it is skipped (a boolean step then counts as having succeeded).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/seam.h"

struct StartupResult {
    bool ok = true;
    std::string text = "good";
};

// What the 3D device is started with.
struct DeviceInitParams {
    uint8_t driverGuid[16] = {};
    uint8_t deviceGuid[16] = {};
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t flags = 6;  // 7 full screen, 6 window
};

struct StartupServices {
    // The please-run text of the launch-keyword test, which comes before the
    // configuration step: the configuration can tell it from the file named.
    std::function<std::string(const std::string& clientInfoFile)> pleaseRunMessage;

    // Start-up, in the order WinMain calls them.
    std::function<void()> installCrashHandler;
    std::function<void(const std::string& archive)> addPak;
    std::function<void(const std::string& fileName)> loadClientInfo;
    std::function<void()> sessionInit;
    std::function<void()> resetFrameTimer;
    // False ends start-up with exit code 1 (its own box has been shown).
    std::function<bool()> sessionStart;
    std::function<void(const std::string& fileName)> loadResNameTable;
    // Shows its own failure box.
    std::function<bool()> createMainWindow;
    std::function<bool()> createReassemblyPacketMgr;
    std::function<bool()> soundStartup;
    std::function<bool(const DeviceInitParams&)> init3dDevice;
    std::function<void()> createRenderer;
    // Shows its own failure box.
    std::function<bool()> startupWinsock;
    std::function<void(int framesPerSecond)> setFrameTimerRate;
    // Keyboard focus to the main window; in full screen the system cursor is hidden.
    std::function<void(bool fullScreen)> focusMainWindow;
    std::function<void()> mouseInit;
    // Sizes the interface to the renderer's screen.
    std::function<void()> setUISize;
    std::function<void()> loadUIRectInfo;
    std::function<void(const std::string& fileName)> loadGuildFlagModel;
    std::function<void()> scanSkins;
    std::function<void()> initTrigTables;
    std::function<void(int skipWhenSeen)> playIntroMovie;
    std::function<void(int modeType, const std::string& worldName)> runModes;

    // Shutdown, in the order WinMain calls them.
    std::function<void()> soundShutdown;
    std::function<void()> freeWallpaper;
    std::function<void()> disconnect;
    std::function<void()> cleanupWinsock;
    std::function<void()> removeAllWindows;
    std::function<void()> saveUIRectInfo;
    std::function<void()> saveOptions;
    std::function<void()> clearResourceCaches;
    std::function<void()> destroyAllTextures;
    std::function<void()> destroyRenderer;
    std::function<void()> releaseDevice;
    std::function<void()> mouseRelease;
    std::function<void()> closeMainWindow;
    std::function<void()> destroyReassemblyPacketMgr;

    TOL_SEAM(StartupServices, pleaseRunMessage, installCrashHandler, addPak, loadClientInfo, sessionInit, resetFrameTimer, sessionStart, loadResNameTable, createMainWindow, createReassemblyPacketMgr, soundStartup, init3dDevice, createRenderer, startupWinsock, setFrameTimerRate, focusMainWindow, mouseInit, setUISize, loadUIRectInfo, loadGuildFlagModel, scanSkins, initTrigTables, playIntroMovie, runModes, soundShutdown, freeWallpaper, disconnect, cleanupWinsock, removeAllWindows, saveUIRectInfo, saveOptions, clearResourceCaches, destroyAllTextures, destroyRenderer, releaseDevice, mouseRelease, closeMainWindow, destroyReassemblyPacketMgr)
};

// Texts of the steps.
inline constexpr const char* kDataArchive = "data.qxf";
inline constexpr const char* kDefaultClientInfo = "clientinfo.xml";
inline constexpr const char* kSetupProgram = "Setup.exe";
inline constexpr const char* kResNameTable = "ResNameTable.txt";
inline constexpr const char* kGuildFlagModel = "model\\3dmob\\guildflag90_1.gr2";
inline constexpr const char* kLoginWorld = "login.rsw";
inline constexpr const char* kInstanceMutex = "Global\\Surface";
// Shown by the launch-keyword test when nothing better is known.
inline constexpr const char* kDefaultPleaseRun = "Please run Tolvanir.exe";
inline constexpr const char* kNoDisplaySettings =
    "The display settings are missing and Setup.exe could not write them.";

// The whole start-up, mode loop and shutdown. commandLine is the arguments without the
// program name. Returns the process exit code.
int WinMain(const std::string& commandLine, StartupServices& services);

// The pieces of the command line, as WinMain reads them.
void ReadTokenLogin(const std::string& commandLine);
bool HasLaunchKeyword(const std::string& commandLine);
std::string ClientInfoFileName(const std::string& commandLine);

int LoginStartState(int serviceType, int serverType);
bool NeedsInstanceLock(int serviceType);

// Installs the update the patcher left for itself and starts it; true when the client
// must end. Names are game-folder file names.
bool ApplyPatcherUpdate(const std::string& patcherFile, const std::string& updateFile);
// Puts replacement in the place of target without ever losing target: target goes to
// a backup first and comes back when the move fails. Host paths.
bool ReplaceKeepingBackup(const std::string& target, const std::string& replacement,
                          const std::function<bool(const std::string&, const std::string&)>& rename);

// Display and sound values from HKEY_LOCAL_MACHINE g_regPath; false when the key is
// missing (and for service type 15 when "ISFULLSCREENMODE" is).
bool ReadDisplaySettings();

bool InitDevices(const StartupServices& services);
StartupResult InitReassemblyPacketMgr(const StartupServices& services);
void ShutdownReassemblyPacketMgr(const StartupServices& services);
