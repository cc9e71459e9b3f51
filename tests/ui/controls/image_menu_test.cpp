/*
 * Checks the image menu by sending it the messages and mouse events it gets in use. Init or
 * UM_SETINFO sets the layout and clears the per-entry flags, HitTest turns a point into an entry,
 * and releases, hover and the highlight place build on that result. A choice goes to the owner
 * window, found through the window manager by its id, and then closes the menu's window there.
 */
#include "ui/controls/image_menu.h"

#include <gtest/gtest.h>

#include "tests/ui/script_mode.h"
#include "tests/ui/ui_test_support.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::ProbeClasses;
using tol::test::ProbeWindow;
using tol::test::ScreenSize;

constexpr int kOwnerId = WID_ITEMWND;

// The menu under test is a separate object, not the one the manager opened under WID_IMGMENUWND.
// That one is a probe whose disappearance shows that a choice asked the manager to close the menu.
class ImgMenu : public ::testing::Test {
protected:
    void SetUp() override {
        owner = static_cast<ProbeWindow*>(g_windowMgr.MakeWindow(kOwnerId));
        ASSERT_NE(owner, nullptr);
        ASSERT_NE(g_windowMgr.MakeWindow(WID_IMGMENUWND), nullptr);
        // A row menu of three entries 100 pixels wide.
        menu.Init({300, 40, 1, 3, "menu"});
        menu.SendMsg(nullptr, UM_SETMENUOWNER, kOwnerId, 0, 0, 0);
        // The large id shows that the value reaches the owner uncut in lparam.
        menu.SendMsg(nullptr, UM_SETMENUWNDID, 0x7FFF1234, 0, 0, 0);
        owner->msgs.clear();  // what the manager handed it on opening
    }
    void TearDown() override { g_windowMgr.RemoveAllWindows(); }

    ScreenSize screen{800, 600};
    ProbeClasses classes{{kOwnerId, WID_IMGMENUWND}};
    ProbeWindow* owner = nullptr;
    UIImgMenu menu;
};

TEST_F(ImgMenu, InitSizesAndClearsTheFlags) {
    // The window is 3 pixels larger each way than the size given to Init: 300 by 40 becomes 303 by
    // 43.
    EXPECT_EQ(menu.GetWidth(), 303);
    EXPECT_EQ(menu.GetHeight(), 43);
    EXPECT_EQ(menu.m_bgName, "menu.bmp");
    EXPECT_EQ(menu.m_baseName, "menu");
    EXPECT_EQ(menu.m_marked, std::vector<uint8_t>(3, 0));
    EXPECT_EQ(menu.m_disabled, std::vector<uint8_t>(3, 0));
    EXPECT_EQ(menu.m_hover, -1);
}

TEST_F(ImgMenu, HitTestRowAndColumn) {
    // The outer edges do not count: x or y of 0 misses, and so does x 300 or y 40. In a row, x 99
    // divided by 100 gives entry 0 and x 100 gives entry 1. In a column, y 39 divided by 13 would
    // give 3, which is held at the last entry, 2.
    struct Case {
        int row, x, y, entry;
    } cases[] = {
        {1, 250, 10, 2},
        {1, 300, 10, -1},
        {1, 0, 10, -1},
        {1, 99, 10, 0},
        {1, 100, 10, 1},
        {1, 50, 0, -1},
        {1, 50, 40, -1},
        {1, 50, 39, 0},
        // Column: 40 high with three entries gives 13-pixel entries; the last row caps.
        {0, 50, 12, 0},
        {0, 50, 13, 1},
        {0, 50, 39, 2},
        {0, 50, 40, -1},
    };
    for (const Case& c : cases) {
        menu.m_row = c.row;
        EXPECT_EQ(menu.HitTest(c.x, c.y), c.entry) << c.row << " " << c.x << "," << c.y;
    }
    menu.m_row = 1;
    // HitTest also stores the entry size for the current direction, so m_entryWidth is read only
    // after a call with the row layout back in place.
    menu.HitTest(10, 10);
    EXPECT_EQ(menu.m_entryWidth, 100);
}

TEST_F(ImgMenu, AnEmptyMenuHitsNothing) {
    // With no entries there is no entry size to divide by, so the hit test has to answer -1 first,
    // and a release must send nothing.
    menu.SendMsg(nullptr, UM_SETINFO, 1, 0, reinterpret_cast<intptr_t>("none"), 0);
    EXPECT_EQ(menu.HitTest(50, 10), -1);
    menu.OnLBtnUp(50, 10);
    EXPECT_TRUE(owner->msgs.empty());
}

TEST_F(ImgMenu, ChoiceReportsTheEntryAndTheMenuIdThenCloses) {
    // The reported entry counts from zero: x 250 in entries 100 wide is entry 2.
    menu.OnLBtnUp(250, 10);
    ASSERT_EQ(owner->msgs.size(), 1u);
    EXPECT_EQ(owner->msgs[0].msg, UM_MENUCOMMAND);
    EXPECT_EQ(owner->msgs[0].sender, nullptr);
    EXPECT_EQ(owner->msgs[0].wparam, 2);
    EXPECT_EQ(owner->msgs[0].lparam, 0x7FFF1234);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_IMGMENUWND), nullptr);
}

TEST_F(ImgMenu, ReleaseOffTheEntriesOrOnADisabledOneKeepsTheMenu) {
    menu.OnLBtnUp(300, 10);
    // Flag messages count from one, so number 2 is the entry with index 1, under x 150. Clearing
    // the flag makes the same release report index 1.
    menu.SendMsg(nullptr, UM_SETMENUDISABLED, 2, 1, 0, 0);
    menu.OnLBtnUp(150, 10);
    EXPECT_TRUE(owner->msgs.empty());
    EXPECT_NE(g_windowMgr.GetWindow(WID_IMGMENUWND), nullptr);
    menu.SendMsg(nullptr, UM_SETMENUDISABLED, 2, 0, 0, 0);
    menu.OnLBtnUp(150, 10);
    ASSERT_EQ(owner->msgs.size(), 1u);
    EXPECT_EQ(owner->msgs[0].wparam, 1);
}

TEST_F(ImgMenu, WithoutAnOpenOwnerTheChoiceStillCloses) {
    menu.SendMsg(nullptr, UM_SETMENUOWNER, kNoOwnerWindow, 0, 0, 0);
    // Closing does not depend on an owner being found; otherwise the menu would stay open after
    // the choice.
    menu.OnLBtnUp(50, 10);
    EXPECT_TRUE(owner->msgs.empty());
    EXPECT_EQ(g_windowMgr.GetWindow(WID_IMGMENUWND), nullptr);
}

TEST_F(ImgMenu, FlagMessagesCountFromOneAndIgnoreOtherNumbers) {
    // Values other than 0 are stored as 1, so 5 sets the same flag as 1. Numbers 0 and 4 lie
    // outside the three entries and change nothing.
    menu.SendMsg(nullptr, UM_SETMENUMARKED, 1, 5, 0, 0);
    menu.SendMsg(nullptr, UM_SETMENUMARKED, 0, 1, 0, 0);
    menu.SendMsg(nullptr, UM_SETMENUMARKED, 4, 1, 0, 0);
    menu.SendMsg(nullptr, UM_SETMENUDISABLED, 3, 1, 0, 0);
    EXPECT_EQ(menu.m_marked, (std::vector<uint8_t>{1, 0, 0}));
    EXPECT_EQ(menu.m_disabled, (std::vector<uint8_t>{0, 0, 1}));
    // New entries clear both.
    menu.SendMsg(nullptr, UM_SETINFO, 0, 2, reinterpret_cast<intptr_t>("other"), 0);
    EXPECT_EQ(menu.m_row, 0);
    EXPECT_EQ(menu.m_bgName, "other.bmp");
    EXPECT_EQ(menu.m_marked, std::vector<uint8_t>(2, 0));
    EXPECT_EQ(menu.m_disabled, std::vector<uint8_t>(2, 0));
}

TEST_F(ImgMenu, HoverInvalidatesOnlyOnChangeAndShowsTheHandCursor) {
    menu.OnDraw();  // clears the dirty flag through the draw tree below
    menu.m_isDirty = 0;
    menu.OnMouseMove(150, 10);
    EXPECT_EQ(menu.m_hover, 1);
    EXPECT_TRUE(menu.IsDirty());
    menu.m_isDirty = 0;
    // x 160 is still in entry 1, so no redraw is asked for. Leaving the entries at x 300 sets the
    // hover back to -1.
    menu.OnMouseHover(160, 10);
    EXPECT_FALSE(menu.IsDirty());
    menu.OnMouseHover(300, 10);
    EXPECT_EQ(menu.m_hover, -1);
    tol::test::RunInMode(MODE_LOGIN, [&](tol::test::ScriptMode& mode) {
        menu.OnMouseShape(0, 0);
        EXPECT_EQ(mode.GetCursorAction(), 2);
    });
}

TEST_F(ImgMenu, HighlightPlaceRowAndColumnWithMarks) {
    // The mark is on the middle entry, and its highlight moves 3 pixels along the menu's
    // direction. In a row it would start at 1 + 100 and is expected at 104; in a column it would
    // start at 1 + 13 and is expected at 17. The unmarked ones stay at 1, 201 and 27.
    menu.SendMsg(nullptr, UM_SETMENUMARKED, 2, 1, 0, 0);
    struct Case {
        int row, px, py;  // pointer
        int x, y;
    } cases[] = {
        {1, 50, 10, 1, 1}, {1, 150, 10, 104, 1}, {1, 250, 10, 201, 1},
        {0, 50, 5, 1, 1},  {0, 50, 20, 1, 17},   {0, 50, 30, 1, 27},
    };
    for (const Case& c : cases) {
        menu.m_row = c.row;
        // The highlight follows the hovered entry, so the hover must be set before the position is
        // asked for.
        menu.OnMouseHover(c.px, c.py);
        int x = 0, y = 0;
        menu.GetHighlightPos(x, y);
        EXPECT_EQ(x, c.x) << c.row << " " << c.px << "," << c.py;
        EXPECT_EQ(y, c.y) << c.row << " " << c.px << "," << c.py;
    }
}

TEST(MenuItemInfoTest, KeepsTheFullValue) {
    MenuItemInfo item("Trade", 0xFFFFFFFEu);
    EXPECT_EQ(item.m_text, "Trade");
    EXPECT_EQ(item.m_value, 0xFFFFFFFEu);
}

}  // namespace
