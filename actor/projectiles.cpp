/*
 * Short-lived effect objects and the sources that launch effects, each driven by its OnProcess,
 * which returns false when the object is finished. A setup message or Launch call stores position,
 * target and start time, and later ticks derive everything from the time passed since then.
 * Flights, sprite animations and launcher durations count in units of 24 ms, the ground scope
 * compares clock times, and the effect maker counts ticks.
 */
#include "actor/projectiles.h"
#include "actor/tol_effect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "actor/actor_msg.h"
#include "actor/actor_world.h"
#include "render/tex_mgr.h"
#include "world/ground.h"
#include "world/world.h"
#include "platform/os/clock.h"
#include "resource/act_res.h"

namespace {

// "몬스터\" in code page 949.
const std::string kMonsterFolder = "\270\363\275\272\305\315\\";
constexpr const char* kArrowName = "skel_archer_arrow";
constexpr float kLift = 10.0f;
// Below this the flight has nowhere to go and ends.
constexpr float kNoDistance = 1e-3f;

uint32_t Now() { return tol::os::timeGetTime(); }

// Unsigned subtraction keeps the result right when the millisecond clock wraps round. 240 ms give
// 10 units.
float UnitsSince(uint32_t start) { return static_cast<float>(Now() - start) / 24.0f; }

void LoadMonsterSprite(CRenderObject& object, const char* name) {
    const std::string base = kMonsterFolder + name;
    object.SetSprite((base + ".spr").c_str());
    object.SetAct((base + ".act").c_str());
}

struct JobName {
    int first, last;
    const char* name;
};

// Both ends of a row are inclusive and the first matching row wins, so overlapping ranges would
// depend on their order.
const char* NameOfJob(const JobName* table, size_t n, int job, const char* fallback) {
    for (size_t i = 0; i < n; ++i)
        if (job >= table[i].first && job <= table[i].last) return table[i].name;
    return fallback;
}

}  // namespace

// ---- CArrowEffect

CArrowEffect::CArrowEffect() {
    m_startPos = m_pos;
    m_baseAction = 0;
    m_curMotion = 0;
}

const char* CArrowEffect::ProjectileName(int job) {
    static const JobName table[] = {
        {1410, 1410, "PEACH_TREE_BULLET"}, {1550, 1550, "PEACH_TREE_BULLET"},    {1412, 1412, "GINSENG_BULLET"},
        {1531, 1531, "GINSENG_BULLET"},    {1495, 1495, "STONE_SHOOTER_BULLET"}, {1498, 1498, "WOOTAN_SHOOTER_BULLET"},
        {1500, 1500, "PARASITE_BULLET"},   {1555, 1555, "PARASITE_BULLET"},      {1664, 1664, "CANON_BULLET"},
        {1665, 1665, "CANON_BULLET_1"},    {1666, 1666, "CANON_BULLET_2"},       {1667, 1667, "CANON_BULLET_3"},
        {1688, 1688, "LADY_TANEE_BULLET"}, {2021, 2021, "LADY_TANEE_BULLET"},    {1865, 1865, "RAGGED_ZOMBIE_BULLET"},
    };
    return NameOfJob(table, std::size(table), job, kArrowName);
}

// The meaning of target depends on the message: an actor id for AM_SETPOS, a pointer to a position
// for AM_SETPOS_POINT. Only the first picks its sprite by job. Target id 0 marks a fixed point,
// which OnProcess then does not look up.
int CArrowEffect::Launch(CGameObject* sender, int msg, const vector3d& start, intptr_t target, const float* delay,
                         int job) {
    if (msg != AM_SETPOS && msg != AM_SETPOS_POINT) return SendMsg(sender, msg, 0, 0, 0);
    m_pos = m_startPos = {start.x, start.y - kLift, start.z};
    if (msg == AM_SETPOS) {
        LoadMonsterSprite(*this, ProjectileName(job));
        m_targetAid = static_cast<uint32_t>(target);
        GetTargetPos(m_targetAid, m_targetPos);
    } else {
        LoadMonsterSprite(*this, kArrowName);
        m_targetAid = 0;
        if (const auto* point = reinterpret_cast<const vector3d*>(target))
            m_targetPos = {point->x, point->y - kLift, point->z};
    }
    m_speedFactor = 1.0f;
    m_aimed = 0;
    m_startTime = Now();
    // A null delay keeps the value already stored.
    if (delay) m_startDelay = *delay;
    m_isVisible = 1;
    return 1;
}

bool CArrowEffect::OnProcess() {
    const float t = UnitsSince(m_startTime);
    if (t < m_startDelay) return true;
    // The aim is taken once, when the delay has passed, so a target that moved while the arrow
    // waited is still met. Movement after that no longer bends the flight.
    if (!m_aimed) {
        m_aimed = 1;
        vector3d aim = m_targetPos;
        vector3d live;
        if (m_targetAid && GetTargetPos(m_targetAid, live)) aim = live;
        aim.y -= kLift;
        // One eighth of the way per unit, so a full flight takes 8 units, or 192 ms, whatever the
        // distance.
        m_velocity = {(aim.x - m_startPos.x) * 0.125f, (aim.y - m_startPos.y) * 0.125f,
                      (aim.z - m_startPos.z) * 0.125f};
        const float distance = GetDistance3d(aim.x, aim.y, aim.z);
        // Ends the flight before the division below could run with a distance near 0.
        if (distance < kNoDistance) return false;
        // Short flights keep the speed of a 40-unit one. At distance 20 the factor is 2: the
        // velocity doubles from 2.5 to 5 per unit, and the flight ends after 4 units, having
        // covered the same 20.
        if (distance < 40.0f) {
            m_speedFactor = 40.0f / distance;
            m_velocity = {m_velocity.x * m_speedFactor, m_velocity.y * m_speedFactor, m_velocity.z * m_speedFactor};
        }
        FaceToward(aim.x, aim.z);
    }
    m_curAction = m_baseAction;
    ++m_tickCount;
    // The first 8 moving ticks show the first motion. Then one motion follows per tick, and the
    // last one is held.
    if (m_tickCount > 8 && m_act)
        m_curMotion = std::min(m_curMotion + 1, std::max(0, m_act->GetMotionCount(m_curAction) - 1));
    m_sprAngle = GetCameraAngle(m_roty);
    const float flown = t - m_startDelay;
    // Computed from the start point rather than added up, so uneven ticks do not change the path.
    m_pos = {m_startPos.x + m_velocity.x * flown, m_startPos.y + m_velocity.y * flown,
             m_startPos.z + m_velocity.z * flown};
    return flown <= 8.0f / m_speedFactor;
}

// ---- CMandraAttackEffect

CMandraAttackEffect::CMandraAttackEffect() { LoadMonsterSprite(*this, "mandragora_atk"); }

const char* CMandraAttackEffect::SpriteName(int job) {
    static const JobName table[] = {
        {1068, 1068, "hydra_atk"},        {1704, 1704, "tha_odium_ef"},     {1709, 1709, "tha_odium_ef"},
        {1781, 1781, "drosera_bullet"},   {1884, 1884, "MAVKA_BULLET"},     {1886, 1886, "MAVKA_BULLET"},
        {1957, 1961, "ENTWEIHEN_BULLET"}, {1988, 1988, "NEPENTHES_BULLET"},
    };
    return NameOfJob(table, std::size(table), job, "mandragora_atk");
}

// For AM_SETPOS, a1 is the id of the actor to appear on, a2 an optional pointer to the delay and
// a3 the job.
int CMandraAttackEffect::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    if (msg != AM_SETPOS) return CRenderObject::SendMsg(sender, msg, a1, a2, a3);
    const int job = static_cast<int>(a3);
    LoadMonsterSprite(*this, SpriteName(job));
    GetTargetPos(static_cast<uint32_t>(a1), m_pos);
    m_isVisible = 1;
    m_startTime = m_motionStartTime = Now();
    // The sprite must be loaded by now, since the delay is read from its action data. Job 1068
    // uses 2.0 instead, and without action data the delay is 1.0.
    SetMotionDelay(job == 1068 ? 2.0f : (m_act ? m_act->GetDelay(0) : 1.0f));
    if (const auto* delay = reinterpret_cast<const float*>(a2)) m_startDelay = *delay;
    return 1;
}

bool CMandraAttackEffect::OnProcess() {
    if (m_isMotionFinished) return false;
    const float t = UnitsSince(m_startTime);
    if (t < m_startDelay) {
        m_isVisible = 0;
        return true;
    }
    m_isVisible = 1;
    m_curAction = m_baseAction;
    const int motions = m_act ? std::max(1, m_act->GetMotionCount(m_curAction)) : 1;
    const float steps = (t - m_startDelay) / std::max(1e-3f, m_motionDelay);
    // With 5 motions and a delay of 2, 7 units give step 3 and motion 3, and 10 units finish the
    // run. The finishing tick still returns true, so the last motion stays for that tick and the
    // next one ends the object.
    if (steps / static_cast<float>(motions) >= 1.0f) {
        m_curMotion = motions - 1;
        m_isMotionFinished = 1;
        return true;
    }
    m_curMotion = static_cast<int>(steps) % motions;
    return true;
}

// ---- CDummyEffectLauncher

int CDummyEffectLauncher::Launch(CGameObject* sender, int msg, const vector3d& pos, int effectId, int duration,
                                 int value) {
    if (msg != AM_SETPOS) return CAbleToMakeEffect::SendMsg(sender, msg, 0, 0, 0);
    m_pos = pos;
    m_marked = 1;
    m_startTime = Now();
    CTolEffect* effect = LaunchEffect(effectId, 0, 0, 0);
    m_duration = duration != 0 ? duration : kDefaultDuration;
    // kVectorDuration does double duty: it is the lifetime and also the sign that value must be
    // passed to the effect as the first vector component. An effect that was not launched is
    // skipped.
    if (m_duration == kVectorDuration && effect) {
        const float vector[3] = {static_cast<float>(value), 0, 0};
        effect->SendMsg(this, AM_SETPOS, reinterpret_cast<intptr_t>(vector), 0, 0);
    }
    return 1;
}

// The duration is in 24 ms units, so 300 lasts 7200 ms.
bool CDummyEffectLauncher::OnProcess() { return UnitsSince(m_startTime) <= static_cast<float>(m_duration); }

// ---- CGroundScope

int CGroundScope::GetSkillAreaSize(int skillId) {
    switch (skillId) {
    case 11:
    case 25:
    case 47:
    case 69:
    case 80:
    case 86:
    case 88:
    case 110:
    case 129:
    case 130:
    case 137:
    case 140:
    case 381:
    case 483:
    case 2261: return 3;
    case 17:
    case 21:
    case 70:
    case 91:
    case 92:
    case 484:
    case 2005:
    case 2032:
    case 2044: return 5;
    case 79:
    case 478:
    case 2237:
    case 2450:
    case 2452:
    case 2453:
    case 2454: return 7;
    case 83:
    case 89:
    case 2008:
    case 2260:
    case 2446:
    case 2447: return 9;
    case 85:
    case 2449: return 11;
    case 2213: return 30;
    default: return 0;
    }
}

int CGroundScope::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    switch (msg) {
    case AM_SETPOS:
        m_cellX = static_cast<int32_t>(a1);
        m_cellY = static_cast<int32_t>(a2);
        return 1;
    case AM_MSG_OWNER: m_id = static_cast<int32_t>(a1); return 1;
    case AM_SCOPE_END_TIME: m_endTime = static_cast<uint32_t>(a1); return 1;
    case AM_SCOPE_SKILL:
        // The drawn square is the skill area plus one cell on each side: skill 11 gives 3 + 2 = 5.
        // An unlisted skill gives 2, so the division below never meets 0.
        m_size = GetSkillAreaSize(static_cast<int>(a1)) + 2;
        // Larger squares turn more slowly: size 5 turns 0.1 radians per drawn frame, size 13 about
        // 0.04.
        m_angleStep = 0.5f / static_cast<float>(m_size);
        return 1;
    default: return CAbleToMakeEffect::SendMsg(sender, msg, a1, a2, a3);
    }
}

bool CGroundScope::OnProcess() { return m_endTime >= Now(); }

void CGroundScope::Render(const matrix& view) {
    CWorld* world = actor::World();
    if (!world || !world->m_ground) return;
    const float s = std::sin(m_angle), c = std::cos(m_angle);
    // Only the alpha byte changes, pulsing with the angle between 88 and 168 around 128. At s = 1
    // the subtracted -40 raises it to 168. The low 24 bits of the subtracted value are 0, so the
    // white stays untouched.
    const uint32_t colour = 0x80FFFFFFu - (static_cast<uint32_t>(static_cast<int>(-40.0f * s)) << 24);
    CTexture* texture = g_texMgr.GetTexture("effect\\magic_target.tga", 0);
    const int n = m_size;
    const float h = static_cast<float>(n) / 2.0f;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const float corners[4][2] = {
                {i - h, j - h}, {i + 1 - h, j - h}, {i - h, j + 1 - h}, {i + 1 - h, j + 1 - h}};
            float uv[4][2];
            for (int k = 0; k < 4; ++k) {
                // The cells stay still and the texture turns: each corner is rotated about the
                // centre of the square, then moved back to texture coordinates. For n = 5 at angle
                // 0, corner (-2.5, -2.5) maps to (0, 0).
                const float x = corners[k][0] * c - corners[k][1] * s;
                const float y = corners[k][0] * s + corners[k][1] * c;
                uv[k][0] = (x + h) / static_cast<float>(n);
                uv[k][1] = (y + h) / static_cast<float>(n);
            }
            world->m_ground->DrawCellTexture(view, m_cellX - n / 2 + i, m_cellY - n / 2 + j, colour, texture, uv);
        }
    }
    // The angle advances here and not in OnProcess, so the scope turns only while it is drawn.
    m_angle += m_angleStep;
}

// ---- CEffectMaker

int CEffectMaker::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    if (msg != AM_SETPOS) return CAbleToMakeEffect::SendMsg(sender, msg, a1, a2, a3);
    if (!a1) return 0;
    m_entry = *reinterpret_cast<const WorldEffectInfo*>(a1);
    m_effectId = m_entry.type;
    // The interval comes from the map file: keep it where an int can hold it.
    const float interval = std::isfinite(m_entry.emitSpeed) ? std::clamp(m_entry.emitSpeed, -1e9f, 1e9f) : 0.0f;
    // The counter starts up to 23 ticks short of the period, so makers with equal intervals do not
    // all fire together. Interval 100 and a random 10 give 90, and the first launch is 10 ticks
    // away.
    if (m_effectId != 45) {
        m_period = static_cast<int32_t>(interval);
        m_counter = static_cast<int32_t>(interval - static_cast<float>(std::rand() % 24));
    } else {
        // Type 45 also varies the period itself. Interval 100 gives k = 10 and a period from 95 to
        // 104, with the counter starting anywhere from 0 to 100. The zero checks keep small
        // intervals from causing a modulo by 0.
        const int k = static_cast<int>(interval / 10.0f);
        const int r = k != 0 ? std::rand() % k : 0;
        m_period = static_cast<int32_t>(static_cast<float>(r) + interval - interval / 20.0f);
        const int m = static_cast<int>(interval + 1.0f);
        m_counter = m != 0 ? std::rand() % m : 0;
    }
    m_pos = m_entry.pos;
    std::copy(std::begin(m_entry.param), std::end(m_entry.param), std::begin(m_param));
    return 1;
}

bool CEffectMaker::OnProcess() {
    const CRenderObject* player = actor::PlayerObject();
    // The counter runs on while the player is out of reach, so an overdue effect launches on the
    // first tick the player comes near.
    if (player && GetDistance(player->m_pos.x, player->m_pos.z) < kReach && m_counter >= m_period) {
        // Reset even if the launch yields no effect, so the next try waits a whole period.
        m_counter = 0;
        if (CTolEffect* effect = LaunchEffect(m_effectId))
            effect->SendMsg(this, AM_EFFECT_COLOR, reinterpret_cast<intptr_t>(m_param));
    }
    ++m_counter;
    return true;
}
