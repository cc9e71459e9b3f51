/*
 * Provides the list window on which item windows build: it maps points to entries, scrolls, snaps
 * its size and paints. Hit testing and drawing walk m_itemList the same way, skipping the scrolled
 * rows by list position and then hidden entries, so what is clicked is what is shown. Resizing
 * sets m_cols and m_rows, from which UpdateScrollBar derives the range and a legal m_scrollPos; it
 * has to run again whenever the list or the size changes. Subclasses fill the list and give
 * commands and clicks their meaning.
 */
#include "windows/common/item_base_wnd.h"

#include <algorithm>
#include <cstdio>

#include "app/mode_mgr.h"
#include "game/game_mode.h"
#include "resource/bitmap_res.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/small_controls.h"
#include "ui/snap_mgr.h"
#include "windows/common/player_windows.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"

namespace {

// Rounds up, 7 over 3 giving 3. Zero and negative amounts give 0, so a window folded to height 17,
// where h - 38 is negative, asks for no border pieces.
int CeilDiv(int a, int b) { return a > 0 ? (a + b - 1) / b : 0; }

}  // namespace

CGameMode* CurrentGameMode() { return GetGameMode(); }

const GameDragInfo* CurrentDrag() {
    CGameMode* mode = CurrentGameMode();
    return mode ? &mode->GetDragInfo() : nullptr;
}

void EndDrag() { SendModeMsg(MM_ENDDRAG); }

std::string FormatPriceText(int64_t price, int64_t realPrice, const char* word) {
    const std::string asked = FormatNumberText64(realPrice, false);
    char text[128];
    if (price == realPrice)
        std::snprintf(text, sizeof text, " %s %s", asked.c_str(), word ? word : "");
    else
        std::snprintf(text, sizeof text, " %lld -> %s %s", static_cast<long long>(price), asked.c_str(),
                      word ? word : "");
    return text;
}

// ---- Layout

bool UIItemBaseWnd::IsHiddenEntry(const ITEM_INFO& item) {
    return CSession::IsPetEggItemId(item.GetItemId()) && item.m_isDamaged != 0;
}

// Integer division rounds toward zero, so widths above 280 snap down and those below it snap up:
// 320 becomes 312, 250 becomes 280 and 232 becomes 248.
int UIItemBaseWnd::SnapGridWidth(int w) {
    w = std::clamp(w, 232, 320);
    return 280 + 32 * ((w - 280) / 32);
}

// Heights come out between 102 and 230, which is 2 to 6 whole rows plus a fixed 38 pixels.
int UIItemBaseWnd::SnapGridHeight(int h) {
    h = std::clamp(h, 102, 240);
    return 38 + 32 * ((h - 38) / 32);
}

int UIItemBaseWnd::SnapColumnWidth(int w, int most) {
    w = std::clamp(w, 248, most);
    return 280 + 32 * ((w - 280) / 32);
}

int UIItemBaseWnd::SnapColumnHeight(int h) {
    h = std::clamp(h, 120, 336);
    return 120 + 32 * ((h - 120) / 32);
}

// The scroll offset counts list positions, hidden entries included, while cells count shown
// entries only. With 6 columns scrolled by one row and the entry at position 7 hidden, cells 0, 1
// and 2 hold positions 6, 8 and 9. The pointer leads into m_itemList and goes stale if that entry
// is removed.
const ITEM_INFO* UIItemBaseWnd::ShownEntryAt(int col, int row, int* pos) const {
    if (m_cols <= 0) return nullptr;
    const int wanted = row * m_cols + col;
    int n = 0, cell = 0;
    for (const ITEM_INFO& item : m_itemList) {
        const int at = n++;
        if (at < m_scrollPos * m_cols || IsHiddenEntry(item)) continue;
        if (cell++ == wanted) {
            if (pos) *pos = at;
            return &item;
        }
    }
    return nullptr;
}

ITEM_INFO UIItemBaseWnd::GetItemAt(int x, int y) const {
    if (x <= 39 || x >= m_w - 20 || y <= 16 || y >= m_rows * kCell + 17) return {};
    const int col = (x - kGridLeft) / kCell;
    if (col > m_cols - 1) return {};
    const ITEM_INFO* item = ShownEntryAt(col, (y - kTitleHeight) / kCell, nullptr);
    return item ? *item : ITEM_INFO{};
}

// Unlike in GetItemAt, a point right of the last column counts as that column. In a one-column
// list this makes the row selectable beyond its icon, which SelectRow relies on.
int UIItemBaseWnd::GetListPosAt(int x, int y) const {
    if (x <= 39 || y <= 16 || y >= m_rows * kCell + 17 || m_cols <= 0) return -1;
    const int col = std::min((x - kGridLeft) / kCell, m_cols - 1);
    int pos = -1;
    return ShownEntryAt(col, (y - kTitleHeight) / kCell, &pos) ? pos : -1;
}

ITEM_INFO UIItemBaseWnd::GetItemByListPos(int n) const {
    if (n < 0 || n >= static_cast<int>(m_itemList.size())) return {};
    return *std::next(m_itemList.begin(), n);
}

// ---- Scrolling

void UIItemBaseWnd::UpdateScrollBar() {
    if (!m_scrollBar) return;
    // 13 entries in 6 columns make 3 rows; with 2 visible, one is spare and m_scrollPos may be 0
    // or 1.
    const int total = m_cols > 0 ? CeilDiv(static_cast<int>(m_itemList.size()), m_cols) : 0;
    int spare = total - m_rows;
    if (spare < 0) {
        spare = 0;
        m_canScroll = 0;
    } else {
        m_canScroll = spare != 0;
    }
    if (m_canScroll) {
        m_scrollBar->SetRange(spare, m_rows, total);
        m_scrollPos = std::clamp(m_scrollPos, 0, total - m_rows);
        m_scrollBar->SetPos(m_scrollPos);
    } else {
        m_scrollPos = 0;
        m_scrollBar->SetRange(0, m_rows, total);
    }
    m_scrollBar->Invalidate();
}

// Lets UpdateScrollBar clamp the new position and answers the rows really moved, so a step down
// when already at the end gives 0 and no redraw. Without a scroll bar nothing clamps, so the old
// position is put back.
int UIItemBaseWnd::Scroll(int delta) {
    const int before = m_scrollPos;
    m_scrollPos += delta;
    UpdateScrollBar();
    if (!m_scrollBar) m_scrollPos = before;
    if (m_scrollPos != before) Invalidate();
    return m_scrollPos - before;
}

void UIItemBaseWnd::OnWheel(int delta) {
    if (!m_canScroll) return;
    const int step = std::min(m_rows - 1, 3);
    // Sent as a message so that a subclass's SendMsg sees the wheel as well. A step is at most 3
    // rows and leaves one old row in view: with 3 visible rows it is 2.
    SendMsg(this, UM_SCROLL, delta < 0 ? step : -step, 0, 0, 0);
}

void UIItemBaseWnd::AddGridResizer(int w, int h) { m_resizer = AddResizeGrip(*this, UIResizer::BOTTOM_RIGHT, w, h); }

UITab* UIItemBaseWnd::AddTabbedChrome(int w, int h, int tabStyle, int tabHeight, int barLength, const char* miniTip,
                                      const char* closeTip, UIBitmapButton*& baseButton, UIBitmapButton*& miniButton,
                                      UIBitmapButton*& closeButton) {
    AddGridResizer(w, h);
    auto* tabs = new UITab;
    tabs->Create(20, tabHeight);
    tabs->m_style = tabStyle;
    tabs->Move(0, kTitleHeight);
    AddChild(tabs);
    tabs->SendMsg(this, UM_SETSTATE, 0, 0, 0, 0);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, kTitleHeight, 1, barLength);
    AddChild(m_scrollBar);
    baseButton = AddBaseButton();
    miniButton = AddMiniButton(miniTip, w);
    closeButton = AddCloseButton(closeTip, w);
    return tabs;
}

void UIItemBaseWnd::PlaceTitleButtons(int w, UIBitmapButton* baseButton, UIBitmapButton* miniButton,
                                      UIBitmapButton* closeButton) {
    if (baseButton) baseButton->Move(3, 3);
    if (miniButton) miniButton->Move(w - 28, 3);
    if (closeButton) closeButton->Move(w - 14, 3);
}

// The folded state is the height itself, 17, not a flag. orgHeight is written on folding and read
// on unfolding, so the caller has to keep it in between. Folding from 230 moves the windows
// snapped below by -213.
void UIItemBaseWnd::ToggleFold(int32_t& orgHeight) {
    const int before = m_h;
    if (m_h == kTitleHeight) {
        Resize(m_w, orgHeight);
    } else {
        orgHeight = m_h;
        Resize(m_w, kTitleHeight);
    }
    g_windowMgr.UpdateSnapRect(this);
    g_windowMgr.MoveToTop(this);
    if (m_h != before) g_snapMgr.MoveSnapGroup(this, 0, m_h - before, SNAP_BOTTOM);
}

void UIItemBaseWnd::ResizeGrid(int width, int height) {
    width = SnapGridWidth(width);
    height = SnapGridHeight(height);
    // Rows and columns are recomputed only when the snapped size differs, so a window created at
    // its snapped size needs them set elsewhere. 280 x 230 gives 7 columns and 6 rows.
    if (width != m_w || height != m_h) {
        Resize(width, height);
        m_cols = (width - kGridLeft) / kCell;
        m_rows = (height - 38) / kCell;
        if (m_resizer) m_resizer->Move(width - 15, height - 15);
        if (m_scrollBar) {
            m_scrollBar->Move(width - 15, kTitleHeight);
            m_scrollBar->Resize(m_scrollBar->m_w, height - 38);
        }
        UpdateScrollBar();
    }
    g_windowMgr.UpdateSnapRect(this);
}

int UIItemBaseWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                           intptr_t extra2) {
    switch (msg) {
    case UM_SCROLL: return Scroll(static_cast<int>(wparam));
    case UM_PAGEUP: return Scroll(-(m_rows - 1));
    case UM_PAGEDOWN: return Scroll(m_rows - 1);
    case UM_RESIZE:
        if (wparam == UIResizer::BOTTOM_RIGHT) ResizeGrid(static_cast<int>(lparam), static_cast<int>(extra1));
        return 0;
    // Commands and refreshes end here without effect; a subclass has to handle them before calling
    // this.
    case UM_COMMAND:
    case UM_REFRESHITEM: return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

void UIItemBaseWnd::DragAndDrop(int, int, const DragInfo*) { EndDrag(); }

// ---- Drawing

void UIItemBaseWnd::DrawGridFrame(int leftFrom) {
    const int w = m_w, h = m_h;
    CBitmapRes* left = GetUIBitmap(kUIBasicFolder + "itemwin_left.bmp");
    CBitmapRes* right = GetUIBitmap(kUIBasicFolder + "itemwin_right.bmp");
    const int rightX = w - (right ? right->GetWidth() : 0);
    // A strip that starts at 17 and is h - 38 long ends at h - 21. The other length, h - 120,
    // reaches the same bottom from a start of 99.
    const int leftPieces = leftFrom == kTitleHeight ? CeilDiv(h - 38, 8) : CeilDiv(h - 120, 8);
    for (int k = 0; k < leftPieces; ++k) DrawBitmap(0, leftFrom + 8 * k, left, false);
    for (int k = 0; k < CeilDiv(h - 38, 8); ++k) DrawBitmap(rightX, kTitleHeight + 8 * k, right, false);
    const uint32_t back = SkinChipColor(2, 2);
    const int area = h - 38;
    FillBox(20, kTitleHeight, (w - 60) % kCell, area, back);
    FillBox(20, kTitleHeight + kCell * (area / kCell), w - 24, area % kCell, back);
    DrawButtonBar(m_altButtonBar ? 2 : 0, w, 1);
    const int cols = (w - kGridLeft) / kCell, rows = area / kCell;
    // Cells come after the fills: at width 280 the left fill covers x 20 to 47, and the first
    // cell, at 40, is drawn over part of it.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) DrawItemWinMid(kGridLeft + kCell * c, kTitleHeight + kCell * r);
}

void UIItemBaseWnd::DrawColumnFrame(int borderPieces, int cellRows, int barStyle) {
    const int w = m_w, h = m_h;
    CBitmapRes* left = GetUIBitmap(kUIBasicFolder + "itemwin_left.bmp");
    CBitmapRes* right = GetUIBitmap(kUIBasicFolder + "itemwin_right.bmp");
    const int rightX = w - (right ? right->GetWidth() : 0);
    for (int k = 0; k < borderPieces; ++k) {
        DrawBitmap(0, kTitleHeight + 8 * k, left, false);
        DrawBitmap(rightX, kTitleHeight + 8 * k, right, false);
    }
    const uint32_t back = SkinChipColor(2, 2);
    const int area = h - 38;
    FillBox(20, kTitleHeight, (w - 60) % kCell, area, back);
    FillBox(20, kTitleHeight + kCell * (area / kCell), w - 24, area % kCell, back);
    DrawButtonBar(barStyle >= 0 ? barStyle : m_altButtonBar ? 2 : 0, w, 1);
    DrawOneColumnBackground();
    for (int r = 0; r < cellRows; ++r) DrawItemWinMid(kGridLeft, kTitleHeight + kCell * r);
}

void UIItemBaseWnd::DrawColumnRows(int selected, const std::function<std::string(const ITEM_INFO&)>& price) {
    int row = 0, n = 0;
    for (const ITEM_INFO& item : m_itemList) {
        const int at = n++;
        // With one column the scroll position is a list position. selected is one too, which keeps
        // the highlight on its entry while the list scrolls.
        if (at < m_scrollPos || IsHiddenEntry(item)) continue;
        if (row >= m_rows) break;
        if (at == selected) DrawRowHighlight(row);
        if (m_showCount)
            DrawItemWithCount(*this, 44, 21 + kCell * row, item, false, false);
        else
            DrawItemIcon(44, 21 + kCell * row, item, false);
        const int baseline = 29 + kCell * row;
        DrawItemName(*this, 76, baseline, item, 0x0000FF, 0);
        const std::string text = price ? price(item) : std::string();
        if (!text.empty()) TextOutRight(m_w - 18, baseline, text.c_str(), 0, 0, 12, 0);
        ++row;
    }
}

void UIItemBaseWnd::DrawEntries() {
    if (m_cols <= 0) return;
    int n = 0, cell = 0;
    for (const ITEM_INFO& item : m_itemList) {
        const int at = n++;
        if (at < m_scrollPos * m_cols || IsHiddenEntry(item)) continue;
        if (cell >= m_rows * m_cols) break;
        const int x = 44 + kCell * (cell % m_cols), y = 21 + kCell * (cell / m_cols);
        ++cell;
        if (m_showCount)
            DrawItemWithCount(*this, x, y, item, false, false);
        else
            DrawItemIcon(x, y, item, false);
    }
}

void UIItemBaseWnd::DrawOneColumnBackground() {
    const int cols = (m_w - kGridLeft) / kCell;
    FillBox(72, kTitleHeight, kCell * cols - kCell, kCell * m_rows, SkinChipColor(2, 2));
}

void UIItemBaseWnd::DrawRowHighlight(int row) { FillBox(72, 19 + kCell * row, 191, 28, SkinChipColor(6, 2)); }

void UIItemBaseWnd::ShowItemInfo(const ITEM_INFO& item) {
    if (item.m_itemIndex == 0 && item.m_itemName.empty()) return;
    if (UIWindow* describe = g_windowMgr.MakeWindow(WID_ITEMCOLLECTIONWND))
        describe->SendMsg(this, UM_SHOWITEM, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

// A height of 200 snaps to 184; with a spare of 56 that leaves 128 pixels, or 4 rows.
bool UIItemBaseWnd::ResizeColumnList(int w, int h, int spare) {
    w = SnapColumnWidth(w, 320);
    h = SnapColumnHeight(h);
    if (w == m_w && h == m_h) return false;
    Resize(w, h);
    m_cols = 1;
    m_rows = (h - spare) / kCell;
    if (m_resizer) m_resizer->Move(w - 15, h - 15);
    if (m_scrollBar) {
        m_scrollBar->Move(w - 15, 14);
        m_scrollBar->Resize(m_scrollBar->m_w, h - spare);
    }
    UpdateScrollBar();
    return true;
}

ITEM_INFO UIItemBaseWnd::SelectRow(int32_t& selected, int x, int y) {
    const int pos = GetListPosAt(x, y);
    if (pos != selected) {
        selected = pos;
        Invalidate();
    }
    // A point on the icon finds its entry here and is not described. Right of the icon GetItemAt
    // is empty, so the entry comes from the new selection; below the last entry that is -1, giving
    // an empty record that ShowItemInfo ignores.
    ITEM_INFO item = GetItemAt(x, y);
    if (!IsEntry(item)) {
        item = GetItemByListPos(selected);
        ShowItemInfo(item);
    }
    return item;
}

void UIItemBaseWnd::BalloonAtCell(int x, int y, const std::string& text, const ITEM_INFO& item) {
    // Rounds the point down to its cell: (110, 60) gives x 104 and y 33, which is 16 pixels above
    // the cell's top at 49.
    int gx = kGridLeft + kCell * ((x - kGridLeft) / kCell);
    int gy = 1 + kCell * ((y - kTitleHeight) / kCell);
    GetGlobalCoor(gx, gy);
    ShowModeBalloon(text, gx, gy, g_session.GetItemNameColor(item) & 0xFFFFFF);
}

void UIItemBaseWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (m_h == kTitleHeight) return;
    DrawGridFrame(kTitleHeight);
    DrawEntries();
}
