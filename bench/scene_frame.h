// The loop of a frame benchmark on the headless device: submit the frame's records,
// draw the scene, and clear the device's call log outside the timing.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "platform/gfx/gfx_null.h"
#include "render/renderer.h"

namespace tol::bench {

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

}  // namespace tol::bench
