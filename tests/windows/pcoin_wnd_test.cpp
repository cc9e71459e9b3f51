// The cash shop and its call button: pages, the cart's limit, the free cash checks
// and the packets they send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/msg_str.h"
#include "net/packet_key_seed.h"
#include "render/mouse.h"
#include "session/session.h"
#include "tests/game/game_fixture.h"
#include "tests/platform/temp_dir.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/window_game_mode.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/shops/economy_windows.h"
#include "windows/common/item_base_wnd.h"
#include "windows/shops/pcoin_wnd.h"

namespace {

using tol::test::InGameMode;
using tol::test::ProbeWindow;
using tol::test::WindowGameMode;

// Exercises the cash shop and its call button with real windows, fed by window messages, direct
// drops or simulated mouse frames. Goods reach the shop through the session's item list followed
// by UM_SETCASHITEMLIST, and reach the cart through a drag item set on the game mode followed by a
// drop. Outcomes are read from the shop's fields, the pending chat, the current drag, probe
// windows standing in for its neighbours, and the raw bytes caught by a recording outbox.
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
        // The chat queue and registry path are globals changed just below, so they are saved
        // first.
        m_restore.Save(g_windowMgr.m_pendingChat, g_regPath);
        g_regPath = "Software\\tolclient-cash-shop-test";
        g_windowMgr.m_pendingChat.clear();
        // Some tests compare packet header bytes, so each starts from the same key state.
        SeedPacketKey(0, 0, 0);
    }
    std::function<UIWindow*(int)> OwnClasses() override { return NewEconomyWindow; }
    std::initializer_list<int> ProbeIds() override {
        // The list is static because an initializer_list does not own its elements; returning a
        // local one would leave the caller with a dangling array.
        static const std::initializer_list<int> ids = {WID_ITEMDROPCNTWND, WID_ITEMCOLLECTIONWND};
        return ids;
    }
    // The cast gives null when the manager returns nothing or a window of another class, so tests
    // assert on the result before using it.
    UIpCoinWnd* Shop() { return dynamic_cast<UIpCoinWnd*>(g_windowMgr.MakeWindow(WID_PCOINWND)); }
    // Ids count up from 5000, so the entry at index i is named by the number 5000 + i, which later
    // checks compare as text. This fills the session's list alone; an open shop still needs
    // UM_SETCASHITEMLIST.
    void Goods(int count) {
        for (int i = 0; i < count; ++i) g_session.m_shopItemList.push_back(CashGoods(5000 + i, 10));
    }
    // The category the shop remembers goes to a settings store of the test's own.
    tol::test::TempDir m_settings;
    // Must stay declared after m_settings: members are built in declaration order, and this one
    // takes its path from the directory. Destruction runs in reverse, so the directory outlasts
    // it.
    tol::test::ScopedConfigDir m_config{m_settings.path()};

    // One frame of the mouse at a screen point, through the window manager's routing.
    void Mouse(int x, int y, int left, int right, int wheel = 0) {
        // A fresh mouse drops buttons and wheel steps left by an earlier frame.
        g_mouse = CMouse{};
        // No screen point is -1, so a second frame at the same point still differs from the
        // remembered position.
        g_windowMgr.m_lastMouseX = g_windowMgr.m_lastMouseY = -1;
        g_mouse.m_x = x;
        g_mouse.m_y = y;
        g_mouse.m_leftState = left;
        g_mouse.m_rightState = right;
        g_mouse.m_wheel = wheel;
        g_windowMgr.ProcessInput();
        g_mouse = CMouse{};
    }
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
    // A page holds eight goods, so 17 make pages of 8, 8 and 1.
    EXPECT_EQ(shop->m_pageCount, 3);
    shop->SendMsg(nullptr, UM_COMMAND, UIpCoinWnd::ID_LAST_PAGE, 0, 0, 0);
    EXPECT_EQ(shop->m_page, 3);
    // Pages count from 1 and entries from 0, so the first cell of page 3 is (3 - 1) * 8 = 16.
    EXPECT_EQ(shop->GoodsAt(100, 30), 16);
    EXPECT_EQ(shop->GoodsAt(100, 24 + 106 + 1), -1);  // page 3 holds one entry
    // Asking for the next page on the last one leaves the page where it is.
    shop->SendMsg(nullptr, UM_COMMAND, UIpCoinWnd::ID_NEXT_PAGE, 0, 0, 0);
    EXPECT_EQ(shop->m_page, 3);
}

TEST_F(CashShop, AFullCartTakesNoMoreOfAnything) {
    InGameMode([&](WindowGameMode& mode) {
        UIpCoinWnd* shop = Shop();
        ASSERT_NE(shop, nullptr);
        for (int i = 0; i < 8; ++i) {
            // The drop message carries nothing but zeros; the item comes from the mode's drag, so
            // it is set before each drop.
            mode.SetDragItem(DRAG_STORAGE, CashGoods(5000 + i, 10), 1, -1);
            shop->SendMsg(nullptr, UM_DROPITEM, 0, 0, 0, 0);
        }
        // More of a goods entry already in the cart is refused too.
        mode.SetDragItem(DRAG_STORAGE, CashGoods(5000, 10), 1, -1);
        shop->SendMsg(nullptr, UM_DROPITEM, 0, 0, 0, 0);
        EXPECT_EQ(shop->m_cart.size(), 8u);
        EXPECT_EQ(g_session.GetPurchaseItemByName("5000").m_num, 1);
        // Eight goods at 10 each make 80; a ninth taken would make 90.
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
        // 100 is within the 500 held but above the cart's total of 50, so the total check is the
        // one that answers.
        shop->m_freeCashEdit->SetText("100");
        shop->SendMsg(nullptr, UM_COMMAND, UIpCoinWnd::ID_BUY, 0, 0, 0);
        EXPECT_EQ(Chat(), std::vector<std::string>{MsgStr(1860)});
        g_windowMgr.m_pendingChat.clear();
        // 600 breaks both limits, and the single line expected shows that the check against the
        // cash held comes first.
        shop->m_freeCashEdit->SetText("600");  // more than the free cash held
        shop->SendMsg(nullptr, UM_COMMAND, UIpCoinWnd::ID_BUY, 0, 0, 0);
        EXPECT_EQ(Chat(), std::vector<std::string>{MsgStr(1254)});
    });
}

TEST_F(CashShop, TheFreeCashAmountIsItsLeadingDigits) {
    InGameMode([&](WindowGameMode& mode) {
        tol::test::RecordingOutbox wire;
        UIpCoinWnd* shop = Shop();
        ASSERT_NE(shop, nullptr);
        shop->SendMsg(nullptr, UM_SETCASHPOINT, 1000, 500, 0, 0);
        mode.SetDragItem(DRAG_STORAGE, CashGoods(5000, 50), 1, -1);
        shop->SendMsg(nullptr, UM_DROPITEM, 0, 0, 0, 0);
        struct Case {
            const char* typed;
            uint32_t sent;
        };
        // Reading stops at the first character that is not a digit, so "30abc" gives 30. A leading
        // sign or space stops it at once and gives 0, as does empty text, and the purchase is
        // still sent.
        const Case cases[] = {{"30", 30}, {"30abc", 30}, {"-5", 0}, {"+7", 0}, {" 9", 0}, {"", 0}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            // Empties the recorder of earlier traffic, such as the previous case's packet, so that
            // what follows belongs to this case.
            wire.Take();
            shop->m_freeCashEdit->SetText(c.typed);
            shop->SendMsg(nullptr, UM_COMMAND, UIpCoinWnd::ID_BUY, 0, 0, 0);
            const std::vector<uint8_t> sent = wire.Take();
            // An assert rather than an expect, because the lines below index into the bytes. The
            // cart is filled once before the loop, so equal packets in each round also show that
            // sending a purchase does not empty it.
            ASSERT_EQ(sent.size(), 20u);
            EXPECT_EQ(sent[0] | sent[1] << 8, 0x848);
            EXPECT_EQ(sent[2] | sent[3] << 8, 20);
            EXPECT_EQ(sent[4] | sent[5] << 8, 1);
            // Numbers go out low byte first: 30 arrives as 30, 0, 0, 0.
            EXPECT_EQ(static_cast<uint32_t>(sent[6] | sent[7] << 8 | sent[8] << 16 | sent[9] << 24), c.sent);
            EXPECT_EQ(sent[10] | sent[11] << 8, 5000);  // the item id
            EXPECT_EQ(sent[14], 1);                     // the amount
        }
    });
}

TEST_F(CashShop, TheChosenCategoryIsKeptForTheNextOpening) {
    UIpCoinWnd* shop = Shop();
    ASSERT_NE(shop, nullptr);
    shop->SendMsg(nullptr, UM_COMMAND, UIpCoinWnd::ID_CATEGORY0 + 5, 0, 0, 0);
    EXPECT_EQ(shop->m_category, 5);
    // The old window has to be gone before Shop runs again, so that the category comes from the
    // settings store and not from a surviving object. The old pointer is not used after this.
    g_windowMgr.DeleteWindow(WID_PCOINWND);
    g_windowMgr.RemoveAllWindows();
    shop = Shop();
    ASSERT_NE(shop, nullptr);
    shop->SendMsg(nullptr, UM_SETCASHPOINT, 10, 20, 0, 0);
    EXPECT_EQ(shop->m_category, 5);
    // The button index is a separate number from the category: category 5 lights button 14.
    EXPECT_EQ(shop->m_selectedButton, 14);
}

TEST_F(CashShop, TheCallButtonAsksOnlyWhileTheShopIsClosed) {
    InGameMode([&](WindowGameMode&) {
        tol::test::RecordingOutbox wire;
        UIWindow* call = g_windowMgr.MakeWindow(WID_PCOIN_CALLWND);
        ASSERT_NE(call, nullptr);
        call->SendMsg(nullptr, UM_COMMAND, UIpCoin_CallWnd::ID_CALL, 0, 0, 0);
        call->SendMsg(nullptr, UM_COMMAND, 999, 0, 0, 0);
        // The recorder holds one two-byte packet, 0x0844 low byte first, so the unknown command
        // 999 added nothing.
        EXPECT_EQ(wire.Take(), (std::vector<uint8_t>{0x44, 0x08}));
        ASSERT_NE(Shop(), nullptr);
        wire.Take();  // what the shop sent on opening
        call->SendMsg(nullptr, UM_COMMAND, UIpCoin_CallWnd::ID_CALL, 0, 0, 0);
        EXPECT_TRUE(wire.Take().empty());
    });
}

// The shop stands at (80, 37) on an 800 x 600 screen; presses come in screen points.
constexpr int kShopX = 80, kShopY = 37;
constexpr int kPress = 1;

TEST_F(CashShop, APressOnAGoodsEntryDragsThatEntry) {
    InGameMode([&](WindowGameMode&) {
        UIpCoinWnd* shop = Shop();
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->m_x, kShopX);
        ASSERT_EQ(shop->m_y, kShopY);
        // Eight goods fill the first page, so each of its cells has an entry to drag.
        Goods(8);
        shop->SendMsg(nullptr, UM_SETCASHITEMLIST, 0, 0, 0, 0);
        struct Case {
            int x, y;
            const char* dragged;  // null: no drag
        };
        // Entries run down a column before moving to the next, four rows each, with rows 106 high
        // from y = 24. For (443, 237) the row is (237 - 24) / 106 = 2 in column 1, so the entry is
        // 1 * 4 + 2 = 6, named "5006".
        const Case cases[] = {
            {100, 30, "5000"},                 // column 0, row 0
            {100, 24 + 106, "5001"},           // the line between rows belongs to the lower row
            {251, 24 + 3 * 106 + 50, "5003"},  // column 0's last x
            {252, 30, "5004"},                 // column 1's first x
            {443, 24 + 2 * 106 + 1, "5006"},
            {63, 30, nullptr},   // left of the grid
            {444, 30, nullptr},  // the cart
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
            // Clears the previous case's drag, so a source of 0 below speaks for this press alone.
            EndDrag();
            Mouse(kShopX + c.x, kShopY + c.y, kPress, 0);
            // The release frame leaves the button up for the next case; the drag is expected to
            // outlast it.
            Mouse(kShopX + c.x, kShopY + c.y, 0, 0);
            const GameDragInfo* drag = CurrentDrag();
            ASSERT_NE(drag, nullptr);
            if (c.dragged) {
                EXPECT_EQ(drag->source, DRAG_STORAGE);
                EXPECT_EQ(drag->count, 1);
                EXPECT_EQ(drag->displayName, c.dragged);
            } else {
                EXPECT_EQ(drag->source, 0);
            }
            EXPECT_EQ(shop->m_x, kShopX);  // no press moved the window
            EXPECT_EQ(shop->m_y, kShopY);
        }
    });
}

TEST_F(CashShop, ARightPressShowsTheEntryInTheDescriptionWindow) {
    UIpCoinWnd* shop = Shop();
    ASSERT_NE(shop, nullptr);
    Goods(6);
    shop->SendMsg(nullptr, UM_SETCASHITEMLIST, 0, 0, 0, 0);
    // The description window must exist before Probe can hand it over and before the presses send
    // to it.
    g_windowMgr.MakeWindow(WID_ITEMCOLLECTIONWND);
    ProbeWindow* description = Probe(WID_ITEMCOLLECTIONWND);
    ASSERT_NE(description, nullptr);
    std::vector<std::string> shown;
    description->onMsg = [&](ProbeWindow*, int msg, intptr_t wparam) {
        // The name is copied out while the message is handled, since the item behind the pointer
        // need not outlive the call.
        if (msg == UM_SHOWITEM) shown.push_back(reinterpret_cast<const ITEM_INFO*>(wparam)->m_itemName);
        return 0;
    };
    // The description window was made after the shop and could lie over it, so the shop is raised
    // to receive the presses.
    g_windowMgr.MoveToTop(shop);
    Mouse(kShopX + 300, kShopY + 24 + 106 + 5, 0, kPress);      // column 1, row 1: entry 5
    Mouse(kShopX + 300, kShopY + 24 + 2 * 106 + 5, 0, kPress);  // entry 6 does not exist
    EXPECT_EQ(shown, std::vector<std::string>{"5005"});
}

TEST_F(CashShop, GoodsDroppedOnTheCartAskForTheAmount) {
    InGameMode([&](WindowGameMode& mode) {
        UIpCoinWnd* shop = Shop();
        ASSERT_NE(shop, nullptr);
        mode.SetDragItem(DRAG_STORAGE, CashGoods(5000, 10), 1, -1);
        // At x = 445 the drop lands on the cart, which opens the amount window and leaves the drag
        // running.
        shop->DragAndDrop(445, 100, nullptr);  // window-local, as the manager hands it
        ProbeWindow* amount = Probe(WID_ITEMDROPCNTWND);
        ASSERT_NE(amount, nullptr);
        ASSERT_FALSE(amount->msgs.empty());
        EXPECT_EQ(amount->msgs.back().msg, UM_SETDROPCNTTYPE);
        EXPECT_EQ(amount->msgs.back().wparam, 19);
        EXPECT_EQ(CurrentDrag()->source, DRAG_STORAGE);
        // Reuses the drag left by the first drop, so the order of the two matters.
        shop->DragAndDrop(444, 100, nullptr);  // left of the cart: the drag ends
        EXPECT_EQ(CurrentDrag()->source, 0);
    });
}

TEST_F(CashShop, TheWheelScrollsTheCartAndItsBarWithinFour) {
    UIpCoinWnd* shop = Shop();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->m_cartScrollBar, nullptr);
    EXPECT_EQ(shop->m_cartScrollBar->m_x, 640 - 15);
    EXPECT_EQ(shop->m_cartScrollBar->m_y, 17);
    EXPECT_EQ(shop->m_cartScrollBar->m_maxPos, 4);
    // A step of -1 moves the cart down by one. Six of them from 0 stop at 4, and the single +1
    // then gives 3 at once, so steps past the end are not stored up.
    const int steps[] = {-1, -1, -1, -1, -1, -1, 1};
    const int expected[] = {1, 2, 3, 4, 4, 4, 3};
    for (size_t i = 0; i < std::size(steps); ++i) {
        // The pointer is over the goods, not the cart or its bar, and the wheel still scrolls the
        // cart.
        Mouse(kShopX + 200, kShopY + 200, 0, 0, steps[i]);
        EXPECT_EQ(shop->m_cartScroll, expected[i]) << i;
        EXPECT_EQ(shop->m_cartScrollBar->GetPos(), expected[i]) << i;
    }
    // The scroll stands at 3 here; a purchase result takes both the cart and its bar back to the
    // top.
    shop->SendMsg(nullptr, UM_CASHBUYRESULT, 1, 2, 0, 0);
    EXPECT_EQ(shop->m_cartScroll, 0);
    EXPECT_EQ(shop->m_cartScrollBar->GetPos(), 0);
}

TEST_F(CashShop, AChosenCategoryStaysLitWhileDisabled) {
    UIpCoinWnd* shop = Shop();
    ASSERT_NE(shop, nullptr);
    for (UIWindow* child : shop->GetChildren()) {
        // Children that are not bitmap buttons, such as the scroll bar, give null and are skipped.
        auto* button = dynamic_cast<UIBitmapButton*>(child);
        if (!button) continue;
        EXPECT_EQ(button->GetBitmapName(UIBitmapButton::BMP_DISABLED),
                  button->GetBitmapName(UIBitmapButton::BMP_HOVER));
    }
}

}  // namespace
