// Trail darts (kinds 119, 126, 122, 125 and the emitter 120): a square shot across the
// ground with three copies trailing behind it.
#include "actor/able_to_make_effect.h"
#include "actor/actor_msg.h"
#include "actor/actor_world.h"
#include "actor/tol_effect.h"
#include "effect/primitives/prim_util.h"
#include "world/world.h"

using namespace prim;

namespace {

// The second modulo brings negative sums back into range: 10 - 90 gives 280.
int16_t Turned(int heading, int by) { return static_cast<int16_t>(((heading + by) % 360 + 360) % 360); }

int16_t AngleTo(float x, float z) {
    int16_t a = 0;
    VectorToAngle(x, z, &a);
    return a;
}

}  // namespace

void CEffectPrim::ShiftDartTrail() {
    // Runs from the last copy to the first, so each takes its neighbour's old state. The other way
    // round, band 0 would be copied into all of them. The alpha is cut to four fifths each time:
    // 250, 200, 160, 128. m_on is not copied.
    for (int k = 3; k >= 1; --k) {
        m_band[k].m_center = m_band[k - 1].m_center;
        m_band[k].m_alpha = static_cast<int16_t>(static_cast<float>(m_band[k - 1].m_alpha) * 0.8f);
        m_band[k].m_tilt = m_band[k - 1].m_tilt;
    }
}

void CEffectPrim::MoveDart(EffectBand& band) {
    const int h = band.m_startAngle;
    // The heading lies in the ground plane, so y stays as it was, and m_seg[1] is the distance per
    // step.
    band.m_center.x += Cos(h) * band.m_seg[1];
    band.m_center.z += Sin(h) * band.m_seg[1];
}

bool CEffectPrim::ProcessDart() { return FlyDart(false); }

bool CEffectPrim::ProcessFaintDart() { return FlyDart(true); }

// Moves only band 0; the copies change just when ShiftDartTrail runs. The faint form differs in
// its alpha steps and limit, not in its path.
bool CEffectPrim::FlyDart(bool faint) {
    EffectBand& band = m_band[0];
    if (band.m_on != 1) return true;
    const int t = ++band.m_tick;
    if (t <= 0) return true;
    band.m_tilt = static_cast<int16_t>(band.m_tilt + 30 >= 360 ? band.m_tilt + 30 - 360 : band.m_tilt + 30);
    if (t == 1) {
        // The heading is taken once, on the first active tick, from m_pos to the point in
        // m_offset. Later changes to either do not bend the flight.
        band.m_startAngle = AngleTo(m_offset.x - m_pos.x, m_offset.z - m_pos.z);
    } else if (t <= 10) {
        // Nine ticks of growth take alpha from 0 to 225, or to 54 for the faint dart. After tick
        // 10 it falls by 5 or 3, so those darts switch off at tick 56 or 29, while the speed keeps
        // growing.
        band.m_alpha = static_cast<int16_t>(band.m_alpha + (faint ? 6 : 25));
        if (band.m_alpha > (faint ? 60 : 250)) band.m_alpha = faint ? 60 : 250;
        band.m_seg[1] *= 1.02f;
    } else {
        band.m_alpha = static_cast<int16_t>(band.m_alpha - (faint ? 3 : 5));
        band.m_seg[1] *= 1.04f;
        if (band.m_alpha < 0) band.m_alpha = 0, band.m_on = 0;
    }
    MoveDart(band);
    // Shifting after the move gives the first copy the position just reached. With a shift every
    // third tick, neighbouring copies are three ticks of flight apart.
    if (t % 3 == 0) ShiftDartTrail();
    return true;
}

bool CEffectPrim::ProcessHomingDart() { return SteerDart(true); }

bool CEffectPrim::ProcessVeeringDart() { return SteerDart(false); }

// Flies by a mode in m_segDone[1]: 0 steers by the target, 20 steers back to m_pos, 10 fades out.
// Mode 10 is final, and a dart in mode 20 does not return to the target if it is found again.
bool CEffectPrim::SteerDart(bool homing) {
    EffectBand& band = m_band[0];
    if (band.m_on != 1) return true;
    const int t = ++band.m_tick;
    if (t <= 0) return true;
    // Looked up by id on each tick and not kept, since the target may be gone by the next one. For
    // these kinds m_offset.y carries the id.
    const CRenderObject* target = TargetOfId(m_offset.y);
    uint8_t& mode = band.m_segDone[1];
    const bool turnLeft = band.m_segDone[2] == 0;
    if (!target) {
        if (homing) {
            if (mode < 10) mode = 20;
        } else {
            mode = 10;
        }
        // The first heading is computed from the target, so this return must come before the tick
        // 1 branch, which uses the pointer without a test.
        if (t == 1) return true;
    }
    band.m_tilt = static_cast<int16_t>(band.m_tilt + 30 >= 360 ? band.m_tilt + 30 - 360 : band.m_tilt + 30);
    if (t == 1) {
        const int16_t to = AngleTo(target->m_pos.x - m_pos.x, target->m_pos.z - m_pos.z);
        // The dart starts to one side of the target and then turns toward it, so it flies a curve.
        // From 90 degrees off, at 5 degrees a step, swinging round to a fixed bearing takes about
        // 18 steps.
        if (homing)
            band.m_startAngle = Turned(to, turnLeft ? 90 : -90);
        else
            band.m_startAngle = Turned(to, turnLeft ? 25 + RandMod(21) : -(25 + RandMod(21)));
    } else if (t <= 20) {
        band.m_alpha = static_cast<int16_t>(band.m_alpha + (homing ? 15 : 8));
        if (band.m_alpha > (homing ? 250 : 120)) band.m_alpha = homing ? 250 : 120;
    } else if (!homing) {
        // A veering dart begins to fade after tick 20 at the latest. A homing one may go on to
        // tick 140, or to 90 if m_segDone[4] is 1.
        mode = 10;
    } else if (t > 140) {
        mode = 10;
    } else if (t > 90 && band.m_segDone[4] == 1) {
        mode = 10;
    }
    if (t > 5) {
        const auto steer = [&](int a) {
            const int h = band.m_startAngle;
            // The tolerance of 3 degrees suits the 5 degree step: for a bearing of 100, a heading
            // that nears it lands somewhere in 97 to 103 and then holds still.
            if (h < a - 3 || h > a + 3) band.m_startAngle = Turned(h, turnLeft ? -5 : 5);
        };
        switch (mode) {
        case 0:
            // Mode 0 is only kept while the target was found this tick.
            if (target) {
                const int a = AngleTo(target->m_pos.x - band.m_center.x, target->m_pos.z - band.m_center.z);
                if (homing) {
                    steer(a);
                } else if (band.m_startAngle >= a - 3 && band.m_startAngle <= a + 3) {
                    // A veering dart stops steering once it points at the target. The switch has
                    // already been entered, so the fade starts on the next tick.
                    mode = 10;
                } else {
                    band.m_startAngle = Turned(band.m_startAngle, turnLeft ? -5 : 5);
                }
            }
            break;
        case 10:
            // The fade covers the copies as well as band 0, and each band switches off by itself
            // when its alpha drops below 0.
            for (EffectBand& b : m_band) {
                b.m_alpha = static_cast<int16_t>(b.m_alpha - 5);
                if (b.m_alpha < 0) b.m_alpha = 0, b.m_on = 0;
            }
            band.m_startAngle = Turned(band.m_startAngle, turnLeft ? -1 : 1);
            break;
        case 20:
            if (homing) {
                steer(AngleTo(m_pos.x - band.m_center.x, m_pos.z - band.m_center.z));
                if (t > 50) mode = 10;
            }
            break;
        default: break;
        }
    }
    MoveDart(band);
    if (t % 3 == 0) ShiftDartTrail();
    return true;
}

bool CEffectPrim::ProcessDartVolley() {
    for (EffectBand& band : m_band) {
        if (band.m_on != 1) continue;
        const int t = ++band.m_tick;
        if (t <= 0) continue;
        // Each band aims on its own first active tick, so bands with different delays may take
        // different headings if m_offset changes in between.
        if (t == 1) band.m_startAngle = AngleTo(m_offset.x - m_pos.x, m_offset.z - m_pos.z);
        MoveDart(band);
    }
    return true;
}

void CEffectPrim::RenderDartFlat(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0) continue;
        const uint8_t selector = band.m_segDone[3];
        if (selector > 2) continue;
        vector3d p[4];
        int a = Deg(static_cast<int>(band.m_tilt));
        for (vector3d& c : p) {
            a += 90;
            if (a >= 360) a -= 360;
            // All corners share one y, so the square lies flat and spins about the vertical axis.
            c = vector3d{Cos(a) * band.m_radius + band.m_center.x, band.m_center.y,
                         Sin(a) * band.m_radius + band.m_center.z};
        }
        const Rgb colour = selector == 0 ? Rgb{80, 80, 255} : selector == 1 ? Rgb{80, 255, 80} : Rgb{255, 255, 255};
        FlatQuad(*this, slot, band.m_alpha, p[0], p[1], p[2], p[3], view, selector == 2, 0, true, colour);
    }
}

void CEffectPrim::RenderDartWheel(const matrix& view) {
    int slot = 0;
    for (EffectBand& band : m_band) {
        if (band.m_on != 1 || band.m_alpha <= 0) continue;
        const int h = band.m_startAngle;
        vector3d p[4];
        int a = Deg(static_cast<int>(band.m_tilt));
        for (vector3d& c : p) {
            a += 90;
            if (a >= 360) a -= 360;
            // The corners are spanned by the heading and the vertical, so the square stands
            // upright along its path and turns like a wheel.
            c = Add(band.m_center, Scale(vector3d{Cos(h) * Cos(a), Sin(a), Sin(h) * Cos(a)}, band.m_radius));
        }
        FlatQuad(*this, slot, band.m_alpha, p[0], p[1], p[2], p[3], view, false, 0, true, Rgb{80, 255, 80});
    }
}

// Draws nothing itself. It uses band 0 as a launch point and starts other effects through the
// player, so it does nothing while there is no world or no fitting player.
void CEffectPrim::RenderDartEmitter(const matrix&) {
    EffectBand& band = m_band[0];
    if (band.m_on != 1) return;
    CWorld* world = actor::World();
    CAbleToMakeEffect* player = world ? dynamic_cast<CAbleToMakeEffect*>(world->m_player) : nullptr;
    if (!player) return;
    const uint8_t which = band.m_segDone[0];
    if (which == 0 && band.m_tick % 8 == 0) {
        if (CTolEffect* effect = player->LaunchEffect(552, 0, 0, 0, 0)) {
            // The y value alternates between launches: 1 at tick 8, 0 at tick 16, 1 at tick 24.
            // The message carries the address of this local, which is valid only until the block
            // ends.
            const vector3d second{static_cast<float>(band.m_tick), band.m_tick % 16 == 0 ? 0.0f : 1.0f, 0.0f};
            effect->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&band.m_center),
                            reinterpret_cast<intptr_t>(&second), 0);
        }
    } else if (which == 1) {
        // There is no tick test in this branch, so it launches once per render call while the band
        // is on.
        if (CTolEffect* effect = player->LaunchEffect(556, 0, 0, 0, 0))
            effect->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&band.m_center), 0, 0);
    }
}
