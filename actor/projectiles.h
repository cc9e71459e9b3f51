// Objects that fly, strike once or only carry an effect: a monster's projectile or an
// arrow (CArrowEffect), the one-shot attack sprite of some monsters
// (CMandraAttackEffect), the target ring of a ground skill being cast (CGroundScope),
// a map's effect sources (CEffectMaker) and the invisible effect carrier
// (CDummyEffectLauncher). Times count in 24 ms units from the start.
#pragma once

#include <cstdint>

#include "actor/able_to_make_effect.h"
#include "resource/world_res.h"

class CArrowEffect : public CRenderObject {
public:
    CArrowEffect();
    ~CArrowEffect() override = default;

    bool OnProcess() override;
    // 14: toward the actor of id `target` (a monster job picks the sprite); 64: toward
    // the point `target` points to. delay points to a float or is null.
    virtual int Launch(CGameObject* sender, int msg, const vector3d& start, intptr_t target, const float* delay,
                       int job);

    // The sprite name (without folder and extension) of a monster job's projectile.
    static const char* ProjectileName(int job);

    vector3d m_startPos{0, 0, 0};
    vector3d m_velocity{0, 0, 0};
    float m_speedFactor = 1.0f;
    float m_startDelay = 0;
    vector3d m_targetPos{0, 0, 0};
    uint32_t m_targetAid = 0;
    int32_t m_tickCount = 0;
    int32_t m_aimed = 0;
    uint32_t m_startTime = 0;
};

class CMandraAttackEffect : public CRenderObject {
public:
    CMandraAttackEffect();
    ~CMandraAttackEffect() override = default;

    bool OnProcess() override;
    // 14: a1 the target actor id, a2 a float pointer to the start delay or 0, a3 the job.
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;

    static const char* SpriteName(int job);

    float m_startDelay = 0;
    uint32_t m_startTime = 0;
};

class CDummyEffectLauncher : public CAbleToMakeEffect {
public:
    static constexpr int kDefaultDuration = 300;
    // The duration that hands the launched effect a vector of the value.
    static constexpr int kVectorDuration = 333;

    CDummyEffectLauncher() { m_isVisible = 0; }
    ~CDummyEffectLauncher() override = default;

    bool OnProcess() override;
    void Render(const matrix&) override {}
    virtual int Launch(CGameObject* sender, int msg, const vector3d& pos, int effectId, int duration, int value);

    int32_t m_duration = kDefaultDuration;
    int32_t m_marked = 0;
    uint32_t m_startTime = 0;
};

class CGroundScope : public CAbleToMakeEffect {
public:
    CGroundScope() = default;
    ~CGroundScope() override = default;

    bool OnProcess() override;
    // 14 the centre cell (a1, a2); 22 the id; 115 the end time (ms); 117 the skill.
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
    void Render(const matrix& view) override;

    // The area of a ground skill in cells across (0 for a skill the table does not list).
    static int GetSkillAreaSize(int skillId);

    int32_t m_id = 0;
    int32_t m_cellX = 0, m_cellY = 0;
    uint32_t m_endTime = 0;
    int32_t m_size = 1;
    float m_angle = 0;
    float m_angleStep = 0;
};

// A map's effect source: launches its effect again every period while the player is
// near. Message 14 takes its world file entry.
class CEffectMaker : public CAbleToMakeEffect {
public:
    static constexpr float kReach = 130.0f;

    CEffectMaker() { m_isVisible = 0; }
    ~CEffectMaker() override = default;

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
    void Render(const matrix&) override {}

    int32_t m_counter = 360;
    int32_t m_period = 360;
    int32_t m_effectId = -1;
    float m_param[4] = {};
    WorldEffectInfo m_entry;
};
