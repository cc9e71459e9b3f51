// Boxes, curtains, blade and panel column (kinds 64, 90, 114, 75 and 79): upright walls
// on the ground around the primitive.
#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

constexpr Rgb kWhite{255, 255, 255};

// One subtraction is enough because the callers here add 1 to an angle that is already in range:
// 359 + 1 gives 0. A negative value passes through unchanged.
int16_t Wrap359(int v) { return static_cast<int16_t>(v > 359 ? v - 360 : v); }

// Four walls between consecutive foot corners and their tops.
void BoxWalls(CEffectPrim& p, int& slot, const vector3d foot[4], float height, int alpha, const matrix& view,
              bool blend, Rgb colour) {
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        // Up is negative y, so a top corner is its foot corner with the height subtracted.
        const vector3d ti{foot[i].x, foot[i].y - height, foot[i].z}, tj{foot[j].x, foot[j].y - height, foot[j].z};
        FlatQuad(p, slot, alpha, foot[i], foot[j], tj, ti, view, blend, 0, false, colour);
    }
}

}  // namespace

// Moves the animation on by one step and leaves the results in the band fields that RenderBoxWall
// reads, such as m_seg[2] for the wall height of kinds 64 and 90. The result is true for every
// kind, so a band disappears through its alpha, m_on or height and not through the return value.
bool CEffectPrim::ProcessBoxWall() {
    switch (m_primId) {
    case 64:
        for (EffectBand& band : m_band) {
            if (band.m_on != 1) continue;
            // A negative tick is a start delay. The test uses the value before the increment, so a
            // band set to -3 sits out three steps and starts on the fourth.
            const int old = band.m_tick++;
            if (old < 0) continue;
            band.m_arc = Wrap359(band.m_arc + 1);
            // m_yaw serves as a tick here, not an angle: with 50, the alpha starts to drop at tick
            // 51. m_on stays 1, and the render skips the band once alpha is 0.
            if (band.m_yaw < band.m_tick)
                band.m_alpha = static_cast<int16_t>(band.m_alpha - 2 < 0 ? 0 : band.m_alpha - 2);
            // The height swings between 0.3 and 1.0 of m_height, one full swing in 360 steps.
            band.m_seg[2] = band.m_height * (0.65f + 0.35f * Sin(static_cast<int>(band.m_arc)));
            // The walls grow out of the ground at first: half the swinging height at tick 30. At
            // tick 89 the factor is almost 1, so dropping it afterwards causes no jump.
            if (band.m_tick <= 89) band.m_seg[2] *= Sin(band.m_tick);
        }
        return true;
    case 90: {
        const vector3d& effectPos = m_master->m_pos;
        for (int k = 0; k < 4; ++k) {
            EffectBand& band = m_band[k];
            // Stopping the count at 29000 keeps t within the range of the int16_t that m_yaw is
            // cast to below.
            if (band.m_tick < 29000) ++band.m_tick;
            const int t = band.m_tick;
            if (t < 1) continue;
            const float e = band.m_seg[4];
            // With m_seg[4] at 20 or more, movement of the master after tick 200 starts the
            // closing early: m_yaw is set to the current tick, so the walls begin to sink on the
            // next step.
            if (e >= 20 && t > 200 && (effectPos.x != m_pos.x || effectPos.z != m_pos.z) && band.m_yaw > 2000)
                band.m_yaw = static_cast<int16_t>(t);
            float height;
            if (band.m_yaw < t) {
                int f;
                // The closing angle counts down from 90. With m_yaw 500, this form gives 85 at
                // tick 501 and 0 at tick 518. The next form takes 90 ticks, and the last ignores
                // the value of m_yaw and runs out at tick 2505 or 2475.
                if (e >= 20)
                    f = (band.m_yaw - t) * 5 + 90;
                else if (e >= 10)
                    f = band.m_yaw - t + 90;
                else
                    f = (e == 0 ? 2505 : 2475) - t;
                // An angle above 90 means the closing has not begun, so the wall keeps its full
                // height. Below 0 it is held at 0, which keeps the wall flat instead of letting
                // the sine turn negative.
                height = f < 91 ? band.m_height * Sin(f > 0 ? f : 0) : band.m_height;
            } else {
                height = t > 89 ? band.m_height : band.m_height * Sin(t);
            }
            band.m_seg[2] = height;
            if (k >= 2) {
                // For bands 2 and 3, m_radius is a distance along the foot of the box, whose
                // length counts as four sides of 2 * m_seg[0]. With m_seg[0] at 10, a lap is 80
                // units, or 160 steps.
                band.m_radius += 0.5f;
                if (band.m_radius > 8.0f * band.m_seg[0]) band.m_radius -= 8.0f * band.m_seg[0];
            }
        }
        // Stored after the loop, because the movement test above compares the master with the
        // position of the previous step for all four bands.
        m_pos = effectPos;
        return true;
    }
    case 114: {
        m_pos = m_master->m_pos;
        EffectBand& band = m_band[0];
        if (band.m_alpha < 140) band.m_alpha = static_cast<int16_t>(band.m_alpha + 2);
        band.m_tilt = Wrap359(band.m_tilt + 1);
        band.m_startAngle = Wrap359(band.m_startAngle + 1);
        return true;
    }
    case 75:
        m_pos = m_master->m_pos;
        for (EffectBand& band : m_band) {
            if (band.m_on != 1) continue;
            const int t = ++band.m_tick;
            band.m_seg[0] += 1;
            // From m_seg[0], alpha and tick 0, a slow blade gains 25 alpha by step 5, starts to
            // lose it at step 11 and switches off at step 23. A fast one gains 35 and switches off
            // at step 28.
            if (band.m_seg[0] > 10) {
                band.m_alpha = static_cast<int16_t>(band.m_alpha - 2);
                if (band.m_alpha < 0) {
                    band.m_on = 0, band.m_alpha = 0;
                }
            }
            const bool slow = band.m_segDone[0] == 1;
            band.m_radius += slow ? 1.0f : 2.0f;
            if (band.m_height < (slow ? 2.0f : 4.0f)) band.m_height += slow ? 0.2f : 0.4f;
            if (t <= (slow ? 5 : 7)) band.m_alpha = static_cast<int16_t>(band.m_alpha + 5);
        }
        return true;
    default:  // 79
        for (EffectBand& band : m_band)
            if (band.m_on > 0) ++band.m_tick;
        return true;
    }
}

void CEffectPrim::RenderBoxWall(const matrix& view) {
    int slot = 0;
    switch (m_primId) {
    case 64: {
        // Declared outside the loop so that they carry over between bands. If the first band drawn
        // has an unlisted mode, it comes out black and unblended.
        Rgb colour{0, 0, 0};
        bool blend = false;
        for (EffectBand& band : m_band) {
            if (band.m_on != 1 || band.m_alpha <= 0) continue;
            const float c = Cos(static_cast<int>(band.m_startAngle)), s = Sin(static_cast<int>(band.m_startAngle));
            const float m = band.m_seg[0], t = band.m_seg[1];
            // A rectangle with half sides m and t, turned by m_startAngle. At angle 0 the corners
            // are (m, t), (m, -t), (-m, -t) and (-m, t), in order around the foot as BoxWalls
            // needs.
            const vector3d foot[4] = {{c * m - s * t, -1, s * m + c * t},
                                      {c * m + s * t, -1, s * m - c * t},
                                      {-c * m + s * t, -1, -s * m - c * t},
                                      {-c * m - s * t, -1, -s * m + c * t}};
            const float mode = band.m_seg[3];
            // Another mode keeps the colour and blend of the band drawn before it.
            if (mode == 0)
                colour = kWhite, blend = false;
            else if (mode == 1)
                colour = {235, 255, 235}, blend = true;
            else if (mode == 2)
                colour = {80, 80, 80}, blend = true;
            const float h = band.m_seg[2];
            BoxWalls(*this, slot, foot, h, band.m_alpha, view, blend, colour);
            if (mode == 2) {
                const int alpha = band.m_alpha < 128 ? 2 * band.m_alpha : 255;
                // Two more walls cross inside the box along its diagonals, corner 0 to 2 and 1 to
                // 3, at twice the alpha of the sides, capped at 255.
                for (int i = 0; i < 2; ++i) {
                    const vector3d& a = foot[i];
                    const vector3d& b = foot[i + 2];
                    FlatQuad(*this, slot, alpha, a, b, vector3d{b.x, b.y - h, b.z}, vector3d{a.x, a.y - h, a.z}, view,
                             blend, 0, false, colour);
                }
            }
        }
        return;
    }
    case 90:
        for (int k = 0; k < 4; ++k) {
            EffectBand& band = m_band[k];
            if (band.m_on != 1 || band.m_alpha <= 0) continue;
            const float w = band.m_seg[0], d = band.m_seg[1], h = band.m_seg[2];
            const bool low = band.m_seg[4] < 10;
            if (k < 2) {
                const vector3d foot[4] = {{w, -1, d}, {w, -1, -d}, {-w, -1, -d}, {-w, -1, d}};
                BoxWalls(*this, slot, foot, h, band.m_alpha, view, false,
                         low ? Rgb{200, 250, 200} : Rgb{100, 100, 250});
                continue;
            }
            // The side length 2 * w is a divisor below, so a width of zero must not get past this
            // point.
            if (!(w > 0)) continue;
            const Rgb colour = low ? Rgb{150, 250, 150} : Rgb{50, 50, 250};
            // The sides in order around the box, each counted 2W long.
            const vector3d ends[4][2] = {{{w, -1, d}, {w, -1, -d}},
                                         {{w, -1, -d}, {-w, -1, -d}},
                                         {{-w, -1, -d}, {-w, -1, d}},
                                         {{-w, -1, d}, {w, -1, d}}};
            const float side = 2.0f * w;
            const auto piece = [&](int s, float from, float to) {
                const vector3d& a = ends[s][0];
                const vector3d& b = ends[s][1];
                const auto at = [&](float x) {
                    // Positions are fractions of the side, so on the sides that are 2 * d long the
                    // strip stretches or shrinks by d / w.
                    const float f = x / side;
                    return vector3d{a.x + (b.x - a.x) * f, -1.0f, a.z + (b.z - a.z) * f};
                };
                const vector3d p0 = at(from), p1 = at(to);
                FlatQuad(*this, slot, band.m_alpha, p0, p1, vector3d{p1.x, -1.0f - h, p1.z},
                         vector3d{p0.x, -1.0f - h, p0.z}, view, false, 0, false, colour);
            };
            const float kpos = band.m_radius;
            const int s = kpos < side ? 0 : kpos < 2 * side ? 1 : kpos < 3 * side ? 2 : 3;
            const float local = kpos - side * static_cast<float>(s);
            // A strip that runs past a corner is split. With w 10, position 55 and length 12, it
            // starts on side 2 at 15 and ends at 27, so it covers 15 to 20 there and 0 to 7 on
            // side 3.
            const float end = local + band.m_seg[3];
            if (end <= side) {
                piece(s, local, end);
            } else {
                piece(s, local, side);
                // The remainder fills at most one further side, and side 3 leads on to side 0.
                piece((s + 1) % 4, 0, end - side > side ? side : end - side);
            }
        }
        return;
    case 114:
        for (EffectBand& band : m_band) {
            if (band.m_on != 1) continue;
            const int b = band.m_startAngle;
            const float r = band.m_radius;
            // The half diagonal of the box pulses between 0.8 and 1.0 of r, while its height stays
            // r.
            const float g = 0.8f * r + 0.1f * r * (Sin(static_cast<int>(band.m_tilt)) + 1.0f);
            const float m = band.m_seg[0] + 2.0f * Sin(b);
            vector3d c[4], top[4];
            for (int k = 0; k < 4; ++k) {
                const int a = (Deg(b) + 90 * k) % 360;
                c[k] = vector3d{g * Cos(a), m, g * Sin(a)};
                top[k] = vector3d{c[k].x, m - r, c[k].z};
            }
            const uint8_t v = band.m_segDone[0];
            // Only the blue part differs from face to face, which makes the edges of the box
            // visible.
            const auto quad = [&](const vector3d& p0, const vector3d& p1, const vector3d& p2, const vector3d& p3,
                                  uint8_t blue) {
                FlatQuad(*this, slot, band.m_alpha, p0, p1, p2, p3, view, false, 0, false, Rgb{v, v, blue});
            };
            quad(c[0], c[1], c[2], c[3], 250);
            quad(c[0], c[1], top[1], top[0], 220);
            quad(c[1], c[2], top[2], top[1], 190);
            quad(c[2], c[3], top[3], top[2], 130);
            quad(c[3], c[0], top[0], top[3], 160);
            quad(top[0], top[1], top[2], top[3], 250);
        }
        return;
    case 75:
        for (EffectBand& band : m_band) {
            if (band.m_on != 1 || band.m_alpha <= 0) continue;
            const float e = band.m_seg[0], r = band.m_radius, h = band.m_height;
            for (int i = 0; i < 3; ++i) {
                // Three blades stand one degree apart. Adding 360 keeps the first in range: a
                // start angle of 0 gives 359, not -1.
                const int j = ((band.m_startAngle + i - 1) % 360 + 360) % 360;
                const bool middle = i == 1;
                // The outer end is taller than the inner one. With h at 4, the middle blade rises
                // from 0.8 to 4 and its neighbours from 0.4 to 1.6.
                const float kOut = middle ? 1.0f : 0.4f, kIn = middle ? 0.2f : 0.1f;
                const float cj = Cos(j), sj = Sin(j);
                FlatQuad(*this, slot, middle ? band.m_alpha : band.m_alpha / 3, vector3d{e * cj, 0, e * sj},
                         vector3d{(e + r) * cj, 0, (e + r) * sj}, vector3d{(e + r) * cj, -kOut * h, (e + r) * sj},
                         vector3d{e * cj, -kIn * h, e * sj}, view, false, 0, false, kWhite);
            }
        }
        return;
    default: RenderPanelColumn(slot, view); return;
    }
}

void CEffectPrim::RenderPanelColumn(int& slot, const matrix& view) {
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0) continue;
        int k = static_cast<int>(band.m_height);
        float u;
        int phase;
        if (k <= 0) {
            // A period of 0 (or less) stands still at the top of its scroll.
            u = 40.0f, phase = 0, k = 1;
        } else {
            // The phase runs over three periods because three pictures take turns. The second
            // modulo keeps it positive for negative ticks. With a period of 20, tick 47 gives
            // phase 47 and u = 14.
            phase = ((band.m_tick % (3 * k)) + 3 * k) % (3 * k);
            u = 40.0f * static_cast<float>(((band.m_tick % k) + k) % k) / static_cast<float>(k);
        }
        const int dir = band.m_segDone[1];
        if (dir == 1 || dir == 10) u = 40.0f - u;
        const float f = 0.025f * u;
        // Read as signed, so bytes from 128 up count as negative and do not squeeze. A value of 20
        // halves the heights.
        const int squeeze = static_cast<int8_t>(band.m_segDone[2]);
        const int panels = k == 1 ? 1 : 5;
        const float r = band.m_radius, depth = band.m_center.z;
        const Rgb colour = dir == 1 ? Rgb{55, 55, 255} : dir == 10 ? Rgb{255, 55, 255} : kWhite;
        const bool blend = !(dir == 1 || dir == 10);
        for (int j = 0; j < panels; ++j) {
            // Five panels need six boundaries in m_seg. With boundaries 0, 40 up to 200, the cuts
            // below hold the foot at 0 and the top at -160 while the panels between them slide.
            float y0 = u - band.m_seg[j], y1 = u - band.m_seg[j + 1];
            if (squeeze > 10) {
                y0 *= 10.0f / static_cast<float>(squeeze);
                y1 *= 10.0f / static_cast<float>(squeeze);
            }
            // The cut panels show the part of the texture that their height keeps: the
            // lowest loses the bottom of its picture, the top one keeps only its bottom.
            float vStart = 1.0f, vEnd = 0.0f;
            if (j == 0) {
                y0 = y0 - f * (y0 - y1);
                vStart = 1.0f - f;
            }
            if (j == 4) {
                y1 = y1 + (1.0f - f) * (y0 - y1);
                vEnd = 1.0f - f;
            }
            // When u jumps at the end of a period, each picture must move to the neighbouring
            // panel, or the column would visibly skip. The turn is added or subtracted to match
            // the scroll direction.
            const int base = j % 3, turn = phase / k;
            int tex = (dir == 1 || dir == 10) ? base - turn : base + turn;
            tex = ((tex % 3) + 3) % 3;
            vector3d p[4];
            // The panel faces along x or along z, at the distance m_center.z from the anchor.
            if (band.m_segDone[0] == 1)
                p[0] = {depth, y0, -r}, p[1] = {depth, y0, r}, p[2] = {depth, y1, r}, p[3] = {depth, y1, -r};
            else
                p[0] = {-r, y0, depth}, p[1] = {r, y0, depth}, p[2] = {r, y1, depth}, p[3] = {-r, y1, depth};
            EmitColorQuad(slot, band.m_alpha, p[0], p[1], p[2], p[3], view, blend ? 1 : 0, static_cast<int8_t>(tex), 0,
                          colour.r, colour.g, colour.b, vEnd, vStart, 0.0f, 1.0f, 0);
        }
    }
}
