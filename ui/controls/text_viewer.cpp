/*
 * Wraps incoming text into list rows and paints them. SendMsg takes UM_ADDTEXT, has
 * SplitViewerText cut the text, adds each line as an item and keeps the drawing mode that OnDraw
 * later reads. OnDraw starts from the scroll position, asks ViewerShownEnd where to stop and
 * ViewerColorAt which colour is in force there.
 */
#include "ui/controls/text_viewer.h"

#include "render/dc.h"
#include "ui/controls/scroll_bar.h"
#include "ui/skin_mgr.h"
#include "ui/window_text.h"

namespace {

// Lines are drawn 3 pixels in and 4 down in their 18-pixel rows.
constexpr int kTextX = 3, kTextY = 4;
constexpr uint32_t kOutline = 0xFFFFFF;

}  // namespace

ViewerText SplitViewerText(UIWindow& viewer, const char* text, intptr_t n, bool extra1, bool extra2, int width,
                           int barWidth) {
    ViewerText out;
    if (!text) return out;
    // This length is a marker, so it is tested first and wins over both flags.
    if (n == kOutlinedTextLength) {
        WrapTextByLength(text, out.lines, 38);
        out.viewerMode = 1;
    } else if (extra2) {
        // Leaves a 4-pixel margin and, with extra1, room for the scroll bar and 2 more pixels: 200
        // wide with a 10-pixel bar wraps at 184.
        viewer.WrapTextByWidth(text, out.lines, width - 4 - (extra1 ? barWidth + 2 : 0));
    } else {
        WrapTextByLengthWithLinks(text, out.lines, n ? static_cast<int>(n) : 35, extra1);
    }
    return out;
}

int ViewerShownEnd(int first, int height, int lineHeight, int extraLines, int count) {
    // Equal values would make the divisor 0, so 1 stands in.
    const int per = lineHeight == extraLines ? 1 : lineHeight - extraLines;
    // Height 180 with 18-pixel rows shows 10; from row 5 that gives 15, cut to 12 when there are
    // 12 lines.
    const int end = first + height / per;
    return end < count ? end : count;
}

uint32_t ViewerColorAt(const std::vector<std::string>& lines, int first) {
    uint32_t colour = 0;
    for (int i = 0; i < first && i < static_cast<int>(lines.size()); ++i) {
        const std::string& line = lines[static_cast<size_t>(i)];
        const char* p = line.c_str();
        const char* end = p + line.size();
        for (p = UIWindow::FindColorCode(p, end); p < end; p = UIWindow::FindColorCode(p, end)) {
            const char* next = UIWindow::ParseColorCode(p, colour);
            // Steps on by at least one byte when no code was parsed, or the loop would never end.
            p = next > p ? next : p + 1;
        }
    }
    return colour;
}

UITextViewer::UITextViewer() {
    m_itemSpacing = kTextViewerLineHeight;
    m_viewerMode = 0;
    int r = 0, g = 0, b = 0;
    g_skinMgr.GetColorChip(18, 2, r, g, b);
    m_backR = r;
    m_backG = g;
    m_backB = b;
}

int UITextViewer::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                          intptr_t extra2) {
    switch (msg) {
    case UM_ADDTEXT: {
        const int barWidth = m_vertScrollBar ? m_vertScrollBar->GetWidth() : 0;
        ViewerText text = SplitViewerText(*this, reinterpret_cast<const char*>(wparam), lparam, extra1 != 0,
                                          extra2 != 0, m_w, barWidth);
        for (const std::string& line : text.lines) AddItem(line.c_str());
        // One mode serves the whole viewer, so the last text added decides how the rows are drawn.
        m_viewerMode = text.viewerMode;
        Invalidate();
        return 0;
    }
    case UM_SELECTUP:
    case UM_SELECTDOWN:
        // Comes back through this method as UM_SCROLL, which the list box handles.
        if (m_isScrollable) SendMsg(m_vertScrollBar, UM_SCROLL, msg == UM_SELECTUP ? -1 : 1, 0, 0, 0);
        return 0;
    default: return UIListBox::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

void UITextViewer::OnDraw() {
    if (m_isTransParent) {
        ClearDC(kColorKey);
        if (m_parent) m_parent->Invalidate();
    } else {
        ClearDC(ViewerBackColor());
    }
    const int first = m_vertScrollPos;
    const int end = ViewerShownEnd(first, m_h, GetLineHeight(), m_extraLines, GetLineCount());
    // A colour set in a line scrolled out above still applies to the first row drawn.
    uint32_t colour = ViewerColorAt(m_items, first);
    for (int i = first; i < end; ++i) {
        const int y = (i - first) * kTextViewerLineHeight + kTextY;
        const char* line = m_items[static_cast<size_t>(i)].c_str();
        if (m_viewerMode == 1)
            TextOutWithOutline(kTextX, y, line, 0, 0, kOutline, 0, 12, 0);
        else
            TextOutWithColorCode(kTextX, y, line, 0, colour, 0, 12);
    }
}
