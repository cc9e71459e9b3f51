// The effect viewer on the demo folder's map, writing its pictures under the real GL
// device: for a .str-only id, an inline case, a character-copy script, a ring column, a
// waterfall and one id of each script family, some frame shows the player's
// surroundings changed against the scene with no effect, and no file the effects name
// is missing.
#include <gtest/gtest.h>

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

// The viewer run to its end in folder; its exit code (-1 when it could not be run).
int RunViewer(const fs::path& folder, const std::string& args) {
    const std::string command = "cd '" + folder.string() + "' && TOLCLIENT_CONFIG_DIR='" + folder.string() +
                                "/.config' SDL_AUDIODRIVER=dummy TOLCLIENT_GFX=gl TOLCLIENT_HEADLESS=1 timeout 180 '" +
                                TOL_BINARY_DIR + "/tools/effect_viewer' " + args + " 2>viewer_stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The viewer's shots of ids on a fresh demo folder: no file they name is missing, and
// some frame of each changes the player's surroundings against the scene with no effect.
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
    for (const char* bad : {"Cannot find", "Can't find", "attempt to call a nil value", "Failed!"})
        EXPECT_EQ(errors.find(bad), std::string::npos) << bad << " in:\n" << errors;

    const std::optional<Picture> none = ReadPngRgb((folder / "shots" / tol::tools::kNoEffectShot).string());
    ASSERT_TRUE(none.has_value());
    for (int id : ids) {
        int most = 0;
        for (int frame : frames) {
            const std::optional<Picture> shot =
                ReadPngRgb((folder / "shots" / tol::tools::EffectShotName(false, id, frame)).string());
            ASSERT_TRUE(shot.has_value()) << "id " << id << " frame " << frame;
            most = std::max(most, ChangedAroundThePlayer(*shot, *none));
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

}  // namespace
