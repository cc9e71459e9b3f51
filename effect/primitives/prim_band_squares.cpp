// Band squares (26, 28, 39, 67, 88: flat squares on the ground, drawn by
// RenderBandSquares) and corner sprites (27: four points circling each band's centre, each
// drawn as a square facing the camera).
#include "actor/tol_effect.h"
#include "effect/primitives/effect_prim.h"
#include "effect/primitives/prim_band.h"
#include "effect/primitives/prim_ring.h"

namespace {

int16_t Turn(int angle, int by) { return static_cast<int16_t>(ring::WrapDeg(angle + by)); }

}  // namespace

bool CEffectPrim::ProcessBandSquare26() {
    m_pos = m_master->m_pos;
    EffectBand& b = m_band[0];
    // RenderBandSquares heeds m_startAngle for presets 0, 100, 110 and up, or 4 with m_seg[4] at
    // 4; with others this turn doesn't show.
    b.m_startAngle = Turn(b.m_startAngle, b.m_seg[4] == 14.0f ? -1 : 1);
    return true;
}

bool CEffectPrim::ProcessBandSquare28() {
    m_pos = m_master->m_pos;
    // m_tilt drives the size in RenderBandSquares, so 3 degrees a tick makes one swell and shrink
    // in 120 ticks.
    for (int k = 0; k < 2; ++k) m_band[k].m_tilt = Turn(m_band[k].m_tilt, 3);
    return true;
}

bool CEffectPrim::ProcessBandSquare39() {
    m_pos = m_master->m_pos;
    for (int k = 0; k < 2; ++k) {
        EffectBand& b = m_band[k];
        if (b.m_on != 1) continue;
        if (b.m_seg[4] == 4.0f) b.m_startAngle = Turn(b.m_startAngle, 6);
        b.m_tilt = Turn(b.m_tilt, b.m_seg[4] == 2.0f ? 1 : 3);
    }
    return true;
}

bool CEffectPrim::ProcessBandSquare67() {
    m_pos = m_master->m_pos;
    EffectBand& b = m_band[0];
    ++b.m_tick;
    // A tick below 1 is a delay; after it the fade step runs on odd ticks, 1, 3, 5, which halves
    // its speed.
    if (b.m_tick >= 1 && b.m_tick % 2 == 1) ring::FadeOut(b, 1);
    return true;
}

bool CEffectPrim::ProcessBandSquare88() {
    m_pos = m_master->m_pos;
    for (EffectBand& b : m_band) {
        if (static_cast<int8_t>(b.m_on) <= 0) continue;
        ++b.m_tick;
        // Growth compounds and waits for tick 1, ten ticks nearly doubling the radius. The alpha
        // rise below has no such wait: a band starting at -5 brightens for 15 ticks and grows in
        // the last 10 of them.
        if (b.m_tick >= 1) b.m_radius *= 1.07f;
        if (b.m_tick <= 10)
            b.m_alpha = static_cast<int16_t>(b.m_alpha + (m_scale == 113.0f ? 6 : 2));
        else
            ring::FadeOut(b, 1);
    }
    return true;
}

bool CEffectPrim::ProcessCornerSprites() {
    CameraStep();
    m_pos = m_master->m_pos;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        band::Wander(b.m_seg[0], b.m_seg[1]);
        band::Wander(b.m_seg[2], b.m_seg[3]);
        for (int i = 4; i < 8; ++i) {
            b.m_seg[i] -= 1;
            if (b.m_seg[i] < 0) b.m_seg[i] += 360;
        }
        // This order pairs point i with angle m_seg[4 + i]. x and z are rebuilt from the angles on
        // each call, which keeps the sway below from piling up.
        vector3d* points[4] = {&b.m_shift, &b.m_center, &b.m_to, &b.m_from};
        for (int i = 0; i < 4; ++i) {
            const int a = static_cast<int>(b.m_seg[4 + i]);
            points[i]->x = 20 * ring::Sin(a);
            points[i]->z = 20 * ring::Cos(a);
        }
        const float w1 = ring::Sin(static_cast<int>(b.m_seg[0])), w2 = ring::Sin(static_cast<int>(b.m_seg[2]));
        const float sx[4] = {1, -1, 1, -1}, sz[4] = {1, -1, -1, 1};
        for (int i = 0; i < 4; ++i) {
            // Points at or below ground level stay on the circle; those above it (negative y) sway
            // by up to 2.5, with signs that send the four in different directions.
            if (points[i]->y >= 0) continue;
            points[i]->x += sx[i] * 2.5f * w1;
            points[i]->z += sz[i] * 2.5f * w2;
        }
    }
    return true;
}

void CEffectPrim::RenderCornerSprites(const matrix& view) {
    int slot = 0;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        vector3d o[4];
        for (int c = 0; c < 4; ++c)
            o[c] = vector3d{b.m_radius * ring::Cos(45 + 90 * c), 0, b.m_radius * ring::Sin(45 + 90 * c)};
        RotateCorners(o[0], o[1], o[2], o[3], m_band[0].m_yaw, m_band[1].m_yaw);
        const bool green = b.m_segDone[1] == 2;
        for (const vector3d* point : {&b.m_shift, &b.m_center, &b.m_to, &b.m_from}) {
            const vector3d p0 = o[0] + *point, p1 = o[1] + *point, p2 = o[2] + *point, p3 = o[3] + *point;
            int alpha = green ? 150 : 130;
            if (p0.y < -1) {
                // Higher than 1 above the ground the alpha falls by 4 per unit, read at the first
                // corner: y -11 gives 90, and anything past -33.5 gives 0. Green bands thus drop
                // from 150 to below 130 there.
                alpha = static_cast<int>((p0.y + 1) * 4 + 130);
                if (alpha < 0) alpha = 0;
            }
            if (p0.y > 0) continue;  // under the ground
            EmitColorQuad(slot, static_cast<int16_t>(alpha), p0, p1, p2, p3, view, 0, 0, 0, green ? 155 : 255, 255,
                          green ? 155 : 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }
}
