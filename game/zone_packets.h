// The client-to-zone packets of the game mode whose layout is more than a few fields:
// lists, texts and the variable packets, and the packets the game's windows ask the
// game mode for. Each builder gives the whole packet with its total length written; an
// empty result means the packet is not to be sent (a list or text the packet cannot
// carry). Every packet leaves through the outbox (net/outbox.h).
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "net/outbox.h"
#include "platform/base/byte_io.h"
#include "session/guild_info.h"
#include "session/item_info.h"
#include "session/party_booking.h"

struct ChatRoomInfo;

// What MM_CONTACTNPC points to.
struct ContactNpcRequest {
    uint32_t npcId = 0;
    int32_t job = 0;
    uint8_t clickKind = 0;
};

// What MM_USESKILL_GROUND and MM_USESKILL_GROUND_TEXT point to.
struct GroundSkillRequest {
    int32_t skillId = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t level = 0;
    const char* text = nullptr;
};

// The name of the party being created, kept from the create-party command for the
// party set-up window's request.
extern std::string g_newPartyName;

// No list packet goes out above this length.
inline constexpr size_t kMaxZoneListPacket = 2048;

// The packet of a fixed-length id with the fields written so far, sized to the length
// table (the bytes not written are zero).
std::vector<uint8_t> ZoneFixed(const tol::ByteWriter& fields);
// A variable packet whose id and a placeholder length are the first four bytes: the
// total length is written at offset 2.
std::vector<uint8_t> ZoneVariable(tol::ByteWriter& fields);

// Shops.
std::vector<uint8_t> BuildPurchaseList(const std::list<ITEM_INFO>& items);                                   // 0xc8
std::vector<uint8_t> BuildSellList(const std::list<ITEM_INFO>& items);                                       // 0xc9
std::vector<uint8_t> BuildCashPurchaseList(const std::list<ITEM_INFO>& items, uint32_t points);              // 0x288
std::vector<uint8_t> BuildSellMixList(const std::list<ITEM_INFO>& items, uint32_t value, bool withRecords);  // 0x362
std::vector<uint8_t> BuildVendorPurchase(uint32_t vendorAid, uint32_t storeId,
                                         const std::list<ITEM_INFO>& items);  // 0x801
std::vector<uint8_t> BuildSellToBuyingStore(uint32_t ownerAid, uint32_t storeId,
                                            const std::list<ITEM_INFO>& items);                               // 0x8a2
std::vector<uint8_t> BuildOpenVending(std::string_view title, bool open, const std::list<ITEM_INFO>& items);  // 0x1b2
std::vector<uint8_t> BuildOpenBuyingStore(std::string_view title, bool open, uint32_t moneyLimit,
                                          const std::list<ITEM_INFO>& items);  // 0x898
// The cash shop could not open: the server is told it is closed (0x844, the id alone).
// The same bytes ask for the shop from its call button.
std::vector<uint8_t> BuildCashShopClose();
// The cash shop's own requests: the goods of a category (0x846), the shop closed by its
// close buttons (0x84A, the id alone) and the purchase of a cart (0x848: 10 bytes, then
// item id, amount and bind state per entry), empty for an empty cart or one past the
// longest list packet.
std::vector<uint8_t> BuildCashShopCategory(uint16_t category);
std::vector<uint8_t> BuildCashShopLeave();
std::vector<uint8_t> BuildCashShopPurchase(const std::vector<ITEM_INFO>& cart, uint32_t freeCash);

// 0xA9: wear the inventory item at index on the location.
std::vector<uint8_t> BuildWearEquip(uint16_t index, uint16_t location);

// 0x2B6: a quest made active (true) or inactive.
std::vector<uint8_t> BuildQuestActive(int32_t questId, bool active);
// 0x2CF: the memorial dungeon command for the state 0 or 1; empty for any other state.
std::vector<uint8_t> BuildMemorialDunCommand(int state);

// 0x88c: the friend request for a character name, cut to its 24-byte field.
std::vector<uint8_t> BuildAddFriend(std::string_view name);

// Party booking: the advertisement, a search of kBookingSearchCount results after
// lastIndex, its cancel and the jobs still wanted.
inline constexpr int kBookingSearchCount = 10;
std::vector<uint8_t> BuildBookingRegister(int16_t level, int16_t mapCode, const PartyBookingJobs& jobs);  // 0x893
std::vector<uint8_t> BuildBookingSearch(int16_t level, int16_t mapCode, int16_t job, int32_t lastIndex);  // 0x804
std::vector<uint8_t> BuildBookingCancel();                                                                // 0x806
std::vector<uint8_t> BuildBookingJobs(const PartyBookingJobs& jobs);                                      // 0x808

// The store search: the find request (15 bytes, then the item ids and the card ids)
// and the request to be shown the store of a hit.
std::vector<uint8_t> BuildStoreSearchFind(uint8_t storeType, int32_t maxPrice, int32_t minPrice,
                                          const std::vector<int32_t>& itemIds, const std::vector<int32_t>& cardIds);
std::vector<uint8_t> BuildStoreSearchShow(uint32_t ownerAid, uint32_t storeId, uint16_t itemId);
// The search closed (0x83B) and the next page of results asked for (0x366), the ids alone.
std::vector<uint8_t> BuildStoreSearchClose();
std::vector<uint8_t> BuildStoreSearchMore();

// What the windows' mode messages point to.
// MM_REQ_BOOKING_REGISTER: the advertisement.
struct BookingRegisterRequest {
    int16_t level = 0;
    int16_t mapCode = 0;
    PartyBookingJobs jobs{};
};
// MM_REQ_BOOKING_SEARCH: the search after lastIndex.
struct BookingSearchRequest {
    int16_t level = 0;
    int16_t mapCode = 0;
    int16_t job = 0;
    int32_t lastIndex = 0;
};
// MM_REQ_STORE_SEARCH_FIND: the find request's fields.
struct StoreSearchFindRequest {
    uint8_t storeType = 0;
    int32_t maxPrice = 0;
    int32_t minPrice = 0;
    std::vector<int32_t> itemIds;
    std::vector<int32_t> cardIds;
};
// MM_REQ_STORE_SEARCH_SHOW: the hit whose store is to be shown.
struct StoreSearchShowRequest {
    uint32_t ownerAid = 0;
    uint32_t storeId = 0;
    uint16_t itemId = 0;
};
// MM_REQ_CASH_SHOP_PURCHASE: the cart and the free cash to use.
struct CashShopPurchaseRequest {
    const std::vector<ITEM_INFO>* cart = nullptr;
    uint32_t freeCash = 0;
};

// Chat rooms (0xd5, 0xde).
std::vector<uint8_t> BuildChatRoom(uint16_t id, const ChatRoomInfo& room);

// Chat. Each refuses a text it cannot carry.
// 0xf3: "name : line", the whole text at most 246 bytes.
std::vector<uint8_t> BuildChat(std::string_view text);
// 0x96: a whisper of 1..221 bytes to a name of at most 24 bytes.
std::vector<uint8_t> BuildWhisper(std::string_view name, std::string_view text);
// 0x99, 0x19c: a broadcast of at most 246 bytes.
std::vector<uint8_t> BuildBroadcast(uint16_t id, std::string_view text);
// 0x108, 0x2db: party and battle chat.
std::vector<uint8_t> BuildChatText(uint16_t id, std::string_view text);
// 0x17e: guild chat below 1020 bytes.
std::vector<uint8_t> BuildGuildChat(std::string_view text);

// Guild texts.
std::vector<uint8_t> BuildGuildNotice(uint32_t guildId, std::string_view subject, std::string_view text);  // 0x16e
// 0x159, 0x15b: the head already written, then the 40-byte reason.
tol::ByteWriter& BuildGuildReason(tol::ByteWriter& head, std::string_view reason);
// The guild master's uploads; each is refused above the longest list packet.
std::vector<uint8_t> BuildEmblemUpload(const uint8_t* data, size_t size);                          // 0x153
std::vector<uint8_t> BuildMemberPositions(const std::map<int32_t, GuildMemberPosition>& changes);  // 0x155
std::vector<uint8_t> BuildPositionInfos(const std::map<int32_t, GuildPositionInfo>& changes);      // 0x161

// The shout of an effect script: one line of "DC_scream.txt" (kind 0) or
// "BA_frostjoke.txt" (kind 1), picked at random. False when there is none.
bool PickShoutLine(int kind, std::string& out);
// The text after the n-th carriage return up to the next one, without tabs and line
// feeds (the text before the first one is never picked). False past the last one.
bool PickLineAfterCarriageReturn(const std::string& text, int n, std::string& out);
