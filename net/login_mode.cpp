#include "net/login_mode.h"

#include "app/globals.h"
#include "app/mode_mgr.h"

CLoginMode::CLoginMode() {
    m_subState = g_loginStartState;
    m_subStateFrames = 0;
}

CLoginMode::~CLoginMode() = default;

int CLoginMode::OnRun() {
    while (m_loopCond && !g_sysQuit) {
        EnterPendingSubState();
        OnUpdate();
        ++m_subStateFrames;
    }
    return 1;
}

void CLoginMode::OnUpdate() {}

CLoginMode* CModeMgr::GetLoginMode() const {
    return m_curModeType == MODE_LOGIN ? dynamic_cast<CLoginMode*>(m_curMode.get()) : nullptr;
}
