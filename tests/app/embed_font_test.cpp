/*
 * Runs the embedded font loader against a temporary game folder, from the mapping of status codes
 * up to the start-up pass over the EmbeddedFontFiles() list. The fixture wraps DejaVu Sans into
 * EOT files under data/, and a recorder captures the message boxes that loading raises. Loads go
 * through the global g_embedFont, so a test has to call CEmbedFont::Create or StartEmbeddedFonts
 * before it uses Load. References from fresh loads collect in one list, which TearDown releases
 * before it destroys the object.
 */
#include "app/embed_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "platform/font/font.h"
#include "platform/os/game_path.h"
#include "platform/os/message_box.h"
#include "render/font_cache.h"
#include "tests/support/box_recorder.h"
#include "tests/support/restore_guard.h"
#include "tools/eot_writer.h"

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// " 파일 없음!" in code page 949
const std::string kMissingTail = " \xC6\xC4\xC0\xCF \xBE\xF8\xC0\xBD!";

class EmbedFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here still runs TearDown, with m_oldFolder empty.
        if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "no DejaVu Sans";
        m_oldFolder = tol::os::GameFolder();
        tol::os::SetGameFolder(m_dir.path());
        m_dir.mkdir("data");
        // Tests overwrite this global list, so it is handed to the guard before a test body runs.
        m_restore.Save(EmbeddedFontFiles());
        ttf = tol::tools::ReadFileBytes(kDejaVu);
    }
    void TearDown() override {
        // Empty means SetUp skipped before it changed the game folder, so there is nothing to
        // undo.
        if (m_oldFolder.empty()) return;
        // Deleting a font goes through the object, so this has to come before Destroy.
        if (g_embedFont)
            for (EmbedFontRef r : loaded) g_embedFont->DeleteEmbeddedFont(r);
        CEmbedFont::Destroy();
        tol::os::SetGameFolder(m_oldFolder);
    }
    void WriteFont(const std::string& name, const tol::tools::EotOptions& o = {}) {
        const auto bytes = tol::tools::WriteEot(ttf, o);
        m_dir.write("data/" + name, std::string(bytes.begin(), bytes.end()));
    }
    int Load(const std::string& name) {
        EmbedFontRef ref = 7;
        const int r = g_embedFont->LoadFontFile(&ref, name.c_str());
        // Code 2, for a font that is loaded already, adds nothing to the list, so TearDown makes
        // one delete per fresh load.
        if (r == 1) {
            EXPECT_NE(ref, 0u);
            loaded.push_back(ref);
        }
        return r;
    }

    tol::test::TempDir m_dir;
    tol::test::BoxRecorder m_boxes;
    // Declared after m_boxes because members initialise in declaration order and this refers to a
    // part of it.
    std::vector<std::string>& boxes = m_boxes.boxes;
    std::vector<uint8_t> ttf;
    std::vector<EmbedFontRef> loaded;

private:
    std::string m_oldFolder;
    tol::test::RestoreGuard m_restore;
};

TEST(EmbedFontStatus, ResultCodesOfTheLoad) {
    // Negative statuses share one result, -2. The positive ones do not map by range: 282 and 284
    // give -3, while 283 between them falls to the general -1.
    struct Case {
        int status, result;
    } cases[] = {
        {-1, -2},  {-300, -2}, {0, 1},  {256, -5}, {258, -4}, {270, 2},  {271, 2},
        {282, -3}, {284, -3},  {1, -1}, {257, -1}, {263, -1}, {273, -1}, {283, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(MapEmbedStatus(c.status), c.result) << c.status;
}

TEST(EmbedFontObject, CreateSetRootUrlDestroy) {
    CEmbedFont::Create();
    ASSERT_NE(g_embedFont, nullptr);
    EXPECT_TRUE(g_embedFont->HasLibrary());
    EXPECT_STREQ(g_embedFont->GetRootUrl(), "");
    g_embedFont->SetRootUrl("http://home.example/");
    EXPECT_STREQ(g_embedFont->GetRootUrl(), "http://home.example/");
    // A root URL keeps 255 characters at most: of these 400, the last 145 are dropped.
    const std::string longUrl(400, 'u');
    g_embedFont->SetRootUrl(longUrl.c_str());
    EXPECT_EQ(std::string(g_embedFont->GetRootUrl()), longUrl.substr(0, 255));
    EXPECT_EQ(g_embedFont->LoadEmbeddedFont(nullptr, "x", "/no/such/file.eot"), -2);
    CEmbedFont::Destroy();
    EXPECT_EQ(g_embedFont, nullptr);
}

TEST_F(EmbedFontTest, LoadsFromTheDataFolderUnderTheFileName) {
    // Written as Face_10.EOT but loaded as face_10.eot, so the lookup has to ignore case. The
    // family name checked at the end follows the spelling of the request, not that on disk.
    WriteFont("Face_10.EOT");
    CEmbedFont::Create();
    EXPECT_EQ(Load("face_10.eot"), 1);
    EXPECT_EQ(Load("face_10.eot"), 2);  // loaded already
    EXPECT_TRUE(boxes.empty());

    // The font cache makes embedded type 20 from the file of slot 0.
    EmbeddedFontFiles()[0] = "face_10.eot";
    CFontCache cache;
    FontHandle font = cache.GetFont(20, 12, 129, false);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(tol::font::FontFamily(*font), "face_10.eot");
}

TEST_F(EmbedFontTest, MissingFileShowsItsBoxAndAsksTheProgramToEnd) {
    CEmbedFont::Create();
    EmbedFontRef ref = 3;
    EXPECT_EQ(g_embedFont->LoadFontFile(&ref, "gone_10.eot"), kFontFileMissing);
    // Counted before the second load below, so the single box belongs to gone_10.eot.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Error: " + m_dir.path() + "/data/gone_10.eot" + kMissingTail);
    // A name that would leave the game folder is not opened either.
    EXPECT_EQ(g_embedFont->LoadFontFile(&ref, "..\\..\\etc\\passwd"), kFontFileMissing);
}

TEST_F(EmbedFontTest, BadFilesReturnTheirCodesAndStartUpGoesOn) {
    tol::tools::EotOptions rooted;
    rooted.rootUrls = {"http://home.example/"};
    WriteFont("Rooted_10.eot", rooted);
    m_dir.write("data/Broken_10.eot", "not a font file");
    tol::tools::EotOptions packed;
    packed.flags = tol::tools::kEotFlagCompressed;
    WriteFont("Packed_10.eot", packed);

    CEmbedFont::Create();
    EXPECT_EQ(Load("Broken_10.eot"), -4);
    EXPECT_EQ(Load("Packed_10.eot"), -1);
    g_embedFont->SetRootUrl("http://elsewhere.example/");
    EXPECT_EQ(Load("Rooted_10.eot"), -3);
    g_embedFont->SetRootUrl("http://home.example/game/");
    EXPECT_EQ(Load("Rooted_10.eot"), 1);
    // Unlike a missing file, these failures are reported by their codes alone.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(EmbedFontTest, StartUpLoadsEveryFileInOrderAndStopsAtAMissingOne) {
    WriteFont("A_10.eot");
    WriteFont("B_10.eot");
    // The empty slot in the middle is passed over and does not end the run.
    EmbeddedFontFiles() = {"A_10.eot", "", "B_10.eot"};
    EmbedFontRef reference = 0;
    ASSERT_TRUE(StartEmbeddedFonts(&reference, "http://home.example/"));
    ASSERT_NE(g_embedFont, nullptr);
    EXPECT_STREQ(g_embedFont->GetRootUrl(), "http://home.example/");
    // The reference kept is the last file's.
    ASSERT_NE(reference, 0u);
    // Deleting this one reference must remove B and leave A, which shows whose it is. A family
    // that is not loaded comes back from CreateFont under another name.
    g_embedFont->DeleteEmbeddedFont(reference);
    EXPECT_EQ(tol::font::FontFamily(*tol::font::CreateFont({"A_10.eot", -13, 400, 1})), "A_10.eot");
    EXPECT_NE(tol::font::FontFamily(*tol::font::CreateFont({"B_10.eot", -13, 400, 1})), "B_10.eot");
    CEmbedFont::Destroy();

    // A missing file ends start-up there.
    EmbeddedFontFiles() = {"C_10.eot", "Gone_10.eot", "B_10.eot"};
    WriteFont("C_10.eot");
    reference = 0;
    EXPECT_FALSE(StartEmbeddedFonts(&reference, ""));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes.back().find("Gone_10.eot"), std::string::npos);
    // This load did not go through Load, so its reference is added by hand for TearDown.
    loaded.push_back(reference);
    EXPECT_EQ(tol::font::FontFamily(*tol::font::CreateFont({"C_10.eot", -13, 400, 1})), "C_10.eot");
    // B_10.eot is still on disk from the first half, so its absence shows that the run stopped at
    // the missing file.
    EXPECT_NE(tol::font::FontFamily(*tol::font::CreateFont({"B_10.eot", -13, 400, 1})), "B_10.eot");
}

}  // namespace
