// Every object class the world makes and finds, in one include: the local player,
// ground items, ground skill objects, the map's effect and sound sources and the small
// one-shot objects.
#pragma once

#include <cstdint>

#include "actor/game_actor.h"
#include "actor/item.h"
#include "actor/player.h"
#include "actor/projectiles.h"
#include "actor/skill_unit.h"
#include "actor/small_objects.h"
#include "resource/world_res.h"
