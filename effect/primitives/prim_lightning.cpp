// Lightning spokes (kind 135): each band is a jagged line from above the master outward
// along its direction, turning slowly. Band 0 is a thin three-sided tube; bands 1 to 3 are
// red ribbons joining their own line to band 0's, so a web of light spans the spokes.
// The jitter is drawn afresh every frame, which makes the lines flicker.
#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

constexpr int kMaxPoints = 20;

// The line's point count, held to what the histories hold.
int PointCount(const EffectBand& b) {
    const int n = static_cast<int>(b.m_from.y);
    return n < 0 ? 0 : n > kMaxPoints ? kMaxPoints : n;
}

// A point of the line at history angle a with its jitter, before the centre is added.
vector3d LinePoint(const EffectBand& b, float a, const vector3d& jitter) {
    const float r = a > 0 ? a / 90.0f * b.m_radius : 0.0f;
    return vector3d{jitter.x + r * Cos(b.m_tilt), jitter.y - 2.0f - b.m_radius * b.m_from.x * Sin(static_cast<int>(a)),
                    jitter.z + r * Sin(b.m_tilt)};
}

// The cross-section offset of the tube at angle t around a line heading d.
vector3d TubeOffset(float w, int t, int d) { return vector3d{w * Cos(t) * Cos(d), w * Sin(t), w * Cos(t) * Sin(d)}; }

}  // namespace

bool CEffectPrim::ProcessLightningSpokes() {
    m_pos = m_master->m_pos;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = m_band[k];
        if (b.m_on != 1) continue;
        ++b.m_tick;
        b.m_center = vector3d{m_pos.x, m_pos.y - 10.0f, m_pos.z};
        if (b.m_tick <= 0) continue;
        if (b.m_tick > 10 * k) {
            if (b.m_yaw == 1)
                b.m_tilt = static_cast<int16_t>(b.m_tilt + 2 > 359 ? b.m_tilt + 2 - 360 : b.m_tilt + 2);
            else
                b.m_tilt = static_cast<int16_t>(b.m_tilt - 2 < 0 ? b.m_tilt - 2 + 360 : b.m_tilt - 2);
        }
        if (b.m_tick > 60) b.m_alpha = static_cast<int16_t>(b.m_alpha - 6 < 0 ? 0 : b.m_alpha - 6);
        if (b.m_tick == 1) {
            // The history grows from the centre outward, 9 degrees a step, up to 180.
            const int n = PointCount(b);
            for (int step = 0; step < 21; ++step) {
                b.m_seg[0] += 9;
                if (b.m_seg[0] <= 180) {
                    for (int j = n; j >= 1; --j) {
                        b.m_seg[j] = b.m_seg[j - 1];
                        b.m_segDone[j] = b.m_segDone[j - 1];
                    }
                } else {
                    b.m_seg[0] = 180;
                }
            }
        }
    }
    return true;
}

void CEffectPrim::RenderLightningSpokes(const matrix& view) {
    int slot = 0;
    // Band 0's outer edge, which the ribbons of the later bands join.
    vector3d edge0[kMaxPoints + 1] = {}, edge1[kMaxPoints + 1] = {};
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = m_band[k];
        const int n = PointCount(b);
        vector3d jitter[kMaxPoints + 1] = {};
        for (int i = 0; i < n; ++i) {
            jitter[i].x = static_cast<float>(RandMod(7)) * 0.1f - 0.3f;
            jitter[i].y = static_cast<float>(RandMod(7)) * 0.1f - 0.3f;
            jitter[i].z = static_cast<float>(RandMod(7)) * 0.1f - 0.3f;
        }
        if (b.m_on != 1 || b.m_alpha <= 0 || b.m_tick <= 0 || n <= 0) continue;
        const float w = b.m_height;
        for (int i = 1; i < n && i <= 18; ++i) {
            vector3d p = LinePoint(b, b.m_seg[i], jitter[i]);
            vector3d q = LinePoint(b, b.m_seg[i + 1], jitter[i + 1]);
            int16_t heading = 0;
            VectorToAngle(p.x - q.x, p.z - q.z, &heading);
            int d = heading + 90;
            if (d > 359) d -= 360;
            p = Add(p, b.m_center);
            q = Add(q, b.m_center);
            if (k == 0) {
                const int alpha = b.m_alpha - 5 * i;
                const Rgb colour{255, static_cast<uint8_t>(3 * i), static_cast<uint8_t>(3 * i)};
                for (int t = 120; t <= 360 && alpha > 0; t += 120) {
                    const vector3d o = TubeOffset(w, t, d), prev = TubeOffset(w, t - 120, d);
                    FlatQuad(*this, slot, alpha, Add(p, o), Add(q, o), Add(q, prev), Add(p, prev), view, false, 0, true,
                             colour);
                }
            }
            const vector3d o = TubeOffset(w, 360, d);
            if (k == 0) {
                edge0[i] = Add(p, o);
                edge1[i] = Add(q, o);
                continue;
            }
            const int alpha = k == 1 ? b.m_alpha / 3 : k == 2 ? b.m_alpha / 2 : b.m_alpha;
            FlatQuad(*this, slot, alpha, Add(p, o), Add(q, o), edge1[i], edge0[i], view, false, 0, true,
                     Rgb{255, 0, 0});
        }
    }
}
