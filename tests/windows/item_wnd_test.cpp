// The inventory window: which items each tab shows, the grid-snapped resize, pet eggs
// whose pet is out, the fold and the saved record, what a double click asks of the
// game mode, the drags it starts and the drops it takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_mode.h"
#include "app/mode_msg.h"
#include "session/session.h"
#include "tests/support/case_name.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "tests/windows/item_window_fixture.h"
#include "windows/common/item_base_wnd.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/items/item_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::InGameMode;
using tol::test::MakeItem;
using tol::test::WindowGameMode;

// ---- Tabs

struct TabCase {
    // The label also becomes the test's name through NameFromLabel, and gtest refuses two cases of
    // one name in a suite, so the labels must differ.
    const char* what;
    int type;
    // Tab index: 0 usable, 1 equipment, 2 other.
    int tab;
    bool shown;
};
// gtest finds this overload by argument-dependent lookup and prints the label in a failure instead
// of the raw bytes of the struct.
void PrintTo(const TabCase& c, std::ostream* out) { *out << c.what; }

// PassesTabFilter is static and works on plain numbers, so these cases need no window, session or
// window manager.
class InventoryTabs : public ::testing::TestWithParam<TabCase> {};

TEST_P(InventoryTabs, AdmitsTheTypesOfTheTab) {
    const TabCase& c = GetParam();
    // One filter value per tab, wide enough for the cases below: 3, 3 and, for the other tab, 4.
    // With 3 the other tab drops even a card, as the narrowed filters further down check.
    const int32_t all[3] = {3, 3, 4};
    EXPECT_EQ(UIItemWnd::PassesTabFilter(c.type, c.tab, all), c.shown);
}

// Types 20 and 21 are refused on the tabs they are tried on, so a type number that belongs to no
// tab stays out instead of falling through to the last one.
INSTANTIATE_TEST_SUITE_P(Cases, InventoryTabs,
                         ::testing::Values(TabCase{"potion on the usable tab", 0, 0, true},
                                           TabCase{"box item on the usable tab", 18, 0, true},
                                           TabCase{"sword not on the usable tab", 4, 0, false},
                                           TabCase{"sword on the equipment tab", 4, 1, true},
                                           TabCase{"headgear on the equipment tab", 15, 1, true},
                                           TabCase{"card on the other tab", 6, 2, true},
                                           TabCase{"ammunition on the other tab", 10, 2, true},
                                           TabCase{"type 20 on no usable tab", 20, 0, false},
                                           TabCase{"type 20 on no equipment tab", 20, 1, false},
                                           TabCase{"type 21 on no other tab", 21, 2, false}),
                         tol::test::NameFromLabel(&TabCase::what));

TEST(InventoryTabFilters, SubFiltersNarrowTheTabs) {
    // Tab 0 has value 2, which keeps type 2 and drops type 0. Tab 1 has value 0, which keeps type
    // 5 and drops type 4. Tab 2 has value 3, which drops type 6.
    const int32_t narrow[3] = {2, 0, 3};
    EXPECT_FALSE(UIItemWnd::PassesTabFilter(0, 0, narrow));
    EXPECT_TRUE(UIItemWnd::PassesTabFilter(2, 0, narrow));
    EXPECT_TRUE(UIItemWnd::PassesTabFilter(5, 1, narrow));
    EXPECT_FALSE(UIItemWnd::PassesTabFilter(4, 1, narrow));
    // The other tab shows only with the value that admits everything.
    EXPECT_FALSE(UIItemWnd::PassesTabFilter(6, 2, narrow));
}

// ---- The window

class InventoryWnd : public tol::test::ItemWindowTest {
protected:
    std::function<UIWindow*(int)> OwnClasses() override {
        // The inventory and the amount box are the real classes, and any other id gives null here.
        // Partner windows such as the exchange window come as probes through ProbeIds.
        return [](int id) -> UIWindow* {
            if (id == WID_ITEMWND) return new UIItemWnd();
            if (id == WID_ITEMDROPCNTWND) return new UIItemDropCntWnd();
            return nullptr;
        };
    }
    UIItemWnd* Open() {
        auto* w = dynamic_cast<UIItemWnd*>(g_windowMgr.MakeWindow(WID_ITEMWND));
        // A non-fatal check, because gtest's ASSERT macros need a function that returns void. A
        // null still goes back to the caller, so a test that must stop there asserts again.
        EXPECT_NE(w, nullptr);
        return w;
    }
    // A point inside cell (col, row) of the visible grid.
    static std::pair<int, int> Cell(int col, int row) { return {40 + 32 * col + 10, 17 + 32 * row + 10}; }
};

struct ResizeCase {
    const char* what;
    int w, h;
    // The sizes follow the 32 pixel cells: width is 32 * cols + 56 and height is 32 * rows + 38.
    // Seven columns and three rows give 224 + 56 = 280 by 96 + 38 = 134.
    int expectW, expectH, cols, rows;
};
void PrintTo(const ResizeCase& c, std::ostream* out) { *out << c.what; }

// WithParamInterface adds only the parameter. TestWithParam would bring a second ::testing::Test
// base beside the one InventoryWnd already has.
class InventoryResize : public InventoryWnd, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(InventoryResize, SnapsToTheGrid) {
    const ResizeCase& c = GetParam();
    UIItemWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, UM_RESIZE, 7, c.w, c.h, 0);
    EXPECT_EQ(w->m_w, c.expectW);
    EXPECT_EQ(w->m_h, c.expectH);
    EXPECT_EQ(w->m_cols, c.cols);
    EXPECT_EQ(w->m_rows, c.rows);
    // The unfolded height has to follow the resize, or unfolding would bring back the height from
    // before it.
    EXPECT_EQ(w->m_orgHeight, c.expectH);
    EXPECT_EQ(w->m_closeButton->m_x, c.expectW - 14);
}

// A width of 260 or 311 lies between the 248 of six columns and the 312 of eight and becomes 280.
// Rows round down, so 150 gives (150 - 38) / 32 = 3, and they stay within 2 and 6, as the heights
// 20 and 500 show.
INSTANTIATE_TEST_SUITE_P(Cases, InventoryResize,
                         ::testing::Values(ResizeCase{"between the widths", 260, 150, 280, 134, 7, 3},
                                           ResizeCase{"narrow and too high", 240, 500, 248, 230, 6, 6},
                                           ResizeCase{"widest and lowest", 320, 20, 312, 102, 8, 2},
                                           ResizeCase{"just short of the widest", 311, 166, 280, 166, 7, 4}),
                         tol::test::NameFromLabel(&ResizeCase::what));

TEST_F(InventoryWnd, ShowsTheTabsItemsFromTheSession) {
    // The last record has item index 0, which stands for no item. Its type 0 would fit the tab the
    // window opens on, yet that tab lists one entry and not two.
    g_session.m_inventoryList = {MakeItem(2, 501, 0, 5), MakeItem(3, 1101, 4, 1, 2), MakeItem(4, 4001, 6, 1),
                                 MakeItem(0, 502, 0, 1)};
    UIItemWnd* w = Open();
    ASSERT_EQ(w->m_itemList.size(), 1u);
    EXPECT_EQ(w->m_itemList.front().m_itemIndex, 2);
    w->SendMsg(nullptr, UM_TABSELECTED, 1, 0, 0, 0);
    ASSERT_EQ(w->m_itemList.size(), 1u);
    EXPECT_EQ(w->m_itemList.front().m_itemIndex, 3);
    // Tab 7 does not exist; the window takes the last tab, 2, and lists the card there.
    w->SendMsg(nullptr, UM_TABSELECTED, 7, 0, 0, 0);
    EXPECT_EQ(w->m_curTab, 2);
    ASSERT_EQ(w->m_itemList.size(), 1u);
    EXPECT_EQ(w->m_itemList.front().m_itemIndex, 4);
}

TEST_F(InventoryWnd, AnEggWhosePetIsOutTakesNoCellButCountsForScrolling) {
    ITEM_INFO egg = MakeItem(2, 9001, 0, 1);
    // On an egg this flag says that its pet is out; without it the egg would take the first cell.
    egg.m_isDamaged = 1;
    g_session.m_inventoryList = {egg};
    // The egg is list entry 0 and the potions are entries 1 to 14 with item indexes 10 to 23, so
    // entry n holds item 9 + n. The 14 potions alone would just fill the 7 by 2 grid.
    for (int i = 0; i < 14; ++i) g_session.m_inventoryList.push_back(MakeItem(10 + i, 501, 0, 1));
    UIItemWnd* w = Open();
    ASSERT_EQ(w->m_cols, 7);
    ASSERT_EQ(w->m_rows, 2);
    const auto [x, y] = Cell(0, 0);
    EXPECT_EQ(w->GetItemAt(x, y).m_itemIndex, 10);
    // The list position still counts the egg: the first cell shows entry 1, not entry 0.
    EXPECT_EQ(w->GetListPosAt(x, y), 1);
    // 15 entries in rows of 7 are 3 rows, the egg counted.
    EXPECT_EQ(w->m_canScroll, 1);
    // Three rows with two shown leave one step. The first page down takes it and returns 1, the
    // second has nowhere to go and returns 0.
    EXPECT_EQ(w->SendMsg(nullptr, UM_PAGEDOWN, 0, 0, 0, 0), 1);
    EXPECT_EQ(w->SendMsg(nullptr, UM_PAGEDOWN, 0, 0, 0, 0), 0);
    // The first shown row starts at list entry 7: entries 7 .. 14 are items 16 .. 23.
    EXPECT_EQ(w->GetItemAt(Cell(6, 0).first, Cell(6, 0).second).m_itemIndex, 22);
    EXPECT_EQ(w->GetItemAt(Cell(0, 1).first, Cell(0, 1).second).m_itemIndex, 23);
    // Entry 14 was the last one, so the cell after it gives an item with index 0.
    EXPECT_EQ(w->GetItemAt(Cell(1, 1).first, Cell(1, 1).second).m_itemIndex, 0);
}

TEST_F(InventoryWnd, TheWheelScrollsAtMostThreeRows) {
    // 70 items in rows of 7 make 10 rows, so with 6 rows shown the last scroll position is 10 - 6
    // = 4.
    for (int i = 0; i < 70; ++i) g_session.m_inventoryList.push_back(MakeItem(10 + i, 501, 0, 1));
    UIItemWnd* w = Open();
    ASSERT_EQ(w->m_rows, 2);
    // A negative delta scrolls down, one notch being 120. With two rows shown a notch moves one
    // row.
    w->OnWheel(-120);
    EXPECT_EQ(w->m_scrollPos, 1);
    w->SendMsg(nullptr, UM_RESIZE, 7, 280, 230, 0);
    ASSERT_EQ(w->m_rows, 6);
    // With six rows shown a notch moves three rows. The resize kept position 1, so this ends at 1
    // + 3 = 4, and the notch back returns to 1.
    w->OnWheel(-120);
    EXPECT_EQ(w->m_scrollPos, 4);
    w->OnWheel(120);
    EXPECT_EQ(w->m_scrollPos, 1);
}

TEST_F(InventoryWnd, AnEmptyListHitsNothing) {
    UIItemWnd* w = Open();
    const auto [x, y] = Cell(0, 0);
    EXPECT_EQ(w->GetItemAt(x, y).m_itemIndex, 0);
    // List positions start at 0, so a miss has to be -1, while a missed item is told by its index
    // 0.
    EXPECT_EQ(w->GetListPosAt(x, y), -1);
    EXPECT_EQ(w->m_scrollPos, 0);
    EXPECT_EQ(w->SendMsg(nullptr, UM_SCROLL, 3, 0, 0, 0), 0);
}

TEST_F(InventoryWnd, FoldingRestoresTheHeightAndASavedFoldedRecordOpensFolded) {
    UIItemWnd* w = Open();
    w->SendMsg(nullptr, UM_RESIZE, 7, 280, 166, 0);
    w->SendMsg(nullptr, UM_COMMAND, ID_SYS_MINI, 0, 0, 0);
    // Folded, only the 17 pixels above the first row of cells remain.
    EXPECT_EQ(w->m_h, 17);
    w->StoreInfo();
    // A record stored while folded needs both heights: h reopens the window folded, orgHeight
    // tells how far it unfolds. If orgHeight took the folded 17 as well, the 166 would be lost.
    EXPECT_EQ(g_windowMgr.m_rectInfo.item.h, 17);
    EXPECT_EQ(g_windowMgr.m_rectInfo.item.orgHeight, 166);
    w->SendMsg(nullptr, UM_COMMAND, ID_SYS_MINI, 0, 0, 0);
    EXPECT_EQ(w->m_h, 166);

    w->SendMsg(nullptr, UM_COMMAND, ID_SYS_MINI, 0, 0, 0);
    w->StoreInfo();
    // The window is deleted so that the next one has nothing but the stored record to take its
    // heights from.
    g_windowMgr.DeleteWindow(WID_ITEMWND);
    UIItemWnd* again = Open();
    EXPECT_EQ(again->m_h, 17);
    again->SendMsg(nullptr, UM_COMMAND, ID_SYS_MINI, 0, 0, 0);
    EXPECT_EQ(again->m_h, 166);
}

TEST_F(InventoryWnd, ARecordOfASizeTheWindowCannotHaveIsReplaced) {
    ITEMWNDINFO& r = g_windowMgr.m_rectInfo.item;
    r.SetDefault();
    r.x = 100;
    // No column count gives a width of 900. The whole record is dropped with it, so the valid x of
    // 100 goes back to 0 too.
    r.w = 900;
    UIItemWnd* w = Open();
    EXPECT_EQ(w->m_x, 0);
    EXPECT_EQ(w->m_w, 280);

    ITEMWNDINFO kept;
    kept.SetDefault();
    kept.x = 30;
    // 312 by 198 is a size on the grid: 8 columns, and (198 - 38) / 32 = 5 rows.
    kept.w = 312;
    kept.h = 198;
    kept.orgHeight = 198;
    EXPECT_TRUE(UIItemWnd::IsUsableRecord(kept));
}

struct DblClickCase {
    const char* what;
    ITEM_INFO item;
    int msg;  // 0: nothing is asked
    // Second argument of the request: the wear place for arrows and equipment, 0 for a potion or a
    // card.
    intptr_t b;
};
void PrintTo(const DblClickCase& c, std::ostream* out) { *out << c.what; }

// Takes the record by value and returns the changed copy, so it can wrap MakeItem inside the case
// table.
ITEM_INFO Worn(ITEM_INFO item, int wearState) {
    item.m_wearState = wearState;
    return item;
}
ITEM_INFO Unidentified(ITEM_INFO item) {
    item.m_isIdentified = 0;
    return item;
}

class InventoryDblClick : public InventoryWnd, public ::testing::WithParamInterface<DblClickCase> {};

TEST_P(InventoryDblClick, AsksTheGameModeByItemType) {
    const DblClickCase& c = GetParam();
    g_session.m_inventoryList = {c.item};
    InGameMode([&](WindowGameMode& mode) {
        UIItemWnd* w = Open();
        // A double click reaches only items of the open tab, so the tab is chosen by type first:
        // up to 2 the usable tab, 6 and 10 the other tab, the rest the equipment tab. The pet
        // accessory of type 8 is clicked on tab 1.
        w->SendMsg(nullptr, UM_TABSELECTED,
                   c.item.m_itemType <= 2 ? 0 : (c.item.m_itemType == 6 || c.item.m_itemType == 10 ? 2 : 1), 0, 0, 0);
        const auto [x, y] = Cell(0, 0);
        w->OnLBtnDblClk(x, y);
        const auto asked = mode.Requests();
        if (c.msg == 0) {
            EXPECT_TRUE(asked.empty());
            return;
        }
        // Exactly one request, so a double click that both used and wore an item would fail here.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].msg, c.msg);
        EXPECT_EQ(asked[0].a, c.item.m_itemIndex);
        EXPECT_EQ(asked[0].b, c.b);
    });
}

// The two pet accessories differ only in being identified, and both have place 0. That shows that
// it is the missing identification that stops the request and not the missing place.
INSTANTIATE_TEST_SUITE_P(
    Cases, InventoryDblClick,
    ::testing::Values(
        DblClickCase{"potion is used", MakeItem(5, 501, 0, 3), MM_USEITEM, 0},
        DblClickCase{"card asks for composition", MakeItem(5, 4001, 6, 1), MM_REQ_USE_CARD, 0},
        DblClickCase{"arrows are worn", MakeItem(5, 1750, 10, 99, 0x8000), MM_WEAR_ARROW, 0x8000},
        DblClickCase{"worn arrows do nothing", Worn(MakeItem(5, 1750, 10, 99, 0x8000), 0x8000), 0, 0},
        DblClickCase{"sword is worn", MakeItem(5, 1101, 4, 1, 2), MM_REQ_WEAR_EQUIP, 2},
        DblClickCase{"unidentified sword does nothing", Unidentified(MakeItem(5, 1101, 4, 1, 2)), 0, 0},
        DblClickCase{"unidentified pet accessory does nothing", Unidentified(MakeItem(5, 10001, 8, 1, 0)), 0, 0},
        DblClickCase{"pet accessory without place is worn", MakeItem(5, 10001, 8, 1, 0), MM_REQ_WEAR_EQUIP, 0}),
    tol::test::NameFromLabel(&DblClickCase::what));

TEST_F(InventoryWnd, APressDragsTheInventoryRecordOfTheEntry) {
    ITEM_INFO sword = MakeItem(7, 1101, 4, 1, 2);
    // The refining level and the card slot have to survive the way through the drag info, since a
    // drop target rebuilds the item from it with SetFromDragInfo.
    sword.m_refiningLevel = 4;
    sword.m_slot[1] = 4001;
    g_session.m_inventoryList = {sword};
    InGameMode([&](WindowGameMode& mode) {
        UIItemWnd* w = Open();
        w->SendMsg(nullptr, UM_TABSELECTED, 1, 0, 0, 0);
        const auto [x, y] = Cell(0, 0);
        // The press alone starts the drag; no mouse move is needed.
        w->OnLBtnDown(x, y);
        const GameDragInfo& drag = mode.GetDragInfo();
        EXPECT_EQ(drag.source, DRAG_INVENTORY);
        ITEM_INFO back;
        back.SetFromDragInfo(drag);
        EXPECT_EQ(back.m_itemIndex, 7);
        EXPECT_EQ(back.m_num, 1);
        EXPECT_EQ(back.m_itemName, "1101");
        EXPECT_EQ(back.m_itemType, 4);
        EXPECT_EQ(back.m_refiningLevel, 4);
        EXPECT_EQ(back.m_slot[1], 4001);
        EXPECT_EQ(back.m_isIdentified, 1);
    });
}

TEST_F(InventoryWnd, DropsFromTheCartAndTheEquipment) {
    g_session.m_cartList = {MakeItem(3, 501, 0, 5)};
    InGameMode([&](WindowGameMode& mode) {
        UIItemWnd* w = Open();
        // The amount box exists but is hidden, so its m_show of 1 after the second drop comes from
        // that drop.
        g_windowMgr.MakeWindow(WID_ITEMDROPCNTWND);
        g_windowMgr.SetWindowShow(WID_ITEMDROPCNTWND, false);

        // One piece moves at once.
        mode.SetDragItem(DRAG_CART, g_session.m_cartList.front(), 1, -1);
        // The amount comes from the drag and not from the cart record: the record holds 5, the
        // drag carries 1, and the request asks for 1.
        w->DragAndDrop(50, 30, nullptr);
        auto asked = mode.Requests();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].msg, MM_CART_TO_INVENTORY_GET);
        EXPECT_EQ(asked[0].a, 3);
        EXPECT_EQ(asked[0].b, 1);
        // The drop ends the drag, so the source is back at 0 and the same drag cannot be dropped
        // again.
        EXPECT_EQ(mode.GetDragInfo().source, 0);

        // A stack asks the amount first.
        mode.msgs.clear();
        mode.SetDragItem(DRAG_CART, g_session.m_cartList.front(), 5, -1);
        w->DragAndDrop(50, 30, nullptr);
        auto* amount = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.GetWindow(WID_ITEMDROPCNTWND));
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->m_show, 1);
        EXPECT_EQ(amount->GetPurpose(), DROPCNT_TO_INVENTORY);
        // The request has to wait for the amount; sending it here would move the stack before the
        // player chose.
        EXPECT_TRUE(mode.Requests().empty());

        // A worn item is taken off by its place.
        mode.msgs.clear();
        mode.SetDragItem(DRAG_EQUIPMENT, MakeItem(9, 1101, 4, 1, 2), 1, 4);
        w->DragAndDrop(50, 30, nullptr);
        asked = mode.Requests();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].msg, MM_REQ_TAKEOFF_EQUIP);
        // The 4 is the place given with the drag. Neither the item's index 9 nor its own place 2
        // goes into the request.
        EXPECT_EQ(asked[0].a, 4);
    });
}

TEST_F(InventoryWnd, DropsAreRefusedWhileTradingAndFromOtherSources) {
    InGameMode([&](WindowGameMode& mode) {
        UIItemWnd* w = Open();
        // Tried before the exchange window exists, so the source alone causes this refusal.
        mode.SetDragItem(DRAG_SHOPGOODS, MakeItem(3, 501, 0, 1), 1, -1);
        w->DragAndDrop(50, 30, nullptr);
        EXPECT_TRUE(mode.Requests().empty());
        // A refused drop still ends the drag, or the item would stay on the cursor.
        EXPECT_EQ(mode.Count(MM_ENDDRAG), 1);

        // The exchange window is a probe here; that it exists is enough to refuse a drop.
        g_windowMgr.MakeWindow(WID_EXCHANGEWND);
        mode.SetDragItem(DRAG_STORAGE, MakeItem(3, 501, 0, 1), 1, -1);
        w->DragAndDrop(50, 30, nullptr);
        EXPECT_TRUE(mode.Requests().empty());
        EXPECT_EQ(mode.GetDragInfo().source, 0);
    });
}

TEST_F(InventoryWnd, ARightClickDescribesTheItem) {
    g_session.m_inventoryList = {MakeItem(2, 501, 0, 5)};
    UIItemWnd* w = Open();
    const auto [x, y] = Cell(0, 0);
    w->OnRBtnDown(x, y);
    // Probe gives the newest window made for the id, or null if the click made none.
    tol::test::ProbeWindow* describe = Probe(WID_ITEMCOLLECTIONWND);
    ASSERT_NE(describe, nullptr);
    ASSERT_FALSE(describe->msgs.empty());
    EXPECT_EQ(describe->msgs.back().msg, UM_SHOWITEM);
    EXPECT_EQ(describe->msgs.back().lparam, 0);
}

TEST_F(InventoryWnd, TheCloseButtonClosesIt) {
    UIItemWnd* w = Open();
    w->SendMsg(nullptr, UM_COMMAND, ID_SYS_CLOSE, 0, 0, 0);
    // No frame runs in between: the manager stops finding the window as soon as the command
    // returns.
    EXPECT_EQ(g_windowMgr.GetWindow(WID_ITEMWND), nullptr);
}

}  // namespace
