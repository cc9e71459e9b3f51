#include "game/zone_packets.h"

#include <algorithm>

#include "app/client_info.h"
#include "app/language.h"
#include "net/tol_connection.h"
#include "ui/controls/small_controls.h"

std::string g_newPartyName;

namespace {

tol::ByteWriter VariableHead(uint16_t id) { return std::move(tol::ByteWriter().u16(id).u16(0)); }

// Lists are refused above the longest packet the server takes.
std::vector<uint8_t> FinishList(tol::ByteWriter& w) {
    if (w.size() > kMaxZoneListPacket) return {};
    return ZoneVariable(w);
}

uint16_t U16(int32_t v) { return static_cast<uint16_t>(v); }

// A text at the end of a packet: the text and its terminating zero.
std::vector<uint8_t> TextPacket(uint16_t id, std::string_view text) {
    tol::ByteWriter w = VariableHead(id);
    w.cString(text);
    return ZoneVariable(w);
}

// A text field that starts with the charset tag when the client sends tags.
void TaggedField(tol::ByteWriter& w, std::string_view text, size_t width) {
    std::string field;
    if (g_useCharsetTag) {
        field = g_language ? g_language->GetCharsetTag(true) : std::string();
        field.resize(3, '\0');
        field.append(text.substr(0, width - 4));
    } else {
        field.assign(text.substr(0, width - 1));
    }
    w.fixedString(field, width);
}

}  // namespace

std::vector<uint8_t> ZoneFixed(const tol::ByteWriter& fields) {
    std::vector<uint8_t> p = fields.data();
    const int id = p.size() >= 2 ? (p[0] | (p[1] << 8)) : 0;
    p.resize(static_cast<size_t>(CTolConnection::GetPacketSize(id)), 0);
    return p;
}

std::vector<uint8_t> BuildCashShopClose() {
    tol::ByteWriter w;
    w.u16(0x844);
    return ZoneFixed(w);
}

std::vector<uint8_t> BuildCashShopCategory(uint16_t category) {
    return ZoneFixed(tol::ByteWriter().u16(0x846).u16(category));
}

std::vector<uint8_t> BuildCashShopLeave() { return ZoneFixed(tol::ByteWriter().u16(0x84A)); }

std::vector<uint8_t> BuildCashShopPurchase(const std::vector<ITEM_INFO>& cart, uint32_t freeCash) {
    tol::ByteWriter w;
    w.u16(0x848).u16(0).u16(static_cast<uint16_t>(cart.size())).u32(freeCash);
    for (const ITEM_INFO& item : cart)
        w.u32(static_cast<uint32_t>(item.GetItemId()))
            .u32(static_cast<uint32_t>(item.m_num))
            .u16(static_cast<uint16_t>(item.m_bindState));
    if (cart.empty() || w.size() > kMaxZoneListPacket) return {};
    w.patchU16(2, static_cast<uint16_t>(w.size()));
    return std::move(w.data());
}

std::vector<uint8_t> BuildWearEquip(uint16_t index, uint16_t location) {
    return ZoneFixed(tol::ByteWriter().u16(0x00a9).u16(index).u16(location));
}

std::vector<uint8_t> BuildQuestActive(int32_t questId, bool active) {
    return std::move(tol::ByteWriter().u16(0x02b6).i32(questId).u8(active ? 1 : 0).data());
}

std::vector<uint8_t> BuildMemorialDunCommand(int state) {
    if (state != 0 && state != 1) return {};
    return ZoneFixed(tol::ByteWriter().u16(0x02cf).u32(static_cast<uint32_t>(state)));
}

std::vector<uint8_t> BuildAddFriend(std::string_view name) {
    return ZoneFixed(tol::ByteWriter().u16(0x088C).fixedString(name, 24));
}

std::vector<uint8_t> BuildBookingRegister(int16_t level, int16_t mapCode, const PartyBookingJobs& jobs) {
    tol::ByteWriter w;
    w.u16(0x0893).i16(level).i16(mapCode);
    for (int16_t job : jobs) w.i16(job);
    return std::move(w.data());
}

std::vector<uint8_t> BuildBookingSearch(int16_t level, int16_t mapCode, int16_t job, int32_t lastIndex) {
    tol::ByteWriter w;
    w.u16(0x0804).i16(level).i16(mapCode).i16(job).i32(lastIndex).i16(kBookingSearchCount);
    return std::move(w.data());
}

std::vector<uint8_t> BuildBookingCancel() {
    tol::ByteWriter w;
    w.u16(0x0806);
    return std::move(w.data());
}

std::vector<uint8_t> BuildBookingJobs(const PartyBookingJobs& jobs) {
    tol::ByteWriter w;
    w.u16(0x0808);
    for (int16_t job : jobs) w.i16(job);
    return std::move(w.data());
}

std::vector<uint8_t> BuildStoreSearchFind(uint8_t storeType, int32_t maxPrice, int32_t minPrice,
                                          const std::vector<int32_t>& itemIds, const std::vector<int32_t>& cardIds) {
    tol::ByteWriter w;
    const size_t length = 15 + 2 * (itemIds.size() + cardIds.size());
    w.u16(0x08A9).u16(static_cast<uint16_t>(length)).u8(storeType).i32(maxPrice).i32(minPrice);
    w.u8(static_cast<uint8_t>(itemIds.size())).u8(static_cast<uint8_t>(cardIds.size()));
    for (int32_t id : itemIds) w.u16(static_cast<uint16_t>(id));
    for (int32_t id : cardIds) w.u16(static_cast<uint16_t>(id));
    return std::move(w.data());
}

std::vector<uint8_t> BuildStoreSearchShow(uint32_t ownerAid, uint32_t storeId, uint16_t itemId) {
    return std::move(tol::ByteWriter().u16(0x08A3).u32(ownerAid).u32(storeId).u16(itemId).data());
}

std::vector<uint8_t> BuildStoreSearchClose() { return std::move(tol::ByteWriter().u16(0x083B).data()); }

std::vector<uint8_t> BuildStoreSearchMore() { return std::move(tol::ByteWriter().u16(0x0366).data()); }

std::vector<uint8_t> ZoneVariable(tol::ByteWriter& fields) {
    if (fields.size() < 4) fields.zeros(4 - fields.size());
    fields.patchU16(2, static_cast<uint16_t>(fields.size()));
    return fields.data();
}

std::vector<uint8_t> BuildPurchaseList(const std::list<ITEM_INFO>& items) {
    tol::ByteWriter w = VariableHead(0x00c8);
    for (const ITEM_INFO& i : items) w.u16(U16(i.m_num)).u16(U16(i.GetItemId()));
    return FinishList(w);
}

std::vector<uint8_t> BuildSellList(const std::list<ITEM_INFO>& items) {
    tol::ByteWriter w = VariableHead(0x00c9);
    for (const ITEM_INFO& i : items) w.u16(U16(i.m_itemIndex)).u16(U16(i.m_num));
    return FinishList(w);
}

std::vector<uint8_t> BuildCashPurchaseList(const std::list<ITEM_INFO>& items, uint32_t points) {
    tol::ByteWriter w = VariableHead(0x0288);
    w.u32(points).u16(static_cast<uint16_t>(items.size()));
    for (const ITEM_INFO& i : items) w.u16(U16(i.m_num)).u16(U16(i.GetItemId()));
    return FinishList(w);
}

std::vector<uint8_t> BuildSellMixList(const std::list<ITEM_INFO>& items, uint32_t value, bool withRecords) {
    tol::ByteWriter w = VariableHead(0x0362);
    w.u32(value).u32(withRecords ? 1 : 0);
    if (withRecords)
        for (const ITEM_INFO& i : items) w.u16(U16(i.m_itemIndex)).u16(U16(i.m_num));
    return FinishList(w);
}

std::vector<uint8_t> BuildVendorPurchase(uint32_t vendorAid, uint32_t storeId, const std::list<ITEM_INFO>& items) {
    tol::ByteWriter w = VariableHead(0x0801);
    w.u32(vendorAid).u32(storeId);
    for (const ITEM_INFO& i : items) w.u16(U16(i.m_num)).u16(U16(i.m_itemIndex));
    return FinishList(w);
}

std::vector<uint8_t> BuildSellToBuyingStore(uint32_t ownerAid, uint32_t storeId, const std::list<ITEM_INFO>& items) {
    tol::ByteWriter w = VariableHead(0x08a2);
    w.u32(ownerAid).u32(storeId);
    for (const ITEM_INFO& i : items) w.u16(U16(i.m_itemIndex)).u16(U16(i.GetItemId())).u16(U16(i.m_num));
    return FinishList(w);
}

std::vector<uint8_t> BuildOpenVending(std::string_view title, bool open, const std::list<ITEM_INFO>& items) {
    tol::ByteWriter w = VariableHead(0x01b2);
    w.fixedString(open ? title : std::string_view(), 80).u8(open && !items.empty() ? 1 : 0);
    for (const ITEM_INFO& i : items)
        w.u16(U16(i.m_itemIndex)).u16(U16(i.m_num)).u32(static_cast<uint32_t>(i.m_realPrice));
    return ZoneVariable(w);
}

std::vector<uint8_t> BuildOpenBuyingStore(std::string_view title, bool open, uint32_t moneyLimit,
                                          const std::list<ITEM_INFO>& items) {
    tol::ByteWriter w = VariableHead(0x0898);
    w.u32(open ? moneyLimit : 0).u8(open && !items.empty() ? 1 : 0).fixedString(open ? title : std::string_view(), 80);
    for (const ITEM_INFO& i : items)
        w.u16(U16(i.GetItemId())).u16(U16(i.m_num)).u32(static_cast<uint32_t>(i.m_realPrice));
    return ZoneVariable(w);
}

std::vector<uint8_t> BuildChatRoom(uint16_t id, const ChatRoomInfo& room) {
    tol::ByteWriter w = VariableHead(id);
    char password[8] = {};
    std::copy_n(room.second.data(), std::min<size_t>(room.second.size(), sizeof password), password);
    w.u16(U16(room.maxMembers))
        .u8(static_cast<uint8_t>(room.roomType))
        .bytes(password, sizeof password)
        .bytes(room.title);
    return ZoneVariable(w);
}

std::vector<uint8_t> BuildChat(std::string_view text) {
    if (text.size() > 246) return {};
    return TextPacket(0x00f3, text);
}

std::vector<uint8_t> BuildWhisper(std::string_view name, std::string_view text) {
    if (text.empty() || text.size() > 221 || name.size() > 24) return {};
    tol::ByteWriter w = VariableHead(0x0096);
    w.bytes(name).zeros(24 - name.size()).cString(text);
    return ZoneVariable(w);
}

std::vector<uint8_t> BuildBroadcast(uint16_t id, std::string_view text) {
    if (text.size() > 246) return {};
    return TextPacket(id, text);
}

std::vector<uint8_t> BuildChatText(uint16_t id, std::string_view text) {
    // The 16-bit length field bounds what one packet can carry.
    if (text.size() + 5 > kPacketBufferSize) return {};
    return TextPacket(id, text);
}

std::vector<uint8_t> BuildGuildChat(std::string_view text) {
    if (text.size() >= 1020) return {};
    return TextPacket(0x017e, text);
}

std::vector<uint8_t> BuildGuildNotice(uint32_t guildId, std::string_view subject, std::string_view text) {
    tol::ByteWriter w;
    w.u16(0x016e).u32(guildId);
    TaggedField(w, subject, 60);
    TaggedField(w, text, 120);
    return w.data();
}

tol::ByteWriter& BuildGuildReason(tol::ByteWriter& head, std::string_view reason) {
    TaggedField(head, reason, 40);
    return head;
}

std::vector<uint8_t> BuildEmblemUpload(const uint8_t* data, size_t size) {
    if (size > kMaxZoneListPacket - 4 || (!data && size)) return {};
    tol::ByteWriter w = VariableHead(0x0153);
    w.bytes(data, size);
    return FinishList(w);
}

std::vector<uint8_t> BuildMemberPositions(const std::map<int32_t, GuildMemberPosition>& changes) {
    tol::ByteWriter w = VariableHead(0x0155);
    for (const auto& [gid, c] : changes)
        w.u32(static_cast<uint32_t>(c.m_aid))
            .u32(static_cast<uint32_t>(c.m_gid))
            .u32(static_cast<uint32_t>(c.m_positionId));
    return FinishList(w);
}

std::vector<uint8_t> BuildPositionInfos(const std::map<int32_t, GuildPositionInfo>& changes) {
    tol::ByteWriter w = VariableHead(0x0161);
    for (const auto& [position, p] : changes) {
        const uint32_t mode = (p.m_mayInvite ? 0x01u : 0u) | (p.m_mayExpel ? 0x10u : 0u);
        w.u32(static_cast<uint32_t>(p.m_positionId))
            .u32(mode)
            .u32(static_cast<uint32_t>(p.m_ranking))
            .u32(static_cast<uint32_t>(p.m_expTax))
            .fixedString(p.m_title, 24);
    }
    return FinishList(w);
}
