#include "net/login_mode.h"

#include "app/globals.h"
#include "app/mode_mgr.h"
#include "render/renderer.h"

CLoginMode::CLoginMode() {
    m_subState = g_loginStartState;
    m_subStateFrames = 0;
}

CLoginMode::~CLoginMode() = default;

int CLoginMode::OnRun() {
    SetFadeInPending();  // the first frame fades the screen and the music in
    while (m_loopCond && !g_sysQuit) {
        EnterPendingSubState();
        OnUpdate();
        ++m_subStateFrames;
    }
    FadeOut(false);
    return 1;
}

void CLoginMode::OnUpdate() {
    UpdateHook();
    UpdateBalloon();
    if (g_renderer) g_renderer->Clear(true);
    UpdateFadeIn();
    DrawMouseCursor();
    // The screenshot takes the finished back buffer, before it is shown.
    if (g_renderer && g_renderer->DrawScene()) {
        ScreenShot();
        g_renderer->Flip(false);
    }
}

CLoginMode* CModeMgr::GetLoginMode() const {
    return m_curModeType == MODE_LOGIN ? dynamic_cast<CLoginMode*>(m_curMode.get()) : nullptr;
}
