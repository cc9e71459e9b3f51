/*
 * Tests the scroll bar from its thumb arithmetic through hit testing, presses, hover and dragging
 * to the pixels of its different looks. The bar does not scroll anything itself: it sends messages
 * to its owner and reads the answer as the amount moved, so the tests use a recording owner and
 * sometimes script its answers. Handlers are called directly with points relative to the bar. A
 * bar whose maximum is 0 counts as idle and passes its input on instead.
 */
#include "ui/controls/scroll_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/controls/list_test_support.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::PixelAt;
using tol::test::Recorder;
using tol::test::Stored;

// An owner with bar children; the owner records what the bars send.
class ScrollBarTest : public tol::test::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        owner.Create(200, 200);
    }

    // Each bar made here gets the same place in the owner. The overlap does no harm, because the
    // tests call a bar's handlers directly instead of routing a point through the owner.
    template <typename Bar = UIScrollBar>
    Bar& AddBar(int orientation, int length, int maximum, int visible, int total) {
        auto* bar = new Bar;
        bar->Create(20, 30, orientation, length);
        owner.AddChild(bar);
        bar->SetRange(maximum, visible, total);
        return *bar;
    }

    std::vector<Recorder::Msg>& Sent() { return owner.msgs; }

    Recorder owner;
};

TEST_F(ScrollBarTest, ThumbGeometryTable) {
    // The track is the length less two arrows of 13, so 126 leaves 100. The thumb is track *
    // visible / total, at least 8, and its position is free track * pos / maximum, counted from
    // the end of the first arrow. The last row gives 50 * 20 / 10 = 100, beyond the free track of
    // 50. In a bar of 30 the track is 4, so a thumb of 8 leaves a free track of -4.
    struct Case {
        const char* what;
        int length, maximum, visible, total, pos;
        int thumb, freeTrack, thumbPos;
    } cases[] = {
        {"a tenth shown", 126, 90, 10, 100, 0, 10, 90, 0},
        {"half way", 126, 90, 10, 100, 45, 10, 90, 45},
        {"at the end", 126, 90, 10, 100, 90, 10, 90, 90},
        {"total 0 fills the track", 126, 5, 10, 0, 3, 100, 0, 0},
        {"tiny share is raised to 8", 126, 990, 1, 1000, 990, 8, 92, 92},
        {"bar shorter than its arrows and 8", 30, 4, 1, 5, 4, 8, -4, -4},
        {"position past the maximum is not checked", 126, 10, 50, 100, 20, 50, 50, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UIScrollBar& bar = AddBar(1, c.length, c.maximum, c.visible, c.total);
        bar.SetPos(c.pos);
        EXPECT_EQ(bar.GetThumbSize(), c.thumb);
        EXPECT_EQ(bar.GetTrackSpace(), c.freeTrack);
        EXPECT_EQ(bar.GetThumbPos(), c.thumbPos);
    }
}

TEST_F(ScrollBarTest, SizesFollowTheOrientation) {
    // Orientation 1 fixes the width at 13 and orientation 0 the height. Another value fixes
    // neither, so the length is used for both sides and a resize changes both.
    struct Case {
        int orientation, length, w, h;
    } cases[] = {{1, 100, 13, 100}, {0, 80, 80, 13}, {5, 40, 40, 40}};
    for (const auto& c : cases) {
        UIScrollBar& bar = AddBar(c.orientation, c.length, 0, 0, 0);
        EXPECT_EQ(bar.GetWidth(), c.w);
        EXPECT_EQ(bar.GetHeight(), c.h);
        EXPECT_EQ(bar.GetX(), 20);
        EXPECT_EQ(bar.GetY(), 30);
        bar.Resize(50, 60);  // the thickness stays
        EXPECT_EQ(bar.GetWidth(), c.orientation == 1 ? 13 : 50);
        EXPECT_EQ(bar.GetHeight(), c.orientation == 0 ? 13 : 60);
    }
    UIScrollBar& bar = AddBar(1, 100, 10, 5, 20);
    bar.SetPos(10);
    bar.SetRange(4, 5, 20);
    EXPECT_EQ(bar.GetPos(), 4) << "a smaller range pulls the position in";
}

TEST_F(ScrollBarTest, HitTestPartsAlongBothAxes) {
    // 126 long: arrows 0..12 and 113..125, thumb 10 long at 13 + 45 = 58..67.
    UIScrollBar& v = AddBar(1, 126, 90, 10, 100);
    UIScrollBar& h = AddBar(0, 126, 90, 10, 100);
    v.SetPos(45);
    h.SetPos(45);
    // Parts are numbered along the bar: first arrow, track before the thumb, thumb, track after
    // it, second arrow. Both edges of each part are listed, because a shift of one pixel would
    // turn a drag into a page or an arrow step.
    struct Case {
        int p, part;
    } cases[] = {{0, 0}, {12, 0}, {13, 1}, {57, 1}, {58, 2}, {67, 2}, {68, 3}, {112, 3}, {113, 4}, {125, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(v.HitTestPart(5, c.p), c.part) << "vertical at " << c.p;
        EXPECT_EQ(h.HitTestPart(c.p, 5), c.part) << "horizontal at " << c.p;
    }
    EXPECT_EQ(v.HitTestPart(5, 126), UIScrollBar::PART_NONE);
    EXPECT_EQ(v.HitTestPart(-1, 20), UIScrollBar::PART_NONE);
    // An orientation that is neither 0 nor 1 has no parts, and neither has a bar with a maximum of
    // 0, even at a point where an arrow would be.
    UIScrollBar& odd = AddBar(3, 126, 90, 10, 100);
    EXPECT_EQ(odd.HitTestPart(5, 5), UIScrollBar::PART_NONE);
    UIScrollBar& idle = AddBar(1, 126, 0, 10, 100);
    EXPECT_EQ(idle.HitTestPart(5, 5), UIScrollBar::PART_NONE);
}

TEST_F(ScrollBarTest, PressesSendTheirMessages) {
    // With the position at 45 the thumb covers 58 to 67, so 30 and 90 hit the track on either side
    // of it. Arrows send a signed step of one in wparam, while the track sends a separate message
    // for each direction with wparam 0.
    struct Case {
        int orientation, p, msg;
        intptr_t wparam;
    } cases[] = {
        {1, 5, UM_SCROLL, -1},  {1, 120, UM_SCROLL, 1},  {1, 30, UM_PAGEUP, 0},     {1, 90, UM_PAGEDOWN, 0},
        {0, 5, UM_HSCROLL, -1}, {0, 120, UM_HSCROLL, 1}, {0, 30, UM_SCROLLLEFT, 0}, {0, 90, UM_SCROLLRIGHT, 0},
    };
    for (const auto& c : cases) {
        UIScrollBar& bar = AddBar(c.orientation, 126, 90, 10, 100);
        bar.SetPos(45);
        // The owner is shared by all bars, so its record is emptied before each press.
        Sent().clear();
        if (c.orientation == 1)
            bar.OnLBtnDown(5, c.p);
        else
            bar.OnLBtnDown(c.p, 5);
        ASSERT_EQ(Sent().size(), 1u) << c.orientation << " at " << c.p;
        EXPECT_EQ(Sent()[0].sender, &bar);
        EXPECT_EQ(Sent()[0].msg, c.msg);
        EXPECT_EQ(Sent()[0].wparam, c.wparam);
        EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    }
    // The thumb takes the capture and sends nothing.
    UIScrollBar& bar = AddBar(1, 126, 90, 10, 100);
    Sent().clear();
    // This new bar is at position 0, so its thumb covers 13 to 22 and 15 grabs it.
    bar.OnLBtnDown(5, 15);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(g_windowMgr.GetCapture(), &bar);
    bar.OnLBtnUp(5, 15);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
}

TEST_F(ScrollBarTest, TotalZeroStillSendsArrowsButNeitherHoversNorDrags) {
    // The maximum of 5 keeps the bar live, but a total of 0 lets the thumb fill the track. The
    // free track, by which a drag divides, is then 0.
    UIScrollBar& bar = AddBar(1, 126, 5, 10, 0);
    bar.OnLBtnDown(5, 120);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].msg, UM_SCROLL);
    bar.OnLBtnDown(5, 60);  // the thumb
    EXPECT_EQ(g_windowMgr.GetCapture(), &bar);
    bar.OnMouseMove(5, 10);
    bar.OnMouseMove(5, 120);
    // The one message is still the arrow's: neither move sent anything, although the thumb holds
    // the capture.
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(bar.m_hoverPart, UIScrollBar::HOVER_NONE);
}

TEST_F(ScrollBarTest, HoverFollowsTheParts) {
    UIScrollBar& bar = AddBar(1, 126, 90, 10, 100);
    // Only the arrows and the thumb light up. The thumb covers 13 to 22 here, so 40 lies on bare
    // track and clears the mark.
    struct Case {
        int y, hover;
    } cases[] = {{5, UIScrollBar::HOVER_FIRST},
                 {18, UIScrollBar::HOVER_THUMB},
                 {40, UIScrollBar::HOVER_NONE},
                 {120, UIScrollBar::HOVER_SECOND}};
    for (const auto& c : cases) {
        bar.OnMouseMove(5, c.y);
        EXPECT_EQ(bar.m_hoverPart, c.hover) << c.y;
    }
    EXPECT_TRUE(Sent().empty()) << "no drag without the capture";
}

// The owner moves at most to its end and answers what it really moved: the bar
// keeps its count of reported lines in step with that.
TEST_F(ScrollBarTest, ThumbDragIsAnsweredWithTheAmountMoved) {
    int first = 0;
    const int last = 60;
    // Stands in for a list that ends at 60, before the bar's own maximum of 90. It answers the
    // clamped move, which is 0 once the end is reached.
    owner.onMsg = [&](UIWindow*, int msg, intptr_t wparam, intptr_t) {
        if (msg != UM_SCROLL) return 0;
        const int old = first;
        first = std::clamp(first + static_cast<int>(wparam), 0, last);
        return first - old;
    };
    UIScrollBar& bar = AddBar(1, 126, 90, 10, 100);  // free track 90
    bar.OnLBtnDown(5, 15);                           // grab the thumb at 15
    ASSERT_EQ(g_windowMgr.GetCapture(), &bar);

    // lines = (y - 15) * (90 + 1) / 90 from the grab point, less the lines sent.
    struct Step {
        int y;
        intptr_t asked;  // 0: nothing sent
        int first;
        int linesSent;
    } steps[] = {
        {105, 91, 60, 60},  // one whole free track asks for maximum + 1; the owner moves 60
        {105, 31, 60, 60},  // still short: asked again, nothing moved
        {24, -51, 9, 9},    // 9 pixels from the grab point are 9 lines
        {14, -10, 0, 0},    // above the grab point: -1 line, the owner stops at 0
        {15, 0, 0, 0},      // back at the grab point: in step, nothing to send
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.y);
        Sent().clear();
        bar.OnMouseMove(5, s.y);
        if (s.asked == 0) {
            EXPECT_TRUE(Sent().empty());
        } else {
            ASSERT_EQ(Sent().size(), 1u);
            EXPECT_EQ(Sent()[0].msg, UM_SCROLL);
            EXPECT_EQ(Sent()[0].wparam, s.asked);
        }
        EXPECT_EQ(first, s.first);
        // The bar adds the answer to its count, not the request. Had it counted 91 after the first
        // step, the move to 24 would ask for 9 - 91 = -82 and throw the owner back to 0 instead of
        // 9.
        EXPECT_EQ(bar.m_linesSent, s.linesSent);
    }
    bar.OnLBtnUp(5, 14);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    Sent().clear();
    bar.OnMouseMove(5, 100);
    EXPECT_TRUE(Sent().empty()) << "the drag ended with the release";
}

TEST_F(ScrollBarTest, HorizontalDragSendsHScroll) {
    UIScrollBar& bar = AddBar(0, 126, 90, 10, 100);
    bar.OnLBtnDown(15, 5);
    bar.OnMouseMove(35, 5);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].msg, UM_HSCROLL);
    // The division drops the fraction: 1820 / 90 gives 20 lines for 20 pixels.
    EXPECT_EQ(Sent()[0].wparam, 20 * 91 / 90);
}

// An owner that says whether it passes the pointer through.
struct PassRecorder : Recorder {
    bool IsPassThrough() override { return passThrough; }
    bool passThrough = true;
};

TEST_F(ScrollBarTest, ABarWithNothingToScrollHandsItsInputToTheOwner) {
    PassRecorder idle;
    idle.Create(100, 100);
    auto* bar = new UIScrollBar;
    // No range is set, so the bar has nothing to scroll. Its place at 87,10 is what the owner's
    // coordinates are shifted by: a press at 2,3 arrives as 89,13.
    bar->Create(87, 10, 1, 80);
    idle.AddChild(bar);

    bar->OnLBtnDown(2, 3);
    bar->OnLBtnDblClk(2, 3);
    bar->OnMouseMove(4, 5);
    bar->OnLBtnUp(6, 7);
    bar->OnRBtnUp(8, 9);
    bar->OnWheel(-120);
    // One press and one double click reach the owner as down, down, dbl, so the owner sees a
    // second press before the double click. The wheel delta arrives unchanged.
    EXPECT_EQ(idle.events, (std::vector<std::string>{"down 89,13", "down 89,13", "dbl 89,13", "move 91,15", "up 93,17",
                                                     "rup 95,19", "wheel -120,0"}));
    // While idle the bar repeats the owner's answer, and both answers are tried. Once it has a
    // range it answers false even though the owner says true.
    EXPECT_TRUE(bar->IsPassThrough());
    idle.passThrough = false;
    EXPECT_FALSE(bar->IsPassThrough());
    EXPECT_EQ(CursorAfter([&] { bar->OnMouseShape(0, 0); }), 0);

    // Live, only the wheel still reaches the idle.
    bar->SetRange(10, 5, 15);
    idle.events.clear();
    idle.passThrough = true;
    bar->OnLBtnUp(1, 1);
    bar->OnRBtnUp(1, 1);
    bar->OnMouseMove(1, 1);
    bar->OnWheel(120);
    EXPECT_EQ(idle.events, std::vector<std::string>{"wheel 120,0"});
    EXPECT_FALSE(bar->IsPassThrough());
    EXPECT_EQ(CursorAfter([&] { bar->OnMouseShape(0, 0); }), 2);
}

// ---- Drawing ----

constexpr uint32_t kUp = 0xFF100000, kMid = 0xFF200000, kDown = 0xFF300000;
// Each of the six pictures gets a colour of its own, so a single pixel tells which one was drawn
// there.
constexpr uint32_t kThumbTop = 0xFF000040, kThumbMid = 0xFF000050, kThumbEnd = 0xFF000060;

TEST_F(ScrollBarTest, FirstLookPlacesArrowsTrackAndThumb) {
    // The digit in the names runs opposite to the orientation: the up and down pictures are
    // scroll0, while a vertical bar has orientation 1.
    const std::string names[2][6] = {{"scroll0up.bmp", "scroll0mid.bmp", "scroll0down.bmp", "scroll0bar_up.bmp",
                                      "scroll0bar_mid.bmp", "scroll0bar_down.bmp"},
                                     {"scroll1left.bmp", "scroll1mid.bmp", "scroll1right.bmp", "scroll1bar_left.bmp",
                                      "scroll1bar_mid.bmp", "scroll1bar_right.bmp"}};
    const uint32_t colours[6] = {kUp, kMid, kDown, kThumbTop, kThumbMid, kThumbEnd};
    for (int i = 0; i < 6; ++i) {
        // Along the bar the arrows and the track picture are 13 long and the thumb pieces 4. For
        // the second set width and height are swapped.
        WriteUIBitmap(names[0][i], 13, i < 3 ? 13 : 4, colours[i]);
        WriteUIBitmap(names[1][i], i < 3 ? 13 : 4, 13, colours[i]);
    }
    for (int orientation : {1, 0}) {
        SCOPED_TRACE(orientation);
        auto* bar = new UIScrollBar;
        bar->Create(0, 0, orientation, 126);
        owner.AddChild(bar);
        // Reads along the middle of the 13 pixel thickness, so the same positions serve both
        // orientations.
        auto at = [&](int along) { return orientation == 1 ? PixelAt(*bar, 6, along) : PixelAt(*bar, along, 6); };

        bar->OnDraw();
        EXPECT_EQ(at(60), kColorKey) << "nothing to scroll draws nothing";

        bar->SetRange(90, 20, 100);  // thumb 20 long
        bar->SetPos(45);             // free track 80: thumb at 13 + 40 = 53
        bar->OnDraw();
        EXPECT_EQ(at(0), kColorKey) << "the first arrow starts one pixel in";
        EXPECT_EQ(at(1), kUp);
        EXPECT_EQ(at(30), kMid);
        EXPECT_EQ(at(111), kMid);
        EXPECT_EQ(at(112), kDown) << "the second arrow is drawn one pixel early";
        EXPECT_EQ(at(124), kDown);
        EXPECT_EQ(at(125), kColorKey) << "and leaves its last pixel keyed";
        EXPECT_EQ(at(52), kMid);
        // The thumb covers 53 to 72: its first 4 pixels and its last 4, from 69, come from the end
        // pictures, and the middle picture fills the rest.
        EXPECT_EQ(at(53), kThumbTop);
        EXPECT_EQ(at(58), kThumbMid);
        EXPECT_EQ(at(69), kThumbEnd);
        EXPECT_EQ(at(72), kThumbEnd);
        EXPECT_EQ(at(73), kMid);
    }
}

TEST_F(ScrollBarTest, DialogLooksFillTheirTrackAndThumb) {
    // No pictures: only the fills show.
    auto* two = new UIScrollBar2;
    two->Create(0, 0, 1, 120);
    owner.AddChild(two);
    two->SetRange(10, 10, 20);  // thumb (120 - 20) / 2 = 50, free 50
    two->SetPos(5);             // thumb at 10 + 25 = 35
    two->OnDraw();
    EXPECT_EQ(PixelAt(*two, 3, 20), Stored(0x000000));
    // The thumb's range is 35 to 84, but its fill starts one pixel later, so 35 still shows the
    // track.
    EXPECT_EQ(PixelAt(*two, 3, 35), Stored(0x000000));
    EXPECT_EQ(PixelAt(*two, 3, 36), Stored(0xAFAAA5));
    EXPECT_EQ(PixelAt(*two, 3, 84), Stored(0xAFAAA5));
    EXPECT_EQ(PixelAt(*two, 3, 85), Stored(0x000000));
    EXPECT_EQ(PixelAt(*two, 11, 50), kColorKey) << "10 pixels wide";

    auto* three = new UIScrollBar3;
    three->Create(20, 0, 1, 120);
    owner.AddChild(three);
    three->SetRange(10, 1, 100);  // a share of 1: 1 pixel, raised to 8 before the first draw
    // Must be read before OnDraw: the first draw sets the minimum to 0, and from then on the thumb
    // shrinks to its true share of 1 pixel.
    EXPECT_EQ(three->GetThumbSize(), 8);
    three->OnDraw();
    EXPECT_EQ(three->m_minThumb, 0);
    EXPECT_EQ(three->GetThumbSize(), 1);
    EXPECT_EQ(PixelAt(*three, 3, 50), Stored(0xF1F1F1));
    EXPECT_EQ(PixelAt(*three, 9, 50), kColorKey) << "9 pixels wide";

    auto* sideways = new UIScrollBar2;
    sideways->Create(0, 150, 0, 120);
    owner.AddChild(sideways);
    sideways->SetRange(10, 10, 20);
    sideways->OnDraw();
    EXPECT_EQ(PixelAt(*sideways, 60, 5), kColorKey) << "the dialog look draws only vertical bars";
}

TEST_F(ScrollBarTest, ThinBarHasAFixedThumb) {
    auto* bar = new UIScrollBar4;
    bar->Create(0, 0, 0, 100);
    owner.AddChild(bar);
    bar->SetRange(10, 1, 1000);
    EXPECT_EQ(bar->GetHeight(), 6);
    // The thumb stays at 12 however small the share, here 1 of 1000. No arrows are taken off the
    // track, so 100 - 12 = 88 is free and position 5 of 10 puts the thumb at 44.
    EXPECT_EQ(bar->GetThumbSize(), 12);
    EXPECT_EQ(bar->GetTrackSpace(), 88);
    bar->SetPos(5);
    EXPECT_EQ(bar->GetThumbPos(), 44);
}

}  // namespace
