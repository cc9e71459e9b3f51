// The banned-word filter: words anywhere in a text, any ASCII case, only where a
// character starts, texts of any length; and the small text helpers.
#include "tests/session/session_fixture.h"

#include "session/manner_filter.h"

#include <string>

namespace {

using tol::test::SessionTest;

TEST_F(SessionTest, ABannedWordIsFoundAnywhereInAnyCase) {
    CMannerFilter filter;
    filter.AddWord("abc");
    EXPECT_FALSE(filter.IsCleanText("xxABCxx"));
    EXPECT_FALSE(filter.IsCleanText("abc"));
    EXPECT_FALSE(filter.IsCleanText("zzAbC"));
    EXPECT_TRUE(filter.IsCleanText("ab c"));
    EXPECT_TRUE(filter.HasBannedWord("so aBc"));
}

TEST_F(SessionTest, AWordInsideADoubleByteCharacterIsNotFound) {
    CMannerFilter filter;
    // 0xB0 0xA1 is one character of code page 949; "\xA1z" starts inside it.
    filter.AddWord("\xA1z");
    EXPECT_TRUE(filter.IsCleanText("\xB0\xA1z"));
    EXPECT_FALSE(filter.IsCleanText("a\xA1z"));
    // The trail byte of a character is never lowered: 0xB0 'A' would be a pair too.
    CMannerFilter letters;
    letters.AddWord("a");
    EXPECT_TRUE(letters.IsCleanText("\xB0\x41"));
}

TEST_F(SessionTest, AWordWithBlanksAroundIsStoredAlone) {
    CMannerFilter filter;
    filter.AddWord("  \tBad Word  ");
    filter.AddWord("   ");
    ASSERT_EQ(filter.GetWords().size(), 1u);
    EXPECT_EQ(filter.GetWords()[0], "bad word");
}

TEST_F(SessionTest, ALongTextIsScannedToItsEnd) {
    CMannerFilter filter;
    filter.AddWord("evil");
    std::string text(5000, 'x');
    EXPECT_TRUE(filter.IsCleanText(text));
    text += "EVIL";
    EXPECT_FALSE(filter.IsCleanText(text));
}

TEST_F(SessionTest, MannerFileWordsAreLoadedFromTheTable) {
    WriteData("manner.txt", "First\r\n\r\n  second  \r\nthird#fourth#\r\n");
    CMannerFilter filter;
    EXPECT_TRUE(filter.Load("manner.txt"));
    EXPECT_FALSE(filter.IsCleanText("a FIRST b"));
    EXPECT_FALSE(filter.IsCleanText("Second"));
    EXPECT_FALSE(filter.IsCleanText("fourth"));
    EXPECT_TRUE(filter.IsCleanText("fifth"));
    CMannerFilter none;
    EXPECT_FALSE(none.Load("missing.txt"));
    EXPECT_TRUE(none.IsCleanText("anything"));
}

TEST(TextHelpers, DigitsLowerCaseAndPrefixes) {
    EXPECT_TRUE(IsAllDigits("000123"));
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_FALSE(IsAllDigits("12a"));
    EXPECT_FALSE(IsAllDigits("-12"));
    EXPECT_TRUE(IsNullOrEmpty(nullptr));
    EXPECT_TRUE(IsNullOrEmpty(""));
    EXPECT_FALSE(IsNullOrEmpty("x"));
    EXPECT_TRUE(TextPrefixMatcher("ab")("abc"));
    EXPECT_FALSE(TextPrefixMatcher("ab")("a"));
    std::string text = "MiXeD";
    EXPECT_EQ(*LowerTextHolder(text), "mixed");
    EXPECT_STREQ(TextIfPositive(0, "x"), "");
    EXPECT_STREQ(TextIfPositive(2, "x"), "x");
}

}  // namespace
