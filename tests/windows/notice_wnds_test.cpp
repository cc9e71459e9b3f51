// The item-obtained notice (its width, its five seconds, clicks passing through), the
// level-up and quest notices and the mini-map zoom steps.
#include <gtest/gtest.h>

#include <string>

#include "tests/windows/game_menus_fixture.h"
#include "windows/menus/notice_wnds.h"

namespace {

using tol::test::GameMenuTest;
using tol::test::ProbeWindow;

// Makes notice windows through g_windowMgr, drives them with SendMsg and reads their public
// members back. The timing case needs both halves of a tick: the fake clock is moved first, and
// the window acts on the new time when OnProcess runs. The width and zoom arithmetic is checked
// through free functions, without a window.
TEST(ObtainNotice, WidthIsTheTextPlusRoomForTheIconInStepsOf28) {
    EXPECT_EQ(ObtainNoticeWidth(100), 168);
    EXPECT_EQ(ObtainNoticeWidth(0), 56);
    // The four values fit the text plus 54, rounded up to a multiple of 28: 2 + 54 is exactly 56,
    // while 3 + 54 = 57 needs a third step, 84. In the same way 100 + 54 = 154 gives 168.
    EXPECT_EQ(ObtainNoticeWidth(2), 56);
    EXPECT_EQ(ObtainNoticeWidth(3), 84);
}

TEST_F(GameMenuTest, ObtainNoticeShowsFiveSecondsFromItsLastFill) {
    // Checks with EXPECT, because ASSERT returns without a value and this lambda has to return the
    // window.
    auto fill = [](int count) {
        UIWindow* notice = g_windowMgr.MakeWindow(WID_NOTIFYITEMOBTAINWND);
        EXPECT_NE(notice, nullptr);
        notice->SendMsg(nullptr, UM_SETOBTAINIDENTIFIED, 1, 0, 0, 0);
        notice->SendMsg(nullptr, UM_SHOWOBTAINEDITEM, 0, count, reinterpret_cast<intptr_t>("501"), 0);
        return dynamic_cast<UINotifyItemObtainWnd*>(notice);
    };
    UINotifyItemObtainWnd* notice = fill(1);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->IsHitTestable());
    EXPECT_EQ(notice->m_itemIdText, "501");
    EXPECT_EQ(notice->m_identified, 1);
    EXPECT_EQ(notice->m_w % 28, 0);
    tol::os::AdvanceFakeClock(3000);
    EXPECT_EQ(fill(2), notice);  // the same window, refilled
    // Seven seconds after the first fill but four after the second, so the notice still stands;
    // 1001 ms more makes 5001 and closes it.
    tol::os::AdvanceFakeClock(4000);
    notice->OnProcess();
    EXPECT_EQ(g_windowMgr.GetWindow(WID_NOTIFYITEMOBTAINWND), notice);
    tol::os::AdvanceFakeClock(1001);
    notice->OnProcess();
    EXPECT_EQ(g_windowMgr.GetWindow(WID_NOTIFYITEMOBTAINWND), nullptr);
    EXPECT_TRUE(Queued(notice));
}

TEST_F(GameMenuTest, ObtainNoticeKeepsACopyOfTheItem) {
    auto* notice = Make<UINotifyItemObtainWnd>(WID_NOTIFYITEMOBTAINWND);
    ASSERT_NE(notice, nullptr);
    ITEM_INFO item;
    item.SetItemName(909);
    item.m_num = 4;
    notice->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
    // A change to the sender's record after the message must not reach the window.
    item.m_num = 9;
    EXPECT_EQ(notice->m_item.m_num, 4);
    EXPECT_EQ(notice->m_item.m_itemName, "909");
    notice->SendMsg(nullptr, UM_SETINFO, 0, 0, 0, 0);  // no record: kept
    EXPECT_EQ(notice->m_item.m_num, 4);
}

TEST_F(GameMenuTest, NoticesOpenTheWindowTheyAnnounce) {
    Probe({WID_EQUIPWND, WID_NEWSKILLLISTWND, WID_QUESTWND});
    const struct {
        int notice, opens;
    } cases[] = {{WID_NOTIFYLEVELUPWND, WID_EQUIPWND},
                 {WID_NOTIFYJOBLEVELUPWND, WID_NEWSKILLLISTWND},
                 {WID_NOTIFYQUESTWND, WID_QUESTWND}};
    for (const auto& c : cases) {
        UIWindow* notice = g_windowMgr.MakeWindow(c.notice);
        ASSERT_NE(notice, nullptr) << c.notice;
        notice->SendMsg(nullptr, UM_COMMAND, 133, 0, 0, 0);
        UIWindow* opened = g_windowMgr.GetWindow(c.opens);
        ASSERT_NE(opened, nullptr) << c.notice;
        EXPECT_EQ(g_windowMgr.m_windows.back(), opened);
        notice->SendMsg(nullptr, UM_COMMAND, 134, 0, 0, 0);  // another id does nothing
    }
    // A folded equipment window is unfolded.
    auto* equip = dynamic_cast<ProbeWindow*>(g_windowMgr.GetWindow(WID_EQUIPWND));
    ASSERT_NE(equip, nullptr);
    equip->Resize(280, 17);
    // Cleared after the fold to height 17, so that the messages checked below come from the new
    // notice.
    equip->msgs.clear();
    UIWindow* levelUp = g_windowMgr.MakeWindow(WID_NOTIFYLEVELUPWND);
    ASSERT_NE(levelUp, nullptr);
    levelUp->SendMsg(nullptr, UM_COMMAND, 133, 0, 0, 0);
    ASSERT_FALSE(equip->msgs.empty());
    EXPECT_EQ(equip->msgs.back().msg, UM_COMMAND);
    EXPECT_EQ(equip->msgs.back().wparam, ID_SYS_MINI);
}

TEST(MinimapZoom, StepsAreFourThirdsAndThreeQuartersWithinOneToFour) {
    // 3.5 * 4/3 = 4.67 is cut to 4, and 1.2 * 3/4 = 0.9 is raised to 1.
    EXPECT_FLOAT_EQ(ZoomMinimapIn(3.5f), 4.0f);
    EXPECT_FLOAT_EQ(ZoomMinimapOut(1.2f), 1.0f);
    float z = 1.0f;
    // Every step starts from the last result, so rounding adds up and a tolerance is used. The
    // fifth, 3.1605 * 4/3 = 4.21, is cut to 4.
    const float expected[] = {1.3333333f, 1.7777778f, 2.3703704f, 3.1604939f, 4.0f};
    for (const float e : expected) {
        z = ZoomMinimapIn(z);
        EXPECT_NEAR(z, e, 1e-5f);
    }
    EXPECT_FLOAT_EQ(ZoomMinimapOut(4.0f), 3.0f);
}

TEST_F(GameMenuTest, ZoomButtonsStepTheManagersZoom) {
    auto* zoom = Make<UIMinimapZoomWnd>(WID_MINIMAPZOOMWND);
    ASSERT_NE(zoom, nullptr);
    g_windowMgr.m_minimapZoom = 3.0f;
    zoom->SendMsg(nullptr, UM_COMMAND, UIMinimapZoomWnd::ID_ZOOMIN, 0, 0, 0);
    EXPECT_FLOAT_EQ(g_windowMgr.m_minimapZoom, 4.0f);
    zoom->SendMsg(nullptr, UM_COMMAND, UIMinimapZoomWnd::ID_ZOOMOUT, 0, 0, 0);
    EXPECT_FLOAT_EQ(g_windowMgr.m_minimapZoom, 3.0f);
}

}  // namespace
