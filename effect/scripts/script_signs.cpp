// The marker and sign scripts: status icons, cards, notes, glows and markers over or
// around the master, one script per look with the kind choosing its band values.
#include <cstdio>

#include "effect/scripts/script_steps.h"

using namespace script;

namespace {

// Bands off, then band 0 on from tick 0.
EffectBand& FirstBand(CEffectPrim& p) {
    // The reference points into the primitive's own band array, so callers fill it in place and
    // must not keep it beyond the primitive.
    BandsOff(p);
    p.m_band[0].m_on = 1;
    p.m_band[0].m_tick = 0;
    return p.m_band[0];
}

// c when the effect's colour value is above 0, else the fallback.
float ColorOr(const CScriptedEffect& e, float factor, float fallback) {
    // The factor applies to the colour value and not to the fallback: with 0.7 and 70, a colour
    // value of 100 gives 70, 50 gives 35, and 0 or less gives 70 unscaled.
    return e.m_color[0] > 0 ? factor * e.m_color[0] : fallback;
}

}  // namespace

// Follow runs on each tick, before the frame test, so the effect keeps following after the one
// launch on frame 0. The other scripts here open the same way.
void CScriptedEffect::ScriptEffect277(const char* texture, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 48, {texture});
    if (!p) return;
    p->m_scale = 0;
    // The low byte alone selects the look, so 256 acts as kind 0 and -1 becomes 255, which leaves
    // at the next test.
    const int k = kind & 0xFF;
    if (k >= 5) return;  // the bands stay as the primitive made them
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = p->m_band[i];
        if (k == 0) {
            b.m_on = 1;
            b.m_tick = 0;
            b.m_arc = static_cast<int16_t>(R(360));
            b.m_shift.x = static_cast<float>(R(40) - 20);
            b.m_shift.z = static_cast<float>(R(40) - 20);
            // With the centre at zero the random shift is not cancelled, so the four bands lie
            // scattered. The other kinds set the centre to the negative of the shift.
            b.m_center.x = b.m_center.z = 0;
            b.m_alpha = 15;
        } else if (k == 3 || k == 4) {
            // Kinds 3 and 4 show bands 0 and 1. Bands 2 and 3 still receive values below but stay
            // off.
            b.m_on = i < 2 ? 1 : 0;
            b.m_tick = 0;
            b.m_arc = static_cast<int16_t>(R(360));
            if (i == 0) {
                // Shift and centre cancel out, 6 against -6, once along x for band 0 and once
                // along z for band 1.
                b.m_shift.x = 6, b.m_shift.z = 0, b.m_center.x = -6, b.m_center.z = 0;
            } else {
                b.m_shift.x = 0, b.m_shift.z = -6, b.m_center.x = 0, b.m_center.z = 6;
            }
            b.m_alpha = 100;
            b.m_seg[0] = static_cast<float>(k);
        } else {
            b.m_on = 1;
            b.m_tick = 0;
            b.m_arc = static_cast<int16_t>(R(360));
            // Kinds 1 and 2 put two bands on the z = -3 side and two on the x = -3 side, each
            // sliding along its side. A draw of 5 from R(7) gives shift (2, -3) and centre (-2,
            // 3).
            if (i < 2) {
                b.m_shift.x = static_cast<float>(R(7) - 3);
                b.m_shift.z = -3;
                b.m_center.x = -b.m_shift.x;
                b.m_center.z = 3;
            } else {
                b.m_shift.x = -3;
                b.m_shift.z = static_cast<float>(R(7) - 3);
                b.m_center.x = 3;
                b.m_center.z = -b.m_shift.z;
            }
            b.m_alpha = 50;
            b.m_seg[0] = static_cast<float>(k);
        }
    }
}

void CScriptedEffect::ScriptEffect278(const char* texture, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    const int k = kind & 0xFF;
    // The buffer is declared at function level because file may point into it until Launch has
    // read the name.
    char name[64];
    const char* file = texture;
    if (k == 5) {
        static const char* const kGems[3] = {
            "effect\\\xB7\xB9\xB5\xE5\xC1\xAA\xBD\xBA\xC5\xE6.bmp",          // "effect\레드젬스톤.bmp"
            "effect\\\xBA\xED\xB7\xE7\xC1\xAA\xBD\xBA\xC5\xE6.bmp",          // "effect\블루젬스톤.bmp"
            "effect\\\xBF\xBB\xB7\xCE\xBF\xEC\xC1\xAA\xBD\xBA\xC5\xE6.bmp",  // "effect\옐로우젬스톤.bmp"
        };
        // The index relies on R(3) staying within 0 to 2, the bounds of the table.
        file = kGems[R(3)];
    } else if (k == 2) {
        file = std::rand() % 2 == 0 ? "effect\\melody_a.bmp" : "effect\\melody_b.bmp";
    } else if (k == 8) {
        // The added 1 makes the names start at 01: a draw of 4 gives spell_05.bmp.
        std::snprintf(name, sizeof name, "effect\\spell_%02d.bmp", R(8) + 1);
        file = name;
    }
    CEffectPrim* p = Launch(*this, 47, {file});
    if (!p) return;
    p->m_scale = 0;
    EffectBand& b = FirstBand(*p);
    // Kinds without a value of their own, such as 0, 2, 3 and anything above 9, take radius 3.
    b.m_radius = k == 1 ? 5 : k == 4 ? 15 : k == 6 ? 8 : k == 9 ? 1.5f : 3;
    b.m_seg[8] = 0;
    b.m_alpha = 200;
    b.m_center.x = m_pos.x;
    b.m_center.z = m_pos.z;
    b.m_shift.y = m_pos.y - 6;
    b.m_startAngle = static_cast<int16_t>(R(360));
    b.m_arc = 45;
    b.m_segDone[0] = 0;
    // This is the default for kinds the switch does not override, so it has to be set before the
    // switch.
    b.m_segDone[2] = 2;
    b.m_seg[7] = 0;
    switch (k) {
    case 2:
        // Kind 2 also turns on bands 1 to 3, at alpha 0. Their remaining fields are not set here.
        for (int i = 1; i < 4; ++i) p->m_band[i].m_on = 1, p->m_band[i].m_alpha = 0;
        break;
    case 3:
    case 7: b.m_segDone[2] = static_cast<uint8_t>(k); break;
    case 4: b.m_seg[9] = 10.0f; break;
    case 5:
    case 6: b.m_segDone[2] = 4; break;
    case 9:
        b.m_segDone[2] = 9;
        b.m_segDone[3] = 6;
        break;
    default: break;
    }
}

void CScriptedEffect::ScriptEffect689(int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    const int k = kind & 0xFF;
    // Launched without textures, because the names depend on the kind and the list is filled
    // below.
    CEffectPrim* p = Launch(*this, 128, {});
    if (!p) return;
    // Kinds beyond 3 are not passed; they take the last set.
    static const char* const kSets[4] = {"dust", "torch_red", "torch_green", "torch_violet"};
    const int set = k < 4 ? k : 3;
    // The count must match the numbered files of the set: dust01 to dust09, or 01 to 13 for a
    // torch colour.
    const int count = set == 0 ? 9 : 13;
    p->m_texCount = count;
    // Sizing the list to m_texCount first keeps the indexed writes below in bounds and the two
    // counts equal.
    p->m_textures.assign(count, nullptr);
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "effect\\%s%02d.bmp", kSets[set], i + 1);
        p->m_textures[i] = g_texMgr.GetTexture(name, 0);
    }
    p->m_scale = 0;
    EffectBand& b = FirstBand(*p);
    b.m_radius = ColorOr(*this, 1, 20);
    b.m_shift.y = m_pos.y - 10;
    b.m_segDone[2] = 4;
    b.m_arc = 135;
    b.m_seg[10] = 0;
    b.m_seg[8] = 0;
    b.m_alpha = k == 0 ? 100 : 130;
    b.m_center.x = m_pos.x;
    b.m_center.z = m_pos.z;
    b.m_startAngle = static_cast<int16_t>(R(360));
    b.m_segDone[0] = 0;
    // The band gets the kind itself, not the clamped set: kind 7 loads the violet torch textures
    // but stores 7 here.
    b.m_segDone[4] = static_cast<uint8_t>(k);
}

void CScriptedEffect::ScriptEffect348(const char* texture, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 82, {texture});
    if (!p) return;
    p->m_scale = 0;
    const int k = kind & 0xFF;
    EffectBand& b = FirstBand(*p);
    // One row holds the values that differ between kinds; everything assigned outside the row is
    // common to them, apart from m_segDone[4].
    struct Row {
        float radius, lift;
        uint8_t flag;
        float seg10;
        int16_t arc;  // negative: a random arc
    };
    // These values serve kinds with no case below, such as 0, 5 to 9 and 23 to 29.
    Row row{5, 10, 2, 0, 135};
    switch (k) {
    case 1: row = {8, 30, 0, 1.0f, 120}; break;
    case 2: row = {10, 10, 2, 0, 135}; break;
    case 3: row = {8, 30, 3, 2.0f, 155}; break;
    case 4: row = {6, 30, 0, 0, 135}; break;
    case 10:
    case 11: row = {ColorOr(*this, 0.7f, 70), 0, 10, 0, -1}; break;
    case 12: row = {ColorOr(*this, 1.2f, 120), 0, 12, 0, -1}; break;
    case 13: row = {ColorOr(*this, 3, 300), 0, 12, 0, -1}; break;
    case 14: row = {ColorOr(*this, 1, 30), 0, 4, 0, -1}; break;
    case 15: row = {ColorOr(*this, 1, 30), 0, 15, 0, -1}; break;
    case 16: row = {ColorOr(*this, 0.9f, 9.5f), 0, 5, 0, -1}; break;
    // Kind 17 is kind 16 at 85 percent: a colour value of 10 gives 9 and then 7.65, and without
    // one 9.5 becomes 8.075.
    case 17: row = {ColorOr(*this, 0.9f, 9.5f) * 0.85f, 0, 5, 0, -1}; break;
    case 18: row = {ColorOr(*this, 0.9f, 9), 0, 5, 0, -1}; break;
    case 19: row = {8, 30, 15, 0, -1}; break;
    case 20: row = {2.4f, 30, 0, 0, 135}; break;
    case 21: row = {24, 10, 4, 0, 90}; break;
    case 22: row = {4, 30, 16, 0, 135}; break;
    case 30: row = {24, 30, 19, 0, 135}; break;
    default: break;
    }
    b.m_radius = row.radius;
    b.m_shift.y = m_pos.y - row.lift;
    b.m_segDone[2] = row.flag;
    b.m_seg[10] = row.seg10;
    // The negative marker is resolved here, so a random arc is drawn once per launch and before
    // the start angle.
    b.m_arc = row.arc < 0 ? static_cast<int16_t>(R(360)) : row.arc;
    b.m_seg[8] = 0;
    b.m_alpha = 0;
    b.m_center.x = m_pos.x;
    b.m_center.z = m_pos.z;
    b.m_startAngle = static_cast<int16_t>(R(360));
    b.m_segDone[0] = 0;
    // Kind 4 stores 1 here, the same as kind 1, while keeping its own radius of 6 and arc of 135.
    b.m_segDone[4] = static_cast<uint8_t>(k == 4 ? 1 : k);
}

void CScriptedEffect::ScriptEffect283(const char* texture, int kind) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 49, {texture});
    if (!p) return;
    BandsOff(*p);
    const int k = kind & 0xFF;
    const int bands = k == 1 ? 1 : 2;
    for (int i = 0; i < bands; ++i) {
        EffectBand& b = p->m_band[i];
        b.m_on = 1;
        // Each band draws its own starting tick, so the two bands of a pair need not run in step.
        b.m_tick = R(11);
        b.m_seg[8] = 0;
        b.m_alpha = 0;
        b.m_center.x = m_pos.x;
        b.m_center.z = m_pos.z;
        b.m_arc = 45;
        b.m_segDone[0] = 0;
        b.m_segDone[2] = 2;
        b.m_seg[7] = 0;
        b.m_segDone[1] = static_cast<uint8_t>(k);
        if (k == 0) {
            b.m_radius = static_cast<float>(R(6) + 5);
            b.m_shift.y = m_pos.y;
        } else if (k == 1) {
            // Tenths are added to a base of 3, so a draw of 19 gives 4.9.
            b.m_radius = static_cast<float>(R(20)) * 0.1f + 3;
            b.m_shift.y = m_pos.y - 5;
        }
    }
}
