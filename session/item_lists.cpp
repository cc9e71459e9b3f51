// The item containers of the session: lookups, stacking adds and decreases, the
// inventory's replacing adds, wearing from the inventory, the deal slots and the shop
// set-up lists, each refreshing the windows that show it.
#include "session/session.h"

#include "app/msg_str.h"
#include "session/session_internal.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

using ItemList = std::list<ITEM_INFO>;

// Compared with the whole location argument of UnequipItem rather than tested as a bit, so a mask
// that combines it with other bits goes the slot way.
constexpr int kAmmunitionMask = 0x8000;
constexpr int kMsgEquipped = 170;
constexpr int kMsgUnequipped = 171;
constexpr uint32_t kEquipColour = 0xC8FF00;
constexpr uint32_t kUnequipColour = 0x0000FF;
constexpr int kItemNoticeKind = 6;
// The text of an index that neither the inventory nor a worn slot holds.
constexpr const char* kUnknownItemIdText = "\260\313\300\272\271\260\276\340";  // "검은물약"

bool IsIndex(const ITEM_INFO& entry, int index) { return entry.m_itemIndex == index; }

// The inventory's equipment half: type 20 is not in it.
bool IsInventoryEquipType(int type) {
    // A type outside these cases, 20 among them, counts as not equipment, so
    // RemoveInventoryItemsNotEquip drops it and RemoveInventoryEquipItems leaves it.
    switch (type) {
    case 4:
    case 5:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return true;
    default: return false;
    }
}

// Gives a pointer into the list, or null on a miss. As the containers are std::list, it survives
// adds and the removal of other entries, but dangles once its own entry is erased. With duplicates
// the entry nearest the front wins.
template <class Match>
const ITEM_INFO* Find(const ItemList& list, Match match) {
    auto it = std::find_if(list.begin(), list.end(), match);
    return it == list.end() ? nullptr : &*it;
}

template <class Match>
ITEM_INFO* Find(ItemList& list, Match match) {
    auto it = std::find_if(list.begin(), list.end(), match);
    return it == list.end() ? nullptr : &*it;
}

auto ByIndex(int index) {
    return [index](const ITEM_INFO& e) { return e.m_itemIndex == index; };
}

// The lambda holds a reference to name, so the string must outlive the predicate; use it within
// the same call and do not store it.
auto ByName(const std::string& name) {
    return [&name](const ITEM_INFO& e) { return e.m_itemName == name; };
}

// Several entries can share an item id while differing in index, cards or refine level; a search
// with this one stops at the first of them.
auto ById(int id) {
    return [id](const ITEM_INFO& e) { return e.GetItemId() == id; };
}

// A miss yields the empty record, which callers recognise by its index 0. The copy constructor
// copies every field, so the display name, bind state and extra value come along, unlike with
// operator=.
ITEM_INFO CopyOf(const ITEM_INFO* entry) { return entry ? *entry : ITEM_INFO{}; }

// n is a position counted from the front, not an item index. It walks the list, so the cost grows
// with n, and an erase shifts the positions behind it. Out of range gives the empty record.
ITEM_INFO ByPos(const ItemList& list, int n) {
    if (n < 0 || static_cast<size_t>(n) >= list.size()) return ITEM_INFO{};
    return *std::next(list.begin(), n);
}

int AmountOf(const ITEM_INFO* entry) { return entry ? entry->m_num : 0; }

// true when appended.
template <class Match>
bool StackAdd(ItemList& list, const ITEM_INFO& item, Match match) {
    // Only the amount of an entry already present changes; its price, cards and other fields stay,
    // and those of item are ignored.
    if (ITEM_INFO* e = Find(list, match)) {
        // Counts come from packets: a sum past the int range is held at its limit.
        const int64_t sum = int64_t{e->m_num} + item.m_num;
        // The sum is formed in 64 bits first, since a signed 32-bit overflow would be undefined.
        // An entry at 2147483647 that receives 1 more stays at 2147483647.
        e->m_num = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
        return false;
    }
    list.push_back(item);
    return true;
}

// A decrease never raises an amount, whatever count a packet carries.
void Lower(ItemList& list, ItemList::iterator it, int count) {
    // Without this test a count of -5 would pass to the subtraction and turn 10 into 15.
    if (count < 0) return;
    // From an entry of 10, a count of 3 leaves 7, while 10 or 12 erases it, so an amount never
    // drops below zero here. After the erase the iterator is dead, and callers must not touch it
    // again.
    if (count >= it->m_num)
        list.erase(it);
    else
        it->m_num -= count;
}

// true when found.
template <class Match>
bool Decrease(ItemList& list, int count, Match match) {
    auto it = std::find_if(list.begin(), list.end(), match);
    if (it == list.end()) return false;
    // The iterator may be invalid after this call, which is why the result is settled by the
    // search and not by looking at the entry again. A negative count still reports found, though
    // nothing changes.
    Lower(list, it, count);
    return true;
}

// The flag names the half to drop: true removes the types IsInventoryEquipType accepts, false
// removes the rest. Calling it with both values empties the list.
void RemoveHalf(ItemList& list, bool equipment) {
    list.remove_if([equipment](const ITEM_INFO& e) { return IsInventoryEquipType(e.m_itemType) == equipment; });
}

// Storage and cart halves by the list that brings them: type 20 comes with the
// equipment lists.
void RemoveListHalf(ItemList& list, bool equipment) {
    // Uses IsEquipItem and not IsInventoryEquipType; the two disagree on type 20, so swapping them
    // would drop or keep those items with the wrong list.
    list.remove_if([equipment](const ITEM_INFO& e) { return e.IsEquipItem() == equipment; });
}

void ShowItemNotice(const ITEM_INFO& item, int msgId, uint32_t colour) {
    // The joined string is kept in a local because SendMsg receives a bare pointer to its text.
    const std::string line = item.GetFullName() + MsgStr(msgId);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, line.c_str(), colour, kItemNoticeKind, 0);
}

void Refresh(int id) { session_detail::SendToWindow(id, UM_REFRESHITEM); }

}  // namespace

ITEM_INFO CSession::GetInventoryItemByPos(int n) const { return ByPos(m_inventoryList, n); }
bool CSession::HasInventoryItem(int index) const { return Find(m_inventoryList, ByIndex(index)) != nullptr; }
ITEM_INFO CSession::GetInventoryItemById(int itemId) const { return CopyOf(Find(m_inventoryList, ById(itemId))); }

// The count is a new total, not an addition: an entry of 10 that meets an item of 3 ends at 3, and
// one that meets an item of 0 is erased. Replacement goes through operator=, so the entry keeps
// its cached display name, bind state and extra value.
void CSession::AddInventoryItem(const ITEM_INFO& item) {
    auto it = std::find_if(m_inventoryList.begin(), m_inventoryList.end(), ByIndex(item.m_itemIndex));
    if (it == m_inventoryList.end())
        m_inventoryList.push_back(item);
    else if (item.m_num == 0)
        m_inventoryList.erase(it);
    else
        *it = item;
    g_windowMgr.RefreshItemWnds();
}

// Adds to the amount, where AddInventoryItem replaces it. The windows are refreshed only when an
// existing entry grew; after an append, reported by true, they have not been told of the new item.
bool CSession::AddInventoryItemQuiet(const ITEM_INFO& item) {
    const bool appended = StackAdd(m_inventoryList, item, ByIndex(item.m_itemIndex));
    if (!appended) g_windowMgr.RefreshItemWnds();
    return appended;
}

// An unknown index changes nothing, but the windows are refreshed all the same.
void CSession::DecInventoryItem(int index, int count) {
    Decrease(m_inventoryList, count, ByIndex(index));
    g_windowMgr.RefreshItemWnds();
}

void CSession::RemoveInventoryItemsNotEquip() {
    RemoveHalf(m_inventoryList, false);
    g_windowMgr.RefreshItemWnds();
}

void CSession::RemoveInventoryEquipItems() {
    RemoveHalf(m_inventoryList, true);
    g_windowMgr.RefreshItemWnds();
}

void CSession::ClearInventoryAndRefresh() {
    m_inventoryList.clear();
    g_windowMgr.RefreshItemWnds();
}

std::string CSession::GetItemIdTextByIndex(int index) const {
    if (const ITEM_INFO* e = Find(m_inventoryList, ByIndex(index))) return e->m_itemName;
    // Worn items are searched second, as EquipInventoryItem moves them out of the inventory. The
    // amount test passes over cleared slots, whose amount is 0; otherwise index 0 would match one
    // of them.
    for (const ITEM_INFO& s : m_equipSlots)
        if (s.m_num == 1 && IsIndex(s, index)) return s.m_itemName;
    return kUnknownItemIdText;
}

// The order matters: the notice and the copy are taken from item first, then the worn copy is
// placed, and only then is the inventory reduced.
bool CSession::EquipInventoryItem(const ITEM_INFO& item) {
    ShowItemNotice(item, kMsgEquipped, kEquipColour);
    ITEM_INFO worn;
    // A plain assignment would leave worn without the display name, bind state and extra value,
    // because operator= skips these three.
    CopyWhole(worn, item);
    // Wearing moves bind state 1 to 2 on the worn copy alone, after the notice has been composed;
    // other states pass through unchanged.
    if (worn.m_bindState == 1) worn.m_bindState = 2;
    if (IsExtraEquipLocation(worn.m_wearState))
        PutExtraEquipSlot(worn);
    else
        EquipItem(worn);
    // One piece leaves the inventory: a stack of 5 becomes 4 and a single item disappears. The
    // index is read from worn, which stays valid even if item refers to the entry being erased.
    DecInventoryItem(worn.m_itemIndex, 1);
    session_detail::SendToWindow(WID_ITEMPARAMCHANGEDISPLAYWND, UM_UPDATE);
    return true;
}

bool CSession::UnequipItem(int locationMask) {
    // Ammunition is only marked by its index, so taking it off clears that index; no item goes
    // back to the inventory and no notice is shown.
    if (locationMask == kAmmunitionMask) {
        m_arrowIndex = 0;
    } else {
        // One location mask can resolve to as many as three slots. Each number is range-checked
        // before use, and the first decides whether there is an item to take off.
        int slots[3];
        GetEquipSlotsByLocation(locationMask, slots);
        const bool isSlot = slots[0] >= 0 && slots[0] < kEquipSlots;
        // A mask that names no worn item has nothing to give back.
        if (isSlot && m_equipSlots[static_cast<size_t>(slots[0])].m_itemIndex != 0) {
            ITEM_INFO item;
            // The copy must be made before the loop below wipes the slots, and it must be whole so
            // that the bind state and extra value return to the inventory too.
            CopyWhole(item, m_equipSlots[static_cast<size_t>(slots[0])]);
            ShowItemNotice(item, kMsgUnequipped, kUnequipColour);
            // Cleared before stacking, so the entry in the inventory does not still claim to be
            // worn.
            item.m_wearState = 0;
            StackInventoryItem(item);
            // The item is handed back once, from the first slot, but every slot it covers is
            // cleared. CopyWhole is needed here: assigning an empty record would leave the old
            // display name, bind state and extra value in the slot.
            for (int s : slots)
                if (s >= 0 && s < kEquipSlots) CopyWhole(m_equipSlots[static_cast<size_t>(s)], ITEM_INFO{});
        }
    }
    // Reached on each path, so the windows are refreshed even when the mask matched nothing, and
    // the result is true then as well.
    InvalidatePlayerDataWnds();
    session_detail::SendToWindow(WID_ITEMPARAMCHANGEDISPLAYWND, UM_UPDATE);
    return true;
}

bool CSession::PutItemIntoDeal(const ITEM_INFO& item) {
    // Refused before the inventory is touched; testing later would take the item out of the
    // inventory with no deal slot to receive it.
    if (GetDealItemCount() == kEquipSlots) return false;
    DecInventoryItem(item.m_itemIndex, item.m_num);
    AddDealItem(item);
    return true;
}

// Only the amounts and the zeny are zeroed. The index, id and cards stay in the slots, and nothing
// is added to the inventory here.
void CSession::RestoreDealItems() {
    for (ITEM_INFO& s : m_dealItems) s.m_num = 0;
    m_dealZeny = 0;
}

void CSession::RestoreDealItemsAndRefresh() {
    RestoreDealItems();
    Refresh(WID_EXCHANGEWND);
}

ITEM_INFO CSession::GetShopItemByPos(int n) const { return ByPos(m_shopItemList, n); }
int CSession::GetShopItemAmount(int index) const { return AmountOf(Find(m_shopItemList, ByIndex(index))); }
bool CSession::HasShopItem(int index) const { return Find(m_shopItemList, ByIndex(index)) != nullptr; }
void CSession::AddShopItem(const ITEM_INFO& item) { StackAdd(m_shopItemList, item, ByIndex(item.m_itemIndex)); }
void CSession::DecShopItem(const ITEM_INFO& item) { Decrease(m_shopItemList, item.m_num, ByIndex(item.m_itemIndex)); }

// For buying, the entry is built from the record alone; for selling, the record only prices
// something already carried. Both append without looking for an equal index, so repeated records
// give repeated entries.
void CSession::AddShopItemFromPacket(const ShopItemRecord& record, bool selling) {
    if (!selling) {
        ITEM_INFO goods;
        goods.SetFromShopRecord(record);
        goods.m_refiningLevel = 0;
        goods.m_isDamaged = 0;
        m_shopItemList.push_back(goods);
        return;
    }
    // A record whose index is not in the inventory is dropped, as there is nothing to offer.
    const ITEM_INFO* carried = Find(m_inventoryList, ByIndex(record.index));
    if (!carried) return;
    ITEM_INFO offer;
    // The carried entry comes first to supply amount, cards and refine level, then the record
    // overwrites id, prices, index, type and identified flag. In the other order the shop's prices
    // would be lost.
    CopyWhole(offer, *carried);
    offer.SetFromShopRecord(record);
    m_shopItemList.push_back(offer);
}

ITEM_INFO CSession::GetPurchaseItemByPos(int n) const { return ByPos(m_purchaseList, n); }
ITEM_INFO CSession::GetPurchaseItemByName(const std::string& name) const {
    return CopyOf(Find(m_purchaseList, ByName(name)));
}
int CSession::GetPurchaseItemAmountByName(const std::string& name) const {
    return AmountOf(Find(m_purchaseList, ByName(name)));
}
// This list and the reserved one are keyed by the item id text and not by index, so adding the
// same id under two indices makes one stack.
void CSession::AddPurchaseItem(const ITEM_INFO& item) { StackAdd(m_purchaseList, item, ByName(item.m_itemName)); }
void CSession::DecPurchaseItem(const ITEM_INFO& item) { Decrease(m_purchaseList, item.m_num, ByName(item.m_itemName)); }
ITEM_INFO CSession::GetReservedPurchaseItemByPos(int n) const { return ByPos(m_reservedPurchaseList, n); }
void CSession::AddReservedPurchaseItem(const ITEM_INFO& item) {
    StackAdd(m_reservedPurchaseList, item, ByName(item.m_itemName));
}

ITEM_INFO CSession::GetSellItemByPos(int n) const { return ByPos(m_sellList, n); }
ITEM_INFO CSession::GetSellItem(int index) const { return CopyOf(Find(m_sellList, ByIndex(index))); }
int CSession::GetSellItemAmount(int index) const { return AmountOf(Find(m_sellList, ByIndex(index))); }
void CSession::DecSellItem(const ITEM_INFO& item) { Decrease(m_sellList, item.m_num, ByIndex(item.m_itemIndex)); }

void CSession::AddSellItem(const ITEM_INFO& item) {
    const ITEM_INFO* carried = Find(m_inventoryList, ByIndex(item.m_itemIndex));
    if (!carried) return;
    if (ITEM_INFO* listed = Find(m_sellList, ByIndex(item.m_itemIndex))) {
        // The list may never ask for more than is carried, and an addition that would is refused
        // whole, not cut down. With 10 carried and 6 listed, 4 more gives 10, but 5 more leaves 6.
        const int64_t total = static_cast<int64_t>(listed->m_num) + item.m_num;
        if (carried->m_num >= total) listed->m_num = static_cast<int32_t>(total);
        return;
    }
    if (carried->m_num >= item.m_num) m_sellList.push_back(item);
}

// Compares again with the present inventory, which may have shrunk since the entries were added.
// An empty list counts as valid.
bool CSession::IsSellListValid() const {
    return std::all_of(m_sellList.begin(), m_sellList.end(), [this](const ITEM_INFO& listed) {
        const ITEM_INFO* carried = Find(m_inventoryList, ByIndex(listed.m_itemIndex));
        return carried && carried->m_num >= listed.m_num;
    });
}

ITEM_INFO CSession::GetStorageItemByPos(int n) const { return ByPos(m_storageList, n); }
ITEM_INFO CSession::GetStorageItem(int index) const { return CopyOf(Find(m_storageList, ByIndex(index))); }
int CSession::GetStorageItemAmount(int index) const { return AmountOf(Find(m_storageList, ByIndex(index))); }

bool CSession::AddStorageItem(const ITEM_INFO& item) {
    const bool appended = StackAdd(m_storageList, item, ByIndex(item.m_itemIndex));
    RefreshStoreWnd();
    return appended;
}

// The result tells whether the index was found, not whether the amount changed; the window is
// refreshed either way.
bool CSession::DecStorageItem(const ITEM_INFO& item) {
    const bool found = Decrease(m_storageList, item.m_num, ByIndex(item.m_itemIndex));
    RefreshStoreWnd();
    return found;
}

ITEM_INFO CSession::GetCartItemByPos(int n) const { return ByPos(m_cartList, n); }
ITEM_INFO CSession::GetCartItem(int index) const { return CopyOf(Find(m_cartList, ByIndex(index))); }
int CSession::GetCartItemAmount(int index) const { return AmountOf(Find(m_cartList, ByIndex(index))); }

bool CSession::AddCartItem(const ITEM_INFO& item) {
    const bool appended = StackAdd(m_cartList, item, ByIndex(item.m_itemIndex));
    RefreshCartWnd();
    return appended;
}

bool CSession::DecCartItem(const ITEM_INFO& item) {
    const bool found = Decrease(m_cartList, item.m_num, ByIndex(item.m_itemIndex));
    RefreshCartWnd();
    return found;
}

// Neither of these two half removals refreshes a window, unlike the single adds and decreases of
// storage and cart.
void CSession::RemoveStorageItemsOfHalf(bool equipment) { RemoveListHalf(m_storageList, equipment); }
void CSession::RemoveCartItemsOfHalf(bool equipment) { RemoveListHalf(m_cartList, equipment); }

ITEM_INFO CSession::GetVendorItemByPos(int n) const { return ByPos(m_vendorItemList, n); }
int CSession::GetVendorItemAmount(int index) const { return AmountOf(Find(m_vendorItemList, ByIndex(index))); }
void CSession::AddVendorItem(const ITEM_INFO& item) { StackAdd(m_vendorItemList, item, ByIndex(item.m_itemIndex)); }
void CSession::DecVendorItem(const ITEM_INFO& item) {
    Decrease(m_vendorItemList, item.m_num, ByIndex(item.m_itemIndex));
}

// -1 means that no entry has this id, so a price of 0 remains a real answer.
// PrepareBuyingStoreSource depends on that difference.
int CSession::GetVendorItemPriceById(int itemId) const {
    const ITEM_INFO* e = Find(m_vendorItemList, ById(itemId));
    return e ? e->m_price : -1;
}

ITEM_INFO CSession::GetShopSourceItemByPos(int n) const { return ByPos(m_shopSourceList, n); }
ITEM_INFO CSession::GetShopSourceItem(int index) const { return CopyOf(Find(m_shopSourceList, ByIndex(index))); }
int CSession::GetShopSourceItemAmount(int index) const { return AmountOf(Find(m_shopSourceList, ByIndex(index))); }

bool CSession::AddShopSourceItem(const ITEM_INFO& item, int mode) {
    if (ITEM_INFO* e = Find(m_shopSourceList, ByIndex(item.m_itemIndex))) {
        // In mode 1 an index is listed at most once: a second add changes nothing and does not
        // refresh.
        if (mode == 1) return false;
        e->m_num += item.m_num;
        RefreshShopSetupWnd(mode);
        return false;
    }
    m_shopSourceList.push_back(item);
    RefreshShopSetupWnd(mode);
    return true;
}

bool CSession::RemoveShopSourceItem(const ITEM_INFO& item, int mode) {
    auto it = std::find_if(m_shopSourceList.begin(), m_shopSourceList.end(), ByIndex(item.m_itemIndex));
    // Recorded before the removal, since the iterator can no longer be compared once its entry is
    // erased.
    const bool found = it != m_shopSourceList.end();
    if (found) {
        // Mode 1 takes the entry out whatever its amount; other modes subtract item.m_num, and the
        // entry goes only when that reaches its amount.
        if (mode == 1)
            m_shopSourceList.erase(it);
        else
            Lower(m_shopSourceList, it, item.m_num);
    }
    RefreshShopSetupWnd(mode);
    return found;
}

void CSession::FillShopSourceFromInventory() {
    m_shopSourceList.clear();
    for (const ITEM_INFO& e : m_inventoryList)
        if (IsBuyingStoreItemId(e.GetItemId())) m_shopSourceList.push_back(e);
}

// Starts from a fresh copy of the inventory items a buying store accepts, then keeps those whose
// id is in the vendor list and gives them its price. Amounts stay those carried, and the inventory
// itself is not altered.
void CSession::PrepareBuyingStoreSource() {
    FillShopSourceFromInventory();
    for (auto it = m_shopSourceList.begin(); it != m_shopSourceList.end();) {
        const int price = GetVendorItemPriceById(it->GetItemId());
        if (price == -1) {
            // erase returns the next entry, so the loop must not advance again here, or it would
            // skip one.
            it = m_shopSourceList.erase(it);
            continue;
        }
        it->m_price = it->m_realPrice = price;
        ++it;
    }
}

void CSession::FillShopSourceFromCart() { m_shopSourceList = m_cartList; }

ITEM_INFO CSession::GetMyShopItemByPos(int n) const { return ByPos(m_myShopItemList, n); }
int CSession::GetMyShopItemAmount(int index) const { return AmountOf(Find(m_myShopItemList, ByIndex(index))); }
bool CSession::HasMyShopItem(int index) const { return Find(m_myShopItemList, ByIndex(index)) != nullptr; }
void CSession::AddMyShopItem(const ITEM_INFO& item) { StackAdd(m_myShopItemList, item, ByIndex(item.m_itemIndex)); }

namespace {

template <class Match>
void Sell(ItemList& list, ITEM_INFO& sold, Match match) {
    auto it = std::find_if(list.begin(), list.end(), match);
    if (it == list.end()) return;
    // Taken before Lower, which may erase the entry. The caller thus gets the id text of what was
    // sold through its own argument; when nothing matches, that argument is left as it was.
    sold.m_itemName = it->m_itemName;
    Lower(list, it, sold.m_num);
}

}  // namespace

void CSession::SellMyShopItem(ITEM_INFO& item) { Sell(m_myShopItemList, item, ByIndex(item.m_itemIndex)); }
// For a sale reported by item id: the first entry with that id is reduced, whatever its index.
void CSession::SellMyShopItemById(ITEM_INFO& item) { Sell(m_myShopItemList, item, ById(item.GetItemId())); }

ITEM_INFO CSession::GetVendorPurchaseItemByPos(int n) const { return ByPos(m_vendorPurchaseList, n); }
ITEM_INFO CSession::GetVendorPurchaseItem(int index) const {
    return CopyOf(Find(m_vendorPurchaseList, ByIndex(index)));
}
int CSession::GetVendorPurchaseItemAmount(int index) const {
    return AmountOf(Find(m_vendorPurchaseList, ByIndex(index)));
}
ITEM_INFO CSession::GetVendorPurchaseItemByName(const std::string& name) const {
    return CopyOf(Find(m_vendorPurchaseList, ByName(name)));
}
int CSession::GetVendorPurchaseItemAmountByName(const std::string& name) const {
    return AmountOf(Find(m_vendorPurchaseList, ByName(name)));
}
// Adds and decreases on this list go by index, while the lookups by name return the first entry
// with that id text, which need not be the only one.
void CSession::AddVendorPurchaseItem(const ITEM_INFO& item) {
    StackAdd(m_vendorPurchaseList, item, ByIndex(item.m_itemIndex));
}
void CSession::DecVendorPurchaseItem(const ITEM_INFO& item) {
    Decrease(m_vendorPurchaseList, item.m_num, ByIndex(item.m_itemIndex));
}
ITEM_INFO CSession::GetVendorPurchaseCopyItem(int index) const {
    return CopyOf(Find(m_vendorPurchaseCopy, ByIndex(index)));
}

ITEM_INFO CSession::GetShopMakeItemByPos(int n) const { return ByPos(m_shopMakeList, n); }
ITEM_INFO CSession::GetShopMakeItem(int index) const { return CopyOf(Find(m_shopMakeList, ByIndex(index))); }
int CSession::GetShopMakeItemAmount(int index) const { return AmountOf(Find(m_shopMakeList, ByIndex(index))); }

// n is the position in the list, not the item index. Both prices are set, so the entry shows no
// difference between them, and no window is refreshed here.
void CSession::SetShopMakeItemPrice(int n, int price) {
    if (n < 0 || static_cast<size_t>(n) >= m_shopMakeList.size()) return;
    ITEM_INFO& e = *std::next(m_shopMakeList.begin(), n);
    e.m_price = e.m_realPrice = price;
}

// Stores the amount as given, without comparing it with what is carried; 0 does not remove the
// entry.
void CSession::SetShopMakeItemAmount(int n, int amount) {
    if (n < 0 || static_cast<size_t>(n) >= m_shopMakeList.size()) return;
    std::next(m_shopMakeList.begin(), n)->m_num = amount;
}

bool CSession::AddShopMakeItem(const ITEM_INFO& item, bool buyingStore) {
    if (ITEM_INFO* e = Find(m_shopMakeList, ByIndex(item.m_itemIndex))) {
        // A buying store lists an index once; a repeated add is refused with neither a change nor
        // a refresh.
        if (buyingStore) return false;
        e->m_num += item.m_num;
        Refresh(WID_MERCHANTSHOPMAKEWND);
        return false;
    }
    m_shopMakeList.push_back(item);
    Refresh(buyingStore ? WID_BUYINGSTOREMAKEWND : WID_MERCHANTSHOPMAKEWND);
    return true;
}

bool CSession::RemoveShopMakeItem(const ITEM_INFO& item, bool whole) {
    auto it = std::find_if(m_shopMakeList.begin(), m_shopMakeList.end(), ByIndex(item.m_itemIndex));
    const bool found = it != m_shopMakeList.end();
    if (found) {
        if (whole)
            m_shopMakeList.erase(it);
        else
            Lower(m_shopMakeList, it, item.m_num);
    }
    // The flag that chose whole or partial removal also chooses the window: whole removal belongs
    // to the buying store, partial to the merchant shop. It is refreshed even when nothing was
    // found.
    Refresh(whole ? WID_BUYINGSTOREMAKEWND : WID_MERCHANTSHOPMAKEWND);
    return found;
}
