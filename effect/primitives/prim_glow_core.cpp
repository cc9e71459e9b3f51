// The glow-and-core kinds (154 to 157): small textured quads drawn as a faint blended glow
// and a full additive core: twin rays toward the target point, pairs of music notes that
// wander off toward it, a bobbing halo note, and flakes that fall onto the ground.
#include <algorithm>

#include "actor/tol_effect.h"
#include "effect/primitives/effect_prim.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

constexpr Rgb kWhite{255, 255, 255};

// One steering pair: the current angle moves by step toward its target the short way;
// on reaching it a new target is drawn.
void Steer(float& target, float& current, float step, int base, int spread) {
    // Note the parameter order, target before current. The difference is meant for angles already
    // within 0 to 360, which is why ProcessNotePair wraps both after steering.
    const float d = current - target;
    bool reached;
    if (d >= 0 && d < 180) {
        current -= step;
        reached = current <= target;
    } else if (d < -180) {
        // Going down through zero: from 10 toward 350 the angle falls to -2, the caller wraps it
        // to 358, and the next call goes on down by the first branch.
        current -= step;
        reached = current <= target - 360;
    } else {
        current += step;
        reached = current >= target;
    }
    // The new target lies within half the spread of base: base 180 and spread 10 give 175 to 185.
    // Base 30 and spread 90 can give -15, which the caller later wraps to 345.
    if (reached) target = static_cast<float>(base - spread / 2 + RandMod(spread + 1));
}

// Corrects by a single turn, so the input must be less than one turn out of range.
float Wrapped(float a) {
    if (a < 0) return a + 360;
    if (a >= 360) return a - 360;
    return a;
}

// A note's alpha: up by 25 for its first ticks, down by 3 after tick 20; false once it
// has faded out.
bool StepNoteAlpha(float& alpha, int tick) {
    // From 0, nine ticks bring the alpha to 225. It holds through tick 20 and reaches 0 at tick
    // 95. Zero itself still counts as alive; the next tick falls below it and returns false.
    if (tick < 10) alpha = std::min(alpha + 25, 255.0f);
    if (tick > 20) alpha -= 3;
    if (alpha < 0) {
        alpha = 0;
        return false;
    }
    return true;
}

}  // namespace

bool CEffectPrim::ProcessTwinRays() {
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        ++b.m_tick;
        // From 0, fifteen ticks give 195, held through tick 20. The fall of 3 a tick reaches 0 at
        // tick 85, and tick 86 switches the band off.
        if (b.m_tick < 16) b.m_alpha = static_cast<int16_t>(std::min(b.m_alpha + 13, 255));
        if (b.m_tick > 20) b.m_alpha = static_cast<int16_t>(b.m_alpha - 3);
        if (b.m_alpha < 0) {
            b.m_alpha = 0;
            b.m_on = 0;
        }
    }
    return true;
}

void CEffectPrim::RenderTwinRays(const matrix& view) {
    int slot = 0;
    for (const EffectBand& b : m_band) {
        if (b.m_on != 1 || b.m_alpha <= 0) continue;
        const int code = b.m_segDone[0];
        const Rgb glow = code == 1 ? Rgb{255, 89, 182} : kWhite;
        const Rgb core = code == 1 ? Rgb{255, 25, 25} : code == 2 ? kWhite : Rgb{25, 25, 255};
        // The two rays lie 25 degrees either side of m_tilt. Wrap360 brings a negative sum back
        // into range: a tilt of 10 gives 345 for the first ray.
        for (int side : {-25, 25}) {
            const int a = Wrap360(b.m_tilt + side);
            const float tx = b.m_seg[0] * Cos(a), tz = b.m_seg[0] * Sin(a);
            // A ray is a flat triangle 6 units above the primitive's origin, running from base to
            // the tip t, with s set m_height to the side of t. For angle 90, length 20 and height
            // 3, t is (0, -6, 20) and s is (3, -6, 20).
            const int across = Wrap360(a - 90);
            const vector3d base{0, -6, 0};
            const vector3d s{tx + b.m_height * Cos(across), -6, tz + b.m_height * Sin(across)};
            const vector3d t{tx, -6, tz};
            // Passing base as both first and last corner folds the quad into a triangle. The glow
            // has a quarter of the alpha, 48 at the peak of 195, and goes under the core.
            FlatQuad(*this, slot, b.m_alpha / 4, base, s, t, base, view, true, 0, false, glow, true);
            FlatQuad(*this, slot, b.m_alpha, base, s, t, base, view, false, 0, false, core, true);
        }
    }
}

// Steers and fades two notes per band. m_seg[0] to m_seg[4] belong to the first and m_seg[5] to
// m_seg[9] to the second: base heading, then target and current heading, then target and current
// slope. m_seg[12] and m_seg[13] are their alphas.
bool CEffectPrim::ProcessNotePair() {
    CameraStep();
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        ++b.m_tick;
        float* seg = b.m_seg;
        Steer(seg[1], seg[2], 2, static_cast<int>(seg[0]), 90);
        // New slope targets stay within 5 degrees of 180, where the sine is below 0.09, so once
        // the slope has settled the notes drift almost level.
        Steer(seg[3], seg[4], 1, 180, 10);
        Steer(seg[6], seg[7], 2, static_cast<int>(seg[5]), 90);
        Steer(seg[8], seg[9], 1, 180, 10);
        for (int i = 0; i <= 9; ++i) seg[i] = Wrapped(seg[i]);
        // Both results are stored before they are tested, so the second note's alpha is stepped
        // even when the first has just run out. Either one running out ends the band for both.
        const bool first = StepNoteAlpha(seg[12], b.m_tick);
        const bool second = StepNoteAlpha(seg[13], b.m_tick);
        if (!first || !second) b.m_on = 0;
        const float v = b.m_height;
        b.m_shift.x += Cos(seg[2]) * v;
        b.m_shift.z += Sin(seg[2]) * v;
        // y is subtracted here and added for the second note, so equal slopes carry the two in
        // opposite vertical directions.
        b.m_shift.y -= Sin(seg[4]) * v;
        b.m_center.x += Cos(seg[7]) * v;
        b.m_center.z += Sin(seg[7]) * v;
        b.m_center.y += Sin(seg[9]) * v;
    }
    return true;
}

void CEffectPrim::RenderNotePair(const matrix& view) {
    int slot = 0;
    for (const EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        vector3d c[4];
        DiagonalCorners(b.m_radius, c);
        FaceCamera(*this, c);
        const Rgb core = b.m_segDone[0] == 1 ? Rgb{255, 50, 50} : Rgb{50, 50, 255};
        // Holds the positions by reference, so the notes must not outlive the band they are read
        // from.
        const struct {
            const vector3d& at;
            float alpha;
        } notes[2] = {{b.m_shift, b.m_seg[12]}, {b.m_center, b.m_seg[13]}};
        for (const auto& note : notes) {
            const int a = std::max(static_cast<int>(note.alpha), 0);
            const vector3d p0 = Add(c[0], note.at), p1 = Add(c[1], note.at), p2 = Add(c[2], note.at),
                           p3 = Add(c[3], note.at);
            // White glow at a third of the alpha first, then the coloured core over the same
            // corners.
            FlatQuad(*this, slot, a / 3, p0, p1, p2, p3, view, true, 0, false, kWhite, true);
            FlatQuad(*this, slot, a, p0, p1, p2, p3, view, false, 0, false, core, true);
        }
    }
}

bool CEffectPrim::ProcessHaloNote() {
    CameraStep();
    // The master's position has to be fetched first, since the centre and the resting height below
    // are built from it.
    m_pos = m_master->m_pos;
    EffectBand& b = m_band[0];
    if (b.m_on != 1) return true;
    ++b.m_tick;
    // The size pulse takes 72 ticks a round, the bob 360, so they run independently.
    b.m_seg[8] += 5;
    if (b.m_seg[8] >= 360) b.m_seg[8] -= 360;
    b.m_startAngle = static_cast<int16_t>(b.m_startAngle + 1 > 359 ? b.m_startAngle + 1 - 360 : b.m_startAngle + 1);
    b.m_center.x = m_pos.x;
    b.m_center.z = m_pos.z;
    // m_shift.y is the resting height, 6 above the master, and must be set before the centre. The
    // bob then moves the note between 9 and 3 above.
    b.m_shift.y = m_pos.y - 6;
    b.m_center.y = b.m_shift.y + 3 * Sin(b.m_startAngle);
    return true;
}

void CEffectPrim::RenderHaloNote(const matrix& view) {
    int slot = 0;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1 || b.m_alpha < 1) continue;
        if (b.m_seg[8] >= 360 || b.m_seg[8] < 0) b.m_seg[8] = 0;
        const float r = b.m_radius + 0.05f * b.m_radius * Sin(b.m_seg[8]);
        // Fresh corner angles every frame: the note jitters.
        int angle[4] = {b.m_arc, 0, 0, 0};
        // Steps of 85 to 100 degrees keep the corners in order round the circle. The three
        // together reach at most 300, so the last corner never passes the first.
        for (int i = 1; i < 4; ++i) angle[i] = angle[i - 1] + 85 + RandMod(16);
        vector3d c[4];
        for (int i = 0; i < 4; ++i) c[i] = vector3d{r * Cos(angle[i]), 0.0f, r * Sin(angle[i])};
        FaceCamera(*this, c);
        for (vector3d& p : c) p = Add(p, b.m_center);
        const int tex = b.m_segDone[0];
        FlatQuad(*this, slot, b.m_alpha, c[1], c[0], c[3], c[2], view, true, tex, true, kWhite);
        const Rgb halo = b.m_segDone[1] == 1 ? Rgb{5, 5, 255} : kWhite;
        // The halo is four additive copies at half alpha, each 0.2 off along world x or z. The
        // offsets are added after the turn to the camera, so they do not turn with it.
        for (const vector3d& d :
             {vector3d{0.2f, 0, 0}, vector3d{-0.2f, 0, 0}, vector3d{0, 0, 0.2f}, vector3d{0, 0, -0.2f}})
            FlatQuad(*this, slot, b.m_alpha / 2, Add(c[1], d), Add(c[0], d), Add(c[3], d), Add(c[2], d), view, false,
                     tex, true, halo);
    }
}

bool CEffectPrim::ProcessFallingFlakes() {
    CameraStep();
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        ++b.m_tick;
        int alpha = b.m_alpha;
        if (b.m_tick < 10) alpha += 25;
        if (alpha > 254) alpha = 255;
        // Negative y is above the ground. A flake falls by m_height a tick until it is at or past
        // 0, where it stops without being set to exactly 0: from -1 with a height of 3 it rests at
        // 2. From full alpha it then fades to 0 in 17 ticks, and the next tick ends the band.
        if (b.m_center.y < 0)
            b.m_center.y += b.m_height;
        else
            alpha -= 15;
        // x and z are worked out afresh from angle and distance, not accumulated, so while those
        // two hold the flake falls straight down.
        b.m_center.x = Cos(b.m_arc) * b.m_seg[0];
        b.m_center.z = Sin(b.m_arc) * b.m_seg[0];
        if (alpha < 0) {
            alpha = 0;
            b.m_on = 0;
        }
        b.m_alpha = static_cast<int16_t>(alpha);
    }
    return true;
}

void CEffectPrim::RenderFallingFlakes(const matrix& view) {
    // The cores by variant; another variant draws only the red rim.
    constexpr Rgb kCores[3] = {{255, 255, 255}, {255, 160, 160}, {255, 90, 90}};
    int slot = 0;
    for (const EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        const int a = std::max<int>(b.m_alpha, 0);
        vector3d c[4];
        DiagonalCorners(b.m_radius, c);
        FaceCamera(*this, c);
        const int variant = b.m_segDone[0];
        // The test also keeps the index within kCores.
        if (variant < 3)
            FlatQuad(*this, slot, a, Add(c[0], b.m_center), Add(c[1], b.m_center), Add(c[2], b.m_center),
                     Add(c[3], b.m_center), view, false, 0, false, kCores[variant], true);
        vector3d w[4];
        // Scaling comes before the centre is added, so the rim grows 10 percent about the flake's
        // own middle. Scaling the finished corners would push it away from the origin.
        for (int i = 0; i < 4; ++i) w[i] = Add(Scale(c[i], 1.1f), b.m_center);
        FlatQuad(*this, slot, a, w[0], w[1], w[2], w[3], view, false, 0, false, Rgb{255, 1, 1}, true);
    }
}
