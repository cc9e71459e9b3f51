// CGameActor::SendMsg: the actor messages, the damage group and the delayed hit queue.
#include <cstdio>
#include <cstdlib>

#include "actor/actor_seams.h"
#include "actor/tol_effect.h"
#include "actor/actor_world.h"
#include "actor/game_actor.h"
#include "app/msg_str.h"
#include "platform/os/clock.h"
#include "session/option_bits.h"
#include "session/session.h"
#include "ui/window_mgr.h"
#include "world/world.h"

namespace {

// Milliseconds on a 32-bit tick clock that wraps, so due times are compared through the sign of
// TimeDiff and not with a plain less-than.
uint32_t Now() { return tol::os::timeGetTime(); }

// The attached-object slots the paired messages make and end, with their kinds.
struct SlotMsg {
    // on and off are message ids, slot indexes m_attached, and kind is the number handed to the
    // makeMsgEffect factory.
    int on, off, slot, kind;
};
// SendMsg scans this table before its switch, so an id listed here never reaches a case label
// there. The second ice end message and the state changes of sleep are handled beside the scan.
constexpr SlotMsg kSlotMsgs[] = {
    {AM_ATTACH_KIND2, AM_ATTACH_KIND2_OFF, SLOT_KIND2, 2},
    {AM_ICE, AM_ICE_OFF, SLOT_ICE, 3},
    {AM_CURSE, AM_CURSE_OFF, SLOT_CURSE, 6},
    {AM_SLEEP, AM_SLEEP_OFF, SLOT_SLEEP, 7},
    {AM_STUN, AM_STUN_OFF, SLOT_STUN, 8},
    {AM_ATTACH_KIND9, AM_ATTACH_KIND9_OFF, SLOT_KIND9, 9},
    {AM_ATTACH_KIND10, AM_ATTACH_KIND10_OFF, SLOT_KIND10, 10},
    {AM_ATTACH_KIND11, AM_ATTACH_KIND11_OFF, SLOT_KIND11, 11},
    {AM_ATTACH_KIND31, AM_ATTACH_KIND31_OFF, SLOT_KIND31, 31},
};

// One-shot message effects.
struct OneShot {
    int msg, kind;
};
// These kinds take no slot: a repeated message makes another object, and no paired message here
// ends it.
constexpr OneShot kOneShots[] = {
    {AM_ICE_BREAK, 4}, {AM_SMOKE, 5}, {AM_ATTACH_KIND12, 12}, {AM_MISS_MARK, 13}, {AM_ATTACH_KIND22, 22}};

// Each id listed here must carry an ATTACK_INFO pointer in a1, because SendMsg casts it and passes
// it straight to DamageGroup.
bool IsDamageGroup(int msg) {
    switch (msg) {
    case AM_SKILL_DAMAGE:
    case AM_SKILL_DAMAGE_STILL:
    case AM_SKILL_DAMAGE_MARK:
    case AM_SKILL_MISS:
    case AM_SKILL_DAMAGE_FLASH:
    case AM_SKILL_DAMAGE_FLASH2:
    case AM_SKILL_DAMAGE2:
    case AM_SKILL_DAMAGE_MARK2:
    case AM_SKILL_DAMAGE_SECOND: return true;
    default: return false;
    }
}

}  // namespace

// Null is accepted so that callers can pass a factory result unchecked. The object enters the list
// before it hears of its owner, so an AM_ATTACHED_GONE it sent back during that call would find
// its entry.
void CGameActor::Attach(CGameObject* object) {
    if (!object) return;
    m_attachedObjects.push_back(object);
    object->SendMsg(this, AM_SET_OWNER);
}

// A filled slot wins: a repeated message, or one asking for another kind, leaves the present
// object alone until the slot is emptied by DetachSlot or AM_ATTACHED_GONE.
void CGameActor::AttachSlot(int slot, int kind) {
    if (m_attached[slot]) return;
    CGameObject* object =
        CallSeamOr(GetActorGameSeam().makeMsgEffect, static_cast<CGameObject*>(nullptr), kind, m_pos, m_aid);
    // A failed creation leaves the slot empty, so a later message can try again.
    if (!object) return;
    m_attached[slot] = object;
    Attach(object);
}

// Empties the slot before telling the object, so a new one can be attached at once. The object
// stays in m_attachedObjects until it reports AM_ATTACHED_GONE.
void CGameActor::DetachSlot(int slot) {
    CGameObject* object = m_attached[slot];
    if (!object) return;
    m_attached[slot] = nullptr;
    object->SendMsg(this, AM_DETACH);
}

// May return null when the factory makes nothing; Attach has then done nothing either.
CGameObject* CGameActor::AttachOneShot(int kind) {
    CGameObject* object =
        CallSeamOr(GetActorGameSeam().makeMsgEffect, static_cast<CGameObject*>(nullptr), kind, m_pos, m_aid);
    Attach(object);
    return object;
}

void CGameActor::PlaceAtEntry(const ACTOR_INFO& info) {
    actor::CellToWorld(info.x, info.y, m_pos.x, m_pos.z);
    // The ground height is looked up from x and z, so the cell must be converted first.
    m_pos.y = actor::GroundHeight(m_pos.x, m_pos.z);
    // Eight directions of 45 degrees with a half turn added: dir 0 gives 180, dir 2 gives 270 and
    // dir 7 gives 495, which is not reduced to 0..360 here.
    m_roty = static_cast<float>(info.dir * 45 + 180);
    m_xSize = info.xSize;
    m_ySize = info.ySize;
    m_cellX = info.x;
    m_cellY = info.y;
    m_entryHead = info.headPalette == 7 ? 100 : info.head;
}

void CGameActor::OnSetPosCell(const ACTOR_INFO& info) {
    PlaceAtEntry(info);
    // Placed, not changed: no sounds and no one-shot effects.
    SetStateWords(info.bodyState, info.effectState, info.healthState, false);
    SetState(ACTOR_STAND);
    SetGuildInfo(info.guildId, info.emblemVersion);
}

// Fills the actor from a standing record. The record is written through the const_cast, so the
// sender must pass one that was not itself declared const, and will find the job changed
// afterwards.
void CGameActor::OnAppear(const ACTOR_INFO& in, int style) {
    ACTOR_INFO& info = const_cast<ACTOR_INFO&>(in);  // the job and guild go back into the record
    SetAid(static_cast<uint32_t>(info.id));
    // The job is swapped for its mounted form before SetJobAndSex sees it, and the job test
    // further down reads the swapped value too.
    info.job = GetMountedJob(info.job, info.effectState);
    SetJobAndSex(info.job, info.sex, 0);
    PlaceAtEntry(info);
    m_moveSpeed = info.speed;
    SetStateWords(info.bodyState, info.effectState, info.healthState, false);
    SetState(ACTOR_STAND);
    m_entryFlag = info.flag;
    // For this job the guild id travels in two accessory fields and the emblem version in the
    // shield field. With accessory2 = 2 and accessory3 = 5 the id is 131077; the mask keeps a
    // negative low half from borrowing from the high one (-1 counts as 65535).
    if (info.job == 722) {
        info.guildId = info.accessory2 * 65536 + (info.accessory3 & 0xFFFF);
        info.emblemVersion = info.shield;
        SetGuildInfo(info.guildId, info.emblemVersion);
    }
    SetMannerEx(info.manner, info.effectBits);
    // Style 1 gives a white tint with alpha 0x44, about a quarter opaque. Style 2 launches an
    // effect instead, but not on a concealed actor, whose place it would show.
    if (style == 1)
        m_color = 0x44FFFFFFu;
    else if (style == 2 && !IsConcealBit6(info.effectState))
        LaunchEffect(344);
}

// The part both moving entries share. It sets neither id, position nor speed, which the callers
// handle themselves; moving is passed on to SetJobAndSex.
void CGameActor::DressFromEntry(MOVING_ACTOR_INFO& info, int moving) {
    info.job = GetMountedJob(info.job, info.effectState);
    m_entryHead = info.headPalette == 7 ? 100 : info.head;
    SetJobAndSex(info.job, info.sex, moving);
    SetStateWords(info.bodyState, info.effectState, info.healthState, false);
    m_entryFlag = info.flag;
    SetGuildInfo(info.guildId, info.emblemVersion);
    SetMannerEx(info.manner, info.effectBits);
}

// Starts a walk if a path exists. On false the cell and state are untouched and the caller chooses
// what follows. Callers set m_moveStartTime beforehand.
bool CGameActor::WalkTo(int sx, int sy, int subX, int subY, int dx, int dy, int speed) {
    if (!FindPath(sx, sy, subX, subY, dx, dy, speed)) return false;
    // The cell becomes the destination as soon as the walk starts, not on arrival, so m_cellX and
    // m_cellY can be ahead of m_pos.
    m_cellX = dx;
    m_cellY = dy;
    SetState(ACTOR_WALK);
    m_pathIndex = 0;
    return true;
}

// Unlike OnAppearPlaced this leaves the actor's id alone, and a missing path does not force it to
// stand.
void CGameActor::OnAppearMoving(const MOVING_ACTOR_INFO& in) {
    MOVING_ACTOR_INFO& info = const_cast<MOVING_ACTOR_INFO&>(in);  // the job goes back into the record
    m_moveSpeed = info.speed;
    m_moveStartTime = info.moveStartTime;
    DressFromEntry(info, 1);
    // The path places the actor by time; without one it stays where it was.
    WalkTo(info.srcX, info.srcY, info.srcSubX, info.srcSubY, info.dstX, info.dstY, info.speed);
}

void CGameActor::OnAppearPlaced(const MOVING_ACTOR_INFO& in) {
    MOVING_ACTOR_INFO& info = const_cast<MOVING_ACTOR_INFO&>(in);
    SetAid(static_cast<uint32_t>(info.id));
    DressFromEntry(info, 0);
    m_moveSpeed = info.speed;
    m_moveStartTime = info.moveStartTime;
    const float size = actor::CellSize();
    actor::CellToWorld(info.srcX, info.srcY, m_pos.x, m_pos.z);
    // Sub-cells are sixteenths of a cell with 8 as the zero offset: with a cell size of 5, srcSubX
    // 12 shifts x by 5 * 4 / 16 = 1.25. The height is read after this shift so that it fits the
    // final spot.
    m_pos.x += size * 0.0625f * static_cast<float>(info.srcSubX - 8);
    m_pos.z += size * 0.0625f * static_cast<float>(info.srcSubY - 8);
    m_pos.y = actor::GroundHeight(m_pos.x, m_pos.z);
    if (!WalkTo(info.srcX, info.srcY, info.srcSubX, info.srcSubY, info.dstX, info.dstY, info.speed))
        SetState(ACTOR_STAND);
}

// Walks from wherever the actor is drawn now, not from a source cell in the message, with the
// current server time as the start of the path.
void CGameActor::OnMoveSync(int dstX, int dstY, int speed) {
    m_moveStartTime = static_cast<int32_t>(g_session.GetServerTime());
    int cx = 0, cy = 0, sx = 0, sy = 0;
    actor::WorldToSubCell(m_pos.x, m_pos.z, cx, cy, sx, sy);
    // Speed 0 means none was given: 55 while in the slide pose, otherwise 2. The value serves this
    // path only; m_moveSpeed keeps the normal walking speed.
    const int s = speed ? speed : (m_slidePose ? 55 : 2);
    if (WalkTo(cx, cy, sx, sy, dstX, dstY, s)) {
        if (speed) {
            m_noTurnMove = 0;
            m_holdLastMotion = 1;
        } else {
            m_noTurnMove = 1;
        }
        return;
    }
    CallSeam(GetActorGameSeam().clearCompanionMoveCells);
    SetState(ACTOR_STAND);
}

void CGameActor::OnForgetTarget() {
    // Called first because it needs the present id, which SetAid may replace just below.
    CallSeam(GetActorGameSeam().forgetCompanionTarget, m_aid);
    const int job = GetJob();
    // For these jobs and types the id is mirrored around 100000, for example 30000 becomes 70000,
    // so a lookup by the old id no longer means this actor.
    if ((job >= 1001 && job <= 3998) || m_objectType == 9 || IsHomunculusJob(job)) SetAid(100000 - m_aid);
    // With hits still queued, a player job dies at once, while any other actor only notes the
    // death; DamageGroup or AM_ATTACK then sends AM_DIE when fewer than two hits are left.
    if (!m_delayedMsgs.empty()) {
        if (IsPlayerJob(job))
            SetState(ACTOR_DEAD);
        else
            m_diePending = 1;
        return;
    }
    SetState(ACTOR_DEAD);
}

void CGameActor::OnCartOn() {
    if (IsConcealBit1(m_effectState) || IsConcealBit2(m_effectState) || m_attached[SLOT_CART]) return;
    const int job = GetJob();
    const bool merchantCart = job == 4028 || job == 4033 || job == 4041;
    int kind = 1;
    // The whole state word is compared, not single bits, so a combination such as 8 + 128 falls to
    // kind 1. With state 128, job 4033 gets kind 26 and other jobs outside merchantCart get 16.
    switch (m_effectState) {
    case 8: kind = job == 23 ? 21 : job == 4045 ? 30 : merchantCart ? 25 : 1; break;
    case 128: kind = merchantCart ? 26 : 16; break;
    case 256: kind = merchantCart ? 27 : 17; break;
    case 512: kind = merchantCart ? 28 : 18; break;
    case 1024: kind = merchantCart ? 29 : 19; break;
    default: break;
    }
    AttachSlot(SLOT_CART, kind);
}

// The mark 99 stops a second launch until RemoveAura resets it. It is set even for the jobs that
// launch nothing below.
void CGameActor::OnAura() {
    if (m_auraMark == 99 || IsConcealBit1(m_effectState) || IsConcealBit2(m_effectState) ||
        IsConcealBit6(m_effectState))
        return;
    m_auraMark = 99;
    const bool on = CallSeamOr(GetActorGameSeam().isOptionOn, true, static_cast<int>(ACTOR_OPTION_AURA));
    const int job = GetJob();
    // A repeated id launches that effect twice, and RemoveAura ends it twice to match.
    const auto launch = [this](std::initializer_list<int> ids) {
        for (int id : ids) LaunchEffect(id);
    };
    // The ranges are tested from the top and overlap, so their order matters: job 4060 must be
    // caught here before the test for jobs above 4000, and the ranges without an aura must come
    // before the one for jobs below 1638.
    if (job >= 4054 && job <= 4112) {
        on ? launch({757, 880, 881}) : launch({757});
    } else if (job > 4000 || job == 23) {
        on ? launch({362, 362, 397, 398}) : launch({362, 362});
    } else if ((job >= 1324 && job <= 1363) || job == 1732 || (job >= 1938 && job <= 1955)) {
    } else if (job >= 1638 && job <= 1663) {
        launch({362, 362});
    } else if (job < 1638) {
        on ? launch({202, 202, 200, 201}) : launch({202, 202});
    } else {
        on ? launch({362, 362, 200, 201}) : launch({362, 362});
    }
    m_auraShown = 1;
}

void CGameActor::RemoveAura() {
    m_auraMark = 0;
    // Lists the ids of all branches of OnAura, since the job or option may have changed since the
    // launch. An id added there has to be added here as well.
    for (int id : {757, 880, 881, 200, 397, 398, 362, 362, 201, 202, 202}) SendMsg(this, AM_END_EFFECT, id);
}

// Plays out one hit on this actor: knockback target, balloon or flash and sound, effects, digits,
// flinch, and last a death that was waiting for it. It runs for a message sent directly and for
// one delivered by ProcessDelayedMsgs.
void CGameActor::DamageGroup(int msg, ATTACK_INFO& info) {
    if (msg == AM_SKILL_DAMAGE_FLASH || msg == AM_SKILL_DAMAGE_FLASH2)
        m_flashColor = info.effectId2 == 198 ? 0xFF042BA4u : info.effectId2 == 184 ? 0xFF505050u : 0xFFFF0000u;
    // A -1 in either coordinate means no push: the target is the spot where the actor already is.
    if (info.destX == -1 || info.destY == -1) {
        m_knockDestX = m_pos.x;
        m_knockDestZ = m_pos.z;
    } else {
        actor::CellToWorld(info.destX, info.destY, m_knockDestX, m_knockDestZ);
    }
    // The attacker may no longer be found; every later use of it is guarded, and the weapon is
    // then -1.
    CGameActor* attacker = FindActor(static_cast<uint32_t>(info.attackerId));
    const int weapon = attacker ? attacker->GetWeapon() : -1;
    const int j = attacker ? attacker->GetJob() : GetJob();
    int h = msg == AM_SKILL_MISS ? 0 : info.damage;
    bool critical = false;
    // Negative damage marks a critical hit: -250 becomes 250 with the flag set. The value -29999
    // is kept as it is, because AM_DAMAGE recognises it and draws no digits.
    if (h < 0 && h != -29999) {
        h = -h;
        critical = true;
    }
    const bool playerIsAttacker = attacker && attacker == actor::PlayerActor();
    if (h == 0) {
        if (msg == AM_SKILL_MISS) SendMsg(this, AM_MISS_MARK);
        if (attacker) {
            // The balloon goes to the attacker, so it is the attacker's m_hitCount that rises. It
            // is red for jobs below 45 or above 3999 and white for the rest, unless the own player
            // has status 19 or 104, which shows an effect on the target instead.
            if (j < 45 || j > 3999)
                attacker->SendMsg(this, AM_HIT_BALLOON, static_cast<intptr_t>(0xFFFF0000u));
            else if (IsMe() && (CallSeamOr(GetActorGameSeam().playerHasStatus, false, 19) ||
                                CallSeamOr(GetActorGameSeam().playerHasStatus, false, 104)))
                SendMsg(this, AM_SHOW_EFFECT336);
            else
                attacker->SendMsg(this, AM_HIT_BALLOON, static_cast<intptr_t>(0xFFFFFFFFu));
        }
    } else {
        if (playerIsAttacker)
            m_lastPlayerDamage = h;
        else
            m_hitCount = 0;
        m_flashTime = Now();
        // An effectId2 of -2 asks for a hit with neither flash nor sound.
        if (info.effectId2 == -2) {
            m_flashOn = 0;
        } else {
            m_flashOn = 1;
            const char* sound = nullptr;
            if (msg == AM_SKILL_DAMAGE_FLASH || msg == AM_SKILL_DAMAGE_FLASH2) {
                sound = g_session.GetWeaponHitSound(-1);
            } else if (IsPlayerJob(GetJob())) {
                sound = g_session.GetJobHitSound(GetJob());
            } else {
                int w = weapon;
                const int aj = attacker ? attacker->GetJob() : -1;
                // For these jobs only the low 16 bits of the weapon value choose the sound: 1200 *
                // 65536 + 1201 becomes 1201, which the next step turns from an item id into a
                // weapon type.
                if (aj == 12 || aj == 4013 || aj == 4035 || aj == 4059 || aj == 4065 || aj == 4101) w &= 0xFFFF;
                // Values up to 1000 are taken as weapon types already and go to the sound lookup
                // unchanged.
                if (w > 1000) w = CSession::GetWeaponTypeByItemId(w);
                sound = g_session.GetWeaponHitSound(w);
            }
            if (sound && *sound) PlaySoundHere(sound);
        }
    }
    if (CTolEffect* effect = LaunchEffect(info.effectId)) effect->SendMsg(this, AM_EFFECT_LEVEL, 1);
    // Here 122 is no effect to launch but a quarter turn of the actor: a facing of 300 becomes 390
    // and wraps to 30.
    if (info.effectId2 == 122) {
        m_roty += 90.0f;
        if (m_roty > 360.0f) m_roty -= 360.0f;
    } else if (CTolEffect* effect = LaunchEffect(info.effectId2)) {
        effect->SendMsg(this, AM_EFFECT_LEVEL, 1);
        if ((info.effectId2 == 216 || info.effectId2 == 217) && attacker)
            effect->SendMsg(this, AM_SETPOS, reinterpret_cast<intptr_t>(&attacker->m_pos));
    }
    const int shown = GetJob();
    // The colour passes through int32_t, so with 64-bit arguments it arrives sign-extended, in the
    // same form as the plain -1 that stands for white below.
    const auto number = [this](int value, uint32_t colour, int kind) {
        SendMsg(this, AM_DAMAGE, value, static_cast<intptr_t>(static_cast<int32_t>(colour)), kind);
    };
    // The first match wins. A critical hit hides the mark objects and the second number, and jobs
    // below 45 or above 3999 get one red number whatever the message. For AM_SKILL_DAMAGE2 with
    // damage 300 and damage2 150, job 1002 shows both, job 7 only the 300.
    if (critical) {
        SendMsg(this, AM_DAMAGE, h, 114, 0);
    } else if (msg == AM_SKILL_DAMAGE_MARK) {
        number(h, 0xFFFFFF00u, 16);
        SendMsg(this, AM_ATTACH_KIND12);
    } else if (shown < 45 || shown > 3999) {
        number(h, 0xFFFF0000u, 14);
    } else if (msg == AM_SKILL_DAMAGE_MARK2) {
        SendMsg(this, AM_DAMAGE, info.damage2, -1, 22);
        SendMsg(this, AM_ATTACH_KIND22);
    } else if (msg == AM_SKILL_DAMAGE_SECOND) {
        SendMsg(this, AM_DAMAGE, info.damage2, -1, 22);
    } else if (msg == AM_SKILL_DAMAGE2) {
        SendMsg(this, AM_DAMAGE, h, -1, 21);
        number(info.damage2, 0xFFFFFF00u, 22);
    } else {
        SendMsg(this, AM_DAMAGE, h, -1, 14);
    }
    if (msg != AM_SKILL_DAMAGE_STILL) {
        // A player job is not knocked out of its attack, any other actor is; the dead never
        // flinch.
        const bool flinch =
            IsPlayerJob(shown) ? (m_stateId != ACTOR_ATTACK && m_stateId != ACTOR_DEAD) : m_stateId != ACTOR_DEAD;
        if (flinch) SetState(ACTOR_KNOCKBACK);
        // A factor above 1 goes into m_repeatCount. Otherwise it scales the motion delay that
        // stands after the state change: 0.5 passes on half of it, 1.0 the same value.
        if (info.motionFactor > 1.0f)
            m_repeatCount = info.motionFactor;
        else
            SetMotionDelay(info.motionFactor * m_motionDelay);
    }
    // The entry being delivered is still in the queue, so a size of 1 means this was the last.
    // With two hits queued, the first finds size 2 and the actor lives on; the second finds 1 and
    // it dies.
    if (m_diePending && m_delayedMsgs.size() < 2) SendMsg(this, AM_DIE);
}

void CGameActor::ProcessDelayedMsgs() {
    const uint32_t now = Now();
    for (auto it = m_delayedMsgs.begin(); it != m_delayedMsgs.end();) {
        // The difference is negative while the hit lies ahead. Such an entry is skipped and the
        // scan goes on, since hits are queued in order of arrival and a later one may be due
        // sooner.
        if (tol::os::TimeDiff(now, static_cast<uint32_t>(it->dueTime)) < 0) {
            ++it;
            continue;
        }
        ATTACK_INFO& entry = *it;
        // Only positive damage writes a chat line; misses and the negative values of critical hits
        // go straight to delivery.
        if (entry.damage > 0) {
            const auto name = [](int aid) {
                std::string n = CallSeamOr(GetActorGameSeam().actorName, std::string(), static_cast<uint32_t>(aid));
                return n.empty() ? std::string(MsgStr(1604)) : n;
            };
            const int me = g_session.m_aid;
            // The text, and whose names it takes: the player's own hits in one colour,
            // the party's in another.
            int text = 0, first = 0, second = -1;
            bool party = false;
            // This actor is the one being hit. If it is a player job the line tells of damage
            // taken by the player or the party, otherwise of damage they dealt; text stays 0 when
            // neither is involved and nothing is written.
            if (IsPlayerJob(GetJob())) {
                if (entry.targetId == me) {
                    text = 1605;
                    first = entry.attackerId;
                } else if (g_session.IsPartyMember(entry.targetId, true)) {
                    text = 1606;
                    first = entry.targetId;
                    second = entry.attackerId;
                    party = true;
                }
            } else if (entry.attackerId == me) {
                text = 1607;
                first = entry.targetId;
            } else if (g_session.IsPartyMember(entry.attackerId, true)) {
                text = 1608;
                first = entry.attackerId;
                second = entry.targetId;
                party = true;
            }
            std::string line;
            // The party flag is tested too because second holds an id that may be negative as a
            // signed number, and a party text still needs both names.
            if (second >= 0 || party)
                line = FormatMsgText(MsgStr(text), "ssd", name(first).c_str(), name(second).c_str(), entry.damage);
            else if (text)
                line = FormatMsgText(MsgStr(text), "sd", name(first).c_str(), entry.damage);
            const uint32_t colour = party ? 0xC8C8FF : 0xFFFF;
            const int type = text == 0 ? 0 : party ? 16 : 15;
            if (type) g_windowMgr.SendMsg(UIWM_CHAT_ADD, line.c_str(), colour, type);
        }
        // The entry being delivered still counts while its message runs.
        SendMsg(this, entry.msg, reinterpret_cast<intptr_t>(&entry));
        // Erased only after delivery: the message holds a pointer to this entry, and the death
        // test in DamageGroup counts it.
        it = m_delayedMsgs.erase(it);
    }
}

// Tries the slot table, the one-shots and the damage group before the switch; ids above the actor
// range and unknown ones go to the base class. The arguments are integers or pointers depending on
// msg, so sender and case must agree on the type. A missing record gives 0 in some cases and is
// ignored with 1 in others.
int CGameActor::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    if (msg > AM_LAST_ACTOR_MSG) return CAbleToMakeEffect::SendMsg(sender, msg, a1, a2, a3);
    for (const SlotMsg& s : kSlotMsgs) {
        if (msg == s.on) {
            AttachSlot(s.slot, s.kind);
            if (msg == AM_SLEEP) SetState(ACTOR_POSE);
            return 1;
        }
        if (msg == s.off || (s.slot == SLOT_ICE && msg == AM_ICE_OFF2)) {
            DetachSlot(s.slot);
            // Sleep ends by going back to the state held in m_oldStateId, not to standing.
            if (msg == AM_SLEEP_OFF) SetState(m_oldStateId);
            return 1;
        }
    }
    for (const OneShot& o : kOneShots)
        if (msg == o.msg) {
            AttachOneShot(o.kind);
            return 1;
        }
    if (IsDamageGroup(msg)) {
        if (auto* info = reinterpret_cast<ATTACK_INFO*>(a1)) DamageGroup(msg, *info);
        return 1;
    }
    switch (msg) {
    case AM_MOVE: {
        const auto* move = reinterpret_cast<const MOVE_INFO*>(a1);
        if (!move) return 0;
        m_moveStartTime = move->startTime;
        if (!WalkTo(move->srcX, move->srcY, move->srcSubX, move->srcSubY, move->dstX, move->dstY, m_moveSpeed))
            SetState(ACTOR_STAND);
        return 1;
    }
    case AM_SETPOS_CELL:
        if (a1) OnSetPosCell(*reinterpret_cast<const ACTOR_INFO*>(a1));
        return 1;
    case AM_SETPOS_CELL2:
        // The height stays as it is.
        m_cellX = static_cast<int32_t>(a1);
        m_cellY = static_cast<int32_t>(a2);
        actor::CellToWorld(m_cellX, m_cellY, m_pos.x, m_pos.z);
        return 1;
    case AM_APPEAR:
        if (a1) OnAppear(*reinterpret_cast<const ACTOR_INFO*>(a1), static_cast<int>(a2));
        return 1;
    case AM_APPEAR_MOVING:
    case AM_APPEAR_MOVING2:
        if (a1) OnAppearMoving(*reinterpret_cast<const MOVING_ACTOR_INFO*>(a1));
        return 1;
    case AM_APPEAR_PLACED:
    case AM_APPEAR_PLACED2:
        if (a1) OnAppearPlaced(*reinterpret_cast<const MOVING_ACTOR_INFO*>(a1));
        return 1;
    case AM_CHAT: ShowChat(reinterpret_cast<const char*>(a1), static_cast<uint32_t>(a2)); return 1;
    case AM_DIE:
        if (m_stateId != ACTOR_DEAD) SetState(ACTOR_DEAD);
        return 1;
    case AM_MOVE_SYNC: OnMoveSync(static_cast<int>(a1), static_cast<int>(a2), static_cast<int>(a3)); return 1;
    case AM_SHOW_EFFECT7: LaunchEffect(7); return 1;
    case AM_ATTACH:
        // Emotion 34 has a slot of its own, so only one can exist at a time and AM_REMOVE_ATTACHED
        // can find it. Others may pile up.
        if (a1 == 34) {
            if (m_attached[SLOT_EMOTION34]) return 1;
        }
        if (CGameObject* object = CallSeamOr(GetActorGameSeam().makeEmotion, static_cast<CGameObject*>(nullptr), m_pos,
                                             static_cast<int>(a1), m_aid)) {
            if (a1 == 34) m_attached[SLOT_EMOTION34] = object;
            Attach(object);
        }
        return 1;
    case AM_QUEUE_HIT:
    case AM_QUEUE_HIT2:
    case AM_QUEUE_HIT3: {
        const auto* info = reinterpret_cast<const ATTACK_INFO*>(a1);
        if (!info) return 0;
        // Copied because delivery comes later, when the sender's record may be gone.
        ATTACK_INFO copy = *info;
        // A second damage value in a2 also picks the message to deliver, overriding the one in the
        // record. With a2 = 0 the record's own msg and damage2 stand.
        if (a2) {
            copy.damage2 = static_cast<int32_t>(a2);
            copy.msg = msg == AM_QUEUE_HIT    ? AM_SKILL_DAMAGE2
                       : msg == AM_QUEUE_HIT2 ? AM_SKILL_DAMAGE_MARK2
                                              : AM_SKILL_DAMAGE_SECOND;
        }
        m_delayedMsgs.push_back(copy);
        return 1;
    }
    case AM_FORGET_TARGET: OnForgetTarget(); return 1;
    case AM_CHATROOM_TITLE:
    case AM_SHOP_TITLE:
    case AM_BUYSHOP_TITLE: ShowSign(msg, reinterpret_cast<const char*>(a1)); return 1;
    case AM_CHATROOM_TITLE_OFF: RemoveWindow(m_chatRoomTitle); return 1;
    case AM_SHOP_TITLE_OFF: RemoveWindow(m_shopTitle); return 1;
    case AM_BUYSHOP_TITLE_OFF: RemoveWindow(m_buyingStoreTitle); return 1;
    case AM_SHOW_EFFECT68:
        if (CTolEffect* effect = LaunchEffect(68)) effect->SendMsg(this, AM_SET_OWNER);
        return 1;
    case AM_STATE_CHANGE: {
        const auto* s = reinterpret_cast<const STATE_CHANGE_INFO*>(a1);
        if (!s) return 0;
        SetStateWords(s->bodyState, s->effectState, s->healthState, true);
        m_entryFlag = s->flag;
        return 1;
    }
    case AM_ATTACHED_GONE:
        // Both the slot and the list must let go of the sender, or a pointer to a vanished object
        // would remain.
        for (CGameObject*& slot : m_attached)
            if (slot == sender) slot = nullptr;
        m_attachedObjects.remove(sender);
        return 1;
    case AM_CART_ON: OnCartOn(); return 1;
    case AM_CART_OFF:
    case AM_CART_OFF2: DetachSlot(SLOT_CART); return 1;
    case AM_SET_TARGET: m_targetId = static_cast<uint32_t>(a1); return 1;
    case AM_CAST_GAUGE: ShowCastGauge(static_cast<int>(a1)); return 1;
    case AM_CAST_GAUGE_OFF:
        if (!m_castGauge) return 1;
        RemoveWindow(m_castGauge);
        if (IsMe()) {
            // The end is reported while the flag still says a bar is running; clearing it
            // afterwards keeps a later message from reporting it again.
            if (g_session.m_progressBarFlag == 1) CallSeam(GetActorGameSeam().sendProgressEnd);
            g_session.m_progressBarFlag = 0;
        }
        return 1;
    case AM_DAMAGE: {
        if (a1 == -29999) return 1;
        CWorld* world = actor::World();
        // On guild war and battle maps the digits are hidden except from a session with admin
        // right 7.
        const bool warMap = world && (world->m_isGuildWarMap || world->m_isBattleMap);
        if (!warMap || g_session.HasAdminRight(7)) ShowDamageDigits(sender, static_cast<int>(a1), a2, a3);
        return 1;
    }
    case AM_HIT_BALLOON:
        if (!CallSeamOr(GetActorGameSeam().isOptionOn, true, static_cast<int>(ACTOR_OPTION_MISS))) return 1;
        Attach(CallSeamOr(GetActorGameSeam().makeMsgBalloon, static_cast<CGameObject*>(nullptr), m_pos,
                          static_cast<uint32_t>(a1), m_aid));
        ++m_hitCount;
        return 1;
    case AM_STAND:
        // Set directly before SetState, so that call finds an actor already standing and not a
        // dead one.
        m_stateId = ACTOR_STAND;
        m_isDead = 0;
        m_isPickable = 1;
        CallSeam(GetActorGameSeam().clearWaitUseItem);
        SetState(ACTOR_STAND);
        return 1;
    case AM_FADEOUT: StartFadeOut(); return 1;
    case AM_FALCON: {
        const int job = GetJob();
        const int kind = job == 4012   ? 23
                         : job == 4034 ? 24
                         : job == 4050 ? 32
                         : job == 4051 ? 33
                         : job == 4052 ? 34
                                       : 14;
        AttachSlot(SLOT_FALCON, kind);
        // The cast gives null for an empty slot, so a failed attach is simply passed over.
        if (auto* falcon = dynamic_cast<CRenderObject*>(m_attached[SLOT_FALCON])) falcon->SetMotionDelay(6.0f);
        return 1;
    }
    case AM_FALCON_OFF: DetachSlot(SLOT_FALCON); return 1;
    case AM_ATTACK:
        // The state goes first; the motion fields below then replace whatever it has set up for
        // them.
        SetState(ACTOR_ATTACK);
        m_attackMotion = static_cast<float>(GetAttackFrame());
        RegisterCellPos();
        m_motionStartTime = Now();
        m_curMotion = 4;
        SetMotionDelay(1.0f);
        m_curAction = m_baseAction + GetDirection(m_roty);
        if (m_diePending && m_delayedMsgs.size() < 2) SendMsg(this, AM_DIE);
        return 1;
    case AM_SET_STATUS: OnStatus(static_cast<int>(a1), static_cast<int>(a2), static_cast<int>(a3)); return 1;
    case AM_REMOVE_ATTACHED:
        if (CGameObject* object = m_attached[SLOT_EMOTION34]) {
            // Slot and list are cleared before the world removes the object, so neither is left
            // pointing at it.
            m_attached[SLOT_EMOTION34] = nullptr;
            m_attachedObjects.remove(object);
            if (CWorld* world = actor::World()) world->RemoveGameObject(object);
        }
        return 1;
    case AM_AURA: OnAura(); return 1;
    case AM_SHOW_EFFECT336: LaunchEffect(336); return 1;
    case AM_COLOR_OVERRIDE:
        // Four zeros mean nothing is saved yet. A second override before a restore therefore keeps
        // the original colour and does not save the first override's.
        if (m_savedColor[0] == 0 && m_savedColor[1] == 0 && m_savedColor[2] == 0 && m_savedColor[3] == 0) {
            m_savedColor[0] = Alpha();
            m_savedColor[1] = Red();
            m_savedColor[2] = Green();
            m_savedColor[3] = Blue();
        }
        m_overrideColor[0] = 255;
        m_overrideColor[1] = static_cast<uint8_t>(a1);
        m_overrideColor[2] = static_cast<uint8_t>(a2);
        m_overrideColor[3] = static_cast<uint8_t>(a3);
        // Packed as opaque ARGB, one byte for each argument: 255, 128, 0 gives 0xFFFF8000.
        m_color = 0xFF000000u | (uint32_t(a1 & 0xFF) << 16) | (uint32_t(a2 & 0xFF) << 8) | uint32_t(a3 & 0xFF);
        m_colorLocked = 1;
        return 1;
    case AM_COLOR_RESTORE:
        // Zeroing marks the saved colour as empty, so the next override saves afresh.
        std::fill(std::begin(m_savedColor), std::end(m_savedColor), 0);
        m_colorLocked = 0;
        return 1;
    case AM_ATTACH_BIT20: {
        const int job = GetJob();
        // These objects share the cart's slot: one already there blocks them, and the cart-off
        // messages remove them.
        if (job == 4056 || job == 4062 || job == 4084 || job == 4085)
            AttachSlot(SLOT_CART, 35);
        else if (job == 4098 || job == 4111)
            AttachSlot(SLOT_CART, 42);
        return 1;
    }
    case AM_SHOW_EFFECT790: LaunchEffect(790); return 1;
    case AM_SHOW_EFFECT790_OFF: SendMsg(this, AM_END_EFFECT, 790); return 1;
    case AM_HIT: PlayAction(a1); return 1;
    case AM_SKILL_TARGET: PlaySkillOnTarget(a1); return 1;
    case AM_SKILL_GROUND: PlaySkillOnGround(a1); return 1;
    default: return CAbleToMakeEffect::SendMsg(sender, msg, a1, a2, a3);
    }
}
