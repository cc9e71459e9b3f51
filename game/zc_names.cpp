// The name caches of other players and characters, and the chat room signs, the room
// the player entered and its changed settings.
#include "game/game_mode.h"

#include "game/packet_fields.h"
#include "game/zc_item_common.h"
#include "platform/base/byte_io.h"
#include "session/session.h"
#include "ui/controls/small_controls.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "world/world.h"

using tol::ByteReader;

namespace {

// Name fields here are 24 bytes wide and sit at fixed offsets, so each handler checks the packet
// length first and then reads by position.
constexpr size_t kNameField = 24;
constexpr size_t kTitleMax = 60;
// A member is a four-byte role followed by the 24-byte name.
constexpr size_t kMemberRecord = 28;

// A cached name keeps the whole field; its readers stop at the first zero.
std::string WholeField(const uint8_t* field) { return std::string(reinterpret_cast<const char*>(field), kNameField); }

// Needs at least 17 bytes, which both callers check: with fewer, length - 17 would wrap to a huge
// count. The title carries no length, so it ends at the first zero, at the packet's end or after
// 60 bytes, whichever comes first. A 30-byte packet leaves at most 13 title bytes.
ChatRoomInfo RoomRecord(const uint8_t* packet, size_t length) {
    ByteReader in(packet, length);
    in.seek(8);
    ChatRoomInfo info;
    info.roomId = static_cast<int32_t>(in.u32());
    info.maxMembers = in.i16();
    info.curMembers = in.i16();
    info.roomType = in.u8();
    const char* title = reinterpret_cast<const char*>(packet + 17);
    info.title.assign(title, strnlen(title, std::min(length - 17, kTitleMax)));
    return info;
}

}  // namespace

void CGameMode::Zc_ActorNameReply(const uint8_t* packet, size_t length) {
    if (length < 30) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t aid = in.u32();
    m_actorNames[aid] = WholeField(packet + 6);
    // Replaces just the name; the other parts of the entry stay as Zc_ActorNameWithGuild left
    // them.
    m_nameInfos[aid].name = WholeField(packet + 6);
    ErasePendingNameRequest(aid);
    if (static_cast<int32_t>(aid) == g_session.m_petActorId) {
        g_session.m_petName = FieldText(packet + 6, kNameField);
        zc::ToWindow(WID_PETINFOWND, UM_REFRESHITEM);
    }
}

void CGameMode::Zc_CharacterNameReply(const uint8_t* packet, size_t length) {
    if (length < 30) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t cid = in.u32();
    m_charNames[cid] = WholeField(packet + 6);
    ErasePendingCharNameRequest(cid);
    FlushLoginNotice(cid, FieldText(packet + 6, kNameField).c_str());
}

// The 102 bytes are a six-byte head and four name fields, at 6, 30, 54 and 78. Unlike the plain
// name reply, this overwrites the whole entry.
void CGameMode::Zc_ActorNameWithGuild(const uint8_t* packet, size_t length) {
    if (length < 102) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t aid = in.u32();
    m_actorNames[aid] = WholeField(packet + 6);
    m_nameInfos[aid] = {WholeField(packet + 6), WholeField(packet + 30), WholeField(packet + 54),
                        WholeField(packet + 78)};
    ErasePendingNameRequest(aid);
}

void CGameMode::Zc_ChatRoomTitle(const uint8_t* packet, size_t length) {
    if (length < 17) return;
    ByteReader in(packet, length);
    in.seek(4);
    const uint32_t owner = in.u32();
    const ChatRoomInfo info = RoomRecord(packet, length);
    // Recorded even when the owner is not in the world: Zc_ChatRoomGone and Zc_ChatRoomJoined get
    // the room id without an owner and look him up here.
    m_chatRoomOwners[static_cast<uint32_t>(info.roomId)] = owner;
    if (CGameActor* actor = zc::WorldActor(m_world, owner))
        actor->SendMsg(nullptr, AM_CHATROOM_TITLE, reinterpret_cast<intptr_t>(&info));
}

void CGameMode::Zc_ChatRoomGone(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t room = in.u32();
    if (CGameActor* actor = zc::ActorOf(m_world, m_chatRoomOwners[room]))
        actor->SendMsg(nullptr, AM_CHATROOM_TITLE_OFF);
    // Only the room the open room window shows closes it; that may be a room the player
    // made after the one he entered last.
    UIWindow* shown = g_windowMgr.GetWindow(WID_CHATROOMWND);
    const ChatRoomInfo* info = CallSeamOr(GetUIWindowSeam().chatRoomInfo, static_cast<ChatRoomInfo*>(nullptr), shown);
    if (shown && info && static_cast<uint32_t>(info->roomId) == room) {
        g_windowMgr.DeleteWindow(WID_CHATROOMWND);
        g_windowMgr.DeleteWindow(WID_CHATROOMCHANGEWND);
    }
}

// The packet brings the room id and the members but no title or limit, so those come from the sign
// over the owner. Without a sign for this very room no window opens and m_curChatRoom stays as it
// was.
void CGameMode::Zc_ChatRoomJoined(const uint8_t* packet, size_t length) {
    if (length < 8) return;
    // Cleared before the lookups, so the early returns below still end the wait.
    m_isChatRoomRequestPending = 0;
    ByteReader in(packet, length);
    in.seek(4);
    const uint32_t room = in.u32();
    CGameActor* owner = zc::ActorOf(m_world, m_chatRoomOwners[room]);
    if (!owner) return;
    ChatRoomInfo info;
    bool matches = false;
    if (auto* sign = dynamic_cast<UIChatRoomTitle*>(owner->m_chatRoomTitle)) {
        // Copied before the sign is told to go off, because the window needs the data afterwards.
        info = sign->GetInfo();
        matches = static_cast<uint32_t>(info.roomId) == room;
    }
    owner->SendMsg(nullptr, AM_CHATROOM_TITLE_OFF);
    if (!matches) return;
    std::vector<std::pair<std::string, int>> members;
    // Walks whole records and ignores a partial tail: 70 bytes hold members at 8 and 36, and the
    // six bytes from 64 on are dropped.
    for (size_t at = 8; at + kMemberRecord <= length; at += kMemberRecord) {
        ByteReader m(packet + at, kMemberRecord);
        const int role = static_cast<int>(m.u32());
        members.emplace_back(FieldText(packet + at + 4, kNameField), role);
    }
    UIWindow* w = g_windowMgr.MakeWindow(WID_CHATROOMWND);
    if (w) {
        w->SendMsg(nullptr, UM_CLEARMEMBER, 0, 0, 0, 0);
        // The received list decides the count, not the number the sign last showed.
        info.curMembers = static_cast<int32_t>(members.size());
        w->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
        for (const auto& [name, role] : members)
            w->SendMsg(nullptr, UM_ADDMEMBER, reinterpret_cast<intptr_t>(name.c_str()), role, 0, 0);
    }
    m_curChatRoom = info;
}

void CGameMode::Zc_ChatRoomSettings(const uint8_t* packet, size_t length) {
    if (length < 17) return;
    ByteReader in(packet, length);
    in.seek(4);
    const uint32_t owner = in.u32();
    const ChatRoomInfo info = RoomRecord(packet, length);
    // The sign over the owner gets no message here; the new settings go to the room window alone.
    m_chatRoomOwners[static_cast<uint32_t>(info.roomId)] = owner;
    zc::ToNewWindow(WID_CHATROOMWND, UM_SETINFO, reinterpret_cast<intptr_t>(&info));
}
