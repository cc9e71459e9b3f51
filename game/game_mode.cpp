#include "game/game_mode.h"

#include "app/mode_mgr.h"
#include "app/scheduler.h"
#include "platform/os/clock.h"

CGameMode::CGameMode() = default;

CGameMode::~CGameMode() = default;

int CGameMode::OnRun() {
    while (m_loopCond && !g_sysQuit) {
        EnterPendingSubState();
        OnUpdate();
        tol::os::Sleep(1);
    }
    return 1;
}

void CGameMode::OnUpdate() { GetScheduler()->Run(); }

CGameMode* CModeMgr::GetGameMode() const {
    return m_curModeType == MODE_GAME ? dynamic_cast<CGameMode*>(m_curMode.get()) : nullptr;
}
