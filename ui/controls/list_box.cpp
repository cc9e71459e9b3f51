/*
 * Runs a scrolling list of text lines with an optional selection. The base class keeps the scroll
 * positions, the selection and the drawing, and asks the derived class for the line count, text
 * and start colour. Scroll messages end in ScrollTo or ScrollHorizontallyTo, which limit the
 * position, pass it to the bar and return the distance really moved. UpdateScroll has to run
 * whenever the line count or the height changes, as the bar's range comes from both.
 */
#include "ui/controls/list_box.h"

#include <algorithm>

#include "render/dc.h"
#include "ui/controls/scroll_bar.h"

namespace {

// GetLineText returns a reference, so the text for a missing line must outlive the call.
const std::string kNoText;

// The step of UM_SCROLLLEFT and UM_SCROLLRIGHT, in pixels.
constexpr int kSideStep = 15;
// The wheel scrolls this many lines.
constexpr int kWheelLines = 3;

}  // namespace

// ---- Creation and layout ----

void UIListBoxBase::CreateAt(int x, int y, int w, int h, int style) {
    // Only the low byte of the style counts: 0x101 gives 1, 0x100 gives 0.
    m_isTransParent = static_cast<uint8_t>(style & 0xFF);
    UIWindow::Resize(w, h);
    Move(x, y);
    OnCreate(w, h);
    OnPostCreate(w, h);
}

// The horizontal bar stops short of the vertical one, so they do not overlap in the corner: at 200
// by 100 with inset 13, the vertical bar stands at x 187 over the full height and the horizontal
// one is 187 wide at y 87.
void UIListBoxBase::AddScrollBars(UIScrollBar* vertical, UIScrollBar* horizontal, int w, int h, int inset) {
    vertical->m_orientation = 1;
    vertical->Create(vertical->m_thickness, h);
    vertical->Move(w - inset, 0);
    AddChild(vertical);
    m_vertScrollBar = vertical;

    horizontal->m_orientation = 0;
    horizontal->Create(w - inset, horizontal->m_thickness);
    horizontal->Move(0, h - inset);
    AddChild(horizontal);
    m_horzScrollBar = horizontal;
}

// The inset 13 has to match the one in Resize, or the bars would jump on the first resize.
void UIListBoxBase::OnCreate(int w, int h) { AddScrollBars(new UIScrollBar, new UIScrollBar, w, h, 13); }

void UIListBoxBase::Resize(int w, int h) {
    UIWindow::Resize(w, h);
    if (m_vertScrollBar) {
        m_vertScrollBar->Resize(m_vertScrollBar->m_thickness, h);
        m_vertScrollBar->Move(w - 13, 0);
    }
    if (m_horzScrollBar) {
        m_horzScrollBar->Resize(w - 13, m_horzScrollBar->m_thickness);
        m_horzScrollBar->Move(0, h - 13);
    }
    UpdateScroll();
}

// A partly visible line is not counted: height 100 with 14-pixel lines gives 7. The line height
// must not be 0.
int UIListBoxBase::GetVisibleLines() const { return m_h / GetLineHeight(); }

// A list too short to scroll counts as being at its bottom.
bool UIListBoxBase::IsAtBottom() const { return !m_isScrollable || m_vertScrollPos == GetBottomLine(); }

void UIListBoxBase::UpdateScroll() {
    const int visible = GetVisibleLines();
    int below = GetLineCount() - visible;
    // With 10 lines and 7 visible, 3 lie below, so the list scrolls and the bar runs to 3 plus
    // m_extraLines; with 7 lines or fewer the range is 0.
    m_isScrollable = below > 0 ? 1 : 0;
    below = std::max(below, 0);
    if (!m_vertScrollBar) return;
    UIScrollBar& bar = *m_vertScrollBar;
    bar.m_maxPos = m_isScrollable ? below + m_extraLines : 0;
    bar.m_totalCount = GetLineCount();
    bar.m_visibleCount = visible;
    bar.Invalidate();
    // A shrunken range can leave the bar beyond its new end, so its position is pulled back.
    bar.m_pos = std::min(bar.m_pos, bar.m_maxPos);
    bar.Invalidate();
}

void UIListBoxBase::SetScrollBarPos(int position) {
    if (m_isScrollable && m_vertScrollBar) m_vertScrollBar->SetPos(position);
    UpdateScroll();
}

void UIListBoxBase::ClearItems() {
    m_curItem = -1;
    m_vertScrollPos = 0;
    m_horzScrollPos = 0;
    m_maxTextWidth = 0;
    m_isScrollable = 0;
    m_extraLines = 0;
    RemoveLines();
}

void UIListBoxBase::NoteLineAdded(const std::string& text) {
    // The widest line sets the horizontal range and only grows until ClearItems resets it. The
    // line must already be stored, because UpdateScroll counts the lines.
    m_maxTextWidth = std::max(m_maxTextWidth, GetTextWidth(text.c_str(), 0, 0, 12, 0));
    UpdateScroll();
}

int UIListBoxBase::GetIndexAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return -1;
    const int index = m_vertScrollPos + y / GetLineHeight();
    return index < GetLineCount() ? index : -1;
}

uint32_t UIListBoxBase::LineStartColour(int, uint32_t carried) const { return carried; }

// ---- Scrolling and selection ----

int UIListBoxBase::ScrollTo(int first) {
    const int old = m_vertScrollPos;
    first = std::max(first, 0);
    // With fewer lines than fit there is no upper bound.
    if (GetBottomLine() >= 0) first = std::min(first, GetBottomLine());
    m_vertScrollPos = first;
    ShowScrolled(m_vertScrollBar, first);
    OnScrolled();
    return first - old;
}

void UIListBoxBase::ShowScrolled(UIScrollBar* bar, int position) {
    if (bar) {
        bar->SetPos(position);
        bar->Invalidate();
    }
    Invalidate();
    // A transparent list shows its parent behind the text, so the parent is redrawn too.
    if (m_isTransParent && m_parent) m_parent->Invalidate();
}

// With a widest line of 300, a scrollable list and a box 200 wide, the offset goes up to 300 + 16
// - 200 = 116.
int UIListBoxBase::ScrollHorizontallyTo(int offset) {
    const int old = m_horzScrollPos;
    offset = std::max(offset, 0);
    // This bound may be negative: the text then moves right.
    offset = std::min(offset, m_maxTextWidth + 16 * m_isScrollable - m_w);
    m_horzScrollPos = offset;
    ShowScrolled(m_horzScrollBar, offset);
    return offset - old;
}

void UIListBoxBase::MoveSelection(int msg, intptr_t wparam) {
    const int lines = GetLineCount();
    // Without lines the last index would be -1, and std::clamp is undefined when its upper bound
    // is below the lower.
    if (lines == 0) return;
    const int last = lines - 1;
    if (msg == UM_SELECTUP)
        m_curItem = std::max(m_curItem - 1, 0);
    else if (msg == UM_SELECTDOWN)
        m_curItem = std::min(m_curItem + 1, last);
    else
        m_curItem = static_cast<int>(std::clamp<intptr_t>(wparam, 0, last));
    // One line at most, whatever the distance.
    if (m_curItem > m_vertScrollPos + GetVisibleLines() - 1) SendMsg(this, UM_SCROLL, 1, 0, 0, 0);
    if (msg != UM_SELECTDOWN && m_curItem < m_vertScrollPos) SendMsg(this, UM_SCROLL, -1, 0, 0, 0);
    Invalidate();
    UpdateScroll();
}

int UIListBoxBase::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                           intptr_t extra2) {
    const int visible = GetVisibleLines();
    switch (msg) {
    case UM_SCROLL: return ScrollTo(m_vertScrollPos + static_cast<int>(wparam));
    // Paging moves one line less than fits, so one line stays in sight: with 7 visible the step is
    // 6.
    case UM_PAGEUP: return ScrollTo(m_vertScrollPos - visible + 1);
    case UM_PAGEDOWN: return ScrollTo(m_vertScrollPos + visible - 1);
    case UM_HSCROLL: return ScrollHorizontallyTo(m_horzScrollPos + static_cast<int>(wparam));
    case UM_SCROLLLEFT: return ScrollHorizontallyTo(m_horzScrollPos - kSideStep);
    case UM_SCROLLRIGHT: return ScrollHorizontallyTo(m_horzScrollPos + kSideStep);
    case UM_SELECTUP:
    case UM_SELECTDOWN:
    case UM_SETSELECT: MoveSelection(msg, wparam); return 0;
    default: return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- Drawing and input ----

void UIListBoxBase::ClearBackground() {
    if (m_isTransParent) {
        ClearDC(kColorKey);
        if (m_parent) m_parent->Invalidate();
    } else {
        ClearDC(BackColor());
    }
}

void UIListBoxBase::OnDraw() {
    ClearBackground();
    const int height = GetLineHeight();
    const int end = std::min(m_vertScrollPos + GetVisibleLines() - m_extraLines, GetLineCount());
    uint32_t colour = 0;
    for (int i = m_vertScrollPos; i < end; ++i) {
        const int top = (i - m_vertScrollPos) * height;
        // Filled before the text is written, or it would cover it. The box is one pixel lower than
        // the line, which leaves a gap to the next.
        if (i == m_curItem) FillBox(0, top, m_w, height - 1, m_selectionColor);
        // The colour starts at 0 and is handed from line to line; UIListBoxBase keeps what it is
        // given, UIListBoxEx replaces it.
        colour = LineStartColour(i, colour);
        TextOutWithColorCode(3 - m_horzScrollPos, top, GetLineText(i).c_str(), 0, colour, 0, 12);
    }
}

void UIListBoxBase::OnLBtnDown(int x, int y) {
    // A click on the blank area gives -1 and so clears the selection.
    m_curItem = GetIndexAt(x, y);
    Invalidate();
}

void UIListBoxBase::OnLBtnDblClk(int, int) {
    if (m_curItem != -1 && m_parent) m_parent->SendMsg(this, UM_COMMAND, m_id, m_curItem, 0, 0);
}

void UIListBoxBase::OnWheel(int delta) {
    if (!m_isScrollable || delta == 0) return;
    // A positive delta scrolls towards the first line.
    SendMsg(m_vertScrollBar, UM_SCROLL, delta > 0 ? -kWheelLines : kWheelLines, 0, 0, 0);
}

// ---- The two kinds of lines ----

void UIListBox::AddItem(const char* text) {
    m_items.emplace_back(text ? text : "");
    NoteLineAdded(m_items.back());
}

void UIListBoxEx::AddItem(const char* text, int colour) {
    // Indexing by the count creates the next entry, so keys run from 0 without gaps. The count
    // goes up before NoteLineAdded, which works out the scroll range.
    ListLine& line = m_lines[m_lineCount];
    line.text = text ? text : "";
    line.colour = colour;
    ++m_lineCount;
    NoteLineAdded(line.text);
}

const ListLine* UIListBoxEx::GetLine(int index) const {
    // find adds nothing for an unknown index, where [] would insert an empty line.
    auto it = m_lines.find(index);
    return it != m_lines.end() ? &it->second : nullptr;
}

const std::string& UIListBoxEx::GetLineText(int index) const {
    const ListLine* line = GetLine(index);
    return line ? line->text : kNoText;
}

void UIListBoxEx::RemoveLines() {
    m_lines.clear();
    m_lineCount = 0;
}

// Each line starts in its own colour, whatever the line before it ended with; a missing line gives
// 0.
uint32_t UIListBoxEx::LineStartColour(int index, uint32_t) const {
    const ListLine* line = GetLine(index);
    return line ? static_cast<uint32_t>(line->colour) : 0;
}

// Scrolling redraws the top-level window as well as the list.
void UIListBoxEx::OnScrolled() { GetRootWindow()->Invalidate(); }
