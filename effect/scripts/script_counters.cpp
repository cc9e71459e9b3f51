// The sound, message and counter scripts: a sound alone, a random chat line through the
// game mode, and the rings of effect 339 counted in the effect's own counter.
#include "app/mode_msg.h"
#include "effect/scripts/script_steps.h"

using namespace script;

void CScriptedEffect::ScriptEffect244() {
    if (m_frame != 0) return;
    Follow(*this);
    SoundAtEffect(*this, "effect\\sage_magic rod.wav");
}

void CScriptedEffect::ScriptEffect295(int lineSet) {
    if (m_frame == 0) actor::SendGameMsg(MM_SHOUT_RANDOM_LINE, lineSet & 0xFF, 0, 0);
}

void CScriptedEffect::ScriptEffect339(const char* texture) {
    Follow(*this);
    int32_t& count = m_scriptInt0;  // the rings launched so far
    if (m_frame == 0) count = 0;
    if (m_frame == 20) SoundAtEffect(*this, "permeter_attack.wav");
    if (m_frame == 30) SoundAtEffect(*this, "effect\\EF_MagnumBreak.wav");
    if (m_frame < 25 || m_frame > 55 || m_frame % 3 != 0) return;
    if (++count >= 11) return;
    CEffectPrim* p = Launch(*this, 73, {texture});
    if (!p) return;
    p->m_scale = 5;
    BandsOff(*p);
    const float d = static_cast<float>(m_frame - 25);
    for (int h = 0; h < 2; ++h) {
        EffectBand& b = p->m_band[h];
        const float fh = static_cast<float>(h);
        b.m_on = 1;
        b.m_tick = 0;
        b.m_arc = 360;
        b.m_height = 20 - 0.7f * d;
        b.m_startAngle = static_cast<int16_t>(6 * m_frame + 9 * h - 150);
        b.m_alpha = 0;
        b.m_radius = 0.2f * d + 5;
        b.m_tilt = static_cast<int16_t>(70 - 2 * d - 8 * fh);
        b.m_yaw = static_cast<int16_t>(h);
    }
}
