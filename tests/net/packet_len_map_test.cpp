#include <gtest/gtest.h>

#include "net/packet_len_map.h"
#include "net/tol_connection.h"

namespace {

TEST(PacketLenMap, HoldsTheWholeTable) {
    int fixed = 0, variable = 0;
    int minFixed = 1 << 30, maxFixed = 0, minVar = 1 << 30, maxVar = 0;
    for (const auto& [id, lengths] : g_packetLenMap.Entries()) {
        if (lengths.first == -1) {
            ++variable;
            minVar = std::min(minVar, lengths.second);
            maxVar = std::max(maxVar, lengths.second);
        } else {
            ++fixed;
            EXPECT_EQ(lengths.first, lengths.second) << std::hex << id;
            minFixed = std::min(minFixed, lengths.first);
            maxFixed = std::max(maxFixed, lengths.first);
        }
    }
    EXPECT_EQ(g_packetLenMap.Size(), 872u);
    EXPECT_EQ(fixed, 734);
    EXPECT_EQ(variable, 138);
    EXPECT_EQ(g_packetLenMap.Entries().begin()->first, 0x0064);
    EXPECT_EQ(g_packetLenMap.Entries().rbegin()->first, 0x08AD);
    EXPECT_EQ(minFixed, 2);
    EXPECT_EQ(maxFixed, 284);
    EXPECT_EQ(minVar, 4);
    EXPECT_EQ(maxVar, 99);
}

struct LookupCase {
    int id;
    int kind;
    int length;
};

TEST(PacketLenMap, FindGivesKindAndLength) {
    const LookupCase cases[] = {
        {0x0064, 1, 55}, {0x0069, 0, 47}, {0x007D, 1, 2},  {0x0158, -1, 4},  // a gap in the table
        {0x0168, 1, 14}, {0x0169, 1, 3},  {0x016C, 1, 43}, {0x0443, 1, 8},  {0x0242, 0, 99}, {0x0282, 1, 284},
        {0x08AD, 1, 6},  {0x08AE, -1, 4}, {0x0063, -1, 4}, {0x02BF, -1, 4}, {0x02C0, -1, 4}, {0xFFFF, -1, 4},
    };
    for (const auto& c : cases) {
        auto r = g_packetLenMap.Find(c.id);
        EXPECT_EQ(r.first, c.kind) << std::hex << c.id;
        EXPECT_EQ(r.second, c.length) << std::hex << c.id;
    }
}

TEST(PacketLenMap, GetPacketSizeAnswersWhatSendersUse) {
    const std::pair<int, int> cases[] = {
        {0x02BF, 12}, {0x02C0, 4}, {0x0069, 47}, {0x0001, 4}, {0x007D, 2}, {0x0064, 55}, {0x0889, 19}, {0x0187, 6},
    };
    for (const auto& [id, size] : cases) EXPECT_EQ(CTolConnection::GetPacketSize(id), size) << std::hex << id;
    EXPECT_TRUE(IsFixedSizePacket(0x0064));
    EXPECT_FALSE(IsFixedSizePacket(0x0069));
    EXPECT_FALSE(IsFixedSizePacket(0x0001));
}

}  // namespace
