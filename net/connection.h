// The TCP connection to the account, character and zone servers: a non-blocking
// socket and three byte queues (send, receive, held). Nothing here ever waits:
// the dispatchers poll once per frame and every step uses zero time-outs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/packet_queue.h"
#include "platform/net/socket.h"

inline constexpr size_t kPacketQueueCapacity = 40960;
// The most bytes one receive step takes from the socket: a burst of a megabyte and
// what came with it is taken in the frame it arrives, as every frame between its
// parts would cost a drawing of the scene and the windows it opened.
inline constexpr size_t kRecvStepLimit = 2 << 20;
// The socket's receive buffer, which bounds how far the client can fall behind a busy
// server: left to itself the kernel grows it to megabytes, each a second or more of
// the client's handling late. A few frames' worth of a flood.
inline constexpr int kRecvBufferBytes = 32 * 1024;

// {dotted IPv4 text, port}; the text fills at most 15 characters plus its NUL.
struct ServerAddr {
    char ip[16] = {};
    int32_t port = 0;
};
ServerAddr MakeServerAddr(std::string_view ip, int32_t port);

class CConnection {
public:
    CConnection();
    virtual ~CConnection();
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    // True when the connection is made or under way.
    bool Connect(const ServerAddr& addr);
    // Closes an open socket and resets the send and held queues; the receive
    // queue keeps what arrived. Safe when nothing is connected.
    void Disconnect();
    void ResetQueues();

    // Receive step, then send step. False once after a step failed (the socket
    // is closed by then), also for a failure found outside a poll: a protocol
    // error in framing, or a send step run by SendPacket or SetBlock.
    bool Poll();
    // Like Poll, with the result in GetError() instead.
    void PollAndFlagError();
    // Each step returns false only when it closed the socket.
    bool OnRecv();
    bool OnSend();

    // Raw bytes from the receive queue: exact gives n or 0, else up to n.
    int Recv(void* dst, int n, bool exact);
    void SetBlock(bool flag);
    // Queues bytes without the packet-id key.
    void SendRaw(int n, const void* bytes);

    bool GetError() const { return m_error != 0; }
    bool IsOpen() const { return m_socket != tol::net::kInvalidSocket; }
    bool IsBlocked() const { return m_blockSend; }
    // Nothing is written until the millisecond clock has passed t.
    void SetSendNotBefore(uint32_t t);
    uint32_t GetSendNotBefore() const { return m_sendNotBefore; }

    // The queues, for the framing and for tests, benchmarks and fuzzing that feed
    // bytes without a socket.
    CPacketQueue& GetRecvQueue() { return m_recvQueue; }
    const CPacketQueue& GetSendQueue() const { return m_sendQueue; }
    const CPacketQueue& GetHoldQueue() const { return m_holdQueue; }

protected:
    // Appends to the held or send queue as the block flag says; drops when closed.
    void QueueOutgoing(int n, const void* bytes);
    // Closes the connection and keeps the failure for the next Poll.
    void FailLater();

    tol::net::SocketHandle m_socket = tol::net::kInvalidSocket;
    tol::net::SockAddrIn m_addr;
    bool m_blockSend = false;
    uint32_t m_sendNotBefore = 0;
    int32_t m_error = 0;
    CPacketQueue m_sendQueue;
    CPacketQueue m_recvQueue;
    CPacketQueue m_holdQueue;
    bool m_failurePending = false;

private:
    bool SendTimeReached();
};

// Start and stop of the socket layer. StartupWinsock shows its own message on
// failure and returns false; start-up then ends.
bool StartupWinsock();
void CleanupWinsock();
