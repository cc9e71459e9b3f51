// The script of the lightning spokes (effect 794): two primitives of kind 135 on the
// first frame, one turning each way from the master's facing less 90 degrees.
#include "effect/scripts/script_steps.h"

using namespace script;

void CScriptedEffect::ScriptEffect794(int /*unused*/, int direction) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 135, {"effect\\elec1.tga"});
    if (!p) return;
    p->m_scale = 0;
    BandsOff(*p);
    const CRenderObject* master = MasterObject();
    int tilt = static_cast<int>((master ? master->m_roty : 0.0f) - 90.0f);
    if (tilt < 0) tilt += 360;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = p->m_band[k];
        b.m_on = 1;
        b.m_tick = 0;
        b.m_height = 0.1f;
        b.m_alpha = static_cast<int16_t>(k == 0 ? 250 : 140 - 30 * k);
        b.m_tilt = static_cast<int16_t>(tilt);
        b.m_radius = 20.0f;
        b.m_from.x = 0.01f * static_cast<float>(R(11));
        b.m_center = vector3d{m_pos.x, m_pos.y - 10.0f, m_pos.z};
        b.m_from.y = 20.0f;
        Segments(b, 0, 0);
        b.m_yaw = static_cast<int16_t>(direction);
        b.m_arc = 0;
    }
}
