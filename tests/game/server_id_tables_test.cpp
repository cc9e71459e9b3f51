// The tables the server fills by the ids it names, fed 100,000 new ids of every kind
// through their packets: each stays within its bound, and what is known of the actors
// in sight (their names, the rooms they own) and of the latest ids stays.
#include <gtest/gtest.h>

#include <string>

#include "game/game_mode.h"
#include "game/zc_actor.h"
#include "net/tol_connection.h"
#include "session/guild_info.h"
#include "session/store_search.h"
#include "tests/game/map_mode_fixture.h"
#include "tools/zone_packet_writer.h"

using tol::tools::ZonePacket;

namespace {

class ServerIdTablesTest : public tol::test::MapModeTest {
protected:
    void SetUp() override {
        MapModeTest::SetUp();
        m_more.Save(g_guildInfo, g_session.m_serverTimeBase, g_skillDelayList, g_storeSearch,
                    g_session.m_partyMemberList);
    }
    void TearDown() override {
        GetTolConnection()->ResetQueues();  // the name requests sent
        MapModeTest::TearDown();
    }
    static ZonePacket Named(uint16_t id, size_t size, uint32_t who, const std::string& name) {
        ZonePacket p(id, size);
        p.U32(2, who).Bytes(6, name);
        return p;
    }
    // 0x00d7: the sign of a room over its owner.
    static ZonePacket RoomTitle(uint32_t owner, uint32_t room) {
        ZonePacket p(0x00d7, 17, true);
        p.U32(4, owner).U32(8, room).U16(12, 20).U16(14, 1).U8(16, 1).Bytes(17, "room");
        return p;
    }

    tol::test::RestoreGuard m_more;
};

TEST_F(ServerIdTablesTest, AFloodOfNewIdsStaysWithinTheBoundAndKeepsTheActorsInSight) {
    constexpr uint32_t kInSight[] = {2001, 2002, 2003};
    for (uint32_t aid : kInSight) {
        Dispatch(tol::tools::StandingActor(aid, 0, 10, 10));
        ASSERT_NE(m_world.GetActorByAid(aid), nullptr);
        Dispatch(Named(0x0095, 30, aid, "near" + std::to_string(aid)));
    }
    Dispatch(Named(0x0195, 102, 2002, "near2002"));
    Dispatch(RoomTitle(2003, 77));
    m_mode.m_actorNames[static_cast<uint32_t>(g_session.m_aid)] = "Me";

    constexpr uint32_t kFlood = 100000;
    for (uint32_t i = 0; i < kFlood; ++i) {
        Dispatch(Named(0x0095, 30, 1000000 + i, "actor"));
        Dispatch(Named(0x0195, 102, 3000000 + i, "guilded"));
        Dispatch(Named(0x0194, 30, 4000000 + i, "character"));
        ZonePacket login(0x016d, 14);  // a guild member's log-in: its name is asked for
        login.U32(2, 5000000 + i).U32(6, 6000000 + i).U32(10, 1);
        Dispatch(login);
        ZonePacket mark(0x01eb, 10);  // a guild member's place on the mini-map
        mark.U32(2, 7000000 + i).U16(6, i % 300).U16(8, 7);
        Dispatch(mark);
        Dispatch(RoomTitle(8000000 + i, 9000000 + i));
    }

    const size_t bound = CGameMode::kServerIdTableBound;
    EXPECT_EQ(bound, 16384u);
    EXPECT_EQ(m_mode.m_actorNames.size(), bound);
    EXPECT_EQ(m_mode.m_nameInfos.size(), bound);
    EXPECT_EQ(m_mode.m_charNames.size(), bound);
    EXPECT_EQ(m_mode.m_charNameRequestTimes.size(), bound);
    EXPECT_EQ(m_mode.m_guildMarkMap.size(), bound);
    EXPECT_EQ(m_mode.m_chatRoomOwners.size(), bound);
    EXPECT_LE(m_mode.m_nameRequestTimes.size(), bound);

    // The actors in sight and the player keep their names, the room sign its owner.
    for (uint32_t aid : kInSight) EXPECT_EQ(m_mode.GetActorName(aid).c_str(), "near" + std::to_string(aid)) << aid;
    EXPECT_EQ(m_mode.GetActorName(static_cast<uint32_t>(g_session.m_aid)), "Me");
    EXPECT_EQ(std::string(m_mode.GetNameInfo(2002).name.c_str()), "near2002");
    ASSERT_EQ(m_mode.m_chatRoomOwners.count(77), 1u);
    EXPECT_EQ(m_mode.m_chatRoomOwners.find(77)->second, 2003u);

    // The latest ids stay; the first of the flood are forgotten.
    const uint32_t last = kFlood - 1;
    EXPECT_EQ(m_mode.GetActorName(1000000 + last).c_str(), std::string("actor"));
    EXPECT_EQ(m_mode.GetActorName(1000000).c_str(), std::string());
    EXPECT_EQ(m_mode.m_charNames.count(4000000 + last), 1u);
    EXPECT_EQ(m_mode.m_charNames.count(4000000), 0u);
    EXPECT_EQ(m_mode.m_charNameRequestTimes.count(6000000 + last), 1u);
    ASSERT_EQ(m_mode.m_guildMarkMap.count(7000000 + last), 1u);
    const MapMarkPos latest = m_mode.m_guildMarkMap.find(7000000 + last)->second;
    EXPECT_EQ(latest.x, static_cast<int32_t>(last % 300));
    EXPECT_EQ(latest.y, 7);
    EXPECT_EQ(latest.colour, 0xffffa6d2u);
    EXPECT_EQ(m_mode.m_guildMarkMap.count(7000000), 0u);
    EXPECT_EQ(m_mode.m_chatRoomOwners.count(9000000 + last), 1u);
    EXPECT_EQ(m_mode.m_chatRoomOwners.count(9000000), 0u);
}

TEST_F(ServerIdTablesTest, SkillDelaysAndGuildTitlesStayWithinTheirBoundsAndKeepTheLatest) {
    g_skillDelayList.clear();
    constexpr uint32_t kFlood = 100000;
    for (uint32_t i = 0; i < kFlood; ++i) {
        ZonePacket delay(0x043d, 8);  // a skill goes into delay
        delay.U16(2, static_cast<uint16_t>(i % 60000)).U32(4, 5000);
        Dispatch(delay);
    }
    ASSERT_EQ(g_skillDelayList.size(), 16384u);
    EXPECT_EQ(g_skillDelayList.back().skillId, static_cast<int32_t>((kFlood - 1) % 60000));
    EXPECT_EQ(g_skillDelayList.front().skillId, static_cast<int32_t>((kFlood - 16384) % 60000));

    // 0x0166 in packets of 100 titles, each naming new position ids.
    for (uint32_t first = 0; first < kFlood; first += 100) {
        ZonePacket titles(0x0166, 4 + 100 * 28, true);
        for (uint32_t k = 0; k < 100; ++k) titles.U32(4 + 28 * k, 10 + first + k).Bytes(8 + 28 * k, "rank");
        Dispatch(titles);
    }
    EXPECT_EQ(g_guildInfo.m_positionTitles.size(), CGuildInfo::kPositionTitleBound);
    EXPECT_EQ(CGuildInfo::kPositionTitleBound, 16384u);
    EXPECT_EQ(g_guildInfo.m_positionTitles.count(10 + kFlood - 1), 1u);
    EXPECT_EQ(g_guildInfo.m_positionTitles.count(10), 0u);

    // A position list after the flood still finds the titles just named.
    ZonePacket rights(0x0160, 4 + 16, true);
    rights.U32(4, 10 + kFlood - 1).U32(8, 0x11).U32(12, 1).U32(16, 5);
    Dispatch(rights);
    ASSERT_EQ(g_guildInfo.m_positionList.size(), 1u);
    EXPECT_EQ(g_guildInfo.m_positionList.front().m_title, "rank");
    EXPECT_EQ(g_guildInfo.m_positionList.front().m_mayExpel, 1);
}

TEST_F(ServerIdTablesTest, QuestMarksUnitIdsEmblemRequestsAndSearchHitsStayWithinTheirBounds) {
    constexpr uint32_t kNpcInSight = 2101;
    Dispatch(tol::tools::StandingActor(kNpcInSight, 0, 12, 12));
    ASSERT_NE(m_world.GetActorByAid(kNpcInSight), nullptr);
    ZonePacket nearMark(0x0446, 14);  // a quest mark over an NPC
    nearMark.U32(2, kNpcInSight).U16(6, 12).U16(8, 12).U16(10, 1).U16(12, 3);
    Dispatch(nearMark);

    // Beyond the bound, each of these lists is searched once per new id: fewer ids do.
    constexpr uint32_t kFlood = 20000;
    for (uint32_t i = 0; i < kFlood; ++i) {
        ZonePacket mark(0x0446, 14);
        mark.U32(2, 1000000 + i).U16(6, 5).U16(8, 6).U16(10, 1).U16(12, 2);
        Dispatch(mark);
        ZonePacket unit(0x011f, 16);  // a ground skill unit of a type that makes no object
        unit.U32(2, 3000000 + i).U32(6, 4000000 + i).U16(10, 10).U16(12, 10).U8(14, 1);
        Dispatch(unit);
        m_mode.SendMsg(MM_REQEMBLEM, 5000000 + i);
    }
    const size_t bound = CGameMode::kServerIdTableBound;
    EXPECT_EQ(m_mode.m_questIcons.size(), bound);
    ASSERT_NE(m_mode.GetQuestIcon(kNpcInSight), nullptr);  // the NPC in sight keeps its mark
    EXPECT_EQ(m_mode.GetQuestIcon(kNpcInSight)->iconNumber, 3);
    ASSERT_NE(m_mode.GetQuestIcon(1000000 + kFlood - 1), nullptr);
    EXPECT_EQ(m_mode.GetQuestIcon(1000000), nullptr);
    ASSERT_EQ(m_mode.m_skillUnitIds.size(), bound);
    EXPECT_EQ(m_mode.m_skillUnitIds.back(), 3000000 + kFlood - 1);
    EXPECT_EQ(m_mode.m_skillUnitIds.front(), 3000000 + kFlood - bound);
    ASSERT_EQ(m_mode.m_emblemRequests.size(), bound);
    EXPECT_EQ(m_mode.m_emblemRequests.back(), 5000000 + kFlood - 1);

    // Store search pages of 100 entries each, none the first page: the list stops at its
    // bound and keeps the first entries.
    g_storeSearch.hits.clear();
    for (uint32_t page = 0; page < kFlood / 100; ++page) {
        ZonePacket hits(0x0836, 7 + 100 * 106, true);
        hits.U8(4, 0).U8(5, 1).U8(6, 9);
        for (uint32_t k = 0; k < 100; ++k) hits.U32(7 + 106 * k, page * 100 + k).U16(95 + 106 * k, 501);
        Dispatch(hits);
    }
    ASSERT_EQ(g_storeSearch.hits.size(), StoreSearchState::kHitBound);
    EXPECT_EQ(StoreSearchState::kHitBound, 16384u);
    EXPECT_EQ(g_storeSearch.hits.front().storeId, 0u);
    EXPECT_EQ(g_storeSearch.hits.back().storeId, 16383u);
}

TEST_F(ServerIdTablesTest, PartyMembersTheServerNamesStayWithinTheBoundTheOldestGoingFirst) {
    // Each new name is compared with every name held: a few hundred past the bound do.
    constexpr uint32_t kFlood = 16384 + 500;
    for (uint32_t i = 0; i < kFlood; ++i) {
        ZonePacket joined(0x01e9, 81);  // a member joins the party
        joined.U32(2, 1000000 + i)
            .U32(6, 1)
            .Bytes(15, "Party")
            .Bytes(39, "m" + std::to_string(i))
            .Bytes(63, "demo.gat");
        Dispatch(joined);
    }
    ASSERT_EQ(g_session.m_partyMemberList.size(), 16384u);
    EXPECT_EQ(g_session.m_partyMemberList.back().m_name, "m" + std::to_string(kFlood - 1));
    EXPECT_EQ(g_session.m_partyMemberList.front().m_name, "m" + std::to_string(kFlood - 16384));
}

}  // namespace
