// The healing and blessing auras (7, 8, 9, 14, 21, 42): a column or a disc on frame 0
// and small sprites or streaks rising around it on a fixed period.
#include <cstdlib>

#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "session/session.h"

namespace {

using effect::Script;

// Builds auras from primitives that are configured once at launch and then left to run. A large
// shape, where the script has one, comes first, and small sprites or streaks are added on a period
// tested with Every. Mote and Column serve scripts 7 and 14; the others fill in the primitive
// themselves. A launch can fail, so s.P() is touched only after Launch or Launched has said yes.
// The session's minimum-effects setting drops the motes of 7 and thins the small pieces of 9 and
// 21 to a third.
constexpr const char* kParticle1 = "\xC0\xCC\xC6\xD1\xC6\xAE\\particle1";  // "이팩트\particle1"
constexpr const char* kParticle2 = "\xC0\xCC\xC6\xD1\xC6\xAE\\particle2";
constexpr const char* kParticle6 = "\xC0\xCC\xC6\xD1\xC6\xAE\\particle6";
constexpr const char* kBlessing = "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC3\xE0\xBA\xB9";  // "이팩트\축복"

// An even share of x per frame. A duration of 0 gives 0 instead of a division by zero, which
// matters where m_duration is passed in from the effect.
float Per(float x, int n) { return n != 0 ? x / static_cast<float>(n) : 0.0f; }
bool MinEffects() { return g_session.m_isMinEffect != 0; }

void Mote(Script& s, int duration, const char* sprite) {
    if (!s.Launch(7)) return;
    CEffectPrim& p = s.P();
    p.m_size = 3;
    p.m_duration = duration;
    p.m_angle = static_cast<float>(std::rand() % 360);
    p.m_fallSpeed = -1.2f;
    // Opposite in sign to the speed, it takes off two thirds of it over the mote's life: for 50
    // frames it is 0.016, so -1.2 ends near -0.4 and the direction never reverses.
    p.m_fallAccel = Per(p.m_fallSpeed, p.m_duration) / -1.5f;
    s.Turn(p.m_angle);
    s.RingPoint(p.m_size);
    p.m_scale = 0.55f;
    // The last third is the fade, in whole frames: a duration of 50 starts it on 34, one of 30 on
    // 20.
    s.FadeOutFrom(p.m_duration - p.m_duration / 3);
    s.Sprite(sprite);
}

void Column(Script& s, int duration, float radius, float height, int fadeFrames, float alpha) {
    if (!s.Launch(13)) return;
    CEffectPrim& p = s.P();
    p.m_duration = duration;
    p.m_limit2 = p.m_limit = radius;
    p.m_height = height;
    s.FadeIn(fadeFrames, alpha);
    // The duration has to be above 20; at 100 the fade starts on frame 80.
    s.FadeOutFrom(duration - 20);
    s.Texture("effect\\alpha_down.tga");
}

}  // namespace

void CScriptedEffect::ScriptEffect7() {
    Script s(*this);
    s.Follow();
    if (s.On(0)) {
        m_duration = 100;
        Column(s, 100, 4.5f, 35, 30, 90);
        s.Sound("_heal_effect.wav");
    }
    if (s.Every(9) && !MinEffects()) Mote(s, 50, kParticle1);
}

void CScriptedEffect::ScriptEffect14() {
    Script s(*this);
    s.Follow();
    if (s.On(0)) {
        m_duration = 100;
        struct Ring {
            float radius, height, alpha;
        };
        // Three nested columns, the wider ones also taller and more opaque.
        for (const Ring& r : {Ring{2.5f, 15, 16}, Ring{3.5f, 25, 32}, Ring{4.5f, 35, 64}}) {
            Column(s, 100, r.radius, r.height, 30, r.alpha);
            // Column returns nothing, so Launched tells whether it made a primitive. Without the
            // test the colours would be written although this column does not exist; the next one
            // is still tried.
            if (!s.Launched()) continue;
            s.P().m_angleSpeed = 5;
            s.P().m_red = 32, s.P().m_green = 176, s.P().m_blue = 232;
        }
        s.Sound("_heal_effect.wav");
    }
    if (s.Every(2)) Mote(s, 30, kParticle2);
}

void CScriptedEffect::ScriptEffect8() {
    Script s(*this);
    if (s.Every(20) && s.Launch(12)) {
        CEffectPrim& p = s.P();
        p.m_duration = m_duration;
        p.m_renderFlags |= 0x200;
        p.m_size = 2;
        p.m_halfAngle = 22.5f;
        p.m_limit = 10;
        p.m_angle2 = 90;
        p.m_matrix.MakeRotationX(90.0f * 3.141592f / 180.0f);
        p.m_sizeSpeed = 1.25f;
        // Takes half of the growth away over the disc's life: for 100 frames it is -0.00625, so
        // the speed goes from 1.25 to 0.625.
        p.m_sizeAccel = Per(1.25f, p.m_duration) * -0.5f;
        p.m_alpha = 200;
        s.FadeOutFrom(p.m_duration - p.m_duration / 2);
        s.Texture("EFFECT\\RING_YELLOW.TGA");
    }
    if (!s.Every(2) || !s.Launch(7)) return;
    CEffectPrim& p = s.P();
    // Integer division makes this 0 or 1, so there are two rings of sprites: size 1.0 turning at
    // 3, and size 1.7 turning at 6.
    const int b = (std::rand() % 200) / 100;
    p.m_size = static_cast<float>(b) * 0.7f + 1.0f;
    p.m_duration = 40;
    p.m_angle = static_cast<float>(std::rand() % 360);
    p.m_angleSpeed = static_cast<float>(b * 3 + 3);
    // Runs from -1.79 to 0.60, so about a quarter of the sprites move the opposite way to the
    // rest.
    p.m_fallSpeed = static_cast<float>(60 - std::rand() % 240) / 100.0f;
    p.m_fallAccel = p.m_fallSpeed / 40.0f * -0.5f;
    s.Turn(p.m_angle);
    s.RingPoint(p.m_size);
    p.m_scale = 0.2f;
    s.FadeOutFrom(40 - 40 / 3);
    s.Sprite(kParticle1);
}

void CScriptedEffect::ScriptEffect9() {
    Script s(*this);
    if (s.On(0)) {
        if (s.Launch(12)) {
            CEffectPrim& p = s.P();
            p.m_duration = m_duration;
            p.m_halfAngle = 22.5f;
            p.m_scale = 7;
            p.m_angle2 = 90;
            p.m_matrix = effect::RotationX(90);
            p.m_alpha = 128;
            s.FadeOutFrom(p.m_duration - p.m_duration / 3);
            s.Texture("effect\\ring_yellow.tga");
        }
        if (s.Launch(13)) {
            CEffectPrim& p = s.P();
            p.m_duration = m_duration;
            p.m_limit2 = p.m_limit = 6;
            p.m_heightSpeed = 2;
            p.m_heightAccel = Per(2, p.m_duration) / -1.5f;
            p.m_heightMax = 50;
            p.m_alpha = 128;
            s.FadeOutFrom(p.m_duration - p.m_duration / 3);
            s.Texture("effect\\alpha_down.tga");
        }
    }
    if (!s.Every(MinEffects() ? 15 : 5) || !s.Launch(16)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 50;
    s.Spray(static_cast<float>(std::rand() % 5 + 2), 90);
    p.m_speed = 2;
    p.m_width = 7;
    p.m_height = 0.25f;
    s.Texture("effect\\alpha_down.tga");
    p.UpdateMode() = 0;
}

void CScriptedEffect::ScriptEffect21() {
    Script s(*this);
    s.SoundOn(0, "effect\\EF_Detoxication.wav");
    if (!s.Every(MinEffects() ? 15 : 5) || !s.Launch(5)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 40;
    p.m_alpha = 0;
    s.Spray(static_cast<float>(std::rand() % 6 + 2), 90);
    p.m_speed = static_cast<float>(std::rand() % 30 + 30) / 100.0f;
    p.m_accel = p.m_speed / 40.0f * -0.5f;
    p.m_scale = static_cast<float>(std::rand() % 50 + 40) / 100.0f;
    p.m_rollSpeed = 3;
    // Starting from alpha 0, the sprite reaches m_alphaMax in ten frames, well before the fade out
    // begins on frame 32.
    p.m_alphaSpeed = p.m_alphaMax / 10.0f;
    s.FadeOutFrom(40 - 40 / 5);
    s.Sprite(kParticle2);
}

void CScriptedEffect::ScriptEffect42() {
    Script s(*this);
    s.Follow();
    if (s.On(0)) {
        s.Sound("effect\\EF_Blessing.wav");
        if (s.Launch(12)) {
            CEffectPrim& p = s.P();
            p.m_duration = m_duration;
            p.m_flags |= 0x1;
            p.m_renderFlags |= 0x200;
            p.m_size = 10;
            p.m_angle2 = 90;
            p.m_red = 32, p.m_green = 176, p.m_blue = 232;
            s.FadeIn(30, 100);
            // With the 30 frames of fade in, the effect has to last at least 60 frames for the two
            // fades not to overlap.
            s.FadeOutFrom(p.m_duration - 30);
            s.Texture("effect\\alpha_down.tga");
        }
    }
    const int f = m_frame;
    if ((f == 0 || f == 3 || f == 6 || f == 9) && s.Launch(5)) {
        CEffectPrim& p = s.P();
        p.m_duration = m_duration;
        p.m_frameDelay = 2;
        // Four copies of the sprite start three frames apart and get fainter: 200, 182, 164 and
        // 146.
        p.m_alpha = static_cast<float>(200 - 6 * f);
        p.m_masterOffset = vector3d{0, -25, 0};
        s.Sprite(kBlessing);
    }
    if (!s.Every(4) || !s.Launch(5)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 80;
    p.m_flags |= 0x80;
    s.Turn(static_cast<float>(std::rand() % 360));
    // The random turn is used just to place the sprite, 2 to 8 units out from the axis. The matrix
    // is replaced on the next line by the one for its movement, so the two lines cannot change
    // places.
    p.m_masterOffset = p.m_matrix.TransformPoint(vector3d{0, -25, static_cast<float>(std::rand() % 7 + 2)});
    p.m_matrix = effect::RotationX(-90);
    p.m_speed = static_cast<float>(std::rand() % 20 + 20) / 100.0f;
    p.m_accel = p.m_speed / 80.0f * -0.5f;
    p.m_alpha = 0;
    p.m_scale = 0.5f;
    s.FadeOutFrom(80 - 80 / 5);
    p.m_alphaSpeed = p.m_alphaMax / 10.0f;
    s.Sprite(kParticle6);
}
