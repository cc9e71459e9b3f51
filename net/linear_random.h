// The packet-id key generator: a linear congruential generator that the client
// and the zone server run in step. Every packet sent takes one value.
#pragma once

#include <cstdint>

class CLinearRandom {
public:
    CLinearRandom() = default;

    void Seed(uint32_t state, uint32_t multiplier, uint32_t increment) {
        m_state = state;
        m_multiplier = multiplier;
        m_increment = increment;
    }
    // Bits 16 to 30 of the next state: 0..32767, so bit 15 of a keyed id never flips.
    uint16_t Next() {
        m_state = m_state * m_multiplier + m_increment;
        return static_cast<uint16_t>((m_state >> 16) & 0x7FFF);
    }
    bool IsValid() const { return m_valid != 0; }

private:
    uint8_t m_valid = 1;
    uint32_t m_state = 0;
    uint32_t m_multiplier = 0;
    uint32_t m_increment = 0;
};

// The one generator the send path reads; null until created.
extern CLinearRandom* g_packetKeyRandom;

// False when a generator exists already or cannot be made.
bool CreatePacketKeyRandom();
void DestroyPacketKeyRandom();
