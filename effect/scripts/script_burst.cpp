// The ground bursts, walls and portals: the glass panel box (13), the screen flash with
// spinning rays (16), the blast disc between rings (17), the rising column (34) and the
// portal rings (35, 36).
#include <cstdlib>

#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "session/session.h"

namespace {

using effect::Script;

// Spreads x over n frames. A zero count yields 0 instead of a division by zero, which matters
// because callers pass the effect's own duration.
float Per(float x, int n) { return n != 0 ? x / static_cast<float>(n) : 0.0f; }

void PortalRing(Script& s) {
    if (!s.Launch(12)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 30;
    p.m_masterOffset.y = -1;
    p.m_limit = 8;
    p.m_angle2 = 90;
    p.m_matrix = effect::RotationX(90);
    p.m_sizeSpeed = 1.0f;
    // Loses 1/60 per frame, so over the 30 frames the growth speed drops from 1.0 to 0.5 and the
    // ring is still widening when it ends.
    p.m_sizeAccel = 1.0f / 30.0f * -0.5f;
    s.FadeOutFrom(30 - 30 / 2);
    s.Texture("effect\\ring_blue.tga");
}

// Ring A and B of id 17.
void BlastRing(Script& s, int duration) {
    // A failed launch just returns, so effect 17 still goes on to its next part.
    if (!s.Launch(12)) return;
    CEffectPrim& p = s.P();
    p.m_duration = duration;
    p.m_renderFlags |= 0x200;
    p.m_angle2 = 90;
    p.m_sizeSpeed = 1.75f;
    // Whatever the duration, the speed loses half its value over the ring's life, ending near
    // 0.875.
    p.m_sizeAccel = Per(1.75f, duration) * -0.5f;
    p.m_limit = 12;
    p.m_alpha = 0;
    // Alpha climbs from 0 to m_alphaMax in 15 frames and the fade out takes the last 15. With a
    // duration of 30 the two meet at frame 15 and there is no steady stretch.
    p.m_alphaSpeed = p.m_alphaMax / 15.0f;
    s.FadeOutFrom(duration - 15);
    s.Texture("effect\\ring_yellow.tga");
}

}  // namespace

// The four panels are built once on frame 0, while ProcessStr runs on every call. The result is
// false on the frame equal to m_duration and true on the others, so the test relies on m_frame
// reaching that exact value.
bool CScriptedEffect::ScriptEffect13() {
    Script s(*this);
    if (s.On(0)) {
        s.Sound("effect\\EF_GlassWall.wav");
        const int g = s.Heading();
        const matrix m = effect::RotationY(static_cast<float>(g));
        // n picks the sign and side the axis, giving one panel on each side of the box. Before the
        // heading is applied they sit at z = 2.6 and -2.6 and at x = 3 and -3. Each pair's width
        // equals the other pair's offset, so the numbers must change together for the corners to
        // meet.
        for (int n = 1; n >= -1; n -= 2) {
            for (int side = 0; side < 2; ++side) {
                // Leaves only the inner loop; the panels for the other sign are still attempted.
                if (!s.Launch(15)) break;
                CEffectPrim& p = s.P();
                p.m_duration = m_duration;
                // A plain assignment, which drops any flags set at launch, where the other effects
                // here add theirs with |=.
                p.m_flags = 0x28;
                p.m_period = 50;
                p.m_masterOffset =
                    side == 0 ? m.TransformPoint(vector3d{0, 0, 2.6f * n}) : m.TransformPoint(vector3d{3.0f * n, 0, 0});
                p.m_angle = static_cast<float>(side == 0 ? g + 90 : g);
                p.m_width = side == 0 ? 3.0f : 2.6f;
                p.m_height = 40;
                p.m_heightSpeed = 0.25f;
                s.FadeIn(6, 180);
                s.FadeOutFrom(p.m_duration - 6);
                s.Texture("effect\\ring_blue.tga");
            }
        }
    }
    ProcessStr(0, -80, 0);
    return m_frame != m_duration;
}

void CScriptedEffect::ScriptEffect16() {
    // With the minimal effects setting on, nothing at all happens, not even the sound or the
    // anchoring.
    if (g_session.m_isMinEffect) return;
    Script s(*this);
    // Placed before the frame test so that it runs on every call and not just at launch.
    s.ScreenAnchor();
    if (!s.On(0)) return;
    s.Sound("effect\\EF_Bash.wav");
    // The flash is optional: if it can't be launched the rays are still tried, whereas a ray that
    // fails ends the loop.
    if (s.Launch(4)) {
        CEffectPrim& p = s.P();
        p.m_duration = 40;
        p.m_flags |= 0x1;
        p.m_masterOffset.y = -40;
        p.m_size = 100;
        s.FadeIn(6, 170);
        s.FadeOutFrom(40 - 10);
        s.Texture("effect\\alpha_down.tga");
    }
    for (int i = 0; i < 20; ++i) {
        if (!s.Launch(3)) return;
        CEffectPrim& p = s.P();
        p.m_duration = 40;
        p.m_masterOffset.y = -40;
        p.m_angle = static_cast<float>(std::rand() % 360);
        p.m_angleSpeed = static_cast<float>(std::rand() % 60 + 10) / 10.0f;
        // The spin loses two thirds of its speed over the 40 frames: a draw of 6.0 gives -0.1 per
        // frame, 4 in all, and leaves 2.0. Dividing by a negative number is what makes it a brake.
        p.m_angleAccel = p.m_angleSpeed / 40.0f / -1.5f;
        p.m_halfAngle = static_cast<float>(std::rand() % 25 + 5) / 10.0f;
        p.m_height = static_cast<float>(std::rand() % 40 + 20);
        p.m_heightSpeed = static_cast<float>(std::rand() % 30 + 20) / 10.0f;
        s.FadeIn(10, 200);
        // Integer division: 40 / 3 is 13, so the fade begins at frame 27.
        s.FadeOutFrom(40 - 40 / 3);
        s.Texture("EFFECT\\alpha_center.tga");
    }
}

void CScriptedEffect::ScriptEffect17() {
    Script s(*this);
    if (!s.On(0)) return;
    s.Sound("effect\\EF_MagnumBreak.wav");
    BlastRing(s, m_duration);
    if (s.Launch(14)) {
        CEffectPrim& p = s.P();
        p.m_duration = m_duration;
        p.m_sizeSpeed = 1.15f;
        p.m_sizeAccel = Per(1.15f, p.m_duration) * -0.5f;
        p.m_angleSpeed = 3;
        p.m_alpha = 0;
        p.m_alphaSpeed = p.m_alphaMax / 15.0f;
        s.FadeOutFrom(p.m_duration - 15);
        s.Texture("effect\\\xB4\xEB\xC6\xF8\xB9\xDF.tga");  // "effect\대폭발.tga"
    }
    BlastRing(s, 30);
}

void CScriptedEffect::ScriptEffect34() {
    Script s(*this);
    if (!s.On(0)) return;
    s.Sound("effect\\EF_Teleportation.wav");
    if (!s.Launch(13)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 60;
    p.m_flags |= 0x1;
    p.m_limit2 = p.m_limit = 4;
    p.m_heightSpeed = 5;
    p.m_heightAccel = 0.25f;
    p.m_angleSpeed = 2;
    p.m_fadeStart = 0;
    s.Texture("effect\\ring_blue.tga");
}

void CScriptedEffect::ScriptEffect35() {
    Script s(*this);
    // A ring lasts 30 frames and a new one starts every 14, so two or three are visible together
    // and the portal never looks empty between launches.
    if (!s.Every(14)) return;
    s.Sound("effect\\EF_ReadyPortal.wav");
    PortalRing(s);
}

void CScriptedEffect::ScriptEffect36() {
    Script s(*this);
    if (s.On(0)) {
        struct Column {
            float radius, angleSpeed, height;
        };
        for (const Column& c : {Column{3.5f, 4, 40}, Column{4, 5, 50}}) {
            if (!s.Launch(13)) break;
            CEffectPrim& p = s.P();
            p.m_duration = m_duration;
            p.m_halfAngle = 36;
            s.FadeIn(6, 128);
            s.FadeOutFrom(p.m_duration - 6);
            s.Texture("effect\\ring_blue.tga");
            p.m_limit2 = p.m_limit = c.radius;
            p.m_angleSpeed = c.angleSpeed;
            p.m_height = c.height;
        }
    }
    // Outside the frame 0 block, so the rings keep coming for as long as the script runs, even if
    // the columns failed to launch.
    if (s.Every(14)) PortalRing(s);
}
