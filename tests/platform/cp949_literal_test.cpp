/*
 * Checks the conversion of UTF-8 text to CP949 that the _cp949 literals rely on. cp949::FromUtf8
 * writes into the caller's buffer and returns the byte count, or -1 for text it refuses; its
 * results are compared with the run-time conversion from code_page.h. The literal suffixes are
 * then compared with fixed bytes.
 */
#include "platform/text/cp949_literal.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/code_page.h"

namespace {

using namespace tol::text::literals;
namespace cp949 = tol::text::cp949;

// The compile-time conversion against iconv's, one character at a time: every Hangul
// syllable (the KS X 1001 rows and the extension rows) and every compatibility jamo.
TEST(Cp949Literal, EveryHangulCharacterConvertsAsIconvDoes) {
    int differ = 0;
    auto check = [&](char32_t c) {
        // All characters tested lie between U+0800 and U+FFFF, so three UTF-8 bytes hold each of
        // them: U+AC00 becomes EA B0 80.
        char utf8[4] = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                        static_cast<char>(0x80 | (c & 0x3F)), 0};
        char out[3] = {};
        const long n = cp949::FromUtf8(utf8, 3, out);
        // A refusal gets a text that no conversion yields, so it counts as a difference instead of
        // passing for an empty result.
        const std::string mine = n < 0 ? std::string("<none>") : std::string(out, static_cast<size_t>(n));
        // Differences are all counted, but only the first five are reported. The loops cover more
        // than 11,000 characters, and a broken table would otherwise flood the log.
        if (mine != tol::text::FromUtf8(utf8, 949) && ++differ <= 5)
            ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(c);
    };
    for (char32_t c = 0xAC00; c <= 0xD7A3; ++c) check(c);
    for (char32_t c = 0x3131; c <= 0x318E; ++c) check(c);
    EXPECT_EQ(differ, 0);
}

TEST(Cp949Literal, LiteralsBecomeTheBytesTheDataHolds) {
    struct Case {
        const char* what;
        std::string converted, expected;
    } cases[] = {
        {"a sound name", "effect\\바실리카.wav"_cp949, "effect\\\xB9\xD9\xBD\xC7\xB8\xAE\xC4\xAB.wav"},
        {"a folder name", "이팩트\\"_cp949, "\xC0\xCC\xC6\xD1\xC6\xAE\\"},
        {"a syllable of the extension rows", "똠"_cp949, "\x8C\x63"},
        {"the last syllable, the end of the extension rows", "힣"_cp949, "\xC6\x52"},
        {"the last syllable of KS X 1001", "힝"_cp949, "\xC8\xFE"},
        {"jamo", "ㅇㄷ"_cp949, "\xA4\xB7\xA4\xA7"},
        {"ascii alone", "RANK %d"_cp949, "RANK %d"},
        {"empty", ""_cp949, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.converted, c.expected) << c.what;
}

TEST(Cp949Literal, TextOtherThanAsciiAndHangulIsRefused) {
    char out[16] = {};
    struct Case {
        const char* what;
        std::string in;
    } cases[] = {
        {"an accented Latin letter", "caf\xC3\xA9"},
        {"a cut sequence", "\xEB\xB0"},
        {"a stray trail byte", "\x80x"},
        {"a symbol of the page, written escaped instead", "\xEF\xBC\xA1"},
    };
    // Only the return value matters for refused text; what the buffer holds by then is not
    // checked.
    for (const Case& c : cases) EXPECT_EQ(cp949::FromUtf8(c.in.data(), c.in.size(), out), -1) << c.what;
}

TEST(Cp949Literal, Utf8LiteralsStayAsTheyAre) { EXPECT_EQ(std::string("굴림"_utf8), "\xEA\xB5\xB4\xEB\xA6\xBC"); }

}  // namespace
