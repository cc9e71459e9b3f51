// The demo's goods as a player reaches them: the talking NPC's say, menu and inputs
// answered from the keyboard; an orange potion bought from the shop NPC, shown in the
// inventory, stored with the storage keeper and taken back; a trade with the second
// player locked and completed. Each step's packet is read from the demo server's
// log; nothing is missing. The NPCs are found on the screen by their colour and tried
// one by one until the one asked for answers; the windows' buttons are clicked where
// the windows' own layout puts them.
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

// The orange potion's flat icon (tools/demo_pictures_items.cpp).
constexpr uint32_t kOrangePotion = 0xF0A020;
// The NPCs' cells (tools/demo_server_world.cpp).
constexpr Cell kTeller{8, 8}, kShopkeeper{20, 12}, kStorageKeeper{22, 16}, kTrader{20, 20};
// The demo's buttons are 42 x 20 pictures (tools/demo_folder.cpp): a click goes to
// the middle of one whose corner a window puts at (x, y).
constexpr int kButtonMidX = 21, kButtonMidY = 10;

// The NPCs are cyan (tools/demo_folder.h's kDemoNpcColour, lit).
bool IsNpcPixel(uint32_t rgb) { return (rgb >> 16 & 0xFF) < 100 && (rgb >> 8 & 0xFF) > 150 && (rgb & 0xFF) > 150; }

struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive
    int count = 0;
    int Cx() const { return (x0 + x1) / 2; }
    int Cy() const { return (y0 + y1) / 2; }
};

// The bounds of the pixels near rgb inside the rectangle [x0, x1) x [y0, y1).
Box ColourBox(const Picture& p, uint32_t rgb, int x0, int y0, int x1, int y1) {
    Box b{p.width, p.height, -1, -1, 0};
    for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x) {
            if (!NearColour(p.At(x, y), rgb)) continue;
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x);
            b.y1 = std::max(b.y1, y);
            ++b.count;
        }
    return b;
}

// The NPC figures on the screen: groups of NPC pixels of a 16-pixel grid, merged
// with their neighbours, nearest the middle of the screen first.
std::vector<Box> NpcFigures(const Picture& p) {
    constexpr int kGrid = 16;
    const int cols = (p.width + kGrid - 1) / kGrid, rows = (p.height + kGrid - 1) / kGrid;
    std::vector<int> count(static_cast<size_t>(cols * rows), 0);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (IsNpcPixel(p.At(x, y))) ++count[static_cast<size_t>(y / kGrid * cols + x / kGrid)];
    std::vector<int> group(count.size(), -1);
    std::vector<Box> figures;
    for (int start = 0; start < cols * rows; ++start) {
        if (count[static_cast<size_t>(start)] < 8 || group[static_cast<size_t>(start)] >= 0) continue;
        Box b{p.width, p.height, -1, -1, 0};
        std::vector<int> todo = {start};
        group[static_cast<size_t>(start)] = static_cast<int>(figures.size());
        while (!todo.empty()) {
            const int cell = todo.back();
            todo.pop_back();
            const int cx = cell % cols, cy = cell / cols;
            b.x0 = std::min(b.x0, cx * kGrid);
            b.y0 = std::min(b.y0, cy * kGrid);
            b.x1 = std::max(b.x1, cx * kGrid + kGrid - 1);
            b.y1 = std::max(b.y1, cy * kGrid + kGrid - 1);
            b.count += count[static_cast<size_t>(cell)];
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = cx + dx, ny = cy + dy;
                    if (nx < 0 || ny < 0 || nx >= cols || ny >= rows) continue;
                    const int next = ny * cols + nx;
                    if (count[static_cast<size_t>(next)] < 8 || group[static_cast<size_t>(next)] >= 0) continue;
                    group[static_cast<size_t>(next)] = static_cast<int>(figures.size());
                    todo.push_back(next);
                }
        }
        if (b.count >= 60) figures.push_back(b);
    }
    const int mx = p.width / 2, my = p.height / 2;
    std::sort(figures.begin(), figures.end(), [&](const Box& a, const Box& b) {
        return std::abs(a.Cx() - mx) + std::abs(a.Cy() - my) < std::abs(b.Cx() - mx) + std::abs(b.Cy() - my);
    });
    return figures;
}

// The cell the player last walked to, as the server logged it; the start cell before.
Cell PlayerCell(const std::string& trace) {
    Cell at{16, 16};  // tools/demo_server.h's DemoCharacter
    const std::string walk = "demo_server: walk ";
    for (size_t p = trace.find(walk); p != std::string::npos; p = trace.find(walk, p + 1)) {
        int fx = 0, fy = 0, tx = 0, ty = 0;
        if (std::sscanf(trace.c_str() + p + walk.size(), "%d,%d -> %d,%d", &fx, &fy, &tx, &ty) == 4) at = {tx, ty};
    }
    return at;
}

// The figures in the order of how well they lie toward the NPC's cell from the player,
// who stands in the middle of the screen: east to the right, north up.
void OrderToward(std::vector<Box>& figures, const Picture& p, Cell player, Cell npc) {
    const double want = std::atan2(-(npc.y - player.y), npc.x - player.x);
    auto off = [&](const Box& b) {
        const double d = std::abs(std::atan2(b.Cy() - p.height / 2, b.Cx() - p.width / 2) - want);
        return std::min(d, 2 * 3.14159265358979 - d);
    };
    std::stable_sort(figures.begin(), figures.end(), [&](const Box& a, const Box& b) { return off(a) < off(b); });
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

    std::optional<Picture> Capture(const std::string& name) {
        const fs::path path = m_demo.Folder() / (name + ".bmp");
        std::optional<Picture> shot;
        if (tol::test::CaptureWindow(m_window, path.string())) shot = ReadBmp24(path.string());
        std::error_code ec;
        fs::copy_file(path, std::string(TOL_BINARY_DIR) + "/demo_goods_" + name + ".bmp",
                      fs::copy_options::overwrite_existing, ec);
        return shot;
    }
    // Until the log holds one more line of what than it held at the mark.
    bool WaitForMore(const std::string& what, size_t mark, std::chrono::seconds limit = std::chrono::seconds(10)) {
        const auto until = Clock::now() + limit;
        while (Clock::now() < until) {
            if (Occurrences(m_demo.Trace(), what) > mark) return true;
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
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        return ok;
    }
    // Clicks the NPC figures until the server sends what the wanted NPC answers with;
    // one that was not the NPC asked for has its windows closed again.
    bool Contact(const std::string& answer, Cell npc) {
        for (int round = 0; round < 12; ++round) {
            const std::optional<Picture> shot = Capture("npcs");
            if (!shot) return false;
            std::vector<Box> figures = NpcFigures(*shot);
            OrderToward(figures, *shot, PlayerCell(m_demo.Trace()), npc);
            if (static_cast<size_t>(round) >= figures.size() + 4) return false;
            if (figures.empty()) continue;
            const Box& figure = figures[static_cast<size_t>(round) % figures.size()];
            const size_t mark = Mark(answer);
            if (!Click(figure.Cx(), figure.Cy())) return false;
            // A far NPC is walked to before it is spoken to.
            if (WaitForMore(answer, mark, std::chrono::seconds(8))) return true;
            // A second Escape with nothing left open would bring up the escape menu.
            Keys("Escape");
        }
        return false;
    }
    // The amount dialog's count (selected when it opens) replaced by n and confirmed.
    bool Amount(int n) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        for (int i = 0; i < 6; ++i)
            if (!tol::test::PressKeys("BackSpace")) return false;
        return tol::test::TypeText(std::to_string(n)) && Keys("Return");
    }

private:
    GoodsDemo& m_demo;
    std::string m_window;
    int m_width, m_height;
};

}  // namespace

TEST(DemoGoods, TalkBuyStoreTakeBackAndTrade) {
    if (!tol::test::XInputAvailable()) GTEST_SKIP() << "needs a display and xdotool";
    GoodsDemo demo;
    ASSERT_TRUE(demo.Ready());
    ASSERT_TRUE(demo.StartClient());
    ASSERT_TRUE(demo.WaitFor("zone -> 0x0073", std::chrono::seconds(60))) << demo.Trace();
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const std::optional<std::string> window = tol::test::FindClientWindow(demo.Pid(), std::chrono::seconds(5));
    ASSERT_TRUE(window.has_value());
    const fs::path first = demo.Folder() / "first.bmp";
    ASSERT_TRUE(tol::test::CaptureWindow(*window, first.string()));
    const std::optional<Picture> screen = ReadBmp24(first.string());
    ASSERT_TRUE(screen.has_value());
    const int W = screen->width, H = screen->height;
    // Windows placed by the window factory in 640 x 480 terms.
    const auto X = [W](int d) { return (W - 640) / 2 + d; };
    const auto Y = [H](int d) { return d * H / 480; };
    Player player(demo, *window, W, H);

    // The teller: its say goes on with Enter, its menu's first line asks a number, its
    // second line a word; Enter answers each and closes the dialog at its end.
    ASSERT_TRUE(player.Contact("zone -> 0x00B5", kTeller)) << demo.Trace();
    size_t mark = player.Mark("zone <- 0x00B9");
    ASSERT_TRUE(player.Keys("Return"));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x00B9", mark)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("zone -> 0x00B7", 0)) << demo.Trace();
    mark = player.Mark("zone <- 0x00B8");
    ASSERT_TRUE(player.Keys("Return"));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x00B8", mark)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("zone -> 0x0142", 0)) << demo.Trace();
    mark = player.Mark("zone <- 0x0143");
    ASSERT_TRUE(tol::test::TypeText("42"));
    ASSERT_TRUE(player.Keys("Return"));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x0143", mark)) << demo.Trace();
    mark = player.Mark("zone <- 0x0146");
    ASSERT_TRUE(player.Keys("Return"));  // the close button
    EXPECT_TRUE(player.WaitForMore("zone <- 0x0146", mark)) << demo.Trace();

    ASSERT_TRUE(player.Contact("zone -> 0x00B5", kTeller)) << demo.Trace();
    ASSERT_TRUE(player.Keys("Return"));
    EXPECT_TRUE(player.WaitForMore("zone -> 0x00B7", 1)) << demo.Trace();
    mark = player.Mark("zone <- 0x00B8");
    ASSERT_TRUE(player.Keys("Down"));
    ASSERT_TRUE(player.Keys("Return"));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x00B8", mark)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("zone -> 0x01D4", 0)) << demo.Trace();
    mark = player.Mark("zone <- 0x01D5");
    ASSERT_TRUE(tol::test::TypeText("hello"));
    ASSERT_TRUE(player.Keys("Return"));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x01D5", mark)) << demo.Trace();
    mark = player.Mark("zone <- 0x0146");
    ASSERT_TRUE(player.Keys("Return"));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x0146", mark)) << demo.Trace();

    // The shop: Buy in the deal choice (window 182 at (185, 300), its button at
    // (144, 96)); the goods window (0, 120) lists the red potion, then the orange
    // one in its second cell; dropped on the purchase list (280, 280, 280 x 152),
    // whose Buy button sits at (w - 106, h - 24).
    ASSERT_TRUE(player.Contact("zone -> 0x00C4", kShopkeeper)) << demo.Trace();
    mark = player.Mark("zone -> 0x00C6");
    ASSERT_TRUE(player.Click(X(185) + 144 + kButtonMidX, Y(300) + 96 + kButtonMidY));
    ASSERT_TRUE(player.WaitForMore("zone -> 0x00C6", mark)) << demo.Trace();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(player.Drag(40 + 32 + 16, 120 + 17 + 16, 280 + 140, 280 + 76));
    ASSERT_TRUE(player.Amount(1));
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
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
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
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Box carried = findInInventory("to_store");
    ASSERT_GE(carried.count, 24 * 24 / 2) << "the inventory is not open beside the storage";
    mark = player.Mark("zone <- 0x089F");
    // A single potion moves without the amount dialog, either way.
    ASSERT_TRUE(player.Drag(carried.Cx(), carried.Cy(), 360 + 140, 200 + 165));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x089F", mark)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("demo_server: 1 of item 502 into the storage", 0)) << demo.Trace();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::optional<Picture> stored = player.Capture("stored");
    ASSERT_TRUE(stored.has_value());
    const Box kept = ColourBox(*stored, kOrangePotion, 360, 200, 640, 530);
    ASSERT_GE(kept.count, 24 * 24 / 2) << "the potion is not in the storage window";
    mark = player.Mark("zone <- 0x0364");
    ASSERT_TRUE(player.Drag(kept.Cx(), kept.Cy(), 140, 120 + 60));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x0364", mark)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("demo_server: 1 of item 502 out of the storage", 0)) << demo.Trace();
    mark = player.Mark("zone <- 0x0193");
    for (int i = 0; i < 3 && player.Mark("zone <- 0x0193") == mark; ++i) player.Keys("Escape");
    EXPECT_TRUE(player.WaitForMore("zone <- 0x0193", mark)) << "the storage was not closed";

    // The trader: his request's OK (the answer window at (200, 200), OK at (189, 96));
    // the trade window (X(100), Y(100), 560 x 377) locked with OK at (3, h - 23) and,
    // once both offers are locked, completed with the exchange button at (260, h - 23).
    ASSERT_TRUE(player.Contact("zone -> 0x00E5", kTrader)) << demo.Trace();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    mark = player.Mark("zone <- 0x00E6");
    ASSERT_TRUE(player.Click(200 + 189 + kButtonMidX, 200 + 96 + kButtonMidY));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x00E6", mark)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("zone -> 0x080F", 0)) << demo.Trace();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    mark = player.Mark("zone <- 0x00EB");
    ASSERT_TRUE(player.Click(X(100) + 3 + kButtonMidX, Y(100) + 377 - 23 + kButtonMidY));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x00EB", mark)) << demo.Trace();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    mark = player.Mark("zone <- 0x00EF");
    ASSERT_TRUE(player.Click(X(100) + 260 + kButtonMidX, Y(100) + 377 - 23 + kButtonMidY));
    EXPECT_TRUE(player.WaitForMore("zone <- 0x00EF", mark)) << demo.Trace();
    EXPECT_TRUE(player.WaitForMore("demo_server: trade with Trader Pim done", 0)) << demo.Trace();

    EXPECT_TRUE(demo.ClientRuns()) << ReadText(demo.Folder() / "stderr.txt");
    const std::string errors = ReadText(demo.Folder() / "stderr.txt");
    EXPECT_EQ(errors.find("Can't find"), std::string::npos) << errors;
}
