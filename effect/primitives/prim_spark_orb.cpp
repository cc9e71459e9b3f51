// The spark orb (145): a camera-facing core that circles its master 15 units up, jitters
// on three wandering angles and spins, with four upright sparks around it that grow,
// fade once large and come back small at a new angle.
#include "actor/tol_effect.h"
#include "effect/primitives/prim_band.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

constexpr float kOrbitRadius = 7.0f;
constexpr Rgb kCoreColours[2] = {{68, 42, 255}, {155, 155, 255}};
constexpr Rgb kSparkColours[4] = {{105, 105, 255}, {35, 35, 255}, {75, 75, 255}, {5, 5, 255}};

// An angle counted up by one turn less once it passes 360.
float PastTurn(float a) { return a > 360 ? a - 360 : a; }

}  // namespace

// Band 0 has two roles. As the core it uses m_alpha, m_center and m_seg[0] to m_seg[8]; as the
// first spark it uses m_arc, m_height, m_tilt, m_startAngle and m_seg[12]. A new use of its fields
// must keep clear of both sets.
bool CEffectPrim::ProcessSparkOrb() {
    CameraStep();
    m_pos = m_master->m_pos;
    EffectBand& orb = m_band[0];
    // Band 0 switches the whole effect: while it is not on, the other sparks stand still as well.
    if (orb.m_on != 1) return true;
    ++orb.m_tick;
    if (orb.m_tick < 201) ++orb.m_alpha;
    for (int pair = 0; pair < 3; ++pair) band::Wander(orb.m_seg[2 * pair], orb.m_seg[2 * pair + 1]);
    // One degree every second tick, so a full orbit takes 720 ticks.
    if (orb.m_tick % 2 == 0) orb.m_seg[6] = PastTurn(orb.m_seg[6] + 1);
    const float jitter = orb.m_segDone[0] != 0 ? 0.5f : 1.0f;
    const float orbit = orb.m_seg[6];
    // The centre is relative to the primitive: a circle of radius 7, plus a wander of up to 1 unit
    // per axis, or half a unit when m_segDone[0] is set. m_seg[7] is the base height.
    orb.m_center =
        vector3d{Sin(orb.m_seg[0]) * jitter + kOrbitRadius * Sin(orbit), Sin(orb.m_seg[4]) * jitter + orb.m_seg[7],
                 Sin(orb.m_seg[2]) * jitter + kOrbitRadius * Cos(orbit)};
    orb.m_seg[8] = PastTurn(orb.m_seg[8] + static_cast<float>(5 + RandMod(5)));
    for (int k = 0; k < 4; ++k) {
        EffectBand& spark = m_band[k];
        // The orb's own tick, counted above, is the first spark's.
        if (k > 0) ++spark.m_tick;
        if (spark.m_tick <= 0) continue;
        spark.m_arc = static_cast<int16_t>(spark.m_arc + 1 > 359 ? spark.m_arc + 1 - 360 : spark.m_arc + 1);
        spark.m_height *= 1.02f;
        // At 2% a tick a spark needs about 36 ticks to grow from 3 past 6. Only then does m_tilt,
        // which is its alpha, start to fall; from 200 at 3 a tick it lasts 67 more, while the
        // spark keeps growing.
        if (spark.m_height > 6.0f) {
            spark.m_tilt = static_cast<int16_t>(spark.m_tilt - 3);
            if (spark.m_tilt < 1) {
                spark.m_height = 3.0f;
                spark.m_startAngle = static_cast<int16_t>(RandMod(360));
                spark.m_tilt = 200;
            }
        }
        const float g = spark.m_height;
        // The size pulses between 0.8 and 1.0 of the height, with m_arc as the phase.
        const float size = 0.9f * g + 0.1f * g * Sin(static_cast<int>(spark.m_arc));
        spark.m_seg[12] = size < 0 ? 0 : size;
    }
    return true;
}

void CEffectPrim::RenderSparkOrb(const matrix& view) {
    EffectBand& orb = m_band[0];
    if (orb.m_on != 1 || orb.m_alpha <= 0) return;
    int slot = 0;
    // The same wobble is added to both core quads, so it shows twice as strongly on the half-size
    // one.
    const float r = orb.m_radius, wobble = 0.05f * r * Sin(orb.m_seg[8]);
    const float halves[2] = {r + wobble, 0.5f * r + wobble};
    for (int q = 0; q < 2; ++q) {
        const float s = halves[q];
        vector3d c[4] = {{s, 0, 0}, {0, 0, s}, {-s, 0, 0}, {0, 0, -s}};
        FaceCamera(*this, c);
        for (vector3d& p : c) p = Add(p, orb.m_center);
        FlatQuad(*this, slot, orb.m_alpha, c[0], c[1], c[2], c[3], view, false, 0, false, kCoreColours[q]);
    }
    for (int k = 0; k < 4; ++k) {
        EffectBand& spark = m_band[k];
        const float size = spark.m_seg[12], h = 0.5f * size;
        const int a = spark.m_startAngle;
        // The two lower corners sit half a size below the core's centre and the quad is one size
        // high, so each spark is centred on the core. m_to and m_from are rewritten on each draw
        // and keep no state.
        spark.m_to = Add(vector3d{h * Cos(a), h, h * Sin(a)}, orb.m_center);
        spark.m_from = Add(vector3d{h * Cos(a + 180), h, h * Sin(a + 180)}, orb.m_center);
        if (size <= 0) continue;
        const vector3d up{0, -size, 0};
        FlatQuad(*this, slot, spark.m_tilt, spark.m_to, spark.m_from, Add(spark.m_from, up), Add(spark.m_to, up), view,
                 false, 1, false, kSparkColours[k]);
    }
}
