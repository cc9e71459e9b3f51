// The guild packets: the guild record, emblems, members and their states, positions,
// related guilds, expelled members, the notice, and the answers to the player's guild
// requests (chat lines of kind 4, the guild tab).
#include <string>

#include "actor/player.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "game/zc_social.h"
#include "platform/base/byte_io.h"
#include "session/guild_info.h"
#include "session/session.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"

using namespace zc_social;

namespace {

// Copies the server's guild packets into the shared g_guildInfo, prints the matching chat lines
// and has the guild windows redrawn. Full lists clear and refill their part of g_guildInfo, while
// single changes edit it in place. Several single changes are ignored until a flag in g_guildInfo
// says that the list was loaded or its page asked for. Position titles and position rights come in
// separate packets and are joined by position id, so the titles have to be stored first.
constexpr int kGuildKind = 4;
constexpr uint32_t kNoticeColour = 0x80FFFF;
constexpr uint32_t kFundColour = 0x2323FA;

// For messages without parameters that belong to the guild kind of chat line; texts that need a
// name or reason filled in call Line directly.
void GuildLine(int msg, uint32_t colour) { Line(MsgStr(msg), colour, kGuildKind); }

// A result code's message and colour; 0 message: no line.
struct ResultLine {
    int msg;
    uint32_t colour;
};
// The table's length is taken from the array itself, so a result byte past its end prints nothing:
// with four entries, result 3 prints the last one and result 4 is ignored. Adding a message for a
// new result only takes a new entry at that index.
template <size_t N>
void ResultLines(const ResultLine (&lines)[N], size_t result) {
    if (result < N && lines[result].msg) GuildLine(lines[result].msg, lines[result].colour);
}

int32_t I32(tol::ByteReader& r) { return r.i32(); }

}  // namespace

void CGameMode::Zc_GuildRecord(const uint8_t* packet, size_t length) {
    // 2 bytes of packet id, eleven 4-byte numbers (44) and names of 24, 24 and 16 bytes make 110.
    // The reads below must stay in this order, since the reader just moves forward.
    if (length < 110) return;
    tol::ByteReader r(packet, length);
    r.seek(2);
    CGuildInfo& g = g_guildInfo;
    g.m_guildId = I32(r);
    g.m_level = I32(r);
    g.m_memberCount = I32(r);
    g.m_maxMembers = I32(r);
    g.m_avgLevel = I32(r);
    g.m_exp = I32(r);
    g.m_expNext = I32(r);
    g.m_tributePoints = I32(r);
    g.m_tendencyX = I32(r);
    g.m_tendencyY = I32(r);
    g.m_emblemVersion = I32(r);
    g.m_guildName = r.fixedString(24);
    g.m_masterName = r.fixedString(24);
    g.m_manageLand = r.fixedString(16);
    // The longer form has one more 4-byte number, the guild's money. With a shorter packet the
    // money already held stays as it was.
    if (length >= 114) {
        g.m_onlineCount = g.m_memberCount;
        g.m_guildZeny = I32(r);
    }
    // Worked out by comparing names, not read from the packet. Zc_OwnGuildIds writes the same
    // field from a byte of its packet, so whichever arrives last decides.
    g.m_isMaster = g.m_masterName == g_session.GetPlayerName() ? 1 : 0;
    g_windowMgr.UpdateGuildWnds();
}

// Same layout as Zc_GuildRecord; the length check in there decides whether the money field is
// read.
void CGameMode::Zc_GuildRecord2(const uint8_t* packet, size_t length) { Zc_GuildRecord(packet, length); }

void CGameMode::Zc_OwnGuildIds(const uint8_t* packet, size_t length) {
    if (length < 43) return;
    tol::ByteReader r(packet, length);
    r.seek(2);
    const int32_t guildId = r.i32();
    const int32_t emblem = r.i32();
    const uint32_t mode = r.u32();
    g_guildInfo.m_guildId = guildId;
    // Bit 0x01 grants inviting and bit 0x10 expelling, the same bits ReadPosition uses. A mode of
    // 0x11 gives both rights, 0x10 only the second.
    g_guildInfo.m_mayInvite = mode & 0x01 ? 1 : 0;
    g_guildInfo.m_mayExpel = mode & 0x10 ? 1 : 0;
    g_guildInfo.m_isMaster = r.u8();
    // The guild record is filled in even when there is no player actor yet; only the actor's own
    // copy is skipped then.
    if (CPlayer* player = Player()) player->SetGuildInfo(guildId, emblem);
}

void CGameMode::Zc_GuildEmblemData(const uint8_t* packet, size_t length) {
    if (length < 12) return;
    const int32_t guildId = static_cast<int32_t>(U32At(packet, length, 4));
    const int32_t version = static_cast<int32_t>(U32At(packet, length, 8));
    // Everything after the 12-byte header is emblem data. It is cached for whichever guild it
    // belongs to; the player and the guild window change only if it is the player's own guild.
    g_session.WriteEmblemCache(packet + 12, length - 12, guildId, version);
    if (guildId != g_guildInfo.m_guildId) return;
    if (CPlayer* player = Player()) player->SetGuildInfo(guildId, version);
    Tell(g_windowMgr.GetWindow(WID_GUILDINFOMANAGEWND), UM_UPDATE);
}

void CGameMode::Zc_GuildMemberTitles(const uint8_t* packet, size_t length) {
    const size_t count = RecordCount(length, 4, 12, kGuildMemberCapacity);
    tol::ByteReader r(packet, length);
    r.seek(4);
    for (size_t i = 0; i < count; ++i) {
        const int32_t aid = r.i32(), gid = r.i32(), position = r.i32();
        // The member is looked up by both ids, and only the position changes.
        g_guildInfo.SetMemberPosition(aid, gid, position);
    }
}

namespace {

// Reads one 104-byte member record: two 4-byte ids, five 2-byte values, three 4-byte values, a
// 50-byte memo and a 24-byte name. Both the full list and the joined packet use it, so a change
// here affects both.
GuildMemberInfo ReadMember(tol::ByteReader& r, size_t memoBytes) {
    GuildMemberInfo m;
    m.m_aid = r.i32();
    m.m_gid = r.i32();
    m.m_head = r.i16();
    m.m_headPalette = r.i16();
    m.m_sex = r.i16();
    m.m_job = r.i16();
    m.m_level = r.i16();
    m.m_exp = r.i32();
    m.m_online = r.i32();
    m.m_positionId = r.i32();
    // The reader always moves past all 50 bytes, so the name after it is read from the right
    // place; memoBytes only limits how much of the memo is kept, 48 for the full list and 50 for a
    // single member.
    m.m_memo = r.fixedString(50).substr(0, memoBytes);
    m.m_name = r.fixedString(24);
    return m;
}

}  // namespace

void CGameMode::Zc_GuildMemberJoined(const uint8_t* packet, size_t length) {
    // Without a loaded list there is nothing to add to, and OnGuildMemberList will replace the
    // whole list anyway. 106 is the 2-byte packet id plus one 104-byte record.
    if (length < 106 || !g_guildInfo.m_memberListLoaded) return;
    tol::ByteReader r(packet, length);
    r.seek(2);
    g_guildInfo.AddMember(ReadMember(r, 50));
    g_guildInfo.UpdateMemberShares();
    g_windowMgr.UpdateGuildWnds();
}

void CGameMode::OnGuildMemberList(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    const size_t count = RecordCount(length, 4, 104, kGuildMemberCapacity);
    // The member count follows the records in this packet and replaces the number from the guild
    // record.
    g_guildInfo.m_memberCount = static_cast<int32_t>(count);
    g_guildInfo.ClearMembers();
    tol::ByteReader r(packet, length);
    r.seek(4);
    for (size_t i = 0; i < count; ++i) g_guildInfo.AddMember(ReadMember(r, 48));
    // Set even for an empty list. From here on the joined, left and expelled packets may change
    // the members.
    g_guildInfo.m_memberListLoaded = 1;
    // Runs once all members are in, as in Zc_GuildMemberJoined, so the shares cover the complete
    // list.
    g_guildInfo.UpdateMemberShares();
    g_windowMgr.UpdateGuildWnds();
}

// Shared end of the two login packets. The chat notice needs a name, so it is skipped while
// GetCharName gives an empty one; the guild mark is still removed when online is 0, because that
// needs only the aid.
void CGameMode::NotifyGuildMemberState(uint32_t aid, uint32_t gid, int32_t online) {
    const std::string name = GetCharName(gid);
    if (!name.empty()) SendMsg(MM_NOTIFY_LOGINOUT, reinterpret_cast<intptr_t>(name.c_str()), online, 0);
    if (online == 0) SendMsg(MM_REMOVE_GUILDMARK, aid, 0, 0);
}

void CGameMode::Zc_GuildMemberLogin(const uint8_t* packet, size_t length) {
    if (length < 14) return;
    tol::ByteReader r(packet, length);
    r.seek(2);
    const int32_t aid = r.i32(), gid = r.i32(), online = r.i32();
    g_guildInfo.SetMemberOnline(aid, online);
    NotifyGuildMemberState(static_cast<uint32_t>(aid), static_cast<uint32_t>(gid), online);
}

void CGameMode::Zc_GuildMemberState(const uint8_t* packet, size_t length) {
    if (length < 20) return;
    tol::ByteReader r(packet, length);
    r.seek(2);
    const int32_t aid = r.i32(), gid = r.i32(), online = r.i32();
    const int16_t head = r.i16(), palette = r.i16(), sex = r.i16();
    // Unlike Zc_GuildMemberLogin, this packet also brings head, palette and sex, so the member's
    // look is updated along with the online state.
    g_guildInfo.SetMemberStatus(aid, online, gid, head, palette, sex);
    NotifyGuildMemberState(static_cast<uint32_t>(aid), static_cast<uint32_t>(gid), online);
}

void CGameMode::Zc_GuildMemberLeft(const uint8_t* packet, size_t length) {
    if (length < 66) return;
    const std::string name = NameAt(packet, length, 2);
    const std::string reason = TextAt(packet, length, 26, 40);
    // The player's own departure is recognised by name. It drops the whole guild record, closes
    // the window and clears the guild marks, then returns so that the lines meant for other
    // members are not printed.
    if (name == g_session.GetPlayerName()) {
        g_guildInfo.Reset();
        g_windowMgr.DeleteWindow(WID_GUILDWND);
        GuildLine(489, kRed);
        SendMsg(MM_CLEAR_GUILDMARKS, 0, 0, 0);
        return;
    }
    // The name and reason are printed even when no member list is loaded; only the removal depends
    // on it.
    if (g_guildInfo.m_memberListLoaded) g_guildInfo.RemoveMember(name.c_str());
    Line(Format(MsgStr(364), name), kYellow, kGuildKind);
    Line(Format(MsgStr(365), reason), kYellow, kGuildKind);
}

void CGameMode::OnGuildMemberExpelled(const uint8_t* packet, size_t length) {
    if (length < 66) return;
    const std::string name = NameAt(packet, length, 2);
    const std::string reason = TextAt(packet, length, 26, 40);
    if (name == g_session.GetPlayerName()) {
        g_guildInfo.m_guildId = 0;
        g_windowMgr.DeleteWindow(WID_GUILDWND);
        GuildLine(490, kRed);
        SendMsg(MM_CLEAR_GUILDMARKS, 0, 0, 0);
        return;
    }
    if (g_guildInfo.m_memberListLoaded) g_guildInfo.RemoveMember(name.c_str());
    Line(Format(MsgStr(370), name), kYellow, kGuildKind);
    Line(Format(MsgStr(371), reason), kYellow, kGuildKind);
    // The expelled list is extended here without waiting for Zc_GuildExpelledList, which later
    // clears and refills it.
    g_guildInfo.AddBanishedMember(GuildBanishedInfo{name, "", reason});
}

void CGameMode::Zc_GuildBreakUpResult(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    // Only result 0 ends the guild on this side. Results 1 and 2 leave the record alone and print
    // a line, result 1 with kind 0 instead of the guild kind.
    switch (U32At(packet, length, 2)) {
    case 0:
        g_guildInfo.Reset();
        g_windowMgr.DeleteWindow(WID_GUILDWND);
        GuildLine(400, kYellow);
        return;
    case 1: Line(MsgStr(401), kYellow, 0); return;
    case 2: GuildLine(402, kYellow); return;
    default: return;
    }
}

void CGameMode::Zc_GuildBreakUpReason(const uint8_t* packet, size_t length) {
    if (length < 42) return;
    Line(Format(MsgStr(367), TextAt(packet, length, 2, 40)), kYellow, kGuildKind);
}

void CGameMode::Zc_GuildFounded(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    static constexpr ResultLine kLines[] = {{374, kCyan}, {375, kYellow}, {376, kYellow}, {405, kYellow}};
    ResultLines(kLines, packet[2]);
}

void CGameMode::Zc_GuildInvitationAnswer(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    OpenChat();
    // Indexed by the result byte: 2 is the one cyan line, message 380, and the other three are
    // red.
    static constexpr ResultLine kLines[] = {{378, kRed}, {379, kRed}, {380, kCyan}, {381, kRed}};
    ResultLines(kLines, packet[2]);
}

void CGameMode::Zc_GuildInvitation(const uint8_t* packet, size_t length) {
    if (length < 30) return;
    // Kept in a local string because the window receives a bare pointer to its characters, which
    // must stay valid during the call.
    const std::string name = NameAt(packet, length, 6);
    Tell(g_windowMgr.MakeWindow(WID_JOINGUILDACCEPTWND), UM_INITJOINGUILD, U32At(packet, length, 2),
         reinterpret_cast<intptr_t>(name.c_str()));
}

void CGameMode::Zc_AllianceAsked(const uint8_t* packet, size_t length) {
    if (length < 30) return;
    const std::string name = NameAt(packet, length, 6);
    Tell(g_windowMgr.MakeWindow(WID_ALLYGUILDACCEPTWND), UM_INITALLYGUILD, U32At(packet, length, 2),
         reinterpret_cast<intptr_t>(name.c_str()));
}

void CGameMode::Zc_AllianceAnswer(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    static constexpr ResultLine kLines[] = {{394, kYellow}, {395, kYellow}, {396, kCyan},
                                            {397, kYellow}, {398, kYellow}, {1717, kYellow}};
    ResultLines(kLines, packet[2]);
}

void CGameMode::Zc_GuildEnemyResult(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    // Only the success is cyan; every refusal is red.
    static constexpr ResultLine kLines[] = {{495, kCyan}, {496, kRed}, {497, kRed}, {1718, kRed}};
    ResultLines(kLines, packet[2]);
}

void CGameMode::Zc_GuildRelationRemoved(const uint8_t* packet, size_t length) {
    // As with members, a removal is ignored until Zc_GuildRelations has loaded the list.
    if (length < 10 || !g_guildInfo.m_relationListLoaded) return;
    g_guildInfo.RemoveRelation(static_cast<int32_t>(U32At(packet, length, 2)),
                               static_cast<int32_t>(U32At(packet, length, 6)));
}

void CGameMode::Zc_GuildAnnouncement(const uint8_t* packet, size_t length) {
    if (length < 182) return;
    // The last byte of each field is forced to zero: 59 and 119 characters at most.
    g_guildInfo.m_noticeSubject = TextAt(packet, length, 2, 59);
    g_guildInfo.m_noticeText = TextAt(packet, length, 62, 119);
    // Both texts are stored first, so turning the chat notice off does not stop the guild record
    // from being updated. An empty subject or text prints no line.
    if (g_session.m_showGuildNotice != 1) return;
    if (!g_guildInfo.m_noticeSubject.empty()) Line("[ " + g_guildInfo.m_noticeSubject + " ]", kNoticeColour);
    if (!g_guildInfo.m_noticeText.empty()) Line("[ " + g_guildInfo.m_noticeText + " ]", kNoticeColour);
}

void CGameMode::Zc_MannerGiveResult(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    // Results other than 0, 3 and 4 are silent.
    switch (U32At(packet, length, 2)) {
    case 0: Line(MsgStr(854), kCyan); return;
    case 3: Line(MsgStr(830), kYellow); return;
    case 4: Line(MsgStr(833), kYellow); return;
    default: return;
    }
}

void CGameMode::Zc_MannerReceived(const uint8_t* packet, size_t length) {
    if (length < 27) return;
    if (packet[2] == 0) Line(MsgStr(387), kCyan);
}

void CGameMode::Zc_GuildMoneyResult(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    switch (packet[2]) {
    case 1:
        // The packet carries no amount, so the sum offered is taken from the session: with 1000 in
        // the fund and an offer of 500 the fund shows 1500. The offer is then zeroed so that a
        // second result 1 cannot add it again.
        g_guildInfo.m_guildZeny += g_session.m_guildFundOffer;
        g_session.m_guildFundOffer = 0;
        if (UIWindow* info = g_windowMgr.GetWindow(WID_GUILDINFOMANAGEWND)) info->Invalidate();
        return;
    case 2: Line(MsgStr(685), kFundColour); return;
    case 3: Line(MsgStr(686), kFundColour); return;
    case 4: Line(MsgStr(694), kFundColour); return;
    default: return;
    }
}

// ---- The guild's lists: related guilds, expelled members, position titles and rights ----

void CGameMode::Zc_GuildRelations(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    const size_t count = RecordCount(length, 4, 32, kGuildListCapacity);
    // The list is rebuilt from this packet, so a header without records leaves it empty but still
    // marked as loaded.
    g_guildInfo.ClearRelations();
    tol::ByteReader r(packet, length);
    r.seek(4);
    for (size_t i = 0; i < count; ++i) {
        GuildRelationInfo rel;
        rel.m_kind = r.i32();
        rel.m_guildId = r.i32();
        rel.m_guildName = r.fixedString(24);
        g_guildInfo.m_relationList.push_back(rel);
    }
    g_guildInfo.m_relationListLoaded = 1;
    g_windowMgr.UpdateGuildWnds();
}

void CGameMode::Zc_GuildRelationAdded(const uint8_t* packet, size_t length) {
    // Gated by the info page having been asked for, not by the loaded flag that
    // Zc_GuildRelationRemoved checks.
    if (length < 34 || !g_guildInfo.m_infoPageAsked) return;
    tol::ByteReader r(packet, length);
    r.seek(2);
    GuildRelationInfo rel;
    rel.m_kind = r.i32();
    rel.m_guildId = r.i32();
    rel.m_guildName = r.fixedString(24);
    g_guildInfo.m_relationList.push_back(rel);
    g_windowMgr.UpdateGuildWnds();
}

void CGameMode::Zc_GuildExpelledList(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    const size_t count = RecordCount(length, 4, 64, kGuildListCapacity);
    g_guildInfo.ClearBanishedMembers();
    tol::ByteReader r(packet, length);
    r.seek(4);
    for (size_t i = 0; i < count; ++i) {
        GuildBanishedInfo b;
        b.m_name = r.fixedString(24);
        b.m_reason = r.fixedString(40);
        g_guildInfo.AddBanishedMember(b);
    }
    g_windowMgr.UpdateGuildWnds();
}

void CGameMode::Zc_GuildTitleNames(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    const size_t count = RecordCount(length, 4, 28, kGuildListCapacity);
    tol::ByteReader r(packet, length);
    r.seek(4);
    for (size_t i = 0; i < count; ++i) {
        const int32_t id = r.i32();
        // Titles are stored by position id and the map is not cleared, so ids missing from this
        // packet keep their earlier title.
        g_guildInfo.m_positionTitles[id] = r.fixedString(24);
    }
    g_windowMgr.UpdateGuildWnds();
}

namespace {

// Reads the 16 bytes shared by the rights and title-changed packets. The mode word lies between
// the id and the ranking, so it is read in sequence and split into the two rights afterwards. The
// title is left to the caller.
GuildPositionInfo ReadPosition(tol::ByteReader& r) {
    GuildPositionInfo p;
    p.m_positionId = r.i32();
    const uint32_t mode = r.u32();
    p.m_ranking = r.i32();
    p.m_expTax = r.i32();
    p.m_mayInvite = mode & 0x01 ? 1 : 0;
    p.m_mayExpel = mode & 0x10 ? 1 : 0;
    return p;
}

}  // namespace

void CGameMode::Zc_GuildTitleRights(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    const size_t count = RecordCount(length, 4, 16, kGuildListCapacity);
    g_guildInfo.m_positionList.clear();
    tol::ByteReader r(packet, length);
    r.seek(4);
    for (size_t i = 0; i < count; ++i) {
        GuildPositionInfo p = ReadPosition(r);
        // The rights packet has no titles, so the title is looked up here as it stands now;
        // Zc_GuildTitleNames must have run before for it to be filled.
        p.m_title = g_guildInfo.m_positionTitles[p.m_positionId];
        g_guildInfo.m_positionList.push_back(p);
    }
    g_windowMgr.UpdateGuildWnds();
}

void CGameMode::Zc_GuildTitleChanged(const uint8_t* packet, size_t length) {
    if (length < 4 || !g_guildInfo.m_positionPageAsked) return;
    const size_t count = RecordCount(length, 4, 40, kGuildListCapacity);
    tol::ByteReader r(packet, length);
    r.seek(4);
    for (size_t i = 0; i < count; ++i) {
        // Each record is 40 bytes: the 16 read by ReadPosition, then the 24-byte title. The title
        // goes into the shared titles as well, so a later rights packet finds the new one.
        GuildPositionInfo p = ReadPosition(r);
        g_guildInfo.m_positionTitles[p.m_positionId] = r.fixedString(24);
        p.m_title = g_guildInfo.m_positionTitles[p.m_positionId];
        g_guildInfo.UpdatePositionInfo(p);
    }
    g_windowMgr.UpdateGuildWnds();
}
