// The party, guild, friend, mail and auction packets, from literal bytes: what each
// keeps, which lines and windows it shows, and how far a count in a packet is trusted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/msg_str.h"
#include "game/game_mode.h"
#include "game/zone_dispatch.h"
#include "platform/base/byte_io.h"
#include "session/guild_info.h"
#include "session/read_mail.h"
#include "session/session.h"
#include "tests/game/game_fixture.h"
#include "tests/support/case_name.h"
#include "ui/ui_seams.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A window that keeps the messages it is sent, with a text argument read at once.
struct ProbeWnd : UIWindow {
    // Which argument holds the text depends on the message: w for UM_ADDCHAT, l for the four
    // opening messages listed in SendMsg. The other messages leave text empty. Only a chat line
    // records a, so a reads 0 for the rest whatever was sent.
    struct Got {
        int msg;
        intptr_t w, l;
        std::string text;
        intptr_t a = 0;
    };
    // Points at the fixture's got vector, so messages to different windows land in one list in the
    // order they were sent. While it is null the window swallows its messages.
    std::vector<Got>* log = nullptr;
    int SendMsg(UIWindow*, int msg, intptr_t w, intptr_t l, intptr_t a, intptr_t) override {
        std::string text;
        // For a chat line w is the text, l the colour and a the line's kind. The text is copied
        // during the call, so a test can read it after the sender's buffer is gone.
        if (msg == UM_ADDCHAT) {
            if (log) log->push_back({msg, w, l, reinterpret_cast<const char*>(w), a});
            return 0;
        }
        // Only these messages carry a text pointer in l. For any other message l may be a plain
        // number, such as a count or an id, and reading it as a text would crash, so a new message
        // with a text must be added here.
        if (msg == UM_INITJOINPARTY || msg == UM_INITJOINGUILD || msg == UM_INITREQUEST || msg == UM_INITCOUPLE)
            text = reinterpret_cast<const char*>(l);
        if (log) log->push_back({msg, w, l, text});
        return 0;
    }
};

// Feeds packets straight to the handlers of one game mode and lets a test look at the session, the
// chat lines and the windows that result. The player is always "Me" with account id 1, standing on
// prontera.
class ZcSocialTest : public tol::test::GameModeTest {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        // The globals are saved before the resets below, so TearDown puts back what was there
        // before the test and not the emptied state. A test that changes a global not listed here
        // has to save it itself, as the mail and auction tests do.
        m_restore.Save(g_guildInfo, g_session.m_partyMemberList, g_session.m_friendList, g_session.m_partyName,
                       g_session.m_isPartyLeader, g_session.m_partyOption, g_session.m_partyPickupOption,
                       g_session.m_partyShareOption, g_session.m_showGuildNotice, g_session.m_refuseRequests,
                       g_session.m_jobNames, g_session.m_mailList, g_session.m_auctionList, g_session.m_newMail,
                       g_session.m_inventoryList, g_session.m_zeny, g_session.m_hideChatLines,
                       g_session.m_hideAllChatLines, g_windowMgr.m_pendingChat);
        m_restore.Save(g_session.m_partyBooking.m_filterValid, g_session.m_partyBooking.m_hold);
        // Every message table line now reads "text N" for its number N, which is how the
        // expectations below can name a line by its number alone.
        tol::test::UseNumberedMessages(m_restore);
        g_guildInfo.Reset();
        g_session.ClearParty();
        g_session.ClearFriends();
        // Packets that concern the player are recognised by these two values: the party tests send
        // account id 1, the guild tests the name "Me".
        g_session.SetPlayerName("Me");
        g_session.m_aid = 1;
        g_windowMgr.m_pendingChat.clear();
        // Replaces the real windows with probes that write to got, and notes each requested id in
        // made. It holds a pointer to the fixture, so it must not be called after the fixture is
        // gone.
        GetUIWindowSeam().newWindow = [this](int id) -> UIWindow* {
            if (id == WID_NEWCHATWND) return nullptr;  // chat lines stay pending, where the test reads them
            made.push_back(id);
            auto* wnd = new ProbeWnd;
            wnd->log = &got;
            return wnd;
        };
        // The map carries the .rsw ending here while packets name it with .gat; PartyMemberMaps
        // depends on that difference.
        std::strcpy(mode.m_rswName, "prontera.rsw");
    }
    // The windows go first, while got, which they write to, and the saved session values are still
    // in place.
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_session.SetPlayerName("");
        GameModeTest::TearDown();
    }

    // Only lines still waiting for a chat window are seen. Once a test makes WID_NEWCHATWND its
    // lines reach that window as messages instead.
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const PendingChatLine& l : g_windowMgr.m_pendingChat) out.push_back(l.text);
        return out;
    }
    // The packet as the dispatcher hands it over: its own row's handler, its own bytes.
    void Dispatch(const Bytes& packet) {
        // The id is little-endian: the bytes 0x05 0x01 give 0x0105.
        const uint16_t id = static_cast<uint16_t>(packet[0] | packet[1] << 8);
        const ZoneDispatchEntry* row = FindZoneDispatchEntry(id);
        // A failed check leaves only this helper, not the test that called it, so the expectations
        // after the call still run and fail too. The handler is called directly, with the vector's
        // true size and without the framing or the dispatcher's own length check in between.
        ASSERT_TRUE(row && row->handler) << std::hex << id;
        (mode.*(row->handler))(packet.data(), packet.size());
    }
    // Builds a packet with a length field. That length counts the four header bytes as well, so an
    // empty body gives 4. The cast wraps for bodies above 65531 bytes.
    static Bytes Variable(uint16_t id, const Bytes& body) {
        tol::ByteWriter w;
        w.u16(id).u16(static_cast<uint16_t>(body.size() + 4)).bytes(body.data(), body.size());
        return w.data();
    }

    CGameMode mode;
    // Ids in the order the windows were asked for. The chat window is not among them, since the
    // factory refuses it before noting the id.
    std::vector<int> made;
    std::vector<ProbeWnd::Got> got;
};

// 31 bytes: id, account id, a name field of 24 and the kind of leaving. The tests send kind 0 for
// the player and 1 for another member.
Bytes MemberLeft(uint32_t aid, const std::string& name, uint8_t kind) {
    tol::ByteWriter w;
    w.u16(0x0105).u32(aid).fixedString(name, 24).u8(kind);
    return w.data();
}

// Both ids share one layout of 79 bytes; 0x01e9 adds two option bytes at the end and comes to 81.
// State 0 is a member online, 1 one offline.
Bytes PartyMember(uint16_t id, uint32_t aid, uint32_t role, uint8_t state, const std::string& map) {
    tol::ByteWriter w;
    w.u16(id).u32(aid).u32(role).u32(0).u8(state).fixedString("Wanderers", 24).fixedString("Ann", 24);
    w.fixedString(map, 16);
    if (id == 0x01e9) w.u8(1).u8(0);
    return w.data();
}

// The friend request the window manager asks for: the name cut to its field.
TEST_F(ZcSocialTest, AddFriendNameIsCutToItsField) {
    tol::test::RecordingOutbox wire;
    CGameMode mode;
    // The name has 30 characters. The packet is 26 bytes, two of id and 24 of name, and the last
    // name byte stays zero, so 23 letters, A to W, get through.
    mode.SendMsg(MM_REQ_ADD_FRIEND, reinterpret_cast<intptr_t>("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"));
    const std::vector<uint8_t> sent = wire.Take();
    ASSERT_EQ(sent.size(), 26u);
    EXPECT_EQ(sent[0], 0x8C);
    EXPECT_EQ(sent[1], 0x08);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[2])), "ABCDEFGHIJKLMNOPQRSTUVW");
    EXPECT_EQ(sent[25], 0);
}

TEST_F(ZcSocialTest, LeavingThePartyOneselfForgetsItAndItsMarks) {
    g_session.m_isPartyLeader = 1;
    g_session.m_partyName = "Wanderers";
    PartyMemberInfo me;
    me.m_aid = 1;
    me.m_name = "Me";
    g_session.AddPartyMember(me);
    // The mark belongs to member 7, not to the player, so an empty map afterwards shows that all
    // marks were dropped and not just the leaver's.
    mode.m_partyMarkMap[7] = MapMarkPos{};
    Dispatch(MemberLeft(1, "Me", 0));
    EXPECT_EQ(g_session.m_isPartyLeader, 0);
    EXPECT_TRUE(g_session.m_partyName.empty());
    EXPECT_EQ(g_session.GetPartyMemberCount(), 0);
    EXPECT_TRUE(mode.m_partyMarkMap.empty());  // mode message 65
    EXPECT_EQ(Lines(), (std::vector<std::string>{MsgStr(84)}));
}

// The party name survives although the list is empty afterwards: being in a party does not depend
// on the member count. Of the two marks only the leaver's, 7, goes.
TEST_F(ZcSocialTest, AnotherMemberLeavingKeepsTheParty) {
    g_session.m_partyName = "Wanderers";
    PartyMemberInfo ann;
    ann.m_aid = 7;
    ann.m_name = "Ann";
    g_session.AddPartyMember(ann);
    mode.m_partyMarkMap[7] = MapMarkPos{};
    mode.m_partyMarkMap[9] = MapMarkPos{};
    Dispatch(MemberLeft(7, "Ann", 1));
    EXPECT_EQ(g_session.m_partyName, "Wanderers");
    EXPECT_EQ(g_session.GetPartyMemberCount(), 0);
    EXPECT_EQ(mode.m_partyMarkMap.count(7), 0u);
    EXPECT_EQ(mode.m_partyMarkMap.count(9), 1u);
    EXPECT_TRUE(Lines().empty());
}

struct MapNameCase {
    const char* label;
    uint16_t id;
    std::string memberMap;
    uint8_t state;
    bool markForgotten;
};
void PrintTo(const MapNameCase& c, std::ostream* out) { *out << c.label; }

class PartyMemberMaps : public ZcSocialTest, public testing::WithParamInterface<MapNameCase> {};

// The mode's map is "prontera.rsw" and the packet says "prontera.gat", so the names have to be
// compared without their endings; a plain comparison would drop the mark of every member. The mark
// stays only for a member who is both on the same map and online. The member is recorded in every
// case.
TEST_P(PartyMemberMaps, ForgetTheMarkOfAMemberElsewhereOrOffline) {
    const MapNameCase& c = GetParam();
    mode.m_partyMarkMap[7] = MapMarkPos{};
    Dispatch(PartyMember(c.id, 7, 1, c.state, c.memberMap));
    EXPECT_EQ(mode.m_partyMarkMap.count(7), c.markForgotten ? 0u : 1u);
    EXPECT_EQ(g_session.m_partyName, "Wanderers");
    EXPECT_EQ(g_session.GetPartyMember(7).m_name, "Ann");
}

INSTANTIATE_TEST_SUITE_P(Cases, PartyMemberMaps,
                         testing::Values(MapNameCase{"RecordSameMapAsGat", 0x0104, "prontera.gat", 0, false},
                                         MapNameCase{"RecordOtherMap", 0x0104, "geffen.gat", 0, true},
                                         MapNameCase{"RecordOffline", 0x0104, "prontera.gat", 1, true},
                                         MapNameCase{"JoinedSameMapAsGat", 0x01e9, "prontera.gat", 0, false},
                                         MapNameCase{"JoinedOtherMap", 0x01e9, "payon.gat", 0, true},
                                         MapNameCase{"JoinedOffline", 0x01e9, "prontera.gat", 1, true}),
                         tol::test::NameFromLabel(&MapNameCase::label));

// Each record is 46 bytes: 4 of account id, 24 of name, 16 of map and two single bytes. Twenty
// whole records arrive, yet only 12 members are kept.
TEST_F(ZcSocialTest, APartyListIsCutToWholeRecordsAndThePartysSize) {
    tol::ByteWriter body;
    body.fixedString("Wanderers", 24);
    for (uint32_t i = 0; i < 20; ++i)
        body.u32(100 + i).fixedString("M" + std::to_string(i), 24).fixedString("prontera.gat", 16).u8(1).u8(0);
    body.u8(0xEE).u8(0xEE);  // part of a record
    Dispatch(Variable(0x00fb, body.data()));
    EXPECT_EQ(g_session.GetPartyMemberCount(), 12);
    EXPECT_EQ(g_session.m_partyName, "Wanderers");

    // A list with a party name and no records, 28 bytes in all. It replaces the old list instead
    // of adding to it, so the 12 members from before are gone.
    Dispatch(Variable(0x00fb, [] {
        tol::ByteWriter w;
        w.fixedString("Alone", 24);
        return w.data();
    }()));
    EXPECT_EQ(g_session.GetPartyMemberCount(), 0);
    EXPECT_EQ(g_session.m_partyName, "Alone");
}

TEST_F(ZcSocialTest, AnInvitationOpensItsWindowWithThePartyName) {
    tol::ByteWriter w;
    w.u16(0x02c6).u32(55).fixedString("Wanderers", 24);
    Dispatch(w.data());
    EXPECT_EQ(made, (std::vector<int>{WID_JOINPARTYACCEPTWND}));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].msg, UM_INITJOINPARTY);
    EXPECT_EQ(got[0].w, 55);
    EXPECT_EQ(got[0].text, "Wanderers");
}

TEST_F(ZcSocialTest, PartyOptionsShowALinePerKnownValue) {
    // Id 0x07d8, then 2 as four bytes, then the single bytes 1 and 9. All three values are stored
    // as sent, but only two lines appear, so an unknown value is kept without being shown.
    Bytes options = {0xd8, 0x07, 2, 0, 0, 0, 1, 9};
    Dispatch(options);
    EXPECT_EQ(g_session.m_partyOption, 2);
    EXPECT_EQ(g_session.m_partyPickupOption, 1);
    EXPECT_EQ(g_session.m_partyShareOption, 9);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"text 291 - text 292 : text 287(text 1535)",
                                                 "text 291 - text 293 : text 290"}));
    g_windowMgr.m_pendingChat.clear();
    // The shorter packet carries the first option alone. Its value 5 is stored too, and no line
    // comes out.
    Dispatch(Bytes{0x01, 0x01, 5, 0, 0, 0});
    EXPECT_EQ(g_session.m_partyOption, 5);
    EXPECT_TRUE(Lines().empty());
}

struct RecruitCase {
    const char* label;
    int32_t job;
    std::string line;
};
void PrintTo(const RecruitCase& c, std::ostream* out) { *out << c.label; }

class RecruitLines : public ZcSocialTest, public testing::WithParamInterface<RecruitCase> {};

// The table holds two names, so only jobs 0 and 1 can be looked up. Job 2 is the first index past
// the end and -5 lies before the start; both must leave the name empty rather than read outside
// the table.
TEST_P(RecruitLines, NameTheJobOnlyFromTheTable) {
    g_session.m_jobNames = {"Novice", "Swordman"};
    tol::ByteWriter w;
    w.u16(0x07dd).fixedString("Bob", 24).i32(GetParam().job).i32(42);
    w.bytes(std::string(20, '\0').data(), 20);
    Dispatch(w.data());
    EXPECT_EQ(Lines(), (std::vector<std::string>{GetParam().line}));
}

// Starts with a space, so a line without a job name has two spaces after the level 42. In such
// literals a hex escape takes in every hex digit that follows it, so the character after the last
// escape must not be one.
const std::string kRecruitTail = " \xC6\xC4\xC6\xBC\xB1\xB8\xC7\xD5\xB4\xCF\xB4\xD9.";
INSTANTIATE_TEST_SUITE_P(Cases, RecruitLines,
                         testing::Values(RecruitCase{"KnownJob", 1,
                                                     "Bob : \xB7\xB9\xBA\xA7 42 Swordman" + kRecruitTail},
                                         RecruitCase{"PastTheTable", 2, "Bob : \xB7\xB9\xBA\xA7 42 " + kRecruitTail},
                                         RecruitCase{"Negative", -5, "Bob : \xB7\xB9\xBA\xA7 42 " + kRecruitTail}),
                         tol::test::NameFromLabel(&RecruitCase::label));

// A record is 48 bytes: 36 of fixed fields and six 16-bit values. Two records and the 4 stray
// bytes make the 100 bytes checked below, next to the header of 4 and the flag of 1.
TEST_F(ZcSocialTest, ABookingSearchTakesWholeRecordsOnly) {
    g_windowMgr.MakeWindow(WID_SEEKPARTYLISTWND);
    tol::ByteWriter body;
    body.u8(1);  // more results follow
    for (int i = 0; i < 2; ++i) {
        body.i32(10 + i).fixedString("Leader", 24).u32(0).i16(50).u16(0);
        for (int j = 0; j < 6; ++j) body.i16(-1);
    }
    body.u32(0xDEADBEEF);  // 4 trailing bytes
    const Bytes packet = Variable(0x0805, body.data());
    ASSERT_EQ(packet.size(), 4u + 1u + 100u);
    g_session.m_partyBooking.m_filterValid = 0;
    Dispatch(packet);
    EXPECT_EQ(g_session.m_partyBooking.m_filterValid, 1);
    EXPECT_EQ(g_session.m_partyBooking.m_hold, 1);
    EXPECT_TRUE(boxes.empty());

    // The flag again says that more results follow, but there is no record. The empty result
    // decides: the player gets a box and m_hold falls back to 0.
    Dispatch(Variable(0x0805, Bytes{1}));
    EXPECT_EQ(boxes, (std::vector<std::string>{MsgStr(1827)}));
    EXPECT_EQ(g_session.m_partyBooking.m_hold, 0);
}

// ---- Guild ----

Bytes GuildLeave(uint16_t id, const std::string& name, const std::string& reason) {
    // The two leave ids used below, 0x015a and 0x0839, share this layout of 66 bytes. It has no
    // account id, so a handler can tell who left only by the name.
    tol::ByteWriter w;
    w.u16(id).fixedString(name, 24).fixedString(reason, 40);
    return w.data();
}

// "Me" matches the player's name from SetUp. The whole guild record is reset and the guild window
// closed, although no member list was ever marked as loaded.
TEST_F(ZcSocialTest, LeavingTheGuildOneselfResetsItEvenWithoutAMemberList) {
    g_guildInfo.m_guildId = 8;
    g_guildInfo.m_guildName = "Blades";
    g_windowMgr.MakeWindow(WID_GUILDWND);
    Dispatch(GuildLeave(0x015a, "Me", "bye"));
    EXPECT_EQ(g_guildInfo.m_guildId, 0);
    EXPECT_TRUE(g_guildInfo.m_guildName.empty());
    EXPECT_EQ(g_windowMgr.GetWindow(WID_GUILDWND), nullptr);
    EXPECT_EQ(Lines(), (std::vector<std::string>{MsgStr(489)}));
}

TEST_F(ZcSocialTest, AnotherMemberLeavingIsRemovedOnlyFromALoadedList) {
    GuildMemberInfo ann;
    ann.m_name = "Ann";
    // Ann is put in the list directly while m_memberListLoaded is still 0. The first packet
    // therefore finds a matching name and must leave it alone, though both chat lines are shown.
    // Once the flag is set, the same kind of packet removes her.
    g_guildInfo.AddMember(ann);
    Dispatch(GuildLeave(0x015a, "Ann", std::string(40, 'r')));
    EXPECT_EQ(g_guildInfo.m_memberList.size(), 1u);  // the list never arrived
    EXPECT_EQ(Lines(), (std::vector<std::string>{"text 364", "text 365"}));
    g_guildInfo.m_memberListLoaded = 1;
    Dispatch(GuildLeave(0x015a, "Ann", "bye"));
    EXPECT_TRUE(g_guildInfo.m_memberList.empty());
}

// Ann is not in the member list here, so the entry in the banished list is built from the packet
// alone.
TEST_F(ZcSocialTest, AnExpelledMemberIsKeptWithTheReason) {
    g_guildInfo.m_memberListLoaded = 1;
    Dispatch(GuildLeave(0x0839, "Ann", "rude"));
    ASSERT_EQ(g_guildInfo.m_banishedList.size(), 1u);
    EXPECT_EQ(g_guildInfo.m_banishedList.front().m_name, "Ann");
    EXPECT_EQ(g_guildInfo.m_banishedList.front().m_reason, "rude");
}

// 106 bytes: two ids, five 16-bit values, three 32-bit values, a memo of 50 and a name of 24. The
// fifth short, 50, is the level the test reads back.
Bytes MemberAdded(uint32_t aid, const std::string& name) {
    tol::ByteWriter w;
    w.u16(0x0182).u32(aid).u32(aid + 1000).i16(1).i16(2).i16(1).i16(4).i16(50).i32(300).i32(1).i32(0);
    w.fixedString("memo", 50).fixedString(name, 24);
    return w.data();
}

TEST_F(ZcSocialTest, AJoiningMemberBeforeTheListIsIgnored) {
    Dispatch(MemberAdded(5, "Cid"));
    EXPECT_TRUE(g_guildInfo.m_memberList.empty());
    g_guildInfo.m_memberListLoaded = 1;
    Dispatch(MemberAdded(5, "Cid"));
    ASSERT_EQ(g_guildInfo.m_memberList.size(), 1u);
    EXPECT_EQ(g_guildInfo.m_memberList.front().m_name, "Cid");
    EXPECT_EQ(g_guildInfo.m_memberList.front().m_level, 50);
}

// A record is 104 bytes, so the one byte after the third record is ignored. The member count is
// taken from the records read, and the loaded flag set here is what lets later join and leave
// packets change the list.
TEST_F(ZcSocialTest, AMemberListIsCutToWholeRecordsAndMarksTheListLoaded) {
    tol::ByteWriter body;
    for (int i = 0; i < 3; ++i) {
        body.u32(i).u32(100 + i).i16(0).i16(0).i16(0).i16(0).i16(10).i32(0).i32(1).i32(0);
        body.fixedString(std::string(50, 'm'), 50).fixedString("N" + std::to_string(i), 24);
    }
    body.u8(1);
    Dispatch(Variable(0x0154, body.data()));
    EXPECT_EQ(g_guildInfo.m_memberList.size(), 3u);
    EXPECT_EQ(g_guildInfo.m_memberCount, 3);
    EXPECT_EQ(g_guildInfo.m_memberListLoaded, 1);
    // The memo field is 50 bytes wide, but at most 48 characters of it are kept.
    EXPECT_EQ(g_guildInfo.m_memberList.front().m_memo.size(), 48u);
}

struct NoticeCase {
    const char* label;
    std::string subject, notice;
    int32_t show;
    std::vector<std::string> lines;
};
void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.label; }

class GuildNotices : public ZcSocialTest, public testing::WithParamInterface<NoticeCase> {};

// The texts are stored whatever the option says; the option governs only the chat lines. An empty
// subject gives no line, rather than an empty pair of brackets.
TEST_P(GuildNotices, AreKeptAndShownByTheOption) {
    const NoticeCase& c = GetParam();
    g_session.m_showGuildNotice = c.show;
    // Raw fields: a full one carries no terminating zero of its own.
    std::string subject = c.subject, notice = c.notice;
    // Pads with zeros to the exact field width: "War" gets 57 of them, while a subject of 60
    // letters gets none and so stays unterminated.
    subject.resize(60, '\0');
    notice.resize(120, '\0');
    tol::ByteWriter w;
    w.u16(0x016f).bytes(subject.data(), 60).bytes(notice.data(), 120);
    Dispatch(w.data());
    // A short text passes through substr unchanged. A full field of 60 is cut to 59, and one of
    // 120 to 119, because the last byte is given up to the terminator.
    EXPECT_EQ(g_guildInfo.m_noticeSubject, c.subject.substr(0, 59));
    EXPECT_EQ(g_guildInfo.m_noticeText, c.notice.substr(0, 119));
    EXPECT_EQ(Lines(), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuildNotices,
    testing::Values(NoticeCase{"Both", "War", "At eight", 1, {"[ War ]", "[ At eight ]"}},
                    NoticeCase{"EmptySubject", "", "At eight", 1, {"[ At eight ]"}},
                    NoticeCase{"Hidden", "War", "At eight", 0, {}},
                    NoticeCase{"FullFieldsLoseTheirLastByte", std::string(60, 's'), std::string(120, 'n'), 0, {}}),
    tol::test::NameFromLabel(&NoticeCase::label));

// The answers to founding a guild and to naming an enemy guild: only success is cyan.
struct GuildAnswerCase {
    const char* label;
    Bytes packet;
    std::string text;
    // Red sits in the low byte, so 0xFFFF00 is cyan, 0x00FFFF yellow and 0x0000FF red.
    int colour;
};
void PrintTo(const GuildAnswerCase& c, std::ostream* out) { *out << c.label; }

class GuildAnswers : public ZcSocialTest, public testing::WithParamInterface<GuildAnswerCase> {};

TEST_P(GuildAnswers, ShowTheirLineInTheirColour) {
    Dispatch(GetParam().packet);
    // Exactly one line must be there, and front() on an empty list would be undefined, so the test
    // stops here if none came.
    ASSERT_EQ(g_windowMgr.m_pendingChat.size(), 1u);
    EXPECT_EQ(g_windowMgr.m_pendingChat.front().text, GetParam().text);
    EXPECT_EQ(g_windowMgr.m_pendingChat.front().colour, GetParam().colour);
}

// Each packet is the id and one result byte. Failures to found a guild are yellow, failures to
// name an enemy red.
INSTANTIATE_TEST_SUITE_P(Cases, GuildAnswers,
                         testing::Values(GuildAnswerCase{"Founded0", {0x67, 0x01, 0}, "text 374", 0xFFFF00},
                                         GuildAnswerCase{"Founded1", {0x67, 0x01, 1}, "text 375", 0x00FFFF},
                                         GuildAnswerCase{"Founded2", {0x67, 0x01, 2}, "text 376", 0x00FFFF},
                                         GuildAnswerCase{"Founded3", {0x67, 0x01, 3}, "text 405", 0x00FFFF},
                                         GuildAnswerCase{"Enemy0", {0x81, 0x01, 0}, "text 495", 0xFFFF00},
                                         GuildAnswerCase{"Enemy1", {0x81, 0x01, 1}, "text 496", 0x0000FF},
                                         GuildAnswerCase{"Enemy2", {0x81, 0x01, 2}, "text 497", 0x0000FF},
                                         GuildAnswerCase{"Enemy3", {0x81, 0x01, 3}, "text 1718", 0x0000FF}),
                         tol::test::NameFromLabel(&GuildAnswerCase::label));

// A message table line is a printf format only when its conversions read what the
// handler passes; any other line is shown as it stands, so a line with %s where a
// number is passed never reads a number as a text.
struct TableLineCase {
    const char* label;
    int msg;
    std::string text;
    Bytes packet;
    std::string shown;
};
void PrintTo(const TableLineCase& c, std::ostream* out) { *out << c.label; }

class TableLines : public ZcSocialTest, public testing::WithParamInterface<TableLineCase> {};

TEST_P(TableLines, AreFormatsOnlyForTheArgumentsPassed) {
    const TableLineCase& c = GetParam();
    m_restore.Save(g_session.m_manner);
    // Replaces the numbered messages from SetUp with a set in which just this case's line has its
    // own text.
    tol::test::UseNumberedMessages(m_restore, {{c.msg, c.text}});
    Dispatch(c.packet);
    // Looks for the line among all lines, since a guild leave shows two, 364 and 365, and a case
    // changes only one of them.
    EXPECT_THAT(Lines(), testing::Contains(c.shown));
}

// In the manner packets the bytes fb ff ff ff are -5. The matching format has its own minus sign
// and still shows "manner -5", so the handler passes the amount as a positive 5. The point packets
// carry 7 and 9. The last case has two conversions for the one text passed, so it too is shown
// unformatted.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableLines,
    testing::Values(
        TableLineCase{"MannerMatching", 664, "manner -%d", {0xb0, 0x00, 4, 0, 0xfb, 0xff, 0xff, 0xff}, "manner -5"},
        TableLineCase{
            "MannerTextForANumber", 664, "manner %s", {0xb0, 0x00, 4, 0, 0xfb, 0xff, 0xff, 0xff}, "manner %s"},
        TableLineCase{"PointsTextForANumber", 901, "%s of %d", {0x1b, 0x02, 7, 0, 0, 0, 9, 0, 0, 0}, "%s of %d"},
        TableLineCase{"PointsMatching", 901, "%d of %d", {0x1b, 0x02, 7, 0, 0, 0, 9, 0, 0, 0}, "7 of 9"},
        TableLineCase{"InvitationNumberForAText",
                      1388,
                      "%d is busy",
                      {0xfd, 0x00, 'A', 'n', 'n', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8},
                      "%d is busy"},
        TableLineCase{"LeaveNumberForAText", 364, "%d left", GuildLeave(0x015a, "Ann", "bye"), "%d left"},
        TableLineCase{"LeaveTooManyConversions", 365, "%s %s", GuildLeave(0x015a, "Ann", "bye"), "%s %s"}),
    tol::test::NameFromLabel(&TableLineCase::label));

// The names come first because a position takes its title from them when the rights arrive;
// position 2 was never named and gets an empty one. Bit 0 lets a member invite and bit 4 expel:
// 0x11 has both, 0x10 only the second, and 0xEE every bit of the low byte except those two.
TEST_F(ZcSocialTest, PositionRightsTakeBitsZeroAndFourAndKnownTitles) {
    tol::ByteWriter names;
    names.u32(1).fixedString("Knight", 24);
    Dispatch(Variable(0x0166, names.data()));
    tol::ByteWriter rights;
    rights.u32(1).u32(0x11).u32(0).u32(5).u32(2).u32(0x10).u32(1).u32(0).u32(3).u32(0xEE).u32(2).u32(0);
    Dispatch(Variable(0x0160, rights.data()));
    ASSERT_EQ(g_guildInfo.m_positionList.size(), 3u);
    auto it = g_guildInfo.m_positionList.begin();
    EXPECT_EQ(it->m_title, "Knight");
    EXPECT_EQ(it->m_mayInvite, 1);
    EXPECT_EQ(it->m_mayExpel, 1);
    ++it;
    EXPECT_EQ(it->m_title, "");
    EXPECT_EQ(it->m_mayInvite, 0);
    EXPECT_EQ(it->m_mayExpel, 1);
    ++it;
    EXPECT_EQ(it->m_mayInvite, 0);
    EXPECT_EQ(it->m_mayExpel, 0);
}

// Relations and position titles are dropped while their page has not been asked for. After that
// each packet adds an entry without looking for an equal one, so the same ally sent twice counts
// as two.
TEST_F(ZcSocialTest, PageBoundListsWaitForTheirPage) {
    tol::ByteWriter ally;
    ally.u16(0x0185).u32(0).u32(44).fixedString("Friends", 24);
    Dispatch(ally.data());
    EXPECT_TRUE(g_guildInfo.m_relationList.empty());
    g_guildInfo.m_infoPageAsked = 1;
    Dispatch(ally.data());
    Dispatch(ally.data());
    EXPECT_EQ(g_guildInfo.m_relationList.size(), 2u);

    tol::ByteWriter changed;
    changed.u32(1).u32(1).u32(0).u32(0).fixedString("Lord", 24);
    Dispatch(Variable(0x0174, changed.data()));
    EXPECT_TRUE(g_guildInfo.m_positionTitles.empty());
}

// ---- Friends ----

TEST_F(ZcSocialTest, AnEmptyFriendListEmptiesTheList) {
    PartyMemberInfo pal;
    pal.m_name = "Pal";
    g_session.AddFriend(pal);
    // The packet is nothing but its header, with length 4. It must still clear the list, not be
    // passed over for having no records.
    Dispatch(Bytes{0x01, 0x02, 4, 0});
    EXPECT_EQ(g_session.GetFriendCount(), 0);

    tol::ByteWriter body;
    // 45 whole records of 32 bytes arrive, and the list stops at 40.
    for (int i = 0; i < 45; ++i) body.u32(i).u32(i + 500).fixedString("F" + std::to_string(i), 24);
    Dispatch(Variable(0x0201, body.data()));
    EXPECT_EQ(g_session.GetFriendCount(), 40);
    EXPECT_EQ(g_session.GetFriendByPos(0).m_state, 1);
}

// The refusal repeats both ids of the request, 9 and 90, followed by 0, and no window opens. With
// the option off the same packet opens the window and sends nothing, because the answer is now the
// player's to give.
TEST_F(ZcSocialTest, AFriendRequestWhileRefusingAnswersAtOnce) {
    tol::test::RecordingOutbox wire;
    tol::ByteWriter ask;
    ask.u16(0x0207).u32(9).u32(90).fixedString("Pal", 24);
    g_session.m_refuseRequests = 1;
    Dispatch(ask.data());
    EXPECT_TRUE(made.empty());
    tol::ByteWriter refused;
    refused.u16(0x0208).u32(9).u32(90).u32(0);
    EXPECT_EQ(wire.Take(), refused.data());

    g_session.m_refuseRequests = 0;
    Dispatch(ask.data());
    EXPECT_EQ(made, (std::vector<int>{WID_JOINFRIENDACCEPTWND}));
    EXPECT_TRUE(wire.Take().empty());
}

// The mode keeps both ids from the packet, but the window is given only the second, 33, along with
// the name.
TEST_F(ZcSocialTest, AMarriageProposalKeepsBothIds) {
    tol::ByteWriter w;
    w.u16(0x01e2).u32(3).u32(33).fixedString("Romeo", 24);
    Dispatch(w.data());
    EXPECT_EQ(mode.m_familyRequestIds[0], 3u);
    EXPECT_EQ(mode.m_familyRequestIds[1], 33u);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].msg, UM_INITCOUPLE);
    EXPECT_EQ(got[0].w, 33);
    EXPECT_EQ(got[0].text, "Romeo");
}

// ---- Mail and auction ----

TEST_F(ZcSocialTest, ANewMailOfIdZeroKeepsThePreviousNotice) {
    g_session.m_newMail = NewMailNotice{4, "Old", "Ann"};
    tol::ByteWriter w;
    w.u16(0x024a).u32(0).fixedString("New", 40).fixedString("Bob", 24);
    Dispatch(w.data());
    EXPECT_EQ(g_session.m_newMail.mailId, 4u);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ZcSocialTest, AttachingMoneyLowersTheZenyAndAStrangeIndexNothing) {
    // The answer names an item index and a result but no amount, so what is taken off comes from
    // m_mailAttachAmount. Index 0 stands for money: 1000 less 300 leaves 700.
    m_restore.Save(g_session.m_mailAttachAmount);
    g_session.m_zeny = 1000;
    g_session.m_mailAttachAmount = 300;
    Dispatch(Bytes{0x55, 0x02, 0, 0, 0});
    EXPECT_EQ(g_session.m_zeny, 700);
    ITEM_INFO apple;
    apple.m_itemIndex = 5;
    apple.m_num = 10;
    g_session.m_inventoryList = {apple};
    g_session.m_mailAttachAmount = 4;
    // An index that matches no item changes no count and also leaves the pending amount alone, so
    // the next answer, for index 5, still takes 4 from 10.
    Dispatch(Bytes{0x55, 0x02, 9, 0, 0});  // not in the inventory
    EXPECT_EQ(g_session.GetInventoryItem(5).m_num, 10);
    Dispatch(Bytes{0x55, 0x02, 5, 0, 0});
    EXPECT_EQ(g_session.GetInventoryItem(5).m_num, 6);
}

// Both answers to a mail's deletion are plain lines (kind 0): the failure in red, the
// success in white, which also closes the mail view.
TEST_F(ZcSocialTest, AMailDeletionAnswersWithAPlainLine) {
    // Unlike the factory in SetUp, this one makes the chat window too. The lines then reach a
    // probe as UM_ADDCHAT, where their kind can be checked.
    GetUIWindowSeam().newWindow = [this](int id) -> UIWindow* {
        made.push_back(id);
        auto* wnd = new ProbeWnd;
        wnd->log = &got;
        return wnd;
    };
    g_windowMgr.MakeWindow(WID_NEWCHATWND);
    Dispatch(Bytes{0x57, 0x02, 7, 0, 0, 0, 1, 0});  // mail 7, result 1: failed
    Dispatch(Bytes{0x57, 0x02, 7, 0, 0, 0, 0, 0});  // mail 7, result 0: deleted
    std::vector<ProbeWnd::Got> lines;
    // The probes share one log, so messages of other kinds are sorted out before the lines are
    // counted.
    for (const ProbeWnd::Got& g : got)
        if (g.msg == UM_ADDCHAT) lines.push_back(g);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "text 1039");
    EXPECT_EQ(lines[0].l, 0x0000FF);
    EXPECT_EQ(lines[0].a, 0);
    EXPECT_EQ(lines[1].text, "text 1038");
    EXPECT_EQ(lines[1].l, 0xFFFFFF);
    EXPECT_EQ(lines[1].a, 0);
}

// A mail record is 73 bytes. The number of mails is bounded by the bytes that follow, not by the
// claimed 5; trusting the claim would read past the end of the packet.
TEST_F(ZcSocialTest, AMailListTakesNoMoreThanItsBytesHold) {
    g_windowMgr.MakeWindow(WID_MAILLISTWND);
    tol::ByteWriter body;
    body.i32(5);                       // claims five mails, carries two and a part
    const std::string title(40, 't');  // a title without its terminating zero
    for (int i = 0; i < 2; ++i) body.u32(70 + i).bytes(title.data(), 40).u8(0).fixedString("Ann", 24).u32(0);
    body.u8(1).u8(2);
    Dispatch(Variable(0x0240, body.data()));
    ASSERT_EQ(g_session.m_mailList.size(), 2u);
    // All 40 characters are kept, unlike a full guild notice, which loses its last byte. The
    // reading has to stop at the field's width, as no zero ends it inside the field.
    EXPECT_EQ(g_session.m_mailList[0].title, std::string(40, 't'));
    EXPECT_EQ(g_session.m_mailList[1].mailId, 71u);
}

TEST_F(ZcSocialTest, AnOpenedMailIsKeptMarkedReadAndHandedToItsWindow) {
    m_restore.Save(g_readMail);
    MailHeader header;
    header.mailId = 77;
    // The list needs an entry with the same id, 77, for the opened mail to be marked as read
    // there.
    g_session.m_mailList = {header};
    tol::ByteWriter body;
    body.u32(77).fixedString("", 40).fixedString("Ann", 24).i32(0).i32(500).i32(2).u16(501).u16(0);
    body.u8(1).u8(0).u8(0).u16(0).u16(0).u16(0).u16(0);
    const std::string text(700, 't');  // longer than the view takes
    body.bytes(text.data(), text.size());
    Dispatch(Variable(0x0242, body.data()));
    EXPECT_EQ(g_readMail.mailId, 77u);
    // An empty title is replaced by five spaces.
    EXPECT_EQ(g_readMail.title, "     ");
    EXPECT_EQ(g_readMail.sender, "Ann");
    EXPECT_EQ(g_readMail.zeny, 500);
    EXPECT_EQ(g_readMail.itemId, 501);
    EXPECT_EQ(g_session.m_mailList[0].isRead, 1);
    EXPECT_EQ(made, (std::vector<int>{WID_MAILVIEWWND}));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].msg, UM_UPDATE);
    // The update carries 599 for the 700 characters sent, the length left after the cut.
    EXPECT_EQ(got[0].w, 599);
}

TEST_F(ZcSocialTest, AnUnknownAuctionResultStillUpdatesTheWindow) {
    g_windowMgr.MakeWindow(WID_AUCTIONWND);
    // Drops whatever the window was sent while it was being made, so the count below covers only
    // the answer to the packet.
    got.clear();
    Dispatch(Bytes{0x50, 0x02, 12});
    EXPECT_TRUE(Lines().empty());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].msg, UM_UPDATE);
}

// Result 6 makes the client repeat its last search with the kind, page and text kept in the
// session. The stored page counts from 0 and the one in the request from 1, so page 0 goes out as
// 1.
TEST_F(ZcSocialTest, APlacedBidAsksANameSearchAgainWithItsText) {
    m_restore.Save(g_session.m_auctionListKind, g_session.m_auctionListPage, g_session.m_auctionSearchName);
    tol::test::RecordingOutbox wire;
    g_session.m_auctionListKind = 4;
    g_session.m_auctionListPage = 0;
    g_session.m_auctionSearchName = "Swor";
    Dispatch(Bytes{0x50, 0x02, 6});
    tol::ByteWriter want;
    want.u16(0x0251).u16(4).u32(0).fixedString("Swor", 24).u16(1);
    EXPECT_EQ(wire.Take(), want.data());
}

}  // namespace
