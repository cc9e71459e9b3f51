// The slash commands of typed chat lines: each code the recogniser gives becomes a
// mode message, a packet, an option switch with its confirmation line or a window.
// Operator commands are only requests: the server decides what an account may do.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/language.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "game/chat_log.h"
#include "game/cmd_on_off.h"
#include "game/game_mode.h"
#include "game/zone_packets.h"
#include "platform/os/clock.h"
#include "platform/os/game_path.h"
#include "platform/os/keys.h"
#include "render/frame_timer.h"
#include "render/sound_mgr.h"
#include "resource/wave.h"
#include "session/guild_info.h"
#include "session/session.h"
#include "session/session_seams.h"
#include "ui/controls/balloon_text.h"
#include "ui/ui_seams.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "actor/game_actor.h"
#include "actor/player.h"
#include "game/game_types.h"
#include "world/game_object.h"
#include "world/weather.h"

namespace {

// Chat colours are 0x00BBGGRR, so 0x64FFFF is blue 100, green 255 and red 255, a light yellow.
// Read as RGB it would come out light cyan.
constexpr uint32_t kOptionLineColour = 0x64FFFF;
constexpr uint32_t kUnknownColour = 0x00FFFF;
constexpr uint32_t kHelpColour = 0xFFFF64;
constexpr uint32_t kLoadingColour = 0x6E96FF;
constexpr uint32_t kGreetingColour = 0x1EFFFF;
// Compared with the player's m_stateId in the CHATCMD_DORIDORI case: head shakes are timed only in
// this state.
constexpr int kSittingState = 6;
// Both bounds are exclusive: a span of exactly 1500 or 3000 ms does not count.
constexpr uint32_t kDoriMinMs = 1500;
constexpr uint32_t kDoriMaxMs = 3000;
// Values of the chat tab's target. The fallback 0 matches neither, so the typed marker or held key
// then decides where a line goes.
constexpr int kChatModeParty = 1;
constexpr int kChatModeGuild = 2;
constexpr int kAutoSaveRight = 7;

void Line(const std::string& text, uint32_t colour) { g_windowMgr.SendMsg(UIWM_CHAT_ADD, text.c_str(), colour); }

bool IsOpen(int id) { return g_windowMgr.GetWindow(id) != nullptr; }

// Packs a borrowed pointer into a message argument. It is good only while the string lives
// unchanged, so pass strings that outlast the SendMsg call, as the command words do, and never a
// temporary kept for later.
intptr_t Ptr(const std::string& s) { return reinterpret_cast<intptr_t>(s.c_str()); }

// The high bit means the key is down at this moment. The mask drops the low bits, so an earlier
// press that has been released does not count.
bool Held(int vk) { return (tol::os::GetAsyncKeyState(vk) & 0x8000) != 0; }

// A switch of the chat commands: flipped, the chat window opened and the line of the
// new state shown; marked ones also refresh the options window.
void Toggle(int32_t& flag, int msgOn, int msgOff, bool updatesOptions) {
    // Any nonzero value counts as on, so the flag leaves here as exactly 0 or 1.
    flag = flag ? 0 : 1;
    g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    // The message is picked after the flip and therefore names the new state.
    Line(MsgStr(flag ? msgOn : msgOff), kOptionLineColour);
    // GetWindow gives null while the options window is closed, and the refresh is then skipped.
    if (updatesOptions)
        if (UIWindow* options = g_windowMgr.GetWindow(WID_OPTIONWND)) options->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
}

// Ties a command code to the flag it flips. A switch fits here if flipping an int32_t and showing
// a line is all it needs; those with further work, such as music or fog, have their own case in
// ExecuteChatCommand.
struct ToggleRow {
    int code;
    // Points straight into the global session, so the flip takes effect there with nothing to copy
    // back.
    int32_t* flag;
    // Message ids for the state after the flip. The on id is not always the lower one:
    // CHATCMD_NOTALKMSG uses 734 for on and 733 for off.
    int msgOn, msgOff;
    bool updatesOptions;
};

// The switches the command on/off list keeps, and the session's own.
const ToggleRow kToggles[] = {
    {CHATCMD_SKILLSNAP, &g_session.m_monsterSnapOn_Skill, 273, 274, true},
    {CHATCMD_SNAP, &g_session.m_monsterSnapOn_NoSkill, 271, 272, true},
    {CHATCMD_ITEMSNAP, &g_session.m_isItemSnap, 276, 277, true},
    {CHATCMD_MISS, &g_session.m_isShowMiss, 317, 318, false},
    {CHATCMD_CAMERA, &g_session.m_isCameraFree, 319, 320, false},
    {CHATCMD_NOSHIFT, &g_session.m_isNoShift, 701, 702, false},
    {CHATCMD_AURA, &g_session.m_isAuraOn, 711, 712, false},
    {CHATCMD_SHOWNAME, &g_session.m_isShowName, 722, 723, false},
    {CHATCMD_NOCTRL, &g_session.m_isNoCtrl, 717, 718, true},
    {CHATCMD_SKILLFAIL, &g_session.m_isSkillFailMsg, 730, 731, false},
    {CHATCMD_NOTALKMSG, &g_session.m_isNoTalkMsg, 734, 733, false},
    {CHATCMD_QUICKSPELL, &g_session.m_isQuickSpell, 765, 766, false},
    {CHATCMD_QUICKSPELL2, &g_session.m_isQuickSpell2, 768, 769, false},
    {CHATCMD_NOTRADE, &g_session.m_isNoTrade, 805, 806, false},
    {CHATCMD_WINDOW, &g_session.m_isWindowOption, 850, 851, false},
    {CHATCMD_NOTALKMSG2, &g_session.m_isNoTalkMsg2, 909, 908, false},
    {CHATCMD_HOAI, &g_session.m_onHoUserAI, 1023, 1024, false},
    {CHATCMD_LOGINOUT, &g_session.m_showLoginNotices, 1044, 1045, false},
    {CHATCMD_SHOPPING, &g_session.m_isShoppingOption, 1108, 1109, false},
    {CHATCMD_MERAI, &g_session.m_onMerUserAI, 1273, 1274, false},
    {CHATCMD_BATTLECHAT, &g_session.m_isBattleChatOn, 1365, 1366, false},
    {CHATCMD_TINGONLY, &g_session.m_isTingOnly, 1498, 1499, false},
};

// A message the game mode posts itself with a value counted from a base.
struct OffsetRow {
    // Both ends are inclusive, and the value sent is code - first + base. The code two past
    // CHATCMD_E1 thus sends 36 + 2 = 38.
    int first, last, msg, base;
};

// Only the distance from the first code counts, so the codes within a range must keep their order
// and have no gaps. Inserting a code in the middle would shift the emotion of each later one in
// that range.
constexpr OffsetRow kEmotionRanges[] = {
    {CHATCMD_E_EXCLAIM, CHATCMD_BO, MM_REQ_EMOTION, 0}, {CHATCMD_E1, CHATCMD_E12, MM_REQ_EMOTION, 36},
    {CHATCMD_E13, CHATCMD_E18, MM_REQ_EMOTION, 52},     {CHATCMD_E21, CHATCMD_E26, MM_REQ_EMOTION, 68},
    {CHATCMD_E27, CHATCMD_E33, MM_REQ_EMOTION, 74},
};

// Codes 66 .. 85 in order.
constexpr int kThanksToNod[] = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 14, 28, 29, 30, 31, 32, 33};

// Shown in array order, which is not numeric order, so a new help line belongs where it should
// appear on screen.
constexpr int kHelpLines[] = {177, 33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,  45,   46,   107, 132,
                              133, 134, 135, 137, 138, 139, 48,  108, 140, 141, 142, 154, 155, 156,  157,  158, 173,
                              211, 275, 313, 321, 349, 736, 907, 727, 728, 710, 715, 771, 735, 724,  767,  784, 918,
                              804, 787, 788, 795, 796, 924, 923, 849, 729, 732, 700, 716, 770, 1043, 1107, 925};

// The client folder: the working folder cut before its "\data".
std::string ClientFolder() {
    // Works on a copy, so the session's folder stays whole. For example "/games/client/data" gives
    // "/games/client", and a path without "/data" comes back unchanged.
    std::string folder = g_session.m_workFolder;
    const size_t data = folder.find("/data");
    return data == std::string::npos ? folder : folder.substr(0, data);
}

// A map name with or without its ".rsw".
bool IsMap(const std::string& current, const char* name) { return current == name || current + ".rsw" == name; }

}  // namespace

// Linear search for an exact, case-sensitive match among the names cached so far. An actor whose
// name is not in m_actorNames cannot be found, and with duplicate names the first in the map's
// iteration order wins.
uint32_t CGameMode::FindAidByName(const std::string& name) const {
    for (const auto& [id, cached] : m_actorNames)
        if (cached == name) return id;
    // Zero stands for "not found"; the CHATCMD_DEAL case relies on it to send no request.
    return 0;
}

// Delivers a login notice that was held back under this id, once a name can go with it. An id with
// nothing pending is ignored, so it may be called for any actor.
void CGameMode::FlushLoginNotice(uint32_t id, const char* name) {
    const auto it = m_pendingGuildNotices.find(id);
    if (it == m_pendingGuildNotices.end()) return;
    // Copied out first because the erase invalidates the iterator.
    const int kind = it->second;
    // Erased before the message goes out, so a second call for the same id, even one made while
    // the message is handled, does not repeat the notice.
    m_pendingGuildNotices.erase(it);
    SendMsg(MM_NOTIFY_LOGINOUT, reinterpret_cast<intptr_t>(name ? name : ""), kind);
}

// Runs one command. The plain switches are tried first, then the emotion tables, then the switch
// statement, so a code listed in a table never reaches a case below. args may be null, and then
// the words are all empty.
void CGameMode::ExecuteChatCommand(int code, const std::array<std::string, 3>* args) {
    // Static, so the reference below has something lasting to bind to when no words were given.
    static const std::array<std::string, 3> kNoArgs;
    const std::array<std::string, 3>& w = args ? *args : kNoArgs;
    // On these two services the user count command is answered like an unknown one. The rewrite
    // comes before the tables and the switch so that they see only the new code.
    if ((g_serviceType == ServiceType::Vietnam || g_serviceType == ServiceType::Taiwan) && code == CHATCMD_WHO)
        code = CHATCMD_UNKNOWN;
    if (code < 0 || code > kChatCommandLast) return;
    // A missing or non-numeric word reads as 0 through atoi, so a command without its number runs
    // with 0 instead of being refused.
    const auto number = [&](int i) { return std::atoi(w[static_cast<size_t>(i)].c_str()); };
    CGameObject* player = CallSeamOr(GetSessionWorldSeam().getPlayer, static_cast<CGameActor*>(nullptr));

    for (const ToggleRow& row : kToggles)
        if (row.code == code) {
            Toggle(*row.flag, row.msgOn, row.msgOff, row.updatesOptions);
            return;
        }
    for (const OffsetRow& row : kEmotionRanges)
        if (code >= row.first && code <= row.last) {
            SendMsg(row.msg, code - row.first + row.base);
            return;
        }
    if (code >= CHATCMD_E_THANKS && code <= CHATCMD_E_NOD) {
        // The table has 20 entries for the 20 codes. Most run in step, but code 79 is index 13 and
        // sends 14, which is why a plain offset would not do.
        SendMsg(MM_REQ_EMOTION, kThanksToNod[code - CHATCMD_E_THANKS]);
        return;
    }

    switch (code) {
    case CHATCMD_NONE:
    case CHATCMD_SAY: {
        // A reference to the window manager's own text: removing the marker here changes the line
        // that the chat messages work from, since they carry no text themselves.
        std::string& line = g_windowMgr.m_chatText;
        char lead = !line.empty() && (line[0] == '%' || line[0] == '$') ? line[0] : 0;
        if (lead) {
            // A marker with nothing after it sends nothing.
            if (line.size() == 1) return;
            line.erase(0, 1);
        }
        // A held key overrides the typed marker, and Ctrl is tested before Alt. "$hello" typed
        // with Ctrl held becomes "hello" with the party marker '%'.
        if (Held(tol::os::VK_CONTROL))
            lead = '%';
        else if (Held(tol::os::VK_MENU))
            lead = '$';
        const bool party = g_session.GetPartyMemberCount() > 0;
        const bool guild = g_guildInfo.m_guildId != 0;
        // The chat tab's target, not the manager's flag of an open input line: that flag
        // is set whenever the player types, and would turn every line into party chat.
        const int target = CallSeamOr(GetUISessionSeam().chatTarget, 0);
        // The first match decides: CHATCMD_SAY, battle chat, the guild tab, the party tab, then
        // the marker. Inside a tab its own marker works the other way round: on the guild tab '$'
        // gives normal chat and '%' still goes to the guild. On the party tab, having no party
        // also falls back to normal chat.
        int msg = MM_CHAT;
        if (code == CHATCMD_SAY)
            msg = MM_CHAT;
        else if (g_session.m_isBattleChatOn)
            msg = MM_BATTLE_CHAT;
        else if (target == kChatModeGuild && guild)
            msg = lead == '$' ? MM_CHAT : MM_GUILD_CHAT;
        else if (target == kChatModeParty)
            msg = lead == '%' || !party ? MM_CHAT : MM_PARTY_CHAT;
        else if (lead == '%' && party)
            msg = MM_PARTY_CHAT;
        else if (lead == '$')
            msg = MM_GUILD_CHAT;
        SendMsg(msg);
        return;
    }
    case CHATCMD_B: SendMsg(MM_BROADCAST, 0); return;
    case CHATCMD_LB: SendMsg(MM_BROADCAST, 1); return;
    case CHATCMD_NB: SendMsg(MM_BROADCAST, 2); return;
    case CHATCMD_NLB: SendMsg(MM_BROADCAST, 3); return;
    case CHATCMD_BB: SendMsg(MM_BROADCAST, 4); return;
    case CHATCMD_MB: SendMsg(MM_BROADCAST, 5); return;
    case CHATCMD_UNKNOWN: Line(MsgStr(95), kUnknownColour); return;
    case CHATCMD_KILL: SendMsg(MM_REQ_DISCONNECT_CHARACTER, 0); return;
    case CHATCMD_KILLALL: SendMsg(MM_REQ_DISCONNECT_ALL); return;
    case CHATCMD_WHO: SendMsg(MM_REQ_USER_COUNT); return;
    case CHATCMD_BGM:
        Toggle(g_session.m_isBgmOn, 31, 32, true);
        // Toggle has already flipped the flag, so this tests the new state. Switching on starts
        // the current map's track again.
        if (g_session.m_isBgmOn)
            g_soundMgr.PlayStream(g_session.GetMapBgmName(g_session.m_curMapName.c_str()), 0);
        else
            g_soundMgr.StopStream();
        return;
    case CHATCMD_EFFECT: {
        // Taken before Toggle flips the flag. On the two snow maps the weather has to follow at
        // once: off to on launches the snow, on to off calls ExtendEffect.
        const bool wasOn = g_session.m_isEffectOn != 0;
        Toggle(g_session.m_isEffectOn, 23, 24, false);
        if (IsMap(g_session.m_curMapName, "xmas_fild01.rsw") || IsMap(g_session.m_curMapName, "xmas.rsw")) {
            if (wasOn)
                g_weather.ExtendEffect();
            else
                g_weather.LaunchSnow();
        }
        return;
    }
    case CHATCMD_WHERE: {
        int x = 0, y = 0;
        // Without a cell for the player there is no position to show, so the command ends
        // silently.
        if (!GetPlayerCell(&x, &y)) return;
        std::string map = g_session.m_curMapName;
        // "xmas.rsw" becomes "xmas" for both the display name lookup and the shown text. The
        // length test keeps the subtraction from wrapping on short names.
        if (map.size() > 4 && map.compare(map.size() - 4, 4, ".rsw") == 0) map.resize(map.size() - 4);
        const char* shown = g_session.GetMapDisplayName(map.c_str());
        char text[256];
        std::snprintf(text, sizeof text, "%s(%s) : %d, %d", shown ? shown : "", map.c_str(), x, y);
        Line(text, kOptionLineColour);
        // The same line goes out a second time through UIWM_CHAT_ADD2, except on the German
        // service.
        if (g_serviceType != ServiceType::Germany) g_windowMgr.SendMsg(UIWM_CHAT_ADD2, text, kOptionLineColour);
        return;
    }
    case CHATCMD_DEAL:
        if (const uint32_t aid = FindAidByName(w[0])) SendMsg(MM_REQ_DEAL, static_cast<intptr_t>(aid));
        return;
    // Steps through styles 0 to 3 and wraps: 3 + 1 = 4, and 4 % 4 = 0.
    case CHATCMD_FONTCYCLE: m_nameBalloonStyle = (m_nameBalloonStyle + 1) % 4; return;
    // Any style other than 0 goes back to 0, so style 3 set by CHATCMD_FONTCYCLE becomes 0, not 1.
    case CHATCMD_FONT: m_nameBalloonStyle = m_nameBalloonStyle == 0 ? 1 : 0; return;
    case CHATCMD_SKIP: Toggle(g_frameLimiter, 29, 30, false); return;
    case CHATCMD_SOUND: {
        // The sound effects' switch, the one the option table and window hold.
        int32_t on = g_isSoundOn ? 1 : 0;
        Toggle(on, 27, 28, true);
        // Toggle works on an int32_t, so it flipped a local copy, and the result is stored here.
        g_isSoundOn = on;
        // Turning sound on also clears the m_isTingOnly switch; turning it off leaves that switch
        // as it was.
        if (on) g_session.m_isTingOnly = 0;
        return;
    }
    case CHATCMD_V:
    case CHATCMD_BV: {
        // "200" gives 127, "-5" gives 0, and a missing number gives 0 too, which sets the volume
        // to its lowest.
        const int volume = std::clamp(number(0), 0, 127);
        char text[256];
        std::snprintf(text, sizeof text, "%s %d", MsgStr(code == CHATCMD_V ? 25 : 26), volume);
        if (code == CHATCMD_V)
            g_soundMgr.SetEffectVolume(volume);
        else
            g_soundMgr.SetStreamVolume(volume);
        Line(text, kOptionLineColour);
        if (UIWindow* options = g_windowMgr.GetWindow(WID_OPTIONWND)) options->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
        return;
    }
    case CHATCMD_HELP: {
        for (int id : kHelpLines) Line(MsgStr(id), kHelpColour);
        // Each test draws a new random number, so the chances multiply: about 40% for the pair 921
        // and 922, 24% for 760 (0.6 x 0.4), 24% for 789 (0.36 x 2/3), and 12% for no extra tip.
        if (std::rand() % 10 <= 3) {
            Line(MsgStr(921), kHelpColour);
            Line(MsgStr(922), kHelpColour);
        } else if (std::rand() % 5 <= 1) {
            Line(MsgStr(760), kHelpColour);
        } else if (std::rand() % 3 != 2) {
            Line(MsgStr(789), kHelpColour);
        }
        Line(MsgStr(1500), kHelpColour);
        return;
    }
    case CHATCMD_EX_LIST: GetOutbox().Send(BuildReqWhisperBlockList()); return;
    case CHATCMD_EXALL:
    case CHATCMD_INALL: {
        m_blockListRequested = 1;
        // 0 blocks whispers and 1 allows them, the same sense as in the single-name packet of
        // CHATCMD_EX and CHATCMD_IN.
        GetOutbox().Send(BuildSetWhisperBlockAll(code == CHATCMD_EXALL ? 0 : 1));
        if (code == CHATCMD_INALL) {
            // Allowing everyone empties the client's own block lists right away, without waiting
            // for an answer.
            g_session.ClearWhisperBlocks();
            g_session.ClearChatBlockedActors();
        }
        return;
    }
    case CHATCMD_EX:
    case CHATCMD_IN: {
        m_blockListRequested = 1;
        m_blockName = w[0];
        // size() counts bytes, not characters, so a name in a double-byte code page reaches the
        // limit of 24 after 12 characters.
        if (w[0].size() > 24) return;
        // A name of all 24 bytes fills its field without a terminator.
        GetOutbox().Send(BuildSetWhisperBlock(w[0], code == CHATCMD_EX ? 0 : 1));
        return;
    }
    case CHATCMD_STAND:
    case CHATCMD_SIT:
        if (player) player->SendMsg(nullptr, code == CHATCMD_STAND ? AM_PLAYER_STAND : AM_PLAYER_SIT);
        return;
    case CHATCMD_CHAT:
        // The order matters: an open shop of one's own bars the chat room with an error, a shop
        // still being set up gets the store request, and only otherwise does the chat room window
        // open.
        if (IsOpen(WID_MERCHANTITEMMYSHOPWND))
            g_windowMgr.ErrorMsg(MsgStr(587));
        else if (IsOpen(WID_MERCHANTSHOPMAKEWND))
            SendMsg(MM_REQ_OPENSTORE, 0);
        else
            g_windowMgr.MakeWindow(WID_CHATROOMMAKEWND);
        return;
    case CHATCMD_Q: SendMsg(MM_REQ_EXIT_CHATROOM); return;
    case CHATCMD_ORGANIZE: SendMsg(MM_MAKE_PARTY, Ptr(w[0])); return;
    case CHATCMD_LEAVE: SendMsg(MM_LEAVE_PARTY); return;
    case CHATCMD_EXPEL: SendMsg(MM_EXPEL_PARTY_MEMBER, Ptr(w[0])); return;
    case CHATCMD_TIP:
        // DeleteWindow reports whether there was a window to close, which makes this command a
        // switch: close it if open, else open it.
        if (!g_windowMgr.DeleteWindow(WID_TIPOFTHEDAYWND)) g_windowMgr.MakeWindow(WID_TIPOFTHEDAYWND);
        return;
    case CHATCMD_MEMO: SendMsg(MM_REQ_MEMO); return;
    case CHATCMD_ONOFF: {
        // Lowered in a copy because the words are const. "ON" and "on" work alike, and any other
        // word is ignored.
        std::string word = w[0];
        MakeLowerString(word);
        if (word == "on" || word == "off") SendMsg(MM_ONOFF, word == "on" ? 1 : 0);
        return;
    }
    case CHATCMD_ITEM_MONSTER: SendMsg(MM_REQ_ITEM_MONSTER, Ptr(w[0])); return;
    case CHATCMD_MAPMOVE: SendMsg(MM_REQ_MAPMOVE, Ptr(w[0]), number(1), number(2)); return;
    case CHATCMD_SAVECHAT: g_windowMgr.SendMsg(UIWM_CHAT_SAVELOG, nullptr, 0); return;
    case CHATCMD_SAVECHAT2: g_windowMgr.SendMsg(UIWM_CHATROOM_SAVELOG, nullptr, 0); return;
    case CHATCMD_GUILD: SendMsg(MM_REQ_MAKE_GUILD, Ptr(w[0])); return;
    case CHATCMD_BREAKGUILD: SendMsg(MM_REQ_BREAK_GUILD, Ptr(w[0])); return;
    case CHATCMD_GUILDCHAT:
        // MM_GUILD_CHAT carries no text, so the words are put where a typed line would be before
        // it is sent.
        g_windowMgr.m_chatText = w[0];
        SendMsg(MM_GUILD_CHAT);
        return;
    case CHATCMD_FOG:
        g_session.m_isFogOn = g_session.m_isFogOn ? 0 : 1;
        g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
        // The fog is set up again from the new flag; this extra step is why the command is not a
        // row of kToggles.
        SetupFog(g_session.m_isFogOn != 0);
        Line(g_session.m_isFogOn ? "Fog On" : "Fog Off", kOptionLineColour);
        if (UIWindow* options = g_windowMgr.GetWindow(WID_OPTIONWND)) options->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
        return;
    case CHATCMD_RESETSTATE: SendMsg(MM_REQ_RESET, 0); return;
    case CHATCMD_RESETSKILL: SendMsg(MM_REQ_RESET, 1); return;
    case CHATCMD_CHANGEMAPTYPE: SendMsg(MM_REQ_CHANGE_MAPTYPE, number(0), number(1), number(2)); return;
    case CHATCMD_EMBLEM:
        g_session.m_isShowEmblem = g_session.m_isShowEmblem ? 0 : 1;
        g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
        Line(g_session.m_isShowEmblem ? "Guild Emblem On" : "Guild Emblem Off", kUnknownColour);
        return;
    case CHATCMD_EMOTION:
        for (int id : {605, 548}) Line(MsgStr(id), kHelpColour);
        for (int id = 555; id <= 573; ++id) Line(MsgStr(id), kHelpColour);
        for (int id = 772; id <= 783; ++id) Line(MsgStr(id), kHelpColour);
        return;
    case CHATCMD_HIDE: SendMsg(MM_REQ_HIDE, 64); return;
    case CHATCMD_PLUS: SendMsg(MM_PLUSMINUS, number(0)); return;
    // Shares its message with CHATCMD_PLUS and differs in sign alone: 5 is sent as -5.
    case CHATCMD_MINUS: SendMsg(MM_PLUSMINUS, -number(0)); return;
    case CHATCMD_REMOVE: SendMsg(MM_REQ_REMOVE_BY_ID, Ptr(w[0])); return;
    case CHATCMD_SHIFT: SendMsg(MM_REQ_SHIFT, Ptr(w[0])); return;
    case CHATCMD_RECALL: SendMsg(MM_REQ_RECALL_BY_ID, Ptr(w[0])); return;
    case CHATCMD_SUMMON: SendMsg(MM_REQ_SUMMON, Ptr(w[0])); return;
    case CHATCMD_FEE: SendMsg(MM_REQ_REMAINTIME); return;
    case CHATCMD_AUTOSAVECHAT:
        // Without the right, the answer is the same line an unknown command gets, and neither flag
        // changes.
        if (!g_session.HasAdminRight(kAutoSaveRight)) {
            Line(MsgStr(95), kUnknownColour);
            return;
        }
        g_autoSaveChat = g_autoSaveChat ? 0 : 1;
        // The session's flag is copied from the global one, not flipped by itself, so the two
        // cannot drift apart here.
        g_session.m_isChatLogOn = g_autoSaveChat;
        if (g_autoSaveChat) {
            // The log is opened before the start line and closed after the end line, so both lines
            // are added while it is open.
            OpenChatLog();
            Line("Chatting Auto Save Start..", kUnknownColour);
        } else {
            Line("Chatting Auto Save END", kUnknownColour);
            CloseChatLog();
        }
        return;
    case CHATCMD_SET1:
        // These codes are switches that flip, not set. If one is on and another off beforehand,
        // they come out off and on, not both on.
        for (int c : {CHATCMD_SKILLFAIL, CHATCMD_SHOWNAME, CHATCMD_NOCTRL, CHATCMD_WINDOW}) SendMsg(MM_CHATCOMMAND, c);
        return;
    case CHATCMD_LIGHTMAP:
        // The ground's lightmaps and the models' ground colours go together.
        g_useLightmap = g_useLightmap ? 0 : 1;
        // Flipped separately from g_useLightmap, so the pair stays in step only as long as other
        // code changes both together.
        g_weather.m_lightFlag = g_weather.m_lightFlag ? 0 : 1;
        return;
    case CHATCMD_Q3:
        for (int c : {CHATCMD_QUICKSPELL, CHATCMD_QUICKSPELL2}) SendMsg(MM_CHATCOMMAND, c);
        return;
    case CHATCMD_SET2:
        for (int c : {CHATCMD_SKILLFAIL, CHATCMD_SHOWNAME, CHATCMD_NOCTRL, CHATCMD_QUICKSPELL, CHATCMD_QUICKSPELL2,
                      CHATCMD_WINDOW})
            SendMsg(MM_CHATCOMMAND, c);
        return;
    case CHATCMD_CHECK: SendMsg(MM_REQ_CHECK_NAME, Ptr(w[0])); return;
    case CHATCMD_RC: SendMsg(MM_REQ_RC_NAME, Ptr(w[0])); return;
    case CHATCMD_LOADING:
        // The flag means "skip", so a set flag is reported as the random screens being OFF.
        g_session.m_skipRandomLoading = g_session.m_skipRandomLoading ? 0 : 1;
        Line(g_session.m_skipRandomLoading ? "RANDOM LOADING SCREEN OFF" : "RANDOM LOADING SCREEN ON", kLoadingColour);
        return;
    case CHATCMD_BLACKSMITH: SendMsg(MM_REQ_BLACKSMITH_RANK); return;
    case CHATCMD_ALCHEMIST: SendMsg(MM_REQ_ALCHEMIST_RANK); return;
    case CHATCMD_TAEKWON: SendMsg(MM_REQ_TAEKWON_RANK); return;
    case CHATCMD_PK: SendMsg(MM_REQ_KILLER_RANK); return;
    case CHATCMD_LV:
        for (int i = 0; i < 32; ++i) SendMsg(MM_REQ_ITEM_MONSTER, reinterpret_cast<intptr_t>("LEVEL"));
        return;
    case CHATCMD_SP:
        // Ten requests in all, alternating between the two names. String literals live for the
        // whole run, so their pointers can be passed directly.
        for (int i = 0; i < 5; ++i) {
            SendMsg(MM_REQ_ITEM_MONSTER, reinterpret_cast<intptr_t>("SPPOINT"));
            SendMsg(MM_REQ_ITEM_MONSTER, reinterpret_cast<intptr_t>("JOBLEVEL"));
        }
        return;
    case CHATCMD_HI: {
        // The first word only tells whether a text was typed; the greeting itself comes from
        // GetChatText.
        const bool withText = !w[0].empty();
        const std::string greeting = withText ? g_windowMgr.GetChatText() : std::string();
        // Null tells GreetFriends that no text was given. The "*^_^*" below is for the player's
        // own chat line and is not passed on.
        g_session.GreetFriends(withText ? greeting.c_str() : nullptr);
        const std::string said = withText ? greeting : std::string("*^_^*");
        std::string line = "[ To Friends ] : (Hi) ";
        // The charset tag goes before typed text only, and not on the Korean service or while no
        // language object exists.
        if (g_serviceType != ServiceType::Korea && withText && g_language) line += g_language->GetCharsetTag(false);
        Line(line + said, kGreetingColour);
        return;
    }
    case CHATCMD_AUTOMSG:
        g_session.m_isAutoReplyOn = g_session.m_isAutoReplyOn ? 0 : 1;
        if (g_session.m_isAutoReplyOn)
            g_windowMgr.MakeWindow(WID_AUTOMESSAGEWND);
        else
            Line(MsgStr(943), kOptionLineColour);
        return;
    // rand() % 6 is 0 to 5, so one of the emotions 58 to 63 is picked.
    case CHATCMD_E19: SendMsg(MM_REQ_EMOTION, std::rand() % 6 + 58); return;
    case CHATCMD_E20: SendMsg(MM_REQ_EMOTION, 65); return;
    case CHATCMD_TRACEAI:
        g_session.m_isTraceAi = g_session.m_isTraceAi ? 0 : 1;
        if (g_session.m_isTraceAi) {
            // An empty trace file in the client folder; the user's alone.
            const int fd =
                open((ClientFolder() + "/TraceAI.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            // Opening with O_TRUNC has already emptied the file, so the descriptor is not needed
            // further. If the open failed, the switch stays on and its line is still shown.
            if (fd >= 0) close(fd);
            Line(MsgStr(956), kOptionLineColour);
        } else {
            Line(MsgStr(957), kOptionLineColour);
        }
        return;
    case CHATCMD_HW: SendMsg(MM_HOMUN_AI_MESSAGE); return;
    case CHATCMD_SET3:
        for (int c : {CHATCMD_SKILLFAIL, CHATCMD_SHOWNAME, CHATCMD_NOCTRL, CHATCMD_WINDOW, CHATCMD_LOGINOUT,
                      CHATCMD_BATTLEMODE, CHATCMD_SHOPPING})
            SendMsg(MM_CHATCOMMAND, c);
        return;
    case CHATCMD_RANK4050: SendMsg(MM_REQ_JOB_RANKING); return;
    case CHATCMD_RANK4051: SendMsg(MM_REQ_JOB_RANKING2); return;
    case CHATCMD_RANK4052: SendMsg(MM_REQ_JOB_RANKING3); return;
    case CHATCMD_CN:
        if (!IsAdminAid(static_cast<uint32_t>(g_session.m_aid))) return;
        m_copyNameMode = m_copyNameMode ? 0 : 1;
        Line(m_copyNameMode ? "Copy_Name_On!!" : "Copy_Name_Off!!", kOptionLineColour);
        return;
    case CHATCMD_ACCEPT:
    // The option is inverted against the command's name: accepting sends 0 and refusing sends 1.
    case CHATCMD_REFUSE: GetOutbox().Send(BuildPartyInviteOption(code == CHATCMD_ACCEPT ? 0 : 1)); return;
    case CHATCMD_INVITE: SendMsg(MM_INVITE_PARTY_BY_NAME, Ptr(w[0])); return;
    // Sends the wanted state and leaves m_equipOpen alone, so repeating the command before that
    // flag changes asks for the same state again.
    case CHATCMD_EQOPEN: SendMsg(MM_SET_EQUIP_OPEN, g_session.m_equipOpen ? 0 : 1); return;
    case CHATCMD_RECRUIT: SendMsg(MM_OPEN_PARTY_RECRUIT); return;
    case CHATCMD_BOOKING: SendMsg(MM_OPEN_PARTY_BOOKING); return;
    case CHATCMD_DORIDORI: {
        CPlayer* me = Player();
        if (!me) return;
        // The stored side is used now and the other is kept for next time, so repeated commands
        // alternate between 1 and 2.
        const int head = m_doriHead;
        m_doriHead = head == 1 ? 2 : 1;
        me->m_headDir = head;
        me->m_curMotion = head;
        SendMsg(MM_REQ_CHANGE_DIR, AngleToDirection(me->m_roty), head);
        // Standing players still turn their heads, but those shakes are not timed.
        if (me->m_stateId != kSittingState) return;
        // Moves the oldest time to the back, where the next line overwrites it, so the array holds
        // the latest shakes with the oldest in front.
        std::rotate(m_doriTimes.begin(), m_doriTimes.begin() + 1, m_doriTimes.end());
        m_doriTimes.back() = tol::os::timeGetTime();
        // Six shakes of the head in a second and a half to three: the sitting trick.
        const uint32_t span = m_doriTimes.back() - m_doriTimes.front();
        // A zero in front means too few shakes since the last reset. Six shakes 400 ms apart span
        // 5 x 400 = 2000 ms and pass; at 200 ms apart they span 1000 and fail. The unsigned
        // subtraction stays right when the clock wraps.
        if (m_doriTimes.front() != 0 && span > kDoriMinMs && span < kDoriMaxMs) {
            SendMsg(MM_REQ_DORIDORI);
            // Cleared so that the next request needs a full new set of shakes, not just one more.
            m_doriTimes.fill(0);
        }
        return;
    }
    case CHATCMD_BINGBING:
    case CHATCMD_BANGBANG: {
        CPlayer* me = Player();
        if (!me) return;
        float angle = me->m_roty + (code == CHATCMD_BINGBING ? 45.0f : -45.0f);
        // Brings the angle back into 0 to 360: 340 + 45 = 385 becomes 25, and 20 - 45 = -25
        // becomes 335. One correction is enough as long as m_roty was in that range.
        if (angle >= 360.0f) angle -= 360.0f;
        if (angle < 0.0f) angle += 360.0f;
        me->m_roty = angle;
        SendMsg(MM_REQ_CHANGE_DIR, AngleToDirection(angle), 0);
        return;
    }
    case CHATCMD_STATEINFO:
        g_session.m_isStateInfoOn = g_session.m_isStateInfoOn ? 0 : 1;
        // Off stops the hover pass, so the status-icon tooltip is taken down here.
        if (!g_session.m_isStateInfoOn && m_stateTooltip) m_stateTooltip->SetShow(0);
        Line(MsgStr(g_session.m_isStateInfoOn ? 1702 : 1703), kOptionLineColour);
        return;
    // A code within range but without a row or case does nothing and shows no line.
    default: break;
    }
}
