// The NPC shop's goods, purchase and sell windows: what a drop adds, what is refused
// and what the buttons post.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "session/session.h"
#include "tests/game/game_fixture.h"
#include "tests/support/case_name.h"
#include "tests/ui/controls/control_fixture.h"
#include "tests/windows/answering_mode.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/window_game_mode.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/shops/economy_windows.h"
#include "windows/common/login_wnd_common.h"
#include "platform/text/cp949_literal.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "windows/shops/shop_wnds.h"

using namespace tol::text::literals;

namespace {

using tol::test::InAnsweringMode;
using tol::test::InGameMode;
using tol::test::WindowGameMode;

// One row of goods as a shop offers it: identified, with the list price and the price really asked
// set alike, and with index -1 because it stands in no inventory slot. The id also becomes the
// name, so 501 can be looked up as "501".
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

// The economy windows are the real ones; the count, exchange and item change windows are probes.
// Message boxes and chat lines are recorded, so a test can compare just what the player was told.
class ShopWindows : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // Saved before the lines below change them. The window seam has to be among them, because
        // its lambda captures this fixture.
        m_restore.Save(g_session.m_zeny, g_session.m_cashPoints, g_session.m_secondPoints, g_windowMgr.m_pendingChat,
                       g_noAskItemCount, g_loginSite, GetUIWindowSeam());
        g_loginSite = LoginSite::Direct;
        // Keeps the text and hands back a plain window, so the caller gets a real window to work
        // with and not null. The box answers nothing by itself; the tests that need an answer
        // queue one in the mode.
        GetUIWindowSeam().newMessageBox = [this](const char* text, int, int, int, const char*) -> UIWindow* {
            boxes.push_back(text);
            auto* box = new UIWindow;
            box->Create(280, 120);
            return box;
        };
        g_windowMgr.m_pendingChat.clear();
        // The purchase cases depend on this sum: 1,000,000 lies between the cost of a capped
        // amount and that of the same amount before the cap.
        g_session.m_zeny = 1000000;
    }
    std::function<UIWindow*(int)> OwnClasses() override { return NewEconomyWindow; }
    std::initializer_list<int> ProbeIds() override {
        static const std::initializer_list<int> ids = {WID_ITEMDROPCNTWND, WID_EXCHANGEWND,
                                                       WID_ITEMPARAMCHANGEDISPLAYWND};
        return ids;
    }
    // Only the texts, in the order they were added, so a comparison checks both the wording and
    // the order of the lines.
    std::vector<std::string> Chat() const {
        std::vector<std::string> out;
        for (const PendingChatLine& l : g_windowMgr.m_pendingChat) out.push_back(l.text);
        return out;
    }
    UIItemPurchaseWnd* Purchase() {
        return dynamic_cast<UIItemPurchaseWnd*>(g_windowMgr.MakeWindow(WID_ITEMPURCHASEWND));
    }
    UIItemShopWnd* Goods22() { return dynamic_cast<UIItemShopWnd*>(g_windowMgr.MakeWindow(WID_ITEMSHOPWND)); }
    // The purchase list of the cash shop as its packet opens it.
    UIItemPurchaseWnd* CashPurchase() {
        UIItemPurchaseWnd* purchase = Purchase();
        // For the purchase window the first argument turns the cash mode on. The goods window
        // takes the sell flag first and the cash flag second, so the two calls aren't
        // interchangeable.
        if (purchase) purchase->SendMsg(nullptr, UM_SETSHOPMODE, 1, 0, 0, 0);
        return purchase;
    }
    // The texts of the message boxes asked for, oldest first.
    std::vector<std::string> boxes;
};

// One drop on the purchase list: what is there already, what is dragged, and what must be listed
// and said afterwards.
struct PurchaseCase {
    const char* name;
    int listed;  // already on the list
    int dragged;
    // The price of one piece, not of the amount dragged.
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
        // With 0 listed no row is added at all, so the drop meets an empty list and not a row of
        // amount zero.
        if (c.listed) g_session.AddPurchaseItem(Goods(501, c.type, c.price, c.listed));
        UIItemPurchaseWnd* purchase = Purchase();
        ASSERT_NE(purchase, nullptr);
        // The item itself carries an amount of 1; the amount dragged travels beside it, and that
        // is what the drop has to add.
        mode.SetDragItem(DRAG_SHOPGOODS, Goods(501, c.type, c.price, 1), c.dragged, -1);
        purchase->SendMsg(nullptr, UM_DROPITEM, 0, 0, 0, 0);
        EXPECT_EQ(g_session.GetPurchaseItemAmountByName("501"), c.onList);
        std::vector<std::string> expected;
        // Message 1704 names the cap, so its expected text is built with 30000; the other messages
        // are compared as they stand.
        for (int id : c.chat) expected.push_back(id == 1704 ? FormatIntArg(MsgStr(1704), 30000) : MsgStr(id));
        EXPECT_EQ(Chat(), expected);
        // The drag ends exactly once, in the refused cases as well, or the item would stay on the
        // cursor.
        EXPECT_EQ(mode.Count(MM_ENDDRAG), 1);
    });
}

// With a million zeny, 15000 listed and 20000 dragged at 30 each make 35000 pieces for 1,050,000,
// too dear, though the capped 30000 would cost just 900,000. Both lines then appear and the list
// stays at 15000. The last case asks for 29000 * 2,000,000,000, far beyond 32 bits, so the product
// needs a wider type. Type 4 is equipment, of which a second piece is refused.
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
    // Listed before the window is made, so the total must be worked out on opening: 3 * 1500 gives
    // 4,500.
    g_session.AddPurchaseItem(Goods(501, 0, 1500, 3));
    UIItemPurchaseWnd* purchase = Purchase();
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->m_shownTotal, "Total : 4,500 Zeny");
    // A total above the largest 32-bit value is shown as that value, so it neither wraps nor turns
    // negative.
    EXPECT_EQ(ShopTotalText(5000000000LL, false), "Total : 2,147,483,647 Zeny");
}

TEST_F(ShopWindows, BuyPostsTheListAndEmptiesTheShop) {
    InGameMode([&](WindowGameMode& mode) {
        g_session.AddPurchaseItem(Goods(501, 0, 10, 2));
        UIItemPurchaseWnd* purchase = Purchase();
        purchase->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        // The order counts: the request to buy is posted first and the shop is closed after it. By
        // the end the purchase list is empty.
        EXPECT_EQ(mode.Ids(), (std::vector<int>{MM_REQ_BUY, MM_CLOSE_SHOPWINDOWS}));
        EXPECT_EQ(g_session.GetPurchaseItemCount(), 0);
    });
}

TEST_F(ShopWindows, ASellListThatNoLongerMatchesIsNotSent) {
    InGameMode([&](WindowGameMode& mode) {
        ITEM_INFO held = Goods(501, 0, 10, 2);
        // Goods() gives index -1; 4 makes the entry look like something held in an inventory slot,
        // which the inventory then fails to confirm.
        held.m_itemIndex = 4;
        g_session.m_sellList.push_back(held);  // the inventory holds none of it
        auto* sell = dynamic_cast<UIItemSellWnd*>(g_windowMgr.MakeWindow(WID_ITEMSELLWND));
        ASSERT_NE(sell, nullptr);
        sell->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        // The close message alone: no request to sell goes out for the stale entry, yet OK still
        // shuts the window.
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
    // Sell 0 and cash 1: the goods window sets aside 20 pixels for the cash strip and stays in
    // buying mode.
    shop->SendMsg(nullptr, UM_SETSHOPMODE, 0, 1, 0, 0);
    EXPECT_EQ(shop->m_cashStrip, 20);
    EXPECT_EQ(shop->m_sellMode, 0);
}

// The cash word and letter by service and edition.
struct CurrencyCase {
    const char* name;
    // Plain numbers that the test casts to ServiceType and LoginSite.
    int service, site;
    std::string word, letter, hover;  // hover empty: the message table's word
};
void PrintTo(const CurrencyCase& c, std::ostream* out) { *out << c.name; }

class CashCurrency : public ShopWindows, public testing::WithParamInterface<CurrencyCase> {};

TEST_P(CashCurrency, FollowsTheServiceAndTheEdition) {
    const CurrencyCase& c = GetParam();
    // Both are set before a window is made, because the purchase window's total already contains
    // the currency word.
    g_serviceType = static_cast<ServiceType>(c.service);
    g_loginSite = static_cast<LoginSite>(c.site);
    EXPECT_EQ(ShopCurrencyWord(true), c.word);
    EXPECT_EQ(ShopCurrencyLetter(true), c.letter);
    // The false argument asks for the ordinary money, which stays Zeny and Z whatever the service
    // and the edition.
    EXPECT_EQ(std::string(ShopCurrencyWord(false)) + ShopCurrencyLetter(false), "ZenyZ");
    UIItemPurchaseWnd* purchase = CashPurchase();
    ASSERT_NE(purchase, nullptr);
    // Nothing is on the list, so the total is 0 and the word after it is what the case checks.
    EXPECT_EQ(purchase->m_shownTotal, "Total : 0 " + c.word);
    UIItemShopWnd* goods = Goods22();
    ASSERT_NE(goods, nullptr);
    goods->SendMsg(nullptr, UM_SETSHOPMODE, 0, 1, 0, 0);
    const ITEM_INFO item = Goods(501, 0, 50, 1);
    // The home service's balloon takes the word of its message table.
    const std::string hover = c.hover.empty() ? std::string(MsgStr(1307)) : c.hover;
    // The balloon gives the full name, the price of 50 and then the word, which need not be the
    // one used for the total.
    EXPECT_EQ(goods->HoverText(item), item.GetFullName() + " 50 " + hover);
}

// Service 6 gives the same word on either site, so the service is decided before the portal.
// Service 0 takes its word from the site. Its plain edition leaves hover empty, since the balloon
// there reads message 1307 and not the word used elsewhere.
INSTANTIATE_TEST_SUITE_P(Services, CashCurrency,
                         testing::Values(CurrencyCase{"Koin", 6, 0, "Koin", "K", "Koin"},
                                         CurrencyCase{"KoinOnThePortal", 6, 1, "Koin", "K", "Koin"},
                                         CurrencyCase{"Point", 3, 0, "Point", "P", "Point"},
                                         CurrencyCase{"PortalCoin", 0, 1, "윔코인"_cp949, "H", "윔코인"_cp949},
                                         CurrencyCase{"HomeCash", 0, 0, "캐시"_cp949, "C", ""}),
                         tol::test::NameFromLabel(&CurrencyCase::name));

// The goods window's mode: the no-ask box only for what is sold, the rows above the
// cash strip and the bottom strip (the saved record opens it 312 high).
struct ModeCase {
    const char* name;
    int sell, cash;
    // Expected after the mode is set: the state of the no-ask box, where 1 is disabled, then the
    // scroll bar's length and the number of rows shown.
    int disabled, barLength, rows;
};
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class GoodsMode : public ShopWindows, public testing::WithParamInterface<ModeCase> {};

TEST_P(GoodsMode, SetsTheBoxTheBarAndTheRows) {
    const ModeCase& c = GetParam();
    UIItemShopWnd* goods = Goods22();
    ASSERT_NE(goods, nullptr);
    // The bar length and the row count follow from the height, so another opening height would
    // make the expected numbers meaningless.
    ASSERT_EQ(goods->m_h, 312);
    goods->SendMsg(nullptr, UM_SETSHOPMODE, c.sell, c.cash, 0, 0);
    ASSERT_NE(goods->m_noAskCheck, nullptr);
    EXPECT_EQ(goods->m_noAskCheck->m_isDisabled, c.disabled);
    ASSERT_NE(goods->m_scrollBar, nullptr);
    EXPECT_EQ(goods->m_scrollBar->m_h, c.barLength);
    EXPECT_EQ(goods->m_rows, c.rows);
}

// The cash strip takes 20 pixels off the bar, 266 - 20 = 246, and costs one row, 8 to 7. Selling
// changes neither; it only enables the box.
INSTANTIATE_TEST_SUITE_P(Modes, GoodsMode,
                         testing::Values(ModeCase{"Buy", 0, 0, 1, 266, 8}, ModeCase{"Sell", 1, 0, 0, 266, 8},
                                         ModeCase{"Cash", 0, 1, 1, 246, 7}),
                         tol::test::NameFromLabel(&ModeCase::name));

TEST_F(ShopWindows, TheFreeCashEditHasTheFocusAndEnterHoldsItToTheFreeCash) {
    // The free cash owned, which is the upper limit for what is typed below.
    g_session.m_secondPoints = 500;
    UIItemPurchaseWnd* purchase = CashPurchase();
    ASSERT_NE(purchase, nullptr);
    UIEditCtrl* edit = purchase->m_freeCashEdit;
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), edit);
    EXPECT_EQ(edit->m_x, 110);
    EXPECT_EQ(edit->m_y, purchase->m_h - 50);
    // The id of the default button, and so the command that Enter stands for while cash mode is
    // on.
    EXPECT_EQ(purchase->m_defPushId, 212);
    // The amount is held between 0 and the 500 owned: 9999 becomes 500, while -5 and plain letters
    // become 0. The purchase list is empty, yet 120 is kept, so Enter doesn't limit the amount by
    // the total.
    for (const auto& [typed, kept] :
         std::vector<std::pair<const char*, const char*>>{{"9999", "500"}, {"120", "120"}, {"-5", "0"}, {"abc", "0"}}) {
        edit->SetText(typed);
        // Enter gives up the focus, so it has to be set again on each pass for the last check to
        // mean anything.
        g_windowMgr.SetFocusEdit(edit);
        purchase->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        EXPECT_EQ(edit->GetText(), kept) << typed;
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), nullptr) << typed;
    }
}

TEST_F(ShopWindows, EnterOutsideCashModeLeavesTheEditAlone) {
    g_session.m_secondPoints = 500;
    UIItemPurchaseWnd* purchase = Purchase();
    ASSERT_NE(purchase, nullptr);
    // Mode 0 is the ordinary shop, where the free cash edit still exists but is parked at x -100,
    // outside the window.
    purchase->SendMsg(nullptr, UM_SETSHOPMODE, 0, 0, 0, 0);
    purchase->m_freeCashEdit->SetText("9999");
    g_windowMgr.SetFocusEdit(purchase->m_freeCashEdit);
    // Sends the command of the cash mode's default button directly. Outside that mode it must
    // neither limit the 9999 to the 500 owned nor take the focus away.
    purchase->SendMsg(nullptr, UM_COMMAND, 212, 0, 0, 0);
    EXPECT_EQ(purchase->m_freeCashEdit->GetText(), "9999");
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), purchase->m_freeCashEdit);
    EXPECT_EQ(purchase->m_freeCashEdit->m_x, -100);
}

TEST_F(ShopWindows, TheCashFootersNameThePlayersCashAndTheBoxBehindTheEdit) {
    g_session.m_cashPoints = 1200;
    g_session.m_secondPoints = 300;
    UIItemShopWnd* goods = Goods22();
    ASSERT_NE(goods, nullptr);
    goods->SendMsg(nullptr, UM_SETSHOPMODE, 0, 1, 0, 0);
    // Read from the session rather than written out, so the expected lines hold whatever name the
    // fixture has set.
    const std::string name = g_session.GetPlayerName();
    EXPECT_EQ(goods->CashLine(), FormatMsgText(MsgStr(1210), "sd", name.c_str(), 1200));
    EXPECT_EQ(goods->FreeCashLine(), FormatMsgText(MsgStr(1305), "sd", name.c_str(), 300));
    // Changed while the window is open and without setting the mode again: the next CashLine()
    // already uses message 1290 instead of 1210, so the line is built when asked for and not
    // stored.
    g_loginSite = LoginSite::PartnerPortal;
    EXPECT_EQ(goods->CashLine(), FormatMsgText(MsgStr(1290), "sd", name.c_str(), 1200));

    UIItemPurchaseWnd* purchase = CashPurchase();
    ASSERT_NE(purchase, nullptr);
    purchase->OnDraw();
    const int h = purchase->m_h;
    // The box starts at x 109 and y h - 51, one pixel left of and above the edit at 110, h - 50.
    // The two samples lie just inside its top left corner and near its lower right.
    EXPECT_EQ(tol::test::Rgb24(tol::test::PixelAt(*purchase, 109 + 1, h - 51 + 1)), 0x8E8E8Eu);
    EXPECT_EQ(tol::test::Rgb24(tol::test::PixelAt(*purchase, 109 + 65, h - 51 + 17)), 0x8E8E8Eu);
}

// The cash purchase: the free cash asked is held, then the question (or the refusal).
struct CashBuyCase {
    const char* name;
    const char* typed;
    int cash, free;
    // The replies handed to the questions in turn; empty where no question should be asked.
    std::deque<int> answers;
    int box;  // the message of the box shown (0 none): 1253 (total a), 1312 (cash a, free b) or 1329
    int a = 0, b = 0;
    // Empty when nothing may be sent, so a request with 0 free cash differs from no request.
    std::vector<intptr_t> sent;  // the free cash of each MM_REQ_CASH_BUY
    // "0" after a purchase goes out; a declined one keeps the amount typed.
    std::string editAfter;
};
void PrintTo(const CashBuyCase& c, std::ostream* out) { *out << c.name; }

class CashBuy : public ShopWindows, public testing::WithParamInterface<CashBuyCase> {};

TEST_P(CashBuy, AsksWhatIsPaidFromWhich) {
    const CashBuyCase& c = GetParam();
    InAnsweringMode(c.answers, [&](WindowGameMode& mode) {
        // Both balances and the list are set before the window opens, so it sees the case's
        // numbers from the start.
        g_session.m_cashPoints = c.cash;
        g_session.m_secondPoints = c.free;
        g_session.AddPurchaseItem(Goods(501, 0, 100, 3));  // 300 in all
        UIItemPurchaseWnd* purchase = CashPurchase();
        ASSERT_NE(purchase, nullptr);
        purchase->m_freeCashEdit->SetText(c.typed);
        purchase->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        std::vector<std::string> expected;
        // The expected text is built from the same message table, so a case checks the message
        // number and the amounts, not the wording.
        if (c.box == 1253) expected.push_back(FormatMsgText(MsgStr(1253), "sd", "", c.a));
        if (c.box == 1312) expected.push_back(FormatMsgText(MsgStr(1312), "sdd", "", c.a, c.b));
        if (c.box == 1329) expected.push_back(MsgStr(1329));
        EXPECT_EQ(boxes, expected);
        std::vector<intptr_t> sent;
        // Picks the cash requests out of whatever else the window posted, and keeps the free cash
        // each one carries.
        for (const WindowGameMode::Msg& m : mode.Requests())
            if (m.msg == MM_REQ_CASH_BUY) sent.push_back(m.a);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(purchase->m_freeCashEdit->GetText(), c.editAfter);
        // Unlike the ordinary purchase, OK doesn't close the window here, whether the purchase was
        // sent, declined or refused.
        EXPECT_NE(g_windowMgr.GetWindow(WID_ITEMPURCHASEWND), nullptr);
    });
}

// The total is 300. FreeCashHeld types 900, which is cut to the 250 owned and leaves 300 - 250 =
// 50 to pay in cash. Declined, 100 of free cash leaves 200, nothing is sent and the 100 stays
// typed. AskedForFreeCash has 100 of cash, too little alone, but 350 with the free cash, so the
// player is told to enter some. In the last case 10 + 20 can't reach 300 either way.
INSTANTIATE_TEST_SUITE_P(
    Purchases, CashBuy,
    testing::Values(CashBuyCase{"CashAlone", "0", 1000, 0, {ID_YES}, 1253, 300, 0, {0}, "0"},
                    CashBuyCase{"CashAloneDeclined", "0", 1000, 0, {ID_NO}, 1253, 300, 0, {}, "0"},
                    // Free cash above the free points and above the total is held first.
                    CashBuyCase{"FreeCashHeld", "900", 1000, 250, {ID_YES}, 1312, 50, 250, {250}, "0"},
                    CashBuyCase{"FreeCashDeclinedIsKept", "100", 1000, 250, {ID_NO}, 1312, 200, 100, {}, "100"},
                    // Short of cash and no free cash typed: told to enter some.
                    CashBuyCase{"AskedForFreeCash", "0", 100, 250, {}, 1329, 0, 0, {}, "0"},
                    // Short of both: a chat line, no box.
                    CashBuyCase{"TooLittleOfBoth", "0", 10, 20, {}, 0, 0, 0, {}, "0"}),
    tol::test::NameFromLabel(&CashBuyCase::name));

}  // namespace
