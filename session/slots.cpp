// Equipment, inspected equipment, trade slots and the short-cut slots.
#include "session/session.h"

#include "app/mode.h"
#include "app/msg_str.h"
#include "session/session_internal.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

// Keeps worn and inspected equipment, both sides of a trade and the short-cut slots in fixed
// arrays. GetEquipSlotsByLocation turns a wear mask into at most three slot numbers, and WearInto
// copies the item into each of them. The trade helpers share one rule: a slot is in use while its
// m_num is not 0. The ammunition slot is answered from the inventory through m_arrowIndex.
// Assigning a short-cut first removes equal entries from the searched slots and then writes the
// wanted one, so the order of these two steps must stay.
constexpr int kAmmunitionMask = 0x8000;
constexpr int kAmmunitionSlot = 15;
constexpr int kMsgUnequipped = 171;
constexpr uint32_t kUnequipColour = 255;
constexpr int kItemNoticeKind = 6;

bool IsSlot(int slot) { return slot >= 0 && slot < kEquipSlots; }

// Moves three extra location bits to ordinary ones: 1024 to 256, 2048 to 512 and 4096 to 1, alone
// or summed, so 5120 (4096 + 1024) gives 257. A mask that mixes them with other bits comes back
// unchanged.
int FoldExtraLocation(int mask) {
    switch (mask) {
    case 1024: return 256;
    case 2048: return 512;
    case 3072: return 768;
    case 4096: return 1;
    case 5120: return 257;
    case 6144: return 513;
    case 7168: return 769;
    default: return mask;
    }
}

// Copies the item into every slot its wear state covers.
void WearInto(std::array<ITEM_INFO, kEquipSlots>& slots, const ITEM_INFO& item) {
    int numbers[3];
    CSession::GetEquipSlotsByLocation(item.m_wearState, numbers);
    for (int s : numbers) {
        if (!IsSlot(s)) continue;
        ITEM_INFO& slot = slots[static_cast<size_t>(s)];
        slot = item;
        // A worn slot counts as one piece whatever amount the item came with; IsEquippedIndex
        // looks for exactly this 1.
        slot.m_num = 1;
        // Only the low 16 bits are kept: 0x12345 becomes 0x2345.
        slot.m_bindState = item.m_bindState & 0xFFFF;
        slot.m_extraValue = item.m_extraValue;
        slot.m_extraWord = item.m_extraWord;
    }
}

void Empty(std::array<ITEM_INFO, kEquipSlots>& slots) {
    for (ITEM_INFO& s : slots) CopyWhole(s, ITEM_INFO{});
}

ITEM_INFO SlotCopy(const std::array<ITEM_INFO, kEquipSlots>& slots, int slot) {
    return IsSlot(slot) ? slots[static_cast<size_t>(slot)] : ITEM_INFO{};
}

int UsedCount(const std::array<ITEM_INFO, kEquipSlots>& slots) {
    int n = 0;
    for (const ITEM_INFO& s : slots)
        if (s.m_num != 0) ++n;
    return n;
}

// The index alone is not enough for a match, because a freed trade slot can still hold the index
// of its old item.
ITEM_INFO* UsedWithIndex(std::array<ITEM_INFO, kEquipSlots>& slots, int index) {
    for (ITEM_INFO& s : slots)
        if (s.m_num != 0 && s.m_itemIndex == index) return &s;
    return nullptr;
}

// When no slot is free the item is dropped, and the caller is not told.
void PutIntoFree(std::array<ITEM_INFO, kEquipSlots>& slots, const ITEM_INFO& item) {
    for (ITEM_INFO& s : slots)
        if (s.m_num == 0) {
            CopyWhole(s, item);
            return;
        }
}

// A used slot of the item's index gains its amount; else it takes the first free one.
void Stack(std::array<ITEM_INFO, kEquipSlots>& slots, const ITEM_INFO& item) {
    // With 3 pieces of an index in a slot, 2 more make it 5 and use no further slot.
    if (ITEM_INFO* s = UsedWithIndex(slots, item.m_itemIndex))
        s->m_num += item.m_num;
    else
        PutIntoFree(slots, item);
}

void RefreshExchange() { session_detail::SendToWindow(WID_EXCHANGEWND, UM_REFRESHITEM); }

bool IsShortcut(int n) { return n >= 0 && n < kShortcutSlots; }

}  // namespace

// out must have room for three numbers; unused places hold -1 and callers have to skip them. Bits
// are taken from the lowest up: 6144 folds to 513, which is bits 0 and 9, so out becomes 0, 9, -1
// as long as both lie below kEquipSlots.
void CSession::GetEquipSlotsByLocation(int mask, int out[3]) {
    out[0] = out[1] = out[2] = -1;
    int found = 0;
    if (mask == kAmmunitionMask) out[found++] = kAmmunitionSlot;
    const int folded = FoldExtraLocation(mask);
    for (int bit = 0; bit < kEquipSlots && found < 3; ++bit)
        if (folded & (1 << bit)) out[found++] = bit;
}

bool CSession::EquipItem(const ITEM_INFO& item) {
    WearInto(m_equipSlots, item);
    InvalidatePlayerDataWnds();
    return true;
}

void CSession::ClearEquipment() {
    Empty(m_equipSlots);
    InvalidatePlayerDataWnds();
}

bool CSession::IsEquippedIndex(int index) const {
    // An m_arrowIndex of 0 stands for no ammunition, so index 0 is not compared with it.
    if (index != 0 && index == m_arrowIndex) return true;
    for (const ITEM_INFO& s : m_equipSlots)
        if (s.m_num == 1 && s.m_itemIndex == index) return true;
    return false;
}

void CSession::SetArrowIndex(int index) {
    m_arrowIndex = index;
    InvalidatePlayerDataWnds();
}

ITEM_INFO CSession::GetEquipSlotItem(int slot) const {
    // The record comes straight from the inventory, so its amount is the current one and not the 1
    // of a worn slot.
    if (slot == kAmmunitionSlot) return GetInventoryItem(m_arrowIndex);
    return SlotCopy(m_equipSlots, slot);
}

bool CSession::PutExtraEquipSlot(const ITEM_INFO& item) {
    WearInto(m_extraEquipSlots, item);
    InvalidatePlayerDataWnds();
    return true;
}

void CSession::ClearExtraEquipSlots() { Empty(m_extraEquipSlots); }

ITEM_INFO CSession::GetExtraEquipSlotItem(int slot) const { return SlotCopy(m_extraEquipSlots, slot); }

bool CSession::UnequipExtraItem(int mask) {
    if (mask == kAmmunitionMask) {
        SetArrowIndex(0);
    } else {
        int slots[3];
        GetEquipSlotsByLocation(mask, slots);
        // A mask that names no slot moves nothing, yet the windows are still updated and the
        // answer is true.
        if (IsSlot(slots[0])) {
            // A copy is taken because the slots are wiped below. The first slot speaks for the
            // whole item, so one that covers two slots returns to the inventory once, not twice.
            ITEM_INFO item = m_extraEquipSlots[static_cast<size_t>(slots[0])];
            char name[128];
            item.GetFullName(name, sizeof name);
            const std::string line = std::string(name) + MsgStr(kMsgUnequipped);
            g_windowMgr.SendMsg(UIWM_CHAT_ADD, line.c_str(), kUnequipColour, kItemNoticeKind, 0);
            // The wear state is cleared before stacking, so the item enters the inventory without
            // a worn location.
            item.m_wearState = 0;
            StackInventoryItem(item);
            for (int s : slots)
                if (IsSlot(s)) CopyWhole(m_extraEquipSlots[static_cast<size_t>(s)], ITEM_INFO{});
        }
    }
    InvalidatePlayerDataWnds();
    session_detail::SendToWindow(WID_ITEMPARAMCHANGEDISPLAYWND, UM_UPDATE);
    return true;
}

void CSession::ClearOtherEquipSlots() { Empty(m_otherEquipSlots); }
void CSession::ClearOtherExtraEquipSlots() { Empty(m_otherExtraEquipSlots); }

bool CSession::SetOtherEquipItem(const ITEM_INFO& item) {
    WearInto(m_otherEquipSlots, item);
    return true;
}

bool CSession::PutOtherExtraEquipSlot(const ITEM_INFO& item) {
    WearInto(m_otherExtraEquipSlots, item);
    return true;
}

ITEM_INFO CSession::GetOtherEquipSlotItem(int slot) const { return SlotCopy(m_otherEquipSlots, slot); }
ITEM_INFO CSession::GetOtherExtraEquipSlotItem(int slot) const { return SlotCopy(m_otherExtraEquipSlots, slot); }

void CSession::ClearDealItems() {
    m_dealZeny = 0;
    // Zeroing the amount is enough to free the slot. The rest of the old item stays until it is
    // overwritten, so whoever reads a slot must check m_num.
    for (ITEM_INFO& s : m_dealItems) s.m_num = 0;
}

void CSession::ClearOtherDealItems() {
    m_otherDealZeny = 0;
    for (ITEM_INFO& s : m_otherDealItems) s.m_num = 0;
}

ITEM_INFO CSession::GetDealItem(int n) const { return SlotCopy(m_dealItems, n); }
ITEM_INFO CSession::GetOtherDealItem(int n) const { return SlotCopy(m_otherDealItems, n); }

void CSession::AddDealItem(const ITEM_INFO& item) {
    Stack(m_dealItems, item);
    RefreshExchange();
}

void CSession::SetDealItemAmount(const ITEM_INFO& item) {
    // The amount replaces the old one: 2 after 3 leaves 2, where AddDealItem would make it 5.
    // Setting 0 frees the slot.
    if (ITEM_INFO* s = UsedWithIndex(m_dealItems, item.m_itemIndex))
        s->m_num = item.m_num;
    else
        PutIntoFree(m_dealItems, item);
    RefreshExchange();
}

void CSession::AddOtherDealItem(const ITEM_INFO& item) {
    // Nothing is merged here: the same index given twice fills two slots, unlike in
    // StackOtherDealItem.
    PutIntoFree(m_otherDealItems, item);
    RefreshExchange();
}

void CSession::StackOtherDealItem(const ITEM_INFO& item) {
    Stack(m_otherDealItems, item);
    RefreshExchange();
}

int CSession::GetDealItemCount() const { return UsedCount(m_dealItems); }
int CSession::GetOtherDealItemCount() const { return UsedCount(m_otherDealItems); }

bool CSession::IsInDeal(int index) const {
    for (const ITEM_INFO& s : m_dealItems)
        if (s.m_num != 0 && s.m_itemIndex == index) return true;
    return false;
}

void CSession::SetDealZeny(int amount) {
    m_dealZeny = amount;
    RefreshExchange();
}

void CSession::SetOtherDealZeny(int amount) {
    m_otherDealZeny = amount;
    RefreshExchange();
}

void CSession::ResetShortcutNames() {
    for (int i = 0; i < kShortcutPageSize; ++i) m_shortcutNames[static_cast<size_t>(i)] = kEmptyShortcutName;
}

void CSession::SetShortcutName(const std::string& name, int n) {
    if (!IsShortcut(n)) return;
    // Only the page in m_shortcutPage is searched: with a page size of 9, page 2 would cover slots
    // 18 to 26. Another page may keep the same name.
    const int first = kShortcutPageSize * m_shortcutPage;
    for (int s = first; s < first + kShortcutPageSize && IsShortcut(s); ++s)
        if (m_shortcutNames[static_cast<size_t>(s)] == name)
            m_shortcutNames[static_cast<size_t>(s)] = kEmptyShortcutName;
    // This comes after the search because slot n may itself have held the name and just been
    // emptied.
    m_shortcutNames[static_cast<size_t>(n)] = name.empty() ? kEmptyShortcutName : name;
}

std::string CSession::GetShortcutName(int n) const {
    return IsShortcut(n) ? m_shortcutNames[static_cast<size_t>(n)] : std::string(kEmptyShortcutName);
}

void CSession::SetShortcutSlot(const std::string& name, int level, int n) {
    if (!IsShortcut(n)) return;
    const int first = kShortcutPageSize * m_shortcutPage;
    for (int s = first; s < first + kShortcutPageSize && IsShortcut(s); ++s) {
        const auto i = static_cast<size_t>(s);
        // Name and level must both match, so one skill can stand on a page at levels 3 and 5
        // together.
        if (m_shortcutNames[i] == name && m_shortcutLevels[i] == level) {
            m_shortcutNames[i] = kEmptyShortcutName;
            m_shortcutLevels[i] = 0;
        }
    }
    const auto i = static_cast<size_t>(n);
    m_shortcutNames[i] = name.empty() ? kEmptyShortcutName : name;
    m_shortcutLevels[i] = name.empty() ? 0 : level;
}

void CSession::SetShortcutSkillLevel(int level, int n) {
    if (IsShortcut(n)) m_shortcutLevels[static_cast<size_t>(n)] = level;
}

int CSession::GetShortcutSkillLevel(int n) const {
    return IsShortcut(n) ? m_shortcutLevels[static_cast<size_t>(n)] : 0;
}

void CSession::SetShortcutBarSlot(int kind, int id, int count, int n) {
    if (n < 0 || n >= kShortcutSlots) return;
    CMode* game = session_detail::GameMode();
    // The values are narrowed first, so they are compared in the form the slots store. kind has to
    // fit in 8 bits and count in 16 signed bits.
    const ShortcutSlot wanted{static_cast<uint8_t>(kind), id, static_cast<int16_t>(count)};
    const int first = kShortcutPageSize * m_shortcutPage;
    for (int s = first; s < first + kShortcutPageSize && s < kShortcutSlots; ++s) {
        if (m_shortcutBar[static_cast<size_t>(s)] == wanted) {
            m_shortcutBar[static_cast<size_t>(s)] = {};
            // The message carries only the slot number, so the slot is changed before it is sent.
            // Outside the game mode the slots change without a message.
            if (game) game->SendMsg(MM_SET_SHORTCUT, s, 0, 0);
        }
    }
    // An id of 0 empties slot n, whatever kind and count say.
    m_shortcutBar[static_cast<size_t>(n)] = id != 0 ? wanted : ShortcutSlot{};
    if (game) game->SendMsg(MM_SET_SHORTCUT, n, 0, 0);
}

void CSession::SetExtraShortcutSlot(int kind, int id, int count, int n) {
    if (n < 0 || n >= static_cast<int>(m_extraShortcutSlots.size())) return;
    CMode* game = session_detail::GameMode();
    const ShortcutSlot wanted{static_cast<uint8_t>(kind), id, static_cast<int16_t>(count)};
    // The extra slots have no pages, so the whole array is searched. The bar is not, and an entry
    // may stand in both.
    for (size_t s = 0; s < m_extraShortcutSlots.size(); ++s) {
        if (m_extraShortcutSlots[s] == wanted) {
            m_extraShortcutSlots[s] = {};
            // In messages the extra slots are numbered after the bar's: with 36 bar slots, extra
            // slot 2 would be sent as 38.
            if (game) game->SendMsg(MM_SET_SHORTCUT, kShortcutSlots + static_cast<int>(s), 0, 0);
        }
    }
    m_extraShortcutSlots[static_cast<size_t>(n)] = id != 0 ? wanted : ShortcutSlot{};
    if (game) game->SendMsg(MM_SET_SHORTCUT, kShortcutSlots + n, 0, 0);
}
