// The alchemist's conversion run to its end as a player does it: Alchemist Tam's say
// closed with Enter, his flame hearts dragged from the list of what can change to the
// list of what is to change, Trade pressed and its question answered Yes. The server
// logs the conversion and sends the inventory again; the inventory then shows more
// potions and no hearts, the client still runs, nothing was missing and the only box
// was the question.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <sstream>
#include <string>

#include "tests/support/bmp_picture.h"
#include "tests/tools/demo_player.h"
#include "tests/tools/served_demo.h"
#include "tests/tools/xinput.h"
#include "tools/demo_flat_pictures.h"

namespace {

using namespace tol::test::demo_npc_cells;
using std::chrono::seconds;
using tol::test::Box;
using tol::test::ColourBox;
using tol::test::Picture;
using tol::test::Point;
using tol::test::ReadText;
using Player = tol::test::DemoPlayer;

// The red potion's and the flame heart's flat icons (tools/demo_pictures_items.cpp).
constexpr uint32_t kRedPotion = 0xE03030, kFlameHeart = 0xA0D040;
// How much of a 24 x 24 icon a window must show for it to count as shown.
constexpr int kIconShown = 24 * 24 / 2;
// The demo's buttons are 42 x 20 pictures (tools/demo_folder.cpp): a click goes to the
// middle of one whose corner a window puts at (x, y).
constexpr int kButtonMidX = 21, kButtonMidY = 10;
constexpr uint32_t kButton = tol::tools::kDemoButtonColour & 0xFFFFFFu;
// On a fresh layout the inventory (Alt+E) is at (0, 120), 280 x 120; its tabs are a
// strip 20 x 82 below its 17-pixel title, three tabs high: the third, the other items,
// is clicked in its middle.
constexpr Box kInventory{0, 120, 280, 240};
constexpr Point kOtherItemsTab{10, 120 + 17 + 82 * 5 / 6};
// The conversion's two windows on a fresh layout: what can change at (0, 120), what is
// to change at (280, 280), with its Trade button at (w - 106, h - 24).
constexpr Box kCanChange{0, 120, 280, 432};
constexpr Box kToChange{280, 280, 560, 432};
constexpr Point kTrade{280 + 280 - 106 + kButtonMidX, 280 + 152 - 24 + kButtonMidY};
// The hearts Tam hands out (tools/demo_server_trade.cpp).
constexpr int kHearts = 3;
// The question Trade asks (tools/demo_msg_strings.cpp), shown in a 280 x 120 box at
// (185, 180) of the screen's middle 640 x 480, its Yes button (the OK picture) at
// (189, 96); Enter would answer No.
constexpr const char* kQuestion = "The items combined are used up. Go on?";

class ConversionDemo : public tol::test::DemoClient {
public:
    ConversionDemo() : DemoClient("tol_demo_conversion_e2e_") {}
    std::string Errors() const { return ReadText(Folder() / "stderr.txt"); }
    // Until the error output holds what, while the client runs.
    bool WaitForError(const std::string& what, seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (Errors().find(what) != std::string::npos) return true;
            if (!ClientRuns()) return false;
            tol::test::LetFramesPass(6);
        }
        return false;
    }
};

// The key pressed until the colour is gone from the area; whether it went.
bool HiddenAfterKey(Player& player, const std::string& keys, const std::string& shot, uint32_t colour, Box area) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!player.Keys(keys)) return false;
        for (int look = 0; look < 6; ++look) {
            tol::test::LetFramesPass(30);
            const std::optional<Picture> p = player.Capture(shot);
            if (p && ColourBox(*p, colour, area.x0, area.y0, area.x1, area.y1).count == 0) return true;
        }
    }
    return false;
}

// The pixels of the box, grown by margin on each side, that differ between the pictures.
int ChangedAround(const Picture& a, const Picture& b, Box box, int margin) {
    int n = 0;
    for (int y = std::max(box.y0 - margin, 0); y <= std::min(box.y1 + margin, a.height - 1); ++y)
        for (int x = std::max(box.x0 - margin, 0); x <= std::min(box.x1 + margin, a.width - 1); ++x)
            if (a.At(x, y) != b.At(x, y)) ++n;
    return n;
}

}  // namespace

TEST(DemoConversion, TamTurnsTheHeartsIntoPotionsAndOnlyTheQuestionIsABox) {
    TOL_NEED_XINPUT();
    ConversionDemo demo;
    std::optional<Player> on = tol::test::PlayerOnTheMap(demo, "demo_conversion_");
    ASSERT_TRUE(on.has_value()) << demo.Trace();
    Player& player = *on;
    const int W = player.Width(), H = player.Height();

    // The inventory before: the potions' cell, kept to see their count change; then
    // closed, as the conversion's first window opens where it is.
    const std::optional<Picture> before = player.ShownAfterKey("alt+e", "inventory_before", kRedPotion, kInventory);
    ASSERT_TRUE(before.has_value()) << "no potion in the inventory";
    const Box potions = ColourBox(*before, kRedPotion, kInventory.x0, kInventory.y0, kInventory.x1, kInventory.y1);
    ASSERT_TRUE(HiddenAfterKey(player, "alt+e", "inventory_closed", kRedPotion, kInventory))
        << "the inventory did not close";

    // Tam: his say, closed with Enter; the conversion's two windows then open.
    ASSERT_TRUE(player.Contact("zone -> 0x07E3", kAlchemist)) << demo.Trace();
    ASSERT_TRUE(player.PressUntil("Return", "zone <- 0x0146", player.Mark("zone <- 0x0146"))) << demo.Trace();

    // His hearts, dragged from what can change to what is to change; the amount dialog
    // (182 x 46 at (200, 200) of the 640 x 480 layout, its OK button a plain demo button
    // on the list's white) asks how many of the three. A drag a loaded client lost brings
    // no dialog: it is dragged again, and no key is typed into the game.
    const Box amount{(W - 640) / 2 + 200, 200 * H / 480, (W - 640) / 2 + 200 + 181, 200 * H / 480 + 45};
    Box toChange{};
    for (int attempt = 0; attempt < 3 && toChange.count < kIconShown; ++attempt) {
        tol::test::LetFramesPass(60);
        const std::optional<Picture> list = player.Capture("conversion_list");
        ASSERT_TRUE(list.has_value());
        toChange = ColourBox(*list, kFlameHeart, kToChange.x0, kToChange.y0, kToChange.x1, kToChange.y1);
        if (toChange.count >= kIconShown) break;
        const Box hearts = ColourBox(*list, kFlameHeart, kCanChange.x0, kCanChange.y0, kCanChange.x1, kCanChange.y1);
        if (hearts.count < kIconShown) continue;
        ASSERT_TRUE(player.Drag(hearts.Cx(), hearts.Cy(), kToChange.x0 + 140, kToChange.y0 + 40));
        bool asked = false;
        for (int look = 0; look < 6 && !asked; ++look) {
            tol::test::LetFramesPass(20);
            const std::optional<Picture> dropped = player.Capture("conversion_dropped");
            asked = dropped &&
                    ColourBox(*dropped, kButton, amount.x0, amount.y0, amount.x1, amount.y1).count >= 42 * 20 / 2;
        }
        if (asked) {
            ASSERT_TRUE(player.Amount(kHearts));
        }
        tol::test::LetFramesPass(30);
        if (const std::optional<Picture> p = player.Capture("conversion_to_change"))
            toChange = ColourBox(*p, kFlameHeart, kToChange.x0, kToChange.y0, kToChange.x1, kToChange.y1);
    }
    ASSERT_GE(toChange.count, kIconShown) << "the hearts are not in the list of what is to change";

    // Trade asks first; its Yes converts.
    bool asked = false;
    for (int attempt = 0; attempt < 3 && !asked; ++attempt) {
        ASSERT_TRUE(player.Click(kTrade.x, kTrade.y));
        asked = demo.WaitForError(kQuestion, seconds(10));
    }
    ASSERT_TRUE(asked) << "Trade asked nothing\n" << demo.Errors();
    const int boxX = (W - 640) / 2 + 185, boxY = (H - 480) / 2 + 180;
    const size_t sent = player.Mark("zone <- 0x0362"), inventories = player.Mark("zone -> 0x00A3");
    tol::test::LetFramesPass(30);
    player.Capture("conversion_question");
    for (int attempt = 0; attempt < 3 && player.Mark("zone <- 0x0362") == sent; ++attempt) {
        ASSERT_TRUE(player.Click(boxX + 189 + kButtonMidX, boxY + 96 + kButtonMidY));
        player.WaitForMore("zone <- 0x0362", sent, seconds(10));
    }
    ASSERT_GT(player.Mark("zone <- 0x0362"), sent) << "the Yes sent no conversion\n" << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("demo_server: converted 3 items", 0)) << demo.Trace();
    EXPECT_EQ(player.Mark("demo_server: conversion cancelled"), 0u) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("zone -> 0x00A3", inventories)) << demo.Trace();

    // The inventory: the potions' count (5, now 8) is drawn anew in their cell, and the
    // other items hold no heart.
    const std::optional<Picture> after = player.ShownAfterKey("alt+e", "inventory_after", kRedPotion, kInventory);
    ASSERT_TRUE(after.has_value()) << "no potion in the inventory after the conversion";
    const Box potionsAfter = ColourBox(*after, kRedPotion, kInventory.x0, kInventory.y0, kInventory.x1, kInventory.y1);
    EXPECT_EQ(potionsAfter.x0, potions.x0);
    EXPECT_EQ(potionsAfter.y0, potions.y0);
    EXPECT_GE(ChangedAround(*before, *after, potions, 8), 10) << "the potions' count did not change";
    std::optional<Picture> others;
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_TRUE(player.Click(kOtherItemsTab.x, kOtherItemsTab.y));
        tol::test::LetFramesPass(30);
        others = player.Capture("inventory_other_items");
        ASSERT_TRUE(others.has_value());
        if (ColourBox(*others, kRedPotion, kInventory.x0, kInventory.y0, kInventory.x1, kInventory.y1).count == 0)
            break;
    }
    EXPECT_EQ(ColourBox(*others, kRedPotion, kInventory.x0, kInventory.y0, kInventory.x1, kInventory.y1).count, 0)
        << "the other items' tab did not open";
    EXPECT_EQ(ColourBox(*others, kFlameHeart, kInventory.x0, kInventory.y0, kInventory.x1, kInventory.y1).count, 0)
        << "a heart is left in the inventory";

    // The client ran it all: nothing missing, and no box but the question (without a
    // box's display each goes to the error output as a "title: text" line).
    EXPECT_TRUE(demo.ClientRuns()) << demo.Errors();
    const std::string errors = demo.Errors();
    tol::test::ExpectNoMissingFileLine(errors);
    std::stringstream lines(errors);
    int questions = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find(kQuestion) != std::string::npos) {
            ++questions;
            continue;
        }
        EXPECT_TRUE(line.empty()) << "a box: " << line;
    }
    EXPECT_EQ(questions, 1) << errors;
}
