// The pet and the hunter's quest in the demo, as a player meets them: the pet's card
// shows the pet's picture, the quest the hunter gives shows in the quest window, its
// hunt count rises when a jelly is hit, and nothing is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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

using tol::test::NearColour;
using tol::test::Picture;
using tol::test::ReadBmp24;
using tol::test::ReadText;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct Rect {
    int x, y, w, h;
    bool Holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    int Area() const { return w * h; }
};

// Where the windows open by their ids on a fresh layout (no saved places) of a
// screen w x h: the pet card (88) at its record's default place, the quest window
// (134) at its record's, and the quest detail (135) at its factory place.
Rect PetInfoWnd() { return {150, 100, 280, 160}; }
Rect QuestWnd() { return {0, 120, 280, 200}; }
Rect QuestDetailWnd(int w, int h) { return {(w - 640) / 2 + 10, 50 * h / 480, 350, 375}; }
// The pet card's picture area, the quest window's first row and the detail's close button.
Rect PetPicture() { return {PetInfoWnd().x + 5, PetInfoWnd().y + 21, 90, 134}; }
Rect FirstQuestRow() { return {QuestWnd().x + 88, QuestWnd().y + 18, QuestWnd().w - 110, 40}; }

int ChangedIn(const Picture& a, const Picture& b, const Rect& r) {
    int n = 0;
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, std::min(a.height, b.height)); ++y)
        for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, std::min(a.width, b.width)); ++x)
            if (!NearColour(a.At(x, y), b.At(x, y))) ++n;
    return n;
}

// The demo's NPCs are cyan and its monsters (and the pet, which wears a monster's
// sprite) magenta.
bool IsNpcPixel(uint32_t rgb) { return (rgb >> 16 & 0xFF) < 100 && (rgb >> 8 & 0xFF) > 150 && (rgb & 0xFF) > 150; }
bool IsMonsterPixel(uint32_t rgb) { return (rgb >> 16 & 0xFF) > 150 && (rgb >> 8 & 0xFF) < 100 && (rgb & 0xFF) > 150; }

int CountIn(const Picture& p, const Rect& r, bool (*is)(uint32_t)) {
    int n = 0;
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, p.height); ++y)
        for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, p.width); ++x)
            if (is(p.At(x, y))) ++n;
    return n;
}

struct Blob {
    int x, y, count;
};

// The patches of a colour of at least least pixels, each by its centre, nearest to the
// middle of the screen first.
std::vector<Blob> Blobs(const Picture& p, bool (*is)(uint32_t), int least) {
    std::vector<uint8_t> seen(static_cast<size_t>(p.width) * p.height, 0);
    std::vector<Blob> found;
    std::vector<std::pair<int, int>> stack;
    for (int y0 = 0; y0 < p.height; ++y0)
        for (int x0 = 0; x0 < p.width; ++x0) {
            if (seen[static_cast<size_t>(y0) * p.width + x0] || !is(p.At(x0, y0))) continue;
            long sx = 0, sy = 0;
            int n = 0;
            stack.assign(1, {x0, y0});
            seen[static_cast<size_t>(y0) * p.width + x0] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                sx += x, sy += y, ++n;
                // A figure's outline can leave a pixel or two out: near pixels join.
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) continue;
                        uint8_t& s = seen[static_cast<size_t>(ny) * p.width + nx];
                        if (s || !is(p.At(nx, ny))) continue;
                        s = 1;
                        stack.push_back({nx, ny});
                    }
            }
            if (n >= least) found.push_back({static_cast<int>(sx / n), static_cast<int>(sy / n), n});
        }
    const int cx = p.width / 2, cy = p.height / 2;
    std::sort(found.begin(), found.end(), [&](const Blob& a, const Blob& b) {
        return (a.x - cx) * (a.x - cx) + (a.y - cy) * (a.y - cy) < (b.x - cx) * (b.x - cx) + (b.y - cy) * (b.y - cy);
    });
    return found;
}

bool PointAt(const std::string& window, int x, int y) {
    return tol::test::RunXdotool("mousemove --sync --window " + window + " " + std::to_string(x) + " " +
                                 std::to_string(y))
        .has_value();
}

bool DoubleClickAt(const std::string& window, int x, int y) {
    if (!PointAt(window, x, y)) return false;
    tol::test::LetFramesPass(9);
    return tol::test::RunXdotool("click --repeat 2 --delay 120 1").has_value();
}

}  // namespace

TEST(DemoCompanions, ThePetShowsAndTheHuntersQuestCountsItsHunts) {
    TOL_NEED_XINPUT();
    tol::test::DemoClient demo("tol_demo_companions_e2e_");
    // The map, then the pet's record; the pointer out of the way, where no name shows
    // over the windows.
    const std::optional<Picture> map = demo.OpenOnTheMap(tol::test::MapOpening()
                                                             .WaitingFor({"zone -> 0x0073", "zone -> 0x01A2"})
                                                             .KeepingShotsAs("demo_companions_")
                                                             .FirstShot("map")
                                                             .PointerAside());
    ASSERT_TRUE(map.has_value()) << demo.Trace();
    auto shoot = [&](const char* name) { return demo.Shot(name); };
    const int width = map->width, height = map->height;

    // Alt+J: the pet's card with the pet's own sprite in its picture area (the demo
    // has no illustration of it).
    ASSERT_TRUE(tol::test::PressKeys("alt+j"));
    tol::test::LetFramesPass(60);
    const std::optional<Picture> pet = shoot("pet");
    ASSERT_TRUE(pet.has_value());
    EXPECT_GT(ChangedIn(*map, *pet, PetInfoWnd()), PetInfoWnd().Area() / 2) << "no pet card came up";
    EXPECT_GT(CountIn(*pet, PetPicture(), IsMonsterPixel), 40) << "no pet in the card's picture";
    ASSERT_TRUE(tol::test::PressKeys("alt+j"));
    tol::test::LetFramesPass(48);

    // Alt+U: the quest window, still without a quest.
    ASSERT_TRUE(tol::test::PressKeys("alt+u"));
    tol::test::LetFramesPass(60);
    const std::optional<Picture> empty = shoot("journal_empty");
    ASSERT_TRUE(empty.has_value());
    EXPECT_GT(ChangedIn(*map, *empty, QuestWnd()), QuestWnd().Area() / 2) << "no quest window came up";

    // The hunter: the NPCs on the screen in turn from the player outwards, until the
    // demo server says the hunter was reached; another one's dialog is closed with Enter.
    bool talked = false;
    for (size_t attempt = 0; attempt < 8 && !talked; ++attempt) {
        const std::optional<Picture> shot = shoot("npcs");
        ASSERT_TRUE(shot.has_value());
        std::vector<Blob> npcs = Blobs(*shot, IsNpcPixel, 30);
        std::erase_if(npcs, [](const Blob& b) { return QuestWnd().Holds(b.x, b.y); });
        if (attempt >= npcs.size()) break;
        const size_t talks = Count(demo.Trace(), "demo_server: talk to ");
        ASSERT_TRUE(tol::test::ClickAt(demo.Window(), npcs[attempt].x, npcs[attempt].y));
        for (int look = 0; look < 600 && Count(demo.Trace(), "demo_server: talk to ") == talks; ++look) Pause(100);
        talked = demo.Trace().find("demo_server: talk to Hunter Bram") != std::string::npos;
        if (!talked) {
            // Enter until the server hears that dialog closed: a loaded client loses a key
            // that comes before the dialog takes the keyboard.
            const size_t closes = Count(demo.Trace(), "zone <- 0x0146");
            bool closed = false;
            for (int press = 0; press < 4 && !closed; ++press) {
                ASSERT_TRUE(tol::test::PressKeys("Return"));
                tol::test::LetFramesPass(48);
                for (int look = 0; look < 50 && !(closed = Count(demo.Trace(), "zone <- 0x0146") > closes); ++look)
                    Pause(100);
            }
            ASSERT_TRUE(closed) << "another NPC's dialog stays open:\n" << demo.Trace();
        }
    }
    ASSERT_TRUE(talked) << "the hunter was not reached:\n" << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x02B3", std::chrono::seconds(60))) << "no quest given:\n" << demo.Trace();
    // Enter presses the close button of the hunter's dialog.
    tol::test::LetFramesPass(48);
    ASSERT_TRUE(tol::test::PressKeys("Return"));
    EXPECT_TRUE(demo.WaitFor("zone <- 0x0146", std::chrono::seconds(60))) << "the dialog was not closed";
    tol::test::LetFramesPass(48);
    const std::optional<Picture> journal = shoot("journal");
    ASSERT_TRUE(journal.has_value());
    EXPECT_GT(ChangedIn(*empty, *journal, FirstQuestRow()), 40) << "the quest does not show in the quest window";

    // A double click on its row opens its detail with the hunt count; the detail's
    // close button takes it off the map again.
    const Rect detail = QuestDetailWnd(width, height);
    const Rect row = FirstQuestRow();
    ASSERT_TRUE(DoubleClickAt(demo.Window(), row.x + 60, row.y + 14));
    tol::test::LetFramesPass(60);
    const std::optional<Picture> before = shoot("detail_before");
    ASSERT_TRUE(before.has_value());
    EXPECT_GT(ChangedIn(*journal, *before, detail), detail.Area() / 2) << "no quest detail came up";
    ASSERT_TRUE(tol::test::ClickAt(demo.Window(), detail.x + detail.w - 10, detail.y + 9));
    tol::test::LetFramesPass(48);

    // A jelly, hit: the monsters away from the player (his pet stands beside him) in
    // turn, each taken from a fresh picture as they wander, until the server counts one.
    bool hunted = false;
    for (int attempt = 0; attempt < 12 && !hunted; ++attempt) {
        const std::optional<Picture> shot = shoot("monsters");
        ASSERT_TRUE(shot.has_value());
        std::vector<Blob> monsters = Blobs(*shot, IsMonsterPixel, 30);
        std::erase_if(monsters, [&](const Blob& b) {
            const int dx = b.x - width / 2, dy = b.y - height / 2;
            return dx * dx + dy * dy < 70 * 70 || QuestWnd().Holds(b.x, b.y);
        });
        if (monsters.empty()) {
            tol::test::LetFramesPass(60);
            continue;
        }
        const Blob& target = monsters[static_cast<size_t>(attempt) % monsters.size()];
        ASSERT_TRUE(tol::test::ClickAt(demo.Window(), target.x, target.y));
        hunted = demo.WaitFor("demo_server: quest hunt 1/", std::chrono::seconds(6));
    }
    ASSERT_TRUE(hunted) << "no jelly was hit:\n" << demo.Trace();
    EXPECT_TRUE(demo.WaitFor("zone -> 0x02B5", std::chrono::seconds(60))) << demo.Trace();
    tol::test::LetFramesPass(60);

    // The same detail again: only its count has changed.
    ASSERT_TRUE(DoubleClickAt(demo.Window(), row.x + 60, row.y + 14));
    tol::test::LetFramesPass(60);
    const std::optional<Picture> after = shoot("detail_after");
    ASSERT_TRUE(after.has_value());
    const int changed = ChangedIn(*before, *after, detail);
    EXPECT_GT(changed, 5) << "the hunt count did not change in the quest detail";
    EXPECT_LT(changed, detail.Area() / 4) << "the quest detail shows something else";

    // What the pet and the quest said in the chat is all in English.
    demo.ExpectEveryChatLineReadable();
    demo.ExpectRunningWithNothingMissing();
}
