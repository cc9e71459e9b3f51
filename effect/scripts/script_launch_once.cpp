// The launch-once scripts around the master: shields, wing and ivy sprays, crossed walls,
// spheres that circle the master and a falling particle column, launched on one frame.
#include <cmath>

#include "effect/scripts/script_steps.h"

using namespace script;

namespace {

// The guard shields of primitive 61: one band, the rest off.
void Shield(CScriptedEffect& e, const char* texture, const char* second, float height, uint8_t look) {
    CEffectPrim* p = Launch(e, 61, {texture, second});
    if (!p) return;
    p->m_scale = 11;
    // Only band 0 is filled below, so the other three have to be off.
    for (int k = 3; k >= 1; --k) p->m_band[k].m_on = 0;
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_height = height;
    b.m_alpha = 0;
    b.m_radius = 1;
    b.m_seg[0] = 0;
    // Marks the variant of the shield: the callers pass 0 or 2 (ScriptEffect336) and 1
    // (ScriptEffect496).
    b.m_segDone[0] = look;
}

// The crossed walls of primitives 105 and 106: four bands at 45-degree steps.
void CrossedWalls(EffectBand& b, int c, float seg0) {
    // Sets only m_seg[0] among the segment values, so a caller can add others afterwards, as
    // ScriptEffect438 does.
    b.m_on = 1;
    b.m_tick = 0;
    b.m_height = 8;
    b.m_alpha = 0;
    b.m_radius = 8;
    b.m_arc = 360;
    b.m_seg[0] = seg0;
    // For c from 0 to 3 this gives 0, 45, 90 and 135, which divides half a turn evenly.
    b.m_tilt = static_cast<int16_t>(45 * c);
}

}  // namespace

void CScriptedEffect::ScriptEffect336(const char* texture, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    SoundAtEffect(*this, "effect\\kyrie_guard.wav");
    // Only the low byte of kind counts, so 258 selects look 2 just as 2 does; any other byte gives
    // look 0.
    Shield(*this, texture, "effect\\guardK2.tga", 7.8f, (kind & 0xFF) == 2 ? 2 : 0);
}

void CScriptedEffect::ScriptEffect496(const char* texture) {
    Follow(*this);
    if (m_frame != 0) return;
    SoundAtEffect(*this, "effect\\black_maximize_power_sword_bic.wav");
    Shield(*this, texture, "effect\\a01.bmp", 10, 1);
}

void CScriptedEffect::ScriptEffect436(const char* texture) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 104, {texture}, 513);
    if (!p) return;
    p->m_scale = 0;
    for (int k = 3; k >= 1; --k) p->m_band[k].m_on = 0;
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_height = 8;
    b.m_alpha = 0;
    b.m_radius = 8;
    b.m_arc = 180;
}

void CScriptedEffect::ScriptEffect437(const char* texture) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 105, {texture}, 513);
    if (!p) return;
    p->m_scale = 100;
    // All four bands are switched on by the helper, so nothing has to be turned off first.
    for (int c = 0; c < 4; ++c) CrossedWalls(p->m_band[c], c, 20);
}

void CScriptedEffect::ScriptEffect438(const char* texture) {
    Follow(*this);
    // A second set of walls follows four frames after the first, in a primitive of its own.
    if (m_frame != 0 && m_frame != 4) return;
    CEffectPrim* p = Launch(*this, 106, {texture});
    if (!p) return;
    p->m_scale = 4;
    BandsOff(*p);
    for (int c = 0; c < 4; ++c) {
        CrossedWalls(p->m_band[c], c, 10);
        // Gives the walls 0, 22, 44 and 66.
        p->m_band[c].m_seg[1] = static_cast<float>(22 * c);
    }
}

void CScriptedEffect::ScriptEffect345(const char* texture) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 76, {texture});
    if (!p) return;
    p->m_scale = 4;
    p->m_band[3].m_on = p->m_band[2].m_on = 0;
    for (int k = 0; k < 2; ++k) {
        EffectBand& b = p->m_band[k];
        b.m_on = 1;
        b.m_tick = 0;
        b.m_height = 10;
        b.m_radius = 2;
        b.m_seg[0] = -8;
        b.m_startAngle = 0;
        b.m_arc = 0;
        b.m_alpha = 200;
        b.m_tilt = 0;
    }
}

void CScriptedEffect::ScriptEffect346(const char* texture, int tiltOffset, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 77, {texture});
    if (!p) return;
    // Again a low-byte test: 1 selects the larger scale.
    p->m_scale = (kind & 0xFF) == 1 ? 10.0f : 4.0f;
    BandsOff(*p);
    for (int c = 0; c < 4; ++c) {
        EffectBand& b = p->m_band[c];
        b.m_on = 1;
        b.m_tick = 0;
        // Ranges in steps of 0.2 from the base of 4: a draw of 5 gives 5.
        b.m_height = static_cast<float>(R(11)) * 0.2f + 4;
        b.m_radius = 14;
        b.m_seg[0] = -14;
        b.m_startAngle = static_cast<int16_t>(R(360));
        // The offset turns the whole set: 20 gives 20, 65, 110 and 155.
        b.m_tilt = static_cast<int16_t>(tiltOffset + 45 * c);
        b.m_alpha = 100;
        // Never less than half a circle; a draw of 90 gives 270.
        b.m_arc = static_cast<int16_t>(R(91) + 180);
        b.m_seg[1] = static_cast<float>(R(4) + 3);
    }
}

void CScriptedEffect::ScriptEffect408(const char* texture, int tiltOffset) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 91, {texture});
    if (!p) return;
    p->m_scale = 10;
    BandsOff(*p);
    for (int c = 0; c < 4; ++c) {
        EffectBand& b = p->m_band[c];
        b.m_on = 1;
        // The bands start at ticks of zero or below, so they do not all begin together, unlike
        // those of ScriptEffect346.
        b.m_tick = -R(20);
        b.m_height = static_cast<float>(R(11)) * 0.2f + 2;
        b.m_radius = 5;
        b.m_seg[0] = -10;
        b.m_startAngle = static_cast<int16_t>(R(360));
        b.m_tilt = static_cast<int16_t>(tiltOffset + 45 * c);
        b.m_alpha = 0;
        b.m_arc = static_cast<int16_t>(R(91) + 180);
        b.m_seg[1] = static_cast<float>(R(4) + 3);
    }
}

void CScriptedEffect::ScriptEffect518(const char* texture) {
    Follow(*this);
    // Nothing is launched until frame 30, though Follow has been running on every call before it.
    // An effect that ends earlier shows nothing.
    if (m_frame != 30) return;
    CEffectPrim* p = Launch(*this, 115, {texture});
    if (!p) return;
    p->m_scale = 0;
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        b.m_height = 1;
        b.m_radius = static_cast<float>(R(6)) * 0.1f + 2.5f;
        b.m_tick = 0;
        // Three angle triples, each with its point at the centre.
        vector3d* const points[3] = {&b.m_shift, &b.m_center, &b.m_to};
        // Triple t uses slots 4t, 4t + 2 and 12 + t: for t = 1 these are 4, 6 and 13. Slots 12 to
        // 14 are taken this way, which leaves 15 free for the value set after the loop.
        for (int t = 0; t < 3; ++t) {
            *points[t] = vector3d{};
            b.m_seg[4 * t] = static_cast<float>(R(360));
            b.m_seg[4 * t + 2] = static_cast<float>(R(180));
            b.m_seg[12 + t] = 230;
        }
        b.m_seg[15] = static_cast<float>(R(3) + 1);
    }
}

void CScriptedEffect::ScriptEffect228(int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    // Here m_offset.x carries the requested number of spheres, not a position. The raw value is
    // kept beside the clamped n because the branches below test it against 5 and 10. A request of
    // 7.5 launches 5 and 2.9 launches 2; a value that is not finite launches none, which also
    // keeps it away from the cast to int.
    const float asked = m_offset.x;
    // The launcher's count: five spheres at most, none below one.
    const int n = std::isfinite(asked) ? static_cast<int>(std::fmin(std::fmax(asked, 0.0f), 5.0f)) : 0;
    const int k = kind & 0xFF;
    for (int i = 0; i < n; ++i) {
        CEffectPrim* p = LaunchEffectPrim(32, 0, 0, 0);
        m_curPrim = p;
        // Goes on with the next sphere, so one failed launch leaves a gap in the ring instead of
        // ending it.
        if (!p) continue;
        p->m_renderFlags = 5;
        p->m_duration = m_duration;
        EffectBand& b = p->m_band[0];
        b.m_on = 1;
        for (int s = 0; s < 6; ++s) b.m_seg[s] = static_cast<float>(R(360));
        // A fifth of a circle per sphere, whatever the number launched.
        const float a = static_cast<float>(72 * i);
        // Used to mark as many spheres as the request exceeds a full ring. For 7 the values are 7,
        // 6, 5, 4 and 3, so two of them pass the test against 6.
        const float left = asked - static_cast<float>(i);
        if (k == 1) {
            b.m_seg[6] = a;
            b.m_seg[7] = -14;
            b.m_radius = 1.3f;
            b.m_seg[10] = 1;
            b.m_segDone[0] = 0;
        } else if (k == 3) {
            // Up to five, the spheres share the circle evenly: 3 gives 0, 120 and 240. The loop
            // body runs only when asked is at least 1, so the division is never by zero.
            b.m_seg[6] = asked <= 5 ? 360.0f * static_cast<float>(i) / asked : a;
            b.m_seg[7] = -15;
            // With 7 asked, the first two spheres get the larger radius and stand for the two
            // beyond five.
            b.m_radius = asked > 5 && left >= 6 ? 2.0f : 1.0f;
            b.m_seg[10] = 0;
            b.m_segDone[0] = 1;
        } else {
            b.m_seg[6] = a;
            b.m_seg[7] = -15;
            b.m_radius = 2;
            b.m_seg[10] = 0;
            b.m_segDone[0] = 0;
            // Above ten, all five spheres are marked and the excess over ten gets the higher mark:
            // 12 gives 21, 21, 20, 20, 20.
            if (asked > 10)
                b.m_segDone[0] = left >= 11 ? 21 : 20;
            else if (asked > 5 && left >= 6)
                b.m_segDone[0] = 20;
            // Comes last on purpose, since it replaces the marks chosen above with the kind
            // itself.
            if (k >= 10) {
                b.m_seg[6] += static_cast<float>(R(360));
                // The ring angle is 288 at most, so after adding a draw below 360 one subtraction
                // brings the sum back into the circle.
                if (b.m_seg[6] >= 360) b.m_seg[6] -= 360;
                b.m_segDone[0] = static_cast<uint8_t>(k);
            }
        }
        b.m_seg[8] = static_cast<float>(R(360));
        b.m_alpha = 0;
        b.m_tick = 0;
        SetTextures(*p, {"effect\\thunder_center.bmp"});
    }
}

void CScriptedEffect::ScriptEffect665() {
    Follow(*this);
    if (m_frame != 0) return;
    // The first colour slot serves as a height here; a value of 1 or less falls back to 50.
    const float h = m_color[0] > 1 ? m_color[0] : 50.0f;
    // "effect\썬더스톰파티클.tga"
    CEffectPrim* p = Launch(*this, 127, {"effect\\\xBD\xE3\xB4\xF5\xBD\xBA\xC5\xE8\xC6\xC4\xC6\xBC\xC5\xAC.tga"});
    if (!p) return;
    p->m_scale = 0;
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_radius = 1;
    b.m_alpha = 0;
    // Starts the column offset by the full height, on the negative side of y.
    b.m_shift = vector3d{0, -h, 0};
    b.m_startAngle = 0;
    b.m_seg[1] = 1;
    b.m_arc = static_cast<int16_t>(R(360));
    b.m_segDone[0] = 0;
    b.m_segDone[2] = 2;
    // The height is stored a second time as a whole number in one byte, so it has to stay within 0
    // to 255; 50.7 is kept as 50.
    b.m_segDone[4] = static_cast<uint8_t>(static_cast<int>(h));
    // The comma makes both assignments the loop body, so the unused bands are off and also have
    // zero alpha.
    for (int k = 1; k < 4; ++k) p->m_band[k].m_on = 1, p->m_band[k].m_alpha = 0;
}
