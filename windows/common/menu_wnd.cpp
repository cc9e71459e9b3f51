/*
 * Runs a pop-up menu and a drop-down list window. The menu keeps a flat list of slots, each half a
 * line high: an entry takes two slots with the same text and a separator takes one, so a mouse
 * position turns into a slot by division. Messages add the entries, then UM_FITMENU sizes the
 * window, and a click sends the entry's index to the owner and closes the menu. The drop-down
 * window wraps a UIComboBox, passing messages to it and selections to its owner.
 */
#include "windows/common/menu_wnd.h"

#include <algorithm>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/mode_msg.h"
#include "resource/bitmap_res.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/control_links.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

constexpr const char kSeparator[] = "-";
constexpr int kModeOwner = 193;
constexpr int kMenuFontHeight = 12;
constexpr int kMinTextWidth = 20;

}  // namespace

// ---- The pop-up menu ----

void UIMenuWnd::OnCreate(int, int) {}

// Uses the current size, so UM_FITMENU has to come first. On a screen 800 wide, a menu of 100
// asked for at x = 750 opens at 648.
void UIMenuWnd::Move(int x, int y) {
    // A menu opened near the right or bottom edge opens to the left of or above the point.
    if (x > UIScreenWidth() - m_w) x = x - m_w - 2;
    if (y > UIScreenHeight() - m_h) y = y - m_h - 2;
    UIFrameWnd::Move(x, y);
}

// Recognised by text alone, so an entry named "-" would count as two separators. Slots out of
// range, including -1, answer false.
bool UIMenuWnd::IsSeparator(int slot) const {
    return slot >= 0 && static_cast<size_t>(slot) < m_slots.size() && m_slots[static_cast<size_t>(slot)] == kSeparator;
}

int UIMenuWnd::SlotAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h || m_slots.empty()) return -1;
    // At least 1, so a line height of 0 or 1 cannot cause a division by zero.
    const int half = std::max(m_lineHeight / 2, 1);
    // The clamp covers the rounding of odd line heights. With a height of 15 and 4 slots the
    // window is 30 high, and y = 29 gives 29 / 7 = 4, which is brought back to slot 3.
    return std::min(y / half, static_cast<int>(m_slots.size()) - 1);
}

int UIMenuWnd::CountSeparatorsBefore(int slot) const {
    int n = 0;
    for (int i = 0; i < slot && static_cast<size_t>(i) < m_slots.size(); ++i)
        if (IsSeparator(i)) ++n;
    return n;
}

// Returns the first of an entry's two slots. For A, A, -, B, B, slot 4 has one separator before
// it, 4 - 1 = 3 is odd, and the answer is 3. The parity test keeps neighbouring entries with equal
// text apart: in A, A, A, A slot 2 is even and stays its own top. A positive slot must lie inside
// m_slots.
int UIMenuWnd::EntryTop(int slot) const {
    // An entry's two slots hold the same text; its first differs from the slot before.
    if (slot > 0 && m_slots[static_cast<size_t>(slot)] == m_slots[static_cast<size_t>(slot - 1)] &&
        (slot - CountSeparatorsBefore(slot)) % 2 == 1)
        return slot - 1;
    return slot;
}

void UIMenuWnd::OnDraw() {
    ClearDC(SkinChipColor(6, 6));
    // Filling one pixel in from each edge leaves the colour of the line before as a border.
    FillBox(1, 1, m_w - 2, m_h - 2, SkinChipColor(2, 2));
    const std::string corner = kUIBasicFolder + "sysboxs_";
    if (CBitmapRes* b = GetUIBitmap(corner + "lu.bmp")) DrawBitmap(0, 0, b, false);
    if (CBitmapRes* b = GetUIBitmap(corner + "ld.bmp")) DrawBitmap(0, m_h - b->GetHeight(), b, false);
    if (CBitmapRes* b = GetUIBitmap(corner + "ru.bmp")) DrawBitmap(m_w - b->GetWidth(), 0, b, false);
    if (CBitmapRes* b = GetUIBitmap(corner + "rd.bmp")) DrawBitmap(m_w - b->GetWidth(), m_h - b->GetHeight(), b, false);

    const int half = m_lineHeight / 2;
    // Hovering over either half lights the whole entry. -1 matches no slot, so nothing is lit over
    // a separator or outside the menu.
    const int hoveredTop = m_hovered >= 0 && !IsSeparator(m_hovered) ? EntryTop(m_hovered) : -1;
    for (int i = 0; static_cast<size_t>(i) < m_slots.size(); ++i) {
        if (IsSeparator(i)) {
            FillBox(0, half * i + 2, m_w, 1, SkinChipColor(14, 6));
            continue;
        }
        // Skips the second slot of an entry, whose text has already been drawn from the first.
        if (EntryTop(i) != i) continue;
        const int top = half * i;
        if (i == hoveredTop) FillBox(3, top + 1, m_w - 6, 12, SkinChipColor(6, 2));
        TextOut(3, top + 1, m_slots[static_cast<size_t>(i)].c_str(), 0, 0, kMenuFontHeight, 0);
    }
}

void UIMenuWnd::Hover(int x, int y) {
    const int slot = SlotAt(x, y);
    // Redraws only when the slot changes, not on each mouse move.
    if (slot == m_hovered) return;
    m_hovered = slot;
    Invalidate();
}

void UIMenuWnd::OnMouseMove(int x, int y) { Hover(x, y); }

void UIMenuWnd::OnMouseHover(int x, int y) { Hover(x, y); }

void UIMenuWnd::OnLBtnUp(int x, int y) {
    UIFrameWnd::OnLBtnUp(x, y);
    const int slot = SlotAt(x, y);
    m_hovered = slot;
    // A click on a separator or outside the slots leaves the menu open.
    if (slot < 0 || IsSeparator(slot)) return;
    // Separators are taken out before halving, so the owner gets the entry's number in the order
    // it was added. For A, A, -, B, B, slots 3 and 4 both give 1.
    const int entry = (slot - CountSeparatorsBefore(slot)) / 2;
    // A window with the owner's id comes first; the current mode is told only if there is none and
    // the id is kModeOwner. Without a receiver the menu just closes.
    if (UIWindow* owner = g_windowMgr.GetWindow(m_ownerWndId))
        owner->SendMsg(this, UM_MENUCOMMAND, entry, 0, 0, 0);
    else if (m_ownerWndId == kModeOwner)
        if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_MENUCOMMAND, entry, 0, 0);
    // Kept last, so that no member is used after the menu has been deleted.
    g_windowMgr.DeleteWindow(WID_MENUWND);
}

int UIMenuWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) {
    switch (msg) {
    case UM_FITMENU: {
        int widest = 0;
        for (const std::string& s : m_slots)
            widest = std::max(widest, GetTextWidth(s.c_str(), 0, 0, kMenuFontHeight, 0));
        // The 6 extra pixels are a margin of 3 on each side, as the text is drawn at x = 3.
        const int w = std::max(widest, kMinTextWidth) + 6;
        // Multiplies before halving to lose less to rounding: 5 slots of line height 16 give 40.
        const int h = static_cast<int>(m_slots.size()) * m_lineHeight / 2;
        Resize(w, h);
        Invalidate();
        return 0;
    }
    case UM_ADDENTRY: {
        // The pointer travels in wparam and its text is copied into the slots, so the sender's
        // buffer need not outlive the call. Null adds a blank entry, which still counts in the
        // numbering.
        const char* text = reinterpret_cast<const char*>(wparam);
        m_slots.emplace_back(text ? text : "");
        m_slots.emplace_back(text ? text : "");
        Invalidate();
        return 0;
    }
    case UM_ADDSEPARATOR:
        m_slots.emplace_back(kSeparator);
        Invalidate();
        return 0;
    case UM_SETMENUOWNER: m_ownerWndId = static_cast<int32_t>(wparam); return 0;
    default: return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- The drop-down list ----

void UIComboBoxWnd::OnCreate(int w, int h) {
    m_list = new UIComboBox;
    m_list->CreateAt(0, 0, w, h, 1);
    AddChild(m_list);
}

void UIComboBoxWnd::Resize(int w, int h) {
    UIFrameWnd::Resize(w, h);
    // Without a list there is nothing to fit, so resizing before OnCreate has to stop here.
    if (!m_list) return;
    m_list->Resize(w, h);
    m_list->UpdateScroll();
    m_list->Invalidate();
}

void UIComboBoxWnd::OnDraw() { ClearDC(0xFF00FF); }

// Null is ignored, so an owner can be replaced but not cleared. The pointer is used on later
// selections, so the owner must still exist then.
void UIComboBoxWnd::SetOwner(UIWindow* owner) {
    if (owner) m_owner = owner;
}

int UIComboBoxWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                           intptr_t extra2) {
    // The owner receives this window as the sender, not the inner list. With no owner set, a
    // selection goes to the list like the other messages.
    if (msg == UM_COMBOBOX_SELECTED && m_owner) return m_owner->SendMsg(this, msg, wparam, lparam, extra1, extra2);
    return m_list ? m_list->SendMsg(sender, msg, wparam, lparam, extra1, extra2) : 0;
}
