/*
 * Builds the packets the client sends to the zone server, one builder per request, and returns the
 * bytes without sending them. Builders write the id and fields into a ByteWriter in wire order, so
 * the order of the chained calls is the packet layout. Packets of a set size mostly go through
 * FixedPacket, while those that carry their own length reserve it at bytes 2-3 and have
 * ZoneVariable fill it in last. Lists mostly end in FinishList, which adds an upper bound. Several
 * builders return an empty vector to refuse their input, so a caller must treat an empty result as
 * nothing to send. The guild texts also depend on the global charset tag switch and the current
 * language.
 */
#include "game/zone_packets.h"

#include <algorithm>
#include <cstring>

#include "app/client_info.h"
#include "app/language.h"
#include "net/outbox.h"
#include "net/tol_connection.h"
#include "ui/controls/small_controls.h"

std::string g_newPartyName;

namespace {

// Starts a packet that carries its own length: the id, then a zero that holds the place of the
// length until ZoneVariable patches it. The chained calls give back a reference to the temporary
// writer, so std::move takes its contents into the return value before the temporary ends;
// returning the reference plainly would copy them.
tol::ByteWriter VariableHead(uint16_t id) { return std::move(tol::ByteWriter().u16(id).u16(0)); }

// Lists are refused above the longest packet the server takes.
std::vector<uint8_t> FinishList(tol::ByteWriter& w) {
    // The bound is tested on the real size, before ZoneVariable narrows it to 16 bits. A packet of
    // exactly kMaxZoneListPacket bytes still passes; a longer one becomes an empty vector rather
    // than a shortened list.
    if (w.size() > kMaxZoneListPacket) return {};
    return ZoneVariable(w);
}

// Keeps the low 16 bits of a 32-bit item value, as the wire field has room for no more: 500 stays
// 500, -1 becomes 65535 and 65537 becomes 1.
uint16_t U16(int32_t v) { return static_cast<uint16_t>(v); }

// A text at the end of a packet: the text and its terminating zero.
std::vector<uint8_t> TextPacket(uint16_t id, std::string_view text) {
    // The total is the text plus five bytes: id, length and the terminating zero. "abc" gives 4 +
    // 3 + 1 = 8, and 8 is what lands in the length field. The size limits of the chat builders
    // below are set on the text alone, so they have to allow for these five.
    tol::ByteWriter w = VariableHead(id);
    w.cString(text);
    return ZoneVariable(w);
}

// A text field that starts with the charset tag when the client sends tags.
void TaggedField(tol::ByteWriter& w, std::string_view text, size_t width) {
    // The width must be at least 4, since both cuts subtract from an unsigned value that would
    // wrap round. The callers here pass 40, 60 and 120.
    std::string field;
    if (g_useCharsetTag) {
        // The tag takes exactly three bytes whatever the language object returns: a shorter one is
        // filled with zeros, a longer one is cut, and with no language it is three zeros. The text
        // therefore starts at offset 3 in each tagged field.
        field = g_language ? g_language->GetCharsetTag(true) : std::string();
        field.resize(3, '\0');
        // Three bytes go to the tag and one is left over at the end, so a 40-byte field takes at
        // most 36 bytes of text here.
        field.append(text.substr(0, width - 4));
    } else {
        // Without a tag only the last byte is held back, so a 40-byte field takes up to 39 bytes
        // of text.
        field.assign(text.substr(0, width - 1));
    }
    w.fixedString(field, width);
}

}  // namespace

std::vector<uint8_t> BuildCashShopClose() {
    tol::ByteWriter w;
    w.u16(0x844);
    return FixedPacket(w);
}

std::vector<uint8_t> BuildCashShopCategory(uint16_t category) {
    return FixedPacket(tol::ByteWriter().u16(0x846).u16(category));
}

std::vector<uint8_t> BuildCashShopLeave() { return FixedPacket(tol::ByteWriter().u16(0x84A)); }

// Ten bytes of head (id, length, item count, free cash) are followed by ten per item: id and
// amount in 32 bits each, bind state in 16. Three items make 10 + 30 = 40 bytes.
std::vector<uint8_t> BuildCashShopPurchase(const std::vector<ITEM_INFO>& cart, uint32_t freeCash) {
    tol::ByteWriter w;
    w.u16(0x848).u16(0).u16(static_cast<uint16_t>(cart.size())).u32(freeCash);
    for (const ITEM_INFO& item : cart)
        w.u32(static_cast<uint32_t>(item.GetItemId()))
            .u32(static_cast<uint32_t>(item.m_num))
            .u16(static_cast<uint16_t>(item.m_bindState));
    // An empty cart is refused as well as one that is too long, and both give an empty vector. The
    // size is tested before it is narrowed for the length field, so an oversized cart can't leave
    // with a wrapped length.
    if (cart.empty() || w.size() > kMaxZoneListPacket) return {};
    w.patchU16(2, static_cast<uint16_t>(w.size()));
    return std::move(w.data());
}

std::vector<uint8_t> BuildReqWearEquip(uint16_t index, uint16_t location) {
    return FixedPacket(tol::ByteWriter().u16(0x00a9).u16(index).u16(location));
}

// Returns the writer's seven bytes directly instead of passing them through FixedPacket: id,
// 32-bit quest id and one byte that is 1 for active, 0 otherwise. std::move takes the bytes out of
// the temporary writer before it is destroyed.
std::vector<uint8_t> BuildQuestActive(int32_t questId, bool active) {
    return std::move(tol::ByteWriter().u16(0x02b6).i32(questId).u8(active ? 1 : 0).data());
}

std::vector<uint8_t> BuildMemorialDunCommand(int state) {
    // Only states 0 and 1 have a packet. Other values, negative ones included, give an empty
    // vector before the cast to unsigned could turn them into large numbers.
    if (state != 0 && state != 1) return {};
    return FixedPacket(tol::ByteWriter().u16(0x02cf).u32(static_cast<uint32_t>(state)));
}

std::vector<uint8_t> BuildAddFriend(std::string_view name) {
    return FixedPacket(tol::ByteWriter().u16(0x088C).fixedString(name, 24));
}

// The jobs carry no count: each entry of PartyBookingJobs is written in its own order, so the size
// of that type fixes the packet's length. Changing it changes this packet and the one of
// BuildBookingJobs alike.
std::vector<uint8_t> BuildBookingRegister(int16_t level, int16_t mapCode, const PartyBookingJobs& jobs) {
    tol::ByteWriter w;
    w.u16(0x0893).i16(level).i16(mapCode);
    for (int16_t job : jobs) w.i16(job);
    return std::move(w.data());
}

// Fourteen bytes: the id, three 16-bit filters, the 32-bit index at offset 8 and the result count
// at offset 12. The caller has no say in the count, which is the constant kBookingSearchCount.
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
    // The length is worked out ahead instead of patched afterwards: 2 id + 2 length + 1 type + 4 +
    // 4 prices + 1 + 1 counts = 15, then two bytes per id. Two items and one card give 15 + 6 =
    // 21. A field added below must be added to the 15 too.
    const size_t length = 15 + 2 * (itemIds.size() + cardIds.size());
    w.u16(0x08A9).u16(static_cast<uint16_t>(length)).u8(storeType).i32(maxPrice).i32(minPrice);
    // Both counts come before either list, because the ids follow as one unbroken run: the first
    // count tells where the item ids stop and the card ids begin. Each count has one byte, so a
    // list may hold at most 255 ids.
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

std::vector<uint8_t> BuildContactNpc(uint32_t npcId, uint8_t clickKind) {
    return FixedPacket(tol::ByteWriter().u16(0x0090).u32(npcId).u8(clickKind));
}

std::vector<uint8_t> BuildReqTakeOffEquip(uint16_t itemIndex) {
    return FixedPacket(tol::ByteWriter().u16(0x00ab).u16(itemIndex));
}

std::vector<uint8_t> BuildRestart(uint8_t kind) { return FixedPacket(tol::ByteWriter().u16(0x00b2).u8(kind)); }

std::vector<uint8_t> BuildChooseMenu(uint32_t npcId, uint8_t choice) {
    return FixedPacket(tol::ByteWriter().u16(0x00b8).u32(npcId).u8(choice));
}

std::vector<uint8_t> BuildReqNextScript(uint32_t npcId) {
    return FixedPacket(tol::ByteWriter().u16(0x00b9).u32(npcId));
}

std::vector<uint8_t> BuildStatusRequest() { return FixedPacket(tol::ByteWriter().u16(0x00ba)); }

std::vector<uint8_t> BuildStatusChange(uint16_t statusId, uint8_t amount) {
    return FixedPacket(tol::ByteWriter().u16(0x00bb).u16(statusId).u8(amount));
}

std::vector<uint8_t> BuildReqEmotion(uint8_t emotion) { return FixedPacket(tol::ByteWriter().u16(0x00bf).u8(emotion)); }

std::vector<uint8_t> BuildReqUserCount() { return FixedPacket(tol::ByteWriter().u16(0x00c1)); }

std::vector<uint8_t> BuildAckSelectDealType(uint32_t npcId, uint8_t buy) {
    return FixedPacket(tol::ByteWriter().u16(0x00c5).u32(npcId).u8(buy));
}

std::vector<uint8_t> BuildDisconnectCharacter(uint32_t aid) {
    return FixedPacket(tol::ByteWriter().u16(0x00cc).u32(aid));
}

std::vector<uint8_t> BuildDisconnectAllCharacter() { return FixedPacket(tol::ByteWriter().u16(0x00ce)); }

std::vector<uint8_t> BuildSetWhisperBlockAll(uint8_t unblock) {
    return FixedPacket(tol::ByteWriter().u16(0x00d0).u8(unblock));
}

std::vector<uint8_t> BuildReqWhisperBlockList() { return FixedPacket(tol::ByteWriter().u16(0x00d3)); }

std::vector<uint8_t> BuildChatRoomRoleChange(uint32_t role, std::string_view name) {
    return FixedPacket(tol::ByteWriter().u16(0x00e0).u32(role).fixedString(name, 24));
}

std::vector<uint8_t> BuildChatRoomExpel(std::string_view name) {
    return FixedPacket(tol::ByteWriter().u16(0x00e2).fixedString(name, 24));
}

std::vector<uint8_t> BuildExitChatRoom() { return FixedPacket(tol::ByteWriter().u16(0x00e3)); }

std::vector<uint8_t> BuildReqExchangeItem(uint32_t aid) { return FixedPacket(tol::ByteWriter().u16(0x00e4).u32(aid)); }

std::vector<uint8_t> BuildAckExchangeItem(uint8_t answer) {
    return FixedPacket(tol::ByteWriter().u16(0x00e6).u8(answer));
}

std::vector<uint8_t> BuildAddExchangeItem(uint16_t index, uint32_t amount) {
    return FixedPacket(tol::ByteWriter().u16(0x00e8).u16(index).u32(amount));
}

std::vector<uint8_t> BuildConcludeExchangeItem() { return FixedPacket(tol::ByteWriter().u16(0x00eb)); }

std::vector<uint8_t> BuildCancelExchangeItem() { return FixedPacket(tol::ByteWriter().u16(0x00ed)); }

std::vector<uint8_t> BuildExecExchangeItem() { return FixedPacket(tol::ByteWriter().u16(0x00ef)); }

std::vector<uint8_t> BuildReqLeaveParty() { return FixedPacket(tol::ByteWriter().u16(0x0100)); }

std::vector<uint8_t> Build0102(uint32_t value) { return FixedPacket(tol::ByteWriter().u16(0x0102).u32(value)); }

std::vector<uint8_t> BuildReqExpelPartyMember(uint32_t aid, std::string_view name) {
    return FixedPacket(tol::ByteWriter().u16(0x0103).u32(aid).fixedString(name, 24));
}

std::vector<uint8_t> BuildUpgradeSkillLevel(uint16_t skillId) {
    return FixedPacket(tol::ByteWriter().u16(0x0112).u16(skillId));
}

std::vector<uint8_t> BuildStopAttack() { return FixedPacket(tol::ByteWriter().u16(0x0118)); }

// The map name sits in a 16-byte field, the same width BuildMoveToMap uses, and not in the 24
// bytes of the character names.
std::vector<uint8_t> BuildSelectWarpPoint(uint16_t skillId, std::string_view map) {
    return FixedPacket(tol::ByteWriter().u16(0x011b).u16(skillId).fixedString(map, 16));
}

std::vector<uint8_t> BuildRememberWarpPoint() { return FixedPacket(tol::ByteWriter().u16(0x011d)); }

std::vector<uint8_t> BuildReqRemoveOption() { return FixedPacket(tol::ByteWriter().u16(0x012a)); }

std::vector<uint8_t> BuildReqCloseVending() { return FixedPacket(tol::ByteWriter().u16(0x012e)); }

std::vector<uint8_t> BuildItemCreate(std::string_view name) {
    return FixedPacket(tol::ByteWriter().u16(0x013f).fixedString(name, 24));
}

std::vector<uint8_t> BuildMoveToMap(std::string_view map, uint16_t x, uint16_t y) {
    return FixedPacket(tol::ByteWriter().u16(0x0140).fixedString(map, 16).u16(x).u16(y));
}

std::vector<uint8_t> BuildInputEditDlg(uint32_t npcId, int32_t number) {
    return FixedPacket(tol::ByteWriter().u16(0x0143).u32(npcId).i32(number));
}

std::vector<uint8_t> BuildCloseDialog(uint32_t npcId) { return FixedPacket(tol::ByteWriter().u16(0x0146).u32(npcId)); }

// Nine bytes with no padding: the account id at offset 2, the kind at 6 and the minutes at 7. The
// 16-bit minutes lie on an odd offset, so the fields can't simply be replaced by an ordinary
// aligned struct.
std::vector<uint8_t> BuildReqChatBan(uint32_t aid, uint8_t kind, uint16_t minutes) {
    return FixedPacket(tol::ByteWriter().u16(0x0149).u32(aid).u8(kind).u16(minutes));
}

std::vector<uint8_t> BuildReqGuildInterface() { return FixedPacket(tol::ByteWriter().u16(0x014d)); }

std::vector<uint8_t> BuildReqGuildMenu(uint32_t page) { return FixedPacket(tol::ByteWriter().u16(0x014f).u32(page)); }

std::vector<uint8_t> BuildReqGuildEmblem(uint32_t guildId) {
    return FixedPacket(tol::ByteWriter().u16(0x0151).u32(guildId));
}

std::vector<uint8_t> Build0157(uint32_t value) { return FixedPacket(tol::ByteWriter().u16(0x0157).u32(value)); }

// The text field is 40 bytes wide here, while the name in BuildReqMakeGuild has 24. The widths
// belong to the two packets and must not be made equal.
std::vector<uint8_t> BuildReqBreakGuild(std::string_view name) {
    return FixedPacket(tol::ByteWriter().u16(0x015d).fixedString(name, 40));
}

std::vector<uint8_t> BuildReqMakeGuild(uint32_t charId, std::string_view name) {
    return FixedPacket(tol::ByteWriter().u16(0x0165).u32(charId).fixedString(name, 24));
}

std::vector<uint8_t> BuildJoinGuildAnswer(uint32_t guildId, uint32_t answer) {
    return FixedPacket(tol::ByteWriter().u16(0x016b).u32(guildId).u32(answer));
}

std::vector<uint8_t> BuildAllyGuildAnswer(uint32_t aid, uint32_t answer) {
    return FixedPacket(tol::ByteWriter().u16(0x0172).u32(aid).u32(answer));
}

std::vector<uint8_t> BuildReqIdentify(uint16_t index) { return FixedPacket(tol::ByteWriter().u16(0x0178).u16(index)); }

std::vector<uint8_t> BuildReqUseCard(uint16_t index) { return FixedPacket(tol::ByteWriter().u16(0x017a).u16(index)); }

std::vector<uint8_t> BuildReqInsertCard(uint16_t cardIndex, uint16_t equipIndex) {
    return FixedPacket(tol::ByteWriter().u16(0x017c).u16(cardIndex).u16(equipIndex));
}

std::vector<uint8_t> BuildReqHostileGuild(uint32_t aid) { return FixedPacket(tol::ByteWriter().u16(0x0180).u32(aid)); }

std::vector<uint8_t> BuildReqDeleteRelatedGuild(uint32_t guildId, uint32_t relation) {
    return FixedPacket(tol::ByteWriter().u16(0x0183).u32(guildId).u32(relation));
}

std::vector<uint8_t> BuildReqQuit() { return FixedPacket(tol::ByteWriter().u16(0x018a).u16(0)); }

std::vector<uint8_t> BuildCloseStorage() { return FixedPacket(tol::ByteWriter().u16(0x0193)); }

std::vector<uint8_t> BuildReset(uint16_t kind) { return FixedPacket(tol::ByteWriter().u16(0x0197).u16(kind)); }

std::vector<uint8_t> BuildChangeMapType(uint16_t x, uint16_t y, uint16_t type) {
    return FixedPacket(tol::ByteWriter().u16(0x0198).u16(x).u16(y).u16(type));
}

std::vector<uint8_t> BuildReqHide(uint32_t option) { return FixedPacket(tol::ByteWriter().u16(0x019d).u32(option)); }

std::vector<uint8_t> BuildTryCaptureMonster(uint32_t aid) {
    return FixedPacket(tol::ByteWriter().u16(0x019f).u32(aid));
}

std::vector<uint8_t> BuildPetCommand(uint8_t command) { return FixedPacket(tol::ByteWriter().u16(0x01a1).u8(command)); }

std::vector<uint8_t> BuildRenamePet(std::string_view name) {
    return FixedPacket(tol::ByteWriter().u16(0x01a5).fixedString(name, 24));
}

std::vector<uint8_t> BuildSelectPetEgg(uint16_t index) { return FixedPacket(tol::ByteWriter().u16(0x01a7).u16(index)); }

std::vector<uint8_t> BuildPet01A8(uint16_t index) { return FixedPacket(tol::ByteWriter().u16(0x01a8).u16(index)); }

std::vector<uint8_t> BuildPetEmotion(uint32_t emotion) {
    return FixedPacket(tol::ByteWriter().u16(0x01a9).u32(emotion));
}

std::vector<uint8_t> BuildReqMakeArrow(uint16_t itemId) {
    return FixedPacket(tol::ByteWriter().u16(0x01ae).u16(itemId));
}

std::vector<uint8_t> BuildReqChangeCart(uint16_t cart) { return FixedPacket(tol::ByteWriter().u16(0x01af).u16(cart)); }

// The name field is 25 bytes, one more than the 24 in BuildSummon, so the two differ in length as
// well as in id.
std::vector<uint8_t> BuildShift(std::string_view name) {
    return FixedPacket(tol::ByteWriter().u16(0x01bb).fixedString(name, 25));
}

std::vector<uint8_t> BuildSummon(std::string_view name) {
    return FixedPacket(tol::ByteWriter().u16(0x01bd).fixedString(name, 24));
}

std::vector<uint8_t> BuildReqRemainTime() { return FixedPacket(tol::ByteWriter().u16(0x01c0)); }

std::vector<uint8_t> BuildSelectSpell(uint32_t skillId) {
    return FixedPacket(tol::ByteWriter().u16(0x01ce).u32(skillId));
}

std::vector<uint8_t> BuildReqCouple(uint32_t target) { return FixedPacket(tol::ByteWriter().u16(0x01e5).u32(target)); }

std::vector<uint8_t> BuildDoriDori() { return FixedPacket(tol::ByteWriter().u16(0x01e7)); }

std::vector<uint8_t> BuildMakeParty(std::string_view newPartyName, uint8_t option1, uint8_t option2) {
    return FixedPacket(tol::ByteWriter().u16(0x01e8).fixedString(newPartyName, 24).u8(option1).u8(option2));
}

std::vector<uint8_t> BuildReqBaby(uint32_t aid) { return FixedPacket(tol::ByteWriter().u16(0x01f9).u32(aid)); }

// Begins with the same four fields in the same order as BuildUseSkillToGround, under another id,
// and adds the text in an 80-byte field at offset 10, which makes 90 bytes written.
std::vector<uint8_t> BuildUseSkillToGroundWithTalkBox(uint16_t level, uint16_t skillId, uint16_t x, uint16_t y,
                                                      std::string_view text) {
    return FixedPacket(tol::ByteWriter().u16(0x0202).u16(level).u16(skillId).u16(x).u16(y).fixedString(text, 80));
}

std::vector<uint8_t> BuildReqDeleteFriend(uint32_t aid, uint32_t charId) {
    return FixedPacket(tol::ByteWriter().u16(0x0203).u32(aid).u32(charId));
}

std::vector<uint8_t> BuildAnswerFriend(uint32_t aid, uint32_t charId, uint32_t answer) {
    return FixedPacket(tol::ByteWriter().u16(0x0208).u32(aid).u32(charId).u32(answer));
}

std::vector<uint8_t> BuildBlacksmithRank() { return FixedPacket(tol::ByteWriter().u16(0x0217)); }

std::vector<uint8_t> BuildAlchemistRank() { return FixedPacket(tol::ByteWriter().u16(0x0218)); }

std::vector<uint8_t> BuildReqWeaponRefine(uint32_t index) {
    return FixedPacket(tol::ByteWriter().u16(0x0222).u32(index));
}

std::vector<uint8_t> BuildTaekwonRank() { return FixedPacket(tol::ByteWriter().u16(0x0225)); }

std::vector<uint8_t> BuildItemPickup(uint32_t groundItemId) {
    return FixedPacket(tol::ByteWriter().u16(0x022d).u32(groundItemId));
}

std::vector<uint8_t> BuildRenameHomun(std::string_view name) {
    return FixedPacket(tol::ByteWriter().u16(0x0231).fixedString(name, 24));
}

// A companion's move to a cell: x and y packed in three bytes, the direction nibble 0.
std::vector<uint8_t> BuildCompanionMove(uint32_t companionId, int x, int y) {
    // Ten bits of x, ten of y and four zero bits fill the three bytes, so coordinates must lie in
    // 0..1023. For x = 150 and y = 200 the first byte is 150 >> 2 = 0x25. The second joins the low
    // two bits of x (0x80) with the high bits of y (200 >> 4 = 0x0C) to 0x8C, the mask keeping y
    // out of x's two bits. The third is the low four bits of y, shifted up: 0x80.
    return FixedPacket(tol::ByteWriter()
                           .u16(0x0232)
                           .u32(companionId)
                           .u8(static_cast<uint8_t>(x >> 2))
                           .u8(static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3f)))
                           .u8(static_cast<uint8_t>(y << 4)));
}

// The closing byte is a constant zero and part of the packet: eleven bytes are written, not ten.
std::vector<uint8_t> BuildCompanionAttack(uint32_t companionId, uint32_t target) {
    return FixedPacket(tol::ByteWriter().u16(0x0233).u32(companionId).u32(target).u8(0));
}

std::vector<uint8_t> BuildCompanionReturn(uint32_t companionId) {
    return FixedPacket(tol::ByteWriter().u16(0x0234).u32(companionId));
}

std::vector<uint8_t> BuildKillerRank() { return FixedPacket(tol::ByteWriter().u16(0x0237)); }

std::vector<uint8_t> BuildMailGetList() { return FixedPacket(tol::ByteWriter().u16(0x023f)); }

std::vector<uint8_t> BuildMailOpen(uint32_t mailId) { return FixedPacket(tol::ByteWriter().u16(0x0241).u32(mailId)); }

std::vector<uint8_t> BuildMailDelete(uint32_t mailId) { return FixedPacket(tol::ByteWriter().u16(0x0243).u32(mailId)); }

std::vector<uint8_t> BuildMailGetItem(uint32_t mailId) {
    return FixedPacket(tol::ByteWriter().u16(0x0244).u32(mailId));
}

std::vector<uint8_t> BuildMailResetItem(uint16_t kind) { return FixedPacket(tol::ByteWriter().u16(0x0246).u16(kind)); }

std::vector<uint8_t> BuildMailAddItem(uint16_t index, uint32_t count) {
    return FixedPacket(tol::ByteWriter().u16(0x0247).u16(index).u32(count));
}

std::vector<uint8_t> BuildAuction024B(uint16_t kind) { return FixedPacket(tol::ByteWriter().u16(0x024b).u16(kind)); }

std::vector<uint8_t> BuildAuctionAddItem(uint16_t index, uint32_t count) {
    return FixedPacket(tol::ByteWriter().u16(0x024c).u16(index).u32(count));
}

std::vector<uint8_t> BuildAuctionAdd(uint32_t price, uint32_t buyNowPrice, uint16_t hours) {
    return FixedPacket(tol::ByteWriter().u16(0x024d).u32(price).u32(buyNowPrice).u16(hours));
}

std::vector<uint8_t> BuildAuction024E(uint32_t auctionId) {
    return FixedPacket(tol::ByteWriter().u16(0x024e).u32(auctionId));
}

std::vector<uint8_t> BuildAuctionBuy(uint32_t auctionId, uint32_t price) {
    return FixedPacket(tol::ByteWriter().u16(0x024f).u32(auctionId).u32(price));
}

std::vector<uint8_t> BuildAnswerStarPlace(uint8_t answer) {
    return FixedPacket(tol::ByteWriter().u16(0x0254).u8(answer));
}

std::vector<uint8_t> BuildReqMakeItemKind(uint16_t kind, uint16_t itemId) {
    return FixedPacket(tol::ByteWriter().u16(0x025b).u16(kind).u16(itemId));
}

std::vector<uint8_t> BuildAuction025C(uint16_t kind) { return FixedPacket(tol::ByteWriter().u16(0x025c).u16(kind)); }

std::vector<uint8_t> BuildAuction025D(uint32_t auctionId) {
    return FixedPacket(tol::ByteWriter().u16(0x025d).u32(auctionId));
}

std::vector<uint8_t> BuildMailReturn(uint32_t mailId, const void* name) {
    return FixedPacket(tol::ByteWriter().u16(0x0273).u32(mailId).bytes(name, sizeof name));
}

std::vector<uint8_t> Build0279() { return FixedPacket(tol::ByteWriter().u16(0x0279)); }

std::vector<uint8_t> BuildReqRebirth() { return FixedPacket(tol::ByteWriter().u16(0x0292)); }

std::vector<uint8_t> BuildMercCommand(uint8_t command) {
    return FixedPacket(tol::ByteWriter().u16(0x029f).u8(command));
}

// Eleven bytes with no padding: slot at offset 2, kind at 4, the 32-bit id at 5 and the count at
// 9. The one-byte kind pushes the later fields onto odd offsets, so the order of the calls must
// stay as it is.
std::vector<uint8_t> BuildShortcutKeyChange(uint16_t slot, uint8_t kind, uint32_t id, uint16_t count) {
    return FixedPacket(tol::ByteWriter().u16(0x02ba).u16(slot).u8(kind).u32(id).u16(count));
}

std::vector<uint8_t> BuildPartyInviteAnswer(uint32_t partyId, uint8_t accept) {
    return FixedPacket(tol::ByteWriter().u16(0x02c7).u32(partyId).u8(accept));
}

std::vector<uint8_t> BuildPartyInviteOption(uint8_t refuse) {
    return FixedPacket(tol::ByteWriter().u16(0x02c8).u8(refuse));
}

std::vector<uint8_t> BuildReqViewEquipment(uint32_t aid) { return FixedPacket(tol::ByteWriter().u16(0x02d6).u32(aid)); }

// Four zero bytes stand between the id and the value, which puts the value at offset 6. Dropping
// the constant would move the value into the place of the first field.
std::vector<uint8_t> BuildEquipWinOpenOption(uint32_t value) {
    return FixedPacket(tol::ByteWriter().u16(0x02d8).u32(0).u32(value));
}

std::vector<uint8_t> BuildProgressEnd() { return FixedPacket(tol::ByteWriter().u16(0x02f1)); }

// The 16-bit zero holds a field ahead of the command and puts the command at offset 4.
// BuildMercCommand has no such field and writes its command at offset 2.
std::vector<uint8_t> BuildHomunCommand(uint8_t command) {
    return FixedPacket(tol::ByteWriter().u16(0x0361).u16(0).u8(command));
}

std::vector<uint8_t> BuildMoveItemFromStorage(uint16_t index, uint32_t count) {
    return FixedPacket(tol::ByteWriter().u16(0x0364).u16(index).u32(count));
}

// The level goes before the skill id, as in the ground skill builders. Both are 16-bit, so a
// caller that swaps them still compiles and sends a different request.
std::vector<uint8_t> BuildUseSkill(uint16_t level, uint16_t skillId, uint32_t target) {
    return FixedPacket(tol::ByteWriter().u16(0x0438).u16(level).u16(skillId).u32(target));
}

std::vector<uint8_t> BuildUseItem(uint16_t index, uint32_t aid) {
    return FixedPacket(tol::ByteWriter().u16(0x0439).u16(index).u32(aid));
}

std::vector<uint8_t> Build0443(uint32_t value, uint16_t number) {
    return FixedPacket(tol::ByteWriter().u16(0x0443).u32(value).u16(number));
}

std::vector<uint8_t> BuildChangePartyOption(uint32_t partyId, uint8_t option1, uint8_t option2) {
    return FixedPacket(tol::ByteWriter().u16(0x07d7).u32(partyId).u8(option1).u8(option2));
}

std::vector<uint8_t> BuildChangePartyLeader(uint32_t aid) {
    return FixedPacket(tol::ByteWriter().u16(0x07da).u32(aid));
}

std::vector<uint8_t> BuildAdminActorQuery(uint32_t aid) { return FixedPacket(tol::ByteWriter().u16(0x07f5).u32(aid)); }

// Copies three bytes from `cell` as they are and does no packing of its own, unlike
// BuildCompanionMove, which starts from x and y. The caller must pass at least three readable
// bytes that already have the wire form.
std::vector<uint8_t> BuildRequestMove(const void* cell) {
    return FixedPacket(tol::ByteWriter().u16(0x0802).bytes(cell, 3));
}

std::vector<uint8_t> BuildRequestAct(uint32_t target, uint8_t action) {
    return FixedPacket(tol::ByteWriter().u16(0x083c).u32(target).u8(action));
}

std::vector<uint8_t> BuildRecallById(uint32_t aid) { return FixedPacket(tol::ByteWriter().u16(0x0842).u32(aid)); }

std::vector<uint8_t> BuildRemoveById(uint32_t aid) { return FixedPacket(tol::ByteWriter().u16(0x0843).u32(aid)); }

std::vector<uint8_t> BuildUseSkillToGround(uint16_t level, uint16_t skillId, uint16_t x, uint16_t y) {
    return FixedPacket(tol::ByteWriter().u16(0x0888).u16(level).u16(skillId).u16(x).u16(y));
}

std::vector<uint8_t> BuildReqCloseBuyingStore() { return FixedPacket(tol::ByteWriter().u16(0x088e)); }

// The count has 16 bits here, while the storage and cart moves send 32, so a larger amount has to
// be limited before the call.
std::vector<uint8_t> BuildItemThrow(uint16_t index, uint16_t count) {
    return FixedPacket(tol::ByteWriter().u16(0x088f).u16(index).u16(count));
}

std::vector<uint8_t> BuildChangeDirection(uint16_t headDir, uint8_t bodyDir) {
    return FixedPacket(tol::ByteWriter().u16(0x0891).u16(headDir).u8(bodyDir));
}

std::vector<uint8_t> BuildPartyInviteByName(std::string_view name) {
    return FixedPacket(tol::ByteWriter().u16(0x089b).fixedString(name, 24));
}

std::vector<uint8_t> BuildReqJobRanking(uint16_t rankingKind) {
    return FixedPacket(tol::ByteWriter().u16(0x089e).u16(rankingKind));
}

std::vector<uint8_t> BuildMoveItemToStorage(uint16_t index, uint32_t count) {
    return FixedPacket(tol::ByteWriter().u16(0x089f).u16(index).u32(count));
}

std::vector<uint8_t> BuildReqEnterChatRoom(uint32_t roomId, const char* password) {
    tol::ByteWriter w;
    w.u16(0x00d9).u32(roomId);
    // The zeroed array pads a short password and stands for a null one as well. A password of
    // eight bytes or more fills the field and leaves no terminating zero: "1234" is sent as four
    // characters and four zeros, "123456789" as its first eight characters. strlen needs the
    // source itself to be terminated.
    char field[8] = {};
    if (password) std::memcpy(field, password, std::min(std::strlen(password), sizeof field));
    w.bytes(field, sizeof field);
    return FixedPacket(w);
}

std::vector<uint8_t> BuildSetWhisperBlock(std::string_view name, uint8_t unblock) {
    // A name over 24 bytes is refused, because 24 - name.size() below is unsigned and would wrap
    // to a huge run of zeros. A name of exactly 24 passes, fills the field and has no zero behind
    // it. Either way the last byte stays at offset 26.
    if (name.size() > 24) return {};
    return FixedPacket(tol::ByteWriter().u16(0x00cf).bytes(name).zeros(24 - name.size()).u8(unblock));
}

std::vector<uint8_t> BuildMoveItemToCart(uint16_t index, uint32_t count) {
    return FixedPacket(tol::ByteWriter().u16(0x0126).u16(index).u32(count));
}

std::vector<uint8_t> BuildMoveItemFromCart(uint16_t index, uint32_t count) {
    return FixedPacket(tol::ByteWriter().u16(0x0127).u16(index).u32(count));
}

std::vector<uint8_t> BuildMoveItemStorageToCart(uint16_t index, uint32_t count) {
    return FixedPacket(tol::ByteWriter().u16(0x0128).u16(index).u32(count));
}

std::vector<uint8_t> BuildMoveItemCartToStorage(uint16_t index, uint32_t count) {
    return FixedPacket(tol::ByteWriter().u16(0x0129).u16(index).u32(count));
}

std::vector<uint8_t> BuildReqVendorItemList(uint32_t ownerAid) {
    return FixedPacket(tol::ByteWriter().u16(0x0130).u32(ownerAid));
}

std::vector<uint8_t> BuildReqBuyingStoreItemList(uint32_t ownerAid) {
    return FixedPacket(tol::ByteWriter().u16(0x035f).u32(ownerAid));
}

// The three ids take 14 bytes with the packet id, and BuildGuildReason adds its 40-byte field
// behind them, 54 in all. The writer is a named variable because that helper takes a reference,
// extends the same writer and hands it back. BuildReqExpelGuildMember works the same way under its
// own id.
std::vector<uint8_t> BuildReqLeaveGuild(uint32_t guildId, uint32_t aid, uint32_t charId, std::string_view reason) {
    tol::ByteWriter w;
    w.u16(0x0159).u32(guildId).u32(aid).u32(charId);
    return FixedPacket(BuildGuildReason(w, reason));
}

std::vector<uint8_t> BuildReqExpelGuildMember(uint32_t guildId, uint32_t aid, uint32_t charId,
                                              std::string_view reason) {
    tol::ByteWriter w;
    w.u16(0x015b).u32(guildId).u32(aid).u32(charId);
    return FixedPacket(BuildGuildReason(w, reason));
}

std::vector<uint8_t> BuildReqJoinGuild(uint32_t aid, uint32_t ownAid, uint32_t ownCharId) {
    return FixedPacket(tol::ByteWriter().u16(0x0168).u32(aid).u32(ownAid).u32(ownCharId));
}

std::vector<uint8_t> BuildReqAllyGuild(uint32_t aid, uint32_t ownAid, uint32_t ownCharId) {
    return FixedPacket(tol::ByteWriter().u16(0x0170).u32(aid).u32(ownAid).u32(ownCharId));
}

std::vector<uint8_t> BuildReqMakeItem(uint16_t itemId, const ITEM_INFO* materials) {
    tol::ByteWriter w;
    w.u16(0x018e).u16(itemId);
    // Three material ids are written in each case, zeros when `materials` is null, so the packet
    // keeps its size. A pointer that is not null must lead to at least three entries; unused ones
    // have to be present too.
    for (int i = 0; i < 3; ++i) w.u16(materials ? static_cast<uint16_t>(materials[i].GetItemId()) : 0);
    return FixedPacket(w);
}

// Writes its own head with a zero length because the npc id comes between head and text, where
// TextPacket has no room for it. The text "ok" gives 4 + 4 + 3 = 11 bytes.
std::vector<uint8_t> BuildInputEditDlgStr(uint32_t npcId, std::string_view text) {
    tol::ByteWriter w;
    w.u16(0x01d5).u16(0).u32(npcId).cString(text);
    return ZoneVariable(w);
}

std::vector<uint8_t> BuildAnswerCouple(uint32_t id0, uint32_t id1, uint32_t answer) {
    return FixedPacket(tol::ByteWriter().u16(0x01e3).u32(id0).u32(id1).u32(answer));
}

std::vector<uint8_t> BuildAnswerBaby(uint32_t id0, uint32_t id1, uint32_t answer) {
    return FixedPacket(tol::ByteWriter().u16(0x01f7).u32(id0).u32(id1).u32(answer));
}

std::vector<uint8_t> BuildReqItemRepair(const uint8_t* item) {
    tol::ByteWriter w;
    w.u16(0x01fd);
    // The pointer doubles as a marker: -1 and null both mean that there is no item and send
    // 0xffff. The test has to come before the copy, since -1 is no address to read from.
    if (reinterpret_cast<intptr_t>(item) == -1 || !item)
        w.u16(0xffff);
    else
        w.bytes(item, 13);
    // Up to here the writer holds 15 bytes with an item record and only 4 with the marker.
    return FixedPacket(w);
}

// Reads 24 bytes from the pointer whatever they hold and does not stop at a zero. The caller must
// pass a full 24-byte field, not just a short terminated string; the same goes for BuildRcName.
std::vector<uint8_t> BuildCheckName(const void* name24) {
    return FixedPacket(tol::ByteWriter().u16(0x0213).bytes(name24, 24));
}

std::vector<uint8_t> BuildRcName(const void* name24) {
    return FixedPacket(tol::ByteWriter().u16(0x0212).bytes(name24, 24));
}

// Receiver and title have fixed widths and only the text varies, so the length is 4 + 24 + 40 +
// text + 1. A text of five characters gives 74.
std::vector<uint8_t> BuildMailSend(std::string_view receiver, std::string_view title, std::string_view text) {
    tol::ByteWriter w;
    w.u16(0x0248).u16(0).fixedString(receiver, 24).fixedString(title, 40).cString(text);
    return ZoneVariable(w);
}

// `value` has two meanings, chosen by `kind`: a number for kind 5 and a pointer to text for kind
// 4. Its type is intptr_t so that it can hold either. For other kinds both the number and the text
// field stay zero, so each search writes the same 34 bytes.
std::vector<uint8_t> BuildAuctionItemSearch(intptr_t kind, intptr_t value, uint16_t page) {
    tol::ByteWriter w;
    w.u16(0x0251).u16(static_cast<uint16_t>(kind)).u32(kind == 5 ? static_cast<uint32_t>(value) : 0);
    char search[24] = {};
    // The kind must be tested before the cast, because with another kind the value may be a plain
    // number and not an address. A zero value with kind 4 leaves the search text empty.
    if (kind == 4 && value) {
        // The field is the text's first 24 bytes, zero-padded; a full field has no end mark.
        const char* text = reinterpret_cast<const char*>(value);
        std::memcpy(search, text, strnlen(text, sizeof search));
    }
    w.bytes(search, sizeof search).u16(page);
    return FixedPacket(w);
}

std::vector<uint8_t> BuildRequestChatEmpty() { return std::move(tol::ByteWriter().u16(0x00f3).u16(2).data()); }

std::vector<uint8_t> BuildChatPhraseDone() { return FixedPacket(tol::ByteWriter().u16(0x01ed)); }

std::vector<uint8_t> BuildNotifyActorInit() { return BuildIdOnly(0x007d); }

std::vector<uint8_t> BuildRequestTime(uint32_t time) {
    return std::move(tol::ByteWriter().u16(0x0899).u32(time).data());
}

std::vector<uint8_t> BuildReqActorName(uint32_t aid) {
    return std::move(tol::ByteWriter().u16(0x08ad).u32(aid).data());
}

std::vector<uint8_t> BuildReqCharName(uint32_t charId) {
    return std::move(tol::ByteWriter().u16(0x08a1).u32(charId).data());
}

std::vector<uint8_t> BuildMapPropertyAck() { return BuildIdOnly(0x0447); }

std::vector<uint8_t> BuildIdOnly(uint16_t id) { return std::move(tol::ByteWriter().u16(id).data()); }

std::vector<uint8_t> ZoneVariable(tol::ByteWriter& fields) {
    // Makes sure the id and length places exist, so that the patch at offset 2 hits bytes already
    // in the writer. A caller that writes more fields must still reserve the 16-bit length itself,
    // or the patch overwrites its first field.
    if (fields.size() < 4) fields.zeros(4 - fields.size());
    // The length counts the whole packet, its own four head bytes included, and so must be patched
    // after the last field. It holds 16 bits: a total above 65535 would wrap, which is why
    // FinishList tests its bound before calling this. The writer is the caller's own and is
    // changed in place.
    fields.patchU16(2, static_cast<uint16_t>(fields.size()));
    return fields.data();
}

// There is no count field; the number of records follows from the length, four bytes each after
// the head. Three items give 16 bytes. An empty list is not refused and gives the bare four-byte
// head.
std::vector<uint8_t> BuildPurchaseList(const std::list<ITEM_INFO>& items) {
    tol::ByteWriter w = VariableHead(0x00c8);
    for (const ITEM_INFO& i : items) w.u16(U16(i.m_num)).u16(U16(i.GetItemId()));
    return FinishList(w);
}

std::vector<uint8_t> BuildSellList(const std::list<ITEM_INFO>& items) {
    tol::ByteWriter w = VariableHead(0x00c9);
    // The records run index, then amount, while BuildPurchaseList and BuildVendorPurchase put the
    // amount first. Both fields are 16-bit, so only the order tells them apart.
    for (const ITEM_INFO& i : items) w.u16(U16(i.m_itemIndex)).u16(U16(i.m_num));
    return FinishList(w);
}

std::vector<uint8_t> BuildCashPurchaseList(const std::list<ITEM_INFO>& items, uint32_t points) {
    tol::ByteWriter w = VariableHead(0x0288);
    // Unlike BuildPurchaseList, this packet also states its item count, at offset 8 behind the
    // points. Two items give 10 + 8 = 18 bytes, and the count of 2 agrees with the records behind
    // it.
    w.u32(points).u16(static_cast<uint16_t>(items.size()));
    for (const ITEM_INFO& i : items) w.u16(U16(i.m_num)).u16(U16(i.GetItemId()));
    return FinishList(w);
}

std::vector<uint8_t> BuildSellMixList(const std::list<ITEM_INFO>& items, uint32_t value, bool withRecords) {
    tol::ByteWriter w = VariableHead(0x0362);
    // The flag tells whether records follow. Without them the packet ends after these 12 bytes
    // even if the list has items; with them each item adds four.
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
    // Records have six bytes here, because the item id is sent between inventory index and amount.
    // Two items give 12 + 12 = 24 bytes.
    for (const ITEM_INFO& i : items) w.u16(U16(i.m_itemIndex)).u16(U16(i.GetItemId())).u16(U16(i.m_num));
    return FinishList(w);
}

std::vector<uint8_t> BuildOpenVending(std::string_view title, bool open, const std::list<ITEM_INFO>& items) {
    tol::ByteWriter w = VariableHead(0x01b2);
    // The flag is 1 only when the shop opens and has something to sell; an open request with an
    // empty list sends 0 but keeps its title. When `open` is false the title field is blanked at
    // its full 80 bytes, so the records start at offset 85 in either case.
    w.fixedString(open ? title : std::string_view(), 80).u8(open && !items.empty() ? 1 : 0);
    for (const ITEM_INFO& i : items)
        w.u16(U16(i.m_itemIndex)).u16(U16(i.m_num)).u32(static_cast<uint32_t>(i.m_realPrice));
    return ZoneVariable(w);
}

std::vector<uint8_t> BuildOpenBuyingStore(std::string_view title, bool open, uint32_t moneyLimit,
                                          const std::list<ITEM_INFO>& items) {
    tol::ByteWriter w = VariableHead(0x0898);
    // Here the flag comes before the title, the reverse of BuildOpenVending, and the money limit
    // goes to zero when `open` is false. The records start at offset 4 + 4 + 1 + 80 = 89.
    w.u32(open ? moneyLimit : 0).u8(open && !items.empty() ? 1 : 0).fixedString(open ? title : std::string_view(), 80);
    // These records name items by item id, where BuildOpenVending sends the inventory index. Each
    // takes eight bytes: id, amount and a 32-bit price.
    for (const ITEM_INFO& i : items)
        w.u16(U16(i.GetItemId())).u16(U16(i.m_num)).u32(static_cast<uint32_t>(i.m_realPrice));
    return ZoneVariable(w);
}

// The id is a parameter, so packets with this same layout can share the builder.
std::vector<uint8_t> BuildChatRoom(uint16_t id, const ChatRoomInfo& room) {
    tol::ByteWriter w = VariableHead(id);
    char password[8] = {};
    // Copies at most eight bytes of the password; a shorter one is followed by the zeros of the
    // array, a full one has no end mark.
    std::copy_n(room.second.data(), std::min<size_t>(room.second.size(), sizeof password), password);
    // The title is written last and without a terminating zero, so its end is known only from the
    // packet length: 15 bytes plus the title. A field placed after it could not be found by the
    // reader.
    w.u16(U16(room.maxMembers))
        .u8(static_cast<uint8_t>(room.roomType))
        .bytes(password, sizeof password)
        .bytes(room.title);
    return ZoneVariable(w);
}

std::vector<uint8_t> BuildChat(std::string_view text) {
    // At the limit of 246 characters the packet is 246 + 5 = 251 bytes. Longer text is refused
    // whole rather than cut, while empty text passes and gives a five-byte packet. BuildBroadcast
    // keeps the same limit.
    if (text.size() > 246) return {};
    return TextPacket(0x00f3, text);
}

std::vector<uint8_t> BuildWhisper(std::string_view name, std::string_view text) {
    // The name test guards the unsigned 24 - name.size() below, which would wrap for a longer
    // name. Unlike BuildChat, this refuses empty text. The longest text gives 4 + 24 + 221 + 1 =
    // 250 bytes.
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
    // The 5 in the test above is the overhead TextPacket adds, four head bytes and the terminating
    // zero, so a packet that exactly fills kPacketBufferSize is still built.
    return TextPacket(id, text);
}

std::vector<uint8_t> BuildGuildChat(std::string_view text) {
    // The longest accepted text has 1019 bytes, which makes a packet of 1019 + 5 = 1024.
    if (text.size() >= 1020) return {};
    return TextPacket(0x017e, text);
}

// Both texts sit in fields of fixed width, so this packet has no length field and does not go
// through ZoneVariable: 2 + 4 + 60 + 120 = 186 bytes. Longer texts are cut to fit instead of
// refused; with the charset tag on, 56 bytes of subject and 116 of text remain.
std::vector<uint8_t> BuildGuildNotice(uint32_t guildId, std::string_view subject, std::string_view text) {
    tol::ByteWriter w;
    w.u16(0x016e).u32(guildId);
    TaggedField(w, subject, 60);
    TaggedField(w, text, 120);
    return w.data();
}

// Appends the 40-byte reason to a packet the caller has begun and returns that same writer, not a
// copy. The ids must already be in `head`, since the reason is the last field.
tol::ByteWriter& BuildGuildReason(tol::ByteWriter& head, std::string_view reason) {
    TaggedField(head, reason, 40);
    return head;
}

std::vector<uint8_t> BuildEmblemUpload(const uint8_t* data, size_t size) {
    // The 4 is the head, so data that passes here also passes the bound in FinishList, and an
    // oversized emblem is refused before its bytes are copied. A null pointer is accepted only
    // with size 0, which gives a packet with the head alone.
    if (size > kMaxZoneListPacket - 4 || (!data && size)) return {};
    tol::ByteWriter w = VariableHead(0x0153);
    w.bytes(data, size);
    return FinishList(w);
}

// Each change adds twelve bytes taken from the entry's own fields; the map key is not sent and
// only sets the ascending order. Two changes give 4 + 24 = 28 bytes, and no changes give the bare
// head.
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
        // The two rights are separate bits, 0x01 for inviting and 0x10 for expelling, so a
        // position with both sends 0x11. The second is 0x10 and not the next bit, 0x02.
        const uint32_t mode = (p.m_mayInvite ? 0x01u : 0u) | (p.m_mayExpel ? 0x10u : 0u);
        // Forty bytes per position: four 32-bit values and a 24-byte title, so three positions
        // make 4 + 120 = 124 bytes. The id sent is the entry's own m_positionId, not the map key.
        w.u32(static_cast<uint32_t>(p.m_positionId))
            .u32(mode)
            .u32(static_cast<uint32_t>(p.m_ranking))
            .u32(static_cast<uint32_t>(p.m_expTax))
            .fixedString(p.m_title, 24);
    }
    return FinishList(w);
}
