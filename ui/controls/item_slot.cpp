/*
 * Shows one item record in a slot and lets the user fill, empty and inspect it. The setters and
 * DragAndDrop copy a record from the session into m_item; drawing, the balloon and the description
 * window all work from that copy, so an inventory change appears only once the slot is set again.
 * The session pointer is shared by all slots and may be null, in which case lookups give an empty
 * record.
 */
#include "ui/controls/item_slot.h"

#include <cstdio>
#include <cstdlib>

#include "app/file/res_mgr.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "resource/bitmap_res.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

// Borrowed: nothing here deletes it, so the session must outlive its use or be reset to null.
UISlotSession* g_slotSession = nullptr;

}  // namespace

void SetUISlotSession(UISlotSession* session) { g_slotSession = session; }
UISlotSession* GetUISlotSession() { return g_slotSession; }

// Empty or non-numeric text gives 0, which IsPresent takes as an empty slot.
int SlotItemInfo::GetItemId() const { return std::atoi(m_itemName.c_str()); }
void SlotItemInfo::SetItemName(int itemId) { m_itemName = std::to_string(itemId); }

// The three groups split the types 0 to 19 between them without overlap.
bool IsUseItemType(int t) { return t == 0 || t == 1 || t == 2 || t == 18; }
bool IsEquipItemType(int t) { return t == 4 || t == 5 || t == 8 || t == 9 || (t >= 11 && t <= 15); }
bool IsEtcItemType(int t) { return t == 3 || t == 6 || t == 7 || t == 10 || t == 16 || t == 17 || t == 19; }

// A resource that is not a bitmap gives null.
CBitmapRes* GetSlotBitmap(const std::string& name) { return dynamic_cast<CBitmapRes*>(GetResMgr()->Get(name.c_str())); }

void ShowSlotBalloon(UIWindow* slot, const std::string& text) {
    if (text.empty()) return;
    int sx = 0, sy = 0;
    slot->GetGlobalCoor(sx, sy);
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->ShowBalloon(text.c_str(), sx, sy, 0xFFFFFFFF);
}

void RedrawSlot(UIWindow* slot) {
    if (slot->GetParent())
        slot->GetRootWindow()->InvalidateAll();
    else
        slot->Invalidate();
}

UIBasicItemCtrl::~UIBasicItemCtrl() = default;

void UIBasicItemCtrl::Create(uint8_t group) {
    m_group = group;
    UIWindow::Create(36, 32);  // with OnCreate and OnPostCreate
}

void UIBasicItemCtrl::SetItemById(int itemId, bool identified) {
    m_item = g_slotSession ? g_slotSession->GetInventoryItemById(itemId) : SlotItemInfo{};
    m_item.m_isIdentified = identified;
    // The id is kept for an item the player does not own, so the slot still counts as present and
    // shows its picture on the no_item background. SetItemByIndex has no id to fall back on and
    // leaves the slot empty.
    if (!m_item.IsInInventory()) m_item.SetItemName(itemId);
    Invalidate();
}

void UIBasicItemCtrl::SetItemByIndex(int inventoryIndex, bool identified) {
    m_item = g_slotSession ? g_slotSession->GetInventoryItem(inventoryIndex) : SlotItemInfo{};
    m_item.m_isIdentified = identified;
    Invalidate();
}

bool UIBasicItemCtrl::Accepts(const SlotItemInfo& item) const {
    const int t = item.m_itemType;
    // A kind is a group, a single item type or -1 for anything. The groups start at 20, above the
    // types: kind 20 takes type 18, kind 4 takes type 4 alone.
    const bool kindFits =
        (m_slotKind == SLOT_KIND_USE && IsUseItemType(t)) || (m_slotKind == SLOT_KIND_EQUIP && IsEquipItemType(t)) ||
        (m_slotKind == SLOT_KIND_ETC && IsEtcItemType(t)) || m_slotKind == t || m_slotKind == SLOT_KIND_ANY;
    // One shared bit is enough: mask 2 fits location 6. Location 0 fits no mask but -1.
    const bool locationFits = m_locationMask == -1 || (m_locationMask & item.m_location) != 0;
    // The empty record has type 0, which passes as a use item, so the inventory test is what turns
    // it away.
    return kindFits && locationFits && item.IsInInventory();
}

void UIBasicItemCtrl::DragAndDrop(int x, int y, const DragInfo* info) {
    if (info && info->kind == 0 && info->group == m_group) {
        // An item the slot refuses is not taken either, or the next redraw would show it.
        SlotItemInfo dropped = g_slotSession ? g_slotSession->GetInventoryItem(info->slot) : SlotItemInfo{};
        if (Accepts(dropped)) {
            m_item = dropped;
            RedrawSlot(this);
        }
    }
    UIWindow::DragAndDrop(x, y, info);
}

void UIBasicItemCtrl::OnDraw() {
    ClearDC(0xFFFF00FF);
    const bool present = m_item.IsPresent();
    const bool inInventory = m_item.IsInInventory();
    DrawBitmap(0, 0,
               // "유저인터페이스\" in code page 949, as the archive names it.
               GetSlotBitmap(
                   present && !inInventory
                       ? "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\ExMacro\\no_item.bmp"
                       : "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\basic_interface\\itemwin_mid.bmp"),
               false);
    if (!present) return;
    if (g_slotSession)
        DrawBitmap(4, 0, GetSlotBitmap(g_slotSession->GetItemBmpName(m_item.m_itemName, m_item.m_isIdentified != 0)),
                   true);
    if (!inInventory || m_item.m_num == 0) return;
    const std::string count = std::to_string(m_item.m_num);
    // Numbers from 1000 start at x 8, shorter ones at 18, to leave room for the extra digits.
    const int x = 4 + (m_item.m_num >= 1000 ? 4 : 14);
    const char* t = count.c_str();
    // Four white copies, each one pixel off, form an outline; the black copy must come last to lie
    // on top.
    TextOut(x + 1, 15, t, 0, 0, 11, 0xFFFFFF);
    TextOut(x - 1, 15, t, 0, 0, 11, 0xFFFFFF);
    TextOut(x, 16, t, 0, 0, 11, 0xFFFFFF);
    TextOut(x, 14, t, 0, 0, 11, 0xFFFFFF);
    TextOut(x, 15, t, 0, 0, 11, 0);
}

void UIBasicItemCtrl::OnLBtnDblClk(int, int) {
    // Clears the slot's copy only; the inventory keeps the item.
    m_item = SlotItemInfo{};
    RedrawSlot(this);
}

std::string UIBasicItemCtrl::GetBalloonText() const {
    if (!m_item.IsPresent()) return m_emptyText;
    std::string name = g_slotSession ? g_slotSession->GetFullName(m_item) : std::string();
    if (!m_item.IsInInventory()) return name;
    return FormatMsgText(MsgStr(183), "sd", name.c_str(), static_cast<int>(m_item.m_num));
}

void UIBasicItemCtrl::OnMouseHover(int, int) { ShowSlotBalloon(this, GetBalloonText()); }

void UIBasicItemCtrl::OnRBtnDown(int, int) {
    if (!m_item.IsPresent()) return;
    // The message carries a pointer to the slot's own record, not a copy, so it is good only while
    // this slot exists.
    if (UIWindow* wnd = g_windowMgr.MakeWindow(WID_ITEMCOLLECTIONWND))
        wnd->SendMsg(nullptr, UM_SHOWITEM, reinterpret_cast<intptr_t>(&m_item), 0, 0, 0);
}
