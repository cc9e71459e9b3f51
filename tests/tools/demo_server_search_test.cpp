// The demo's store search: the catalog opens it, a find is answered with the stalls
// that hold the item at the price asked, and a stall asked for is marked.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/base/byte_io.h"
#include "tests/tools/demo_server_feed.h"
#include "tools/demo_server.h"

namespace {

using tol::test::Bytes;
using tol::test::Feed;
using tol::test::Id;
using tol::tools::DemoServer;

tol::tools::DemoServerOptions Options() { return tol::test::FeedOptions(); }

Bytes Find(uint8_t storeType, int32_t maxPrice, int32_t minPrice, uint16_t item) {
    tol::ByteWriter w;
    w.u16(0x08A9).u16(17).u8(storeType).i32(maxPrice).i32(minPrice).u8(1).u8(0).u16(item);
    return w.data();
}

TEST(DemoServerSearch, TheCatalogOpensTheSearchWithItsSearchesLeft) {
    DemoServer server(Options());
    const auto answers = Feed(server, {tol::ByteWriter().u16(0x0439).i16(10).u32(tol::tools::kDemoAccountId).data()});
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(Id(answers[0]), 0x00A8);
    ASSERT_EQ(Id(answers[1]), 0x083A);
    EXPECT_EQ(answers[1][2] | answers[1][3] << 8, 5);
    EXPECT_EQ(answers[1][4], 0);
}

TEST(DemoServerSearch, AFindIsAnsweredWithTheStallsThatHoldTheItemAtThatPrice) {
    DemoServer server(Options());
    const auto answers = Feed(server, {Find(0, 0, 0, 501), Find(0, 40, 0, 501), Find(1, 0, 0, 1201)});
    ASSERT_EQ(answers.size(), 3u);
    ASSERT_EQ(Id(answers[0]), 0x0836);
    ASSERT_EQ(answers[0].size(), 7u + 106);
    tol::ByteReader r(answers[0].data() + 7, 106);
    EXPECT_EQ(r.u32(), 3001u);
    const uint32_t owner = r.u32();
    EXPECT_EQ(r.fixedString(80), "Mira's Potions");
    EXPECT_EQ(r.u16(), 501);
    EXPECT_EQ(answers[0][6], 4);  // searches left
    // Dearer than the most asked: none.
    EXPECT_EQ(answers[1], (Bytes{0x37, 0x08, 0}));
    ASSERT_EQ(Id(answers[2]), 0x0836);

    const auto shown = Feed(server, {tol::ByteWriter().u16(0x08A3).u32(owner).u32(3001).u16(501).data(),
                                     Bytes{0x66, 0x03}, Bytes{0x3B, 0x08}});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (Bytes{0x3D, 0x08, 20, 0, 18, 0}));
    EXPECT_EQ(shown[1].size(), 7u);  // no further page
}

}  // namespace
