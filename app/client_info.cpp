#include "app/client_info.h"

#include "app/app_seams.h"
#include "app/file/file.h"
#include "app/file/file_mgr.h"
#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/language.h"
#include "app/xml.h"
#include "platform/os/events.h"
#include "platform/os/message_box.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

// The service and server types, the registry key, the window title, the patcher
// names and the please-run message are defined with the start-up globals.
std::string g_serverAddr;
std::string g_serverPort;
int g_clientVersion = 0;
std::string g_registrationWeb;
uint8_t g_hideAccountList = 0;
uint8_t g_passwordEncrypt = 0;
uint8_t g_passwordEncrypt2 = 0;
uint8_t g_extendedSlot = 0;
uint8_t g_memorialDunFeature = 0;
uint8_t g_partyBookingFeature = 0;
uint8_t g_storeSearchFeature = 0;
std::vector<std::string> g_loadingImageList;
int g_nextLoadingImage = 0;
uint8_t g_randomLoadingScreen = 0;
std::string g_homepageUrl;
std::vector<uint32_t> g_adminAidList;
uint32_t g_debugAccountId = 0;
std::vector<uint32_t> g_yellowAidList;
uint8_t g_showPartyName = 0;
uint8_t g_boldNameFont = 0;
int g_nameFontHeight = 12;
int g_loginBackground = 0;
int g_codePage = 0;
int g_languageType = 0;
CLanguage* g_language = nullptr;
CipherKeySettings g_cipherKeys;
uint8_t g_useCharsetTag = 0;

namespace {

// "유저인터페이스\" in code page 949: the folder of the interface pictures.
constexpr const char kUiFolder[] = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";

struct NamedValue {
    const char* name;
    int value;
};

constexpr NamedValue kServiceTypes[] = {
    {"korea", 0},    {"america", 1},   {"japan", 2},      {"china", 3},      {"taiwan", 4},
    {"thai", 5},     {"indonesia", 6}, {"philippine", 7}, {"malaysia", 8},   {"singapore", 9},
    {"germany", 10}, {"india", 11},    {"brazil", 12},    {"australia", 13}, {"russia", 14},
    {"vietnam", 15}, {"chile", 17},    {"france", 18},    {"uae", 19},
};

constexpr NamedValue kServerTypes[] = {{"primary", 0}, {"quenby", 1}, {"local", 2}, {"pk", 5}};

template <size_t N>
int ValueByName(const NamedValue (&table)[N], const std::string& name) {
    for (const NamedValue& v : table)
        if (name == v.name) return v.value;
    return -1;
}

bool g_keysRead = false;
std::string g_eulaText;

std::vector<uint32_t> ReadAidList(XMLNode* list) {
    std::vector<uint32_t> ids;
    if (!list) return ids;
    for (XMLNode* a = list->FindChild("admin"); a; a = a->FindNextSibling("admin"))
        ids.push_back(static_cast<uint32_t>(std::strtoul(a->GetText().c_str(), nullptr, 10)));
    std::sort(ids.begin(), ids.end());
    return ids;
}

XMLNode* FindConnection(int n) {
    XMLNode* info = GetClientInfoNode();
    if (!info || n < 0) return nullptr;
    XMLNode* c = info->FindChild("connection");
    for (int i = 0; c && i < n; ++i) c = c->FindNextSibling("connection");
    return c;
}

// The keys a connection or sub-connection carries beside those of ReadClientInfoKeys.
void ApplyConnection(XMLNode* c) {
    ReadClientInfoKeys(c);
    if (XMLNode* n = c->FindChild("address")) g_serverAddr = n->GetText();
    if (XMLNode* n = c->FindChild("port")) g_serverPort = n->GetText();
    if (XMLNode* n = c->FindChild("version")) g_clientVersion = std::atoi(n->GetText().c_str());
    if (XMLNode* n = c->FindChild("langtype"))
        g_serviceType = static_cast<ServiceType>(std::atoi(n->GetText().c_str()));
    if (XMLNode* n = c->FindChild("registrationweb")) g_registrationWeb = n->GetText();
    g_adminAidList = ReadAidList(c->FindChild("aid"));
    if (XMLNode* n = c->FindChild("debugaid"))
        g_debugAccountId = static_cast<uint32_t>(std::strtoul(n->GetText().c_str(), nullptr, 10));
    if (XMLNode* yellow = c->FindChild("yellow"))
        g_yellowAidList = ReadAidList(yellow);
    else
        g_yellowAidList = g_adminAidList;
    SetLanguage();
}

// A service or server type name: an unknown name is reported, a missing one only
// until the keys were read once.
template <typename T>
void ReadTypeKey(XMLNode* node, const char* key, int (*byName)(const std::string&), T& out, const char* unknown,
                 const char* missing) {
    if (XMLNode* n = node ? node->FindChild(key) : nullptr) {
        const int v = byName(n->GetText());
        if (v < 0)
            ErrorMessageBox(unknown);
        else
            out = static_cast<T>(v);
    } else if (!g_keysRead) {
        ErrorMessageBox(missing);
    }
}

// A key's hexadecimal text into the front of out; the bytes read, 0 when the key is
// missing or its text is not whole bytes of hexadecimal digits that fit.
size_t ReadHexKey(XMLNode* node, const char* key, uint8_t* out, size_t size) {
    XMLNode* n = node->FindChild(key);
    if (!n) return 0;
    std::string text;
    for (char c : n->GetText())
        if (!std::isspace(static_cast<unsigned char>(c))) text += c;
    if (text.empty() || text.size() % 2 != 0 || text.size() / 2 > size) return 0;
    auto digit = [](char c) {
        return std::isdigit(static_cast<unsigned char>(c))    ? c - '0'
               : std::isxdigit(static_cast<unsigned char>(c)) ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                                              : -1;
    };
    uint8_t bytes[64];
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const int hi = digit(text[2 * i]), lo = digit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return 0;
        bytes[i] = static_cast<uint8_t>(hi << 4 | lo);
    }
    std::copy_n(bytes, text.size() / 2, out);
    return text.size() / 2;
}

std::string ToLower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

int ServiceTypeByName(const std::string& name) { return ValueByName(kServiceTypes, name); }
int ServerTypeByName(const std::string& name) { return ValueByName(kServerTypes, name); }

ClientDeployment& GetClientDeployment() {
    static ClientDeployment deployment;
    return deployment;
}

void ResetClientInfo() {
    g_xmlDocument.Clear();
    g_keysRead = false;
    g_serviceType = ServiceType::Korea;
    g_serverType = 0;
    g_serverAddr.clear();
    g_serverPort.clear();
    g_clientVersion = 0;
    g_registrationWeb.clear();
    g_hideAccountList = g_passwordEncrypt = g_passwordEncrypt2 = g_extendedSlot = 0;
    g_memorialDunFeature = g_partyBookingFeature = g_storeSearchFeature = 0;
    g_readFolderFirst = false;
    g_loadingImageList.clear();
    g_homepageUrl.clear();
    g_adminAidList.clear();
    g_yellowAidList.clear();
    g_debugAccountId = 0;
    g_showPartyName = g_boldNameFont = 0;
    g_nameFontHeight = 12;
    g_loginBackground = 0;
    for (std::string* s :
         {&g_eulaFile, &g_regPath, &g_windowTitle, &g_patcherFile, &g_patcherUpdateFile, &g_pleaseRunMessage})
        s->clear();
    g_codePage = 0;
    g_languageType = 0;
    g_language = nullptr;
    g_useCharsetTag = 0;
    g_eulaText.clear();
    g_cipherKeys = CipherKeySettings{};
}

void ReadClientInfoKeys(XMLNode* node) {
    ReadTypeKey(node, "servicetype", ServiceTypeByName, g_serviceType, "ServiceType Error !!", "No ServiceType !!");
    ReadTypeKey(node, "servertype", ServerTypeByName, g_serverType, "ServerType Error !!", "No ServerType !!");

    if (node) {
        if (node->FindChild("hideaccountlist")) g_hideAccountList = 1;
        if (node->FindChild("passwordencrypt")) g_passwordEncrypt = 1;
        if (node->FindChild("passwordencrypt2")) g_passwordEncrypt = g_passwordEncrypt2 = 1;
        if (node->FindChild("extendedslot")) g_extendedSlot = 1;
        if (node->FindChild("readfolder")) g_readFolderFirst = 1;
        if (node->FindChild("memorialdungeon")) g_memorialDunFeature = 1;
        if (node->FindChild("partybooking")) g_partyBookingFeature = 1;
        if (node->FindChild("storesearch")) g_storeSearchFeature = 1;
        if (XMLNode* loading = node->FindChild("loading"))
            for (XMLNode* i = loading->FindChild("image"); i; i = i->FindNextSibling("image"))
                g_loadingImageList.push_back(kUiFolder + i->GetText());
        if (XMLNode* home = node->FindChild("viewhomepage")) g_homepageUrl = home->GetText();
        ReadHexKey(node, "aesfixedkey", g_cipherKeys.aesFixedKey.data(), g_cipherKeys.aesFixedKey.size());
        ReadHexKey(node, "aesfixedchain", g_cipherKeys.aesFixedChain.data(), g_cipherKeys.aesFixedChain.size());
        uint8_t word[32];
        if (const size_t n = ReadHexKey(node, "wordcipherkey", word, sizeof word))
            for (size_t i = 0; i < n / 4; ++i)
                g_cipherKeys.wordCipherKey[i] = static_cast<uint32_t>(word[4 * i]) << 24 |
                                                static_cast<uint32_t>(word[4 * i + 1]) << 16 |
                                                static_cast<uint32_t>(word[4 * i + 2]) << 8 | word[4 * i + 3];
    }
    g_keysRead = true;
}

void SetDefaultClientInfo() {
    const ClientDeployment& d = GetClientDeployment();
    g_serverPort = "6900";
    g_registrationWeb = d.homeWebSite;
    g_extendedSlot = 1;
    switch (g_serverType) {
    case 0:
        g_clientVersion = 19;
        g_serverAddr = g_freePlay == 2 ? d.secondAddress : d.firstAddress;
        break;
    case 1:
        if (g_freePlay == 2) {
            g_clientVersion = 14;
            g_serverAddr = d.testAddress;
        } else {
            g_clientVersion = 29;
            g_serverAddr = d.firstAddress;
        }
        break;
    case 2:
        g_clientVersion = 14;
        g_serverAddr = d.testAddress;
        g_adminAidList.clear();
        g_yellowAidList.clear();
        return;
    case 3:
        g_serverPort = "6900";
        g_serverAddr = d.thirdAddress;
        g_clientVersion = 29;
        break;
    default: return;
    }
    g_adminAidList = d.adminAids;
    g_yellowAidList = d.yellowAids;
}

void SelectConnection(int n) {
    if (XMLNode* c = FindConnection(n)) ApplyConnection(c);
}

void ReadSubConnections(int n, int m) {
    XMLNode* c = FindConnection(n);
    if (!c) return;
    XMLNode* sub = c->FindChild("subconnection");
    if (!sub) {
        ApplyConnection(c);
        return;
    }
    for (int i = 0; sub && i < m; ++i) sub = sub->FindNextSibling("subconnection");
    if (m < 0 || !sub) {
        SetLanguage();
        return;
    }
    ApplyConnection(sub);
}

void InitLanguageByServiceType() {
    if (g_serviceType == ServiceType::Korea)
        SetDefaultClientInfo();
    else if ((g_serviceType >= ServiceType::America && g_serviceType <= ServiceType::Vietnam) ||
             (g_serviceType >= ServiceType::Chile && g_serviceType <= ServiceType::Uae))
        SelectConnection(0);
    else
        ErrorMessageBox("Unknown ServiceType !!!");
    SetLanguage();
}

void SetLanguage() {
    static std::unique_ptr<CLanguage> base, tc, th, arb;
    if (!base) {
        base = std::make_unique<CLanguage>();
        tc = std::make_unique<CLanguageTC>();
        th = std::make_unique<CLanguageTH>();
        arb = std::make_unique<CLanguageARB>();
    }
    g_language = base.get();
    switch (g_serviceType) {
    case ServiceType::Korea:
        g_codePage = 949;
        g_languageType = 0;
        break;
    case ServiceType::Japan:
        g_codePage = 932;
        g_languageType = 2;
        break;
    case ServiceType::China:
        g_codePage = 936;
        g_languageType = 3;
        g_language = tc.get();
        break;
    case ServiceType::Taiwan:
        g_codePage = 950;
        g_languageType = 4;
        g_language = tc.get();
        break;
    case ServiceType::Thai:
        g_codePage = 874;
        g_languageType = 5;
        g_language = th.get();
        break;
    case ServiceType::America:
    case ServiceType::Indonesia:
    case ServiceType::Philippine:
    case ServiceType::Malaysia:
    case ServiceType::Singapore:
    case ServiceType::Australia:
        g_codePage = 0;
        g_languageType = 1;
        break;
    case ServiceType::Germany:
        g_codePage = 0;
        g_languageType = 1;
        g_useCharsetTag = 1;
        break;
    case ServiceType::India:
        g_codePage = 0;
        g_languageType = 1;
        g_useCharsetTag = 0;
        break;
    case ServiceType::Brazil:
    case ServiceType::France:
        g_codePage = 1252;
        g_languageType = 6;
        g_useCharsetTag = 0;
        break;
    case ServiceType::Russia:
        g_codePage = 1251;
        g_languageType = 1;
        g_useCharsetTag = 0;
        break;
    case ServiceType::Vietnam:
        g_codePage = 1258;
        g_languageType = 7;
        g_useCharsetTag = 0;
        break;
    // Chile writes Latin text: the EBCDIC page 1145 would garble every text.
    case ServiceType::Chile:
        g_codePage = 1252;
        g_languageType = 1;
        g_useCharsetTag = 0;
        break;
    case ServiceType::Uae:
        g_codePage = 1256;
        g_languageType = 11;
        g_language = arb.get();
        break;
    default:
        ErrorMessageBox("no language setting !!!");
        g_codePage = 0;
        g_languageType = 1;
        break;
    }
    if (g_serverType == 3) g_useCharsetTag = 1;
    tol::os::SetMessageBoxCodePage(g_codePage);
    tol::os::SetCharCodePage(g_language->GetInputCodePage());
}

void LoadLoadingScreens(int count) {
    if (count == 0) {
        switch (g_serviceType) {
        case ServiceType::Korea: count = 7; break;
        case ServiceType::America: count = 12; break;
        case ServiceType::China: count = 4; break;
        case ServiceType::Thai: count = 8; break;
        case ServiceType::Indonesia: count = 9; break;
        case ServiceType::Philippine: count = 6; break;
        default: count = 1; break;
        }
    }
    // The count comes from a text file; a number past every name a folder can hold
    // would only make the start-up hang asking for pictures that are not there.
    count = std::min(count, kMaxLoadingScreens);
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%sloading%02d.jpg", kUiFolder, i);
        if (GetResMgr()->IsExist(name)) g_loadingImageList.push_back(name);
    }
}

void ReadEtcInfo() {
    // The keys are read also without a "clientinfo" element, so that a missing
    // configuration shows its "No ServiceType !!" and "No ServerType !!" boxes.
    ReadClientInfoKeys(GetClientInfoNode());

    if (CFile::IsExist("etcinfo.txt")) {
        g_loadingImageList.clear();
        std::vector<std::string> tokens;
        CallSeam(GetAppSessionSeam().readTable, tokens, "etcinfo.txt");
        for (size_t i = 0; i < tokens.size(); ++i) {
            const std::string& t = tokens[i];
            if (t == "loadingscreen" && i + 1 < tokens.size()) {
                const int count = std::atoi(tokens[++i].c_str());
                if (count > 0) LoadLoadingScreens(count);
            } else if (t == "event" && i + 1 < tokens.size()) {
                if (std::atoi(tokens[++i].c_str()) > 0) g_fileMgr.AddPak("event.qxf");
            } else if (t == "weather" && i + 2 < tokens.size()) {
                const std::string map = ToLower(tokens[i + 1]);
                const std::string kind = ToLower(tokens[i + 2]);
                i += 2;
                CallSeam(GetAppWorldSeam().addMapWeather, map, kind);
            }
        }
    }
    if (g_loadingImageList.empty()) LoadLoadingScreens(0);
}

std::string PleaseRunMessageFor(int serverType) {
    switch (serverType) {
    case 1: return "Please run quenby.exe";
    case 2: return "Please run TolIndoor.exe";
    case 3: return "Please run TolGuild.exe";
    default: return "Please run Tolvanir.exe";
    }
}

void LoadClientInfo(const char* fileName) {
    std::string text;
    if (fileName && ReadClientFile(fileName, text)) g_xmlDocument.Parse(text.data(), text.data() + text.size());
    ReadEtcInfo();
    InitLanguageByServiceType();

    const bool nameFlags = g_serviceType == ServiceType::Korea || g_serviceType == ServiceType::Indonesia;
    g_showPartyName = nameFlags ? 1 : 0;
    g_boldNameFont = nameFlags ? 1 : 0;
    g_nameFontHeight = nameFlags ? 13 : 12;

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    g_loginBackground = local.tm_sec % 4;

    g_eulaFile = "..\\licence.txt";
    g_regPath = "Software\\Brenvik Soft\\Tolvanir";
    g_windowTitle = "Tolvanir";
    switch (g_serverType) {
    case 1:
        g_patcherFile = "quenby.exe";
        g_patcherUpdateFile = "Qenup.exe";
        break;
    case 2:
        g_patcherFile = "TolIndoor.exe";
        g_patcherUpdateFile = "Indoorup.exe";
        break;
    case 3:
        g_patcherFile = "TolGuild.exe";
        g_patcherUpdateFile = "Guildup.exe";
        break;
    default:
        g_patcherFile = "Tolvanir.exe";
        g_patcherUpdateFile = "Patchup.exe";
        break;
    }
    g_pleaseRunMessage = PleaseRunMessageFor(g_serverType);
}

int PeekConfiguredServerType(const char* fileName) {
    std::string text;
    if (!fileName || !ReadClientFile(fileName, text)) return 0;
    XMLDocument doc;
    doc.Parse(text.data(), text.data() + text.size());
    XMLNode* info = doc.FindChild("clientinfo");
    XMLNode* server = info ? info->FindChild("servertype") : nullptr;
    const int v = server ? ServerTypeByName(server->GetText()) : -1;
    return v < 0 ? 0 : v;
}

// The operator lists decide only what the interface shows (menu items, colours); the
// server alone decides what an account may do.
bool IsAdminAid(uint32_t aid) {
    return std::find(g_adminAidList.begin(), g_adminAidList.end(), aid) != g_adminAidList.end();
}

bool IsYellowAdmin(uint32_t aid) {
    return std::find(g_yellowAidList.begin(), g_yellowAidList.end(), aid) != g_yellowAidList.end();
}

uint32_t GetSpecialChatColor(uint32_t aid) {
    if (g_serviceType != ServiceType::Indonesia) return 0;
    const std::vector<uint32_t>& ids = GetClientDeployment().specialChatAids;
    return std::find(ids.begin(), ids.end(), aid) != ids.end() ? 255u : 0u;
}

void SetNameDisplayFlags(int showPartyName, int bold) {
    if (g_serviceType != ServiceType::Korea && g_serviceType != ServiceType::Indonesia &&
        g_serviceType != ServiceType::Germany && g_serviceType != ServiceType::Brazil)
        return;
    g_showPartyName = showPartyName ? 1 : 0;
    g_boldNameFont = bold ? 1 : 0;
}

const std::string& GetEulaText() {
    if (g_eulaText.empty() && (g_eulaFile.empty() || !ReadClientFile(g_eulaFile, g_eulaText) || g_eulaText.empty()))
        g_eulaText = "No EULA text file. (licence.txt)";
    return g_eulaText;
}

bool ReadClientFile(const std::string& name, std::string& out) {
    CFile file;
    if (!file.Open(name.c_str(), 0)) return false;
    out.assign(reinterpret_cast<const char*>(file.GetBuf()), file.GetLength());
    file.Close();
    return true;
}
