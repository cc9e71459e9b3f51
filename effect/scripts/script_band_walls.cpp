// The band-wall scripts: heal circles with their sparkles, the portals, the teleport
// column and the glass walls, drawn by the band primitives 59, 60 and 63.
#include "effect/scripts/script_steps.h"

using namespace script;

namespace {

// Sets up walls, rings and sparkles by launching a primitive and filling its four bands once; no
// script here touches a band again on a later frame. The scripts decide by m_frame when to launch,
// and Launch may return null, in which case that shape is skipped while sounds and later launches
// go on. Bands that a shape does not use are switched off explicitly. Where a kind is passed, its
// low byte alone selects the variant. kRandom goes into the slot where other calls pass a fixed
// value such as 0, 90 or 180.
constexpr int16_t kRandom = -1;

// A heal sparkle (primitive 59) at the effect: four motes within six units of it.
void HealSparkle(CScriptedEffect& e, std::initializer_list<const char*> textures, float radiusBase, float riseBase,
                 uint8_t flag1) {
    CEffectPrim* p = Launch(e, 59, textures);
    if (!p) return;
    p->m_scale = 0;
    p->m_pos = e.m_pos;
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        b.m_tick = 0;
        b.m_radius = radiusBase + static_cast<float>(R(10)) * 0.1f;
        b.m_seg[8] = 0;
        b.m_alpha = 0;
        const float x = e.m_pos.x + static_cast<float>(R(13) - 6);
        const float z = e.m_pos.z + static_cast<float>(R(13) - 6);
        b.m_center = vector3d{x, e.m_pos.y, z};
        b.m_startAngle = 0;
        b.m_seg[1] = 0;
        b.m_seg[2] = static_cast<float>(R(40)) * 0.01f + riseBase;
        b.m_arc = 0;
        b.m_segDone[0] = 0;
        // The caller's flag goes to the second segment alone; within this file it is 0 just for
        // the sparkles of 312 with a kind other than 1.
        b.m_segDone[1] = flag1;
        b.m_segDone[2] = 11;
        b.m_seg[7] = 0;
    }
}

// The ready-portal ring (primitive 63); band 3 carries the kind's tick counter and mode.
void PortalRing(CScriptedEffect& e, const char* texture, float scale) {
    CEffectPrim* p = Launch(e, 63, {texture});
    if (!p) return;
    p->m_scale = scale;
    // The three rings are staggered by their index: band 2 gets -20, 50 and 4 where band 0 gets 0,
    // 0 and 2.
    for (int k = 0; k < 3; ++k)
        SetBandRing(p->m_band[k], {static_cast<int16_t>(-10 * k), 360, 6.001f, static_cast<int16_t>(25 * k), 0,
                                   static_cast<int16_t>(2 + k), 100, 0, 1});
    EffectBand& counter = p->m_band[3];
    counter.m_on = 0;
    counter.m_tick = 0;
    counter.m_yaw = 1;
}

// The three glass walls of 754, 883 and the safety wall.
void GlassWalls(CScriptedEffect& e, const char* texture, float scale, int16_t tilt, const float (&heights)[3],
                const float (&radii)[3]) {
    CEffectPrim* p = Launch(e, 60, {texture});
    if (!p) return;
    p->m_scale = scale;
    // The array parameters are references to exactly three floats, so a list of another length
    // does not compile.
    for (int k = 0; k < 3; ++k) SetBandRing(p->m_band[k], {0, 360, heights[k], kRandom, radii[k], tilt, 3080, 0, 0});
    p->m_band[3].m_on = 0;
}

}  // namespace

void CScriptedEffect::ScriptEffect312(const char* texture, int kind) {
    Follow(*this);
    // Higher bits of kind are ignored: 0x101 counts as 1.
    const bool k1 = (kind & 0xFF) == 1;
    if (m_frame == 0) {
        if (CEffectPrim* p = Launch(*this, 60, {texture})) {
            p->m_scale = k1 ? 5.0f : 9.0f;
            const int16_t yaw = k1 ? 30 : 60;
            EffectBand& b0 = p->m_band[0];
            EffectBand& b1 = p->m_band[1];
            SetBandRing(b0, {0, 360, 40, kRandom, 4.6f, 90, yaw, 0, 0});
            SetBandRing(b1, {0, 360, 40, kRandom, 4.8f, 90, yaw, 0, 0});
            if (k1) {
                // These values replace the 40, 4.6 and 4.8 given to SetBandRing, so they have to
                // be written after it. Both walls share one drawn height, and the second keeps a
                // gap of 0.2 around the first.
                b0.m_height = static_cast<float>(40 + R(20));
                b1.m_height = b0.m_height;
                b0.m_radius = 4.5f + static_cast<float>(R(100)) * 0.005f;
                b1.m_radius = b0.m_radius + 0.2f;
            }
            p->m_band[2].m_on = p->m_band[3].m_on = 0;
        }
        SoundAtEffect(*this, "_heal_effect.wav");
    }
    // Sparkles come every sixth frame: 6, 12, 18 and 24 for kind 1, and eight times, from 6 to 48,
    // for the others. Frame 0 is a multiple of six as well and is kept out by the lower bound.
    const int last = k1 ? 25 : 50;
    if (m_frame >= 1 && m_frame <= last && m_frame % 6 == 0) {
        if (k1)
            HealSparkle(*this, {"effect\\pok1.tga", "effect\\pok3.tga"}, 2, 0.4f, 1);
        else
            HealSparkle(*this, {"effect\\pok1.tga"}, 2, 0.3f, 0);
    }
}

void CScriptedEffect::ScriptEffect314(const char* texture) {
    Follow(*this);
    if (m_frame != 0) return;
    // Played ahead of the launch, so the sound does not depend on the primitive being made.
    SoundAtEffect(*this, "effect\\EF_Teleportation.wav");
    CEffectPrim* p = Launch(*this, 60, {texture});
    if (!p) return;
    p->m_scale = 4;
    constexpr float kHeight[4] = {180, 70, 45, 20};
    constexpr float kRadius[4] = {1.8f, 2.0f, 2.2f, 2.4f};
    // The tallest band is the narrowest and the most upright: band 0 has height 180, radius 1.8
    // and tilt 90, while band 3 has 20, 2.4 and 84.
    for (int k = 3; k >= 0; --k)
        SetBandRing(p->m_band[k], {0, 360, kHeight[k], static_cast<int16_t>(270 - 90 * k), kRadius[k],
                                   static_cast<int16_t>(90 - 2 * k), static_cast<int16_t>(k == 0 ? 58 : 60), 0, 0});
}

void CScriptedEffect::ScriptEffect253(const char* texture, int kind) {
    Follow(*this);
    const int k = kind & 0xFF;
    if (m_frame == 0) {
        if (CEffectPrim* p = Launch(*this, 60, {texture})) {
            p->m_scale = k == 2 ? 4.0f : 9.0f;
            const int16_t y = k == 0 ? 60 : 40;
            const float low = k == 0 ? 12.0f : 18.0f;
            SetBandRing(p->m_band[0], {0, 360, 60, 0, 4.6f, 90, y, 0, 0});
            SetBandRing(p->m_band[1], {0, 360, 60, 180, 5.0f, 90, y, 0, 0});
            SetBandRing(p->m_band[2], {0, 360, low, kRandom, 5.0f, 50, y, 0, 0});
            SetBandRing(p->m_band[3], {0, 360, low, kRandom, 5.2f, 48, y, 0, 0});
        }
        // Kind 2 gets the walls alone, with neither this sound nor the sparkles below.
        if (k <= 1) SoundAtEffect(*this, "_heal_effect.wav");
    }
    if (k <= 1 && m_frame >= 1 && m_frame <= 50 && m_frame % 6 == 0)
        HealSparkle(*this, {"effect\\pok1.tga", "effect\\pok3.tga"}, 2, k == 0 ? 0.4f : 0.6f, 1);
    if (k != 1) return;
    // The second set of walls for kind 1 starts one frame after the first, as a primitive of its
    // own with another texture.
    if (m_frame == 1) {
        if (CEffectPrim* p = Launch(*this, 60, {"effect\\alpha_down.tga"})) {
            p->m_scale = 9;
            SetBandRing(p->m_band[0], {0, 360, 90, 0, 4.2f, 90, 40, 0, 0});
            SetBandRing(p->m_band[1], {0, 360, 90, 90, 4.3f, 90, 40, 0, 0});
            SetBandRing(p->m_band[2], {0, 360, 10, kRandom, 5.3f, 46, 30, 0, 0});
            SetBandRing(p->m_band[3], {0, 360, 10, kRandom, 5.4f, 44, 30, 0, 0});
        }
    }
    // Adds frames 2, 11, 20, 29, 38 and 47 for kind 1. None is a multiple of six, so these never
    // fall together with the sparkles above.
    if (m_frame <= 50 && m_frame % 9 == 2) HealSparkle(*this, {"effect\\pok1.tga", "effect\\pok3.tga"}, 2.4f, 0.4f, 1);
}

void CScriptedEffect::ScriptEffect316() {
    // Follow is called along with the sound, so the effect catches up with its master every 14
    // frames and not on each one. Frame 0 is included, which places it before the ring is launched
    // below.
    if (m_frame % 14 == 0) {
        Follow(*this);
        SoundAtEffect(*this, "effect\\EF_ReadyPortal.wav");
    }
    if (m_frame == 0) PortalRing(*this, "effect\\ring_blue.tga", 5);
}

void CScriptedEffect::ScriptEffect754Ring() {
    if (m_frame % 100 == 0) PortalRing(*this, "effect\\ring_white.tga", 16);
}

void CScriptedEffect::ScriptEffect754(const char* texture, int kind) {
    Follow(*this);
    const bool k0 = (kind & 0xFF) == 0;
    // A low flared set comes first, and the upright walls join it on frame 30. In each set the
    // radius shrinks as the height grows, so the tallest wall is the innermost.
    if (m_frame == 0) GlassWalls(*this, texture, 16, 25, {13, 14, 15}, {3.6f, 3.3f, 3.0f});
    if (m_frame == 30) {
        SoundAtEffect(*this, "effect\\EF_GlassWall.wav");
        if (k0)
            GlassWalls(*this, texture, 16, 90, {34, 37, 40}, {3.6f, 3.3f, 3.0f});
        else
            GlassWalls(*this, texture, 16, 90, {24, 27, 30}, {3.6f, 3.3f, 3.0f});
    }
    // Kind 0 alone gets a third set, a narrow core about twice as high as the walls of frame 30.
    if (m_frame == 60 && k0) GlassWalls(*this, texture, 16, 90, {74, 77, 80}, {1.3f, 1.0f, 0.7f});
}

void CScriptedEffect::ScriptEffect344() {
    Follow(*this);
    if (m_frame != 0) return;
    SoundAtEffect(*this, "effect\\EF_Portal.wav", -150);
    CEffectPrim* p = Launch(*this, 60, {"effect\\ring_blue.tga"});
    if (!p) return;
    p->m_scale = 4;
    constexpr float kHeight[4] = {30, 30, 4, 4};
    constexpr float kRadius[4] = {3.7f, 3.4f, 3.6f, 3.7f};
    constexpr int16_t kTilt[4] = {90, 90, 10, 5};
    // Bands 0 and 1 form an upright wall 30 high, and bands 2 and 3 a nearly flat rim with tilts
    // of 10 and 5.
    for (int k = 0; k < 4; ++k)
        SetBandRing(p->m_band[k], {0, 360, kHeight[k], kRandom, kRadius[k], kTilt[k], 1400, 0, 2});
}

void CScriptedEffect::ScriptEffect315(const char* texture) {
    Follow(*this);
    if (m_frame == 0) {
        SoundAtEffect(*this, "effect\\EF_GlassWall.wav");
        GlassWalls(*this, texture, 10, 90, {34, 37, 40}, {3.6f, 3.3f, 3.0f});
    }
    // The result is dropped, so the end of the animation does not report an end of the effect from
    // here.
    ProcessStr(0, -80, 0);
}
