// Textured panels in the world: the climbing helix ribbon with its fading trail (10, 11),
// the oriented panel (15), the crossed panels (16) and the screen-facing panel anchored
// at a world point (22). 15, 16 and 22 share one process with many behaviour flags.
#include <algorithm>

#include "actor/actor_world.h"
#include "actor/tol_effect.h"
#include "effect/primitives/effect_prim.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "world/view.h"

namespace {

// The sentinel is a small non-zero number so that 0 stays usable as a real second-phase value.
// TakeOver compares it exactly, so a field counts as unset only when it holds this very constant.
constexpr float kUnset = 0.0001f;

void TakeOver(float& first, float second) {
    if (second != kUnset) first = second;
}

// The cast drops the fraction, so 45.9 turns by 45 degrees; slow rotations advance in whole-degree
// steps.
float Rad(float deg) { return DegToRadTable(static_cast<int>(deg)); }

}  // namespace

bool CEffectPrim::ProcessRibbon() {
    m_origin = m_master->m_pos + m_masterOffset;
    const float r = m_size;
    // Each piece of ribbon spans one tick of turning. With m_angle 10.6 and m_angleSpeed 9.5 it
    // runs from 10 to 20 degrees, and the next tick starts again at 20, so the pieces join. That
    // is why the angle and the height advance only after the corners are stored.
    const int a = static_cast<int>(m_angle), b = static_cast<int>(m_angle + m_angleSpeed);
    const vector3d A{m_origin.x + SinTable(a) * r, m_origin.y, m_origin.z - CosTable(a) * r};
    const vector3d B{m_origin.x + SinTable(b) * r, m_origin.y + m_heightSpeed, m_origin.z - CosTable(b) * r};
    const vector3d C{A.x, A.y - m_scale, A.z}, D{B.x, B.y - m_scale, B.z};
    const vector3d corners[4] = {A, B, C, D};
    for (int i = 0; i < 4; ++i) {
        m_spriteParams[3 * i] = corners[i].x;
        m_spriteParams[3 * i + 1] = corners[i].y;
        m_spriteParams[3 * i + 2] = corners[i].z;
    }
    UpdateAlpha();
    // RenderRibbon takes positions and colour from m_spriteRec, not from m_spriteParams, so
    // corners and alpha must be up to date before the records shift.
    ShiftSpriteRecords();
    m_angle += m_angleSpeed;
    m_masterOffset.y += m_heightSpeed;
    return true;
}

void CEffectPrim::RenderRibbon(const matrix& view) {
    CTexture* tex = TextureOf(0);
    int slot = 0;
    for (int i = 0; i < CopyCount() && slot < kSlotLimit; ++i) {
        const SpriteCopy& c = m_spriteRec[i];
        auto at = [&](int k, float u, float v) {
            return WorldVertex(vector3d{c.m_params[3 * k], c.m_params[3 * k + 1], c.m_params[3 * k + 2]}, view,
                               c.m_argb, u, v);
        };
        // The index k follows the A, B, C, D order in which ProcessRibbon packs the corners, three
        // floats each; changing one order means changing the other.
        const tlvertex3d A = at(0, 0, 1), B = at(1, 1, 1), C = at(2, 0, 0), D = at(3, 1, 0);
        SubmitSlot(slot, A, B, C, tex, 1);
        SubmitSlot(slot, D, C, B, tex, 1);
    }
}

bool CEffectPrim::ProcessPanel() {
    const bool screenFacing = m_primId == 22;
    // Kind 22 keeps m_origin as its fixed world point, while 15 and 16 follow the master and
    // refresh m_origin from it every tick.
    const vector3d anchor = screenFacing ? m_origin + m_masterOffset : m_master->m_pos + m_masterOffset;
    if (!screenFacing) m_origin = anchor;
    if (m_frame == m_switchFrame) {
        TakeOver(m_widthSpeed, m_widthSpeed2);
        TakeOver(m_heightSpeed, m_heightSpeed2);
        TakeOver(m_speed, m_speed2);
        TakeOver(m_widthAccel, m_widthAccel2);
        TakeOver(m_heightAccel, m_heightAccel2);
        TakeOver(m_accel, m_accel2);
        TakeOver(m_velocity.x, m_velocity2.x);
        TakeOver(m_velocity.y, m_velocity2.y);
        TakeOver(m_velocity.z, m_velocity2.z);
        if (screenFacing) {
            // Only kind 22 takes over the acceleration vector, and it does so whole, without the
            // kUnset check, so each component has to hold a real value.
            m_accelVec = m_accelVec2;
        } else {
            // The second phase is passed once, even when a ground hit moves the frame back.
            m_switched = 1;
            // Refilling the second-phase fields with kUnset turns any later TakeOver on the same
            // frame number into a no-op.
            m_widthSpeed2 = m_heightSpeed2 = m_speed2 = m_widthAccel2 = m_heightAccel2 = m_accel2 = kUnset;
            m_velocity2 = vector3d{kUnset, kUnset, kUnset};
            m_accelVec2 = vector3d{kUnset, kUnset, kUnset};
        }
    }
    // Accelerations are applied before the moves: with m_speed 2 and m_accel 0.5, this tick
    // already travels 2.5.
    m_velocity = m_velocity + m_accelVec;
    m_widthSpeed += m_widthAccel;
    m_heightSpeed += m_heightAccel;
    m_angleSpeed += m_angleAccel;
    m_angle2Speed += m_angle2Accel;
    m_speed += m_accel;
    if ((m_flags & 0x100) && !(m_flags & 0x400)) {
        m_offset = m_offset + m_velocity;
    } else {
        // Here the velocity is rebuilt from the scalar speed along the local z axis of m_matrix,
        // so whatever m_accelVec added above is replaced. Only 0x100 without 0x400 lets m_velocity
        // accumulate.
        m_velocity = m_matrix.TransformPoint(vector3d{0, 0, m_speed});
        m_offset = m_offset + m_velocity;
    }
    if (m_flags & 0x400) {
        if (GetDistance(m_master->m_offset.x, m_master->m_offset.z) <= 3) {
            m_arrived = 1;
            return !screenFacing;  // kinds 15 and 16 stop this tick and live on
        }
        // The angle is reset every tick, so m_angleSpeed, added below, acts as an offset from
        // m_roty instead of building up.
        m_angle = m_roty;
    }
    m_pos = anchor + m_offset;
    m_width += m_widthSpeed;
    m_height += m_heightSpeed;
    m_angle += m_angleSpeed;
    m_angle2 += m_angle2Speed;
    // Growth stops but the height is not pulled back: at 9.5 with speed 1 and a limit of 10 it
    // stays at 10.5.
    if (m_height > m_heightMax) m_heightSpeed = m_heightAccel = 0;
    const CView* view = actor::View();
    const float yaw = view ? view->m_yaw : 0, latitude = view ? view->m_latitude : 0;
    // 0x200 wins over 0x40. The 0x40 case overwrites m_angle and m_roll from the view each tick,
    // which leaves m_angle2 as the only free rotation. Without a view both camera angles count as
    // 0.
    if (m_flags & 0x200) {
        m_matrix2.MakeRotationZ(Rad(latitude));
        m_matrix2.RotateY(Rad(m_roty));
    } else if (m_flags & 0x40) {
        m_angle = yaw + 90;
        m_roll = latitude;
        m_matrix2.MakeRotationX(Rad(m_angle2));
        m_matrix2.RotateZ(Rad(m_roll));
        m_matrix2.RotateY(Rad(m_angle));
    } else {
        m_matrix2.MakeRotationZ(Rad(m_roll));
        m_matrix2.RotateX(Rad(m_angle2));
        m_matrix2.RotateY(Rad(m_angle));
    }
    if (m_flags & 2) {
        // The texture window slides by a tenth per tick, from 0.0 to 0.9 and back to 0, always one
        // full texture high.
        m_texV0 = static_cast<float>(m_interval) / 10.0f;
        m_texV1 = m_texV0 + 1.0f;
        if (++m_interval >= 10) m_interval = 0;
    }
    if (m_flags & 0x10) m_master->m_offset = m_masterOffset + m_offset;
    // Positive y points down, so a ground height below m_pos.y in value means the panel has sunk
    // into the ground. Clearing bit 4 makes the landing happen once. The frame jumps to 25 before
    // the end, for example to 75 when m_duration is 100, whether that is forward or back.
    if ((m_flags & 4) && actor::GroundHeight(m_pos.x, m_pos.z) < m_pos.y) {
        m_flags &= ~4u;
        m_speed = 0;
        m_frame = m_duration - 25;
        m_master->m_scriptInt2 = 1;  // landed: the effect answers with its impact ring
    }
    // The check on m_period also guards the remainder against division by zero.
    if ((m_flags & 0x20) && m_period > 0 && m_frame % m_period == 0) m_heightSpeed = -m_heightSpeed;
    // A channel resting exactly on 254 holds all three colours. With m_colorHold 3 and the counter
    // at 0, two ticks pass unchanged and the third steps; with m_colorHold 0 the counter matches
    // at once and nothing is held.
    const bool held = (m_flags & 0x800) && (m_red == 254 || m_blue == 254 || m_green == 254);
    bool step = true;
    if (held) {
        step = false;
        if (m_colorHold != 0) ++m_colorTick;
        if (m_colorTick == m_colorHold) {
            step = true;
            m_colorTick = 0;
        }
    }
    if (step) m_red += m_redSpeed, m_green += m_greenSpeed, m_blue += m_blueSpeed;
    // Wrapping jumps to the other limit and does not carry the remainder: 253 plus 3 becomes 0,
    // and 2 minus 5 becomes 254, the value the hold test looks for. Without 0x800 only red wraps;
    // green and blue stop at their limits.
    if (m_flags & 0x800) {
        for (int32_t* c : {&m_red, &m_green, &m_blue}) {
            if (*c > 254) *c = 0;
            if (*c < 0) *c = 254;
        }
    } else {
        if (m_red > 255) m_red = 0;
        if (m_red < 0) m_red = 255;
        m_green = std::clamp(m_green, 0, 255);
        m_blue = std::clamp(m_blue, 0, 255);
    }
    UpdateAlpha();
    const bool going = StepTextureFrame();
    return screenFacing ? going : true;
}

void CEffectPrim::RenderPanel(const matrix& view) {
    // With m_height 10 the panel spans -10 to 10 around m_pos, -20 to 0 with 0x80, and -10 to 0
    // with flag 8 alone. Negative y is up, so the last two stand on the position.
    float top = -m_height, bottom = m_height;
    if (m_flags & 0x80) top = -2 * m_height, bottom = 0;
    if (m_flags & 8) bottom = 0;
    const float w = m_width;
    auto at = [&](float y, float z, float u, float v) {
        return WorldVertex(m_matrix2.TransformPoint(vector3d{0, y, z}) + m_pos, view, m_argb, u, v);
    };
    CTexture* tex = TextureOf(m_curMotion);
    const uint32_t flags = static_cast<uint32_t>(m_renderFlags);
    int slot = 0;
    SubmitSlot(slot, at(top, w, 0, m_texV0), at(top, -w, 1, m_texV0), at(bottom, w, 0, m_texV1), tex, flags);
    SubmitSlot(slot, at(bottom, -w, 1, m_texV1), at(bottom, w, 0, m_texV1), at(top, -w, 1, m_texV0), tex, flags);
}

void CEffectPrim::RenderCrossedPanels(const matrix& view) {
    const float h = m_height, w = m_width;
    // The two quads share the local z axis and cross at right angles. They are turned by m_matrix,
    // not m_matrix2, so the camera-facing flags and the texture scroll of ProcessPanel do not show
    // here.
    const vector3d quads[2][4] = {{{-h, 0, w}, {-h, 0, -w}, {h, 0, w}, {h, 0, -w}},
                                  {{0, -h, w}, {0, -h, -w}, {0, h, w}, {0, h, -w}}};
    CTexture* tex = TextureOf(m_curMotion);
    int slot = 0;
    for (const auto& q : quads) {
        auto at = [&](int i, float u, float v) {
            return WorldVertex(m_matrix.TransformPoint(q[i]) + m_pos, view, m_argb, u, v);
        };
        SubmitSlot(slot, at(0, 0, 1), at(1, 1, 1), at(2, 0, 0), tex, 1);
        SubmitSlot(slot, at(3, 1, 0), at(2, 0, 0), at(1, 1, 1), tex, 1);
    }
}

void CEffectPrim::RenderFacingPanel(const matrix& view) {
    if (!g_renderer) return;
    float x = 0, y = 0, rhw = 0;
    g_renderer->ProjectPoint(m_pos, view, &x, &y, &rhw);
    const float k = g_renderer->GetProjectedScale(rhw);
    const float w = m_width * k, h = m_height * k;
    auto vertex = [&](float vx, float vy, float u, float v) {
        tlvertex3d out{};
        // The corners are already in screen space, so rhw is 1 and every panel gets the same depth
        // of 0.8, whatever its distance; only its size follows the projection.
        out.x = vx, out.y = vy, out.z = 0.8f, out.rhw = 1.0f;
        out.diffuse = m_argb, out.specular = 0xFF000000u, out.u = u, out.v = v;
        return out;
    };
    // The projected point is the lower left corner. At (100, 200) with width 10, height 20 and
    // scale 2, the panel covers x 100 to 120 and y 160 to 200.
    const tlvertex3d A = vertex(x, y, 0, 0), B = vertex(x + w, y, 1, 0), C = vertex(x, y - h, 0, 1),
                     D = vertex(x + w, y - h, 1, 1);
    CTexture* tex = TextureOf(m_curMotion);
    const uint32_t flags = static_cast<uint32_t>(m_renderFlags);
    int slot = 0;
    SubmitSlot(slot, A, B, C, tex, flags);
    SubmitSlot(slot, B, C, D, tex, flags);
}
