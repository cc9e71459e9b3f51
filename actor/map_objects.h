// The plain forms of the other objects the world makes and finds: the local player,
// ground items, ground skill objects and the map's effect and sound sources. Each keeps
// what the world and the actor classes need of it until its own class is built.
#pragma once

#include <cstdint>

#include "actor/game_actor.h"
#include "actor/item.h"
#include "actor/player.h"
#include "actor/skill_unit.h"
#include "actor/small_objects.h"
#include "resource/world_res.h"

// A map effect source; takes its place and settings from its world file entry.
class CEffectMaker : public CAbleToMakeEffect {
public:
    bool OnProcess() override { return true; }
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
    WorldEffectInfo m_entry;
};

