// The records the zone's entry handlers fill and hand to an object with its appear
// message: a standing or spawning actor (ACTOR_INFO, messages 3, 4, 121, 124), a walking
// one (MOVING_ACTOR_INFO, messages 5, 6, 122, 123), a ground item (GROUND_ITEM_INFO,
// message 4) and a ground skill unit (SKILL_UNIT_INFO, message 45). Every field of the
// two actor records is a 32-bit int, in the order the objects read them.
//
// Alias: the direction the entry carries (`dir`, 0..15 from the packed position) turns
// into the facing angle (`m_roty` of the render object, called the facing elsewhere) as
// dir x 45 + 180 degrees.
#pragma once

#include <cstdint>

struct ACTOR_INFO {
    int32_t id = 0;
    int32_t job = 0;
    int32_t sex = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t dir = 0;
    int32_t speed = 0;
    int32_t xSize = 0;
    int32_t ySize = 0;
    int32_t head = 0;         // 100 marks a pet
    int32_t weapon = 0;       // a weapon word (right low, left high) from the second generation on
    int32_t accessory = 0;    // for a pet, the pet accessory item id
    int32_t state = 0;        // posture: 1 dead, 2 sitting
    int32_t bodyState = 0;
    int32_t healthState = 0;
    int32_t effectState = 0;  // option bits; 0x40 is concealment
    int32_t flag = 0;
    int32_t shield = 0;
    int32_t accessory2 = 0;
    int32_t accessory3 = 0;
    int32_t headPalette = 0;
    int32_t bodyPalette = 0;
    int32_t headDir = 0;
    int32_t guildId = 0;
    int32_t emblemVersion = 0;
    int32_t manner = 0;
    int32_t effectBits = 0;
};
static_assert(sizeof(ACTOR_INFO) == 27 * 4);

struct MOVING_ACTOR_INFO {
    int32_t id = 0;
    int32_t job = 0;
    int32_t sex = 0;
    int32_t moveStartTime = 0;  // server ms at which the walk began
    int32_t srcX = 0;
    int32_t srcY = 0;
    int32_t srcSubX = 0;        // sixteenths of a cell
    int32_t srcSubY = 0;
    int32_t dstX = 0;
    int32_t dstY = 0;
    int32_t speed = 0;
    int32_t head = 0;
    int32_t weapon = 0;
    int32_t accessory = 0;
    int32_t bodyState = 0;
    int32_t healthState = 0;
    int32_t effectState = 0;
    int32_t flag = 0;
    int32_t shield = 0;
    int32_t accessory2 = 0;
    int32_t accessory3 = 0;
    int32_t headPalette = 0;
    int32_t bodyPalette = 0;
    int32_t headDir = 0;
    int32_t guildId = 0;
    int32_t emblemVersion = 0;
    int32_t manner = 0;
    int32_t effectBits = 0;
};
static_assert(sizeof(MOVING_ACTOR_INFO) == 28 * 4);

struct GROUND_ITEM_INFO {
    char itemId[32] = {};  // decimal text, NUL-terminated
    int32_t objectId = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t subX = 0;
    int32_t subY = 0;
    int32_t dropping = 0;  // 1 just dropped: the drop arc runs
    int32_t count = 0;
    uint8_t identified = 0;
    uint8_t pad = 0;
    uint16_t kind = 0;
};
static_assert(sizeof(GROUND_ITEM_INFO) == 64);

struct SKILL_UNIT_INFO {
    int32_t unitId = 0;
    int32_t creatorId = 0;
    int32_t unitType = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t visible = 0;
};
