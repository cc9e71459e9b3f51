// The radial burst kinds (162 to 166): four arms per primitive in a plane above it, each
// band one arm in its own direction: thin rays, blades, chevrons running inward on a
// straight or a bending path, and bent strips whose texture scrolls outward.
#include <algorithm>

#include "actor/tol_effect.h"
#include "effect/primitives/effect_prim.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

// The arm point at distance r in direction theta of a band's plane.
vector3d ArmPoint(const EffectBand& b, int theta, float r) {
    // The plane contains the z axis and is tilted about it by m_startAngle: 0 keeps it level, 90
    // stands it upright. m_seg[0] is its height offset, so with no tilt, theta 90 and r 10 give
    // (0, m_seg[0], 10).
    const int s = b.m_startAngle;
    return vector3d{r * Cos(theta) * Cos(s), b.m_seg[0] + r * Cos(theta) * Sin(s), r * Sin(theta)};
}

// This offset is level and leaves out m_seg[0], so adding it to an ArmPoint counts the height only
// once.
vector3d Along(int angle, float d) { return vector3d{d * Cos(angle), 0.0f, d * Sin(angle)}; }

constexpr Rgb kChevronBlue{105, 105, 255};

// The bend points of the spiral path: past each one the path turns a further 5 degrees.
constexpr float kBends[] = {20, 33, 46, 59, 71, 84};

// The centre of a spiral chevron at path length d, and the direction it faces there.
vector3d SpiralCentre(int t, float d, int& facing) {
    // With t 0 and d 40, the path runs 20 units at 0 degrees, 13 at 5 degrees and the last 7 at 10
    // degrees, so facing becomes 10. The bends must stay in ascending order because the loop stops
    // at the first one not passed.
    vector3d c{};
    float last = 0;
    int passed = 0;
    for (float bend : kBends) {
        if (!(d > bend)) break;
        c = Add(c, Along(Wrap360(t + 5 * passed), bend - last));
        last = bend;
        ++passed;
    }
    facing = Wrap360(t + 5 * passed);
    return Add(c, Along(facing, d - last));
}

}  // namespace

namespace {

// One tick of a burst kind: the arms follow the effect; all but the rays step their
// texture frame, and the chevrons and strips run their phases.
void StepBurst(CEffectPrim& p) {
    p.m_pos = p.m_master->m_pos;
    const int kind = p.m_primId;
    for (EffectBand& b : p.m_band) {
        if (b.m_on != 1) continue;
        ++b.m_tick;
        // Rays keep only the tick count and position from this function. A band with a tick of 0
        // or less is still waiting and must not advance its phases.
        if (kind == 162 || b.m_tick <= 0) continue;
        if (kind == 165) b.m_alpha = static_cast<int16_t>(std::min(b.m_alpha + 2, 255));
        b.m_seg[1] += 1.0f;
        // The frame counter stays from 0 to m_texCount - 1; with no textures it is reset to 0
        // every tick.
        if (b.m_seg[1] >= static_cast<float>(p.m_texCount)) b.m_seg[1] = 0;
        if (kind == 164) {
            b.m_radius -= 1.0f;
            // Chevrons are spaced m_height apart, so adding one spacing hides the wrap. At spacing
            // 20 and phase 0.5, the second chevron stands at 20.5; after the step the phase is
            // 19.5 and the first chevron takes its place.
            if (b.m_radius < 0) b.m_radius += b.m_height;
        } else if (kind == 165) {
            b.m_radius -= 0.66f;
            // The second chain has its own phase and runs inward faster, at 1 unit against 0.66,
            // so the two must wrap separately.
            b.m_seg[10] -= 1.0f;
            if (b.m_radius < 0) b.m_radius += b.m_height;
            if (b.m_seg[10] < 0) b.m_seg[10] += b.m_height;
        } else if (kind == 166) {
            b.m_seg[9] += b.m_seg[2];
            // One subtraction keeps the scroll fraction below 1 as long as m_seg[2] is no more
            // than 1 per tick.
            if (b.m_seg[9] >= 1.0f) b.m_seg[9] -= 1.0f;
        }
    }
}

}  // namespace

// The five process methods share StepBurst, which tells the kinds apart by m_primId.
bool CEffectPrim::ProcessBurstRays() {
    StepBurst(*this);
    return true;
}
bool CEffectPrim::ProcessBurstBlades() {
    StepBurst(*this);
    return true;
}
bool CEffectPrim::ProcessInflowChevrons() {
    StepBurst(*this);
    return true;
}
bool CEffectPrim::ProcessSpiralChevrons() {
    StepBurst(*this);
    return true;
}
bool CEffectPrim::ProcessSwirlArms() {
    StepBurst(*this);
    return true;
}

void CEffectPrim::RenderBurstRays(const matrix& view) {
    int slot = 0;
    for (const EffectBand& b : m_band) {
        // There is no tick test in these renderers, so a band that is still waiting stays hidden
        // only if its alpha is 0.
        if (b.m_on != 1 || b.m_alpha <= 0) continue;
        const int t = b.m_tilt;
        const vector3d centre{0, b.m_seg[0], 0};
        // The centre is passed twice, which folds the quad into a triangle that opens 10 degrees
        // wide at the rim.
        FlatQuad(*this, slot, b.m_alpha, ArmPoint(b, Wrap360(t - 5), b.m_radius),
                 ArmPoint(b, Wrap360(t + 5), b.m_radius), centre, centre, view, false, 0, false, Rgb{0, 0, 255}, true);
    }
}

void CEffectPrim::RenderBurstBlades(const matrix& view) {
    int slot = 0;
    for (const EffectBand& b : m_band) {
        if (b.m_on != 1 || b.m_alpha <= 0) continue;
        const int t = b.m_tilt;
        // The base is 14 units wide across the centre and the tip spans 14 degrees, so the tip
        // widens with m_radius: at 50 it is about 12 units.
        FlatQuad(*this, slot, b.m_alpha, ArmPoint(b, Wrap360(t - 90), 7), ArmPoint(b, Wrap360(t - 7), b.m_radius),
                 ArmPoint(b, Wrap360(t + 7), b.m_radius), ArmPoint(b, Wrap360(t + 90), 7), view, false,
                 static_cast<int>(b.m_seg[1]), false, kChevronBlue);
    }
}

void CEffectPrim::RenderInflowChevrons(const matrix& view) {
    int slot = 0;
    for (const EffectBand& b : m_band) {
        if (b.m_on != 1 || b.m_alpha <= 0) continue;
        const int t = b.m_tilt;
        const float h = b.m_height;
        for (int i = 0; i < 6; ++i) {
            const float d = h * static_cast<float>(i) + b.m_radius;
            // Distances grow with i, so the first one past 100 ends the chain, while one at or
            // before the centre is only skipped. With h 20 and phase 10, chevrons stand at 10, 30,
            // 50, 70 and 90.
            if (d > 100) break;
            if (d <= 0) continue;
            const vector3d c = Along(t, d);
            // Corners at 20 and 160 degrees to either side form a rectangle about 1.88 h long and
            // 0.68 h wide, centred on c and lying along the arm.
            FlatQuad(*this, slot, b.m_alpha, Add(c, ArmPoint(b, Wrap360(t - 160), h)),
                     Add(c, ArmPoint(b, Wrap360(t - 20), h)), Add(c, ArmPoint(b, Wrap360(t + 20), h)),
                     Add(c, ArmPoint(b, Wrap360(t + 160), h)), view, false, static_cast<int>(b.m_seg[1]), false,
                     kChevronBlue);
        }
    }
}

void CEffectPrim::RenderSpiralChevrons(const matrix& view) {
    struct Chain {
        float phase;
        int spread;
        Rgb colour;
    };
    int slot = 0;
    for (const EffectBand& b : m_band) {
        if (b.m_on != 1 || b.m_alpha <= 0) continue;
        const float h = b.m_height;
        // Both chains follow the same path but differ in phase, width and colour; a larger spread
        // gives wider, shorter marks.
        const Chain chains[2] = {{b.m_radius, 15, Rgb{65, 65, 255}}, {b.m_seg[10], 25, Rgb{35, 35, 255}}};
        for (const Chain& chain : chains) {
            const int w = chain.spread;
            for (int i = 0; i < 7; ++i) {
                const float d = h * static_cast<float>(i) + chain.phase;
                if (d > 100) break;
                if (d <= 0) continue;
                int n = 0;
                // SpiralCentre also returns the local heading in n, so each chevron turns with the
                // path and not with the arm's starting angle.
                const vector3d c = SpiralCentre(b.m_tilt, d, n);
                FlatQuad(*this, slot, b.m_alpha, Add(c, ArmPoint(b, Wrap360(n - (180 - w)), h)),
                         Add(c, ArmPoint(b, Wrap360(n - w), h)), Add(c, ArmPoint(b, Wrap360(n + w), h)),
                         Add(c, ArmPoint(b, Wrap360(n + 180 - w), h)), view, false, static_cast<int>(b.m_seg[1]), false,
                         chain.colour);
            }
        }
    }
}

void CEffectPrim::RenderSwirlArms(const matrix& view) {
    int slot = 0;
    for (const EffectBand& b : m_band) {
        if (b.m_on != 1 || b.m_alpha <= 0) continue;
        const int t = b.m_tilt;
        const float e = b.m_seg[9], h = b.m_radius, y0 = b.m_seg[0];
        // An exact 1 in slot 3 selects the deeper blue, any other value the paler one.
        const uint8_t c = b.m_seg[3] == 1.0f ? 30 : 155;
        const int tex = static_cast<int>(b.m_seg[1]);
        const vector3d along = Along(t, 1), side = Along(Wrap360(t + 90), 1);
        // A point is given as a units along the arm and s units to its side, at the band's height.
        const auto q = [&](float a, float s) { return Add(Add(Scale(along, a), Scale(side, s)), vector3d{0, y0, 0}); };
        const auto quad = [&](const vector3d& p0, const vector3d& p1, const vector3d& p2, const vector3d& p3, float u0,
                              float u1) {
            EmitColorQuad(slot, b.m_alpha, p0, p1, p2, p3, view, 0, static_cast<int8_t>(tex), 0, c, c, 255, 0.0f, 1.0f,
                          u0, u1, 0);
        };
        // Each strip is cut where the texture wraps, so u never leaves 0 to 1. With e 0.25 the
        // first quad covers 0 to 18 of the 24 units with u 0.25 to 1, and the second covers the
        // last 6 with u 0 to 0.25.
        const float rest = 1 - e;
        quad(q(h, 0), q(h, 24 * rest), q(-h, 24 * rest), q(-h, 0), e, 1);
        quad(q(h, 24 * rest), q(h, 24), q(-h, 24), q(-h, 24 * rest), 0, e);
        // The strip bends twice, from 90 degrees off the arm to 70 and then 50. Its far edge grows
        // by 32 units per section and the near one by 40, so it fans out; each section repeats the
        // same cut at rest.
        const int j = Wrap360(t + 70);
        const vector3d d1 = Along(j, 1), d2 = Along(Wrap360(j - 20), 1);
        const vector3d top1 = q(h, 24), top2 = q(-h, 24);
        const vector3d mid1 = Add(top1, Scale(d1, 32 * rest)), mid2 = Add(top2, Scale(d1, 40 * rest));
        const vector3d e1 = Add(top1, Scale(d1, 32)), e2 = Add(top2, Scale(d1, 40));
        quad(top1, mid1, mid2, top2, e, 1);
        quad(mid1, e1, e2, mid2, 0, e);
        const vector3d tip1 = Add(e1, Scale(d2, 32 * rest)), tip2 = Add(e2, Scale(d2, 40 * rest));
        quad(e1, tip1, tip2, e2, e, 1);
        quad(tip1, Add(e1, Scale(d2, 32)), Add(e2, Scale(d2, 40)), tip2, 0, e);
    }
}
