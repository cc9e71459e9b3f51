// The text of an opened mail: one block, or length-prefixed segments with line breaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/read_mail.h"
#include "tests/support/case_name.h"

namespace {

// Feeds small byte layouts to DecodeMailText and compares the decoded text. The first byte is not
// part of the text, and a 0 there gives an empty result. TextCase holds one layout with its
// expected text, and the value-parameterised suite runs its one check on each.
struct TextCase {
    const char* label;
    std::vector<uint8_t> bytes;
    std::string text;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the label instead of the
// raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.label; }

class MailTexts : public testing::TestWithParam<TextCase> {};

TEST_P(MailTexts, DecodeAsTheViewShowsThem) {
    const TextCase& c = GetParam();
    // For the Empty case data() may be null, so the decoder has to look at the size before it
    // reads the first byte.
    EXPECT_EQ(DecodeMailText(c.bytes.data(), c.bytes.size()), c.text);
}

// In the second case 2 announces "hi", 35 becomes a line break and 3 announces "you". Labels
// become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MailTexts,
                         testing::Values(TextCase{"OneBlock", {3, 'a', 'b', 'c'}, "abc"},
                                         TextCase{
                                             "SegmentsAndABreak", {9, 2, 'h', 'i', 35, 3, 'y', 'o', 'u'}, "hi\r\nyou"},
                                         TextCase{"ALoneHighByteIsSkipped", {9, 40, 1, 'x'}, "x"},
                                         TextCase{"ASegmentPastTheEndIsCut", {9, 5, 'a', 'b'}, "ab"},
                                         TextCase{"ZeroFirstByte", {0, 'a', 'b'}, ""}, TextCase{"Empty", {}, ""}),
                         tol::test::NameFromLabel(&TextCase::label));

TEST(MailTexts, AtMostFourteenSegmentsAreRead) {
    std::vector<uint8_t> bytes{99};
    // Segments are a length of 1 and one letter, "a" to "t". The 14th letter is "n", so the last
    // six are dropped.
    for (int i = 0; i < 20; ++i) bytes.insert(bytes.end(), {1, static_cast<uint8_t>('a' + i)});
    EXPECT_EQ(DecodeMailText(bytes.data(), bytes.size()), "abcdefghijklmn");
}

}  // namespace
