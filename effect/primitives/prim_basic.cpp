// The basic kinds: screen panels, kites, fans and rings drawn over the scene at the
// master's screen point (0..4, 19), the falling streak (20) and simple bodies around the
// master: pyramids (9, 117), the flat ring trail (12), cone walls (13, 18) and the sphere
// (14). Kind 17 does nothing.
#include <algorithm>
#include <cstdlib>

#include "actor/tol_effect.h"
#include "effect/primitives/effect_prim.h"
#include "effect/primitives/prim_ring.h"
#include "platform/os/clock.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "ui/window_mgr.h"

namespace {

// Marks a second-phase value that was not given. Zero cannot serve for this, since a second phase
// may well want a speed of 0. TakeOver compares exactly, so the field must hold this very float.
constexpr float kSecondPhaseUnset = 0.0001f;

void TakeOver(float& first, float second) {
    if (second != kSecondPhaseUnset) first = second;
}

// A screen vertex: over the scene, at the front of the depth range.
void ScreenVertex(tlvertex3d& v, float x, float y, uint32_t colour, float u, float vv, float rhw = 0.999999f) {
    v.x = x, v.y = y, v.z = 0.000001f, v.rhw = rhw;
    v.diffuse = colour, v.specular = 0xFF000000u, v.u = u, v.v = vv;
}

struct Pt {
    float x, y;
};

// Screen y grows downwards, so a positive roll turns clockwise: (1, 0) at 90 degrees becomes (0,
// 1). The roll is cut to whole degrees for the tables.
Pt Rotated(float lx, float ly, float roll) {
    const float c = CosTable(static_cast<int>(roll)), s = SinTable(static_cast<int>(roll));
    return {lx * c - ly * s, lx * s + ly * c};
}

// Each part is masked, not clamped, so 256 would become 0; callers must keep parts within 0..255.
// Pack(255, 40, 50, 255) gives 0xFF2832FF.
uint32_t Pack(int alpha, int red, int green, int blue) {
    return (static_cast<uint32_t>(alpha) & 0xFFu) << 24 | (static_cast<uint32_t>(red) & 0xFFu) << 16 |
           (static_cast<uint32_t>(green) & 0xFFu) << 8 | (static_cast<uint32_t>(blue) & 0xFFu);
}

}  // namespace

// An index outside the list gives null, which the drawing code passes on as the triangle's
// texture. m_texCount must not exceed the size of m_textures.
CTexture* CEffectPrim::TextureOf(int index) const {
    if (m_textures.empty() || index < 0 || index >= m_texCount) return nullptr;
    return m_textures[index];
}

// One triangle in the next slot, submitted; false at the slot limit.
bool CEffectPrim::SubmitSlot(int& slot, const tlvertex3d& a, const tlvertex3d& b, const tlvertex3d& c,
                             CTexture* texture, uint32_t flags, int32_t srcBlend, int32_t destBlend) {
    // The slot advances only when a triangle is stored. Each drawing method counts from 0 again,
    // so the polygons of the previous draw are overwritten; within one draw the same counter must
    // be passed on.
    if (slot < 0 || slot >= kSlotLimit) return false;
    PrimPolygon& t = m_polygons[slot++];
    t.verts[0] = a, t.verts[1] = b, t.verts[2] = c;
    t.tex = texture, t.srcAlphaMode = srcBlend, t.destAlphaMode = destBlend;
    if (g_renderer) g_renderer->AddTriangleRP(&t, flags);
    return true;
}

// Colour and texture coordinates are set after the projection, so nothing it writes to them can
// survive. Without a renderer the position stays zero.
tlvertex3d CEffectPrim::WorldVertex(const vector3d& p, const matrix& view, uint32_t colour, float u, float v) const {
    tlvertex3d out{};
    if (g_renderer) g_renderer->ProjectVertex(p, view, &out);
    out.diffuse = colour, out.specular = 0xFF000000u, out.u = u, out.v = v;
    return out;
}

// With flag 4 the offset is itself the screen position; without it, it is added to the master's
// screen point.
vector3d CEffectPrim::ScreenAnchor() const {
    if (m_flags & 4) return vector3d{m_masterOffset.x, m_masterOffset.y, 0};
    return vector3d{m_master->m_strScreenPos[0] + m_masterOffset.x, m_master->m_strScreenPos[1] + m_masterOffset.y, 0};
}

vector3d CEffectPrim::WorldAnchor() const { return m_master->m_pos + m_masterOffset; }

// Kinds 0 and 2. Kind 0 in update mode 98 also counts down the seconds left of one state
// of the player's status icons.
bool CEffectPrim::ProcessScreenPanel() {
    if (m_primId == 0 && UpdateMode() == 98) {
        // 999 means that no countdown is shown, and RenderScreenPanel draws no gauge for it. It
        // stays when no icon matches or the matching one has run out.
        TimerSeconds() = 999;
        const uint32_t now = tol::os::timeGetTime();
        for (const StatusEffectRecord& icon : g_windowMgr.m_statusEffectList) {
            if (icon.stateId != TimerStateId()) continue;
            const uint32_t end = static_cast<uint32_t>(icon.endTime);
            if (end > now)
                TimerSeconds() = (end == 0 || end == 999999) ? 999 : static_cast<int32_t>(end / 1000 - now / 1000);
            break;
        }
    }
    // The second phase is taken over before the speeds are applied, so it already shapes this
    // frame. Values left at the marker keep their first-phase setting.
    if (m_frame == m_switchFrame) {
        TakeOver(m_widthSpeed, m_widthSpeed2);
        TakeOver(m_heightSpeed, m_heightSpeed2);
        TakeOver(m_speed, m_speed2);
        TakeOver(m_widthAccel, m_widthAccel2);
        TakeOver(m_heightAccel, m_heightAccel2);
        TakeOver(m_accel, m_accel2);
    }
    const vector3d anchor = ScreenAnchor();
    m_pos.x = anchor.x, m_pos.y = anchor.y;
    m_speed += m_accel;
    m_rollSpeed += m_rollAccel;
    m_widthSpeed += m_widthAccel;
    m_heightSpeed += m_heightAccel;
    // From frame m_interval on, growth is frozen. This has to come after the accelerations were
    // added and before the size is changed, or one more step would slip through.
    if ((m_flags & 2) && m_frame >= m_interval) m_widthSpeed = m_widthAccel = m_heightSpeed = m_heightAccel = 0;
    // Alpha swings between its two limits. The sign of the speed is part of the test, so an alpha
    // still beyond a limit does not reverse the direction again on the next frame.
    if ((m_flags & 0x80) &&
        ((m_alphaSpeed >= 0 && m_alpha >= m_alphaMax) || (m_alphaSpeed < 0 && m_alpha <= m_alphaMin)))
        m_alphaSpeed = -m_alphaSpeed;
    m_roll += m_rollSpeed;
    m_width += m_widthSpeed;
    m_height += m_heightSpeed;
    // Angle 0 moves up the screen and 90 to the right. The travel is summed in m_offset because
    // m_pos starts again from the anchor each frame.
    m_offset.x += SinTable(static_cast<int>(m_angle)) * m_speed;
    m_offset.y -= CosTable(static_cast<int>(m_angle)) * m_speed;
    m_red += m_redSpeed, m_green += m_greenSpeed, m_blue += m_blueSpeed;
    m_pos.x += m_offset.x, m_pos.y += m_offset.y;
    // Red jumps to the opposite end, so 250 + 10 becomes 0, while green and blue stop at their
    // limits.
    if (m_red > 255) m_red = 0;
    if (m_red < 0) m_red = 255;
    m_green = std::clamp(m_green, 0, 255);
    m_blue = std::clamp(m_blue, 0, 255);
    // A wandering course: the angle changes by -8 to 7 degrees and the next interval is drawn from
    // 10 to 19 frames. The test for a positive interval also protects the modulus.
    if ((m_flags & 8) && m_interval > 0 && m_frame % m_interval == 0) {
        m_angle += static_cast<float>(std::rand() % 16 - 8);
        m_interval = std::rand() % 10 + 10;
    }
    UpdateAlpha();
    return StepTextureFrame();
}

bool CEffectPrim::ProcessCirclingPanel() {
    const vector3d anchor = ScreenAnchor();
    m_origin.x = anchor.x, m_origin.y = anchor.y;
    m_sizeSpeed += m_sizeAccel;
    m_angleSpeed += m_angleAccel;
    m_widthSpeed += m_widthAccel;
    m_heightSpeed += m_heightAccel;
    m_rollSpeed += m_rollAccel;
    m_size += m_sizeSpeed;
    m_angle += m_angleSpeed;
    m_roll += m_rollSpeed;
    m_width += m_widthSpeed;
    m_height += m_heightSpeed;
    // The position is worked out anew from angle and radius, so the circle follows a moving anchor
    // without drift. Angle 0 lies above the anchor, 90 to its right.
    m_pos.x = m_origin.x + SinTable(static_cast<int>(m_angle)) * m_size;
    m_pos.y = m_origin.y - CosTable(static_cast<int>(m_angle)) * m_size;
    UpdateAlpha();
    return StepTextureFrame();
}

void CEffectPrim::RenderScreenPanel(const matrix&) {
    const bool countdown = UpdateMode() == 98;
    // In the countdown texture 1 belongs to the gauge, so the panel itself is pinned to texture 0.
    if (countdown) m_curMotion = 0;
    const float w = m_width, h = m_height;
    // Width and height are half sizes here. Flag 1 puts the bottom edge on the anchor, so the
    // panel grows upwards; the full height is 2h either way.
    const float top = (m_flags & 1) ? -2 * h : -h, bottom = (m_flags & 1) ? 0 : h;
    auto place = [&](float lx, float ly) {
        const Pt r = Rotated(lx, ly, m_roll);
        return Pt{r.x + m_pos.x - 0.5f, r.y + m_pos.y - 0.5f};
    };
    const Pt TL = place(-w, top), TR = place(w, top), BL = place(-w, bottom), BR = place(w, bottom);
    tlvertex3d v[3];
    int slot = 0;
    CTexture* tex = TextureOf(m_curMotion);
    ScreenVertex(v[0], BL.x, BL.y, m_argb, 0, 1), ScreenVertex(v[1], TL.x, TL.y, m_argb, 0, 0);
    ScreenVertex(v[2], BR.x, BR.y, m_argb, 1, 1);
    SubmitSlot(slot, v[0], v[1], v[2], tex, 1);
    ScreenVertex(v[0], BR.x, BR.y, m_argb, 1, 1), ScreenVertex(v[1], TL.x, TL.y, m_argb, 0, 0);
    ScreenVertex(v[2], TR.x, TR.y, m_argb, 1, 0);
    SubmitSlot(slot, v[0], v[1], v[2], tex, 1);
    if (!countdown || TimerSeconds() == 999) return;
    CTexture* gauge = TextureOf(1);
    // m_argb is reused for the gauge colours, which is possible only because the panel is already
    // submitted and its vertices were copied into their slots.
    m_argb = 0x993333FFu;
    // The gauge background is a strip 4 pixels wide, from 3 to 7 pixels right of the panel's right
    // corners.
    ScreenVertex(v[0], TR.x + 3, TR.y, m_argb, 0, 1, 0.99999f),
        ScreenVertex(v[1], TR.x + 7, TR.y, m_argb, 0, 0, 0.99999f);
    ScreenVertex(v[2], BR.x + 7, BR.y, m_argb, 1, 1, 0.99999f);
    SubmitSlot(slot, v[0], v[1], v[2], gauge, 1);
    ScreenVertex(v[0], TR.x + 3, TR.y, m_argb, 0, 1, 0.99999f),
        ScreenVertex(v[1], BR.x + 3, BR.y, m_argb, 0, 0, 0.99999f);
    ScreenVertex(v[2], BR.x + 7, BR.y, 0xFF3737FFu, 1, 1, 0.99999f);
    SubmitSlot(slot, v[0], v[1], v[2], gauge, 1);
    // L is how far the bar's top is lowered. With 60 seconds left it is (120 - 60) * 0.25 = 15
    // pixels, and with none left 30. At 120 seconds or more the result is zero or negative and the
    // clamp makes it 1, a full bar.
    float L = 120.0f - static_cast<float>(TimerSeconds());
    if (L > 0) L *= 0.25f;
    L = std::clamp(L, 1.0f, 31.0f);
    m_argb = 0x99FFFFFFu;
    ScreenVertex(v[0], TR.x + 4, TR.y + L, m_argb, 0, 1), ScreenVertex(v[1], TR.x + 6, TR.y + L, m_argb, 0, 0);
    ScreenVertex(v[2], BR.x + 6, BR.y - 1, m_argb, 1, 1);
    SubmitSlot(slot, v[0], v[1], v[2], gauge, 1);
    ScreenVertex(v[0], TR.x + 4, TR.y + L, m_argb, 0, 1), ScreenVertex(v[1], BR.x + 4, BR.y - 1, m_argb, 0, 0);
    ScreenVertex(v[2], BR.x + 6, BR.y - 1, m_argb, 1, 1);
    SubmitSlot(slot, v[0], v[1], v[2], gauge, 1);
}

void CEffectPrim::RenderScreenKite(const matrix&) {
    const float w = m_width, h = m_height;
    auto place = [&](float lx, float ly) {
        const Pt r = Rotated(lx, ly, m_roll);
        return Pt{r.x + m_pos.x, r.y + m_pos.y};
    };
    // Width and height are full sizes here, unlike in the panel. The side corners are skewed by h
    // / 12: with h = 24 the left one lies 2 above the centre and the right one 2 below.
    const Pt L = place(-w / 2, h / 2 / 1.2f - h / 2), R = place(w / 2, h / 2 - h / 2 / 1.2f), B = place(0, h / 2),
             T = place(0, -h / 2);
    CTexture* tex = TextureOf(m_curMotion);
    tlvertex3d v[3];
    int slot = 0;
    // The bottom corner is always opaque white, so m_argb fades and tints the kite towards the
    // other corners only.
    ScreenVertex(v[0], L.x, L.y, m_argb, 0, 0.5f), ScreenVertex(v[1], B.x, B.y, 0xFFFFFFFFu, 0.5f, 1);
    ScreenVertex(v[2], T.x, T.y, m_argb, 0.5f, 0);
    SubmitSlot(slot, v[0], v[1], v[2], tex, 1);
    // Only the side corner is replaced; both halves share the axis from B to T held in v[1] and
    // v[2].
    ScreenVertex(v[0], R.x, R.y, m_argb, 1, 0.5f);
    SubmitSlot(slot, v[0], v[1], v[2], tex, 1);
}

bool CEffectPrim::ProcessScreenFan() {
    const vector3d anchor = ScreenAnchor();
    m_pos.x = anchor.x, m_pos.y = anchor.y;
    // With flag 1 a closed fan stays closed. Without it, the check further down sets a negative
    // height to 0 and reverses the speed, so the fan opens again. The stop comes before the switch
    // so that a second phase can still restart the growth.
    if ((m_flags & 1) && m_height <= 0) m_heightSpeed = m_heightAccel = 0;
    if (m_frame == m_switchFrame) {
        m_heightSpeed = m_heightSpeed2;
        m_angleSpeed = m_speed2;
        m_angleAccel = m_accel2;
    }
    if (m_height < 0) {
        m_height = 0;
        m_heightSpeed = -m_heightSpeed;
    }
    m_angleSpeed += m_angleAccel;
    m_heightSpeed += m_heightAccel;
    m_halfAngle += m_widthSpeed;
    m_angle += m_angleSpeed;
    m_height += m_heightSpeed;
    UpdateAlpha();
    return true;
}

void CEffectPrim::RenderScreenFan(const matrix&) {
    // Angles run counter-clockwise from the right, so m_angle 90 with a half angle of 15 spans 75
    // to 105 and points up. The fan is a single triangle, and its outer edge is a straight line
    // however wide it gets.
    const int a0 = static_cast<int>(m_angle - m_halfAngle), a1 = static_cast<int>(m_angle + m_halfAngle);
    tlvertex3d v[3];
    ScreenVertex(v[0], m_pos.x, m_pos.y, m_argb, 0.5f, 0);
    ScreenVertex(v[1], m_pos.x + m_height * CosTable(a0), m_pos.y - m_height * SinTable(a0), m_argb, 1, 1);
    ScreenVertex(v[2], m_pos.x + m_height * CosTable(a1), m_pos.y - m_height * SinTable(a1), m_argb, 0, 1);
    int slot = 0;
    SubmitSlot(slot, v[0], v[1], v[2], TextureOf(0), 1);
}

bool CEffectPrim::ProcessScreenRing() {
    const vector3d anchor = ScreenAnchor();
    m_pos.x = anchor.x, m_pos.y = anchor.y;
    m_sizeSpeed += m_sizeAccel;
    m_size += m_sizeSpeed;
    // m_scale is the thickness of the ring, held to the radius so the inner radius cannot go
    // negative. With a limit of 20, size 15 gives a full disc and size 50 a ring from 30 to 50.
    // Flag 1 keeps the disc full.
    m_scale = (m_flags & 1) ? m_size : std::min(m_size, m_limit);
    UpdateAlpha();
    return true;
}

// A step that is not positive would never finish the circle: nothing is drawn.
void CEffectPrim::RenderScreenRing(const matrix&) {
    const float s = m_halfAngle;
    if (!(s > 0)) return;
    const float R = m_size, r = m_size - m_scale;
    CTexture* tex = TextureOf(0);
    int slot = 0;
    float u = 0;
    // A step of 30 gives 12 segments and 24 triangles. The circle closes only if the step divides
    // 360: 50 stops at 350. Neighbours cut the same angle to whole degrees, so their edges meet.
    for (float a = 0; a <= 360 - s && slot < kSlotLimit; a += s) {
        const int i0 = static_cast<int>(a), i1 = static_cast<int>(a + s);
        const Pt in0{m_pos.x + r * ring::Cos(i0), m_pos.y - r * ring::Sin(i0)};
        const Pt in1{m_pos.x + r * ring::Cos(i1), m_pos.y - r * ring::Sin(i1)};
        const Pt out0{m_pos.x + R * ring::Cos(i0), m_pos.y - R * ring::Sin(i0)};
        const Pt out1{m_pos.x + R * ring::Cos(i1), m_pos.y - R * ring::Sin(i1)};
        tlvertex3d v[3];
        ScreenVertex(v[0], in0.x, in0.y, m_argb, u, 1), ScreenVertex(v[1], out1.x, out1.y, m_argb, u + 0.25f, 0);
        ScreenVertex(v[2], out0.x, out0.y, m_argb, u, 0);
        SubmitSlot(slot, v[0], v[1], v[2], tex, 1);
        ScreenVertex(v[1], in1.x, in1.y, m_argb, u + 0.25f, 1),
            ScreenVertex(v[2], out1.x, out1.y, m_argb, u + 0.25f, 0);
        SubmitSlot(slot, v[0], v[1], v[2], tex, 1);
        // Each segment covers a quarter of the texture, which therefore repeats every four
        // segments.
        u += 0.25f;
        if (u >= 1.0f) u = 0;
    }
}

// Submitted with the record's own blend but no modes of its own: source alpha over the
// inverse source alpha, as the other transparent kinds.
void CEffectPrim::RenderFallingStreak(const matrix& view) {
    tlvertex3d a{}, c{};
    if (g_renderer) {
        g_renderer->ProjectVertex(m_pos, view, &a);
        g_renderer->ProjectVertex(m_pos - vector3d{0, 10, 0}, view, &c);
    }
    tlvertex3d b = a;
    // The second corner is moved after projection, so the streak is one pixel wide at its m_pos
    // end whatever its distance.
    b.x += 1;
    for (tlvertex3d* v : {&a, &b, &c}) v->rhw = 0.999999f, v->u = 0, v->v = 0, v->specular = 0xFF000000u;
    a.diffuse = 0x9CFFFFFFu, b.diffuse = 0x9BFFFFFFu, c.diffuse = 0x9BFFFFFFu;
    int slot = 0;
    SubmitSlot(slot, a, b, c, nullptr, 5, 5, 6);
}

// m_matrix turns a step along local z into the direction of flight. The travel is summed in
// m_offset relative to m_origin, so the body also follows the master; callers must refresh
// m_origin first.
void CEffectPrim::PyramidMotion() {
    m_speed += m_accel;
    m_velocity = m_matrix.TransformPoint(vector3d{0, 0, m_speed});
    m_offset = m_offset + m_velocity;
    m_pos = m_origin + m_offset;
}

bool CEffectPrim::ProcessPyramid() {
    m_origin = WorldAnchor();
    if (m_frame == m_switchFrame) m_speed = m_speed2, m_accel = m_accel2;
    PyramidMotion();
    // This stop comes after the motion, so frame m_interval still takes a full step and the body
    // rests from the next one.
    if ((m_flags & 1) && m_frame == m_interval) m_speed = m_accel = 0;
    if (!(m_flags & 2)) {
        UpdateAlpha();
    } else if (m_duration == m_frame + 30) {
        m_speed = m_velocity2.y;
        m_accel = m_accelVec2.y;
    }
    return true;
}

bool CEffectPrim::ProcessPyramid117() {
    m_origin = WorldAnchor();
    // Until frame 550 the speed changes every three frames: the second phase at 2, 8, 14 and so
    // on, the fixed 1.18 at 5, 11, 17. Frame 550 sets the second phase a last time, and it then
    // runs on undisturbed.
    if (m_frame < 550) {
        if (m_frame % 6 == 2) m_speed = m_speed2, m_accel = m_accel2;
        if (m_frame % 6 == 5) m_speed = 1.18f, m_accel = 0.01f;
    } else if (m_frame == 550) {
        m_speed = m_speed2, m_accel = m_accel2;
    }
    PyramidMotion();
    UpdateAlpha();
    return true;
}

void CEffectPrim::RenderPyramid(const matrix& view) {
    const float s = m_scale, H = m_height;
    // m_matrix2 orients the body, while m_matrix steers its flight, so the two can point different
    // ways.
    auto at = [&](float x, float y, float z) { return m_matrix2.TransformPoint(vector3d{x, y, z}) + m_pos; };
    const vector3d apex = at(0, 0, H);
    const vector3d sides[4][2] = {{at(-s, -s, 0), at(s, -s, 0)},
                                  {at(-s, -s, 0), at(-s, s, 0)},
                                  {at(-s, s, 0), at(s, s, 0)},
                                  {at(s, s, 0), at(s, -s, 0)}};
    uint32_t flags = 1;
    int32_t src = 5, dest = 6;
    // This variant flickers: red and green are drawn from 40 to 50 on each draw. The packed alpha
    // of 255 replaces whatever alpha m_argb held.
    if (m_band[0].m_segDone[0] == 3) {
        const int red = 40 + std::rand() % 11;
        const int green = 40 + std::rand() % 11;
        m_argb = Pack(255, red, green, 255);
        flags = 5, dest = 2;
    }
    int slot = 0;
    float c = 0;
    for (const auto& side : sides) {
        SubmitSlot(slot, WorldVertex(side[0], view, m_argb, c, 1), WorldVertex(apex, view, m_argb, c, 0),
                   WorldVertex(side[1], view, m_argb, c + 0.2f, 1), TextureOf(0), flags, src, dest);
        c += 0.2f;
    }
}

// The matrix is rebuilt from the angles, X before Y, so rounding does not pile up from frame to
// frame. Swapping the two turns would give another direction.
void CEffectPrim::TurnMatrixXY() {
    m_matrix.MakeRotationX(DegToRadTable(static_cast<int>(m_angle2)));
    m_matrix.RotateY(DegToRadTable(static_cast<int>(m_angle)));
}

bool CEffectPrim::ProcessRingTrail() {
    m_origin = WorldAnchor();
    if (m_frame == m_switchFrame) m_sizeSpeed = m_speed2, m_sizeAccel = m_accel2;
    m_speed += m_accel;
    m_angleSpeed += m_angleAccel;
    m_sizeSpeed += m_sizeAccel;
    m_limitSpeed += m_limitAccel;
    m_angle += m_angleSpeed;
    m_size += m_sizeSpeed;
    m_limit += m_limitSpeed;
    TurnMatrixXY();
    m_velocity = m_matrix.TransformPoint(vector3d{0, 0, m_speed});
    m_offset = m_offset + m_velocity;
    m_pos = m_origin + m_offset;
    m_scale = (m_flags & 1) ? m_size : std::min(m_limit, m_size);
    UpdateAlpha();
    // Runs last, when this frame's position, size and alpha are settled, since the drawing reads
    // size, place and colour from the records.
    ShiftSpriteRecords();
    return true;
}

void CEffectPrim::RenderRingTrail(const matrix& view) {
    const float s = m_halfAngle;
    if (!(s > 0)) return;
    CTexture* tex = TextureOf(0);
    const uint32_t flags = static_cast<uint32_t>(m_renderFlags);
    // The clamp keeps the index inside m_spriteRec. Copies are drawn from record 0 up, so when the
    // slots run out the higher records are the ones lost.
    const int copies = std::clamp(m_copyCount, 0, static_cast<int>(kMaxSpriteCopies));
    int slot = 0;
    for (int i = 0; i < copies && slot < kSlotLimit; ++i) {
        const SpriteCopy& copy = m_spriteRec[i];
        const float R = copy.m_size, r = copy.m_size - m_scale;
        // Each copy has its own centre, but all use the current m_matrix and m_scale, so older
        // rings turn and change thickness with the newest. The ring lies across local z, the axis
        // of flight.
        auto point = [&](float radius, int a) {
            return m_matrix.TransformPoint(vector3d{radius * ring::Cos(a), radius * ring::Sin(a), 0}) + copy.m_pos;
        };
        float u = 0;
        for (float a = 0; a <= 360 - s && slot < kSlotLimit; a += s) {
            const int i0 = static_cast<int>(a), i1 = static_cast<int>(a + s);
            const tlvertex3d in0 = WorldVertex(point(r, i0), view, copy.m_argb, u, 1);
            const tlvertex3d in1 = WorldVertex(point(r, i1), view, copy.m_argb, u + 0.25f, 1);
            const tlvertex3d out0 = WorldVertex(point(R, i0), view, copy.m_argb, u, 0);
            const tlvertex3d out1 = WorldVertex(point(R, i1), view, copy.m_argb, u + 0.25f, 0);
            SubmitSlot(slot, in0, in1, out0, tex, flags);
            SubmitSlot(slot, out1, out0, in1, tex, flags);
            u += 0.25f;
            if (u >= 1.0f) u = 0;
        }
    }
}

// Kind 13 turns as it moves; kind 18 only moves and grows (and is never drawn).
bool CEffectPrim::ProcessConeWall(bool turns) {
    m_origin = WorldAnchor();
    m_speed += m_accel;
    m_heightSpeed += m_heightAccel;
    m_limit2Speed += m_limit2Accel;
    m_limitSpeed += m_limitAccel;
    if (turns) {
        m_angleSpeed += m_angleAccel;
        m_angle2Speed += m_angle2Accel;
        m_angle += m_angleSpeed;
        m_angle2 += m_angle2Speed;
    }
    TurnMatrixXY();
    // A positive speed moves towards local -y, the same way the wall's upper edge extends from its
    // base.
    m_velocity = m_matrix.TransformPoint(vector3d{0, -m_speed, 0});
    m_offset = m_offset + m_velocity;
    m_pos = m_origin + m_offset;
    m_angle += m_angleSpeed;
    m_limit2 += m_limit2Speed;
    m_limit += m_limitSpeed;
    m_height += m_heightSpeed;
    if (m_height > m_heightMax) m_height = m_heightMax;
    if ((m_flags & 1) && m_frame == m_fadeStart)
        m_limit2Speed = -(m_limit2 / static_cast<float>(m_duration - m_frame + 1));
    UpdateAlpha();
    // The result is dropped, so the texture animation cannot end this kind, unlike the screen
    // panels, which return it.
    StepTextureFrame();
    return true;
}

void CEffectPrim::RenderConeWall(const matrix& view) {
    const float s = m_halfAngle;
    if (!(s > 0)) return;
    CTexture* tex = TextureOf(m_curMotion);
    // The wall runs from radius m_limit at local y 0 to radius m_limit2 at -m_height, so equal
    // radii give a tube and an upper radius of 0 a pointed cone.
    auto B = [&](int a) {
        return m_matrix.TransformPoint(vector3d{m_limit * ring::Cos(a), 0, m_limit * ring::Sin(a)}) + m_pos;
    };
    auto T = [&](int a) {
        return m_matrix.TransformPoint(vector3d{m_limit2 * ring::Cos(a), -m_height, m_limit2 * ring::Sin(a)}) + m_pos;
    };
    int slot = 0;
    float u = 0;
    for (float a = 0; a <= 360 - s && slot < kSlotLimit; a += s) {
        const int i0 = static_cast<int>(a), i1 = static_cast<int>(a + s);
        const tlvertex3d b0 = WorldVertex(B(i0), view, m_argb, u, 1), t0 = WorldVertex(T(i0), view, m_argb, u, 0);
        const tlvertex3d b1 = WorldVertex(B(i1), view, m_argb, u + 0.25f, 1);
        const tlvertex3d t1 = WorldVertex(T(i1), view, m_argb, u + 0.25f, 0);
        SubmitSlot(slot, b0, t0, b1, tex, 1);
        SubmitSlot(slot, b1, t0, t1, tex, 1);
        u += 0.25f;
        if (u >= 1.0f) u = 0;
    }
}

bool CEffectPrim::ProcessSphere() {
    m_origin = m_pos = WorldAnchor();
    m_sizeSpeed += m_sizeAccel;
    m_size += m_sizeSpeed;
    m_angle += m_angleSpeed;
    UpdateAlpha();
    return true;
}

void CEffectPrim::RenderSphere(const matrix& view) {
    const float s = m_halfAngle;
    if (!(s > 0)) return;
    // (0, 0, size) turned about X by p, then about Y by q.
    auto corner = [&](float p, float q) {
        // m_angle is added to the corner's turn but not to the texture coordinates, so the texture
        // spins with the sphere.
        const float rp = DegToRad(p), rq = DegToRad(q + m_angle);
        const float cp = FloatCos(rp);
        return vector3d{m_size * cp * FloatSin(rq), -m_size * FloatSin(rp), m_size * cp * FloatCos(rq)} + m_pos;
    };
    CTexture* tex = TextureOf(0);
    int slot = 0, row = 0;
    // A step of 30 gives 6 rows of 12 cells, 144 triangles in all; finer steps grow quickly and
    // are cut off at the slot limit. In the pole rows one edge of each cell shrinks to a point.
    for (float p = -90; p <= 90 - s && slot < kSlotLimit; p += s, ++row) {
        int col = 0;
        for (float q = 0; q <= 360 - s && slot < kSlotLimit; q += s, ++col) {
            const float u0 = static_cast<float>(col) * s / 360, u1 = u0 + s / 360;
            const float v0 = static_cast<float>(row) * s / 180, v1 = v0 + s / 180;
            const float qFar = q + s + 0.25f;  // neighbouring cells overlap
            const tlvertex3d a = WorldVertex(corner(p, q), view, m_argb, u0, v0);
            const tlvertex3d b = WorldVertex(corner(p, qFar), view, m_argb, u1, v0);
            const tlvertex3d c = WorldVertex(corner(p + s, q), view, m_argb, u0, v1);
            const tlvertex3d d = WorldVertex(corner(p + s, qFar), view, m_argb, u1, v1);
            SubmitSlot(slot, a, b, c, tex, 1);
            SubmitSlot(slot, d, c, b, tex, 1);
        }
    }
}
