// The ring and cylinder scripts: rising ring waves with particle sprays (81, 180), turning
// cylinders (73, 122, 138, 140), discs and ground rings (63, 170, 942) and the sight
// rings of sprites (62).
#include <cstdlib>

#include "actor/actor_msg.h"
#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "render/math/trig_table.h"

namespace {

using effect::Script;

constexpr const char* kParticle1 = "\xC0\xCC\xC6\xD1\xC6\xAE\\particle1";  // "이팩트\particle1"
constexpr const char* kBigBlast = "effect\\\xB4\xEB\xC6\xF8\xB9\xDF.tga";  // "effect\대폭발.tga"

// Launches kind 13 and aims it, first storing both angles on the primitive and then passing them
// to Orient in swapped order. On false nothing was launched, so callers must not touch s.P() for
// this cylinder.
bool Cylinder(Script& s, float angle, float angle2) {
    if (!s.Launch(13)) return false;
    s.P().m_angle = angle;
    s.P().m_angle2 = angle2;
    s.Orient(angle2, angle);
    return true;
}

// One particle of the sprays of 81 and 180; thrown (kind 6) or straight (kind 5).
void SprayParticle(Script& s, int heading, bool thrown, bool shrink, bool dark) {
    // A failed launch returns before any std::rand draw, so it also shifts the random values that
    // later particles get.
    if (!s.Launch(thrown ? 6 : 5)) return;
    CEffectPrim& p = s.P();
    if (thrown) {
        // Thrown particles head 140 to 219 degrees past the heading, around its opposite; straight
        // ones stay within -40 to +39 of it. With heading 90 that is 230 to 309 against 50 to 129.
        p.m_angle = static_cast<float>(std::rand() % 80 + 140 + heading);
        p.m_angle2 = static_cast<float>(std::rand() % 100 - 50);
        // The matrix of a thrown particle takes only the yaw; m_angle2 is stored but does not turn
        // it. The straight branch puts both angles into its matrix.
        p.m_matrix = effect::RotationY(p.m_angle);
    } else {
        p.m_angle = static_cast<float>(std::rand() % 80 - 40 + heading);
        p.m_angle2 = static_cast<float>(std::rand() % 100 - 50);
        s.OrientYX(p.m_angle, p.m_angle2);
    }
    // Needs the matrix set above: a vector 4 to 7 long on local z is turned into the particle's
    // direction. The start offset below reuses it, so the particle begins already displaced along
    // its path.
    p.m_drift = p.m_matrix.TransformPoint(vector3d{0, 0, static_cast<float>(std::rand() % 4 + 4)});
    p.m_masterOffset = vector3d{p.m_drift.x, p.m_drift.y - 10.0f, p.m_drift.z};
    if (thrown) {
        // The duration is drawn before the speed here and after it in the other branch. Both come
        // from the one std::rand sequence, so reordering them changes the values each particle
        // gets.
        p.m_duration = std::rand() % 24 + 6;
        p.m_speed = static_cast<float>(std::rand() % 90 + 60) / 100.0f;
    } else {
        p.m_speed = static_cast<float>(std::rand() % 90 + 60) / 100.0f;
        p.m_duration = std::rand() % 24 + 6;
    }
    const float life = static_cast<float>(p.m_duration);
    // Added once a frame, this takes away half the speed over the life: speed 1.2 and life 24 give
    // -0.025 a frame, 0.6 in total. The life is at least 6, so the division is never by zero.
    p.m_accel = p.m_speed / life * -0.5f;
    if (thrown) {
        p.m_fallSpeed = -static_cast<float>(std::rand() % 90 + 30) / 100.0f;
        // Twice the fall speed, reversed, is spread over the life, so the vertical speed ends as
        // the opposite of its start. From -0.9 with life 18 the step is 0.1, giving 0 after 9
        // frames and +0.9 after 18, an arc back to its starting level.
        p.m_fallAccel = -2.0f * p.m_fallSpeed / life;
    }
    p.m_scale = static_cast<float>(std::rand() % 100 + 60) / 100.0f;
    // Brings the scale from its start, 0.6 to 1.59, down to zero just as the life ends.
    if (shrink) p.m_scaleSpeed = -p.m_scale / life;
    p.m_fadeStart = 0;
    p.m_copyCount = 3;
    if (dark) p.m_red = p.m_green = p.m_blue = 20;
    s.Sprite(kParticle1);
}

// Returns nothing, so a caller that wants to adjust the ring afterwards has to ask s.Launched()
// first. The duration is a divisor and must not be zero.
void GroundRing(Script& s, int duration, float bottom, const char* texture) {
    if (!s.Launch(12)) return;
    CEffectPrim& p = s.P();
    p.m_duration = duration;
    p.m_renderFlags |= 0x200;
    p.m_angle2 = 90;
    p.m_sizeSpeed = 1.75f;
    // The growth slows to half its starting speed by the end: for 20 frames the step is -0.04375,
    // which adds up to -0.875 out of 1.75.
    p.m_sizeAccel = (1.75f / static_cast<float>(duration)) * -0.5f;
    p.m_limit = bottom;
    p.m_alpha = 0;
    // The rate is worked out from m_alphaMax as it stands now, reaching it in 15 frames. A caller
    // that changes m_alphaMax later, as effect 170 does, must set the fade-in again.
    p.m_alphaSpeed = p.m_alphaMax / 15.0f;
    s.FadeOutFrom(10);
    s.Texture(texture);
}

// Same slowing growth and 15-frame fade-in as GroundRing, but with the caller's speed and a steady
// turn. Here too the duration must not be zero and a failed launch is silent.
void Disc(Script& s, int duration, float speed, const char* texture) {
    if (!s.Launch(14)) return;
    CEffectPrim& p = s.P();
    p.m_duration = duration;
    p.m_sizeSpeed = speed;
    p.m_sizeAccel = (speed / static_cast<float>(duration)) * -0.5f;
    p.m_angleSpeed = 3;
    p.m_alpha = 0;
    p.m_alphaSpeed = p.m_alphaMax / 15.0f;
    s.FadeOutFrom(10);
    s.Texture(texture);
}

}  // namespace

void CScriptedEffect::ScriptEffect81() {
    Script s(*this);
    // One wave every 20 frames, m_scriptInt1 waves in all: a value of 3 launches on frames 0, 20
    // and 40, and zero or less launches nothing.
    if (m_frame % 20 != 0 || m_frame >= m_scriptInt1 * 20) return;
    const int h = s.Heading();
    if (Cylinder(s, static_cast<float>(h), -90)) {
        CEffectPrim& p = s.P();
        p.m_duration = 15;
        p.m_masterOffset = vector3d{0, -10, 0};
        p.m_speed = 0.7f;
        p.m_accel = 0.7f / 15.0f * -0.5f;
        // Later waves are wider while the gap between the two limits stays 5: frame 0 gives 11 and
        // 6, frame 40 gives 15 and 10.
        p.m_limit2 = static_cast<float>(m_frame) * 0.1f + 11.0f;
        p.m_limit = static_cast<float>(m_frame) * 0.1f + 6.0f;
        p.m_height = 2.5f;
        s.FadeOutFrom(8);
        s.Texture("effect\\ring_yellow.tga");
    }
    // The first wave is the ring alone; each later one adds four straight and four thrown
    // particles, even when its ring failed to launch.
    if (m_frame == 0) return;
    for (int i = 0; i < 4; ++i) SprayParticle(s, h, false, true, false);
    for (int i = 0; i < 4; ++i) SprayParticle(s, h, true, true, false);
}

void CScriptedEffect::ScriptEffect180() {
    Script s(*this);
    if (!s.On(0)) return;
    const int h = s.Heading();
    if (Cylinder(s, static_cast<float>(h), -90)) {
        CEffectPrim& p = s.P();
        p.m_duration = 10;
        p.m_masterOffset = vector3d{0, -10, 0};
        p.m_speed = 0.7f;
        p.m_accel = 0.7f / 10.0f * -0.5f;
        p.m_limit2 = 10;
        p.m_limit = 5;
        p.m_height = 3.5f;
        s.FadeOutFrom(5);
        s.Texture("effect\\ring_blue.tga");
    }
    // Unlike effect 81, these particles keep their scale and are darkened to colour 20, and they
    // come with the single ring instead of after it.
    for (int i = 0; i < 2; ++i) SprayParticle(s, h, false, false, true);
    for (int i = 0; i < 2; ++i) SprayParticle(s, h, true, false, true);
}

void CScriptedEffect::ScriptEffect73() {
    Script s(*this);
    if (m_frame != 0 && m_frame != 5) return;
    const int h = s.Heading();
    // The frame picks the turn as well as the life: the cylinder of frame 5 stands 100 degrees
    // further round than that of frame 0.
    if (Cylinder(s, static_cast<float>(h + 20 * m_frame), 0)) {
        CEffectPrim& p = s.P();
        // Lives of 20 and 15 frames make both cylinders end on effect frame 20.
        p.m_duration = 20 - m_frame;
        p.m_limit2 = 8;
        p.m_limit = 3;
        // Both limits get the same speed and acceleration, so the cylinder widens and slows
        // without changing the gap of 5 between them.
        p.m_limit2Speed = p.m_limitSpeed = 0.5f;
        p.m_limit2Accel = p.m_limitAccel = -0.03f;
        p.m_height = 3.5f;
        p.m_alpha = static_cast<float>(240 - 7 * m_frame);
        // The integer division rounds down, so an odd life fades from just past its middle: 20
        // gives 10 and 15 gives 8.
        s.FadeOutFrom(p.m_duration - p.m_duration / 2);
        s.Texture("effect\\ring_blue.tga");
    }
    if (!s.On(0) || !s.Launch(12)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 50;
    p.m_renderFlags |= 0x200;
    p.m_angle2 = 90;
    p.m_size = 8;
    p.m_sizeSpeed = 0.7f;
    p.m_sizeAccel = -0.7f / 30.0f;
    p.m_limit = 5;
    p.m_switchFrame = 20;
    p.m_accel2 = 0;
    p.m_speed2 = 0.08f;
    p.m_alpha = 45;
    s.FadeOutFrom(35);
    s.Texture("effect\\ring_yellow.tga");
}

void CScriptedEffect::ScriptEffect122() {
    Script s(*this);
    if (!s.On(0)) return;
    s.Sound("effect\\assasin_sonicblow.wav");
    const int h = s.Heading();
    // Both draws are made before the launch, so the random sequence advances by two even if the
    // cylinder fails.
    const int r1 = std::rand() % 10;
    const int r2 = std::rand() % 20;
    if (!Cylinder(s, static_cast<float>(h), -90)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 12;
    // Must follow Cylinder, which orients the matrix used here. The next line then moves the
    // offset on by one whole step, so the cylinder does not start at its launch point.
    p.m_velocity = p.m_matrix.TransformPoint(vector3d{0, -2, 0});
    p.m_offset = vector3d{p.m_offset.x + p.m_velocity.x, p.m_offset.y + p.m_velocity.y, p.m_offset.z + p.m_velocity.z};
    // The divisions are on integers, so the offsets are whole numbers: x is 0 to 2 and y is -11 to
    // -1. For example r1 = 6 gives 7 / 4 = 1, and r2 = 6 gives 3 - 11 = -8.
    p.m_masterOffset = vector3d{static_cast<float>((r1 + 1) / 4), static_cast<float>((r2 + 1) / 2 - 11), 0};
    p.m_speed = 0.4f;
    p.m_accel = 0.4f / 12.0f * -0.5f;
    p.m_limit2 = 7;
    p.m_limit = 4;
    p.m_height = 3.5f;
    s.FadeOutFrom(6);
    s.Texture("effect\\magic_red.tga");
}

void CScriptedEffect::ScriptEffect140() {
    Script s(*this);
    if (!s.Every(25) || !Cylinder(s, 0, 0)) return;
    CEffectPrim& p = s.P();
    p.m_angleSpeed = 1.5f;
    p.m_angleAccel = 0.03f;
    p.m_limit = 7.5f;
    p.m_height = 7.5f;
    p.m_alpha = 240;
    if (m_frame == 0) {
        // The first cylinder lasts as long as the effect and fades over its last tenth: a duration
        // of 200 fades from frame 180. Later ones live 60 frames and start by shrinking.
        p.m_duration = m_duration;
        p.m_limit2 = 11;
        s.FadeOutFrom(p.m_duration - p.m_duration / 10);
    } else {
        p.m_duration = 60;
        p.m_limit2 = 10.5f;
        p.m_limit2Speed = p.m_limitSpeed = -0.12f;
        p.m_limit2Accel = p.m_limitAccel = 0.003f;
        s.FadeOutFrom(30);
    }
    s.Texture("effect\\ring_yellow.tga");
}

void CScriptedEffect::ScriptEffect138(int kind) {
    Script s(*this);
    if (!s.On(0)) return;
    for (int k = 1; k <= 3; ++k) {
        // A failed launch ends the loop, but cylinders already launched stay.
        if (!Cylinder(s, 0, 0)) return;
        CEffectPrim& p = s.P();
        const int e = 4 - k;
        p.m_duration = m_duration;
        p.m_angleSpeed = -3;
        p.m_limit2 = static_cast<float>(k) + 3.0f;
        p.m_limit = static_cast<float>(k) + 1.5f;
        // The narrowest cylinder is the tallest: k = 1, 2, 3 gives e = 3, 2, 1 and heights 27.5,
        // 15.5 and 7.5, while the limits move outward by 1 each time.
        p.m_height = static_cast<float>((e + 1) * e * 2 + 1) + 2.5f;
        p.m_rollSpeed = -0.5f;
        p.m_alpha = 240;
        s.Texture(kind == 1 ? "effect\\ring_white.tga" : "effect\\magic_red.tga");
    }
}

void CScriptedEffect::ScriptEffect63() {
    Script s(*this);
    if (!s.On(0) || !s.Launch(14)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 250;
    p.m_size = 13.5f;
    p.m_masterOffset.y = -10;
    p.m_angle = 2;
    p.m_alpha = 100;
    s.Texture(kBigBlast);
}

void CScriptedEffect::ScriptEffect942() {
    Script s(*this);
    if (!s.On(0)) return;
    s.SoundAtListener("effect\\wizard_waterball_chulung.wav");
    GroundRing(s, 30, 12, "effect\\ring_blue.tga");
    Disc(s, 30, 1.15f, "effect\\ice.tga");
    // Starts at the same growth speed as the first ring but slows faster and lives 20 frames
    // instead of 30, so it stays the smaller of the two.
    GroundRing(s, 20, 12, "effect\\ring_blue.tga");
}

bool CScriptedEffect::ScriptEffect170() {
    // From frame 300 on the result is false and neither the bursts nor ProcessStr run; frame 299
    // is the last that does any work.
    if (m_frame >= 300) return false;
    Script s(*this);
    if (s.On(7) || s.On(20)) {
        s.Sound("effect\\EF_MagnumBreak.wav");
        GroundRing(s, 20, 5, "effect\\ring_yellow.tga");
        // GroundRing does not report a failed launch, so this test must come before s.P() is used.
        // The settings below replace the fades the helper chose.
        if (s.Launched()) {
            s.P().m_alphaMax = 180;
            s.FadeIn(15, 180);
            s.FadeOutFrom(5);
        }
        Disc(s, 20, 1.35f, kBigBlast);
        if (s.Launched()) {
            s.FadeIn(7, 240);
            s.FadeOutFrom(5);
        }
    }
    // Runs on each frame below 300, whether or not a burst was launched.
    ProcessStr(0, -80, 0);
    return true;
}

void CScriptedEffect::ScriptEffect62() {
    Script s(*this);
    s.Project();
    if (s.On(0)) {
        // Sent once, on the first frame, and only if the effect has a master.
        if (m_master) m_master->SendMsg(nullptr, AM_END_EFFECT, 22, 0, 0);
        s.Sound("effect\\wizard_sightrasher.wav");
    }
    const int fr = m_frame;
    if (fr == 0 || fr == 5 || fr == 10 || fr == 15) {
        // Integer steps for the four rounds: f is 5, 6, 7, 8 and g is -20, -19, -17, -15, so each
        // round starts further out and nearer to the shadows' height of 0.
        const float f = static_cast<float>(fr / 5 + 5), g = static_cast<float>(fr / 3 - 20);
        for (int shadow = 0; shadow < 2; ++shadow) {
            for (int i = 0; i < 8; ++i) {
                // A failed launch leaves the whole script for this frame, so on frame 10 the ring
                // at the end is skipped too.
                if (!s.Launch(5)) return;
                CEffectPrim& p = s.P();
                const int theta = -45 * i;
                const float sn = SinTable(theta), cs = CosTable(theta);
                // Subtracting the launch frame lines the rounds up: all end on effect frame 85,
                // and their switch and fade frames fall on effect frames 35 and 65.
                p.m_duration = 85 - fr;
                p.m_flags |= 0x400;
                p.m_masterOffset = vector3d{sn * f, shadow ? 0.0f : g, -cs * f};
                // Same direction as the offset above, so each sprite moves straight away from the
                // centre, 45 degrees from its neighbour.
                p.m_velocity = vector3d{sn, 0, -cs};
                p.m_frameDelay = shadow ? 3 : 3 + std::rand() % 2;
                p.m_scale = shadow ? 1.0f - static_cast<float>(fr) / 30.0f : 2.5f - static_cast<float>(fr) / 10.0f;
                p.m_alpha = static_cast<float>((75 - fr) * 2);
                p.m_accelVec = vector3d{};
                p.m_velocity2 = vector3d{0.5f * sn, 0, -0.5f * cs};
                p.m_switchFrame = 35 - fr;
                p.m_accelVec2 = vector3d{-0.004f, 0, 0.004f};
                s.FadeOutFrom(65 - fr);
                s.Sprite(shadow ? "Shadow" : "\xC0\xCC\xC6\xD1\xC6\xAE\\Sight");  // "이팩트\Sight"
            }
        }
    }
    if (!s.On(10) || !s.Launch(12)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 30;
    p.m_angle2 = 90;
    p.m_sizeSpeed = 2.5f;
    // Dividing by -1.5 takes off two thirds of the speed over the 30 frames, from 2.5 to about
    // 0.83, more than the half used by the other rings.
    p.m_sizeAccel = (2.5f / 30.0f) / -1.5f;
    p.m_limit = -10;
    p.m_alpha = 150;
    s.FadeOutFrom(20);
    s.Texture("effect\\ring_yellow.tga");
}
