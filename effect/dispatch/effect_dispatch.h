// The id tables of the effect dispatch (CTolEffect::OnProcess, effect_dispatch.cpp).
#pragma once

#include "actor/tol_effect.h"

// Ids that keep up with their master between ticks (they run and age once per tick).
bool IsAlwaysRunEffect(int effectId);
