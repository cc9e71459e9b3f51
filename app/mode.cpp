/*
 * Supplies empty default hooks for derived modes, handles the quit and text messages they share,
 * and moves a queued sub-state into effect, along with small cell arithmetic helpers.
 */
#include "app/mode.h"

#include <cstdlib>

#include "app/app_seams.h"
#include "app/mode_mgr.h"
#include "platform/os/clock.h"

bool IsModalBoxOpen() { return CallSeamOr(GetAppUISeam().isModalBoxOpen, false); }

CMode::CMode() {
    uint32_t now = tol::os::timeGetTime();
    m_balloonTime = now;
    m_cursorTime = now;
}

CMode::~CMode() = default;

int CMode::OnRun() { return 0; }
void CMode::OnInit(const char*) {}
void CMode::OnExit() {}
void CMode::SaveSettings() {}
void CMode::OnUpdate() {}
void CMode::OnFrameInWait(bool) {}
void CMode::OnChangeState(int) {}

int CMode::SendMsg(int msg, intptr_t a, intptr_t, intptr_t) {
    switch (msg) {
    case MM_QUIT:
        m_loopCond = 0;
        g_modeMgr.Quit();
        break;
    case MM_SETTEXT:
        m_screenShotRequest = 1;
        // The text is copied into m_text; a null pointer keeps the earlier text, though the
        // request is raised either way.
        if (a) m_text = reinterpret_cast<const char*>(a);
        break;
    default: break;
    }
    return 0;
}

void CMode::EnterPendingSubState() {
    if (m_nextSubState == -1 || IsModalBoxOpen()) return;
    m_subState = m_nextSubState;
    m_subStateFrames = 0;
    // Cleared before OnChangeState, so that a handler can queue the next sub-state without losing
    // it.
    m_nextSubState = -1;
    OnChangeState(m_subState);
}

float CellToWorld(int cell, int offset) {
    float f = static_cast<float>(offset) / 16.0f;
    return cell <= 0 ? f : f + static_cast<float>(cell) - 0.5f;
}

int CellDistanceEstimate(int x1, int y1, int x2, int y2) { return 10 * (std::abs(x1 - x2) + std::abs(y1 - y2)); }
