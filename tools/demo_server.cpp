/*
 * Serves the demo's account, character and zone roles from one poll loop over non-blocking
 * loopback sockets. Listen opens the three ports, then the owner calls Step again and again. Bytes
 * go from Read into the client's framer, DispatchBuffered takes whole packets out and Dispatch
 * hands them to the role's handler, whose answers Send queues in the client's out buffer until
 * Write passes them to the socket. While a step runs, a connection is just marked closed; the last
 * pass of Step closes its descriptor and removes it.
 */
#include "tools/demo_server.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/packet_len_map.h"
#include "tools/demo_server_client.h"

namespace tol::tools {
namespace {

uint32_t SteadyMs() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

const char* RoleName(DemoRole role) {
    switch (role) {
    case DemoRole::Account: return "account";
    case DemoRole::Character: return "char";
    case DemoRole::Zone: return "zone";
    }
    return "?";
}

}  // namespace

// Packs 10 bits of x, 10 of y and 4 of direction, highest bits first, into 24 bits. For x 14, y
// 14, direction 0 the bytes are 03 80 E0: 14 >> 2 is 3, and the two low bits of x open the second
// byte. Coordinates must lie in 0 to 1023, as higher bits are cut off.
void PackPosDir(uint8_t out[3], int x, int y, int dir) {
    out[0] = static_cast<uint8_t>(x >> 2);
    out[1] = static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3F));
    out[2] = static_cast<uint8_t>((y << 4) | (dir & 0x0F));
}

// Four 10-bit coordinates and two 4-bit sub-positions fill the 48 bits. From (14, 14) to (18, 14)
// with both sub-positions 8 gives 03 80 E0 48 0E 88; the third byte shares the low bits of fromY
// with the top bits of toX.
void PackMove(uint8_t out[6], int fromX, int fromY, int toX, int toY, int subX, int subY) {
    out[0] = static_cast<uint8_t>(fromX >> 2);
    out[1] = static_cast<uint8_t>((fromX << 6) | ((fromY >> 4) & 0x3F));
    out[2] = static_cast<uint8_t>((fromY << 4) | ((toX >> 6) & 0x0F));
    out[3] = static_cast<uint8_t>((toX << 2) | ((toY >> 8) & 0x03));
    out[4] = static_cast<uint8_t>(toY);
    out[5] = static_cast<uint8_t>((subX << 4) | (subY & 0x0F));
}

// The listeners' order matters, since Listen gives the configured port to the first. A random seed
// of 0 is replaced by 1, so both values start alike.
DemoServer::DemoServer(DemoServerOptions options)
    : m_options(std::move(options)),
      m_listeners{{DemoRole::Account}, {DemoRole::Character}, {DemoRole::Zone}},
      m_startMs(SteadyMs()),
      m_random(m_options.randomSeed ? m_options.randomSeed : 1) {
    DemoCharacter first;
    first.gid = m_nextGid++;
    first.slot = 0;
    first.name = "Aster";
    first.baseLevel = 12;
    first.jobLevel = 8;
    first.hp = 180;
    first.maxHp = 220;
    first.sp = 35;
    first.maxSp = 48;
    first.zeny = 1250;
    first.x = 14;
    first.y = 14;
    DemoCharacter second;
    second.gid = m_nextGid++;
    second.slot = 1;
    second.name = "Bryn";
    second.hairStyle = 3;
    second.hairColour = 2;
    second.x = 18;
    second.y = 14;
    m_chars = {first, second};

    // The values fill the members by position, so their order must follow the item type's. The
    // last row alone gives an eighth value; the others leave that member at its default.
    m_items = {
        {2, 501, 0, 5, 0, 0, false},               // potions
        {3, 1201, 4, 1, 0x0002, 0x0002, true},     // a knife, worn in the right hand
        {4, 2101, 5, 1, 0x0020, 0, true},          // a shield, carried
        {9, 7101, 3, 1, 0, 0, false},              // kDemoBookItem, to read
        {10, 12500, 2, 1, 0, 0, false},            // kDemoCatalogItem: opens the search
        {11, 611, 2, 1, 0, 0, false},              // kDemoMagnifierItem: appraises
        {13, 2101, 5, 1, 0x0020, 0, true, false},  // a shield still to appraise
    };
    InitActors();
}

DemoServer::~DemoServer() {
    for (auto& c : m_clients)
        if (c->fd >= 0) ::close(c->fd);
    for (Listener& l : m_listeners)
        if (l.fd >= 0) ::close(l.fd);
}

// Unsigned subtraction stays right when the 32-bit millisecond count wraps, about every 49.7 days:
// a start of 0xFFFFFFF0 and a reading of 0x10 give 32 ms.
uint32_t DemoServer::Now() const { return SteadyMs() - m_startMs; }

bool DemoServer::OpenListener(Listener& l, uint16_t port) {
    l.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (l.fd < 0) return false;
    int one = 1;
    ::setsockopt(l.fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // the demo is never reachable from outside
    sa.sin_port = htons(port);
    socklen_t len = sizeof(sa);
    if (::bind(l.fd, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) != 0 || ::listen(l.fd, 8) != 0 ||
        ::getsockname(l.fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        ::close(l.fd);
        // Step and the destructor take a negative descriptor as "not open" and pass over it.
        l.fd = -1;
        return false;
    }
    // For port 0 the system picks a free port at bind, and getsockname has put that number into
    // sa, so the port is read from there and not from the argument.
    l.port = ntohs(sa.sin_port);
    return true;
}

// Stops at the first listener that fails. The character and zone ports are chosen by the system,
// so callers ask Port for them afterwards.
bool DemoServer::Listen() {
    return OpenListener(m_listeners[0], m_options.accountPort) && OpenListener(m_listeners[1], 0) &&
           OpenListener(m_listeners[2], 0);
}

uint16_t DemoServer::Port(DemoRole role) const {
    for (const Listener& l : m_listeners)
        if (l.role == role) return l.port;
    return 0;
}

void DemoServer::Accept(Listener& l) {
    for (;;) {
        const int fd = ::accept4(l.fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        // Step calls this without looking at the poll result; with nobody waiting, the
        // non-blocking accept fails at once and ends the loop.
        if (fd < 0) return;
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        auto c = std::make_unique<Client>();
        c->fd = fd;
        c->role = l.role;
        // The client keys its ids from its first packet to a zone server on.
        c->framer.Reset(l.role == DemoRole::Zone ? std::optional<ZoneKeySeed>(ReadZoneKeySeed()) : std::nullopt);
        if (m_options.log) std::fprintf(m_options.log, "demo_server: %s connection\n", RoleName(l.role));
        m_clients.push_back(std::move(c));
    }
}

void DemoServer::Read(Client& c) {
    uint8_t buf[4096];
    for (;;) {
        const ssize_t r = ::recv(c.fd, buf, sizeof buf, 0);
        if (r > 0) {
            c.framer.Feed(buf, static_cast<size_t>(r));
            continue;
        }
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
        c.closed = true;  // the client hung up
        break;
    }
    DispatchBuffered(c);
}

// One read may bring several packets or part of one, so this runs until the framer asks for more;
// an unfinished packet waits there for the next read.
void DemoServer::DispatchBuffered(Client& c) {
    ClientPacket p;
    for (;;) {
        const auto result = c.framer.Next(p);
        if (result == ClientPacketFramer::Result::NeedMore) break;
        if (result == ClientPacketFramer::Result::Malformed) {
            if (m_options.log) std::fprintf(m_options.log, "demo_server: malformed packet, closing\n");
            c.closed = true;
            break;
        }
        Log("<-", c, p.id, p.bytes.size());
        Dispatch(c, p);
        if (c.closed) break;
    }
}

// Runs bytes through the same framing and handlers without a socket and returns the queued
// answers. The client lasts for this call alone, so a packet cut off at the end of the bytes is
// dropped.
std::vector<uint8_t> DemoServer::Feed(DemoRole role, const uint8_t* bytes, size_t n, bool entered) {
    Client c;
    c.role = role;
    c.entered = entered;
    c.framer.Reset(role == DemoRole::Zone ? std::optional<ZoneKeySeed>(ReadZoneKeySeed()) : std::nullopt);
    c.framer.Feed(bytes, n);
    DispatchBuffered(c);
    return std::move(c.out);
}

void DemoServer::Write(Client& c) {
    while (!c.out.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error; otherwise SIGPIPE would by
        // default end the process.
        const ssize_t w = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (w > 0) {
            c.out.erase(c.out.begin(), c.out.begin() + w);
            continue;
        }
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        c.closed = true;
        c.out.clear();
        return;
    }
    // Reached only with an empty buffer, so the last answer has been handed to the socket before
    // the connection is marked closed.
    if (c.closeAfterWrite) c.closed = true;
}

void DemoServer::Dispatch(Client& c, const ClientPacket& p) {
    switch (c.role) {
    case DemoRole::Account: OnAccountPacket(c, p); break;
    case DemoRole::Character: OnCharPacket(c, p); break;
    case DemoRole::Zone: OnZonePacket(c, p); break;
    }
}

void DemoServer::Send(Client& c, std::vector<uint8_t> packet) {
    if (packet.size() < 2) return;
    const uint16_t id = static_cast<uint16_t>(packet[0] | packet[1] << 8);
    const size_t fixed = FixedPacketLength(id);
    if (fixed) {
        // The client frames by its table: a packet of another length would tear every
        // packet after it.
        if (packet.size() != fixed && m_options.log)
            std::fprintf(m_options.log, "demo_server: packet 0x%04X built with %zu bytes, the table has %zu\n", id,
                         packet.size(), fixed);
        // Pads a short packet with zeros and cuts a long one, so the bytes sent always match the
        // table.
        packet.resize(fixed, 0);
    } else {
        if (packet.size() < 4) packet.resize(4, 0);
        // A packet without a fixed length carries its whole size, header included, low byte first:
        // 300 bytes are written as 2C 01. Two bytes reach no further than 65535.
        packet[2] = static_cast<uint8_t>(packet.size() & 0xFF);
        packet[3] = static_cast<uint8_t>(packet.size() >> 8);
    }
    Log("->", c, id, packet.size());
    c.out.insert(c.out.end(), packet.begin(), packet.end());
}

void DemoServer::SendRaw(Client& c, const std::vector<uint8_t>& bytes) {
    c.out.insert(c.out.end(), bytes.begin(), bytes.end());
}

void DemoServer::Log(const char* direction, const Client& c, uint16_t id, size_t length) const {
    if (m_options.log)
        std::fprintf(m_options.log, "demo_server: %s %s 0x%04X (%zu bytes)\n", RoleName(c.role), direction, id, length);
}

void DemoServer::Step(int timeoutMs) {
    std::vector<pollfd> fds;
    for (const Listener& l : m_listeners)
        if (l.fd >= 0) fds.push_back({l.fd, POLLIN, 0});
    const size_t firstClient = fds.size();
    for (const auto& c : m_clients)
        fds.push_back({c->fd, static_cast<short>(POLLIN | (c->out.empty() ? 0 : POLLOUT)), 0});
    // The monsters walk on their own clock: never sleep past the next walk.
    ::poll(fds.data(), fds.size(), timeoutMs < 0 ? 0 : std::min(timeoutMs, 100));
    for (Listener& l : m_listeners)
        if (l.fd >= 0) Accept(l);
    // Accept may just have added clients that have no entry in fds. With three listeners and two
    // polled clients, a new one would be at index 5 of 5, so the loop stops and it is read in the
    // next step.
    for (size_t i = 0; i < m_clients.size() && firstClient + i < fds.size(); ++i) {
        Client& c = *m_clients[i];
        if (fds[firstClient + i].revents & (POLLIN | POLLHUP | POLLERR)) Read(c);
    }
    MoveMonsters();
    HitBack();
    for (auto& c : m_clients)
        if (c->role == DemoRole::Zone) {
            Flood(*c);
            KeepCrowdBusy(*c);
        }
    // A client due to close is included even with nothing queued, because Write is what marks it
    // closed.
    for (auto& c : m_clients)
        if (!c->out.empty() || c->closeAfterWrite) Write(*c);
    for (auto& c : m_clients)
        if (c->role == DemoRole::Zone) BurstWritten(*c);
    // Removal waits until here because the read loop pairs clients with fds by index. After an
    // erase the next client moves into place i, so i stays.
    for (size_t i = 0; i < m_clients.size();) {
        if (m_clients[i]->closed) {
            if (m_options.log)
                std::fprintf(m_options.log, "demo_server: %s connection closed\n", RoleName(m_clients[i]->role));
            ::close(m_clients[i]->fd);
            m_clients.erase(m_clients.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Gives null for an unknown gid. The pointer leads into m_chars, so don't keep it across a change
// to that list.
DemoCharacter* DemoServer::FindChar(uint32_t gid) {
    for (DemoCharacter& ch : m_chars)
        if (ch.gid == gid) return &ch;
    return nullptr;
}

DemoCharacter* DemoServer::CharInSlot(int slot) {
    for (DemoCharacter& ch : m_chars)
        if (ch.slot == slot) return &ch;
    return nullptr;
}

}  // namespace tol::tools
