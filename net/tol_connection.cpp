#include "net/tol_connection.h"

#include <algorithm>
#include <cstring>

#include "net/linear_random.h"
#include "net/packet_len_map.h"
#include "net/packet_trace.h"

bool CTolConnection::RecvPacket(uint8_t* dst, size_t dstSize) {
    uint8_t head[4];
    if (!m_recvQueue.Peek(2, head)) return false;
    const uint16_t id = static_cast<uint16_t>(head[0] | (head[1] << 8));
    const auto [kind, tableLength] = g_packetLenMap.Find(id);
    const size_t limit = std::min(dstSize, kPacketBufferSize);

    size_t length;
    bool malformed = false;
    if (kind == 1) {
        length = static_cast<size_t>(GetPacketSize(id));
    } else {
        if (!m_recvQueue.Peek(4, head)) return false;
        length = static_cast<size_t>(head[2] | (head[3] << 8));
        malformed = length < 4 || length < static_cast<size_t>(tableLength);
    }
    // Shorter than its own header or its smallest form, or longer than the
    // buffer: the stream cannot be framed any further.
    if (malformed || length > limit) {
        FailLater();
        m_recvQueue.Init(kPacketQueueCapacity);
        return false;
    }
    if (!m_recvQueue.Read(length, dst)) return false;
    TracePacket(PacketDirection::Received, dst, length);
    return true;
}

void CTolConnection::SendPacket(int n, uint8_t* packet) {
    if (!packet || n < 0) return;
    const uint16_t key = g_packetKeyRandom ? g_packetKeyRandom->Next() : 0;
    TracePacket(PacketDirection::Sent, packet, static_cast<size_t>(n));
    if (n >= 2) {
        packet[0] ^= static_cast<uint8_t>(key & 0xFF);
        packet[1] ^= static_cast<uint8_t>(key >> 8);
    }
    QueueOutgoing(n, packet);
}

int CTolConnection::GetPacketSize(int id) {
    if (id == 0x02BF) return 12;
    if (id == 0x02C0) return 4;
    int length = g_packetLenMap.Find(id).second;
    return length < 3 ? 2 : length;
}

CTolConnection* GetTolConnection() {
    static CTolConnection g_tolConnection;
    return &g_tolConnection;
}

uint16_t GetPacketId(const uint8_t* packet) { return static_cast<uint16_t>(packet[0] | (packet[1] << 8)); }

bool IsFixedSizePacket(int id) { return g_packetLenMap.Find(id).first == 1; }

int DispatchPackets(CTolConnection& connection, uint8_t* buffer, size_t bufferSize, const PacketHandler& handler) {
    // Handlers read by fixed offsets, also past the end of a short packet: they find
    // zeros there, never the bytes of a packet of an earlier frame.
    if (buffer && bufferSize) std::memset(buffer, 0, bufferSize);
    int count = 0;
    while (connection.RecvPacket(buffer, bufferSize)) {
        ++count;
        DispatchResult r = handler(GetPacketId(buffer), buffer);
        if (r == DispatchResult::Stop) break;
        if (r == DispatchResult::Unknown) connection.ResetQueues();
    }
    return count;
}
