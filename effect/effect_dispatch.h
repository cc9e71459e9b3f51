// The id tables of the effect dispatch (CTolEffect::OnProcess, effect_dispatch.cpp).
#pragma once

#include <bitset>

#include "actor/tol_effect.h"

// Ids that run and age in every world pass, ticks due or not.
bool IsAlwaysRunEffect(int effectId);
// The invalid ids already reported (each is reported once).
extern std::bitset<kEffectDurationCount> g_reportedInvalidEffectIds;
