// The NPC number and text dialogs and the trade window: what they post and when they
// stay silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_msg.h"
#include "app/mode_overlay.h"
#include "session/manner_filter.h"
#include "session/session.h"
#include "session/tables/item_tables.h"
#include "tests/game/game_fixture.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/window_game_mode.h"
#include "app/app_seams.h"
#include "ui/controls/balloon_text.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/shops/economy_windows.h"
#include "windows/shops/exchange_wnd.h"
#include "windows/npc/npc_input_wnds.h"

namespace {

using tol::test::InGameMode;
using tol::test::WindowGameMode;

// Drives the two NPC input dialogs and the trade window by message and checks the requests they
// post to the game mode, or that they post none. Money and deal slots live in g_session, which the
// trade window reads, so SetUp saves them and starts each test with 500 zeny and empty slots. A
// test that needs items or offered money puts them in the session itself. Tests that look at
// posted requests run inside InGameMode, whose mode records them in order.
class TradeAndInput : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_restore.Save(g_session.m_zeny, g_session.m_dealZeny, g_session.m_otherDealZeny, g_session.m_dealItems,
                       g_session.m_otherDealItems);
        tol::test::UseNumberedMessages(m_restore);
        g_session.m_zeny = 500;
        g_session.m_dealZeny = 0;
        g_session.ClearDealItems();
        g_session.ClearOtherDealItems();
    }
    std::function<UIWindow*(int)> OwnClasses() override { return NewEconomyWindow; }
    std::initializer_list<int> ProbeIds() override {
        // An initializer_list does not own its elements. Being static keeps the array behind it
        // alive after the return; a local list would leave the caller with dangling elements.
        static const std::initializer_list<int> ids = {WID_ITEMCOLLECTIONWND, WID_ITEMDROPCNTWND, WID_NEWCHATWND};
        return ids;
    }
};

TEST_F(TradeAndInput, TheNumberDialogStartsAtZeroAndReadsLeadingDigits) {
    InGameMode([&](WindowGameMode& mode) {
        auto* dialog = dynamic_cast<UINpcEditDialogWnd*>(g_windowMgr.MakeWindow(WID_NPCEDITDIALOGWND));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->m_edit->GetText(), "0");
        dialog->SendMsg(nullptr, UM_SETNAID, 300, 0, 0, 0);
        dialog->m_edit->SetText("");
        // An empty text posts nothing and leaves the dialog open, so the same dialog can be used
        // again below.
        dialog->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        EXPECT_TRUE(mode.Requests().empty());
        // Reading stops at the first character that is not a digit, so "12ab" is sent as 12
        // together with the id 300 set above.
        dialog->m_edit->SetText("12ab");
        dialog->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_NPC_INPUT_NUMBER);
        EXPECT_EQ(mode.Requests()[0].a, 300);
        EXPECT_EQ(mode.Requests()[0].b, 12);
        // A sent answer closes the dialog, so the pointer must not be used from here on.
        EXPECT_EQ(g_windowMgr.GetWindow(WID_NPCEDITDIALOGWND), nullptr);
    });
}

TEST_F(TradeAndInput, ATextWithABannedWordStaysAndIsNotSent) {
    // Saved before Clear, so that the words loaded earlier are what gets put back.
    m_restore.Save(g_mannerFilter);
    g_mannerFilter.Clear();
    g_mannerFilter.AddWord("badword");
    InGameMode([&](WindowGameMode& mode) {
        auto* dialog = dynamic_cast<UINpcTextEditDialogWnd*>(g_windowMgr.MakeWindow(WID_NPCTEXTEDITDIALOGWND));
        ASSERT_NE(dialog, nullptr);
        dialog->SendMsg(nullptr, UM_SETNAID, 0, 0, 0, 0);
        // The banned word is found inside a longer text; it need not be the whole input.
        dialog->m_edit->SetText("a badword here");
        dialog->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_TRUE(mode.Requests().empty());
        // The refused text leaves the dialog open for the player to change it.
        EXPECT_NE(g_windowMgr.GetWindow(WID_NPCTEXTEDITDIALOGWND), nullptr);
        dialog->m_edit->SetText("hello");
        dialog->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_NPC_INPUT_TEXT);
    });
}

TEST_F(TradeAndInput, OkAddsTheTypedMoneyCappedAtWhatIsHeldOnce) {
    InGameMode([&](WindowGameMode& mode) {
        auto* trade = dynamic_cast<UIExchangeWnd*>(g_windowMgr.MakeWindow(WID_EXCHANGEWND));
        ASSERT_NE(trade, nullptr);
        // The request carries the new total, not the amount added: 999999 is capped at the 500
        // held, and the 30 already offered makes 530.
        g_session.m_dealZeny = 30;
        trade->m_zenyEdit->SetText("999999");
        trade->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        trade->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        trade->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0, 0);
        trade->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0, 0);
        const auto r = mode.Requests();
        // Four commands give three requests: the first OK posts the money and the confirmation,
        // the first Cancel posts one, and the repeats post nothing.
        ASSERT_EQ(r.size(), 3u);
        EXPECT_EQ(r[0].msg, MM_ADD_DEAL_ITEM);
        EXPECT_EQ(r[0].a, 0);
        EXPECT_EQ(r[0].b, 530);
        EXPECT_EQ(r[1].msg, MM_DEAL_CONFIRM);
        EXPECT_EQ(r[2].msg, MM_DEAL_CANCEL);
    });
}

TEST_F(TradeAndInput, ExchangeShowsOnlyWhenBothSidesAreLocked) {
    InGameMode([&](WindowGameMode& mode) {
        auto* trade = dynamic_cast<UIExchangeWnd*>(g_windowMgr.MakeWindow(WID_EXCHANGEWND));
        ASSERT_NE(trade, nullptr);
        // Buttons are hidden by moving them below this line rather than by a show flag, so a
        // larger y means hidden.
        const int shownY = trade->m_h - 23;
        EXPECT_GT(trade->m_exchangeButton->m_y, shownY);
        trade->SendMsg(nullptr, UM_TRADELOCKMINE, 0, 0, 0, 0);
        // Locking the player's own side removes the money edit and leaves a null pointer, so code
        // that runs after the lock must check it.
        EXPECT_EQ(trade->m_zenyEdit, nullptr);
        EXPECT_GT(trade->m_okButton->m_y, shownY);
        trade->SendMsg(nullptr, UM_TRADELOCKOTHER, 0, 0, 0, 0);
        EXPECT_EQ(trade->m_exchangeButton->m_y, shownY);
        trade->SendMsg(nullptr, UM_COMMAND, UIExchangeWnd::ID_SCREENSHOT, 1, 0, 0);
        trade->SendMsg(nullptr, UM_COMMAND, UIExchangeWnd::ID_EXCHANGE, 0, 0, 0);
        // Exactly two ids: neither lock message posts anything to the mode.
        EXPECT_EQ(mode.Ids(), (std::vector<int>{MM_SETTEXT, MM_DEAL_EXECUTE}));
        // Pressing Exchange hides the button again.
        EXPECT_GT(trade->m_exchangeButton->m_y, shownY);
    });
}

TEST_F(TradeAndInput, ThePartnerLineHidesTheCodeWhereItMustNot) {
    auto* trade = dynamic_cast<UIExchangeWnd*>(g_windowMgr.MakeWindow(WID_EXCHANGEWND));
    ASSERT_NE(trade, nullptr);
    // The name travels as an address inside the message value. With an id of 0 the level is left
    // out too, even though 50 is given.
    trade->SendMsg(nullptr, UM_SETEXCHANGEPARTNER, reinterpret_cast<intptr_t>("Ann"), 0, 50, 0);
    EXPECT_EQ(trade->PartnerLine(), "Ann");
    trade->SendMsg(nullptr, UM_SETEXCHANGEPARTNER, reinterpret_cast<intptr_t>("Ann"), 305, 50, 0);
    EXPECT_EQ(trade->PartnerLine(), "Ann  Lv50 (" + CharacterIdLetters(305) + ")");
    // The same window gives a new answer without another message, so the line is built from the
    // service type at each call.
    g_serviceType = ServiceType::Indonesia;
    EXPECT_EQ(trade->PartnerLine(), "Ann  Lv50");
}

TEST_F(TradeAndInput, TheSidesShowTheSessionsDealSlots) {
    ITEM_INFO item;
    item.m_itemIndex = 3;
    item.SetItemName(501);
    item.m_num = 2;
    // The slots are filled before the window is made, which picks them up when it is created.
    g_session.AddDealItem(item);
    item.m_itemIndex = -1;
    g_session.AddOtherDealItem(item);
    g_session.AddOtherDealItem(item);
    auto* trade = dynamic_cast<UIExchangeWnd*>(g_windowMgr.MakeWindow(WID_EXCHANGEWND));
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(trade->m_myItems.size(), 1u);
    // Rows start at y 17 and are 30 high. The player has one item, so y 22 finds it and y 52 finds
    // nothing, although the partner has two; x 2 lies left of the items.
    EXPECT_NE(trade->ItemAt(30, 17 + 5), nullptr);
    EXPECT_EQ(trade->ItemAt(30, 17 + 35), nullptr);
    EXPECT_EQ(trade->ItemAt(2, 22), nullptr);
}

TEST_F(TradeAndInput, HoveringAnItemShowsItsNameBesideItsRow) {
    m_restore.Save(GetAppUISeam(), g_itemTable);
    g_itemTable[501].m_identifiedName = "Apple";
    g_itemTable[502].m_identifiedName = "Pear";
    UITransBalloonText balloon;
    struct Shown {
        std::string text;
        int x = 0, y = 0;
    };
    std::vector<Shown> shown;
    // The window gets the address of the local balloon, which therefore has to outlive the calls
    // inside InGameMode.
    GetAppUISeam().makeBalloon = [&] { return &balloon; };
    GetAppUISeam().setBalloonText = [&](UITransBalloonText*, const std::string& text, int, uint32_t, uint32_t) {
        shown.push_back({text});
    };
    GetAppUISeam().moveBalloon = [&](UITransBalloonText*, int x, int y) {
        // A move belongs to the text set last, so the position is stored there; a move before any
        // text is ignored. The comma puts both assignments under the if.
        if (!shown.empty()) shown.back().x = x, shown.back().y = y;
        return 1;
    };
    ITEM_INFO item;
    item.m_itemIndex = 3;
    item.SetItemName(501);
    item.m_num = 2;
    item.m_isIdentified = 1;
    g_session.AddDealItem(item);
    g_session.AddOtherDealItem(item);
    item.m_itemIndex = 4;
    item.SetItemName(502);
    g_session.AddOtherDealItem(item);
    InGameMode([&](WindowGameMode&) {
        auto* trade = dynamic_cast<UIExchangeWnd*>(g_windowMgr.MakeWindow(WID_EXCHANGEWND));
        ASSERT_NE(trade, nullptr);
        // (59 - 17) / 30 gives row 1, the partner's second item.
        trade->OnMouseHover(300, 17 + 30 + 12);  // the partner's second row
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "Pear");
        EXPECT_EQ(shown[0].x, trade->m_x + 321);
        // The balloon sits 13 above the top of its row: 17 + 30 - 13 = 34 here, and 17 - 13 = 4
        // for the first row below.
        EXPECT_EQ(shown[0].y, trade->m_y + 34);
        trade->OnMouseHover(100, 17 + 5);  // the player's first row
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].x, trade->m_x + 42);
        EXPECT_EQ(shown[1].y, trade->m_y + 4);
        trade->OnMouseHover(100, 17 + 35);  // no second item of the player's
        // An empty row sets no new text, so the count stays at two.
        EXPECT_EQ(shown.size(), 2u);
    });
}

}  // namespace
