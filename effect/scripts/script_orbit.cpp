// The orbiting lights and sprite scatters: a light circling the master with its shadow
// (22, 601, 33), sparkles thrown up (18), bouncing coins (10) and the storm sprite (622).
#include <cstdlib>
#include <string>

#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "render/math/trig_table.h"
#include "session/session.h"

namespace {

using effect::Script;

constexpr const char* kSight = "\xC0\xCC\xC6\xD1\xC6\xAE\\Sight";  // "이팩트\Sight"

struct Circling {
    int period;
    bool shadow;
    float lightAlpha;
};

// Places the primitive launched last on a circle of radius 15 around the master: a = 0 gives (0,
// y, -15) and a = 90 gives (15, y, 0). It needs a successful Launch first.
void LightAt(Script& s, int a, float y, int duration) {
    s.P().m_duration = duration;
    s.P().m_masterOffset = vector3d{15.0f * SinTable(a), y, -15.0f * CosTable(a)};
}

void Circle22(CScriptedEffect& e, bool shadow, float lightAlpha) {
    Script s(e);
    s.Project();
    // Lights are launched on even frames only; each stays where it was put for 20 frames, so the
    // overlapping ones form the trail.
    if (e.m_frame % 2 != 0) return;
    // Five degrees per frame, so a full circle takes 72 frames.
    const int a = -5 * e.m_frame;
    if (s.Launch(5)) {
        LightAt(s, a, -20, 20);
        CEffectPrim& p = s.P();
        p.m_frameDelay = 3;
        p.m_scale = 2.5f;
        // Over 20 frames the light shrinks from 2.5 to about 0.5. Alpha drops by 3 a frame, so a
        // start of 150 ends near 90 while a start of 50 is used up after about 17 frames.
        p.m_scaleSpeed = -0.1f;
        p.m_alpha = lightAlpha;
        p.m_alphaSpeed = -3;
        s.Sprite(kSight);
    }
    // Reached even when the light above failed to launch, so the two do not depend on each other.
    if (!shadow || !s.Launch(5)) return;
    // The same angle at y 0 keeps the shadow straight below its light.
    LightAt(s, a, 0, 20);
    CEffectPrim& p = s.P();
    p.m_frameDelay = 2;
    p.m_scale = 1.5f;
    p.m_scaleSpeed = -0.06f;
    p.m_alpha = 120;
    p.m_alphaSpeed = -1;
    s.Sprite("Shadow");
}

}  // namespace

void CScriptedEffect::ScriptEffect22() { Circle22(*this, true, 150); }
void CScriptedEffect::ScriptEffect601() { Circle22(*this, false, 50); }

void CScriptedEffect::ScriptEffect33() {
    Script s(*this);
    s.Follow();
    if (!s.Every(3)) return;
    // The whole part of the product, not of the quotient: frame 3 turns by -11 degrees.
    const int a = static_cast<int>(static_cast<float>(m_frame) / 1.3f * -5.0f);
    if (s.Launch(5)) {
        LightAt(s, a, -10, 25);
        CEffectPrim& p = s.P();
        p.m_scale = 3.0f;
        // Shrinks from 3.0 to about 0.5 during the 25 frames; the last six also fade.
        p.m_scaleSpeed = -0.1f;
        p.m_alpha = 250;
        p.m_alphaSpeed = -3;
        s.FadeOutFrom(25 - 6);
        s.Sprite("\xC0\xCC\xC6\xD1\xC6\xAE\\particle2");
    }
    if (!s.Launch(5)) return;
    LightAt(s, a, 0, 25);
    CEffectPrim& p = s.P();
    p.m_frameDelay = 2;
    p.m_scale = 1.5f;
    p.m_scaleSpeed = -0.06f;
    p.m_alpha = 150;
    p.m_alphaSpeed = -2.5f;
    s.FadeOutFrom(19);
    s.Sprite("Shadow");
}

void CScriptedEffect::ScriptEffect18() {
    Script s(*this);
    if (!s.On(0)) return;
    s.Sound("effect\\EF_Steal.wav");
    for (int i = 0; i < 10; ++i) {
        if (!s.Launch(6)) return;
        CEffectPrim& p = s.P();
        p.m_angle = static_cast<float>(std::rand() % 360);
        p.m_angle2 = static_cast<float>(std::rand() % 100 - 50);
        // The order matters: the push goes along the direction tilted on both axes, and only
        // afterwards is the sparkle turned to its yaw alone for its flight.
        s.OrientYX(p.m_angle, p.m_angle2);
        s.PushOut(static_cast<float>(std::rand() % 4 + 4));
        s.Turn(p.m_angle);
        p.m_duration = m_duration;
        // Stands in for the duration in the divisions below, so a zero duration divides by 1.
        const float life = m_duration != 0 ? static_cast<float>(m_duration) : 1.0f;
        p.m_speed = static_cast<float>(std::rand() % 50 + 50) / 100.0f;
        // Loses half the speed over the life: 0.8 over 40 frames slows by 0.01 per frame to 0.4.
        p.m_accel = p.m_speed / life * -0.5f;
        p.m_fallSpeed = static_cast<float>(std::rand() % 90 + 60) / -100.0f;
        // Twice the starting speed is given back over the life, so a sparkle rises, stops halfway
        // and falls. With -1.0 over 40 frames the step is 0.05, reaching 0 at frame 20 and 1.0 at
        // the end.
        p.m_fallAccel = p.m_fallSpeed / life * -2.0f;
        p.m_scale = static_cast<float>(std::rand() % 100 + 100) / 100.0f;
        // Brings the scale to zero just as the life ends.
        p.m_scaleSpeed = -(p.m_scale / life);
        s.FadeOutFrom(p.m_duration - p.m_duration / 3);
        s.Sprite("\xC0\xCC\xC6\xD1\xC6\xAE\\particle7");  // "이팩트\particle7"
    }
}

bool CScriptedEffect::ScriptEffect10() {
    Script s(*this);
    // The reduced-effects setting drops the coins only; the ProcessStr call below still runs.
    if (s.On(20) && !g_session.m_isMinEffect) {
        for (int i = 0; i < 5; ++i) {
            if (!s.Launch(6)) break;
            CEffectPrim& p = s.P();
            p.m_duration = std::rand() % 30 + 40;
            // One of twelve directions, 30 degrees apart.
            p.m_angle = static_cast<float>((std::rand() % 12) * 30);
            s.Turn(p.m_angle);
            const vector3d out = p.m_matrix.TransformPoint(vector3d{0, 0, static_cast<float>(std::rand() % 2 + 2)});
            p.m_masterOffset = vector3d{out.x, out.y - 10.0f, out.z};
            s.Turn(p.m_angle);
            p.m_speed = static_cast<float>(std::rand() % 50 + 50) / 100.0f;
            p.m_accel = p.m_speed / static_cast<float>(p.m_duration) / -3.5f;
            p.m_fallSpeed = static_cast<float>(std::rand() % 100 + 50) / -25.0f;
            // Four times the starting speed is given back, so a coin turns after a quarter of its
            // life: -4 over 40 frames changes by 0.4 a frame and reaches 0 at frame 10.
            p.m_fallAccel = -(p.m_fallSpeed / static_cast<float>(p.m_duration) * 4.0f);
            p.m_scale = 2.0f;
            s.FadeOutFrom(p.m_duration - p.m_duration / 3);
            p.m_coinSound = 1;
            p.m_frameDelay = 1;
            p.m_copyCount = 2;
            s.Sprite("\xC0\xCC\xC6\xD1\xC6\xAE\\\xB5\xBF\xC0\xFC");  // "이팩트\동전"
        }
    }
    ProcessStr(0, -80, 0);
    // True for frames 0 to 99 and false from frame 100 on.
    return m_frame < 100;
}

void CScriptedEffect::ScriptEffect622() {
    Script s(*this);
    s.Follow();
    if (!s.On(0)) return;
    s.Sound("effect\\EF_ThunderStorm.wav");
    if (!s.Launch(5)) return;
    CEffectPrim& p = s.P();
    // The sprite is launched once and given the effect's own duration, so the two last equally
    // long.
    p.m_duration = m_duration;
    p.m_renderFlags |= 0x200;
    p.m_flags |= 0x200;
    p.m_masterOffset.y = -4.5f;
    p.m_frameDelay = 2;
    p.m_scale = 2.5f;
    s.Sprite("\xC0\xCC\xC6\xD1\xC6\xAE\\\xBD\xE3\xB4\xF5\xBD\xBA\xC5\xE8");  // "이팩트\썬더스톰"
}
