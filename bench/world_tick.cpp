// A busy tick of the world's object list: thousands of actors live on while hundreds
// of effects end in the same tick (a crowded map, a server burst of skill hits).
// Beside it, the same objects ticked by a plain walk that ends nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <list>
#include <vector>

#include "bench/ratio_reporter.h"
#include "world/game_object.h"
#include "world/world.h"

namespace {

constexpr int kActors = 3000;
constexpr int kEnding = 300;

class Ticking : public CGameObject {
public:
    explicit Ticking(bool lives) : m_lives(lives) {}
    bool OnProcess() override {
        benchmark::DoNotOptimize(++m_ticks);
        return m_lives;
    }

private:
    bool m_lives;
    int m_ticks = 0;
};

// The world's lists: the actors in both, the ending effects spread between them.
void Fill(CWorld& w) {
    for (int i = 0; i < kActors; ++i) {
        auto* actor = new Ticking(true);
        w.m_gameObjectList.push_back(actor);
        w.m_actorList.push_back(actor);
    }
}

void AddEnding(CWorld& w) {
    auto at = w.m_gameObjectList.begin();
    for (int i = 0; i < kEnding; ++i) {
        std::advance(at, kActors / kEnding);
        w.m_gameObjectList.insert(at, new Ticking(false));
    }
}

void BM_BusyWorldTick(benchmark::State& state) {
    CWorld w;
    Fill(w);
    for (auto _ : state) {
        state.PauseTiming();
        AddEnding(w);
        state.ResumeTiming();
        w.Process();
    }
    w.ClearLists();
}
BENCHMARK(BM_BusyWorldTick)->Unit(benchmark::kMicrosecond);

// The baseline: every object ticked once, the ending ones taken out of the object list
// only.
void BM_PlainTickOfTheSameObjects(benchmark::State& state) {
    CWorld w;
    Fill(w);
    for (auto _ : state) {
        state.PauseTiming();
        AddEnding(w);
        state.ResumeTiming();
        for (auto it = w.m_gameObjectList.begin(); it != w.m_gameObjectList.end();) {
            if ((*it)->OnProcess()) {
                ++it;
                continue;
            }
            delete *it;
            it = w.m_gameObjectList.erase(it);
        }
    }
    w.ClearLists();
}
BENCHMARK(BM_PlainTickOfTheSameObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    tol::bench::RatioReporter reporter;
    if (!tol::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    std::printf("a tick of %d actors with %d effects ending: %.1fx the plain tick\n", kActors, kEnding,
                reporter.Ratio("BM_BusyWorldTick", "BM_PlainTickOfTheSameObjects"));
    return 0;
}
