// Vending shops and buying stores: another player's goods, the player's own open shop
// and its sales, the buying store's set-up, signs, failures and purchases.
#include "game/game_mode.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "actor/actor_msg.h"
#include "app/mode_msg.h"
#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "platform/base/seam.h"
#include "session/session.h"
#include "ui/frame_wnd.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_msg.h"
#include "platform/text/cp949_literal.h"
#include "ui/window_mgr.h"

using namespace tol::text::literals;

using tol::ByteReader;

namespace {

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kSaleColour = 0xFFFF64;
constexpr uint32_t kGreen = 0x00FF00;
// Bytes read by VendRecord: 4 + 2 + 2 + 1 + 2, three single bytes, and four slots of 2.
constexpr size_t kVendRecord = 22;
// Bytes read by BuyingRecord: 4 + 2 + 1 + 2.
constexpr size_t kBuyingRecord = 9;

// The packet's own length field, read unsigned and never past what was framed.
size_t TotalOf(const uint8_t* packet, size_t length) {
    // Two bytes of type and two of length are needed. The 0 returned is below each header size
    // used here, so the callers then do nothing.
    if (length < 4) return 0;
    // The low byte comes first: 0x2C 0x01 declares 300, and with only 200 bytes framed the result
    // is 200.
    return std::min<size_t>(packet[2] | (packet[3] << 8), length);
}

// The order of the reads is the layout of the record, so these lines can't be rearranged. A failed
// read shows only in the reader, which the caller checks before using the item.
ITEM_INFO VendRecord(ByteReader& r) {
    ITEM_INFO item;
    item.m_price = item.m_realPrice = r.i32();
    item.m_num = r.u16();
    item.m_itemIndex = r.i16();
    item.m_itemType = r.u8();
    item.SetItemName(r.u16());
    item.m_isIdentified = r.u8();
    item.m_isDamaged = r.u8();
    item.m_refiningLevel = r.u8();
    for (int& s : item.m_slot) s = r.u16();
    return item;
}

// Buying-store records are keyed by their 1-based place in the packet, so two records
// of one item id stay apart.
ITEM_INFO BuyingRecord(ByteReader& r, int position) {
    ITEM_INFO item;
    item.m_price = item.m_realPrice = r.i32();
    item.m_num = r.u16();
    item.m_itemType = r.u8();
    item.SetItemName(r.u16());
    item.m_itemIndex = position;
    // The record has no byte for this, so the item is marked as identified.
    item.m_isIdentified = 1;
    return item;
}

// Passes each whole record after the header to add. A total of 60 with a header of 12 leaves 48
// bytes: two records of 22, and the last 4 bytes are ignored.
template <typename Add>
void ForEachVendRecord(const uint8_t* packet, size_t length, size_t header, Add add) {
    const size_t total = TotalOf(packet, length);
    if (total < header) return;
    ByteReader r(packet, total);
    r.skip(header);
    for (size_t n = (total - header) / kVendRecord; n > 0; --n) {
        ITEM_INFO item = VendRecord(r);
        // Stops before add, so a half-read item does not get into a list.
        if (!r.ok()) return;
        add(item);
    }
}

// The same walk for the shorter records, counting up from 1 because the count becomes the item's
// key. A total of 34 with a header of 16 gives two records, keyed 1 and 2.
template <typename Add>
void ForEachBuyingRecord(const uint8_t* packet, size_t length, size_t header, Add add) {
    const size_t total = TotalOf(packet, length);
    if (total < header) return;
    ByteReader r(packet, total);
    r.skip(header);
    const size_t count = (total - header) / kBuyingRecord;
    for (size_t n = 1; n <= count; ++n) {
        ITEM_INFO item = BuyingRecord(r, static_cast<int>(n));
        if (!r.ok()) return;
        add(item);
    }
}

// Does not report a failed read, so callers must first make sure that the packet reaches at + 4.
uint32_t U32At(const uint8_t* packet, size_t length, size_t at) {
    ByteReader r(packet, length);
    r.skip(at);
    return r.u32();
}

}  // namespace

void CGameMode::OnVendorItems(const uint8_t* packet, size_t length) {
    // An old-layout packet shorter than the shared header names no shop.
    if (TotalOf(packet, length) < 12) return;
    const uint32_t vendor = U32At(packet, length, 4);
    const uint32_t shop = U32At(packet, length, 8);
    // The list is shared with other players' buying stores, so whatever was viewed before has to
    // go first. It is filled before the windows are told to refresh.
    g_session.ClearVendorItemList();
    ForEachVendRecord(packet, length, 12, [](const ITEM_INFO& item) { g_session.AddVendorItem(item); });
    zc::ToNewWindow(WID_MERCHANTITEMSHOPWND, UM_REFRESHITEM);
    zc::ToNewWindow(WID_MERCHANTITEMSHOPWND, UM_SETNAID, static_cast<intptr_t>(vendor));
    zc::ToNewWindow(WID_MERCHANTITEMPURCHASEWND, UM_REFRESHITEM);
    // Only the purchase window gets the shop id along with the vendor's id.
    zc::ToNewWindow(WID_MERCHANTITEMPURCHASEWND, UM_SETNAID, static_cast<intptr_t>(vendor),
                    static_cast<intptr_t>(shop));
    m_npcDialogBusy = 1;
}

// The header is 8 bytes, of which the last 4 are not used here.
void CGameMode::OnMyShopItems(const uint8_t* packet, size_t length) {
    if (TotalOf(packet, length) < 8) return;
    g_session.ClearMyShopItemList();
    ForEachVendRecord(packet, length, 8, [](const ITEM_INFO& item) { g_session.AddMyShopItem(item); });
    zc::ToNewWindow(WID_MERCHANTITEMMYSHOPWND, UM_REFRESHITEM);
    zc::ToNewWindow(WID_MERCHANTITEMMYSHOPWND, UM_SETSHOPMODE);
    m_npcDialogBusy = 1;
}

void CGameMode::OnMyShopSold(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    // Only the index and the count come from the packet. The name for the chat line is asked for
    // after SellMyShopItem has been given the record, so keep these steps in this order.
    ITEM_INFO sold;
    sold.m_itemIndex = r.i16();
    sold.m_num = r.i16();
    if (!r.ok()) return;
    g_session.SellMyShopItem(sold);
    zc::ChatOpen();
    zc::Chat(zc::Format(231, "sd", sold.GetFullName().c_str(), sold.m_num), kSaleColour);
    zc::ToWindow(WID_MERCHANTITEMWND, UM_REFRESHITEM);
    // Counted after the sale is taken off. When nothing is left, the shop window is refreshed once
    // more and then told to close itself.
    if (g_session.GetMyShopItemCount() == 0) {
        zc::Chat(zc::Text(311), kGreen);
        zc::ToWindow(WID_MERCHANTITEMMYSHOPWND, UM_REFRESHITEM);
        zc::ToWindow(WID_MERCHANTITEMMYSHOPWND, UM_COMMAND, ID_SYS_CLOSE);
        return;
    }
    zc::ToWindow(WID_MERCHANTITEMMYSHOPWND, UM_REFRESHITEM);
}

void CGameMode::OnMyBuyingStoreItems(const uint8_t* packet, size_t length) {
    if (TotalOf(packet, length) < 12) return;
    const uint32_t limit = U32At(packet, length, 8);
    // Called while the list made during set-up is still filled; the next line clears it.
    CallSeam(GetUIWindowSeam().printBuyList);
    g_session.ClearShopMakeList();
    g_windowMgr.DeleteWindow(WID_BUYINGSTOREMAKEWND);
    g_windowMgr.DeleteWindow(WID_BUYINGSTOREMIRRORITEMWND);
    // The player's buying store uses the same list as the player's vending shop, so it is emptied
    // before the wanted items go in.
    g_session.ClearMyShopItemList();
    ForEachBuyingRecord(packet, length, 12, [](const ITEM_INFO& item) { g_session.AddMyShopItem(item); });
    zc::ToNewWindow(WID_BUYINGSTOREITEMMYSHOPWND, UM_REFRESHITEM);
    zc::ToNewWindow(WID_BUYINGSTOREITEMMYSHOPWND, UM_SETSHOPMODE);
    // The spending limit sits at byte 8 of the header, and OnMyBuyingStoreBought updates it after
    // each purchase.
    zc::ToNewWindow(WID_BUYINGSTOREITEMMYSHOPWND, UM_SETLIMITZENY, static_cast<intptr_t>(limit));
    m_npcDialogBusy = 1;
}

// The 16-byte header holds the owner, the store and the spending limit. Owner and limit go to the
// shop window, owner and store to the sell window.
void CGameMode::OnBuyingStoreItems(const uint8_t* packet, size_t length) {
    if (TotalOf(packet, length) < 16) return;
    const uint32_t owner = U32At(packet, length, 4);
    const uint32_t store = U32At(packet, length, 8);
    const uint32_t limit = U32At(packet, length, 12);
    g_session.ClearVendorItemList();
    ForEachBuyingRecord(packet, length, 16, [](const ITEM_INFO& item) { g_session.AddVendorItem(item); });
    zc::ToNewWindow(WID_BUYINGSTOREITEMSHOPWND, UM_SETNAID, static_cast<intptr_t>(owner));
    zc::ToNewWindow(WID_BUYINGSTOREITEMSHOPWND, UM_SETLIMITZENY, static_cast<intptr_t>(limit));
    zc::ToNewWindow(WID_BUYINGSTOREITEMSELLWND, UM_SETNAID, static_cast<intptr_t>(owner), static_cast<intptr_t>(store));
    g_windowMgr.MakeWindow(WID_BUYINGSTOREMIRRORSELLLISTWND);
    m_npcDialogBusy = 1;
}

void CGameMode::OnMyBuyingStoreBought(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    ITEM_INFO bought;
    bought.SetItemName(r.u16());
    bought.m_num = r.i16();
    const uint32_t limit = r.u32();
    if (!r.ok()) return;
    // The packet names the item by id and not by place, so the entry is found by id.
    g_session.SellMyShopItemById(bought);
    zc::ToWindow(WID_ITEMWND, UM_REFRESHITEM);
    zc::ToWindow(WID_BUYINGSTOREITEMMYSHOPWND, UM_SETLIMITZENY, static_cast<intptr_t>(limit));
    zc::ToWindow(WID_BUYINGSTOREITEMMYSHOPWND, UM_REFRESHITEM);
}

void CGameMode::OnBuyingStoreOpen(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    // The slot count is kept between 2 and 5: a byte of 0 gives 2 and a byte of 9 gives 5.
    g_session.m_buyingStoreSlots = std::clamp<int>(packet[2], 2, 5);
    g_session.ClearShopMakeList();
    // The set-up window opens only when no chat room, chat room set-up or vending set-up window is
    // there. Otherwise the player gets a message and the attempt is closed, with the slot count
    // already stored and the list cleared.
    if (!g_windowMgr.GetWindow(WID_CHATROOMWND) && !g_windowMgr.GetWindow(WID_CHATROOMMAKEWND) &&
        !g_windowMgr.GetWindow(WID_MERCHANTSHOPMAKEWND)) {
        g_windowMgr.MakeWindow(WID_BUYINGSTOREMAKEWND);
        return;
    }
    g_windowMgr.ErrorMsg(MsgStr(587), 0, 0, false, 0, kMessageCaption);
    SendMsg(MM_CLOSE_BUYINGSTORE, 0, 0, 0);
}

void CGameMode::OnBuyingStoreFail(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int result = r.i16();
    const int32_t value = r.i32();
    if (!r.ok()) return;
    // Only result 1 throws the set-up away. After 2 and 8 the list and its windows stay, and other
    // results are ignored.
    if (result == 1) {
        zc::RedLine(zc::Text(1741));
        g_session.ClearShopMakeList();
        g_windowMgr.DeleteWindow(WID_BUYINGSTOREMAKEWND);
        g_windowMgr.DeleteWindow(WID_BUYINGSTOREMIRRORITEMWND);
    } else if (result == 2) {
        // How far the purchase would go over 90% of the maximum weight. The value is in tenths:
        // 5000 with a weight of 1800 and a maximum of 2000 gives 500 + 1800 - 1800 = 500. The cast
        // drops any fraction.
        const double over = value / 10 + g_session.m_weight - g_session.m_maxWeight * 0.9;
        g_windowMgr.ErrorMsg(zc::Format(1742, "d", static_cast<int>(over)).c_str(), 0, 0, false, 0, kMessageCaption);
    } else if (result == 8) {
        zc::RedLine(zc::Text(1797));
    }
}

void CGameMode::OnBuyingStoreSign(const uint8_t* packet, size_t length) {
    // 2 bytes of type, 4 of actor id and 80 of title.
    if (length < 86) return;
    std::string title(reinterpret_cast<const char*>(packet) + 6, 80);
    title = title.substr(0, title.find('\0'));
    if (CGameActor* actor = zc::ActorOf(m_world, U32At(packet, length, 2)))
        actor->SendMsg(nullptr, AM_BUYSHOP_TITLE, reinterpret_cast<intptr_t>(title.c_str()));
}

void CGameMode::OnBuyingStoreSignOff(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    if (CGameActor* actor = zc::ActorOf(m_world, U32At(packet, length, 2)))
        actor->SendMsg(nullptr, AM_BUYSHOP_TITLE_OFF);
}

void CGameMode::OnBuyingStoreClosed(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int result = r.i16();
    if (!r.ok()) return;
    if (result == 3) {
        zc::ChatOpen();
        zc::Chat(zc::Text(1743), kRed);
    } else if (result == 4) {
        // This one is added without opening the chat.
        zc::Chat(zc::Text(1744), kRed);
    }
    // Reached for any result, so the store closes even when no line is written.
    SendMsg(MM_CLOSE_SHOPWINDOWS, 0, 0, 0);
    g_windowMgr.DeleteWindow(WID_BUYINGSTOREITEMMYSHOPWND);
}

void CGameMode::OnBuyingStoreSellFail(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int result = r.i16();
    const int itemId = r.u16();
    if (!r.ok()) return;
    if (result == 5) zc::RedLine(zc::Text(57));
    // The packet gives only an item id, so the name comes from the matching item in the inventory.
    if (result == 6) zc::RedLine(zc::Format(1747, "s", g_session.GetInventoryItemById(itemId).GetFullName().c_str()));
    if (result == 7) zc::RedLine(zc::Text(1745));
    // All three windows of the other player's store close, whichever result came.
    g_windowMgr.DeleteWindow(WID_BUYINGSTOREITEMSHOPWND);
    g_windowMgr.DeleteWindow(WID_BUYINGSTOREITEMSELLWND);
    g_windowMgr.DeleteWindow(WID_BUYINGSTOREMIRRORSELLLISTWND);
}

void CGameMode::OnBuyingStoreSold(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int index = r.i16();
    const int count = r.i16();
    const int32_t price = r.i32();
    if (!r.ok()) return;
    // Copied before the count is lowered at the end, so the chat line still has the item's name
    // when the last one is sold.
    const ITEM_INFO item = g_session.GetInventoryItem(index);
    // The sum is what the player is paid: 64-bit, so a large sale never shows wrapped.
    const long long sum = static_cast<long long>(count) * price;
    zc::ChatOpen();
    // The format takes an int, so the sum is held to its limits: 30000 items at 100000 make
    // 3000000000, shown as 2147483647.
    const int shown = static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
    zc::Chat(zc::Format(1746, "sdd", item.GetFullName().c_str(), count, shown), kSaleColour);
    g_session.DecInventoryItem(index, count);
}
