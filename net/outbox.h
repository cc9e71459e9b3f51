// The one way out for every packet the client sends. Each packet passes the outbox
// exactly once, in the order the server is to read them, to the connection's
// SendPacket, which keys its 16-bit id with the next value of the packet-id key
// generator (seeded 0 for the account and character servers, whose ids leave
// unkeyed), traces it and sends it, parks it while blocked or drops it while closed.
//
// Packets are built by named builders (net/login_mode.h for the login mode,
// game/zone_packets.h for the game mode, its windows and the actors) and handed in whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/byte_io.h"

class CTolConnection;

// The packet of a fixed-length id with the fields written so far, sized to the length
// table (the bytes not written are zero); fewer than the two id bytes give no packet.
// The builders of fixed-length packets end with it.
std::vector<uint8_t> FixedPacket(std::vector<uint8_t> fields);
inline std::vector<uint8_t> FixedPacket(const tol::ByteWriter& fields) { return FixedPacket(fields.data()); }

class CPacketOutbox {
public:
    explicit CPacketOutbox(CTolConnection& connection) : m_connection(&connection) {}

    // Keys and sends one whole packet; an empty one sends nothing and takes no key.
    void Send(std::vector<uint8_t> packet) { SendInPlace(packet); }
    // The same, keying the caller's own bytes: nothing but the connection's queue keeps
    // a copy, so a caller can wipe a packet that carries a secret.
    void SendInPlace(std::vector<uint8_t>& packet);
    // The FixedPacket of the fields, sent; fewer than the two id bytes send nothing.
    void SendFixed(std::vector<uint8_t> fields) { Send(FixedPacket(std::move(fields))); }
    void Send(const tol::ByteWriter& packet) { Send(packet.data()); }
    void SendFixed(const tol::ByteWriter& fields) { SendFixed(fields.data()); }
    // Hands the n bytes to the connection's SendPacket, which keys the id in place.
    void SendPacket(int n, uint8_t* packet);
    // While a record is given, packets leave into it, keyed as they would leave, and
    // the connection's queues are not touched; null sends on the connection again.
    void RecordInto(std::vector<std::vector<uint8_t>>* record);

private:
    CTolConnection* m_connection;
};

// The outbox of the single connection (GetTolConnection).
CPacketOutbox& GetOutbox();
