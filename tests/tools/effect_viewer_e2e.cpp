// The effect viewer on the demo folder's map, writing its pictures under the real GL
// device: for a .str-only id, an inline case, a character-copy script, a ring column, a
// waterfall and one id of each script family, some frame shows the player's
// surroundings changed against the picture of the same moment without the id, and no
// file the effects name is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/png_picture.h"
#include "tests/tools/served_demo.h"
#include "tools/demo_effects.h"
#include "tools/effect_families.h"
#include "tools/effect_viewer_options.h"

namespace fs = std::filesystem;

namespace {

using tol::test::Picture;
using tol::test::ReadPngRgb;

// The viewer keeps the player in the middle of the screen; its effects rise above it.
int ChangedAroundThePlayer(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int changed = 0;
    for (int y = std::max(0, a.height / 2 - 160); y < std::min(a.height, a.height / 2 + 60); ++y)
        for (int x = std::max(0, a.width / 2 - 120); x < std::min(a.width, a.width / 2 + 120); ++x)
            if (!tol::test::NearColour(a.At(x, y), b.At(x, y))) ++changed;
    return changed;
}

// A shot and the picture of the same moment without its id or kind.
struct ShotPair {
    Picture shot, empty;
};
std::optional<ShotPair> ReadShotPair(const fs::path& folder, bool prim, int id, int frame) {
    std::optional<Picture> shot = ReadPngRgb((folder / "shots" / tol::tools::EffectShotName(prim, id, frame)).string());
    std::optional<Picture> empty = ReadPngRgb((folder / "shots" / tol::tools::EmptyShotName(prim, id, frame)).string());
    if (!shot || !empty) return std::nullopt;
    return ShotPair{std::move(*shot), std::move(*empty)};
}

// The viewer run to its end in folder; its exit code (-1 when it could not be run).
// limit: seconds before a hung viewer is stopped (a hang guard, not a bound of speed).
int RunViewer(const fs::path& folder, const std::string& args, int limit = 180) {
    const std::string command = "cd '" + folder.string() + "' && TOLCLIENT_CONFIG_DIR='" + folder.string() +
                                "/.config' SDL_AUDIODRIVER=dummy TOLCLIENT_GFX=gl TOLCLIENT_HEADLESS=1 timeout " +
                                std::to_string(limit) + " '" + TOL_BINARY_DIR + "/tools/effect_viewer' " + args +
                                " 2>viewer_stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The viewer's shots of ids on a fresh demo folder: no file they name is missing, and
// some frame of each changes the player's surroundings against the same moment without
// the id.
// Ids of runOnly are shot too but need not show (no missing file, no crash). extra:
// more words for the viewer.
void ExpectShotsAroundThePlayer(const char* prefix, const std::vector<int>& ids,
                                const std::vector<int>& frames = {4, 8, 16}, const std::vector<int>& runOnly = {},
                                const std::string& extra = "") {
    const fs::path folder = tol::test::MakeDemo(prefix);
    ASSERT_FALSE(folder.empty());
    std::string list;
    for (int id : ids) list += (list.empty() ? "" : ",") + std::to_string(id);
    for (int id : runOnly) list += (list.empty() ? "" : ",") + std::to_string(id);
    std::string frameList;
    for (int f : frames) frameList += (frameList.empty() ? "" : ",") + std::to_string(f);
    EXPECT_EQ(RunViewer(folder, "--shots shots --ids " + list + " --frames " + frameList + " " + extra), 0);
    const std::string errors = tol::test::ReadText(folder / "viewer_stderr.txt");
    tol::test::ExpectNoMissingFileLine(errors);

    for (int id : ids) {
        int most = 0;
        for (int frame : frames) {
            const std::optional<ShotPair> pair = ReadShotPair(folder, false, id, frame);
            ASSERT_TRUE(pair.has_value()) << "id " << id << " frame " << frame;
            most = std::max(most, ChangedAroundThePlayer(pair->shot, pair->empty));
        }
        EXPECT_GT(most, 40) << "id " << id << " changes nothing around the player";
    }
    fs::remove_all(folder);
}

// One id per family of the spokes, helix, pillars, pulsing rings and sticks: each shows
// around the player on some frame, and the demo folder holds every file they name.
TEST(EffectViewer, ShotsShowTheSpokeHelixPillarRingAndStickFamilies) {
    ExpectShotsAroundThePlayer("tol_effect_viewer_later_e2e_", {794, 796, 800, 804, 805, 811, 830, 880}, {10, 30, 45});
}

TEST(EffectViewer, ShotsShowStrInlineAndCopyEffectsAroundThePlayer) {
    const int inlineTint = 396;  // tints the master every tick
    const int copy = 166;        // after-images of the master
    ExpectShotsAroundThePlayer("tol_effect_viewer_e2e_", {tol::tools::kDemoStrOnlyEffect, inlineTint, copy});
}

// One id of each of the ring-column and waterfall script families, with the textures
// they name in the demo folder. The ring column's faint rings change too little of the
// viewer's ground to count; it is only run.
TEST(EffectViewer, ShotsShowTheRingColumnAndWaterfallScripts) {
    const int column = 231;     // four tall blue rings
    const int waterfall = 349;  // falling water and its splashes
    ExpectShotsAroundThePlayer("tol_effect_viewer_weather_e2e_", {waterfall}, {4, 8, 16}, {column});
}

// One id of each family of the wave wall, double ring, flat square, counter layer, water
// wall and spark fountain kinds; the orbs and launchers need an offset the viewer does not
// give, and the fountain's sparks take their colours from an owner the viewer has not, so
// they are only run.
TEST(EffectViewer, ShotsShowTheWaterAndWaveFamiliesAroundThePlayer) {
    ExpectShotsAroundThePlayer("tol_effect_viewer_water_e2e_", {832, 831, 829, 839, 758, 821}, {10, 30},
                               {833, 849, 846});
}

// A halo note, falling flakes and a burst of rays. The summoned monster ring stands
// beyond the checked box, and the converging streaks start 70 units out and reach it on
// some of their random draws only: those two are only run.
TEST(EffectViewer, ShotsShowTheSummonGlowStreakAndBurstFamilies) {
    ExpectShotsAroundThePlayer("tol_effect_viewer_summon_e2e_", {856, 857, 895}, {10, 30, 60}, {866, 882});
}

using tol::tools::EffectFamilyGroup;

// The viewer's one id of each family of a group: hits show on the first frames, auras
// and walls build up over the first seconds.
void ExpectFamilyShots(const char* prefix, EffectFamilyGroup group, const std::string& extra = "") {
    std::vector<int> ids;
    for (const tol::tools::EffectFamily& f : tol::tools::kEffectFamilies)
        if (f.group == group) ids.push_back(f.id);
    ASSERT_FALSE(ids.empty());
    ExpectShotsAroundThePlayer(prefix, ids, {2, 6, 12, 30, 40}, {}, extra);
}

TEST(EffectViewer, ShotsShowTheAnimationRingParticleWeatherAndThrownFamilies) {
    ExpectFamilyShots("tol_effect_viewer_family_animation_e2e_", EffectFamilyGroup::Animation);
}

// Bolts and arrows come as many as the skill's level: at level 0 there are none.
TEST(EffectViewer, ShotsShowTheHitAuraBoltArrowSpikeBurstOrbitAndAmbientFamilies) {
    ExpectFamilyShots("tol_effect_viewer_family_missile_e2e_", EffectFamilyGroup::Missile, "--level 3");
}

TEST(EffectViewer, ShotsShowTheMarkerShardBeamCylinderSpriteAndCopyFamilies) {
    ExpectFamilyShots("tol_effect_viewer_family_ground_e2e_", EffectFamilyGroup::Ground);
}

TEST(EffectViewer, ShotsShowTheRingBandCircleSignParticleAndDartFamilies) {
    ExpectFamilyShots("tol_effect_viewer_family_band_e2e_", EffectFamilyGroup::Band);
}

TEST(EffectViewer, ShotsShowTheHealCircleSprayLaunchTargetedAuraAndCounterFamilies) {
    ExpectFamilyShots("tol_effect_viewer_family_around_e2e_", EffectFamilyGroup::Around);
}

// Every effect id, stepped through for three seconds of its frames as the viewer's
// arrows step through them: the demo folder holds every file any of them asks for (a
// missing one would show a box and its stderr line). Four runs of a quarter each.
class EveryEffectId : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(EveryEffectId, FindsEveryFileItAsksFor) {
    const auto [first, last] = GetParam();
    const fs::path folder = tol::test::MakeDemo("tol_effect_viewer_every_id_e2e_");
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(
        RunViewer(folder, "--shots shots --ids " + std::to_string(first) + "-" + std::to_string(last) + " --frames 90",
                  280),
        0);
    tol::test::ExpectNoMissingFileLine(tol::test::ReadText(folder / "viewer_stderr.txt"));
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Ids, EveryEffectId,
                         testing::Values(std::pair{0, 274}, std::pair{275, 549}, std::pair{550, 824},
                                         std::pair{825, 1100}));

// ---- The primitive mode: each kind alone, with the fields its launcher gives it.

// The whole picture below the caption.
int ChangedBelowTheCaption(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int changed = 0;
    for (int y = 20; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!tol::test::NearColour(a.At(x, y), b.At(x, y))) ++changed;
    return changed;
}

// A kind and what launches it in the viewer: a script's name, the effect id of the
// inline case that launches it, or "direct" for the kinds the viewer launches itself
// (1, 10, 11, 19, 20, 22 and 95, which no effect id launches; 74, whose one launcher,
// ScriptEffect340, gives its walls no height). "@x/y/z" is the launch offset a server
// sends: the count of spheres (32) and orbs (145), the id of the actor a beam links to
// (38) or that launches the small effects (151); "#a/b/c" the size, angle and colour
// an owner gives the spark fountain (150). Kind 33 comes by the clouds of 233: the motes of
// ScriptEffect229 on ground of height 0, as the demo map's, never fade in.
struct PrimKindRow {
    int kind;
    std::string launcher;
    int level = 0;      // the skill level its launcher needs to launch it
    bool late = false;  // starts only after 300 frames
};
const std::string kAtTarget = "@0/" + std::to_string(tol::tools::kViewerTargetAid);
const std::string kAtPlayer = "@0/" + std::to_string(tol::tools::kViewerPlayerAid);
const PrimKindRow kPrimKinds[] = {
    {0, "ScriptEffect1"},
    {1, "direct"},
    {2, "ScriptEffect51"},
    {3, "ScriptEffect16"},
    {4, "ScriptEffect16"},
    {5, "ScriptEffect0"},
    {6, "ScriptEffect0"},
    {7, "ScriptEffect7"},
    {8, "ScriptEffect117"},
    {9, "ScriptEffect27"},
    {10, "direct"},
    {11, "direct"},
    {12, "ScriptEffect8"},
    {13, "ScriptEffect0"},
    {14, "ScriptEffect17"},
    {15, "ScriptEffect13"},
    {16, "ScriptEffect9"},
    {17, "direct"},
    {18, "direct"},
    {19, "direct"},
    {20, "direct"},
    {21, "ScriptEffect162"},
    {22, "direct"},
    {23, "ScriptEffect54"},
    {24, "ScriptEffect222"},
    {25, "ScriptEffect56"},
    {26, "650"},
    {27, "651"},
    {28, "ScriptEffect201"},
    {29, "ScriptEffect202"},
    {30, "ScriptEffect12"},
    {31, "ScriptEffect223"},
    {32, "ScriptEffect228@3"},
    {33, "233"},
    {34, "226"},
    {35, "ScriptEffect203"},
    {36, "ScriptEffect239"},
    {37, "226"},
    {38, "ScriptEffect232" + kAtTarget},
    {39, "ScriptEffect242"},
    {40, "ScriptEffect163", 0, true},
    {41, "ScriptEffect231"},
    {42, "ScriptEffect249"},
    {43, "227"},
    {44, "262"},
    {45, "ScriptEffect264"},
    {46, "ScriptEffect267"},
    {47, "ScriptEffect278"},
    {48, "ScriptEffect277"},
    {49, "ScriptEffect283"},
    {50, "ScriptEffect280"},
    {51, "ScriptEffect302"},
    {52, "ScriptEffect297", 0, true},
    {53, "ScriptEffect298"},
    {54, "300"},
    {55, "303"},
    {56, "439"},
    {57, "ScriptEffect304"},
    {58, "ScriptEffect309"},
    {59, "310"},
    {60, "253"},
    {61, "ScriptEffect336"},
    {62, "ScriptEffect317"},
    {63, "ScriptEffect316"},
    {64, "ScriptEffect318"},
    {65, "ScriptEffect321"},
    {66, "ScriptEffect307"},
    {67, "ScriptEffect326"},
    {68, "ScriptEffect328"},
    {69, "ScriptEffect329"},
    {70, "ScriptEffect330"},
    {71, "ScriptEffect334"},
    {72, "ScriptEffect335"},
    {73, "ScriptEffect339"},
    {74, "direct"},
    {75, "337"},
    {76, "ScriptEffect345"},
    {77, "346"},
    {78, "347"},
    {79, "349"},
    {80, "349"},
    {81, "348"},
    {82, "348"},
    {83, "direct"},
    {84, "ScriptEffect358"},
    {85, "338"},
    {86, "361"},
    {87, "365"},
    {88, "365"},
    {89, "366"},
    {90, "374"},
    {91, "408"},
    {92, "409"},
    {93, "ScriptEffect410"},
    {94, "411"},
    {95, "direct"},
    {96, "411"},
    {97, "ScriptEffect412"},
    {98, "ScriptEffect416"},
    {99, "ScriptEffect418"},
    {100, "ScriptEffect429"},
    {101, "432"},
    {102, "433"},
    {103, "435"},
    {104, "ScriptEffect436"},
    {105, "437"},
    {106, "438"},
    {107, "ScriptEffect487"},
    {108, "488"},
    {109, "503"},
    {110, "343"},
    {111, "ScriptEffect506"},
    {112, "ScriptEffect513"},
    {113, "ScriptEffect514"},
    {114, "ScriptEffect517"},
    {115, "518"},
    {116, "ScriptEffect520"},
    {117, "ScriptEffect522"},
    {118, "537"},
    {119, "547"},
    {120, "ScriptEffect551"},
    {121, "ScriptEffect552"},
    {122, "553"},
    {123, "573"},
    {124, "618"},
    {125, "621", 3},
    {126, "624"},
    {127, "ScriptEffect665"},
    {128, "ScriptEffect689"},
    {129, "703"},
    {130, "ScriptEffect713"},
    {131, "726"},
    {132, "ScriptEffect757"},
    {133, "ScriptEffect787"},
    {134, "791"},
    {135, "794"},
    {136, "796"},
    {137, "718"},
    {138, "direct"},
    {139, "805"},
    {140, "804"},
    {141, "ScriptEffect811"},
    {142, "ScriptEffect821"},
    {143, "827"},
    {144, "830"},
    {145, "833@3"},
    {146, "832"},
    {147, "ScriptEffect758"},
    {148, "ScriptEffect839"},
    {149, "831"},
    {150, "846#20/0/998040"},
    {151, "ScriptEffect849" + kAtPlayer},
    {152, "ScriptEffect851"},
    {153, "ScriptEffect853"},
    {154, "854"},
    {155, "854"},
    {156, "ScriptEffect856"},
    {157, "ScriptEffect857"},
    {158, "880"},
    {159, "882"},
    {160, "883"},
    {161, "831"},
    {162, "ScriptEffect895"},
    {163, "ScriptEffect896"},
    {164, "ScriptEffect897"},
    {165, "ScriptEffect898"},
    {166, "ScriptEffect900"},
    {167, "ScriptEffect901"},
    {168, "ScriptEffect933"},
    {169, "939"},
};

// Kinds that draw nothing by design, launched all the same: 17 only ages, 18 moves and
// grows but has no render, 83 is the illegal id (it reports itself on every tick), and
// 138 has neither process nor render (no effect launches it).
constexpr int kPrimDrawsNothing[] = {17, 18, 83, 138};

// The viewer's primitive mode over the kinds in [first, last] that need that skill
// level and start late or not, in one start.
void ExpectPrimShots(const char* prefix, int first, int last, const std::vector<int>& frames, int level = 0,
                     bool late = false) {
    const fs::path folder = tol::test::MakeDemo(prefix);
    ASSERT_FALSE(folder.empty());
    std::string prims, frameList;
    for (int f : frames) frameList += (frameList.empty() ? "" : ",") + std::to_string(f);
    std::vector<int> kinds;
    for (const PrimKindRow& row : kPrimKinds) {
        if (row.kind < first || row.kind > last || row.level != level || row.late != late) continue;
        prims += (prims.empty() ? "" : ",") + std::to_string(row.kind) + "=" + row.launcher;
        kinds.push_back(row.kind);
    }
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(RunViewer(folder, "--shots shots --frames " + frameList + " --level " + std::to_string(level) +
                                    " --prims " + prims),
              0);
    const std::string errors = tol::test::ReadText(folder / "viewer_stderr.txt");
    tol::test::ExpectNoMissingFileLine(errors);
    if (std::find(kinds.begin(), kinds.end(), 83) != kinds.end()) {
        EXPECT_NE(errors.find("Illegal Effect PrimitiveId 83"), std::string::npos) << "kind 83 was not run";
    }
    for (int kind : kinds) {
        const bool drawsNothing =
            std::find(std::begin(kPrimDrawsNothing), std::end(kPrimDrawsNothing), kind) != std::end(kPrimDrawsNothing);
        int most = 0, mapMoved = 0;
        std::optional<Picture> firstEmpty;
        for (int frame : frames) {
            std::optional<ShotPair> pair = ReadShotPair(folder, true, kind, frame);
            ASSERT_TRUE(pair.has_value()) << "kind " << kind << " frame " << frame;
            most = std::max(most, ChangedBelowTheCaption(pair->shot, pair->empty));
            if (!drawsNothing) continue;
            if (firstEmpty)
                mapMoved = std::max(mapMoved, ChangedBelowTheCaption(*firstEmpty, pair->empty));
            else
                firstEmpty = std::move(pair->empty);
        }
        if (drawsNothing) {
            // Nothing of the kind shows against the picture of the same moment without it,
            // though the map's torch and water move from frame to frame by themselves.
            EXPECT_EQ(most, 0) << "kind " << kind << " draws something";
            EXPECT_GT(mapMoved, 0) << "the map stood still around kind " << kind << ": its check proves nothing";
        } else {
            EXPECT_GT(most, 40) << "kind " << kind << " draws nothing";
        }
    }
    fs::remove_all(folder);
}

const std::vector<int> kPrimFrames = {2, 8, 20, 45, 90, 150};

TEST(EffectViewer, PrimitiveModeShowsEachScreenSpriteRingAndBandKind) {
    ExpectPrimShots("tol_effect_viewer_prims_a_e2e_", 0, 59, kPrimFrames);
}

TEST(EffectViewer, PrimitiveModeShowsEachBoxBeamTrailAndParticleKind) {
    ExpectPrimShots("tol_effect_viewer_prims_b_e2e_", 60, 119, kPrimFrames);
}

TEST(EffectViewer, PrimitiveModeShowsEachDartDomeGlowAndLaterKind) {
    ExpectPrimShots("tol_effect_viewer_prims_c_e2e_", 120, 169, kPrimFrames);
}

// The fireworks' rockets wait 300 frames and more before they rise; the blossoms
// start 200 units over the player's head and fall into the pictures from about frame 400
// on, wherever rand puts them.
TEST(EffectViewer, PrimitiveModeShowsTheKindsThatStartLate) {
    ExpectPrimShots("tol_effect_viewer_prims_late_e2e_", 0, 169, {330, 400, 480, 520, 560}, 0, true);
}

// The veering darts come as many as the skill's level.
TEST(EffectViewer, PrimitiveModeShowsTheVeeringDartsOfASkillLevel) {
    ExpectPrimShots("tol_effect_viewer_prims_level_e2e_", 0, 169, {2, 8, 20}, 3);
}

}  // namespace
