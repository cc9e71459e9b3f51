// The client configuration: "clientinfo.xml" (or the file named by "/account:"),
// "etcinfo.txt", and what follows from them: service and server type, the login
// servers, switches, the language object and the per-server-type names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CLanguage;
class XMLNode;

// Outputs of the configuration.
extern int g_serviceType;
extern int g_serverType;
extern std::string g_serverAddr;
extern std::string g_serverPort;
extern int g_clientVersion;
extern std::string g_registrationWeb;
extern uint8_t g_hideAccountList;
extern uint8_t g_passwordEncrypt;
extern uint8_t g_passwordEncrypt2;
extern uint8_t g_extendedSlot;
extern std::vector<std::string> g_loadingImageList;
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
    std::string serviceHomepage;  // opened when service type 11 closes; empty: none
    std::vector<uint32_t> adminAids;        // used for server types 0, 1 and 3
    std::vector<uint32_t> yellowAids;
    std::vector<uint32_t> specialChatAids;  // service type 6
};
ClientDeployment& GetClientDeployment();

// Reads a whole file through the file layer (loose "data\" folder or archives).
bool ReadClientFile(const std::string& name, std::string& out);
