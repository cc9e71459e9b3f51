// The square helix (kind 136): per band, 36 camera-facing squares winding up a circle of
// radius 10, 2 units higher each and 45 degrees further round; the helix turns with the
// band's ticks while each square spins. Drawn twice a band: small alpha-blended, then
// twice as large and additive.
#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

bool CEffectPrim::ProcessSquareHelix() {
    CameraStep();
    m_pos = m_master->m_pos;
    for (EffectBand& b : m_band) {
        if (b.m_on != 1) continue;
        const int t = ++b.m_tick;
        if (t >= 1) b.m_arc = static_cast<int16_t>(Wrap360(b.m_arc - 10));
        if (t >= 2 && t <= 10) {
            b.m_alpha = static_cast<int16_t>(b.m_alpha + 10);
        } else if (t > 100) {
            b.m_alpha = static_cast<int16_t>(b.m_alpha - 1);
            if (b.m_alpha < 0) {
                b.m_alpha = 0;
                b.m_on = 0;
            }
        }
    }
    return true;
}

void CEffectPrim::DrawSquareHelix(const matrix& view, int& slot, float size, int16_t band, int32_t alphaBlend,
                                  int32_t red, int32_t green, int32_t blue) {
    if (band < 0 || band > 3) return;
    EffectBand& b = m_band[band];
    if (b.m_seg[8] >= 360 || b.m_seg[8] < 0) b.m_seg[8] = 0;
    const float s = Sin(static_cast<int>(b.m_seg[8])) * b.m_radius * 0.05f + b.m_radius * size;
    vector3d c[4];
    for (int i = 0; i < 4; ++i) {
        int a = b.m_arc + 90 * i;
        while (a >= 360) a -= 360;
        c[i] = vector3d{s * Cos(a), 0.0f, s * Sin(a)};
    }
    FaceCamera(*this, c);
    for (vector3d& p : c) p = Add(p, b.m_center);
    const Rgb colour{static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)};
    for (int j = 0; j < 36; ++j) {
        const int turn = static_cast<int16_t>(45 * j + (b.m_tick & 0xFFFF)) % 360;
        const vector3d o{10.0f * Cos(turn), -2.0f * static_cast<float>(j), 10.0f * Sin(turn)};
        FlatQuad(*this, slot, b.m_alpha, Add(c[0], o), Add(c[1], o), Add(c[2], o), Add(c[3], o), view, alphaBlend != 0,
                 b.m_segDone[0], true, colour);
    }
}

void CEffectPrim::RenderHelixSquares(const matrix& view) {
    int slot = 0;
    for (int16_t k = 0; k < 4; ++k) {
        if (m_band[k].m_on != 1 || m_band[k].m_alpha <= 0) continue;
        DrawSquareHelix(view, slot, 1.0f, k, 1, 55, 55, 255);
        DrawSquareHelix(view, slot, 2.0f, k, 0, 25, 25, 255);
    }
}
