// Packet framing on the connection: every packet starts with its 16-bit id; the
// packet length table gives a fixed total length or says the length sits in
// bytes 2-3. On the zone server each sent id is XORed with the next value of the
// packet-id key generator, so every packet must pass through SendPacket exactly
// once, in the order the server is to read them; the senders hand their packets to
// the outbox (net/outbox.h), whose one way out SendPacket is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "net/connection.h"
#include "net/packet_len_map.h"
#include "net/packet_trace.h"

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
    // The same framing without the copy: the next whole packet of at most limit
    // bytes (and never more than kPacketBufferSize) stays where it lies in the
    // receive queue and is taken out of it; the view is good until the queue is
    // next appended to or reset. Null while none is complete, or on the protocol
    // error RecvPacket describes.
    struct PacketView {
        const uint8_t* bytes = nullptr;
        size_t length = 0;
        explicit operator bool() const { return bytes != nullptr; }
    };
    PacketView TakePacket(size_t limit = kPacketBufferSize);
    // Keys the id in place (bytes 0-1 of the caller's buffer), then sends, parks
    // (while blocked) or drops (while closed) the n bytes. Every packet, also one of
    // fewer than two bytes, takes one key value; a null buffer or a negative n sends
    // nothing.
    void SendPacket(int n, uint8_t* packet);
    // While a record is given, packets leave into it, keyed as they would leave, and
    // the socket's queues are not touched; null sends on the connection again.
    void RecordInto(std::vector<std::vector<uint8_t>>* record) { m_record = record; }
    // The length to build a packet of this id with.
    static int GetPacketSize(int id);

private:
    PacketView RefuseStream();
    std::vector<std::vector<uint8_t>>* m_record = nullptr;
};

// In the header: the receive loops frame thousands of packets a frame.
inline CTolConnection::PacketView CTolConnection::TakePacket(size_t limit) {
    const size_t unread = m_recvQueue.GetSize();
    if (unread < 2) return {};
    const uint8_t* p = m_recvQueue.GetReadPtr();
    const CPacketLenMap::Lengths lengths = g_packetLenMap.Lookup(static_cast<uint16_t>(p[0] | (p[1] << 8)));
    size_t length = lengths.length;
    if (lengths.kind != 1) {
        if (unread < 4) return {};
        length = static_cast<size_t>(p[2] | (p[3] << 8));
        // Shorter than its own header or its smallest form: the stream cannot be
        // framed any further.
        if (length < 4 || length < lengths.length) return RefuseStream();
    }
    if (length > limit || length > kPacketBufferSize) return RefuseStream();
    if (unread < length) return {};
    m_recvQueue.Skip(length);
    TracePacketIfOn(PacketDirection::Received, p, length);
    return {p, length};
}

// The single connection object, built on first use.
CTolConnection* GetTolConnection();

uint16_t GetPacketId(const uint8_t* packet);
bool IsFixedSizePacket(int id);

// The dispatch loop: buffer is cleared, then packets are framed into it one by one
// and handed to the handler. Unknown makes the loop empty every queue (so it ends at the next
// frame attempt); Stop returns at once (the mode is switching).
enum class DispatchResult { Handled, Unknown, Stop };
// length is the packet's framed length, so a handler never looks its id up again.
using PacketHandler = std::function<DispatchResult(uint16_t id, const uint8_t* packet, size_t length)>;
// Returns the number of packets handed to the handler.
int DispatchPackets(CTolConnection& connection, uint8_t* buffer, size_t bufferSize, const PacketHandler& handler);
