/*
 * Checks the JPEG reader and writer with round trips, damaged input and bad arguments, and against
 * ImageMagick as an outside codec. Picture supplies an image whose colours survive lossy coding;
 * pixel comparisons pass through Near and skip the pixels that Interior rejects. Streams stay in
 * memory except where ImageMagick must read or write them, which happens in a temporary folder.
 * The tests share no state, and those that need ImageMagick skip themselves when it is not found.
 */
#include "platform/jpeg/jpeg.h"

#include "temp_dir.h"
#include "tools/bitmap_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

using tol::jpeg::ChannelOrder;

// Flat 16 x 16 blocks (the colour subsampling's cell) survive JPEG within a few levels
// away from their edges, where the colour upsampling blends neighbours.
struct Picture {
    // Both sides are multiples of 16, giving 4 x 2 whole blocks. The constructor's 4 blocks a row
    // and the "64x32" passed to ImageMagick depend on these values.
    int width = 64;
    int height = 32;
    std::vector<uint8_t> rgb;
    // Yields 40, 90, 140 or 190, clear of the ends of the byte range. Block 3 is (190, 40, 90).
    // The channels of a pixel differ by at least 50, far beyond the tolerance of Near, so a
    // swapped channel order cannot pass.
    static uint8_t Level(int block, int channel) { return static_cast<uint8_t>(40 + 50 * ((block + channel) % 4)); }
    // Takes a pixel index, not a byte index, hence the division by 3 in callers that walk bytes.
    // Pixel 130 at width 64 is x = 2, y = 2, the first one kept; each block keeps its middle 12 x
    // 12.
    static bool Interior(size_t pixel, int width) {
        const size_t x = pixel % width % 16, y = pixel / width % 16;
        return x >= 2 && x < 14 && y >= 2 && y < 14;
    }
    Picture() {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c) rgb.push_back(Level((y / 16) * 4 + x / 16, c));
    }
};

// The default suits one lossy pass; a picture encoded twice is given a wider tolerance by its
// caller.
bool Near(int a, int b, int tolerance = 6) { return std::abs(a - b) <= tolerance; }

// A file that cannot be opened gives an empty vector, which the callers' size or header checks
// then catch. The stream buffer iterators copy raw bytes and skip no whitespace.
std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Jpeg, WritesAndReadsBackInEitherOrder) {
    const Picture pic;
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(
        tol::jpeg::WriteImage(pic.rgb.data(), pic.width, pic.height, pic.width * 3, ChannelOrder::RGB, 95, jpeg));
    tol::jpeg::ImageInfo info;
    ASSERT_TRUE(tol::jpeg::ReadInfo(jpeg.data(), jpeg.size(), info));
    EXPECT_EQ(info.width, pic.width);
    EXPECT_EQ(info.height, pic.height);
    EXPECT_EQ(info.components, 3);

    // Rows of the decode may be padded; the padding is left alone.
    const size_t rowBytes = pic.width * 3 + 5;
    // The fill value marks bytes the decoder has not touched.
    std::vector<uint8_t> bgr(rowBytes * pic.height, 0xEE);
    ASSERT_TRUE(tol::jpeg::ReadImage(jpeg.data(), jpeg.size(), ChannelOrder::BGR, pic.width, pic.height, rowBytes,
                                     bgr.data(), bgr.size()));
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            if (!Picture::Interior(y * pic.width + x, pic.width)) continue;
            const uint8_t* want = &pic.rgb[(y * pic.width + x) * 3];
            const uint8_t* got = &bgr[y * rowBytes + x * 3];
            // The picture is RGB and the decode BGR, so index 2 is compared with 0 and 0 with 2.
            ASSERT_TRUE(Near(got[2], want[0]) && Near(got[1], want[1]) && Near(got[0], want[2])) << x << "," << y;
        }
        // Bytes 192 to 196 of each row must still hold the fill value.
        for (size_t p = pic.width * 3; p < rowBytes; ++p) ASSERT_EQ(bgr[y * rowBytes + p], 0xEE);
    }

    // The encoder reads BGR rows with padding the same way.
    std::vector<uint8_t> again;
    ASSERT_TRUE(tol::jpeg::WriteImage(bgr.data(), pic.width, pic.height, rowBytes, ChannelOrder::BGR, 95, again));
    std::vector<uint8_t> rgb(pic.rgb.size());
    ASSERT_TRUE(tol::jpeg::ReadImage(again.data(), again.size(), ChannelOrder::RGB, pic.width, pic.height,
                                     pic.width * 3, rgb.data(), rgb.size()));
    for (size_t i = 0; i < rgb.size(); ++i) {
        if (!Picture::Interior(i / 3, pic.width)) continue;
        // These pixels went through two encodings, so the error allowed is larger than for one.
        ASSERT_TRUE(Near(rgb[i], pic.rgb[i], 10)) << i;
    }
}

TEST(Jpeg, QualityChangesTheStream) {
    std::vector<uint8_t> noisy;
    // A jumpy pattern is needed: flat blocks compress to little at either quality and would hide
    // the difference. The product stays below 98 million, within int.
    for (int i = 0; i < 64 * 64 * 3; ++i) noisy.push_back(static_cast<uint8_t>((i * 7919) % 251));
    std::vector<uint8_t> low, high;
    ASSERT_TRUE(tol::jpeg::WriteImage(noisy.data(), 64, 64, 64 * 3, ChannelOrder::RGB, 10, low));
    ASSERT_TRUE(tol::jpeg::WriteImage(noisy.data(), 64, 64, 64 * 3, ChannelOrder::RGB, 100, high));
    EXPECT_LT(low.size() * 2, high.size());
}

TEST(Jpeg, RefusesDamagedStreamsAndBadArguments) {
    const Picture pic;
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(
        tol::jpeg::WriteImage(pic.rgb.data(), pic.width, pic.height, pic.width * 3, ChannelOrder::RGB, 90, jpeg));
    std::vector<uint8_t> out(pic.width * 3 * pic.height);
    tol::jpeg::ImageInfo info;

    EXPECT_FALSE(tol::jpeg::ReadInfo(nullptr, 10, info));
    EXPECT_FALSE(tol::jpeg::ReadInfo(jpeg.data(), 0, info));
    // Has a plausible length but no JPEG signature; the next call has a real start that stops too
    // early.
    const std::string text = "not a jpeg at all, only text";
    EXPECT_FALSE(tol::jpeg::ReadInfo(text.data(), text.size(), info));
    EXPECT_FALSE(tol::jpeg::ReadInfo(jpeg.data(), 20, info));

    // Cut inside the scan: the header reads, the image does not.
    const size_t cut = jpeg.size() - 40;
    ASSERT_TRUE(tol::jpeg::ReadInfo(jpeg.data(), cut, info));
    EXPECT_FALSE(tol::jpeg::ReadImage(jpeg.data(), cut, ChannelOrder::RGB, pic.width, pic.height, pic.width * 3,
                                      out.data(), out.size()));
    // A size other than the stream's, or a buffer too small for it.
    EXPECT_FALSE(tol::jpeg::ReadImage(jpeg.data(), jpeg.size(), ChannelOrder::RGB, pic.width + 1, pic.height,
                                      (pic.width + 1) * 3, out.data(), out.size() + pic.height * 3));
    EXPECT_FALSE(tol::jpeg::ReadImage(jpeg.data(), jpeg.size(), ChannelOrder::RGB, pic.width, pic.height, pic.width * 3,
                                      out.data(), out.size() - 1));
    // A row length of 191 cannot hold 64 pixels of three bytes.
    EXPECT_FALSE(tol::jpeg::ReadImage(jpeg.data(), jpeg.size(), ChannelOrder::RGB, pic.width, pic.height,
                                      pic.width * 3 - 1, out.data(), out.size()));
    // The same call with matching arguments succeeds, which ties the refusals above to the one
    // value each of them changed.
    EXPECT_TRUE(tol::jpeg::ReadImage(jpeg.data(), jpeg.size(), ChannelOrder::RGB, pic.width, pic.height, pic.width * 3,
                                     out.data(), out.size()));

    std::vector<uint8_t> written;
    // In turn: an empty width, a row length of 3 where 192 is needed, and null pixels. All three
    // share one output vector, which must still be empty afterwards.
    EXPECT_FALSE(tol::jpeg::WriteImage(pic.rgb.data(), 0, 4, 0, ChannelOrder::RGB, 90, written));
    EXPECT_FALSE(tol::jpeg::WriteImage(pic.rgb.data(), pic.width, pic.height, 3, ChannelOrder::RGB, 90, written));
    EXPECT_FALSE(tol::jpeg::WriteImage(nullptr, 4, 4, 12, ChannelOrder::RGB, 90, written));
    EXPECT_TRUE(written.empty());
}

// A stream whose progressive scans never end is refused rather than walked.
TEST(Jpeg, RefusesEndlessProgressiveScans) {
    const std::string convert = tol::tools::FindImageMagickConvert();
    if (convert.empty()) GTEST_SKIP() << "ImageMagick is not installed";
    tol::test::TempDir dir;
    ASSERT_TRUE(tol::tools::RunImageMagickConvert(
        {"-size", "16x16", "xc:rgb(10,200,30)", "-interlace", "JPEG", dir / "p.jpg"}));
    std::vector<uint8_t> jpeg = ReadFileBytes(dir / "p.jpg");
    // Guards the end() - 2 arithmetic below against an empty or tiny file.
    ASSERT_GT(jpeg.size(), 4u);
    std::vector<uint8_t> out(16 * 16 * 3);
    // The untouched progressive file decodes, so the later refusal is due to the added scans.
    ASSERT_TRUE(tol::jpeg::ReadImage(jpeg.data(), jpeg.size(), ChannelOrder::RGB, 16, 16, 48, out.data(), out.size()));

    // Repeat the last scan (from its SOS marker to the EOI) a few hundred times.
    size_t lastSos = 0;
    // Within entropy-coded data an FF is followed by 00 or a restart marker, so an FF DA pair
    // cannot turn up there by chance. The last match wins.
    for (size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) lastSos = i;
    ASSERT_GT(lastSos, 0u);
    // Dropping two bytes removes the end marker, leaving the scan's header and data ready to be
    // appended over and over.
    const std::vector<uint8_t> scan(jpeg.begin() + lastSos, jpeg.end() - 2);
    std::vector<uint8_t> endless(jpeg.begin(), jpeg.end() - 2);
    for (int i = 0; i < 300; ++i) endless.insert(endless.end(), scan.begin(), scan.end());
    // The end marker goes back on, so the stream is not refused merely for being cut short.
    endless.push_back(0xFF);
    endless.push_back(0xD9);
    EXPECT_FALSE(
        tol::jpeg::ReadImage(endless.data(), endless.size(), ChannelOrder::RGB, 16, 16, 48, out.data(), out.size()));
}

// An outside decoder reads what we write, and we read what an outside encoder writes
// (grey pictures come out as colour).
TEST(Jpeg, AgreesWithImageMagick) {
    if (tol::tools::FindImageMagickConvert().empty()) GTEST_SKIP() << "ImageMagick is not installed";
    tol::test::TempDir dir;
    const Picture pic;
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(
        tol::jpeg::WriteImage(pic.rgb.data(), pic.width, pic.height, pic.width * 3, ChannelOrder::RGB, 95, jpeg));
    dir.write("ours.jpg", std::string(jpeg.begin(), jpeg.end()));
    // The rgb: output is bare samples without a header, and a depth of 8 makes each one byte, so
    // its size must be 64 * 32 * 3 = 6144.
    ASSERT_TRUE(tol::tools::RunImageMagickConvert({dir / "ours.jpg", "-depth", "8", "rgb:" + (dir / "ours.rgb")}));
    const std::vector<uint8_t> theirs = ReadFileBytes(dir / "ours.rgb");
    ASSERT_EQ(theirs.size(), pic.rgb.size());
    for (size_t i = 0; i < theirs.size(); ++i) {
        if (!Picture::Interior(i / 3, pic.width)) continue;
        ASSERT_TRUE(Near(theirs[i], pic.rgb[i])) << i;
    }

    dir.write("pic.rgb", std::string(pic.rgb.begin(), pic.rgb.end()));
    // Raw samples carry no dimensions, so the size has to be given and must match Picture.
    ASSERT_TRUE(tol::tools::RunImageMagickConvert(
        {"-size", "64x32", "-depth", "8", "rgb:" + (dir / "pic.rgb"), "-quality", "95", dir / "im.jpg"}));
    ASSERT_TRUE(tol::tools::RunImageMagickConvert(
        {"-size", "64x32", "-depth", "8", "rgb:" + (dir / "pic.rgb"), "-colorspace", "Gray", dir / "grey.jpg"}));
    for (const char* name : {"im.jpg", "grey.jpg"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> file = ReadFileBytes(dir / name);
        tol::jpeg::ImageInfo info;
        ASSERT_TRUE(tol::jpeg::ReadInfo(file.data(), file.size(), info));
        // The header reports the single stored channel of the grey file, although the decode below
        // still fills three.
        EXPECT_EQ(info.components, name[0] == 'g' ? 1 : 3);
        std::vector<uint8_t> rgb(pic.rgb.size());
        ASSERT_TRUE(tol::jpeg::ReadImage(file.data(), file.size(), ChannelOrder::RGB, info.width, info.height,
                                         info.width * 3, rgb.data(), rgb.size()));
        for (size_t p = 0; p < rgb.size(); p += 3) {
            if (!Picture::Interior(p / 3, pic.width)) continue;
            if (name[0] == 'g') {
                // Equal channels are enough here; the grey level itself depends on ImageMagick's
                // own conversion.
                ASSERT_TRUE(rgb[p] == rgb[p + 1] && rgb[p] == rgb[p + 2]) << p;
            } else {
                ASSERT_TRUE(Near(rgb[p], pic.rgb[p]) && Near(rgb[p + 2], pic.rgb[p + 2])) << p;
            }
        }
    }
}

// CMYK has no conversion to colour here: the header reads, the image does not.
TEST(Jpeg, RefusesCmyk) {
    if (tol::tools::FindImageMagickConvert().empty()) GTEST_SKIP() << "ImageMagick is not installed";
    tol::test::TempDir dir;
    ASSERT_TRUE(tol::tools::RunImageMagickConvert({"-size", "16x16", "xc:red", "-colorspace", "CMYK", dir / "c.jpg"}));
    const std::vector<uint8_t> file = ReadFileBytes(dir / "c.jpg");
    tol::jpeg::ImageInfo info;
    ASSERT_TRUE(tol::jpeg::ReadInfo(file.data(), file.size(), info));
    EXPECT_EQ(info.components, 4);
    // Buffer and row length fit a 16 x 16 RGB decode, so the refusal comes from the four
    // components and not from the sizes.
    std::vector<uint8_t> out(16 * 16 * 3);
    EXPECT_FALSE(tol::jpeg::ReadImage(file.data(), file.size(), ChannelOrder::RGB, 16, 16, 48, out.data(), out.size()));
}

}  // namespace
