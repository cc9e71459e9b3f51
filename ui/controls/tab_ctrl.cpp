/*
 * Keeps a list of captions and lays them out as equally long tabs in a row or a column, resizing
 * the window whenever the list or the tab length changes. A press picks the tab, tells the parent
 * and takes the mouse capture, which later moves need to count as a drag. A double click moves a
 * single child edit over the selected tab; Enter from that edit comes back through SendMsg and
 * ends in Rename. Init has to run before tabs are added, as it sets the style that decides which
 * dimension is the tab length and clears the list. Captions and tab colours are parallel lists and
 * must grow and shrink together.
 */
#include "ui/controls/tab_ctrl.h"

#include <algorithm>

#include "app/msg_str.h"
#include "render/dc.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/list_box.h"
#include "ui/window_mgr.h"

namespace {

// Where the rename edit waits while hidden.
constexpr int kParked = -100;
// A renamed strip must stay this far inside its owner.
constexpr int kOwnerMargin = 90;
constexpr int kMinTabLength = 25;
// "Too long to fit" and the caption "메시지" (code page 949) of its box.
constexpr int kMsgTabsTooWide = 1577;

}  // namespace

// ---- Set-up and the tab list ----

void UITabControl::Init(int style, int tabWidth, int tabHeight, bool noFill, bool renamable, uint32_t selectedFill,
                        uint32_t fill, uint32_t frameColor, uint32_t innerFrameColor, uint32_t selectedTextColor,
                        uint32_t textColor) {
    OnCreate(0, 0);
    m_style = style;
    m_tabWidth = tabWidth;
    m_tabHeight = tabHeight;
    m_noFill = noFill;
    m_renamable = renamable;
    // A fill or frame colour of 0 means the default, so pure black cannot be asked for here.
    m_selectedFill = selectedFill ? selectedFill : kDefaultFill;
    m_fill = fill ? fill : kDefaultFill;
    m_frameColor = frameColor ? frameColor : kDefaultFrame;
    m_innerFrameColor = innerFrameColor ? innerFrameColor : kDefaultFrame;
    // 0 is black for the texts.
    m_selectedTextColor = selectedTextColor;
    m_textColor = textColor;
    ClearTabs();
    m_renameEdit = new UIEditCtrl2;
    m_renameEdit->Create(100, 19);
    // At x = -100 a 100 pixel wide edit covers -100 to -1, just outside the strip. The x position
    // also serves as the "not renaming" flag that IsRenaming tests.
    m_renameEdit->Move(kParked, kParked);
    AddChild(m_renameEdit);
}

int UITabControl::Measure(const std::string& caption) {
    return IsRow() ? GetTextWidth(caption.c_str(), 0, 0, 12, 0) : GetStackedTextHeight(caption.c_str(), 0, 0, 12, 0);
}

// Neighbouring tabs share one pixel line, so each takes length - 1 pixels and the last adds one.
// Three tabs of length 50 give 49 * 3 + 1 = 148.
void UITabControl::ResizeToTabs(int length) {
    if (IsRow())
        UIWindow::Resize((length - 1) * m_count + 1, m_tabHeight + 1);
    else
        UIWindow::Resize(m_tabWidth + 1, (length - 1) * m_count + 1);
}

bool UITabControl::IsRenaming() const { return m_renameEdit && m_renameEdit->GetX() != kParked; }

void UITabControl::HideRenameEdit() {
    if (!m_renameEdit) return;
    m_renameEdit->SetText("");
    m_renameEdit->Move(kParked, kParked);
    // The keyboard focus is ended only when this edit holds it, so another edit keeps its focus.
    if (g_windowMgr.GetFocusEdit() == m_renameEdit) g_windowMgr.EndFocusEdit();
}

void UITabControl::AddTab(const std::string& caption) {
    m_captions.push_back(caption);
    m_tabColors.push_back(-1);
    m_count = static_cast<int>(m_captions.size());
    // Adding a tab moves the selection back to the first one, without a UM_TABSELECTED to the
    // parent.
    m_selected = 0;
    const int measure = Measure(caption);
    int& length = IsRow() ? m_tabWidth : m_tabHeight;
    // One length serves the whole strip, so a long caption widens the other tabs too. With length
    // 20, a caption of 30 gives 38, while one of 18 leaves 20, which the minimum then raises to
    // 25. A caption of exactly the current length adds no padding.
    if (length < measure) length = measure + 8;
    length = std::max(length, kMinTabLength);
    HideRenameEdit();
    ResizeToTabs(length);
}

void UITabControl::RemoveTab(int index) {
    HideRenameEdit();
    if (m_count == 0 || index < 0 || index >= m_count) return;
    m_captions.erase(m_captions.begin() + index);
    m_tabColors.erase(m_tabColors.begin() + index);
    --m_count;
    m_selected = 0;
    // The tab length stays as it is, even if the removed caption was the longest.
    ResizeToTabs(IsRow() ? m_tabWidth : m_tabHeight);
    Invalidate();
}

void UITabControl::ClearTabs() {
    m_captions.clear();
    m_tabColors.clear();
    m_count = 0;
    m_selected = 0;
    UIWindow::Resize(1, 1);
}

// ---- Input ----

void UITabControl::OnLBtnDown(int x, int y) {
    const int along = IsRow() ? x : y;
    const int length = IsRow() ? m_tabWidth : m_tabHeight;
    // The length is tested first because it is the divisor; a press before the start gives -1 and
    // leaves the selection alone.
    const int index = length > 0 && along >= 0 ? along / length : -1;
    if (index >= 0 && index < m_count && index != m_selected) m_selected = index;
    // Every press is reported, also one beyond the last tab.
    HideRenameEdit();
    if (m_parent) {
        m_parent->SendMsg(this, UM_TABSELECTED, m_selected, 0, 0, 0);
        m_parent->Invalidate();
    }
    Invalidate();
    // OnMouseMove ignores moves unless the strip holds this capture, and OnLBtnUp gives it back.
    g_windowMgr.SetCapture(this);
}

void UITabControl::OnLBtnUp(int, int) {
    if (g_windowMgr.GetCapture() == this) g_windowMgr.ReleaseCapture();
}

void UITabControl::OnMouseMove(int x, int y) {
    if (g_windowMgr.GetCapture() != this) return;
    // Only a move of more than 5 pixels left or up from the last report counts.
    if ((m_dragX != 0 || m_dragY != 0) && m_dragX - x <= 5 && m_dragY - y <= 5) return;
    if (m_parent) m_parent->SendMsg(this, UM_DETACHTAB, m_selected, 0, 0, 0);
    m_dragX = x;
    m_dragY = y;
}

void UITabControl::OnLBtnDblClk(int, int) {
    if (!IsRow() || !m_renamable || !m_renameEdit) return;
    if (m_selected < 0 || m_selected >= m_count) return;
    m_renameEdit->SetText(m_captions[static_cast<size_t>(m_selected)].c_str());
    m_renameEdit->Resize(m_tabWidth - 4, m_tabHeight - 2);
    // The edit sits 2 pixels inside the tab. With width 50 and tab 2 selected it starts at 49 * 2
    // + 2 = 100 and is 46 wide, covering 100 to 145 of a tab that spans 98 to 147.
    m_renameEdit->Move((m_tabWidth - 1) * m_selected + 2, 2);
    g_windowMgr.SetFocusEdit(m_renameEdit);
}

// A wparam of 1 drops the typed text without a message, and an empty text that fits leaves the
// caption unchanged. In each case the edit is parked at the end.
void UITabControl::Rename(intptr_t wparam) {
    const std::string text = m_renameEdit->GetText();
    const int textWidth = GetTextWidth(text.c_str(), 0, 0, 12, 0);
    const int room = (m_parent ? m_parent->GetWidth() : 0) - kOwnerMargin;
    // The test assumes that each tab takes the new text's width plus 8. An owner 400 wide leaves
    // 310: with three tabs a text of 95 needs 309 and passes, one of 96 needs 312 and brings up
    // the message box. Without a parent the room is negative and nothing fits.
    const bool fits = (textWidth + 8) * m_count < room;
    if (wparam != 1 && !text.empty() && fits && m_selected >= 0 && m_selected < m_count) {
        m_captions[static_cast<size_t>(m_selected)] = text;
        int widest = 0;
        for (const std::string& caption : m_captions) widest = std::max(widest, Measure(caption));
        // No minimum here: renaming may shrink the tabs.
        (IsRow() ? m_tabWidth : m_tabHeight) = widest + 8;
        const int oldWidth = m_w;
        ResizeToTabs(widest + 8);
        // The text pointer belongs to m_captions, so a receiver that wants to keep the text has to
        // copy it. The old width is sent only when the strip became narrower; otherwise that
        // argument is 0.
        if (m_parent)
            m_parent->SendMsg(this, UM_TABCAPTIONCHANGED,
                              reinterpret_cast<intptr_t>(m_captions[static_cast<size_t>(m_selected)].c_str()),
                              m_selected, m_w < oldWidth ? oldWidth : 0, 0);
    } else if (wparam != 1 && !fits) {
        g_windowMgr.ErrorMsg(MsgStr(kMsgTabsTooWide), 0, 0, false, 0, kMessageCaption);
    }
    HideRenameEdit();
    Invalidate();
}

int UITabControl::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    if (msg != UM_ENTER) return 0;
    // Enter from elsewhere is handed to the parent with its arguments zeroed; other messages end
    // here with 0.
    if (sender && sender == m_renameEdit && IsRenaming())
        Rename(wparam);
    else if (m_parent)
        m_parent->SendMsg(this, UM_ENTER, 0, 0, 0, 0);
    return 0;
}

// ---- Drawing ----

void UITabControl::FillTab(int index, int x, int y, int w, int h, uint32_t fallback) {
    if (m_noFill) return;
    const int32_t own =
        index >= 0 && index < static_cast<int>(m_tabColors.size()) ? m_tabColors[static_cast<size_t>(index)] : -1;
    // A tab's own colour wins over the selected fill as well as the normal one; -1 means it has
    // none.
    const uint32_t colour = own != -1 ? static_cast<uint32_t>(own) : fallback;
    // The outline stays free on the closed sides.
    switch (m_style) {
    case STYLE_LEFT: FillBox(x + 1, y + 1, w - 1, h - 2, colour); break;
    case STYLE_TOP: FillBox(x + 1, y + 1, w - 2, h - 1, colour); break;
    case STYLE_RIGHT: FillBox(x, y + 1, w - 1, h - 2, colour); break;
    default: FillBox(x + 1, y, w - 2, h - 1, colour); break;
    }
}

// For STYLE_LEFT and h = 25 the left line covers rows 2 to 22, single pixels at rows 1 and 23 cut
// the corners, and the horizontal lines lie on rows 0 and 24.
void UITabControl::OutlineTab(int x, int y, int w, int h, uint32_t c) {
    // One-pixel lines with the two corners of the closed side cut, open on the panel side.
    switch (m_style) {
    case STYLE_LEFT:
        FillBox(x + 2, y, w - 2, 1, c);
        FillBox(x + 1, y + 1, 1, 1, c);
        FillBox(x, y + 2, 1, h - 4, c);
        FillBox(x + 1, y + h - 2, 1, 1, c);
        FillBox(x + 2, y + h - 1, w - 2, 1, c);
        break;
    case STYLE_TOP:
        FillBox(x + 2, y, w - 4, 1, c);
        FillBox(x + 1, y + 1, 1, 1, c);
        FillBox(x, y + 2, 1, h - 2, c);
        FillBox(x + w - 2, y + 1, 1, 1, c);
        FillBox(x + w - 1, y + 2, 1, h - 2, c);
        break;
    case STYLE_RIGHT:
        FillBox(x, y, w - 2, 1, c);
        FillBox(x + w - 2, y + 1, 1, 1, c);
        FillBox(x + w - 1, y + 2, 1, h - 4, c);
        FillBox(x, y + h - 1, w - 2, 1, c);
        FillBox(x + w - 2, y + h - 2, 1, 1, c);
        break;
    default:
        FillBox(x, y, 1, h - 2, c);
        FillBox(x + 1, y + h - 2, 1, 1, c);
        FillBox(x + w - 1, y, 1, h - 2, c);
        FillBox(x + 2, y + h - 1, w - 4, 1, c);
        FillBox(x + w - 2, y + h - 2, 1, 1, c);
        break;
    }
}

void UITabControl::OnDraw() {
    ClearDC(kColorKey);
    // This reuses the rename message with a null text, so the parent must check the pointer before
    // reading it.
    if (m_parent) m_parent->SendMsg(this, UM_TABCAPTIONCHANGED, 0, 0, 0, 0);
    const int w = m_w, h = m_h;
    for (int i = 0; i < m_count; ++i) {
        const char* caption = m_captions[static_cast<size_t>(i)].c_str();
        const bool selected = i == m_selected;
        if (IsRow()) {
            const int x = (m_tabWidth - 1) * i;
            const int spare = m_tabWidth - GetTextWidth(caption, 0, 0, 12, 0);
            // An odd spare pixel goes before the caption: with 7 to spare it starts 4 pixels in.
            const int cx = x + spare / 2 + spare % 2;
            const int cy = (h - 12) / 2 + 1;
            if (selected) {
                FillTab(i, x, 0, m_tabWidth, h, m_selectedFill);
                TextOut(cx, cy, caption, 0, 0, 12, m_selectedTextColor);
                continue;
            }
            // Unselected tabs have their closed side one pixel further in than the selected one,
            // which makes the selected tab stand out.
            const int top = m_style == STYLE_TOP ? 1 : 0;
            const int tabH = m_style == STYLE_TOP ? h : h - 1;
            FillTab(i, x, top, m_tabWidth, tabH, m_fill);
            OutlineTab(x, top, m_tabWidth, tabH, m_innerFrameColor);
            // This line closes the tab towards the panel. The selected tab skips it and so stays
            // open to the panel.
            FillBox(x, m_style == STYLE_TOP ? h - 1 : 0, m_tabWidth, 1, m_frameColor);
            TextOut(cx, cy, caption, 0, 0, 12, m_textColor);
        } else {
            const int y = (m_tabHeight - 1) * i;
            const int spare = m_tabHeight - GetStackedTextHeight(caption, 0, 0, 12, 0);
            const int cx = (w - 12) / 2;
            const int cy = y + spare / 2 + spare % 2;
            if (selected) {
                FillTab(i, 0, y, w, m_tabHeight, m_selectedFill);
                TextOutVertical(cx, cy, caption, 0, 0, 12, m_selectedTextColor);
                continue;
            }
            const int left = m_style == STYLE_LEFT ? 1 : 0;
            const int tabW = m_style == STYLE_LEFT ? w : w - 1;
            FillTab(i, left, y, tabW, m_tabHeight, m_fill);
            OutlineTab(left, y, tabW, m_tabHeight, m_innerFrameColor);
            FillBox(m_style == STYLE_LEFT ? w - 1 : 0, y, 1, m_tabHeight, m_frameColor);
            TextOutVertical(cx + 1, cy, caption, 0, 0, 12, m_textColor);
        }
    }
    // Drawn after the loop, because the selected tab shares its border lines with its neighbours
    // and their outlines would otherwise cover its frame.
    if (IsRow())
        OutlineTab((m_tabWidth - 1) * m_selected, 0, m_tabWidth, h, m_frameColor);
    else
        OutlineTab(0, (m_tabHeight - 1) * m_selected, w, m_tabHeight, m_frameColor);
}
