// The water wall script (821): one wall at the master's feet, its size and facing taken
// from the owner's colour values.
#include "effect/scripts/script_steps.h"

using namespace script;

void CScriptedEffect::ScriptEffect821(int /*unused*/) {
    if (m_frame != 0) return;
    Follow(*this);
    CEffectPrim* p = Launch(*this, 142, {});
    if (!p) return;
    NumberedTextures(
        *p, {NumberedRun{"effect\\W_C_water_%02d.tga", 0, 30, 1}, NumberedRun{"effect\\W_B_water_%02d.tga", 0, 30, 1},
             NumberedRun{"effect\\W_bubble%02d.tga", 1, 27, 1}, NumberedRun{"effect\\W_A_water_%02d.tga", 0, 30, 1}});
    BandsOff(*p);
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_alpha = 230;
    b.m_center.z = 0;
    b.m_radius = m_color[0] >= 20 ? m_color[0] : 40.0f;
    // A facing outside 0..359 (negative, or not a number) faces along x, as one of 360 up does.
    const float facing = m_color[1];
    b.m_startAngle = static_cast<int16_t>(facing >= 0 && facing < 360 ? static_cast<int>(facing) : 0);
}
