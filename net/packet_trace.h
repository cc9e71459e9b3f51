// Debug trace of the packets the connection sends and frames. Packets that carry a
// password, a login token, an authentication code or a login key reach no sink
// with their bytes: the sink gets their id and length only.
//
// TOLCLIENT_NET_TRACE=1 in the environment installs a sink that writes one line a
// packet to stderr (id, length and a hex dump of what may be shown).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

enum class PacketDirection { Sent, Received };

struct TracedPacket {
    PacketDirection direction;
    uint16_t id;           // sent packets: the id before keying
    size_t length;         // the packet's whole length
    const uint8_t* bytes;  // the whole packet, or null when redacted
};

using PacketTraceSink = std::function<void(const TracedPacket&)>;

// Installs a sink (empty to remove); returns the previous one.
PacketTraceSink SetPacketTraceSink(PacketTraceSink sink);

// True for the ids whose contents must never be traced in that direction.
bool IsSecretPacket(PacketDirection direction, uint16_t id);

// Hands the packet to the sink, redacted where it must be.
void TracePacket(PacketDirection direction, const uint8_t* packet, size_t length);

namespace packet_trace_detail {
// 0 until the environment was read, then 1 while a sink is installed, 2 while none is.
extern std::atomic<int> g_state;
}  // namespace packet_trace_detail

// What the framing calls for every packet: with no sink it is one load and a branch.
inline void TracePacketIfOn(PacketDirection direction, const uint8_t* packet, size_t length) {
    if (packet_trace_detail::g_state.load(std::memory_order_relaxed) != 2) TracePacket(direction, packet, length);
}
