// The script of the square helix (effect 796): one primitive of kind 136 with one band
// on the effect's first frame.
#include "effect/scripts/script_steps.h"

using namespace script;

void CScriptedEffect::ScriptEffect796(const char* texture, int /*unused*/) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 136, {texture});
    if (!p) return;
    p->m_scale = 0;
    p->m_pos = m_pos;
    BandsOff(*p);
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_radius = 1.0f;
    b.m_seg[8] = 0;
    b.m_alpha = 0;
    b.m_center = m_pos;
    b.m_arc = 45;
    b.m_segDone[0] = 0;
    // Written at launch, though the helix reads none of them.
    b.m_seg[1] = 0;
    b.m_seg[2] = 0.1f + 0.01f * static_cast<float>(R(20));
    b.m_seg[7] = 0;
    b.m_segDone[1] = 1;
    b.m_segDone[2] = 1;
    b.m_startAngle = 0;
}
