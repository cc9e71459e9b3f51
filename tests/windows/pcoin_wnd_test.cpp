// The cash shop and its call button: pages, the cart's limit, the free cash checks
// and the packets they send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/msg_str.h"
#include "net/packet_key_seed.h"
#include "session/session.h"
#include "tests/game/game_fixture.h"
#include "tests/platform/temp_dir.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/window_game_mode.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/economy_windows.h"
#include "windows/item_base_wnd.h"
#include "windows/pcoin_wnd.h"

namespace {

using tol::test::InGameMode;
using tol::test::WindowGameMode;

ITEM_INFO CashGoods(int itemId, int price) {
    ITEM_INFO item;
    item.m_itemIndex = -1;
    item.SetItemName(itemId);
    item.m_itemType = 4;
    item.m_price = item.m_realPrice = price;
    item.m_num = 1;
    item.m_isIdentified = 1;
    return item;
}

class CashShop : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_restore.Save(g_windowMgr.m_pendingChat, g_regPath);
        g_regPath = "Software\\tolclient-cash-shop-test";
        g_windowMgr.m_pendingChat.clear();
        SeedPacketKey(0, 0, 0);
    }
    std::function<UIWindow*(int)> OwnClasses() override { return NewEconomyWindow; }
    std::initializer_list<int> ProbeIds() override {
        static const std::initializer_list<int> ids = {WID_ITEMDROPCNTWND};
        return ids;
    }
    UIpCoinWnd* Shop() { return dynamic_cast<UIpCoinWnd*>(g_windowMgr.MakeWindow(WID_PCOINWND)); }
    void Goods(int count) {
        for (int i = 0; i < count; ++i) g_session.m_shopItemList.push_back(CashGoods(5000 + i, 10));
    }
    // The category the shop remembers goes to a settings store of the test's own.
    tol::test::TempDir m_settings;
    tol::test::ScopedConfigDir m_config{m_settings.path()};

    std::vector<std::string> Chat() const {
        std::vector<std::string> out;
        for (const PendingChatLine& l : g_windowMgr.m_pendingChat) out.push_back(l.text);
        return out;
    }
};

TEST_F(CashShop, SeventeenGoodsMakeThreePages) {
    UIpCoinWnd* shop = Shop();
    ASSERT_NE(shop, nullptr);
    Goods(17);
    shop->SendMsg(nullptr, UM_SETCASHITEMLIST, 0, 0, 0, 0);
    EXPECT_EQ(shop->m_pageCount, 3);
    shop->SendMsg(nullptr, UM_COMMAND, UIpCoinWnd::ID_LAST_PAGE, 0, 0, 0);
    EXPECT_EQ(shop->m_page, 3);
    EXPECT_EQ(shop->GoodsAt(100, 30), 16);
    EXPECT_EQ(shop->GoodsAt(100, 24 + 106 + 1), -1);  // page 3 holds one entry
    shop->SendMsg(nullptr, UM_COMMAND, UIpCoinWnd::ID_NEXT_PAGE, 0, 0, 0);
    EXPECT_EQ(shop->m_page, 3);
}

TEST_F(CashShop, AFullCartTakesNoMoreOfAnything) {
    InGameMode([&](WindowGameMode& mode) {
        UIpCoinWnd* shop = Shop();
        ASSERT_NE(shop, nullptr);
        for (int i = 0; i < 8; ++i) {
            mode.SetDragItem(DRAG_STORAGE, CashGoods(5000 + i, 10), 1, -1);
            shop->SendMsg(nullptr, UM_DROPITEM, 0, 0, 0, 0);
        }
        // More of a goods entry already in the cart is refused too.
        mode.SetDragItem(DRAG_STORAGE, CashGoods(5000, 10), 1, -1);
        shop->SendMsg(nullptr, UM_DROPITEM, 0, 0, 0, 0);
        EXPECT_EQ(shop->m_cart.size(), 8u);
        EXPECT_EQ(g_session.GetPurchaseItemByName("5000").m_num, 1);
        EXPECT_EQ(shop->m_total, 80);
    });
}

TEST_F(CashShop, MoreFreeCashThanTheTotalIsRefused) {
    InGameMode([&](WindowGameMode& mode) {
        UIpCoinWnd* shop = Shop();
        ASSERT_NE(shop, nullptr);
        shop->SendMsg(nullptr, UM_SETCASHPOINT, 0, 500, 0, 0);
        mode.SetDragItem(DRAG_STORAGE, CashGoods(5000, 50), 1, -1);
        shop->SendMsg(nullptr, UM_DROPITEM, 0, 0, 0, 0);
        shop->m_freeCashEdit->SetText("100");
        shop->SendMsg(nullptr, UM_COMMAND, UIpCoinWnd::ID_BUY, 0, 0, 0);
        EXPECT_EQ(Chat(), std::vector<std::string>{MsgStr(1860)});
        g_windowMgr.m_pendingChat.clear();
        shop->m_freeCashEdit->SetText("600");  // more than the free cash held
        shop->SendMsg(nullptr, UM_COMMAND, UIpCoinWnd::ID_BUY, 0, 0, 0);
        EXPECT_EQ(Chat(), std::vector<std::string>{MsgStr(1254)});
    });
}

TEST_F(CashShop, TheChosenCategoryIsKeptForTheNextOpening) {
    UIpCoinWnd* shop = Shop();
    ASSERT_NE(shop, nullptr);
    shop->SendMsg(nullptr, UM_COMMAND, UIpCoinWnd::ID_CATEGORY0 + 5, 0, 0, 0);
    EXPECT_EQ(shop->m_category, 5);
    g_windowMgr.DeleteWindow(WID_PCOINWND);
    g_windowMgr.RemoveAllWindows();
    shop = Shop();
    ASSERT_NE(shop, nullptr);
    shop->SendMsg(nullptr, UM_SETCASHPOINT, 10, 20, 0, 0);
    EXPECT_EQ(shop->m_category, 5);
    EXPECT_EQ(shop->m_selectedButton, 14);
}

TEST_F(CashShop, TheCallButtonAsksOnlyWhileTheShopIsClosed) {
    tol::test::RecordingConnection wire;
    ASSERT_TRUE(wire.Open());
    UIWindow* call = g_windowMgr.MakeWindow(WID_PCOIN_CALLWND);
    ASSERT_NE(call, nullptr);
    call->SendMsg(nullptr, UM_COMMAND, UIpCoin_CallWnd::ID_CALL, 0, 0, 0);
    call->SendMsg(nullptr, UM_COMMAND, 999, 0, 0, 0);
    EXPECT_EQ(wire.Take(), (std::vector<uint8_t>{0x44, 0x08}));
    ASSERT_NE(Shop(), nullptr);
    wire.Take();  // what the shop sent on opening
    call->SendMsg(nullptr, UM_COMMAND, UIpCoin_CallWnd::ID_CALL, 0, 0, 0);
    EXPECT_TRUE(wire.Take().empty());
}

}  // namespace
