// Later scripts on kinds other families draw: sparkle squares, the glass ring, fireball
// volleys, tubes and stripes toward the target, the twin squares, an aura pair and one
// .str-only effect.
#include "effect/scripts/script_steps.h"
#include "world/view.h"

using namespace script;

namespace {

// The three fireball volleys, four sprites each: frames, turn and colour.
struct Volley {
    // The effect frame on which the volley's first sprite is launched; the others follow on the
    // next three frames.
    int first;
    // Degrees added to the heading toward the target.
    float turn;
    int red;  // green is the same, blue 255
};
// The volleys cover frames 0 to 3, 6 to 9 and 12 to 15. The starts have to stay at least four
// frames apart if no two volleys are to launch on the same frame.
constexpr Volley kVolleys[3] = {{0, 0, 55}, {6, -5, 30}, {12, 5, 5}};

void FireballVolley(CScriptedEffect& e, int redShift) {
    // Played once, in the gap between the first and second volleys, and outside the loop so that
    // it does not depend on a launch.
    if (e.m_frame == 5) PlayWave("effect\\EF_FireBall.wav", 0, 0, 0, 250, 40, 1.0f);
    for (const Volley& v : kVolleys) {
        // The sprite's place in its volley. On frame 8 the three values are 8, 2 and -4, so only
        // the second volley launches.
        const int i = e.m_frame - v.first;
        if (i < 0 || i > 3) continue;
        CEffectPrim* p = e.LaunchEffectPrim(5, 0, 0, 0);
        // Stored before the null test, so after a failed launch m_curPrim is null rather than the
        // previous primitive.
        e.m_curPrim = p;
        if (!p) return;
        p->m_renderFlags = 5;
        p->m_duration = 20;
        p->m_flags |= 0x120;
        p->m_masterOffset = vector3d{0, -15, 0};
        // Has to come before the next lines, which read the heading from m_roty.
        p->FaceToward(e.m_offset.x, e.m_offset.z);
        float facing = p->m_roty + v.turn;
        // The turn is 5 degrees at most, so a single correction is enough for a heading that is
        // already within one circle.
        if (facing < 0) facing += 360;
        if (facing >= 360) facing -= 360;
        p->m_roty = facing;
        // m_angle takes the negated heading before m_roty is mirrored; swapping the lines would
        // feed it the mirrored value. A heading of 200 gives m_angle -200, then m_roty -20, which
        // wraps to 340.
        p->m_angle = -p->m_roty;
        p->m_roty = 180 - p->m_roty;
        if (p->m_roty < 0) p->m_roty += 360;
        // The 20 matches m_duration, so the sprite covers the distance to the target in its
        // lifetime: 100 units give a speed of -5. Change both together.
        p->m_speed = -(p->GetDistance(e.m_offset.x, e.m_offset.z) / 20);
        // The cast drops the fraction, so the matrix follows whole degrees: -85.5 is used as -85.
        p->m_matrix.MakeRotationY(DegToRadTable(static_cast<int>(p->m_angle)));
        p->m_scale = 1.0f;
        p->m_frameDelay = 1;
        // The shift whitens the blue: the volleys use 55, 30 and 5 with a shift of 0, and 155, 130
        // and 105 with a shift of 100.
        p->m_red = p->m_green = v.red + redShift;
        p->m_blue = 255;
        // Gives 200, 160, 120 and 80, so each later sprite of a volley is fainter than the one
        // ahead of it.
        p->m_alpha = static_cast<float>(40 * (5 - i));
        p->SetSprite("\xC0\xCC\xC6\xD1\xC6\xAE\\fireball.spr");  // "이팩트\fireball.spr"
        p->SetAct("\xC0\xCC\xC6\xD1\xC6\xAE\\fireball.act");     // "이팩트\fireball.act"
        InitSprites(*p);
    }
}

}  // namespace

void CScriptedEffect::ScriptEffect861(const char* texture, int mode) {
    Follow(*this);
    // Two launches ten frames apart, each with its own random angles.
    if (m_frame != 0 && m_frame != 10) return;
    CEffectPrim* p = Launch(*this, 132, {texture});
    if (!p) return;
    p->m_scale = 1.0f;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = p->m_band[k];
        b.m_on = 1;
        b.m_tick = 0;
        b.m_arc = static_cast<int16_t>(R(360));
        b.m_height = 10.0f;
        b.m_startAngle = static_cast<int16_t>(R(360));
        b.m_alpha = 100;
        b.m_seg[4] = 10.0f;
        b.m_seg[3] = static_cast<float>(k);
        // Keeps the low byte of mode and reads it as signed, so 255 is stored as -1.
        b.m_seg[5] = static_cast<float>(static_cast<int8_t>(mode & 0xFF));
    }
}

void CScriptedEffect::ScriptEffect884(const char* texture) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 60, {texture});
    if (!p) return;
    p->m_scale = 16.0f;
    // Paired by index with kRadius: the taller the band, the narrower it is.
    constexpr float kHeight[3] = {74, 77, 80};
    constexpr float kRadius[3] = {1.3f, 1.0f, 0.7f};
    for (int k = 0; k < 3; ++k) {
        EffectBand& b = p->m_band[k];
        b.m_on = 1;
        b.m_tick = 0;
        b.m_arc = 360;
        b.m_startAngle = static_cast<int16_t>(R(360));
        b.m_alpha = 0;
        b.m_tilt = 90;
        b.m_yaw = 3080;
        b.m_center.y = 0;
        Segments(b, 0, 0);
        b.m_height = kHeight[k];
        b.m_radius = kRadius[k];
    }
    // The loop fills three bands and nothing has cleared the fourth, so it is switched off by
    // hand.
    p->m_band[3].m_on = 0;
}

void CScriptedEffect::ScriptEffect891() { FireballVolley(*this, 0); }
void CScriptedEffect::ScriptEffect913() { FireballVolley(*this, 100); }

void CScriptedEffect::ScriptEffect892() {
    Follow(*this);
    // Both sounds come after the launch frames, so these tests have to stay above the return
    // below.
    if (m_frame == 10) SoundAtEffect(*this, "effect\\EF_hit2.wav");
    if (m_frame == 20) SoundAtEffect(*this, "effect\\EF_hit4.wav");
    if (m_frame != 0 && m_frame != 1) return;
    CEffectPrim* p = Launch(*this, 69, {"effect\\cloud11.tga"});
    if (!p) return;
    p->m_scale = 0;
    p->m_offset = m_offset;
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        // A tick below zero staggers the bands: a draw of 7 starts this one at -7.
        b.m_tick = -R(20);
        b.m_startAngle = static_cast<int16_t>(TowardTarget(*this));
        b.m_alpha = 0;
        // Scatters the centre around the effect: a draw of 0 gives -3 and a draw of 50 gives 0.
        b.m_center.x = m_pos.x + 0.06f * static_cast<float>(R(100)) - 3;
        b.m_center.y = m_pos.y;
        b.m_center.z = m_pos.z + 0.06f * static_cast<float>(R(100)) - 3;
        b.m_seg[1] = 0.15f * static_cast<float>(R(100));
        // Moves the centre back, away from the target, by the distance just drawn. The angle and
        // m_seg[1] must already be set: at angle 0 and distance 6, x drops by 6 and z stays.
        b.m_center.x -= Cos(b.m_startAngle) * b.m_seg[1];
        b.m_center.z -= Sin(b.m_startAngle) * b.m_seg[1];
        // Records the start point, so it has to follow the shift of the centre above.
        b.m_from = vector3d{b.m_center.x, m_pos.y, b.m_center.z};
        b.m_height = 0.25f;
        b.m_seg[0] = 8 + 0.04f * static_cast<float>(R(100));
        b.m_radius = 20 + 0.2f * static_cast<float>(R(100));
        b.m_seg[4] = 4.0f;
    }
}

void CScriptedEffect::ScriptEffect893(int variant) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 56, {"effect\\line3.tga"});
    if (!p) return;
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        b.m_tick = 0;
        b.m_radius = 100.0f;
        // The variant picks only the sign: a draw of 10 gives -25 for variant 0 and 25 for the
        // others.
        b.m_seg[0] = variant == 0 ? static_cast<float>(-15 - R(11)) : static_cast<float>(15 + R(11));
        b.m_seg[1] = static_cast<float>(R(200));
        b.m_height = 0.3f + 0.1f * static_cast<float>(R(4));
        b.m_seg[2] = static_cast<float>(20 + R(31));
        b.m_segDone[0] = static_cast<uint8_t>(30 + R(3));
        b.m_seg[3] = 1.5f + 0.1f * static_cast<float>(R(21));
        b.m_tilt = static_cast<int16_t>(TowardTarget(*this));
        b.m_alpha = 0;
    }
}

void CScriptedEffect::ScriptTwinSquares(const char* texture, int /*kind*/) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 161, {texture});
    if (!p) return;
    p->m_scale = 18;
    for (int k = 0; k < 4; ++k) {
        EffectBand& b = p->m_band[k];
        b.m_on = k < 2 ? 1 : 0;
        // The last two bands are only switched off; their other fields stay as launched.
        if (k >= 2) continue;
        b.m_radius = 24.0f;
        b.m_tick = 0;
        b.m_alpha = 200;
        b.m_seg[0] = -1.0f;
        // Tilts of 0 and 180 set the two squares half a turn apart.
        b.m_tilt = static_cast<int16_t>(180 * k);
    }
}

void CScriptedEffect::ScriptEffect911() {
    Follow(*this);
    if (m_frame != 0) return;
    SoundAtEffect(*this, "effect\\EF_BeginSpell.wav", -100);
    ScriptAuraRing(45, "effect\\ring_white.tga", 15);
    ScriptAuraRing(25, "effect\\ring_white.tga", 15);
}

// Passes the result of ProcessStr on to the caller, where the other scripts return nothing.
bool CScriptedEffect::ScriptEffect920() { return ProcessStr(0, -80, 0); }
