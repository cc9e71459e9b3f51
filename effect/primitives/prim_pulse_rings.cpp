// The pulsing ring kinds 139, 144 and 158: four ring walls that open outward while they
// widen and fade, then start again narrower and more upright, with a ripple along their
// top edge. 139 cycles its colour preset every 25 ticks and is drawn by RenderRing; 144
// and 158 show an animated bubble texture, 158 smaller and sunk 5 units into the ground.
#include "actor/tol_effect.h"
#include "effect/primitives/prim_ring.h"
#include "render/math/trig_table.h"

namespace {

// What sets the three kinds apart in their shared process.
struct PulseRing {
    float threshold;      // below this radius the wall fades in
    float restartRadius;  // where a faded wall starts again
    bool alwaysRestarts;  // else not in the primitive's last 30 ticks
    float ripple;
    bool cyclesPreset;
};

constexpr PulseRing kColorPulse{4.0f, 3.37f, false, 0.3f, true};
constexpr PulseRing kBubble{4.0f, 3.37f, false, 0.3f, false};
constexpr PulseRing kSunkBubble{3.5f, 2.87f, true, 0.15f, false};

// The shared preset of kind 139 at a band's tick (C remainder: negative ticks never match).
void CyclePreset(float& scale, int f) {
    switch (f % 100) {
    case 0: scale = 4.0f; break;
    case 25: scale = 6.0f; break;
    case 50: scale = 7.0f; break;
    case 75: scale = 8.0f; break;
    default: break;
    }
}

void Pulse(CEffectPrim& p, const PulseRing& kind) {
    p.m_pos = p.m_master->m_pos;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = p.m_band[k];
        if (b.m_on != 1) continue;
        const int f = ++b.m_tick;
        if (kind.cyclesPreset) CyclePreset(p.m_scale, f);
        if (f <= 0) continue;
        b.m_radius += 0.07f;
        ring::LeanIn(b);
        if (b.m_radius < kind.threshold) {
            b.m_alpha = static_cast<int16_t>(b.m_alpha + 10);
        } else {
            b.m_alpha = static_cast<int16_t>(b.m_alpha - 3);
            if (b.m_alpha < 1) {
                b.m_alpha = 0;
                if (kind.alwaysRestarts || f < p.m_duration - 30) {
                    b.m_radius = kind.restartRadius;
                    b.m_tilt = 74;
                }
            }
        }
        ring::RippleEdges(b, kind.ripple, ring::PhaseOf(ring::Phase::A, k, f));
    }
}

// A ring wall per band textured with the band's own frame of the animation; `sunk`
// stands it 5 units lower and skips bands that have not started.
void BubbleWalls(CEffectPrim& p, const matrix& view, bool sunk) {
    int slot = 0;
    for (EffectBand& b : p.m_band) {
        if (b.m_on != 1 || b.m_arc < 0) continue;
        const int f = b.m_tick;
        if (sunk && f <= 0) continue;
        const int step = b.m_arc / 20;
        if (step <= 0) continue;
        const float y0 = sunk ? 5.0f : ring::Lift(b.m_height);
        const float ct = ring::Cos(b.m_tilt), st = ring::Sin(b.m_tilt);
        // A band before its start has no frame of its own: it shows none.
        const int texture = p.m_texCount > 0 && f >= 0 ? f % p.m_texCount : -1;
        vector3d prevIn, prevOut;
        for (int index = 0, sum = 0; sum <= b.m_arc; sum += step) {
            int a = ring::WrapDeg(b.m_startAngle + sum);
            if (b.m_arc == 360 && index == 20) a = ring::WrapDeg(b.m_startAngle);
            const float ca = g_cosTable[a], sa = g_sinTable[a], h = b.m_seg[index];
            const vector3d in{b.m_radius * ca, y0, b.m_radius * sa};
            const vector3d out{in.x + ca * ct * h, in.y - st * h, in.z + sa * ct * h};
            if (index > 0)
                p.EmitQuad(slot, index - 1, b.m_alpha, prevIn, in, out, prevOut, view, static_cast<int8_t>(texture));
            prevIn = in, prevOut = out;
            if (index < 20) ++index;
        }
    }
}

}  // namespace

bool CEffectPrim::ProcessColorPulseRing() {
    Pulse(*this, kColorPulse);
    return true;
}

bool CEffectPrim::ProcessBubbleRing() {
    Pulse(*this, kBubble);
    return true;
}

bool CEffectPrim::ProcessSunkBubbleRing() {
    Pulse(*this, kSunkBubble);
    return true;
}

void CEffectPrim::RenderBubbleRing(const matrix& view) { BubbleWalls(*this, view, false); }

void CEffectPrim::RenderSunkBubbleRing(const matrix& view) { BubbleWalls(*this, view, true); }
