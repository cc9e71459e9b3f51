// CPlayer: the user's own character. It draws as every player character and carries
// the user's pending action (walk, attack, skill, pick-up): each tick it checks the
// range, asks the game mode to walk closer (throttled, never twice to one cell) and
// sends the action once in range. It also turns the status-icon list into the
// lasting effects of the player.
#pragma once

#include <cstdint>

#include "actor/pc.h"

class CTolEffect;

class CPlayer : public CPc {
public:
    // Made from the session's character: place, look, state words, the aura effect.
    CPlayer();
    ~CPlayer() override = default;

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) override;
    bool ProcessState() override { return CPc::ProcessState(); }
    void SetState(int state) override;
    // The player is not kept in the game mode's id-to-cell map.
    void RegisterCellPos() override {}
    void UnregisterCellPos() override {}

    // The lasting effects of the player's status-icon list.
    void UpdateStateEffects() override;
    void ProcessPendingAction();

    int m_pendingType = 0;
    uint32_t m_pendingTarget = 0;
    int m_pendingSkill = 0;
    int m_pendingRange = 1;
    int m_pendingSkillLevel = 0;
    int m_pendingCellX = 0, m_pendingCellY = 0;
    int m_attackMode = 0;
    bool m_attackSent = false;
    int m_attackCount = 0;
    uint32_t m_lastAttackTime = 0;
    int m_lastWalkX = -1, m_lastWalkY = -1;
    uint32_t m_lastChaseTime = 0;
    bool m_walkRequested = false;
    uint32_t m_lastWalkRequestTime = 0;
    bool m_walkRetry = false;
    uint32_t m_walkRetryTime = 0;
    bool m_deferredWalk = false;
    int m_deferredX = -1, m_deferredY = -1;
    CTolEffect* m_auraEffect = nullptr;  // the permanent effect 164
    // The permanent effect launched anew (null when the launch is refused).
    void LaunchPermanentEffect();

    // The name the status 152 effects skip (a setting; empty for none).
    static const char* s_fixedCharacterName;

private:
    bool Concealed() const;
    bool InRange(const vector3d& target, int range, bool modelTarget) const;
    // A walk request toward a goal within a range, unless its cell is the last one.
    void WalkToward(const vector3d& goal, int range, bool shiftForModel);
    void RequestWalk(int x, int y);
    void TurnTowardCell(int x, int y);
    void EndPending();
};
