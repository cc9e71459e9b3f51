/*
 * Gives the shell's shared values their storage and the defaults they hold until start-up code
 * overwrites them, and shows the modal error boxes. Each box first calls the render seam's flip
 * and only then opens, because the box holds up its caller until it is answered and must be
 * visible by then.
 */
#include "app/globals.h"

#include "app/app_seams.h"
#include "platform/os/message_box.h"
#include "platform/os/game_path.h"
#include "platform/text/code_page.h"

uint8_t g_tokenLogin = 0;
std::string g_loginToken;
std::string g_tokenAccount;
char g_tokenMark = 0;
std::string g_tokenTag;
uint8_t g_freePlay = 0;
uint8_t g_pcFlag = 0;

int g_loginStartState = 0;

ServiceType g_serviceType = ServiceType::Korea;
int g_serverType = 0;
LoginSite g_loginSite = LoginSite::Direct;
std::string g_eulaFile;
std::string g_regPath;
std::string g_windowTitle;
std::string g_patcherFile;
std::string g_patcherUpdateFile;
std::string g_pleaseRunMessage;

uint32_t g_isFullScreen = 0;
uint32_t g_screenWidth = 0;
uint32_t g_screenHeight = 0;
uint32_t g_bitsPerPixel = 0;
uint32_t g_deviceCount = 0;
uint32_t g_modeCount = 0;
uint32_t g_isVoodoo = 0;
uint32_t g_showTipsAtStartup = 1;
uint8_t g_useLightmap = 1;
uint32_t g_trilinearFilter = 0;
uint8_t g_spriteHalveX = 0;
uint8_t g_spriteHalveY = 0;
// Starts at 1, the neutral value for a divisor, where the neighbouring flags start at 0.
int g_textureDivisor = 1;
int32_t g_spriteMode = 2;
int32_t g_textureMode = 2;
std::string g_deviceName;
uint8_t g_deviceGuid[16] = {};
uint8_t g_driverGuid[16] = {};
uint32_t g_soundMode = 0;
uint32_t g_soundOn = 0;
uint32_t g_speakerType = 0;
uint32_t g_digitalRateType = 0;
uint32_t g_digitalBitsType = 0;
uint32_t g_numSampleType = 2;
std::string g_providerName;

uint32_t g_windowWidth = 640;
uint32_t g_windowHeight = 480;

bool g_hasMainWindow = false;

void ErrorMessageBox(const std::string& text) {
    CallSeam(GetAppRenderSeam().flipToGdiSurface);
    tol::os::MessageBox(g_hasMainWindow, text, "Error", tol::os::MB_OK);
}

// Goes through ErrorMessageBox, so the flip and the window ownership apply here too; 5 shows as
// "5" and a line break.
void ErrorMessageBoxNumber(int n) { ErrorMessageBox(std::to_string(n) + "\n"); }

void FileErrorMessageBox(const std::string& text) {
    CallSeam(GetAppRenderSeam().flipToGdiSurface);
    tol::os::MessageBox(g_hasMainWindow, text, "Error", tol::os::MB_OK,
                        tol::text::ResolveCodePage(tol::os::PathCodePage()));
}
