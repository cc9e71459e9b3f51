// The demo's goods as a player reaches them: the talking NPC's say, menu and inputs
// answered from the keyboard; an orange potion bought from the shop NPC, shown in the
// inventory, stored with the storage keeper and taken back; a trade with the second
// player locked and completed. Each step's packet is read from the demo server's
// log; nothing is missing. An NPC is found where the camera shows its cell, by the
// server's cells of it and of the player; the windows' buttons are clicked where the
// windows' own layout puts them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/bmp_picture.h"
#include "tests/tools/demo_player.h"
#include "tests/tools/served_demo.h"
#include "tests/tools/xinput.h"

namespace {

using tol::test::Box;
using tol::test::ColourBox;
using tol::test::Picture;
using tol::test::PlayerOnTheMap;
using Player = tol::test::DemoPlayer;
using namespace tol::test::demo_npc_cells;

// The orange and the red potion's flat icons (tools/demo_pictures_items.cpp).
constexpr uint32_t kOrangePotion = 0xF0A020, kRedPotion = 0xE03030;
// The demo's buttons are 42 x 20 pictures (tools/demo_folder.cpp): a click goes to
// the middle of one whose corner a window puts at (x, y).
constexpr int kButtonMidX = 21, kButtonMidY = 10;

}  // namespace

TEST(DemoGoods, TalkBuyStoreTakeBackAndTrade) {
    TOL_NEED_XINPUT();
    tol::test::DemoClient demo("tol_demo_goods_e2e_");
    std::optional<Player> on = PlayerOnTheMap(demo, "demo_goods_");
    ASSERT_TRUE(on.has_value()) << demo.Trace();
    Player& player = *on;
    const int W = player.Width(), H = player.Height();
    // Windows placed by the window factory in 640 x 480 terms.
    const auto X = [W](int d) { return (W - 640) / 2 + d; };
    const auto Y = [H](int d) { return d * H / 480; };

    // The teller: its say goes on with Enter, its menu's first line asks a number, its
    // second line a word; Enter answers each and closes the dialog at its end.
    ASSERT_TRUE(player.Contact("zone -> 0x00B5", kTeller)) << demo.Trace();
    size_t mark = player.Mark("zone <- 0x00B9");
    EXPECT_TRUE(player.PressUntil("Return", "zone <- 0x00B9", mark)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("zone -> 0x00B7", 0)) << demo.Trace();
    mark = player.Mark("zone <- 0x00B8");
    EXPECT_TRUE(player.PressUntil("Return", "zone <- 0x00B8", mark)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("zone -> 0x0142", 0)) << demo.Trace();
    mark = player.Mark("zone <- 0x0143");
    size_t closes = player.Mark("zone -> 0x00B6");
    ASSERT_TRUE(tol::test::TypeText("42"));
    EXPECT_TRUE(player.PressUntil("Return", "zone <- 0x0143", mark)) << demo.Trace();
    // The server's answer ends with the close button, which Enter presses once shown.
    EXPECT_TRUE(player.WaitForMore("zone -> 0x00B6", closes)) << demo.Trace();
    EXPECT_TRUE(player.PressUntil("Return", "zone <- 0x0146", player.Mark("zone <- 0x0146")))  // the close button
        << demo.Trace();

    ASSERT_TRUE(player.Contact("zone -> 0x00B5", kTeller)) << demo.Trace();
    EXPECT_TRUE(player.PressUntil("Return", "zone <- 0x00B9", player.Mark("zone <- 0x00B9"))) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("zone -> 0x00B7", 1)) << demo.Trace();
    mark = player.Mark("zone <- 0x00B8");
    ASSERT_TRUE(player.Keys("Down"));
    EXPECT_TRUE(player.PressUntil("Return", "zone <- 0x00B8", mark)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("zone -> 0x01D4", 0)) << demo.Trace();
    mark = player.Mark("zone <- 0x01D5");
    closes = player.Mark("zone -> 0x00B6");
    ASSERT_TRUE(tol::test::TypeText("hello"));
    EXPECT_TRUE(player.PressUntil("Return", "zone <- 0x01D5", mark)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("zone -> 0x00B6", closes)) << demo.Trace();
    EXPECT_TRUE(player.PressUntil("Return", "zone <- 0x0146", player.Mark("zone <- 0x0146"))) << demo.Trace();

    // The shop: Buy in the deal choice (window 182 at X(185), Y(300), its button at
    // (144, 96)); the goods window takes its saved record's default (0, 120, 280 x 312)
    // and lists the red potion, then the orange one; dropped on the first row of the
    // purchase list (its record's default, 280, 280, 280 x 152), whose Buy button sits
    // at (w - 106, h - 24). The item parameter bar that opens with it keeps its record's
    // place (280, 246, 280 x 34), just above the list.
    ASSERT_TRUE(player.Contact("zone -> 0x00C4", kShopkeeper)) << demo.Trace();
    mark = player.Mark("zone -> 0x00C6");
    ASSERT_TRUE(player.Click(X(185) + 144 + kButtonMidX, Y(300) + 96 + kButtonMidY));
    ASSERT_TRUE(player.WaitForMore("zone -> 0x00C6", mark)) << demo.Trace();
    ASSERT_EQ(player.PutOnPurchaseList("shop_goods", kOrangePotion, Box{0, 120, 280, 432}, {280 + 140, 280 + 30}, 1),
              "");
    player.Capture("shop_listed");
    mark = player.Mark("zone <- 0x00C8");
    ASSERT_TRUE(player.Click(280 + 280 - 106 + kButtonMidX, 280 + 152 - 24 + kButtonMidY));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x00C8", mark)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("demo_server: bought for 200 zeny", 0)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("zone -> 0x00CA", 0)) << demo.Trace();

    // Alt+E: the inventory (0, 120, 280 x 120) shows the orange potion. A key that
    // comes while the game still reads the last one's release can be lost, and the
    // key toggles the window: a few tries, each waiting a while for the icon.
    auto findInInventory = [&](const char* name) {
        Box found = {};
        std::optional<Picture> shot = player.Capture(name);
        if (shot) found = ColourBox(*shot, kOrangePotion, 0, 120, 280, 240);
        for (int attempt = 0; attempt < 3 && found.count < 24 * 24 / 2; ++attempt) {
            if (!player.Keys("alt+e")) break;
            for (int look = 0; look < 6 && found.count < 24 * 24 / 2; ++look) {
                tol::test::LetFramesPass(30);
                shot = player.Capture(name);
                if (shot) found = ColourBox(*shot, kOrangePotion, 0, 120, 280, 240);
            }
        }
        return found;
    };
    const Box bought = findInInventory("inventory");
    ASSERT_GE(bought.count, 24 * 24 / 2) << "the bought potion is not in the inventory";

    // The storage keeper: the storage window (360, 200, 280 x 330) takes the potion from
    // the inventory and gives it back.
    ASSERT_TRUE(player.Contact("zone -> 0x00F2", kStorageKeeper)) << demo.Trace();
    tol::test::LetFramesPass(60);
    const Box carried = findInInventory("to_store");
    ASSERT_GE(carried.count, 24 * 24 / 2) << "the inventory is not open beside the storage";
    mark = player.Mark("zone <- 0x089F");
    // A single potion moves without the amount dialog, either way.
    ASSERT_TRUE(player.Drag(carried.Cx(), carried.Cy(), 360 + 140, 200 + 165));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x089F", mark)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("demo_server: 1 of item 502 into the storage", 0)) << demo.Trace();
    tol::test::LetFramesPass(60);
    const std::optional<Picture> stored = player.Capture("stored");
    ASSERT_TRUE(stored.has_value());
    const Box kept = ColourBox(*stored, kOrangePotion, 360, 200, 640, 530);
    ASSERT_GE(kept.count, 24 * 24 / 2) << "the potion is not in the storage window";
    mark = player.Mark("zone <- 0x0364");
    ASSERT_TRUE(player.Drag(kept.Cx(), kept.Cy(), 140, 120 + 60));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x0364", mark)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("demo_server: 1 of item 502 out of the storage", 0)) << demo.Trace();
    mark = player.Mark("zone <- 0x0193");
    // Its Close button (w - 61, h - 24) closes it; Escape does not reach it while the
    // mouse rests in the world.
    for (int i = 0; i < 3; ++i) {
        player.Click(360 + 280 - 61 + kButtonMidX, 200 + 330 - 24 + kButtonMidY);
        if (player.WaitForMore("zone <- 0x0193", mark, std::chrono::seconds(5))) break;
    }
    EXPECT_TRUE(player.WaitForMore("zone <- 0x0193", mark)) << "the storage was not closed";

    // The trader: his request's OK (the answer window at (200, 200), OK at (189, 96));
    // the trade window (X(100), Y(100), 560 x 377) locked with OK at (3, h - 23) and,
    // once both offers are locked, completed with the exchange button at (260, h - 23).
    ASSERT_TRUE(player.Contact("zone -> 0x00E5", kTrader)) << demo.Trace();
    tol::test::LetFramesPass(60);
    mark = player.Mark("zone <- 0x00E6");
    ASSERT_TRUE(player.Click(200 + 189 + kButtonMidX, 200 + 96 + kButtonMidY));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x00E6", mark)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("zone -> 0x080F", 0)) << demo.Trace();
    tol::test::LetFramesPass(60);
    mark = player.Mark("zone <- 0x00EB");
    ASSERT_TRUE(player.Click(X(100) + 3 + kButtonMidX, Y(100) + 377 - 23 + kButtonMidY));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x00EB", mark)) << demo.Trace();
    tol::test::LetFramesPass(60);
    mark = player.Mark("zone <- 0x00EF");
    ASSERT_TRUE(player.Click(X(100) + 260 + kButtonMidX, Y(100) + 377 - 23 + kButtonMidY));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x00EF", mark)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("demo_server: trade with Trader Pim done", 0)) << demo.Trace();

    // What the shop, the storage and the trade said in the chat is all in English.
    demo.ExpectEveryChatLineReadable();
    demo.ExpectRunningWithNothingMissing();
}

TEST(DemoGoods, APlayersShopSellsAPotionAndItsLinesAreEnglish) {
    TOL_NEED_XINPUT();
    tol::test::DemoClient demo("tol_demo_goods_e2e_");
    std::optional<Player> on = PlayerOnTheMap(demo, "demo_vending_");
    ASSERT_TRUE(on.has_value()) << demo.Trace();
    Player& player = *on;

    // The vendor's shop (its record's default place: 0, 120, 280 x 312) lists his red
    // potions; one dropped on the purchase list (280, 280, 280 x 152) is bought with its
    // Buy button at (w - 106, h - 24).
    ASSERT_TRUE(player.Contact("zone -> 0x0800", kVendor)) << demo.Trace();
    ASSERT_EQ(player.PutOnPurchaseList("vendor_goods", kRedPotion, Box{0, 120, 280, 432}, {280 + 140, 280 + 40}, 1),
              "");
    const size_t mark = player.Mark("zone <- 0x0801");
    ASSERT_TRUE(player.Click(280 + 280 - 106 + kButtonMidX, 280 + 152 - 24 + kButtonMidY));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x0801", mark)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("demo_server: bought 1 of item 501 from the vendor", 0)) << demo.Trace();
    tol::test::LetFramesPass(60);

    // What the purchase said in the chat is all in English.
    demo.ExpectEveryChatLineReadable();
    demo.ExpectRunningWithNothingMissing();
}

TEST(DemoGoods, TheCashShopShowsItsFootersAndEnterHoldsTheFreeCash) {
    TOL_NEED_XINPUT();
    tol::test::DemoClient demo("tol_demo_goods_e2e_");
    std::optional<Player> on = PlayerOnTheMap(demo, "demo_cash_shop_");
    ASSERT_TRUE(on.has_value()) << demo.Trace();
    Player& player = *on;

    // The cash keeper's goods (0, 120, 280 x 312) carry the player's cash and free cash
    // below the rows; the purchase list (280, 280, 280 x 152) shows the free-cash edit
    // at (110, h - 50) in a grey box one pixel wider on each side.
    ASSERT_TRUE(player.Contact("zone -> 0x0287", kCashKeeper)) << demo.Trace();
    tol::test::LetFramesPass(60);
    const std::optional<Picture> shop = player.Capture("cash_shop");
    ASSERT_TRUE(shop.has_value());
    const Box grey = ColourBox(*shop, 0x8E8E8E, 280 + 109, 280 + 101, 280 + 175, 280 + 119);
    EXPECT_GE(grey.count, 100) << "no box behind the free-cash edit";

    // The edit has the keyboard: 999 typed, Enter holds it to the 300 free cash held.
    ASSERT_TRUE(tol::test::TypeText("999"));
    ASSERT_TRUE(player.Keys("Return"));
    player.Capture("cash_shop_enter");

    // A red potion (40 cash) bought: the free cash asked is held to the total, and the
    // question (a 268 x 120 box in the middle of the screen, OK at (w - 90, h - 24))
    // is answered with its OK.
    ASSERT_EQ(player.PutOnPurchaseList("cash_goods", kRedPotion, Box{0, 120, 280, 432}, {280 + 140, 280 + 30}, 1), "");
    ASSERT_TRUE(player.Click(280 + 280 - 106 + kButtonMidX, 280 + 152 - 24 + kButtonMidY));
    tol::test::LetFramesPass(30);
    player.Capture("cash_shop_question");
    const int boxX = (player.Width() - 268) / 2, boxY = (player.Height() - 120) / 2 + 1;
    ASSERT_TRUE(player.Click(boxX + 268 - 90 + kButtonMidX, boxY + 120 - 24 + kButtonMidY));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x0288", 0)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("demo_server: point shop purchase of 40 with 40 free cash paid", 0)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("zone -> 0x0289", 0)) << demo.Trace();
}
