/*
 * Turns a typed amount into the count of the current drag and passes the drop on. The purpose in
 * m_state decides which holding limits the amount and which window receives UM_DROPITEM; a drop on
 * the ground goes to the game mode instead. Creation resets the purpose to the ground, so
 * UM_SETDROPCNTTYPE has to come after the window exists. On OK the amount is applied first, then
 * the drag ends and the dialog is hidden, not deleted.
 */
#include "windows/items/item_drop_cnt_wnd.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "app/msg_str.h"
#include "game/game_mode.h"
#include "app/mode_msg.h"
#include "session/item_info.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/static_text.h"
#include "windows/common/item_base_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kAmountCap = 30000;
// The cash shop takes amounts below this, so 99 is the largest that passes.
constexpr int kCashShopCap = 100;

// The message carries no amount: the target reads it from the drag, so drag.count must be set
// before this call. If the target window is closed, nothing is sent.
void SendDrop(int id, intptr_t wparam = 0) {
    if (UIWindow* w = g_windowMgr.GetWindow(id)) w->SendMsg(nullptr, UM_DROPITEM, wparam, 0, 0, 0);
}

void ChatCapLine(int cap) {
    char text[256];
    // Passing the text through "%s" keeps percent signs in it from being read as formats, and a
    // text too long for the buffer is cut.
    std::snprintf(text, sizeof text, "%s", FormatMsgText(MsgStr(1704), "d", cap).c_str());
    g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, text, 0x0000FF);
}

}  // namespace

int ParseAmount(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // 64 bits leave room for one more digit on top of INT_MAX, so the check below runs before
    // anything can overflow. " -12x" gives -12, and 99999999999 stops at INT_MAX.
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) {
            value = INT_MAX;
            break;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

// ---- UIItemDropCntWnd

void UIItemDropCntWnd::OnCreate(int w, int h) {
    m_countEdit = new UIEditCtrl;
    m_countEdit->Create(80, 16);
    m_countEdit->Move(15, 22);
    m_countEdit->SetMaxLength(6);
    m_countEdit->SetBackColor(232, 232, 232);
    AddChild(m_countEdit);

    m_nameText = new UIStaticText;
    m_nameText->Create(w - 30, 15);
    m_nameText->Move(15, 6);
    AddChild(m_nameText);

    const std::string ok = kUIFolder + "btn_ok";
    MakeBitmapButton(this, ok + ".bmp", ok + "_a.bmp", ok + "_b.bmp", ID_OK, w - 55, h - 32, nullptr);
    m_defPushId = ID_OK;
    m_state = DROPCNT_GROUND;
    // Needs both controls, so it runs after they are created.
    FillFromDrag();
}

void UIItemDropCntWnd::FillFromDrag() {
    const GameDragInfo* drag = CurrentDrag();
    if (m_countEdit) {
        m_countEdit->SetText(std::to_string(drag ? drag->count : 0).c_str());
        g_windowMgr.SetFocusEdit(m_countEdit);
        // The whole stack is offered and selected, so OK takes it all and typing a digit replaces
        // it.
        m_countEdit->SelectAll();
    }
    std::string name;
    if (CGameMode* mode = CurrentGameMode()) {
        const std::string itemId = mode->GetDragItemName();
        if (!itemId.empty()) {
            // A throwaway record with the dragged id and no refining supplies the name; the real
            // item is not looked up.
            ITEM_INFO item;
            item.m_itemName = itemId;
            item.m_isIdentified = drag->identified;
            item.m_refiningLevel = 0;
            name = item.GetFullName();
        }
    }
    if (m_nameText) m_nameText->SetText(name, 0);
}

void UIItemDropCntWnd::SetShow(int shown) {
    if (shown) {
        UIFrameWnd::SetShow(shown);
        // The window is reused after OK, so each showing has to load the current drag again or the
        // previous stack's amount would remain.
        FillFromDrag();
        Invalidate();
        g_windowMgr.UpdateSnapRect(this);
        return;
    }
    // If the edit still holds the focus, it goes to the chat window; otherwise typing would
    // continue into a hidden control.
    if (m_countEdit && g_windowMgr.GetFocusEdit() == m_countEdit) {
        if (UIWindow* chat = g_windowMgr.GetWindow(WID_NEWCHATWND)) chat->SendMsg(this, UM_FOCUSCHATEDIT, 0, 0, 0, 0);
    }
    g_windowMgr.RemoveSnapRect(this);
    UIFrameWnd::SetShow(shown);
}

void UIItemDropCntWnd::OnDraw() { DrawSysBox(0, 0, 0, 0); }

int UIItemDropCntWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                              intptr_t extra2) {
    if (msg == UM_SETDROPCNTTYPE) {
        m_state = static_cast<int32_t>(wparam);
        return 0;
    }
    if (msg == UM_COMMAND && wparam == ID_OK) {
        // An empty edit keeps the dialog and the drag alive, unlike a typed 0, which ends both.
        if (!m_countEdit || m_countEdit->GetText().empty()) return 0;
        ApplyAmount(ParseAmount(m_countEdit->GetText()));
        EndDrag();
        g_windowMgr.SetWindowShow(WID_ITEMDROPCNTWND, false);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

void UIItemDropCntWnd::ApplyAmount(int n) {
    CGameMode* mode = CurrentGameMode();
    if (!mode) return;
    GameDragInfo& drag = mode->GetDragInfo();
    const bool positive = n > 0;
    // n is the amount as typed and m is at least 1. A typed 0 does nothing in the purposes that
    // test positive, but moves one item in those that clamp m.
    const int m = positive ? n : 1;
    const auto clampTo = [&drag](int x, int holding) {
        // With 30 held, a typed 50 becomes 30. A holding of 0 leaves the dragged count untouched,
        // so most purposes return before calling this with 0.
        if (holding != 0) drag.count = std::min(x, holding);
    };
    const int index = drag.index;
    const int source = drag.source;

    switch (m_state) {
    case DROPCNT_GROUND:
        // Too large an amount is refused here, not clamped: with 10 dragged, a typed 12 sends
        // nothing, yet the dialog still closes.
        if (n >= 1 && n <= drag.count) SendModeMsg(MM_DROPAMOUNT, n);
        return;
    case DROPCNT_TO_PURCHASE:
        if (!positive) return;
        drag.count = std::min(n, kAmountCap);
        // The notice also appears when exactly 30000 is typed, since the count is compared after
        // the clamp.
        if (drag.count == kAmountCap) ChatCapLine(kAmountCap);
        SendDrop(WID_ITEMPURCHASEWND);
        return;
    case DROPCNT_TO_SELL:
    case DROPCNT_TO_SELL2: {
        const int held = g_session.GetShopItemAmount(index);
        if (held == 0 || !positive) return;
        clampTo(n, held);
        // The target may end the drag while handling the message, so nothing reads the drag after
        // SendDrop, here or in the other purposes.
        SendDrop(m_state == DROPCNT_TO_SELL ? WID_ITEMSELLWND : WID_ITEMSELLWND2);
        return;
    }
    case DROPCNT_PURCHASE_TO_GOODS: {
        // Purchase entries are looked up by name, while the sell and shop lists are looked up by
        // the drag's index.
        const int held = g_session.GetPurchaseItemAmountByName(drag.displayName);
        if (held == 0 || !positive) return;
        clampTo(n, held);
        SendDrop(WID_ITEMSHOPWND);
        return;
    }
    case DROPCNT_SELL_TO_GOODS:
    case DROPCNT_SELL2_TO_GOODS2: {
        const int held = g_session.GetSellItemAmount(index);
        if (held == 0 || !positive) return;
        clampTo(n, held);
        // The 1 tells the shop window that the entry comes back from the sell list and not from
        // the purchase list.
        SendDrop(m_state == DROPCNT_SELL_TO_GOODS ? WID_ITEMSHOPWND : WID_ITEMSHOPWND2, 1);
        return;
    }
    case DROPCNT_TO_TRADE:
    case DROPCNT_TO_MAIL:
        if (!g_session.HasInventoryItem(index) || !positive) return;
        clampTo(n, g_session.GetInventoryItem(index).m_num);
        SendDrop(m_state == DROPCNT_TO_TRADE ? WID_EXCHANGEWND : WID_MAILLISTWND);
        return;
    case DROPCNT_TO_INVENTORY: {
        if (!positive) return;
        int held = 0;
        if (source == DRAG_STORAGE) held = g_session.GetStorageItemAmount(index);
        if (source == DRAG_CART) held = g_session.GetCartItemAmount(index);
        if (source == DRAG_MAIL) held = drag.count;
        // From a source other than the three above, held stays 0 and the drop goes on with the
        // full dragged count, whatever was typed.
        clampTo(n, held);
        SendDrop(WID_ITEMWND);
        return;
    }
    // Into the storage and the cart a count of 0, or a text that is no number, moves
    // one item.
    case DROPCNT_TO_STORAGE: {
        int held = 0;
        if (source == DRAG_CART) held = g_session.GetCartItemAmount(index);
        if (source == DRAG_INVENTORY && g_session.HasInventoryItem(index))
            held = g_session.GetInventoryItem(index).m_num;
        // A source other than the cart or the inventory leaves held at 0 and ends here.
        if (held == 0) return;
        clampTo(m, held);
        SendDrop(WID_ITEMSTOREWND);
        return;
    }
    case DROPCNT_TO_CART: {
        int held = 0;
        if (source == DRAG_INVENTORY)
            held = g_session.GetInventoryItem(index).m_num;
        else if (source == DRAG_STORAGE)
            held = g_session.GetStorageItemAmount(index);
        else
            return;
        if (held == 0) return;
        clampTo(m, held);
        SendDrop(WID_MERCHANTITEMWND);
        return;
    }
    case DROPCNT_TO_SHOPMAKE:
    case DROPCNT_TO_BUYSELL: {
        // Both purposes read the same session list, so the drag's source has to match the purpose
        // before the index means anything.
        const int wanted = m_state == DROPCNT_TO_SHOPMAKE ? DRAG_VENDMIRROR : DRAG_BUYSELLMIRROR;
        if (source != wanted) return;
        const int held = g_session.GetShopSourceItemAmount(index);
        if (held == 0) return;
        clampTo(m, held);
        SendDrop(m_state == DROPCNT_TO_SHOPMAKE ? WID_MERCHANTSHOPMAKEWND : WID_BUYINGSTOREITEMSELLWND);
        return;
    }
    case DROPCNT_TO_VENDMIRROR: {
        if (source != DRAG_SHOPMAKE) return;
        const int held = g_session.GetShopMakeItemAmount(index);
        if (held == 0) return;
        clampTo(m, held);
        SendDrop(WID_MERCHANTMIRRORITEMWND);
        return;
    }
    case DROPCNT_TO_VENDGOODS: {
        if (source != DRAG_VENDPURCHASE) return;
        const int held = g_session.GetVendorPurchaseItemAmountByName(drag.displayName);
        if (held == 0) return;
        clampTo(m, held);
        SendDrop(WID_MERCHANTITEMSHOPWND);
        return;
    }
    case DROPCNT_TO_VENDPURCHASE:
        if (!positive) return;
        drag.count = n;
        SendDrop(WID_MERCHANTITEMPURCHASEWND);
        return;
    case DROPCNT_TO_BUYSELLMIRROR: {
        if (source != DRAG_BUYSELL) return;
        const int held = g_session.GetVendorPurchaseItem(index).m_num;
        if (held == 0) return;
        clampTo(m, held);
        SendDrop(WID_BUYINGSTOREMIRRORSELLLISTWND);
        return;
    }
    case DROPCNT_TO_CASHSHOP:
        if (!positive) return;
        drag.count = std::min(n, kAmountCap);
        // 99 is handed on; 100 or more prints the notice and sends no drop.
        if (drag.count < kCashShopCap)
            SendDrop(WID_PCOINWND);
        else
            ChatCapLine(kCashShopCap);
        return;
    default: return;
    }
}

// ---- UIEditCtrlWheel

void UIEditCtrlWheel::OnWheel(int delta) {
    if (m_parent) m_parent->OnWheel(delta);
}
