// The particle and flash scripts: a drifting mote (45), a column with rings and motes
// (61), a spiral of motes (72), a flash with rays (99) and a spray of sparks (456).
#include <array>
#include <cstdlib>
#include <initializer_list>

#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"

namespace {

using effect::Script;

constexpr const char* kParticle1 = "\xC0\xCC\xC6\xD1\xC6\xAE\\particle1";  // "이팩트\particle1"

// Keys frame -> (value, max), appended in step.
void Keys(CEffectPrim& p, std::initializer_list<std::array<float, 3>> keys) {
    // Playback starts at the first entry, which is the first key given here as long as the lists
    // were empty before.
    p.m_keyIndex = 0;
    for (const auto& k : keys) {
        // The three lists run in parallel and are read by one index, so each key must add an entry
        // to all of them.
        p.m_keyFrames.push_back(k[0]);
        p.m_keyValues.push_back(k[1]);
        p.m_keyValues2.push_back(k[2]);
    }
}

}  // namespace

void CScriptedEffect::ScriptEffect45() {
    Script s(*this);
    if (!s.On(0) || !s.Launch(5)) return;
    CEffectPrim& p = s.P();
    p.m_flags |= 4;
    p.m_flags |= 0x80;
    p.m_duration = 140;
    // The effect itself is set to the mote's 140 frames so that both last equally long.
    m_duration = 140;
    p.m_speed = static_cast<float>(std::rand() % 35 + 15) / 100.0f;
    p.m_angle = static_cast<float>(std::rand() % 360);
    p.m_angle2 = static_cast<float>(std::rand() % 360);
    s.OrientYX(p.m_angle, p.m_angle2);
    // The mote starts 2 to 14 units out in the random direction just set; the next line then
    // raises it by 10, since negative y is up.
    const vector3d out = p.m_matrix.TransformPoint(vector3d{0, 0, static_cast<float>(std::rand() % 13 + 2)});
    p.m_masterOffset = vector3d{out.x, out.y - 10.0f, out.z};
    p.m_interval = std::rand() % 25 + 5;
    p.m_scale = static_cast<float>(std::rand() % 70 + 30) / 100.0f;
    p.m_alpha = 0;
    p.m_alphaMax = 80;
    // Reaches the first maximum of 80 within two steps; the keys at frames 40 and 100 then change
    // the value and the maximum.
    p.m_alphaSpeed = 80.0f / 1.5f;
    p.m_alphaKeys = 1;
    Keys(p, {{40, 120, 200}, {100, 0, 80}});
    s.Sprite(kParticle1);
}

void CScriptedEffect::ScriptEffect61() {
    // The reset precedes the On(0) test, so frame 145 launches a new column. The old one lives 158
    // frames and fades from 148, so the two overlap and the glow does not break off.
    if (m_frame == 145) m_frame = 0;
    Script s(*this);
    if (s.On(0) && s.Launch(12)) {
        CEffectPrim& p = s.P();
        p.m_duration = 158;
        p.m_flags |= 1;
        p.m_size = 15;
        p.m_masterOffset.y = -1;
        p.m_angle2 = 90;
        p.m_alpha = 0;
        p.m_alphaMax = 128;
        p.m_alphaSpeed = 12.8f;
        s.FadeOutFrom(p.m_duration - 10);
        s.Texture("effect\\alpha_down.tga");
    }
    // Rings start on frames 0, 28, 56, 84 and 112; the upper limit keeps out frame 140, just
    // before the restart.
    if (m_frame % 28 == 0 && m_frame < 117 && s.Launch(12)) {
        CEffectPrim& p = s.P();
        p.m_duration = 80;
        p.m_limit = 4;
        p.m_angle2 = 90;
        p.m_masterOffset.y = -1;
        p.m_matrix = effect::RotationX(p.m_angle2);
        p.m_size = 14;
        // Closes the ring from 14 to about 2 during its 80 frames.
        p.m_sizeSpeed = -0.15f;
        p.m_alpha = 5;
        p.m_alphaMax = 200;
        p.m_alphaSpeed = 10;
        s.FadeOutFrom(p.m_duration - p.m_duration / 5);
        s.Texture("effect\\ring_blue.tga");
    }
    if (!s.Every(10) || !s.Launch(7)) return;
    CEffectPrim& p = s.P();
    // Integer division leaves 0 or 1, so the size is either 5.0 or 5.75.
    p.m_size = 5.0f + 0.75f * static_cast<float>((std::rand() % 200) / 100);
    p.m_sizeSpeed = 0.0005f;
    p.m_duration = 130;
    p.m_angle = static_cast<float>(std::rand() % 360);
    (void)std::rand();  // drawn and dropped: it keeps the generator's sequence
    p.m_angleSpeed = 2;
    p.m_fallSpeed = -0.2f;
    // Opposite in sign to the speed, so the rise slows by two thirds over 130 frames, from -0.2 to
    // about -0.07.
    p.m_fallAccel = p.m_fallSpeed / 130.0f / -1.5f;
    p.m_matrix = effect::RotationY(p.m_angle);
    p.m_masterOffset = p.m_matrix.TransformPoint(vector3d{0, 0, p.m_size});
    (void)std::rand();
    p.m_scale = 0.7f;
    // 130 - 43 = 87, again the last third of the life.
    s.FadeOutFrom(130 - 130 / 3);
    s.Sprite(kParticle1);
}

void CScriptedEffect::ScriptEffect72() {
    Script s(*this);
    s.Follow();
    if (!s.Every(10)) return;
    // Recomputed on every tenth frame, for example 400 on frame 100, and before the launch, so a
    // failed launch does not skip it.
    m_duration = 500 - m_frame;
    if (!s.Launch(7)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 300;
    p.m_size = 0.1f;
    p.m_sizeSpeed = 0.15f;
    p.m_fallSpeed = 0.15f;
    // Each mote starts at the same angle with the same speeds, so it retraces the path of the one
    // launched ten frames earlier; together they draw the spiral.
    p.m_angle = 2;
    p.m_angleSpeed = 8;
    p.m_angleAccel = -0.01f;
    p.m_scale = 1.2f;
    p.m_matrix = effect::RotationY(p.m_angle);
    // Starts 30 units up; the positive fall speed of 0.15 then carries the mote down 45 units in
    // 300 frames.
    p.m_masterOffset = p.m_matrix.TransformPoint(vector3d{0, -30, p.m_size});
    p.m_sizeKeys = 1;
    // The radius widens by 0.15 a frame to about 14 at frame 95, where the key reverses the speed
    // and the spiral draws in again. The acceleration is passed back unchanged.
    Keys(p, {{95, -0.15f, p.m_sizeAccel}});
    s.Sprite(kParticle1);
}

void CScriptedEffect::ScriptEffect99() {
    Script s(*this);
    // Called ahead of the frame test, so the anchor is renewed on each frame and not only at
    // launch.
    s.ScreenAnchor();
    if (!s.On(0)) return;
    s.Sound("effect\\hunter_flasher.wav");
    if (s.Launch(15)) {
        CEffectPrim& p = s.P();
        p.m_duration = 70;
        p.m_flags = 0x41;
        p.m_renderFlags |= 2;
        p.m_masterOffset.y = -10;
        p.m_width = p.m_height = 20;
        p.m_alpha = 0;
        p.m_alphaMax = 200;
        // Six steps bring the flash from 0 to its maximum of 200.
        p.m_alphaSpeed = 200.0f / 6.0f;
        p.m_alphaKeys = 1;
        Keys(p, {{40, 120, 200}, {100, 0, 80}});
        s.FadeOutFrom(p.m_duration - 10);
        s.Texture("effect\\thunder_center.bmp");
    }
    for (int i = 0; i < 20; ++i) {
        // Rays already launched stay when a later launch fails.
        if (!s.Launch(3)) return;
        CEffectPrim& p = s.P();
        p.m_duration = 70;
        p.m_masterOffset.y = -40;
        p.m_angle = static_cast<float>(std::rand() % 360);
        p.m_angleSpeed = static_cast<float>(std::rand() % 60 + 10) / 10.0f;
        // Takes two thirds off the spin over the 70 frames: 6.0 ends near 2.0.
        p.m_angleAccel = p.m_angleSpeed / 70.0f / -1.5f;
        // Gives thin rays, with a half angle between 0.5 and 2.9.
        p.m_halfAngle = static_cast<float>(std::rand() % 25 + 5) / 10.0f;
        p.m_height = static_cast<float>(std::rand() % 40 + 20);
        p.m_heightSpeed = static_cast<float>(std::rand() % 30 + 50) / 10.0f;
        p.m_alpha = 0;
        p.m_alphaMax = 200;
        p.m_alphaSpeed = p.m_alphaMax / 10.0f;
        s.FadeOutFrom(70 - 70 / 3);
        s.Texture("EFFECT\\alpha_center.tga");
    }
}

void CScriptedEffect::ScriptEffect456(int kind) {
    Script s(*this);
    s.Project();
    if (s.On(0))
        s.Sound(kind == 3 ? "effect\\\xBC\xD2\xBF\xEF \xC3\xBC\xC0\xCE\xC1\xF6.wav"  // "effect\소울 체인지.wav"
                          : "effect\\EF_IncAgility.wav");
    // One spark on every second frame for as long as the script runs, whereas the sound plays on
    // the first frame only.
    if (!s.Every(2) || !s.Launch(16)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 50;
    s.RandomSpray(static_cast<float>(std::rand() % 7 + 2));
    // Drawn before the branch, so both variants use the same draw: 30 gives a speed of 0.7 for
    // kinds from 2 up and 0.5 for the others.
    const int sp = std::rand() % 50;
    if (kind >= 2) {
        p.m_speed = static_cast<float>(sp + 40) / 100.0f;
        p.m_width = static_cast<float>(std::rand() % 100 + 40) / 10.0f;
        // From 0.1 to 0.35 in steps of 0.05; the other branch goes from 0.1 to 0.4 in steps of
        // 0.1.
        p.m_height = static_cast<float>(std::rand() % 6) * 0.05f + 0.1f;
    } else {
        p.m_speed = static_cast<float>(sp + 20) / 100.0f;
        p.m_width = static_cast<float>(std::rand() % 100 + 20) / 10.0f;
        p.m_height = static_cast<float>(std::rand() % 4) * 0.1f + 0.1f;
    }
    p.m_alpha = 0;
    p.m_alphaMax = 60;
    // Reaches 60 after 20 steps, holds for about ten and fades from frame 30 to the end at 50.
    p.m_alphaSpeed = 3;
    s.FadeOutFrom(p.m_duration - 20);
    s.Texture("effect\\ac_center2.tga");
}
