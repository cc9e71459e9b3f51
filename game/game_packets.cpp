#include "game/game_packets.h"

#include <vector>

#include "net/tol_connection.h"

void SendZonePacket(const tol::ByteWriter& packet) {
    // SendPacket keys the id in place, so it gets a copy of its own.
    std::vector<uint8_t> bytes = packet.data();
    GetTolConnection()->SendPacket(static_cast<int>(bytes.size()), bytes.data());
}
