// The screen-space scripts: the agility glyphs (37, 38) and the spinning fire ring (50),
// drawn in pixels from the effect's screen anchor.
#include <cstdlib>

#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"

namespace {

using effect::Script;

// x / n, with no change at all for an effect that has no frames.
float Per(float x, int n) { return n != 0 ? x / static_cast<float>(n) : 0.0f; }

// Runs on every tick of effects 37 and 38. Frame 0 launches the glyph and also the first spray
// particle, since Every(2) accepts frame 0; after that a particle follows on even frames.
void AgilityGlyphs(CScriptedEffect& e, bool up) {
    Script s(e);
    s.Project();
    if (s.On(0)) {
        s.Sound(up ? "effect\\EF_IncAgility.wav" : "effect\\EF_DecAgility.wav");
        if (s.Launch(0)) {
            CEffectPrim& p = s.P();
            p.m_duration = e.m_duration;
            if (up) {
                p.m_angle = 0;
                p.m_speed = 1.5f;
                // Speed and duration must be set before this line. A duration of 30 gives 1.5 / 30
                // * -1.2 = -0.06, and a duration of 0 gives no change instead of a division by
                // zero.
                p.m_accel = Per(p.m_speed, p.m_duration) * -1.2f;
                p.m_height = 20;
            } else {
                p.m_masterOffset.y = -80;
                p.m_angle = 180;
                p.m_speed = 1.0f;
                p.m_accel = Per(-1.0f, p.m_duration);
                p.m_height = 10;
            }
            p.m_width = 40;
            s.FadeIn(15, 200);
            s.FadeOutFrom(p.m_duration - 15);
            s.Texture(up ? "effect\\agi_up.bmp" : "effect\\slow.bmp");
            p.UpdateMode() = up ? 99 : 0;
        }
    }
    if (!s.Every(2) || !s.Launch(16)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 50;
    // The distance is a whole number from 2 to 8.
    s.RandomSpray(static_cast<float>(std::rand() % 7 + 2));
    if (up) {
        p.m_speed = static_cast<float>(std::rand() % 50 + 20) / 100.0f;
    } else {
        // This and the next line change what RandomSpray has just set, so they must come after it:
        // the offset moves by another 20 and the upright turn of 90 becomes -90.
        p.m_masterOffset.y -= 20;
        p.m_matrix = effect::RotationX(-90);
    }
    p.m_width = static_cast<float>(std::rand() % 60 + 30) / 10.0f;
    p.m_height = 0.18f;
    if (!up) p.m_accel = 0.015f;
    s.FadeIn(20, 200);
    s.FadeOutFrom(30);
    s.Texture("effect\\ac_center2.tga");
    p.UpdateMode() = up ? 99 : 0;
}

}  // namespace

void CScriptedEffect::ScriptEffect37() { AgilityGlyphs(*this, true); }
void CScriptedEffect::ScriptEffect38() { AgilityGlyphs(*this, false); }

void CScriptedEffect::ScriptEffect50() {
    Script s(*this);
    s.Project();
    // The angle is drawn before the frame test, so every call takes one number from std::rand,
    // even when nothing is launched.
    const int r = std::rand() % 360;
    if (!s.On(0) || !s.Launch(0)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 30;
    p.m_masterOffset.y = -20;
    p.m_width = p.m_height = 10;
    p.m_widthSpeed = p.m_heightSpeed = 5.7f;
    p.m_roll = static_cast<float>(r);
    p.m_rollSpeed = -18;
    // This is -0.6 / -2.5 = 0.24. Its sign is opposite to the roll speed of -18, so it works
    // against the spin.
    p.m_rollAccel = (-18.0f / 30.0f) / -2.5f;
    s.FadeOutFrom(30 - 30 / 2);
    s.Texture("effect\\FireRing.tga");
    p.UpdateMode() = 0;
}
