// The cart's numbers, the vending set-up and signs, a failed vending purchase, the
// cash shop and the point shops of NPCs.
#include "game/game_mode.h"

#include <algorithm>
#include <string>

#include "actor/actor_msg.h"
#include "app/mode_msg.h"
#include "game/zc_item_common.h"
#include "game/zc_npc.h"
#include "game/zone_packets.h"
#include "platform/base/byte_io.h"
#include "session/session.h"
#include "ui/window_factory.h"
#include "ui/window_msg.h"
#include "world/world.h"
#include "platform/text/cp949_literal.h"
#include "ui/window_mgr.h"

using namespace tol::text::literals;

using tol::ByteReader;

namespace {

// Cart, vending and shop packets are turned into session data first and window or actor messages
// second. Handlers that parse with ByteReader test r.ok() before they change anything, so a packet
// cut short leaves the session as it was. The shop handlers clear the session's goods, add the new
// records and only then tell the windows to refresh, which is the order to keep.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kCyan = 0xFFFF00;
constexpr uint32_t kVendColour = 0x6464FF;
constexpr const char* kPortalRefusal = "윔브렐 유저는 12월 3일부로 유료아이템 구매가 불가능합니다."_cp949;

}  // namespace

void CGameMode::Zc_CartCapacity(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int count = r.i16();
    const int limit = r.i16();
    const int32_t weight = r.i32();
    const int32_t weightLimit = r.i32();
    if (!r.ok()) return;
    g_session.m_cartCount = count;
    g_session.m_cartMaxCount = limit;
    // Weights arrive in tenths and the division drops the rest: 1259 is stored as 125.
    g_session.m_cartWeight = weight / 10;
    g_session.m_cartMaxWeight = weightLimit / 10;
    zc::ToWindow(WID_MERCHANTITEMWND, UM_SETSTORECOUNT);
}

void CGameMode::Zc_CartRemoved(const uint8_t*, size_t) {
    g_session.ClearCartList();
    g_windowMgr.DeleteWindow(WID_MERCHANTITEMWND);
}

void CGameMode::Zc_CartItemRefused(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    // The chat opens for every code, but only 0 and 1 print a line.
    zc::ChatOpen();
    if (packet[2] == 0) zc::Chat(zc::Text(56), kRed);
    if (packet[2] == 1) zc::Chat(zc::Text(221), kRed);
}

void CGameMode::Zc_VendingSetup(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int slots = r.i16();
    if (!r.ok()) return;
    // The slot count is held between 3 and 13: 2 becomes 3, 12 stays and 20 becomes 13.
    g_session.m_vendingSlots = std::clamp(slots, 3, 13);
    // Cleared before the window is made, so an earlier shop's goods do not carry over.
    g_session.ClearShopMakeList();
    // Setting up a shop and a chat room exclude each other, whether the room is already open or
    // still being made.
    if (!g_windowMgr.GetWindow(WID_CHATROOMWND) && !g_windowMgr.GetWindow(WID_CHATROOMMAKEWND)) {
        g_windowMgr.MakeWindow(WID_MERCHANTSHOPMAKEWND);
        return;
    }
    g_windowMgr.ErrorMsg(MsgStr(587), 0, 0, false, 0, kMessageCaption);
    // No set-up window was made on this path, so the vending is called off.
    SendMsg(MM_CLOSE_VENDING, 0, 0, 0);
}

void CGameMode::Zc_VendingTitle(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const uint32_t aid = r.u32();
    // The title field takes 80 bytes from byte 6, hence 86.
    if (!r.ok() || length < 86) return;
    std::string title(reinterpret_cast<const char*>(packet) + 6, 80);
    // Cut at the first zero. With none, find gives npos and substr keeps all 80 characters.
    title = title.substr(0, title.find('\0'));
    // The actor gets a pointer into a local string, valid only while the message is handled.
    if (CGameActor* actor = zc::ActorOf(m_world, aid))
        actor->SendMsg(nullptr, AM_SHOP_TITLE, reinterpret_cast<intptr_t>(title.c_str()));
}

void CGameMode::Zc_VendingTitleGone(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const uint32_t aid = r.u32();
    if (!r.ok()) return;
    if (CGameActor* actor = zc::ActorOf(m_world, aid)) actor->SendMsg(nullptr, AM_SHOP_TITLE_OFF);
}

void CGameMode::Zc_VendingBuyFailed(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int index = r.u16();
    const int amount = r.i16();
    const int reason = r.u8();
    if (!r.ok()) return;
    zc::ChatOpen();
    // Reasons 6 and 7 name no item, so they are answered before the lookup, which may find
    // nothing.
    if (reason == 6) return zc::Chat(zc::Text(1695), kVendColour);
    if (reason == 7) return zc::Chat(zc::Text(1797), kRed);
    ITEM_INFO item = g_session.GetVendorPurchaseCopyItem(index);
    // Index 0 marks an item that was not found; without a name there is no line to print.
    if (item.m_itemIndex == 0) return;
    const std::string name = item.GetFullName();
    // Reasons 1 and 2 join the item name with a second message text, 4 and 5 with the amount.
    // Other codes print nothing.
    switch (reason) {
    case 1: zc::Chat(zc::Format(229, "ss", name.c_str(), MsgStr(55)), kVendColour); break;
    case 2: zc::Chat(zc::Format(229, "ss", name.c_str(), MsgStr(56)), kVendColour); break;
    case 4: zc::Chat(zc::Format(240, "sd", name.c_str(), amount), kVendColour); break;
    case 5: zc::Chat(zc::Format(281, "sd", name.c_str(), amount), kVendColour); break;
    default: break;
    }
}

void CGameMode::Zc_CashShopOpened(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const uint32_t cash = r.u32();
    const uint32_t second = r.u32();
    if (!r.ok()) return;
    // The packet works as a toggle: if the shop is already open, it is closed and the new balances
    // are ignored.
    if (g_windowMgr.GetWindow(WID_PCOINWND)) {
        g_windowMgr.DeleteWindow(WID_PCOINWND);
        return;
    }
    UIWindow* shop = g_windowMgr.MakeWindow(WID_PCOINWND);
    // With no window to show, the server is told that the shop is closed.
    if (!shop) return GetOutbox().Send(BuildCashShopClose());
    shop->SendMsg(nullptr, UM_SETCASHPOINT, static_cast<intptr_t>(cash), static_cast<intptr_t>(second), 0, 0);
}

void CGameMode::Zc_CashShopGoods(const uint8_t* packet, size_t length) {
    UIWindow* shop = g_windowMgr.GetWindow(WID_PCOINWND);
    // Goods are taken only while the shop window exists.
    if (!shop) return;
    ByteReader r(packet, length);
    r.skip(4);
    const int declared = r.i16();
    if (!r.ok()) return;
    // Never more goods than the packet holds.
    const size_t count = std::min<size_t>(std::max(declared, 0), (length - 6) / 8);
    g_session.ClearShopItemList();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t itemId = r.u32();
        const int32_t price = static_cast<int32_t>(r.u32());
        ShopItemRecord record;
        record.index = -1;
        record.price = record.realPrice = price;
        record.type = 4;
        record.identified = 1;  // goods are sold known: their own picture and name
        // The name field carries the item id as decimal text: id 501 is stored as "501".
        record.itemName = std::to_string(itemId);
        g_session.AddShopItemFromPacket(record, false);
    }
    // Sent once the list is filled, and also when it is empty, so old goods leave the window.
    shop->SendMsg(nullptr, UM_SETCASHITEMLIST, 0, 0, 0, 0);
}

void CGameMode::Zc_CashShopBought(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(6);
    const int result = r.i16();
    const uint32_t cash = r.u32();
    const uint32_t second = r.u32();
    if (!r.ok()) return;
    // After a failed purchase the balances in the packet are not passed on to the window.
    if (result != 0) return zc::RedLine(zc::Text(57));
    zc::ToWindow(WID_PCOINWND, UM_CASHBUYRESULT, static_cast<intptr_t>(cash), static_cast<intptr_t>(second));
}

void CGameMode::Zc_PointShopGoods(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(4);
    const int32_t cash = r.i32();
    const int32_t second = r.i32();
    if (!r.ok()) return;
    // Cleared ahead of the portal check, so a refused user keeps no goods from an earlier shop.
    g_session.ClearShopLists();
    if (g_session.m_isPortalUser == 1) return zc::RedLine(kPortalRefusal);
    // The two balances end at byte 12, where the goods records begin.
    AddShopBuyRecords(packet, length, 12);
    g_session.m_cashPoints = cash;
    g_session.m_secondPoints = second;
    m_npcDialogBusy = 1;
    // Each window is given its mode before its refresh, and both come after the lists and balances
    // are in the session.
    zc::ToNewWindow(WID_ITEMSHOPWND, UM_SETSHOPMODE, 0, 1);
    zc::ToNewWindow(WID_ITEMSHOPWND, UM_REFRESHITEM);
    zc::ToNewWindow(WID_ITEMPURCHASEWND, UM_SETSHOPMODE, 1, 0);
    zc::ToNewWindow(WID_ITEMPURCHASEWND, UM_REFRESHITEM);
}

void CGameMode::Zc_PointShopBought(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int32_t cash = r.i32();
    const int32_t second = r.i32();
    const int result = r.u16();
    // The result indexes the ten-entry table below, so anything above 9 is dropped before any
    // state changes.
    if (!r.ok() || result > 9) return;
    static constexpr int kLines[] = {54, 1227, 1228, 56, 1229, 1230, 1254, 1813, 1814, 1572};
    zc::ChatOpen();
    // Results 0 and 8 both bring new balances, but only 0 prints in cyan; 8 prints message 1814 in
    // red.
    if (result == 0 || result == 8) {
        g_session.m_cashPoints = cash;
        g_session.m_secondPoints = second;
        if (UIWindow* shop = g_windowMgr.GetWindow(WID_ITEMSHOPWND)) shop->Invalidate();
    }
    zc::Chat(zc::Text(kLines[result]), result == 0 ? kCyan : kRed);
}
