// The records the zone's entry handlers fill and hand to an object with its appear
// message beside the two actor records of actor_msg.h (ACTOR_INFO, MOVING_ACTOR_INFO):
// a ground item (GROUND_ITEM_INFO, message 4) and a ground skill unit (SKILL_UNIT_INFO,
// message 45).
#pragma once

#include <cstdint>

#include "actor/actor_msg.h"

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
