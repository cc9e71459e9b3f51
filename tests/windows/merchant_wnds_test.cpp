// The cart and the player-run shops: what a drop adds or refuses, what the buttons
// post, and the checks of the shop set-up before its opening request.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "session/session.h"
#include "tests/support/case_name.h"
#include "tests/windows/answering_mode.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/window_game_mode.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/shops/economy_windows.h"
#include "windows/common/login_wnd_common.h"
#include "windows/shops/merchant_wnds.h"

namespace {

using tol::test::InAnsweringMode;
using tol::test::MakeItem;
using tol::test::WindowGameMode;

// Sets both price fields to the same amount, so a test does not depend on which of the two a
// window reads.
ITEM_INFO Priced(int index, int id, int type, int count, int price) {
    ITEM_INFO item = MakeItem(index, id, type, count);
    item.m_price = item.m_realPrice = price;
    return item;
}

class MerchantWindows : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // The values are saved before they are changed below, so that no test leaves its chat
        // lines, shop lists or money to the next.
        m_restore.Save(g_session.m_zeny, g_windowMgr.m_pendingChat, g_session.m_vendorItemList,
                       g_session.m_vendorPurchaseList, g_session.m_shopMakeList, g_session.m_myShopItemList,
                       g_session.m_vendingSlots, g_session.m_buyingStoreSlots, g_session.m_arrowIndex);
        g_windowMgr.m_pendingChat.clear();
        g_session.m_vendorItemList.clear();
        g_session.m_vendorPurchaseList.clear();
        g_session.m_shopMakeList.clear();
        g_session.m_myShopItemList.clear();
        // Several rows lean on this amount: an item at 2,000,000 and a buying limit of 2,000,000
        // are both beyond it, and the chat lists print it as 1,000,000.
        g_session.m_zeny = 1000000;
        // No ammunition is worn by default. The cart tests drag the item with index 7, which would
        // be turned away if this held 7.
        g_session.m_arrowIndex = 0;
        // Message boxes are replaced by a plain window, and their texts are kept in order. A test
        // can then check which message was shown, and that no other was, without a real box.
        GetUIWindowSeam().newMessageBox = [this](const char* text, int, int, int, const char*) -> UIWindow* {
            boxes.push_back(text);
            auto* box = new UIWindow;
            box->Create(280, 120);
            return box;
        };
    }
    std::function<UIWindow*(int)> OwnClasses() override { return NewEconomyWindow; }
    std::initializer_list<int> ProbeIds() override {
        // Static for the sake of its array, which the returned list only points at.
        static const std::initializer_list<int> ids = {WID_ITEMDROPCNTWND, WID_EXCHANGEWND, WID_ITEMCOLLECTIONWND,
                                                       WID_ITEMWND};
        return ids;
    }
    // The texts of the pending chat lines, oldest first.
    std::vector<std::string> Chat() const {
        std::vector<std::string> out;
        for (const PendingChatLine& l : g_windowMgr.m_pendingChat) out.push_back(l.text);
        return out;
    }
    // Makes the window and casts it. The result is null both when nothing was made and when the
    // window is of another class, so one assertion covers both.
    template <typename W>
    W* Make(int id) {
        return dynamic_cast<W*>(g_windowMgr.MakeWindow(id));
    }
    static std::vector<int> RequestIds(const WindowGameMode& mode) {
        std::vector<int> ids;
        for (const WindowGameMode::Msg& m : mode.Requests()) ids.push_back(m.msg);
        return ids;
    }

    std::vector<std::string> boxes;
};

// ---- The cart ----

struct CartDropCase {
    const char* name;
    int source;
    bool trading;
    int expectedMsg;  // 0: nothing posted
};
void PrintTo(const CartDropCase& c, std::ostream* out) { *out << c.name; }

class CartDrops : public MerchantWindows, public testing::WithParamInterface<CartDropCase> {};

// Each row drops one piece of the item with index 7 on the cart. An accepted drop posts exactly
// one request with the index and the amount, a refused one posts none, and either way the drag
// ends once.
TEST_P(CartDrops, OnlyInventoryAndStorageMoveIn) {
    const CartDropCase& c = GetParam();
    InAnsweringMode({}, [&](WindowGameMode& mode) {
        auto* cart = Make<UIMerchantItemWnd>(WID_MERCHANTITEMWND);
        ASSERT_NE(cart, nullptr);
        // The window merely has to be open to block the drop; nothing is put into the trade.
        if (c.trading) g_windowMgr.MakeWindow(WID_EXCHANGEWND);
        mode.SetDragItem(c.source, MakeItem(7, 501, 0, 1), 1, -1);
        cart->DragAndDrop(50, 50, nullptr);
        const std::vector<WindowGameMode::Msg> sent = mode.Requests();
        if (c.expectedMsg == 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].msg, c.expectedMsg);
            EXPECT_EQ(sent[0].a, 7);
            EXPECT_EQ(sent[0].b, 1);
        }
        EXPECT_EQ(mode.Count(MM_ENDDRAG), 1);
    });
}

// A drop from the inventory posts MM_CART_TO_INVENTORY_PUT, whatever direction its name suggests.
// The last row repeats that drop with only the trade added, so the trade alone accounts for the
// refusal.
INSTANTIATE_TEST_SUITE_P(Sources, CartDrops,
                         testing::Values(CartDropCase{"FromInventory", DRAG_INVENTORY, false, MM_CART_TO_INVENTORY_PUT},
                                         CartDropCase{"FromStorage", DRAG_STORAGE, false, MM_STORAGE_TO_CART},
                                         CartDropCase{"FromShopGoods", DRAG_SHOPGOODS, false, 0},
                                         CartDropCase{"WhileTrading", DRAG_INVENTORY, true, 0}),
                         tol::test::NameFromLabel(&CartDropCase::name));

TEST_F(MerchantWindows, TheWornAmmunitionStaysOutOfTheCart) {
    InAnsweringMode({}, [&](WindowGameMode& mode) {
        m_restore.Save(g_session.m_inventoryList);
        // This equals the index of the dragged item, which is what marks it as worn.
        g_session.m_arrowIndex = 7;
        g_session.m_inventoryList = {MakeItem(7, 1750, 10, 1)};
        auto* cart = Make<UIMerchantItemWnd>(WID_MERCHANTITEMWND);
        ASSERT_NE(cart, nullptr);
        mode.SetDragItem(DRAG_INVENTORY, MakeItem(7, 1750, 10, 1), 1, -1);
        cart->DragAndDrop(50, 50, nullptr);
        EXPECT_TRUE(mode.Requests().empty());
        // Source 0 means that nothing is being dragged any more. The refusal is told in a box and
        // leaves no chat line.
        EXPECT_EQ(mode.GetDragInfo().source, 0);
        EXPECT_EQ(boxes, (std::vector<std::string>{MsgStr(657)}));
        EXPECT_TRUE(Chat().empty());
    });
}

// The caption takes its numbers from the session's counters and not from the length of the list:
// one entry is in the cart, yet the caption reads 3 of 100. The counters are set first because the
// window builds its caption while it is made.
TEST_F(MerchantWindows, TheCartCountsComeFromTheSession) {
    m_restore.Save(g_session.m_cartCount, g_session.m_cartMaxCount, g_session.m_cartWeight, g_session.m_cartMaxWeight);
    g_session.m_cartCount = 3;
    g_session.m_cartMaxCount = 100;
    g_session.m_cartWeight = 250;
    g_session.m_cartMaxWeight = 8000;
    g_session.m_cartList.push_back(MakeItem(2, 501, 0, 4));
    auto* cart = Make<UIMerchantItemWnd>(WID_MERCHANTITEMWND);
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->m_shownCount, "Num: 3/100 Weight: 250/8000");
    EXPECT_EQ(cart->m_itemList.size(), 1u);
}

// ---- The captions of the list windows and the NPC shop's windows ----

struct TitleCase {
    const char* name;
    int id;
    int width;
    int msg;
};
void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class ListTitles : public MerchantWindows, public testing::WithParamInterface<TitleCase> {};

// The caption sits at (16, 2) over a white copy of itself one pixel right and down, with
// no grey outline around it.
TEST_P(ListTitles, StandOverAWhiteShadow) {
    const TitleCase& c = GetParam();
    UIWindow* w = g_windowMgr.MakeWindow(c.id);
    ASSERT_NE(w, nullptr);
    const UIStaticText* title = nullptr;
    // The title has no field of its own to ask for, so it is found as the static text child
    // standing at (16, 2).
    for (UIWindow* child : w->GetChildren()) {
        auto* text = dynamic_cast<const UIStaticText*>(child);
        if (text && child->m_x == 16 && child->m_y == 2) title = text;
    }
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), MsgStr(c.msg));
    EXPECT_EQ(title->m_w, c.width);
    EXPECT_EQ(title->m_drawShadow, 1);
    EXPECT_EQ(title->m_drawOutline, 0);
}

// Message 168 serves both the sale to a buying store and the sale to an NPC shop; the widths of
// 160 and 90 tell those two apart.
INSTANTIATE_TEST_SUITE_P(Windows, ListTitles,
                         testing::Values(TitleCase{"Cart", WID_MERCHANTITEMWND, 90, 222},
                                         TitleCase{"VendingMirror", WID_MERCHANTMIRRORITEMWND, 150, 232},
                                         TitleCase{"BuyingStoreMirror", WID_BUYINGSTOREMIRRORITEMWND, 150, 1733},
                                         TitleCase{"SaleMirror", WID_BUYINGSTOREMIRRORSELLLISTWND, 150, 1738},
                                         TitleCase{"VendingPurchase", WID_MERCHANTITEMPURCHASEWND, 160, 228},
                                         TitleCase{"BuyingStoreSale", WID_BUYINGSTOREITEMSELLWND, 160, 168},
                                         TitleCase{"OwnVendingShop", WID_MERCHANTITEMMYSHOPWND, 240, 226},
                                         TitleCase{"OwnBuyingStore", WID_BUYINGSTOREITEMMYSHOPWND, 240, 1734},
                                         TitleCase{"NpcShopGoods", WID_ITEMSHOPWND, 70, 167},
                                         TitleCase{"NpcShopPurchase", WID_ITEMPURCHASEWND, 160, 166},
                                         TitleCase{"NpcShopSell", WID_ITEMSELLWND, 90, 168}),
                         tol::test::NameFromLabel(&TitleCase::name));

// ---- Another player's shop and the list picked from it ----

struct PickCase {
    // One drop on the pick list. offered is what the shop has or wants, already what was picked
    // before, and onList what the list must hold afterwards.
    const char* name;
    int mode;     // 0 vending, 1 buying store
    int offered;  // of the shop entry
    int already;  // on the list
    int dragged;
    int price;
    int onList;
    // A number of 0 means that the message is expected as it stands, with nothing put into it.
    std::vector<std::pair<int, int>> chat;  // MsgStr id and its number
};
void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

class PickDrops : public MerchantWindows, public testing::WithParamInterface<PickCase> {};

// Vending and buying stores share one window class. The mode column picks the window id and the
// matching drag source, and the rest of the test is the same for both.
TEST_P(PickDrops, TheListHoldsWhatTheShopOffers) {
    const PickCase& c = GetParam();
    InAnsweringMode({}, [&](WindowGameMode& mode) {
        const int wnd = c.mode ? WID_BUYINGSTOREITEMSELLWND : WID_MERCHANTITEMPURCHASEWND;
        auto* list = Make<UIMerchantItemPurchaseWnd>(wnd);
        ASSERT_NE(list, nullptr);
        g_session.m_vendorItemList.push_back(Priced(3, 501, 0, c.offered, c.price));
        // Filled only after the window is made, because making it empties this list and the entry
        // would be lost.
        if (c.already) g_session.m_vendorPurchaseList.push_back(Priced(3, 501, 0, c.already, c.price));
        mode.SetDragItem(c.mode ? DRAG_BUYSELLMIRROR : DRAG_VENDOR, Priced(3, 501, 0, c.dragged, c.price), c.dragged,
                         -1);
        list->SendMsg(nullptr, UM_DROPITEM, 0, 0, 0, 0);
        EXPECT_EQ(g_session.GetVendorPurchaseItemAmount(3), c.onList);
        std::vector<std::string> expected;
        for (const auto& [id, n] : c.chat) expected.push_back(n ? FormatIntArg(MsgStr(id), n) : MsgStr(id));
        EXPECT_EQ(Chat(), expected);
        EXPECT_EQ(mode.Count(MM_ENDDRAG), 1);
    });
}

// Amounts are cut to fit: 7 for a store wanting 5 leave 5, 1 and 9 more of 4 offered leave 4, and
// 15000 with 20000 more stop at 30000 although 40000 are offered. Money is different: 3000 pieces
// at 2,000,000 come to 6,000,000,000, and the drop is refused whole with nothing on the list.
INSTANTIATE_TEST_SUITE_P(Drops, PickDrops,
                         testing::Values(PickCase{"SellingSevenToAStoreWantingFive", 1, 5, 0, 7, 10, 5, {{1739, 5}}},
                                         PickCase{"BuyingMoreThanOffered", 0, 4, 1, 9, 10, 4, {{1706, 4}}},
                                         PickCase{"PlainPurchase", 0, 10, 0, 3, 10, 3, {}},
                                         PickCase{
                                             "ThirtyThousandAtMost", 0, 40000, 15000, 20000, 1, 30000, {{1704, 30000}}},
                                         // The price times the amount passes the int range: too dear, never cheap.
                                         PickCase{"TooDearForTheZeny", 0, 3000, 0, 3000, 2000000, 0, {{55, 0}}}),
                         tol::test::NameFromLabel(&PickCase::name));

// The limit is given to the shop window but enforced by the sale window. 11 pieces at 100 come to
// 1100, above the 1000 allowed, so OK shows a box, posts nothing and leaves the sale open for a
// change.
TEST_F(MerchantWindows, ASaleAboveTheStoresLimitIsRefused) {
    InAnsweringMode({}, [&](WindowGameMode& mode) {
        auto* store = Make<UIMerchantItemShopWnd>(WID_BUYINGSTOREITEMSHOPWND);
        ASSERT_NE(store, nullptr);
        store->SendMsg(nullptr, UM_SETLIMITZENY, 1000, 0, 0, 0);
        auto* sale = Make<UIMerchantItemPurchaseWnd>(WID_BUYINGSTOREITEMSELLWND);
        g_session.m_vendorPurchaseList.push_back(Priced(1, 501, 0, 11, 100));
        // The entry went straight into the session, so the window has to be told to read the list
        // again.
        sale->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
        sale->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_EQ(boxes, (std::vector<std::string>{MsgStr(1740)}));
        EXPECT_TRUE(mode.Requests().empty());
        EXPECT_NE(g_windowMgr.GetWindow(WID_BUYINGSTOREITEMSELLWND), nullptr);
    });
}

// OK first posts the purchase with the two ids given through UM_SETNAID and then the closing of
// the shop windows. The order matters to whoever handles the purchase, since the picked list is
// empty once the windows are gone.
TEST_F(MerchantWindows, BuyingPostsBothIdsAndClosesTheShop) {
    InAnsweringMode({}, [&](WindowGameMode& mode) {
        Make<UIMerchantItemShopWnd>(WID_MERCHANTITEMSHOPWND);
        auto* list = Make<UIMerchantItemPurchaseWnd>(WID_MERCHANTITEMPURCHASEWND);
        list->SendMsg(nullptr, UM_SETNAID, 2000001, 77, 0, 0);
        g_session.m_vendorPurchaseList.push_back(Priced(1, 501, 0, 1, 100));
        list->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        const std::vector<WindowGameMode::Msg> sent = mode.Requests();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].msg, MM_REQ_BUY_FROM_VENDOR);
        EXPECT_EQ(sent[0].a, 2000001);
        EXPECT_EQ(sent[0].b, 77);
        EXPECT_EQ(sent[1].msg, MM_CLOSE_SHOPWINDOWS);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_MERCHANTITEMSHOPWND), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_MERCHANTITEMPURCHASEWND), nullptr);
        EXPECT_TRUE(g_session.m_vendorPurchaseList.empty());
    });
}

TEST_F(MerchantWindows, TheTotalIsSummedInSixtyFourBits) {
    // Added before the window exists, to show that a leftover pick does not survive the making of
    // it.
    g_session.m_vendorPurchaseList.push_back(Priced(1, 501, 0, 3, 1500));
    auto* list = Make<UIMerchantItemPurchaseWnd>(WID_MERCHANTITEMPURCHASEWND);
    ASSERT_NE(list, nullptr);
    // Making the window empties the list it shows.
    EXPECT_EQ(list->m_shownTotal, "Total : 0 Zeny");
    g_session.m_vendorPurchaseList.push_back(Priced(1, 501, 0, 3, 1500));
    g_session.m_vendorPurchaseList.push_back(Priced(2, 502, 0, 30000, 99990000));
    list->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
    // 3 times 1500 is 4500, and 30000 times 99,990,000 is 2,999,700,000,000. The LL keeps the
    // expected value itself from overflowing int. Total() returns the true sum, while the caption
    // stops at the largest 32-bit value, 2,147,483,647.
    EXPECT_EQ(list->Total(), 4500 + 30000LL * 99990000);
    EXPECT_EQ(list->m_shownTotal, "Total : 2,147,483,647 Zeny");
}

// ---- The player's own shop ----

TEST_F(MerchantWindows, ClosingTheOwnShopPostsItsClosingRequest) {
    // Each of the two own shop windows has its own closing request. It must come before the
    // general closing of the shop windows, and the session's list of goods must be empty
    // afterwards.
    struct Row {
        int id;
        int closing;
    };
    for (const Row& row :
         {Row{WID_MERCHANTITEMMYSHOPWND, MM_CLOSE_VENDING}, Row{WID_BUYINGSTOREITEMMYSHOPWND, MM_CLOSE_BUYINGSTORE}}) {
        SCOPED_TRACE(row.id);
        InAnsweringMode({}, [&](WindowGameMode& mode) {
            // Added in each round, since closing the shop in the round before has emptied the
            // list.
            g_session.m_myShopItemList.push_back(Priced(1, 501, 0, 1, 10));
            UIWindow* own = g_windowMgr.MakeWindow(row.id);
            ASSERT_NE(own, nullptr);
            own->SendMsg(nullptr, UM_COMMAND, ID_SYS_CLOSE, 0, 0, 0);
            EXPECT_EQ(RequestIds(mode), (std::vector<int>{row.closing, MM_CLOSE_SHOPWINDOWS}));
            EXPECT_EQ(g_windowMgr.GetWindow(row.id), nullptr);
            EXPECT_TRUE(g_session.m_myShopItemList.empty());
        });
    }
}

TEST_F(MerchantWindows, TheOwnShopTitleNamesTheShop) {
    InAnsweringMode({}, [&](WindowGameMode& mode) {
        // The shop's name comes from the game mode, so it is set before the window is made and
        // told its shop mode. The caption then joins message 226, a colon and the name.
        mode.m_shopTitle = "Cheap potions";
        auto* own = Make<UIMerchantItemMyShopWnd>(WID_MERCHANTITEMMYSHOPWND);
        ASSERT_NE(own, nullptr);
        own->SendMsg(nullptr, UM_SETSHOPMODE, 0, 0, 0, 0);
        EXPECT_EQ(own->m_shownTitle, std::string(MsgStr(226)) + " : Cheap potions");
    });
}

// ---- The set-up windows ----

class ShopSetup : public MerchantWindows {
protected:
    // The slot count goes into the session first, because the set-up reads it while it is being
    // made. Buying() does the same with its own count.
    UIMerchantShopMakeWnd* Vending(int slots) {
        g_session.m_vendingSlots = slots;
        return Make<UIMerchantShopMakeWnd>(WID_MERCHANTSHOPMAKEWND);
    }
    UIMerchantShopMakeWnd* Buying(int slots) {
        g_session.m_buyingStoreSlots = slots;
        return Make<UIMerchantShopMakeWnd>(WID_BUYINGSTOREMAKEWND);
    }
};

TEST_F(ShopSetup, MakingTheSetupMakesItsMirrorOfTheCart) {
    g_session.m_cartList.push_back(MakeItem(4, 501, 0, 9));
    // 20 slots are more than the set-up has room for, so the count is cut to kVendingSlots.
    UIMerchantShopMakeWnd* setup = Vending(20);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->m_slotCount, UIMerchantShopMakeWnd::kVendingSlots);
    // Nothing here asks for the mirror window. The set-up opens it by itself, already showing the
    // one item in the cart.
    auto* mirror = dynamic_cast<UIMerchantMirrorItemWnd*>(g_windowMgr.GetWindow(WID_MERCHANTMIRRORITEMWND));
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->m_itemList.size(), 1u);
}

// 15000 on the list and 20000 more would make 35000. The list stops at 30000, so 15000 of the
// dragged pieces are added and a chat line names the limit, though the cart holds enough for all
// of them.
TEST_F(ShopSetup, TwentyThousandOntoFifteenThousandAddsFifteenThousand) {
    InAnsweringMode({}, [&](WindowGameMode& mode) {
        g_session.m_cartList.push_back(MakeItem(5, 501, 0, 30000));
        UIMerchantShopMakeWnd* setup = Vending(13);
        ASSERT_NE(setup, nullptr);
        g_session.m_shopMakeList.push_back(MakeItem(5, 501, 0, 15000));
        mode.SetDragItem(DRAG_VENDMIRROR, MakeItem(5, 501, 0, 20000), 20000, -1);
        setup->SendMsg(nullptr, UM_DROPITEM, 0, 0, 0, 0);
        EXPECT_EQ(g_session.GetShopMakeItemAmount(5), 30000);
        EXPECT_EQ(Chat(), (std::vector<std::string>{FormatIntArg(MsgStr(1705), 30000)}));
    });
}

// With 13 slots and 13 entries, the item with index 14 finds no room. Index 3 is already on the
// list, so its drop needs no new slot and raises its count from 1 to 2. The cart holds 2 of each,
// enough for that second piece.
TEST_F(ShopSetup, AFullSetupTakesOnlyWhatStacks) {
    InAnsweringMode({}, [&](WindowGameMode& mode) {
        for (int index = 1; index <= 14; ++index) g_session.m_cartList.push_back(MakeItem(index, 500 + index, 0, 2));
        UIMerchantShopMakeWnd* setup = Vending(13);
        ASSERT_NE(setup, nullptr);
        for (int index = 1; index <= 13; ++index)
            g_session.m_shopMakeList.push_back(MakeItem(index, 500 + index, 0, 1));
        mode.SetDragItem(DRAG_VENDMIRROR, MakeItem(14, 514, 0, 1), 1, -1);
        setup->SendMsg(nullptr, UM_DROPITEM, 0, 0, 0, 0);
        EXPECT_EQ(g_session.GetShopMakeItemAmount(14), 0);
        mode.SetDragItem(DRAG_VENDMIRROR, MakeItem(3, 503, 0, 1), 1, -1);
        setup->SendMsg(nullptr, UM_DROPITEM, 0, 0, 0, 0);
        EXPECT_EQ(g_session.GetShopMakeItemAmount(3), 2);
        EXPECT_EQ(g_session.m_shopMakeList.size(), 13u);
    });
}

struct PriceCase {
    const char* name;
    // Handed to the answering mode, which gives them to the questions the set-up asks.
    std::deque<int> answers;
    bool opened;
};
void PrintTo(const PriceCase& c, std::ostream* out) { *out << c.name; }

class PriceOverTheCap : public ShopSetup, public testing::WithParamInterface<PriceCase> {};

// A price above the cap leads to one question. Yes opens the shop, at the cap and not at the typed
// price; No opens nothing and writes nothing to the chat.
TEST_P(PriceOverTheCap, IsAskedAndSoldAtTheCap) {
    const PriceCase& c = GetParam();
    InAnsweringMode(c.answers, [&](WindowGameMode& mode) {
        g_session.m_cartList.push_back(MakeItem(5, 501, 0, 1));
        UIMerchantShopMakeWnd* setup = Vending(3);
        ASSERT_NE(setup, nullptr);
        g_session.m_shopMakeList.push_back(MakeItem(5, 501, 0, 1));
        setup->m_titleEdit->SetText("shop");
        // Typed with separators, which the price check accepts.
        setup->m_priceEdits[0]->SetText("150,000,000");
        setup->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_EQ(boxes, (std::vector<std::string>{MsgStr(920)}));
        EXPECT_EQ(mode.Count(MM_REQ_OPENSTORE), c.opened ? 1 : 0);
        const std::vector<std::string> chat = Chat();
        if (!c.opened) {
            EXPECT_TRUE(chat.empty());
            return;
        }
        // The four lines are the heading, the one item, the money held and the closing rule.
        ASSERT_EQ(chat.size(), 4u);
        EXPECT_EQ(chat[0], "======================  SALE LIST  ======================");
        // The line must show 99,990,000 although 150,000,000 was typed. Only this part is searched
        // for, so the item's name and the padding may change.
        EXPECT_NE(chat[1].find("  :  99,990,000  Zeny"), std::string::npos) << chat[1];
        EXPECT_EQ(chat[2], "                                          Current Zeny : 1,000,000 Z");
        EXPECT_EQ(g_windowMgr.GetWindow(WID_MERCHANTSHOPMAKEWND), nullptr);
    });
}

INSTANTIATE_TEST_SUITE_P(Answers, PriceOverTheCap,
                         testing::Values(PriceCase{"Yes", {ID_YES}, true}, PriceCase{"No", {ID_NO}, false}),
                         tol::test::NameFromLabel(&PriceCase::name));

// The three texts typed into the set-up and the message they lead to.
struct BuyingSetupCase {
    const char* name;
    const char* price;
    const char* amount;
    const char* limit;
    int box;  // MsgStr id; 0: the store opens
};
void PrintTo(const BuyingSetupCase& c, std::ostream* out) { *out << c.name; }

class BuyingSetupChecks : public ShopSetup, public testing::WithParamInterface<BuyingSetupCase> {};

// Starts from one wanted item and fills the first row's edits along with the title and limit. A
// refusal must show exactly one box and post no opening request; the good row must post one and
// show none.
TEST_P(BuyingSetupChecks, RefuseWithTheirMessage) {
    const BuyingSetupCase& c = GetParam();
    InAnsweringMode({}, [&](WindowGameMode& mode) {
        UIMerchantShopMakeWnd* setup = Buying(5);
        ASSERT_NE(setup, nullptr);
        const ITEM_INFO wanted = MakeItem(1, 501, 0, 5000);
        g_session.m_shopMakeList.push_back(wanted);
        setup->m_titleEdit->SetText("store");
        setup->m_priceEdits[0]->SetText(c.price);
        setup->m_amountEdits[0]->SetText(c.amount);
        setup->m_limitEdit->SetText(c.limit);
        setup->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        if (c.box == 0) {
            EXPECT_TRUE(boxes.empty());
            ASSERT_EQ(mode.Count(MM_REQ_OPENBUYINGSTORE), 1);
            // The limit travels as the third argument and as a number: the typed "5,000" arrives
            // as 5000.
            EXPECT_EQ(mode.Requests()[0].c, 5000);
            return;
        }
        const std::string name = wanted.GetFullName();
        const std::string text = MsgStr(c.box);
        // Some of the messages have a place for the item's name and some do not, so the expected
        // text is built according to the message itself.
        const bool named = text.find("%s") != std::string::npos;
        EXPECT_EQ(boxes, (std::vector<std::string>{named ? FormatTextArg(text, name) : text}));
        EXPECT_EQ(mode.Count(MM_REQ_OPENBUYINGSTORE), 0);
    });
}

// The wanted entry already has a count of 5000, so typing 5000 more makes 10000, one past the 9999
// allowed, while 10 passes. The limit of 2,000,000 fails because only 1,000,000 is held. "1x"
// falls to the number check and its message 602 and is not read as 1.
INSTANTIATE_TEST_SUITE_P(Checks, BuyingSetupChecks,
                         testing::Values(BuyingSetupCase{"AmountPastNineThousandNineHundredNinetyNine", "100", "5000",
                                                         "5000", 1728},
                                         BuyingSetupCase{"NoPrice", "0", "10", "5000", 1725},
                                         BuyingSetupCase{"PriceNotANumber", "1x", "10", "5000", 602},
                                         BuyingSetupCase{"NoAmount", "100", "0", "5000", 1727},
                                         BuyingSetupCase{"LimitAboveTheZeny", "100", "10", "2000000", 1731},
                                         BuyingSetupCase{"Opens", "100", "10", "5,000", 0}),
                         tol::test::NameFromLabel(&BuyingSetupCase::name));

// Cancel posts the same message as opening does, but with 0 as its second argument. A handler has
// to look at that argument and must not take the message alone as an opening.
TEST_F(ShopSetup, CancelSendsTheClosingForm) {
    struct Row {
        int id;
        int msg;
    };
    for (const Row& row :
         {Row{WID_MERCHANTSHOPMAKEWND, MM_REQ_OPENSTORE}, Row{WID_BUYINGSTOREMAKEWND, MM_REQ_OPENBUYINGSTORE}}) {
        SCOPED_TRACE(row.id);
        InAnsweringMode({}, [&](WindowGameMode& mode) {
            UIWindow* setup = g_windowMgr.MakeWindow(row.id);
            ASSERT_NE(setup, nullptr);
            setup->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0, 0);
            ASSERT_EQ(RequestIds(mode), (std::vector<int>{row.msg}));
            // Only the first request is looked at, as the assertion above has shown that it is the
            // sole one.
            EXPECT_EQ(mode.Requests()[0].b, 0);
            EXPECT_EQ(g_windowMgr.GetWindow(row.id), nullptr);
        });
    }
}

TEST_F(ShopSetup, TheBuyListFramesOneLinePerWantedItem) {
    g_session.m_shopMakeList.push_back(Priced(1, 501, 0, 12000, 150000000));
    g_session.m_shopMakeList.push_back(Priced(2, 502, 0, 5, 10));
    // A static function that reads the session's list, so it needs no window. Two wanted items
    // give five lines: the heading, one line for each item, the money held and the closing rule.
    UIMerchantShopMakeWnd::PrintBuyList();
    const std::vector<std::string> chat = Chat();
    ASSERT_EQ(chat.size(), 5u);
    EXPECT_EQ(chat[0], "======================  BUY LIST  ======================");
    EXPECT_EQ(chat[3], "                                          Current Zeny : 1,000,000 Z");
    EXPECT_EQ(chat[4], "============================ ============================");
}

struct SetupHitCase {
    const char* name;
    int x, y;
    // Counted from 0 in the shop list, not in rows of the screen; without scrolling the two are
    // the same.
    int entry;  // list position, -1: none
};
void PrintTo(const SetupHitCase& c, std::ostream* out) { *out << c.name; }

class SetupHits : public ShopSetup, public testing::WithParamInterface<SetupHitCase> {};

// Four visible rows from y 44 in steps of 32; only the icon column answers.
TEST_P(SetupHits, OnlyTheIconColumnOfARowFindsItsEntry) {
    const SetupHitCase& c = GetParam();
    UIMerchantShopMakeWnd* setup = Vending(13);
    ASSERT_NE(setup, nullptr);
    // Five entries, one more than can be seen, so that a miss below the fourth row is due to the
    // row limit and not to the end of the list.
    for (int index = 1; index <= 5; ++index) g_session.m_shopMakeList.push_back(MakeItem(index, 500 + index, 0, 1));
    setup->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
    const ITEM_INFO* found = setup->EntryAt(c.x, c.y);
    if (c.entry < 0) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    ASSERT_NE(found, nullptr);
    // The items were given the indexes 1 to 5, so the entry at position 0 has index 1.
    EXPECT_EQ(found->m_itemIndex, c.entry + 1);
}

// The second row begins at 44 + 32 = 76. The fourth ends at 44 + 4 * 32 - 1 = 171, and 172 is
// already outside. Sideways 34 still hits, while 35 and the edge at 0 do not. Above the first row,
// y 30 still finds entry 0 but 26 does not.
INSTANTIATE_TEST_SUITE_P(
    Points, SetupHits,
    testing::Values(SetupHitCase{"AboveTheFirstRowStillFindsIt", 10, 30, 0},
                    SetupHitCase{"TopOfTheNameStrip", 10, 26, -1}, SetupHitCase{"SecondRow", 34, 76, 1},
                    SetupHitCase{"RightOfTheIcon", 35, 76, -1}, SetupHitCase{"LeftEdge", 0, 76, -1},
                    SetupHitCase{"LastVisibleRow", 20, 171, 3}, SetupHitCase{"BelowTheVisibleRows", 20, 172, -1}),
    tol::test::NameFromLabel(&SetupHitCase::name));

// The edits first stand 18 pixels apart, where the making puts them; drawing then places them on
// the 32-pixel rows. After scrolling by one, slot 1 is on the top row at y 54 and slot 4 on the
// last at 54 + 96 = 150. Slot 0 is now row -1, so it goes 340 pixels to the right, out of the
// window, where it cannot be clicked.
TEST_F(ShopSetup, EditsFollowTheScrollAndHiddenRowsMoveAside) {
    UIMerchantShopMakeWnd* setup = Buying(5);
    ASSERT_NE(setup, nullptr);
    const int w = setup->m_w;
    EXPECT_EQ(setup->m_priceEdits[2]->m_y, 40 + 18 * 2);
    EXPECT_EQ(setup->m_amountEdits[2]->m_x, w - 201);
    setup->SendMsg(nullptr, UM_SCROLL, 1, 0, 0, 0);
    // The places checked below are those the drawing gives the edits, so it has to run after the
    // scroll message.
    setup->OnDraw();
    struct Row {
        int slot;
        int x, y;
    };
    for (const Row& row : {Row{0, w - 89 + 340, 54 - 32}, Row{1, w - 89, 54}, Row{4, w - 89, 54 + 3 * 32}}) {
        SCOPED_TRACE(row.slot);
        EXPECT_EQ(setup->m_priceEdits[row.slot]->m_x, row.x);
        EXPECT_EQ(setup->m_priceEdits[row.slot]->m_y, row.y);
        EXPECT_EQ(setup->m_amountEdits[row.slot]->m_x, row.x - 102);
    }
}

// The server's vending grant (0x012d, its slot count at 2) as it comes off the wire:
// the set-up it opens draws its rows without touching an edit it does not hold.
struct GrantCase {
    const char* name;
    std::vector<uint8_t> packet;
    int slots;
};
void PrintTo(const GrantCase& c, std::ostream* out) { *out << c.name; }

class VendingGrantDraws : public ShopSetup, public testing::WithParamInterface<GrantCase> {};

// Passes the packet through the real game mode, so the reading of the count, the opening of the
// window and the cut to its limits are tested together.
TEST_P(VendingGrantDraws, WithinItsEdits) {
    // Cleared first, so that a right slot count can come only from the packet.
    g_session.m_vendingSlots = 0;
    CGameMode mode;
    mode.DispatchZonePacket(GetParam().packet.data(), GetParam().packet.size());
    auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.GetWindow(WID_MERCHANTSHOPMAKEWND));
    ASSERT_NE(setup, nullptr);
    // An assertion and not an expectation, because the loop below uses this count to index the
    // edits.
    ASSERT_EQ(setup->m_slotCount, GetParam().slots);
    ASSERT_NE(setup->m_scrollBar, nullptr);
    // Taken before the drawing, which is the step that moves the edits.
    const int barX = setup->m_scrollBar->m_x, barY = setup->m_scrollBar->m_y;
    setup->OnDraw();
    const int w = setup->m_w;
    for (int i = 0; i < GetParam().slots; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(setup->m_priceEdits[i], nullptr);
        // Only the first four slots are visible without scrolling. From the fifth on, the edits
        // are pushed 340 pixels to the right.
        EXPECT_EQ(setup->m_priceEdits[i]->m_x, w - 89 + (i < 4 ? 0 : 340));
    }
    // The scroll bar lies past the amount edits: it stays where it was.
    EXPECT_EQ(setup->m_scrollBar->m_x, barX);
    EXPECT_EQ(setup->m_scrollBar->m_y, barY);
}

// Numbers stand low byte first, so 0x2d 0x01 is 0x012d and 0xf6 0x00 is 246. The slot count is
// signed: 0xfe 0xff is -2. The window keeps the count between 3 and 13, so 246 gives 13 and -2
// gives 3.
INSTANTIATE_TEST_SUITE_P(Packets, VendingGrantDraws,
                         testing::Values(GrantCase{"Three", {0x2d, 0x01, 0x03, 0x00}, 3},
                                         GrantCase{"Nine", {0x2d, 0x01, 0x09, 0x00}, 9},
                                         GrantCase{"Thirteen", {0x2d, 0x01, 0x0d, 0x00}, 13},
                                         GrantCase{"TwoHundredFortySix", {0x2d, 0x01, 0xf6, 0x00}, 13},
                                         GrantCase{"Negative", {0x2d, 0x01, 0xfe, 0xff}, 3}),
                         tol::test::NameFromLabel(&GrantCase::name));

struct BlankPriceCase {
    const char* name;
    int serviceType;
    const char* blank;  // the unused slot's price edit
    bool opened;
};
void PrintTo(const BlankPriceCase& c, std::ostream* out) { *out << c.name; }

class BlankPrices : public ShopSetup, public testing::WithParamInterface<BlankPriceCase> {};

// The first slot holds an item with a proper price, the second has no item. What stands in the
// second slot's edit still decides whether the shop opens, as the number check also covers slots
// without goods.
TEST_P(BlankPrices, ReadAsNoPriceOrRefused) {
    const BlankPriceCase& c = GetParam();
    // The service type is a global, so it is saved before the change to keep the other tests on
    // theirs.
    m_restore.Save(g_serviceType);
    g_serviceType = static_cast<ServiceType>(c.serviceType);
    InAnsweringMode({}, [&](WindowGameMode& mode) {
        g_session.m_cartList.push_back(MakeItem(5, 501, 0, 1));
        UIMerchantShopMakeWnd* setup = Vending(3);
        ASSERT_NE(setup, nullptr);
        g_session.m_shopMakeList.push_back(MakeItem(5, 501, 0, 1));
        setup->m_titleEdit->SetText("shop");
        setup->m_priceEdits[0]->SetText("100");
        setup->m_priceEdits[1]->SetText(c.blank);
        setup->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_EQ(mode.Count(MM_REQ_OPENSTORE), c.opened ? 1 : 0);
        if (c.opened)
            EXPECT_TRUE(boxes.empty());
        else
            EXPECT_EQ(boxes, (std::vector<std::string>{MsgStr(602)}));
    });
}

// The same two blanks pass under service type 0 and are refused under 2. Under 2, an empty edit
// and a plain "0" pass, while text without a digit, such as blanks or a lone separator, gets
// message 602.
INSTANTIATE_TEST_SUITE_P(Services, BlankPrices,
                         testing::Values(BlankPriceCase{"BlanksReadAsZero", 0, "  ", true},
                                         BlankPriceCase{"EmptyReadsAsZero", 2, "", true},
                                         BlankPriceCase{"BlanksFailTheNumberCheckInServiceTwo", 2, "  ", false},
                                         BlankPriceCase{"SeparatorsFailTheNumberCheckInServiceTwo", 2, ",", false},
                                         BlankPriceCase{"ADigitPassesInServiceTwo", 2, "0", true}),
                         tol::test::NameFromLabel(&BlankPriceCase::name));

// The widths are those of the drawn texts in pixels. columnWidth is the widest price column of the
// list and can differ from this row's own priceWidth.
struct ShopRowCase {
    const char* name;
    bool buying;
    int zWidth, priceWidth, wantedWidth, columnWidth;
    ShopRowPlaces expected;
};
void PrintTo(const ShopRowCase& c, std::ostream* out) { *out << c.name; }

class ShopRows : public testing::TestWithParam<ShopRowCase> {};

// A 280-wide shop: "Z" ends at 262, the price before it; a buying store's amount
// ends where the widest price column begins; the name takes what is left from 76.
TEST_P(ShopRows, PlaceTheirTextsFromTheRightEdge) {
    const ShopRowCase& c = GetParam();
    const ShopRowPlaces got = PlaceShopRow(280, c.buying, c.zWidth, c.priceWidth, c.wantedWidth, c.columnWidth);
    EXPECT_EQ(got.zX, c.expected.zX);
    EXPECT_EQ(got.priceX, c.expected.priceX);
    // A vending row has no wanted amount, so its place is left unchecked and the 0 in those rows
    // means nothing.
    if (c.buying) {
        EXPECT_EQ(got.wantedX, c.expected.wantedX);
    }
    EXPECT_EQ(got.nameWidth, c.expected.nameWidth);
}

// "Z" starts at 262 - 7 = 255 and a price of 50 at 205, which leaves 205 - 76 = 129 for the name.
// In a buying store the amount starts at 262 - 80 - 30 = 152, leaving 76. A price 120 wide starts
// at 135, left of the amount, so the name ends there and gets 59. A price 200 wide starts at 55,
// before the name does, and the width becomes 0, never negative.
INSTANTIATE_TEST_SUITE_P(Modes, ShopRows,
                         testing::Values(ShopRowCase{"Vending", false, 7, 50, 0, 80, {255, 205, 0, 129}},
                                         ShopRowCase{"BuyingStore", true, 7, 50, 30, 80, {255, 205, 152, 76}},
                                         ShopRowCase{"BuyingStoreLongPrice", true, 7, 120, 30, 80, {255, 135, 152, 59}},
                                         ShopRowCase{"NoRoomLeft", false, 7, 200, 0, 80, {255, 55, 0, 0}}),
                         tol::test::NameFromLabel(&ShopRowCase::name));

// Checks both sides of the cap: 99,990,001 is already cut, while 99,990,000 is shown as it is.
// Prices below it only gain their separators.
TEST(ShopListPrice, PricesPastTheCapShowTheCap) {
    EXPECT_EQ(ShopListPrice(150000000), "99,990,000");
    EXPECT_EQ(ShopListPrice(99990001), "99,990,000");
    EXPECT_EQ(ShopListPrice(99990000), "99,990,000");
    EXPECT_EQ(ShopListPrice(1500), "1,500");
}

}  // namespace
