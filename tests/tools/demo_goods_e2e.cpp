// The demo's goods as a player reaches them: the talking NPC's say, menu and inputs
// answered from the keyboard; an orange potion bought from the shop NPC, shown in the
// inventory, stored with the storage keeper and taken back; a trade with the second
// player locked and completed. Each step's packet is read from the demo server's
// log; nothing is missing. An NPC is found where the camera shows its cell, by the
// server's cells of it and of the player; the windows' buttons are clicked where the
// windows' own layout puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/bmp_picture.h"
#include "tests/tools/served_demo.h"
#include "tests/tools/xinput.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using tol::test::NearColour;
using tol::test::Picture;
using tol::test::ReadBmp24;
using tol::test::ReadText;

class GoodsDemo : public tol::test::DemoClient {
public:
    GoodsDemo() : DemoClient("tol_demo_goods_e2e_") {}
};

struct Cell {
    int x, y;
};

// The orange and the red potion's flat icons (tools/demo_pictures_items.cpp).
constexpr uint32_t kOrangePotion = 0xF0A020, kRedPotion = 0xE03030;
// The NPCs' cells (tools/demo_server_world.cpp).
constexpr Cell kTeller{8, 8}, kShopkeeper{20, 12}, kStorageKeeper{22, 16}, kTrader{20, 20}, kVendor{12, 20},
    kCashKeeper{28, 20};
// The demo's buttons are 42 x 20 pictures (tools/demo_folder.cpp): a click goes to
// the middle of one whose corner a window puts at (x, y).
constexpr int kButtonMidX = 21, kButtonMidY = 10;

// The NPCs are cyan (tools/demo_folder.h's kDemoNpcColour, lit).
bool IsNpcPixel(uint32_t rgb) { return (rgb >> 16 & 0xFF) < 100 && (rgb >> 8 & 0xFF) > 150 && (rgb & 0xFF) > 150; }

using Box = tol::test::PixelBox;

// The bounds of the pixels near rgb inside the rectangle [x0, x1) x [y0, y1).
Box ColourBox(const Picture& p, uint32_t rgb, int x0, int y0, int x1, int y1) {
    return tol::test::BoxWhere(p, x0, y0, x1, y1, [&](int x, int y) { return NearColour(p.At(x, y), rgb); });
}

// The cell the player last walked to, as the server logged it; the start cell before.
Cell PlayerCell(const std::string& trace) {
    Cell at{14, 14};  // tools/demo_server.cpp's first character
    const std::string walk = "demo_server: walk ";
    for (size_t p = trace.find(walk); p != std::string::npos; p = trace.find(walk, p + 1)) {
        int fx = 0, fy = 0, tx = 0, ty = 0;
        if (std::sscanf(trace.c_str() + p + walk.size(), "%d,%d -> %d,%d", &fx, &fy, &tx, &ty) == 4) at = {tx, ty};
    }
    return at;
}

struct Point {
    int x, y;
};

// Where the middle of a cell's ground lies on the screen while the camera looks at the
// player standing on his cell. The demo map's view point (tools/session_tables.cpp)
// puts the eye 300 away at latitude -45 and yaw 0, so north is up; the lens opens 7.5
// degrees either side of its axis over half the screen's height; a cell is 5 wide.
Point CellOnScreen(Cell player, Cell cell, int width, int height) {
    const double pi = 3.14159265358979;
    const double east = 5.0 * (cell.x - player.x), north = 5.0 * (cell.y - player.y);
    const double s = std::sqrt(0.5), depth = 300.0 + s * north;
    const double lens = height / 2.0 / std::tan(7.5 * pi / 180.0);
    return {static_cast<int>(std::lround(width / 2.0 + east / depth * lens)),
            static_cast<int>(std::lround(height / 2.0 - s * north / depth * lens))};
}

// The bounds of the NPC colour within a small box over a cell's ground point, where
// the NPC standing on it is drawn.
Box NpcOver(const Picture& p, Point foot) {
    return tol::test::BoxWhere(p, foot.x - 24, foot.y - 48, foot.x + 24, foot.y + 8,
                               [&](int x, int y) { return IsNpcPixel(p.At(x, y)); });
}

size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

class Player {
public:
    Player(GoodsDemo& demo, std::string window, int width, int height)
        : m_demo(demo), m_window(std::move(window)), m_width(width), m_height(height) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::optional<Picture> Capture(const std::string& name) { return m_demo.Shot(name); }
    // Until the log holds one more line of what than it held at the mark (and, for what
    // the server sent, the client has read it: DemoClient::WaitFor).
    bool WaitForMore(const std::string& what, size_t mark, std::chrono::seconds limit = std::chrono::seconds(10)) {
        const auto until = Clock::now() + limit;
        while (Clock::now() < until) {
            if (Occurrences(m_demo.Trace(), what) > mark)
                return !tol::test::DemoClient::IsServerSend(what) ||
                       m_demo.WaitFrames(tol::test::DemoClient::kReadFrames);
            if (!m_demo.ClientRuns()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    size_t Mark(const std::string& what) const { return Occurrences(m_demo.Trace(), what); }
    bool Click(int x, int y) {
        return tol::test::SyncPointer(m_window, m_width, m_height) && tol::test::ClickAt(m_window, x, y);
    }
    bool Drag(int x0, int y0, int x1, int y1) {
        return tol::test::SyncPointer(m_window, m_width, m_height) && tol::test::Drag(m_window, x0, y0, x1, y1);
    }
    bool Keys(const std::string& keys) {
        const bool ok = tol::test::PressKeys(keys);
        tol::test::LetFramesPass(42);
        return ok;
    }
    // The keys pressed until the log holds one more line of what than at the mark, a
    // few tries: a key that comes while a loaded client is still closing the window it
    // went to is lost with it.
    bool PressUntil(const std::string& keys, const std::string& what, size_t mark) {
        for (int i = 0; i < 3; ++i)
            if (Keys(keys) && WaitForMore(what, mark)) return true;
        return false;
    }
    // Clicks the NPC standing on the cell, found over the cell's place on the screen once
    // the view has come to rest, until the server sends what that NPC answers with. An
    // NPC off the screen's open middle is walked toward first; one that something drawn
    // in front of it (the player's cart) keeps hidden for a while is clicked over its
    // cell, where its pick rectangle stands. Any other NPC's say dialog that a click
    // opened goes with Enter, its close button's key (Escape does nothing in it).
    bool Contact(const std::string& answer, Cell npc) {
        const std::string talk = "demo_server: talk to ";
        Box last;
        bool seen = false;  // last holds the figure of the look before
        int hidden = 0;     // looks in a row that found no still figure
        for (int look = 0; look < 60; ++look) {
            const std::optional<Picture> shot = Capture("npcs");
            if (!shot) return false;
            const Cell player = PlayerCell(m_demo.Trace());
            const Point foot = CellOnScreen(player, npc, m_width, m_height);
            if (!InOpenMiddle(foot)) {
                if (!WalkToward(*shot, player, npc)) return false;
                seen = false;
                hidden = 0;
                continue;
            }
            const Box figure = NpcOver(*shot, foot);
            const bool still = seen && figure.count > 0 && figure.x0 == last.x0 && figure.y0 == last.y0 &&
                               figure.x1 == last.x1 && figure.y1 == last.y1;
            last = figure, seen = true;
            const bool covered = !still && ++hidden >= 8;
            if (!still && !covered) {
                tol::test::LetFramesPass(18);
                continue;
            }
            hidden = 0;
            const Point at = covered ? Point{foot.x, foot.y - 16} : Point{figure.Cx(), figure.Cy()};
            const size_t mark = Mark(answer), talks = Mark(talk);
            if (!Click(at.x, at.y)) return false;
            // A far NPC is walked to before it is spoken to.
            if (WaitForMore(answer, mark, std::chrono::seconds(8))) return true;
            if (Mark(talk) > talks) Keys("Return");
            seen = false;
        }
        return false;
    }
    // The part of the screen no window of the demo's covers at the start.
    bool InOpenMiddle(Point p) const {
        return p.x >= m_width / 4 && p.x < m_width - 40 && p.y >= m_height / 5 && p.y < m_height * 4 / 5;
    }
    // Clicks the ground on the way to two cells short of the NPC, as far along as the
    // open middle of the screen shows, where no one stands; true once the server took
    // the walk.
    bool WalkToward(const Picture& shot, Cell player, Cell npc) {
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        const Cell goal{npc.x + 2 * sign(player.x - npc.x), npc.y + 2 * sign(player.y - npc.y)};
        const std::string walk = "demo_server: walk ";
        for (int k = 8; k >= 1; --k) {
            const Cell c{player.x + (goal.x - player.x) * k / 8, player.y + (goal.y - player.y) * k / 8};
            if (c.x == player.x && c.y == player.y) break;
            const Point at = CellOnScreen(player, c, m_width, m_height);
            if (!InOpenMiddle(at) || Occupied(shot, at)) continue;
            const size_t mark = Mark(walk);
            if (!Click(at.x, at.y)) return false;
            if (WaitForMore(walk, mark, std::chrono::seconds(5))) return true;
        }
        return false;
    }
    // Whether an NPC or a monster (magenta) is drawn near the point, where a click would
    // reach it instead of the ground.
    static bool Occupied(const Picture& p, Point at) {
        for (int y = std::max(at.y - 50, 0); y < std::min(at.y + 20, p.height); ++y)
            for (int x = std::max(at.x - 30, 0); x < std::min(at.x + 30, p.width); ++x) {
                const uint32_t rgb = p.At(x, y);
                const bool monster = (rgb >> 16 & 0xFF) > 150 && (rgb >> 8 & 0xFF) < 100 && (rgb & 0xFF) > 150;
                if (monster || IsNpcPixel(rgb)) return true;
            }
        return false;
    }
    // The goods of the icon's colour in a shop's list (the area x0, y0 .. x1, y1 of the
    // shot taken once the list is shown) dragged onto the purchase list at (x, y), n of
    // them; an empty text when done, else what was missing.
    std::string PutOnPurchaseList(const std::string& shot, uint32_t icon, Box area, Point to, int n) {
        tol::test::LetFramesPass(60);
        const std::optional<Picture> goods = Capture(shot);
        if (!goods) return "no shot of the shop";
        const Box offered = ColourBox(*goods, icon, area.x0, area.y0, area.x1, area.y1);
        if (offered.count < 24 * 24 / 2) return "the shop does not list the item";
        if (!Drag(offered.Cx(), offered.Cy(), to.x, to.y)) return "no drag";
        tol::test::LetFramesPass(30);
        Capture(shot + "_dropped");
        return Amount(n) ? "" : "no amount";
    }
    // The amount dialog's count (selected when it opens) replaced by n and confirmed.
    bool Amount(int n) {
        tol::test::LetFramesPass(30);
        for (int i = 0; i < 6; ++i)
            if (!tol::test::PressKeys("BackSpace")) return false;
        return tol::test::TypeText(std::to_string(n)) && Keys("Return");
    }

private:
    GoodsDemo& m_demo;
    std::string m_window;
    int m_width, m_height;
};

// The client on the map, its shots kept beside the test program under the prefix, and
// the player working it; none when the map was not reached.
std::optional<Player> PlayerOnTheMap(GoodsDemo& demo, const std::string& shotsPrefix) {
    if (!demo.Ready() || !demo.EnterMap()) return std::nullopt;
    demo.KeepShotsAs(std::string(TOL_BINARY_DIR) + "/" + shotsPrefix);
    const std::optional<Picture> screen = demo.Shot("first");
    if (!screen) return std::nullopt;
    return Player(demo, demo.Window(), screen->width, screen->height);
}

}  // namespace

TEST(DemoGoods, TalkBuyStoreTakeBackAndTrade) {
    TOL_NEED_XINPUT();
    GoodsDemo demo;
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
    GoodsDemo demo;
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
    GoodsDemo demo;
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
