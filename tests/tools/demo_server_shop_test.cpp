// The demo shop's keeper: what buying and selling leave in the player's inventory and
// in the inventory list the client is sent after each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/byte_io.h"
#include "tests/support/case_name.h"
#include "tests/tools/demo_server_feed.h"
#include "tools/demo_server.h"

namespace {

using tol::test::Bytes;

constexpr uint16_t kRedPotion = 501;
constexpr int16_t kPotionIndex = 2;  // the demo's potions, carried from the start

Bytes Buy(uint16_t count, uint16_t itemId) {
    return tol::ByteWriter().u16(0x00C8).u16(8).u16(count).u16(itemId).data();
}
Bytes Sell(int16_t index, int16_t count) { return tol::ByteWriter().u16(0x00C9).u16(8).i16(index).i16(count).data(); }

// The count of the item in the last inventory list (0x00A3) among the answers; -1 when
// no list names it.
int ListedCount(const std::vector<Bytes>& answers, uint16_t itemId) {
    int count = -1;
    for (const Bytes& a : answers) {
        if (tol::test::Id(a) != 0x00A3) continue;
        count = 0;
        for (size_t at = 4; at + 10 <= a.size(); at += 10)
            if ((a[at + 2] | a[at + 3] << 8) == itemId) count += static_cast<int16_t>(a[at + 6] | a[at + 7] << 8);
    }
    return count;
}

struct ShopCase {
    const char* label;
    std::vector<Bytes> steps;
    int potions;       // held after the steps
    std::string line;  // the server's log line of the last step
};
void PrintTo(const ShopCase& c, std::ostream* out) { *out << c.label; }

class DemoShopCounts : public testing::TestWithParam<ShopCase> {};

TEST_P(DemoShopCounts, LeaveTheHeldCount) {
    const ShopCase& c = GetParam();
    char* text = nullptr;
    size_t size = 0;
    FILE* log = open_memstream(&text, &size);
    ASSERT_NE(log, nullptr);
    tol::tools::DemoServerOptions options = tol::test::FeedOptions();
    options.log = log;
    tol::tools::DemoServer server(options);
    std::vector<Bytes> packets = {tol::test::EnterMap()};
    packets.insert(packets.end(), c.steps.begin(), c.steps.end());
    const std::vector<Bytes> answers = tol::test::Feed(server, packets);
    EXPECT_EQ(ListedCount(answers, kRedPotion), c.potions);
    const auto& items = server.Inventory();
    const auto potions =
        std::count_if(items.begin(), items.end(), [](const tol::tools::DemoItem& i) { return i.itemId == kRedPotion; });
    EXPECT_EQ(potions, 1) << "one stack of potions";
    std::fclose(log);
    const std::string written(text, size);
    std::free(text);
    // The last step's line names what is held after it, for the e2e steps that read it.
    EXPECT_NE(written.rfind(c.line), std::string::npos) << written;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DemoShopCounts,
    testing::Values(ShopCase{"BuyFour", {Buy(4, kRedPotion)}, 9, "demo_server: holds 9 of item 501\n"},
                    ShopCase{"BuyFourSellFive",
                             {Buy(4, kRedPotion), Sell(kPotionIndex, 5)},
                             4,
                             "demo_server: sold 5 of item 501, 4 left\n"},
                    ShopCase{"BuyFourSellFiveBuyThree",
                             {Buy(4, kRedPotion), Sell(kPotionIndex, 5), Buy(3, kRedPotion)},
                             7,
                             "demo_server: holds 7 of item 501\n"},
                    ShopCase{"SellTwoThenTwo",
                             {Sell(kPotionIndex, 2), Sell(kPotionIndex, 2), Buy(1, kRedPotion)},
                             2,
                             "demo_server: holds 2 of item 501\n"}),
    tol::test::NameFromLabel(&ShopCase::label));

}  // namespace
