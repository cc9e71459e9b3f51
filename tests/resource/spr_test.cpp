/*
 * Checks the zero-run coding of palette images, the halving of images and the SPR reader built on
 * both. The first tests call the coding functions directly; the later ones write a file with
 * WriteSpr into the temporary game folder and fetch it through the resource manager. Palette
 * images are kept zero-run coded in memory, even if the file held raw pixels, so tests decode them
 * before comparing. The halving flags act while a file is read and must therefore be set before
 * the fetch. With a render device open, 32-bit images end up in textures instead of the argb list.
 */
#include "resource/spr_res.h"

#include "sprite_fixture.h"
#include "tests/render/null_device.h"
#include "tests/support/restore_guard.h"
#include "tools/sprite_writer.h"

#include <algorithm>
#include <numeric>

namespace {

using tol::tools::SprArgbImage;
using tol::tools::SprFile;
using tol::tools::SprPalImage;
using tol::tools::WriteSpr;
using SprTest = tol::test::SpriteTest;

std::vector<uint8_t> Decoded(const SprImage& image) {
    std::vector<uint8_t> pixels;
    // An EXPECT is used because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(DecodeZeroRuns(image.spriteBits.data(), image.spriteBits.size(), image.width, image.height, pixels));
    return pixels;
}

// Every pixel its row number + 1, so a row's source shows in any pixel of it.
SprPalImage RowNumbered(uint16_t width, uint16_t height) {
    SprPalImage image{width, height, {}, {}};
    // Starting at 1 keeps the pixels from being 0, which the coding treats as a run. The value is
    // one byte, so this holds up to 255 rows.
    for (int r = 0; r < height; ++r) image.pixels.insert(image.pixels.end(), width, static_cast<uint8_t>(r + 1));
    return image;
}

// A byte other than 0 stands for itself, and a 0 is followed by the length of its run. The length
// is one byte, so 300 zeros become runs of 255 and 45. Runs ignore row ends: in the 3 x 2 image
// the last zeros of row 0 and row 1 may form one stretch of the stream.
TEST(ZeroRuns, Coding) {
    struct Case {
        int width, height;
        std::vector<uint8_t> pixels, coded;
    } cases[] = {
        {300, 1, std::vector<uint8_t>(300, 0), {0, 255, 0, 45}},
        {255, 1, std::vector<uint8_t>(255, 0), {0, 255}},
        {3, 2, {0, 0, 5, 0, 0, 0}, {0, 2, 5, 0, 3}},  // the last run crosses rows and is closed at the end
        {2, 2, {7, 0, 0, 9}, {7, 0, 2, 9}},
        {0, 5, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeZeroRuns(c.pixels.data(), c.width, c.height), c.coded) << c.width << "x" << c.height;
        std::vector<uint8_t> back;
        EXPECT_TRUE(DecodeZeroRuns(c.coded.data(), c.coded.size(), c.width, c.height, back));
        EXPECT_EQ(back, c.pixels);
    }
}

// Decoding succeeds when the stream ends exactly as the image is filled. Too few pixels, too many
// and a 0 without its count all fail, and the output is compared for successful cases alone.
TEST(ZeroRuns, DecodingTakesExactlyTheImage) {
    struct Case {
        std::vector<uint8_t> coded;
        int width, height;
        bool ok;
        std::vector<uint8_t> pixels;
    } cases[] = {
        {{0, 0}, 1, 1, true, {0}},                                   // a count of 0 is one pixel
        {{0, 0, 4}, 2, 1, true, {0, 4}}, {{0, 3}, 2, 1, false, {}},  // runs over the image
        {{1, 2, 3}, 2, 1, false, {}},                                // more pixels than the image
        {{1}, 2, 1, false, {}},                                      // fewer
        {{1, 0}, 2, 1, false, {}},                                   // ends between a 0 and its count
        {{}, 1, 1, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> pixels;
        EXPECT_EQ(DecodeZeroRuns(c.coded.data(), c.coded.size(), c.width, c.height, pixels), c.ok);
        if (c.ok) {
            EXPECT_EQ(pixels, c.pixels);
        }
    }
}

TEST(ZeroRuns, ReaderStopsAtTheCodedLengthAndThePixelLimit) {
    const uint8_t coded[] = {0, 200, 6, 0};
    ZeroRunReader reader(coded, sizeof coded, 100);
    // Starts at a value the stream does not contain, so the 0 below must have been written by
    // Next.
    uint8_t index = 9;
    uint32_t count = 0;
    ASSERT_TRUE(reader.Next(index, count));
    EXPECT_EQ(index, 0);
    // The run asks for 200 pixels but the limit is 100, so it is shortened. Next still succeeds
    // for that part, and Overran afterwards tells the shortened run from a normal end.
    EXPECT_EQ(count, 100u);
    EXPECT_FALSE(reader.Next(index, count));
    EXPECT_TRUE(reader.Overran());

    // The length of 3 hides the final 0. The reader yields 200 zeros and one 6, which leaves 1000
    // - 201 = 799 pixels, and then stops because the stream is used up and not because of the
    // limit.
    ZeroRunReader cut(coded, 3, 1000);
    ASSERT_TRUE(cut.Next(index, count));
    ASSERT_TRUE(cut.Next(index, count));
    EXPECT_EQ(index, 6);
    EXPECT_FALSE(cut.Next(index, count));
    EXPECT_FALSE(cut.Overran());
    EXPECT_EQ(cut.PixelsLeft(), 799u);
}

TEST(HalveImage, KeepsTheTopLeftPixelOfEachBlock) {
    const uint8_t pixels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // 3 x 3
    // Halved sizes round down: 3 becomes 1, so the odd last row and column are lost. By the same
    // rule a width of 1 becomes 0 and the result is empty, as the last case shows.
    EXPECT_EQ(HalveImage(pixels, 3, 3, true, true), (std::vector<uint8_t>{1}));
    EXPECT_EQ(HalveImage(pixels, 3, 3, false, true), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(HalveImage(pixels, 3, 3, true, false), (std::vector<uint8_t>{1, 4, 7}));
    EXPECT_EQ(HalveImage(pixels, 1, 3, true, false), (std::vector<uint8_t>{}));
}

TEST_F(SprTest, Version100HasNoPaletteAndNo32BitImages) {
    SprFile spr{0x100, {{3, 2, {0, 4, 0, 0, 0, 5}, {}}}, {}, {}};
    game.write("data/sprite/old.spr", WriteSpr(spr));  // far below 1024 bytes
    auto* res = Get<CSprRes>("old.spr");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->m_count, 1);
    ASSERT_EQ(res->m_sprites[SPR_PAL].size(), 1u);
    EXPECT_TRUE(res->m_sprites[SPR_32BIT].empty());
    const SprImage& image = *res->m_sprites[SPR_PAL][0];
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.isHalfW + image.isHalfH, 0);
    // The raw pixels 0, 4, 0, 0, 0, 5 were coded on reading: a run of 1, then 4, a run of 3 that
    // begins in row 0 and goes on in row 1, then 5.
    EXPECT_EQ(image.spriteBits, (std::vector<uint8_t>{0, 1, 4, 0, 3, 5}));
    // This version has no palette in the file, so the entries stay zero.
    for (uint32_t entry : res->m_pal) EXPECT_EQ(entry, 0u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SprTest, Version200Reads32BitImagesBottomUpAndThePalette) {
    // The two rows differ, so a flipped image would fail the comparison with a.pixels. The second
    // image checks that reading goes on at the right place after the first.
    SprArgbImage a{2, 2, {0xFF102030, 0x80405060, 0x01020304, 0xA0B0C0D0}};
    SprArgbImage b{3, 1, {1, 2, 3}};
    SprFile spr{0x200, {}, {a, b}, {{0, 0, 0}, {255, 0, 0}}};
    game.write("data/sprite/new.spr", WriteSpr(spr));
    auto* res = Get<CSprRes>("new.spr");
    ASSERT_TRUE(res);
    EXPECT_TRUE(res->m_sprites[SPR_PAL].empty());
    ASSERT_EQ(res->m_sprites[SPR_32BIT].size(), 2u);
    const SprImage& first = *res->m_sprites[SPR_32BIT][0];
    EXPECT_EQ(first.width, 2);
    EXPECT_EQ(first.height, 2);
    EXPECT_EQ(first.tex, nullptr);
    EXPECT_EQ(first.argb, a.pixels);
    EXPECT_EQ(res->m_sprites[SPR_32BIT][1]->argb, b.pixels);
    // Palette entries are held as 16-bit colours with the top bit set. Red 255 is cut to 5 bits,
    // 31, and placed at bit 10, which gives 0xFC00.
    EXPECT_EQ(res->m_pal[1], 0x8000u | 31 << 10);
    EXPECT_EQ(res->GetSprite(SPR_32BIT, 1), res->m_sprites[SPR_32BIT][1].get());
    EXPECT_EQ(res->GetSprite(SPR_32BIT, 2), nullptr);
    EXPECT_EQ(res->GetSprite(SPR_PAL, 0), nullptr);
    // An unknown image type gives null, just like an index past the end.
    EXPECT_EQ(res->GetSprite(2, 0), nullptr);
}

// With a renderer, 32-bit images become textures of its device that hold the picture,
// and go with the sprite.
class SprTextureTest : public tol::test::NullDeviceTest {
protected:
    void SetUp() override {
        // The flags are set here, after the member guard below has taken their old values during
        // construction.
        g_spriteHalveX = g_spriteHalveY = 1;  // SPRITEMODE 0
        OpenDevice();
    }
    void TearDown() override {
        // Unloads first, because the sprites own surfaces of the device that the base class looks
        // after.
        GetResMgr()->UnloadAll();
        NullDeviceTest::TearDown();
    }

    tol::test::RestoreGuard restore{g_spriteHalveX, g_spriteHalveY};
    tol::test::GameFolder game;
};

TEST_F(SprTextureTest, The32BitImagesBecomeTexturesOfTheDevice) {
    // One colour throughout, so every subsampled texel shows it: 0xF84C in ARGB4444.
    SprArgbImage a{5, 3, std::vector<uint32_t>(15, 0xFF8040C0u)};
    // The same image twice, so equal content must still get separate surfaces.
    game.write("data/sprite/tex.spr", WriteSpr({0x200, {}, {a, a}, {}}));
    auto* res = dynamic_cast<CSprRes*>(GetResMgr()->Get("tex.spr"));
    ASSERT_TRUE(res);
    ASSERT_EQ(res->m_sprites[SPR_32BIT].size(), 2u);
    std::vector<uint32_t> surfaces;
    for (const auto& image : res->m_sprites[SPR_32BIT]) {
        ASSERT_NE(image->tex, nullptr);
        ASSERT_TRUE(image->tex->m_surface);
        // The ids are saved because the images are gone by the time the release calls are
        // compared.
        surfaces.push_back(image->tex->m_surface->Id());
        EXPECT_EQ(image->tex->m_formatType, TF_ARGB4444) << "the images keep their alpha";
        EXPECT_EQ(image->tex->m_usedWidth, 2u);
        EXPECT_EQ(image->tex->m_usedHeight, 1u);
        const std::vector<uint16_t> texels = Texels(*image->tex);
        // The surface may be larger than the 2 x 1 texels in use, so its size is checked as a
        // minimum.
        ASSERT_GE(texels.size(), 2u);
        EXPECT_EQ(texels[0], 0xF84C);
        EXPECT_EQ(texels[1], 0xF84C);
        EXPECT_TRUE(image->argb.empty()) << "the texture holds the pixels";
        EXPECT_EQ(image->width, 2);
        EXPECT_EQ(image->height, 1);
        EXPECT_EQ(image->isHalfW, 1);
        EXPECT_EQ(image->isHalfH, 1);
    }
    EXPECT_NE(surfaces[0], surfaces[1]);
    // Drops the calls recorded while loading, so the releases found below come from the unloading.
    tol::gfx::null::ClearCalls();
    GetResMgr()->UnloadAll();
    std::vector<uint32_t> released;
    for (const auto& call : tol::gfx::null::CallsOf("Surface::Release")) released.push_back(call.a);
    for (uint32_t id : surfaces)
        EXPECT_NE(std::find(released.begin(), released.end(), id), released.end()) << "texture " << id;
}

// SPRITEMODE 1 keeps source rows 0, 2, ..., 28 of a 30 x 31 image, for raw and coded files.
TEST_F(SprTest, SpriteMode1HalvesTheHeight) {
    for (uint16_t version : {0x200, 0x201}) {
        SetSpriteMode(1);
        const std::string name = "half" + std::to_string(version) + ".spr";
        game.write("data/sprite/" + name, WriteSpr({version, {RowNumbered(30, 31)}, {}, {}}));
        auto* res = Get<CSprRes>(name);
        ASSERT_TRUE(res) << version;
        const SprImage& image = *res->m_sprites[SPR_PAL][0];
        EXPECT_EQ(image.width, 30);
        EXPECT_EQ(image.height, 15);
        EXPECT_EQ(image.isHalfW, 0);
        EXPECT_EQ(image.isHalfH, 1);
        std::vector<uint8_t> expected;
        // A height of 31 halves to 15, so row 30 is dropped although its number is even. The kept
        // rows carry the values 1, 3, ..., 29.
        for (int r = 0; r <= 28; r += 2) expected.insert(expected.end(), 30, static_cast<uint8_t>(r + 1));
        EXPECT_EQ(Decoded(image), expected);
    }
}

TEST_F(SprTest, SpriteMode0HalvesBothWays) {
    SetSpriteMode(0);
    SprPalImage source{5, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {}};
    game.write("data/sprite/quarter.spr", WriteSpr({0x201, {source}, {}, {}}));
    auto* res = Get<CSprRes>("quarter.spr");
    ASSERT_TRUE(res);
    const SprImage& image = *res->m_sprites[SPR_PAL][0];
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.isHalfW + image.isHalfH, 2);
    // From 5 x 3 to 2 x 1: row 0 supplies columns 0 and 2, which hold 1 and 3. Column 4 and row 2
    // belong to incomplete blocks and are dropped.
    EXPECT_EQ(Decoded(image), (std::vector<uint8_t>{1, 3}));
}

TEST_F(SprTest, CodedImagesOver65535BytesKeepTheirLength) {
    // With no zeros the coding saves nothing, so 90000 pixels give 90000 coded bytes. A 16-bit
    // length would have kept 24464 of them.
    SprPalImage busy{300, 300, std::vector<uint8_t>(90000, 7), {}};
    game.write("data/sprite/busy.spr", WriteSpr({0x200, {busy}, {}, {}}));
    auto* res = Get<CSprRes>("busy.spr");
    ASSERT_TRUE(res);
    const SprImage& image = *res->m_sprites[SPR_PAL][0];
    EXPECT_EQ(image.spriteBits.size(), 90000u);
    EXPECT_EQ(Decoded(image), busy.pixels);
}

TEST_F(SprTest, BadFilesFailCleanly) {
    // Takes the bytes by value, so the file the case is cut from stays whole for the others.
    auto cut = [](std::vector<uint8_t> bytes, size_t from, size_t n) {
        bytes.erase(bytes.begin() + from, bytes.begin() + from + n);
        return bytes;
    };
    // Leaves the pixel list empty and supplies the coded stream itself, so the stream need not fit
    // the 2 x 2 image.
    auto coded = [](std::vector<uint8_t> stream) { return WriteSpr({0x201, {{2, 2, {}, std::move(stream)}}, {}, {}}); };
    const std::vector<uint8_t> raw = WriteSpr({0x100, {RowNumbered(40, 40)}, {}, {}});
    const std::vector<uint8_t> good = coded({1, 2, 3, 4});
    const std::vector<uint8_t> argb = WriteSpr({0x200, {}, {{4, 4, std::vector<uint32_t>(16, 1)}}, {}});
    std::vector<uint8_t> wrongMagic = good;
    wrongMagic[0] = 'X';
    std::vector<uint8_t> longCount = good;
    // The stream has 4 bytes, so a length of 6 would take 2 bytes of the palette as pixels.
    longCount[12] = 6;  // the coded length (offset 12) runs into the palette
    const std::vector<std::string> illegal = {"Error: Illegal File Format", "Error: sprite\\bad.spr"};
    // A case lists the reader's own boxes; ExpectRefused adds the resource manager's. The version
    // case shows a single box, so the reader stops there without the pair used for a bad format.
    const std::vector<RefusedCase> cases = {
        {"wrong magic", wrongMagic, illegal},
        {"version 0x202", WriteSpr({0x202, {}, {}, {}}), {"Error: Unsupported Version. Content may be corrupted"}},
        {"shorter than a header", cut(raw, 5, raw.size() - 5), illegal},
        {"palette version under 1024 bytes", cut(good, 18, 20), illegal},
        {"pixels cut by the end", cut(raw, 500, raw.size() - 500), illegal},
        {"coded pixels cut by the palette", cut(good, 12, 2), illegal},
        {"32-bit pixels cut by the palette", cut(argb, 20, 4), illegal},
        {"coded length beyond the images", longCount, illegal},
        {"coded stream runs over the image", coded({0, 5}), illegal},
        {"coded stream short of the image", coded({1, 2, 3}), illegal},
        {"coded stream ends inside a run", coded({1, 2, 3, 0}), illegal},
    };
    // The good file is loaded after the bad ones to show that the folder and name are not the
    // cause of the refusals. The missing file's name takes its extension from bad.spr.
    ExpectRefused("bad.spr", cases, good, "Error: Spr :: Cannot find File : sprite\\missing.spr");
}

}  // namespace
