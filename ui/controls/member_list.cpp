/*
 * Paints the visible names and keeps m_curItem as the selection that a press of either button
 * moves. The right release sends UM_BUILDMENU without a line number, so only the press before it
 * ties the request to a line. Hovering leaves the selection alone.
 */
#include "ui/controls/member_list.h"

#include <algorithm>

#include "ui/controls/control_links.h"

int MemberLineAt(int first, int y, int lineHeight, int count) {
    if (lineHeight <= 0 || y < 0) return -1;
    // With first 5, rows 16 high and y 40 this gives 5 + 40 / 16 = 7.
    const int line = first + y / lineHeight;
    return line >= 0 && line < count ? line : -1;
}

void UIMemberListBox::OnDraw() {
    ClearDC(static_cast<uint32_t>(m_backB) << 16 | static_cast<uint32_t>(m_backG) << 8 |
            static_cast<uint32_t>(m_backR));
    const int height = GetLineHeight();
    const int end = std::min(m_vertScrollPos + GetVisibleLines() - m_extraLines, GetLineCount());
    for (int i = m_vertScrollPos; i < end; ++i) {
        const int top = (i - m_vertScrollPos) * height;
        if (i == m_curItem) FillBox(0, top + 1, m_w, height, kMemberSelectionColour);
        TextOut(2, top + 3, m_items[static_cast<size_t>(i)].c_str(), 0, 0, 12, static_cast<uint32_t>(LineColour(i)));
    }
}

void UIMemberListBox::OnLBtnDown(int x, int y) {
    m_curItem = GetIndexAt(x, y);
    Invalidate();
}

void UIMemberListBox::OnRBtnDown(int x, int y) { UIMemberListBox::OnLBtnDown(x, y); }

void UIMemberListBox::OnRBtnUp(int, int) {
    if (m_parent) m_parent->SendMsg(nullptr, UM_BUILDMENU, 0, 0, 0, 0);
}

void UIMemberListBox::OnMouseHover(int, int y) {
    const int height = GetLineHeight();
    const int line = MemberLineAt(m_vertScrollPos, y, height, GetLineCount());
    if (line < 0 || line >= m_vertScrollPos + GetVisibleLines()) return;
    const std::string& name = m_items[static_cast<size_t>(line)];
    if (MemberNameNeedsBalloon(GetTextWidth(name.c_str(), 0, 0, 12, 0), m_w, m_isScrollable != 0))
        ShowBalloonAt(*this, name, -4, MemberBalloonTop(y, height));
}
