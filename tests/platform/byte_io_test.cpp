/*
 * Checks that ByteReader returns what ByteWriter wrote when fields are read in the same order, and
 * that a read that does not fit fails without moving.
 */
#include "platform/base/byte_io.h"

#include <gtest/gtest.h>

namespace {

using tol::ByteReader;
using tol::ByteWriter;

TEST(ByteIo, RoundTripsLittleEndianValues) {
    ByteWriter w;
    w.u8(0xAB).u16(0x1234).u32(0xDEADBEEF).i16(-2).i32(-70000).f32(1.5f).fixedString("abcdef", 4).cString("xy");
    ByteReader r(w.data());
    EXPECT_EQ(r.u8(), 0xAB);
    EXPECT_EQ(r.u16(), 0x1234);
    EXPECT_EQ(r.u32(), 0xDEADBEEFu);
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.i32(), -70000);
    EXPECT_FLOAT_EQ(r.f32(), 1.5f);
    EXPECT_EQ(r.fixedString(4), "abc");  // cut to the field with its terminator
    std::string s;
    EXPECT_TRUE(r.cString(s));
    EXPECT_EQ(s, "xy");
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(w.data()[1], 0x34);  // low byte first
}

TEST(ByteIo, ReadsPastTheEndFailWithoutMoving) {
    const uint8_t bytes[3] = {1, 2, 3};
    ByteReader r(bytes, 3);
    // A marker value: the failed read must leave its output untouched.
    uint32_t v = 77;
    EXPECT_FALSE(r.u32(v));
    EXPECT_EQ(v, 77u);
    EXPECT_EQ(r.pos(), 0u);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.skip(4));
    EXPECT_FALSE(r.seek(4));
    // The end itself is a valid position, even after a failure, but no terminator is left to read
    // there.
    EXPECT_TRUE(r.seek(3));
    std::string s;
    EXPECT_FALSE(r.cString(s));
}

TEST(ByteIo, CStringNeedsItsTerminator) {
    // Single characters, because a string literal would add the terminator.
    const char bytes[] = {'a', 'b', 'c'};
    ByteReader r(bytes, sizeof bytes);
    std::string s;
    EXPECT_FALSE(r.cString(s));
    EXPECT_EQ(r.pos(), 0u);
}

}  // namespace
