// Appraisal and card compounding on the demo server: the magnifier lists what is still
// unidentified, the card the equipment, and each answer is the one the choice asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "net/packet_key_seed.h"
#include "platform/base/byte_io.h"
#include "tests/tools/demo_server_feed.h"
#include "tools/demo_server.h"
#include "tools/demo_server_framing.h"

namespace {

using tol::tools::DemoRole;
using tol::tools::DemoServer;

using Bytes = std::vector<uint8_t>;

Bytes Packet(uint16_t id, std::initializer_list<int16_t> words) {
    tol::ByteWriter body;
    for (int16_t w : words) body.i16(w);
    return tol::tools::ClientPacketOf(id, body.data());
}

Bytes Answer(DemoServer& server, std::vector<Bytes> packets) {
    const Bytes in = tol::tools::KeyedClientStream(packets, ReadZoneKeySeed());
    return server.Feed(DemoRole::Zone, in.data(), in.size(), true);
}

TEST(DemoAppraisal, TheMagnifierListsTheShieldToAppraiseAndTheChoiceAppraisesIt) {
    DemoServer server(tol::test::FeedOptions());
    // Use of the magnifier (index 11, 0x0439: index, account id).
    tol::ByteWriter use;
    use.i16(11).u32(tol::tools::kDemoAccountId);
    EXPECT_EQ(Answer(server, {tol::tools::ClientPacketOf(0x0439, use.data())}), (Bytes{0x77, 0x01, 6, 0, 13, 0}));
    EXPECT_EQ(Answer(server, {Packet(0x0178, {13})}), (Bytes{0x79, 0x01, 13, 0, 0}));
    // Appraised: nothing is left to list, and the list's cancel is not answered.
    EXPECT_EQ(Answer(server, {tol::tools::ClientPacketOf(0x0439, use.data())}), (Bytes{0x77, 0x01, 4, 0}));
    EXPECT_TRUE(Answer(server, {Packet(0x0178, {-1})}).empty());
}

TEST(DemoCardCompounding, TheCardListsTheEquipmentAndGoesIntoTheChosenOne) {
    DemoServer server(tol::test::FeedOptions());
    // The card comes out of the cart first (0x0127: cart index 2, count 1).
    tol::ByteWriter take;
    take.i16(2).i32(1);
    Answer(server, {tol::tools::ClientPacketOf(0x0127, take.data())});
    int16_t card = -1;
    for (const tol::tools::DemoItem& i : server.Inventory())
        if (i.itemId == tol::tools::kDemoCardItem) card = i.index;
    ASSERT_GE(card, 0);
    // The knife and the shield; the shield still to appraise is left out.
    EXPECT_EQ(Answer(server, {Packet(0x017A, {card})}), (Bytes{0x7B, 0x01, 8, 0, 3, 0, 4, 0}));
    EXPECT_EQ(Answer(server, {Packet(0x017C, {card, 3})}), (Bytes{0x7D, 0x01, 3, 0, static_cast<uint8_t>(card), 0, 0}));
    for (const tol::tools::DemoItem& i : server.Inventory()) EXPECT_NE(i.itemId, tol::tools::kDemoCardItem);
    // The card is gone: a second compounding is not answered.
    EXPECT_TRUE(Answer(server, {Packet(0x017C, {card, 3})}).empty());
}

}  // namespace
