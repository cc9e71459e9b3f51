// The root of every object a map world owns (CGameObject): the world keeps it in its
// lists, ticks it, draws it and deletes it through these virtuals only. The object
// classes themselves (render objects, effect carriers, actors, ground items, the map's
// sound and effect sources) live one layer up in actor/; what the world must do with
// them beyond these virtuals (the id its look-ups compare, making the player and the
// map's sources, the position the camera follows, launching effects on the player)
// goes through WorldActorSeam (world/world_seams.h), which the wiring fills.
//
// The effect object (CTolEffect) is an actor-layer object (actor/tol_effect.h); the
// world sees it only as a CGameObject of its list, and its clock through WorldActorSeam.
#pragma once

#include <cstdint>

#include "platform/base/chunk_pool.h"
#include "render/math/math3d.h"
#include "world/actor_msg.h"
#include "world/object_list.h"

class CGameObject;
class CGameActor;
class CPlayer;
class CItem;
class CSkill;
class CAbleToMakeEffect;
class CTolEffect;

// Set while the player's own actor is in the darkness state; cleared at map set-up.
extern int32_t g_isPlayerInDark;

// Objects come and go by the thousand in a busy map: they take their blocks from the
// chunk pool, so those that outlive a burst do not hold the heap's pages.
class CGameObject {
public:
    TOL_POOLED_OBJECTS
    CGameObject() = default;
    virtual ~CGameObject() = default;
    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    // One logic tick; false when the object is finished (the world then deletes it).
    virtual bool OnProcess() { return true; }
    // Everything that happens to the object: the actor message table (actor/actor_msg.h).
    virtual int SendMsg(CGameObject* /*sender*/, int /*msg*/, intptr_t /*a1*/ = 0, intptr_t /*a2*/ = 0,
                        intptr_t /*a3*/ = 0) {
        return 0;
    }
    // Once per drawn frame.
    virtual void Render(const matrix& /*view*/) {}
    // Sprite direction 0..7 of a facing angle seen from the camera.
    virtual int GetDirection(float /*angle*/) { return 0; }
};
