// The magic-circle scripts: whirlwinds of primitive 62, the magic circle of primitive 60
// with the portal ring of primitive 63, the rising rings of primitives 65 and 107, and
// the endless glow that keeps adding particle sprites.
#include "effect/scripts/script_steps.h"

using namespace script;

namespace {

// The four-band whirlwind of primitive 62 (segments 1.5 / 0).
void Whirlwind(CScriptedEffect& e, float scale, const float (&heights)[4], const float (&radii)[4], int16_t yaw) {
    // No primitive means nothing to set up, so a failed launch ends here before any field is
    // written.
    CEffectPrim* p = Launch(e, 62, {"effect\\cloud11.tga"});
    if (!p) return;
    p->m_scale = scale;
    // The bands share one arc and tilt and start a quarter turn apart, at 0, 90, 180 and 270
    // degrees; the caller's arrays give each its own height and radius.
    for (int c = 0; c < 4; ++c)
        SetBandRing(p->m_band[c], {0, 30, heights[c], static_cast<int16_t>(90 * c), radii[c], 90, yaw, 1.5f, 0});
}

// The three-wall magic circle of primitive 60 (band 3 off).
void MagicCircle(CScriptedEffect& e, const char* texture, float scale, float height, const float (&radii)[3],
                 int16_t yaw, uint8_t segFlag) {
    CEffectPrim* p = Launch(e, 60, {texture});
    if (!p) return;
    p->m_scale = scale;
    // All three walls are full circles of one height, so only their radii tell them apart.
    for (int k = 0; k < 3; ++k) SetBandRing(p->m_band[k], {0, 360, height, -1, radii[k], 90, yaw, 0, segFlag});
    // The loop fills three of the primitive's four bands, so the fourth has to be switched off
    // explicitly.
    p->m_band[3].m_on = 0;
}

// Two launches of rising rings, on frames 1 and 2.
void RisingRings(CScriptedEffect& e, int primId, const char* texture, float scale) {
    CEffectPrim* p = Launch(e, primId, {texture});
    if (!p) return;
    p->m_scale = scale;
    // Every frame other than 2 counts as the first launch, so callers must restrict the call to
    // frames 1 and 2 themselves.
    const bool second = e.m_frame == 2;
    constexpr int16_t kStart[4] = {270, 0, 90, 180};
    constexpr float kRadius[4] = {2.5f, 5, 7.5f, 10};
    constexpr int16_t kTilt[4] = {53, 60, 55, 50};
    // The second set is nudged so it does not lie exactly on the first: band 1 gets radius 5,
    // start 0 and tilt 60 on frame 1, then 5.2, 1 and 59 on frame 2.
    const int step = second ? 1 : 0;
    for (int k = 0; k < 4; ++k) {
        const float radius = kRadius[k] + 0.2f * static_cast<float>(step);
        // The radius is passed as the height too, and the band's own yaw is handed back so that it
        // is kept.
        SetBandRing(p->m_band[k], {0, 360, radius, static_cast<int16_t>(kStart[k] + step), radius,
                                   static_cast<int16_t>(kTilt[k] - step), p->m_band[k].m_yaw, 0, 0});
    }
}

}  // namespace

void CScriptedEffect::ScriptEffect389(int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 62, {"effect\\cloud11.tga"});
    if (!p) return;
    // Only the low byte selects the variant; higher bits of kind are ignored.
    const int k = kind & 0xFF;
    p->m_scale = k == 1 ? 8.0f : 5.0f;
    for (int c = 0; c < 4; ++c) {
        const float fc = static_cast<float>(c);
        EffectBand& b = p->m_band[c];
        b.m_on = 1;
        b.m_tick = 0;
        b.m_arc = 30;
        // Kinds 2 and 3 step down by 5 from band 0 (48, 43, 38, 33 and 28, 23, 18, 13), while kind
        // 1 gives 3, 5, 7, 9 and the rest 5, 7, 9, 11.
        b.m_height = k == 1 ? 2 * fc + 3 : k == 2 ? 48 - 5 * fc : k == 3 ? 28 - 5 * fc : 2 * fc + 5;
        b.m_startAngle = static_cast<int16_t>(90 * c);
        b.m_alpha = 0;
        b.m_yaw = k >= 2 ? 2 : 1;
        // Kinds 2 and 3 have fixed radii (14, 12, 10, 8 and 6, 5, 4, 3). The others draw per band:
        // a draw of 50 gives 3.0 for kind 1 and 6.0 for the default.
        b.m_radius = k == 1   ? 2.5f + static_cast<float>(R(101)) * 0.01f
                     : k == 2 ? 14 - 2 * fc
                     : k == 3 ? 6 - fc
                              : 4.5f + static_cast<float>(R(101)) * 0.03f;
        b.m_tilt = static_cast<int16_t>(80 + R(21));
        Segments(b, 1, 0);
    }
}

void CScriptedEffect::ScriptEffect317(int kind) {
    const bool red = (kind & 0xFF) == 3;
    const float scale = red ? 10.0f : 4.0f;
    // The parts are spread over frames 0, 1 and 2, and all three share the scale chosen above.
    if (m_frame == 0)
        MagicCircle(*this, red ? "effect\\ring_red.tga" : "effect\\magic_violet.tga", scale, 50, {4, 3, 2}, 1400, 1);
    if (m_frame == 1) {
        Follow(*this);
        if (CEffectPrim* p = Launch(*this, 63, {red ? "effect\\ring_red.tga" : "effect\\ring_blue.tga"})) {
            p->m_scale = scale;
            // The rings begin at staggered ticks: 0, -20, -40 for red and 0, -10, -20 for blue.
            for (int k = 0; k < 3; ++k)
                SetBandRing(p->m_band[k], {static_cast<int16_t>((red ? -20 : -10) * k), 360, 6.001f,
                                           static_cast<int16_t>(25 * k), 0, static_cast<int16_t>(2 + k), 3111, 0, 1});
            p->m_band[3].m_on = 0;
            p->m_band[3].m_tick = 0;
            // Band 3 is off, yet its yaw field still stores the low byte of kind.
            p->m_band[3].m_yaw = static_cast<int16_t>(kind & 0xFF);
        }
    }
    if (m_frame == 2) Whirlwind(*this, scale, {1.5f, 3.5f, 5.5f, 7.5f}, {9, 7.5f, 6, 4.5f}, 0);
}

void CScriptedEffect::ScriptEffect561(int kind) {
    // The circle stays where the effect began, whatever the master does.
    const int16_t yaw = (kind & 0xFF) == 1 ? -1 : 1400;
    if (m_frame == 0) MagicCircle(*this, "effect\\magic_violet.tga", 4, 80, {7, 5.5f, 4}, yaw, 3);
    if (m_frame == 2) Whirlwind(*this, 4, {2.5f, 5, 7.5f, 10}, {13, 11, 9, 8}, 3);
}

void CScriptedEffect::ScriptEffect487(const char* texture) {
    Follow(*this);
    // This test also guarantees the frame numbers that RisingRings relies on to tell its two
    // launches apart.
    if (m_frame == 1 || m_frame == 2) RisingRings(*this, 107, texture, 12);
}

void CScriptedEffect::ScriptEffect321(const char* texture) {
    // The reset comes before the frame tests, so the restart frame itself runs as frame 0 and
    // launches the glow again.
    if (m_frame == kEndlessRestartFrame) m_frame = 0;
    if (m_frame == 1 || m_frame == 2) {
        Follow(*this);
        RisingRings(*this, 65, texture, m_frame == 1 ? 11 : 4);
    }
    if (m_frame == 0) {
        if (CEffectPrim* p = Launch(*this, 12, {}, -1)) {
            p->m_duration = kEndlessDuration;
            p->m_flags |= 1;
            p->m_size = 15;
            p->m_masterOffset.y -= 1.5f;
            p->m_angle2 = 90;
            p->m_alpha = 0;
            p->m_alphaMax = 128;
            // A tenth of the maximum per step brings the glow in over about ten steps, matching
            // the fade that starts ten frames before its end.
            p->m_alphaSpeed = p->m_alphaMax / 10;
            p->m_fadeStart = p->m_duration - 10;
            InitSprites(*p);
            SetTextures(*p, {"effect\\alpha_down.tga"});
        }
    }
    // Frame 0 passes this test as well, so the first particle starts together with the glow.
    if (m_frame % 10 != 0) return;
    CEffectPrim* p = Launch(*this, 7, {}, -1);
    if (!p) return;
    // The division is between integers, so a draw of 150 counts as 1 and gives 5.25; anything
    // under 100 gives 4.5.
    p->m_size = 4.5f + 0.75f * static_cast<float>(R(200) / 100);
    p->m_sizeSpeed = 0.0005f;
    p->m_duration = 70;
    p->m_angle = static_cast<float>(R(360));
    // A coin flip picks the direction of the spin; a draw of 4 then gives 2.1 one way or -2.1 the
    // other.
    if (R(2) == 0)
        p->m_angleSpeed = 2.5f - static_cast<float>(R(11)) * 0.1f;
    else
        p->m_angleSpeed = static_cast<float>(R(11)) * 0.1f - 2.5f;
    p->m_fallSpeed = -0.3f;
    // The sign is opposite to the fall speed, so the rise slows: over 70 frames it takes away two
    // thirds, from -0.3 to about -0.1.
    p->m_fallAccel = p->m_fallSpeed / static_cast<float>(p->m_duration) / -1.5f;
    p->m_matrix.MakeRotationY(DegToRadTable(static_cast<int>(p->m_angle)));
    // The particle starts on a circle around the master whose radius is its own size value, at the
    // angle just drawn.
    p->m_masterOffset = p->m_matrix.TransformPoint(vector3d{0, 0, p->m_size});
    std::rand();  // drawn and not used
    p->m_scale = 0.7f;
    // Integer division makes this 70 - 23 = 47, so the last third of the life fades.
    p->m_fadeStart = p->m_duration - p->m_duration / 3;
    p->SetSprite("\xC0\xCC\xC6\xD1\xC6\xAE\\particle1.spr");  // "이팩트\particle1.spr"
    p->SetAct("\xC0\xCC\xC6\xD1\xC6\xAE\\particle1.act");     // "이팩트\particle1.act"
    InitSprites(*p);
}
