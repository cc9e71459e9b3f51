// A program mode for window tests: it runs the test's body as its loop, so that a
// current mode exists (mode messages, nested modal frames), records the mode
// messages and sub-states it gets, and runs a scripted frame for every OnUpdate.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/mode.h"
#include "app/mode_mgr.h"

namespace tol::test {

class ScriptMode : public CMode {
public:
    struct Msg {
        int msg;
        intptr_t a;
        intptr_t b = 0;
    };

    int OnRun() override {
        if (body) body(*this);
        g_modeMgr.Quit();
        return 1;
    }
    void OnUpdate() override {
        ++updates;
        if (frame) frame(*this);
        // A frame that never answers would hang the test; stop it instead.
        if (updates > maxUpdates) g_sysQuit = 1;
    }
    int SendMsg(int msg, intptr_t a, intptr_t b, intptr_t c) override {
        msgs.push_back({msg, a, b});
        if (msg == MM_QUIT) return CMode::SendMsg(msg, a, b, c);
        return 0;
    }
    void OnChangeState(int subState) override { states.push_back(subState); }

    // One pass of a mode's loop: the pending sub-state (unless a box is open), then
    // a frame.
    void Pass() {
        EnterPendingSubState();
        OnUpdate();
    }
    // The loop of a mode, until the loop flag is cleared or the program quits.
    void Loop() {
        while (IsLooping() && !g_sysQuit) Pass();
    }
    void TryPendingSubState() { EnterPendingSubState(); }

    std::function<void(ScriptMode&)> body;
    std::function<void(ScriptMode&)> frame;
    int updates = 0;
    int maxUpdates = 1000;
    std::vector<Msg> msgs;
    std::vector<int> states;
};

// Runs body inside a mode of that type; the mode lives until body returns.
inline void RunInMode(int type, std::function<void(ScriptMode&)> body) {
    g_sysQuit = 0;
    g_modeMgr.RegisterMode(type, [&body] {
        auto mode = std::make_unique<ScriptMode>();
        mode->body = body;
        return mode;
    });
    g_modeMgr.SetRunning();
    g_modeMgr.Run(type, "test.rsw");
    g_modeMgr.SetRunning();
    g_modeMgr.UnregisterAll();
}

}  // namespace tol::test
