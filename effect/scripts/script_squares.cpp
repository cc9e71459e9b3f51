// The scripts of the later square, ring and glyph kinds: bubble rings (149), ground and
// cross-fade squares (143, 148), counter layers (147), converging streaks (159) and the
// standing glyph (160). Each launches its kind on the effect's first frame.
#include <cmath>
#include <cstdio>

#include "effect/scripts/script_steps.h"

using namespace script;

namespace {

// Band 0 on from tick 0, the others off.
EffectBand& OnlyBand0(CEffectPrim& p) {
    // Must come before the lines that switch band 0 on, or it would turn that band off again.
    // Callers still have to fill in the band's radius and angles.
    BandsOff(p);
    p.m_band[0].m_on = 1;
    p.m_band[0].m_tick = 0;
    return p.m_band[0];
}

// The owner's size value from 5 up, else 20; its angle value in 0..359.99, else 45 (a
// value past 359.99 falls back too, though it is still below a whole turn).
float OwnerSize(const CScriptedEffect& e) { return e.m_color[0] >= 5 ? e.m_color[0] : 20.0f; }
// The cast drops the fraction, so 359.9 becomes 359 and the result stays within 0..359. Zero is a
// valid angle; a negative value gives 45.
int16_t OwnerAngle(const CScriptedEffect& e) {
    const float a = e.m_color[1];
    return a >= 0 && a <= 359.99f ? static_cast<int16_t>(a) : 45;
}

}  // namespace

void CScriptedEffect::ScriptEffect831(int /*unused*/, const char* /*unused*/, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    SoundAtEffect(*this, "effect\\EF_BeginSpell.wav", -100);
    if (m_duration < 120) m_duration = 120;
    // Launched with no textures, because the set depends on the kind and is loaded just below.
    CEffectPrim* p = Launch(*this, 149, {});
    if (!p) return;
    const int k = kind & 0xFF;
    if (k == 10)
        NumberedTextures(*p, "effect\\YBfire_%02d.bmp", 1, 4);
    else
        NumberedTextures(*p, "effect\\W_bubble%02d.tga", 1, 27);
    p->m_scale = 0;
    // The four rings are full circles that start a quarter turn apart, while their tilt falls from
    // 75 to 40.
    constexpr int16_t kStart[4] = {180, 270, 0, 90};
    constexpr int16_t kTilt[4] = {75, 63, 52, 40};
    for (int b = 0; b < 4; ++b) {
        EffectBand& band = p->m_band[b];
        band.m_on = 1;
        band.m_tick = 0;
        band.m_arc = 360;
        band.m_height = 23.0f;
        band.m_startAngle = kStart[b];
        band.m_alpha = 0;
        band.m_radius = 4.3f;
        band.m_tilt = kTilt[b];
        // The field carries the low byte of kind, 0 to 255, over to the primitive.
        band.m_yaw = static_cast<int16_t>(k);
        band.m_center.y = 0;
        Segments(band, 0, 0);
    }
}

// Type 2 takes its size and angle from the owner's values and ignores the angle argument. The
// other types use a fixed radius of 18 and the angle passed in.
void CScriptedEffect::ScriptEffect827(const char* /*unused*/, int type, int angle) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 143, {});
    if (!p) return;
    EffectBand& b = OnlyBand0(*p);
    if (type == 1)
        NumberedTextures(*p, "effect\\torch_red%02d.bmp", 1, 13);
    else if (type == 2)
        NumberedTextures(*p, "effect\\W_c_%02d.tga", 0, 50);
    else
        NumberedTextures(*p, "effect\\dust%02d.bmp", 1, 9);
    if (type == 2) {
        b.m_radius = OwnerSize(*this);
        b.m_startAngle = OwnerAngle(*this);
        // This value differs between type 2 and the rest, so the band itself records which case
        // was launched.
        b.m_seg[2] = 1.0f;
    } else {
        b.m_radius = 18.0f;
        b.m_startAngle = static_cast<int16_t>(angle);
        b.m_seg[2] = 0;
    }
    b.m_alpha = 200;
    b.m_tilt = static_cast<int16_t>(R(360));
    b.m_seg[0] = -2.0f;
    b.m_seg[1] = 0;
}

// Size and angle come from the owner for every call. Unlike ScriptEffect827, no band alpha is
// written here, so the launch value stands.
void CScriptedEffect::ScriptEffect839(const char* first, const char* second, int /*unused*/) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 148, {first, second});
    if (!p) return;
    EffectBand& b = OnlyBand0(*p);
    b.m_radius = OwnerSize(*this);
    b.m_startAngle = OwnerAngle(*this);
    b.m_tilt = static_cast<int16_t>(R(360));
    b.m_seg[0] = -2.0f;
    b.m_seg[1] = 0;
}

void CScriptedEffect::ScriptEffect758(const char* texture, int type, int /*unused*/) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 147, {texture});
    if (!p) return;
    EffectBand& b = OnlyBand0(*p);
    p->m_scale = 0;
    // Types 1 and 2 share the larger radius and differ only in the number stored next, 6 or 7. Any
    // other type gets radius 13 and number 5.
    b.m_radius = type == 1 || type == 2 ? 21.0f : 13.0f;
    b.m_segDone[4] = static_cast<uint8_t>(type == 1 ? 6 : type == 2 ? 7 : 5);
    b.m_seg[0] = 0;
    b.m_alpha = 0;
    b.m_segDone[0] = 0;
    // Together with index 0 above, this clears entries 0 to 20, so the segment array must hold at
    // least 21.
    for (int i = 1; i <= 20; ++i) b.m_seg[i] = 0;
}

void CScriptedEffect::ScriptEffect882(const char* texture, int scheme, int /*unused*/) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 159, {texture});
    if (!p) return;
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        // A random start from -100 to 0 for each band keeps the streaks from running in step.
        b.m_tick = -(std::rand() % 101);
        b.m_radius = 4.0f;
        b.m_alpha = 0;
        // Both angles are drawn once and kept, because the band's tilt and start angle must match
        // the point computed from them below. They also index the trig tables, so they must stay
        // within a turn.
        const int g = R(360);
        const int s = R(360);
        b.m_tilt = static_cast<int16_t>(g);
        b.m_startAngle = static_cast<int16_t>(s);
        b.m_seg[0] = -5.0f;
        b.m_seg[1] = 0.5f;
        b.m_segDone[0] = 0;
        b.m_segDone[1] = 0;
        // Only the low byte survives: a scheme of -1 is stored as 255 and reads back as -1 when
        // cast to int8_t.
        b.m_segDone[2] = static_cast<uint8_t>(static_cast<int8_t>(scheme));
        // A point on a sphere of radius 70 whose centre is shifted by -5 in y. With both angles 0
        // it is (70, -5, 0); with g at 90 it is (0, -5, 70).
        b.m_center =
            vector3d{70 * g_cosTable[g] * g_cosTable[s], 70 * g_cosTable[g] * g_sinTable[s] - 5, 70 * g_sinTable[g]};
    }
}

void CScriptedEffect::ScriptEffect883(const char* texture, int /*style*/) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 160, {texture});
    if (!p) return;
    EffectBand& b = OnlyBand0(*p);
    b.m_radius = 36.0f;
    // The position is split: y goes into the shift, x and z into the centre. All three are copied
    // on frame 0, and this script does not write them again later.
    b.m_shift.y = m_pos.y;
    b.m_arc = 135;
    b.m_seg[8] = 0;
    b.m_alpha = 0;
    b.m_center.x = m_pos.x;
    b.m_center.z = m_pos.z;
    b.m_segDone[0] = 0;
}
