// The connection against the scripted test peer on loopback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "app/app_seams.h"
#include "app/globals.h"
#include "net/outbox.h"
#include "net/linear_random.h"
#include "net/packet_key_seed.h"
#include "net/reassembly_packet_mgr.h"
#include "net/tol_connection.h"
#include "platform/net/socket.h"
#include "platform/os/clock.h"
#include "platform/os/registry.h"
#include "tests/peer/test_peer.h"
#include "tests/support/box_recorder.h"
#include "tests/support/restore_guard.h"

namespace {

using namespace tol::peer;
using Bytes = std::vector<uint8_t>;

// Polls the client until pred holds; the peer runs on its own thread, so this
// waits in real time (a safety limit, not a measurement).
bool PumpUntil(CConnection& c, const std::function<bool()>& pred, int limitMs = 3000) {
    // The limit runs on the real steady clock, since the fixture puts tol::os on a fake clock that
    // moves only when a test advances it.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (std::chrono::steady_clock::now() < end) {
        // Poll's result is ignored, so a failed step does not end the wait; some tests wait for
        // exactly that close.
        c.Poll();
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last look without another poll: a condition that came true during the final sleep still
    // counts.
    return pred();
}

// A fresh packet is built for each call because SendPacket writes the keyed id back into the
// buffer it is given; sending one buffer twice would key its id twice.
void Send(CTolConnection& c, uint16_t id) {
    Bytes p = FixedPacket(id);
    CPacketOutbox(c).SendPacket(static_cast<int>(p.size()), p.data());
}

// Gives each test a stopped clock, its own packet reassembly manager and a newly seeded packet
// key, so that no test depends on the one before it.
class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        tol::os::SetFakeClock(100000);
        ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
        // The packet key lives outside the connection, so a seed set by an earlier test would
        // otherwise carry over into this one.
        SeedPacketKey(0, 0, 0);
    }
    void TearDown() override {
        CReassemblyPacketMgr::DestroyInstance();
        tol::os::ClearFakeClock();
    }

    // Must stay declared above m_boxes: members are built in declaration order, and m_boxes is a
    // reference into this recorder.
    tol::test::BoxRecorder m_recorder;
    std::vector<std::string>& m_boxes = m_recorder.boxes;
};

// A blocked connection parks outgoing packets in the hold queue rather than the send queue. The
// peer's script lists the ids in sending order, so a packet that overtakes another on release
// makes Finish fail.
TEST_F(ConnectionTest, HeldPacketsLeaveInOrderWhenTheBlockClears) {
    TestPeer peer(PeerRole::Account);
    peer.Start(PeerScript().Expect(0x0187).Expect(0x0066).Expect(0x0067));
    CTolConnection c;
    ASSERT_TRUE(c.Connect(peer.Address()));
    c.SetBlock(true);
    Send(c, 0x0187);
    Send(c, 0x0066);
    Send(c, 0x0067);
    // The three packets are 6, 3 and 37 bytes long, so 46 bytes wait here and none have reached
    // the send queue.
    EXPECT_EQ(c.GetHoldQueue().GetSize(), 6u + 3u + 37u);
    EXPECT_EQ(c.GetSendQueue().GetSize(), 0u);
    for (int i = 0; i < 20; ++i) c.Poll();
    EXPECT_TRUE(peer.Received().empty());

    // The hold queue must be empty as soon as the block clears, before any poll runs.
    c.SetBlock(false);
    EXPECT_EQ(c.GetHoldQueue().GetSize(), 0u);
    EXPECT_TRUE(PumpUntil(c, [&] { return peer.Done(); }));
    ASSERT_TRUE(peer.Finish()) << peer.Failure();
}

TEST_F(ConnectionTest, IdsLeaveUnkeyedUntilSeededThenKeyedInSequence) {
    const ZoneKeySeed seed{0x12345678, 1103515245, 12345};
    TestPeer peer(PeerRole::Character);
    // KeyIds stands after the second packet, at the same place where the client seeds below. If
    // the two points differed, the peer would read the ids with the wrong key.
    peer.Start(PeerScript().Expect(0x0065).Expect(0x0187).KeyIds(seed).Expect(0x0066).Expect(0x0187).Expect(0x0067));
    CTolConnection c;
    ASSERT_TRUE(c.Connect(peer.Address()));
    Send(c, 0x0065);
    Send(c, 0x0187);
    // No poll has run since Connect, so the first two packets may still be queued. They must leave
    // unkeyed all the same: a key is applied when a packet is handed to SendPacket, not when its
    // bytes go out.
    SeedPacketKey(seed.state, seed.multiplier, seed.increment);
    Send(c, 0x0066);
    Send(c, 0x0187);
    Send(c, 0x0067);
    EXPECT_TRUE(PumpUntil(c, [&] { return peer.Done(); }));
    ASSERT_TRUE(peer.Finish()) << peer.Failure();

    auto got = peer.Received();
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].wireId, 0x0065);
    EXPECT_EQ(got[1].wireId, 0x0187);
    // Repeats the key sequence by hand: each packet steps the state once, modulo 2^32, and takes
    // bits 16 to 30. The first step turns 0x12345678 into 0x0B719151, so the key is 0x0B71 and id
    // 0x0066 travels as 0x0B17. The second 0x0187 gets a key of its own from the next step.
    uint32_t state = seed.state;
    for (size_t i = 2; i < got.size(); ++i) {
        state = state * seed.multiplier + seed.increment;
        const uint16_t key = (state >> 16) & 0x7FFF;
        EXPECT_EQ(got[i].wireId, got[i].id ^ key) << i;
        // The key has 15 bits, so the top bit of an id passes unchanged.
        EXPECT_EQ((got[i].wireId ^ got[i].id) & 0x8000, 0);
    }
}

// Client and peer both have to arrive at the key sequence from the registry setting. The script
// has no KeyIds step, so the Zone role must unkey the ids by itself.
TEST_F(ConnectionTest, ZonePeerUnkeysWithTheSameSetting) {
    tol::os::RegKey key;
    ASSERT_TRUE(key.Create(tol::os::Hive::CurrentUser, kZoneKeySeedRegKey));
    // Written before the peer is built and before SeedZonePacketKey runs, so both can find it.
    // Only the state is set here, not the multiplier or the increment.
    ASSERT_TRUE(key.SetDword(kZoneKeyStateValue, 0xCAFEF00D));
    TestPeer peer(PeerRole::Zone);
    peer.Start(PeerScript().Expect(0x0889).Expect(0x0187).Expect(0x0187));
    CTolConnection c;
    ASSERT_TRUE(c.Connect(peer.Address()));
    SeedZonePacketKey();
    Send(c, 0x0889);
    Send(c, 0x0187);
    Send(c, 0x0187);
    EXPECT_TRUE(PumpUntil(c, [&] { return peer.Done(); }));
    EXPECT_TRUE(peer.Finish()) << peer.Failure();
    // Removes the setting again, so later tests that use a Zone peer do not start from this state.
    tol::os::RegDeleteTree(tol::os::Hive::CurrentUser, kZoneKeySeedRegKey);
}

TEST_F(ConnectionTest, ZonePeerKeysEachNewConnectionFromTheSeed) {
    TestPeer peer(PeerRole::Zone);
    peer.Start(PeerScript().Expect(0x0889).Expect(0x0187).Accept().Expect(0x0889));
    CTolConnection c;
    // The same connection object connects twice, and each round seeds anew. The first round also
    // sends 0x0187, which moves the key sequence on; without the new seed, the second 0x0889 would
    // get the third key instead of the first.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(c.Connect(peer.Address()));
        SeedZonePacketKey();
        Send(c, 0x0889);
        if (round == 0) Send(c, 0x0187);
        // Both waits matter before the next Connect: the queue must have drained and the peer must
        // have read this round's packets, or the reconnect could cut them off.
        ASSERT_TRUE(PumpUntil(c, [&] { return c.GetSendQueue().GetSize() == 0; }));
        ASSERT_TRUE(PumpUntil(c, [&] { return peer.Received().size() == (round == 0 ? 2u : 3u) || peer.Done(); }));
    }
    EXPECT_TRUE(peer.Finish()) << peer.Failure();
    auto got = peer.Received();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].wireId, got[2].wireId);  // same seed, first key of each connection
}

struct NotBeforeCase {
    uint32_t now;
    uint32_t delay;
};

// The clock is moved by hand, so the test can stop exactly on the limit and then one tick past it.
TEST_F(ConnectionTest, SendNotBeforeHoldsBytesUntilTheClockPassesIt) {
    const NotBeforeCase cases[] = {{100000, 1000}, {0xFFFFFF00u, 0x200}};  // the second wraps
    for (const auto& nb : cases) {
        SCOPED_TRACE(nb.now);
        tol::os::SetFakeClock(nb.now);
        TestPeer peer(PeerRole::Account);
        peer.Start(PeerScript().Expect(0x0187));
        CTolConnection c;
        ASSERT_TRUE(c.Connect(peer.Address()));
        // In the second case 0xFFFFFF00 + 0x200 wraps to 0x100. A plain "now > limit" would be
        // true at once and release the packet early, so the comparison has to work across the
        // wrap.
        c.SetSendNotBefore(nb.now + nb.delay);
        Send(c, 0x0187);
        // Real time passes here but the fake clock stands still, so the 6 bytes must stay queued
        // however often the client polls.
        for (int i = 0; i < 30; ++i) {
            c.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(c.GetSendQueue().GetSize(), 6u);
        tol::os::AdvanceFakeClock(nb.delay);  // now == the time: still held
        for (int i = 0; i < 10; ++i) c.Poll();
        EXPECT_EQ(c.GetSendQueue().GetSize(), 6u);
        EXPECT_TRUE(peer.Received().empty());
        // One tick beyond the limit is the first moment at which the bytes may leave.
        tol::os::AdvanceFakeClock(1);
        EXPECT_TRUE(PumpUntil(c, [&] { return peer.Done(); }));
        EXPECT_TRUE(peer.Finish()) << peer.Failure();
        EXPECT_EQ(c.GetSendQueue().GetSize(), 0u);
    }
}

// The peer sends one packet and closes at once. The close must not throw away bytes that were
// already received, since they may be the server's last message.
TEST_F(ConnectionTest, PeerCloseIsReportedOnceAndReceivedBytesStayReadable) {
    TestPeer peer(PeerRole::Account);
    peer.Start(PeerScript().Send(FixedPacket(0x0081, {5})).Close());
    CTolConnection c;
    ASSERT_TRUE(c.Connect(peer.Address()));
    bool failed = false;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!failed && std::chrono::steady_clock::now() < end) {
        // The loop stops at the first false, because a failure is reported by one Poll only; the
        // check after it expects true from the closed connection.
        failed = !c.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(failed);
    EXPECT_FALSE(c.IsOpen());
    EXPECT_TRUE(c.Poll());
    EXPECT_TRUE(peer.Finish()) << peer.Failure();

    std::vector<uint8_t> buffer(kPacketBufferSize);
    ASSERT_TRUE(c.RecvPacket(buffer.data(), buffer.size()));
    EXPECT_EQ(GetPacketId(buffer.data()), 0x0081);
    // The id takes the first two bytes, so the 5 given as the body stands at offset 2.
    EXPECT_EQ(buffer[2], 5);
    Send(c, 0x0187);  // closed: dropped
    EXPECT_EQ(c.GetSendQueue().GetSize(), 0u);
}

// A connection whose socket the test can size and look into.
class OpenConnection : public CTolConnection {
public:
    // m_socket is not public, so the class is derived to hand it out for setsockopt and ioctl. The
    // connection still owns it, and callers must not close it.
    int Socket() const { return m_socket; }
};

// Bytes the kernel holds for a socket to read.
int Readable(int s) {
    // FIONREAD counts the unread bytes without taking them. The -1 on failure can never equal a
    // burst size, so a failed call also fails the comparison.
    int n = 0;
    return ::ioctl(s, FIONREAD, &n) == 0 ? n : -1;
}

// A listener on a free loopback port; -1 when the host gives none.
int ListenOnLoopback(uint16_t& port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) return -1;
    // Zero-initialising leaves the port 0, which asks the kernel to pick a free one; getsockname
    // then tells which it was.
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t atLen = sizeof at;
    // A failure in any of the three calls closes the socket before returning, so the caller has a
    // descriptor to close only when the result is not -1.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &atLen) != 0) {
        ::close(listener);
        return -1;
    }
    port = ntohs(at.sin_port);
    return listener;
}

TEST_F(ConnectionTest, OneReceiveStepDrainsTheSocketUpToItsBoundInOrder) {
    // Numbered packets of 100 bytes, none cut by the bound: less than one step, a
    // little over one, and a 1 MB burst, which one step takes whole.
    constexpr size_t kPacket = 100;
    struct Case {
        const char* label;
        size_t packets;
    };
    // The counts follow kRecvStepLimit, so the cases keep their meaning when it changes. The
    // division rounds down to whole packets: 1048576 / 100 gives 10485 packets, or 1048500 bytes.
    const Case cases[] = {
        {"half a step", kRecvStepLimit / 2 / kPacket},
        {"a step and a quarter", (kRecvStepLimit + kRecvStepLimit / 4) / kPacket},
        {"1 MB", (size_t{1} << 20) / kPacket},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.label);
        uint16_t port = 0;
        const int listener = ListenOnLoopback(port);
        ASSERT_GE(listener, 0);

        OpenConnection c;
        ASSERT_TRUE(c.Connect(MakeServerAddr("127.0.0.1", port)));
        // Room for the whole burst, so the kernel holds more than one step takes.
        const int room = 4 << 20;
        // Has to happen before the writer starts: the wait below needs the entire burst unread in
        // the kernel at one time.
        ASSERT_EQ(::setsockopt(c.Socket(), SOL_SOCKET, SO_RCVBUF, &room, sizeof room), 0);
        // Accepting after Connect works because the kernel completes the handshake from the listen
        // backlog. One connection is all a case needs, so the listener can go.
        const int server = ::accept(listener, nullptr, nullptr);
        ::close(listener);
        ASSERT_GE(server, 0);

        Bytes burst;
        for (uint32_t i = 0; i < tc.packets; ++i) {
            // VariablePacket puts a 4-byte header of id and length in front, which brings the
            // packet to 100 bytes and the running number to offset 4.
            Bytes body(kPacket - 4, 0);
            std::memcpy(body.data(), &i, sizeof i);
            const Bytes p = VariablePacket(0x009A, body);
            ASSERT_EQ(p.size(), kPacket);
            burst.insert(burst.end(), p.begin(), p.end());
        }
        // This socket blocks, so a full buffer would stop the sender; on its own thread it cannot
        // hold up the test. A send may take only part of the data, hence the loop.
        std::thread writer([&] {
            for (size_t sent = 0; sent < burst.size();) {
                const ssize_t n = ::send(server, burst.data() + sent, burst.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
        });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Nothing polls the client during this wait, so the receive queue is still empty when the
        // steps are measured.
        while (Readable(c.Socket()) < static_cast<int>(burst.size()) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Joined before the ASSERT, which leaves the function on failure: destroying a thread that
        // is still joinable terminates the program.
        writer.join();
        ASSERT_EQ(Readable(c.Socket()), static_cast<int>(burst.size()));

        // Each step takes what the socket holds, up to the bound, and leaves the rest there.
        for (size_t taken = 0; taken < burst.size();) {
            EXPECT_TRUE(c.Poll());
            // With a limit L and a burst of 1.25 L, the first poll takes L and the second the
            // remaining L / 4. The queue and the kernel are both checked, so each byte is in one
            // place or the other.
            const size_t step = std::min(kRecvStepLimit, burst.size() - taken);
            taken += step;
            ASSERT_EQ(c.GetRecvQueue().GetSize(), taken);
            ASSERT_EQ(Readable(c.Socket()), static_cast<int>(burst.size() - taken));
        }
        std::vector<uint8_t> buffer(kPacketBufferSize);
        // The queue was filled over one or more steps; the running numbers show that no packet was
        // lost, doubled or reordered where one step ends and the next begins.
        for (uint32_t i = 0; i < tc.packets; ++i) {
            ASSERT_TRUE(c.RecvPacket(buffer.data(), buffer.size())) << i;
            uint32_t seen = 0;
            std::memcpy(&seen, buffer.data() + 4, sizeof seen);
            ASSERT_EQ(seen, i);
        }
        EXPECT_FALSE(c.RecvPacket(buffer.data(), buffer.size()));

        ::close(server);
        // Closing the server's end must reach the client through polling alone.
        EXPECT_TRUE(PumpUntil(c, [&] { return !c.IsOpen(); }));
    }
}

// A server that writes faster than the client reads gets only a bounded buffer's worth
// ahead: what the kernel holds unread is what the client is late by.
TEST_F(ConnectionTest, ASocketHoldsAtMostItsBoundedBufferOfABurst) {
    uint16_t port = 0;
    const int listener = ListenOnLoopback(port);
    ASSERT_GE(listener, 0);

    OpenConnection c;
    ASSERT_TRUE(c.Connect(MakeServerAddr("127.0.0.1", port)));
    // Linux keeps twice what is asked, for its own book-keeping.
    const int kept = tol::net::ReceiveBufferSize(c.Socket());
    // The range allows both a system that reports the size as asked and one that reports it
    // doubled.
    EXPECT_GE(kept, kRecvBufferBytes);
    EXPECT_LE(kept, 2 * kRecvBufferBytes);
    const int server = ::accept(listener, nullptr, nullptr);
    ::close(listener);
    ASSERT_GE(server, 0);
    // Non-blocking, because the client never reads: once both buffers are full, a blocking send
    // would hang the test.
    ASSERT_EQ(::fcntl(server, F_SETFL, ::fcntl(server, F_GETFL, 0) | O_NONBLOCK), 0);

    // Megabytes go out until the server's own buffer is full too; the client reads none.
    const std::vector<uint8_t> chunk(64 * 1024, 0x5A);
    size_t sent = 0;
    // Any progress resets idle, so the loop ends after 50 failed sends in a row, at least 100 ms
    // without movement. The 16 MB cap ends it even if the buffers keep taking data.
    for (int idle = 0; idle < 50 && sent < (size_t{16} << 20);) {
        const ssize_t n = ::send(server, chunk.data(), chunk.size(), MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            idle = 0;
        } else {
            ++idle;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // More was sent than the client's buffer holds, so a small unread count below comes from the
    // bound and not from too little data.
    EXPECT_GT(sent, static_cast<size_t>(kept));
    EXPECT_GT(Readable(c.Socket()), 0);
    EXPECT_LE(Readable(c.Socket()), 2 * kRecvBufferBytes);
    ::close(server);
}

TEST_F(ConnectionTest, SplitWritesFrameOnceAfterTheLastPiece) {
    const Bytes packet = VariablePacket(0x009A, Bytes(75, 'm'));
    TestPeer peer(PeerRole::Account);
    // The peer pauses after 3 and after 43 bytes until Resume is called. The packet is 4 + 75 = 79
    // bytes, so the first cut falls inside the header's length field and the second inside the
    // body.
    peer.Start(PeerScript().SendSplit(packet, {3, 43}).Send(FixedPacket(0x007D)).ExpectClose());
    CTolConnection c;
    ASSERT_TRUE(c.Connect(peer.Address()));
    std::vector<uint8_t> buffer(kPacketBufferSize);
    const size_t marks[] = {3, 43};
    for (size_t mark : marks) {
        ASSERT_TRUE(PumpUntil(c, [&] { return c.GetRecvQueue().GetSize() == mark; }));
        EXPECT_FALSE(c.RecvPacket(buffer.data(), buffer.size()));
        // An incomplete packet must stay in the queue untouched, or the later pieces would have
        // nothing to join.
        EXPECT_EQ(c.GetRecvQueue().GetSize(), mark);
        peer.Resume();
    }
    // 79 bytes of the split packet plus the 2 of 0x007D.
    ASSERT_TRUE(PumpUntil(c, [&] { return c.GetRecvQueue().GetSize() == 81; }));
    ASSERT_TRUE(c.RecvPacket(buffer.data(), buffer.size()));
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 79), packet);
    ASSERT_TRUE(c.RecvPacket(buffer.data(), buffer.size()));
    EXPECT_EQ(GetPacketId(buffer.data()), 0x007D);
    EXPECT_FALSE(c.RecvPacket(buffer.data(), buffer.size()));
    // The script ends with ExpectClose, so the client has to hang up before Finish.
    c.Disconnect();
    EXPECT_TRUE(peer.Finish()) << peer.Failure();
}

TEST_F(ConnectionTest, HostileLengthFromThePeerClosesTheConnection) {
    TestPeer peer(PeerRole::Zone);
    // The header declares 30000 bytes but only 4 + 20 = 24 are sent. A client that believed the
    // length would wait for the rest; this one has to refuse it and close.
    peer.Start(PeerScript().Send(VariablePacket(0x009A, Bytes(20, 'h'), 30000)).ExpectClose());
    CTolConnection c;
    ASSERT_TRUE(c.Connect(peer.Address()));
    std::vector<uint8_t> buffer(kPacketBufferSize);
    ASSERT_TRUE(PumpUntil(c, [&] { return c.GetRecvQueue().GetSize() == 24; }));
    EXPECT_FALSE(c.RecvPacket(buffer.data(), buffer.size()));
    EXPECT_FALSE(c.IsOpen());
    EXPECT_EQ(c.GetRecvQueue().GetSize(), 0u);
    // The close happened inside RecvPacket, yet the next Poll still reports it, once, so a caller
    // that watches only Poll learns of it too.
    EXPECT_FALSE(c.Poll());
    EXPECT_TRUE(c.Poll());
    EXPECT_TRUE(peer.Finish()) << peer.Failure();
}

TEST_F(ConnectionTest, SendPacketKeysTheCallersBufferAlsoWhenDropped) {
    // Each step adds 65536 to the state, so bits 16 and up simply count.
    SeedPacketKey(0, 1, 65536);  // keys 1, 2, 3, ...
    CTolConnection closed;
    Bytes p = FixedPacket(0x0187);
    CPacketOutbox(closed).SendPacket(static_cast<int>(p.size()), p.data());
    // A closed connection sends nothing, but the id is still keyed in place and the key used up:
    // the first becomes 0x0186, and the second packet gets key 2 and becomes 0x0185.
    EXPECT_EQ(GetPacketId(p.data()), 0x0187 ^ 1);
    Bytes q = FixedPacket(0x0187);
    CPacketOutbox(closed).SendPacket(static_cast<int>(q.size()), q.data());
    EXPECT_EQ(GetPacketId(q.data()), 0x0187 ^ 2);
}

TEST_F(ConnectionTest, ConnectFailures) {
    CTolConnection c;
    c.Disconnect();  // nothing connected: harmless
    EXPECT_FALSE(c.GetError());

    // An injected fault stays on until it is switched off, so each one is cleared before the next
    // step. A socket that cannot be opened fails without a message box, while a failed switch to
    // non-blocking mode shows one.
    tol::net::InjectSocketFault(tol::net::SocketFault::OpenSocket, true);
    EXPECT_FALSE(c.Connect(MakeServerAddr("127.0.0.1", 9)));
    tol::net::InjectSocketFault(tol::net::SocketFault::OpenSocket, false);
    EXPECT_TRUE(m_boxes.empty());

    tol::net::InjectSocketFault(tol::net::SocketFault::NonBlocking, true);
    EXPECT_FALSE(c.Connect(MakeServerAddr("127.0.0.1", 9)));
    tol::net::InjectSocketFault(tol::net::SocketFault::NonBlocking, false);
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"Error: Failed to setup select mode"}));
    EXPECT_FALSE(c.IsOpen());

    // Nobody listens on a freed port: the refusal shows at once or at a poll.
    uint16_t port;
    {
        // Its destructor runs at the end of this block and frees the port just read.
        TestPeer gone;
        port = gone.Port();
    }
    // A non-blocking connect may be refused at once or appear to start and fail later, so both
    // outcomes are accepted. In either case the connection must end up closed.
    if (c.Connect(MakeServerAddr("127.0.0.1", port))) {
        bool failed = false;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!failed && std::chrono::steady_clock::now() < end) {
            Send(c, 0x0187);
            failed = !c.Poll();
        }
        EXPECT_TRUE(failed);
    }
    EXPECT_FALSE(c.IsOpen());
}

// Poll reports a failure once and then returns true again. PollAndFlagError has to keep it: the
// flag stays set over later calls until Disconnect clears it.
TEST_F(ConnectionTest, PollAndFlagErrorKeepsTheResultInTheErrorFlag) {
    TestPeer peer(PeerRole::Account);
    peer.Start(PeerScript().Close());
    CTolConnection c;
    ASSERT_TRUE(c.Connect(peer.Address()));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!c.GetError() && std::chrono::steady_clock::now() < end) {
        c.PollAndFlagError();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(c.GetError());
    EXPECT_FALSE(c.IsOpen());
    c.PollAndFlagError();  // closed: nothing changes
    EXPECT_TRUE(c.GetError());
    c.Disconnect();
    EXPECT_FALSE(c.GetError());
    EXPECT_TRUE(peer.Finish()) << peer.Failure();
}

TEST_F(ConnectionTest, StartupWinsockFailureShowsItsMessage) {
    EXPECT_TRUE(StartupWinsock());
    CleanupWinsock();
    EXPECT_TRUE(m_boxes.empty());
    // A full-screen display goes to the desktop first, so the box can be seen.
    int flips = 0;
    tol::test::RestoreGuard restore(GetAppRenderSeam());
    // Flips go into the same list as the boxes, so the comparison below also proves their order:
    // the flip has to come before the message.
    GetAppRenderSeam().flipToGdiSurface = [&] { m_boxes.push_back("flip " + std::to_string(++flips)); };
    tol::net::InjectSocketFault(tol::net::SocketFault::Startup, true);
    EXPECT_FALSE(StartupWinsock());
    tol::net::InjectSocketFault(tol::net::SocketFault::Startup, false);
    // The replaced function refers to locals of this test, so the seam gets its own function back
    // before they go.
    restore.RestoreNow();
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"flip 1", "Error: Failed to load Winsock library!"}));
}

TEST_F(ConnectionTest, TheOneConnectionObject) {
    EXPECT_NE(GetTolConnection(), nullptr);
    EXPECT_EQ(GetTolConnection(), GetTolConnection());
    GetTolConnection()->Disconnect();
}

TEST(HostAddresses, TextsHaveTheirPacketFormat) {
    std::string ip;
    // A host may have no address to give, so the format is checked only when the call succeeds.
    if (tol::net::LocalHostAddressText(ip)) {
        EXPECT_NE(tol::net::InetAddr(ip.c_str()), tol::net::kInaddrNone);
        EXPECT_LE(ip.size(), 15u);
    }
    std::string mac;
    if (tol::net::AdapterAddressText(mac)) {
        ASSERT_EQ(mac.size(), 17u);
        // Six pairs of digits and five separators make 17 characters, with the separators at 2, 5,
        // 8, 11 and 14.
        for (size_t i = 2; i < 17; i += 3) EXPECT_EQ(mac[i], '-');
    }
    EXPECT_EQ(tol::net::InetNtoa(tol::net::InetAddr("10.1.2.3")), "10.1.2.3");
}

}  // namespace
