// The demo's skill as a player uses it: Alt+S shows the skill window with Brandish
// Spear's icon, a double-click on the icon chooses the skill and a click on a monster
// uses it; the skill packet goes out, the demo server answers with the hit, and the
// pictures after the answer show the skill's golden burst by the player, where the
// monster stands, against a picture once it is over. No file the effect names is
// missing.
#include <gtest/gtest.h>

#include <algorithm>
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

using tol::test::NearColour;
using tol::test::Picture;
using tol::test::ReadBmp24;
using tol::test::ReadText;

// The skill's icon in the demo folder (tools/demo_pictures_items.cpp).
constexpr uint32_t kSkillIconColour = 0xD0B050;

// The monsters are magenta (tools/demo_folder.h's kDemoMonsterColour), but the map's
// light shades them: red and blue stay high and green low, not the flat colour.
bool IsMonsterPixel(uint32_t rgb) { return (rgb >> 16 & 0xFF) > 150 && (rgb >> 8 & 0xFF) < 100 && (rgb & 0xFF) > 150; }

using Box = tol::test::PixelBox;

// The bounds of the pixels of that colour that the later picture has and the earlier
// one has not.
Box NewPixels(const Picture& p, uint32_t rgb, const Picture& before) {
    const bool same = before.width == p.width && before.height == p.height;
    return tol::test::BoxWhere(p, 0, 0, p.width, p.height, [&](int x, int y) {
        return NearColour(p.At(x, y), rgb) && !(same && NearColour(before.At(x, y), rgb));
    });
}

// One monster: the pixels of the monsters' colour around the one nearest (cx, cy),
// below the top rows (where the windows stand), clear of the skill window and no
// farther than reach.
Box OneMonster(const Picture& p, const Box& skip, int cx, int cy, int reach) {
    int fx = -1, fy = -1;
    long best = static_cast<long>(reach) * reach + 1;
    for (int y = 60; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const bool inSkip = skip.Contains(x, y);
            const long d = static_cast<long>(x - cx) * (x - cx) + static_cast<long>(y - cy) * (y - cy);
            if (!inSkip && d < best && IsMonsterPixel(p.At(x, y))) best = d, fx = x, fy = y;
        }
    if (fx < 0) return Box{p.width, p.height, -1, -1, 0};
    return tol::test::BoxWhere(p, fx - 20, std::max(60, fy - 30), fx + 20, fy + 30,
                               [&](int x, int y) { return IsMonsterPixel(p.At(x, y)); });
}

// Bright warm light, as the skill's burst adds it: red and green high, blue not gone
// (the damage numbers are pure yellow) and below red (white captions are not light),
// up to the cream glow around its ring's white-hot lights.
bool Golden(uint32_t c) {
    const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
              b = static_cast<int>(c & 0xFF);
    return r > 200 && g > 150 && b >= 40 && b < r - 20;
}

// Golden pixels, clear of the skill window, that the other picture has not there; where a
// monster stands in either, the ground it uncovers or covers by walking does not count.
int NewGoldAround(const Picture& after, const Picture& before, const Box& skip) {
    if (after.width != before.width || after.height != before.height) return -1;
    int n = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            if (!skip.Contains(x, y) && Golden(after.At(x, y)) && !Golden(before.At(x, y)) &&
                !IsMonsterPixel(before.At(x, y)) && !IsMonsterPixel(after.At(x, y)))
                ++n;
    return n;
}

bool MoveTo(const std::string& window, int x, int y) {
    const bool ok =
        tol::test::RunXdotool("mousemove --sync --window " + window + " " + std::to_string(x) + " " + std::to_string(y))
            .has_value();
    tol::test::LetFramesPass(7);
    return ok;
}

// The game moves its own pointer by the mouse's motion and holds it inside the window:
// sweeps to the far corners leave both pointers at the window's origin, and moves in
// small steps from there keep them together.
bool SyncPointer(const std::string& window, int width, int height) {
    for (int sweep = 0; sweep < 2; ++sweep) {
        if (!MoveTo(window, width - 1, height - 1)) return false;
        tol::test::LetFramesPass(30);
        if (!MoveTo(window, 0, 0)) return false;
        tol::test::LetFramesPass(30);
    }
    return true;
}

bool StepTo(const std::string& window, int fromX, int fromY, int x, int y, int steps = 12) {
    for (int i = 1; i <= steps; ++i)
        if (!MoveTo(window, fromX + (x - fromX) * i / steps, fromY + (y - fromY) * i / steps)) return false;
    tol::test::LetFramesPass(12);
    return true;
}

}  // namespace

TEST(DemoSkill, UsingTheSkillOnAMonsterSendsItAndShowsItsEffect) {
    TOL_NEED_XINPUT();
    tol::test::DemoClient demo("tol_demo_skill_e2e_");
    // The map loads and the actors arrive.
    const std::optional<Picture> game =
        demo.OpenOnTheMap(tol::test::MapOpening().KeepingShotsAs("demo_skill_").FirstShot("game"));
    ASSERT_TRUE(game.has_value()) << demo.Trace();
    auto capture = [&](const std::string& name) { return demo.Shot(name); };

    // Alt+S, given a few tries: a key that comes while the game still reads the last
    // one's release can be lost, and the key toggles the window.
    Box icon;
    std::optional<Picture> skills;
    for (int attempt = 0; attempt < 3 && icon.count < 24 * 24 / 2; ++attempt) {
        ASSERT_TRUE(tol::test::PressKeys("alt+s"));
        for (int look = 0; look < 8 && icon.count < 24 * 24 / 2; ++look) {
            tol::test::LetFramesPass(30);
            skills = capture("skills");
            if (skills) icon = NewPixels(*skills, kSkillIconColour, *game);
        }
    }
    ASSERT_TRUE(skills.has_value());
    ASSERT_GE(icon.count, 24 * 24 / 2) << "no skill icon in the skill window";

    // A double-click on the icon chooses the skill; a click on a monster uses it.
    ASSERT_TRUE(SyncPointer(demo.Window(), skills->width, skills->height));
    ASSERT_TRUE(StepTo(demo.Window(), 0, 0, icon.Cx(), icon.Cy()));
    ASSERT_TRUE(tol::test::RunXdotool("click --repeat 2 --delay 120 1").has_value());
    tol::test::LetFramesPass(36);
    // The skill window stands around the icon; the monster nearest the player (in the
    // middle) needs the shortest walk into the skill's reach. The monsters wander, and
    // on a slow machine all of them may stand behind the windows at the top for a while:
    // the pictures go on until one is clear of them.
    const Box skillWindow{icon.x0 - 150, icon.y0 - 110, icon.x1 + 410, icon.y1 + 290};
    std::optional<Picture> chosen;
    Box monster;
    for (int look = 0; look < 40 && monster.count <= 20; ++look) {
        if (look > 0) tol::test::LetFramesPass(30);
        chosen = capture("chosen");
        ASSERT_TRUE(chosen.has_value());
        monster = OneMonster(*chosen, skillWindow, chosen->width / 2, chosen->height / 2, chosen->width);
    }
    ASSERT_GT(monster.count, 20) << "no monster on the screen";
    ASSERT_TRUE(StepTo(demo.Window(), icon.Cx(), icon.Cy(), monster.Cx(), monster.Cy()));
    // The monsters wander: the pointer follows the one aimed at, in short steps, until a
    // picture shows it under the pointer.
    int px = monster.Cx(), py = monster.Cy();
    std::optional<Picture> aimed;
    bool onIt = false;
    for (int chase = 0; chase < 16 && !onIt; ++chase) {
        aimed = capture("aimed");
        ASSERT_TRUE(aimed.has_value());
        Box now = OneMonster(*aimed, skillWindow, px, py, 160);
        // On a slow machine it may walk out of reach between two pictures: any other will do.
        if (now.count <= 20) now = OneMonster(*aimed, skillWindow, px, py, aimed->width);
        ASSERT_GT(now.count, 20) << "no monster left on the screen";
        onIt = px >= now.x0 && px <= now.x1 && py >= now.y0 && py <= now.y1;
        if (onIt) break;
        ASSERT_TRUE(StepTo(demo.Window(), px, py, now.Cx(), now.Cy(), 3));
        px = now.Cx(), py = now.Cy();
    }
    ASSERT_TRUE(onIt) << "the pointer never caught up with a monster";
    ASSERT_TRUE(tol::test::RunXdotool("click 1").has_value());

    // The use (level, skill, target) and the server's hit with the skill.
    EXPECT_TRUE(demo.WaitFor("zone <- 0x0438", std::chrono::seconds(60))) << demo.Trace();
    ASSERT_TRUE(demo.WaitFor("zone -> 0x01DE", std::chrono::seconds(60))) << demo.Trace();
    // The burst lives about a second: the pictures taken in it against one taken when
    // it is over. The player may have walked into the skill's range before using it, so
    // the camera has moved since the monster was aimed at; it stands still from here.
    std::vector<Picture> during;
    for (int i = 0; i < 6; ++i) {
        if (std::optional<Picture> after = capture("after_" + std::to_string(i))) during.push_back(*after);
        tol::test::LetFramesPass(9);
    }
    tol::test::LetFramesPass(180);
    const std::optional<Picture> over = capture("over");
    ASSERT_TRUE(over.has_value());
    int most = 0;
    // The burst stands where the monster is, which the windows may hide the player beside.
    for (const Picture& after : during) most = std::max(most, NewGoldAround(after, *over, skillWindow));
    EXPECT_GT(most, 40) << "no golden burst near the player after the skill's hit";

    // What the skill said in the chat is all in English.
    demo.ExpectEveryChatLineReadable();
    demo.ExpectRunningWithNothingMissing();
}
