// The player character's look rules: drawn job, weapon and glow files, the
// administrator look and the order the eight layers are drawn in.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "actor/pc_looks.h"
#include "session/session.h"
#include "tests/support/case_name.h"
#include "tests/support/restore_guard.h"

namespace {

const std::string kHuman = "\300\316\260\243\301\267\\";  // 인간족\ .
const std::string kGlow = "_\260\313\261\244";            // _검광
const std::string kBodyGlow = "_\271\337\261\244";        // _발광

class PcLooksTest : public testing::Test {
protected:
    void SetUp() override {
        restore.Save(g_session.m_jobBodyPaths, g_session.m_sexSuffixes, g_session.m_weaponNames);
        g_session.m_jobBodyPaths.assign(kJobVectorSize, "novice\\novice");
        g_session.m_jobBodyPaths[58] = "lord\\lord";
        g_session.m_jobBodyPaths[4] = "acolyte\\acolyte";
        g_session.m_jobBodyPaths[97] = "sin\\sin";
        g_session.m_sexSuffixes = {"_f", "_m"};
        g_session.m_weaponNames.assign(kWeaponTypeCount, "");
        for (int t = 1; t < kWeaponTypeCount; ++t) g_session.m_weaponNames[t] = "_w" + std::to_string(t);
    }
    tol::test::RestoreGuard restore;
};

struct OrderCase {
    const char* label;
    int dir;
    int priority1;  // the .imf's layer of priority 1; priority 0 gets the other
    std::array<int, 8> order;
};
void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.label; }

class LayerOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(LayerOrderTest, DrawsEachLayerOnceInTheFacingsOrder) {
    const OrderCase& c = GetParam();
    const int p1 = c.priority1;
    const int p0 = p1 == kPcBody ? kPcHead : kPcBody;
    const auto order = PcLayerDrawOrder(c.dir, [&](int p) { return p == 1 ? p1 : p0; });
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 8u) << "every layer once";
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerOrderTest,
                         testing::Values(OrderCase{"facing 3 body first", 3, kPcBody, {7, 0, 1, 4, 3, 2, 5, 6}},
                                         OrderCase{"facing 0 body first", 0, kPcBody, {0, 1, 4, 3, 2, 5, 6, 7}},
                                         OrderCase{"facing 0 head first", 0, kPcHead, {1, 4, 0, 3, 2, 5, 6, 7}},
                                         OrderCase{"facing 4 head first", 4, kPcHead, {7, 1, 4, 0, 3, 2, 5, 6}},
                                         OrderCase{"facing 7 body first", 7, kPcBody, {0, 1, 4, 3, 2, 5, 6, 7}}),
                         tol::test::NameFromLabel(&OrderCase::label));

TEST(PcLayerOrder, APriorityWithNoLayerDrawsTheBodyAndTheDefaultKeepsBodyUnderHead) {
    const auto order = PcLayerDrawOrder(3, [](int p) { return p == 1 ? -1 : kPcHead; });
    EXPECT_EQ(order[1], kPcBody);
    EXPECT_EQ(PcLayerDrawOrder(3, PcDefaultLayerByPriority), (std::array<int, 8>{7, 0, 1, 4, 3, 2, 5, 6}));
}

TEST(PcLayerOrder, WeaponGlowAndShieldShowOnlyInReadyAndAttackActions) {
    EXPECT_FALSE(PcActionShowsWeapon(40));
    EXPECT_FALSE(PcActionShowsWeapon(0));
    EXPECT_TRUE(PcActionShowsWeapon(35));
    EXPECT_TRUE(PcActionShowsWeapon(88));
    EXPECT_FALSE(PcActionShowsWeapon(96));
}

TEST(PcDisplayJob, DisguiseBitsComeBeforeTheMount) {
    EXPECT_EQ(PcDisplayJob(4008, 1 << 12, true, false), 22);
    EXPECT_EQ(PcDisplayJob(7, 1 << 16, false, false), 26);
    EXPECT_EQ(PcDisplayJob(7, (1 << 16) | (1 << 15), false, false), 7);
    EXPECT_EQ(PcDisplayJob(7, 1 << 18, false, false), 27);
    // Job 4 draws as 4126 through SetSprJob's table but as 4125 through the appearance's.
    EXPECT_EQ(PcDisplayJob(4, 0, true, true), 4126);
    EXPECT_EQ(PcDisplayJob(4, 0, true, false), 4125);
    EXPECT_EQ(PcDisplayJob(15, 0, true, true), 4125);
    EXPECT_EQ(PcDisplayJob(4028, 0, true, true), 4028);
    EXPECT_EQ(PcDisplayJob(4028, 0, true, false), 4163);
    EXPECT_EQ(PcDisplayJob(4, 0, false, false), 4);
    EXPECT_EQ(PcMountedJob(7, false), 7);
}

TEST(PcWeaponRules, TypeRulesApplyInOrder) {
    EXPECT_EQ(AdjustWeaponTypeForJob(6, 7), 2);
    EXPECT_EQ(AdjustWeaponTypeForJob(6, 6), 2);  // rule 1 takes 6 too and skips rule 2
    EXPECT_EQ(AdjustWeaponTypeForJob(12, 8), 2);
    EXPECT_EQ(AdjustWeaponTypeForJob(9, 5), 10);
    EXPECT_EQ(AdjustWeaponTypeForJob(17, 6), 1);
    EXPECT_EQ(AdjustWeaponTypeForJob(1, 7), 7);
}

TEST_F(PcLooksTest, FoldedJobsTakeTheirFoldedBodyPath) {
    EXPECT_EQ(PcJobBodyPath(g_session, 4008), "lord\\lord");
    // Outside the table: the novice path, never a read past it.
    EXPECT_EQ(PcJobBodyPath(g_session, 50000), "\303\312\272\270\300\332\\\303\312\272\270\300\332");
    EXPECT_EQ(PcJobBodyPath(g_session, -5), "\303\312\272\270\300\332\\\303\312\272\270\300\332");
}

TEST_F(PcLooksTest, WeaponClassLayersForAGlowingType) {
    // Job 4008 (folded 58) carries daggers (type 1), a glowing type.
    const PcWeaponLayers w = PcWeaponClassLayers(g_session, 4008, 1, 1);
    EXPECT_EQ(w.weapon.act, kHuman + "lord\\lord_m_w1.act");
    EXPECT_EQ(w.glow.spr, kHuman + "lord\\lord_m_w1" + kGlow + ".spr");
    // A type the job has no sprite for empties both layers.
    const PcWeaponLayers none = PcWeaponClassLayers(g_session, 4008, 1, 11);
    EXPECT_TRUE(none.load);
    EXPECT_TRUE(none.weapon.Empty());
    EXPECT_TRUE(none.glow.Empty());
}

TEST_F(PcLooksTest, WeaponWordLayers) {
    auto nothingExists = [](const std::string&) { return false; };
    // No weapon on job 4047: the body glow on layer 6, nothing on layer 5.
    PcWeaponLayers w = PcWeaponWordLayers(g_session, 4047, 0, 0, 0, false, nothingExists);
    EXPECT_TRUE(w.weapon.Empty());
    EXPECT_EQ(w.glow.act, kHuman + "sin\\sin_f" + kBodyGlow + ".act");

    // Item 1599 has a weapon type but shows no weapon.
    w = PcWeaponWordLayers(g_session, 4008, 1, 1599, 0, false, nothingExists);
    EXPECT_TRUE(w.load);
    EXPECT_TRUE(w.weapon.Empty());
    EXPECT_TRUE(w.glow.Empty());

    // A dagger (1201) without an item sprite falls back to its type's sprite and glow.
    w = PcWeaponWordLayers(g_session, 4008, 1, 1201, 0, false, nothingExists);
    EXPECT_EQ(w.weapon.act, kHuman + "lord\\lord_m_w1.act");
    EXPECT_EQ(w.glow.act, kHuman + "lord\\lord_m_w1" + kGlow + ".act");

    // With the item's own files the item form is used, its own glow too.
    auto itemFiles = [](const std::string& name) { return name.find("_1201") != std::string::npos; };
    w = PcWeaponWordLayers(g_session, 4008, 1, 1201, 0, false, itemFiles);
    EXPECT_EQ(w.weapon.spr, kHuman + "lord\\lord_m_1201.spr");
    EXPECT_EQ(w.glow.spr, kHuman + "lord\\lord_m_1201" + kGlow + ".spr");

    // Two daggers: the dual type (25), whatever the item files.
    w = PcWeaponWordLayers(g_session, 4008, 1, (1202 << 16) | 1201, 0, false, itemFiles);
    EXPECT_EQ(w.weapon.act, kHuman + "lord\\lord_m_w25.act");

    // Disguised or transformed: nothing loads.
    EXPECT_FALSE(PcWeaponWordLayers(g_session, 4008, 1, 1201, 1 << 12, false, nothingExists).load);
    EXPECT_FALSE(PcWeaponWordLayers(g_session, 4008, 1, 1201, 0, true, nothingExists).load);
    EXPECT_FALSE(PcWeaponWordLayers(g_session, 4051, 1, 1201, 0, false, nothingExists).load);
}

TEST(PcAdminLook, NeverShowsAGlowAndReplacesBodyAndWeapon) {
    const PcLayerName given{"a.act", "a.spr"};
    EXPECT_TRUE(PcAdminLayerName(kPcGlow, 1, false, given).Empty());
    EXPECT_EQ(PcAdminLayerName(kPcHead, 1, false, given).act, "a.act");
    const PcLayerName body = PcAdminLayerName(kPcBody, 0, true, given);
    EXPECT_NE(body.spr.find("2_\277\251.Spr"), std::string::npos);
    const PcLayerName weapon = PcAdminLayerName(kPcWeapon, 1, false, given);
    EXPECT_NE(weapon.act.find("_\263\262_\260\313.Act"), std::string::npos);
}

}  // namespace
