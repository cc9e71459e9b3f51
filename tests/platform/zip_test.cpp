/*
 * Writes small zip archives into a temporary game folder, unpacks them with ExtractZip and checks
 * both the result code and what then lies on disk. SetUp makes the source and target folders and
 * sets the game folder and code page that the game paths and entry names are read with. Archive
 * returns a path that goes straight into Extract, while Tree and Read look at the outcome through
 * the host file system. The tests of damaged input write a whole archive first and then change its
 * bytes.
 */
#include "platform/os/zip.h"

#include "platform/base/byte_io.h"
#include "platform/os/game_path.h"
#include "tests/platform/temp_dir.h"
#include "tools/zip_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tol::os;
using tol::tools::ZipEntry;

// "스킨" in code page 949 and in UTF-8.
const std::string kSkin949 = "\xBD\xBA\xC5\xB2";
const std::string kSkinUtf8 = "\xEC\x8A\xA4\xED\x82\xA8";

// The game folder sits one level below the test's folder, so a name that climbs out of
// it has somewhere to land and the test can see that nothing did.
class ZipTest : public ::testing::Test {
protected:
    // The target folder has to be there before a test extracts: a missing one gives NoTarget, as
    // MissingOrBrokenInputs expects. Code page 949 is what lets the bytes of kSkin949 be read as a
    // name.
    void SetUp() override {
        m_dir.mkdir("game/skin");
        m_dir.mkdir("game/_tmpskin_/blue");
        SetGameFolder(m_dir / "game");
        SetPathCodePage(949);
    }
    void TearDown() override { SetGameFolder(""); }

    // Returns a path relative to the game folder. A second call with the same name replaces the
    // first archive, which the tests that call it repeatedly rely on. A failed write is recorded
    // but does not stop the test.
    std::string Archive(const std::vector<ZipEntry>& entries, const std::string& name = "blue.zip") {
        EXPECT_TRUE(tol::tools::WriteZip(m_dir / ("game/skin/" + name), entries));
        return "skin\\" + name;
    }
    UnzipResult Extract(const std::string& archive) { return ExtractZip(archive, "_tmpskin_\\blue"); }

    // Every file and folder below the test's folder, relative to it.
    std::set<std::string> Tree() const {
        std::set<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(m_dir.path()))
            names.insert(fs::relative(e.path(), m_dir.path()).string());
        return names;
    }
    // A file that cannot be opened reads as empty, so comparing with non-empty text also proves
    // that the file exists.
    std::string Read(const std::string& rel) const {
        std::ifstream in(m_dir / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    tol::test::TempDir m_dir;
};

// The tree after SetUp and one archive with the default name. A test that names its archive
// differently cannot compare with it.
const std::set<std::string> kEmptyTree = {"game", "game/skin", "game/skin/blue.zip", "game/_tmpskin_",
                                          "game/_tmpskin_/blue"};

TEST_F(ZipTest, UnpacksFoldersAndFilesBelowTheTarget) {
    const std::string big(100000, 'b');
    const auto archive = Archive({
        {"colorchip.bmp", "chip"},
        {"basic_interface/", ""},
        {"basic_interface/btn_ok.bmp", big},
        {"deep/er/still.bmp", "s", false, true},
        {"win\\style.bmp", "w"},
        {"./dot.bmp", "d"},
        {"a/../folded.bmp", "f"},
        {"empty/", ""},
    });
    ASSERT_EQ(Extract(archive), UnzipResult::Ok);
    const std::string t = "game/_tmpskin_/blue/";
    EXPECT_EQ(Read(t + "colorchip.bmp"), "chip");
    EXPECT_EQ(Read(t + "basic_interface/btn_ok.bmp"), big);
    EXPECT_EQ(Read(t + "deep/er/still.bmp"), "s");
    EXPECT_EQ(Read(t + "win/style.bmp"), "w");
    EXPECT_EQ(Read(t + "dot.bmp"), "d");
    EXPECT_EQ(Read(t + "folded.bmp"), "f");
    EXPECT_TRUE(fs::is_directory(m_dir / (t + "empty")));
    // The name a/../folded.bmp is folded before folders are made, so no folder a is left behind.
    EXPECT_FALSE(fs::exists(m_dir / (t + "a")));
    // The resolver finds what was written without a fresh look at the folders.
    EXPECT_TRUE(ResolveGamePath("_tmpskin_\\BLUE\\Basic_Interface\\BTN_OK.bmp"));
}

TEST_F(ZipTest, RefusesEveryNameThatLeavesTheTargetAndWritesNothing) {
    const char* refused[] = {
        "../x.bmp",       "../../x.bmp", "a/../../x.bmp",  "..\\x.bmp", "a\\..\\..\\x.bmp",
        "/tmp/abs.bmp",   "\\abs.bmp",   "//server/x.bmp", "C:x.bmp",   "C:\\x.bmp",
        "a/b.bmp:stream", ".",           "a/..",
    };
    for (const char* name : refused) {
        // Two good entries stand before the refused one, so an unchanged tree shows that the names
        // are checked before the first file is written.
        const auto archive = Archive({{"first.bmp", "1"}, {"sub/second.bmp", "2"}, {name, "evil"}});
        EXPECT_EQ(Extract(archive), UnzipResult::RefusedName) << name;
        EXPECT_EQ(Tree(), kEmptyTree) << name;
    }
}

TEST_F(ZipTest, NamesInTheCodePageAndInUtf8LandUnderTheSameHostName) {
    const auto archive = Archive({
        {kSkin949 + "/a.bmp", "cp"},         // a Windows packer's bytes
        {kSkinUtf8 + "/b.bmp", "u8", true},  // marked UTF-8
        {"Upper/c.bmp", "c"},
        {"upper/d.bmp", "d"},  // one folder, whatever the case of its name
    });
    ASSERT_EQ(Extract(archive), UnzipResult::Ok);
    const std::string t = "game/_tmpskin_/blue/";
    EXPECT_EQ(Read(t + kSkinUtf8 + "/a.bmp"), "cp");
    EXPECT_EQ(Read(t + kSkinUtf8 + "/b.bmp"), "u8");
    EXPECT_EQ(Read(t + "Upper/c.bmp"), "c");
    EXPECT_EQ(Read(t + "Upper/d.bmp"), "d");
    // The first spelling met, Upper, names the folder, and the later upper/d.bmp joins it. On a
    // file system that tells case apart, a second folder would show here.
    EXPECT_FALSE(fs::exists(m_dir / (t + "upper")));
    EXPECT_TRUE(ResolveGamePath("_tmpskin_\\blue\\" + kSkin949 + "\\b.bmp"));
}

TEST_F(ZipTest, KeepsFilesThatExistAndWritesThroughNoLink) {
    m_dir.write("game/_tmpskin_/blue/kept.bmp", "old");
    m_dir.mkdir("outside");
    fs::create_directory_symlink(m_dir / "outside", m_dir / "game/_tmpskin_/blue/linkdir");
    // The link points at a file that does not exist. Writing through it would create that file,
    // and the check that outside is empty would catch it.
    fs::create_symlink(m_dir / "outside/file.bmp", m_dir / "game/_tmpskin_/blue/linkfile.bmp");
    EXPECT_EQ(Extract(Archive({{"kept.bmp", "new"}, {"linkfile.bmp", "evil"}})), UnzipResult::Ok);
    EXPECT_EQ(Read("game/_tmpskin_/blue/kept.bmp"), "old");
    EXPECT_EQ(Extract(Archive({{"linkdir/x.bmp", "evil"}})), UnzipResult::WriteFailed);
    EXPECT_TRUE(fs::is_empty(m_dir / "outside"));
}

TEST_F(ZipTest, DuplicateEntriesKeepTheFirst) {
    EXPECT_EQ(Extract(Archive({{"a.bmp", "first"}, {"A.BMP", "second"}})), UnzipResult::Ok);
    EXPECT_EQ(Read("game/_tmpskin_/blue/a.bmp"), "first");
    EXPECT_FALSE(fs::exists(m_dir / "game/_tmpskin_/blue/A.BMP"));
}

TEST_F(ZipTest, MissingOrBrokenInputs) {
    EXPECT_EQ(Extract("skin\\none.zip"), UnzipResult::NoArchive);
    EXPECT_EQ(Extract("skin"), UnzipResult::NoArchive);
    const auto good = Archive({{"a.bmp", "a"}});
    EXPECT_EQ(ExtractZip(good, "_tmpskin_\\none"), UnzipResult::NoTarget);
    EXPECT_EQ(ExtractZip(good, "..\\outside"), UnzipResult::NoTarget);
    m_dir.write("game/skin/text.zip", "PK this is not an archive");
    EXPECT_EQ(Extract("skin\\text.zip"), UnzipResult::BadArchive);
    m_dir.write("game/skin/empty.zip", "");
    EXPECT_NE(Extract("skin\\empty.zip"), UnzipResult::Ok);
    EXPECT_EQ(Tree().count("game/_tmpskin_/blue/a.bmp"), 0u);
}

// Offsets of a field in every record that starts with the signature.
std::vector<size_t> RecordFields(const std::string& bytes, uint32_t signature, size_t field) {
    std::vector<size_t> at;
    // Every byte offset is tried, because records vary in length and follow no alignment. Adding 4
    // to i, rather than taking 4 from the size, keeps a shorter input from wrapping around. A
    // signature at 60 with field 24 gives 84.
    for (size_t i = 0; i + 4 <= bytes.size(); ++i) {
        tol::ByteReader r(bytes.data() + i, 4);
        uint32_t v = 0;
        if (r.u32(v) && v == signature) at.push_back(i + field);
    }
    return at;
}

TEST_F(ZipTest, DamagedDataLeavesNoPartialFile) {
    const std::string data(5000, 'x');
    // The fourth value keeps bad.bmp uncompressed, so its 5000 bytes can be found as they are in
    // the archive and one of them changed without touching a length.
    Archive({{"good.bmp", "g"}, {"bad.bmp", data, false, true}});
    std::string bytes = Read("game/skin/blue.zip");
    const size_t at = bytes.find(data);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 100] = 'y';  // the checksum no longer matches
    m_dir.write("game/skin/blue.zip", bytes);
    EXPECT_EQ(Extract("skin\\blue.zip"), UnzipResult::BadArchive);
    EXPECT_EQ(Read("game/_tmpskin_/blue/good.bmp"), "g");
    EXPECT_FALSE(fs::exists(m_dir / "game/_tmpskin_/blue/bad.bmp"));
}

TEST_F(ZipTest, DeclaredSizesBeyondTheLimitAreRefusedUpFront) {
    Archive({{"a.bmp", "a"}, {"b.bmp", "b"}});
    std::string bytes = Read("game/skin/blue.zip");
    // Central directory records: uncompressed size at offset 24.
    const auto sizes = RecordFields(bytes, 0x02014b50, 24);
    // One record for each entry. More would mean that the signature also turned up inside other
    // bytes, and the patch below would spoil them.
    ASSERT_EQ(sizes.size(), 2u);
    // Two entries at 0x7fffffff declare 4294967294 bytes together, though each holds a single
    // byte. The unchanged tree shows that the declared sizes alone lead to the refusal.
    const std::string huge = tol::ByteWriter().u32(0x7fffffff).str();
    for (size_t at : sizes) bytes.replace(at, 4, huge);
    m_dir.write("game/skin/blue.zip", bytes);
    EXPECT_EQ(Extract("skin\\blue.zip"), UnzipResult::TooLarge);
    EXPECT_EQ(Tree(), kEmptyTree);
}

TEST_F(ZipTest, ReadsWhatInfoZipWrote) {
    if (tol::tools::FindInfoZip().empty()) GTEST_SKIP() << "zip is not installed";
    m_dir.write("pack/colorchip.bmp", "chip");
    m_dir.write("pack/basic_interface/btn.bmp", std::string(20000, 'q'));
    // Packing . from inside pack gives names relative to that folder, so the files land directly
    // below the target.
    ASSERT_TRUE(tol::tools::RunInfoZip(m_dir / "pack", {"-q", "-r", m_dir / "game/skin/blue.zip", "."}));
    ASSERT_EQ(Extract("skin\\blue.zip"), UnzipResult::Ok);
    EXPECT_EQ(Read("game/_tmpskin_/blue/colorchip.bmp"), "chip");
    EXPECT_EQ(Read("game/_tmpskin_/blue/basic_interface/btn.bmp"), std::string(20000, 'q'));
}

}  // namespace
