// The README's demo paragraph, walked in its order in one run of the client against
// the demo server, as a newcomer tries it: Enter through the server and character
// lists, a click on the ground, the NPCs one after another, a whisper to the guide, the
// cart, the inventory, the world map and the emotion windows, the auction house, the
// mailbox, the booking list's Find, a party with the guide, the messenger and the mini
// map, the guild, the away reply and the escape menu. Each step waits (with a hang
// guard) for the packet the demo server logs for it; at the end the client still runs,
// no crash report was written, and its error output holds no missing-file line and no
// box.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "app/crash_report.h"
#include "tests/support/bmp_picture.h"
#include "tests/tools/booking_list_place.h"
#include "tests/tools/demo_player.h"
#include "tests/tools/served_demo.h"
#include "tests/tools/xinput.h"
#include "tools/demo_server.h"

namespace fs = std::filesystem;

namespace {

using namespace tol::test::demo_npc_cells;
using std::chrono::seconds;
using tol::test::Box;
using tol::test::Cell;
using tol::test::ColourBox;
using tol::test::CountChangedPixels;
using tol::test::DemoPlayer;
using tol::test::Picture;
using tol::test::Point;
using tol::test::ReadText;

// The red potion's flat icon (tools/demo_pictures_items.cpp).
constexpr uint32_t kRedPotion = 0xE03030;
// The demo's buttons are 42 x 20 pictures (tools/demo_folder.cpp): a click goes to the
// middle of one whose corner a window puts at (x, y).
constexpr int kButtonMidX = 21, kButtonMidY = 10;
// A list fades in over a quarter second of the client's clock; a frame after this much
// shows it whole, taking keys.
constexpr std::chrono::milliseconds kFadeIn{400};
// A purchase or sell list (280, 280, 280 x 152 on a fresh layout): its Cancel button.
constexpr Point kListCancel{280 + 280 - 61 + kButtonMidX, 280 + 152 - 24 + kButtonMidY};

class ReadmeWalk : public tol::test::DemoClient {
public:
    ReadmeWalk() : DemoClient("tol_demo_readme_walk_e2e_") {}

    // One Enter where the login waits once the list is whole, again only when the
    // server has not seen the next step after a while.
    bool EnterUntil(const std::string& next) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!WaitFramesAfter(kFadeIn) || !tol::test::PressKeys("Return")) return false;
            if (WaitFor(next, seconds(20))) return true;
        }
        return false;
    }
    std::string Errors() const { return ReadText(Folder() / "stderr.txt"); }
};

// Each of the packets in the log, in turn, within the hang guard.
void ExpectPackets(ReadmeWalk& demo, std::initializer_list<const char*> packets) {
    for (const char* packet : packets) EXPECT_TRUE(demo.WaitFor(packet, seconds(60))) << packet << "\n" << demo.Trace();
}

// Presses a window's key until a picture shows enough of the colour in the area
// (DemoPlayer::ShownAfterKey); the colour's bounds there, empty when it never showed.
Box OpenUntilShown(DemoPlayer& player, const std::string& keys, const std::string& shot, uint32_t colour, Box area) {
    const std::optional<Picture> p = player.ShownAfterKey(keys, shot, colour, area);
    return p ? ColourBox(*p, colour, area.x0, area.y0, area.x1, area.y1) : Box{};
}

// How much of the screen a key changed: a picture before it and one a while after.
int ChangedByKey(DemoPlayer& player, const std::string& keys, const std::string& shot) {
    const std::optional<Picture> before = player.Capture(shot + "_before");
    if (!before || !player.Keys(keys)) return -1;
    tol::test::LetFramesPass(30);
    const std::optional<Picture> after = player.Capture(shot);
    return after ? CountChangedPixels(*before, *after) : -1;
}

// Says a line. Return opens a closed chat line; a sent line leaves it open, and its edit
// along the bottom of the screen is clicked to give it the keys again.
bool Say(DemoPlayer& player, const std::string& text, bool lineOpen = true) {
    if (!(lineOpen ? player.Click(340, player.Height() - 12) : player.Keys("Return"))) return false;
    tol::test::LetFramesPass(18);
    return tol::test::TypeText(text) && player.Keys("Return");
}

}  // namespace

TEST(DemoReadmeWalk, EveryPromiseOfTheDemoParagraphInItsOrder) {
    TOL_NEED_XINPUT();
    ReadmeWalk demo;
    ASSERT_TRUE(demo.Ready());
    demo.KeepShotsAs(std::string(TOL_BINARY_DIR) + "/demo_readme_walk_");

    // "Enter picks the server and the character": the token login, then one Enter at
    // the connection list, the character-server list and the character select.
    {
        SCOPED_TRACE("Enter through the lists");
        ASSERT_TRUE(demo.StartClient({}));
        ASSERT_TRUE(demo.FindWindow()) << demo.Errors();
        ASSERT_TRUE(tol::test::MoveTo(demo.Window(), 20, 20));
        ASSERT_TRUE(demo.EnterUntil("account -> 0x0069")) << demo.Trace();
        ASSERT_TRUE(demo.EnterUntil("char -> 0x006B")) << demo.Trace();
        ASSERT_TRUE(demo.EnterUntil("zone -> 0x0073")) << demo.Trace();
        ExpectPackets(demo,
                      {"account <- 0x0825", "char <- 0x0065", "char <- 0x0066", "char -> 0x0071", "zone <- 0x0889"});
        ASSERT_TRUE(demo.WaitOnTheMap(tol::test::DemoClient::kSettleFrames)) << demo.Errors();
    }
    const std::optional<Picture> first = demo.Shot("map");
    ASSERT_TRUE(first.has_value());
    DemoPlayer player(demo, demo.Window(), first->width, first->height);
    const int W = player.Width(), H = player.Height();
    // Windows placed by the window factory in 640 x 480 terms.
    const auto X = [W](int d) { return (W - 640) / 2 + d; };
    const auto Y = [H](int d) { return d * H / 480; };

    // "a click on the ground walks the character": a free cell a few steps away.
    {
        SCOPED_TRACE("a click on the ground");
        const Cell at = tol::test::PlayerCell(demo.Trace());
        const size_t walks = player.Mark("demo_server: walk ");
        bool walked = false;
        for (const Cell to : {Cell{at.x + 4, at.y}, Cell{at.x - 4, at.y}, Cell{at.x, at.y - 3}, Cell{at.x, at.y + 3}}) {
            const std::optional<Picture> ground = player.Capture("ground");
            ASSERT_TRUE(ground.has_value());
            const Point p = tol::test::CellOnScreen(at, to, W, H);
            if (!player.InOpenMiddle(p) || DemoPlayer::Occupied(*ground, p)) continue;
            ASSERT_TRUE(player.Click(p.x, p.y));
            if ((walked = player.WaitForMore("demo_server: walk ", walks, seconds(20)))) break;
        }
        EXPECT_TRUE(walked) << demo.Trace();
        ExpectPackets(demo, {"zone <- 0x0802", "zone -> 0x0087"});
    }

    // "Teller Vey" talks: her say goes on with Enter, the menu's first line asks a
    // number, and the close button that ends her answer goes with Enter.
    {
        SCOPED_TRACE("Teller Vey");
        ASSERT_TRUE(player.Contact("zone -> 0x00B5", kTeller)) << demo.Trace();
        EXPECT_TRUE(player.PressUntil("Return", "zone <- 0x00B9", player.Mark("zone <- 0x00B9"))) << demo.Trace();
        EXPECT_TRUE(player.WaitForMore("zone -> 0x00B7", 0)) << demo.Trace();
        EXPECT_TRUE(player.PressUntil("Return", "zone <- 0x00B8", player.Mark("zone <- 0x00B8"))) << demo.Trace();
        EXPECT_TRUE(player.WaitForMore("zone -> 0x0142", 0)) << demo.Trace();
        const size_t closes = player.Mark("zone -> 0x00B6");
        ASSERT_TRUE(tol::test::TypeText("7"));
        EXPECT_TRUE(player.PressUntil("Return", "zone <- 0x0143", player.Mark("zone <- 0x0143"))) << demo.Trace();
        EXPECT_TRUE(player.WaitForMore("zone -> 0x00B6", closes)) << demo.Trace();
        EXPECT_TRUE(player.PressUntil("Return", "zone <- 0x0146", player.Mark("zone <- 0x0146"))) << demo.Trace();
    }

    // "a shop ("Keeper Oren")": the buy-or-sell choice (X(185), Y(300)), cancelled.
    {
        SCOPED_TRACE("Keeper Oren");
        ASSERT_TRUE(player.Contact("zone -> 0x00C4", kShopkeeper)) << demo.Trace();
        ASSERT_TRUE(player.Click(X(185) + 234 + kButtonMidX, Y(300) + 96 + kButtonMidY));
    }

    // "a quest giver ("Hunter Bram")": his say, then the quest; Enter closes the say.
    {
        SCOPED_TRACE("Hunter Bram");
        ASSERT_TRUE(player.Contact("zone -> 0x02B3", kQuestGiver)) << demo.Trace();
        EXPECT_TRUE(player.PressUntil("Return", "zone <- 0x0146", player.Mark("zone <- 0x0146"))) << demo.Trace();
    }

    // "a storage keeper ("Keeper Sela")": the storage (360, 200, 280 x 330) and its Close.
    {
        SCOPED_TRACE("Keeper Sela");
        ASSERT_TRUE(player.Contact("zone -> 0x00F2", kStorageKeeper)) << demo.Trace();
        tol::test::LetFramesPass(30);
        const size_t mark = player.Mark("zone <- 0x0193");
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(player.Click(360 + 280 - 61 + kButtonMidX, 200 + 330 - 24 + kButtonMidY));
            if (player.WaitForMore("zone <- 0x0193", mark, seconds(5))) break;
        }
        EXPECT_GT(player.Mark("zone <- 0x0193"), mark) << "the storage was not closed";
    }

    // "a player's shop ("Vendor Lio")": his goods, and the purchase list's Cancel.
    {
        SCOPED_TRACE("Vendor Lio");
        ASSERT_TRUE(player.Contact("zone -> 0x0800", kVendor)) << demo.Trace();
        tol::test::LetFramesPass(30);
        ASSERT_TRUE(player.Click(kListCancel.x, kListCancel.y));
    }

    // "a trader ("Trader Pim")": his request (the answer window at (200, 200)) refused.
    {
        SCOPED_TRACE("Trader Pim");
        ASSERT_TRUE(player.Contact("zone -> 0x00E5", kTrader)) << demo.Trace();
        tol::test::LetFramesPass(30);
        const size_t mark = player.Mark("zone <- 0x00E6");
        ASSERT_TRUE(player.Click(200 + 234 + kButtonMidX, 200 + 96 + kButtonMidY));
        EXPECT_TRUE(player.WaitForMore("zone <- 0x00E6", mark)) << demo.Trace();
    }

    // "a player's buying store ("Buyer Nell")": what she buys, and the sell list's Cancel.
    {
        SCOPED_TRACE("Buyer Nell");
        ASSERT_TRUE(player.Contact("zone -> 0x0818", kBuyer)) << demo.Trace();
        tol::test::LetFramesPass(30);
        ASSERT_TRUE(player.Click(kListCancel.x, kListCancel.y));
    }

    // "a smith with a making list ("Smith Rune")": his say, closed with Enter, then the
    // list, whose Enter makes its item.
    {
        SCOPED_TRACE("Smith Rune");
        ASSERT_TRUE(player.Contact("zone -> 0x018D", kSmith)) << demo.Trace();
        EXPECT_TRUE(player.PressUntil("Return", "zone <- 0x0146", player.Mark("zone <- 0x0146"))) << demo.Trace();
        EXPECT_TRUE(player.PressUntil("Return", "zone <- 0x018E", player.Mark("zone <- 0x018E"))) << demo.Trace();
        EXPECT_TRUE(player.WaitForMore("demo_server: made item", 0)) << demo.Trace();
        EXPECT_TRUE(player.WaitForMore("zone -> 0x018F", 0)) << demo.Trace();
    }

    // "an alchemist who converts items ("Alchemist Tam")": his say, closed with Enter,
    // then the conversion list (0, 120 .. 560, 432 on a fresh layout), left with its
    // Cancel: open, it would hide the next NPC where the player then stands.
    {
        SCOPED_TRACE("Alchemist Tam");
        ASSERT_TRUE(player.Contact("zone -> 0x07E3", kAlchemist)) << demo.Trace();
        EXPECT_TRUE(player.PressUntil("Return", "zone <- 0x0146", player.Mark("zone <- 0x0146"))) << demo.Trace();
        const std::string cancelled = "demo_server: conversion cancelled";
        const size_t mark = player.Mark(cancelled);
        for (int i = 0; i < 3 && player.Mark(cancelled) == mark; ++i) {
            tol::test::LetFramesPass(30);
            ASSERT_TRUE(player.Click(kListCancel.x, kListCancel.y));
            player.WaitForMore(cancelled, mark, seconds(5));
        }
        EXPECT_GT(player.Mark(cancelled), mark) << "the conversion list was not cancelled\n" << demo.Trace();
    }

    // "Cash Keeper Mira": the goods sold for cash points, and the purchase list's Cancel.
    {
        SCOPED_TRACE("Cash Keeper Mira");
        ASSERT_TRUE(player.Contact("zone -> 0x0287", kCashKeeper)) << demo.Trace();
        tol::test::LetFramesPass(30);
        ASSERT_TRUE(player.Click(kListCancel.x, kListCancel.y));
    }

    // "The character has a cart (Alt+W)": its window (200, 120, 280 x 120) with potions.
    {
        SCOPED_TRACE("the cart");
        EXPECT_GE(OpenUntilShown(player, "alt+w", "cart", kRedPotion, Box{200, 120, 480, 240}).count, 24 * 24 / 2)
            << "no potion in the cart window";
        ASSERT_TRUE(player.Keys("alt+w"));
    }

    // "Alt+E opens the inventory": its window (0, 120, 280 x 120) with the potions.
    {
        SCOPED_TRACE("the inventory");
        EXPECT_GE(OpenUntilShown(player, "alt+e", "inventory", kRedPotion, Box{0, 120, 280, 240}).count, 24 * 24 / 2)
            << "no potion in the inventory";
        ASSERT_TRUE(player.Keys("alt+e"));
    }

    // "Ctrl+, opens the world map": the whole screen, and the key again closes it.
    {
        SCOPED_TRACE("the world map");
        EXPECT_GT(ChangedByKey(player, "ctrl+comma", "world_map"), W * H / 2) << "no world map came up";
        ASSERT_TRUE(player.Keys("ctrl+comma"));
    }

    // "Alt+L and Alt+M the emotion windows": the list and the short-cut editor.
    {
        SCOPED_TRACE("the emotion windows");
        EXPECT_GT(ChangedByKey(player, "alt+l", "emotion_list"), 246 * 330 / 2) << "no emotion list came up";
        EXPECT_GT(ChangedByKey(player, "alt+m", "emotion_editor"), 375 * 260 / 3) << "no short-cut editor came up";
        ASSERT_TRUE(player.Keys("alt+m"));
        ASSERT_TRUE(player.Keys("alt+l"));
    }

    // "saying "auction" opens the auction house", which searches at once.
    {
        SCOPED_TRACE("auction");
        ASSERT_TRUE(Say(player, "auction", false));
        ExpectPackets(demo, {"zone -> 0x025F", "zone <- 0x0251", "zone -> 0x0252"});
    }

    // ""mailbox" the mailbox": the list of the mails.
    {
        SCOPED_TRACE("mailbox");
        ASSERT_TRUE(Say(player, "mailbox"));
        ExpectPackets(demo, {"zone -> 0x0260", "zone <- 0x023F", "zone -> 0x0240"});
    }

    // "the "Demo Guide" answers whispers": Tab goes from the chat line to the whisper
    // box for the guide's name and back; the guide answers. (After the words the server
    // takes from the chat, "auction" and "mailbox": the whisper box keeps the name, and
    // every later line that is not a command goes to the guide.)
    {
        SCOPED_TRACE("a whisper to the Demo Guide");
        ASSERT_TRUE(player.Click(340, player.Height() - 12));
        ASSERT_TRUE(player.Keys("Tab"));
        ASSERT_TRUE(tol::test::TypeText(tol::tools::kDemoWhisperName));
        ASSERT_TRUE(player.Keys("Tab"));
        ASSERT_TRUE(tol::test::TypeText("hi guide"));
        ASSERT_TRUE(player.Keys("Return"));
        ExpectPackets(demo, {"zone <- 0x0096", "zone -> 0x0097"});
    }

    // ""/booking" the party booking list, whose Find lists the demo's advertisers".
    {
        SCOPED_TRACE("/booking");
        ASSERT_TRUE(Say(player, "/booking"));
        tol::test::LetFramesPass(30);
        const tol::test::ScreenPoint find = tol::test::BookingListFindClick();
        ASSERT_TRUE(player.Click(find.x, find.y));
        ExpectPackets(demo, {"zone <- 0x0804", "zone -> 0x0805"});
    }

    // "'/invite "Demo Guide"' makes a party with the guide, who then shows in the
    // messenger (Alt+Z) and on the mini map (Ctrl+Tab)".
    {
        SCOPED_TRACE("the party");
        ASSERT_TRUE(Say(player, "/invite \"Demo Guide\""));
        ExpectPackets(demo, {"zone <- 0x089B", "Demo Guide joins the party", "zone -> 0x00FB", "zone -> 0x0107",
                             "Demo Guide is at"});
        EXPECT_GT(ChangedByKey(player, "alt+z", "messenger"), 140 * 155 / 2) << "no messenger came up";
        EXPECT_GT(ChangedByKey(player, "ctrl+Tab", "mini_map"), 128 * 128 / 4) << "no mini map came up";
    }

    // "Alt+G opens the guild the character leads": its information and members.
    {
        SCOPED_TRACE("the guild");
        ASSERT_TRUE(player.Keys("alt+g"));
        ExpectPackets(demo, {"zone <- 0x014F", "zone -> 0x0154", "zone -> 0x0152"});
        ASSERT_TRUE(player.Keys("alt+g"));
    }

    // ""/automsg" opens the away reply's box": the typed reply kept with Enter.
    {
        SCOPED_TRACE("/automsg");
        const std::optional<Picture> before = player.Capture("automsg_before");
        ASSERT_TRUE(Say(player, "/automsg"));
        tol::test::LetFramesPass(30);
        const std::optional<Picture> open = player.Capture("automsg");
        ASSERT_TRUE(before.has_value() && open.has_value());
        EXPECT_GT(CountChangedPixels(*before, *open), 280 * 48 / 2) << "no reply box came up";
        ASSERT_TRUE(tol::test::TypeText("Back soon"));
        ASSERT_TRUE(player.Keys("Return"));
    }

    // Every line the walk brought to the chat is in English, and the away reply said so.
    demo.ExpectEveryChatLineReadable();
    bool said = false;
    for (const auto& file : fs::directory_iterator(demo.Folder() / "Chat"))
        said |= ReadText(file.path()).find("Answers whispers while you are away.") != std::string::npos;
    EXPECT_TRUE(said) << "no line says the reply is on";

    // "Esc opens the game's menu" with its six buttons; an Esc first closes the chat
    // line the walk left open, and may close a window the walk left open.
    {
        SCOPED_TRACE("the escape menu");
        size_t buttons = 0;
        for (int attempt = 0; attempt < 12 && buttons != 6; ++attempt) {
            ASSERT_TRUE(player.Keys("Escape"));
            const std::optional<Picture> menu = player.Capture("escape_menu");
            ASSERT_TRUE(menu.has_value());
            buttons = tol::test::MenuButtonCentres(*menu).size();
        }
        EXPECT_EQ(buttons, 6u) << "no menu with its six buttons came up";
    }

    // The client ran the whole walk: no crash, nothing missing, and no box (without a
    // box's display each goes to the error output as a "title: text" line).
    EXPECT_TRUE(demo.ClientRuns()) << demo.Errors();
    const std::string errors = demo.Errors();
    tol::test::ExpectNoMissingFileLine(errors);
    EXPECT_EQ(errors.find(kCrashDialogCaption), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(demo.Folder() / kCrashReportFile)) << ReadText(demo.Folder() / kCrashReportFile);
    std::stringstream lines(errors);
    for (std::string line; std::getline(lines, line);) EXPECT_TRUE(line.empty()) << "a box: " << line;
}
