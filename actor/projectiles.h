// Objects that fly, strike once or only carry an effect: a monster's projectile or an
// arrow (CArrowEffect), the one-shot attack sprite of some monsters
// (CMandraAttackEffect) and the invisible effect carrier (CDummyEffectLauncher). Times
// count in 24 ms units from the start.
#pragma once

#include <cstdint>

#include "actor/able_to_make_effect.h"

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
