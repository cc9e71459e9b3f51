// How a frame's cost grows with the crowd: one frame of 250, 500, 1,000, 2,000 and 4,000
// actors on the headless device, every one of them in the frame (each drawn into the renderer's lists, which
// CRenderer::DrawScene sorts and draws), printed as the cost per actor at each size and
// the ratio of the largest crowd's cost per actor to the smallest's. Nothing in a frame
// should grow faster than the crowd: the target is a ratio of at most 1.5.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/actor_crowd.h"
#include "bench/ratio_reporter.h"
#include "bench/scene_frame.h"
#include "render/renderer.h"

namespace {

constexpr int kSizes[] = {250, 500, 1000, 2000, 4000};
constexpr double kTargetRatio = 1.5;

tol::bench::ActorCrowd& F() {
    static tol::bench::ActorCrowd crowd(kSizes[std::size(kSizes) - 1], tol::bench::CrowdLayout::InView);
    return crowd;
}

void BM_CrowdFrame(benchmark::State& state) {
    tol::bench::ActorCrowd& f = F();
    const auto count = static_cast<size_t>(state.range(0));
    tol::bench::RunSceneFrames(
        state, [&f, count] { f.Submit(count); }, tol::bench::RecordCount);
}
BENCHMARK(BM_CrowdFrame)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    tol::bench::RatioReporter reporter;
    if (!tol::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    double first = 0.0, last = 0.0;
    for (const int size : kSizes) {
        const double frame = reporter.Time("BM_CrowdFrame/" + std::to_string(size));
        if (frame <= 0.0) continue;
        F().Submit(static_cast<size_t>(size));
        const size_t records = tol::bench::RecordCount();
        g_renderer->EndFrame();
        const double perActor = frame * 1000.0 / size;
        std::printf("%5d actors: %9.1f us a frame, %7.1f ns an actor, %.2f records an actor\n", size, frame, perActor,
                    static_cast<double>(records) / size);
        if (first == 0.0) first = perActor;
        last = perActor;
    }
    if (first > 0.0 && last > 0.0)
        std::printf("cost per actor, largest crowd / smallest: %.2f (target: at most %.1f)\n", last / first,
                    kTargetRatio);
    benchmark::Shutdown();
    return 0;
}
