// The game mode's mode message handler and the client-to-zone packets it sends.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "actor/game_actor.h"
#include "actor/map_objects.h"
#include "net/outbox.h"
#include "game/game_types.h"
#include "game/packet_fields.h"
#include "game/zone_packets.h"
#include "net/login_mode.h"
#include "net/tol_connection.h"
#include "platform/base/seam.h"
#include "platform/os/clock.h"
#include "session/chat_commands.h"
#include "session/guild_info.h"
#include "session/manner_filter.h"
#include "session/option_bits.h"
#include "session/session.h"
#include "session/session_seams.h"
#include "session/skill_info.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/ui_seams.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "world/game_object.h"
#include "world/view.h"
#include "world/world.h"
#include "render/sound_mgr.h"
#include "game/cmd_on_off.h"
#include "platform/base/bounded_map.h"

using tol::os::timeGetTime;

namespace {

// When the box in MsgConnectionLost returns this value the player stays where they are; any other
// answer leads back to the login screen.
constexpr int kStayAnswer = 210;
// Shown when a builder returned no packet for a list that does hold edits. The edits stay pending,
// so the player can send a smaller request.
constexpr const char* kTooManyGuildEdits = "Too many guild changes for one request: send fewer at a time.";
// Milliseconds. Throwing, wearing and dropping measure it from m_lastItemActionTime, while taking
// off measures it from m_lastTakeOffTime, so taking something off does not delay putting something
// on.
constexpr uint32_t kItemActionGateMs = 2000;
// Compared with a strict "greater than": 2500 ms after the last emotion a new one is still
// refused, and 2501 ms after it passes. The shop and chat room gates below are compared the same
// way, but Passed accepts the exact gate time.
constexpr uint32_t kEmotionGateMs = 2500;
constexpr uint32_t kShopGateMs = 1000;
constexpr uint32_t kChatRoomGateMs = 1000;
// Red sits in the low byte and blue in the high one, so 0xffff00, as used for the login notices,
// is cyan and not yellow.
constexpr uint32_t kRed = 0x0000FF;
constexpr int kGuildChatKind = 4;  // the chat window's guild tab

// Message arguments arrive as raw pointers that may be null. Passing them through here lets them
// go straight into std::string, strlen or strtoul. It returns the same pointer and copies nothing,
// so the result lives only as long as the argument.
const char* Text(const char* p) { return p ? p : ""; }

// A writer whose first field is the packet id.

void ChatLine(const std::string& text, uint32_t colour, int kind = 0, bool openFirst = false) {
    // The open message goes first, so that the chat window has handled it before the line is
    // added.
    if (openFirst) g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, text.c_str(), colour, kind);
}

// Asks only whether the manager has a window for this id; the show state that SetWindowShow
// changes is not looked at here.
bool IsOpen(int windowId) { return g_windowMgr.GetWindow(windowId) != nullptr; }

// The result of DeleteWindow is ignored, so the list may name windows that are not open at the
// moment.
void CloseWindows(std::initializer_list<int> ids) {
    for (int id : ids) g_windowMgr.DeleteWindow(id);
}

// The unsigned subtraction stays right when the millisecond clock wraps: with since = 0xFFFFFF00
// and a clock of 0x00000700 the difference is 0x800, or 2048 ms, which passes a gate of 2000.
bool Passed(uint32_t since, uint32_t gate) { return timeGetTime() - since >= gate; }

}  // namespace

// Reads the whole text file for the kind on each call and picks one random line from it. It
// returns false for an unknown kind, an unreadable file or a line number past the end, and `out`
// is then left as it was.
bool PickShoutLine(int kind, std::string& out) {
    if (kind != 0 && kind != 1) return false;
    std::string name = kind == 0 ? "DC_scream.txt" : "BA_frostjoke.txt";
    if (g_serviceType == ServiceType::Germany) name = "english\\" + name;
    std::string text;
    if (!ReadClientFile(name, text)) return false;
    // The number is 1 to 114 for kind 0 and 1 to 117 for kind 1. It counts carriage returns to
    // skip, so the text before the first one is never picked, and a file with fewer lines than the
    // range makes some draws fail. Keep the ranges in step with the files.
    const int n = kind == 0 ? std::rand() % 114 + 1 : std::rand() % 117 + 1;
    return PickLineAfterCarriageReturn(text, n, out);
}

// Returns the text that follows the n-th carriage return, up to the next one. For "a\r\nb\r\nc", n
// = 1 gives "b", n = 2 gives "c", n = 3 fails, and n = 0 gives the first line.
bool PickLineAfterCarriageReturn(const std::string& text, int n, std::string& out) {
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = text.find('\r', at);
        // Leaving before out.clear() keeps the caller's string untouched on failure.
        if (at == std::string::npos) return false;
        ++at;
    }
    // The last line may have no carriage return after it; npos then means that the line runs to
    // the end of the text.
    const size_t end = text.find('\r', at);
    out.clear();
    // Since lines are split at '\r' alone, the '\n' of a CR LF pair ends up at the start of the
    // next line and is dropped here, together with tabs.
    for (size_t i = at; i < (end == std::string::npos ? text.size() : end); ++i)
        if (text[i] != '\t' && text[i] != '\n') out += text[i];
    return true;
}

// An id outside the table is either idle (answered 0 here) or the base's.
int CGameMode::SendMsg(int msg, intptr_t a, intptr_t b, intptr_t c) {
    // The table is asked before the idle list, so an id found in both goes to its handler.
    // Handlers may call SendMsg again, as many below do, so a message can run nested inside
    // another one.
    if (const ModeMsgEntry* entry = FindModeMsgEntry(msg)) return entry->handler(*this, msg, a, b, c);
    // Idle ids must be caught before the last line, or the base class would get to act on them.
    for (int idle : kIdleModeMessages)
        if (msg == idle) return 0;
    return CMode::SendMsg(msg, a, b, c);
}

// ---- The handlers of SendMsg, in the order of the ids' families ----

void CGameMode::MsgConnectionLost() {
    // One clock reading serves both time stamps, so the leaving and the waiting state start at the
    // same moment.
    const uint32_t now = timeGetTime();
    m_leavingMap = 1;
    m_leavingMapTime = now;
    m_waitingForServer = 1;
    m_waitStartTime = now;
    // The flags are set and the connection is closed before the box opens, because ErrorMsg
    // returns only with the player's answer and the mode must already be in its waiting state by
    // then.
    GetTolConnection()->Disconnect();
    if (g_windowMgr.ErrorMsg(MsgStr(2), 0, 0, false, 0, kMessageCaption) != kStayAnswer) SendMsg(MM_BACKTO_LOGIN);
}

// Hands out a pointer to the mode's own name, not a copy, so the caller should read it before the
// map changes. The result is 1 on success and 0 when there is nowhere to store the pointer.
int CGameMode::MsgGetWorldName(const char** name) {
    if (!name) return 0;
    *name = m_rswName;
    return 1;
}

void CGameMode::MsgContactNpc(const ContactNpcRequest* npc) {
    const uint32_t now = timeGetTime();
    if (!npc) return;
    // The walk is stopped before the contact is sent. This also happens when the check on the job
    // below drops the contact.
    if (CPlayer* player = Player()) player->SendMsg(nullptr, AM_PLAYER_HALT);
    // For this job the contact counts as leaving the map. The first click sets m_leavingMap and
    // sends; a second click finds the flag set and returns, so only one contact packet goes out.
    if (npc->job == 45) {
        if (m_leavingMap) return;
        m_leavingMap = 1;
        m_leavingMapTime = now;
    }
    GetOutbox().Send(BuildContactNpc(npc->npcId, npc->clickKind));
}

// An aid already in the map gets its cell overwritten, so the same message serves for adding and
// for moving.
void CGameMode::MsgAddActorCell(uint32_t aid, int32_t x, int32_t y) { m_actorCellMap[aid] = {x, y}; }

void CGameMode::MsgRemoveActorCell(uint32_t aid) { m_actorCellMap.erase(aid); }

void CGameMode::MsgReqDisconnectCharacter(uint32_t aid) { GetOutbox().Send(BuildDisconnectCharacter(aid)); }

void CGameMode::MsgReqDisconnectAll() { GetOutbox().Send(BuildDisconnectAllCharacter()); }

// Index 0 means no item. A pending throw or a pending item use blocks the request, since each of
// the two flags is tested by both MsgReqThrowItem and MsgUseItem.
void CGameMode::MsgReqThrowItem(intptr_t index, uint16_t count) {
    const bool alive = !m_isPlayerDead;
    if (Passed(m_lastItemActionTime, kItemActionGateMs) && !m_waitUseItem && !m_waitThrowItem && index != 0 && alive) {
        m_waitThrowItem = 1;
        GetOutbox().Send(BuildItemThrow(static_cast<uint16_t>(index), count));
    }
    // The drag ends whether or not the throw was sent, so a refused throw does not leave the item
    // hanging on the pointer.
    SendMsg(MM_ENDDRAG);
}

// Source 0 is the state "nothing dragged", which DropDrag tests first. The count window is hidden
// and not deleted, because DropDrag shows it again by its id.
void CGameMode::MsgEndDrag() {
    m_drag.source = 0;
    m_drag.index = 0;
    m_drag.count = 0;
    g_windowMgr.SetWindowShow(WID_ITEMDROPCNTWND, false);
}

// Gets the amount for a stack from which DropDrag wanted a count. The item's index is still in
// m_drag, because DropDrag leaves the drag running in that case; it is passed by value, so the
// reset at the end of the throw does not disturb it.
void CGameMode::MsgDropAmount(intptr_t amount) { SendMsg(MM_REQ_THROW_ITEM, m_drag.index, amount); }

void CGameMode::MsgNpcNext(uint32_t npcId) { GetOutbox().Send(BuildReqNextScript(npcId)); }

void CGameMode::MsgNpcChoose(uint8_t choice, uint32_t npcId) { GetOutbox().Send(BuildChooseMenu(npcId, choice)); }

void CGameMode::MsgRestart(uint8_t kind) { GetOutbox().Send(BuildRestart(kind)); }

void CGameMode::MsgSetMousePointer(intptr_t x, intptr_t y, intptr_t data) {
    if (m_mousePointer) {
        // The pointer actor receives the address of this local array, so it has to take the two
        // coordinates out during the call and must not keep the pointer.
        const float at[2] = {static_cast<float>(x), static_cast<float>(y)};
        m_mousePointer->SendMsg(nullptr, AM_POINTER_SHOW, reinterpret_cast<intptr_t>(at), data);
    }
}

void CGameMode::MsgMousePointerMsg(intptr_t value) {
    if (m_mousePointer) m_mousePointer->SendMsg(nullptr, AM_POINTER_HIDE, value);
}

// Releasing the button also drops the hovered and the locked actor, so that neither of them
// carries over to the next press.
void CGameMode::MsgSetLButtonHold(int32_t held) {
    m_lButtonHeld = held;
    if (!m_lButtonHeld) m_hoverAid = m_lockAid = 0;
}

void CGameMode::MsgUseItem(intptr_t index) {
    const bool alive = !m_isPlayerDead;
    if (IsOpen(WID_EXCHANGEWND)) {
        ChatLine(MsgStr(1699), kRed);
    } else if (!m_waitUseItem && !m_waitThrowItem && index != 0 && alive && !IsConcealBit1(g_session.m_option) &&
               g_session.m_bodyState != 4 && g_session.m_bodyState != 1) {
        // The request carries an inventory index, so the item's id has to be looked up for the
        // sitting rule below.
        const int itemId = g_session.GetInventoryItem(static_cast<int>(index)).GetItemId();
        // These five items are refused while the player sits. The return comes before
        // m_waitUseItem is set; otherwise the refused attempt would block later uses while no
        // answer is on its way.
        if (IsPlayerSitting() && (itemId == 601 || itemId == 602 || itemId == 611 || itemId == 605 || itemId == 606)) {
            ChatLine(MsgStr(663), kRed);
            return;
        }
        // Set before sending, so that a second click is dropped until the flag is cleared again.
        // The same flag holds back throws.
        m_waitUseItem = 1;
        GetOutbox().Send(BuildUseItem(static_cast<uint16_t>(index), static_cast<uint32_t>(g_session.m_aid)));
    }
}

// Shares m_waitStatusAnswer with MsgReqStatusUp: while one of the two requests waits, a further
// one of either kind is dropped and not queued.
void CGameMode::MsgReqStatus() {
    const bool alive = !m_isPlayerDead;
    if (!m_waitStatusAnswer) {
        m_waitStatusAnswer = 1;
        if (alive) GetOutbox().Send(BuildStatusRequest());
    }
}

void CGameMode::MsgReqStatusUp(uint16_t statusId, uint8_t amount) {
    const bool alive = !m_isPlayerDead;
    if (!m_waitStatusAnswer) {
        m_waitStatusAnswer = 1;
        if (alive) GetOutbox().Send(BuildStatusChange(statusId, amount));
    }
}

void CGameMode::MsgReqEmotion(uint8_t emotion) {
    const uint32_t now = timeGetTime();
    // Two conditions guard this: the previous emotion must have been reported done through
    // MsgEmotionDone, and the time gate must have run out. Either one alone holds the request
    // back.
    if (!m_waitEmotion && now - m_lastEmotionTime > kEmotionGateMs) {
        m_lastEmotionTime = now;
        m_waitEmotion = 1;
        GetOutbox().Send(BuildReqEmotion(emotion));
    }
}

void CGameMode::MsgReqUserCount() {
    if (g_serviceType != ServiceType::China && g_serviceType != ServiceType::Malaysia &&
        g_serviceType != ServiceType::Singapore)
        GetOutbox().Send(BuildReqUserCount());
}

void CGameMode::MsgEmotionDone() { m_waitEmotion = 0; }

// MM_REQ_BUY, MM_REQ_SELL, MM_REQ_CASH_BUY and MM_REQ_SELL_MIX: the cash purchase's
// points and the mixed sale's value come in `value`.
void CGameMode::MsgReqShopList(ModeMsgId msg, uint32_t value) {
    const bool alive = !m_isPlayerDead;
    // The shop windows close before the list is checked, so they go away even when nothing is
    // bought or sold.
    if (msg == MM_REQ_BUY) CloseWindows({WID_ITEMSHOPWND, WID_ITEMPURCHASEWND});
    if (msg == MM_REQ_SELL) CloseWindows({WID_ITEMSHOPWND, WID_ITEMSELLWND});
    // A reference to the session's own list and not a copy: the packet has to be built before
    // ClearShopLists empties it.
    const std::list<ITEM_INFO>& list =
        (msg == MM_REQ_BUY || msg == MM_REQ_CASH_BUY) ? g_session.m_purchaseList : g_session.m_sellList;
    // A dead player or an empty list ends the deal: both lists are dropped and nothing is sent.
    if (list.empty() || !alive) {
        g_session.ClearShopLists();
        return;
    }
    // The last branch stands for MM_REQ_SELL_MIX, so a new message routed to this handler needs a
    // branch of its own. The `true` there marks a real sale; MsgReqSellMixCancel sends the same
    // packet type with `false` and no items.
    std::vector<uint8_t> packet = msg == MM_REQ_BUY        ? BuildPurchaseList(list)
                                  : msg == MM_REQ_SELL     ? BuildSellList(list)
                                  : msg == MM_REQ_CASH_BUY ? BuildCashPurchaseList(list, value)
                                                           : BuildSellMixList(list, value, true);
    // A list too long for one packet stays, so the player can shorten it.
    if (packet.empty()) return;
    GetOutbox().Send(packet);
    g_session.ClearShopLists();
}

// The deal type is 1 for buying and 0 for selling, as MsgSelectSell sends it. A dead player gets
// no shop.
void CGameMode::MsgSelectBuy(uint32_t npcId) {
    if (!m_isPlayerDead) GetOutbox().Send(BuildAckSelectDealType(npcId, 1));
}

void CGameMode::MsgSelectSell(uint32_t npcId) {
    if (!m_isPlayerDead) GetOutbox().Send(BuildAckSelectDealType(npcId, 0));
}

void CGameMode::MsgCloseShopWindows() {
    // DropDrag refuses to put items on the ground while this flag is set, so closing the windows
    // has to reset it as well.
    m_npcDialogBusy = 0;
    CloseWindows({WID_SAYDIALOGWND, WID_CHOOSEWND, WID_CHOOSESELLBUYWND, WID_ITEMSHOPWND, WID_ITEMPURCHASEWND,
                  WID_ITEMSELLWND, WID_MERCHANTITEMSHOPWND, WID_MERCHANTITEMPURCHASEWND, WID_ITEMCOLLECTIONWND,
                  WID_ITEMPARAMCHANGEDISPLAYWND, WID_BUYINGSTOREITEMSHOPWND, WID_BUYINGSTOREITEMSELLWND,
                  WID_BUYINGSTOREMIRRORSELLLISTWND});
    // An empty name makes MsgSetIllust clear the picture; the place is set to -1 with it.
    SendMsg(MM_SETILLUST, reinterpret_cast<intptr_t>(""), -1);
}

void CGameMode::MsgTogglePlayerGauge() {
    if (m_playerGauge) {
        // The member is set to null along with the removal. It is what tells the next call to
        // build a new gauge.
        g_windowMgr.RemoveWindow(m_playerGauge);
        m_playerGauge = nullptr;
    } else {
        auto* gauge = new UIPlayerGage();
        gauge->Create(60, 9);
        // The gauge gets the addresses of the session's numbers and not their values, so it can
        // read the current HP and SP at any time without being told of changes.
        gauge->SetHp(&g_session.m_hp, &g_session.m_maxHp);
        gauge->SetSp(&g_session.m_sp, &g_session.m_maxSp);
        g_windowMgr.AddWindowBottom(gauge);
        // The member is set before PlacePlayerGauge runs, as that call takes no argument and works
        // on the mode's own state.
        m_playerGauge = gauge;
        PlacePlayerGauge();
    }
}

// MM_REQ_CREATE_CHATROOM and MM_REQ_CHANGE_CHATROOM.
void CGameMode::MsgReqChatRoom(ModeMsgId msg, const ChatRoomInfo* room) {
    // Changing a room needs its window to be open, while creating one does not.
    if (!room || (msg == MM_REQ_CHANGE_CHATROOM && !IsOpen(WID_CHATROOMWND))) return;
    // The mode keeps its own copy, so the caller's record is needed only during the call.
    // MsgReqExitChatRoom wipes the password in this copy.
    m_chatRoomInfo = *room;
    // Creating and changing share one layout and differ only in the packet id: 0x00d5 creates and
    // 0x00de changes.
    GetOutbox().Send(BuildChatRoom(msg == MM_REQ_CREATE_CHATROOM ? 0x00d5 : 0x00de, m_chatRoomInfo));
}

void CGameMode::MsgReqEnterChatRoom(uint32_t roomId, const char* typed) {
    const uint32_t now = timeGetTime();
    // A request left unanswered stops counting as pending after the gate. Asked at 5000, a second
    // click at 5900 is ignored, while one at 6001 clears the flag and sends again.
    if (now - m_lastChatRoomJoinTime > kChatRoomGateMs) m_isChatRoomRequestPending = 0;
    if (!IsOpen(WID_CHATROOMWND) && !m_isChatRoomRequestPending) {
        m_isChatRoomRequestPending = 1;
        m_lastChatRoomJoinTime = now;
        GetOutbox().Send(BuildReqEnterChatRoom(roomId, typed));
    }
}

void CGameMode::MsgReqChatRoomOwner(const char* name, uint32_t role) {
    GetOutbox().Send(BuildChatRoomRoleChange(role, Text(name)));
}

void CGameMode::MsgReqChatRoomExpel(const char* name) { GetOutbox().Send(BuildChatRoomExpel(Text(name))); }

void CGameMode::MsgReqExitChatRoom() {
    if (IsOpen(WID_CHATROOMWND)) {
        GetOutbox().Send(BuildExitChatRoom());
        // The room's password is not kept past the room.
        ClearSecret(m_chatRoomInfo.second.data(), m_chatRoomInfo.second.size());
        // clear() only sets the length to zero and can leave the characters in memory, which is
        // why the wipe has to come first.
        m_chatRoomInfo.second.clear();
    }
}

void CGameMode::MsgReqDeal(uint32_t aid) {
    if (g_serviceType == ServiceType::Indonesia && IsOpen(WID_EXCHANGEACCEPTWND)) {
        ChatLine(MsgStr(72), kRed, 0, true);
        return;
    }
    // Shop windows and a half-filled shop list must not stay open beside a trade, so both go
    // before the request. This happens even if the name below turns out to be unknown.
    SendMsg(MM_CLOSE_SHOPWINDOWS);
    g_session.ClearShopLists();
    const std::string name = GetActorName(aid);
    // Without a name there is no request, and the partner's name kept from before stays as it is.
    if (!name.empty()) {
        m_dealPartnerName = name;
        GetOutbox().Send(BuildReqExchangeItem(aid));
    }
}

void CGameMode::MsgAnswerDeal(uint8_t answer) {
    SendMsg(MM_CLOSE_SHOPWINDOWS);
    g_session.ClearShopLists();
    GetOutbox().Send(BuildAckExchangeItem(answer));
}

// Takes one item at a time: m_isDealAddPending drops further ones while an answer is due. Index 0
// skips the checks for a duplicate and for a full deal, so it can still be sent when all places
// are taken.
void CGameMode::MsgAddDealItem(intptr_t index, int32_t amount) {
    if (index != 0 && g_session.IsInDeal(static_cast<int>(index))) {
        ChatLine(MsgStr(51), kRed, 0, true);
    } else if (g_session.IsDealFull() && index != 0) {
        ChatLine(MsgStr(297), kRed, 0, true);
    } else if (!m_isDealAddPending) {
        m_isDealAddPending = 1;
        // The packet is not remembered, so the amount is stored here for when the answer comes in.
        m_pendingDealAmount = amount;
        GetOutbox().Send(BuildAddExchangeItem(static_cast<uint16_t>(index), static_cast<uint32_t>(amount)));
    }
}

void CGameMode::MsgDealConfirm() { GetOutbox().Send(BuildConcludeExchangeItem()); }

void CGameMode::MsgDealCancel() { GetOutbox().Send(BuildCancelExchangeItem()); }

void CGameMode::MsgDealExecute() { GetOutbox().Send(BuildExecExchangeItem()); }

void CGameMode::MsgMoveToStorage(uint16_t index, uint32_t count) {
    GetOutbox().Send(BuildMoveItemToStorage(index, count));
}

void CGameMode::MsgMoveFromStorage(uint16_t index, uint32_t count) {
    GetOutbox().Send(BuildMoveItemFromStorage(index, count));
}

void CGameMode::MsgCloseStorage() { GetOutbox().Send(BuildCloseStorage()); }

// Sends nothing itself: it stores the name and opens the settings window, and MsgReqMakeParty
// later sends the name with the chosen options. If the player already has a party, the call does
// nothing and shows no message.
void CGameMode::MsgMakeParty(const char* name) {
    if (g_session.GetMapTypeFlag3()) {
        ChatLine(MsgStr(1387), 0x6e96ff);
    } else if (!g_session.m_partyMemberList.empty()) {
    } else if (std::strlen(Text(name)) > 23) {
        g_windowMgr.ErrorMsg(MsgStr(531), 0, 0, false, 0, kMessageCaption);
    } else {
        // An open settings window is removed first, and the name is stored before the new one is
        // made, so that the window starts with the new name already in place.
        g_windowMgr.DeleteWindow(WID_PARTYSETTINGWND);
        g_newPartyName = Text(name);
        g_windowMgr.MakeWindow(WID_PARTYSETTINGWND);
    }
}

void CGameMode::MsgInvitePartyByName(const char* name) {
    // The limit is in bytes and not in letters: a name of 12 double-byte characters is 24 bytes
    // long and is refused.
    if (std::strlen(Text(name)) > 23)
        g_windowMgr.ErrorMsg(MsgStr(531), 0, 0, false, 0, kMessageCaption);
    else
        GetOutbox().Send(BuildPartyInviteByName(Text(name)));
}

void CGameMode::MsgAnswerPartyInvite(uint32_t partyId, bool accept) {
    // Accepting opens the group window and refusing forgets the party name; the answer is sent in
    // both cases.
    if (accept)
        g_windowMgr.MakeWindow(WID_MESSENGERGROUPWND);
    else
        g_newPartyName.clear();
    GetOutbox().Send(BuildPartyInviteAnswer(partyId, accept ? 1 : 0));
}

void CGameMode::MsgLeaveParty() { GetOutbox().Send(BuildReqLeaveParty()); }

void CGameMode::MsgExpelPartyMember(const char* name) {
    // Only the leader can expel. The message brings a name, but the packet also needs the account
    // id, so the name is looked up in the member list; a name not in it sends nothing.
    if (g_session.m_isPartyLeader) {
        for (const PartyMemberInfo& m : g_session.m_partyMemberList)
            if (m.m_name == Text(name)) {
                GetOutbox().Send(BuildReqExpelPartyMember(static_cast<uint32_t>(m.m_aid), m.m_name));
                break;
            }
    }
}

void CGameMode::MsgAddPartyMark(uint32_t aid, int32_t x, int32_t y) {
    // Stays 0 for an aid that is not in the member list; the mark is set all the same. An existing
    // mark for the aid is replaced.
    uint32_t colour = 0;
    for (const PartyMemberInfo& m : g_session.m_partyMemberList)
        if (static_cast<uint32_t>(m.m_aid) == aid) colour = m.m_color;
    m_partyMarkMap[aid] = {x, y, colour};
}

void CGameMode::MsgRemovePartyMark(uint32_t aid) { m_partyMarkMap.erase(aid); }

void CGameMode::MsgClearPartyMarks() { m_partyMarkMap.clear(); }

void CGameMode::MsgReqSkillUp(uint16_t skillId) {
    m_skillUpSent = 1;
    GetOutbox().Send(BuildUpgradeSkillLevel(skillId));
}

void CGameMode::MsgUseSkillGround(const GroundSkillRequest* r) {
    if (!r) return;
    // Level 0 stands for "as high as learned": with a skill learned at 7, a request of 0 sends 7
    // and a request of 3 sends 3.
    const int level = r->level ? r->level : g_session.GetPlayerSkill(r->skillId).m_level;
    GetOutbox().Send(BuildUseSkillToGround(static_cast<uint16_t>(level), static_cast<uint16_t>(r->skillId),
                                           static_cast<uint16_t>(r->x), static_cast<uint16_t>(r->y)));
}

// A pending kind of 0 means that no target is awaited. m_pendingSkillAux is left alone, as
// SetSkillTarget writes it again with the next skill record.
void CGameMode::MsgCancelSkillTarget() {
    m_pendingSkill = 0;
    m_pendingSkillId = 0;
    m_pendingSkillLevel = 0;
    g_shiftTargetAimed = 0;
}

void CGameMode::MsgStopAttack() { GetOutbox().Send(BuildStopAttack()); }

void CGameMode::MsgSelectWarpPoint(const char* map, uint16_t skillId) {
    GetOutbox().Send(BuildSelectWarpPoint(skillId, Text(map)));
}

void CGameMode::MsgReqMemo() { GetOutbox().Send(BuildRememberWarpPoint()); }

// MM_CART_TO_INVENTORY_PUT, MM_CART_TO_INVENTORY_GET, MM_STORAGE_TO_CART and
// MM_CART_TO_STORAGE: four consecutive ids for four consecutive packets.
void CGameMode::MsgCartMove(ModeMsgId msg, uint16_t index, uint32_t count) {
    using Builder = std::vector<uint8_t> (*)(uint16_t, uint32_t);
    // The order must match that of the four message ids, because the handler picks the builder by
    // the distance from the first id. MM_STORAGE_TO_CART is 2 above it and gets the third builder.
    static constexpr Builder kBuilders[] = {BuildMoveItemToCart, BuildMoveItemFromCart, BuildMoveItemStorageToCart,
                                            BuildMoveItemCartToStorage};
    // The index is not checked, so only those four consecutive ids may be routed here.
    GetOutbox().Send(kBuilders[msg - MM_CART_TO_INVENTORY_PUT](index, count));
}

// MM_REMOVE_OPTION, MM_REMOVE_OPTION2 and MM_REMOVE_OPTION3.
void CGameMode::MsgRemoveOption() { GetOutbox().Send(BuildReqRemoveOption()); }

void CGameMode::MsgCloseVending() { GetOutbox().Send(BuildReqCloseVending()); }

void CGameMode::MsgReqOpenStore(const char* title, bool open) {
    // The title is kept in the mode as well as sent. The item list serves only this one packet and
    // is emptied after it has been built.
    m_shopTitle = Text(title);
    GetOutbox().Send(BuildOpenVending(m_shopTitle, open, g_session.m_shopMakeList));
    g_session.m_shopMakeList.clear();
}

// MM_REQ_BUY_FROM_VENDOR and MM_REQ_SELL_TO_BUYINGSTORE.
void CGameMode::MsgTradeWithPlayerShop(ModeMsgId msg, uint32_t ownerAid, uint32_t storeId) {
    // The request is built from this copy, which remains when the purchase list itself changes
    // later. With an empty purchase list the copy is emptied too, and nothing is sent.
    g_session.m_vendorPurchaseCopy = g_session.m_vendorPurchaseList;
    if (!g_session.m_vendorPurchaseCopy.empty()) {
        std::vector<uint8_t> p = msg == MM_REQ_BUY_FROM_VENDOR
                                     ? BuildVendorPurchase(ownerAid, storeId, g_session.m_vendorPurchaseCopy)
                                     : BuildSellToBuyingStore(ownerAid, storeId, g_session.m_vendorPurchaseCopy);
        // The builder gives back an empty packet when it cannot make a valid one from the list;
        // that must not reach the outbox.
        if (!p.empty()) GetOutbox().Send(p);
    }
}

// MM_REQ_OPEN_VENDOR and MM_REQ_OPEN_BUYINGSTORE_OF.
void CGameMode::MsgReqOpenPlayerShop(ModeMsgId msg, uint32_t ownerAid) {
    const uint32_t now = timeGetTime();
    // A click on the player's own shop does nothing.
    if (ownerAid == static_cast<uint32_t>(g_session.m_aid)) return;
    if (IsOpen(msg == MM_REQ_OPEN_VENDOR ? WID_MERCHANTITEMSHOPWND : WID_BUYINGSTOREITEMSHOPWND)) return;
    // Both kinds of shop share one time stamp, so opening a vendor also delays opening a buying
    // store for a second. A refused click does not move the stamp.
    if (now - m_lastShopOpenTime > kShopGateMs) {
        m_lastShopOpenTime = now;
        GetOutbox().Send(msg == MM_REQ_OPEN_VENDOR ? BuildReqVendorItemList(ownerAid)
                                                   : BuildReqBuyingStoreItemList(ownerAid));
    }
}

void CGameMode::MsgReqAddFriend(const char* name) { GetOutbox().Send(BuildAddFriend(name ? name : "")); }

void CGameMode::MsgReqQuestActive(int32_t questId, bool active) { GetOutbox().Send(BuildQuestActive(questId, active)); }

void CGameMode::MsgReqMemorialDunCommand(int state) { GetOutbox().Send(BuildMemorialDunCommand(state)); }

void CGameMode::MsgReqWearBoundEquip(uint16_t index, uint16_t location) {
    GetOutbox().Send(BuildReqWearEquip(index, location));
}

void CGameMode::MsgReqCashShopOpen() { GetOutbox().Send(BuildCashShopClose()); }

void CGameMode::MsgReqCashShopCategory(uint16_t category) { GetOutbox().Send(BuildCashShopCategory(category)); }

void CGameMode::MsgReqCashShopClose() { GetOutbox().Send(BuildCashShopLeave()); }

void CGameMode::MsgReqCashShopPurchase(const CashShopPurchaseRequest* request) {
    // Both the request and the cart it points to are needed. The cart is read during the call
    // only.
    if (request && request->cart) GetOutbox().Send(BuildCashShopPurchase(*request->cart, request->freeCash));
}

int CGameMode::MsgReqStoreSearchFind(const StoreSearchFindRequest* request) {
    if (!request) return 0;
    std::vector<uint8_t> packet = BuildStoreSearchFind(request->storeType, request->maxPrice, request->minPrice,
                                                       request->itemIds, request->cardIds);
    // Result 1 tells the caller that the search has too many ids for one packet and that nothing
    // was sent. Result 0 covers both a sent search and a missing request.
    if (packet.size() > kMaxZoneListPacket) return 1;
    GetOutbox().Send(std::move(packet));
    return 0;
}

void CGameMode::MsgReqStoreSearchShow(const StoreSearchShowRequest* request) {
    if (request) GetOutbox().Send(BuildStoreSearchShow(request->ownerAid, request->storeId, request->itemId));
}

void CGameMode::MsgReqStoreSearchClose() { GetOutbox().Send(BuildStoreSearchClose()); }

void CGameMode::MsgReqStoreSearchMore() { GetOutbox().Send(BuildStoreSearchMore()); }

void CGameMode::MsgReqBookingRegister(const BookingRegisterRequest* request) {
    if (request) GetOutbox().Send(BuildBookingRegister(request->level, request->mapCode, request->jobs));
}

void CGameMode::MsgReqBookingSearch(const BookingSearchRequest* request) {
    if (request)
        GetOutbox().Send(BuildBookingSearch(request->level, request->mapCode, request->job, request->lastIndex));
}

void CGameMode::MsgReqBookingCancel() { GetOutbox().Send(BuildBookingCancel()); }

void CGameMode::MsgReqBookingJobs(const PartyBookingJobs* jobs) {
    if (jobs) GetOutbox().Send(BuildBookingJobs(*jobs));
}

// Puts a skill's name as a chat line over its caster. Most skills give "Name !!"; a few stay
// silent and three have wordings of their own.
void CGameMode::MsgSkillShout(intptr_t skillId, CGameObject* caster, intptr_t targetAid) {
    if (skillId == 389 || skillId == 2290 || skillId == 2342 || skillId < 0 || targetAid < 0 || !caster) return;
    if (skillId == 318 || skillId == 326 || skillId == 492) return;
    std::string text;
    // These two address the target: its name comes first, followed by a line from the message
    // table instead of the skill's name.
    if (skillId == 334 || skillId == 335) {
        text = GetActorName(static_cast<uint32_t>(targetAid)) + " !!  " + MsgStr(759);
    } else if (skillId == 336) {
        // The name comes from a fixed-size field, so its size is passed along to bound the read.
        text = FieldText(reinterpret_cast<const uint8_t*>(m_skillShoutName), sizeof m_skillShoutName) + " !!  " +
               GetSkillName(static_cast<int>(skillId));
        if (g_serviceType == ServiceType::Korea) text += " \xA2\xBD";  // " ♡"
    } else {
        text = GetSkillName(static_cast<int>(skillId)) + " !!";
    }
    // The text is a local string, so the caster has to take what it needs from the pointer before
    // this call returns.
    caster->SendMsg(nullptr, AM_CHAT, reinterpret_cast<intptr_t>(text.c_str()));
}

void CGameMode::MsgWearArrow(uint16_t index, uint16_t location) {
    const uint32_t now = timeGetTime();
    if (Passed(m_lastItemActionTime, kItemActionGateMs) && !m_isPlayerDead) {
        // The same stamp as in ReqWearEquip: after an arrow is put on, other equipment has to wait
        // out the gate, and the other way round.
        m_lastItemActionTime = now;
        GetOutbox().Send(BuildReqWearEquip(index, location));
    }
}

void CGameMode::MsgBgmApply() {
    if (g_session.m_isBgmOn)
        ReplayMapBgm();
    else
        g_soundMgr.StopStream();
}

void CGameMode::MsgQuake(intptr_t duration) {
    // The duration is mapped in three steps: 1 stays 1, other values below 650 become 0, and the
    // rest pass unchanged. So 300 gives 0 and 650 gives 650.
    if (m_view)
        m_view->StartQuake(1, duration == 1 ? 1 : duration < 650 ? 0 : static_cast<int>(duration), 1.0f, 0.24f, 0.2f);
}

void CGameMode::MsgSetQuakeVector(const float* x, const float* y, const float* z) {
    if (m_view && x && y && z) m_view->SetQuakeVector(*x, *y, *z);
}

void CGameMode::MsgQuitRequest() { SendMsg(MM_REQ_QUIT); }

void CGameMode::MsgNpcClose(uint32_t npcId) {
    // Ends the dialog on this side at once, without waiting for the server; the flag has to go, or
    // DropDrag would go on refusing to drop items.
    m_npcDialogBusy = 0;
    CloseWindows({WID_SAYDIALOGWND, WID_CHOOSEWND});
    GetOutbox().Send(BuildCloseDialog(npcId));
}

void CGameMode::MsgReqItemMonster(const char* name) {
    if (name) GetOutbox().Send(BuildItemCreate(Text(name)));
}

void CGameMode::MsgReqMapMove(const char* map, uint16_t x, uint16_t y) {
    GetOutbox().Send(BuildMoveToMap(Text(map), x, y));
}

// MM_SKILLLEVEL_UP and MM_SKILLLEVEL_DOWN: `steps` the other way for down.
void CGameMode::MsgSkillLevelStep(ModeMsgId msg, intptr_t steps) {
    // Only skills with a choice of level react to the step; for the others the pending level stays
    // at what SetSkillTarget chose.
    if (IsLevelUseSkill(m_pendingSkillId)) {
        const int most = g_session.GetPlayerSkill(m_pendingSkillId).m_level;
        const int step = static_cast<int>(msg == MM_SKILLLEVEL_UP ? steps : -steps);
        // Holds the level between 1 and the learned one. With 10 learned and 5 pending, 7 steps up
        // give 10 and 7 steps down give 1. The lower bound is applied last, so even a learned
        // level of 0 gives 1.
        m_pendingSkillLevel = std::max(1, std::min(m_pendingSkillLevel + step, most));
    }
}

int CGameMode::MsgGetPendingSkill() { return m_pendingSkill; }

void CGameMode::MsgSend0102(uint32_t value) { GetOutbox().Send(Build0102(value)); }

int CGameMode::MsgGetSkillLevel() { return m_pendingSkillLevel; }

void CGameMode::MsgNpcInputNumber(uint32_t npcId, int32_t number) {
    // The number is sent only while the NPC is still among the known actors; an input box that
    // outlives its NPC sends nothing.
    if (ActorByAid(npcId)) GetOutbox().Send(BuildInputEditDlg(npcId, number));
}

void CGameMode::MsgSetIllust(const char* picture, int32_t place) {
    // The place is stored even if the name is rejected below, in which case the picture is simply
    // empty.
    m_illustPlace = place;
    std::string name = Text(picture);
    // The name comes from a packet: only a plain picture name is kept.
    if (!name.empty() && !IsPlainPictureName(name)) name.clear();
    // A name without the ending gets one, so "face_01" becomes "face_01.bmp". An empty name must
    // stay empty, because it stands for no picture.
    if (!name.empty() && name.find(".bmp") == std::string::npos && name.find(".BMP") == std::string::npos)
        name += ".bmp";
    m_illustName = name;
}

void CGameMode::MsgNameMenu(const char* name) {
    m_menuTargetName = Text(name);
    m_menuCommands = {11, 21};
}

void CGameMode::MsgReqUploadEmblem(const uint8_t* data, intptr_t size) {
    // A negative size has to be refused before the cast, since -1 would turn into a huge size_t.
    if (g_guildInfo.m_isMaster && size >= 0) GetOutbox().Send(BuildEmblemUpload(data, static_cast<size_t>(size)));
}

namespace {

// Edits too many for one packet are kept for a smaller send, and the player is told.
bool KeepTooManyGuildEdits(const std::vector<uint8_t>& packet, size_t edits) {
    // An empty packet counts as a failure only when there were edits to send. True tells the
    // caller to keep its list and not to send.
    if (!packet.empty() || edits == 0) return false;
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, kTooManyGuildEdits, 0x0000FF, 4);
    return true;
}

}  // namespace

void CGameMode::MsgReqChangeMemberPositions() {
    if (!g_guildInfo.m_isMaster) return;
    const std::vector<uint8_t> packet = BuildMemberPositions(g_guildInfo.m_pendingMemberPositions);
    // The pending list is cleared only after its packet has gone out, so edits that did not fit
    // are still there for the next try.
    if (!KeepTooManyGuildEdits(packet, g_guildInfo.m_pendingMemberPositions.size())) {
        GetOutbox().Send(packet);
        g_guildInfo.m_pendingMemberPositions.clear();
    }
}

void CGameMode::MsgReqChangePositionInfo() {
    if (!g_guildInfo.m_isMaster) return;
    const std::vector<uint8_t> packet = BuildPositionInfos(g_guildInfo.m_pendingPositionInfos);
    // Follows the same path as the member positions but with its own list, so one list that is too
    // long does not hold up the other.
    if (!KeepTooManyGuildEdits(packet, g_guildInfo.m_pendingPositionInfos.size())) {
        GetOutbox().Send(packet);
        g_guildInfo.m_pendingPositionInfos.clear();
    }
}

void CGameMode::MsgReqGuildMasterCheck() { GetOutbox().Send(BuildReqGuildInterface()); }

void CGameMode::MsgReqBreakGuild(const char* name) {
    // The player has to type the guild's name exactly to confirm; anything else only brings a
    // notice in the guild tab.
    if (Text(name) == g_guildInfo.m_guildName)
        GetOutbox().Send(BuildReqBreakGuild(Text(name)));
    else
        ChatLine(MsgStr(366), kRed, kGuildChatKind);
}

void CGameMode::MsgReqGuildInfo(uint32_t page) { GetOutbox().Send(BuildReqGuildMenu(page)); }

void CGameMode::MsgReqGuildEmblem(uint32_t guildId) {
    // The guild leaves the waiting list first, even when emblems are switched off. The request is
    // then dropped and not kept for later.
    m_emblemRequests.remove(guildId);
    if (g_session.m_isShowEmblem) GetOutbox().Send(BuildReqGuildEmblem(guildId));
}

void CGameMode::MsgSend0157(uint32_t value) { GetOutbox().Send(Build0157(value)); }

void CGameMode::MsgLeaveGuild(const char* reason) {
    GetOutbox().Send(BuildReqLeaveGuild(static_cast<uint32_t>(g_guildInfo.m_guildId),
                                        static_cast<uint32_t>(g_session.m_aid), static_cast<uint32_t>(g_session.m_gid),
                                        Text(reason)));
}

// ids: the member's guild, account and character ids.
void CGameMode::MsgExpelGuildMember(const uint32_t* ids, const char* reason) {
    // The ids pointer must lead to three values. Besides the master, a member whose position may
    // expel can send this.
    if (!ids || !(g_guildInfo.m_isMaster || g_guildInfo.m_mayExpel)) return;
    GetOutbox().Send(BuildReqExpelGuildMember(ids[0], ids[1], ids[2], Text(reason)));
}

void CGameMode::MsgReqMakeGuild(const char* typed) {
    const std::string name = Text(typed);
    static constexpr const char* kWideBlank = "\xA1\xA1";  // the double-byte blank
    // The first test asks whether the name begins with the blank, the second whether it ends with
    // it. The length check keeps size() - 2 from wrapping around on names shorter than two bytes.
    const bool edgeBlank =
        name.rfind(kWideBlank, 0) == 0 || (name.size() >= 2 && name.compare(name.size() - 2, 2, kWideBlank) == 0);
    if (edgeBlank)
        ChatLine("Can NOT use space in Guild Name !!", 0x6e96ff);
    else if (g_serviceType == ServiceType::Brazil && name.find('#') != std::string::npos)
        g_windowMgr.ErrorMsg(MsgStr(1124), 0, 0, false, 0, kMessageCaption);
    else if (name.size() >= 24)
        g_windowMgr.ErrorMsg(MsgStr(531), 0, 0, false, 0, kMessageCaption);
    else
        GetOutbox().Send(BuildReqMakeGuild(static_cast<uint32_t>(g_session.m_gid), name));
}

void CGameMode::MsgSkillListSelect(const SkillInfo* skill, intptr_t level) {
    if (!skill) return;
    // The record travels through the integer argument as a pointer, so it has to stay valid until
    // the nested messages return.
    const intptr_t record = reinterpret_cast<intptr_t>(skill);
    // The record's type is a bit value while the message wants a target kind, and the two do not
    // run in the same order: type 1 becomes kind 2, type 2 becomes kind 1, then 8, 16 and 32
    // become 3, 4 and 5.
    switch (skill->m_type) {
    case 1: SendMsg(MM_SET_SKILLTARGET, 2, record, level); break;
    case 2: SendMsg(MM_SET_SKILLTARGET, 1, record, level); break;
    case 4: {
        const int skillId = skill->m_skillId;
        // A type 4 skill needs no click: it goes at once to the homunculus, the mercenary or the
        // player, depending on whose skill id it is.
        const int target = CSession::IsHomunSkillId(skillId)  ? g_session.m_homunId
                           : CSession::IsMercSkillId(skillId) ? g_session.m_mercId
                                                              : g_session.m_aid;
        SendMsg(MM_USESKILL, skillId, target, level);
        // Kind 0 ends any targeting begun earlier, so the next click is not taken as the target of
        // an older skill.
        SendMsg(MM_SET_SKILLTARGET, 0);
        break;
    }
    case 8: SendMsg(MM_SET_SKILLTARGET, 3, record, level); break;
    case 16: SendMsg(MM_SET_SKILLTARGET, 4, record, level); break;
    case 32: SendMsg(MM_SET_SKILLTARGET, 5, record, level); break;
    default: break;
    }
}

void CGameMode::MsgUseSkillGroundText(const GroundSkillRequest* r) {
    if (!r) return;
    // The text will be seen by others, so it is checked first; a banned word brings a notice and
    // the skill is not sent at all.
    if (g_mannerFilter.HasBannedWord(r->text ? r->text : "")) {
        ChatLine(MsgStr(50), kRed, 0, true);
        return;
    }
    const int level = r->level ? r->level : g_session.GetPlayerSkill(r->skillId).m_level;
    GetOutbox().Send(BuildUseSkillToGroundWithTalkBox(static_cast<uint16_t>(level), static_cast<uint16_t>(r->skillId),
                                                      static_cast<uint16_t>(r->x), static_cast<uint16_t>(r->y),
                                                      r->text ? r->text : ""));
}

void CGameMode::MsgShoutRandomLine(int kind) {
    std::string line;
    // If no line could be picked, the handler stops before it clears the text being typed.
    if (!PickShoutLine(kind, line)) return;
    MirrorLetters(line);
    g_windowMgr.m_chatText.clear();
    // The chat packet carries the speaker's name in its text, in the form "Name : line".
    GetOutbox().Send(BuildChat(std::string(g_session.GetPlayerName()) + " : " + line));
}

void CGameMode::MsgAnswerGuildInvite(uint32_t guildId, uint32_t answer) {
    GetOutbox().Send(BuildJoinGuildAnswer(guildId, answer));
}

// MM_INVITE_GUILD and MM_REQ_ALLY_GUILD.
void CGameMode::MsgAskGuild(ModeMsgId msg, uint32_t aid) {
    const uint32_t ownAid = static_cast<uint32_t>(g_session.m_aid);
    const uint32_t ownCharId = static_cast<uint32_t>(g_session.m_gid);
    GetOutbox().Send(msg == MM_INVITE_GUILD ? BuildReqJoinGuild(aid, ownAid, ownCharId)
                                            : BuildReqAllyGuild(aid, ownAid, ownCharId));
}

void CGameMode::MsgChatEmpty() { GetOutbox().Send(BuildRequestChatEmpty()); }

void CGameMode::MsgReqChatBan(uint32_t aid, uint8_t kind, intptr_t minutes) {
    // The clamp has to come before the cast to 16 bits: 70000 minutes become 30000, where the bare
    // cast would wrap to 4464.
    if (g_serverType != 3)
        GetOutbox().Send(BuildReqChatBan(aid, kind, static_cast<uint16_t>(std::clamp<intptr_t>(minutes, 0, 30000))));
}

// MM_CHATBAN_CANCEL and MM_CHATBAN_SET. The amount comes from the count box of the actor
// menu: it bans whoever that menu was last opened on.
void CGameMode::MsgChatBanByMenu(ModeMsgId msg, intptr_t minutes) {
    const bool set = msg == MM_CHATBAN_SET;
    // Reuses the plain ban request with kind 1 for setting and 0 for cancelling. The session's own
    // record is changed right after it, without waiting for an answer.
    SendMsg(MM_REQ_CHATBAN, static_cast<intptr_t>(m_menuTargetAid), set ? 1 : 0, minutes);
    if (set)
        g_session.AddChatBanRecord(static_cast<int>(m_menuTargetAid), static_cast<int>(minutes));
    else
        g_session.DeleteChatBanRecord(static_cast<int>(m_menuTargetAid), static_cast<int>(minutes));
}

void CGameMode::MsgReqGuildNotice(uint32_t guildId, const char* subject, const char* notice) {
    GetOutbox().Send(BuildGuildNotice(guildId, Text(subject), Text(notice)));
}

void CGameMode::MsgAnswerAllyGuild(uint32_t aid, uint32_t answer) {
    GetOutbox().Send(BuildAllyGuildAnswer(aid, answer));
}

void CGameMode::MsgReqIdentify(uint16_t index) { GetOutbox().Send(BuildReqIdentify(index)); }

void CGameMode::MsgReqUseCard(int32_t index) {
    // Kept because the following step, MsgReqInsertCard, works on the same card.
    m_cardItemIndex = index;
    GetOutbox().Send(BuildReqUseCard(static_cast<uint16_t>(index)));
}

void CGameMode::MsgReqInsertCard(uint16_t equipIndex, uint16_t cardIndex) {
    // The message names the equipment first, while the builder takes the card first. Both are
    // uint16_t, so a mix-up would compile without a warning.
    GetOutbox().Send(BuildReqInsertCard(cardIndex, equipIndex));
}

void CGameMode::MsgReqHostileGuild(uint32_t aid) { GetOutbox().Send(BuildReqHostileGuild(aid)); }

// Only queues the guild; MsgReqGuildEmblem sends the request and takes the id off again. The list
// is bounded, since the ids come in with other players' data.
void CGameMode::MsgReqEmblem(uint32_t guildId) {
    // A guild waits once: its request removes every copy, and on a busy map each member
    // coming into view asks again, so copies would only grow the list.
    if (std::find(m_emblemRequests.begin(), m_emblemRequests.end(), guildId) == m_emblemRequests.end())
        tol::PushBackBounded(m_emblemRequests, guildId, kServerIdTableBound);
}

void CGameMode::MsgReqDeleteRelation(uint32_t guildId, uint32_t relation) {
    GetOutbox().Send(BuildReqDeleteRelatedGuild(guildId, relation));
}

void CGameMode::MsgReqQuit() { GetOutbox().Send(BuildReqQuit()); }

void CGameMode::MsgReqMakeItem(uint16_t itemId, const ITEM_INFO* materials) {
    GetOutbox().Send(BuildReqMakeItem(itemId, materials));
}

void CGameMode::MsgBeginDragNamedItem(const char* name) {
    // Clears everything left from an earlier drag. This one has no inventory index, and as its
    // source is not 1, DropDrag only offers it to the windows and never throws it on the ground.
    ClearDragInfo();
    m_drag.source = 14;
    m_drag.displayName = Text(name);
    // An item the item table lacks has no resource name.
    m_drag.resName = Text(g_session.GetItemResName(Text(name), 1));
}

void CGameMode::MsgReqPickup(uint32_t groundItemId) { GetOutbox().Send(BuildItemPickup(groundItemId)); }

void CGameMode::MsgReqAct(uint8_t action, uint32_t target) { GetOutbox().Send(BuildRequestAct(target, action)); }

void CGameMode::MsgReqMove(int x, int y) {
    uint8_t cell[3];
    // The cell and a direction share three bytes. A walk request has no direction of its own, so 0
    // fills that part.
    EncodePosDir(x, y, 0, cell);
    GetOutbox().Send(BuildRequestMove(cell));
}

void CGameMode::MsgReqChangeDir(uint8_t bodyDir, uint16_t headDir) {
    GetOutbox().Send(BuildChangeDirection(headDir, bodyDir));
}

void CGameMode::MsgNotifyLoginOut(const char* name, intptr_t kind) {
    if (g_session.m_showLoginNotices && (kind == 0 || kind == 1)) {
        const std::string text = FormatMsgText(MsgStr(kind == 0 ? 486 : 485), "s", Text(name));
        ChatLine(text.c_str(), 0xffff00, 4);
    }
}

void CGameMode::MsgBackToLogin() {
    // Both globals are set before the switch, so that the login mode finds them ready when it
    // starts.
    g_waitCharServerAid = false;
    g_loginStartState = LS_LOGIN;
    g_modeMgr.Switch(MODE_LOGIN, "login.rsw");
}

void CGameMode::MsgReqReset(intptr_t kind) { GetOutbox().Send(BuildReset(kind == 1 ? 1 : 0)); }

void CGameMode::MsgReqChangeMapType(uint16_t x, uint16_t y, bool type) {
    GetOutbox().Send(BuildChangeMapType(x, y, type ? 1 : 0));
}

void CGameMode::MsgReqHide(uint32_t option) { GetOutbox().Send(BuildReqHide(option)); }

void CGameMode::MsgRenamePet(const char* name) { GetOutbox().Send(BuildRenamePet(Text(name))); }

void CGameMode::MsgSelectEgg(uint16_t index) { GetOutbox().Send(BuildSelectPetEgg(index)); }

void CGameMode::MsgSend01A8(uint16_t index) { GetOutbox().Send(BuildPet01A8(index)); }

// -1 means that there is no emotion. Values above 49999 need a first status of at least 900 or the
// admin right: 50000 is dropped at 899 without the right and sent at 900.
void CGameMode::MsgPetEmotion(intptr_t emotion) {
    if (emotion == -1) return;
    // The admin right is a hint of the local configuration; the server decides.
    if (emotion > 49999 && m_petFirstStatus < 900 && !g_session.HasAdminRight(3)) return;
    GetOutbox().Send(BuildPetEmotion(static_cast<uint32_t>(emotion)));
}

void CGameMode::MsgReqTaming(uint32_t aid) { GetOutbox().Send(BuildTryCaptureMonster(aid)); }

void CGameMode::MsgPetCommand(uint8_t command) { GetOutbox().Send(BuildPetCommand(command)); }

void CGameMode::MsgReqMakeArrow(uint16_t itemId) { GetOutbox().Send(BuildReqMakeArrow(itemId)); }

void CGameMode::MsgSelectCart(uint16_t cart) { GetOutbox().Send(BuildReqChangeCart(cart)); }

void CGameMode::MsgReqRemoveById(const char* typed) {
    // strtoul stops at the first character that is not a digit: "12ab" sends 12, and a text
    // without leading digits sends 0.
    GetOutbox().Send(BuildRemoveById(static_cast<uint32_t>(std::strtoul(Text(typed), nullptr, 10))));
}

void CGameMode::MsgReqShift(const char* name) { GetOutbox().Send(BuildShift(Text(name))); }

void CGameMode::MsgReqRecallById(const char* typed) {
    GetOutbox().Send(BuildRecallById(static_cast<uint32_t>(std::strtoul(Text(typed), nullptr, 10))));
}

void CGameMode::MsgReqSummon(const char* name) { GetOutbox().Send(BuildSummon(Text(name))); }

void CGameMode::MsgReqRemainTime() { GetOutbox().Send(BuildReqRemainTime()); }

void CGameMode::MsgSelectSpell(uint32_t skillId) { GetOutbox().Send(BuildSelectSpell(skillId)); }

void CGameMode::MsgNpcInputText(intptr_t npcId, const char* text) {
    // Id 0 is let through without an actor. Any other id must belong to an actor that is still
    // known, as with the number input.
    if (npcId == 0 || ActorByAid(static_cast<uint32_t>(npcId))) {
        GetOutbox().Send(BuildInputEditDlgStr(static_cast<uint32_t>(npcId), Text(text)));
    }
}

// MM_ANSWER_MARRIAGE and MM_ANSWER_ADOPTION: the answer in the second argument.
void CGameMode::MsgAnswerFamily(ModeMsgId msg, intptr_t, uint32_t answer) {
    // The message brings only the answer; the two ids of the request being answered were stored in
    // the mode beforehand and are sent back with it.
    const uint32_t id0 = m_familyRequestIds[0], id1 = m_familyRequestIds[1];
    GetOutbox().Send(msg == MM_ANSWER_MARRIAGE ? BuildAnswerCouple(id0, id1, answer)
                                               : BuildAnswerBaby(id0, id1, answer));
}

void CGameMode::MsgReqMakeParty(intptr_t, uint8_t option1, uint8_t option2) {
    // The name is the one that MsgMakeParty stored before it opened the settings window; this
    // message adds only the two options.
    GetOutbox().Send(BuildMakeParty(g_newPartyName, option1, option2));
}

void CGameMode::MsgReqDoriDori() { GetOutbox().Send(BuildDoriDori()); }

void CGameMode::MsgAddGuildMark(uint32_t aid, int32_t x, int32_t y) { m_guildMarkMap[aid] = {x, y, 0xffffa6d2}; }

void CGameMode::MsgRemoveGuildMark(uint32_t aid) { m_guildMarkMap.erase(aid); }

void CGameMode::MsgClearGuildMarks() { m_guildMarkMap.clear(); }

// item: the 13 bytes of the item record, or null or (intptr_t)-1 for none.
void CGameMode::MsgReqRepair(const uint8_t* item) { GetOutbox().Send(BuildReqItemRepair(item)); }

void CGameMode::MsgAnswerFriend(uint32_t aid, uint32_t charId, intptr_t answer) {
    // Any answer but 0 accepts and opens the group window. The answer is sent in both cases, even
    // if the window could not be made.
    if (answer != 0)
        if (UIWindow* w = g_windowMgr.MakeWindow(WID_MESSENGERGROUPWND)) w->SendMsg(nullptr, UM_COMMAND, 156, 0, 0, 0);
    GetOutbox().Send(BuildAnswerFriend(aid, charId, static_cast<uint32_t>(answer)));
}

void CGameMode::MsgReqDeleteFriend(uint32_t aid, uint32_t charId) {
    GetOutbox().Send(BuildReqDeleteFriend(aid, charId));
}

// MM_REQ_CHECK_NAME and MM_REQ_RC_NAME: up to 24 bytes of the name, as they stand, and
// zeros after it (the typed word may be shorter than the field).
void CGameMode::MsgReqCheckName(ModeMsgId msg, const char* typed) {
    char name[25] = {};
    // At most 24 bytes are copied into 25 zeroed ones, so the last byte is always a terminator and
    // the name can be printed below.
    if (typed) std::memcpy(name, typed, strnlen(typed, 24));
    GetOutbox().Send(msg == MM_REQ_CHECK_NAME ? BuildCheckName(name) : BuildRcName(name));
    if (msg == MM_REQ_CHECK_NAME) {
        char line[64];
        // The longest line is 24 bytes of name plus 4 of brackets and blanks, which fits the
        // buffer easily.
        std::snprintf(line, sizeof line, "[ %s ]", name);
        ChatLine(line, 0x6efa9b);
    }
}

void CGameMode::MsgReqAdoption(uint32_t aid) { GetOutbox().Send(BuildReqBaby(aid)); }

void CGameMode::MsgReqBlacksmithRank() { GetOutbox().Send(BuildBlacksmithRank()); }

void CGameMode::MsgReqAlchemistRank() { GetOutbox().Send(BuildAlchemistRank()); }

void CGameMode::MsgReqRefine(uint32_t index) { GetOutbox().Send(BuildReqWeaponRefine(index)); }

void CGameMode::MsgReqTaekwonRank() { GetOutbox().Send(BuildTaekwonRank()); }

void CGameMode::MsgHomunCommand(uint8_t command) { GetOutbox().Send(BuildHomunCommand(command)); }

void CGameMode::MsgRenameHomun(const char* name) { GetOutbox().Send(BuildRenameHomun(Text(name))); }

void CGameMode::MsgMercCommand(uint8_t command) { GetOutbox().Send(BuildMercCommand(command)); }

void CGameMode::MsgHomunAiMessage() { SendCompanionAiCommand(0); }

void CGameMode::MsgReqKillerRank() { GetOutbox().Send(BuildKillerRank()); }

void CGameMode::MsgAnswerStarPlace(uint8_t answer) { GetOutbox().Send(BuildAnswerStarPlace(answer)); }

void CGameMode::MsgReqMailList() { GetOutbox().Send(BuildMailGetList()); }

void CGameMode::MsgSendMail(const char* receiver, const char* title, const char* text) {
    GetOutbox().Send(BuildMailSend(Text(receiver), Text(title), Text(text)));
}

void CGameMode::MsgReqMailItemReset(uint16_t kind) { GetOutbox().Send(BuildMailResetItem(kind)); }

void CGameMode::MsgReqOpenMail(uint32_t mailId) { GetOutbox().Send(BuildMailOpen(mailId)); }

void CGameMode::MsgMailAttachItem(uint16_t index, int32_t count) {
    g_session.m_mailAttachAmount = count;
    GetOutbox().Send(BuildMailAddItem(index, static_cast<uint32_t>(count)));
}

void CGameMode::MsgReqDeleteMail(uint32_t mailId) { GetOutbox().Send(BuildMailDelete(mailId)); }

void CGameMode::MsgReqReturnMail(uint32_t mailId, const char* receiver) {
    // The sender's text may be shorter than the field: its own bytes, then zeros.
    char name[24] = {};
    // Copies at most 23 bytes of the 24, so a terminator remains even for a name that is too long.
    if (receiver) std::memcpy(name, receiver, strnlen(receiver, sizeof name - 1));
    GetOutbox().Send(BuildMailReturn(mailId, name));
}

void CGameMode::MsgReqMailAttachment(uint32_t mailId) { GetOutbox().Send(BuildMailGetItem(mailId)); }

void CGameMode::MsgAuction024B(uint16_t kind) { GetOutbox().Send(BuildAuction024B(kind)); }

void CGameMode::MsgAuctionAddItem(uint16_t index, uint32_t count) {
    GetOutbox().Send(BuildAuctionAddItem(index, count));
}

void CGameMode::MsgAuctionRegister(uint32_t price, uint32_t buyNowPrice, uint16_t hours) {
    GetOutbox().Send(BuildAuctionAdd(price, buyNowPrice, hours));
}

void CGameMode::MsgAuction024E(uint32_t auctionId) { GetOutbox().Send(BuildAuction024E(auctionId)); }

void CGameMode::MsgAuctionBid(uint32_t auctionId, uint32_t price) {
    GetOutbox().Send(BuildAuctionBuy(auctionId, price));
}

// kind 4 searches by a text in `value`, kind 5 by a number in `value`.
void CGameMode::MsgAuctionSearch(intptr_t kind, intptr_t value, uint16_t page) {
    GetOutbox().Send(BuildAuctionItemSearch(kind, value, page));
}

void CGameMode::MsgAuction025C(uint16_t kind) { GetOutbox().Send(BuildAuction025C(kind)); }

void CGameMode::MsgAuction025D(uint32_t auctionId) { GetOutbox().Send(BuildAuction025D(auctionId)); }

void CGameMode::MsgReqMakeItemKind(uint16_t itemId, uint16_t kind) {
    GetOutbox().Send(BuildReqMakeItemKind(kind, itemId));
}

void CGameMode::MsgCloseVendingWindows() {
    m_npcDialogBusy = 0;
    // The part of MsgCloseShopWindows that concerns players' shops; the windows of NPC shops and
    // dialogs and the picture stay.
    CloseWindows({WID_MERCHANTITEMSHOPWND, WID_MERCHANTITEMPURCHASEWND, WID_ITEMCOLLECTIONWND,
                  WID_BUYINGSTOREITEMSHOPWND, WID_BUYINGSTOREITEMSELLWND, WID_BUYINGSTOREMIRRORSELLLISTWND});
}

void CGameMode::MsgSend0279() { GetOutbox().Send(Build0279()); }

void CGameMode::MsgReqJobRanking() { GetOutbox().Send(BuildReqJobRanking(4050)); }

void CGameMode::MsgReqJobRanking2() { GetOutbox().Send(BuildReqJobRanking(4051)); }

void CGameMode::MsgReqJobRanking3() { GetOutbox().Send(BuildReqJobRanking(4052)); }

void CGameMode::MsgReqRebirth() { GetOutbox().Send(BuildReqRebirth()); }

void CGameMode::MsgSetShortcut(intptr_t slot) {
    // The sign is tested first, because a negative slot would turn into a huge number in the cast.
    // The packet carries what the slot holds now, so the bar must be changed before this message
    // is sent.
    if (slot < 0 || static_cast<size_t>(slot) >= g_session.m_shortcutBar.size()) return;
    const ShortcutSlot& s = g_session.m_shortcutBar[static_cast<size_t>(slot)];
    GetOutbox().Send(BuildShortcutKeyChange(static_cast<uint16_t>(slot), s.kind, static_cast<uint32_t>(s.id),
                                            static_cast<uint16_t>(s.count)));
}

void CGameMode::MsgSetEquipOpen(uint32_t value) { GetOutbox().Send(BuildEquipWinOpenOption(value)); }

void CGameMode::MsgSend0443(uint16_t number, uint32_t value) { GetOutbox().Send(Build0443(value, number)); }

void CGameMode::MsgChangePartyOption(uint32_t partyId, uint8_t option1, uint8_t option2) {
    GetOutbox().Send(BuildChangePartyOption(partyId, option1, option2));
}

void CGameMode::MsgChangePartyLeader(uint32_t aid) { GetOutbox().Send(BuildChangePartyLeader(aid)); }

void CGameMode::MsgOpenPartyRecruit() { g_windowMgr.MakeWindow(WID_SEEKPARTYMBWND); }

// Uses the packet of the mixed sale with no items and the flag off, where MsgReqShopList sends its
// items with the flag on.
void CGameMode::MsgReqSellMixCancel(uint32_t value) { GetOutbox().Send(BuildSellMixList({}, value, false)); }

void CGameMode::MsgOpenPartyBooking() { g_windowMgr.MakeWindow(WID_SEEKPARTYLISTWND); }

void CGameMode::MsgCloseBuyingStore() { GetOutbox().Send(BuildReqCloseBuyingStore()); }

void CGameMode::MsgReqOpenBuyingStore(const char* title, bool open, uint32_t moneyLimit) {
    m_shopTitle = Text(title);
    GetOutbox().Send(BuildOpenBuyingStore(m_shopTitle, open, moneyLimit, g_session.m_shopMakeList));
}

// ---- end of the handlers of SendMsg ----

bool CGameMode::IsDragItemEquippedArrow() {
    // More than a question: when it returns true, the drag has been ended and the player told. The
    // second test guards against a matching index that names no item in the inventory.
    if (m_drag.index != g_session.m_arrowIndex || g_session.GetInventoryItem(m_drag.index).m_itemIndex == 0)
        return false;
    // The drag ends before the box opens, so the item is not still on the pointer while the box
    // waits for its answer.
    SendMsg(MM_ENDDRAG);
    g_windowMgr.ErrorMsg(MsgStr(657), 0, 0, false, 0, kMessageCaption);
    return true;
}

// Decides what becomes of a dragged thing at the drop point. Windows get the first chance, then
// the shortcut bars are handled, and only an item from the inventory, source 1, can end up on the
// ground.
void CGameMode::DropDrag(int x, int y) {
    if (m_drag.source == 0) return;
    const bool tooSoon = !Passed(m_lastItemActionTime, kItemActionGateMs);
    // An item that has left the inventory, or a drop too soon after the last item action, cancels
    // the drag without a message.
    if (m_drag.source == 1 && (g_session.GetInventoryItem(m_drag.index).m_itemIndex == 0 || tooSoon)) {
        m_drag.source = 0;
        return;
    }
    // Something dragged from the equipment must still be worn; it may have been taken off during
    // the drag.
    if (m_drag.source == 2 && !g_session.IsEquippedIndex(m_drag.index)) {
        m_drag.source = 0;
        return;
    }
    DragInfo info;
    info.kind = 0;
    info.slot = m_drag.index;
    info.group = m_drag.source;
    // True means that a window took the item, so nothing further is done with it here.
    if (g_windowMgr.DragAndDrop(x, y, info)) return;
    // Sources 7 and 16 are entries of the two shortcut bars. They are only references to an item,
    // so they must never reach the throwing part below.
    if (m_drag.source == 7 || m_drag.source == 16) {
        if (m_drag.shortcutTakesDrop) {
            // The bar takes the point in its own coordinates, as every drop does: off
            // the bar it names no slot.
            if (UIWindow* w = g_windowMgr.GetWindow(m_drag.source == 7 ? WID_SHORTCUTWND : WID_QUICKSLOTWND)) {
                int sx = 0, sy = 0;
                GetWindowScreenPos(w, sx, sy);
                // With the bar at (300, 20), a drop at (310, 15) is passed on as (10, -5), which
                // lies above the bar.
                w->DragAndDrop(x - sx, y - sy, &info);
            }
        } else if (g_session.GetInventoryItem(m_drag.index).m_itemIndex != 0) {
            ChatLine(MsgStr(1696), kRed, 0, true);
        }
        SendMsg(MM_ENDDRAG);
        return;
    }
    // The inventory window may have been closed during the drag; the item then stays where it is.
    if (m_drag.source == 1 && !IsOpen(WID_ITEMWND)) {
        ChatLine(MsgStr(690), kRed);
        SendMsg(MM_ENDDRAG);
        return;
    }
    // Read before the drag ends and used twice: an open equipment window forbids dropping like the
    // others do, but it is the only one that explains itself with a line.
    const bool equipOpen = IsOpen(WID_EQUIPWND);
    if (m_npcDialogBusy || IsOpen(WID_EXCHANGEWND) || equipOpen || IsOpen(WID_ITEMSTOREWND) ||
        IsOpen(WID_MAILLISTWND) || IsOpen(WID_MAILVIEWWND) || IsOpen(WID_AUCTIONWND)) {
        SendMsg(MM_ENDDRAG);
        if (equipOpen) ChatLine(MsgStr(189), kRed, 0, true);
        return;
    }
    if (m_drag.source != 1) {
        SendMsg(MM_ENDDRAG);
        return;
    }
    if (IsDragItemEquippedArrow()) return;
    // A single item is thrown without asking. The throw handler ends the drag itself, so no
    // MM_ENDDRAG is needed here.
    if (m_drag.count == 1) {
        SendMsg(MM_REQ_THROW_ITEM, m_drag.index, 1);
        return;
    }
    // For a stack the drag is left running on purpose: MsgDropAmount still needs m_drag.index when
    // the player has entered the number.
    g_windowMgr.SetWindowShow(WID_ITEMDROPCNTWND, true);
    if (UIWindow* w = g_windowMgr.GetWindow(WID_ITEMDROPCNTWND)) w->SendMsg(nullptr, UM_SETDROPCNTTYPE, 0, 0, 0, 0);
}

void CGameMode::ReqWearEquip(int index, int location) {
    if (IsOpen(WID_EXCHANGEWND)) {
        ChatLine(MsgStr(1699), kRed);
        return;
    }
    if (!Passed(m_lastItemActionTime, kItemActionGateMs) || m_isPlayerDead) return;
    // -1 marks a place that the location does not fill. Only the first slot is examined below, and
    // a damaged item in it blocks the change.
    int slots[3] = {-1, -1, -1};
    CSession::GetEquipSlotsByLocation(location, slots);
    if (slots[0] >= 0 && g_session.GetEquipSlotItem(slots[0]).m_isDamaged) {
        ChatLine(MsgStr(699), kRed);
        return;
    }
    // An item that binds to its wearer asks first; its window sends the request.
    if (g_session.GetInventoryItem(index).m_bindState == 1) {
        UIWindow* ask = g_windowMgr.MakeWindow(WID_YOURITEMWND);
        // Asking starts the gate just as sending does. The window's later request comes through
        // MsgReqWearBoundEquip, which has no gate and so is not held up by this stamp.
        m_lastItemActionTime = timeGetTime();
        if (ask) ask->SendMsg(nullptr, UM_INITREQUEST, index, location, 0, 0);
        return;
    }
    m_lastItemActionTime = timeGetTime();
    GetOutbox().Send(BuildReqWearEquip(static_cast<uint16_t>(index), static_cast<uint16_t>(location)));
}

// Returns true only when a request went out, so a caller can tell a refusal from a sent one.
bool CGameMode::ReqTakeOffEquip(int slot, bool extraSlot) {
    if (IsOpen(WID_EXCHANGEWND)) {
        ChatLine(MsgStr(1699), kRed);
        return false;
    }
    // Uses a time stamp of its own, so putting something on does not delay taking something off.
    if (!Passed(m_lastTakeOffTime, kItemActionGateMs) || m_isPlayerDead) return false;
    const ITEM_INFO worn = extraSlot ? g_session.GetExtraEquipSlotItem(slot) : g_session.GetEquipSlotItem(slot);
    // An item index of 0 or a count of 0 or less means that the slot is empty.
    if (worn.m_itemIndex == 0 || worn.m_num <= 0) return false;
    m_lastTakeOffTime = timeGetTime();
    GetOutbox().Send(BuildReqTakeOffEquip(static_cast<uint16_t>(worn.m_itemIndex)));
    return true;
}

void CGameMode::SetSkillTarget(int kind, const SkillInfo* skill, int level) {
    m_pendingSkill = kind;
    // Without a record the id and the range of the earlier skill remain, and the level below is
    // then worked out for that skill.
    if (skill) {
        m_pendingSkillId = skill->m_skillId;
        m_pendingSkillAux = skill->m_range;
    }
    // Only skills with a choice of level take the one asked for. With 7 learned and 3 asked for,
    // such a skill gets 3 and any other gets 7; a negative learned level counts as 0.
    m_pendingSkillLevel =
        IsLevelUseSkill(m_pendingSkillId) ? level : std::max(0, g_session.GetPlayerSkill(m_pendingSkillId).m_level);
    g_shiftTargetAimed = IsShiftTargetSkill(m_pendingSkillId) ? 1 : 0;
}

void CGameMode::UseSkill(int skillId, uint32_t target, int level) {
    // The ids 10000, 20000 and 20001 travel as skills but are requests of other kinds. They are
    // handled before the checks on sitting, shops and levels, which therefore do not apply to
    // them.
    if (skillId == 10000) {
        // The player's own pet cannot be the target of a taming.
        if (static_cast<int32_t>(target) != g_session.m_petActorId)
            if (UIWindow* w = g_windowMgr.MakeWindow(WID_PETTAMINGDECEIVEWND))
                w->SendMsg(nullptr, UM_INIT, 0, target, 0, 0);
        return;
    }
    if (skillId == 20000) {
        GetOutbox().Send(BuildReqCouple(target));
        return;
    }
    if (skillId == 20001) {
        ChatLine("[ (val1 == 20001) ]", 0x6e96ff);
        GetOutbox().Send(BuildReqBaby(target));
        return;
    }
    if (IsOpen(WID_MERCHANTITEMMYSHOPWND)) return;
    if (level == 0) {
        const SkillInfo own = g_session.GetPlayerSkill(skillId);
        // Level 0 asks for the learned one. If the skill is not learned, the temporary skill steps
        // in: 0 learned and a temporary level of 3 gives 3.
        level = own.m_skillId == skillId && own.m_level > 0 ? own.m_level
                                                            : std::max(0, g_session.GetTempSkill(skillId).m_level);
    }
    if (IsOpen(WID_CHATROOMWND)) return;
    // Sitting stops the player's own skills only; homunculus and mercenary skills are cast by
    // someone else.
    if (IsPlayerSitting() && !CSession::IsHomunSkillId(skillId) && !CSession::IsMercSkillId(skillId)) return;
    // This skill also needs 40 SP and a cart. When both are there, the choice window opens and the
    // skill packet is still sent below.
    if (skillId == 154) {
        if (g_session.m_sp < 40) {
            ChatLine(MsgStr(202), kRed, 10);
            return;
        }
        if (!IsCartOn(g_session.m_option)) {
            ChatLine(MsgStr(660), kRed);
            return;
        }
        g_windowMgr.MakeWindow(WID_SELECTCARTWND);
    }
    GetOutbox().Send(BuildUseSkill(static_cast<uint16_t>(level), static_cast<uint16_t>(skillId), target));
}

std::string CGameMode::MenuTargetName() const { return GetActorName(m_menuTargetAid); }

void CGameMode::MenuCommand(int line) {
    // The menu closes on any choice, even one that is ignored afterwards.
    g_windowMgr.DeleteWindow(WID_MENUWND);
    if (IsOpen(WID_ITEMSTOREWND)) return;
    // The line comes from the menu window: one outside the commands is ignored.
    if (line < 0 || static_cast<size_t>(line) >= m_menuCommands.size()) return;
    const intptr_t target = static_cast<intptr_t>(m_menuTargetAid);
    // DeleteWindow returns false when there was no such window, and then it is opened instead.
    auto toggle = [](int id) {
        if (!g_windowMgr.DeleteWindow(id)) g_windowMgr.MakeWindow(id);
    };
    // Blocks until the player answers; only a clear yes lets the command run.
    auto confirmed = [] { return g_windowMgr.ErrorMsg(MsgStr(601), 2, 0, false, 0, kMessageCaption) == ID_YES; };
    switch (m_menuCommands[static_cast<size_t>(line)]) {
    case 4:
        if (g_session.m_option != 2) SendMsg(MM_REQ_DEAL, target);
        break;
    case 5: {
        const std::string name = MenuTargetName();
        // The pointer leads into the local string, which lives until SendMsg has returned.
        SendMsg(MM_INVITE_PARTY_BY_NAME, reinterpret_cast<intptr_t>(name.c_str()));
        break;
    }
    case 10: g_windowMgr.ReqAddFriend(MenuTargetName().c_str()); break;
    case 11: g_windowMgr.NotifyWhisperWnd(m_menuTargetName); break;
    case 12:
    case 13: {
        const bool block = m_menuCommands[static_cast<size_t>(line)] == 12;
        // Blocking and unblocking change two sides: the chat command with the name as its first
        // word, and the session's own lists, one by name and one by account id. Both branches must
        // undo each other exactly.
        const std::array<std::string, 3> words{MenuTargetName(), {}, {}};
        ExecuteChatCommand(block ? CHATCMD_EX : CHATCMD_IN, &words);
        if (block) {
            g_session.AddWhisperBlock(words[0]);
            g_session.AddChatBlockedActor(static_cast<int>(m_menuTargetAid));
        } else {
            g_session.RemoveWhisperBlock(words[0]);
            g_session.RemoveChatBlockedActor(static_cast<int>(m_menuTargetAid));
        }
        break;
    }
    case 20: {
        const std::string name = MenuTargetName();
        // The label marks a friend or a guild member, friends first; for anyone else it is null.
        const char* label = g_session.IsFriend(name.c_str())        ? MsgStr(102)
                            : g_session.IsGuildMember(name.c_str()) ? "GuildMember"
                                                                    : nullptr;
        g_windowMgr.SendMsg(UIWM_WHISPER_OPEN, name.c_str(), reinterpret_cast<intptr_t>(label));
        break;
    }
    case 21: g_windowMgr.ReqAddFriend(m_menuTargetName.c_str()); break;
    case 22: SendMsg(MM_INVITE_GUILD, target); break;
    case 23:
        if (IsYellowAdmin(static_cast<uint32_t>(g_session.m_aid)))
            CallSeam(GetUIWindowSeam().openCountWnd, MM_CHATBAN_CANCEL, MsgStr(389), 1);
        break;
    case 24:
        if (IsAdminAid(static_cast<uint32_t>(g_session.m_aid)))
            CallSeam(GetUIWindowSeam().openCountWnd, MM_CHATBAN_SET, MsgStr(390), 1);
        break;
    case 25: SendMsg(MM_REQ_ALLY_GUILD, target); break;
    case 26: SendMsg(MM_REQ_HOSTILE_GUILD, target); break;
    case 28: SendMsg(MM_REQ_DISCONNECT_CHARACTER, target); break;
    case 29:
        if (confirmed()) SendMsg(MM_PET_COMMAND, 1);
        break;
    case 30: SendMsg(MM_PET_COMMAND, 2); break;
    case 32: SendMsg(MM_PET_COMMAND, 4); break;
    case 31:
        SendMsg(MM_PET_COMMAND, 3);
        // The egg item carries a mark in m_isDamaged while the pet is out. It has to be found and
        // cleared before m_petEggIndex is reset, or the loop would have nothing to look for.
        for (ITEM_INFO& item : g_session.m_inventoryList)
            if (item.m_itemIndex == g_session.m_petEggIndex) item.m_isDamaged = 0;
        g_session.m_petEggIndex = -1;
        g_session.m_petActorId = -1;
        // The list was changed directly, so an open inventory window has to be told to redraw.
        if (UIWindow* w = g_windowMgr.GetWindow(WID_ITEMWND)) w->Invalidate();
        g_windowMgr.DeleteWindow(WID_PETINFOWND);
        break;
    case 33:
        SendMsg(MM_PET_COMMAND, 0);
        toggle(WID_PETINFOWND);
        break;
    case 34: {
        char text[96];
        std::snprintf(text, sizeof text, "%s : %d (GID)", g_session.m_charName, static_cast<int>(m_menuTargetAid));
        // The line goes where the player types, so the rest can be added before sending.
        UIWindow* chat = g_windowMgr.GetWindow(WID_NEWCHATWND);
        UIWindow* part =
            chat ? CallSeamOr(GetUIWindowSeam().chatMessageEdit, static_cast<UIWindow*>(nullptr), chat) : nullptr;
        // The cast gives null both for a missing chat window and for a part of another type, so
        // this one test covers every case.
        if (auto* edit = dynamic_cast<UIEditCtrl*>(part)) edit->SetText(text);
        break;
    }
    case 35:
        if (UIWindow* w = g_windowMgr.MakeWindow(WID_PROHIBITLISTWND)) w->SendMsg(nullptr, UM_SETINFO, target, 0, 0, 0);
        break;
    case 36: SendMsg(MM_REQ_ADOPTION, target); break;
    case 37:
        SendMsg(MM_HOMUN_COMMAND, 0);
        toggle(WID_HOMUNINFOWND);
        break;
    case 38:
        if (confirmed()) SendMsg(MM_HOMUN_COMMAND, 1);
        break;
    case 39: SendCompanionAiCommand(0); break;
    case 40:
        // Sends the command on closing too, since the toggle does not say in advance which way it
        // will go.
        SendMsg(MM_MERC_COMMAND, 1);
        toggle(WID_MERINFOWND);
        break;
    case 41: SendCompanionAiCommand(1); break;
    case 42: GetOutbox().Send(BuildReqViewEquipment(m_menuTargetAid)); break;
    case 44:
        // A display hint of the local configuration; the server decides what it answers.
        if (IsAdminAid(static_cast<uint32_t>(g_session.m_aid))) GetOutbox().Send(BuildAdminActorQuery(m_menuTargetAid));
        break;
    default: break;
    }
}
