// How the world reaches the objects of the actor layer above it. The world owns its
// objects as CGameObject (world/game_object.h) and ticks, draws and deletes them
// through its virtuals; the rest goes through this seam, which wiring.cpp fills from
// actor/.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/seam.h"
#include "render/math/math3d.h"

class CGameObject;
class CTolEffect;

struct WorldActorSeam {
    // The ids the world's look-ups compare: an actor's account or object id
    // (CGameActor::m_aid), a ground item's and a ground skill's object id. Each is
    // given an object of its own list only. [no id: nothing is found]
    std::function<uint32_t(const CGameObject* actor)> actorId;
    std::function<uint32_t(const CGameObject* item)> itemId;
    std::function<uint32_t(const CGameObject* skill)> skillId;
    // A new local player (CPlayer) and the map's effect and sound sources
    // (CEffectMaker, CSoundMaker), for the world to own. [none made]
    std::function<CGameObject*()> makePlayer;
    std::function<CGameObject*()> makeEffectMaker;
    std::function<CGameObject*()> makeSoundMaker;
    // CRenderObject::m_pos of an object (the camera follows the player's). [origin]
    std::function<vector3d(const CGameObject* object)> position;
    // CAbleToMakeEffect::LaunchEffect on an effect carrier (the weather's launches on
    // the player), at no offset, and CAbleToMakeEffect::OwnsEffect. [none, false]
    std::function<CTolEffect*(CGameObject* carrier, int effectId)> launchEffect;
    std::function<bool(const CGameObject* carrier, const CTolEffect* effect)> ownsEffect;
    // An effect's frames left (CTolEffect::m_duration - m_frame), and its duration set
    // to end that many frames from now. [0, nothing]
    std::function<int(const CTolEffect* effect)> effectFramesLeft;
    std::function<void(CTolEffect* effect, int frames)> setEffectFramesLeft;

    TOL_SEAM(WorldActorSeam, actorId, itemId, skillId, makePlayer, makeEffectMaker, makeSoundMaker, position,
             launchEffect, ownsEffect, effectFramesLeft, setEffectFramesLeft)
};

WorldActorSeam& GetWorldActorSeam();
