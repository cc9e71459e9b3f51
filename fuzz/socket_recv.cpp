// The receive step over a real socket: the input's bytes arrive on a connected stream
// socket in the pieces it gives, the connection's steps take them, and the packets
// framed from the queue are the packets framed from the same bytes queued directly.
// Input: [flags][repeated: control byte, piece]; the control byte's low seven bits + 1
// give the piece's length, times 512 when its top bit is set. flags bit 0: the peer
// closes after its last piece.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/tol_connection.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// A connection over a socket made here instead of by a connect.
class SocketConnection : public CTolConnection {
public:
    void Adopt(int s) { m_socket = s; }
};

// Writes what the socket takes; false when it takes no more now.
bool WriteAll(int s, const uint8_t* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::send(s, p, n, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t flags = data[0];
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) std::abort();
    const int room = 1 << 20;
    ::setsockopt(pair[1], SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
    ::fcntl(pair[0], F_SETFL, ::fcntl(pair[0], F_GETFL) | O_NONBLOCK);

    SocketConnection conn;
    CTolConnection direct;
    conn.Adopt(pair[0]);
    size_t pos = 1;
    bool open = true;
    while (pos < size || open) {
        if (pos < size) {
            const uint8_t control = data[pos++];
            size_t n = static_cast<size_t>(control & 0x7F) + 1;
            if (control & 0x80) n *= 512;
            if (n > size - pos) n = size - pos;
            if (WriteAll(pair[1], data + pos, n)) direct.GetRecvQueue().Append(n, data + pos);
            pos += n;
        } else if (open) {
            open = false;
            if (flags & 1) {
                ::close(pair[1]);
                pair[1] = -1;
            }
        }
        const size_t before = conn.GetRecvQueue().GetSize();
        const bool ok = conn.Poll();
        // A step takes at most its bound, and fails only when the socket closed.
        Check(conn.GetRecvQueue().GetSize() - before <= kRecvStepLimit || !conn.IsOpen());
        Check(ok || !conn.IsOpen());
        // The received bytes are a prefix of those queued directly, and frame alike,
        // packet by packet and in order.
        while (const CTolConnection::PacketView got = conn.TakePacket()) {
            const CTolConnection::PacketView want = direct.TakePacket();
            Check(want && want.length == got.length && std::memcmp(want.bytes, got.bytes, got.length) == 0);
        }
        if (!conn.IsOpen()) break;
    }
    for (int i = 0; i < 64 && conn.IsOpen(); ++i) conn.Poll();
    conn.Disconnect();
    if (pair[1] >= 0) ::close(pair[1]);
    return 0;
}
