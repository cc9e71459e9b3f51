// Every client-to-zone packet of the game mode and of the requests the game's windows
// ask it for, one named builder each: lists, texts and variable packets with their
// total length written, fixed-length requests sized to the length table. An empty
// result means the packet is not to be sent (a list or text the packet cannot carry).
// Every packet leaves through the outbox (net/outbox.h); nothing else writes their bytes.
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
std::vector<uint8_t> BuildReqWearEquip(uint16_t index, uint16_t location);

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

// The fixed-length requests, each sized to the length table, by packet id.
std::vector<uint8_t> BuildContactNpc(uint32_t npcId, uint8_t clickKind);    // 0x90 PACKET_CZ_CONTACTNPC
std::vector<uint8_t> BuildReqTakeOffEquip(uint16_t itemIndex);              // 0xab PACKET_CZ_REQ_TAKEOFF_EQUIP
std::vector<uint8_t> BuildRestart(uint8_t kind);                            // 0xb2 PACKET_CZ_RESTART
std::vector<uint8_t> BuildChooseMenu(uint32_t npcId, uint8_t choice);       // 0xb8 PACKET_CZ_CHOOSE_MENU
std::vector<uint8_t> BuildReqNextScript(uint32_t npcId);                    // 0xb9 PACKET_CZ_REQ_NEXT_SCRIPT
std::vector<uint8_t> BuildStatusRequest();                                  // 0xba PACKET_CZ_STATUS_REQUEST
std::vector<uint8_t> BuildStatusChange(uint16_t statusId, uint8_t amount);  // 0xbb PACKET_CZ_STATUS_CHANGE
std::vector<uint8_t> BuildReqEmotion(uint8_t emotion);                      // 0xbf PACKET_CZ_REQ_EMOTION
std::vector<uint8_t> BuildReqUserCount();                                   // 0xc1 PACKET_CZ_REQ_USER_COUNT
std::vector<uint8_t> BuildAckSelectDealType(uint32_t npcId, uint8_t buy);   // 0xc5 PACKET_CZ_ACK_SELECT_DEALTYPE
std::vector<uint8_t> BuildDisconnectCharacter(uint32_t aid);                // 0xcc PACKET_CZ_DISCONNECT_CHARACTER
std::vector<uint8_t> BuildDisconnectAllCharacter();                         // 0xce PACKET_CZ_DISCONNECT_ALL_CHARACTER
std::vector<uint8_t> BuildSetWhisperBlockAll(uint8_t unblock);              // 0xd0 PACKET_CZ_SET_WHISPER_BLOCK_ALL
std::vector<uint8_t> BuildReqWhisperBlockList();                            // 0xd3 PACKET_CZ_REQ_WHISPER_BLOCK_LIST
std::vector<uint8_t> BuildChatRoomRoleChange(uint32_t role,
                                             std::string_view name);         // 0xe0 PACKET_CZ_CHATROOM_ROLE_CHANGE
std::vector<uint8_t> BuildChatRoomExpel(std::string_view name);              // 0xe2 PACKET_CZ_CHATROOM_EXPEL
std::vector<uint8_t> BuildExitChatRoom();                                    // 0xe3 PACKET_CZ_EXIT_CHATROOM
std::vector<uint8_t> BuildReqExchangeItem(uint32_t aid);                     // 0xe4 PACKET_CZ_REQ_EXCHANGE_ITEM
std::vector<uint8_t> BuildAckExchangeItem(uint8_t answer);                   // 0xe6 PACKET_CZ_ACK_EXCHANGE_ITEM
std::vector<uint8_t> BuildAddExchangeItem(uint16_t index, uint32_t amount);  // 0xe8 PACKET_CZ_ADD_EXCHANGE_ITEM
std::vector<uint8_t> BuildConcludeExchangeItem();                            // 0xeb PACKET_CZ_CONCLUDE_EXCHANGE_ITEM
std::vector<uint8_t> BuildCancelExchangeItem();                              // 0xed PACKET_CZ_CANCEL_EXCHANGE_ITEM
std::vector<uint8_t> BuildExecExchangeItem();                                // 0xef PACKET_CZ_EXEC_EXCHANGE_ITEM
std::vector<uint8_t> BuildReqLeaveParty();                                   // 0x100 PACKET_CZ_REQ_LEAVE_PARTY
std::vector<uint8_t> Build0102(uint32_t value);                              // 0x102 PACKET_CZ_0102
std::vector<uint8_t> BuildReqExpelPartyMember(uint32_t aid,
                                              std::string_view name);  // 0x103 PACKET_CZ_REQ_EXPEL_PARTY_MEMBER
std::vector<uint8_t> BuildUpgradeSkillLevel(uint16_t skillId);         // 0x112 PACKET_CZ_UPGRADE_SKILLLEVEL
std::vector<uint8_t> BuildStopAttack();                                // 0x118 PACKET_CZ_STOP_ATTACK
std::vector<uint8_t> BuildSelectWarpPoint(uint16_t skillId, std::string_view map);  // 0x11b PACKET_CZ_SELECT_WARPPOINT
std::vector<uint8_t> BuildRememberWarpPoint();                // 0x11d PACKET_CZ_REMEMBER_WARPPOINT
std::vector<uint8_t> BuildReqRemoveOption();                  // 0x12a PACKET_CZ_REQ_REMOVE_OPTION
std::vector<uint8_t> BuildReqCloseVending();                  // 0x12e PACKET_CZ_REQ_CLOSE_VENDING
std::vector<uint8_t> BuildItemCreate(std::string_view name);  // 0x13f PACKET_CZ_ITEM_CREATE
std::vector<uint8_t> BuildMoveToMap(std::string_view map, uint16_t x, uint16_t y);   // 0x140 PACKET_CZ_MOVETO_MAP
std::vector<uint8_t> BuildInputEditDlg(uint32_t npcId, int32_t number);              // 0x143 PACKET_CZ_INPUT_EDITDLG
std::vector<uint8_t> BuildCloseDialog(uint32_t npcId);                               // 0x146 PACKET_CZ_CLOSE_DIALOG
std::vector<uint8_t> BuildReqChatBan(uint32_t aid, uint8_t kind, uint16_t minutes);  // 0x149 PACKET_CZ_REQ_CHATBAN
std::vector<uint8_t> BuildReqGuildInterface();                                   // 0x14d PACKET_CZ_REQ_GUILD_INTERFACE
std::vector<uint8_t> BuildReqGuildMenu(uint32_t page);                           // 0x14f PACKET_CZ_REQ_GUILD_MENU
std::vector<uint8_t> BuildReqGuildEmblem(uint32_t guildId);                      // 0x151 PACKET_CZ_REQ_GUILD_EMBLEM
std::vector<uint8_t> Build0157(uint32_t value);                                  // 0x157 PACKET_CZ_0157
std::vector<uint8_t> BuildReqBreakGuild(std::string_view name);                  // 0x15d PACKET_CZ_REQ_BREAK_GUILD
std::vector<uint8_t> BuildReqMakeGuild(uint32_t charId, std::string_view name);  // 0x165 PACKET_CZ_REQ_MAKE_GUILD
std::vector<uint8_t> BuildJoinGuildAnswer(uint32_t guildId, uint32_t answer);    // 0x16b PACKET_CZ_JOIN_GUILD_ANSWER
std::vector<uint8_t> BuildAllyGuildAnswer(uint32_t aid, uint32_t answer);        // 0x172 PACKET_CZ_ALLY_GUILD_ANSWER
std::vector<uint8_t> BuildReqIdentify(uint16_t index);                           // 0x178 PACKET_CZ_REQ_IDENTIFY
std::vector<uint8_t> BuildReqUseCard(uint16_t index);                            // 0x17a PACKET_CZ_REQ_USE_CARD
std::vector<uint8_t> BuildReqInsertCard(uint16_t cardIndex, uint16_t equipIndex);  // 0x17c PACKET_CZ_REQ_INSERT_CARD
std::vector<uint8_t> BuildReqHostileGuild(uint32_t aid);                           // 0x180 PACKET_CZ_REQ_HOSTILE_GUILD
std::vector<uint8_t> BuildReqDeleteRelatedGuild(uint32_t guildId,
                                                uint32_t relation);  // 0x183 PACKET_CZ_REQ_DELETE_RELATED_GUILD
std::vector<uint8_t> BuildReqQuit();                                 // 0x18a PACKET_CZ_REQ_QUIT
std::vector<uint8_t> BuildCloseStorage();                            // 0x193 PACKET_CZ_CLOSE_STORAGE
std::vector<uint8_t> BuildReset(uint16_t kind);                      // 0x197 PACKET_CZ_RESET
std::vector<uint8_t> BuildChangeMapType(uint16_t x, uint16_t y, uint16_t type);  // 0x198 PACKET_CZ_CHANGE_MAPTYPE
std::vector<uint8_t> BuildReqHide(uint32_t option);                              // 0x19d PACKET_CZ_REQ_HIDE
std::vector<uint8_t> BuildTryCaptureMonster(uint32_t aid);                       // 0x19f PACKET_CZ_TRY_CAPTURE_MONSTER
std::vector<uint8_t> BuildPetCommand(uint8_t command);                           // 0x1a1 PACKET_CZ_PET_COMMAND
std::vector<uint8_t> BuildRenamePet(std::string_view name);                      // 0x1a5 PACKET_CZ_RENAME_PET
std::vector<uint8_t> BuildSelectPetEgg(uint16_t index);                          // 0x1a7 PACKET_CZ_SELECT_PETEGG
std::vector<uint8_t> BuildPet01A8(uint16_t index);                               // 0x1a8 PACKET_CZ_PET_01A8
std::vector<uint8_t> BuildPetEmotion(uint32_t emotion);                          // 0x1a9 PACKET_CZ_PET_EMOTION
std::vector<uint8_t> BuildReqMakeArrow(uint16_t itemId);                         // 0x1ae PACKET_CZ_REQ_MAKE_ARROW
std::vector<uint8_t> BuildReqChangeCart(uint16_t cart);                          // 0x1af PACKET_CZ_REQ_CHANGE_CART
std::vector<uint8_t> BuildShift(std::string_view name);                          // 0x1bb PACKET_CZ_SHIFT
std::vector<uint8_t> BuildSummon(std::string_view name);                         // 0x1bd PACKET_CZ_SUMMON
std::vector<uint8_t> BuildReqRemainTime();                                       // 0x1c0 PACKET_CZ_REQ_REMAINTIME
std::vector<uint8_t> BuildSelectSpell(uint32_t skillId);                         // 0x1ce: the spell chosen
std::vector<uint8_t> BuildReqCouple(uint32_t target);                            // 0x1e5 PACKET_CZ_REQ_COUPLE
std::vector<uint8_t> BuildDoriDori();                                            // 0x1e7 PACKET_CZ_DORIDORI
std::vector<uint8_t> BuildMakeParty(std::string_view newPartyName, uint8_t option1,
                                    uint8_t option2);  // 0x1e8 PACKET_CZ_MAKE_PARTY
std::vector<uint8_t> BuildReqBaby(uint32_t aid);       // 0x1f9 PACKET_CZ_REQ_BABY
std::vector<uint8_t> BuildUseSkillToGroundWithTalkBox(
    uint16_t level, uint16_t skillId, uint16_t x, uint16_t y,
    std::string_view text);  // 0x202 PACKET_CZ_USE_SKILL_TOGROUND_WITHTALKBOX
std::vector<uint8_t> BuildReqDeleteFriend(uint32_t aid, uint32_t charId);  // 0x203 PACKET_CZ_REQ_DELETE_FRIEND
std::vector<uint8_t> BuildAnswerFriend(uint32_t aid, uint32_t charId,
                                       uint32_t answer);                   // 0x208 PACKET_CZ_ANSWER_FRIEND
std::vector<uint8_t> BuildBlacksmithRank();                                // 0x217 PACKET_CZ_BLACKSMITH_RANK
std::vector<uint8_t> BuildAlchemistRank();                                 // 0x218 PACKET_CZ_ALCHEMIST_RANK
std::vector<uint8_t> BuildReqWeaponRefine(uint32_t index);                 // 0x222 PACKET_CZ_REQ_WEAPON_REFINE
std::vector<uint8_t> BuildTaekwonRank();                                   // 0x225 PACKET_CZ_TAEKWON_RANK
std::vector<uint8_t> BuildItemPickup(uint32_t groundItemId);               // 0x22d PACKET_CZ_ITEM_PICKUP
std::vector<uint8_t> BuildRenameHomun(std::string_view name);              // 0x231 PACKET_CZ_RENAME_HOMUN
std::vector<uint8_t> BuildCompanionMove(uint32_t id, int x, int y);        // 0x232 PACKET_CZ_COMPANION_MOVE
std::vector<uint8_t> BuildCompanionAttack(uint32_t id, uint32_t target);   // 0x233 PACKET_CZ_COMPANION_ATTACK
std::vector<uint8_t> BuildCompanionReturn(uint32_t id);                    // 0x234 PACKET_CZ_COMPANION_RETURN
std::vector<uint8_t> BuildKillerRank();                                    // 0x237 PACKET_CZ_KILLER_RANK
std::vector<uint8_t> BuildMailGetList();                                   // 0x23f PACKET_CZ_MAIL_GET_LIST
std::vector<uint8_t> BuildMailOpen(uint32_t mailId);                       // 0x241 PACKET_CZ_MAIL_OPEN
std::vector<uint8_t> BuildMailDelete(uint32_t mailId);                     // 0x243 PACKET_CZ_MAIL_DELETE
std::vector<uint8_t> BuildMailGetItem(uint32_t mailId);                    // 0x244 PACKET_CZ_MAIL_GET_ITEM
std::vector<uint8_t> BuildMailResetItem(uint16_t kind);                    // 0x246 PACKET_CZ_MAIL_RESET_ITEM
std::vector<uint8_t> BuildMailAddItem(uint16_t index, uint32_t count);     // 0x247 PACKET_CZ_MAIL_ADD_ITEM
std::vector<uint8_t> BuildAuction024B(uint16_t kind);                      // 0x24b PACKET_CZ_AUCTION_024B
std::vector<uint8_t> BuildAuctionAddItem(uint16_t index, uint32_t count);  // 0x24c PACKET_CZ_AUCTION_ADD_ITEM
std::vector<uint8_t> BuildAuctionAdd(uint32_t price, uint32_t buyNowPrice,
                                     uint16_t hours);                       // 0x24d PACKET_CZ_AUCTION_ADD
std::vector<uint8_t> BuildAuction024E(uint32_t auctionId);                  // 0x24e PACKET_CZ_AUCTION_024E
std::vector<uint8_t> BuildAuctionBuy(uint32_t auctionId, uint32_t price);   // 0x24f PACKET_CZ_AUCTION_BUY
std::vector<uint8_t> BuildAnswerStarPlace(uint8_t answer);                  // 0x254 PACKET_CZ_ANSWER_STARPLACE
std::vector<uint8_t> BuildReqMakeItemKind(uint16_t kind, uint16_t itemId);  // 0x25b PACKET_CZ_REQ_MAKE_ITEM_KIND
std::vector<uint8_t> BuildAuction025C(uint16_t kind);                       // 0x25c PACKET_CZ_AUCTION_025C
std::vector<uint8_t> BuildAuction025D(uint32_t auctionId);                  // 0x25d PACKET_CZ_AUCTION_025D
std::vector<uint8_t> BuildMailReturn(uint32_t mailId, const void* name);    // 0x273 PACKET_CZ_MAIL_RETURN
std::vector<uint8_t> Build0279();                                           // 0x279 PACKET_CZ_0279
std::vector<uint8_t> BuildReqRebirth();                                     // 0x292 PACKET_CZ_REQ_REBIRTH
std::vector<uint8_t> BuildMercCommand(uint8_t command);                     // 0x29f PACKET_CZ_MERC_COMMAND
std::vector<uint8_t> BuildShortcutKeyChange(uint16_t slot, uint8_t kind, uint32_t id,
                                            uint16_t count);                    // 0x2ba PACKET_CZ_SHORTCUT_KEY_CHANGE
std::vector<uint8_t> BuildPartyInviteAnswer(uint32_t partyId, uint8_t accept);  // 0x2c7 PACKET_CZ_PARTY_INVITE_ANSWER
std::vector<uint8_t> BuildPartyInviteOption(uint8_t refuse);                    // 0x2c8 PACKET_CZ_PARTY_INVITE_OPTION
std::vector<uint8_t> BuildReqViewEquipment(uint32_t aid);                       // 0x2d6 PACKET_CZ_REQ_VIEW_EQUIPMENT
std::vector<uint8_t> BuildEquipWinOpenOption(uint32_t value);                   // 0x2d8 PACKET_CZ_EQUIPWIN_OPEN_OPTION
std::vector<uint8_t> BuildProgressEnd();                                        // 0x2f1 PACKET_CZ_PROGRESS_END
std::vector<uint8_t> BuildHomunCommand(uint8_t command);                        // 0x361 PACKET_CZ_HOMUN_COMMAND
std::vector<uint8_t> BuildMoveItemFromStorage(uint16_t index,
                                              uint32_t count);  // 0x364 PACKET_CZ_MOVE_ITEM_FROM_STORAGE
std::vector<uint8_t> BuildUseSkill(uint16_t level, uint16_t skillId, uint32_t target);  // 0x438 PACKET_CZ_USE_SKILL
std::vector<uint8_t> BuildUseItem(uint16_t index, uint32_t aid);                        // 0x439 PACKET_CZ_USE_ITEM
std::vector<uint8_t> Build0443(uint32_t value, uint16_t number);                        // 0x443 PACKET_CZ_0443
std::vector<uint8_t> BuildChangePartyOption(uint32_t partyId, uint8_t option1,
                                            uint8_t option2);           // 0x7d7 PACKET_CZ_CHANGE_PARTY_OPTION
std::vector<uint8_t> BuildChangePartyLeader(uint32_t aid);              // 0x7da PACKET_CZ_CHANGE_PARTY_LEADER
std::vector<uint8_t> BuildAdminActorQuery(uint32_t aid);                // 0x7f5 PACKET_CZ_ADMIN_ACTOR_QUERY
std::vector<uint8_t> BuildRequestMove(const void* cell);                // 0x802 PACKET_CZ_REQUEST_MOVE
std::vector<uint8_t> BuildRequestAct(uint32_t target, uint8_t action);  // 0x83c PACKET_CZ_REQUEST_ACT
std::vector<uint8_t> BuildRecallById(uint32_t aid);                     // 0x842 PACKET_CZ_RECALL_BY_ID
std::vector<uint8_t> BuildRemoveById(uint32_t aid);                     // 0x843 PACKET_CZ_REMOVE_BY_ID
std::vector<uint8_t> BuildUseSkillToGround(uint16_t level, uint16_t skillId, uint16_t x,
                                           uint16_t y);                        // 0x888 PACKET_CZ_USE_SKILL_TOGROUND
std::vector<uint8_t> BuildReqCloseBuyingStore();                               // 0x88e PACKET_CZ_REQ_CLOSE_BUYINGSTORE
std::vector<uint8_t> BuildItemThrow(uint16_t index, uint16_t count);           // 0x88f PACKET_CZ_ITEM_THROW
std::vector<uint8_t> BuildChangeDirection(uint16_t headDir, uint8_t bodyDir);  // 0x891 PACKET_CZ_CHANGE_DIRECTION
std::vector<uint8_t> BuildPartyInviteByName(std::string_view name);            // 0x89b PACKET_CZ_PARTY_INVITE_BY_NAME
std::vector<uint8_t> BuildReqJobRanking(uint16_t rankingKind);                 // 0x89e PACKET_CZ_REQ_JOB_RANKING
std::vector<uint8_t> BuildMoveItemToStorage(uint16_t index, uint32_t count);   // 0x89f PACKET_CZ_MOVE_ITEM_TO_STORAGE

// 0xd9 PACKET_CZ_REQ_ENTER_CHATROOM: the room and its password, cut to 8 bytes (null: none).
std::vector<uint8_t> BuildReqEnterChatRoom(uint32_t roomId, const char* password);
// 0xcf PACKET_CZ_SET_WHISPER_BLOCK: a name of at most 24 bytes (a full field has no
// terminator); empty for a longer name.
std::vector<uint8_t> BuildSetWhisperBlock(std::string_view name, uint8_t unblock);
// 0x126 .. 0x129: an item moved between the cart and the inventory or the storage.
std::vector<uint8_t> BuildMoveItemToCart(uint16_t index, uint32_t count);         // PACKET_CZ_MOVE_ITEM_TO_CART
std::vector<uint8_t> BuildMoveItemFromCart(uint16_t index, uint32_t count);       // PACKET_CZ_MOVE_ITEM_FROM_CART
std::vector<uint8_t> BuildMoveItemStorageToCart(uint16_t index, uint32_t count);  // PACKET_CZ_MOVE_ITEM_STORAGE_TO_CART
std::vector<uint8_t> BuildMoveItemCartToStorage(uint16_t index, uint32_t count);  // PACKET_CZ_MOVE_ITEM_CART_TO_STORAGE
std::vector<uint8_t> BuildReqVendorItemList(uint32_t ownerAid);                   // 0x130 PACKET_CZ_REQ_VENDOR_ITEMLIST
std::vector<uint8_t> BuildReqBuyingStoreItemList(uint32_t ownerAid);  // 0x35f PACKET_CZ_REQ_BUYINGSTORE_ITEMLIST
// 0x159 PACKET_CZ_REQ_LEAVE_GUILD and 0x15b PACKET_CZ_REQ_EXPEL_GUILD_MEMBER: the guild,
// account and character ids, then the 40-byte reason.
std::vector<uint8_t> BuildReqLeaveGuild(uint32_t guildId, uint32_t aid, uint32_t charId, std::string_view reason);
std::vector<uint8_t> BuildReqExpelGuildMember(uint32_t guildId, uint32_t aid, uint32_t charId, std::string_view reason);
// 0x168 PACKET_CZ_REQ_JOIN_GUILD and 0x170 PACKET_CZ_REQ_ALLY_GUILD: the player asked, then
// the asking player's own account and character ids.
std::vector<uint8_t> BuildReqJoinGuild(uint32_t aid, uint32_t ownAid, uint32_t ownCharId);
std::vector<uint8_t> BuildReqAllyGuild(uint32_t aid, uint32_t ownAid, uint32_t ownCharId);
// 0x18e PACKET_CZ_REQ_MAKE_ITEM: the item and the ids of three materials (null: none).
std::vector<uint8_t> BuildReqMakeItem(uint16_t itemId, const ITEM_INFO* materials);
// 0x1d5 PACKET_CZ_INPUT_EDITDLGSTR: the NPC and the typed text.
std::vector<uint8_t> BuildInputEditDlgStr(uint32_t npcId, std::string_view text);
// 0x1e3 PACKET_CZ_ANSWER_COUPLE and 0x1f7 PACKET_CZ_ANSWER_BABY: the two ids of the
// request, then the answer.
std::vector<uint8_t> BuildAnswerCouple(uint32_t id0, uint32_t id1, uint32_t answer);
std::vector<uint8_t> BuildAnswerBaby(uint32_t id0, uint32_t id1, uint32_t answer);
// 0x1fd PACKET_CZ_REQ_ITEM_REPAIR: the 13 bytes of the item record, or 0xffff for none
// (null or (intptr_t)-1).
std::vector<uint8_t> BuildReqItemRepair(const uint8_t* item);
// 0x213 PACKET_CZ_CHECK_NAME and 0x212 PACKET_CZ_RC_NAME: a 24-byte name field.
std::vector<uint8_t> BuildCheckName(const void* name24);
std::vector<uint8_t> BuildRcName(const void* name24);
// 0x248 PACKET_CZ_MAIL_SEND: receiver, title, then the text.
std::vector<uint8_t> BuildMailSend(std::string_view receiver, std::string_view title, std::string_view text);
// 0x251 PACKET_CZ_AUCTION_ITEM_SEARCH: the kind, the number of kind 5, the text of kind 4
// (its first 24 bytes; value is then its address) and the page.
std::vector<uint8_t> BuildAuctionItemSearch(intptr_t kind, intptr_t value, uint16_t page);
// 0xf3 PACKET_CZ_REQUEST_CHAT with no text: the id and a length field of 2.
std::vector<uint8_t> BuildRequestChatEmpty();
// 0x1ed PACKET_CZ_CHAT_PHRASE_DONE, the id alone.
std::vector<uint8_t> BuildChatPhraseDone();
// 0x7d PACKET_CZ_NOTIFY_ACTORINIT, the id alone: the map is loaded.
std::vector<uint8_t> BuildNotifyActorInit();
// 0x899 PACKET_CZ_REQUEST_TIME: the client time.
std::vector<uint8_t> BuildRequestTime(uint32_t time);
// 0x8ad PACKET_CZ_REQ_ACTOR_NAME and 0x8a1 PACKET_CZ_REQ_CHAR_NAME.
std::vector<uint8_t> BuildReqActorName(uint32_t aid);
std::vector<uint8_t> BuildReqCharName(uint32_t charId);
// 0x447: the map properties were taken, the id alone.
std::vector<uint8_t> BuildMapPropertyAck();
// A packet of an id alone.
std::vector<uint8_t> BuildIdOnly(uint16_t id);

// The shout of an effect script: one line of "DC_scream.txt" (kind 0) or
// "BA_frostjoke.txt" (kind 1), picked at random. False when there is none.
bool PickShoutLine(int kind, std::string& out);
// The text after the n-th carriage return up to the next one, without tabs and line
// feeds (the text before the first one is never picked). False past the last one.
bool PickLineAfterCarriageReturn(const std::string& text, int n, std::string& out);
