#include "ui/controls/text_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/controls/fixed_text_fixture.h"
#include "ui/text_metrics.h"
#include "ui/window_text.h"

namespace {

using TextViewerSplit = tol::test::FixedTextTest;

const std::string kWords =
    "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma tau";

std::vector<std::string> ByLength(const std::string& text, int n) {
    std::vector<std::string> lines;
    WrapTextByLength(text.c_str(), lines, n);
    return lines;
}
std::vector<std::string> ByLinks(const std::string& text, int n, bool breakAtCR) {
    std::vector<std::string> lines;
    WrapTextByLengthWithLinks(text.c_str(), lines, n, breakAtCR);
    return lines;
}

TEST_F(TextViewerSplit, SplitterAndModeByArguments) {
    const std::string crText = "first line\rsecond " + kWords;
    struct Case {
        const std::string* text;
        intptr_t n;
        bool extra1, extra2;
        std::vector<std::string> lines;
        int mode;
    } cases[] = {
        {&kWords, 0, false, false, ByLinks(kWords, 35, false), 0},
        {&kWords, 20, false, false, ByLinks(kWords, 20, false), 0},
        {&crText, 0, true, false, ByLinks(crText, 35, true), 0},
        {&crText, 0, false, false, ByLinks(crText, 35, false), 0},
        {&kWords, kOutlinedTextLength, false, false, ByLength(kWords, 38), 1},
        {&kWords, kOutlinedTextLength, false, true, ByLength(kWords, 38), 1},  // the outlined length comes first
    };
    for (const Case& c : cases) {
        ViewerText t = SplitViewerText(measurer, c.text->c_str(), c.n, c.extra1, c.extra2, 200, 12);
        EXPECT_GT(t.lines.size(), 1u) << c.n;
        EXPECT_EQ(t.lines, c.lines) << c.n << " " << c.extra1;
        EXPECT_EQ(t.viewerMode, c.mode) << c.n;
    }
    EXPECT_NE(ByLinks(crText, 35, true), ByLinks(crText, 35, false));
    EXPECT_NE(ByLinks(kWords, 35, false), ByLength(kWords, 38));
}

TEST_F(TextViewerSplit, ByWidthLeavesRoomForTheBar) {
    // 104 pixels less 4 is 100; with the bar (12 + 2) 86.
    std::vector<std::string> at100, at86;
    measurer.WrapTextByWidth(kWords.c_str(), at100, 100);
    measurer.WrapTextByWidth(kWords.c_str(), at86, 86);
    ASSERT_NE(at100, at86);
    ViewerText wide = SplitViewerText(measurer, kWords.c_str(), 0, false, true, 104, 12);
    ViewerText narrow = SplitViewerText(measurer, kWords.c_str(), 0, true, true, 104, 12);
    EXPECT_EQ(wide.lines, at100);
    EXPECT_EQ(narrow.lines, at86);
    EXPECT_EQ(wide.viewerMode, 0);
}

TEST_F(TextViewerSplit, NullTextAddsNothing) {
    EXPECT_TRUE(SplitViewerText(measurer, nullptr, 0, false, false, 100, 12).lines.empty());
}

TEST(TextViewerRows, ShownEndTable) {
    struct Case {
        int first, height, lineHeight, extra, count, end;
    } cases[] = {
        {0, 90, 18, 0, 100, 5}, {3, 90, 18, 0, 100, 8}, {0, 90, 18, 0, 2, 2},
        {0, 90, 18, 3, 100, 6},  // 90 / 15
        {0, 5, 18, 18, 100, 5},  // equal: divided by 1
        {98, 90, 18, 0, 100, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewerShownEnd(c.first, c.height, c.lineHeight, c.extra, c.count), c.end) << c.first;
}

TEST(TextViewerRows, ColourCarriedFromTheLinesAbove) {
    const std::vector<std::string> lines = {"plain", "a ^FF0000red", "more", "^00FF00green ^0000FFblue", "x"};
    struct Case {
        int first;
        uint32_t colour;
    } cases[] = {{0, 0}, {1, 0}, {2, 0x0000FF}, {3, 0x0000FF}, {4, 0xFF0000}, {9, 0xFF0000}};
    for (const Case& c : cases) EXPECT_EQ(ViewerColorAt(lines, c.first), c.colour) << c.first;
}

}  // namespace
