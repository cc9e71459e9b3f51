// The pulsing twin squares (161): two band squares that follow their effect, pulse in
// opposite phase and fade out over the effect's last 25 ticks; drawn as band squares.
#include <algorithm>

#include "actor/tol_effect.h"
#include "effect/primitives/effect_prim.h"

bool CEffectPrim::ProcessPulsingSquares() {
    m_pos = m_master->m_pos;
    // Both squares step whether they are drawn or not.
    for (int k = 0; k < 2; ++k) {
        EffectBand& b = m_band[k];
        b.m_tilt = static_cast<int16_t>(b.m_tilt + 3 > 359 ? b.m_tilt + 3 - 360 : b.m_tilt + 3);
        ++b.m_tick;
        if (b.m_tick > m_duration - 25) b.m_alpha = static_cast<int16_t>(std::max(b.m_alpha - 8, 0));
    }
    return true;
}
