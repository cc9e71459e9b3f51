/*
 * Checks the window records against a screen of known size, first with rectangles written by hand
 * and then with the records' own defaults. Each test creates a ScreenSize first and keeps it
 * alive, since the bounds used by IsValid and the places chosen by the defaults depend on it.
 * IsValid answers with the ints 1 and 0, which the tests compare directly. The last test goes
 * through UIWindowMgr, whose m_rectInfo holds the same set of records, to see what a reset
 * overwrites and what it leaves.
 */
#include "ui/window_info.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/ui/ui_test_support.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::ScreenSize;

// Writes the four rectangle fields and nothing else, so a case that turns on orgHeight, a tab or a
// radio field has to set it on the returned record before calling IsValid.
template <typename R>
R Rect(int x, int y, int w, int h) {
    R r;
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    return r;
}

TEST(WindowInfo, Validity) {
    // The edge rows are sums against 800 x 600: x 520 with width 280 ends at 800 and passes, x 521
    // ends at 801 and fails. In the same way y 480 + 120 = 600 passes and y 481 fails.
    ScreenSize screen(800, 600);
    struct Case {
        const char* what;
        // A closure lets records of unrelated types share one table. Nothing is checked until the
        // loop at the end calls it, so screen has to outlive the table.
        std::function<int()> check;
        int valid;
    } cases[] = {
        {"basic info folded", [] { return Rect<BASICINFOWNDINFO>(0, 0, 220, 55).IsValid(); }, 1},
        {"basic info open", [] { return Rect<BASICINFOWNDINFO>(0, 0, 220, 134).IsValid(); }, 1},
        {"basic info 100 high", [] { return Rect<BASICINFOWNDINFO>(0, 0, 220, 100).IsValid(); }, 0},
        {"basic info 221 wide", [] { return Rect<BASICINFOWNDINFO>(0, 0, 221, 55).IsValid(); }, 0},
        {"option never", [] { return Rect<OPTIONWNDINFO>(185, 300, 250, 60).IsValid(); }, 0},
        {"quest always", [] { return Rect<QUESTWNDINFO>(-500, -9, 0, 0).IsValid(); }, 1},
        {"exact at the right edge", [] { return Rect<SAYDIALOGWNDINFO>(520, 0, 280, 180).IsValid(); }, 1},
        {"exact one past the right edge", [] { return Rect<SAYDIALOGWNDINFO>(521, 0, 280, 180).IsValid(); }, 0},
        {"at the bottom edge", [] { return Rect<CHATROOMWNDINFO>(0, 480, 280, 120).IsValid(); }, 1},
        {"one past the bottom edge", [] { return Rect<CHATROOMWNDINFO>(0, 481, 280, 120).IsValid(); }, 0},
        {"left of the screen", [] { return Rect<CHATROOMWNDINFO>(-1, 0, 280, 120).IsValid(); }, 0},
        {"at least, larger", [] { return Rect<CHATROOMWNDINFO>(0, 0, 400, 300).IsValid(); }, 1},
        {"at least, smaller", [] { return Rect<CHATROOMWNDINFO>(0, 0, 279, 300).IsValid(); }, 0},
        {"exact, larger", [] { return Rect<CHOOSEWNDINFO>(0, 0, 281, 120).IsValid(); }, 0},
        {"shortcut 136 high", [] { return Rect<SHORTCUTWNDINFO>(0, 0, 280, 136).IsValid(); }, 1},
        {"shortcut 137 high", [] { return Rect<SHORTCUTWNDINFO>(0, 0, 280, 137).IsValid(); }, 0},
        {"store find at least a page", [] { return Rect<ITEMSTOREFINDWNDINFO>(0, 0, 140, 145).IsValid(); }, 1},
        {"emotion 1 x 1", [] { return Rect<EMOTIONWNDINFO>(0, 0, 1, 1).IsValid(); }, 1},
        {"emotion 0 wide", [] { return Rect<EMOTIONWNDINFO>(0, 0, 0, 1).IsValid(); }, 0},
        {"composition exact", [] { return Rect<ITEMCOMPOSITIONWNDINFO>(10, 10, 200, 200).IsValid(); }, 1},
        {"vending shop 280", [] { return Rect<MERCHANTITEMSHOPWNDINFO>(0, 0, 280, 120).IsValid(); }, 1},
        {"buying store needs 350", [] { return Rect<BUYINGSTOREITEMSHOPWNDINFO>(0, 0, 280, 120).IsValid(); }, 0},
        {"buying store 350", [] { return Rect<BUYINGSTOREITEMSHOPWNDINFO>(0, 0, 350, 120).IsValid(); }, 1},
        {"status folded",
         [] {
             auto r = Rect<STATUSWNDINFO>(0, 0, 280, 17);
             // The full height is kept apart from h, so a window folded to 17 pixels still passes
             // as long as orgHeight holds 120.
             r.orgHeight = 120;
             return r.IsValid();
         },
         1},
        {"status bad full height",
         [] {
             auto r = Rect<STATUSWNDINFO>(0, 0, 280, 120);
             // One pixel too many in orgHeight is enough to fail the record, even though h itself
             // is 120.
             r.orgHeight = 121;
             return r.IsValid();
         },
         0},
        {"equipment 187",
         [] {
             auto r = Rect<EQUIPWNDINFO>(0, 0, 280, 187);
             r.orgHeight = 187;
             return r.IsValid();
         },
         1},
        {"equipment 100",
         [] {
             auto r = Rect<EQUIPWNDINFO>(0, 0, 280, 100);
             r.orgHeight = 167;
             return r.IsValid();
         },
         0},
        {"inventory tab 3",
         [] {
             auto r = Rect<ITEMWNDINFO>(0, 0, 280, 120);
             r.curTab = 3;
             return r.IsValid();
         },
         0},
        {"inventory radio 3 = 4",
         [] {
             auto r = Rect<ITEMWNDINFO>(0, 0, 280, 120);
             // The radio fields have separate ranges: 4 passes here in curRadio3 but fails in
             // curRadio1 below.
             r.curRadio3 = 4;
             return r.IsValid();
         },
         1},
        {"inventory radio 1 = 4",
         [] {
             auto r = Rect<ITEMWNDINFO>(0, 0, 280, 120);
             r.curRadio1 = 4;
             return r.IsValid();
         },
         0},
        {"messenger radio 2",
         [] {
             auto r = Rect<MESSENGERGROUPWNDINFO>(0, 0, 140, 155);
             r.radio = 2;
             return r.IsValid();
         },
         0},
        {"guild tab 6",
         [] {
             auto r = Rect<GUILDWNDINFO>(0, 0, 400, 317);
             // Tab 6 passes and 7 fails, so the pair pins the upper limit of the guild tabs.
             r.tab = 6;
             return r.IsValid();
         },
         1},
        {"guild tab 7",
         [] {
             auto r = Rect<GUILDWNDINFO>(0, 0, 400, 317);
             r.tab = 7;
             return r.IsValid();
         },
         0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.check(), c.valid) << c.what;
}

TEST(WindowInfo, EveryDefaultPassesItsOwnCheck) {
    ScreenSize screen(1024, 768);
    WindowInfoRecords r;
    r.SetDefaults();
    // These two are reset by hand because the manager's default reset, tested at the end, leaves
    // their x untouched.
    r.friendOption.SetDefault();
    r.homunSkillList.SetDefault();
    EXPECT_EQ(r.basicInfo.IsValid(), 1);
    EXPECT_EQ(r.item.IsValid(), 1);
    EXPECT_EQ(r.status.IsValid(), 1);
    EXPECT_EQ(r.equip.IsValid(), 1);
    // A refused default is the expected result here, in line with the "option never" row of the
    // table above.
    EXPECT_EQ(r.option.IsValid(), 0);
    EXPECT_EQ(r.shortenItem.IsValid(), 1);
    EXPECT_EQ(r.itemStore.IsValid(), 1);
    for (const auto& page : r.itemStoreSub) EXPECT_EQ(page.IsValid(), 1);
    EXPECT_EQ(r.itemStoreFind.IsValid(), 1);
    // The booking list's default (x 510, 550 wide) would reach past a 1024-pixel screen:
    // it is moved onto it.
    EXPECT_EQ(r.bookingList.IsValid(), 1);
    // The right edge would be 510 + 550 = 1060, so x becomes 1024 - 550 = 474. The height of 350
    // ends at 360 + 350 = 710, within 768, so y is not moved.
    EXPECT_EQ(r.bookingList.x, 474);
    EXPECT_EQ(r.bookingList.y, 360);
    EXPECT_EQ(r.bookingMb.IsValid(), 1);
    EXPECT_EQ(r.booking.IsValid(), 1);
    EXPECT_EQ(r.bookingMbCheck.IsValid(), 1);
    EXPECT_EQ(r.messengerGroup.IsValid(), 1);
    EXPECT_EQ(r.shortcut.IsValid(), 1);
    EXPECT_EQ(r.guild.IsValid(), 1);
    EXPECT_EQ(r.friendOption.IsValid(), 1);
    EXPECT_EQ(r.itemComposition.IsValid(), 1);
    EXPECT_EQ(r.subChatSt.IsValid(), 1);
    EXPECT_EQ(r.quickSlot.IsValid(), 1);
    EXPECT_EQ(r.buyingStoreItemShop.IsValid(), 1);
    EXPECT_EQ(r.merchantItemShop.IsValid(), 1);
    EXPECT_EQ(r.homunSkillList.IsValid(), 1);
}

// On the design's own 640 x 480 screen the places that do not fit are moved the least
// onto it; those that fit keep theirs.
TEST(WindowInfo, DefaultsThatReachPastTheScreenAreMovedOntoIt) {
    ScreenSize screen(640, 480);
    struct Row {
        const char* what;
        // Holds a copy of the rectangle taken while the table is built, so SetDefaults has to run
        // before the rows are written.
        WndRect got;
        WndRect want;
    };
    WindowInfoRecords r;
    r.SetDefaults();
    // A moved window ends exactly on the edge it crossed: the booking list gets x 640 - 550 = 90
    // and y 480 - 350 = 130. The last three rows already fit, for example status with 185 + 280 =
    // 465 and 300 + 120 = 420, and must stay put.
    const Row rows[] = {
        {"booking list", r.bookingList, {90, 130, 550, 350}},
        {"booking editor", r.bookingMb, {280, 130, 360, 350}},
        {"booking", r.booking, {488, 281, 152, 199}},
        {"store find", r.itemStoreFind, {360, 168, 280, 312}},
        {"item", r.item, {0, 120, 280, 120}},
        {"status", r.status, {185, 300, 280, 120}},
        {"whisper", r.whisper, {0, 347, 280, 120}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.got.x, row.want.x) << row.what;
        EXPECT_EQ(row.got.y, row.want.y) << row.what;
        EXPECT_EQ(row.got.w, row.want.w) << row.what;
        EXPECT_EQ(row.got.h, row.want.h) << row.what;
    }
}

TEST(WindowInfo, DefaultsThatFollowTheScreen) {
    ScreenSize screen(800, 600);
    ITEMIDENTIFYWNDINFO identify;
    identify.SetDefault();
    EXPECT_EQ(identify.x, 280);
    EXPECT_EQ(identify.y, 250);

    SUBCHATWNDINFO sub;
    // A marker value that matches no expected default, so the call has to write x for the next
    // check to pass.
    sub.x = 77;
    sub.SetDefault(1);
    EXPECT_EQ(sub.x, 300);
    // 600 - 119 = 481, the same distance from the bottom as the 768 - 119 expected in the
    // manager's reset below.
    EXPECT_EQ(sub.y, 481);
    sub.SetDefault(0);
    EXPECT_EQ(sub.x, 0);
    sub.x = 77;
    // A number other than 0 or 1 leaves x at the marker, yet the width and height are still
    // written.
    sub.SetDefault(5);
    EXPECT_EQ(sub.x, 77);
    EXPECT_EQ(sub.w, 300);
    EXPECT_EQ(sub.h, 95);

    QUICKSLOTWNDINFO quick;
    quick.SetDefault();
    EXPECT_EQ(quick.x, 676);

    ITEMSTORESUBWNDINFO page;
    page.SetDefault(6);
    EXPECT_EQ(page.x, 360);
    EXPECT_EQ(page.y, 360);
    // The same record is reset again with another page number, so both coordinates of page 6 must
    // be replaced.
    page.SetDefault(3);
    EXPECT_EQ(page.x, 60);
    EXPECT_EQ(page.y, 205);
}

TEST(WindowInfo, DefaultResetRunsOnceAndLeavesSomeFields) {
    ScreenSize screen(1024, 768);
    UIWindowMgr mgr;
    WindowInfoRecords& r = mgr.m_rectInfo;
    r.skillList.show = 1;
    r.merchantItem.show = 1;
    r.itemStore.findWnd = 1;
    r.itemStore.subWnd = 1;
    r.friendOption.x = 5;
    r.homunSkillList.x = 6;
    mgr.SetDefaultRectInfo();
    EXPECT_EQ(r.basicInfo.w, 220);
    EXPECT_EQ(r.basicInfo.h, 134);
    EXPECT_EQ(r.item.curRadio3, 4);
    EXPECT_EQ(r.messengerGroup.radio, 1);
    EXPECT_EQ(r.skillList.show, 1);
    EXPECT_EQ(r.merchantItem.show, 1);
    EXPECT_EQ(r.itemStore.findWnd, 1);
    // The two flags of one record differ: subWnd is cleared by the reset while findWnd keeps the 1
    // set above.
    EXPECT_EQ(r.itemStore.subWnd, 0);
    EXPECT_EQ(r.friendOption.x, 5);
    EXPECT_EQ(r.homunSkillList.x, 6);
    EXPECT_EQ(r.subChatBt.x, 300);
    EXPECT_EQ(r.subChatBt.y, 768 - 119);

    // A value changed after the first reset shows whether the second call does anything; 99
    // survives because the reset runs once per manager.
    r.basicInfo.x = 99;
    mgr.SetDefaultRectInfo();
    EXPECT_EQ(r.basicInfo.x, 99);
}

}  // namespace
