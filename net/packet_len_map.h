// The packet length table: packet id -> fixed total length, or "variable" with the
// smallest total length the id can have (a variable packet carries its total
// length in bytes 2-3). Built before main() and read-only afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

class CPacketLenMap {
public:
    CPacketLenMap();

    // One id's lengths as the framing reads them: kind 1 fixed, 0 variable, -1
    // unknown; length the fixed length, the minimum, or 4 for an unknown id.
    struct Lengths {
        int16_t kind;
        uint16_t length;
    };
    // Every 16-bit id has its slot, so framing does one load per packet.
    Lengths Lookup(uint16_t id) const { return m_flat[id]; }

    // (1, length) fixed; (0, minimum length) variable; (-1, 4) unknown id.
    std::pair<int32_t, int32_t> Find(int32_t id) const {
        if (id < 0 || id > 0xFFFF) return {-1, 4};
        const Lengths l = m_flat[id];
        return {l.kind, l.length};
    }
    size_t Size() const { return m_map.size(); }
    const std::map<int32_t, std::pair<int32_t, int32_t>>& Entries() const { return m_map; }

private:
    void InitPacketLen();

    // id -> (first, second): (length, length) fixed, (-1, minimum) variable.
    std::map<int32_t, std::pair<int32_t, int32_t>> m_map;
    Lengths m_flat[0x10000];
};

extern const CPacketLenMap g_packetLenMap;
