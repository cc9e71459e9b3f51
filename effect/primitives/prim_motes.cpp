// Motes (29) and bubbles (80): four points per band rising, falling or hovering along
// wandering angles, respawned when they leave their range, each drawn as a square facing
// the camera by RenderMotes.
#include <cstdlib>
#include <utility>

#include "actor/tol_effect.h"
#include "effect/primitives/effect_prim.h"
#include "effect/primitives/prim_band.h"
#include "effect/primitives/prim_ring.h"

namespace {

// Drift signs (x, z) of points 1..4.
constexpr float kRiseSx[4] = {1, -1, 1, -1}, kRiseSz[4] = {1, -1, -1, 1};
// Used by mode 14 alone. The first three points share one pair of signs, so only their wander
// angles set their paths apart.
constexpr float kFallSx[4] = {1, 1, 1, -1}, kFallSz[4] = {-1, -1, -1, 1};

// The mote bands' points in their order 1..4.
void Points(EffectBand& b, vector3d* (&out)[4]) {
    // The index in this order also selects a point's angles, its drift signs and its counter in
    // m_segDone, so reordering would hand a point the state of another. Note that m_to comes
    // before m_from.
    out[0] = &b.m_shift, out[1] = &b.m_center, out[2] = &b.m_to, out[3] = &b.m_from;
}

// Point i reads the angle at m_seg[4i] for x and at m_seg[4i + 2] for z, so point index 2 uses
// entries 8 and 10. Each axis moves by at most `by` per call, and y is left to the caller.
void Drift(vector3d& p, const EffectBand& b, int i, float by, const float* sx, const float* sz) {
    p.x += sx[i] * by * ring::Sin(static_cast<int>(b.m_seg[4 * i]));
    p.z += sz[i] * by * ring::Sin(static_cast<int>(b.m_seg[4 * i + 2]));
}

// Kind 80's scripts leave the band mode unset; its points respawn above -8, which is
// where the fallback rule of the render fades them out, so that rule is the one it takes.
constexpr uint8_t kBubbleMode = 2;

}  // namespace

bool CEffectPrim::ProcessMotes() {
    CameraStep();
    m_pos = m_master->m_pos;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        // Eight pairs make two angles for each of the four points. They are advanced before Drift
        // reads them.
        for (int p = 0; p < 8; ++p) band::Wander(b.m_seg[2 * p], b.m_seg[2 * p + 1], 3, 2);
        vector3d* pts[4];
        Points(b, pts);
        const uint8_t m = b.m_segDone[0];
        const float D = b.m_height;
        for (int i = 0; i < 4; ++i) {
            vector3d& q = *pts[i];
            if (m == 14) {
                // A point falls from -40 to 0 and drifts only below its start height. Past 0 it
                // returns to the start and takes its first step down in the same tick.
                if (q.y > -40) Drift(q, b, i, 0.1f, kFallSx, kFallSz);
                if (q.y > 0) q = vector3d{0, -40, 0};
                q.y += D;
            } else if (m == 16) {
                // Falls straight down, with a new x from -17 to 17 for each fall.
                if (q.y > 0) q = vector3d{static_cast<float>(std::rand() % 35 - 17), -40, 0};
                q.y += D;
            } else if (m == 15) {
                Drift(q, b, i, 0.1f, kRiseSx, kRiseSz);
                // The casts drop the fraction, so a distance of 10.9 counts as 10 and is not yet
                // outside.
                const int ax = std::abs(static_cast<int>(q.x)), az = std::abs(static_cast<int>(q.z));
                if (ax > 10 || (ax < 10 && az > 10)) {
                    // Outside the range the counter gains 5 a tick while the point drifts on, so
                    // the return to the centre comes after 24 such ticks. The render pass turns
                    // the counter into the fade, and it stays at 115 or less between ticks, which
                    // fits the signed cast there.
                    b.m_segDone[1 + i] = static_cast<uint8_t>(b.m_segDone[1 + i] + 5);
                    if (b.m_segDone[1 + i] >= 120) {
                        q.x = 0, q.z = 0;
                        b.m_segDone[1 + i] = 0;
                    }
                }
            } else {
                // A point at or below the ground only rises; drifting starts once y is negative.
                if (q.y < 0) {
                    Drift(q, b, i, 0.15f, kRiseSx, kRiseSz);
                    // These limits are where the fade in RenderMotes reaches zero: 250 + 25 * (-30
                    // + 20) = 0, and the same at -50 for the first point of mode 11. Change the
                    // two together, or points will vanish while still lit.
                    if (q.y < (m == 11 && i == 0 ? -50 : -30)) {
                        if (m == 11) {
                            q.x = static_cast<float>(std::rand() % 15 - 8);
                            q.z = static_cast<float>(std::rand() % 15 - 8);
                        } else {
                            q.x = 0, q.z = 0;
                        }
                        // Starting 0 to 99 below the ground staggers the points: at y = 50 and a
                        // rise of 0.5 a tick, one stays hidden for about 100 ticks.
                        q.y = static_cast<float>(std::rand() % 100);
                    }
                }
                q.y -= D;
            }
        }
    }
    return true;
}

// Unlike the motes, this does not copy the master's position.
bool CEffectPrim::ProcessBubbles() {
    CameraStep();
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        for (int p = 0; p < 8; ++p) band::Wander(b.m_seg[2 * p], b.m_seg[2 * p + 1]);
        vector3d* pts[4];
        Points(b, pts);
        for (int i = 0; i < 4; ++i) {
            vector3d& q = *pts[i];
            if (q.y < 0) {
                Drift(q, b, i, 0.01f, kRiseSx, kRiseSz);
                if (q.y < -8) {
                    // A nonzero m_segDone[12] narrows the spread from 22 to 12 on either side.
                    q.x = static_cast<float>(b.m_segDone[12] ? std::rand() % 25 - 12 : std::rand() % 45 - 22);
                    q.y = static_cast<float>(std::rand() % 30);
                    q.z = static_cast<float>(std::rand() % 11 - 5);
                    // Turns the long side of the spawn area from x to z.
                    if (b.m_segDone[11] == 1) std::swap(q.x, q.z);
                }
            }
            q.y -= b.m_height;
        }
    }
    return true;
}

void CEffectPrim::RenderMotes(const matrix& view) {
    int slot = 0;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        vector3d o[4];
        for (int c = 0; c < 4; ++c)
            o[c] = vector3d{b.m_radius * ring::Cos(45 + 90 * c), 0, b.m_radius * ring::Sin(45 + 90 * c)};
        // The two yaws come from bands 0 and 1 for every band drawn, even when those bands are
        // off. The square is turned about the origin before the point is added.
        RotateCorners(o[0], o[1], o[2], o[3], m_band[0].m_yaw, m_band[1].m_yaw);
        vector3d* pts[4];
        Points(b, pts);
        const uint8_t m = m_primId == 80 ? kBubbleMode : b.m_segDone[0];
        for (int i = 0; i < 4; ++i) {
            const vector3d p0 = o[0] + *pts[i], p1 = o[1] + *pts[i], p2 = o[2] + *pts[i], p3 = o[3] + *pts[i];
            const float y = p0.y;
            float a;
            if (static_cast<int8_t>(m) <= 1 || (m == 11 && i > 0)) {
                a = y < -20 ? 250 + 25 * (y + 20) : 250;
            } else if (m == 11) {
                a = y < -40 ? 250 + 25 * (y + 40) : 250;
            } else if (m == 14 || m == 16) {
                // Fades from 150 at -10 to nothing at the ground, so y = -5 gives 75. Higher up it
                // is a steady 100, and above -40 nothing shows.
                a = y > -10 ? 150 - 15 * (y + 10) : y < -40 ? 0 : 100;
            } else if (m == 15) {
                a = static_cast<float>(255 - 2 * static_cast<int8_t>(b.m_segDone[1 + i]));
            } else {
                a = 50;
                // Runs out a little above -7.3, so a bubble is already dark when it respawns past
                // -8. Near the ground the next line brings it in from 0 at y = 0 to 50 at -0.5.
                if (y < -4) a = 50 + 15 * (y + 4);
                if (y > -0.5f) a = -100 * y;
            }
            int alpha = static_cast<int>(a);
            if (alpha < 0) alpha = 0;
            uint8_t red = 70, green = 120, blue = 100;
            int times = 1;
            if (m == 15) {
                // Entries 1 to 4 hold the points' counters, so the colour choice sits in entry 5.
                if (b.m_segDone[5] == 7) red = 250, green = 70, blue = 100;
                if (b.m_segDone[5] == 8) red = 250, green = 250, blue = 10;
            } else {
                // Hides the points still waiting below the ground. Mode 15 hovers and is not
                // subject to this.
                if (y > 0) continue;
                switch (m) {
                case 0: red = green = blue = 255, times = 2; break;
                case 1: red = 80, green = 80, blue = 255, times = 2; break;
                case 3: red = 255, green = 255, blue = 55; break;
                case 10:
                case 14: red = green = blue = 255; break;
                case 11: red = green = blue = 155; break;
                default: break;
                }
            }
            // Modes 0 and 1 send the same quad twice to strengthen the light.
            for (; times > 0; --times)
                EmitColorQuad(slot, static_cast<int16_t>(alpha), p0, p1, p2, p3, view, 0, 0, 0, red, green, blue, 0.0f,
                              1.0f, 0.0f, 1.0f, 0);
        }
    }
}
