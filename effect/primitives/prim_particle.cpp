// Moving camera-facing particles (kinds 94, 96, 109, 111 and 115): small squares that
// face the camera and hop, rise or wander.
#include "actor/able_to_make_effect.h"
#include "actor/actor_msg.h"
#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"

using namespace prim;

namespace {

float Floor0(float v) { return v < 0 ? 0 : v; }

// A wandering angle: v climbs by 3 toward its target, falls by 2 below it, and picks a
// new random turning point each time it passes one.
void Wander(float& v, float& w) {
    // With v at 100 and w at 101, v climbs to 103, passes w and draws a new w from RandMod(103);
    // from then on v falls by 2 a tick until it reaches that value. When both are equal the
    // falling branch runs.
    if (w > v) {
        v += 3;
        if (v > 359) v = 359;
        if (v > w) w = static_cast<float>(RandMod(static_cast<int>(v)));
    } else {
        v -= 2;
        if (v < 0) v = 0;
        if (v <= w) w = static_cast<float>(359 - RandMod(static_cast<int>(v)));
    }
}

}  // namespace

bool CEffectPrim::ProcessParticle() {
    CameraStep();
    // Kinds 94 and 96 are not moved with their effect here; their bands keep the m_pos they
    // already have.
    if (m_primId == 109 || m_primId == 111 || m_primId == 115) m_pos = m_master->m_pos;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        // A negative start tick delays a band: from -5, five calls pass before it moves. The tests
        // t <= 0 and old < 0 mean the same. Kinds 111 and 115 have no such test and move from the
        // first call.
        const int old = band.m_tick;
        const int t = ++band.m_tick;
        switch (m_primId) {
        case 94:
            if (t <= 0) break;
            // The hop is half a sine wave over 90 ticks, with m_height as the ground speed. At
            // m_height 0.5 it peaks 25 units up at tick 45 and lands at tick 90, 45 units away
            // along m_tilt.
            if (t <= 90) {
                band.m_shift.x += Cos(static_cast<int>(band.m_tilt)) * band.m_height;
                band.m_shift.z += Sin(static_cast<int>(band.m_tilt)) * band.m_height;
                band.m_shift.y = band.m_center.y - 50.0f * band.m_height * Sin(2 * t);
            }
            if (t <= 25) band.m_alpha = static_cast<int16_t>(band.m_alpha + 2);
            if (t > 70) band.m_alpha = static_cast<int16_t>(band.m_alpha - 1);
            if (band.m_alpha < 0) band.m_alpha = 0;
            break;
        case 96:
            if (old < 0) break;
            // The alpha gains 5 on ticks 1 to 29 and then loses 2 a tick: from 0 it reaches 145
            // and is gone at tick 102.
            band.m_alpha = static_cast<int16_t>(band.m_alpha + (t >= 30 ? -2 : 5));
            if (band.m_alpha < 0) band.m_alpha = 0;
            Wander(band.m_seg[0], band.m_seg[1]);
            Wander(band.m_seg[2], band.m_seg[3]);
            // Negative y is above the ground. The square rises every tick but drifts sideways only
            // once it is out of the ground.
            if (band.m_shift.y < 0) {
                band.m_shift.x += 0.03f * Sin(band.m_seg[0]);
                band.m_shift.z += 0.03f * Sin(band.m_seg[2]);
            }
            band.m_shift.y -= band.m_height;
            break;
        case 109: {
            if (old < 0) break;
            // From 0 the alpha climbs to 200 in ten ticks, holds, and fades from tick 171 to reach
            // 0 at tick 210.
            if (t <= 10) band.m_seg[13] += 20;
            if (t > 170) band.m_seg[13] = Floor0(band.m_seg[13] - 5);
            // The integer divisions make the angle speed up in stages: nothing before tick 30, 1
            // degree a tick up to 59, then 2, and so on. From 0 it reaches the cap of 359 at tick
            // 161.
            band.m_from.x += static_cast<float>(t / 10 / 3);
            if (band.m_from.x > 359) band.m_from.x = 359;
            const int a = static_cast<int>(band.m_from.x);
            // One sweep carries the particle from -30 to 29 along its line while its height swings
            // between 20 and 60 units above the ground.
            band.m_shift = vector3d{static_cast<float>(a / 6 - 30), -40.0f - 20.0f * Sin(a), 0};
            break;
        }
        case 111: {
            // Slots 0 to 11 are six pairs of angle and turning point, which is why only the even
            // slots are read as angles below. Slots 12 to 14 are the alphas of the three
            // particles.
            for (int i = 0; i < 6; ++i) Wander(band.m_seg[2 * i], band.m_seg[2 * i + 1]);
            for (int i = 12; i <= 14; ++i) {
                if (t < 10) band.m_seg[i] += 20;
                if (t > 30) band.m_seg[i] = Floor0(band.m_seg[i] - 3);
            }
            const float h = band.m_height;
            if (band.m_shift.y < 0) {
                band.m_shift.x += h * Sin(band.m_seg[0]);
                band.m_shift.z += h * Sin(band.m_seg[2]);
            }
            // The three particles of a band part ways: m_shift rises, m_center sinks, and m_to
            // keeps its height and only drifts.
            band.m_shift.y -= h;
            if (band.m_center.y < 0) {
                band.m_center.x -= h * Sin(band.m_seg[4]);
                band.m_center.z -= h * Sin(band.m_seg[6]);
            }
            band.m_center.y += h;
            if (band.m_to.y < 0) {
                band.m_to.x += 1.2f * h * Sin(band.m_seg[8]);
                band.m_to.z -= 1.2f * h * Sin(band.m_seg[10]);
            }
            break;
        }
        default: {  // 115
            const float h = band.m_height;
            const auto move = [&](vector3d& p, float a, float b) {
                // The direction has length 1, so each particle covers exactly h per tick; an
                // elevation b of 90 degrees points straight up. The angles are not changed here,
                // so the paths are straight.
                p = Add(p, Scale(vector3d{Sin(a) * Cos(b), -Sin(b), Cos(a) * Cos(b)}, h));
            };
            move(band.m_shift, band.m_seg[0], band.m_seg[2]);
            move(band.m_center, band.m_seg[4], band.m_seg[6]);
            move(band.m_to, band.m_seg[8], band.m_seg[10]);
            if (t > 25) {
                // Past tick 25 the speed shrinks by a tenth each tick, so the particles glide to a
                // near stop while they fade.
                band.m_height *= 0.9f;
                for (int i = 12; i <= 14; ++i) band.m_seg[i] = Floor0(band.m_seg[i] - 6);
            }
            break;
        }
        }
    }
    return true;
}

void CEffectPrim::RenderParticle(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        vector3d sq[4];
        // The square is built and turned once per band, then copied to each particle centre of
        // that band.
        DiagonalCorners(band.m_radius, sq);
        FaceCamera(*this, sq);
        const auto at = [&](const vector3d& o, vector3d out[4]) {
            for (int i = 0; i < 4; ++i) out[i] = Add(sq[i], o);
        };
        vector3d p[4];
        switch (m_primId) {
        case 94:
            at(band.m_shift, p);
            FlatQuad(*this, slot, band.m_alpha, p[0], p[1], p[2], p[3], view, true, 0, false, Rgb{255, 255, 255});
            break;
        case 96: {
            at(band.m_shift, p);
            if (p[0].y > 0) break;
            const int c = band.m_segDone[0];
            const Rgb colour = c == 2 ? Rgb{105, 105, 225} : c == 3 ? Rgb{55, 55, 55} : Rgb{255, 255, 255};
            FlatQuad(*this, slot, band.m_alpha, p[0], p[1], p[2], p[3], view, false, 0, false, colour);
            break;
        }
        case 109: {
            // All bands travel along the direction held by band 0; m_shift.x is the distance along
            // that line.
            const int y = m_band[0].m_yaw;
            const vector3d o{band.m_shift.x * Cos(y), band.m_shift.y, band.m_shift.x * Sin(y)};
            at(o, p);
            // The launch sits in the drawing code, so it happens per draw and not per tick, while
            // the square is above ground and before tick 180. The message carries the address of a
            // local, valid only until this pass of the loop ends.
            if (p[0].y <= 0 && band.m_tick < 180) {
                if (CAbleToMakeEffect* target = EffectCarrierOfId(band.m_seg[10])) {
                    if (CTolEffect* effect = target->LaunchEffect(506, 0, 0, 0, 0))
                        effect->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&o), 0, 0);
                }
            }
            FlatQuad(*this, slot, static_cast<int>(band.m_seg[13]) & 255, p[0], p[1], p[2], p[3], view, false, 0, false,
                     Rgb{125, 125, 255});
            break;
        }
        default: {  // 111, 115
            // Slot 15 picks the colours; a value other than 0 to 4 leaves the switch and draws
            // nothing for the band.
            const float mode = band.m_seg[15];
            Rgb colours[3];
            if (mode == 0)
                colours[0] = colours[1] = colours[2] = {80, 80, 255};
            else if (mode == 1)
                colours[0] = colours[1] = colours[2] = {255, 200, 200};
            else if (mode == 2)
                colours[0] = colours[1] = colours[2] = {255, 160, 160};
            else if (mode == 3)
                colours[0] = colours[1] = colours[2] = {255, 120, 120};
            else if (mode == 4)
                colours[0] = {40, 40, 255}, colours[1] = {10, 10, 255}, colours[2] = {70, 70, 255};
            else
                break;
            const vector3d* where[3] = {&band.m_shift, &band.m_center, &band.m_to};
            for (int i = 0; i < 3; ++i) {
                at(*where[i], p);
                // A particle that has sunk below the ground is skipped alone; the other two are
                // still drawn.
                if (p[0].y > 0) continue;
                const int alpha = static_cast<int>(band.m_seg[12 + i]);
                FlatQuad(*this, slot, alpha < 0 ? 0 : alpha, p[0], p[1], p[2], p[3], view, false, 0, false, colours[i]);
            }
            break;
        }
        }
    }
}
