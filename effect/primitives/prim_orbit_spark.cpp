// Orbiting sparks, fireflies and light rays (kinds 43, 52 and 54): one small light per
// band, turned toward the camera or standing in a plane of its own.
#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

// Corners at phi, phi + 90, phi + 180, phi + 270 on a circle of radius s in y = 0.
void SpunCorners(int phi, float s, vector3d out[4]) {
    // phi has to lie in 0 to 359, as each step takes off one turn at most: 300 gives 300, 30, 120
    // and 210.
    int a = phi;
    for (int i = 0; i < 4; ++i) {
        out[i] = vector3d{s * Cos(a), 0.0f, s * Sin(a)};
        a += 90;
        if (a >= 360) a -= 360;
    }
}

}  // namespace

bool CEffectPrim::ProcessOrbitQuad() {
    CameraStep();
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int code = band.m_segDone[0];
        const int n = ++band.m_tick;
        // A negative starting tick delays the band: the radius and alpha wait for tick 1, while
        // the spin below already runs.
        if (n > 0) band.m_radius += band.m_seg[0];
        if (n > 0 && n <= 10) {
            // Ten ticks bring 150 for code 0 and 250 for the others. After tick 25 the loss of 7 a
            // tick ends the light at tick 47 or 61, counted from alpha 0.
            band.m_alpha = static_cast<int16_t>(band.m_alpha + (code == 0 ? 15 : 25));
        } else if (n > 25) {
            band.m_alpha = static_cast<int16_t>(band.m_alpha - 7);
            if (band.m_alpha <= 0) band.m_alpha = 0;
        }
        // Code 2 spins within the plane that faces the camera, so its corner angle changes. The
        // other codes keep that angle and turn through m_seg[2] instead.
        if (code == 2) band.m_startAngle = static_cast<int16_t>(band.m_startAngle + 3);
        if (band.m_startAngle >= 360) band.m_startAngle = static_cast<int16_t>(band.m_startAngle - 360);
        band.m_seg[2] += code == 2 ? 3.0f : 5.0f;
        if (band.m_seg[2] >= 360) band.m_seg[2] -= 360;
    }
    return true;
}

void CEffectPrim::RenderOrbitQuad(const matrix& view) {
    static constexpr Rgb kColour[8] = {{100, 150, 255}, {250, 250, 155}, {250, 100, 100}, {50, 50, 255},
                                       {255, 50, 50},   {50, 255, 50},   {250, 100, 100}, {5, 5, 255}};
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0) continue;
        const int code = band.m_segDone[0];
        // Codes from 8 up have no colour, and this check keeps the index inside the table.
        if (code >= 8) continue;
        const float r = band.m_radius;
        const float ca = Cos(static_cast<int>(band.m_arc)), sa = Sin(static_cast<int>(band.m_arc));
        const float cb = Cos(static_cast<int>(band.m_tilt)), sb = Sin(static_cast<int>(band.m_tilt));
        // m_arc is the elevation and m_tilt the heading of the path, so a growing radius carries
        // the light outward along a straight line from m_center.
        const vector3d centre = Add(band.m_center, vector3d{r * ca * cb, r * sa, r * ca * sb});
        const float s = band.m_seg[1];
        vector3d k[4];
        if (code == 2) {
            SpunCorners(band.m_startAngle, s, k);
            FaceCamera(*this, k);
        } else {
            const int t = static_cast<int>(band.m_seg[2]);
            int phi = band.m_startAngle;
            for (int i = 0; i < 4; ++i) {
                // Corners lie in an upright plane at heading t, so a changing t makes the square
                // turn like a coin on its edge.
                k[i] = vector3d{s * Cos(phi) * Cos(t), s * Sin(phi), s * Cos(phi) * Sin(t)};
                phi += 90;
                if (phi >= 360) phi -= 360;
            }
        }
        FlatQuad(*this, slot, band.m_alpha, Add(k[0], centre), Add(k[1], centre), Add(k[2], centre), Add(k[3], centre),
                 view, false, 0, true, kColour[code], code >= 6);
    }
}

bool CEffectPrim::ProcessFirefly() {
    CameraStep();
    m_pos = m_master->m_pos;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int n = ++band.m_tick;
        if (n <= 0) continue;
        // Every third tick the past positions move down one place, oldest first so that none is
        // lost. m_shift therefore trails the light by one to three ticks, and RenderFirefly draws
        // the echo there.
        if (n % 3 == 0) {
            band.m_to = band.m_from;
            band.m_from = band.m_shift;
            band.m_shift = band.m_center;
        }
        const int b = static_cast<int8_t>(band.m_segDone[2]);
        uint8_t flash = 0;
        // Within this window the light blinks on single ticks: with b = 0 the flash is 1 at ticks
        // 175 and 179 and 2 at 177. It is worked out anew each tick, so it clears itself.
        if (n >= b + 160 && n <= b + 180) {
            const int m = n % 20;
            flash = (m == 15 || m == 19) ? 1 : m == 17 ? 2 : 0;
        }
        band.m_segDone[3] = flash;
        band.m_startAngle = static_cast<int16_t>(band.m_startAngle + 5);
        if (band.m_startAngle >= 360) band.m_startAngle = static_cast<int16_t>(band.m_startAngle - 360);
        if (band.m_segDone[1] == 0) {
            // The climb takes 155 ticks, 38.75 units in all, including the tick that switches to
            // flight.
            band.m_center.y -= 0.25f;
            // Lights up in the tick it turns; the flight starts with the next.
            if (n > 154) {
                band.m_segDone[1] = 1;
                band.m_alpha = 250;
            }
        } else if (band.m_segDone[1] == 1) {
            // In flight m_arc is the elevation, m_tilt the heading and m_radius the speed. Losing
            // 2 percent a tick limits the path to about 50 times the starting speed, 20 units for
            // 0.4, while the added 0.02 pulls the light steadily down.
            const int p = band.m_arc, q = band.m_tilt;
            const float v = band.m_radius;
            band.m_center.x += v * Cos(p) * Cos(q);
            band.m_center.y += v * Sin(p) + 0.02f;
            band.m_center.z += v * Cos(p) * Sin(q);
            band.m_alpha = static_cast<int16_t>(band.m_alpha - 1);
            band.m_radius = v * 0.98f;
            // A second point is lost about every other tick, so the 250 lasts between 125 and 250
            // ticks and lights do not all go out together.
            if (Rand() % 2 == 0) band.m_alpha = static_cast<int16_t>(band.m_alpha - 1);
            if (band.m_alpha < 0) band.m_alpha = 0;
        }
        // Starts a new cycle at the master with a fresh heading and a speed from 0.4 to 0.796.
        // Alpha has long reached zero by then, so the jump and the next climb are unseen.
        if (n > 2000) {
            band.m_tick = 0;
            band.m_segDone[1] = 0;
            band.m_tilt = static_cast<int16_t>(RandMod(360));
            band.m_center = vector3d{m_pos.x - 15.0f, m_pos.y, m_pos.z};
            band.m_radius = static_cast<float>(RandMod(100)) * 0.004f + 0.4f;
        }
    }
    return true;
}

void CEffectPrim::RenderFirefly(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0) continue;
        Rgb colour;
        switch (band.m_segDone[0]) {
        case 0: colour = {70, 70, 255}; break;
        case 1: colour = {255, 70, 70}; break;
        case 2: colour = {70, 255, 70}; break;
        case 3: colour = {255, 255, 90}; break;
        default: colour = {255, 70, 255}; break;
        }
        const uint8_t flash = band.m_segDone[3];
        float d = 0;
        // The first square is the light itself; the second is its echo at m_shift, 0.5 smaller and
        // at half the alpha.
        for (int i = 0; i < 2; ++i) {
            const vector3d& at = i == 0 ? band.m_center : band.m_shift;
            vector3d k[4];
            SpunCorners(band.m_startAngle, band.m_height - d, k);
            FaceCamera(*this, k);
            for (vector3d& c : k) c = Add(c, at);
            const int alpha = band.m_alpha / (i + 1);
            // While flashing, both squares turn white at a quarter of their alpha, and the flash
            // value goes to FlatQuad in place of 0.
            if (flash == 0)
                FlatQuad(*this, slot, alpha, k[0], k[1], k[2], k[3], view, false, 0, true, colour);
            else
                FlatQuad(*this, slot, alpha / 4, k[0], k[1], k[2], k[3], view, false, flash, true, Rgb{255, 255, 255});
            d += 0.5f;
        }
    }
}

bool CEffectPrim::ProcessRay() {
    CameraStep();
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int n = ++band.m_tick;
        // Adds 180 over ten ticks and holds it to tick 20. The fade then takes 12 ticks, so a ray
        // that began at 0 is dark at tick 32.
        if (n <= 10) band.m_alpha = static_cast<int16_t>(band.m_alpha + 18);
        if (n > 20) {
            band.m_alpha = static_cast<int16_t>(band.m_alpha - 15);
            if (band.m_alpha < 0) band.m_alpha = 0;
        }
    }
    return true;
}

void CEffectPrim::RenderRay(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0) continue;
        const float l = band.m_radius;
        const int b = band.m_tilt;
        const auto wedge = [&](int half, int alpha, Rgb colour) {
            // The wrap matters near 0: a heading of 2 with a half width of 3 gives 359 and 5.
            const int lo = Wrap360(b - half), hi = Wrap360(b + half);
            // Both o and o2 stay at the origin, so the quad collapses into a triangle that opens
            // outward from the primitive's position.
            vector3d o{}, a{l * Cos(lo), 0, l * Sin(lo)}, c{l * Cos(hi), 0, l * Sin(hi)}, o2{};
            CEffectPrim::RotateCorners(o, a, c, o2, m_band[0].m_yaw, m_band[1].m_yaw);
            FlatQuad(*this, slot, alpha, o, a, c, o2, view, false, 0, false, colour);
        };
        // A white wedge 6 degrees wide at half alpha comes first, then a blue one of 10 degrees at
        // full alpha along the same heading.
        wedge(3, band.m_alpha / 2, Rgb{255, 255, 255});
        wedge(5, band.m_alpha, Rgb{130, 130, 255});
    }
}
