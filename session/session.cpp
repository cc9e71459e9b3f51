/*
 * Brings the session from empty to ready and turns changes of player values into window updates.
 * Init resets the state, drops the Lua bridge and reads the map property table; Start then seeds
 * the random numbers, runs the table steps in order, the Lua scripts among them, and loads the
 * options. The setters here store a member and then notify the interface: HP and SP go through
 * OnHpSpChanged, the stat arrays and the job through InvalidatePlayerDataWnds. Windows are looked
 * up by id, and a message to a window that is not found is dropped.
 */
#include "session/session.h"
#include "session/manner_filter.h"

#include "app/client_info.h"
#include "app/embed_font.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "net/login_mode.h"
#include "platform/os/clock.h"
#include "platform/os/process.h"
#include "platform/os/registry.h"
#include "session/manner_filter.h"
#include "session/session_internal.h"
#include "session/session_seams.h"
#include "session/tables/item_tables.h"
#include "session/text_utils.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

#include <cstdlib>
#include <cstring>

CSession g_session;

// The object is built on the first call, so it is usable whatever the order of static
// initialisation, and later calls return the same one. The three accessors below work alike.
SessionGameSeam& GetSessionGameSeam() {
    static SessionGameSeam seam;
    return seam;
}

SessionWorldSeam& GetSessionWorldSeam() {
    static SessionWorldSeam seam;
    return seam;
}

SessionActorSeam& GetSessionActorSeam() {
    static SessionActorSeam seam;
    return seam;
}

SessionWindowSeam& GetSessionWindowSeam() {
    static SessionWindowSeam seam;
    return seam;
}

namespace session_detail {

bool GameModeRuns() { return GameMode() != nullptr; }

// Null unless the manager is in game mode and also holds a current mode, so callers can test this
// one pointer instead of asking for the type first.
CMode* GameMode() { return g_modeMgr.GetModeType() == MODE_GAME ? g_modeMgr.GetCurMode() : nullptr; }

// The range test must come before the array access, since an id out of range would index past
// m_windowRefs. The stored reference wins; GetWindow is asked only when that slot is null.
UIWindow* OpenWindow(int id) {
    if (id < 0 || id >= kWindowIdCount) return nullptr;
    if (UIWindow* w = g_windowMgr.m_windowRefs[static_cast<size_t>(id)]) return w;
    return g_windowMgr.GetWindow(id);
}

void SendToWindow(int id, int msg) {
    if (UIWindow* w = OpenWindow(id)) w->SendMsg(nullptr, msg, 0, 0, 0, 0);
}

}  // namespace session_detail

namespace {

// "용병", the mercenary's name until the server names it.
constexpr const char* kDefaultMercName = "\277\353\272\264";
// About 155 MiB. ResetPlayerValues compares with "less than", so a machine with exactly this
// amount does not count as low on memory.
constexpr uint64_t kLowMemoryBytes = 163000000;
using session_detail::GameModeRuns;
using session_detail::OpenWindow;

void Redraw(UIWindow* window) {
    window->Invalidate();
    window->InvalidateAll();
}

// The scripts of the start-up list, in their groups.
constexpr const char* kBaseScripts[] = {"Lua Files\\MsgString_KR", "Lua Files\\Common", "Lua Files\\wndInfo",
                                        "Lua Files\\HotKey"};
constexpr const char* kNameScripts[] = {
    "Lua Files\\Emotion\\EmotionList_F", "Lua Files\\Emotion\\EmotionList", "Lua Files\\DataInfo\\NPCIdentity",
    "Lua Files\\DataInfo\\jobName_F",    "Lua Files\\DataInfo\\jobName",    "Lua Files\\DataInfo\\AccessoryId",
    "Lua Files\\DataInfo\\accName_F",    "Lua Files\\DataInfo\\accName",    "xofyldas"};
constexpr const char* kSkillScripts[] = {"Lua Files\\SkillInfoz\\jobinheritlist",
                                         "Lua Files\\SkillInfoz\\SkillID",
                                         "Lua Files\\SkillInfoz\\SkillInfoList",
                                         "Lua Files\\SkillInfoz\\SkillDescript",
                                         "Lua Files\\SkillInfoz\\skilltreeview",
                                         "Lua Files\\SkillInfoz\\SkillInfo_F",
                                         "Lua Files\\StateIcon\\EFSTIDs",
                                         "Lua Files\\StateIcon\\StateIconInfo",
                                         "Lua Files\\StateIcon\\StateIconInfo_F",
                                         "lua files\\seekparty\\party_booking_config",
                                         "lua files\\seekparty\\party_booking_function"};
constexpr const char* kOptionScripts[] = {"Lua Files\\OptionInfo\\OptionInfo", "Lua Files\\OptionInfo\\OptionInfo_F"};
// The files the client writes for the user run as data only: what they hold is the
// user's, not the game's.
constexpr const char* kUserKeysScript = "UserKeys";
constexpr const char* kUserOptionScript = "OptionInfo";
constexpr const char* kLastScripts[] = {"Lua Files\\Admin\\PCIdentity",
                                        "Lua Files\\RidingSprEditInfo\\RidingSprEditInfo_F",
                                        "Lua Files\\RidingSprEditInfo\\RidingSprEditInfo"};

// N is deduced from the array argument, so a script added to one of the lists is loaded without a
// count to update.
template <size_t N>
void LoadScripts(CLuaBridge& bridge, const char* const (&names)[N]) {
    // A failing script has shown its box; the list goes on.
    for (const char* name : names) bridge.LoadScript(name);
}

// One step of the table initialisation.
struct TableStep {
    // Used only as the argument of the trace.
    const char* name;
    // A plain function pointer: the lambdas of the table capture nothing and so convert to it,
    // which lets the table be constexpr.
    int (*run)(CSession&);
};

// Drops the loader's result, so a table that fails to load still counts as 1 and the steps after
// it run as usual.
int Done(bool) { return 1; }

// The array order is the run order. The result of the last entry becomes the result of
// RunInitTables, so a step appended after mapPosTable.txt would replace the value callers get.
constexpr TableStep kTableSteps[] = {
    {"weapon attack sounds",
     [](CSession& s) {
         s.InitWeaponAttackWaveTable();
         return 1;
     }},
    {"weapon hit sounds",
     [](CSession& s) {
         s.InitWeaponHitWaveTable();
         return 1;
     }},
    {"job hit sounds",
     [](CSession& s) {
         s.InitJobHitWaveTable();
         return 1;
     }},
    {"mapObjLightTable.txt", [](CSession& s) { return Done(s.LoadMapObjLightTable()); }},
    {"mp3NameTable.txt", [](CSession& s) { return Done(s.LoadMp3NameTable()); }},
    {"indoorRswTable.txt", [](CSession& s) { return Done(s.LoadIndoorRswTable()); }},
    {"ViewPointTable.txt", [](CSession& s) { return Done(s.LoadViewPointTable()); }},
    {"skill effect ids",
     [](CSession& s) {
         s.InitSkillIdTables();
         return 1;
     }},
    {"message strings",
     [](CSession&) {
         LoadMsgStrings();
         return 1;
     }},
    {"manner.txt", [](CSession&) { return Done(g_mannerFilter.Load("manner.txt")); }},
    {"talk tables",
     [](CSession& s) {
         s.LoadTalkXmlTables();
         return 1;
     }},
    {"mapNameTable.txt", [](CSession& s) { return Done(s.LoadMapNameTable()); }},
    {"item tables",
     [](CSession&) {
         LoadItemTables();
         return 1;
     }},
    {"fogParameterTable.txt", [](CSession& s) { return Done(s.LoadFogParameterTable()); }},
    {"shadow scales",
     [](CSession& s) {
         s.InitScaleTable();
         return 1;
     }},
    {"Lua scripts",
     [](CSession& s) {
         s.LoadLuaScripts();
         return 1;
     }},
    {"job sprite names",
     [](CSession& s) {
         s.InitJobSpriteNameTable();
         return 1;
     }},
    {"job names",
     [](CSession& s) {
         s.InitJobNameTable();
         return 1;
     }},
    {"chat commands",
     [](CSession& s) {
         s.InitChatCommandTable();
         return 1;
     }},
    {"player values",
     [](CSession& s) {
         s.ResetPlayerValues();
         return 1;
     }},
    {"character data",
     [](CSession& s) {
         s.ResetCharacterData();
         return 1;
     }},
    {"inventory",
     [](CSession& s) {
         s.ClearInventory();
         return 1;
     }},
    {"emotion short-cuts",
     [](CSession& s) {
         s.InitEmotionShortcuts();
         return 1;
     }},
    {"BuyingStoreItemList.txt", [](CSession& s) { return Done(s.LoadBuyingStoreItemList()); }},
    {"mapPosTable.txt",
     [](CSession& s) {
         // Both fields are set before the load, so a repeated run does not start from what the
         // previous one left in them.
         s.m_mapPosTable.groupCount = -1;
         s.m_mapPosTable.scaled = 0;
         // The one step that can yield 0, and as the last one it decides what InitTables returns.
         return s.LoadMapPosTable() ? 1 : 0;
     }},
};

}  // namespace

// Default strings would be empty, while an unused short-cut slot is marked by the text "nothing".
CSession::CSession() { m_shortcutNames.fill(kEmptyShortcutName); }

// The bridge is a global and not a member, so destroying a session closes it for the whole
// program. The pointer is cleared so that later tests of g_luaBridge see that it is gone.
CSession::~CSession() {
    if (g_luaBridge) {
        g_luaBridge->Close();
        delete g_luaBridge;
        g_luaBridge = nullptr;
    }
    CEmbedFont::Destroy();
    m_tableReader.FreeBuffers();
}

void CSession::Init() {
    std::string folder = tol::os::ExecutableFolder();
    // The empty test comes first because back() on an empty string is undefined. "C:/Game" becomes
    // "C:/Game/", and a path that already ends in a slash is kept.
    if (folder.empty() || folder.back() != '/') folder += '/';
    tol::os::RegKey key;
    // When the key cannot be created the folder is simply not recorded, and the rest of Init still
    // runs.
    if (key.Create(tol::os::Hive::CurrentUser, kClientFolderKey)) {
        key.SetString(g_serverType == 1 ? kTestClientFolderValue : kClientFolderValue, folder);
        key.Close();
    }

    m_aid = 0;
    m_isEffectOn = 1;
    m_showGuildNotice = 1;
    m_showLoginNotices = 1;
    m_homunActive = 1;
    m_mercActive = 1;
    m_shortcutPage = 0;
    m_mapPropertyType = 0;
    // The member is a real array, so sizeof covers the whole table. This must stay ahead of
    // LoadMapInfoTable below, or it would wipe the loaded flags.
    std::memset(m_mapInfoTable, 0, sizeof m_mapInfoTable);
    g_windowMgr.m_statusEffectList.clear();

    m_petName.clear();
    m_petJob = -1;
    m_petEggIndex = -1;
    m_petActive = 1;
    m_petFullness = m_petPrevFullness = m_petIntimacy = 100;

    m_homunName.clear();
    // -1 stands for no companion: IsMyHomunculus, IsMyMercenary and IsMyCompanion reject it before
    // comparing, so an actor id of -1 never matches an unset one.
    m_homunId = -1;
    m_homunJob = m_homunLevel = m_homunHp = m_homunSp = m_homunExp = m_homunAttackDelay = m_homunAiCommand = 0;
    // The current values start at 0 and the maxima large, so until real numbers arrive no value
    // exceeds its maximum and no maximum is zero.
    m_homunMaxHp = m_homunMaxSp = m_homunNextExp = 999999;
    m_homunHunger = m_homunIntimacy = m_homunAttackRange = 100;

    m_mercName = kDefaultMercName;
    m_mercId = -1;
    m_mercMaxHp = m_mercMaxSp = 999999;
    m_mercJob = m_mercLevel = m_mercHp = m_mercSp = m_mercExpireTime = m_mercTrust = m_mercSummonCount = m_mercKills =
        m_mercAttackRange = m_mercAttackDelay = m_mercAiCommand = 0;
    m_mercStats.fill(0);
    ClearHomunStatus();
    ClearMercStatus();

    m_initTick = tol::os::timeGetTime();
    m_shortText.clear();
    m_shortTextIds = {-1, -1};
    m_pendingText.clear();
    m_chatTabInfos.clear();
    m_subChatWndInfos.clear();
    // LoadLuaScripts creates a bridge only when the pointer is null, so dropping the old one here
    // makes the next load start with a fresh Lua state.
    if (g_luaBridge) {
        g_luaBridge->Close();
        delete g_luaBridge;
        g_luaBridge = nullptr;
    }
    m_elementalId = -1;
    m_actorTimeValues.clear();
    m_storeSearchSelection.fill(kStoreSearchNone);

    // These three are not among the table steps, so running InitTables again does not reload them.
    InitPetEmotionTable();
    LoadMapInfoTable();
    LoadChatBanLog();
}

bool CSession::Start() {
    // Must precede InitTables, whose player values step draws from rand.
    std::srand(tol::os::timeGetTime());
    // The folder the emblem cache lives in; start-up makes the main window next, and
    // nothing changes the working directory in between.
    m_workFolder = tol::os::CurrentDirectory();
    // The result is ignored: a map position table that fails to load does not stop start-up. The
    // option scripts run inside this call, so LoadOptions has to follow it.
    InitTables();
    LoadOptions();
    // Only the Korean service starts the embedded fonts, and only their failure makes Start return
    // false.
    if (g_serviceType == ServiceType::Korea) {
        EmbedFontRef reference = 0;
        if (!StartEmbeddedFonts(&reference, GetClientDeployment().homeWebSite)) return false;
    }
    return true;
}

// Passes an empty trace, which RunInitTables tests for, because calling an empty std::function
// throws.
int CSession::InitTables() { return RunInitTables({}); }

// Runs each step whatever the earlier ones returned, and reports a name only once its step is
// done. Each result overwrites the one before, so the return value tells about the last step
// alone.
int CSession::RunInitTables(const TableStepTrace& trace) {
    int result = 0;
    for (const TableStep& step : kTableSteps) {
        result = step.run(*this);
        if (trace) trace(step.name);
    }
    return result;
}

void CSession::LoadLuaScripts() {
    // A second call reuses the open bridge and runs the scripts again in the same Lua state.
    if (!g_luaBridge) {
        g_luaBridge = new CLuaBridge;
        g_luaBridge->Open();
    }
    CLuaBridge& bridge = *g_luaBridge;
    LoadScripts(bridge, kBaseScripts);
    // The user's keys come after the shipped HotKey script and before ResetHotKeys, so both have
    // run by the time the hot keys are set up.
    bridge.LoadUserScript(kUserKeysScript);
    ResetHotKeys();
    LoadScripts(bridge, kNameScripts);
    // The shipped layout is the fallback in two cases: the user's file does not load, or it loads
    // but leaves no ChatSubWnd_1 table. The table test is skipped when the load has already
    // failed.
    if (!bridge.LoadUserScript("ChatWndInfo_U") || !bridge.IsGlobalTable("ChatSubWnd_1"))
        bridge.LoadScript("Lua Files\\ChatWndInfo\\ChatWndInfo");
    bridge.LoadScript("Lua Files\\ChatWndInfo\\ChatWndInfo_F");
    // Read after the chat window scripts have run. Any value but exactly 1 leaves dragging off.
    m_canDragWnd = bridge.GetGlobalNumber("CanDragWnd") == 1;
    LoadScripts(bridge, kSkillScripts);
    // Comes after the skill group because that group also holds the two party booking scripts.
    m_partyBooking.LoadMapTables();
    // Other sessions register nothing, since the exit handler names g_session directly. The
    // function static makes the registration happen once, however often the scripts are loaded.
    if (this == &g_session) {
        // The global session is built before the window manager and so outlives it; a
        // window deleted after the manager would call into a dead one. Its name fitter
        // goes at exit, ahead of the static objects.
        static const bool releasedAtExit = std::atexit([] { g_session.m_partyBooking.ReleaseNameFitter(); }) == 0;
        (void)releasedAtExit;
    }
    LoadScripts(bridge, kOptionScripts);
    // Runs after the shipped option scripts, so the user's values can replace the shipped ones.
    bridge.LoadUserScript(kUserOptionScript);
    LoadScripts(bridge, kLastScripts);
}

void CSession::ResetPlayerValues() {
    // Gives 1 to 1024, never 0: a remainder of 0 becomes 1 and 1023 becomes 1024. The same number
    // fills HP, maximum HP, zeny and both levels until real values arrive.
    const int n = std::rand() % 1024 + 1;
    // With a maximum of 0 and n = 500, SetHp stores 500 but the basic window is not redrawn, as
    // the maximum is still lower; SetMaxHp then makes them equal and the redraw goes through.
    SetHp(n);
    SetMaxHp(n);
    // From here on members are written directly, so the windows are not notified of these values.
    m_zeny = n;
    m_baseLevel = n;
    m_jobLevel = n;
    m_exp = m_jobExp = m_weight = m_maxWeight = 0;
    m_nextExp = m_nextJobExp = 999999;
    m_statRaiseCosts.fill(2);
    m_speed = m_statusVar3 = m_manner = m_sp = m_maxSp = m_statusPoint = m_skillPoint = 0;
    m_stats.fill(0);
    m_statBonuses.fill(0);
    m_attPower = m_refiningPow = m_maxMatPow = m_minMatPower = 0;
    m_itemdefPow = m_plusdefPow = m_mdefPower = m_plusmdefPow = 0;
    m_hitSuccessVal = m_avoidSuccessVal = m_plusAvoidSuccessValue = m_statusValue52 = m_aspd = m_plusAspd = 0;
    m_isLowMemory = tol::os::PhysicalMemoryBytes() < kLowMemoryBytes;
    m_blockedCharList.fill({});
}

// Hands out a second buffer of the same size, so the pointer stays valid as long as the session,
// but its text is overwritten by the next call.
const char* CSession::GetPlayerName() {
    std::memcpy(m_playerNameCopy, m_charName, sizeof m_charName);
    return m_playerNameCopy;
}

void CSession::SetPlayerName(const char* name) {
    // At most 63 of the 64 bytes are taken. As the buffer is zeroed before the copy, the name
    // always ends in a NUL and no tail of a longer earlier name remains; for the same reason the
    // argument must not point into m_charName.
    const std::string_view text = TextInBuffer(name, sizeof m_charName - 1);
    std::memset(m_charName, 0, sizeof m_charName);
    std::memcpy(m_charName, text.data(), text.size());
}

// Answers 0, the same as an unset flag, for a map type or column outside the table, so callers
// need no range checks of their own.
int CSession::GetMapTypeFlag(int column) const {
    if (m_mapPropertyType < 0 || m_mapPropertyType >= kMapPropertyTypes) return 0;
    if (column < 0 || column >= kMapPropertyColumns) return 0;
    return m_mapInfoTable[m_mapPropertyType][column];
}

void CSession::RefreshWindow(int id) { session_detail::SendToWindow(id, UM_REFRESHITEM); }

void CSession::RefreshCartWnd() { RefreshWindow(WID_MERCHANTITEMWND); }
void CSession::RefreshStoreWnd() { RefreshWindow(WID_ITEMSTOREWND); }
void CSession::RefreshPartyWnd() { RefreshWindow(WID_MESSENGERGROUPWND); }
// Friends and party share one window, so this sends the same message as RefreshPartyWnd.
void CSession::RefreshFriendWnd() { RefreshWindow(WID_MESSENGERGROUPWND); }
void CSession::RefreshQuestWindow() { RefreshWindow(WID_QUESTWND); }
void CSession::RefreshQuestWindow2() { RefreshWindow(WID_QUESTDETAILWND); }

// Kinds 1 and 2 pick the two buying-store windows; any other number falls to the merchant window.
void CSession::RefreshShopSetupWnd(int kind) {
    if (kind == 1)
        RefreshWindow(WID_BUYINGSTOREMIRRORITEMWND);
    else if (kind == 2)
        RefreshWindow(WID_BUYINGSTOREMIRRORSELLLISTWND);
    else
        RefreshWindow(WID_MERCHANTMIRRORITEMWND);
}

void CSession::RefreshStoreOrCartWnd(int flag) { RefreshWindow(flag ? WID_ITEMSTOREWND : WID_MERCHANTSHOPMAKEWND); }

void CSession::InvalidatePlayerDataWnds() { g_windowMgr.InvalidatePlayerDataWnds(); }

// Called after an HP or SP member has changed. If HP rises to 500 while the maximum is still 400,
// it returns early and the hook below is skipped too; once the maximum arrives as 600, both the
// redraw and the hook run. With the basic window not found, the hook runs without that check.
void CSession::OnHpSpChanged() {
    if (!GameModeRuns()) return;
    UIWindow* basic = OpenWindow(WID_BASICINFOWND);
    if (basic) {
        // While a maximum lags behind its value the window waits for the next packet.
        if (m_maxHp < m_hp || m_maxSp < m_sp) return;
        Redraw(basic);
    }
    CallSeam(GetSessionGameSeam().refreshPlayerWindows);
}

void CSession::RefreshHomunInfoWnd() {
    if (!GameModeRuns()) return;
    if (UIWindow* w = OpenWindow(WID_HOMUNINFOWND)) Redraw(w);
}

void CSession::RefreshMercInfoWnd() {
    if (!GameModeRuns()) return;
    if (UIWindow* w = OpenWindow(WID_MERINFOWND)) Redraw(w);
}

// An unchanged value causes no redraw here, unlike SetStatusValue, which notifies the windows each
// time. The member is stored first because OnHpSpChanged compares the stored values.
void CSession::SetHpSpValue(int32_t& member, int value) {
    if (member == value) return;
    member = value;
    OnHpSpChanged();
}

void CSession::SetHp(int value) { SetHpSpValue(m_hp, value); }
void CSession::SetMaxHp(int value) { SetHpSpValue(m_maxHp, value); }
void CSession::SetSp(int value) { SetHpSpValue(m_sp, value); }
void CSession::SetMaxSp(int value) { SetHpSpValue(m_maxSp, value); }

// The sign is tested before the cast, since a negative number would turn into a huge index. With
// six stats, 5 is the last accepted and 6 is ignored.
void CSession::SetStat(int stat, int value) {
    if (stat >= 0 && stat < static_cast<int>(m_stats.size())) SetStatusValue(m_stats[static_cast<size_t>(stat)], value);
}

void CSession::SetStatRaiseCost(int stat, int value) {
    if (stat >= 0 && stat < static_cast<int>(m_statRaiseCosts.size()))
        SetStatusValue(m_statRaiseCosts[static_cast<size_t>(stat)], value);
}

void CSession::SetStatBonus(int stat, int value) {
    if (stat >= 0 && stat < static_cast<int>(m_statBonuses.size()))
        SetStatusValue(m_statBonuses[static_cast<size_t>(stat)], value);
}

// The job is stored before the two calls, so whatever they trigger finds the new one.
void CSession::SetJob(int job) {
    m_job = job;
    InvalidatePlayerDataWnds();
    OnJobChanged();
}

// Copies fields from fixed byte offsets of the record, so the offsets and widths here must match
// its layout. Most status values notify the windows one by one; looks and state words are stored
// silently.
void CSession::SetPlayerRecord(int slot, const CHARACTER_INFO& c) {
    CSession& s = *this;
    s.m_charSlot = slot;
    auto status = [&s](int32_t& member, int32_t value) {
        member = value;
        s.InvalidatePlayerDataWnds();
    };
    // Goes first because the body palette rule further down reads m_job.
    s.SetJob(c.S16(56));
    status(s.m_gid, static_cast<int32_t>(c.Gid()));
    status(s.m_speed, c.S16(54));
    status(s.m_baseLevel, c.S16(62));
    status(s.m_skillPoint, c.S16(64));
    status(s.m_statusPoint, c.S16(40));
    // One byte for each stat: the six lie at offsets 102 to 107.
    for (size_t i = 0; i < s.m_stats.size(); ++i) status(s.m_stats[i], c.bytes[102 + i]);
    status(s.m_exp, static_cast<int32_t>(c.U32(4)));
    // HP and its maximum are 32-bit fields, SP and its maximum 16-bit ones. Each value precedes
    // its maximum, so a redraw may be held back until the second call of a pair.
    s.SetHp(static_cast<int32_t>(c.U32(42)));
    s.SetMaxHp(static_cast<int32_t>(c.U32(46)));
    s.SetSp(c.S16(50));
    s.SetMaxSp(c.S16(52));
    s.InvalidatePlayerDataWnds();
    status(s.m_zeny, static_cast<int32_t>(c.U32(8)));
    status(s.m_jobExp, static_cast<int32_t>(c.U32(12)));
    s.m_charWord32 = c.U32(32);
    s.m_charWord36 = static_cast<int32_t>(c.U32(36));
    status(s.m_jobLevel, static_cast<int32_t>(c.U32(16)));
    s.m_charFlag109 = c.bytes[109];
    s.m_head = c.S16(58);
    s.m_weapon = c.S16(60);
    s.m_accessory = c.S16(66);
    s.m_shield = c.S16(68);
    const int job = s.m_job;
    // Jobs 4001 to 4007 never get a body palette below 1: job 4003 with palette 0 gets 1, with
    // palette 3 keeps 3, and job 4008 with 0 keeps 0.
    s.m_bodyPalette = c.S16(76) < 1 && job >= 4001 && job <= 4007 ? 1 : c.S16(76);
    s.m_headPalette = c.S16(74);
    s.m_accessory2 = c.S16(70);
    s.m_accessory3 = c.S16(72);
    s.m_bodyState = static_cast<int32_t>(c.U32(20));
    s.m_healthState = static_cast<int32_t>(c.U32(24));
    s.m_option = static_cast<int32_t>(c.U32(28));
}
