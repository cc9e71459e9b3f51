// The id tables of the effect dispatch (CScriptedEffect::OnProcess, effect_dispatch.cpp).
#pragma once

#include "effect/scripts/scripted_effect.h"

// Ids that keep up with their master between ticks (they run and age once per tick).
bool IsAlwaysRunEffect(int effectId);
