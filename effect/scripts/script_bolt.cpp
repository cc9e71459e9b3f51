// The bolt scripts: spirit-bolt volleys by level (15, 451), the fire ball with its
// fading trail (24) and three coloured fire balls a few degrees apart (751). The target
// is the (x, z) of the effect's m_offset.
#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"

namespace {

using effect::Script;

constexpr const char* kFireball = "\xC0\xCC\xC6\xD1\xC6\xAE\\fireball";  // "이팩트\fireball"

struct Volley {
    int baseRoll, step, bolts;
};

// The roll of bolt k is baseRoll + k * step with k counted from 1, so level 3 gives 0, 90 and 180,
// and level 5 gives -45 to 135 in steps of 45. Any level outside 1 to 5 uses kind for all three
// numbers, the bolt count included.
Volley VolleyOf(int level, int kind) {
    switch (level) {
    case 1: return {0, 1, 1};
    case 2: return {-90, 180, 2};
    case 3: return {-90, 90, 3};
    case 4: return {-90, 60, 4};
    case 5: return {-90, 45, 5};
    default: return {kind, kind, kind};
    }
}

void FireballPart(Script& s, float turn) {
    // A failed launch returns without a word, so both callers test Launched() before they touch
    // P().
    if (!s.Launch(5)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 20;
    p.m_flags |= 0x120;
    p.m_masterOffset = vector3d{0, -15, 0};
    s.Aim(turn);
}

}  // namespace

void CScriptedEffect::ScriptEffect15(int kind) {
    const Volley v = VolleyOf(m_level, kind);
    // Bolts leave when m_frame + 5 is a multiple of 11: frame 6 gives k = 1, frame 17 gives k = 2,
    // frame 28 gives k = 3. At level 3, frame 39 gives k = 4 and is refused below.
    const int e = m_frame + 5;
    if (e % 11 != 0) return;
    const int k = e / 11;
    if (k > v.bolts) return;
    Script s(*this);
    s.Sound("effect\\EF_SoulStrike.wav");
    if (!s.Launch(8)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 40;
    p.m_masterOffset = vector3d{0, -10, 0};
    const float x = m_offset.x, z = m_offset.z;
    p.m_size = p.GetDistance(x, z);
    p.FaceToward(x, z);
    // Reads the facing that FaceToward has just worked out, so it has to stay after that call.
    p.m_angle = -p.m_roty;
    // Distance over duration: a target 80 units away gives 2 per frame for 40 frames.
    p.m_speed = p.m_size / static_cast<float>(p.m_duration);
    p.m_fallSpeed = 3.5f;
    // Works out at -0.175, which over 40 frames adds up to -7 and takes 3.5 to -3.5, a symmetric
    // arc. The angle2 pair below uses the same formula.
    p.m_fallAccel = p.m_fallSpeed / static_cast<float>(p.m_duration) * -2.0f;
    p.m_angle2Speed = -2;
    p.m_angle2Accel = p.m_angle2Speed / static_cast<float>(p.m_duration) * -2.0f;
    p.m_roll = static_cast<float>(v.baseRoll + k * v.step);
    s.Turn(p.m_angle);
    p.m_drift = p.m_matrix.TransformPoint(vector3d{0, 0, 1});
    p.m_axis = p.m_drift;
    p.m_scale = 2.75f;
    p.m_copyCount = 12;
    s.Sprite(kind == 1 ? "\xC0\xCC\xC6\xD1\xC6\xAE\\particle5" : "\xC0\xCC\xC6\xD1\xC6\xAE\\particle1");
}

void CScriptedEffect::ScriptEffect24() {
    const int f = m_frame;
    if (f != 20 && f != 24 && f != 28 && f != 32) return;
    Script s(*this);
    s.Sound("effect\\EF_FireBall.wav");
    FireballPart(s, 0);
    if (!s.Launched()) return;
    CEffectPrim& p = s.P();
    p.m_scale = 1.3f;
    p.m_frameDelay = 1;
    // Frame 20 is the ball itself and keeps its launch colour; the three later copies are tinted
    // and weaken from 180 to 130 to 80.
    if (f != 20) {
        p.m_red = 246, p.m_green = 199, p.m_blue = 76;
        p.m_alpha = f == 24 ? 180.0f : f == 28 ? 130.0f : 80.0f;
    }
    s.Sprite(kFireball);
}

void CScriptedEffect::ScriptEffect751() {
    Script s(*this);
    s.SoundOn(5, "effect\\EF_FireBall.wav");
    const int f = m_frame;
    struct Ball {
        int first;
        float turn;
        int red, green, blue, alphaBase;
    };
    // Each ball launches on four frames in a row (0 to 3, 6 to 9, 12 to 15). alphaBase is 200 + 40
    // * first, which cancels the late start: every ball goes 200, 160, 120, 80. Change first and
    // alphaBase together.
    constexpr Ball kBalls[] = {{0, 0, 155, 155, 255, 200}, {6, -5, 155, 255, 155, 440}, {12, 5, 255, 155, 155, 680}};
    for (const Ball& b : kBalls) {
        if (f < b.first || f > b.first + 3) continue;
        FireballPart(s, b.turn);
        if (!s.Launched()) return;
        CEffectPrim& p = s.P();
        p.m_frameDelay = 1;
        p.m_scale = 1.0f;
        p.m_red = b.red, p.m_green = b.green, p.m_blue = b.blue;
        p.m_alpha = static_cast<float>(b.alphaBase - 40 * f);
        s.Sprite(kFireball);
    }
}
