// The sprite and particle scripts: particle fountains and sprays (20, 493, 171, 71, 86, 100),
// sprite streams thrown at a point (216, 217, 117, 80) and single animated sprites
// (373, 39, 53, 212).
#include <cstdlib>
#include <string>

#include "actor/actor_world.h"
#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "render/math/trig_table.h"

namespace {

using effect::Script;

// Returns a temporary string. Where c_str() is taken directly from the result, the pointer is
// valid until the end of that statement, so it must not be stored.
std::string EffectSprite(const char* name) { return std::string("\xC0\xCC\xC6\xD1\xC6\xAE\\") + name; }  // "이팩트\"

const std::string kParticle1 = EffectSprite("particle1");
const std::string kParticle3 = EffectSprite("particle3");

// One rising particle of the poison fountain family.
void PoisonParticle(Script& s, int speedRange, int speedBase, float speedSign, int scaleRange, int scaleBase,
                    float scaleDivisor, bool mist) {
    if (!s.Launch(5)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 40;
    s.RandomSpray(static_cast<float>(std::rand() % 6 + 2));
    // Set after RandomSpray, so this height stands whatever that call did to the offset.
    if (mist) p.m_masterOffset.y = -20;
    p.m_speed = speedSign * static_cast<float>(std::rand() % speedRange + speedBase) / 100.0f;
    // Derived from the signed speed, so it opposes the motion in both directions. A speed of 0.4
    // gives -0.005, which over 40 ticks takes off 0.2, half the speed.
    p.m_accel = p.m_speed / 40.0f * -0.5f;
    p.m_scale = static_cast<float>(std::rand() % scaleRange + scaleBase) / scaleDivisor;
    p.m_rollSpeed = 3;
    p.m_alpha = 0;
    // Starting from alpha 0, a tenth of the maximum per tick reaches m_alphaMax in ten ticks, well
    // before the fade begins at tick 32.
    p.m_alphaSpeed = p.m_alphaMax / 10.0f;
    s.FadeOutFrom(40 - 40 / 5);
    s.Sprite(kParticle3.c_str());
}

// A circling sprite of kind 7 placed (0, y, radius) out along its turn.
void Circler(Script& s, float y) {
    // Reads m_angle and m_size, so callers set both before the call if the primitive's initial
    // values are not wanted. Size 1.5 and y -30 give (0, -30, 1.5) turned by the angle.
    CEffectPrim& p = s.P();
    p.m_matrix = effect::RotationY(p.m_angle);
    p.m_masterOffset = p.m_matrix.TransformPoint(vector3d{0, y, p.m_size});
}

// Sets up one sprite stream toward the point in m_offset. Distance and facing are measured first,
// since the speed, angle, matrix and drift are all derived from them; angle3 is the roll that sets
// the streams of one volley apart.
void Stream(CScriptedEffect& e, float angle3, int red, int green, int blue) {
    Script s(e);
    if (!s.Launch(8)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 60;
    p.m_masterOffset = vector3d{0, -10, 0};
    const float x = e.m_offset.x, z = e.m_offset.z;
    p.m_size = p.GetDistance(x, z);
    p.FaceToward(x, z);
    p.m_angle = -p.m_roty;
    // Twice the distance divided by the 60 ticks of the duration: 90 units give a speed of 3.
    p.m_speed = 2.0f * p.m_size / 60.0f;
    p.m_fallSpeed = 2;
    // The rate is -2 times the starting value over the duration, so its sum over 60 ticks is -4
    // and a fall speed of 2 ends at -2. The angle2 pair below reverses from -2 to 2 in the same
    // way.
    p.m_fallAccel = (2.0f / 60.0f) * -2.0f;
    p.m_angle2Speed = -2;
    p.m_angle2Accel = (-2.0f / 60.0f) * -2.0f;
    p.m_roll = angle3;
    p.m_matrix = effect::RotationY(p.m_angle);
    p.m_drift = p.m_matrix.TransformPoint(vector3d{0, 0, 1});
    p.m_axis = p.m_drift;
    p.m_red = red, p.m_green = green, p.m_blue = blue;
    p.m_scale = 1.7f;
    p.m_copyCount = 7;
    s.Sprite(kParticle1.c_str());
}

void Streams(CScriptedEffect& e, int red, int green, int blue) {
    if (e.m_frame != 0) return;
    // Three streams with rolls of -90, 0 and 90 degrees. Each launches on its own, so one failure
    // does not stop the others.
    for (int a = -90; a <= 90; a += 90) Stream(e, static_cast<float>(a), red, green, blue);
}

void Sparkles(CScriptedEffect& e) {
    Script s(e);
    // The interval is tested first, so nothing is launched on the ticks between.
    if (!s.Every(5) || !s.Launch(5)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 10;
    p.m_matrix = effect::RotationY(static_cast<float>(std::rand() % 360));
    // The tilt is applied on top of the random heading set just before; assigning the heading
    // afterwards would discard it.
    p.m_matrix.RotateX(DegToRadTable(90));
    p.m_speed = static_cast<float>(std::rand() % 20 + 20) / 80.0f;
    p.m_accel = p.m_speed / 10.0f * -0.5f;
    p.m_scale = 0.8f;
    p.m_rollSpeed = 3;
    p.m_alpha = 70;
    p.m_alphaSpeed = p.m_alphaMax / 10.0f;
    s.FadeOutFrom(8);
    s.Sprite(kParticle3.c_str());
}

}  // namespace

void CScriptedEffect::ScriptEffect20(int kind) {
    Script s(*this);
    if (kind == 0 && s.On(0)) {
        s.Sound("effect\\assasin_enchantpoison.wav");
        s.Sound("effect\\EF_PoisonAttack.wav");
    }
    // Kind 1 is the sparser and smaller form: a particle every 9 ticks instead of 5, and scales of
    // about 0.24 to 0.52 instead of 0.40 to 0.89, through the divisor of 170.
    if (!s.Every(kind == 1 ? 9 : 5)) return;
    PoisonParticle(s, 30, 30, 1, 50, 40, kind == 1 ? 170.0f : 100.0f, false);
}

void CScriptedEffect::ScriptEffect493() {
    Script s(*this);
    // The sound repeats at widening gaps of 5, 6, 7, 8 and 14 frames.
    for (const int f : {0, 5, 11, 18, 26, 40}) s.SoundOn(f, "effect\\assasin_enchantpoison.wav");
    if (s.Every(3)) PoisonParticle(s, 50, 30, 1, 20, 20, 100.0f, false);
}

void CScriptedEffect::ScriptPoisonMist() {
    Script s(*this);
    s.SoundOn(0, "effect\\EF_PoisonAttack.wav");
    // The sign of -1 sends these particles the opposite way to those of ScriptEffect20, with the
    // same ranges.
    if (s.Every(5)) PoisonParticle(s, 30, 30, -1, 50, 40, 100.0f, true);
}

void CScriptedEffect::ScriptEffect171() { Sparkles(*this); }

void CScriptedEffect::ScriptGroundSparkles() {
    Sparkles(*this);
    // The height is taken from the ground again on each tick, including ticks that launch nothing,
    // so it follows changes in x and z. A launch in the same tick happens before the update.
    m_pos.y = actor::GroundHeight(m_pos.x, m_pos.z) - 4.5f;
}

void CScriptedEffect::ScriptEffect71() {
    Script s(*this);
    if (!s.Every(130)) return;
    // Set before the launch, so the effect's duration becomes 200 even if the launch fails.
    m_duration = 200;
    if (!s.Launch(7)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 300;
    p.m_size = 0.1f;
    p.m_sizeSpeed = 0.2f;
    p.m_fallSpeed = 0.1f;
    p.m_fallAccel = 0.005f;
    p.m_angle = 2;
    p.m_angleSpeed = 15;
    p.m_angleAccel = -0.01f;
    p.m_scale = 1.2f;
    Circler(s, -30);
    s.Sprite(kParticle1.c_str());
}

bool CScriptedEffect::ScriptEffect86() {
    Script s(*this);
    s.SoundOn(70, "effect\\priest_aspersio.wav");
    // Both bounds are exclusive, so launches fall on frames 65, 70 and so on to 135, fifteen in
    // all.
    if (m_frame > 60 && m_frame < 140 && m_frame % 5 == 0) {
        // The duration is extended from inside the window, so the effect has to last until frame
        // 65 for this to take hold.
        m_duration = 400;
        if (s.Launch(7)) {
            CEffectPrim& p = s.P();
            p.m_duration = 40;
            p.m_size = 1.5f;
            p.m_fallSpeed = 0.19f;
            p.m_fallAccel = 0.01f;
            p.m_angle = static_cast<float>(std::rand() % 360);
            p.m_scale = 1.2f;
            Circler(s, -30);
            s.FadeOutFrom(30);
            s.Sprite(kParticle1.c_str());
        }
    }
    // False reports the end, and ProcessStr is not run on that frame. On other frames it runs and
    // the result is true.
    if (m_frame == m_duration) return false;
    ProcessStr(0, -80, 0);
    return true;
}

void CScriptedEffect::ScriptEffect100() {
    Script s(*this);
    s.SoundOn(0, "effect\\hunter_removetrap.wav");
    // Two bursts of up to twelve sprites, on frames 0 and 7.
    if (m_frame != 0 && m_frame != 7) return;
    for (int i = 0; i < 12; ++i) {
        if (!s.Launch(7)) return;
        CEffectPrim& p = s.P();
        p.m_duration = 50;
        p.m_sizeSpeed = 0.2f;
        p.m_fallSpeed = -2;
        // The rate is 0.080 to 0.089 against a starting fall speed of -2; at 0.08, 25 ticks cancel
        // it, before the fade starts at 35.
        p.m_fallAccel = static_cast<float>(std::rand() % 10) / 1000.0f + 0.08f;
        p.m_angle = static_cast<float>(std::rand() % 360);
        p.m_scale = 0.8f;
        Circler(s, 0);
        s.FadeOutFrom(35);
        s.Sprite(kParticle1.c_str());
    }
}

void CScriptedEffect::ScriptEffect216() { Streams(*this, 250, 100, 100); }
void CScriptedEffect::ScriptEffect217() { Streams(*this, 100, 100, 250); }

void CScriptedEffect::ScriptEffect117() {
    Script s(*this);
    if (!s.On(0)) return;
    s.Sound("effect\\wizard_waterball_chulung.wav");
    if (!s.Launch(8)) return;
    CEffectPrim& p = s.P();
    s.Sprite(EffectSprite("Waterball").c_str());
    p.m_duration = 40;
    p.m_masterOffset = vector3d{0, -10, 0};
    const float x = m_offset.x, z = m_offset.z;
    p.m_size = p.GetDistance(x, z);
    p.FaceToward(x, z);
    p.m_angle = -p.m_roty;
    // The distance is covered once in the 40 ticks, without the doubling used in Stream: 80 units
    // give a speed of 2.
    p.m_speed = p.m_size / 40.0f;
    p.m_fallSpeed = 3.5f;
    // This is -0.175, which sums to -7 over 40 ticks and turns the fall speed of 3.5 into -3.5.
    p.m_fallAccel = (3.5f / 40.0f) * -2.0f;
    p.m_angle2Speed = -2;
    p.m_angle2Accel = (-2.0f / 40.0f) * -2.0f;
    p.m_roll = 0;
    p.m_matrix = effect::RotationY(p.m_angle);
    p.m_drift = p.m_matrix.TransformPoint(vector3d{0, 0, 1});
    p.m_axis = p.m_drift;
    p.m_scale = 0.75f;
    p.m_copyCount = 12;
}

void CScriptedEffect::ScriptEffect80() {
    const int f = m_frame;
    // Four shots, four frames apart, each with its own sound, which plays even if the launch then
    // fails.
    if (f != 0 && f != 4 && f != 8 && f != 12) return;
    Script s(*this);
    s.Sound("effect\\EF_FireBall.wav");
    if (!s.Launch(5)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 15;
    p.m_flags |= 0x120;
    p.m_masterOffset = vector3d{0, -15, 0};
    s.Aim();
    p.m_scale = 1;
    p.m_frameDelay = 1;
    // The shots after the first are progressively fainter, at 180, 130 and 80; the first keeps the
    // primitive's own alpha.
    if (f != 0) p.m_alpha = f == 4 ? 180.0f : f == 8 ? 130.0f : 80.0f;
    if (const CRenderObject* master = MasterObject()) SetAction(GetCameraDirection(master->m_roty, true), 1, 1);
    s.Sprite(EffectSprite("\xC3\xA2").c_str());  // "창"
}

void CScriptedEffect::ScriptEffect373() {
    Script s(*this);
    s.Follow();
    if (!s.On(0) || !s.Launch(5, m_offset.x, m_offset.y, m_offset.z)) return;
    CEffectPrim& p = s.P();
    p.m_duration = m_duration;
    p.m_rollSpeed = 0.75f;
    const matrix x = effect::RotationX(static_cast<float>(std::rand() % 30 + 75));
    const matrix y = effect::RotationY(static_cast<float>(std::rand() % 360));
    MatrixMultiply(&p.m_matrix, &x, &y);
    p.m_masterOffset.y = -9;
    p.m_speed = static_cast<float>(std::rand() % 3 + 3) / 10.0f;
    p.m_scale = 1.5f;
    // The fade covers the last third, with integer division: a duration of 100 starts it at 67.
    s.FadeOutFrom(p.m_duration - p.m_duration / 3);
    s.Sprite(EffectSprite("\xB1\xBC\xB6\xD2\xBF\xAC\xB1\xE2").c_str());  // "굴뚝연기"
}

void CScriptedEffect::ScriptEffect39() {
    Script s(*this);
    s.Follow();
    if (!s.On(0)) return;
    s.Sound("effect\\EF_Aqua.wav");
    if (!s.Launch(5)) return;
    CEffectPrim& p = s.P();
    // The sprite is given the effect's own duration, so a change to the effect's length carries
    // over to it.
    p.m_duration = m_duration;
    p.m_masterOffset.y = -20;
    p.m_frameDelay = 2;
    p.m_loop = 0;
    s.Sprite(EffectSprite("\xBC\xBA\xBC\xF6\xB6\xDF\xB1\xE2").c_str());  // "성수뜨기"
}

void CScriptedEffect::ScriptEffect53() {
    Script s(*this);
    if (!s.On(0) || !s.Launch(5)) return;
    CEffectPrim& p = s.P();
    p.m_duration = m_duration;
    p.m_scale = 1.5f;
    p.m_frameDelay = 2;
    p.m_flags |= 0x200;
    p.m_loop = 0;
    s.Sprite(EffectSprite("PoisonHit").c_str());
}

void CScriptedEffect::ScriptEffect212() {
    Script s(*this);
    if (!s.On(0) || !s.Launch(5)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 65;
    p.m_renderFlags |= 0x200;
    p.m_masterOffset.y = -20;
    p.m_scale = 0.8f;
    p.m_frameDelay = 1;
    // With green and blue at zero, red is the one colour channel left for the sprite.
    p.m_green = p.m_blue = 0;
    s.FadeOutFrom(60);
    s.Sprite(EffectSprite("DarkBreath").c_str());
}
