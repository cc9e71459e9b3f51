/*
 * Forwards whole packets to the connection, which keys and queues them; the outbox holds only a
 * pointer to it.
 */
#include "net/outbox.h"

#include "net/tol_connection.h"

void CPacketOutbox::SendInPlace(std::vector<uint8_t>& packet) {
    if (packet.empty()) return;
    SendPacket(static_cast<int>(packet.size()), packet.data());
}

std::vector<uint8_t> FixedPacket(std::vector<uint8_t> fields) {
    if (fields.size() < 2) return {};
    // Resizing also cuts: fields longer than the table's length lose their tail.
    fields.resize(static_cast<size_t>(CTolConnection::GetPacketSize(GetPacketId(fields.data()))), 0);
    return fields;
}

void CPacketOutbox::SendPacket(int n, uint8_t* packet) { m_connection->SendPacket(n, packet); }

void CPacketOutbox::RecordInto(std::vector<std::vector<uint8_t>>* record) { m_connection->RecordInto(record); }

CPacketOutbox& GetOutbox() {
    static CPacketOutbox outbox(*GetTolConnection());
    return outbox;
}
