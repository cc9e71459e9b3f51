// Camera-facing sparkle bands (kinds 35 and 99): four sparkles per band that glow up,
// fade and respawn at a random place on a small circle.
#include <algorithm>

#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

// The sparkle's position vector of sparkle g (relative to the primitive).
vector3d& SparklePos(EffectBand& band, int g) {
    // The band's four vectors are reused as one position per sparkle, so these kinds cannot use
    // them for anything else.
    switch (g) {
    case 0: return band.m_shift;
    case 1: return band.m_center;
    case 2: return band.m_to;
    default: return band.m_from;
    }
}

}  // namespace

// Each sparkle owns four entries of m_seg: age, brightness, texture (0 to 4) and angle on the
// circle. The height is drawn here, from -3 to -10; x and z follow from the angle in SparkleQuad.
void CEffectPrim::RespawnSparkle(EffectBand& band, int g) {
    float* s = &band.m_seg[4 * g];
    s[0] = 0;
    s[1] = 0;
    s[3] = static_cast<float>(RandMod(360));
    s[2] = static_cast<float>(RandMod(5));
    SparklePos(band, g).y = static_cast<float>(-3 - RandMod(8));
}

bool CEffectPrim::ProcessSparkle() {
    CameraStep();
    m_pos = m_master->m_pos;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        ++band.m_tick;
        for (int g = 0; g < 4; ++g) {
            float* s = &band.m_seg[4 * g];
            s[0] += 1;
            // Nine ticks of 25 bring the brightness to 225, then it loses 12 a tick. After 18 of
            // those it is 9, so the sparkle respawns at age 27.
            if (s[0] < 10) {
                s[1] += 25;
            } else {
                s[1] -= 12;
                // Respawning below 12 rather than at 0 keeps the next subtraction from making the
                // brightness negative.
                if (s[1] < 12) RespawnSparkle(band, g);
            }
        }
    }
    return true;
}

void CEffectPrim::SparkleQuad(int& slot, EffectBand& band, int g, const vector3d corners[4], int alpha,
                              const matrix& view, uint8_t red, uint8_t green, uint8_t blue) {
    const float* s = &band.m_seg[4 * g];
    const int tex = static_cast<int>(s[2]);
    const int a = static_cast<int>(s[3]);
    vector3d& at = SparklePos(band, g);
    // x and z are written into the band while drawing, on a circle of radius 4; y is left as
    // RespawnSparkle set it.
    at.x = 4.0f * Cos(a);
    at.z = 4.0f * Sin(a);
    // rel can lie anywhere from a turn below to a turn above, which is why the test has outer
    // ranges: an angle of 350 against a yaw of 10 gives 340, really 20 degrees apart, and counts
    // as front.
    const int rel = static_cast<int>(s[3] - static_cast<float>(m_band[0].m_yaw));
    const bool front = (rel > -80 && rel < 70) || rel < -270 || rel > 270;
    const bool plainTex = tex == 0 || tex == 2;
    // Textures 0 and 2 are mirrored at the back and the others at the front, so a sparkle changes
    // its handedness as it passes from one side to the other.
    const bool mirrored = front ? !plainTex : plainTex;
    // corners: c45, c135, c225, c315
    const vector3d& c45 = corners[0];
    const vector3d& c135 = corners[1];
    const vector3d& c225 = corners[2];
    const vector3d& c315 = corners[3];
    vector3d p[4];
    if (mirrored) {
        p[0] = Add(at, c135), p[1] = Add(at, c45), p[2] = Add(at, c315), p[3] = Add(at, c225);
    } else {
        p[0] = Add(at, c45), p[1] = Add(at, c135), p[2] = Add(at, c225), p[3] = Add(at, c315);
    }
    FlatQuad(*this, slot, alpha, p[0], p[1], p[2], p[3], view, false, tex, false, Rgb{red, green, blue});
}

void CEffectPrim::RenderSparkle(const matrix& view, float scale, uint8_t red, uint8_t green, uint8_t blue) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        // m_segDone[4] set to 1 overrides the caller's colour with red for this band.
        const bool flagged = band.m_segDone[4] == 1;
        vector3d c[4];
        DiagonalCorners(band.m_radius * scale, c);
        // The corners are turned once per band and shared by its four sparkles, which differ in
        // their offset, texture and brightness.
        FaceCamera(*this, c);
        for (int g = 0; g < 4; ++g)
            SparkleQuad(slot, band, g, c, static_cast<int>(band.m_seg[4 * g + 1]), view, flagged ? 255 : red,
                        flagged ? 20 : green, flagged ? 20 : blue);
    }
}

// Draws each sparkle three times, at 1, 1.2 and 2 times the band's radius, with a colour per pass.
// m_segDone[4] picks the palette row, and values above 1 share the last one.
void CEffectPrim::RenderSparkleGlow(const matrix& view) {
    static constexpr float kFactor[3] = {1.0f, 1.2f, 2.0f};
    static constexpr Rgb kPalette[3][3] = {
        {{100, 100, 255}, {0, 0, 120}, {0, 0, 120}},
        {{90, 90, 80}, {60, 60, 50}, {30, 30, 20}},
        {{255, 100, 100}, {120, 0, 0}, {120, 0, 0}},
    };
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int row = band.m_segDone[4] == 0 ? 0 : band.m_segDone[4] == 1 ? 1 : 2;
        for (int pass = 0; pass < 3; ++pass) {
            vector3d c[4];
            DiagonalCorners(kFactor[pass] * band.m_radius, c);
            FaceCamera(*this, c);
            const Rgb col = kPalette[row][pass];
            for (int g = 0; g < 4; ++g) {
                // The band's age caps the brightness, so a new band eases in: at tick 9 a sparkle
                // with brightness 225 is drawn at 9. From tick 225 on the cap has no effect.
                const int alpha = std::min(static_cast<int>(band.m_seg[4 * g + 1]), band.m_tick);
                SparkleQuad(slot, band, g, c, alpha, view, col.r, col.g, col.b);
            }
        }
    }
}
