// A trade between two players (request, answer, offers, locks, result, cancel) and the
// storage window's opening and closing.
#include "game/game_mode.h"

#include <string>

#include "app/mode_msg.h"
#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "session/session.h"
#include "ui/window_factory.h"
#include "ui/window_msg.h"

using tol::ByteReader;

namespace {

// Red is the lowest byte of these colours, so 0x0000FF is red and 0xFFFF00 is cyan.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kCyan = 0xFFFF00;
// Answer sent to turn a request down without asking the player.
constexpr int kRefuse = 4;
// The one result in TradeAnswered that opens a trade.
constexpr int kAccepted = 3;

// Gives an empty name when the field does not fit in the packet. A field without a zero byte is
// used at its full width.
std::string NameAt(const uint8_t* packet, size_t length, size_t at, size_t width) {
    if (length < at + width) return {};
    std::string name(reinterpret_cast<const char*>(packet) + at, width);
    return name.substr(0, name.find('\0'));
}

}  // namespace

// When the player refuses requests, the answer goes out at once: no window opens and the stored
// partner name stays as it was. Otherwise the name is kept, since the answer packets do not carry
// it and TradeAnswered needs it later.
void CGameMode::TradeAsked(const std::string& name, uint32_t charId, int level) {
    if (g_session.m_refuseRequests == 1) {
        SendMsg(MM_ANSWER_DEAL, kRefuse, 0, 0);
        return;
    }
    zc::ToNewWindow(WID_EXCHANGEACCEPTWND, UM_SETEXCHANGEPARTNER, reinterpret_cast<intptr_t>(name.c_str()),
                    static_cast<intptr_t>(charId), level);
    m_dealPartnerName = name;
}

// The short request has no character id or level, so both are passed as 0.
void CGameMode::Zc_TradeAsked(const uint8_t* packet, size_t length) {
    if (length < 26) return;
    TradeAsked(NameAt(packet, length, 2, 24), 0, 0);
}

void CGameMode::Zc_TradeAsked2(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(26);
    const uint32_t charId = r.u32();
    const int level = r.u16();
    if (!r.ok()) return;
    TradeAsked(NameAt(packet, length, 2, 24), charId, level);
}

// Results other than kAccepted write at most one line and leave the trade state alone.
void CGameMode::TradeAnswered(int result, uint32_t charId, int level) {
    switch (result) {
    case 0: zc::RedLine(zc::Text(70)); break;
    case 1: zc::RedLine(zc::Text(71)); break;
    case 2: zc::RedLine(zc::Text(72)); break;
    case 4: zc::RedLine(zc::Text(69)); break;
    case kAccepted:
        // The shop windows, both lists of offers and any old trade window are cleared away first,
        // so the new window starts from an empty trade.
        SendMsg(MM_CLOSE_SHOPWINDOWS, 0, 0, 0);
        m_isDealing = 1;
        g_session.ClearDealItems();
        g_session.ClearOtherDealItems();
        g_windowMgr.DeleteWindow(WID_EXCHANGEWND);
        zc::ToNewWindow(WID_EXCHANGEWND, UM_SETEXCHANGEPARTNER, reinterpret_cast<intptr_t>(m_dealPartnerName.c_str()),
                        static_cast<intptr_t>(charId), level);
        break;
    case 5: zc::RedLine(zc::Format(1708, "s", m_dealPartnerName.c_str())); break;
    default: break;
    }
}

void CGameMode::Zc_TradeAnswer(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    // The short answer knows no result 5.
    if (packet[2] != 5) TradeAnswered(packet[2], 0, 0);
}

void CGameMode::Zc_TradeAnswer2(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int result = r.u8();
    const uint32_t charId = r.u32();
    const int level = r.u16();
    if (!r.ok()) return;
    TradeAnswered(result, charId, level);
}

// Answers the offer the player made last. The packet names only the place and the result; the
// amount comes from m_pendingDealAmount, which has to stay unchanged until this arrives.
void CGameMode::Zc_TradeOfferResult(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int index = r.u16();
    const int result = r.u8();
    if (!r.ok()) return;
    // Cleared whatever the result, so a refused offer does not stay pending.
    m_isDealAddPending = 0;
    if (result == 1) {
        zc::RedLine(zc::Text(73));
        return;
    }
    if (result != 0) return;
    // Index 0 stands for zeny. With 1000 held, 200 already offered and 300 pending, the player is
    // left with 700 and the offer grows to 500.
    if (index == 0) {
        g_session.SetZeny(g_session.m_zeny - m_pendingDealAmount);
        g_session.SetDealZeny(m_pendingDealAmount + g_session.m_dealZeny);
        return;
    }
    // A copy of the inventory item: the amount offered replaces its count without touching the
    // original. An index of 0 in the copy is taken as no such item.
    ITEM_INFO item = g_session.GetInventoryItem(index);
    if (item.m_itemIndex == 0) return;
    item.m_num = m_pendingDealAmount;
    g_session.PutItemIntoDeal(item);
}

void CGameMode::Zc_TradeOfferLocked(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    // The byte tells whose offer is locked, 0 for the player and 1 for the partner; other values
    // do nothing.
    if (packet[2] == 0) zc::ToWindow(WID_EXCHANGEWND, UM_TRADELOCKMINE);
    if (packet[2] == 1) zc::ToWindow(WID_EXCHANGEWND, UM_TRADELOCKOTHER);
}

void CGameMode::Zc_TradeCancelled(const uint8_t*, size_t) {
    m_isDealAddPending = 0;
    SendMsg(MM_ENDDRAG, 0, 0, 0);
    g_windowMgr.DeleteWindow(WID_EXCHANGEWND);
    // A cancel can come while the request is still waiting for an answer, so the accept window is
    // closed as well as the trade window.
    g_windowMgr.DeleteWindow(WID_EXCHANGEACCEPTWND);
    m_isDealing = 0;
    g_session.RestoreDealItemsAndRefresh();
    zc::RedLine(zc::Text(74));
}

void CGameMode::Zc_TradeDone(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    // The drag and the window are ended before the result is looked at, so this happens for any
    // value of the byte.
    SendMsg(MM_ENDDRAG, 0, 0, 0);
    g_windowMgr.DeleteWindow(WID_EXCHANGEWND);
    zc::ChatOpen();
    if (packet[2] == 0) {
        zc::Chat(zc::Text(75), kCyan);
    } else if (packet[2] == 1) {
        m_isDealing = 0;
        // The items go back before the player reads that the trade failed.
        g_session.RestoreDealItemsAndRefresh();
        zc::Chat(zc::Text(76), kRed);
    }
}

// Gives the items back without a chat line or a window change, and calls RestoreDealItems where
// the cancel and the failed trade use the call that also refreshes.
void CGameMode::Zc_TradeItemsBack(const uint8_t*, size_t) {
    m_isDealing = 0;
    g_session.RestoreDealItems();
}

void CGameMode::OnDealItemAdded(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int itemId = r.u16();
    const int type = r.u8();
    const int32_t count = r.i32();
    const int identified = r.u8();
    const int damaged = r.u8();
    const int refine = r.u8();
    int slots[4];
    for (int& s : slots) s = r.u16();
    if (!r.ok()) return;
    if (count < 0) SendMsg(MM_DEAL_CANCEL, 0, 0, 0);
    // Item id 0 means that the count is the partner's zeny. It is set as a total, whereas the
    // player's own offers are added up.
    if (itemId == 0) {
        g_session.SetOtherDealZeny(count);
        return;
    }
    ITEM_INFO item;
    item.m_itemType = type;
    item.SetItemName(itemId);
    item.m_num = count;
    item.m_isIdentified = static_cast<uint8_t>(identified);
    item.m_isDamaged = static_cast<uint8_t>(damaged);
    item.m_refiningLevel = refine;
    for (int i = 0; i < 4; ++i) item.m_slot[i] = slots[i];
    // The item belongs to the partner and has no place in this player's inventory.
    item.m_itemIndex = -1;
    g_session.AddOtherDealItem(item);
}

void CGameMode::Zc_StorageFill(const uint8_t* packet, size_t length) {
    ByteReader r(packet, length);
    r.skip(2);
    const int count = r.i16();
    const int capacity = r.i16();
    if (!r.ok()) return;
    // The packet's count and capacity go straight to the window; the items themselves are not part
    // of this packet.
    zc::ToNewWindow(WID_ITEMSTOREWND, UM_SETSTORECOUNT, count, capacity);
}

void CGameMode::Zc_StorageClosed(const uint8_t*, size_t) {
    g_windowMgr.DeleteWindow(WID_ITEMSTOREWND);
    // The stored list goes with the window, so old contents do not outlive the session with the
    // storage.
    g_session.ClearStorageList();
}
