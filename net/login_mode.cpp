/*
 * Runs the login as a machine of sub-states, from the notice to the entry into a zone. OnRun takes
 * up a pending move, then runs a frame of network, input, time-outs and drawing. SendMsg and the
 * failure paths only ask for a move, by writing m_nextSubState; OnChangeState clears the windows
 * and opens the new ones, or sends the request of the sub-state entered. The choices made on the
 * way are kept partly in the mode and partly in globals, which later sub-states read back. The
 * helpers in front decode character records and build texts from the service type, the registry
 * and the client info XML.
 */
#include "net/login_mode.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/client_info.h"
#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/language.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/mode_overlay.h"
#include "app/msg_str.h"
#include "app/xml.h"
#include "net/net_seams.h"
#include "net/packet_key_seed.h"
#include "net/outbox.h"
#include "net/tol_connection.h"
#include "platform/base/byte_io.h"
#include "platform/os/clock.h"
#include "platform/os/keys.h"
#include "platform/os/process.h"
#include "platform/os/registry.h"
#include "render/3d_device.h"
#include "render/mouse.h"
#include "render/renderer.h"
#include "render/sound_mgr.h"
#include "resource/bitmap_res.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

bool g_waitCharServerAid = false;
int g_selectedSlot = 0;
ServerAddr g_charServerAddr;
// The address in g_charServerAddr as a raw number; MM_SELECT_SERVER sets both together, so they
// must change together.
uint32_t g_charServerRawIp = 0;
ServerAddr g_zoneAddr;
CHARACTER_INFO g_newCharInfo;
uint32_t g_playStartTime = 0;
uint8_t g_pingLog = 0;
uint8_t g_showEventItemOverlay = 0;
std::string g_loginUserId;
// -1 stands for no login server chosen.
int g_loginServerIndexCopy = -1;
std::string g_serverNameCopy;
std::vector<BlockedChar> g_blockedChars;
int g_loginAccountType = 0;
uint32_t g_renameCharId = 0;
char g_renameNewName[24] = {};

namespace {

using tol::os::TimeDiff;
using tol::os::timeGetTime;

// A macro rather than a constant, because only literals standing side by side are joined into one
// string.
#define UI_FOLDER "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\"
constexpr const char kDefaultWallpaper[] = UI_FOLDER "bgi_temp.bmp";
constexpr const char kWarningWallpaper[] = UI_FOLDER "login_interface\\warning.bmp";
constexpr const char kWarningWallpaperHome[] = UI_FOLDER "login_interface\\warning2.bmp";
// "메시지" in code page 949.

// A box that answers this leaves the sub-state as it is.
constexpr int kStayAnswer = 210;

// In milliseconds. The long limit replaces this one only for the account connection of the Thai
// service.
constexpr uint32_t kConnectTimeout = 15000;
constexpr uint32_t kConnectTimeoutLong = 120000;

// TOLCLIENT_SCREENSHOT_AFTER_FRAMES=n is a test tool, not a user setting: after n
// shown frames, once the fade-in is over, the mode saves one BMP of the back buffer
// as "<start folder>/ScreenShot/login_after_<n>_frames.bmp" and quits the program, so
// an end-to-end test can look at what the real display drew.
int ScreenShotAfterFramesSwitch() {
    // Unset, non-numeric, zero and negative values all end as 0, which TakeTestScreenShot takes as
    // switched off.
    const char* v = std::getenv("TOLCLIENT_SCREENSHOT_AFTER_FRAMES");
    if (!v) return 0;
    const int n = std::atoi(v);
    return n > 0 ? n : 0;
}

// TOLCLIENT_ENTER_AFTER_FRAMES=n is a test tool too: in each sub-state that waits for
// the player at a list (2, 6, 13) or the character select (7), once it has shown n
// frames, the mode presses Enter once, as a player would, through the window
// manager's key dispatch. With TOLCLIENT_SCREENSHOT_SUBSTATE=s it first saves
// "<start folder>/ScreenShot/login_substate_<s>.bmp" in sub-state s, once its fade-in
// is over.
int EnvNumber(const char* name, int fallback) {
    // An empty variable counts as unset, but text that is no number gives 0 through atoi and not
    // the fallback. For the screenshot switch that means sub-state 0 rather than none.
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    return std::atoi(v);
}

bool WaitsForEnter(int subState) {
    return subState == LS_LOGINSERVERS || subState == LS_CHARSERVERS || subState == LS_SELECTCHAR ||
           subState == LS_SUBSERVERS;
}

// Copies a window's text into a fixed buffer, cut and terminated.
template <size_t N>
void CopyBounded(char (&dst)[N], intptr_t text) {
    // Clearing the whole buffer first supplies the terminator and removes the tail of a longer
    // earlier text. A null text therefore leaves the buffer empty, and a buffer of 24 takes at
    // most 23 bytes.
    std::memset(dst, 0, N);
    if (!text) return;
    const char* src = reinterpret_cast<const char*>(text);
    const size_t n = strnlen(src, N - 1);
    std::memcpy(dst, src, n);
}

}  // namespace

// The stores go through a volatile pointer, because the compiler could drop an ordinary memset of
// memory that is released right afterwards, as in the destructor and in Send.
void ClearSecret(void* p, size_t n) {
    volatile uint8_t* v = static_cast<uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) v[i] = 0;
}

// ---- Records ----

uint32_t CHARACTER_INFO::U32(size_t at) const {
    // A record stays a block of raw bytes, and the accessors pass byte offsets into it, so the
    // offsets used here are its only layout.
    tol::ByteReader r(bytes.data(), bytes.size());
    r.seek(at);
    return r.u32();
}

int16_t CHARACTER_INFO::S16(size_t at) const {
    tol::ByteReader r(bytes.data(), bytes.size());
    r.seek(at);
    return r.i16();
}

void CHARACTER_INFO::SetDeleteTime(uint32_t t) {
    // Stores the lowest byte first whatever the byte order of the host: 0x01020304 is written as
    // 04 03 02 01 in bytes 128 to 131.
    for (int i = 0; i < 4; ++i) bytes[128 + i] = static_cast<uint8_t>(t >> (8 * i));
}

std::string CHARACTER_INFO::Name() const {
    tol::ByteReader r(bytes.data(), bytes.size());
    r.seek(78);
    return r.fixedString(24);
}

std::string CHARACTER_INFO::MapName() const {
    tol::ByteReader r(bytes.data(), bytes.size());
    // The map name fills bytes 112 to 127 and ends right before the time that SetDeleteTime
    // writes.
    r.seek(112);
    return r.fixedString(16);
}

void CHARACTER_INFO::ToRswMapName() {
    char* name = reinterpret_cast<char*>(bytes.data() + 112);
    // The name is changed inside the record, and strnlen keeps the scan within the 16 bytes even
    // if no terminator is there. Both endings are four characters long, so "field.gat" becomes
    // "field.rsw" without moving anything; a name with another ending, or one converted already,
    // is left alone.
    const size_t n = strnlen(name, 16);
    if (n >= 4 && std::memcmp(name + n - 4, ".gat", 4) == 0) std::memcpy(name + n - 4, ".rsw", 4);
}

bool UsesLoginBackground(ServiceType serviceType) {
    switch (serviceType) {
    case ServiceType::Korea:
    case ServiceType::America:
    case ServiceType::China:
    case ServiceType::Taiwan:
    case ServiceType::Malaysia:
    case ServiceType::Singapore:
    case ServiceType::Germany:
    case ServiceType::India:
    case ServiceType::Russia: return true;
    default: return false;
    }
}

int ClientTypeCode(int serverType, ServiceType serviceType) {
    if (serverType == 1) {
        // Indexed by ServiceNumber, so the entries must stay in the order of the service numbers.
        // The range test below must not admit a service that has no entry here.
        static const int codes[] = {2, 14, 9, 4, 5, 10, 13, 18, 16, 17, 20, 21, 22, 23, 25, 33};
        if (serviceType >= ServiceType::America && serviceType <= ServiceType::Vietnam)
            return codes[ServiceNumber(serviceType)];
        return serviceType == ServiceType::Uae ? 35 : 2;
    }
    if (serverType == 5) {
        // Only the services named here have a code under server type 5. The others get 0, whereas
        // the fallback under type 1 is 2.
        switch (serviceType) {
        case ServiceType::Japan: return 28;
        case ServiceType::Thai: return 29;
        case ServiceType::Indonesia: return 34;
        case ServiceType::Philippine: return 27;
        case ServiceType::Vietnam: return 32;
        default: return 0;
        }
    }
    // Used for server types other than 1 and 5; a service outside the tested range gets 0.
    static const int codes[] = {0, 1, 3, 4, 5, 7, 12, 15, 16, 17, 20, 21, 22, 23, 25, 26, 0, 30, 31, 35};
    if (serviceType >= ServiceType::America && serviceType <= ServiceType::Uae)
        return codes[ServiceNumber(serviceType)];
    return 0;
}

const char* GetServerLoadText(uint16_t userCount) {
    // The bounds are inclusive: 1000 users give message 825, 1001 give 826, and 10001 or more give
    // 829.
    if (userCount <= 1000) return MsgStr(825);
    if (userCount <= 3000) return MsgStr(826);
    if (userCount <= 6000) return MsgStr(827);
    if (userCount <= 10000) return MsgStr(828);
    return MsgStr(829);
}

// Joins an optional mark for a new server, the name, the merged-server text and a suffix chosen by
// service type and state. In the default case, server "A" in state 2 with 50 users reads "A"
// followed by message 609 filled in with 50.
std::string CharServerLine(const SERVER_ADDR& server, ServiceType serviceType) {
    std::string line;
    if (server.isNew == 1) line = MsgStr(482);
    line += server.name;
    const std::string merged = MergedServerText(server.name);
    if (!merged.empty()) line += " - " + merged;
    // Starts empty, so a service or state that writes no suffix adds nothing to the line.
    char suffix[512] = {};
    switch (serviceType) {
    case ServiceType::Philippine:
        if (server.state == 1) {
            std::snprintf(suffix, sizeof suffix, "%s", MsgStr(484));
        } else if (server.state <= 4) {
            // This service shows a word in place of the number: 1500 users read "(Normal)" and
            // 1501 read "(High)". A state above 4 gets no suffix.
            const uint16_t n = server.userCount;
            std::snprintf(suffix, sizeof suffix, "%s",
                          n <= 100    ? "(Ok)"
                          : n <= 1500 ? "(Normal)"
                          : n <= 4000 ? "(High)"
                                      : "(Extreme)");
        }
        break;
    // These services get no suffix, whatever the state of the server.
    case ServiceType::China:
    case ServiceType::Taiwan:
    case ServiceType::Thai:
    case ServiceType::Malaysia:
    case ServiceType::Singapore:
    case ServiceType::Brazil:
    case ServiceType::Vietnam:
    case ServiceType::Uae: break;
    default:
        switch (server.state) {
        case 1: std::snprintf(suffix, sizeof suffix, "%s", MsgStr(484)); break;
        case 0:
        case 2:
        case 3:
        case 4: {
            const int msg = server.state == 0 ? 483 : server.state == 2 ? 609 : server.state == 3 ? 762 : 763;
            const std::string users = FormatMsgText(MsgStr(msg), "d", static_cast<int>(server.userCount));
            std::snprintf(suffix, sizeof suffix, "%s", users.c_str());
            break;
        }
        default: break;
        }
    }
    return line + suffix;
}

std::string AccountWebPage() { return MsgStr(g_loginAccountType == 1 ? 1308 : 528); }

// Japan yields an empty string, so a caller has to cope with having no page to open.
std::string RegistrationWebPage(ServiceType serviceType) {
    switch (serviceType) {
    case ServiceType::Korea: return AccountWebPage();
    case ServiceType::America:
    case ServiceType::China: return g_registrationWeb;
    case ServiceType::Japan: return std::string();
    default: return MsgStr(528);
    }
}

std::string PasswordChangeWebPage() {
    tol::os::RegKey key;
    std::string page;
    // A fresh empty string is returned on failure, so nothing that a failed query may have left in
    // page gets out.
    if (!key.Open(tol::os::Hive::CurrentUser, kZoneKeySeedRegKey) || !key.QueryString("PasswordChangeWeb", page, 1024))
        return std::string();
    return page;
}

std::string MergedServerText(const std::string& serverName) {
    constexpr int kMergedServers = 4;
    XMLNode* info = GetClientInfoNode();
    if (!info || serverName.empty()) return std::string();
    // Counts the nodes looked at, not the matches. A node lacking a name or a merged text uses up
    // one of the four places too, and a fifth node is not consulted.
    int n = 0;
    for (XMLNode* m = info->FindChild("mergedserver"); m && n < kMergedServers;
         m = m->FindNextSibling("mergedserver"), ++n) {
        XMLNode* name = m->FindChild("name");
        XMLNode* merged = m->FindChild("merged");
        if (name && merged && name->GetText() == serverName) return merged->GetText();
    }
    return std::string();
}

std::string LoginAdapterAddressText() {
    tol::os::RegKey key;
    std::string text;
    // A non-empty registry value takes precedence over the address asked from the adapter.
    if (key.Open(tol::os::Hive::CurrentUser, kZoneKeySeedRegKey) && key.QueryString("AdapterAddress", text, 17) &&
        !text.empty())
        return text;
    // Drops whatever the failed query may have left before the adapter text is put in.
    text.clear();
    tol::net::AdapterAddressText(text);
    return text;
}

// ---- The mode ----

CLoginMode::CLoginMode()
    : m_screenShotAfterFrames(ScreenShotAfterFramesSwitch()),
      m_enterAfterFrames(EnvNumber("TOLCLIENT_ENTER_AFTER_FRAMES", 0)),
      m_screenShotSubState(EnvNumber("TOLCLIENT_SCREENSHOT_SUBSTATE", -1)) {
    m_nextKeepAlive = timeGetTime() + kKeepAliveInterval;
    // The tag is switched off for as long as this mode object lives; the destructor puts the saved
    // value back.
    m_savedCharsetTag = g_useCharsetTag;
    g_useCharsetTag = 0;
    m_subState = g_loginStartState;
}

CLoginMode::~CLoginMode() {
    g_useCharsetTag = m_savedCharsetTag;
    ClearSecret(m_password, sizeof m_password);
}

int CLoginMode::OnRun() {
    SetFadeInPending();  // the first frame fades the screen and the music in
    while (m_loopCond && !g_sysQuit) {
        // Comes before the frame, so a move requested during one frame is taken up between frames
        // and not in the middle of drawing.
        EnterPendingSubState();
        OnUpdate();
        ++m_subStateFrames;
    }
    FadeOut(false);
    return 1;
}

void CLoginMode::OnInit(const char*) {
    g_soundMgr.StopStream();
    g_mouse.ResetButtons();
    m_makeCharInfo = {5, 5, 5, 5, 5, 5, 0, 1};
    std::memset(m_makeCharName, 0, sizeof m_makeCharName);
    m_wallpaperName = kDefaultWallpaper;
    m_loopCond = 1;
    std::memset(m_email, 0, sizeof m_email);
    m_subState = g_loginStartState;
    m_subStateFrames = 0;
    // -1 means that no move is pending; PressTestEnter relies on the same value.
    m_nextSubState = -1;
    // Everything above must be set by now, because entering a sub-state already uses it. LS_LOGIN,
    // for one, may at once request LS_CONNECT_ACCOUNT, and resetting m_nextSubState after this
    // call would lose that request.
    OnChangeState(m_subState);
    // A special start holds for one run only. The next login mode starts at LS_LOGIN unless the
    // global is set again.
    g_loginStartState = LS_LOGIN;
    CallSeam(GetNetGameSeam().setFirstMapAfterLogin);
    CallSeam(GetNetSessionSeam().resetCharacterData);
    CallSeam(GetNetSessionSeam().preloadCommonSprites);
    if (g_soundOn) g_soundMgr.PlayStream("bgm\\01.mp3", true);
    // Until a billing record is filled in, the type reads as 0, for which PlayTimeText gives
    // message 100.
    m_billing.fill(0);
}

void CLoginMode::OnExit() {
    g_soundMgr.StopAllSamples();
    GetResMgr()->UnloadAllUnlocked();
    if (g_renderer) g_renderer->ReleaseSpriteTextures();
}

void CLoginMode::SetWallpaper() {
    // Remains null when the name is empty, the resource is not found or it is not a bitmap; the
    // window manager is then given null.
    CBitmapRes* bitmap = nullptr;
    if (!m_wallpaperName.empty())
        bitmap = dynamic_cast<CBitmapRes*>(GetResMgr()->Get(ResolveUIResName(m_wallpaperName).c_str()));
    g_windowMgr.SetWallpaper(bitmap);
}

void CLoginMode::OnUpdate() { RunFrame(true); }

// Runs a frame from inside a wait instead of from the loop of OnRun. It does not call
// EnterPendingSubState itself, so a requested move is left for that loop. Without poll, nothing
// happens once the mode or the program is ending; with poll, the connection is served first and
// the frame runs even then.
void CLoginMode::OnFrameInWait(bool poll) {
    if (poll) {
        GetTolConnection()->PollAndFlagError();
    } else if (!m_loopCond || g_sysQuit) {
        return;
    }
    RunFrame(false);
}

void CLoginMode::RunFrame(bool postDraw) {
    PumpWindowMessages();
    PollNetwork();
    SendKeepAlive();
    g_mouse.ReadState();
    g_windowMgr.ProcessInput();
    UpdateHook();
    // Messages or input handled above may have ended the mode, and a time-out handled now would
    // still open its failure box.
    if (m_loopCond) {
        CheckTimeout(m_subState);
        UpdateBalloon();
    }
    if (g_needRestore) {
        // Restored surfaces come back without their old contents, so the windows are marked for
        // redrawing and the wallpaper is handed over again before anything is drawn.
        g_needRestore = 0;
        g_3dDevice.RestoreAllSurfaces();
        g_windowMgr.InvalidateAll();
        SetWallpaper();
    }
    // An inactive full-screen program stops here: network, input and time-outs have had their
    // turn, but nothing is drawn and the test hooks are not reached.
    if (!g_isAppActive && g_isFullScreen) return;
    if (!g_renderer) return;

    g_renderer->Clear(true);
    g_windowMgr.OnProcess();
    if (UsesLoginBackground(g_serviceType)) {
        g_windowMgr.DrawLoginBackground();
        // For the services with a login background, the wallpaper appears only in the notice,
        // drawn after that background.
        if (m_subState == LS_NOTICE) g_windowMgr.DrawWallpaper();
    } else {
        g_windowMgr.DrawWallpaper();
    }
    g_windowMgr.Render();
    DrawMouseCursor();
    UpdateFadeIn();
    // Only a frame that DrawScene completes is shown and counted, so failed draws do not bring the
    // test switches nearer to their limits.
    if (g_renderer->DrawScene()) {
        if (postDraw) g_windowMgr.DrawLoginCodeText();
        // The screenshot takes the finished back buffer, before it is shown.
        ScreenShot();
        g_renderer->Flip(false);
        ++m_framesShown;
        ++m_framesShownInSubState;
    }
    TakeTestScreenShot();
    PressTestEnter();
}

void CLoginMode::TakeTestScreenShot() {
    if (m_screenShotAfterFrames <= 0 || m_framesShown < m_screenShotAfterFrames) return;
    // The age of the fade in milliseconds. Returning here loses nothing, since the count stays
    // reached and the next frame tests again.
    if (timeGetTime() - g_fadeStartTime < 255) return;
    const std::string folder = (g_startFolder.empty() ? std::string(".") : g_startFolder) + "/ScreenShot";
    char name[64];
    std::snprintf(name, sizeof name, "/login_after_%d_frames.bmp", m_screenShotAfterFrames);
    // Set to zero before quitting, so the shot is tried only once even if more frames are drawn.
    // The file name is built first because it contains the count.
    m_screenShotAfterFrames = 0;
    if (!tol::os::MakeDirectories(folder) || !g_renderer->SaveScreenShotBmp((folder + name).c_str(), nullptr))
        std::fprintf(stderr, "tolclient: the test screenshot %s%s was not written\n", folder.c_str(), name);
    // Also sent when the file could not be written, so that a test run ends either way.
    SendMsg(MM_QUIT);
}

void CLoginMode::PressTestEnter() {
    // m_subStateEntries grows with each entry, so the comparison allows one press per entry, and
    // another when the same sub-state is entered again. An open box or a pending move only
    // postpones the press.
    if (m_enterAfterFrames <= 0 || m_enteredSubState == m_subStateEntries || !WaitsForEnter(m_subState) ||
        m_framesShownInSubState < m_enterAfterFrames || g_windowMgr.IsModalBoxOpen() || m_nextSubState != -1)
        return;
    // The shot shows the sub-state as it stands, not part-way through its fade-in.
    const bool shot = m_subState == m_screenShotSubState;
    if (shot && timeGetTime() - g_fadeStartTime < 255) return;
    // Recorded before the key goes out: if handling the key runs a frame, that frame comes back
    // here and must not press again.
    m_enteredSubState = m_subStateEntries;
    if (shot) {
        const std::string folder = (g_startFolder.empty() ? std::string(".") : g_startFolder) + "/ScreenShot";
        const std::string name = folder + "/login_substate_" + std::to_string(m_subState) + ".bmp";
        if (!tol::os::MakeDirectories(folder) || !g_renderer->SaveScreenShotBmp(name.c_str(), nullptr))
            std::fprintf(stderr, "tolclient: the test screenshot %s was not written\n", name.c_str());
    }
    g_windowMgr.OnKeyDown(tol::os::VK_RETURN, 0, true);
}

int CLoginMode::Box(const char* text, int type, bool append) {
    return g_windowMgr.ErrorMsg(text, type, 0, append, 0, kMessageCaption);
}

// May return null. LS_CONNECT_ACCOUNT keeps the window after a digest key request, because
// CheckTimeout needs it to show the cancel button; the other callers drop the result and leave the
// window to RemoveAllWindows.
UIWindow* CLoginMode::OpenWaitWnd(int msgId) {
    UIWindow* wait = g_windowMgr.MakeWindow(WID_WAITWND);
    if (wait) CallSeam(GetNetUIWindowSeam().setWaitText, wait, MsgStr(msgId));
    return wait;
}

// okMsg is passed to the window and also picks the list that supplies the lines. Line i must stay
// entry i, because SendMsg uses the chosen number as an index into that same list.
void CLoginMode::OpenListWnd(int okMsg, const char* regName) {
    UIWindow* list = g_windowMgr.MakeWindow(WID_SELECTSERVERWND);
    if (!list) return;
    list->SendMsg(nullptr, UM_INIT, okMsg, reinterpret_cast<intptr_t>(regName), 0, 0);
    auto addLines = [&](const std::vector<ServerListEntry>& entries) {
        for (const ServerListEntry& e : entries) CallSeam(GetNetUIWindowSeam().addListLine, list, e.display, e.balloon);
    };
    if (okMsg == MM_SELECT_LOGINSERVER) addLines(m_loginServers);
    if (okMsg == MM_SELECT_LOGINSERVER2) addLines(m_subServers);
    if (okMsg == MM_SELECT_SERVER)
        for (int i = 0; i < m_serverCount; ++i)
            CallSeam(GetNetUIWindowSeam().addListLine, list, CharServerLine(m_servers[i], g_serviceType),
                     std::string());
    if (okMsg == MM_SELECT_ZONE)
        for (const MapStateEntry& e : m_zoneList) {
            // The display name is looked up under the ".rsw" form of the map name; without a
            // lookup function the converted name itself is shown.
            std::string rsw = e.mapName;
            if (rsw.size() >= 4 && rsw.compare(rsw.size() - 4, 4, ".gat") == 0) rsw.replace(rsw.size() - 4, 4, ".rsw");
            CallSeam(GetNetUIWindowSeam().addListLine, list, CallSeamOr(GetNetSessionSeam().mapDisplayName, rsw, rsw),
                     std::string());
        }
    list->SendMsg(nullptr, UM_SETSELECT, 0, 0, 0, 0);
    if (okMsg == MM_SELECT_LOGINSERVER || okMsg == MM_SELECT_LOGINSERVER2)
        list->SendMsg(nullptr, UM_SHOWEXIT, 0, 0, 0, 0);
}

void CLoginMode::ConnectFailed() {
    // The connection is closed whatever the box answers; kStayAnswer only prevents the move back
    // to LS_LOGIN.
    GetTolConnection()->Disconnect();
    if (Box(MsgStr(1), 1, true) != kStayAnswer) {
        g_waitCharServerAid = false;
        m_nextSubState = LS_LOGIN;
    }
}

// Takes the packet by value so that the wipe reaches a buffer of its own. A builder's temporary is
// moved in and leaves no second copy, but a caller passing a named vector would keep its own
// unwiped one.
void CLoginMode::Send(std::vector<uint8_t> packet) {
    GetOutbox().SendInPlace(packet);
    // The queue holds what leaves; this copy may carry a password or a token.
    ClearSecret(packet.data(), packet.size());
}

void CLoginMode::OnChangeState(int s) {
    // CheckTimeout counts from here, before any Connect below, so the time spent connecting uses
    // up part of the limit.
    m_stateTime = timeGetTime();
    ++m_subStateEntries;
    m_framesShownInSubState = 0;
    g_windowMgr.RemoveAllWindows();
    // The wait window was among those just removed, and CheckTimeout would otherwise send messages
    // through a dead pointer.
    m_waitWnd = nullptr;
    g_showEventItemOverlay = 0;
    m_connected = true;
    CTolConnection* conn = GetTolConnection();

    switch (s) {
    case LS_NOTICE: {
        m_wallpaperName = g_serviceType == ServiceType::Korea ? kWarningWallpaperHome : kWarningWallpaper;
        SetWallpaper();
        if (UIWindow* w = g_windowMgr.MakeWindow(WID_NOTICECONFIRMWND))
            w->SendMsg(nullptr, UM_INIT, MM_GOTO_ACCOUNTLIST, 0, 0, 0);
        break;
    }
    case LS_AGREEMENT: {
        // Shows the wallpaper that was named before and only then sets the default, which takes
        // effect at the next SetWallpaper.
        SetWallpaper();
        m_wallpaperName = kDefaultWallpaper;
        if (UIWindow* w = g_windowMgr.MakeWindow(WID_SAYDIALOGWND)) {
            w->Resize(400, 300);
            // Centres a 640 by 480 area on the screen and puts the window 120 right and 90 down
            // inside it, which centres the 400 by 300 window as well. On a 1024 by 768 screen that
            // gives (312, 234).
            w->Move((UIScreenWidth() - 640) / 2 + 120, (UIScreenHeight() - 480) / 2 + 90);
            w->SendMsg(nullptr, UM_ADDBITMAPBUTTON, 142, reinterpret_cast<intptr_t>("btn_disagree"), 0, 0);
            w->SendMsg(nullptr, UM_ADDBITMAPBUTTON, 159, reinterpret_cast<intptr_t>("btn_agree"), 0, 0);
            // No NPC speaks here; the text wraps wider than an NPC's.
            w->SendMsg(nullptr, UM_ADDNPCTEXT, reinterpret_cast<intptr_t>(GetEulaText().c_str()), 0,
                       g_serviceType == ServiceType::Indonesia ? 53 : 58, 0);
            w->SendMsg(nullptr, UM_INIT, MM_GOTO_ACCOUNTLIST, 0, 0, 0);
        }
        break;
    }
    case LS_LOGINSERVERS:
        // False also when the list is to stay hidden, even though its entries have been read; the
        // login then follows without a choice.
        if (ReadServerList()) {
            m_wallpaperName = kDefaultWallpaper;
            SetWallpaper();
            OpenListWnd(MM_SELECT_LOGINSERVER, "NUMACCOUNT");
        } else {
            SendMsg(MM_GOTO_LOGIN);
        }
        break;
    case LS_LOGIN:
        m_wallpaperName = kDefaultWallpaper;
        SetWallpaper();
        if (g_tokenLogin) {
            // The flag is used up here. ConnectFailed, MM_SOCKETERROR and MM_DISCONNECT lead back
            // to this sub-state, so unless the flag has been set again they end in the quit below.
            g_tokenLogin = 0;
            m_nextSubState = LS_CONNECT_ACCOUNT;
        } else {
            // Only the token logs in: a second arrival here ends the program.
            g_modeMgr.Quit();
        }
        break;
    case LS_CONNECT_ACCOUNT:
        m_wallpaperName = kDefaultWallpaper;
        SetWallpaper();
        m_connected = conn->Connect(MakeServerAddr(g_serverAddr, std::atoi(g_serverPort.c_str())));
        if (!m_connected) {
            ConnectFailed();
            break;
        }
        // Comes after the connection is up and before the first packet, because sending takes
        // values from the key generator.
        SeedPacketKey(0, 0, 0);
        if (g_passwordEncrypt) {
            // With password encryption the digest key has to be asked for first, so the login
            // packet is not sent from here.
            Send(BuildDigestKeyRequest());
            m_waitWnd = OpenWaitWnd(122);
        } else {
            SendLoginPacket();
            OpenWaitWnd(122);
        }
        break;
    case LS_CONNECT_CHAR: {
        m_wallpaperName = kDefaultWallpaper;
        SetWallpaper();
        CallSeam(GetNetSessionSeam().resetPartyBooking);
        // Both servers are reached through the same connection object, so the account server is
        // left before the character server is called.
        conn->Disconnect();
        m_connected = conn->Connect(g_charServerAddr);
        if (!m_connected) {
            ConnectFailed();
            break;
        }
        SeedPacketKey(0, 0, 0);
        NetSessionSeam& session = GetNetSessionSeam();
        Send(BuildCharServerEntry(CallSeamOr(session.accountId, 0u), CallSeamOr(session.loginKey1, 0u),
                                  CallSeamOr(session.loginKey2, 0u),
                                  static_cast<uint8_t>(CallSeamOr(session.getSex, 0))));
        // Set once the entry packet has been handed over. ConnectFailed and the messages that
        // disconnect on the way to LS_LOGIN clear it, so it does not carry over into the next
        // login.
        g_waitCharServerAid = true;
        OpenWaitWnd(122);
        break;
    }
    case LS_CHARSERVERS:
        m_wallpaperName = kDefaultWallpaper;
        SetWallpaper();
        OpenListWnd(MM_SELECT_SERVER, "NUMSERVER");
        break;
    case LS_SELECTCHAR:
    case LS_USERVER_SELECTCHAR:
        // A screen wave the last play's character started does not run on in the next.
        g_screenWaveCount = 0;
        g_screenWaveMode = 0;
        CallSeam(GetNetSessionSeam().resetLastPlay, s == LS_SELECTCHAR);
        m_wallpaperName = kDefaultWallpaper;
        SetWallpaper();
        if (UIWindow* w = g_windowMgr.MakeWindow(s == LS_SELECTCHAR ? WID_SELECTCHARWND : 127))
            CallSeam(GetNetUIWindowSeam().setCharCount, w, m_charCount);
        break;
    case LS_MAKECHAR:
        m_wallpaperName = kDefaultWallpaper;
        SetWallpaper();
        g_windowMgr.MakeWindow(WID_MAKECHARWND);
        break;
    case LS_SELECT:
        m_wallpaperName = kDefaultWallpaper;
        SetWallpaper();
        Send(BuildSelectChar(static_cast<uint8_t>(g_selectedSlot)));
        OpenWaitWnd(122);
        break;
    case LS_MAKE: {
        m_wallpaperName = kDefaultWallpaper;
        SetWallpaper();
        Send(BuildMakeChar(g_newCharInfo, static_cast<uint8_t>(g_selectedSlot)));
        OpenWaitWnd(123);
        break;
    }
    case LS_DELETE: {
        m_wallpaperName = kDefaultWallpaper;
        SetWallpaper();
        // The delete packet names the character by its id and not by its slot; the id stays 0 when
        // no record has the selected slot.
        uint32_t gid = 0;
        for (const CHARACTER_INFO& c : m_charSlots)
            if (c.Slot() == g_selectedSlot) {
                gid = c.Gid();
                break;
            }
        if (g_serviceType == ServiceType::America || g_serviceType == ServiceType::Germany ||
            g_serviceType == ServiceType::Brazil) {
            Send(BuildDeleteCharWithMail(gid, m_email));
        } else {
            // For these services m_email carries a check text, of which exactly six bytes are
            // sent, with no place for a terminator.
            char check[6];
            std::memcpy(check, m_email, 6);
            // For Korea a text shorter than six characters is made empty by zeroing its first
            // byte: "12345" leaves check[5] at 0, so check[0] becomes 0 too.
            if (g_serviceType == ServiceType::Korea && check[5] == 0) check[0] = 0;
            Send(BuildDeleteCharWithCheck(gid, check));
        }
        OpenWaitWnd(124);
        break;
    }
    case LS_ZONE: EnterZone(); break;
    case LS_SUBSERVERS:
        if (ReadSubServerList(m_loginServerIndex)) {
            m_wallpaperName = kDefaultWallpaper;
            SetWallpaper();
            OpenListWnd(MM_SELECT_LOGINSERVER2, "NUMACCOUNT");
        } else {
            SendMsg(MM_GOTO_LOGIN);
        }
        break;
    case LS_MAPCHOICE: OpenListWnd(MM_SELECT_ZONE, "NUMZONE"); break;
    case LS_MAPCHOSEN:
        // MM_SELECT_ZONE has cut the list down to the chosen map, so element 0 is the choice and
        // not merely the first map offered.
        Send(BuildSelectCharMap(static_cast<uint8_t>(g_selectedSlot),
                                static_cast<uint8_t>(m_zoneList.empty() ? 0 : m_zoneList[0].index)));
        OpenWaitWnd(122);
        break;
    default: break;
    }
}

void CLoginMode::SendKeepAlive() {
    if (m_subState != LS_SELECTCHAR && m_subState != LS_MAKECHAR && m_subState != LS_DELETE &&
        m_subState != LS_USERVER_SELECTCHAR)
        return;
    const uint32_t now = timeGetTime();
    if (TimeDiff(now, m_nextKeepAlive) <= 0) return;
    // Counted from now and not from the time that was missed, so a long stay in other sub-states
    // is followed by one ping and not by a burst.
    m_nextKeepAlive = now + kKeepAliveInterval;
    Send(BuildCharServerPing(CallSeamOr(GetNetSessionSeam().accountId, 0u)));
}

void CLoginMode::CheckTimeout(int s) {
    // The difference is signed, which is why the limits are cast below: compared as unsigned, a
    // negative difference would become huge and count as a time-out.
    const int32_t waited = TimeDiff(timeGetTime(), m_stateTime);
    if (s == LS_CONNECT_ACCOUNT) {
        const uint32_t limit = g_serviceType == ServiceType::Thai ? kConnectTimeoutLong : kConnectTimeout;
        // Thai players are offered a cancel button after 15000 ms, and the attempt is given up
        // only after 120000 ms. Elsewhere 15000 ms is already the end.
        if (g_serviceType == ServiceType::Thai && waited > static_cast<int32_t>(kConnectTimeout) && m_waitWnd) {
            m_waitWnd->SendMsg(nullptr, UM_SHOWCANCEL, 0, 0, 0, 0);
            m_waitWnd->Invalidate();
        }
        if (waited > static_cast<int32_t>(limit)) SendMsg(MM_CANCELCONNECT);
    } else if (s == LS_CONNECT_CHAR || s == LS_ZONE) {
        if (waited > static_cast<int32_t>(kConnectTimeout)) {
            // Once: the next time-out counts from here.
            m_stateTime = timeGetTime();
            ConnectFailed();
        }
    }
}

// ---- Server lists ----

namespace {

ServerListEntry EntryOf(XMLNode* node) {
    // A child element that is missing leaves its field empty, so display, desc and balloon are
    // each optional.
    ServerListEntry e;
    if (XMLNode* c = node->FindChild("display")) e.display = c->GetText();
    if (XMLNode* c = node->FindChild("desc")) e.desc = c->GetText();
    if (XMLNode* c = node->FindChild("balloon")) e.balloon = c->GetText();
    return e;
}

}  // namespace

bool CLoginMode::ReadServerList() {
    // The XML is read only while the list is empty. The result tells whether the list should be
    // shown, not whether this call read anything.
    if (!m_loginServers.empty()) return !g_hideAccountList;
    XMLNode* info = GetClientInfoNode();
    if (!info) return false;
    XMLNode* c = info->FindChild("connection");
    if (!c) return false;
    for (; c; c = c->FindNextSibling("connection")) m_loginServers.push_back(EntryOf(c));
    return !g_hideAccountList;
}

bool CLoginMode::ReadSubServerList(int index) {
    // A filled list is reused without looking at index, so it must be emptied before another
    // connection's entries can appear; MM_SELECT_LOGINSERVER2 does that.
    if (!m_subServers.empty()) return !g_hideAccountList;
    XMLNode* info = GetClientInfoNode();
    if (!info) return false;
    XMLNode* c = info->FindChild("connection");
    if (!c) return !g_hideAccountList;
    for (int i = 0; i < index && c; ++i) c = c->FindNextSibling("connection");
    // An index of -1, stored when no login server was chosen, skips the loop above and leaves c at
    // the first connection, so it needs a test of its own. An index past the last connection
    // leaves c null.
    if (!c || index < 0) return !g_hideAccountList;
    if (XMLNode* sub = c->FindChild("subconnection")) {
        for (; sub; sub = sub->FindNextSibling("subconnection")) m_subServers.push_back(EntryOf(sub));
    } else {
        // A connection without sub-connections is listed itself, so the player still finds one
        // line to choose.
        m_subServers.push_back(EntryOf(c));
    }
    return !g_hideAccountList;
}

// ---- Mode messages ----

int CLoginMode::SendMsg(int msg, intptr_t a, intptr_t b, intptr_t c) {
    CTolConnection* conn = GetTolConnection();
    switch (msg) {
    case MM_COMMAND:
        switch (a) {
        case MM_MAKECHAR: m_nextSubState = LS_MAKECHAR; break;
        case MM_SELECTCHAR: m_nextSubState = LS_SELECT; break;
        case MM_BACKTO_SELECTCHAR: m_nextSubState = LS_SELECTCHAR; break;
        // As a command, MM_BACK acts only in the character select and returns to the server list.
        // As a message of its own, further down, it acts in the server list and the map choice.
        case MM_BACK:
            if (m_subState == LS_SELECTCHAR) {
                g_windowMgr.RemoveAllWindows();
                conn->Disconnect();
                m_nextSubState = LS_CHARSERVERS;
            }
            break;
        case MM_DELETECHAR: m_nextSubState = LS_DELETE; break;
        default: break;
        }
        return 0;
    case MM_SOCKETERROR:
        conn->Disconnect();
        if (Box(MsgStr(2), 0, true) != kStayAnswer) {
            g_waitCharServerAid = false;
            m_nextSubState = LS_LOGIN;
        }
        return 0;
    case MM_GETCHARSLOT:
    case MM_GETNEWCHARSLOT: {
        // A pointer does not fit the int result: it goes to *b (a CHARACTER_INFO**),
        // and the result tells whether there was one.
        CHARACTER_INFO* found = msg == MM_GETCHARSLOT ? GetCharSlot(static_cast<int>(a)) : GetNewCharSlot();
        // A lookup by slot has the slot in a and the output pointer in b; a lookup of the new
        // record has the output pointer in a.
        const intptr_t out = msg == MM_GETCHARSLOT ? b : a;
        if (out) *reinterpret_cast<CHARACTER_INFO**>(out) = found;
        return found ? 1 : 0;
    }
    case MM_GETEMAIL:
    case MM_GETCHARNAME:
    case MM_GETMAKECHARINFO: {
        // The caller gets the mode's own buffer and not a copy: writing to it changes the mode
        // directly, and the pointer must not outlive the mode.
        void* buffer = msg == MM_GETEMAIL      ? static_cast<void*>(m_email)
                       : msg == MM_GETCHARNAME ? static_cast<void*>(m_makeCharName)
                                               : static_cast<void*>(m_makeCharInfo.data());
        if (a) *reinterpret_cast<void**>(a) = buffer;
        return 1;
    }
    case MM_GOTO_LOGIN:
        g_waitCharServerAid = false;
        m_nextSubState = LS_LOGIN;
        return 0;
    case MM_REQ_LOGIN: m_nextSubState = LS_CONNECT_ACCOUNT; return 0;
    case MM_SELECT_SERVER:
        m_serverIndex = static_cast<int>(a);
        if (a < 0 || a >= m_serverCount) return 0;
        {
            const SERVER_ADDR& s = m_servers[static_cast<size_t>(a)];
            // State 3 is refused with a message, and entering LS_CHARSERVERS again opens a fresh
            // list.
            if (s.state == 3) {
                Box(MsgStr(764));
                m_nextSubState = LS_CHARSERVERS;
                return 0;
            }
            CallSeam(GetNetSessionSeam().setServerName, std::string(s.name));
            g_serverNameCopy = s.name;
            char ip[16];
            std::snprintf(ip, sizeof ip, "%d.%d.%d.%d", s.ip[0], s.ip[1], s.ip[2], s.ip[3]);
            g_charServerAddr = MakeServerAddr(ip, s.port);
            g_charServerRawIp =
                uint32_t(s.ip[0]) | uint32_t(s.ip[1]) << 8 | uint32_t(s.ip[2]) << 16 | uint32_t(s.ip[3]) << 24;
            m_nextSubState = LS_CONNECT_CHAR;
        }
        return 0;
    case MM_REQ_MAKECHAR: m_nextSubState = LS_MAKE; return 0;
    case MM_BACK:
        if (m_subState == LS_CHARSERVERS) {
            conn->Disconnect();
            g_waitCharServerAid = false;
            m_nextSubState = LS_LOGIN;
        } else if (m_subState == LS_MAPCHOICE) {
            m_nextSubState = LS_SELECTCHAR;
        }
        return 0;
    case MM_SETPASSWORD: CopyBounded(m_password, a); return 0;
    case MM_SETUSERID:
        CopyBounded(m_userId, a);
        // Taken from the bounded copy and not from the text passed in, so both hold the same,
        // possibly cut, name.
        g_loginUserId = m_userId;
        return 0;
    case MM_SETCHARINFO: SetCharInfo(); return 0;
    case MM_DISCONNECT:
        conn->Disconnect();
        g_waitCharServerAid = false;
        m_nextSubState = LS_LOGIN;
        return 0;
    case MM_SETEMAIL:
        g_windowMgr.InvalidateAll();
        CopyBounded(m_email, a);
        return 0;
    case MM_SETCHARNAME: CopyBounded(m_makeCharName, a); return 0;
    case MM_SETMAKECHARINFO:
        // The whole array is copied, so the source must hold as many 32-bit values as
        // m_makeCharInfo; null keeps the stored ones.
        if (a) std::memcpy(m_makeCharInfo.data(), reinterpret_cast<const int32_t*>(a), sizeof m_makeCharInfo);
        return 0;
    case MM_GOTO_ACCOUNTLIST:
        // 142 is the code LS_AGREEMENT gives to its disagree button, so refusing the agreement
        // quits the program.
        if (b == 142)
            CMode::SendMsg(MM_QUIT);
        else
            m_nextSubState = LS_LOGINSERVERS;
        return 0;
    case MM_SELECT_LOGINSERVER: {
        // An index that names no login server is no choice.
        const int n = static_cast<int>(m_loginServers.size());
        const int index = (a >= 0 && a < n) ? static_cast<int>(a) : -1;
        m_loginServerIndex = index;
        g_loginServerIndexCopy = index;
        if (index >= 0) SelectConnection(index);
        // For the Uae service the second connection means Arabic; any other choice, including
        // none, means English.
        if (g_serviceType == ServiceType::Uae) SwitchLanguage(index == 1);
        // The Thai service passes through the sub-server list first, which is read for the index
        // stored above.
        m_nextSubState = g_serviceType == ServiceType::Thai ? LS_SUBSERVERS : LS_LOGIN;
        return 0;
    }
    case MM_GETPLAYTIMETEXT:
        if (a) {
            const std::string text = PlayTimeText();
            // The caller must supply kPlayTimeTextSize bytes; a longer text is cut to leave room
            // for the terminator.
            char* out = reinterpret_cast<char*>(a);
            const size_t n = std::min(text.size(), size_t(kPlayTimeTextSize - 1));
            std::memcpy(out, text.data(), n);
            out[n] = 0;
        }
        return 0;
    case MM_CANCELCONNECT:
        conn->Disconnect();
        if (Box(MsgStr(1), 1, true) != kStayAnswer) {
            g_waitCharServerAid = false;
            m_nextSubState = LS_LOGIN;
        }
        return 0;
    case MM_SELECT_LOGINSERVER2:
        m_subServerIndex = static_cast<int>(a);
        // Emptied so that the next visit reads the sub-servers of whichever connection is chosen
        // then.
        m_subServers.clear();
        ReadSubConnections(m_loginServerIndex, static_cast<int>(a));
        m_nextSubState = LS_LOGIN;
        return 0;
    case MM_SELECT_ZONE:
        if (a < 0 || a >= static_cast<intptr_t>(m_zoneList.size())) return 0;
        {
            // Copied out first, because assign must not be given a reference to an element of the
            // vector it is overwriting.
            const MapStateEntry chosen = m_zoneList[static_cast<size_t>(a)];
            m_zoneList.assign(1, chosen);
        }
        m_nextSubState = LS_MAPCHOSEN;
        return 0;
    default:
        // Only messages that neither this switch nor SendLoginWindowRequest takes reach the base
        // class.
        if (SendLoginWindowRequest(msg, a, b, c)) return 0;
        return CMode::SendMsg(msg, a, b, c);
    }
}

void CLoginMode::SwitchLanguage(bool arabic) {
    g_windowMgr.m_languageFlag = arabic ? 1 : 0;
    if (g_language) g_language->SetLanguageFolder(arabic ? "uae\\" : "english\\", arabic ? 1 : 9);
    // Comes after the folder change, so that the reload runs with the new language in place.
    CallSeam(GetNetSessionSeam().reloadTalkTables);
}

std::string CLoginMode::PlayTimeText() const {
    tol::ByteReader r(m_billing.data(), m_billing.size());
    // Byte 0 is skipped. Then come three 32-bit numbers: the type and two values whose use depends
    // on that type.
    r.seek(1);
    auto be = [&r]() {
        // The most significant byte comes first: 00 00 01 2C is 300, which as a type selects
        // message 535.
        uint8_t b[4] = {};
        r.bytes(b, 4);
        return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
    };
    // Each call advances the reader, so the order of these three declarations is the order of the
    // fields.
    const uint32_t type = be(), first = be(), second = be();
    char text[kPlayTimeTextSize] = {};
    const auto put = [&](const std::string& s) { std::snprintf(text, sizeof text, "%s", s.c_str()); };
    // Splits seconds into hours, minutes and seconds: 3725 becomes 1, 2 and 5.
    auto hms = [&](int id, uint32_t v) { put(FormatMsgText(MsgStr(id), "uuu", v / 3600, v / 60 % 60, v % 60)); };
    switch (type) {
    case 100: put(FormatMsgText(MsgStr(533), "u", first / 60)); break;
    case 200: hms(534, first); break;
    case 300: std::snprintf(text, sizeof text, "%s", MsgStr(535)); break;
    // Shows the span between the two values: 100 and 3825 give 3725 seconds. Both are unsigned, so
    // this relies on second not being below first.
    case 400: hms(536, second - first); break;
    case 500:
        // A first value of zero selects a message that takes second as a plain number instead of a
        // time.
        if (first == 0)
            put(FormatMsgText(MsgStr(538), "u", second));
        else
            hms(537, first);
        break;
    case 600: std::snprintf(text, sizeof text, "%s", MsgStr(539)); break;
    case 700: std::snprintf(text, sizeof text, "%s", MsgStr(540)); break;
    case 800: std::snprintf(text, sizeof text, "%s", MsgStr(541)); break;
    default: std::snprintf(text, sizeof text, "%s", MsgStr(100)); break;
    }
    return text;
}

void CLoginMode::SetCharInfo() {
    // The short-cuts and skill levels are kept per slot: the slot is set first.
    CallSeam(GetNetSessionSeam().setCharSlot, g_selectedSlot);
    g_windowMgr.LoadShortcutItem();
    g_windowMgr.LoadSkillUseLevelInfo();
    // If no record has the selected slot, setPlayer is not called, although the slot and its
    // short-cuts have already been switched.
    for (const CHARACTER_INFO& c : m_charSlots)
        if (c.Slot() == g_selectedSlot) {
            CallSeam(GetNetSessionSeam().setPlayer, g_selectedSlot, c);
            return;
        }
}

// Compares the slot number inside each record, because the position in m_charSlots need not be the
// slot. The result points into that container and holds only until the container changes.
CHARACTER_INFO* CLoginMode::GetCharSlot(int slot) {
    for (CHARACTER_INFO& c : m_charSlots)
        if (c.Slot() == slot) return &c;
    return nullptr;
}

// Takes the last record as the new one, so a character just made has to be appended at the end.
// Null when there are no records.
CHARACTER_INFO* CLoginMode::GetNewCharSlot() { return m_charSlots.empty() ? nullptr : &m_charSlots.back(); }

CLoginMode* GetLoginMode() {
    // Null in any mode but the login, so a caller that can run elsewhere must test the result.
    return g_modeMgr.GetModeType() == MODE_LOGIN ? dynamic_cast<CLoginMode*>(g_modeMgr.GetCurMode()) : nullptr;
}
