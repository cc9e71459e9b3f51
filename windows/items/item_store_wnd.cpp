/*
 * Runs the storage lists: a main window with tabs, one page window per category and a search
 * window, each holding its own copies of the session's storage entries. Rebuild is the common
 * path: it reads the storage, keeps the window's category, then sorts and filters if asked. The
 * main window ties the others together by keeping pointers to them and passing on refresh and sort
 * messages, so a pointer has to be cleared when its window closes. A drop only sends a request to
 * the game mode and leaves the lists as they are until a refresh.
 */
#include "windows/items/item_store_wnd.h"

#include <algorithm>

#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "game/game_types.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/small_controls.h"
#include "ui/controls/static_text.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/common/item_text.h"
#include "windows/common/login_wnd_common.h"
#include "windows/common/player_windows.h"

namespace {

constexpr int kStoreDrop = 7;
// Page n uses the id kFirstPageId + n both for its check box and for its window, so a command from
// the box names the window to open. The window ids of the pages must therefore stay consecutive.
constexpr int kFirstPageId = WID_ITEMSTORESUBWND0;
constexpr int kCloseId = ID_SYS_CLOSE;

// Joins the pieces of the formatted name into one string. Sorting and searching both use it, so
// they work on the same text.
std::string ShownName(UIWindow* owner, const ITEM_INFO& item) {
    ItemNameText name;
    MakeItemNameText(owner, item, name, 0);
    std::string text;
    for (const std::string& piece : name.Pieces()) text += piece;
    return text;
}

}  // namespace

// The result matches the tab and page numbers directly. A type that gives -1 passes Rebuild only
// in a list whose m_category is negative, as in the search window.
int StoreCategoryOf(int itemType) {
    switch (itemType) {
    case 0:
    case 1:
    case 2: return 0;
    case 18: return 1;
    case 4:
    case 11:
    case 12:
    case 13:
    case 14: return 2;
    case 5:
    case 8:
    case 9:
    case 15: return 3;
    case 10:
    case 16:
    case 17:
    case 19: return 4;
    case 6: return 5;
    case 3:
    case 7: return 6;
    default: return -1;
    }
}

// ---- The shared list ----

void UIItemStoreListWnd::SetTitle(const char* title) {
    if (m_titleText) m_titleText->SetText(title ? title : "", 1);
}

// Each name is built once and kept beside its item, so the comparisons need not format names
// again. The stable sort leaves items of equal name in their former order. The order of the
// storage itself is lost from the list here; only a Rebuild with m_sorted off brings it back.
void UIItemStoreListWnd::SortByName() {
    std::vector<std::pair<std::string, ITEM_INFO>> named;
    for (const ITEM_INFO& item : m_itemList) named.emplace_back(ShownName(this, item), item);
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m_itemList.clear();
    for (auto& [name, item] : named) {
        item.SetDisplayName(name);
        m_itemList.push_back(item);
    }
}

// The match is a plain, case-sensitive substring search. True means only that there was something
// to filter: a search without a hit empties the list and still returns true.
bool UIItemStoreListWnd::FilterByText(const std::string& text) {
    if (m_itemList.empty()) return false;
    m_itemList.remove_if([&](const ITEM_INFO& item) { return ShownName(this, item).find(text) == std::string::npos; });
    return true;
}

// Sorting and filtering are applied again on each call, because the list is filled from scratch.
// The scroll bar is updated last, when the final number of entries is known.
void UIItemStoreListWnd::Rebuild() {
    m_itemList.clear();
    for (int n = 0;; ++n) {
        const ITEM_INFO item = g_session.GetStorageItemByPos(n);
        // The first empty record marks the end of the storage, so no count is needed.
        if (item.m_itemIndex == 0) break;
        if (m_category < 0 || StoreCategoryOf(item.m_itemType) == m_category) m_itemList.push_back(item);
    }
    if (m_sorted) SortByName();
    if (!m_searchText.empty()) FilterByText(m_searchText);
    Invalidate();
    UpdateScrollBar();
}

ITEM_INFO UIItemStoreListWnd::EntryAt(int x, int y) const { return GetItemAt(x, y); }

void UIItemStoreListWnd::PlaceListChrome(int w, int h, int barLength) {
    if (m_resizer) m_resizer->Move(w - 15, h - 15);
    if (m_scrollBar) {
        m_scrollBar->Move(w - 15, 14);
        m_scrollBar->Resize(m_scrollBar->m_w, barLength);
    }
}

void UIItemStoreListWnd::OnLBtnDown(int x, int y) {
    // The title strip belongs to the frame, which handles a press there itself.
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_INFO item = EntryAt(x, y);
    if (item.m_itemIndex == 0) return;
    // The drag starts from the session's own record, looked up by index, and not from the list's
    // copy. It begins with the full count.
    if (CGameMode* mode = CurrentGameMode())
        mode->SetDragItem(DRAG_STORAGE, g_session.GetStorageItem(item.m_itemIndex), item.m_num, -1);
}

// The name of the entry under the pointer, and its description on a right click.
void UIItemStoreListWnd::OnMouseHover(int x, int y) {
    const ITEM_INFO item = EntryAt(x, y);
    if (item.m_itemIndex != 0) BalloonAtCell(x, y, item.GetFullName(), item);
}

void UIItemStoreListWnd::OnRBtnDown(int x, int y) {
    const ITEM_INFO item = EntryAt(x, y);
    if (item.m_itemIndex != 0) ShowItemInfo(item);
}

// A single item is sent on at once; for a larger count the amount window is shown. In that case
// the drag is not ended here, since UM_DROPITEM reads the source, index and count from it. An open
// exchange window or a source other than inventory and cart cancels the drag.
void UIItemStoreListWnd::DragAndDrop(int, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    if (!drag || g_windowMgr.GetWindow(WID_EXCHANGEWND)) return EndDrag();
    if (drag->source != DRAG_INVENTORY && drag->source != DRAG_CART) return EndDrag();
    // The ammunition worn stays where it is.
    if (drag->source == DRAG_INVENTORY && CurrentGameMode()->IsDragItemEquippedArrow()) return;
    if (drag->count == 1) return static_cast<void>(SendMsg(this, UM_DROPITEM, 0, 0, 0, 0));
    g_windowMgr.SetWindowShow(WID_ITEMDROPCNTWND, true);
    if (UIWindow* amount = g_windowMgr.GetWindow(WID_ITEMDROPCNTWND))
        amount->SendMsg(this, UM_SETDROPCNTTYPE, kStoreDrop, 0, 0, 0);
}

int UIItemStoreListWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                intptr_t extra2) {
    switch (msg) {
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_SETSTORECOUNT:
        // With 12 and 300 the text becomes "12/300"; OnDraw leaves it out while it is empty.
        m_countText = std::to_string(wparam) + "/" + std::to_string(lparam);
        Invalidate();
        return 0;
    case UM_DROPITEM:
        if (const GameDragInfo* drag = CurrentDrag()) {
            if (drag->source == DRAG_INVENTORY) SendModeMsg(MM_MOVE_TO_STORAGE, drag->index, drag->count);
            if (drag->source == DRAG_CART) SendModeMsg(MM_CART_TO_STORAGE, drag->index, drag->count);
        }
        // Ended after the request is sent, because the index and count are read from the drag
        // record. This also runs when there was no drag.
        EndDrag();
        return 0;
    default: return UIItemBaseWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- The main window (33) ----

void UIItemStoreWnd::OnCreate(int w, int h) {
    m_showCount = m_altButtonBar = 1;
    m_category = 0;
    auto* title = new UIStaticText;
    title->Create(70, 15);
    title->Move(16, 2);
    title->SetText(MsgStr(169), 1);
    AddChild(title);
    m_titleText = title;
    m_resizer = AddResizeGrip(*this, UIResizer::BOTTOM, w, h);
    auto* tabs = new UITab;
    tabs->m_numTabs = kItemStorePages;
    tabs->m_style = 3;
    tabs->Create(20, 209);
    tabs->Move(0, 17);
    AddChild(tabs);
    // Puts the tab control on tab 0, in step with m_category above.
    tabs->SendMsg(this, UM_SETSTATE, 0, 0, 0, 0);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, 14, 1, h - 69);
    AddChild(m_scrollBar);
    auto* edit = new UIEditCtrl;
    edit->Create(65, 16);
    edit->Move(w - 225, h - 23);
    edit->SetMaxLength(20);
    edit->SetBackColor(202, 202, 202);
    AddChild(edit);
    m_searchEdit = edit;
    m_buttons[0] = AddLoginButton(this, "", "btn_close", kCloseId, w - 61, h - 24);
    m_buttons[1] = AddLoginButton(this, "", "btn_sort", ID_STORE_SORT, w - 105, h - 24);
    m_buttons[2] = AddLoginButton(this, "", "btn_find", ID_STORE_FIND, w - 151, h - 24);
    // The back button starts below the bottom edge, at h + 76, and so out of sight. Sort and back
    // share the place at w - 105: whichever does not apply is parked down there.
    m_buttons[3] = AddLoginButton(this, "", "btn_back", ID_STORE_BACK, w - 105, h + 76);
    for (int n = 0; n < kItemStorePages; ++n) {
        auto* box = new UICheckBox;
        box->SetBitmap(kUIBasicFolder + "grp_online.bmp", kUIBasicFolder + "grp_offline.bmp");
        box->Create(15, 15);
        box->Move(45 + 30 * n, h - 55);
        box->SetId(kFirstPageId + n);
        AddChild(box);
        m_pageChecks[n] = box;
    }
    m_defPushId = ID_STORE_FIND;
    m_countText.clear();
    // At the smallest height, 330, this gives 256 / 32 = 8 rows. ResizeStore uses the same
    // formula, and the two must agree.
    m_rows = (h - 74) / kCell;
    m_cols = 1;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

// The division truncates toward zero, also for widths below 280. So 232 to 248 gives 248, 249 to
// 311 gives 280, and 312 to 320 gives 312; anything under 232 becomes 248 as well.
int UIItemStoreWnd::SnapStoreWidth(int w) {
    w = std::min(w, 320);
    return w >= 232 ? 280 + kCell * ((w - 280) / kCell) : 248;
}

// On a screen 768 high the cap is 537, so a request for 600 becomes 330 + 32 * 6 = 522, a whole
// number of rows. The minimum of 330 wins over the cap on a very low screen.
int UIItemStoreWnd::SnapStoreHeight(int h) {
    h = std::min(h, UIScreenHeight() * 7 / 10);
    return h >= 330 ? 330 + kCell * ((h - 330) / kCell) : 330;
}

void UIItemStoreWnd::ResizeStore(int w, int h) {
    w = SnapStoreWidth(w);
    h = SnapStoreHeight(h);
    // Controls are moved only when the snapped size differs, so small movements of the grip cost
    // nothing. The snap rectangle is refreshed either way.
    if (w != m_w || h != m_h) {
        Resize(w, h);
        m_rows = (h - 74) / kCell;
        m_cols = 1;
        PlaceListChrome(w, h, h - 74);
        if (m_buttons[0]) m_buttons[0]->Move(w - 61, h - 24);
        // m_sorted decides which of the two buttons is visible, as in the sort command; a resize
        // must not bring the parked one back.
        if (m_buttons[1]) m_buttons[1]->Move(w - 105, m_sorted ? h + 76 : h - 24);
        if (m_buttons[3]) m_buttons[3]->Move(w - 105, m_sorted ? h - 24 : h + 76);
        if (m_buttons[2]) m_buttons[2]->Move(w - 151, h - 24);
        for (int n = 0; n < kItemStorePages; ++n)
            if (m_pageChecks[n]) m_pageChecks[n]->Move(45 + 30 * n, h - 55);
        if (m_searchEdit) m_searchEdit->Move(w - 225, h - 23);
        UpdateScrollBar();
    }
    g_windowMgr.UpdateSnapRect(this);
}

void UIItemStoreWnd::OnDraw() {
    const int h = m_h;
    DrawTitleBar(false, "", 0);
    if (h == kTitleHeight) return;
    // The first argument rounds up to whole pieces of 8: at height 330, 299 / 8 gives 37, enough
    // to cover 292.
    DrawColumnFrame((h - 38 + 7) / 8, (h - 74) / kCell, 3);
    for (int r = 0; r < m_rows; ++r) {
        const ITEM_INFO* item = ShownEntryAt(0, r, nullptr);
        // Entries fill the rows without gaps, so the first missing one ends the drawing.
        if (!item) break;
        DrawItemWithCount(*this, 44, 21 + kCell * r, *item, false, false);
        DrawItemNameInWidth(*this, 80, 29 + kCell * r, 180, *item, 12);
    }
    if (!m_countText.empty()) TextOut(12, h - 20, m_countText.c_str(), 0, 0, 12, 0);
}

// Saves position and size only. The bits of the open pages are kept current in the record by
// SendMsg and SetSubWndButton as pages open and close.
void UIItemStoreWnd::StoreInfo() {
    if (!m_info) return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->w = m_w;
    m_info->h = m_h;
}

// Turning a page off also drops its pointer, so later refresh and sort messages are not sent to a
// closed window. Its bit is cleared too: with pages 0 and 2 open subWnd is 5, and closing page 2
// leaves 1. Turning a page on here sets only the check box.
void UIItemStoreWnd::SetSubWndButton(int page, int on) {
    if (page < 0 || page >= kItemStorePages) return;
    if (m_pageChecks[page]) m_pageChecks[page]->m_state = on;
    if (!on) {
        m_pages[page] = nullptr;
        if (m_info) m_info->subWnd = static_cast<uint8_t>(m_info->subWnd & ~(1u << page));
    }
}

int UIItemStoreWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                            intptr_t extra2) {
    switch (msg) {
    case UM_SETINFO: {
        auto* info = reinterpret_cast<ITEMSTOREWNDINFO*>(wparam);
        if (!info) return 0;
        // The record is linked before the pages are opened, because the page command writes its
        // bit through m_info.
        m_info = info;
        if (!info->IsValid()) info->SetDefault();
        Move(info->x, info->y);
        SendMsg(this, UM_RESIZE, UIResizer::BOTTOM, info->w, info->h, 0);
        // Taken as a copy, since the commands sent in the loop write to the same field.
        const uint8_t open = info->subWnd;
        for (int n = 0; n < kItemStorePages; ++n)
            if (open & (1u << n)) {
                // The check box is set before the command, because the command takes the wanted
                // state from the box. The 1 passed along counts only if the box does not exist.
                if (m_pageChecks[n]) m_pageChecks[n]->m_state = 1;
                SendMsg(this, UM_COMMAND, kFirstPageId + n, 1, 0, 0);
            }
        Invalidate();
        SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        return 0;
    }
    case UM_RESIZE:
        if (wparam == UIResizer::BOTTOM) ResizeStore(static_cast<int>(lparam), static_cast<int>(extra1));
        return 0;
    case UM_TABSELECTED:
        // The clamp keeps the category within the tabs, so this window never takes on -1, the
        // value that lists everything.
        m_category = std::clamp(static_cast<int>(wparam), 0, kItemStorePages - 1);
        Invalidate();
        SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        return 0;
    case UM_REFRESHITEM:
        Rebuild();
        // The search text in the edit box is applied only when the refresh carries ID_STORE_FIND;
        // an ordinary refresh shows the full category whatever has been typed.
        if (wparam == ID_STORE_FIND && m_searchEdit && !m_searchEdit->GetText().empty() &&
            FilterByText(m_searchEdit->GetText())) {
            Invalidate();
            UpdateScrollBar();
        }
        if (m_findWnd) m_findWnd->SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        // The open pages follow the storage too, so none offers an item already gone.
        for (UIWindow* page : m_pages)
            if (page) page->SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        return 0;
    case UM_COMMAND: {
        const int id = static_cast<int>(wparam);
        // The page and search windows go first, as they belong to this one. The main window does
        // not delete itself here; it only tells the game mode to close the storage.
        if (id == kCloseId) {
            for (int n = 0; n < kItemStorePages; ++n) g_windowMgr.DeleteWindow(kFirstPageId + n);
            g_windowMgr.DeleteWindow(WID_ITEMSTOREFINDWND);
            m_findWnd = nullptr;
            SendModeMsg(MM_CLOSE_STORAGE);
            return 0;
        }
        if (id >= kFirstPageId && id < kFirstPageId + kItemStorePages) {
            const int page = id - kFirstPageId;
            // A click has already changed the box, so its state tells whether to open or close the
            // page.
            const bool on = m_pageChecks[page] ? m_pageChecks[page]->m_state != 0 : lparam != 0;
            if (on) {
                m_pages[page] = g_windowMgr.MakeWindow(id);
                if (m_info) m_info->subWnd = static_cast<uint8_t>(m_info->subWnd | (1u << page));
            } else {
                g_windowMgr.DeleteWindow(id);
                // The pointer and the saved bit are cleared along with the window, so the page is
                // not reopened from the record next time.
                SetSubWndButton(page, 0);
            }
            return 0;
        }
        if (id == ID_STORE_SORT || id == ID_STORE_BACK) {
            m_sorted = id == ID_STORE_SORT;
            if (m_buttons[1]) m_buttons[1]->Move(m_w - 105, m_sorted ? m_h + 76 : m_h - 24);
            if (m_buttons[3]) m_buttons[3]->Move(m_w - 105, m_sorted ? m_h - 24 : m_h + 76);
            if (m_sorted) {
                // Sorting can work on the list at hand. Going back needs a refresh, since the
                // sorted list no longer knows the storage order.
                SortByName();
                Invalidate();
                UpdateScrollBar();
            } else {
                SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
            }
            for (UIWindow* page : m_pages)
                if (page) page->SendMsg(this, UM_COMMAND, id, 0, 0, 0);
            // The search window keeps its order once sorted.
            if (m_sorted && m_findWnd) m_findWnd->SendMsg(this, UM_COMMAND, id, 0, 0, 0);
            return 0;
        }
        if (id == ID_STORE_FIND) {
            if (!m_searchEdit || m_searchEdit->GetText().empty()) return 0;
            // Copied before the edit box is emptied below.
            const std::string text = m_searchEdit->GetText();
            m_findWnd = g_windowMgr.MakeWindow(WID_ITEMSTOREFINDWND);
            if (auto* find = dynamic_cast<UIItemStoreListWnd*>(m_findWnd)) {
                // The text must be in place before the refresh, because Rebuild filters by
                // m_searchText. It stays there, so later refreshes of the search window keep the
                // same search.
                find->m_searchText = text;
                find->SendMsg(this, UM_REFRESHITEM, ID_STORE_FIND, 0, 0, 0);
                find->SendMsg(this, UM_COMMAND, ID_STORE_FIND, 0, 0, 0);
            }
            m_searchEdit->SetText("");
            return 0;
        }
        if (id == WID_ITEMSTOREFINDWND) {
            // With a search window already open this id does nothing. Unlike ID_STORE_FIND, it
            // leaves the text in the edit box.
            if (m_findWnd) return 0;
            m_findWnd = g_windowMgr.MakeWindow(WID_ITEMSTOREFINDWND);
            const std::string text = m_searchEdit ? m_searchEdit->GetText() : std::string();
            if (!text.empty() && FilterByText(text))
                if (auto* find = dynamic_cast<UIItemStoreListWnd*>(m_findWnd)) {
                    find->m_searchText = text;
                    find->SendMsg(this, UM_COMMAND, ID_STORE_FIND, 0, 0, 0);
                }
            return 0;
        }
        return UIItemStoreListWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
    default: return UIItemStoreListWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- The page windows (146..152) and the search window (153) ----

void UIItemStoreSubWnd::OnCreate(int w, int h) {
    m_showCount = m_altButtonBar = 1;
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, 14, 1, h - 38);
    AddChild(m_scrollBar);
    auto* title = new UIStaticText;
    title->Create(w - 32, 15);
    title->Move(16, 2);
    title->SetText("\274\255\272\352\303\242\260\355", 1);  // "서브창고"
    AddChild(title);
    m_titleText = title;
    AddGridResizer(w, h);
    m_cols = 1;
    // Matches the smallest page height: (145 - 38) / 32 gives 3 rows. ResizePage works the number
    // out again for other sizes.
    m_rows = 3;
    Rebuild();
}

// The steps are 140, 172, 204, 236, 268 and 300; the upper limit of 320 itself snaps down to 300.
int UIItemStoreSubWnd::SnapPageWidth(int w) {
    w = std::clamp(w, 140, 320);
    return 140 + kCell * ((w - 140) / kCell);
}

// The steps are counted from 160 but added to 145. A request of 191 still gives 145, 192 gives
// 177, and the cap of 336 gives 145 + 32 * 5 = 305.
int UIItemStoreSubWnd::SnapPageHeight(int h) {
    h = std::min(h, 336);
    return h >= 145 ? 145 + kCell * ((h - 160) / kCell) : 145;
}

void UIItemStoreSubWnd::ResizePage(int w, int h) {
    w = SnapPageWidth(w);
    h = SnapPageHeight(h);
    if (w != m_w || h != m_h) {
        Resize(w, h);
        // The row count may change with the size, so the list returns to its top before the scroll
        // bar is updated.
        m_scrollPos = 0;
        PlaceListChrome(w, h, h - 38);
        if (m_closeButton) m_closeButton->Move(w - 16, 3);
        m_rows = (h - 38) / kCell;
        UpdateScrollBar();
    }
    g_windowMgr.UpdateSnapRect(this);
}

// Only the strip from x 20 to 51 reacts, so a press on the name beside it hits nothing. The entry
// is returned by value, which keeps the caller's copy valid if the list is rebuilt meanwhile.
ITEM_INFO UIItemStoreSubWnd::EntryAt(int x, int y) const {
    if (x < 20 || x > 51 || y <= 16 || y >= kCell * m_rows + kTitleHeight) return {};
    const ITEM_INFO* item = ShownEntryAt(0, (y - kTitleHeight) / kCell, nullptr);
    return item ? *item : ITEM_INFO{};
}

void UIItemStoreSubWnd::OnDraw() {
    const int w = m_w, h = m_h;
    DrawTitleBar(true, "", 0);
    // A window at title height shows only its title bar.
    if (h == kTitleHeight) return;
    FillBox(0, kTitleHeight, w, h - 38, SkinChipColor(2, 2));
    DrawButtonBar(m_altButtonBar ? 2 : 0, w, 1);
    for (int r = 0; r < (h - 38) / kCell; ++r) DrawItemWinMid(10, kTitleHeight + kCell * r);
    FillBox(72, kTitleHeight, kCell * ((w - 40) / kCell) - kCell, kCell * m_rows, SkinChipColor(2, 2));
    for (int r = 0; r < m_rows; ++r) {
        const ITEM_INFO* item = ShownEntryAt(0, r, nullptr);
        if (!item) break;
        DrawItemWithCount(*this, 14, 21 + kCell * r, *item, false, false);
        DrawItemNameInWidth(*this, 50, 29 + kCell * r, w - 76, *item, 12);
    }
    if (!m_countText.empty()) TextOut(16, h - 20, m_countText.c_str(), 0, 0, 12, 0);
}

void UIItemStoreSubWnd::StoreInfo() {
    if (!m_info) return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->w = m_w;
    m_info->h = m_h;
}

int UIItemStoreSubWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                               intptr_t extra2) {
    switch (msg) {
    case UM_SETINFO: {
        auto* info = reinterpret_cast<WndRect*>(wparam);
        if (!info) return 0;
        m_info = info;
        // The virtual call picks the right record type: a page checks an ITEMSTORESUBWNDINFO, the
        // search window an ITEMSTOREFINDWNDINFO. It comes before the move and the resize, which
        // use the values.
        DefaultWhenInvalid(*info);
        Move(info->x, info->y);
        ResizePage(info->w, info->h);
        return 0;
    }
    case UM_RESIZE:
        if (wparam == UIResizer::BOTTOM_RIGHT) ResizePage(static_cast<int>(lparam), static_cast<int>(extra1));
        return 0;
    case UM_COMMAND:
        if (wparam == ID_STORE_SORT) {
            // The flag is kept so that later rebuilds sort again.
            m_sorted = 1;
            SortByName();
            Invalidate();
            UpdateScrollBar();
            return 0;
        }
        if (wparam == ID_STORE_BACK) {
            m_sorted = 0;
            Rebuild();
            return 0;
        }
        if (wparam == ID_STORE_FIND) {
            FilterByText(m_searchText);
            Invalidate();
            return 0;
        }
        return UIItemStoreListWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    default: return UIItemStoreListWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// The cast relies on the sender of UM_SETINFO passing this record type. The defaults depend on
// m_page, so the page number has to be set before the record arrives.
void UIItemStoreSubWnd::DefaultWhenInvalid(WndRect& info) const {
    auto& page = static_cast<ITEMSTORESUBWNDINFO&>(info);
    if (!page.IsValid()) page.SetDefault(m_page);
}

void UIItemStoreFindWnd::OnCreate(int w, int h) {
    UIItemStoreSubWnd::OnCreate(w, h);
    // The base OnCreate has already filled the list for the default category, so the list is built
    // again once -1 opens it to all types.
    m_category = -1;
    m_closeButton = AddCloseButton(nullptr, w);
    m_closeButton->Move(w - 16, 3);
    Rebuild();
}

void UIItemStoreFindWnd::DefaultWhenInvalid(WndRect& info) const {
    auto& find = static_cast<ITEMSTOREFINDWNDINFO&>(info);
    if (!find.IsValid()) find.SetDefault();
}

int UIItemStoreFindWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                intptr_t extra2) {
    if (msg == UM_COMMAND && wparam == kCloseId) {
        // The main window's pointer is cleared before the window is deleted; otherwise its next
        // refresh would go to a window that is gone.
        if (auto* store = dynamic_cast<UIItemStoreWnd*>(g_windowMgr.GetWindow(WID_ITEMSTOREWND)))
            store->m_findWnd = nullptr;
        g_windowMgr.DeleteWindow(WID_ITEMSTOREFINDWND);
        return 0;
    }
    return UIItemStoreSubWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

// An id outside the storage family gives null. A new page still has category 0 here; SetPage gives
// it its own.
UIWindow* NewItemStoreWindow(int id) {
    if (id == WID_ITEMSTOREWND) return new UIItemStoreWnd;
    if (id >= kFirstPageId && id < kFirstPageId + kItemStorePages) return new UIItemStoreSubWnd;
    if (id == WID_ITEMSTOREFINDWND) return new UIItemStoreFindWnd;
    return nullptr;
}
