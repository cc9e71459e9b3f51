#include <gtest/gtest.h>

#include "game/zone_dispatch.h"
#include "net/packet_len_map.h"

namespace {

// The framing and the dispatcher must agree on every id's length, or a packet would
// be framed at one length and read at another.
TEST(ZoneDispatchTable, EveryIdIsFramedAtTheDispatchersLength) {
    for (const ZoneDispatchEntry& entry : ZoneDispatchTable()) {
        SCOPED_TRACE(testing::Message() << "id 0x" << std::hex << entry.id);
        const CPacketLenMap::Lengths lengths = g_packetLenMap.Lookup(entry.id);
        EXPECT_EQ(lengths.kind, entry.variable ? 0 : 1);
        EXPECT_EQ(lengths.length, entry.length);
    }
}

TEST(ZoneDispatchTable, LookupFindsListedIdsOnly) {
    const ZoneDispatchEntry* entered = FindZoneDispatchEntry(0x73);
    ASSERT_NE(entered, nullptr);
    EXPECT_STREQ(entered->name, "OnEnterAccept");
    EXPECT_EQ(entered->length, 11);
    const ZoneDispatchEntry* inlined = FindZoneDispatchEntry(0x1c7);
    ASSERT_NE(inlined, nullptr);
    EXPECT_EQ(inlined->kind, ZoneIdKind::Inline);
    EXPECT_EQ(inlined->inlineCase, 6);
    for (uint16_t unlisted : {0x0000, 0x0074, 0x8000, 0xffff}) EXPECT_EQ(FindZoneDispatchEntry(unlisted), nullptr);
}

}  // namespace
