/*
 * Moves whole packets between the connection's queues and its callers. Incoming ones are framed by
 * TakePacket and copied out, singly by RecvPacket or in a loop by DispatchPackets; outgoing ones
 * have their id keyed and go to the record or the outgoing queue.
 */
#include "net/tol_connection.h"

#include <algorithm>
#include <cstring>

#include "net/linear_random.h"
#include "net/packet_len_map.h"
#include "net/packet_trace.h"

CTolConnection::PacketView CTolConnection::RefuseStream() {
    FailLater();
    // Init also drops the unread bytes, so the stream that could not be framed is not parsed
    // again.
    m_recvQueue.Init(kPacketQueueCapacity);
    return {};
}

bool CTolConnection::RecvPacket(uint8_t* dst, size_t dstSize) {
    const PacketView packet = TakePacket(dstSize);
    if (!packet) return false;
    std::memcpy(dst, packet.bytes, packet.length);
    return true;
}

void CTolConnection::SendPacket(int n, uint8_t* packet) {
    if (!packet || n < 0) return;
    const uint16_t key = g_packetKeyRandom ? g_packetKeyRandom->Next() : 0;
    // Traced before the XOR, since the redaction looks packets up by their plain id.
    TracePacketIfOn(PacketDirection::Sent, packet, static_cast<size_t>(n));
    if (n >= 2) {
        packet[0] ^= static_cast<uint8_t>(key & 0xFF);
        packet[1] ^= static_cast<uint8_t>(key >> 8);
    }
    if (m_record)
        m_record->emplace_back(packet, packet + n);
    else
        QueueOutgoing(n, packet);
}

int CTolConnection::GetPacketSize(int id) {
    if (id == 0x02BF) return 12;
    if (id == 0x02C0) return 4;
    int length = g_packetLenMap.Find(id).second;
    // Table lengths below 3 become 2, the size of the bare id.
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
        // The view dies when the queue changes, so the handler gets a copy.
        std::memcpy(buffer, packet.bytes, packet.length);
        ++count;
        DispatchResult r = handler(GetPacketId(buffer), buffer, packet.length);
        if (r == DispatchResult::Stop) break;
        if (r == DispatchResult::Unknown) connection.ResetQueues();
    }
    return count;
}
