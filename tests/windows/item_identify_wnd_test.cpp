// The selection lists: the rows they scroll, what OK and Cancel answer, and the lists
// that answer nothing.
#include <gtest/gtest.h>

#include <vector>

#include "app/mode_msg.h"
#include "session/session.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/window_game_mode.h"
#include "ui/controls/scroll_bar.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/shops/economy_windows.h"
#include "windows/items/item_identify_wnd.h"

namespace {

using tol::test::InGameMode;
using tol::test::WindowGameMode;

// Puts five items with inventory indexes 11 to 15 in the shared session, then drives each
// selection window through the same SendMsg calls the interface uses. Filled makes a window and
// loads it with those five indexes, so an answer can be traced back to the row that gave it. Tests
// that look at answers run inside InGameMode, which hands them a mode that records the requests.
// The spell and arrow lists take other kinds of entries and are filled by hand.
class SelectionLists : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_restore.Save(g_session.m_petEggIndex);
        for (int i = 1; i <= 5; ++i) {
            ITEM_INFO item;
            item.m_itemIndex = 10 + i;
            item.SetItemName(1200 + i);
            item.m_num = 1;
            g_session.m_inventoryList.push_back(item);
        }
    }
    std::function<UIWindow*(int)> OwnClasses() override { return NewEconomyWindow; }
    std::initializer_list<int> ProbeIds() override {
        // Static because an initializer_list does not own its array; a local one would leave the
        // caller with a dangling range.
        static const std::initializer_list<int> ids = {WID_ITEMWND};
        return ids;
    }
    template <typename W>
    W* Filled(int id) {
        auto* w = dynamic_cast<W*>(g_windowMgr.MakeWindow(id));
        if (!w) return nullptr;
        // Clearing first makes row 0 hold index 11, whatever the window listed when it was made.
        w->SendMsg(nullptr, UM_CLEARLIST, 0, 0, 0, 0);
        for (int i = 1; i <= 5; ++i) w->SendMsg(nullptr, UM_ADDENTRY, 0, 10 + i, 0, 0);
        return w;
    }
};

TEST_F(SelectionLists, FiveEntriesScrollByOneRowAtMost) {
    auto* list = Filled<UIItemIdentifyWnd>(WID_ITEMIDENTIFYWND);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->m_canScroll);
    list->OnWheel(-120);
    // Five rows less the four shown leave 1 as the last possible first row.
    EXPECT_EQ(list->m_firstRow, 1);
    list->OnWheel(120);
    EXPECT_EQ(list->m_firstRow, 0);
}

TEST_F(SelectionLists, TheScrollBarFollowsTheRowsTheListHolds) {
    auto* list = Filled<UIItemIdentifyWnd>(WID_ITEMIDENTIFYWND);
    ASSERT_NE(list, nullptr);
    UIScrollBar* bar = list->m_scrollBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->m_x, 200 - 15);
    EXPECT_EQ(bar->m_y, 34);
    EXPECT_EQ(bar->m_h, 200 - 55);
    // Five rows, four shown: one row to scroll.
    EXPECT_EQ(bar->m_maxPos, 1);
    EXPECT_EQ(bar->m_visibleCount, 4);
    EXPECT_EQ(bar->m_totalCount, 5);
    // A page down is bounded by the one hidden row, so the bar stops at 1.
    EXPECT_EQ(list->SendMsg(nullptr, UM_PAGEDOWN, 0, 0, 0, 0), 1);
    EXPECT_EQ(bar->GetPos(), 1);
    // Four rows fit: nothing to scroll and the list starts again at its first row.
    list->SendMsg(nullptr, UM_CLEARLIST, 0, 0, 0, 0);
    // The bar was left at 1. With 4 - 4 = 0 rows hidden, a first row still at 1 would put entry 11
    // out of reach.
    for (int i = 1; i <= 4; ++i) list->SendMsg(nullptr, UM_ADDENTRY, 0, 10 + i, 0, 0);
    EXPECT_FALSE(list->m_canScroll);
    EXPECT_EQ(list->m_firstRow, 0);
    EXPECT_EQ(bar->m_maxPos, 0);
    EXPECT_EQ(bar->m_totalCount, 4);
}

TEST_F(SelectionLists, OkAnswersTheChosenItemAndNothingWithoutAChoice) {
    InGameMode([&](WindowGameMode& mode) {
        auto* list = Filled<UIItemIdentifyWnd>(WID_ITEMIDENTIFYWND);
        ASSERT_NE(list, nullptr);
        // No row is chosen yet, so OK must send nothing and leave the window open for the second
        // try.
        list->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_TRUE(mode.Requests().empty());
        // Rows count from 0: row 2 is the third entry, 10 + 3 = 13. The request carries that
        // inventory index, not the row or the item id 1203.
        list->m_selected = 2;
        list->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_REQ_IDENTIFY);
        EXPECT_EQ(mode.Requests()[0].a, 13);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_ITEMIDENTIFYWND), nullptr);
    });
}

TEST_F(SelectionLists, TheCardTitleNamesOnlyACardHeld) {
    auto* list = Filled<UIItemCompositionWnd>(WID_ITEMCOMPOSITIONWND);
    ASSERT_NE(list, nullptr);
    const std::string plain = list->m_title;
    // No item has index 99, so the title must stay; 11 below is the first item held.
    list->SendMsg(nullptr, UM_SETCARDITEM, 99, 0, 0, 0);
    EXPECT_EQ(list->m_title, plain);
    list->SendMsg(nullptr, UM_SETCARDITEM, 11, 0, 0, 0);
    EXPECT_NE(list->m_title, plain);
}

TEST_F(SelectionLists, CancelOnThePetEggListSendsNothing) {
    InGameMode([&](WindowGameMode& mode) {
        auto* list = Filled<UIPetEggListWnd>(WID_PETEGGLISTWND);
        ASSERT_NE(list, nullptr);
        // The next line still goes through list, so escape has to leave the window in place.
        list->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0, 0);
        list->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0, 0);
        EXPECT_TRUE(mode.Requests().empty());
        EXPECT_EQ(g_windowMgr.GetWindow(WID_PETEGGLISTWND), nullptr);
    });
}

TEST_F(SelectionLists, TheSpellListAnswersTheSkillOfItsKind) {
    InGameMode([&](WindowGameMode& mode) {
        auto* list = dynamic_cast<UISpellListWnd*>(g_windowMgr.MakeWindow(WID_SPELLLISTWND));
        ASSERT_NE(list, nullptr);
        list->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);  // empty: nothing
        list->SendMsg(nullptr, UM_ADDCHOICE, 7, 0, 0, 0);
        list->SendMsg(nullptr, UM_ADDENTRY, 14, 0, 0, 0);
        list->SendMsg(nullptr, UM_ADDENTRY, 19, 0, 0, 0);
        // Row 1 is the second entry, 19, which comes back as a; the 7 given by UM_ADDCHOICE comes
        // back as b.
        list->m_selected = 1;
        list->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_SEND_0443);
        EXPECT_EQ(mode.Requests()[0].a, 19);
        EXPECT_EQ(mode.Requests()[0].b, 7);
    });
}

}  // namespace

namespace {

// The arrow list reads each entry's item id where the packet carries it, at any byte.
TEST_F(SelectionLists, TheArrowListReadsAnIdAtAnOddByte) {
    auto* list = dynamic_cast<UIMakingArrowListWnd*>(g_windowMgr.MakeWindow(WID_MAKINGARROWLISTWND));
    ASSERT_NE(list, nullptr);
    // The id is little endian: 0xD6 + 0x06 * 256 = 214 + 1536 = 1750.
    const uint8_t packet[] = {0x00, 0xD6, 0x06, 0x00};  // 1750 at the second byte
    // The address travels as an integer and has no guaranteed alignment, so the list cannot rely
    // on a plain 16-bit load.
    list->SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>(packet + 1), 0, 0, 0);
    ASSERT_EQ(list->m_entries.size(), 1u);
    EXPECT_EQ(list->m_entries[0].GetItemId(), 1750);
}

}  // namespace
