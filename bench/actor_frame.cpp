// A frame of 2,000 sprite actors on the headless device: every actor ticks its state
// machine and draws its shadow and clips into the renderer's lists, which
// CRenderer::DrawScene sorts and draws; beside it a plain std::sort of the same frame's
// sprite records by the same keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "actor/game_actor.h"
#include "app/file/res_mgr.h"
#include "bench/ratio_reporter.h"
#include "platform/gfx/gfx_null.h"
#include "platform/os/game_path.h"
#include "render/3d_device.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "resource/res_types.h"
#include "tools/sprite_writer.h"
#include "world/pick_node.h"

namespace {

constexpr int kActors = 2000;

class BenchActor : public CGameActor {
public:
    bool OnProcess() override { return ProcessState(); }
};

void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(p.parent_path());
    FILE* f = std::fopen(p.string().c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A body of three clips in each of 8 directions, and the shadow.
void WriteSprites(const std::filesystem::path& sprite) {
    tol::tools::SprFile spr;
    for (int i = 0; i < 3; ++i) spr.palImages.push_back({16, 24, std::vector<uint8_t>(16 * 24, 1 + i), std::nullopt});
    spr.palette = {{0, 0, 0}, {200, 100, 50}, {50, 200, 100}, {100, 50, 200}};
    const std::vector<uint8_t> sprBytes = tol::tools::WriteSpr(spr);
    WriteFile(sprite / "body.spr", sprBytes);
    WriteFile(sprite / "shadow.spr", sprBytes);
    tol::tools::ActFile act;
    act.actions.resize(8);
    for (auto& action : act.actions) {
        for (int m = 0; m < 4; ++m) {
            tol::tools::ActMotion motion;
            for (int c = 0; c < 3; ++c) {
                tol::tools::ActClip clip;
                clip.clip.x = -8 + c * 2;
                clip.clip.y = -24 + c * 4;
                clip.clip.sprIndex = c;
                clip.width = 16;
                clip.height = 24;
                motion.clips.push_back(clip);
            }
            action.motions.push_back(motion);
        }
    }
    WriteFile(sprite / "body.act", tol::tools::WriteAct(act));
    WriteFile(sprite / "shadow.act", tol::tools::WriteAct(act));
}

struct Fixture {
    Fixture() {
        setenv("TOLCLIENT_GFX", "null", 1);
        LinkResourceTypes();
        folder = std::filesystem::temp_directory_path() / ("tol_actor_bench_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        WriteSprites(folder / "data" / "sprite");
        tol::os::SetGameFolder(folder.string());
        auto& cfg = tol::gfx::null::GetConfig();
        cfg.clientWidth = 640;
        cfg.clientHeight = 480;
        static int window = 0;
        if (g_3dDevice.Init(&window, nullptr, &tol::gfx::kDeviceHal, nullptr, D3DDEV_BACKBUFFER) != D3D_OK) std::abort();
        g_renderer = g_3dDevice.CreateRenderer();
        InitTrigTables();
        view.MakeIdentity();
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> depth(60.0f, 600.0f), side(-0.12f, 0.12f);
        for (int i = 0; i < kActors; ++i) {
            auto actor = std::make_unique<BenchActor>();
            actor->m_aid = static_cast<uint32_t>(1000 + i);
            actor->m_job = i % 2 ? 1002 : 100;  // monsters and NPCs
            actor->SetSprite("body.spr");
            actor->SetAct("body.act");
            const float z = depth(rng);
            actor->m_pos = {side(rng) * z, side(rng) * z * 0.75f, z};
            actor->m_roty = static_cast<float>(i % 8) * 45.0f;
            actor->SetState(ACTOR_STAND);
            actors.push_back(std::move(actor));
        }
        tol::gfx::null::ClearCalls();
    }
    ~Fixture() {
        actors.clear();
        g_actorPickRoot.Clear();
        GetResMgr()->UnloadAll();
        g_texMgr.DestroyAllTextures();
        g_3dDevice.DestroyRenderer(g_renderer);
        g_renderer = nullptr;
        g_3dDevice.Release();
        std::filesystem::remove_all(folder);
    }

    void Submit() {
        ++g_renderer->m_frameCounter;
        g_actorPickRoot.Clear();
        for (auto& actor : actors) {
            actor->OnProcess();
            actor->Render(view);
        }
    }

    std::filesystem::path folder;
    matrix view;
    std::vector<std::unique_ptr<BenchActor>> actors;
};

Fixture& F() {
    static Fixture f;
    return f;
}

size_t RecordCount() {
    const CRenderer& r = *g_renderer;
    return r.m_alphaZWriteList.size() + r.m_alphaList.size();
}

void BM_ActorFrame(benchmark::State& state) {
    Fixture& f = F();
    size_t records = 0;
    for (auto _ : state) {
        f.Submit();
        records = RecordCount();
        if (!g_renderer->DrawScene()) state.SkipWithError("the scene did not begin");
        state.PauseTiming();
        tol::gfx::null::ClearCalls();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records));
}
BENCHMARK(BM_ActorFrame)->Unit(benchmark::kMicrosecond);

void BM_SortSameRecords(benchmark::State& state) {
    Fixture& f = F();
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
    if (const double t = reporter.Time("BM_ActorFrame")) std::printf("one frame (null device): %.1f us\n", t);
    if (const double t = reporter.Ratio("BM_ActorFrame", "BM_SortSameRecords"))
        std::printf("frame time: %.2f x a plain std::sort of the same sprite records\n", t);
    benchmark::Shutdown();
    return 0;
}
