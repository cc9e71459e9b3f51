// The demo skill on the demo server: a use on a monster is answered with its hit, and
// that monster is the one that hits back; every other use is answered with the skill's
// failure, as a real server answers it.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "net/packet_key_seed.h"
#include "platform/base/byte_io.h"
#include "tests/support/case_name.h"
#include "tools/demo_effects.h"
#include "tests/tools/demo_server_feed.h"
#include "tools/demo_server.h"
#include "tools/demo_server_framing.h"

namespace {

using tol::tools::DemoRole;
using tol::tools::DemoServer;

constexpr uint32_t kJelly = 110000101;
constexpr uint32_t kGuide = 110000001;

// The client's use of a skill on an actor (0x0438: level, skill, target).
std::vector<uint8_t> UseSkill(int level, int skill, uint32_t target) {
    tol::ByteWriter body;
    body.u16(static_cast<uint16_t>(level)).u16(static_cast<uint16_t>(skill)).u32(target);
    const std::vector<uint8_t> packet = tol::tools::ClientPacketOf(0x0438, body.data());
    return tol::tools::KeyedClientStream({packet}, ReadZoneKeySeed());
}

int BlowsLeft(const DemoServer& server, uint32_t id) {
    for (const tol::tools::DemoActor& a : server.Actors())
        if (a.id == id) return a.blowsLeft;
    return -1;
}

TEST(DemoServerSkill, AnswersTheSkillOnAMonsterWithItsHit) {
    DemoServer server(tol::test::FeedOptions());
    const std::vector<uint8_t> in = UseSkill(3, tol::tools::kDemoSkillId, kJelly);
    const std::vector<uint8_t> out = server.Feed(DemoRole::Zone, in.data(), in.size(), true);
    ASSERT_EQ(out.size(), 33u);
    tol::ByteReader r(out.data(), out.size());
    EXPECT_EQ(r.u16(), 0x01DE);
    EXPECT_EQ(r.u16(), tol::tools::kDemoSkillId);
    EXPECT_EQ(r.u32(), tol::tools::kDemoAccountId);  // the player is the source
    EXPECT_EQ(r.u32(), kJelly);
    r.u32();  // start time
    r.u32();
    r.u32();                 // motion speeds
    EXPECT_EQ(r.i32(), 35);  // damage grows with the level
    EXPECT_EQ(r.i16(), 3);
    EXPECT_EQ(r.i16(), 1);
    EXPECT_EQ(r.u8(), 6);  // a skill's single blow, which the target shows with the skill's effect
    EXPECT_TRUE(r.ok());
    EXPECT_GT(BlowsLeft(server, kJelly), 0);
    EXPECT_EQ(BlowsLeft(server, 110000102), 0) << "only the monster hit hits back";
}

struct FailedCase {
    const char* what;
    int skill;
    uint32_t target;
};

void PrintTo(const FailedCase& c, std::ostream* os) { *os << c.what; }

class DemoServerSkillFailed : public testing::TestWithParam<FailedCase> {};

TEST_P(DemoServerSkillFailed, AnswersTheFailureAndAngersNoOne) {
    DemoServer server(tol::test::FeedOptions());
    const std::vector<uint8_t> in = UseSkill(1, GetParam().skill, GetParam().target);
    const std::vector<uint8_t> out = server.Feed(DemoRole::Zone, in.data(), in.size(), true);
    // 0x0110: skill, value, success 0, cause 0 (the plain failure).
    tol::ByteWriter failed;
    failed.u16(0x0110).u16(static_cast<uint16_t>(GetParam().skill)).i32(0).u8(0).u8(0);
    EXPECT_EQ(out, failed.data());
    for (const tol::tools::DemoActor& a : server.Actors()) EXPECT_EQ(a.blowsLeft, 0) << a.id;
}

INSTANTIATE_TEST_SUITE_P(Cases, DemoServerSkillFailed,
                         testing::Values(FailedCase{"the skill on an NPC", tol::tools::kDemoSkillId, kGuide},
                                         FailedCase{"the skill on no one", tol::tools::kDemoSkillId, 42},
                                         FailedCase{"the skill on the player", tol::tools::kDemoSkillId,
                                                    tol::tools::kDemoAccountId},
                                         FailedCase{"a skill the demo does not play", 5, kJelly}),
                         tol::test::NameFromLabel(&FailedCase::what));

}  // namespace
