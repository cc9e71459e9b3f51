// Converging streaks (159): needles of light that fly from a sphere around the master to
// its centre and swirl there; and the standing glyph (160): a square that stands on the
// ground at the master, rising toward the camera, drawn twice in greens.
#include <algorithm>
#include <cmath>

#include "actor/tol_effect.h"
#include "effect/primitives/effect_prim.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

// The needle's colours by scheme (core, outer); a scheme outside the table draws nothing.
constexpr Rgb kStreakCore[4] = {{0, 250, 250}, {250, 250, 250}, {250, 100, 100}, {200, 200, 255}};
constexpr Rgb kStreakOuter[4] = {{250, 0, 0}, {250, 250, 0}, {255, 166, 210}, {5, 5, 255}};

int16_t Turned(int a, int by) { return static_cast<int16_t>(Wrap360(a + by)); }

}  // namespace

// Each band passes through three phases held in m_segDone[0]: 0 flies straight in, 1 turns off
// near the centre, 2 circles and finally fades. m_center is relative to the master, so the streaks
// follow it.
bool CEffectPrim::ProcessConvergeStreaks() {
    m_pos = m_master->m_pos;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        if (++b.m_tick <= 0) continue;
        // Ticks 1 to 19 add 5 each, so a streak that starts at alpha 0 reaches 95.
        if (b.m_tick < 20) b.m_alpha = static_cast<int16_t>(std::min(b.m_alpha + 5, 255));
        const vector3d& c = b.m_center;
        const float d = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
        uint8_t& phase = b.m_segDone[0];
        if (phase == 0 && d < 12) {
            phase = 1;
            b.m_segDone[1] = 0;
        }
        // These are separate tests, not a chain, so a new phase already acts in the step that sets
        // it. Phase 1 lasts ten steps: a turn of 90 degrees and a loss of 20 alpha.
        if (phase == 1) {
            b.m_tilt = Turned(b.m_tilt, 9);
            if (++b.m_segDone[1] > 9) phase = 2;
            b.m_alpha = static_cast<int16_t>(std::max(b.m_alpha - 2, 0));
            b.m_radius *= 0.99f;
        }
        if (phase == 2) {
            b.m_tilt = Turned(b.m_tilt, -3);
            b.m_startAngle = Turned(b.m_startAngle, 1);
            // The circling goes on at full strength until tick 300. After that the alpha falls to
            // 0, where the render skips the band although m_on stays 1.
            if (b.m_tick > 300) {
                b.m_alpha = static_cast<int16_t>(std::max(b.m_alpha - 1, 0));
                b.m_radius *= 0.99f;
            }
        }
        // The two angles give a unit direction, and m_seg[1] is the distance per step. Because it
        // is subtracted, a streak placed outward along its own direction moves toward the centre.
        const float k = Cos(b.m_tilt) * b.m_seg[1];
        b.m_center.x -= k * Cos(b.m_startAngle);
        b.m_center.y -= k * Sin(b.m_startAngle);
        b.m_center.z -= Sin(b.m_tilt) * b.m_seg[1];
    }
    return true;
}

void CEffectPrim::RenderConvergeStreaks(const matrix& view) {
    int slot = 0;
    for (const EffectBand& b : m_band) {
        if (b.m_on != 1 || b.m_alpha < 1) continue;
        const int scheme = b.m_segDone[2];
        if (scheme > 3) continue;
        const int g = b.m_tilt, s = b.m_startAngle;
        const float len = b.m_radius, y0 = b.m_seg[0];
        const vector3d& c = b.m_center;
        // Gives a point at distance len from the streak's centre, in the upright plane set by
        // m_startAngle.
        const auto n = [&](int theta) {
            theta = Wrap360(theta);
            return vector3d{c.x + Cos(s) * len * Cos(theta), c.y + y0 + Sin(s) * len * Cos(theta),
                            c.z + len * Sin(theta)};
        };
        // The angles go round the centre in order: with g at 0 they are 358, 2, 178 and 182. That
        // makes a quad almost 2 * len long and about 0.07 * len wide. The outer one, at 8 degrees,
        // is about four times as wide.
        FlatQuad(*this, slot, b.m_alpha, n(g - 2), n(g + 2), n(g - 182), n(g + 182), view, false, 0, false,
                 kStreakCore[scheme]);
        FlatQuad(*this, slot, b.m_alpha, n(g - 8), n(g + 8), n(g - 188), n(g + 188), view, false, 0, false,
                 kStreakOuter[scheme]);
    }
}

bool CEffectPrim::ProcessStandingGlyph() {
    CameraStep();
    m_pos = m_master->m_pos;
    EffectBand& b = m_band[0];
    if (b.m_on != 1) return true;
    ++b.m_tick;
    // The alpha climbs by 3 a tick and stops at 60, which a glyph starting at 0 reaches at tick
    // 20.
    if (b.m_tick < 30) b.m_alpha = static_cast<int16_t>(std::min(b.m_alpha + 3, 60));
    b.m_alpha = static_cast<int16_t>(std::clamp<int>(b.m_alpha, 0, 255));
    b.m_seg[8] += 1.0f;
    if (b.m_seg[8] >= 360.0f) b.m_seg[8] -= 360.0f;
    b.m_center = vector3d{m_pos.x, b.m_shift.y, m_pos.z};
    return true;
}

void CEffectPrim::RenderStandingGlyph(const matrix& view) {
    int slot = 0;
    for (const EffectBand& b : m_band) {
        if (b.m_on != 1 || b.m_alpha <= 0) continue;
        // The second square breathes by 5 percent either way, one cycle in 360 steps, over the
        // steady first one.
        const float pulsed = b.m_radius + 0.05f * b.m_radius * Sin(b.m_seg[8]);
        const struct {
            float r;
            Rgb colour;
        } squares[2] = {{b.m_radius, {205, 255, 205}}, {pulsed, {105, 255, 105}}};
        for (const auto& sq : squares) {
            vector3d corner[4];  // A, B, C, D at b, b - 90, b - 180, b - 270
            float zmax = -1e30f;
            for (int i = 0; i < 4; ++i) {
                const int a = Wrap360(b.m_arc - 90 * i);
                corner[i] = vector3d{sq.r * Cos(a), 0.0f, sq.r * Sin(a)};
                zmax = std::max(zmax, corner[i].z);
            }
            // The far edge on the anchor: the square stands on it and rises from there.
            for (vector3d& p : corner) p.z -= zmax;
            // The corners are still relative to the anchor here. Adding m_center first would make
            // the turn act on the world position as well.
            FaceCamera(*this, corner);
            for (vector3d& p : corner) p = Add(p, b.m_center);
            // The order B, A, D, C still runs around the square, only in the opposite sense, so
            // the quad does not cross itself.
            FlatQuad(*this, slot, b.m_alpha, corner[1], corner[0], corner[3], corner[2], view, false, b.m_segDone[0],
                     true, sq.colour);
        }
    }
}
