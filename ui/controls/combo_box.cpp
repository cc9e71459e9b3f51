/*
 * Implements a drop-down list and two closed controls that exchange choices through window
 * messages. A release or Enter in the list goes through ReportChoice, which sends
 * UM_COMBOBOX_SELECTED with the line index; the closed control then updates its label and passes
 * the message on to its own parent. UIComboBoxDefWnd holds its list as a child and shows it by
 * growing, so it has to close it itself, while UINewComboBoxCtrl fills window 26 anew at each
 * opening from its own items. In both, the drop button's UM_COMMAND leads to Toggle.
 */
#include "ui/controls/combo_box.h"

#include <algorithm>

#include "render/dc.h"
#include "resource/bitmap_res.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

// The drop button of both closed controls, at the right end of the row, id 214.
UIBitmapButton* AddDropButton(UIWindow& parent, int w, const char* normal, const char* hover, const char* pressed) {
    auto* button = new UIBitmapButton;
    button->SetBitmapName(kUIBasicFolder + normal, UIBitmapButton::BMP_NORMAL);
    button->SetBitmapName(kUIBasicFolder + hover, UIBitmapButton::BMP_HOVER);
    button->SetBitmapName(kUIBasicFolder + pressed, UIBitmapButton::BMP_PRESSED);
    // The pictures are named first because the button takes its size, and then its place at the
    // right end, from the bitmap. At width 120 a 20 pixel picture puts it at 100.
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->Move(w - button->m_bitmapWidth, 0);
    button->SetId(kComboDropButtonId);
    parent.AddChild(button);
    return button;
}

// The label of the current choice beside the button.
UIStaticText* AddChoiceText(UIWindow& parent, int w, const UIBitmapButton& button, const char* caption) {
    auto* text = new UIStaticText;
    // Uses the width the button leaves over, so the button has to exist before the label.
    text->Create(w - button.m_bitmapWidth, button.m_bitmapHeight);
    text->SetText(caption, 0);
    text->Move(2, 3);
    text->m_drawShadow = 1;
    parent.AddChild(text);
    return text;
}

}  // namespace

// ---- The drop-down lists ----

template <typename List>
void UIComboListT<List>::ReportChoice(bool toParent) {
    // Copied before sending, so that a receiver which changes the selection does not change what
    // is reported. It can be negative when no line is selected, which both closed controls check
    // for.
    const intptr_t choice = this->m_curItem;
    // The owner is kept as an id and looked up at each report, so an owner closed in the meantime
    // is simply not found.
    if (UIWindow* owner = g_windowMgr.GetWindow(m_ownerWndId))
        owner->SendMsg(nullptr, UM_COMBOBOX_SELECTED, choice, 0, 0, 0);
    else if (toParent && this->m_parent)
        this->m_parent->SendMsg(nullptr, UM_COMBOBOX_SELECTED, choice, 0, 0, 0);
}

template <typename List>
void UIComboListT<List>::AfterSelection() {
    UpdateScroll();
    this->Invalidate();
}

template <typename List>
int UIComboListT<List>::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                intptr_t extra2) {
    const int lines = this->GetLineCount();
    int& sel = this->m_curItem;
    int& first = this->m_vertScrollPos;
    switch (msg) {
    case UM_ENTER:
        // Enter reports to the owner window only, while a mouse release may also fall back to the
        // parent. The report comes before window 26 is deleted, and the list is not used after
        // that.
        ReportChoice(false);
        if (g_windowMgr.GetWindow(WID_COMBOBOXWND)) g_windowMgr.DeleteWindow(WID_COMBOBOXWND);
        return 0;
    case UM_SELECTUP:
        if (lines == 0) return 0;
        sel = std::max(sel - 1, 0);
        if (sel < first) first = sel;
        AfterSelection();
        return 0;
    case UM_SELECTDOWN: {
        if (lines == 0) return 0;
        sel = std::min(sel + 1, lines - 1);
        const int below = sel + this->m_extraLines - this->GetVisibleLines();
        if (below >= first) first = below + 1;
        AfterSelection();
        return 0;
    }
    case UM_ADDENTRY:
        this->AddEntry(reinterpret_cast<const char*>(wparam), static_cast<int>(lparam));
        this->Invalidate();
        return 0;
    case UM_SETSELECT:
        if (lines == 0) return 0;
        sel = static_cast<int>(std::clamp<intptr_t>(wparam, 0, lines - 1));
        AfterSelection();
        return 0;
    case UM_SETMENUOWNER: m_ownerWndId = static_cast<int>(wparam); return 0;
    default: return List::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

template <typename List>
void UIComboListT<List>::UpdateScroll() {
    List::UpdateScroll();
    if (this->m_isScrollable) {
        const int visible = this->GetVisibleLines();
        int& first = this->m_vertScrollPos;
        const int sel = this->m_curItem;
        // Moves the view as little as possible: with 5 visible, a selection of 7 and a view at 0,
        // it starts at 3. A selection of -1 leads to the top through the clamp, which needs at
        // least as many lines as visible rows.
        if (sel < first) first = sel;
        if (sel >= first + visible) first = sel - visible + 1;
        first = std::clamp(first, 0, this->GetLineCount() - visible);
        if (this->m_vertScrollBar) this->m_vertScrollBar->SetPos(first);
    }
    this->OnScrolled();
}

template <typename List>
void UIComboListT<List>::Resize(int w, int h) {
    List::Resize(w, h);
    // A resized list starts at its top again, even if the selection lies further down; the next
    // UpdateScroll brings that back into view.
    this->m_vertScrollPos = 0;
    if (UIScrollBar* bar = this->m_vertScrollBar) {
        bar->SetPos(0);
        bar->Move(w - 13, 0);
        if (this->m_isScrollable) bar->Invalidate();
    }
}

template <typename List>
void UIComboListT<List>::OnMouseMove(int x, int y) {
    // The highlight is the selection itself, so the line under the pointer is also what Enter
    // would report. An unchanged line skips the redraw.
    const int hover = this->GetIndexAt(x, y);
    if (hover == this->m_curItem) return;
    this->m_curItem = hover;
    this->Invalidate();
}

template <typename List>
void UIComboListT<List>::OnLBtnUp(int x, int y) {
    // Taken from the point of release, not from the last hover. The choice is reported before
    // window 26 closes, because the report still reads the list and its parent.
    this->m_curItem = this->GetIndexAt(x, y);
    ReportChoice(true);
    g_windowMgr.DeleteWindow(WID_COMBOBOXWND);
}

template <typename List>
void UIComboListT<List>::OnDraw() {
    const int w = this->m_w, h = this->m_h;
    this->ClearDC(SkinChipColor(6, 6));
    // Leaves one pixel of the first colour around the edge as the frame.
    this->FillBox(1, 1, w - 2, h - 2, SkinChipColor(2, 2));
    // The four corners, opaque.
    if (CBitmapRes* lu = GetUIBitmap(kUIBasicFolder + "sysboxs_lu.bmp")) this->DrawBitmap(0, 0, lu, false);
    if (CBitmapRes* ld = GetUIBitmap(kUIBasicFolder + "sysboxs_ld.bmp"))
        this->DrawBitmap(0, h - ld->GetHeight(), ld, false);
    if (CBitmapRes* ru = GetUIBitmap(kUIBasicFolder + "sysboxs_ru.bmp"))
        this->DrawBitmap(w - ru->GetWidth(), 0, ru, false);
    if (CBitmapRes* rd = GetUIBitmap(kUIBasicFolder + "sysboxs_rd.bmp"))
        this->DrawBitmap(w - rd->GetWidth(), h - rd->GetHeight(), rd, false);

    const int height = this->GetLineHeight();
    const int first = this->m_vertScrollPos;
    const int end = std::min(first + this->GetVisibleLines() - this->m_extraLines, this->GetLineCount());
    for (int i = first; i < end; ++i) {
        const int top = (i - first) * height;
        // Filled before the text, so the text stays on top, and one pixel short of the row above
        // and below: a 16 pixel row gets a 14 pixel bar.
        if (i == this->m_curItem) this->FillBox(3, top + 1, w - 6, height - 2, SkinChipColor(6, 2));
        // Colour codes are shown as they are.
        this->TextOut(3 - this->m_horzScrollPos, top + 2, this->GetLineText(i).c_str(), 0, 0, 12,
                      this->LineStartColour(i, 0));
    }
    // Comes after the rows, to cover long texts that run into the scroll bar's column.
    if (this->m_isScrollable) this->FillBox(w - 16, 0, 16, h, SkinChipColor(2, 2));
    if (this->m_parent) this->m_parent->Invalidate();
}

// The header declares these two as extern templates and the bodies exist only here, so another
// list type needs a line in both places or it will not link.
template class UIComboListT<UIListBox>;
template class UIComboListT<UIListBoxEx>;

// ---- The combo control inside windows ----

void UIComboBoxDefWnd::OnCreate(int w, int) {
    m_button = AddDropButton(*this, w, "txtbox_btn_a.bmp", "txtbox_btn_b.bmp", "txtbox_btn_c.bmp");
    m_list = new UIComboBoxEx;
    // The list sits below the button row from the start, outside the closed control's height;
    // Toggle later makes room for it.
    m_list->Create(w, m_listHeight);
    m_list->Move(0, m_button->m_bitmapHeight);
    AddChild(m_list);
    m_text = AddChoiceText(*this, w, *m_button, "(NO SELECT)");
}

void UIComboBoxDefWnd::OnDraw() {
    const uint32_t fill = RgbColor(m_fillR, m_fillG, m_fillB);
    if (m_noFrame) {
        ClearDC(fill);
        return;
    }
    ClearDC(RgbColor(m_frameR, m_frameG, m_frameB));
    const int inside[4] = {1, 1, m_w - 1, m_h - 1};
    ClearDCRect(fill, inside);
}

// A click on the row itself acts like one on the drop button.
void UIComboBoxDefWnd::OnLBtnUp(int, int) { SendMsg(this, UM_COMMAND, kComboDropButtonId, 0, 0, 0); }

void UIComboBoxDefWnd::Toggle() {
    m_isOpen = !m_isOpen;
    // Opening adds m_listHeight and closing subtracts it, so the value must not change while the
    // list is open. A 20 pixel row with a list of 40 goes to 60 and back to 20.
    UIWindow::Resize(m_w, m_isOpen ? m_h + m_listHeight : m_h - m_listHeight);
    if (m_parent) m_parent->Invalidate();
    Invalidate();
    if (m_list) m_list->Invalidate();
    GetRootWindow()->Invalidate();
    // The owner redraws what the list covers or uncovers.
    if (m_parent) m_parent->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
}

int UIComboBoxDefWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                              intptr_t extra2) {
    if (msg == UM_COMMAND && wparam == kComboDropButtonId) {
        Toggle();
        return 0;
    }
    if (msg == UM_COMBOBOX_SELECTED) {
        // A release beside the lines is dropped, which leaves the list open.
        if (wparam < 0) return 0;
        if (m_list && m_text) m_text->SetText(m_list->GetLineText(static_cast<int>(wparam)), 0);
        // Toggles through the button's command, which closes the list because a choice can only be
        // made while it is open. The parent is told last and finds the new text and the closed
        // size in place.
        SendMsg(this, UM_COMMAND, kComboDropButtonId, 0, 0, 0);
        if (m_parent) m_parent->SendMsg(this, UM_COMBOBOX_SELECTED, wparam, 0, 0, 0);
        return 0;
    }
    UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    return 0;
}

void UIComboBoxDefWnd::AddItem(const MenuItemInfo& entry) {
    // The list is made in OnCreate; entries added earlier are dropped.
    if (m_list)
        m_list->SendMsg(this, UM_ADDENTRY, reinterpret_cast<intptr_t>(entry.m_text.c_str()),
                        static_cast<intptr_t>(entry.m_value), 0, 0);
}

void UIComboBoxDefWnd::ClearItems() {
    // The label keeps its text, so GetSelectText still returns the old choice.
    if (m_list) m_list->ClearItems();
}

void UIComboBoxDefWnd::SetSelect(int index) {
    if (!m_list) return;
    m_list->SendMsg(this, UM_SETSELECT, index, 0, 0, 0);
    if (const ListLine* line = m_list->GetLine(index); line && m_text) m_text->SetText(line->text, 0);
}

// Reads the label, so before any choice it returns the "(NO SELECT)" caption, and before OnCreate
// an empty string.
std::string UIComboBoxDefWnd::GetSelectText() const { return m_text ? m_text->GetText() : std::string(); }

// ---- The combo control that opens window 26 ----

void UINewComboBoxCtrl::OnCreate(int w, int) {
    m_button = AddDropButton(*this, w, "txtbox_btn_a.bmp", "txtbox_btn_b.bmp", "txtbox_btn_c.bmp");
    m_text = AddChoiceText(*this, w, *m_button, "(No Select)");
}

void UINewComboBoxCtrl::OnDraw() {
    FillBox(0, 0, m_w, m_h, RgbColor(m_fillR, m_fillG, m_fillB));
    if (!m_noFrame) DrawBoxOutline(0, 0, m_w, m_h, RgbColor(m_frameR, m_frameG, m_frameB));
}

void UINewComboBoxCtrl::AddItem(const char* text) { m_items.emplace_back(text ? text : ""); }

void UINewComboBoxCtrl::ClearItems() {
    m_items.clear();
    m_curItem = 0;
}

void UINewComboBoxCtrl::Toggle() {
    m_isOpen = !m_isOpen;
    // Runs on opening too: there is one window 26, and one opened by another control must go
    // before this one fills it.
    if (g_windowMgr.GetWindow(WID_COMBOBOXWND)) g_windowMgr.DeleteWindow(WID_COMBOBOXWND);
    if (!m_isOpen) return;
    UIWindow* list = g_windowMgr.MakeWindow(WID_COMBOBOXWND);
    if (!list) return;
    for (const std::string& item : m_items)
        list->SendMsg(this, UM_ADDENTRY, reinterpret_cast<intptr_t>(item.c_str()), 0, 0, 0);
    // Sent after the entries, since the list ignores a selection while it has no lines.
    list->SendMsg(this, UM_SETSELECT, m_curItem, 0, 0, 0);
    // Sixteen pixels for each item, so five items make 80.
    list->Resize(m_w, static_cast<int>(m_items.size()) * 16);
    CallSeam(GetUIWindowSeam().setComboBoxOwner, list, this);
    // The control's lower left corner, turned into global coordinates because the list is a window
    // of its own and not a child.
    int x = 0, y = m_h;
    GetGlobalCoor(x, y);
    list->Move(x, y);
}

int UINewComboBoxCtrl::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                               intptr_t extra2) {
    if (msg == UM_COMMAND && wparam == kComboDropButtonId) {
        Toggle();
        return 0;
    }
    if (msg == UM_COMBOBOX_SELECTED) {
        // Only the flag is reset, even for a negative choice: the list closes window 26 itself,
        // and Toggle would work on a window already on its way out.
        m_isOpen = 0;
        if (wparam < 0) return 0;
        if (wparam < static_cast<intptr_t>(m_items.size()) && m_text)
            m_text->SetText(m_items[static_cast<size_t>(wparam)], 0);
        // Remembered so that Toggle can preselect it at the next opening.
        m_curItem = static_cast<int>(wparam);
        if (m_parent) m_parent->SendMsg(this, UM_COMBOBOX_SELECTED, wparam, 0, 0, 0);
        Invalidate();
        if (m_parent) m_parent->Invalidate();
        GetRootWindow()->Invalidate();
        return 0;
    }
    UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    return 0;
}
