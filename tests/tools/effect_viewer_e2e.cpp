// The effect viewer on the demo folder's map, writing its pictures under the real GL
// device: for a .str-only id, an inline case and a character-copy script, some frame
// shows the player's surroundings changed against the scene with no effect, and no
// file the effects name is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/png_picture.h"
#include "tests/tools/served_demo.h"
#include "tools/demo_effects.h"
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

TEST(EffectViewer, ShotsShowStrInlineAndCopyEffectsAroundThePlayer) {
    const fs::path folder = tol::test::MakeDemo("tol_effect_viewer_e2e_");
    ASSERT_FALSE(folder.empty());
    const int strOnly = tol::tools::kDemoStrOnlyEffect;
    const int inlineTint = 396;  // tints the master every tick
    const int copy = 166;        // after-images of the master
    const std::string ids = std::to_string(strOnly) + "," + std::to_string(inlineTint) + "," + std::to_string(copy);
    EXPECT_EQ(RunViewer(folder, "--shots shots --ids " + ids + " --frames 4,8,16"), 0);
    const std::string errors = tol::test::ReadText(folder / "viewer_stderr.txt");
    for (const char* bad : {"Cannot find", "Can't find", "attempt to call a nil value", "Failed!"})
        EXPECT_EQ(errors.find(bad), std::string::npos) << bad << " in:\n" << errors;

    const std::optional<Picture> none = ReadPngRgb((folder / "shots" / tol::tools::kNoEffectShot).string());
    ASSERT_TRUE(none.has_value());
    for (int id : {strOnly, inlineTint, copy}) {
        int most = 0;
        for (int frame : {4, 8, 16}) {
            const std::optional<Picture> shot =
                ReadPngRgb((folder / "shots" / tol::tools::EffectShotName(false, id, frame)).string());
            ASSERT_TRUE(shot.has_value()) << "id " << id << " frame " << frame;
            most = std::max(most, ChangedAroundThePlayer(*shot, *none));
        }
        EXPECT_GT(most, 40) << "id " << id << " changes nothing around the player";
    }
    fs::remove_all(folder);
}

TEST(EffectViewer, ShotsShowTheSummonGlowStreakAndBurstFamilies) {
    const fs::path folder = tol::test::MakeDemo("tol_effect_viewer_later_e2e_");
    ASSERT_FALSE(folder.empty());
    // A summoned monster ring, a halo note, falling flakes, converging streaks and a
    // burst of rays.
    const int ids[] = {866, 856, 857, 882, 895};
    std::string list;
    for (int id : ids) list += (list.empty() ? "" : ",") + std::to_string(id);
    EXPECT_EQ(RunViewer(folder, "--shots shots --ids " + list + " --frames 10,30,60"), 0);
    const std::string errors = tol::test::ReadText(folder / "viewer_stderr.txt");
    for (const char* bad : {"Cannot find", "Can't find", "Failed!"})
        EXPECT_EQ(errors.find(bad), std::string::npos) << bad << " in:\n" << errors;
    const std::optional<Picture> none = ReadPngRgb((folder / "shots" / tol::tools::kNoEffectShot).string());
    ASSERT_TRUE(none.has_value());
    for (int id : ids) {
        int most = 0;
        for (int frame : {10, 30, 60}) {
            const std::optional<Picture> shot =
                ReadPngRgb((folder / "shots" / tol::tools::EffectShotName(false, id, frame)).string());
            ASSERT_TRUE(shot.has_value()) << "id " << id << " frame " << frame;
            most = std::max(most, ChangedAroundThePlayer(*shot, *none));
        }
        EXPECT_GT(most, 40) << "id " << id << " changes nothing around the player";
    }
    fs::remove_all(folder);
}

}  // namespace
