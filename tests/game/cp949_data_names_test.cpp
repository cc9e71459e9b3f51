// The Korean file names the handlers and the overlays ask for, against an archive that
// names its entries in code page 949 as the game's data does: each sound plays and the
// rank font is drawn. The entry names are written out byte by byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_seams.h"
#include "app/file/file_mgr.h"
#include "app/file/res_mgr.h"
#include "app/client_info.h"
#include "game/zc_small.h"
#include "platform/font/font.h"
#include "render/dc.h"
#include "render/font_cache.h"
#include "render/text_writer.h"
#include "game/game_types.h"
#include "platform/audio/recording.h"
#include "render/sound_mgr.h"
#include "resource/wave.h"
#include "tests/app/file/game_folder.h"
#include "tests/game/late_packets_fixture.h"
#include "platform/text/code_page.h"
#include "platform/text/cp949_literal.h"
#include "tests/support/case_name.h"
#include "tests/support/glyph_font.h"
#include "tools/demo_folder.h"
#include "tools/qpak_writer.h"
#include "tools/session_tables.h"
#include "tools/sprite_writer.h"
#include "tools/wave_writer.h"

namespace {

namespace audio = tol::audio;
using audio::Recording;
using tol::ByteWriter;
using tol::tools::QPakWriter;

// "effect\바실리카.wav" (skill 362), "effect\안식의자장가.wav" (skill 2422) and
// "effect\T_피링.wav" (the special notice), below the sound folder.
const char kBasilica[] = "data\\wav\\effect\\\xB9\xD9\xBD\xC7\xB8\xAE\xC4\xAB.wav";
const char kLullaby[] = "data\\wav\\effect\\\xBE\xC8\xBD\xC4\xC0\xC7\xC0\xDA\xC0\xE5\xB0\xA1.wav";
const char kPiring[] = "data\\wav\\effect\\T_\xC7\xC7\xB8\xB5.wav";
// "이팩트\RankFont", below the sprite folder.
const char kRankFont[] = "data\\sprite\\\xC0\xCC\xC6\xD1\xC6\xAE\\RankFont";

// A tone of the given pitch.
std::vector<uint8_t> Tone(int hz) {
    return tol::tools::WritePcmWave(11025, 1, 16, tol::tools::ToneSamples(11025, 1, hz, 0.02, 9000));
}

// An archive of these files alone, each sound a tone of its own.
std::vector<uint8_t> FixtureArchive() {
    QPakWriter pak;
    pak.Add(kBasilica, Tone(300), 1);
    pak.Add(kLullaby, Tone(400), 1);
    pak.Add(kPiring, Tone(500), 1);
    tol::test::AddGlyphFont(pak, kRankFont);  // 0-9 and the slash
    return pak.Build();
}

struct ArchiveCase {
    const char* label;
    std::vector<uint8_t> (*build)();
};
void PrintTo(const ArchiveCase& c, std::ostream* out) { *out << c.label; }

class Cp949DataNames : public tol::test::LatePacketTest, public testing::WithParamInterface<ArchiveCase> {
protected:
    void SetUp() override {
        LatePacketTest::SetUp();
        m_restore.Save(g_isSoundOn, g_buttonSoundOnly, g_soundMode, g_soundOn, g_numSampleType, g_rankLeft, g_rankRight,
                       GetAppResourceSeam());
        m_game.write("data.qxf", GetParam().build());
        ASSERT_TRUE(g_fileMgr.AddPak("data.qxf"));

        ASSERT_TRUE(audio::SelectBackend(audio::BackendKind::Recording));
        Recording().Reset();
        g_isSoundOn = 1;
        g_buttonSoundOnly = 0;
        g_soundMode = g_soundOn = 1;
        g_numSampleType = 2;
        ASSERT_TRUE(g_soundMgr.Startup());
    }
    void TearDown() override {
        GetResMgr()->UnloadAll();
        g_soundMgr.Shutdown();
        audio::SelectBackend(audio::BackendKind::Sdl);
        g_fileMgr.RemoveAllPaks();
        LatePacketTest::TearDown();
    }
    // The sounds that started, each by the archive entry that holds its bytes.
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (auto h : Recording().Samples(false)) {
            if (!Recording().Sample(h)->starts) continue;
            std::string name = "another file";
            for (const char* entry : {kBasilica, kLullaby, kPiring}) {
                uint32_t size = 0;
                const FileImage image = g_fileMgr.GetData(entry, &size);
                if (image && Recording().Sample(h)->file == std::vector<uint8_t>(image.get(), image.get() + size))
                    name = tol::text::ToUtf8(entry, 949);
            }
            out.push_back(name);
        }
        return out;
    }
    static std::vector<uint8_t> GroundSkill(uint16_t skill) {
        ByteWriter w;
        w.u16(0x0117).u16(skill).u32(0).i16(5).i16(10).i16(10).u32(0);
        return w.data();
    }

    tol::test::GameFolder m_game;
};

TEST_P(Cp949DataNames, GroundSkillsPlayTheirSounds) {
    struct Case {
        uint16_t skill;
        const char* entry;
    } cases[] = {{362, kBasilica}, {2422, kLullaby}};
    for (const Case& c : cases) {
        Recording().Reset();
        ASSERT_TRUE(g_soundMgr.Startup());
        Feed(&CGameMode::Zc_GroundSkillUsed, GroundSkill(c.skill));
        EXPECT_EQ(Played(), std::vector<std::string>{tol::text::ToUtf8(c.entry, 949)}) << "skill " << c.skill;
        g_soundMgr.Shutdown();
    }
}

TEST_P(Cp949DataNames, TheSpecialNoticePlaysItsSound) {
    ByteWriter w;
    w.u16(0x020e);
    w.fixedString("Mira", 24).i32(0).u8(0).u8(1);  // kind 1: with the sound
    Feed(&CGameMode::OnSpecialNotice, w.data());
    EXPECT_EQ(Played(), std::vector<std::string>{tol::text::ToUtf8(kPiring, 949)});
}

TEST_P(Cp949DataNames, TheRankFontIsDrawn) {
    std::vector<int> actions;
    GetAppResourceSeam().drawSprite = [&](float, float, CActRes* a, CSprRes* s, int action, int, float, float,
                                          uint32_t) {
        if (a && s) actions.push_back(action);
        return 0;
    };
    g_rankLeft = 3;
    g_rankRight = 12;
    mode.DrawRankDigits();
    // The right number's digits from the last, the slash, the left number.
    EXPECT_EQ(actions, (std::vector<int>{2, 1, 10, 3}));
}

// The files under their code-page-949 names in an archive of their own, and in the
// archive of the demo's game folder, whose writer names them as the game's data does.
INSTANTIATE_TEST_SUITE_P(Archives, Cp949DataNames,
                         testing::Values(ArchiveCase{"fixture", &FixtureArchive},
                                         ArchiveCase{"demo", &tol::tools::DemoArchive}),
                         tol::test::NameFromLabel(&ArchiveCase::label));

// Text drawn by the chat window's writer in the Korean service, and the same text drawn
// from its Unicode characters with the font the writer picks: equal pixels mean the
// writer drew the Korean glyphs, not the signs of some other reading of the bytes.
class KoreanServiceText : public tol::test::LatePacketTest {
protected:
    void SetUp() override {
        LatePacketTest::SetUp();
        m_restore.Save(g_languageType, g_serviceType, g_codePage, g_useCharsetTag);
        g_languageType = 0;
        g_serviceType = ServiceType::Korea;
        g_codePage = 949;
        g_useCharsetTag = 0;
    }
    static constexpr int kWidth = 520, kHeight = 16;
    static constexpr uint32_t kKey = 0xFFFF00FF;

    static std::vector<bool> Ink(const uint32_t* bits) {
        std::vector<bool> ink(static_cast<size_t>(kWidth) * kHeight);
        for (size_t i = 0; i < ink.size(); ++i) ink[i] = bits[i] != kKey;
        return ink;
    }
    static std::vector<bool> Drawn(const std::string& bytes) {
        CDCBitmap dc(kWidth, kHeight);
        dc.FillRect(nullptr, kKey);
        {
            CDCTextWriter writer(&dc);
            writer.SetFont(0, 12, false);
            writer.SetTextColor(0x000000);
            writer.TextOut(0, 0, bytes.c_str(), static_cast<int>(bytes.size()));
        }
        return Ink(dc.GetBits());
    }
    static std::vector<bool> Expected(std::u32string_view text) {
        FontHandle font = g_fontCache.GetFont(0, 12, tol::font::CHARSET_HANGUL, false);
        EXPECT_NE(font, nullptr);
        if (!font) return {};
        EXPECT_TRUE(tol::font::FontHasGlyphs(*font, text)) << "no Korean face: the text is not readable";
        std::vector<uint32_t> bits(static_cast<size_t>(kWidth) * kHeight, kKey);
        tol::font::DrawText(*font, {bits.data(), kWidth, kHeight, kWidth * 4, 4}, 0, 0, text, 0);
        return Ink(bits.data());
    }
    static int Count(const std::vector<bool>& ink) {
        return static_cast<int>(std::count(ink.begin(), ink.end(), true));
    }
};

TEST_F(KoreanServiceText, TheSlayerRankingsHeaderIsDrawnInHangul) {
    ByteWriter w;
    w.u16(0x0238);
    for (int i = 0; i < 10; ++i) w.fixedString("P" + std::to_string(i + 1), 24);
    for (int i = 0; i < 10; ++i) w.i32(100 - i);
    Feed(&CGameMode::Zc_SlayerRanking, w.data());
    ASSERT_FALSE(ChatTexts().empty());
    const auto expected = Expected(U"=========== 학살자 RANK ==============");
    EXPECT_GT(Count(expected), 200);
    EXPECT_EQ(Drawn(ChatTexts()[0]), expected);
}

TEST_F(KoreanServiceText, ABillingLineIsDrawnInHangul) {
    const int64_t now = 1700000000;
    const std::string line = BillingLine(100, static_cast<int32_t>(now - 10), 0, now);
    const auto expected = Expected(U"귀하는 무료요금제 사용자 입니다.");
    EXPECT_GT(Count(expected), 200);
    EXPECT_EQ(Drawn(line), expected);
}

// Every item the demo's tables name has its sprite and actions in the demo archive,
// under the item folder's code-page-949 name ("아이템"): what a drop, a drag or the
// alchemist's conversion shows, so no demo path opens a missing-file box for one.
TEST(DemoItemSprites, EveryItemTheDemoTablesNameHasItsSpriteInTheArchive) {
    using namespace tol::text::literals;
    tol::test::GameFolder game;
    game.write("data.qxf", tol::tools::DemoArchive());
    ASSERT_TRUE(g_fileMgr.AddPak("data.qxf"));
    struct DropPaks {
        ~DropPaks() { g_fileMgr.RemoveAllPaks(); }
    } dropPaks;
    std::vector<std::string> names;
    for (const auto& [file, text] : tol::tools::DemoSessionTables()) {
        if (file != "Num2ItemResNameTable.txt" && file != "IdNum2ItemResNameTable.txt") continue;
        // Rows of "id#name#", one a line.
        size_t at = 0;
        for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
            const std::string row = text.substr(at, end - at);
            const size_t first = row.find('#'), second = row.find('#', first + 1);
            if (first != std::string::npos && second != std::string::npos)
                names.push_back(row.substr(first + 1, second - first - 1));
        }
    }
    // Both tables list the same nine items.
    ASSERT_EQ(names.size(), 18u);
    for (const std::string& name : names) {
        const std::string stem = std::string("data\\sprite\\") + "아이템"_cp949 + "\\" + name;
        EXPECT_TRUE(g_fileMgr.IsExist((stem + ".spr").c_str())) << name;
        EXPECT_TRUE(g_fileMgr.IsExist((stem + ".act").c_str())) << name;
    }
}

}  // namespace
