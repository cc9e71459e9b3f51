// GetGameMode: the running mode when the mode manager runs the game mode, and nothing
// for any other mode, under any type, or outside the loop.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "game/game_mode.h"

namespace {

// What GetGameMode answered inside each mode's loop, beside the mode itself as a game
// mode (nothing for a mode of another class), both taken while the mode lived.
struct Seen {
    CGameMode* self;
    CGameMode* found;
};
std::vector<Seen>* g_seen = nullptr;

// A game mode that starts nothing (no map): it looks once and ends the program.
class LookingGameMode : public CGameMode {
public:
    void OnInit(const char*) override {}
    void OnExit() override {}
    int OnRun() override {
        g_seen->push_back({this, GetGameMode()});
        g_modeMgr.Quit();
        return 1;
    }
};

// A game mode of a class of its own below it.
class DerivedLookingGameMode : public LookingGameMode {};

class LookingMode : public CMode {
public:
    int OnRun() override {
        g_seen->push_back({nullptr, GetGameMode()});
        g_modeMgr.Quit();
        return 1;
    }
};

struct LookupCase {
    const char* name;
    int type;
    std::function<std::unique_ptr<CMode>()> make;
    bool found;  // the mode itself, or nothing
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class GameModeLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(GameModeLookup, FindsOnlyTheGameModeRunAsOne) {
    const LookupCase& c = GetParam();
    std::vector<Seen> seen;
    g_seen = &seen;
    EXPECT_EQ(GetGameMode(), nullptr) << "before the loop";
    g_modeMgr.RegisterMode(c.type, c.make);
    g_modeMgr.Run(c.type, "test.rsw");
    g_modeMgr.SetRunning();
    g_modeMgr.UnregisterAll();
    EXPECT_EQ(GetGameMode(), nullptr) << "after the loop";
    g_seen = nullptr;
    ASSERT_EQ(seen.size(), 1u);
    // The mode is gone by now: its pointers are compared, never followed.
    EXPECT_EQ(seen[0].found, c.found ? seen[0].self : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, GameModeLookup,
                         testing::Values(LookupCase{"TheGameMode", MODE_GAME,
                                                    [] { return std::make_unique<LookingGameMode>(); }, true},
                                         LookupCase{"AClassBelowTheGameMode", MODE_GAME,
                                                    [] { return std::make_unique<DerivedLookingGameMode>(); }, true},
                                         LookupCase{"AnotherModeRunAsTheGame", MODE_GAME,
                                                    [] { return std::make_unique<LookingMode>(); }, false},
                                         LookupCase{"TheGameModeRunAsTheLogin", MODE_LOGIN,
                                                    [] { return std::make_unique<LookingGameMode>(); }, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
