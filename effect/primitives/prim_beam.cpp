// Beams, spikes, rays, flat squares and ground target (kinds 66, 69, 81, 89, 78, 86, 92,
// 98 and 112).
#include <cmath>

#include "actor/actor_world.h"
#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"
#include "render/tex_mgr.h"
#include "world/ground.h"
#include "world/world.h"

using namespace prim;

namespace {

// Takes off a single turn, so it is right up to 719 only. Negative values pass through unchanged,
// which is why the random heading further down is normalised with a modulus instead.
int16_t Wrap359(int v) { return static_cast<int16_t>(v > 359 ? v - 360 : v); }
int16_t Floor0(int v) { return static_cast<int16_t>(v < 0 ? 0 : v); }

}  // namespace

bool CEffectPrim::ProcessBeam() {
    if (m_primId == 81 || m_primId == 89) m_pos = m_master->m_pos;
    // This kind uses only band 0. Starting from zero, alpha climbs by 50 to 250 in five ticks and
    // then loses 3 per tick, reaching 0 at tick 89.
    if (m_primId == 98) {
        EffectBand& band = m_band[0];
        if (band.m_on == 0) return true;
        const int t = ++band.m_tick;
        if (t <= 49) band.m_radius += 0.1f;
        band.m_alpha = t > 5 ? Floor0(band.m_alpha - 3) : static_cast<int16_t>(band.m_alpha + 50);
        return true;
    }
    for (int k = 0; k < 4; ++k) {
        EffectBand& band = m_band[k];
        // Three kinds tick for any positive signed value, the others for exactly 1. RenderBeam
        // draws only bands at exactly 1, so a band at 2 of those three kinds advances without
        // being seen.
        const bool on =
            m_primId == 66 || m_primId == 69 || m_primId == 81 ? static_cast<int8_t>(band.m_on) > 0 : band.m_on == 1;
        if (!on) continue;
        // A negative tick is a start delay for the kinds that test old: a band starting at -3
        // skips three calls and does its first work when old is 0 and t is 1.
        const int old = band.m_tick;
        const int t = ++band.m_tick;
        switch (m_primId) {
        case 66: {
            band.m_startAngle = Wrap359(band.m_startAngle);
            const int mode = static_cast<int8_t>(band.m_segDone[0]);
            // Modes up to 10 keep their alpha. Higher ones gain 1 per tick for 40 ticks and lose 1
            // per tick after tick 140, except mode 13, which stays lit.
            if (mode > 10) {
                if (t <= 40) ++band.m_alpha;
                if (mode != 13 && t > 140) --band.m_alpha;
                if (band.m_alpha < 1) band.m_alpha = 0;
            }
            // Two of the bands pulse by half a unit around m_seg[0], which keeps the rest value so
            // the pulse cannot drift. Half a degree per tick makes one pulse last 720 ticks.
            if (k == 1 || k == 3) band.m_height = band.m_seg[0] + 0.5f * Sin((t % 720) / 2);
            break;
        }
        case 69: {
            if (old < 0) break;
            // Both variants last equally long from alpha 0: up to 10 and down by 1, or up to 40
            // and down by 4, each back at 0 on tick 15.
            const bool two = band.m_seg[4] == 2.0f;
            if (t > 5)
                band.m_alpha = Floor0(band.m_alpha - (two ? 1 : 4));
            else
                band.m_alpha = static_cast<int16_t>(band.m_alpha + (two ? 2 : 8));
            // The far end circles m_center at m_radius as set by m_startAngle; its height is not
            // touched here.
            band.m_from.x = band.m_center.x + band.m_radius * Cos(static_cast<int>(band.m_startAngle));
            band.m_from.z = band.m_center.z + band.m_radius * Sin(static_cast<int>(band.m_startAngle));
            break;
        }
        case 81:
            // Growth of 2 percent a tick stops once the radius is 10 or more, so it can end
            // slightly above. A radius of 0 would never grow.
            if (band.m_radius < 10) band.m_radius *= 1.02f;
            if (t > 500 && band.m_alpha > 0) --band.m_alpha;
            // m_height serves as the angle step. The sum is cut to a whole number, so a fractional
            // part is lost each tick: 10 + 2.5 becomes 12, and a step of 0.5 would not move at
            // all.
            band.m_arc = Wrap359(static_cast<int>(static_cast<float>(band.m_arc) + band.m_height));
            break;
        case 89: {
            if (old < 0) break;
            // Modes 2, 3 and 6 widen by a fixed 3 per tick and fade slowly; the others widen by 15
            // percent and fade fast. In the latter, alpha rises to 200 by tick 10, holds for two
            // ticks and is gone at tick 26.
            const float mode = band.m_seg[4];
            if (mode == 2 || mode == 6) {
                if (t <= 10) band.m_alpha = static_cast<int16_t>(band.m_alpha + 10);
                if (t >= 12) band.m_alpha = Floor0(band.m_alpha - 3);
                band.m_radius += 3;
            } else if (mode == 3) {
                if (t <= 10) band.m_alpha = static_cast<int16_t>(band.m_alpha + 6);
                if (t >= 12) band.m_alpha = Floor0(band.m_alpha - 1);
                band.m_radius += 3;
            } else {
                if (t <= 10) band.m_alpha = static_cast<int16_t>(band.m_alpha + 20);
                if (t >= 13) band.m_alpha = Floor0(band.m_alpha - 15);
                band.m_radius *= 1.15f;
            }
            break;
        }
        case 78:
            band.m_tilt = Wrap359(band.m_tilt + 2);
            band.m_center.y += band.m_radius;
            // A piece sinks by m_radius per tick, and past -10 it fades on the ground. m_arc
            // counts the landings: starting at 0, the first two send it back up at a random place,
            // so it falls three times.
            if (band.m_center.y > -10) {
                band.m_alpha = static_cast<int16_t>(band.m_alpha - 10);
                if (band.m_alpha < 0) {
                    band.m_alpha = 0;
                    ++band.m_arc;
                    if (band.m_arc < 3) {
                        band.m_center.x = static_cast<float>(Rand() % 101 - 50);
                        band.m_center.z = static_cast<float>(Rand() % 101 - 50);
                        band.m_tick = 0;
                        band.m_center.y = static_cast<float>(-110 - Rand() % 50);
                    }
                }
            }
            // A restart sets the tick to 0 above, so the fade-in begins in the same call. From 0
            // the cap of 250 is reached at tick 50.
            if (band.m_tick < 60) {
                band.m_alpha = static_cast<int16_t>(band.m_alpha + 5);
                if (band.m_alpha > 250) band.m_alpha = 250;
            }
            break;
        case 112:
            band.m_startAngle = Wrap359(band.m_startAngle + 1);
            // Turn and pulse share one angle, so the scale swings between 1 and 2 once per full
            // turn. RenderGroundTarget uses it to scale the texture coordinates.
            band.m_height = 1.5f + 0.5f * Sin(static_cast<int>(band.m_startAngle));
            break;
        default: {  // 86, 92
            if (old < 0) break;
            // The launch tick, with old at 0, changes neither alpha nor speed. Ticks 2 to 10 then
            // add 90 to alpha, and after that it loses 5 per tick until it drops below 0 and the
            // band is switched off, at tick 29 for a start from 0.
            if (old != 0) {
                if (t <= 10) {
                    band.m_alpha = static_cast<int16_t>(band.m_alpha + 10);
                    band.m_seg[1] *= 1.02f;
                } else {
                    band.m_alpha = static_cast<int16_t>(band.m_alpha - 5);
                    band.m_seg[1] *= 1.04f;
                    if (band.m_alpha < 0) band.m_alpha = 0, band.m_on = 0;
                }
            } else if (m_primId == 86) {
                int16_t heading = 0;
                VectorToAngle(m_offset.x - m_pos.x, m_offset.z - m_pos.z, &heading);
                // Each band draws its own deviation at launch, up to 5 degrees either way for the
                // animated variant and up to 15 for the other. Kind 92 skips this and keeps the
                // heading it was given.
                const int spread = band.m_segDone[1] == 1 ? Rand() % 11 - 5 : Rand() % 31 - 15;
                // The double modulus brings negative sums into range: -10 becomes 350.
                band.m_startAngle = static_cast<int16_t>(((heading + spread) % 360 + 360) % 360);
            }
            band.m_center.x += Cos(static_cast<int>(band.m_startAngle)) * band.m_seg[1];
            band.m_center.z += Sin(static_cast<int>(band.m_startAngle)) * band.m_seg[1];
            break;
        }
        }
    }
    return true;
}

void CEffectPrim::RenderBeam(const matrix& view) {
    if (m_primId == 112) return RenderGroundTarget(view);
    // One slot counter serves all bands, so a later band does not overwrite the polygons of an
    // earlier one.
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        if (m_primId != 78 && band.m_alpha <= 0) continue;
        switch (m_primId) {
        case 66: {
            const float h = band.m_height;
            const Rgb colour = band.m_segDone[0] != 13 ? Rgb{230, 255, 230} : Rgb{80, 80, 255};
            vector3d nearPrev{}, farPrev{};
            // A tube with five sides between m_from and m_to. The sixth corner, at 360 degrees,
            // repeats the first to close it, and the first pass only stores its points because a
            // side needs two corners.
            for (int i = 0; i <= 5; ++i) {
                const int a = (Deg(static_cast<int>(band.m_startAngle)) + 72 * i) % 360;
                const vector3d o{h * Cos(a), 0, h * Sin(a)};
                const vector3d n = Add(band.m_from, o), f = Add(band.m_to, o);
                if (i >= 1) FlatQuad(*this, slot, band.m_alpha, nearPrev, n, f, farPrev, view, false, 0, true, colour);
                nearPrev = n, farPrev = f;
            }
            break;
        }
        case 69: {
            // The beam runs along m_startAngle, so its cross-section is spread along the direction
            // 90 degrees to it: 300 becomes 390 and then 30.
            const int l = Wrap360(Deg(static_cast<int>(band.m_startAngle)) + 90 >= 360
                                      ? Deg(static_cast<int>(band.m_startAngle)) + 90 - 360
                                      : Deg(static_cast<int>(band.m_startAngle)) + 90);
            const float c = Cos(l), s = Sin(l);
            const float mode = band.m_seg[4];
            for (int pass = 0; pass < 2; ++pass) {
                // The second pass wraps a wider tube around the first, a quarter unit larger or,
                // in mode 3, twice as large.
                const float b = pass == 0 ? band.m_height : mode == 3 ? 2.0f * band.m_height : band.m_height + 0.25f;
                Rgb colour{255, 255, 55};
                bool front = false;
                if (mode == 2)
                    colour = {255, 255, 255};
                else if (mode == 3)
                    colour = {255, 89, 182};
                else if (mode == 4)
                    colour = {55, 55, 255}, front = true;
                else if (pass == 1)
                    colour = {255, 255, 200};
                vector3d nearPrev{}, farPrev{};
                for (int theta = 0; theta <= 360; theta += 72) {
                    const vector3d o{c * b * Cos(theta), b * Sin(theta) - band.m_seg[0], s * b * Cos(theta)};
                    const vector3d n = Add(band.m_center, o), f = Add(band.m_from, o);
                    if (theta > 0)
                        FlatQuad(*this, slot, band.m_alpha, nearPrev, n, f, farPrev, view, pass == 0, 0, true, colour,
                                 front);
                    nearPrev = n, farPrev = f;
                }
            }
            break;
        }
        case 81: {
            // The length swings between 0 and twice m_radius as m_arc goes round, so the spike
            // shoots out and draws back.
            const float l = band.m_radius + band.m_radius * Sin(static_cast<int>(band.m_arc));
            const int t = band.m_tilt, y = band.m_startAngle;
            const float y0 = -band.m_seg[3];
            const vector3d tip{l * Cos(t) * Cos(y), l * Sin(t) - band.m_seg[3], l * Cos(t) * Sin(y)};
            const Rgb colour{static_cast<uint8_t>(static_cast<int>(band.m_seg[0]) & 0xFF),
                             static_cast<uint8_t>(static_cast<int>(band.m_seg[1]) & 0xFF),
                             static_cast<uint8_t>(static_cast<int>(band.m_seg[2]) & 0xFF)};
            // Passing the tip twice folds the quad into a triangle. The two triangles have bases
            // along x and z that cross each other, so the spike has some width from the side as
            // well.
            FlatQuad(*this, slot, band.m_alpha, vector3d{0.5f, y0, 0}, tip, tip, vector3d{-0.5f, y0, 0}, view, false, 0,
                     false, colour);
            FlatQuad(*this, slot, band.m_alpha, vector3d{0, y0, 0.5f}, tip, tip, vector3d{0, y0, -0.5f}, view, false, 0,
                     false, colour);
            break;
        }
        case 89: {
            const vector3d c{0, band.m_seg[0], 0};
            const int s = band.m_startAngle, m = band.m_tilt;
            const float r = band.m_radius;
            // A point on a circle of radius r that is tilted about the z axis by m_startAngle;
            // m_tilt picks the place on that circle.
            const auto pt = [&](int a) {
                return vector3d{Cos(s) * r * Cos(a), band.m_seg[0] + Sin(s) * r * Cos(a), r * Sin(a)};
            };
            const float mode = band.m_seg[4];
            // Each ray is two triangles from the same centre, a narrow one and a wider one around
            // it: 2 and 5 degrees to each side, or 1 and 2 in mode 2.
            const int d1 = mode == 2 ? 1 : 2, d2 = mode == 2 ? 2 : 5;
            struct Ray {
                Rgb colour;
                bool blend, front;
            };
            Ray r1{{0, 250, 250}, false, false}, r2{{250, 0, 0}, false, false};
            if (mode == 2)
                r1 = {{0, 0, 250}, false, false}, r2 = {{250, 250, 0}, false, false};
            else if (mode == 3)
                r1 = {{250, 250, 250}, false, false}, r2 = {{250, 250, 250}, true, false};
            else if (mode == 4)
                r1 = {{0, 0, 250}, false, false}, r2 = {{250, 250, 0}, true, false};
            else if (mode == 5)
                r1 = {{50, 50, 50}, false, false}, r2 = {{250, 250, 250}, true, false};
            else if (mode == 6)
                r1 = {{0, 0, 255}, false, true}, r2 = {{50, 50, 255}, false, true};
            FlatQuad(*this, slot, band.m_alpha, pt(m - d1), pt(m + d1), c, c, view, r1.blend, 0, false, r1.colour,
                     r1.front);
            FlatQuad(*this, slot, band.m_alpha, pt(m - d2), pt(m + d2), c, c, view, r2.blend, 0, false, r2.colour,
                     r2.front);
            break;
        }
        case 78: {
            const float h = band.m_height;
            const int t = band.m_tilt;
            vector3d p[4];
            for (int i = 0; i < 4; ++i) {
                const int a = (Deg(static_cast<int>(band.m_startAngle)) + 90 * i) % 360;
                // m_height is the distance from centre to corner, not the side length. The square
                // tumbles about the x axis with m_tilt, which gains 2 degrees per tick and so
                // takes 180 ticks for a turn.
                p[i] = Add(band.m_center, vector3d{h * Cos(a), h * Sin(a) * Cos(t), h * Sin(a) * Sin(t)});
            }
            const Rgb colour{static_cast<uint8_t>(static_cast<int32_t>(band.m_seg[0]) & 0xFF),
                             static_cast<uint8_t>(static_cast<int32_t>(band.m_seg[1]) & 0xFF),
                             static_cast<uint8_t>(static_cast<int32_t>(band.m_seg[2]) & 0xFF)};
            FlatQuad(*this, slot, band.m_alpha, p[0], p[1], p[2], p[3], view, false, 0, false, colour);
            break;
        }
        case 98: {
            const float r = band.m_radius;
            const int t = band.m_tilt;
            vector3d p[4];
            for (int i = 0; i < 4; ++i) {
                // Corners at 90, 180, 270 and 360 degrees make an upright square standing on one
                // corner; m_tilt turns it about the vertical.
                const int a = 90 * (i + 1);
                p[i] = Add(band.m_center, vector3d{r * Cos(a) * Cos(t), r * Sin(a), r * Cos(a) * Sin(t)});
            }
            FlatQuad(*this, slot, band.m_alpha, p[0], p[1], p[2], p[3], view, false, 0, true, Rgb{60, 60, 255});
            break;
        }
        default: {  // 86, 92
            vector3d p[4];
            for (int i = 0; i < 4; ++i) {
                // The extra 45 degrees puts a side, not a corner, in front along the heading.
                const int a = (Deg(static_cast<int>(band.m_startAngle)) + 45 + 90 * i) % 360;
                p[i] = Add(band.m_center, vector3d{band.m_radius * Cos(a), 0, band.m_radius * Sin(a)});
            }
            const bool animated = band.m_segDone[1] == 1;
            // The four pictures change every 6 ticks and repeat after 24. Ticks of 0 or less use
            // picture 0, because the division would otherwise give a negative index during a start
            // delay.
            const int tex = animated ? (band.m_tick <= 0 ? 0 : (band.m_tick / 6) % 4) : 0;
            FlatQuad(*this, slot, band.m_alpha, p[0], p[1], p[2], p[3], view, true, tex, true,
                     animated ? Rgb{205, 205, 255} : Rgb{200, 200, 255});
            break;
        }
        }
    }
}

void CEffectPrim::RenderGroundTarget(const matrix& view) {
    CWorld* world = actor::World();
    if (!world || !world->m_ground) return;
    int cx = 0, cy = 0, subX = 0, subY = 0;
    actor::WorldToSubCell(m_pos.x, m_pos.z, cx, cy, subX, subY);
    // Stepping back three cells puts the cell under the target in the middle of the 7 by 7 patch.
    cx -= 3, cy -= 3;
    CTexture* texture = g_texMgr.GetTexture("effect\\magic_target.tga", 0);
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int theta = band.m_startAngle;
        const float ct = Cos(theta), st = Sin(theta);
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 7; ++c) {
                for (int pass = 0; pass < 2; ++pass) {
                    // The second pass lays a fainter copy over the first. A larger k spreads the
                    // texture coordinates further, so this copy appears slightly smaller, not
                    // larger.
                    const float k = pass == 0 ? band.m_height : band.m_height + 0.1f;
                    float uv[4][2];
                    const int corners[4][2] = {{c, r}, {c + 1, r}, {c, r + 1}, {c + 1, r + 1}};
                    for (int i = 0; i < 4; ++i) {
                        const float x = static_cast<float>(corners[i][0]) - 3.5f;
                        const float y = static_cast<float>(corners[i][1]) - 3.5f;
                        // The texture coordinates are turned and scaled while the cells stay on
                        // the ground grid. At angle 0 and k = 1 the patch edges, -3.5 and 3.5, map
                        // to 0 and 1; with k = 2 the picture covers only the middle 3.5 cells.
                        const float xr = x * ct + y * st, yr = y * ct - x * st;
                        uv[i][0] = (xr * k + 3.5f) / 7.0f;
                        uv[i][1] = (yr * k + 3.5f) / 7.0f;
                    }
                    const uint32_t colour = pass == 0 ? 0xAA9999FFu : 0x559999FFu;
                    world->m_ground->DrawCellTexture(view, cx + c, cy + r, colour, texture, uv);
                }
            }
        }
    }
}
