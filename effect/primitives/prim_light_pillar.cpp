// Light pillars (kind 137): each band is a narrow four-sided wall on a tiny circle, drawn
// as a faint red inner prism and an outer one in the ring colour preset, turned 45
// degrees against each other. A pillar waits for its tick 100, grows with a sine ease
// over 15 ticks, stands, and after tick 124 loses alpha and height.
#include "actor/tol_effect.h"
#include "effect/primitives/prim_ring.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

// The corner angle of position i of a walk that starts at `first`; a full circle closes
// on its first corner.
int CornerAngle(const EffectBand& b, int first, int sum, int i) {
    if (b.m_arc == 360 && i == 4) return ring::WrapDeg(first);
    return ring::WrapDeg(first + sum);
}

}  // namespace

bool CEffectPrim::ProcessLightPillars() {
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        const int t = ++b.m_tick;
        ring::Spin(b, 1);
        if (t > 124) {
            b.m_alpha = static_cast<int16_t>(b.m_alpha - 15 < 0 ? 0 : b.m_alpha - 15);
            b.m_height = b.m_height - 5 < 0 ? 0 : b.m_height - 5;
        }
        float h = 0;
        if (t >= 100 && t <= 115)
            h = b.m_height * Sin(6 * (t - 100));
        else if (t > 115)
            h = b.m_height;
        ring::SetAllEdges(b, h < 0 ? 0 : h);
    }
    return true;
}

void CEffectPrim::RenderLightPillars(const matrix& view) {
    int slot = 0;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1 || b.m_arc < 0) continue;
        const int step = b.m_arc / 4;
        if (step <= 0) continue;
        const float ct = Cos(b.m_tilt), st = Sin(b.m_tilt);
        const vector3d base = Add(b.m_center, b.m_to);
        // One prism wall: radius, first corner angle, and how its quads are emitted.
        const auto wall = [&](float radius, int first, auto emit) {
            vector3d prevB, prevT;
            for (int i = 0, sum = 0; sum <= b.m_arc; sum += step) {
                const int a = CornerAngle(b, first, sum, i);
                const float ca = g_cosTable[a], sa = g_sinTable[a], h = b.m_seg[i];
                const vector3d foot = Add(vector3d{radius * ca, 0, radius * sa}, base);
                const vector3d top = Add(foot, vector3d{ct * h * ca, -st * h, ct * h * sa});
                if (i > 0) emit(i, prevB, foot, top, prevT);
                prevB = foot, prevT = top;
                if (i < 4) ++i;
            }
        };
        wall(b.m_radius, b.m_startAngle,
             [&](int, const vector3d& pb, const vector3d& foot, const vector3d& top, const vector3d& pt) {
                 FlatQuad(*this, slot, b.m_alpha / 5, pb, foot, pt, top, view, true, 0, false, Rgb{255, 10, 10});
             });
        wall(1.5f * b.m_radius, b.m_startAngle + 45,
             [&](int i, const vector3d& pb, const vector3d& foot, const vector3d& top, const vector3d& pt) {
                 EmitQuad(slot, i - 1, b.m_alpha, pb, foot, top, pt, view, 0);
             });
    }
}
