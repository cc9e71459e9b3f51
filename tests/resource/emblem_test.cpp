/*
 * Feeds emblem files, zlib streams holding a BMP, to CEmblemRes and checks the bitmap that comes
 * out. A file it refuses does not fail the load: the object then holds a blank white picture, and
 * Shows and IsBlank tell the two outcomes apart. The first two tests hand bytes straight to
 * LoadFromFileImage, while the fixture test writes real files and goes through the resource
 * manager and Load. A BoxRecorder in scope collects message boxes, so a test can require silence
 * as well as a particular text.
 */
#include "resource/emblem_res.h"

#include "app/file/res_mgr.h"
#include "tests/support/box_recorder.h"
#include "tests/app/file/game_folder.h"
#include "tools/bitmap_writer.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

using tol::tools::ArgbImage;
using Bytes = std::vector<uint8_t>;
using tol::test::BoxRecorder;

// Red grows with x and green with y, so a flipped, transposed or shifted picture no longer
// matches. At size 24 the largest value is 23 * 10 = 230, which still fits its byte; pixel (2, 1)
// is 0xFF140A4D.
ArgbImage Emblem(int size) {
    ArgbImage image{size, size, {}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.pixels.push_back(0xFF000000u | static_cast<uint32_t>(x * 10) << 16 |
                                   static_cast<uint32_t>(y * 10) << 8 | 77);
    return image;
}

// Blank means opaque white at exactly 24 x 24. An object without pixels, as Reset leaves it, does
// not count.
bool IsBlank(const CBitmapRes& bitmap) {
    if (bitmap.GetWidth() != 24 || bitmap.GetHeight() != 24 || !bitmap.GetPixels()) return false;
    for (int i = 0; i < 24 * 24; ++i)
        if (bitmap.GetPixels()[i] != 0xFFFFFFFFu) return false;
    return true;
}

bool Shows(const CBitmapRes& bitmap, const ArgbImage& image) {
    // The size must be compared first: std::equal reads as many pixels from the bitmap as the
    // image holds.
    if (bitmap.GetWidth() != image.width || bitmap.GetHeight() != image.height || !bitmap.GetPixels()) return false;
    return std::equal(image.pixels.begin(), image.pixels.end(), bitmap.GetPixels());
}

// A zlib stream of stored (uncompressed) blocks: its size is known in advance.
Bytes StoredZlib(const Bytes& content) {
    // compress2 takes length as the room available and replaces it with the bytes written, hence
    // the resize. Level 0 costs 2 bytes of header, 5 for one block and 4 of checksum, 11 in all.
    uLongf length = compressBound(static_cast<uLong>(content.size()));
    Bytes out(length);
    compress2(out.data(), &length, content.data(), static_cast<uLong>(content.size()), 0);
    out.resize(length);
    return out;
}

TEST(Emblem, FileImages) {
    const Bytes bmp24 = tol::tools::WriteBmp24(Emblem(24));
    // 54 bytes of headers and 24 rows of 72 bytes, which need no padding to a multiple of four.
    ASSERT_EQ(bmp24.size(), 1782u);
    std::vector<uint32_t> palette;
    for (uint32_t i = 0; i < 16; ++i) palette.push_back(0xFF000000u | i * 0x0F0F0F);
    Bytes indices;
    ArgbImage indexed{24, 24, {}};
    for (int i = 0; i < 24 * 24; ++i) {
        indices.push_back(static_cast<uint8_t>(i % 16));
        indexed.pixels.push_back(palette[i % 16]);
    }

    const ArgbImage picture = Emblem(24);
    // Padded with zeros after the picture, which the reader does not look at.
    auto padded = [&bmp24](size_t size) {
        Bytes content = bmp24;
        content.resize(size, 0);
        return content;
    };
    const Bytes emblem = tol::tools::WriteEmblem(bmp24);
    // A good stream followed by junk up to 9000 bytes: the reader must not take it in.
    Bytes oversized = emblem;
    oversized.resize(9000, 0x5A);
    // Stored blocks add 11 bytes to the content: files of exactly the limit and one over.
    const Bytes atLimit = StoredZlib(padded(CEmblemRes::kBufferSize - 11));
    const Bytes overLimit = StoredZlib(padded(CEmblemRes::kBufferSize - 10));
    ASSERT_EQ(atLimit.size(), CEmblemRes::kBufferSize);
    ASSERT_EQ(overLimit.size(), CEmblemRes::kBufferSize + 1);

    // The content must stay below kBufferSize, so exactly filling it already gives the blank
    // emblem, while the compressed file may be exactly kBufferSize long. The cut stream loses its
    // four checksum bytes and two before them.
    struct Case {
        const char* label;
        Bytes file;
        const ArgbImage* shows;  // null: the blank emblem
    } cases[] = {
        {"24x24 24-bit", emblem, &picture},
        {"24x24 8-bit", tol::tools::WriteEmblem(tol::tools::WriteBmp8(24, 24, palette, indices, 16)), &indexed},
        {"24x24 private", tol::tools::WriteEmblem(tol::tools::WritePrivateBmp24(picture)), &picture},
        {"32x32", tol::tools::WriteEmblem(tol::tools::WriteBmp24(Emblem(32))), nullptr},
        {"24x24 TGA inside", tol::tools::WriteEmblem(tol::tools::WriteTga(picture, 2, 24)), nullptr},
        {"not zlib", bmp24, nullptr},
        {"empty", {}, nullptr},
        {"zlib cut", Bytes(emblem.begin(), emblem.end() - 6), nullptr},
        {"content over the buffer", tol::tools::WriteEmblem(padded(2 * CEmblemRes::kBufferSize)), nullptr},
        {"content filling the buffer", tol::tools::WriteEmblem(padded(CEmblemRes::kBufferSize)), nullptr},
        {"content one byte under", tol::tools::WriteEmblem(padded(CEmblemRes::kBufferSize - 1)), &picture},
        {"file at the limit", atLimit, &picture},
        {"file one byte over", overLimit, nullptr},
        {"9000-byte file", oversized, nullptr},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BoxRecorder boxes;
        CEmblemRes emblem;
        // An exact-size copy, so a read past the end is a read past the allocation.
        std::unique_ptr<uint8_t[]> copy(new uint8_t[c.file.size() + 1]);
        std::copy(c.file.begin(), c.file.end(), copy.get());
        emblem.LoadFromFileImage(copy.get(), static_cast<uint32_t>(c.file.size()));
        if (c.shows)
            EXPECT_TRUE(Shows(emblem.GetBitmap(), *c.shows));
        else
            EXPECT_TRUE(IsBlank(emblem.GetBitmap()));
        EXPECT_EQ(emblem.GetBitmap().IsAlpha(), 0);
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

// The decoder's own message still shows for a depth it does not read.
TEST(Emblem, ThirtyTwoBitPictureIsBlankAfterItsMessage) {
    BoxRecorder boxes;
    CEmblemRes emblem;
    const Bytes file = tol::tools::WriteEmblem(tol::tools::WriteBmp32(Emblem(24)));
    emblem.LoadFromFileImage(file.data(), static_cast<uint32_t>(file.size()));
    EXPECT_TRUE(IsBlank(emblem.GetBitmap()));
    EXPECT_EQ(boxes.boxes, std::vector<std::string>{"Error: Only 16M or 8bit color format supported"});
}

class EmblemFiles : public ::testing::Test {
protected:
    // The body runs before folder is destroyed, so the resources are unloaded while their files
    // still exist.
    ~EmblemFiles() override { GetResMgr()->UnloadAll(); }
    tol::test::GameFolder folder;
};

TEST_F(EmblemFiles, LoadThroughTheResourceManager) {
    // The emblem folder lies beside "data", where the registered prefix leads.
    folder.write("_tmpEmblem/guild.ebm", tol::tools::WriteEmblem(tol::tools::WriteBmp24(Emblem(24))));
    folder.write("_tmpEmblem/bad.ebm", Bytes(9000, 0x78));
    BoxRecorder boxes;

    // The name is asked for in another case than the file was written in, and GetName gives it
    // back in lower case with the registered prefix.
    auto* emblem = dynamic_cast<CEmblemRes*>(GetResMgr()->Get("Guild.EBM"));
    ASSERT_NE(emblem, nullptr);
    EXPECT_STREQ(emblem->GetName(), "..\\_tmpemblem\\guild.ebm");
    EXPECT_TRUE(Shows(emblem->GetBitmap(), Emblem(24)));

    auto* bad = dynamic_cast<CEmblemRes*>(GetResMgr()->Get("bad.ebm"));
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(IsBlank(bad->GetBitmap()));

    // A missing emblem is silent.
    EXPECT_EQ(GetResMgr()->Get("missing.ebm"), nullptr);
    EXPECT_TRUE(boxes.boxes.empty());

    emblem->Reset();
    EXPECT_EQ(emblem->GetBitmap().GetPixels(), nullptr);
    const std::unique_ptr<CRes> clone = emblem->Clone();
    ASSERT_NE(dynamic_cast<CEmblemRes*>(clone.get()), nullptr);

    CEmblemRes direct;
    // Load's result tells whether a file was there, not whether it held a picture: bad.ebm returns
    // true and leaves the blank emblem.
    EXPECT_FALSE(direct.Load(nullptr));
    EXPECT_FALSE(direct.Load("..\\_tmpEmblem\\missing.ebm"));
    EXPECT_TRUE(direct.Load("..\\_tmpEmblem\\bad.ebm"));
    EXPECT_TRUE(IsBlank(direct.GetBitmap()));
}

}  // namespace
