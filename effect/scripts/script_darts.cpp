// The dart, timed and endless scripts: darts shot from the effect toward its offset
// point, launches on later or several frames, endless restarts and one screen quake.
#include <cstdio>

#include "app/mode_msg.h"
#include "effect/scripts/script_steps.h"

using namespace script;

namespace {

// The dart kinds fly from the effect's place to its offset point.
void AimAtOffset(CScriptedEffect& e, CEffectPrim& p) {
    // Both points are copied at launch, so the primitive holds the places of that frame even if
    // the effect moves later.
    p.m_offset = e.m_offset;
    p.m_pos = e.m_pos;
}

// The shared band start of the darts: a little below the effect, ticks from the delay.
void DartBand(const CScriptedEffect& e, EffectBand& b, int tick) {
    // Sets only what the darts share. Callers add their own m_segDone[1] afterwards, and effect
    // 409 also replaces the start angle, so this call has to come first.
    b.m_on = 1;
    b.m_tick = tick;
    b.m_radius = 20;
    b.m_alpha = 0;
    b.m_center = vector3d{e.m_pos.x, e.m_pos.y - 10 + static_cast<float>(R(5)), e.m_pos.z};
    b.m_startAngle = 0;
    b.m_seg[1] = 0.8f;
    b.m_segDone[0] = 0;
}

}  // namespace

void CScriptedEffect::ScriptEffect547(const char* texture) {
    Follow(*this);
    // Follow above runs on every frame, while the launch happens on frame 0 only.
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 119, {texture});
    if (!p) return;
    p->m_scale = 0;
    AimAtOffset(*this, *p);
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = p->m_band[i];
        b.m_on = 1;
        // The ticks run -3, -2, -1, 0, so the bands are staggered by one and the last band is the
        // furthest ahead.
        b.m_tick = i - 3;
        b.m_radius = 20;
        b.m_alpha = 0;
        b.m_center = vector3d{m_pos.x, m_pos.y - 10 + static_cast<float>(R(5)), m_pos.z};
        b.m_startAngle = 0;
        // The tilt field carries the band's index here.
        b.m_tilt = static_cast<int16_t>(i);
        b.m_seg[1] = 0.8f;
        b.m_segDone[0] = 0;
        b.m_segDone[3] = 0;  // blue
    }
}

void CScriptedEffect::ScriptEffect361(int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    // Only the low byte counts, so 257 acts as 1. Kind 1 gets the four wave textures and any other
    // value the single slash.
    const int k = kind & 0xFF;
    CEffectPrim* p = k == 1 ? Launch(*this, 86,
                                     {"effect\\sonic_wave1.tga", "effect\\sonic_wave2.tga", "effect\\sonic_wave3.tga",
                                      "effect\\sonic_wave4.tga"})
                            : Launch(*this, 86, {"effect\\purpleslash.tga"});
    if (!p) return;
    p->m_scale = 0;
    AimAtOffset(*this, *p);
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = p->m_band[i];
        // Ticks -28 to -25 keep the four bands one apart while holding them back longer than those
        // of effect 547.
        DartBand(*this, b, i - 28);
        // Hands the kind on to the primitive through the band, the only place besides the textures
        // where it is kept.
        b.m_segDone[1] = static_cast<uint8_t>(k);
    }
}

void CScriptedEffect::ScriptEffect409(int heading) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 92, {"effect\\purpleslash.tga"});
    if (!p) return;
    p->m_scale = 0;
    // Taken once for all four bands, so the dart's delay varies but its bands stay one tick apart:
    // c = 5 gives -33, -32, -31, -30.
    const int c = R(6);
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = p->m_band[i];
        DartBand(*this, b, i - c - 28);
        // Must follow DartBand, which sets the start angle to 0. This dart is steered by the
        // heading and does not call AimAtOffset.
        b.m_startAngle = static_cast<int16_t>(heading);
        b.m_segDone[1] = 0;
    }
}

void CScriptedEffect::ScriptEffect264() {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 45, {"effect\\thunder_center.bmp"});
    if (!p) return;
    p->m_scale = 0;
    AimAtOffset(*this, *p);
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        // Drawn anew for each band, so the bands start independently and not in the even steps of
        // the darts above.
        b.m_tick = R(10) - 40;
        b.m_radius = static_cast<float>(R(16)) * 0.05f + 0.1f;
        b.m_seg[8] = 0;
        b.m_alpha = 0;
        // The bands are centred on the effect's offset point, 8 less in y, and not on the effect
        // itself as in DartBand.
        b.m_center = vector3d{m_offset.x, m_offset.y - 8, m_offset.z};
        b.m_startAngle = 0;
        b.m_seg[1] = static_cast<float>(R(50)) * 0.01f + 0.75f;
        b.m_seg[2] = static_cast<float>(R(200)) * 0.01f - 1;
        b.m_arc = 0;
        b.m_segDone[0] = 0;
        b.m_segDone[1] = 0;
        b.m_segDone[2] = 2;
        b.m_seg[7] = 0;
    }
}

void CScriptedEffect::ScriptEffect757(const char* texture, int kind) {
    Follow(*this);
    // Tested with "above", not "equal", unlike the other endless scripts.
    if (m_frame > kEndlessRestartFrame - 1) {
        // The call goes on after this reset, so the test below sees frame 0 and launches the next
        // cycle at once. The duration is renewed together with the frame to keep the effect
        // running.
        m_frame = 0;
        m_duration = kEndlessDuration;
    }
    // Two launches per cycle, ten frames apart.
    if (m_frame != 0 && m_frame != 10) return;
    CEffectPrim* p = Launch(*this, 132, {texture});
    if (!p) return;
    p->m_scale = 1.0f;
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = p->m_band[i];
        b.m_on = 1;
        // Each launch spaces its bands 20 ticks apart: 0, -20, -40, -60. The second launch comes
        // 10 frames later and falls halfway between, so together a band reaches tick 0 every 10
        // frames.
        b.m_tick = -20 * i;
        b.m_arc = static_cast<int16_t>(R(360));
        b.m_height = 10;
        b.m_startAngle = static_cast<int16_t>(R(360));
        b.m_alpha = 200;
        b.m_seg[4] = 10.0f;
        b.m_seg[3] = static_cast<float>(i);
        // The low byte is read as signed, so 255 is passed on as -1 and 200 as -56.
        b.m_seg[5] = static_cast<float>(static_cast<int8_t>(kind & 0xFF));
    }
}

void CScriptedEffect::ScriptEffect374(const char* texture, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 90, {texture});
    if (!p) return;
    p->m_scale = 0;
    BandsOff(*p);
    const int c = kind & 0xFF;
    // Ties the yaw of kinds 10 and 11 to the effect's length: a duration of 600 gives 510.
    // Anything above 30000 is held at 30000, which still fits the int16_t that m_yaw is cast to.
    const int d = m_duration <= 30000 ? m_duration - 90 : 30000;
    // One row of settings per kind: the inner values fill bands 0 and 1, the outer ones bands 2
    // and 3. The rows below are filled by position, so a new or moved member means changing all of
    // them.
    struct Row {
        float innerHeight;
        int16_t innerAlpha;
        int innerYaw;
        float innerSeg;
        float outerHeight, outerRadius, outerRadiusBase, outerSeg, outerSeg3;
        int outerYaw;
    };
    // The cases pass only these six kinds; any other takes kind 0's row.
    Row row{30, 65, 2415, 12.5f, 32, 53.2f, 0, 13.3f, 26.6f, 2415};
    switch (c) {
    case 1: row = {20, 32, 2385, 14, 22, 53.2f, 26.6f, 14.8f, 26.6f, 2415}; break;
    case 10: row = {30, 65, d, 7, 32, 30.2f, 0, 7.8f, 18.6f, d}; break;
    case 11: row = {20, 32, d, 8.5f, 22, 30.2f, 15.1f, 9.3f, 18.6f, d}; break;
    case 20: row = {30, 65, 2170, 7, 32, 30.2f, 0, 7.8f, 18.6f, 2170}; break;
    case 21: row = {20, 32, 2140, 8.5f, 22, 30.2f, 15.1f, 9.3f, 18.6f, 2170}; break;
    default: break;
    }
    for (int i = 0; i < 2; ++i) {
        EffectBand& b = p->m_band[i];
        b.m_height = row.innerHeight + static_cast<float>(i);
        b.m_alpha = row.innerAlpha;
        b.m_yaw = static_cast<int16_t>(row.innerYaw);
        // The second inner band is one higher and 0.4 further out than the first: kind 0 gives
        // heights 30 and 31 with 12.5 and 12.9 here.
        b.m_seg[0] = b.m_seg[1] = row.innerSeg + 0.4f * static_cast<float>(i);
    }
    for (int j = 0; j < 2; ++j) {
        EffectBand& b = p->m_band[2 + j];
        b.m_height = row.outerHeight + static_cast<float>(j);
        // Band 2 gets the base alone and band 3 the base plus the radius: kind 0 gives 0 and 53.2,
        // kind 1 gives 26.6 and 79.8.
        b.m_radius = row.outerRadius * static_cast<float>(j) + row.outerRadiusBase;
        b.m_seg[0] = b.m_seg[1] = row.outerSeg;
        b.m_seg[3] = row.outerSeg3;
        b.m_yaw = static_cast<int16_t>(row.outerYaw);
        b.m_alpha = 15;
    }
    // Switches the bands on again after BandsOff and gives each the kind's low byte.
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        b.m_tick = 0;
        b.m_seg[4] = static_cast<float>(c);
    }
}

void CScriptedEffect::ScriptEffect513() {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 112, {"effect\\magic_target.tga"});
    if (!p) return;
    // All bands are cleared first, so band 0 is the only one running.
    BandsOff(*p);
    p->m_band[0].m_on = 1;
    p->m_band[0].m_startAngle = 0;
}

void CScriptedEffect::ScriptEffect340(const char* texture) {
    // The test stands before Follow, so unlike its neighbours this script does nothing at all
    // outside frame 100.
    if (m_frame != 100) return;
    Follow(*this);
    CEffectPrim* p = Launch(*this, 74, {texture});
    // Moves the effect itself, not the primitive. It comes after Launch but before the null test,
    // so the effect shifts even when the launch fails.
    m_pos.y -= 10;
    if (!p) return;
    BandsOff(*p);
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_radius = 8.0f;
    b.m_alpha = 0;
    b.m_arc = 360;
}

void CScriptedEffect::ScriptEffect334(int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 71, {"effect\\fullb.tga", "effect\\white02.bmp"}, 0x201);
    m_pos.y -= 9;
    if (!p) return;
    BandsOff(*p);
    // The low byte is read as signed, so the radius below can exceed 140: k = 3 gives 110, k = -1
    // gives 150, and 0 has its own radius of 50.
    const int k = static_cast<int8_t>(kind & 0xFF);
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_alpha = 0;
    b.m_radius = k == 0 ? 50.0f : static_cast<float>(140 - 10 * k);
    b.m_segDone[0] = k == 0 ? 0 : 1;
}

void CScriptedEffect::ScriptEffect335(int kind) {
    Follow(*this);
    // Has to come before the frame test, so that a restart to frame 0 launches again in the same
    // call.
    EndlessRestart(*this);
    if (m_frame != 0) return;
    const int k = kind & 0xFF;
    CEffectPrim* p = Launch(*this, 72, {k == 0 ? "effect\\poison_f.bmp" : "effect\\white02.bmp"}, 0x201);
    m_pos.y -= 9;
    if (!p) return;
    BandsOff(*p);
    EffectBand& b = p->m_band[0];
    b.m_on = 1;
    b.m_tick = 0;
    b.m_radius = 30;
    b.m_height = 0;
    b.m_alpha = 0;
    b.m_segDone[10] = static_cast<uint8_t>(k);
}

void CScriptedEffect::ScriptEffect522() {
    if (m_frame != 0) return;
    actor::SendGameMsg(MM_QUAKE, 1, 0, 0);
    // The message carries the addresses of these three locals, which are valid only until this
    // function returns, so the receiver has to read them during the call.
    float amplitudes[3] = {1.0f, 0.24f, 0.2f};
    actor::SendGameMsg(MM_SETQUAKEVECTOR, reinterpret_cast<intptr_t>(&amplitudes[0]),
                       reinterpret_cast<intptr_t>(&amplitudes[1]), reinterpret_cast<intptr_t>(&amplitudes[2]));
    for (int i = 0; i < 4; ++i) {
        CEffectPrim* p = LaunchEffectPrim(117, 0, 0, 0);
        m_curPrim = p;
        // Two draws the launch makes and does not use; they still move the generator.
        std::rand();
        std::rand();
        // Tested after the two draws above, so they are made even for a failed launch; the draws
        // below are then skipped and the loop tries the next piece.
        if (!p) continue;
        p->m_duration = m_duration;
        p->m_flags = 1;
        p->m_masterOffset = vector3d{0, 10, 0};
        p->m_scale = static_cast<float>(300 + R(50)) / 100.0f;
        p->m_height = 18.0f;
        p->m_angle = static_cast<float>(R(360));
        p->m_angle2 = static_cast<float>(60 + R(40));
        // Both angles must be set before this, and the order matters: the tilt about X is made
        // first and then turned about Y. Swapping them would give other directions. The copy into
        // m_matrix2 needs the finished matrix.
        p->m_matrix.MakeRotationX(DegToRadTable(static_cast<int>(p->m_angle2)));
        p->m_matrix.RotateY(DegToRadTable(static_cast<int>(p->m_angle)));
        p->m_matrix2 = p->m_matrix;
        p->m_speed = 1.0f;
        p->m_accel = 0.01f;
        p->m_alpha = 20.0f;
        p->m_interval = 15;
        p->m_switchFrame = 12;
        p->m_speed2 = -1.2f;
        p->m_accel2 = 0;
        // Counted back from the end, so the fade covers the last 10 frames whatever the effect's
        // duration.
        p->m_fadeStart = p->m_duration - 10;
        // The first two pieces are stone and the last two ice.
        SetTextures(*p, {i < 2 ? "effect\\stone.bmp" : "effect\\ice.tga"});
    }
}
