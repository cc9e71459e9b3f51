// Dome wall and funnel ring (kinds 121 and 129): rings of quads around a point, given
// as world positions.
#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

// Advances the four wall bands by one tick, turning them, fading them and raising their 21 height
// samples in m_seg, which RenderDomeWall later reads as slant lengths.
bool CEffectPrim::ProcessDomeWall() {
    for (int k = 0; k < 4; ++k) {
        EffectBand& band = m_band[k];
        if (band.m_on != 1) continue;
        const int t = ++band.m_tick;
        // Higher bands turn faster, band 0 by 3 degrees a tick and band 3 by 6, so the layers
        // slide against one another.
        band.m_startAngle = static_cast<int16_t>(band.m_startAngle + k + 3);
        if (band.m_startAngle >= 360) band.m_startAngle = static_cast<int16_t>(band.m_startAngle - 360);
        // The closing fade is tested first, so it wins over the opening one when m_duration is
        // short. From 180, steps of 5 reach 0 in 36 ticks, inside the 40 left.
        if (t >= m_duration - 40) {
            band.m_alpha = static_cast<int16_t>(band.m_alpha - 5 < 0 ? 0 : band.m_alpha - 5);
        } else if (t < 40) {
            band.m_alpha = static_cast<int16_t>(band.m_alpha + 5 > 180 ? 180 : band.m_alpha + 5);
        }
        if (m_masterOffset.x > 50) {
            // The ceiling falls by 5 per unit beyond 50: 180 at x = 54, 0 at x = 90. Past that it
            // is negative, hence the floor at zero below.
            const float cap = 200.0f - (m_masterOffset.x - 50.0f) * 5.0f;
            if (band.m_alpha > cap) band.m_alpha = static_cast<int16_t>(static_cast<int>(cap));
            if (band.m_alpha < 0) band.m_alpha = 0;
        }
        for (int j = 0; j <= 20; ++j) {
            if (band.m_segDone[j] != 0) continue;
            // Samples 0 to 20 span 0 to 180 degrees of the sine, so the wall is highest at sample
            // 10 and runs down to nothing at both ends.
            const float full = band.m_height * g_sinTable[9 * j];
            if (t <= 90) band.m_seg[j] = full * Sin(t);
            if (band.m_seg[j] > full) {
                band.m_seg[j] = full;
                band.m_segDone[j] = 1;
            }
            if (band.m_seg[j] < 0) band.m_seg[j] = 0;
        }
    }
    return true;
}

void CEffectPrim::RenderDomeWall(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_arc < 0) continue;
        const int arc = band.m_arc;
        const int step = arc / 20;
        // Arcs of 0 to 19 give no step, with which the sweep would never end.
        if (step <= 0) continue;
        const int tilt = band.m_tilt;
        int i = 0, sum = 0;
        vector3d prevIn{}, prevOut{};
        do {
            // The double remainder also brings a negative start angle into 0 to 359.
            int a = ((band.m_startAngle + sum) % 360 + 360) % 360;
            if (arc == 360 && i == 20) a = Deg(static_cast<int>(band.m_startAngle));
            const vector3d in = Add(m_offset, vector3d{band.m_radius * Cos(a), 0, band.m_radius * Sin(a)});
            const float h = band.m_seg[i];
            // m_tilt leans the wall: at 0 degrees it lies flat and points outward, at 90 it runs
            // straight along negative y.
            const vector3d out = Add(in, vector3d{Cos(a) * Cos(tilt) * h, -Sin(tilt) * h, Sin(a) * Cos(tilt) * h});
            if (i > 0)
                EmitColorQuad(slot, band.m_alpha, prevIn, in, out, prevOut, view, 0, 0, 1, 90, 90, 255, 0.0f, 1.0f,
                              static_cast<float>(i - 1) / 21.0f, static_cast<float>(i) / 21.0f, 0);
            prevIn = in, prevOut = out;
            // m_seg ends at index 20, but an arc that 20 does not divide gives more points. Arc 50
            // has step 2 and 26 points, and the last ones share sample 20.
            i = i + 1 > 20 ? 20 : i + 1;
            sum += step;
        } while (sum <= arc);
    }
}

bool CEffectPrim::ProcessFunnelRing() {
    for (EffectBand& band : m_band) {
        if (band.m_on == 0) continue;
        const int t = ++band.m_tick;
        if (band.m_startAngle >= 360) band.m_startAngle = static_cast<int16_t>(band.m_startAngle - 360);
        // Only code 11 fades here: up by 1 for 40 ticks, level until 140, then down by 1. Other
        // codes keep the alpha they were given.
        if (band.m_segDone[0] == 11) {
            if (t <= 40) ++band.m_alpha;
            if (t > 140) --band.m_alpha;
            if (band.m_alpha <= 0) band.m_alpha = 0;
        }
        // m_height is derived anew from the base radius in m_seg[0], so the swing of 0.1 does not
        // build up. RenderFunnelRing uses it as the narrow radius.
        band.m_height = band.m_seg[0] + 0.1f * Sin(t % 360);
    }
    return true;
}

void CEffectPrim::RenderFunnelRing(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0) continue;
        const float r = band.m_height, big = 4.0f * r;
        vector3d prevOut{}, prevIn{};
        // Ten quads need eleven points, and the last, at 360 degrees, falls on the first and
        // closes the ring.
        for (int i = 0; i <= 10; ++i) {
            int a = 36 * i + band.m_startAngle;
            if (a >= 360) a -= 360;
            // The wide rim, four times the narrow radius, is centred on m_from and the narrow one
            // on m_to. The distance between those two points gives the funnel its depth.
            const vector3d out{big * Cos(a) + band.m_from.x, band.m_from.y, big * Sin(a) + band.m_from.z};
            const vector3d in{r * Cos(a) + band.m_to.x, band.m_to.y, r * Sin(a) + band.m_to.z};
            if (i > 0)
                FlatQuad(*this, slot, band.m_alpha, prevOut, out, in, prevIn, view, false, 0, true, Rgb{230, 255, 230});
            prevOut = out, prevIn = in;
        }
    }
}
