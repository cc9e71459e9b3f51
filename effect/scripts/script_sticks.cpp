// The scripts of the camera-facing stick kinds: the staff strike of effect 804 (four
// flipbooks of kind 140 above the target point, 25 frames apart, with their sounds) and
// the frost sticks of effect 811 (kind 141).
#include "effect/scripts/script_steps.h"

using namespace script;

// From frame 0 on, the gate below lets through frames 0, 25, 50 and 75. Each launches a primitive
// of its own, so m_curPrim ends on the last one. Frame 80 only plays a sound, since 80 % 25 is 5.
void CScriptedEffect::ScriptEffect804(int kind) {
    Follow(*this);
    if (m_frame == 0) {
        SoundAtEffect(*this, "effect\\wizard_meteo.wav");
        SoundAtEffect(*this, "effect\\hunter_blastmine.wav");
    }
    if (m_frame == 10 || m_frame == 20 || m_frame == 50 || m_frame == 80)
        SoundAtEffect(*this, "effect\\wl_tetravortex.wav");
    if (m_frame > 80 || m_frame % 25 != 0) return;
    Follow(*this);
    CEffectPrim* p = Launch(*this, 140, {});
    if (!p) return;
    // Only the low byte of kind counts, both for the choice below and for the byte stored in the
    // band, so 260 acts as 4.
    const int k = kind & 0xFF;
    // The launch passed an empty list, which sets no textures, so for any k but 4 the primitive
    // keeps the array it came with.
    if (k == 4)
        SetTextures(*p, {"effect\\lord_stick_a.bmp", "effect\\lord_stick_b.bmp", "effect\\lord_stick_c.bmp",
                         "effect\\lord_stick_e.bmp", "effect\\lord_stick_f.bmp", "effect\\lord_stick_g.bmp",
                         "effect\\lord_stick_h.bmp", "effect\\lord_blast_stick_new.bmp"});
    p->m_scale = 0;
    BandsOff(*p);
    EffectBand& b = p->m_band[0];
    b.m_tick = 0;
    b.m_on = 1;
    // A first colour value above zero serves as the radius; zero or less falls back to 30.
    b.m_radius = m_color[0] > 0 ? m_color[0] : 30.0f;
    b.m_shift.y = m_pos.y - 10.0f;
    b.m_segDone[2] = static_cast<uint8_t>(17 + R(4));
    b.m_arc = 120;
    b.m_seg[10] = 1.0f;
    b.m_seg[8] = 0;
    b.m_alpha = 200;
    b.m_center = vector3d{m_offset.x, m_offset.y - 45.0f, m_offset.z};
    b.m_segDone[0] = 0;
    b.m_segDone[4] = static_cast<uint8_t>(k);
}

void CScriptedEffect::ScriptEffect811(const char* texture, int value) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 141, {texture});
    if (!p) return;
    // The four bands differ only in start tick (0, -10, -20, -30) and in height, which is -30,
    // -20, -10 and 0 from the effect's y.
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = p->m_band[k];
        b.m_on = 1;
        b.m_tick = -10 * k;
        b.m_radius = 20.0f;
        b.m_segDone[2] = 2;
        b.m_shift.y = m_pos.y - 30.0f + 10.0f * static_cast<float>(k);
        b.m_arc = 215;
        b.m_seg[8] = 0;
        b.m_alpha = 255;
        b.m_center.x = m_pos.x;
        b.m_center.z = m_pos.z;
        b.m_startAngle = 0;
        b.m_segDone[0] = 0;
        b.m_segDone[4] = static_cast<uint8_t>(value);
    }
}
