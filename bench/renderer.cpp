// One frame of the renderer on the headless device: 10,000 ground faces and 2,000
// sprite quads borrowed, filled and submitted through CRenderer::AddRP, then sorted
// and drawn by CRenderer::DrawScene; beside it a plain std::sort of the same records
// by the same keys. The device only counts its calls, so the frame is the renderer's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "bench/ratio_reporter.h"
#include "platform/gfx/gfx_null.h"
#include "render/3d_device.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "render/texture.h"

namespace {

constexpr int kGroundFaces = 10000;
constexpr int kSprites = 2000;
// Both kinds share one texture array: ground faces use indexes 0 to 63, sprites 64 to 79.
constexpr int kGroundTextures = 64;
constexpr int kSpriteTextures = 16;

struct Fixture {
    Fixture() {
        setenv("TOLCLIENT_GFX", "null", 1);
        static int window = 0;
        if (g_3dDevice.Init(&window, nullptr, &tol::gfx::kDeviceHal, nullptr, D3DDEV_BACKBUFFER) != D3D_OK)
            std::abort();
        g_renderer = g_3dDevice.CreateRenderer();
        g_useLightmap = 0;
        for (int i = 0; i < kGroundTextures + kSpriteTextures; ++i)
            textures.push_back(std::make_unique<CTexture>(64, 64, TF_ARGB1555));
        // The fixed seed gives the same textures and depths on each run with the same standard
        // library, so runs can be compared.
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> ground(0, kGroundTextures - 1), sprite(0, kSpriteTextures - 1);
        // These are reciprocal depths: 1/1500 is the far end, at 1500, and 0.1 the near end, at
        // 10.
        std::uniform_real_distribution<float> depth(1.0f / 1500, 0.1f);
        // Drawn once here, so that Submit spends no frame time on random numbers and submits the
        // same records each frame.
        for (int i = 0; i < kGroundFaces; ++i) groundTex.push_back(ground(rng));
        for (int i = 0; i < kSprites; ++i) {
            spriteTex.push_back(kGroundTextures + sprite(rng));
            spriteRhw.push_back(depth(rng));
        }
        tol::gfx::null::ClearCalls();
        tol::gfx::null::SetRecording(tol::gfx::null::Recording::Counts);
    }

    // One frame's records, submitted.
    void Submit() {
        // The records and vertices are borrowed from the renderer anew for each frame, so a call
        // is followed by DrawScene or EndFrame before the next one.
        CRenderer& r = *g_renderer;
        for (int i = 0; i < kGroundFaces; ++i) {
            RPFace* rp = r.BorrowRP();
            tlvertex3d* v = r.BorrowVerts(4);
            // Lays the faces out 100 to a row in cells of 6 x 4: face 250 is column 50 of row 2,
            // so it starts at x = 300, y = 8.
            const float x = static_cast<float>(i % 100) * 6, y = static_cast<float>(i / 100) * 4;
            // Bit 0 of c picks the right side and bit 1 the bottom, giving top left, top right,
            // bottom left, bottom right. A triangle strip needs this zigzag order to cover the
            // cell with two triangles.
            for (int c = 0; c < 4; ++c)
                v[c] = tlvertex3d{x + (c & 1) * 6, y + (c >> 1) * 4, 0.5f, 0.01f, 0xFFFFFFFFu, 0xFF000000u, 0, 0};
            rp->verts = v;
            rp->numVerts = 4;
            rp->primType = PRIM_TRIANGLESTRIP;
            rp->tex = textures[groundTex[i]].get();
            r.AddRP(rp, RP_GROUND);
        }
        for (int i = 0; i < kSprites; ++i) {
            RPQuadFace* rp = r.BorrowQuadRP();
            rp->UseOwnVerts();
            rp->tex = textures[spriteTex[i]].get();
            // One depth for all corners makes the quad face the viewer; the other vertex fields
            // are left as the record holds them.
            for (auto& v : rp->quadVerts) v.rhw = spriteRhw[i];
            r.AddRP(rp, RP_TRANSPARENT);
        }
    }

    std::vector<std::unique_ptr<CTexture>> textures;
    std::vector<int> groundTex, spriteTex;
    std::vector<float> spriteRhw;
};

Fixture& F() {
    static Fixture f;
    return f;
}

void BM_RendererFrame(benchmark::State& state) {
    Fixture& f = F();
    // Starts the call count at zero for this run, since the draws counter below divides the whole
    // count by this run's iterations.
    tol::gfx::null::ClearCalls();
    for (auto _ : state) {
        // Borrowing and filling are inside the timing, so the frame's time covers more than the
        // sorting it is compared with.
        f.Submit();
        if (!g_renderer->DrawScene()) state.SkipWithError("the scene did not begin");
    }
    state.SetItemsProcessed(state.iterations() * (kGroundFaces + kSprites));
    // An average per frame: 80,000 calls over 1,000 iterations would show as 80.
    state.counters["draws"] = static_cast<double>(tol::gfx::null::CountCalls("Device::DrawPrimitive")) /
                              static_cast<double>(state.iterations());
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond);

void BM_SortSameRecords(benchmark::State& state) {
    Fixture& f = F();
    f.Submit();
    // Copied before any DrawScene can sort the lists, so the baseline starts from the order of
    // submission.
    const std::vector<RPFace*> ground = g_renderer->m_groundList;
    const CRenderer::KeyedList sprites = g_renderer->m_alphaList;
    g_renderer->EndFrame();
    for (auto _ : state) {
        state.PauseTiming();
        // std::sort works in place, so each iteration needs a fresh unsorted copy; otherwise the
        // second one on would time sorted input. The copying itself is kept out of the timing.
        std::vector<RPFace*> g = ground;
        CRenderer::KeyedList s = sprites;
        state.ResumeTiming();
        std::sort(g.begin(), g.end(), [](const RPFace* a, const RPFace* b) { return a->tex < b->tex; });
        std::sort(s.begin(), s.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        benchmark::DoNotOptimize(g.data());
        benchmark::DoNotOptimize(s.data());
    }
    state.SetItemsProcessed(state.iterations() * (kGroundFaces + kSprites));
}
// Has to keep the same unit as BM_RendererFrame, because Ratio divides the two reported times
// without converting them.
BENCHMARK(BM_SortSameRecords)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    tol::bench::RatioReporter reporter;
    if (!tol::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    // Time comes back in the benchmark's own unit, so the "ms" in the text holds only while
    // BM_RendererFrame is registered in milliseconds.
    if (const double t = reporter.Time("BM_RendererFrame"))
        std::printf("one frame (%d ground faces, %d sprite quads, null device): %.3f ms\n", kGroundFaces, kSprites, t);
    if (const double t = reporter.Ratio("BM_RendererFrame", "BM_SortSameRecords"))
        std::printf("frame time: %.2f x a plain std::sort of the same records\n", t);
    benchmark::Shutdown();
    g_texMgr.DestroyAllTextures();
    // The fixture is static and would otherwise destroy its textures after main, when the device
    // is already released. Clearing them here keeps textures first, then renderer, then device.
    F().textures.clear();
    g_3dDevice.DestroyRenderer(g_renderer);
    g_renderer = nullptr;
    g_3dDevice.Release();
    return 0;
}
