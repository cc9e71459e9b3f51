/*
 * Runs the dialogs for making, repairing and refining items. The three list windows share a base
 * that shows item names and handles OK and Cancel, while each derived class takes its rows from
 * UM_ADDENTRY and answers through a mode message in Act or Cancel. The row number ties the list
 * box to the stored vectors, so they have to grow together. Choosing an item to make opens the
 * process window, which takes materials out of the session inventory while they sit in its slots,
 * and gives them back on Cancel. The result window just shows the outcome.
 */
#include "windows/items/make_wnds.h"

#include <cstring>
#include <string>

#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "game/game_types.h"
#include "resource/bitmap_res.h"
#include "session/session.h"
#include "session/tables/item_tables.h"
#include "ui/controls/control_links.h"
#include "ui/controls/list_box.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/common/item_base_wnd.h"
#include "windows/common/item_text.h"
#include "windows/common/login_wnd_common.h"

namespace {

// Builds a throwaway item from an id, for text only. It stands for no inventory entry, so it must
// not be passed on as one.
ITEM_INFO NamedItem(int itemId) {
    ITEM_INFO item;
    item.SetItemName(itemId);
    item.m_isIdentified = 1;
    return item;
}

// With the inventory window closed there is nothing to redraw. The session holds the items, so
// callers change it first and call this afterwards.
void RefreshInventory() {
    if (UIWindow* w = g_windowMgr.GetWindow(WID_ITEMWND)) w->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
}

// Left edges of the three material icons, 32 pixels apart. The frames start 4 pixels further left,
// at 4, 36 and 68, which are also the left bounds tested in SlotAt.
constexpr int kSlotX[3] = {8, 40, 72};

}  // namespace

// ---- The list windows (79, 107, 111) ----

void UIItemRequestListWnd::OnCreate(int w, int h) {
    auto* list = new UIListBox;
    // Leaves 12 pixels at each side, 22 above for the title and 33 below for the buttons: a 280 by
    // 120 window gets a list of 256 by 65.
    list->CreateAt(12, 22, w - 24, h - 55, 0);
    list->m_bgR = list->m_bgG = list->m_bgB = 240;
    // The list has the id of the OK button, so a command carrying its id runs the same branch of
    // SendMsg as a press on OK.
    list->SetId(ID_OK);
    AddChild(list);
    m_list = list;
    AddLoginButton(this, "", "btn_ok", ID_OK, w - 91, h - 24);
    AddLoginButton(this, "", "btn_cancel", ID_CANCEL, w - 46, h - 24);
    m_defPushId = ID_OK;
}

void UIItemRequestListWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(m_titleMsg), 0);
    DrawButtonBar(2, 0, 1);
}

// The id is stored even without a list box, since LineCount and Act work from the vector. Repeated
// ids are kept as separate rows, so row n of the list stays m_itemIds[n].
void UIItemRequestListWnd::AddLine(int itemId) {
    m_itemIds.push_back(itemId);
    if (m_list) m_list->AddItem(NamedItem(itemId).GetFullName().c_str());
}

int UIItemRequestListWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                  intptr_t extra2) {
    switch (msg) {
    case UM_SELECTUP:
    case UM_SELECTDOWN:
        // The list box owns the selection, so the selection keys are passed on to it and read back
        // later through m_curItem.
        if (m_list) m_list->SendMsg(this, msg, wparam, lparam, extra1, extra2);
        return 0;
    case UM_COMMAND:
        if (wparam == ID_OK) {
            if (LineCount() == 0) {
                // The repair and refine lists send their cancel form here; the make list overrides
                // CancelsWhenEmpty and closes without a message.
                if (CancelsWhenEmpty()) Cancel();
                g_windowMgr.DeleteWindow(WindowId());
                return 0;
            }
            const int line = m_list ? m_list->m_curItem : -1;
            // OK without a chosen line keeps the window.
            if (line < 0 || line >= LineCount()) return 0;
            // The id is read before Act runs, so that closing needs nothing from this object after
            // the mode message or the new window that Act may cause.
            const int id = WindowId();
            Act(line);
            g_windowMgr.DeleteWindow(id);
            return 0;
        }
        if (wparam == ID_CANCEL) {
            const int id = WindowId();
            Cancel();
            g_windowMgr.DeleteWindow(id);
            return 0;
        }
        return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIMakeTargetListWnd (79) ----

int UIMakeTargetListWnd::WindowId() const { return WID_MAKETARGETLISTWND; }

// Only the item id is needed per row, so the base's m_itemIds is enough and no second vector is
// kept.
int UIMakeTargetListWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                 intptr_t extra2) {
    if (msg == UM_ADDENTRY) {
        AddLine(static_cast<int>(wparam));
        return 0;
    }
    return UIItemRequestListWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

// Sends nothing to the mode yet: the answer comes from the process window's own OK or Cancel. The
// base closes this list after the return, so its position has to be handed over here.
void UIMakeTargetListWnd::Act(int line) {
    UIWindow* process = g_windowMgr.MakeWindow(WID_MAKETARGETPROCESSWND);
    if (!process) return;
    process->SendMsg(this, UM_SETSELECT, m_itemIds[static_cast<size_t>(line)], 0, 0, 0);
    process->Move(m_x, m_y);
}

// Item id 0 is the cancel form. The three blank items give the message the same array shape as the
// process window sends, and they live on the stack, so they are valid only during the call.
void UIMakeTargetListWnd::Cancel() {
    const ITEM_INFO none[3];
    SendModeMsg(MM_REQ_MAKE_ITEM, 0, reinterpret_cast<intptr_t>(none));
}

// ---- UIItemRepairWnd (107) ----

int UIItemRepairWnd::WindowId() const { return WID_ITEMREPAIRWND; }

int UIItemRepairWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                             intptr_t extra2) {
    if (msg == UM_ADDENTRY) {
        if (!wparam) return 0;
        RepairEntry entry;
        // Copies exactly 13 bytes, so the sender must supply that many, and its buffer is not
        // needed afterwards. A record starting 05 00 B5 04 gives index 5 and item id 0x04B5, which
        // is 1205.
        std::memcpy(entry.bytes.data(), reinterpret_cast<const uint8_t*>(wparam), RepairEntry::kSize);
        m_entries.push_back(entry);
        // m_entries, m_indexes and the base's m_itemIds each gain one element per record. Adding
        // to one of them alone would make a chosen line point at the wrong item.
        m_indexes.push_back(entry.Index());
        AddLine(entry.ItemId());
        return 0;
    }
    return UIItemRequestListWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

// Goes from the line to its index and from there to the full record, which is sent as raw bytes.
// The pointer leads into m_entries, so the window may be deleted only after the message has been
// handled, as the base does.
void UIItemRepairWnd::Act(int line) {
    const int index = m_indexes[static_cast<size_t>(line)];
    for (const RepairEntry& entry : m_entries)
        if (entry.Index() == index) {
            SendModeMsg(MM_REQ_REPAIR, reinterpret_cast<intptr_t>(entry.bytes.data()));
            return;
        }
}

// Here -1 stands where Act passes a record pointer, so the receiver has to test for it before
// reading through the value.
void UIItemRepairWnd::Cancel() { SendModeMsg(MM_REQ_REPAIR, -1); }

// ---- UIWeaponRefineWnd (111) ----

int UIWeaponRefineWnd::WindowId() const { return WID_WEAPONREFINEWND; }

int UIWeaponRefineWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                               intptr_t extra2) {
    if (msg == UM_ADDENTRY) {
        // The index comes in lparam and the item id in wparam. The id supplies the name, while the
        // index is what Act sends, because two weapons with the same id could not be told apart by
        // it.
        m_indexes.push_back(static_cast<int32_t>(lparam));
        AddLine(static_cast<int>(wparam));
        return 0;
    }
    return UIItemRequestListWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

void UIWeaponRefineWnd::Act(int line) { SendModeMsg(MM_REQ_REFINE, m_indexes[static_cast<size_t>(line)]); }

void UIWeaponRefineWnd::Cancel() { SendModeMsg(MM_REQ_REFINE, -1); }

// ---- UIMakeTargetProcessWnd (80) ----

void UIMakeTargetProcessWnd::OnCreate(int w, int h) {
    AddLoginButton(this, "", "btn_ok", ID_OK, w - 91, h - 24);
    AddLoginButton(this, "", "btn_cancel", ID_CANCEL, w - 46, h - 24);
    m_defPushId = ID_OK;
}

void UIMakeTargetProcessWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    DrawButtonBar(2, 0, 1);
    if (HasSlots()) {
        CBitmapRes* bar = GetUIBitmap(kUIBasicFolder + "btnbar_right2.bmp");
        // Without the bitmap the height counts as 0, and the slots are drawn lower instead of the
        // drawing failing.
        const int barHeight = bar ? bar->GetHeight() : 0;
        for (int i = 0; i < 3; ++i) {
            // The frame lies 4 pixels left of and above the icon, so both offsets have to change
            // together.
            DrawItemWinMid(kSlotX[i] - 4, m_h - barHeight - 32);
            if (m_slots[i].m_itemIndex != 0) DrawItemIcon(kSlotX[i], m_h - barHeight - 28, m_slots[i], false);
        }
    }
    const ITEM_INFO target = NamedItem(m_itemId);
    // DrawItemName returns the width it used, and the message follows 16 pixels after it: a name
    // 80 pixels wide puts the text at x = 112.
    int width = DrawItemName(*this, 16, 2, target, 0x0000FF, 0);
    TextOutWithShadow(16 + width + 16, 2, MsgStr(426), 0, 0xFFFFFF, 0, 0, 12);
    width = DrawItemName(*this, 16, 22, target, 0x0000FF, 0);
    TextOutWithShadow(16 + width + 16, 22, MsgStr(427), 0, 0xFFFFFF, 0, 0, 12);
    const std::vector<const char*>& lines = GetMetalProcessInfo(m_itemId);
    // Lines are 20 pixels apart, at y = 42, 62, 82 and so on.
    for (size_t i = 0; i < lines.size(); ++i) TextOut(16, 42 + 20 * static_cast<int>(i), lines[i], 0, 0, 12, 0);
}

// The vertical bounds are exclusive and the horizontal ones inclusive. In a window 200 high, y
// must be 145 to 167; then x = 40 is slot 1, while x = 35 falls in the gap and gives -1.
int UIMakeTargetProcessWnd::SlotAt(int x, int y) const {
    if (!HasSlots() || y <= m_h - 56 || y >= m_h - 32) return -1;
    if (x >= 4 && x <= 34) return 0;
    if (x >= 36 && x <= 66) return 1;
    if (x >= 68 && x <= 98) return 2;
    return -1;
}

// The drop point and the passed info are ignored: the current drag says what is held, and a drop
// anywhere on the window fills the first free slot.
void UIMakeTargetProcessWnd::PutMaterial(int, int, const DragInfo*) {
    const GameDragInfo* drag = CurrentDrag();
    if (drag && drag->source == DRAG_INVENTORY && HasSlots()) {
        int free = -1;
        // Counting down leaves the lowest empty slot in free. With only slot 0 filled it becomes
        // 2, then 1; with all three filled it stays -1 and the drop is refused.
        for (int i = 2; i >= 0; --i)
            if (m_slots[i].m_itemIndex == 0) free = i;
        const ITEM_INFO held = g_session.GetInventoryItem(drag->index);
        bool stoneGiven = false;
        for (const ITEM_INFO& slot : m_slots) stoneGiven |= slot.m_itemIndex != 0 && slot.IsIdIn994To997();
        // At most one stone of 994..997; star crumbs fill the rest.
        if (free >= 0 && held.m_itemIndex != 0 && held.IsIdIn994To997Or1000() &&
            !(stoneGiven && held.IsIdIn994To997())) {
            m_slots[free] = held;
            // One unit moves per drop: a stack of 5 leaves 4 in the inventory and 1 in the slot.
            // The slot's count must equal the amount deducted, or giving it back would change the
            // total.
            m_slots[free].m_num = 1;
            g_session.DecInventoryItem(held.m_itemIndex, 1);
            RefreshInventory();
            Invalidate();
        }
    }
    // Reached on refused drops too, so no path leaves the drag running.
    EndDrag();
}

// The drag identifies the material by name, and the slot keeps its item meanwhile. It is
// UM_CLEARLIST that later empties a slot by that name.
void UIMakeTargetProcessWnd::OnLBtnDown(int x, int y) {
    const int slot = SlotAt(x, y);
    if (slot >= 0 && m_slots[slot].m_itemIndex != 0) {
        SendModeMsg(MM_BEGINDRAG_NAMEDITEM, reinterpret_cast<intptr_t>(m_slots[slot].m_itemName.c_str()));
        return;
    }
    UIFrameWnd::OnLBtnDown(x, y);
}

void UIMakeTargetProcessWnd::ReturnMaterials() {
    for (ITEM_INFO& slot : m_slots) {
        if (slot.m_itemIndex == 0) continue;
        g_session.StackInventoryItem(slot);
        // Blanking the slot at once keeps a second call from adding the same material again.
        slot = ITEM_INFO{};
    }
    RefreshInventory();
}

int UIMakeTargetProcessWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                    intptr_t extra2) {
    switch (msg) {
    case UM_SETSELECT:
        m_itemId = static_cast<int32_t>(wparam);
        Invalidate();
        return 0;
    case UM_CLEARLIST: {
        if (!wparam) return 0;
        // Copied first, because the pointer may lead to the name inside a slot, as the one sent by
        // OnLBtnDown does, and that slot is reset below.
        const std::string name = reinterpret_cast<const char*>(wparam);
        // Frees one slot per message, the highest one that matches: with the same material in
        // slots 0 and 2, slot 2 is emptied and slot 0 stays.
        for (int i = 2; i >= 0; --i) {
            if (m_slots[i].m_itemIndex == 0 || m_slots[i].m_itemName != name) continue;
            g_session.StackInventoryItem(m_slots[i]);
            m_slots[i] = ITEM_INFO{};
            break;
        }
        Invalidate();
        return 0;
    }
    case UM_COMMAND:
        if (wparam == ID_OK) {
            // The materials are not returned here, since they were already deducted from the
            // inventory when dropped in.
            SendModeMsg(MM_REQ_MAKE_ITEM, m_itemId, reinterpret_cast<intptr_t>(m_slots));
            g_windowMgr.DeleteWindow(WID_MAKETARGETPROCESSWND);
            return 0;
        }
        if (wparam == ID_CANCEL) {
            // Id 0 marks the cancel. The slots are sent while still filled, and ReturnMaterials
            // blanks them afterwards.
            SendModeMsg(MM_REQ_MAKE_ITEM, 0, reinterpret_cast<intptr_t>(m_slots));
            ReturnMaterials();
            g_windowMgr.DeleteWindow(WID_MAKETARGETPROCESSWND);
            return 0;
        }
        return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UIMakeTargetResultWnd (81) ----

void UIMakeTargetResultWnd::OnCreate(int w, int h) {
    AddLoginButton(this, "", "btn_ok", ID_OK, w - 91, h - 24);
    m_defPushId = ID_OK;
}

void UIMakeTargetResultWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    DrawButtonBar(2, 0, 1);
    const ITEM_INFO target = NamedItem(m_itemId);
    const int width = DrawItemName(*this, 16, 2, target, 0x0000FF, 0);
    TextOutWithShadow(16 + width + 16, 2, MsgStr(m_success ? 429 : 428), 0, 0xFFFFFF, 0, 0, 12);
    // The result message names the item itself in its placeholder.
    const std::string result = FormatTextArg(MsgStr(m_success ? 431 : 430), target.GetFullName());
    TextOut(16, 42, result.c_str(), 0, 0, 12, 0);
}

int UIMakeTargetResultWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                   intptr_t extra2) {
    switch (msg) {
    case UM_SETSELECT:
        m_itemId = static_cast<int32_t>(wparam);
        // Any nonzero lparam counts as success; a window that never gets one shows the failure
        // texts 428 and 430.
        if (lparam != 0) m_success = 1;
        Invalidate();
        return 0;
    // Every command closes the window, whatever its id, and nothing is sent to the mode.
    case UM_COMMAND: g_windowMgr.DeleteWindow(WID_MAKETARGETRESULTWND); return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// The caller owns the new window, and gets null for an id that is not one of these.
UIWindow* NewMakeWindow(int id) {
    switch (id) {
    case WID_MAKETARGETLISTWND: return new UIMakeTargetListWnd;
    case WID_MAKETARGETPROCESSWND: return new UIMakeTargetProcessWnd;
    case WID_MAKETARGETRESULTWND: return new UIMakeTargetResultWnd;
    case WID_ITEMREPAIRWND: return new UIItemRepairWnd;
    case WID_WEAPONREFINEWND: return new UIWeaponRefineWnd;
    default: return nullptr;
    }
}
