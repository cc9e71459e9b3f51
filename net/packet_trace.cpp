#include "net/packet_trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Sent: plain, token and digest logins, the character-server entry with both login
// keys, the zone entry with its authentication code, character deletion with its
// check text, and the chat-room requests with a room password.
constexpr uint16_t kSecretSent[] = {0x0064, 0x0065, 0x00D5, 0x00D9, 0x00DE, 0x01DD,
                                    0x01FA, 0x01FB, 0x027C, 0x0825, 0x0829, 0x0889};
// Received: the account acceptance with the login keys, and the password key.
constexpr uint16_t kSecretReceived[] = {0x0069, 0x01DC};

void StderrSink(const TracedPacket& p) {
    std::fprintf(stderr, "net: %s 0x%04X %zu bytes", p.direction == PacketDirection::Sent ? "sent" : "recv", p.id,
                 p.length);
    if (!p.bytes) {
        std::fputs(" [redacted]\n", stderr);
        return;
    }
    for (size_t i = 0; i < p.length; ++i) std::fprintf(stderr, " %02X", p.bytes[i]);
    std::fputc('\n', stderr);
}

PacketTraceSink& Sink() {
    static PacketTraceSink sink = [] {
        const char* env = std::getenv("TOLCLIENT_NET_TRACE");
        return (env && *env && std::strcmp(env, "0") != 0) ? PacketTraceSink(StderrSink) : PacketTraceSink();
    }();
    packet_trace_detail::g_state.store(sink ? 1 : 2, std::memory_order_relaxed);
    return sink;
}

}  // namespace

std::atomic<int> packet_trace_detail::g_state{0};

PacketTraceSink SetPacketTraceSink(PacketTraceSink sink) {
    PacketTraceSink old = std::move(Sink());
    Sink() = std::move(sink);
    packet_trace_detail::g_state.store(Sink() ? 1 : 2, std::memory_order_relaxed);
    return old;
}

bool IsSecretPacket(PacketDirection direction, uint16_t id) {
    if (direction == PacketDirection::Sent) {
        for (uint16_t s : kSecretSent)
            if (s == id) return true;
        return false;
    }
    for (uint16_t s : kSecretReceived)
        if (s == id) return true;
    return false;
}

void TracePacket(PacketDirection direction, const uint8_t* packet, size_t length) {
    const PacketTraceSink& sink = Sink();
    if (!sink || !packet || length < 2) return;
    uint16_t id = static_cast<uint16_t>(packet[0] | (packet[1] << 8));
    TracedPacket p{direction, id, length, IsSecretPacket(direction, id) ? nullptr : packet};
    sink(p);
}
