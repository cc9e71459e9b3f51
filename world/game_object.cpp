#include "world/game_object.h"

#include "world/world_seams.h"

int32_t g_isPlayerInDark = 0;

WorldActorSeam& GetWorldActorSeam() { return tol::SeamInstance<WorldActorSeam>(); }

namespace {
// The effect messages this object shares with the actor message table.
enum : int { kEffectDead = 23, kMasterGone = 24, kEffectLevel = 44, kEffectDuration = 80 };
}  // namespace

CTolEffect::~CTolEffect() {
    if (m_master) m_master->SendMsg(this, kEffectDead);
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
    m_master->SendMsg(this, kEffectDead);
    m_master = nullptr;
    return false;
}

int CTolEffect::SendMsg(CGameObject* /*sender*/, int msg, intptr_t a1, intptr_t, intptr_t) {
    switch (msg) {
    case kMasterGone: m_master = nullptr; return 1;
    case kEffectLevel: m_level = static_cast<int32_t>(a1); return 1;
    case kEffectDuration:
        // Milliseconds to frames of 24 ms.
        if (a1 > 0) m_duration = m_frameCount + static_cast<int32_t>(a1 / 24);
        return 1;
    default: return 0;
    }
}
