// Packet framing on the connection: every packet starts with its 16-bit id; the
// packet length table gives a fixed total length or says the length sits in
// bytes 2-3. On the zone server each sent id is XORed with the next value of the
// packet-id key generator, so every packet must pass through SendPacket exactly
// once, in the order the server is to read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "net/connection.h"

// The one receive buffer the dispatchers share; nothing longer is framed.
inline constexpr size_t kPacketBufferSize = 20480;

class CTolConnection : public CConnection {
public:
    CTolConnection() = default;
    ~CTolConnection() override = default;

    // Takes one whole packet into dst. False while none is complete. A variable
    // packet whose declared length is under 4, under the table's minimum, or over
    // the buffer (kPacketBufferSize, or dstSize when smaller) is a protocol error:
    // the connection closes, the receive queue empties and the next Poll fails.
    bool RecvPacket(uint8_t* dst, size_t dstSize);
    // Keys the id in place (bytes 0-1 of the caller's buffer), then sends, parks
    // (while blocked) or drops (while closed) the n bytes.
    void SendPacket(int n, uint8_t* packet);
    // The length to build a packet of this id with.
    static int GetPacketSize(int id);
};

// The single connection object, built on first use.
CTolConnection* GetTolConnection();

uint16_t GetPacketId(const uint8_t* packet);
bool IsFixedSizePacket(int id);

// The dispatch loop: buffer is cleared, then packets are framed into it one by one
// and handed to the handler. Unknown makes the loop empty every queue (so it ends at the next
// frame attempt); Stop returns at once (the mode is switching).
enum class DispatchResult { Handled, Unknown, Stop };
using PacketHandler = std::function<DispatchResult(uint16_t id, const uint8_t* packet)>;
// Returns the number of packets handed to the handler.
int DispatchPackets(CTolConnection& connection, uint8_t* buffer, size_t bufferSize, const PacketHandler& handler);
