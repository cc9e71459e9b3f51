// The skill use packet: the user turns toward what it aimed at, takes the skill's
// motion or shouts it, and a successful use shows the skill's effects and sounds.
#include "game/game_mode.h"

#include <cmath>
#include <cstdlib>

#include "actor/skill_tables.h"
#include "actor/skill_unit.h"
#include "actor/tol_effect.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "resource/wave.h"
#include "session/session.h"
#include "ui/window_factory.h"
#include "world/world.h"
#include "platform/text/cp949_literal.h"

using namespace tol::text::literals;

using tol::ByteReader;

namespace {

// Turns one skill use packet into facing, motion, effects and sounds. Zc_SkillUsed decodes it,
// finds the user and the target, acts on the user, and stops there if the result is 0. Otherwise
// it looks the skill up in the tables in a fixed order, and the first table that holds it ends the
// search; a skill in none of them goes to UsedSkillRow. There the Row helper launches effects and
// remembers the latest one, so that the follow-up calls At, WithId and Level reach it. Either
// actor may be missing, so rows test for the ones they need.
struct Pair {
    int skill, effect;
};
// In kUserAndSound and kTargetAndSound the effect is a number to launch; in kSounds it is only a
// condition and nothing is launched.
struct Sounded {
    int skill, effect;
    const char* sound;
};

// Searched first, so a skill listed here gets nothing from the later tables or UsedSkillRow, even
// when the user is not found.
constexpr Pair kOnUser[] = {
    {7, 17},     {8, 11},     {31, 39},    {32, 40},    {33, 41},    {45, 153},   {73, 112},   {8238, 112}, {74, 76},
    {8222, 76},  {75, 75},    {81, 62},    {111, 98},   {459, 98},   {114, 104},  {142, 309},  {2016, 309}, {155, 311},
    {157, 169},  {162, 174},  {163, 177},  {164, 173},  {165, 175},  {166, 179},  {167, 178},  {168, 172},  {169, 176},
    {173, 183},  {196, 215},  {201, 214},  {205, 213},  {214, 276},  {252, 252},  {255, 251},  {257, 222},  {8219, 222},
    {262, 253},  {276, 244},  {350, 456},  {506, 456},  {373, 383},  {378, 493},  {380, 386},  {383, 389},  {384, 390},
    {390, 392},  {403, 505},  {406, 409},  {413, 435},  {475, 496},  {504, 625},  {505, 626},  {517, 626},  {516, 637},
    {539, 636},  {541, 622},  {578, 220},  {1002, 599}, {2003, 441}, {2027, 771}, {2036, 837}, {2046, 725}, {2209, 799},
    {2262, 777}, {2267, 183}, {2268, 779}, {2325, 910}, {2461, 934}, {2494, 911}, {2495, 911}, {2496, 911}, {2497, 911},
    {8004, 505}, {8008, 571}, {8010, 564}, {8011, 564}, {8016, 183}, {8026, 961}, {8039, 962},
};
constexpr Pair kOnTarget[] = {
    {6, 67},    {29, 37},    {690, 37},   {2042, 37},  {8240, 37}, {30, 38},    {34, 42},    {689, 42},   {2041, 42},
    {8239, 42}, {35, 66},    {50, 18},    {53, 21},    {66, 84},   {67, 88},    {68, 86},    {72, 78},    {76, 87},
    {78, 85},   {88, 28},    {108, 101},  {112, 103},  {138, 125}, {141, 125},  {139, 126},  {215, 269},  {343, 269},
    {216, 270}, {217, 271},  {218, 272},  {234, 300},  {235, 300}, {236, 300},  {237, 300},  {256, 248},  {277, 234},
    {280, 255}, {1018, 255}, {281, 256},  {1008, 256}, {282, 257}, {1019, 257}, {283, 258},  {1017, 258}, {289, 235},
    {342, 453}, {402, 403},  {408, 408},  {536, 635},  {693, 699}, {694, 91},   {1005, 602}, {2045, 112}, {2052, 753},
    {2057, 87}, {2201, 802}, {2207, 797}, {2275, 785},
};
// Sounds alone: effect 0 none, -1 needs the user, -2 needs the target.
constexpr Sounded kSounds[] = {
    {306, 0, "effect\\자장가.wav"_cp949},
    {307, 0, "effect\\김서방돈.wav"_cp949},
    {308, 0, "effect\\영원의 혼돈.wav"_cp949},
    {309, 0, "effect\\전장의.wav"_cp949},
    {310, 0, "effect\\니벨룽겐의 반지.wav"_cp949},
    {311, 0, "effect\\로키.wav"_cp949},
    {312, 0, "effect\\심연속으로.wav"_cp949},
    {313, 0, "effect\\불사신.wav"_cp949},
    {320, 0, "effect\\석양의 어쌔신.wav"_cp949},
    {321, 0, "effect\\브라기의 시.wav"_cp949},
    {322, 0, "effect\\이둔의 사과.wav"_cp949},
    {327, 0, "effect\\흥얼거림.wav"_cp949},
    {328, 0, "effect\\나를잊지말아요.wav"_cp949},
    {329, 0, "effect\\행운의.wav"_cp949},
    {330, 0, "effect\\당신을 위한 서비스.wav"_cp949},
    {488, 0, "effect\\헤르모드의 지팡이.wav"_cp949},
    {500, 0, "effect\\플립.wav"_cp949},
    {508, 0, "effect\\크래커.wav"_cp949},
    {527, 0, "effect\\다다미뒤집기.wav"_cp949},
    {692, -1, "effect\\2008cat.wav"},
    {695, -1, "dream_device_edq.wav"},
    {1013, -1, "effect\\ef_entry.wav"},
    {2035, -1, "effect\\HALLUCINATIONWALK.wav"},
    {2053, -1, "effect\\바실리카.wav"_cp949},
    {2206, -1, "effect\\wl_recognizedspell.wav"},
    {2240, 0, "wolf_attack.wav"},
    {2241, 0, "wolf_stand.wav"},
    {2285, 0, "effect\\reproduce.wav"},
    {2286, 0, "effect\\autoshadow.wav"},
    {2290, 0, "effect\\invisibility.wav"},
    {2420, -2, "effect\\세이렌의목소리.wav"_cp949},
    {2482, 0, "effect\\G가시나무덫.wav"_cp949},
};
// Effect and sound go together: with no user there is no sound either. kTargetAndSound works the
// same way for the target.
constexpr Sounded kUserAndSound[] = {
    {349, 455, "effect\\mon_폭기.wav"_cp949},
    {387, 391, "effect\\EF_IncAgility.wav"},
    {698, 717, "effect\\wewish.wav"},
    {2001, 756, "effect\\닌자_던지기.wav"_cp949},
    {2014, 756, "effect\\닌자_던지기.wav"_cp949},
    {2013, 538, "_heal_effect.wav"},
    {2019, 538, "effect\\흡기.wav"_cp949},
    {2028, 768, "effect\\t_낙법.wav"_cp949},
    {2264, 778, "effect\\F_SIDESLIDE.wav"},
    {2265, 778, "effect\\B_SIDESLIDE.wav"},
    {2269, 543, "effect\\ef_decagility.wav"},
    {2273, 782, "effect\\mon_금강불괴.wav"_cp949},
    {2274, 500, "effect\\t_등록.wav"_cp949},
    {2289, 811, "effect\\bodypaint.wav"},
    {2291, 812, "effect\\deadlyinfect.wav"},
    {2311, 886, "effect\\LG_REFLECTDAMAGE.wav"},
    {2313, 886, "effect\\LG_REFLECTDAMAGE.wav"},
    {2315, 886, "effect\\LG_SHIELDSPELL.wav"},
    {2318, 908, "effect\\LG_PRESTIGE.wav"},
    {2333, 886, "effect\\SR_CRESCENTELBOW.wav"},
    {2335, 886, "effect\\SR_LIGHTNINGWALK.wav"},
    {2338, 886, "effect\\SR_RAISINGDRAGON.wav"},
    {2347, 886, "effect\\샤프슈팅.wav"_cp949},
    {2348, 886, "effect\\mon_탄지신통.wav"_cp949},
    {2478, 391, "effect\\G카트부스트.wav"_cp949},
};
constexpr Sounded kTargetAndSound[] = {
    {463, 543, "effect\\T_보조마법.wav"_cp949},
    {464, 542, "effect\\T_치잉.wav"_cp949},
    {482, 521, "effect\\마법력 증폭.wav"_cp949},
    {489, 500, "effect\\priest_slowpoison.wav"},
    {2021, 768, "effect\\수둔.wav"_cp949},
    {2039, 441, "effect\\AB_ancilla.wav"},
    {2047, 66, "lauagnus.wav"},
    {2048, 66, "lauagnus.wav"},
    {2050, 719, "effect\\AB_renovatio.wav"},
    {2292, 813, "effect\\enervation.wav"},
    {2293, 814, "effect\\groomy.wav"},
    {2294, 815, "effect\\ignorance.wav"},
    {2295, 816, "effect\\laziness.wav"},
    {2296, 817, "effect\\unlucky.wav"},
    {2297, 818, "effect\\weakness.wav"},
    {2350, 847, "effect\\스윙댄스.wav"_cp949},
    {2351, 847, "effect\\연인들을위한심포니.wav"_cp949},
    {2352, 847, "effect\\AB_judex.wav"},
    {2381, 848, "effect\\풍차를향해돌격.wav"_cp949},
    {2382, 848, "effect\\메아리의노래.wav"_cp949},
    {2423, 861, "effect\\순환하는자연의소리.wav"_cp949},
    {2424, 862, "effect\\AB_ancilla.wav"},
    {2425, 864, "effect\\AB_renovatio.wav"},
    {2427, 868, "effect\\마나의노래.wav"_cp949},
    {2428, 866, "effect\\워그와함께춤을.wav"_cp949},
    {2430, 870, "effect\\새터데이나이트피버.wav"_cp949},
    {2431, 872, "effect\\SR_LIGHTNINGWALK.wav"},
    {2432, 874, "effect\\멜로디오브싱크.wav"_cp949},
    {2433, 876, "effect\\비욘드오브워크라이.wav"_cp949},
    {2434, 878, "effect\\언리미티드허밍보이스.wav"_cp949},
};

// For these the packet's target field is a packed map cell, not an actor id, so no target actor is
// looked up.
constexpr int kCellSkills[] = {12, 18, 21, 70, 79, 83, 85, 89, 110, 478};
constexpr int kNoPoseSkills[] = {263, 272, 273, 371, 2327, 2328, 2329};

// A linear search: the first row with the number wins, and null means that the skill is not in the
// table.
template <class T, size_t N>
const T* Find(const T (&table)[N], int skill) {
    for (const T& row : table)
        if (row.skill == skill) return &row;
    return nullptr;
}

bool In(std::initializer_list<int> ids, int id) {
    for (int i : ids)
        if (i == id) return true;
    return false;
}

// The height is negated for the y argument, so 150 is passed as -150.
void Sound(const char* file, float height = 0) { PlayWave(file, 0.0f, -height, 0.0f, 250, 40, 1.0f); }

// What the per-skill rows do to the user U and the target T.
struct Row {
    CGameMode& mode;
    CGameActor* u;
    CGameActor* t;
    // The effect from the latest On; At, WithId and Level act on it and do nothing while it is
    // null.
    CTolEffect* last = nullptr;

    // Stores the result even when it is null, so after a failed launch the next position can't go
    // to the effect before it.
    CTolEffect* On(CGameActor* a, int effect) { return last = zc::Launch(a, effect); }
    void At(const vector3d& pos) {
        if (last) last->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&pos));
    }
    void WithId(const CGameActor* a) {
        if (!last || !a) return;
        // AM_SETPOS carries an actor id here, not a place: the y part holds the id, and x and z
        // are 0.
        vector3d v(0.0f, static_cast<float>(a->m_aid), 0.0f);
        last->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&v));
    }
    void Level(int k) {
        if (last) last->SendMsg(nullptr, AM_EFFECT_LEVEL, k);
    }
    // Removing before launching keeps a repeated use from piling up copies; last then points at
    // the new effect.
    void Restart(CGameActor* a, int effect) {
        zc::RemoveEffect(a, effect);
        On(a, effect);
    }
    // Unlike Restart it removes until none is left, so it relies on RemoveEffect dropping at least
    // one match per call.
    void Clear(CGameActor* a, int effect) {
        while (a && a->HasEffect(effect)) zc::RemoveEffect(a, effect);
    }
    void Quake() { mode.SendMsg(MM_QUAKE, 0); }
    // Uses the user without a test, so callers must have checked it.
    void Motion(int a, int b, int c, int d, int e, int f, int g, int h) { u->SetTimedMotion(a, b, c, d, e, f, g, h); }
    void Number(CGameActor* a, int value, uint32_t colour) {
        // A colour such as 0xFF00FF00 turns negative as int32_t and is sign-extended where
        // intptr_t is wider. The actor must not be null.
        a->SendMsg(nullptr, AM_DAMAGE, value, static_cast<intptr_t>(static_cast<int32_t>(colour)), 114);
    }
};

}  // namespace

void CGameMode::Zc_SkillUsed(const uint8_t* packet, size_t length) {
    if (length < 15) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int skill = in.u16();
    const int raw = in.i16();
    const uint32_t targetField = in.u32();
    const uint32_t source = in.u32();
    const int result = in.u8();
    // The level is held to 1 to 10, but skill 9 has only the lower bound: raw 25 gives 25 for
    // skill 9 and 10 for the others, and raw 0 gives 1. The unclamped raw is kept because some
    // skills use it as an amount.
    const int level = skill == 9 ? std::max(raw, 1) : std::clamp(raw, 1, 10);
    CSession& s = g_session;
    const bool own = source == static_cast<uint32_t>(s.m_aid);
    CGameActor* u = zc::ActorOf(m_world, source);

    bool acted = false;
    if (u) {
        if (skill == 249 || skill == 8220) u->SetState(2);
        if (s.IsMonsterActor(u) || skill == 9) {
            int action = -1, loop = 0;
            s.GetMonsterSkillInfo(s.GetJobName(u->GetJob()), skill, &action, &loop);
            // If no action is found for this skill, acted stays false and the user takes the
            // ordinary pose below.
            if (action != -1) {
                u->SetAction(action * 8 - 8, 1, loop == 0 ? 1 : 0);
                acted = true;
            }
        } else {
            // Skills 334 and 335 shout with the target id instead of the raw number.
            SendMsg(MM_SKILL_SHOUT, skill, reinterpret_cast<intptr_t>(u),
                    skill == 334 || skill == 335 ? static_cast<intptr_t>(targetField) : raw);
        }
    }
    if (!acted && u &&
        std::find(std::begin(kNoPoseSkills), std::end(kNoPoseSkills), skill) == std::end(kNoPoseSkills)) {
        int pose = GetSkillUseMotion(skill).state;
        // Pose 1 is used only if the user is already in state 1; otherwise 7 stands in for it.
        if (pose == 1 && u->m_stateId != 1) pose = 7;
        u->SetState(pose);
    }

    CGameActor* t = nullptr;
    CSkill* unit = nullptr;
    if (std::find(std::begin(kCellSkills), std::end(kCellSkills), skill) != std::end(kCellSkills)) {
        if (u) {
            float x = 0, z = 0;
            // The x cell is in the high 16 bits and y in the low ones: 0x00960064 is cell 150,
            // 100.
            CellToWorld(static_cast<int>(targetField >> 16), static_cast<int>(targetField & 0xFFFF), &x, &z);
            u->FaceToward(x, z);
        }
    } else if (skill == 124 || skill == 131) {
        // Here the field is the id of a skill unit, which cases 124 and 131 of UsedSkillRow use
        // later.
        unit = m_world ? m_world->GetSkillByAid(targetField) : nullptr;
        if (unit && u) u->FaceToward(unit->m_pos.x, unit->m_pos.z);
    } else {
        if (skill == 244 && own) {
            g_windowMgr.DeleteWindow(WID_HOMUNINFOWND);
            g_windowMgr.DeleteWindow(WID_HOMUNSKILLLISTWND);
            s.ClearHomunStatus();
            s.m_hasHomun = 0;
        }
        t = zc::ActorOf(m_world, targetField);
        // A user aiming at itself has no direction to turn to.
        if (u && t && u != t) u->FaceToward(t->m_pos.x, t->m_pos.z);
    }
    // The state, motion and facing set above apply whatever the result is; the effects and sounds
    // launched below need a nonzero one.
    if (result == 0) return;

    Row r{*this, u, t};
    if (const Pair* p = Find(kOnUser, skill)) {
        if (u) r.On(u, p->effect);
        return;
    }
    if (const Pair* p = Find(kOnTarget, skill)) {
        if (t) r.On(t, p->effect);
        return;
    }
    if (const Sounded* p = Find(kSounds, skill)) {
        if ((p->effect == -1 && !u) || (p->effect == -2 && !t)) return;
        Sound(p->sound);
        return;
    }
    // These two need no actor and differ from kSounds by their height, which that table has no
    // column for.
    if (skill == 420) return Sound("effect\\T_낙법.wav"_cp949, 150);
    if (skill == 493) return Sound("effect\\T_피링.wav"_cp949, 100);
    if (const Sounded* p = Find(kUserAndSound, skill)) {
        if (!u) return;
        r.On(u, p->effect);
        Sound(p->sound);
        return;
    }
    if (const Sounded* p = Find(kTargetAndSound, skill)) {
        if (!t) return;
        r.On(t, p->effect);
        Sound(p->sound);
        return;
    }
    UsedSkillRow(skill, raw, level, own, source, targetField, u, t, unit);
}

// Gets both numbers: raw for amounts and thresholds, level where a row needs the clamped one. The
// unit can be set only for skills 124 and 131, and t is null for those and for the cell skills.
void CGameMode::UsedSkillRow(int skill, int raw, int level, bool own, uint32_t source, uint32_t targetField,
                             CGameActor* u, CGameActor* t, CSkill* unit) {
    Row r{*this, u, t};
    const bool U = u != nullptr, T = t != nullptr, UT = U && T;
    // The rows down to 2515 name their actors in the condition. When one is missing, control runs
    // on to the switch, which has no case for these numbers, so nothing happens.
    if (In({60, 495}, skill) && U) return r.Restart(u, 130);
    if (In({113, 486}, skill) && U) return r.Restart(u, 128);
    if (skill == 258 && U) return r.Restart(u, 250);
    if (skill == 357 && U) return r.Restart(u, 369);
    // The comma operator runs the calls left to right, so an At written after an On reaches that
    // effect; the cast drops the last result.
    if (In({361, 691}, skill) && T) return (void)(r.On(t, 375), r.On(t, 440));
    if (skill == 375 && T) return (void)(r.On(t, 406), r.On(t, 380));
    if (In({431, 432, 433}, skill) && U) return (void)(r.Restart(u, 488), r.Restart(u, 543));
    if (skill == 476 && T) return (void)(r.On(t, 495), r.At(t->m_pos));
    if (skill == 479 && T) return (void)(r.On(t, 300), r.On(t, 500));
    if (skill == 513 && T) return (void)(r.On(t, 627), r.At(t->m_pos));
    if (In({2015, 2018}, skill) && U) return (void)(r.On(u, 756), r.On(u, 441));
    if (skill == 2020 && UT) return (void)(r.On(u, 538), r.On(u, 441), r.On(t, 538), r.On(t, 441));
    if (skill == 2026 && T) return (void)(r.On(t, 21), r.On(t, 768));
    if (skill == 2205 && T) return (void)(r.On(t, 729), r.On(t, 466));
    if (skill == 2230 && UT) return (void)(r.On(u, 751), r.At(t->m_pos));
    if (skill == 2298 && T) return (void)(r.On(t, 820), r.At(t->m_pos));
    if (skill == 2476 && U) return (void)(r.On(u, 435), r.On(u, 886));
    if (skill == 2515 && T) return (void)(r.On(t, 859), r.On(t, 88));
    if (skill == 8002) {
        if (U) r.On(u, 456);
        if (T) r.On(t, 456);
        return;
    }
    switch (skill) {
    case 9:
        // Shows level, which for skill 9 is raised to at least 1 but not capped at 10.
        if (T) r.Number(t, level, 0xFF0000FF);
        break;
    case 16:
        if (!T) break;
        r.On(t, 23);
        // The sound is placed relative to the player: x is the target's x minus the player's, and
        // z likewise. Without a player there is no origin, and it is not played.
        if (CGameActor* player = zc::PlayerOf(m_world))
            PlayWave("_stonecurse.wav", t->m_pos.x - player->m_pos.x, 0.0f, t->m_pos.z - player->m_pos.z, 250, 40,
                     1.0f);
        break;
    case 28:
    case 334:
    case 2043:
    case 2051:
    case 8001:
        if (!T) break;
        // Tested from the top down, so the largest step reached wins: 199 gives 7, 200 gives 312,
        // 2000 gives 313 and 4000 gives 325. It has to be raw, since level never passes 10 for
        // these skills.
        r.On(t, raw >= 4000 ? 325 : raw >= 2000 ? 313 : raw >= 200 ? 312 : 7);
        r.Number(t, raw, 0xFF00FF00);
        break;
    case 54:
        if (!T) break;
        r.On(t, 77);
        if (CSession::IsPlayerJobId(t->GetJob())) r.On(t, 140);
        break;
    case 61:
        if (!U) break;
        // The gauge value grows with raw: 5 gives 2000. For other users the gauge is turned off
        // again right after the state is set, so it is left on only for the player's own actor.
        u->SendMsg(nullptr, AM_CAST_GAUGE, raw * 400);
        u->SetState(13);
        if (!own) u->SendMsg(nullptr, AM_CAST_GAUGE_OFF);
        break;
    case 71:
        if (T && g_serviceType == ServiceType::Korea) r.On(t, 136);
        break;
    case 124:
        if (unit) unit->LaunchEffect(100);
        break;
    case 131:
        if (!U || !unit) break;
        unit->LaunchEffect(111);
        if (CGameObject* falcon = u->Falcon())
            falcon->SendMsg(nullptr, AM_FLY_TO, reinterpret_cast<intptr_t>(&unit->m_pos));
        break;
    case 175:
        if (U) {
            // The effect is launched on the player's own actor, whoever used the skill, and then
            // given the user's position.
            r.On(zc::PlayerOf(m_world), 185);
            r.At(u->m_pos);
        }
        break;
    case 211:
        if (!T) break;
        if (own) zc::Chat(zc::Format(1617, "sd", GetActorName(t->m_aid).c_str(), raw), 0xC8C8FF, 15);
        r.On(t, 274);
        // Has to come before 268 is launched, because At reaches only the latest effect, here 274.
        r.At(t->m_pos);
        r.On(t, 268);
        break;
    case 231:
        if (!UT) break;
        r.On(u, 299);
        r.At(t->m_pos);
        r.Level(level);
        break;
    case 249:
    case 356:
    case 8204:
    case 8220:
        if (U) u->SendMsg(nullptr, AM_SHOW_EFFECT336);
        break;
    case 268:
        if (!U) break;
        Sound("effect\\mon_맹룡과강.wav"_cp949);
        r.Quake();
        r.Restart(u, 254);
        r.On(u, 261);
        r.Motion(96, 0, 0, 96, 0, 1, 20, 0);
        break;
    case 269:
        if (U) r.Motion(96, 3, 3, 96, 3, 1, 3000, 0);
        break;
    case 270:
        if (!U) break;
        r.Quake();
        Sound("effect\\mon_폭기.wav"_cp949);
        r.Restart(u, 203);
        r.On(u, 261);
        u->SetPoseSpeed(30);
        r.Motion(96, 1, 2, 96, 2, 1, 1000, 0);
        break;
    case 318:
    case 326:
        if (!U) break;
        // The two skills share a case but not a motion, and only the player's own use shows 295 or
        // 296.
        if (skill == 318)
            r.Motion(96, 4, 5, 96, 4, 1, 1800, 1);
        else
            r.Motion(96, 0, 0, 96, 0, 1, 1200, 0);
        if (own) r.On(u, skill == 318 ? 295 : 296);
        break;
    case 335:
        if (!T) break;
        r.On(t, 253);
        r.Number(t, raw, 0xFF0000FF);
        break;
    case 355:
        if (!U) break;
        r.Restart(u, 367);
        r.Restart(u, 474);
        r.Motion(32, 0, 5, 32, 5, 1, 1000, 0);
        Sound("effect\\오라 블레이드.wav"_cp949);
        break;
    case 359:
    case 360:
    case 8206:
        if (!U) break;
        r.Restart(u, 368);
        r.Quake();
        Sound("effect\\버서크.wav"_cp949);
        break;
    case 364:
        if (!UT) break;
        r.Motion(88, 0, 3, 88, 3, 1, 1000, 0);
        r.On(u, 378);
        // Placed between the launches so that 378 gets the target's position and 379 stays as
        // launched on the target.
        r.At(t->m_pos);
        r.On(t, 379);
        break;
    case 366:
        if (!T) break;
        r.Restart(t, 382);
        Sound("effect\\마법력 증폭.wav"_cp949);
        break;
    case 374:
    case 396:
        if (!UT) break;
        r.On(u, skill == 374 ? 384 : 395);
        // The target's id goes to 384 or 395, not to the pair launched after it.
        r.WithId(t);
        r.On(u, skill == 374 ? 385 : 396);
        r.On(t, skill == 374 ? 385 : 396);
        if (skill == 374) r.On(u, 407), r.On(t, 407);
        break;
    case 389:
        if (U) u->SendMsg(nullptr, AM_SMOKE);
        break;
    case 395:
        // The effect is not doubled while the user has 394, yet the sound plays on each use, even
        // with no user.
        if (U && !u->HasEffect(394)) r.On(u, 394);
        Sound("effect\\달빛.wav"_cp949);
        break;
    case 411:
        if (!U) break;
        // With 443 present 444 is added; with neither 443 nor 442, 442 starts; with 442 alone
        // nothing is launched.
        if (u->HasEffect(443))
            r.On(u, 444);
        else if (!u->HasEffect(442))
            r.On(u, 442);
        break;
    case 425:
        if (!U) break;
        Sound("effect\\T_바람방출.wav"_cp949);
        r.Clear(u, 461);
        r.On(u, 461);
        // The effect number depends on the clamped level: level 1 gives 467 and level 10 gives
        // 476. An unclamped raw could run into the numbers of unrelated effects.
        r.Clear(u, 466 + level);
        r.On(u, 466 + level);
        break;
    case 426:
        if (!U) break;
        r.On(u, 446);
        r.Clear(u, 445);
        break;
    case 428:
    case 429:
    case 430:
        if (!UT) break;
        r.Restart(u, 418);
        r.Restart(u, 544);
        r.On(u, 572);
        break;
    case 434:
        if (!T) break;
        Sound("effect\\T_등록.wav"_cp949);
        r.Restart(t, 543);
        break;
    case 444:
        if (!U) break;
        Sound("effect\\T_변신.wav"_cp949);
        r.Quake();
        break;
    case 445:
    case 447:
    case 448:
    case 449:
    case 450:
    case 451:
    case 452:
    case 453:
    case 454:
    case 455:
    case 456:
    case 457:
    case 458:
    case 460:
    case 461:
    case 494:
    case 572:
    case 573:
    case 574:
    case 575:
        if (!T) break;
        r.On(t, 503);
        // WithId has to come before Restart, which makes 424 the latest effect; as it stands 503
        // gets the id.
        r.WithId(t);
        r.Restart(t, 424);
        break;
    case 446:
        if (!UT) break;
        r.On(u, 541);
        r.At(t->m_pos);
        // A fixed 4, not the level from the packet. It goes to 541, as does the position; 220 gets
        // neither.
        r.Level(4);
        r.On(t, 220);
        break;
    case 462:
        if (!T) break;
        Sound("effect\\priest_resurrection.wav");
        r.On(t, 543);
        r.On(t, 590);
        break;
    case 465:
        if (!T) break;
        Sound("effect\\T_마법반사.wav"_cp949);
        r.Restart(t, 419);
        r.On(t, 542);
        break;
    case 470:
        if (!T) break;
        Sound("effect\\T_슈웃.wav"_cp949, 50);
        r.Restart(t, 420);
        r.On(t, 589);
        break;
    case 471:
        if (!T) break;
        Sound("effect\\T_공격력.wav"_cp949);
        r.Restart(t, 427);
        break;
    case 472:
        if (!T) break;
        Sound("effect\\T_방어형.wav"_cp949);
        r.Quake();
        r.Restart(t, 254);
        // 254 and 261 are the pair that skill 268 puts on its user; here they go on the target,
        // with no timed motion.
        r.On(t, 261);
        break;
    case 487:
        if (U) r.On(u, 500);
        Sound("effect\\ac_concentration.wav");
        break;
    case 555:
        // User and target are handled apart, so either one alone still gets its message; 344 is
        // for the target.
        if (U) u->SendMsg(nullptr, AM_SMOKE);
        if (T) {
            t->SendMsg(nullptr, AM_SMOKE);
            r.On(t, 344);
        }
        break;
    case 1010:
        if (!UT) break;
        r.Motion(96, 4, 5, 96, 4, 1, 1800, 1);
        Sound("amon_ra_die01.wav");
        r.On(u, 606);
        r.At(t->m_pos);
        break;
    case 1011:
        if (!UT) break;
        u->SendMsg(nullptr, AM_ATTACH, 30);
        Sound("effect\\vallentine.wav");
        r.On(u, 607);
        r.At(t->m_pos);
        break;
    case 2009:
        if (!U) break;
        r.Quake();
        r.On(u, 731);
        Sound("dragon_h.wav");
        break;
    case 2011:
        if (!U) break;
        r.On(u, 441);
        r.On(u, 749);
        Sound("effect\\ef_soulstrike.wav");
        break;
    case 2017:
        // Effect 17 depends on the user alone; the shake, the sound and the other two effects
        // depend on the target alone.
        if (U) r.On(u, 17);
        if (T) {
            r.Quake();
            Sound("effect\\mon_맹룡과강.wav"_cp949);
            r.On(t, 263);
            r.On(t, 330);
        }
        break;
    case 2029:
        if (!U) break;
        r.Quake();
        Sound("effect\\mon_맹룡과강.wav"_cp949);
        r.On(u, 263);
        r.On(u, 330);
        break;
    case 2054:
        if (!T) break;
        Sound("effect\\AB_duplelight.wav");
        // A target that already has 833 is not given another, and the message is sent only when
        // the launch succeeded. AM_SETPOS carries the plain number 2 in x here, not a position.
        if (!t->HasEffect(833) && r.On(t, 833)) {
            vector3d two(2.0f, 0.0f, 0.0f);
            r.last->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&two));
        }
        break;
    case 2204:
        if (!UT) break;
        for (int i = 0; i < 10; ++i) {
            // Each pass has a 36 degree slice and picks a random whole degree in it: i = 3 gives
            // 108 to 143. The ten effects therefore spread round the whole circle, one to a slice.
            const float a = static_cast<float>(36 * i + std::rand() % 36) * 3.141592f / 180.0f;
            r.On(u, 801);
            // A point 80 units from the user at the user's own height; each At reaches the effect
            // launched just before it.
            r.At(vector3d(u->m_pos.x + 80 * std::cos(a), u->m_pos.y, u->m_pos.z + 80 * std::sin(a)));
        }
        Sound("jack_frost.wav");
        break;
    case 2263:
        if (!U) break;
        Sound("effect\\HOVERING.wav");
        r.On(u, 543);
        r.On(u, 778);
        break;
    case 2287:
        if (!U) break;
        Sound("effect\\shadowform.wav");
        r.On(u, 826);
        // Works with ids instead of actors, so it runs even if the target actor is not found. Both
        // ids travel in one vector, user in x and target in y, and a 0 for either skips effect
        // 819.
        if (source != 0 && targetField != 0 && r.On(u, 819)) {
            vector3d ids(static_cast<float>(source), static_cast<float>(targetField), 0.0f);
            r.last->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(&ids));
        }
        break;
    case 2334:
        if (!U) break;
        r.On(u, 886);
        r.Motion(96, 3, 3, 96, 3, 1, 3000, 0);
        Sound("effect\\SR_CURSEDCIRCLE.wav");
        break;
    case 2337:
        if (!U) break;
        r.On(u, 435);
        r.On(u, 886);
        Sound("effect\\SR_WINDMILL.wav");
        break;
    case 2341:
    case 2345:
    case 2346:
        if (!UT) break;
        r.On(u, 886);
        r.On(t, 886);
        Sound(skill == 2341   ? "effect\\SR_POWERVELOCITY.wav"
              : skill == 2345 ? "_heal_effect.wav"
                              : "effect\\세크리파이스.wav"_cp949);
        break;
    case 2342:
        if (!UT) break;
        r.On(u, 886);
        r.On(u, 892);
        r.At(t->m_pos);
        Sound("effect\\SR_CRESCENTELBOW.wav");
        break;
    case 2383:
        if (!UT) break;
        r.On(t, 849);
        // Each effect gets the id of the actor it was launched on, so each WithId directly follows
        // its own On.
        r.WithId(t);
        r.On(u, 849);
        r.WithId(u);
        Sound("effect\\하모나이즈.wav"_cp949);
        break;
    case 2421:
        if (!T) break;
        r.On(t, 861);
        r.On(t, 853);
        Sound("effect\\사망의골짜기에서.wav"_cp949);
        break;
    case 2445:
        if (!U) break;
        r.On(u, 886);
        r.On(u, 441);
        Sound("effect\\S스펠피스트.wav"_cp949);
        Sound("effect\\S파이어워크.wav"_cp949);
        Sound("effect\\S일렉트릭워크.wav"_cp949);
        break;
    case 2451:
        if (!U) break;
        Sound("effect\\S스트라이킹.wav"_cp949);
        r.On(u, 886);
        r.On(u, 441);
        break;
    case 2455:
        if (!T) break;
        r.On(t, 886);
        r.On(t, 441);
        Sound("effect\\S포이즌버스터.wav"_cp949);
        r.On(t, 931);
        // Only 931, the latest effect, gets the id; 886 and 441 stay as launched.
        r.WithId(t);
        break;
    case 2477:
        if (!UT) break;
        r.On(u, 886);
        r.On(u, 913);
        r.At(t->m_pos);
        Sound("effect\\G카트캐논.wav"_cp949);
        r.On(u, 439);
        // 439 is now the latest effect and needs the position for itself; the first At reached
        // only 913.
        r.At(t->m_pos);
        break;
    case 2480:
        if (!UT) break;
        Sound("effect\\S바큠익스트림.wav"_cp949);
        r.On(t, 216);
        // The reverse of the usual pairing: the effect is launched on the target and given the
        // user's position.
        r.At(u->m_pos);
        break;
    case 2481:
        if (!UT) break;
        // This is the use packet's share of skill 2481; Zc_SkillHit2 adds effect 901 and another
        // sound through SkillHitEffects.
        Sound("effect\\G스포어익스플로젼.wav"_cp949);
        r.On(u, 914);
        r.At(t->m_pos);
        r.Level(4);
        break;
    case 2492:
        if (!U) break;
        r.On(u, 886);
        r.Quake();
        Sound("effect\\G하울링오브만드라고라.wav"_cp949);
        break;
    case 2493:
        if (!UT) break;
        r.On(u, 886);
        r.On(u, 439);
        r.At(t->m_pos);
        Sound("effect\\G스포어익스플로젼.wav"_cp949);
        break;
    case 2517:
        if (!U) break;
        r.On(u, 886);
        r.On(u, 894);
        Sound("effect\\SR_HOWLINGOFLION.wav");
        break;
    case 8005:
    case 8006:
        // The sound needs neither actor, and each actor found gets the effect on its own: 570 for
        // 8005, 569 for 8006.
        Sound(skill == 8005 ? "effect\\h_castling.wav" : "effect\\h_defence.wav");
        if (U) r.On(u, skill == 8005 ? 570 : 569);
        if (T) r.On(t, skill == 8005 ? 570 : 569);
        break;
    default: break;
    }
}
