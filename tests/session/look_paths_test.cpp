// The character resource paths (code page 949 bytes), the per-job look rules, the
// weapon and shield types of item ids and the option-bit predicates.
#include "tests/session/session_fixture.h"

#include "resource/act_res.h"
#include "session/option_bits.h"
#include "platform/os/clock.h"
#include "tools/sprite_writer.h"
#include "tools/session_tables.h"

#include <functional>
#include <string>

namespace {

// The path builders read the job, head, weapon and shield name tables, so both Init calls run
// before each test body. The base SetUp goes first, so the shared fixture is complete before
// session is used.
class LookPathTest : public tol::test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session->InitJobSpriteNameTable();
        session->InitJobNameTable();
    }
};

struct PathCase {
    const char* label;
    std::function<std::string(CSession&)> build;
    const char* expected;
};

// The member pointer lets one helper drive the body .act and .spr builders, which share this
// signature. The result becomes a std::string here because buf ends with the call, and a returned
// pointer into it would dangle.
std::string Built(char* (CSession::*f)(int, int, char*) const, CSession& s, int a, int b) {
    char buf[256];
    return (s.*f)(a, b, buf);
}

TEST_F(LookPathTest, GoldenPaths) {
    // value is this lambda's own copy. The head builders take the head by reference and may change
    // it, so a clamp made here never reaches the case table.
    auto head = [](CSession& s, bool spr, int value, int sex) {
        char buf[256];
        return std::string(spr ? s.GetHeadSprName(0, value, sex, buf) : s.GetHeadActName(0, value, sex, buf));
    };
    // Ids 1000 and -3 lie outside the table and get the default accessory name, while 0 gives an
    // empty path. Accessory 185 also depends on the head style: style 5 yields a name ending in 4,
    // and style 30 yields an empty path.
    auto accessory = [](CSession& s, int headStyle, int sex, int id) {
        char buf[256];
        return std::string(s.GetAccessoryActName(0, headStyle, sex, id, buf));
    };
    // The head style comes before the job in this call, the reverse of the other head builders.
    // Both are plain ints, so swapped arguments would still compile.
    auto headPalette = [](CSession& s, int headStyle, int job, int sex, int palette) {
        char buf[256];
        return std::string(s.GetHeadPaletteName(headStyle, job, sex, palette, buf));
    };
    // The palette number in the file name is not always the one passed in: job 4003 with palette 0
    // ends in _1 and job 10 with palette 1 ends in _0. Palette 3 of job 10 stays 3, and a job out
    // of range keeps 0.
    auto bodyPalette = [](CSession& s, int job, int sex, int palette) {
        char buf[256];
        return std::string(s.GetBodyPaletteName(job, sex, palette, buf));
    };
    // value may be a small shield type or an item id: 1 selects the guard directly, while 2107 is
    // first turned into type 4, the mirror shield. A job that may not carry the shield, type 0 and
    // a type past the table all give an empty string.
    auto shield = [](CSession& s, bool spr, int job, int sex, int value) {
        char buf[256];
        return std::string(spr ? s.GetShieldSprName(job, sex, value, buf) : s.GetShieldActName(job, sex, value, buf));
    };
    // Expected paths are written as raw bytes, so they don't depend on the source file's encoding.
    // An octal escape ends after three digits, which lets digits follow directly: \25613 is the
    // byte \256 and then the text 13. The [&] lambdas refer to the helpers above, which must
    // therefore outlive this array.
    const PathCase cases[] = {
        {"body of a swordman", [](CSession& s) { return Built(&CSession::GetBodyActName, s, 1, 1); },
         "\300\316\260\243\301\267\\\270\366\305\353\\\263\262\\\260\313\273\347_\263\262.act"},  // 인간족\몸통\남\검사_남.act
        {"body of a high job", [](CSession& s) { return Built(&CSession::GetBodySprName, s, 4008, 0); },
         "\300\316\260\243\301\267\\\270\366\305\353\\\277\251\\\267\316\265\345\263\252\300\314\306\256_\277\251.spr"},  // 로드나이트_여.spr
        {"job out of range", [](CSession& s) { return Built(&CSession::GetBodyActName, s, 99999, 0); },
         "\300\316\260\243\301\267\\\270\366\305\353\\\277\251\\\303\312\272\270\300\332_\277\251.act"},  // 초보자_여.act
        {"negative job", [](CSession& s) { return Built(&CSession::GetBodyActName, s, -5, 0); },
         "\300\316\260\243\301\267\\\270\366\305\353\\\277\251\\\303\312\272\270\300\332_\277\251.act"},
        {"unset job row", [](CSession& s) { return Built(&CSession::GetBodyActName, s, 28, 0); },
         "\300\316\260\243\301\267\\\270\366\305\353\\\277\251\\\303\312\272\270\300\332_\277\251.act"},
        {"head -1", [&](CSession& s) { return head(s, false, -1, 1); },
         "\300\316\260\243\301\267\\\270\323\270\256\305\353\\\263\262\\13_\263\262.act"},  // 인간족\머리통\남\13_남.act
        {"head 28", [&](CSession& s) { return head(s, false, 28, 1); },
         "\300\316\260\243\301\267\\\270\323\270\256\305\353\\\263\262\\13_\263\262.act"},
        {"female head 2", [&](CSession& s) { return head(s, true, 2, 0); },
         "\300\316\260\243\301\267\\\270\323\270\256\305\353\\\277\251\\4_\277\251.spr"},  // \여\4_여.spr
        {"any non-zero sex is male", [&](CSession& s) { return head(s, false, 0, 7); },
         "\300\316\260\243\301\267\\\270\323\270\256\305\353\\\263\262\\2_\263\262.act"},  // \남\2_남.act
        {"accessory 185 per head", [&](CSession& s) { return accessory(s, 5, 1, 185); },
         "\276\307\274\274\273\347\270\256\\\263\262\\\263\262_\306\347\267\316\265\3624.act"},  // 악세사리\남\남_펠로딘4.act
        {"accessory 185, head 30", [&](CSession& s) { return accessory(s, 30, 1, 185); }, ""},
        {"accessory 0", [&](CSession& s) { return accessory(s, 5, 1, 0); }, ""},
        {"accessory out of range", [&](CSession& s) { return accessory(s, 5, 0, 1000); },
         "\276\307\274\274\273\347\270\256\\\277\251\\\277\251_\272\264\276\306\270\256\270\360\300\332.act"},  // _병아리모자
        {"negative accessory", [&](CSession& s) { return accessory(s, 5, 0, -3); },
         "\276\307\274\274\273\347\270\256\\\277\251\\\277\251_\272\264\276\306\270\256\270\360\300\332.act"},
        {"head palette of head 0, job 2", [&](CSession& s) { return headPalette(s, 0, 2, 0, 2); },
         "\270\323\270\256\\\270\323\270\2567_\277\251_2.pal"},  // 머리\머리7_여_2.pal
        {"head palette of head 0, job 10", [&](CSession& s) { return headPalette(s, 0, 10, 1, 1); },
         "\270\323\270\256\\\270\323\270\2562_\263\262_1.pal"},  // 머리\머리2_남_1.pal
        {"head palette clamps the head", [&](CSession& s) { return headPalette(s, -1, 0, 1, 0); },
         "\270\323\270\256\\\270\323\270\25613_\263\262_0.pal"},  // 머리\머리13_남_0.pal
        {"body palette 0 of a high job", [&](CSession& s) { return bodyPalette(s, 4003, 1, 0); },
         "\270\366\\\270\266\271\375\273\347_\263\262_1.pal"},  // 몸\마법사_남_1.pal
        {"body palette 1 of job 10", [&](CSession& s) { return bodyPalette(s, 10, 0, 1); },
         "\270\366\\\301\246\303\266\260\370_\277\251_0.pal"},  // 몸\제철공_여_0.pal
        {"body palette 3", [&](CSession& s) { return bodyPalette(s, 10, 0, 3); },
         "\270\366\\\301\246\303\266\260\370_\277\251_3.pal"},
        {"body palette of a job out of range", [&](CSession& s) { return bodyPalette(s, 99999, 1, 0); },
         "\270\366\\\303\312\272\270\300\332_\263\262_0.pal"},  // 몸\초보자_남_0.pal
        {"guard of a swordman", [&](CSession& s) { return shield(s, false, 1, 1, 1); },
         "\271\346\306\320\\\260\313\273\347\\\260\313\273\347_\263\262_\260\241\265\345.act"},  // 방패\검사\검사_남_가드.act
        {"mirror shield by item id", [&](CSession& s) { return shield(s, true, 7, 0, 2107); },
         "\271\346\306\320\\\261\342\273\347\\\261\342\273\347_\277\251_\271\314\267\257\275\257\265\345.spr"},
        {"shield item 2105", [&](CSession& s) { return shield(s, false, 1, 1, 2105); },
         "\271\346\306\320\\\260\313\273\347\\\260\313\273\347_\263\262_\275\257\265\345.act"},  // _쉴드
        {"no shield for job 4046", [&](CSession& s) { return shield(s, false, 4046, 1, 1); }, ""},
        {"novice carries type 1 only", [&](CSession& s) { return shield(s, false, 0, 1, 2); }, ""},
        {"shield type 0", [&](CSession& s) { return shield(s, false, 1, 1, 0); }, ""},
        {"shield type out of range", [&](CSession& s) { return shield(s, false, 1, 1, 9); }, ""},
        {"layer order",
         [](CSession& s) {
             // The job and the sex shape the expected name; the 0 between them leaves no trace in
             // it.
             char buf[256];
             return std::string(s.GetImfName(1, 0, 1, buf));
         },
         "\260\313\273\347_\263\262.imf"},  // 검사_남.imf
        {"dye body",
         [](CSession& s) {
             char buf[256];
             return std::string(s.GetFixedDyeBodySprName(1, 0, buf));
         },
         "\300\316\260\243\301\267\\\270\366\305\353\\\277\251\\\274\272\301\367\300\332_\277\251_dye.spr"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong path, and the
    // trace names the case it belongs to. Comparing a std::string with the literal compares text,
    // not pointers.
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.build(*session), c.expected);
    }
}

// The head is an in-out argument: a caller's -1 becomes 13, the same head the path uses, so later
// calls with that variable agree with it. 27 is the last style kept as it is; 28 already falls
// back to 13 in the path cases.
TEST_F(LookPathTest, HeadBuildersWriteTheClampedHeadBack) {
    char buf[256];
    int headStyle = -1;
    session->GetHeadActName(0, headStyle, 0, buf);
    EXPECT_EQ(headStyle, 13);
    headStyle = 27;
    session->GetHeadSprName(0, headStyle, 0, buf);
    EXPECT_EQ(headStyle, 27);
}

TEST_F(LookPathTest, ItemSpriteIconEmblemAndWorldNames) {
    // The two tables give item 501 different names to show which one the last argument selects: 1
    // reads red_potion from this table, 0 reads bottle from the next. Both files must exist before
    // LoadItemTables runs.
    WriteData("IdNum2ItemResNameTable.txt", tol::tools::WriteTokenTable({{"501", "red_potion"}}));
    WriteData("Num2ItemResNameTable.txt", tol::tools::WriteTokenTable({{"501", "bottle"}}));
    LoadItemTables();
    char buf[256];
    EXPECT_EQ(std::string(session->GetItemBmpName("501", buf, 1)),
              "\300\257\300\372\300\316\305\315\306\344\300\314\275\272\\item\\red_potion.bmp");
    EXPECT_EQ(std::string(session->GetItemSpriteName("501", 1)), "\276\306\300\314\305\333\\red_potion");
    EXPECT_EQ(std::string(session->GetItemSpriteName("501", 0)), "\276\306\300\314\305\333\\bottle");
    EXPECT_EQ(std::string(session->GetItemSpriteNameByRes("apple")), "\276\306\300\314\305\333\\apple");

    // A last argument of 0 selects the shared flag picture, numbered by the second argument. Any
    // other value tested builds a name from server, id and that number.
    EXPECT_EQ(std::string(session->MakeEmblemFileName(buf, 12, 0)), "..\\data\\texture\\effect\\flagGraffiti12.ebm");
    // The server name becomes part of a file name, so the slash and the colon each turn into an
    // underscore, giving Demo_Server_1 before _12_3.
    session->m_serverName = "Demo/Server:1";
    EXPECT_EQ(std::string(session->MakeEmblemFileName(buf, 12, 3)), "Demo_Server_1_12_3.ebm");
    // The name .. is replaced as a whole by one underscore, not one per dot: _ followed by
    // _5_1.ebm gives the two leading underscores expected.
    session->m_serverName = "..";
    EXPECT_EQ(std::string(session->MakeEmblemFileName(buf, 5, 1)), "__5_1.ebm");

    // The last three characters are replaced without looking for a dot: abcde keeps ab and gains
    // rsw. Five characters are enough for that, while a text of four comes back unchanged.
    EXPECT_EQ(std::string(session->ToRswName("abcde")), "abrsw");
    EXPECT_EQ(std::string(session->ToRswName("abcd")), "abcd");
    EXPECT_EQ(std::string(session->ToRswName("prt_fild01.gat")), "prt_fild01.rsw");
}

TEST_F(LookPathTest, JobRules) {
    // The second argument is a weapon type, which may also be a two-weapon type such as 27, the
    // pair of two type 6 weapons.
    EXPECT_TRUE(CSession::HasJobWeaponSprite(4050, 17));
    EXPECT_TRUE(CSession::HasJobWeaponSprite(20, 1));
    EXPECT_FALSE(CSession::HasJobWeaponSprite(20, 2));
    EXPECT_TRUE(CSession::HasJobWeaponSprite(12, 27));
    EXPECT_FALSE(CSession::CanJobCarryShield(4046, 1));
    EXPECT_TRUE(CSession::CanJobCarryShield(0, 1));
    EXPECT_FALSE(CSession::CanJobCarryShield(0, 2));
    EXPECT_TRUE(CSession::CanJobCarryShield(1, 2105));  // the item's view type 3
    // 5000 lies between 4001 and 5999, which count as player jobs, yet it carries no shield, so
    // being a player job is not enough.
    EXPECT_FALSE(CSession::CanJobCarryShield(5000, 1));
    EXPECT_TRUE(CSession::UsesAttackMotion2(0, 0, 1));
    EXPECT_FALSE(CSession::UsesAttackMotion2(0, 2, 1));
    EXPECT_TRUE(CSession::UsesAttackMotion2(3, 0, 2));
    EXPECT_FALSE(CSession::UsesAttackMotion2(3, 0, 11));
    // An assassin's packed pair: a dagger right, a sword left is type 28.
    EXPECT_TRUE(CSession::UsesAttackMotion2(12, 0, 1201 | (1101 << 16)));
    EXPECT_FALSE(CSession::UsesAttackMotion2(10, 0, 1201 | (1101 << 16)));  // only the right hand: 1
    EXPECT_TRUE(CSession::UsesAttackMotion2(2, 0, 1201 | (1101 << 16)));
    // 5.85 has no exact float form, so the comparison allows a few units in the last place instead
    // of demanding equal bits.
    EXPECT_FLOAT_EQ(GetPcAttackMotionFactor(5, 0, 0, 0), 5.85f);
    EXPECT_FLOAT_EQ(GetPcAttackMotionFactor(12, 0, 28, 1), 3.0f);
    EXPECT_FLOAT_EQ(GetPcAttackMotionFactor(0, 1, 0, 1), 5.85f);
    EXPECT_FLOAT_EQ(GetPcAttackMotionFactor(0, 1, 0, 2), 6.0f);
    // A first argument of 0 hands back the second. Otherwise the first counts from one, so 5 gives
    // 4, and 9, past the end, gives 0 instead of 8.
    EXPECT_EQ(CSession::GetHeadStyleIndex(0, 3), 3);
    EXPECT_EQ(CSession::GetHeadStyleIndex(5, 0), 4);
    EXPECT_EQ(CSession::GetHeadStyleIndex(9, 0), 0);
}

TEST_F(LookPathTest, WeaponAndShieldTypesOfItemIds) {
    // Id 0 means an empty hand and gives type 0, whereas an id that fits no weapon gives -1. The
    // sign matters: 1201 is type 1 but -1201 is -1. Neighbours such as 1473 and 1474, types 10 and
    // 5, pin the edge between two types.
    const std::pair<int, int> weapons[] = {{0, 0},      {1101, 2},   {13450, 2},  {1150, 3},   {1201, 1},  {13001, 1},
                                           {1250, 16},  {1300, 6},   {1350, 7},   {1400, 4},   {1472, 10}, {1473, 10},
                                           {1474, 5},   {1500, 8},   {16050, 8},  {1550, 15},  {1600, 10}, {1700, 11},
                                           {18100, 11}, {1750, -1},  {1800, 12},  {1900, 13},  {1950, 14}, {2000, 23},
                                           {13100, 17}, {13150, 18}, {13300, 22}, {-1201, -1}, {99999, -1}};
    for (const auto& [id, type] : weapons) EXPECT_EQ(CSession::GetWeaponTypeByItemId(id), type) << id;
    // With an empty right hand the left weapon's own type is returned. Pairs of types 1, 2 and 6
    // get types of their own: 25, 26 and 27 for two alike, 28 for 1 with 2, 29 for 1 with 6 and 30
    // for 2 with 6.
    EXPECT_EQ(CSession::GetDualWeaponType(0, 1201), 1);
    EXPECT_EQ(CSession::GetDualWeaponType(0, 0), 0);
    EXPECT_EQ(CSession::GetDualWeaponType(1101, 1301), 30);
    // Order matters: 1101 with 1301 is the pair type 30, but swapped it gives 6, the type of the
    // first weapon alone.
    EXPECT_EQ(CSession::GetDualWeaponType(1301, 1101), 6);
    EXPECT_EQ(CSession::GetDualWeaponType(1101, 1102), 26);
    EXPECT_EQ(CSession::GetDualWeaponType(1201, 13001), 25);
    EXPECT_EQ(CSession::GetDualWeaponType(13001, 1101), 28);
    EXPECT_EQ(CSession::GetDualWeaponType(1201, 1301), 29);
    EXPECT_EQ(CSession::GetDualWeaponType(1301, 1302), 27);
    EXPECT_EQ(CSession::GetDualWeaponType(1500, 1101), 0);
    // Ids of one shield type are not contiguous: 2101 and 2116 are type 1, while 2104, 2105 and
    // 2107 between them are types 2, 3 and 4. An id in the same region may have no type at all, as
    // 2109 shows.
    for (int id : {2101, 2116, 2146}) EXPECT_EQ(CSession::GetShieldTypeByItemId(id), 1) << id;
    for (int id : {2104, 2135, 2147}) EXPECT_EQ(CSession::GetShieldTypeByItemId(id), 2) << id;
    for (int id : {2105, 2145}) EXPECT_EQ(CSession::GetShieldTypeByItemId(id), 3) << id;
    for (int id : {2107, 2140}) EXPECT_EQ(CSession::GetShieldTypeByItemId(id), 4) << id;
    for (int id : {2109, 2100, 0}) EXPECT_EQ(CSession::GetShieldTypeByItemId(id), 0) << id;
}

// Each one-bit predicate is true for its own bit alone.
TEST(OptionBitPredicates, EachTestsItsOwnBit) {
    // Bits 3 and 7 to 10 have no row here; the cart checks in the next test use 0x8, 0x80 and
    // 0x400 from among them.
    const struct {
        const char* name;
        bool (*test)(int32_t);
        int32_t bit;
    } cases[] = {
        {"IsOptionBit0", IsOptionBit0, 0x1},           {"IsConcealBit1", IsConcealBit1, 0x2},
        {"IsConcealBit2", IsConcealBit2, 0x4},         {"IsFalconOn", IsFalconOn, 0x10},
        {"IsRidingMount", IsRidingMount, 0x20},        {"IsConcealBit6", IsConcealBit6, 0x40},
        {"IsOptionBit11", IsOptionBit11, 0x800},       {"IsOptionBit12", IsOptionBit12, 0x1000},
        {"IsOptionBit13", IsOptionBit13, 0x2000},      {"IsOptionBit14", IsOptionBit14, 0x4000},
        {"IsOptionBit15", IsOptionBit15, 0x8000},      {"IsOptionBit16", IsOptionBit16, 0x10000},
        {"IsOptionBit17", IsOptionBit17, 0x20000},     {"IsOptionBit18", IsOptionBit18, 0x40000},
        {"IsDragonMount1", IsDragonMount1, 0x80000},   {"IsOptionBit20", IsOptionBit20, 0x100000},
        {"IsOptionBit21", IsOptionBit21, 0x200000},    {"IsMechMount", IsMechMount, 0x400000},
        {"IsDragonMount2", IsDragonMount2, 0x800000},  {"IsDragonMount3", IsDragonMount3, 0x1000000},
        {"IsDragonMount4", IsDragonMount4, 0x2000000}, {"IsDragonMount5", IsDragonMount5, 0x4000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int n = 0; n < 32; ++n) {
            // The shift is done on an unsigned value because bit 31 would overflow a signed int.
            // Every predicate is tried with all 32 single bits, so one that also reacts to a
            // neighbouring bit fails and n names that bit.
            const int32_t mask = static_cast<int32_t>(1u << n);
            EXPECT_EQ(c.test(mask), mask == c.bit) << n;
        }
    }
    // The order of the two option values doesn't matter, since a bit switched on or off is a
    // change either way. A bit set in both is none.
    EXPECT_TRUE(IsOptionBitChanged13(0x2000, 0));
    EXPECT_TRUE(IsOptionBitChanged20(0, 0x100000));
    EXPECT_TRUE(IsOptionBitChanged21(0x200000, 0));
    EXPECT_FALSE(IsOptionBitChanged15(0x8000, 0x8000));
}

TEST_F(LookPathTest, OptionBitsAndTheDisplayedJob) {
    EXPECT_TRUE(IsCartChanged(0x8, 0x80));
    EXPECT_FALSE(IsCartChanged(0x8, 0x8));
    // 0x9 is 0x8 with bit 0 added. The cart bit is the same on both sides, so a change elsewhere
    // in the option doesn't count.
    EXPECT_FALSE(IsCartChanged(0x8, 0x9));
    EXPECT_TRUE(IsCartOn(0x400));
    EXPECT_TRUE(IsOptionNone(0));
    EXPECT_TRUE(IsDragonMount5(0x4000000));
    EXPECT_TRUE(IsOptionBitChanged26(0, 0x4000000));
    // Bit 1 differs here, but this predicate looks at bit 0 alone.
    EXPECT_FALSE(IsOptionBitChanged0(2, 0));
    int32_t mask = 0x1;
    // Setting and clearing work in place through the pointer and touch only 0x40: 0x1 becomes 0x41
    // and then 0x1 again, with bit 0 kept throughout.
    SetConcealBit6(&mask);
    EXPECT_EQ(mask, 0x41);
    ClearConcealBit6(&mask);
    EXPECT_EQ(mask, 0x1);

    // A mount bit changes the shown job only where the job has such a form: bit 5 turns 7 into 13
    // but leaves 9 alone. When bits 19 and 23 are both set, bit 19 wins: 4054 shows as 4080, not
    // as the 4088 that bit 23 gives by itself.
    struct Case {
        int job, option, shown;
    } cases[] = {{4054, (1 << 19) | (1 << 23), 4080},
                 {4054, 1 << 23, 4088},
                 {4060, 1 << 26, 4095},
                 {7, 1 << 5, 13},
                 {4047, 1 << 15, 4048},
                 {4098, 1 << 21, 4111},
                 {4100, 1 << 22, 4112},
                 {4100, 0, 4100},
                 {9, 1 << 5, 9}};
    for (const Case& c : cases) {
        session->m_job = c.job;
        session->m_option = c.option;
        EXPECT_EQ(session->GetDisplayJob(), c.shown) << c.job << " " << c.option;
    }
    // This goes the opposite way to the table above: the mounted id 4088 is stored as its base job
    // 4054. A sex of 3 reads back as 1.
    session->SetCharacterBasics(4088, 3, "Hero", 150);
    EXPECT_EQ(session->m_job, 4054);
    EXPECT_EQ(session->GetSex(), 1);
    EXPECT_EQ(session->m_speed, 150);
    EXPECT_STREQ(session->GetPlayerName(), "Hero");
    EXPECT_EQ(CSession::RemapJobId(4048), 4123);
    EXPECT_EQ(CSession::RemapJobId(7), 7);
}

TEST_F(LookPathTest, IdClasses) {
    // The ids sit at the edges of two blocks, 0 to 27 and 4001 to 5999. The next loop takes the
    // values just outside them.
    for (int job : {0, 27, 4001, 5999}) EXPECT_TRUE(CSession::IsPlayerJob(job)) << job;
    for (int job : {28, 4000, 6000, -1}) EXPECT_FALSE(CSession::IsPlayerJobId(job)) << job;
    EXPECT_TRUE(CSession::IsHomunculusJob(6016));
    EXPECT_FALSE(CSession::IsHomunculusJob(6017));
    EXPECT_TRUE(CSession::IsHomunJobFrom6018(6052));
    // 7168 is 0x1C00, the bits 0x400, 0x800 and 0x1000. 0x2400 shares 0x400 with it but adds
    // 0x2000 and is refused, so one matching bit is not enough.
    EXPECT_TRUE(CSession::IsExtraEquipLocation(7168));
    EXPECT_FALSE(CSession::IsExtraEquipLocation(0x2400));
    EXPECT_FALSE(CSession::IsExtraEquipLocation(0));
    EXPECT_TRUE(CSession::IsEquipItemType(15));
    EXPECT_FALSE(CSession::IsEquipItemType(20));
    EXPECT_TRUE(CSession::IsEtcItemType(19));
    EXPECT_TRUE(CSession::IsUseItemType(18));
    EXPECT_TRUE(CSession::IsHiddenNameSkillId(300));
    EXPECT_FALSE(session->IsMyCompanion(-1));
    // A mercenary also counts as a companion, so setting this one id answers both questions below.
    session->m_mercId = 77;
    EXPECT_TRUE(session->IsMyMercenary(77));
    EXPECT_TRUE(session->IsMyCompanion(77));
    // Without a game mode no actor is found and no guild is the player's.
    EXPECT_EQ(session->GetActorByAid(5), nullptr);
    EXPECT_FALSE(session->IsMyGuildId(0));
    EXPECT_FALSE(session->IsMyGuildId(3));
    // A null actor is a valid question and is answered with false, which matters because the
    // lookup above can return null.
    EXPECT_FALSE(session->IsMonsterActor(nullptr));
}

TEST_F(LookPathTest, AdminRightIsOnlyRightSevenOfAListedAccount) {
    // The list is global and would leak into later tests, so it is copied here and put back at the
    // end. The checks between use EXPECT, which doesn't leave the function on failure, so the
    // restore is still reached.
    const std::vector<uint32_t> saved = g_adminAidList;
    g_adminAidList = {2000000};
    session->m_aid = 2000000;
    EXPECT_TRUE(session->HasAdminRight(7));
    EXPECT_FALSE(session->HasAdminRight(2));
    session->m_aid = 5;
    EXPECT_FALSE(session->HasAdminRight(7));
    g_adminAidList = saved;
}

TEST_F(LookPathTest, SoundsOfWeaponsAndJobs) {
    // The fixture prepares only the name tables; the three sound tables must be filled here before
    // any lookup.
    session->InitWeaponAttackWaveTable();
    session->InitWeaponHitWaveTable();
    session->InitJobHitWaveTable();
    EXPECT_STREQ(session->GetWeaponAttackSound(12), "_attack_mace.wav");
    EXPECT_STREQ(session->GetWeaponHitSound(12), "_hit_mace.wav");
    EXPECT_STREQ(session->GetWeaponAttackSound(11), "_attack_bow.wav");
    EXPECT_STREQ(session->GetWeaponHitSound(11), "_hit_arrow.wav");
    EXPECT_STREQ(session->GetWeaponHitSound(17), "_hit_\261\307\303\321.wav");
    EXPECT_STREQ(session->GetWeaponHitSound(40), "_hit_mace.wav");  // out of range: the default
    EXPECT_STREQ(session->GetJobHitSound(1), "player_metal.wav");
    EXPECT_STREQ(session->GetJobHitSound(4001), "player_clothes.wav");
    EXPECT_STREQ(session->GetJobHitSound(4002), "player_metal.wav");
    EXPECT_STREQ(session->GetJobHitSound(3), "player_wooden_male.wav");
    // rfind with position 0 can match only at the very start, so this tests the prefix and leaves
    // the rest of the name open.
    EXPECT_EQ(std::string(session->GetJobHitSound(1002)).rfind("_enemy_hit_normal", 0), 0u);
    // For weapon type 0 the hit sound depends on the session's own job, so m_job is set before
    // each lookup: job 0 gets a fist sound, 4046 the mace.
    session->m_job = 0;
    EXPECT_EQ(std::string(session->GetWeaponHitSound(0)).rfind("_hit_fist", 0), 0u);
    session->m_job = 4046;
    EXPECT_STREQ(session->GetWeaponHitSound(0), "_hit_mace.wav");
    // The name may vary between calls, so it is asked for twenty times. Each answer must be one of
    // the two, but the test doesn't insist that both turn up.
    for (int i = 0; i < 20; ++i) {
        const std::string fire = CSession::GetEnemyHitWaveName(3);
        EXPECT_TRUE(fire == "_enemy_hit_fire1.wav" || fire == "_enemy_hit_fire2.wav") << fire;
    }
}

TEST_F(LookPathTest, LayerMotionKeepsStepWithTheBody) {
    // The layer gets 12 motions against the body's 4, so each body motion spans 12 / 4 = 3 layer
    // motions.
    tol::tools::ActFile body, layer;
    body.actions.resize(1);
    body.actions[0].motions.resize(4);
    layer.actions.resize(1);
    layer.actions[0].motions.resize(12);
    layer.actions[0].delay = 0.0f;  // read as 4
    const std::vector<uint8_t> bodyBytes = tol::tools::WriteAct(body), layerBytes = tol::tools::WriteAct(layer);
    CActRes bodyRes, layerRes;
    // ASSERT stops the test if either file can't be read. Both reads come before the clock is
    // faked, so leaving early can't strand a fake time.
    ASSERT_TRUE(bodyRes.Read(bodyBytes.data(), bodyBytes.size(), "b.act"));
    ASSERT_TRUE(layerRes.Read(layerBytes.data(), layerBytes.size(), "l.act"));
    tol::os::SetFakeClock(1000);
    int motion = -1;
    // The start time is 904 on a clock held at 1000, so 96 ms have passed. Body motion 2 owns
    // layer motions 2 * 3 = 6 to 8, and the elapsed time moves one step on from 6, to 7.
    EXPECT_NE(session->GetSyncedLayerMotion(&bodyRes, &layerRes, 0, 2, 1000 - 96, &motion), nullptr);
    EXPECT_EQ(motion, 7);
    // The marker is reset so that the next call can show it writes nothing. With the roles swapped
    // the layer has 4 motions for a body of 12; the result is null and the output stays -1.
    motion = -1;
    EXPECT_EQ(session->GetSyncedLayerMotion(&layerRes, &bodyRes, 0, 2, 0, &motion), nullptr);
    EXPECT_EQ(motion, -1);
    // The fake clock is shared state, so it is released here; otherwise later tests would see time
    // standing still at 1000.
    tol::os::ClearFakeClock();
}

}  // namespace
