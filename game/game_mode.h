// The game mode (mode type 1). The map, world and frame come with the game layer;
// until then the mode keeps the loop contract, runs the scheduler each frame and
// draws the overlays of every frame (fade, cursor, balloon, screenshot).
//
// The class is large and several people work on it at once: each group of members
// has its own section below; add members to the section they belong to.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/mode.h"

class CGameMode : public CMode {
public:
    CGameMode();
    ~CGameMode() override;

    // ---- The frame, map entry and exit, input, names and overlays ----

    // Loops while the mode runs: the pending sub-state, one frame, 1 ms of sleep.
    int OnRun() override;
    void OnUpdate() override;

    // ---- end of the frame section ----

    // ---- Mode messages and the packets they send ----

    // ---- end of the mode message section ----

    // ---- The zone dispatcher ----

    // ---- end of the dispatcher section ----

    // ---- Zone handlers: map entry, map change, session and server notices ----

    // ---- end of the map handler section ----

    // ---- Zone handlers: actors (entry, movement, looks, states) ----

    // ---- end of the actor handler section ----

    // ---- Zone handlers: items, status and skills ----

    // ---- end of the item handler section ----

    // ---- Zone handlers: chat, whispers, broadcasts and chat rooms ----

    // ---- end of the chat handler section ----
};
