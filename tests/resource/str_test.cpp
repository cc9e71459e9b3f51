/*
 * Writes STR effect clips with WriteStr, loads them as CEZeffectRes and checks the layers, key
 * frames, texture names and texture locks. TwoLayers is the common starting point: one layer with
 * textures and one without, so valid and fallback lookups can be tried on the same clip. Textures
 * are fetched and locked when first asked for, not on loading, and the resource gives the locks
 * back on Reset or unloading. A refused file must leave the clip empty.
 */
#include "resource/ezeffect_res.h"

#include "format_fixture.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "tools/format_writer.h"

#include <string>
#include <vector>

namespace {

using tol::tools::StrFile;
using tol::tools::StrFileLayer;
using tol::tools::WriteStr;
using Bytes = std::vector<uint8_t>;

const std::string kVersionBox = "Error: LoadAniClip: Version is incorrect";

// The float fields take consecutive values from frame + 0.5, so two fields read in the wrong order
// cannot match. For frame 0, pos is 0.5 and 1.5, aniframe 18.5 and the last colour 24.5.
StrKeyFrame Key(int32_t frame, int32_t type) {
    StrKeyFrame k;
    k.frame = frame;
    k.type = type;
    float f = static_cast<float>(frame) + 0.5f;
    for (float& v : k.pos) v = f++;
    for (float& v : k.uv) v = f++;
    for (float& v : k.uv2) v = f++;
    for (float& v : k.xy) v = f++;
    k.aniframe = f++;
    k.anitype = 3;
    k.anidelta = f++;
    k.angle = f++;
    for (float& v : k.color) v = f++;
    k.srcalpha = 5;
    k.destalpha = 2;
    k.mtpreset = 7;
    return k;
}

// Exact float comparison is fine here: the values are small halves, which a float holds without
// rounding.
bool SameKey(const StrKeyFrame& a, const StrKeyFrame& b) {
    return a.frame == b.frame && a.type == b.type && std::equal(a.pos, a.pos + 2, b.pos) &&
           std::equal(a.uv, a.uv + 4, b.uv) && std::equal(a.uv2, a.uv2 + 4, b.uv2) &&
           std::equal(a.xy, a.xy + 8, b.xy) && a.aniframe == b.aniframe && a.anitype == b.anitype &&
           a.anidelta == b.anidelta && a.angle == b.angle && std::equal(a.color, a.color + 4, b.color) &&
           a.srcalpha == b.srcalpha && a.destalpha == b.destalpha && a.mtpreset == b.mtpreset;
}

StrFile TwoLayers() {
    StrFile file;
    file.fps = 30;
    file.maxKey = 40;
    file.layers.push_back(StrFileLayer{{"ring", "spark.tga"}, {Key(0, 0), Key(10, 1)}, {}, {}});
    // No textures here, which tests the lookup fallbacks and a key list that directly follows an
    // empty name list.
    file.layers.push_back(StrFileLayer{{}, {Key(5, 0)}, {}, {}});
    return file;
}

class StrTest : public tol::test::FormatTest<CEZeffectRes> {
protected:
    StrTest() : FormatTest("data/texture/effect/", "str") {}
    CEZeffectRes* Load(const StrFile& file) { return LoadBytes(WriteStr(file)); }
};

TEST_F(StrTest, ReadsTheClip) {
    CEZeffectRes* str = Load(TwoLayers());
    ASSERT_TRUE(str);
    EXPECT_TRUE(boxes.empty());
    EXPECT_STREQ(str->GetName(), "texture\\effect\\x.str");
    const StrAnimation& clip = str->m_aniClip;
    EXPECT_EQ(clip.fps, 30) << "the value at offset 8";
    EXPECT_EQ(clip.maxKey, 40) << "the value at offset 12";
    EXPECT_EQ(clip.layerCount, 2);
    const StrLayer& l0 = clip.layers[0];
    EXPECT_EQ(l0.texCnt, 2);
    EXPECT_STREQ(l0.GetTexName(0), "ring");
    EXPECT_STREQ(l0.GetTexName(1), "spark.tga");
    // GetTexName answers an unused slot with "1.bmp", unlike GetTextureName, which gives an empty
    // string. Slot 109 is the last one, as a layer takes up to 110 textures.
    EXPECT_STREQ(l0.GetTexName(2), "1.bmp");
    EXPECT_STREQ(l0.GetTexName(109), "1.bmp");
    ASSERT_EQ(l0.aniKeyNum, 2);
    ASSERT_EQ(l0.aniKeys.size(), 2u);
    EXPECT_TRUE(SameKey(l0.aniKeys[0], Key(0, 0)));
    EXPECT_TRUE(SameKey(l0.aniKeys[1], Key(10, 1)));
    EXPECT_EQ(clip.layers[1].aniKeyNum, 1);
    EXPECT_TRUE(SameKey(clip.layers[1].aniKeys[0], Key(5, 0)));
    // The layer array reaches past layerCount, and its unused entries read as empty.
    EXPECT_EQ(clip.layers[2].aniKeyNum, 0);
}

TEST_F(StrTest, TextureNames) {
    CEZeffectRes* str = Load(TwoLayers());
    ASSERT_TRUE(str);
    EXPECT_EQ(str->GetTextureName(0, 0), "effect\\ring.bmp") << "no dot: .bmp is added";
    EXPECT_EQ(str->GetTextureName(0, 1), "effect\\spark.tga");
    EXPECT_EQ(str->GetTextureName(0, 2), "");
    EXPECT_EQ(str->GetTextureName(0, -1), "");
    EXPECT_EQ(str->GetTextureName(1, 0), "");
    // A clip takes up to 60 layers, so 60 is the first index that can never be valid.
    EXPECT_EQ(str->GetTextureName(60, 0), "");
}

TEST_F(StrTest, TexturesAreFetchedOnceLockedAndUnlocked) {
    tol::test::ManagerTextures textures;
    CEZeffectRes* str = Load(TwoLayers());
    ASSERT_TRUE(str);
    CTexture* spark = str->GetTexture(0, 1);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark, g_texMgr.FindTexture("effect\\spark.tga"));
    // The second request returns the stored pointer. If it fetched again it would add a lock that
    // a single release could not undo.
    EXPECT_EQ(str->GetTexture(0, 1), spark);
    CTexture* ring = str->GetTexture(0, 0);
    EXPECT_EQ(ring, g_texMgr.FindTexture("effect\\ring.bmp"));
    EXPECT_EQ(g_texMgr.Count(), 2u);
    EXPECT_EQ(spark->GetLockCnt(), 1) << "fetched once, locked once";
    EXPECT_EQ(ring->GetLockCnt(), 1);
    EXPECT_EQ(str->GetTexture(0, 2), &g_defaultTexture) << "an image past the layer's textures";
    EXPECT_EQ(str->GetTexture(1, 0), &g_defaultTexture) << "a layer without textures";
    EXPECT_EQ(str->GetTexture(-1, 0), &g_defaultTexture);
    EXPECT_EQ(str->GetTexture(99, 0), &g_defaultTexture);
    // The fallbacks return the default texture without asking the manager for anything, so its
    // count has not grown.
    EXPECT_EQ(g_texMgr.Count(), 2u);
    GetResMgr()->UnloadAll();
    // The counts are read through the old pointers, so the textures must outlive the resource that
    // locked them.
    EXPECT_EQ(spark->GetLockCnt(), 0);
    EXPECT_EQ(ring->GetLockCnt(), 0);
}

TEST_F(StrTest, ResetZeroesTheClip) {
    tol::test::ManagerTextures textures;
    CEZeffectRes* str = Load(TwoLayers());
    ASSERT_TRUE(str);
    CTexture* ring = str->GetTexture(0, 0);
    ASSERT_EQ(ring->GetLockCnt(), 1);
    str->Reset();
    EXPECT_EQ(ring->GetLockCnt(), 0);
    EXPECT_EQ(str->m_aniClip.layerCount, 0);
    EXPECT_EQ(str->m_aniClip.fps, 0);
    EXPECT_EQ(str->m_aniClip.layers[0].texCnt, 0);
    EXPECT_TRUE(str->m_aniClip.layers[0].aniKeys.empty());
    // A reset resource can still be asked for textures; it has no layers left, so the default
    // texture comes back.
    EXPECT_EQ(str->GetTexture(0, 0), &g_defaultTexture);
}

TEST_F(StrTest, VersionMustBe148) {
    // The neighbours on both sides show that the version is compared for equality and not as a
    // minimum.
    for (int32_t version : {147, 149, 0}) {
        SCOPED_TRACE(version);
        boxes.clear();
        StrFile file = TwoLayers();
        file.version = version;
        EXPECT_EQ(Load(file), nullptr);
        // Its alias is the same path: the resource manager does not read it again.
        EXPECT_EQ(boxes, (std::vector<std::string>{kVersionBox, ResourceError()}));
        // Clears the cache so that the next version starts from a fresh read under the same name.
        GetResMgr()->UnloadAll();
    }
}

TEST_F(StrTest, MissingFile) {
    const std::string box = "Error: Str::Cannot find File : texture\\effect\\x.str";
    // No file was written in this test. The reader reports its full path first, and the resource
    // manager adds its own box.
    EXPECT_EQ(Get<CEZeffectRes>("x.str"), nullptr);
    EXPECT_EQ(boxes, (std::vector<std::string>{box, ResourceError()}));
}

TEST_F(StrTest, CountsBelowOneMeanNone) {
    StrFile file = TwoLayers();
    file.layers[0].textures.clear();
    // A negative count is read as zero and takes no bytes. The layer's two keys follow directly,
    // and finding both below shows that the position stayed right.
    file.layers[0].declaredTextures = -5;
    file.layers[1].keys.clear();
    file.layers[1].declaredKeys = -1;
    file.layers.push_back(StrFileLayer{});
    CEZeffectRes* str = Load(file);
    ASSERT_TRUE(str);
    const StrLayer& l0 = str->m_aniClip.layers[0];
    EXPECT_EQ(l0.texCnt, 0);
    for (int i = 0; i < StrLayer::kMaxTextures; ++i) EXPECT_STREQ(l0.GetTexName(i), "1.bmp");
    EXPECT_EQ(l0.aniKeyNum, 2);
    EXPECT_EQ(str->m_aniClip.layers[1].aniKeyNum, 0);
    EXPECT_EQ(str->m_aniClip.layers[2].aniKeyNum, 0);
    EXPECT_EQ(str->m_aniClip.layerCount, 3);
}

// The limits are tried from both sides: 60 layers and 110 textures load, one more of either is
// refused. The other cases promise more data than the file holds, or cut it short.
TEST_F(StrTest, DamagedFilesAreRefused) {
    const auto layers = [](int n) {
        StrFile file;
        for (int i = 0; i < n; ++i) file.layers.push_back(StrFileLayer{{"a"}, {Key(i, 0)}, {}, {}});
        return file;
    };
    StrFile textures110 = TwoLayers();
    textures110.layers[1].textures.assign(110, "t");
    StrFile textures111 = TwoLayers();
    textures111.layers[1].textures.assign(111, "t");
    StrFile moreLayers = TwoLayers();
    moreLayers.declaredLayers = 3;
    StrFile negativeLayers = TwoLayers();
    // Unlike the texture and key counts, a negative layer count refuses the file.
    negativeLayers.declaredLayers = -1;
    StrFile moreTextures = TwoLayers();
    moreTextures.layers[1].declaredTextures = 1;
    StrFile moreKeys = TwoLayers();
    moreKeys.layers[1].declaredKeys = 2;
    StrFile hugeKeys = TwoLayers();
    // The count alone is near the 32-bit limit, so its size in bytes has to be compared with the
    // file without overflowing.
    hugeKeys.layers[1].declaredKeys = 0x7FFFFFFF;
    Bytes shortHeader = WriteStr(TwoLayers());
    shortHeader.resize(CEZeffectRes::kHeaderSize - 1);
    Bytes cutKey = WriteStr(TwoLayers());
    // One byte short in the last key, so the check must cover the whole key and not just its
    // start.
    cutKey.pop_back();
    Bytes noLayers = WriteStr(StrFile{});

    ExpectRefusals(
        {
            {"60 layers", WriteStr(layers(60)), true},
            {"110 textures", WriteStr(textures110), true},
            {"no layers", noLayers, true},
            {"61 layers", WriteStr(layers(61)), false},
            {"111 textures", WriteStr(textures111), false},
            {"a layer more than written", WriteStr(moreLayers), false},
            {"a negative layer count", WriteStr(negativeLayers), false},
            {"a texture name more than written", WriteStr(moreTextures), false},
            {"a key more than written", WriteStr(moreKeys), false},
            {"keys far past the file", WriteStr(hugeKeys), false},
            {"a short header", shortHeader, false},
            {"a cut key", cutKey, false},
            {"an empty file", {}, false},
        },
        [](const CEZeffectRes& str) {
            // No layer read before the fault may remain, so the first layer is checked as well as
            // the layer count.
            const StrLayer& first = str.m_aniClip.layers[0];
            return str.m_aniClip.layerCount == 0 && first.aniKeyNum == 0 && first.texNames.empty();
        });
}

}  // namespace
