/*
 * Works out and draws how attack and defence would change if one chosen item were worn. Messages
 * drive it: an update or a new item to compare runs Recompute, which leaves its sums in the
 * members, and OnDraw only prints those sums with a coloured sign between old and new. The pairs
 * come from the item table through GetItemParamPair, so an item whose parameter list has any other
 * length than two counts for nothing.
 */
#include "windows/items/item_param_change_wnd.h"

#include <cstdlib>
#include <string>

#include "app/msg_str.h"
#include "session/session.h"
#include "session/tables/item_tables.h"
#include "windows/common/item_text.h"
#include "windows/common/player_windows.h"
#include "ui/window_info.h"

namespace {

constexpr uint32_t kUp = 0x0000FF;  // red
constexpr uint32_t kEqual = 0x505050;
constexpr uint32_t kDown = 0xFF0000;  // blue
constexpr int kCountedSlots = 8;      // slots 8 and 9 (headgear) do not count

}  // namespace

ItemParamPair GetItemParamPair(int itemId) {
    const ItemTableEntry& entry = GetItemTableEntry(itemId);
    if (entry.m_params.size() != 2) return {};
    return {true, entry.m_params[0], entry.m_params[1]};
}

void UIItemParamChangeDisplayWnd::OnCreate(int, int) { SendMsg(this, UM_UPDATE, 0, 0, 0, 0); }

void UIItemParamChangeDisplayWnd::StoreInfo() { StoreWindowRect(m_info, *this); }

void UIItemParamChangeDisplayWnd::SumWornParams() {
    m_curAttack = m_curDefence = 0;
    int used = 0;
    for (int slot = 0; slot < kCountedSlots; ++slot) {
        const ITEM_INFO item = g_session.GetEquipSlotItem(slot);
        if (item.m_itemIndex == 0 || item.m_num != 1) continue;
        const int mask = GetItemTableEntry(item.GetItemId()).m_wearLocation;
        // An item that fills several slots is met once per slot.
        if (mask & used) continue;
        // With a mask of 34 in two slots, the first visit sets used to 34 and the second finds 34
        // & 34 non-zero, so the pair is added once. The mask is noted even if the item turns out
        // to have no pair.
        used |= mask;
        const ItemParamPair pair = GetItemParamPair(item.GetItemId());
        if (!pair.has) continue;
        m_curAttack += pair.attack;
        m_curDefence += pair.defence;
    }
}

int UIItemParamChangeDisplayWnd::FindWornItem(int mask) const {
    if (mask == -1) return 0;
    for (int slot = 0; slot < kCountedSlots; ++slot) {
        const ITEM_INFO item = g_session.GetEquipSlotItem(slot);
        if (item.m_itemIndex == 0 || item.m_num != 1) continue;
        if (item.m_location & mask) return item.GetItemId();
    }
    return 0;
}

// The new total is the worn total plus the compared item's pair minus the pair it replaces: 50 +
// 30 - 20 gives 60. With compareNew false the compared pair stays from the last comparison, while
// the worn sums and the replaced pair are read afresh from the session.
void UIItemParamChangeDisplayWnd::Recompute(bool compareNew) {
    SumWornParams();
    const int compared = std::atoi(m_itemId.c_str());
    if (compareNew) {
        // Without a pair of its own the compared item adds nothing: an earlier item's
        // pair must not stand in for it.
        const ItemParamPair own = GetItemParamPair(compared);
        m_itemAttack = own.has ? own.attack : 0;
        m_itemDefence = own.has ? own.defence : 0;
    }
    // Cleared first, so that a free location or a worn item without a pair subtracts 0 and not the
    // previous result.
    m_replacedAttack = m_replacedDefence = 0;
    if (const int worn = FindWornItem(GetItemTableEntry(compared).m_wearLocation)) {
        const ItemParamPair replaced = GetItemParamPair(worn);
        if (replaced.has) {
            m_replacedAttack = replaced.attack;
            m_replacedDefence = replaced.defence;
        }
    }
    m_newAttack = m_curAttack + m_itemAttack - m_replacedAttack;
    m_newDefence = m_curDefence + m_itemDefence - m_replacedDefence;
}

int UIItemParamChangeDisplayWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                         intptr_t extra2) {
    switch (msg) {
    case UM_SETINFO:
        m_info = reinterpret_cast<WndRect*>(wparam);
        if (!m_info) return 0;
        // A record of any other size is replaced whole, position included, which keeps the bar at
        // its fixed size.
        if (!IsRectExact(*m_info, kWidth, kHeight)) *m_info = WndRect{280, 246, kWidth, kHeight};
        Move(m_info->x, m_info->y);
        return 0;
    case UM_UPDATE:
        Recompute(false);
        Invalidate();
        return 0;
    case UM_SETCOMPAREITEM:
        // A null id keeps the item compared before. The text is stored before Recompute runs,
        // because Recompute parses m_itemId.
        if (const char* id = reinterpret_cast<const char*>(wparam)) m_itemId = id;
        m_identified = static_cast<int32_t>(lparam);
        Recompute(true);
        Invalidate();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

void UIItemParamChangeDisplayWnd::DrawSign(int x0, int before, int after) {
    if (after > before) {
        DrawTriangle(x0 + 4, 11, x0, 19, x0 + 8, 19, kUp);
    } else if (after == before) {
        // Two triangles sharing a diagonal fill a flat bar 8 wide and 4 high.
        DrawTriangle(x0, 13, x0 + 8, 13, x0, 17, kEqual);
        DrawTriangle(x0 + 8, 13, x0, 17, x0 + 8, 17, kEqual);
    } else {
        DrawTriangle(x0, 11, x0 + 8, 11, x0 + 4, 19, kDown);
    }
}

void UIItemParamChangeDisplayWnd::OnDraw() {
    DrawSysBox(0, 0, 0, 0);
    const auto number = [this](int x, int value) { TextOut(x, 10, std::to_string(value).c_str(), 0, 0, 12, 0); };
    TextOut(20, 10, MsgStr(269), 0, 0, 12, 0);
    number(70, m_curAttack);
    DrawSign(90, m_curAttack, m_newAttack);
    number(110, m_newAttack);
    TextOut(152, 10, MsgStr(270), 0, 0, 12, 0);
    number(202, m_curDefence);
    DrawSign(222, m_curDefence, m_newDefence);
    number(242, m_newDefence);
}
