// tol_test_peer: a loopback TCP server that plays an account, character or zone
// server from a script of steps, for tests of the connection and the login and
// zone flows.
//
//   TestPeer peer(PeerRole::Account);
//   peer.Start(PeerScript().Expect(0x0064).Send(VariablePacket(0x0069, body)).Close());
//   conn.Connect(peer.Address());  ... poll the client ...
//   ASSERT_TRUE(peer.Finish()) << peer.Failure();
//
// Steps run one after another on the peer's own thread; the first step that needs
// the client accepts it. Incoming packets are framed with the client's packet
// length table after their id is un-keyed: a zone peer un-keys every new connection
// from its start with the seed setting (net/packet_key_seed.h), the others not
// until a KeyIds step.
// Every step waits at most the step time-out (real time) before the script fails.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/connection.h"
#include "net/linear_random.h"
#include "net/packet_key_seed.h"
#include "tools/demo_server_framing.h"

namespace tol::peer {

enum class PeerRole { Account, Character, Zone };

struct PeerPacket {
    uint16_t wireId = 0;         // the id as it arrived
    uint16_t id = 0;             // un-keyed
    std::vector<uint8_t> bytes;  // the whole packet, its id un-keyed
};

using PacketCheck = std::function<bool(const PeerPacket&)>;

class PeerScript {
public:
    // Reads one packet and fails unless its un-keyed id is id (and check, if
    // given, accepts it).
    PeerScript& Expect(uint16_t id, PacketCheck check = {});
    // Writes bytes as they are.
    PeerScript& Send(std::vector<uint8_t> bytes);
    // Writes bytes in pieces cut at the given offsets (ascending). Between pieces
    // the peer waits for TestPeer::Resume when waitForResume is set, else it
    // pauses a few milliseconds so the pieces arrive apart.
    PeerScript& SendSplit(std::vector<uint8_t> bytes, std::vector<size_t> offsets, bool waitForResume = true);
    // Waits for TestPeer::Resume.
    PeerScript& Pause();
    // From here on incoming ids are un-keyed with a generator seeded so.
    PeerScript& KeyIds(ZoneKeySeed seed = ReadZoneKeySeed());
    PeerScript& NoKey();
    // Closes the client's connection.
    PeerScript& Close();
    // Reads (and records) until the client closes.
    PeerScript& ExpectClose();
    // Closes the current connection, if any, and accepts the next one.
    PeerScript& Accept();

private:
    friend class TestPeer;
    enum class Kind { Expect, Send, Pause, Key, NoKey, Close, ExpectClose, Accept };
    struct Step {
        explicit Step(Kind k) : kind(k) {}
        Kind kind;
        uint16_t id = 0;
        PacketCheck check;
        std::vector<uint8_t> bytes;
        std::vector<size_t> offsets;
        bool waitForResume = false;
        ZoneKeySeed seed;
    };
    PeerScript& Add(Step step);

    std::vector<Step> m_steps;
};

class TestPeer {
public:
    explicit TestPeer(PeerRole role = PeerRole::Account);
    ~TestPeer();
    TestPeer(const TestPeer&) = delete;
    TestPeer& operator=(const TestPeer&) = delete;

    bool Listening() const { return m_listen >= 0; }
    uint16_t Port() const { return m_port; }
    ServerAddr Address() const { return MakeServerAddr("127.0.0.1", m_port); }

    void SetStepTimeout(uint32_t ms) { m_stepTimeoutMs = ms; }
    // Runs the script on the peer's thread (one script at a time).
    void Start(PeerScript script);
    // Lets a Pause or a split send go on.
    void Resume();
    // Waits up to timeoutMs for the script to end; true when every step passed.
    bool Finish(uint32_t timeoutMs = 5000);
    // True once the script has ended (passed or failed).
    bool Done() const;
    std::string Failure() const;
    // Every packet read so far, in order.
    std::vector<PeerPacket> Received() const;

private:
    void Run(std::vector<PeerScript::Step> steps);
    bool RunStep(const PeerScript::Step& step);
    bool EnsureClient();
    bool AcceptClient();
    void CloseClient();
    bool WriteAll(const uint8_t* data, size_t n);
    bool WaitResume();
    // 1 packet read, 0 the client closed, -1 failure (time-out or malformed).
    int ReadPacket(PeerPacket& out);
    bool Fill();
    void Fail(std::string why);
    bool StopRequested() const;

    PeerRole m_role;
    int m_listen = -1;
    int m_client = -1;
    uint16_t m_port = 0;
    uint32_t m_stepTimeoutMs = 5000;
    uint64_t m_deadline = 0;

    std::optional<ZoneKeySeed> m_zoneSeed;  // zone role: the seed setting
    tools::ClientPacketFramer m_framer;

    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    bool m_stop = false;
    uint32_t m_resumes = 0;
    uint32_t m_resumesTaken = 0;
    std::string m_failure;
    std::vector<PeerPacket> m_received;
};

// A variable-length packet: id, total length (declaredLength when given, which
// may lie), body.
std::vector<uint8_t> VariablePacket(uint16_t id, const std::vector<uint8_t>& body,
                                    std::optional<uint16_t> declaredLength = std::nullopt);
// A fixed-length packet: id, then body, zero-padded to the table's length.
std::vector<uint8_t> FixedPacket(uint16_t id, const std::vector<uint8_t>& body = {});

}  // namespace tol::peer
