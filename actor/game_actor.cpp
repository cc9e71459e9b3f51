#include "actor/game_actor.h"

#include "platform/os/clock.h"
#include "session/session.h"

int32_t g_isPlayerPoisoned = 0;
int32_t g_isPlayerBlind = 0;
int8_t g_playerStateInitCount = 0;

CGameActor::CGameActor() {
    const uint32_t now = tol::os::timeGetTime();
    m_lastProcessTime = now;
    m_lastServerTime = static_cast<int32_t>(g_session.GetServerTime());
    m_castEndTime = now - 5000;
    m_castStartTime = now - 10000;
    m_shadowOn = 1;
    m_isPickable = 1;
    m_isVisible = 1;
    m_motionDelay = 1.0f;
    m_motionStartTime = now;
    m_color = 0xFFFFFFFFu;
}

CGameActor::~CGameActor() = default;

int CGameActor::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    return CAbleToMakeEffect::SendMsg(sender, msg, a1, a2, a3);
}
int CGameActor::GetDirection(float angle) { return CRenderObject::GetDirection(angle); }
void CGameActor::RegisterPickInfo(const DrawnRect&, float x, float y) { SetScreenPos(x, y); }
void CGameActor::SetAction(int action, int speed, int mode) {
    CRenderObject::SetAction(action, speed, mode);
    m_attackMotion = -1.0f;
    m_noTurnMove = 0;
}
bool CGameActor::ProcessState() { return true; }
void CGameActor::SetState(int state) { m_stateId = state; }
void CGameActor::RegisterCellPos() {}
void CGameActor::UnregisterCellPos() {}
void CGameActor::UpdateWalkFrame() {}
int CGameActor::GetAttackFrame() const { return 0; }
void CGameActor::MakeCorpse() {}
void CGameActor::SetAttackMotionSpeed(float) {}
void CGameActor::SetGuildInfo(int, int) {}
const AiMsg* CGameActor::GetAiMsg(int kind) const { return kind == 0 || kind == 1 ? &m_aiMsg[kind] : nullptr; }
void CGameActor::SetAiMsg(const AiMsg& msg, int kind) {
    if (kind == 0 || kind == 1) m_aiMsg[kind] = msg;
}
const AiMsg* CGameActor::GetAiResMsg(int kind) const {
    return kind == 0 || kind == 1 ? &m_aiResMsg[kind] : nullptr;
}
void CGameActor::SetAiResMsg(const AiMsg& msg, int kind) {
    if (kind == 0 || kind == 1) m_aiResMsg[kind] = msg;
}
int CGameActor::GetMountedJob(int job, int) { return job; }
