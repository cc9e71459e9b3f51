#include "net/outbox.h"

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

void CPacketOutbox::SendPacket(int n, uint8_t* packet) { m_connection->SendPacket(n, packet); }

void CPacketOutbox::RecordInto(std::vector<std::vector<uint8_t>>* record) { m_connection->RecordInto(record); }

CPacketOutbox& GetOutbox() {
    static CPacketOutbox outbox(*GetTolConnection());
    return outbox;
}
