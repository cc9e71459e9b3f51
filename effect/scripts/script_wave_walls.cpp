// The wave wall script (832, 943): four open walls rolling toward the target, their gap
// turned away from it.
#include "effect/scripts/script_steps.h"

using namespace script;

void CScriptedEffect::ScriptEffect832(const char* /*unused*/, int flag) {
    if (m_frame != 0) return;
    Follow(*this);
    CEffectPrim* p = Launch(*this, 146, {});
    if (!p) return;
    NumberedTextures(*p, {NumberedRun{"effect\\W_bubble%02d.tga", 2, 13, 2}});
    const int start = Wrap(TowardTarget(*this) + 195);
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = p->m_band[k];
        b.m_on = 1;
        b.m_tick = -8 * k;
        b.m_height = 30.0f;
        b.m_startAngle = static_cast<int16_t>(start);
        b.m_arc = 315;
        b.m_alpha = 0;
        b.m_radius = 3.0f - 0.1f * static_cast<float>(k);
        b.m_tilt = static_cast<int16_t>(5 * (14 - k));
        b.m_center.y = 0;
        b.m_from.x = 0, b.m_from.z = 0;
        // Preset 7 paints the walls green.
        b.m_to.x = flag == 1 ? 7.0f : 0.0f;
    }
}
