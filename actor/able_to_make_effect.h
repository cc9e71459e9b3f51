// Objects that carry effects (CAbleToMakeEffect): actors, message effects, ground
// scopes, effect makers and launchers. LaunchEffect is the one way the client starts an
// effect on an object: it applies the launch rules, keeps the history of asked ids for
// the crash report, has the effect made by the effect factory (ActorEffectSeam), puts
// it in the world's object list (which owns it) and in this object's list, and the
// carrier answers the effect messages (slots A and B, end one, has one).
#pragma once

#include <array>
#include <cstdint>
#include <list>

#include "actor/render_object.h"
#include "platform/base/pool_allocator.h"

class CTolEffect;

// The last effect ids asked for, newest first.
inline constexpr int kEffectHistorySize = 8;
extern std::array<int32_t, kEffectHistorySize> g_effectHistory;

// Ids started even while effects are switched off.
bool IsAlwaysShownEffect(int effectId);

class CAbleToMakeEffect : public CRenderObject {
public:
    static constexpr int kMaxEffectId = 60000;

    CAbleToMakeEffect();
    ~CAbleToMakeEffect() override;

    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;

    CTolEffect* LaunchEffect(int effectId, float offsetX = 0, float offsetY = 0, float offsetZ = 0, float angle = 0);
    bool HasEffect(int effectId) const;
    bool OwnsEffect(const CTolEffect* effect) const;
    // Message 109: the first listed effect of the id is told its master is gone and
    // dropped (null entries met on the way are dropped too); false when none.
    bool EndEffect(int effectId);
    // Every listed effect of the id ended, at most as many rounds as there are effects.
    void EndEveryEffect(int effectId);
    // How many listed effects have the id.
    int CountEffect(int effectId) const;

    int32_t m_effectInt0 = -1;
    int32_t m_effectInt1 = 0;
    int32_t m_launched127 = 0;                // set once effect 127 was launched on the object
    tol::PoolList<CTolEffect*> m_effectList;  // the world owns the effects; entries may be null
    CTolEffect* m_slotEffectA = nullptr;      // messages 84/85
    CTolEffect* m_slotEffectB = nullptr;      // messages 86/87

private:
    void DropSlot(CTolEffect*& slot);
};
