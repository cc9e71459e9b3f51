#include "app/thai.h"

#include "tools/thai_lex.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/case_name.h"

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

// Tries damaged at known bytes. Every offset of a trie comes from the file, so a bad
// one must end the walk, never read outside the trie or past the text: whatever the
// trie says, the segments cover the text exactly, one letter at least each.
struct DamageCase {
    const char* label;
    std::string word;  // the one word of the intact lexicon
    bool useRuns;
    std::vector<std::pair<size_t, uint8_t>> bytes;  // trie offset, new value
    size_t cutTo;                                   // the trie's new length, 0: kept
    std::string text;
    int match;  // the longest word at the text's start
    std::vector<int> segments;
};
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.label; }

class DamagedTrieTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedTrieTest, EndsTheWalkInsideTheTrieAndTheText) {
    const DamageCase& c = GetParam();
    std::vector<uint8_t> file = tol::tools::BuildThaiLexicon({c.word}, {c.useRuns, false});
    const size_t trie = ThaiLexicon::kHeaderSize;
    for (const auto& [at, value] : c.bytes) {
        ASSERT_LT(trie + at, file.size());
        file[trie + at] = value;
    }
    if (c.cutTo) {
        ASSERT_LT(trie + c.cutTo, file.size());
        file.resize(trie + c.cutTo);
        const auto length = static_cast<uint32_t>(c.cutTo);
        for (int k = 0; k < 4; ++k) file[272 + static_cast<size_t>(k)] = static_cast<uint8_t>(length >> (8 * k));
    }
    ThaiLexicon lex;
    lex.Load();
    ASSERT_TRUE(lex.ReadImage(file.data(), file.size()));
    const auto* p = reinterpret_cast<const uint8_t*>(c.text.data());
    EXPECT_EQ(lex.MatchLength(p, p + c.text.size()), c.match);
    std::vector<int> out(16, -1);
    const int n = lex.Segment(c.text.data(), static_cast<int>(c.text.size()), out.data(), 16, 0);
    out.resize(static_cast<size_t>(n));
    EXPECT_EQ(out, c.segments);
}

// กลม is three consonants: without the word each is a segment of its own. ก is A1.
const std::string kGor = "\xA1";
INSTANTIATE_TEST_SUITE_P(
    Tries, DamagedTrieTest,
    testing::Values(DamageCase{"intact", kKlom, false, {}, 0, kKlom, 3, {3}},
                    DamageCase{"intact runs", kKlom, true, {}, 0, kKlom, 3, {3}},
                    // The root's one entry (bytes 0..2) leads to offset 64 of a 16-byte trie.
                    DamageCase{"root entry past the end", kKlom, false, {{2, 0x40}}, 0, kKlom, 0, {1, 1, 1}},
                    // The table behind the second letter (bytes 10..13) is cut after two bytes.
                    DamageCase{"table cut by the end", kKlom, false, {}, 12, kKlom, 0, {1, 1, 1}},
                    // The run (byte 4: its length) claims five letters; the trie ends after three.
                    DamageCase{"run longer than the trie", kKlom, true, {{4, 5}}, 8, kKlom, 0, {1, 1, 1}},
                    // กก: the second ก's table entry (bytes 5..7) leads back to the first ก and
                    // marks a word, so every run of ก is a word: the walk stops at the text's end.
                    DamageCase{"entry leading back",
                               kGor + kGor,
                               false,
                               {{5, 0x80}, {7, 0x04}},
                               0,
                               kGor + kGor + kGor + kGor + kGor,
                               5,
                               {5}},
                    DamageCase{"entry leading back before another letter",
                               kGor + kGor,
                               false,
                               {{5, 0x80}, {7, 0x04}},
                               0,
                               kGor + kGor + kKlom,
                               3,
                               {3, 1, 1}}),
    tol::test::NameFromLabel(&DamageCase::label));

}  // namespace
