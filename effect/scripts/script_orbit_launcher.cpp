// The orbit launcher script (849, 931): one launcher whose anchor circles the master; the
// actor named by the launch offset's y makes the small effects.
#include "effect/scripts/script_steps.h"

using namespace script;

void CScriptedEffect::ScriptEffect849(const char* texture, int8_t code) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 151, {texture});
    if (!p) return;
    BandsOff(*p);
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_radius = 2.5f;
    b.m_seg[10] = m_offset.y;
    b.m_seg[13] = 0;
    b.m_from.x = 5.0f;
    b.m_segDone[0] = static_cast<uint8_t>(code);
}
