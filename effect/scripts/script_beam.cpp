// The bursts, shock beams and columns: screen-space discs (kind 4) and fans of shock
// beams (kind 3) around the master, and the rising columns of the concentration family.
#include <cstdlib>

#include "actor/actor_msg.h"
#include "actor/actor_world.h"
#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "render/math/trig_table.h"

namespace {

using effect::Script;

// Draws beams, discs and columns around the master, and steps the animation that goes with some of
// them. Helpers launch a primitive or finish the one just launched, and the scripts adjust it
// through s.P(), so a failed launch has to be noticed before that. The scripts run once per frame:
// launches sit behind frame tests, while Follow, Project and later cues are needed on other frames
// as well, so early returns come after them. The effects of 115 share one counter; the rest keep
// their state in the effect and its primitives.
float Tenths(int v) { return static_cast<float>(v) / 10.0f; }

// The turning of a beam as id 40 draws it; the caller sets the rest.
void BeamAngles(Script& s, int duration, int segmentRange, int segmentBase) {
    // Works on the current primitive, so a successful Launch must come directly before it.
    CEffectPrim& p = s.P();
    p.m_duration = duration;
    p.m_masterOffset.y = -40;
    p.m_angle = static_cast<float>(std::rand() % 360);
    p.m_angleSpeed = Tenths(std::rand() % 60 + 10);
    // Takes away two thirds of the turning speed over the beam's life: 3.5 over 35 frames gives
    // about -0.067 per frame, 2.33 in all.
    p.m_angleAccel = p.m_angleSpeed / static_cast<float>(duration) / -1.5f;
    // Range and base are in tenths: 25 and 15 give 1.5 to 3.9, and 25 and 5 give 0.5 to 2.9.
    p.m_halfAngle = Tenths(std::rand() % segmentRange + segmentBase);
}

void ScreenDisc(Script& s, int duration, float radius, int fadeFrames, float alpha, int fadeFrom) {
    // The failure is not returned; a caller that goes on to change the disc has to ask Launched.
    if (!s.Launch(4)) return;
    CEffectPrim& p = s.P();
    p.m_duration = duration;
    p.m_flags |= 1;
    p.m_masterOffset.y = -40;
    p.m_size = radius;
    s.FadeIn(fadeFrames, alpha);
    s.FadeOutFrom(fadeFrom);
    s.Texture("effect\\alpha_down.tga");
}

// Sends a message to the master, or does nothing when the effect has none.
void SendMaster(CScriptedEffect& e, int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) {
    if (e.m_master) e.m_master->SendMsg(nullptr, msg, a, b, c);
}

// The stone curse disc of 121 and 128.
void CurseDisc(Script& s, int duration, float accel) {
    if (!s.Launch(4)) return;
    CEffectPrim& p = s.P();
    p.m_duration = duration;
    p.m_fadeStart = 0;
    p.m_masterOffset.y = -20;
    p.m_halfAngle = 10;
    p.m_limit = 10;
    p.m_sizeSpeed = 7;
    // The caller works this out from the duration, so that the growth slows at a rate that suits
    // the disc's life.
    p.m_sizeAccel = accel;
    s.Texture("effect\\alpha_center.tga");
}

// 220 and 756: a tinted master, a column, sparks and, past frame 150, the tint lifted.
bool TintedColumn(CScriptedEffect& e, int red, int green, int blue, int sparkRed, int sparkGreen, int sparkBlue,
                  bool sound) {
    Script s(e);
    if (s.On(0)) {
        SendMaster(e, AM_COLOR_OVERRIDE, red, green, blue);
        e.ScriptRisingColumn(1.0f, 50);
    }
    if (s.On(18)) {
        actor::SendGameMsg(MM_QUAKE, 1, 0, 0);
        if (sound) s.SoundAtListener("effect\\ac_concentration.wav");
    }
    s.Follow();
    const int f = e.m_frame;
    // Sparks come on frames 16, 20 and so on to 108, 24 in all if the launches succeed.
    if (f >= 13 && f <= 109 && f % 4 == 0 && s.Launch(16)) {
        CEffectPrim& p = s.P();
        p.m_duration = 40;
        s.RandomSpray(static_cast<float>(std::rand() % 7 + 2));
        p.m_speed = static_cast<float>(std::rand() % 50 + 20) / 60.0f;
        p.m_width = Tenths(std::rand() % 60 + 30);
        p.m_height = 0.2f;
        p.m_red = sparkRed, p.m_green = sparkGreen, p.m_blue = sparkBlue;
        s.FadeIn(20, 180);
        // The fade out starts on the frame where the fade in ends, so a spark is at its brightest
        // halfway through its 40 frames.
        s.FadeOutFrom(20);
        s.Texture("effect\\ac_center2.tga");
        p.UpdateMode() = 0;
    }
    // The animation's result is ignored: the end is set by the frame count below, so the tint is
    // lifted even if the layers finish earlier.
    e.ProcessStr(0, -80, 0);
    if (e.m_frame > 150) {
        SendMaster(e, AM_COLOR_RESTORE);
        return false;
    }
    return true;
}

// The blitz beat's cylinders, one count for all its effects.
int g_blitzCylinders = 0;

}  // namespace

void CScriptedEffect::ScriptRisingColumn(float heightSpeed, int duration) {
    Script s(*this);
    if (!s.Launch(13)) return;
    CEffectPrim& p = s.P();
    p.m_duration = duration;
    p.m_limit2 = p.m_limit = 4.5f;
    p.m_height = 10;
    p.m_heightSpeed = heightSpeed;
    p.m_heightAccel = 0.01f;
    s.FadeIn(20, 90);
    // The fade in takes 20 frames and the fade out 10, so 30 is the shortest duration at which the
    // column reaches its full alpha.
    s.FadeOutFrom(duration - 10);
    s.Texture("effect\\alpha_down.tga");
}

bool CScriptedEffect::ScriptEffect40() {
    Script s(*this);
    s.Project();
    if (s.On(30)) {
        s.Sound("effect\\EF_Signum.wav");
        s.Sound("effect\\EF_Bash.wav");
        // The fade starts on frame 27, since 40 / 3 is 13 in whole numbers.
        ScreenDisc(s, 40, 100, 6, 170, 40 - 40 / 3);
        for (int i = 0; i < 20; ++i) {
            // Leaves the loop and not the function, because the animation below still has to be
            // stepped on this frame.
            if (!s.Launch(3)) break;
            BeamAngles(s, 35, 25, 15);
            CEffectPrim& p = s.P();
            p.m_height = static_cast<float>(std::rand() % 60 + 30);
            p.m_heightSpeed = Tenths(std::rand() % 35 + 95);
            s.FadeIn(10, 200);
            s.Texture("EFFECT\\alpha_center.tga");
        }
    }
    return ProcessStr(0, -80, 0);
}

void CScriptedEffect::ScriptEffect82() {
    Script s(*this);
    s.SoundOn(37, "effect\\EF_Bash.wav");
    s.Project();
    if (s.On(0)) {
        ScreenDisc(s, 20, 370, 6, 130, 10);
        // Shrinks the disc by 18.5 per frame, so its radius of 370 reaches zero as its 20 frames
        // end.
        if (s.Launched()) s.P().m_sizeSpeed = -370.0f / 20.0f;
        const CRenderObject* master = MasterObject();
        for (int i = 0; i < 5; ++i) {
            if (!s.Launch(3)) break;
            BeamAngles(s, 20, 25, 5);
            CEffectPrim& p = s.P();
            p.m_interval = -1;
            // The velocity fields carry a ground position here, with the master's z in y. It is
            // read once at launch, and without a master the fields are left as they were.
            if (master) p.m_velocity.x = master->m_pos.x, p.m_velocity.y = master->m_pos.z;
            p.m_height = static_cast<float>(std::rand() % 30 + 350);
            // Between 15 and 17.9 per frame, which takes 300 to 358 off a height of 350 to 379 in
            // 20 frames, so the beams draw in almost completely.
            p.m_heightSpeed = -Tenths(std::rand() % 30 + 150);
            s.FadeIn(10, 150);
            s.FadeOutFrom(14);
            s.Texture("EFFECT\\alpha_center.tga");
        }
    }
    if (!s.On(50) || !s.Launch(15)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 30;
    p.m_roll = 90;
    p.m_widthSpeed = p.m_heightSpeed = 1.5f;
    p.m_widthAccel = p.m_heightAccel = 0.15f;
    p.m_masterOffset.y = -7;
    p.m_alpha = 150;
    s.FadeOutFrom(20);
    // The ring grows faster and faster for 15 frames, then restarts at 0.5 and loses 1/30 per
    // frame, which brings the growth to a stop exactly at frame 30.
    p.m_switchFrame = 15;
    p.m_widthSpeed2 = p.m_heightSpeed2 = 0.5f;
    p.m_widthAccel2 = p.m_heightAccel2 = -1.0f / 30.0f;
    s.Texture("effect\\ring_liner.tga");
}

void CScriptedEffect::ScriptEffect98() {
    Script s(*this);
    if (s.On(0)) {
        m_duration = 300;
        s.Sound("effect\\black_adrenalinerush_a.wav");
    }
    s.SoundOn(30, "effect\\black_adrenalinerush_b.wav");
    s.Project();
    // The return waits until here because the sound of frame 30 and the projection are needed on
    // later frames.
    if (!s.On(0)) return;
    for (int i = 0; i < 20; ++i) {
        // A failed launch also gives up the four sprites below.
        if (!s.Launch(3)) return;
        BeamAngles(s, 80, 25, 5);
        CEffectPrim& p = s.P();
        p.m_height = 0;
        p.m_heightSpeed = static_cast<float>(std::rand() % 20 + 50) / 13.0f;
        // The beams grow from nothing for 40 of their 80 frames; from then on the height speed is
        // 0 and they keep their length.
        p.m_switchFrame = 40;
        p.m_speed2 = Tenths(std::rand() % 10 + 15);
        p.m_accel2 = 0;
        p.m_heightSpeed2 = 0;
        s.Texture("EFFECT\\alpha_center.tga");
    }
    // Four sprites a quarter turn apart, with the heading stored both as an angle and in the
    // matrix.
    for (int a = 0; a < 360; a += 90) {
        if (!s.Launch(7)) return;
        CEffectPrim& p = s.P();
        p.m_duration = 100;
        p.m_size = 7;
        p.m_fallSpeed = -0.1f;
        p.m_fallAccel = -0.002f;
        p.m_angle = static_cast<float>(a);
        p.m_angleAccel = 0.2f;
        p.m_angleSpeed = 0.3f;
        p.m_scale = 1.2f;
        p.m_matrix = effect::RotationY(static_cast<float>(a));
        s.FadeOutFrom(90);
        s.Sprite("\xC0\xCC\xC6\xD1\xC6\xAE\\particle1");  // "이팩트\particle1"
    }
}

void CScriptedEffect::ScriptEffect215() {
    Script s(*this);
    s.Project();
    // Has to stand before the return below, which leaves on all frames but 0.
    if (s.On(35)) SendMaster(*this, AM_SMOKE);
    if (!s.On(0)) return;
    for (int i = 0; i < 20; ++i) {
        if (!s.Launch(3)) return;
        BeamAngles(s, 40, 25, 5);
        CEffectPrim& p = s.P();
        p.m_height = static_cast<float>(std::rand() % 40 + 20);
        p.m_heightSpeed = Tenths(std::rand() % 30 + 20);
        s.FadeIn(10, 200);
        s.FadeOutFrom(27);
        s.Texture("EFFECT\\alpha_center.tga");
    }
}

void CScriptedEffect::ScriptEffect121() {
    Script s(*this);
    s.Project();
    if (!s.On(0)) return;
    s.Sound("effect\\EF_StoneCurse.wav");
    // The growth stops after (duration + 40) / 2 frames: for a duration of 100 the rate is -0.1
    // and 7 is used up after 70 frames.
    CurseDisc(s, m_duration, (7.0f / static_cast<float>(m_duration + 40)) * -2.0f);
}

void CScriptedEffect::ScriptEffect128() {
    Script s(*this);
    s.SoundOn(0, "effect\\black_overthrust.wav");
    s.Project();
    if (!s.On(0)) return;
    // The effect itself is given 9999 frames, while the disc lasts 40.
    m_duration = 9999;
    s.Sound("effect\\EF_StoneCurse.wav");
    // The same formula as in 121 with a duration of 40: -0.175 per frame, so the growth ends
    // together with the disc.
    CurseDisc(s, 40, (7.0f / 80.0f) * -2.0f);
}

void CScriptedEffect::ScriptEffect115() {
    Script s(*this);
    s.SoundOn(5, "effect\\hunter_blitzbeat_1st.wav");
    s.SoundOn(30, "effect\\hunter_blitzbeat.wav");
    s.Follow();
    const CRenderObject* master = MasterObject();
    // Without a master the streaks and cylinders face angle 0.
    const float facing = master ? master->m_roty : 0.0f;
    if (s.On(0)) {
        // The count has to be zero before frame 36, the first on which a cylinder can be launched.
        g_blitzCylinders = 0;
        for (int i = 0; i < 10; ++i) {
            if (!s.Launch(16)) break;
            CEffectPrim& p = s.P();
            p.m_duration = 20;
            p.m_renderFlags |= 0x200;
            p.m_angle = facing;
            p.m_matrix = effect::RotationY(facing);
            const int b = std::rand() % 360;
            // Moves the start 15 units forward along the facing; the negative speed below then
            // carries the streak back.
            p.m_velocity = p.m_matrix.TransformPoint(vector3d{0, 0, 15});
            p.m_offset =
                vector3d{p.m_offset.x + p.m_velocity.x, p.m_offset.y + p.m_velocity.y, p.m_offset.z + p.m_velocity.z};
            p.m_masterOffset = vector3d{3.5f * SinTable(b), -7, -3.5f * CosTable(b)};
            p.m_speed = -1.2f;
            p.m_accel = -0.1f;
            p.m_width = Tenths(std::rand() % 40 + 20);
            p.m_height = 0.2f;
            p.m_widthSpeed = 0.1f;
            p.m_widthAccel = -0.01f;
            s.FadeIn(2, 250);
            // For ten frames the streak speeds up from -1.2, then it drops to a nearly steady -0.3
            // for the rest of its 20 frames.
            p.m_switchFrame = 10;
            p.m_speed2 = -0.3f;
            p.m_accel2 = 0.001f;
            s.FadeOutFrom(18);
            s.Texture("effect\\ac_center2.tga");
            p.UpdateMode() = 0;
        }
    }
    // One cylinder every third frame until the count reaches the level: level 5 gives frames 36,
    // 39, 42, 45 and 48. Launch is tested last, so nothing is taken on other frames.
    if (m_frame <= 35 || m_frame % 3 != 0 || g_blitzCylinders >= m_level || !s.Launch(13)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 12;
    p.m_angle = static_cast<float>(effect::WholeDegrees(facing));
    p.m_angle2 = -90;
    s.Orient(-90, p.m_angle);
    const int r1 = std::rand() % 10;
    const int r2 = std::rand() % 20;
    p.m_velocity = p.m_matrix.TransformPoint(vector3d{0, -2, 1});
    p.m_offset = vector3d{p.m_offset.x + p.m_velocity.x, p.m_offset.y + p.m_velocity.y, p.m_offset.z + p.m_velocity.z};
    // The divisions are in whole numbers: x is 0, 1 or 2, and y runs from -12 to -2.
    p.m_masterOffset = vector3d{static_cast<float>((r1 + 1) / 5), static_cast<float>((r2 + 1) / 2 - 12), 0};
    p.m_speed = 0.4f;
    p.m_accel = 0.4f / 12.0f * -0.5f;
    p.m_limit2 = 1.5f;
    p.m_limit = 0.5f;
    p.m_height = 3.5f;
    s.FadeOutFrom(6);
    s.Texture("effect\\magic_green.tga");
    // Counted after a successful launch only, so a failed one is tried again three frames later.
    ++g_blitzCylinders;
}

bool CScriptedEffect::ScriptEffect183() {
    if (m_frame == 0) ScriptEffect1(1);
    if (m_frame == 3 || m_frame == 7 || m_frame == 9) actor::SendGameMsg(MM_QUAKE, 1, 0, 0);
    return ProcessStr(0, -80, 0);
}

bool CScriptedEffect::ScriptEffect218() {
    Script s(*this);
    s.Follow();
    // The column starts at once here, while 219 waits until frame 30 and uses a shorter one.
    if (s.On(0)) {
        s.SoundAtListener("effect\\ac_concentration.wav");
        ScriptRisingColumn(2.0f, 50);
    }
    return ProcessStr(0, -80, 0);
}

bool CScriptedEffect::ScriptEffect219() {
    Script s(*this);
    s.Follow();
    if (s.On(30)) {
        s.SoundAtListener("effect\\ac_concentration.wav");
        ScriptRisingColumn(1.9f, 30);
    }
    return ProcessStr(0, -80, 0);
}

bool CScriptedEffect::ScriptEffect220() { return TintedColumn(*this, 250, 120, 120, 240, 0, 0, true); }
// The result is dropped, so the end is not reported from here, but the tint is still lifted past
// frame 150.
void CScriptedEffect::ScriptEffect756() { TintedColumn(*this, 250, 250, 200, 240, 240, 120, false); }
