// The demo's cash shop: its opening, a category's goods and what a purchase pays
// with and answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/base/byte_io.h"
#include "tests/tools/demo_server_feed.h"
#include "tools/demo_server.h"

namespace {

using tol::test::Bytes;

// Returns a pointer into the caller's vector, so the answers must outlive it. A repeated id gives
// its last packet, and no match gives null, which the tests assert against before reading.
const Bytes* Find(const std::vector<Bytes>& answers, uint16_t id) {
    const Bytes* found = nullptr;
    for (const Bytes& a : answers)
        if (tol::test::Id(a) == id) found = &a;
    return found;
}

// Reads four bytes lowest first: 88 13 00 00 is 0x1388, or 5000. The top byte is widened to
// unsigned before its shift, so a set high bit does not overflow an int. Nothing checks the
// bounds; p must hold at + 4 bytes.
int32_t I32At(const Bytes& p, size_t at) {
    return static_cast<int32_t>(p[at] | p[at + 1] << 8 | p[at + 2] << 16 | static_cast<uint32_t>(p[at + 3]) << 24);
}

// The second word is the length of the whole packet, id included: 2 + 2 + 2 + 4 + 4 + 4 + 2 = 20.
// Adding or widening a field means changing it too.
Bytes Purchase(uint32_t freeUse, uint32_t itemId, uint32_t amount) {
    return tol::ByteWriter().u16(0x0848).u16(20).u16(1).u32(freeUse).u32(itemId).u32(amount).u16(0).data();
}

// The map entry goes ahead of the steps in the same feed, so the result also holds whatever the
// entry brought; callers pick their answer by id, not by position.
std::vector<Bytes> Played(tol::tools::DemoServer& server, const std::vector<Bytes>& steps) {
    std::vector<Bytes> packets = {tol::test::EnterMap()};
    packets.insert(packets.end(), steps.begin(), steps.end());
    return tol::test::Feed(server, packets);
}

TEST(DemoCashShop, OpensWithTheCashAndListsACategory) {
    tol::tools::DemoServer server(tol::test::FeedOptions());
    const auto answers =
        Played(server, {tol::ByteWriter().u16(0x0844).data(), tol::ByteWriter().u16(0x0846).u16(0).data()});
    const Bytes* open = Find(answers, 0x0845);
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(open->size(), 10u);
    EXPECT_EQ(I32At(*open, 2), 5000);
    EXPECT_EQ(I32At(*open, 6), 300);
    const Bytes* goods = Find(answers, 0x0847);
    ASSERT_NE(goods, nullptr);
    const int count = (*goods)[4] | (*goods)[5] << 8;
    EXPECT_EQ(count, 10);  // more than one page of eight
    // Six header bytes (id, length, count), then 8 bytes for each of the ten goods: 86, which the
    // length word must also say.
    EXPECT_EQ(goods->size(), 6u + 8u * 10u);
    EXPECT_EQ(((*goods)[2] | (*goods)[3] << 8), static_cast<int>(goods->size()));
    EXPECT_EQ(I32At(*goods, 6), 501);
    EXPECT_EQ(I32At(*goods, 10), 50);
}

// The first three fields go into the request; the others are the result code and the two balances
// expected afterwards.
struct CashCase {
    uint32_t freeUse, itemId, amount;
    int16_t result;
    int32_t cash, freeCash;
};

TEST(DemoCashShop, APurchasePaysWithTheCashAndTheFreeCashAskedFor) {
    // Item 501 costs 50 here, so four make 200. Each refusal keeps both balances and breaks one
    // rule: 400 free is over the 300 held though the total is 500, while 100 free is held but
    // exceeds a total of 50.
    const CashCase cases[] = {
        {100, 501, 4, 0, 4900, 200},   // 200: 100 free, 100 owned
        {400, 501, 10, 1, 5000, 300},  // more free cash than held
        {100, 501, 1, 1, 5000, 300},   // more free cash than the total
        {0, 999, 1, 1, 5000, 300},     // no such goods
        {0, 4001, 7, 1, 5000, 300},    // 5600 is more than held
    };
    for (const CashCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.itemId) + " x" + std::to_string(c.amount) + " free " + std::to_string(c.freeUse));
        // A new server for each case puts the balances back to 5000 and 300, so no purchase
        // affects the next row.
        tol::tools::DemoServer server(tol::test::FeedOptions());
        const auto answers = Played(server, {Purchase(c.freeUse, c.itemId, c.amount)});
        const Bytes* result = Find(answers, 0x0849);
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(result->size(), 16u);
        EXPECT_EQ(static_cast<int16_t>((*result)[6] | (*result)[7] << 8), c.result);
        EXPECT_EQ(I32At(*result, 8), c.cash);
        EXPECT_EQ(I32At(*result, 12), c.freeCash);
    }
}

// The cash point shop of its keeper NPC: the goods come with the account's cash, and a
// purchase (0x0288) pays the free cash asked first.
Bytes PointPurchase(uint32_t freeUse, uint16_t amount, uint16_t itemId) {
    // The length word is again the full size, 2 + 2 + 4 + 2 + 2 + 2 = 14, and here the amount
    // precedes a 16-bit item id.
    return tol::ByteWriter().u16(0x0288).u16(14).u32(freeUse).u16(1).u16(amount).u16(itemId).data();
}

TEST(DemoPointShop, ItsKeeperListsTheGoodsWithTheCash) {
    tol::tools::DemoServer server(tol::test::FeedOptions());
    const auto answers =
        Played(server, {tol::ByteWriter().u16(0x0090).u32(tol::tools::kDemoCashKeeperId).u8(1).data()});
    const Bytes* goods = Find(answers, 0x0287);
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(((*goods)[2] | (*goods)[3] << 8), static_cast<int>(goods->size()));
    // A 12-byte header carrying both balances, then 11 bytes for each of three goods: 45.
    ASSERT_EQ(goods->size(), 12u + 11u * 3u);
    EXPECT_EQ(I32At(*goods, 4), 5000);
    EXPECT_EQ(I32At(*goods, 8), 300);
    EXPECT_EQ(I32At(*goods, 12), 40);  // the first price, twice, the type and the item id
    EXPECT_EQ(I32At(*goods, 16), 40);
    EXPECT_EQ((*goods)[21] | (*goods)[22] << 8, 501);
}

TEST(DemoPointShop, APurchasePaysTheFreeCashFirst) {
    // Prices differ from the other shop's: 501 costs 40 and 4001 costs 900, and a refusal is 6
    // instead of 1.
    const struct {
        uint32_t freeUse;
        uint16_t amount, itemId;
        int result, cash, freeCash;
    } cases[] = {
        {100, 3, 12500, 0, 4650, 200},                                // 450: 100 free, 350 owned
        {0, 2, 501, 0, 4920, 300},     {301, 1, 4001, 6, 5000, 300},  // more free cash than held
        {0, 6, 4001, 6, 5000, 300},                                   // 5400 is more than held
        {0, 1, 999, 6, 5000, 300},                                    // no such goods
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.itemId) + " x" + std::to_string(c.amount) + " free " + std::to_string(c.freeUse));
        tol::tools::DemoServer server(tol::test::FeedOptions());
        const auto answers = Played(server, {PointPurchase(c.freeUse, c.amount, c.itemId)});
        const Bytes* result = Find(answers, 0x0289);
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(result->size(), 12u);
        // This answer has no length word: the balances start right after the id and the result
        // comes last.
        EXPECT_EQ(I32At(*result, 2), c.cash);
        EXPECT_EQ(I32At(*result, 6), c.freeCash);
        EXPECT_EQ((*result)[10] | (*result)[11] << 8, c.result);
    }
}

}  // namespace
