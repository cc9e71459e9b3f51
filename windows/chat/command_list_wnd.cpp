/*
 * Keeps a scrolling list of option commands in step with g_cmdOnOffList, which painting, hit
 * testing and clicks read anew each time. OnCreate derives the number of visible rows from the
 * window height, and from then on m_firstRow ties together what is drawn and what a point hits.
 * Wheel and page movement pass through SendMsg to HandleScroll, which lets UpdateScroll clamp the
 * first row before repainting. Hovering and clicking both set m_selected through HitTestEntry, and
 * a click hands the command's code to the current game mode.
 */
#include "windows/chat/command_list_wnd.h"

#include <algorithm>
#include <string>

#include "app/client_info.h"
#include "app/lua_bridge.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "game/cmd_on_off.h"
#include "app/mode_msg.h"
#include "resource/bitmap_res.h"
#include "ui/controls/control_links.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/small_controls.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kHelpWithValueCode = 107;
constexpr int kLinkCursor = 2;

}  // namespace

void DrawLampListBorders(UIWindow& w) {
    // The + 7 rounds the tile count up so that a partial last tile still covers the edge: at h =
    // 200 the left side needs 158 pixels, and 165 / 8 gives 20 tiles.
    const int h = w.GetHeight();
    if (CBitmapRes* left = GetUIBitmap(kUIBasicFolder + "itemwin_left.bmp"))
        for (int i = 0; i < (h - 42 + 7) / 8; ++i) w.DrawBitmap(0, 19 + 8 * i, left, false);
    if (CBitmapRes* right = GetUIBitmap(kUIBasicFolder + "itemwin_right.bmp"))
        for (int i = 0; i < (h - 38 + 7) / 8; ++i)
            w.DrawBitmap(w.GetWidth() - right->GetWidth(), 17 + 8 * i, right, false);
    w.FillBox(18, 17, 1, h - 21, SkinChipColor(14, 6));
}

void DrawLampEntry(UIWindow& w, int x, int top, int width, bool selected, bool on, const std::string& text) {
    // The white box is inset by one pixel on each side, so the coloured one beneath remains
    // visible as a frame.
    if (selected) {
        w.FillBox(x + 25, top + 2, width, 20, SkinChipColor(6, 2));
        w.FillBox(x + 26, top + 3, width - 2, 18, 0xFFFFFF);
    }
    if (CBitmapRes* lamp = GetUIBitmap(kUIBasicFolder + (on ? "grp_online.bmp" : "grp_offline.bmp")))
        w.DrawBitmap(x + 27, top + 5, lamp, true);
    w.TextOut(x + 50, top + 5, text.c_str(), 0, 0, 12, 0);
}

// The tab is null until OnCreate has run, and that state counts as the first tab.
bool UICommandListWnd::OnFirstTab() const { return !m_tab || m_tab->GetState() == 0; }

int UICommandListWnd::ShownCount() const { return OnFirstTab() ? static_cast<int>(g_cmdOnOffList.size()) : 0; }

void UICommandListWnd::OnCreate(int w, int h) {
    m_tab = new UITab();
    m_tab->m_numTabs = 2;
    m_tab->m_style = 1;
    m_tab->Create(20, 89);
    m_tab->Move(0, kTop);
    AddChild(m_tab);
    m_tab->SendMsg(this, UM_SETSTATE, 0, 0, 0, 0);
    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(w - 15, 14, 1, h - 38);
    AddChild(m_scrollBar);
    AddBaseButton();
    AddCloseButton("Alt+Y", w);
    m_visibleRows = (h - 38) / kRowHeight;
    UpdateScroll();
}

void UICommandListWnd::UpdateScroll() {
    // Rounds up so that an odd last entry gets its own row: 21 entries at two per row make 11
    // rows, and with 8 visible the first row may run from 0 to 3.
    const int totalRows = (ShownCount() + m_perRow - 1) / m_perRow;
    const int overflow = totalRows - m_visibleRows;
    if (overflow <= 0) {
        m_scrolling = false;
        m_firstRow = 0;
        if (m_scrollBar) m_scrollBar->SetRange(0, m_visibleRows, totalRows);
    } else {
        m_scrolling = true;
        m_firstRow = std::clamp(m_firstRow, 0, overflow);
        if (m_scrollBar) {
            m_scrollBar->SetRange(overflow, m_visibleRows, totalRows);
            m_scrollBar->SetPos(m_firstRow);
        }
    }
    if (m_scrollBar) m_scrollBar->Invalidate();
}

int UICommandListWnd::HitTestEntry(int x, int y) const {
    const int count = static_cast<int>(g_cmdOnOffList.size());
    // The width test keeps m_w / 2 from being zero in the division below. The list is counted
    // whichever tab is shown, so callers check OnFirstTab themselves.
    if (x < 0 || y <= 16 || y >= m_visibleRows * kRowHeight + kTop || count == 0 || m_w < 2) return -1;
    const int column = x / (m_w / 2);
    const int row = (y - kTop) / kRowHeight;
    // With m_firstRow 3, a point at y = 60 in the right column is row 2, giving entry 6 + 4 + 1 =
    // 11.
    const int entry = m_firstRow * m_perRow + row * m_perRow + column;
    return entry < count ? entry : -1;
}

void UICommandListWnd::OnDraw() {
    DrawTitleBar(false, nullptr, 0);
    DrawBackground(17, 0, nullptr);
    const int w = m_w, h = m_h;
    DrawLampListBorders(*this);
    CBitmapRes* barLeft = GetUIBitmap(kUIBasicFolder + "btnbar_left.bmp");
    CBitmapRes* barRight = GetUIBitmap(kUIBasicFolder + "btnbar_right.bmp");
    CBitmapRes* barMid = GetUIBitmap(kUIBasicFolder + "btnbar_mid.bmp");
    if (barLeft && barRight) {
        DrawBitmap(0, h - barLeft->GetHeight(), barLeft, false);
        // A tile of zero width would never advance x, and the loop would not end.
        if (barMid && barMid->GetWidth() > 0)
            for (int x = barLeft->GetWidth(); x < w - barRight->GetWidth(); x += barMid->GetWidth())
                DrawBitmap(x, h - barMid->GetHeight(), barMid, false);
        DrawBitmap(w - barRight->GetWidth(), h - barRight->GetHeight(), barRight, false);
    }
    TextOutWithShadow(17, 2, g_serviceType == ServiceType::Brazil ? "Lista de Comandos" : "Command List", 0, 0xFFFFFF,
                      0, 0, 12);

    const int count = ShownCount();
    const int colWidth = (w - 40) / 2;
    for (int k = 0; k < m_visibleRows * m_perRow; ++k) {
        const int entry = m_firstRow * m_perRow + k;
        if (entry >= count) break;
        const CmdOnOffRecord& record = g_cmdOnOffList[static_cast<size_t>(entry)];
        // The placement by k % 2 and k / 2 assumes two columns, so it holds only while m_perRow is
        // 2.
        DrawLampEntry(*this, colWidth * (k % 2), kRowHeight * (k / 2) + kTop, colWidth, entry == m_selected,
                      record.option && *record.option != 0, record.text);
    }
}

void UICommandListWnd::OnLBtnDown(int x, int y) {
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int hit = HitTestEntry(x, y);
    // A miss yields -1, which clears the selection.
    if (hit != m_selected) {
        m_selected = hit;
        Invalidate();
    }
    if (!OnFirstTab() || hit < 0) return;
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(MM_CHATCOMMAND, g_cmdOnOffList[static_cast<size_t>(hit)].code, 0, 0);
    // Repaints after the command has been sent, because the lamp is read through the record's
    // option pointer at drawing time.
    Invalidate();
    if (UIWindow* detail = g_windowMgr.GetWindow(WID_DETAILLEVELWND)) detail->SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
}

void UICommandListWnd::OnLBtnDblClk(int x, int y) {
    // Double clicks below the title bar are swallowed and don't reach the frame's handling.
    if (y < kTop) UIFrameWnd::OnLBtnDblClk(x, y);
}

void UICommandListWnd::OnMouseHover(int x, int y) {
    const int hit = HitTestEntry(x, y);
    if (hit != m_selected) {
        m_selected = hit;
        Invalidate();
    }
    if (!OnFirstTab() || hit < 0) return;
    CMode* mode = g_modeMgr.GetCurMode();
    if (mode) mode->SetCursor(kLinkCursor);
    const CmdOnOffRecord& record = g_cmdOnOffList[static_cast<size_t>(hit)];
    // The script receives the option's current value for this one code, and -1 for the others or
    // when the record has no option.
    const int value = record.code == kHelpWithValueCode && record.option ? *record.option : -1;
    std::string help;
    if (!g_luaBridge || !g_luaBridge->CallFunc("l_GetCmdHelpMsg", "sd>s", record.text.c_str(), value, &help) ||
        help.empty() || !mode)
        return;
    // Snaps the balloon to a 20-pixel grid so it stays put while the pointer moves within a cell:
    // (75, 60) becomes (60, 41) before the conversion to global coordinates.
    int bx = (x - 40) / kRowHeight * kRowHeight + 40, by = (y - kTop) / kRowHeight * kRowHeight + 1;
    GetGlobalCoor(bx, by);
    mode->ShowBalloon(help.c_str(), bx, by, 0xFFFFFF);
}

void UILampListWnd::OnWheel(int delta) {
    if (!m_scrolling || delta == 0) return;
    // Stepping less than a full view keeps at least one row in sight across the move.
    const int step = std::min(m_visibleRows - 1, 3);
    SendMsg(this, UM_SCROLL, delta > 0 ? -step : step, 0, 0, 0);
}

bool UILampListWnd::HandleScroll(int msg, intptr_t wparam, int& result) {
    int rows = 0;
    switch (msg) {
    case UM_SCROLL: rows = static_cast<int>(wparam); break;
    case UM_PAGEUP: rows = -(m_visibleRows - 1); break;
    case UM_PAGEDOWN: rows = m_visibleRows - 1; break;
    default: return false;
    }
    const int before = m_firstRow;
    m_firstRow += rows;
    UpdateScroll();
    if (m_firstRow != before) Invalidate();
    // Reports the movement left after clamping: a page down of 7 from row 2 with a limit of 3
    // returns 1.
    result = m_firstRow - before;
    return true;
}

int UICommandListWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                              intptr_t extra2) {
    // Scroll messages are taken first, and the row change becomes the message's return value, 0
    // when the list was already at its end.
    if (int change = 0; HandleScroll(msg, wparam, change)) return change;
    switch (msg) {
    case UM_COMMAND:
        if (wparam == ID_SYS_CLOSE) g_windowMgr.DeleteWindow(WID_COMMANDLISTWND);
        return 0;
    case UM_TABSELECTED: Invalidate(); return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}
