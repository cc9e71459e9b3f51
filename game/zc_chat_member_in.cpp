// A member entering the chat room the player sits in.
#include <cstdio>
#include <string>

#include "app/msg_str.h"
#include "game/game_mode.h"
#include "session/text_utils.h"
#include "ui/controls/small_controls.h"
#include "ui/ui_seams.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

void CGameMode::OnChatRoomMemberEntered(const uint8_t* packet, size_t length) {
    if (length < 28) return;
    const int members = static_cast<int16_t>(packet[2] | packet[3] << 8);
    const std::string name(TextInBuffer(reinterpret_cast<const char*>(packet + 4), 24));
    UIWindow* room = g_windowMgr.MakeWindow(WID_CHATROOMWND);
    if (!room) return;
    if (ChatRoomInfo* info = CallSeamOr(GetUIWindowSeam().chatRoomInfo, static_cast<ChatRoomInfo*>(nullptr), room)) {
        ChatRoomInfo copy = *info;
        copy.curMembers = members;
        room->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&copy), 0, 0, 0);
    }
    room->SendMsg(nullptr, UM_ADDMEMBER, reinterpret_cast<intptr_t>(name.c_str()), 1, 0, 0);
    const std::string line = FormatMsgText(MsgStr(179), "s", name.c_str());
    g_windowMgr.SendMsg(UIWM_CHATROOM_ADD, line.c_str(), 0x808000);
}
