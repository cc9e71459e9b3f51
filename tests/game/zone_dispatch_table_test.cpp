#include <gtest/gtest.h>

#include <map>
#include <string>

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

// Every id the table hands to a handler has one, so no packet of the table is framed
// and then silently dropped.
TEST(ZoneDispatchTable, EveryHandlerIdHasItsHandler) {
    for (const ZoneDispatchEntry& entry : ZoneDispatchTable()) {
        if (entry.kind != ZoneIdKind::Handler) continue;
        SCOPED_TRACE(testing::Message() << "id 0x" << std::hex << entry.id << " " << entry.name);
        EXPECT_NE(entry.name, nullptr);
        EXPECT_NE(entry.handler, nullptr);
    }
}

// Ids that share a name share a handler: one layout per handler, told apart inside.
TEST(ZoneDispatchTable, OneNameIsOneHandler) {
    std::map<std::string, ZoneHandlerFn> byName;
    for (const ZoneDispatchEntry& entry : ZoneDispatchTable()) {
        if (entry.kind != ZoneIdKind::Handler || !entry.handler) continue;
        SCOPED_TRACE(entry.name);
        const auto [it, fresh] = byName.emplace(entry.name, entry.handler);
        if (!fresh) {
            EXPECT_TRUE(it->second == entry.handler);
        }
    }
}

}  // namespace
