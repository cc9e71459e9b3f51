// The pick state machine: what the pointer over an object shows and what a press on it
// asks the player or a companion to do.
#include "actor/map_objects.h"
#include "game/cmd_on_off.h"
#include "game/game_mode.h"
#include "app/mode_msg.h"
#include "game/player_msgs.h"
#include "render/mouse.h"
#include "session/option_bits.h"
#include "session/session.h"
#include "session/skill_info.h"
#include "world/pick_node.h"
#include "world/world.h"

namespace {

enum : int { kUp = 0, kPressed = 1, kHeld = 2, kReleased = 3, kDouble = 4 };
constexpr int kStateDead = 3;

// A double click is a state of its own, so testing kPressed alone would miss the second press of a
// quick pair.
bool Pressed(int state) { return state == kPressed || state == kDouble; }
bool IsNpcJob(int job) { return job >= 46 && job <= 999; }
bool IsMonsterJob(int job) { return job >= 1001 && job <= 3999; }
bool IsWarpJob(int job) { return job == 45; }
bool IsHomunPick(const ActorPickInfo* p) { return p->job >= 6001 && p->job <= 6052; }
// Null counts as not alive, so the result of ActorByAid can be passed in untested.
bool IsAlive(const CGameActor* a) { return a && a->m_stateId != kStateDead; }

// Chooses the cursor only; IsActedSkillObject decides about the press. The guild-war list contains
// the whole short list: job 150 counts only in guild war, job 141 in both.
bool IsAttackableSkillObject(int job, bool guildWar) {
    if (guildWar) {
        return job == 141 || (job >= 143 && job <= 145) || (job >= 147 && job <= 153) || (job >= 190 && job <= 194) ||
               job == 203 || (job >= 210 && job <= 218) || job == 222 || (job >= 229 && job <= 233) || job == 240;
    }
    return job == 141 || job == 143 || job == 152 || job == 218 || job == 222 || job == 230;
}

bool IsActedSkillObject(int job) {
    return job == 141 || job == 143 || job == 152 || job == 218 || job == 222 || job == 230;
}

}  // namespace

// Shift normally forces. For an aimed skill of the shift-target list the meaning is turned round:
// the flag is set while Shift is up.
bool CGameMode::GetForceFlag() const {
    const bool shift = IsShiftHeld();
    if ((m_pendingSkill == 2 || m_pendingSkill == 4) && IsShiftTargetSkill(m_pendingSkillId)) return !shift;
    return shift;
}

// Each test can only add a reason to force, so a later one may catch an actor an earlier one
// spared: a party member of another guild is still forced on a guild-war map. A null pick just
// drops its flag from the last test, but a null actor forces nothing.
bool CGameMode::MapForcesAttack(const ActorPickInfo* pick, const CGameActor* actor) const {
    if (!actor) return false;
    const uint32_t aid = actor->m_aid;
    const bool party = g_session.IsPartyMember(static_cast<int>(aid), false);
    const bool myGuild = g_session.IsMyGuildId(const_cast<CGameActor*>(actor)->GetGuildId());
    if (g_session.GetMapTypeFlag7() && !g_session.IsPartyMember(static_cast<int>(aid), true)) return true;
    if (g_session.GetMapTypeFlag8() && !myGuild) return true;
    if (m_world && m_world->m_isGuildWarMap && !myGuild) return true;
    const bool battle = m_world && (m_world->m_isBattleMap || m_world->m_isPvpMap);
    if (((pick && pick->flag) || battle || g_session.m_mapPropertyType != 0) && !party) return true;
    return false;
}

// With no pending skill this is a plain attack and once is passed on. Modes 2 and 4 send the skill
// and then its level, and once has no effect. Other modes send nothing. Skill id 10000 skips the
// weight check.
void CGameMode::AttackOrUseSkill(uint32_t aid, int once) {
    if (m_pendingSkillId != 10000 && IsOverweight90()) return;
    CPlayer* player = Player();
    if (!player) return;
    if (m_pendingSkill == 0) {
        player->SendMsg(nullptr, PM_ATTACK_ACTOR, aid, once);
    } else if (m_pendingSkill == 2 || m_pendingSkill == 4) {
        player->SendMsg(nullptr, PM_SKILL_ON_ACTOR, aid, m_pendingSkillId, m_pendingSkillAux);
        player->SendMsg(nullptr, PM_SET_SKILL_LEVEL, m_pendingSkillLevel);
    }
}

void CGameMode::UseSkillOnActor(uint32_t aid) {
    if (m_pendingSkill != 2 && m_pendingSkill != 4) return;
    // The player's own actor can be the target only in mode 4.
    if (aid == static_cast<uint32_t>(g_session.m_aid) && m_pendingSkill != 4) return;
    AttackOrUseSkill(aid, 1);
}

// Puts the mode into the held state that ProcessPick reads in the next frames. With lock the
// target also goes into m_lockAid; without it the lock stays as it was.
void CGameMode::StartAttack(uint32_t target, bool lock) {
    SendMsg(MM_SETLBUTTONHOLD, 1);
    m_lButtonHeld = 1;
    m_lastAttackAid = target;
    if (lock) m_lockAid = target;
    m_canHoldWalk = 0;
    const bool guildWar = m_world && m_world->m_isGuildWarMap;
    // Repeating needs Ctrl or the m_isNoCtrl option, and guild war rules it out even then. The
    // once argument and m_isRepeatAttack are set as a pair: 1 with 0, or 0 with 1.
    if (guildWar || (!IsCtrlHeld() && !g_session.m_isNoCtrl)) {
        AttackOrUseSkill(target, 1);
        m_isRepeatAttack = 0;
    } else {
        AttackOrUseSkill(target, 0);
        m_isRepeatAttack = 1;
    }
}

// Returns true only when a companion was given the pending skill, which tells the caller not to
// use the press for the player as well. An Alt command returns false, so callers test Alt
// themselves before they attack.
bool CGameMode::ActorCompanionCommands(uint32_t target, bool altCommands, bool homunSkill, bool mercSkill) {
    const int secondary = GetSecondaryButtonState();
    const int primary = GetPrimaryButtonState();
    struct Companion {
        CompanionCommandState& state;
        bool hasAi;
        bool skillAimed;
        bool skillAllowed;
    };
    CGameActor* homun = g_homunCommand.present ? ActorByAid(g_homunCommand.id) : nullptr;
    CGameActor* merc = g_mercCommand.present ? ActorByAid(g_mercCommand.id) : nullptr;
    const Companion companions[2] = {
        {g_homunCommand, homun && homun->m_homunAI, CSession::IsHomunSkillId(m_pendingSkillId), homunSkill},
        {g_mercCommand, merc && merc->m_mercAI, CSession::IsMercSkillId(m_pendingSkillId), mercSkill},
    };
    CGameActor* actors[2] = {homun, merc};
    for (int i = 0; i < 2; ++i) {
        const Companion& c = companions[i];
        // hasAi is true only for an actor that was found, so companion is not null below this
        // line.
        if (!c.hasAi) continue;
        CGameActor* companion = actors[i];
        if (altCommands && IsAltHeld() && Pressed(secondary)) {
            AiMsg msg{3, 0, 0, 0, 0, static_cast<int32_t>(target)};
            // With Shift the command goes out at once through SetAiResMsg and the remembered
            // target stays. Without it two presses are needed: the first on 500 stores 500, the
            // second on 500 sends it and clears the memory, while a press on 600 in between
            // replaces 500 and starts again.
            if (IsShiftHeld()) {
                companion->SetAiResMsg(msg, 0);
            } else if (c.state.firstPressed && c.state.firstTarget == target) {
                companion->SetAiMsg(msg, 0);
                c.state.firstPressed = 0;
                c.state.firstTarget = 0;
            } else {
                c.state.firstPressed = 1;
                c.state.firstTarget = target;
                SetCursor(11);
            }
            // Set in all three cases, so that the same gesture is not read as a ground command
            // too.
            c.state.swallowGround = 1;
        }
        // The homunculus comes first in the array. Once it takes the skill the mercenary is not
        // asked.
        if (c.skillAllowed && c.skillAimed && m_pendingSkill != 0 && Pressed(primary)) {
            companion->SetAiMsg(AiMsg{7, 0, 0, m_pendingSkillLevel, m_pendingSkillId, static_cast<int32_t>(target)}, 0);
            return true;
        }
    }
    return false;
}

int CGameMode::ProcessPick(int taken, const ActorPickInfo* pick) {
    // Mode 1 passes over objects altogether and leaves the press to the ground click.
    if (m_pendingSkill == 1) return taken;
    const int primary = GetPrimaryButtonState();
    const bool moved = g_mouse.m_x != m_prevMouseX || g_mouse.m_y != m_prevMouseY;
    if (m_lButtonHeld) {
        SetCursor(5);
        // A new press ends the running repeat but leaves m_isRepeatAttack set. The lock and hover
        // blocks are therefore skipped, and with taken 0 the same press reaches OnPickTarget,
        // where it can start on another target.
        if (m_isRepeatAttack && Pressed(primary)) {
            SendMsg(MM_SETLBUTTONHOLD, 0);
            m_lButtonHeld = 0;
            m_hoverAid = m_lockAid = 0;
        } else if (m_isRepeatAttack) {
            SetCursor(0);
            if (!pick) return taken;
            // A repeat without a new press still shows what is under the mouse, so an earlier
            // claim on the input is dropped.
            taken = 0;
        } else {
            // In a single attack the held button claims the frame with 2. After that the hold ends
            // here only when there is no pick, lock or hover left.
            if (primary == kHeld) return 2;
            if (!pick && !m_lockAid && !m_hoverAid) m_lButtonHeld = 0;
        }
    }
    // Past this test a null pick is possible only while m_lButtonHeld is set, which is why the
    // hover handlers must accept one.
    if (!m_lButtonHeld && !pick) {
        if (!m_isRepeatAttack && !Pressed(primary) && moved) m_hoverAid = m_lockAid = 0;
        return taken;
    }
    if (!m_isRepeatAttack) {
        // The lock goes before the hover target. Kinds 3 and 4 under the mouse are handled without
        // clearing it.
        if (m_lockAid) {
            if (pick && pick->kind == 3) {
                SetCursor(0);
                return 0;
            }
            if (pick && pick->kind == 4) {
                SetCursor(0);
                ShowPickName(pick->id);
                return OnPickTarget(pick, taken);
            }
            if (CGameActor* locked = ActorByAid(m_lockAid)) return OnHoverLocked(pick, locked);
            // The locked actor is gone: the lock is dropped and this frame does nothing more. The
            // next one starts from the pick.
            m_lockAid = 0;
            return taken;
        }
        if (m_hoverAid) {
            if (CGameActor* armed = ActorByAid(m_hoverAid)) return OnHoverArmed(pick, armed);
            m_hoverAid = 0;
            return taken;
        }
    }
    if (pick && taken == 0) {
        ShowPickName(pick->id);
        return OnPickTarget(pick, 0);
    }
    return taken;
}

// The order of the branches is part of the rules: kinds 1 to 3 are settled before any job range is
// looked at, and what no branch claims is treated as a player character. Besides acting on a press
// it arms m_lockAid or m_hoverAid, which send the following frames to OnHoverLocked or
// OnHoverArmed.
int CGameMode::OnPickTarget(const ActorPickInfo* pick, int taken) {
    const uint32_t ownAid = static_cast<uint32_t>(g_session.m_aid);
    const bool isSelf = pick->id == ownAid;
    const int primary = GetPrimaryButtonState(), secondary = GetSecondaryButtonState();
    const bool press = Pressed(primary) || Pressed(secondary);
    const bool aiming = m_pendingSkill == 2 || m_pendingSkill == 4;
    const bool guildWar = m_world && m_world->m_isGuildWarMap;
    const bool battle = m_world && (m_world->m_isBattleMap || m_world->m_isPvpMap);
    CGameActor* actor = isSelf ? Player() : ActorByAid(pick->id);
    CPlayer* player = Player();
    // Over the player's own actor the cursor is left alone.
    const auto cursor = [&](int c) {
        if (!isSelf) SetCursor(c);
    };
    int result = taken;

    if (pick->kind == 1) {
        cursor(9);
        result = primary == kHeld ? 2 : result;
        // A pending skill blocks the pickup; the held button still gives 2.
        if (Pressed(primary) && m_pendingSkill == 0 && player) player->SendMsg(nullptr, PM_PICKUP_ITEM, pick->id);
        return result;
    }
    if (pick->kind == 2) {
        cursor(m_pendingSkill == 5 ? 10 : IsAttackableSkillObject(pick->job, guildWar) ? 5 : 0);
        result = primary == kHeld ? 2 : result;
        if (press && player) {
            // The record the player's message reads: (unused, skill, range, level).
            static int32_t record[4];
            // The message carries the address of this record, so it is static and outlives the
            // call. The next press overwrites it.
            record[0] = m_pendingSkill;
            record[1] = m_pendingSkillId;
            record[2] = m_pendingSkillAux;
            record[3] = m_pendingSkillLevel;
            // Objects of the acted list take any press unless the pending skill id is 215 to 218;
            // others need mode 5. Job 141 with skill 216 sends nothing, job 150 in mode 5 does.
            const bool acted = IsActedSkillObject(pick->job) ? !(m_pendingSkillId >= 215 && m_pendingSkillId <= 218)
                                                             : m_pendingSkill == 5;
            if (acted) player->SendMsg(nullptr, PM_SKILL_ON_OBJECT, pick->id, reinterpret_cast<intptr_t>(record));
        }
        return result;
    }
    if (pick->kind == 3) {
        cursor(0);
        return 0;
    }
    if (IsWarpJob(pick->job)) {
        cursor(7);
        return 2;
    }
    if (IsNpcJob(pick->job)) {
        cursor(1);
        if (primary == kHeld) result = 2;
        // Either button starts the contact, but only in player states 0 and 6. The turn towards
        // the NPC's cell is sent first.
        if (press && actor && player && (player->m_stateId == 0 || player->m_stateId == 6)) {
            int cx, cy;
            WorldToCell(actor->m_pos.x, actor->m_pos.z, &cx, &cy);
            player->SendMsg(nullptr, PM_TURN_TO_CELL, cx, cy);
            SendContactNpc(pick->id);
        }
        return result;
    }
    if (pick->kind == 4 && IsHomunPick(pick)) {
        const bool own = pick->id == static_cast<uint32_t>(g_session.m_homunId);
        // A homunculus is left alone unless skill 231 is pending or it is someone else's on a map
        // that allows fighting. The player's own stays untouched even on a battle map.
        if (CSession::IsHomunculusJob(pick->job) && !(m_pendingSkillId == 231 && m_pendingSkill != 0) &&
            !((battle || g_session.m_mapPropertyType != 0) && !own)) {
            cursor(0);
            return 0;
        }
        if (((m_pendingSkillId == 231 && m_pendingSkill != 0) || ((battle || g_session.m_mapPropertyType) && !own)) &&
            IsAlive(actor)) {
            cursor(battle && !own ? 5 : 11);
            // Set by pointing alone. The press below calls AttackOrUseSkill directly, so unlike
            // StartAttack it does not enter the held state.
            m_lockAid = pick->id;
            result = 1;
            if (press) {
                AttackOrUseSkill(pick->id, 1);
                m_isRepeatAttack = 0;
            }
            return result;
        }
        cursor(0);
        return 0;
    }
    if (IsMonsterJob(pick->job)) {
        // The reverse of forcing: a monster is attacked without Shift and spared with it, and a
        // skill of the shift-target list needs Shift. m_isNoShift lifts both, but the guild test
        // comes after it and wins.
        bool allowed = !GetForceFlag() || g_session.m_isNoShift;
        if (guildWar && actor && g_session.IsMyGuildId(actor->GetGuildId())) allowed = false;
        // StartAttack clears m_canHoldWalk, so the cursor is not chosen again here while that flag
        // is down.
        if (m_canHoldWalk) {
            if (aiming)
                cursor(11);
            else if (allowed)
                cursor(actor && actor->m_objectType == 100 ? 0 : 5);
            else
                cursor(aiming ? 10 : 0);
        }
        // Pointing with the button up is enough to lock, so a press in a later frame normally goes
        // through OnHoverLocked.
        if (primary == kUp && !m_lButtonHeld) m_lockAid = pick->id;
        if (primary == kHeld) result = 2;
        if (press) {
            // Companions are asked first; a skill they take must not also start the player's
            // attack.
            if (ActorCompanionCommands(pick->id, true, true, true)) return result;
            if (Pressed(primary) && !IsAltHeld() && allowed) StartAttack(pick->id, true);
        }
        return result;
    }
    // Player characters, and companions of other kinds treated as they are.
    const bool ownMerc = pick->kind == 4 && pick->id == static_cast<uint32_t>(g_session.m_mercId);
    bool force = GetForceFlag();
    if (pick->kind == 4) {
        // The player's own mercenary is never forced by the map, only by the force flag.
        if (!ownMerc && (pick->flag || battle)) force = true;
    } else if (MapForcesAttack(pick, actor)) {
        force = true;
    }
    if ((force || g_session.m_isNoShift) && IsAlive(actor)) {
        cursor(aiming ? 11 : 5);
        result = 1;
        m_hoverAid = pick->id;
    } else {
        cursor(aiming && IsAlive(actor) ? 10 : 0);
        result = 0;
        // Without force the hover target is armed only while nothing is pressed, held or locked,
        // so passing over a player does not replace a running target.
        if (primary == kUp && !m_lButtonHeld && !m_lockAid) m_hoverAid = pick->id;
    }
    if (press) {
        if (ActorCompanionCommands(pick->id, true, true, true)) return result;
        // The player and the player's own mercenary can be chosen only in mode 4, even when force
        // is set.
        const bool mayAttack =
            (force || g_session.m_isNoShift) && (!isSelf || m_pendingSkill == 4) && (!ownMerc || m_pendingSkill == 4);
        if (mayAttack) StartAttack(pick->id, true);
    }
    return result;
}

// Handles the actor in m_hoverAid, which need not be the one under the mouse. The pick may be
// null, and the map rules are then left out.
int CGameMode::OnHoverArmed(const ActorPickInfo* pick, CGameActor* actor) {
    const bool aiming = m_pendingSkill == 2 || m_pendingSkill == 4;
    bool force = GetForceFlag();
    if (pick && MapForcesAttack(pick, actor)) force = true;
    if (g_session.m_isNoShift) force = true;
    int result = 0;
    if (force && IsAlive(actor)) {
        SetCursor(aiming ? 11 : 5);
        result = 1;
    } else {
        SetCursor(aiming && IsAlive(actor) ? 10 : 0);
    }
    const bool guildWar = m_world && m_world->m_isGuildWarMap;
    // In guild war the Alt commands work without force. The homunculus may use its skill in either
    // case, the mercenary only with force.
    const bool alt = (force || guildWar) && IsAlive(actor) && m_pendingSkill == 0;
    if (ActorCompanionCommands(actor->m_aid, alt, true, force)) return result;
    const int primary = GetPrimaryButtonState(), secondary = GetSecondaryButtonState();
    // No lock is set here: the target stays in m_hoverAid and is lost when the mouse moves.
    if (Pressed(primary) && force && !IsAltHeld()) StartAttack(actor->m_aid, false);
    // The weight check stands last, so its chat message appears only for this gesture.
    // ProcessFollowTarget picks up g_followAid and drops it as soon as the primary button is not
    // up.
    if (Pressed(secondary) && IsShiftHeld() && !IsOverweight90()) {
        SendMsg(MM_SETLBUTTONHOLD, 1);
        m_lButtonHeld = 1;
        g_followAid = actor->m_aid;
        m_canHoldWalk = 0;
    }
    if (g_mouse.m_x != m_prevMouseX || g_mouse.m_y != m_prevMouseY) m_hoverAid = 0;
    if (m_hoverAid) ShowPickName(m_hoverAid);
    return result;
}

// Works on the locked actor whatever lies under the mouse, and returns 1 on every path. The lock
// lasts until a release, a mouse move with the button up, or the actor's death, and the first two
// do not end it during a repeat.
int CGameMode::OnHoverLocked(const ActorPickInfo* /*pick*/, CGameActor* actor) {
    const bool aiming = m_pendingSkill == 2 || m_pendingSkill == 4;
    // The same rule as for monsters in OnPickTarget: Shift spares the target, except that a
    // shift-target skill needs it.
    bool allowed = aiming && IsShiftTargetSkill(m_pendingSkillId) ? IsShiftHeld() : !IsShiftHeld();
    const bool guildWar = m_world && m_world->m_isGuildWarMap;
    if (aiming)
        SetCursor(11);
    else if (actor->m_objectType == 100)
        SetCursor(0);
    else if (!g_session.GetMapTypeFlag8() && !guildWar)
        SetCursor(5);
    else if (g_session.IsMyGuildId(actor->GetGuildId())) {
        SetCursor(0);
        allowed = false;
    }
    if (g_session.m_isNoShift) allowed = true;
    if (ActorCompanionCommands(actor->m_aid, true, true, allowed)) return 1;
    const int primary = GetPrimaryButtonState();
    // Alt keeps the primary press from attacking. A release ends the lock only outside a repeat,
    // since a repeat goes on with the button up.
    if (Pressed(primary) && allowed && !IsAltHeld())
        StartAttack(m_lockAid, true);
    else if (!m_isRepeatAttack && primary == kReleased)
        m_lockAid = 0;
    if ((g_mouse.m_x != m_prevMouseX || g_mouse.m_y != m_prevMouseY) && !m_isRepeatAttack && primary == kUp)
        m_lockAid = 0;
    if (m_lockAid) {
        ShowPickName(m_lockAid);
        // The name is shown once more before a dead actor loses the lock.
        if (!IsAlive(actor)) m_lockAid = 0;
    }
    return 1;
}
