/*
 * Attack, skill and pick-up orders arrive as messages that fill the m_pending fields, and
 * OnProcess acts on them on later ticks through ProcessPendingAction. m_pendingType selects the
 * order: 1 and 5 attack, 2 pick up, 3 skill on an actor, 4 skill on a cell, 6 skill on a skill
 * object, 0 none. A walk goes out as a request, and the player starts moving when AM_MOVE arrives
 * and a path is found. The range check, the chase and the walk retry share m_lastWalkX and
 * m_lastWalkY, so a change to when these are set or reset touches all three.
 */
#include "actor/player.h"
#include "actor/tol_effect.h"

#include <cmath>
#include <cstring>

#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "actor/item.h"
#include "actor/player_rules.h"
#include "platform/os/clock.h"
#include "render/renderer.h"
#include "resource/wave.h"
#include "session/option_bits.h"
#include "session/guild_info.h"
#include "session/session.h"
#include "ui/window.h"
#include "ui/window_mgr.h"
#include "world/weather.h"
#include "world/world.h"

const char* CPlayer::s_fixedCharacterName = "";

namespace {

uint32_t Now() { return tol::os::timeGetTime(); }

// Rounds an angle to the nearest of eight 45-degree sectors. Half a sector is added before the
// division, and the modulo folds the top back to 0: 350 gives 372.5 / 45 = 8, so 0, while -90
// becomes 270 and gives 6.
int AngleToDirection(float facing) {
    float a = std::fmod(facing, 360.0f);
    if (a < 0) a += 360.0f;
    return static_cast<int>((a + 22.5f) / 45.0f) % 8;
}

}  // namespace

CPlayer::CPlayer() {
    const CSession& s = g_session;
    float x = 0, z = 0;
    actor::CellToWorld(s.m_startX, s.m_startY, x, z);
    m_pos = {x, actor::GroundHeight(x, z), z};
    m_lastWalkX = s.m_startX;
    m_lastWalkY = s.m_startY;
    m_roty = static_cast<float>(s.m_startDir * 45 + 180);
    SetAid(static_cast<uint32_t>(s.m_aid));
    m_guildId = g_guildInfo.m_guildId;
    m_emblemVersion = g_guildInfo.m_emblemVersion;
    m_pathIndex = -1;
    m_pendingRange = 1;
    m_isPickable = 1;
    const uint32_t now = Now();
    // Back-dated by 1200 ms, so the waits measured from these times do not hold up the first
    // attack or chase of a new player.
    m_lastAttackTime = m_lastChaseTime = m_lastWalkRequestTime = now - 1200;
    if (g_renderer)
        SetScreenPos(static_cast<float>(g_renderer->m_width) / 2, static_cast<float>(g_renderer->m_height) / 2);
    m_stateId = ACTOR_STAND;
    m_moveSpeed = s.m_speed;
    m_isPc = 1;
    m_sex = g_session.GetSex();
    // SetAppearance2 has to run with the session's state words in place, yet SetStateWords below
    // must start from the old ones. So the old words are saved, swapped out for the one call and
    // put back. Without the restore, SetStateWords would find its new values already stored.
    const int body = m_bodyState, effect = m_effectState, health = m_healthState;
    m_bodyState = s.m_bodyState;
    m_effectState = s.m_option;
    m_healthState = s.m_healthState;
    SetAppearance2(g_session.GetDisplayJob(), m_sex, s.m_head, s.m_weapon, s.m_accessory, s.m_accessory2,
                   s.m_accessory3, 0, s.m_headPalette, s.m_bodyPalette, s.m_option);
    m_bodyState = body;
    m_effectState = effect;
    m_healthState = health;
    SetStateWords(s.m_bodyState, s.m_option, s.m_healthState, false);
    // Effect 164 is ended before it is launched, and the pointer kept is the one from this launch.
    SendMsg(this, AM_END_EFFECT, 164, 0, 0);
    m_auraEffect = LaunchEffect(164);
    if (g_playerStateInitCount > 1) UpdateStateEffects();
}

void CPlayer::LaunchPermanentEffect() { m_auraEffect = LaunchEffect(164); }

bool CPlayer::Concealed() const { return IsConcealBit1(m_effectState); }

void CPlayer::EndPending() { SendMsg(this, AM_PLAYER_END_PENDING, 0, 0, 0); }

void CPlayer::RequestWalk(int x, int y) { SendMsg(this, AM_PLAYER_WALK_REQUEST, x, y, 0); }

// Reach in world units is range * 5 + 5.5, so range 1 reaches 10.5 and range 9 reaches 50.5. A
// model target has 20 taken off its distance, never below 0, which stretches range 1 to 30.5.
// Standing on the last requested cell also counts as in range, whatever the distance, so the
// action still goes out when the walk has ended where it was meant to.
bool CPlayer::InRange(const vector3d& target, int range, bool modelTarget) const {
    float d = GetDistance3d(target.x, target.y, target.z);
    if (modelTarget) d = std::max(0.0f, d - 20.0f);
    int cx = 0, cy = 0;
    const bool onLastCell = actor::WorldToCell(m_pos.x, m_pos.z, cx, cy) && cx == m_lastWalkX && cy == m_lastWalkY;
    return static_cast<float>(range) * 5.0f + 5.5f >= d || onLastCell;
}

void CPlayer::WalkToward(const vector3d& goal, int range, bool shiftForModel) {
    int cx = 0, cy = 0;
    // With no approachCell hook set, the fallback is false and no walk is requested.
    if (!CallSeamOr(GetPlayerGameSeam().approachCell, false, m_pos, goal, range, cx, cy)) return;
    if (cx == m_lastWalkX && cy == m_lastWalkY) return;
    // The cell is stored before the shift is added. The next tick computes an unshifted cell
    // again, so storing the shifted one would defeat the comparison above and repeat the request.
    m_lastWalkX = cx;
    m_lastWalkY = cy;
    if (shiftForModel) {
        const float a = GetAngleBetween(m_pos.x, m_pos.z, goal.x, goal.z);
        const CellShift shift = ApproachShift(a);
        RequestWalk(cx + shift.x, cy + shift.y);
        return;
    }
    RequestWalk(cx, cy);
}

// TurnTowardAngle decides whether the head, the body or both turn. The head direction doubles as
// the motion index, and the message carries the body angle reduced to one of eight directions.
void CPlayer::TurnTowardCell(int x, int y) {
    float cx = 0, cz = 0;
    actor::CellToWorld(x, y, cx, cz);
    const float g = GetAngleBetween(m_pos.x, m_pos.z, cx, cz);
    const TurnResult t = TurnTowardAngle(m_roty, g, m_headDir);
    m_roty = t.facing;
    m_headDir = t.headDir;
    m_curMotion = t.headDir;
    actor::SendGameMsg(MM_REQ_CHANGE_DIR, AngleToDirection(m_roty), t.headDir);
}

int CPlayer::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    const int x = static_cast<int>(a1), y = static_cast<int>(a2);
    switch (msg) {
    // a1 points to seven ints: start time, start cell x and y, start sub-cell x and y, then goal
    // cell x and y. The arrival of this message answers the outstanding walk request, so the
    // throttle flag and the retry are cleared before the path is tried.
    case AM_MOVE: {
        if (!a1) return 0;
        const auto* rec = reinterpret_cast<const int32_t*>(a1);
        m_walkRequested = false;
        m_walkRetry = false;
        m_moveStartTime = rec[0];
        const int speed = g_session.m_speed;
        if (FindPath(rec[1], rec[2], rec[3], rec[4], rec[5], rec[6], speed)) {
            m_cellX = rec[5];
            m_cellY = rec[6];
            SetState(ACTOR_WALK);
            m_pathIndex = 0;
            return 1;
        }
        // No path was found from the start given in the record, so the search runs again from
        // where the player stands now. If that fails too, the state and cell stay as they were,
        // and the message still counts as handled.
        int cx = 0, cy = 0, sx = 0, sy = 0;
        actor::WorldToSubCell(m_pos.x, m_pos.z, cx, cy, sx, sy);
        if (FindPath(cx, cy, sx, sy, rec[5], rec[6], speed)) {
            m_cellX = rec[5];
            m_cellY = rec[6];
            SetState(ACTOR_WALK);
        }
        return 1;
    }
    case AM_PLAYER_HALT: SetState(ACTOR_STAND); return 1;
    // Stores the goal only. OnProcess makes the retry later, reading the goal back from the last
    // walk cell.
    case AM_PLAYER_WALK_RETRY:
        m_walkRetry = true;
        m_walkRetryTime = Now();
        m_lastWalkX = x;
        m_lastWalkY = y;
        return 1;
    case AM_PLAYER_ATTACK: {
        if (m_stateId == ACTOR_HELD || Concealed()) return 0;
        CWorld* world = actor::World();
        CGameActor* target = world ? world->GetActorByAid(static_cast<uint32_t>(a1)) : nullptr;
        if (!target) return 0;
        m_attackSent = false;
        m_attackCount = 0;
        m_pendingTarget = static_cast<uint32_t>(a1);
        // A target whose speed value is more than 4/3 of the player's gets type 5, which chases
        // its live position at longer intervals. With a player value of 150 the limit is 200, so
        // 201 gives type 5 and 200 gives type 1.
        m_pendingType = target->m_moveSpeed > m_moveSpeed * 4 / 3 ? 5 : 1;
        m_attackMode = y;
        return 1;
    }
    // Type 0 alone marks the order as finished. Target, skill, range and cells keep their last
    // values, and the stand, sit and talk messages may still read m_pendingTarget afterwards.
    case AM_PLAYER_END_PENDING:
        m_attackSent = false;
        m_pendingType = 0;
        actor::SendGameMsg(MM_SETLBUTTONHOLD);
        return 1;
    case AM_PLAYER_STOP:
        // Stopping turns a repeated attack into mode 2. If an attack has already gone out, the
        // order ends at once. If none has, the order stays, so that one attack is still made when
        // the target comes into range.
        if ((m_pendingType == 1 || m_pendingType == 5) && m_attackMode != 0) {
            m_attackMode = 2;
            if (m_attackCount > 0) {
                EndPending();
                actor::SendGameMsg(MM_STOP_ATTACK);
            }
        } else if (m_pendingType == 3) {
            actor::SendGameMsg(MM_SETLBUTTONHOLD);
        }
        return 1;
    case AM_PLAYER_TURN_TO_CELL:
        if (m_stateId == ACTOR_STAND || m_stateId == ACTOR_KNOCKBACK || m_stateId == ACTOR_HELD) TurnTowardCell(x, y);
        return 1;
    case AM_PLAYER_WALK_TO:
        // The pending order is dropped first. Otherwise the next tick could send a walk toward the
        // old target and override this one.
        EndPending();
        if (m_stateId == ACTOR_ATTACK || m_stateId == ACTOR_PICKUP || m_stateId == ACTOR_HELD) {
            // These states are not interrupted. The goal is kept and SetState sends it at the next
            // state change. A later walk order overwrites it, so only the newest goal survives.
            m_deferredWalk = true;
            m_deferredX = x;
            m_deferredY = y;
        } else {
            m_deferredWalk = false;
            m_deferredX = m_deferredY = -1;
            RequestWalk(x, y);
        }
        return 1;
    case AM_PLAYER_PICKUP:
        if (m_stateId == ACTOR_HELD || Concealed()) return 0;
        m_pendingType = 2;
        m_pendingTarget = static_cast<uint32_t>(a1);
        return 1;
    case AM_PLAYER_TALK:
    case AM_PLAYER_TALK2: {
        // The object kinds carry their own id in a1. For any other kind a1 is ignored and the
        // pending target is used.
        const uint32_t id = IsActionObjectKind(y) ? static_cast<uint32_t>(a1) : m_pendingTarget;
        if (msg == AM_PLAYER_TALK2 && !IsActionObjectKind(y)) {
            CWorld* world = actor::World();
            CGameActor* target = world ? world->GetActorByAid(id) : nullptr;
            if (target && target->m_entryHead == 100) return 0;
        }
        actor::SendGameMsg(MM_REQ_ACT, msg == AM_PLAYER_TALK ? 0 : 7, static_cast<intptr_t>(id));
        return 1;
    }
    // Both messages share one body: the present state, not the message, decides between action 2
    // from standing and action 3 from the held state.
    case AM_PLAYER_STAND:
    case AM_PLAYER_SIT:
        if (Concealed()) return 0;
        if (m_stateId == ACTOR_STAND)
            actor::SendGameMsg(MM_REQ_ACT, 2, static_cast<intptr_t>(m_pendingTarget));
        else if (m_stateId == ACTOR_HELD)
            actor::SendGameMsg(MM_REQ_ACT, 3, static_cast<intptr_t>(m_pendingTarget));
        return 1;
    case AM_PLAYER_SKILL:
        if (m_stateId == ACTOR_HELD) return 0;
        if (Concealed() && !ConcealedSkillAllowed(y, true)) return 0;
        m_pendingType = 3;
        m_pendingTarget = static_cast<uint32_t>(a1);
        m_pendingSkill = y;
        // The range comes with the order, but the level does not: it arrives separately through
        // AM_PLAYER_SKILL_LEVEL and stays in force until changed.
        m_pendingRange = static_cast<int>(a3);
        return 1;
    case AM_PLAYER_USE_SKILL:
        actor::SendGameMsg(MM_USESKILL, m_pendingSkill, static_cast<intptr_t>(m_pendingTarget), m_pendingSkillLevel);
        return 1;
    case AM_PLAYER_ATTACK_CLICK:
        if (m_stateId == ACTOR_HELD || Concealed()) return 0;
        // A click during a type 1 attack switches to type 5, and a click in any other case gives
        // type 1.
        m_pendingType = m_pendingType == 1 ? 5 : 1;
        // With the chase time set back and the last cell cleared, the new target can be approached
        // without waiting, even when its approach cell is the one requested before.
        m_lastChaseTime = Now() - 1200;
        m_attackSent = false;
        m_attackCount = 0;
        m_pendingTarget = static_cast<uint32_t>(a1);
        m_lastWalkX = m_lastWalkY = -1;
        return 1;
    case AM_PLAYER_GROUND_SKILL:
        if (m_stateId == ACTOR_HELD) return 0;
        if (Concealed() && !ConcealedSkillAllowed(x, false)) return 0;
        m_pendingType = 4;
        m_pendingSkill = x;
        m_pendingCellX = y;
        m_pendingCellY = static_cast<int>(a3);
        m_pendingRange = CallSeamOr(GetPlayerGameSeam().skillRange, 1);
        // A ground skill is aimed at a cell, so an actor id left by an earlier order must not
        // remain.
        m_pendingTarget = 0;
        return 1;
    case AM_PLAYER_USE_GROUND_SKILL: {
        // The record lives on the stack, so the pointer passed on is valid only until this call
        // returns. Skills 125 and 220 open windows 84 and 101 and hand the record to them. The
        // others send it to the game mode directly.
        int32_t record[4] = {m_pendingSkill, m_pendingCellX, m_pendingCellY, m_pendingSkillLevel};
        const int window = m_pendingSkill == 125 ? 84 : m_pendingSkill == 220 ? 101 : -1;
        if (window >= 0) {
            if (UIWindow* w = g_windowMgr.MakeWindow(window))
                w->SendMsg(nullptr, UM_SETSKILLINFO, reinterpret_cast<intptr_t>(record), 0, 0, 0);
        } else {
            actor::SendGameMsg(MM_USESKILL_GROUND, reinterpret_cast<intptr_t>(record));
        }
        return 1;
    }
    case AM_PLAYER_SKILL_LEVEL: m_pendingSkillLevel = x; return 1;
    case AM_PLAYER_WALK_REQUEST:
        CallSeam(GetPlayerGameSeam().clearClickWalkMark);
        // One request at a time: while AM_MOVE has not answered, further requests are refused for
        // 1000 ms. After that a new one may go out, so a lost answer cannot block walking for
        // good. The click mark is cleared even when the request is refused.
        if (m_walkRequested && Now() - m_lastWalkRequestTime <= 1000) return 0;
        m_walkRequested = true;
        m_lastWalkRequestTime = Now();
        actor::SendGameMsg(MM_REQ_MOVE, x, y);
        return 1;
    case AM_PLAYER_UNIT_SKILL: {
        // a2 must point to the order's record, which supplies skill, range and level together, and
        // a null pointer is refused before it is read.
        if (m_stateId == ACTOR_HELD || Concealed() || !a2) return 0;
        const auto* rec = reinterpret_cast<const int32_t*>(a2);
        m_pendingType = 6;
        m_pendingTarget = static_cast<uint32_t>(a1);
        m_pendingSkill = rec[1];
        m_pendingRange = rec[2];
        m_pendingSkillLevel = rec[3];
        return 1;
    }
    default: return CPc::SendMsg(sender, msg, a1, a2, a3);
    }
}

void CPlayer::SetState(int state) {
    // Death is final here: no later call can change the state again.
    if (m_stateId == ACTOR_DEAD) return;
    // Leaving the walk forgets the last requested cell. If it stayed, the repeat check would block
    // a new request for that same cell.
    if (state != ACTOR_WALK) m_lastWalkX = m_lastWalkY = -1;
    // This test reads the state being left, so it must come before CPc::SetState. The flag is
    // dropped before the request goes out, so a deferred walk is sent once.
    if (m_deferredWalk && (m_stateId == ACTOR_ATTACK || m_stateId == ACTOR_PICKUP || m_stateId == ACTOR_HELD)) {
        m_deferredWalk = false;
        RequestWalk(m_deferredX, m_deferredY);
        m_deferredX = m_deferredY = -1;
    }
    if (state == ACTOR_DEAD) {
        actor::SendGameMsg(MM_MOUSEPOINTER_MSG);
        CallSeam(GetPlayerGameSeam().makeEffectLauncher, m_pos, 372, 300, 0);
        CallSeam(GetPlayerGameSeam().clearDeadWait);
    }
    CPc::SetState(state);
}

void CPlayer::ProcessPendingAction() {
    if (m_pendingType <= 0 || m_pendingType > 6) return;
    CWorld* world = actor::World();
    // Without a world the order is kept and tried again on the next tick.
    if (!world) return;
    const uint32_t now = Now();
    const int state = m_stateId;
    switch (m_pendingType) {
    case 2: {
        CItem* item = world->GetItemByAid(m_pendingTarget);
        if (!item) {
            EndPending();
            return;
        }
        if (state != 0 && state < 16) return;
        int px = 0, py = 0, ix = 0, iy = 0;
        actor::WorldToCell(m_pos.x, m_pos.z, px, py);
        actor::WorldToCell(item->m_pos.x, item->m_pos.z, ix, iy);
        // The player may stand on the item's cell or on any of the eight around it, diagonals
        // included.
        if (std::abs(px - ix) <= 1 && std::abs(py - iy) <= 1) {
            SendMsg(this, AM_PLAYER_TURN_TO_CELL, ix, iy, 0);
            // An item already asked for is not requested again, but the order ends either way.
            if (!CallSeamOr(GetPlayerGameSeam().isPickupRequested, false, m_pendingTarget)) {
                CallSeam(GetPlayerGameSeam().addPickupRequest, m_pendingTarget);
                actor::SendGameMsg(MM_REQ_PICKUP, static_cast<intptr_t>(m_pendingTarget));
            }
            EndPending();
            return;
        }
        // One step from the item toward the player.
        const int sx = ix + (px > ix) - (px < ix), sy = iy + (py > iy) - (py < iy);
        // The goal is the item's neighbour on the player's side. With the player at (10, 5) and
        // the item at (5, 5) it is (6, 5), which already satisfies the one-cell test above. The
        // comparison keeps the same cell from being requested every tick.
        if (sx != m_lastWalkX || sy != m_lastWalkY) {
            m_lastWalkX = sx;
            m_lastWalkY = sy;
            RequestWalk(sx, sy);
        }
        return;
    }
    case 3: {
        // For a skill on oneself the player object is used directly, with no lookup by id.
        CGameActor* target = m_pendingTarget == m_aid ? this : world->GetActorByAid(m_pendingTarget);
        if (!target) {
            EndPending();
            return;
        }
        // A state that does not allow skills leaves the order pending, so it is carried out as
        // soon as the state permits.
        if (!SkillAllowedInState(state)) return;
        const bool model = target->m_modelKind == 1;
        if (InRange(target->m_pos, m_pendingRange, model)) {
            SendMsg(this, AM_PLAYER_USE_SKILL, 0, 0, 0);
            EndPending();
        } else if (state != ACTOR_ATTACK) {
            WalkToward(target->m_pos, m_pendingRange, model);
        }
        return;
    }
    case 4: {
        float gx = 0, gz = 0;
        actor::CellToWorld(m_pendingCellX, m_pendingCellY, gx, gz);
        // The goal takes its height from the ground, because InRange measures in three dimensions.
        const vector3d goal{gx, actor::GroundHeight(gx, gz), gz};
        if (!SkillAllowedInState(state)) return;
        if (InRange(goal, m_pendingRange, false)) {
            SendMsg(this, AM_PLAYER_USE_GROUND_SKILL, 0, 0, 0);
            EndPending();
        } else if (state != ACTOR_ATTACK) {
            WalkToward(goal, m_pendingRange, false);
        }
        return;
    }
    case 6: {
        // The cast yields null both when the object is gone and when it is not a render object,
        // and either case ends the order.
        auto* object = dynamic_cast<CRenderObject*>(world->FindSkill(m_pendingTarget));
        if (!object) {
            EndPending();
            return;
        }
        if (!SkillAllowedInState(state)) return;
        const int kind = m_pendingSkill;
        if (InRange(object->m_pos, m_pendingRange, false)) {
            if (IsActionObjectKind(kind) && m_pendingSkill == 0) {
                SendMsg(this, AM_PLAYER_TALK, static_cast<intptr_t>(m_pendingTarget), kind, 0);
                return;
            }
            SendMsg(this, AM_PLAYER_USE_SKILL, 0, 0, 0);
            EndPending();
        } else if (state != ACTOR_ATTACK || kind == 141 || kind == 143 || kind == 152) {
            WalkToward(object->m_pos, m_pendingRange, false);
        }
        return;
    }
    case 1:
    case 5: {
        CGameActor* target = world->GetActorByAid(m_pendingTarget);
        if (!target) {
            EndPending();
            return;
        }
        // A dead target does not end the order. It ends here only once the target can no longer be
        // found.
        if (target->m_stateId == ACTOR_DEAD) return;
        if (!AttackAllowedInState(GetJob(), state)) return;
        const int range = g_session.m_attackRange;
        if (InRange(target->m_pos, range, target->m_modelKind == 1)) {
            // EndPending also clears m_attackSent, so it has to run before the check below. Run
            // after it, the call would erase the flag just set.
            if (m_attackMode == 2) EndPending();
            // At most one attack goes out per 1200 ms, and none while the previous one is still
            // marked as sent.
            if (!m_attackSent && now - m_lastAttackTime > 1200) {
                m_lastAttackTime = now;
                ++m_attackCount;
                m_attackSent = true;
                SendMsg(this, m_attackMode == 2 ? 29 : 40, 0, 0, 0);
            }
            return;
        }
        // Type 5 heads for the target's live position, type 1 for the centre of the cell the
        // target is recorded on.
        vector3d goal = target->m_pos;
        if (m_pendingType == 1) {
            float gx = 0, gz = 0;
            actor::CellToWorld(target->m_cellX, target->m_cellY, gx, gz);
            goal = {gx, actor::GroundHeight(gx, gz), gz};
        }
        // Type 5 asks for a new chase step at most every 1200 ms and type 1 every 450 ms. The time
        // is stored only when a new cell is really requested, so an unchanged cell does not
        // restart the wait.
        const uint32_t wait = m_pendingType == 5 ? 1200 : 450;
        if (state != ACTOR_ATTACK && !m_attackSent && now - m_lastChaseTime > wait) {
            int cx = 0, cy = 0;
            if (!CallSeamOr(GetPlayerGameSeam().approachCell, false, m_pos, goal, range, cx, cy)) return;
            if (cx == m_lastWalkX && cy == m_lastWalkY) return;
            m_lastChaseTime = now;
            m_lastWalkX = cx;
            m_lastWalkY = cy;
            RequestWalk(cx, cy);
        }
        return;
    }
    default: return;
    }
}

// The order matters: a due retry starts the walk first, then the pending action sees the resulting
// state, and ProcessState advances it last. Its result is returned as the object's own.
bool CPlayer::OnProcess() {
    HoldOnBodyState();
    ProcessOptionEffects();
    ProcessDelayedMsgs();
    UpdateWindows();
    const uint32_t now = Now();
    if (m_flashOn && now - m_flashTime > 100) {
        m_flashColor = 0xFFFF0000u;
        m_flashOn = 0;
    }
    if (m_color != 0xFFFFFFFFu) AddArgb(8, 8, 8, 8);
    // Half the session's average timing, with negative values treated as 0: an average of 120
    // gives a wait of 60 ms.
    const uint32_t half = static_cast<uint32_t>(std::max(0, g_session.m_timingAverage / 2));
    if (m_walkRetry && now - m_walkRetryTime > half) {
        int cx = 0, cy = 0, sx = 0, sy = 0;
        actor::WorldToSubCell(m_pos.x, m_pos.z, cx, cy, sx, sy);
        // The retry builds the record a move message would carry, from the player's present
        // position and the current server time, and feeds it to AM_MOVE. That handler clears
        // m_walkRetry, so the retry runs once per order.
        int32_t rec[7] = {static_cast<int32_t>(g_session.GetServerTime()), cx, cy, sx, sy, m_lastWalkX, m_lastWalkY};
        SendMsg(this, AM_MOVE, reinterpret_cast<intptr_t>(rec), 0, 0);
    }
    ProcessPendingAction();
    const bool alive = ProcessState();
    PlayActSounds();
    PlayPendingSound();
    return alive;
}

void CPlayer::UpdateStateEffects() {
    // Darkening is switched off first, and only status 149 or 160 turns it on again. This is how
    // it ends once neither is in the list.
    g_weather.StopDarken();
    // With no statusList hook the list is empty, and only the aura check at the end still acts.
    const auto list = CallSeamOr(GetPlayerGameSeam().statusList, std::vector<std::pair<int, int>>{});
    auto withLevel = [this](int effect, int level) {
        if (CTolEffect* e = LaunchEffect(effect)) e->SendMsg(this, AM_EFFECT_LEVEL, 65535, level);
    };
    for (const auto& [status, value] : list) {
        switch (status) {
        case 2:
        case 161: withLevel(166, 130); break;
        case 25:
        case 188: withLevel(166, 128); break;
        case 31: withLevel(166, 169); break;
        case 68: withLevel(166, 250); break;
        case 207: withLevel(617, 617); break;
        case 86: LaunchEffect(203); break;
        case 87:
        case 235: LaunchEffect(254); break;
        case 97: LaunchEffect(655); break;
        case 103: LaunchEffect(474); break;
        case 105: LaunchEffect(369); break;
        case 107:
        case 464: LaunchEffect(368); break;
        case 110:
        case 473: LaunchEffect(375); break;
        case 113: LaunchEffect(382); break;
        case 123: LaunchEffect(394); break;
        case 149:
            g_weather.StartDarken();
            LaunchEffect(424);
            break;
        case 152: {
            // The level of skill 441 selects effects 475 to 484, so level 3 gives 477. Levels
            // outside 1 to 10 launch nothing, and an effect already running is not added again
            // when the list is processed anew.
            const int level = g_session.GetPlayerSkill(441).m_level;
            if (level >= 1 && level <= 10 && !HasEffect(474 + level) &&
                std::strcmp(g_session.GetPlayerName(), s_fixedCharacterName) != 0) {
                LaunchEffect(474 + level);
                LaunchEffect(487);
            }
            break;
        }
        case 153: LaunchEffect(419); break;
        case 160: g_weather.StartDarken(); break;
        case 165:
        case 166:
        case 167:
        case 232:
            LaunchEffect(418);
            LaunchEffect(544);
            break;
        case 263: LaunchEffect(586); break;
        case 266: LaunchEffect(673); break;
        case 328: LaunchEffect(788); break;
        case 330: LaunchEffect(755); break;
        case 334:
            // Running copies are ended first, so repeated updates do not pile up this effect.
            EndEveryEffect(792);
            withLevel(792, 792);
            break;
        case 339:
            // The value selects one of the effects 757 to 766; value 4 gives 761. Anything outside
            // 0 to 9 is ignored.
            if (value >= 0 && value <= 9) LaunchEffect(757 + value);
            break;
        case 350:
            EndEveryEffect(833);
            if (CTolEffect* e = LaunchEffect(833)) {
                float v[3] = {2.0f, 0.0f, 0.0f};
                e->SendMsg(this, AM_SETPOS, reinterpret_cast<intptr_t>(v));
            }
            break;
        case 351: LaunchEffect(789); break;
        case 360:
        case 379: LaunchEffect(744); break;
        case 363:
        case 364:
        case 365:
        case 366:
        case 367:
            // Only this entry is skipped when a tracking effect is already there.
            if (!HasEffect(735) && !HasEffect(736) && !HasEffect(737) && !HasEffect(738) && value >= 0 && value <= 3)
                if (CTolEffect* e = LaunchEffect(735 + value)) {
                    float v[3] = {1.0f, 0.0f, 0.0f};
                    e->SendMsg(this, AM_SETPOS, reinterpret_cast<intptr_t>(v));
                }
            break;
        case 394: LaunchEffect(809); break;
        case 422:
            actor::PlaySoundAt("effect\\manhole.wav", m_pos);
            LaunchEffect(823);
            break;
        case 437: LaunchEffect(940); break;
        case 445:
            EndEveryEffect(925);
            withLevel(925, 925);
            break;
        case 613:
            m_isTransformed = 1;
            SetSprJob(GetJob());
            break;
        default: break;
        }
    }
    const int job = g_session.GetDisplayJob();
    // Display jobs 4054 to 4112 reach their top at level 150, all others at 99. The aura needs an
    // exact match, so a job in that range gets none at level 99.
    const int maxLevel = job >= 4054 && job <= 4112 ? 150 : 99;
    if (g_session.m_baseLevel == maxLevel) SendMsg(this, AM_AURA, 0, 0, 0);
}
