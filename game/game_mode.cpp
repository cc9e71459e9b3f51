#include "game/game_mode.h"

#include <algorithm>
#include <utility>

#include "actor/map_objects.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/scheduler.h"
#include "game/cmd_on_off.h"
#include "platform/os/clock.h"
#include "platform/os/process.h"
#include "render/3d_device.h"
#include "render/frame_timer.h"
#include "render/renderer.h"
#include "render/sound_mgr.h"
#include "resource/wave.h"
#include "session/session.h"
#include "ui/window_mgr.h"
#include "world/ground.h"
#include "world/pick_node.h"
#include "world/view.h"
#include "world/weather.h"
#include "world/world.h"

int32_t g_dueTickCount = 0;
uint32_t g_followAid = 0;
uint32_t g_followLastStepTime = 0;
uint32_t g_followMissTime = 0;
int32_t g_shiftTargetAimed = 0;
float g_viewLatitude = -45.0f;
float g_viewDistance = 300.0f;
uint32_t g_nextSpritePurgeTime = 0;
int32_t g_searchStoreMarkX = -1;
int32_t g_searchStoreMarkY = -1;
int32_t g_statusIconOrder[kStatusIconOrderSize] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int32_t g_rankDisplayOn = 0;
uint32_t g_rankStartTime = 0;
int32_t g_rankLeft = 0;
int32_t g_rankRight = 0;
CompanionCommandState g_homunCommand;
CompanionCommandState g_mercCommand;
int32_t g_firstMapAfterLogin = 0;
int32_t g_reopenInstanceWnd = 0;
int32_t g_mapEnteredOnce = 0;
int32_t g_tipsShownOnce = 0;
int32_t g_shortcutSkillStarted = 0;
std::deque<uint32_t> g_pingSendTimes;
uint32_t g_pingFirstTime = 0;
int32_t g_showCellAttribute = 0;
void (*g_frameProbe)(FrameStep step) = nullptr;

namespace {

constexpr uint32_t kSpritePurgeInterval = 15000;
// A trim walks the heap's free blocks: 0.2-1.4 ms with 500 walkers and 100 effects.
constexpr uint32_t kHeapTrimInterval = 5000;

void Probe(FrameStep step) {
    if (g_frameProbe) g_frameProbe(step);
}

}  // namespace

CGameMode::CGameMode() {
    // What is known of an actor in sight (the player among them) stays however many
    // other ids the server names.
    const auto inSight = [this](const uint32_t& aid) {
        return aid == static_cast<uint32_t>(g_session.m_aid) || (m_world && m_world->GetActorByAid(aid));
    };
    m_actorNames.SetKeep(inSight);
    m_nameInfos.SetKeep(inSight);
    m_questIcons.SetKeep(inSight);
    // A room's sign hangs over its owner: the rooms of owners in sight stay.
    m_chatRoomOwners.SetKeep([this](const uint32_t& room) {
        const auto owner = std::as_const(m_chatRoomOwners).find(room);
        return owner != m_chatRoomOwners.end() && m_world && m_world->GetActorByAid(owner->second);
    });
}

CGameMode::~CGameMode() {
    // A mode that ends without OnExit (a failed start) still owns its map.
    delete m_view;
    if (m_world) m_world->Exit();
    delete m_world;
}

int CGameMode::OnRun() {
    SetFadeInPending();  // the first frame fades the screen and the music in
    while (m_loopCond && !g_sysQuit) {
        EnterPendingSubState();
        OnUpdate();
        tol::os::Sleep(1);
    }
    FadeOut(false);
    return 1;
}

void CGameMode::OnUpdate() {
    Probe(FrameStep::PumpMessages);
    PumpWindowMessages();
    GetScheduler()->Run();
    // The zone dispatcher runs here and may end the mode.
    Probe(FrameStep::Network);
    PollNetworkStatus();
    if (m_loopCond) {
        Probe(FrameStep::InputFirst);
        ProcessInput();
        Probe(FrameStep::Follow);
        ProcessFollowTarget();
        Probe(FrameStep::LoopSounds);
        PlayLoopSounds();
        Probe(FrameStep::Bgm);
        if (m_bgmOverride && g_soundMgr.IsStreamDone()) {
            m_bgmOverride = 0;
            ReplayMapBgm();
        }
        Probe(FrameStep::Periodic);
        if (g_dueTickCount > 0) {
            SendTimeRequest(false);
            const uint32_t now = tol::os::timeGetTime();
            if (static_cast<int32_t>(now - g_nextSpritePurgeTime) >= 0) {
                if (g_renderer) g_renderer->PurgeSpriteTextures();
                g_nextSpritePurgeTime = now + kSpritePurgeInterval;
            }
            // What the map's loading freed and the pages of the blocks the GL driver makes and
            // frees every frame stay with the heap unless handed back; a crowd's frames
            // would otherwise leave some megabytes more held than they use.
            if (!m_heapTrimTimed || static_cast<int32_t>(now - m_nextHeapTrimTime) >= 0) {
                tol::os::ReturnFreedMemory();
                m_heapTrimTimed = true;
                m_nextHeapTrimTime = now + kHeapTrimInterval;
            }
        }
        // After a long stall walking catches up with server time anyway, so a frame
        // runs at most one second's worth of ticks.
        const int perSecond = static_cast<int>(1000 / std::max<uint32_t>(g_frameTimerPeriod, 1));
        g_dueTickCount = std::min(GetElapsedFrames(), perSecond);
        Probe(FrameStep::InputSecond);
        ProcessInput();
        // The windows a busy map closed are deleted with the input (those closed inside a
        // modal box's frames only in an outermost one); their pages go with the map's.
        if (m_heapTrimDue && g_windowMgr.m_deleteQueue.empty() && g_windowMgr.m_deferredDeletes.empty()) {
            m_heapTrimDue = false;
            tol::os::ReturnFreedMemory();
        }
        RunLogicTicks(g_dueTickCount);
    }
    if (g_needRestore) {
        Probe(FrameStep::DeviceRestore);
        g_needRestore = 0;
        g_3dDevice.RestoreAllSurfaces();
        g_windowMgr.InvalidateAll();
    }
    Probe(FrameStep::Weather);
    g_weather.Process();
    if (!g_isAppActive && g_isFullScreen) return;
    Probe(FrameStep::Draw);
    if (CanDrawFrame()) DrawFrame();
    Probe(FrameStep::ScreenShot);
    ScreenShot();
}

void CGameMode::RunLogicTicks(int n) {
    if (!m_world) return;
    const int passes = n > 0 ? n : 1;
    for (int i = 0; i < passes; ++i) {
        Probe(FrameStep::WorldTick);
        m_world->Process();
        if (n > 0 && m_world->m_ground) {
            Probe(FrameStep::WaterTick);
            m_world->m_ground->ProcessWater();
        }
        Probe(FrameStep::CameraTick);
        if (m_view) m_view->OnProcess();
    }
}

void CGameMode::PlayLoopSounds() {
    const uint32_t now = tol::os::timeGetTime();
    for (LoopSound& sound : m_loopSounds) {
        if (static_cast<int32_t>(now - sound.nextTime) < 0) continue;
        sound.nextTime = now + sound.interval;
        if (sound.aid == 0) {
            PlayWave(sound.waveName.c_str(), 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
            continue;
        }
        CGameActor* actor = ActorByAid(sound.aid);
        const CPlayer* player = Player();
        if (!actor || !player) continue;
        // Actor minus player, as every other caller of a positioned sound.
        PlayWave(sound.waveName.c_str(), actor->m_pos.x - player->m_pos.x, 0.0f, actor->m_pos.z - player->m_pos.z, 250,
                 40, 1.0f);
    }
}

void CGameMode::DrawFrame() {
    CRenderer* r = g_renderer;
    if (r) r->ClearBackground();
    g_actorPickRoot.Clear();
    if (m_view) m_view->Render();
    DrawMiniMap();
    UpdateIllustWnd();
    g_windowMgr.DrawWallpaper();
    g_windowMgr.Render();
    if ((m_world && m_world->m_isBattleMap) || g_rankDisplayOn) {
        DrawRankDigits();
        DrawTimeAttack();
    }
    DrawDragItem();
    DrawMouseCursor();
    DrawSkillLevelDigits();
    UpdateFadeIn();
    if (r && r->DrawScene()) {
        r->DrawScreenEffects();
        r->Flip(true);
    }
}

void CGameMode::ReplayMapBgm() {
    m_bgmName = g_session.GetMapBgmName(m_rswName);
    if (g_session.m_isBgmOn) g_soundMgr.PlayStream(m_bgmName, 0);
    g_soundMgr.SetRoomType(0);
}

bool CGameMode::IsIdle() const {
    if (m_npcDialogBusy) return false;
    for (int id : {31, 10, 33, 117, 118, 120})
        if (g_windowMgr.GetWindow(id)) return false;
    return true;
}

CGameMode* GetGameMode() {
    CMode* mode = g_modeMgr.GetModeType() == MODE_GAME ? g_modeMgr.GetCurMode() : nullptr;
    return mode ? mode->AsGameMode() : nullptr;
}
