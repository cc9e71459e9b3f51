#include "actor/projectiles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actor/actor_msg.h"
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
        {1410, 1410, "PEACH_TREE_BULLET"},    {1550, 1550, "PEACH_TREE_BULLET"},
        {1412, 1412, "GINSENG_BULLET"},       {1531, 1531, "GINSENG_BULLET"},
        {1495, 1495, "STONE_SHOOTER_BULLET"}, {1498, 1498, "WOOTAN_SHOOTER_BULLET"},
        {1500, 1500, "PARASITE_BULLET"},      {1555, 1555, "PARASITE_BULLET"},
        {1664, 1664, "CANON_BULLET"},         {1665, 1665, "CANON_BULLET_1"},
        {1666, 1666, "CANON_BULLET_2"},       {1667, 1667, "CANON_BULLET_3"},
        {1688, 1688, "LADY_TANEE_BULLET"},    {2021, 2021, "LADY_TANEE_BULLET"},
        {1865, 1865, "RAGGED_ZOMBIE_BULLET"},
    };
    return NameOfJob(table, std::size(table), job, kArrowName);
}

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
    if (delay) m_startDelay = *delay;
    m_isVisible = 1;
    return 1;
}

bool CArrowEffect::OnProcess() {
    const float t = UnitsSince(m_startTime);
    if (t < m_startDelay) return true;
    if (!m_aimed) {
        m_aimed = 1;
        vector3d aim = m_targetPos;
        vector3d live;
        if (m_targetAid && GetTargetPos(m_targetAid, live)) aim = live;
        aim.y -= kLift;
        m_velocity = {(aim.x - m_startPos.x) * 0.125f, (aim.y - m_startPos.y) * 0.125f,
                      (aim.z - m_startPos.z) * 0.125f};
        const float distance = GetDistance3d(aim.x, aim.y, aim.z);
        if (distance < kNoDistance) return false;
        if (distance < 40.0f) {
            m_speedFactor = 40.0f / distance;
            m_velocity = {m_velocity.x * m_speedFactor, m_velocity.y * m_speedFactor, m_velocity.z * m_speedFactor};
        }
        FaceToward(aim.x, aim.z);
    }
    m_curAction = m_baseAction;
    ++m_tickCount;
    if (m_tickCount > 8 && m_act) m_curMotion = std::min(m_curMotion + 1, std::max(0, m_act->GetMotionCount(m_curAction) - 1));
    m_sprAngle = GetCameraAngle(m_roty);
    const float flown = t - m_startDelay;
    m_pos = {m_startPos.x + m_velocity.x * flown, m_startPos.y + m_velocity.y * flown,
             m_startPos.z + m_velocity.z * flown};
    return flown <= 8.0f / m_speedFactor;
}

// ---- CMandraAttackEffect

CMandraAttackEffect::CMandraAttackEffect() { LoadMonsterSprite(*this, "mandragora_atk"); }

const char* CMandraAttackEffect::SpriteName(int job) {
    static const JobName table[] = {
        {1068, 1068, "hydra_atk"},       {1704, 1704, "tha_odium_ef"},     {1709, 1709, "tha_odium_ef"},
        {1781, 1781, "drosera_bullet"},  {1884, 1884, "MAVKA_BULLET"},     {1886, 1886, "MAVKA_BULLET"},
        {1957, 1961, "ENTWEIHEN_BULLET"}, {1988, 1988, "NEPENTHES_BULLET"},
    };
    return NameOfJob(table, std::size(table), job, "mandragora_atk");
}

int CMandraAttackEffect::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    if (msg != AM_SETPOS) return CRenderObject::SendMsg(sender, msg, a1, a2, a3);
    const int job = static_cast<int>(a3);
    LoadMonsterSprite(*this, SpriteName(job));
    GetTargetPos(static_cast<uint32_t>(a1), m_pos);
    m_isVisible = 1;
    m_startTime = m_motionStartTime = Now();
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
    if (m_duration == kVectorDuration && effect) {
        const float vector[3] = {static_cast<float>(value), 0, 0};
        effect->SendMsg(this, AM_SETPOS, reinterpret_cast<intptr_t>(vector), 0, 0);
    }
    return 1;
}

bool CDummyEffectLauncher::OnProcess() { return UnitsSince(m_startTime) <= static_cast<float>(m_duration); }
