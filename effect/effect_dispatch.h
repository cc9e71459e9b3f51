// The id tables of the effect dispatch (CTolEffect::OnProcess, effect_dispatch.cpp).
#pragma once

#include <bitset>

#include "actor/tol_effect.h"

// Ids that run and age in every world pass, ticks due or not.
bool IsAlwaysRunEffect(int effectId);
// Ids whose one script belongs to a family not built yet: they age and launch nothing.
bool IsEffectScriptNotBuiltYet(int effectId);
// Inline cases whose own steps run but whose script calls wait for those families.
bool IsInlineScriptCallNotBuiltYet(int effectId);
// The invalid ids already reported (each is reported once).
extern std::bitset<kEffectDurationCount> g_reportedInvalidEffectIds;
