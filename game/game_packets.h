// Sends one client-to-zone packet built by the caller.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/byte_io.h"

void SendZonePacket(const tol::ByteWriter& packet);
// The packet's bytes as they are; an empty one sends nothing.
void SendZonePacket(std::vector<uint8_t> packet);
