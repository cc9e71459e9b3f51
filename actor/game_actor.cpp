/*
 * Runs an actor's states, walking, scripted poses, jobs and fade-out. SetState picks the action
 * and prepares a state, and ProcessState then advances it by one tick, moves the actor, and goes
 * back to standing when the motion or walk is over. Walking follows the server's clock, while
 * poses, casts, fades and knockbacks follow the local one. Both last-tick times are kept at the
 * end of ProcessState, since movement is measured from them. World, camera and object creation are
 * reached through the seams and the actor helpers.
 */
#include "actor/game_actor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "app/file/res_mgr.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/util.h"
#include "platform/os/clock.h"
#include "resource/act_res.h"
#include "resource/spr_res.h"
#include "session/option_bits.h"
#include "session/session.h"
#include "ui/window_mgr.h"
#include "world/world.h"

int32_t g_isPlayerPoisoned = 0;
// The world's drawing darkens the scene by the same flag.
int32_t& g_isPlayerBlind = g_isPlayerInDark;
int8_t g_playerStateInitCount = 0;

namespace {

uint32_t Now() { return tol::os::timeGetTime(); }
int32_t ServerTime() { return static_cast<int32_t>(g_session.GetServerTime()); }

// One row reads both ways: GetMountedJob goes from the base job and an option bit to the shown
// job, and SetJob goes from the shown job back to the base.
struct MountRow {
    int bit;
    int base;
    int shown;
};
// Tried in this order; the first match wins.
constexpr MountRow kMountRows[] = {
    {kOptionBitRidingMount, 7, 13},       {kOptionBitRidingMount, 14, 21},      {kOptionBitRidingMount, 4008, 4014},
    {kOptionBitRidingMount, 4030, 4036},  {kOptionBitRidingMount, 4015, 4022},  {kOptionBitRidingMount, 4066, 4082},
    {kOptionBitRidingMount, 4073, 4083},  {kOptionBitRidingMount, 4102, 4110},  {kOptionBitRidingMount, 4037, 4044},
    {kOptionBitFusionForm, 4047, 4048},   {kOptionBitDragonMount1, 4054, 4080}, {kOptionBitDragonMount1, 4060, 4081},
    {kOptionBitDragonMount1, 4096, 4109}, {kOptionBitDragonMount2, 4054, 4088}, {kOptionBitDragonMount2, 4060, 4089},
    {kOptionBitDragonMount3, 4054, 4090}, {kOptionBitDragonMount3, 4060, 4091}, {kOptionBitDragonMount4, 4054, 4092},
    {kOptionBitDragonMount4, 4060, 4093}, {kOptionBitDragonMount5, 4054, 4094}, {kOptionBitDragonMount5, 4060, 4095},
    {kOptionBitBeastMount, 4056, 4084},   {kOptionBitBeastMount, 4062, 4085},   {kOptionBitBeastMount, 4098, 4111},
    {kOptionBitMechMount, 4058, 4086},    {kOptionBitMechMount, 4064, 4087},    {kOptionBitMechMount, 4100, 4112},
};

// Built from the table at compile time, so a row with a new bit is covered by the early exit in
// GetMountedJob without further change.
constexpr uint32_t kMountBits = [] {
    uint32_t bits = 0;
    for (const MountRow& row : kMountRows) bits |= 1u << row.bit;
    return bits;
}();

bool InList(int v, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), v) != list.end(); }

}  // namespace

CGameActor::CGameActor() {
    const uint32_t now = Now();
    m_lastProcessTime = now;
    m_lastServerTime = ServerTime();
    // Both cast times start in the past, so a new actor counts as having finished its cast.
    m_castEndTime = now - 5000;
    m_castStartTime = now - 10000;
    m_shadowOn = 1;
    m_isPickable = 1;
    m_isVisible = 1;
    m_motionDelay = 1.0f;
    m_motionStartTime = now;
    m_color = 0xFFFFFFFFu;
}

CGameActor::~CGameActor() {
    // The AI hosts belong to the companion classes, which close them.
    m_homunAI = m_mercAI = nullptr;
    for (UIWindow** w : {&m_chatBalloon, &m_chatRoomTitle, &m_shopTitle, &m_castGauge, &m_buyingStoreTitle})
        RemoveWindow(*w);
    // The attached objects are told before the list is cleared, so that they can let go of an
    // owner about to disappear.
    for (CGameObject* object : m_attachedObjects) object->SendMsg(this, AM_OWNER_GONE);
    m_attachedObjects.clear();
    std::fill(std::begin(m_attached), std::end(m_attached), nullptr);
    if (g_session.IsGuildWarMap()) RemoveWindow(m_emblemWnd);
    RemoveWindow(m_wordWnd);
    m_path.Reset();
}

// ---- Jobs

int CGameActor::GetMountedJob(int job, int option) {
    // Asked many times for every actor drawn; most carry no mount bit at all.
    if (!(static_cast<uint32_t>(option) & kMountBits)) return job;
    // Job 4054 with kOptionBitDragonMount3 set gives 4090. If the bits for dragon mounts 1 and 2
    // are both set, the earlier row wins and gives 4080.
    for (const MountRow& row : kMountRows)
        if (row.base == job && OptionBit(option, row.bit)) return row.shown;
    return job;
}

// Keeps the unmounted job in m_job, so a shown job is first turned back: 13 is stored as 7. The
// mount is then left to the option word, not to the job number.
void CGameActor::SetJob(int job) {
    for (const MountRow& row : kMountRows)
        if (row.shown == job) {
            job = row.base;
            break;
        }
    m_job = job;
    SetSprJob(GetJob());
}

bool CGameActor::IsPlayerJob(int job) { return CSession::IsPlayerJobId(job); }

bool CGameActor::IsHomunculusJob(int job) { return CSession::IsHomunJob(job); }

bool CGameActor::IsOperatorAid(uint32_t aid) { return ::IsOperatorAid(aid); }

bool CGameActor::IsMe() const { return m_aid == static_cast<uint32_t>(g_session.m_aid); }

// The player is asked of the world separately by the session's id; other ids go through the actor
// lookup. The result can be null, so callers must test it.
CGameActor* CGameActor::FindActor(uint32_t id) const {
    CWorld* world = actor::World();
    if (!world) return nullptr;
    if (id == static_cast<uint32_t>(g_session.m_aid)) return world->GetPlayer<CGameActor>();
    return world->GetActorByAid<CGameActor>(id);
}

// ---- Virtual operations

int CGameActor::GetDirection(float angle) {
    const int job = GetJob();
    const bool walkOrStand = m_baseAction == ACT_STAND || m_baseAction == ACT_WALK || m_baseAction == ACT_SIT;
    // The rounded way of choosing a direction covers players who stand, walk or sit, jobs 46 to
    // 999 only while standing, and jobs 6018 to 6052 in all three actions.
    const bool rounded = (IsPlayerJob(job) && walkOrStand) || (job >= 46 && job <= 999 && m_baseAction == ACT_STAND) ||
                         (job >= 6018 && job <= 6052 && walkOrStand);
    return GetCameraDirection(angle, rounded);
}

// Clears the attack motion and the no-turn flag along with each new action. Anything that sets
// either for the new action must do so after this call, as SetState does with the attack frame.
void CGameActor::SetAction(int action, int speed, int mode) {
    CRenderObject::SetAction(action, speed, mode);
    m_attackMotion = -1.0f;
    m_noTurnMove = 0;
}

void CGameActor::RegisterCellPos() {
    int x = 0, y = 0;
    actor::WorldToCell(m_pos.x, m_pos.z, x, y);
    actor::SendGameMsg(MM_ADDACTORCELL, static_cast<intptr_t>(m_aid), x, y);
}

void CGameActor::UnregisterCellPos() { actor::SendGameMsg(MM_REMOVEACTORCELL, static_cast<intptr_t>(m_aid)); }

// Ties the frame to the distance walked and not to time, so the feet keep pace with the ground. A
// distance of 10 with a delay of 1 gives 14.8, so 14, and with 8 motions frame 6. The count is at
// least 1, which keeps the remainder from dividing by zero.
void CGameActor::UpdateWalkFrame() {
    const int count = m_act ? std::max(1, m_act->GetMotionCount(m_curAction)) : 1;
    const float delay = m_motionDelay > 0 ? m_motionDelay : 1.0f;
    m_curMotion = static_cast<int>(m_walkDistance * 0.37f * 4.0f / delay) % count;
}

// The hit frame is the first motion whose event is named "atk". Without one it is the last but
// one: 6 of 8 motions, and 0 when there are fewer than three.
int CGameActor::GetAttackFrame() const {
    if (!m_act) return 0;
    const int count = m_act->GetMotionCount(m_curAction);
    for (int i = 0; i < count; ++i) {
        const CMotion* motion = m_act->GetMotion(m_curAction, i);
        if (!motion || motion->eventId == -1) continue;
        const char* name = m_act->GetEventName(motion->eventId);
        if (name && std::strcmp(name, "atk") == 0) return i;
    }
    return std::max(0, count - 2);
}

void CGameActor::MakeCorpse() {
    CallSeam(GetActorGameSeam().makeCorpse, m_pos, GetActName(), m_spr ? m_spr->GetName() : nullptr, m_baseAction,
             m_curMotion, m_roty);
}

void CGameActor::SetAttackMotionSpeed(int value) {
    // The value is capped at 432, which gives a factor of 1; 216 gives 0.5.
    const float factor = static_cast<float>(std::min(value, 432)) / 432.0f;
    m_delayFactor = factor;
    m_attackSpeedFactor = factor;
}

void CGameActor::SetGuildInfo(int guildId, int emblemVersion) {
    if (guildId < 1) return;
    // The guild id is kept even when the checks below find that no emblem belongs to the actor.
    // Job 722 passes them without a version and without being a player or guild monster.
    m_guildId = guildId;
    const int job = GetJob();
    if (emblemVersion < 1 && job != 722) return;
    if (!IsPlayerJob(job) && !CSession::IsGuildMonsterJob(job) && job != 722) return;
    m_emblemVersion = emblemVersion;
    char name[260] = {};
    g_session.MakeEmblemFileName(name, guildId, emblemVersion);
    // The emblem is requested only when its file is not already there, and only while a mode is
    // running.
    if (GetResMgr()->IsExist(name)) return;
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_REQEMBLEM, guildId, 0, 0);
}

// Only kinds 0 and 1 exist; any other gives null. The pointer leads into the actor itself, so a
// later SetAiMsg of that kind changes what it shows.
const AiMsg* CGameActor::GetAiMsg(int kind) const { return kind == 0 || kind == 1 ? &m_aiMsg[kind] : nullptr; }

void CGameActor::SetAiMsg(const AiMsg& msg, int kind) {
    if (kind == 0 || kind == 1) m_aiMsg[kind] = msg;
}

const AiMsg* CGameActor::GetAiResMsg(int kind) const { return kind == 0 || kind == 1 ? &m_aiResMsg[kind] : nullptr; }

void CGameActor::SetAiResMsg(const AiMsg& msg, int kind) {
    if (kind == 0 || kind == 1) m_aiResMsg[kind] = msg;
}

// ---- Walking and scripted motion

bool CGameActor::FindPath(int sx, int sy, int subX, int subY, int dx, int dy, int speed) {
    if (!g_pathFinder.FindPath(static_cast<uint32_t>(m_moveStartTime), sx, sy, subX, subY, dx, dy, speed, m_path))
        return false;
    const int32_t now = ServerTime();
    // An empty path, or one whose end still lies ahead of the server's clock, is taken as it is.
    if (m_path.m_cells.empty() || tol::os::TimeDiff(m_path.GetEndTime(), static_cast<uint32_t>(now)) > 0) return true;
    // A walk whose every step is already past is walked again from now, a little faster.
    m_moveStartTime = now;
    // The speed is the server's: in 64 bits its ten times cannot overflow, and the
    // quotient fits again.
    return g_pathFinder.FindPath(static_cast<uint32_t>(m_moveStartTime), sx, sy, subX, subY, dx, dy,
                                 static_cast<int>(int64_t{speed} * 10 / 13), m_path);
}

// Moves from the present position toward the cell that GetPos names, by the share of the remaining
// time that has passed. If the cell is due 200 ms after the last tick and 50 ms have gone by, the
// actor covers 0.25 of the way. Starting from where the actor is, not from the last cell, keeps
// the motion free of jumps.
void CGameActor::ProcessWalk() {
    const vector3d old = m_pos;
    const int32_t serverTime = ServerTime();
    uint32_t arrival = 0;
    float cx = 0, cy = 0;
    m_pathIndex = m_path.m_cells.empty() ? -1 : m_path.GetPos(static_cast<uint32_t>(serverTime), arrival, cx, cy);
    // With no path the arrival is now and the target is the present position, so the walk ends
    // below in this same tick.
    if (m_path.m_cells.empty()) arrival = static_cast<uint32_t>(serverTime);
    float tx = m_pos.x, tz = m_pos.z;
    if (!m_path.m_cells.empty()) actor::CellToWorld(static_cast<int>(cx), static_cast<int>(cy), tx, tz);
    const int32_t w = std::max(0, tol::os::TimeDiff(arrival, static_cast<uint32_t>(m_lastServerTime)));
    const int32_t e = std::max(0, serverTime - m_lastServerTime);
    if (w >= 1 && e >= 1) {
        const float f = static_cast<float>(e) / static_cast<float>(w);
        m_pos.x += (tx - old.x) * f;
        m_pos.z += (tz - old.z) * f;
    }
    // A no-turn move slides the actor while its facing, action and frame stay as they are. The
    // walked distance below still grows.
    if (!m_noTurnMove) {
        if (m_pos.x != old.x || m_pos.z != old.z) m_roty = GetAngleBetween(old.x, old.z, m_pos.x, m_pos.z);
        m_curAction = m_baseAction + GetDirection(m_roty);
    }
    m_walkDistance += std::sqrt((m_pos.x - old.x) * (m_pos.x - old.x) + (m_pos.z - old.z) * (m_pos.z - old.z));
    if (!m_noTurnMove) UpdateWalkFrame();
    if (m_pathIndex == -1 && tol::os::TimeDiff(static_cast<uint32_t>(serverTime), arrival) >= 0) {
        // The position is set to the cell before SetState, because standing registers the actor's
        // cell from m_pos.
        m_pos.x = tx;
        m_pos.z = tz;
        SetState(ACTOR_STAND);
        m_noTurnMove = 0;
        m_holdLastMotion = 0;
        if (m_slidePose) {
            m_slidePose = 0;
            SetTimedMotion(96, 2, 2, 96, 2, 1, 3000, 0);
        }
        CallSeam(GetActorGameSeam().setFollowTimes, 0u, 0u);
    }
    m_pos.y = actor::GroundHeight(m_pos.x, m_pos.z);
}

// Plays a range of motions of one action. It switches sequence mode off, as SetTimedSequence
// switches range mode off, so only one kind of script runs at a time. Actions and motions are
// stored in one byte each, so values above 255 do not fit. An untimed script gets an end time of
// 0.
void CGameActor::SetTimedMotion(int action, int first, int last, int endAction, int endMotion, int timed,
                                int durationMs, int loop) {
    m_scriptAction = static_cast<uint8_t>(action);
    m_scriptMotion = m_scriptFirstMotion = static_cast<uint8_t>(first);
    m_scriptLastMotion = static_cast<uint8_t>(last);
    m_scriptEndAction = static_cast<uint8_t>(endAction);
    m_scriptEndMotion = static_cast<uint8_t>(endMotion);
    m_scriptLoop = loop;
    m_scriptTimed = timed;
    m_scriptHeld = 0;
    m_rangeMode = 1;
    m_seqMode = 0;
    m_scriptTick = 1;
    m_scriptEndTime = timed ? Now() + static_cast<uint32_t>(durationMs) : 0;
}

void CGameActor::SetTimedSequence(int a0, int m0, int a1, int m1, int a2, int m2, int a3, int m3, int a4, int m4,
                                  int timed, int durationMs, int loop) {
    const int actions[5] = {a0, a1, a2, a3, a4}, motions[5] = {m0, m1, m2, m3, m4};
    for (int i = 0; i < 5; ++i) {
        m_seqActions[i] = static_cast<uint8_t>(actions[i]);
        m_seqMotions[i] = static_cast<uint8_t>(motions[i]);
    }
    // In sequence mode these two are positions in the five-step arrays and not motion numbers.
    m_scriptFirstMotion = 0;
    m_scriptLastMotion = 4;
    m_scriptLoop = loop;
    m_scriptTimed = timed;
    m_scriptHeld = 0;
    m_seqMode = 1;
    m_rangeMode = 0;
    m_scriptTick = 1;
    m_scriptEndTime = timed ? Now() + static_cast<uint32_t>(durationMs) : 0;
}

void CGameActor::SetTimedMotionEnd(int ms) { m_scriptEndTime = Now() + static_cast<uint32_t>(ms); }

void CGameActor::LaunchAttackMissile(uint32_t target, float delay) {
    const int job = GetJob();
    const bool projectile = InList(job, {1016, 1189, 1253, 1258, 1276, 1282, 1285, 1410, 1412, 1420, 1453,
                                         1455, 1473, 1495, 1498, 1500, 1531, 1550, 1555, 1688, 1865, 2021}) ||
                            (job >= 1664 && job <= 1667) || (job >= 6017 && job <= 6026);
    // The projectile list is tried first and ends the call. The second group gets its effect at
    // the target with a delay of 0, whatever delay was passed in.
    if (projectile) {
        CallSeam(GetActorGameSeam().launchProjectile, m_pos, target, delay, job);
        return;
    }
    if (InList(job, {1020, 1068, 1704, 1709, 1781, 1884, 1886, 1988}) || (job >= 1957 && job <= 1961))
        CallSeam(GetActorGameSeam().makeMonsterAttackEffect, target, job, 0.0f);
}

void CGameActor::SetAid(uint32_t aid) {
    // The new id is written first, so NoteObjectIdChange meets the object already carrying it.
    m_aid = aid;
    NoteObjectIdChange(this);
}

void CGameActor::StartFadeOut() {
    // Giving up the id at the start means that messages for the old id no longer concern the actor
    // while it fades.
    SetAid(static_cast<uint32_t>(-1));
    m_auraMark = 0;
    m_shadowOn = 0;
    m_fadeEndTime = Now() + 510;
    // An end time of 0 stands for no fade, so a clock that wraps to exactly 0 is moved to 1.
    if (m_fadeEndTime == 0) m_fadeEndTime = 1;
}

bool CGameActor::UpdateFadeOut() {
    if (m_fadeEndTime == 0) return true;
    const int32_t remaining = tol::os::TimeDiff(m_fadeEndTime, Now());
    if (remaining <= 0) return false;
    // Half the remaining milliseconds is the alpha: the full 510 give 255 and 256 give 128.
    // Anything from 512 up is held at 255, and -1 is passed for the three colours.
    SetArgb(remaining < 512 ? remaining / 2 : 255, -1, -1, -1);
    return true;
}

// Counted in units of 24 ms, so 240 ms are 10. The unsigned difference stays right when the clock
// wraps.
float CGameActor::GetElapsedMotionTime() const { return static_cast<float>(Now() - m_motionStartTime) / 24.0f; }

void CGameActor::FaceTarget() {
    CWorld* world = actor::World();
    if (!world) return;
    const CGameActor* target = nullptr;
    if (m_targetId == static_cast<uint32_t>(g_session.m_aid) && !IsMe())
        target = world->GetPlayer<CGameActor>();
    else
        target = world->GetActorByAid<CGameActor>(m_targetId);
    // An actor that targets itself keeps its facing, as there is no angle to its own position.
    if (target && target != this) FaceToward(target->m_pos.x, target->m_pos.z);
}

// ---- The state machine

void CGameActor::SetTimedPose(int state) {
    const auto range1 = [this](int action, int motion, int ms) {
        SetTimedMotion(action, motion, motion, action, motion, 1, ms, 0);
    };
    const bool even = (std::rand() % 2) == 0;
    int speed = 10;
    switch (state) {
    // The duration is more than a day, so this looping pose in practice lasts until something else
    // replaces or ends it.
    case 16: SetTimedMotion(96, 1, 3, 0, 0, 1, 99999999, 1); break;
    case 17: SetTimedMotion(96, 1, 3, 96, 1, 1, 99999999, 1); break;
    case 18: SetTimedMotion(88, 0, 0, 88, 0, 1, 3000, 0); break;
    case 19:
        SetTimedSequence(40, 0, 40, 0, 40, 0, 40, 1, 40, 1, 1, 3000, 0);
        // Effects 446 and 445 are ended first, so that taking the pose again does not stack them.
        EndEveryEffect(446);
        EndEveryEffect(445);
        LaunchEffect(445);
        LaunchEffect(411);
        break;
    case 20: SetTimedSequence(24, 1, 24, 1, 24, 1, 24, 1, 8, 5, 1, 3000, 0); break;
    case 21:
        SetTimedMotion(96, 0, 0, 96, 0, 1, 2000, 0);
        LaunchEffect(449);
        break;
    case 22:
        range1(96, 2, 2000);
        LaunchEffect(449);
        break;
    case 23:
        range1(96, 3, 2000);
        LaunchEffect(449);
        break;
    case 24:
        range1(96, 4, 2000);
        LaunchEffect(449);
        break;
    case 25:
        range1(24, 1, 2000);
        LaunchEffect(449);
        break;
    case 26:
        speed = 4;
        // Job 4049 uses the same frames as pose 32, only with a speed of 4 instead of 5.
        if (GetJob() == 4049)
            SetTimedSequence(88, 4, 88, 5, 88, 6, 88, 7, 88, 2, 1, 500, 0);
        else
            SetTimedSequence(40, 2, 40, 3, 40, 4, 40, 4, 40, 4, 1, 500, 0);
        break;
    case 27: range1(96, 5, 3000); break;
    case 28: SetTimedSequence(40, 0, 40, 1, 40, 2, 40, 3, 40, 4, 1, 1000, 0); break;
    case 30: range1(96, 1, 2000); break;
    case 31:
        speed = 5;
        SetTimedSequence(80, 3, 80, 5, 80, 7, 80, 8, 80, 2, 1, 500, 0);
        break;
    case 32:
        speed = 5;
        SetTimedSequence(88, 4, 88, 5, 88, 6, 88, 7, 88, 2, 1, 500, 0);
        break;
    case 33: range1(96, 2, 1000); break;
    case 34: range1(96, 3, 1000); break;
    case 35:
        speed = 6;
        SetTimedMotion(96, 0, 1, 96, 1, 1, 500, 0);
        break;
    case 36:
        speed = 6;
        SetTimedMotion(96, 2, 5, 96, 5, 1, 500, 0);
        break;
    // The even draw picks one of two frames, so repeated poses of this number vary.
    case 37: range1(96, even ? 2 : 3, 500); break;
    case 38:
        speed = 6;
        if (even)
            SetTimedMotion(96, 0, 3, 96, 3, 1, 1000, 0);
        else
            SetTimedSequence(96, 3, 96, 2, 96, 1, 96, 0, 96, 0, 1, 1000, 0);
        break;
    case 39:
        speed = 6;
        SetTimedMotion(96, 4, 5, 96, 5, 1, 500, 0);
        break;
    case 40:
        speed = 6;
        SetTimedMotion(40, 0, 2, 40, 2, 1, 500, 0);
        break;
    case 41: range1(96, even ? 1 : 2, 500); break;
    case 42: range1(40, 0, 500); break;
    case 43: range1(80, 5, 500); break;
    case 44: range1(80, 4, 500); break;
    default: return;  // 29 is held by the subclasses
    }
    m_poseSpeed = static_cast<uint8_t>(speed);
}

void CGameActor::SetState(int state) {
    // The companions' AI commands are cleared even when the request is turned away just below.
    g_session.m_homunAiCommand = 0;
    g_session.m_mercAiCommand = 0;
    // Death is final here: no request leads out of it. Only code that writes m_stateId itself, as
    // OnStatus does for status 29, brings the actor back.
    if (m_stateId == ACTOR_DEAD || m_isPlayingDead || state == -1) return;
    // A running script is not broken off by a knockback.
    if (state == ACTOR_KNOCKBACK && (m_rangeMode || m_seqMode)) return;
    if (state == ACTOR_ATTACK_VARIANT && m_stateId == ACTOR_HELD) return;
    // A knockback cut short by another state still ends at its destination. This must come before
    // the new state is set up, since several states register the cell from m_pos.
    if (m_stateId == ACTOR_KNOCKBACK) {
        m_pos.x = m_knockDestX;
        m_pos.z = m_knockDestZ;
        m_pos.y = actor::GroundHeight(m_pos.x, m_pos.z);
    }
    // Must run after SetAction, which resets m_attackMotion to -1. It turns the actor first, so
    // the direction worked out at the end of SetState is already the one toward the target.
    const auto attack = [this] {
        FaceTarget();
        m_attackMotion = static_cast<float>(GetAttackFrame());
        RegisterCellPos();
        if (GetJob() == 1285) LaunchAttackMissile(m_targetId, 28.0f);
    };
    switch (state) {
    case ACTOR_STAND:
        SetAction(ACT_STAND, 4, 0);
        if (!IsOperatorAid(m_aid)) m_isMotionFinished = 1;
        RegisterCellPos();
        break;
    case ACTOR_WALK:
        // A sliding actor keeps its pose while it moves, so the walk action is not set.
        if (!m_slidePose) SetAction(ACT_WALK, 6, 0);
        UnregisterCellPos();
        break;
    case ACTOR_ATTACK:
    case ACTOR_ATTACK_VARIANT:
        SetAction(ACT_ATTACK, 3, 1);
        attack();
        break;
    case ACTOR_DEAD:
        // Scripts and a held motion are dropped so that the dying motion can play. An actor in
        // body state 2 loses its ice as well.
        m_rangeMode = m_seqMode = 0;
        m_holdLastMotion = 0;
        if (m_bodyState == 2) {
            SendMsg(this, AM_ICE_OFF);
            SendMsg(this, AM_ICE_BREAK);
        }
        m_isDead = 1;
        m_isMotionFinished = 0;
        SetAction(ACT_DEAD, 4, 1);
        break;
    case ACTOR_KNOCKBACK:
        if (CGameActor* target = FindActor(m_targetId)) target->SendMsg(this, AM_SLOTB_OFF);
        SetAction(ACT_KNOCKBACK, 5, 1);
        RegisterCellPos();
        break;
    case ACTOR_PICKUP:
        m_stateStep = 0;
        m_holdLastMotion = 0;
        SetAction(ACT_PICKUP, 6, 1);
        break;
    case ACTOR_ATTACK2:
        SetAction(ACT_ATTACK2, 3, 1);
        attack();
        break;
    case ACTOR_STANDBY: SetAction(ACT_STANDBY, 6, 1); break;
    case ACTOR_HURT:
        SetAction(ACT_HURT, 3, 1);
        RegisterCellPos();
        break;
    case ACTOR_CAST_POSE: {
        const int job = GetJob();
        if (IsPlayerJob(job))
            SetAction(CSession::UsesAttackMotion2(job, m_sex, GetWeapon()) ? ACT_ATTACK2 : ACT_ATTACK, 4, 1);
        else
            SetAction(ACT_SIT, 4, 1);
        // Keeps the last frame up while the cast lasts; ProcessState releases it when the cast
        // time is over.
        m_holdLastMotion = 1;
        break;
    }
    case ACTOR_CAST_MOTION96: SetAction(ACT_CAST, 3, 1); break;
    default:
        if (state >= ACTOR_FIRST_TIMED_POSE && state <= ACTOR_LAST_TIMED_POSE) SetTimedPose(state);
        break;
    }
    // Added after the switch, because the cases set only the base action and an attack may have
    // turned the actor.
    m_curAction = m_baseAction + GetDirection(m_roty);
    // Only standing and held are remembered as the old state; passing states such as an attack or
    // a hurt do not overwrite it.
    if (m_stateId == ACTOR_STAND || m_stateId == ACTOR_HELD) m_oldStateId = m_stateId;
    m_stateId = state;
    m_motionStartTime = Now();
}

void CGameActor::ProcessPetTalk() {
    const int job = GetJob();
    if (job < 1000 || job > 3998 || m_entryHead != 100) return;
    if (static_cast<int32_t>(m_aid) != g_session.m_petActorId) return;
    if (m_petTalkTime == 0 || tol::os::TimeDiff(Now(), m_petTalkTime) <= 3000) return;
    // One chance of 25 in 100, taken once more than 3000 ms have passed since m_petTalkTime. The
    // time is cleared whatever the outcome, so there is no second try until it is set again.
    if (std::rand() % 100 < 25) {
        const int h = CSession::GetPetHungerLevel(g_session.m_petFullness);
        const int i = CSession::GetPetIntimacyLevel(g_session.m_petIntimacy);
        actor::SendGameMsg(MM_PET_EMOTION, g_session.GetPetTalkId(g_session.m_petJob, 4, h));
        actor::SendGameMsg(MM_PET_EMOTION, g_session.GetPetEmotion(h, i, 0));
    }
    m_petTalkTime = 0;
}

// Advances the current state by one tick. False means the actor is finished, either because its
// fade has run out or because it has left a corpse; in every other case the answer is true.
bool CGameActor::ProcessState() {
    const uint32_t now = Now();
    if (m_holdUntil && tol::os::TimeDiff(now, m_holdUntil) >= 0) {
        m_holdLastMotion = 0;
        m_holdUntil = 0;
    }
    if (m_fadeEndTime) {
        if (tol::os::TimeDiff(now, m_fadeEndTime) >= 0) return false;
        UpdateFadeOut();
    }
    const vector3d before = m_pos;
    bool alive = true;
    switch (m_stateId) {
    case ACTOR_STAND:
        if (m_motionType == 1 && m_isMotionFinished) SetState(ACTOR_STAND);
        ProcessPetTalk();
        ProcessMotion();
        break;
    case ACTOR_WALK: ProcessWalk(); break;
    case ACTOR_ATTACK:
    case ACTOR_ATTACK2:
        ProcessMotion();
        if (m_isMotionFinished) SetState(ACTOR_STAND);
        break;
    case ACTOR_DEAD:
        // Cleared again on each tick, so a script started after death cannot hold up the dying
        // motion.
        m_rangeMode = m_seqMode = 0;
        m_holdLastMotion = 0;
        m_stateStep = 0;
        ProcessMotion();
        // Waits for the delayed messages as well, so what is still due to the actor is not lost
        // with it.
        if (m_isMotionFinished && m_delayedMsgs.empty()) {
            UnregisterCellPos();
            const int job = GetJob();
            // Jobs 29 to 3999, object type 9 and homunculus jobs turn into a corpse and end. Other
            // actors, players among them, stay lying where they fell.
            if ((job >= 29 && job <= 3999) || m_objectType == 9 || IsHomunculusJob(job)) {
                MakeCorpse();
                alive = false;
            }
        }
        break;
    case ACTOR_KNOCKBACK: {
        ProcessMotion();
        // The time left of the 200 ms push, unsigned. If the push began at 0 and the last tick was
        // at 50, then at 100 the actor covers 50 / 100 of the remaining way. Past 200 ms the
        // difference wraps to a huge number, so the step is almost nothing and the snap below
        // finishes the move.
        const uint32_t divisor = m_motionStartTime + 200 - now;
        if (divisor != 0) {
            const float f = static_cast<float>(now - m_lastProcessTime) / static_cast<float>(divisor);
            m_pos.x += (m_knockDestX - m_pos.x) * f;
            m_pos.z += (m_knockDestZ - m_pos.z) * f;
        }
        if (m_isMotionFinished) {
            m_pos.x = m_knockDestX;
            m_pos.z = m_knockDestZ;
            SetState(ACTOR_STAND);
        }
        break;
    }
    case ACTOR_PICKUP:
    case ACTOR_ATTACK_VARIANT:
    case ACTOR_CAST_MOTION96:
        m_stateStep = 0;
        ProcessMotion();
        if (m_isMotionFinished) SetState(ACTOR_STAND);
        break;
    case ACTOR_CASTING:
        m_stateStep = 0;
        ProcessMotion();
        // Turns to the target again only when the elapsed count is a multiple of 34, about every
        // 816 ms, so the caster follows a moving target in steps.
        if (static_cast<int>(GetElapsedMotionTime()) % 34 == 0) FaceTarget();
        break;
    case ACTOR_POSE:
        m_stateStep = 0;
        ProcessMotion();
        break;
    case ACTOR_HURT:
        ProcessMotion();
        if (m_isMotionFinished) SetState(ACTOR_STAND);
        break;
    case ACTOR_CAST_POSE:
        // The first tick starts the action over and holds its last frame; m_stateStep keeps later
        // ticks from doing so again.
        if (!m_stateStep) {
            const int action = m_baseAction;
            SetAction(action, 4, 1);
            m_stateStep = 1;
            m_holdLastMotion = 1;
        }
        if (tol::os::TimeDiff(now, m_castEndTime) >= 0) {
            // The step and the hold are released before standing, or the standing motion would
            // stay frozen and the next cast pose would skip its start.
            m_stateStep = 0;
            m_holdLastMotion = 0;
            SetState(ACTOR_STAND);
            SendMsg(this, AM_CAST_GAUGE_OFF);
        }
        ProcessMotion();
        break;
    default:
        if (m_stateId >= ACTOR_FIRST_TIMED_POSE && m_stateId <= ACTOR_LAST_TIMED_POSE && m_stateId != 29) {
            m_stateStep = 0;
            ProcessMotion();
        }
        break;
    }
    // Written last, because the walk and the knockback above measure the time since the previous
    // tick from these two.
    m_lastProcessTime = now;
    m_lastServerTime = ServerTime();
    // The height is looked up only after a move along the ground, so an actor that stays put keeps
    // the height it has.
    if (m_pos.x != before.x || m_pos.z != before.z) m_pos.y = actor::GroundHeight(m_pos.x, m_pos.z);
    return alive;
}
