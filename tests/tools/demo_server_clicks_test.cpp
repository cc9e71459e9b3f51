// What the demo server makes of the requests a click on a person sends: a walk that
// comes with a talk is refused while the NPC's dialog is open, as a real server refuses
// it, and the wandering monsters keep clear of the NPCs, so that one click never
// reaches both; and the map entry opens no level-up notice over the chat.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/base/byte_io.h"
#include "tests/support/case_name.h"
#include "tests/tools/demo_server_feed.h"
#include "tools/demo_server.h"

namespace {

using tol::test::Bytes;

constexpr uint32_t kGuide = 110000001;  // Guide Ilse at 12,12: two lines and a close
constexpr uint32_t kVendor = 110000006;

Bytes Talk(uint32_t npc) { return tol::ByteWriter().u16(0x0090).u32(npc).u8(1).data(); }
Bytes CloseDialog(uint32_t npc) { return tol::ByteWriter().u16(0x0146).u32(npc).data(); }
Bytes Next(uint32_t npc) { return tol::ByteWriter().u16(0x00B9).u32(npc).data(); }
// 0x0802: the cell packed as the client packs it (10-bit x, 10-bit y, direction).
Bytes Walk(int x, int y) {
    return tol::ByteWriter()
        .u16(0x0802)
        .u8(static_cast<uint8_t>(x >> 2))
        .u8(static_cast<uint8_t>(x << 6 | (y >> 4 & 0x3F)))
        .u8(static_cast<uint8_t>(y << 4))
        .data();
}

struct WalkCase {
    const char* label;
    std::vector<Bytes> before;  // after the map entry, before the walk
    bool walks;                 // the walk is answered (0x0087)
};
void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.label; }

class DemoWalkWhileTalking : public testing::TestWithParam<WalkCase> {};

TEST_P(DemoWalkWhileTalking, IsRefusedUntilTheDialogCloses) {
    const WalkCase& c = GetParam();
    tol::tools::DemoServer server(tol::test::FeedOptions());
    std::vector<Bytes> packets = {tol::test::EnterMap()};
    packets.insert(packets.end(), c.before.begin(), c.before.end());
    // The packets before the walk, then the walk on its own.
    (void)tol::test::Feed(server, packets);
    bool walked = false;
    for (const Bytes& a : tol::test::Feed(server, {Walk(15, 18)})) walked |= tol::test::Id(a) == 0x0087;
    EXPECT_EQ(walked, c.walks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DemoWalkWhileTalking,
    testing::Values(
        WalkCase{"NoTalk", {}, true}, WalkCase{"TheGuidesDialogOpen", {Talk(kGuide)}, false},
        WalkCase{"TheGuidesDialogClosed", {Talk(kGuide), CloseDialog(kGuide)}, true},
        WalkCase{"AnotherNpcsCloseKeepsItOpen", {Talk(kGuide), CloseDialog(kVendor)}, false},
        WalkCase{"TheTellersMenuOpen", {Talk(tol::tools::kDemoTellerId), Next(tol::tools::kDemoTellerId)}, false},
        WalkCase{"TheShopsChoiceOpensNoDialog", {Talk(tol::tools::kDemoShopkeeperId)}, true}),
    tol::test::NameFromLabel(&WalkCase::label));

struct WayCase {
    const char* label;
    int fromX, fromY, toX, toY;
    bool clear;
};
void PrintTo(const WayCase& c, std::ostream* out) { *out << c.label; }

class DemoMonsterWays : public testing::TestWithParam<WayCase> {};

// The demo's own actors: Vendor Lio stands at 12,20, the trader at 20,20, the first
// jelly's home is 10,20.
TEST_P(DemoMonsterWays, KeepTwoCellsFromEveryNpc) {
    const WayCase& c = GetParam();
    const tol::tools::DemoServer server(tol::test::FeedOptions());
    EXPECT_EQ(tol::tools::DemoWayClearOfNpcs(server.Actors(), c.fromX, c.fromY, c.toX, c.toY), c.clear);
}

INSTANTIATE_TEST_SUITE_P(Cases, DemoMonsterWays,
                         testing::Values(WayCase{"AwayFromTheVendor", 10, 20, 7, 23, true},
                                         WayCase{"BesideTheVendor", 10, 20, 11, 21, false},
                                         WayCase{"OntoTheVendor", 10, 20, 12, 20, false},
                                         WayCase{"PastTheVendor", 10, 20, 14, 20, false},
                                         WayCase{"TwoCellsSouthOfTheVendor", 10, 22, 14, 22, true},
                                         WayCase{"BesideTheTrader", 22, 22, 21, 21, false},
                                         WayCase{"StandingStill", 16, 24, 16, 24, true}),
                         tol::test::NameFromLabel(&WayCase::label));

// Every monster of the demo starts where its way out is clear.
TEST(DemoMonsterWays, EveryMonsterStartsClearOfTheNpcs) {
    const tol::tools::DemoServer server(tol::test::FeedOptions());
    for (const tol::tools::DemoActor& a : server.Actors())
        if (a.wanders) {
            EXPECT_TRUE(tol::tools::DemoWayClearOfNpcs(server.Actors(), a.x, a.y, a.x, a.y)) << a.name;
        }
}

// The map entry's status values leave the levels out: the character record carries
// them, and each level value opens the client's level-up notice, whose button then lay
// over the chat window's lines at every entry.
TEST(DemoMapEntry, SendsNoLevelValue) {
    tol::tools::DemoServer server(tol::test::FeedOptions());
    const std::vector<Bytes> answers = tol::test::Feed(server, {tol::test::EnterMap(), Bytes{0x7D, 0x00}});
    std::vector<int> vars;
    for (const Bytes& a : answers)
        if (tol::test::Id(a) == 0x00B0) vars.push_back(a[2] | a[3] << 8);
    EXPECT_FALSE(vars.empty()) << "the status values come with the map";
    for (const int var : vars) EXPECT_TRUE(var != 11 && var != 55) << "level value " << var;
}

}  // namespace
