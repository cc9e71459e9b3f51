// What the script tests share: an effect of an id run tick by tick on the recording
// world, the primitives it launched on each frame, and rows that name an effect id, its
// setup, the frames run, the launches expected and a check of the key fields.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "actor/game_actor.h"
#include "tests/effect/effect_fixture.h"
#include "tests/support/case_name.h"

namespace tol::test {

// n primitives of one kind launched one after another on a frame.
struct LaunchRun {
    int frame;
    int primId;
    int count;
    bool operator==(const LaunchRun&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const LaunchRun& r) {
    return out << "frame " << r.frame << ": " << r.count << " x " << r.primId;
}

struct ScriptRow {
    const char* what;
    int id;
    int frames;                   // ticks run: frames 0 to frames - 1
    std::vector<LaunchRun> runs;  // every launch in that span
    void (*setup)(CScriptedEffect&) = nullptr;
    void (*check)(const std::vector<CEffectPrim*>&, const CScriptedEffect&) = nullptr;
};

inline void PrintTo(const ScriptRow& row, std::ostream* out) { *out << row.what; }

// The world's player in a script's run: an actor, as every player is (the primitives
// that follow the player take it as one), standing where the test puts it.
class StandingActor : public CGameActor {
public:
    ~StandingActor() override { m_effectList.clear(); }  // the world deletes them first
    bool OnProcess() override { return true; }
};

class ScriptFixture : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        m_world.m_player = &m_player;
    }
    void TearDown() override {
        // The effect lets its primitives go before the world deletes them.
        m_effect.reset();
        EffectTest::TearDown();
    }
    // Runs the row's effect; the primitives in launch order.
    std::vector<CEffectPrim*> Run(const ScriptRow& row, std::vector<LaunchRun>& runs) {
        m_effect = Make(row.id);
        // Long enough for the frames run, unless the row sets its own.
        m_effect->m_duration = 100000;
        if (row.setup) row.setup(*m_effect);
        std::vector<CEffectPrim*> prims;
        for (int f = 0; f < row.frames; ++f) {
            const size_t before = m_effect->m_primList.size();
            const bool alive = m_effect->OnProcess();
            auto it = m_effect->m_primList.begin();
            std::advance(it, before);
            for (; it != m_effect->m_primList.end(); ++it) {
                prims.push_back(*it);
                if (!runs.empty() && runs.back().frame == f && runs.back().primId == (*it)->m_primId)
                    ++runs.back().count;
                else
                    runs.push_back({f, (*it)->m_primId, 1});
            }
            if (!alive) break;
        }
        return prims;
    }
    StandingActor m_player;
    std::unique_ptr<CScriptedEffect> m_effect;
};

class ScriptTest : public ScriptFixture, public ::testing::WithParamInterface<ScriptRow> {
protected:
    void RunRow() {
        const ScriptRow& row = GetParam();
        std::vector<LaunchRun> runs;
        const std::vector<CEffectPrim*> prims = Run(row, runs);
        EXPECT_EQ(runs, row.runs);
        if (row.check) row.check(prims, *m_effect);
    }
};

}  // namespace tol::test
