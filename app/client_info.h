// The client configuration: "clientinfo.xml" (or the file named by "/account:"),
// "etcinfo.txt", and what follows from them: service and server type, the login
// servers, switches, the language object and the per-server-type names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/service_type.h"

class CLanguage;
class XMLNode;

// Outputs of the configuration.
extern ServiceType g_serviceType;
extern int g_serverType;
extern std::string g_serverAddr;
extern std::string g_serverPort;
extern int g_clientVersion;
// The account whose disconnect boxes name the internal reason (a connection's
// "debugaid"; none by default).
extern uint32_t g_debugAccountId;
extern std::string g_registrationWeb;
extern uint8_t g_hideAccountList;
extern uint8_t g_passwordEncrypt;
extern uint8_t g_passwordEncrypt2;
extern uint8_t g_extendedSlot;
// Features the configuration switches on ("memorialdungeon", "partybooking",
// "storesearch"): the game mode opens their windows (137, 164, 181) at every map entry.
extern uint8_t g_memorialDunFeature;
extern uint8_t g_partyBookingFeature;
extern uint8_t g_storeSearchFeature;
extern std::vector<std::string> g_loadingImageList;
// The loading window takes the listed pictures in turn from this index, or one at
// random while the game mode's switch is set.
extern int g_nextLoadingImage;
extern uint8_t g_randomLoadingScreen;
extern std::string g_homepageUrl;
extern std::vector<uint32_t> g_adminAidList;
extern std::vector<uint32_t> g_yellowAidList;
extern uint8_t g_showPartyName;
extern uint8_t g_boldNameFont;
extern int g_nameFontHeight;
extern int g_loginBackground;
extern std::string g_eulaFile;
extern std::string g_regPath;
extern std::string g_windowTitle;
extern std::string g_patcherFile;
extern std::string g_patcherUpdateFile;
extern std::string g_pleaseRunMessage;
extern int g_codePage;
extern int g_languageType;
extern CLanguage* g_language;
extern uint8_t g_useCharsetTag;

// Service type names of the configuration ("korea" 0 ... "uae" 19); -1 when unknown.
int ServiceTypeByName(const std::string& name);
// Server type names ("primary" 0, "quenby" 1, "local" 2, "pk" 5); -1 when unknown.
int ServerTypeByName(const std::string& name);

// Back to the state before any configuration was read: the document emptied and every
// output at its default (the language objects stay built).
void ResetClientInfo();
// Reads the configuration file and "etcinfo.txt" and sets everything that follows.
void LoadClientInfo(const char* fileName);
// Applies the keys of "clientinfo", a "connection" or a "subconnection" element.
void ReadClientInfoKeys(XMLNode* node);
void SetDefaultClientInfo();
void SelectConnection(int n);
void ReadSubConnections(int n, int m);
void InitLanguageByServiceType();
void SetLanguage();
void ReadEtcInfo();
// The numbered loading screens; names run from "loading00.jpg" up to this many.
inline constexpr int kMaxLoadingScreens = 1000;
void LoadLoadingScreens(int count);
bool IsAdminAid(uint32_t aid);
bool IsYellowAdmin(uint32_t aid);
uint32_t GetSpecialChatColor(uint32_t aid);
void SetNameDisplayFlags(int showPartyName, int bold);
const std::string& GetEulaText();

// The please-run message of a server type (the launch-keyword test shows it), and the
// server type a configuration file names, read without any message box so that the
// test can run before the configuration step.
std::string PleaseRunMessageFor(int serverType);
int PeekConfiguredServerType(const char* fileName);

// Values of the deployment that the configuration falls back on: the built-in
// account servers, the home service's web site and the built-in account lists.
struct ClientDeployment {
    std::string firstAddress = "127.0.0.1";
    std::string secondAddress = "127.0.0.1";
    std::string testAddress = "127.0.0.1";
    std::string thirdAddress = "127.0.0.1";
    std::string homeWebSite = "http://localhost/";
    std::string serviceHomepage;      // opened when service type 11 closes; empty: none
    std::vector<uint32_t> adminAids;  // used for server types 0, 1 and 3
    std::vector<uint32_t> yellowAids;
    std::vector<uint32_t> specialChatAids;  // service type 6
};
ClientDeployment& GetClientDeployment();

// Keys of the network layer's cipher routines, which protect nothing and have no
// caller: the fixed key and chain value of the Rijndael one-shot helpers (a helper of
// 16, 24 or 32 bytes takes that many from the front) and the 256-bit key of the word
// routine of the 128-bit block cipher. The values below are the built-in ones; the
// configuration's keys "aesfixedkey", "aesfixedchain" and "wordcipherkey", in
// hexadecimal, replace the front of each (a text that is not whole hexadecimal bytes,
// or too long, is ignored).
struct CipherKeySettings {
    std::array<uint8_t, 32> aesFixedKey = {0x60, 0x3d, 0xeb, 0x10, 0x15, 0xca, 0x71, 0xbe, 0x2b, 0x73, 0xae,
                                           0xf0, 0x85, 0x7d, 0x77, 0x81, 0x1f, 0x35, 0x2c, 0x07, 0x3b, 0x61,
                                           0x08, 0xd7, 0x2d, 0x98, 0x10, 0xa3, 0x09, 0x14, 0xdf, 0xf4};
    std::array<uint8_t, 32> aesFixedChain = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a,
                                             0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15,
                                             0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f};
    // Eight 32-bit words; the hexadecimal text gives each word high digit first.
    std::array<uint32_t, 8> wordCipherKey = {0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210,
                                             0x0f1e2d3c, 0x4b5a6978, 0x8796a5b4, 0xc3d2e1f0};
};
extern CipherKeySettings g_cipherKeys;

// Reads a whole file through the file layer (loose "data\" folder or archives).
bool ReadClientFile(const std::string& name, std::string& out);
