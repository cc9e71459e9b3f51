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
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/economy_windows.h"
#include "windows/item_base_wnd.h"
#include "windows/item_store_wnd.h"
#include "wiring.h"

namespace {

using tol::test::InGameMode;
using tol::test::WindowGameMode;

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
        WireWindowSeamsForTest();
    }
    void WireWindowSeamsForTest() {
        // The storage's own seams, as the program wires them, over this test's classes.
        m_restore.Save(GetUINetSeam(), GetUISessionSeam(), GetUIActorSeam(), GetUIGameSeam());
        auto classes = GetUIWindowSeam().newWindow;
        WireUISeams();
        GetUIWindowSeam().newWindow = classes;
    }
    std::function<UIWindow*(int)> OwnClasses() override { return NewEconomyWindow; }
    std::initializer_list<int> ProbeIds() override {
        static const std::initializer_list<int> ids = {WID_ITEMDROPCNTWND, WID_EXCHANGEWND};
        return ids;
    }
    UIItemStoreWnd* Store() { return dynamic_cast<UIItemStoreWnd*>(g_windowMgr.MakeWindow(WID_ITEMSTOREWND)); }
};

TEST_F(StorageWindows, EachTabListsItsCategoryAndTypeTwentyOnlyTheSearch) {
    g_session.m_storageList = {Stored(1, 501, 0, 3), Stored(2, 1201, 5, 1), Stored(3, 9001, 20, 1)};
    UIItemStoreWnd* store = Store();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->m_itemList.size(), 1u);
    store->SendMsg(nullptr, UM_TABSELECTED, 3, 0, 0, 0);
    ASSERT_EQ(store->m_itemList.size(), 1u);
    EXPECT_EQ(store->m_itemList.front().m_itemIndex, 2);
    for (int category = 0; category < 7; ++category) {
        store->SendMsg(nullptr, UM_TABSELECTED, category, 0, 0, 0);
        for (const ITEM_INFO& item : store->m_itemList) EXPECT_NE(item.m_itemType, 20);
    }
    EXPECT_EQ(StoreCategoryOf(20), -1);
}

TEST_F(StorageWindows, APageTakesItsCategoryAndTitleWhenMade) {
    g_session.m_storageList = {Stored(1, 501, 0, 3), Stored(2, 1201, 5, 1)};
    auto* page = dynamic_cast<UIItemStoreSubWnd*>(g_windowMgr.MakeWindow(WID_ITEMSTORESUBWND0 + 3));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_page, 3);
    page->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
    ASSERT_EQ(page->m_itemList.size(), 1u);
    EXPECT_EQ(page->m_itemList.front().m_itemIndex, 2);
}

TEST_F(StorageWindows, ClosingTheStorageClosesItsPagesAndTellsTheServer) {
    InGameMode([&](WindowGameMode& mode) {
        UIItemStoreWnd* store = Store();
        ASSERT_NE(store, nullptr);
        store->m_pageChecks[2]->m_state = 1;
        store->SendMsg(nullptr, UM_COMMAND, WID_ITEMSTORESUBWND0 + 2, 1, 0, 0);
        ASSERT_NE(g_windowMgr.GetWindow(WID_ITEMSTORESUBWND0 + 2), nullptr);
        store->SendMsg(nullptr, UM_COMMAND, ID_SYS_CLOSE, 0, 0, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_ITEMSTORESUBWND0 + 2), nullptr);
        EXPECT_EQ(store->m_pageChecks[2]->m_state, 0);
        EXPECT_EQ(mode.Ids(), (std::vector<int>{MM_CLOSE_STORAGE}));
    });
}

TEST_F(StorageWindows, OneItemGoesInAtOnceAndAStackAsksFirst) {
    InGameMode([&](WindowGameMode& mode) {
        UIItemStoreWnd* store = Store();
        ASSERT_NE(store, nullptr);
        mode.SetDragItem(DRAG_INVENTORY, Stored(5, 501, 0, 1), 1, -1);
        store->DragAndDrop(0, 0, nullptr);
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

}  // namespace
