// One frame of 300 live effects on the headless device: each effect ticks its clock and
// .str player and draws its layers, and each has primitives that tick beside it; the
// renderer's lists are then sorted and drawn by CRenderer::DrawScene. Beside it a plain
// std::sort of the same frame's render records by the same key.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "actor/render_object.h"
#include "effect/scripts/scripted_effect.h"
#include "bench/ratio_reporter.h"
#include "bench/scene_frame.h"
#include "effect/primitives/effect_prim.h"
#include "platform/gfx/gfx_null.h"
#include "render/3d_device.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "render/texture.h"
#include "resource/ezeffect_res.h"
#include "app/file/res_mgr.h"
#include "resource/res_types.h"

namespace {

constexpr int kEffects = 300;
constexpr int kPrimsPerEffect = 2;
constexpr int kLayers = 6;
// The primitive kinds that tick and draw beside the effects: mostly the falling streak,
// with a band square, a band sprite, a ten-segment ring wall, a sparkle band and a band
// of wandering lights among them, so that the frame keeps the size it was measured at.
constexpr int kPrimKinds[] = {20, 26, 33, 35, 20, 36, 20, 130, 20, 20};

StrKeyFrame Key(int frame, int type, float shift) {
    StrKeyFrame k;
    k.frame = frame;
    k.type = type;
    k.pos[0] = 320 + shift, k.pos[1] = 240;
    k.uv[2] = type ? 0 : 1, k.uv[3] = type ? 0 : 1;
    const float xy[8] = {-20, 20, 20, -20, -20, -20, 20, 20};
    if (!type) std::copy(std::begin(xy), std::end(xy), k.xy);
    k.angle = type ? 4 : 0;
    k.color[0] = k.color[1] = k.color[2] = 255, k.color[3] = type ? 0 : 200;
    k.srcalpha = 5, k.destalpha = 2;
    return k;
}

struct Fixture {
    Fixture() {
        setenv("TOLCLIENT_GFX", "null", 1);
        RegisterResourceTypes(*GetResMgr());
        tol::bench::OpenNullDevice();
        view.MakeIdentity();
        // A clip of layers that morph (turn) over a long key, so it plays all the time.
        StrAnimation& a = clip.m_aniClip;
        a.layerCount = kLayers;
        for (int l = 0; l < kLayers; ++l) {
            a.layers[l].aniKeys = {Key(0, 0, static_cast<float>(l * 10)), Key(0, 1, 0), Key(1000000, 0, 0)};
            a.layers[l].aniKeyNum = 3;
            a.layers[l].texCnt = 1;
            a.layers[l].texNames = {"none"};
            a.layers[l].textures = {&g_defaultTexture};
        }
        for (int i = 0; i < kEffects; ++i) {
            auto master = std::make_unique<CRenderObject>();
            master->m_pos = vector3d{static_cast<float>(i % 20 - 10) * 10, 0, 150.0f + static_cast<float>(i / 20) * 10};
            auto effect = std::make_unique<CScriptedEffect>();
            effect->m_master = master.get();
            effect->m_pos = master->m_pos;
            effect->m_effectId = 968;
            effect->m_duration = 1 << 30;
            effect->m_strRes = &clip;
            effect->m_strAni = &clip.m_aniClip;
            effect->ResetStrLayers();
            for (int p = 0; p < kPrimsPerEffect; ++p) {
                auto prim = std::make_unique<CEffectPrim>();
                const int kind =
                    kPrimKinds[(effects.size() * kPrimsPerEffect + static_cast<size_t>(p)) % std::size(kPrimKinds)];
                prim->Init(effect.get(), kind, 0, 0, 0);
                prim->m_duration = 1 << 30;
                // One lit band: a ring wall, a ground square or a camera-facing sprite.
                EffectBand& band = prim->m_band[0];
                band.m_on = 1, band.m_alpha = 120, band.m_arc = 360, band.m_tilt = 90, band.m_radius = 20;
                band.m_height = 10, band.m_center = vector3d{0, 0, 200};
                effect->m_primList.push_back(prim.get());
                prims.push_back(std::move(prim));
            }
            masters.push_back(std::move(master));
            effects.push_back(std::move(effect));
        }
        tol::gfx::null::ClearCalls();
        // The headless device only counts its calls: a copy of every quad's vertices
        // into its log is no part of the client's frame.
        tol::gfx::null::SetRecording(tol::gfx::null::Recording::Counts);
    }
    ~Fixture() {
        prims.clear();
        for (auto& e : effects) e->m_strRes = nullptr, e->m_master = nullptr;
        effects.clear();
        g_3dDevice.DestroyRenderer(g_renderer);
        g_renderer = nullptr;
        g_3dDevice.Release();
    }

    void Submit() {
        ++g_renderer->m_frameCounter;
        for (auto& e : effects) {
            e->ProcessStr(0, -80, 0);
            ++e->m_frame;
        }
        for (auto& p : prims) {
            p->OnProcess();
            p->UpdateAlpha();
        }
        for (auto& e : effects) e->Render(view);
        for (auto& p : prims) p->Render(view);
    }

    CEZeffectRes clip;
    matrix view;
    std::vector<std::unique_ptr<CRenderObject>> masters;
    std::vector<std::unique_ptr<CScriptedEffect>> effects;
    std::vector<std::unique_ptr<CEffectPrim>> prims;
};

Fixture& F() {
    static Fixture f;
    return f;
}

size_t RecordCount() { return g_renderer->m_blendList.size(); }

// Every record the frame submitted, in any list.
size_t AllRecordCount() {
    const CRenderer& r = *g_renderer;
    return r.m_opaqueList.size() + r.m_groundList.size() + r.m_groundLmList.size() + r.m_alphaZWriteList.size() +
           r.m_alphaList.size() + r.m_alphaOverlayList.size() + r.m_addZWriteList.size() + r.m_addList.size() +
           r.m_addOverlayList.size() + r.m_blendList.size();
}

void BM_EffectFrame(benchmark::State& state) {
    Fixture& f = F();
    tol::bench::RunSceneFrames(
        state, [&f] { f.Submit(); }, RecordCount);
}
BENCHMARK(BM_EffectFrame)->Unit(benchmark::kMicrosecond);

// The effects' and primitives' share of the frame: their ticks and the records they
// submit, without the renderer's sort and draw.
void BM_EffectSubmit(benchmark::State& state) {
    Fixture& f = F();
    for (auto _ : state) {
        f.Submit();
        g_renderer->EndFrame();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEffects);
}
BENCHMARK(BM_EffectSubmit)->Unit(benchmark::kMicrosecond);

// The blend list keeps submission order; sorting its records by depth is the baseline.
void BM_SortSameRecords(benchmark::State& state) {
    Fixture& f = F();
    f.Submit();
    std::vector<std::pair<float, RPFace*>> keyed;
    for (RPFace* rp : g_renderer->m_blendList) keyed.emplace_back(rp->verts[0].rhw, rp);
    const size_t records = keyed.size();
    for (auto _ : state) {
        state.PauseTiming();
        auto k = keyed;
        state.ResumeTiming();
        std::sort(k.begin(), k.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        benchmark::DoNotOptimize(k.data());
    }
    g_renderer->EndFrame();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records));
}
BENCHMARK(BM_SortSameRecords)->Unit(benchmark::kMicrosecond);

// The least a frame that makes these records could do: project four corners for each
// record and write them out, with nothing decided per record.
void BM_ProjectSameCorners(benchmark::State& state) {
    Fixture& f = F();
    f.Submit();
    const size_t records = AllRecordCount();
    g_renderer->EndFrame();
    std::vector<tlvertex3d> out(records * 4);
    const vector3d corners[4] = {{-10, 0, 200}, {10, 0, 200}, {10, 20, 200}, {-10, 20, 200}};
    for (auto _ : state) {
        tlvertex3d* v = out.data();
        for (size_t i = 0; i < records; ++i)
            for (const vector3d& c : corners) g_renderer->ProjectVertex(c, f.view, v++);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records));
}
BENCHMARK(BM_ProjectSameCorners)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    tol::bench::RatioReporter reporter;
    if (!tol::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    F().Submit();
    const size_t all = AllRecordCount();
    std::printf("a frame of %d effects with %d primitives each: %zu render records (%zu in every list)\n", kEffects,
                kPrimsPerEffect, RecordCount(), all);
    g_renderer->EndFrame();
    if (const double t = reporter.Time("BM_EffectSubmit")) {
        std::printf("the effects' ticks and records alone: %.1f us (%.0f ns an effect, %.0f ns a record)\n", t,
                    t * 1000.0 / kEffects, t * 1000.0 / static_cast<double>(all));
        if (const double frame = reporter.Time("BM_EffectFrame"))
            std::printf("the renderer's sort and draw: %.1f us (%.0f ns a record)\n", frame - t,
                        (frame - t) * 1000.0 / static_cast<double>(all));
    }
    if (const double t = reporter.Ratio("BM_EffectFrame", "BM_ProjectSameCorners"))
        std::printf("frame time: %.2f x projecting four corners for each of the same records\n", t);
    return tol::bench::ReportSceneFrame(reporter, "BM_EffectFrame", "render");
}
