// The actor-entry packets read into their records: every generation's offsets, written
// here from the packet tables by hand so that a wrong offset in the reader shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/packet_fields.h"
#include "game/zc_actor_records.h"
#include "tests/support/case_name.h"
#include "tools/zone_packet_writer.h"

using tol::tools::ZonePacket;

namespace {

// Six bytes are 48 bits, packed from the highest bit down: four coordinates of 10 bits, then two
// values of 4 bits. That gives the ranges 0 to 1023 and 0 to 15.
struct MoveCase {
    const char* label;
    uint8_t bytes[6];
    int sx, sy, dx, dy, first, second;
};
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.label; }

class MoveDataTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveDataTest, DecodesTheSixFields) {
    const MoveCase& c = GetParam();
    // No case expects a negative value, so a field that the decoder leaves unwritten shows up as
    // -1.
    int v[6] = {-1, -1, -1, -1, -1, -1};
    DecodeMoveData(c.bytes, v[0], v[1], v[2], v[3], v[4], v[5]);
    EXPECT_EQ(v[0], c.sx);
    EXPECT_EQ(v[1], c.sy);
    EXPECT_EQ(v[2], c.dx);
    EXPECT_EQ(v[3], c.dy);
    EXPECT_EQ(v[4], c.first);
    EXPECT_EQ(v[5], c.second);
    uint8_t back[6] = {};
    // Encoding the expected values again must give the same six bytes, which checks the writer
    // used by the moving-entry tests below against the same table.
    tol::tools::EncodeMoveDataBytes(back, c.sx, c.sy, c.dx, c.dy, c.first, c.second);
    EXPECT_EQ(0, std::memcmp(back, c.bytes, 6));
}

// The second row crosses byte borders. 01 02 03 04 05 68 splits into 0000000100 (4), 0000100000
// (32), 0011000001 (193), 0000000101 (5), 0110 (6) and 1000 (8).
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveDataTest,
    testing::Values(MoveCase{"all ones", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1023, 1023, 1023, 1023, 15, 15},
                    MoveCase{"example bytes", {0x01, 0x02, 0x03, 0x04, 0x05, 0x68}, 4, 32, 193, 5, 6, 8}),
    tol::test::NameFromLabel(&MoveCase::label));

// A standing entry of the first generation, every field a distinct value.
TEST(ActorEntryRead, FirstGenerationStandingEntryFillsEveryField) {
    // Offsets count from the start of the packet, with the opcode in bytes 0 and 1. The last
    // field, the level at 53, ends exactly at the size of 55.
    ZonePacket p(0x0078, 55);
    p.U8(2, 9)
        .U32(3, 0x01020304)
        .U16(7, 150)
        .U16(9, 1)
        .U16(11, 2)
        .U16(13, 0x40)
        .U16(15, 1002)
        .U16(17, 7)
        .U16(19, 3)
        .U16(21, 11)
        .U16(23, 4)
        .U16(25, 12)
        .U16(27, 13)
        .U16(29, 5)
        .U16(31, 6)
        .U16(33, 2)
        .U32(35, 77)
        .U16(39, 8)
        .U16(41, 0xFFF6)
        .U16(43, 0x21)
        .U8(45, 1)
        .U8(46, 1)
        .PosDir(47, 100, 200, 6)
        .U8(50, 3)
        .U8(51, 4)
        .U8(52, 2)
        .U16(53, 99);
    ActorEntry e;
    ASSERT_TRUE(ReadActorEntry(p.data(), p.size(), e));
    EXPECT_FALSE(e.moving);
    EXPECT_TRUE(e.hasObjectType);
    EXPECT_EQ(e.objectType, 9);
    const ACTOR_INFO& a = e.stand;
    EXPECT_EQ(a.id, 0x01020304);
    EXPECT_EQ(a.speed, 150);
    EXPECT_EQ(a.bodyState, 1);
    EXPECT_EQ(a.healthState, 2);
    EXPECT_EQ(a.effectState, 0x40);
    EXPECT_EQ(a.job, 1002);
    EXPECT_EQ(a.head, 7);
    EXPECT_EQ(a.weapon, 3);
    EXPECT_EQ(a.accessory, 11);
    // The shield lies at offset 23, between accessory at 21 and accessory2 at 25. The values 11, 4
    // and 12 differ, so a reader that takes the words in the record's name order fails here.
    EXPECT_EQ(a.shield, 4);
    EXPECT_EQ(a.accessory2, 12);
    EXPECT_EQ(a.accessory3, 13);
    EXPECT_EQ(a.headPalette, 5);
    EXPECT_EQ(a.bodyPalette, 6);
    EXPECT_EQ(a.headDir, 2);
    EXPECT_EQ(a.guildId, 77);
    EXPECT_EQ(a.emblemVersion, 8);
    EXPECT_EQ(a.manner, -10);  // int16 fields keep their sign
    EXPECT_EQ(a.effectBits, 0x21);
    EXPECT_EQ(a.flag, 1);
    EXPECT_EQ(a.sex, 1);
    // Position and direction share the three bytes 47 to 49, which is why the next field, xSize,
    // starts at 50.
    EXPECT_EQ(a.x, 100);
    EXPECT_EQ(a.y, 200);
    EXPECT_EQ(a.dir, 6);
    EXPECT_EQ(a.xSize, 3);
    EXPECT_EQ(a.ySize, 4);
    EXPECT_EQ(a.state, 2);
    EXPECT_EQ(e.level, 99);
}

// Offset 15 holds the job in 0x0078 but the head here. Reading this packet with that layout would
// give job 4 instead of 45.
TEST(ActorEntryRead, NpcSpawnTakesItsJobFromOffset21AndHasNoGuild) {
    ZonePacket p(0x007c, 44);
    p.U8(2, 6).U32(3, 500).U16(15, 4).U16(21, 45).U16(17, 1).PosDir(37, 10, 20, 2).U8(35, 3).U8(36, 1).U16(42, 12);
    ActorEntry e;
    ASSERT_TRUE(ReadActorEntry(p.data(), p.size(), e));
    EXPECT_EQ(e.stand.job, 45);
    EXPECT_EQ(e.stand.head, 4);
    EXPECT_EQ(e.stand.weapon, 1);
    EXPECT_EQ(e.stand.flag, 3);
    EXPECT_EQ(e.stand.sex, 1);
    EXPECT_EQ(e.stand.x, 10);
    EXPECT_EQ(e.stand.y, 20);
    EXPECT_EQ(e.stand.guildId, 0);
    EXPECT_EQ(e.level, 12);
    EXPECT_EQ(e.objectType, 6);
}

TEST(ActorEntryRead, SecondGenerationCarriesAWeaponWordAndNoShield) {
    // This layout has no object type, so the id starts at 2 rather than 3. The weapon takes four
    // bytes, 18 to 21, and the accessories follow directly at 22, 24 and 26.
    ZonePacket p(0x01d8, 54);
    p.U32(2, 42)
        .U16(14, 4012)
        .U32(18, 0x04D21101)
        .U16(22, 5)
        .U16(24, 6)
        .U16(26, 7)
        .U8(51, 1)
        .U16(52, 70)
        .PosDir(46, 5, 6, 7);
    ActorEntry e;
    ASSERT_TRUE(ReadActorEntry(p.data(), p.size(), e));
    // Both halves of the value are non-zero, so a reader that took only 16 bits would return
    // 0x1101 and fail.
    EXPECT_EQ(e.stand.weapon, 0x04D21101);
    EXPECT_EQ(e.stand.shield, 0);
    EXPECT_EQ(e.stand.accessory, 5);
    EXPECT_EQ(e.stand.accessory2, 6);
    EXPECT_EQ(e.stand.accessory3, 7);
    EXPECT_EQ(e.stand.state, 1);
    EXPECT_EQ(e.level, 70);
    EXPECT_FALSE(e.hasObjectType);
}

TEST(ActorEntryRead, FourthGenerationStandingEntryReadsTheFont) {
    ZonePacket p(0x02ee, 60);
    // The effect state and effect bits are 32 bits wide here: 0x80000040 uses the top bit and
    // 0x12345 does not fit in 16 bits. The font fills the last two bytes, 58 and 59.
    p.U32(2, 9).U32(12, 0x80000040u).U16(16, 1).U32(44, 0x12345).U8(55, 2).U16(56, 150).U16(58, 3);
    ActorEntry e;
    ASSERT_TRUE(ReadActorEntry(p.data(), p.size(), e));
    EXPECT_EQ(static_cast<uint32_t>(e.stand.effectState), 0x80000040u);
    EXPECT_EQ(e.stand.effectBits, 0x12345);
    EXPECT_EQ(e.stand.state, 2);
    EXPECT_EQ(e.level, 150);
    EXPECT_EQ(e.font, 3);
}

TEST(ActorEntryRead, MovingEntriesFillTheMovingRecord) {
    ZonePacket p(0x007b, 60);
    p.U32(2, 7)
        .U16(6, 200)
        .U16(14, 1002)
        .U32(22, 123456)
        .U16(26, 3)
        .U16(28, 4)
        .MoveData(50, 10, 11, 20, 21, 5, 9)
        .U8(48, 1)
        .U8(49, 1)
        .U16(58, 33);
    ActorEntry e;
    ASSERT_TRUE(ReadActorEntry(p.data(), p.size(), e));
    // The reader fills either stand or move, and this flag tells which one to read. The test stops
    // here if it is false, since the checks below would look at the wrong record.
    ASSERT_TRUE(e.moving);
    const MOVING_ACTOR_INFO& m = e.move;
    EXPECT_EQ(m.id, 7);
    EXPECT_EQ(m.speed, 200);
    EXPECT_EQ(m.job, 1002);
    EXPECT_EQ(m.moveStartTime, 123456);
    EXPECT_EQ(m.shield, 3);
    EXPECT_EQ(m.accessory2, 4);
    EXPECT_EQ(m.srcX, 10);
    EXPECT_EQ(m.srcY, 11);
    EXPECT_EQ(m.dstX, 20);
    EXPECT_EQ(m.dstY, 21);
    // The last two MoveData values belong to the source cell, not the destination: 5 and 9 arrive
    // as srcSubX and srcSubY.
    EXPECT_EQ(m.srcSubX, 5);
    EXPECT_EQ(m.srcSubY, 9);
    EXPECT_EQ(m.flag, 1);
    EXPECT_EQ(m.sex, 1);
    EXPECT_EQ(e.level, 33);

    // An object type at offset 2 moves the id to 3, and the job, start time and move data also sit
    // at other offsets than in 0x007b. The same record is read into again, so the old values must
    // be overwritten: id 7 becomes 8 and level 33 becomes 44.
    ZonePacket q(0x022c, 65);
    q.U8(2, 9).U32(3, 8).U16(17, 30).U32(27, 99).U32(49, 0x4000).MoveData(55, 1, 2, 3, 4, 0, 15).U16(63, 44);
    ASSERT_TRUE(ReadActorEntry(q.data(), q.size(), e));
    EXPECT_EQ(e.objectType, 9);
    EXPECT_EQ(e.move.id, 8);
    EXPECT_EQ(e.move.job, 30);
    EXPECT_EQ(e.move.moveStartTime, 99);
    EXPECT_EQ(e.move.effectBits, 0x4000);
    EXPECT_EQ(e.move.dstY, 4);
    EXPECT_EQ(e.move.srcSubY, 15);
    EXPECT_EQ(e.level, 44);
}

TEST(ActorEntryRead, NewestWalkingEntryTakesItsNameOnlyFromTheFramedBytes) {
    ZonePacket p(0x07f7, 69, true);
    p.U8(4, 0)
        .U32(5, 1234)
        .U16(19, 4001)
        .U32(29, 5000)
        .U16(41, 1)
        .U32(51, 0x8)
        .U8(55, 1)
        .U8(56, 1)
        .MoveData(57, 50, 60, 55, 65, 8, 8)
        .U16(65, 99)
        .U16(67, 4);
    // The name follows the 69 fixed bytes and has no length of its own. Of the 30 bytes given, the
    // reader keeps at most 24.
    p.Bytes(69, std::string(30, 'n'));  // longer than a name field
    ActorEntry e;
    ASSERT_TRUE(ReadActorEntry(p.data(), p.size(), e));
    EXPECT_TRUE(e.moving);
    EXPECT_EQ(e.move.id, 1234);
    EXPECT_EQ(e.move.job, 4001);
    EXPECT_EQ(e.move.moveStartTime, 5000);
    EXPECT_EQ(e.move.headDir, 1);
    EXPECT_EQ(e.move.flag, 1);
    EXPECT_EQ(e.move.shield, 0);
    EXPECT_EQ(e.move.dstX, 55);
    EXPECT_EQ(e.style, 4);
    EXPECT_EQ(e.level, 99);
    ASSERT_TRUE(e.hasName);
    EXPECT_EQ(e.name, std::string(24, 'n'));

    // The framed length ends the name, whatever the bytes behind it hold.
    ASSERT_TRUE(ReadActorEntry(p.data(), 72, e));
    EXPECT_EQ(e.name, "nnn");
}

TEST(ActorEntryRead, NewestStandingEntryPutsANonPlayersEmblemIntoTheShield) {
    ZonePacket p(0x07f9, 63, true);
    p.U8(4, 6)
        .U32(5, 77)
        .U16(19, 1285)
        .U16(29, 0)
        .U16(31, 5)
        .U16(43, 3)
        .U8(51, 0)
        .PosDir(53, 30, 40, 4)
        .U8(56, 2)
        .U8(57, 3)
        .U8(58, 1)
        .U16(59, 60);
    // The explicit length 8 keeps the zero and the two bytes after it in the packet. The name must
    // end at that zero, so "xx" is not part of it.
    p.Bytes(63, std::string("Guard\0xx", 8));
    ActorEntry e;
    ASSERT_TRUE(ReadActorEntry(p.data(), p.size(), e));
    // Object type 6 is not a player, so the word 3 at offset 43 lands in both emblemVersion and
    // shield.
    EXPECT_EQ(e.stand.shield, 3);
    EXPECT_EQ(e.stand.emblemVersion, 3);
    EXPECT_EQ(e.stand.accessory3, 5);
    EXPECT_EQ(e.stand.xSize, 2);
    EXPECT_EQ(e.stand.ySize, 3);
    EXPECT_EQ(e.stand.state, 1);
    EXPECT_EQ(e.stand.x, 30);
    EXPECT_EQ(e.stand.dir, 4);
    EXPECT_EQ(e.level, 60);
    EXPECT_EQ(e.name, "Guard");

    // A player character's shield stays 0; the appeared form has no byte C.
    ZonePacket q(0x07f8, 62, true);
    // Byte 58 is the state in 0x07f9 but the start of the level here, so the wrong layout would
    // read 12 as the state. The record still holds the guard's values; shield 0, state 0 and no
    // name show that a read clears what the last one left.
    q.U8(4, 0).U16(43, 3).U8(58, 12);
    ASSERT_TRUE(ReadActorEntry(q.data(), q.size(), e));
    EXPECT_EQ(e.stand.shield, 0);
    EXPECT_EQ(e.stand.state, 0);
    EXPECT_EQ(e.level, 12);
    EXPECT_FALSE(e.hasName);
}

TEST(ActorEntryRead, ShortAndUnknownPacketsAreRefused) {
    // This is one byte less than the 55 that 0x0078 needs, so the read is refused as a whole
    // rather than filled in part.
    ZonePacket p(0x0078, 54);
    ActorEntry e;
    EXPECT_FALSE(ReadActorEntry(p.data(), p.size(), e));
    ZonePacket q(0x0080, 7);
    EXPECT_FALSE(ReadActorEntry(q.data(), q.size(), e));
    EXPECT_FALSE(ReadActorEntry(nullptr, 0, e));
    // 0x2ec is two bytes shorter than the layout it is read with: the style does not fit.
    ZonePacket r(0x02ec, 67);
    r.U32(5, 3).U16(65, 20);
    // The level at 65 ends with the packet at 67, while a style at 67 would need 69 bytes. The
    // read still succeeds and leaves the style at 0.
    ASSERT_TRUE(ReadActorEntry(r.data(), r.size(), e));
    EXPECT_EQ(e.level, 20);
    EXPECT_EQ(e.style, 0);
    EXPECT_FALSE(e.hasName);
}

TEST(GroundItemRead, TheThreeLayoutsFillTheRecord) {
    GROUND_ITEM_INFO g;
    ZonePacket a(0x009d, 17);
    a.U32(2, 900).U16(6, 501).U8(8, 1).U16(9, 10).U16(11, 12).U16(13, 3).U8(15, 4).U8(16, 5);
    ASSERT_TRUE(ReadGroundItem(a.data(), a.size(), g));
    EXPECT_STREQ(g.itemId, "501");
    EXPECT_EQ(g.objectId, 900);
    EXPECT_EQ(g.identified, 1);
    EXPECT_EQ(g.x, 10);
    EXPECT_EQ(g.y, 12);
    EXPECT_EQ(g.count, 3);
    EXPECT_EQ(g.subX, 4);
    EXPECT_EQ(g.subY, 5);
    EXPECT_EQ(g.dropping, 0);

    // Compared with 0x009d, the sub-cell bytes come before the count: they sit at 13 and 14, and
    // the count at 15. No field carries dropping; the reader sets it to 1 for this opcode and to 0
    // for 0x009d.
    ZonePacket b(0x009e, 17);
    b.U32(2, 901).U16(6, 502).U16(9, 1).U16(11, 2).U8(13, 7).U8(14, 8).U16(15, 9);
    ASSERT_TRUE(ReadGroundItem(b.data(), b.size(), g));
    EXPECT_EQ(g.subX, 7);
    EXPECT_EQ(g.subY, 8);
    EXPECT_EQ(g.count, 9);
    EXPECT_EQ(g.dropping, 1);
    EXPECT_EQ(g.kind, 0);

    ZonePacket c(0x084b, 19);
    // The kind word at offset 8 pushes the fields after it two bytes back from their places in
    // 0x009e. Item 65535 must print as an unsigned number; a signed read would give "-1".
    c.U32(2, 902).U16(6, 65535).U16(8, 6).U8(10, 1).U16(11, 3).U16(13, 4).U8(15, 1).U8(16, 2).U16(17, 10);
    ASSERT_TRUE(ReadGroundItem(c.data(), c.size(), g));
    EXPECT_STREQ(g.itemId, "65535");
    EXPECT_EQ(g.kind, 6);
    EXPECT_EQ(g.identified, 1);
    EXPECT_EQ(g.count, 10);
    EXPECT_FALSE(ReadGroundItem(c.data(), 18, g));
}

TEST(SkillUnitRead, TextUnitsCarryTheirFlagAndText) {
    SKILL_UNIT_INFO u;
    // Starts as true so that the false expected after the first packet has to come from the
    // reader.
    bool hasText = true;
    std::string text;
    ZonePacket a(0x011f, 16);
    a.U32(2, 11).U32(6, 12).U16(10, 13).U16(12, 14).U8(14, 0x7e);
    ASSERT_TRUE(ReadSkillUnit(a.data(), a.size(), u, hasText, text));
    EXPECT_EQ(u.unitId, 11);
    EXPECT_EQ(u.creatorId, 12);
    EXPECT_EQ(u.x, 13);
    EXPECT_EQ(u.y, 14);
    EXPECT_EQ(u.unitType, 0x7e);
    EXPECT_EQ(u.visible, 1);
    EXPECT_FALSE(hasText);

    ZonePacket b(0x01c9, 97);
    // The flag is at 16 and the text fills 17 to 96 with no terminating zero, so the reader has to
    // stop at 80 bytes by itself.
    b.U32(2, 1).U8(16, 1).Bytes(17, std::string(80, 'z'));
    ASSERT_TRUE(ReadSkillUnit(b.data(), b.size(), u, hasText, text));
    EXPECT_TRUE(hasText);
    EXPECT_EQ(text, std::string(80, 'z'));
}

TEST(GuildFromLook, HalvesAreUnsigned) {
    // The first word is the high half: 0x0001 and 0x8000 give 0x18000. As an int16_t, 0x8000 is
    // negative, and widening it with its sign would spoil the high half.
    EXPECT_EQ(GuildFromLookWords(0x0001, static_cast<int16_t>(0x8000)), 0x18000u);
    EXPECT_EQ(GuildFromLookWords(0, 5), 5u);
}

}  // namespace
