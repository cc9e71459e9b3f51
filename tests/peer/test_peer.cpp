/*
 * Plays a scripted server on a loopback socket, so client code can be tested against chosen bytes,
 * cuts and closes. The builder calls append steps to a list; Start moves the list to a thread,
 * where Run passes each step to RunStep until one fails. Incoming bytes pass through the framer to
 * become packets, while outgoing bytes go straight to the socket. The test's thread and the
 * script's thread share the flags, resume counts, failure text and received packets under m_mutex.
 * The client socket, framer and deadline belong to the script's thread while it runs, so set the
 * step time-out before Start.
 */
#include "tests/peer/test_peer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/packet_len_map.h"
#include "net/tol_connection.h"

namespace tol::peer {
namespace {

uint64_t NowMs() {
    using namespace std::chrono;
    // A steady clock, so a change of the system time cannot move a deadline.
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Waiting is sliced so a stop request or the deadline ends it promptly.
constexpr int kSliceMs = 20;

std::string Hex(uint16_t id) {
    // Seven bytes are used: "0x", four digits and the terminator, so 0x69 becomes "0x0069".
    char buf[8];
    std::snprintf(buf, sizeof(buf), "0x%04X", id);
    return buf;
}

}  // namespace

PeerScript& PeerScript::Add(Step step) {
    m_steps.push_back(std::move(step));
    return *this;
}

PeerScript& PeerScript::Expect(uint16_t id, PacketCheck check) {
    Step s(Kind::Expect);
    s.id = id;
    s.check = std::move(check);
    return Add(std::move(s));
}

PeerScript& PeerScript::Send(std::vector<uint8_t> bytes) {
    Step s(Kind::Send);
    s.bytes = std::move(bytes);
    return Add(std::move(s));
}

PeerScript& PeerScript::SendSplit(std::vector<uint8_t> bytes, std::vector<size_t> offsets, bool waitForResume) {
    Step s(Kind::Send);
    s.bytes = std::move(bytes);
    s.offsets = std::move(offsets);
    s.waitForResume = waitForResume;
    return Add(std::move(s));
}

PeerScript& PeerScript::Pause() { return Add(Step(Kind::Pause)); }

PeerScript& PeerScript::KeyIds(ZoneKeySeed seed) {
    Step s(Kind::Key);
    s.seed = seed;
    return Add(std::move(s));
}

PeerScript& PeerScript::NoKey() { return Add(Step(Kind::NoKey)); }

PeerScript& PeerScript::Close() { return Add(Step(Kind::Close)); }

PeerScript& PeerScript::ExpectClose() { return Add(Step(Kind::ExpectClose)); }

PeerScript& PeerScript::Accept() { return Add(Step(Kind::Accept)); }

TestPeer::TestPeer(PeerRole role) : m_role(role) {
    if (m_role == PeerRole::Zone) m_zoneSeed = ReadZoneKeySeed();
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Any failure in here leaves m_listen at -1, which Listening reports and AcceptClient turns
    // into a script failure.
    if (m_listen < 0) return;
    int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one.
    sa.sin_port = 0;
    socklen_t len = sizeof(sa);
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) != 0 || ::listen(m_listen, 4) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        ::close(m_listen);
        m_listen = -1;
        return;
    }
    m_port = ntohs(sa.sin_port);
}

TestPeer::~TestPeer() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_cv.notify_all();
    // The thread must end before the sockets are closed, since it may still be polling them.
    if (m_thread.joinable()) m_thread.join();
    CloseClient();
    if (m_listen >= 0) ::close(m_listen);
}

void TestPeer::Start(PeerScript script) {
    // Waits for the previous script without stopping it, so that its Run cannot set m_done after
    // the reset below. Received packets, resume counts and an open client carry over to the new
    // script.
    if (m_thread.joinable()) m_thread.join();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = false;
        m_stop = false;
        m_failure.clear();
    }
    m_thread = std::thread([this, steps = std::move(script.m_steps)]() mutable { Run(std::move(steps)); });
}

void TestPeer::Resume() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Counted, not flagged, so a Resume that comes before its Pause is not lost: two early
        // calls let two waits pass.
        ++m_resumes;
    }
    m_cv.notify_all();
}

bool TestPeer::Finish(uint32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_done; })) {
        if (m_failure.empty()) m_failure = "script did not finish in time";
        m_stop = true;
        // The script's thread needs m_mutex to notice the stop and to set m_done, so joining with
        // it held would deadlock.
        lock.unlock();
        m_cv.notify_all();
        if (m_thread.joinable()) m_thread.join();
        return false;
    }
    bool ok = m_failure.empty();
    lock.unlock();
    if (m_thread.joinable()) m_thread.join();
    return ok;
}

bool TestPeer::Done() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_done;
}

std::string TestPeer::Failure() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failure;
}

std::vector<PeerPacket> TestPeer::Received() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

void TestPeer::Fail(std::string why) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The first reason wins: a "timed out" from ReadPacket survives the general "step 2 failed"
    // that Run adds afterwards. Takes m_mutex, so never call it with the lock held.
    if (m_failure.empty()) m_failure = std::move(why);
}

bool TestPeer::StopRequested() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stop;
}

void TestPeer::Run(std::vector<PeerScript::Step> steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        // One deadline covers the whole step, including accepting the client and the waits between
        // split pieces.
        m_deadline = NowMs() + m_stepTimeoutMs;
        if (!RunStep(steps[i])) {
            Fail("step " + std::to_string(i) + " failed");
            break;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_cv.notify_all();
}

bool TestPeer::RunStep(const PeerScript::Step& step) {
    using Kind = PeerScript::Kind;
    switch (step.kind) {
    case Kind::Expect: {
        if (!EnsureClient()) return false;
        PeerPacket p;
        int r = ReadPacket(p);
        if (r == 0) Fail("expected " + Hex(step.id) + ", the client closed");
        if (r <= 0) return false;
        if (p.id != step.id) {
            Fail("expected " + Hex(step.id) + ", got " + Hex(p.id));
            return false;
        }
        if (step.check && !step.check(p)) {
            Fail("packet " + Hex(p.id) + " refused by its check");
            return false;
        }
        return true;
    }
    case Kind::Send: {
        if (!EnsureClient()) return false;
        size_t from = 0;
        for (size_t cut : step.offsets) {
            // Offsets that do not advance or that reach the end are skipped: 10 bytes with offsets
            // 4, 4 and 12 go out as 4 and then 6.
            if (cut <= from || cut >= step.bytes.size()) continue;
            if (!WriteAll(step.bytes.data() + from, cut - from)) return false;
            from = cut;
            if (step.waitForResume) {
                if (!WaitResume()) return false;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        return WriteAll(step.bytes.data() + from, step.bytes.size() - from);
    }
    case Kind::Pause: return WaitResume();
    // Neither key step accepts a client, and AcceptClient resets the framer, so place them after a
    // step that has accepted one.
    case Kind::Key: m_framer.Key(step.seed); return true;
    case Kind::NoKey: m_framer.NoKey(); return true;
    case Kind::Close:
        if (!EnsureClient()) return false;
        CloseClient();
        return true;
    case Kind::ExpectClose: {
        if (!EnsureClient()) return false;
        // Packets that arrive before the close are not failures; ReadPacket records them for
        // Received.
        for (;;) {
            PeerPacket p;
            int r = ReadPacket(p);
            if (r == 0) {
                CloseClient();
                return true;
            }
            if (r < 0) return false;
        }
    }
    case Kind::Accept: CloseClient(); return AcceptClient();
    }
    return false;
}

bool TestPeer::EnsureClient() { return m_client >= 0 || AcceptClient(); }

bool TestPeer::AcceptClient() {
    if (m_listen < 0) {
        Fail("not listening");
        return false;
    }
    while (!StopRequested()) {
        if (NowMs() >= m_deadline) {
            Fail("no client connected");
            return false;
        }
        pollfd p{m_listen, POLLIN, 0};
        // Zero is an elapsed slice and a negative result an error such as an interrupted call;
        // both go back to the stop and deadline checks.
        if (::poll(&p, 1, kSliceMs) <= 0) continue;
        int c = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) continue;
        // Without TCP_NODELAY the system could hold back a small piece and send it joined to the
        // next one.
        int one = 1;
        ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        m_client = c;
        // The client seeds its generator afresh after every connect to a zone server.
        m_framer.Reset(m_zoneSeed);
        return true;
    }
    Fail("stopped");
    return false;
}

void TestPeer::CloseClient() {
    if (m_client >= 0) ::close(m_client);
    // The -1 makes a repeated call harmless and lets the next EnsureClient accept a new
    // connection.
    m_client = -1;
}

bool TestPeer::WriteAll(const uint8_t* data, size_t n) {
    while (n > 0) {
        if (StopRequested() || NowMs() >= m_deadline) {
            Fail("write timed out");
            return false;
        }
        pollfd p{m_client, POLLOUT, 0};
        if (::poll(&p, 1, kSliceMs) <= 0) continue;
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test process. A short write is normal: if 60 of 100 bytes are taken,
        // the loop goes on with the other 40.
        ssize_t w = ::send(m_client, data, n, MSG_NOSIGNAL);
        if (w < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            Fail("write failed");
            return false;
        }
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

bool TestPeer::WaitResume() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The comparison keeps the unsigned subtraction from wrapping to a huge wait once the deadline
    // has passed.
    auto left = std::chrono::milliseconds(m_deadline > NowMs() ? m_deadline - NowMs() : 0);
    // A stop also satisfies the predicate, so m_stop is tested again afterwards. The failure is
    // set directly because Fail would lock m_mutex a second time.
    if (!m_cv.wait_for(lock, left, [this] { return m_stop || m_resumes > m_resumesTaken; }) || m_stop) {
        if (m_failure.empty()) m_failure = "never resumed";
        return false;
    }
    ++m_resumesTaken;
    return true;
}

bool TestPeer::Fill() {
    uint8_t buf[4096];
    ssize_t r = ::recv(m_client, buf, sizeof(buf), 0);
    // An orderly close (0) and a socket error (negative) both count as the client having closed.
    if (r <= 0) return false;
    m_framer.Feed(buf, static_cast<size_t>(r));
    return true;
}

int TestPeer::ReadPacket(PeerPacket& out) {
    for (;;) {
        tools::ClientPacket framed;
        // Asks the framer before the socket, because one recv may bring several packets; polling
        // first could time out with a whole packet already buffered.
        const auto result = m_framer.Next(framed);
        if (result == tools::ClientPacketFramer::Result::Packet) {
            out.wireId = framed.wireId;
            out.id = framed.id;
            out.bytes = std::move(framed.bytes);
            std::lock_guard<std::mutex> lock(m_mutex);
            // Stores a copy, as the caller still needs out for its id and check.
            m_received.push_back(out);
            return 1;
        }
        if (result == tools::ClientPacketFramer::Result::Malformed) {
            Fail("malformed packet length from the client");
            return -1;
        }
        if (StopRequested() || NowMs() >= m_deadline) {
            Fail("timed out waiting for a packet");
            return -1;
        }
        pollfd p{m_client, POLLIN, 0};
        if (::poll(&p, 1, kSliceMs) <= 0) continue;
        // A close in the middle of a packet also ends here, and the unfinished bytes are not
        // reported.
        if (!Fill()) return 0;
    }
}

std::vector<uint8_t> VariablePacket(uint16_t id, const std::vector<uint8_t>& body,
                                    std::optional<uint16_t> declaredLength) {
    // The length counts the four header bytes: a 3-byte body gives 7, written low byte first as 07
    // 00.
    const uint16_t length = declaredLength ? *declaredLength : static_cast<uint16_t>(4 + body.size());
    std::vector<uint8_t> p{static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8),
                           static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8)};
    p.insert(p.end(), body.begin(), body.end());
    return p;
}

std::vector<uint8_t> FixedPacket(uint16_t id, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> p{static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8)};
    p.insert(p.end(), body.begin(), body.end());
    const size_t length = static_cast<size_t>(CTolConnection::GetPacketSize(id));
    // Pads but never cuts: with a table length of 10, a 3-byte body gets 5 zeros, while a longer
    // body goes out whole.
    if (p.size() < length) p.resize(length, 0);
    return p;
}

}  // namespace tol::peer
