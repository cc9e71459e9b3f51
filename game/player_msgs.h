// The local player's messages that the game mode's input and pick code send.
#pragma once

enum : int {
    PM_ATTACK_ACTOR = 10,
    PM_STOP_REQUEST = 15,
    PM_TURN_TO_CELL = 16,
    PM_WALK_TO_CELL = 17,
    PM_PICKUP_ITEM = 18,
    PM_SKILL_ON_ACTOR = 41,
    PM_GROUND_SKILL = 65,
    PM_SET_SKILL_LEVEL = 90,
    PM_SKILL_ON_OBJECT = 103,
};
