// The guide's private chat room on the demo server: the join is answered with the room
// when its password is right, refused when it is wrong, and leaving puts the sign back.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "net/packet_key_seed.h"
#include "platform/base/byte_io.h"
#include "tests/tools/demo_server_feed.h"
#include "tools/demo_server.h"
#include "tools/demo_server_framing.h"

namespace {

using tol::tools::DemoRole;
using tol::tools::DemoServer;

// The client's join (0x00D9: room id, 8 bytes of password, zero-padded).
std::vector<uint8_t> Join(uint32_t room, const std::string& password) {
    tol::ByteWriter body;
    body.u32(room).fixedString(password, 8);
    return tol::tools::ClientPacketOf(0x00D9, body.data());
}

std::vector<uint8_t> Leave() { return tol::tools::ClientPacketOf(0x00E3, {}); }

std::vector<uint8_t> Stream(std::vector<std::vector<uint8_t>> packets) {
    return tol::tools::KeyedClientStream(packets, ReadZoneKeySeed());
}

struct JoinCase {
    const char* label;
    uint32_t room;
    const char* password;
    std::vector<uint8_t> answerStart;  // empty: no answer
};
void PrintTo(const JoinCase& c, std::ostream* out) { *out << c.label; }

class DemoPrivateRoom : public testing::TestWithParam<JoinCase> {};

TEST_P(DemoPrivateRoom, AnswersTheJoinByItsPassword) {
    const JoinCase& c = GetParam();
    DemoServer server(tol::test::FeedOptions());
    const std::vector<uint8_t> in = Stream({Join(c.room, c.password)});
    const std::vector<uint8_t> out = server.Feed(DemoRole::Zone, in.data(), in.size(), true);
    ASSERT_GE(out.size(), c.answerStart.size());
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(c.answerStart.size())),
              c.answerStart);
    if (c.answerStart.empty()) {
        EXPECT_TRUE(out.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, DemoPrivateRoom,
    testing::Values(
        // 0x00DB, length 8 + 2 x 28, room 501, the guide as its owner (role 0).
        JoinCase{"RightPasswordEntersTheRoom", 501, "demo", {0xDB, 0x00, 64, 0, 0xF5, 0x01, 0, 0, 0, 0, 0, 0, 'G'}},
        JoinCase{"WrongPasswordIsRefused", 501, "demon", {0xDA, 0x00, 1}},
        JoinCase{"NoPasswordIsRefused", 501, "", {0xDA, 0x00, 1}},
        JoinCase{"AnotherRoomIsNotAnswered", 502, "demo", {}}),
    [](const testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.label); });

TEST(DemoPrivateRoomLeave, LeavingTakesThePlayerOutAndPutsTheSignBack) {
    DemoServer server(tol::test::FeedOptions());
    const std::vector<uint8_t> in = Stream({Join(501, "demo"), Leave()});
    const std::vector<uint8_t> out = server.Feed(DemoRole::Zone, in.data(), in.size(), true);
    ASSERT_GE(out.size(), 64u + 29u + 4u);
    tol::ByteReader r(out.data() + 64, out.size() - 64);
    EXPECT_EQ(r.u16(), 0x00DD);
    EXPECT_EQ(r.u16(), 1);  // the guide stays
    r.skip(25);
    EXPECT_EQ(r.u16(), 0x00D7);  // the sign again
    r.skip(2);
    EXPECT_EQ(r.u32(), 110000001u);
    EXPECT_EQ(r.u32(), 501u);
}

}  // namespace
