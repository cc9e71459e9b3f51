/*
 * Checks how game files are named, found, read and written, using a temporary game folder and
 * small pak archives built on the spot. CFile normalises a name for reading and can draw on loose
 * files as well as the archives added to g_fileMgr, with g_readFolderFirst deciding which of the
 * two is tried first. Both are global, so the tests of damaged and empty entries build a CFileMgr
 * of their own instead. Each archive has to be written to the folder before AddPak can open it.
 */
#include "app/file/file.h"
#include "app/file/file_mgr.h"

#include "game_folder.h"
#include "tools/qpak_writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using tol::test::BoxRecorder;
using tol::test::GameFolder;
using tol::tools::QPakWriter;

// Gives nullopt when the open fails, so a missing file differs from an empty one, which gives an
// empty string. The text is copied out while f still holds the buffer.
std::optional<std::string> ReadWhole(const std::string& name) {
    CFile f;
    if (!f.Open(name.c_str(), 0)) return std::nullopt;
    return tol::test::AsText(f.GetBuf(), f.GetLength());
}

TEST(NormalizeDataPath, PrefixDriveLetterAndSlashRuns) {
    // A name gets "data\" in front unless it holds a drive letter, in which case whatever stands
    // before the letter is dropped: "x\C:\y" becomes "C:\y". Runs of forward slashes shrink to
    // one, but doubled backslashes stay, and ".." is left for a later step to resolve.
    const std::pair<const char*, const char*> cases[] = {
        {"a.txt", "data\\a.txt"},
        {"sprite\\a.spr", "data\\sprite\\a.spr"},
        {"C:\\temp\\a.txt", "C:\\temp\\a.txt"},
        {"x\\C:\\y", "C:\\y"},
        {"sprite//a.spr", "data\\sprite/a.spr"},
        {"a///b////c", "data\\a/b/c"},
        {"A\\\\B", "data\\A\\\\B"},
        {"..\\_tmpEmblem\\e.ebm", "data\\..\\_tmpEmblem\\e.ebm"},
        {"", "data\\"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(NormalizeDataPath(in), out) << in;
}

TEST(CFile, ReadAndSeekStayInsideTheImage) {
    GameFolder game;
    game.write("data/ten.bin", "0123456789");
    CFile f;
    ASSERT_TRUE(f.Open("ten.bin", 0));
    EXPECT_EQ(f.GetLength(), 10u);
    EXPECT_EQ(f.GetPath(), "data\\ten.bin");
    // The image is followed by zero bytes.
    EXPECT_EQ(f.GetBuf()[10], 0);

    char buf[16] = {};
    ASSERT_TRUE(f.Seek(5, 0));
    // Ten bytes from position 5 would end at 15, past the length of 10. The read is refused whole,
    // not shortened, and the position stays.
    EXPECT_FALSE(f.Read(buf, 10));
    EXPECT_EQ(f.GetPosition(), 5u);
    // In 32 bits 5 + 0xFFFFFFFF wraps round to 4, which a plain comparison of the sum with the
    // length would let through.
    EXPECT_FALSE(f.Read(buf, 0xFFFFFFFFu)) << "a length that wraps the position";
    EXPECT_EQ(f.GetPosition(), 5u);
    ASSERT_TRUE(f.Read(buf, 5));
    EXPECT_EQ(std::string(buf, 5), "56789");

    // The rows run in order, each from the position the last one left, starting at 10. Origins 0,
    // 1 and 2 count from the start, the current position and the end. A refused seek leaves the
    // position at the end, even when the target lies before the start: -20 from 6 fails and gives
    // 10, not 0 or 6.
    struct Seek {
        int32_t distance;
        int origin;
        bool ok;
        uint32_t position;
    } seeks[] = {
        {11, 0, false, 10},  {10, 0, true, 10}, {-1, 2, true, 9}, {-3, 1, true, 6},
        {-20, 1, false, 10}, {1, 2, false, 10}, {0, 0, true, 0},  {4, 1, true, 4},
    };
    for (const Seek& s : seeks) {
        EXPECT_EQ(f.Seek(s.distance, s.origin), s.ok) << s.distance << " from " << s.origin;
        EXPECT_EQ(f.GetPosition(), s.position) << s.distance << " from " << s.origin;
    }
    f.Close();
    EXPECT_FALSE(f.Read(buf, 1));
    EXPECT_EQ(f.GetBuf(), nullptr);
}

TEST(CFile, WriteModeCreatesTruncatesAndReportsFailure) {
    GameFolder game;
    // Writing this file creates the data folder, which the opens below rely on: write mode makes
    // files but not folders.
    game.write("data/other.txt", "");
    BoxRecorder boxes;
    {
        CFile f;
        // Write mode takes the name as it stands, so "data\" has to be spelled out here, whereas a
        // read would add it.
        ASSERT_TRUE(f.Open("data\\OptionInfo.lua", 0x1001));
        EXPECT_TRUE(f.Write("first version", 13));
        EXPECT_TRUE(f.Seek(0, 2));
    }
    {
        CFile f;
        ASSERT_TRUE(f.Open("data\\optioninfo.lua", 1)) << "an existing file is matched without regard to case";
        EXPECT_EQ(f.GetPath(), "data\\optioninfo.lua");
        EXPECT_TRUE(f.Write("second", 6));
        f.Close();
    }
    // "second" is shorter than "first version", so leftover bytes would show if the second open
    // had not truncated the file.
    EXPECT_EQ(game.read("data/OptionInfo.lua"), "second");
    EXPECT_EQ(ReadWhole("OptionInfo.lua"), "second");

    CFile f;
    EXPECT_FALSE(f.Open("w2.txt", 2));
    EXPECT_FALSE(game.exists("w2.txt")) << "mode 2 creates nothing";
    EXPECT_FALSE(f.Write("x", 1));
    // A failed open in mode 2 stays silent, while the failed opens in mode 1 below each raise a
    // box with the name as it was passed.
    EXPECT_TRUE(boxes.boxes.empty());

    EXPECT_FALSE(f.Open("nofolder\\x.txt", 1));
    EXPECT_FALSE(f.Open("..\\..\\escape.txt", 1));
    EXPECT_FALSE(f.Open("/tmp/escape.txt", 1));
    EXPECT_EQ(boxes.boxes, (std::vector<std::string>{"Error: nofolder\\x.txt", "Error: ..\\..\\escape.txt",
                                                     "Error: /tmp/escape.txt"}));
    EXPECT_FALSE(game.exists("../escape.txt"));
}

TEST(CFile, PathsStayInsideTheGameFolder) {
    GameFolder game;
    game.write("../outside.txt", "outside");
    game.write("_tmpEmblem/e.ebm", "emblem");
    game.write("data/Sprite/A.SPR", "sprite");
    // One ".." only cancels the added "data\" and stays in the game folder, so the emblem is
    // found. Two climb out and are refused, even where the rest of the path leads back in.
    // "data\sprite\a.spr" fails because it turns into "data\data\sprite\a.spr", and "sprite"
    // because it is a folder.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"..\\..\\outside.txt", std::nullopt},
        {"..\\..\\game\\data\\Sprite\\A.SPR", std::nullopt},
        {"..\\_tmpEmblem\\e.ebm", "emblem"},
        {"data\\sprite\\a.spr", std::nullopt},
        {"sprite\\a.spr", "sprite"},
        {"Sprite\\A.spr", "sprite"},
        {"sprite//a.spr", "sprite"},
        {"C:\\temp\\a.txt", std::nullopt},
        {"sprite", std::nullopt},
    };
    for (const auto& [name, content] : cases) EXPECT_EQ(ReadWhole(name), content) << name;
    const std::string host = game.host("data/Sprite/A.SPR");
    EXPECT_FALSE(ReadWhole(host)) << "a host path is not a game path";
}

TEST(CFile, NamesLongerThanThePathFieldAreNotFound) {
    GameFolder game;
    const std::string fits(122, 'a');  // "data\" + 122 = 127
    const std::string over(123, 'a');
    game.write("data/" + fits, "fits");
    game.write("data/" + over, "over");
    EXPECT_EQ(ReadWhole(fits), "fits");
    EXPECT_FALSE(ReadWhole(over));
    // With its prefix this name has 128 characters, one too many to open, yet it is still reported
    // as existing. The name of 300 comes to 305 and exceeds the larger buffer too.
    EXPECT_TRUE(CFile::IsExist(over.c_str())) << "existence uses the 256-byte buffer";
    EXPECT_FALSE(CFile::IsExist(std::string(300, 'a').c_str()));
}

// The lookup order for every combination of sources, with and without "readfolder".
TEST(CFileMgr, LookupOrder) {
    GameFolder game;
    // Bit flags, so that present runs through the seven non-empty combinations. 5, for instance,
    // is LOOSE and EVENT: "event" is expected normally and "loose" with readfolder on.
    enum Source { LOOSE = 1, DATA = 2, EVENT = 4 };
    QPakWriter data, event;
    for (int present = 1; present < 8; ++present) {
        const std::string name = "order\\case" + std::to_string(present) + ".txt";
        if (present & LOOSE) game.write("data/order/case" + std::to_string(present) + ".txt", "loose");
        if (present & DATA) data.Add("data\\" + name, "data", 1);
        if (present & EVENT) event.Add("data\\" + name, "event", 3);
    }
    data.Add("data\\Order\\Sprite\\A.SPR", "from data");
    ASSERT_TRUE(data.WriteFile(game.host("data.qxf")));
    ASSERT_TRUE(event.WriteFile(game.host("event.qxf")));
    ASSERT_TRUE(g_fileMgr.AddPak("data.qxf"));
    // Order matters: the archive added last is searched first, which is why event wins over data
    // in both modes.
    ASSERT_TRUE(g_fileMgr.AddPak("event.qxf"));

    for (bool readFolder : {false, true}) {
        g_readFolderFirst = readFolder;
        for (int present = 1; present < 8; ++present) {
            const char* expected = readFolder ? ((present & LOOSE)   ? "loose"
                                                 : (present & EVENT) ? "event"
                                                                     : "data")
                                              : ((present & EVENT)  ? "event"
                                                 : (present & DATA) ? "data"
                                                                    : "loose");
            // The case differs from both the archive entries and the loose files, so each source
            // has to match without regard to it.
            const std::string name = "Order\\CASE" + std::to_string(present) + ".txt";
            EXPECT_EQ(ReadWhole(name), expected) << name << " readfolder " << readFolder;
            EXPECT_TRUE(CFile::IsExist(name.c_str()));
        }
        EXPECT_EQ(ReadWhole("order\\sprite\\a.spr"), "from data");
        EXPECT_EQ(ReadWhole("ORDER\\Sprite\\a.Spr"), "from data");
        EXPECT_FALSE(ReadWhole("order\\case8.txt"));
    }
    // The flag is global and would otherwise change the lookup order for later tests.
    g_readFolderFirst = false;
}

TEST(CFileMgr, DamagedEntryFallsThroughToTheNextSource) {
    GameFolder game;
    QPakWriter older;
    older.Add("data\\fall\\x.txt", "older", 1);
    ASSERT_TRUE(older.WriteFile(game.host("older.qxf")));
    // The newer archive claims the name, but its entry runs past the end of the file.
    std::vector<uint8_t> raw;
    tol::tools::AppendPakRecord200(raw, "data\\fall\\x.txt", 5, 5, 5, 0, 1000);
    tol::tools::AppendPakRecord200(raw, "data\\fall\\y.txt", 5, 5, 5, 0, 1000);
    auto newer = tol::tools::PakHeader(0, 0, 2 + 7, 0x200);
    const auto table = tol::tools::PakTable200(raw);
    newer.insert(newer.end(), table.begin(), table.end());
    game.write("newer.qxf", newer);
    game.write("data/fall/y.txt", "loose y");

    CFileMgr mgr;
    EXPECT_TRUE(mgr.AddPak("older.qxf"));
    EXPECT_TRUE(mgr.AddPak("newer.qxf"));
    EXPECT_FALSE(mgr.AddPak("missing.qxf")) << "stays in the list, finds nothing";
    uint32_t size = 0;
    // The newer archive is tried first and its entry cannot be read, so the search moves on to the
    // older one instead of failing.
    const FileImage x = mgr.GetData("data\\fall\\x.txt", &size);
    ASSERT_TRUE(x);
    EXPECT_EQ(tol::test::AsText(x.get(), size), "older");
    // GetData searches the archives alone, and no other archive holds y.txt. GetFile goes on to
    // the loose file.
    EXPECT_FALSE(mgr.GetData("data\\fall\\y.txt", &size));
    const FileImage y = mgr.GetFile("data\\fall\\y.txt", &size);
    ASSERT_TRUE(y);
    EXPECT_EQ(tol::test::AsText(y.get(), size), "loose y");
    EXPECT_TRUE(mgr.IsExist("data\\fall\\y.txt"));
    EXPECT_TRUE(mgr.IsExist("DATA\\FALL\\X.TXT"));
    EXPECT_TRUE(mgr.IsExist("data\\fall")) << "a folder exists too";
    EXPECT_FALSE(mgr.IsExist("data\\fall\\z.txt"));
    EXPECT_FALSE(mgr.GetData(nullptr, &size));
}

// An archive whose only entry is empty has no work buffer: the enciphered forms must
// still read as an empty entry (the cipher is handed nothing to move).
TEST(CFileMgr, EmptyEntryAloneInItsArchiveReadsAsEmpty) {
    GameFolder game;
    struct Case {
        const char* label;
        uint8_t flags;
    };
    for (const Case c : {Case{"stored", 0}, Case{"enciphered whole", 2}, Case{"leading blocks enciphered", 4}}) {
        QPakWriter pak;
        pak.Add("data\\empty.txt", std::vector<uint8_t>{}, c.flags);
        // Each form gets its own archive file and its own manager, so an earlier archive cannot
        // answer for a later one.
        const std::string name = std::string("empty") + std::to_string(c.flags) + ".qxf";
        ASSERT_TRUE(pak.WriteFile(game.host(name)));
        CFileMgr mgr;
        ASSERT_TRUE(mgr.AddPak(name.c_str())) << c.label;
        // Starts away from zero, so the 0 checked below must have been written by GetData.
        uint32_t size = 7;
        const FileImage image = mgr.GetData("data\\empty.txt", &size);
        // The image must be non-null even with no bytes in it, since a null one means the entry
        // was not found.
        EXPECT_TRUE(image) << c.label;
        EXPECT_EQ(size, 0u) << c.label;
    }
}

}  // namespace
