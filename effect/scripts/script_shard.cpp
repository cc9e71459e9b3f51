// The shard scripts: ice and stone blades raised out of the ground (primitive kind 9),
// some with a screen quake; id 51 throws its shards in screen space.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "actor/actor_world.h"
#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "render/math/trig_table.h"
#include "session/session.h"

namespace {

using effect::Script;

// The scripts fill this by position, so the field order matters. Several put 0 in a field first
// and then set it from a random draw before passing the shard to LaunchShard.
struct Shard {
    vector3d offset;
    float scale, height, angle, angle2;
};

// Launch kind 9 and set it up as every shard is; the caller then sets speed, alpha,
// stop frame, fade and texture. False: nothing could be launched.
bool LaunchShard(Script& s, const Shard& shard) {
    if (!s.Launch(9)) return false;
    CEffectPrim& p = s.P();
    // The bit is added to the flags from the launch. Scripts 79 and 142 later assign the whole
    // field and therefore name bit 1 again.
    p.m_flags |= 1;
    p.m_masterOffset = shard.offset;
    p.m_scale = shard.scale;
    p.m_height = shard.height;
    p.m_angle = shard.angle;
    p.m_angle2 = shard.angle2;
    s.Orient(p.m_angle2, p.m_angle);
    // The copy must follow Orient, or it would hold the matrix from before the turn.
    p.m_matrix2 = p.m_matrix;
    return true;
}

// Works on the current primitive, so it may be called only after LaunchShard has returned true.
void Finish(Script& s, float speed, float accel, float alpha, int stopFrame, int fadeFrom, const char* texture) {
    CEffectPrim& p = s.P();
    p.m_speed = speed;
    p.m_accel = accel;
    p.m_alpha = alpha;
    p.m_interval = stopFrame;
    // A negative fadeFrom keeps the fade start from the launch; ScriptEffect142 passes -1 for
    // this.
    if (fadeFrom >= 0) p.m_fadeStart = fadeFrom;
    s.Texture(texture);
}

// Gives whole degrees from 0 to n - 1; n must not be 0.
float RandDegrees(int n) { return static_cast<float>(std::rand() % n); }

void QuakeWithVector() {
    // The message below carries the addresses of these numbers, not their values. Being static,
    // they stay valid after this function returns.
    static const float kAmplitudes[3] = {1.0f, 0.24f, 0.2f};
    actor::SendGameMsg(MM_QUAKE, 1, 0, 0);
    actor::SendGameMsg(MM_SETQUAKEVECTOR, reinterpret_cast<intptr_t>(&kAmplitudes[0]),
                       reinterpret_cast<intptr_t>(&kAmplitudes[1]), reinterpret_cast<intptr_t>(&kAmplitudes[2]));
}

// The ice wall of 74 and the stone wall of 732.
void Wall(CScriptedEffect& e, const char* texture) {
    Script s(e);
    if (!s.On(0)) return;
    s.Sound("effect\\wizard_icewall.wav");
    e.m_duration = 9999;
    // Three shards, for i = -2, 0 and 2, stand along z. With r = 60 they land at 1, 0 and -1, so
    // the middle one is on the centre whatever r is.
    for (int i = -2; i <= 2; i += 2) {
        const int r = std::rand() % 360;
        Shard shard{{0, 30, -static_cast<float>(i) * CosTable(r)}, 2.5f, 0, 0, 0};
        shard.height = static_cast<float>(std::rand() % 100 + 300) / 10.0f;
        shard.angle = RandDegrees(360);
        shard.angle2 = static_cast<float>(std::rand() % 6 + 87);
        // A failed launch ends the script, and the shards launched before it remain.
        if (!LaunchShard(s, shard)) return;
        s.P().m_duration = 9999;
        // The acceleration is 0.075 * -2 = -0.15, which takes a speed of 3 down to 0 in 20 steps,
        // matching the stop frame of 20. The fade starts 10 frames before the duration of 9999
        // ends.
        Finish(s, 3, 3.0f / 40.0f * -2.0f, 200, 20, 9989, texture);
    }
}

}  // namespace

void CScriptedEffect::ScriptEffect79(int kind) {
    Script s(*this);
    if (!s.On(0)) return;
    const char* texture = "effect\\stone.bmp";
    if (kind == 2) {
        char name[64];
        // Picks one of three sounds, numbered 1 to 3.
        std::snprintf(name, sizeof name, "effect\\EF_IceArrow%d.wav", std::rand() % 3 + 1);
        s.Sound(name);
        texture = "effect\\ice.tga";
    } else {
        s.Sound("effect\\wizard_earthspike.wav");
    }
    QuakeWithVector();
    Shard centre{{0, 10, 0}, 0, 18, 0, 0};
    centre.scale = static_cast<float>(std::rand() % 50 + 300) / 100.0f;
    centre.angle = RandDegrees(360);
    centre.angle2 = static_cast<float>(std::rand() % 20 + 80);
    if (!LaunchShard(s, centre)) return;
    CEffectPrim& c = s.P();
    c.m_duration = 240;
    // Assigned, not added, so it replaces whatever flags the launch and LaunchShard left.
    c.m_flags = 1 | 2;
    c.m_switchFrame = 12;
    c.m_speed2 = -1.2f;
    c.m_accel2 = 0;
    Finish(s, 1.0f, 0.01f, 250, 15, 230, texture);
    for (int a = 60; a <= 360; a += 60) {
        // The place on the ring is drawn apart from a, so the six shards are all 3.5 from the
        // centre but needn't be evenly spread.
        const int b = std::rand() % 360;
        Shard ring{{3.5f * SinTable(b), 20, -3.5f * CosTable(b)}, 0, 20, 0, 100};
        ring.scale = static_cast<float>(std::rand() % 100 + 400) / 100.0f;
        // The range widens with a: 60 gives 0 to 59, while 360 gives 300 to 659, of which
        // everything above 360 is held to 360.
        ring.angle = static_cast<float>(std::min(a - 60 + std::rand() % a, 360));
        if (!LaunchShard(s, ring)) return;
        s.P().m_duration = 240;
        Finish(s, 1.5f, 0, 250, 2, 230, texture);
    }
}

void CScriptedEffect::ScriptEffect74() { Wall(*this, "effect\\ice.tga"); }
void CScriptedEffect::ScriptEffect732() { Wall(*this, "effect\\stone.bmp"); }

void CScriptedEffect::ScriptEffect123() {
    Script s(*this);
    // The point to reach comes from m_offset. Between ticks m_scriptVec keeps the place of the
    // next shard relative to m_pos, m_targetPos keeps one step of length 2, and m_scriptInt2 tells
    // that the row is complete.
    const float px = m_offset.x, pz = m_offset.z;
    if (s.On(0)) {
        s.Sound("effect\\EF_FrostDiver.wav");
        // The step below is built from m_roty, so the facing has to be set first.
        FaceToward(px, pz);
        // The step toward the point: the turn is the negated facing, as every aim takes it.
        m_targetPos = effect::RotationY(-m_roty).TransformPoint(vector3d{0, 0, 2});
        // One step is taken before the first launch, so the first shard stands a step away from
        // the starting place.
        m_scriptVec =
            vector3d{m_scriptVec.x - m_targetPos.x, m_scriptVec.y - m_targetPos.y, m_scriptVec.z - m_targetPos.z};
    }
    if (m_scriptInt2 != 0 || !s.Every(3)) return;
    // The shard about to stand is the last when it is within 2.5 of the point.
    const float dx = m_pos.x + m_scriptVec.x - px, dz = m_pos.z + m_scriptVec.z - pz;
    // The flag is set before the launch, so the shard that comes close enough still rises and the
    // row stops from the next call on. The step of 2 is shorter than the 5 across this circle, so
    // a row heading through the point can't jump over it.
    if (std::sqrt(dx * dx + dz * dz) <= 2.5f) m_scriptInt2 = 1;
    Shard shard{{m_scriptVec.x, 20 + m_scriptVec.y, m_scriptVec.z}, 0, 10, 0, 0};
    shard.scale = static_cast<float>(std::rand() % 40 + 60) / 100.0f;
    shard.angle = RandDegrees(360);
    shard.angle2 = static_cast<float>(std::rand() % 30 + 75);
    if (LaunchShard(s, shard)) {
        s.P().m_duration = 40;
        // Passing m_alpha back keeps the alpha the primitive already has.
        Finish(s, 3, 3.0f / 40.0f * -2.0f, s.P().m_alpha, 6, 30, "effect\\stone.bmp");
    }
    // The step is taken even when the launch failed, so a missing shard leaves a gap without
    // holding up the row.
    m_scriptVec = vector3d{m_scriptVec.x - m_targetPos.x, m_scriptVec.y - m_targetPos.y, m_scriptVec.z - m_targetPos.z};
}

void CScriptedEffect::ScriptEffect132() {
    Script s(*this);
    if (!s.On(0)) return;
    m_duration = 1000;
    const vector3d offsets[3] = {{0, 40, -12}, {12, 40, 6}, {-12, 40, 6}};
    for (int i = 0; i < 3; ++i) {
        // The angles are 720, 600 and 480, which as directions are 0, 240 and 120: a third of a
        // turn between shards.
        if (!LaunchShard(s, {offsets[i], 0.9f, 25, static_cast<float>((6 - i) * 120), 75})) return;
        CEffectPrim& p = s.P();
        p.m_renderFlags |= 0x200;
        p.m_duration = 1000;
        Finish(s, 3.5f, 0.001f, p.m_alpha, 10, 990, "effect\\stone.bmp");
    }
}

void CScriptedEffect::ScriptEffect142() {
    Script s(*this);
    s.Follow();
    if (!s.On(0)) return;
    s.Sound("effect\\wizard_earthspike.wav");
    s.Quake();
    // Raised before the loop because the shards draw their durations from it. A duration of 100
    // becomes 150, and the shards then last 140 to 169.
    m_duration += 50;
    // The two loops make a grid of 5 by 5 shards, 5 apart, centred on the effect.
    for (int i = -10; i <= 10; i += 5) {
        for (int j = -10; j <= 10; j += 5) {
            const int duration = std::rand() % 30 - 10 + m_duration;
            // Gives heights from 9.1 to 15.0.
            const float height = static_cast<float>(std::rand() % 60 + 1) / 10.0f + 9.0f;
            Shard shard{{static_cast<float>(j), 10, static_cast<float>(i)}, 0, height, 0, 0};
            shard.scale = static_cast<float>(std::rand() % 50 + 300) / 100.0f;
            shard.angle = RandDegrees(360);
            shard.angle2 = static_cast<float>(std::rand() % 20 + 80);
            if (!LaunchShard(s, shard)) return;
            CEffectPrim& p = s.P();
            p.m_duration = duration;
            p.m_flags = 1 | 2;
            p.m_velocity2.y = -1;
            p.m_accelVec2.y = -0.01f;
            p.m_switchFrame = 11;
            p.m_speed2 = -1.2f;
            p.m_accel2 = 0;
            Finish(s, 1, 0.01f, p.m_alpha, 14, -1, "effect\\stone.bmp");
        }
    }
}

bool CScriptedEffect::ScriptEffect89() {
    Script s(*this);
    s.SoundOn(0, "effect\\wizard_stormgust.wav");
    const int f = m_frame;
    // The frames that pass are 58, 87, 116 and 145, with two shards on each, so at most eight in a
    // run. The minimal effect setting skips them but keeps the sound and the animation.
    if (!g_session.m_isMinEffect && f > 30 && f <= 150 && f % 29 == 0) {
        for (int i = 0; i < 2; ++i) {
            const float a = RandDegrees(360);
            const int d = std::rand() % 25 + 3;
            // The later a shard rises, the shorter it lasts, so that all end at frame 215: 157
            // frames from frame 58, 70 from frame 145.
            const int duration = 215 - f;
            const int b = std::rand() % 360;
            Shard shard{{d * SinTable(b), 20, -d * CosTable(b)}, 0, 20, a, 100};
            shard.scale = static_cast<float>(std::rand() % 100 + 400) / 100.0f;
            // Leaves the loop instead of returning, because ProcessStr must still run and supply
            // the result.
            if (!LaunchShard(s, shard)) break;
            s.P().m_duration = duration;
            Finish(s, 1.5f, 0, 250, 3, duration - 10, "effect\\ice.tga");
        }
    }
    return ProcessStr(0, -80, 0);
}

void CScriptedEffect::ScriptEffect51() {
    Script s(*this);
    if (s.On(0)) {
        // Nine shards, 40 degrees apart, go once round the circle. The roll below adds -15 to 44
        // degrees, while the offset uses a itself.
        for (int k = 0, a = 0; k < 9; ++k, a += 40) {
            if (!s.Launch(2)) break;
            CEffectPrim& p = s.P();
            p.m_duration = 15;
            p.m_roll = static_cast<float>(a - 15 + std::rand() % 60);
            p.m_angle = p.m_roll;
            // Shards 0, 3 and 6 are long and fast; the two after each of them are short and slow.
            if (k % 3 == 0) {
                p.m_height = static_cast<float>(std::rand() % 10 + 100);
                p.m_width = 10;
                // The division by 10 is done in integers, so it adds a whole 0 to 4: the speed is
                // 12.8, 13.8 and so on up to 16.8.
                p.m_speed = 12.8f + static_cast<float>((std::rand() % 45) / 10);
            } else {
                p.m_height = static_cast<float>(std::rand() % 5 + 45);
                p.m_width = 4;
                p.m_speed = 4.8f + static_cast<float>((std::rand() % 45) / 10);
            }
            // A speed of 12.8 gives about -0.57, so the shard slows down. The speed must be set
            // first.
            p.m_accel = p.m_speed / 15.0f / -1.5f;
            const float r = static_cast<float>(std::rand() % 5);
            p.m_masterOffset = vector3d{r * SinTable(a), -r * CosTable(a) - 20.0f, 0};
            p.m_matrix = effect::RotationY(p.m_angle);
            p.m_matrix2 = p.m_matrix;
            p.m_interval = 20;
            p.m_alpha = 200;
            s.FadeOutFrom(5);
            s.Texture("effect\\ice.tga");
        }
    }
    s.Project();
    // The smoke is launched twice, on frames 0 and 7, while Project above runs on every tick.
    if ((!s.On(0) && !s.On(7)) || !s.Launch(0)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 25;
    p.m_speed = 0.85f;
    p.m_angle = static_cast<float>(std::rand() % 40 - 20);
    p.m_width = p.m_height = 1;
    p.m_widthSpeed = p.m_heightSpeed = 6;
    p.m_switchFrame = 10;
    p.m_widthSpeed2 = p.m_heightSpeed2 = 0.5f;
    // 25 / 3 is 8 in integers, so the fade starts at frame 17.
    s.FadeOutFrom(25 - 25 / 3);
    s.Texture("effect\\smoke.tga");
    p.UpdateMode() = 0;
}
