// The sub-chat windows: their size steps, lines with their sender, and closing one
// renumbers the others.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "session/session.h"
#include "tests/support/box_recorder.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/controls/control_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/chat_history.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/small_controls.h"
#include "windows/chat/chat_sub_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"

namespace {

class SubChatWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_restore.Save(g_session.m_subChatWndInfos, g_session.m_canDragWnd, GetUIWindowSeam(),
                       g_windowMgr.m_chatWndShow);
        GetUIWindowSeam().newWindow = [](int id) -> UIWindow* {
            return id == WID_SUBCHATWNDST ? new UISubChatHisWnd() : nullptr;
        };
        GetUIWindowSeam().setSubChatIndex = [](UIWindow* w, int index) {
            if (auto* sub = dynamic_cast<UISubChatHisWnd*>(w)) sub->SetIndex(index);
        };
        for (int i = 0; i < 3; ++i) {
            SubChatWndEntry e;
            e.name = "W" + std::to_string(i);
            g_session.m_subChatWndInfos[i] = e;
        }
        for (int i = 0; i < 3; ++i) g_windowMgr.MakeSubChatWnd(i, -1, -1, 0, 0);
    }
    void TearDown() override {
        for (auto& [index, window] : std::map<int, UIWindow*>(g_windowMgr.m_subChatMap))
            g_windowMgr.DeleteSubChatWnd(index);
        g_windowMgr.m_subChatMap.clear();
        // Closed windows wait for the next frame; none may stay for the next test to snap to.
        g_windowMgr.RemoveAllWindows();
    }
    UISubChatHisWnd* Sub(int i) { return dynamic_cast<UISubChatHisWnd*>(g_windowMgr.m_subChatMap.at(i)); }

    tol::test::ScreenSize screen{800, 600};
    tol::test::BoxRecorder boxes;
    tol::test::RestoreGuard m_restore;
};

TEST_F(SubChatWndTest, ClosingTheFirstRenumbersTheOthers) {
    ASSERT_EQ(g_windowMgr.m_subChatMap.size(), 3u);
    Sub(0)->SendMsg(nullptr, UM_COMMAND, 143, 0, 0, 0);
    ASSERT_EQ(g_windowMgr.m_subChatMap.size(), 2u);
    EXPECT_EQ(Sub(0)->m_index, 0);
    EXPECT_EQ(Sub(1)->m_index, 1);
    EXPECT_EQ(Sub(0)->m_name, "W1");
    EXPECT_EQ(g_session.m_subChatWndInfos.at(0).name, "W1");
    EXPECT_EQ(g_session.m_subChatWndInfos.at(1).name, "W2");
}

// The history box that draws on its own has the window clear its place first, so the
// lines it showed before do not stay under its transparent ground.
TEST_F(SubChatWndTest, AHistoryBoxDrawingClearsItsPlaceOnTheWindow) {
    UISubChatHisWnd* sub = Sub(0);
    UIChatHisBox* box = sub->m_history;
    const int x = box->GetX() + 5, y = box->GetY() + 5;
    sub->ClearDC(0xFF123456);
    sub->SendMsg(nullptr, UM_TABCAPTIONCHANGED, 0, 0, 0, 0);
    EXPECT_EQ(tol::test::PixelAt(*sub, x, y), tol::test::Stored(0xFF123456));
    sub->SendMsg(box, UM_TABCAPTIONCHANGED, 0, 0, 0, 0);
    EXPECT_EQ(tol::test::PixelAt(*sub, x, y), tol::test::Stored(0xFFFF00FF));
}

TEST_F(SubChatWndTest, TheSizeStepsAndLinesKeepTheirSender) {
    g_session.m_canDragWnd = true;
    Sub(1)->SendMsg(nullptr, UM_RESIZE, 7, 700, 50, 0);
    EXPECT_EQ(Sub(1)->GetWidth(), 504);
    EXPECT_EQ(Sub(1)->GetHeight(), 74);
    Sub(1)->SendMsg(nullptr, UM_ADDCHAT, reinterpret_cast<intptr_t>("Bob : hi"), 0xFFFFFF,
                    reinterpret_cast<intptr_t>("Bob"), 0);
    EXPECT_EQ(Sub(1)->m_history->m_entryNames.back(), "Bob");
}

TEST_F(SubChatWndTest, ADoubleClickOnTheTabRenamesOnlyWhileDraggingIsAllowed) {
    UISubChatHisWnd* sub = Sub(1);
    g_session.m_canDragWnd = false;
    sub->OnLBtnDblClk(5, 5);
    EXPECT_EQ(sub->m_renameEdit->GetX(), -100);

    g_session.m_canDragWnd = true;
    sub->OnLBtnDblClk(sub->m_tabWidth + 5, 5);  // beside the tab
    EXPECT_EQ(sub->m_renameEdit->GetX(), -100);
    sub->OnLBtnDblClk(5, 5);
    EXPECT_EQ(sub->m_renameEdit->GetX(), 5);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), sub->m_renameEdit);
    sub->m_renameEdit->SetText("Trade");
    sub->SendMsg(sub->m_renameEdit, UM_ENTER, 0, 0, 0, 0);
    EXPECT_EQ(sub->m_name, "Trade");
    EXPECT_EQ(g_session.m_subChatWndInfos.at(1).name, "Trade");
    EXPECT_EQ(sub->m_renameEdit->GetX(), -100);
    EXPECT_NE(g_windowMgr.GetFocusEdit(), sub->m_renameEdit);
    // A name wider than the window leaves the old one.
    sub->OnLBtnDblClk(5, 5);
    sub->Rename(std::string(200, 'W'));
    EXPECT_EQ(sub->m_name, "Trade");
    g_windowMgr.m_focusEdit = nullptr;
}

TEST_F(SubChatWndTest, ReleasedOverTheChatWindowItDocks) {
    std::vector<int> docked;
    GetUIWindowSeam().newWindow = [&docked](int id) -> UIWindow* {
        if (id != WID_NEWCHATWND) return nullptr;
        auto* chat = new tol::test::ProbeWindow();
        chat->onMsg = [&docked](tol::test::ProbeWindow*, int msg, intptr_t) {
            if (msg == 118) docked.push_back(msg);
            return 0;
        };
        return chat;
    };
    UIWindow* chat = g_windowMgr.MakeWindow(WID_NEWCHATWND);
    ASSERT_NE(chat, nullptr);
    chat->Move(0, 480);
    UISubChatHisWnd* sub = Sub(0);
    struct Case {
        bool drag;
        int x, y;
        size_t docks;
    } cases[] = {{true, 10, 400, 1}, {true, 10, 200, 1}, {false, 10, 400, 1}, {true, 300, 480, 2}};
    for (const Case& c : cases) {
        g_session.m_canDragWnd = c.drag;
        sub->Move(c.x, c.y);
        sub->OnLBtnUp(5, 5);
        EXPECT_EQ(docked.size(), c.docks) << c.x << "," << c.y << " " << c.drag;
    }
    g_windowMgr.DeleteWindow(WID_NEWCHATWND);
}

}  // namespace

namespace {

// The frame: lines in the colour the tab name ends in (white here), grey corners and
// the grey right and bottom edges; the rest stays transparent.
TEST_F(SubChatWndTest, TheFrameLinesAndGreyCornersAreDrawn) {
    UISubChatHisWnd* sub = Sub(0);
    sub->m_tabWidth = 40;
    sub->OnDraw();
    const int w = sub->GetWidth(), h = sub->GetHeight();
    constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0x8E8E8E, kKey = 0xFF00FF;
    struct Case {
        int x, y;
        uint32_t colour;
    };
    const Case cases[] = {
        {2, 0, kWhite},     {36, 0, kWhite},       {37, 0, kGrey},   // top of the tab, its corner
        {1, 1, kWhite},     {38, 1, kGrey},        {0, 2, kWhite},   // corner points, left edge
        {0, h - 3, kWhite}, {39, 2, kGrey},        {39, 16, kGrey},  // the tab's right edge
        {40, 16, kWhite},   {w - 4, 16, kWhite},   {w - 3, 16, kGrey},   {w - 2, 17, kGrey},
        {w - 1, 18, kGrey}, {w - 1, h - 3, kGrey}, {1, h - 2, kGrey},    {w - 2, h - 2, kGrey},
        {2, h - 1, kGrey},  {w - 3, h - 1, kGrey}, {w / 2, h / 2, kKey}, {41, 0, kKey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tol::test::Rgb24(tol::test::PixelAt(*sub, c.x, c.y)), tol::test::Rgb24(tol::test::Stored(c.colour)))
            << c.x << "," << c.y;
}

TEST_F(SubChatWndTest, ItsPlaceAndSizeGoIntoItsRecord) {
    UISubChatHisWnd* sub = Sub(2);
    sub->Move(123, 234);
    EXPECT_EQ(g_session.m_subChatWndInfos.at(2).values[0], 123);
    EXPECT_EQ(g_session.m_subChatWndInfos.at(2).values[1], 234);
    sub->m_x = 50;  // moved by a snap
    sub->StoreInfo();
    EXPECT_EQ(g_session.m_subChatWndInfos.at(2).values[0], 50);
    EXPECT_EQ(g_session.m_subChatWndInfos.at(2).values[2], sub->GetWidth());
    EXPECT_EQ(g_session.m_subChatWndInfos.at(2).values[3], sub->GetHeight());
    // A closed window leaves the record that took its number alone.
    Sub(1)->Move(300, 310);
    Sub(0)->SendMsg(nullptr, UM_COMMAND, 143, 0, 0, 0);
    g_windowMgr.ProcessInput();
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_session.m_subChatWndInfos.at(0).values[0], 300);
    EXPECT_EQ(g_session.m_subChatWndInfos.at(0).values[1], 310);
}

using Rect = std::array<int, 4>;
Rect PlaceOf(const UIWindow& w) { return {w.GetX(), w.GetY(), w.GetWidth(), w.GetHeight()}; }
Rect PlaceOf(const WndRect& r) { return {r.x, r.y, r.w, r.h}; }

// Windows 130 and 131 keep their place in the manager's saved rectangles, not in an
// "Off" record of a detached tab.
TEST_F(SubChatWndTest, TheTwoExtraWindowsTakeAndKeepTheirSavedRectangles) {
    tol::test::RestoreGuard records;
    records.Save(g_windowMgr.m_rectInfo.subChatSt, g_windowMgr.m_rectInfo.subChatBt);
    g_session.m_subChatWndInfos.at(0).values = {7, 8, 300, 95};
    g_windowMgr.m_rectInfo.subChatSt = {40, 50, 344, 138};
    g_windowMgr.m_rectInfo.subChatBt = {0, 0, 0, 0};

    UIWindow* st = g_windowMgr.MakeWindow(WID_SUBCHATWNDST);
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(PlaceOf(*st), (Rect{40, 50, 344, 138}));
    st->Move(60, 70);
    st->StoreInfo();
    EXPECT_EQ(PlaceOf(g_windowMgr.m_rectInfo.subChatSt), (Rect{60, 70, 344, 138}));
    const std::array<int32_t, 4> untouched = {7, 8, 300, 95};
    EXPECT_EQ(g_session.m_subChatWndInfos.at(0).values, untouched);

    // An empty record gets the default of the second window: beside the first, over
    // the bottom of the 800 x 600 screen.
    GetUIWindowSeam().newWindow = [](int id) -> UIWindow* {
        return id == WID_SUBCHATWNDST || id == WID_SUBCHATWNDBT ? new UISubChatHisWnd() : nullptr;
    };
    UIWindow* bt = g_windowMgr.MakeWindow(WID_SUBCHATWNDBT);
    ASSERT_NE(bt, nullptr);
    EXPECT_EQ(PlaceOf(*bt), (Rect{300, 481, 300, 95}));
    // Its close button closes it alone: the detached tabs and their records stay.
    bt->SendMsg(nullptr, UM_COMMAND, 143, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_SUBCHATWNDBT), nullptr);
    EXPECT_EQ(g_windowMgr.m_subChatMap.size(), 3u);
    EXPECT_EQ(g_session.m_subChatWndInfos.size(), 3u);
    g_windowMgr.DeleteWindow(WID_SUBCHATWNDST);
    g_windowMgr.DeleteWindow(WID_SUBCHATWNDBT);
    g_windowMgr.ProcessInput();
}

// The handle in the bottom right corner resizes the window in its steps of 32.
TEST_F(SubChatWndTest, TheCornerHandleResizesTheWindow) {
    g_session.m_canDragWnd = true;
    UISubChatHisWnd* sub = Sub(0);
    UIResizer* handle = sub->m_resizer;
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->m_type, UIResizer::BOTTOM_RIGHT);
    EXPECT_EQ(PlaceOf(*handle), (Rect{300 - 15, 95 - 15, 14, 14}));
    handle->OnLBtnDown(5, 5);
    handle->OnMouseMove(5 + 64, 5 + 64);
    handle->OnLBtnUp(5 + 64, 5 + 64);
    EXPECT_EQ(PlaceOf(*sub).at(2), 344);
    EXPECT_EQ(PlaceOf(*sub).at(3), 138);
    EXPECT_EQ(PlaceOf(*handle), (Rect{344 - 15, 138 - 15, 14, 14}));
}

}  // namespace
