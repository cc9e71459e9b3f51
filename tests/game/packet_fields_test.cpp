/*
 * Checks that packed map positions and moves decode to the expected fields, and that a position
 * encodes back to the same bytes. A position takes 24 bits, ten each for x and y and four for the
 * direction; a move takes 48, two positions and two four-bit values. Parameterized cases run a
 * position both ways, and plain tests take the move record and an oversized direction.
 */
#include <gtest/gtest.h>

#include "game/packet_fields.h"

namespace {

struct PosCase {
    const char* label;
    uint8_t bytes[3];
    int x, y, dir;
};
void PrintTo(const PosCase& c, std::ostream* out) { *out << c.label; }

class DecodePosDirCases : public testing::TestWithParam<PosCase> {};

TEST_P(DecodePosDirCases, DecodesAndPacksBack) {
    const PosCase& c = GetParam();
    // No case expects -1, so an output left unwritten fails.
    int x = -1, y = -1, dir = -1;
    DecodePosDir(c.bytes, x, y, dir);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(dir, c.dir);
    uint8_t packed[3];
    EncodePosDir(x, y, dir, packed);
    EXPECT_EQ(packed[0], c.bytes[0]);
    EXPECT_EQ(packed[1], c.bytes[1]);
    EXPECT_EQ(packed[2], c.bytes[2]);
}

// In Cell300x200, x is 0x4b * 4 + (0x0c >> 6) = 300 and y is 0x0c * 16 + (0x80 >> 4) = 200.
INSTANTIATE_TEST_SUITE_P(PackedPositions, DecodePosDirCases,
                         testing::Values(PosCase{"AllBitsSet", {0xFF, 0xFF, 0xFF}, 1023, 1023, 15},
                                         PosCase{"OneOne", {0x00, 0x40, 0x10}, 1, 1, 0},
                                         PosCase{"Cell300x200", {0x4b, 0x0c, 0x80}, 300, 200, 0}),
                         [](const testing::TestParamInfo<PosCase>& info) { return std::string(info.param.label); });

TEST(DecodeMoveData, SplitsTheSixBytesIntoStartEndAndSubCells) {
    const uint8_t bytes[6] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x68};
    int sx, sy, ex, ey, a, b;
    DecodeMoveData(bytes, sx, sy, ex, ey, a, b);
    EXPECT_EQ(sx, 4);
    EXPECT_EQ(sy, 32);
    EXPECT_EQ(ex, 193);
    EXPECT_EQ(ey, 5);
    EXPECT_EQ(a, 6);
    EXPECT_EQ(b, 8);

    const MoveRecord r = MakeMoveRecord(0x80000001u, bytes);
    // The record's order is not the decoder's: time, start, the two sub-cell values, then the end.
    // The time has its top bit set, so it turns negative as an int32_t.
    const std::array<int32_t, 7> expected = {static_cast<int32_t>(0x80000001u), 4, 32, 6, 8, 193, 5};
    EXPECT_EQ(r.AsInts(), expected);
}

TEST(EncodePosDir, KeepsOnlyTheLowFourBitsOfTheDirection) {
    uint8_t packed[3];
    EncodePosDir(1, 1, 0x1F, packed);
    int x, y, dir;
    DecodePosDir(packed, x, y, dir);
    EXPECT_EQ(dir, 15);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
}

}  // namespace
