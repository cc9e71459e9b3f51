/*
 * Checks the member list in two layers: first the free functions that turn points and widths into
 * lines and balloon decisions, then the control that shows names, selects with either button and
 * opens balloons. The control tests place the list inside an owner that is itself moved, so
 * balloon positions prove the conversion to screen coordinates.
 */
#include "ui/controls/member_list.h"

#include <gtest/gtest.h>

#include "tests/ui/controls/list_test_support.h"

namespace {

TEST(MemberList, LineUnderThePoint) {
    // The line is first + y / lineHeight, so first 2 and y 30 give 2 + 2 = 4. A negative y, a line
    // past the count and a line height of 0 all answer -1, the last without a division by zero.
    struct Case {
        int first, y, lineHeight, count, line;
    } cases[] = {
        {0, 0, 14, 5, 0},   {0, 13, 14, 5, 0},  {0, 14, 14, 5, 1}, {2, 30, 14, 5, 4},
        {2, 42, 14, 5, -1}, {0, -1, 14, 5, -1}, {0, 5, 0, 5, -1},  {0, 5, 14, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(MemberLineAt(c.first, c.y, c.lineHeight, c.count), c.line) << c.y;
}

TEST(MemberList, BalloonOnlyForNamesWiderThanTheBox) {
    // A name exactly as wide as the box still fits. A scrolling list has 15 pixels less, so the
    // limit of 100 drops to 85.
    struct Case {
        int textWidth, width;
        bool scrollable, balloon;
    } cases[] = {
        {100, 100, false, false},
        {101, 100, false, true},
        {85, 100, true, false},
        {86, 100, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemberNameNeedsBalloon(c.textWidth, c.width, c.scrollable), c.balloon) << c.textWidth;
    // The point is rounded down to the top of its row: 30 / 14 = 2 rows, so 28.
    EXPECT_EQ(MemberBalloonTop(30, 14), 28);
    EXPECT_EQ(MemberBalloonTop(13, 14), 0);
}

}  // namespace

using tol::test::DrawsOn;
using tol::test::PixelAt;
using tol::test::Stored;

// A member list of 60 x 42 (three rows of 14): names of 10 glyphs fit (60 pixels).
class MemberListTest : public tol::test::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        owner.Create(300, 300);
        owner.Move(100, 50);
        list = new UIMemberListBox;
        list->CreateAt(10, 20, 60, 42, 0);
        // Three different channel values show their order in a pixel: red is lowest, giving
        // 0x030201.
        list->m_backR = 1;
        list->m_backG = 2;
        list->m_backB = 3;
        owner.AddChild(list);
    }
    tol::test::Recorder owner;
    UIMemberListBox* list = nullptr;
};

TEST_F(MemberListTest, DrawsColouredNamesAndTheSelection) {
    list->AddLine("kim", 0x0000FF, "");
    list->AddLine("lee", 0x00FF00, "");
    // 15 / 14 is row 1, which starts at y 14; its text sits 3 pixels lower, at 17.
    list->OnLBtnDown(5, 15);
    EXPECT_EQ(list->m_curItem, 1);
    list->OnDraw();
    const auto draws = DrawsOn(metrics, *list);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].text, "lee");
    EXPECT_EQ(draws[1].x, 2);
    EXPECT_EQ(draws[1].y, 14 + 3);
    EXPECT_EQ(draws[1].colour, 0x00FF00u);
    EXPECT_EQ(PixelAt(*list, 30, 14 + 1), Stored(kMemberSelectionColour));
    EXPECT_EQ(PixelAt(*list, 30, 14), Stored(0x030201)) << "the selection starts a pixel down";
    EXPECT_EQ(PixelAt(*list, 30, 35), Stored(0x030201));

    // The right button selects too, and its release asks the owner for the menu.
    list->OnRBtnDown(5, 2);
    EXPECT_EQ(list->m_curItem, 0);
    list->OnRBtnUp(5, 2);
    const auto menu = owner.Of(UM_BUILDMENU);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].sender, nullptr);
    EXPECT_EQ(menu[0].wparam, 0);
    list->OnLBtnDown(5, 30);
    EXPECT_EQ(list->m_curItem, -1) << "below the lines";
}

TEST_F(MemberListTest, LongNamesShowTheirBalloon) {
    list->AddLine("short", 0, "");
    list->AddLine("a-name-that-is-long", 0, "");
    InMode([&] {
        list->OnMouseHover(5, 3);
        EXPECT_TRUE(balloons.empty()) << "a name that fits";
        list->OnMouseHover(5, 20);
        ASSERT_EQ(balloons.size(), 1u);
        EXPECT_EQ(balloons[0].text, "a-name-that-is-long");
        // The box point (-4, top of the row) on the screen.
        EXPECT_EQ(balloons[0].x, 100 + 10 - 4);
        EXPECT_EQ(balloons[0].y, 50 + 20 + 14);
        // The count must stay at 1: 35 / 14 is row 2, and there are only two lines.
        list->OnMouseHover(5, 35);  // past the lines
        EXPECT_EQ(balloons.size(), 1u);
    });
    // While it scrolls, 15 pixels less fit: 45 pixels, 7 glyphs.
    list->ClearItems();
    for (const char* name : {"1234567", "12345678", "c", "d"}) list->AddLine(name, 0, "");
    list->UpdateScroll();
    // The balloon below depends on scrolling: 8 glyphs are 48 pixels, too wide for 45 but not for
    // the full 60.
    ASSERT_EQ(list->m_isScrollable, 1);
    InMode([&] {
        list->OnMouseHover(5, 3);
        list->OnMouseHover(5, 17);
    });
    // The balloon of the first part is still in the record, so one new balloon makes two.
    ASSERT_EQ(balloons.size(), 2u);
    EXPECT_EQ(balloons[1].text, "12345678");
}
