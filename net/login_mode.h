// The login mode (mode type 0). The login flow comes with the network layer; until
// then the mode keeps the loop contract of every mode and draws the overlays of
// every frame (fade, cursor, balloon, screenshot).
#pragma once

#include "app/mode.h"

class CLoginMode : public CMode {
public:
    CLoginMode();
    ~CLoginMode() override;

    // Loops while the mode runs: the pending sub-state, one frame, the pass counted.
    int OnRun() override;
    void OnUpdate() override;
};
