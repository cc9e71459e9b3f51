#include "net/tol_connection.h"

#include <algorithm>
#include <cstring>

#include "net/packet_len_map.h"
#include "net/packet_trace.h"

CTolConnection::PacketView CTolConnection::RefuseStream() {
    FailLater();
    m_recvQueue.Init(kPacketQueueCapacity);
    return {};
}

bool CTolConnection::RecvPacket(uint8_t* dst, size_t dstSize) {
    const PacketView packet = TakePacket(dstSize);
    if (!packet) return false;
    std::memcpy(dst, packet.bytes, packet.length);
    return true;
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
    while (const CTolConnection::PacketView packet = connection.TakePacket(bufferSize)) {
        std::memcpy(buffer, packet.bytes, packet.length);
        ++count;
        DispatchResult r = handler(GetPacketId(buffer), buffer, packet.length);
        if (r == DispatchResult::Stop) break;
        if (r == DispatchResult::Unknown) connection.ResetQueues();
    }
    return count;
}
