// A player on the demo map, for the e2e walks that go to its NPCs: the client's shots,
// the demo server's log read for each step, clicks and drags with the game's pointer
// kept on the mouse's, and an NPC found where the camera shows its cell (by the
// server's cells of it and of the player) and clicked until it answers.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/bmp_picture.h"
#include "tests/tools/served_demo.h"
#include "tests/tools/xinput.h"
#include "tools/demo_flat_pictures.h"

namespace tol::test {

using Box = PixelBox;

struct Cell {
    int x, y;
};

// The NPCs' cells (tools/demo_server_world.cpp).
namespace demo_npc_cells {
inline constexpr Cell kTeller{8, 8}, kShopkeeper{20, 12}, kQuestGiver{16, 10}, kStorageKeeper{22, 16}, kVendor{12, 20},
    kTrader{20, 20}, kBuyer{24, 8}, kSmith{6, 14}, kAlchemist{26, 14}, kCashKeeper{28, 20};
}  // namespace demo_npc_cells

// The NPCs are cyan (tools/demo_folder.h's kDemoNpcColour, lit).
inline bool IsNpcPixel(uint32_t rgb) {
    return (rgb >> 16 & 0xFF) < 100 && (rgb >> 8 & 0xFF) > 150 && (rgb & 0xFF) > 150;
}

// The bounds of the pixels near rgb inside the rectangle [x0, x1) x [y0, y1).
inline Box ColourBox(const Picture& p, uint32_t rgb, int x0, int y0, int x1, int y1) {
    return BoxWhere(p, x0, y0, x1, y1, [&](int x, int y) { return NearColour(p.At(x, y), rgb); });
}

// The cell the player last walked to, as the server logged it; the start cell before.
inline Cell PlayerCell(const std::string& trace) {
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
inline Point CellOnScreen(Cell player, Cell cell, int width, int height) {
    const double pi = 3.14159265358979;
    const double east = 5.0 * (cell.x - player.x), north = 5.0 * (cell.y - player.y);
    const double s = std::sqrt(0.5), depth = 300.0 + s * north;
    const double lens = height / 2.0 / std::tan(7.5 * pi / 180.0);
    return {static_cast<int>(std::lround(width / 2.0 + east / depth * lens)),
            static_cast<int>(std::lround(height / 2.0 - s * north / depth * lens))};
}

// The bounds of the NPC colour within a small box over a cell's ground point, where
// the NPC standing on it is drawn.
inline Box NpcOver(const Picture& p, Point foot) {
    return BoxWhere(p, foot.x - 24, foot.y - 48, foot.x + 24, foot.y + 8,
                    [&](int x, int y) { return IsNpcPixel(p.At(x, y)); });
}

// The rows of the escape menu's buttons on a screen: runs of the plain button colour
// wider than any other demo button, one per row, top to bottom (window points).
inline std::vector<std::pair<int, int>> MenuButtonCentres(const Picture& p) {
    constexpr uint32_t kButton = tol::tools::kDemoButtonColour & 0xFFFFFFu;
    std::vector<std::pair<int, int>> centres;
    for (int y = 0; y < p.height; ++y) {
        int run = 0, start = 0;
        for (int x = 0; x <= p.width; ++x) {
            if (x < p.width && NearColour(p.At(x, y), kButton)) {
                if (run++ == 0) start = x;
                continue;
            }
            if (run > 200 && (centres.empty() || y - centres.back().second > 12))
                centres.push_back({start + run / 2, y + 9});
            run = 0;
        }
    }
    return centres;
}

// The player working the client on the map: what it clicks, drags and presses waits for
// the client's frames, and what it waits for is read from the demo server's log.
class DemoPlayer {
public:
    DemoPlayer(DemoClient& demo, std::string window, int width, int height)
        : m_demo(demo), m_window(std::move(window)), m_width(width), m_height(height) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::optional<Picture> Capture(const std::string& name) { return m_demo.Shot(name); }
    // Until the log holds one more line of what than it held at the mark (and, for what
    // the server sent, the client has read it: DemoClient::WaitFor).
    bool WaitForMore(const std::string& what, size_t mark, std::chrono::seconds limit = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (CountIn(m_demo.Trace(), what) > mark)
                return !DemoClient::IsServerSend(what) || m_demo.WaitFrames(DemoClient::kReadFrames);
            if (!m_demo.ClientRuns()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    size_t Mark(const std::string& what) const { return CountIn(m_demo.Trace(), what); }
    bool Click(int x, int y) { return SyncPointer(m_window, m_width, m_height) && ClickAt(m_window, x, y); }
    bool Drag(int x0, int y0, int x1, int y1) {
        return SyncPointer(m_window, m_width, m_height) && tol::test::Drag(m_window, x0, y0, x1, y1);
    }
    bool Keys(const std::string& keys) {
        const bool ok = PressKeys(keys);
        LetFramesPass(42);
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
        const std::string talk = kTalk;
        Box last;
        bool seen = false;  // last holds the figure of the look before
        int hidden = 0;     // looks in a row that found no still figure
        int blocked = 0;    // looks in a row whose walk toward the NPC was not taken
        m_trail.clear();
        for (int look = 0; look < 60; ++look) {
            const std::optional<Picture> shot = Capture("npcs");
            if (!shot) return Fail("no picture of the NPCs");
            const Cell player = PlayerCell(m_demo.Trace());
            const Point foot = CellOnScreen(player, npc, m_width, m_height);
            // A player on a cell beside the NPC is drawn over it, so its figure never
            // comes to rest: he steps back to two cells from it first.
            const bool beside = std::max(std::abs(player.x - npc.x), std::abs(player.y - npc.y)) <= 1;
            Note("look " + std::to_string(look) + ": player " + std::to_string(player.x) + "," +
                 std::to_string(player.y) + ", NPC's foot at " + std::to_string(foot.x) + "," + std::to_string(foot.y));
            if (!InOpenMiddle(foot) || beside) {
                // A wandering monster can stand on every cell on the way for a while:
                // the next look, once it has moved on, tries again.
                const bool walked = WalkToward(*shot, player, npc);
                Note(walked ? "  walked toward it" : "  no walk toward it was taken");
                if (!walked) {
                    if (!m_demo.ClientRuns() || ++blocked >= 8) return Fail("no walk toward the NPC was taken");
                    LetFramesPass(30);
                } else {
                    blocked = 0;
                }
                seen = false;
                hidden = 0;
                continue;
            }
            const Box figure = NpcOver(*shot, foot);
            const bool still = seen && figure.count > 0 && figure.x0 == last.x0 && figure.y0 == last.y0 &&
                               figure.x1 == last.x1 && figure.y1 == last.y1;
            last = figure, seen = true;
            const bool covered = !still && ++hidden >= 8;
            Note("  figure " + std::to_string(figure.x0) + "," + std::to_string(figure.y0) + " .. " +
                 std::to_string(figure.x1) + "," + std::to_string(figure.y1) + " (" + std::to_string(figure.count) +
                 " pixels)" +
                 (still     ? ", still"
                  : covered ? ", hidden for 8 looks"
                            : ""));
            if (!still && !covered) {
                LetFramesPass(18);
                continue;
            }
            hidden = 0;
            const Point at = covered ? Point{foot.x, foot.y - 16} : Point{figure.Cx(), figure.Cy()};
            const size_t mark = Mark(answer), talks = Mark(talk), closes = Mark(kDialogClosed);
            if (!Click(at.x, at.y)) return Fail("no click on the NPC");
            // A far NPC is walked to before it is spoken to.
            if (WaitForMore(answer, mark, std::chrono::seconds(8))) return true;
            Note("  clicked " + std::to_string(at.x) + "," + std::to_string(at.y) + ": no answer" +
                 (Mark(talk) > talks ? ", another NPC talked" : ""));
            // Another NPC's dialog holds the walks back until the server hears it closed.
            if (Mark(talk) > talks && !CloseDialog(closes)) return Fail("another NPC's dialog stays open");
            seen = false;
        }
        return Fail("no answer after 60 looks");
    }
    // Why a step of the player gave up, on stderr beside the test's own failure.
    bool Fail(const char* why) const {
        std::fprintf(stderr, "demo player: %s (client %s)\n%s", why, m_demo.ClientRuns() ? "running" : "gone",
                     m_trail.c_str());
        return false;
    }
    // A line of what the player saw and did in the step under way, shown when it fails.
    void Note(const std::string& line) { m_trail += "demo player:   " + line + "\n"; }
    // What the server logs when a click starts a talk with an NPC.
    static constexpr const char* kTalk = "demo_server: talk to ";
    // What the server logs when the client closes an NPC's dialog.
    static constexpr const char* kDialogClosed = "zone <- 0x0146";
    // Enter until the server has heard the dialog closed since the mark: a loaded client
    // loses a key that comes before the dialog takes the keyboard, and a dialog with a
    // next page takes one Enter per page.
    bool CloseDialog(size_t mark) {
        for (int i = 0; i < 4; ++i)
            if (Keys("Return") && WaitForMore(kDialogClosed, mark, std::chrono::seconds(5))) return true;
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
        // Along the way first, then a cell to either side of it, where the way itself
        // is taken by someone standing on it.
        const int sideX = -sign(goal.y - player.y), sideY = sign(goal.x - player.x);
        for (const int side : {0, 1, -1})
            for (int k = 8; k >= 1; --k) {
                const Cell c{player.x + (goal.x - player.x) * k / 8 + side * sideX,
                             player.y + (goal.y - player.y) * k / 8 + side * sideY};
                if (c.x == player.x && c.y == player.y) continue;
                const Point at = CellOnScreen(player, c, m_width, m_height);
                if (!InOpenMiddle(at) || Occupied(shot, at)) continue;
                const size_t mark = Mark(walk), talks = Mark(kTalk), closes = Mark(kDialogClosed);
                if (!Click(at.x, at.y)) return false;
                if (WaitForMore(walk, mark, std::chrono::seconds(5))) return true;
                // The click reached an NPC beside the cell: its dialog goes before the next
                // try.
                if (Mark(kTalk) > talks && !CloseDialog(closes)) return false;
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
    // A shot once at least half an icon's worth of the colour shows in the area, with
    // the window's key pressed again when a few looks do not show it (the key toggles
    // the window and can be lost while the game still reads the last one); none when it
    // never did.
    std::optional<Picture> ShownAfterKey(const std::string& keys, const std::string& shot, uint32_t colour, Box area) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!Keys(keys)) return std::nullopt;
            for (int look = 0; look < 6; ++look) {
                LetFramesPass(30);
                std::optional<Picture> p = Capture(shot);
                if (p && ColourBox(*p, colour, area.x0, area.y0, area.x1, area.y1).count >= 24 * 24 / 2) return p;
            }
        }
        return std::nullopt;
    }
    // The goods of the icon's colour in a shop's list (the area x0, y0 .. x1, y1 of the
    // shot taken once the list is shown) dragged onto the purchase list at (x, y), n of
    // them; an empty text when done, else what was missing.
    std::string PutOnPurchaseList(const std::string& shot, uint32_t icon, Box area, Point to, int n) {
        LetFramesPass(60);
        const std::optional<Picture> goods = Capture(shot);
        if (!goods) return "no shot of the shop";
        const Box offered = ColourBox(*goods, icon, area.x0, area.y0, area.x1, area.y1);
        if (offered.count < 24 * 24 / 2) return "the shop does not list the item";
        if (!Drag(offered.Cx(), offered.Cy(), to.x, to.y)) return "no drag";
        LetFramesPass(30);
        Capture(shot + "_dropped");
        return Amount(n) ? "" : "no amount";
    }
    // The amount dialog's count (selected when it opens) replaced by n and confirmed.
    bool Amount(int n) {
        LetFramesPass(30);
        for (int i = 0; i < 6; ++i)
            if (!PressKeys("BackSpace")) return false;
        return TypeText(std::to_string(n)) && Keys("Return");
    }

private:
    DemoClient& m_demo;
    std::string m_trail;  // the step under way, for its failure
    std::string m_window;
    int m_width, m_height;
};

// The client on the map, its shots kept beside the test program under the prefix, and
// the player working it; none when the map was not reached.
inline std::optional<DemoPlayer> PlayerOnTheMap(DemoClient& demo, const std::string& shotsPrefix) {
    const std::optional<Picture> screen = demo.OpenOnTheMap(MapOpening().KeepingShotsAs(shotsPrefix));
    if (!screen) return std::nullopt;
    return DemoPlayer(demo, demo.Window(), screen->width, screen->height);
}

}  // namespace tol::test
