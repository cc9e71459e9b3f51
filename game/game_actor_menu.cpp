// The pop-up menu a secondary click on an actor opens, with the command of each entry.
#include <cstdio>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/msg_str.h"
#include "actor/map_objects.h"
#include "game/game_mode.h"
#include "game/zc_item_common.h"
#include "net/login_mode.h"
#include "render/mouse.h"
#include "session/guild_info.h"
#include "session/option_bits.h"
#include "session/session.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "world/pick_node.h"
#include "world/world.h"

namespace {

// The menu reports its choice to the current mode when its owner is this id.
constexpr int kModeOwner = 193;

// Adds entries to the menu and their command codes to the mode's list in step, so the n-th code
// belongs to the n-th text entry. Separators add no code.
class MenuBuilder {
public:
    explicit MenuBuilder(UIWindow* menu, std::vector<int32_t>& codes) : m_menu(menu), m_codes(codes) {}
    void Entry(int code, const std::string& text) {
        m_codes.push_back(code);
        // The pointer is good only during this call when the text is the temporary made by the
        // overload below.
        m_menu->SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>(text.c_str()), 0, 0, 0);
    }
    void Entry(int code, int msg) { Entry(code, std::string(MsgStr(msg))); }
    void Separator() { m_menu->SendMsg(nullptr, UM_ADDSEPARATOR, 0, 0, 0, 0); }

private:
    UIWindow* m_menu;
    std::vector<int32_t>& m_codes;
};

std::string Format(int msg, const char* arg) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s", MsgStr(msg));
    std::string format(buf);
    // The message text is data: only its one "%s" is filled, nothing else is read.
    const size_t at = format.find("%s");
    if (at != std::string::npos) format.replace(at, 2, arg);
    return format;
}

// Fills the first "%d" only, and a message without one comes back unchanged.
std::string FormatNumber(int msg, int n) {
    std::string format(MsgStr(msg));
    const size_t at = format.find("%d");
    if (at != std::string::npos) format.replace(at, 2, std::to_string(n));
    return format;
}

// Inviting into a party needs a party to invite into.
bool PartyInviteOffered() { return g_session.GetPartyMemberCount() > 0; }

// A grown-up of level 70 or more may adopt a party member of a first job or a super
// novice, while the skill list grants adoption.
bool AdoptionOffered(const CGameActor* actor, bool partyMember) {
    const bool babyJob = g_session.m_job >= 4023 && g_session.m_job <= 4045;
    return g_session.m_baseLevel > 69 && !babyJob && g_adoptionAllowed && partyMember &&
           (actor->m_job < 7 || actor->m_job == 23);
}

// Alliances and hostilities are the guild master's to declare.
bool MayMakeRelations() { return g_guildInfo.m_isMaster != 0; }

}  // namespace

// Tries the player's own companions first, then the menu for other players, which administrators
// also get on actors that are not players. The order is fixed: open the window, add the entries,
// then fit and place it.
void CGameMode::OpenActorMenu(const ActorPickInfo* pick, int taken) {
    if (GetPrimaryButtonState() == 2 || IsShiftHeld() || !pick || taken) return;
    if (GetSecondaryButtonState() != 3 || g_windowMgr.GetWindow(WID_ITEMSTOREWND)) return;
    CGameActor* actor = ActorByAid(pick->id);
    if (!actor) return;
    const uint32_t own = static_cast<uint32_t>(g_session.m_aid);
    const bool admin = IsAdminAid(own);
    // Only says that the actor may be a companion. Whether it is the player's own is settled by
    // its id below.
    const bool companion = (pick->job >= 45 && pick->job <= 3999) || CSession::IsHomunJob(pick->job) || pick->kind == 4;

    // Emptied before the remaining tests, so a click that ends up opening nothing leaves no
    // commands or target of an earlier menu behind.
    m_menuCommands.clear();
    m_menuTargetAid = 0;
    // An open menu is deleted first, so the new entries start from an empty window. Null means
    // that no window could be made.
    auto open = [&]() -> UIWindow* {
        if (g_windowMgr.GetWindow(WID_MENUWND)) g_windowMgr.DeleteWindow(WID_MENUWND);
        UIWindow* menu = g_windowMgr.MakeWindow(WID_MENUWND);
        if (menu) menu->SendMsg(nullptr, UM_SETMENUOWNER, kModeOwner, 0, 0, 0);
        return menu;
    };
    // Runs last because the fitting needs all the entries. The menu lands one pixel right of and
    // below the pointer.
    auto finish = [&](UIWindow* menu) {
        m_menuTargetAid = pick->id;
        menu->SendMsg(nullptr, UM_FITMENU, 0, 0, 0, 0);
        menu->Move(g_mouse.m_x + 1, g_mouse.m_y + 1);
    };

    if (companion) {
        // Pairs of command code and message number. The homunculus and the mercenary share
        // messages 1112 and 1114 but have their own codes, so the choice still tells which one is
        // meant.
        std::vector<std::pair<int, int>> entries;
        if (static_cast<int32_t>(pick->id) == g_session.m_homunId)
            entries = {{37, 1112}, {38, 1113}, {39, 1114}};
        else if (static_cast<int32_t>(pick->id) == g_session.m_mercId)
            entries = {{40, 1112}, {41, 1114}};
        else if (static_cast<int32_t>(pick->id) == g_session.m_petActorId && actor->m_objectType == 100)
            entries = {{33, 596}, {29, 592}, {30, 593}, {32, 595}, {31, 594}};
        // Someone else's companion has no entries and falls through to the tests below.
        if (!entries.empty()) {
            UIWindow* menu = open();
            if (!menu) return;
            MenuBuilder b(menu, m_menuCommands);
            for (const auto& [code, msg] : entries) b.Entry(code, msg);
            finish(menu);
            return;
        }
    }
    if ((!actor->m_isPc && !admin) || pick->id == own) return;
    const auto info = m_nameInfos.find(pick->id);
    const std::string name = info != m_nameInfos.end() ? info->second.name : std::string();
    // Without a known name there is nobody to address, so only an administrator gets further.
    if (name.empty() && !admin) return;
    // The pointer must still be where the secondary button went down, so a drag opens no menu. The
    // companion menus above do not ask for this.
    if (g_mouse.m_x != m_rDownX || g_mouse.m_y != m_rDownY) return;
    UIWindow* menu = open();
    if (!menu) return;
    m_menuTargetName = name;
    MenuBuilder b(menu, m_menuCommands);
    if (admin) b.Entry(28, Format(458, name.c_str()));
    // Looks at the player's own option bits, not at the target's.
    if (!IsConcealBit1(g_session.m_option) && !IsConcealBit2(g_session.m_option)) {
        b.Entry(42, 1360);
        b.Entry(4, 391);
    }
    const bool partyMember = g_session.IsPartyMember(static_cast<int>(pick->id), false);
    if (PartyInviteOffered() && !partyMember) b.Entry(5, 392);
    if (AdoptionOffered(actor, partyMember)) b.Entry(36, 887);
    if (g_guildInfo.m_guildId != 0) {
        // For a guild master of guild 5 who may invite, a target without a guild gets entry 22,
        // one of guild 9 gets 25 and 26, and one of guild 5 none of them.
        const int theirs = actor->GetGuildId();
        if (g_guildInfo.m_mayInvite && theirs == 0) b.Entry(22, 382);
        if (MayMakeRelations() && theirs != 0 && theirs != g_guildInfo.m_guildId) {
            b.Separator();
            b.Entry(25, 399);
            b.Entry(26, 403);
        }
    }
    b.Separator();
    b.Entry(20, 360);
    if (!IsAdminAid(pick->id) && !g_session.IsFriend(name.c_str()) && g_serverType != 3) b.Entry(10, 358);
    b.Separator();
    if (g_session.IsWhisperBlocked(name))
        b.Entry(13, 316);
    else
        b.Entry(12, 315);
    // Server type 3 keeps only entries 44 and 34 of this group.
    if (admin) {
        b.Separator();
        b.Entry(44, 1590);
        if (g_serverType != 3) {
            b.Entry(23, 389);
            b.Entry(24, 390);
            b.Entry(35, FormatNumber(713, g_session.CountChatBanRecords(static_cast<int>(pick->id))));
        }
        char line[160];
        // Cut to 159 bytes if the user id and the name are long.
        std::snprintf(line, sizeof line, "%s : %d (GID) : %s", g_loginUserId.c_str(), static_cast<int>(pick->id),
                      name.c_str());
        b.Entry(34, line);
    }
    finish(menu);
}
