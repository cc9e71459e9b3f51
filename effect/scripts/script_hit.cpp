// The hit scripts (effect ids 0 to 6): tubes and sparks along the striker's heading,
// lens flares flying out on the screen, and rings. All launch on frame 0.
#include <cstdlib>

#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "render/math/trig_table.h"
#include "session/session.h"

namespace {

using effect::Script;

// The backslash after the last hex escape also ends that escape, so the letters of the file name
// cannot be read as more hex digits.
constexpr const char* kParticle = "\xC0\xCC\xC6\xD1\xC6\xAE\\particle1";  // "이팩트\particle1"

float Hundredths(int value) { return static_cast<float>(value) / 100.0f; }

// A tube along the heading: tube A of id 2, which the others vary.
void Tube(Script& s, int heading, float top, float bottom, float heightSpeed, float heightAccel, const char* texture) {
    // A failed launch just returns, so a caller with several tubes goes on to the next one.
    if (!s.Launch(13)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 15;
    p.m_angle = static_cast<float>(heading);
    p.m_angle2 = -90;
    s.Orient(p.m_angle2, p.m_angle);
    p.m_masterOffset = vector3d{0, -10, 0};
    p.m_speed = 0.7f;
    // For 0.7 over 15 frames this is about -0.023, so 15 additions take away half of the starting
    // speed. The duration has to be set first because it is the divisor here and feeds the fade
    // start below.
    p.m_accel = p.m_speed / static_cast<float>(p.m_duration) * -0.5f;
    p.m_limit2 = top;
    p.m_limit = bottom;
    p.m_heightSpeed = heightSpeed;
    p.m_heightAccel = heightAccel;
    // Integer division: 15 - 15 / 3 starts the fade at frame 10, leaving the last third for it.
    p.m_fadeStart = p.m_duration - p.m_duration / 3;
    s.Texture(texture);
}

// A spark of kind 5 from the hit point; speed = (rand() % range + base) / 100.
void Spark(Script& s, int heading, int range, int base, bool shrink) {
    s.SparkStart(5, heading);
    // SparkStart may have launched nothing, so this test has to come before s.P() is used.
    if (!s.Launched()) return;
    // With range 120 and base 80 the draw runs from 80 to 199, a speed of 0.80 to 1.99.
    s.SparkFinish(Hundredths(std::rand() % range + base));
    // The rate brings the scale to zero over the whole duration. It divides the current scale by
    // the current duration, so both need their final values by this point.
    if (shrink) s.P().m_scaleSpeed = -(s.P().m_scale / static_cast<float>(s.P().m_duration));
    s.Sprite(kParticle);
}

// The two crossed screen flares of ids 4 and 5.
void CrossedFlares(CScriptedEffect& e, const char* sound, int widthRange, int widthBase, int heightRange,
                   int heightBase, float heightSpeed) {
    Script s(e);
    // The anchor is renewed on every call, before the frame test; the sound and the flares belong
    // to frame 0.
    s.ScreenAnchor();
    if (!s.On(0)) return;
    s.Sound(sound);
    // One base angle is drawn for both flares, outside the loop, which keeps them exactly 90
    // degrees apart. A base of 300 gives rolls of 300 and 390, with no wrapping here.
    const int b = std::rand() % 360;
    for (int turn = 0; turn <= 90; turn += 90) {
        if (!s.Launch(0)) return;
        CEffectPrim& p = s.P();
        p.m_roll = static_cast<float>(b + turn);
        p.m_duration = 17;
        p.m_masterOffset.y = -20;
        p.m_rollSpeed = -5;
        // The two minus signs cancel, giving about +0.196 against a roll speed of -5. Seventeen
        // additions slow the turn to about -1.67 without reversing it.
        p.m_rollAccel = -5.0f / 17.0f / -1.5f;
        p.m_width = static_cast<float>(std::rand() % widthRange + widthBase);
        p.m_height = static_cast<float>(std::rand() % heightRange + heightBase);
        // Takes the width to zero in 17 frames, while the height keeps growing faster through its
        // own speed and acceleration.
        p.m_widthSpeed = -(p.m_width / static_cast<float>(p.m_duration));
        p.m_heightSpeed = heightSpeed;
        p.m_heightAccel = 0.5f;
        // 17 / 2 is 8 in integers, so the fade starts at frame 9.
        p.m_fadeStart = 17 - 17 / 2;
        s.Texture("effect\\lens2.tga");
        p.UpdateMode() = 0;
    }
}

}  // namespace

void CScriptedEffect::ScriptEffect0() {
    Script s(*this);
    if (!s.On(0)) return;
    const int h = s.Heading();
    // If the tube fails to launch, only the tube is skipped and the sparks below still get their
    // turn. In the later loop a failed launch ends the script instead.
    if (s.Launch(13)) {
        CEffectPrim& p = s.P();
        p.m_duration = 10;
        p.m_angle = static_cast<float>(h);
        p.m_angle2 = -90;
        s.Orient(p.m_angle2, p.m_angle);
        p.m_masterOffset = vector3d{0, -10, 0};
        p.m_speed = 0.7f;
        p.m_accel = p.m_speed / static_cast<float>(p.m_duration) * -0.5f;
        p.m_limit2 = 10;
        p.m_limit = 5;
        p.m_height = 3.5f;
        p.m_fadeStart = 10 - 10 / 2;
        s.Texture("effect\\ring_blue.tga");
    }
    // With minimal effects on, the script stops after the tube and drops both kinds of spark.
    if (g_session.m_isMinEffect) return;
    for (int i = 0; i < 2; ++i) Spark(s, h, 90, 60, false);
    for (int i = 0; i < 2; ++i) {
        if (!s.Launch(6)) return;
        CEffectPrim& p = s.P();
        // Adds 140 to 219 degrees to the heading, so these sparks leave within 40 degrees of the
        // opposite direction.
        p.m_angle = static_cast<float>(h + std::rand() % 80 + 140);
        p.m_angle2 = static_cast<float>(std::rand() % 100 - 50);
        s.OrientYX(p.m_angle, p.m_angle2);
        s.PushOut(static_cast<float>(std::rand() % 4 + 4));
        s.Turn(p.m_angle);
        // The result is 6 to 29, never zero, which the divisions by the duration below depend on.
        p.m_duration = std::rand() % 24 + 6;
        p.m_speed = Hundredths(std::rand() % 90 + 60);
        p.m_accel = p.m_speed / static_cast<float>(p.m_duration) * -0.5f;
        p.m_fallSpeed = -Hundredths(std::rand() % 90 + 30);
        // Twice the speed, with the opposite sign, spread over the duration. A fall speed of -0.6
        // over 20 frames gives 0.06, and 20 additions end at +0.6, so the spark reverses halfway.
        p.m_fallAccel = -(p.m_fallSpeed / static_cast<float>(p.m_duration) * 2.0f);
        p.m_scale = Hundredths(std::rand() % 100 + 60);
        p.m_fadeStart = 0;
        p.m_copyCount = 3;
        s.Sprite(kParticle);
    }
}

void CScriptedEffect::ScriptEffect1(int kind) {
    Script s(*this);
    s.ScreenAnchor();
    if (!s.On(0)) return;
    s.Sound("effect\\EF_hit2.wav");
    for (int j = 0; j < 8; ++j) {
        const int t = j * 45;
        if (!s.Launch(0)) return;
        CEffectPrim& p = s.P();
        p.m_flags = 1;
        p.m_duration = std::rand() % 20 + 10;
        // Each flare keeps to its own 45-degree step with a jitter of -15 to +14. The jittered
        // roll is copied to m_angle, while the start point below uses the plain step t.
        p.m_roll = static_cast<float>(t - 15 + std::rand() % 30);
        p.m_angle = p.m_roll;
        p.m_speed = static_cast<float>(std::rand() % 45 + 5) / 10.0f;
        p.m_accel = p.m_speed / static_cast<float>(p.m_duration) * -0.5f;
        p.m_width = static_cast<float>(std::rand() % 15 + 5);
        p.m_height = static_cast<float>(std::rand() % 20 + 20);
        p.m_widthSpeed = -(p.m_width / static_cast<float>(p.m_duration));
        p.m_heightSpeed = 1.5f;
        p.m_heightAccel = 0.25f;
        const float r = static_cast<float>(std::rand() % 5);
        // Starts the flare 0 to 4 units from a point at y = -20, in the direction of t. For j = 2,
        // t is 90 and the offset is (r, -20).
        p.m_masterOffset = vector3d{r * SinTable(t), -r * CosTable(t) - 20.0f, 0};
        if (kind == 1) p.m_red = p.m_green = 120;
        p.m_alpha = 0;
        // An eighth of the maximum per step, so alpha climbs from 0 to full in 8 additions.
        // m_alphaMax is not set here, so the value the primitive already holds decides the rate.
        p.m_alphaSpeed = p.m_alphaMax * 0.125f;
        p.UpdateMode() = 0;
        s.Texture(j % 2 == 0 ? "effect\\lens1.tga" : "effect\\lens2.tga");
    }
}

void CScriptedEffect::ScriptEffect2() {
    Script s(*this);
    if (!s.On(0)) return;
    s.Sound("effect\\EF_hit3.wav");
    const int h = s.Heading();
    // Two tubes share the heading: one has equal limits of 1.5, the other opens from 1.5 to 4.0
    // and grows more slowly at first.
    Tube(s, h, 1.5f, 1.5f, 0.5f, 0.2f, "effect\\lens2.tga");
    Tube(s, h, 4.0f, 1.5f, 0.25f, 0.2f, "effect\\lens2.tga");
    for (int i = 0; i < 8; ++i) Spark(s, h, 120, 80, true);
}

void CScriptedEffect::ScriptEffect3() {
    Script s(*this);
    s.ScreenAnchor();
    if (!s.On(0)) return;
    s.Sound("effect\\EF_hit4.wav");
    const int h = s.Heading();
    Tube(s, h, 4.0f, 0.5f, 0.25f, 0.15f, "effect\\lens2.tga");
    // Range 90 and base 60 give speeds of 0.60 to 1.49, slower than the sparks of ScriptEffect2.
    for (int i = 0; i < 5; ++i) Spark(s, h, 90, 60, true);
}

// Widths come out at 20 to 24 and heights at 30 to 39; the next script gets 10 to 14 and 15 to 19.
void CScriptedEffect::ScriptEffect4() { CrossedFlares(*this, "effect\\EF_hit5.wav", 5, 20, 10, 30, 2.5f); }
void CScriptedEffect::ScriptEffect5() { CrossedFlares(*this, "effect\\EF_hit6.wav", 5, 10, 5, 15, 1.7f); }

void CScriptedEffect::ScriptEffect6() {
    Script s(*this);
    if (!s.On(0)) return;
    if (s.Launch(13)) {
        CEffectPrim& p = s.P();
        p.m_duration = 55;
        s.Texture("effect\\ring_blue.tga");
        s.Orient(0, 0);
        p.m_accel = -0.00007f;
        // Turns against the second tube below, which uses +10.
        p.m_angleSpeed = -10;
        p.m_limit2 = 6;
        p.m_limit2Speed = 0.08f;
        p.m_limit = 5;
        p.m_height = 6.5f;
        p.m_heightSpeed = -0.1f;
        p.m_alpha = 5;
        // From 5 in steps of 10, the maximum of 245 is reached after 24 additions, well before the
        // fade starts at frame 44.
        p.m_alphaSpeed = 10;
        p.m_alphaMax = 245;
        p.m_fadeStart = 55 - 55 / 5;
    }
    if (s.Launch(13)) {
        CEffectPrim& p = s.P();
        p.m_duration = 55;
        s.Texture("effect\\ring_blue.tga");
        p.m_halfAngle = 45;
        p.m_angleSpeed = 10;
        p.m_limit2 = p.m_limit = 4.5f;
        p.m_heightSpeed = 2.5f;
        // About -0.091 per step, which over 55 steps turns the height speed from 2.5 to -2.5, so
        // the tube grows for the first half and shrinks back in the second.
        p.m_heightAccel = 2.5f / 55.0f * -2.0f;
        p.m_alpha = 160;
        p.m_fadeStart = 55 - 55 / 3;
    }
}
