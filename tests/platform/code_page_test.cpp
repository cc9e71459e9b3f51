/*
 * Checks the conversions between code page bytes and UTF-8 or UTF-32, the stepping over one- and
 * two-byte characters, and the choice of the system page. Conversion tests compare with fixed
 * strings; stepping tests walk a string forward with CharLength and backward with PrevCharStart
 * and expect the same character starts from both. Page 0 stands for the system page, which the
 * last test steers through environment variables. LocaleEnv clears these before that test sets
 * them and puts the old values back at the end.
 */
#include "platform/text/code_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace tol::text;

TEST(CodePage, RoundTripsEveryPage) {
    struct Row {
        int page;
        const char* utf8;
    };
    const Row rows[] = {
        {949, "\xed\x95\x9c\xea\xb8\x80 abc"},                                  // 한글
        {932, "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x83\x86\xef\xbd\xb1"},  // 日本語テ and half-width ｱ
        {936, "\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87"},              // 简体中文
        {950, "\xe7\xb9\x81\xe9\xab\x94\xe4\xb8\xad\xe6\x96\x87"},              // 繁體中文
        {874, "\xe0\xb8\xa0\xe0\xb8\xb2\xe0\xb8\xa9\xe0\xb8\xb2"},              // ภาษา
        {1250, "\xc5\x81\xc3\xb3\x64\xc5\xba \xc4\x9b\xc5\xa1"},                // Łódź ěš
        {1251, "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"},             // Привет
        {1252, "caf\xc3\xa9 \xe2\x82\xac"},                                     // café €
        {1253, "\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1"},             // Ελλάδα
        {1254, "\xc4\xb0stanbul \xc4\x9f\xc5\x9f"},                             // İstanbul ğş
        {1255, "\xd7\xa2\xd7\x91\xd7\xa8\xd7\x99\xd7\xaa"},                     // עברית
        {1256, "\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a"},                             // عربي
        {1257, "\xc4\x84\xc5\xbeuolas \xc4\x93\xc4\xbc"},                       // Ąžuolas ēļ
        {1258, "Ti\xe1\xba\xbfng Vi\xe1\xbb\x87t"},                             // Tiếng Việt
        {65001, "\xed\x95\x9c\xea\xb8\x80"},
    };
    for (const Row& r : rows) {
        const std::string bytes = FromUtf8(r.utf8, r.page);
        // No row contains a question mark, so one in the bytes means that the page failed to take
        // a character. This tells a loss on the way in from one on the way back.
        EXPECT_EQ(bytes.find('?'), std::string::npos) << r.page;
        EXPECT_EQ(ToUtf8(bytes, r.page), r.utf8) << r.page;
    }
    // A round trip would also pass if both directions shared the same wrong table, so fixed bytes
    // pin the encoding: in page 949, 한 is C7 D1 and 글 is B1 DB.
    EXPECT_EQ(FromUtf8("\xed\x95\x9c\xea\xb8\x80", 949), "\xc7\xd1\xb1\xdb");
    EXPECT_EQ(FromUtf8("caf\xc3\xa9", 1252), "caf\xe9");
    EXPECT_EQ(FromUtf8("plain ascii", 949), "plain ascii");
}

TEST(CodePage, ReplacesWhatDoesNotConvertWithQuestionMarks) {
    struct Row {
        int page;
        std::string in;
        // Direction of the row: true reads the input as bytes of the page, false reads it as
        // UTF-8.
        bool toUtf8;
        std::string out;
    };
    // The number of question marks is part of the rule. A well-formed character that the page
    // lacks gives one, so the three UTF-8 bytes of 한 become a single mark, while the malformed
    // bytes FF FE give one each.
    const std::vector<Row> rows = {
        {1252,
         "a\xed\x95\x9c"
         "b",
         false, "a?b"},                         // 한 has no 1252 byte
        {949, "\xf0\x9f\x98\x80", false, "?"},  // nor an emoji a 949 one
        {949, "a\xff\xfe", false, "a??"},       // bad UTF-8 in
        {949, "a\xc7", true, "a?"},             // lead byte cut off at the end
        {949, "\xc7 b", true, "? b"},           // lead byte before a blank keeps the blank
        {949,
         "\xff"
         "b",
         true, "?b"},
        {1252, "\x81", true, "?"},  // a hole in 1252
        {65001, "a\xc3", true, "a?"},
        {65001, "\xc0\xaf", true, "??"},  // overlong slash
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.toUtf8 ? ToUtf8(r.in, r.page) : FromUtf8(r.in, r.page), r.out) << r.page << " " << r.in;
}

TEST(CodePage, ToUtf32) {
    // A two-byte character becomes one UTF-32 unit, so these three bytes give two elements.
    EXPECT_EQ(ToUtf32("\xc7\xd1"
                      "A",
                      949),
              std::u32string({0xD55C, U'A'}));
    EXPECT_EQ(ToUtf32("\xe9", 1252), std::u32string({0xE9}));
    // A lead byte without its trail becomes a question mark here too, rather than being dropped.
    EXPECT_EQ(ToUtf32("\xc7", 949), U"?");
    EXPECT_EQ(ToUtf32("", 949), U"");
}

// 4242 is no known page. Read as 1252, byte E9 is é, which UTF-8 writes as C3 A9.
TEST(CodePage, UnknownPagesFallBackTo1252) { EXPECT_EQ(ToUtf8("caf\xe9", 4242), "caf\xc3\xa9"); }

TEST(CodePage, LeadBytes) {
    struct Row {
        int page;
        uint8_t b;
        bool lead;
    };
    // The rows sit on both sides of the range edges. Page 932 has two lead ranges, 81 to 9F and E0
    // to FC, with single-byte half-width katakana between them; page 949 has one, 81 to FE. Byte
    // 81 in page 1252 and E0 in UTF-8 do not count as lead bytes.
    const Row rows[] = {
        {932, 0x80, false},   {932, 0x81, true}, {932, 0x9F, true},  {932, 0xA0, false},  {932, 0xB1, false},
        {932, 0xDF, false},   {932, 0xE0, true}, {932, 0xFC, true},  {932, 0xFD, false},  {949, 0x41, false},
        {949, 0x80, false},   {949, 0x81, true}, {949, 0xFE, true},  {949, 0xFF, false},  {936, 0x81, true},
        {936, 0xFE, true},    {950, 0xA4, true}, {950, 0x7F, false}, {1252, 0x81, false}, {874, 0xA1, false},
        {65001, 0xE0, false},
    };
    // The cast makes a failure print the byte as a number; a uint8_t would go out as a character.
    for (const Row& r : rows) EXPECT_EQ(IsLeadByte(r.page, r.b), r.lead) << r.page << " " << int(r.b);
    EXPECT_TRUE(IsDbcsCodePage(949));
    EXPECT_TRUE(IsDbcsCodePage(932));
    // Page 1258 writes some letters as a base plus a combining mark, but each of the two is a
    // single-byte character of its own.
    EXPECT_FALSE(IsDbcsCodePage(1258));
}

TEST(CodePage, StepsOverAMixed949String) {
    // "a", 한, "b", a character whose trail byte is 'A', 가가, "c", a lone lead at the end.
    const std::string s =
        "a\xc7\xd1"
        "b\x81\x41\xb0\xa1\xb0\xa1"
        "c\xc7";
    // The string has 12 bytes: a at 0, C7 D1 at 1, b at 3, 81 41 at 4, B0 A1 at 6 and again at 8,
    // c at 10, and the lone C7 at 11.
    const std::vector<size_t> starts = {0, 1, 3, 4, 6, 8, 10, 11};
    std::vector<size_t> forward;
    // The loop ends only because CharLength gives at least 1 inside the string. That includes the
    // lone lead at 11, which counts as one byte since no trail follows.
    for (size_t pos = 0; pos < s.size(); pos += CharLength(s, pos, 949)) forward.push_back(pos);
    EXPECT_EQ(forward, starts);
    EXPECT_EQ(CharLength(s, s.size(), 949), 0u);
    EXPECT_EQ(CharLength(s, s.size() + 5, 949), 0u);

    std::vector<size_t> backward;
    // B0 and A1 both lie in the lead range of page 949, so the byte before pos does not tell by
    // itself where a character starts. Each result must also be lower than pos, or the loop would
    // not end.
    for (size_t pos = s.size(); pos > 0;) {
        pos = PrevCharStart(s, pos, 949);
        backward.insert(backward.begin(), pos);
    }
    EXPECT_EQ(backward, starts);
    EXPECT_EQ(PrevCharStart(s, 0, 949), 0u);
    // A position past the end counts as the end: 15 steps back to the lone lead at 11.
    EXPECT_EQ(PrevCharStart(s, s.size() + 3, 949), 11u);
}

TEST(CodePage, StepsTheSameBackwardAsForward) {
    // Every byte string over lead, trail-only, ASCII and NUL bytes, walked both ways.
    const uint8_t alphabet[] = {0x00, 'a', 0x41, 0x81, 0xA1, 0xE0};
    for (int page : {932, 936, 949, 950, 1252}) {
        // The number is read as five base-6 digits, lowest first, one per byte, which gives 7776
        // strings per page. Code 21 is 3 + 3 * 6, so its string is 81 81 00 00 00.
        for (int code = 0; code < 6 * 6 * 6 * 6 * 6; ++code) {
            std::string s;
            for (int c = code, i = 0; i < 5; ++i, c /= 6) s += static_cast<char>(alphabet[c % 6]);
            std::vector<size_t> forward, backward;
            for (size_t pos = 0; pos < s.size(); pos += CharLength(s, pos, page)) forward.push_back(pos);
            // The assignment inside the call both moves pos and supplies the value to insert, so
            // the starts end up in ascending order like those of the forward walk.
            for (size_t pos = s.size(); pos > 0;) backward.insert(backward.begin(), pos = PrevCharStart(s, pos, page));
            ASSERT_EQ(forward, backward) << page << " " << code;
        }
    }
}

TEST(CodePage, SingleBytePagesStepByOne) {
    // C7 D1 would be one character in page 949; in page 1252 they are two.
    const std::string s = "\xc7\xd1\x81";
    EXPECT_EQ(CharLength(s, 0, 1252), 1u);
    EXPECT_EQ(PrevCharStart(s, 3, 1252), 2u);
    EXPECT_EQ(CharLength(s, 0, 65001), 1u);
}

// Keeps the machine's own locale out of a test and gives it back afterwards. The environment
// belongs to the whole process, so values left behind would reach later tests.
class LocaleEnv {
public:
    LocaleEnv() {
        for (const char* v : kVars) {
            const char* old = std::getenv(v);
            // The value is copied because the pointer from getenv may not stay valid once the
            // variable is changed. A variable that was not set is kept as nullopt, which differs
            // from one set to an empty string.
            m_old.emplace_back(old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(v);
        }
    }
    ~LocaleEnv() {
        // The constructor filled m_old in the order of kVars, so the same index pairs a name with
        // its old value.
        for (size_t i = 0; i < std::size(kVars); ++i) {
            if (m_old[i])
                setenv(kVars[i], m_old[i]->c_str(), 1);
            else
                unsetenv(kVars[i]);
        }
    }
    // Listed in the POSIX order of precedence, strongest first.
    static constexpr const char* kVars[] = {"LC_ALL", "LC_CTYPE", "LANG"};

private:
    std::vector<std::optional<std::string>> m_old;
};

TEST(CodePage, ResolvesTheSystemPageFromTheLocale) {
    LocaleEnv env;
    struct Row {
        const char* lang;
        int page;
    };
    // The codeset suffix does not decide the page: ko_KR.UTF-8 gives 949, not 65001. Region
    // matters for Chinese, where CN and SG give 936 but TW and HK give 950, and the modifier
    // matters for Serbian, where @latin turns 1251 into 1250.
    const Row rows[] = {
        {"ko_KR.UTF-8", 949},  {"ja_JP.eucJP", 932},  {"zh_CN.UTF-8", 936}, {"zh_SG", 936},        {"zh_TW.Big5", 950},
        {"zh_HK.UTF-8", 950},  {"th_TH.UTF-8", 874},  {"vi_VN", 1258},      {"ru_RU.UTF-8", 1251}, {"uk_UA", 1251},
        {"pl_PL.UTF-8", 1250}, {"sr_RS@latin", 1250}, {"sr_RS", 1251},      {"el_GR", 1253},       {"tr_TR", 1254},
        {"he_IL", 1255},       {"ar_EG", 1256},       {"lt_LT", 1257},      {"en_US.UTF-8", 1252}, {"de_DE", 1252},
        {"C", 1252},           {"C.UTF-8", 1252},     {"POSIX", 1252},
    };
    for (const Row& r : rows) {
        setenv("LANG", r.lang, 1);
        EXPECT_EQ(ResolveCodePage(0), r.page) << r.lang;
    }
    // With all three variables unset, the answer is the same 1252 as for the C locale.
    unsetenv("LANG");
    EXPECT_EQ(ResolveCodePage(0), 1252);
    setenv("LANG", "en_US.UTF-8", 1);
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(ResolveCodePage(0), 949);  // LC_ALL wins
    // A page given outright is kept, even though LC_ALL still names a Korean locale.
    EXPECT_EQ(ResolveCodePage(932), 932);
    // The conversions accept page 0 as well and resolve it the same way, so C7 D1 is read as page
    // 949 here.
    EXPECT_EQ(ToUtf8("\xc7\xd1", 0), "\xed\x95\x9c");
}

}  // namespace
