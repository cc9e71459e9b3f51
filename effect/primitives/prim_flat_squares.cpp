// The flat squares laid on the ground (143: a spinning or still texture sequence, 148: a
// still square cross-fading between two textures) and the counter layers (147), whose
// ten camera-facing layers swell and fade and are drawn by RenderGlowLayers.
#include "actor/tol_effect.h"
#include "effect/primitives/prim_ring.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

constexpr Rgb kWhite{255, 255, 255};

float Floor0(float v) { return v < 0 ? 0 : v; }

}  // namespace

// Works out the four corners around the origin, for both ground squares. It also stores them in
// the band, so these kinds cannot use m_center, m_from, m_shift or m_to for anything else.
void CEffectPrim::SquareCorners(EffectBand& band, vector3d out[4]) {
    const float r = band.m_radius;
    // The size swings between 0.8 and 1.0 of the radius: for r = 10, a tilt of 0 gives 9, 90 gives
    // 10 and 270 gives 8.
    const float s = 0.8f * r + 0.1f * r * (Sin(band.m_tilt) + 1);
    for (int i = 0; i < 4; ++i) {
        // The angle is used directly as a table index below, so it has to be wrapped first.
        const int a = ring::WrapDeg(band.m_startAngle + 90 * i);
        out[i] = vector3d{s * g_cosTable[a], band.m_seg[0], s * g_sinTable[a]};
    }
    band.m_center = out[0], band.m_from = out[1], band.m_shift = out[2], band.m_to = out[3];
}

bool CEffectPrim::ProcessGroundSquare() {
    m_pos = m_master->m_pos;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        ++b.m_tick;
        // A still square (water) keeps its angle and size.
        if (b.m_seg[2] == 0.0f) {
            b.m_startAngle = static_cast<int16_t>(Wrap360(b.m_startAngle + 6));
            b.m_tilt = static_cast<int16_t>(Wrap360(b.m_tilt + 3));
        }
        // A new frame every fourth tick. Subtracting the count, not resetting to zero, keeps any
        // fraction in m_seg[1].
        if (b.m_tick % 4 == 0) {
            b.m_seg[1] += 1.0f;
            if (b.m_seg[1] >= static_cast<float>(m_texCount)) b.m_seg[1] -= static_cast<float>(m_texCount);
        }
    }
    return true;
}

void CEffectPrim::RenderGroundSquare(const matrix& view) {
    int slot = 0;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        vector3d p[4];
        SquareCorners(b, p);
        const float frame = b.m_seg[1];
        // A frame outside the loaded textures is passed as -1. With m_texCount at 0 this is the
        // case for every frame.
        const int texture = frame >= 0 && frame < static_cast<float>(m_texCount) ? static_cast<int>(frame) : -1;
        FlatQuad(*this, slot, b.m_alpha, p[0], p[1], p[2], p[3], view, b.m_seg[2] == 1.0f, texture, false, kWhite);
    }
}

bool CEffectPrim::ProcessCrossFadeSquare() {
    m_pos = m_master->m_pos;
    // The tick is the only state: RenderCrossFadeSquare derives both alphas from it.
    for (EffectBand& b : m_band)
        if (b.m_on == 1) ++b.m_tick;
    return true;
}

void CEffectPrim::RenderCrossFadeSquare(const matrix& view) {
    int slot = 0;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        vector3d p[4];
        SquareCorners(b, p);
        // A triangle wave 0..255..0 over 256 ticks: texture A full at 128, B at 0.
        int t = b.m_tick % 256;
        // The remainder of a negative tick is negative, so -6 is moved to 250 and the wave also
        // runs before tick 0.
        if (t < 0) t += 256;
        // Tick 64 gives 128, tick 128 gives 256, folded to 255, and tick 255 gives 510, folded to
        // 1.
        int c = 2 * t;
        if (c > 255) c = 511 - c;
        // The two alphas add up to 255, so one texture gains what the other loses.
        FlatQuad(*this, slot, c, p[0], p[1], p[2], p[3], view, true, 0, false, kWhite);
        FlatQuad(*this, slot, 255 - c, p[0], p[1], p[2], p[3], view, true, 1, false, kWhite);
    }
}

bool CEffectPrim::ProcessCounterLayers() {
    CameraStep();
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        const int f = ++b.m_tick;
        if (f <= 0) continue;
        if (f < 20) {
            for (int n = 1; n <= 10; ++n) {
                // Caps run from 70 to 250, but 19 ticks of 10 add only 190. Starting from zero,
                // layers 8 to 10 therefore stop short of theirs.
                const float cap = static_cast<float>(50 + 20 * n);
                b.m_seg[n] += 10;
                if (b.m_seg[n] > cap) b.m_seg[n] = cap;
            }
        } else {
            for (int n = 1; n <= 9; ++n) b.m_seg[n] = Floor0(b.m_seg[n] - 4);
            const int mode = b.m_segDone[4];
            // Layer 10 goes out only in modes 6 and 7, after tick 90. In other modes it holds its
            // alpha while layers 1 to 9 fade.
            if ((mode == 6 || mode == 7) && f > 90) {
                b.m_seg[10] -= 5;
                if (b.m_seg[10] > 0) b.m_radius *= 1.01f;
                b.m_seg[10] = Floor0(b.m_seg[10]);
            }
        }
        // Runs alongside both phases above: 49 ticks of 0.2 draw the layers in by 9.8 in total.
        if (f < 50) b.m_radius -= 0.2f;
    }
    return true;
}
