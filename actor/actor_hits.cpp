// What an attack report shows: the attacker's motion at once, the target's hits queued
// as delayed messages, and the floating damage digits attached to the actor.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "actor/actor_seams.h"
#include "actor/tol_effect.h"
#include "actor/actor_world.h"
#include "actor/game_actor.h"
#include "actor/msg_effect.h"
#include "actor/skill_tables.h"
#include "app/client_info.h"
#include "platform/os/clock.h"
#include "resource/act_res.h"
#include "resource/wave.h"
#include "session/session.h"
#include "session/skill_info.h"
#include "world/world.h"

namespace {

// A report with more hits than this is treated as a single hit, not cut down to 36.
constexpr int kMaxHits = 36;
// Milliseconds between the queued hits of one report.
constexpr uint32_t kHitSpacing = 200;
constexpr int kMaxDigitValue = 999999;
// Digits of this kind replace those already on the actor; numbers of other kinds may stand side by
// side.
constexpr int kReplacedDigitKind = 22;

uint32_t Now() { return tol::os::timeGetTime(); }

bool JobIn(int job, std::initializer_list<int> jobs) { return std::find(jobs.begin(), jobs.end(), job) != jobs.end(); }

// The table's duration plus 10; without a duration source the life is just 10.
int EffectLife(int effectId) { return CallSeamOr(GetActorEffectSeam().effectDuration, 0, effectId) + 10; }

// The effect shown and the effect whose duration sets the life are separate, because skill 89 may
// show 708 for as long as 89 would last.
void LauncherAt(const vector3d& at, int effectId, int lifeOf) {
    CallSeam(GetPlayerGameSeam().makeEffectLauncher, at, effectId, EffectLife(lifeOf), 0);
}

void PlayAtListener(const char* wave, float dy = 0) { PlayWave(wave, 0, dy, 0, 250, 40, 1.0f); }

// The effect a ground skill leaves at its cell, or -1.
int GroundSkillEffect(int skill) {
    switch (skill) {
    case 21: return 30;
    case 25: return 141;
    case 69:
    case 694: return 91;
    case 70: return 83;
    case 79: return 113;
    case 83: return 92;
    case 85: return 90;
    case 87: return 74;
    case 91: return 142;
    case 92: return 95;
    case 110: return 102;
    case 111:
    case 459: return 98;
    case 115: return 69;
    case 130: return 119;
    case 140: return 124;
    case 285: return 225;
    case 286: return 236;
    case 287: return 237;
    case 288: return 238;
    case 483: return 223;
    // Skill 89 also ends here, since PlaySkillOnGround picks its effect by service type and map
    // flag.
    default: return -1;
    }
}

}  // namespace

int32_t g_mapFlag15 = 0;

namespace {

bool SkillIn(int skill, std::initializer_list<int> skills) {
    return std::find(skills.begin(), skills.end(), skill) != skills.end();
}

void MoveEffectTo(CTolEffect* effect, const vector3d& at) {
    // Accepting null lets callers pass the result of LaunchEffect straight in, even when no effect
    // was started.
    if (!effect) return;
    const float p[3] = {at.x, at.y, at.z};
    effect->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(p));
}

// The hit effect a skill's target records carry.
int SkillHitEffect(int skill, int damage, int& effectId2) {
    // The starting value, which the chain below may replace; the first match wins. Skill 420 stays
    // at -1 and skill 100 at 0, while 467 lies in the first range but becomes 549. For skill 54
    // with damage the chain also overwrites effectId2, so the caller must set that before the
    // call.
    int effect = (skill >= 411 && skill <= 472) || skill > 492 ? -1 : 0;
    if (SkillIn(skill, {7, 17, 19}))
        effect = 49;
    else if (skill == 14 || skill == 15)
        effect = 51;
    else if (skill == 20)
        effect = 52;
    else if (skill == 54 && damage != 0)
        effect = 152, effectId2 = -1;
    else if ((skill >= 56 && skill <= 59) || skill == 129 || (skill >= 184 && skill <= 189) ||
             SkillIn(skill, {347, 397, 654}))
        effect = -1;
    else if (skill == 90 || skill == 91)
        effect = 147;
    else if (skill == 136 || skill == 2022)
        effect = 0;
    else if (skill == 190)
        effect = 180;
    else if (skill == 467 || skill == 468)
        effect = 549;
    return effect;
}

}  // namespace

// Milliseconds from the start of the swing to the hit, with the fraction cut off: a motion of 10
// at a delay factor of 1 gives 240.
int CGameActor::AttackDelay() const { return static_cast<int>(m_attackMotion * m_motionDelay * 24.0f); }

CRenderObject* CGameActor::FindReportTarget(uint32_t id, vector3d& pos) const {
    CRenderObject* target = FindActor(id);
    if (!target) {
        CWorld* world = actor::World();
        target = world ? world->GetSkillByAid<CRenderObject>(id) : nullptr;
    }
    if (target) {
        pos = target->m_pos;
        return target;
    }
    // With no target, pos becomes the player's position mirrored through this actor, so the actor
    // turns away from the player: own x 10 and player x 4 give 16. Without a player the origin is
    // mirrored instead.
    const CRenderObject* player = actor::PlayerObject();
    const vector3d p = player ? player->m_pos : vector3d{};
    pos = {2 * m_pos.x - p.x, 2 * m_pos.y - p.y, 2 * m_pos.z - p.z};
    return nullptr;
}

void CGameActor::PlayAction(intptr_t report) {
    // The report is a run of 32-bit words, of which ten must be readable: 0 damage, 1 second
    // damage, 2 type, 3 target id, 5 hit count, 6 and 7 destination, 8 motion speed, 9 motion
    // factor. Word 4 is not read.
    const auto* words = reinterpret_cast<const int32_t*>(report);
    if (!words) return;
    const int damage = words[0], damage2 = words[1], type = words[2];
    const uint32_t targetId = static_cast<uint32_t>(words[3]);
    int count = words[5];
    m_targetId = targetId;
    vector3d targetPos;
    CRenderObject* target = FindReportTarget(targetId, targetPos);
    // Only types 8 and 9 carry several hits. This also keeps the division below from meeting a
    // zero count.
    if (count < 1 || count > kMaxHits || (type != 8 && type != 9)) count = 1;
    // Whole division: 100 over 3 hits gives 33 each, and the running total ends at 99.
    const int perHit = damage / count;

    switch (type) {
    // Types 1 to 3 only change the actor's state and queue no hits.
    case 1: SetState(5); return;
    case 2: SetState(6); return;
    case 3: SetState(0); return;
    case 0:
    case 4:
    case 8:
    case 9:
    case 10:
    case 11: break;
    default: return;
    }
    // A pending state step is used up by this attack, so effect 131 appears once and not on the
    // following attacks.
    if (m_stateStep) {
        if (CTolEffect* effect = LaunchEffect(131)) effect->SendMsg(this, AM_SET_OWNER);
        m_stateStep = 0;
    }
    SetAttackMotionSpeed(words[8]);
    // An action aimed at the actor itself does not put it into the attack state.
    if (targetId != m_aid) SetState(2);
    FaceToward(targetPos.x, targetPos.z);

    int delay = AttackDelay();
    const int job = GetJob();
    // For these jobs the hit lands later than the motion formula says: a delay of 240 becomes 1152
    // for job 1285.
    if (JobIn(job, {1016, 1420}))
        delay += 192;
    else if (JobIn(job, {1285, 1830}))
        delay += 912;
    else if (JobIn(job, {1286, 1829, 1287}))
        delay += 408;

    ATTACK_INFO info;
    info.effectId = -1;
    switch (type) {
    case 4:
    case 9: info.msg = AM_SKILL_DAMAGE_STILL; break;
    case 10:
        info.msg = AM_SKILL_DAMAGE_MARK;
        info.effectId = 1;
        break;
    case 11: info.msg = AM_SKILL_MISS; break;
    default: info.msg = AM_SKILL_DAMAGE; break;
    }
    // The motion and the turn have already been shown; only the hits need a target to receive
    // them.
    if (!target) return;

    info.targetId = static_cast<int32_t>(targetId);
    info.damage = perHit;
    info.dueTime = static_cast<int32_t>(Now() + static_cast<uint32_t>(delay));
    info.attackerId = static_cast<int32_t>(m_aid);
    info.destX = words[6];
    info.destY = words[7];
    // -2 marks a hit on oneself, 434 goes with jobs 4046 to 4048, and other hits carry 0.
    info.effectId2 = targetId == m_aid ? -2 : (job >= 4046 && job <= 4048 ? 434 : 0);
    info.damage2 = 1;
    // 288 stands for normal speed, so 144 gives a factor of 0.5.
    info.motionFactor = static_cast<float>(words[9]) / 288.0f;
    // The last argument is the running total, or 0 when there is only one hit. The same local
    // record is altered and sent again below, so its address is good only during the call.
    target->SendMsg(this, AM_QUEUE_HIT, reinterpret_cast<intptr_t>(&info), count > 1 ? perHit : 0);

    const int32_t first = info.dueTime;
    int total = perHit;
    // With a second damage the remaining hits of the first all fall 100 ms after the first hit,
    // and the second damage lands at 350 ms. For three hits of 33 and a second damage of 50 the
    // totals are 33, 66, 99 and 149. Jobs 1000 to 4000 take the evenly spaced path below instead.
    if (damage2 != 0 && (job < 1000 || job > 4000)) {
        info.dueTime = first + 100;
        for (int i = 1; i < count; ++i) {
            total += perHit;
            target->SendMsg(this, AM_QUEUE_HIT, reinterpret_cast<intptr_t>(&info), total);
        }
        info.damage = damage2;
        info.dueTime = first + 350;
        // The hits add up to at most the first damage; the second one, as the server
        // gives it, may take the running total past an int: it stops at its ends.
        total = static_cast<int>(std::clamp<int64_t>(int64_t{total} + damage2, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
        target->SendMsg(this, AM_QUEUE_HIT, reinterpret_cast<intptr_t>(&info), count > 1 ? total : 0);
        return;
    }
    for (int i = 1; i < count; ++i) {
        // Each hit follows the one before by 200 ms: a first hit at 1000 is followed by 1200 and
        // 1400.
        info.dueTime += static_cast<int32_t>(kHitSpacing);
        total += perHit;
        target->SendMsg(this, AM_QUEUE_HIT, reinterpret_cast<intptr_t>(&info), total);
    }
}

void CGameActor::RemoveDamageDigits() {
    CWorld* world = actor::World();
    for (auto it = m_attachedObjects.begin(); it != m_attachedObjects.end();) {
        // The attached list holds other kinds of object as well, so both the type and the digit
        // kind must match before anything is removed.
        auto* digit = dynamic_cast<CMsgEffect*>(*it);
        if (!digit || digit->m_kind != kReplacedDigitKind) {
            ++it;
            continue;
        }
        // The fixed slots may point at the same digit and have to be emptied before it goes.
        for (CGameObject*& slot : m_attached)
            if (slot == digit) slot = nullptr;
        digit->SendMsg(this, AM_MASTER_GONE);
        // The digit must not tell this actor of its going while the list is walked.
        digit->m_master = nullptr;
        it = m_attachedObjects.erase(it);
        // ShowDamageDigits puts the digits in the world's object list, so they are taken out
        // through the world; only without one are they deleted directly.
        if (world)
            world->RemoveGameObject(digit);
        else
            delete digit;
    }
}

void CGameActor::ShowDamageDigits(CGameObject*, int damage, intptr_t colour, intptr_t kind) {
    CWorld* world = actor::World();
    if (!world) return;
    int value = std::clamp(damage, 0, kMaxDigitValue);
    // Starts at 1 so that a damage of 0 still shows one digit.
    int digits = 1;
    for (int rest = value / 10; rest > 0; rest /= 10) ++digits;
    // Has to come before the loop, or the new digits would be removed along with the old.
    if (kind == kReplacedDigitKind) RemoveDamageDigits();
    const float pos[3] = {m_pos.x, m_pos.y, m_pos.z};
    // Works from the last digit to the first, 8 units apart and centred on the actor. For 345 the
    // 5 stands at 8, the 4 at 0 and the 3 at -8.
    for (int i = 0, offset = 4 * digits - 4; i < digits; ++i, offset -= 8, value /= 10) {
        auto* digit = new CMsgEffect;
        digit->m_color = static_cast<uint32_t>(colour);
        digit->SendMsg(this, AM_MSG_OWNER, static_cast<intptr_t>(m_aid), kind);
        digit->SendMsg(this, AM_SETPOS_POINT, reinterpret_cast<intptr_t>(pos), value % 10, offset);
        digit->SendMsg(this, AM_SET_OWNER);
        if (kind == kReplacedDigitKind) digit->m_zoom = 0.5f;
        world->m_gameObjectList.push_back(digit);
        // Each digit is in two lists: the world's, and this one, which lets RemoveDamageDigits
        // find it again.
        m_attachedObjects.push_back(digit);
    }
}

void CGameActor::PlaySkillOnGround(intptr_t report) {
    const auto* words = reinterpret_cast<const int32_t*>(report);
    // Words used: 0 skill, 2 and 3 the cell, 4 level. Word 1 is not read.
    if (!words) return;
    const int skill = words[0], cellX = words[2], cellY = words[3], level = words[4];
    const SkillMotion motion = GetSkillUseMotion(skill);
    vector3d cell;
    actor::CellToWorld(cellX, cellY, cell.x, cell.z);
    // Needs the x and z that CellToWorld has just filled in.
    cell.y = actor::GroundHeight(cell.x, cell.z);
    m_targetId = 0;
    if (skill == 83) {
        const int dir = GetDirection(m_roty);
        // Frame of the last motion for the current direction; a missing act or an empty motion
        // list gives 0 instead of -1.
        const int last = m_act ? std::max(0, m_act->GetMotionCount(88 + dir) - 1) : 0;
        ShowScripted(88, last);
    } else {
        FaceToward(cell.x, cell.z);
        SetState(motion.state);
    }
    const int effect = GroundSkillEffect(skill);
    if (effect >= 0) LauncherAt(cell, effect, effect);
    switch (skill) {
    case 89: LauncherAt(cell, g_serviceType == ServiceType::Korea && g_mapFlag15 ? 708 : 89, 89); break;
    case 130:
        if (CGameObject* falcon = Falcon()) {
            const float p[3] = {cell.x, cell.y, cell.z};
            falcon->SendMsg(this, AM_FLY_TO, reinterpret_cast<intptr_t>(p));
        }
        break;
    case 264:
        if (IsPlayerJob(GetJob())) {
            // LaunchEffect refuses 166 unless m_isPc is set, so the job test alone does not
            // promise an effect.
            if (CTolEffect* e = LaunchEffect(166)) e->SendMsg(this, AM_EFFECT_LEVEL, 0xFFFF, 243, 100);
        }
        SendMsg(this, AM_MOVE_SYNC, cellX, cellY, 15);
        SetAction(m_baseAction + 80, 6, 1);
        // Written after SetAction so that frame 7 is the one held, whatever frame SetAction left.
        m_curMotion = 7;
        m_holdLastMotion = 1;
        break;
    case 478:
        PlayAtListener("assulter_attack.wav", -150.0f);
        // Levels up to 5 show 497, 6 to 9 show 498, and 10 and above show 499; the life follows
        // the effect shown.
        LauncherAt(cell, level < 6 ? 497 : level > 9 ? 499 : 498, level < 6 ? 497 : level > 9 ? 499 : 498);
        break;
    case 483: PlayAtListener("effect\\EF_FireWall.wav"); break;
    case 484: PlayAtListener("effect\\wizard_earthspike.wav"); break;
    case 491: LaunchEffect(58); break;
    case 521: PlayAtListener("effect\\\261\327\266\363\277\356\265\345.wav"); break;  // 그라운드
    case 538: PlayAtListener("effect\\\274\366\265\320.wav"); break;                  // 수둔
    case 2260: MoveEffectTo(LaunchEffect(791), cell); break;
    case 2321:
        LauncherAt(cell, 885, 885);
        LauncherAt(cell, 377, 377);
        LauncherAt(cell, 377, 377);
        PlayAtListener("effect\\LG_RAYOFGENESIS.wav");
        break;
    case 2447:
        PlayAtListener("effect\\wl_jackfrost.wav");
        for (int i = 0; i < 10; ++i) {
            // Scatters ten effects around the cell, each up to 10 units away along x and z, since
            // rand() % 21 - 10 runs from -10 to 10. The height stays that of the cell centre.
            const vector3d at{cell.x + static_cast<float>(std::rand() % 21 - 10), cell.y,
                              cell.z + static_cast<float>(std::rand() % 21 - 10)};
            MoveEffectTo(LaunchEffect(928), at);
        }
        break;
    default: break;
    }
}

void CGameActor::PlaySkillOnTarget(intptr_t report) {
    const auto* w = reinterpret_cast<const int32_t*>(report);
    // The layout differs from PlayAction's: 0 skill, 1 damage, 2 type, 3 target id, 5 level, 6 hit
    // count, 7 and 8 destination, 9 motion speed, 10 motion factor. Word 4 is not read.
    if (!w) return;
    const int skill = w[0], damage = w[1];
    int type = w[2];
    const uint32_t targetId = static_cast<uint32_t>(w[3]);
    int count = w[6];
    // Skill 56 takes its level from the count word. It is read before the count is limited, so the
    // level keeps the raw value.
    const int level = skill == 56 ? count : w[5];
    if (count < 1 || count > kMaxHits) count = 1;
    const int perHit = damage / count;
    m_targetId = targetId;
    vector3d targetPos;
    CRenderObject* target = FindReportTarget(targetId, targetPos);
    // The target can also be a skill object that is no actor; this is then null, and the effects
    // launched on the target below are skipped.
    auto* targetActor = dynamic_cast<CGameActor*>(target);
    if (target) {
        const float p[3] = {targetPos.x, targetPos.y, targetPos.z};
        // The companion is sent off before the type is checked, so it flies even for reports that
        // go no further.
        CGameObject* carrier = SkillIn(skill, {129, 381})     ? Falcon()
                               : SkillIn(skill, {2243, 2244}) ? m_attached[SLOT_CART]
                                                              : nullptr;
        if (carrier) carrier->SendMsg(this, AM_FLY_TO, reinterpret_cast<intptr_t>(p));
    }
    if (type != 8 && type != 9) count = 1;
    if (type < 4 || type > 9 || type == 7) return;

    ATTACK_INFO info;
    info.targetId = static_cast<int32_t>(targetId);
    info.attackerId = static_cast<int32_t>(m_aid);
    info.destX = w[7];
    info.destY = w[8];
    info.damage = perHit;
    // Here the second damage field carries the skill level; PlayAction puts 1 in it.
    info.damage2 = level;
    info.motionFactor = static_cast<float>(w[10]) / 288.0f;
    if (type == 5) {
        // A type 5 report normally queues one flash hit and leaves the attacker's motion alone.
        // The listed skills go on to the full path because their motion must still play.
        if (target && !SkillIn(skill, {11, 47, 273, 413, 2284, 2328, 2329, 2332, 2337, 2476})) {
            info.msg = AM_SKILL_DAMAGE_FLASH;
            info.dueTime = static_cast<int32_t>(Now() + static_cast<uint32_t>(AttackDelay()));
            info.effectId = info.effectId2 = -1;
            target->SendMsg(this, AM_QUEUE_HIT, reinterpret_cast<intptr_t>(&info), 0);
            return;
        }
        if (!target && skill == 2450) return;
    }

    const SkillMotion motion = GetSkillUseMotion(skill);
    SetAttackMotionSpeed(w[9]);
    // Several of these skills, such as 263 and 371, get their pose from SetTimedMotion in the
    // switch below, so no state change is made for them here.
    if (!SkillIn(skill, {143, 263, 271, 272, 273, 371, 2326, 2328, 2329}) && motion.state != -1) SetState(motion.state);
    // A level of -2 suppresses the skill's use effect.
    if (SkillShowsUseEffect(skill) && level != -2)
        if (CTolEffect* e = LaunchEffect(motion.effectId)) e->SendMsg(this, AM_EFFECT_LEVEL, count);
    LaunchSkillUseEffects(skill, count, this, targetActor);
    if (target && target != this) FaceToward(targetPos.x, targetPos.z);
    int delay = AttackDelay();
    if (GetJob() == 1016 || GetJob() == 1420) delay += 192;
    // Without a target the attacker's motion and use effects have been shown, but the switch below
    // is skipped along with the hits.
    if (!target) return;

    if (CTolEffect* e = LaunchEffect(g_session.GetSkillEffectId(skill))) {
        e->SendMsg(this, AM_EFFECT_LEVEL, count);
        MoveEffectTo(e, targetPos);
    }
    info.effectId2 = g_session.GetSkillSecondEffectId(skill);  // the skill's hit kind
    // Effect 186 has variants for levels 2 to 5, numbered 187 to 190, so level 3 gives 188. Other
    // levels keep 186.
    if (info.effectId2 == 186 && level >= 2 && level <= 5) info.effectId2 = 185 + level;
    info.effectId = SkillHitEffect(skill, damage, info.effectId2);
    // Type 10 selects the mark message and also ends the method after the first hit, as the repeat
    // loop does not accept it.
    if (skill == 170) type = 10;
    info.msg = type == 4 || type == 9 ? AM_SKILL_DAMAGE_STILL
               : type == 6            ? AM_SKILL_DAMAGE_FLASH2
               : type == 10           ? AM_SKILL_DAMAGE_MARK
                                      : AM_SKILL_DAMAGE_FLASH;
    // Kept because the repeat loop puts AM_ATTACK into the record for some skills and must restore
    // this message for the target.
    const int msg = info.msg;
    int extra = 0;
    if (skill == 77 || skill == 2219)
        extra = 500;
    else if (skill == 2220)
        extra = 1000;
    else if (skill == 2221)
        extra = 1500;
    else if (skill == 415 || skill == 417)
        extra = 300;
    info.dueTime = static_cast<int32_t>(Now() + static_cast<uint32_t>(delay + extra));

    const bool markSkill = SkillIn(skill, {413, 415, 417, 419, 421, 2332, 2336, 2342});
    const bool alwaysTotal = SkillIn(skill, {273, 371, 2218, 2219, 2220, 2221, 2328, 2329, 2330});
    // Mark skills use a separate message for the first hit and another, AM_QUEUE_HIT3, for the
    // repeats.
    if (markSkill)
        target->SendMsg(this, AM_QUEUE_HIT2, reinterpret_cast<intptr_t>(&info), perHit);
    else
        target->SendMsg(this, AM_QUEUE_HIT, reinterpret_cast<intptr_t>(&info), alwaysTotal || count != 1 ? perHit : 0);
    // The second effect belongs to the first hit only; the repeats carry -1 or 122.
    info.effectId2 = -1;

    const int tv = g_session.GetActorTimeValue(static_cast<int>(m_aid));
    const auto shake = [] { actor::SendGameMsg(MM_QUAKE, 0); };
    const auto sound = [](const char* wave) { PlayWave(wave, 0, 0, 0, 250, 40, 1.0f); };
    switch (skill) {
    case 263:
        SetPoseSpeed(4);
        SetTimedMotion(88, 0, 7, 88, 7, 1, tv, 0);
        break;
    case 266:
    case 267:
    case 2518:
        SetPoseSpeed(10);
        SetTimedMotion(96, 3, 4, 96, 4, 1, 1100, 0);
        break;
    case 271:
        SetPoseSpeed(4);
        SetTimedMotion(88, 0, 7, 88, 7, 1, 3500, 0);
        m_slidePose = 1;
        break;
    case 272:
        SetTimedMotion(96, 5, 5, 96, 5, 1, tv, 0);
        if (targetActor) targetActor->LaunchEffect(262);
        LaunchEffect(263);
        if (targetActor) targetActor->LaunchEffect(273);
        break;
    case 273:
        SetPoseSpeed(6);
        SetTimedMotion(96, 1, 2, 96, 2, 1, tv, 0);
        shake();
        sound("effect\\mon_\270\315\267\346\260\372\260\255.wav");  // mon_맹룡과강
        LaunchEffect(263);
        LaunchEffect(330);
        break;
    case 370:
        SetTimedMotion(96, 3, 4, 96, 4, 1, 1, 0);
        shake();
        sound("effect\\\270\315\310\243\260\346\306\304\273\352.wav");  // 맹호경파산
        if (targetActor) targetActor->LaunchEffect(376);
        break;
    case 371:
        SetPoseSpeed(6);
        SetTimedMotion(96, 4, 4, 96, 4, 1, tv, 0);
        shake();
        LaunchEffect(377);
        LaunchEffect(263);
        break;
    case 372:
        LaunchEffect(263);
        MoveEffectTo(LaunchEffect(512), targetPos);
        break;
    case 2326:
        SetPoseSpeed(6);
        SetTimedMotion(96, 4, 4, 96, 4, 1, tv, 0);
        break;
    case 2327:
    case 2330:
        SetPoseSpeed(6);
        SetTimedMotion(96, 5, 5, 96, 5, 1, tv, 0);
        break;
    case 2328:
        SetPoseSpeed(6);
        SetTimedMotion(96, 1, 2, 96, 2, 1, tv, 0);
        // Reports that arrive while 888 is still listed replay only the pose, so the shake, the
        // sound and both effects do not pile up.
        if (!HasEffect(888)) {
            shake();
            sound("effect\\SR_EARTHSHAKER.wav");
            LaunchEffect(886);
            LaunchEffect(888);
        }
        break;
    case 2329:
        SetPoseSpeed(6);
        SetTimedMotion(96, 3, 3, 96, 3, 1, tv, 0);
        shake();
        sound("effect\\SR_FALLENEMPIRE.wav");
        LaunchEffect(886);
        LaunchEffect(887);
        break;
    case 2332:
        // When the actor is its own target nothing extra is shown. A target that is no actor still
        // gets 891 at its position.
        if (target != this) {
            if (targetActor) {
                targetActor->LaunchEffect(549);
                targetActor->LaunchEffect(550);
            }
            MoveEffectTo(LaunchEffect(891), targetPos);
        }
        break;
    default: break;
    }

    if ((type != 6 && type != 8 && type != 9) || count <= 1) return;
    int total = perHit;
    // Starts at 1 because the first hit is already queued.
    for (int i = 1; i < count; ++i) {
        // Skill 56 spaces its hits 280 ms apart instead of 200: after a first hit at 1000 come
        // 1280 and 1560.
        info.dueTime += skill == 56 ? 280 : static_cast<int32_t>(kHitSpacing);
        total += perHit;
        info.effectId2 = -1;
        const bool selfMotion = SkillIn(skill, {136, 2022, 372, 394});
        if (skill == 136 || skill == 2022 || skill == 272) info.effectId2 = 122;
        // These skills also queue an attack on the attacker itself, due at the same moment as the
        // target's hit, so that it moves with each repeat.
        if (selfMotion) {
            info.msg = AM_ATTACK;
            SendMsg(this, AM_QUEUE_HIT, reinterpret_cast<intptr_t>(&info), 0);
        }
        // From the seventh hit on, since i is 6 there, these two skills carry effect 1.
        if ((skill == 136 || skill == 2022) && i >= 6) info.effectId = 1;
        info.msg = msg;
        target->SendMsg(this, markSkill ? AM_QUEUE_HIT3 : AM_QUEUE_HIT, reinterpret_cast<intptr_t>(&info), total);
    }
}
