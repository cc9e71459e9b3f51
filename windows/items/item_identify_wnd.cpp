/*
 * Runs several pick-one windows on a shared base that handles the rows, the selection, scrolling
 * and the buttons. Entries arrive one by one through UM_ADDENTRY, and adding one updates the
 * scroll range. OK calls the virtual Answer with the selected entry and Cancel calls it with
 * nullptr; Answer sends the mode message and deletes the window, so nothing may use the window's
 * members after it. The derived windows change what an entry is made from, what the answer carries
 * and which messages reach the base.
 */
#include "windows/items/item_identify_wnd.h"

#include <algorithm>
#include <cstring>

#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "session/session.h"
#include "session/skill_info.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/control_links.h"
#include "ui/skin_mgr.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/common/item_text.h"
#include "windows/common/login_wnd_common.h"

namespace {

// Rows start at y 34 and lie 32 apart, so four visible rows cover y 34 to 161.
constexpr int kRowTop = 34;
constexpr int kRowHeight = 32;

// The skin's colour chip (6, 2) behind the chosen row.
uint32_t SelectionColour() {
    int r = 0, g = 0, b = 0;
    g_skinMgr.GetColorChip(6, 2, r, g, b);
    // Red goes in the low byte: r 255, g 128, b 0 gives 0x0080FF.
    return static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(r);
}

}  // namespace

// ---- UIItemIdentifyWnd (73) ----

void UIItemIdentifyWnd::OnCreate(int w, int h) {
    m_title = MsgStr(521);
    m_firstRow = 0;
    m_selected = -1;
    m_perRow = 1;
    m_visibleRows = 4;
    m_canScroll = false;
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, kRowTop, 1, h - 55);
    AddChild(m_scrollBar);
    // Needs the scroll bar created above; without one it returns before setting any range.
    UpdateScroll();
    AddLoginButton(this, "", "btn_ok", ID_OK, w - 92, h - 24);
    AddLoginButton(this, "", "btn_cancel", ID_CANCEL, w - 46, h - 24);
    m_defPushId = ID_OK;
}

void UIItemIdentifyWnd::OnDraw() {
    DrawTitleBar(false, m_title.c_str(), 0);
    DrawBackground(17, 0, nullptr);
    DrawButtonBar(2, 0, 1);
    const uint32_t highlight = SelectionColour();
    for (int row = m_firstRow; row < m_firstRow + m_visibleRows && row < static_cast<int>(m_entries.size()); ++row) {
        const int y = kRowHeight * (row - m_firstRow);
        // The bar starts 3 pixels above the icon and is 30 high in a 32-pixel pitch, which leaves
        // a 2-pixel gap between neighbouring rows.
        if (row == m_selected) FillBox(5, y + 31, m_w - 24, 30, highlight);
        const ITEM_INFO& entry = m_entries[static_cast<size_t>(row)];
        DrawItemIcon(8, y + kRowTop, entry, false);
        DrawItemName(*this, 40, y + kRowTop, entry, 0x0000FF, 0);
    }
}

void UIItemIdentifyWnd::StoreInfo() {
    // Until UM_SETINFO supplies a record there is nowhere to save the position.
    if (!m_info) return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->w = m_w;
    m_info->h = m_h;
}

int UIItemIdentifyWnd::HitTestRow(int x, int y) const {
    if (x <= 3 || x > m_w - 14 || y <= 33 || y >= m_visibleRows * kRowHeight + kRowTop) return -1;
    // With m_firstRow 2, a click at y 100 gives 2 + 66 / 32 = 4. A place below the last entry
    // gives -1, not a row number past the list.
    const int n = m_firstRow + (y - kRowTop) / kRowHeight;
    return n < static_cast<int>(m_entries.size()) ? n : -1;
}

void UIItemIdentifyWnd::UpdateScroll() {
    if (!m_scrollBar) return;
    // Rounds up, so a partly filled last row still counts.
    const int total = (static_cast<int>(m_entries.size()) + m_perRow - 1) / m_perRow;
    // The overflow is also the largest allowed first row: 10 entries with 4 visible give 6, which
    // shows entries 6 to 9.
    const int overflow = total - m_visibleRows;
    m_canScroll = overflow > 0;
    if (!m_canScroll) {
        m_firstRow = 0;
        m_scrollBar->SetRange(0, m_visibleRows, total);
    } else {
        m_scrollBar->SetRange(overflow, m_visibleRows, total);
        // Callers may move m_firstRow freely and rely on this clamp, which must come before the
        // scroll bar takes the position.
        m_firstRow = std::clamp(m_firstRow, 0, overflow);
        m_scrollBar->SetPos(m_firstRow);
    }
    m_scrollBar->Invalidate();
}

void UIItemIdentifyWnd::OnLBtnDown(int x, int y) {
    if (y <= 16) return UIFrameWnd::OnLBtnDown(x, y);
    const int row = HitTestRow(x, y);
    if (row != m_selected) {
        // A click beside the rows yields -1 and so clears the selection.
        m_selected = row;
        Invalidate();
    }
}

void UIItemIdentifyWnd::OnLBtnDblClk(int x, int y) {
    // Selecting first makes OK act on the row under the pointer; on an empty place below the title
    // the selection is cleared and OK keeps the window open.
    OnLBtnDown(x, y);
    SendMsg(this, UM_COMMAND, ID_OK, 0, 0, 0);
}

void UIItemIdentifyWnd::OnWheel(int delta) {
    if (!m_canScroll || delta == 0) return;
    // With 4 visible rows the step is 3, so one row stays in view as a reference. A positive delta
    // moves towards the top.
    const int step = std::min(m_visibleRows - 1, 3);
    SendMsg(this, UM_SCROLL, delta > 0 ? -step : step, 0, 0, 0);
}

void UIItemIdentifyWnd::Answer(const ITEM_INFO* chosen, int) {
    // An index of -1 reports the cancel. The chosen entry lies in m_entries, so it has to be read
    // before the window is deleted.
    SendModeMsg(MM_REQ_IDENTIFY, chosen ? chosen->m_itemIndex : -1);
    g_windowMgr.DeleteWindow(WID_ITEMIDENTIFYWND);
}

int UIItemIdentifyWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                               intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        if (wparam == ID_OK) {
            // OK with no line chosen keeps the window.
            if (m_selected < 0 || m_selected >= static_cast<int>(m_entries.size())) return 0;
            Answer(&m_entries[static_cast<size_t>(m_selected)], m_selected);
        } else if (wparam == ID_CANCEL) {
            Answer(nullptr, -1);
        }
        return 0;
    case UM_SCROLL:
    case UM_PAGEUP:
    case UM_PAGEDOWN: {
        const int before = m_firstRow;
        if (msg == UM_SCROLL) m_firstRow += static_cast<int>(wparam);
        if (msg == UM_PAGEUP) m_firstRow -= m_visibleRows - 1;
        if (msg == UM_PAGEDOWN) m_firstRow += m_visibleRows - 1;
        UpdateScroll();
        if (m_firstRow != before) Invalidate();
        // Returns the distance really moved after the clamp: from row 5 with a limit of 6, a
        // scroll of 3 returns 1.
        return m_firstRow - before;
    }
    case UM_ADDENTRY:
        // The list holds copies, so a later change in the inventory does not alter a row already
        // added.
        m_entries.push_back(g_session.GetInventoryItem(static_cast<int>(lparam)));
        return SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
    case UM_SETINFO: {
        auto* info = reinterpret_cast<ITEMIDENTIFYWNDINFO*>(wparam);
        if (!info) return 0;
        // The pointer is kept for StoreInfo, so the record must outlive its use by this window.
        m_info = info;
        if (!info->IsValid()) info->SetDefault();
        Move(info->x, info->y);
        return 0;
    }
    case UM_UPDATE:
        UpdateScroll();
        Invalidate();
        return 0;
    case UM_CLEARLIST:
        m_entries.clear();
        // The selection is an index into the entries and would point at a different item once the
        // list is refilled.
        m_selected = -1;
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIItemCompositionWnd (74) ----

void UIItemCompositionWnd::OnCreate(int w, int h) {
    UIItemIdentifyWnd::OnCreate(w, h);
    // Set after the base call, which puts its own title in m_title.
    m_title = MsgStr(522);
    m_cardIndex = 0;
}

void UIItemCompositionWnd::Answer(const ITEM_INFO* chosen, int) {
    // Cancel sends -1 in both places, even when a card index is known.
    SendModeMsg(MM_REQ_INSERT_CARD, chosen ? chosen->m_itemIndex : -1, chosen ? m_cardIndex : -1);
    g_windowMgr.DeleteWindow(WID_ITEMCOMPOSITIONWND);
}

int UIItemCompositionWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                  intptr_t extra2) {
    if (msg != UM_SETCARDITEM) return UIItemIdentifyWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    m_cardIndex = static_cast<int32_t>(wparam);
    const ITEM_INFO card = g_session.GetInventoryItem(m_cardIndex);
    // The title is rebuilt from the plain text, so a second message replaces the card name instead
    // of appending another. Without a valid card the plain title remains.
    m_title = MsgStr(522);
    if (m_cardIndex != 0 && card.m_itemIndex != 0) m_title += " (" + card.GetFullName() + ")";
    Invalidate();
    return 0;
}

// ---- UIPetEggListWnd (90) ----

void UIPetEggListWnd::OnDraw() {
    // This window has no OnCreate of its own, so the base's title is replaced before drawing.
    m_title = MsgStr(599);
    UIItemIdentifyWnd::OnDraw();
}

void UIPetEggListWnd::Answer(const ITEM_INFO* chosen, int) {
    if (chosen) {
        // The entry is const, so a copy is marked and handed to the session. This happens before
        // the mode message; Cancel sends no message and just closes the window.
        ITEM_INFO egg = *chosen;
        egg.m_isDamaged = 1;
        g_session.AddInventoryItem(egg);
        g_session.m_petEggIndex = egg.m_itemIndex;
        if (UIWindow* items = g_windowMgr.GetWindow(WID_ITEMWND)) items->Invalidate();
        SendModeMsg(MM_SELECT_EGG, egg.m_itemIndex);
    }
    g_windowMgr.DeleteWindow(WID_PETEGGLISTWND);
}

int UIPetEggListWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                             intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
    case UM_SCROLL:
    case UM_PAGEUP:
    case UM_PAGEDOWN:
    case UM_ADDENTRY:
    case UM_UPDATE:
    case UM_CLEARLIST: return UIItemIdentifyWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    // UM_SETINFO ends here too, so m_info stays null and StoreInfo has nothing to write.
    default: return 0;  // Enter and Escape do nothing here
    }
}

// ---- UIMakingArrowListWnd (94) ----

void UIMakingArrowListWnd::OnDraw() {
    m_title = "LIST";
    UIItemIdentifyWnd::OnDraw();
}

void UIMakingArrowListWnd::Answer(const ITEM_INFO* chosen, int) {
    // These entries are built from item ids and have no inventory place, so the answer carries the
    // id, or -1 for Cancel.
    const int itemId = chosen ? chosen->GetItemId() : -1;
    if (m_kind == 2)
        SendModeMsg(MM_REQ_MAKE_ARROW, itemId);
    else
        SendModeMsg(MM_REQ_MAKE_ITEM_KIND, itemId, m_kind);
    g_windowMgr.DeleteWindow(WID_MAKINGARROWLISTWND);
}

int UIMakingArrowListWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                  intptr_t extra2) {
    if (msg == UM_ADDENTRY) {
        if (!wparam) return 0;
        ITEM_INFO item;
        // The id may sit at any byte of the packet that carries it.
        uint16_t id = 0;
        std::memcpy(&id, reinterpret_cast<const void*>(wparam), sizeof id);
        item.SetItemName(id);
        item.m_isIdentified = 1;
        m_entries.push_back(item);
        return UIItemIdentifyWnd::SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
    }
    if (msg == UM_SETINFO) {
        // Here the message carries a kind, not a record. It must not reach the base, which would
        // treat the number as a pointer.
        m_kind = static_cast<int16_t>(wparam);
        return 0;
    }
    return UIItemIdentifyWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

// ---- UISpellListWnd (99) ----

void UISpellListWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(697), 0);
    DrawBackground(17, 0, nullptr);
    DrawButtonBar(2, 0, 1);
    const uint32_t highlight = SelectionColour();
    // Rows come from m_skillIds, because the matching entries in m_entries are blank records; the
    // base's drawing would have nothing to show.
    for (int row = m_firstRow; row < m_firstRow + m_visibleRows && row < static_cast<int>(m_skillIds.size()); ++row) {
        const int y = kRowHeight * (row - m_firstRow);
        if (row == m_selected) FillBox(5, y + 31, m_w - 24, 30, highlight);
        SkillInfo skill;
        skill.m_isValid = 1;
        skill.m_skillId = m_skillIds[static_cast<size_t>(row)];
        char path[512];
        g_session.MakeItemBmpPath(skill.GetSkillIdName().c_str(), path);
        DrawBitmap(8, y + kRowTop, GetBitmapRes(path), true);
        TextOut(40, y + 38, skill.GetSkillName().c_str(), 0, 0, 12, 0);
    }
}

void UISpellListWnd::Answer(const ITEM_INFO* chosen, int row) {
    // The entry serves just to tell OK from Cancel, and the row finds the skill. Cancel gives 0
    // here, not -1.
    const int skill =
        chosen && row >= 0 && row < static_cast<int>(m_skillIds.size()) ? m_skillIds[static_cast<size_t>(row)] : 0;
    if (m_kind == 0)
        SendModeMsg(MM_SELECT_SPELL, skill);
    else
        SendModeMsg(MM_SEND_0443, skill, m_kind);
    g_windowMgr.DeleteWindow(WID_SPELLLISTWND);
}

int UISpellListWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                            intptr_t extra2) {
    switch (msg) {
    // The low 16 bits are kept as a signed number, so 0xFFFF becomes -1.
    case UM_ADDCHOICE: m_kind = static_cast<int16_t>(wparam & 0xffff); return 0;
    case UM_ADDENTRY:
        m_skillIds.push_back(static_cast<int32_t>(wparam));
        // A blank entry keeps m_entries as long as m_skillIds; the base's hit test, scroll range
        // and OK check count m_entries.
        m_entries.emplace_back();
        return UIItemIdentifyWnd::SendMsg(this, UM_UPDATE, 0, 0, 0, 0);
    case UM_SETINFO:
    // The base would clear m_entries alone and leave the two lists out of step.
    case UM_CLEARLIST: return 0;
    default: return UIItemIdentifyWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// Returns nullptr for an id that is not one of these lists, so callers must check before using the
// window.
UIWindow* NewItemSelectionWindow(int id) {
    switch (id) {
    case WID_ITEMIDENTIFYWND: return new UIItemIdentifyWnd;
    case WID_ITEMCOMPOSITIONWND: return new UIItemCompositionWnd;
    case WID_PETEGGLISTWND: return new UIPetEggListWnd;
    case WID_MAKINGARROWLISTWND: return new UIMakingArrowListWnd;
    case WID_SPELLLISTWND: return new UISpellListWnd;
    default: return nullptr;
    }
}
