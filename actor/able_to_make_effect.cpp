/*
 * Starts, lists and ends the effects an object carries. LaunchEffect filters the id, asks the
 * factory for the effect and adds it to m_effectList, which the queries and the ending code walk.
 * The two slots are extra pointers to launched effects, so the code that takes an effect off the
 * list also clears a slot pointing at it. An effect that is let go from this side gets
 * AM_MASTER_GONE; one that goes by itself is taken off through AM_EFFECT_DEAD in SendMsg.
 */
#include "actor/able_to_make_effect.h"
#include "actor/tol_effect.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "actor/actor_msg.h"
#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "render/math/trig_table.h"
#include "world/world.h"

std::array<int32_t, kEffectHistorySize> g_effectHistory = {};

bool IsAlwaysShownEffect(int id) {
    static constexpr int kIds[] = {35,  36,  60,  114, 137, 138, 154, 155, 159, 160, 164, 295, 296, 334, 338, 357,
                                   371, 419, 424, 426, 445, 446, 449, 542, 544, 548, 549, 582, 655, 656, 718};
    // Both ends count: 475 and 484 pass here, while 485 falls through to the table.
    if (id >= 475 && id <= 484) return true;
    return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

CAbleToMakeEffect::CAbleToMakeEffect() = default;

CAbleToMakeEffect::~CAbleToMakeEffect() {
    // The effects are not deleted, because the world owns them; they are only told that their
    // master is gone.
    for (CTolEffect* effect : m_effectList)
        if (effect) effect->SendMsg(this, AM_MASTER_GONE);
    m_effectList.clear();
    m_slotEffectA = m_slotEffectB = nullptr;
}

CTolEffect* CAbleToMakeEffect::LaunchEffect(int effectId, float ox, float oy, float oz, float angle) {
    if (effectId == 127) m_launched127 = 1;
    const bool effectsOn = CallSeamOr(GetActorGameSeam().isOptionOn, true, static_cast<int>(ACTOR_OPTION_EFFECT));
    // An id from the always-shown table passes even with the option off; any other id must also
    // lie in 0 to kMaxEffectId.
    if ((!effectsOn || effectId < 0 || effectId > kMaxEffectId) && !IsAlwaysShownEffect(effectId)) return nullptr;
    // Moves every entry one place back, working from the end so that none is overwritten before it
    // is copied; the oldest id drops out. Ids stopped by the check above are not recorded, but a
    // refused 166 or a factory failure is.
    std::copy_backward(g_effectHistory.begin(), g_effectHistory.end() - 1, g_effectHistory.end());
    g_effectHistory[0] = effectId;
    if (effectId == 166 && !m_isPc) return nullptr;
    CTolEffect* effect = CallSeamOr(GetActorEffectSeam().makeEffect, static_cast<CTolEffect*>(nullptr), effectId);
    if (!effect) return nullptr;
    // The fraction is cut off for the table lookup, so 45.9 reads entry 45.
    const int a = static_cast<int>(angle);
    const float c = CosTable(a), s = SinTable(a);
    // Turns the offset about the vertical axis: with c = 0 and s = 1, offset (1, 0, 0) becomes (0,
    // 0, 1). The height oy is unchanged.
    effect->Init(this, effectId, vector3d{ox * c - oz * s, oy, ox * s + oz * c});
    if (CWorld* world = actor::World()) world->m_gameObjectList.push_back(effect);
    m_effectList.push_back(effect);
    return effect;
}

bool CAbleToMakeEffect::HasEffect(int effectId) const {
    return std::any_of(m_effectList.begin(), m_effectList.end(),
                       [effectId](const CTolEffect* e) { return e && e->m_effectId == effectId; });
}

int CAbleToMakeEffect::CountEffect(int effectId) const {
    return static_cast<int>(std::count_if(m_effectList.begin(), m_effectList.end(),
                                          [effectId](const CTolEffect* e) { return e && e->m_effectId == effectId; }));
}

bool CAbleToMakeEffect::OwnsEffect(const CTolEffect* effect) const {
    if (m_effectList.empty()) return false;
    return std::find(m_effectList.begin(), m_effectList.end(), effect) != m_effectList.end();
}

void CAbleToMakeEffect::DropSlot(CTolEffect*& slot) {
    if (!slot) return;
    const auto it = std::find(m_effectList.begin(), m_effectList.end(), slot);
    // An effect no longer on the list is not messaged; the slot is just cleared.
    if (it != m_effectList.end()) {
        slot->SendMsg(this, AM_MASTER_GONE);
        m_effectList.erase(it);
    }
    slot = nullptr;
}

bool CAbleToMakeEffect::EndEffect(int effectId) {
    for (auto it = m_effectList.begin(); it != m_effectList.end();) {
        CTolEffect* effect = *it;
        if (!effect) {
            it = m_effectList.erase(it);
            continue;
        }
        if (effect->m_effectId == effectId) {
            effect->SendMsg(this, AM_MASTER_GONE);
            m_effectList.erase(it);
            // Either slot may hold the ended effect, and a pointer left there would be used by the
            // next slot message.
            if (m_slotEffectA == effect) m_slotEffectA = nullptr;
            if (m_slotEffectB == effect) m_slotEffectB = nullptr;
            return true;
        }
        ++it;
    }
    return false;
}

void CAbleToMakeEffect::EndEveryEffect(int effectId) {
    // Each round ends one; never more rounds than there were effects.
    for (size_t rounds = m_effectList.size(); rounds > 0 && HasEffect(effectId); --rounds)
        SendMsg(nullptr, AM_END_EFFECT, effectId);
}

int CAbleToMakeEffect::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    switch (msg) {
    case AM_EFFECT_DEAD: {
        // The sender is the effect itself. It is only compared by address here, never called.
        const auto it = std::find(m_effectList.begin(), m_effectList.end(), sender);
        if (it != m_effectList.end()) m_effectList.erase(it);
        if (sender && m_slotEffectA == sender) m_slotEffectA = nullptr;
        if (sender && m_slotEffectB == sender) m_slotEffectB = nullptr;
        return 1;
    }
    case AM_SLOTA_OFF: DropSlot(m_slotEffectA); return 1;
    case AM_SLOTB_OFF: DropSlot(m_slotEffectB); return 1;
    case AM_SLOTA: {
        const int id = static_cast<int>(a1);
        if (!m_slotEffectA) m_slotEffectA = LaunchEffect(id);
        if (id > 0) {
            EndEffect(id);
            m_slotEffectA = LaunchEffect(id);
        }
        if (m_slotEffectA) m_slotEffectA->SendMsg(this, AM_EFFECT_DURATION, a2);
        return 1;
    }
    case AM_SLOTB:
        if (!m_slotEffectB) m_slotEffectB = LaunchEffect(static_cast<int>(a1));
        if (m_slotEffectB) m_slotEffectB->SendMsg(this, AM_EFFECT_DURATION, a2);
        return 1;
    case AM_END_EFFECT: EndEffect(static_cast<int>(a1)); return 1;
    case AM_HAS_EFFECT: {
        // a1 points to an int that is both question and answer: it holds the id on entry and
        // becomes -1 when a listed effect has that id. The return value is 1 either way, so the
        // caller must look at the int.
        auto* out = reinterpret_cast<int*>(a1);
        if (!out) return 0;
        for (auto it = m_effectList.begin(); it != m_effectList.end();) {
            if (!*it) {
                it = m_effectList.erase(it);
                continue;
            }
            if ((*it)->m_effectId == *out) {
                *out = -1;
                break;
            }
            ++it;
        }
        return 1;
    }
    default: return CRenderObject::SendMsg(sender, msg, a1, a2, a3);
    }
}
