// The scripts of the glow-and-core kinds: twin rays toward the target (154), flying
// music notes (155), the halo note (156) and falling flakes (157).
#include "effect/scripts/script_steps.h"

using namespace script;

namespace {

// The kind on the effect with every band off.
CEffectPrim* LaunchQuiet(CScriptedEffect& e, int primId, const char* texture) {
    // A failed launch comes back as null, so each script tests the pointer before it touches a
    // band. Every band is off on return, so a script has to switch on the ones it fills.
    CEffectPrim* p = Launch(e, primId, {texture});
    if (p) BandsOff(*p);
    return p;
}

// Corrects by one turn at most, so the input has to lie from -360 to just under 720: -30 becomes
// 330 and 400 becomes 40.
float Wrapped(float a) {
    if (a < 0) return a + 360;
    if (a >= 360) return a - 360;
    return a;
}

}  // namespace

void CScriptedEffect::ScriptEffect854(int code, const char* texture) {
    Follow(*this);
    // Follow runs on every call, ahead of this test, while the launch belongs to frame 0 alone.
    if (m_frame != 0) return;
    CEffectPrim* p = LaunchQuiet(*this, 154, texture);
    if (!p) return;
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_seg[0] = 50.0f;
    b.m_height = 5.0f;
    b.m_tilt = static_cast<int16_t>(TowardTarget(*this));
    b.m_alpha = 0;
    // The code passes through a signed byte before it is stored unsigned, so -1 is kept as 255.
    b.m_segDone[0] = static_cast<uint8_t>(static_cast<int8_t>(code));
}

void CScriptedEffect::ScriptFlyingNotes(const char* texture, int code) {
    Follow(*this);
    if (m_frame != 0 && m_frame != 10 && m_frame != 20) return;
    CEffectPrim* p = LaunchQuiet(*this, 155, texture);
    if (!p) return;
    EffectBand& b = p->m_band[0];
    const int t = TowardTarget(*this);
    // Spreads an angle around the target heading: with t = 300, a draw of 0 gives 255 and a draw
    // of 90 gives 345.
    const auto near = [t] { return static_cast<float>(t - 45 + R(91)); };
    b.m_on = 1;
    b.m_height = 0.8f + 0.01f * static_cast<float>(R(21));
    b.m_radius = 3.0f + 0.1f * static_cast<float>(R(21));
    b.m_tick = 0;
    b.m_tilt = static_cast<int16_t>(t);
    b.m_shift = b.m_center = vector3d{0, -5, 0};
    float* seg = b.m_seg;
    seg[0] = static_cast<float>(t);
    seg[1] = near();
    seg[2] = near();
    seg[3] = seg[4] = 180;
    seg[12] = 0;
    seg[5] = static_cast<float>(t);
    seg[6] = near();
    seg[7] = near();
    seg[8] = seg[9] = 180;
    // The spread can leave the circle, for example t = 350 with a draw of 90 gives 395, which
    // wraps to 35. Only slots 0 to 9 hold angles; 12 and 13 stay outside the loop.
    for (int i = 0; i <= 9; ++i) seg[i] = Wrapped(seg[i]);
    seg[13] = 0;
    b.m_segDone[0] = static_cast<uint8_t>(static_cast<int8_t>(code));
}

void CScriptedEffect::ScriptEffect856(const char* texture, int code) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = LaunchQuiet(*this, 156, texture);
    if (!p) return;
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_radius = 6.0f;
    b.m_seg[8] = 0;
    b.m_alpha = 120;
    b.m_center.x = m_pos.x;
    b.m_center.z = m_pos.z;
    // The height goes into m_shift, while x and z go into m_center.
    b.m_shift.y = m_pos.y - 6;
    b.m_startAngle = static_cast<int16_t>(R(360));
    b.m_arc = 45;
    b.m_segDone[0] = 0;
    b.m_segDone[1] = code == 1 ? 1 : 0;
}

void CScriptedEffect::ScriptEffect857(const char* texture, int) {
    Follow(*this);
    // Launches a new primitive on frames 0, 10, 20 and so on up to 990, which makes 100 launches
    // over the full run.
    if (m_frame >= 1000 || m_frame % 10 != 0) return;
    CEffectPrim* p = LaunchQuiet(*this, 157, texture);
    if (!p) return;
    // This loop switches every band on again, so each launch shows all of them with their own
    // random values.
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        b.m_height = 2.5f + 0.01f * static_cast<float>(R(51));
        b.m_radius = 7.0f + 0.1f * static_cast<float>(R(31));
        b.m_tick = 0;
        b.m_arc = static_cast<int16_t>(R(360));
        b.m_seg[0] = static_cast<float>(R(33));
        // A draw of 0 gives -80 and a draw of 20 gives -60.
        b.m_center.y = static_cast<float>(R(21) - 80);
        b.m_alpha = 0;
        b.m_segDone[0] = static_cast<uint8_t>(R(3));
    }
}
