// A game mode for the window tests whose frames answer the message boxes a window
// opens, in turn from a list of answers (Cancel once they run out).
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "app/mode_mgr.h"
#include "tests/windows/window_game_mode.h"
#include "ui/window_mgr.h"

namespace tol::test {

class AnsweringMode : public WindowGameMode {
public:
    void OnUpdate() override {
        if (!g_windowMgr.IsModalBoxOpen()) return;
        g_windowMgr.m_modalResult = answers.empty() ? ID_CANCEL : answers.front();
        if (!answers.empty()) answers.pop_front();
    }
    std::deque<int> answers;
};

inline void InAnsweringMode(std::deque<int> answers, const std::function<void(WindowGameMode&)>& body) {
    g_sysQuit = 0;
    g_modeMgr.RegisterMode(MODE_GAME, [&] {
        auto mode = std::make_unique<AnsweringMode>();
        mode->body = body;
        mode->answers = answers;
        return mode;
    });
    g_modeMgr.SetRunning();
    g_modeMgr.Run(MODE_GAME, "test.rsw");
    g_modeMgr.SetRunning();
    g_modeMgr.UnregisterAll();
}

}  // namespace tol::test
