// Facing arcs, domes, vortex and wings (kinds 103, 104, 105, 106 and 76): shapes that
// stay on an actor and turn with it.
#include <cstdlib>

#include "actor/actor_world.h"
#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

// One subtraction is enough for sums below 720, such as 370 to 10. Negative angles pass through
// unchanged.
int16_t Wrapped(int a) { return static_cast<int16_t>(a >= 360 ? a - 360 : a); }

// The facing of the effect's master object; the angle it had when there is none.
float MasterFacing(const CEffectPrim& p, float fallback) {
    const CRenderObject* owner = MasterObject(p);
    return owner ? owner->m_roty : fallback;
}

// The swept arc's points of kinds 104-106: idx of point theta, closing exactly at 360.
int ArcIndex(int start, int theta, int arc) {
    // The last point of a full circle takes the start angle itself, so that the seam has no gap.
    // Other points wrap, as start 350 with theta 20 gives 10.
    if (arc == 360 && theta == 360) return Deg(start);
    return Deg(Wrapped(start + theta));
}

}  // namespace

// Moves the bands on by one tick and leaves in them the angles, side offsets and alphas that the
// Render methods below read. The kind picks the rules. Kinds other than 103 copy the master's
// position first, so they need a valid m_master.
bool CEffectPrim::ProcessFacingShape() {
    if (m_primId != 103) m_pos = m_master->m_pos;
    if (m_primId == 76) {
        // The wings rise from band 1's m_yaw, which only the camera step fills: it is
        // run here so that the height follows the camera latitude as it does for the
        // camera-facing kinds.
        CameraStep();
    }
    for (int k = 0; k < 4; ++k) {
        EffectBand& band = m_band[k];
        if (band.m_on != 1) continue;
        const int t = ++band.m_tick;
        switch (m_primId) {
        case 103:
            // Ticks up to zero serve as a start delay: a band whose m_tick begins at -10 stays
            // untouched for ten calls and starts with tick 1.
            if (t <= 0) break;
            // The random part makes the spin uneven from tick to tick.
            band.m_startAngle = Wrapped(band.m_startAngle + 3 + Rand() % 3);
            // m_segDone[5] chooses when the fade starts: after tick 120 for 1, after tick 60 for
            // other values, and not at all for 10.
            if (band.m_segDone[5] == 1) {
                if (t > 120) --band.m_alpha;
            } else if (band.m_segDone[5] != 10) {
                if (t > 60) --band.m_alpha;
            }
            if (t <= 40) ++band.m_alpha;
            if (band.m_alpha < 0) band.m_alpha = 0;
            break;
        case 104: {
            // The fallback takes off the 180 degrees that the next line adds, so without a master
            // the band keeps its angle: 200 becomes 20 and then 200 again.
            const float facing = MasterFacing(*this, static_cast<float>(band.m_startAngle) - 180.0f);
            band.m_startAngle = Wrapped(static_cast<int>(facing + 180.0f));
            // Must follow the update of m_startAngle, since the side offset in m_from lies a
            // quarter turn from the new direction.
            const int side = Wrapped(band.m_startAngle + 90);
            band.m_from.x = 5.0f * Cos(side);
            band.m_from.z = 5.0f * Sin(side);
            // From zero, steps of 5 reach 120 after 24 ticks, well within the 50 allowed.
            if (t <= 50 && band.m_alpha < 120) band.m_alpha = static_cast<int16_t>(band.m_alpha + 5);
            break;
        }
        case 105: {
            if (t <= 0) break;
            // Only bands 0 and 1 turn. m_tilt is no lean here but the angle at which
            // RenderConeBands starts its sweep.
            if (k < 2) band.m_tilt = Wrapped(band.m_tilt + 1);
            const float facing = MasterFacing(*this, static_cast<float>(band.m_startAngle) - 180.0f);
            band.m_startAngle = Wrapped(static_cast<int>(facing + 180.0f));
            const int side = Wrapped(band.m_startAngle + 90);
            band.m_from.x = 5.0f * Cos(side);
            band.m_from.z = 5.0f * Sin(side);
            if (band.m_alpha < 40) band.m_alpha = static_cast<int16_t>(band.m_alpha + 5);
            break;
        }
        case 106: {
            if (t <= 0) break;
            // m_seg[1] is the polar angle of the shell in RenderConeBands. It climbs from 0 to 90
            // degrees, then starts over with a faint alpha of 10, so the ring opens again and
            // again.
            if (band.m_seg[1] < 90) {
                band.m_seg[1] += 1;
                band.m_alpha = static_cast<int16_t>(band.m_alpha + 10);
                if (band.m_alpha > 60) band.m_alpha = 60;
            } else {
                band.m_seg[1] = 0;
                band.m_alpha = 10;
            }
            // From tick 31 a falling ceiling overrides the climb above: 56 at tick 31, 4 at tick
            // 44 and 0 from tick 45 on. It has to come after the climb, which would otherwise
            // bring the band back.
            if (t > 30 && band.m_alpha >= (45 - t) * 4) {
                const int ceiling = (45 - t) * 4;
                band.m_alpha = static_cast<int16_t>(ceiling < 0 ? 0 : ceiling);
            }
            band.m_tilt = Wrapped(band.m_tilt + 1);
            const float facing = MasterFacing(*this, static_cast<float>(band.m_startAngle) - 180.0f);
            band.m_startAngle = Wrapped(static_cast<int>(facing + 180.0f));
            const int side = Wrapped(band.m_startAngle + 90);
            // A unit vector here, not one of length 5 as for 104 and 105, because RenderConeBands
            // scales it by its own lift.
            band.m_from.x = Cos(side);
            band.m_from.z = Sin(side);
            break;
        }
        default: {  // 76
            band.m_tilt = Wrapped(band.m_tilt + 1);
            // Bands other than 1 read band 1's m_yaw too, so the wings stay level with each other.
            // A yaw of 115 gives -9, and 175 gives -19.2.
            band.m_seg[0] = -9.0f - static_cast<float>(m_band[1].m_yaw - 115) * 0.17f;
            // m_arc swings between 0 and 40 degrees as m_tilt goes round. RenderWings takes it as
            // the raising angle of the first five feathers, which makes the wing beat.
            band.m_arc = static_cast<int16_t>(static_cast<int>(20.0f + 20.0f * Sin(static_cast<int>(band.m_tilt))));
            // The wings turn with the player object, not with the master, and face angle 0 when
            // there is no player.
            const CRenderObject* player = actor::PlayerObject();
            const float facing = player ? player->m_roty : 0.0f;
            // Even and odd bands sit 45 degrees to either side of facing + 90. The sum may pass
            // 360 and is stored unwrapped.
            band.m_startAngle = static_cast<int16_t>(static_cast<int>(facing + ((k % 2 == 0) ? 135.0f : 45.0f)));
            break;
        }
        }
    }
    return true;
}

void CEffectPrim::RenderVortex(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        // The count is read as a signed byte, so a stored 255 becomes -1 and the band is skipped.
        const int levels = static_cast<int8_t>(band.m_segDone[0]);
        if (band.m_on != 1 || band.m_alpha <= 0 || levels <= 0) continue;
        const int type = band.m_segDone[4];
        // With 9 and everything above 11 gone, the table index below stays within 0 to 7 and the
        // last else can only mean 11.
        if (type == 9 || type > 11) continue;
        float d = band.m_height, y = -band.m_seg[0];
        for (int i = 0; i < levels; ++i) {
            if (i > 0) {
                // The quads shrink by a smaller amount at each level: with m_height 20 and
                // m_radius 1 the distances run 20, 18, 16.2. m_radius is thus the rate of the
                // taper, not a size.
                d -= (2.2f - 0.2f * static_cast<float>(i)) * band.m_radius;
                y += band.m_seg[1];
            }
            // An eighth of a turn per level twists the stack, and level 8 points the same way as
            // level 0.
            const int o = (band.m_startAngle + 45 * i) % 360;
            vector3d p[4];
            for (int c = 0; c < 4; ++c) {
                const int a = Wrap360(Deg(o) + 90 * c >= 360 ? Deg(o) + 90 * c - 360 : Deg(o) + 90 * c);
                // The first two corners lie one unit lower in y than the other two, so the squares
                // are slightly slanted.
                p[c] = vector3d{d * Cos(a), c < 2 ? y - 1.0f : y, d * Sin(a)};
            }
            const int alpha = band.m_alpha;
            static constexpr Rgb kType[8] = {{50, 50, 255}, {164, 136, 55}, {155, 255, 155}, {130, 130, 255},
                                             {255, 50, 50}, {5, 5, 5},      {255, 255, 255}, {255, 125, 255}};
            if (type <= 7) {
                // Type 0 is the one colour of this table drawn with the blend flag off.
                FlatQuad(*this, slot, alpha, p[0], p[1], p[2], p[3], view, type != 0, 0, false, kType[type]);
            } else if (type == 8) {
                FlatQuad(*this, slot, alpha / 10, p[0], p[1], p[2], p[3], view, true, 0, false, Rgb{225, 225, 255});
            } else if (type == 10) {
                FlatQuad(*this, slot, alpha, p[0], p[1], p[2], p[3], view, false, 0, false, Rgb{125, 125, 255});
            } else {  // 11
                // Type 11 is made of two passes over the same corners, a white one at a third of
                // the alpha and then the full red one.
                FlatQuad(*this, slot, alpha / 3, p[0], p[1], p[2], p[3], view, true, 0, false, Rgb{255, 255, 255});
                FlatQuad(*this, slot, alpha, p[0], p[1], p[2], p[3], view, false, 0, false, Rgb{255, 55, 55});
            }
        }
    }
}

void CEffectPrim::RenderHalfDome(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int arc = band.m_arc;
        const int step = arc / 10;
        // Arcs below 10 give no step, which would never end the sweep.
        if (step <= 0) continue;
        const float r = band.m_radius;
        // A point on a sphere of radius r: phi is measured from the positive y pole and idx runs
        // around the y axis. m_from shifts the centre sideways and m_height moves it along
        // negative y.
        const auto point = [&](int phi, int idx) {
            return vector3d{band.m_from.x + r * Sin(phi) * Cos(idx), r * Cos(phi) - band.m_height,
                            band.m_from.z + r * Sin(phi) * Sin(idx)};
        };
        // Each pass spans phi to phi + 18, so stopping at 162 still reaches the far pole at 180.
        // At the poles the sine is zero and the quads narrow to triangles.
        for (int phi = 0; phi <= 162; phi += 18) {
            int prevIdx = 0;
            for (int theta = 0; theta <= arc; theta += step) {
                const int idx = ArcIndex(band.m_startAngle, theta, arc);
                if (theta > 0)
                    FlatQuad(*this, slot, band.m_alpha, point(phi, prevIdx), point(phi, idx), point(phi + 18, idx),
                             point(phi + 18, prevIdx), view, true, 0, false, Rgb{250, 250, 255});
                prevIdx = idx;
            }
        }
    }
}

void CEffectPrim::RenderConeBands(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0 || band.m_arc < 0) continue;
        const int arc = band.m_arc;
        const int step = arc / 20;
        if (step <= 0) continue;
        // The circles below stand upright in the plane of m_startAngle. c and s turn their
        // horizontal part into that plane, while m_from points across it.
        const float c = Cos(static_cast<int>(band.m_startAngle)), s = Sin(static_cast<int>(band.m_startAngle));
        const float r = band.m_radius;
        if (m_primId == 105) {
            // The outer rim grows by a tenth of r per unit of m_seg[0]: a value of 5 gives 1.5 r.
            const float r2 = r + r * band.m_seg[0] * 0.1f;
            vector3d prevIn{}, prevOut{};
            int point = 0;
            for (int theta = 0; theta <= arc; theta += step, ++point) {
                const int idx = ArcIndex(band.m_tilt, theta, arc);
                const vector3d in{c * r * Sin(idx) + band.m_from.x, r * Cos(idx) - band.m_height,
                                  s * r * Sin(idx) + band.m_from.z};
                // The inner rim is moved by +m_from and this one by -m_from times m_seg[0]. The
                // two rims thus lie on opposite sides of the plane, and the band between them
                // forms the cone.
                const vector3d out{c * r2 * Sin(idx) - band.m_from.x * band.m_seg[0], r2 * Cos(idx) - band.m_height,
                                   s * r2 * Sin(idx) - band.m_from.z * band.m_seg[0]};
                // Segment numbers stop at 19. Arc 50 has step 2 and 25 quads, so the last ones
                // repeat segment 19.
                if (point > 0)
                    EmitQuad(slot, point - 1 > 19 ? 19 : point - 1, band.m_alpha, prevIn, in, out, prevOut, view, 0);
                prevIn = in, prevOut = out;
            }
        } else {  // 106: two shells
            const int phi1 = static_cast<int>(band.m_seg[1]);
            int phi2 = static_cast<int>(band.m_seg[1] + 10.0f);
            // The shell is 10 degrees wide until it nears the rim. From 80 on the cap narrows it,
            // and at 90 both edges meet.
            if (phi2 > 90) phi2 = 90;
            const auto shell = [&](int phi, int idx) {
                const float rho = Sin(phi) * r;
                // The shift along m_from shrinks from 3 + m_height at phi 0 to 3 at phi 90, while
                // rho grows to the full radius. The ring therefore widens as it comes back toward
                // the plane.
                const float lift = 3.0f + band.m_height * Cos(phi);
                return vector3d{rho * Sin(idx) * c + band.m_from.x * lift, rho * Cos(idx) - band.m_height,
                                rho * Sin(idx) * s + band.m_from.z * lift};
            };
            vector3d prev1{}, prev2{};
            int point = 0;
            for (int theta = 0; theta <= arc; theta += step, ++point) {
                const int idx = ArcIndex(band.m_tilt, theta, arc);
                const vector3d a = shell(phi1, idx), b = shell(phi2, idx);
                if (point > 0) {
                    const int segment = point - 1 > 19 ? 19 : point - 1;
                    EmitQuad(slot, segment, band.m_alpha, prev1, a, b, prev2, view, 0);
                    EmitQuad(slot, segment, band.m_alpha, prev1, a, b, prev2, view, 0);
                }
                prev1 = a, prev2 = b;
            }
        }
    }
}

void CEffectPrim::RenderWings(const matrix& view) {
    int slot = 0;
    for (int k = 0; k < 2; ++k) {
        EffectBand& band = m_band[k];
        if (band.m_on != 1) continue;
        const int h = band.m_startAngle;
        const float w = band.m_radius, t = band.m_seg[0];
        // The feather roots sit on a circle of radius w, 65 degrees to either side of the band's
        // direction.
        const int lo = Wrap360(Deg(h) - 65), hi = Wrap360(Deg(h) + 65);
        // Feathers 0 to 4 beat with m_arc. Feathers 5 to 9 stand still at 45 to 57 degrees and
        // vary only in length, by 0 to 1 with m_tilt.
        for (int j = 0; j < 10; ++j) {
            const int f = j % 5;
            const float d = j < 5 ? band.m_height : band.m_height + 0.5f + 0.5f * Sin(static_cast<int>(band.m_tilt));
            const int a = j < 5 ? band.m_arc + 3 * j : 3 * j + 30;
            const float rho = d * Cos(a), lift = d * Sin(a);
            const vector3d pa{w * Cos(lo), t, w * Sin(lo)};
            const vector3d pd{w * Cos(hi), t, w * Sin(hi)};
            // Both roots get the same step, so a feather is a parallelogram as wide as the gap
            // between them. The lift is negated because upward is negative y here.
            const vector3d tipStep{rho * Cos(h), -lift, rho * Sin(h)};
            const vector3d pb = Add(pa, tipStep), pc = Add(pd, tipStep);
            int alpha = band.m_alpha;
            Rgb colour{205, 205, 255};
            bool blend = true;
            if (f < 4) {
                // Feathers before the last of their group lose 30 percent per step, cut to whole
                // numbers: 100 leaves 70, 49, 34 and 23 for f = 3 down to 0.
                for (int m = 0; m < 4 - f; ++m) alpha = static_cast<int>(static_cast<float>(alpha) * 0.7f);
                colour = {105, 105, 255};
                blend = false;
            }
            // Band 1 lists the corners in the reverse order of band 0, so the two wings are wound
            // in opposite directions.
            const vector3d& p0 = k == 1 ? pa : pd;
            const vector3d& p1 = k == 1 ? pb : pc;
            const vector3d& p2 = k == 1 ? pc : pb;
            const vector3d& p3 = k == 1 ? pd : pa;
            EmitColorQuad(slot, static_cast<int16_t>(alpha), p0, p1, p2, p3, view, blend ? 1 : 0, 0, 0, colour.r,
                          colour.g, colour.b, 1.0f, 0.0f, 1.0f, 0.0f, 0);
        }
    }
}
