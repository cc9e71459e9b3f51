// The seams through which the session calls up into the subsystems above it: the game
// mode, the world of the map being played, the actors and the windows. One struct per
// upper subsystem, filled only by the program's wiring (wiring.cpp). An empty entry is a
// service that is not there: the session goes on with the default in brackets.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/app_seams.h"  // CallSeam, CallSeamOr
#include "platform/base/seam.h"

class CGameActor;
struct PartyBookingRecord;
class UIWindow;

// The game mode (game/).
struct SessionGameSeam {
    // CGameMode::RefreshPlayerWindows, after the player's HP or SP changed. [nothing]
    std::function<void()> refreshPlayerWindows;
    // CGameMode::GetCharName: the cached name of a character id; asks the server and
    // answers empty when unknown. [empty]
    std::function<std::string(int32_t charId)> getCharName;
    // CGameMode::GetActorName: the name cached for an actor id. [empty]
    std::function<std::string(int32_t actorId)> getActorName;
    // CGameMode::m_pendingStatRaise: the count of a stat (STR, AGI, LUK, INT, VIT,
    // DEX) that "/str+" and its kin typed; the game mode takes it while it runs. [nothing]
    std::function<void(int stat, uint8_t count)> setPendingStatRaise;

    TOL_SEAM(SessionGameSeam, refreshPlayerWindows, getCharName, getActorName, setPendingStatRaise)
};

// The game mode's world (world/); asked only while the game mode runs.
struct SessionWorldSeam {
    // The world's guild-war and battle flags. [false]
    std::function<bool()> isGuildWarMap;
    std::function<bool()> isBattleMap;
    // CWorld::GetActorByAid. [null]
    std::function<CGameActor*(int32_t actorId)> getActorByAid;
    // CWorld::m_player. [null]
    std::function<CGameActor*()> getPlayer;

    TOL_SEAM(SessionWorldSeam, isGuildWarMap, isBattleMap, getActorByAid, getPlayer)
};

// The actors (actor/).
struct SessionActorSeam {
    // CGameActor::GetJob: the job it is drawn with. [not a monster]
    std::function<int32_t(const CGameActor* actor)> getJob;
    // CGameActor::GetGuildId. [no guild]
    std::function<int32_t(const CGameActor* actor)> getGuildId;
    // The account id the actor belongs to. [0]
    std::function<int32_t(const CGameActor* actor)> getAccountId;

    TOL_SEAM(SessionActorSeam, getJob, getGuildId, getAccountId)
};

// The windows (windows/).
struct SessionWindowSeam {
    // UIBasicInfoWnd::SetViewHeight with the window's current view mode. [nothing]
    std::function<void(UIWindow* basicInfo)> reapplyBasicInfoViewHeight;
    // UISeekPartyListWnd::MatchesAlarmFilter: whether the open booking list window's
    // own filter takes a new advertisement. [false: the advertisement is dropped]
    std::function<bool(UIWindow* listWnd, const PartyBookingRecord& record)> seekPartyMatchesAlarmFilter;
    // UISeekPartyListWnd::PlayAlarm (it sounds only with the window's alarm option on). [nothing]
    std::function<void(UIWindow* listWnd)> seekPartyPlayAlarm;

    TOL_SEAM(SessionWindowSeam, reapplyBasicInfoViewHeight, seekPartyMatchesAlarmFilter, seekPartyPlayAlarm)
};

SessionGameSeam& GetSessionGameSeam();
SessionWorldSeam& GetSessionWorldSeam();
SessionActorSeam& GetSessionActorSeam();
SessionWindowSeam& GetSessionWindowSeam();
