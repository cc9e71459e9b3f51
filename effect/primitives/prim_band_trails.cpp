// Band sprites with a trail: band 0 is a moving head and bands 1..3 take over its state
// a little fainter at regular ticks (the trail shift). Kinds 42 (homing), 47 (bobbing),
// 53 (arc), 87 (rising with a quake), 97 (dropping effects), 116 (straight), 127 (spiral).
#include <cstdlib>

#include "actor/able_to_make_effect.h"
#include "actor/actor_msg.h"
#include "actor/actor_world.h"
#include "actor/game_actor.h"
#include "actor/tol_effect.h"
#include "app/mode_msg.h"
#include "effect/primitives/effect_prim.h"
#include "effect/primitives/prim_band.h"
#include "effect/primitives/prim_ring.h"

namespace {

// The spin angles are stored as int16_t, so the sum goes through WrapDeg before it is narrowed;
// the step may be negative, as in the -15 spin.
int16_t Turn(int angle, int by) { return static_cast<int16_t>(ring::WrapDeg(angle + by)); }

// Moves in the x/z plane only, m_seg[1] units per tick along m_startAngle. Height is left alone,
// so each kind that climbs or sinks changes y itself.
void Fly(EffectBand& b) {
    b.m_center.x += ring::Cos(b.m_startAngle) * b.m_seg[1];
    b.m_center.z += ring::Sin(b.m_startAngle) * b.m_seg[1];
}

// The heading ignores the height difference. Callers do this at tick 1 only, so a later change of
// the target does not bend the flight.
void AimAt(EffectBand& b, const vector3d& target) {
    VectorToAngle(target.x - b.m_center.x, target.z - b.m_center.z, &b.m_startAngle);
}

// The byte is read as signed, so a stored 255 compares as -1.
int8_t ColourCode(const EffectBand& head) { return static_cast<int8_t>(head.m_segDone[2]); }

// Colour code 1 brightens the head over its first ten ticks.
void BrightenCode1(EffectBand& head, int t) {
    // Ten steps of 25 add 250 in all, so a head that starts at 10 would reach 260 and is held at
    // 255.
    if (ColourCode(head) != 1 || t > 10) return;
    head.m_alpha = static_cast<int16_t>(head.m_alpha + 25);
    if (head.m_alpha > 254) head.m_alpha = 255;
}

}  // namespace

// The steps every trail kind starts with; the head's new tick, or 0 when its band is off.
int CEffectPrim::TrailTick() {
    // Camera and position are updated even when the head is off. The tick is raised before it is
    // returned, so a head starting at 0 reports 1 first, which the aiming at t == 1 relies on.
    CameraStep();
    m_pos = m_master->m_pos;
    if (m_band[0].m_on != 1) return 0;
    return ++m_band[0].m_tick;
}

bool CEffectPrim::ProcessStraightTrail() {
    const int t = TrailTick();
    if (!t) return true;
    EffectBand& h = m_band[0];
    // The shift runs before the head moves, so the trail receives the head as the previous tick
    // left it.
    if (t % 3 == 0) band::ShiftTrail(m_band, {t, 150});
    h.m_arc = Turn(h.m_arc, -15);
    // Ticks 1 to 5 fade in, 6 to 14 hold the alpha, and from 15 on the head fades out while it
    // keeps flying.
    if (t <= 5) ring::FadeIn(h, 45, 255);
    if (t > 14) ring::FadeOut(h, 10);
    Fly(h);
    return true;
}

bool CEffectPrim::ProcessRisingTrail() {
    const int t = TrailTick();
    if (!t) return true;
    EffectBand& h = m_band[0];
    band::ShiftTrail(m_band, {t, 100});
    if (t <= 10) h.m_alpha = static_cast<int16_t>(h.m_alpha + 20);
    // State 4 climbs without a time limit until it lands in the window below and becomes 0. State
    // 0 climbs through tick 32 and quakes at tick 33. Other values climb through tick 24, hang
    // until 32 and then fade without a quake.
    uint8_t& state = h.m_segDone[4];
    if (state == 4) {
        h.m_arc = Turn(h.m_arc, -15);
        h.m_shift.y += h.m_seg[1];
        h.m_center = m_pos + h.m_shift;
        // The window spans 31 whole degrees and the spin steps by 15, so the angle cannot jump
        // over it; the head keeps turning until the height condition holds too.
        if (h.m_shift.y >= -60 && h.m_arc >= 250 && h.m_arc <= 280) {
            state = 0;
            actor::SendGameMsg(MM_QUAKE, 0, 0, 0);
        }
    } else if (t > 32) {
        ring::FadeOut(h, 5);
        if (t == 33 && state == 0) actor::SendGameMsg(MM_QUAKE, 0, 0, 0);
    } else {
        if (state == 0 || t <= 24) {
            h.m_arc = Turn(h.m_arc, -15);
            h.m_shift.y += h.m_seg[1];
        }
        h.m_center = m_pos + h.m_shift;
    }
    return true;
}

bool CEffectPrim::ProcessSpiralTrail() {
    const int t = TrailTick();
    if (!t) return true;
    EffectBand& h = m_band[0];
    band::ShiftTrail(m_band, {t, 100});
    if (t <= 10) h.m_alpha = static_cast<int16_t>(h.m_alpha + 20);
    // m_segDone[4] is the tick at which the climb ends, read as signed and so at most 127. While
    // fading, m_center is no longer rebuilt from m_pos, so the head stays where it was.
    if (t >= static_cast<int8_t>(h.m_segDone[4])) {
        ring::FadeOut(h, 10);
    } else {
        h.m_arc = Turn(h.m_arc, -15);
        h.m_shift.y += h.m_seg[1];
        h.m_center = m_pos + h.m_shift;
    }
    return true;
}

bool CEffectPrim::ProcessBobbingTrail() {
    const int t = TrailTick();
    if (!t) return true;
    EffectBand& h = m_band[0];
    if (t % 6 == 0) band::ShiftTrailIntoOnBands(m_band);
    h.m_seg[8] += 5;
    if (h.m_seg[8] >= 360) h.m_seg[8] -= 360;
    h.m_startAngle = Turn(h.m_startAngle, 1);
    h.m_shift.y = m_pos.y - 6;
    // m_startAngle is the phase of the bob here, not a heading. At one degree per tick a full bob
    // takes 360 ticks and moves y between m_pos.y - 9 and m_pos.y - 3.
    h.m_center = vector3d{m_pos.x, m_pos.y - 6 + 3 * ring::Sin(h.m_startAngle), m_pos.z};
    if (ColourCode(h) == 7) h.m_arc = Turn(h.m_arc, 10);
    return true;
}

bool CEffectPrim::ProcessArcTrail() {
    const int t = TrailTick();
    if (!t) return true;
    EffectBand& h = m_band[0];
    if (t % 2 == 1) band::ShiftTrail(m_band, {t, 150});
    const int8_t code = ColourCode(h);
    h.m_arc = Turn(h.m_arc, code == 15 ? 45 : 10);
    if (t == 1) AimAt(h, m_offset);
    // A flight length of 0 counts as an endless d: the head only fades.
    const int length = static_cast<int8_t>(h.m_segDone[1]);
    // d is the flown share of the flight. With length 10, tick 10 gives 1.0 and still flies, while
    // tick 11 gives 1.1 and fades.
    const float d = length != 0 ? static_cast<float>(t) / static_cast<float>(length) : 2.0f;
    if (d > 1.05f) {
        ring::FadeOut(h, 20);
        return true;
    }
    h.m_shift.y += h.m_seg[2];
    // Half a sine wave over the flight: 0 at launch, 90 degrees halfway, 180 at the end. Holding d
    // at 1 keeps the small overshoot up to 1.05 from dipping below the base line.
    const int q = static_cast<int>((d < 1 ? d : 1.0f) * 180);
    const float height = code == 0 ? 10.0f : code == 15 ? 1.0f : 30.0f;
    // m_shift.y carries the straight base line and the arc is subtracted afresh each tick, so the
    // arc never builds up in it.
    h.m_center.y = h.m_shift.y - ring::Sin(q) * height;
    Fly(h);
    return true;
}

bool CEffectPrim::ProcessDroppingTrail() {
    const int t = TrailTick();
    if (!t) return true;
    EffectBand& h = m_band[0];
    if (ColourCode(h) == 1 || t % 3 == 0) band::ShiftTrail(m_band, {t, 150});
    BrightenCode1(h, t);
    h.m_arc = Turn(h.m_arc, -15);
    if (t == 1) AimAt(h, m_offset);
    Fly(h);
    // Every fourth tick an effect is launched on the player and told the head's position through a
    // pointer to m_center. Without a player or an effect the drop is skipped and the flight goes
    // on.
    if (t % 4 == 0)
        if (CGameActor* player = actor::PlayerActor())
            if (CTolEffect* e = player->LaunchEffect(416, 0, 0, 0, 0))
                e->SendMsg(this, AM_SETPOS, reinterpret_cast<intptr_t>(&h.m_center), 0, 0);
    return true;
}

bool CEffectPrim::ProcessHomingTrail() {
    const int t = TrailTick();
    if (!t) return true;
    EffectBand& h = m_band[0];
    const int8_t code = ColourCode(h);
    if (code == 1 || t % 3 == 0) band::ShiftTrail(m_band, {t, 150});
    BrightenCode1(h, t);
    h.m_arc = Turn(h.m_arc, -15);
    if (t == 1) AimAt(h, m_offset);
    // State 0 flies out, 1 turns back towards the master, 2 fades. Fly runs in all of them, so the
    // head never stops moving.
    uint8_t& state = h.m_segDone[1];
    if (state == 0) {
        // Speed is constant in state 0, so t times speed is the distance flown, and m_height
        // serves as the range. With speed 2 and range 30, tick 15 gives 30 and stays; tick 16
        // gives 32 and leaves.
        if (static_cast<float>(t) * h.m_seg[1] > h.m_height) {
            if (code == 1) {
                state = 2;
                h.m_seg[1] *= 3;
                // The sign is drawn before the size of the turn.
                const bool add = std::rand() % 2 == 0;
                const int by = std::rand() % 45;
                h.m_startAngle = Turn(h.m_startAngle, add ? by : -by);
            } else {
                state = 1;
            }
        }
        h.m_center.y += h.m_seg[2];
    } else if (state == 1) {
        int16_t back = 0;
        VectorToAngle(m_pos.x - h.m_center.x, m_pos.z - h.m_center.z, &back);
        // The accepted band is nine degrees wide and the turn is 5, so a steady bearing is not
        // stepped over.
        if (h.m_startAngle < back - 4 || h.m_startAngle > back + 4)
            h.m_startAngle = Turn(h.m_startAngle, 5);
        else
            state = 2;
    } else if (state == 2) {
        // Fading undoes the vertical drift of state 0 at the same rate.
        ring::FadeOut(h, 12);
        h.m_center.y -= h.m_seg[2];
    }
    Fly(h);
    return true;
}
