// One frame of 2,000 actors on the headless device: player characters with all eight
// layers, NPCs and monsters, each drawn into the renderer's lists, which
// CRenderer::DrawScene sorts and draws; beside it a plain std::sort of the same
// frame's render records by the same key.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/actor_crowd.h"
#include "bench/ratio_reporter.h"
#include "bench/scene_frame.h"
#include "render/renderer.h"

namespace {

constexpr int kActors = 2000;

tol::bench::ActorCrowd& F() {
    static tol::bench::ActorCrowd crowd(kActors);
    return crowd;
}

using tol::bench::RecordCount;

void BM_ActorFrame(benchmark::State& state) {
    tol::bench::ActorCrowd& f = F();
    tol::bench::RunSceneFrames(
        state, [&f] { f.Submit(); }, RecordCount);
}
BENCHMARK(BM_ActorFrame)->Unit(benchmark::kMicrosecond);

void BM_SortSameRecords(benchmark::State& state) {
    tol::bench::ActorCrowd& f = F();
    f.Submit();
    const CRenderer::KeyedList zwrite = g_renderer->m_alphaZWriteList;
    const CRenderer::KeyedList alpha = g_renderer->m_alphaList;
    const size_t records = RecordCount();
    for (auto _ : state) {
        state.PauseTiming();
        CRenderer::KeyedList z = zwrite, a = alpha;
        state.ResumeTiming();
        const auto byKey = [](const auto& x, const auto& y) { return x.first < y.first; };
        std::sort(z.begin(), z.end(), byKey);
        std::sort(a.begin(), a.end(), byKey);
        benchmark::DoNotOptimize(z.data());
        benchmark::DoNotOptimize(a.data());
    }
    g_renderer->EndFrame();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records));
}
BENCHMARK(BM_SortSameRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    tol::bench::RatioReporter reporter;
    if (!tol::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    F().Submit();
    std::printf("a frame of %d actors: %zu sprite records\n", kActors, RecordCount());
    g_renderer->EndFrame();
    return tol::bench::ReportSceneFrame(reporter, "BM_ActorFrame", "render");
}
