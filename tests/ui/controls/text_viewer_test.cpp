/*
 * Checks a scrolling text control at two levels. The free functions that split text, count the
 * rows on show and find the colour in force are tried first, with tables of inputs and expected
 * results. The control itself then runs inside a recording owner: text goes in by message, and the
 * recorded drawing calls show what came out. The splitting tests take their expected lines from
 * the splitters themselves, so they fix which splitter is chosen and with what limit, not how it
 * breaks words.
 */
#include "ui/controls/text_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/controls/fixed_text_fixture.h"
#include "ui/text_metrics.h"
#include "ui/window_text.h"
#include "tests/ui/controls/list_test_support.h"
#include "ui/controls/scroll_bar.h"

namespace {

using TextViewerSplit = tol::test::FixedTextTest;

const std::string kWords =
    "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma tau";

// The two helpers call the splitters directly, so a table row can name the splitter and the limit
// it expects the viewer to choose.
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
    // The length picks the splitter: 0 falls back to 35 bytes, 20 is used as given, and
    // kOutlinedTextLength switches to the splitter without links at 38 bytes and to mode 1. The
    // first flag makes a carriage return end a line. The second asks for splitting by pixel width,
    // which the last row shows to be overruled by the outlined length.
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
        // A text that fitted on one line could come out alike from different splitters and would
        // prove little.
        EXPECT_GT(t.lines.size(), 1u) << c.n;
        EXPECT_EQ(t.lines, c.lines) << c.n << " " << c.extra1;
        EXPECT_EQ(t.viewerMode, c.mode) << c.n;
    }
    // The table tells its cases apart only if these expected results differ, so that is checked as
    // well.
    EXPECT_NE(ByLinks(crText, 35, true), ByLinks(crText, 35, false));
    EXPECT_NE(ByLinks(kWords, 35, false), ByLength(kWords, 38));
}

TEST_F(TextViewerSplit, ByWidthLeavesRoomForTheBar) {
    // 104 pixels less 4 is 100; with the bar (12 + 2) 86.
    std::vector<std::string> at100, at86;
    measurer.WrapTextByWidth(kWords.c_str(), at100, 100);
    measurer.WrapTextByWidth(kWords.c_str(), at86, 86);
    // Equal wraps would let the test pass even if the bar's 14 pixels were not taken off.
    ASSERT_NE(at100, at86);
    ViewerText wide = SplitViewerText(measurer, kWords.c_str(), 0, false, true, 104, 12);
    // When splitting by width, the first flag is what reserves the bar: 104 - 4 - 14 = 86.
    ViewerText narrow = SplitViewerText(measurer, kWords.c_str(), 0, true, true, 104, 12);
    EXPECT_EQ(wide.lines, at100);
    EXPECT_EQ(narrow.lines, at86);
    EXPECT_EQ(wide.viewerMode, 0);
}

TEST_F(TextViewerSplit, NullTextAddsNothing) {
    EXPECT_TRUE(SplitViewerText(measurer, nullptr, 0, false, false, 100, 12).lines.empty());
}

// The end is the first row plus the rows that fit, capped at the line count: 3 + 90 / 18 = 8,
// while 98 + 5 = 103 is cut to 100. The extra is taken off the line height, and a difference of 0
// counts as 1 so that the division stays valid.
TEST(TextViewerRows, ShownEndTable) {
    struct Case {
        int first, height, lineHeight, extra, count, end;
    } cases[] = {
        {0, 90, 18, 0, 100, 5},    {3, 90, 18, 0, 100, 8}, {0, 90, 18, 0, 2, 2}, {0, 90, 18, 3, 100, 6},  // 90 / 15
        {0, 5, 18, 18, 100, 5},  // equal: divided by 1
        {98, 90, 18, 0, 100, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewerShownEnd(c.first, c.height, c.lineHeight, c.extra, c.count), c.end) << c.first;
}

// The colour at a row comes from the last code in the rows above it, so row 1 still starts at 0
// although its own text holds a code. Codes are written red first but stored with red in the low
// byte: ^FF0000 gives 0x0000FF. The codes of row 3 count from row 4 on, where the second one wins.
// An index past the end, such as 9, gives the colour left after the last line.
TEST(TextViewerRows, ColourCarriedFromTheLinesAbove) {
    const std::vector<std::string> lines = {"plain", "a ^FF0000red", "more", "^00FF00green ^0000FFblue", "x"};
    struct Case {
        int first;
        uint32_t colour;
    } cases[] = {{0, 0}, {1, 0}, {2, 0x0000FF}, {3, 0x0000FF}, {4, 0xFF0000}, {9, 0xFF0000}};
    for (const Case& c : cases) EXPECT_EQ(ViewerColorAt(lines, c.first), c.colour) << c.first;
}

}  // namespace

// ---- The viewer control ----

using tol::test::DrawsOn;
using tol::test::PixelAt;
using tol::test::Stored;

// A viewer of 200 x 54 (three rows of 18) in an owner.
class TextViewerTest : public tol::test::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        SetChips({{{18, 2}, 0x112233}});
        owner.Create(300, 300);
        viewer = new UITextViewer;
        viewer->CreateAt(4, 5, 200, 54, 0);
        owner.AddChild(viewer);
    }
    int Add(const char* text, intptr_t n = 0, intptr_t extra1 = 0, intptr_t extra2 = 0) {
        return viewer->SendMsg(&owner, UM_ADDTEXT, reinterpret_cast<intptr_t>(text), n, extra1, extra2);
    }
    // Turns one drawing pass into strings of the form x,y text #colour. The colour is in decimal,
    // so red, 0x0000FF, reads 255. Earlier draws are cleared first, and draws on other windows are
    // left out.
    std::vector<std::string> Drawn() {
        metrics.draws.clear();
        viewer->OnDraw();
        std::vector<std::string> out;
        for (const auto& d : DrawsOn(metrics, *viewer))
            out.push_back(std::to_string(d.x) + "," + std::to_string(d.y) + " " + d.text + " #" +
                          std::to_string(d.colour));
        return out;
    }

    tol::test::Recorder owner;
    UITextViewer* viewer = nullptr;
};

TEST_F(TextViewerTest, AddsWrappedLinesAndDrawsThemInEighteenPixelRows) {
    EXPECT_EQ(viewer->m_itemSpacing, kTextViewerLineHeight);
    EXPECT_EQ(viewer->ViewerBackColor(), 0x112233u) << "skin chip (18, 2)";
    EXPECT_EQ(viewer->m_viewerMode, 0);
    viewer->Invalidate();
    EXPECT_EQ(Add("one two three four five six seven eight nine ten", 0), 0);
    // 35 bytes a line by default.
    ASSERT_EQ(viewer->m_items.size(), 2u);
    EXPECT_LE(viewer->m_items[0].size(), 35u);
    EXPECT_TRUE(viewer->IsDirty());
    EXPECT_EQ(Drawn(),
              (std::vector<std::string>{"3,4 " + viewer->m_items[0] + " #0", "3,22 " + viewer->m_items[1] + " #0"}));
    // Only two rows hold text, and y 40 is where a third would begin, so the back colour shows
    // there.
    EXPECT_EQ(PixelAt(*viewer, 150, 40), Stored(0x112233));

    // A colour code carries to the lines below, also after scrolling them away.
    viewer->ClearItems();
    Add("^FF0000red\rsecond\rthird\rfourth\rfifth", 0, 1);
    ASSERT_EQ(viewer->m_items.size(), 5u);
    EXPECT_EQ(viewer->m_isScrollable, 1);
    // Scrolling by 2 puts the third line on top, so the line that holds the colour code is no
    // longer drawn.
    EXPECT_EQ(viewer->SendMsg(viewer->m_vertScrollBar, UM_SCROLL, 2, 0, 0, 0), 2);
    const auto rows = Drawn();
    ASSERT_EQ(rows.size(), 3u) << "54 / 18 rows";
    EXPECT_EQ(rows[0], "3,4 third #255");
}

TEST_F(TextViewerTest, OutlinedModeAppliesToEveryLine) {
    Add("plain first line");
    Add("outlined text that is long enough to wrap at thirty-eight bytes", kOutlinedTextLength);
    EXPECT_EQ(viewer->m_viewerMode, 1);
    ASSERT_GE(viewer->m_items.size(), 3u);
    EXPECT_LE(viewer->m_items[1].size(), 38u);
    // Every line drawn twice or more (outline and text), the text last in black.
    metrics.draws.clear();
    viewer->OnDraw();
    const auto draws = DrawsOn(metrics, *viewer);
    ASSERT_GT(draws.size(), 3u);
    EXPECT_EQ(draws.back().colour, 0u);
    // The first line was added as plain text, yet drawing starts with a white outline: the mode
    // belongs to the viewer, and the latest text added sets it for the lines already there.
    EXPECT_EQ(draws.front().colour, 0xFFFFFFu);
    // Back to colour codes with the next plain text.
    Add("again");
    EXPECT_EQ(viewer->m_viewerMode, 0);
}

TEST_F(TextViewerTest, SelectionKeysScrollAndClicksDoNothing) {
    // Six lines in three rows leave something to scroll, which the keys need.
    for (int i = 0; i < 6; ++i) Add(("line " + std::to_string(i)).c_str());
    viewer->SendMsg(&owner, UM_SELECTDOWN, 0, 0, 0, 0);
    viewer->SendMsg(&owner, UM_SELECTDOWN, 0, 0, 0, 0);
    EXPECT_EQ(viewer->m_vertScrollPos, 2);
    viewer->SendMsg(&owner, UM_SELECTUP, 0, 0, 0, 0);
    EXPECT_EQ(viewer->m_vertScrollPos, 1);
    const int selection = viewer->m_curItem;
    viewer->OnLBtnDown(10, 20);
    viewer->OnLBtnDblClk(10, 20);
    EXPECT_EQ(viewer->m_curItem, selection);
    EXPECT_TRUE(owner.Of(UM_COMMAND).empty());

    // A viewer that does not scroll ignores the keys.
    viewer->ClearItems();
    Add("short");
    viewer->SendMsg(&owner, UM_SELECTDOWN, 0, 0, 0, 0);
    // The position was 1 before the lines were cleared, so 0 also shows that it went back to the
    // top.
    EXPECT_EQ(viewer->m_vertScrollPos, 0);

    // Transparent: the colour key, and the owner repaints behind it.
    auto* glass = new UITextViewer;
    glass->CreateAt(0, 0, 50, 36, 1);
    owner.AddChild(glass);
    // Cleared by hand, so that a dirty owner afterwards must come from drawing its transparent
    // child.
    owner.m_isDirty = 0;
    glass->OnDraw();
    EXPECT_EQ(PixelAt(*glass, 10, 10), kColorKey);
    EXPECT_TRUE(owner.IsDirty());
}
