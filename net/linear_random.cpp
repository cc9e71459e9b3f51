/*
 * Holds the one shared generator: creation refuses to replace a live one, and destruction nulls
 * the pointer so another can be made.
 */
#include "net/linear_random.h"

#include <new>

CLinearRandom* g_packetKeyRandom = nullptr;

bool CreatePacketKeyRandom() {
    if (g_packetKeyRandom) return false;
    g_packetKeyRandom = new (std::nothrow) CLinearRandom();
    if (!g_packetKeyRandom) return false;
    if (!g_packetKeyRandom->IsValid()) {
        DestroyPacketKeyRandom();
        return false;
    }
    return true;
}

void DestroyPacketKeyRandom() {
    delete g_packetKeyRandom;
    g_packetKeyRandom = nullptr;
}
