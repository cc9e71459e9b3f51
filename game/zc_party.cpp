// The party packets: answers to the player's party requests, invitations, the member
// list and its changes, member HP and mini-map places, the party options, recruitment
// lines and the party booking board.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "actor/game_actor.h"
#include "app/client_info.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "game/zc_social.h"
#include "platform/base/byte_io.h"
#include "platform/os/clock.h"
#include "session/party_booking.h"
#include "session/session.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "world/actor_msg.h"
#include "world/world.h"

using namespace zc_social;

namespace {

// The party name at offset 4 takes 24 bytes, so the member records start at 4 + 24 = 28.
constexpr size_t kPartyListHead = 28;
// Offsets inside a record: aid at 0, name at 4, map at 28, role at 44 and state at 45, which makes
// 46 bytes.
constexpr size_t kPartyRecord = 46;
constexpr int kPartyKind = 11;
constexpr uint32_t kRecruitRoomColour = 0x222222;

// Stays 0 until a registration is accepted; a refused one leaves the earlier time in place.
uint32_t g_bookingRegisterTime = 0;

// Gives null without a world, which is why callers test the result before using it.
CGameActor* ActorOf(CWorld* world, uint32_t aid) { return world ? world->GetActorByAid(aid) : nullptr; }

// Does nothing when the aid has no actor, so it can be called for members who are not in view.
void SetPartyFlag(CWorld* world, uint32_t aid, int flag) {
    if (CGameActor* actor = ActorOf(world, aid)) actor->SetPartyFlag(flag);
}

// The board's entries live in the session, so a closed list window needs no work here.
void RedrawBookingList() {
    if (UIWindow* list = g_windowMgr.GetWindow(WID_SEEKPARTYLISTWND)) list->Invalidate();
}

// Both arguments are message ids, not texts. A line longer than 511 characters is cut by snprintf
// rather than overflowing the buffer.
std::string OptionLine(int nameMsg, int valueMsg) {
    char line[512];
    std::snprintf(line, sizeof line, "%s - %s : %s", MsgStr(291), MsgStr(nameMsg), MsgStr(valueMsg));
    return line;
}

// One member's record of the member and joined packets; the party's name comes with it.
PartyMemberInfo MemberRecord(const uint8_t* packet, size_t length) {
    PartyMemberInfo info;
    info.m_aid = static_cast<int32_t>(U32At(packet, length, 2));
    info.m_role = static_cast<int32_t>(U32At(packet, length, 6));
    // This byte is read without a bounds check, so a caller must check the length first. Both
    // callers ask for at least 79 bytes, where the 16-byte map name at 63 ends.
    info.m_state = packet[14];
    // A side effect of decoding: the session's party name is replaced here, not in the callers.
    g_session.m_partyName = NameAt(packet, length, 15);
    info.m_name = NameAt(packet, length, 39);
    info.m_mapName = MapAt(packet, length, 63);
    return info;
}

}  // namespace

// Compares map names without their three-letter extensions: "field.gat" and "field.rsw" both
// become "field." and match. Names of up to four characters are compared whole. Both sides need an
// extension, because a bare "field" would be cut to "fi". The comparison is case-sensitive.
bool SameMapName(const std::string& a, const std::string& b) {
    auto stem = [](const std::string& name) { return name.size() > 4 ? name.substr(0, name.size() - 3) : name; };
    return stem(a) == stem(b);
}

uint32_t LastBookingRegisterTime() { return g_bookingRegisterTime; }

// Byte 2 is the result. Only 0 means the party exists, and then the group window opens as well; 1
// to 3 each have their own red line, and other values print nothing.
void CGameMode::Zc_PartyFounded(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    OpenChat();
    switch (packet[2]) {
    case 0:
        Line(MsgStr(77), kCyan);
        g_windowMgr.MakeWindow(WID_MESSENGERGROUPWND);
        return;
    case 1: Line(MsgStr(78), kRed); return;
    case 2: Line(MsgStr(79), kRed); return;
    case 3: Line(MsgStr(1387), kRed); return;
    default: return;
    }
}

void CGameMode::Zc_PartyInvitationAnswer(const uint8_t* packet, size_t length) {
    // 27 bytes just reach the one-byte result at offset 26. The 32-bit form needs bytes 26 to 29,
    // hence the test for 30 below; lengths 27 to 29 fall back to the single byte.
    if (length < 27) return;
    const std::string name = NameAt(packet, length, 2);
    // The long form carries the result as 32 bits, the short one as a byte.
    const uint32_t result = length >= 30 ? U32At(packet, length, 26) : packet[26];
    OpenChat();
    switch (result) {
    case 0: Line(MsgStr(80), kRed); return;
    case 1: Line(MsgStr(81), kRed); return;
    case 2: Line(MsgStr(82), kCyan); return;
    case 3: Line(MsgStr(83), kRed); return;
    case 4: Line(MsgStr(608), kRed); return;
    case 5: Line(MsgStr(1324), kRed); return;
    case 7: Line(MsgStr(71), kRed); return;
    // The only result whose text takes the name from the packet. A result without a case, such as
    // 6, prints nothing.
    case 8: Line(Format(MsgStr(1388), name), kRed); return;
    default: return;
    }
}

void CGameMode::Zc_PartyInvitation(const uint8_t* packet, size_t length) {
    if (length < 30) return;
    const uint32_t partyId = U32At(packet, length, 2);
    const std::string name = NameAt(packet, length, 6);
    g_session.m_partyName = name;
    // The window gets a pointer into the local name, valid only until this method returns, so the
    // receiver has to copy whatever it keeps.
    Tell(g_windowMgr.MakeWindow(WID_JOINPARTYACCEPTWND), UM_INITJOINPARTY, static_cast<intptr_t>(partyId),
         reinterpret_cast<intptr_t>(name.c_str()));
}

// Carries only the experience option; the pickup and item share options keep the values
// OnPartyOptions or OnPartyMemberAdded gave them.
void CGameMode::Zc_PartyShareOption(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    const int32_t option = static_cast<int32_t>(U32At(packet, length, 2));
    g_session.m_partyOption = option;
    // UM_UPDATE carries no values, so the session field has to be written before it is sent.
    Tell(g_windowMgr.GetWindow(WID_PARTYSETTINGWND), UM_UPDATE);
    OpenChat();
    if (option == 0 || option == 1)
        Line(OptionLine(292, option == 0 ? 287 : 288), kYellow, kPartyKind);
    else if (option == 2)
        Line(MsgStr(373), kYellow, kPartyKind);
}

// Role 0 marks the leader. The flag is only ever raised here; OnPartyLeader and OnPartyMemberLeft
// are the places that lower it.
void CGameMode::Zc_PartyMemberRecord(const uint8_t* packet, size_t length) {
    if (length < 79) return;
    const PartyMemberInfo info = MemberRecord(packet, length);
    if (info.m_aid == g_session.m_aid) {
        if (info.m_role == 0) g_session.m_isPartyLeader = 1;
    } else if (info.m_state == 1 || !SameMapName(info.m_mapName, m_rswName)) {
        // Another member in state 1, or on another map, must not keep a mark on this mini-map. The
        // player's own record never gets here.
        SendMsg(MM_REMOVE_PARTYMARK, info.m_aid, 0, 0);
    }
    g_session.AddPartyMember(info);
    g_session.RefreshPartyWnd();
}

// Replaces the whole party: the old members are cleared before the first record is added, so
// anyone absent from the packet is gone afterwards.
void CGameMode::OnPartyList(const uint8_t* packet, size_t length) {
    if (length < kPartyListHead) return;
    g_session.ClearParty();
    g_session.m_partyName = NameAt(packet, length, 4);
    // The number of members follows from the packet's length, not from a field in it. Two members,
    // for example, make 28 + 2 * 46 = 120 bytes.
    const size_t count = RecordCount(length, kPartyListHead, kPartyRecord, kPartyCapacity);
    for (size_t i = 0; i < count; ++i) {
        // The second record (i = 1) starts at 28 + 46 = 74, so its name is at 78, its map at 102,
        // its role at 118 and its state at 119.
        const size_t at = kPartyListHead + i * kPartyRecord;
        PartyMemberInfo info;
        info.m_aid = static_cast<int32_t>(U32At(packet, length, at));
        info.m_name = NameAt(packet, length, at + 4);
        info.m_mapName = MapAt(packet, length, at + 28);
        // Role and state are indexed directly, which relies on count covering whole records only.
        info.m_role = packet[at + 44];
        info.m_state = packet[at + 45];
        if (info.m_aid == g_session.m_aid && info.m_role == 0) g_session.m_isPartyLeader = 1;
        g_session.AddPartyMember(info);
    }
    g_session.RefreshPartyWnd();
}

// The first 79 bytes are laid out as in Zc_PartyMemberRecord; two option bytes follow at 79 and
// 80.
void CGameMode::OnPartyMemberAdded(const uint8_t* packet, size_t length) {
    if (length < 81) return;
    const PartyMemberInfo info = MemberRecord(packet, length);
    if (info.m_aid != g_session.m_aid) {
        if (info.m_state == 1 || !SameMapName(info.m_mapName, m_rswName))
            SendMsg(MM_REMOVE_PARTYMARK, info.m_aid, 0, 0);
    } else if (info.m_role == 0) {
        g_session.m_isPartyLeader = 1;
    }
    // Any non-zero byte becomes 1 here, while OnPartyOptions stores the byte as it came.
    g_session.m_partyPickupOption = packet[79] ? 1 : 0;
    g_session.m_partyShareOption = packet[80] ? 1 : 0;
    g_session.AddPartyMember(info);
    g_session.RefreshPartyWnd();
    // Marks the actor if the new member is in view; otherwise this has no effect.
    SetPartyFlag(m_world, static_cast<uint32_t>(info.m_aid), 1);
}

// Handles both another member leaving and the player leaving. The second case is recognised by
// name, not by aid, and drops the whole party.
void CGameMode::OnPartyMemberLeft(const uint8_t* packet, size_t length) {
    if (length < 31) return;
    const uint32_t aid = U32At(packet, length, 2);
    const std::string name = NameAt(packet, length, 6);
    const int kind = packet[30];
    // The aid is found by name in the party list, so this has to come before the removal below.
    SendMsg(MM_REMOVE_PARTYMARK, g_session.GetPartyMemberAid(name.c_str()), 0, 0);
    // Other kinds keep the list entry, but the mark and the actor's party flag are still taken
    // away.
    if (kind == 0 || kind == 1) g_session.RemovePartyMember(name.c_str());
    if (name == g_session.GetPlayerName()) {
        // With the player out, nothing of the party may remain: leader flag, members, name,
        // settings window, marks and the memorial dungeon window all go.
        g_session.m_isPartyLeader = 0;
        g_session.ClearParty();
        g_session.m_partyName.clear();
        OpenChat();
        Line(MsgStr(84), kCyan);
        g_windowMgr.DeleteWindow(WID_PARTYSETTINGWND);
        SendMsg(MM_CLEAR_PARTYMARKS, 0, 0, 0);
        if (g_windowMgr.GetWindow(WID_MEMORIALDUNWND)) g_windowMgr.DeleteWindow(WID_MEMORIALDUNWND);
    }
    g_session.RefreshPartyWnd();
    // Runs for every kind of departure, and uses the aid from the packet because the list entry
    // may already be gone.
    SetPartyFlag(m_world, aid, 0);
}

void CGameMode::OnPartyMemberMap(const uint8_t* packet, size_t length) {
    if (length < 26) return;
    const uint32_t aid = U32At(packet, length, 6);
    const std::string map = MapAt(packet, length, 10);
    if (!SameMapName(map, m_rswName)) {
        SendMsg(MM_REMOVE_GUILDMARK, aid, 0, 0);
        SetPartyFlag(m_world, aid, 0);
    } else {
        SetPartyFlag(m_world, aid, 1);
    }
}

void CGameMode::OnPartyLeader(const uint8_t* packet, size_t length) {
    if (length < 10) return;
    const int32_t oldLeader = static_cast<int32_t>(U32At(packet, length, 2));
    const int32_t newLeader = static_cast<int32_t>(U32At(packet, length, 6));
    const PartyMemberInfo leader = g_session.GetPartyMember(newLeader);
    // An unknown new leader is rejected before anything changes, so the old leader and the
    // player's flag stay as they were.
    if (leader.m_aid != newLeader || leader.m_name.empty()) return;
    g_session.SetPartyMemberState(oldLeader, 1);
    // Comes after the old leader's call, so if both aids were the same, the 0 would stand.
    g_session.SetPartyMemberState(newLeader, 0);
    // Sets the flag both ways, so a player who hands over the lead loses it here.
    g_session.m_isPartyLeader = newLeader == g_session.m_aid ? 1 : 0;
    Line(Format(MsgStr(1552), leader.m_name), kYellow, kPartyKind);
    g_session.RefreshPartyWnd();
}

// Stores the three options, refreshes the settings window, then prints a line for each value it
// knows. With exp 1, pickup 0 and share 1 the lines pair messages 292 with 288, 293 with 287, and
// 738 with 288.
void CGameMode::OnPartyOptions(const uint8_t* packet, size_t length) {
    if (length < 8) return;
    const int32_t exp = static_cast<int32_t>(U32At(packet, length, 2));
    const int pickup = packet[6];
    const int share = packet[7];
    // Stored as received; a value outside the known ones is kept but prints no line.
    g_session.m_partyOption = exp;
    g_session.m_partyPickupOption = pickup;
    g_session.m_partyShareOption = share;
    Tell(g_windowMgr.GetWindow(WID_PARTYSETTINGWND), UM_UPDATE);
    OpenChat();
    if (exp == 0 || exp == 1) {
        Line(OptionLine(292, exp == 0 ? 287 : 288), kYellow, kPartyKind);
    } else if (exp == 2) {
        // Option 2 needs a fourth text in brackets, which OptionLine has no place for.
        char line[512];
        std::snprintf(line, sizeof line, "%s - %s : %s(%s)", MsgStr(291), MsgStr(292), MsgStr(287), MsgStr(1535));
        Line(line, kYellow, kPartyKind);
    }
    // Value 1 of the pickup option has its own word, message 290, where the other two options use
    // 288.
    if (pickup == 0 || pickup == 1) Line(OptionLine(293, pickup == 0 ? 287 : 290), kYellow, kPartyKind);
    if (share == 0 || share == 1) Line(OptionLine(738, share == 0 ? 287 : 288), kYellow, kPartyKind);
}

void CGameMode::OnPartyRecruit(const uint8_t* packet, size_t length) {
    if (length < 54) return;
    const std::string name = NameAt(packet, length, 2);
    // Read as signed so that a negative index fails the range check below.
    const int32_t job = static_cast<int32_t>(U32At(packet, length, 26));
    const int32_t level = static_cast<int32_t>(U32At(packet, length, 30));
    // An index the job table does not hold names nobody rather than a default job.
    const std::string jobName =
        job >= 0 && static_cast<size_t>(job) < g_session.m_jobNames.size() ? g_session.m_jobNames[job] : "";
    char line[256];
    // The escapes are the CP949 bytes of the Korean text. A hex escape swallows every hex digit
    // after it, so the text right behind one must not start with 0-9 or a-f.
    std::snprintf(line, sizeof line, "%s : \xB7\xB9\xBA\xA7 %d %s \xC6\xC4\xC6\xBC\xB1\xB8\xC7\xD5\xB4\xCF\xB4\xD9.",
                  name.c_str(), level, jobName.c_str());  // "%s : 레벨 %d %s 파티구합니다."
    // An open chat room takes the line whatever the hide settings say; those settings only decide
    // about the normal chat.
    if (g_windowMgr.GetWindow(WID_CHATROOMWND))
        g_windowMgr.SendMsg(UIWM_CHATROOM_ADD, line, kRecruitRoomColour);
    else if (!g_session.m_hideChatLines && !g_session.m_hideAllChatLines)
        Line(line, kCyan, 1);
    // Logging is independent of display, so a line hidden from the chat still reaches the log.
    if (g_session.m_isChatLogOn) WriteChatLog(line);
}

// The 16-bit form: aid at 2, current HP at 6, maximum at 8. The player's own mercenary is left
// out.
void CGameMode::Zc_PartyMemberHitPoints(const uint8_t* packet, size_t length) {
    if (length < 10) return;
    tol::ByteReader r(packet, length);
    r.seek(2);
    const uint32_t aid = r.u32();
    const int hp = r.i16(), maxHp = r.i16();
    if (g_session.IsMyMercenary(static_cast<int>(aid))) return;
    ShowMemberHp(aid, hp, maxHp);
}

// The same report with 32-bit values, hence 14 bytes instead of 10; here the player's companions
// are left out.
void CGameMode::Zc_PartyMemberHitPoints2(const uint8_t* packet, size_t length) {
    if (length < 14) return;
    tol::ByteReader r(packet, length);
    r.seek(2);
    const uint32_t aid = r.u32();
    const int hp = r.i32(), maxHp = r.i32();
    if (g_session.IsMyCompanion(static_cast<int>(aid))) return;
    ShowMemberHp(aid, hp, maxHp);
}

// The two receivers are independent: a member without an actor here is still updated in the group
// window, and a closed window does not stop the bar over the actor.
void CGameMode::ShowMemberHp(uint32_t aid, int hp, int maxHp) {
    if (CGameActor* actor = ActorOf(m_world, aid)) actor->SendMsg(nullptr, AM_SHOW_HPBAR, hp, maxHp, 0);
    if (UIWindow* messenger = g_windowMgr.GetWindow(WID_MESSENGERGROUPWND))
        messenger->SendMsg(nullptr, UM_COMMAND, kMemberHpCommand, static_cast<intptr_t>(aid), hp, maxHp);
}

void CGameMode::Zc_PartyMemberMapPos(const uint8_t* packet, size_t length) {
    if (length < 10) return;
    tol::ByteReader r(packet, length);
    r.seek(2);
    const uint32_t aid = r.u32();
    const int x = r.i16(), y = r.i16();
    SendMsg(MM_ADD_PARTYMARK, aid, x, y);
}

void CGameMode::Zc_GuildMemberMapPos(const uint8_t* packet, size_t length) {
    if (length < 10) return;
    tol::ByteReader r(packet, length);
    r.seek(2);
    const uint32_t aid = r.u32();
    const int x = r.i16(), y = r.i16();
    // The player's own aid is skipped, so no guild mark is placed for the player.
    if (aid != static_cast<uint32_t>(g_session.m_aid)) SendMsg(MM_ADD_GUILDMARK, aid, x, y);
}

void CGameMode::Zc_TeamMemberMapPos(const uint8_t* packet, size_t length) {
    if (length < 36) return;
    tol::ByteReader r(packet, length);
    r.seek(2);
    const uint32_t aid = r.u32();
    // seek counts from the start of the packet, so this jumps over bytes 6 to 31; x is at 32 and y
    // at 34, which gives the minimum of 36.
    r.seek(32);
    const int x = r.i16(), y = r.i16();
    // Team members share the party marks, so MM_CLEAR_PARTYMARKS is meant for them too.
    if (aid != static_cast<uint32_t>(g_session.m_aid)) SendMsg(MM_ADD_PARTYMARK, aid, x, y);
}

// ---- The party booking board ----

void CGameMode::OnBookingRegisterAck(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    // Little-endian and signed: the bytes FF FF give -1. Every value except 0 counts as a refusal.
    const int16_t result = static_cast<int16_t>(packet[2] | packet[3] << 8);
    if (result != 0) {
        // The editor stays open after a refusal, with the player's entries still in it.
        g_windowMgr.ErrorMsg(MsgStr(1826), 0, 0, false, 0, kMessageCaption);
        return;
    }
    g_bookingRegisterTime = tol::os::timeGetTime();
    // Order matters: the sign must exist before the editor can copy its jobs into it, and the
    // editor is deleted only after that copy. Without an open editor the sign still appears, but
    // nothing is copied.
    UIWindow* sign = g_windowMgr.MakeWindow(WID_SEEKPARTYWND);
    // The running advertisement shows the jobs the editor registered.
    if (UIWindow* editor = g_windowMgr.GetWindow(WID_SEEKPARTYMBWND))
        editor->SendMsg(nullptr, UM_COPYBOOKING, reinterpret_cast<intptr_t>(sign), 0, 0, 0);
    g_windowMgr.DeleteWindow(WID_SEEKPARTYMBWND);
}

void CGameMode::OnBookingSearchAck(const uint8_t* packet, size_t length) {
    if (length < 5) return;
    CPartyBookingList& board = g_session.m_partyBooking;
    // Set before the window check, so it holds even when the list was closed before the answer
    // came.
    board.m_filterValid = 1;
    if (!g_windowMgr.GetWindow(WID_SEEKPARTYLISTWND)) return;
    // Five bytes are the header alone, meaning the search found nothing.
    if (length == 5) {
        g_windowMgr.ErrorMsg(MsgStr(1827), 0, 0, false, 0, kMessageCaption);
        board.m_hold = 0;
    } else {
        const std::vector<PartyBookingRecord> records = ReadPartyBookingRecords(packet + 5, length - 5);
        board.AddEntries(records.data(), static_cast<int>(records.size()), packet[4]);
    }
    RedrawBookingList();
}

// Results 0, 1 and 3 take the advertisement sign away, 3 with an error box. Result 2 shows an
// error but leaves the sign up.
void CGameMode::OnBookingDeleteAck(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    switch (static_cast<int16_t>(packet[2] | packet[3] << 8)) {
    case 0:
    case 1: g_windowMgr.DeleteWindow(WID_SEEKPARTYWND); return;
    case 2: g_windowMgr.ErrorMsg(MsgStr(1828), 0, 0, false, 0, kMessageCaption); return;
    case 3:
        g_windowMgr.ErrorMsg(MsgStr(1829), 0, 0, false, 0, kMessageCaption);
        g_windowMgr.DeleteWindow(WID_SEEKPARTYWND);
        return;
    default: return;
    }
}

void CGameMode::OnBookingEntryAdded(const uint8_t* packet, size_t length) {
    if (length < 50) return;
    const std::vector<PartyBookingRecord> records = ReadPartyBookingRecords(packet + 2, length - 2);
    // front() on an empty vector is undefined, so a packet that yields no record stops here. Only
    // the first record is used.
    if (records.empty()) return;
    g_session.m_partyBooking.OnNewEntry(records.front());
    RedrawBookingList();
}

void CGameMode::OnBookingEntryUpdated(const uint8_t* packet, size_t length) {
    // Two bytes of header and four of key leave 12 bytes, room for six 16-bit jobs.
    if (length < 18) return;
    tol::ByteReader r(packet, length);
    r.seek(2);
    const int32_t key = r.i32();
    PartyBookingJobs jobs{};
    for (int16_t& job : jobs) job = r.i16();
    g_session.m_partyBooking.SetEntryJobs(key, jobs);
    RedrawBookingList();
}

void CGameMode::OnBookingEntryRemoved(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    g_session.m_partyBooking.RemoveEntry(static_cast<int32_t>(U32At(packet, length, 2)));
    RedrawBookingList();
}
