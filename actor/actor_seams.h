// How the actors reach the layers above them: the game mode (its world and camera,
// mode messages, the objects it makes for actors, its option switches, the companion
// commands and the zone requests it sends for them) and the effect objects. wiring.cpp
// fills both.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/seam.h"
#include "render/math/math3d.h"

class CGameActor;
class CGameObject;
class CTolEffect;
class CView;
class CWorld;
class UIWindow;

// Option switches of the game mode's command list (CHATCMD_*) the actors read.
enum ActorOption : int {
    ACTOR_OPTION_EFFECT = 0,  // CHATCMD_EFFECT
    ACTOR_OPTION_MISS = 1,    // CHATCMD_MISS
    ACTOR_OPTION_AURA = 2,    // CHATCMD_AURA
};

struct ActorGameSeam {
    // The game mode's world and camera. [none: no game mode]
    std::function<CWorld*()> world;
    std::function<CView*()> view;
    // CGameMode::SendMsg. [0]
    std::function<int(int msg, intptr_t a, intptr_t b, intptr_t c)> sendMsg;
    // CGameMode::MakeMsgEffect, MakeEmotion and MakeMsgBalloon: a message-effect object
    // over the actor of an id, added to the world. [none]
    std::function<CGameObject*(int kind, const vector3d& pos, uint32_t aid)> makeMsgEffect;
    std::function<CGameObject*(const vector3d& pos, int emotion, uint32_t aid)> makeEmotion;
    std::function<CGameObject*(const vector3d& pos, uint32_t colour, uint32_t aid)> makeMsgBalloon;
    // CGameMode::MakeCorpse, LaunchProjectile and MakeMonsterAttackEffect. [nothing]
    std::function<void(const vector3d& pos, const char* actName, const char* sprName, int action, int motion,
                       float roty)>
        makeCorpse;
    // CGameMode::MakeGrannyCorpse: the model actor's corpse at a point and angle. [nothing]
    std::function<void(const vector3d& pos, float angle, const std::string& modelName)> makeGrannyCorpse;
    std::function<void(const vector3d& from, uint32_t target, float delay, int job)> launchProjectile;
    // CGameMode::LaunchArrow from a point to a point after a delay (24 ms units). [nothing]
    std::function<void(const vector3d& from, const vector3d& to, float delay)> launchArrow;
    std::function<void(uint32_t target, int job, float delay)> makeMonsterAttackEffect;
    // CGameMode::MakeEmblemWnd over an actor. [none]
    std::function<UIWindow*(CGameActor* actor, int guildId, int emblemVersion)> makeEmblemWnd;
    // CGameMode::GetActorName. [empty]
    std::function<std::string(uint32_t aid)> actorName;
    // CGameMode::SetFollowTimes.
    std::function<void(uint32_t a, uint32_t b)> setFollowTimes;
    // CGameMode::m_waitUseItem = 0.
    std::function<void()> clearWaitUseItem;
    // The force flag of picking (Shift held, or the opposite while a shift-target skill
    // is aimed). [off]
    std::function<bool()> forceFlag;
    // g_dueTickCount: logic ticks due in this frame. [1]
    std::function<int()> dueTickCount;
    // A command option switch (ActorOption). [on]
    std::function<bool(int option)> isOptionOn;
    // The player's hallucination flag. [off]
    std::function<bool()> isPlayerHallucinating;
    // The game mode's quest mark of an NPC id: its kind and colour number. [none]
    std::function<bool(uint32_t aid, int& kind, int& colour)> questMark;
    // The player's status-icon list holds a status. [no]
    std::function<bool(int status)> playerHasStatus;
    // A vanishing actor: the companions' remembered targets and flags that name it are
    // cleared, and the player's own companion's windows and status. [nothing]
    std::function<void(uint32_t aid)> forgetCompanionTarget;
    // A walk that found no path: the companions' remembered ground cells are cleared.
    std::function<void()> clearCompanionMoveCells;

    // The companion AI scripts' requests to the zone server for a companion of an id: a
    // move to a cell, an attack on a target, a return to the owner. [nothing sent]
    std::function<void(uint32_t companionId, int x, int y)> sendCompanionMove;
    std::function<void(uint32_t companionId, uint32_t target)> sendCompanionAttack;
    std::function<void(uint32_t companionId)> sendCompanionReturn;
    // The end of the player's progress bar, told to the zone server. [nothing sent]
    std::function<void()> sendProgressEnd;

    TOL_SEAM(ActorGameSeam, world, view, sendMsg, sendCompanionMove, sendCompanionAttack, sendCompanionReturn,
             sendProgressEnd, makeMsgEffect, makeEmotion, makeMsgBalloon, makeCorpse, makeGrannyCorpse,
             launchProjectile, launchArrow, makeMonsterAttackEffect, makeEmblemWnd, actorName, setFollowTimes,
             clearWaitUseItem, forceFlag, dueTickCount, isOptionOn, isPlayerHallucinating, questMark, playerHasStatus,
             forgetCompanionTarget, clearCompanionMoveCells)
};

struct ActorEffectSeam {
    // A new effect object of an id (CTolEffect's constructor), not yet initialised;
    // null when none is made. [none: no effect launches]
    std::function<CTolEffect*(int effectId)> makeEffect;
    // g_effectDuration: an effect's length in frames. [0]
    std::function<int(int effectId)> effectDuration;

    TOL_SEAM(ActorEffectSeam, makeEffect, effectDuration)
};

// The windows actors show under themselves, made by the window classes.
struct ActorWindowSeam {
    // An HP bar of a size added to the window manager: kind 0 a UIPcGage (at the
    // bottom of the z-order); kinds 8, 9 and 10 a UIPlayerGage bound to the session's
    // values of the player's companion of that object type. [none]
    std::function<UIWindow*(int kind, int width, int height)> makeGage;
    // UIPcGage's HP and SP values. [nothing]
    std::function<void(UIWindow* gage, int hp, int maxHp, int sp, int maxSp)> setGage;

    TOL_SEAM(ActorWindowSeam, makeGage, setGage)
};

// What the local player asks of the game mode beside ActorGameSeam.
struct PlayerGameSeam {
    // CGameMode::GetApproachCell: the cell to walk to so that a goal point lies within a
    // range of cells. [none: no walk]
    std::function<bool(const vector3d& from, const vector3d& goal, int range, int& cellX, int& cellY)> approachCell;
    // The game mode's range of the aimed ground skill. [1]
    std::function<int()> skillRange;
    // The pick-up requests already made (CGameMode::IsPickupRequested) and one more.
    // [none made]
    std::function<bool(uint32_t itemId)> isPickupRequested;
    std::function<void(uint32_t itemId)> addPickupRequest;
    // CGameMode::MakeEffectLauncher at a point. [nothing]
    std::function<void(const vector3d& pos, int effectId, int lifetime, int value)> makeEffectLauncher;
    // The player's status-icon list, (status id, value) in list order. [empty]
    std::function<std::vector<std::pair<int, int>>()> statusList;
    // The click-walk mark of the input code and the dead-wait value. [nothing]
    std::function<void()> clearClickWalkMark;
    std::function<void()> clearDeadWait;

    TOL_SEAM(PlayerGameSeam, approachCell, skillRange, isPickupRequested, addPickupRequest, makeEffectLauncher,
             statusList, clearClickWalkMark, clearDeadWait)
};

ActorGameSeam& GetActorGameSeam();
PlayerGameSeam& GetPlayerGameSeam();
ActorWindowSeam& GetActorWindowSeam();
ActorEffectSeam& GetActorEffectSeam();
