// The pet, homunculus and mercenary packets: what the session keeps, the warnings and
// the pet's emotions and talk lines.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/game_types.h"
#include "game/zc_actor.h"
#include "tests/game/late_packets_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using tol::ByteWriter;

// Feeds hand-built pet, homunculus and mercenary packets to the CGameMode handlers, then reads
// g_session, the chat lines or the messages that the other actor received. The builders write
// their fields in wire order after a two-byte id, so a changed width shifts everything behind it.
// A test that depends on an earlier value sets it in g_session before feeding.
class ZcCompanions : public tol::test::LatePacketTest {
protected:
    static Bytes Homunculus(int16_t fullness, const std::string& name = "Lif") {
        ByteWriter w;
        w.u16(0x022e).fixedString(name, 24).u8(0).i16(5).i16(fullness).i16(200).u16(0);
        for (int i = 0; i < 8; ++i) w.i16(static_cast<int16_t>(10 + i));
        // The numbers here differ from one another, so a field read from its neighbour's place
        // shows up: 50 must arrive as HP, 8 as maximum SP, 1000 as the next experience and 2 as
        // the attack range.
        w.i16(50).i16(60).i16(7).i16(8).i32(900).i32(1000).i16(3).i16(2);
        return w.data();
    }
    static Bytes PetTalk(uint32_t aid, uint32_t value) {
        ByteWriter w;
        w.u16(0x01aa).u32(aid).u32(value);
        return w.data();
    }
};

TEST_F(ZcCompanions, AHomunculusRecordFillsTheSession) {
    Feed(&CGameMode::Zc_HomunculusRecord, Homunculus(80));
    const CSession& s = g_session;
    EXPECT_EQ(s.m_homunName, "Lif");
    EXPECT_EQ(s.m_homunLevel, 5);
    EXPECT_EQ(s.m_homunHunger, 80);
    EXPECT_EQ(s.m_homunValues[7], 17);
    EXPECT_EQ(s.m_homunHp, 50);
    EXPECT_EQ(s.m_homunMaxSp, 8);
    EXPECT_EQ(s.m_homunNextExp, 1000);
    EXPECT_EQ(s.m_homunSkillPoint, 3);
    EXPECT_EQ(s.m_homunAttackRange, 2);
}

TEST_F(ZcCompanions, ALowFullnessWarnsOncePerValue) {
    g_session.m_homunWarnedFullness = 0;
    // The handler remembers just the last value it warned of. The first 5 warns, the second is a
    // repeat, 4 warns, 5 warns again because 4 came between, and 10 is not low: three lines.
    for (int16_t fullness : {5, 5, 4, 5, 10}) Feed(&CGameMode::Zc_HomunculusRecord, Homunculus(fullness));
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>(3, "text 1018")));
}

TEST_F(ZcCompanions, ANameFillingItsFieldIsCutAtTheField) {
    Bytes packet = Homunculus(80);
    // Bytes 2 to 25 are the name field, so no zero is left inside it to end the name.
    std::fill(packet.begin() + 2, packet.begin() + 26, '%');
    Feed(&CGameMode::Zc_HomunculusRecord, packet);
    EXPECT_EQ(g_session.m_homunName, std::string(24, '%'));
}

TEST_F(ZcCompanions, EmotionsEndAt49999AndTalkLinesBeginAt50000) {
    Feed(&CGameMode::Zc_PetMood, PetTalk(300, 49999));
    ASSERT_EQ(other->msgs.size(), 1u);
    EXPECT_EQ(other->msgs[0].msg, AM_ATTACH);
    EXPECT_EQ(other->msgs[0].a, 49999);
    // Emptied so that the checks below see what the second packet caused and not the AM_ATTACH of
    // the first.
    other->msgs.clear();
    Feed(&CGameMode::Zc_PetMood, PetTalk(300, 50000));
    EXPECT_FALSE(other->Got(AM_ATTACH));
    EXPECT_TRUE(other->Got(AM_CHAT));
}

TEST_F(ZcCompanions, MercenaryValuesWaitForAMercenary) {
    ByteWriter w;
    w.u16(0x02a2).u16(5).u32(123);
    // The same bytes are fed twice and m_hasMerc alone differs: at 0 the old 9 stays, at 1 the 123
    // is stored.
    g_session.m_hasMerc = 0;
    g_session.m_mercHp = 9;
    Feed(&CGameMode::Zc_MercenaryStat, w.data());
    EXPECT_EQ(g_session.m_mercHp, 9);
    g_session.m_hasMerc = 1;
    Feed(&CGameMode::Zc_MercenaryStat, w.data());
    EXPECT_EQ(g_session.m_mercHp, 123);
}

TEST_F(ZcCompanions, AnotherPlayersPetGoesToTheItemWindowNotTheSession) {
    g_session.m_petName = "Mine";
    ByteWriter w;
    // The number after the first flag byte decides. Here it is 10003 and the session's pet name
    // stays, while the 3 in the record below is taken as the level and the name is stored.
    w.u16(0x01a2).fixedString("Theirs", 24).u8(1).i16(10003).i16(50).i16(60).u16(0).i16(1002);
    Feed(&CGameMode::Zc_PetRecord, w.data());
    EXPECT_EQ(g_session.m_petName, "Mine");
    // The job is taken even from the record whose name is refused.
    EXPECT_EQ(g_session.m_petJob, 1002);
    ByteWriter own;
    own.u16(0x01a2).fixedString("Poring", 24).u8(1).i16(3).i16(50).i16(60).u16(0).i16(1002);
    Feed(&CGameMode::Zc_PetRecord, own.data());
    EXPECT_EQ(g_session.m_petName, "Poring");
    EXPECT_EQ(g_session.m_petLevel, 3);
    EXPECT_EQ(g_session.m_petNameChanged, 1);
}

// When the player's own companion vanishes for good, its status words and its mark on
// the map go, and a first-press target on it takes its swallow flag along.
TEST_F(ZcCompanions, TheOwnCompanionVanishingClearsItsStatusAndItsMark) {
    m_restore.Save(g_homunCommand, g_mercCommand, g_isHomunOnMap, g_isMercOnMap, g_session.m_homunStatus,
                   g_session.m_mercStatus, g_session.m_mercId);
    g_session.m_homunId = 300;
    g_session.m_mercId = 301;
    g_isHomunOnMap = g_isMercOnMap = 1;
    // Filled with a nonzero value, so that the zeros expected later must come from the clearing.
    g_session.m_homunStatus.fill(5);
    g_session.m_mercStatus.fill(5);
    g_homunCommand.firstTarget = 300;
    g_homunCommand.firstPressed = 1;
    g_homunCommand.swallowGround = 1;

    ForgetCompanionTarget(300);
    EXPECT_EQ(g_isHomunOnMap, 0);
    EXPECT_EQ(g_session.m_homunStatus, (std::array<int32_t, 6>{}));
    EXPECT_EQ(g_homunCommand.swallowGround, 0);
    EXPECT_EQ(g_isMercOnMap, 1) << "the mercenary stays";

    ForgetCompanionTarget(301);
    EXPECT_EQ(g_isMercOnMap, 0);
    EXPECT_EQ(g_session.m_mercStatus, (std::array<int32_t, 6>{}));
}

}  // namespace
