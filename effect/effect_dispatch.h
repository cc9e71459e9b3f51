// The id tables of the effect dispatch (CTolEffect::OnProcess, effect_dispatch.cpp).
#pragma once

#include "actor/tol_effect.h"

// Ids that run and age in every world pass, ticks due or not.
bool IsAlwaysRunEffect(int effectId);
