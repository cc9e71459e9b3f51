/*
 * Checks how window text is measured, drawn, shortened and wrapped, including colour codes,
 * charset tags, item links and double-byte characters. The fixture puts in metrics with a fixed
 * glyph width, which record the draws, so expected positions and widths can be worked out by hand.
 * The code under test reads global state: the current metrics, g_codePage and g_useCharsetTag.
 * SetUp gives these known values, single tests change them, and they are put back afterwards.
 */
#include "ui/window_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/ui_test_support.h"
#include "ui/text_metrics.h"
#include "ui/window.h"

namespace {

using Lines = std::vector<std::string>;
using tol::test::FakeSession;

// The widths 48, 47, 30 and 20 in ShortenAndCut are written out for this value and must change
// along with it.
constexpr int kGlyph = 6;

// Window text measured by fixed glyphs; every byte is 6 pixels wide.
class WindowText : public ::testing::Test {
protected:
    void SetUp() override {
        SetUITextMetrics(&metrics);
        // Must come before the two assignments, or the test's own values would be the ones saved.
        restore.Save(g_codePage, g_useCharsetTag);
        g_codePage = 1252;
        g_useCharsetTag = 0;
        // Drawing needs a picture; without this call the draw list would stay empty.
        window.Create(200, 50);
    }
    // The metrics are a member of the fixture and die with it, so the global pointer has to be
    // dropped first.
    void TearDown() override { SetUITextMetrics(nullptr); }

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& d : metrics.draws) out.push_back(d.text);
        return out;
    }

    FixedTextMetrics metrics{kGlyph};
    UIWindow window;
    tol::test::RestoreGuard restore;
};

// The digits are read as red, green, blue, but red ends up in the low byte, so "^123456" gives
// 0x563412. All six places must hold hex digits; a blank or a minus sign, which a library number
// parser might accept, makes it ordinary text.
TEST_F(WindowText, ColorCodeTable) {
    struct Case {
        const char* text;
        bool isCode;
        uint32_t value;
    } cases[] = {
        {"^FF0000", true, 0x0000FF}, {"^00FF00", true, 0x00FF00}, {"^0000FF", true, 0xFF0000},
        {"^123456", true, 0x563412}, {"^aBcDeF", true, 0xEFCDAB}, {"^000000", true, 0},
        {"^GH0000", false, 0},       {"^FF00", false, 0},         {"FF0000^", false, 0},
        {"^FF 000", false, 0},       {"^-10000", false, 0},
    };
    for (const Case& c : cases) {
        const char* end = c.text + std::strlen(c.text);
        EXPECT_EQ(IsColorCode(c.text, end), c.isCode) << c.text;
        // A marker value that no case produces, so a failed parse that still wrote to the colour
        // would be noticed.
        uint32_t colour = 0xDEAD;
        const char* after = UIWindow::ParseColorCode(c.text, colour);
        if (c.isCode) {
            // A code is seven bytes long, the caret and six digits. On failure the returned
            // pointer has not moved, which is how a caller tells the two apart.
            EXPECT_EQ(after, c.text + 7) << c.text;
            EXPECT_EQ(colour, c.value) << c.text;
        } else {
            EXPECT_EQ(after, c.text) << c.text;
            EXPECT_EQ(colour, 0xDEADu) << c.text;
        }
    }
    // A code cut off by the end of the range is no code.
    const char* text = "^FF0000";
    EXPECT_FALSE(IsColorCode(text, text + 6));
    const char* mixed = "ab^FF00x^00FF00";
    // The caret at index 2 is passed over because the x at index 7 breaks its digits; the real
    // code starts at 8. When the range ends at 8 nothing is found, and the end of the range comes
    // back.
    EXPECT_EQ(UIWindow::FindColorCode(mixed, mixed + std::strlen(mixed)), mixed + 8);
    EXPECT_EQ(UIWindow::FindColorCode(mixed, mixed + 8), mixed + 8);
}

TEST_F(WindowText, ColorCodeRunsAreDrawnInTheirColours) {
    uint32_t colour = 0x123456;
    // The colour is passed by reference and ends as that of the last code, so a following call can
    // carry on with it. Codes take no room: "def" starts right after the three glyphs of "abc", at
    // 10 + 18 = 28.
    window.TextOutWithColorCode(10, 5, "^FF0000abc^00FF00def", 0, colour, 0, 12);
    ASSERT_EQ(metrics.draws.size(), 2u);
    EXPECT_EQ(metrics.draws[0].text, "abc");
    EXPECT_EQ(metrics.draws[0].colour, 0xFFu);
    EXPECT_EQ(metrics.draws[0].x, 10);
    EXPECT_EQ(metrics.draws[1].text, "def");
    EXPECT_EQ(metrics.draws[1].colour, 0xFF00u);
    EXPECT_EQ(metrics.draws[1].x, 10 + 3 * kGlyph);
    EXPECT_EQ(colour, 0xFF00u);
    // Both runs are drawn with a single font bind.
    EXPECT_EQ(metrics.binds, 1);

    // A caret without six hex digits is ordinary text in the starting colour.
    metrics.draws.clear();
    colour = 0x777777;
    window.TextOutWithColorCode(0, 0, "^GH0000xy", 0, colour, 0, 12);
    EXPECT_EQ(Texts(), std::vector<std::string>{"^GH0000xy"});
    EXPECT_EQ(metrics.draws[0].colour, 0x777777u);
    EXPECT_EQ(colour, 0x777777u);

    metrics.draws.clear();
    window.TextOutWithColorCodeOutline(0, 0, "a^0000FFb", 0, colour, 0x010101, 0, 12, 0);
    // Two runs with five copies each. The text itself is the last copy of its run, at index 4 and
    // 9, and the second run starts one glyph to the right.
    ASSERT_EQ(metrics.draws.size(), 10u);
    EXPECT_EQ(metrics.draws[4].colour, 0x777777u);
    EXPECT_EQ(metrics.draws[9].colour, 0xFF0000u);
    EXPECT_EQ(metrics.draws[9].x, kGlyph);
}

// The amounts sit on both sides of the steps, such as 9 and 10 or 99999 and 100000. The colours
// depend on the amount alone, since the text is the same "1z" throughout. Some ranges draw a
// second copy one pixel to the left, after the first and so on top of it.
TEST_F(WindowText, PriceColours) {
    struct Case {
        int amount;
        std::vector<std::pair<int, uint32_t>> draws;  // x offset, colour
    } cases[] = {
        {9, {{0, 0xFFFF00}, {-1, 0}}},
        {10, {{0, 0xC800C8}, {-1, 0xFF0000}}},
        {999, {{0, 0xFFFF00}, {-1, 0xFF0000}}},
        {9999, {{0, 0xFFFF}, {-1, 0xFF}}},
        {10000, {{0, 0xFF1EFF}}},
        {99999, {{0, 0xFF1EFF}}},
        {100000, {{0, 0xFF0000}}},
        {1000000, {{0, 0xFF00}, {-1, 0}}},
        {10000000, {{0, 0xFF}}},
        {99999999, {{0, 0xFF}}},
        {100000000, {{0, 0x64C8C8}, {-1, 0}}},
    };
    for (const Case& c : cases) {
        metrics.draws.clear();
        window.DrawPriceText(c.amount, "1z", 20, 7);
        ASSERT_EQ(metrics.draws.size(), c.draws.size()) << c.amount;
        for (size_t i = 0; i < c.draws.size(); ++i) {
            EXPECT_EQ(metrics.draws[i].x, 20 + c.draws[i].first) << c.amount;
            EXPECT_EQ(metrics.draws[i].colour, c.draws[i].second) << c.amount;
            EXPECT_EQ(metrics.draws[i].height, 12);
            EXPECT_EQ(metrics.draws[i].fontType, 0);
        }
    }
}

TEST_F(WindowText, DrawingVariantsPlaceTheirCopies) {
    window.TextOutRight(100, 0, "abcd", 2, 0, 12, 1);
    ASSERT_EQ(metrics.draws.size(), 1u);
    // The full width of 24 puts the start at 76, so the two characters drawn end at 88 and not at
    // the right edge of 100.
    EXPECT_EQ(metrics.draws[0].x, 100 - 4 * kGlyph);  // measured whole, drawn cut
    EXPECT_EQ(metrics.draws[0].text, "ab");

    metrics.draws.clear();
    window.TextOutWithShadow(10, 10, "x", 0, 1, 2, 0, 12);
    ASSERT_EQ(metrics.draws.size(), 2u);
    // The shadow goes first, one pixel right and down, so that the text covers it where they
    // overlap.
    EXPECT_EQ(metrics.draws[0].x, 11);
    EXPECT_EQ(metrics.draws[0].y, 11);
    EXPECT_EQ(metrics.draws[0].colour, 2u);
    EXPECT_EQ(metrics.draws[1].colour, 1u);

    metrics.draws.clear();
    window.TextOutWithOutline(10, 10, "x", 0, 1, 2, 0, 12, 700);
    std::vector<std::pair<int, int>> at;
    for (const auto& d : metrics.draws) at.emplace_back(d.x, d.y);
    // The four outline copies come before the centre one; in another order they would paint over
    // the text.
    EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{9, 10}, {11, 10}, {10, 9}, {10, 11}, {10, 10}}));
    EXPECT_EQ(metrics.draws[4].colour, 1u);
    EXPECT_EQ(metrics.draws[0].weight, 700);

    metrics.draws.clear();
    window.TextOutVertical(10, 0, "ab", 0, 0, 12, 5);
    ASSERT_EQ(metrics.draws.size(), 2u);
    // The second character goes one text height of 12 below the first.
    EXPECT_EQ(metrics.draws[1].y, 12);
    EXPECT_EQ(metrics.draws[1].text, "b");

    metrics.draws.clear();
    window.TextOutVerticalWithOutline(10, 0, "ab", 0, 1, 2, 0, 12, 0);
    // Two characters still give five draws, not ten as five for each would.
    ASSERT_EQ(metrics.draws.size(), 5u);
    EXPECT_EQ(metrics.draws[4].x, 10 + 12);

    // Without a picture nothing is drawn.
    metrics.draws.clear();
    UIWindow bare;
    bare.TextOut(0, 0, "abc", 0, 0, 12, 0);
    EXPECT_TRUE(metrics.draws.empty());
}

TEST_F(WindowText, Measuring) {
    EXPECT_EQ(window.GetTextWidth("abcd", 0, 0, 12, 0), 4 * kGlyph);
    // A count of 0, as in the line above, means the whole string; any other count used here limits
    // the bytes measured.
    EXPECT_EQ(window.GetTextWidth("abcd", 2, 0, 12, 0), 2 * kGlyph);
    EXPECT_EQ(window.GetTextWidth(nullptr, 0, 0, 12, 0), 0);
    EXPECT_EQ(window.GetTextWidth("", 0, 0, 12, 0), 0);
    EXPECT_EQ(window.GetTextHeight("ab", 0, 0, 14, 0), 14);
    EXPECT_EQ(window.GetTextHeight(nullptr, 0, 0, 14, 0), 0);
    EXPECT_EQ(window.GetStackedTextHeight("abc", 0, 0, 12, 0), 36);
    // A coloured name "^RRGGBBname^000000": both codes come off, six pixels go on.
    EXPECT_EQ(window.GetColorTextWidth("^FF0000abc^000000", 0, 0, 12, 0), 17 * kGlyph - 14 * kGlyph + 6);
    // With only the leading "^000000" nothing is taken off, and its seven bytes are counted as
    // text.
    EXPECT_EQ(window.GetColorTextWidth("^000000abc", 0, 0, 12, 0), 10 * kGlyph);
    UIWindow bare;
    // Measuring works without a picture, unlike drawing.
    EXPECT_EQ(bare.GetTextWidth("abc", 0, 0, 12, 0), 3 * kGlyph);
}

// The dots take 18 pixels of the limit: 30 leaves 12 for two characters, 47 leaves 29 for four,
// and 20 leaves 2 for none. Text that fits, or that cannot be shortened, comes back as the very
// pointer passed in, so those cases compare addresses and not contents.
TEST_F(WindowText, ShortenAndCut) {
    const char* text = "abcdefgh";
    EXPECT_EQ(window.ShortenText(text, 48, 0, 12, 0), text);
    EXPECT_STREQ(window.ShortenText(text, 30, 0, 12, 0), "ab...");
    EXPECT_STREQ(window.ShortenText(text, 47, 0, 12, 0), "abcd...");
    EXPECT_EQ(window.ShortenText(text, 20, 0, 12, 0), text);  // not one character fits
    EXPECT_EQ(window.ShortenText(nullptr, 20, 0, 12, 0), nullptr);

    EXPECT_EQ(window.CutTextByLength(text, 8), text);
    EXPECT_STREQ(window.CutTextByLength(text, 3), "abc");
    // A length of 0 means no limit, not an empty result.
    EXPECT_EQ(window.CutTextByLength(text, 0), text);
    EXPECT_EQ(window.CutTextByLength(nullptr, 3), nullptr);

    // Double-byte characters are never split.
    g_codePage = 949;
    const char* korean = "\xB0\xA1\xB3\xAA\xB4\xD9";
    // Three bytes would end inside the second character, so the cut moves back to two. A limit of
    // one byte holds no whole character, and the text comes back uncut.
    EXPECT_STREQ(window.CutTextByLength(korean, 3), "\xB0\xA1");
    EXPECT_EQ(window.CutTextByLength(korean, 1), korean);
    EXPECT_STREQ(window.ShortenText(korean, 5 * kGlyph, 0, 12, 0), "\xB0\xA1...");
}

// The count is in bytes. A line is cut after its last space if it has one, and spaces following
// the cut stay on that line even beyond the count. A count of 0 still takes one character a line,
// so the wrap always moves forward.
TEST_F(WindowText, WrapByLength) {
    struct Case {
        const char* text;
        int n;
        Lines lines;
    } cases[] = {
        {"aaaa bbbb cccc", 6, {"aaaa ", "bbbb ", "cccc"}},
        {"abc", 6, {"abc"}},
        {"ab cd", 5, {"ab ", "cd"}},            // exactly n bytes with a space: cut after it
        {"abcdefgh", 3, {"abc", "def", "gh"}},  // no space: cut where the count is reached
        {"ab    cd", 3, {"ab    ", "cd"}},      // trailing spaces stay with their line
        {"abc", 0, {"a", "b", "c"}},
        {"", 5, {}},
    };
    for (const Case& c : cases) {
        Lines lines;
        WrapTextByLength(c.text, lines, c.n);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    Lines none;
    WrapTextByLength(nullptr, none, 5);
    EXPECT_TRUE(none.empty());

    g_codePage = 949;
    Lines korean;
    WrapTextByLength("a\xB0\xA1\xB3\xAA", korean, 2);
    // The count of 2 is reached on the lead byte \xB0, and its trail byte is taken along, making a
    // line of three bytes.
    EXPECT_EQ(korean, (Lines{"a\xB0\xA1", "\xB3\xAA"}));  // a line may pass n by a trail byte
}

TEST_F(WindowText, CharsetTagGoesInFrontOfEveryLaterLine) {
    g_useCharsetTag = 1;
    Lines lines;
    WrapTextByLength("|81ab cd ef", lines, 5);
    EXPECT_EQ(lines, (Lines{"|81ab ", "|81cd ", "|81ef"}));

    Lines linked;
    WrapTextByLengthWithLinks("|81ab cd ^FF0000ef", linked, 5, false);
    // A colour code at the start of a line stays in front of the inserted tag.
    EXPECT_EQ(linked, (Lines{"|81ab ", "|81cd ", "^FF0000|81ef"}));

    // The name line of an item link is a later line too.
    FakeSession session;
    session.itemNames[501] = "Apple";
    Lines named;
    WrapTextByLengthWithLinks("|81ab ^nItemID^501 cd", named, 20, false);
    // The link splits the text in three: what precedes it, the item's name, and the rest with its
    // leading space kept.
    EXPECT_EQ(named, (Lines{"|81ab ", "|81Apple", "|81 cd"}));
}

// The prefix "^nItemID^" is nine bytes and case-sensitive; skip is those nine plus the digits, so
// "501" gives 12. One to eleven hex digits are accepted, but the id is read as decimal:
// "12345abcdef" skips 20 and yields 12345. Eleven decimal digits exceed an int and yield 0, while
// twelve are no link at all.
TEST_F(WindowText, ItemLinks) {
    struct Case {
        const char* text;
        bool ok;
        int skip, id;
    } cases[] = {
        {"^nItemID^501 word", true, 12, 501},
        {"^nItemID^ word", false, 0, 0},
        {"^nItemID^", false, 0, 0},
        {"^nItemID^123456789", true, 18, 123456789},
        {"^nItemID^1234567890", true, 19, 1234567890},
        {"^nItemID^12345abcdef", true, 20, 12345},  // eleven digit characters
        {"^nItemID^12345678901", true, 20, 0},      // a value no id can have
        {"^nItemID^123456789012", false, 0, 0},     // more than eleven
        {"^nItemID^99999999999999", false, 0, 0},
        {"^nItemID^12ab!", true, 13, 12},  // the run is hex digits, the value its decimal head
        {"^nItemId^501", false, 0, 0},
    };
    for (const Case& c : cases) {
        int skip = -1, id = -1;
        EXPECT_EQ(ParseItemLink(c.text, c.text + std::strlen(c.text), skip, id), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(skip, c.skip) << c.text;
            EXPECT_EQ(id, c.id) << c.text;
        }
    }
}

TEST_F(WindowText, WrapWithLinks) {
    FakeSession session;
    // The name has to be known to the session before the wrap, which looks it up by id.
    session.itemNames[501] = "Apple";
    Lines lines;
    WrapTextByLengthWithLinks("see ^nItemID^501 now", lines, 20, false);
    EXPECT_EQ(lines, (Lines{"see ", "Apple", " now"}));

    // Colour codes do not count; a link of id 0 adds no name; the text before a
    // link is its own line even when empty.
    lines.clear();
    WrapTextByLengthWithLinks("^FF0000aaaa bbbb", lines, 6, false);
    EXPECT_EQ(lines, (Lines{"^FF0000aaaa ", "bbbb"}));
    lines.clear();
    WrapTextByLengthWithLinks("^nItemID^0x", lines, 6, false);
    EXPECT_EQ(lines, (Lines{"", "x"}));

    lines.clear();
    // The last argument turns on breaking at line ends. The run "\r\n\n" then leaves no empty
    // line, and with it off the "\r" stays in the text.
    WrapTextByLengthWithLinks("ab\r\n\ncd", lines, 10, true);
    EXPECT_EQ(lines, (Lines{"ab", "cd"}));
    lines.clear();
    WrapTextByLengthWithLinks("ab\rcd", lines, 10, false);
    EXPECT_EQ(lines, (Lines{"ab\rcd"}));
}

// A glyph is taken only if it fits whole: 29 pixels hold four, since the fifth needs 30. At least
// one character goes on a line whatever the width, so zero and negative widths still come to an
// end. An empty line between two breaks comes out as a single space.
TEST_F(WindowText, WrapByWidth) {
    struct Case {
        const char* text;
        int width;
        Lines lines;
    } cases[] = {
        {"abcdef", 4 * kGlyph, {"abcd", "ef"}},
        {"abcdef", 4 * kGlyph + 5, {"abcd", "ef"}},
        {"abc", kGlyph - 1, {"a", "b", "c"}},  // narrower than a glyph: one character a line
        {"abc", 0, {"a", "b", "c"}},
        {"abc", -5, {"a", "b", "c"}},
        {"ab\r\ncd", 100, {"ab", "cd"}},
        {"ab\r\n\r\ncd", 100, {"ab", " ", "cd"}},
        {"^FF0000abcd", 4 * kGlyph, {"^FF0000abcd"}},  // a colour code takes no width
        {"", 100, {}},
    };
    for (const Case& c : cases) {
        Lines lines;
        window.WrapTextByWidth(c.text, lines, c.width);
        EXPECT_EQ(lines, c.lines) << c.text << " / " << c.width;
    }
    // The cases above have bound the font too; from zero, the count shows that six lines share one
    // bind.
    metrics.binds = 0;
    Lines lines;
    window.WrapTextByWidth("abcdefghijkl", lines, 2 * kGlyph);
    EXPECT_EQ(metrics.binds, 1);
}

// The widths a scope keeps are its window's, and only while it lives: another
// window's wraps, and its own after it, measure their characters anew.
TEST_F(WindowText, WrapWidthsKeptForOneWindowWhileTheScopeLives) {
    UIWindow other;
    other.Create(200, 50);
    FixedTextMetrics wide{2 * kGlyph};
    const auto wrap = [](UIWindow& w) {
        Lines lines;
        w.WrapTextByWidth("abcdef", lines, 4 * kGlyph);
        return lines;
    };
    const Lines narrowLines{"abcd", "ef"}, wideLines{"ab", "cd", "ef"};
    {
        const UIWrapWidthsScope scope(window);
        EXPECT_EQ(wrap(window), narrowLines);
        EXPECT_EQ(wrap(window), narrowLines);
        // Glyphs twice as wide fit two to a line instead of four, so widths wrongly reused from
        // the first window would show in the result.
        SetUITextMetrics(&wide);
        EXPECT_EQ(wrap(other), wideLines);
        SetUITextMetrics(&metrics);
    }
    SetUITextMetrics(&wide);
    EXPECT_EQ(wrap(window), wideLines);
    // The wide metrics are local to this test and are destroyed before TearDown runs, so the
    // global must stop pointing at them here.
    SetUITextMetrics(&metrics);
}

TEST_F(WindowText, WrapWithBreaksMarksHardBreaks) {
    Lines lines;
    std::vector<bool> hard;
    window.WrapTextWithBreaks("ab\r\ncdefgh\r\nx", lines, hard, 4 * kGlyph);
    // The line ends stay in the lines, so joining the lines gives back the original text.
    EXPECT_EQ(lines, (Lines{"ab\r\n", "cdef", "gh\r\n", "x"}));
    // One flag for each line: true where the text had a break, false where the width forced one
    // and for the last line.
    EXPECT_EQ(hard, (std::vector<bool>{true, false, true, false}));

    lines.clear();
    hard.clear();
    window.WrapTextWithBreaks("^FF0000ab", lines, hard, 4 * kGlyph);  // no colour-code allowance here
    EXPECT_EQ(lines, (Lines{"^FF0", "000a", "b"}));
}

TEST_F(WindowText, ReverseKeepsCharactersWhole) {
    EXPECT_EQ(ReverseText("abc"), "cba");
    g_codePage = 949;
    EXPECT_EQ(ReverseText("a\xB0\xA1z"),
              "z\xB0\xA1"
              "a");
    EXPECT_EQ(ReverseText(nullptr), "");
}

}  // namespace
