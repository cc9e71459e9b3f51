// The water wall (142): a wall face two storeys high, a flat top behind it and a sheet of
// bubbles before its foot, each playing its own texture loop one frame per tick. It keeps
// the place, size and alpha it was launched with.
#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

constexpr Rgb kWhite{255, 255, 255};

// Where each part's frames start in the wall's texture table.
constexpr int kLowerFrames = 0, kUpperFrames = 30, kBubbleFrames = 60, kTopFrames = 87;
constexpr int kWaterFrames = 30, kBubbleCount = 27;

vector3d At(const vector3d& ground, float y) { return vector3d{ground.x, y, ground.z}; }

}  // namespace

bool CEffectPrim::ProcessWaterWall() {
    for (EffectBand& b : m_band)
        if (b.m_on > 0) ++b.m_tick;
    return true;
}

void CEffectPrim::RenderWaterWall(const matrix& view) {
    int slot = 0;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1 || b.m_alpha <= 0) continue;
        const int theta = b.m_startAngle;
        const vector3d u{Cos(theta), 0, Sin(theta)};
        const vector3d w{-Sin(theta), 0, Cos(theta)};
        const float r = b.m_radius;
        const int tick = b.m_tick < 0 ? 0 : b.m_tick;
        const int t = tick % kWaterFrames;
        const vector3d right = Scale(u, 0.5f * r), left = Scale(u, -0.5f * r), back = Scale(w, r);
        FlatQuad(*this, slot, b.m_alpha, At(right, -2 * r), At(left, -2 * r), At(Add(left, back), -2 * r),
                 At(Add(right, back), -2 * r), view, true, kTopFrames + t, false, kWhite);
        FlatQuad(*this, slot, b.m_alpha, right, left, At(left, -r), At(right, -r), view, true, kLowerFrames + t, false,
                 kWhite);
        FlatQuad(*this, slot, b.m_alpha, At(right, -r), At(left, -r), At(left, -2 * r), At(right, -2 * r), view, true,
                 kUpperFrames + t, false, kWhite);
        const vector3d bubbleRight = Sub(Scale(u, 0.47f * r), w), bubbleLeft = Sub(Scale(u, -0.47f * r), w);
        FlatQuad(*this, slot, b.m_alpha, bubbleRight, bubbleLeft, At(bubbleLeft, -0.6f * r), At(bubbleRight, -0.6f * r),
                 view, true, kBubbleFrames + tick % kBubbleCount, false, kWhite);
    }
}
