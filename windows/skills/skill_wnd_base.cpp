/*
 * Turns wheel, page and grip messages into row moves and resizes, and leaves the scroll limits,
 * the button layout and the new size to the derived window.
 */
#include "windows/skills/skill_wnd_base.h"

#include <algorithm>

#include "ui/controls/control_links.h"
#include "ui/controls/small_controls.h"
#include "windows/common/player_windows.h"
#include "ui/window_info.h"

void UISkillWndBase::StoreInfo() { StoreWindowRect(m_info, *this); }

void UISkillWndBase::OnWheel(int delta) {
    if (!m_canScroll) return;
    // At most 3 rows a notch; with 3 rows visible it moves 2, so one row stays in view.
    const int step = std::min(m_visibleRows - 1, 3);
    SendMsg(this, UM_SCROLL, delta < 0 ? step : -step, 0, 0, 0);
}

// UpdateScroll runs before the comparison because it can change m_scrollRow, so the result is the
// number of rows really moved.
int UISkillWndBase::ScrollBy(int delta) {
    const int before = m_scrollRow;
    m_scrollRow += delta;
    UpdateScroll();
    if (m_scrollRow == before) return 0;
    LayoutButtons();
    Invalidate();
    return m_scrollRow - before;
}

bool UISkillWndBase::OnListMsg(int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, int& result) {
    result = 0;
    switch (msg) {
    case UM_SCROLL: result = ScrollBy(static_cast<int>(wparam)); return true;
    case UM_PAGEUP: result = ScrollBy(-(m_visibleRows - 1)); return true;
    case UM_PAGEDOWN: result = ScrollBy(m_visibleRows - 1); return true;
    case UM_RESIZE:
        if (wparam == UIResizer::BOTTOM) ResizeTo(static_cast<int>(lparam), static_cast<int>(extra1));
        return true;
    default: return false;
    }
}
