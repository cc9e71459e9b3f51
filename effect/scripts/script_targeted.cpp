// The targeted scripts: beams, electric arcs, slashes, arrow lines, torches and snow at
// the target, and volleys of streaks, aimed from the effect toward its offset point.
#include <cmath>
#include <cstdio>

#include "effect/scripts/script_steps.h"

using namespace script;

namespace {

// The beams of 265 and 412 toward the target.
void Beam(CScriptedEffect& e, int primId) {
    CEffectPrim* p = Launch(e, primId, {"effect\\blue_ivy.bmp"});
    if (!p) return;
    p->m_scale = 0;
    p->m_offset = e.m_offset;
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = -15;
    // The height field carries the ground distance here, and the slope in m_seg[2] divides by it,
    // so it must be set first.
    b.m_height = TargetDistance(e);
    b.m_radius = 2 + 0.4f * static_cast<float>(e.m_level);
    b.m_seg[8] = 0;
    b.m_alpha = 5;
    b.m_center = vector3d{e.m_pos.x, e.m_pos.y - 8, e.m_pos.z};
    b.m_startAngle = 0;
    // The step along the ground, from which the next value derives the change in y per step. With
    // a distance of 40 and a y difference of 10, 2 / 40 * 10 is 0.5, so 20 steps cover both.
    b.m_seg[1] = 2;
    // A target straight above or below gives no rise rather than a division by zero.
    b.m_seg[2] = b.m_height != 0 ? b.m_seg[1] / b.m_height * (e.m_offset.y - e.m_pos.y) : 0.0f;
    b.m_arc = 0;
    b.m_segDone[0] = 0;
    b.m_segDone[1] = 0;
    b.m_segDone[2] = 1;
    b.m_seg[7] = 0;
    for (int k = 1; k < 4; ++k) p->m_band[k].m_on = 1, p->m_band[k].m_alpha = 0;
}

// The settings in which 329, 388 and 393 differ. Start ticks run from -delay down to -(delay +
// spread - 1), so a spread of 110 and a delay of 30 give -30 to -139.
struct Volley {
    const char* texture;
    int spread, delay;  // T1, T2
    // Scale of the scatter around the effect: R(100) less 50, times jitter, so 0.06 gives -3 to
    // 2.94 on each ground axis.
    float jitter;       // J
    int kind;           // 329, 388 or 393
};

// Each successful call launches a primitive of its own, so a script that calls it over several
// frames gets several volleys, with fresh draws and the positions of the frame they start on.
void LaunchVolley(CScriptedEffect& e, const Volley& v) {
    CEffectPrim* p = Launch(e, 69, {v.texture});
    if (!p) return;
    p->m_scale = 0;
    p->m_offset = e.m_offset;
    const float d = TargetDistance(e);
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        b.m_tick = -R(v.spread) - v.delay;
        b.m_startAngle = static_cast<int16_t>(TowardTarget(e));
        b.m_alpha = 0;
        b.m_center.x = e.m_pos.x + static_cast<float>(R(100)) * v.jitter - v.jitter * 50;
        b.m_center.z = e.m_pos.z + static_cast<float>(R(100)) * v.jitter - v.jitter * 50;
        b.m_center.y = e.m_pos.y;
        b.m_seg[1] = static_cast<float>(R(100)) * 0.15f;
        // The streak starts that far behind its point, seen from the target.
        b.m_center.x -= Cos(b.m_startAngle) * b.m_seg[1];
        b.m_center.z -= Sin(b.m_startAngle) * b.m_seg[1];
        // Taken after the pull-back, so m_from equals the shifted start and not the scattered
        // point.
        b.m_from = vector3d{b.m_center.x, e.m_pos.y, b.m_center.z};
        // For 329 the radius is 20 to 39.8 whatever the distance. For the other two it is the
        // target distance plus a random extra, up to 59.4 for 388 and 29.7 for 393.
        switch (v.kind) {
        case 329:
            b.m_height = 0.25f;
            b.m_seg[0] = static_cast<float>(R(100)) * 0.04f + 8;
            b.m_radius = static_cast<float>(R(100)) * 0.2f + 20;
            b.m_seg[4] = 0;
            break;
        case 388:
            b.m_height = 0.05f;
            b.m_seg[0] = static_cast<float>(R(100)) * 0.04f + 8;
            b.m_radius = d + static_cast<float>(R(100)) * 0.6f;
            b.m_seg[4] = 2;
            break;
        default:
            b.m_height = static_cast<float>(R(11)) * 0.008f + 0.02f;
            b.m_seg[0] = static_cast<float>(R(100)) * 0.06f + 4;
            b.m_radius = d + static_cast<float>(R(100)) * 0.3f;
            b.m_seg[4] = 3;
            break;
        }
    }
}

}  // namespace

void CScriptedEffect::ScriptEffect265() {
    Follow(*this);
    if (m_frame != 0) return;
    SoundAtEffect(*this, "effect\\mon_\xC5\xBA\xC1\xF6\xBD\xC5\xC5\xEB.wav");  // "effect\mon_탄지신통.wav"
    Beam(*this, 42);
}

void CScriptedEffect::ScriptEffect412() {
    Follow(*this);
    if (m_frame != 0) return;
    Beam(*this, 97);
}

// The four arcs share one aim, read once before the loop, and alternate between 0 and 180 in
// m_seg[0], which makes two opposite pairs.
void CScriptedEffect::ScriptEffect433(int kind, int /*unused*/) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 102, {"effect\\elec1.tga"});
    if (!p) return;
    p->m_scale = 0;
    BandsOff(*p);
    const int aim = TowardTarget(*this);
    for (int c = 0; c < 4; ++c) {
        EffectBand& b = p->m_band[c];
        b.m_on = 1;
        b.m_tick = 0;
        b.m_height = 0.1f;
        b.m_alpha = 0;
        b.m_tilt = static_cast<int16_t>(aim);
        b.m_radius = 0;
        b.m_seg[0] = c % 2 == 0 ? 0.0f : 180.0f;
        // m_from holds two parameters here and not a point: x is 0.20 to 0.25 and y is 20.
        b.m_from.x = static_cast<float>(R(6)) * 0.01f + 0.2f;
        b.m_center = m_pos;
        b.m_from.y = 20;
        for (int s = 1; s <= 20; ++s) b.m_seg[s] = 0;
        b.m_yaw = static_cast<int16_t>(kind);
    }
}

// Launches on each of the frames 0, 1 and 2, so up to three primitives are made and m_curPrim ends
// on the last attempt.
void CScriptedEffect::ScriptEffect430(int kind) {
    Follow(*this);
    if (m_frame < 0 || m_frame > 2) return;
    CEffectPrim* p = Launch(*this, 100, {"effect\\white02.bmp"});
    if (!p) return;
    p->m_scale = 0;
    p->m_offset = m_offset;
    p->m_pos = m_pos;
    BandsOff(*p);
    const bool k3 = kind == 3;
    const int away = FromTarget(*this);
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        b.m_tick = k3 ? -R(21) - 25 : -R(26) - 15;
        b.m_height = k3 ? 0.06f : 0.07f;
        b.m_alpha = static_cast<int16_t>(R(121) + 125);
        // Scatters up to 60 degrees to either side of the direction away from the target: 350 + 60
        // = 410 wraps to 50, and 10 - 60 = -50 wraps to 310.
        b.m_tilt = static_cast<int16_t>(Wrap(away + R(121) - 60));
        b.m_radius = static_cast<float>(R(7) + 6);
        b.m_seg[0] = 0;
        b.m_from.x = static_cast<float>(R(7)) * 0.1f + 0.8f;
        b.m_center = m_pos;
        b.m_from.y = 3;
        for (int s = 1; s <= 20; ++s) b.m_seg[s] = 0, b.m_segDone[s] = 0;
        b.m_yaw = static_cast<int16_t>(kind);
    }
}

void CScriptedEffect::ScriptEffect416(const char* texture) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 98, {texture});
    if (!p) return;
    p->m_scale = 0;
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_radius = 5;
    b.m_alpha = 0;
    b.m_center = m_offset;
    b.m_arc = static_cast<int16_t>(R(360));
    // A quarter turn from the heading to the target: 300 + 90 = 390 becomes 30.
    b.m_tilt = static_cast<int16_t>(Wrap(TowardTarget(*this) + 90));
    for (int k = 1; k < 4; ++k) p->m_band[k].m_on = 0, p->m_band[k].m_alpha = 0;
}

void CScriptedEffect::ScriptEffect787(int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 133, {});
    if (!p) return;
    p->m_texCount = 13;
    // The empty launch list leaves the array alone, so the thirteen slots must be made here before
    // the loop writes them by index. The names are numbered from 01 to 13.
    p->m_textures.assign(13, nullptr);
    for (int i = 0; i < 13; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "effect\\torch_red%02d.bmp", i + 1);
        p->m_textures[i] = g_texMgr.GetTexture(name, 0);
    }
    p->m_scale = 0;
    BandsOff(*p);
    EffectBand& b = p->m_band[0];
    b.m_tick = 0;
    b.m_on = 1;
    b.m_radius = 12;
    // Set before m_center, which takes its y from here.
    b.m_shift.y = m_pos.y - 12;
    b.m_segDone[2] = 4;
    b.m_seg[10] = 0;
    b.m_arc = 135;
    b.m_seg[8] = 0;
    b.m_alpha = 0;
    p->m_offset = m_offset;
    // Half a turn added to the heading away from the target points it at the target. When both
    // points coincide Heading gives 180, so the sum 360 wraps to 0, where TowardTarget would give
    // 180.
    b.m_tilt = static_cast<int16_t>(Wrap(FromTarget(*this) + 180));
    b.m_center = vector3d{m_offset.x, b.m_shift.y, m_offset.z};
    b.m_startAngle = static_cast<int16_t>(R(360));
    b.m_segDone[0] = 0;
    b.m_segDone[4] = static_cast<uint8_t>(kind);
}

void CScriptedEffect::ScriptEffect791(int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(
        *this, 134, {"effect\\E9_snow.tga", "effect\\E9_snow01.tga", "effect\\E9_snow02.tga", "effect\\E9_snow03.tga"});
    if (!p) return;
    p->m_scale = 0;
    const int away = FromTarget(*this);
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        b.m_tick = 0;
        b.m_radius = static_cast<float>(R(21)) * 0.08f + 2.5f;
        b.m_shift.y = m_pos.y - 12;
        b.m_segDone[2] = static_cast<uint8_t>(R(4));
        b.m_seg[10] = 0;
        b.m_arc = static_cast<int16_t>(R(360));
        b.m_seg[8] = 0;
        b.m_alpha = 0;
        p->m_offset = m_offset;
        // The heading to the target, give or take 20 degrees. The added 160 to 200 may pass a full
        // turn: 300 + 200 = 500 comes down to 140.
        int tilt = away + R(41) + 160;
        while (tilt > 359) tilt -= 360;
        b.m_tilt = static_cast<int16_t>(tilt);
        b.m_center = vector3d{m_offset.x, b.m_shift.y, m_offset.z};
        b.m_startAngle = static_cast<int16_t>(R(360));
        b.m_segDone[0] = 3;
        b.m_segDone[4] = static_cast<uint8_t>(kind);
        b.m_segDone[5] = static_cast<uint8_t>(60 - R(21));
    }
}

// Only follows the master until frame 40, so the start and the aim use the positions of that
// frame.
void CScriptedEffect::ScriptEffect303(int side) {
    Follow(*this);
    if (m_frame != 40) return;
    CEffectPrim* p = Launch(*this, 55, {"effect\\slash01.tga"}, 1 + 0x200);
    // Moves the effect itself, even when the launch failed; the next Follow overwrites it if there
    // is a master. The aim below reads only x and z, so the shift does not change it.
    m_pos.y -= 9;
    if (!p) return;
    BandsOff(*p);
    const int aim = TowardTarget(*this);
    for (int c = 0; c < 4; ++c) {
        EffectBand& b = p->m_band[c];
        b.m_on = 1;
        b.m_tick = 0;
        b.m_radius = 100;
        b.m_height = 1;
        const float turn = 15 + 2.5f * static_cast<float>(c);
        b.m_seg[0] = side != 0 ? turn : -turn;
        b.m_tilt = static_cast<int16_t>(Wrap(aim));
        b.m_alpha = 0;
    }
}

// kind packs two choices. Its last digit gives the sign, 0 for -15 to -25 and 1 for 15 to 25, and
// its tens give the style, so 21 is the style from 20 up with a positive m_seg[0]. Other last
// digits leave m_seg[0] as launched.
void CScriptedEffect::ScriptEffect439(int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 56, {kind >= 10 ? "effect\\line3y.tga" : "effect\\line3.tga"}, 513);
    if (!p) return;
    BandsOff(*p);
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        b.m_tick = 0;
        b.m_radius = 100;
        if (kind % 10 == 0) b.m_seg[0] = static_cast<float>(-15 - R(11));
        if (kind % 10 == 1) b.m_seg[0] = static_cast<float>(15 + R(11));
        b.m_seg[1] = static_cast<float>(R(200));
        // One raw draw ahead of the branches, which reduce it by 4 or 6: the height is 0.3 to 0.6
        // below kind 10, 0.5 to 1.0 for 10 to 19 and 0.4 to 0.7 from 20 on.
        const int q = std::rand();
        if (kind < 10) {
            b.m_height = static_cast<float>(q % 4) * 0.1f + 0.3f;
            b.m_seg[2] = static_cast<float>(R(31) + 20);
            b.m_segDone[0] = static_cast<uint8_t>(R(3));
            b.m_seg[3] = static_cast<float>(R(21)) * 0.1f + 1.5f;
        } else if (kind >= 20) {
            b.m_height = static_cast<float>(q % 4) * 0.1f + 0.4f;
            b.m_seg[2] = static_cast<float>(R(31) + 30);
            b.m_segDone[0] = static_cast<uint8_t>(R(3) + 20);
            b.m_seg[3] = static_cast<float>(R(21)) * 0.1f + 1.5f;
        } else {
            b.m_height = static_cast<float>(q % 6) * 0.1f + 0.5f;
            b.m_seg[2] = static_cast<float>(R(31) + 40);
            b.m_segDone[0] = static_cast<uint8_t>(R(3) + 10);
            b.m_seg[3] = static_cast<float>(R(11)) * 0.1f + 1;
        }
        b.m_tilt = static_cast<int16_t>(TowardTarget(*this));
        b.m_alpha = 0;
    }
}

void CScriptedEffect::ScriptEffect329() {
    Follow(*this);
    if (m_frame == 10 || m_frame == 30) SoundAtEffect(*this, "effect\\EF_hit2.wav");
    if (m_frame == 20) SoundAtEffect(*this, "effect\\EF_hit4.wav");
    // Two volleys on neighbouring frames, ahead of the hit sounds at frames 10, 20 and 30.
    if (m_frame == 0 || m_frame == 1) LaunchVolley(*this, {"effect\\cloud11.tga", 20, 0, 0.06f, 329});
}

void CScriptedEffect::ScriptEffect388() {
    Follow(*this);
    if (m_frame >= 0 && m_frame <= 3) LaunchVolley(*this, {"effect\\alpha_center.tga", 20, 45, 0.08f, 388});
}

void CScriptedEffect::ScriptEffect393() {
    Follow(*this);
    if (m_frame >= 0 && m_frame <= 8) LaunchVolley(*this, {"effect\\alpha_center.tga", 110, 30, 0.08f, 393});
}
