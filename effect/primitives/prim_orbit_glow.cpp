// The orbiting glow (32: one orb of two to four camera-facing squares circling the
// primitive) and the cross arcs (34: four upright walls on quarter arcs around the
// corners of a square).
#include <cstdlib>

#include "actor/tol_effect.h"
#include "effect/primitives/effect_prim.h"
#include "effect/primitives/prim_band.h"
#include "effect/primitives/prim_ring.h"

namespace {

// Steps two effects and draws them from the band state they leave behind. The glow lives in band 0
// alone: its step turns wandering angles and an orbit angle into m_center, and its render pass
// stacks squares of shrinking size there, turned by the yaws of bands 0 and 1. The cross arcs use
// four bands: their step writes wall heights into m_seg, and their render pass walks each arc,
// keeping the previous foot and top in the band's own vectors.
struct Rgb {
    uint8_t red, green, blue;
};

struct GlowColours {
    Rgb glow, core;
};

// The glow colour fills the full-size square and the core colour the half-size one above it. Mode
// 0 and unlisted modes take the default pair.
GlowColours GlowColoursOf(int8_t mode) {
    switch (mode) {
    case 1: return {{68, 42, 30}, {255, 255, 255}};
    case 10: return {{255, 50, 50}, {255, 50, 50}};
    case 11: return {{200, 200, 50}, {200, 200, 50}};
    case 12: return {{50, 50, 255}, {50, 50, 255}};
    case 13: return {{100, 150, 100}, {100, 150, 100}};
    case 20: return {{40, 40, 255}, {150, 150, 255}};
    case 21: return {{40, 40, 255}, {250, 250, 255}};
    default: return {{0, 0, 255}, {255, 255, 0}};
    }
}

}  // namespace

bool CEffectPrim::ProcessOrbitGlow() {
    CameraStep();
    m_pos = m_master->m_pos;
    EffectBand& b = m_band[0];
    if (b.m_on != 1) return true;
    ++b.m_tick;
    // Brightens by 1 a tick for 200 ticks; nothing in this step dims it again.
    if (b.m_tick <= 200) b.m_alpha = static_cast<int16_t>(b.m_alpha + 1);
    for (int p = 0; p < 3; ++p) band::Wander(b.m_seg[2 * p], b.m_seg[2 * p + 1]);
    const int8_t m = static_cast<int8_t>(b.m_segDone[0]);
    bool moves;
    // Sets how often the orbit advances: mode 0 and modes from 20 up every tick, modes below 10
    // every second tick, and modes 10 to 19 every (m - 9)th. Mode 13 moves on every fourth tick
    // and needs 1440 ticks for a circle. The divisor is at least 1 because smaller modes were
    // handled before.
    if (m == 0 || m >= 20)
        moves = true;
    else if (m < 10)
        moves = b.m_tick % 2 == 0;
    else
        moves = b.m_tick % (m - 9) == 0;
    if (moves) {
        b.m_seg[6] += 1;
        if (b.m_seg[6] >= 360) b.m_seg[6] -= 360;
    }
    // a is the reach of the wobble and c the orbit radius. The flag in m_seg[10] is tested first
    // and so overrides the mode.
    float a = 1.0f, c = 7.0f;
    if (b.m_seg[10] == 1.0f)
        a = 0.7f, c = 5.5f;
    else if (m != 0 && m < 20)
        a = 0.5f;
    auto sin = [](float deg) { return ring::Sin(static_cast<int>(deg)); };
    // Orbit angle 0 puts the orb at z = c and 90 at x = c. The wobble is added on all three axes,
    // and m_seg[7] is the base height.
    b.m_center = vector3d{a * sin(b.m_seg[0]) + c * sin(b.m_seg[6]), a * sin(b.m_seg[4]) + b.m_seg[7],
                          a * sin(b.m_seg[2]) + c * ring::Cos(static_cast<int>(b.m_seg[6]))};
    // The pulse phase moves 5 to 9 degrees a tick, so the breathing is slightly uneven.
    b.m_seg[8] += static_cast<float>(std::rand() % 5 + 5);
    if (b.m_seg[8] >= 360) b.m_seg[8] -= 360;
    return true;
}

void CEffectPrim::RenderOrbitGlow(const matrix& view) {
    const EffectBand& b = m_band[0];
    if (b.m_on != 1 || b.m_alpha < 1) return;
    // The pulse is 5 percent of R and is added in full to each layer. With R = 10 the glow varies
    // from 9.5 to 10.5 and the core from 4.5 to 5.5, so the core breathes more strongly.
    const float R = b.m_radius, p = 0.05f * R * ring::Sin(static_cast<int>(b.m_seg[8]));
    const int8_t m = static_cast<int8_t>(b.m_segDone[0]);
    const GlowColours colours = GlowColoursOf(m);
    int slot = 0;
    auto layer = [&](float r, int16_t alpha, Rgb rgb) {
        vector3d q[4];
        for (int i = 0; i < 4; ++i) q[i] = vector3d{r * ring::Cos(90 * i), 0, r * ring::Sin(90 * i)};
        // Turning has to come before the move to m_center, or the orb would swing around the
        // primitive's origin.
        RotateCorners(q[0], q[1], q[2], q[3], m_band[0].m_yaw, m_band[1].m_yaw);
        for (vector3d& v : q) v = v + b.m_center;
        EmitColorQuad(slot, alpha, q[0], q[1], q[2], q[3], view, 0, 0, 0, rgb.red, rgb.green, rgb.blue, 0.0f, 1.0f,
                      0.0f, 1.0f, 0);
    };
    const Rgb blue{0, 0, 255};
    // Layers go from largest to smallest, which gives four squares in mode 21, three in mode 20
    // and two otherwise.
    if (m == 21) {
        layer(3 * R + p, static_cast<int16_t>(b.m_alpha / 2), blue);
        layer(1.7f * R + p, b.m_alpha, blue);
    }
    if (m == 20) layer(1.3f * R + p, b.m_alpha, blue);
    layer(R + p, b.m_alpha, colours.glow);
    layer(0.5f * R + p, b.m_alpha, colours.core);
}

bool CEffectPrim::ProcessCrossArcs() {
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        const int t = ++b.m_tick;
        b.m_radius -= 0.01f;
        if (t < 10) {
            // From alpha 0 this gives 90 by tick 9; the fade of 1 a tick then ends at tick 99.
            b.m_alpha = static_cast<int16_t>(b.m_alpha + 10);
        } else {
            b.m_alpha = static_cast<int16_t>(b.m_alpha - 1);
            if (b.m_alpha <= 0) {
                b.m_alpha = 0;
                if (t > 30) b.m_on = 0;
                // Runs on every tick spent at zero alpha, so radius and tilt are held at these
                // values until the band goes off after tick 30.
                b.m_radius = 20.0f;
                b.m_tilt = 90;
            }
        }
        // Past 360 ticks the height keeps following the sine round the circle.
        ring::SetAllEdges(b, ring::Sin(t) * b.m_height);
    }
    return true;
}

void CEffectPrim::RenderCrossArcs(const matrix& view) {
    int slot = 0;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = m_band[k];
        if (b.m_on != 1 || b.m_arc <= 0) continue;
        // An arc of 90 gives steps of 10 and nine positions, 0 to 80, joined by eight quads.
        const int step = b.m_arc / 9;
        if (step <= 0) continue;  // an arc this narrow would never advance
        // The bytes are read as signed so that a corner can lie on the negative side: 236 means
        // -20.
        const vector3d S{static_cast<float>(static_cast<int8_t>(b.m_segDone[0])), 0,
                         static_cast<float>(static_cast<int8_t>(b.m_segDone[1]))};
        const float ct = ring::Cos(b.m_tilt), st = ring::Sin(b.m_tilt);
        int index = 0, sum = 0;
        do {
            const int a = ring::WrapDeg(b.m_startAngle + sum);
            b.m_center = vector3d{b.m_radius * ring::Cos(a), 0, b.m_radius * ring::Sin(a)};
            // The direction in which a wall leans, half a turn apart for even and odd bands. At
            // tilt 90 ct is 0 and the wall stands straight up whatever d is.
            const int d = ring::WrapDeg(k % 2 == 0 ? 90 - a : 270 - a);
            const float w = b.m_seg[index];
            b.m_from = b.m_center + vector3d{ct * w * ring::Cos(d), -(st * w), ct * w * ring::Sin(d)};
            // The first position only supplies a starting edge. The quad must be sent before m_to
            // and m_shift are overwritten below, since they still hold the previous top and foot.
            if (index > 0)
                EmitQuad(slot, index - 1, b.m_alpha, b.m_shift + S, b.m_center + S, b.m_from + S, b.m_to + S, view, 0);
            if (index < 20) ++index;
            b.m_to = b.m_from;
            b.m_shift = b.m_center;
            sum += step;
        } while (sum < b.m_arc);
    }
}
