/*
 * Checks how speech balloons and name plates turn text into lines, take their size from those
 * lines and draw them. Sizes are worked out from a fixed glyph width, kGlyph per byte, and a font
 * height that the fixture sets, so the numbers do not hang on real fonts. Text drawing is checked
 * through the calls recorded in metrics.draws, in their order, and frames through pixels. The last
 * test follows a balloon through its whole life in a mode, from ShowBalloon to the window
 * manager's delete queue.
 */
#include "ui/controls/balloon_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/mode_overlay.h"
#include "resource/emblem_res.h"
#include "tests/support/app_seams_guard.h"
#include "tests/ui/controls/control_fixture.h"

namespace {

using tol::test::ControlTest;
using tol::test::kGlyph;
using tol::test::PixelAt;
using Lines = std::vector<std::string>;

// The name font settings and the party name switch are globals that the tests change, so their
// values are saved before each test and put back after it; otherwise one test's font height would
// shift the sizes expected by the next.
class BalloonTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        m_nameHeight = g_nameFontHeight;
        m_bold = g_boldNameFont;
        m_party = g_showPartyName;
        g_nameFontHeight = 12;
        g_boldNameFont = 0;
        g_showPartyName = 0;
    }
    void TearDown() override {
        g_nameFontHeight = m_nameHeight;
        g_boldNameFont = m_bold;
        g_showPartyName = m_party;
        ControlTest::TearDown();
    }

private:
    int m_nameHeight = 12;
    uint8_t m_bold = 0;
    uint8_t m_party = 0;
};

TEST_F(BalloonTest, TextWrapsByBytesAndTheBalloonFitsItsLines) {
    UIBalloonText balloon;
    balloon.Create(8, 8);
    std::string chat;
    while (chat.size() < 120) chat += "word" + std::to_string(chat.size()) + " ";
    // The last word is cut so the text is exactly 120 bytes; at 50 bytes a line that needs at
    // least three lines.
    chat.resize(120);
    balloon.SetText(chat, 50);
    const Lines& lines = balloon.GetLines();
    ASSERT_GE(lines.size(), 3u);
    size_t widest = 0;
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 50u);
        widest = std::max(widest, line.size());
        joined += line;
    }
    // Wrapping drops nothing: the blanks at the breaks stay in the lines, so joining them gives
    // the text back.
    EXPECT_EQ(joined, chat);
    EXPECT_EQ(balloon.GetWidth(), static_cast<int>(widest) * kGlyph + 12);
    // A line takes the font height plus 4, and the balloon 4 more: three lines at height 12 give 4
    // + 3 x 16 = 52.
    EXPECT_EQ(balloon.GetHeight(), 4 + static_cast<int>(lines.size()) * (12 + 4));

    // An empty text changes nothing.
    const Lines before = lines;
    balloon.SetText("", 50);
    EXPECT_EQ(balloon.GetLines(), before);
    EXPECT_EQ(balloon.GetWidth(), static_cast<int>(widest) * kGlyph + 12);

    // A new font height lays the balloon out again at once, without a new text.
    balloon.SetFontHeight(20);
    EXPECT_EQ(balloon.GetHeight(), 4 + static_cast<int>(lines.size()) * (20 + 4));
    // These 52 bytes are over the 50 given to SetText, yet they stay one line: AddLine does not
    // wrap, it widens the balloon.
    balloon.AddLine("a much longer line than any of the others, far wider");
    EXPECT_EQ(balloon.GetWidth(), 52 * kGlyph + 12);
}

TEST_F(BalloonTest, SetLineReplacesOnlyWithAText) {
    UIBalloonText balloon;
    balloon.SetLine("x", -1);  // no lines: nothing
    EXPECT_TRUE(balloon.GetLines().empty());
    balloon.AddLine("one");
    balloon.AddLine("two");
    const int width = balloon.GetWidth();
    // Index -1 means the last line, so "last" replaces "two". The empty text and index 7, past the
    // end, are ignored.
    balloon.SetLine("last", -1);
    balloon.SetLine("", 0);
    balloon.SetLine("first one, longer", 0);
    balloon.SetLine("far", 7);
    EXPECT_EQ(balloon.GetLines(), (Lines{"first one, longer", "last"}));
    EXPECT_EQ(balloon.GetWidth(), width);  // no new layout
}

TEST_F(BalloonTest, BalloonsCountTheirAgeAndLetClicksThrough) {
    UITransBalloonText balloon;
    balloon.Create(8, 8);
    EXPECT_FALSE(balloon.IsHitTestable());
    for (int i = 0; i < 5; ++i) balloon.OnProcess();
    EXPECT_EQ(balloon.GetAge(), 5);
    // The point (12, 12) lies inside the 8 x 8 balloon now at (10, 10), so the null result comes
    // from its letting the pointer through, not from a miss.
    balloon.Move(10, 10);
    EXPECT_EQ(balloon.HitTest(12, 12), nullptr);
}

TEST_F(BalloonTest, TranslucentBoxFollowsPlaceAndSize) {
    UITransBalloonText balloon;
    balloon.Move(5, 6);
    // Set before Create on purpose, to show that Create puts the kind back to 0. A caller has to
    // choose the kind after creating the balloon.
    balloon.m_textKind = 4;
    balloon.Create(8, 8);
    EXPECT_EQ(balloon.m_textKind, 0);  // reset by its creation
    TransBoxInfo box;
    ASSERT_TRUE(balloon.GetTransBoxInfo(&box));
    EXPECT_EQ(box.x, 5);
    EXPECT_EQ(box.y, 6);
    EXPECT_EQ(box.width, 8);
    EXPECT_EQ(box.color, UITransBalloonText::kBoxColor);
    balloon.SetTextColored("hello", 0x00FF00);
    balloon.Move(30, 40);
    balloon.SetBoxColor(0x88000000);
    ASSERT_TRUE(balloon.GetTransBoxInfo(&box));
    EXPECT_EQ(box.x, 30);
    EXPECT_EQ(box.y, 40);
    EXPECT_EQ(box.width, 5 * kGlyph + 12);
    EXPECT_EQ(box.height, balloon.GetHeight());
    EXPECT_EQ(box.color, 0x88000000u);
}

TEST_F(BalloonTest, TranslucentLinesUseTheirOwnColourTheKindsFontAndAShadow) {
    UITransBalloonText balloon;
    balloon.Create(8, 8);
    balloon.m_fontColor = 0x0000FF;
    balloon.m_bgColor = 0x111111;
    balloon.SetTextColored("one", 0x00FF00);
    balloon.AddTextColored("two", 0);
    // The kind comes after Create, which would reset it. Kind 2 selects font type 20, seen in the
    // draws below.
    balloon.m_textKind = 2;
    balloon.OnDraw();
    // Each line: its shadow one pixel right and down, then the line.
    ASSERT_EQ(metrics.draws.size(), 4u);
    EXPECT_EQ(metrics.draws[0].colour, 0x111111u);
    EXPECT_EQ(metrics.draws[0].x, 7);
    EXPECT_EQ(metrics.draws[0].y, 5);
    EXPECT_EQ(metrics.draws[1].colour, 0x00FF00u);
    EXPECT_EQ(metrics.draws[1].x, 6);
    EXPECT_EQ(metrics.draws[1].y, 4);
    EXPECT_EQ(metrics.draws[1].fontType, 20);
    EXPECT_EQ(metrics.draws[1].height, 12);
    EXPECT_EQ(metrics.draws[3].colour, 0x0000FFu);  // colour 0: the text colour
    EXPECT_EQ(metrics.draws[3].y, 4 + 12 + 4);
    // The frame's corner stays transparent; its edge is drawn.
    EXPECT_EQ(PixelAt(balloon, 0, 0), kColorKey);
    EXPECT_EQ(tol::test::Rgb24(PixelAt(balloon, 3, 0)), tol::test::Rgb24(tol::test::Stored(0x5C5C5C)));
}

TEST_F(BalloonTest, FontOfEachTextKind) {
    // Indexed by text kind. Kinds 1 and 2 map to 21 and 20, in reverse order; from 3 to 9 the type
    // is the kind plus 19; anything outside 1 to 9 gives 0.
    const int expected[] = {0, 21, 20, 22, 23, 24, 25, 26, 27, 28, 0};
    for (int kind = 0; kind <= 10; ++kind) EXPECT_EQ(BalloonFontType(kind), expected[kind]) << kind;
    EXPECT_EQ(BalloonFontType(-1), 0);
}

TEST_F(BalloonTest, ColourCodedBalloonDrawsItsFirstLineInRuns) {
    UIColorTransBalloonText balloon;
    balloon.Create(8, 8);
    // The code ^FF0000 is written red first, while the draw colour has red in its low byte, hence
    // 0x0000FF for the second run. The text before the code is white, and the code itself is not
    // drawn.
    balloon.AddLine("ab^FF0000cd");
    balloon.AddLine("second");
    balloon.OnDraw();
    // Two draws are the two runs of the first line: the second line is not drawn, and there are no
    // shadows.
    ASSERT_EQ(metrics.draws.size(), 2u);
    EXPECT_EQ(metrics.draws[0].text, "ab");
    EXPECT_EQ(metrics.draws[0].colour, 0xFFFFFFu);
    EXPECT_EQ(metrics.draws[1].text, "cd");
    EXPECT_EQ(metrics.draws[1].colour, 0x0000FFu);
}

// Each row gives a record and the lines and width it must produce. The widest line sets the width
// at kGlyph per byte plus 8, but not below 32, which is why "Kim" gives 32. The home brackets take
// two bytes each, so that line counts 3 + 2 + 5 + 2 = 12. With party names on, the record's fourth
// text goes above the name and the second and third are left out; without a fourth text the name
// stands alone.
TEST_F(BalloonTest, NamePlateLinesFromTheNameRecord) {
    struct Case {
        const char* what;
        int serviceType;
        uint8_t party;
        NameBalloonRecord record;
        bool cutAtHash;
        Lines lines;
        int width;
    } cases[] = {
        {"bare name", 1, 0, {"Kim", "", "", ""}, false, {"Kim"}, 32},
        {"name and second", 1, 0, {"Kim", "Guard", "", ""}, false, {"Kim (Guard)"}, 11 * kGlyph + 8},
        {"home brackets", 0, 0, {"Kim", "Guard", "", ""}, false, {"Kim\xA1\xBAGuard\xA1\xBB"}, 12 * kGlyph + 8},
        {"only a third text", 1, 0, {"Kim", "", "Wolves", "Chief"}, false, {"Kim", "Wolves [Chief]"}, 14 * kGlyph + 8},
        {"cut at the hash", 1, 0, {"Kim#2", "", "", ""}, true, {"Kim"}, 32},
        {"hash kept", 1, 0, {"LongName#two", "", "", ""}, false, {"LongName#two"}, 12 * kGlyph + 8},
        {"party names", 1, 1, {"Kim", "Guard", "Wolves", "Party A"}, false, {"Party A", "Kim"}, 7 * kGlyph + 8},
        {"party without one", 1, 1, {"Kimberly", "", "", ""}, false, {"Kimberly"}, 8 * kGlyph + 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both globals must be set before SetNameRecord, which builds the lines from them.
        g_serviceType = static_cast<ServiceType>(c.serviceType);
        g_showPartyName = c.party;
        UINameBalloonText plate;
        plate.SetNameRecord(c.record, c.cutAtHash);
        EXPECT_EQ(plate.GetLines(), c.lines);
        EXPECT_EQ(plate.GetWidth(), c.width);
        EXPECT_EQ(plate.GetHeight(), static_cast<int>(c.lines.size()) * (12 + 2) + 6);
    }
}

TEST_F(BalloonTest, SingleNameDoesNothingWhenItIsAlreadyShown) {
    UINameBalloonText plate;
    plate.SetSingleName("Shopkeeper Lee");
    EXPECT_EQ(plate.GetWidth(), 14 * kGlyph + 8);
    EXPECT_EQ(plate.GetHeight(), 12 + 8);
    // Drawing first leaves the plate clean, so a dirty flag afterwards could come only from the
    // second SetSingleName.
    plate.DrawTree(false);
    CDC* surface = plate.GetDC();
    plate.SetSingleName("Shopkeeper Lee");
    EXPECT_EQ(plate.GetDC(), surface);  // not resized
    EXPECT_FALSE(plate.IsDirty());
    plate.SetSingleName("Al");
    EXPECT_EQ(plate.GetWidth(), 32);
    EXPECT_EQ(plate.GetLines(), Lines{"Al"});
}

TEST_F(BalloonTest, EmblemWidensThePlateAndIsDrawnWhenItExists) {
    g_nameFontHeight = 13;
    g_boldNameFont = 1;
    UINameBalloonText plate;
    plate.SetSingleName("Kim");
    plate.SetEmblem(nullptr);
    EXPECT_EQ(plate.GetWidth(), 32);
    plate.SetEmblem("");
    EXPECT_EQ(plate.GetWidth(), 32);
    // A null or empty name leaves the plate as it was, but any other name reserves 25 pixels, even
    // when no such file exists.
    plate.SetEmblem("emblem\\nowhere.ebm");
    EXPECT_EQ(plate.GetWidth(), 32 + 25);
    // One line of height 13 would need 13 + 8 = 21; the plate with an emblem is 24 high.
    EXPECT_EQ(plate.GetHeight(), 24);
    // Without the emblem file the text starts at 4, outlined and bold.
    plate.OnDraw();
    // An outlined text takes several draws, so the last one is checked: the text itself, on top of
    // its outline.
    ASSERT_FALSE(metrics.draws.empty());
    EXPECT_EQ(metrics.draws.back().x, 4);
    EXPECT_EQ(metrics.draws.back().y, 4);
    EXPECT_EQ(metrics.draws.back().height, 13);
    EXPECT_NE(metrics.draws.back().weight, 0);
}

TEST_F(BalloonTest, VerticalPlateStacksItsColumns) {
    UIVerticalNameBalloonText plate;
    plate.SetNameRecord({"Kim", "", "Wolves", "Chief"}, false);
    EXPECT_EQ(plate.GetLines(), (Lines{"Kim", "Wolves [Chief]"}));
    // Each line becomes a column of font height plus 2, so two columns give 2 x 14 + 6 = 34. The
    // height follows the longest line, "Wolves [Chief]", with 14 characters of 12 pixels plus 8.
    EXPECT_EQ(plate.GetWidth(), 2 * (12 + 2) + 6);
    EXPECT_EQ(plate.GetHeight(), 14 * 12 + 8);
    g_serviceType = ServiceType::Korea;  // the vertical plate keeps the plain brackets everywhere
    plate.SetNameRecord({"Kim", "Guard", "", ""}, false);
    EXPECT_EQ(plate.GetLines(), Lines{"Kim (Guard)"});
    plate.SetSingleName("Al");
    EXPECT_EQ(plate.GetWidth(), 12 + 8);
    EXPECT_EQ(plate.GetHeight(), 32);
    plate.SetEmblem("");
    EXPECT_EQ(plate.GetHeight(), 32);
    plate.SetEmblem("x.ebm");
    // Here the emblem adds its 25 pixels to the height, where the horizontal plate grows in width;
    // the width only rises from 20 to 24.
    EXPECT_EQ(plate.GetWidth(), 24);
    EXPECT_EQ(plate.GetHeight(), 32 + 25);
}

TEST_F(BalloonTest, ModeBalloonIsMadeOnceRaisedMovedAndRemovedAfterIdleTime) {
    tol::test::WiredAppSeams wired;  // the balloon as the program wires it
    UITransBalloonText* shown = nullptr;
    InMode([&] {
        CMode* mode = g_modeMgr.GetCurMode();
        mode->ShowBalloon("first_tip and a text long enough for two lines", -50, 30, 0x102030);
        shown = mode->GetBalloon();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(g_windowMgr.m_windows.back(), shown);
        // Wrapped at 35 bytes; the session turns "_" into blanks.
        ASSERT_EQ(shown->GetLines().size(), 2u);
        EXPECT_LE(shown->GetLines()[0].size(), 35u);
        EXPECT_EQ(shown->GetLines()[0] + shown->GetLines()[1], "first tip and a text long enough for two lines");
        // The colour is passed red first and kept with red in the low byte, so 0x102030 becomes
        // 0x302010.
        EXPECT_EQ(shown->m_fontColor, 0x302010u);
        TransBoxInfo box;
        shown->GetTransBoxInfo(&box);
        EXPECT_EQ(box.color, 0x88000000u);
        EXPECT_EQ(shown->GetX(), -3);
        EXPECT_EQ(shown->GetY(), 30);

        // Shown again every frame, the same window stays.
        tol::os::AdvanceFakeClock(90);
        mode->ShowBalloon("second", 10, 10, 0xFFFFFF);
        EXPECT_EQ(mode->GetBalloon(), shown);
        // Idle time counts from the latest ShowBalloon, not the first: 99 ticks after it the
        // balloon is still there, though 189 have passed since it was made. One more tick reaches
        // 100 and UpdateBalloon removes it.
        tol::os::AdvanceFakeClock(99);
        mode->UpdateBalloon();
        EXPECT_EQ(mode->GetBalloon(), shown);
        tol::os::AdvanceFakeClock(1);
        mode->UpdateBalloon();
        EXPECT_EQ(mode->GetBalloon(), nullptr);
    });
    // The mode has already let go of the balloon, but its window waits in the delete queue until
    // ProcessInput. After that call the pointer must no longer be used.
    EXPECT_EQ(g_windowMgr.m_deleteQueue.back(), shown);
    g_windowMgr.ProcessInput();  // the queue is flushed
    EXPECT_TRUE(g_windowMgr.m_windows.empty());
}

}  // namespace
