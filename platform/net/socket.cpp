/*
 * Gives callers WinSock-style results over POSIX sockets. A failing call returns -1 or false and
 * leaves a code in a thread-local variable, which LastSocketError reads. System call failures
 * reach it through errno translation, while argument checks and injected faults set a code
 * directly. A handle is a plain descriptor that the caller opens, switches to non-blocking,
 * connects, polls, transfers on and closes. The two host address lookups report failure by false
 * alone and store no code.
 */
#include "platform/net/socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#if defined(__linux__)
#include <netpacket/packet.h>
#endif

namespace tol::net {
namespace {

// Process-wide switches, tested before the system call they stand in for; each stays on until
// InjectSocketFault turns it off.
std::atomic<bool> g_faultStartup{false};
std::atomic<bool> g_faultOpenSocket{false};
std::atomic<bool> g_faultNonBlocking{false};

// Success does not reset this, so the value means something only right after a call on the same
// thread reported failure.
thread_local int t_lastError = 0;

int MapErrno(int e) {
    switch (e) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    // Compiled only where the two values differ, because a duplicate case label is an error.
    case EWOULDBLOCK:
#endif
    // A connect under way shares the code of an empty receive or a full send, so callers need a
    // single test for "try later".
    case EINPROGRESS:
    case EALREADY: return kErrWouldBlock;
    case EINTR: return kErrInterrupted;
    case EBADF:
    case ENOTSOCK: return kErrBadHandle;
    case EACCES:
    case EPERM: return kErrAccess;
    case EINVAL: return kErrInvalid;
    case EMFILE:
    case ENFILE: return kErrTooManyFiles;
    case EADDRNOTAVAIL: return kErrAddrNotAvailable;
    case ENETUNREACH:
    case ENETDOWN: return kErrNetUnreachable;
    case ECONNABORTED: return kErrConnAborted;
    case ECONNRESET: return kErrConnReset;
    case ENOBUFS:
    case ENOMEM: return kErrNoBuffers;
    case ENOTCONN: return kErrNotConnected;
    case EPIPE: return kErrShutdown;
    case ETIMEDOUT: return kErrTimedOut;
    case ECONNREFUSED: return kErrConnRefused;
    case EHOSTUNREACH: return kErrHostUnreachable;
    default: return kErrSysCall;
    }
}

// Returning -1 serves both kinds of caller, since kSocketError and kInvalidSocket have the same
// value.
int Fail(int wsaError) {
    t_lastError = wsaError;
    return kSocketError;
}

// Must directly follow the failed call, before anything else can change errno.
int FailErrno() { return Fail(MapErrno(errno)); }

int PollFor(SocketHandle s, short events) {
    if (s < 0) return Fail(kErrBadHandle);
    pollfd p{};
    p.fd = s;
    p.events = events;
    int r;
    do {
        r = ::poll(&p, 1, 0);
    } while (r < 0 && errno == EINTR);
    if (r < 0) return FailErrno();
    if (r == 0) return 0;
    // poll reports a descriptor that isn't open through revents with a positive result, not as a
    // failure, so it needs its own test.
    if (p.revents & POLLNVAL) return Fail(kErrBadHandle);
    // select() marks a socket with an error or a hang-up as ready, so the
    // following recv/send reports what happened.
    return (p.revents & (events | POLLERR | POLLHUP)) ? 1 : 0;
}

}  // namespace

bool SocketStartup(uint16_t version) {
    // WinSock 1.1 or later; a zero major version is refused as WSAStartup does.
    if ((version & 0xFF) == 0) {
        // The major version is the low byte: 0x0101 gives 1 and passes, 0x0100 gives 0 and ends
        // here.
        t_lastError = kErrVersion;
        return false;
    }
    if (g_faultStartup.load()) {
        t_lastError = kErrSysCall;
        return false;
    }
    int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) {
        // Called only to store the code; its -1 returned as a bool would read as true.
        FailErrno();
        return false;
    }
    ::close(probe);
    return true;
}

void SocketCleanup() {
    // Nothing is held per process on POSIX; sockets are closed by their owners.
}

SocketHandle OpenTcpSocket() {
    if (g_faultOpenSocket.load()) return Fail(kErrTooManyFiles);
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return FailErrno();
    return s;
}

bool SetNonBlocking(SocketHandle s) {
    if (g_faultNonBlocking.load()) {
        t_lastError = kErrInvalid;
        return false;
    }
    // The present flags are read first so that setting O_NONBLOCK keeps the others.
    int flags = ::fcntl(s, F_GETFL, 0);
    if (flags < 0 || ::fcntl(s, F_SETFL, flags | O_NONBLOCK) < 0) {
        FailErrno();
        return false;
    }
    return true;
}

bool SetReceiveBuffer(SocketHandle s, int bytes) {
    if (::setsockopt(s, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) < 0) {
        FailErrno();
        return false;
    }
    return true;
}

int ReceiveBufferSize(SocketHandle s) {
    int bytes = 0;
    socklen_t length = sizeof bytes;
    if (::getsockopt(s, SOL_SOCKET, SO_RCVBUF, &bytes, &length) < 0) return FailErrno();
    return bytes;
}

int ConnectSocket(SocketHandle s, const SockAddrIn& addr) {
    sockaddr_in sa{};
    sa.sin_family = addr.family;
    // Port and address are copied unswapped, so the caller must already have converted them, a
    // port with HostToNetShort.
    sa.sin_port = addr.port;
    sa.sin_addr.s_addr = addr.addr;
    int r;
    do {
        r = ::connect(s, reinterpret_cast<const sockaddr*>(&sa), sizeof(sa));
    } while (r < 0 && errno == EINTR);
    if (r < 0) return FailErrno();
    return 0;
}

int PollReadable(SocketHandle s) { return PollFor(s, POLLIN); }
int PollWritable(SocketHandle s) { return PollFor(s, POLLOUT); }

int RecvSocket(SocketHandle s, void* buffer, int size) {
    // A negative size cast to size_t would become a huge length. The int limit also lets the byte
    // count fit the return type.
    if (size < 0) return Fail(kErrInvalid);
    ssize_t r;
    do {
        r = ::recv(s, buffer, static_cast<size_t>(size), 0);
    } while (r < 0 && errno == EINTR);
    if (r < 0) return FailErrno();
    return static_cast<int>(r);
}

int SendSocket(SocketHandle s, const void* data, int size) {
    if (size < 0) return Fail(kErrInvalid);
    ssize_t r;
    do {
        // With the signal suppressed, a broken connection shows up as EPIPE, hence kErrShutdown.
        // Fewer bytes than asked may be taken, so the caller continues from the returned count.
        r = ::send(s, data, static_cast<size_t>(size), MSG_NOSIGNAL);
    } while (r < 0 && errno == EINTR);
    if (r < 0) return FailErrno();
    return static_cast<int>(r);
}

void CloseSocket(SocketHandle s) {
    // The result of a failed OpenTcpSocket can be passed here without a check.
    if (s >= 0) ::close(s);
}

int LastSocketError() { return t_lastError; }

uint32_t InetAddr(const char* text) {
    if (!text) return kInaddrNone;
    return ::inet_addr(text);
}

std::string InetNtoa(uint32_t addrNetworkOrder) {
    const auto* b = reinterpret_cast<const uint8_t*>(&addrNetworkOrder);
    char buf[16];
    std::snprintf(buf, sizeof(buf), "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return buf;
}

uint16_t HostToNetShort(uint16_t v) { return htons(v); }

bool LocalHostAddressText(std::string& out) {
    char name[256] = {};
    // The last byte stays zero, so a truncated name is still terminated.
    if (::gethostname(name, sizeof(name) - 1) != 0) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &list) != 0 || !list) return false;
    bool found = false;
    for (addrinfo* a = list; a; a = a->ai_next) {
        if (a->ai_family != AF_INET || !a->ai_addr) continue;
        out = InetNtoa(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
        found = true;
        // Leaves the loop instead of returning, so the list is freed.
        break;
    }
    ::freeaddrinfo(list);
    return found;
}

bool AdapterAddressText(std::string& out) {
#if defined(__linux__)
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET) continue;
        if (a->ifa_flags & IFF_LOOPBACK) continue;
        const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
        // The text format has room for exactly six bytes: 12 digits, 5 dashes and the terminator
        // fill the 18 characters.
        if (ll->sll_halen != 6) continue;
        bool allZero = true;
        for (int i = 0; i < 6; ++i) allZero = allZero && ll->sll_addr[i] == 0;
        if (allZero) continue;
        char buf[18];
        std::snprintf(buf, sizeof(buf), "%02X-%02X-%02X-%02X-%02X-%02X", ll->sll_addr[0], ll->sll_addr[1],
                      ll->sll_addr[2], ll->sll_addr[3], ll->sll_addr[4], ll->sll_addr[5]);
        out = buf;
        found = true;
    }
    ::freeifaddrs(list);
    return found;
#else
    (void)out;
    return false;
#endif
}

void InjectSocketFault(SocketFault fault, bool on) {
    switch (fault) {
    case SocketFault::Startup: g_faultStartup = on; break;
    case SocketFault::OpenSocket: g_faultOpenSocket = on; break;
    case SocketFault::NonBlocking: g_faultNonBlocking = on; break;
    }
}

}  // namespace tol::net
