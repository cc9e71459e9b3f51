// One connection of the demo server (private to its sources).
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "tools/demo_server.h"
#include "tools/demo_server_framing.h"

namespace tol::tools {

struct DemoServer::Client {
    int fd = -1;
    DemoRole role = DemoRole::Account;
    ClientPacketFramer framer;
    std::vector<uint8_t> out;
    bool closed = false;
    bool closeAfterWrite = false;
    bool entered = false;      // zone: the map entry was accepted
    bool worldSent = false;    // zone: the map's actors and the player's data went out
    uint32_t worldSentAt = 0;  // zone: the server time it went out
    // zone, with a flood: its end in server time once it began; over when it has ended.
    uint32_t floodEnd = 0;
    bool floodOver = false;
    uint64_t floodBytes = 0;
    std::minstd_rand floodRandom;
};

// A packet body under construction: the id first; the length field of a variable
// packet is written by DemoServer::Send.
inline ByteWriter ZonePacket(uint16_t id) {
    ByteWriter w;
    w.u16(id);
    if (FixedPacketLength(id) == 0) w.u16(0);
    return w;
}

}  // namespace tol::tools
