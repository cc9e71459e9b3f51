// The sprite kinds: an act/sprite animation in place of triangles, with up to 50 copies
// of the primitive's recent states trailing behind it (5, 6, 7, 8, 21, 40, 46, 51, 84,
// 85, 124), and the record helpers the texture kinds with trails share.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "actor/actor_world.h"
#include "actor/render_object.h"
#include "actor/tol_effect.h"
#include "effect/primitives/effect_prim.h"
#include "effect/primitives/prim_ring.h"
#include "effect/primitives/prim_sprite_clips.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "resource/act_res.h"
#include "resource/spr_res.h"
#include "world/view.h"

namespace {

// Alpha loses its fraction and each channel keeps only its low eight bits, so a value outside 0 to
// 255 wraps instead of clamping. Alpha 127.9 with red 255, green 200 and blue 10 packs to
// 0x7FFFC80A.
uint32_t PackCopy(float alpha, int red, int green, int blue) {
    const int a = static_cast<int>(alpha);
    return (static_cast<uint32_t>(a) & 0xFFu) << 24 | (static_cast<uint32_t>(red) & 0xFFu) << 16 |
           (static_cast<uint32_t>(green) & 0xFFu) << 8 | (static_cast<uint32_t>(blue) & 0xFFu);
}

// The wobble of the flakes and motes: (current, target) in two band entries.
void Wobble(float& current, float& target) {
    // The angle falls by 2 or rises by 3 a call until it meets its target, then draws a new one.
    // From 100 with target 99 it drops to 98 and the next target lies in 262 to 359. The tests on
    // n keep the remainder from dividing by zero when the angle is at 0.
    if (target <= current) {
        current -= 2;
        if (current < 0) current = 0;
        if (current <= target) {
            const int n = static_cast<int>(current);
            target = n ? static_cast<float>(359 - std::rand() % n) : 359.0f;
        }
    } else {
        current += 3;
        if (current > 359) current = 359;
        if (current > target) {
            const int n = static_cast<int>(current);
            target = n ? static_cast<float>(std::rand() % n) : 0.0f;
        }
    }
}

// Without a view the yaw counts as 0, so sprites that turn against the camera keep their own
// angle.
float CameraYaw() {
    const CView* view = actor::View();
    return view ? view->m_yaw : 0.0f;
}

}  // namespace

// The loops over m_spriteRec take their bound from here, so a negative or too large m_copyCount
// cannot index outside the records.
int CEffectPrim::CopyCount() const { return std::clamp(m_copyCount, 0, static_cast<int>(kMaxSpriteCopies)); }

// The copies start stacked on the present point at full alpha and scale. The taper along the trail
// appears only once ShiftSpriteRecords runs.
void CEffectPrim::InitSpriteRecords() {
    for (int i = 0; i < CopyCount(); ++i) {
        SpriteCopy& c = m_spriteRec[i];
        c.m_pos = m_pos;
        std::copy(std::begin(m_spriteParams), std::end(m_spriteParams), c.m_params);
        c.m_size = m_size, c.m_scale = m_scale;
        c.m_alpha = m_alpha;
        c.m_argb = PackCopy(m_alpha, m_red, m_green, m_blue);
    }
}

void CEffectPrim::ShiftSpriteRecords() {
    const int n = CopyCount();
    if (n < 1) return;
    const float fn = static_cast<float>(n);
    // Runs from the tail forward, so each record takes its neighbour's state before that neighbour
    // is overwritten.
    for (int i = n - 1; i >= 1; --i) {
        SpriteCopy& c = m_spriteRec[i];
        const SpriteCopy& front = m_spriteRec[i - 1];
        c.m_pos = front.m_pos;
        std::copy(std::begin(front.m_params), std::end(front.m_params), c.m_params);
        c.m_size = front.m_size;
        // Only point, parameters and size travel down the trail; alpha, colour and scale are
        // worked out afresh from the current values and the index. With five copies, alpha 200 and
        // scale 1, the alphas are 200, 160, 120, 80, 40 and the scales 1, 0.9, 0.8, 0.7, 0.6.
        c.m_alpha = m_alpha - (m_alpha / fn) * static_cast<float>(i);
        c.m_argb = PackCopy(c.m_alpha, m_red, m_green, m_blue);
        c.m_scale = m_scale - static_cast<float>(i) * (m_scale / fn) * 0.5f;
    }
    SpriteCopy& c0 = m_spriteRec[0];
    c0.m_pos = m_pos;
    std::copy(std::begin(m_spriteParams), std::end(m_spriteParams), c0.m_params);
    c0.m_size = m_size, c0.m_scale = m_scale;
    c0.m_alpha = m_alpha;
    c0.m_argb = PackCopy(m_alpha, m_red, m_green, m_blue);
}

bool CEffectPrim::StepActFrame() {
    // A delay of zero or less freezes the animation on its frame, and testing it first keeps the
    // remainder from dividing by zero.
    if (m_frameDelay <= 0 || m_frame % m_frameDelay != 0) return true;
    ++m_curMotion;
    const CActRes* act = GetAct();
    const int count = act ? act->GetMotionCount(m_curAction) : 0;
    if (m_loop) {
        m_curMotion = count > 0 ? m_curMotion % count : 0;
        return true;
    }
    // A run past the last frame ends the animation, unless flag 0x800 holds it on that frame. With
    // no act the count is 0, so a non-looping sprite without the flag ends at its first step.
    if (m_curMotion >= count) {
        if (!(m_flags & 0x800)) return false;
        m_curMotion = std::max(count - 1, 0);
    }
    return true;
}

void CEffectPrim::RenderSprites(const matrix& view) {
    const CSprRes* spr = GetSprite();
    if (!spr) return;
    prim::PlaceSpriteClips(
        *this, view, vector3d{}, [&](const CSprClip& clip, const SpriteCopy& copy, SpriteQuad& quad) {
            // A larger reciprocal depth is nearer, so this small bias draws the sprite slightly in
            // front of things at the same depth.
            quad.rhwTop += 0.0001f;
            quad.rhwBottom += 0.0001f;
            // With flag 0x200 the colour and alpha come from the act clip, and the fade kept in
            // each copy's m_argb does not show.
            quad.color = (m_flags & 0x200)
                             ? (static_cast<uint32_t>(clip.a) << 24 | static_cast<uint32_t>(clip.r) << 16 |
                                static_cast<uint32_t>(clip.g) << 8 | clip.b)
                             : copy.m_argb;
            DrawSpriteQuad(quad, spr->m_pal, static_cast<uint32_t>(m_renderFlags));
        });
}

// The closing steps of most sprite kinds; false: a non-looping animation has ended.
bool CEffectPrim::SpriteTail() {
    // Alpha must be updated before the records shift, because the shift derives each copy's alpha
    // from m_alpha. The other way round, the trail would lag a step behind.
    UpdateAlpha();
    ShiftSpriteRecords();
    return StepActFrame();
}

// Kind 5 follows its master's point, kind 21 stays where it was launched.
bool CEffectPrim::ProcessDriftingSprite(bool follows) {
    const vector3d anchor = (follows ? m_master->m_pos : m_origin) + m_masterOffset;
    if (follows) m_origin = anchor;
    // The second velocity and acceleration replace the first on exactly one frame, and take part
    // in this same step.
    if (m_frame == m_switchFrame) m_velocity = m_velocity2, m_accelVec = m_accelVec2;
    m_speed += m_accel;
    m_scaleSpeed += m_scaleAccel;
    bool moves = true;
    // Flag 0x400 integrates a free velocity vector. Otherwise the sprite runs along the matrix's z
    // direction at m_speed, at once with flag 1 or after m_moveStart. While it waits, roll and
    // scale rest too, but m_speed and m_scaleSpeed have already been gathering their
    // accelerations.
    if (m_flags & 0x400) {
        m_velocity = m_velocity + m_accelVec;
        m_offset = m_offset + m_velocity;
    } else if ((m_flags & 1) || m_frame > m_moveStart) {
        m_velocity = m_matrix.TransformPoint(vector3d{0, 0, m_speed});
        m_offset = m_offset + m_velocity;
    } else {
        moves = false;
    }
    if (moves) {
        m_roll += m_rollSpeed;
        m_scale += m_scaleSpeed;
    }
    // Tested anew by each flag below, and they share m_interval, so one block's redraw can stop
    // the next from firing. At frame 24 an interval of 12 is due; if it becomes 13, the later
    // tests fail and the next hit is frame 26, the next multiple, not frame 37.
    const auto due = [this] { return m_interval > 0 && m_frame % m_interval == 0; };
    if (m_flags & 2) {
        if (due()) {
            m_interval = std::rand() % 8 + 12;
            // Sideways drift of 0.05 to 0.09 a step, to either side with equal chance. It is added
            // on every step with flag 2, even while the sprite still waits to move.
            m_drift.x = static_cast<float>(std::rand() % 5 + 5) / 100.0f;
            if (std::rand() % 2 == 0) m_drift.x = -m_drift.x;
        }
        m_offset.x += m_drift.x;
    }
    // A sharp turn: speed becomes 0.15 to 0.49 and both angles shift by -40 to 39 degrees. The
    // offset has already moved, so the new matrix steers from the next step on.
    if ((m_flags & 4) && due()) {
        m_speed = static_cast<float>(std::rand() % 35 + 15) / 100.0f;
        m_angle += static_cast<float>(std::rand() % 80 - 40);
        m_angle2 += static_cast<float>(std::rand() % 80 - 40);
        m_matrix.MakeRotationY(DegToRadTable(static_cast<int>(m_angle)));
        m_matrix.RotateX(DegToRadTable(static_cast<int>(m_angle2)));
        m_interval = std::rand() % 10 + 5;
    }
    // A gentle turn of -5 to 4 degrees per angle that leaves the speed alone. The two rotations
    // are built in the opposite order from the flag 4 block, so equal angles can give another
    // heading.
    if ((m_flags & 8) && due()) {
        m_angle += static_cast<float>(std::rand() % 10 - 5);
        m_angle2 += static_cast<float>(std::rand() % 10 - 5);
        m_matrix.MakeRotationX(DegToRadTable(static_cast<int>(m_angle2)));
        m_matrix.RotateY(DegToRadTable(static_cast<int>(m_angle)));
        m_interval = std::rand() % 15 + 5;
    }
    m_pos = anchor + m_offset;
    // Ends the sprite once its master's own ground offset has shrunk to 3 or less, before the
    // trail is shifted again.
    if (follows && (m_flags & 0x100) && GetDistance(m_master->m_offset.x, m_master->m_offset.z) <= 3) return false;
    // Replaces any roll gathered above, so the sprite's angle follows the camera's yaw.
    if (m_flags & 0x20) m_roll = m_roty - CameraYaw();
    return SpriteTail();
}

bool CEffectPrim::ProcessBouncingSprite() {
    m_origin = m_master->m_pos + m_masterOffset;
    m_speed += m_accel;
    // A negative acceleration brings the sprite to rest along the ground instead of sending it
    // backwards.
    if (m_speed < 0) m_speed = 0;
    m_fallSpeed += m_fallAccel;
    m_velocity = m_matrix.TransformPoint(vector3d{0, 0, m_speed});
    m_offset.x += m_velocity.x, m_offset.z += m_velocity.z, m_offset.y += m_fallSpeed;
    m_pos = m_origin + m_offset;
    m_scale += m_scaleSpeed;
    // World y grows downward, so a point under the ground has the larger y. The test for a
    // positive fall speed keeps a sprite that is still below ground but already rising from being
    // reversed again. A fall speed of 3 rebounds as -2.
    if (m_fallSpeed > 0 && actor::GroundHeight(m_pos.x, m_pos.z) < m_pos.y) {
        m_fallSpeed = m_fallSpeed / -1.5f;
        if (m_coinSound == 1) {
            char name[32];
            std::snprintf(name, sizeof name, "effect\\EF_Coin%d.wav", std::rand() % 3 + 1);
            actor::PlaySoundAt(name, m_pos);
        }
    }
    return SpriteTail();
}

bool CEffectPrim::ProcessOrbitingSprite() {
    m_sizeSpeed += m_sizeAccel;
    m_fallSpeed += m_fallAccel;
    m_angleSpeed += m_angleAccel;
    m_size += m_sizeSpeed;
    m_angle += m_angleSpeed;
    // The height gathers in m_masterOffset, because m_offset is rebuilt from angle and radius at
    // each step.
    m_masterOffset.y += m_fallSpeed;
    m_origin = m_master->m_pos + m_masterOffset;
    m_roll += m_rollSpeed;
    if (m_frame == m_switchFrame) m_fallSpeed = m_speed2, m_fallAccel = m_accel2;
    // The key index moves on only when its frame matches exactly, so key frames must be whole
    // numbers in rising order. A value list shorter than the frame list leaves that speed or
    // acceleration as it was. New values act on m_size from the next step.
    if (m_sizeKeys && m_keyIndex >= 0 && static_cast<size_t>(m_keyIndex) < m_keyFrames.size() &&
        m_keyFrames[m_keyIndex] == static_cast<float>(m_frame)) {
        const size_t k = static_cast<size_t>(m_keyIndex);
        if (k < m_keyValues.size()) m_sizeSpeed = m_keyValues[k];
        if (k < m_keyValues2.size()) m_sizeAccel = m_keyValues2[k];
        ++m_keyIndex;
    }
    m_matrix.MakeRotationY(DegToRadTable(static_cast<int>(m_angle)));
    m_offset = m_matrix.TransformPoint(vector3d{0, 0, m_size});
    m_pos = m_origin + m_offset;
    m_scale += m_scaleSpeed;
    return SpriteTail();
}

bool CEffectPrim::ProcessAxisOrbitSprite() {
    m_origin = m_master->m_pos + m_masterOffset;
    m_speed += m_accel;
    m_angle2 += m_angle2Speed;
    m_angle2Speed += m_angle2Accel;
    m_fallSpeed += m_fallAccel;
    m_velocity = m_matrix.TransformPoint(vector3d{0, 0, m_speed - m_fallSpeed});
    m_matrix2.MakeRotationAxis(m_axis, DegToRad(m_roll));
    // m_angle2 serves here as the length of an arm along y, which the second matrix turns about
    // m_axis by m_roll degrees.
    m_drift = m_matrix2.TransformPoint(vector3d{0, m_angle2, 0});
    m_scale += m_scaleSpeed;
    m_offset = m_offset - m_velocity;
    m_pos = m_origin + m_offset + m_drift;
    // The result is dropped, so the end of a non-looping animation does not end this kind.
    SpriteTail();
    return true;
}

// Kind 40 falls like a snowflake and starts again above its master; kind 124 rises and
// fades.
bool CEffectPrim::ProcessFlakeSprite(bool falls) {
    m_pos = m_master->m_pos;
    EffectBand& b = m_band[0];
    if (b.m_on == 1) {
        Wobble(b.m_seg[0], b.m_seg[1]);
        Wobble(b.m_seg[2], b.m_seg[3]);
        const float w1 = ring::Sin(static_cast<int>(b.m_seg[0])), w2 = ring::Sin(static_cast<int>(b.m_seg[2]));
        if (falls) {
            b.m_shift.y += b.m_height;
            // A nonzero first m_segDone entry halves the sideways sway and leaves the fall speed
            // alone.
            const float half = b.m_segDone[0] ? 0.5f : 1.0f;
            b.m_shift.x += w1 * 0.24f * half;
            b.m_shift.z += w2 * 0.3f * half;
            // m_shift is a world point, not an offset. Once the flake sinks below its master's
            // height it restarts 200 above, -150 to 149 away in x and in z.
            if (b.m_shift.y > m_master->m_pos.y) {
                const float x = static_cast<float>(std::rand() % 300 - 150);
                const float z = static_cast<float>(std::rand() % 300 - 150);
                b.m_shift = m_master->m_pos + vector3d{x, -200, z};
            }
        } else {
            b.m_shift.y -= b.m_height;
            m_alpha -= 3;
            if (m_alpha < 3) m_alpha = 0;
            b.m_shift.x += w1 * 0.15f;
            b.m_shift.z += w2 * 0.15f;
        }
        m_offset = b.m_shift;
    }
    // m_offset keeps the last world point, so with the band off the sprite stays where it was.
    m_pos = m_offset;
    if (m_flags & 0x20) m_roll = m_roty - CameraYaw();
    SpriteTail();
    return true;
}

bool CEffectPrim::ProcessPlacedSprite() {
    m_pos = m_master->m_pos;
    if (m_band[0].m_on == 1) m_offset = m_band[0].m_shift;
    m_pos = m_offset;
    if (m_flags & 0x20) m_roll = m_roty - CameraYaw();
    SpriteTail();
    return true;
}

// The band chooses between the master's point and its own fixed world point; with the band off the
// master's point is used.
bool CEffectPrim::ProcessAnchoredSprite() {
    m_pos = m_master->m_pos;
    EffectBand& b = m_band[0];
    if (b.m_on == 1) {
        ++b.m_tick;
        m_pos = b.m_segDone[4] == 1 ? m_master->m_pos : b.m_shift;  // m_followMaster
    }
    if (m_flags & 0x20) m_roll = m_roty - CameraYaw();
    SpriteTail();
    return true;
}

bool CEffectPrim::ProcessCirclingSprite() {
    EffectBand& b = m_band[0];
    if (b.m_on == 1) {
        uint8_t& speed = b.m_segDone[0];  // m_drawMode: the orbit speed
        const uint8_t mode = b.m_segDone[2];
        const int t = ++b.m_tick;
        // Alpha climbs by 1 a tick over the first 250 ticks, up to the limit held in m_seg[1].
        if (t <= 250 && m_alpha < b.m_seg[1]) m_alpha = std::min(m_alpha + 1, b.m_seg[1]);
        if (t > 2599) {
            if (mode <= 1) {
                // After tick 2599 the orbit gains one degree a tick about once per turn: at speed
                // 4, every 90 ticks. The speed is a byte, so 360 / speed is at least 1 once zero
                // is ruled out.
                if (speed > 0 && t % (360 / speed) == 0) ++speed;
                b.m_radius *= 1.002f;
            }
            if (t % 15 == 0) m_alpha = std::max(m_alpha - (mode == 2 ? 5.0f : 1.0f), 0.0f);
        }
        b.m_tilt = static_cast<int16_t>(b.m_tilt + 3);
        if (b.m_tilt >= 360) b.m_tilt = static_cast<int16_t>(b.m_tilt - 360);
        b.m_startAngle = static_cast<int16_t>(b.m_startAngle + speed);
        if (b.m_startAngle >= 360) b.m_startAngle = static_cast<int16_t>(b.m_startAngle - 360);
        const int a = b.m_startAngle;
        const float R = b.m_radius;
        b.m_shift = b.m_center;
        b.m_shift.x += ring::Cos(a) * R;
        int a2 = 2 * a;
        if (a2 >= 360) a2 -= 360;
        // Mode 2 doubles the angle for z alone, which bends the circle into a figure of eight. At
        // 45 degrees x is about 0.71 R and z is R.
        b.m_shift.z += (mode == 2 ? ring::Sin(a2) : ring::Sin(a)) * R;
        b.m_shift.y += ring::Sin(b.m_tilt) * b.m_height;
        m_offset = b.m_shift;
        if (mode == 0) {
            // Picks the action by the side of the orbit as the camera sees it: yaw 30 and angle
            // 160 give 190, hence action 6.
            const int o = ring::WrapDeg(static_cast<int>(CameraYaw()) + a);
            m_curAction = o < 180 ? 0 : 6;
        } else {
            if (std::rand() % 999 == 1) m_curAction = 1;
            if (std::rand() % 1001 == 0) m_curAction = 0;
        }
    }
    m_pos = m_offset;
    SpriteTail();
    return true;
}

bool CEffectPrim::ProcessRisingFadingSprite() {
    m_pos = m_master->m_pos;
    EffectBand& b = m_band[0];
    if (b.m_on == 1) {
        const int t = ++b.m_tick;
        b.m_center.y -= 0.1f;
        b.m_shift = b.m_center;
        m_offset = b.m_shift;
        const int k = b.m_segDone[1];
        // Read as signed, so a byte of 255 means -1. Such a mode fades in with the low modes but
        // leaves the act frame alone.
        const int mode = static_cast<int8_t>(b.m_segDone[0]);  // m_drawMode
        if (t < 50) {
            if (k != 0) {
                if (m_alpha < 40 - k) m_alpha += 1;
            } else if (mode == 1) {
                if (m_alpha < 200) m_alpha += 5;
            } else if (mode == 10) {
                if (m_alpha < 255) m_alpha = std::min(m_alpha + 10, 255.0f);
            } else if (mode == 11) {
                m_alpha = 0;
            } else if (mode < 2) {
                if (m_alpha < 245) m_alpha += 5;
            } else if (t < 30 && m_alpha < 150) {
                m_alpha += 5;
            }
        }
        if (t > 30) {
            if (mode == 10 || mode == 11) {
                // The act frame is stepped here and then held at its last number. Starting from 0,
                // frame 15 is reached at tick 88, and frame 29 of the other modes at tick 117.
                if (t % 4 == 0) m_curMotion = std::min(m_curMotion + 1, 15);
            } else if (mode >= 0) {
                if (t % 3 == 0) m_curMotion = std::min(m_curMotion + 1, 29);
            }
        }
        float fade = 0;
        switch (mode) {
        case 0: fade = t >= 101 ? 4 : 0; break;
        case 2: fade = t > 30 ? 3 : 0; break;
        case 3: fade = t > 60 ? 3 : 0; break;
        case 4: fade = t > 70 ? 3 : 0; break;
        case 10: fade = t > 100 ? 6 : 0; break;
        default: fade = t > 75 ? (k ? 3 : 6) : 0; break;
        }
        m_alpha = std::max(m_alpha - fade, 0.0f);
    }
    m_pos = m_offset;
    // Calls the shift alone instead of SpriteTail, since alpha and act frame are already set above
    // and StepActFrame could move the frame a second time.
    ShiftSpriteRecords();
    return true;
}
