// Map entry and exit: the world, the camera, the per-map reset and the arrival report.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/client_info.h"
#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/intro_movie.h"
#include "app/msg_str.h"
#include "app/options.h"
#include "app/util.h"
#include "game/cmd_on_off.h"
#include "actor/map_objects.h"
#include "game/game_mode.h"
#include "net/outbox.h"
#include "app/mode_msg.h"
#include "platform/os/clock.h"
#include "platform/os/registry.h"
#include "render/3d_device.h"
#include "render/frame_timer.h"
#include "render/mouse.h"
#include "render/renderer.h"
#include "render/sound_mgr.h"
#include "render/tex_mgr.h"
#include "session/guild_info.h"
#include "session/session.h"
#include "ui/snap_mgr.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "world/path_finder.h"
#include "world/pick_node.h"
#include "world/view.h"
#include "world/weather.h"
#include "world/world.h"
#include "game/zone_packets.h"

namespace {

bool Is(const char* name, const char* what) { return std::strcmp(name, what) == 0; }

bool IsAnyOf(const char* name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (Is(name, n)) return true;
    return false;
}

// "que_qsch01.rsw" .. "que_qsch05.rsw" and the like.
bool IsNumberedName(const char* name, const char* prefix, int first, int last) {
    for (int i = first; i <= last; ++i) {
        char buf[40];
        // The number is padded to two digits, so prefix "que_qsch" with i = 3 gives
        // "que_qsch03.rsw". A prefix too long for buf is cut by snprintf and then just fails to
        // match.
        std::snprintf(buf, sizeof buf, "%s%02d.rsw", prefix, i);
        if (Is(name, buf)) return true;
    }
    return false;
}

// Characters from..to of the name (counted from 0) equal the text.
bool HasAt(const char* name, size_t from, const char* text) {
    const size_t n = std::strlen(text);
    // The length test comes first so that memcmp never reads past the end of the name. Text may
    // follow the match: "5@tower" at 3 needs a name of at least 10 characters, and neither the
    // first three nor those after the tenth are looked at.
    return std::strlen(name) >= from + n && std::memcmp(name + from, text, n) == 0;
}

bool IsQuestSkyMap(const char* n) { return IsNumberedName(n, "que_qsch", 1, 5) || IsNumberedName(n, "que_qaru", 1, 5); }

constexpr float kIndoorYaw = 45.0f;

}  // namespace

// Names are compared whole and case-sensitively, extension included. A map that is in none of the
// lists gets 0. OnInit hands the result to the renderer as its background colour.
uint32_t CGameMode::GetSkyColour(const char* n) {
    uint32_t colour = 0x00000000;
    if (IsAnyOf(
            n, {"yuno.rsw", "valkyrie.rsw", "rwc01.rsw", "himinn.rsw", "airplane.rsw", "airplane_01.rsw", "sch_gld.rsw",
                "bat_fild02.rsw", "bat_b01.rsw", "bat_b02.rsw", "2009rwc_03.rsw", "2009rwc_07.rsw"}) ||
        IsQuestSkyMap(n))
        colour = 0xff99ccff;
    else if (IsAnyOf(n, {"gonryun.rsw", "gon_dun02.rsw", "ra_temsky.rsw", "que_temsky.rsw", "sky1.rsw"}))
        colour = 0xff6699cc;
    else if (Is(n, "thana_boss.rsw"))
        colour = 0xffe0d5c2;
    else if (IsAnyOf(n, {"user@example.com", "bif_dun01.rsw"}))
        colour = 0xff290086;
    else if (Is(n, "bif_fild01.rsw"))
        colour = 0xff0f3a93;
    else if (Is(n, "bif_fild02.rsw"))
        colour = 0xff13003b;
    // This is a separate chain, not a further else, so a match here replaces whatever colour the
    // chain above chose.
    if (HasAt(n, 3, "5@tower"))
        colour = 0xff330033;
    else if (HasAt(n, 3, "1@mist"))
        colour = 0xff290086;
    return colour;
}

// Each of the two chains adds at most one type, and SetupMap launches every type returned. The
// lists are kept apart from those of GetSkyColour: "einbroch.rsw" has an ambient type but no sky
// colour, so a new map may need an entry in both functions.
std::vector<int> CGameMode::GetAmbientTypes(const char* n) {
    std::vector<int> types;
    if (IsAnyOf(n, {"gef_fild07.rsw", "mjolnir_01.rsw"}))
        types.push_back(0);
    else if (IsAnyOf(n,
                     {"yuno.rsw", "gonryun.rsw", "gon_dun02.rsw", "ra_temsky.rsw", "que_temsky.rsw", "sch_gld.rsw",
                      "bat_fild02.rsw", "bat_b01.rsw", "bat_b02.rsw", "2009rwc_03.rsw", "2009rwc_07.rsw", "sky1.rsw"}))
        types.push_back(1);
    else if (IsAnyOf(n, {"valkyrie.rsw", "rwc01.rsw", "himinn.rsw"}) || IsQuestSkyMap(n))
        types.push_back(2);
    else if (Is(n, "einbroch.rsw"))
        types.push_back(3);
    else if (IsAnyOf(n, {"airplane.rsw", "airplane_01.rsw"}))
        types.push_back(4);
    else if (IsAnyOf(n, {"thana_boss.rsw", "moc_fild22.rsw", "moc_fild22b.rsw"}))
        types.push_back(5);
    else if (IsAnyOf(n, {"user@example.com", "bif_fild01.rsw", "bif_fild02.rsw", "bif_dun01.rsw"}))
        types.push_back(9);
    if (HasAt(n, 3, "6@tower"))
        types.push_back(7);
    else if (HasAt(n, 3, "5@tower"))
        types.push_back(8);
    else if (HasAt(n, 3, "1@mist"))
        types.push_back(9);
    return types;
}

// Enters a map: shows the loading window, loads the world, then sets up camera, music, fog and the
// per-map state. m_world and m_view are overwritten without being freed, so an earlier OnInit on
// the same object must have been followed by OnExit.
void CGameMode::OnInit(const char* rswName) {
    m_lastChatText.clear();
    m_chatRepeatCount = 0;
    m_bgmOverride = 0;
    const uint32_t aid = static_cast<uint32_t>(g_session.m_aid);
    // The name table outlives a map change, so the player's own name is put in only when it is
    // absent or empty, cut to kNameMax (24) bytes.
    auto own = m_actorNames.find(aid);
    if (own == m_actorNames.end() || own->second.empty())
        m_actorNames[aid] = std::string(g_session.GetPlayerName()).substr(0, kNameMax);
    m_bossMarkX = m_bossMarkY = -1;
    m_showBossMark = 0;
    m_copyNameMode = 0;

    m_world = new CWorld;
    m_world->m_mode = this;
    m_view = new CView(m_world);

    // A world name that does not fit its field is cut; the world then finds no file of
    // that name and the load reports it.
    std::snprintf(m_rswName, sizeof m_rswName, "%s", rswName ? rswName : "");
    // Drops the last four characters without checking that they are ".rsw": "yuno.rsw" has length
    // 8, leaving "yuno" and so the picture "yuno.bmp". A name shorter than four characters is kept
    // whole, which avoids an underflow of the unsigned length.
    const size_t len = std::strlen(m_rswName);
    const std::string base(m_rswName, len >= 4 ? len - 4 : len);
    // "유저인터페이스\map\" in code page 949, as the archive names it.
    std::snprintf(m_minimapName, sizeof m_minimapName,
                  "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\map\\%s.bmp", base.c_str());

    if (g_renderer) g_renderer->Clear(true);
    g_session.m_weight = 0;
    g_session.InvalidatePlayerDataWnds();
    g_session.m_maxWeight = 0;
    g_session.InvalidatePlayerDataWnds();
    g_windowMgr.SetWallpaper(nullptr);
    g_windowMgr.RemoveAllWindowsExceptChat();
    g_windowMgr.HideChatWnd();
    g_windowMgr.MakeWindow(WID_LOADINGWND);
    g_windowMgr.SendMsg(UIWM_LOADING_PROGRESS, nullptr, 0);
    g_windowMgr.DrawWallpaper();
    // This path does not go through DrawFrame, so the loading window is drawn and flipped by hand.
    // It must happen before m_world->Load for the window to be on the screen while the map loads.
    g_windowMgr.Render();
    if (g_renderer && g_renderer->DrawScene()) g_renderer->Flip(true);
    g_3dDevice.ShowFrameNow();

    m_view->Reset();
    // The cell the entry, map-change and map-server-change packets left in the session:
    // the models near it load before the map starts.
    g_startCellX = g_session.m_startX;
    g_startCellY = g_session.m_startY;
    m_world->Load();
    g_weather.SetWorld(m_world);

    // Has to come before SetupMap, which passes the view's yaw to the sound listener.
    SetupCamera();
    MakeMousePointer();
    ReplayMapBgm();
    g_weather.m_lightFlag = 1;
    if (g_renderer) g_renderer->m_bgColor = GetSkyColour(m_rswName);
    SetupFog(g_session.m_isFogOn != 0);
    SetupMap();
    // The server keeps the refused whisper names per connection: tell this one again.
    const std::vector<std::string> refused(g_session.m_whisperBlockList.begin(), g_session.m_whisperBlockList.end());
    // The loop walks a copy of the block list, so it stays valid even if running the command
    // changes the session's own list.
    for (const std::string& name : refused) {
        const std::array<std::string, 3> words{name, {}, {}};
        ExecuteChatCommand(CHATCMD_EX, &words);
    }

    ResetFrameTimer();
    m_isRepeatAttack = 0;
    m_chatLogLines = 0;
    m_floodPenaltyCount = 0;
    std::fill(std::begin(m_slashCounters), std::end(m_slashCounters), 0);
    if (g_session.m_isChatLogOn && g_session.HasAdminRight(7))
        g_windowMgr.SendMsg(UIWM_CHAT_ADD, "Now Auto chat Save System is ENABLED.", 0x00ffff);
    g_windowMgr.MakeWindow(WID_GUILDWND);
    g_windowMgr.DeleteWindow(WID_GUILDWND);
    // The flag is a global, not a member, so this runs once for the process and not once per map
    // or per mode object.
    if (!g_mapEnteredOnce) {
        g_mapEnteredOnce = 1;
        g_session.ResetMapPosEntries();
    }
}

// Starts from the saved indoor or outdoor view, clamps it to the map's limits, then lets a view
// point listed for this map override it. The result goes to the view and to the g_view globals,
// which SaveSettings later writes back to the saved pair.
void CGameMode::SetupCamera() {
    CView* v = m_view;
    if (!v) return;
    if (Player()) v->m_at = v->m_atDest = Player()->m_pos;
    int found = 0;
    const std::vector<std::string>& row = g_session.GetViewPoint(m_rswName, &found);
    // A row with fewer than nine columns counts as no view point, which keeps the reads below
    // inside the row. Fractions are lost in the conversion to int16_t: "45.7" becomes 45. Only
    // columns 2, 5 and 8 are used here.
    m_hasViewPoint = found && row.size() >= 9 ? 1 : 0;
    for (int i = 0; i < 9; ++i)
        m_viewPoint[i] = m_hasViewPoint ? static_cast<int16_t>(std::atof(row[static_cast<size_t>(i)].c_str())) : 0;
    // Must be set before the clamping below, because LatitudeMargin depends on it. SaveSettings
    // also uses it to choose which saved view to update.
    m_isOutdoor = g_session.IsIndoorMap(m_rswName) ? 0 : 1;

    float latitude, distance;
    if (!m_isOutdoor) {
        m_indoorBaseYaw = kIndoorYaw;
        v->m_yaw = v->m_yawDest = kIndoorYaw;
        latitude = g_indoorViewLatitude;
        distance = g_indoorViewDistance;
    } else {
        latitude = g_outdoorViewLatitude;
        distance = g_outdoorViewDistance;
    }
    // The margin is 20 outdoors and 10 indoors, so latitude is held to -65..-25 or -55..-35; a
    // saved -70 becomes -65 outdoors. For the distance, std::clamp requires that g_minViewDistance
    // is not above MaxViewDistance().
    const float m = LatitudeMargin();
    latitude = std::clamp(latitude, -45.0f - m, m - 45.0f);
    distance = std::clamp(distance, g_minViewDistance, MaxViewDistance());
    // Applied after the clamps, so the values of a view point are taken as listed, even outside
    // the usual limits.
    if (m_hasViewPoint) {
        distance = m_viewPoint[2];
        v->m_yaw = v->m_yawDest = m_viewPoint[5];
        latitude = m_viewPoint[8];
    }
    // Current and destination values are set together, so the camera starts in place with nothing
    // left to move towards.
    v->m_latitude = v->m_latitudeDest = latitude;
    v->m_distance = v->m_distanceDest = distance;
    g_viewLatitude = latitude;
    g_viewDistance = distance;
}

void CGameMode::SetupFog(bool on) {
    int found = 0;
    const std::vector<std::string>& row = g_session.GetFogParameter(m_rswName, &found);
    // The four columns are start, end, hexadecimal colour and density. If the option is off or the
    // row is absent or short, fog is disabled and the g_fog globals keep their previous values.
    if (on && found && row.size() >= 4) {
        g_fogStart = static_cast<float>(std::atof(row[0].c_str()));
        g_fogEnd = static_cast<float>(std::atof(row[1].c_str()));
        g_fogColor = static_cast<uint32_t>(HexToInt(row[2].c_str()));
        g_fogDensity = static_cast<float>(std::atof(row[3].c_str()));
        if (g_renderer) g_renderer->EnableFog(true);
    } else if (g_renderer) {
        g_renderer->EnableFog(false);
    }
}

// Resets what belongs to one stay on a map: tables, windows, input state, request gates, item
// lists and weather. m_actorNames, m_charNames and m_guildMarkMap are not cleared here, so their
// entries carry over to the next map.
void CGameMode::SetupMap() {
    HideBalloon();
    m_nameInfos.clear();
    m_actorCellMap.clear();
    m_pickupRequests.clear();
    m_nameRequestTimes.clear();
    m_menuCommands.clear();
    m_partyMarkMap.clear();
    m_mapMarks.clear();
    m_skillUnitIds.clear();
    m_questIcons.clear();

    g_snapMgr.Clear();
    g_windowMgr.RemoveAllWindowsExceptChat();
    g_windowMgr.SetWallpaper(nullptr);
    // The windows just removed are gone: the mode's references to them with them.
    m_nameBalloon = m_targetNameBalloon = nullptr;
    m_noticeBalloon = nullptr;
    m_captionWnd = m_captionHintWnd = nullptr;
    m_playerGauge = nullptr;
    m_stateTooltip = nullptr;
    g_windowMgr.MakeWindow(WID_BASICINFOWND);
    g_windowMgr.MakeWindow(190);
    if (g_memorialDunFeature || g_reopenInstanceWnd) g_windowMgr.MakeWindow(137);
    g_windowMgr.MakeWindow(WID_QUICKSLOTWND);
    if (g_partyBookingFeature) g_windowMgr.MakeWindow(164);
    if (g_storeSearchFeature) g_windowMgr.MakeWindow(181);

    m_loopCond = 1;
    const int w = g_renderer ? g_renderer->m_width : 640;
    const int h = g_renderer ? g_renderer->m_height : 480;
    g_actorPickRoot.Build(1, 0, 0, w, h);
    // The path finder only borrows the world's attribute grid. OnExit clears the pointer when it
    // deletes the world, and a new world needs it set again.
    g_pathFinder.m_grid = m_world ? m_world->m_attr : nullptr;

    const uint32_t now = tol::os::timeGetTime();
    g_isPlayerBlind = 0;
    SetCursorOffset(0.0f, 0.0f);
    m_lastWalkTime = 0;
    // Starting from the present cursor position keeps the first input pass from seeing a jump
    // since the previous map.
    m_prevMouseX = m_rDownX = g_mouse.m_x;
    m_prevMouseY = m_rDownY = g_mouse.m_y;
    m_leavingMap = 0;
    m_waitingForServer = 0;
    m_npcDialogBusy = 0;
    m_isPlayerDead = 0;
    m_hoverStateIcon = -1;
    m_balloonAid = 0;
    m_balloonWidth = m_balloonHeight = 0;
    m_nameBalloonShown = m_targetBalloonShown = 1;
    m_waitUseItem = m_waitThrowItem = m_waitStatusAnswer = m_waitEmotion = 0;
    // Dated back so that both actions count as done 2000 ms ago. If now is below 2000 the unsigned
    // value wraps, but the difference stays right: 1500 - 2000 gives 4294966796, and 1500 minus
    // that is 2000 again.
    m_lastItemActionTime = m_lastTakeOffTime = now - 2000;
    ClearDragInfo();
    m_menuTargetAid = m_hoverAid = m_lockAid = m_lastAttackAid = 0;
    m_canHoldWalk = 1;
    m_pendingSkill = m_pendingSkillId = 0;
    g_shiftTargetAimed = 0;
    m_illustPlace = -1;
    m_captionSkillId = -1;
    LoadNameBalloonPos();
    g_mouse.ResetButtons();
    m_lastTimeRequest = m_lastEmblemRequestTime = m_lastWndRedrawTime = now;
    m_leavingMapTime = m_lastEmotionTime = m_lastShopOpenTime = now;

    g_soundMgr.SetListenerOrientation(m_view ? m_view->m_yaw : 0.0f);
    SendMsg(MM_TOGGLE_PLAYERGAUGE);

    if (g_firstMapAfterLogin) {
        g_firstMapAfterLogin = 0;
        g_guildInfo.Reset();
        if (g_serviceType == ServiceType::Korea) {
            SendMsg(MM_CHATCOMMAND, 14);
            SendMsg(MM_REQ_REMAINTIME);
        }
        g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
        g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(22), 0xffe6e6);
    }

    // Every set-up empties the item lists, whatever the map; the zone's item list packets fill
    // them again. The window refresh comes after all the clearing, so no item window keeps showing
    // old entries.
    g_session.ClearStatBonuses();
    g_session.ClearInventory();
    g_session.ClearEquipment();
    g_session.ClearStorageList();
    g_session.ClearShopLists();
    g_session.m_cartList.clear();
    g_session.m_shopMakeList.clear();
    g_session.m_myShopItemList.clear();
    g_session.m_shopSourceList.clear();
    g_session.ClearExtraEquipSlots();
    g_windowMgr.RefreshItemWnds();

    // The flag is set even when tips are turned off or there is no text, so turning the option on
    // later does not bring the window up on the next map.
    if (!g_tipsShownOnce) {
        g_tipsShownOnce = 1;
        if (g_showTipsAtStartup && !GetTipOfTheDay(0).empty()) g_windowMgr.MakeWindow(WID_TIPOFTHEDAYWND);
    }

    GetOutbox().Send(BuildNotifyActorInit());
    SendTimeRequest(true);

    g_weather.ForgetEffect();
    const bool effectsOn = g_session.m_isEffectOn != 0;
    g_weather.OnMapChange(m_rswName, effectsOn);
    // These two maps are handled apart from GetAmbientTypes because they also need a call when
    // effects are off; the ambient types and the fireworks are simply skipped then.
    if (Is(m_rswName, "xmas_fild01.rsw") || Is(m_rswName, "xmas.rsw")) {
        if (effectsOn)
            g_weather.LaunchSnow();
        else
            g_weather.ExtendEffect();
    }
    if (effectsOn)
        for (int type : GetAmbientTypes(m_rswName)) g_weather.LaunchAmbient(type);
    if ((g_serviceType == ServiceType::Korea || g_serviceType == ServiceType::Malaysia ||
         g_serviceType == ServiceType::Singapore) &&
        Is(m_rswName, "comodo.rsw") && effectsOn)
        g_weather.LaunchFireworks();

    g_session.m_homunId = 0;
    g_session.m_mercId = 0;
    g_session.m_hasHomun = 0;
    g_session.m_hasMerc = 0;
    g_homunCommand = {};
    g_mercCommand = {};
    g_session.ClearHomunStatus();
    g_session.ClearMercStatus();
    g_windowMgr.FocusChatEdit();
}

// Rebuilds the objects inside the world already loaded, without loading the map again. The lists
// are cleared before the player and the sources are made, or the new objects would be cleared too.
// The mouse pointer is one of the world's objects and so is made again.
void CGameMode::ResetWorldObjects() {
    if (!m_world) return;
    m_world->ClearLists();
    m_world->MakePlayer();
    m_world->MakeSoundAndEffectSources();
    g_weather.ForgetEffect();
    MakeMousePointer();
    if (m_view && Player()) m_view->m_at = Player()->m_pos;
}

// Takes down what OnInit built. The weather lets go of the world before it is deleted, and m_world
// and m_view are set to null so that the destructor does not delete them a second time.
void CGameMode::OnExit() {
    g_soundMgr.StopAllSamples();
    if (m_world) m_world->Exit();
    g_weather.SetWorld(nullptr);
    delete m_world;
    m_world = nullptr;
    m_mousePointer = nullptr;
    if (m_view) m_view->OnExitView();
    delete m_view;
    m_view = nullptr;
    g_pathFinder.m_grid = nullptr;
    g_actorPickRoot.Clear();

    // Resources and textures are released only now, after the world and the view that used them
    // are gone; earlier, they would still count as in use.
    GetResMgr()->UnloadType("rsm");
    GetResMgr()->UnloadType("rsw");
    GetResMgr()->UnloadType("gat");
    GetResMgr()->UnloadUnused();
    g_texMgr.PurgeUnusedTextures();
    if (g_renderer) {
        g_renderer->EndFrame();
        g_renderer->ReleaseSpriteTextures();
        g_renderer->ReleaseFramePools();
    }
    SaveSettings();
}

void CGameMode::SaveSettings() {
    g_windowMgr.SaveShortcutItem();
    g_windowMgr.SaveSkillUseLevelInfo();
    SaveNameBalloonPos();
    // For this service type the start folder is also written to the machine-wide registry hive. If
    // the key cannot be created, for example for lack of rights, the step is skipped silently.
    if (g_serviceType == ServiceType::Vietnam) {
        tol::os::RegKey key;
        if (key.Create(tol::os::Hive::LocalMachine, g_regPath)) key.SetString("TOLPATH", g_startFolder);
    }
    // The view of this kind of map, which the options keep.
    if (m_isOutdoor) {
        // Indoor and outdoor views are kept separately, so zooming inside a building does not
        // change the view that SetupCamera restores on the next outdoor map.
        g_outdoorViewLatitude = g_viewLatitude;
        g_outdoorViewDistance = g_viewDistance;
    } else {
        g_indoorViewLatitude = g_viewLatitude;
        g_indoorViewDistance = g_viewDistance;
    }
}

void CGameMode::RefreshPlayerWindows() {
    if (m_playerGauge) m_playerGauge->Invalidate();
    if (UIWindow* w = g_windowMgr.GetWindow(WID_MESSENGERGROUPWND))
        w->SendMsg(nullptr, UM_COMMAND, 34, g_session.m_aid, 0, 0);
}

bool CGameMode::IsChatRepeatBlocked(int count) {
    // Counts 0 and 1 pass without a word; from 2 on, the chat shows message 49 and the caller is
    // told to block the line. Server type 3 and the German service are exempt at any count.
    if (g_serverType == 3 || g_serviceType == ServiceType::Germany || count < 2) return false;
    g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(49), 255);
    return true;
}
