// The message-kind options of a chat tab and the strip of two toggles beside the chat
// window.
#include <gtest/gtest.h>

#include <string>

#include "app/msg_str.h"
#include "session/session.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/button.h"
#include "ui/ui_seams.h"
#include "windows/chat/chat_options_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

// Two tabs with opposite settings: "All" has every kind on, and "Party" has kind 3 alone.
class ChatOptionsTest : public ::testing::Test {
protected:
    // The session's tab records and the two strip flags are globals that the windows write to, so
    // they are saved along with the window factory. Ids other than these two make no window.
    void SetUp() override {
        m_restore.Save(GetUIWindowSeam(), g_session.m_chatTabInfos, g_session.m_subChatWndInfos,
                       g_windowMgr.m_onStSubChat, g_windowMgr.m_onBtSubChat);
        GetUIWindowSeam().newWindow = [](int id) -> UIWindow* {
            if (id == WID_BATTLEMSGOPTIONWND) return new UIBattleMsgOptionWnd();
            if (id == WID_SUBCHATMINIWND) return new UISubChatMiniWnd();
            return nullptr;
        };
        g_session.m_chatTabInfos.clear();
        g_session.m_subChatWndInfos.clear();
        SubChatWndEntry all, party;
        all.name = "All";
        all.options.fill(1);
        party.name = "Party";
        party.options[3] = 1;
        g_session.m_chatTabInfos = {{0, all}, {1, party}};
    }
    // Windows go before the guard puts the saved records back, so none of them is left working on
    // restored data.
    void TearDown() override { g_windowMgr.RemoveAllWindows(); }

    // Looks the window up afresh each time, so it gives null once the window has closed.
    static UIBattleMsgOptionWnd* Options() {
        return dynamic_cast<UIBattleMsgOptionWnd*>(g_windowMgr.GetWindow(WID_BATTLEMSGOPTIONWND));
    }
    // Message 134 acts like the tab's option button, and on a window already showing that tab it
    // closes it. For that reason the result is looked up again and the pointer from MakeWindow is
    // not returned.
    static UIBattleMsgOptionWnd* Show(int tab, int mode) {
        auto* w = dynamic_cast<UIBattleMsgOptionWnd*>(g_windowMgr.MakeWindow(WID_BATTLEMSGOPTIONWND));
        if (w) w->SendMsg(nullptr, UM_COMMAND, 134, tab, 1, mode);
        return Options();
    }

    tol::test::ScreenSize screen{800, 600};
    tol::test::RestoreGuard m_restore;
};

TEST_F(ChatOptionsTest, ARowSwitchesItsKindInTheTabsRecord) {
    UIBattleMsgOptionWnd* w = Show(1, 0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_title, std::string("Party") + MsgStr(1777));
    EXPECT_EQ(w->m_flags[3], 1);
    EXPECT_FALSE(w->m_allOn);
    // Row k is kind k: the second row switches public chat (kind 1).
    w->OnLBtnDown(40, 17 + 20 + 5);
    EXPECT_EQ(g_session.m_chatTabInfos.at(1).options[1], 1);
    // The list starts at y 17 and its rows are 20 high, so y 42 is 25 below the top and falls in
    // row 1. A second click on the same spot turns the kind off again.
    w->OnLBtnDown(40, 17 + 20 + 5);
    EXPECT_EQ(g_session.m_chatTabInfos.at(1).options[1], 0);
    // The check box sets all 21.
    w->SendMsg(nullptr, UM_COMMAND, ID_CHECKBOX, 1, 0, 0);
    for (int k = 0; k < 21; ++k) EXPECT_EQ(g_session.m_chatTabInfos.at(1).options[static_cast<size_t>(k)], 1) << k;
    EXPECT_TRUE(w->m_allOn);
}

TEST_F(ChatOptionsTest, TurningEveryRowOnLeavesKindTwentyAndTheBoxAsTheyWere) {
    g_session.m_chatTabInfos.at(1).options.fill(0);
    UIBattleMsgOptionWnd* w = Show(1, 0);
    ASSERT_NE(w, nullptr);
    for (int row = 0; row < 20; ++row) {
        // Only eight rows show at once. Making each row the first visible one lets the same click,
        // five pixels into the list, reach all twenty.
        w->m_firstRow = row;
        w->OnLBtnDown(40, 17 + 5);
    }
    EXPECT_EQ(g_session.m_chatTabInfos.at(1).options[19], 1);
    // There are 21 kinds but 20 rows, so no click reaches kind 20. It stays off, and with it the
    // state of all being on.
    EXPECT_EQ(g_session.m_chatTabInfos.at(1).options[20], 0);
    EXPECT_FALSE(w->m_allOn);
    EXPECT_EQ(w->m_allOnBox->GetState(), 0);
}

TEST_F(ChatOptionsTest, TheSameButtonTwiceClosesAnotherTabSwitches) {
    ASSERT_NE(Show(1, 0), nullptr);
    // Asking for another tab keeps the window open and moves it to that tab, so the title and the
    // all-on state must follow.
    ASSERT_NE(Show(0, 0), nullptr);
    EXPECT_EQ(Options()->m_title, std::string("All") + MsgStr(1777));
    EXPECT_TRUE(Options()->m_allOn);
    Options()->SendMsg(nullptr, UM_COMMAND, 134, 0, 1, 2);  // a refresh keeps it open
    ASSERT_NE(Options(), nullptr);
    Options()->SendMsg(nullptr, UM_COMMAND, 134, 1, 1, 1);  // another tab went: nothing
    ASSERT_NE(Options(), nullptr);
    // The same tab with 0 as the last value is the second press, which closes the window. The
    // values 2 and 1 above did not.
    Options()->SendMsg(nullptr, UM_COMMAND, 134, 0, 1, 0);
    EXPECT_EQ(Options(), nullptr);
}

TEST_F(ChatOptionsTest, TheListScrollsAtMostThreeRowsAWheelStep) {
    UIBattleMsgOptionWnd* w = Show(0, 0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_visibleRows, 8);
    EXPECT_TRUE(w->m_scrolling);
    w->OnWheel(-120);
    EXPECT_EQ(w->m_firstRow, 3);
    w->OnWheel(120);
    EXPECT_EQ(w->m_firstRow, 0);
    // A position past the end is cut to the last full page: 20 rows less 8 visible is 12.
    EXPECT_EQ(w->SendMsg(nullptr, UM_SCROLL, 50, 0, 0, 0), 12);
    // Rows are counted from the scrolled position, so the first pixel of the list is now row 12.
    // One pixel higher is outside the list and gives -1.
    EXPECT_EQ(w->HitTestRow(10, 17), 12);
    EXPECT_EQ(w->HitTestRow(10, 16), -1);
}

TEST_F(ChatOptionsTest, TheStripFollowsTheChatWindowAndTogglesItsTwoFlags) {
    UIWindow* mini = g_windowMgr.MakeWindow(WID_SUBCHATMINIWND);
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->GetWidth(), 64);
    EXPECT_EQ(mini->GetHeight(), 32);
    mini->SendMsg(nullptr, UM_COMMAND, 138, 600, 580, 0);
    EXPECT_EQ(mini->GetX(), 600);
    // The given y is where the strip's bottom edge goes: 580 less the height of 32 is 548.
    EXPECT_EQ(mini->GetY(), 548);
    // The strip is 64 wide with a toggle in each half: x 1 falls in the left one and x 33 in the
    // right one.
    mini->OnLBtnDown(1, 5);
    EXPECT_EQ(g_windowMgr.m_onStSubChat, 1);
    mini->OnLBtnDown(33, 5);
    EXPECT_EQ(g_windowMgr.m_onBtSubChat, 1);
    mini->SendMsg(nullptr, UM_COMMAND, 143, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.m_onStSubChat, 0);
    // Message 143 changes the first flag only, so the second keeps the value its click gave it.
    EXPECT_EQ(g_windowMgr.m_onBtSubChat, 1);
}

}  // namespace
