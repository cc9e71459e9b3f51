// The storage windows: what each lists, what a drop asks for, and what closing tells
// the server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_msg.h"
#include "session/session.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/window_game_mode.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "tests/ui/ui_test_support.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/shops/economy_windows.h"
#include "windows/common/item_base_wnd.h"
#include "windows/items/item_store_wnd.h"
#include "wiring.h"

namespace {

using tol::test::InGameMode;
using tol::test::WindowGameMode;

// Builds identified storage records, which the tests place in the shared session's storage list
// for the storage windows to read. The main window, its category pages and the search window are
// made by the window manager from this test's own classes, while the count and exchange windows
// are replaced by probes. Messages and drops then drive the windows, and InGameMode records what
// reaches the server. The resize tests send a size, compare the result with a table and remove all
// windows before the next case.
ITEM_INFO Stored(int index, int itemId, int type, int count) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemName(itemId);
    item.m_itemType = type;
    item.m_num = count;
    item.m_isIdentified = 1;
    return item;
}

class StorageWindows : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // Runs after the base SetUp, because it keeps the window classes that are already
        // installed by then.
        WireWindowSeamsForTest();
    }
    void WireWindowSeamsForTest() {
        // The storage's own seams, as the program wires them, over this test's classes.
        m_restore.Save(GetUINetSeam(), GetUISessionSeam(), GetUIActorSeam(), GetUIGameSeam());
        // Taken as a copy, not a reference, so that it survives WireUISeams and can be put back
        // after it.
        auto classes = GetUIWindowSeam().newWindow;
        WireUISeams();
        GetUIWindowSeam().newWindow = classes;
    }
    std::function<UIWindow*(int)> OwnClasses() override { return NewEconomyWindow; }
    std::initializer_list<int> ProbeIds() override {
        // The count window is a probe so that the stack test can read the messages it was sent.
        static const std::initializer_list<int> ids = {WID_ITEMDROPCNTWND, WID_EXCHANGEWND};
        return ids;
    }
    UIItemStoreWnd* Store() { return dynamic_cast<UIItemStoreWnd*>(g_windowMgr.MakeWindow(WID_ITEMSTOREWND)); }
};

TEST_F(StorageWindows, EachTabListsItsCategoryAndTypeTwentyOnlyTheSearch) {
    g_session.m_storageList = {Stored(1, 501, 0, 3), Stored(2, 1201, 5, 1), Stored(3, 9001, 20, 1)};
    UIItemStoreWnd* store = Store();
    ASSERT_NE(store, nullptr);
    // Of the three records just one belongs to the tab shown at opening; tab 3 below holds the
    // record of type 5.
    EXPECT_EQ(store->m_itemList.size(), 1u);
    store->SendMsg(nullptr, UM_TABSELECTED, 3, 0, 0, 0);
    ASSERT_EQ(store->m_itemList.size(), 1u);
    EXPECT_EQ(store->m_itemList.front().m_itemIndex, 2);
    for (int category = 0; category < 7; ++category) {
        store->SendMsg(nullptr, UM_TABSELECTED, category, 0, 0, 0);
        for (const ITEM_INFO& item : store->m_itemList) EXPECT_NE(item.m_itemType, 20);
    }
    // Tabs run from 0 to 6, so a category of -1 matches none of them.
    EXPECT_EQ(StoreCategoryOf(20), -1);
}

TEST_F(StorageWindows, APageTakesItsCategoryAndTitleWhenMade) {
    g_session.m_storageList = {Stored(1, 501, 0, 3), Stored(2, 1201, 5, 1)};
    // The page learns its category from its window id: base + 3 gives page 3.
    auto* page = dynamic_cast<UIItemStoreSubWnd*>(g_windowMgr.MakeWindow(WID_ITEMSTORESUBWND0 + 3));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_page, 3);
    // The page reads the storage on this message. Type 5 falls in category 3 and type 0 does not,
    // so index 2 alone is left.
    page->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
    ASSERT_EQ(page->m_itemList.size(), 1u);
    EXPECT_EQ(page->m_itemList.front().m_itemIndex, 2);
}

TEST_F(StorageWindows, ClosingTheStorageClosesItsPagesAndTellsTheServer) {
    InGameMode([&](WindowGameMode& mode) {
        UIItemStoreWnd* store = Store();
        ASSERT_NE(store, nullptr);
        // The command is sent directly, without a click, so the box is ticked by hand to match the
        // 1 it carries. Closing has to untick it again, as the page is gone.
        store->m_pageChecks[2]->m_state = 1;
        store->SendMsg(nullptr, UM_COMMAND, WID_ITEMSTORESUBWND0 + 2, 1, 0, 0);
        ASSERT_NE(g_windowMgr.GetWindow(WID_ITEMSTORESUBWND0 + 2), nullptr);
        // The store is read again below, so this command must close the pages without deleting the
        // store window itself.
        store->SendMsg(nullptr, UM_COMMAND, ID_SYS_CLOSE, 0, 0, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_ITEMSTORESUBWND0 + 2), nullptr);
        EXPECT_EQ(store->m_pageChecks[2]->m_state, 0);
        // The whole list is compared, so a second message of any kind would fail too.
        EXPECT_EQ(mode.Ids(), (std::vector<int>{MM_CLOSE_STORAGE}));
    });
}

TEST_F(StorageWindows, OneItemGoesInAtOnceAndAStackAsksFirst) {
    InGameMode([&](WindowGameMode& mode) {
        UIItemStoreWnd* store = Store();
        ASSERT_NE(store, nullptr);
        mode.SetDragItem(DRAG_INVENTORY, Stored(5, 501, 0, 1), 1, -1);
        store->DragAndDrop(0, 0, nullptr);
        // A stack of nine must not be sent yet: the single request below belongs to item 5, and
        // this drop opens the count window instead.
        mode.SetDragItem(DRAG_INVENTORY, Stored(6, 502, 0, 9), 9, -1);
        store->DragAndDrop(0, 0, nullptr);
        const auto r = mode.Requests();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].msg, MM_MOVE_TO_STORAGE);
        EXPECT_EQ(r[0].a, 5);
        EXPECT_EQ(r[0].b, 1);
        ASSERT_NE(Probe(WID_ITEMDROPCNTWND), nullptr);
        EXPECT_EQ(Probe(WID_ITEMDROPCNTWND)->msgs.back().msg, UM_SETDROPCNTTYPE);
        EXPECT_EQ(Probe(WID_ITEMDROPCNTWND)->msgs.back().wparam, 7);
    });
}

TEST_F(StorageWindows, ASearchThatMatchesNothingStillOpensAnEmptySearchWindow) {
    g_session.m_storageList = {Stored(1, 501, 0, 3)};
    UIItemStoreWnd* store = Store();
    ASSERT_NE(store, nullptr);
    store->SendMsg(nullptr, UM_COMMAND, UIItemStoreListWnd::ID_STORE_FIND, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_ITEMSTOREFINDWND), nullptr);  // an empty text opens nothing
    // With a text in the edit the search opens its window even though no record matches.
    store->m_searchEdit->SetText("zzz-no-such-item");
    store->SendMsg(nullptr, UM_COMMAND, UIItemStoreListWnd::ID_STORE_FIND, 0, 0, 0);
    auto* find = dynamic_cast<UIItemStoreFindWnd*>(g_windowMgr.GetWindow(WID_ITEMSTOREFINDWND));
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->m_itemList.empty());
}

TEST_F(StorageWindows, TheCountShowsStoredOverCapacity) {
    UIItemStoreWnd* store = Store();
    ASSERT_NE(store, nullptr);
    store->SendMsg(nullptr, UM_SETSTORECOUNT, 12, 600, 0, 0);
    EXPECT_EQ(store->m_countText, "12/600");
}

// A storage list of w x h: one column, its rows in the height less spare, the scroll
// bar down the right edge from y 14.
void ExpectOneColumn(const UIItemBaseWnd& list, int w, int h, int spare) {
    EXPECT_EQ(list.m_w, w);
    EXPECT_EQ(list.m_h, h);
    EXPECT_EQ(list.m_cols, 1);
    // Whole rows of 32 pixels: a main window 394 high has (394 - 74) / 32 = 10 rows, a page 145
    // high has (145 - 38) / 32 = 3.
    EXPECT_EQ(list.m_rows, (h - spare) / 32);
    // A fatal failure here leaves this helper only; the calling test goes on with its own checks.
    ASSERT_NE(list.m_scrollBar, nullptr);
    EXPECT_EQ(list.m_scrollBar->m_x, w - 15);
    EXPECT_EQ(list.m_scrollBar->m_y, 14);
}

// A resize of the main window by its bottom handle: 248, 280 or 312 wide, 330 + 32k
// high up to 70% of the screen height.
struct StoreSize {
    // The asked size comes first, the expected one last. Width goes up to the next of the three,
    // so 250 gives 280, while height goes down to a whole row. On a screen 600 high the limit is
    // 420, and 419 gives 330 + 2 * 32 = 394. On 480 the limit is 336, which leaves no room for a
    // step, so the height stays 330.
    int screenHeight, askW, askH, w, h;
};

TEST_F(StorageWindows, TheMainWindowResizesByItsBottomHandleInWholeRows) {
    for (const StoreSize& c : {StoreSize{480, 280, 400, 280, 330}, StoreSize{600, 240, 330, 248, 330},
                               StoreSize{600, 250, 300, 280, 330}, StoreSize{600, 400, 419, 312, 394},
                               StoreSize{1024, 320, 700, 312, 682}, StoreSize{1024, 231, 361, 248, 330}}) {
        // Packs the asked size into one number: 280 by 400 shows as 2800400 in a failure.
        SCOPED_TRACE(c.askW * 10000 + c.askH);
        // Set before the store is made and kept until the end of the loop body, since the height
        // limit depends on it.
        tol::test::ScreenSize screen{800, c.screenHeight};
        UIItemStoreWnd* store = Store();
        ASSERT_NE(store, nullptr);
        store->SendMsg(nullptr, UM_RESIZE, 3, c.askW, c.askH, 0);
        ExpectOneColumn(*store, c.w, c.h, 74);
        EXPECT_EQ(store->m_searchEdit->m_x, c.w - 225);
        EXPECT_EQ(store->m_searchEdit->m_y, c.h - 23);
        EXPECT_EQ(store->m_buttons[0]->m_x, c.w - 61);
        EXPECT_EQ(store->m_buttons[2]->m_x, c.w - 151);
        EXPECT_EQ(store->m_buttons[3]->m_y, c.h + 76);
        EXPECT_EQ(store->m_pageChecks[6]->m_y, c.h - 55);
        // The page boxes keep their x at every width, here 225, and follow the bottom edge alone.
        EXPECT_EQ(store->m_pageChecks[6]->m_x, 45 + 30 * 6);
        // The next case needs a newly made store; the pointer held here is dead after this.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(StorageWindows, TheMainWindowOpensAtItsRecordedSize) {
    g_windowMgr.m_rectInfo.itemStore = {};
    // The cast writes the rectangle part alone; the rest of the record keeps the empty values set
    // above.
    static_cast<WndRect&>(g_windowMgr.m_rectInfo.itemStore) = WndRect{100, 50, 312, 400};
    UIItemStoreWnd* store = Store();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->m_x, 100);
    EXPECT_EQ(store->m_y, 50);
    EXPECT_EQ(store->m_w, 312);
    // The recorded height goes through the same steps as a resize: 330 + 2 * 32 = 394 is the
    // largest within 400.
    EXPECT_EQ(store->m_h, 394);
    EXPECT_EQ(store->m_rows, 10);
}

// A page (and the search window) resized by its corner handle: 140 + 32k wide up to
// 300, 145 + 32k high up to 305.
struct PageSize {
    // The two directions step at different points. Width grows at 140 + 32 = 172, so 171 stays at
    // 140. Height needs 192 for its first step, so 191 stays at 145, and an asked 312 gives 273.
    int askW, askH, w, h;
};

TEST_F(StorageWindows, APageResizesByItsCornerInWholeRows) {
    // The search window passes the same cast and obeys the same sizes, so one loop covers both.
    // The casts to int give the list a single element type.
    for (int id : {static_cast<int>(WID_ITEMSTORESUBWND0) + 1, static_cast<int>(WID_ITEMSTOREFINDWND)})
        for (const PageSize& c :
             {PageSize{140, 145, 140, 145}, PageSize{100, 100, 140, 145}, PageSize{171, 191, 140, 145},
              PageSize{172, 192, 172, 177}, PageSize{280, 312, 268, 273}, PageSize{400, 400, 300, 305}}) {
            SCOPED_TRACE(id * 100000 + c.askW * 1000 + c.askH);
            auto* page = dynamic_cast<UIItemStoreSubWnd*>(g_windowMgr.MakeWindow(id));
            ASSERT_NE(page, nullptr);
            page->SendMsg(nullptr, UM_RESIZE, 7, c.askW, c.askH, 0);
            ExpectOneColumn(*page, c.w, c.h, 38);
            if (id == WID_ITEMSTOREFINDWND) {
                ASSERT_NE(page->m_closeButton, nullptr);
                EXPECT_EQ(page->m_closeButton->m_x, c.w - 16);
                EXPECT_EQ(page->m_closeButton->m_y, 3);
            }
            g_windowMgr.RemoveAllWindows();
        }
}

TEST_F(StorageWindows, APageTakesAnItemByItsIconColumnOnly) {
    g_session.m_storageList = {Stored(1, 501, 0, 3), Stored(2, 502, 0, 4)};
    auto* page = dynamic_cast<UIItemStoreSubWnd*>(g_windowMgr.MakeWindow(WID_ITEMSTORESUBWND0));
    ASSERT_NE(page, nullptr);
    struct Hit {
        int x, y, index;
    };
    // The icon column covers x 20 to 51. Rows are 32 pixels high from y 17, so 48 still hits the
    // first item and 49 the second. Index 0 is the answer where there is no item.
    for (const Hit& h : {Hit{20, 20, 1}, Hit{51, 48, 1}, Hit{19, 20, 0}, Hit{52, 20, 0}, Hit{30, 16, 0}, Hit{30, 49, 2},
                         Hit{30, 80, 2}, Hit{30, 113, 0}}) {
        SCOPED_TRACE(h.x * 1000 + h.y);
        EXPECT_EQ(page->EntryAt(h.x, h.y).m_itemIndex, h.index);
    }
}

TEST_F(StorageWindows, TheSearchCommandOpensOneSearchWindowOnTheEditText) {
    g_session.m_storageList = {Stored(1, 501, 0, 3)};
    UIItemStoreWnd* store = Store();
    ASSERT_NE(store, nullptr);
    // Nothing was typed, yet the window opens: this command differs from ID_STORE_FIND, which
    // opens nothing on an empty text.
    store->SendMsg(nullptr, UM_COMMAND, WID_ITEMSTOREFINDWND, 0, 0, 0);
    UIWindow* first = g_windowMgr.GetWindow(WID_ITEMSTOREFINDWND);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(store->m_findWnd, first);
    store->SendMsg(nullptr, UM_COMMAND, WID_ITEMSTOREFINDWND, 0, 0, 0);
    // The same pointer shows that the open window was kept rather than made again.
    EXPECT_EQ(g_windowMgr.GetWindow(WID_ITEMSTOREFINDWND), first);
}

TEST_F(StorageWindows, AnOpenPageFollowsTheStorageWhenItChanges) {
    g_session.m_storageList = {Stored(1, 501, 0, 3), Stored(2, 502, 0, 4)};
    UIItemStoreWnd* store = Store();
    ASSERT_NE(store, nullptr);
    store->m_pageChecks[0]->m_state = 1;
    store->SendMsg(nullptr, UM_COMMAND, WID_ITEMSTORESUBWND0, 1, 0, 0);
    auto* page = dynamic_cast<UIItemStoreSubWnd*>(g_windowMgr.GetWindow(WID_ITEMSTORESUBWND0));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->m_itemList.size(), 2u);
    // The server took item 1 out: the session refreshes the main window only.
    g_session.m_storageList = {Stored(2, 502, 0, 4)};
    // The page sees the change only if the main window passes its own refresh on.
    g_session.RefreshStoreWnd();
    ASSERT_EQ(page->m_itemList.size(), 1u);
    EXPECT_EQ(page->m_itemList.front().m_itemIndex, 2);
}

}  // namespace
