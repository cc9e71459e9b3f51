// The root of every object a map world owns (CGameObject): the world keeps it in its
// lists, ticks it, draws it and deletes it through these virtuals only. The object
// classes themselves (render objects, effect carriers, actors, ground items, the map's
// sound and effect sources) live one layer up in actor/; what the world must do with
// them beyond these virtuals (the id its look-ups compare, making the player and the
// map's sources, the position the camera follows, launching effects on the player)
// goes through WorldActorSeam (world/world_seams.h), which the wiring fills.
//
// CTolEffect stays here as the plain effect object (an effect id, a master and a frame
// count against a duration) until the effect objects are built; the carriers make it
// only through their effect factory.
#pragma once

#include <cstdint>

#include "render/math/math3d.h"
#include "world/actor_msg.h"

class CGameObject;
class CGameActor;
class CPlayer;
class CItem;
class CSkill;
class CAbleToMakeEffect;

// Set while the player's own actor is in the darkness state; cleared at map set-up.
extern int32_t g_isPlayerInDark;

class CGameObject {
public:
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

// An effect object of one effect id on its master: frames run so far against its
// duration. Ends by itself at its duration, telling its master (AM_EFFECT_DEAD), and
// on AM_MASTER_GONE.
class CTolEffect : public CGameObject {
public:
    // The duration the weather and ambient effect ids have.
    static constexpr int32_t kEndlessDuration = 99999999;

    CTolEffect() = default;
    // Leaves its master's list when it goes first.
    ~CTolEffect() override;
    void Init(CGameObject* master, int effectId, const vector3d& offset);

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;

    int32_t m_effectId = 0;
    int32_t m_frameCount = 0;
    int32_t m_duration = kEndlessDuration;
    int32_t m_level = 0;
    vector3d m_offset;
    CGameObject* m_master = nullptr;  // null once the master is gone
};
