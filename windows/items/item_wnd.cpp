/*
 * Shows the inventory as a grid with three tabs and turns clicks and drops into requests to the
 * game mode. Refresh copies the matching items from the session into the list, and the pointer
 * methods and the drawing work from that copy. Nothing here changes the inventory itself: the list
 * follows when UM_REFRESHITEM arrives. The full height is kept in m_orgHeight, apart from the
 * current one, so that a folded window can be opened again.
 */
#include "windows/items/item_wnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/msg_str.h"
#include "game/game_mode.h"
#include "app/mode_msg.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/small_controls.h"
#include "ui/snap_mgr.h"
#include "windows/common/player_windows.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kLeftBorderFrom = 99;  // the border pieces below the tab strip

bool Contains(std::initializer_list<int> set, int v) { return std::find(set.begin(), set.end(), v) != set.end(); }

// Does nothing when the window is not open, so callers need no check of their own.
void SendTo(int id, int msg, intptr_t a = 0, intptr_t b = 0) {
    if (UIWindow* w = g_windowMgr.GetWindow(id)) w->SendMsg(nullptr, msg, a, b, 0, 0);
}

}  // namespace

// The type must first belong to the tab, then pass the tab's own filter value. On tab 0, type 18
// passes only with filter 3, which lets the whole tab through; with 2 only types 1 and 2 do. On
// tab 1, type 15 likewise shows only under 3. Tab 2 has the single value 4. Any other value hides
// everything.
bool UIItemWnd::PassesTabFilter(int type, int tab, const int32_t filters[3]) {
    switch (tab) {
    case 0:
        if (!Contains({0, 1, 2, 18}, type)) return false;
        switch (filters[0]) {
        case 0: return type == 0;
        case 2: return type == 1 || type == 2;
        case 3: return true;
        default: return false;
        }
    case 1:
        if (!Contains({4, 5, 8, 9, 11, 12, 13, 14, 15}, type)) return false;
        switch (filters[1]) {
        case 0: return Contains({5, 8, 9}, type);
        case 1: return Contains({4, 11, 12, 13, 14}, type);
        case 3: return true;
        default: return false;
        }
    case 2: return filters[2] == 4 && Contains({3, 6, 7, 10, 16, 17, 19}, type);
    default: return false;
    }
}

// The current height may be the folded one, but orgHeight must be an unfolded height from 102 to
// 240, because the window is laid out with it before any folding.
bool UIItemWnd::IsUsableRecord(const ITEMWNDINFO& info) {
    const auto unfolded = [](int h) { return h >= 102 && h <= 240; };
    return info.IsValid() && info.w >= 232 && info.w <= 320 && (info.h == kTitleHeight || unfolded(info.h)) &&
           unfolded(info.orgHeight);
}

void UIItemWnd::StoreInfo() {
    StoreWindowRect(m_info, *this);
    if (!m_info) return;
    // The full height is saved beside the current one, so a window stored while folded can still
    // be unfolded later.
    m_info->orgHeight = m_orgHeight;
    m_info->curTab = m_curTab;
    m_info->curRadio1 = m_typeFilter[0];
    m_info->curRadio2 = m_typeFilter[1];
    m_info->curRadio3 = m_typeFilter[2];
}

void UIItemWnd::OnCreate(int w, int h) {
    m_tabCtrl = AddTabbedChrome(w, h, 0, 82, h - 38, "Ctrl+E", "Alt+E", m_baseButton, m_miniButton, m_closeButton);
    m_orgHeight = h;
    m_cols = (w - kGridLeft) / kCell;
    m_rows = (h - 38) / kCell;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

// The list holds copies, so it goes stale when the inventory changes, until the next refresh.
// Records with index 0 are empty and are left out.
void UIItemWnd::Refresh() {
    m_itemList.clear();
    const int count = g_session.GetInventoryCount();
    for (int n = 0; n < count; ++n) {
        ITEM_INFO item = g_session.GetInventoryItemByPos(n);
        if (item.m_itemIndex != 0 && PassesTabFilter(item.m_itemType, m_curTab, m_typeFilter))
            m_itemList.push_back(std::move(item));
    }
    Invalidate();
    UpdateScrollBar();
}

void UIItemWnd::Fold() { ToggleFold(m_orgHeight); }

// Works on the snapped size, and moves the grid and title buttons only if that differs from the
// present one. The height is remembered as the unfolded height in either case.
void UIItemWnd::OnResize(int width, int height) {
    width = SnapGridWidth(width);
    height = SnapGridHeight(height);
    if (width != m_w || height != m_h) {
        ResizeGrid(width, height);
        Invalidate();
        PlaceTitleButtons(width, m_baseButton, m_miniButton, m_closeButton);
    }
    m_orgHeight = height;
    g_windowMgr.UpdateSnapRect(this);
}

int UIItemWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        if (wparam == ID_SYS_CLOSE) {
            // Returns straight after the deletion, without touching a member again.
            g_windowMgr.DeleteWindow(WID_ITEMWND);
            return 0;
        }
        if (wparam == ID_SYS_MINI) Fold();
        return 0;
    case UM_TABSELECTED:
        m_curTab = std::clamp(static_cast<int>(wparam), 0, 2);
        Invalidate();
        Refresh();
        return 0;
    case UM_REFRESHITEM: Refresh(); return 0;
    case UM_RESIZE:
        if (wparam == UIResizer::BOTTOM_RIGHT) OnResize(static_cast<int>(lparam), static_cast<int>(extra1));
        return 0;
    case UM_SETINFO: {
        auto* info = reinterpret_cast<ITEMWNDINFO*>(wparam);
        if (!info) return 0;
        m_info = info;
        if (!IsUsableRecord(*info)) info->SetDefault();
        // Laid out at full height first, so that the grid and m_orgHeight are right; folding comes
        // further down, once the list is filled.
        OnResize(info->w, info->orgHeight);
        m_curTab = info->curTab;
        // These are the values with which PassesTabFilter lets every type of a tab through, so the
        // window opens with unfiltered tabs.
        m_typeFilter[0] = 3;
        m_typeFilter[1] = 3;
        m_typeFilter[2] = 4;
        if (m_tabCtrl) m_tabCtrl->SendMsg(this, UM_SETSTATE, m_curTab, 0, 0, 0);
        Invalidate();
        Refresh();
        // Differing heights mean that the window was stored folded.
        if (info->h != info->orgHeight) Fold();
        Move(info->x, info->y);
        return 0;
    }
    case UM_DROPITEM: TakeDrop(); return 0;
    default: return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- Drops

void UIItemWnd::DragAndDrop(int, int, const DragInfo*) {
    // Storage and cart items with a count other than 1 go through the amount window first, and the
    // drag is left running for that. Equipment and mail items are taken at once. An open exchange
    // window cancels the drop.
    const GameDragInfo* drag = CurrentDrag();
    if (!drag || g_windowMgr.GetWindow(WID_EXCHANGEWND)) {
        EndDrag();
        return;
    }
    switch (drag->source) {
    case DRAG_STORAGE:
    case DRAG_CART:
        if (drag->count == 1) {
            SendMsg(this, UM_DROPITEM, 0, 0, 0, 0);
        } else {
            g_windowMgr.SetWindowShow(WID_ITEMDROPCNTWND, true);
            SendTo(WID_ITEMDROPCNTWND, UM_SETDROPCNTTYPE, 6);
        }
        return;
    case DRAG_EQUIPMENT:
    case DRAG_MAIL: SendMsg(this, UM_DROPITEM, 0, 0, 0, 0); return;
    case DRAG_MAKING: {
        const std::string itemId = CurrentGameMode()->GetDragItemName();
        // The message carries a bare pointer into the local string, valid only until this block
        // ends; a receiver that keeps the id has to copy it.
        SendTo(WID_MAKETARGETPROCESSWND, UM_MAKETARGET_ITEM, reinterpret_cast<intptr_t>(itemId.c_str()));
        EndDrag();
        return;
    }
    default: EndDrag(); return;
    }
}

// Each source has its own request, and worn equipment is named by the drag's owner value, not by
// an index. The drag is ended last, because the requests read from its record.
void UIItemWnd::TakeDrop() {
    const GameDragInfo* drag = CurrentDrag();
    if (drag) {
        switch (drag->source) {
        case DRAG_EQUIPMENT: SendModeMsg(MM_REQ_TAKEOFF_EQUIP, drag->owner, 0); break;
        case DRAG_STORAGE: SendModeMsg(MM_MOVE_FROM_STORAGE, drag->index, drag->count); break;
        case DRAG_CART: SendModeMsg(MM_CART_TO_INVENTORY_GET, drag->index, drag->count); break;
        case DRAG_MAIL: SendTo(WID_MAILLISTWND, UM_DROPMAILITEM, drag->index, drag->count); break;
        default: break;
        }
    }
    EndDrag();
}

// ---- Pointer

void UIItemWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const ITEM_INFO item = GetItemAt(x, y);
    if (item.m_itemIndex == 0) return;
    if (CGameMode* mode = CurrentGameMode())
        mode->SetDragItem(DRAG_INVENTORY, g_session.GetInventoryItem(item.m_itemIndex), item.m_num, -1);
}

void UIItemWnd::OnLBtnDblClk(int x, int y) {
    if (y <= 16) {
        SendMsg(this, UM_COMMAND, ID_SYS_MINI, 0, 0, 0);
        return;
    }
    const ITEM_INFO item = GetItemAt(x, y);
    // Kept in a local so that it can still be used after the confirmation box below.
    const int index = item.m_itemIndex;
    if (index == 0) return;
    switch (item.m_itemType) {
    case 0:
    case 1:
    case 2: SendModeMsg(MM_USEITEM, index); return;
    case 6: SendModeMsg(MM_REQ_USE_CARD, index); return;
    case 10:
    case 16:
    case 17:
    case 19:
        // An item already worn is not sent again.
        if (index != 0 && item.m_wearState == 0) SendModeMsg(MM_WEAR_ARROW, index, item.m_location);
        return;
    case 18: {
        // A negative manner value blocks this type before any question is asked.
        if (g_session.m_manner < 0) return;
        char text[512];
        // The finished text goes through "%s", so a percent sign in an item name is not read as a
        // format. Text beyond 511 characters is cut off.
        std::snprintf(text, sizeof text, "%s", FormatMsgText(MsgStr(1226), "s", item.GetFullName().c_str()).c_str());
        // The box runs frames of its own: the window may be gone when it returns.
        if (g_windowMgr.ErrorMsg(text, 2, 0, false, 0, kMessageCaption) == ID_YES) SendModeMsg(MM_USEITEM, index);
        return;
    }
    case 4:
    case 5:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        // Ordinary equipment must have a location, be identified and not be worn yet. Pet
        // accessories, known by their item id, need only be identified: one with location 0 fails
        // the first test and is still sent by the second.
        if (index != 0 && item.m_location != 0 && item.m_wearState == 0 && item.m_isIdentified) {
            SendModeMsg(MM_REQ_WEAR_EQUIP, index, item.m_location);
        } else if (CSession::IsPetAccessoryId(item.GetItemId()) && item.m_isIdentified) {
            SendModeMsg(MM_REQ_WEAR_EQUIP, index, item.m_location);
        }
        return;
    default: return;
    }
}

void UIItemWnd::OnMouseHover(int x, int y) {
    const ITEM_INFO item = GetItemAt(x, y);
    if (item.m_itemIndex == 0) return;
    char text[512];
    std::snprintf(text, sizeof text, "%s",
                  FormatMsgText(MsgStr(183), "sd", item.GetFullName().c_str(), static_cast<int>(item.m_num)).c_str());
    BalloonAtCell(x, y, text, item);
}

void UIItemWnd::OnRBtnDown(int x, int y) {
    const ITEM_INFO item = GetItemAt(x, y);
    if (item.m_itemIndex != 0) ShowItemInfo(item);
}

// ---- Drawing

void UIItemWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(106), 0);
    // When folded there is no grid to draw, so the frame and the entries are skipped.
    if (m_h == kTitleHeight) return;
    DrawGridFrame(kLeftBorderFrom);
    DrawEntries();
}
