// The NPC shop's goods, purchase and sell windows: what a drop adds, what is refused
// and what the buttons post.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "session/session.h"
#include "tests/game/game_fixture.h"
#include "tests/support/case_name.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/window_game_mode.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/economy_windows.h"
#include "windows/login_wnd_common.h"
#include "windows/shop_wnds.h"

namespace {

using tol::test::InGameMode;
using tol::test::WindowGameMode;

ITEM_INFO Goods(int itemId, int type, int price, int count) {
    ITEM_INFO item;
    item.m_itemIndex = -1;
    item.SetItemName(itemId);
    item.m_itemType = type;
    item.m_price = item.m_realPrice = price;
    item.m_num = count;
    item.m_isIdentified = 1;
    return item;
}

class ShopWindows : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_restore.Save(g_session.m_zeny, g_session.m_cashPoints, g_session.m_secondPoints, g_windowMgr.m_pendingChat,
                       g_noAskItemCount);
        g_windowMgr.m_pendingChat.clear();
        g_session.m_zeny = 1000000;
    }
    std::function<UIWindow*(int)> OwnClasses() override { return NewEconomyWindow; }
    std::initializer_list<int> ProbeIds() override {
        static const std::initializer_list<int> ids = {WID_ITEMDROPCNTWND, WID_EXCHANGEWND,
                                                       WID_ITEMPARAMCHANGEDISPLAYWND};
        return ids;
    }
    std::vector<std::string> Chat() const {
        std::vector<std::string> out;
        for (const PendingChatLine& l : g_windowMgr.m_pendingChat) out.push_back(l.text);
        return out;
    }
    UIItemPurchaseWnd* Purchase() {
        return dynamic_cast<UIItemPurchaseWnd*>(g_windowMgr.MakeWindow(WID_ITEMPURCHASEWND));
    }
};

struct PurchaseCase {
    const char* name;
    int listed;  // already on the list
    int dragged;
    int price;
    int type;
    int onList;             // after the drop
    std::vector<int> chat;  // MsgStr ids; 1704 with the cap
};
void PrintTo(const PurchaseCase& c, std::ostream* out) { *out << c.name; }

class PurchaseDrops : public ShopWindows, public testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseDrops, AddWhatTheRulesAllow) {
    const PurchaseCase& c = GetParam();
    InGameMode([&](WindowGameMode& mode) {
        if (c.listed) g_session.AddPurchaseItem(Goods(501, c.type, c.price, c.listed));
        UIItemPurchaseWnd* purchase = Purchase();
        ASSERT_NE(purchase, nullptr);
        mode.SetDragItem(DRAG_SHOPGOODS, Goods(501, c.type, c.price, 1), c.dragged, -1);
        purchase->SendMsg(nullptr, UM_DROPITEM, 0, 0, 0, 0);
        EXPECT_EQ(g_session.GetPurchaseItemAmountByName("501"), c.onList);
        std::vector<std::string> expected;
        for (int id : c.chat) expected.push_back(id == 1704 ? FormatIntArg(MsgStr(1704), 30000) : MsgStr(id));
        EXPECT_EQ(Chat(), expected);
        EXPECT_EQ(mode.Count(MM_ENDDRAG), 1);
    });
}

INSTANTIATE_TEST_SUITE_P(Drops, PurchaseDrops,
                         testing::Values(PurchaseCase{"CappedAtThirtyThousand", 15000, 20000, 1, 0, 30000, {1704}},
                                         PurchaseCase{"NothingPastTheCap", 30000, 5, 1, 0, 30000, {1704}},
                                         // Affordability is asked of the amount before the cap.
                                         PurchaseCase{"TooDearBeforeTheCap", 15000, 20000, 30, 0, 15000, {1704, 55}},
                                         PurchaseCase{"PlainAdd", 2, 3, 10, 0, 5, {}},
                                         PurchaseCase{"SecondPieceOfEquipment", 1, 1, 10, 4, 1, {119}},
                                         // A price times an amount above the int range is still too dear, never cheap.
                                         PurchaseCase{"HugeTotalIsRefused", 0, 29000, 2000000000, 0, 0, {55}}),
                         tol::test::NameFromLabel(&PurchaseCase::name));

TEST_F(ShopWindows, TheTotalCountsThePriceAskedWithSeparators) {
    g_session.AddPurchaseItem(Goods(501, 0, 1500, 3));
    UIItemPurchaseWnd* purchase = Purchase();
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->m_shownTotal, "Total : 4,500 Zeny");
    EXPECT_EQ(ShopTotalText(5000000000LL, false), "Total : 2,147,483,647 Zeny");
}

TEST_F(ShopWindows, BuyPostsTheListAndEmptiesTheShop) {
    InGameMode([&](WindowGameMode& mode) {
        g_session.AddPurchaseItem(Goods(501, 0, 10, 2));
        UIItemPurchaseWnd* purchase = Purchase();
        purchase->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_EQ(mode.Ids(), (std::vector<int>{MM_REQ_BUY, MM_CLOSE_SHOPWINDOWS}));
        EXPECT_EQ(g_session.GetPurchaseItemCount(), 0);
    });
}

TEST_F(ShopWindows, ASellListThatNoLongerMatchesIsNotSent) {
    InGameMode([&](WindowGameMode& mode) {
        ITEM_INFO held = Goods(501, 0, 10, 2);
        held.m_itemIndex = 4;
        g_session.m_sellList.push_back(held);  // the inventory holds none of it
        auto* sell = dynamic_cast<UIItemSellWnd*>(g_windowMgr.MakeWindow(WID_ITEMSELLWND));
        ASSERT_NE(sell, nullptr);
        sell->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_EQ(mode.Ids(), (std::vector<int>{MM_CLOSE_SHOPWINDOWS}));
        EXPECT_EQ(g_windowMgr.GetWindow(WID_ITEMSELLWND), nullptr);
    });
}

TEST_F(ShopWindows, TheGoodsWindowListsTheShopAndItsModeTitle) {
    g_session.m_shopItemList.push_back(Goods(501, 0, 10, 1));
    g_session.m_shopItemList.push_back(Goods(502, 0, 20, 1));
    auto* shop = dynamic_cast<UIItemShopWnd*>(g_windowMgr.MakeWindow(WID_ITEMSHOPWND));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->m_itemList.size(), 2u);
    shop->SendMsg(nullptr, UM_SETSHOPMODE, 0, 1, 0, 0);
    EXPECT_EQ(shop->m_cashStrip, 20);
    EXPECT_EQ(shop->m_sellMode, 0);
}

}  // namespace
