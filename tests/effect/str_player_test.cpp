// The .str player on a clip made here: which layers step and show on which frame, the
// texture-frame rules of the morph keys, and the quads it hands to the renderer.
#include "tests/effect/effect_fixture.h"

#include <array>
#include <bit>
#include <ostream>
#include <vector>

#include "render/texture.h"
#include "resource/ezeffect_res.h"

namespace {

using namespace tol::test;

StrKeyFrame Key(int frame, int type) {
    StrKeyFrame k;
    k.frame = frame;
    k.type = type;
    k.pos[0] = 320, k.pos[1] = 240;
    k.uv[0] = 0, k.uv[1] = 0, k.uv[2] = 1, k.uv[3] = 1;
    const float xy[8] = {-10, 10, 10, -10, -10, -10, 10, 10};
    std::copy(std::begin(xy), std::end(xy), k.xy);
    k.color[0] = 255, k.color[1] = 128, k.color[2] = 64, k.color[3] = 200;
    k.srcalpha = 5, k.destalpha = 2, k.mtpreset = 3;
    return k;
}

void SetTextures(StrLayer& layer, int count) {
    layer.texCnt = count;
    layer.texNames.assign(static_cast<size_t>(count), "none");
    layer.textures.assign(static_cast<size_t>(count), &g_defaultTexture);
}

class StrPlayerTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        m_effect = Make(0);
    }
    void TearDown() override {
        // The clip is the test's, not the resource manager's.
        m_effect->m_strRes = nullptr;
        m_effect.reset();
        EffectTest::TearDown();
    }
    // The clip: layer 0 with keys, layer 1 with two base keys (0 and 5), layer 2 whose
    // keys start at frame 10, layer 3 with a single key.
    void UseClip(int layers = 4) {
        StrAnimation& a = m_res.m_aniClip;
        a.layerCount = layers;
        a.layers[0].aniKeys = {Key(0, 0), Key(3, 0)};
        a.layers[1].aniKeys = {Key(0, 0), Key(5, 0)};
        a.layers[2].aniKeys = {Key(10, 0), Key(12, 0), Key(14, 0)};
        a.layers[3].aniKeys = {Key(2, 0)};
        for (int l = 0; l < layers; ++l) a.layers[l].aniKeyNum = static_cast<int32_t>(a.layers[l].aniKeys.size());
        Attach();
    }
    void Attach() {
        m_effect->m_strRes = &m_res;
        m_effect->m_strAni = &m_res.m_aniClip;
        m_effect->ResetStrLayers();
    }
    // Steps one frame (as a script does, then the clock) and draws it.
    bool Step() {
        const bool playing = m_effect->ProcessStr(0, -80, 0);
        m_renderer.EndFrame();
        m_effect->Render(g_identityMatrix);
        ++m_effect->m_frame;
        return playing;
    }
    std::string Visible() const {
        std::string v;
        for (int l = 0; l < 4; ++l) v += m_effect->m_strLayerVisible[l] ? '1' : '0';
        return v;
    }

    // A clip of two layers whose second is drawn alone, turned, by TurnedCorners.
    void UseTurningLayer() {
        StrAnimation& a = m_res.m_aniClip;
        a.layerCount = 2;
        a.layers[1].aniKeys = {Key(0, 0)};
        a.layers[1].aniKeyNum = 1;
        Attach();
    }
    // The bits of the corners (x, y of each) of layer 1 drawn at the angle; all 0 when
    // it was not drawn as one record.
    std::array<uint32_t, 8> TurnedCorners(float angle) {
        StrKeyFrame s = Key(0, 0);
        s.xy[0] = -37.5f, s.xy[1] = 21.25f, s.xy[5] = -13.75f, s.xy[6] = 44.5f;
        s.angle = angle;
        m_renderer.EndFrame();
        m_effect->RenderStrLayer(1, s, g_identityMatrix);
        std::array<uint32_t, 8> xy{};
        if (m_renderer.m_blendList.size() != 1u) return xy;
        for (int i = 0; i < 4; ++i) {
            xy[static_cast<size_t>(2 * i)] = std::bit_cast<uint32_t>(m_renderer.m_blendList[0]->verts[i].x);
            xy[static_cast<size_t>(2 * i + 1)] = std::bit_cast<uint32_t>(m_renderer.m_blendList[0]->verts[i].y);
        }
        return xy;
    }

    CEZeffectRes m_res;
    std::unique_ptr<CScriptedEffect> m_effect;
};

TEST_F(StrPlayerTest, LayersShowByTheirKeysAndEndAfterTheirLastKey) {
    UseClip();
    EXPECT_EQ(m_effect->m_strLayerCount, 4);
    // Frame by frame: the late layer waits for 10; a layer shows its last key once.
    const char* expected[] = {
        "1100", "1100", "1101", "1101", "0101", "0101", "0001", "0001",
        "0001", "0001", "0011", "0011", "0011", "0011", "0011", "0001",
    };
    for (int f = 0; f < 16; ++f) {
        EXPECT_TRUE(Step()) << f;
        EXPECT_EQ(Visible(), expected[f]) << "frame " << f;
    }
    EXPECT_EQ(m_effect->m_strEndedLayers, 3) << "the single key never ends";
    EXPECT_TRUE(Step());
}

TEST_F(StrPlayerTest, LayerZeroIsSteppedButNeverDrawn) {
    UseClip(2);
    Step();
    EXPECT_EQ(Visible(), "1100");
    EXPECT_EQ(m_renderer.m_blendList.size(), 1u) << "layer 1 only";
}

TEST_F(StrPlayerTest, AnAnimationWhoseLayersAllEndedIsOver) {
    UseClip(3);
    m_res.m_aniClip.layers[0].aniKeys.clear();  // a keyless layer 0 is not waited for
    m_res.m_aniClip.layers[0].aniKeyNum = 0;
    Attach();
    EXPECT_EQ(m_effect->m_strLayerCount, 2);
    int playing = 0;
    while (Step() && playing < 100) ++playing;
    EXPECT_EQ(playing, 15) << "layer 2 shows its last key at frame 14";
    EXPECT_EQ(m_renderer.m_blendList.size(), 0u) << "nothing is drawn once it is over";
    m_effect->ResetStrLayers();
    EXPECT_EQ(m_effect->m_frame, 0);
    EXPECT_TRUE(Step()) << "a reset plays it again";
}

TEST_F(StrPlayerTest, TheAnchorIsTheMastersProjectionWithTheOffset) {
    UseClip();
    m_effect->ProcessStr(0, -80, 0);
    EXPECT_EQ(m_effect->m_strCustomOffset, 0);
    tlvertex3d anchor;
    m_renderer.ProjectVertex(m_master.m_pos, g_identityMatrix, &anchor);
    EXPECT_FLOAT_EQ(m_effect->m_strScreenPos[0], anchor.x);
    EXPECT_FLOAT_EQ(m_effect->m_strScreenPos[1], anchor.y - 80);
    m_effect->ProcessStr(0, -20, 0);
    EXPECT_EQ(m_effect->m_strCustomOffset, 1);
}

struct FrameRuleRow {
    int anitype;
    int textures;
    float start;  // the base key's texture frame
    float speed;  // anidelta (aniframe of the morph key for type 1)
    float after;  // the frame once the morph key applied once
};

void PrintTo(const FrameRuleRow& row, std::ostream* out) {
    *out << "type " << row.anitype << " of " << row.textures << " from " << row.start;
}

class StrFrameRule : public StrPlayerTest, public ::testing::WithParamInterface<FrameRuleRow> {};

TEST_P(StrFrameRule, OneMorphStep) {
    const FrameRuleRow& row = GetParam();
    StrAnimation& a = m_res.m_aniClip;
    a.layerCount = 2;
    StrKeyFrame base = Key(0, 0), morph = Key(0, 1);
    base.aniframe = row.start;
    std::fill(std::begin(morph.xy), std::end(morph.xy), 0.0f);
    morph.anitype = row.anitype;
    morph.anidelta = row.speed;
    morph.aniframe = row.speed;
    a.layers[1].aniKeys = {base, morph};
    a.layers[1].aniKeyNum = 2;
    SetTextures(a.layers[1], row.textures);
    Attach();
    m_effect->ProcessStr(0, -80, 0);
    EXPECT_FLOAT_EQ(m_effect->m_strLayerState[1].aniframe, row.start) << "the morph waits for the next frame";
    ++m_effect->m_frame;
    m_effect->ProcessStr(0, -80, 0);
    EXPECT_FLOAT_EQ(m_effect->m_strLayerState[1].aniframe, row.after);
}

INSTANTIATE_TEST_SUITE_P(Rows, StrFrameRule,
                         ::testing::Values(FrameRuleRow{1, 5, 1, 0.5f, 1.5f}, FrameRuleRow{2, 5, 4.5f, 1, 4},
                                           FrameRuleRow{3, 4, 3.5f, 1, 0.5f}, FrameRuleRow{4, 4, 0.25f, 1, 3.25f},
                                           FrameRuleRow{5, 4, 2, 1, 3}, FrameRuleRow{5, 4, 4, 1, 1},
                                           FrameRuleRow{5, 1, 3, 1, 0}, FrameRuleRow{0, 4, 2, 1, 2},
                                           FrameRuleRow{9, 4, 2, 1, 2}));

struct QuadRow {
    float x0, x1;  // corner x of 0 and 1 (mirrored when x1 < x0)
    float y1, y2;  // corner y of 1 and 2 (mirrored when y2 < y1)
    float u[4], v[4];
};

TEST_F(StrPlayerTest, QuadCornersMirrorAndCarryTheFlagsAndDepth) {
    const QuadRow rows[] = {
        {-10, 10, -10, 10, {0, 0, 1, 1}, {1, 0, 1, 0}},
        {10, -10, -10, 10, {1, 1, 0, 0}, {1, 0, 1, 0}},
        {-10, 10, 10, -10, {0, 0, 1, 1}, {0, 1, 0, 1}},
    };
    for (const QuadRow& row : rows) {
        StrAnimation& a = m_res.m_aniClip;
        a.layerCount = 2;
        StrKeyFrame k = Key(0, 0);
        k.xy[0] = row.x0, k.xy[1] = row.x1, k.xy[5] = row.y1, k.xy[6] = row.y2;
        a.layers[1].aniKeys = {k};
        a.layers[1].aniKeyNum = 1;
        Attach();
        m_effect->m_frame = 0;
        Step();
        ASSERT_EQ(m_renderer.m_blendList.size(), 1u);
        const RPFace* rp = m_renderer.m_blendList[0];
        EXPECT_EQ(rp->srcAlphaMode, 5);
        EXPECT_EQ(rp->destAlphaMode, 2);
        EXPECT_EQ(rp->mtPreset, 3);
        EXPECT_EQ(rp->numVerts, 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(rp->verts[i].u, row.u[i]) << row.x0 << " " << i;
            EXPECT_FLOAT_EQ(rp->verts[i].v, row.v[i]) << row.y1 << " " << i;
            EXPECT_EQ(std::bit_cast<uint32_t>(rp->verts[i].z), 0x38021CC8u);
            EXPECT_EQ(rp->verts[i].specular, 0xFFFFFFFFu);
            EXPECT_EQ(rp->verts[i].diffuse, 0xC8FF8040u);
        }
    }
}

// A layer's angle counts 1,024 to a turn and grows on while a morph key turns it: a layer
// turned whole turns further (the way it turns) stands exactly where it stood, to the
// last bit of each corner.
TEST_F(StrPlayerTest, ALayerTurnedWholeTurnsFurtherDrawsTheSameCorners) {
    UseTurningLayer();
    const auto corners = [&](float angle) { return TurnedCorners(angle); };
    const float angles[] = {100.0f, 300.25f, -200.5f, 1023.0f, 7.125f};
    const float turns[] = {1, 2, 3, 40, 1000};
    for (const float angle : angles) {
        const std::array<uint32_t, 8> first = corners(angle);
        ASSERT_NE(first, (std::array<uint32_t, 8>{})) << angle;
        const float way = angle < 0 ? -1.0f : 1.0f;
        for (const float t : turns)
            EXPECT_EQ(corners(angle + way * 1024.0f * t), first) << angle << " and " << t << " turns";
    }
}

// A layer turned so far that a float no longer holds each unit of its angle (or holds no
// fraction of a turn at all) stands where the rest of its last turn puts it, written out
// here, to the last bit of each corner and with the sign of the angle it turned.
TEST_F(StrPlayerTest, ALayerTurnedFarDrawsTheCornersOfWhatIsLeftOfItsLastTurn) {
    UseTurningLayer();
    const auto corners = [&](float angle) { return TurnedCorners(angle); };
    const struct {
        float angle, left;
    } rows[] = {
        {5000.75f, 904.75f},       {123456.7890625f, 576.7890625f}, {1048576.5f, 0.5f},
        {16777472.0f, 256.0f},     {-16777472.0f, -256.0f},         {25000000.0f, 64.0f},
        {3000000000.0f, 512.0f},   {-3000000000.0f, -512.0f},       {8589934592.0f, 0.0f},
        {-999999995904.0f, -0.0f},
    };
    for (const auto& row : rows) {
        const std::array<uint32_t, 8> expected = corners(row.left);
        ASSERT_NE(expected, (std::array<uint32_t, 8>{})) << row.left;
        EXPECT_EQ(corners(row.angle), expected) << row.angle;
    }
}

// Render draws every layer at the effect's one projection and takes each layer's
// texture from the slot its frame names: the same quads as drawing the layers one by
// one, through base keys that move them and texture frames that change slot.
TEST_F(StrPlayerTest, AFrameDrawsEachLayerAsItsOwnDrawWould) {
    CTexture first(CTexture::NoSurface{}, 8, 8, TF_ARGB1555), second(CTexture::NoSurface{}, 6, 6, TF_ARGB1555);
    // The textures are this test's: the clip lets them go before they end, however it ends.
    struct LetGo {
        CEZeffectRes& res;
        ~LetGo() {
            for (StrLayer& layer : res.m_aniClip.layers) layer.textures.clear();
        }
    } letGo{m_res};
    StrAnimation& a = m_res.m_aniClip;
    a.layerCount = 3;
    StrKeyFrame moved = Key(2, 0), back = Key(4, 0), turning = Key(1, 1);
    moved.pos[0] = 330, moved.aniframe = 1;
    back.pos[0] = 340, back.aniframe = 0, back.angle = 100;
    std::fill(std::begin(turning.xy), std::end(turning.xy), 0.0f);
    turning.anitype = 3, turning.anidelta = 1, turning.angle = 16;
    a.layers[0].aniKeys = {Key(0, 0)};
    a.layers[1].aniKeys = {Key(0, 0), moved, back};
    a.layers[2].aniKeys = {Key(0, 0), turning, Key(9, 0)};
    for (int l = 0; l < 3; ++l) {
        a.layers[l].aniKeyNum = static_cast<int32_t>(a.layers[l].aniKeys.size());
        a.layers[l].texCnt = 2;
        a.layers[l].texNames = {"first", "second"};
        a.layers[l].textures = {&first, &second};
    }
    Attach();
    m_master.m_pos = vector3d{15, -5, 120};
    m_effect->m_pos = vector3d{-20, 10, 90};
    struct Row {
        int frame;
        const CTexture* layer1;
        const CTexture* layer2;
    };
    const Row rows[] = {{0, &first, &first},   {1, &first, &second}, {2, &second, &first},
                        {3, &second, &second}, {4, &first, &first},  {5, nullptr, &second}};
    for (const Row& row : rows) {
        ASSERT_EQ(m_effect->m_frame, row.frame);
        m_effect->ProcessStr(0, -80, 0);
        m_renderer.EndFrame();
        m_effect->Render(g_identityMatrix);
        // The records' corners live in the frame's pool, which the next draw reuses.
        struct Quad {
            const CTexture* tex;
            int numVerts;
            std::array<tlvertex3d, 4> verts;
        };
        std::vector<Quad> drawn;
        for (const RPFace* rp : m_renderer.m_blendList)
            drawn.push_back({rp->tex, rp->numVerts, {rp->verts[0], rp->verts[1], rp->verts[2], rp->verts[3]}});
        m_renderer.EndFrame();
        std::vector<const CTexture*> textures;
        for (int l = 1; l < 3; ++l)
            if (m_effect->m_strLayerVisible[l]) {
                m_effect->RenderStrLayer(l, m_effect->m_strLayerState[l], g_identityMatrix);
                textures.push_back(m_renderer.m_blendList.back()->tex);
            }
        std::vector<const CTexture*> expected;
        for (const CTexture* t : {row.layer1, row.layer2})
            if (t) expected.push_back(t);
        EXPECT_EQ(textures, expected) << "frame " << row.frame;
        ASSERT_EQ(drawn.size(), m_renderer.m_blendList.size()) << "frame " << row.frame;
        for (size_t i = 0; i < drawn.size(); ++i) {
            const RPFace& one = *m_renderer.m_blendList[i];
            EXPECT_EQ(drawn[i].tex, one.tex) << "frame " << row.frame;
            ASSERT_EQ(drawn[i].numVerts, 4);
            for (int v = 0; v < 4; ++v) {
                using Bits = std::array<uint32_t, 8>;
                EXPECT_EQ(std::bit_cast<Bits>(drawn[i].verts[v]), std::bit_cast<Bits>(one.verts[v]))
                    << "frame " << row.frame << " quad " << i << " corner " << v;
            }
        }
        ++m_effect->m_frame;
    }
}

// The player's per-layer state is made only for an effect that plays a .str.
TEST_F(StrPlayerTest, OnlyAPlayingEffectHoldsLayerState) {
    const struct {
        bool clip;
        bool made;
    } rows[] = {{false, false}, {true, true}};
    for (const auto& row : rows) {
        auto e = Make(0);
        if (row.clip) {
            UseClip();
            e->m_strRes = &m_res;
            e->m_strAni = &m_res.m_aniClip;
        }
        e->ResetStrLayers();
        for (int f = 0; f < 3; ++f, ++e->m_frame) {
            e->ProcessStr(0, -80, 0);
            e->Render(g_identityMatrix);
        }
        EXPECT_EQ(e->m_strLayerState.Made(), row.made) << row.clip;
        EXPECT_EQ(e->m_strLayerVisible.Made(), row.made) << row.clip;
        EXPECT_EQ(e->m_strKeyIndex.Made(), row.made) << row.clip;
        e->m_strRes = nullptr;
    }
    EXPECT_LT(sizeof(CScriptedEffect), sizeof(StrKeyFrame) * CScriptedEffect::kStrLayerSlots);
}

TEST_F(StrPlayerTest, BadIndexesOfTheClipAreBounded) {
    UseClip();
    // A key index and a texture frame far out of range, and a layer count past the slots.
    m_effect->m_strKeyIndex[1] = 1000;
    m_res.m_aniClip.layers[3].aniKeys[0].aniframe = 1e30f;
    m_res.m_aniClip.layers[3].aniKeys[0].frame = INT32_MIN;
    m_res.m_aniClip.layerCount = 5000;
    for (int f = 0; f < 3; ++f) Step();
    EXPECT_EQ(m_effect->m_strKeyIndex[1], -1) << "taken as ended";
    EXPECT_TRUE(m_effect->m_strLayerVisible[3]);
}

TEST_F(StrPlayerTest, WithoutAClipNothingPlaysAndAnEndingIdEndsAtOnce) {
    EXPECT_FALSE(m_effect->ProcessStr(0, -80, 0));
    m_effect->Render(g_identityMatrix);
    EXPECT_TRUE(m_renderer.m_blendList.empty());
    auto e = Make(52);  // its .str is not in the test's data
    e->m_duration = 5;
    EXPECT_EQ(Lifetime(*e, 100), 1);
    EXPECT_EQ(e->m_frame, 0);
}

}  // namespace
