#include <gtest/gtest.h>

#include <map>
#include <set>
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

// The ids the NPC-and-goods and the social packets bind; the dispatcher frames and drops
// them until those handlers land. This list only shrinks.
constexpr uint16_t kBoundByTheirOwnIssues[] = {
    0x00dc, 0x00fa, 0x00fb, 0x00fd, 0x00fe, 0x0101, 0x0104, 0x0105, 0x0106, 0x0107, 0x014a, 0x014b, 0x014c,
    0x0150, 0x0152, 0x0154, 0x0156, 0x015a, 0x015e, 0x015f, 0x0160, 0x0163, 0x0166, 0x0167, 0x0169, 0x016a,
    0x016c, 0x016d, 0x016f, 0x0171, 0x0173, 0x0174, 0x0181, 0x0182, 0x0184, 0x0185, 0x01b6, 0x01b8, 0x01e2,
    0x01e9, 0x01eb, 0x01ec, 0x01f2, 0x01f6, 0x0201, 0x0205, 0x0206, 0x0207, 0x0209, 0x020a, 0x0240, 0x0242,
    0x0245, 0x0249, 0x024a, 0x0250, 0x0252, 0x0253, 0x0255, 0x0257, 0x025d, 0x025f, 0x0260, 0x0274, 0x02c5,
    0x02c6, 0x02df, 0x07d8, 0x07dd, 0x07fc, 0x0803, 0x0805, 0x0807, 0x0809, 0x080a, 0x080b, 0x080e, 0x0839,
};

// Every id the table hands to a handler has one, so no packet of the table is framed
// and then silently dropped.
TEST(ZoneDispatchTable, EveryHandlerIdHasItsHandler) {
    const std::set<uint16_t> waiting(std::begin(kBoundByTheirOwnIssues), std::end(kBoundByTheirOwnIssues));
    for (const ZoneDispatchEntry& entry : ZoneDispatchTable()) {
        if (entry.kind != ZoneIdKind::Handler) continue;
        SCOPED_TRACE(testing::Message() << "id 0x" << std::hex << entry.id << " " << entry.name);
        EXPECT_NE(entry.name, nullptr);
        if (waiting.count(entry.id)) {
            EXPECT_EQ(entry.handler, nullptr) << "bound: take it off the waiting list";
        } else {
            EXPECT_NE(entry.handler, nullptr);
        }
    }
}

// Ids that share a name share a handler: one layout per handler, told apart inside.
TEST(ZoneDispatchTable, OneNameIsOneHandler) {
    std::map<std::string, ZoneHandlerFn> byName;
    for (const ZoneDispatchEntry& entry : ZoneDispatchTable()) {
        if (entry.kind != ZoneIdKind::Handler || !entry.handler) continue;
        SCOPED_TRACE(entry.name);
        const auto [it, fresh] = byName.emplace(entry.name, entry.handler);
        if (!fresh) EXPECT_TRUE(it->second == entry.handler);
    }
}

}  // namespace
