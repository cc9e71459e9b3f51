// Map kinds and properties, the server's timer and the PvP rank numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actor/actor_msg.h"
#include "tests/game/late_packets_fixture.h"
#include "tests/support/case_name.h"

namespace {

using Bytes = std::vector<uint8_t>;
using tol::ByteWriter;

// Feeds map, timer, rank and devotion packets to the game mode and checks the world flags, the
// session, the actors and the chat lines that result. A map property packet also sends an answer,
// which a RecordingOutbox catches. Flags are often set to the opposite of the expected result
// first, so that a handler that leaves them alone fails. Rank packets depend on the world already
// being a PvP map.
class ZcMapFlags : public tol::test::LatePacketTest {
protected:
    static Bytes Property(int16_t type, const std::vector<uint8_t>& columns) {
        ByteWriter body;
        body.i16(type).bytes(columns.data(), columns.size());
        return Variable(0x02e7, body.data());
    }
    // The first number ends in the actor's m_rankTotal and the second in its m_rankShown.
    static Bytes Rank(uint32_t aid, int32_t rank, int32_t second = 0) {
        ByteWriter w;
        w.u16(0x019a).u32(aid).i32(rank).i32(second);
        return w.data();
    }
};

TEST_F(ZcMapFlags, AMapPropertySetsTheFlagsFromItsColumnsAndAnswers) {
    tol::test::RecordingOutbox wire;
    std::vector<uint8_t> columns(21, 0);
    columns[0] = 1;
    columns[9] = 1;
    // Columns are signed bytes in the table, so 0xFF must read back as -1.
    columns[16] = 0xFF;
    columns[18] = 1;
    columns[19] = 1;
    // These two must come out as 0, which shows that the handler also clears flags and does not
    // merely raise them.
    g_mapFlag15 = g_mapFlag17 = 1;
    Feed(&CGameMode::OnMapProperty, Property(4, columns));
    EXPECT_EQ(g_session.m_mapPropertyType, 4);
    EXPECT_EQ(g_session.m_mapInfoTable[4][16], -1);
    EXPECT_EQ(std::vector<int>({g_mapFlag15, g_mapFlag16, g_mapFlag17, g_mapFlag18}), std::vector<int>({0, 1, 0, 1}));
    EXPECT_EQ(world.m_isGuildWarMap, 1);
    EXPECT_EQ(world.m_isBattleMap, 1);
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"text 1772"}));
    // The answer is a bare two-byte id, 0x0447 with its low byte first.
    EXPECT_EQ(wire.Take(), (Bytes{0x47, 0x04}));
}

TEST_F(ZcMapFlags, AMapPropertyOfAnUnknownTypeOrTooManyColumnsStaysInItsRow) {
    tol::test::RecordingOutbox wire;
    g_session.m_mapPropertyType = 2;
    // One type above the table and one below it. Neither may change the current type or send the
    // answer.
    for (int16_t type : {30, -1}) Feed(&CGameMode::OnMapProperty, Property(type, std::vector<uint8_t>(21, 1)));
    EXPECT_EQ(g_session.m_mapPropertyType, 2);
    EXPECT_TRUE(wire.Take().empty());
    // Type 29 is the last row, since 30 was refused above. The packet brings 40 columns, more than
    // the 21 used elsewhere, and must still fill column 20 and be accepted.
    Feed(&CGameMode::OnMapProperty, Property(29, std::vector<uint8_t>(40, 1)));
    EXPECT_EQ(g_session.m_mapInfoTable[29][20], 1);
    EXPECT_EQ(g_session.m_mapPropertyType, 29);
}

struct KindCase {
    const char* label;
    uint16_t kind;
    int pvp, guildWar, kind2;
    std::vector<std::string> lines;
};
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.label; }

class MapKinds : public ZcMapFlags, public testing::WithParamInterface<KindCase> {};

TEST_P(MapKinds, SetTheWorldsFlags) {
    const KindCase& c = GetParam();
    // Starts at 1, so every kind other than the guild war one has to reset it.
    g_mapFlag15 = 1;
    ByteWriter w;
    w.u16(0x0199).u16(c.kind);
    Feed(&CGameMode::Zc_MapKind, w.data());
    EXPECT_EQ(world.m_isPvpMap, c.pvp);
    EXPECT_EQ(world.m_isGuildWarMap, c.guildWar);
    EXPECT_EQ(world.m_isKind2Map, c.kind2);
    EXPECT_EQ(g_mapFlag15, c.guildWar);
    EXPECT_EQ(ChatTexts(), c.lines);
}

// Kinds 1 and 5 give the same flags. Kinds 4 and 6 leave all three world flags at 0 and differ in
// the chat line.
INSTANTIATE_TEST_SUITE_P(Cases, MapKinds,
                         testing::Values(KindCase{"pvp", 1, 1, 0, 0, {}}, KindCase{"pvp too", 5, 1, 0, 0, {}},
                                         KindCase{"kind 2", 2, 0, 0, 1, {}}, KindCase{"guild war", 3, 0, 1, 0, {}},
                                         KindCase{"kind 4 only tells", 4, 0, 0, 0, {"text 855"}},
                                         KindCase{"kind 6 resets flag 15 only", 6, 0, 0, 0, {}}),
                         tol::test::NameFromLabel(&KindCase::label));

TEST_F(ZcMapFlags, MapType19IsABattleAndPvpMapAndTypesOutsideTheTableAreRefused) {
    ByteWriter w;
    w.u16(0x01d6).i16(19);
    Feed(&CGameMode::Zc_MapKind2, w.data());
    EXPECT_EQ(world.m_isBattleMap, 1);
    EXPECT_EQ(world.m_isPvpMap, 1);
    ByteWriter bad;
    // A refused type leaves the 19 of the packet before it in the session.
    bad.u16(0x01d6).i16(31);
    Feed(&CGameMode::Zc_MapKind2, bad.data());
    EXPECT_EQ(g_session.m_mapPropertyType, 19);
}

struct RankCase {
    const char* label;
    int before, after;
    std::vector<std::string> lines;
};
void PrintTo(const RankCase& c, std::ostream* out) { *out << c.label; }

class PlayerRanks : public ZcMapFlags, public testing::WithParamInterface<RankCase> {};

TEST_P(PlayerRanks, TellCrossingTheTopTen) {
    world.m_isPvpMap = 1;
    // The old rank has to be in place first, because the chat line comes from comparing it with
    // the new one. From 11 to 10 enters the top ten, from 10 to 11 leaves it, and from 5 to 3
    // crosses nothing.
    player->m_rankTotal = GetParam().before;
    Feed(&CGameMode::Zc_PvpRankValue, Rank(2000001, GetParam().after, 7));
    EXPECT_EQ(ChatTexts(), GetParam().lines);
    EXPECT_EQ(player->m_rankTotal, GetParam().after);
    EXPECT_EQ(player->m_rankShown, 7);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerRanks,
                         testing::Values(RankCase{"into the top ten", 11, 10, {"Mira rose to 10"}},
                                         RankCase{"out of the top ten", 10, 11, {"Mira fell to 11"}},
                                         RankCase{"inside the top ten", 5, 3, {}}),
                         tol::test::NameFromLabel(&RankCase::label));

TEST_F(ZcMapFlags, RanksCountOnlyOnPvpMapsAndForActorsInSight) {
    // The actor is in sight but the map is not yet a PvP map, so the rank is dropped.
    Feed(&CGameMode::Zc_PvpRankValue, Rank(300, 3));
    EXPECT_FALSE(other->Got(AM_SET_RANKS));
    world.m_isPvpMap = 1;
    Feed(&CGameMode::Zc_PvpRankValue, Rank(999, 3));
    Feed(&CGameMode::Zc_PvpRankValue, Rank(300, 3));
    EXPECT_TRUE(other->Got(AM_SET_RANKS));
    // Three packets were fed and one of them counted, hence a single effect.
    EXPECT_EQ(other->EffectCount(159), 1);
}

TEST_F(ZcMapFlags, TheTimerCountsByItsMode) {
    // The exact comparisons below hold only if the handler reads the same clock value as this
    // line.
    const uint32_t now = tol::os::timeGetTime();
    // The packet carries 5 each time. Mode 0 keeps it as 5000 milliseconds, mode 1 adds that to
    // the clock, mode 2 subtracts it from the clock, and mode 3 stores 179.
    for (auto [mode, expected] : {std::pair{0, 5000u}, {1, now + 5000u}, {2, now - 5000u}, {3, 179u}}) {
        ByteWriter w;
        w.u16(0x01b1).u8(static_cast<uint8_t>(mode)).i32(5);
        Feed(&CGameMode::Zc_ChatBanTimer, w.data());
        EXPECT_EQ(g_session.m_timerMode, mode);
        EXPECT_EQ(g_session.m_timerValue, expected);
    }
    EXPECT_EQ(g_session.m_isTimerShown, 1);
}

TEST_F(ZcMapFlags, DevotionIdsThatAFloatCannotHoldAreReportedForEachTarget) {
    g_session.m_isEffectOn = 1;
    ByteWriter w;
    // 2^24 + 1 is 16777217, the first whole number a float cannot hold; it rounds to 16777216. Of
    // the five target slots 300 and 301 are filled and zeros are skipped, so two lines for each
    // target make four.
    w.u16(0x01cf).u32((1u << 24) + 1).u32(300).u32(0).u32(301).u32(0).u32(0).u16(0);
    Feed(&CGameMode::Zc_DevotionLinks, w.data());
    EXPECT_EQ(ChatTexts().size(), 4u);
}

// Near the top of the id range a float rounds up to 2^32: such an id is no exact float
// either, and one that a float holds exactly draws its link.
TEST_F(ZcMapFlags, DevotionIdsNearTheTopOfTheRangeAreCheckedWithoutOverflow) {
    g_session.m_isEffectOn = 1;
    struct Case {
        uint32_t source;
        size_t lines;
    };
    // Between 2^31 and 2^32 floats lie 256 apart. 0xFFFFFFFF rounds up to 2^32, and 0xFFFFFF80
    // lies halfway and rounds to the even neighbour, again 2^32, which does not fit back into 32
    // bits. 0xFFFFFF00 is a multiple of 256 and is held exactly, so it brings no lines.
    for (const Case c : {Case{0xFFFFFFFFu, 2}, Case{0xFFFFFF80u, 2}, Case{0xFFFFFF00u, 0}}) {
        SCOPED_TRACE(c.source);
        // The chat lines pile up over the cases, so each case counts its own by the difference.
        const size_t before = ChatTexts().size();
        ByteWriter w;
        w.u16(0x01cf).u32(c.source).u32(300).u32(0).u32(0).u32(0).u32(0).u16(0);
        Feed(&CGameMode::Zc_DevotionLinks, w.data());
        EXPECT_EQ(ChatTexts().size() - before, c.lines);
    }
}

}  // namespace
