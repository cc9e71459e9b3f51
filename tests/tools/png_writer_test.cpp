// The PNG writer of the tools' screenshots, read back chunk by chunk with zlib: the
// signature, each chunk's CRC, the header, and the pixels in RGB order from BGR rows
// whose padding is left out.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/png_writer.h"

namespace {

uint32_t Big32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// The chunks, or nothing when a length runs past the end or a CRC is wrong.
std::vector<Chunk> Chunks(const std::vector<uint8_t>& png) {
    std::vector<Chunk> out;
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const uint32_t length = Big32(png, at);
        if (at + 12 + length > png.size()) return {};
        const uLong crc = crc32(0, png.data() + at + 4, length + 4);
        if (crc != Big32(png, at + 8 + length)) return {};
        out.push_back({std::string(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8),
                       std::vector<uint8_t>(png.begin() + static_cast<long>(at) + 8,
                                            png.begin() + static_cast<long>(at) + 8 + length)});
        at += 12 + length;
    }
    return at == png.size() ? out : std::vector<Chunk>{};
}

TEST(PngWriter, WritesRgbScanLinesFromPaddedBgrRows) {
    // 3 x 2 pixels, rows padded to 12 bytes (the padding must not reach the picture).
    const size_t rowBytes = 12;
    std::vector<uint8_t> rows(rowBytes * 2, 0xEE);
    const uint8_t bgr[2][9] = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18}};
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < 9; ++i) rows[static_cast<size_t>(y) * rowBytes + static_cast<size_t>(i)] = bgr[y][i];

    const std::vector<uint8_t> png = tol::tools::WritePngFromBgr(3, 2, rows.data(), rowBytes);
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    const std::vector<Chunk> chunks = Chunks(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    ASSERT_EQ(chunks[0].data.size(), 13u);
    EXPECT_EQ(Big32(chunks[0].data, 0), 3u);
    EXPECT_EQ(Big32(chunks[0].data, 4), 2u);
    EXPECT_EQ(std::vector<uint8_t>(chunks[0].data.begin() + 8, chunks[0].data.end()),
              (std::vector<uint8_t>{8, 2, 0, 0, 0}));

    std::vector<uint8_t> raw(2 * (1 + 9));
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, chunks[1].data.data(), chunks[1].data.size()), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    EXPECT_EQ(raw, (std::vector<uint8_t>{0, 3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 12, 11, 10, 15, 14, 13, 18, 17, 16}));
}

TEST(PngWriter, RefusesRowsShorterThanThePicture) {
    const std::vector<uint8_t> rows(8, 0);
    EXPECT_TRUE(tol::tools::WritePngFromBgr(3, 1, rows.data(), 8).empty());
    EXPECT_TRUE(tol::tools::WritePngFromBgr(0, 1, rows.data(), 8).empty());
    EXPECT_TRUE(tol::tools::WritePngFromBgr(2, 1, nullptr, 8).empty());
}

}  // namespace
