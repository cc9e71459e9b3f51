#include "ui/skin_mgr.h"

#include "app/file/res_mgr.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "platform/os/game_path.h"
#include "ui/snap_mgr.h"
#include "ui/window_mgr.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/app_seams_guard.h"
#include "tools/bitmap_writer.h"
#include "tools/demo_folder.h"
#include "tools/zip_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tol::tools::ZipEntry;

// "유저인터페이스\" as the game names it (code page 949) and as the host folder is
// named (UTF-8).
const std::string kUi949 = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";
const std::string kUiHost = "\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4";
// "스킨" in code page 949 and in UTF-8.
const std::string kSkin949 = "\xBD\xBA\xC5\xB2";
const std::string kSkinUtf8 = "\xEC\x8A\xA4\xED\x82\xA8";

// A 32 x 8 colour chart whose every chip tells its place and which chart it is.
uint32_t Chip(int chart, int column, int row) {
    return 0xFF000000u | static_cast<uint32_t>(chart * 50) << 16 | static_cast<uint32_t>(column * 8) << 8 |
           static_cast<uint32_t>(row * 30);
}

std::string Chart(int chart) {
    tol::tools::ArgbImage image{32, 8, {}};
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 32; ++column) image.pixels.push_back(Chip(chart, column, row));
    const auto bytes = tol::tools::WriteBmp24(image);
    return std::string(bytes.begin(), bytes.end());
}

// A game mode that runs the test's body inside its loop: the resolver offers the skin
// only in the game mode.
class BodyGameMode : public CGameMode {
public:
    static inline std::function<void()> body;
    int OnRun() override {
        body();
        g_modeMgr.Quit();
        return 1;
    }
};

void InGameMode(std::function<void()> body) {
    BodyGameMode::body = std::move(body);
    g_modeMgr.RegisterMode(MODE_GAME, [] { return std::make_unique<BodyGameMode>(); });
    g_sysQuit = 0;
    g_modeMgr.Run(MODE_GAME, "test.rsw");
    g_modeMgr.SetRunning();
    g_modeMgr.UnregisterAll();
    // The game mode's start opened its windows; the next mode of the program closes them.
    g_snapMgr.Clear();
    g_windowMgr.RemoveAllWindows();
}

struct Rgb {
    int r = -1, g = -1, b = -1;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << c.r << "," << c.g << "," << c.b; }

Rgb Expected(uint32_t argb) {
    return {static_cast<int>(argb >> 16 & 0xff), static_cast<int>(argb >> 8 & 0xff), static_cast<int>(argb & 0xff)};
}

class SkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetResMgr()->UnloadAll();
        fs::create_directories(folder.host("skin"));
    }
    void TearDown() override { GetResMgr()->UnloadAll(); }

    Rgb ChipOf(CSkinMgr& mgr, int column, int row) {
        Rgb c;
        mgr.GetColorChip(column, row, c.r, c.g, c.b);
        return c;
    }
    void WriteBasicChart() { folder.write("data/texture/" + kUiHost + "/colorchip.bmp", Chart(1)); }

    tol::test::GameFolder folder;
    tol::test::BoxRecorder boxes;
    tol::test::WiredAppSeams seams;  // the resolver asks the skin manager as the program wires it
};

TEST_F(SkinTest, ScanListsFolderAndZipSkins) {
    folder.write("skin/Blue.ZIP", "z");
    folder.write("skin/red.zip", "z");
    folder.write("skin/readme", "x");
    folder.write("skin/notes.zip.txt", "x");
    folder.write("skin/zip", "x");
    folder.write("skin/Green/colorchip.bmp", "x");
    folder.write("skin/Blue/colorchip.bmp", "x");  // a folder and a zip of the same name

    CSkinMgr mgr;
    EXPECT_EQ(mgr.GetWantedSkinName(), "<Basic Skin>");
    mgr.SetWantedSkinName("Blue");
    mgr.ScanSkins();
    struct Row {
        const char* name;
        const char* path;
    };
    const Row rows[] = {
        {"Blue", "..\\..\\skin\\Blue\\"},
        {"Blue", "..\\..\\_tmpskin_\\Blue\\"},
        {"Green", "..\\..\\skin\\Green\\"},
        {"red", "..\\..\\_tmpskin_\\red\\"},
    };
    ASSERT_EQ(mgr.GetSkinCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mgr.GetSkinName(i), rows[i].name) << i;
        EXPECT_EQ(mgr.GetSkinPath(i), rows[i].path) << i;
    }
    // The later of the two with the wanted name.
    EXPECT_EQ(mgr.GetCurSkinIndex(), 1);
    EXPECT_EQ(mgr.GetCurSkinPath(), "..\\..\\_tmpskin_\\Blue\\");

    // A rescan starts over; a wanted name no skin has leaves the basic look.
    mgr.SetWantedSkinName("Purple");
    mgr.ScanSkins();
    EXPECT_EQ(mgr.GetSkinCount(), 4);
    EXPECT_EQ(mgr.GetCurSkinIndex(), -1);
    EXPECT_EQ(mgr.GetCurSkinName(), "<Basic Skin>");
}

TEST_F(SkinTest, WithoutASkinFolderTheBasicLookStays) {
    fs::remove(folder.host("skin"));
    CSkinMgr mgr;
    mgr.ScanSkins();
    EXPECT_EQ(mgr.GetSkinCount(), 0);
    EXPECT_EQ(mgr.GetCurSkinIndex(), -1);
    for (int index : {-1, 0, 5, -7}) {
        EXPECT_EQ(mgr.GetSkinName(index), "<Basic Skin>") << index;
        EXPECT_EQ(mgr.GetSkinPath(index), "<Basic Skin>") << index;
    }
    EXPECT_EQ(mgr.GetCurSkinName(), g_basicSkinName);
    EXPECT_EQ(mgr.GetCurSkinPath(), "<Basic Skin>");
}

TEST_F(SkinTest, SkinNamesAreInTheCodePage) {
    fs::create_directories(folder.host("skin/" + kSkinUtf8));
    ASSERT_TRUE(tol::tools::WriteZip(folder.host("skin/" + kSkinUtf8 + "2.zip"), {{"a.bmp", "a"}}));
    CSkinMgr mgr;
    mgr.SetWantedSkinName(kSkin949);  // as "SkinName" in the options file has it
    mgr.ScanSkins();
    ASSERT_EQ(mgr.GetSkinCount(), 2);
    EXPECT_EQ(mgr.GetCurSkinIndex(), 0);
    EXPECT_EQ(mgr.GetSkinName(1), kSkin949 + "2");
    EXPECT_EQ(mgr.GetCurSkinPath(), "..\\..\\skin\\" + kSkin949 + "\\");
    EXPECT_TRUE(tol::os::ResolveGamePath("data\\texture\\" + mgr.GetCurSkinPath()));
    mgr.SetSkin(1);
    mgr.ExtractZipSkin();
    EXPECT_EQ(folder.read("_tmpskin_/" + kSkinUtf8 + "2/a.bmp"), "a");
    EXPECT_TRUE(tol::os::ResolveGamePath("data\\texture\\" + mgr.GetCurSkinPath() + "a.bmp"));
}

TEST_F(SkinTest, ChangingTheSkinPurgesCachedBitmapsOnly) {
    folder.write("skin/Green/x", "x");
    folder.write("skin/Gold/x", "x");
    folder.write("data/texture/probe.bmp", Chart(1));
    CSkinMgr mgr;
    mgr.ScanSkins();
    ASSERT_EQ(mgr.GetSkinCount(), 2);
    ASSERT_NE(GetResMgr()->Get("probe.bmp"), nullptr);
    fs::remove(folder.host("data/texture/probe.bmp"));
    tol::os::InvalidateGamePathCache();
    auto cached = [] { return GetResMgr()->IsExist("probe.bmp"); };  // only while cached
    ASSERT_TRUE(cached());

    mgr.SetSkin(-1);  // already current
    EXPECT_TRUE(cached());
    mgr.SetSkin(1);
    EXPECT_EQ(mgr.GetCurSkinName(), "Green");
    EXPECT_FALSE(cached());

    folder.write("data/texture/probe.bmp", Chart(1));
    ASSERT_NE(GetResMgr()->Get("probe.bmp"), nullptr);
    fs::remove(folder.host("data/texture/probe.bmp"));
    tol::os::InvalidateGamePathCache();
    mgr.SetSkin(1);
    EXPECT_TRUE(cached());
    mgr.SetSkin(7);  // not in the list: the basic look
    EXPECT_EQ(mgr.GetCurSkinIndex(), -1);
    EXPECT_FALSE(cached());
}

TEST_F(SkinTest, ColourChipsOfTheBasicChart) {
    WriteBasicChart();
    CSkinMgr mgr;
    mgr.ScanSkins();
    struct Row {
        int column, row;
        Rgb rgb;
    };
    const Row rows[] = {
        {2, 2, Expected(Chip(1, 2, 2))},
        {14, 6, Expected(Chip(1, 14, 6))},
        {0, 0, Expected(Chip(1, 0, 0))},
        {31, 7, Expected(Chip(1, 31, 7))},
        {32, 0, {255, 0, 0}},
        {0, 8, {255, 0, 0}},
        {-1, 2, {255, 0, 0}},
    };
    for (const Row& r : rows) EXPECT_EQ(ChipOf(mgr, r.column, r.row), r.rgb) << r.column << "," << r.row;
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SkinTest, WithoutAnyChartEveryChipIsTheOutsideColour) {
    CSkinMgr mgr;
    EXPECT_EQ(ChipOf(mgr, 2, 2), (Rgb{255, 0, 0}));
}

TEST_F(SkinTest, ColourChipsOfAFolderSkinInTheGameMode) {
    WriteBasicChart();
    folder.write("skin/Green/colorchip.bmp", Chart(2));
    folder.write("skin/Plain/other.bmp", "x");  // a skin without a chart of its own
    CSkinMgr& mgr = g_skinMgr;
    mgr.SetWantedSkinName("Green");
    mgr.ScanSkins();
    ASSERT_EQ(mgr.GetCurSkinName(), "Green");
    // The login screens see the basic chart.
    EXPECT_EQ(ChipOf(mgr, 2, 2), Expected(Chip(1, 2, 2)));
    std::vector<Rgb> seen;
    InGameMode([&] {
        GetResMgr()->UnloadType("bmp");
        seen.push_back(ChipOf(mgr, 2, 2));
        seen.push_back(ChipOf(mgr, 14, 6));
        seen.push_back(ChipOf(mgr, 40, 6));
        mgr.SetSkin(1);  // "Plain"
        seen.push_back(ChipOf(mgr, 2, 2));
    });
    const std::vector<Rgb> expected = {Expected(Chip(2, 2, 2)), Expected(Chip(2, 14, 6)), Rgb{255, 0, 0},
                                       Expected(Chip(1, 2, 2))};
    EXPECT_EQ(seen, expected);
    mgr.SetWantedSkinName(g_basicSkinName);
    mgr.ScanSkins();
}

// The demo's folder holds a skin to pick in the graphics options, with a colour chart
// of its own: warm boxes, dark brown outlines.
TEST_F(SkinTest, TheDemoFolderOffersASkinOfItsOwn) {
    ASSERT_TRUE(tol::tools::WriteDemoFolder(tol::os::GameFolder(), ""));
    CSkinMgr& mgr = g_skinMgr;
    mgr.SetWantedSkinName("Dusk");
    mgr.ScanSkins();
    ASSERT_EQ(mgr.GetSkinCount(), 1);
    EXPECT_EQ(mgr.GetCurSkinName(), "Dusk");
    EXPECT_EQ(mgr.GetCurSkinPath(), "..\\..\\skin\\Dusk\\");
    std::vector<Rgb> seen;
    InGameMode([&] {
        GetResMgr()->UnloadType("bmp");
        seen.push_back(ChipOf(mgr, 2, 2));
        seen.push_back(ChipOf(mgr, 14, 6));
    });
    EXPECT_EQ(seen, (std::vector<Rgb>{{0xF4, 0xE4, 0xC8}, {0x5A, 0x3A, 0x20}}));
    mgr.SetWantedSkinName(g_basicSkinName);
    mgr.ScanSkins();
}

TEST_F(SkinTest, AZipSkinUnpacksOnceWhenTheGameModeFirstAsks) {
    WriteBasicChart();
    ASSERT_TRUE(tol::tools::WriteZip(folder.host("skin/Red.Zip"),
                                     {{"colorchip.bmp", Chart(3)}, {"basic_interface/btn.bmp", "b"}}));
    CSkinMgr& mgr = g_skinMgr;
    mgr.SetWantedSkinName("Red");
    mgr.ScanSkins();
    ASSERT_EQ(mgr.GetCurSkinPath(), "..\\..\\_tmpskin_\\Red\\");
    // Nothing is unpacked at the scan, nor outside the game mode.
    EXPECT_EQ(ChipOf(mgr, 2, 2), Expected(Chip(1, 2, 2)));
    EXPECT_FALSE(folder.exists("_tmpskin_"));

    Rgb inGame;
    InGameMode([&] {
        GetResMgr()->UnloadType("bmp");
        inGame = ChipOf(mgr, 2, 2);
    });
    EXPECT_EQ(inGame, Expected(Chip(3, 2, 2)));
    EXPECT_EQ(folder.read("_tmpskin_/Red/basic_interface/btn.bmp"), "b");

    // Unpacked once a run: a copy that went away is not made again.
    fs::remove_all(folder.host("_tmpskin_/Red"));
    tol::os::InvalidateGamePathCache();
    mgr.ExtractZipSkin();
    EXPECT_FALSE(folder.exists("_tmpskin_/Red"));
    mgr.SetWantedSkinName(g_basicSkinName);
    mgr.ScanSkins();
}

TEST_F(SkinTest, AnExistingUnpackFolderIsTakenAsItIs) {
    ASSERT_TRUE(tol::tools::WriteZip(folder.host("skin/red.zip"), {{"colorchip.bmp", Chart(3)}}));
    fs::create_directories(folder.host("_tmpskin_/red"));
    CSkinMgr mgr;
    mgr.SetWantedSkinName("red");
    mgr.ScanSkins();
    mgr.ExtractZipSkin();
    EXPECT_FALSE(folder.exists("_tmpskin_/red/colorchip.bmp"));
    // The skin was not marked unpacked, so once the folder is gone it unpacks.
    fs::remove_all(folder.host("_tmpskin_/red"));
    tol::os::InvalidateGamePathCache();
    mgr.ExtractZipSkin();
    EXPECT_TRUE(folder.exists("_tmpskin_/red/colorchip.bmp"));
    // Folder skins and the basic look unpack nothing.
    fs::remove_all(folder.host("_tmpskin_"));
    folder.write("skin/folder/x", "x");
    mgr.SetWantedSkinName("folder");
    mgr.ScanSkins();
    mgr.ExtractZipSkin();
    mgr.SetSkin(-1);
    mgr.ExtractZipSkin();
    EXPECT_FALSE(folder.exists("_tmpskin_"));
}

TEST_F(SkinTest, AZipThatReachesOutsideItsFolderIsNotUnpacked) {
    WriteBasicChart();
    for (const char* evil : {"../../escaped.bmp", "/tmp/tolclient-abs.bmp", "..\\..\\escaped.bmp"}) {
        ASSERT_TRUE(tol::tools::WriteZip(folder.host("skin/evil.zip"), {{"colorchip.bmp", Chart(4)}, {evil, "e"}}));
        CSkinMgr mgr;
        mgr.SetWantedSkinName("evil");
        mgr.ScanSkins();
        mgr.ExtractZipSkin();
        EXPECT_TRUE(fs::is_empty(folder.host("_tmpskin_/evil"))) << evil;
        EXPECT_FALSE(folder.exists("../escaped.bmp"));
        EXPECT_FALSE(folder.exists("escaped.bmp"));
        EXPECT_FALSE(fs::exists("/tmp/tolclient-abs.bmp"));
        // Marked unpacked all the same: the resolver falls back to the basic chart.
        mgr.ExtractZipSkin();
        EXPECT_TRUE(fs::is_empty(folder.host("_tmpskin_/evil")));
        fs::remove_all(folder.host("_tmpskin_"));
    }
}

TEST_F(SkinTest, TheUnpackedCopiesGoAtTheEnd) {
    ASSERT_TRUE(tol::tools::WriteZip(folder.host("skin/red.zip"), {{"a/b.bmp", "x"}}));
    {
        CSkinMgr mgr;
        mgr.SetWantedSkinName("red");
        mgr.ScanSkins();
        mgr.ExtractZipSkin();
        ASSERT_TRUE(folder.exists("_tmpskin_/red/a/b.bmp"));
    }
    EXPECT_FALSE(folder.exists("_tmpskin_"));
    EXPECT_TRUE(folder.exists("skin/red.zip"));
    // Left over from an earlier run: also removed.
    folder.write("_tmpskin_/old/x.bmp", "x");
    {
        CSkinMgr mgr;
        mgr.ScanSkins();
    }
    EXPECT_FALSE(folder.exists("_tmpskin_"));
}

TEST_F(SkinTest, TheResolverAsksTheSkinManager) {
    folder.write("skin/Green/x", "x");
    g_skinMgr.SetWantedSkinName("Green");
    g_skinMgr.ScanSkins();
    tol::test::WiredAppSeams wired;  // the resolver's entries as the program wires them
    const AppUISeam& s = GetAppUISeam();
    ASSERT_TRUE(s.skinCount && s.isSkinSelected && s.extractZipSkin && s.curSkinPath);
    EXPECT_EQ(s.skinCount(), 1);
    EXPECT_TRUE(s.isSkinSelected());
    EXPECT_EQ(s.curSkinPath(), "..\\..\\skin\\Green\\");
    g_skinMgr.SetSkin(-1);
    EXPECT_FALSE(s.isSkinSelected());
    fs::remove_all(folder.host("skin"));
    g_skinMgr.SetWantedSkinName(g_basicSkinName);
    g_skinMgr.ScanSkins();
    EXPECT_EQ(s.skinCount(), 0);
}

}  // namespace
