// The item-conversion NPC's two lists: moving items between them and what exchange
// and cancel answer the NPC.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "session/session.h"
#include "tests/support/case_name.h"
#include "tests/windows/answering_mode.h"
#include "tests/windows/item_window_fixture.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/shops/economy_windows.h"
#include "windows/items/item_convert_wnds.h"

namespace {

using tol::test::InAnsweringMode;
using tol::test::MakeItem;
using tol::test::WindowGameMode;

// Drives the item-conversion windows with messages and checks the session lists, the question box
// and the request posted to the mode. The fixture fills the inventory and the shop list, then
// opens the goods window and the picked window, which is given the NPC's id. A drop reads the
// mode's current drag and moves that amount between the shop list and the sell list. A command on
// the picked window may first ask through a box, whose reply the answering mode supplies, and then
// posts one request and closes both windows.
class ConvertWindows : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_restore.Save(g_noAskItemCount);
        g_noAskItemCount = 0;
        // The stub records the text and returns a plain window, so a test can check what was
        // asked. It captures the fixture and must not be called after the fixture is gone.
        GetUIWindowSeam().newMessageBox = [this](const char* text, int, int, int, const char*) -> UIWindow* {
            boxes.push_back(text);
            auto* box = new UIWindow;
            box->Create(280, 120);
            return box;
        };
    }
    std::function<UIWindow*(int)> OwnClasses() override { return NewEconomyWindow; }
    std::initializer_list<int> ProbeIds() override {
        // An initializer_list does not own its elements, so the list is static to keep them alive
        // after the return.
        static const std::initializer_list<int> ids = {WID_ITEMDROPCNTWND, WID_EXCHANGEWND, WID_ITEMPURCHASEWND,
                                                       WID_ITEMCOLLECTIONWND};
        return ids;
    }
    // The conversion windows as the NPC's packet opens them, with one item of 3 held.
    void Open() {
        // The same stack, index 6 with 3 pieces, goes into both lists before the windows are made.
        g_session.m_inventoryList.push_back(MakeItem(6, 7001, 3, 3));
        g_session.m_shopItemList.push_back(MakeItem(6, 7001, 3, 3));
        if (UIWindow* goods = g_windowMgr.MakeWindow(WID_ITEMSHOPWND2))
            goods->SendMsg(nullptr, UM_SETSHOPMODE, 1, 0, 0, 0);
        // A nonzero first argument sets the NPC id. A later refresh with 0 keeps it, as the
        // exchange test relies on.
        if (UIWindow* picked = g_windowMgr.MakeWindow(WID_ITEMSELLWND2))
            picked->SendMsg(nullptr, UM_REFRESHITEM, 4242, 0, 0, 0);
    }
    std::vector<std::string> boxes;
};

TEST_F(ConvertWindows, TheGoodsWindowIsAlwaysInSellMode) {
    Open();
    auto* goods = dynamic_cast<UIItemShopWnd2*>(g_windowMgr.GetWindow(WID_ITEMSHOPWND2));
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->m_sellMode, 1);
    EXPECT_EQ(goods->m_showCount, 1);
    EXPECT_EQ(dynamic_cast<UIItemSellWnd2*>(g_windowMgr.GetWindow(WID_ITEMSELLWND2))->m_npcId, 4242);
}

TEST_F(ConvertWindows, AnItemDroppedOnThePickedListMovesOverAndBack) {
    InAnsweringMode({}, [&](WindowGameMode& mode) {
        Open();
        UIWindow* picked = g_windowMgr.GetWindow(WID_ITEMSELLWND2);
        // The drag's count is 2 of the 3 held, so the drop leaves 1 in the shop list and puts 2 in
        // the sell list.
        mode.SetDragItem(DRAG_SHOPGOODS, MakeItem(6, 7001, 3, 3), 2, -1);
        picked->SendMsg(nullptr, UM_DROPITEM, 0, 0, 0, 0);
        EXPECT_EQ(g_session.GetSellItemAmount(6), 2);
        EXPECT_EQ(g_session.GetShopItemAmount(6), 1);
        // The way back takes the item from the sell list, and the full 2 return: 1 + 2 = 3.
        mode.SetDragItem(DRAG_SELL, g_session.GetSellItem(6), 2, -1);
        g_windowMgr.GetWindow(WID_ITEMSHOPWND2)->SendMsg(nullptr, UM_DROPITEM, 1, 0, 0, 0);
        EXPECT_EQ(g_session.GetSellItemAmount(6), 0);
        EXPECT_EQ(g_session.GetShopItemAmount(6), 3);
    });
}

struct ExchangeCase {
    const char* name;
    int command;
    std::deque<int> answers;
    int sent;
    bool asked;
};
void PrintTo(const ExchangeCase& c, std::ostream* out) { *out << c.name; }

class Exchange : public ConvertWindows, public testing::WithParamInterface<ExchangeCase> {};

TEST_P(Exchange, AnswersTheNpcAndCloses) {
    const ExchangeCase& c = GetParam();
    InAnsweringMode(c.answers, [&](WindowGameMode& mode) {
        Open();
        // The item is put straight into the sell list, so the case does not depend on a drag. The
        // refresh then tells the window of it.
        g_session.m_sellList.push_back(MakeItem(6, 7001, 3, 1));
        UIWindow* picked = g_windowMgr.GetWindow(WID_ITEMSELLWND2);
        picked->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
        picked->SendMsg(nullptr, UM_COMMAND, c.command, 0, 0, 0);
        EXPECT_EQ(boxes.empty(), !c.asked);
        if (c.asked) {
            EXPECT_EQ(boxes[0], MsgStr(1584));
        }
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, c.sent);
        EXPECT_EQ(mode.Requests()[0].a, 4242);
        // Both windows close and the sell list is emptied whichever answer was given, even after
        // No.
        EXPECT_EQ(g_windowMgr.GetWindow(WID_ITEMSHOPWND2), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_ITEMSELLWND2), nullptr);
        EXPECT_TRUE(g_session.m_sellList.empty());
    });
}

// OK asks first, and the reply decides which request is sent. Cancel sends the same request as No
// but opens no box, so its list of answers is empty.
INSTANTIATE_TEST_SUITE_P(Answers, Exchange,
                         testing::Values(ExchangeCase{"Yes", ID_OK, {ID_YES}, MM_REQ_SELL_MIX, true},
                                         ExchangeCase{"No", ID_OK, {ID_NO}, MM_REQ_SELL_MIX_CANCEL, true},
                                         ExchangeCase{"Cancel", ID_CANCEL, {}, MM_REQ_SELL_MIX_CANCEL, false}),
                         tol::test::NameFromLabel(&ExchangeCase::name));

}  // namespace
