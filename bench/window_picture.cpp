// A window's picture taking its child's, as every redrawn window does each frame: a
// 512 x 384 child (a quarter of it the colour key, in runs as the corners and gaps of
// window art are) copied into a 1024 x 768 parent, beside a memcpy of the same rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/ratio_reporter.h"
#include "render/dc.h"

namespace {

constexpr int kParentWidth = 1024, kParentHeight = 768;
constexpr int kChildWidth = 512, kChildHeight = 384;

struct Pictures {
    Pictures() : parent(kParentWidth, kParentHeight, 0xFF102030u), child(kChildWidth, kChildHeight) {
        std::vector<uint32_t> art(static_cast<size_t>(kChildWidth) * kChildHeight);
        for (int y = 0; y < kChildHeight; ++y)
            for (int x = 0; x < kChildWidth; ++x)
                art[static_cast<size_t>(y) * kChildWidth + x] =
                    (x / 8 + y / 8) % 4 == 0 ? kColorKey : 0xFF000000u | (x * 2654435761u ^ y * 40503u);
        child.PutPixels(0, 0, kChildWidth, kChildHeight, art.data(), false);
        rows.resize(static_cast<size_t>(kParentWidth) * kParentHeight);
    }
    CDCBitmap parent, child;
    std::vector<uint32_t> rows;
};

Pictures& P() {
    static Pictures p;
    return p;
}

void BM_ChildIntoParent(benchmark::State& state) {
    Pictures& p = P();
    for (auto _ : state) {
        p.parent.CopyRect(100, 50, kChildWidth, kChildHeight, &p.child);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ChildIntoParent)->Unit(benchmark::kMicrosecond);

void BM_MemcpySameRows(benchmark::State& state) {
    Pictures& p = P();
    const uint32_t* from = p.child.GetBits();
    for (auto _ : state) {
        for (int y = 0; y < kChildHeight; ++y)
            std::memcpy(p.rows.data() + static_cast<size_t>(y + 50) * kParentWidth + 100,
                        from + static_cast<size_t>(y) * kChildWidth, sizeof(uint32_t) * kChildWidth);
        benchmark::DoNotOptimize(p.rows.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpySameRows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    tol::bench::RatioReporter reporter;
    if (!tol::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    if (const double t = reporter.Ratio("BM_ChildIntoParent", "BM_MemcpySameRows"))
        std::printf("a child's picture into its parent's: %.2f x a memcpy of its rows\n", t);
    benchmark::Shutdown();
    return 0;
}
