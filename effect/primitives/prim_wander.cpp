// Wandering lights and sparkle squares (kinds 130 and 132): lights that drift on random
// oscillators and squares that grow, fade and come back.
#include <cstdlib>

#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

// Oscillator i of a band: up by 3, down by 2, between random turning points.
void Oscillate(float& cur, float& target) {
    // Both values are whole degrees in 0..359. Passing the target on the way up draws a new one
    // below the current angle: 98 with a target of 100 becomes 101 and draws 0 to 100, so the next
    // call turns downward.
    if (cur < target) {
        cur += 3;
        if (cur > 359) cur = 359;
        if (cur > target) target = static_cast<float>(RandMod(static_cast<int>(cur)));
    } else {
        cur -= 2;
        if (cur < 0) cur = 0;
        // The draw mirrors the one above: at 100 the new target lies in 260..359. At 0 RandMod
        // returns 0 without drawing, the target becomes 359 and the angle climbs again. From a
        // high angle the new target may still lie below, and the descent goes on.
        if (cur <= target) target = static_cast<float>(359 - RandMod(static_cast<int>(cur)));
    }
}

// Gives a signed view of the same byte, so that counters can drop below zero and writes still land
// in the band.
int8_t& Signed(uint8_t& b) { return reinterpret_cast<int8_t&>(b); }

}  // namespace

// Runs the brightness of one light after it has drifted. A light out of bounds dims until it can
// be moved unseen; one inside blinks at random. It relies on ProcessWanderLights having added 1 to
// the brightness earlier in the same tick.
void CEffectPrim::WanderLightCheck(EffectBand& band, int light, vector3d& at, bool out, bool bob) {
    int8_t& bright = Signed(band.m_segDone[11 + light]);
    int8_t& blink = Signed(band.m_segDone[7 + light]);
    if (out) {
        // With the 1 the caller adds back, the light loses about 1 per tick, so from 120 it takes
        // 118 ticks until it is dark enough to move.
        bright = static_cast<int8_t>(bright - 2);
        if (bright <= 1) {
            if (bob) {
                at = vector3d{0, 0, 0};
                // Restarting the tick also restarts the 3000-tick life that sent the bobbing light
                // out.
                band.m_tick = 0;
            } else {
                // The new place is -15 to 15 on both axes, well inside the limit of 30, and the
                // height is kept.
                at.x = static_cast<float>(RandMod(31) - 15);
                at.z = static_cast<float>(RandMod(31) - 15);
            }
        }
        return;
    }
    // The draw comes first in the condition, so one random number is used per call even when no
    // blink can start. Moving the other tests ahead of it would shift the sequence for all later
    // draws.
    if (RandMod(bob ? 20 : 125) == 0 && bright > 100 && blink == 0) blink = 1;
    // A blink that starts now counts to 2 in the same call. Up to 90 the light sinks to 0 and
    // stays dark, from 91 to 119 it climbs back, and 120 ends the blink, which keeps the counter
    // within a signed byte.
    if (blink >= 1) {
        blink = static_cast<int8_t>(blink + 1);
        if (blink <= 90) {
            bright = static_cast<int8_t>(bright - 6 < 0 ? 0 : bright - 6);
        } else if (blink <= 119) {
            bright = static_cast<int8_t>(bright + 4 > 120 ? 120 : bright + 4);
        } else {
            blink = 0;
        }
    }
}

bool CEffectPrim::ProcessWanderLights() {
    // FaceCamera turns the squares by the angles of this step when they are drawn.
    CameraStep();
    m_pos = m_master->m_pos;
    for (EffectBand& band : m_band) {
        // Bands that are off count too, since the test comes after the increment.
        ++band.m_tick;
        if (band.m_on != 1) continue;
        const bool bob = band.m_segDone[0] == 1;
        const float rate = bob ? 0.03f : 0.05f;
        for (int l = 0; l < (bob ? 1 : 4); ++l) {
            int8_t& b = Signed(band.m_segDone[11 + l]);
            if (b < 120) b = static_cast<int8_t>(b + 1);
        }
        // m_seg holds eight pairs of angle and target. All eight advance even for a bobbing band,
        // which reads only the first.
        for (int i = 0; i < 8; ++i) Oscillate(band.m_seg[2 * i], band.m_seg[2 * i + 1]);
        const auto s = [&](int i) { return Sin(static_cast<int>(band.m_seg[2 * i])); };
        if (bob) {
            band.m_shift.y += rate * s(0);
        } else {
            // The sine of a wandering angle serves as speed, so a light moves at most 0.05 per
            // tick on each axis and changes direction smoothly.
            band.m_shift.x += rate * s(0);
            band.m_shift.z += rate * s(1);
        }
        const auto beyond = [](float v, bool inclusive) {
            const int a = std::abs(static_cast<int>(v));
            return inclusive ? a >= 30 : a > 30;
        };
        // A bobbing light moves only in y, so with x and z at 0 it is the tick count that sends it
        // out.
        const bool out0 = (bob && band.m_tick > 3000) || beyond(band.m_shift.x, true) || beyond(band.m_shift.z, true);
        WanderLightCheck(band, 0, band.m_shift, out0, bob);
        // The bobbing light holds the tick: the bands after it wait for the next one.
        if (bob) break;
        band.m_center.x -= rate * s(2);
        band.m_center.z -= rate * s(3);
        WanderLightCheck(band, 1, band.m_center, beyond(band.m_center.x, true) || beyond(band.m_center.z, true), false);
        band.m_to.x += rate * s(4);
        band.m_to.z -= rate * s(5);
        const auto outer = [&](const vector3d& p) {
            const int x = std::abs(static_cast<int>(p.x)), z = std::abs(static_cast<int>(p.z));
            return x > 30 || (x < 30 && z > 30);
        };
        WanderLightCheck(band, 2, band.m_to, outer(band.m_to), false);
        band.m_from.x -= rate * s(6);
        band.m_from.z += rate * s(7);
        WanderLightCheck(band, 3, band.m_from, outer(band.m_from), false);
    }
    return true;
}

void CEffectPrim::RenderWanderLights(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        vector3d sq[4];
        // One square is built and turned to the camera once per band, then shifted to the four
        // light positions.
        DiagonalCorners(band.m_radius, sq);
        FaceCamera(*this, sq);
        Rgb colour{70, 120, 100};
        switch (band.m_segDone[5]) {
        case 7: colour = {250, 70, 100}; break;
        case 8: colour = {250, 250, 10}; break;
        case 10: colour = {250, 250, 250}; break;
        default: break;
        }
        const vector3d* lights[4] = {&band.m_shift, &band.m_center, &band.m_to, &band.m_from};
        for (int l = 0; l < 4; ++l) {
            // Full brightness of 120 gives an alpha of 240. A bobbing band passes through here
            // with all four lights too, though Process raises only the first one's brightness.
            int alpha = 2 * static_cast<int8_t>(band.m_segDone[11 + l]);
            if (alpha < 0) alpha = 0;
            FlatQuad(*this, slot, alpha, Add(sq[0], *lights[l]), Add(sq[1], *lights[l]), Add(sq[2], *lights[l]),
                     Add(sq[3], *lights[l]), view, false, 0, false, colour);
        }
    }
}

bool CEffectPrim::ProcessSparkleSquares() {
    m_pos = m_master->m_pos;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int t = ++band.m_tick;
        // A tick that starts negative delays the square; nothing grows or fades until it is above
        // 0.
        if (t <= 0) continue;
        band.m_arc = static_cast<int16_t>(band.m_arc + 1 >= 360 ? band.m_arc + 1 - 360 : band.m_arc + 1);
        band.m_height *= 1.02f;
        // A square starting at 10 passes 20 on its 36th tick and only then begins to fade. An
        // alpha of 200 lasts 67 ticks from there, so one round takes 102 ticks.
        if (band.m_height > 20) {
            band.m_alpha = static_cast<int16_t>(band.m_alpha - 3);
            if (band.m_alpha <= 0) {
                // Modes below 2 come back without end at alpha 200. The others return at 100, and
                // the first fade that finishes after tick 300 switches the band off, so a square
                // is not cut short halfway.
                if (band.m_seg[5] < 2) {
                    band.m_height = 10, band.m_startAngle = static_cast<int16_t>(RandMod(360)), band.m_alpha = 200;
                } else if (t > 300) {
                    band.m_alpha = 0, band.m_on = 0;
                } else {
                    band.m_height = 10, band.m_startAngle = static_cast<int16_t>(RandMod(360)), band.m_alpha = 100;
                }
            }
        }
        // The drawn size breathes between 0.8 and 1.0 of m_height, one full swing in 360 ticks.
        band.m_seg[2] = 0.1f * band.m_height * Sin(static_cast<int>(band.m_arc)) + 0.9f * band.m_height;
        if (band.m_seg[2] < 0) band.m_seg[2] = 0;
    }
    return true;
}

void CEffectPrim::RenderSparkleSquares(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0 || band.m_tick <= 0) continue;
        const float size = band.m_seg[2];
        const float hs = size * 0.5f;
        // The two lower corners lie half a size out in opposite directions, which makes an upright
        // square through the centre, turned by m_startAngle.
        const int a = Deg(static_cast<int>(band.m_startAngle));
        const int b = a + 180 >= 360 ? a + 180 - 360 : a + 180;
        // The square spans half its size above and below a centre raised by m_seg[4]: size 10 and
        // m_seg[4] of 4 give y from 1 to -9.
        const float y0 = hs - band.m_seg[4];
        // m_shift and m_center are rewritten on every draw and hold only the two lower corners, so
        // nothing else can be kept in them for this kind.
        band.m_shift = vector3d{Cos(a) * hs, y0, Sin(a) * hs};
        band.m_center = vector3d{Cos(b) * hs, y0, Sin(b) * hs};
        const vector3d q2{band.m_center.x, y0 - size, band.m_center.z};
        const vector3d q3{band.m_shift.x, y0 - size, band.m_shift.z};
        const float sel = band.m_seg[3];
        // A selector outside 0..3 takes the base of 0, the launching scripts' usual one.
        const uint8_t c = sel == 1 ? 5 : sel == 2 ? 55 : sel == 3 ? 155 : 105;
        // The same field decides in ProcessSparkleSquares whether the square returns for ever.
        // Values 2 to 8 pick a tint and set front; others keep the blue one without it.
        const float mode = band.m_seg[5];
        Rgb colour{c, c, 255};
        bool front = true;
        if (mode == 2)
            colour = {c, 255, c};
        else if (mode == 3)
            colour = {c, c, 255};
        else if (mode == 4)
            colour = {255, 255, c};
        else if (mode == 5)
            colour = {255, c, c};
        else if (mode == 6)
            colour = {255, c, 255};
        else if (mode == 7)
            colour = {c, 255, 255};
        else if (mode == 8)
            colour = sel == 3 ? Rgb{255, 255, 255} : Rgb{c, c, c};
        else
            front = false;
        if (size > 0)
            FlatQuad(*this, slot, band.m_alpha, band.m_shift, band.m_center, q2, q3, view, false, 0, false, colour,
                     front);
    }
}
