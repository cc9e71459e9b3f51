#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "net/packet_queue.h"

namespace {

std::vector<uint8_t> Sequence(size_t n, uint8_t start = 0) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(start + i * 7);
    return v;
}

std::vector<uint8_t> Drain(CPacketQueue& q) {
    std::vector<uint8_t> out(q.GetSize());
    EXPECT_TRUE(q.Read(out.size(), out.data()));
    return out;
}

TEST(PacketQueue, AppendAtTheEndMovesUnreadBytesToTheFrontWithoutGrowing) {
    CPacketQueue q(16);
    auto first = Sequence(12);
    q.Append(first.size(), first.data());
    uint8_t skipped[10];
    ASSERT_TRUE(q.Read(10, skipped));
    auto second = Sequence(8, 100);
    q.Append(second.size(), second.data());  // 12 + 8 > 16, but 2 + 8 fit

    EXPECT_EQ(q.GetCapacity(), 16u);
    std::vector<uint8_t> expected(first.begin() + 10, first.end());
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(Drain(q), expected);
}

TEST(PacketQueue, LargeAppendDoublesUntilEverythingFits) {
    CPacketQueue q(40960);
    auto head = Sequence(300, 1);
    q.Append(head.size(), head.data());
    ASSERT_TRUE(q.Skip(100));
    auto big = Sequence(100000, 9);
    q.Append(big.size(), big.data());

    EXPECT_EQ(q.GetCapacity(), 163840u);
    std::vector<uint8_t> expected(head.begin() + 100, head.end());
    expected.insert(expected.end(), big.begin(), big.end());
    EXPECT_EQ(Drain(q), expected);
}

TEST(PacketQueue, ReadPeekSkipOfMoreThanQueuedChangeNothing) {
    CPacketQueue q(64);
    auto data = Sequence(5, 3);
    q.Append(data.size(), data.data());

    uint8_t dst[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_FALSE(q.Read(6, dst));
    EXPECT_FALSE(q.Peek(6, dst));
    EXPECT_FALSE(q.Skip(6));
    EXPECT_EQ(q.GetSize(), 5u);
    for (uint8_t b : dst) EXPECT_EQ(b, 0xEE);

    ASSERT_TRUE(q.Peek(5, dst));
    EXPECT_EQ(q.GetSize(), 5u);
    EXPECT_EQ(std::vector<uint8_t>(dst, dst + 5), data);
    ASSERT_TRUE(q.Read(5, dst));
    EXPECT_EQ(q.GetSize(), 0u);
}

TEST(PacketQueue, InitEmptiesAndCutsTheBufferBack) {
    CPacketQueue q(40960);
    auto big = Sequence(50000);
    q.Append(big.size(), big.data());
    ASSERT_EQ(q.GetCapacity(), 81920u);
    q.Init(40960);
    EXPECT_EQ(q.GetCapacity(), 40960u);
    EXPECT_EQ(q.GetSize(), 0u);
}

TEST(PacketQueue, ManySmallAppendsAndReadsKeepOrder) {
    CPacketQueue q(32);
    std::vector<uint8_t> in, out;
    uint8_t next = 0;
    for (int round = 0; round < 200; ++round) {
        size_t n = static_cast<size_t>(round % 13 + 1);
        std::vector<uint8_t> chunk(n);
        for (auto& b : chunk) b = next++;
        q.Append(n, chunk.data());
        in.insert(in.end(), chunk.begin(), chunk.end());
        size_t take = std::min(q.GetSize(), static_cast<size_t>(round % 11));
        std::vector<uint8_t> got(take);
        ASSERT_TRUE(q.Read(take, got.data()));
        out.insert(out.end(), got.begin(), got.end());
    }
    auto rest = Drain(q);
    out.insert(out.end(), rest.begin(), rest.end());
    EXPECT_EQ(out, in);
}

}  // namespace
