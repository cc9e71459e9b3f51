// The spark fountain (150), whose bands carry four camera-facing sparks rising out of the
// ground under eight wandering angles, and the orbit launcher (151), which draws nothing:
// its anchor circles the master and, while it lives, an actor launches a small effect at
// the anchor on every frame.
#include "actor/able_to_make_effect.h"
#include "actor/actor_msg.h"
#include "actor/tol_effect.h"
#include "effect/primitives/prim_band.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

// The small effects of the orbit launcher by its code, and the tick after which its size
// shrinks.
constexpr int kLauncherEffect = 850, kLauncherEffectOther = 932;
int ShrinkStart(int8_t code) { return code >= 1 ? 90 : 270; }

// A colour percentage as the fountain packs it: 2.57 times, cut to its low 8 bits.
uint8_t Percent(uint8_t p) { return static_cast<uint8_t>(static_cast<int>(2.57f * static_cast<float>(p)) & 0xFF); }

// How a fountain spark fades in out of the ground and out near the top.
int SparkAlpha(float y) {
    int alpha = 50;
    if (y < -4) alpha = static_cast<int>((y + 4) * 15 + 50);
    if (y > -0.5f) alpha = static_cast<int>(-100 * y);
    return alpha < 0 ? 0 : alpha;
}

}  // namespace

bool CEffectPrim::ProcessSparkFountain() {
    CameraStep();
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        const float s = static_cast<float>(b.m_tilt) / 10;
        for (int i = 0; i < 8; ++i) band::Wander(b.m_seg[2 * i], b.m_seg[2 * i + 1]);
        // Spark k drifts by the wandering angles 2k and 2k + 1 (current values at 4k and
        // 4k + 2), with these signs.
        vector3d* const sparks[4] = {&b.m_shift, &b.m_center, &b.m_to, &b.m_from};
        constexpr float kSignX[4] = {1, -1, 1, -1}, kSignZ[4] = {1, -1, -1, 1};
        for (int k = 0; k < 4; ++k) {
            vector3d& at = *sparks[k];
            if (at.y < 0) {
                at.x += kSignX[k] * 0.01f * Sin(b.m_seg[4 * k]);
                at.z += kSignZ[k] * 0.01f * Sin(b.m_seg[4 * k + 2]);
                if (at.y < -8 * s) {
                    const bool narrow = k == 0 && b.m_segDone[12] != 0;
                    float x = static_cast<float>(narrow ? RandMod(25) - 12 : RandMod(45) - 22);
                    float y = static_cast<float>(RandMod(30));
                    float z = static_cast<float>(RandMod(11) - 5);
                    x *= s, y *= s, z *= s;
                    const float ca = Cos(static_cast<int>(b.m_arc)), sa = Sin(static_cast<int>(b.m_arc));
                    at = vector3d{x * ca - z * sa, y, x * sa + z * ca};
                }
            }
            at.y -= b.m_height;
        }
    }
    return true;
}

void CEffectPrim::RenderSparkFountain(const matrix& view) {
    int slot = 0;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        const Rgb colour{Percent(b.m_segDone[10]), Percent(b.m_segDone[11]), Percent(b.m_segDone[12])};
        vector3d square[4];
        DiagonalCorners(b.m_radius, square);
        FaceCamera(*this, square);
        for (const vector3d* at : {&b.m_shift, &b.m_center, &b.m_to, &b.m_from}) {
            vector3d p[4];
            for (int i = 0; i < 4; ++i) p[i] = Add(square[i], *at);
            const float y = p[0].y;
            // Below the ground the spark is not drawn.
            if (y > 0) continue;
            FlatQuad(*this, slot, SparkAlpha(y), p[0], p[1], p[2], p[3], view, false, 0, false, colour);
        }
    }
}

bool CEffectPrim::ProcessOrbitLauncher() {
    CameraStep();
    m_pos = m_master->m_pos;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        const int t = ++b.m_tick;
        if (t <= 0) continue;
        const int8_t code = static_cast<int8_t>(b.m_segDone[0]);
        if (t <= 10)
            b.m_seg[13] += 20;
        else if (t > ShrinkStart(code))
            b.m_seg[13] = b.m_seg[13] - 5 < 0 ? 0 : b.m_seg[13] - 5;
        b.m_from.x += 0.05f;
        const int r = static_cast<int>(b.m_from.x);
        // Code 1 circles the other way.
        const int q = code == 1 ? (60 - t % 60) * 6 : (t % 60) * 6;
        b.m_shift = vector3d{static_cast<float>(r) * Sin(q), -25, static_cast<float>(r) * Cos(q)};
    }
    return true;
}

// Every render call, not every tick, launches: at most one small effect per band in use
// per frame, so the launches a frame makes stay as bounded as its bands.
void CEffectPrim::RenderOrbitLauncher(const matrix& /*view*/) {
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        vector3d square[4];
        DiagonalCorners(b.m_radius, square);
        FaceCamera(*this, square);
        const float y = square[0].y + b.m_shift.y;
        if (y > 0 || b.m_tick >= 300 || static_cast<int>(b.m_seg[13]) <= 0) continue;
        CAbleToMakeEffect* launcher = EffectCarrierOfId(b.m_seg[10]);
        if (!launcher) continue;
        const int8_t code = static_cast<int8_t>(b.m_segDone[0]);
        CTolEffect* made = launcher->LaunchEffect(code == 0 ? kLauncherEffect : kLauncherEffectOther, 0, 0, 0, 0);
        if (!made) continue;
        vector3d anchor = b.m_shift;
        made->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&anchor), 0, 0);
    }
}
