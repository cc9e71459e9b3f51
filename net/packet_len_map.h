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

    // (1, length) fixed; (0, minimum length) variable; (-1, 4) unknown id.
    std::pair<int32_t, int32_t> Find(int32_t id) const;
    size_t Size() const { return m_map.size(); }
    const std::map<int32_t, std::pair<int32_t, int32_t>>& Entries() const { return m_map; }

private:
    void InitPacketLen();

    // id -> (first, second): (length, length) fixed, (-1, minimum) variable.
    std::map<int32_t, std::pair<int32_t, int32_t>> m_map;
};

extern const CPacketLenMap g_packetLenMap;
