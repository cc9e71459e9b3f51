/*
 * Moves entries between two session lists as the player drags them from one window of the pair to
 * the other, and reports the outcome to the game mode. A drop of one item goes straight to
 * UM_DROPITEM; a larger stack first opens the amount dialog, unless g_noAskItemCount is set, and
 * the dialog sends the same message later. The goods live in g_session, so a change to the lists
 * is followed by a refresh of the windows concerned.
 */
#include "windows/items/item_convert_wnds.h"

#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "game/game_types.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/static_text.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/common/login_wnd_common.h"
#include "windows/shops/shop_steps.h"
#include "windows/common/player_windows.h"
#include "platform/text/cp949_literal.h"

using namespace tol::text::literals;

namespace {

using shop::DraggedEntry;

using shop::Ask;
using shop::RefreshWindow;

// The sell window calls this from its own message handler once the mode message is sent, so the
// callers return at once and touch no member afterwards.
void CloseConversion() {
    g_windowMgr.DeleteWindow(WID_ITEMSHOPWND2);
    g_windowMgr.DeleteWindow(WID_ITEMSELLWND2);
    g_session.ClearShopLists();
}

}  // namespace

// ---- UIItemShopWnd2 (160) ----

void UIItemShopWnd2::DragAndDrop(int, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    if (!drag || g_windowMgr.GetWindow(WID_EXCHANGEWND) || !m_sellMode) return EndDrag();
    if (drag->source != DRAG_PURCHASE && drag->source != DRAG_SELL) return EndDrag();
    // A stack of 5 asks for the amount, while a single item or the no-ask setting moves the drag's
    // count as it stands. The 1 selects the sell-list branch of UM_DROPITEM.
    if (drag->count == 1 || g_noAskItemCount) return static_cast<void>(SendMsg(this, UM_DROPITEM, 1, 0, 0, 0));
    Ask(DROPCNT_SELL2_TO_GOODS2);
}

int UIItemShopWnd2::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                            intptr_t extra2) {
    switch (msg) {
    case UM_SETSHOPMODE:
        m_sellMode = m_showCount = 1;
        if (m_titleText) m_titleText->SetTextAndFit(MsgStr(1568));
        if (m_noAskCheck) m_noAskCheck->m_isDisabled = 0;
        Invalidate();
        return 0;
    case UM_DROPITEM:
        if (const GameDragInfo* drag = CurrentDrag()) {
            const ITEM_INFO entry = DraggedEntry(*drag, extra1);
            if (wparam == 0) {
                g_session.DecPurchaseItem(entry);
                RefreshWindow(WID_ITEMPURCHASEWND);
            } else {
                // The same entry is added to one list and taken from the other; the two calls must
                // stay together or the amounts drift apart.
                g_session.AddShopItem(entry);
                g_session.DecSellItem(entry);
                RefreshWindow(WID_ITEMSELLWND2);
            }
            SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        }
        EndDrag();
        return 0;
    default: return UIItemShopWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIItemSellWnd2 (161) ----

void UIItemSellWnd2::DragAndDrop(int, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    if (!drag || g_windowMgr.GetWindow(WID_EXCHANGEWND) || drag->source != DRAG_SHOPGOODS) return EndDrag();
    if (drag->count == 1 || g_noAskItemCount) return static_cast<void>(SendMsg(this, UM_DROPITEM, 0, 0, 0, 0));
    Ask(DROPCNT_TO_SELL2);
}

int UIItemSellWnd2::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                            intptr_t extra2) {
    switch (msg) {
    case UM_REFRESHITEM:
        // The refresh sent after a drop carries 0 here, so only a non-zero value replaces the NPC
        // id.
        if (wparam != 0) m_npcId = static_cast<int32_t>(wparam);
        m_itemList.clear();
        for (int n = 0;; ++n) {
            const ITEM_INFO item = g_session.GetSellItemByPos(n);
            // A record with item index 0 marks the position past the last entry and ends the walk.
            if (item.m_itemIndex == 0) break;
            m_itemList.push_back(item);
        }
        Invalidate();
        UpdateScrollBar();
        return 0;
    case UM_DROPITEM:
        if (const GameDragInfo* drag = CurrentDrag()) {
            const ITEM_INFO entry = DraggedEntry(*drag, extra1);
            if (g_session.HasShopItem(entry.m_itemIndex)) {
                g_session.AddSellItem(entry);
                g_session.DecShopItem(entry);
                RefreshWindow(WID_ITEMSHOPWND2);
                SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
            }
        }
        EndDrag();
        return 0;
    case UM_COMMAND:
        if (wparam == ID_OK) {
            if (m_itemList.empty()) return 0;
            // The items given to the conversion are used up: the player is asked first.
            const bool yes = g_windowMgr.ErrorMsg(MsgStr(1584), 2, 0, false, 0, kMessageCaption) == ID_YES;
            // Answering no does not lead back to the lists: it sends the cancel request and closes
            // both windows as well.
            SendModeMsg(yes ? MM_REQ_SELL_MIX : MM_REQ_SELL_MIX_CANCEL, m_npcId);
            CloseConversion();
            return 0;
        }
        if (wparam == ID_CANCEL) {
            SendModeMsg(MM_REQ_SELL_MIX_CANCEL, m_npcId);
            CloseConversion();
            return 0;
        }
        // Other commands go past UIItemSellWnd to the common base, so the sell window's own
        // command handling does not run for this list.
        return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    default: return UIItemSellWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// An id outside the pair gives nullptr, so the result needs a check before use.
UIWindow* NewItemConvertWindow(int id) {
    switch (id) {
    case WID_ITEMSHOPWND2: return new UIItemShopWnd2;
    case WID_ITEMSELLWND2: return new UIItemSellWnd2;
    default: return nullptr;
    }
}
