/*
 * Checks how game paths, written with either slash, in any case and in a code page, become host
 * paths below the game folder. NormalizeGamePath works on the text alone, ResolveGamePath looks
 * for existing files and folders, and ResolveGamePathForWrite also accepts parts that do not exist
 * yet. A path that leaves the folder gives nullopt in all three. The game folder and the code page
 * are settings for the whole process, so the fixture sets them before each test and resets them
 * afterwards.
 */
#include "platform/os/game_path.h"

#include "tests/platform/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace tol::os;
using tol::test::TempDir;

TEST(NormalizeGamePath, Table) {
    struct Row {
        const char* in;
        std::optional<std::string> out;
    };
    // Each ".." takes back one part, and climbing above the start is refused: data\..\x gives x,
    // but data\..\..\x has nothing left to take back. Leading slashes and colons are refused as
    // well, while an empty path is valid and stays empty.
    const Row rows[] = {
        {"data\\sprite\\a.spr", "data/sprite/a.spr"},
        {"data/sprite//a.spr", "data/sprite/a.spr"},
        {"data\\\\sprite\\.\\a.spr", "data/sprite/a.spr"},
        {"data\\..\\x", "x"},
        {"data\\sprite\\..\\..\\x", "x"},
        {"data\\", "data"},
        {"", ""},
        {".", ""},
        {"..\\_tmpEmblem\\a.ebm", std::nullopt},
        {"data\\..\\..\\x", std::nullopt},
        {"..", std::nullopt},
        {"\\data\\x", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"\\\\server\\share\\x", std::nullopt},
        {"C:\\temp\\a.txt", std::nullopt},
        {"data\\C:\\x", std::nullopt},
        {"data\\a.txt:stream", std::nullopt},
        {"...\\x", ".../x"},  // a name, not a climb
    };
    for (const Row& r : rows) EXPECT_EQ(NormalizeGamePath(r.in), r.out) << r.in;
    // The length is given because the text holds a NUL, which would otherwise end it after six
    // characters.
    EXPECT_EQ(NormalizeGamePath(std::string_view("data\\a\0b", 8)), std::nullopt);
}

class GamePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetGameFolder(m_dir.path());
        SetPathCodePage(949);
    }
    void TearDown() override {
        // An empty folder name brings back the default, so later tests do not look into this
        // test's folder.
        SetGameFolder("");
        SetPathCodePage(949);
    }
    TempDir m_dir;
};

TEST_F(GamePathTest, MatchesComponentsWithoutRegardToCase) {
    m_dir.write("data/sprite/a.spr");
    m_dir.write("data/Texture/UI/Login.BMP");
    m_dir.write("clientinfo.xml");
    struct Row {
        const char* game;
        std::optional<std::string> host;
    };
    // The result carries the names as they are on disk, not as they were asked for:
    // DATA/texture/ui/login.bmp comes back with Texture, UI and Login.BMP. An empty path gives the
    // game folder itself.
    const Row rows[] = {
        {"Data\\Sprite\\A.SPR", m_dir / "data/sprite/a.spr"},
        {"data\\sprite\\a.spr", m_dir / "data/sprite/a.spr"},
        {"DATA/texture/ui/login.bmp", m_dir / "data/Texture/UI/Login.BMP"},
        {"data\\sprite\\..\\sprite\\a.spr", m_dir / "data/sprite/a.spr"},
        {"CLIENTINFO.XML", m_dir / "clientinfo.xml"},
        {"data", m_dir / "data"},
        {"", m_dir.path()},
        {"data\\sprite\\b.spr", std::nullopt},
        {"data\\sprite\\a.spr\\x", std::nullopt},  // a file is no folder
        {"..\\data\\sprite\\a.spr", std::nullopt},
        {"/data/sprite/a.spr", std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(ResolveGamePath(r.game), r.host) << r.game;
}

TEST_F(GamePathTest, PrefersTheExactNameWhenCaseVariantsExist) {
    // This needs a host file system that keeps names differing only in case apart. In byte order A
    // (41) comes before a (61), so the last check of this test gets A.txt.
    m_dir.write("data/A.txt", "upper");
    m_dir.write("data/a.txt", "lower");
    EXPECT_EQ(ResolveGamePath("data\\A.txt"), m_dir / "data/A.txt");
    EXPECT_EQ(ResolveGamePath("data\\a.txt"), m_dir / "data/a.txt");
    // Neither matches exactly: the first in byte order, every time.
    EXPECT_EQ(ResolveGamePath("DATA\\a.TXT"), m_dir / "data/A.txt");
}

TEST_F(GamePathTest, FindsACodePageNameAsItsUtf8File) {
    // "한글.txt" and "유저인터페이스" in CP949 and in UTF-8.
    const std::string hangul949 = "\xc7\xd1\xb1\xdb";
    const std::string ui949 = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba";
    m_dir.write(
        "data/texture/\xec\x9c\xa0\xec\xa0\x80\xec\x9d\xb8\xed\x84\xb0\xed\x8e\x98\xec\x9d\xb4\xec\x8a\xa4/"
        "\xed\x95\x9c\xea\xb8\x80.txt");
    // The request differs from the name on disk twice, in the encoding of both parts and in the
    // case of the extension, and must still find it.
    EXPECT_EQ(ResolveGamePath("data\\texture\\" + ui949 + "\\" + hangul949 + ".TXT"),
              m_dir /
                  "data/texture/\xec\x9c\xa0\xec\xa0\x80\xec\x9d\xb8\xed\x84\xb0\xed\x8e\x98\xec\x9d\xb4\xec\x8a\xa4/"
                  "\xed\x95\x9c\xea\xb8\x80.txt");
}

TEST_F(GamePathTest, KeepsTrailBytesOutOfCaseFolding) {
    // 0x81 0x41 and 0x81 0x61 are two different characters in CP949.
    m_dir.write("data/\x81\x41.txt");
    // This file bears the raw code page bytes on disk instead of UTF-8, and is found as well.
    EXPECT_TRUE(ResolveGamePath("data\\\x81\x41.txt"));
    // Read as ASCII, the trail bytes 41 and 61 are A and a. Folding byte by byte would treat them
    // as equal and return the file of a different character.
    EXPECT_FALSE(ResolveGamePath("data\\\x81\x61.txt"));
}

TEST_F(GamePathTest, SeesFilesCreatedAfterTheFolderWasListed) {
    m_dir.write("data/a.txt");
    ASSERT_TRUE(ResolveGamePath("data\\a.txt"));
    // This miss is answered before b.txt exists. The lookup after the write must not repeat that
    // answer from an old listing.
    EXPECT_FALSE(ResolveGamePath("data\\b.txt"));
    m_dir.write("data/b.txt");
    EXPECT_EQ(ResolveGamePath("data\\B.TXT"), m_dir / "data/b.txt");
    m_dir.write("data/sub/c.txt");
    // Drops the kept listings, so the lookup of the new folder and its file starts from the disk.
    InvalidateGamePathCache();
    EXPECT_EQ(ResolveGamePath("data\\SUB\\c.txt"), m_dir / "data/sub/c.txt");
}

// A folder that keeps changing (the emblem cache, one file per guild) is read once per
// change, however many misses follow it and however large it grows.
TEST_F(GamePathTest, AMissReadsAChangedFolderOncePerChange) {
    for (int guild = 0; guild < 300; ++guild) m_dir.write("_tmpEmblem/s_" + std::to_string(guild) + "_1.ebm");
    ASSERT_TRUE(ResolveGamePath("_tmpEmblem\\s_0_1.ebm"));
    // Taken after the first lookup, so the listings read for that one do not count.
    uint64_t listings = GamePathListingsRead();
    for (int i = 0; i < 1000; ++i) ASSERT_FALSE(ResolveGamePath("_tmpEmblem\\s_999_1.ebm"));
    EXPECT_EQ(GamePathListingsRead() - listings, 0u) << "misses on an unchanged folder";
    for (int change = 0; change < 3; ++change) {
        SCOPED_TRACE(change);
        const std::string name = "s_" + std::to_string(1000 + change) + "_1.ebm";
        listings = GamePathListingsRead();
        m_dir.write("_tmpEmblem/" + name);
        for (int i = 0; i < 1000; ++i) ASSERT_FALSE(ResolveGamePath("_tmpEmblem\\s_999_1.ebm"));
        EXPECT_EQ(ResolveGamePath("_tmpEmblem\\" + name), m_dir / ("_tmpEmblem/" + name));
        // A thousand misses and the hit on the new file share a single reading of the folder. A
        // higher count would mean that misses read it again.
        EXPECT_EQ(GamePathListingsRead() - listings, 1u);
    }
}

TEST_F(GamePathTest, ResolvesPathsForWriting) {
    m_dir.mkdir("Data/ScreenShot");
    struct Row {
        std::string game;
        std::optional<std::string> host;
    };
    // Parts that exist take their name from the disk, so data becomes Data. New parts keep the
    // spelling asked for, converted to UTF-8: Chat and New are accepted although neither folder
    // has been made.
    const Row rows[] = {
        {"data\\screenshot\\shot0001.jpg", m_dir / "Data/ScreenShot/shot0001.jpg"},
        {"data\\Chat\\New\\log.txt", m_dir / "Data/Chat/New/log.txt"},
        {"data\\\xc7\xd1\xb1\xdb.txt", m_dir / "Data/\xed\x95\x9c\xea\xb8\x80.txt"},
        {"..\\x.txt", std::nullopt},
        {"C:\\x.txt", std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(ResolveGamePathForWrite(r.game), r.host) << r.game;
}

TEST_F(GamePathTest, GameFolderIsTheWorkingDirectoryByDefault) {
    // Trailing slashes are cut off, so the folder reads the same however it was given.
    SetGameFolder(m_dir.path() + "///");
    EXPECT_EQ(GameFolder(), m_dir.path());
    SetGameFolder("");
    // The working directory differs from run to run, so only its being there is checked.
    EXPECT_FALSE(GameFolder().empty());
}

}  // namespace
