/*
 * Creates the player windows by id and holds the helpers for their geometry, row scrolling and
 * folding. The helpers keep no state of their own: the first row, the scroll flag and the unfolded
 * height belong to the caller and are updated through references.
 */
#include "windows/common/player_windows.h"

#include <algorithm>

#include "ui/controls/control_links.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/small_controls.h"
#include "windows/player/equip_wnd.h"
#include "windows/items/item_collection_wnd.h"
#include "windows/items/item_param_change_wnd.h"
#include "windows/player/option_wnds.h"
#include "windows/player/status_wnd.h"
#include "ui/snap_mgr.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"

UIWindow* NewPlayerWindow(int id) {
    switch (id) {
    case WID_EQUIPWND: return new UIEquipWnd(0);
    case WID_OTHEREQUIPWND: return new UIEquipWnd(1);
    case WID_STATUSWND: return new UIStatusWnd();
    case WID_OPTIONWND: return new UIOptionWnd();
    case WID_DETAILLEVELWND: return new UIDetailLevelWnd();
    case WID_ITEMCOLLECTIONWND: return new UIItemCollectionWnd();
    case WID_COMBINEDCARDITEMCOLLECTIONWND: return new UICombinedCardItemCollectionWnd();
    case WID_ITEMPARAMCHANGEDISPLAYWND: return new UIItemParamChangeDisplayWnd();
    default: return nullptr;
    }
}

// The height is stored as it stands, so a window folded at that moment records its folded height.
void StoreWindowRect(WndRect* record, const UIWindow& wnd) {
    if (!record) return;
    record->x = wnd.m_x;
    record->y = wnd.m_y;
    record->w = wnd.m_w;
    record->h = wnd.m_h;
}

UIResizer* AddResizeGrip(UIWindow& parent, int type, int w, int h) {
    auto* resizer = new UIResizer;
    resizer->Create(16, 16);
    resizer->SetType(type);
    resizer->SetBitmap(kUIFolder + "btn_resize.bmp");
    resizer->SetColor(0xFFFF00FF, 0xFFFF00FF);
    // The place comes from w and h, not from the parent, so they must match its size.
    resizer->Move(w - 15, h - 15);
    parent.AddChild(resizer);
    return resizer;
}

void SetRowScroll(UIScrollBar* bar, int total, int visible, int32_t& firstRow, bool& canScroll) {
    const int spare = total - visible;
    canScroll = spare > 0;
    // With 20 rows and 8 visible, spare is 12 and a first row of 15 drops to 12. With 5 rows it
    // returns to 0.
    firstRow = canScroll ? std::clamp(firstRow, 0, spare) : 0;
    if (!bar) return;
    bar->SetRange(canScroll ? spare : 0, visible, total);
    if (canScroll) bar->SetPos(firstRow);
    bar->Invalidate();
}

void FoldWindow(UIWindow& wnd, int32_t& orgHeight, int foldedHeight) {
    const int before = wnd.m_h;
    // The height alone tells whether the window is folded, so orgHeight must already be valid if a
    // window starts out folded.
    if (wnd.m_h == foldedHeight) {
        wnd.Resize(wnd.m_w, orgHeight);
    } else {
        orgHeight = wnd.m_h;
        wnd.Resize(wnd.m_w, foldedHeight);
    }
    g_windowMgr.UpdateSnapRect(&wnd);
    g_windowMgr.MoveToTop(&wnd);
    // Going from 300 to 17 passes -283, and unfolding passes 283.
    if (wnd.m_h != before) g_snapMgr.MoveSnapGroup(&wnd, 0, wnd.m_h - before, 3);
}
