#include "world/game_object.h"

#include <algorithm>

int32_t g_isPlayerInDark = 0;

CAbleToMakeEffect::~CAbleToMakeEffect() {
    // Each effect takes itself out of the list as it goes.
    while (!m_effectList.empty()) delete m_effectList.back();
}

CTolEffect* CAbleToMakeEffect::LaunchEffect(int effectId, const vector3d& offset, float /*angle*/, int /*extra*/) {
    if (effectId < 0 || effectId > kMaxEffectId) return nullptr;
    auto* effect = new CTolEffect(effectId, this);
    effect->m_offset = offset;
    m_effectList.push_back(effect);
    return effect;
}

bool CAbleToMakeEffect::OwnsEffect(const CTolEffect* effect) const {
    return effect && std::find(m_effectList.begin(), m_effectList.end(), effect) != m_effectList.end();
}

bool CAbleToMakeEffect::OnProcess() {
    for (size_t i = 0; i < m_effectList.size();) {
        CTolEffect* effect = m_effectList[i];
        if (effect->OnProcess()) {
            ++i;
        } else {
            delete effect;  // unlinks itself at i
        }
    }
    return true;
}

CTolEffect::~CTolEffect() {
    if (!m_owner) return;
    auto& list = m_owner->m_effectList;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) list.erase(it);
}

bool CTolEffect::OnProcess() {
    ++m_frameCount;
    return m_frameCount < m_duration;
}

int CEffectMaker::SendMsg(CGameObject*, int msg, intptr_t a, intptr_t, intptr_t) {
    if (msg != AM_SET_SOURCE_ENTRY || !a) return 0;
    m_entry = *reinterpret_cast<const WorldEffectInfo*>(a);
    m_pos = m_entry.pos;
    return 1;
}

int CSoundMaker::SendMsg(CGameObject*, int msg, intptr_t a, intptr_t, intptr_t) {
    if (msg != AM_SET_SOURCE_ENTRY || !a) return 0;
    m_entry = *reinterpret_cast<const WorldSoundInfo*>(a);
    m_pos = m_entry.pos;
    return 1;
}
