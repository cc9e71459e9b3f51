#include "net/connection.h"

#include <algorithm>
#include <cstring>

#include "app/globals.h"
#include "platform/os/clock.h"

namespace net = tol::net;

ServerAddr MakeServerAddr(std::string_view ip, int32_t port) {
    ServerAddr a;
    size_t n = std::min(ip.size(), sizeof(a.ip) - 1);
    std::memcpy(a.ip, ip.data(), n);
    a.port = port;
    return a;
}

CConnection::CConnection() {
    m_sendQueue.Init(kPacketQueueCapacity);
    m_recvQueue.Init(kPacketQueueCapacity);
    m_holdQueue.Init(kPacketQueueCapacity);
}

CConnection::~CConnection() {
    if (IsOpen()) net::CloseSocket(m_socket);
}

bool CConnection::Connect(const ServerAddr& addr) {
    SetBlock(false);
    // A socket still open from an earlier connect would otherwise leak.
    if (IsOpen()) Disconnect();
    ResetQueues();
    m_failurePending = false;

    net::SocketHandle s = net::OpenTcpSocket();
    if (s == net::kInvalidSocket) return false;
    m_socket = s;
    // Before the connect, so the window the peer is offered is bounded from the start;
    // a buffer that cannot be bounded still works, only unbounded.
    net::SetReceiveBuffer(s, kRecvBufferBytes);
    if (!net::SetNonBlocking(s)) {
        ErrorMessageBox("Failed to setup select mode");
        Disconnect();
        return false;
    }

    char ip[sizeof(addr.ip) + 1] = {};
    std::memcpy(ip, addr.ip, sizeof(addr.ip));
    m_addr = net::SockAddrIn{};
    m_addr.family = net::kAfInet;
    m_addr.addr = net::InetAddr(ip);
    m_addr.port = net::HostToNetShort(static_cast<uint16_t>(addr.port));

    if (net::ConnectSocket(s, m_addr) == 0 || net::LastSocketError() == net::kErrWouldBlock) {
        m_error = 0;
        return true;
    }
    Disconnect();
    return false;
}

void CConnection::Disconnect() {
    if (IsOpen()) {
        net::CloseSocket(m_socket);
        m_socket = net::kInvalidSocket;
        m_sendQueue.Init(kPacketQueueCapacity);
        m_holdQueue.Init(kPacketQueueCapacity);
    }
    m_error = 0;
    m_failurePending = false;
}

void CConnection::ResetQueues() {
    m_recvQueue.Init(kPacketQueueCapacity);
    m_sendQueue.Init(kPacketQueueCapacity);
    m_holdQueue.Init(kPacketQueueCapacity);
}

void CConnection::FailLater() {
    Disconnect();
    m_failurePending = true;
}

bool CConnection::Poll() {
    if (m_failurePending) {
        m_failurePending = false;
        return false;
    }
    if (!IsOpen()) return true;
    bool received = OnRecv();
    bool sent = OnSend();
    return received && sent;
}

void CConnection::PollAndFlagError() {
    if (m_failurePending) {
        m_failurePending = false;
        m_error = 1;
        return;
    }
    if (!IsOpen()) return;
    bool received = OnRecv();
    bool sent = OnSend();
    m_error = (received && sent) ? 0 : 1;
}

bool CConnection::OnRecv() {
    if (!IsOpen()) return true;
    // A readiness error counts as nothing to read.
    if (net::PollReadable(m_socket) <= 0) return true;
    // What the socket holds is taken in one step, up to a bound: one small read a
    // frame leaves a client ever further behind a busy server.
    uint8_t buf[16384];
    size_t taken = 0;
    while (taken < kRecvStepLimit) {
        const size_t want = std::min(sizeof(buf), kRecvStepLimit - taken);
        int n = net::RecvSocket(m_socket, buf, static_cast<int>(want));
        if (n > 0) {
            m_recvQueue.Append(static_cast<size_t>(n), buf);
            taken += static_cast<size_t>(n);
            continue;
        }
        if (n < 0) {
            int e = net::LastSocketError();
            if (e == net::kErrWouldBlock || e == net::kErrNotConnected) return true;
        }
        // The bytes of this step are handled before the close or error is: the
        // next step meets it again.
        if (taken > 0) return true;
        Disconnect();
        return false;
    }
    return true;
}

bool CConnection::SendTimeReached() {
    if (m_sendNotBefore == 0) return true;
    // Signed difference so the counter's wrap cannot hold bytes back for weeks;
    // once passed the time is forgotten for the same reason.
    if (tol::os::TimeDiff(tol::os::timeGetTime(), m_sendNotBefore) <= 0) return false;
    m_sendNotBefore = 0;
    return true;
}

void CConnection::SetSendNotBefore(uint32_t t) {
    // 0 means no limit, so a time that lands on 0 after the wrap waits 1 ms more.
    m_sendNotBefore = t ? t : 1;
}

bool CConnection::OnSend() {
    while (IsOpen() && m_sendQueue.GetSize() > 0 && SendTimeReached()) {
        int ready = net::PollWritable(m_socket);
        if (ready < 0) {
            // Repeating a readiness test that fails would spin inside one frame.
            Disconnect();
            return false;
        }
        if (ready == 0) return true;
        int sent = net::SendSocket(m_socket, m_sendQueue.GetReadPtr(), static_cast<int>(m_sendQueue.GetSize()));
        if (sent > 0) {
            m_sendQueue.Skip(static_cast<size_t>(sent));
            continue;
        }
        if (sent == 0) return true;
        int e = net::LastSocketError();
        // Still connecting, or the socket buffer is full: the next pass tries again.
        if (e == net::kErrWouldBlock || e == net::kErrNotConnected) return true;
        Disconnect();
        return false;
    }
    return true;
}

int CConnection::Recv(void* dst, int n, bool exact) {
    if (n <= 0) return 0;
    size_t want = static_cast<size_t>(n);
    if (exact) return m_recvQueue.Read(want, dst) ? n : 0;
    size_t take = std::min(want, m_recvQueue.GetSize());
    m_recvQueue.Read(take, dst);
    return static_cast<int>(take);
}

void CConnection::SetBlock(bool flag) {
    m_blockSend = flag;
    if (flag) return;
    while (m_holdQueue.GetSize() > 0) {
        size_t n = m_holdQueue.GetSize();
        m_sendQueue.Append(n, m_holdQueue.GetReadPtr());
        m_holdQueue.Skip(n);
        if (!OnSend()) {
            m_failurePending = true;
            break;
        }
    }
}

void CConnection::QueueOutgoing(int n, const void* bytes) {
    if (!IsOpen() || n <= 0) return;
    if (m_blockSend) {
        m_holdQueue.Append(static_cast<size_t>(n), bytes);
        return;
    }
    m_sendQueue.Append(static_cast<size_t>(n), bytes);
    if (!OnSend()) m_failurePending = true;
}

void CConnection::SendRaw(int n, const void* bytes) { QueueOutgoing(n, bytes); }

bool StartupWinsock() {
    if (!net::SocketStartup(0x0101)) {
        ErrorMessageBox("Failed to load Winsock library!");
        net::SocketCleanup();
        return false;
    }
    return true;
}

void CleanupWinsock() { net::SocketCleanup(); }
