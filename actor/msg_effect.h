// The small sprite that hangs on an actor or rises from a point (CMsgEffect): the MVP
// mark, carts, the falcon and the wolf, emotions, status sprites, message balloons and
// the digits of damage and heal numbers. Its kind (message 22) decides how it follows
// its master, how it animates and when it ends; 14 starts it, 64 starts a digit and 50
// hands it its master.
#pragma once

#include <cstdint>

#include "actor/able_to_make_effect.h"

// The sprite and act names message 14 takes (a2).
struct MsgEffectSprite {
    const char* spr = nullptr;
    const char* act = nullptr;
};

class CMsgEffect : public CAbleToMakeEffect {
public:
    // The looping variant of action 1000.
    static constexpr int kLoopingState = 10000;

    CMsgEffect();
    ~CMsgEffect() override;

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;

    int32_t m_kind = 0;
    CRenderObject* m_master = nullptr;
    int32_t m_masterId = 0;
    // The origin of drifting digits (x and z); the per-step move vector of the falcon
    // and the wolf.
    vector3d m_base{0, 0, 0};
    float m_startY = 1.0f, m_startX = 1.0f, m_startZoom = 1.0f;
    float m_driftX = 0, m_driftZ = 0;
    float m_bounce = 0;
    float m_travelled = 0;
    int32_t m_stepCounter = 0;
    int32_t m_storedAction = 0;
    int32_t m_moving = 0;
    int32_t m_arrived = 1;
    int32_t m_detached = 0;

private:
    bool Looping() const { return m_stateId == kLoopingState; }
    int FrameCount() const;
    void StartAt(const float* pos, float lift);
    void StartDigit(const float* pos, int value, int offset, float lift);
    void FollowMaster();
    void FollowCart();
    void FollowFalcon();
    void FollowWolf();
    // Digit kinds 14, 15, 16 and 21: drift away from the master and rise.
    bool DriftDigit(float t, float drift, float minZoom, float zoomFactor);
    bool FalconStep();
    bool WolfStep();
};
