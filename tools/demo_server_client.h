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
    // zone, with a flood: its end in server time once it began; over when it has ended;
    // the move after it answered. The round going (1 the first) and the first's bytes,
    // which each later round sends again.
    uint32_t floodEnd = 0;
    bool floodOver = false;
    bool floodMoveAnswered = false;
    int floodRound = 0;
    uint64_t floodBytes = 0;
    uint64_t floodFirstBytes = 0;
    std::minstd_rand floodRandom;
    std::vector<uint32_t> floodActors;
    // zone, with a burst: queued; its last byte written.
    bool burstQueued = false;
    bool burstWritten = false;
    // zone, with enders (DemoServerOptions::enderId): sent.
    bool endersSent = false;
    // zone, a crowded town (DemoServerOptions::effects): its effects, when the walkers
    // speak next and how often they have.
    std::vector<DemoCrowdEffect> crowdEffects;
    uint32_t crowdNextTalk = 0;
    int crowdTalks = 0;
};

// A packet body under construction: the id first; the length field of a variable
// packet is written by DemoServer::Send.
inline ByteWriter ZonePacket(uint16_t id) {
    ByteWriter w;
    w.u16(id);
    if (FixedPacketLength(id) == 0) w.u16(0);
    return w;
}

// Adds an item to a list, stacking onto the same item id unless it is equipment; a new
// entry gets the first free index from firstIndex on.
void AddDemoItem(std::vector<DemoItem>& items, DemoItem moved, int16_t firstIndex);
// Takes count of the entry of that index out of a list; false when it holds fewer.
bool TakeDemoItem(std::vector<DemoItem>& items, int16_t index, int32_t count, DemoItem& taken);

}  // namespace tol::tools
