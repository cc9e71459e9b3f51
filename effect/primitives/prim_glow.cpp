// Camera-facing glow, stream and bolt (kinds 131, 133 and 134).
#include <cmath>

#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

// Takes an int and pins it to 0..255: -3 becomes 0 and 260 becomes 255.
int16_t Clamp255(int v) { return static_cast<int16_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace

// Lays four corners on a circle of the given size, in the plane y = 0, then turns them by two
// yaws. The three steps are the gaps between successive corners; the fourth gap is what remains of
// 360. Shape 0 is a square, while 1 and 2 are rectangles, as opposite corners lie 180 degrees
// apart. Any other shape leaves the steps at 0 and all corners on one point.
void CEffectPrim::ShapeCorners(const EffectBand& band, float size, vector3d out[4]) const {
    int angles[4];
    const int a = band.m_arc;
    const float shape = band.m_seg[10];
    int steps[3] = {0, 0, 0};
    if (shape == 0)
        steps[0] = 90, steps[1] = 90, steps[2] = 90;
    else if (shape == 1)
        steps[0] = 60, steps[1] = 120, steps[2] = 60;
    else if (shape == 2)
        steps[0] = 130, steps[1] = 50, steps[2] = 130;
    angles[0] = a;
    for (int i = 1; i < 4; ++i) {
        angles[i] = angles[i - 1] - steps[i - 1];
        // One correction is enough while the starting angle is not negative, since each step is
        // below 360. With shape 1 and a start of 30 the angles are 30, 330, 210 and 150.
        if (angles[i] < 0) angles[i] += 360;
    }
    for (int i = 0; i < 4; ++i) out[i] = vector3d{size * Cos(angles[i]), 0, size * Sin(angles[i])};
    // The yaws are read from bands 0 and 1 whichever band is being shaped, so all bands of the
    // primitive are turned alike.
    CEffectPrim::RotateCorners(out[0], out[1], out[2], out[3], m_band[0].m_yaw, m_band[1].m_yaw);
}

bool CEffectPrim::ProcessLayeredGlow() {
    CameraStep();
    // Only band 0's code decides whether the whole primitive follows its master.
    if (m_band[0].m_segDone[4] == 1) m_pos = m_master->m_pos;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int t = ++band.m_tick;
        // A tick that starts below zero acts as a delay: from -5 the band stays unchanged until
        // its tick reaches 1.
        if (t <= 0) continue;
        if (t < 20) {
            for (int l = 1; l <= 10; ++l) {
                // m_seg[1] to m_seg[10] are the alphas of the ten layers, each with its own cap
                // from 70 to 250. From 0, layer 1 reaches its cap on the sixth step, while layer
                // 10 gets 19 steps of 13 and ends at 247.
                band.m_seg[l] += 13;
                const float cap = static_cast<float>(50 + 20 * l);
                if (band.m_seg[l] > cap) band.m_seg[l] = cap;
            }
        } else {
            // Layer 10 is left out, so the innermost glow holds its alpha until tick 100 while the
            // others fade.
            for (int l = 1; l <= 9; ++l) {
                band.m_seg[l] -= 5;
                if (band.m_seg[l] < 0) band.m_seg[l] = 0;
            }
            if (t > 100) {
                band.m_seg[10] -= 5;
                // While layer 10 is still visible in its fade, this comes on top of the growth
                // below, making about 2 percent a tick instead of 1.
                if (band.m_seg[10] > 0) band.m_radius *= 1.01f;
                if (band.m_seg[10] < 0) band.m_seg[10] = 0;
            }
        }
        band.m_radius *= 1.01f;
    }
    return true;
}

void CEffectPrim::RenderLayeredGlow(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const bool tight = band.m_segDone[4] == 2;
        for (int l = 10; l >= 1; --l) {
            // Layer 10 has the band's bare radius and is drawn first; layer 1 is 27 units larger,
            // or 9 when tight.
            const float d = band.m_radius + (tight ? 1.0f : 3.0f) * static_cast<float>(10 - l);
            vector3d c[4];
            DiagonalCorners(d, c);
            // The sideways shift goes in before the turn to the camera and the lift after it, so
            // the lift stays along the world's y axis, where negative is up.
            for (vector3d& p : c) p.x += band.m_seg[0];
            FaceCamera(*this, c);
            for (vector3d& p : c) p.y -= tight ? 40.0f : 30.0f;
            const int alpha = static_cast<int>(band.m_seg[l]);
            if (alpha > 0)
                FlatQuad(*this, slot, alpha, c[1], c[0], c[3], c[2], view, false, band.m_segDone[0], false,
                         l == 10 ? Rgb{55, 55, 255} : Rgb{5, 5, 255});
        }
    }
}

bool CEffectPrim::ProcessBillboardStream() {
    CameraStep();
    EffectBand& band = m_band[0];
    if (band.m_on != 1) return true;
    const int t = ++band.m_tick;
    if (t % 4 == 0) {
        // A new texture every fourth tick, back to 0 at the end. With a texture count of 0 the
        // index simply stays 0.
        band.m_segDone[0] = static_cast<uint8_t>(band.m_segDone[0] + 1);
        if (band.m_segDone[0] >= m_texCount) band.m_segDone[0] = 0;
    }
    // From 0, alpha is full after 26 ticks, holds through tick 80, then needs 85 ticks to fade
    // out. The clamp below keeps the sums from running past either end.
    if (t < 30)
        band.m_alpha = static_cast<int16_t>(band.m_alpha + 10);
    else if (t > 80)
        band.m_alpha = static_cast<int16_t>(band.m_alpha - 3);
    band.m_alpha = Clamp255(band.m_alpha);
    return true;
}

void CEffectPrim::RenderBillboardStream(const matrix& view) {
    int slot = 0;
    const int mode = m_band[0].m_segDone[2];
    // Band 0's mode stands for all bands; modes other than these three draw nothing.
    if (mode != 0 && mode != 3 && mode != 4) return;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0) continue;
        const float l = std::sqrt((band.m_center.x - m_pos.x) * (band.m_center.x - m_pos.x) +
                                  (band.m_center.z - m_pos.z) * (band.m_center.z - m_pos.z));
        // Draws 14 quads that grow with j: the radius runs from about 0.29 of the band's at j = 4
        // to 1.53 at j = 17, before the pulse of up to 5 percent.
        for (int j = 4; j <= 17; ++j) {
            const float fj = static_cast<float>(j);
            float r = fj * band.m_radius / 14.0f;
            r = r * (fj + 46.0f) / 50.0f;
            r += 0.05f * band.m_radius * Sin(static_cast<int>(band.m_seg[8]));
            vector3d c[4];
            ShapeCorners(band, r, c);
            // Quad 4 stands a third of the way to m_center, quad 12 right over it, and the last
            // five beyond it.
            const float u = l / 12.0f * fj;
            const vector3d base{m_pos.x + u * Cos(static_cast<int>(band.m_tilt)), m_pos.y - 12.0f,
                                m_pos.z + u * Sin(static_cast<int>(band.m_tilt))};
            for (vector3d& p : c) p = Add(p, base);
            if (mode == 4) {
                // Adding j makes neighbouring quads show successive textures. The test on the
                // count avoids a remainder by zero.
                const int tex = m_texCount > 0 ? (band.m_segDone[0] + j) % m_texCount : 0;
                FlatQuad(*this, slot, band.m_alpha, c[1], c[0], c[3], c[2], view, false, tex, true, Rgb{255, 150, 150});
            } else {
                FlatQuad(*this, slot, band.m_alpha, c[0], c[1], c[2], c[3], view, true, band.m_segDone[0], true,
                         Rgb{255, 255, 255});
            }
        }
    }
}

bool CEffectPrim::ProcessBoltTrail() {
    CameraStep();
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int t = ++band.m_tick;
        band.m_arc = static_cast<int16_t>(band.m_arc + 1 >= 360 ? band.m_arc + 1 - 360 : band.m_arc + 1);
        // From 0 the nine rising ticks give 225, which holds through tick 40 and is gone 45 ticks
        // later.
        if (t < 10)
            band.m_alpha = static_cast<int16_t>(band.m_alpha + 25);
        else if (t > 40)
            band.m_alpha = static_cast<int16_t>(band.m_alpha - 5);
        band.m_alpha = Clamp255(band.m_alpha);
    }
    return true;
}

void CEffectPrim::RenderBoltTrail(const matrix& view) {
    int slot = 0;
    const int mode = m_band[0].m_segDone[2];
    static constexpr Rgb kMode[4] = {{55, 55, 255}, {105, 105, 255}, {75, 75, 255}, {85, 85, 255}};
    // Must come before kMode is indexed, as the table has just four entries.
    if (mode > 3) return;
    // Read as a signed byte, so 200 becomes -56 and takes the branch that keeps the bolt at its
    // start.
    const int n = static_cast<int8_t>(m_band[0].m_segDone[5]);
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0) continue;
        const float r = band.m_radius + 0.05f * band.m_radius * Sin(static_cast<int>(band.m_seg[8]));
        vector3d c[4];
        ShapeCorners(band, r, c);
        const float l = std::sqrt((band.m_center.x - m_pos.x) * (band.m_center.x - m_pos.x) +
                                  (band.m_center.z - m_pos.z) * (band.m_center.z - m_pos.z));
        // Quad 0 leads and four more trail it, 2 units apart. For a distance of 60, a travel time
        // of 20 and tick 5 they stand at 15, 13, 11, 9 and 7. Nothing stops them at the target:
        // they fly on while alpha lasts.
        for (int m = 0; m <= 4; ++m) {
            // A travel time of 0 (or less) leaves the bolt at its start.
            float u = n > 0 ? l / static_cast<float>(n) * static_cast<float>(band.m_tick) - 2.0f * static_cast<float>(m)
                            : 0.0f;
            // Early on, the trailing quads wait at the start instead of appearing behind it.
            if (u < 0) u = 0;
            const vector3d base{m_pos.x + u * Cos(static_cast<int>(band.m_tilt)), m_pos.y - 12.0f,
                                m_pos.z + u * Sin(static_cast<int>(band.m_tilt))};
            // The trail is much fainter than the head: with the head at 225 it has 105, 85, 65 and
            // 45.
            int alpha = m == 0 ? band.m_alpha : band.m_alpha - 20 * (m + 5);
            if (alpha < 0) alpha = 0;
            FlatQuad(*this, slot, alpha, Add(c[1], base), Add(c[0], base), Add(c[3], base), Add(c[2], base), view,
                     false, band.m_segDone[0], true, kMode[mode]);
        }
    }
}
