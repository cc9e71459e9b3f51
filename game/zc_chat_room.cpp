// The answers to the player's own chat-room requests and the room's member changes.
#include <cstdio>
#include <string>

#include "app/msg_str.h"
#include "game/game_mode.h"
#include "session/session.h"
#include "session/text_utils.h"
#include "ui/controls/small_controls.h"
#include "ui/ui_seams.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

constexpr uint32_t kCyan = 0xFFFF00;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kRoomNoticeColour = 0x000080;
constexpr size_t kNameField = 24;

void RedLine(int msgId) {
    g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(msgId), kRed);
}

std::string NameAt(const uint8_t* packet, size_t at) {
    return std::string(TextInBuffer(reinterpret_cast<const char*>(packet + at), kNameField));
}

void Tell(UIWindow* room, int msg, intptr_t a = 0, intptr_t b = 0) {
    if (room) room->SendMsg(nullptr, msg, a, b, 0, 0);
}

}  // namespace

void CGameMode::Zc_ChatRoomMade(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    m_isChatRoomRequestPending = 0;
    switch (packet[2]) {
    case 0: {
        g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
        g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(64), kCyan);
        UIWindow* room = g_windowMgr.MakeWindow(WID_CHATROOMWND);
        m_isInChatRoom = 1;
        Tell(room, UM_SETINFO, reinterpret_cast<intptr_t>(&m_chatRoomInfo));
        Tell(room, UM_CLEARMEMBER);
        Tell(room, UM_ADDMEMBER, reinterpret_cast<intptr_t>(g_session.GetPlayerName()), 0);
        return;
    }
    case 1: RedLine(65); return;
    case 2: RedLine(66); return;
    default: return;
    }
}

void CGameMode::Zc_ChatRoomJoinRefused(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    m_isChatRoomRequestPending = 0;
    static constexpr int kReasons[] = {67, 7, 68, 0, 55, 432, 433, 434};
    const int reason = packet[2];
    if (reason < static_cast<int>(std::size(kReasons)) && kReasons[reason]) RedLine(kReasons[reason]);
}

void CGameMode::Zc_ChatRoomMemberOut(const uint8_t* packet, size_t length) {
    if (length < 29) return;
    const int left = packet[2] | packet[3] << 8;
    const std::string name = NameAt(packet, 4);
    if (name == g_session.GetPlayerName()) {
        g_windowMgr.DeleteWindow(WID_CHATROOMWND);
        g_windowMgr.DeleteWindow(WID_CHATROOMCHANGEWND);
        return;
    }
    UIWindow* room = g_windowMgr.MakeWindow(WID_CHATROOMWND);
    if (ChatRoomInfo* info = CallSeamOr(GetUIWindowSeam().chatRoomInfo, static_cast<ChatRoomInfo*>(nullptr), room)) {
        ChatRoomInfo copy = *info;
        copy.curMembers = left;
        Tell(room, UM_SETINFO, reinterpret_cast<intptr_t>(&copy));
    }
    Tell(room, UM_DELMEMBER, reinterpret_cast<intptr_t>(name.c_str()));
    const int kind = packet[28];
    if (kind != 0 && kind != 1) return;
    const std::string line = FormatMsgText(MsgStr(kind == 0 ? 180 : 181), "s", name.c_str());
    g_windowMgr.SendMsg(UIWM_CHATROOM_ADD, line.c_str(), kRoomNoticeColour);
}

void CGameMode::Zc_ChatRoomMemberRole(const uint8_t* packet, size_t length) {
    if (length < 30) return;
    const uint32_t role =
        static_cast<uint32_t>(packet[2] | packet[3] << 8 | packet[4] << 16) | static_cast<uint32_t>(packet[5]) << 24;
    const std::string name = NameAt(packet, 6);
    Tell(g_windowMgr.MakeWindow(WID_CHATROOMWND), UM_UPDATEMEMBER, reinterpret_cast<intptr_t>(name.c_str()),
         static_cast<intptr_t>(role));
}
