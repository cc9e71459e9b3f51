/*
 * Draws a menu from bitmaps and turns the pointer position into the entry to highlight or report.
 * SetEntries fixes the layout, the bitmap names and the per-entry flags, so marking or disabling
 * entries has to follow it. Pointer events run HitTest and keep the result in m_hover, which
 * drawing reads back. HitTest also stores the entry size that GetHighlightPos multiplies by, so
 * the highlight depends on an earlier hit test.
 */
#include "ui/controls/image_menu.h"

#include <cstdio>

#include "app/file/res_mgr.h"
#include "app/msg_str.h"
#include "resource/bitmap_res.h"
#include "ui/controls/control_links.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

UIImgMenu::~UIImgMenu() = default;

void UIImgMenu::Move(int x, int y) {
    m_x = x;
    m_y = y;
}

void UIImgMenu::SetEntries(int row, int count, const std::string& base) {
    m_row = row;
    // A negative count becomes 0, or the casts to size_t below would ask for a huge vector.
    m_count = count < 0 ? 0 : count;
    m_bgName = base + ".bmp";
    m_baseName = base;
    m_marked.assign(static_cast<size_t>(m_count), 0);
    m_disabled.assign(static_cast<size_t>(m_count), 0);
    if (m_hover >= m_count) m_hover = -1;
}

void UIImgMenu::Init(const ImgMenuInitInfo& info) {
    SetEntries(info.row, info.count, info.base);
    // The 3 extra pixels each way are taken off again in HitTest, so entries divide up the plain
    // bitmap size.
    Create(info.width + 3, info.height + 3);
}

bool UIImgMenu::IsDisabled(int entry) const {
    return entry >= 0 && entry < m_count && m_disabled[static_cast<size_t>(entry)] != 0;
}

int UIImgMenu::HitTest(int x, int y) {
    if (!(0 < x && x < m_w - 3 && 0 < y && y < m_h - 3) || m_count <= 0) return -1;
    int entry;
    if (m_row) {
        m_entryWidth = (m_w - 3) / m_count;
        if (m_entryWidth <= 0) return -1;
        entry = x / m_entryWidth;
    } else {
        m_entryHeight = (m_h - 3) / m_count;
        if (m_entryHeight <= 0) return -1;
        entry = y / m_entryHeight;
    }
    // Division drops the remainder, so the last pixels can land past the end: with m_w 103 and 3
    // entries each is 33 wide, x 99 gives 3 and is cut to 2.
    return entry > m_count - 1 ? m_count - 1 : entry;
}

void UIImgMenu::OnDraw() {
    ClearDC(0x99A8AC);
    DrawBitmap(1, 1, GetUIBitmap(m_bgName), false);
    if (m_hover < 0 || m_hover >= m_count || IsDisabled(m_hover)) return;
    char name[300];
    std::snprintf(name, sizeof name, "%s_%d.bmp", m_baseName.c_str(), m_hover);
    int x = 1, y = 1;
    GetHighlightPos(x, y);
    DrawBitmap(x, y, GetUIBitmap(name), false);
}

void UIImgMenu::GetHighlightPos(int& x, int& y) const {
    const bool marked = m_hover >= 0 && m_hover < m_count && m_marked[static_cast<size_t>(m_hover)];
    // In a row with entry width 33, a marked entry 2 is drawn at x = 1 + 3 + 66 = 70, an unmarked
    // one at 67.
    const int offset = marked ? 3 : 0;
    x = 1;
    y = 1;
    if (m_row)
        x += offset + m_hover * m_entryWidth;
    else
        y += offset + m_hover * m_entryHeight;
}

void UIImgMenu::OnMouseMove(int x, int y) { OnMouseHover(x, y); }

void UIImgMenu::OnMouseHover(int x, int y) {
    const int entry = HitTest(x, y);
    if (entry != m_hover) {
        m_hover = entry;
        Invalidate();
    }
}

void UIImgMenu::OnMouseShape(int, int) { SetModeCursor(2); }

void UIImgMenu::OnLBtnUp(int x, int y) {
    // Tested afresh, so the choice follows the release point and not the last hover. A release
    // outside or on a disabled entry leaves the menu open.
    m_hover = HitTest(x, y);
    if (m_hover == -1 || IsDisabled(m_hover)) return;
    if (UIWindow* owner = g_windowMgr.GetWindow(m_ownerId))
        owner->SendMsg(nullptr, UM_MENUCOMMAND, m_hover, m_id, 0, 0);
    g_windowMgr.DeleteWindow(WID_IMGMENUWND);
}

int UIImgMenu::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) {
    switch (msg) {
    case UM_SETINFO:
        SetEntries(static_cast<int>(wparam), static_cast<int>(lparam),
                   extra1 ? reinterpret_cast<const char*>(extra1) : "");
        Invalidate();
        return 0;
    case UM_SETMENUOWNER: m_ownerId = static_cast<int>(wparam); return 0;
    case UM_SETMENUWNDID: m_id = static_cast<int>(wparam); return 0;
    case UM_SETMENUMARKED:
    case UM_SETMENUDISABLED: {
        // Entry numbers start at 1; numbers outside the menu are dropped.
        const intptr_t n = wparam;
        if (n < 1 || n > m_count) return 0;
        auto& flags = msg == UM_SETMENUMARKED ? m_marked : m_disabled;
        // Numbers count from 1 here, while UM_MENUCOMMAND reports m_hover, which counts from 0:
        // number 1 sets the flag of the entry reported as 0.
        flags[static_cast<size_t>(n - 1)] = lparam != 0;
        return 0;
    }
    default: return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}
