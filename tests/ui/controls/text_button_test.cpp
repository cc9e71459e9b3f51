/*
 * Checks the size calculations for text buttons, then the mouse handling and drawing of text and
 * bitmap buttons. The layout functions are tested on their own; the TextButtonInput fixture then
 * puts one button of each kind under a ProbeWindow that records their messages. Most of the input
 * tests turn on the capture in g_windowMgr: a left press takes it, and releases are judged by
 * whether it is held.
 */
#include "ui/controls/text_button.h"

#include <gtest/gtest.h>

#include "tests/ui/controls/fixed_text_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/text_metrics.h"

namespace {

// This size is estimated from the font height, not measured: half the height per byte, plus 6,
// less 4 when not bold. The division comes after the product, so "abc" at 11 gives 33 / 2 = 16 and
// a width of 18. The height is the font height plus 2.
TEST(TextButtonLayoutTest, CreateSizeTable) {
    struct Case {
        const char* text;
        int fontHeight;
        bool bold;
        int w, h;
    } cases[] = {
        {"Mail", 12, false, 26, 14},  // 12 * 4 / 2 + 6 - 4
        {"Mail", 12, true, 30, 14},
        {"abc", 11, false, 18, 13},  // 11 * 3 / 2 = 16
        {"", 12, false, 2, 14},
    };
    for (const Case& c : cases) {
        TextButtonLayout l = TextButtonCreateLayout(c.text, c.fontHeight, c.bold);
        EXPECT_EQ(l.width, c.w) << c.text << c.bold;
        EXPECT_EQ(l.height, c.h) << c.text;
        EXPECT_EQ(l.shown, c.text);
    }
}

using TextButtonFit = tol::test::FixedTextTest;

// Here the text is measured. If it fits, with exactly 80 still counting, the button shrinks to the
// text and the offered height 30 is ignored. If not, it takes the offered 50 by 20 and a shortened
// text. An empty text returns the layout passed in last, unchanged.
TEST_F(TextButtonFit, FitsAndShortens) {
    const TextButtonLayout none{"old", 40, 14};
    // "Auction house" is 13 glyphs: 78 + 2.
    TextButtonLayout fitted = TextButtonFitToText(measurer, "Auction house", 0, 12, 0);
    EXPECT_EQ(fitted.width, 80);
    EXPECT_EQ(fitted.height, 14);

    TextButtonLayout roomy = TextButtonFitWidth(measurer, "Auction house", 0, 12, 0, 200, 30, none);
    EXPECT_EQ(roomy.shown, "Auction house");
    EXPECT_EQ(roomy.width, 80);
    EXPECT_EQ(roomy.height, 14);

    TextButtonLayout exact = TextButtonFitWidth(measurer, "Auction house", 0, 12, 0, 80, 30, none);
    EXPECT_EQ(exact.shown, "Auction house");
    EXPECT_EQ(exact.width, 80);

    TextButtonLayout cut = TextButtonFitWidth(measurer, "Auction house", 0, 12, 0, 50, 20, none);
    EXPECT_EQ(cut.shown, measurer.ShortenText("Auction house", 50, 0, 12, 0));
    EXPECT_NE(cut.shown, "Auction house");
    EXPECT_EQ(cut.width, 50);
    EXPECT_EQ(cut.height, 20);

    TextButtonLayout empty = TextButtonFitWidth(measurer, "", 0, 12, 0, 100, 20, none);
    EXPECT_EQ(empty.shown, "old");
    EXPECT_EQ(empty.width, 40);
}

using tol::test::ProbeWindow;

class TextButtonInput : public tol::test::FixedTextTest {
protected:
    void SetUp() override {
        FixedTextTest::SetUp();
        button = new UITextButton;
        parent.AddChild(button);
        button->CreateWithText("Mail", 0x0000FF, 0, 12, 0);
        button->m_hoverColour = 0x00FF00;
        button->SetId(77);
        button->m_userValue = 0x12345678;
        bitmap = new UIBitmapButton2;
        parent.AddChild(bitmap);
        bitmap->Create(20, 20);
        bitmap->SetId(78);
    }
    void TearDown() override {
        // The window manager is global, so a capture left by one test would still point at its
        // button in the next.
        g_windowMgr.ReleaseCapture();
        g_windowMgr.RemoveAllWindows();
        FixedTextTest::TearDown();
    }
    std::vector<int> Sent() {
        std::vector<int> out;
        for (const auto& m : parent.msgs) out.push_back(m.msg);
        return out;
    }

    ProbeWindow parent;
    UITextButton* button = nullptr;
    UIBitmapButton2* bitmap = nullptr;
};

TEST_F(TextButtonInput, CreateWithTextSetsEverything) {
    EXPECT_EQ(button->GetWidth(), 26);
    EXPECT_EQ(button->GetHeight(), 14);
    EXPECT_EQ(button->m_text, "Mail");
    EXPECT_EQ(button->m_shownText, "Mail");
    EXPECT_EQ(button->m_normalColour, 0x0000FF);
    EXPECT_EQ(button->m_currentColour, 0x0000FF);
    EXPECT_EQ(button->m_outlineColour, 0xFFFFFF);
    // "Mail" needs 26 pixels, so 10 cuts it. Only m_shownText is shortened; m_text stays whole,
    // which is why FitToText can bring the full caption back.
    button->FitWidth(10, 9);
    EXPECT_EQ(button->GetWidth(), 10);
    EXPECT_EQ(button->GetHeight(), 9);
    EXPECT_EQ(button->m_shownText, std::string(measurer.ShortenText("Mail", 10, 0, 12, 0)));
    button->FitToText();
    EXPECT_EQ(button->GetWidth(), 26);  // 4 glyphs + 2
    EXPECT_EQ(button->m_shownText, "Mail");
}

// The button is 26 wide, so a release at x 30 is outside: it cancels the click but still gives up
// the capture. A release without the capture is ignored even inside.
TEST_F(TextButtonInput, LeftClickReportsIdAndValueOnlyInside) {
    button->OnLBtnDown(2, 2);
    EXPECT_EQ(g_windowMgr.GetCapture(), button);
    button->OnLBtnUp(30, 2);  // outside
    EXPECT_TRUE(parent.msgs.empty());
    EXPECT_EQ(button->GetState(), 0);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    button->OnLBtnUp(2, 2);  // no capture: nothing
    EXPECT_TRUE(parent.msgs.empty());
    button->OnLBtnDown(2, 2);
    button->OnLBtnUp(2, 2);
    ASSERT_EQ(parent.msgs.size(), 1u);
    EXPECT_EQ(parent.msgs[0].msg, UM_TEXTBUTTONCLICK);
    EXPECT_EQ(parent.msgs[0].sender, button);
    EXPECT_EQ(parent.msgs[0].wparam, 77);
    EXPECT_EQ(parent.msgs[0].lparam, 0x12345678);
    EXPECT_EQ(button->GetState(), 1);
}

// A right press reports at once, without waiting for the release. The release reports again only
// while the capture is held, here from the left press, and then ends it.
TEST_F(TextButtonInput, RightPressAndHeldRightRelease) {
    button->OnRBtnDown(2, 2);
    button->OnRBtnUp(2, 2);  // no capture
    EXPECT_EQ(Sent(), std::vector<int>{UM_TEXTBUTTONRCLICK});
    parent.msgs.clear();
    button->OnLBtnDown(2, 2);
    button->OnRBtnDown(2, 2);
    button->OnRBtnUp(2, 2);
    EXPECT_EQ(Sent(), (std::vector<int>{UM_TEXTBUTTONRCLICK, UM_TEXTBUTTONRCLICK}));
    EXPECT_EQ(parent.msgs[1].lparam, 0x12345678);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
}

// State 0 is normal, 1 is hovered and 2 is held down. Outside the button the capture makes no
// difference: colour and state go back to normal. 40 and -1 test both horizontal edges.
TEST_F(TextButtonInput, HoverColourAndStates) {
    struct Case {
        bool capture;
        int x;
        int colour, state;
    } cases[] = {{false, 2, 0x00FF00, 1}, {true, 2, 0x00FF00, 2}, {false, 40, 0x0000FF, 0}, {true, -1, 0x0000FF, 0}};
    for (const Case& c : cases) {
        if (c.capture)
            g_windowMgr.SetCapture(button);
        else
            g_windowMgr.ReleaseCapture();
        button->OnMouseMove(c.x, 2);
        EXPECT_EQ(button->m_currentColour, c.colour) << c.x << c.capture;
        EXPECT_EQ(button->GetState(), c.state) << c.x << c.capture;
    }
}

TEST_F(TextButtonInput, DisabledDoesNothing) {
    button->SetDisabled(1);
    // The capture is set by hand so that the releases are refused for being disabled and not for
    // want of a capture.
    g_windowMgr.SetCapture(button);
    button->OnRBtnDown(2, 2);
    button->OnLBtnUp(2, 2);
    button->OnRBtnUp(2, 2);
    button->OnMouseMove(2, 2);
    EXPECT_TRUE(parent.msgs.empty());
    EXPECT_EQ(button->m_currentColour, 0x0000FF);
}

// The outline has to be drawn before the text, or it would cover it; the caption's own colour
// therefore comes last.
TEST_F(TextButtonInput, DrawsBoldOutlinedOrPlain) {
    metrics.draws.clear();
    button->OnDraw();
    ASSERT_EQ(metrics.draws.size(), 1u);
    EXPECT_EQ(metrics.draws[0].x, 1);
    EXPECT_EQ(metrics.draws[0].colour, 0x0000FFu);
    EXPECT_TRUE(parent.IsDirty());
    button->m_bold = 1;
    metrics.draws.clear();
    button->OnDraw();
    ASSERT_GT(metrics.draws.size(), 1u);  // the outline first
    EXPECT_EQ(metrics.draws.back().colour, 0x0000FFu);
    EXPECT_EQ(metrics.draws.back().weight, 1);
    EXPECT_EQ(metrics.draws.front().colour, 0xFFFFFFu);
}

// A bitmap button has its own message numbers and sends 0 as lparam, where a text button sends
// m_userValue. The right press and the release outside the 20 pixels give one message between
// them.
TEST_F(TextButtonInput, BitmapButton2ClicksWithZeroValue) {
    bitmap->OnLBtnDown(2, 2);
    bitmap->OnLBtnUp(2, 2);
    bitmap->OnRBtnDown(2, 2);
    bitmap->OnLBtnDown(2, 2);
    bitmap->OnRBtnUp(25, 2);  // outside
    EXPECT_EQ(Sent(), (std::vector<int>{UM_BITMAPBUTTON2_CLICK, UM_BITMAPBUTTON2_RCLICK}));
    for (const auto& m : parent.msgs) {
        EXPECT_EQ(m.wparam, 78);
        EXPECT_EQ(m.lparam, 0);
        EXPECT_EQ(m.sender, bitmap);
    }
}

// Records the drops it is handed.
class DropTarget : public ProbeWindow {
public:
    void DragAndDrop(int x, int y, const DragInfo* info) override { drops.push_back({x, y, info ? info->slot : -1}); }
    std::vector<std::vector<int>> drops;
};

// The drop point is passed on as it came: (3, 4) is not shifted by the button's position (10, 10).
// Once a WID_EXCHANGEWND window exists the button keeps the drop to itself, so the count stays at
// 1.
TEST(BitmapButton2Drop, PassedToTheParentUnlessTradeIsOpen) {
    tol::test::ScreenSize screen{800, 600};
    tol::test::ProbeClasses classes{{WID_EXCHANGEWND}};
    DropTarget parent;
    auto* b = new UIBitmapButton2;
    parent.AddChild(b);
    b->Move(10, 10);
    DragInfo info{0, 9, 0, 0};
    b->DragAndDrop(3, 4, &info);
    EXPECT_EQ(parent.drops, (std::vector<std::vector<int>>{{3, 4, 9}}));
    ASSERT_NE(g_windowMgr.MakeWindow(WID_EXCHANGEWND), nullptr);
    b->DragAndDrop(3, 4, &info);
    EXPECT_EQ(parent.drops.size(), 1u);
    // This test has no fixture to tidy up after it, so it removes the window it made from the
    // global manager itself.
    g_windowMgr.RemoveAllWindows();
}

}  // namespace
