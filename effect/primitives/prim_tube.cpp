// Tube beam, flying streaks and dome shield (kinds 38, 44 and 61): world-space geometry
// built from a few band values.
#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

// Draws three effects from the numbers held in the bands: a beam between master and target, quads
// that slide outward along a line, and a curved shell of tiles around the master. For each effect
// the Process method moves the bands on by one tick, changing alpha, size and angle, and the
// matching Render method turns them into FlatQuad calls without writing to them. A Render method
// therefore depends on what the last Process call left behind, such as the beam's two end points.
// TangentCorner serves the shell: it steps from a tile's centre along two directions that lie flat
// against the sphere.
void CEffectPrim::TangentCorner(int a, int b, float c, float d, float e, float f, vector3d& out,
                                const vector3d& centre) {
    const float fa = static_cast<float>(a), fb = static_cast<float>(b);
    out = vector3d{centre.x + fa * f - fb * d * e, centre.y + fb * c, centre.z + fa * e + fb * d * f};
}

bool CEffectPrim::ProcessTube() {
    // The master is read without a test, so it must exist for as long as this runs.
    m_pos = m_master->m_pos;
    EffectBand& band = m_band[0];
    const int n = ++band.m_tick;
    band.m_from = vector3d{m_pos.x, m_pos.y - 8.0f, m_pos.z};
    const float mode = band.m_seg[4];
    // Mode 2 fades in, holds and fades out: ticks 1 to 19 add 6 each, so a start of 0 reaches 114,
    // and from tick 41 on 3 is taken per tick, reaching 0 at tick 78.
    if (mode == 2.0f) {
        if (n > 40) {
            band.m_alpha = static_cast<int16_t>(band.m_alpha - 3);
            if (band.m_alpha < 0) band.m_alpha = 0;
        } else if (n < 20) {
            band.m_alpha = static_cast<int16_t>(band.m_alpha + 6);
        }
    } else if (mode == 3.0f) {
        if (n <= 80) band.m_alpha = static_cast<int16_t>(band.m_alpha + 1);
        // The radius follows a sum of sines: it swells by about 0.57 over the first 180 ticks and
        // shrinks back over the next 180.
        band.m_height += Sin(n % 360) * 0.005f;
    } else {
        // Four ticks add 8 in total, then rise and fall alternate every five ticks, so the alpha
        // flickers between 2 below and 8 above its launch value.
        band.m_alpha = static_cast<int16_t>(band.m_alpha + (n % 10 < 5 ? 2 : -2));
    }
    // The target is looked up by id on each tick rather than kept as a pointer, so the beam
    // follows a moving actor and copes with one that has gone.
    if (const CRenderObject* target = TargetOfId(band.m_seg[0])) {
        band.m_to = vector3d{target->m_pos.x, target->m_pos.y - 8.0f, target->m_pos.z};
        return true;
    }
    band.m_alpha = 0;
    // Nothing in this method switches the band on again, so the beam stays hidden even if the id
    // is found later, although the tick keeps counting.
    band.m_on = 0;
    return true;
}

void CEffectPrim::RenderTube(const matrix& view) {
    EffectBand& band = m_band[0];
    if (band.m_on != 1 || band.m_alpha <= 0) return;
    int16_t heading = 0;
    VectorToAngle(band.m_from.x - band.m_to.x, band.m_from.z - band.m_to.z, &heading);
    // The ring's horizontal axis lies a quarter turn from the heading, so the cross-section stands
    // across the beam. Only x and z enter the heading, so a height difference between the ends
    // does not tilt the rings.
    int a = heading + 90;
    if (a >= 360) a -= 360;
    const int n = band.m_tick;
    // The beam shoots out over the first 15 ticks, fast and then slowing: at tick 5 the sine of 30
    // degrees puts the tip halfway. At tick 15 the sine would be 1, so the change to m_to makes no
    // jump.
    const vector3d tip = n < 15 ? Add(band.m_from, Scale(Sub(band.m_to, band.m_from), Sin(6 * n))) : band.m_to;
    const float mode = band.m_seg[4];
    struct Pass {
        Rgb colour;
        bool blend;
        int alpha;
    };
    const int alpha = band.m_alpha;
    Pass passes[2];
    // The first pass is the inner tube and the second the outer one. Outside mode 4 the outer tube
    // gets twice the band's alpha, so a band alpha above 127 goes past 255 there.
    if (mode == 2.0f) {
        passes[0] = {{0, 100, 150}, false, alpha}, passes[1] = {{255, 50, 0}, false, 2 * alpha};
    } else if (mode == 3.0f) {
        passes[0] = {{255, 89, 182}, false, alpha}, passes[1] = {{255, 89, 182}, false, 2 * alpha};
    } else if (mode == 4.0f) {
        passes[0] = {{50, 50, 50}, true, alpha / 2}, passes[1] = {{50, 50, 50}, true, alpha / 2};
    } else {
        passes[0] = {{255, 255, 0}, false, alpha}, passes[1] = {{0, 0, 255}, false, 2 * alpha};
    }
    int slot = 0;
    for (int i = 0; i < 2; ++i) {
        const float r = i == 0 ? band.m_height : 2.0f * band.m_height;
        vector3d nearPrev{}, farPrev{};
        // Step 0 only records the first corner pair; steps 1 to 10 each close one side. The last
        // angle is 360, which the table holds, so the tube joins up without a gap.
        for (int j = 0; j <= 10; ++j) {
            const vector3d o{r * Cos(36 * j) * Cos(a), r * Sin(36 * j), r * Cos(36 * j) * Sin(a)};
            const vector3d nearJ = Add(band.m_from, o), farJ = Add(tip, o);
            if (j > 0)
                FlatQuad(*this, slot, passes[i].alpha, nearPrev, nearJ, farJ, farPrev, view, passes[i].blend, 0, true,
                         passes[i].colour);
            nearPrev = nearJ, farPrev = farJ;
        }
    }
}

bool CEffectPrim::ProcessStreak() {
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int n = ++band.m_tick;
        // A negative starting tick works as a launch delay: the streak stays at its radius until
        // the tick is above 0, while the alpha below already changes.
        if (n > 0) band.m_radius += band.m_seg[0];
        // Ten ticks of 15 lift an alpha of 0 to 150 at tick 20, and 5 per tick then brings it back
        // to 0 at tick 50. Before tick 11 a launch alpha is worn down in the same way.
        if (n > 10 && n <= 20) {
            band.m_alpha = static_cast<int16_t>(band.m_alpha + 15);
        } else {
            band.m_alpha = static_cast<int16_t>(band.m_alpha - 5);
            if (band.m_alpha <= 0) band.m_alpha = 0;
        }
    }
    return true;
}

void CEffectPrim::RenderStreak(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0) continue;
        const float ca = Cos(static_cast<int>(band.m_arc)), sa = Sin(static_cast<int>(band.m_arc));
        const float cb = Cos(static_cast<int>(band.m_tilt)), sb = Sin(static_cast<int>(band.m_tilt));
        // Turns a point by m_arc within an upright plane, then swings that plane around the
        // vertical axis by m_tilt. The x argument thus runs along the streak's path and y across
        // it.
        const auto point = [&](float x, float y) {
            const float u = x * ca - y * sa, v = x * sa + y * ca;
            return vector3d{u * cb, v, u * sb};
        };
        const float e = band.m_radius, l = band.m_seg[1];
        // The byte is read as signed, so 0xFF counts as -1. It gives the half length in units of
        // the half width: with l at 0.5 and a count of 4, the quad reaches 2 each way from its
        // centre and is 1 wide.
        const float bl = static_cast<float>(static_cast<int8_t>(band.m_segDone[1])) * l;
        Rgb colour{200, 200, 255};
        bool blend = true, front = false;
        switch (band.m_segDone[0]) {
        case 0: colour = {225, 225, 80}, blend = false; break;
        case 1: colour = {255, 255, 255}, blend = false; break;
        case 2: colour = {55, 55, 255}, blend = false, front = true; break;
        default: break;
        }
        FlatQuad(*this, slot, band.m_alpha, point(e + bl, -l), point(e + bl, l), point(e - bl, l), point(e - bl, -l),
                 view, blend, 0, false, colour, front);
    }
}

bool CEffectPrim::ProcessDome() {
    m_pos = m_master->m_pos;
    const CRenderObject* owner = MasterObject(*this);
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int n = ++band.m_tick;
        // Style 1 takes the owner's facing on its first tick and spins by 10 degrees a tick from
        // there; the other styles take the facing anew each tick.
        if (n > 1 && band.m_segDone[0] == 1) {
            band.m_startAngle = static_cast<int16_t>(band.m_startAngle + 10);
        } else if (owner) {
            // Without a master object (the effect is ending) the shield keeps its angle.
            band.m_startAngle = static_cast<int16_t>(static_cast<int>(owner->m_roty + 270.0f));
        }
        // One subtraction is enough while the owner's m_roty is below 450: a facing of 359 gives
        // 629, which becomes 269.
        if (band.m_startAngle >= 360) band.m_startAngle = static_cast<int16_t>(band.m_startAngle - 360);
        if (n < 10 && band.m_alpha < 100) band.m_alpha = static_cast<int16_t>(band.m_alpha + 20);
        // From tick 27 the outer layer moves away while the whole shield fades. An alpha of 100 is
        // gone after 17 ticks, by which time m_seg[0] has grown by 1.7.
        if (n > 26) {
            band.m_seg[0] += 0.1f;
            if (band.m_alpha > 0) band.m_alpha = static_cast<int16_t>(band.m_alpha - 6);
            if (band.m_alpha < 0) band.m_alpha = 0;
        }
    }
    return true;
}

void CEffectPrim::RenderDome(const matrix& view) {
    // Three rows of five tiles cover the half circle centred on m_startAngle. Negative y is up
    // here, so the row at -45 is the top one.
    static constexpr int kElevation[3] = {-45, 0, 45};
    static constexpr int kDirection[5] = {-90, -45, 0, 45, 90};
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const bool orange = band.m_segDone[0] == 2;
        const float big = band.m_height;
        for (int k = 0; k < 3; ++k) {
            const int el = kElevation[k];
            // Half the tile's side: 3 for the middle row and 2 for the rows above and below.
            const int w = 3 - (k > 1 ? k - 1 : 1 - k);
            for (int d : kDirection) {
                const int phi = Wrap360(band.m_startAngle + d);
                // These four values are the sphere's tangents for TangentCorner: c and dd tilt the
                // tile with the elevation, e and f turn it with the direction. They must use the
                // same el and phi as the centre below, or the tiles stop lying flat on the shell.
                const float c = Sin(el + 90), dd = Cos(el + 90);
                const float e = Sin(Wrap360(phi - 90)), f = Cos(Wrap360(phi - 90));
                for (int layer = 0; layer < 3; ++layer) {
                    const float rho = layer == 0 ? big : layer == 1 ? big + 0.2f : big + 0.4f + band.m_seg[0];
                    // Lifts the sphere's centre by its own radius above the master's position; the
                    // innermost layer goes 2 units higher still.
                    const float y = rho * Sin(Wrap360(el)) - (layer == 0 ? big + 2.0f : big);
                    const vector3d centre{rho * Cos(Wrap360(el)) * Cos(phi), y, rho * Cos(Wrap360(el)) * Sin(phi)};
                    vector3d p[4];
                    const int steps[4][2] = {{w, w}, {-w, w}, {-w, -w}, {w, -w}};
                    for (int i = 0; i < 4; ++i) TangentCorner(steps[i][0], steps[i][1], c, dd, e, f, p[i], centre);
                    Rgb colour = orange       ? Rgb{255, 155, 0}
                                 : layer == 0 ? Rgb{205, 255, 205}
                                 : layer == 1 ? Rgb{155, 255, 155}
                                              : Rgb{225, 255, 225};
                    FlatQuad(*this, slot, band.m_alpha, p[0], p[1], p[2], p[3], view, layer == 2, layer == 2 ? 1 : 0,
                             false, colour);
                }
            }
        }
    }
}
