// The game mode (mode type 1). The map, world and frame come with the game layer;
// until then the mode keeps the loop contract, runs the scheduler each frame and
// draws the overlays of every frame (fade, cursor, balloon, screenshot).
#pragma once

#include "app/mode.h"

class CGameMode : public CMode {
public:
    CGameMode();
    ~CGameMode() override;

    // Loops while the mode runs: the pending sub-state, one frame, 1 ms of sleep.
    int OnRun() override;
    void OnUpdate() override;
};
