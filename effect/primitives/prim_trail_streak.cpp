// Trail streak primitives (kinds 100, 101, 102 and 70): a phase history per band drawn
// as a three-sided tube that fades along its tail.
#include <cmath>

#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

// The history length a band names, kept inside its 21 entries.
int HistoryLength(const EffectBand& band) {
    // The fraction is dropped and the result held to 0 to 20, because ShiftHistory writes entry n
    // itself and 20 is the last index.
    const int n = static_cast<int>(band.m_from.y);
    return n < 0 ? 0 : n > 20 ? 20 : n;
}

// Copies from the tail forward so no entry is overwritten before it is read. Entry 0 stays as the
// head, and withDone moves the bounce counts along with the angles they belong to.
void ShiftHistory(EffectBand& band, int n, bool withDone) {
    for (int j = n; j >= 1; --j) {
        band.m_seg[j] = band.m_seg[j - 1];
        if (withDone) band.m_segDone[j] = band.m_segDone[j - 1];
    }
}

int16_t Floor0(int v) { return static_cast<int16_t>(v < 0 ? 0 : v); }

// Keeps the low eight bits, so 270 becomes 14 rather than 255.
uint8_t Byte(int v) { return static_cast<uint8_t>(v & 0xFF); }

}  // namespace

bool CEffectPrim::ProcessTrailStreak() {
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int t = ++band.m_tick;
        // A tick that starts below zero works as a delay: the band neither moves here nor is drawn
        // by RenderTrailStreak until it passes 0.
        if (t <= 0) continue;
        switch (m_primId) {
        case 100:
            if (t > 35) band.m_alpha = Floor0(band.m_alpha - 5);
            band.m_seg[0] += 6;
            // From 0 the head reaches 180 after 30 ticks and stops. The shift goes on, so the tail
            // runs up into the landing point while alpha fades from tick 36.
            if (band.m_seg[0] > 180) band.m_seg[0] = 180;
            ShiftHistory(band, HistoryLength(band), true);
            // The centre follows the master each tick, so the whole streak moves with it, tail
            // included.
            band.m_center = m_master->m_pos;
            break;
        case 101:
            band.m_radius += 0.4f;
            if (band.m_radius > 15) band.m_alpha = static_cast<int16_t>(band.m_alpha - 2);
            if (t <= 25) band.m_alpha = static_cast<int16_t>(band.m_alpha + 5 + Rand() % 4);
            band.m_alpha = Floor0(band.m_alpha);
            // The whole arc is laid down in the first tick and its angles then stay put; only the
            // radius grows. From 0 with a length of 20, the entries run from 180 at the head to 9
            // at the tail.
            if (t == 1) {
                for (int i = 0; i < 21; ++i) {
                    band.m_seg[0] += 9;
                    if (band.m_seg[0] > 180)
                        band.m_seg[0] = 180;
                    else
                        ShiftHistory(band, HistoryLength(band), true);
                }
            }
            break;
        case 102: {
            band.m_radius += 0.6f;
            if (t <= 10) band.m_alpha = static_cast<int16_t>(band.m_alpha + 15 + Rand() % 6);
            if (t > 20) band.m_alpha = static_cast<int16_t>(band.m_alpha - 5);
            band.m_alpha = Floor0(band.m_alpha);
            const int n = HistoryLength(band);
            // Fills the history with a wave in steps of 18 degrees. The step that wraps past 360
            // is not shifted in.
            if (t == 1) {
                for (int i = 0; i < 21; ++i) {
                    band.m_seg[0] += 18;
                    if (band.m_seg[0] >= 360)
                        band.m_seg[0] -= 360;
                    else
                        ShiftHistory(band, n, false);
                }
            } else {
                // On later ticks the stored angles advance together by 8 degrees, so the wave
                // ripples while its spacing stays.
                for (int j = 0; j <= n; ++j) {
                    band.m_seg[j] += 8;
                    if (band.m_seg[j] >= 360) band.m_seg[j] -= 360;
                    if (band.m_seg[j] < 0) band.m_seg[j] += 360;
                }
            }
            break;
        }
        default:  // 70
            if (t > 35) band.m_alpha = Floor0(band.m_alpha - 5);
            band.m_seg[0] += 8;
            // Each half turn is one bounce, and the surplus angle carries over: 176 plus 8 gives 4
            // with the count one higher. The count is shifted with the angle, so the tail stays on
            // the earlier bounce.
            if (band.m_seg[0] > 180) {
                band.m_segDone[0] = static_cast<uint8_t>(band.m_segDone[0] + 1);
                band.m_seg[0] -= 180;
            }
            ShiftHistory(band, 20, true);
            break;
        }
    }
    return true;
}

// Gives a point relative to the band's centre: a distance d along the ground heading m_tilt and a
// height y, negative being up.
vector3d CEffectPrim::TrailStreakPoint(const EffectBand& band, int i) const {
    const int h = band.m_tilt;
    const float r = band.m_radius;
    const float a = band.m_seg[i];
    float d = 0, y = 0;
    switch (m_primId) {
    case 102:
        // Distance comes from the entry's index and only the height from its angle, so the wave
        // runs outward along a straight line.
        d = static_cast<float>(i) / 5.0f * r;
        y = -15.0f * band.m_from.x * Sin(a);
        break;
    case 70: {
        const int bounces = band.m_segDone[i];
        float k = 1.0f;
        // Each finished bounce adds its full span, and the next is 0.7 times as large. With radius
        // 10, two bounces and angle 90, d is 20 + 14 + 4.9 = 38.9 and y is -7.35.
        for (int b = 0; b < bounces; ++b) {
            d += 2.0f * r * k;
            k *= 0.7f;
        }
        if (a > 0) d += a / 90.0f * r * k;
        y = -1.5f * r * Sin(a) * k;
        break;
    }
    default:
        // Angles 0 to 180 cover twice the radius, with the peak halfway. Radius 10 and m_from.x 1
        // give d 10 and y -10 at 90 degrees, then d 20 back at ground level at 180.
        d = a > 0 ? a / 90.0f * r : 0.0f;
        y = -r * Sin(a) * band.m_from.x;
        break;
    }
    return vector3d{d * Cos(h), y, d * Sin(h)};
}

void CEffectPrim::RenderTrailStreak(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0 || band.m_tick <= 0) continue;
        const bool history = m_primId != 70;
        if (history && !(band.m_from.y > 0)) continue;
        const int n = HistoryLength(band);
        if (m_primId == 100 && band.m_yaw < 0) continue;
        // Segment i joins entries i and i + 1, so last may be at most 19 for the 21 points. A
        // history too short for one segment leaves last below first and the band is skipped.
        int first = 0, last = 0;  // segments first..last inclusive
        if (m_primId == 100)
            first = 0, last = n - 1;
        else if (m_primId == 70)
            first = 0, last = 19;
        else
            first = 1, last = n - 1 < 18 ? n - 1 : 18;
        if (last < first) continue;
        // Every entry the segments join gets its point, and its jitter, once per frame.
        vector3d pts[21];
        for (int i = first; i <= last + 1; ++i) {
            pts[i] = TrailStreakPoint(band, i);
            if (m_primId == 101) {
                // Jitter of -0.3 to 0.3 on each axis. It is stored in pts, so two neighbouring
                // segments meet at the same shaken point and the tube does not tear.
                pts[i].x += static_cast<float>(Rand() % 7) * 0.1f - 0.3f;
                pts[i].y += static_cast<float>(Rand() % 7) * 0.1f - 0.3f;
                pts[i].z += static_cast<float>(Rand() % 7) * 0.1f - 0.3f;
                pts[i].y -= 2.0f;
            } else if (m_primId == 102) {
                pts[i].x += static_cast<float>(Rand() % 11) * 0.1f - 0.5f;
                pts[i].y += static_cast<float>(Rand() % 11) * 0.1f - 0.5f;
                pts[i].z += static_cast<float>(Rand() % 11) * 0.1f - 0.5f;
                pts[i].y -= 8.0f;
            }
        }
        for (int i = first; i <= last; ++i) {
            int alpha = 0;
            switch (m_primId) {
            case 100: alpha = band.m_alpha - 10 * i; break;
            case 101: alpha = band.m_alpha - 5 * i; break;
            // Brightest in the middle and faint at both ends: band alpha 200 gives 80 at segment
            // 1, 200 at segments 9 and 10, and 80 at segment 18.
            case 102: alpha = i <= 9 ? band.m_alpha - 135 + 15 * i : band.m_alpha + 150 - 15 * i; break;
            default: alpha = band.m_alpha - 5 * i; break;
            }
            if (alpha <= 0) continue;
            int16_t heading = 0;
            VectorToAngle(pts[i].x - pts[i + 1].x, pts[i].z - pts[i + 1].z, &heading);
            // A quarter turn from the segment's heading gives the sideways direction in which the
            // tube's cross-section is spread.
            int dir = heading + 90;
            if (dir >= 360) dir -= 360;
            const vector3d start = Add(pts[i], band.m_center), end = Add(pts[i + 1], band.m_center);
            // The pass at 0 degrees only sets prev; those at 120, 240 and 360 each draw one side,
            // the last closing the triangle. colourOf is called per side, so a random colour
            // differs from side to side.
            const auto tube = [&](float w, float lift, int a, auto colourOf) {
                vector3d prev{};
                for (int t = 0; t <= 360; t += 120) {
                    const vector3d cur{w * Cos(t) * Cos(dir), w * Sin(t) + lift, w * Cos(t) * Sin(dir)};
                    if (t > 0)
                        FlatQuad(*this, slot, a, Add(start, cur), Add(end, cur), Add(end, prev), Add(start, prev), view,
                                 false, 0, true, colourOf());
                    prev = cur;
                }
            };
            const float w = band.m_height;
            switch (m_primId) {
            case 100: {
                Rgb c;
                if (band.m_yaw == 0)
                    c = {255, 200, Byte(30 * i)};
                else if (band.m_yaw == 1)
                    c = {Byte(22 * i + 10), Byte(22 * i + 10), 255};
                else if (band.m_yaw == 2)
                    c = {255, 200, Byte(50 * i)};
                else
                    c = {Byte(30 * i + 105), Byte(30 * i + 105), Byte(30 * i + 105)};
                tube(w, -5.0f, alpha, [&] { return c; });
                // Style 3 gets a second blue tube, four times as wide at half the alpha, as a glow
                // around the first. An alpha of 1 halves to 0 and is skipped.
                const int wide = static_cast<int>(static_cast<float>(alpha) * 0.5f);
                if (band.m_yaw == 3 && wide > 0) tube(4.0f * w, -5.0f, wide, [] { return Rgb{0, 0, 255}; });
                break;
            }
            case 101:
                if (band.m_arc == 3) {
                    tube(w, 0.0f, alpha, [] {
                        const int red = 200 + Rand() % 50;
                        const int green = Rand() % 100;
                        return Rgb{Byte(red), Byte(green), 255};
                    });
                } else {
                    const Rgb c{Byte(6 * i), Byte(6 * i), 255};
                    tube(w, 0.0f, alpha, [&] { return c; });
                }
                break;
            case 102:
                tube(w, 0.0f, alpha, [] {
                    const int red = Rand() % 121;
                    const int green = Rand() % 121;
                    return Rgb{Byte(red), Byte(green), 255};
                });
                break;
            default: {
                Rgb c;
                // The tail grows paler with the index. At segment 19 the sums reach 193 here and
                // 143 in the other styles, so Byte does not wrap them.
                if (band.m_yaw == 2)
                    c = {255, Byte(7 * i + 60), Byte(7 * i + 60)};
                else if (band.m_yaw == 8)
                    c = {Byte(7 * i + 10), Byte(7 * i + 10), 255};
                else
                    c = {255, 200, Byte(7 * i + 10)};
                tube(w, 0.0f, alpha, [&] { return c; });
                break;
            }
            }
        }
    }
}
