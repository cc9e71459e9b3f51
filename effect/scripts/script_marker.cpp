// The ground markers and flat quads (primitive kind 15): lock-on and party marks lying on
// the ground, the rising tinted glow, pillars around the master and flying quads.
#include <algorithm>

#include "actor/actor_world.h"
#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"

namespace {

using effect::Script;

// Smaller y is higher here, as the negative velocities of the rising quads show, so the mark
// floats 2 units over the terrain. Whatever y the position had is overwritten, which is why
// callers snap last, after following the master.
void GroundSnap(CScriptedEffect& e) { e.m_pos.y = actor::GroundHeight(e.m_pos.x, e.m_pos.z) - 2.0f; }

// Ends the first growth phase at the given frame by making every second-phase speed and
// acceleration zero, so the quad keeps the size it has reached. The caller sets the first-phase
// speeds itself.
void StopGrowingAt(CEffectPrim& p, int frame) {
    p.m_switchFrame = frame;
    p.m_widthSpeed2 = p.m_heightSpeed2 = p.m_widthAccel2 = p.m_heightAccel2 = 0;
}

// One flat spinning mark of size 4 for the restarting markers (159, 160).
void RestartingMark(CScriptedEffect& e, float spin, int red, int green, int blue, const char* texture) {
    Script s(e);
    s.Follow();
    // One frame short of the mark's duration of 9999. Resetting before the On(0) test lets the
    // replacement launch in this same call, so the mark never has a gap.
    if (e.m_frame == 9998) e.m_frame = 0;
    if (s.On(0) && s.Launch(15)) {
        CEffectPrim& p = s.P();
        p.m_duration = 9999;
        p.m_angle = 0;
        p.m_angleSpeed = spin;
        p.m_roll = 90;
        p.m_width = p.m_height = 4;
        p.m_red = red, p.m_green = green, p.m_blue = blue;
        s.Texture(texture);
    }
    // Outside the launch test on purpose: the mark has to be put back on the terrain on each frame
    // as it follows the master.
    GroundSnap(e);
}

// Four pillars around the master facing outward (114, 137).
void Pillars(CScriptedEffect& e, float distance, float width, bool fadeIn, const char* texture) {
    Script s(e);
    if (!s.On(0)) return;
    const int h = s.Heading();
    // The heading is read once, on the launch frame, so the pillars keep the facing the master had
    // then.
    const matrix m = effect::RotationY(static_cast<float>(h));
    // The effect has to live as long as its pillars, which are given the same 9999 frames.
    e.m_duration = 9999;
    // i picks one end of an axis and side picks the axis, so distance 5 gives, before rotation,
    // (0, 0, 5), (5, 0, 0), (0, 0, -5) and (-5, 0, 0).
    for (int i = 1; i >= -1; i -= 2) {
        for (int side = 0; side < 2; ++side) {
            // A failed launch stops the rest but leaves the pillars already made standing.
            if (!s.Launch(15)) return;
            CEffectPrim& p = s.P();
            p.m_duration = 9999;
            // Assigned, not or-ed, so any flags set by the launch are dropped.
            p.m_flags = 0x28;
            p.m_period = 50;
            p.m_width = width;
            p.m_height = 15;
            p.m_heightSpeed = 0.25f;
            if (fadeIn)
                s.FadeIn(6, 180);
            else
                p.m_alpha = 180;
            // Leaves 35 frames of fading before the end at 9999.
            s.FadeOutFrom(9964);
            s.Texture(texture);
            p.m_masterOffset = side == 0 ? m.TransformPoint(vector3d{0, 0, distance * i})
                                         : m.TransformPoint(vector3d{distance * i, 0, 0});
            // Pillars at opposite ends of an axis share one angle, and the two axes differ by 90
            // degrees.
            p.m_angle = static_cast<float>(side == 0 ? h + 90 : h);
        }
    }
}

}  // namespace

void CScriptedEffect::ScriptEffect60() {
    Script s(*this);
    s.Follow();
    // The frame test sits in the loop condition, so on later frames the body is skipped and only
    // the follow and the ground snap run.
    for (int i = 0; i < 2 && s.On(0); ++i) {
        if (!s.Launch(15)) break;
        CEffectPrim& p = s.P();
        p.m_duration = m_duration;
        p.m_flags |= 0x800;
        // The second mark is turned by 45 degrees; both spin at the same speed, so the offset
        // between them stays.
        p.m_angle = i == 0 ? 0.0f : 45.0f;
        p.m_angleSpeed = 4.5f;
        p.m_roll = 90;
        p.m_width = p.m_height = 30;
        // The pair closes in on the target: 30 shrinking by 1 per frame until frame 20 leaves a
        // size of about 10.
        p.m_widthSpeed = p.m_heightSpeed = -1;
        StopGrowingAt(p, 20);
        p.m_colorHold = 20;
        p.m_red = 250, p.m_green = 150, p.m_blue = 150;
        // Green and blue lose 15 per step, going from 150 to 0 in ten steps while red stays at
        // 250, so the mark turns from pink to red.
        p.m_greenSpeed = p.m_blueSpeed = -15;
        s.Texture("effect\\LockOn128.tga");
    }
    GroundSnap(*this);
}

void CScriptedEffect::ScriptEffect159() {
    const int level = m_level;
    // Below 11 the mark reddens as the level rises: level 1 gives 225 for green and blue, level 5
    // gives 125 and level 10 gives 0.
    const int gb = level == 11 ? 250 : (10 - level) * 25;
    // The lock-on mark, coloured by the level.
    if (level == 11)
        RestartingMark(*this, 4.5f, 0, 250, 0, "effect\\LockOn128.tga");
    else
        RestartingMark(*this, 4.5f, 250, gb, gb, "effect\\LockOn128.tga");
}

// Zero spin keeps the party mark still, unlike the lock-on mark that shares this helper.
void CScriptedEffect::ScriptEffect160() { RestartingMark(*this, 0, 50, 50, 253, "effect\\party.tga"); }

void CScriptedEffect::ScriptEffect196() {
    Script s(*this);
    if (!s.On(0) || !s.Launch(15)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 9999;
    p.m_angle = 0;
    p.m_angleSpeed = 4.5f;
    // Negative y is up, so the quad hangs 30 units over the master; it is not snapped to the
    // ground like the marks lying flat.
    p.m_masterOffset.y = -30;
    p.m_width = p.m_height = 4;
    s.Texture("effect\\curse.bmp");
}

void CScriptedEffect::ScriptMagicCircle() {
    Script s(*this);
    s.Follow();
    if (s.On(0) && s.Launch(15)) {
        CEffectPrim& p = s.P();
        p.m_duration = m_duration;
        p.m_angle = 0;
        p.m_angleSpeed = 0;
        p.m_roll = 90;
        p.m_width = p.m_height = 30;
        p.m_widthSpeed = p.m_heightSpeed = -1;
        // The circle closes from 30 to about 8 by frame 22 and then holds that size.
        StopGrowingAt(p, 22);
        s.Texture("effect\\MagicCircle.bmp");
    } else if (!m_primList.empty() && m_primList.front() && m_primList.front()->m_switched) {
        // The circle is the only primitive this script launches, so it is taken from the front of
        // the list; the tests above cover an empty list and a null entry.
        CEffectPrim& p = *m_primList.front();
        // Clearing the flag makes this branch wait until it is raised again, so the spin is set
        // once per switch and not on every frame.
        p.m_switched = 0;
        const int f = m_frame;
        if (f >= 300) {
            // Each stretch of frames schedules the next switch just before its own end and
            // alternates the spin. At frame 300 the next switch is 498 with spin 4.5; at frame 600
            // it is 998 with spin -4.5.
            const int at = f < 500 ? 498 : f < 1000 ? 998 : f < 1500 ? 1498 : f < 2000 ? 1998 : 1;
            const bool left = (f >= 500 && f < 1000) || (f >= 1500 && f < 2000);
            p.m_switchFrame = at;
            p.m_angleSpeed = left ? -4.5f : 4.5f;
        }
    }
    GroundSnap(*this);
}

void CScriptedEffect::ScriptEffect119(int kind) {
    struct Glow {
        // Null means the glow is silent.
        const char* sound;
        // change is the frame at which growth drops to its slow second phase, fade the frame at
        // which fading begins; both must stay below the 57 frames the glow lives.
        int change, fade;
        int red, green, blue;
    };
    static constexpr Glow kGlows[] = {
        {"effect\\hunter_detecting.wav", 17, 40, 255, 255, 255},
        {nullptr, 17, 40, 255, 255, 255},
        {"effect\\priest_benedictio.wav", 17, 40, 255, 255, 255},
        {nullptr, 10, 30, 255, 255, 255},
        {"effect\\cru_grand cross.wav", 17, 40, 255, 140, 140},
        {"effect\\ANALYZE.wav", 17, 40, 210, 250, 210},
        {nullptr, 10, 30, 10, 10, 10},
        {nullptr, 17, 40, 250, 210, 140},
        {nullptr, 17, 40, 140, 255, 140},
    };
    Script s(*this);
    if (!s.On(0)) return;
    // A kind outside the table is taken as the silent white glow.
    const Glow& g = kGlows[kind >= 0 && kind < 9 ? kind : 1];
    // Played before the launch, so the sound is heard even when no primitive can be made.
    if (g.sound) s.Sound(g.sound);
    if (!s.Launch(15)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 57;
    p.m_widthSpeed = p.m_heightSpeed = 1.5f;
    p.m_widthAccel = p.m_heightAccel = 1.5f / 14.0f;
    // At half a unit per frame the glow climbs about 28 units in its 57 frames.
    p.m_velocity.y = -0.5f;
    p.m_roll = 90;
    p.m_switchFrame = g.change;
    p.m_fadeStart = g.fade;
    p.m_red = g.red, p.m_green = g.green, p.m_blue = g.blue;
    // After the switch the glow still widens, but at 0.1 per frame where it started with 1.5.
    p.m_widthSpeed2 = p.m_heightSpeed2 = 0.1f;
    p.m_widthAccel2 = p.m_heightAccel2 = 0.1f / 30.0f;
    p.m_masterOffset.y = -5;
    s.Texture("effect\\fashasha.tga");
}

void CScriptedEffect::ScriptEffect114() { Pillars(*this, 5, 5, true, "effect\\magic_violet.tga"); }
// Half the distance and width of effect 114, and at full alpha from the first frame instead of
// fading in.
void CScriptedEffect::ScriptEffect137() { Pillars(*this, 2.5f, 2.5f, false, "effect\\magic_green.tga"); }

void CScriptedEffect::ScriptEffect93() {
    Script s(*this);
    if (!s.On(0)) return;
    s.Sound("effect\\hunter_shockwavetrap.wav");
    // Two quads share one centre: first a still, half-transparent core, then a slightly larger one
    // that cycles through six textures.
    for (int i = 0; i < 2; ++i) {
        if (!s.Launch(15)) return;
        CEffectPrim& p = s.P();
        p.m_duration = 20;
        s.Aim();
        p.m_flags |= 0x40 | 0x400;
        p.m_renderFlags |= 2;
        p.m_masterOffset.y = -5;
        if (i == 0) {
            p.m_width = p.m_height = 3.5f;
            p.m_alpha = 170;
            s.Texture("effect\\thunder_center.bmp");
        } else {
            p.m_loop = 1;
            p.m_width = p.m_height = 4.5f;
            p.m_frameDelay = 1;
            s.Textures({"effect\\thunder_ball_a.bmp", "effect\\thunder_ball_b.bmp", "effect\\thunder_ball_c.bmp",
                        "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"});
        }
    }
}

void CScriptedEffect::ScriptEffect94(int kind) {
    Script s(*this);
    s.Follow();
    // Works on the primitive launched last, so it may be called only after a successful Launch.
    const auto common = [&](int duration) {
        CEffectPrim& p = s.P();
        p.m_duration = duration;
        p.m_flags |= 0x40;
        p.m_renderFlags |= 2 | 0x200;
        p.m_masterOffset.y = -5;
    };
    // A short flash every 20 frames. A failed launch here does not return, so the long-lived ball
    // below is still tried.
    if (s.Every(20) && s.Launch(15)) {
        common(10);
        CEffectPrim& p = s.P();
        // Growth of 2.5 per frame for the 10 frames of its life takes the flash to about 25, while
        // it fades from frame 1 on.
        p.m_widthSpeed = p.m_heightSpeed = 2.5f;
        StopGrowingAt(p, 10);
        s.FadeOutFrom(1);
        s.Texture(kind == 1 ? "effect\\pokjuk_d.bmp" : "effect\\thunder_pang.bmp");
    }
    // The ball is launched once, on frame 10, and lives 300 frames while the flashes keep coming.
    if (!s.On(10) || !s.Launch(15)) return;
    common(300);
    CEffectPrim& p = s.P();
    p.m_loop = 1;
    p.m_width = p.m_height = 7.5f;
    p.m_frameDelay = 1;
    if (kind == 1)
        s.Textures({"effect\\twirl_soft.bmp", "effect\\thunder_ball_b.bmp", "effect\\twirl_soft.bmp",
                    "effect\\thunder_ball_c.bmp", "effect\\twirl_soft.bmp"});
    else
        s.Textures({"effect\\thunder_plazma_blast_a.bmp", "effect\\thunder_plazma_blast_b.bmp",
                    "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"});
}

namespace {

void RisingQuad(CScriptedEffect& e, const char* sound, std::initializer_list<const char*> textures, int delay) {
    Script s(e);
    if (!s.On(0)) return;
    s.Sound(sound);
    if (!s.Launch(15)) return;
    CEffectPrim& p = s.P();
    p.m_duration = e.m_duration;
    p.m_flags = 0x40 | 0x100;
    p.m_renderFlags |= 2;
    p.m_loop = 1;
    p.m_width = p.m_height = 3.5f;
    // Spreads a climb of 25 units over the whole life, so 50 frames give -0.5 per frame. The test
    // avoids dividing by a zero duration.
    p.m_velocity.y = p.m_duration != 0 ? -(25.0f / static_cast<float>(p.m_duration)) : 0.0f;
    p.m_masterOffset.y = -5;
    // A delay of 0 leaves the primitive's own frame delay alone, as the single-texture caller
    // wants.
    if (delay > 0) p.m_frameDelay = delay;
    s.Textures(textures);
}

}  // namespace

void CScriptedEffect::ScriptEffect116() {
    RisingQuad(*this, "effect\\wizard_waterball_chulung.wav",
               {"effect\\water_out_a.bmp", "effect\\water_out_b.bmp", "effect\\water_out_c.bmp"}, 5);
}

void CScriptedEffect::ScriptEffect118() {
    RisingQuad(*this, "effect\\wizard_fire_ivy.wav", {"effect\\fire_ivy.bmp"}, 0);
}
