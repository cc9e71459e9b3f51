// Ring walls, hoops and rainbow (kinds 62, 73, 74, 77, 91 and 93): rings of up to 21
// segments around the primitive.
#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

int16_t Floor0(int v) { return static_cast<int16_t>(v < 0 ? 0 : v); }
// Takes off at most one turn: 360 becomes 0 and 364 becomes 4, while a negative value passes
// through. The steps added before it must therefore stay below a full turn.
int16_t Wrap359(int v) { return static_cast<int16_t>(v > 359 ? v - 360 : v); }

}  // namespace

// Steps each running band once per call, by rules that depend on the kind. m_yaw is no angle here:
// in kinds 62 and 73 it picks a variant of the band's timing and brightness.
bool CEffectPrim::ProcessRingWall() {
    // These four kinds are carried along by their master; 62 and 93 stay where they were placed.
    if (m_primId == 73 || m_primId == 74 || m_primId == 77 || m_primId == 91) m_pos = m_master->m_pos;
    for (EffectBand& band : m_band) {
        if (m_primId == 93 ? band.m_on == 0 : band.m_on != 1) continue;
        // A negative tick works as a launch delay for kinds 62 and 91, which test old. A band
        // launched at -5 spends five calls counting to 0 and takes its first real step on the
        // sixth, with t = 1.
        const int old = band.m_tick;
        const int t = ++band.m_tick;
        switch (m_primId) {
        case 62: {
            if (old < 0) break;
            band.m_startAngle = Wrap359(band.m_startAngle + 5);
            band.m_arc = static_cast<int16_t>(band.m_arc + 3);
            // The arc opens by 3 degrees a tick until it meets this limit, so from 0 a 120-degree
            // wall needs 40 ticks. RingWallPoints divides the arc by 21, so nothing shows until it
            // has reached 21 degrees.
            const int most = band.m_yaw == 2 ? 180 : 120;
            if (band.m_arc > most) band.m_arc = static_cast<int16_t>(most);
            if (band.m_yaw == 1) {
                if (t > 20) {
                    band.m_alpha = Floor0(band.m_alpha - 2);
                    band.m_radius += 0.1f;
                }
            } else if (band.m_yaw == 2) {
                if (t > 50) band.m_alpha = Floor0(band.m_alpha - 1);
                if (t > 12) band.m_radius += 0.1f;
            }
            // Past tick 1400 this comes on top of the variant's own fade, so variant 1 then loses
            // 5 a tick. Variant 3 is exempt and keeps its brightness. The result can drop below 0,
            // hence the floor on the next line.
            if (t > 1400 && band.m_yaw != 3) band.m_alpha = static_cast<int16_t>(band.m_alpha - 3);
            band.m_alpha = Floor0(band.m_alpha);
            // The fade-in covers ticks 1 to 11: from 0, variant 2 reaches 11 and the others 110.
            if (t <= 11) {
                if (band.m_yaw == 2) {
                    band.m_alpha = static_cast<int16_t>(band.m_alpha + 1);
                } else {
                    band.m_alpha = static_cast<int16_t>(band.m_alpha + 10);
                    if (band.m_alpha > 250) band.m_alpha = 250;
                }
            }
            break;
        }
        case 73:
            if (band.m_tilt < 0) band.m_tilt = 0;
            band.m_startAngle = Wrap359(band.m_startAngle);
            // Eight ticks of fade-in, then a quick end. From 0 a plain band reaches 80 and goes
            // 50, 20, off; one with m_yaw set reaches 40 and goes 10, off. The band is switched
            // off only when alpha falls below 0, not when it equals 0.
            if (old >= 8) {
                band.m_alpha = static_cast<int16_t>(band.m_alpha - 30);
                if (band.m_alpha < 0) band.m_on = 0, band.m_alpha = 0;
            } else if (band.m_yaw != 0) {
                band.m_alpha = static_cast<int16_t>(band.m_alpha + 5);
                if (band.m_alpha > 40) band.m_alpha = 40;
            } else {
                band.m_alpha = static_cast<int16_t>(band.m_alpha + 10);
                if (band.m_alpha > 80) band.m_alpha = 80;
            }
            break;
        case 74:
            if (t <= 10 && band.m_alpha < 100) ++band.m_alpha;
            break;
        case 77:
            // For kinds 77 and 91 m_seg holds no edge heights: m_seg[1] is the turn per tick and
            // m_seg[0] the vertical offset used when drawing. The sum is cut to whole degrees each
            // tick, so 10 + 2.7 gives 12 and the fraction is not carried over.
            band.m_startAngle = Wrap359(static_cast<int>(static_cast<float>(band.m_startAngle) + band.m_seg[1]));
            break;
        case 91:
            if (old >= 0) {
                // From 0, alpha climbs to 50 by tick 25, holds until 70 and is back at 0 on tick
                // 95. The band stays on after that.
                if (t <= 25) band.m_alpha = static_cast<int16_t>(band.m_alpha + 2);
                if (t > 70) band.m_alpha = static_cast<int16_t>(band.m_alpha - 2);
                band.m_alpha = Floor0(band.m_alpha);
                ++band.m_tilt;
                // The tilt advances by 1 or 2 degrees a tick at random, which keeps bands launched
                // together from tumbling in step.
                if (Rand() % 2 == 0) ++band.m_tilt;
                band.m_radius *= 1.01f;
                band.m_tilt = Wrap359(band.m_tilt);
                band.m_startAngle = Wrap359(static_cast<int>(static_cast<float>(band.m_startAngle) + band.m_seg[1]));
            }
            break;
        default:  // 93
            // Half a turn while brightening, half a turn while dimming: from 0, alpha peaks at 180
            // on tick 180 and is 0 again on tick 360, after which the angle stands still.
            if (t <= 180) {
                ++band.m_alpha;
                ++band.m_startAngle;
            } else if (t <= 360) {
                --band.m_alpha;
                ++band.m_startAngle;
            }
            if (band.m_alpha < 0) band.m_alpha = 0;
            if (band.m_alpha > 249) band.m_alpha = 250;
            band.m_tilt = Wrap359(band.m_tilt);
            break;
        }
    }
    return true;
}

// Walks along the arc, works out an inner and an outer point at each angle and joins each pair to
// the one before it with a quad. slot is shared with the caller, so successive bands continue the
// same numbering.
void CEffectPrim::RingWallPoints(int& slot, EffectBand& band, const matrix& view, int passes) {
    const int a = band.m_arc;
    int step = 0;
    bool inclusive = true, closes = true;
    switch (m_primId) {
    // Kind 62 leaves out the end angle, the others include it. At 360 degrees the default step is
    // 18, giving 21 points with the last one back on the first. Kind 74 takes 11 points per pass.
    case 62: step = a / 21, inclusive = false; break;
    case 74: step = a / 10, closes = false; break;
    default: step = a / 20; break;
    }
    // Short arcs give no step and would sweep for ever: they draw nothing.
    if (step <= 0) return;
    const float r = band.m_radius, h = band.m_height;
    const int t = band.m_tilt;
    const float ct = Cos(t), st = Sin(t);
    int k = 0;
    vector3d prevIn{}, prevOut{};
    for (int pass = 0; pass < passes; ++pass) {
        for (int sigma = 0; inclusive ? sigma <= a : sigma < a; sigma += step) {
            // The second addition and modulo bring a negative sum into the table's range: -10
            // becomes 350.
            int idx = ((band.m_startAngle + sigma) % 360 + 360) % 360;
            if (closes && a == 360 && k == 20) idx = Deg(static_cast<int>(band.m_startAngle));
            const float ci = Cos(idx), si = Sin(idx);
            vector3d in, out;
            switch (m_primId) {
            case 62:
                in = vector3d{r * ci, -h, r * si};
                out = Add(in, Scale(vector3d{ct * ci, -st, ct * si}, band.m_seg[k]));
                break;
            case 73:
                in = vector3d{r * ci, -3.0f, r * si};
                // The tilt swings the wall about its lower rim: at 0 it lies flat and reaches
                // radius r + h, at 90 it stands upright with its top at -(h + 3), as negative y is
                // up.
                out = vector3d{r * ci + h * ct * ci, -(h * st + 3.0f), r * si + h * ct * si};
                break;
            case 74:
                in = vector3d{r * ci, 0, r * si};
                out = Add(in, Scale(vector3d{ct * ci, -st, ct * si}, band.m_seg[k]));
                break;
            default: {  // 77, 91
                // A hoop of height 2h tilted as a whole about the z axis, its two edges lying h to
                // either side of the middle circle, then shifted vertically by m_seg[0].
                const float y0 = band.m_seg[0];
                in = vector3d{r * ct * ci - h * st, h * ct + r * st * ci + y0, r * si};
                out = vector3d{r * ct * ci + h * st, r * st * ci - h * ct + y0, r * si};
                break;
            }
            }
            // The very first point has no predecessor. On later passes the first point is joined
            // to the last one of the pass before, since prevIn and prevOut carry over.
            const bool first = pass == 0 && sigma == 0;
            if (!first && (m_primId != 73 || band.m_alpha > 0))
                EmitQuad(slot, k - 1 < 0 ? 0 : k - 1, band.m_alpha, prevIn, in, out, prevOut, view, 0);
            prevIn = in, prevOut = out;
            // k stops at 20, the last entry of m_seg. An arc of 120 in kind 62 has step 5 and 24
            // points, so its last four share m_seg[20]. k also runs on across passes, so kind 74
            // uses the second half of m_seg on its second pass.
            k = k < 20 ? k + 1 : 20;
        }
    }
}

void CEffectPrim::RenderRingWall(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        switch (m_primId) {
        case 62:
            if (band.m_arc > 0) RingWallPoints(slot, band, view, 1);
            break;
        case 73:
            if (band.m_arc >= 0 && slot < 256) RingWallPoints(slot, band, view, 1);
            break;
        case 74: RingWallPoints(slot, band, view, 10); break;
        default:
            if (band.m_arc >= 0) RingWallPoints(slot, band, view, 1);
            break;
        }
    }
}

// Draws seven concentric stripes per band, the first in the list outermost. The points lie on an
// upright ellipse twice as high as it is wide, turned about the vertical axis by the band's tilt.
void CEffectPrim::RenderRainbow(const matrix& view) {
    static constexpr Rgb kStripe[7] = {{255, 0, 0}, {255, 126, 0},  {255, 255, 0}, {0, 255, 0},
                                       {0, 0, 255}, {115, 50, 200}, {255, 0, 255}};
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0) continue;
        // An arc below 20 gives a step of 0, which would never end the sweep, so it is skipped.
        const int s = band.m_arc / 20;
        if (s <= 0) continue;
        const float r = band.m_radius;
        const int tt = band.m_tilt;
        const auto pt = [&](float k, int a) {
            return vector3d{k * r * Cos(a) * Cos(tt), 2.0f * k * r * Sin(a), k * r * Cos(a) * Sin(tt)};
        };
        for (int d = 0; d < 7; ++d) {
            // Each stripe is 5% of the radius wide and starts where the last one ended: the first
            // spans 1.00 to 0.95, the seventh 0.70 to 0.65.
            const float f = 1.0f - 0.05f * static_cast<float>(d), e = 1.0f - 0.05f * static_cast<float>(d + 1);
            int segment = 0;
            // The end angle is included and each quad reaches s further, so an arc of 180 draws 21
            // quads of 9 degrees and covers 189.
            for (int sigma = 0; sigma <= band.m_arc; sigma += s) {
                const int a0 = Deg(band.m_startAngle + sigma) % 360;
                const int a1 = Deg(a0 + s) % 360;
                EmitQuadAlongV(slot, segment, band.m_alpha, pt(f, a1), pt(e, a1), pt(e, a0), pt(f, a0), view, 0,
                               kStripe[d].r, kStripe[d].g, kStripe[d].b);
                if (segment < 20) ++segment;
            }
        }
    }
}
