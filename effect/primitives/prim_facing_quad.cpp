// Camera-facing quads (kinds 68, 71, 72, 82, 95 and 128): glows, frames and sheets laid
// out in y = 0 and turned to the camera by the angles of the camera step.
#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

constexpr Rgb kWhite{255, 255, 255};

float Floor0(float v) { return v < 0 ? 0 : v; }

}  // namespace

// Runs the alphas of the ten layers, kept in m_seg[1] to m_seg[10], and the shared radius.
// m_seg[0] is left alone, as RenderGlowLayers reads it as a sideways shift. CameraStep comes first
// to supply the angles that the renderer's quads are turned by.
bool CEffectPrim::ProcessGlowLayers() {
    CameraStep();
    // Band 0 alone decides for the whole effect: with its mode at 1 the glow follows the master,
    // otherwise it stays where it is.
    if (m_band[0].m_segDone[4] == 1) m_pos = m_master->m_pos;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int t = ++band.m_tick;
        if (t <= 0) continue;
        const int mode = band.m_segDone[4];
        if (mode == 2) {
            if (t < 20) {
                for (int l = 1; l <= 10; ++l) {
                    band.m_seg[l] += 13;
                    // Caps run from 33 for layer 1 to 240 for layer 10. From zero, 19 ticks of 13
                    // make 247, so even the brightest layer gets there.
                    const float cap = static_cast<float>(33 + 23 * (l - 1));
                    if (band.m_seg[l] > cap) band.m_seg[l] = cap;
                }
            } else {
                for (int l = 1; l <= 8; ++l) band.m_seg[l] = Floor0(band.m_seg[l] - 2);
                if (t > 100) {
                    for (int l = 9; l <= 10; ++l) {
                        band.m_seg[l] = Floor0(band.m_seg[l] - 5);
                        // Layers 9 and 10 both apply this while they are visible, so the radius
                        // grows by about one percent a tick until the first of them is gone.
                        if (band.m_seg[l] > 0) band.m_radius *= 1.005f;
                    }
                }
            }
        } else {
            if (t < 20) {
                for (int l = 1; l <= 10; ++l) {
                    band.m_seg[l] += 13;
                    // Caps run from 70 to 250 here. Layer 10 stops at 247 when it starts from
                    // zero, since only 19 ticks add to it.
                    const float cap = static_cast<float>(70 + 20 * (l - 1));
                    if (band.m_seg[l] > cap) band.m_seg[l] = cap;
                }
            } else {
                for (int l = 1; l <= 9; ++l) band.m_seg[l] = Floor0(band.m_seg[l] - 5);
                // Layer 10 outlasts the others as the core of the glow: it holds until tick 140,
                // or only until 25 in mode 4.
                if (t > (mode == 4 ? 25 : 140)) {
                    // The subtraction precedes the test, so the radius no longer grows on the tick
                    // in which the layer goes out.
                    band.m_seg[10] -= 5;
                    if (band.m_seg[10] > 0) band.m_radius *= 1.01f;
                    band.m_seg[10] = Floor0(band.m_seg[10]);
                }
            }
            // Read as its own rule of every tick: the glow draws in for its first 50.
            if (t < 50 && mode != 4) band.m_radius -= 0.1f;
        }
    }
    return true;
}

// Draws ten nested quads per band with the alphas in m_seg, as left by ProcessGlowLayers or
// ProcessCounterLayers. A change of layout here affects both.
void CEffectPrim::RenderGlowLayers(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int c = band.m_segDone[4];
        const int tex = band.m_segDone[0];
        // Tight modes space the layers by 1, the rest by 3. Layer 10 has the bare radius and layer
        // 1 adds 9 or 27, so the brightest layer is the smallest and is drawn first.
        const bool tight = c == 2 || c == 4 || c == 5;
        const bool narrow = c == 6 || c == 7;
        // Corners at 45 degrees give a square. The narrow set at 35 degrees gives a rectangle that
        // is longer in x than in z.
        const int angles[4] = {narrow ? 35 : 45, narrow ? 145 : 135, narrow ? 215 : 225, narrow ? 325 : 315};
        const float lift = (c == 2 || c == 4 || c == 6 || c == 7) ? 40.0f : 30.0f;
        for (int a = 10; a >= 1; --a) {
            const float e = band.m_radius + (tight ? static_cast<float>(10 - a) : static_cast<float>(30 - 3 * a));
            vector3d raw[4], k[4];
            for (int i = 0; i < 4; ++i) {
                raw[i] = vector3d{e * Cos(angles[i]), 0, e * Sin(angles[i])};
                // The shift is added before the turn to the camera and so runs along the quad's
                // own x axis.
                k[i] = vector3d{raw[i].x + band.m_seg[0], 0, raw[i].z};
            }
            FaceCamera(*this, k);
            // The lift comes after the turn, which keeps it on the y axis at whatever angle the
            // camera stands.
            for (vector3d& p : k) p.y -= lift;
            const int alpha = static_cast<int>(band.m_seg[a]);
            if (alpha > 0) {
                Rgb colour = kWhite;
                bool blend = true;
                if (c == 0)
                    colour = {0, 0, 0};
                else if (c == 3)
                    colour = {10, 10, 10};
                else if (narrow)
                    blend = false;
                // In mode 3 the innermost layer gets an extra pass at half alpha beneath it, which
                // deepens the dark centre.
                if (c == 3 && a == 10)
                    FlatQuad(*this, slot, alpha / 2, k[1], k[0], k[3], k[2], view, true, tex, false, colour);
                FlatQuad(*this, slot, alpha, k[1], k[0], k[3], k[2], view, blend, tex, false, colour);
            }
            if ((c == 5 || narrow) && alpha >= 1) {
                vector3d g[4];
                // Scaling raw and adding the shift afterwards makes the blue halo 10 percent
                // larger around the same centre.
                for (int i = 0; i < 4; ++i) g[i] = vector3d{raw[i].x * 1.1f + band.m_seg[0], 0, raw[i].z * 1.1f};
                FaceCamera(*this, g);
                for (vector3d& p : g) p.y -= c == 5 ? 30.0f : 40.0f;
                FlatQuad(*this, slot, alpha, g[1], g[0], g[3], g[2], view, false, tex, false, Rgb{5, 5, 255});
            }
        }
    }
}

bool CEffectPrim::ProcessDarkFrame() {
    CameraStep();
    m_pos = m_master->m_pos;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        ++band.m_tick;
        // One step a tick, so the frame takes 255 ticks from zero to full and then stays.
        if (band.m_alpha < 255) ++band.m_alpha;
    }
    return true;
}

void CEffectPrim::RenderDarkFrame(const matrix& view) {
    int slot = 0;
    uint8_t grey = 10;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0) continue;
        if (band.m_segDone[0] == 1) grey = 30;
        const float r = band.m_radius, o = r + 50.0f;
        // The first four quads fill the inner square, one quarter each. The last four form a
        // border 50 wide, and each takes one corner of it, so they meet without overlapping.
        const vector3d quads[8][4] = {
            {{0, 0, 0}, {0, 0, r}, {r, 0, r}, {r, 0, 0}},       {{0, 0, 0}, {0, 0, -r}, {r, 0, -r}, {r, 0, 0}},
            {{0, 0, 0}, {0, 0, r}, {-r, 0, r}, {-r, 0, 0}},     {{0, 0, 0}, {0, 0, -r}, {-r, 0, -r}, {-r, 0, 0}},
            {{r, 0, -r}, {o, 0, -r}, {o, 0, o}, {r, 0, o}},     {{r, 0, r}, {r, 0, o}, {-o, 0, o}, {-o, 0, r}},
            {{-r, 0, r}, {-o, 0, r}, {-o, 0, -o}, {-r, 0, -o}}, {{-r, 0, -r}, {-r, 0, -o}, {o, 0, -o}, {o, 0, -r}},
        };
        for (int q = 0; q < 8; ++q) {
            // FaceCamera turns the corners in place, so it is given a copy of the table row.
            vector3d k[4] = {quads[q][0], quads[q][1], quads[q][2], quads[q][3]};
            FaceCamera(*this, k);
            FlatQuad(*this, slot, band.m_alpha, k[0], k[1], k[2], k[3], view, true, q < 4 ? 0 : 1, false,
                     Rgb{grey, grey, grey});
        }
    }
}

bool CEffectPrim::ProcessTiledSheet() {
    CameraStep();
    m_pos = m_master->m_pos;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int t = ++band.m_tick;
        // m_height is the slide of the sheet. Since the tiles repeat every 30 units, going from 32
        // back to 2 puts them on the same grid and the jump stays hidden inside it.
        if (band.m_height >= 30) band.m_height -= 30;
        if (band.m_segDone[10] != 1) {
            if (band.m_alpha <= 45) band.m_alpha = static_cast<int16_t>(band.m_alpha + 5);
        } else {
            // Code 1 is a flash: from zero it reaches 50 in five ticks, holds, and after tick 65
            // drops by 10 a tick. Other codes rise by 5 and stay.
            if (t < 10 && band.m_alpha <= 45) band.m_alpha = static_cast<int16_t>(band.m_alpha + 10);
            if (t > 65 && band.m_alpha > 9) band.m_alpha = static_cast<int16_t>(band.m_alpha - 10);
        }
    }
    return true;
}

void CEffectPrim::RenderTiledSheet(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0) continue;
        const float s = band.m_height, r = band.m_radius;
        const int code = band.m_segDone[10];
        const Rgb colour = (code == 0 || code == 3) ? kWhite : code == 1 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
        // Seven by six tiles, 30 units apart. m_height moves them by the same amount in x and z,
        // so the sheet slides diagonally.
        for (int u = -120; u <= 60; u += 30) {
            for (int v = -90; v <= 60; v += 30) {
                const float x = s + static_cast<float>(u), z = s + static_cast<float>(v);
                vector3d k[4] = {{x, -10, z}, {x + r, -10, z}, {x + r, -10, z + r}, {x, -10, z + r}};
                FaceCamera(*this, k);
                FlatQuad(*this, slot, band.m_alpha, k[0], k[1], k[2], k[3], view, true, 0, false, colour);
            }
        }
    }
}

void CEffectPrim::RenderRhombus(const matrix& view) {
    static const Rgb kGrey{150, 150, 150}, kDark{50, 50, 50}, kTeal{51, 153, 153}, kGreen{125, 255, 125};
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha < 1) continue;
        // The radius swings by 5 percent around m_radius, with m_seg[8] as the phase in degrees.
        const float r = band.m_radius + band.m_radius * 0.05f * Sin(static_cast<int>(band.m_seg[8]));
        const int a = band.m_arc;
        int angles[4];
        // Shape 0 is a square, 1 a rectangle with gaps of 60 and 120 degrees, 2 one with gaps of
        // 130 and 50. With any other value the corners coincide and the quad has no area.
        const float shape = band.m_seg[10];
        if (shape == 0)
            angles[0] = a, angles[1] = a - 90, angles[2] = a - 180, angles[3] = a - 270;
        else if (shape == 1)
            angles[0] = a, angles[1] = a - 60, angles[2] = a - 180, angles[3] = a - 240;
        else if (shape == 2)
            angles[0] = a, angles[1] = a - 130, angles[2] = a - 180, angles[3] = a - 310;
        else
            angles[0] = angles[1] = angles[2] = angles[3] = a;
        const int mode = band.m_segDone[2];
        vector3d k[4];
        for (int i = 0; i < 4; ++i) {
            // The largest offset is 310, so one added turn is enough as long as m_arc is not
            // negative.
            const int an = angles[i] < 0 ? angles[i] + 360 : angles[i];
            k[i] = vector3d{r * Cos(an), 0, r * Sin(an)};
            if (mode == 3)
                k[i].x += 3.1f, k[i].z += 6.0f;
            else if (mode > 16)
                k[i].z += 6.0f;
        }
        FaceCamera(*this, k);
        // The centre is added after the turn, so that only the shape is rotated and not its place.
        for (vector3d& p : k) p = Add(p, band.m_center);
        const int tex = band.m_segDone[0];
        const auto quad = [&](Rgb colour, bool blend) {
            FlatQuad(*this, slot, band.m_alpha, k[0], k[1], k[2], k[3], view, blend, tex, true, colour);
        };
        switch (mode) {
        case 0:
        case 3:
        case 16: quad(kWhite, true); break;
        // The falls through are wanted: a mode draws its own quad and those of the cases below it,
        // down to 15. Mode 12 gives dark and teal, mode 2 all six colours, the later ones on top.
        // A new case placed in between would join those stacks.
        case 2: quad(Rgb{130, 130, 250}, false); [[fallthrough]];
        case 4: quad(kWhite, false); [[fallthrough]];
        case 5: quad(kGreen, false); [[fallthrough]];
        case 10: quad(kGrey, false); [[fallthrough]];
        case 12: quad(kDark, false); [[fallthrough]];
        case 15: quad(kTeal, false); break;
        case 17: quad(kWhite, false); break;
        case 18: quad(Rgb{5, 5, 255}, false), quad(Rgb{155, 155, 255}, false); break;
        case 19: quad(Rgb{5, 255, 5}, false), quad(Rgb{155, 255, 155}, false); break;
        case 20: quad(Rgb{255, 5, 5}, false), quad(Rgb{255, 155, 155}, false); break;
        default: break;
        }
    }
}

// Works on band 0 only and has three separate sets of rules: 95 and 128 return early, the
// remaining kinds go through the pattern number p. They share m_center, which RenderRhombus adds
// to the corners.
bool CEffectPrim::ProcessRhombus() {
    CameraStep();
    EffectBand& band = m_band[0];
    if (m_primId != 95) m_pos = m_master->m_pos;
    if (m_primId == 95) {
        ++band.m_tick;
        if (band.m_seg[8] >= 360) band.m_seg[8] -= 360;
        // Ten a tick reaches 255 at tick 26. The fade of 3 a tick begins at 31 and ends 85 ticks
        // later, at tick 115.
        if (band.m_tick > 30) {
            band.m_alpha = static_cast<int16_t>(band.m_alpha - 3);
            if (band.m_alpha < 0) band.m_alpha = 0;
        } else {
            band.m_alpha = static_cast<int16_t>(band.m_alpha + 10);
            if (band.m_alpha > 255) band.m_alpha = 255;
        }
        // Only y is refreshed. This kind does not follow the master, so x and z keep the values
        // they have.
        band.m_center.y = band.m_shift.y;
        return true;
    }
    if (m_primId == 128) {
        const int t = ++band.m_tick;
        // Ticks per texture frame: any nonzero m_segDone[4] plays the sequence faster.
        const int every = band.m_segDone[4] != 0 ? 6 : 8;
        if (t % every == 0) {
            band.m_segDone[0] = static_cast<uint8_t>(band.m_segDone[0] + 1);
            if (band.m_segDone[0] >= m_texCount) band.m_segDone[0] = 0;
        }
        band.m_alpha = static_cast<int16_t>(band.m_alpha < 0 ? 0 : band.m_alpha > 255 ? 255 : band.m_alpha);
        band.m_center = vector3d{m_pos.x, band.m_shift.y, m_pos.z};
        return true;
    }
    if (band.m_on == 0) return true;
    const int c = ++band.m_tick;
    const int p = static_cast<int8_t>(band.m_segDone[4]);
    int alpha = band.m_alpha;
    // Alpha is worked out in an int and clamped once near the end, so the steps in between may
    // leave 0 to 255.
    if (c < 300) {
        // The order of the tests matters: 10 to 12, 14, 16 to 18, 20 and 22 must be caught before
        // the general case above 9, which sets 250. Patterns 1 and 3 climb to 220 and, from tick
        // 200, lose 5 a tick, reaching 0 at tick 243.
        if (p == 0)
            ++alpha;
        else if (p == 1 || p == 3)
            alpha = c > 199 ? (alpha - 5 < 0 ? 0 : alpha - 5) : (alpha + 10 > 220 ? 220 : alpha + 10);
        else if (p == 22)
            alpha = alpha + 10 > 220 ? 220 : alpha + 10;
        else if (p == 20)
            alpha = alpha + 5 > 200 ? 200 : alpha + 5;
        else if (p >= 10 && p <= 12)
            alpha = 150;
        else if (p >= 16 && p <= 18)
            alpha = 100;
        else if (p == 14)
            alpha = 50;
        else if (p > 9)
            alpha = 250;
    }
    // Pattern 2 flashes: 21 ticks of +8 add up to 168, then it falls by 8 a tick. The shape widens
    // while it can be seen.
    if (p == 2 && c > 40) {
        alpha += c < 62 ? 8 : -8;
        if (alpha > 0) band.m_radius += 0.7f;
    }
    // Turning on even ticks only gives half a degree per tick, which a whole-number angle could
    // not hold.
    if (c % 2 == 0) {
        if (p == 10 || p == 13 || p == 14 || p == 15 || p == 19) {
            band.m_arc = static_cast<int16_t>(band.m_arc + 1 > 359 ? band.m_arc + 1 - 360 : band.m_arc + 1);
        } else if (p == 11 || p == 12 || p == 16 || p == 17) {
            band.m_arc = static_cast<int16_t>(band.m_arc - 1 < 0 ? band.m_arc - 1 + 360 : band.m_arc - 1);
        } else if (p == 18) {
            // Pattern 18 does not turn. Its angle is just brought back into range.
            if (band.m_arc > 359) band.m_arc = static_cast<int16_t>(band.m_arc - 360);
            if (band.m_arc < 0) band.m_arc = static_cast<int16_t>(band.m_arc + 360);
        } else if (p <= 9) {
            // After tick 300 patterns up to 9 lose 1 every second tick, so a full 255 takes about
            // 510 ticks to vanish.
            if (c > 300 && alpha > 0) --alpha;
        }
    }
    alpha = alpha > 254 ? 255 : alpha < 0 ? 0 : alpha;
    band.m_alpha = static_cast<int16_t>(alpha);
    // Two degrees a tick make the size pulse in RenderRhombus repeat every 180 ticks. Patterns
    // from 30 up do not pulse.
    if (p < 30) band.m_seg[8] += 2;
    if (band.m_seg[8] >= 360) band.m_seg[8] -= 360;
    band.m_center = vector3d{m_pos.x, band.m_shift.y, m_pos.z};
    return true;
}
