// The game mode of the window tests: no map, its loop is the test's body; the mode
// messages the windows post are recorded and not acted on, but for the end of a drag,
// which also reaches the game mode so that its drag record is cleared, and the windows'
// packet requests, which the game mode builds and sends as it does in play.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/globals.h"
#include "app/mode_mgr.h"
#include "game/game_mode.h"

namespace tol::test {

class WindowGameMode : public CGameMode {
public:
    struct Msg {
        int msg;
        intptr_t a, b, c;
    };

    void OnInit(const char*) override {}
    void OnExit() override {}
    int OnRun() override {
        if (body) body(*this);
        g_modeMgr.Quit();
        return 1;
    }
    int SendMsg(int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) override {
        msgs.push_back({msg, a, b, c});
        if (msg == MM_ENDDRAG || IsPacketRequest(msg)) return CGameMode::SendMsg(msg, a, b, c);
        return 0;
    }
    static bool IsPacketRequest(int msg) {
        static constexpr int kRequests[] = {
            MM_REQ_QUEST_ACTIVE,       MM_REQ_MEMORIAL_DUN_COMMAND, MM_REQ_WEAR_BOUND_EQUIP,   MM_REQ_CASH_SHOP_OPEN,
            MM_REQ_CASH_SHOP_CATEGORY, MM_REQ_CASH_SHOP_CLOSE,      MM_REQ_CASH_SHOP_PURCHASE, MM_REQ_STORE_SEARCH_FIND,
            MM_REQ_STORE_SEARCH_SHOW,  MM_REQ_STORE_SEARCH_CLOSE,   MM_REQ_STORE_SEARCH_MORE,  MM_REQ_BOOKING_REGISTER,
            MM_REQ_BOOKING_SEARCH,     MM_REQ_BOOKING_CANCEL,       MM_REQ_BOOKING_JOBS};
        for (int id : kRequests)
            if (id == msg) return true;
        return false;
    }
    // The messages other than the ends of drags.
    std::vector<Msg> Requests() const {
        std::vector<Msg> out;
        for (const Msg& m : msgs)
            if (m.msg != MM_ENDDRAG) out.push_back(m);
        return out;
    }
    int Count(int msg) const {
        int n = 0;
        for (const Msg& m : msgs) n += m.msg == msg;
        return n;
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const Msg& m : msgs) ids.push_back(m.msg);
        return ids;
    }

    std::function<void(WindowGameMode&)> body;
    std::vector<Msg> msgs;
};

inline void InGameMode(std::function<void(WindowGameMode&)> body) {
    g_sysQuit = 0;
    g_modeMgr.RegisterMode(MODE_GAME, [&body] {
        auto mode = std::make_unique<WindowGameMode>();
        mode->body = body;
        return mode;
    });
    g_modeMgr.SetRunning();
    g_modeMgr.Run(MODE_GAME, "test.rsw");
    g_modeMgr.SetRunning();
    g_modeMgr.UnregisterAll();
}

}  // namespace tol::test
