// The demo server fed without sockets, for its unit tests: client packets written
// whole go in keyed as the client keys them, and the zone's answers come back one
// packet each.
#pragma once

#include <cstdint>
#include <vector>

#include "net/packet_key_seed.h"
#include "platform/base/byte_io.h"
#include "tools/demo_server.h"
#include "tools/demo_server_framing.h"

namespace tol::test {

using Bytes = std::vector<uint8_t>;

inline tools::DemoServerOptions FeedOptions() {
    tools::DemoServerOptions o;
    o.accountPort = 0;
    return o;
}

inline uint16_t Id(const Bytes& p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The first character's entry to the map (0x0889), whole.
inline Bytes EnterMap() {
    ByteWriter w;
    w.u16(0x0889).u32(tools::kDemoAccountId).u32(tools::kDemoFirstCharId).u32(tools::kDemoLoginKey1).u32(0).u8(1);
    return w.data();
}

// The server's answers, one packet each.
inline std::vector<Bytes> Feed(tools::DemoServer& server, const std::vector<Bytes>& packets) {
    std::vector<Bytes> keyed;
    for (const Bytes& p : packets) {
        // The packet is written whole; the framing adds its id and, for a variable one, its length.
        const std::ptrdiff_t head = tools::FixedPacketLength(Id(p)) ? 2 : 4;
        keyed.push_back(tools::ClientPacketOf(Id(p), Bytes(p.begin() + head, p.end())));
    }
    const Bytes in = tools::KeyedClientStream(keyed, ReadZoneKeySeed());
    const Bytes out = server.Feed(tools::DemoRole::Zone, in.data(), in.size(), true);
    std::vector<Bytes> answers;
    for (size_t at = 0; at + 2 <= out.size();) {
        const uint16_t id = static_cast<uint16_t>(out[at] | out[at + 1] << 8);
        size_t n = tools::FixedPacketLength(id);
        if (n == 0 && at + 4 <= out.size()) n = out[at + 2] | out[at + 3] << 8;
        if (n == 0 || at + n > out.size()) break;
        answers.emplace_back(out.begin() + static_cast<std::ptrdiff_t>(at),
                             out.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    }
    return answers;
}

}  // namespace tol::test
