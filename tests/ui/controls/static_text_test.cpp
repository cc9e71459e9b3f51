/*
 * Checks text labels, picture labels and slot pictures by calling their handlers directly and
 * comparing the result: shown text, surface pixels, recorded text draws, balloons, and what a
 * Recorder parent collects. Widths are often multiples of kGlyph, the width of one byte, so
 * expected strings can be counted by hand. DrawTree(false) resets the dirty flag ahead of the
 * redraw checks, while OnDraw is called directly where pixels or draws matter.
 */
#include "ui/controls/static_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/controls/control_fixture.h"

namespace {

using tol::test::ControlTest;
using tol::test::kGlyph;
using tol::test::PixelAt;
using tol::test::Recorder;
using tol::test::Stored;

const std::string kGa = "\xB0\xA1";   // 가
const std::string kNa = "\xB3\xAA";   // 나
const std::string kGak = "\x81\x41";  // an extended-range character whose trail byte is 'A'

using StaticTextTest = ControlTest;

// The label holds ten bytes and the dots take three, which leaves seven for text. Two-byte
// characters can use only six of those: three characters plus dots make 9 bytes, and a fourth
// would make 11. GetText keeps the full string; only GetShownText is cut.
TEST_F(StaticTextTest, EllipsisShortensByWholeCharacters) {
    struct Case {
        std::string text;
        std::string shown;
        bool clipped;
    } cases[] = {
        {"short", "short", false},
        {"abcdefghij", "abcdefghij", false},  // exactly the width
        {"abcdefghijk", "abcdefg...", true},
        {kGa + kNa + kGa + kNa + kGa + kNa, kGa + kNa + kGa + "...", true},
        {"ab" + kGa + kNa + kGa + kNa + kGa, "ab" + kGa + kNa + "...", true},
        // A heuristic on high bits would keep a lone lead byte here.
        {kGak + kGak + kGak + kGak + kGak + kGak, kGak + kGak + kGak + "...", true},
        {"", "", false},
    };
    UIStaticText label;
    label.Create(10 * kGlyph, 14);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label.SetTextWithEllipsis(c.text);
        EXPECT_EQ(label.GetShownText(), c.shown);
        EXPECT_EQ(label.GetText(), c.text);
        EXPECT_EQ(label.IsClipped(), c.clipped);
        EXPECT_LE(metrics.Width(label.GetShownText().c_str(), static_cast<int>(label.GetShownText().size())),
                  label.GetWidth());
    }
}

// Two glyphs cannot hold even the three dots, so the shown text may be wider than a very narrow
// label. Single-byte text keeps its first byte, giving four glyphs. With two-byte text that one
// byte would be half a character, so it is dropped and only the dots remain.
TEST_F(StaticTextTest, EllipsisStopsAtOneByteLeftEvenWhenItStillDoesNotFit) {
    UIStaticText label;
    label.Create(2 * kGlyph, 14);
    label.SetTextWithEllipsis("abcdef");
    EXPECT_EQ(label.GetShownText(), "a...");
    EXPECT_TRUE(label.IsClipped());
    label.SetTextWithEllipsis(kGa + kNa);
    EXPECT_EQ(label.GetShownText(), "...");
}

// Until Create has run there is no width to fit against, so the text is neither cut nor marked as
// clipped.
TEST_F(StaticTextTest, EllipsisBeforeCreateKeepsTheTextWhole) {
    UIStaticText label;
    label.SetTextWithEllipsis("a text much longer than any label");
    EXPECT_EQ(label.GetShownText(), "a text much longer than any label");
    EXPECT_FALSE(label.IsClipped());
}

TEST_F(StaticTextTest, OnlyAShortenedLabelShowsItsTextOnHover) {
    Recorder parent;
    parent.Move(100, 50);
    parent.Create(200, 100);
    auto* label = new UIStaticText;
    label->Create(5 * kGlyph, 14);
    label->Move(10, 20);
    parent.AddChild(label);

    InMode([&] {
        label->SetTextWithEllipsis("fits");
        label->OnMouseHover(1, 1);
        label->OnMouseMove(1, 1);
        EXPECT_TRUE(balloons.empty());

        label->SetTextWithEllipsis("does not fit");
        // This move gives the one balloon expected below. The hover after SetText adds none,
        // because that text was not shortened.
        label->OnMouseMove(2, 3);
        label->SetText("plain", 0);
        label->OnMouseHover(1, 1);
    });
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].text, "does not fit");
    // The balloon is placed from the label's screen origin, parent plus label offset, less 6 and
    // 4: (104, 66). The mouse point (2, 3) plays no part.
    EXPECT_EQ(balloons[0].x, 100 + 10 - 6);
    EXPECT_EQ(balloons[0].y, 50 + 20 - 4);
    EXPECT_EQ(balloons[0].colour, 0xFFFFFFu);
    // The move still reaches the window under the label.
    EXPECT_EQ(parent.events, (std::vector<std::string>{"move 11,21", "move 12,23"}));
}

// Each handler adds the label's position (30, 40) to its point, so (1, 2) arrives as (31, 42). The
// wheel carries no point, and its delta goes through unchanged.
TEST_F(StaticTextTest, MouseEventsReachTheParentAtTheSamePoint) {
    Recorder parent;
    parent.Create(200, 100);
    auto* label = new UIStaticText;
    label->Create(50, 14);
    label->Move(30, 40);
    parent.AddChild(label);

    label->OnLBtnDown(1, 2);
    label->OnLBtnDblClk(3, 4);
    label->OnLBtnUp(5, 6);
    label->OnRBtnDown(7, 8);
    label->OnRBtnUp(9, 10);
    label->OnMouseShape(11, 12);
    label->OnWheel(-120);
    EXPECT_EQ(parent.events, (std::vector<std::string>{"down 31,42", "dbl 33,44", "up 35,46", "rdown 37,48",
                                                       "rup 39,50", "shape 41,52", "wheel -120,0"}));

    // Without a parent nothing happens.
    UIStaticText alone;
    alone.OnLBtnDown(1, 1);
    alone.OnMouseMove(1, 1);
}

// The text is drawn six times, and later draws cover earlier ones: first the shadow, one pixel
// right and down, then the outline, one pixel to each side, and the coloured text last at the
// origin.
TEST_F(StaticTextTest, DrawingLaysShadowAndOutlineUnderTheText) {
    UIStaticText label;
    label.Create(60, 14);
    label.m_drawShadow = 1;
    label.SetText("hi", 1);
    label.SetTextColor(10, 20, 30);
    label.SetFont(3, 13);
    label.OnDraw();
    struct Expected {
        int x, y;
        uint32_t colour;
    } expected[] = {{1, 1, 0xFFFFFF}, {-1, 0, 0x969696}, {0, -1, 0x969696},
                    {1, 0, 0x969696}, {0, 1, 0x969696},  {0, 0, RgbColor(10, 20, 30)}};
    ASSERT_EQ(metrics.draws.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(metrics.draws[i].x, expected[i].x) << i;
        EXPECT_EQ(metrics.draws[i].y, expected[i].y) << i;
        EXPECT_EQ(metrics.draws[i].colour, expected[i].colour) << i;
        EXPECT_EQ(metrics.draws[i].text, "hi");
        EXPECT_EQ(metrics.draws[i].fontType, 3);
        EXPECT_EQ(metrics.draws[i].height, 13);
    }
    // Transparent without a background, filled with it otherwise.
    EXPECT_EQ(PixelAt(label, 59, 13), kColorKey);
    label.m_drawBackGround = 1;
    label.m_backR = 1;
    label.m_backG = 2;
    label.m_backB = 3;
    label.OnDraw();
    EXPECT_EQ(tol::test::Rgb24(PixelAt(label, 59, 13)), 0x010203u);
}

// A label without a background cannot cover its old text, so SetTextAndFit also marks the parent
// dirty. With m_drawBackGround set the parent is left alone. The new width is the measured text
// plus 2.
TEST_F(StaticTextTest, FitSizesToTheTextAndRepaintsTheParentBehindIt) {
    Recorder parent;
    parent.Create(200, 100);
    auto* label = new UIStaticText;
    label->Create(10, 14);
    parent.AddChild(label);
    parent.DrawTree(false);
    ASSERT_FALSE(parent.IsDirty());

    label->SetTextAndFit("four");
    EXPECT_EQ(label->GetWidth(), 4 * kGlyph + 2);
    EXPECT_EQ(label->GetHeight(), 14);
    EXPECT_TRUE(parent.IsDirty());
    EXPECT_FALSE(label->IsClipped());

    parent.DrawTree(false);
    label->m_drawBackGround = 1;
    label->SetTextAndFit("x");
    EXPECT_FALSE(parent.IsDirty());  // its own background covers the old text
}

TEST_F(StaticTextTest, NumberTextAndColourRedraw) {
    UIStaticText label;
    label.Create(60, 14);
    label.DrawTree(false);
    label.SetNumber(-42);
    EXPECT_EQ(label.GetText(), "-42");
    EXPECT_TRUE(label.IsDirty());
    label.DrawTree(false);
    label.SetFont(1, 20);  // no redraw: the text follows
    EXPECT_FALSE(label.IsDirty());
}

// State 0 paints the bitmap, state 1 wipes it to the transparent colour and state 2 draws nothing.
// SetBitmap sets the size, so it runs before Create, which is given that size here.
TEST_F(StaticTextTest, BitmapTakesItsSizeAndDrawsByState) {
    WriteUIBitmap("box_select.bmp", 12, 7, 0xFF102030);
    UIStaticBitmap picture;
    picture.SetBitmap(kUIFolder + "box_select.bmp");
    EXPECT_EQ(picture.GetWidth(), 12);
    EXPECT_EQ(picture.GetHeight(), 7);
    picture.Create(picture.GetWidth(), picture.GetHeight());
    picture.ClearDC(0xFF000000);
    picture.OnDraw();
    EXPECT_EQ(tol::test::Rgb24(PixelAt(picture, 11, 6)), 0x102030u);
    picture.SetState(1);
    picture.OnDraw();
    EXPECT_EQ(PixelAt(picture, 11, 6), kColorKey);
    // Filling with black first tells an untouched surface from one that was wiped to the colour
    // key.
    picture.ClearDC(0xFF000000);
    picture.SetState(2);
    picture.OnDraw();  // other states leave the picture as it is
    EXPECT_EQ(PixelAt(picture, 0, 0), 0xFF000000u);

    UIStaticBitmap missing;
    missing.SetBitmap(kUIFolder + "nowhere.bmp");
    EXPECT_EQ(missing.GetWidth(), 0);
    UIStaticBitmap unnamed;
    unnamed.Create(4, 4);
    unnamed.ClearDC(0xFF000000);
    unnamed.OnDraw();
    EXPECT_EQ(PixelAt(unnamed, 0, 0), 0xFF000000u);
}

// One press and one double click give three messages: UM_SETSTATE with slot 2, UM_COMMAND with id
// 145, and UM_COMMAND with ID_OK. The slot goes first, so the parent knows it when the command
// arrives.
TEST_F(StaticTextTest, SlotBitmapReportsItsSlotThenItsId) {
    WriteUIBitmap("box_select.bmp", 8, 8, 0xFF00FF00);
    Recorder parent;
    parent.Create(300, 100);
    auto* slot = new UISlotBitmap(2);
    slot->SetBitmap(kUIFolder + "box_select.bmp");
    slot->Create(slot->GetWidth(), slot->GetHeight());
    slot->SetId(145);
    parent.AddChild(slot);

    // Hidden (state 1) it draws nothing and still reports clicks.
    slot->DrawTree(false);
    // The slot handles this message itself: it changes state without becoming dirty and sends
    // nothing up, which the count of three messages below confirms.
    EXPECT_EQ(slot->SendMsg(&parent, UM_SETSTATE, 1, 0, 0, 0), 0);
    EXPECT_EQ(slot->GetState(), 1);
    EXPECT_FALSE(slot->IsDirty());
    slot->OnDraw();
    EXPECT_EQ(PixelAt(*slot, 3, 3), kColorKey);

    slot->OnLBtnDown(1, 1);
    slot->OnLBtnDblClk(1, 1);
    ASSERT_EQ(parent.msgs.size(), 3u);
    EXPECT_EQ(parent.msgs[0].msg, UM_SETSTATE);
    EXPECT_EQ(parent.msgs[0].wparam, 2);
    EXPECT_EQ(parent.msgs[1].msg, UM_COMMAND);
    EXPECT_EQ(parent.msgs[1].wparam, 145);
    EXPECT_EQ(parent.msgs[2].msg, UM_COMMAND);
    EXPECT_EQ(parent.msgs[2].wparam, ID_OK);
    EXPECT_EQ(parent.msgs[2].sender, slot);

    // Enter and Escape go up as themselves; nothing else does.
    parent.msgs.clear();
    slot->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
    slot->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0, 0);
    slot->SendMsg(nullptr, UM_COMMAND, 5, 0, 0, 0);
    ASSERT_EQ(parent.msgs.size(), 2u);
    EXPECT_EQ(parent.msgs[0].msg, UM_ENTER);
    EXPECT_EQ(parent.msgs[1].msg, UM_ESCAPE);
}

}  // namespace
