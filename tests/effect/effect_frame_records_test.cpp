// Whole frames of effects, recorded: effects playing a clip of layers that turn, stand
// still, mirror, change texture frame and start late, with the primitive kinds of the
// effect frame benchmark beside them, stepped tick by tick. Every record each frame hands
// the renderer (its list, order, texture, blend, sort key and the bits of every vertex)
// folds into one number per frame, written out below as this program drew them: a cut
// in the ticks or the drawing that moves one bit or one record shows here.
#include "tests/effect/prim_kind_fixture.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "render/texture.h"
#include "resource/ezeffect_res.h"

namespace {

using namespace tol::test;

StrKeyFrame Base(int frame, float x, float angle) {
    StrKeyFrame k;
    k.frame = frame;
    k.type = 0;
    k.pos[0] = x, k.pos[1] = 250;
    k.uv[0] = 0.125f, k.uv[1] = 0, k.uv[2] = 0.75f, k.uv[3] = 1;
    const float xy[8] = {-12, 9, 14, -10, -11, -13, 12, 8.5f};
    std::copy(std::begin(xy), std::end(xy), k.xy);
    k.angle = angle;
    k.color[0] = 250, k.color[1] = 120, k.color[2] = 60, k.color[3] = 180;
    k.srcalpha = 5, k.destalpha = 2, k.mtpreset = 1;
    return k;
}

StrKeyFrame Morph(int frame, float angle) {
    StrKeyFrame k;
    k.frame = frame;
    k.type = 1;
    k.pos[0] = 1.5f, k.pos[1] = -0.75f;
    k.xy[1] = 0.5f, k.xy[6] = -0.25f;
    k.uv[0] = 0.0078125f;
    k.angle = angle;
    k.color[0] = 3, k.color[1] = -2, k.color[2] = 1, k.color[3] = 7;
    k.anitype = 3, k.anidelta = 0.5f;
    return k;
}

class EffectFrameRecordsTest : public PrimKindTest {
protected:
    void TearDown() override {
        for (StrLayer& layer : m_res.m_aniClip.layers) layer.textures.clear();
        for (auto& e : m_effects) e->m_strRes = nullptr;
        PrimKindTest::TearDown();
        m_effects.clear();
    }

    // Layer 1 turns by a morph key and cycles two textures (one used in part); layer 2
    // stands at angle 0 until a base key moves it; layer 3 stands turned and mirrored
    // with an alpha past a byte; layer 4 starts at frame 3.
    void UseClip() {
        m_half.m_usedWidth = 5, m_half.m_usedHeight = 3;
        StrAnimation& a = m_res.m_aniClip;
        a.layerCount = 5;
        a.layers[0].aniKeys = {Base(0, 320, 0)};
        a.layers[1].aniKeys = {Base(0, 300, 10), Morph(0, 7.3f), Base(40, 310, 0)};
        a.layers[2].aniKeys = {Base(0, 330, 0), Base(6, 340, 0), Base(40, 340, 0)};
        StrKeyFrame mirrored = Base(0, 310, 100);
        std::swap(mirrored.xy[0], mirrored.xy[1]);
        std::swap(mirrored.xy[5], mirrored.xy[6]);
        mirrored.color[3] = 300;
        a.layers[3].aniKeys = {mirrored, Base(40, 310, 100)};
        StrKeyFrame late = Morph(3, -5.5f);
        late.anitype = 0;
        a.layers[4].aniKeys = {Base(3, 290, 0), late, Base(40, 290, 0)};
        for (int l = 0; l < a.layerCount; ++l) {
            a.layers[l].aniKeyNum = static_cast<int32_t>(a.layers[l].aniKeys.size());
            a.layers[l].texCnt = 2;
            a.layers[l].texNames = {"whole", "half"};
            a.layers[l].textures = {&m_whole, &m_half};
        }
    }

    void AddEffect(const vector3d& pos, int frame) {
        auto e = Make(968);
        e->m_duration = 100000;
        e->m_pos = pos;
        e->m_frame = frame;
        e->m_strRes = &m_res;
        e->m_strAni = &m_res.m_aniClip;
        e->ResetStrLayers();
        m_effects.push_back(std::move(e));
    }

    // The benchmark's primitives on the first effect, each with one lit band.
    void AddPrims() {
        std::srand(11);
        for (const int kind : {20, 26, 33, 35, 36, 130}) {
            CEffectPrim* p = m_effects[0]->LaunchEffectPrim(kind, 0, 0, 0);
            p->m_duration = 100000;
            EffectBand& band = p->m_band[0];
            band.m_on = 1, band.m_alpha = 120, band.m_arc = 360, band.m_tilt = 90, band.m_radius = 20;
            band.m_height = 10, band.m_center = vector3d{0, 0, 200};
            m_prims.push_back(p);
        }
    }

    // One tick and frame as the benchmark runs them; the frame's records folded.
    uint64_t Frame() {
        m_renderer.EndFrame();
        for (auto& e : m_effects) {
            e->ProcessStr(0, -80, 0);
            ++e->m_frame;
        }
        for (CEffectPrim* p : m_prims) {
            p->OnProcess();
            p->UpdateAlpha();
        }
        for (auto& e : m_effects) e->Render(g_identityMatrix);
        for (CEffectPrim* p : m_prims) p->Render(g_identityMatrix);
        uint64_t h = 14695981039346656037ull;
        const auto fold = [&h](uint32_t word) {
            for (int i = 0; i < 4; ++i) h = (h ^ ((word >> (8 * i)) & 0xFFu)) * 1099511628211ull;
        };
        const auto record = [&](const RPFace* rp) {
            const auto [it, added] = m_texIds.emplace(rp->tex, static_cast<uint32_t>(m_texIds.size()));
            fold(it->second);
            for (const int32_t field :
                 {rp->numVerts, rp->numIndices, rp->srcAlphaMode, rp->destAlphaMode, rp->mtPreset, rp->primType})
                fold(static_cast<uint32_t>(field));
            for (int i = 0; i < rp->numIndices; ++i) fold(rp->indices[i]);
            for (int i = 0; i < rp->numVerts; ++i)
                for (const uint32_t word : std::bit_cast<std::array<uint32_t, 8>>(rp->verts[i])) fold(word);
        };
        const CRenderer& r = m_renderer;
        uint32_t list = 0;
        for (const auto* faces : {&r.m_opaqueList, &r.m_groundList, &r.m_groundLmList, &r.m_blendList}) {
            fold(++list), fold(static_cast<uint32_t>(faces->size()));
            for (const RPFace* rp : *faces) record(rp);
        }
        for (const auto* keyed : {&r.m_alphaZWriteList, &r.m_alphaList, &r.m_alphaOverlayList, &r.m_addZWriteList,
                                  &r.m_addList, &r.m_addOverlayList}) {
            fold(++list), fold(static_cast<uint32_t>(keyed->size()));
            for (const auto& [key, rp] : *keyed) fold(std::bit_cast<uint32_t>(key)), record(rp);
        }
        return h;
    }

    CTexture m_whole{CTexture::NoSurface{}, 8, 8, TF_ARGB1555};
    CTexture m_half{CTexture::NoSurface{}, 8, 4, TF_ARGB1555};
    CEZeffectRes m_res;
    std::vector<std::unique_ptr<CScriptedEffect>> m_effects;
    std::vector<CEffectPrim*> m_prims;  // the world owns them
    std::map<const CTexture*, uint32_t> m_texIds;
};

TEST_F(EffectFrameRecordsTest, FramesOfLayersAndPrimitivesDrawTheRecordsTheyDrew) {
    UseClip();
    AddEffect(vector3d{-30, 10, 150}, 0);
    AddEffect(vector3d{25, -5, 180}, 2);
    AddPrims();
    std::vector<uint64_t> frames;
    for (int f = 0; f < 12; ++f) frames.push_back(Frame());
    const std::vector<uint64_t> expected = {
        0x0B8707EEF98FF381ull, 0x11B274A128452AFFull, 0xB3C7526FA9B38094ull, 0xE0E66B4830779083ull,
        0xA99F3762C0D7F0F4ull, 0x22652BB4A05C1E58ull, 0x824FAEE7E7ABFF1Aull, 0x16A5CAE8A7F88430ull,
        0x459EEC5FA8CE1552ull, 0xAF0F540A856D9407ull, 0x25672D89F5B336CEull, 0xC860E361285A234Aull,
    };
    EXPECT_EQ(frames, expected);
    std::srand(1);
}

}  // namespace
