// The amount dialog: the typed amount against what the source holds, for each purpose
// (which window gets the drop, with which count), the typed text as a number, and the
// wheel edit that hands its turns to its parent.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "app/mode_msg.h"
#include "session/session.h"
#include "tests/support/case_name.h"
#include "tests/windows/item_window_fixture.h"
#include "ui/controls/edit_ctrl.h"
#include "windows/common/item_base_wnd.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::InGameMode;
using tol::test::MakeItem;
using tol::test::WindowGameMode;

// Checks how the amount dialog turns typed text into a count and where it sends it. A test sets
// the mode's drag, shows the real dialog for one purpose, types into its edit and sends ID_OK;
// probe windows or the mode's requests then tell what came out. The drag is the shared state: the
// dialog takes its first text from it, and a target window reads the final count from it during
// UM_DROPITEM. The drag therefore has to be set before the dialog is shown.
struct ParseCase {
    const char* what;
    const char* text;
    int value;
};
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.what; }

class AmountText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(AmountText, ReadsAsANumber) { EXPECT_EQ(ParseAmount(GetParam().text), GetParam().value); }

// Parsing skips a leading blank and stops at the first character that is no digit, so " 7x" gives
// 7. Text without a number gives 0, a minus sign is kept, and a value too large for an int ends at
// INT_MAX. The range for each purpose is applied later, by the dialog.
INSTANTIATE_TEST_SUITE_P(Cases, AmountText,
                         ::testing::Values(ParseCase{"digits", "120", 120}, ParseCase{"letters", "abc", 0},
                                           ParseCase{"digits then letters", " 7x", 7}, ParseCase{"negative", "-3", -3},
                                           ParseCase{"empty", "", 0},
                                           ParseCase{"too large saturates", "99999999999", INT_MAX}),
                         tol::test::NameFromLabel(&ParseCase::what));

struct AmountCase {
    const char* what;
    int purpose;
    int source;
    int dragged;  // the drag's count
    const char* typed;
    // Runs before the mode and the windows are set up. It may be null where the purpose needs no
    // list in the session.
    std::function<void()> setup;  // what the session holds
    int target;                   // the window that gets the drop; 0 none
    int count;                    // the drag's count at the drop
};
void PrintTo(const AmountCase& c, std::ostream* out) { *out << c.what; }

// Fixture with the real dialog and probes for the windows around it, so a test sees the message a
// target gets without that target acting on it.
class AmountDialog : public tol::test::ItemWindowTest, public ::testing::WithParamInterface<AmountCase> {
protected:
    std::function<UIWindow*(int)> OwnClasses() override {
        return [](int id) -> UIWindow* { return id == WID_ITEMDROPCNTWND ? new UIItemDropCntWnd() : nullptr; };
    }
    std::initializer_list<int> ProbeIds() override {
        // Static because the returned list merely refers to its elements.
        static const std::initializer_list<int> ids = {
            WID_ITEMPURCHASEWND, WID_ITEMSELLWND,  WID_ITEMSHOPWND,         WID_EXCHANGEWND,
            WID_ITEMWND,         WID_ITEMSTOREWND, WID_MERCHANTITEMWND,     WID_PCOINWND,
            WID_NEWCHATWND,      WID_MAILLISTWND,  WID_MERCHANTSHOPMAKEWND, WID_MERCHANTITEMPURCHASEWND};
        return ids;
    }
    // Shows the dialog, then tells it the purpose. A failure is reported with EXPECT because
    // ASSERT cannot be used in a function that returns a value, so callers check for null
    // themselves.
    UIItemDropCntWnd* Show(int purpose) {
        g_windowMgr.SetWindowShow(WID_ITEMDROPCNTWND, true);
        auto* dialog = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.GetWindow(WID_ITEMDROPCNTWND));
        EXPECT_NE(dialog, nullptr);
        if (dialog) dialog->SendMsg(nullptr, UM_SETDROPCNTTYPE, purpose, 0, 0, 0);
        return dialog;
    }
};

TEST_P(AmountDialog, HandsTheClampedAmountToTheTarget) {
    const AmountCase& c = GetParam();
    if (c.setup) c.setup();
    // Every possible target is made for every case, so a drop sent to the wrong window is caught
    // too.
    const std::vector<int> targets = {WID_ITEMPURCHASEWND,
                                      WID_ITEMSELLWND,
                                      WID_ITEMSHOPWND,
                                      WID_EXCHANGEWND,
                                      WID_ITEMWND,
                                      WID_ITEMSTOREWND,
                                      WID_MERCHANTITEMWND,
                                      WID_PCOINWND,
                                      WID_MERCHANTSHOPMAKEWND,
                                      WID_MERCHANTITEMPURCHASEWND};
    InGameMode([&](WindowGameMode& mode) {
        std::vector<std::pair<int, int>> drops;  // (window, count)
        for (int id : targets) {
            g_windowMgr.MakeWindow(id);
            // The count is read while the message is being handled, because the drag is over once
            // the dialog is done. The id is captured by value since the loop variable changes,
            // while drops outlives the callbacks' use inside this block.
            Probe(id)->onMsg = [&drops, id](tol::test::ProbeWindow*, int msg, intptr_t) {
                if (msg == UM_DROPITEM) drops.push_back({id, CurrentDrag()->count});
                return 0;
            };
        }
        mode.SetDragItem(c.source, MakeItem(4, 501, 0, c.dragged), c.dragged, -1);
        UIItemDropCntWnd* dialog = Show(c.purpose);
        ASSERT_NE(dialog, nullptr);
        // The edit starts with the dragged count, so pressing OK untouched would ask for the whole
        // drag.
        EXPECT_EQ(dialog->m_countEdit->GetText(), std::to_string(c.dragged));
        dialog->m_countEdit->SetText(c.typed);
        dialog->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        if (c.target == 0) {
            EXPECT_TRUE(drops.empty());
        } else {
            ASSERT_EQ(drops.size(), 1u);
            EXPECT_EQ(drops[0].first, c.target);
            EXPECT_EQ(drops[0].second, c.count);
        }
        // The dialog hides and the drag ends in refused cases as well, so no half-finished drag is
        // left behind.
        EXPECT_EQ(dialog->m_show, 0);
        EXPECT_EQ(mode.GetDragInfo().source, 0);
    });
}

void HoldInventory(int num) { g_session.m_inventoryList = {MakeItem(4, 501, 0, num)}; }

// Zero is treated by purpose: buying and selling do nothing, while storage, cart and shop setup
// move one. Too much is also treated by purpose: selling 9 of 5 gives 5 and buying 50000 gives
// 30000, but the cash shop refuses 100 outright and a vendor is asked for 7 although the drag
// holds 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, AmountDialog,
    ::testing::Values(
        AmountCase{"purchase is capped at 30000", DROPCNT_TO_PURCHASE, DRAG_SHOPGOODS, 1, "50000", nullptr,
                   WID_ITEMPURCHASEWND, 30000},
        AmountCase{"purchase of 0 buys nothing", DROPCNT_TO_PURCHASE, DRAG_SHOPGOODS, 1, "0", nullptr, 0, 0},
        AmountCase{"sell is clamped to the offer", DROPCNT_TO_SELL, DRAG_SHOPGOODS, 5, "9",
                   [] { g_session.m_shopItemList = {MakeItem(4, 501, 0, 5)}; }, WID_ITEMSELLWND, 5},
        AmountCase{"sell of 0 moves nothing", DROPCNT_TO_SELL, DRAG_SHOPGOODS, 5, "0",
                   [] { g_session.m_shopItemList = {MakeItem(4, 501, 0, 5)}; }, 0, 0},
        AmountCase{"trade is clamped to the inventory", DROPCNT_TO_TRADE, DRAG_INVENTORY, 3, "8",
                   [] { HoldInventory(3); }, WID_EXCHANGEWND, 3},
        AmountCase{"cart to inventory is clamped", DROPCNT_TO_INVENTORY, DRAG_CART, 6, "10",
                   [] { g_session.m_cartList = {MakeItem(4, 501, 0, 6)}; }, WID_ITEMWND, 6},
        AmountCase{"storage takes part of a stack", DROPCNT_TO_STORAGE, DRAG_INVENTORY, 12, "5",
                   [] { HoldInventory(12); }, WID_ITEMSTOREWND, 5},
        // Into the storage and the cart a count that is not positive moves one.
        AmountCase{"storage with 0 moves one", DROPCNT_TO_STORAGE, DRAG_INVENTORY, 12, "0", [] { HoldInventory(12); },
                   WID_ITEMSTOREWND, 1},
        AmountCase{"storage with letters moves one", DROPCNT_TO_STORAGE, DRAG_INVENTORY, 12, "abc",
                   [] { HoldInventory(12); }, WID_ITEMSTOREWND, 1},
        AmountCase{"cart with 0 moves one", DROPCNT_TO_CART, DRAG_INVENTORY, 12, "0", [] { HoldInventory(12); },
                   WID_MERCHANTITEMWND, 1},
        AmountCase{"cart is clamped to the storage amount", DROPCNT_TO_CART, DRAG_STORAGE, 7, "70",
                   [] { g_session.m_storageList = {MakeItem(4, 501, 0, 7)}; }, WID_MERCHANTITEMWND, 7},
        AmountCase{"cart takes no other source", DROPCNT_TO_CART, DRAG_SHOPGOODS, 7, "3", nullptr, 0, 0},
        AmountCase{"cash shop takes 99", DROPCNT_TO_CASHSHOP, DRAG_SHOPGOODS, 1, "99", nullptr, WID_PCOINWND, 99},
        AmountCase{"cash shop refuses 100", DROPCNT_TO_CASHSHOP, DRAG_SHOPGOODS, 1, "100", nullptr, 0, 0},
        AmountCase{"shop setup takes one for 0", DROPCNT_TO_SHOPMAKE, DRAG_VENDMIRROR, 4, "0",
                   [] { g_session.m_shopSourceList = {MakeItem(4, 501, 0, 4)}; }, WID_MERCHANTSHOPMAKEWND, 1},
        AmountCase{"shop setup takes only its mirror", DROPCNT_TO_SHOPMAKE, DRAG_INVENTORY, 4, "2",
                   [] { g_session.m_shopSourceList = {MakeItem(4, 501, 0, 4)}; }, 0, 0},
        AmountCase{"a vendor's goods are asked as typed", DROPCNT_TO_VENDPURCHASE, DRAG_VENDOR, 3, "7", nullptr,
                   WID_MERCHANTITEMPURCHASEWND, 7},
        AmountCase{"an unknown purpose moves nothing", 14, DRAG_INVENTORY, 3, "2", [] { HoldInventory(3); }, 0, 0}),
    tol::test::NameFromLabel(&AmountCase::what));

// A suite of its own because GoogleTest does not let TEST_F and TEST_P share one. These tests have
// no parameter and must not call GetParam.
class AmountDialogGround : public AmountDialog {};

TEST_F(AmountDialogGround, DropsOnTheGroundOnlyWhatIsDragged) {
    HoldInventory(5);
    InGameMode([&](WindowGameMode& mode) {
        // The ground does not clamp: 6 of 5 is refused like 0, while 3 goes through. An expected 0
        // stands for no request at all.
        for (const auto& [typed, expect] : {std::pair{"0", 0}, std::pair{"6", 0}, std::pair{"3", 3}}) {
            // The messages are cleared and the drag set again on each turn, since the turn before
            // left its own messages and an OK may have ended the drag.
            mode.msgs.clear();
            mode.SetDragItem(DRAG_INVENTORY, MakeItem(4, 501, 0, 5), 5, -1);
            UIItemDropCntWnd* dialog = Show(DROPCNT_GROUND);
            ASSERT_NE(dialog, nullptr);
            dialog->m_countEdit->SetText(typed);
            dialog->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
            const auto asked = mode.Requests();
            if (expect == 0) {
                EXPECT_TRUE(asked.empty()) << typed;
            } else {
                ASSERT_EQ(asked.size(), 1u);
                // The ground has no target window, so the amount goes to the mode as a request.
                EXPECT_EQ(asked[0].msg, MM_DROPAMOUNT);
                EXPECT_EQ(asked[0].a, expect);
            }
        }
    });
}

TEST_F(AmountDialogGround, AnEmptyEditKeepsTheDialogOpen) {
    InGameMode([&](WindowGameMode& mode) {
        mode.SetDragItem(DRAG_INVENTORY, MakeItem(4, 501, 0, 5), 5, -1);
        UIItemDropCntWnd* dialog = Show(DROPCNT_GROUND);
        ASSERT_NE(dialog, nullptr);
        // ParseAmount gives 0 for empty text as it does for "0", so the dialog has to look at the
        // text itself to tell them apart. With "0" typed the other purposes close it; here it
        // stays open and the drag goes on.
        dialog->m_countEdit->SetText("");
        dialog->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_EQ(dialog->m_show, 1);
        EXPECT_EQ(mode.GetDragInfo().source, DRAG_INVENTORY);
    });
}

TEST_F(AmountDialogGround, HidingHandsTheFocusToTheChat) {
    // The chat probe has to exist before the dialog hides, or nothing would receive the focus
    // message.
    g_windowMgr.MakeWindow(WID_NEWCHATWND);
    InGameMode([&](WindowGameMode& mode) {
        mode.SetDragItem(DRAG_INVENTORY, MakeItem(4, 501, 0, 5), 5, -1);
        UIItemDropCntWnd* dialog = Show(DROPCNT_GROUND);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), dialog->m_countEdit);
        // Hidden directly and not through OK, so handing over the focus belongs to hiding itself.
        g_windowMgr.SetWindowShow(WID_ITEMDROPCNTWND, false);
        bool told = false;
        // The whole list is searched because the probe may have been sent other messages too.
        for (const auto& m : Probe(WID_NEWCHATWND)->msgs) told |= m.msg == UM_FOCUSCHATEDIT;
        EXPECT_TRUE(told);
    });
}

// Records the turns it is given, so the test can see what the child passed on.
class WheelParent : public UIWindow {
public:
    void OnWheel(int delta) override { wheels.push_back(delta); }
    std::vector<int> wheels;
};

TEST(WheelEdit, HandsWheelTurnsToItsParent) {
    WheelParent parent;
    auto* edit = new UIEditCtrlWheel;
    parent.AddChild(edit);
    edit->OnWheel(-120);
    ASSERT_EQ(parent.wheels.size(), 1u);
    // The turn arrives once, with its sign and size unchanged.
    EXPECT_EQ(parent.wheels[0], -120);
    UIEditCtrlWheel alone;
    alone.OnWheel(120);  // no parent: nothing happens
}

}  // namespace
