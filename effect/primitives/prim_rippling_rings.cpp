// The ring kinds whose edges ripple: 24, 30, 31, 36, 50, 57, 60/110 and 169. A sine runs
// along the wall and through time; several kinds widen, fade and start again. 36, 110 and
// 169 are drawn by RenderRing10, the others by RenderRing.
#include "actor/actor_world.h"
#include "actor/tol_effect.h"
#include "effect/primitives/effect_prim.h"
#include "effect/primitives/prim_ring.h"
#include "render/math/trig_table.h"
#include "world/view.h"

using ring::FadeIn;
using ring::FadeOut;
using ring::LeanIn;
using ring::Phase;
using ring::PhaseOf;
using ring::Spin;

namespace {

// The half-sine wall with its height swinging by the fraction r.
void Shape1(EffectBand& b, float r, int phase) {
    // One factor for the whole wall, so it breathes as a unit instead of carrying a travelling
    // wave. With r = 0.3 the height moves between 0.7 and 1.3 of normal.
    const float swing = 1 + r * ring::Sin(phase);
    // Edges sit 9 degrees apart on the half sine: 0 and 20 stay on the ground and edge 10, at 90
    // degrees, has the full height.
    for (int j = 0; j <= 20; ++j) b.m_seg[j] = b.m_height * g_sinTable[9 * j] * swing;
}

}  // namespace

// Brightens by 1 a tick to at most 80, holds, then fades over the end of m_duration. At 5 a tick,
// 80 is gone after 16 ticks, inside the 20 set aside. The fade is tested first, so it wins when a
// short duration makes the two ranges overlap.
bool CEffectPrim::ProcessRing24() {
    m_pos = m_master->m_pos;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = m_band[k];
        if (b.m_on != 1) continue;
        const int f = ++b.m_tick;
        Spin(b, k % 2 == 0 ? 1 : 2);
        if (f >= m_duration - 20)
            FadeOut(b, 5);
        else if (f < 100)
            FadeIn(b, 1, 80);
        Shape1(b, 0.3f, PhaseOf(Phase::A, k, f));
    }
    return true;
}

// Each band repeats a cycle: it widens and leans in, brightens while its radius is below 4, then
// dims, and once dark jumps back to the small radius.
bool CEffectPrim::ProcessRing30() {
    m_pos = m_master->m_pos;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = m_band[k];
        if (b.m_on != 1) continue;
        const int f = ++b.m_tick;
        // Ticks up to 0 are a launch delay: the band is counted but otherwise left as it was
        // launched.
        if (f <= 0) continue;
        // Here m_yaw is a marker: 22 picks the slower brightening and the lower restart tilt.
        const bool slow = b.m_yaw == 22;
        b.m_radius += 0.07f;
        LeanIn(b);
        if (b.m_radius < 4) {
            b.m_alpha = static_cast<int16_t>(b.m_alpha + (slow ? 5 : 10));
        } else {
            b.m_alpha = static_cast<int16_t>(b.m_alpha - 3);
            if (b.m_alpha <= 0) {
                b.m_alpha = 0;
                // No new cycle begins in the last 30 ticks, so a band that goes dark then stays
                // dark instead of being cut off while bright.
                if (f < m_duration - 30) {
                    b.m_radius = 3.37f;
                    b.m_tilt = slow ? 64 : 74;
                }
            }
        }
        ring::RippleEdges(b, 0.3f, PhaseOf(Phase::A, k, f));
    }
    return true;
}

bool CEffectPrim::ProcessRing31() {
    m_pos = m_master->m_pos;
    // m_accel serves as a switch here: exactly 99 selects the slower spin, slower widening and
    // higher tilt floor.
    const bool slow = m_accel == 99.0f;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = m_band[k];
        if (b.m_on != 1) continue;
        const int f = ++b.m_tick;
        Spin(b, slow ? 3 : 5);
        b.m_radius += slow ? 0.1f : 0.3f;
        const int floor = slow ? 40 : 30;
        // The tilt sinks to the floor and stays there; one that was launched at or below it is not
        // raised.
        if (b.m_tilt - 1 >= floor) b.m_tilt = static_cast<int16_t>(b.m_tilt - 1);
        if (f <= 10) {
            b.m_alpha = static_cast<int16_t>(b.m_alpha + (b.m_yaw == 1 ? 10 : 20));
        } else {
            // m_yaw chooses brightness and decay together. From 0, variant 1 reaches 100 in ten
            // ticks and loses 2 a tick, lasting 50 more; variant 2 reaches 200 and loses 8,
            // lasting 25.
            const int step = b.m_yaw == 2 ? 8 : (b.m_yaw == 3 || b.m_yaw == 4) ? 5 : 2;
            b.m_alpha = static_cast<int16_t>(b.m_alpha - step);
            if (b.m_alpha <= 0) b.m_alpha = 0;
        }
        Shape1(b, 0.15f, PhaseOf(Phase::B, k, f));
    }
    return true;
}

// Kinds 36 and 169: a ring widening and leaning in, fading and starting again at a
// radius (36: 2.14; 169: the band's m_from.x).
bool CEffectPrim::ProcessWideningRing(bool ownRestart) {
    m_pos = m_master->m_pos;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = m_band[k];
        if (b.m_on != 1) continue;
        const int f = ++b.m_tick;
        const float restart = ownRestart ? b.m_from.x : 2.14f;
        // Below this radius the band brightens. Kind 169 has one unit at 0.04 a tick, about 25
        // ticks, enough to reach its cap of 200 in 20; kind 36 has 0.36 units, about nine ticks.
        const float bright = ownRestart ? restart + 1 : 2.5f;
        b.m_radius += 0.04f;
        LeanIn(b);
        if (b.m_radius < bright) {
            if (ownRestart)
                FadeIn(b, 10, 200);
            else
                b.m_alpha = static_cast<int16_t>(b.m_alpha + 20);
        } else {
            b.m_alpha = static_cast<int16_t>(b.m_alpha - 2);
            if (b.m_alpha <= 0) {
                // Unlike ProcessRing30 this restart does not look at m_duration, so the cycle
                // repeats as long as the band is on. Radius, alpha and tilt go back together, so
                // the jump happens while the wall is dark.
                b.m_radius = restart;
                b.m_alpha = 0;
                b.m_tilt = 74;
            }
        }
        ring::RippleEdges(b, 0.3f, PhaseOf(Phase::A, k, f));
    }
    return true;
}

bool CEffectPrim::ProcessRing50() {
    m_pos = m_master->m_pos;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = m_band[k];
        if (b.m_on != 1) continue;
        const int f = ++b.m_tick;
        // m_yaw is the phase of the radius, not a heading: the ring breathes between 2 and 4 once
        // in 360 ticks. Alpha is not touched here.
        b.m_yaw = static_cast<int16_t>(b.m_yaw + 1);
        if (b.m_yaw >= 360) b.m_yaw = static_cast<int16_t>(b.m_yaw - 360);
        b.m_radius = 3 + ring::Sin(b.m_yaw);
        Spin(b, 3);
        Shape1(b, 0.3f, PhaseOf(Phase::A, k, f));
    }
    return true;
}

// Swells once to the height its m_segDone[1] gives, then fades; stays where launched.
bool CEffectPrim::ProcessRing57() {
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = m_band[k];
        if (b.m_on != 1) continue;
        const int f = ++b.m_tick;
        // Bands turn by 5, 4, 3 and 2 degrees a tick, and do so even during the launch delay that
        // the next line tests.
        Spin(b, 5 - k);
        if (f <= 0) continue;
        if (b.m_segDone[0] == 0) {
            // The swell takes 90 ticks: highest at tick 45, fading by 1 from tick 68, and back to
            // no height at tick 90, when m_segDone[0] is set and the faster fade takes over.
            const int d = 2 * f;
            if (d >= 180)
                b.m_segDone[0] = 1;
            else if (d >= 135)
                FadeOut(b, 1);
            // m_segDone[1] is a byte read as signed, so 250 means -6 and gives a wall that swells
            // the other way.
            b.m_height = ring::Sin(d) * static_cast<float>(static_cast<int8_t>(b.m_segDone[1]));
        } else {
            FadeOut(b, 10);
        }
        ring::RippleEdges(b, 0.3f, PhaseOf(Phase::C, k, f));
    }
    return true;
}

// Kinds 60 and 110: each edge has a profile mode of its own; m_segDone[0] also picks the
// spin and fade-in step, and 33 in band 0 keeps band 2's m_yaw facing the camera (which
// RenderRing10 turns the centre shift by).
bool CEffectPrim::ProcessProfileRing() {
    if (m_band[0].m_segDone[0] == 33)
        if (const CView* view = actor::View())
            m_band[2].m_yaw = static_cast<int16_t>(360 - static_cast<int>(view->m_yaw));
    m_pos = m_master->m_pos;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = m_band[k];
        if (b.m_on != 1) continue;
        const int f = ++b.m_tick;
        // Entry 0 does double duty: it is the mode of edge 0 and the type of the whole band, so
        // changing it also changes spin and fade-in.
        const uint8_t t = b.m_segDone[0];
        if (t == 1) Spin(b, k + 8);
        if (t == 2) Spin(b, k < 2 ? k + 4 : k + 2);
        if (t == 3) Spin(b, k + 6);
        // m_yaw is the tick at which fading starts, and a negative value means no fade. Otherwise
        // ticks 1 to 15 brighten by 5, 3 or 2 each, reaching 75, 45 or 30 from 0.
        if (f >= b.m_yaw && b.m_yaw >= 0)
            FadeOut(b, 2);
        else if (f < 16)
            FadeIn(b, t == 2 ? 3 : t == 3 ? 2 : 5, 180);
        const int c = k == 0 ? 4 : k == 1 ? 3 : 2;
        const float L = b.m_height;
        for (int j = 0; j <= 20; ++j) {
            switch (b.m_segDone[j]) {
            case 0:
            case 33: {
                // The wave runs between half and full height. Neighbouring edges are 34 degrees
                // apart, so the wall holds nearly two waves, and c moves them 4, 3 or 2 degrees a
                // tick.
                float h = L * (0.75f + 0.25f * ring::Sin(34 * j + c * f));
                if (f <= 90) h *= ring::Sin(f);
                b.m_seg[j] = h < 0 ? 0 : h;
                break;
            }
            case 1:
            case 3: b.m_seg[j] = f <= 90 ? L * ring::Sin(f) : L; break;
            // A single pulse: highest around tick 22, down to 0 at tick 45 and flat from then on.
            case 2: b.m_seg[j] = f <= 45 ? L * ring::Sin(4 * f) : 0; break;
            // Other modes leave the edge at the height it already has.
            default: break;
            }
        }
    }
    return true;
}
