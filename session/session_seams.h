// What the session asks of the layers above it: the game mode, the world of the map
// being played and its actors. The program's composition root fills these entries;
// until an owner is built its entries stay empty and the session answers as the
// comment in brackets says.
#pragma once

#include <cstdint>
#include <string>

class CGameActor;
class UIWindow;

// The game mode (game/).
struct SessionGameSeam {
    // CGameMode::RefreshPlayerWindows, after the player's HP or SP changed. [nothing]
    void (*refreshPlayerWindows)() = nullptr;
    // CGameMode::GetCharName: the cached name of a character id; asks the server and
    // answers empty when unknown. [empty]
    std::string (*getCharName)(int32_t charId) = nullptr;
    // CGameMode::GetActorName: the name cached for an actor id. [empty]
    std::string (*getActorName)(int32_t actorId) = nullptr;
};

// The game mode's world (world/); every entry is asked only while the game mode runs.
struct SessionWorldSeam {
    // The world's guild-war and battle flags. [false]
    bool (*isGuildWarMap)() = nullptr;
    bool (*isBattleMap)() = nullptr;
    // CWorld::GetActorByAid. [null]
    CGameActor* (*getActorByAid)(int32_t actorId) = nullptr;
    // CWorld::m_player. [null]
    CGameActor* (*getPlayer)() = nullptr;
};

// The actors (actor/).
struct SessionActorSeam {
    // CGameActor::GetJob: the job it is drawn with. [-1]
    int32_t (*getJob)(const CGameActor* actor) = nullptr;
    // CGameActor::GetGuildId. [0]
    int32_t (*getGuildId)(const CGameActor* actor) = nullptr;
    // The account id the actor belongs to. [0]
    int32_t (*getAccountId)(const CGameActor* actor) = nullptr;
};

// The windows (ui/window).
struct SessionWindowSeam {
    // UIBasicInfoWnd::SetViewHeight with the window's current view mode. [nothing]
    void (*reapplyBasicInfoViewHeight)(UIWindow* basicInfo) = nullptr;
};

struct SessionSeams {
    SessionGameSeam game;
    SessionWorldSeam world;
    SessionActorSeam actor;
    SessionWindowSeam window;
};

SessionSeams& GetSessionSeams();
