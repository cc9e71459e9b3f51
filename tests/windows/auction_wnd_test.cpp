// The auction window, its confirmation window and its pop-up menu: what the add tab
// accepts and shows, the searches and pages asked for, and the requests the
// confirmation sends in each of its modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "session/mail_lists.h"
#include "session/session.h"
#include "tests/support/case_name.h"
#include "tests/windows/item_records.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/window_game_mode.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/image_menu.h"
#include "ui/controls/text_button.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/social/auction_wnd.h"
#include "windows/common/item_base_wnd.h"
#include "windows/social/social_windows.h"

namespace {

using tol::test::InGameMode;
using tol::test::WindowGameMode;

// Opens the auction windows through g_windowMgr, feeds them UI messages through SendMsg, and reads
// the outcome from three places: the members of the window, the requests recorded by the game mode
// that InGameMode runs, and the newest pending chat line. Most of the state lives in globals,
// above all g_session and g_windowMgr, so the fixture saves and clears them around each test.
// Server replies are played by filling g_session.m_auctionList by hand and sending UM_UPDATE.
// Tests clear mode.msgs before a step whose requests they count, so that earlier steps do not add
// to the number.
AuctionRecord Auction(int id, int price, int buyNow, uint16_t itemId = 1201) {
    AuctionRecord r;
    r.auctionId = id;
    r.seller = "Seller";
    r.itemId = itemId;
    r.itemType = 4;
    r.amount = 1;
    r.isIdentified = 1;
    r.price = price;
    r.buyNowPrice = buyNow;
    return r;
}

class AuctionWindows : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // The globals are saved before the lines below clear them, so the guard holds the values
        // from before the test and not the emptied ones. A global that a new test changes has to
        // join this list or its value reaches the tests that run later.
        m_restore.Save(g_session.m_auctionList, g_session.m_auctionListKind, g_session.m_auctionListPage,
                       g_session.m_auctionSearchName, g_session.m_isPostRequestPending, g_windowMgr.m_pendingChat,
                       g_windowMgr.m_focusEdit, g_session.m_zeny);
        g_session.m_auctionList.clear();
        g_session.m_isPostRequestPending = 0;
        g_windowMgr.m_pendingChat.clear();
    }
    void TearDown() override {
        // A test may leave this pointing at an edit inside the auction window, as the price test
        // does by hand. It is dropped before the base teardown, so no focus pointer is left on an
        // edit whose window goes away.
        g_windowMgr.m_focusEdit = nullptr;
        ItemWindowTest::TearDown();
    }
    std::function<UIWindow*(int)> OwnClasses() override { return NewSocialWindow; }

    // The cast gives null both when no window was made and when the id produced another class, so
    // each caller asserts on the result before using it.
    UIAuctionWnd* Auctions() { return dynamic_cast<UIAuctionWnd*>(g_windowMgr.MakeWindow(WID_AUCTIONWND)); }
    // An empty queue reads as an empty string, which lets a case that expects no chat line be
    // compared in the same way as one that does.
    static std::string LastLine() {
        return g_windowMgr.m_pendingChat.empty() ? "" : g_windowMgr.m_pendingChat.back().text;
    }
    // Stands in for the mouse: it fills the drag record of the running mode as if one piece of the
    // inventory item were being carried, then calls the drop handler directly. The mode passed in
    // must be the one InGameMode is running. The count is fixed at 1, however large the stack is.
    static void Drop(WindowGameMode& mode, UIAuctionWnd& wnd, int index) {
        GameDragInfo& drag = mode.GetDragInfo();
        drag.source = DRAG_INVENTORY;
        drag.index = index;
        drag.count = 1;
        wnd.DragAndDrop(0, 0, nullptr);
    }
};

// The price becomes "5,000". The buy-now price of 3000 lies below it and is raised to one more
// than the price, 5,001. The 99 hours are cut to 48, and the fee of 576000 is 48 times 12000, so
// it follows the capped hours and not the typed ones.
TEST_F(AuctionWindows, TheAddTabGroupsPricesAndCapsTheHours) {
    UIAuctionWnd* wnd = Auctions();
    ASSERT_NE(wnd, nullptr);
    InGameMode([&](WindowGameMode&) { wnd->SendMsg(nullptr, UM_COMMAND, UIAuctionWnd::kTabAdd, 0, 0, 0); });
    wnd->m_priceEdit->SetText("5000");
    wnd->m_buyNowEdit->SetText("3000");
    wnd->m_hoursEdit->SetText("99");
    wnd->TidyAddEdits();
    EXPECT_EQ(wnd->m_priceEdit->GetText(), "5,000");
    EXPECT_EQ(wnd->m_buyNowEdit->GetText(), "5,001");
    EXPECT_EQ(wnd->m_hoursEdit->GetText(), "48");
    EXPECT_EQ(wnd->Fee(), 576000);
    // The edit being typed into keeps what is typed.
    g_windowMgr.m_focusEdit = wnd->m_priceEdit;
    // With the focus on the price edit its text stays "70000", without a comma, but the value
    // still counts: the buy-now price of 5,001 is now too low and becomes 70,001.
    wnd->m_priceEdit->SetText("70000");
    wnd->TidyAddEdits();
    EXPECT_EQ(wnd->m_priceEdit->GetText(), "70000");
    EXPECT_EQ(wnd->m_buyNowEdit->GetText(), "70,001");
}

// One drop on the add tab and its outcome. The field placed decides both the request and the
// contents of the offered slot, and line is 0 exactly in the case where the item is placed.
struct DropCase {
    const char* label;
    int type;
    uint8_t identified;
    int line;  // the chat line's MsgStr, 0 for none
    bool placed;
};
// GoogleTest finds this overload by argument lookup and prints the label in failure messages,
// where it would otherwise dump the bytes of the struct. The other case structs have one for the
// same reason.
void PrintTo(const DropCase& c, std::ostream* out) { *out << c.label; }

class AuctionDrops : public AuctionWindows, public testing::WithParamInterface<DropCase> {};

TEST_P(AuctionDrops, OnlyIdentifiedGoodsThatAreNotUsedUpArePlaced) {
    const DropCase& c = GetParam();
    // The stack holds 3 while Drop carries 1, so the checks for a count of 1 also show that the
    // dragged count is used and not the whole stack.
    ITEM_INFO item = tol::test::MakeItem(7, 1201, c.type, 3);
    item.m_isIdentified = c.identified;
    // Drop passes just an index and a count, so the type and the identified flag reach the window
    // through this list. The index 7 has to match in both places.
    g_session.m_inventoryList.push_back(item);
    UIAuctionWnd* wnd = Auctions();
    ASSERT_NE(wnd, nullptr);
    InGameMode([&](WindowGameMode& mode) {
        wnd->SendMsg(nullptr, UM_COMMAND, UIAuctionWnd::kTabAdd, 0, 0, 0);
        mode.msgs.clear();
        Drop(mode, *wnd, 7);
        EXPECT_EQ(mode.Count(MM_AUCTION_SETITEM), c.placed ? 1 : 0);
        if (c.placed) {
            EXPECT_EQ(mode.Requests().front().a, 7);
            EXPECT_EQ(mode.Requests().front().b, 1);
        }
        // The drag has to end once whether the item was taken or refused. Without this message a
        // refused item would stay attached to the drag.
        EXPECT_EQ(mode.Count(MM_ENDDRAG), 1);
    });
    // Index 0 with count 0 is the empty slot, so a refused drop must leave both at zero.
    EXPECT_EQ(wnd->m_addItem.m_itemIndex, c.placed ? 7 : 0);
    EXPECT_EQ(wnd->m_addItem.m_num, c.placed ? 1 : 0);
    EXPECT_EQ(LastLine(), c.line ? MsgStr(c.line) : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, AuctionDrops,
                         testing::Values(DropCase{"UnidentifiedWeapon", 4, 0, 1171, false},
                                         DropCase{"HealingItem", 0, 1, 1172, false},
                                         DropCase{"UsableItem", 2, 1, 1172, false}, DropCase{"Armour", 5, 1, 0, true}),
                         tol::test::NameFromLabel(&DropCase::label));

TEST_F(AuctionWindows, ARegistrationNeedsAnItemAndIsSentOnce) {
    g_session.m_inventoryList.push_back(tol::test::MakeItem(9, 1201, 4, 1));
    UIAuctionWnd* wnd = Auctions();
    ASSERT_NE(wnd, nullptr);
    InGameMode([&](WindowGameMode& mode) {
        wnd->SendMsg(nullptr, UM_COMMAND, UIAuctionWnd::kTabAdd, 0, 0, 0);
        wnd->SendMsg(nullptr, UM_COMMAND, UIAuctionWnd::kAddButton, 0, 0, 0);
        EXPECT_EQ(LastLine(), MsgStr(1073));
        Drop(mode, *wnd, 9);
        wnd->m_hoursEdit->SetText("");
        wnd->SendMsg(nullptr, UM_COMMAND, UIAuctionWnd::kAddButton, 0, 0, 0);
        EXPECT_EQ(LastLine(), MsgStr(1072));
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), wnd->m_hoursEdit);
        wnd->m_hoursEdit->SetText("12");
        // Drops the item request that the earlier drop sent, so that the registration is the sole
        // entry and index 0 is the right one to read.
        mode.msgs.clear();
        wnd->SendMsg(nullptr, UM_COMMAND, UIAuctionWnd::kAddButton, 0, 0, 0);
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_AUCTION_REGISTER);
        // No price was typed in this test, so 10000000 is what the tab supplies itself, and the
        // buy-now price is again one more than it.
        EXPECT_EQ(mode.Requests()[0].a, 10000000);
        EXPECT_EQ(mode.Requests()[0].b, 10000001);
        EXPECT_EQ(mode.Requests()[0].c, 12);
        EXPECT_TRUE(wnd->m_addButton->IsDisabled());
        wnd->SendMsg(nullptr, UM_COMMAND, UIAuctionWnd::kAddButton, 0, 0, 0);
        EXPECT_EQ(LastLine(), MsgStr(1074));
        EXPECT_EQ(mode.Count(MM_AUCTION_REGISTER), 1);
    });
}

TEST_F(AuctionWindows, PagesAskForTheRememberedSearch) {
    UIAuctionWnd* wnd = Auctions();
    ASSERT_NE(wnd, nullptr);
    InGameMode([&](WindowGameMode& mode) {
        // The card class: the list is emptied and searched for.
        g_session.m_auctionList = {Auction(1, 10, 20)};
        // The sender tells the window which radio button was pressed, since all of them share
        // ID_RADIOBTN. Its index, 2, comes back as the first argument of the search, and the third
        // argument is the page, which starts again at 1.
        wnd->SendMsg(wnd->m_classRadios[2], UM_COMMAND, ID_RADIOBTN, 0, 0, 0);
        EXPECT_TRUE(g_session.m_auctionList.empty());
        EXPECT_EQ(wnd->m_searching, 1);
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_AUCTION_SEARCH);
        EXPECT_EQ(mode.Requests()[0].a, 2);
        EXPECT_EQ(mode.Requests()[0].c, 1);
        EXPECT_EQ(wnd->m_classRadios[2]->GetState(), 1);
        EXPECT_EQ(wnd->m_classRadios[0]->GetState(), 0);
        // Three pages arrive: only the next page is offered.
        g_session.m_auctionList = {Auction(1, 10, 20), Auction(2, 30, 40)};
        // The second number is the page count, here 3. The update also ends the search, so
        // m_searching falls back to 0.
        wnd->SendMsg(nullptr, UM_UPDATE, 1, 3, 0, 0);
        EXPECT_EQ(wnd->m_searching, 0);
        // A page button that has nowhere to go is moved to a negative x and not disabled, so the
        // sign of x tells whether it is offered.
        EXPECT_LT(wnd->m_prev->GetX(), 0);
        EXPECT_GT(wnd->m_next->GetX(), 0);
        mode.msgs.clear();
        // No reply comes between the three clicks, so the window counts the pages itself: they ask
        // for 2, 3 and 3. The third click still sends a request, with the page held at the last
        // one.
        wnd->SendMsg(nullptr, UM_TEXTBUTTONCLICK, UIAuctionWnd::kNextPage, 0, 0, 0);
        wnd->SendMsg(nullptr, UM_TEXTBUTTONCLICK, UIAuctionWnd::kNextPage, 0, 0, 0);
        wnd->SendMsg(nullptr, UM_TEXTBUTTONCLICK, UIAuctionWnd::kNextPage, 0, 0, 0);
        ASSERT_EQ(mode.Requests().size(), 3u);
        EXPECT_EQ(mode.Requests()[2].a, 2);
        EXPECT_EQ(mode.Requests()[2].c, 3);  // never past the last page
        EXPECT_GT(wnd->m_prev->GetX(), 0);
        EXPECT_LT(wnd->m_next->GetX(), 0);
    });
}

TEST_F(AuctionWindows, ANameSearchKeepsItsFirstFourBytesForPaging) {
    UIAuctionWnd* wnd = Auctions();
    ASSERT_NE(wnd, nullptr);
    InGameMode([&](WindowGameMode& mode) {
        wnd->m_searchEdit->SetText("Sword");
        wnd->SendMsg(nullptr, UM_COMMAND, UIAuctionWnd::kSearchButton, 0, 0, 0);
        ASSERT_EQ(mode.Requests().size(), 1u);
        // A name search uses 4 as its kind and a number search uses 5, following on from the class
        // numbers the radio buttons send.
        EXPECT_EQ(mode.Requests()[0].a, 4);
        EXPECT_EQ(g_session.m_auctionSearchName, "Swor");
        wnd->SendMsg(nullptr, UM_UPDATE, 1, 2, 0, 0);
        wnd->SendMsg(nullptr, UM_TEXTBUTTONCLICK, UIAuctionWnd::kNextPage, 0, 0, 0);
        ASSERT_EQ(mode.Requests().size(), 2u);
        // For a name search the second argument carries a pointer to the text, and for a number
        // search it carries the number itself. Code that reads it must look at the kind first.
        EXPECT_STREQ(reinterpret_cast<const char*>(mode.Requests()[1].b), "Swor");
        EXPECT_EQ(mode.Requests()[1].c, 2);
        // By number: the edit's value.
        wnd->SendMsg(wnd->m_modeRadios[1], UM_COMMAND, ID_RADIOBTN, 0, 0, 0);
        wnd->m_searchEdit->SetText("4321");
        wnd->SendMsg(nullptr, UM_COMMAND, UIAuctionWnd::kSearchButton, 0, 0, 0);
        ASSERT_EQ(mode.Requests().size(), 3u);
        EXPECT_EQ(mode.Requests()[2].a, 5);
        EXPECT_EQ(mode.Requests()[2].b, 4321);
    });
}

// One entry of the row menu: entry is the position sent with UM_MENUCOMMAND, mode is the mode the
// confirmation must open in, and price is the figure it must take from auction 32.
struct MenuCase {
    const char* label;
    int entry;
    int mode;
    int price;
};
void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.label; }

class AuctionMenu : public AuctionWindows, public testing::WithParamInterface<MenuCase> {};

TEST_P(AuctionMenu, ARowsMenuOpensTheConfirmationWithItsPrice) {
    const MenuCase& c = GetParam();
    // The auction under test is the second row. A window that took the first row, or mixed up row
    // numbers and auction ids, would show 700 or 900 and fail.
    g_session.m_auctionList = {Auction(31, 700, 900), Auction(32, 5000, 8000)};
    UIAuctionWnd* wnd = Auctions();
    ASSERT_NE(wnd, nullptr);
    InGameMode([&](WindowGameMode&) {
        wnd->SendMsg(nullptr, UM_UPDATE, 1, 1, 0, 0);
        wnd->SendMsg(nullptr, UM_TEXTBUTTONRCLICK, UIAuctionWnd::kNameButton, 32, 0, 0);
        auto* menuWnd = dynamic_cast<UIImgMenuWnd*>(g_windowMgr.GetWindow(WID_IMGMENUWND));
        ASSERT_NE(menuWnd, nullptr);
        ASSERT_NE(menuWnd->m_menu, nullptr);
        EXPECT_EQ(menuWnd->m_menu->m_count, 2);
        EXPECT_EQ(menuWnd->m_menu->m_ownerId, WID_AUCTIONWND);
        EXPECT_EQ(menuWnd->m_menu->GetId(), 32);
        EXPECT_EQ(wnd->m_selRow, 1);
        // The menu is not clicked. The test sends what its owner would receive, with the auction
        // id that the menu carries as its own id.
        wnd->SendMsg(nullptr, UM_MENUCOMMAND, c.entry, 32, 0, 0);
    });
    auto* message = dynamic_cast<UIAuctionMsgWnd*>(g_windowMgr.GetWindow(WID_AUCTIONMSGWND));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->m_mode, c.mode);
    EXPECT_EQ(message->m_auctionId, 32);
    EXPECT_EQ(message->m_price, c.price);
}

INSTANTIATE_TEST_SUITE_P(Entries, AuctionMenu,
                         testing::Values(MenuCase{"Bid", 0, UIAuctionMsgWnd::kBid, 5000},
                                         MenuCase{"BuyNow", 1, UIAuctionMsgWnd::kBuyNow, 8000}),
                         tol::test::NameFromLabel(&MenuCase::label));

// One press of OK: typed is the text in the amount edit, msg the request expected and amount its
// second argument, which need not equal the typed text.
struct ConfirmCase {
    const char* label;
    int mode;
    const char* typed;
    int msg;
    intptr_t amount;
};
void PrintTo(const ConfirmCase& c, std::ostream* out) { *out << c.label; }

class AuctionConfirm : public AuctionWindows, public testing::WithParamInterface<ConfirmCase> {};

TEST_P(AuctionConfirm, OkSendsTheModesRequestAndCloses) {
    const ConfirmCase& c = GetParam();
    auto* message = dynamic_cast<UIAuctionMsgWnd*>(g_windowMgr.MakeWindow(WID_AUCTIONMSGWND));
    ASSERT_NE(message, nullptr);
    const std::string name = "Sword";
    message->SendMsg(nullptr, UM_SETSTATE, c.mode, 0, 0, 0);
    // The name is passed as a bare pointer, so the string it points into is a local that lives to
    // the end of the test.
    message->SendMsg(nullptr, UM_SETINFO, 55, reinterpret_cast<intptr_t>(name.c_str()), 2500, 0);
    message->m_amountEdit->SetText(c.typed);
    std::string shown;
    InGameMode([&](WindowGameMode& mode) {
        message->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        // Read straight after OK and inside the body, because by the last check the manager no
        // longer finds the window.
        shown = message->m_amountEdit->GetText();
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, c.msg);
        EXPECT_EQ(mode.Requests()[0].a, 55);
        EXPECT_EQ(mode.Requests()[0].b, c.amount);
    });
    if (c.mode == UIAuctionMsgWnd::kBid) {
        EXPECT_EQ(shown, "1,000");
    }
    EXPECT_EQ(g_windowMgr.GetWindow(WID_AUCTIONMSGWND), nullptr);
}

// Buying now ignores the typed 1 and sends the price of 2500 set above. Finishing sends another
// message with amount 0. Raising a bid reads "3,500" as 3500, so the commas are taken out before
// the text becomes a number.
INSTANTIATE_TEST_SUITE_P(
    Modes, AuctionConfirm,
    testing::Values(ConfirmCase{"BidTheTypedAmount", UIAuctionMsgWnd::kBid, "1000", MM_AUCTION_BID, 1000},
                    ConfirmCase{"BuyNowAtThePrice", UIAuctionMsgWnd::kBuyNow, "1", MM_AUCTION_BID, 2500},
                    ConfirmCase{"FinishOwnAuction", UIAuctionMsgWnd::kFinish, "", MM_AUCTION_END, 0},
                    ConfirmCase{"RaiseOwnBid", UIAuctionMsgWnd::kRebid, "3,500", MM_AUCTION_BID, 3500}),
    tol::test::NameFromLabel(&ConfirmCase::label));

// The menu comes out 3 wider than asked, 58 for 55, and keeps 10 pixels from the right edge. On a
// screen 800 wide, x 780 would end at 838, so it is moved back to 800 - 58 - 10 = 732. The y fits
// and is left alone.
TEST_F(AuctionWindows, TheMenuStaysInsideTheScreen) {
    auto* menu = dynamic_cast<UIImgMenuWnd*>(g_windowMgr.MakeWindow(WID_IMGMENUWND));
    ASSERT_NE(menu, nullptr);
    menu->Resize(55, 40);
    EXPECT_EQ(menu->GetWidth(), 58);
    menu->Move(UIScreenWidth() - 20, 100);
    EXPECT_EQ(menu->GetX(), UIScreenWidth() - 58 - 10);
    EXPECT_EQ(menu->GetY(), 100);
}

TEST_F(AuctionWindows, TheSellingTabOffersFinishOnlyForASelectedAuction) {
    g_session.m_auctionList = {Auction(41, 10, 20)};
    UIAuctionWnd* wnd = Auctions();
    ASSERT_NE(wnd, nullptr);
    InGameMode([&](WindowGameMode& mode) {
        wnd->SendMsg(nullptr, UM_COMMAND, UIAuctionWnd::kTabSell, 0, 0, 0);
        EXPECT_EQ(mode.Requests().back().msg, MM_AUCTION_MYLIST);
        EXPECT_EQ(mode.Requests().back().a, 0);
        EXPECT_TRUE(wnd->m_finishButton->IsDisabled());
        // The click names the auction by its id, 41, and this selection is what enables the finish
        // button and what the cancel command below acts on.
        wnd->SendMsg(nullptr, UM_TEXTBUTTONCLICK, UIAuctionWnd::kNameButton, 41, 0, 0);
        EXPECT_FALSE(wnd->m_finishButton->IsDisabled());
        EXPECT_GT(wnd->m_finishButton->GetX(), 0);
        mode.msgs.clear();
        wnd->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0, 0);
        // The order matters: the cancel request for 41 goes out first and the new search follows
        // it.
        ASSERT_EQ(mode.Requests().size(), 2u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_AUCTION_CANCEL);
        EXPECT_EQ(mode.Requests()[0].a, 41);
        EXPECT_EQ(mode.Requests()[1].msg, MM_AUCTION_SEARCH);
    });
}

// Index, count and item id must all go back to zero, the same empty state that a refused drop
// leaves.
TEST_F(AuctionWindows, ClearingTheOfferedItemEmptiesIt) {
    UIAuctionWnd* wnd = Auctions();
    ASSERT_NE(wnd, nullptr);
    wnd->m_addItem = tol::test::MakeItem(7, 1201, 5, 1);
    wnd->ClearAddItem();
    EXPECT_EQ(wnd->m_addItem.m_itemIndex, 0);
    EXPECT_EQ(wnd->m_addItem.m_num, 0);
    EXPECT_EQ(wnd->m_addItem.GetItemId(), 0);
}

}  // namespace
