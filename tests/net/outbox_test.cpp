// The outbox: one key value per packet, in the order handed in, and the in-memory
// record that keeps what would leave.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "net/outbox.h"
#include "net/packet_key_seed.h"
#include "net/reassembly_packet_mgr.h"
#include "net/tol_connection.h"
#include "platform/base/byte_io.h"

namespace {

using Bytes = std::vector<uint8_t>;

class OutboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
        SeedPacketKey(0, 1, 65536);  // keys 1, 2, 3, ...
        m_outbox.RecordInto(&m_sent);
    }
    void TearDown() override { CReassemblyPacketMgr::DestroyInstance(); }

    CTolConnection m_connection;  // closed: only the record sees the packets
    CPacketOutbox m_outbox{m_connection};
    std::vector<Bytes> m_sent;
};

TEST_F(OutboxTest, KeysEachPacketWithTheNextValueInTheOrderHandedIn) {
    m_outbox.Send(Bytes{0x87, 0x01, 0xAA, 0xBB, 0xCC, 0xDD});
    m_outbox.Send(tol::ByteWriter().u16(0x0090).u32(0x01020304).u8(1));
    m_outbox.SendFixed(Bytes{0x87, 0x01, 0x11});
    const std::vector<Bytes> expected = {
        {0x86, 0x01, 0xAA, 0xBB, 0xCC, 0xDD},        // 0x0187 ^ 1
        {0x92, 0x00, 0x04, 0x03, 0x02, 0x01, 0x01},  // 0x0090 ^ 2
        {0x84, 0x01, 0x11, 0x00, 0x00, 0x00},        // 0x0187 ^ 3, sized to its 6 bytes
    };
    EXPECT_EQ(m_sent, expected);
}

TEST_F(OutboxTest, AnEmptyPacketOrOneWithoutItsIdSendsNothingAndTakesNoKey) {
    m_outbox.Send(Bytes{});
    m_outbox.SendFixed(Bytes{0x87});
    m_outbox.Send(Bytes{0x87, 0x01});
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0], (Bytes{0x86, 0x01}));
}

TEST_F(OutboxTest, SendInPlaceKeysTheCallersBytes) {
    Bytes packet{0x87, 0x01, 0x05};
    m_outbox.SendInPlace(packet);
    EXPECT_EQ(packet, (Bytes{0x86, 0x01, 0x05}));
    EXPECT_EQ(m_sent, (std::vector<Bytes>{{0x86, 0x01, 0x05}}));
}

TEST_F(OutboxTest, WithoutARecordThePacketGoesToTheConnection) {
    m_outbox.RecordInto(nullptr);
    m_connection.SetBlock(true);
    m_outbox.Send(Bytes{0x87, 0x01, 0, 0, 0, 0});
    EXPECT_TRUE(m_sent.empty());
    // Closed, the connection drops it; the key value is taken all the same.
    EXPECT_EQ(m_connection.GetHoldQueue().GetSize(), 0u);
    m_outbox.RecordInto(&m_sent);
    m_outbox.Send(Bytes{0x87, 0x01});
    EXPECT_EQ(m_sent, (std::vector<Bytes>{{0x85, 0x01}}));  // 0x0187 ^ 2
}

}  // namespace
