// Camera-facing sticks: the strike frames of kind 140 (a flipbook on the rhombus render)
// and the frost sticks of kind 141, four stacked sticks that grow from a point to twice
// their radius in 20 ticks and then fade slowly.
#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

int16_t ClampAlpha(int a) { return static_cast<int16_t>(a < 0 ? 0 : a > 255 ? 255 : a); }

// The unit ground direction of a whole-degree angle.
vector3d Unit(int deg) { return vector3d{Cos(deg), 0.0f, Sin(deg)}; }

}  // namespace

bool CEffectPrim::ProcessStrikeFrames() {
    CameraStep();
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        ++b.m_tick;
        if (b.m_tick % 3 == 0) {
            b.m_segDone[0] = static_cast<uint8_t>(b.m_segDone[0] + 1);
            // The last frame stays while the strike fades.
            if (b.m_segDone[0] >= m_texCount) {
                b.m_alpha = static_cast<int16_t>(b.m_alpha - 15);
                b.m_segDone[0] = static_cast<uint8_t>(m_texCount > 0 ? m_texCount - 1 : 0);
            }
        }
        b.m_alpha = ClampAlpha(b.m_alpha);
    }
    return true;
}

bool CEffectPrim::ProcessFrostSticks() {
    CameraStep();
    m_pos = m_master->m_pos;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        if (++b.m_tick > 0) {
            b.m_startAngle = static_cast<int16_t>(b.m_startAngle + 5);
            if (b.m_startAngle > 100) {
                b.m_alpha = static_cast<int16_t>(b.m_alpha - 2);
                b.m_startAngle = 100;
            }
        }
        b.m_alpha = ClampAlpha(b.m_alpha);
        b.m_center = vector3d{m_pos.x, b.m_shift.y, m_pos.z};
    }
    return true;
}

void CEffectPrim::RenderFrostSticks(const matrix& view) {
    int slot = 0;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1 || b.m_alpha <= 0) continue;
        const float r = b.m_radius;
        // The inner end starts on the outer end (growth 0: no stick yet), passes the
        // centre at 50 and reaches the far side at 100.
        const float inner = r - static_cast<float>(b.m_startAngle) * r / 50.0f;
        const int d = b.m_arc;
        const vector3d c1 = Scale(Unit(d), inner), end = Scale(Unit(d), r);
        const vector3d left = Scale(Unit(d - 90), 0.5f * r), right = Scale(Unit(d + 90), 0.5f * r);
        vector3d q[4] = {Add(c1, left), Add(c1, right), Add(end, right), Add(end, left)};
        FaceCamera(*this, q);
        for (vector3d& p : q) p = Add(p, b.m_center);
        FlatQuad(*this, slot, b.m_alpha, q[0], q[1], q[2], q[3], view, false, b.m_segDone[0], true, Rgb{100, 100, 255},
                 true);
    }
}
