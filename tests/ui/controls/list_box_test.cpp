/*
 * Drives the plain and the coloured list box by calling their handlers and sending them messages
 * directly, then reads back the list's fields, its bars, the owner's record and the drawn pixels.
 * One templated fixture serves both list types and hangs the list under a recording owner. The
 * list's first visible line and its bar's position are separate values, so the scroll tests check
 * that both agree after a message. Many expected numbers rest on a view of 10 rows of 16 pixels.
 */
#include "ui/controls/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "tests/ui/controls/list_test_support.h"
#include "ui/controls/scroll_bar.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::DrawsOn;
using tol::test::PixelAt;
using tol::test::Recorder;
using tol::test::Stored;

// A list of 100 x 160 (10 lines of 16) inside an owner that records what it is sent.
template <typename List>
class ListFixture : public tol::test::ControlTest {
protected:
    // The owner is created before the list joins it. The list is handed over through AddChild, and
    // the fixture keeps only a plain pointer to call through.
    void SetUp() override {
        ControlTest::SetUp();
        owner.Create(300, 300);
        list = new List;
        list->CreateAt(5, 6, 100, 160, 0);
        owner.AddChild(list);
    }
    // Appends without clearing, so two calls of Fill(10) leave 20 lines.
    void Fill(int n) {
        for (int i = 0; i < n; ++i) Add(("line " + std::to_string(i)).c_str());
    }
    // The two list types take different arguments in AddItem. Because this is a member of a
    // template, if constexpr drops the branch that does not fit the type; for the plain list the
    // colour is ignored.
    void Add(const char* text, int colour = 0) {
        if constexpr (std::is_same_v<List, UIListBoxEx>)
            list->AddItem(text, colour);
        else
            list->AddItem(text);
    }
    // Plays the owner's part as sender. For the scrolling messages the answer is the distance
    // really moved, in lines or pixels.
    int Send(int msg, intptr_t wparam = 0) { return list->SendMsg(&owner, msg, wparam, 0, 0, 0); }
    UIScrollBar& VBar() { return *list->m_vertScrollBar; }

    Recorder owner;
    List* list = nullptr;
};

using ListBoxTest = ListFixture<UIListBox>;
using ListBoxExTest = ListFixture<UIListBoxEx>;

TEST_F(ListBoxTest, CreateAtMakesTwoBarsAlongTheEdges) {
    EXPECT_EQ(list->GetX(), 5);
    EXPECT_EQ(list->GetY(), 6);
    ASSERT_NE(list->m_vertScrollBar, nullptr);
    ASSERT_NE(list->m_horzScrollBar, nullptr);
    // Orientation 1 is vertical: 13 wide, at x 100 - 13 = 87, over the full height. The horizontal
    // bar lies at y 160 - 13 = 147 and is 87 long, which leaves the corner to the vertical one.
    EXPECT_EQ(VBar().m_orientation, 1);
    EXPECT_EQ(VBar().GetX(), 87);
    EXPECT_EQ(VBar().GetWidth(), 13);
    EXPECT_EQ(VBar().GetHeight(), 160);
    EXPECT_EQ(list->m_horzScrollBar->m_orientation, 0);
    EXPECT_EQ(list->m_horzScrollBar->GetY(), 147);
    EXPECT_EQ(list->m_horzScrollBar->GetWidth(), 87);
    EXPECT_EQ(list->m_curItem, 0) << "0 at construction, -1 only after a clear";

    auto* glass = new UIListBox;
    glass->CreateAt(0, 0, 50, 50, 0x101);
    owner.AddChild(glass);
    EXPECT_EQ(glass->m_isTransParent, 1) << "only the low byte of the style counts";

    list->Resize(120, 80);
    EXPECT_EQ(VBar().GetX(), 107);
    EXPECT_EQ(VBar().GetHeight(), 80);
    EXPECT_EQ(list->m_horzScrollBar->GetY(), 67);
    EXPECT_EQ(list->m_horzScrollBar->GetWidth(), 107);
}

TEST_F(ListBoxTest, ScrollRangeTable) {
    // Only the line count decides whether the list scrolls; extra lines widen the range once it
    // does. 40 lines with 2 extra give 40 - 10 + 2 = 32, while 9 lines with 2 extra stay at 0
    // although their sum exceeds 10.
    struct Case {
        int lines, extra;
        int scrollable, maximum;
    } cases[] = {
        {0, 0, 0, 0},  {9, 0, 0, 0},   {10, 0, 0, 0},  // exactly as many as fit: nothing to scroll
        {11, 0, 1, 1}, {40, 0, 1, 30}, {40, 2, 1, 32}, {9, 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, " << c.extra << " extra");
        list->ClearItems();
        list->m_extraLines = c.extra;
        Fill(c.lines);
        // Adding a line refreshes the bar, but a row with 0 lines adds none, so it needs this
        // call.
        list->UpdateScroll();  // a clear alone leaves the bar as it was
        EXPECT_EQ(list->m_isScrollable, c.scrollable);
        EXPECT_EQ(VBar().m_maxPos, c.maximum);
        EXPECT_EQ(VBar().m_totalCount, c.lines);
        EXPECT_EQ(VBar().m_visibleCount, 10);
    }
    // The bar's position is pulled in when the range shrinks.
    VBar().SetPos(25);
    // The list still holds the 9 lines of the last row, so its range is 0: the 30 is not taken and
    // the 25 set above falls to 0.
    list->SetScrollBarPos(30);
    EXPECT_EQ(VBar().GetPos(), 0) << "a list that does not scroll leaves the bar alone, then clamps";
}

TEST_F(ListBoxTest, VerticalScrollAnswersTheLinesMoved) {
    // A page is one line less than the view, 10 - 1 = 9. The answer is the clamped move, not the
    // request: from 25 the end at 30 leaves 5. A thumb drag relies on this answer to stay in step
    // with the list.
    struct Case {
        int lines, extra, start, msg;
        intptr_t wparam;
        int answer, first;
    } cases[] = {
        {40, 0, 0, UM_PAGEDOWN, 0, 9, 9},   {40, 0, 25, UM_PAGEDOWN, 0, 5, 30},  // the end: lines - visible
        {40, 2, 25, UM_PAGEDOWN, 0, 7, 32},                                      // extra lines reach further
        {40, 0, 5, UM_PAGEUP, 0, -5, 0},    {40, 0, 20, UM_PAGEUP, 0, -9, 11},
        {40, 0, 10, UM_SCROLL, 3, 3, 13},   {40, 0, 10, UM_SCROLL, -30, -10, 0},
        {40, 0, 29, UM_SCROLL, 5, 1, 30},   {3, 0, 0, UM_SCROLL, 5, 5, 5},  // fewer lines than fit have no upper bound
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines from " << c.start << " msg " << c.msg);
        list->ClearItems();
        Fill(c.lines);
        list->m_extraLines = c.extra;
        // Writing the field does not tell the bar, so the message itself must bring the bar to the
        // new position.
        list->m_vertScrollPos = c.start;
        EXPECT_EQ(Send(c.msg, c.wparam), c.answer);
        EXPECT_EQ(list->m_vertScrollPos, c.first);
        EXPECT_EQ(VBar().GetPos(), c.first);
    }
}

TEST_F(ListBoxTest, HorizontalScrollKeepsItsBoundsEvenWhenNegative) {
    // After a clear the content width is 0: the upper bound is 0 - 100.
    list->ClearItems();
    // A step right would lead to 15, but an upper bound below 0 wins over the lower bound, so the
    // offset lands on -100.
    EXPECT_EQ(Send(UM_SCROLLRIGHT), -100);
    EXPECT_EQ(list->m_horzScrollPos, -100);
    EXPECT_EQ(list->m_horzScrollBar->GetPos(), -100);

    list->ClearItems();
    // 30 glyphs of 6 pixels allow offsets up to 180 - 100 = 80. A step is 15 pixels, and from 70
    // only 10 remain.
    Add(std::string(30, 'w').c_str());  // 180 pixels wide
    EXPECT_EQ(list->m_maxTextWidth, 180);
    struct Case {
        int start, msg;
        intptr_t wparam;
        int answer, offset;
    } cases[] = {
        {0, UM_SCROLLRIGHT, 0, 15, 15}, {70, UM_SCROLLRIGHT, 0, 10, 80}, {10, UM_SCROLLLEFT, 0, -10, 0},
        {0, UM_HSCROLL, 50, 50, 50},    {40, UM_HSCROLL, -100, -40, 0},
    };
    for (const auto& c : cases) {
        list->m_horzScrollPos = c.start;
        EXPECT_EQ(Send(c.msg, c.wparam), c.answer) << c.start << " msg " << c.msg;
        EXPECT_EQ(list->m_horzScrollPos, c.offset);
    }
    // The new lines are narrower, so 180 still sets the width. The bound becomes 180 + 16 - 100 =
    // 96, which leaves 6 from 90.
    Fill(20);  // scrollable: the bar column adds 16
    list->m_horzScrollPos = 90;
    EXPECT_EQ(Send(UM_SCROLLRIGHT), 6);
}

TEST_F(ListBoxTest, SelectionMessagesAtBothEnds) {
    Fill(40);
    struct Case {
        int sel, first, msg;
        intptr_t wparam;
        int newSel, newFirst;
    } cases[] = {
        {0, 0, UM_SELECTUP, 0, 0, 0},                                         // the top stays the top
        {39, 30, UM_SELECTDOWN, 0, 39, 30},                                   // the last stays the last
        {5, 0, UM_SELECTDOWN, 0, 6, 0},     {9, 0, UM_SELECTDOWN, 0, 10, 1},  // below the view: one line down
        {10, 10, UM_SELECTUP, 0, 9, 9},                                       // above the view: one line up
        {2, 10, UM_SELECTDOWN, 0, 3, 10},                                     // down never scrolls up
        {0, 0, UM_SETSELECT, 25, 25, 1},                                      // far below: still only one line
        {30, 20, UM_SETSELECT, 3, 3, 19},                                     // far above: one line
        {5, 0, UM_SETSELECT, -7, 0, 0},                                       // clamped to the first line
        {5, 0, UM_SETSELECT, 99, 39, 1},                                      // and to the last
        {-1, 0, UM_SELECTUP, 0, 0, 0},                                        // nothing selected: up selects the first
        {-1, 0, UM_SELECTDOWN, 0, 0, 0},                                      // and down selects the first too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sel " << c.sel << " first " << c.first << " msg " << c.msg);
        list->m_curItem = c.sel;
        list->m_vertScrollPos = c.first;
        EXPECT_EQ(Send(c.msg, c.wparam), 0);
        EXPECT_EQ(list->m_curItem, c.newSel);
        EXPECT_EQ(list->m_vertScrollPos, c.newFirst);
    }
}

TEST_F(ListBoxTest, AnEmptyListIgnoresSelectionMessages) {
    // An empty list holds 0 from construction or -1 after a clear. With no line to clamp to, a
    // message must leave either value as it is.
    for (int sel : {0, -1}) {
        list->m_curItem = sel;
        for (int msg : {UM_SELECTUP, UM_SELECTDOWN, UM_SETSELECT}) {
            EXPECT_EQ(Send(msg, 3), 0);
            EXPECT_EQ(list->m_curItem, sel) << msg;
        }
        list->ClearItems();
        EXPECT_EQ(list->m_curItem, -1);
    }
}

TEST_F(ListBoxTest, ClickAndDoubleClickReportTheLine) {
    Fill(12);
    list->m_id = 125;
    list->m_vertScrollPos = 2;
    struct Case {
        int x, y, sel;
    } cases[] = {{10, 0, 2}, {10, 15, 2}, {10, 16, 3}, {10, 159, 11}, {-1, 5, -1}, {100, 5, -1}, {10, 160, -1}};
    for (const auto& c : cases) {
        list->OnLBtnDown(c.x, c.y);
        EXPECT_EQ(list->m_curItem, c.sel) << c.x << "," << c.y;
    }
    list->ClearItems();
    Fill(3);
    // 50 / 16 is row 3, while three lines end at index 2.
    list->OnLBtnDown(10, 50);
    EXPECT_EQ(list->m_curItem, -1) << "past the last line";
    EXPECT_TRUE(owner.msgs.empty()) << "a single click reports nothing";
    list->OnLBtnDblClk(10, 50);
    EXPECT_TRUE(owner.msgs.empty()) << "no selection, no report";

    list->OnLBtnDown(10, 20);
    list->OnLBtnDblClk(10, 20);
    // The report carries the list's id in wparam and the selected line, 20 / 16 = 1, in lparam.
    ASSERT_EQ(owner.msgs.size(), 1u);
    EXPECT_EQ(owner.msgs[0].sender, list);
    EXPECT_EQ(owner.msgs[0].msg, UM_COMMAND);
    EXPECT_EQ(owner.msgs[0].wparam, 125);
    EXPECT_EQ(owner.msgs[0].lparam, 1);
}

TEST_F(ListBoxTest, WheelScrollsThreeLinesOnlyWhenScrollable) {
    Fill(10);
    list->OnWheel(-120);
    EXPECT_EQ(list->m_vertScrollPos, 0) << "exactly full: nothing to scroll";
    // Now 20 lines, so the list has a range of 10 to scroll through. A negative delta moves down.
    Fill(10);
    list->OnWheel(-120);
    EXPECT_EQ(list->m_vertScrollPos, 3);
    list->OnWheel(120);
    EXPECT_EQ(list->m_vertScrollPos, 0);
}

// The bar's thumb drag against the list's own clamp: 40 lines, 10 shown.
TEST_F(ListBoxTest, ThumbDragStaysInStepWithTheList) {
    Fill(40);
    UIScrollBar& bar = VBar();  // 160 long: thumb 134 * 10 / 40 = 33, free track 101
    ASSERT_EQ(bar.GetTrackSpace(), 101);
    // The thumb starts at 13, behind the arrow, so 14 grabs it. Later moves are measured from this
    // point, not from the previous move.
    bar.OnLBtnDown(5, 14);
    ASSERT_EQ(g_windowMgr.GetCapture(), &bar);
    bar.OnMouseMove(5, 14 + 101);  // asks 31 lines, the list moves 30
    EXPECT_EQ(list->m_vertScrollPos, 30);
    EXPECT_EQ(bar.m_linesSent, 30);
    // 15 lines are wanted and 30 are counted, so the bar asks for -15. Had it counted the 31 it
    // asked for, the list would end on 14.
    bar.OnMouseMove(5, 14 + 50);  // 50 * 31 / 101 = 15 lines from the grab point
    EXPECT_EQ(list->m_vertScrollPos, 15);
    EXPECT_EQ(bar.m_linesSent, 15);
    bar.OnLBtnUp(5, 64);
}

TEST_F(ListBoxTest, DrawingCarriesTheColourAndMarksTheSelection) {
    // The code after ^ is cut from the drawn text and gives red, green and blue in hex. The colour
    // keeps red in its low byte, so FF0000 becomes 0xFF.
    Add("^FF0000red");
    Add("still red");
    Add("^00FF00green");
    list->m_curItem = 1;
    list->m_horzScrollPos = 5;
    metrics.draws.clear();
    list->OnDraw();
    const auto draws = DrawsOn(metrics, *list);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].text, "red");
    EXPECT_EQ(draws[0].colour, 0xFFu);
    EXPECT_EQ(draws[0].x, -2);
    EXPECT_EQ(draws[1].text, "still red");
    EXPECT_EQ(draws[1].colour, 0xFFu) << "the colour carries into the next line";
    EXPECT_EQ(draws[1].y, 16);
    EXPECT_EQ(draws[2].colour, 0xFF00u);
    // Row 1 covers y 16 to 31, so 20 lies in the selection and 5 belongs to the unselected row
    // above.
    EXPECT_EQ(PixelAt(*list, 50, 20), Stored(0xFBDFCA));
    EXPECT_EQ(PixelAt(*list, 50, 31), Stored(0xFFFFFF)) << "the selection leaves the row's last pixel";
    EXPECT_EQ(PixelAt(*list, 50, 5), Stored(0xFFFFFF));

    list->m_bgR = 240;
    list->m_bgG = 10;
    list->m_bgB = 20;
    list->OnDraw();
    EXPECT_EQ(PixelAt(*list, 50, 5), Stored(20 << 16 | 10 << 8 | 240));
}

TEST_F(ListBoxTest, ExtraLinesStopTheDrawingEarly) {
    list->m_extraLines = 2;
    Fill(9);
    EXPECT_EQ(list->m_isScrollable, 0);
    list->OnDraw();
    EXPECT_EQ(DrawsOn(metrics, *list).size(), 8u) << "the ninth line is never drawn";

    // The last first line is 20 - 10 + 2 = 12, so after a page of 9 only 3 lines remain.
    Fill(11);  // 20 lines: the view goes two further than without
    EXPECT_EQ(Send(UM_PAGEDOWN), 9);
    EXPECT_EQ(Send(UM_PAGEDOWN), 3);
    EXPECT_EQ(list->m_vertScrollPos, 12);
}

TEST_F(ListBoxTest, TransparentListRedrawsItsParent) {
    auto* glass = new UIListBox;
    glass->CreateAt(0, 0, 60, 60, 1);
    owner.AddChild(glass);
    for (int i = 0; i < 10; ++i) glass->AddItem("x");
    // The mark is reset by hand before each action, so the check after it sees only what that
    // action set.
    owner.m_isDirty = 0;
    glass->OnDraw();
    EXPECT_TRUE(owner.IsDirty());
    EXPECT_EQ(PixelAt(*glass, 30, 30), kColorKey);
    owner.m_isDirty = 0;
    glass->SendMsg(&owner, UM_SCROLL, 1, 0, 0, 0);
    EXPECT_TRUE(owner.IsDirty()) << "scrolling a transparent list repaints what shows through";
}

TEST_F(ListBoxExTest, LinesStartInTheirOwnColour) {
    // A colour code in the text wins over the line's own colour. Unlike in the plain list, the red
    // does not carry over into the next line.
    Add("^FF0000red", 0x123456);
    Add("own", 0xABCDEF);
    ASSERT_NE(list->GetLine(1), nullptr);
    EXPECT_EQ(list->GetLine(1)->text, "own");
    EXPECT_EQ(list->GetLine(1)->colour, 0xABCDEF);
    EXPECT_EQ(list->GetLine(2), nullptr);
    list->OnDraw();
    const auto draws = DrawsOn(metrics, *list);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].colour, 0xFFu);
    EXPECT_EQ(draws[1].colour, 0xABCDEFu);

    list->ClearItems();
    EXPECT_EQ(list->GetLineCount(), 0);
    EXPECT_EQ(list->GetLine(0), nullptr);
    Add("again", 7);
    EXPECT_EQ(list->GetLine(0)->colour, 7) << "numbering starts over after a clear";
}

TEST_F(ListBoxExTest, ScrollingRepaintsTheTopLevelWindow) {
    Fill(20);
    // This list was made with style 0, so the repaint of the owner does not depend on
    // transparency.
    owner.m_isDirty = 0;
    EXPECT_EQ(Send(UM_SCROLL, 4), 4);
    EXPECT_TRUE(owner.IsDirty());
    // 17 / 16 is row 1, and the 4 lines scrolled make it 5.
    EXPECT_EQ(list->GetIndexAt(3, 17), 5);
}

}  // namespace
