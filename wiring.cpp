// The composition root: the one place where the seams through which a lower layer
// calls up into the layers above are filled, and the start-up steps wired.
#include "wiring.h"

#include "platform/base/seam.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/app_seams.h"
#include "app/client_info.h"
#include "app/file/res_mgr.h"
#include "app/language.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/mode_overlay.h"
#include "app/options.h"
#include "game/cmd_on_off.h"
#include "game/frame_flags.h"
#include "game/game_mode.h"
#include "game/game_types.h"
#include "game/zone_packets.h"
#include "net/connection.h"
#include "net/login_mode.h"
#include "net/net_seams.h"
#include "net/reassembly_packet_mgr.h"
#include "net/outbox.h"
#include "net/tol_connection.h"
#include "platform/gfx/gfx.h"
#include "platform/os/events.h"
#include "platform/os/keys.h"
#include "platform/os/window.h"
#include "render/3d_device.h"
#include "render/frame_timer.h"
#include "render/math/trig_table.h"
#include "render/mouse.h"
#include "render/render_seams.h"
#include "render/renderer.h"
#include "render/screen_quad.h"
#include "render/sound_mgr.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "resource/act_res.h"
#include "resource/bitmap_res.h"
#include "resource/granny_res.h"
#include "resource/res_types.h"
#include "resource/resource_seams.h"
#include "resource/spr_res.h"
#include "resource/sprite_draw.h"
#include "session/guild_info.h"
#include "session/session_links.h"
#include "session/session_seams.h"
#include "session/session.h"
#include "session/table_reader.h"
#include "session/skill_info.h"
#include "session/text_utils.h"
#include "session/tip_of_the_day.h"
#include "ui/skin_mgr.h"
#include "ui/window.h"
#include "ui/controls/balloon_text.h"
#include "ui/controls/bar_graph.h"
#include "ui/login_background.h"
#include "ui/ui_seams.h"
#include "windows/player/companion_info_wnd.h"
#include "windows/player/monster_info_wnd.h"
#include "windows/player/pet_info_wnd.h"
#include "windows/quest/quest_detail_wnd.h"
#include "windows/common/tool_tip_wnd.h"
#include "windows/shops/economy_windows.h"
#include "windows/items/item_store_wnd.h"
#include "windows/common/cnt_wnd.h"
#include "windows/login/email_address_wnd.h"
#include "windows/login/login_windows.h"
#include "ui/controls/edit_ctrl.h"
#include "windows/player/basic_info_wnd.h"
#include "windows/chat/chat_options_wnd.h"
#include "windows/chat/chat_prohibit_list_wnd.h"
#include "windows/chat/chat_room_make_wnd.h"
#include "windows/chat/chat_room_wnd.h"
#include "windows/chat/chat_sub_wnd.h"
#include "windows/chat/chat_whisper_wnd.h"
#include "windows/chat/chat_wnd.h"
#include "windows/chat/command_list_wnd.h"
#include "windows/common/menu_wnd.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/items/item_wnd.h"
#include "windows/quest/quest_wnd.h"
#include "windows/skills/skill_describe_wnd.h"
#include "windows/skills/skill_list_wnd.h"
#include "windows/skills/skill_tree_wnd.h"
#include "windows/menus/basic_buttons_wnd.h"
#include "windows/menus/game_menus.h"
#include "windows/menus/hot_key_wnd.h"
#include "ui/window_factory.h"
#include "windows/common/message_box_wnd.h"
#include "windows/login/select_char_wnd.h"
#include "windows/common/player_windows.h"
#include "windows/social/party_booking_wnds.h"
#include "windows/social/social_windows.h"
#include "windows/shops/merchant_wnds.h"
#include "windows/quest/world_map_wnd.h"
#include "windows/chat/emotion_wnd.h"
#include "windows/social/auction_wnd.h"
#include "ui/window_mgr.h"
#include "actor/actor_seams.h"
#include "effect/scripts/scripted_effect.h"
#include "actor/actor_world.h"
#include "actor/map_objects.h"
#include "actor/skill_tables.h"
#include "world/quad_tree.h"
#include "world/view.h"
#include "world/weather.h"
#include "world/world.h"
#include "world/world_seams.h"

namespace {

// The interface's questions, answered from the session.
void WireUISessionSeam() {
    // This is a reference to the shared seam object, so the assignments below reach whoever calls
    // through it. The lambdas capture nothing and read g_session only when called, so the wiring
    // can run before the session holds any data.
    UISessionSeam& s = GetUISessionSeam();
    s.resetShortcutNames = [] { g_session.ResetShortcutNames(); };
    s.clearShortcutSkillLevels = [] { g_session.ClearShortcutSkillLevels(); };
    // The page is stored in eight bits, so a value outside 0 to 255 wraps: 256 would be kept as 0.
    s.setShortcutPage = [](int page) { g_session.m_shortcutPage = static_cast<uint8_t>(page); };
    s.setShortcutName = [](const std::string& name, int slot) { g_session.SetShortcutName(name, slot); };
    s.setShortcutSlot = [](const std::string& name, int level, int slot) {
        g_session.SetShortcutSlot(name, level, slot);
    };
    s.setShortcutSkillLevel = [](int level, int slot) { g_session.SetShortcutSkillLevel(level, slot); };
    s.shortcutName = [](int slot) { return g_session.GetShortcutName(slot); };
    s.shortcutSkillLevel = [](int slot) { return g_session.GetShortcutSkillLevel(slot); };
    s.serverName = [] { return std::string(g_session.m_serverName); };
    s.charSlot = [] { return static_cast<int>(g_session.m_charSlot); };
    s.setSkillUseLevel = [](int id, int level) { g_session.SetSkillUseLevel(id, level); };
    s.setHomunSkillUseLevel = [](int id, int level) { g_session.SetHomunSkillUseLevel(id, level); };
    s.setMercSkillUseLevel = [](int id, int level) { g_session.SetMercSkillUseLevel(id, level); };
    s.skillUseLevel = [](int id) { return g_session.GetSkillUseLevel(id); };
    s.homunSkillUseLevel = [](int id) { return g_session.GetHomunSkillUseLevel(id); };
    s.mercSkillUseLevel = [](int id) { return g_session.GetMercSkillUseLevel(id); };
    s.skillIdName = [](int id) { return std::string(::GetSkillIdName(id)); };
    s.isLevelUseSkill = [](int id) { return static_cast<bool>(::IsLevelUseSkill(id)); };
    // The job number -1 stands for no pet, so a pet whose job is 0 still counts as one.
    s.hasPet = [] { return g_session.m_petJob != -1; };
    s.hasHomun = [] { return g_session.m_hasHomun != 0; };
    s.hasMerc = [] { return g_session.m_hasMerc != 0; };
    s.memorialDunName = [] { return std::string(g_session.m_memorialDunName); };
    s.otherServerCharCount = [] { return static_cast<int>(g_session.m_otherServerCharCount); };
    s.partyMemberCount = [] { return static_cast<int>(g_session.GetPartyMemberCount()); };
    // The session's chat target is the chat window's range choice.
    s.chatTarget = [] { return static_cast<int>(g_chatRange); };
    s.clearStoreSearchResults = [] { g_session.ClearStoreSearchResults(); };
    s.isFriend = [](const std::string& name) { return static_cast<bool>(g_session.IsFriend(name.c_str())); };
    // Works out the name of an item known only by its id: a temporary ITEM_INFO takes the id and
    // prints its identified name into a local buffer. The text is copied into a string before that
    // buffer goes out of scope.
    s.identifiedItemName = [](int itemId) {
        ITEM_INFO item;
        item.SetItemName(itemId);
        char name[256];
        item.PrintIdentifiedName(name, sizeof name);
        return std::string(name);
    };
    // The local buffer is handed to the session to build the name in, so the result must become a
    // std::string here; a bare pointer could refer to the buffer after the call has ended.
    s.itemBmpName = [](const char* itemId, bool identified) {
        char path[256];
        return std::string(g_session.GetItemBmpName(itemId, path, identified ? 1 : 0));
    };
    s.isFriendName = [](const std::string& name) { return static_cast<bool>(g_session.IsFriendName(name.c_str())); };
    s.isGuildMember = [](const std::string& name) { return g_session.IsGuildMember(name.c_str()); };
    s.isLookalikeGuildMember = [](const std::string& name) { return g_session.IsLookalikeGuildMember(name.c_str()); };
    // Guild id 0 means that the player belongs to no guild.
    s.inGuild = [] { return g_guildInfo.m_guildId != 0; };
    s.playerName = [] { return std::string(g_session.GetPlayerName()); };
    s.whisperWndOption = [] { return static_cast<int>(g_session.m_isShowWhisperWnd); };
    s.friendWhisperWndOption = [] { return static_cast<int>(g_session.m_isShowWhisperWnd_Friend); };
    s.whisperSoundOption = [] { return static_cast<int>(g_session.m_isPlayWhisperOpenSound); };
    s.makeEmblemFileName = SessionMakeEmblemFileName;
    s.isGuildWarMap = SessionIsGuildWarMap;
    s.clearHomunStatus = [] { g_session.ClearHomunStatus(); };
    s.clearMercStatus = [] { g_session.ClearMercStatus(); };
    s.homunAid = [] { return static_cast<int>(g_session.m_homunId); };
    s.mercAid = [] { return static_cast<int>(g_session.m_mercId); };
    s.clearVendorLists = [] { g_session.ClearVendorLists(); };
    // Only indexes 0 to 9 reach the array; any other index, such as -1 or 10, gives an empty
    // string, which looks the same as a macro with no text.
    s.chatMacro = [](int index) {
        return index >= 0 && index < 10 ? g_session.m_emotionShortcuts[static_cast<size_t>(index)] : std::string();
    };
    s.isEmotionText = [](const std::string& text) { return g_session.IsEmotionText(text.c_str()) != 0; };
    // The code and words are output parameters passed straight on by reference, so the caller's
    // own variables are filled in; the returned number is whatever the session's parser reports.
    s.parseChatInput = [](const std::string& text, int& code, std::array<std::string, 3>& words) {
        return g_session.ParseChatInput(text.c_str(), code, words);
    };
}

}  // namespace

// Connects the layers once at start-up. An entry is empty until it is assigned here, so this has
// to run before any code calls through a seam. EmptySeamEntries can list afterwards what was left
// unassigned.
void WireClient() {
    // The two program modes, made by type.
    g_modeMgr.RegisterMode(MODE_LOGIN, [] { return std::make_unique<CLoginMode>(); });
    g_modeMgr.RegisterMode(MODE_GAME, [] { return std::make_unique<CGameMode>(); });

    // No seam object is filled by two of these calls, so they do not overwrite each other's
    // entries. A layer's seams are not all filled by the call that bears its name, though: the
    // app's game and actor seams are filled by WireGameSeams and WireActorSeams.
    WireAppSeams();
    WireNetSeams();
    WireRenderSeams();
    WireResourceSeams();
    WireTableFileAccess();
    WireUISeams();
    WireUISessionSeam();
    WireWorldSeams();
    WireActorSeams();
    WireGameSeams();
    WireEffectSeams();
    // A loop that waits without drawing (a box, the intro movie) still shows the last
    // frame it presented.
    tol::os::ThreadWaitHook() = tol::gfx::ThreadWaits;
}

// Fills the seam through which actors obtain effect objects and ask how long an effect lasts.
void WireEffectSeams() {
    // The carriers make their effects here: the effect object is built above them.
    ActorEffectSeam& e = GetActorEffectSeam();
    // The requested id plays no part in choosing the class: a CScriptedEffect is made for every
    // id. It is returned as a raw pointer from new, so deleting it falls to the side that asked
    // for it.
    e.makeEffect = [](int) -> CTolEffect* { return new CScriptedEffect; };
    e.effectDuration = [](int effectId) { return EffectDurationOf(effectId); };
}

// Answers what the app, session, network, interface, actor and player code ask of the running
// game. Most entries call GetGameMode each time instead of keeping the pointer, because it is null
// while no game mode runs and a kept pointer could outlive its mode. Without a mode, queries give
// a neutral answer and commands do nothing.
void WireGameSeams() {
    // The option script's command switches.
    AppGameSeam& app = GetAppGameSeam();
    app.setCmdOnOff = [](const std::string& name, int value) { SetCmdOnOff(name.c_str(), value); };
    // Looks a switch up by name. FindCmdOnOff gives a null option pointer for an unknown name,
    // which becomes an empty optional, so the caller can tell "no such switch" from a switch whose
    // value is 0.
    app.findCmdOnOff = [](const std::string& name) -> std::optional<int> {
        const CmdOnOff found = FindCmdOnOff(name.c_str());
        if (!found.option) return std::nullopt;
        return *found.option;
    };

    // The session asks the current game mode; outside it there is nothing to refresh
    // and no name is known.
    SessionGameSeam& session = GetSessionGameSeam();
    session.refreshPlayerWindows = [] {
        if (CGameMode* game = GetGameMode()) game->RefreshPlayerWindows();
    };
    // The session keeps ids signed and the game mode takes them unsigned. The cast keeps the bit
    // pattern, so an id stored as -1 is looked up as 4294967295.
    session.getCharName = [](int32_t charId) {
        CGameMode* game = GetGameMode();
        return game ? game->GetCharName(static_cast<uint32_t>(charId)) : std::string();
    };
    // The array is written only for stats 0 to 5. A stat of -1 or 6, or a call outside the game
    // mode, is dropped without notice, so the caller cannot learn that nothing was stored.
    session.setPendingStatRaise = [](int stat, uint8_t count) {
        CGameMode* game = GetGameMode();
        if (game && stat >= 0 && stat < 6) game->m_pendingStatRaise[stat] = count;
    };
    session.getActorName = [](int32_t actorId) {
        CGameMode* game = GetGameMode();
        return game ? game->GetActorName(static_cast<uint32_t>(actorId)) : std::string();
    };

    // The login flow's hand-over flags and the ping log's send times.
    NetGameSeam& net = GetNetGameSeam();
    // The list of send times and the first time are cleared together, so that no first time from
    // an earlier log is left beside an empty list.
    net.clearPingTimes = [] {
        g_pingSendTimes.clear();
        g_pingFirstTime = 0;
    };
    net.setFirstMapAfterLogin = [] { g_firstMapAfterLogin = 1; };
    net.clearReopenInstanceWnd = [] { g_reopenInstanceWnd = 0; };

    UIGameSeam& ui = GetUIGameSeam();
    ui.shoppingOneClick = [] { return g_session.m_isShoppingOption != 0; };
    // Outside the game mode the flag reads as off.
    ui.minimapFlag = [] {
        CGameMode* game = GetGameMode();
        return game && game->m_minimapFlag != 0;
    };
    ui.clearPlayerTimedLists = [] { ClearPlayerTimedLists(); };
    ui.toggleFrameFlag = [] { ToggleFrameHotKeyFlag(); };

    // What the actors ask of the game mode; outside it there is no world.
    ActorGameSeam& actor = GetActorGameSeam();
    // Null is a normal answer here, given whenever no game mode runs, so callers have to test the
    // pointer before using it. The same holds for the view below.
    actor.world = []() -> CWorld* {
        CGameMode* game = GetGameMode();
        return game ? game->m_world : nullptr;
    };
    actor.view = []() -> CView* {
        CGameMode* game = GetGameMode();
        return game ? game->m_view : nullptr;
    };
    // Without a game mode the result is 0, so a caller cannot tell that case from a message that
    // was handled and answered 0.
    actor.sendMsg = [](int msg, intptr_t a, intptr_t b, intptr_t c) {
        CGameMode* game = GetGameMode();
        return game ? game->SendMsg(msg, a, b, c) : 0;
    };
    // The companion orders and the progress end build their packet and hand it to the outbox
    // directly. They do not ask for the game mode, so unlike their neighbours they are not held
    // back when none is running.
    actor.sendCompanionMove = [](uint32_t id, int x, int y) { GetOutbox().Send(BuildCompanionMove(id, x, y)); };
    actor.sendCompanionAttack = [](uint32_t id, uint32_t target) {
        GetOutbox().Send(BuildCompanionAttack(id, target));
    };
    actor.sendCompanionReturn = [](uint32_t id) { GetOutbox().Send(BuildCompanionReturn(id)); };
    actor.sendProgressEnd = [] { GetOutbox().Send(BuildProgressEnd()); };
    actor.actorName = [](uint32_t aid) {
        CGameMode* game = GetGameMode();
        return game ? game->GetActorName(aid) : std::string();
    };
    actor.setFollowTimes = [](uint32_t a, uint32_t b) {
        if (CGameMode* game = GetGameMode()) game->SetFollowTimes(static_cast<int32_t>(a), static_cast<int32_t>(b));
    };
    actor.clearWaitUseItem = [] {
        if (CGameMode* game = GetGameMode()) game->m_waitUseItem = 0;
    };
    actor.forceFlag = [] {
        CGameMode* game = GetGameMode();
        return game && game->GetForceFlag();
    };
    actor.dueTickCount = [] { return static_cast<int>(g_dueTickCount); };
    // Maps the actor layer's option numbers to the session's settings. An option without a case of
    // its own counts as on, so a newly added option stays enabled until it is given a case here.
    actor.isOptionOn = [](int option) {
        switch (option) {
        case ACTOR_OPTION_EFFECT: return g_session.m_isEffectOn != 0;
        case ACTOR_OPTION_MISS: return g_session.m_isShowMiss != 0;
        case ACTOR_OPTION_AURA: return g_session.m_isAuraOn != 0;
        default: return true;
        }
    };
    // Walks the window manager's status list and compares state ids only; the value stored with a
    // status does not matter. The cost grows with the length of the list, and an empty list
    // answers false.
    actor.playerHasStatus = [](int status) {
        for (const StatusEffectRecord& r : g_windowMgr.m_statusEffectList)
            if (r.stateId == status) return true;
        return false;
    };
    // The status handlers' monster-disguise (hallucination) flag.
    actor.isPlayerHallucinating = [] { return g_session.m_monsterDisguise != 0; };
    actor.forgetCompanionTarget = [](uint32_t aid) { ForgetCompanionTarget(aid); };
    // The output parameters are written only when a mark is found. On false, kind and colour keep
    // whatever the caller had in them, so the result must be checked before they are read.
    actor.questMark = [](uint32_t aid, int& kind, int& colour) {
        const CGameMode* game = GetGameMode();
        const QuestIconInfo* mark = game ? game->GetQuestIcon(aid) : nullptr;
        if (!mark) return false;
        kind = mark->iconKind;
        colour = mark->iconNumber;
        return true;
    };
    // This entry and the emotion, balloon and emblem entries that follow return null when no game
    // mode runs, so a caller that goes on to use the new object has to check it first.
    actor.makeMsgEffect = [](int kind, const vector3d& pos, uint32_t aid) -> CGameObject* {
        CGameMode* game = GetGameMode();
        return game ? game->MakeMsgEffect(kind, pos, aid) : nullptr;
    };
    actor.makeEmotion = [](const vector3d& pos, int emotion, uint32_t aid) -> CGameObject* {
        CGameMode* game = GetGameMode();
        return game ? game->MakeEmotion(pos, emotion, aid) : nullptr;
    };
    actor.makeMsgBalloon = [](const vector3d& pos, uint32_t colour, uint32_t aid) -> CGameObject* {
        CGameMode* game = GetGameMode();
        return game ? game->MakeMsgBalloon(pos, colour, aid) : nullptr;
    };
    // The position is passed on as three separate numbers. Nothing is returned, so a call outside
    // the game mode leaves no corpse and gives no sign of it.
    actor.makeCorpse = [](const vector3d& pos, const char* act, const char* spr, int action, int motion, float roty) {
        if (CGameMode* game = GetGameMode()) game->MakeCorpse(pos.x, pos.y, pos.z, act, spr, action, motion, roty);
    };
    actor.makeGrannyCorpse = [](const vector3d& pos, float angle, const std::string& name) {
        if (CGameMode* game = GetGameMode()) game->MakeGrannyCorpse(pos.x, pos.y, pos.z, angle, name.c_str());
    };
    actor.launchArrow = [](const vector3d& from, const vector3d& to, float delay) {
        if (CGameMode* game = GetGameMode()) game->LaunchArrow(from, to, delay);
    };
    actor.launchProjectile = [](const vector3d& from, uint32_t target, float delay, int job) {
        if (CGameMode* game = GetGameMode()) game->LaunchProjectile(from, target, delay, job);
    };
    actor.makeMonsterAttackEffect = [](uint32_t target, int job, float delay) {
        if (CGameMode* game = GetGameMode()) game->MakeMonsterAttackEffect(target, job, delay);
    };
    actor.makeEmblemWnd = [](CGameActor* a, int guildId, int version) -> UIWindow* {
        CGameMode* game = GetGameMode();
        return game ? game->MakeEmblemWnd(a, guildId, version) : nullptr;
    };
    // Resets the ground cell of both companions' commands, whichever companion the caller had in
    // mind. The other fields of the two commands stay as they are.
    actor.clearCompanionMoveCells = [] {
        g_homunCommand.groundX = g_homunCommand.groundY = 0;
        g_mercCommand.groundX = g_mercCommand.groundY = 0;
    };
    // This seam is separate from the actor seam above and holds only what the player's own
    // character asks of the game.
    PlayerGameSeam& player = GetPlayerGameSeam();
    // Only x and z of the two positions are used; the height y plays no part. True says that a
    // game mode was there to work out the cell, while false leaves the caller's x and y untouched.
    // Note that the range moves to the end of the argument list.
    player.approachCell = [](const vector3d& from, const vector3d& goal, int range, int& x, int& y) {
        CGameMode* game = GetGameMode();
        if (!game) return false;
        game->GetApproachCell(from.x, from.z, goal.x, goal.z, &x, &y, range);
        return true;
    };
    // The fallback range outside the game mode is 1, not 0.
    player.skillRange = [] {
        CGameMode* game = GetGameMode();
        return game ? game->m_pendingSkillAux : 1;
    };
    player.isPickupRequested = [](uint32_t id) {
        CGameMode* game = GetGameMode();
        return game && game->IsPickupRequested(id);
    };
    player.addPickupRequest = [](uint32_t id) {
        if (CGameMode* game = GetGameMode()) game->AddPickupRequest(id);
    };
    player.makeEffectLauncher = [](const vector3d& pos, int effectId, int lifetime, int value) {
        if (CGameMode* game = GetGameMode()) game->MakeEffectLauncher(pos, effectId, lifetime, value);
    };
    player.clearClickWalkMark = [] {
        if (CGameMode* game = GetGameMode()) game->m_clickWalkMark = 0;
    };
    player.clearDeadWait = [] {
        if (CGameMode* game = GetGameMode()) game->m_deadWait = 0;
    };
    // Copies each status as a pair of state id and value, in the order of the window manager's
    // list. The caller gets a snapshot, so it may keep or walk the pairs while the list itself
    // changes.
    player.statusList = [] {
        std::vector<std::pair<int, int>> list;
        for (const StatusEffectRecord& r : g_windowMgr.m_statusEffectList) list.push_back({r.stateId, r.value});
        return list;
    };
}

namespace {

// Fills the entries by which the app starts the render layer, draws through it and shuts it down.
// The lambdas read g_renderer on each call because it changes over the program's life:
// createRenderer sets it and destroyRenderer puts it back to null.
void WireAppRenderSeam(AppRenderSeam& r) {
    r.soundStartup = [] { return g_soundMgr.Startup(); };
    // Translates the app's plain parameters into the graphics layer's own types, which the app
    // does not need to know. The GUIDs are copied whole and std::copy checks no length, so each
    // target array must be at least as long as its source.
    r.init3dDevice = [](const DeviceInitParams& p) {
        tol::gfx::Guid driver, device;
        std::copy(std::begin(p.driverGuid), std::end(p.driverGuid), driver.bytes);
        std::copy(std::begin(p.deviceGuid), std::end(p.deviceGuid), device.bytes);
        tol::gfx::SurfaceDesc mode;
        // The three flags name the three parts of the description that are filled in below; keep
        // flags and fields in step when one is added or removed.
        mode.flags = tol::gfx::SD_WIDTH | tol::gfx::SD_HEIGHT | tol::gfx::SD_PIXELFORMAT;
        mode.width = p.width;
        mode.height = p.height;
        mode.pixelFormat.bitCount = p.bitsPerPixel;
        // Init reports success as 0, and the comparison turns that into the true the app expects.
        // The GUIDs and the mode are locals passed by address, so they exist only for the length
        // of this call.
        return g_3dDevice.Init(tol::os::NativeHandle(g_hMainWnd), &driver, &device, &mode, p.flags) == 0;
    };
    // The renderer is obtained from the device, so init3dDevice has to have succeeded first.
    r.createRenderer = [] { g_renderer = g_3dDevice.CreateRenderer(); };
    r.resetFrameTimer = [] { ResetFrameTimer(); };
    r.setFrameTimerRate = [](int fps) { SetFrameTimerRate(fps); };
    r.mouseInit = [] { g_mouse.Init(); };
    r.initTrigTables = [] { InitTrigTables(); };
    r.soundShutdown = [] {
        StopBgmFades();  // no fade may step a closed driver
        g_soundMgr.Shutdown();
    };
    r.destroyAllTextures = [] { g_texMgr.DestroyAllTextures(); };
    // Setting the pointer to null is what lets the other entries notice that the renderer is gone:
    // screenSize then gives no size, and saving, presenting and restoring do nothing.
    r.destroyRenderer = [] {
        g_3dDevice.DestroyRenderer(g_renderer);
        g_renderer = nullptr;
    };
    r.releaseDevice = [] { g_3dDevice.Release(); };
    r.mouseRelease = [] { g_mouse.Release(); };

    r.showFrame = [] { g_3dDevice.ShowFrame(true); };
    r.setMouseAcquire = [](bool acquire) { g_mouse.SetAcquire(acquire); };
    // Overwrites only the stored coordinates of the mouse; its button states are left as they are.
    r.setMousePos = [](int x, int y) {
        g_mouse.m_x = x;
        g_mouse.m_y = y;
    };
    r.flipToGdiSurface = [] { FlipToGdiSurface(); };

    // The empty optional means that there is no renderer yet, or no longer one, which differs from
    // a screen whose size happens to be 0.
    r.screenSize = []() -> std::optional<std::pair<int, int>> {
        if (!g_renderer) return std::nullopt;
        return std::pair<int, int>{g_renderer->m_width, g_renderer->m_height};
    };
    r.drawTexture = DrawScreenTexture;
    r.drawFilledRect = DrawFilledRect;
    r.drawScreenText = DrawScreenText;
    r.getTexture = [](const char* name, int flag) { return g_texMgr.GetTexture(name, flag); };
    // Reports the primary button, not the left one. With the buttons swapped, a right state of 1
    // and a left state of 0 give true; without the swap the same states give false.
    r.mouseState = [] {
        const int primary = g_mouse.m_buttonsSwapped ? g_mouse.m_rightState : g_mouse.m_leftState;
        return SeamMouseState{g_mouse.m_x, g_mouse.m_y, primary != 0};
    };
    r.saveBackBuffer = [] {
        if (g_renderer) g_renderer->SaveBackBuffer();
    };
    // The flip happens only if DrawScene reports success, so a scene that could not be drawn is
    // not put on the screen.
    r.presentScene = [] {
        if (g_renderer && g_renderer->DrawScene()) g_renderer->Flip(true);
    };
    r.restoreBackBuffer = [] {
        if (g_renderer) g_renderer->RestoreBackBuffer();
    };
    // Returns false without a renderer. The logo is repacked into the render layer's picture type
    // by copying its size and its pixel pointer, not the pixels, so the logo's memory has to stay
    // valid until the screenshot has been saved.
    r.saveScreenShot = [](const std::string& path, bool asBmp, const SeamPicture& logo) {
        if (!g_renderer) return false;
        ScreenPicture picture;
        picture.width = logo.width;
        picture.height = logo.height;
        picture.pixels = logo.pixels;
        return asBmp ? g_renderer->SaveScreenShotBmp(path.c_str(), &picture)
                     : g_renderer->SaveScreenShotJpg(path.c_str(), &picture);
    };

    // The sound entries address separate settings of one sound manager: the stream, the effects
    // and the 3d sounds each have their own volume, so changing one here does not pass through the
    // others.
    r.pauseStream = [](bool paused) { g_soundMgr.PauseStream(paused); };
    r.setStreamVolume = [](int volume) { g_soundMgr.SetStreamVolume(volume); };
    r.getStreamVolume = [] { return g_soundMgr.GetStreamVolume(); };
    r.setEffectVolume = [](int volume) { g_soundMgr.SetEffectVolume(volume); };
    r.set3dVolume = [](int volume) { g_soundMgr.Set3dVolume(volume); };
    r.getEffectVolume = [] { return g_soundMgr.GetEffectVolume(); };
}

// Gives the app its resources by name and wraps bitmaps as plain pictures, so that it can draw
// without knowing how the resource classes work.
void WireAppResourceSeam(AppResourceSeam& r) {
    // The guild flag's animation, which the flag actors play from the animation cache.
    r.loadGuildFlagModel = [](const std::string& file) { g_grannyAnimCache.LoadFile(file.c_str(), 5, 0); };
    // The manager returns a general resource and the dynamic_cast checks its class, so a name that
    // leads to another kind of resource gives null. The sprite and bitmap entries work the same
    // way, and callers must test all three results.
    r.actRes = [](const char* name) { return dynamic_cast<CActRes*>(GetResMgr()->Get(name)); };
    r.sprRes = [](const char* name) { return dynamic_cast<CSprRes*>(GetResMgr()->Get(name)); };
    r.bitmapRes = [](const char* name) { return dynamic_cast<CBitmapRes*>(GetResMgr()->Get(name)); };
    // A null animation counts as having one motion, so a caller that divides by the count or takes
    // a remainder does not meet a zero on that path.
    r.motionCount = [](CActRes* act, int action) { return act ? act->GetMotionCount(action) : 1; };
    // A null bitmap, or one without pixels, gives a picture in its default state. Otherwise the
    // picture only borrows the pixel pointer: the memory still belongs to the bitmap resource, and
    // the picture must not be used after that resource is gone.
    r.bitmapPicture = [](CBitmapRes* bitmap) {
        SeamPicture picture;
        if (bitmap && bitmap->GetPixels()) {
            picture.width = bitmap->GetWidth();
            picture.height = bitmap->GetHeight();
            picture.pixels = bitmap->GetPixels();
        }
        return picture;
    };
    r.drawSprite = DrawActSprite;
}

// Fills the entries by which the app drives the interface; nearly all go to the window manager or
// the skin manager, and both are looked at only when an entry is called.
void WireAppUISeam(AppUISeam& u) {
    // The interface takes its size from the renderer, so calling this before the renderer exists
    // changes nothing and it has to be called again later.
    u.setUISize = [] {
        if (g_renderer) g_windowMgr.SetUISize(g_renderer->m_width, g_renderer->m_height);
    };
    u.loadUIRectInfo = [] { g_windowMgr.LoadUIRectInfo(); };
    u.scanSkins = [] { g_skinMgr.ScanSkins(); };
    u.freeWallpaper = [] { g_windowMgr.FreeWallpaper(); };
    u.removeAllWindows = [] { g_windowMgr.RemoveAllWindows(); };
    u.saveUIRectInfo = [] { g_windowMgr.SaveUIRectInfo(); };
    u.storeWindowInfo = [] { g_windowMgr.StoreAllWindowInfo(); };

    // The cast drops the upper half of a 64-bit LPARAM. Windows packs the repeat count, scan code
    // and key flags of a key message into the low 32 bits, so none of them is lost.
    u.onKeyDown = [](int key, tol::os::LPARAM data, bool firstPress) {
        return g_windowMgr.OnKeyDown(key, static_cast<int>(data), firstPress);
    };
    u.typingFlag = [] { return g_windowMgr.m_keyTaken != 0; };
    u.resetFocusedChatEdit = [] { g_windowMgr.ResetFocusedChatEdit(); };
    u.isChatEditFocused = [] { return g_windowMgr.IsChatEditFocused(); };
    // Two conditions must hold: the mode is switched on and it is not blocked at the moment. A
    // block therefore suspends the mode without changing whether it is switched on.
    u.shortCutModeOn = [] { return g_shortCutByKeyOn != 0 && g_shortCutByKeyBlocked == 0; };
    // The key code is ignored; only the message data is passed on to pick the shortcut.
    u.useShortCutByKey = [](int, tol::os::LPARAM data) { return g_windowMgr.UseShortCutByKey(static_cast<int>(data)); };
    // Sends the key to the edit that has the focus. An empty optional means that no edit has it,
    // so the app can tell this from an edit that took the key and answered 0.
    u.focusEditKeyDown = [](int key, tol::os::LPARAM data) -> std::optional<int> {
        UIWindow* edit = g_windowMgr.m_focusEdit;
        if (!edit) return std::nullopt;
        return edit->SendMsg(nullptr, UM_KEYDOWN, key, static_cast<intptr_t>(data), 0, 0);
    };
    // The texts and the page travel as addresses inside the message's integer arguments. Both
    // belong to the caller, so the window has to copy what it needs while it handles the message,
    // and it must read the arguments as exactly these two types.
    u.showCandidates = [](const std::array<std::string, 9>& texts, const CandidatePage& page) {
        if (UIWindow* candidates = g_windowMgr.MakeWindow(WID_CANDIDATEWND))
            candidates->SendMsg(nullptr, UM_SETCANDIDATE, reinterpret_cast<intptr_t>(&texts),
                                reinterpret_cast<intptr_t>(&page), 0, 0);
    };
    // Making the window is not enough when it is already open, so it is also invalidated to have
    // the new keystrokes drawn.
    u.showKeyStroke = [] {
        if (UIWindow* keyStroke = g_windowMgr.MakeWindow(WID_KEYSTROKEWND)) keyStroke->Invalidate();
    };
    u.deleteWindow = [](int id) { g_windowMgr.DeleteWindow(id); };

    u.isModalBoxOpen = [] { return g_windowMgr.IsModalBoxOpen(); };
    u.setCursorAction = [](int action) { g_windowMgr.SendMsg(UIWM_SETCURSORACTION, nullptr, 0, action); };
    u.setCursorFrame = [](int frame) { g_windowMgr.SendMsg(UIWM_SETCURSORFRAME, nullptr, 0, frame); };
    u.addChatMessage = [](const std::string& text, uint32_t colour) {
        g_windowMgr.SendMsg(UIWM_CHAT_ADD, text.c_str(), colour);
    };
    // The notice balloon is a window of the manager's.
    u.makeBalloon = MakeModeBalloon;
    u.raiseBalloon = RaiseModeBalloon;
    u.setBalloonText = SetModeBalloonText;
    u.balloonSize = ModeBalloonSize;
    u.moveBalloon = MoveModeBalloon;
    u.removeBalloon = RemoveModeBalloon;
    u.drawBitmapToScreen = DrawBitmapToScreen;

    u.skinCount = [] { return g_skinMgr.GetSkinCount(); };
    // Index -1 stands for no skin, so the skin at index 0 counts as selected.
    u.isSkinSelected = [] { return g_skinMgr.GetCurSkinIndex() != -1; };
    u.extractZipSkin = [] { g_skinMgr.ExtractZipSkin(); };
    u.curSkinPath = [] { return g_skinMgr.GetCurSkinPath(); };
    // The options name the skin before the skins are scanned, which makes it current.
    u.setCurSkinName = [](const std::string& name) { g_skinMgr.SetWantedSkinName(name); };
    u.getCurSkinName = [] { return g_skinMgr.GetCurSkinName(); };
    // Stores a clean 0 or 1 whatever non-zero number is passed, so an option value of 5 is read
    // back as 1.
    u.setCanSetChatMode = [](int on) { g_windowMgr.m_bCanSetChatMode = on != 0 ? 1 : 0; };
    u.getCanSetChatMode = [] { return static_cast<int>(g_windowMgr.m_bCanSetChatMode); };
}

// The entries come in pairs: the packet manager is created and destroyed, and Winsock is started
// and cleaned up. Sockets need Winsock, so connecting belongs after startupWinsock and disconnect
// before cleanupWinsock.
void WireAppNetSeam(AppNetSeam& n) {
    n.createReassemblyPacketMgr = [] { return CReassemblyPacketMgr::CreateInstance(); };
    n.startupWinsock = [] { return StartupWinsock(); };
    n.disconnect = [] { GetTolConnection()->Disconnect(); };
    n.cleanupWinsock = [] { CleanupWinsock(); };
    n.destroyReassemblyPacketMgr = [] { CReassemblyPacketMgr::DestroyInstance(); };
    n.charServerName = [] { return g_serverNameCopy; };
}

// Connects the app to the session's start-up, options and tables. Where a Session function already
// has the right signature it is assigned directly; lambdas are used where arguments or results
// have to be adapted.
void WireAppSessionSeam(AppSessionSeam& s) {
    // The display job is read anew on each call, so a job change shows in the next icon without
    // any rewiring.
    s.getStateIconTexture = [](int status, int group) {
        return GetStateIconTexture(status, group, g_session.GetDisplayJob());
    };
    s.sessionInit = SessionInit;
    s.sessionStart = SessionStart;
    s.saveOptions = SessionSaveOptions;
    s.getOptionInt = SessionGetOptionInt;
    s.bgmVolume = SessionBgmVolume;
    s.characterId = SessionCharacterId;
    s.displayJobName = SessionDisplayJobName;
    s.underscoreToBlank = SessionUnderscoreToBlank;
    s.subChatWndOn = SessionChatTabInfos;
    s.subChatWndOther = SessionSubChatWndInfos;
    s.addSkillTreeEntry = SessionAddSkillTreeEntry;
    s.addNeedSkill = SessionAddNeedSkill;
    // Each call loads the tips again before returning them, so a caller that needs them often
    // should keep the result.
    s.loadTipsOfTheDay = [] {
        g_tipOfTheDay.Load();
        return g_tipOfTheDay.GetTips();
    };
    // The session's table reader, mode 0: '#'-ended texts.
    s.readTable = [](std::vector<std::string>& texts, const std::string& name) {
        CTableReader reader;
        std::vector<const char*> tokens;
        const bool ok = reader.Read(tokens, name, CTableReader::FIELDS);
        texts.assign(tokens.begin(), tokens.end());
        return ok;
    };
}

void WireAppWorldSeam(AppWorldSeam& w) {
    w.addMapWeather = [](const std::string& map, const std::string& kind) { g_weather.AddMapWeather(map, kind); };
}

}  // namespace

// Fills the interface's network and window seams and the session's window seam. Callers hold
// windows only as UIWindow pointers, so each operation casts to the class it needs. A null pointer
// or a window of another class fails the cast, and the operation then does nothing or returns a
// neutral value.
void WireUISeams() {
    // The connection: the quit question's disconnect.
    UINetSeam& net = GetUINetSeam();
    net.disconnect = [] { GetTolConnection()->Disconnect(); };

    // The boxes of the window classes. The classes made by window id, their
    // operations and the chat window's parts come with the other window classes.
    UIWindowSeam& windows = GetUIWindowSeam();
    windows.newMessageBox = NewMessageBox;
    windows.newAutoReturnBox = NewAutoReturnBox;
    // The login windows, their dialogs and the chat windows.
    windows.newEmailAddressWnd = NewEmailAddressWnd;
    windows.openCountWnd = OpenCountWnd;
    // Tries the factories in turn and returns the first window made. Each must return null, and
    // create nothing, for an id that is not its own. An id claimed by two factories goes to the
    // earlier one: WID_AUCTIONWND, for example, is answered by NewSocialWindow at the latest and
    // never reaches the switch.
    windows.newWindow = [](int id) -> UIWindow* {
        // The player's status, equipment, item description and option windows.
        if (UIWindow* player = NewPlayerWindow(id)) return player;
        // NPC talk, the request windows, shops, trade and storage.
        if (UIWindow* goods = NewEconomyWindow(id)) return goods;
        // This call covers the guild windows too, because NewSocialWindow hands on the ids it does
        // not know.
        if (UIWindow* social = NewSocialWindow(id)) return social;
        switch (id) {
        case WID_BASICINFOWND: return new UIBasicInfoWnd();
        case WID_NEWCHATWND: return new UINewChatWnd();
        case WID_PROHIBITLISTWND: return new UIProhibitListWnd();
        // Two ids share one class, and the new object is not told here which of them it was made
        // for; setSubChatIndex is the entry that gives such a window its index.
        case WID_SUBCHATWNDST:
        case WID_SUBCHATWNDBT: return new UISubChatHisWnd();
        case WID_MENUWND: return new UIMenuWnd();
        case WID_COMBOBOXWND: return new UIComboBoxWnd();
        case WID_CHATROOMMAKEWND: return new UIChatRoomMakeWnd();
        case WID_CHATROOMCHANGEWND: return new UIChatRoomChangeWnd();
        case WID_CHATROOMWND: return new UIChatRoomWnd();
        case WID_COMMANDLISTWND: return new UICommandListWnd();
        case WID_BATTLEMSGOPTIONWND: return new UIBattleMsgOptionWnd();
        case WID_SUBCHATMINIWND: return new UISubChatMiniWnd();
        // The item lists, the amount dialog and the skill windows.
        case WID_ITEMWND: return new UIItemWnd();
        case WID_QUESTWND: return new UIQuestWnd();
        case WID_ITEMDROPCNTWND: return new UIItemDropCntWnd();
        case WID_SKILLDESCRIBEWND: return new UISkillDescribeWnd();
        case WID_CARDITEMILLUSTWND: return new UICardItemIllustWnd();
        case WID_NEWSKILLLISTWND: return new UINewSkillListWnd();
        // Both companions' skill lists are the same class, and the id is not passed on to the
        // object; setSkillListKind further down is the way to tell it which kind it shows.
        case WID_HOMUNSKILLLISTWND:
        case WID_MERSKILLLISTWND: return new UISkillListWnd();
        // The companion cards and the tool tip.
        case WID_PETINFOWND: return new UIPetInfoWnd();
        case WID_TOOLTIPWND: return new UIToolTipWnd();
        case WID_MONSTERINFOWND: return new UIMonsterInfoWnd();
        case WID_QUESTDETAILWND: return new UIQuestDetailWnd();
        case WID_HOMUNINFOWND: return new UIHomunInfoWnd();
        case WID_MERINFOWND: return new UIMerInfoWnd();
        case WID_TLMAPWND: return new UITlMapWnd();
        case WID_EMOTIONWND: return new UIEmotionWnd();
        case WID_EMOTIONLISTWND: return new UIEmotionListWnd();
        // The menus are asked before the login windows. The login factory comes last, so its
        // answer, null included, is the answer of the whole chain.
        default:
            if (UIWindow* menu = NewGameMenuWindow(id)) return menu;
            return NewLoginWindow(id);
        }
    };
    // Hot-key action 68 flips the basic window's button strip, as its eye icon does.
    windows.toggleBasicDisplayFlag = [](UIWindow* basic) {
        if (auto* b = dynamic_cast<UIBasicInfoWnd*>(basic)) b->m_showStrip = !b->m_showStrip;
    };
    windows.worldMapDrawToScreen = [](UIWindow* map) {
        if (auto* m = dynamic_cast<UITlMapWnd*>(map)) m->DrawToScreen();
    };
    // The game's menus, bars and notices.
    windows.basicButtonsDrawToScreen = [](UIWindow* strip) {
        if (auto* s = dynamic_cast<UIButtonsOfBasicWnd*>(strip)) s->DrawToScreen();
    };
    windows.resetMemorialDunInfo = [] { g_session.ResetMemorialDunInfo(); };
    windows.assignPressedKey = [](UIWindow* editor, int keyClass) {
        if (auto* e = dynamic_cast<UIHotKeyWnd*>(editor)) e->AssignPressedKey(keyClass);
    };
    windows.newWhisperWnd = []() -> UIWindow* { return new UIWhisperWnd(); };
    windows.chatRoomSaveLog = [](UIWindow* room) {
        if (auto* r = dynamic_cast<UIChatRoomWnd*>(room)) r->SaveLog();
    };
    // Gives the caller a pointer into the room window itself, so changes made through it are seen
    // by the window, and the pointer is valid only as long as the window exists. Any other window
    // gives null.
    windows.chatRoomInfo = [](UIWindow* room) -> ChatRoomInfo* {
        auto* r = dynamic_cast<UIChatRoomWnd*>(room);
        return r ? &r->m_info : nullptr;
    };
    windows.setComboBoxOwner = [](UIWindow* comboWnd, UIWindow* control) {
        if (auto* list = dynamic_cast<UIComboBoxWnd*>(comboWnd)) list->SetOwner(control);
    };
    // The storage pages and search window.
    windows.setStorePage = [](UIWindow* wnd, int page) {
        if (auto* sub = dynamic_cast<UIItemStoreSubWnd*>(wnd)) sub->SetPage(page);
    };
    windows.setStoreTitle = [](UIWindow* wnd, const char* title) {
        if (auto* list = dynamic_cast<UIItemStoreListWnd*>(wnd)) list->SetTitle(title);
    };
    windows.setStoreSubWndButton = [](UIWindow* store, int page, int on) {
        if (auto* main = dynamic_cast<UIItemStoreWnd*>(store)) main->SetSubWndButton(page, on);
    };
    // This calls a static function, so unlike its neighbours it needs no window to work on.
    windows.printBuyList = [] { UIMerchantShopMakeWnd::PrintBuyList(); };
    windows.clearAuctionAddItem = [](UIWindow* wnd) {
        if (auto* auction = dynamic_cast<UIAuctionWnd*>(wnd)) auction->ClearAddItem();
    };
    // The merchant the store search chose is drawn marked on the map.
    windows.storeSearchMarkedAid = [] { return static_cast<int>(g_session.m_storeSearchSelection[2]); };
    // Returns 0 when the window is not a merchant's shop, so callers should treat 0 as no vendor.
    windows.vendorShopAid = [](UIWindow* shop) {
        auto* vendor = dynamic_cast<UIMerchantItemShopWnd*>(shop);
        return vendor ? static_cast<int>(vendor->m_vendorId) : 0;
    };
    // Escape over the auto-reply window turns the automatic reply off.
    windows.clearAutoMessage = [] { g_session.m_isAutoReplyOn = 0; };
    // The skill windows.
    windows.setSkillListKind = [](UIWindow* window, int kind) {
        if (auto* list = dynamic_cast<UISkillListWnd*>(window)) list->SetKind(kind);
    };
    // A null or unrelated window counts as not paused.
    windows.skillTreePaused = [](UIWindow* window) {
        auto* tree = dynamic_cast<UINewSkillListWnd*>(window);
        return tree && tree->IsPaused();
    };
    // The session re-places the basic window's gauges when levels or the job change.
    GetSessionWindowSeam().reapplyBasicInfoViewHeight = [](UIWindow* basic) {
        // The current height is passed back in, so the window keeps its size while the layout that
        // depends on the height is worked out again.
        if (auto* b = dynamic_cast<UIBasicInfoWnd*>(basic)) b->SetViewHeight(b->m_h);
    };
    // The booking list rings the alarm for new advertisements its search would find.
    GetSessionWindowSeam().seekPartyMatchesAlarmFilter = [](UIWindow* listWnd, const PartyBookingRecord& record) {
        auto* list = dynamic_cast<UISeekPartyListWnd*>(listWnd);
        // The null test comes first, so no alarm is asked for when the given window is not the
        // booking list.
        return list && list->MatchesAlarmFilter(record);
    };
    GetSessionWindowSeam().seekPartyPlayAlarm = [](UIWindow* listWnd) {
        if (auto* list = dynamic_cast<UISeekPartyListWnd*>(listWnd)) list->PlayAlarm();
    };
    // The partner's name and the title are separate arguments of the same type, so swapping them
    // would still compile.
    windows.setWhisperPartner = [](UIWindow* whisper, const std::string& partner, const std::string& title) {
        if (auto* w = dynamic_cast<UIWhisperWnd*>(whisper)) w->SetPartner(partner, title);
    };
    windows.setSubChatIndex = [](UIWindow* window, int index) {
        if (auto* sub = dynamic_cast<UISubChatHisWnd*>(window)) sub->SetIndex(index);
    };
    // One cast shared by the chat entries below. They capture it by value because they are stored
    // in the seam and outlive this function; a captured reference would dangle once the wiring
    // returns.
    auto chatWnd = [](UIWindow* chat) { return dynamic_cast<UINewChatWnd*>(chat); };
    windows.applyChatMode = [chatWnd](UIWindow* chat) {
        if (UINewChatWnd* c = chatWnd(chat)) c->ApplyChatMode();
    };
    windows.toggleChatMode = [chatWnd](UIWindow* chat) {
        if (UINewChatWnd* c = chatWnd(chat)) c->ToggleChatMode();
    };
    windows.chatMessageEdit = [chatWnd](UIWindow* chat) -> UIWindow* {
        UINewChatWnd* c = chatWnd(chat);
        return c ? c->m_messageEdit : nullptr;
    };
    windows.chatWhisperEdit = [chatWnd](UIWindow* chat) -> UIWindow* {
        UINewChatWnd* c = chatWnd(chat);
        return c ? c->m_whisperEdit : nullptr;
    };
    // The edits sit in the chat window itself.
    windows.chatInputWnd = [chatWnd](UIWindow* chat) -> UIWindow* { return chatWnd(chat); };
    windows.saveChatLog = [chatWnd](UIWindow* chat) {
        if (UINewChatWnd* c = chatWnd(chat)) c->SaveChatLog();
    };
    // Returns the address of the whisper edit's live history, not a copy. The caller can change
    // the names in place, but must not keep the pointer after the chat window or its edit is
    // destroyed. Null means that there is no chat window or no whisper edit.
    windows.whisperNames = [chatWnd](UIWindow* chat) -> std::vector<std::string>* {
        UINewChatWnd* c = chatWnd(chat);
        return c && c->m_whisperEdit ? &c->m_whisperEdit->m_history : nullptr;
    };
    // Points at the position within that same history, so code that adds or removes names has to
    // keep the two in agreement.
    windows.whisperSelection = [chatWnd](UIWindow* chat) -> int* {
        UINewChatWnd* c = chatWnd(chat);
        return c && c->m_whisperEdit ? &c->m_whisperEdit->m_historyPos : nullptr;
    };
    // The list and the edit are one control: this returns the same pointer as chatWhisperEdit.
    windows.whisperList = [chatWnd](UIWindow* chat) -> UIWindow* {
        UINewChatWnd* c = chatWnd(chat);
        return c ? c->m_whisperEdit : nullptr;
    };
}

// Hands each of the app's seams to the function that fills it. Two app seams are not filled here,
// because their answers come from higher up: the game seam gets its entries in WireGameSeams and
// the actor seam in WireActorSeams.
void WireAppSeams() {
    WireAppRenderSeam(GetAppRenderSeam());
    WireAppResourceSeam(GetAppResourceSeam());
    WireAppUISeam(GetAppUISeam());
    WireAppNetSeam(GetAppNetSeam());
    WireAppSessionSeam(GetAppSessionSeam());
    WireAppWorldSeam(GetAppWorldSeam());
}

// Gives the login flow its access to the session and to the login windows. The network side works
// with unsigned ids while the session stores signed ones, so the entries convert in both
// directions.
void WireNetSeams() {
    // The account and the chosen character as the login flow stores them.
    NetSessionSeam& s = GetNetSessionSeam();
    // All three arguments have the same type and the account id sits between the two keys, so the
    // compiler cannot catch a changed order. The casts keep the bits: an id of 4294967295 is
    // stored as -1, and accountId returns it as 4294967295 again.
    s.setAccount = [](uint32_t loginKey1, uint32_t accountId, uint32_t loginKey2) {
        g_session.m_loginKey1 = static_cast<int32_t>(loginKey1);
        g_session.m_aid = static_cast<int32_t>(accountId);
        g_session.m_loginKey2 = static_cast<int32_t>(loginKey2);
    };
    s.setSex = [](int sex) { g_session.SetSex(sex); };
    s.getSex = [] { return g_session.GetSex(); };
    s.accountId = [] { return static_cast<uint32_t>(g_session.m_aid); };
    s.loginKey1 = [] { return static_cast<uint32_t>(g_session.m_loginKey1); };
    s.loginKey2 = [] { return static_cast<uint32_t>(g_session.m_loginKey2); };
    // The character id goes through the same signed storage as the account id, and the getter
    // below reverses the cast.
    s.setCharacterId = [](uint32_t gid) { g_session.m_gid = static_cast<int32_t>(gid); };
    s.characterId = [] { return static_cast<uint32_t>(g_session.m_gid); };
    s.setJobName = SessionSetJobName;
    s.setServerName = [](const std::string& name) { g_session.m_serverName = name; };
    s.serverName = [] { return g_session.m_serverName; };
    s.setCharSlot = [](int slot) { g_session.m_charSlot = slot; };
    s.setPlayer = SessionSetPlayer;
    s.setServerTime = [](uint32_t tick) { g_session.SetServerTime(tick); };
    s.setPlayerStartPos = [](int x, int y, int dir) { g_session.SetPlayerStartPos(x, y, dir); };
    s.setMyFont = [](int font) { g_session.m_myFont = font; };
    s.setCurMapName = [](const std::string& name) { g_session.m_curMapName = name; };
    s.curMapName = [] { return g_session.m_curMapName; };
    s.mapDisplayName = [](const std::string& rsw) { return std::string(g_session.GetMapDisplayName(rsw.c_str())); };
    // The guild data lives outside g_session, so it has to be reset separately; otherwise the next
    // character would start with the guild of the previous one.
    s.resetCharacterData = [] {
        g_session.ResetCharacterData();
        g_guildInfo.Reset();
    };
    s.preloadCommonSprites = PreloadCommonSprites;
    // The arrow choice is always reset, while the store search results are dropped only if the
    // caller asks for it.
    s.resetLastPlay = [](bool storeSearchToo) {
        g_session.SetArrowIndex(0);
        if (storeSearchToo) g_session.ClearStoreSearchResults();
    };
    s.reloadTalkTables = [] { g_session.ReloadTalkTables(); };
    s.resetPartyBooking = [] { g_session.m_partyBooking.Reset(); };
    // A null text is stored as an empty one, because assigning a null pointer to a std::string is
    // undefined behaviour.
    s.setAutoReplyText = [](const char* text) { g_session.m_autoReplyText = text ? text : ""; };
    // The login windows the login mode fills.
    NetUIWindowSeam& windows = GetNetUIWindowSeam();
    windows.setWaitText = SetWaitWndText;
    windows.addListLine = AddServerListLine;
    windows.setSlotInfo = SetCharListSlots;
    windows.setCharCount = [](UIWindow* window, int count) {
        // The count is stored twice, in the window and in the session. The otherServerCharCount
        // entry of the interface's session seam reads the session's copy, so both have to be set
        // in this call.
        SetCharListCount(window, count);
        // The window factory sizes the merged servers' choice by this count.
        g_session.m_otherServerCharCount = count;
    };
}

// Lets the render layer load bitmaps, draw sprites and ask two yes-or-no questions of the session
// without depending on either layer.
void WireRenderSeams() {
    // Textures of bitmap files, and the rank-font sprites of the team score.
    RenderResourceSeam& resource = GetRenderResourceSeam();
    resource.useBitmap = UseBitmapPixels;
    resource.drawSprite = [](float x, float y, const char* act, const char* spr, int action, int motion, float zoom,
                             float angle, uint32_t colour) {
        // Both resources are looked up by name on each call. A name that leads to another kind of
        // resource is passed to DrawActSprite as null.
        DrawActSprite(x, y, dynamic_cast<CActRes*>(GetResMgr()->Get(act)),
                      dynamic_cast<CSprRes*>(GetResMgr()->Get(spr)), action, motion, zoom, angle, colour);
    };
    // The session's effect switch and battle-map flag.
    GetRenderSessionSeam().isEffectOn = SessionIsEffectOn;
    GetRenderSessionSeam().isBattleMap = SessionIsBattleMap;
}

// Registers the resource classes with the manager and fills the seams through which file loaders
// pass data on to the world and the weather.
void WireResourceSeams() {
    // Unlike the entries below, which run only when something calls them, this takes effect at
    // once during the wiring.
    RegisterResourceTypes(*GetResMgr());
    // World files hand their stored quadtree to the world's node type, and their
    // ambient light to the weather's base colour, the one the scene draws with. Granny
    // sets take their file names from the session's job names.
    GetResourceWorldSeam().readQuadTree = ReadStoredQuadTree;
    GetResourceWorldSeam().setSceneAmbient = [](const vector3d& ambient) { g_weather.SetBaseColor(ambient); };
    GetResourceSessionSeam().getJobName = SessionJobName;
}

// Fills two seams that point in opposite directions: the world's questions about the objects it
// holds, and the session's questions about the world.
void WireWorldSeams() {
    // The world owns the actor layer's objects by their root class; the ids it looks
    // up, the objects it makes and the player's position and effects are theirs.
    WorldActorSeam& a = GetWorldActorSeam();
    // The world knows its objects only by their root class, and static_cast does not check what
    // they really are. The caller must pass an actor here, an item to itemId and a skill to
    // skillId; reading an item through actorId would be undefined behaviour.
    a.actorId = [](const CGameObject* o) { return static_cast<const CGameActor*>(o)->m_aid; };
    a.itemId = [](const CGameObject* o) { return static_cast<const CItem*>(o)->m_objectId; };
    a.skillId = [](const CGameObject* o) { return static_cast<const CSkill*>(o)->m_aid; };
    a.makePlayer = []() -> CGameObject* { return new CPlayer; };
    a.makeEffectMaker = []() -> CGameObject* { return new CEffectMaker; };
    a.makeSoundMaker = []() -> CGameObject* { return new CSoundMaker; };
    a.position = [](const CGameObject* o) { return static_cast<const CRenderObject*>(o)->m_pos; };
    // The carrier must derive from CAbleToMakeEffect, as the cast is unchecked; this also holds
    // for ownsEffect below.
    a.launchEffect = [](CGameObject* carrier, int effectId) {
        return static_cast<CAbleToMakeEffect*>(carrier)->LaunchEffect(effectId);
    };
    a.ownsEffect = [](const CGameObject* carrier, const CTolEffect* effect) {
        return static_cast<const CAbleToMakeEffect*>(carrier)->OwnsEffect(effect);
    };
    // An effect stores its total duration and its current frame, so the rest is the difference: a
    // duration of 100 at frame 30 leaves 70. The result is negative once the frame has passed the
    // duration.
    a.effectFramesLeft = [](const CTolEffect* effect) { return effect->m_duration - effect->m_frame; };
    // The reverse of the entry above: the frame stays and the duration moves. Asking for 50 frames
    // at frame 30 sets the duration to 80, and effectFramesLeft then gives 50.
    a.setEffectFramesLeft = [](CTolEffect* effect, int frames) { effect->m_duration = effect->m_frame + frames; };
    // The session's questions about the game mode's world; none outside it.
    SessionWorldSeam& s = GetSessionWorldSeam();
    // Without a world the answer is no, the same as for a map that is not a guild war map.
    s.isGuildWarMap = [] {
        const CWorld* world = actor::World();
        return world && world->m_isGuildWarMap != 0;
    };
    s.isBattleMap = [] {
        const CWorld* world = actor::World();
        return world && world->m_isBattleMap != 0;
    };
    // Null covers both cases, no world and no actor with this id. The signed id is turned back
    // into the unsigned form that the world searches by.
    s.getActorByAid = [](int32_t aid) -> CGameActor* {
        CWorld* world = actor::World();
        return world ? world->GetActorByAid(static_cast<uint32_t>(aid)) : nullptr;
    };
    s.getPlayer = []() -> CGameActor* {
        CWorld* world = actor::World();
        return world ? world->GetPlayer<CGameActor>() : nullptr;
    };
}

// Fills the seams by which the session, the interface, the actors' gauges and the app's crash
// report reach actors and their data.
void WireActorSeams() {
    // The session's questions about an actor.
    SessionActorSeam& s = GetSessionActorSeam();
    // A null actor is allowed in these three questions and gives 0, so 0 can mean either no actor
    // or an actor whose value is 0.
    s.getJob = [](const CGameActor* actor) { return actor ? actor->GetJob() : 0; };
    s.getGuildId = [](const CGameActor* actor) { return actor ? actor->GetGuildId() : 0; };
    s.getAccountId = [](const CGameActor* actor) { return actor ? static_cast<int32_t>(actor->m_aid) : 0; };
    // The interface's questions about the actors of the game mode's world.
    UIActorSeam& u = GetUIActorSeam();
    // Finds where an actor stands on the screen and at what scale. False means that there is no
    // world or no such actor, and out is then left untouched, so it must not be read.
    u.actorScreenPoint = [](uint32_t aid, bool withPlayer, ActorScreenPoint& out) {
        CWorld* world = actor::World();
        if (!world) return false;
        const CGameActor* a = world->GetActorByAid(aid);
        // The player is fetched separately if the search by id found nothing. This is done only
        // when the caller asked for it and the id is the session's own account id, so an unknown
        // id is never answered with the player's position.
        if (!a && withPlayer && aid == static_cast<uint32_t>(g_session.m_aid)) a = world->GetPlayer<CGameActor>();
        if (!a) return false;
        out.x = a->m_screenX;
        out.y = a->m_screenY;
        out.scale = a->m_zoom;
        return true;
    };
    u.actorHasAi = [](int aid, int kind) {
        CWorld* world = actor::World();
        const CGameActor* a = world ? world->GetActorByAid(static_cast<uint32_t>(aid)) : nullptr;
        if (!a) return false;
        // Kind 0 asks for the homun AI and kind 1 for the merc AI. Any other kind answers false,
        // even if the actor has one of them.
        return kind == 0 ? a->m_homunAI != nullptr : kind == 1 ? a->m_mercAI != nullptr : false;
    };
    // Passes an order to the AI of the actor with this id; if there is no world or no such actor,
    // the order is dropped without notice.
    u.setActorAiMsg = [](int aid, const std::array<int, 6>& msg, int kind) {
        CWorld* world = actor::World();
        CGameActor* a = world ? world->GetActorByAid(static_cast<uint32_t>(aid)) : nullptr;
        if (!a) return;
        // The record is zeroed first and the six numbers are then copied over its beginning, so
        // any further slots hold 0. It must have room for at least six.
        AiMsg record{};
        std::copy(msg.begin(), msg.end(), record.begin());
        a->SetAiMsg(record, kind);
    };
    // The effect test launches on the player (message 109 ends one: it cannot launch).
    u.playerLaunchEffect = [](int effect) {
        // The player pointer is null both without a world and in a world that has no player, so
        // the one test covers both cases.
        if (CPlayer* player = actor::World() ? actor::World()->GetPlayer() : nullptr) player->LaunchEffect(effect);
    };
    u.launchPermanentEffect = [] {
        if (CPlayer* player = actor::World() ? actor::World()->GetPlayer() : nullptr) player->LaunchPermanentEffect();
    };
    // The HP bars under actors: a plain bar of given values, or the player's own
    // companion's bar bound to the session's values of that companion.
    ActorWindowSeam& windows = GetActorWindowSeam();
    // Makes a gauge, sizes it and hands it to the window manager, which shows it; the returned
    // pointer is for later updates. Kind 0 gives the plain gauge, kinds 8 and 9 the player's
    // companions, and any other kind null.
    windows.makeGage = [](int kind, int width, int height) -> UIWindow* {
        if (kind == 0) {
            auto* gage = new UIPcGage;
            gage->Create(width, height);
            // The plain gauge is added through AddWindowBottom, while the companions' gauges below
            // go through AddWindow, so the two sorts are not placed the same way among the
            // windows.
            g_windowMgr.AddWindowBottom(gage);
            return gage;
        }
        // Unknown kinds are turned away before anything is allocated, so this path has nothing to
        // free. It also leaves 9 as the only kind that can reach the else branch.
        if (kind != 8 && kind != 9) return nullptr;
        auto* gage = new UIPlayerGage;
        gage->Create(width, height);
        if (kind == 8) {
            // The gauge is given the addresses of the session's fields, not their values, so it
            // can follow changes without setGage being called. This relies on g_session outliving
            // the gauge.
            gage->SetHp(&g_session.m_homunHp, &g_session.m_homunMaxHp);
            gage->SetSp(&g_session.m_homunSp, &g_session.m_homunMaxSp);
        } else {
            gage->SetHp(&g_session.m_mercHp, &g_session.m_mercMaxHp);
            gage->SetSp(&g_session.m_mercSp, &g_session.m_mercMaxSp);
        }
        g_windowMgr.AddWindow(gage);
        return gage;
    };
    // The class is checked before the values are set. For null, or for a window that is not a
    // UIPcGage, nothing happens.
    windows.setGage = [](UIWindow* window, int hp, int maxHp, int sp, int maxSp) {
        if (auto* gage = dynamic_cast<UIPcGage*>(window)) {
            gage->SetHp(hp, maxHp);
            gage->SetSp(sp, maxSp);
        }
    };
    // The crash report's history of asked effect ids (it has room for more).
    GetAppActorSeam().launchHistory = [] {
        // The array starts out filled with zeros, so slots beyond the copied ids read as 0. The
        // copy below takes all of g_effectHistory without checking the room, so kLaunchHistorySize
        // must not become smaller than that history.
        std::array<int, kLaunchHistorySize> history{};
        std::copy(g_effectHistory.begin(), g_effectHistory.end(), history.begin());
        return history;
    };
}

// Gives the table reader its two file operations: turning a name into its localized path, and
// reading a file's bytes. While g_language is null the name is used unchanged, so tables can be
// read before a language is set.
void WireTableFileAccess() {
    // Localized names through the language object, bytes through the file layer.
    SetTableFileAccess({[](const std::string& n) { return g_language ? g_language->GetLocalizedPath(n) : n; },
                        [](const std::string& n) -> std::optional<std::vector<uint8_t>> {
                            std::string bytes;
                            // A failed read gives an empty optional, while a file that was read
                            // but holds nothing gives an empty vector, so the reader can tell the
                            // two apart.
                            if (!ReadClientFile(n, bytes)) return std::nullopt;
                            return std::vector<uint8_t>(bytes.begin(), bytes.end());
                        }});
}

// Lists the entries that nothing has been assigned to, over all the seams named below. It is
// meaningful only after WireClient, since before that unfilled entries are the normal state. The
// list of seams is kept by hand: a new seam has to be added here, or its empty entries will go
// unreported.
std::vector<std::string> EmptySeamEntries() {
    std::vector<std::string> empty;
    // Each call appends to the same vector, so the names come out grouped by seam in the order of
    // these lines.
    tol::CollectEmptySeamEntries(GetAppRenderSeam(), empty);
    tol::CollectEmptySeamEntries(GetAppResourceSeam(), empty);
    tol::CollectEmptySeamEntries(GetAppUISeam(), empty);
    tol::CollectEmptySeamEntries(GetAppNetSeam(), empty);
    tol::CollectEmptySeamEntries(GetAppSessionSeam(), empty);
    tol::CollectEmptySeamEntries(GetAppWorldSeam(), empty);
    tol::CollectEmptySeamEntries(GetAppActorSeam(), empty);
    tol::CollectEmptySeamEntries(GetAppGameSeam(), empty);
    tol::CollectEmptySeamEntries(GetNetSessionSeam(), empty);
    tol::CollectEmptySeamEntries(GetNetUIWindowSeam(), empty);
    tol::CollectEmptySeamEntries(GetNetGameSeam(), empty);
    tol::CollectEmptySeamEntries(GetRenderResourceSeam(), empty);
    tol::CollectEmptySeamEntries(GetRenderSessionSeam(), empty);
    tol::CollectEmptySeamEntries(GetResourceSessionSeam(), empty);
    tol::CollectEmptySeamEntries(GetResourceWorldSeam(), empty);
    tol::CollectEmptySeamEntries(GetUINetSeam(), empty);
    tol::CollectEmptySeamEntries(GetUISessionSeam(), empty);
    tol::CollectEmptySeamEntries(GetUIActorSeam(), empty);
    tol::CollectEmptySeamEntries(GetUIGameSeam(), empty);
    tol::CollectEmptySeamEntries(GetUIWindowSeam(), empty);
    tol::CollectEmptySeamEntries(GetSessionGameSeam(), empty);
    tol::CollectEmptySeamEntries(GetSessionWorldSeam(), empty);
    tol::CollectEmptySeamEntries(GetSessionActorSeam(), empty);
    tol::CollectEmptySeamEntries(GetSessionWindowSeam(), empty);
    tol::CollectEmptySeamEntries(GetWorldActorSeam(), empty);
    tol::CollectEmptySeamEntries(GetActorGameSeam(), empty);
    tol::CollectEmptySeamEntries(GetActorEffectSeam(), empty);
    tol::CollectEmptySeamEntries(GetActorWindowSeam(), empty);
    tol::CollectEmptySeamEntries(GetPlayerGameSeam(), empty);
    return empty;
}

// Holds the entries that are known to be empty for now, each with the layer it waits for. The list
// is built on the first call and lives until the program ends, so the returned reference can be
// kept. Names are matched as whole strings and must be spelled as the collector reports them, seam
// and entry joined by a dot.
const std::vector<PendingSeamEntry>& PendingSeamEntries() {
    static const std::vector<PendingSeamEntry> pending = {
        // What the window manager and its controls ask of the layers above them.
        // The session keeps a flag row per user hot key, but nothing is known to set it.
        {"UISessionSeam.hotKeyFlag", "session"},
        // Which two option flags open the graphics window at game start is not known.
        {"UIWindowSeam.detailLevelOptionFlags", "windows"},
    };
    return pending;
}

// Takes the known gaps out of the list of empty entries, so an empty result means that the wiring
// is as complete as expected. If UISessionSeam.hotKeyFlag and UIGameSeam.minimapFlag were both
// empty, only the second would be returned, because the first is pending.
std::vector<std::string> UnexpectedEmptySeamEntries() {
    std::vector<std::string> unexpected;
    // The check runs in one direction only: a pending entry that has since been filled is not
    // among the empty ones and is not reported, so its line has to be removed from the pending
    // list by hand.
    for (const std::string& entry : EmptySeamEntries()) {
        const auto& pending = PendingSeamEntries();
        // Only the entry's name is compared; the layer noted beside it has no influence on the
        // result.
        const bool known =
            std::any_of(pending.begin(), pending.end(), [&](const PendingSeamEntry& p) { return entry == p.entry; });
        if (!known) unexpected.push_back(entry);
    }
    return unexpected;
}
