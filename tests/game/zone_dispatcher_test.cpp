#include <gtest/gtest.h>

#include "render/renderer.h"

#include "game/game_mode.h"
#include "game/game_types.h"
#include "game/zone_dispatch.h"
#include "net/packet_len_map.h"
#include "platform/base/byte_io.h"
#include "session/guild_info.h"
#include "tests/game/game_fixture.h"
#include "tests/support/box_recorder.h"
#include "tests/support/case_name.h"
#include "ui/controls/balloon_text.h"

namespace {

using Bytes = std::vector<uint8_t>;

// 0x13a: the attack range, an inline id whose effect a test can read.
Bytes AttackRange(int16_t range) { return tol::ByteWriter().u16(0x013a).i16(range).data(); }
// 0x83d: the store-search mark.
Bytes SearchMark(int16_t x, int16_t y) { return tol::ByteWriter().u16(0x083d).i16(x).i16(y).data(); }

// A packet of an id at the length the dispatch table gives it, zeros behind the header.
Bytes FramedAtTableLength(const ZoneDispatchEntry& e) {
    Bytes p(e.length, 0);
    p[0] = e.id & 0xFF;
    p[1] = e.id >> 8;
    if (e.variable) {
        p[2] = e.length & 0xFF;
        p[3] = e.length >> 8;
    }
    return p;
}

class ZoneDispatcherTest : public tol::test::GameModeTest {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        // Every handler runs here: the party, guild, friend and mail records they fill
        // are put back.
        m_restore.Save(g_guildInfo, g_session.m_partyMemberList, g_session.m_friendList, g_session.m_partyName,
                       g_session.m_isPartyLeader, g_session.m_partyOption, g_session.m_mailList,
                       g_session.m_auctionList, g_session.m_newMail);
    }

    // Polls once with the packet and a range of 6 queued behind it; the range the call
    // leaves is 6 when the packet behind was handled and 0 when it was lost.
    static int RangeAfter(const Bytes& packet) {
        CGameMode mode;
        Bytes stream = packet;
        const Bytes behind = AttackRange(6);
        stream.insert(stream.end(), behind.begin(), behind.end());
        Arrive(stream);
        g_session.m_attackRange = 0;
        mode.PollNetworkStatus();
        EXPECT_EQ(Unread(), 0u);
        return g_session.m_attackRange;
    }
};

TEST_F(ZoneDispatcherTest, WholePacketsDispatchInOrderAndAHalfOneWaitsForTheNextCall) {
    tol::test::RestoreGuard restore(g_searchStoreMarkX, g_searchStoreMarkY);
    g_searchStoreMarkX = g_searchStoreMarkY = -1;
    CGameMode mode;
    Bytes third = AttackRange(9);
    Bytes stream = AttackRange(7);
    const Bytes mark = SearchMark(3, 4);
    stream.insert(stream.end(), mark.begin(), mark.end());
    stream.insert(stream.end(), third.begin(), third.begin() + 2);
    Arrive(stream);

    mode.PollNetworkStatus();
    EXPECT_EQ(g_session.m_attackRange, 7);
    EXPECT_EQ(g_session.m_storeSearchMark[0], 3);
    EXPECT_EQ(g_session.m_storeSearchMark[1], 4);
    // The mini-map draws this mark.
    EXPECT_EQ(g_searchStoreMarkX, 3);
    EXPECT_EQ(g_searchStoreMarkY, 4);
    EXPECT_EQ(Unread(), 2u);

    Arrive(Bytes(third.begin() + 2, third.end()));
    mode.PollNetworkStatus();
    EXPECT_EQ(g_session.m_attackRange, 9);
    EXPECT_EQ(Unread(), 0u);
}

// Each id, framed at its table length and followed by a packet the test can see, is
// taken whole: the one behind it is dispatched in the same call.
TEST_F(ZoneDispatcherTest, EveryListedIdIsTakenAtItsTableLength) {
    g_serverType = 4;                    // 0x81's reason 0 shows its box instead of none
    tol::test::BoxRecorder systemBoxes;  // 0x1c7's error box
    for (const ZoneDispatchEntry& e : ZoneDispatchTable()) {
        SCOPED_TRACE(testing::Message() << "id 0x" << std::hex << e.id);
        CGameMode mode;
        g_session.m_attackRange = 0;
        Bytes stream = FramedAtTableLength(e);
        const Bytes sentinel = AttackRange(5);
        stream.insert(stream.end(), sentinel.begin(), sentinel.end());
        Arrive(stream);
        mode.PollNetworkStatus();
        if (e.id == 0x013a) continue;  // its own zero range, then the sentinel's
        if (!mode.IsLooping()) {
            // The handler ended the mode (a quit): what is behind waits for the next mode.
            EXPECT_EQ(Unread(), sentinel.size());
        } else {
            EXPECT_EQ(Unread(), 0u);
            EXPECT_EQ(g_session.m_attackRange, 5);
        }
        g_modeMgr.SetRunning();
        GetTolConnection()->Disconnect();
        GetTolConnection()->SetBlock(false);
        GetTolConnection()->ResetQueues();
    }
}

TEST_F(ZoneDispatcherTest, AnUnlistedIdDropsOnlyTheReceivedBytes) {
    // An id neither the framing nor the zone dispatcher knows: its length is only what
    // its bytes 2-3 claim, so nothing behind it can be trusted.
    ASSERT_EQ(g_packetLenMap.Lookup(0x0300).kind, -1);
    ASSERT_EQ(FindZoneDispatchEntry(0x0300), nullptr);
    EXPECT_EQ(RangeAfter(tol::ByteWriter().u16(0x0300).u16(6).zeros(2).data()), 0)
        << "the packet behind an unknown id is lost";
}

struct FramedCase {
    const char* label;
    Bytes packet;
};
void PrintTo(const FramedCase& c, std::ostream* out) { *out << c.label; }

class FramedWithoutAHandler : public ZoneDispatcherTest, public testing::WithParamInterface<FramedCase> {};

// An id the framing knows the length of but the zone dispatcher has no handler for is
// taken whole and skipped: the packet queued behind it is handled in the same call.
TEST_P(FramedWithoutAHandler, CostsNothingQueuedBehindIt) {
    const Bytes& packet = GetParam().packet;
    ASSERT_EQ(FindZoneDispatchEntry(static_cast<uint16_t>(packet[0] | packet[1] << 8)), nullptr);
    EXPECT_EQ(RangeAfter(packet), 6);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, FramedWithoutAHandler,
    testing::Values(
        // The account server's login refusal, 23 bytes.
        FramedCase{"login refusal", tol::ByteWriter().u16(0x006a).u8(3).zeros(20).data()},
        // The client's own whisper request, variable: 28 bytes of header and a text.
        FramedCase{"whisper request",
                   tol::ByteWriter().u16(0x0096).u16(31).fixedString("Someone", 24).fixedString("hi", 3).data()},
        // A two-byte id nothing in the game reads.
        FramedCase{"two-byte id", tol::ByteWriter().u16(0x0860).data()}),
    tol::test::NameFromLabel(&FramedCase::label));

TEST_F(ZoneDispatcherTest, TheRawFourBytesAreTakenWhenAllFourHaveCome) {
    CGameMode mode;
    g_waitCharServerAid = true;
    Arrive({1, 2, 3});
    mode.PollNetworkStatus();
    EXPECT_TRUE(g_waitCharServerAid);
    EXPECT_EQ(Unread(), 3u);

    Bytes rest = {4};
    const Bytes range = AttackRange(8);
    rest.insert(rest.end(), range.begin(), range.end());
    g_session.m_attackRange = 0;
    Arrive(rest);
    mode.PollNetworkStatus();
    EXPECT_FALSE(g_waitCharServerAid);
    EXPECT_EQ(g_session.m_attackRange, 0) << "nothing is dispatched in the call that takes the four bytes";
    mode.PollNetworkStatus();
    EXPECT_EQ(g_session.m_attackRange, 8);
}

TEST_F(ZoneDispatcherTest, InlineIdsSetTheirValues) {
    tol::test::RestoreGuard restore(g_guildInfo.m_menuFlags, g_teamScoreA, g_teamScoreB);
    CGameMode mode;
    mode.m_waitingForServer = 1;
    g_teamScoreA = g_teamScoreB = 5;
    Bytes stream = tol::ByteWriter().u16(0x0093).data();
    const Bytes rights = tol::ByteWriter().u16(0x014e).i32(0x15).data();
    const Bytes scores = tol::ByteWriter().u16(0x02de).i16(-1).i16(12).data();
    for (const Bytes* p : {&rights, &scores}) stream.insert(stream.end(), p->begin(), p->end());
    Arrive(stream);
    mode.PollNetworkStatus();
    EXPECT_EQ(mode.m_waitingForServer, 0);
    EXPECT_EQ(g_guildInfo.m_menuFlags, 0x15);
    EXPECT_EQ(g_session.m_teamScore[0], -1);
    EXPECT_EQ(g_session.m_teamScore[1], 12);
    // The screen's score display draws these.
    EXPECT_EQ(g_teamScoreA, -1);
    EXPECT_EQ(g_teamScoreB, 12);
}

TEST_F(ZoneDispatcherTest, APacketShorterThanItsTableLengthIsDroppedBeforeItsHandler) {
    CGameMode mode;
    const Bytes mark = SearchMark(7, 7);
    g_session.m_storeSearchMark = {-1, -1};
    EXPECT_TRUE(mode.DispatchZonePacket(mark.data(), 4));
    EXPECT_EQ(g_session.m_storeSearchMark[0], -1);
    EXPECT_TRUE(mode.DispatchZonePacket(mark.data(), mark.size()));
    EXPECT_EQ(g_session.m_storeSearchMark[0], 7);
    EXPECT_FALSE(mode.DispatchZonePacket(mark.data(), 1));
}

struct NoticeCase {
    const char* label;
    int serviceType;
    uint32_t minutes;
    bool shown;
    int hoursInText;
};
void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.label; }

class PlayTimeNotice : public tol::test::GameModeTest, public testing::WithParamInterface<NoticeCase> {};

TEST_P(PlayTimeNotice, ShowsAtTheHoursItIsFor) {
    const NoticeCase& c = GetParam();
    tol::test::RestoreGuard restore(g_lastPlayHourNotice);
    g_lastPlayHourNotice = 0;
    g_serviceType = static_cast<ServiceType>(c.serviceType);
    g_playStartTime = tol::os::timeGetTime() - c.minutes * 60000u;
    CGameMode mode;
    mode.PollNetworkStatus();
    ASSERT_EQ(mode.m_noticeBalloon != nullptr, c.shown);
    if (!c.shown) return;
    ASSERT_FALSE(mode.m_noticeBalloon->GetLines().empty());
    EXPECT_EQ(std::atoi(mode.m_noticeBalloon->GetLines()[0].c_str()), c.hoursInText);
    EXPECT_EQ(mode.m_noticeTime, tol::os::timeGetTime());
    g_windowMgr.RemoveWindow(mode.m_noticeBalloon);
}

INSTANTIATE_TEST_SUITE_P(
    Hours, PlayTimeNotice,
    testing::Values(NoticeCase{"Home59Minutes", 0, 59, false, 0}, NoticeCase{"Home60Minutes", 0, 60, true, 1},
                    NoticeCase{"Home180Minutes", 0, 180, true, 3}, NoticeCase{"Type15ThirdHour", 15, 200, true, 3},
                    NoticeCase{"Type15FourthHour", 15, 250, false, 0}, NoticeCase{"OtherService", 1, 600, false, 0}),
    [](const testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.label); });

TEST_F(ZoneDispatcherTest, TheHomeServiceNoticeIsShownOncePerHour) {
    tol::test::RestoreGuard restore(g_lastPlayHourNotice);
    g_lastPlayHourNotice = 0;
    g_serviceType = ServiceType::Korea;
    g_playStartTime = tol::os::timeGetTime() - 61u * 60000u;
    CGameMode mode;
    mode.PollNetworkStatus();
    ASSERT_NE(mode.m_noticeBalloon, nullptr);
    const uint32_t first = mode.m_noticeTime;
    tol::os::SetFakeClock(tol::os::timeGetTime() + 1000);
    mode.PollNetworkStatus();
    EXPECT_EQ(mode.m_noticeTime, first);
    g_windowMgr.RemoveWindow(mode.m_noticeBalloon);
}

}  // namespace
