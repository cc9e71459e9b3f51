// Framing on the receive queue, fed without a socket.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "net/outbox.h"
#include "net/packet_trace.h"
#include "net/tol_connection.h"
#include "tests/peer/test_peer.h"

namespace {

using tol::peer::FixedPacket;
using tol::peer::VariablePacket;
using Bytes = std::vector<uint8_t>;

// The first argument is a copy, so the caller's bytes stay as they were and calls can be nested.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The end is exclusive, so slices 0 to 3 and 3 to 43 join without a gap or an overlap.
Bytes Slice(const Bytes& b, size_t from, size_t to) { return Bytes(b.begin() + from, b.begin() + to); }

// 0x009A (broadcast text) is variable with a minimum of 4.
const Bytes kVar79 = VariablePacket(0x009A, Bytes(75, 'x'));

// One stream cut into chunks as a socket might deliver it. packetsAfterChunk needs one entry for
// each chunk, empty where no packet is complete yet, because the test reads it by the chunk's
// index.
struct FramingCase {
    std::string name;
    std::vector<Bytes> chunks;
    std::vector<std::vector<size_t>> packetsAfterChunk;  // lengths framed after each chunk
    bool protocolError = false;
};
// The case's own label names it in test lists, not its bytes.
void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.name; }

class Framing : public ::testing::TestWithParam<FramingCase> {};

TEST_P(Framing, FramesWholePacketsOnly) {
    const FramingCase& c = GetParam();
    CTolConnection conn;
    std::vector<uint8_t> buffer(kPacketBufferSize);
    for (size_t i = 0; i < c.chunks.size(); ++i) {
        conn.GetRecvQueue().Append(c.chunks[i].size(), c.chunks[i].data());
        std::vector<size_t> framed;
        // RecvPacket returns no length, so the length of each packet is taken from how far the
        // queue shrinks.
        size_t before = conn.GetRecvQueue().GetSize();
        while (conn.RecvPacket(buffer.data(), buffer.size())) {
            size_t after = conn.GetRecvQueue().GetSize();
            framed.push_back(before - after);
            before = after;
        }
        EXPECT_EQ(framed, c.packetsAfterChunk[i]) << "after chunk " << i;
    }
    if (c.protocolError) {
        // After a bad length there is no telling where the next packet starts, so everything
        // queued is dropped, not just the one packet.
        EXPECT_EQ(conn.GetRecvQueue().GetSize(), 0u);
        EXPECT_FALSE(conn.Poll());  // reported once, like a failed step
        EXPECT_TRUE(conn.Poll());
    } else {
        EXPECT_TRUE(conn.Poll());
    }
}

// The packet really has 4 + 8 = 12 bytes whatever length it declares, so a length other than 12 is
// a lie to the reader.
Bytes WithLength(uint16_t id, uint16_t declared) { return VariablePacket(id, Bytes(8, 1), declared); }

// Lengths below the 4-byte header, and one far beyond the buffer, must end the stream instead of
// leaving it waiting. BelowTableMinimum supplies 12 + 40 = 52 bytes for a declared 46, so missing
// bytes cannot be the reason for its refusal. GoodThenHostile still yields its first 6 bytes,
// because the error counts only once the reader reaches it.
INSTANTIATE_TEST_SUITE_P(
    Table, Framing,
    ::testing::Values(
        FramingCase{"OneByte", {{0x7D}}, {{}}}, FramingCase{"FixedOfTwo", {{0x7D, 0x00}}, {{2}}},
        FramingCase{"VariableSplit3And40And36",
                    {Slice(kVar79, 0, 3), Slice(kVar79, 3, 43), Slice(kVar79, 43, 79)},
                    {{}, {}, {79}}},
        FramingCase{"TwoInOneStep", {Concat(FixedPacket(0x0187), kVar79)}, {{6, 79}}},
        FramingCase{"FixedSplitInsideTheId", {{0x87}, {0x01, 1, 2, 3, 4}}, {{}, {6}}},
        FramingCase{"UnknownIdFramedByItsLength", {WithLength(0x0001, 12)}, {{12}}},
        FramingCase{"NotInTableButSizedForSenders", {WithLength(0x02BF, 12)}, {{12}}},
        FramingCase{"DeclaredThree", {WithLength(0x009A, 3)}, {{}}, true},
        FramingCase{"DeclaredZero", {WithLength(0x0001, 0)}, {{}}, true},
        FramingCase{"Declared30000", {WithLength(0x009A, 30000)}, {{}}, true},
        FramingCase{"BelowTableMinimum", {Concat(WithLength(0x0069, 46), Bytes(40, 0))}, {{}}, true},
        FramingCase{
            "ExactlyTheBuffer", {VariablePacket(0x009A, Bytes(kPacketBufferSize - 4, 'y'))}, {{kPacketBufferSize}}},
        FramingCase{"GoodThenHostile", {Concat(FixedPacket(0x0187), WithLength(0x009A, 2))}, {{6}}, true}),
    [](const auto& info) { return info.param.name; });

TEST(FramingBuffer, PacketLongerThanTheCallersBufferIsNeverCopied) {
    CTolConnection conn;
    // 4 + 196 = 200 bytes, twice the size of the buffer offered below.
    Bytes p = VariablePacket(0x009A, Bytes(196, 'z'));
    conn.GetRecvQueue().Append(p.size(), p.data());
    std::vector<uint8_t> small(100);  // asan catches a write past it
    EXPECT_FALSE(conn.RecvPacket(small.data(), small.size()));
    // The short buffer counts as a failure of the stream, so Poll reports it; the packet is not
    // kept for a second try with a larger buffer.
    EXPECT_FALSE(conn.Poll());
}

// Feeds the same bytes to two connections and reads one by copying and the other in place. Both
// must accept, wait and refuse at the same points.
TEST(FramingInPlace, ViewsAreThePacketsRecvPacketCopies) {
    const Bytes stream =
        Concat(Concat(Concat(FixedPacket(0x0187), kVar79), WithLength(0x0001, 12)), FixedPacket(0x007D));
    CTolConnection copying, viewing;
    std::vector<uint8_t> buffer(kPacketBufferSize);
    // Fed in pieces that split headers, so both wait for the same bytes.
    for (size_t from = 0; from < stream.size(); from += 5) {
        // The stream is 6 + 79 + 12 + 2 = 99 bytes, so the last piece has only 4.
        const size_t n = std::min<size_t>(5, stream.size() - from);
        copying.GetRecvQueue().Append(n, stream.data() + from);
        viewing.GetRecvQueue().Append(n, stream.data() + from);
        for (;;) {
            // Read before TakePacket moves the queue on, so the check below can show that the view
            // points at the queued bytes themselves and not at a copy.
            const uint8_t* queued = viewing.GetRecvQueue().GetReadPtr();
            const CTolConnection::PacketView view = viewing.TakePacket();
            const bool copied = copying.RecvPacket(buffer.data(), buffer.size());
            ASSERT_EQ(static_cast<bool>(view), copied) << "at byte " << from;
            if (!view) break;
            EXPECT_EQ(view.bytes, queued);
            EXPECT_EQ(Bytes(view.bytes, view.bytes + view.length), Bytes(buffer.begin(), buffer.begin() + view.length));
            // Taking a view uses up the packet just as copying does, although its bytes are still
            // read through the pointer.
            EXPECT_EQ(viewing.GetRecvQueue().GetSize(), copying.GetRecvQueue().GetSize());
        }
    }
    EXPECT_EQ(viewing.GetRecvQueue().GetSize(), 0u);

    // A limit below the packet refuses the stream, as a short buffer does.
    viewing.GetRecvQueue().Append(kVar79.size(), kVar79.data());
    // A limit of 78 against a packet of 79.
    EXPECT_FALSE(viewing.TakePacket(kVar79.size() - 1));
    EXPECT_EQ(viewing.GetRecvQueue().GetSize(), 0u);
    EXPECT_FALSE(viewing.Poll());
    const Bytes hostile = WithLength(0x009A, 2);
    viewing.GetRecvQueue().Append(hostile.size(), hostile.data());
    EXPECT_FALSE(viewing.TakePacket());
    // The earlier failure was already reported, so this false belongs to the new one: each refusal
    // gets its own report.
    EXPECT_FALSE(viewing.Poll());
}

TEST(FramingBuffer, RawFourBytesBeforeTheFirstPacket) {
    CTolConnection conn;
    Bytes three = {1, 2, 3};
    conn.GetRecvQueue().Append(3, three.data());
    uint8_t out[4] = {};
    // With the last argument true it is all or nothing: 3 bytes do not fill the 4 asked for, so
    // the result is 0 and the queue keeps them. With false, the next call takes what is there.
    EXPECT_EQ(conn.Recv(out, 4, true), 0);
    EXPECT_EQ(conn.GetRecvQueue().GetSize(), 3u);
    EXPECT_EQ(conn.Recv(out, 4, false), 3);
    EXPECT_EQ(Bytes(out, out + 3), three);
}

// An unknown id means the reader may have lost its place in the stream, so what follows it is
// dropped. Stop is the opposite case: the rest stays queued for a later call.
TEST(Dispatch, UnknownIdEmptiesEveryQueueAndStopReturnsAtOnce) {
    CTolConnection conn;
    Bytes stream = Concat(Concat(FixedPacket(0x0187), WithLength(0x0001, 12)), FixedPacket(0x0081));
    conn.GetRecvQueue().Append(stream.size(), stream.data());
    std::vector<uint8_t> buffer(kPacketBufferSize);
    std::vector<uint16_t> seen;
    std::vector<size_t> lengths;
    int n = DispatchPackets(conn, buffer.data(), buffer.size(), [&](uint16_t id, const uint8_t*, size_t length) {
        seen.push_back(id);
        lengths.push_back(length);
        return id == 0x0001 ? DispatchResult::Unknown : DispatchResult::Handled;
    });
    // The packet with the unknown id counts as dispatched; the third is never shown to the
    // handler.
    EXPECT_EQ(n, 2);
    EXPECT_EQ(seen, (std::vector<uint16_t>{0x0187, 0x0001}));
    EXPECT_EQ(lengths, (std::vector<size_t>{6, 12}));
    EXPECT_EQ(conn.GetRecvQueue().GetSize(), 0u);

    conn.GetRecvQueue().Append(stream.size(), stream.data());
    n = DispatchPackets(conn, buffer.data(), buffer.size(),
                        [&](uint16_t, const uint8_t*, size_t) { return DispatchResult::Stop; });
    EXPECT_EQ(n, 1);
    // Only the first packet, 6 bytes, is gone.
    EXPECT_EQ(conn.GetRecvQueue().GetSize(), stream.size() - 6);
}

TEST(Dispatch, HandlersFindZerosPastAShortPacket) {
    CTolConnection conn;
    // 4 + 2 = 6 bytes, so offset 6 is the first byte after the packet.
    Bytes p = VariablePacket(0x009A, Bytes(2, 'a'));
    conn.GetRecvQueue().Append(p.size(), p.data());
    std::vector<uint8_t> buffer(kPacketBufferSize, 0xEE);  // what an earlier frame left
    bool zeros = false;
    EXPECT_EQ(DispatchPackets(conn, buffer.data(), buffer.size(),
                              [&](uint16_t, const uint8_t* packet, size_t) {
                                  // Both ends of the rest are checked. Without the clearing, a
                                  // handler that reads a field beyond a short packet would find
                                  // 0xEE from earlier use and not zero.
                                  zeros = packet[6] == 0 && packet[kPacketBufferSize - 1] == 0;
                                  return DispatchResult::Handled;
                              }),
              1);
    EXPECT_TRUE(zeros);
}

TEST(Trace, SecretPacketsReachTheSinkWithoutTheirBytes) {
    struct Seen {
        PacketDirection dir;
        uint16_t id;
        size_t length;
        bool hasBytes;
    };
    std::vector<Seen> seen;
    // The sink refers to the local list, so the old one is put back before the checks, any of
    // which might end the test early. Only the presence of bytes is noted, because the pointer
    // need not stay valid after the call.
    PacketTraceSink old = SetPacketTraceSink([&](const TracedPacket& p) {
        seen.push_back({p.direction, p.id, p.length, p.bytes != nullptr});
    });

    CTolConnection conn;  // closed: sent packets are traced, then dropped
    // 2 bytes of id and 52 of body make 54; the trace below reports the packet's fixed length of
    // 55.
    Bytes login = FixedPacket(0x0064, Concat(Bytes(4, 0), Bytes(48, 's')));
    CPacketOutbox(conn).SendPacket(static_cast<int>(login.size()), login.data());
    Bytes token = VariablePacket(0x0825, Bytes(98, 't'));
    CPacketOutbox(conn).SendPacket(static_cast<int>(token.size()), token.data());
    Bytes keepAlive = FixedPacket(0x0187);
    CPacketOutbox(conn).SendPacket(static_cast<int>(keepAlive.size()), keepAlive.data());

    // 4 + 43 = 47 bytes, one more than the length refused for this id in the framing table.
    Bytes accepted = VariablePacket(0x0069, Bytes(43, 'k'));
    Bytes keyed = VariablePacket(0x01DC, Bytes(8, 'p'));
    Bytes plain = VariablePacket(0x009A, Bytes(5, 'b'));
    Bytes in = Concat(Concat(accepted, keyed), plain);
    conn.GetRecvQueue().Append(in.size(), in.data());
    std::vector<uint8_t> buffer(kPacketBufferSize);
    while (conn.RecvPacket(buffer.data(), buffer.size())) {}
    SetPacketTraceSink(old);

    ASSERT_EQ(seen.size(), 6u);
    // Three sent packets, then three received ones, in the order in which they were passed on. In
    // each group only the last may show its bytes.
    const std::pair<uint16_t, bool> expected[] = {{0x0064, false}, {0x0825, false}, {0x0187, true},
                                                  {0x0069, false}, {0x01DC, false}, {0x009A, true}};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].id, expected[i].first) << i;
        EXPECT_EQ(seen[i].hasBytes, expected[i].second) << i;
    }
    // The length is reported even where the bytes are withheld.
    EXPECT_EQ(seen[0].length, 55u);
    EXPECT_EQ(seen[3].dir, PacketDirection::Received);
    EXPECT_TRUE(IsSecretPacket(PacketDirection::Sent, 0x0889));
    EXPECT_TRUE(IsSecretPacket(PacketDirection::Sent, 0x0065));
    // Secrecy depends on the direction as well as the id: 0x0064 is secret when sent but not when
    // received.
    EXPECT_FALSE(IsSecretPacket(PacketDirection::Received, 0x0064));
}

}  // namespace
