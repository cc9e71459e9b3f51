#include "net/outbox.h"

#include "net/linear_random.h"
#include "net/packet_trace.h"
#include "net/tol_connection.h"

void CPacketOutbox::SendInPlace(std::vector<uint8_t>& packet) {
    if (packet.empty()) return;
    SendPacket(static_cast<int>(packet.size()), packet.data());
}

void CPacketOutbox::SendFixed(std::vector<uint8_t> fields) {
    if (fields.size() < 2) return;
    const int length = CTolConnection::GetPacketSize(GetPacketId(fields.data()));
    fields.resize(static_cast<size_t>(length), 0);
    SendPacket(length, fields.data());
}

void CPacketOutbox::SendPacket(int n, uint8_t* packet) {
    if (!packet || n < 0) return;
    const uint16_t key = g_packetKeyRandom ? g_packetKeyRandom->Next() : 0;
    TracePacketIfOn(PacketDirection::Sent, packet, static_cast<size_t>(n));
    if (n >= 2) {
        packet[0] ^= static_cast<uint8_t>(key & 0xFF);
        packet[1] ^= static_cast<uint8_t>(key >> 8);
    }
    if (m_record)
        m_record->emplace_back(packet, packet + n);
    else
        m_connection->QueueOutgoing(n, packet);
}

CPacketOutbox& GetOutbox() {
    static CPacketOutbox outbox(*GetTolConnection());
    return outbox;
}
