// One frame of 2,000 actors on the headless device: player characters with all eight
// layers, NPCs and monsters, each drawn into the renderer's lists, which
// CRenderer::DrawScene sorts and draws; beside it a plain std::sort of the same
// frame's render records by the same key.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "actor/npc.h"
#include "actor/pc.h"
#include "app/file/res_mgr.h"
#include "bench/ratio_reporter.h"
#include "bench/scene_frame.h"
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

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// An act of 48 actions, each one motion of two clips of a 16 x 24 image.
std::vector<uint8_t> LayerAct() {
    tol::tools::ActFile act;
    act.actions.resize(48);
    for (auto& a : act.actions) {
        tol::tools::ActMotion m;
        for (int i = 0; i < 2; ++i) {
            tol::tools::ActClip c;
            c.clip.x = -8;
            c.clip.y = -24 + 4 * i;
            c.clip.sprIndex = 0;
            c.width = 16;
            c.height = 24;
            m.clips.push_back(c);
        }
        a.motions.push_back(m);
    }
    return tol::tools::WriteAct(act);
}

struct Fixture {
    Fixture() {
        setenv("TOLCLIENT_GFX", "null", 1);
        LinkResourceTypes();
        folder = std::filesystem::temp_directory_path() / ("tol_actor_bench_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        tol::tools::SprFile spr;
        spr.palImages.push_back({16, 24, std::vector<uint8_t>(16 * 24, 1), std::nullopt});
        spr.palette = {{0, 0, 0}, {200, 100, 50}};
        const auto sprBytes = tol::tools::WriteSpr(spr);
        const auto actBytes = LayerAct();
        for (int layer = 0; layer < kPcLayerCount; ++layer) {
            WriteFile(folder / "data" / "sprite" / ("layer" + std::to_string(layer) + ".spr"), sprBytes);
            WriteFile(folder / "data" / "sprite" / ("layer" + std::to_string(layer) + ".act"), actBytes);
        }
        // The shadow every actor draws under itself.
        WriteFile(folder / "data" / "sprite" / "shadow.spr", sprBytes);
        WriteFile(folder / "data" / "sprite" / "shadow.act", actBytes);
        tol::os::SetGameFolder(folder.string());
        auto& cfg = tol::gfx::null::GetConfig();
        cfg.clientWidth = 640;
        cfg.clientHeight = 480;
        static int window = 0;
        if (g_3dDevice.Init(&window, nullptr, &tol::gfx::kDeviceHal, nullptr, D3DDEV_BACKBUFFER) != D3D_OK)
            std::abort();
        g_renderer = g_3dDevice.CreateRenderer();
        InitTrigTables();
        g_sprDepthStep = 0.00001f;
        view.MakeIdentity();
        // A third of each kind, spread over a grid in front of the camera.
        for (int i = 0; i < kActors; ++i) {
            CGameActor* a = nullptr;
            if (i % 3 == 0) {
                auto* pc = new CPc;
                for (int layer = 0; layer < kPcLayerCount; ++layer) {
                    pc->SetLayerSprite(layer, "layer" + std::to_string(layer) + ".spr");
                    pc->SetLayerAct(layer, "layer" + std::to_string(layer) + ".act");
                }
                pc->m_baseAction = 32;  // the ready stance shows every layer
                pc->m_curAction = 32 + i % 8;
                a = pc;
            } else {
                auto* npc = new CNpc;
                npc->m_job = i % 3 == 1 ? 50 : 1002;  // an NPC, a monster
                npc->SetSprite("layer0.spr");
                npc->SetAct("layer0.act");
                npc->m_curAction = i % 8;
                a = npc;
            }
            a->m_pos = {static_cast<float>(i % 50 - 25) * 8.0f, 0.0f, 200.0f + static_cast<float>(i / 50) * 10.0f};
            actors.emplace_back(a);
        }
        tol::gfx::null::ClearCalls();
        // The headless device only counts its calls: a copy of every quad's vertices
        // into its log is no part of the client's frame.
        tol::gfx::null::SetRecording(tol::gfx::null::Recording::Counts);
    }
    ~Fixture() {
        actors.clear();
        GetResMgr()->UnloadAll();
        g_texMgr.DestroyAllTextures();
        g_3dDevice.DestroyRenderer(g_renderer);
        g_renderer = nullptr;
        g_3dDevice.Release();
        std::filesystem::remove_all(folder);
    }

    void Submit() {
        ++g_renderer->m_frameCounter;
        // As the game mode's frame: the pick records of the last frame go first.
        g_actorPickRoot.Clear();
        for (auto& a : actors) a->Render(view);
    }

    std::filesystem::path folder;
    matrix view;
    std::vector<std::unique_ptr<CGameActor>> actors;
};

Fixture& F() {
    static Fixture f;
    return f;
}

size_t RecordCount() {
    const CRenderer& r = *g_renderer;
    return r.m_alphaZWriteList.size() + r.m_alphaList.size() + r.m_opaqueList.size();
}

void BM_ActorFrame(benchmark::State& state) {
    Fixture& f = F();
    tol::bench::RunSceneFrames(
        state, [&f] { f.Submit(); }, RecordCount);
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
    return tol::bench::ReportSceneFrame(reporter, "BM_ActorFrame", "render");
}
