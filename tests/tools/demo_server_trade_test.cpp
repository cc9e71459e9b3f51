// The demo's cart, the player's vending shop, the buying-store player, the smith's
// making list and the alchemist's conversion: what each request is answered with and
// what it leaves in the player's inventory and cart.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/packet_key_seed.h"
#include "platform/base/byte_io.h"
#include "tests/support/case_name.h"
#include "tests/tools/demo_server_feed.h"
#include "tools/demo_server.h"
#include "tools/demo_server_framing.h"

namespace {

using Bytes = std::vector<uint8_t>;
using tol::ByteReader;
using tol::ByteWriter;
using tol::tools::DemoItem;
using tol::tools::DemoRole;
using tol::tools::DemoServer;

// The id is stored low byte first, so the bytes 0x2E 0x01 give 0x012E. Nothing checks the length:
// a packet needs at least two bytes.
uint16_t Id(const Bytes& p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The server's answers to the packets, after the player entered the map (whose own
// answer is left out), one packet each.
std::vector<Bytes> Feed(DemoServer& server, const std::vector<Bytes>& packets) {
    // Every call enters the map first, also a second call on the same server, whose inventory and
    // cart carry over from the call before.
    ByteWriter enter;
    enter.u16(0x0889).u32(tol::tools::kDemoAccountId).u32(tol::tools::kDemoFirstCharId);
    enter.u32(tol::tools::kDemoLoginKey1).u32(0).u8(1);
    std::vector<Bytes> keyed = {enter.data()};
    for (const Bytes& p : packets) {
        // A packet of fixed length has only the id before its body; one of variable length has the
        // id and a two-byte length. The builders below write that length as 0, and it is cut off
        // here with the id, so only the body is passed on.
        const std::ptrdiff_t head = tol::tools::FixedPacketLength(Id(p)) ? 2 : 4;
        keyed.push_back(tol::tools::ClientPacketOf(Id(p), Bytes(p.begin() + head, p.end())));
    }
    const Bytes in = tol::tools::KeyedClientStream(keyed, ReadZoneKeySeed());
    const Bytes out = server.Feed(DemoRole::Zone, in.data(), in.size());
    std::vector<Bytes> answers;
    // The answers to all packets come back as one run of bytes, so they are cut apart by their
    // lengths; which request an answer belongs to shows only in the order.
    for (size_t at = 0; at + 2 <= out.size();) {
        const uint16_t id = static_cast<uint16_t>(out[at] | out[at + 1] << 8);
        size_t n = tol::tools::FixedPacketLength(id);
        // A fixed length of 0 marks a variable packet, which carries its whole length in bytes 2
        // and 3, header included: a shop list with one item says 30.
        if (n == 0 && at + 4 <= out.size()) n = out[at + 2] | out[at + 3] << 8;
        // A length of 0 would never advance the loop, and one past the end would read outside the
        // buffer. Either ends the split, and a test then sees fewer answers than it expects.
        if (n == 0 || at + n > out.size()) break;
        answers.emplace_back(out.begin() + static_cast<std::ptrdiff_t>(at),
                             out.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    }
    EXPECT_FALSE(answers.empty());
    // EXPECT_FALSE lets the function run on after a failure, and erasing from an empty vector is
    // undefined, hence the second check.
    if (!answers.empty()) answers.erase(answers.begin());  // the map entry's acceptance
    return answers;
}

// Keeps the order and the repeats, so comparing with a whole list also catches an extra answer or
// one out of turn.
std::vector<uint16_t> Ids(const std::vector<Bytes>& answers) {
    std::vector<uint16_t> ids;
    for (const Bytes& a : answers) ids.push_back(Id(a));
    return ids;
}

// Adds up all entries of the item, since the same item can stand in several of them; 0 when there
// is none.
int CountOf(const std::vector<DemoItem>& items, uint16_t itemId) {
    int n = 0;
    for (const DemoItem& i : items) n += i.itemId == itemId ? i.count : 0;
    return n;
}

Bytes Contact(uint32_t npc) { return ByteWriter().u16(0x0090).u32(npc).u8(1).data(); }
Bytes Move(uint16_t id, int16_t index, int32_t count) { return ByteWriter().u16(id).i16(index).i32(count).data(); }
// The skill is used at level 3 on the player's own account id.
Bytes UseSkill(uint16_t skill) {
    return ByteWriter().u16(0x0438).i16(3).u16(skill).u32(tol::tools::kDemoAccountId).data();
}
// Offers a single cart entry: index counts in the cart, not in the inventory. With open at 0 the
// same packet cancels the setup.
Bytes OpenVending(const char* title, uint8_t open, int16_t index, uint16_t amount, int32_t price) {
    ByteWriter w;
    w.u16(0x01B2).u16(0).fixedString(title, 80).u8(open).i16(index).u16(amount).i32(price);
    return w.data();
}
// Offers one inventory entry to the demo's buyer. The item id travels beside the index, so the two
// can disagree, which one refusal case below uses.
Bytes Sell(uint32_t store, int16_t index, uint16_t itemId, uint16_t count) {
    ByteWriter w;
    w.u16(0x08A2).u16(0).u32(tol::tools::kDemoBuyerId).u32(store).i16(index).u16(itemId).u16(count);
    return w.data();
}
Bytes Make(uint16_t itemId) { return ByteWriter().u16(0x018E).u16(itemId).zeros(6).data(); }
// The flag is sent as a number and also decides whether an entry follows: 12 bytes without one, 16
// with one.
Bytes Convert(uint32_t withItems, int16_t index, int16_t count) {
    ByteWriter w;
    w.u16(0x0362).u16(0).u32(1).u32(withItems);
    if (withItems) w.i16(index).i16(count);
    return w.data();
}

// ---- The cart ----

struct CartMoveCase {
    const char* name;
    uint16_t id;  // 0x0126 into the cart, 0x0127 out of it
    int16_t index;
    int32_t count;
    // Whether the server should answer at all; a refused move is met with silence.
    bool moved;
    // What is held afterwards. A refused case repeats the starting counts: 5 potions and no card
    // in the inventory, 10 potions in the cart.
    int inventoryPotions, cartPotions, inventoryCards;
};
// GoogleTest finds this by its name and parameter type, and prints the label instead of the raw
// bytes of the case.
void PrintTo(const CartMoveCase& c, std::ostream* out) { *out << c.name; }

class DemoCartMoves : public testing::TestWithParam<CartMoveCase> {};

// The player holds five potions (index 2); the cart ten potions (1) and a card (2).
TEST_P(DemoCartMoves, MoveWhatIsHeldAndResendBothLists) {
    const CartMoveCase& c = GetParam();
    DemoServer server(tol::test::FeedOptions());
    const std::vector<Bytes> answers = Feed(server, {Move(c.id, c.index, c.count)});
    if (c.moved) {
        // The inventory's two lists come first, then the option that shows the cart, then the
        // cart's list and its fill.
        EXPECT_EQ(Ids(answers), (std::vector<uint16_t>{0x00A3, 0x00A4, 0x0229, 0x0123, 0x0121}));
    } else {
        EXPECT_TRUE(answers.empty());
    }
    EXPECT_EQ(CountOf(server.Inventory(), 501), c.inventoryPotions);
    EXPECT_EQ(CountOf(server.Cart(), 501), c.cartPotions);
    EXPECT_EQ(CountOf(server.Inventory(), 4001), c.inventoryCards);
}

// Two of the five potions moved in leave 3 and make 12 in the cart. Six are one more than is held,
// and a worn item stays where it is although its index and count are valid.
INSTANTIATE_TEST_SUITE_P(Moves, DemoCartMoves,
                         testing::Values(CartMoveCase{"PotionsIntoTheCart", 0x0126, 2, 2, true, 3, 12, 0},
                                         CartMoveCase{"TheCardOutOfTheCart", 0x0127, 2, 1, true, 5, 10, 1},
                                         CartMoveCase{"MoreThanHeld", 0x0126, 2, 6, false, 5, 10, 0},
                                         CartMoveCase{"TheWornKnife", 0x0126, 3, 1, false, 5, 10, 0},
                                         CartMoveCase{"AnIndexTheCartLacks", 0x0127, 7, 1, false, 5, 10, 0}),
                         tol::test::NameFromLabel(&CartMoveCase::name));

TEST(DemoCart, TheCartGoesOutWithTheMapsContentAsTheCartOption) {
    DemoServer server(tol::test::FeedOptions());
    // Taking four of the ten potions leaves six beside the card, which gives the fill checked
    // below: (6 + 1) * 100 = 700.
    const std::vector<Bytes> answers = Feed(server, {Move(0x0127, 1, 4)});
    ASSERT_EQ(answers.size(), 5u);
    ByteReader option(answers[2]);
    option.seek(2);
    EXPECT_EQ(option.u32(), tol::tools::kDemoAccountId);
    option.seek(10);
    EXPECT_EQ(option.u32(), 0x8u);
    ByteReader fill(answers[4]);
    fill.seek(2);
    EXPECT_EQ(fill.i16(), 2);    // two kinds of item
    EXPECT_EQ(fill.i16(), 100);  // of a hundred
    EXPECT_EQ(fill.i32(), 700);  // six potions and a card, a hundred tenths each
}

// ---- The vending shop ----

TEST(DemoVending, TheSkillGrantsThreeSlotsAndTheOpenedShopListsAndSignsItsGoods) {
    DemoServer server(tol::test::FeedOptions());
    // Four requests bring four answers, but not one each: the first skill use gives 0x012D, the
    // opening gives both 0x0136 and 0x0131, the skill used again while the shop is open gives
    // nothing, and the closing request 0x012E gives 0x0132.
    const std::vector<Bytes> answers =
        Feed(server, {UseSkill(tol::tools::kDemoVendingSkillId), OpenVending("Fresh potions", 1, 1, 4, 100),
                      UseSkill(tol::tools::kDemoVendingSkillId), Bytes{0x2E, 0x01}});
    ASSERT_EQ(Ids(answers), (std::vector<uint16_t>{0x012D, 0x0136, 0x0131, 0x0132}));
    EXPECT_EQ(answers[0][2], 3);
    // Eight bytes of header and 22 for each item, so this size means exactly one item is listed.
    ASSERT_EQ(answers[1].size(), 8u + 22u);
    ByteReader goods(answers[1]);
    goods.seek(8);
    EXPECT_EQ(goods.i32(), 100);
    EXPECT_EQ(goods.u16(), 4);
    EXPECT_EQ(goods.i16(), 1);
    // Steps over one byte between the index and the item id, which is not checked here.
    goods.u8();
    EXPECT_EQ(goods.u16(), 501);
    ByteReader sign(answers[2]);
    sign.seek(6);
    EXPECT_EQ(sign.fixedString(80), "Fresh potions");
}

struct VendingRefusalCase {
    const char* name;
    uint8_t open;
    int16_t index;
    uint16_t amount;
    int32_t price;
};
void PrintTo(const VendingRefusalCase& c, std::ostream* out) { *out << c.name; }

class DemoVendingRefusals : public testing::TestWithParam<VendingRefusalCase> {};

TEST_P(DemoVendingRefusals, OpenNoShop) {
    const VendingRefusalCase& c = GetParam();
    DemoServer server(tol::test::FeedOptions());
    // The closing request is sent as well: if a shop had opened after all, closing it would bring
    // an answer, so an empty result covers both.
    EXPECT_TRUE(Feed(server, {OpenVending("shop", c.open, c.index, c.amount, c.price), Bytes{0x2E, 0x01}}).empty());
}

// The cart's entry 1 holds ten potions, so eleven are one too many; each of the other cases also
// breaks just one condition of a valid opening.
INSTANTIATE_TEST_SUITE_P(Requests, DemoVendingRefusals,
                         testing::Values(VendingRefusalCase{"TheCancelledSetup", 0, 1, 4, 100},
                                         VendingRefusalCase{"MoreThanTheCartHolds", 1, 1, 11, 100},
                                         VendingRefusalCase{"AnEntryNotInTheCart", 1, 5, 1, 100},
                                         VendingRefusalCase{"NoPrice", 1, 1, 1, 0}),
                         tol::test::NameFromLabel(&VendingRefusalCase::name));

// ---- The buying store ----

TEST(DemoBuyingStore, SellsWhatTheBuyerStillWantsAndPaysForIt) {
    DemoServer server(tol::test::FeedOptions());
    // Read before any request, because the sales change it and the check below needs the
    // difference.
    const int before = server.Characters()[0].zeny;
    const Bytes ask = ByteWriter().u16(0x035F).u32(tol::tools::kDemoBuyerId).data();
    // Three and then two potions make up the five the store wants, which are also all the player
    // holds. The second ask shows what is left to buy.
    const std::vector<Bytes> answers = Feed(server, {ask, Sell(51, 2, 501, 3), Sell(51, 2, 501, 2), ask});
    // Each sale brings four answers in a row: 0x081C, the two inventory lists and the new zeny in
    // 0x00B1.
    ASSERT_EQ(Ids(answers),
              (std::vector<uint16_t>{0x0818, 0x081C, 0x00A3, 0x00A4, 0x00B1, 0x081C, 0x00A3, 0x00A4, 0x00B1, 0x0818}));
    ByteReader store(answers[0]);
    store.seek(4);
    EXPECT_EQ(store.u32(), tol::tools::kDemoBuyerId);
    EXPECT_EQ(store.u32(), 51u);
    EXPECT_EQ(store.u32(), 5000u);
    EXPECT_EQ(store.i32(), 30);
    EXPECT_EQ(store.u16(), 5);
    // Index 8 is the second sale's 0x00B1, so it holds the sum of both sales, 5 * 30 = 150 more
    // than before; the one at index 4 comes after three potions only.
    ByteReader zeny(answers[8]);
    zeny.seek(4);
    EXPECT_EQ(zeny.i32(), before + 5 * 30);
    EXPECT_EQ(answers[9].size(), 16u);  // nothing more is wanted
    EXPECT_EQ(CountOf(server.Inventory(), 501), 0);
}

struct BuyingRefusalCase {
    const char* name;
    uint32_t store;
    int16_t index;
    uint16_t itemId, count;
};
void PrintTo(const BuyingRefusalCase& c, std::ostream* out) { *out << c.name; }

class DemoBuyingRefusals : public testing::TestWithParam<BuyingRefusalCase> {};

TEST_P(DemoBuyingRefusals, SellNothing) {
    const BuyingRefusalCase& c = GetParam();
    DemoServer server(tol::test::FeedOptions());
    const std::vector<Bytes> answers = Feed(server, {Sell(c.store, c.index, c.itemId, c.count)});
    // A refusal may be answered in some other way; only 0x081C, which goes with a completed sale,
    // must not appear.
    for (const Bytes& a : answers) EXPECT_NE(Id(a), 0x081C);
    EXPECT_EQ(CountOf(server.Inventory(), 501), 5);
}

// Six potions exceed both the five wanted and the five held. In the last case the item is wanted,
// but entry 9 holds 7101, so the id does not match the entry.
INSTANTIATE_TEST_SUITE_P(Sales, DemoBuyingRefusals,
                         testing::Values(BuyingRefusalCase{"MoreThanWantedAndHeld", 51, 2, 501, 6},
                                         BuyingRefusalCase{"AnItemNotWanted", 51, 9, 7101, 1},
                                         BuyingRefusalCase{"AnotherStore", 52, 2, 501, 1},
                                         BuyingRefusalCase{"AnIdOtherThanTheEntrysItem", 51, 9, 501, 1}),
                         tol::test::NameFromLabel(&BuyingRefusalCase::name));

// ---- The smith and the alchemist ----

TEST(DemoSmith, ListsTheKnifeAndMakesOnlyWhatItListed) {
    DemoServer server(tol::test::FeedOptions());
    // The contact has to come first, as it sends the list that the two making requests are checked
    // against.
    const std::vector<Bytes> answers = Feed(server, {Contact(tol::tools::kDemoSmithId), Make(1201), Make(1202)});
    // The knife made resends the inventory before its result 0x018F; the refused item brings only
    // the result.
    ASSERT_EQ(Ids(answers), (std::vector<uint16_t>{0x00B4, 0x00B4, 0x00B6, 0x018D, 0x00A3, 0x00A4, 0x018F, 0x018F}));
    // Four bytes of header and eight for each entry, so the list has one item, whose id starts at
    // byte 4.
    ASSERT_EQ(answers[3].size(), 12u);
    EXPECT_EQ(answers[3][4] | answers[3][5] << 8, 1201);
    EXPECT_EQ(answers[6][2], 0);  // made
    EXPECT_EQ(answers[7][2], 1);  // not on the list
    // The worn knife and the one just made.
    EXPECT_EQ(CountOf(server.Inventory(), 1201), 2);
}

TEST(DemoAlchemist, HandsOutHeartsOnceAndConvertsThemToPotions) {
    DemoServer server(tol::test::FeedOptions());
    const uint32_t alchemist = tol::tools::kDemoAlchemistId;
    std::vector<Bytes> answers = Feed(server, {Contact(alchemist), Contact(alchemist)});
    // Two contacts, but the inventory lists come once, with the gift, while 0x07E3 is sent both
    // times.
    ASSERT_EQ(Ids(answers), (std::vector<uint16_t>{0x00B4, 0x00B4, 0x00B6, 0x00A3, 0x00A4, 0x07E3, 0x07E3}));
    EXPECT_EQ(answers[5][2], 1);  // the list of the items 994 to 997
    EXPECT_EQ(CountOf(server.Inventory(), tol::tools::kDemoConvertItem), 3);
    // The index is looked up because the server gave it when it added the hearts.
    int16_t hearts = 0;
    for (const DemoItem& i : server.Inventory())
        if (i.itemId == tol::tools::kDemoConvertItem) hearts = i.index;
    // The request without items converts nothing. The next turns two of the three hearts into two
    // potions, 5 + 2 = 7, and the repeat asks for two when one is left, so the counts stay at 1
    // and 7.
    answers = Feed(server, {Convert(0, 0, 0), Convert(1, hearts, 2), Convert(1, hearts, 2)});
    EXPECT_EQ(Ids(answers), (std::vector<uint16_t>{0x00A3, 0x00A4, 0x00A3, 0x00A4}));
    EXPECT_EQ(CountOf(server.Inventory(), tol::tools::kDemoConvertItem), 1);
    EXPECT_EQ(CountOf(server.Inventory(), 501), 7);
}

}  // namespace
