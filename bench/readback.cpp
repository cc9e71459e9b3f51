// Reading the screen back on the CPU, as the texel calibration, screenshots and the
// screen wave do: a 1024 x 768 X8R8G8B8 picture copied by Surface::Blt into a plain
// surface of the same format, and converted into a 16-bit one, each beside a memcpy
// of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/gfx/gfx.h"

namespace gfx = tol::gfx;

namespace {

// At four bytes a pixel one picture is at least 1024 * 768 * 4 = 3,145,728 bytes, more if the
// surface pads its rows.
constexpr uint32_t kWidth = 1024, kHeight = 768;

struct Fixture {
    Fixture() {
        setenv("TOLCLIENT_GFX", "null", 1);
        // Only the address matters, standing in for a window handle; being static, it stays valid
        // as long as the display may hold it.
        static int window = 0;
        if (gfx::CreateDisplay(nullptr, display) != gfx::Result::Ok ||
            display->SetCooperativeLevel(&window, gfx::SCL_NORMAL) != gfx::Result::Ok)
            std::abort();
        screen = Plain(gfx::FormatX8R8G8B8());
        copy = Plain(gfx::FormatX8R8G8B8());
        narrow = Plain(gfx::FormatR5G6B5());
        gfx::LockedRect lr;
        if (screen->Lock(nullptr, gfx::LOCK_WAIT, lr) != gfx::Result::Ok) std::abort();
        for (uint32_t y = 0; y < kHeight; ++y) {
            // The pitch counts bytes, so the row is found on a byte pointer before the cast to
            // pixels.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.bits) + y * lr.pitch);
            for (uint32_t x = 0; x < kWidth; ++x) row[x] = (x * 2654435761u) ^ (y * 40503u);
        }
        // Taken from the pitch, so row padding is counted, and both memcpy buffers get this size.
        bytes = static_cast<size_t>(lr.pitch) * kHeight;
        screen->Unlock();
        from.resize(bytes);
        to.resize(bytes);
    }

    gfx::SurfacePtr Plain(const gfx::PixelFormat& f) {
        gfx::SurfaceDesc d;
        d.flags = gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT | gfx::SD_PIXELFORMAT;
        d.caps = gfx::CAPS_OFFSCREENPLAIN | gfx::CAPS_SYSTEMMEMORY;
        d.width = kWidth;
        d.height = kHeight;
        d.pixelFormat = f;
        gfx::SurfacePtr s;
        if (display->CreateSurface(d, s) != gfx::Result::Ok) std::abort();
        return s;
    }

    gfx::DisplayPtr display;
    gfx::SurfacePtr screen, copy, narrow;
    size_t bytes = 0;
    std::vector<uint8_t> from, to;
};

// Built on the first call and shared by the benchmarks, which call it ahead of their loops so that
// set-up is not timed.
Fixture& F() {
    static Fixture f;
    return f;
}

// The screen blitted whole into the fixture's surface `into`.
void BM_ScreenBlt(benchmark::State& state, gfx::SurfacePtr Fixture::*into) {
    Fixture& f = F();
    for (auto _ : state)
        if ((f.*into)->Blt(nullptr, f.screen.get(), nullptr, gfx::BLT_WAIT) != gfx::Result::Ok)
            state.SkipWithError("the blit failed");
    // Counts the bytes of the 32-bit source in both cases, so the rate of the 16-bit conversion is
    // also per byte read, not per byte written.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}
// The second argument becomes part of the name, "BM_ScreenBlt/copy", which main looks up; after a
// rename on one side only, the ratio is 0 and its line is not printed.
BENCHMARK_CAPTURE(BM_ScreenBlt, copy, &Fixture::copy)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenBlt, convert, &Fixture::narrow)->Unit(benchmark::kMillisecond);

void BM_MemcpySameBytes(benchmark::State& state) {
    Fixture& f = F();
    for (auto _ : state) {
        std::memcpy(f.to.data(), f.from.data(), f.bytes);
        benchmark::DoNotOptimize(f.to.data());
        // Makes the compiler treat the copied bytes as read, so it cannot drop a copy that the
        // next iteration repeats.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    tol::bench::RatioReporter reporter;
    if (!tol::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    // A ratio of 0 means that one of the two did not run, for instance because a filter left it
    // out. With 3 ms against 1.5 ms it prints 2.00.
    if (const double t = reporter.Ratio("BM_ScreenBlt/copy", "BM_MemcpySameBytes"))
        std::printf("screen copied into a plain surface: %.2f x a memcpy of its bytes\n", t);
    if (const double t = reporter.Ratio("BM_ScreenBlt/convert", "BM_MemcpySameBytes"))
        std::printf("screen converted into 16 bits: %.2f x a memcpy of its bytes\n", t);
    benchmark::Shutdown();
    // The surfaces go before the display that created them, and all of them before main returns
    // instead of during static destruction.
    Fixture& f = F();
    f.screen.reset();
    f.copy.reset();
    f.narrow.reset();
    f.display.reset();
    return 0;
}
