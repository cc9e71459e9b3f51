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
#include "game/game_packets.h"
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

using tol::os::timeGetTime;

namespace {

constexpr const char* kMessageCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지"
constexpr int kStayAnswer = 210;
constexpr uint32_t kItemActionGateMs = 2000;
constexpr uint32_t kEmotionGateMs = 2500;
constexpr uint32_t kShopGateMs = 1000;
constexpr uint32_t kChatRoomGateMs = 1000;
constexpr uint32_t kRed = 0x0000FF;
constexpr int kGuildChatKind = 4;  // the chat window's guild tab

const char* Text(intptr_t p) { return p ? reinterpret_cast<const char*>(p) : ""; }

void ChatLine(const std::string& text, uint32_t colour, int kind = 0, bool openFirst = false) {
    if (openFirst) g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, text.c_str(), colour, kind);
}

bool IsOpen(int windowId) { return g_windowMgr.GetWindow(windowId) != nullptr; }

void CloseWindows(std::initializer_list<int> ids) {
    for (int id : ids) g_windowMgr.DeleteWindow(id);
}

bool Passed(uint32_t since, uint32_t gate) { return timeGetTime() - since >= gate; }

// A fixed packet of one id: the fields as the caller writes them, sized to the length
// table (the bytes not written are zero).
void SendFixed(const tol::ByteWriter& w) { SendZonePacket(ZoneFixed(w)); }

void Send(std::vector<uint8_t> p) { SendZonePacket(std::move(p)); }

}  // namespace

bool PickShoutLine(int kind, std::string& out) {
    if (kind != 0 && kind != 1) return false;
    std::string name = kind == 0 ? "DC_scream.txt" : "BA_frostjoke.txt";
    if (g_serviceType == 10) name = "english\\" + name;
    std::string text;
    if (!ReadClientFile(name, text)) return false;
    const int n = kind == 0 ? std::rand() % 114 + 1 : std::rand() % 117 + 1;
    return PickLineAfterCarriageReturn(text, n, out);
}

bool PickLineAfterCarriageReturn(const std::string& text, int n, std::string& out) {
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = text.find('\r', at);
        if (at == std::string::npos) return false;
        ++at;
    }
    const size_t end = text.find('\r', at);
    out.clear();
    for (size_t i = at; i < (end == std::string::npos ? text.size() : end); ++i)
        if (text[i] != '\t' && text[i] != '\n') out += text[i];
    return true;
}

int CGameMode::SendMsg(int msg, intptr_t a, intptr_t b, intptr_t c) {
    const uint32_t now = timeGetTime();
    const bool alive = !m_isPlayerDead;
    auto id = [](uint16_t packetId) { return tol::ByteWriter().u16(packetId); };
    switch (msg) {
    case MM_CONNECTION_LOST:
        m_leavingMap = 1;
        m_leavingMapTime = now;
        m_waitingForServer = 1;
        m_waitStartTime = now;
        GetTolConnection()->Disconnect();
        if (g_windowMgr.ErrorMsg(MsgStr(2), 0, 0, false, 0, kMessageCaption) != kStayAnswer) SendMsg(MM_BACKTO_LOGIN);
        return 0;
    case MM_GETWORLDNAME:
        if (!a) return 0;
        *reinterpret_cast<const char**>(a) = m_rswName;
        return 1;
    case MM_CONTACTNPC: {
        if (!a) return 0;
        const auto* npc = reinterpret_cast<const ContactNpcRequest*>(a);
        if (CPlayer* player = Player()) player->SendMsg(nullptr, 8);
        if (npc->job == 45) {
            if (m_leavingMap) return 0;
            m_leavingMap = 1;
            m_leavingMapTime = now;
        }
        SendFixed(id(0x0090).u32(npc->npcId).u8(npc->clickKind));
        return 0;
    }
    case MM_ADDACTORCELL:
        m_actorCellMap[static_cast<uint32_t>(a)] = {static_cast<int32_t>(b), static_cast<int32_t>(c)};
        return 0;
    case MM_REMOVEACTORCELL: m_actorCellMap.erase(static_cast<uint32_t>(a)); return 0;
    case MM_REQ_DISCONNECT_CHARACTER: SendFixed(id(0x00cc).u32(static_cast<uint32_t>(a))); return 0;
    case MM_REQ_DISCONNECT_ALL: SendFixed(id(0x00ce)); return 0;
    case MM_REQ_THROW_ITEM:
        if (Passed(m_lastItemActionTime, kItemActionGateMs) && !m_waitUseItem && !m_waitThrowItem && a != 0 && alive) {
            m_waitThrowItem = 1;
            SendFixed(id(0x088f).u16(static_cast<uint16_t>(a)).u16(static_cast<uint16_t>(b)));
        }
        SendMsg(MM_ENDDRAG);
        return 0;
    case MM_DROPDRAG: DropDrag(static_cast<int>(a), static_cast<int>(b)); return 0;
    case MM_ENDDRAG:
        m_drag.source = 0;
        m_drag.index = 0;
        m_drag.count = 0;
        g_windowMgr.SetWindowShow(WID_ITEMDROPCNTWND, false);
        return 0;
    case MM_REQ_WEAR_EQUIP: ReqWearEquip(static_cast<int>(a), static_cast<int>(b)); return 0;
    case MM_REQ_TAKEOFF_EQUIP: return ReqTakeOffEquip(static_cast<int>(a), b != 0) ? 1 : 0;
    case MM_DROPAMOUNT: SendMsg(MM_REQ_THROW_ITEM, m_drag.index, a); return 0;
    case MM_NPC_NEXT: SendFixed(id(0x00b9).u32(static_cast<uint32_t>(a))); return 0;
    case MM_NPC_CHOOSE: SendFixed(id(0x00b8).u32(static_cast<uint32_t>(b)).u8(static_cast<uint8_t>(a))); return 0;
    case MM_MENUCOMMAND: MenuCommand(static_cast<int>(a)); return 0;
    case MM_RESTART: SendFixed(id(0x00b2).u8(static_cast<uint8_t>(a))); return 0;
    case MM_SETMOUSEPOINTER:
        if (m_mousePointer) {
            const float at[2] = {static_cast<float>(a), static_cast<float>(b)};
            m_mousePointer->SendMsg(nullptr, 1, reinterpret_cast<intptr_t>(at), c);
        }
        return 0;
    case MM_MOUSEPOINTER_MSG:
        if (m_mousePointer) m_mousePointer->SendMsg(nullptr, 2, a);
        return 0;
    case MM_SETLBUTTONHOLD:
        m_lButtonHeld = static_cast<int32_t>(a);
        if (!m_lButtonHeld) m_hoverAid = m_lockAid = 0;
        return 0;
    case MM_USEITEM:
        if (IsOpen(WID_EXCHANGEWND)) {
            ChatLine(MsgStr(1699), kRed);
        } else if (!m_waitUseItem && !m_waitThrowItem && a != 0 && alive && !IsConcealBit1(g_session.m_option) &&
                   g_session.m_bodyState != 4 && g_session.m_bodyState != 1) {
            const int itemId = g_session.GetInventoryItem(static_cast<int>(a)).GetItemId();
            if (IsPlayerSitting() &&
                (itemId == 601 || itemId == 602 || itemId == 611 || itemId == 605 || itemId == 606)) {
                ChatLine(MsgStr(663), kRed);
                return 0;
            }
            m_waitUseItem = 1;
            SendFixed(id(0x0439).u16(static_cast<uint16_t>(a)).u32(static_cast<uint32_t>(g_session.m_aid)));
        }
        return 0;
    case MM_REQ_STATUS:
        if (!m_waitStatusAnswer) {
            m_waitStatusAnswer = 1;
            if (alive) SendFixed(id(0x00ba));
        }
        return 0;
    case MM_REQ_STATUS_UP:
        if (!m_waitStatusAnswer) {
            m_waitStatusAnswer = 1;
            if (alive) SendFixed(id(0x00bb).u16(static_cast<uint16_t>(a)).u8(static_cast<uint8_t>(b)));
        }
        return 0;
    case MM_REQ_EMOTION:
        if (!m_waitEmotion && now - m_lastEmotionTime > kEmotionGateMs) {
            m_lastEmotionTime = now;
            m_waitEmotion = 1;
            SendFixed(id(0x00bf).u8(static_cast<uint8_t>(a)));
        }
        return 0;
    case MM_REQ_USER_COUNT:
        if (g_serviceType != 3 && g_serviceType != 8 && g_serviceType != 9) SendFixed(id(0x00c1));
        return 0;
    case MM_EMOTION_DONE: m_waitEmotion = 0; return 0;
    case MM_REQ_BUY:
    case MM_REQ_SELL:
    case MM_REQ_CASH_BUY:
    case MM_REQ_SELL_MIX: {
        if (msg == MM_REQ_BUY) CloseWindows({WID_ITEMSHOPWND, WID_ITEMPURCHASEWND});
        if (msg == MM_REQ_SELL) CloseWindows({WID_ITEMSHOPWND, WID_ITEMSELLWND});
        const std::list<ITEM_INFO>& list =
            (msg == MM_REQ_BUY || msg == MM_REQ_CASH_BUY) ? g_session.m_purchaseList : g_session.m_sellList;
        if (list.empty() || !alive) {
            if (msg != MM_REQ_SELL_MIX || !list.empty()) g_session.ClearShopLists();
            if (msg == MM_REQ_SELL_MIX && list.empty()) Send(BuildSellMixList({}, static_cast<uint32_t>(a), false));
            return 0;
        }
        std::vector<uint8_t> packet = msg == MM_REQ_BUY        ? BuildPurchaseList(list)
                                      : msg == MM_REQ_SELL     ? BuildSellList(list)
                                      : msg == MM_REQ_CASH_BUY ? BuildCashPurchaseList(list, static_cast<uint32_t>(a))
                                                               : BuildSellMixList(list, static_cast<uint32_t>(a), true);
        // A list too long for one packet stays, so the player can shorten it.
        if (packet.empty()) return 0;
        Send(packet);
        g_session.ClearShopLists();
        return 0;
    }
    case MM_SELECT_BUY:
        if (alive) SendFixed(id(0x00c5).u32(static_cast<uint32_t>(a)).u8(1));
        return 0;
    case MM_SELECT_SELL:
        if (alive) SendFixed(id(0x00c5).u32(static_cast<uint32_t>(a)).u8(0));
        return 0;
    case MM_CLOSE_SHOPWINDOWS:
        m_npcDialogBusy = 0;
        CloseWindows({WID_SAYDIALOGWND, WID_CHOOSEWND, WID_CHOOSESELLBUYWND, WID_ITEMSHOPWND, WID_ITEMPURCHASEWND,
                      WID_ITEMSELLWND, WID_MERCHANTITEMSHOPWND, WID_MERCHANTITEMPURCHASEWND, WID_ITEMCOLLECTIONWND,
                      WID_ITEMPARAMCHANGEDISPLAYWND, WID_BUYINGSTOREITEMSHOPWND, WID_BUYINGSTOREITEMSELLWND,
                      WID_BUYINGSTOREMIRRORSELLLISTWND});
        SendMsg(MM_SETILLUST, reinterpret_cast<intptr_t>(""), -1);
        return 0;
    case MM_TOGGLE_PLAYERGAUGE:
        if (m_playerGauge) {
            g_windowMgr.RemoveWindow(m_playerGauge);
            m_playerGauge = nullptr;
        } else {
            auto* gauge = new UIPlayerGage();
            gauge->Create(60, 9);
            gauge->SetHp(&g_session.m_hp, &g_session.m_maxHp);
            gauge->SetSp(&g_session.m_sp, &g_session.m_maxSp);
            g_windowMgr.AddWindowBottom(gauge);
            m_playerGauge = gauge;
            PlacePlayerGauge();
        }
        return 0;
    case MM_REQ_CREATE_CHATROOM:
    case MM_REQ_CHANGE_CHATROOM:
        if (!a || (msg == MM_REQ_CHANGE_CHATROOM && !IsOpen(WID_CHATROOMWND))) return 0;
        m_chatRoomInfo = *reinterpret_cast<const ChatRoomInfo*>(a);
        Send(BuildChatRoom(msg == MM_REQ_CREATE_CHATROOM ? 0x00d5 : 0x00de, m_chatRoomInfo));
        return 0;
    case MM_REQ_ENTER_CHATROOM:
        if (now - m_lastChatRoomJoinTime > kChatRoomGateMs) m_isChatRoomRequestPending = 0;
        if (!IsOpen(WID_CHATROOMWND) && !m_isChatRoomRequestPending) {
            m_isChatRoomRequestPending = 1;
            m_lastChatRoomJoinTime = now;
            tol::ByteWriter w = id(0x00d9);
            w.u32(static_cast<uint32_t>(a));
            char password[8] = {};
            if (b) std::memcpy(password, Text(b), std::min(std::strlen(Text(b)), sizeof password));
            w.bytes(password, sizeof password);
            SendFixed(w);
        }
        return 0;
    case MM_REQ_CHATROOM_OWNER: SendFixed(id(0x00e0).u32(static_cast<uint32_t>(b)).fixedString(Text(a), 24)); return 0;
    case MM_REQ_CHATROOM_EXPEL: SendFixed(id(0x00e2).fixedString(Text(a), 24)); return 0;
    case MM_REQ_EXIT_CHATROOM:
        if (IsOpen(WID_CHATROOMWND)) {
            SendFixed(id(0x00e3));
            // The room's password is not kept past the room.
            ClearSecret(m_chatRoomInfo.second.data(), m_chatRoomInfo.second.size());
            m_chatRoomInfo.second.clear();
        }
        return 0;
    case MM_REQ_DEAL: {
        if (g_serviceType == 6 && IsOpen(WID_EXCHANGEACCEPTWND)) {
            ChatLine(MsgStr(72), kRed, 0, true);
            return 0;
        }
        SendMsg(MM_CLOSE_SHOPWINDOWS);
        g_session.ClearShopLists();
        const std::string name = GetActorName(static_cast<uint32_t>(a));
        if (!name.empty()) {
            m_dealPartnerName = name;
            SendFixed(id(0x00e4).u32(static_cast<uint32_t>(a)));
        }
        return 0;
    }
    case MM_ANSWER_DEAL:
        SendMsg(MM_CLOSE_SHOPWINDOWS);
        g_session.ClearShopLists();
        SendFixed(id(0x00e6).u8(static_cast<uint8_t>(a)));
        return 0;
    case MM_ADD_DEAL_ITEM:
        if (a != 0 && g_session.IsInDeal(static_cast<int>(a))) {
            ChatLine(MsgStr(51), kRed, 0, true);
        } else if (g_session.IsDealFull() && a != 0) {
            ChatLine(MsgStr(297), kRed, 0, true);
        } else if (!m_isDealAddPending) {
            m_isDealAddPending = 1;
            m_pendingDealAmount = static_cast<int32_t>(b);
            SendFixed(id(0x00e8).u16(static_cast<uint16_t>(a)).u32(static_cast<uint32_t>(b)));
        }
        return 0;
    case MM_DEAL_CONFIRM: SendFixed(id(0x00eb)); return 0;
    case MM_DEAL_CANCEL: SendFixed(id(0x00ed)); return 0;
    case MM_DEAL_EXECUTE: SendFixed(id(0x00ef)); return 0;
    case MM_MOVE_TO_STORAGE:
        SendFixed(id(0x089f).u16(static_cast<uint16_t>(a)).u32(static_cast<uint32_t>(b)));
        return 0;
    case MM_MOVE_FROM_STORAGE:
        SendFixed(id(0x0364).u16(static_cast<uint16_t>(a)).u32(static_cast<uint32_t>(b)));
        return 0;
    case MM_CLOSE_STORAGE: SendFixed(id(0x0193)); return 0;
    case MM_MAKE_PARTY:
        if (g_session.GetMapTypeFlag3()) {
            ChatLine(MsgStr(1387), 0x6e96ff);
        } else if (!g_session.m_partyMemberList.empty()) {
        } else if (std::strlen(Text(a)) > 23) {
            g_windowMgr.ErrorMsg(MsgStr(531), 0, 0, false, 0, kMessageCaption);
        } else {
            g_windowMgr.DeleteWindow(WID_PARTYSETTINGWND);
            g_newPartyName = Text(a);
            g_windowMgr.MakeWindow(WID_PARTYSETTINGWND);
        }
        return 0;
    case MM_INVITE_PARTY_BY_NAME:
        if (std::strlen(Text(a)) > 23)
            g_windowMgr.ErrorMsg(MsgStr(531), 0, 0, false, 0, kMessageCaption);
        else
            SendFixed(id(0x089b).fixedString(Text(a), 24));
        return 0;
    case MM_ANSWER_PARTY_INVITE:
        if (b != 0)
            g_windowMgr.MakeWindow(WID_MESSENGERGROUPWND);
        else
            g_newPartyName.clear();
        SendFixed(id(0x02c7).u32(static_cast<uint32_t>(a)).u8(b != 0 ? 1 : 0));
        return 0;
    case MM_LEAVE_PARTY: SendFixed(id(0x0100)); return 0;
    case MM_EXPEL_PARTY_MEMBER:
        if (g_session.m_isPartyLeader) {
            for (const PartyMemberInfo& m : g_session.m_partyMemberList)
                if (m.m_name == Text(a)) {
                    SendFixed(id(0x0103).u32(static_cast<uint32_t>(m.m_aid)).fixedString(m.m_name, 24));
                    break;
                }
        }
        return 0;
    case MM_ADD_PARTYMARK: {
        uint32_t colour = 0;
        for (const PartyMemberInfo& m : g_session.m_partyMemberList)
            if (static_cast<uint32_t>(m.m_aid) == static_cast<uint32_t>(a)) colour = m.m_color;
        m_partyMarkMap[static_cast<uint32_t>(a)] = {static_cast<int32_t>(b), static_cast<int32_t>(c), colour};
        return 0;
    }
    case MM_REMOVE_PARTYMARK: m_partyMarkMap.erase(static_cast<uint32_t>(a)); return 0;
    case MM_CLEAR_PARTYMARKS: m_partyMarkMap.clear(); return 0;
    case MM_REQ_SKILL_UP:
        m_skillUpSent = 1;
        SendFixed(id(0x0112).u16(static_cast<uint16_t>(a)));
        return 0;
    case MM_USESKILL: UseSkill(static_cast<int>(a), static_cast<uint32_t>(b), static_cast<int>(c)); return 0;
    case MM_USESKILL_GROUND: {
        if (!a) return 0;
        const auto* r = reinterpret_cast<const GroundSkillRequest*>(a);
        const int level = r->level ? r->level : g_session.GetPlayerSkill(r->skillId).m_level;
        SendFixed(id(0x0888)
                      .u16(static_cast<uint16_t>(level))
                      .u16(static_cast<uint16_t>(r->skillId))
                      .u16(static_cast<uint16_t>(r->x))
                      .u16(static_cast<uint16_t>(r->y)));
        return 0;
    }
    case MM_CANCEL_SKILLTARGET:
        m_pendingSkill = 0;
        m_pendingSkillId = 0;
        m_pendingSkillLevel = 0;
        g_shiftTargetAimed = 0;
        return 0;
    case MM_SET_SKILLTARGET:
        SetSkillTarget(static_cast<int>(a), reinterpret_cast<const SkillInfo*>(b), static_cast<int>(c));
        return 0;
    case MM_STOP_ATTACK: SendFixed(id(0x0118)); return 0;
    case MM_SELECT_WARPPOINT: SendFixed(id(0x011b).u16(static_cast<uint16_t>(b)).fixedString(Text(a), 16)); return 0;
    case MM_REQ_MEMO: SendFixed(id(0x011d)); return 0;
    case MM_CART_TO_INVENTORY_PUT:
    case MM_CART_TO_INVENTORY_GET:
    case MM_STORAGE_TO_CART:
    case MM_CART_TO_STORAGE: {
        static constexpr uint16_t kIds[] = {0x0126, 0x0127, 0x0128, 0x0129};
        SendFixed(id(kIds[msg - MM_CART_TO_INVENTORY_PUT]).u16(static_cast<uint16_t>(a)).u32(static_cast<uint32_t>(b)));
        return 0;
    }
    case MM_REMOVE_OPTION:
    case MM_REMOVE_OPTION2:
    case MM_REMOVE_OPTION3: SendFixed(id(0x012a)); return 0;
    case MM_CLOSE_VENDING: SendFixed(id(0x012e)); return 0;
    case MM_REQ_OPENSTORE:
        m_shopTitle = Text(a);
        Send(BuildOpenVending(m_shopTitle, b != 0, g_session.m_shopMakeList));
        g_session.m_shopMakeList.clear();
        return 0;
    case MM_REQ_BUY_FROM_VENDOR:
    case MM_REQ_SELL_TO_BUYINGSTORE:
        g_session.m_vendorPurchaseCopy = g_session.m_vendorPurchaseList;
        if (!g_session.m_vendorPurchaseCopy.empty()) {
            std::vector<uint8_t> p = msg == MM_REQ_BUY_FROM_VENDOR
                                         ? BuildVendorPurchase(static_cast<uint32_t>(a), static_cast<uint32_t>(b),
                                                               g_session.m_vendorPurchaseCopy)
                                         : BuildSellToBuyingStore(static_cast<uint32_t>(a), static_cast<uint32_t>(b),
                                                                  g_session.m_vendorPurchaseCopy);
            if (!p.empty()) Send(p);
        }
        return 0;
    case MM_REQ_OPEN_VENDOR:
    case MM_REQ_OPEN_BUYINGSTORE_OF:
        if (static_cast<uint32_t>(a) == static_cast<uint32_t>(g_session.m_aid)) return 0;
        if (IsOpen(msg == MM_REQ_OPEN_VENDOR ? WID_MERCHANTITEMSHOPWND : WID_BUYINGSTOREITEMSHOPWND)) return 0;
        if (now - m_lastShopOpenTime > kShopGateMs) {
            m_lastShopOpenTime = now;
            SendFixed(id(msg == MM_REQ_OPEN_VENDOR ? 0x0130 : 0x035f).u32(static_cast<uint32_t>(a)));
        }
        return 0;
    case MM_SKILL_SHOUT: {
        auto* caster = reinterpret_cast<CGameObject*>(b);
        if (a == 389 || a == 2290 || a == 2342 || a < 0 || c < 0 || !caster) return 0;
        if (a == 318 || a == 326 || a == 492) return 0;
        std::string text;
        if (a == 334 || a == 335) {
            text = GetActorName(static_cast<uint32_t>(c)) + " !!  " + MsgStr(759);
        } else if (a == 336) {
            text = FieldText(reinterpret_cast<const uint8_t*>(m_skillShoutName), sizeof m_skillShoutName) + " !!  " +
                   GetSkillName(static_cast<int>(a));
            if (g_serviceType == 0) text += " \xA2\xBD";  // " ♡"
        } else {
            text = GetSkillName(static_cast<int>(a)) + " !!";
        }
        caster->SendMsg(nullptr, AM_CHAT, reinterpret_cast<intptr_t>(text.c_str()));
        return 0;
    }
    case MM_WEAR_ARROW:
        if (Passed(m_lastItemActionTime, kItemActionGateMs) && alive) {
            m_lastItemActionTime = now;
            SendFixed(id(0x00a9).u16(static_cast<uint16_t>(a)).u16(static_cast<uint16_t>(b)));
        }
        return 0;
    case MM_BGM_APPLY:
        if (g_session.m_isBgmOn)
            ReplayMapBgm();
        else
            g_soundMgr.StopStream();
        return 0;
    case MM_QUAKE:
        if (m_view) m_view->StartQuake(1, a == 1 ? 1 : a < 650 ? 0 : static_cast<int>(a), 1.0f, 0.24f, 0.2f);
        return 0;
    case MM_SETQUAKEVECTOR:
        if (m_view && a && b && c)
            m_view->SetQuakeVector(*reinterpret_cast<const float*>(a), *reinterpret_cast<const float*>(b),
                                   *reinterpret_cast<const float*>(c));
        return 0;
    case MM_QUIT_REQUEST: SendMsg(MM_REQ_QUIT); return 0;
    case MM_NPC_CLOSE:
        m_npcDialogBusy = 0;
        CloseWindows({WID_SAYDIALOGWND, WID_CHOOSEWND});
        SendFixed(id(0x0146).u32(static_cast<uint32_t>(a)));
        return 0;
    case MM_REQ_ITEM_MONSTER:
        if (a) SendFixed(id(0x013f).fixedString(Text(a), 24));
        return 0;
    case MM_REQ_MAPMOVE:
        SendFixed(id(0x0140).fixedString(Text(a), 16).u16(static_cast<uint16_t>(b)).u16(static_cast<uint16_t>(c)));
        return 0;
    case MM_SKILLLEVEL_UP:
    case MM_SKILLLEVEL_DOWN:
        if (IsLevelUseSkill(m_pendingSkillId)) {
            const int most = g_session.GetPlayerSkill(m_pendingSkillId).m_level;
            const int step = static_cast<int>(msg == MM_SKILLLEVEL_UP ? a : -a);
            m_pendingSkillLevel = std::max(1, std::min(m_pendingSkillLevel + step, most));
        }
        return 0;
    case MM_GET_PENDINGSKILL: return m_pendingSkill;
    case MM_SEND_0102: SendFixed(id(0x0102).u32(static_cast<uint32_t>(a))); return 0;
    case MM_GET_SKILLLEVEL: return m_pendingSkillLevel;
    case MM_NPC_INPUT_NUMBER:
        if (ActorByAid(static_cast<uint32_t>(a)))
            SendFixed(id(0x0143).u32(static_cast<uint32_t>(a)).i32(static_cast<int32_t>(b)));
        return 0;
    case MM_SETILLUST: {
        m_illustPlace = static_cast<int32_t>(b);
        std::string name = Text(a);
        // The name comes from a packet: only a plain picture name is kept.
        if (!name.empty() && !IsPlainBaseName(name)) name.clear();
        if (!name.empty() && name.find(".bmp") == std::string::npos && name.find(".BMP") == std::string::npos)
            name += ".bmp";
        m_illustName = name;
        return 0;
    }
    case MM_NAMEMENU:
        m_menuTargetName = Text(a);
        m_menuCommands = {11, 21};
        return 0;
    case MM_REQ_UPLOAD_EMBLEM:
        // a: the emblem file's bytes, b: their count.
        if (g_guildInfo.m_isMaster && b >= 0)
            Send(BuildEmblemUpload(reinterpret_cast<const uint8_t*>(a), static_cast<size_t>(b)));
        return 0;
    case MM_REQ_CHANGE_MEMBER_POSITIONS:
        if (!g_guildInfo.m_isMaster) return 0;
        Send(BuildMemberPositions(g_guildInfo.m_pendingMemberPositions));
        g_guildInfo.m_pendingMemberPositions.clear();
        return 0;
    case MM_REQ_CHANGE_POSITION_INFO:
        if (!g_guildInfo.m_isMaster) return 0;
        Send(BuildPositionInfos(g_guildInfo.m_pendingPositionInfos));
        g_guildInfo.m_pendingPositionInfos.clear();
        return 0;
    case MM_REQ_GUILD_MASTER_CHECK: SendFixed(id(0x014d)); return 0;
    case MM_REQ_BREAK_GUILD:
        if (Text(a) == g_guildInfo.m_guildName)
            SendFixed(id(0x015d).fixedString(Text(a), 40));
        else
            ChatLine(MsgStr(366), kRed, kGuildChatKind);
        return 0;
    case MM_REQ_GUILD_INFO: SendFixed(id(0x014f).u32(static_cast<uint32_t>(a))); return 0;
    case MM_REQ_GUILD_EMBLEM:
        m_emblemRequests.remove(static_cast<uint32_t>(a));
        if (g_session.m_isShowEmblem) SendFixed(id(0x0151).u32(static_cast<uint32_t>(a)));
        return 0;
    case MM_SEND_0157: SendFixed(id(0x0157).u32(static_cast<uint32_t>(a))); return 0;
    case MM_LEAVE_GUILD: {
        tol::ByteWriter w = id(0x0159);
        w.u32(static_cast<uint32_t>(g_guildInfo.m_guildId))
            .u32(static_cast<uint32_t>(g_session.m_aid))
            .u32(static_cast<uint32_t>(g_session.m_gid));
        SendFixed(BuildGuildReason(w, Text(a)));
        return 0;
    }
    case MM_EXPEL_GUILD_MEMBER: {
        // a: the member's guild, account and character ids; b: the reason.
        if (!a || !(g_guildInfo.m_isMaster || g_guildInfo.m_mayExpel)) return 0;
        const auto* ids = reinterpret_cast<const uint32_t*>(a);
        tol::ByteWriter w = id(0x015b);
        w.u32(ids[0]).u32(ids[1]).u32(ids[2]);
        SendFixed(BuildGuildReason(w, Text(b)));
        return 0;
    }
    case MM_REQ_MAKE_GUILD: {
        const std::string name = Text(a);
        static constexpr const char* kWideBlank = "\xA1\xA1";  // the double-byte blank
        const bool edgeBlank =
            name.rfind(kWideBlank, 0) == 0 || (name.size() >= 2 && name.compare(name.size() - 2, 2, kWideBlank) == 0);
        if (edgeBlank)
            ChatLine("Can NOT use space in Guild Name !!", 0x6e96ff);
        else if (g_serviceType == 12 && name.find('#') != std::string::npos)
            g_windowMgr.ErrorMsg(MsgStr(1124), 0, 0, false, 0, kMessageCaption);
        else if (name.size() >= 24)
            g_windowMgr.ErrorMsg(MsgStr(531), 0, 0, false, 0, kMessageCaption);
        else
            SendFixed(id(0x0165).u32(static_cast<uint32_t>(g_session.m_gid)).fixedString(name, 24));
        return 0;
    }
    case MM_SKILLLIST_SELECT: {
        // a: the skill record, b: its level.
        if (!a) return 0;
        const auto* skill = reinterpret_cast<const SkillInfo*>(a);
        const intptr_t record = a, level = b;
        switch (skill->m_type) {
        case 1: SendMsg(MM_SET_SKILLTARGET, 2, record, level); break;
        case 2: SendMsg(MM_SET_SKILLTARGET, 1, record, level); break;
        case 4: {
            const int skillId = skill->m_skillId;
            const int target = CSession::IsHomunSkillId(skillId)  ? g_session.m_homunId
                               : CSession::IsMercSkillId(skillId) ? g_session.m_mercId
                                                                  : g_session.m_aid;
            SendMsg(MM_USESKILL, skillId, target, level);
            SendMsg(MM_SET_SKILLTARGET, 0);
            break;
        }
        case 8: SendMsg(MM_SET_SKILLTARGET, 3, record, level); break;
        case 16: SendMsg(MM_SET_SKILLTARGET, 4, record, level); break;
        case 32: SendMsg(MM_SET_SKILLTARGET, 5, record, level); break;
        default: break;
        }
        return 0;
    }
    case MM_USESKILL_GROUND_TEXT: {
        if (!a) return 0;
        const auto* r = reinterpret_cast<const GroundSkillRequest*>(a);
        if (g_mannerFilter.HasBannedWord(r->text ? r->text : "")) {
            ChatLine(MsgStr(50), kRed, 0, true);
            return 0;
        }
        const int level = r->level ? r->level : g_session.GetPlayerSkill(r->skillId).m_level;
        SendFixed(id(0x0202)
                      .u16(static_cast<uint16_t>(level))
                      .u16(static_cast<uint16_t>(r->skillId))
                      .u16(static_cast<uint16_t>(r->x))
                      .u16(static_cast<uint16_t>(r->y))
                      .fixedString(r->text ? r->text : "", 80));
        return 0;
    }
    case MM_SHOUT_RANDOM_LINE: {
        std::string line;
        if (!PickShoutLine(static_cast<int>(a), line)) return 0;
        MirrorLetters(line);
        Send(BuildChat(std::string(g_session.GetPlayerName()) + " : " + line));
        return 0;
    }
    case MM_ANSWER_GUILD_INVITE:
        SendFixed(id(0x016b).u32(static_cast<uint32_t>(a)).u32(static_cast<uint32_t>(b)));
        return 0;
    case MM_INVITE_GUILD:
    case MM_REQ_ALLY_GUILD:
        SendFixed(id(msg == MM_INVITE_GUILD ? 0x0168 : 0x0170)
                      .u32(static_cast<uint32_t>(a))
                      .u32(static_cast<uint32_t>(g_session.m_aid))
                      .u32(static_cast<uint32_t>(g_session.m_gid)));
        return 0;
    case MM_CHAT_EMPTY: {
        std::vector<uint8_t> p = tol::ByteWriter().u16(0x00f3).u16(2).data();
        Send(p);
        return 0;
    }
    case MM_REQ_CHATBAN:
        if (g_serverType != 3)
            SendFixed(id(0x0149)
                          .u32(static_cast<uint32_t>(a))
                          .u8(static_cast<uint8_t>(b))
                          .u16(static_cast<uint16_t>(std::clamp<intptr_t>(c, 0, 30000))));
        return 0;
    case MM_CHATBAN_CANCEL:
    case MM_CHATBAN_SET: {
        // The amount comes from the count box of the actor menu: it bans whoever that
        // menu was last opened on.
        const bool set = msg == MM_CHATBAN_SET;
        SendMsg(MM_REQ_CHATBAN, static_cast<intptr_t>(m_menuTargetAid), set ? 1 : 0, a);
        if (set)
            g_session.AddChatBanRecord(static_cast<int>(m_menuTargetAid), static_cast<int>(a));
        else
            g_session.DeleteChatBanRecord(static_cast<int>(m_menuTargetAid), static_cast<int>(a));
        return 0;
    }
    case MM_REQ_GUILD_NOTICE: Send(BuildGuildNotice(static_cast<uint32_t>(a), Text(b), Text(c))); return 0;
    case MM_ANSWER_ALLY_GUILD:
        SendFixed(id(0x0172).u32(static_cast<uint32_t>(a)).u32(static_cast<uint32_t>(b)));
        return 0;
    case MM_REQ_IDENTIFY: SendFixed(id(0x0178).u16(static_cast<uint16_t>(a))); return 0;
    case MM_REQ_USE_CARD:
        m_keptCardIndex = static_cast<int32_t>(a);
        SendFixed(id(0x017a).u16(static_cast<uint16_t>(a)));
        return 0;
    case MM_REQ_INSERT_CARD:
        SendFixed(id(0x017c).u16(static_cast<uint16_t>(b)).u16(static_cast<uint16_t>(a)));
        return 0;
    case MM_REQ_HOSTILE_GUILD: SendFixed(id(0x0180).u32(static_cast<uint32_t>(a))); return 0;
    case MM_REQEMBLEM: m_emblemRequests.push_back(static_cast<uint32_t>(a)); return 0;
    case MM_REQ_DELETE_RELATION:
        SendFixed(id(0x0183).u32(static_cast<uint32_t>(a)).u32(static_cast<uint32_t>(b)));
        return 0;
    case MM_REQ_QUIT: SendFixed(id(0x018a).u16(0)); return 0;
    case MM_REQ_MAKE_ITEM: {
        tol::ByteWriter w = id(0x018e);
        w.u16(static_cast<uint16_t>(a));
        const auto* materials = reinterpret_cast<const ITEM_INFO*>(b);
        for (int i = 0; i < 3; ++i) w.u16(materials ? static_cast<uint16_t>(materials[i].GetItemId()) : 0);
        SendFixed(w);
        return 0;
    }
    case MM_BEGINDRAG_NAMEDITEM:
        ClearDragInfo();
        m_drag.source = 14;
        m_drag.displayName = Text(a);
        m_drag.resName = g_session.GetItemResName(Text(a), 1);
        return 0;
    case MM_REQ_PICKUP: SendFixed(id(0x022d).u32(static_cast<uint32_t>(a))); return 0;
    case MM_REQ_ACT: SendFixed(id(0x083c).u32(static_cast<uint32_t>(b)).u8(static_cast<uint8_t>(a))); return 0;
    case MM_REQ_MOVE: {
        uint8_t cell[3];
        EncodePosDir(static_cast<int>(a), static_cast<int>(b), 0, cell);
        SendFixed(id(0x0802).bytes(cell, 3));
        return 0;
    }
    case MM_REQ_CHANGE_DIR: SendFixed(id(0x0891).u16(static_cast<uint16_t>(b)).u8(static_cast<uint8_t>(a))); return 0;
    case MM_NOTIFY_LOGINOUT:
        if (g_session.m_showLoginNotices && (b == 0 || b == 1)) {
            char text[256];
            std::snprintf(text, sizeof text, MsgStr(b == 0 ? 486 : 485), Text(a));
            ChatLine(text, 0xffff00, 4);
        }
        return 0;
    case MM_BACKTO_LOGIN:
        g_waitCharServerAid = false;
        g_loginStartState = LS_LOGIN;
        g_modeMgr.Switch(MODE_LOGIN, "login.rsw");
        return 0;
    case MM_REQ_RESET: SendFixed(id(0x0197).u16(a == 1 ? 1 : 0)); return 0;
    case MM_REQ_CHANGE_MAPTYPE:
        SendFixed(id(0x0198).u16(static_cast<uint16_t>(a)).u16(static_cast<uint16_t>(b)).u16(c != 0 ? 1 : 0));
        return 0;
    case MM_REQ_HIDE: SendFixed(id(0x019d).u32(static_cast<uint32_t>(a))); return 0;
    case MM_RENAME_PET: SendFixed(id(0x01a5).fixedString(Text(a), 24)); return 0;
    case MM_SELECT_EGG: SendFixed(id(0x01a7).u16(static_cast<uint16_t>(a))); return 0;
    case MM_SEND_01A8: SendFixed(id(0x01a8).u16(static_cast<uint16_t>(a))); return 0;
    case MM_PET_EMOTION:
        if (a == -1) return 0;
        // The admin right is a hint of the local configuration; the server decides.
        if (a > 49999 && m_petFirstStatus < 900 && !g_session.HasAdminRight(3)) return 0;
        SendFixed(id(0x01a9).u32(static_cast<uint32_t>(a)));
        return 0;
    case MM_REQ_TAMING: SendFixed(id(0x019f).u32(static_cast<uint32_t>(a))); return 0;
    case MM_PET_COMMAND: SendFixed(id(0x01a1).u8(static_cast<uint8_t>(a))); return 0;
    case MM_REQ_MAKE_ARROW: SendFixed(id(0x01ae).u16(static_cast<uint16_t>(a))); return 0;
    case MM_SELECT_CART: SendFixed(id(0x01af).u16(static_cast<uint16_t>(a))); return 0;
    case MM_REQ_REMOVE_BY_ID:
        SendFixed(id(0x0843).u32(static_cast<uint32_t>(std::strtoul(Text(a), nullptr, 10))));
        return 0;
    case MM_REQ_SHIFT: SendFixed(id(0x01bb).fixedString(Text(a), 25)); return 0;
    case MM_REQ_RECALL_BY_ID:
        SendFixed(id(0x0842).u32(static_cast<uint32_t>(std::strtoul(Text(a), nullptr, 10))));
        return 0;
    case MM_REQ_SUMMON: SendFixed(id(0x01bd).fixedString(Text(a), 24)); return 0;
    case MM_REQ_REMAINTIME: SendFixed(id(0x01c0)); return 0;
    case MM_SELECT_SPELL: SendFixed(id(0x01ce).u32(static_cast<uint32_t>(a))); return 0;
    case MM_NPC_INPUT_TEXT:
        if (a == 0 || ActorByAid(static_cast<uint32_t>(a))) {
            tol::ByteWriter w;
            w.u16(0x01d5).u16(0).u32(static_cast<uint32_t>(a)).cString(Text(b));
            Send(ZoneVariable(w));
        }
        return 0;
    case MM_ANSWER_MARRIAGE:
    case MM_ANSWER_ADOPTION:
        SendFixed(id(msg == MM_ANSWER_MARRIAGE ? 0x01e3 : 0x01f7)
                      .u32(m_familyRequestIds[0])
                      .u32(m_familyRequestIds[1])
                      .u32(static_cast<uint32_t>(b)));
        return 0;
    case MM_REQ_MAKE_PARTY:
        SendFixed(id(0x01e8).fixedString(g_newPartyName, 24).u8(static_cast<uint8_t>(b)).u8(static_cast<uint8_t>(c)));
        return 0;
    case MM_REQ_DORIDORI: SendFixed(id(0x01e7)); return 0;
    case MM_ADD_GUILDMARK:
        m_guildMarkMap[static_cast<uint32_t>(a)] = {static_cast<int32_t>(b), static_cast<int32_t>(c), 0xffffa6d2};
        return 0;
    case MM_REMOVE_GUILDMARK: m_guildMarkMap.erase(static_cast<uint32_t>(a)); return 0;
    case MM_CLEAR_GUILDMARKS: m_guildMarkMap.clear(); return 0;
    case MM_REQ_REPAIR: {
        tol::ByteWriter w = id(0x01fd);
        if (a == -1 || !a)
            w.u16(0xffff);
        else
            w.bytes(reinterpret_cast<const uint8_t*>(a), 13);
        SendFixed(w);
        return 0;
    }
    case MM_ANSWER_FRIEND:
        if (c != 0)
            if (UIWindow* w = g_windowMgr.MakeWindow(WID_MESSENGERGROUPWND))
                w->SendMsg(nullptr, UM_COMMAND, 156, 0, 0, 0);
        SendFixed(id(0x0208).u32(static_cast<uint32_t>(a)).u32(static_cast<uint32_t>(b)).u32(static_cast<uint32_t>(c)));
        return 0;
    case MM_REQ_DELETE_FRIEND:
        SendFixed(id(0x0203).u32(static_cast<uint32_t>(a)).u32(static_cast<uint32_t>(b)));
        return 0;
    case MM_REQ_CHECK_NAME:
    case MM_REQ_RC_NAME: {
        char name[25] = {};
        if (a) std::memcpy(name, reinterpret_cast<const char*>(a), 24);
        SendFixed(id(msg == MM_REQ_CHECK_NAME ? 0x0213 : 0x0212).bytes(name, 24));
        if (msg == MM_REQ_CHECK_NAME) {
            char line[64];
            std::snprintf(line, sizeof line, "[ %s ]", name);
            ChatLine(line, 0x6efa9b);
        }
        return 0;
    }
    case MM_REQ_ADOPTION: SendFixed(id(0x01f9).u32(static_cast<uint32_t>(a))); return 0;
    case MM_REQ_BLACKSMITH_RANK: SendFixed(id(0x0217)); return 0;
    case MM_REQ_ALCHEMIST_RANK: SendFixed(id(0x0218)); return 0;
    case MM_REQ_REFINE: SendFixed(id(0x0222).u32(static_cast<uint32_t>(a))); return 0;
    case MM_REQ_TAEKWON_RANK: SendFixed(id(0x0225)); return 0;
    case MM_HOMUN_COMMAND: SendFixed(id(0x0361).u16(0).u8(static_cast<uint8_t>(a))); return 0;
    case MM_RENAME_HOMUN: SendFixed(id(0x0231).fixedString(Text(a), 24)); return 0;
    case MM_MERC_COMMAND: SendFixed(id(0x029f).u8(static_cast<uint8_t>(a))); return 0;
    case MM_HOMUN_AI_MESSAGE: SendCompanionAiCommand(0); return 0;
    case MM_REQ_KILLER_RANK: SendFixed(id(0x0237)); return 0;
    case MM_ANSWER_STARPLACE: SendFixed(id(0x0254).u8(static_cast<uint8_t>(a))); return 0;
    case MM_REQ_MAIL_LIST: SendFixed(id(0x023f)); return 0;
    case MM_SEND_MAIL: {
        tol::ByteWriter w;
        w.u16(0x0248).u16(0).fixedString(Text(a), 24).fixedString(Text(b), 40).cString(Text(c));
        Send(ZoneVariable(w));
        return 0;
    }
    case MM_REQ_MAIL_ITEM_RESET: SendFixed(id(0x0246).u16(static_cast<uint16_t>(a))); return 0;
    case MM_REQ_OPEN_MAIL: SendFixed(id(0x0241).u32(static_cast<uint32_t>(a))); return 0;
    case MM_MAIL_ATTACH_ITEM:
        m_mailAttachCount = static_cast<int32_t>(b);
        SendFixed(id(0x0247).u16(static_cast<uint16_t>(a)).u32(static_cast<uint32_t>(b)));
        return 0;
    case MM_REQ_DELETE_MAIL: SendFixed(id(0x0243).u32(static_cast<uint32_t>(a))); return 0;
    case MM_REQ_RETURN_MAIL: {
        char name[24] = {};
        if (b) std::memcpy(name, reinterpret_cast<const char*>(b), sizeof name);
        name[23] = 0;
        SendFixed(id(0x0273).u32(static_cast<uint32_t>(a)).bytes(name, sizeof name));
        return 0;
    }
    case MM_REQ_MAIL_ATTACHMENT: SendFixed(id(0x0244).u32(static_cast<uint32_t>(a))); return 0;
    case MM_AUCTION_024B: SendFixed(id(0x024b).u16(static_cast<uint16_t>(a))); return 0;
    case MM_AUCTION_ADD_ITEM:
        SendFixed(id(0x024c).u16(static_cast<uint16_t>(a)).u32(static_cast<uint32_t>(b)));
        return 0;
    case MM_AUCTION_REGISTER:
        SendFixed(id(0x024d).u32(static_cast<uint32_t>(a)).u32(static_cast<uint32_t>(b)).u16(static_cast<uint16_t>(c)));
        return 0;
    case MM_AUCTION_024E: SendFixed(id(0x024e).u32(static_cast<uint32_t>(a))); return 0;
    case MM_AUCTION_BID: SendFixed(id(0x024f).u32(static_cast<uint32_t>(a)).u32(static_cast<uint32_t>(b))); return 0;
    case MM_AUCTION_SEARCH: {
        tol::ByteWriter w = id(0x0251);
        w.u16(static_cast<uint16_t>(a)).u32(a == 5 ? static_cast<uint32_t>(b) : 0);
        char search[24] = {};
        if (a == 4 && b) std::memcpy(search, reinterpret_cast<const char*>(b), sizeof search);
        w.bytes(search, sizeof search).u16(static_cast<uint16_t>(c));
        SendFixed(w);
        return 0;
    }
    case MM_AUCTION_025C: SendFixed(id(0x025c).u16(static_cast<uint16_t>(a))); return 0;
    case MM_AUCTION_025D: SendFixed(id(0x025d).u32(static_cast<uint32_t>(a))); return 0;
    case MM_REQ_MAKE_ITEM_KIND:
        SendFixed(id(0x025b).u16(static_cast<uint16_t>(b)).u16(static_cast<uint16_t>(a)));
        return 0;
    case MM_CLOSE_VENDINGWINDOWS:
        m_npcDialogBusy = 0;
        CloseWindows({WID_MERCHANTITEMSHOPWND, WID_MERCHANTITEMPURCHASEWND, WID_ITEMCOLLECTIONWND,
                      WID_BUYINGSTOREITEMSHOPWND, WID_BUYINGSTOREITEMSELLWND, WID_BUYINGSTOREMIRRORSELLLISTWND});
        return 0;
    case MM_SEND_0279: SendFixed(id(0x0279)); return 0;
    case MM_REQ_JOB_RANKING: SendFixed(id(0x089e).u16(4050)); return 0;
    case MM_REQ_JOB_RANKING2: SendFixed(id(0x089e).u16(4051)); return 0;
    case MM_REQ_JOB_RANKING3: SendFixed(id(0x089e).u16(4052)); return 0;
    case MM_REQ_REBIRTH: SendFixed(id(0x0292)); return 0;
    case MM_SET_SHORTCUT: {
        if (a < 0 || static_cast<size_t>(a) >= g_session.m_shortcutBar.size()) return 0;
        const ShortcutSlot& s = g_session.m_shortcutBar[static_cast<size_t>(a)];
        SendFixed(id(0x02ba)
                      .u16(static_cast<uint16_t>(a))
                      .u8(s.kind)
                      .u32(static_cast<uint32_t>(s.id))
                      .u16(static_cast<uint16_t>(s.count)));
        return 0;
    }
    case MM_SET_EQUIP_OPEN: SendFixed(id(0x02d8).u32(0).u32(static_cast<uint32_t>(a))); return 0;
    case MM_SEND_0443: SendFixed(id(0x0443).u32(static_cast<uint32_t>(b)).u16(static_cast<uint16_t>(a))); return 0;
    case MM_CHANGE_PARTY_OPTION:
        SendFixed(id(0x07d7).u32(static_cast<uint32_t>(a)).u8(static_cast<uint8_t>(b)).u8(static_cast<uint8_t>(c)));
        return 0;
    case MM_CHANGE_PARTY_LEADER: SendFixed(id(0x07da).u32(static_cast<uint32_t>(a))); return 0;
    case MM_OPEN_PARTY_RECRUIT: g_windowMgr.MakeWindow(WID_SEEKPARTYMBWND); return 0;
    case MM_REQ_SELL_MIX_CANCEL: Send(BuildSellMixList({}, static_cast<uint32_t>(a), false)); return 0;
    case MM_OPEN_PARTY_BOOKING: g_windowMgr.MakeWindow(WID_SEEKPARTYLISTWND); return 0;
    case MM_CLOSE_BUYINGSTORE: SendFixed(id(0x088e)); return 0;
    case MM_REQ_OPENBUYINGSTORE:
        m_shopTitle = Text(a);
        Send(BuildOpenBuyingStore(m_shopTitle, b != 0, static_cast<uint32_t>(c), g_session.m_shopMakeList));
        return 0;
    default:
        if (HandleChatMsg(msg, a, b, c)) return 0;
        break;
    }
    for (int idle : kIdleModeMessages)
        if (msg == idle) return 0;
    return CMode::SendMsg(msg, a, b, c);
}

void CGameMode::DropDrag(int x, int y) {
    if (m_drag.source == 0) return;
    const bool tooSoon = !Passed(m_lastItemActionTime, kItemActionGateMs);
    if (m_drag.source == 1 && (g_session.GetInventoryItem(m_drag.index).m_itemIndex == 0 || tooSoon)) {
        m_drag.source = 0;
        return;
    }
    if (m_drag.source == 2 && !g_session.IsEquippedIndex(m_drag.index)) {
        m_drag.source = 0;
        return;
    }
    DragInfo info;
    info.kind = 0;
    info.slot = m_drag.index;
    info.group = m_drag.source;
    if (g_windowMgr.DragAndDrop(x, y, info)) return;
    if (m_drag.source == 7 || m_drag.source == 16) {
        if (m_drag.shortcutTakesDrop) {
            if (UIWindow* w = g_windowMgr.GetWindow(m_drag.source == 7 ? WID_SHORTCUTWND : WID_QUICKSLOTWND))
                w->DragAndDrop(x, y, &info);
        } else if (g_session.GetInventoryItem(m_drag.index).m_itemIndex != 0) {
            ChatLine(MsgStr(1696), kRed, 0, true);
        }
        SendMsg(MM_ENDDRAG);
        return;
    }
    if (m_drag.source == 1 && !IsOpen(WID_ITEMWND)) {
        ChatLine(MsgStr(690), kRed);
        SendMsg(MM_ENDDRAG);
        return;
    }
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
    const ITEM_INFO item = g_session.GetInventoryItem(m_drag.index);
    if (item.m_itemIndex == g_session.m_arrowIndex && g_session.m_arrowIndex != 0 && item.m_wearState != 0) return;
    if (m_drag.count == 1) {
        SendMsg(MM_REQ_THROW_ITEM, m_drag.index, 1);
        return;
    }
    g_windowMgr.SetWindowShow(WID_ITEMDROPCNTWND, true);
    if (UIWindow* w = g_windowMgr.GetWindow(WID_ITEMDROPCNTWND)) w->SendMsg(nullptr, UM_SETDROPCNTTYPE, 0, 0, 0, 0);
}

void CGameMode::ReqWearEquip(int index, int location) {
    if (IsOpen(WID_EXCHANGEWND)) {
        ChatLine(MsgStr(1699), kRed);
        return;
    }
    if (!Passed(m_lastItemActionTime, kItemActionGateMs) || m_isPlayerDead) return;
    int slots[3] = {-1, -1, -1};
    CSession::GetEquipSlotsByLocation(location, slots);
    if (slots[0] >= 0 && g_session.GetEquipSlotItem(slots[0]).m_isDamaged) {
        ChatLine(MsgStr(699), kRed);
        return;
    }
    m_lastItemActionTime = timeGetTime();
    SendFixed(tol::ByteWriter().u16(0x00a9).u16(static_cast<uint16_t>(index)).u16(static_cast<uint16_t>(location)));
}

bool CGameMode::ReqTakeOffEquip(int slot, bool extraSlot) {
    if (IsOpen(WID_EXCHANGEWND)) {
        ChatLine(MsgStr(1699), kRed);
        return false;
    }
    if (!Passed(m_lastTakeOffTime, kItemActionGateMs) || m_isPlayerDead) return false;
    const ITEM_INFO worn = extraSlot ? g_session.GetExtraEquipSlotItem(slot) : g_session.GetEquipSlotItem(slot);
    if (worn.m_itemIndex == 0 || worn.m_num <= 0) return false;
    m_lastTakeOffTime = timeGetTime();
    SendFixed(tol::ByteWriter().u16(0x00ab).u16(static_cast<uint16_t>(worn.m_itemIndex)));
    return true;
}

void CGameMode::SetSkillTarget(int kind, const SkillInfo* skill, int level) {
    m_pendingSkill = kind;
    if (skill) {
        m_pendingSkillId = skill->m_skillId;
        m_pendingSkillAux = skill->m_range;
    }
    m_pendingSkillLevel =
        IsLevelUseSkill(m_pendingSkillId) ? level : std::max(0, g_session.GetPlayerSkill(m_pendingSkillId).m_level);
    g_shiftTargetAimed = IsShiftTargetSkill(m_pendingSkillId) ? 1 : 0;
}

void CGameMode::UseSkill(int skillId, uint32_t target, int level) {
    if (skillId == 10000) {
        if (static_cast<int32_t>(target) != g_session.m_petActorId)
            if (UIWindow* w = g_windowMgr.MakeWindow(WID_PETTAMINGDECEIVEWND))
                w->SendMsg(nullptr, UM_INIT, target, 0, 0, 0);
        return;
    }
    if (skillId == 20000) {
        SendFixed(tol::ByteWriter().u16(0x01e5).u32(target));
        return;
    }
    if (skillId == 20001) {
        ChatLine("[ (val1 == 20001) ]", 0x6e96ff);
        SendFixed(tol::ByteWriter().u16(0x01f9).u32(target));
        return;
    }
    if (IsOpen(WID_MERCHANTITEMMYSHOPWND)) return;
    if (level == 0) {
        const SkillInfo own = g_session.GetPlayerSkill(skillId);
        level = own.m_skillId == skillId && own.m_level > 0 ? own.m_level
                                                            : std::max(0, g_session.GetTempSkill(skillId).m_level);
    }
    if (IsOpen(WID_CHATROOMWND)) return;
    if (IsPlayerSitting() && !CSession::IsHomunSkillId(skillId) && !CSession::IsMercSkillId(skillId)) return;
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
    SendFixed(tol::ByteWriter()
                  .u16(0x0438)
                  .u16(static_cast<uint16_t>(level))
                  .u16(static_cast<uint16_t>(skillId))
                  .u32(target));
}

std::string CGameMode::MenuTargetName() const { return GetActorName(m_menuTargetAid); }

void CGameMode::MenuCommand(int line) {
    g_windowMgr.DeleteWindow(WID_MENUWND);
    if (IsOpen(WID_ITEMSTOREWND)) return;
    // The line comes from the menu window: one outside the commands is ignored.
    if (line < 0 || static_cast<size_t>(line) >= m_menuCommands.size()) return;
    const intptr_t target = static_cast<intptr_t>(m_menuTargetAid);
    auto toggle = [](int id) {
        if (!g_windowMgr.DeleteWindow(id)) g_windowMgr.MakeWindow(id);
    };
    auto confirmed = [] { return g_windowMgr.ErrorMsg(MsgStr(601), 2, 0, false, 0, kMessageCaption) == ID_YES; };
    switch (m_menuCommands[static_cast<size_t>(line)]) {
    case 4:
        if (g_session.m_option != 2) SendMsg(MM_REQ_DEAL, target);
        break;
    case 5: {
        const std::string name = MenuTargetName();
        SendMsg(MM_INVITE_PARTY_BY_NAME, reinterpret_cast<intptr_t>(name.c_str()));
        break;
    }
    case 10: g_windowMgr.ReqAddFriend(MenuTargetName().c_str()); break;
    case 11: g_windowMgr.NotifyWhisperWnd(m_menuTargetName); break;
    case 12:
    case 13: {
        const bool block = m_menuCommands[static_cast<size_t>(line)] == 12;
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
        const char* label = g_session.IsFriend(name.c_str()) ? MsgStr(102) : nullptr;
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
        for (ITEM_INFO& item : g_session.m_inventoryList)
            if (item.m_itemIndex == g_session.m_petEggIndex) item.m_isDamaged = 0;
        g_session.m_petEggIndex = -1;
        g_session.m_petActorId = -1;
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
        SendMsg(MM_MERC_COMMAND, 1);
        toggle(WID_MERINFOWND);
        break;
    case 41: SendCompanionAiCommand(1); break;
    case 42: SendFixed(tol::ByteWriter().u16(0x02d6).u32(m_menuTargetAid)); break;
    case 44:
        // A display hint of the local configuration; the server decides what it answers.
        if (IsAdminAid(static_cast<uint32_t>(g_session.m_aid)))
            SendFixed(tol::ByteWriter().u16(0x07f5).u32(m_menuTargetAid));
        break;
    default: break;
    }
}
