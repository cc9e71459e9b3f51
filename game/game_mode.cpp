#include "game/game_mode.h"

#include "app/mode_mgr.h"
#include "app/scheduler.h"
#include "platform/os/clock.h"
#include "render/renderer.h"

CGameMode::CGameMode() = default;

CGameMode::~CGameMode() = default;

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
    GetScheduler()->Run();
    UpdateHook();
    UpdateBalloon();
    if (g_renderer) g_renderer->ClearBackground();
    UpdateFadeIn();
    DrawMouseCursor();
    // The screenshot takes the finished back buffer, before it is shown.
    if (g_renderer && g_renderer->DrawScene()) {
        ScreenShot();
        g_renderer->Flip(false);
    }
}

CGameMode* CModeMgr::GetGameMode() const {
    return m_curModeType == MODE_GAME ? dynamic_cast<CGameMode*>(m_curMode.get()) : nullptr;
}
