// One frame of the demo map on the headless device: the camera collects the visible
// leaves and draws the models, the ground cells and the water through the renderer's
// lists, which CRenderer::DrawScene sorts and draws; beside it a plain std::sort of
// the same frame's face records by the same keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/mode.h"
#include "bench/ratio_reporter.h"
#include "bench/scene_frame.h"
#include "platform/gfx/gfx_null.h"
#include "platform/os/game_path.h"
#include "render/3d_device.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "resource/res_types.h"
#include "tools/map_writer.h"
#include "world/view.h"
#include "world/weather.h"
#include "world/world.h"

namespace {

class DemoMode : public CMode {
public:
    // For MM_GETWORLDNAME, a carries the address of a const char* to fill in. The literal has
    // static storage, so the pointer stays valid after the call; other messages go on to CMode.
    int SendMsg(int msg, intptr_t a, intptr_t b, intptr_t c) override {
        if (msg != MM_GETWORLDNAME) return CMode::SendMsg(msg, a, b, c);
        *reinterpret_cast<const char**>(a) = "demo.rsw";
        return 1;
    }
};

struct Fixture {
    Fixture() {
        setenv("TOLCLIENT_GFX", "null", 1);
        RegisterResourceTypes(*GetResMgr());
        // The process id keeps two runs at the same time out of each other's folder; process 4321
        // gets tol_world_bench_4321. Leftovers under the same name are removed before the map is
        // written.
        folder = std::filesystem::temp_directory_path() / ("tol_world_bench_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        if (!tol::tools::WriteDemoMap((folder / "data").string())) std::abort();
        // The game folder is the parent of "data", where the map was just written, and is set
        // before the world loads.
        tol::os::SetGameFolder(folder.string());
        tol::bench::OpenNullDevice();
        g_startCellX = g_startCellY = tol::tools::kDemoMapSize;
        world.m_mode = &mode;
        if (!world.Load()) std::abort();
        // World and weather advance once, here. Submit only renders, so the timed frames all show
        // the same moment.
        world.Process();
        g_weather.Process();
        view.m_world = &world;
        // The current and the target distance are set alike, leaving the camera no zoom to finish;
        // the matrix is computed after them, as it is not updated again by Submit.
        view.m_distance = view.m_distanceDest = 500.0f;
        view.UpdateViewMatrix();
        tol::gfx::null::ClearCalls();
    }
    // Runs at static destruction, after main. The world, resources and textures are let go while
    // the device still exists, then the renderer, the device and last the folder.
    ~Fixture() {
        world.Exit();
        GetResMgr()->UnloadAll();
        g_texMgr.DestroyAllTextures();
        g_3dDevice.DestroyRenderer(g_renderer);
        g_renderer = nullptr;
        g_3dDevice.Release();
        std::filesystem::remove_all(folder);
    }

    // One frame's records, submitted; the cells draw once per frame counter.
    void Submit() {
        ++g_renderer->m_frameCounter;
        view.Render();
    }

    std::filesystem::path folder;
    // Declared before the world that points to it, as the world is before the view: members are
    // destroyed in reverse, so neither pointer outlives its target.
    DemoMode mode;
    CWorld world;
    CView view;
};

Fixture& F() {
    static Fixture f;
    return f;
}

// Valid only between Submit and the DrawScene or EndFrame that finishes the frame. It adds up the
// same four lists that BM_SortSameRecords copies, so the two must change together.
size_t RecordCount() {
    const CRenderer& r = *g_renderer;
    return r.m_opaqueList.size() + r.m_groundList.size() + r.m_lmList[0].size() + r.m_alphaList.size();
}

void BM_WorldFrame(benchmark::State& state) {
    Fixture& f = F();
    // RunSceneFrames times the submission, this count and DrawScene, and pauses only to clear the
    // call log.
    tol::bench::RunSceneFrames(
        state, [&f] { f.Submit(); }, RecordCount);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

void BM_SortSameRecords(benchmark::State& state) {
    Fixture& f = F();
    f.Submit();
    const std::vector<RPFace*> opaque = g_renderer->m_opaqueList;
    const std::vector<RPFace*> ground = g_renderer->m_groundList;
    const std::vector<RPLmQuadFace*> lightmapped = g_renderer->m_lmList[0];
    const CRenderer::KeyedList alpha = g_renderer->m_alphaList;
    const size_t records = RecordCount();
    for (auto _ : state) {
        // Each iteration sorts new copies of the lists, made with the clock stopped, so none
        // starts from sorted input.
        state.PauseTiming();
        std::vector<RPFace*> o = opaque, g = ground;
        std::vector<RPLmQuadFace*> l = lightmapped;
        CRenderer::KeyedList a = alpha;
        state.ResumeTiming();
        const auto byTexture = [](const RPFace* x, const RPFace* y) { return x->tex < y->tex; };
        std::sort(o.begin(), o.end(), byTexture);
        std::sort(g.begin(), g.end(), byTexture);
        // Texture first, lightmap only on a tie: with A before B, (B,1), (A,2), (A,1) becomes
        // (A,1), (A,2), (B,1).
        std::sort(l.begin(), l.end(), [](const RPLmQuadFace* x, const RPLmQuadFace* y) {
            return x->tex != y->tex ? x->tex < y->tex : x->lightmap < y->lightmap;
        });
        std::sort(a.begin(), a.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        benchmark::DoNotOptimize(o.data());
        benchmark::DoNotOptimize(g.data());
        benchmark::DoNotOptimize(l.data());
        benchmark::DoNotOptimize(a.data());
    }
    // Ends the undrawn frame only after the loop, because the comparisons read through pointers to
    // its records.
    g_renderer->EndFrame();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records));
}
BENCHMARK(BM_SortSameRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    tol::bench::RatioReporter reporter;
    if (!tol::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    // An extra frame, submitted just to be counted; EndFrame then finishes it without drawing.
    F().Submit();
    std::printf("the demo map's frame: %zu face records\n", RecordCount());
    g_renderer->EndFrame();
    return tol::bench::ReportSceneFrame(reporter, "BM_WorldFrame", "face");
}
