// Stand-in for the WinSock 1.1 calls the connection makes: non-blocking IPv4 TCP
// over POSIX sockets, readiness tests with a zero time-out, and the host address
// texts of the login packets. Error codes keep the WinSock values the connection
// tests for; errno is mapped onto them.
#pragma once

#include <cstdint>
#include <string>

namespace tol::net {

using SocketHandle = int;
inline constexpr SocketHandle kInvalidSocket = -1;
inline constexpr int kSocketError = -1;

// WinSock error values (LastSocketError).
inline constexpr int kErrInterrupted = 10004;       // WSAEINTR
inline constexpr int kErrBadHandle = 10009;         // WSAEBADF
inline constexpr int kErrAccess = 10013;            // WSAEACCES
inline constexpr int kErrInvalid = 10022;           // WSAEINVAL
inline constexpr int kErrTooManyFiles = 10024;      // WSAEMFILE
inline constexpr int kErrWouldBlock = 10035;        // WSAEWOULDBLOCK (also a connect under way)
inline constexpr int kErrAddrNotAvailable = 10049;  // WSAEADDRNOTAVAIL
inline constexpr int kErrNetUnreachable = 10051;    // WSAENETUNREACH
inline constexpr int kErrConnAborted = 10053;       // WSAECONNABORTED
inline constexpr int kErrConnReset = 10054;         // WSAECONNRESET
inline constexpr int kErrNoBuffers = 10055;         // WSAENOBUFS
inline constexpr int kErrNotConnected = 10057;      // WSAENOTCONN
inline constexpr int kErrShutdown = 10058;          // WSAESHUTDOWN
inline constexpr int kErrTimedOut = 10060;          // WSAETIMEDOUT
inline constexpr int kErrConnRefused = 10061;       // WSAECONNREFUSED
inline constexpr int kErrHostUnreachable = 10065;   // WSAEHOSTUNREACH
inline constexpr int kErrNotInitialised = 10093;    // WSANOTINITIALISED
inline constexpr int kErrVersion = 10092;           // WSAVERNOTSUPPORTED
inline constexpr int kErrSysCall = 10107;           // WSASYSCALLFAILURE: anything else

inline constexpr uint16_t kAfInet = 2;
inline constexpr uint32_t kInaddrNone = 0xFFFFFFFFu;

// sockaddr_in as the connection keeps it: port and address in network order.
struct SockAddrIn {
    uint16_t family = 0;
    uint16_t port = 0;
    uint32_t addr = 0;
};

// WSAStartup / WSACleanup. Startup takes the version word (0x0101 for 1.1) and
// checks that the host can make an IPv4 TCP socket; calls nest like WSAStartup's.
bool SocketStartup(uint16_t version);
void SocketCleanup();

SocketHandle OpenTcpSocket();
bool SetNonBlocking(SocketHandle s);
// SO_RCVBUF: the most the kernel holds unread for this socket. Set before connect,
// it also bounds the window offered to the peer. ReceiveBufferSize reads it back
// (as the kernel keeps it: Linux doubles what is asked), -1 on failure.
bool SetReceiveBuffer(SocketHandle s, int bytes);
int ReceiveBufferSize(SocketHandle s);
// 0, or kSocketError with LastSocketError() set (kErrWouldBlock while under way).
int ConnectSocket(SocketHandle s, const SockAddrIn& addr);
// Zero time-out readiness tests: 1 ready, 0 not ready, kSocketError on error.
// A socket with an error or a closed peer counts as ready, as select() reports it.
int PollReadable(SocketHandle s);
int PollWritable(SocketHandle s);
// Bytes moved, or kSocketError. A peer that closed gives 0 from RecvSocket.
// SendSocket never raises SIGPIPE.
int RecvSocket(SocketHandle s, void* buffer, int size);
int SendSocket(SocketHandle s, const void* data, int size);
void CloseSocket(SocketHandle s);
// The error of the calling thread's last failed socket call.
int LastSocketError();

// inet_addr: the address in network order, kInaddrNone for a bad text.
uint32_t InetAddr(const char* text);
// inet_ntoa of an address in network order.
std::string InetNtoa(uint32_t addrNetworkOrder);
uint16_t HostToNetShort(uint16_t v);

// Dotted text of the first IPv4 address the host's own name resolves to
// (gethostname + gethostbyname); false when it cannot be resolved.
bool LocalHostAddressText(std::string& out);
// Hardware address of the first network adapter that has one (loopback skipped),
// as 17 characters "XX-XX-XX-XX-XX-XX" in upper-case hex; false when none.
bool AdapterAddressText(std::string& out);

// Faults tests can switch on to reach failure paths the host never takes.
enum class SocketFault { Startup, OpenSocket, NonBlocking };
void InjectSocketFault(SocketFault fault, bool on);

}  // namespace tol::net
