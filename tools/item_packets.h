// Writers of the zone server's item list and status packets, for the tests, the fuzz
// seeds and by hand: each record is written in the layout of its list format.
#pragma once

#include <cstdint>
#include <vector>

#include "game/zc_item_lists.h"

namespace tol::tools {

// The fields an item list record can carry; a format writes the ones it has.
struct ItemRecord {
    int16_t index = 0;
    uint16_t itemId = 0;
    uint8_t type = 0;
    uint8_t identified = 1;
    int16_t count = 1;      // formats A-C
    uint16_t location = 0;  // formats D-F
    uint16_t wearState = 0;
    uint8_t damaged = 0;        // formats D-F
    uint8_t refine = 0;         // formats D-F
    uint16_t slots[4] = {};     // formats B-F
    int32_t extraTime = 0;      // formats C, E, F
    int16_t nameColorKind = 0;  // format F
    uint16_t viewId = 0;        // format F
};

// A list packet: id, total length, the header's remaining bytes (zero) up to header,
// the records, then trailing extra bytes (a partial record).
std::vector<uint8_t> ItemListPacket(uint16_t id, ItemRecordFormat format, const std::vector<ItemRecord>& records,
                                    size_t header = 4, size_t trailing = 0);

// 0xa0 (generation 1), 0x29a (2) or 0x2d4 (3).
std::vector<uint8_t> ItemAddedPacket(int generation, const ItemRecord& item, uint16_t count, uint8_t result);

// 0xb0 / 0xb1: a status variable and its value.
std::vector<uint8_t> StatusValuePacket(uint16_t id, uint16_t var, int32_t value);
// 0x196 or 0x43f (timed): a status of an actor starts or ends.
std::vector<uint8_t> StatusIconPacket(bool timed, int16_t status, uint32_t aid, bool start, uint32_t remaining = 0,
                                      int32_t value = 0);

}  // namespace tol::tools
