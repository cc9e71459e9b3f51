/*
 * Steps ring bands and draws each as a wall of quads around a circle. The helpers change one band
 * at a time, and the renderers then read its start angle, tilt, alpha and edge lengths. m_seg[j]
 * is the slanted length of the wall at edge j, with 21 edges in RenderRing and 11 in RenderRing10.
 * The trig tables are indexed by whole degrees, so an angle is wrapped before use unless it is a
 * product such as 9 * j that stays within 180.
 */
#include "effect/primitives/prim_ring.h"

#include "render/math/trig_table.h"
#include "render/renderer.h"

namespace ring {

int WrapDeg(int deg) {
    deg %= 360;
    // The remainder keeps the sign of deg: -30 stays -30 and becomes 330 here.
    return deg < 0 ? deg + 360 : deg;
}

float Sin(int deg) { return g_sinTable[WrapDeg(deg)]; }
float Cos(int deg) { return g_cosTable[WrapDeg(deg)]; }

void Spin(EffectBand& band, int step) {
    int a = band.m_startAngle + step;
    // A single subtraction is enough only while the start angle is below 360 and the step no more
    // than 360.
    if (a >= 360) a -= 360;
    band.m_startAngle = static_cast<int16_t>(a);
}

void FadeOut(EffectBand& band, int by) {
    int a = band.m_alpha - by;
    if (a < 0) a = 0;
    band.m_alpha = static_cast<int16_t>(a);
}

void FadeIn(EffectBand& band, int by, int cap) {
    int a = band.m_alpha + by;
    if (a > cap) a = cap;
    band.m_alpha = static_cast<int16_t>(a);
}

void RiseStep(EffectBand& band) {
    for (int j = 0; j <= 20; ++j) {
        if (band.m_segDone[j]) continue;
        // The full lengths form an arch, 0 at both ends and highest at j 10. With m_height 10,
        // that middle edge is 5 long at tick 30; after tick 90 the lengths are no longer
        // recomputed.
        const float full = band.m_height * g_sinTable[9 * j];
        if (band.m_tick <= 90) band.m_seg[j] = full * Sin(band.m_tick);
        if (band.m_seg[j] > full) {
            band.m_seg[j] = full;
            band.m_segDone[j] = 1;
        }
        if (band.m_seg[j] < 0) band.m_seg[j] = 0;
    }
}

void SetAllEdges(EffectBand& band, float height) {
    for (float& s : band.m_seg) s = height;
}

int PhaseOf(Phase phase, int k, int f) {
    int times = 1;
    // Bands start 90 degrees apart, and the last two run faster in phases A and C. In phase A,
    // band 2 at tick 100 gives 200 + 180, which wraps to 20.
    if (k >= 2 && phase == Phase::A) times = 2;
    if (k >= 2 && phase == Phase::C) times = 3;
    return WrapDeg(times * f + 90 * k);
}

void RippleEdges(EffectBand& band, float depth, int phase) {
    const float s = Sin(phase);
    // The ends keep m_height while the middle swings: at height 10 and depth 0.3 it moves between
    // 7 and 13.
    for (int j = 0; j <= 20; ++j) band.m_seg[j] = band.m_height * (1 + depth * g_sinTable[9 * j] * s);
}

void LeanIn(EffectBand& band) {
    band.m_tilt = static_cast<int16_t>(band.m_tilt - 1);
    // Once the tilt has reached 10, each further call clears the alpha again until the caller
    // resets the tilt.
    if (band.m_tilt < 10) {
        band.m_tilt = 10;
        band.m_alpha = 0;
    }
}

float Lift(float height) {
    // These heights double as markers and are compared exactly, so they must be stored from the
    // same literals.
    if (height == 6.001f) return -2.0f;
    if (height == 24.001f) return -1.0f;
    return 0.0f;
}

}  // namespace ring

// A wall of quads per band; segments run from the inner (foot) edge to the outer edge.
// An arc narrower than the step count would never advance its position: it draws nothing.
void CEffectPrim::RenderRing(const matrix& view) {
    int slot = 0;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1 || b.m_arc < 0) continue;
        const int step = b.m_arc / 20;
        if (step <= 0) continue;
        const float y0 = ring::Lift(b.m_height);
        const float ct = ring::Cos(b.m_tilt), st = ring::Sin(b.m_tilt);
        // Each edge's two points are projected once, for the quads on both sides of it.
        tlvertex3d prevIn, prevOut;
        // An arc of 360 gives 21 points 18 degrees apart. An arc of 50 truncates to a step of 2
        // and gives 26 points; index then stays at 20, so the extra points reuse the last edge
        // length.
        for (int index = 0, sum = 0; sum <= b.m_arc; sum += step) {
            int a = ring::WrapDeg(b.m_startAngle + sum);
            if (b.m_arc == 360 && index == 20) a = ring::WrapDeg(b.m_startAngle);
            const float ca = g_cosTable[a], sa = g_sinTable[a], h = b.m_seg[index];
            const vector3d in{b.m_radius * ca, y0, b.m_radius * sa};
            // A tilt of 0 lays the wall flat outward and 90 stands it straight up, since negative
            // y is up.
            const vector3d out{in.x + ca * ct * h, in.y - st * h, in.z + sa * ct * h};
            const tlvertex3d inV = ProjectOffset(in, view), outV = ProjectOffset(out, view);
            if (index > 0) EmitQuad(slot, index - 1, b.m_alpha, prevIn, inV, outV, prevOut, 0);
            prevIn = inV, prevOut = outV;
            if (index < 20) ++index;
        }
    }
}

void CEffectPrim::RenderRing10(const matrix& view) {
    int slot = 0;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1 || b.m_arc < 0) continue;
        const int step = b.m_arc / 10;
        if (step <= 0) continue;
        vector3d shift;
        // m_center.y serves as a switch here, not as a height: only exactly 1234.5 applies the x
        // and z offset, turned by the yaw of band 2 for every band.
        if (b.m_center.y == 1234.5f) {
            const float cb = ring::Cos(m_band[2].m_yaw), sb = ring::Sin(m_band[2].m_yaw);
            shift = vector3d{b.m_center.x * cb - b.m_center.z * sb, 0, b.m_center.x * sb + b.m_center.z * cb};
        }
        const float ct = ring::Cos(b.m_tilt), st = ring::Sin(b.m_tilt);
        tlvertex3d prevIn, prevOut;
        for (int index = 0, sum = 0; sum <= b.m_arc; sum += step) {
            int a = ring::WrapDeg(b.m_startAngle + sum);
            if (b.m_arc == 360 && index == 10) a = ring::WrapDeg(b.m_startAngle);
            const float ca = g_cosTable[a], sa = g_sinTable[a], h = b.m_seg[index];
            const vector3d in = vector3d{b.m_radius * ca, 0, b.m_radius * sa} + shift;
            const vector3d out{in.x + ca * ct * h, -st * h, in.z + sa * ct * h};
            const tlvertex3d inV = ProjectOffset(in, view), outV = ProjectOffset(out, view);
            if (index > 0) EmitQuad(slot, index - 1, b.m_alpha, prevIn, inV, outV, prevOut, 0);
            prevIn = inV, prevOut = outV;
            if (index < 10) ++index;
        }
    }
}
