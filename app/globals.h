// Program-wide values of the shell: what the command line, the configuration and the
// registry display settings leave for the rest of the client, and the start-up error box.
#pragma once

#include <cstdint>
#include <string>

#include "app/service_type.h"

// Command line (written only by WinMain). The token fields are secrets: they never go
// to a log, a message box or a crash report.
extern uint8_t g_tokenLogin;
extern std::string g_loginToken;    // at most 499 characters
extern std::string g_tokenAccount;  // at most 23 characters
extern char g_tokenMark;
extern std::string g_tokenTag;  // at most 23 characters
extern uint8_t g_freePlay;      // 2 for the free-play tags
extern uint8_t g_pcFlag;

constexpr size_t kLoginTokenMax = 499;
constexpr size_t kTokenFieldMax = 23;

// The first login sub-state (0, 1 or 2); the login flow changes it later.
extern int g_loginStartState;

// Configuration outputs that start-up reads; the configuration step sets them.
extern ServiceType g_serviceType;
extern int g_serverType;
extern LoginSite g_loginSite;
extern std::string g_eulaFile;
extern std::string g_regPath;
extern std::string g_windowTitle;
extern std::string g_patcherFile;
extern std::string g_patcherUpdateFile;
extern std::string g_pleaseRunMessage;

// Display and sound settings from the client's registry key.
extern uint32_t g_isFullScreen;
extern uint32_t g_screenWidth;
extern uint32_t g_screenHeight;
extern uint32_t g_bitsPerPixel;
extern uint32_t g_deviceCount;
extern uint32_t g_modeCount;
extern uint32_t g_isVoodoo;
extern uint32_t g_showTipsAtStartup;
extern uint8_t g_useLightmap;
extern uint32_t g_trilinearFilter;
extern uint8_t g_spriteHalveX;
extern uint8_t g_spriteHalveY;
extern int g_textureDivisor;
// The sprite and texture detail levels as the settings give them ("SPRITEMODE",
// "TEXTUREMODE"; 2 is full detail); the graphics options change them for the session.
extern int32_t g_spriteMode;
extern int32_t g_textureMode;
extern std::string g_deviceName;  // at most 40 bytes
extern uint8_t g_deviceGuid[16];
extern uint8_t g_driverGuid[16];
extern uint32_t g_soundMode;        // "SOUNDMODE": 0 off, 1 2D samples, 2 the positional provider
extern uint32_t g_soundOn;          // sound switched on; starts equal to g_soundMode
extern uint32_t g_speakerType;      // "SPEAKERTYPE"
extern uint32_t g_digitalRateType;  // "DIGITALRATETYPE": 0 22050 Hz, 1 11025 Hz, else 8000 Hz
extern uint32_t g_digitalBitsType;  // "DIGITALBITSTYPE": 0 16 bits, else 8
extern uint32_t g_numSampleType;    // "NUMSAMPLETYPE": 0 48 handles, 1 32, else 16 (2 when missing)
extern std::string g_providerName;  // "PROVIDERNAME", at most 1024 bytes

// The main window's client size: 640 x 480 until window-mode settings change it.
extern uint32_t g_windowWidth;
extern uint32_t g_windowHeight;

// True while the main window exists; message boxes are then owned by it.
extern bool g_hasMainWindow;

// Modal "Error" box over the main window; a full-screen display first goes to the
// desktop (AppRenderSeam::flipToGdiSurface) so the box can be seen.
void ErrorMessageBox(const std::string& text);
// The same with the text "%d\n".
void ErrorMessageBoxNumber(int n);
// The "Error" box of a game file that cannot be read: its text names the file, drawn
// in the code page of the game's file names (tol::os::PathCodePage, 949), so a Korean
// folder reads as Korean under every service type.
void FileErrorMessageBox(const std::string& text);
