#include "world/game_object.h"

#include "world/world_seams.h"

int32_t g_isPlayerInDark = 0;

WorldActorSeam& GetWorldActorSeam() { return tol::SeamInstance<WorldActorSeam>(); }

CTolEffect::~CTolEffect() {
    if (m_master) m_master->SendMsg(this, AM_EFFECT_DEAD);
}

void CTolEffect::Init(CGameObject* master, int effectId, const vector3d& offset) {
    m_master = master;
    m_effectId = effectId;
    m_offset = offset;
}

bool CTolEffect::OnProcess() {
    if (!m_master) return false;
    ++m_frameCount;
    if (m_frameCount < m_duration) return true;
    m_master->SendMsg(this, AM_EFFECT_DEAD);
    m_master = nullptr;
    return false;
}

int CTolEffect::SendMsg(CGameObject* /*sender*/, int msg, intptr_t a1, intptr_t, intptr_t) {
    switch (msg) {
    case AM_MASTER_GONE: m_master = nullptr; return 1;
    case AM_EFFECT_LEVEL: m_level = static_cast<int32_t>(a1); return 1;
    case AM_EFFECT_DURATION:
        // Milliseconds to frames of 24 ms.
        if (a1 > 0) m_duration = m_frameCount + static_cast<int32_t>(a1 / 24);
        return 1;
    default: return 0;
    }
}
