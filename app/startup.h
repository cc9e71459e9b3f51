// Start-up and shutdown: the order in which every service of the client comes up and
// goes down, the command line, the registry display settings, the patcher update and
// the single-instance lock.
//
// The shell's own steps (crash handler, archive, configuration, main window, options,
// intro, mode loop, resource names and caches) are plain calls. The steps of the
// devices, the interface, the network, the session and the resources go through the
// app seams (app/app_seams.h); an empty entry is a step whose service is left out (a
// test fills only what it watches): it is skipped, and a step that can fail then counts
// as having succeeded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/app_seams.h"
#include "app/service_type.h"

struct StartupResult {
    bool ok = true;
    std::string text = "good";
};

// Texts of the steps.
inline constexpr const char* kDataArchive = "data.qxf";
inline constexpr const char* kDefaultClientInfo = "clientinfo.xml";
inline constexpr const char* kDataFolder = "data";
inline constexpr const char* kSetupProgram = "Setup.exe";
inline constexpr const char* kGuildFlagModel = "model\\3dmob\\guildflag90_1.gr2";
inline constexpr const char* kLoginWorld = "login.rsw";
inline constexpr const char* kInstanceMutex = "Global\\Surface";
// The size a settings key without "WIDTH" or "HEIGHT" opens at.
inline constexpr uint32_t kDefaultScreenWidth = 640;
inline constexpr uint32_t kDefaultScreenHeight = 480;
// Shown by the launch-keyword test when nothing better is known.
inline constexpr const char* kDefaultPleaseRun = "Please run Tolvanir.exe";
inline constexpr const char* kNoDisplaySettings =
    "The display settings are missing and Setup.exe could not write them.";

// The whole start-up, mode loop and shutdown. commandLine is the arguments without the
// program name. Returns the process exit code.
int WinMain(const std::string& commandLine);
// WinMain's start-up up to the first mode: every service up, or false with the code
// the program ends with (the services that came up are left as they are, as WinMain
// leaves them). StopClientServices takes them down in reverse order after the modes.
bool StartClientServices(const std::string& commandLine, int* exitCode);
void StopClientServices();

// Adds the data archive when it is there and whole, and looks for the data folder and
// the configuration file. Empty when all is there; otherwise the text of one box that
// names each missing or damaged piece and the folder the client looked in.
std::string OpenGameFolder(const std::string& clientInfoFile);

// The pieces of the command line, as WinMain reads them.
void ReadTokenLogin(const std::string& commandLine);
bool HasLaunchKeyword(const std::string& commandLine);
std::string ClientInfoFileName(const std::string& commandLine);

int LoginStartState(ServiceType serviceType, int serverType);
bool NeedsInstanceLock(ServiceType serviceType);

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

bool InitDevices();
StartupResult InitReassemblyPacketMgr();
void ShutdownReassemblyPacketMgr();
