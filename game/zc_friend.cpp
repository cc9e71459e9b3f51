// The friend list and the family requests (marriage, adoption, the star place).
#include <string>

#include "app/client_info.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "game/zc_social.h"
#include "platform/base/byte_io.h"
#include "session/session.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"

using namespace zc_social;

// Keeps the session's friend list in step with the server and turns friend, marriage, adoption and
// star place requests into accept windows. Each handler drops a packet shorter than its fixed
// layout, then reads fields at fixed offsets from the packet's start. Changes go into g_session
// first and the friend window is refreshed after them, so it shows the new state.
void CGameMode::Zc_FriendRecords(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    g_session.ClearFriends();
    if (length == 4) return;
    // After a 4-byte header come 32-byte records: two 4-byte ids, then a 24-byte name. Record 0
    // starts at offset 4, record 1 at 36.
    const size_t count = RecordCount(length, 4, 32, kFriendCapacity);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = 4 + i * 32;
        PartyMemberInfo info;
        info.m_aid = static_cast<int32_t>(U32At(packet, length, at));
        info.m_gid = static_cast<int32_t>(U32At(packet, length, at + 4));
        info.m_name = NameAt(packet, length, at + 8);
        // The record carries no state of its own, so every entry starts at 1; a friend just
        // accepted in Zc_FriendAnswer starts at 0.
        info.m_state = 1;
        g_session.AddFriend(info);
    }
    g_session.RefreshFriendWnd();
}

void CGameMode::Zc_FriendLogin(const uint8_t* packet, size_t length) {
    if (length < 11) return;
    const int aid = static_cast<int>(U32At(packet, length, 2));
    const int gid = static_cast<int>(U32At(packet, length, 6));
    if (g_session.SetFriendOnline(aid, gid, packet[10])) g_session.RefreshFriendWnd();
}

void CGameMode::Zc_FriendAsked(const uint8_t* packet, size_t length) {
    if (length < 34) return;
    const uint32_t aid = U32At(packet, length, 2);
    const uint32_t gid = U32At(packet, length, 6);
    const std::string name = NameAt(packet, length, 10);
    // A request that is refused without asking is still answered, with 0 as the last argument, and
    // no window opens.
    if (IsYellowAdmin(static_cast<uint32_t>(g_session.m_aid)) || g_session.m_refuseRequests == 1) {
        SendMsg(MM_ANSWER_FRIEND, aid, gid, 0);
        return;
    }
    Tell(g_windowMgr.MakeWindow(WID_JOINFRIENDACCEPTWND), UM_INITJOINFRIEND, aid, gid,
         reinterpret_cast<intptr_t>(name.c_str()));
}

void CGameMode::Zc_FriendAnswer(const uint8_t* packet, size_t length) {
    if (length < 36) return;
    tol::ByteReader r(packet, length);
    r.seek(2);
    const uint16_t result = r.u16();
    // Filled before the switch because results 0, 1 and 3 all print the name; only result 0 adds
    // the friend.
    PartyMemberInfo info;
    info.m_aid = r.i32();
    info.m_gid = r.i32();
    info.m_name = r.fixedString(24);
    info.m_state = 0;
    OpenChat();
    switch (result) {
    case 0:
        Line(Format(MsgStr(821), info.m_name), kCyan);
        g_session.AddFriend(info);
        g_session.RefreshFriendWnd();
        return;
    case 1: Line(Format(MsgStr(822), info.m_name), kRed); return;
    case 2: Line(MsgStr(819), kRed); return;
    case 3: Line(Format(MsgStr(820), info.m_name), kRed); return;
    default: return;
    }
}

// Removes by the id at offset 6 alone; the four bytes before it are not used.
void CGameMode::Zc_FriendGone(const uint8_t* packet, size_t length) {
    if (length < 10) return;
    if (g_session.RemoveFriend(static_cast<int>(U32At(packet, length, 6)))) g_session.RefreshFriendWnd();
}

void CGameMode::Zc_DivorceNews(const uint8_t* packet, size_t length) {
    if (length < 26) return;
    OpenChat();
    Line(Format(MsgStr(836), g_session.GetPlayerName(), NameAt(packet, length, 2)), kCyan);
}

void CGameMode::Zc_MarriageAsked(const uint8_t* packet, size_t length) {
    if (length < 34) return;
    // Marriage and adoption share this pair of ids, so a later request of either kind replaces the
    // earlier one. The window is given only the second id.
    m_familyRequestIds[0] = U32At(packet, length, 2);
    m_familyRequestIds[1] = U32At(packet, length, 6);
    const std::string name = NameAt(packet, length, 10);
    Tell(g_windowMgr.MakeWindow(WID_COUPLEACCEPTWND), UM_INITCOUPLE, m_familyRequestIds[1],
         reinterpret_cast<intptr_t>(name.c_str()));
}

void CGameMode::Zc_AdoptionAsked(const uint8_t* packet, size_t length) {
    if (length < 34) return;
    m_familyRequestIds[0] = U32At(packet, length, 2);
    m_familyRequestIds[1] = U32At(packet, length, 6);
    const std::string name = NameAt(packet, length, 10);
    Tell(g_windowMgr.MakeWindow(WID_BABYACCEPTWND), UM_INITREQUEST, m_familyRequestIds[1],
         reinterpret_cast<intptr_t>(name.c_str()));
}

void CGameMode::Zc_StarPlaceAsked(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    Tell(g_windowMgr.MakeWindow(WID_STARPLACEACCEPTWND), UM_INITREQUEST, packet[2]);
}
