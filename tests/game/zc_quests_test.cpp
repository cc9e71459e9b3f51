// The quest journal's packets and the feature check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/message_box.h"
#include "tests/app/config_services.h"
#include "tests/game/late_packets_fixture.h"
#include "tests/support/case_name.h"

namespace {

using Bytes = std::vector<uint8_t>;
using tol::ByteWriter;

// Feeds quest packets to the game mode and checks the journal in g_session.m_questList and the
// chat lines, then does the same for the feature check and its message boxes. Most tests first add
// a quest, since the later packets look it up by its id. The builders let a packet claim a mission
// count that differs from the three mission records it holds, which is how the limits are tested.
class ZcQuests : public tol::test::LatePacketTest {
protected:
    // Writes three records whatever count the packet claims. Monsters 1000 to 1002 carry the
    // counts 0 to 2 and the names Mob0 to Mob2.
    static void Hunts(ByteWriter& w) {
        for (int i = 0; i < 3; ++i)
            w.i32(1000 + i).i16(static_cast<int16_t>(i)).fixedString("Mob" + std::to_string(i), 24);
    }
    static Bytes Added(int32_t id, int16_t huntCount, int32_t endTime = 0) {
        ByteWriter w;
        w.u16(0x02b3).i32(id).u8(1).i32(0).i32(endTime).i16(huntCount);
        Hunts(w);
        return w.data();
    }
    static Bytes HuntCount(int32_t id, int32_t monster, int16_t current) {
        ByteWriter body;
        body.u16(0).i32(id).i32(monster).i16(5).i16(current);
        return Variable(0x02b5, body.data());
    }
};

TEST_F(ZcQuests, AnAddedQuestIsKeptAndASecondOneForItChangesNothing) {
    Feed(&CGameMode::OnQuestAdded, Added(7, 2));
    ASSERT_EQ(g_session.m_questList.size(), 1u);
    const QUEST_INFO& q = g_session.m_questList.front();
    EXPECT_EQ(q.m_huntCount, 2);
    EXPECT_EQ(q.m_monsterIds[1], 1001);
    EXPECT_EQ(q.m_monsterNames[1], "Mob1");
    // The packet holds a third record, but its count says two, so the third place stays 0.
    EXPECT_EQ(q.m_monsterIds[2], 0);
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"quest added"}));
    g_windowMgr.m_pendingChat.clear();
    // The repeat claims three missions where the first had two, so a handler that replaced the
    // quest would be noticed.
    Feed(&CGameMode::OnQuestAdded, Added(7, 3));
    EXPECT_EQ(g_session.m_questList.front().m_huntCount, 2);
    EXPECT_TRUE(ChatTexts().empty());
}

TEST_F(ZcQuests, AHuntCountAboveThreeReadsOnlyTheRecordsMissions) {
    // A count of 200 is cut to 3, the number of missions a record has room for. Trusting it would
    // read far past the packet.
    Feed(&CGameMode::OnQuestAdded, Added(8, 200));
    EXPECT_EQ(g_session.m_questList.front().m_huntCount, 3);
    ByteWriter list;
    list.u32(0);
    // The list gives -1 as its count, which must not get round the same limit: the quest still
    // ends with three missions.
    list.i32(8).i32(0).i32(0).i16(-1);
    Hunts(list);
    Feed(&CGameMode::OnQuestMissions, Variable(0x02b2, list.data()));
    EXPECT_EQ(g_session.m_questList.front().m_huntCount, 3);
}

TEST_F(ZcQuests, AnEndTimeOf0KeepsHourAndMinute0) {
    // An end time of 0 means that none was given. Converted as a clock time it would yield the
    // hour of the local time zone, for example 9 in Korea.
    Feed(&CGameMode::OnQuestAdded, Added(9, 0, 0));
    EXPECT_EQ(g_session.m_questList.front().m_hour, 0);
    EXPECT_EQ(g_session.m_questList.front().m_minute, 0);
}

TEST_F(ZcQuests, HuntCountsChangeOnlyTheirMonstersMission) {
    Feed(&CGameMode::OnQuestAdded, Added(7, 3));
    g_windowMgr.m_pendingChat.clear();
    // Quest 7 has no mission for monster 4242, so nothing is told. Monster 1002 is its third
    // mission, which is why the new count lands at index 2.
    Feed(&CGameMode::OnQuestHuntCount, HuntCount(7, 4242, 3));
    EXPECT_TRUE(ChatTexts().empty());
    Feed(&CGameMode::OnQuestHuntCount, HuntCount(7, 1002, 3));
    EXPECT_EQ(g_session.m_questList.front().m_counts[2], 3);
    EXPECT_EQ(ChatTexts().size(), 1u);
}

TEST_F(ZcQuests, TheListReplacesTheJournalAndRemovalTellsTheTitle) {
    Feed(&CGameMode::OnQuestAdded, Added(7, 1));
    ByteWriter list;
    // Two records of five bytes, quest 11 active and quest 12 not, then one stray byte too short
    // for a third. The leading number is 0 and yet both are kept, so the packet's length sets how
    // many are read.
    list.u32(0).i32(11).u8(1).i32(12).u8(0).u8(9);
    Feed(&CGameMode::OnQuestList, Variable(0x02b1, list.data()));
    // Two and not three: quest 7, added before, is gone with the old journal.
    ASSERT_EQ(g_session.m_questList.size(), 2u);
    EXPECT_EQ(g_session.m_questList.back().m_active, 0);
    g_windowMgr.m_pendingChat.clear();
    ByteWriter removed;
    removed.u16(0x02b4).i32(11);
    Feed(&CGameMode::OnQuestRemoved, removed.data());
    EXPECT_EQ(g_session.m_questList.size(), 1u);
    EXPECT_EQ(ChatTexts().size(), 1u);
}

struct DefineCase {
    const char* label;
    uint32_t bits;
    std::vector<std::string> boxes;
};
void PrintTo(const DefineCase& c, std::ostream* out) { *out << c.label; }

class DefineChecks : public ZcQuests, public testing::WithParamInterface<DefineCase> {};

TEST_P(DefineChecks, WarnOfTheFirstMismatch) {
    tol::test::MessageBoxLog log;
    ByteWriter body;
    body.u32(GetParam().bits);
    Feed(&CGameMode::OnDefineCheck, Variable(0x07ff, body.data()));
    EXPECT_EQ(log.Texts(), GetParam().boxes);
}

// Bit 0x1 is checked before bit 0x2 and the first one missing gives the only box, so 0x0, which
// lacks both, shows the same text as 0x2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefineChecks,
    testing::Values(
        DefineCase{"both bits", 0x3, {}}, DefineCase{"higher bits ignored", 0xFFFF0003, {}},
        DefineCase{"second missing", 0x1, {"*** define mismatch found ... (RENEWAL_ADD_2)(0x00000002)"}},
        DefineCase{
            "first missing", 0x2, {"*** define mismatch found ... (__BROADCASTING_SPECIAL_ITEM_OBTAIN)(0x00000001)"}},
        DefineCase{"none", 0x0, {"*** define mismatch found ... (__BROADCASTING_SPECIAL_ITEM_OBTAIN)(0x00000001)"}}),
    tol::test::NameFromLabel(&DefineCase::label));

}  // namespace
