// The falling arrows (26 ice, 31 fire): one arrow every 10 frames from frame 12, as many
// as the level, each dropping onto the master; a ring flashes where one lands.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "actor/render_object.h"
#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "render/tex_mgr.h"

namespace {

using effect::Script;

// Runs both arrow effects from one routine, called once per frame with a flag for fire. Frame 12
// plays the sound and turns the level into a span of frames, which the launch test then reads. An
// arrow leaves its heading and pitch in m_masterAngle and m_scriptFloat, and the fire sparks take
// their direction from there, so they follow the latest arrow. The ring waits until m_scriptInt2
// is nonzero.
void RunArrows(CScriptedEffect& e, bool fire) {
    Script s(e);
    s.Follow();
    if (s.On(12)) {
        char name[64];
        std::snprintf(name, sizeof name, fire ? "effect\\EF_FireArrow%d.wav" : "effect\\EF_IceArrow%d.wav",
                      std::rand() % 3 + 1);
        s.Sound(name);
        // Ten frames per arrow: level 3 becomes 30, so the launch test passes at l = 0, 10 and 20,
        // on frames 12, 22 and 32. It must happen once, and before that test.
        e.m_level *= 10;
    }
    const int l = e.m_frame - 12;
    // Before frame 12 l is negative, and -10 % 10 is 0, so without the first test frame 2 would
    // launch an arrow too. Launch stands last so that no primitive is taken on other frames.
    if (e.m_frame > 11 && l % 10 == 0 && l < e.m_level && s.Launch(16)) {
        CEffectPrim& p = s.P();
        p.m_duration = 70;
        p.m_flags = 0x14;
        const int z0 = std::rand() % 10 + 15;
        const int x0 = std::rand() % 10 + 25;
        p.m_masterOffset = vector3d{static_cast<float>(x0), -60, static_cast<float>(z0)};
        const int a = std::rand() % 4 - 2;
        const int b = std::rand() % 4 - 2;
        p.m_angle = -GetAngleBetween(static_cast<float>(x0), static_cast<float>(z0), static_cast<float>(b),
                                     static_cast<float>(a));
        e.m_masterAngle = p.m_angle;
        const float h = std::sqrt(static_cast<float>(x0 * x0 + z0 * z0));
        p.m_angle2 = GetAngleBetween(-60, h, 0, 0);
        e.m_scriptFloat = p.m_angle2;
        s.Orient(p.m_angle2, p.m_angle);
        p.m_speed = -2.75f;
        if (fire) {
            p.m_width = 14;
            p.m_height = 3.5f;
            p.m_frameDelay = 1;
        } else {
            p.m_width = 11.5f;
            p.m_height = 3.8f;
        }
        s.FadeOutFrom(70 - 20);
        if (fire) {
            // "effect\불화살1.tga" to "effect\불화살6.tga"
            s.Textures(
                {"effect\\\xBA\xD2\xC8\xAD\xBB\xEC"
                 "1.tga",
                 "effect\\\xBA\xD2\xC8\xAD\xBB\xEC"
                 "2.tga",
                 "effect\\\xBA\xD2\xC8\xAD\xBB\xEC"
                 "3.tga",
                 "effect\\\xBA\xD2\xC8\xAD\xBB\xEC"
                 "4.tga",
                 "effect\\\xBA\xD2\xC8\xAD\xBB\xEC"
                 "5.tga",
                 "effect\\\xBA\xD2\xC8\xAD\xBB\xEC"
                 "6.tga"});
        } else {
            s.Texture("effect\\icearrow.tga");
        }
        p.UpdateMode() = 0;
    }
    if (fire && e.m_frame > 0 && e.m_frame % 4 == 0 && s.Launch(5)) {
        CEffectPrim& p = s.P();
        p.m_duration = std::rand() % 24 + 6;
        p.m_angle = e.m_masterAngle - 20.0f + static_cast<float>(std::rand() % 40);
        p.m_angle2 = e.m_scriptFloat - 10.0f + static_cast<float>(std::rand() % 20);
        s.Orient(p.m_angle2, p.m_angle);
        p.m_masterOffset = e.m_offset;
        p.m_speed = static_cast<float>(std::rand() % 90 + 60) / 100.0f;
        // Applied per frame, this removes two thirds of the speed over the spark's life: speed 1.2
        // and 24 frames give about -0.033, or 0.8 in all.
        p.m_accel = p.m_speed / static_cast<float>(p.m_duration) / -1.5f;
        p.m_scale = static_cast<float>(std::rand() % 30 + 20) / 100.0f;
        p.m_scaleSpeed = -(p.m_scale / static_cast<float>(p.m_duration));
        p.m_fadeStart = 0;
        s.Sprite("\xC0\xCC\xC6\xD1\xC6\xAE\\particle4");  // "이팩트\particle4"
    }
    if (e.m_scriptInt2 == 0) return;
    // Cleared before the launch is tried, so one signal gives at most one ring and a failed launch
    // is not retried.
    e.m_scriptInt2 = 0;
    if (!s.Launch(12)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 30;
    p.m_angle2 = 90;
    p.m_sizeSpeed = 1.2f;
    // 1.2 / 70 * -2 is about -0.034 per frame, which would stop the growth after 35 frames, so the
    // ring is still widening when it ends at 30.
    p.m_sizeAccel = 1.2f / static_cast<float>(p.m_duration + 40) * -2.0f;
    p.m_limit = 10;
    p.m_alpha = 0;
    p.m_alphaSpeed = p.m_alphaMax / 10.0f;
    s.FadeOutFrom(30 - 10);
    s.Texture(fire ? "effect\\ring_yellow.tga" : "effect\\ring_blue.tga");
}

}  // namespace

void CScriptedEffect::ScriptEffect26() { RunArrows(*this, false); }
void CScriptedEffect::ScriptEffect31() { RunArrows(*this, true); }
