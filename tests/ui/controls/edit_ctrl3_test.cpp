#include "ui/controls/edit_ctrl3.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "tests/ui/controls/control_fixture.h"

namespace {

namespace os = tol::os;

using tol::test::ControlTest;
using tol::test::kGlyph;
using tol::test::Recorder;

struct Range {
    int maximum, visible, total;
    bool operator==(const Range&) const = default;
};

// Ten glyphs a line (66 - 6 pixels without the bar), three lines visible.
class Edit3Test : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        parent.Create(400, 300);
        edit = new UIEditCtrl3;
        edit->Create(66, 42);
        bar = edit->m_scrollBar;
        // The one-line sideways scroll means nothing to wrapped lines: owners fix the view.
        edit->m_noScroll = 1;
        parent.AddChild(edit);
    }

    void Focus(const std::string& text, int cursor) {
        edit->SetText(text.c_str());
        g_windowMgr.SetFocusEdit(edit);
        language->SetSelection(cursor, cursor);
    }
    int Key(int vk) { return edit->SendMsg(nullptr, UM_KEYDOWN, vk, 0, 0, 0); }
    std::vector<FixedTextMetrics::Draw> Redraw() {
        metrics.draws.clear();
        edit->OnDraw();
        return metrics.draws;
    }

    Recorder parent;
    UIEditCtrl3* edit = nullptr;
    // The range the editor gave its bar last.
    Range BarRange() const { return {bar->m_maxPos, bar->m_visibleCount, bar->m_totalCount}; }

    UIScrollBar* bar = nullptr;
};

TEST_F(Edit3Test, BarIsMadeAtTheRightEdgeAndFollowsResize) {
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetParent(), edit);
    // The dialog look with the 9-pixel arrows.
    EXPECT_NE(dynamic_cast<UIScrollBar3*>(bar), nullptr);
    EXPECT_EQ(bar->m_buttonLength, 9);
    EXPECT_EQ(bar->GetX(), 66 - 10);
    EXPECT_EQ(bar->GetHeight(), 42);
    EXPECT_EQ(bar->GetShow(), 0);  // nothing to scroll yet
    edit->Resize(90, 70);
    EXPECT_EQ(bar->GetX(), 80);
    EXPECT_EQ(bar->GetHeight(), 70);
    EXPECT_EQ(bar->GetWidth(), 13);
    EXPECT_EQ(BarRange(), (Range{0, 5, 0}));

    // An editor of its own, outside any window, makes its own bar too.
    UIEditCtrl3 bare;
    bare.Create(66, 42);
    bare.SetText("abc");
    bare.OnDraw();
    EXPECT_EQ(bare.GetLines().size(), 1u);
    ASSERT_NE(bare.m_scrollBar, nullptr);
    EXPECT_EQ(bare.m_scrollBar->GetParent(), &bare);
}

TEST_F(Edit3Test, TextWrapsAtTheWidthAndAtHardBreaks) {
    edit->SetText("abcdefghijklmno\r\nxyz");
    const auto draws = Redraw();
    EXPECT_EQ(edit->GetLines(), (std::vector<std::string>{"abcdefghij", "klmno\r\n", "xyz"}));
    EXPECT_EQ(edit->m_hardBreaks, (std::vector<bool>{false, true, false}));
    ASSERT_EQ(draws.size(), 3u);
    const std::string shown[] = {"abcdefghij", "klmno", "xyz"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(draws[static_cast<size_t>(i)].text, shown[i]);  // without the "\r\n"
        EXPECT_EQ(draws[static_cast<size_t>(i)].y, i * 14);
        EXPECT_EQ(draws[static_cast<size_t>(i)].x, 3);
    }
    EXPECT_EQ(bar->GetShow(), 0);
    EXPECT_EQ(BarRange(), (Range{0, 3, 3}));
}

TEST_F(Edit3Test, BarShowsForTwoExtraLinesAndForOneOnlyWhenScrolled) {
    struct Case {
        int lines;
        bool scrolled;
        bool shown;
    } cases[] = {{3, false, false}, {4, false, false}, {4, true, true}, {5, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        std::string text;
        for (int i = 0; i < c.lines; ++i) text += (i ? "\r\n" : "") + std::string(5, static_cast<char>('a' + i));
        edit->SetText(text.c_str());
        edit->m_firstVisibleLine = c.scrolled ? 1 : 0;
        edit->m_userScrolled = 1;  // the test holds the view
        Redraw();
        EXPECT_EQ(edit->m_numLines, c.lines);
        EXPECT_EQ(bar->GetShow(), c.shown ? 1 : 0);
        EXPECT_EQ(BarRange(), (Range{c.shown ? c.lines - 3 : 0, 3, c.lines}));
        if (!c.shown) {
            EXPECT_EQ(edit->m_firstVisibleLine, 0);
        }
    }
}

TEST_F(Edit3Test, TypingKeepsTheLastLinesInViewAndScrollingHoldsTheView) {
    Focus("", 0);
    std::string text;
    for (int i = 0; i < 6; ++i) text += std::string(10, static_cast<char>('a' + i));
    language->InsertText(text);
    Redraw();
    Redraw();  // the first redraw shows the bar; the second wraps to the narrower width
    EXPECT_EQ(edit->m_firstVisibleLine, edit->m_numLines - 3);
    EXPECT_EQ(bar->GetPos(), edit->m_firstVisibleLine);

    const int first = edit->m_firstVisibleLine;
    EXPECT_EQ(edit->SendMsg(nullptr, UM_SCROLL, -100, 0, 0, 0), -first);  // clamped at the top
    EXPECT_EQ(edit->SendMsg(nullptr, UM_PAGEDOWN, 0, 0, 0, 0), 2);
    EXPECT_EQ(edit->SendMsg(nullptr, UM_PAGEUP, 0, 0, 0, 0), -2);
    Redraw();
    EXPECT_EQ(edit->m_firstVisibleLine, 0);  // the user's view stays

    // A key gives the view back to the caret.
    EXPECT_EQ(Key(os::VK_END), kKeyConsumed);
    Redraw();
    EXPECT_EQ(edit->m_firstVisibleLine, first);

    // The wheel scrolls three lines while the bar is shown.
    parent.events.clear();
    edit->OnWheel(120);
    EXPECT_EQ(edit->m_firstVisibleLine, first - 3);
    edit->OnWheel(-120);
    EXPECT_EQ(edit->m_firstVisibleLine, first);
}

TEST_F(Edit3Test, EnterBreaksTheLineUnlessShiftEnterIsTheRule) {
    Focus("ab", 1);
    EXPECT_EQ(edit->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0), 0);
    EXPECT_EQ(language->GetInputText(), "a\r\nb");
    EXPECT_TRUE(parent.Of(UM_ENTER).empty());

    edit->m_shiftEnterNewLine = 1;
    edit->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
    EXPECT_EQ(parent.Of(UM_ENTER).size(), 1u);
    EXPECT_EQ(language->GetInputText(), "a\r\nb");  // Enter went to the window
    SetShift(true);
    edit->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
    SetShift(false);
    EXPECT_EQ(language->GetInputText(), "a\r\n\r\nb");
    Redraw();
    EXPECT_EQ(edit->m_numLines, 3 + 1);  // Shift-Enter keeps a line spare
}

TEST_F(Edit3Test, BackspaceAfterAHardBreakJoinsTheLinesInOnePress) {
    struct Case {
        const char* what;
        std::string text;
        int cursor;
        std::string after;
    } cases[] = {
        {"start of the line after a break", "ab\r\ncd", 4, "abcd"},
        {"inside a line", "ab\r\ncd", 5, "ab\r\nd"},
        {"start of a wrapped line", "abcdefghijkl", 10, "abcdefghikl"},
        {"on the empty line after a final break", "ab\r\n", 4, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Focus(c.text, c.cursor);
        EXPECT_EQ(Key(os::VK_BACK), kKeyConsumed);
        language->OnChar(os::VK_BACK, 0);  // the key's own character
        EXPECT_EQ(language->GetInputText(), c.after);
    }
}

TEST_F(Edit3Test, CaretStepsOverHardBreaksAndHomeEndStayOnTheLine) {
    Focus("ab\r\ncd\r\nef", 4);
    struct Step {
        int key;
        int cursor;
    } steps[] = {
        {os::VK_LEFT, 2},                    // over "\r\n" in one press
        {os::VK_RIGHT, 4},                   // and back
        {os::VK_RIGHT, 5}, {os::VK_END, 6},  // before the line's break
        {os::VK_HOME, 4},  {os::VK_END, 6},     {os::VK_RIGHT, 8},
        {os::VK_END, 10},  {os::VK_UP + 0, 10},  // arrows come as UM_SELECTUP / UM_SELECTDOWN, not as keys
        {0x59, 10},                              // outside the handled range
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(language->GetCursor(), s.cursor) << "key " << s.key;
    }
}

TEST_F(Edit3Test, UpAndDownFollowThePixelColumnAndComeBackTheSameWay) {
    Focus("abcdefgh\r\nxy\r\nabcdefgh", 6);
    edit->SendMsg(nullptr, UM_SELECTDOWN, 0, 0, 0, 0);
    EXPECT_EQ(language->GetCursor(), 12);  // the end of the short line
    edit->SendMsg(nullptr, UM_SELECTUP, 0, 0, 0, 0);
    EXPECT_EQ(language->GetCursor(), 6);  // back where it came from, not to column 2

    // A key in between forgets the remembered move.
    edit->SendMsg(nullptr, UM_SELECTDOWN, 0, 0, 0, 0);
    Key(os::VK_LEFT);
    Key(os::VK_RIGHT);
    edit->SendMsg(nullptr, UM_SELECTUP, 0, 0, 0, 0);
    EXPECT_EQ(language->GetCursor(), 2);

    // Nearest boundary: a caret at 18 pixels takes the boundary before "d".
    Focus(
        "abcdefghij"
        "klmnopqrst",
        13);
    edit->SendMsg(nullptr, UM_SELECTUP, 0, 0, 0, 0);
    EXPECT_EQ(language->GetCursor(), 3);
    edit->SendMsg(nullptr, UM_SELECTDOWN, 0, 0, 0, 0);
    EXPECT_EQ(language->GetCursor(), 13);
    edit->SendMsg(nullptr, UM_SELECTDOWN, 0, 0, 0, 0);  // the last line: nothing
    EXPECT_EQ(language->GetCursor(), 13);

    // One line: up does nothing; one line ending in a break goes down past it.
    Focus("abc", 2);
    edit->SendMsg(nullptr, UM_SELECTUP, 0, 0, 0, 0);
    EXPECT_EQ(language->GetCursor(), 2);
    Focus("abc\r\n", 1);
    edit->SendMsg(nullptr, UM_SELECTDOWN, 0, 0, 0, 0);
    EXPECT_EQ(language->GetCursor(), 5);

    // Shift extends the selection.
    Focus("abcdefgh\r\nxy", 1);
    SetShift(true);
    edit->SendMsg(nullptr, UM_SELECTDOWN, 0, 0, 0, 0);
    SetShift(false);
    EXPECT_EQ(language->GetAnchor(), 1);
    EXPECT_EQ(language->GetCursor(), 11);
}

TEST_F(Edit3Test, CaretIsDrawnAtItsLineAndColumn) {
    Focus("abcdefghijklm\r\nxy", 12);
    auto draws = Redraw();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().text, "|");
    EXPECT_EQ(draws.back().x, 3 + 2 * kGlyph - 2);
    EXPECT_EQ(draws.back().y, 14);
    // After a hard break the caret opens the next line.
    language->SetSelection(15, 15);
    draws = Redraw();
    EXPECT_EQ(draws.back().x, 3 - 2);
    EXPECT_EQ(draws.back().y, 28);
    // At a soft wrap point it is drawn where the next character goes: the next line.
    language->SetSelection(10, 10);
    draws = Redraw();
    EXPECT_EQ(draws.back().x, 3 - 2);
    EXPECT_EQ(draws.back().y, 14);
    // Once End put it there, at the end of the first line.
    language->SetSelection(5, 5);
    Key(os::VK_END);
    EXPECT_EQ(language->GetCursor(), 10);
    draws = Redraw();
    EXPECT_EQ(draws.back().x, 3 + 10 * kGlyph - 2);
    EXPECT_EQ(draws.back().y, 0);
    parent.m_isDirty = 0;
    edit->OnDraw();
    EXPECT_TRUE(parent.IsDirty());  // every redraw repaints the window too
}

TEST_F(Edit3Test, SelectionIsHighlightedLineByLine) {
    SetChips({{{6, 2}, 0x00112233}});
    Focus("abcdefghijkl", 0);
    language->SetSelection(8, 12);
    const auto draws = Redraw();
    for (const auto& d : draws) EXPECT_NE(d.text, "|");
    const uint32_t highlight = tol::test::Rgb24(tol::test::Stored(0x00112233));
    EXPECT_EQ(tol::test::Rgb24(tol::test::PixelAt(*edit, 3 + 8 * kGlyph, 0)), highlight);
    EXPECT_NE(tol::test::Rgb24(tol::test::PixelAt(*edit, 3 + 8 * kGlyph - 1, 0)), highlight);
    EXPECT_EQ(tol::test::Rgb24(tol::test::PixelAt(*edit, 3, 14)), highlight);
    EXPECT_EQ(tol::test::Rgb24(tol::test::PixelAt(*edit, 3 + 2 * kGlyph - 1, 27)), highlight);
    EXPECT_NE(tol::test::Rgb24(tol::test::PixelAt(*edit, 3 + 2 * kGlyph, 14)), highlight);
}

TEST_F(Edit3Test, LimitReloadsTheLanguageObjectWithTheCutText) {
    edit->m_maxchar = 6;
    Focus("", 0);
    language->InsertText("abcdefgh");
    Redraw();
    EXPECT_EQ(edit->m_text, "abcdef");
    EXPECT_EQ(language->GetInputText(), "abcdef");
    EXPECT_EQ(language->GetCursor(), 6);
}

}  // namespace
