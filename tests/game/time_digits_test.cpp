// The elapsed time of a time-attack rank: the glyphs shown for a time, most significant
// first with ":" between the parts, centred in steps of 40 pixels at y 40.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_seams.h"
#include "app/file/file_mgr.h"
#include "app/file/res_mgr.h"
#include "game/game_mode.h"
#include "platform/os/clock.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/case_name.h"
#include "tests/support/glyph_font.h"
#include "tests/support/restore_guard.h"
#include "tools/qpak_writer.h"
#include "tools/sprite_writer.h"

namespace {

// "이팩트\TimeFont", below the sprite folder.
const char kTimeFont[] = "data\\sprite\\\xC0\xCC\xC6\xD1\xC6\xAE\\TimeFont";

std::vector<uint8_t> TimeFontArchive() {
    tol::tools::QPakWriter pak;
    tol::test::AddGlyphFont(pak, kTimeFont);  // 0-9 and the colon
    return pak.Build();
}

// One recorded draw. The action picks the glyph: 0 to 9 are the digits and 10 is the colon. Exact
// float comparison works here because the expected positions are whole numbers.
struct Glyph {
    float x, y;
    int action;
    bool operator==(const Glyph&) const = default;
};
void PrintTo(const Glyph& g, std::ostream* out) { *out << g.action << " at (" << g.x << ", " << g.y << ")"; }

struct TimeCase {
    const char* label;
    uint32_t elapsedMs;
    std::vector<Glyph> glyphs;
};
void PrintTo(const TimeCase& c, std::ostream* out) { *out << c.label; }

class ElapsedTime : public ::testing::TestWithParam<TimeCase> {
protected:
    void SetUp() override {
        // Saved before drawSprite is replaced: the lambda below captures this fixture and must not
        // stay in the global seam after it.
        m_restore.Save(GetAppResourceSeam());
        // The archive has to be in the game folder before AddPak can open it by name.
        m_game.write("data.qxf", TimeFontArchive());
        ASSERT_TRUE(g_fileMgr.AddPak("data.qxf"));
        GetAppResourceSeam().drawSprite = [this](float x, float y, CActRes* a, CSprRes* s, int action, int, float,
                                                 float, uint32_t) {
            // A glyph counts only when both its action and its sprite were loaded, so a font that
            // fails to load leaves the list empty and the case fails.
            if (a && s) m_glyphs.push_back({x, y, action});
            return 0;
        };
    }
    void TearDown() override {
        // The clock, the loaded resources and the open archives are global, so each is reset
        // before the next case.
        tol::os::ClearFakeClock();
        GetResMgr()->UnloadAll();
        g_fileMgr.RemoveAllPaks();
    }

    tol::test::RestoreGuard m_restore;
    tol::test::GameFolder m_game;
    CGameMode m_mode;
    std::vector<Glyph> m_glyphs;
};

// Without a renderer the screen is 640 wide: n glyphs start at 320 - 20 n.
TEST_P(ElapsedTime, TheGlyphsOfATimeAreCentredFortyApart) {
    constexpr uint32_t kStart = 100000;
    // The time shown is the clock less the start, so the clock is set to the start plus the case's
    // milliseconds: 105999 for the first case.
    tol::os::SetFakeClock(kStart + GetParam().elapsedMs);
    m_mode.DrawElapsedTime(kStart);
    EXPECT_EQ(m_glyphs, GetParam().glyphs);
}

// 5999 ms shows as "05": part seconds are dropped, not rounded, and each part has two digits.
// Leading parts that are zero are left out, but those after the first shown part stay, so 120000
// ms is "02:00". That is five glyphs, starting at 320 - 100 = 220. 3723000 ms is 3600000 + 120000
// + 3000, or "01:02:03": eight glyphs from 160. With days there are eleven, from 100 to 500.
INSTANTIATE_TEST_SUITE_P(Times, ElapsedTime,
                         ::testing::Values(TimeCase{"Seconds alone", 5999, {{280, 40, 0}, {320, 40, 5}}},
                                           TimeCase{
                                               "Two minutes even",
                                               120000,
                                               {{220, 40, 0}, {260, 40, 2}, {300, 40, 10}, {340, 40, 0}, {380, 40, 0}}},
                                           TimeCase{"An hour two minutes and three seconds",
                                                    3723000,
                                                    {{160, 40, 0},
                                                     {200, 40, 1},
                                                     {240, 40, 10},
                                                     {280, 40, 0},
                                                     {320, 40, 2},
                                                     {360, 40, 10},
                                                     {400, 40, 0},
                                                     {440, 40, 3}}},
                                           TimeCase{"Two days three hours four minutes and five seconds",
                                                    2 * 86400000u + 3 * 3600000u + 4 * 60000u + 5000u,
                                                    {{100, 40, 0},
                                                     {140, 40, 2},
                                                     {180, 40, 10},
                                                     {220, 40, 0},
                                                     {260, 40, 3},
                                                     {300, 40, 10},
                                                     {340, 40, 0},
                                                     {380, 40, 4},
                                                     {420, 40, 10},
                                                     {460, 40, 0},
                                                     {500, 40, 5}}}),
                         tol::test::NameFromLabel(&TimeCase::label));

}  // namespace
