// Sends one client-to-zone packet built by the caller.
#pragma once

#include "platform/base/byte_io.h"

void SendZonePacket(const tol::ByteWriter& packet);
