// The ring scripts: the shared aura ring, the casting rings and flat rings, and the ring
// band scripts whose one wall or ring primitive animates on its own from the bands set
// on the launch frame.
#include "effect/scripts/script_steps.h"

using namespace script;

namespace {

// Colour presets of the aura ring by its type.
float AuraRingPreset(int type) {
    // Types without a case of their own, 0 and 2 among them, share the default of 5.
    switch (type) {
    case 1: return 8;
    case 3: return 10;
    case 4: return 11;
    case 5: return 4;
    case 6: return 12;
    case 15: return 7;
    default: return 5;
    }
}

// Fills the members the ring scripts have in common and clears the centre's y and the segments. It
// does not touch m_yaw or m_segDone, so callers that need those set them themselves, and any value
// meant to differ from the arguments has to be written after this call.
void RingBand(EffectBand& b, int16_t arc, float height, int16_t startAngle, int16_t alpha, float radius, int16_t tilt) {
    b.m_on = 1;
    b.m_tick = 0;
    b.m_arc = arc;
    b.m_height = height;
    b.m_startAngle = startAngle;
    b.m_alpha = alpha;
    b.m_radius = radius;
    b.m_tilt = tilt;
    b.m_center.y = 0;
    Segments(b, 0, 0);
}

// The three walls of the effect-200 rings (band 3 off).
void Rings200(CEffectPrim& p, int16_t alpha, const float (&radius)[3]) {
    constexpr float kHeight[3] = {15, 13, 11};
    constexpr int16_t kStart[3] = {0, 90, 180};
    constexpr int16_t kTilt[3] = {55, 50, 45};
    // The walls are open by 45 degrees and start a quarter turn apart, so their gaps do not line
    // up; each next one is lower and leans further than the one before.
    for (int k = 0; k < 3; ++k) RingBand(p.m_band[k], 315, kHeight[k], kStart[k], alpha, radius[k], kTilt[k]);
    p.m_band[3].m_on = 0;
}

}  // namespace

// Builds one aura ring of four nested bands on frame 0 and does nothing but follow on later
// frames. Other scripts may call it more than once in a frame to lay rings over each other, as
// ScriptEffect342 does.
void CScriptedEffect::ScriptAuraRing(int baseAlpha, const char* texture, int type) {
    Follow(*this);
    if (m_frame != 0) return;
    // This changes the effect's own life, not just the ring's, so a second call in the same frame
    // sees the raised value. A life of 20 becomes 56 and then still counts as short in the
    // staggered test.
    if (m_duration < 56) m_duration = 56;
    CEffectPrim* p = Launch(*this, 30, {texture});
    if (!p) return;
    // Only the low byte counts as the type, so 259 is handled as type 3.
    const int t = type & 0xFF;
    p->m_scale = AuraRingPreset(t);
    const float top = t == 2 ? 25 : t == 22 ? 15 : 20;
    constexpr int16_t kStart[4] = {180, 270, 0, 90};
    const bool staggered = m_duration <= 60;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = p->m_band[k];
        // With baseAlpha 45 and type 3 the bands get alpha 180, 135, 90 and 45 and heights 20, 19,
        // 18 and 17, so the tallest is also the strongest.
        RingBand(b, 360, top - static_cast<float>(k), kStart[k], static_cast<int16_t>(baseAlpha + 45 * (3 - k)), 4.1f,
                 80);
        b.m_yaw = static_cast<int16_t>(t);
        // A short effect starts its bands one after another.
        if (staggered) {
            // Both values replace what RingBand has just set, so baseAlpha has no effect on a
            // short life. The ticks become 0, -5, -10 and -15.
            b.m_alpha = 0;
            b.m_tick = -5 * k;
        }
    }
}

void CScriptedEffect::ScriptEffect222(const char* texture) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 24, {texture});
    if (!p) return;
    p->m_scale = 0;
    constexpr int16_t kStart[4] = {180, 270, 0, 90};
    // Four closed, upright rings lie almost on top of each other: heights 40 to 37 and radii 8.0
    // to 7.7, each starting a quarter turn on from the one before.
    for (int k = 0; k < 4; ++k)
        RingBand(p->m_band[k], 360, 40.0f - static_cast<float>(k), kStart[k], 0, 8.0f - 0.1f * static_cast<float>(k),
                 90);
}

void CScriptedEffect::ScriptEffect342(const char* texture) {
    Follow(*this);
    if (m_frame != 0) return;
    SoundAtEffect(*this, "effect\\EF_BeginSpell.wav");
    // Two rings of the same type are laid over each other and differ in base alpha alone. If the
    // effect's life is 60 or less, both start from alpha 0 and are set up alike.
    ScriptAuraRing(45, texture, 3);
    ScriptAuraRing(25, texture, 3);
}

void CScriptedEffect::ScriptEffect343(const char* texture, float x, float z) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 110, {texture});
    if (!p) return;
    p->m_scale = 10.0f;
    constexpr float kHeight[2] = {12, 25};
    constexpr float kRadius[2] = {2.3f, 2.0f};
    constexpr int16_t kTilt[2] = {86, 90};
    for (int k = 0; k < 2; ++k) {
        EffectBand& b = p->m_band[k];
        b.m_on = 1;
        b.m_tick = 0;
        b.m_arc = 360;
        b.m_height = kHeight[k];
        b.m_startAngle = static_cast<int16_t>(R(360));
        b.m_alpha = 0;
        b.m_radius = kRadius[k];
        b.m_tilt = kTilt[k];
        // The effect's life less 25 goes in with the band, so m_duration must have its final value
        // before this launch frame.
        b.m_yaw = static_cast<int16_t>(m_duration - 25);
        // The centre height and the flag 33 are the markers primitive 110 looks for.
        b.m_center = vector3d{x, 1234.5f, z};
        Segments(b, 0, 33);
    }
    p->m_band[2].m_on = 0;
    p->m_band[3].m_on = 0;
}

void CScriptedEffect::ScriptEffect224() {
    Follow(*this);
    if (m_frame != 0) return;
    if (CEffectPrim* p = Launch(*this, 62, {"effect\\cloud11.tga"})) {
        p->m_scale = 4.0f;
        for (int k = 0; k < 4; ++k) {
            EffectBand& b = p->m_band[k];
            // The bands are open arcs that shrink as they widen: 90, 70, 50 and 30 degrees long,
            // starting at 0, 10, 20 and 30, with radii 3.0 to 3.6.
            RingBand(b, static_cast<int16_t>(90 - 20 * k), 8, static_cast<int16_t>(10 * k), 0,
                     3.0f + 0.2f * static_cast<float>(k), 90);
            b.m_yaw = 0;
        }
    }
    // The sound stands outside the launch test, so it plays even when no primitive could be
    // launched.
    SoundAtEffect(*this, "_heal_effect.wav");
}

void CScriptedEffect::ScriptEffect223(const char* texture, int type) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 31, {texture});
    if (!p) return;
    const int t = type & 0xFF;
    p->m_scale = t == 3 ? 17.0f : 0.0f;
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = p->m_band[i];
        // Radii run 1, 2, 3, 4 with starts a quarter turn apart. Type 2 makes the rings lower and
        // tilts them to 70 instead of 80; type 3 differs in scale alone.
        RingBand(b, 360, t == 2 ? 15 : 25, static_cast<int16_t>(90 * i), 0, static_cast<float>(i + 1),
                 t == 2 ? 70 : 80);
        b.m_yaw = static_cast<int16_t>(t);
    }
}

void CScriptedEffect::ScriptEffect261(const char* texture, int value) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 31, {texture});
    if (!p) return;
    p->m_scale = 0;
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = p->m_band[i];
        // These are the bands ScriptEffect223 builds for types other than 2, on the same primitive
        // kind. The low byte of value takes the place of the type in m_yaw, and m_accel is set to
        // 99 as well.
        RingBand(b, 360, 25, static_cast<int16_t>(90 * i), 0, static_cast<float>(i + 1), 80);
        b.m_yaw = static_cast<int16_t>(value & 0xFF);
    }
    p->m_accel = 99.0f;
}

// ---- Ring band scripts

void CScriptedEffect::ScriptEffect200(const char* texture, int flag) {
    Follow(*this);
    // This runs before the frame test, so if it puts the frame back to 0 the ring is launched
    // again in the same call.
    EndlessRestart(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 23, {texture});
    if (!p) return;
    p->m_scale = (flag & 0xFF) == 1 ? 7.0f : 4.0f;
    Rings200(*p, 120, {3.9f, 4.1f, 4.3f});
}

void CScriptedEffect::ScriptEffect650Rings(const char* texture) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 23, {texture});
    if (!p) return;
    p->m_scale = 0;
    Rings200(*p, 50, {12.9f, 13.1f, 13.3f});
    // RingBand leaves m_yaw alone, so it is set here for the three active bands; the effect-200
    // script does not set it.
    for (int k = 0; k < 3; ++k) p->m_band[k].m_yaw = 1;
}

void CScriptedEffect::ScriptEffect239(const char* texture, int value) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 36, {texture});
    if (!p) return;
    // The low byte is read as signed, so callers can pass a negative scale: 255 gives -1 and 127
    // stays 127.
    p->m_scale = static_cast<float>(static_cast<int8_t>(value & 0xFF));
    BandsOff(*p);
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_arc = 360;
    b.m_height = 15;
    b.m_startAngle = static_cast<int16_t>(R(360));
    b.m_alpha = static_cast<int16_t>(R(100));
    b.m_radius = 2.6f;
    b.m_tilt = 80;
    Segments(b, 0, 0);
}

void CScriptedEffect::ScriptEffect939(const char* texture, int value) {
    Follow(*this);
    // There is no single launch frame here: frames 0 to 3 each launch a primitive, and the frame
    // number decides how far out its rings lie.
    if (m_frame > 3) return;
    CEffectPrim* p = Launch(*this, 169, {texture});
    if (!p) return;
    p->m_scale = static_cast<float>(static_cast<int8_t>(value & 0xFF));
    BandsOff(*p);
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = p->m_band[k];
        b.m_on = 1;
        b.m_tick = 0;
        b.m_arc = 360;
        b.m_height = static_cast<float>(15 + k);
        b.m_startAngle = static_cast<int16_t>(R(360));
        b.m_alpha = static_cast<int16_t>(R(100));
        b.m_tilt = 80;
        Segments(b, 0, 0);
        // Frame 0 gives 0.5, 1.0, 1.5 and 2.0, and frame 1 goes on with 2.5, so the 16 rings step
        // outward by 0.5 up to 8.0 on frame 3.
        const float base = 2.0f * static_cast<float>(m_frame) + 0.5f + 0.5f * static_cast<float>(k);
        b.m_from.x = base;
        const float spread = static_cast<float>(R(21)) * 0.1f;
        // Even bands are moved inward and odd ones outward by the random spread, while m_from.x
        // keeps the even position from before the shift.
        b.m_radius = k % 2 == 0 ? base - spread : base + spread;
    }
}

void CScriptedEffect::ScriptEffect318(const char* texture, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 64, {texture});
    if (!p) return;
    p->m_scale = 1.0f;
    const int k = kind & 0xFF;
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_arc = static_cast<int16_t>(R(360));
    b.m_startAngle = 0;
    b.m_seg[2] = 0;
    // The kind is stored as passed, even when it is above 2 and the row below falls back to the
    // last one.
    b.m_seg[3] = static_cast<float>(k);
    struct Row {
        float height;
        int16_t alpha, yaw;
        float seg;
    };
    constexpr Row kRows[3] = {{50, 30, 864, 5.0f}, {16, 120, 1880, 2.5f}, {32, 30, 29999, 2.5f}};
    // Only kinds 0 to 2 are passed; any other takes the last row.
    const Row& row = kRows[k < 3 ? k : 2];
    b.m_height = row.height;
    b.m_alpha = row.alpha;
    b.m_yaw = row.yaw;
    b.m_seg[0] = b.m_seg[1] = row.seg;
    for (int i = 1; i < 4; ++i) p->m_band[i].m_on = 0;
}

void CScriptedEffect::ScriptEffect280(const char* texture, int value) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 50, {texture});
    if (!p) return;
    // As in ScriptEffect239, the low byte is taken as a signed scale. Band 0 alone is switched on,
    // as an upright wall open by 45 degrees whose height, start, alpha and yaw vary at random.
    p->m_scale = static_cast<float>(static_cast<int8_t>(value & 0xFF));
    BandsOff(*p);
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_arc = 315;
    b.m_height = static_cast<float>(25 + R(10));
    b.m_startAngle = static_cast<int16_t>(R(360));
    b.m_alpha = static_cast<int16_t>(50 - R(10));
    b.m_tilt = 90;
    b.m_yaw = static_cast<int16_t>(R(360));
    b.m_center.y = 0;
    Segments(b, 0, 0);
}

void CScriptedEffect::ScriptEffect226(int baseAlpha, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    SoundAtEffect(*this, "effect\\cru_grand cross.wav");
    const int k = kind & 0xFF;
    // The low byte of kind picks the texture here and the scale below: 0 takes the white ring at
    // scale 1, anything else the black ring at scale 12.
    CEffectPrim* p = Launch(*this, 34, {k == 0 ? "effect\\ring_white.tga" : "effect\\ring_black.tga"});
    if (!p) return;
    p->m_scale = k == 0 ? 1.0f : 12.0f;
    constexpr int16_t kStart[4] = {180, 90, 0, 270};
    constexpr int8_t kCorner[4][2] = {{23, 23}, {23, -23}, {-23, -23}, {-23, 23}};
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = p->m_band[i];
        b.m_on = 1;
        b.m_tick = 0;
        b.m_arc = 90;
        b.m_height = 120;
        b.m_alpha = static_cast<int16_t>(baseAlpha);
        b.m_radius = 19.9f;
        b.m_tilt = 90;
        b.m_segDone[4] = static_cast<uint8_t>(k);
        // Four quarter arcs starting at 180, 90, 0 and 270 close into one full ring. The start
        // angles and the corner table share the index i, so they must be reordered together.
        b.m_startAngle = kStart[i];
        // The corner offsets are signed but stored in unsigned bytes: -23 is held as 233, and a
        // reader has to cast back to int8_t to get -23.
        b.m_segDone[0] = static_cast<uint8_t>(kCorner[i][0]);
        b.m_segDone[1] = static_cast<uint8_t>(kCorner[i][1]);
    }
}

void CScriptedEffect::ScriptEffect226Glow(int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 37, {(kind & 0xFF) == 0 ? "effect\\ring_yellow.tga" : "effect\\ring_black.tga"});
    if (!p) return;
    p->m_scale = 1.0f;
    for (int i = 0; i < 2; ++i) {
        EffectBand& b = p->m_band[i];
        b.m_on = 1;
        b.m_tick = 0;
        b.m_height = 60;
        // The two active bands stand at 0 and 90 degrees, at right angles to each other; the other
        // two are switched off after the loop.
        b.m_startAngle = static_cast<int16_t>(90 * i);
        b.m_alpha = 0;
        b.m_seg[0] = 24.0f;
        b.m_seg[1] = 3.2f;
        b.m_seg[2] = 0;
    }
    p->m_band[2].m_on = p->m_band[3].m_on = 0;
}

void CScriptedEffect::ScriptEffect514(const char* texture) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 113, {texture});
    if (!p) return;
    p->m_scale = 4.0f;
    for (int j = 0; j < 4; ++j)
        RingBand(p->m_band[j], 315, 15, static_cast<int16_t>(R(360)), 0, 20.0f - 0.5f * static_cast<float>(j), 50);
}

void CScriptedEffect::ScriptEffect304(const char* texture, int v) {
    // The frame test stands before Follow here, unlike in the other ring scripts, so this script
    // takes the master's position on frame 0 alone and stays there afterwards.
    if (m_frame != 0) return;
    Follow(*this);
    SoundAtEffect(*this, "effect\\EF_Teleportation.wav");
    CEffectPrim* p = Launch(*this, 57, {texture});
    if (!p) return;
    p->m_scale = 4.0f;
    const float sv = static_cast<float>(static_cast<int16_t>(v));
    constexpr float kHeight[4] = {100, 70, 40, 15};
    constexpr int16_t kStart[4] = {180, 270, 0, 90};
    constexpr int16_t kAlpha[4] = {100, 80, 60, 40};
    constexpr float kRadius[4] = {1.5f, 3, 4, 5};
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = p->m_band[k];
        // With v = 0 the heights are 100, 70, 40 and 15 and the tilts 90, 89, 88 and 87. Each unit
        // of v makes all four bands 60 taller and 2 narrower.
        RingBand(b, 360, kHeight[k] + 60 * sv, kStart[k], kAlpha[k], kRadius[k] - 2 * sv, static_cast<int16_t>(90 - k));
        b.m_segDone[0] = 0;
        b.m_segDone[1] = static_cast<uint8_t>(static_cast<int>(b.m_height));
    }
}
