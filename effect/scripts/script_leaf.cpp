// The falling-leaf, ghost and sprite-copy scripts: blossoms and maple leaves drifting
// down around the master (163, 333), whirling blossoms (618), ghosts and bats circling
// out (358 to 360), and coloured sprite copies thrown between two points (378, 383).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "effect/scripts/scripted_effect.h"
#include "effect/scripts/script_run.h"
#include "render/math/trig_table.h"

namespace {

using effect::Script;

// Returns a temporary string. The callers pass its c_str() straight to Sprite, and that pointer is
// valid only until the end of the statement.
std::string EffectSprite(const char* name) { return std::string("\xC0\xCC\xC6\xD1\xC6\xAE\\") + name; }  // "이팩트\"

void Restart(CScriptedEffect& e) {
    // An effect that gets this far is wound back to its first frame and given a new duration. The
    // callers do this before their frame tests, so the same call can already launch for frame 0.
    if (e.m_frame == 99999998) {
        e.m_frame = 0;
        e.m_duration = 99999999;
    }
}

// The returned reference points into the primitive itself, so it is good only while that primitive
// exists.
EffectBand& FirstRecordOnly(CEffectPrim& p) {
    for (EffectBand& b : p.m_band) b.m_on = 0;
    p.m_band[0].m_on = 1;
    return p.m_band[0];
}

// A sprite copy of kind 8 flying from the effect toward a point (378, 383).
void Thrown(Script& s, const vector3d& offset, float faceX, float faceZ, float distanceX, float distanceZ,
            float angle3) {
    if (!s.Launch(8)) return;
    CEffectPrim& p = s.P();
    p.m_duration = 60;
    p.m_masterOffset = offset;
    p.m_size = p.GetDistance(distanceX, distanceZ);
    p.FaceToward(faceX, faceZ);
    p.m_angle = -p.m_roty;
    // Sixty frames at this speed cover twice m_size. ScriptEffect378 measures to the midpoint of
    // its two points, half the way from either end, so the doubled distance is the full gap
    // between them.
    p.m_speed = p.m_size / 60.0f * 2.0f;
    p.m_fallSpeed = 2;
    // Turns the fall speed from 2 to -2 over 60 steps, passing zero halfway. The m_angle2 pair
    // below does the same from -2 to 2.
    p.m_fallAccel = p.m_fallSpeed / 60.0f * -2.0f;
    p.m_angle2Speed = -2;
    p.m_angle2Accel = p.m_angle2Speed / 60.0f * -2.0f;
    p.m_roll = angle3;
    p.m_matrix = effect::RotationY(p.m_angle);
    // Turns the unit z vector by the matrix set just above, so m_angle and m_matrix have to be
    // ready first.
    p.m_drift = p.m_matrix.TransformPoint(vector3d{0, 0, 1});
    p.m_axis = p.m_drift;
}

}  // namespace

void CScriptedEffect::ScriptEffect163() {
    Script s(*this);
    s.Follow();
    Restart(*this);
    // Launch is the last operand, so it is reached only when the frame tests pass: on even frames
    // up to 298, 150 launches per run.
    if (m_frame >= 300 || m_frame % 2 != 0 || !s.Launch(40)) return;
    CEffectPrim& p = s.P();
    p.m_duration = m_duration;
    EffectBand& b = FirstRecordOnly(p);
    b.m_height = static_cast<float>(std::rand() % 2 + 2) * 0.1f;
    p.m_scale = static_cast<float>(std::rand() % 6 + 22) / 100.0f;
    for (int i = 0; i < 4; ++i) b.m_seg[i] = static_cast<float>(std::rand() % 360);
    // Scatters the start by -150 to 149 on x, and z likewise.
    const float x = m_pos.x + static_cast<float>(std::rand() % 300 - 150);
    const float z = m_pos.z + static_cast<float>(std::rand() % 300 - 150);
    b.m_shift = vector3d{x, m_pos.y - 200.0f, z};
    // ScriptEffect333 launches the same kind with a 1 here, so this value tells the two apart.
    b.m_segDone[0] = 0;
    p.m_alpha = 200;
    s.Sprite(EffectSprite("sakura01").c_str());
    p.SetAction(std::rand() % 3, 36, 0);
}

void CScriptedEffect::ScriptEffect333() {
    Script s(*this);
    s.Follow();
    Restart(*this);
    // Even frames up to 198, so 100 launches per run, against 150 for ScriptEffect163.
    if (m_frame >= 200 || m_frame % 2 != 0 || !s.Launch(40)) return;
    CEffectPrim& p = s.P();
    p.m_duration = m_duration;
    EffectBand& b = FirstRecordOnly(p);
    // Gives 0.06 to 0.15 in steps of 0.03.
    b.m_height = static_cast<float>(std::rand() % 4 + 2) * 0.03f;
    p.m_scale = static_cast<float>(std::rand() % 6 + 35) / 100.0f;
    const float x = m_pos.x + static_cast<float>(std::rand() % 300 - 150);
    for (int i = 0; i < 4; ++i) b.m_seg[i] = static_cast<float>(std::rand() % 360);
    const float z = m_pos.z + static_cast<float>(std::rand() % 300 - 150);
    b.m_shift = vector3d{x, m_pos.y - 200.0f, z};
    b.m_segDone[0] = 1;
    p.m_alpha = 200;
    s.Sprite(EffectSprite("\xB4\xDC\xC7\xB3").c_str());  // "단풍"
    p.SetAction(0, 36, 0);
}

void CScriptedEffect::ScriptEffect618() {
    Script s(*this);
    s.Follow();
    // One of three sounds is picked anew on each of four frames. This block does not depend on the
    // launch below, which may return early.
    if (m_frame >= 12 && m_frame <= 15) {
        char name[64];
        std::snprintf(name, sizeof name, "effect\\EF_FireArrow%d.wav", std::rand() % 3 + 1);
        s.Sound(name);
    }
    // One blossom on each of frames 0 to 19, with no skipped frames and no Restart.
    if (m_frame >= 20 || !s.Launch(124)) return;
    CEffectPrim& p = s.P();
    p.m_duration = m_duration;
    EffectBand& b = FirstRecordOnly(p);
    b.m_height = static_cast<float>(std::rand() % 3 + 2) * 0.15f;
    p.m_scale = static_cast<float>(std::rand() % 6 + 22) / 70.0f;
    const int r = std::rand() % 360;
    // Places the start on a circle of radius 8 around the effect: r = 90 leaves x alone and adds 8
    // to z.
    b.m_shift = vector3d{m_pos.x + 8.0f * CosTable(r), m_pos.y, m_pos.z + 8.0f * SinTable(r)};
    for (int i = 0; i < 4; ++i) b.m_seg[i] = static_cast<float>(std::rand() % 360);
    p.m_alpha = 250;
    s.Sprite(EffectSprite("sakura01").c_str());
    p.SetAction(std::rand() % 3, 36, 0);
}

void CScriptedEffect::ScriptEffect358(int kind) {
    Script s(*this);
    s.Follow();
    // One sprite per frame for the first ten frames.
    if (m_frame >= 10 || !s.Launch(84)) return;
    CEffectPrim& p = s.P();
    p.m_duration = m_duration;
    EffectBand& b = FirstRecordOnly(p);
    b.m_tick = 0;
    b.m_center = m_pos;
    b.m_startAngle = 0;
    b.m_tilt = 0;
    b.m_radius = 16;
    b.m_height = 4;
    // Kinds 0 and 1 share the value 1 here; the kind itself is kept separately in m_segDone[2].
    b.m_segDone[0] = kind == 2 ? 2 : 1;
    b.m_segDone[2] = static_cast<uint8_t>(kind);
    // The first sprite of kind 2 gets 250. All others step down with the frame, from 30 on frame 0
    // to 3 on frame 9.
    b.m_seg[1] = kind == 2 && m_frame == 0 ? 250.0f : static_cast<float>(30 - 3 * m_frame);
    p.m_scale = 1.5f;
    p.m_alpha = 0;
    // "이팩트\유령" (ghost) or "이팩트\박쥐" (bat)
    s.Sprite(EffectSprite(kind == 0 ? "\xC0\xAF\xB7\xC9" : "\xB9\xDA\xC1\xE3").c_str());
    p.m_frameDelay = 2;
    // Adds one bit and leaves the render flags set at launch as they are.
    p.m_renderFlags |= 0x200;
    p.SetAction(0, 16, 1);
}

void CScriptedEffect::ScriptEffect378() {
    if (m_frame != 0) return;
    Script s(*this);
    const vector3d pp = m_pos, t = m_offset;
    for (int c = -90; c <= 90; c += 90) {
        // The offset puts the start at the target. The point to face is the target mirrored
        // through the effect's position: with pp.x = 10 and t.x = 30 it is -10, and the midpoint
        // used for the distance is 20.
        Thrown(s, vector3d{t.x - pp.x, -10, t.z - pp.z}, 2 * pp.x - t.x, 2 * pp.z - t.z, (pp.x + t.x) / 2,
               (pp.z + t.z) / 2, static_cast<float>(c));
        // Thrown returns nothing, so this is how a failed launch is noticed before s.P() is used.
        if (!s.Launched()) return;
        CEffectPrim& p = s.P();
        p.m_red = std::rand() % 81 + 160;
        p.m_green = std::rand() % 81 + 160;
        p.m_blue = 255;
        p.m_scale = static_cast<float>(std::rand() % 6) * 0.1f + 1.5f;
        s.Sprite(EffectSprite("particle1").c_str());
        p.m_copyCount = 7;
    }
}

void CScriptedEffect::ScriptEffect383() {
    // Three copies on each of five frames, 15 in all.
    if (m_frame < 0 || m_frame > 4) return;
    Script s(*this);
    for (int c = -90; c <= 90; c += 90) {
        // Both draws are made before the call because C++ does not fix the order in which
        // arguments are evaluated; inside the call, x and z could swap their values.
        const int a = std::rand();
        const int b = std::rand();
        // The point to face is jittered by -3 to 3 on each axis, while the distance is still
        // measured to the exact position.
        Thrown(s, vector3d{0, -10, 0}, m_pos.x + static_cast<float>(b % 7 - 3), m_pos.z + static_cast<float>(a % 7 - 3),
               m_pos.x, m_pos.z, static_cast<float>(c));
        if (!s.Launched()) return;
        CEffectPrim& p = s.P();
        p.m_red = std::rand() % 81 + 160;
        // Green is held at full and red and blue vary, where ScriptEffect378 holds blue.
        p.m_green = 255;
        p.m_blue = std::rand() % 81 + 160;
        p.m_scale = static_cast<float>(std::rand() % 6) * 0.1f + 1.0f;
        s.Sprite(EffectSprite("particle1").c_str());
        p.m_copyCount = 7;
    }
}
