// The login mode (mode type 0): walks the player from the account server through
// the character server's lists to the zone server, after which the mode manager
// switches to the game mode. Sub-state changes are only ever requested (the next
// sub-state) and entered at the start of a loop pass, never while a modal box is open.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/mode.h"
#include "app/service_type.h"
#include "net/connection.h"

class UIWindow;

// One character of the character lists, as the wire carries it (132 bytes).
struct CHARACTER_INFO {
    static constexpr size_t kSize = 132;
    std::array<uint8_t, kSize> bytes{};

    uint32_t U32(size_t at) const;
    int16_t S16(size_t at) const;
    uint32_t Gid() const { return U32(0); }
    int Slot() const { return bytes[108]; }
    uint32_t DeleteTime() const { return U32(128); }
    void SetDeleteTime(uint32_t t);
    std::string Name() const;
    std::string MapName() const;
    // The map name's ".gat" ending becomes ".rsw" in place.
    void ToRswMapName();
};

// One character server of the account server's list (32 bytes).
struct SERVER_ADDR {
    uint8_t ip[4] = {};
    uint16_t port = 0;
    char name[21] = {};  // 20 on the wire, always terminated here
    uint16_t userCount = 0;
    uint16_t state = 0;
    uint16_t isNew = 0;
};

// One login server or sub-server of the configuration.
struct ServerListEntry {
    std::string display, desc, balloon, extra1, extra2;
    int32_t value1 = 0, value2 = 0;
};

struct MapStateEntry {
    uint32_t index = 0;
    std::string mapName;
};

// Login sub-states.
enum : int {
    LS_NOTICE = 0,
    LS_AGREEMENT = 1,
    LS_LOGINSERVERS = 2,
    LS_LOGIN = 3,
    LS_CONNECT_ACCOUNT = 4,
    LS_CONNECT_CHAR = 5,
    LS_CHARSERVERS = 6,
    LS_SELECTCHAR = 7,
    LS_MAKECHAR = 8,
    LS_SELECT = 9,
    LS_MAKE = 10,
    LS_DELETE = 11,
    LS_ZONE = 12,
    LS_SUBSERVERS = 13,
    LS_USERVER_SELECTCHAR = 19,
    LS_MAPCHOICE = 30,
    LS_MAPCHOSEN = 31,
};

inline constexpr size_t kMaxServers = 100;
inline constexpr size_t kMaxCharSlots = 42;
inline constexpr size_t kMaxBlockedChars = 42;
inline constexpr uint32_t kKeepAliveInterval = 12000;
inline constexpr int kPlayTimeTextSize = 256;  // what MM_GETPLAYTIMETEXT writes at most, NUL included

// Globals of the login flow.
extern bool g_waitCharServerAid;  // the next 4 bytes received are the raw account id
extern int g_selectedSlot;
extern ServerAddr g_charServerAddr;
extern uint32_t g_charServerRawIp;
extern ServerAddr g_zoneAddr;
extern CHARACTER_INFO g_newCharInfo;
extern uint32_t g_playStartTime;        // when the account server accepted the login (the play-time notices)
extern uint8_t g_pingLog;               // game option: a "PingLog.txt" record at every map entry
extern uint8_t g_showEventItemOverlay;  // the modes draw the event-item picture; every login sub-state change clears it
extern int g_loginServerIndexCopy;      // the login-server byte of the digest login 0x01FA
extern std::string g_serverNameCopy;
// The account name typed at login; the game mode keys per-user settings by it.
extern std::string g_loginUserId;
struct BlockedChar {
    uint32_t gid = 0;
    std::string until;
};
extern std::vector<BlockedChar> g_blockedChars;
// The character id and the new name (24 bytes, zero-padded) of the last rename request,
// written by the rename window; the rename question and its answer refer to them.
extern uint32_t g_renameCharId;
extern char g_renameNewName[24];

class CLoginMode : public CMode {
public:
    CLoginMode();
    ~CLoginMode() override;

    int OnRun() override;
    void OnInit(const char* name) override;
    void OnExit() override;
    void OnUpdate() override;
    void OnFrameInWait(bool poll) override;
    int SendMsg(int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) override;
    void OnChangeState(int subState) override;

    void PollNetwork();
    void SendKeepAlive();
    void CheckTimeout(int subState);
    bool ReadServerList();
    bool ReadSubServerList(int loginServerIndex);

    // The picture behind the login windows (a UI bitmap name, empty for none).
    const std::string& GetWallpaperName() const { return m_wallpaperName; }
    void SetWallpaperName(std::string name) { m_wallpaperName = std::move(name); }
    void SetWallpaper();

    int GetServerCount() const { return m_serverCount; }
    const SERVER_ADDR& GetServer(int i) const { return m_servers[static_cast<size_t>(i)]; }
    int GetCharCount() const { return m_charCount; }
    const std::vector<CHARACTER_INFO>& GetCharSlots() const { return m_charSlots; }
    const std::array<uint8_t, 20>& GetBilling() const { return m_billing; }
    uint32_t GetStateTime() const { return m_stateTime; }
    const std::vector<MapStateEntry>& GetZoneList() const { return m_zoneList; }
    const std::vector<ServerListEntry>& GetLoginServers() const { return m_loginServers; }
    const std::vector<ServerListEntry>& GetSubServers() const { return m_subServers; }
    int GetLoginServerIndex() const { return m_loginServerIndex; }
    // The first record of a slot number; the last record (the newest). Null when none.
    CHARACTER_INFO* GetCharSlot(int slot);
    CHARACTER_INFO* GetNewCharSlot();

    // One received packet of the login dispatcher (also the fuzz target's entry).
    // length: the framed packet's length.
    enum class Handled { Yes, Unknown, Stop };
    Handled HandlePacket(const uint8_t* packet, size_t length);

private:
    void TakeTestScreenShot();
    void PressTestEnter();
    void RunFrame(bool postDraw);
    // A box of the window manager, caption "메시지".
    int Box(const char* text, int type = 0, bool append = false);
    UIWindow* OpenWaitWnd(int msgId);
    void OpenListWnd(int okMsg, const char* regName);
    void ConnectFailed();
    void Send(std::vector<uint8_t> packet);
    void SendLoginPacket();
    void SendTokenLogin();
    void SendDigestLogin(const uint8_t* key, size_t keyLength);
    void SetCharInfo();
    // Service type 19's interface language, chosen with the login server.
    void SwitchLanguage(bool arabic);
    std::string PlayTimeText() const;
    void AddCharRecord(const uint8_t* record);
    void RemoveSelectedSlot();
    void SetJobNamesBySex(int sex);

    // Account server packets.
    void OnAcceptLogin(const uint8_t* p, size_t n);
    void OnRefuseLogin(int reason, const std::string& text);
    void OnDisconnectNotice(int reason);
    void OnPlayTime(const uint8_t* p);
    void OnBillingQuestion();
    void OnServerText(const uint8_t* p, size_t n);
    void OnDefineCheck(const uint8_t* p, size_t n);
    // Character server packets.
    void OnCharList(const uint8_t* p, size_t n, size_t recordsAt, int nextState);
    void OnCharListHeader24(const uint8_t* p, size_t n);
    void OnMakeChar(const uint8_t* p);
    void OnMakeCharRefused(int code);
    void OnDeleteChar();
    void OnDeleteRefused(int code);
    void OnBlockedChars(const uint8_t* p, size_t n);
    void OnRenameQuestion(const uint8_t* p);
    void OnRenameResult(const uint8_t* p);
    void OnSlotRefused(int code);
    void OnDeleteReservation(const uint8_t* p);
    void OnReservedDelete(const uint8_t* p);
    void OnReservationCancel(const uint8_t* p);
    void OnMapState(const uint8_t* p, size_t n);
    void OnCharServerRefused(int code);
    // Zone hand-over.
    void OnZoneAddr(const uint8_t* p);
    void EnterZone();
    void OnZoneAccepted(const uint8_t* p, bool secondForm);
    void OnZoneRefused();

    std::array<int32_t, 8> m_makeCharInfo{5, 5, 5, 5, 5, 5, 0, 1};
    char m_makeCharName[64] = {};
    char m_email[128] = {};
    char m_password[64] = {};
    char m_userId[64] = {};
    int m_serverCount = 0;
    int m_serverIndex = 0;
    int m_charCount = 0;
    uint32_t m_stateTime = 0;
    std::array<SERVER_ADDR, kMaxServers> m_servers{};
    std::vector<CHARACTER_INFO> m_charSlots;
    std::string m_wallpaperName;
    std::array<uint8_t, 20> m_billing{};
    uint32_t m_nextKeepAlive = 0;
    UIWindow* m_waitWnd = nullptr;
    std::vector<ServerListEntry> m_loginServers;
    std::vector<ServerListEntry> m_subServers;
    uint8_t m_savedCharsetTag = 0;
    int m_loginServerIndex = -1;
    int m_subServerIndex = 0;
    std::vector<MapStateEntry> m_zoneList;
    int m_refusedPasswords = 0;
    bool m_connected = false;

    int m_screenShotAfterFrames = 0;
    int m_framesShown = 0;
    int m_enterAfterFrames = 0;
    int m_screenShotSubState = -1;
    int m_subStateEntries = 0;
    int m_enteredSubState = 0;
    int m_framesShownInSubState = 0;
};

// The current mode when it is the login mode, else null.
CLoginMode* GetLoginMode();

// The character server requests of the login windows, each the whole packet sized to
// the length table: a character's deletion reserved (0x827) or its reservation
// cancelled (0x82B), the characters kept (0x28C: the account id, the count, then
// kMaxKeptChars ids, the unused ones 0; empty for more ids than that) and a
// character's new name (0x28D: account id, char id, the 24-byte name).
inline constexpr size_t kMaxKeptChars = 9;
std::vector<uint8_t> BuildCharDeleteReserve(uint32_t charId);
std::vector<uint8_t> BuildCharDeleteCancel(uint32_t charId);
std::vector<uint8_t> BuildKeepChars(uint32_t aid, const std::vector<uint32_t>& charIds);
std::vector<uint8_t> BuildRenameChar(uint32_t aid, uint32_t charId, const char* name24);

// The login flow's packets to the account and character servers, one named builder
// each; the login mode sends them through the outbox.
// Account server: the plain login (0x64: version, 24-byte account name and password,
// client type), the token login (0x825: version, client type, the 51-byte token
// account, 17 bytes of adapter address, 15 of host address, then the token), the
// digest login (0x1DD, 0x1FA with the login-server byte, 0x27C with 13 zero bytes),
// the digest key request (0x1DB) and the billing answer (0x1BF).
std::vector<uint8_t> BuildLoginRequest(uint32_t version, const char* account24, const char* password24,
                                       uint8_t clientType);
std::vector<uint8_t> BuildTokenLogin(uint32_t version, uint8_t clientType, std::string_view tokenAccount,
                                     std::string mac, std::string ip, std::string_view token);
std::vector<uint8_t> BuildDigestLogin(uint16_t id, uint32_t version, const char* account24, const uint8_t* digest16,
                                      uint8_t clientType, uint8_t loginServer);
std::vector<uint8_t> BuildDigestKeyRequest();
std::vector<uint8_t> BuildBillingAnswer();
// Character server: the entry (0x65), the character chosen (0x66), the character made
// (0x67: name, the six stats, the slot, hair colour and style), the deletion with the
// mail address (0x1FB) or the 6-byte check (0x829), the keep-alive (0x187), the rename
// confirmed (0x28F) and the map chosen (0x841).
std::vector<uint8_t> BuildCharServerEntry(uint32_t aid, uint32_t loginKey1, uint32_t loginKey2, uint8_t sex);
std::vector<uint8_t> BuildSelectChar(uint8_t slot);
std::vector<uint8_t> BuildMakeChar(const CHARACTER_INFO& info, uint8_t slot);
std::vector<uint8_t> BuildDeleteCharWithMail(uint32_t charId, const char* mail49);
std::vector<uint8_t> BuildDeleteCharWithCheck(uint32_t charId, const char* check6);
std::vector<uint8_t> BuildCharServerPing(uint32_t aid);
std::vector<uint8_t> BuildRenameConfirm(uint32_t charId);
std::vector<uint8_t> BuildSelectCharMap(uint8_t slot, uint8_t mapIndex);

// 0x0889, the zone entry (19 bytes): account id, character id, the first login key, the
// client time and the sex. The login mode and the game mode's map-server change send it.
std::vector<uint8_t> BuildZoneEntry(uint32_t aid, uint32_t charId, uint32_t loginKey1, uint32_t time, uint8_t sex);

// A login window's request (MM_REQ_CHAR_DELETE_RESERVE, MM_REQ_CHAR_DELETE_CANCEL,
// MM_REQ_KEEP_CHARS, MM_REQ_RENAME_CHAR with their arguments): builds its packet and
// sends it. False for any other message.
bool SendLoginWindowRequest(int msg, intptr_t a, intptr_t b, intptr_t c);

// With the ping-log switch on: the header of a map's record in "PingLog.txt", then the
// tick request list is emptied so the next answers measure from the new map.
void WritePingLogHeader();

// Overwrites a secret so that it does not outlive its use.
void ClearSecret(void* p, size_t n);

// The service types whose login screens draw the tiled login background.
bool UsesLoginBackground(ServiceType serviceType);
// The client type code of the login packets, by server and service type.
int ClientTypeCode(int serverType, ServiceType serviceType);
// The load text of a user count (MsgStr 825 .. 829).
const char* GetServerLoadText(uint16_t userCount);
// The list line of a character server as sub-state 6 shows it.
std::string CharServerLine(const SERVER_ADDR& server, ServiceType serviceType);
// The login window's account-type choice (0, 1 or 2), which picks the web pages of
// some refusals. The token login never opens that window: it stays 0.
extern int g_loginAccountType;
// The page opened after the third wrong password (service type 0), by account type.
std::string AccountWebPage();
// The member-registration page of a forced disconnect's reason 6; empty for none.
std::string RegistrationWebPage(ServiceType serviceType);
// The password-change page of refusal 16: the setting "PasswordChangeWeb" of
// "Software\tolclient\net"; empty (no page) when it is not set.
std::string PasswordChangeWebPage();
// The text naming the servers merged into a character server of that name: the
// client configuration's "mergedserver" elements (a "name" and a "merged" child
// each; the first four count). Empty when the name is not one of them.
std::string MergedServerText(const std::string& serverName);
// The adapter address text the token login sends: the setting "AdapterAddress" of
// "Software\tolclient\net" when set, else the host's real address.
std::string LoginAdapterAddressText();
