#include "effect/primitives/prim_util.h"

#include <cstdlib>

#include "actor/able_to_make_effect.h"
#include "actor/actor_world.h"
#include "actor/tol_effect.h"
#include "session/session.h"
#include "world/world.h"

namespace prim {

int (*g_rand)() = &std::rand;

CRenderObject* MasterObject(const CEffectPrim& p) { return p.m_master ? p.m_master->MasterObject() : nullptr; }

CRenderObject* TargetOfId(float id) {
    CWorld* world = actor::World();
    if (!world || !(id > 0.0f)) return nullptr;
    // The player is not in the actor list: its own id must be matched first.
    if (id == static_cast<float>(static_cast<uint32_t>(g_session.m_aid)))
        return dynamic_cast<CRenderObject*>(world->m_player);
    // Ids a float cannot hold exactly come out rounded; beyond 32 bits there is no actor.
    if (id >= 4294967296.0f) return nullptr;
    return dynamic_cast<CRenderObject*>(world->FindActor(static_cast<uint32_t>(id)));
}

CAbleToMakeEffect* EffectCarrierOfId(float id) { return dynamic_cast<CAbleToMakeEffect*>(TargetOfId(id)); }

}  // namespace prim
