#include "game/game_packets.h"

#include "net/tol_connection.h"

void SendZonePacket(const tol::ByteWriter& packet) { SendZonePacket(packet.data()); }

void SendZonePacket(std::vector<uint8_t> packet) {
    // SendPacket keys the id in place, so it gets a copy of its own.
    if (packet.empty()) return;
    GetTolConnection()->SendPacket(static_cast<int>(packet.size()), packet.data());
}
