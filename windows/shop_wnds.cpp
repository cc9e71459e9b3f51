/*
 * Runs the three windows of an NPC shop: the goods on offer, the items picked to buy and the items
 * picked to sell. The real lists live in g_session, and each window shows a copy that
 * UM_REFRESHITEM rebuilds, so a change goes to the session first and the refresh follows. An item
 * moves by drag: OnLBtnDown starts it with a source code, the target's DragAndDrop checks that
 * code and then acts at once or asks for an amount, and UM_DROPITEM changes the session lists. OK
 * sends the request while the lists are still filled, and in the Zeny shop the lists are cleared
 * after it.
 */
#include "windows/shop_wnds.h"

#include <algorithm>
#include <cstdlib>

#include "app/client_info.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "game/game_mode.h"
#include "game/game_types.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/login_wnd_common.h"
#include "windows/shop_steps.h"

// Outlives the windows: OnCreate copies it into the check box and UM_COMMAND writes the new state
// back, so the choice still holds when the shop is opened again. In these windows it affects drags
// to and from the sell list; purchases ask for an amount whatever it says.
int32_t g_noAskItemCount = 0;

namespace {

constexpr uint32_t kRefusalColour = 255;
constexpr int kEditGrey = 232;
constexpr int kNoAskCheckId = 154;
constexpr int kFreeCashEnter = 212;
// Amount dialog purposes.
constexpr int kAskPurchase = 1, kAskSell = 2, kAskBackFromPurchase = 3, kAskBackFromSell = 4;
// Counts entries of the purchase list, not pieces. AddGoods compares it with the list's size
// before adding, so at ten entries even more of an item already listed is refused.
constexpr size_t kMaxCashEntries = 10;

// Reports a refusal as a chat line, so no dialog interrupts the drag that caused it. The chat is
// opened before the line is added.
void Refuse(const std::string& text) {
    g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, text.c_str(), kRefusalColour);
}

using shop::DraggedEntry;

using shop::Ask;
using shop::RefreshWindow;

// Callers pass the id of their own window and return at once. Keep it so: after DeleteWindow has
// been called for the running window, its members must not be used again.
void CloseShop(int listWnd) {
    g_windowMgr.DeleteWindow(WID_ITEMSHOPWND);
    g_windowMgr.DeleteWindow(listWnd);
    SendModeMsg(MM_CLOSE_SHOPWINDOWS);
    g_session.ClearShopLists();
}

UIStaticText* AddTitle(UIWindow* parent, int w, const std::string& text) {
    auto* title = new UIStaticText;
    title->Create(w, 15);
    title->Move(16, 2);
    title->SetText(text, 1);
    parent->AddChild(title);
    return title;
}

// The test for 6 has to stand before the general non-zero test, which would otherwise take that
// service too and show "Point".
const char* CurrencyWord(bool cash) {
    if (!cash) return "Zeny";
    if (g_serviceType == 6) return "Koin";
    if (g_serviceType != 0) return "Point";
    // The octal escapes give the exact bytes of the word, so they do not depend on the encoding in
    // which the source file is saved.
    return "\304\263\275\303";  // "캐시"
}

void StartDrag(int source, const ITEM_INFO& item, int count) {
    if (CGameMode* mode = CurrentGameMode()) mode->SetDragItem(source, item, count, -1);
}

}  // namespace

// The sum arrives in 64 bits and is held to the int range just for display: 3,000,000,000 shows as
// 2,147,483,647 and a negative sum as 0. Checks of what the player can afford must use the sum,
// not this text.
std::string ShopTotalText(int64_t total, bool cash) {
    const int shown = static_cast<int>(std::clamp<int64_t>(total, 0, INT32_MAX));
    return std::string("Total : ") + FormatNumberWithCommas(shown) + " " + CurrencyWord(cash);
}

// ---- UIItemShopWnd (22) ----

void UIItemShopWnd::OnCreate(int w, int h) {
    m_altButtonBar = 1;
    m_cols = 1;
    m_titleText = AddTitle(this, 70, MsgStr(167));
    AddGridResizer(w, h);
    auto* box = new UICheckBox;
    box->SetBitmapAndText(kUIFolder + "checkbox_1.bmp", kUIFolder + "checkbox_0.bmp", MsgStr(295));
    box->Create(200, 12);
    box->Move(12, h - 20);
    box->SetId(kNoAskCheckId);
    box->m_state = g_noAskItemCount;
    AddChild(box);
    m_noAskCheck = box;
    // m_cashStrip is still 0 here and m_bottomHeight is 29, so 46 pixels of the height are not
    // rows. UM_SETSHOPMODE repeats this sum once the cash mode is known.
    m_rows = (h - m_cashStrip - m_bottomHeight - 17) / kCell;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

void UIItemShopWnd::OnDraw() { UIItemBaseWnd::OnDraw(); }

void UIItemShopWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_INFO item = GetItemAt(x, y);
    if (item.m_itemIndex == 0) return;
    // An index that the inventory knows is taken as the player's own item and dragged with its
    // full count. Other goods start with a count of 1, and the amount is settled when they are
    // dropped.
    const ITEM_INFO held = g_session.GetInventoryItem(item.m_itemIndex);
    StartDrag(DRAG_SHOPGOODS, item, held.m_itemIndex != 0 ? item.m_num : 1);
}

void UIItemShopWnd::DragAndDrop(int, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    if (!drag || g_windowMgr.GetWindow(WID_EXCHANGEWND)) return EndDrag();
    // The drag has to come from the list that belongs to the present mode: purchases go back while
    // buying, sell entries while selling. The wparam of UM_DROPITEM, 0 or 1, carries that choice
    // on to the handler.
    if (!m_sellMode && drag->source == DRAG_PURCHASE) {
        if (drag->count == 1) return static_cast<void>(SendMsg(this, UM_DROPITEM, 0, 0, 0, 0));
        return Ask(kAskBackFromPurchase);
    }
    if (m_sellMode && drag->source == DRAG_SELL) {
        if (drag->count == 1 || g_noAskItemCount) return static_cast<void>(SendMsg(this, UM_DROPITEM, 1, 0, 0, 0));
        return Ask(kAskBackFromSell);
    }
    EndDrag();
}

int UIItemShopWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                           intptr_t extra2) {
    switch (msg) {
    case UM_SETSHOPMODE:
        // wparam switches to the player's sellable items and, with the same value, turns the
        // counts on; lparam is the cash mode.
        m_sellMode = m_showCount = wparam != 0;
        if (m_titleText) m_titleText->SetTextAndFit(MsgStr(m_sellMode ? 185 : 186));
        m_cashMode = static_cast<int32_t>(lparam);
        m_cashStrip = m_cashMode ? 20 : 0;
        // The strip changes the space left for rows, so the count must be taken again: with the
        // default bottom height, 46 pixels are lost without the strip and 66 with it.
        m_rows = (m_h - m_cashStrip - m_bottomHeight - 17) / kCell;
        Invalidate();
        return 0;
    case UM_COMMAND:
        if (wparam == kNoAskCheckId) {
            g_noAskItemCount = static_cast<int32_t>(lparam);
            return 0;
        }
        return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    case UM_REFRESHITEM:
        m_itemList.clear();
        for (int n = 0; n < g_session.GetShopItemCount(); ++n) {
            const ITEM_INFO item = g_session.GetShopItemByPos(n);
            if (item.m_itemIndex != 0) m_itemList.push_back(item);
        }
        Invalidate();
        UpdateScrollBar();
        return 0;
    case UM_DROPITEM: {
        const GameDragInfo* drag = CurrentDrag();
        if (drag) {
            const ITEM_INFO entry = DraggedEntry(*drag);
            // Goods picked to buy were never taken out of the shop's list, so putting them back
            // just lowers the purchase list. A sell entry was taken out of it, so it must be added
            // again before the sell list is lowered.
            if (wparam == 0) {
                g_session.DecPurchaseItem(entry);
                RefreshWindow(WID_ITEMPURCHASEWND);
            } else {
                g_session.AddShopItem(entry);
                g_session.DecSellItem(entry);
                RefreshWindow(WID_ITEMSELLWND);
            }
            SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        }
        // Reached without a drag as well, so the handler always leaves the drag state ended.
        EndDrag();
        return 0;
    }
    default: return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIItemPurchaseWnd (23) ----

void UIItemPurchaseWnd::OnCreate(int w, int h) {
    m_altButtonBar = 1;
    m_cols = 1;
    auto* edit = new UIEditCtrl;
    edit->Create(64, 16);
    // Parked outside the window until UM_SETSHOPMODE turns cash mode on and moves it into view.
    // Zeny mode sends it back to the same place.
    edit->Move(-100, -100);
    edit->SetMaxLength(9);
    edit->SetBackColor(kEditGrey, kEditGrey, kEditGrey);
    edit->SetText("0");
    AddChild(edit);
    m_freeCashEdit = edit;
    m_defPushId = kFreeCashEnter;
    auto* total = new UIStaticText;
    total->Create(160, 15);
    total->Move(12, h - 21);
    AddChild(total);
    m_totalText = total;
    AddTitle(this, 160, MsgStr(166));
    AddGridResizer(w, h);
    m_buttons[0] = AddLoginButton(this, "", "btn_buy", ID_OK, w - 106, h - 24);
    m_buttons[1] = AddLoginButton(this, "", "btn_cancel", ID_CANCEL, w - 61, h - 24);
    m_rows = (h - 38) / kCell;
    // Comes last because the refresh writes the total into m_totalText and updates the scroll bar
    // from m_rows, so both must be set by then.
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

void UIItemPurchaseWnd::OnDraw() { UIItemBaseWnd::OnDraw(); }

void UIItemPurchaseWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_INFO item = GetItemAt(x, y);
    // Entries of this list are looked up by name, so one with index 0 can still be dragged as long
    // as it has a name. A press on nothing gives neither.
    if (item.m_itemIndex == 0 && item.m_itemName.empty()) return;
    const ITEM_INFO listed = g_session.GetPurchaseItemByName(item.m_itemName);
    StartDrag(DRAG_PURCHASE, listed, listed.m_num);
}

void UIItemPurchaseWnd::DragAndDrop(int, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    if (!drag || g_windowMgr.GetWindow(WID_EXCHANGEWND) || drag->source != DRAG_SHOPGOODS) return EndDrag();
    // Equipment is bought one piece at a time, so it skips the amount dialog and goes straight to
    // AddGoods, which also ends the drag.
    if (CSession::IsEquipItemType(drag->firstWord)) {
        ITEM_INFO one = DraggedEntry(*drag);
        one.m_num = 1;
        AddGoods(one);
        return;
    }
    Ask(kAskPurchase);
}

// Checks run in a fixed order: equipment already listed, the entry limit of the cash shop, the
// price of the whole order, then the cap per item. A drop above the cap is cut rather than
// refused, and each way out ends the drag.
void UIItemPurchaseWnd::AddGoods(ITEM_INFO goods) {
    if (CSession::IsEquipItemType(goods.m_itemType) && g_session.GetPurchaseItemAmountByName(goods.m_itemName) != 0) {
        EndDrag();
        Refuse(MsgStr(119));
        return;
    }
    int64_t money = g_session.m_zeny;
    if (m_cashMode) {
        if (m_itemList.size() >= kMaxCashEntries) {
            // "한 번에 10개 이상 구매 할 수 없습니다."
            Refuse(
                "\307\321 \271\370\277\241 10\260\263 \300\314\273\363 \261\270\270\305 \307\322 \274\366 "
                "\276\370\275\300\264\317\264\331.");
            EndDrag();
            return;
        }
        money = static_cast<int64_t>(g_session.m_cashPoints) + g_session.m_secondPoints;
    }
    // Asked before the cap, in 64 bits, so a large order is never read as a small one.
    const bool affordable = money >= static_cast<int64_t>(g_session.GetPurchaseTotal()) +
                                         static_cast<int64_t>(goods.m_num) * goods.m_realPrice;
    int already = 0;
    for (const ITEM_INFO& listed : m_itemList)
        if (listed.m_itemName == goods.m_itemName) already = listed.m_num;
    // With 29,990 listed and 20 more dropped, the count is cut to 10 and a message tells the
    // limit. The price was judged for all 20, so money for just 10 is not enough.
    if (static_cast<int64_t>(already) + goods.m_num > kMaxSameItemPurchase) {
        goods.m_num = kMaxSameItemPurchase - already;
        Refuse(FormatIntArg(MsgStr(1704), kMaxSameItemPurchase));
    }
    // At the cap already, the cut leaves 0 and nothing is added; the limit message has then told
    // the player why.
    if (goods.m_num > 0) {
        if (affordable) {
            g_session.AddPurchaseItem(goods);
            SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        } else {
            Refuse(MsgStr(m_cashMode ? 1254 : 55));
        }
    }
    EndDrag();
}

int UIItemPurchaseWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                               intptr_t extra2) {
    switch (msg) {
    case UM_SETSHOPMODE:
        m_cashMode = static_cast<int32_t>(wparam);
        if (m_freeCashEdit) m_cashMode ? m_freeCashEdit->Move(110, m_h - 50) : m_freeCashEdit->Move(-100, -100);
        // The total names its currency, so it has to be written again whenever the mode changes.
        SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        return 0;
    case UM_REFRESHITEM: {
        m_itemList.clear();
        int64_t total = 0;
        for (int n = 0; n < g_session.GetPurchaseItemCount(); ++n) {
            const ITEM_INFO item = g_session.GetPurchaseItemByPos(n);
            m_itemList.push_back(item);
            // Widened before multiplying: 30,000 pieces at 100,000 each make 3,000,000,000, which
            // a 32-bit product could not hold.
            total += static_cast<int64_t>(item.m_num) * item.m_realPrice;
        }
        m_shownTotal = ShopTotalText(total, m_cashMode != 0);
        if (m_totalText) m_totalText->SetText(m_shownTotal, 0);
        Invalidate();
        UpdateScrollBar();
        return 0;
    }
    case UM_DROPITEM:
        if (const GameDragInfo* drag = CurrentDrag()) {
            ITEM_INFO goods = DraggedEntry(*drag);
            // AddGoods tests m_itemType to hold equipment to one piece, so the type is set from
            // the drag record first.
            goods.m_itemType = drag->firstWord;
            // An extra1 above 0 replaces the count of the drag; 0, as the windows send when they
            // drop directly, keeps it.
            if (extra1 > 0) goods.m_num = static_cast<int>(extra1);
            AddGoods(goods);
        } else {
            EndDrag();
        }
        return 0;
    case UM_COMMAND:
        if (wparam == ID_OK && !m_cashMode) {
            // The request goes out before the lists are cleared, since clearing first would leave
            // no purchases for it.
            SendModeMsg(MM_REQ_BUY);
            SendModeMsg(MM_CLOSE_SHOPWINDOWS);
            g_session.ClearShopLists();
            return 0;
        }
        if (wparam == ID_OK && m_cashMode) {
            if (g_session.GetPurchaseItemCount() == 0 || !m_freeCashEdit) return 0;
            const int64_t total = g_session.GetPurchaseTotal();
            // Text that is no number reads as 0, and the rest is held between 0 and the smaller of
            // the second points and the total: 400 typed with 300 second points and a total of 500
            // becomes 300. std::clamp needs the upper bound not to be below 0.
            const int64_t free = std::clamp<int64_t>(std::atoll(m_freeCashEdit->GetText().c_str()), 0,
                                                     std::min<int64_t>(g_session.m_secondPoints, total));
            // The corrected amount is written back before any check can stop the purchase, so the
            // player sees the figure that was used.
            m_freeCashEdit->SetText(std::to_string(free).c_str());
            if (static_cast<int64_t>(g_session.m_cashPoints) + g_session.m_secondPoints < total) {
                Refuse(MsgStr(1254));
                return 0;
            }
            // With 100 cash points, 400 second points and a total of 300, an entry of 0 stops
            // here: the cash points alone do not cover the total and no second points were
            // offered.
            if (free == 0 && g_session.m_cashPoints < total) return 0;
            m_freeCashEdit->SetText("0");
            SendModeMsg(MM_REQ_CASH_BUY, static_cast<intptr_t>(free));
            SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
            return 0;
        }
        if (wparam == ID_CANCEL) {
            CloseShop(WID_ITEMPURCHASEWND);
            return 0;
        }
        return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    default: return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIItemSellWnd (24) ----

void UIItemSellWnd::OnCreate(int w, int h) {
    m_altButtonBar = 1;
    m_cols = 1;
    auto* total = new UIStaticText;
    total->Create(160, 15);
    total->Move(12, h - 21);
    AddChild(total);
    m_totalText = total;
    AddTitle(this, 90, MsgStr(168));
    AddGridResizer(w, h);
    m_buttons[0] = AddLoginButton(this, "", "btn_sell", ID_OK, w - 106, h - 24);
    m_buttons[1] = AddLoginButton(this, "", "btn_cancel", ID_CANCEL, w - 61, h - 24);
    m_rows = (h - 38) / kCell;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

void UIItemSellWnd::OnDraw() { UIItemBaseWnd::OnDraw(); }

void UIItemSellWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_INFO item = GetItemAt(x, y);
    if (item.m_itemIndex == 0) return;
    StartDrag(DRAG_SELL, g_session.GetSellItem(item.m_itemIndex), item.m_num);
}

void UIItemSellWnd::DragAndDrop(int, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    if (!drag || g_windowMgr.GetWindow(WID_EXCHANGEWND) || drag->source != DRAG_SHOPGOODS) return EndDrag();
    if (drag->count == 1 || g_noAskItemCount) return static_cast<void>(SendMsg(this, UM_DROPITEM, 0, 0, 0, 0));
    Ask(kAskSell);
}

int UIItemSellWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                           intptr_t extra2) {
    switch (msg) {
    case UM_REFRESHITEM: {
        m_itemList.clear();
        int64_t total = 0;
        // Walks the positions until an entry with index 0 marks the end, so a gap in the session's
        // list would hide what follows it.
        for (int n = 0;; ++n) {
            const ITEM_INFO item = g_session.GetSellItemByPos(n);
            if (item.m_itemIndex == 0) break;
            m_itemList.push_back(item);
            total += static_cast<int64_t>(item.m_num) * item.m_realPrice;
        }
        m_shownTotal = ShopTotalText(total, false);
        if (m_totalText) m_totalText->SetText(m_shownTotal, 0);
        Invalidate();
        UpdateScrollBar();
        return 0;
    }
    case UM_DROPITEM:
        if (const GameDragInfo* drag = CurrentDrag()) {
            ITEM_INFO entry = DraggedEntry(*drag);
            if (extra1 > 0) entry.m_num = static_cast<int>(extra1);
            // The shop list must still hold the item, because the pieces added to the sell list
            // are taken from there. Both windows are then refreshed, so no piece shows twice.
            if (g_session.HasShopItem(entry.m_itemIndex)) {
                g_session.AddSellItem(entry);
                g_session.DecShopItem(entry);
                RefreshWindow(WID_ITEMSHOPWND);
                SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
            }
        }
        EndDrag();
        return 0;
    case UM_COMMAND:
        if (wparam == ID_OK) {
            // A list that no longer matches the inventory is not sent.
            if (g_session.IsSellListValid()) SendModeMsg(MM_REQ_SELL);
            // The shop closes whether or not the request was sent, and the lists are cleared with
            // it.
            CloseShop(WID_ITEMSELLWND);
            return 0;
        }
        if (wparam == ID_CANCEL) {
            CloseShop(WID_ITEMSELLWND);
            return 0;
        }
        return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    default: return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// Constructs the window without creating its controls. Null for a foreign id lets a caller go on
// to ask the next factory.
UIWindow* NewShopWindow(int id) {
    switch (id) {
    case WID_ITEMSHOPWND: return new UIItemShopWnd;
    case WID_ITEMPURCHASEWND: return new UIItemPurchaseWnd;
    case WID_ITEMSELLWND: return new UIItemSellWnd;
    default: return nullptr;
    }
}
