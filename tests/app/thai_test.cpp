#include "app/thai.h"

#include "tools/thai_lex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Code-page-874 words.
const std::string kPai = "\xE4\xBB";           // ไป
const std::string kMa = "\xC1\xD2";            // มา
const std::string kMak = "\xC1\xD2\xA1";       // มาก
const std::string kKin = "\xA1\xD4\xB9";       // กิน
const std::string kKhao = "\xA2\xE9\xD2\xC7";  // ข้าว
const std::string kTa = "\xB5\xD2";            // ตา
const std::string kTak = "\xB5\xD2\xA1";       // ตาก
const std::string kKlom = "\xA1\xC5\xC1";      // กลม
const std::string kLom = "\xC5\xC1";           // ลม

const std::vector<std::string> kWords = {kPai, kMa, kMak, kKin, kKhao, kTa, kTak, kKlom, kLom};

class ThaiTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        lex.Load();  // no file in the test folder: an empty lexicon with the class table
        tol::tools::ThaiLexiconOptions options;
        options.useRuns = GetParam();
        const std::vector<uint8_t> file = tol::tools::BuildThaiLexicon(kWords, options);
        ASSERT_TRUE(lex.ReadImage(file.data(), file.size()));
    }

    std::vector<int> Segments(const std::string& text, int flags = 0, int capacity = 64) {
        std::vector<int> out(static_cast<size_t>(capacity), -1);
        const int n = lex.Segment(text.data(), static_cast<int>(text.size()), out.data(), capacity, flags);
        EXPECT_EQ(out[static_cast<size_t>(n)], 0);
        out.resize(static_cast<size_t>(n));
        return out;
    }

    int Match(const std::string& text) {
        const auto* p = reinterpret_cast<const uint8_t*>(text.data());
        return lex.MatchLength(p, p + text.size());
    }

    ThaiLexicon lex;
};

TEST_P(ThaiTest, LongestMatchAndLookup) {
    EXPECT_EQ(Match(kMak + kKin), 3);
    EXPECT_EQ(Match(kMa), 2);
    EXPECT_EQ(Match(kKhao + kPai), 4);
    EXPECT_EQ(Match("abc"), 0);
    EXPECT_EQ(Match(""), 0);
    EXPECT_EQ(Match(kMa.substr(0, 1)), 0);  // a prefix that is no word
    for (const std::string& w : kWords) EXPECT_TRUE(lex.Contains(reinterpret_cast<const uint8_t*>(w.data()), w.size()));
    const std::string notWord = kKin.substr(0, 2);
    EXPECT_FALSE(lex.Contains(reinterpret_cast<const uint8_t*>(notWord.data()), notWord.size()));
    EXPECT_EQ(lex.GetLexicon()->wordCount, kWords.size());
}

TEST_P(ThaiTest, SegmentsThaiText) {
    EXPECT_EQ(Segments(kPai + kMa), (std::vector<int>{2, 2}));
    // Several words start at 0: the look-ahead prefers มา + กิน over มาก + (ิน).
    EXPECT_EQ(Segments(kMa + kKin), (std::vector<int>{2, 3}));
    // A tie keeps the longer first word.
    EXPECT_EQ(Segments(kTa + kKlom), (std::vector<int>{3, 2}));
    // A letter that matches nothing is a segment of its own.
    EXPECT_EQ(Segments("\xCB" + kPai), (std::vector<int>{1, 2}));
    // Marks that cannot start a word join the segment before them.
    EXPECT_EQ(Segments(kPai + "\xE8\xE9" + kMa), (std::vector<int>{4, 2}));
    EXPECT_EQ(Segments("\xD1\xE8" + kMa), (std::vector<int>{2, 2}));
}

TEST_P(ThaiTest, SegmentsMixedText) {
    EXPECT_EQ(Segments("abc  123" + kPai), (std::vector<int>{3, 2, 3, 2}));
    EXPECT_EQ(Segments("abc123", THSEG_JOIN_ALNUM), (std::vector<int>{6}));
    EXPECT_EQ(Segments("a\r\n\r\nb"), (std::vector<int>{1, 2, 2, 1}));
    EXPECT_EQ(Segments("\n\r"), (std::vector<int>{1, 1}));
    EXPECT_EQ(Segments("!?" + kMa), (std::vector<int>{2, 2}));
    EXPECT_EQ(Segments("\xF1\xF2" + kMa), (std::vector<int>{2, 2}));  // Thai digits
}

TEST_P(ThaiTest, SegmentOutputIsBounded) {
    const std::string text = kPai + kMa + kPai + kMa;
    EXPECT_EQ(Segments(text, 0, 3), (std::vector<int>{2, 2}));
    EXPECT_EQ(Segments(text, 0, 1), (std::vector<int>{}));
    int out[1] = {7};
    EXPECT_EQ(lex.Segment(text.data(), static_cast<int>(text.size()), out, 0, 0), 0);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(lex.Segment(nullptr, 4, out, 1, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Packings, ThaiTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Runs" : "Letters"; });

TEST(ThaiLexiconTest, DamagedFilesAreRefused) {
    ThaiLexicon lex;
    lex.Load();
    const std::vector<uint8_t> good = tol::tools::BuildThaiLexicon(kWords);
    ASSERT_TRUE(lex.ReadImage(good.data(), good.size()));
    ASSERT_TRUE(lex.HasWords());

    tol::tools::ThaiLexiconOptions broken;
    broken.breakCheckValue = true;
    const std::vector<uint8_t> badCheck = tol::tools::BuildThaiLexicon(kWords, broken);
    EXPECT_FALSE(lex.ReadImage(badCheck.data(), badCheck.size()));
    EXPECT_FALSE(lex.HasWords());

    EXPECT_FALSE(lex.ReadImage(good.data(), good.size() - 1));  // trie shorter than its length
    EXPECT_FALSE(lex.ReadImage(good.data(), 279));              // header cut
    EXPECT_FALSE(lex.ReadImage(nullptr, 0));
    EXPECT_FALSE(lex.HasWords());
    EXPECT_EQ(lex.MatchLength(reinterpret_cast<const uint8_t*>(kMa.data()),
                              reinterpret_cast<const uint8_t*>(kMa.data()) + kMa.size()),
              0);
}

TEST(ThaiLexiconTest, MissingFileLeavesAnEmptyLexicon) {
    ThaiLexicon lex;
    EXPECT_TRUE(lex.Load());
    ASSERT_NE(lex.GetLexicon(), nullptr);
    EXPECT_FALSE(lex.HasWords());
    EXPECT_TRUE(lex.HasClass(0xA1, THC_CONSONANT));
    EXPECT_TRUE(lex.HasClass(0xE8, THC_TONE | THC_NOSTART));
    EXPECT_TRUE(lex.HasClass(0xE0, THC_LEADVOWEL));
    EXPECT_FALSE(lex.HasClass(0xE0, THC_NOSTART));
    EXPECT_TRUE(ThaiLexicon::IsThaiUnit(u'\u0E01'));
    EXPECT_FALSE(ThaiLexicon::IsThaiUnit(u'a'));
}

TEST(ThaiLexiconTest, RandomTriesDoNotCrash) {
    const std::vector<uint8_t> good = tol::tools::BuildThaiLexicon(kWords, {true, false});
    std::mt19937 rng(7);
    ThaiLexicon lex;
    lex.Load();
    const std::string text = kMa + kKin + "ab " + kTak + kLom + kKhao;
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> file = good;
        for (int k = 0; k < 6; ++k) file[280 + rng() % (file.size() - 280)] = static_cast<uint8_t>(rng());
        if (!lex.ReadImage(file.data(), file.size())) continue;
        int out[64];
        lex.Segment(text.data(), static_cast<int>(text.size()), out, 64, 0);
    }
}

}  // namespace
