/*
 * Turns a mode message id and its three untyped arguments into a call to the CGameMode member that
 * handles it. Each line of the list stores a thunk that the templates build from the handler's own
 * parameter types, so a changed signature is picked up by the next build. A second array maps an
 * id to its line, which makes a lookup one bounds check and one read. Both tables are compile-time
 * constants, so there is no set-up call and no state to share. A caller finds the entry, tests it
 * for null, then calls its thunk with the mode, the id and the arguments.
 */
#include "game/mode_msg_table.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

#include "game/game_mode.h"

namespace {

// One argument of SendMsg as the handler's parameter declares it: a pointer is the
// address the sender passed, bool is "not 0", an integer keeps its low bits as
// static_cast does, ModeMsgId is the id itself.
template <typename T>
T Arg(intptr_t value) {
    // The branches must be if constexpr, because each one compiles only for its own kind of type:
    // a static_cast from an integer to a pointer, for example, is an error. With a plain if, every
    // branch would have to compile for every T.
    if constexpr (std::is_same_v<T, ModeMsgId>)
        return ModeMsgId{static_cast<int>(value)};
    else if constexpr (std::is_same_v<T, bool>)
        return value != 0;
    else if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<T>(value);
    else {
        // Stops the build for a handler that takes a float, an enum, a reference or another class
        // type. Without it a float would compile and silently receive the integer's value
        // converted to floating point.
        static_assert(std::is_integral_v<T>, "a mode message argument is a pointer, bool, integer or ModeMsgId");
        // A narrower type drops the high bits: 0x12345 sent to a uint16_t parameter arrives as
        // 0x2345, and -1 sent to a uint32_t arrives as 0xFFFFFFFF.
        return static_cast<T>(value);
    }
}

// Tells whether a handler wants the id. Only the first parameter counts: a ModeMsgId further along
// leaves this false and would be filled from an ordinary argument. A handler without parameters
// also lands here and gets false.
template <typename... P>
struct TakesId : std::false_type {};
template <typename... Rest>
struct TakesId<ModeMsgId, Rest...> : std::true_type {};

// The thunk of one handler: the id and the three arguments of SendMsg become the
// handler's parameters, left to right; a void handler answers 0, any other answers
// its result as an int.
template <auto Fn, typename = decltype(Fn)>
struct Bind;

// Takes the handler's type apart into result R and parameters P. It matches only non-const,
// non-noexcept members of CGameMode itself; any other handler falls to the primary template, which
// has no definition, so the build fails. As the handler is a template argument, each one gets its
// own Call, a plain function that carries no data.
template <auto Fn, typename R, typename... P>
struct Bind<Fn, R (CGameMode::*)(P...)> {
    static constexpr bool kTakesId = TakesId<P...>::value;
    // Guards the read in Apply: the array in Call has four slots, and a handler that does not take
    // the id starts at the second, which leaves three. One parameter more would read past the end.
    static_assert(sizeof...(P) <= (kTakesId ? 4u : 3u), "a mode message has three arguments");

    static int Call(CGameMode& mode, int msg, intptr_t a, intptr_t b, intptr_t c) {
        const intptr_t args[] = {msg, a, b, c};
        // A handler declared (ModeMsgId, int) starts at slot 0 and gets the id and a. One declared
        // (int, int) starts at slot 1 and gets a and b, while c is dropped.
        return Apply(mode, args + (kTakesId ? 0 : 1), std::index_sequence_for<P...>{});
    }

    template <size_t... I>
    static int Apply(CGameMode& mode, const intptr_t* args, std::index_sequence<I...>) {
        // The split is needed because a void call cannot be cast to int.
        if constexpr (std::is_void_v<R>) {
            (mode.*Fn)(Arg<P>(args[I])...);
            return 0;
        } else {
            // A bool result comes back as 0 or 1, and a wider integer is cut to int. A handler
            // that returns a pointer does not compile here.
            return static_cast<int>((mode.*Fn)(Arg<P>(args[I])...));
        }
    }
};

}  // namespace

// The handlers are the mode's own members; this friend names them.
struct ModeMsgBinding {
// One handler name yields both the text and the thunk, so the name in a trace cannot drift from
// the function called. The macro has to be used inside this struct, since access to the mode's
// members is checked where they are named.
#define MODE_MSG(id, handler) \
    { id, #handler, &Bind<&CGameMode::handler>::Call }
    // One line per id, in id order. Ids that shared one body in the mode's handler each
    // have their own line and name the same handler, which is told the id.
    static constexpr ModeMsgEntry kTable[] = {
        MODE_MSG(MM_CONNECTION_LOST, MsgConnectionLost),
        MODE_MSG(MM_SETMOUSEPOINTER, MsgSetMousePointer),
        MODE_MSG(MM_MOUSEPOINTER_MSG, MsgMousePointerMsg),
        MODE_MSG(MM_CHAT, SendChat),
        MODE_MSG(MM_BROADCAST, SendBroadcast),
        MODE_MSG(MM_GETWORLDNAME, MsgGetWorldName),
        MODE_MSG(MM_CONTACTNPC, MsgContactNpc),
        MODE_MSG(MM_WHISPER, SendWhisper),
        MODE_MSG(MM_ADDACTORCELL, MsgAddActorCell),
        MODE_MSG(MM_REMOVEACTORCELL, MsgRemoveActorCell),
        MODE_MSG(MM_REQ_DISCONNECT_CHARACTER, MsgReqDisconnectCharacter),
        MODE_MSG(MM_REQ_DISCONNECT_ALL, MsgReqDisconnectAll),
        MODE_MSG(MM_REQ_THROW_ITEM, MsgReqThrowItem),
        MODE_MSG(MM_DROPDRAG, DropDrag),
        MODE_MSG(MM_ENDDRAG, MsgEndDrag),
        MODE_MSG(MM_REQ_WEAR_EQUIP, ReqWearEquip),
        MODE_MSG(MM_REQ_TAKEOFF_EQUIP, ReqTakeOffEquip),
        MODE_MSG(MM_DROPAMOUNT, MsgDropAmount),
        MODE_MSG(MM_NPC_NEXT, MsgNpcNext),
        MODE_MSG(MM_NPC_CHOOSE, MsgNpcChoose),
        MODE_MSG(MM_MENUCOMMAND, MenuCommand),
        MODE_MSG(MM_RESTART, MsgRestart),
        MODE_MSG(MM_SETLBUTTONHOLD, MsgSetLButtonHold),
        MODE_MSG(MM_USEITEM, MsgUseItem),
        MODE_MSG(MM_REQ_STATUS, MsgReqStatus),
        MODE_MSG(MM_REQ_STATUS_UP, MsgReqStatusUp),
        MODE_MSG(MM_REQ_EMOTION, MsgReqEmotion),
        MODE_MSG(MM_REQ_USER_COUNT, MsgReqUserCount),
        MODE_MSG(MM_EMOTION_DONE, MsgEmotionDone),
        MODE_MSG(MM_REQ_BUY, MsgReqShopList),
        MODE_MSG(MM_REQ_SELL, MsgReqShopList),
        MODE_MSG(MM_SELECT_BUY, MsgSelectBuy),
        MODE_MSG(MM_SELECT_SELL, MsgSelectSell),
        MODE_MSG(MM_CLOSE_SHOPWINDOWS, MsgCloseShopWindows),
        MODE_MSG(MM_TOGGLE_PLAYERGAUGE, MsgTogglePlayerGauge),
        MODE_MSG(MM_CHATCOMMAND, ExecuteChatCommand),
        MODE_MSG(MM_REQ_CREATE_CHATROOM, MsgReqChatRoom),
        MODE_MSG(MM_REQ_CHANGE_CHATROOM, MsgReqChatRoom),
        MODE_MSG(MM_REQ_ENTER_CHATROOM, MsgReqEnterChatRoom),
        MODE_MSG(MM_REQ_CHATROOM_OWNER, MsgReqChatRoomOwner),
        MODE_MSG(MM_REQ_CHATROOM_EXPEL, MsgReqChatRoomExpel),
        MODE_MSG(MM_REQ_EXIT_CHATROOM, MsgReqExitChatRoom),
        MODE_MSG(MM_REQ_DEAL, MsgReqDeal),
        MODE_MSG(MM_ANSWER_DEAL, MsgAnswerDeal),
        MODE_MSG(MM_ADD_DEAL_ITEM, MsgAddDealItem),
        MODE_MSG(MM_DEAL_CONFIRM, MsgDealConfirm),
        MODE_MSG(MM_DEAL_CANCEL, MsgDealCancel),
        MODE_MSG(MM_DEAL_EXECUTE, MsgDealExecute),
        MODE_MSG(MM_MOVE_TO_STORAGE, MsgMoveToStorage),
        MODE_MSG(MM_MOVE_FROM_STORAGE, MsgMoveFromStorage),
        MODE_MSG(MM_CLOSE_STORAGE, MsgCloseStorage),
        MODE_MSG(MM_MAKE_PARTY, MsgMakeParty),
        MODE_MSG(MM_INVITE_PARTY_BY_NAME, MsgInvitePartyByName),
        MODE_MSG(MM_ANSWER_PARTY_INVITE, MsgAnswerPartyInvite),
        MODE_MSG(MM_LEAVE_PARTY, MsgLeaveParty),
        MODE_MSG(MM_EXPEL_PARTY_MEMBER, MsgExpelPartyMember),
        MODE_MSG(MM_ADD_PARTYMARK, MsgAddPartyMark),
        MODE_MSG(MM_REMOVE_PARTYMARK, MsgRemovePartyMark),
        MODE_MSG(MM_CLEAR_PARTYMARKS, MsgClearPartyMarks),
        MODE_MSG(MM_PARTY_CHAT, SendPartyChat),
        MODE_MSG(MM_REQ_SKILL_UP, MsgReqSkillUp),
        MODE_MSG(MM_USESKILL, UseSkill),
        MODE_MSG(MM_USESKILL_GROUND, MsgUseSkillGround),
        MODE_MSG(MM_CANCEL_SKILLTARGET, MsgCancelSkillTarget),
        MODE_MSG(MM_SET_SKILLTARGET, SetSkillTarget),
        MODE_MSG(MM_STOP_ATTACK, MsgStopAttack),
        MODE_MSG(MM_SELECT_WARPPOINT, MsgSelectWarpPoint),
        MODE_MSG(MM_REQ_MEMO, MsgReqMemo),
        MODE_MSG(MM_CART_TO_INVENTORY_PUT, MsgCartMove),
        MODE_MSG(MM_CART_TO_INVENTORY_GET, MsgCartMove),
        MODE_MSG(MM_STORAGE_TO_CART, MsgCartMove),
        MODE_MSG(MM_CART_TO_STORAGE, MsgCartMove),
        MODE_MSG(MM_REMOVE_OPTION, MsgRemoveOption),
        MODE_MSG(MM_CLOSE_VENDING, MsgCloseVending),
        MODE_MSG(MM_REQ_OPENSTORE, MsgReqOpenStore),
        MODE_MSG(MM_REQ_BUY_FROM_VENDOR, MsgTradeWithPlayerShop),
        MODE_MSG(MM_REQ_OPEN_VENDOR, MsgReqOpenPlayerShop),
        MODE_MSG(MM_SKILL_SHOUT, MsgSkillShout),
        MODE_MSG(MM_WEAR_ARROW, MsgWearArrow),
        MODE_MSG(MM_QUIT_REQUEST, MsgQuitRequest),
        MODE_MSG(MM_NPC_CLOSE, MsgNpcClose),
        MODE_MSG(MM_BGM_APPLY, MsgBgmApply),
        MODE_MSG(MM_REQ_ITEM_MONSTER, MsgReqItemMonster),
        MODE_MSG(MM_REQ_MAPMOVE, MsgReqMapMove),
        MODE_MSG(MM_SKILLLEVEL_UP, MsgSkillLevelStep),
        MODE_MSG(MM_SKILLLEVEL_DOWN, MsgSkillLevelStep),
        MODE_MSG(MM_GET_PENDINGSKILL, MsgGetPendingSkill),
        MODE_MSG(MM_SEND_0102, MsgSend0102),
        MODE_MSG(MM_GET_SKILLLEVEL, MsgGetSkillLevel),
        MODE_MSG(MM_NPC_INPUT_NUMBER, MsgNpcInputNumber),
        MODE_MSG(MM_SETILLUST, MsgSetIllust),
        MODE_MSG(MM_NAMEMENU, MsgNameMenu),
        MODE_MSG(MM_REQ_UPLOAD_EMBLEM, MsgReqUploadEmblem),
        MODE_MSG(MM_REQ_CHANGE_MEMBER_POSITIONS, MsgReqChangeMemberPositions),
        MODE_MSG(MM_REQ_CHANGE_POSITION_INFO, MsgReqChangePositionInfo),
        MODE_MSG(MM_REQ_GUILD_MASTER_CHECK, MsgReqGuildMasterCheck),
        MODE_MSG(MM_REQ_BREAK_GUILD, MsgReqBreakGuild),
        MODE_MSG(MM_REQ_GUILD_INFO, MsgReqGuildInfo),
        MODE_MSG(MM_REQ_GUILD_EMBLEM, MsgReqGuildEmblem),
        MODE_MSG(MM_SEND_0157, MsgSend0157),
        MODE_MSG(MM_LEAVE_GUILD, MsgLeaveGuild),
        MODE_MSG(MM_EXPEL_GUILD_MEMBER, MsgExpelGuildMember),
        MODE_MSG(MM_REQ_MAKE_GUILD, MsgReqMakeGuild),
        MODE_MSG(MM_SKILLLIST_SELECT, MsgSkillListSelect),
        MODE_MSG(MM_ANSWER_GUILD_INVITE, MsgAnswerGuildInvite),
        MODE_MSG(MM_INVITE_GUILD, MsgAskGuild),
        MODE_MSG(MM_CHAT_EMPTY, MsgChatEmpty),
        MODE_MSG(MM_REQ_CHATBAN, MsgReqChatBan),
        MODE_MSG(MM_REQ_GUILD_NOTICE, MsgReqGuildNotice),
        MODE_MSG(MM_REQ_ALLY_GUILD, MsgAskGuild),
        MODE_MSG(MM_ANSWER_ALLY_GUILD, MsgAnswerAllyGuild),
        MODE_MSG(MM_REQ_IDENTIFY, MsgReqIdentify),
        MODE_MSG(MM_QUAKE, MsgQuake),
        MODE_MSG(MM_REQ_USE_CARD, MsgReqUseCard),
        MODE_MSG(MM_REQ_INSERT_CARD, MsgReqInsertCard),
        MODE_MSG(MM_REQ_HOSTILE_GUILD, MsgReqHostileGuild),
        MODE_MSG(MM_REQEMBLEM, MsgReqEmblem),
        MODE_MSG(MM_REQ_DELETE_RELATION, MsgReqDeleteRelation),
        MODE_MSG(MM_REQ_QUIT, MsgReqQuit),
        MODE_MSG(MM_GUILD_CHAT, SendGuildChat),
        MODE_MSG(MM_REQ_MAKE_ITEM, MsgReqMakeItem),
        MODE_MSG(MM_USESKILL_GROUND_TEXT, MsgUseSkillGroundText),
        MODE_MSG(MM_REMOVE_OPTION2, MsgRemoveOption),
        MODE_MSG(MM_REMOVE_OPTION3, MsgRemoveOption),
        MODE_MSG(MM_BEGINDRAG_NAMEDITEM, MsgBeginDragNamedItem),
        MODE_MSG(MM_SETQUAKEVECTOR, MsgSetQuakeVector),
        MODE_MSG(MM_REQ_PICKUP, MsgReqPickup),
        MODE_MSG(MM_REQ_ACT, MsgReqAct),
        MODE_MSG(MM_REQ_MOVE, MsgReqMove),
        MODE_MSG(MM_REQ_CHANGE_DIR, MsgReqChangeDir),
        MODE_MSG(MM_NOTIFY_LOGINOUT, MsgNotifyLoginOut),
        MODE_MSG(MM_BACKTO_LOGIN, MsgBackToLogin),
        MODE_MSG(MM_REQ_RESET, MsgReqReset),
        MODE_MSG(MM_REQ_CHANGE_MAPTYPE, MsgReqChangeMapType),
        MODE_MSG(MM_REQ_HIDE, MsgReqHide),
        MODE_MSG(MM_RENAME_PET, MsgRenamePet),
        MODE_MSG(MM_SELECT_EGG, MsgSelectEgg),
        MODE_MSG(MM_SEND_01A8, MsgSend01A8),
        MODE_MSG(MM_PET_EMOTION, MsgPetEmotion),
        MODE_MSG(MM_REQ_TAMING, MsgReqTaming),
        MODE_MSG(MM_PET_COMMAND, MsgPetCommand),
        MODE_MSG(MM_CHATBAN_CANCEL, MsgChatBanByMenu),
        MODE_MSG(MM_CHATBAN_SET, MsgChatBanByMenu),
        MODE_MSG(MM_REQ_MAKE_ARROW, MsgReqMakeArrow),
        MODE_MSG(MM_SELECT_CART, MsgSelectCart),
        MODE_MSG(MM_REQ_REMOVE_BY_ID, MsgReqRemoveById),
        MODE_MSG(MM_REQ_SHIFT, MsgReqShift),
        MODE_MSG(MM_REQ_RECALL_BY_ID, MsgReqRecallById),
        MODE_MSG(MM_REQ_SUMMON, MsgReqSummon),
        MODE_MSG(MM_REQ_REMAINTIME, MsgReqRemainTime),
        MODE_MSG(MM_SELECT_SPELL, MsgSelectSpell),
        MODE_MSG(MM_NPC_INPUT_TEXT, MsgNpcInputText),
        MODE_MSG(MM_SHOUT_RANDOM_LINE, MsgShoutRandomLine),
        MODE_MSG(MM_ANSWER_MARRIAGE, MsgAnswerFamily),
        MODE_MSG(MM_REQ_MAKE_PARTY, MsgReqMakeParty),
        MODE_MSG(MM_REQ_DORIDORI, MsgReqDoriDori),
        MODE_MSG(MM_ADD_GUILDMARK, MsgAddGuildMark),
        MODE_MSG(MM_REMOVE_GUILDMARK, MsgRemoveGuildMark),
        MODE_MSG(MM_CLEAR_GUILDMARKS, MsgClearGuildMarks),
        MODE_MSG(MM_ANSWER_ADOPTION, MsgAnswerFamily),
        MODE_MSG(MM_REQ_REPAIR, MsgReqRepair),
        MODE_MSG(MM_ANSWER_FRIEND, MsgAnswerFriend),
        MODE_MSG(MM_REQ_DELETE_FRIEND, MsgReqDeleteFriend),
        MODE_MSG(MM_REQ_CHECK_NAME, MsgReqCheckName),
        MODE_MSG(MM_REQ_RC_NAME, MsgReqCheckName),
        MODE_MSG(MM_REQ_ADOPTION, MsgReqAdoption),
        MODE_MSG(MM_REQ_BLACKSMITH_RANK, MsgReqBlacksmithRank),
        MODE_MSG(MM_REQ_ALCHEMIST_RANK, MsgReqAlchemistRank),
        MODE_MSG(MM_REQ_REFINE, MsgReqRefine),
        MODE_MSG(MM_REQ_TAEKWON_RANK, MsgReqTaekwonRank),
        MODE_MSG(MM_HOMUN_COMMAND, MsgHomunCommand),
        MODE_MSG(MM_RENAME_HOMUN, MsgRenameHomun),
        MODE_MSG(MM_MERC_COMMAND, MsgMercCommand),
        MODE_MSG(MM_REQ_KILLER_RANK, MsgReqKillerRank),
        MODE_MSG(MM_HOMUN_AI_MESSAGE, MsgHomunAiMessage),
        MODE_MSG(MM_ANSWER_STARPLACE, MsgAnswerStarPlace),
        MODE_MSG(MM_REQ_MAIL_LIST, MsgReqMailList),
        MODE_MSG(MM_SEND_MAIL, MsgSendMail),
        MODE_MSG(MM_REQ_MAIL_ITEM_RESET, MsgReqMailItemReset),
        MODE_MSG(MM_REQ_OPEN_MAIL, MsgReqOpenMail),
        MODE_MSG(MM_MAIL_ATTACH_ITEM, MsgMailAttachItem),
        MODE_MSG(MM_REQ_DELETE_MAIL, MsgReqDeleteMail),
        MODE_MSG(MM_REQ_RETURN_MAIL, MsgReqReturnMail),
        MODE_MSG(MM_REQ_MAIL_ATTACHMENT, MsgReqMailAttachment),
        MODE_MSG(MM_AUCTION_RESETADD, MsgAuction024B),
        MODE_MSG(MM_AUCTION_SETITEM, MsgAuctionAddItem),
        MODE_MSG(MM_AUCTION_REGISTER, MsgAuctionRegister),
        MODE_MSG(MM_AUCTION_CANCEL, MsgAuction024E),
        MODE_MSG(MM_AUCTION_BID, MsgAuctionBid),
        MODE_MSG(MM_AUCTION_SEARCH, MsgAuctionSearch),
        MODE_MSG(MM_AUCTION_MYLIST, MsgAuction025C),
        MODE_MSG(MM_AUCTION_END, MsgAuction025D),
        MODE_MSG(MM_REQ_MAKE_ITEM_KIND, MsgReqMakeItemKind),
        MODE_MSG(MM_CLOSE_VENDINGWINDOWS, MsgCloseVendingWindows),
        MODE_MSG(MM_SEND_0279, MsgSend0279),
        MODE_MSG(MM_REQ_JOB_RANKING, MsgReqJobRanking),
        MODE_MSG(MM_REQ_JOB_RANKING2, MsgReqJobRanking2),
        MODE_MSG(MM_REQ_CASH_BUY, MsgReqShopList),
        MODE_MSG(MM_REQ_REBIRTH, MsgReqRebirth),
        MODE_MSG(MM_REQ_JOB_RANKING3, MsgReqJobRanking3),
        MODE_MSG(MM_SET_SHORTCUT, MsgSetShortcut),
        MODE_MSG(MM_SET_EQUIP_OPEN, MsgSetEquipOpen),
        MODE_MSG(MM_BATTLE_CHAT, SendBattleChat),
        MODE_MSG(MM_SEND_0443, MsgSend0443),
        MODE_MSG(MM_CHANGE_PARTY_OPTION, MsgChangePartyOption),
        MODE_MSG(MM_CHANGE_PARTY_LEADER, MsgChangePartyLeader),
        MODE_MSG(MM_OPEN_PARTY_RECRUIT, MsgOpenPartyRecruit),
        MODE_MSG(MM_REQ_SELL_MIX, MsgReqShopList),
        MODE_MSG(MM_REQ_SELL_MIX_CANCEL, MsgReqSellMixCancel),
        MODE_MSG(MM_OPEN_PARTY_BOOKING, MsgOpenPartyBooking),
        MODE_MSG(MM_CLOSE_BUYINGSTORE, MsgCloseBuyingStore),
        MODE_MSG(MM_REQ_OPENBUYINGSTORE, MsgReqOpenBuyingStore),
        MODE_MSG(MM_REQ_OPEN_BUYINGSTORE_OF, MsgReqOpenPlayerShop),
        MODE_MSG(MM_REQ_SELL_TO_BUYINGSTORE, MsgTradeWithPlayerShop),
        MODE_MSG(MM_REQ_ADD_FRIEND, MsgReqAddFriend),
        MODE_MSG(MM_REQ_QUEST_ACTIVE, MsgReqQuestActive),
        MODE_MSG(MM_REQ_MEMORIAL_DUN_COMMAND, MsgReqMemorialDunCommand),
        MODE_MSG(MM_REQ_WEAR_BOUND_EQUIP, MsgReqWearBoundEquip),
        MODE_MSG(MM_REQ_CASH_SHOP_OPEN, MsgReqCashShopOpen),
        MODE_MSG(MM_REQ_CASH_SHOP_CATEGORY, MsgReqCashShopCategory),
        MODE_MSG(MM_REQ_CASH_SHOP_CLOSE, MsgReqCashShopClose),
        MODE_MSG(MM_REQ_CASH_SHOP_PURCHASE, MsgReqCashShopPurchase),
        MODE_MSG(MM_REQ_STORE_SEARCH_FIND, MsgReqStoreSearchFind),
        MODE_MSG(MM_REQ_STORE_SEARCH_SHOW, MsgReqStoreSearchShow),
        MODE_MSG(MM_REQ_STORE_SEARCH_CLOSE, MsgReqStoreSearchClose),
        MODE_MSG(MM_REQ_STORE_SEARCH_MORE, MsgReqStoreSearchMore),
        MODE_MSG(MM_REQ_BOOKING_REGISTER, MsgReqBookingRegister),
        MODE_MSG(MM_REQ_BOOKING_SEARCH, MsgReqBookingSearch),
        MODE_MSG(MM_REQ_BOOKING_CANCEL, MsgReqBookingCancel),
        MODE_MSG(MM_REQ_BOOKING_JOBS, MsgReqBookingJobs),
    };
#undef MODE_MSG
};

namespace {

// A view, not a copy. The array behind it has static storage, so spans and entry pointers handed
// out stay valid for the whole run.
constexpr std::span<const ModeMsgEntry> kTable{ModeMsgBinding::kTable};

// Takes the highest id instead of trusting the last line, so the size of the index does not depend
// on the order check further down. Starting from 0 also keeps the size valid when the list is
// empty or holds a negative id.
constexpr int LastId() {
    int last = 0;
    for (const ModeMsgEntry& e : kTable) last = std::max(last, e.id);
    return last;
}

// Position + 1 of each id's entry, 0 for an id the table does not hold: the lookup is one
// index, as the switch's jump table was. A duplicate or negative id stops the build here.
constexpr auto BuildIndex() {
    // The braces zero the array, and 0 is what marks an id without an entry. Gaps between ids cost
    // two bytes each.
    std::array<uint16_t, LastId() + 1> index{};
    for (size_t i = 0; i < kTable.size(); ++i) {
        // Reaching a throw during constant evaluation is a compile error, which is how these
        // checks stop the build; nothing is thrown at run time. The sign test must come first,
        // because a negative id cast to size_t would index far outside the array.
        if (kTable[i].id < 0) throw "a mode message id is negative";
        if (index[static_cast<size_t>(kTable[i].id)] != 0) throw "a mode message id is listed twice";
        // The + 1 keeps the first line apart from an empty slot: its i is 0, so it is stored as 1.
        index[static_cast<size_t>(kTable[i].id)] = static_cast<uint16_t>(i + 1);
    }
    return index;
}
// Being constexpr is what forces BuildIndex to run in the compiler, and with it the two checks.
constexpr auto kIndex = BuildIndex();

// Compares neighbours and rejects equal ids as well as falling ones. A list of no or one line
// passes.
constexpr bool SortedById() {
    for (size_t i = 1; i < kTable.size(); ++i)
        if (kTable[i - 1].id >= kTable[i].id) return false;
    return true;
}
// Keeps the id order that ModeMsgTable promises its callers. The lookup does not need it, since it
// goes through kIndex.
static_assert(SortedById());

}  // namespace

std::span<const ModeMsgEntry> ModeMsgTable() { return kTable; }

// With MM_SETMOUSEPOINTER, id 4 on the second line, kIndex[4] holds 2 and the result is
// &kTable[1]. Null covers three cases: a negative id, one above the highest listed, and a gap
// between listed ids.
const ModeMsgEntry* FindModeMsgEntry(int id) {
    // Any int may be passed in, so the range is checked before the array is read.
    if (id < 0 || static_cast<size_t>(id) >= kIndex.size()) return nullptr;
    const uint16_t at = kIndex[static_cast<size_t>(id)];
    return at ? &kTable[at - 1u] : nullptr;
}
