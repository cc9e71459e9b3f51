// The loop of a frame benchmark on the headless device: submit the frame's records,
// draw the scene, and clear the device's call log outside the timing.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bench/ratio_reporter.h"
#include "platform/gfx/gfx_null.h"
#include "render/3d_device.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"

namespace tol::bench {

// Opens the headless device at the 640 x 480 the frame benchmarks draw, with its renderer
// in g_renderer and the trigonometry tables the drawing reads; aborts when it cannot.
inline void OpenNullDevice() {
    auto& cfg = tol::gfx::null::GetConfig();
    cfg.clientWidth = 640;
    cfg.clientHeight = 480;
    static int window = 0;
    if (g_3dDevice.Init(&window, nullptr, &tol::gfx::kDeviceHal, nullptr, D3DDEV_BACKBUFFER) != D3D_OK) std::abort();
    g_renderer = g_3dDevice.CreateRenderer();
    InitTrigTables();
}

template <class Submit, class Count>
void RunSceneFrames(benchmark::State& state, Submit submit, Count recordCount) {
    size_t records = 0;
    for (auto _ : state) {
        submit();
        records = recordCount();
        if (!g_renderer->DrawScene()) state.SkipWithError("the scene did not begin");
        state.PauseTiming();
        // The headless device's call log would otherwise grow without end.
        tol::gfx::null::ClearCalls();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records));
}

// Prints one frame's time and its ratio to BM_SortSameRecords, the sort of the same
// records, then ends the run; a frame benchmark's main returns what it returns.
inline int ReportSceneFrame(const RatioReporter& reporter, const char* frame, const char* records) {
    if (const double t = reporter.Time(frame)) std::printf("one frame (null device): %.1f us\n", t);
    if (const double t = reporter.Ratio(frame, "BM_SortSameRecords"))
        std::printf("frame time: %.2f x a plain std::sort of the same %s records\n", t, records);
    benchmark::Shutdown();
    return 0;
}

}  // namespace tol::bench
