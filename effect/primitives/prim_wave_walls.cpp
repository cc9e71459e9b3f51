// The drifting wave walls (146) and the double-painted ring (149): ring walls of 21
// edges drawn with EmitQuad. 146's open arcs rise, fade and rise again flatter while
// they roll toward the target; 149's four leaning walls spin and pulse, each quad drawn
// plain and then again in the colour preset of its effect.
#include "actor/tol_effect.h"
#include "effect/primitives/prim_ring.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

// The taper of a wave wall's edges: low at both ends of the arc, full in the middle.
float Taper(int j) {
    if (j > 10) j = 20 - j;
    return j < 6 ? 0.4f + 0.1f * static_cast<float>(j) : 1.0f;
}

// A non-negative texture index of a tick, wrapped by the table's size.
int FrameOf(int tick, int count) {
    if (count <= 0) return 0;
    const int r = tick % count;
    return r < 0 ? r + count : r;
}

// The coloured pass of the double ring: its band preset and how much it strengthens the
// band's alpha. A kind beyond the ids' own takes kind 0's row.
struct ColourPass {
    int preset, factor;
};
ColourPass ColourPassOf(int kind) {
    switch (kind) {
    case 3: return {18, 3};
    case 4: return {19, 2};
    case 5: return {20, 2};
    case 6: return {5, 2};
    case 7: return {21, 2};
    case 8: return {22, 2};
    case 10: return {6, 3};
    default: return {17, 3};
    }
}

}  // namespace

bool CEffectPrim::ProcessWaveWalls() {
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        const int f = ++b.m_tick;
        if (f <= 0) continue;
        // The wall rolls along 15 degrees short of its start angle.
        const int d = Wrap360(b.m_startAngle + 345);
        b.m_from.x += Cos(d);
        b.m_from.z += Sin(d);
        if (f < 10) {
            ring::FadeIn(b, 25, 250);
        } else {
            b.m_alpha = static_cast<int16_t>(b.m_alpha - 10);
            if (b.m_alpha < 0) {
                b.m_tilt = static_cast<int16_t>(b.m_tilt - 20);
                b.m_radius -= 0.4f;
                b.m_alpha = 0;
                b.m_tick = 0;
                if (b.m_tilt < 41) {
                    b.m_tilt = 40;
                    b.m_on = 0;
                }
            }
        }
        for (int j = 0; j <= 20; ++j) {
            float h = Taper(j) * b.m_height;
            if (f < 16) h *= Sin(6 * f);
            b.m_seg[j] = h < 0 ? 0 : h;
        }
    }
    return true;
}

void CEffectPrim::RenderWaveWalls(const matrix& view) {
    int slot = 0;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1 || b.m_tick <= 0 || b.m_arc < 0) continue;
        const int step = b.m_arc / 20;
        if (step <= 0) continue;
        const int texture = FrameOf(b.m_tick, m_texCount);
        const float ct = Cos(b.m_tilt), st = Sin(b.m_tilt);
        const float dx = b.m_from.x, dz = b.m_from.z;
        vector3d prevIn, prevOut;
        for (int i = 0, sum = 0; sum <= b.m_arc; sum += step) {
            const int a = ring::WrapDeg(b.m_startAngle + sum);
            const float ca = g_cosTable[a], sa = g_sinTable[a], h = b.m_seg[i], r = b.m_radius;
            // The foot keeps three quarters of the drift, the top all of it.
            const vector3d in{r * ca - 0.75f * dx, 0, r * sa - 0.75f * dz};
            const vector3d out{r * ca + h * ct * ca - dx, -h * st, r * sa + h * ct * sa - dz};
            if (i > 0) {
                m_scale = b.m_to.x;
                EmitQuad(slot, i - 1, b.m_alpha, prevIn, in, out, prevOut, view, static_cast<int8_t>(texture));
            }
            prevIn = in, prevOut = out;
            if (i < 20) ++i;
        }
    }
}

bool CEffectPrim::ProcessDoubleRing() {
    m_pos = m_master->m_pos;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = m_band[k];
        if (b.m_on != 1) continue;
        const int f = ++b.m_tick;
        if (f <= 0) continue;
        ring::Spin(b, 3);
        if (f < 30) ring::FadeIn(b, 3, 100);
        if (f > m_duration - 46) ring::FadeOut(b, 2);
        ring::RippleEdges(b, 0.3f, ring::PhaseOf(ring::Phase::A, k, f));
    }
    return true;
}

void CEffectPrim::RenderDoubleRing(const matrix& view) {
    int slot = 0;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1 || b.m_arc < 0) continue;
        const int step = b.m_arc / 20;
        if (step <= 0) continue;
        const int kind = b.m_yaw;
        const ColourPass colour = ColourPassOf(kind);
        // The fire frames of kind 10 turn once every three ticks.
        const int texture = FrameOf(kind == 10 ? b.m_tick / 3 : b.m_tick, m_texCount);
        const int strong = colour.factor * b.m_alpha;
        const int16_t colourAlpha = static_cast<int16_t>(strong > 255 ? 255 : strong);
        const float r = b.m_radius + ring::Sin(b.m_startAngle);
        const float ct = ring::Cos(b.m_tilt), st = ring::Sin(b.m_tilt);
        vector3d prevIn, prevOut;
        for (int i = 0, sum = 0; sum <= b.m_arc; sum += step) {
            int a = ring::WrapDeg(b.m_startAngle + sum);
            if (b.m_arc == 360 && i == 20) a = ring::WrapDeg(b.m_startAngle);
            const float ca = g_cosTable[a], sa = g_sinTable[a], h = b.m_seg[i];
            const vector3d in{r * ca, 0, r * sa};
            const vector3d out{in.x + h * ct * ca, -h * st, in.z + h * ct * sa};
            if (i > 0) {
                if (kind != 10) {
                    m_scale = 0;
                    EmitQuad(slot, i - 1, b.m_alpha, prevIn, in, out, prevOut, view, static_cast<int8_t>(texture));
                }
                m_scale = static_cast<float>(colour.preset);
                EmitQuad(slot, i - 1, colourAlpha, prevIn, in, out, prevOut, view, static_cast<int8_t>(texture));
            }
            prevIn = in, prevOut = out;
            if (i < 20) ++i;
        }
    }
}
