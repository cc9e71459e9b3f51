// The screen-space status and blast scripts (11, 32, 43): a picture shrinking onto the
// master with converging streaks, a string of small explosions, a rising glyph.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "render/math/trig_table.h"
#include "render/tex_mgr.h"

namespace {

using effect::Script;

// A zero count yields 0 instead of a division by zero, so an effect without a duration gets no
// acceleration.
float Per(float x, int n) { return n != 0 ? x / static_cast<float>(n) : 0.0f; }

}  // namespace

void CScriptedEffect::ScriptEffect11() {
    Script s(*this);
    s.ScreenAnchor();
    if (s.On(0)) {
        s.Sound("effect\\EF_Endure.wav");
        if (s.Launch(0)) {
            CEffectPrim& p = s.P();
            p.m_duration = m_duration;
            p.m_flags |= 0x2;
            p.m_masterOffset.y = -20;
            p.m_width = p.m_height = 150;
            p.m_widthSpeed = p.m_heightSpeed = -5;
            // The speed of -5 is worked off over this many frames. With a duration of 85 the
            // interval is 50 and the acceleration 0.1, and 50 steps of 0.1 bring the speed to 0.
            p.m_interval = p.m_duration - 35;
            // A life of 35 frames or less leaves no time to slow down: the picture keeps
            // its shrinking speed until the flag stops it, and its size stays finite.
            const float accel = p.m_interval > 0 ? 5.0f / static_cast<float>(p.m_interval) : 0.0f;
            p.m_widthAccel = p.m_heightAccel = accel;
            p.m_alpha = 0;
            p.m_alphaSpeed = p.m_alphaMax / 20.0f;
            // Integer division: a duration of 85 starts the fade at 85 - 28 = 57.
            s.FadeOutFrom(p.m_duration - p.m_duration / 3);
            s.Texture("effect\\endure.tga");
            p.UpdateMode() = 0;
        }
    }
    // One streak per call up to frame 49. Frame 0 launches the picture and a streak.
    if (m_frame > 49 || !s.Launch(0)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 40;
    p.m_roll = static_cast<float>(std::rand() % 360);
    p.m_angle = p.m_roll;
    p.m_speed = -4;
    // Gives 0.1, which takes the speed from -4 to 0 over the 40 frames of the streak's life.
    p.m_accel = -(p.m_speed / 40.0f);
    p.m_width = static_cast<float>(std::rand() % 100 + 60) / 100.0f;
    p.m_height = static_cast<float>(std::rand() % 20 + 30);
    p.m_alpha = 0;
    p.m_alphaSpeed = p.m_alphaMax / 20.0f;
    s.FadeOutFrom(40 - 40 / 3);
    const float r = static_cast<float>(std::rand() % 40 + 100);
    const int a = effect::WholeDegrees(p.m_angle);
    // Places the streak on a circle of radius 100 to 139 around the picture; the -20 matches the
    // picture's own offset. For r = 100, angle 0 gives (0, -120) and angle 90 gives (100, -20).
    p.m_masterOffset = vector3d{r * SinTable(a), -r * CosTable(a) - 20.0f, 0};
    s.Texture("effect\\alpha_down.tga");
    p.UpdateMode() = 0;
}

void CScriptedEffect::ScriptEffect32() {
    Script s(*this);
    s.ScreenAnchor();
    // Frames 0 to 14 launch one explosion each, fifteen at most. ScreenAnchor stands above this
    // test and so keeps running afterwards.
    if (m_frame < 0 || m_frame > 14) return;
    s.SoundOn(0, "effect\\EF_NapalmBeat.wav");
    if (!s.Launch(0)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 30;
    const float r = static_cast<float>(std::rand() % 50 + 10);
    const int a = std::rand() % 360;
    p.m_masterOffset = vector3d{r * SinTable(a), -r * CosTable(a) - 20.0f, 0};
    p.m_height = static_cast<float>(std::rand() % 40 + 20);
    p.m_width = p.m_height;
    p.m_alpha = 0;
    p.m_alphaSpeed = p.m_alphaMax / 10.0f;
    // The fade starts at frame 20, after the alpha has had its 10 steps up to the maximum.
    s.FadeOutFrom(30 - 30 / 3);
    p.m_loop = 0;
    p.m_frameDelay = 2;
    p.m_texCount = 8;
    // The list must be sized before the loop writes by index, and its length has to agree with the
    // count set above.
    p.m_textures.assign(8, nullptr);
    for (int i = 0; i < 8; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "effect\\\xC6\xF8\xB9\xDF%d.TGA", i + 1);  // "effect\폭발%d.TGA"
        p.m_textures[i] = g_texMgr.GetTexture(name, 0);
    }
    p.UpdateMode() = 0;
}

void CScriptedEffect::ScriptEffect43() {
    Script s(*this);
    s.Project();
    if (s.On(0)) {
        s.Sound("effect\\EF_IncAgiDex.wav");
        if (s.Launch(0)) {
            CEffectPrim& p = s.P();
            p.m_duration = m_duration;
            p.m_angle = 0;
            p.m_speed = 1.5f;
            // The factor 1.2 takes off more than the starting speed. With a duration of 60 the
            // step is -0.03, so the speed reaches 0 after 50 frames and ends near -0.3.
            p.m_accel = Per(p.m_speed, p.m_duration) * -1.2f;
            p.m_width = 40;
            p.m_height = 20;
            s.FadeIn(15, 200);
            s.FadeOutFrom(p.m_duration - 15);
            s.Texture("effect\\dex_agi_up.bmp");
            p.UpdateMode() = 0;
        }
    }
    // The order matters: on frames that fail the interval test, Launch is not called at all. There
    // is no upper frame limit here, so the spray lasts as long as the script is run.
    if (!s.Every(2) || !s.Launch(16)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 50;
    s.Spray(static_cast<float>(std::rand() % 7 + 2), 90);
    p.m_speed = static_cast<float>(std::rand() % 50 + 20) / 100.0f;
    p.m_width = static_cast<float>(std::rand() % 60 + 30) / 10.0f;
    p.m_height = 0.18f;
    s.FadeIn(20, 200);
    // Leaves the last 20 of the 50 frames for fading out, as long as the fade-in.
    s.FadeOutFrom(50 - 20);
    s.Texture("effect\\ac_center2.tga");
    p.UpdateMode() = 0;
}
