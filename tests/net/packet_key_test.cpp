#include <gtest/gtest.h>

#include "net/linear_random.h"
#include "net/packet_key_seed.h"
#include "net/reassembly_packet_mgr.h"
#include "platform/os/registry.h"

namespace {

TEST(LinearRandom, SequencesOfTheGenerator) {
    CLinearRandom zero;
    zero.Seed(0, 0, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(zero.Next(), 0);

    CLinearRandom step;
    step.Seed(0, 1, 65536);
    EXPECT_EQ(step.Next(), 1);
    EXPECT_EQ(step.Next(), 2);
    EXPECT_EQ(step.Next(), 3);

    // Bit 31 of the state never shows: 0x7FFF0000 + 0x10000 = 0x80000000 gives 0.
    CLinearRandom top;
    top.Seed(0x7FFF0000, 1, 0x10000);
    EXPECT_EQ(top.Next(), 0);
    EXPECT_EQ(top.Next(), 1);

    CLinearRandom lcg;
    lcg.Seed(12345, 1103515245, 12345);
    uint32_t s = 12345;
    for (int i = 0; i < 100; ++i) {
        s = s * 1103515245u + 12345u;
        uint16_t v = lcg.Next();
        EXPECT_EQ(v, (s >> 16) & 0x7FFF);
        EXPECT_LT(v, 0x8000);
    }
}

TEST(LinearRandom, CreateTwiceKeepsTheFirstGenerator) {
    ASSERT_TRUE(CreatePacketKeyRandom());
    CLinearRandom* first = g_packetKeyRandom;
    EXPECT_FALSE(CreatePacketKeyRandom());
    EXPECT_EQ(g_packetKeyRandom, first);
    DestroyPacketKeyRandom();
    EXPECT_EQ(g_packetKeyRandom, nullptr);
    DestroyPacketKeyRandom();
}

TEST(ReassemblyPacketMgr, OwnsTheGeneratorsLifetime) {
    CReassemblyPacketMgr::DestroyInstance();  // nothing to destroy: no effect
    EXPECT_EQ(CReassemblyPacketMgr::GetInstance(), nullptr);

    ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
    ASSERT_NE(CReassemblyPacketMgr::GetInstance(), nullptr);
    EXPECT_TRUE(CReassemblyPacketMgr::GetInstance()->IsValid());
    ASSERT_NE(g_packetKeyRandom, nullptr);
    CLinearRandom* generator = g_packetKeyRandom;

    EXPECT_FALSE(CReassemblyPacketMgr::CreateInstance());
    EXPECT_EQ(g_packetKeyRandom, generator);

    CReassemblyPacketMgr::DestroyInstance();
    EXPECT_EQ(CReassemblyPacketMgr::GetInstance(), nullptr);
    EXPECT_EQ(g_packetKeyRandom, nullptr);
}

TEST(ReassemblyPacketMgr, FailsWhenAGeneratorIsAlreadyThere) {
    ASSERT_TRUE(CreatePacketKeyRandom());
    EXPECT_FALSE(CReassemblyPacketMgr::CreateInstance());
    EXPECT_EQ(CReassemblyPacketMgr::GetInstance(), nullptr);
    EXPECT_EQ(g_packetKeyRandom, nullptr);
}

TEST(ZoneKeySeed, SettingOverridesEachDefault) {
    using tol::os::Hive;
    tol::os::RegDeleteTree(Hive::CurrentUser, kZoneKeySeedRegKey);
    ZoneKeySeed d = ReadZoneKeySeed();
    EXPECT_EQ(d.state, kDefaultZoneKeyState);
    EXPECT_EQ(d.multiplier, kDefaultZoneKeyMultiplier);
    EXPECT_EQ(d.increment, kDefaultZoneKeyIncrement);

    tol::os::RegKey key;
    ASSERT_TRUE(key.Create(Hive::CurrentUser, kZoneKeySeedRegKey));
    ASSERT_TRUE(key.SetDword(kZoneKeyMultiplierValue, 7));
    ASSERT_TRUE(key.SetString(kZoneKeyIncrementValue, "not a number"));
    ZoneKeySeed s = ReadZoneKeySeed();
    EXPECT_EQ(s.state, kDefaultZoneKeyState);
    EXPECT_EQ(s.multiplier, 7u);
    EXPECT_EQ(s.increment, kDefaultZoneKeyIncrement);

    ASSERT_TRUE(CreatePacketKeyRandom());
    SeedZonePacketKey();
    CLinearRandom expected;
    expected.Seed(kDefaultZoneKeyState, 7, kDefaultZoneKeyIncrement);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g_packetKeyRandom->Next(), expected.Next());
    DestroyPacketKeyRandom();
    tol::os::RegDeleteTree(Hive::CurrentUser, kZoneKeySeedRegKey);
}

}  // namespace
