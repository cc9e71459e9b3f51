// The records some actor messages carry (ATTACK_INFO, ACTOR_INFO, MOVING_ACTOR_INFO),
// the actor states and the look flags of the sprite drawing. The ids themselves are
// in world/actor_msg.h.
#pragma once

#include <cstdint>

#include "world/actor_msg.h"

// The states of the actor state machine (CGameActor::SetState).
enum ActorState : int {
    ACTOR_STAND = 0,
    ACTOR_WALK = 1,
    ACTOR_ATTACK = 2,
    ACTOR_DEAD = 3,
    ACTOR_KNOCKBACK = 4,
    ACTOR_PICKUP = 5,
    ACTOR_HELD = 6,
    ACTOR_ATTACK_VARIANT = 7,
    ACTOR_CASTING = 8,
    ACTOR_ATTACK2 = 9,
    ACTOR_POSE = 10,
    ACTOR_STANDBY = 11,
    ACTOR_HURT = 12,
    ACTOR_CAST_POSE = 13,
    ACTOR_FIRST_TIMED_POSE = 16,
    ACTOR_LAST_TIMED_POSE = 44,
    ACTOR_CAST_MOTION96 = 45,
};

// Act action groups (each followed by its 8 directions).
enum ActAction : int {
    ACT_STAND = 0,
    ACT_WALK = 8,
    ACT_SIT = 16,
    ACT_PICKUP = 24,
    ACT_STANDBY = 32,
    ACT_HURT = 40,
    ACT_KNOCKBACK = 48,
    ACT_DEAD = 64,
    ACT_ATTACK = 80,
    ACT_ATTACK2 = 88,
    ACT_CAST = 96,
};

// Status looks of the sprite drawing (CRenderObject::m_lookFlags).
enum LookFlag : uint32_t {
    LOOK_ADDITIVE = 0x1,
    LOOK_BLUE = 0x2,
    LOOK_GLOW = 0x8,
    LOOK_PULSE = 0x10,
    LOOK_SQUASH = 0x20,
    LOOK_ROTATE = 0x40,
    LOOK_LIFT = 0x80,
    LOOK_WHITE_FLASH = 0x100,
    LOOK_WHITE_RINGS = 0x200,
    LOOK_SWELL = 0x400,
    LOOK_WHITE_TRAIL = 0x800,
    LOOK_WHITE_CROSS = 0x1000,
    LOOK_SHAKE = 0x2000,
    LOOK_BLUE_GLOW = 0x4000,
    LOOK_RED_GLOW = 0x40000,
    LOOK_GREEN_GLOW = 0x80000,
    LOOK_TILT = 0x100000,
};
// The looks each look step of the sprite drawing reads (CRenderObject::SquashLook,
// AngleLook, DrawPreLooks, DrawExtraLooks): without any of them the step adds nothing,
// and the drawings skip its call (AngleLook still brings the angle into 0..360).
inline constexpr uint32_t kSquashLooks = LOOK_SQUASH | LOOK_LIFT;
inline constexpr uint32_t kAngleLooks = LOOK_ROTATE | LOOK_TILT;
inline constexpr uint32_t kPreLooks = LOOK_GLOW | LOOK_WHITE_RINGS;
inline constexpr uint32_t kExtraLooks =
    LOOK_WHITE_FLASH | LOOK_WHITE_TRAIL | LOOK_WHITE_CROSS | LOOK_BLUE_GLOW | LOOK_RED_GLOW | LOOK_GREEN_GLOW;

// The record of the damage messages and of the delayed message queue.
struct ATTACK_INFO {
    int32_t targetId = 0;
    int32_t msg = 0;
    int32_t damage = 0;
    int32_t dueTime = 0;
    int32_t attackerId = 0;
    int32_t destX = -1;
    int32_t destY = -1;
    int32_t effectId = 0;
    int32_t effectId2 = 0;
    int32_t damage2 = 0;
    float motionFactor = 1.0f;
};

// The standing entry record (27 ints) that messages 3, 4, 121 and 124 carry.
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
    int32_t head = 0;
    int32_t weapon = 0;
    int32_t accessory = 0;
    int32_t state = 0;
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

// The moving entry record (28 ints) that messages 5, 6, 122 and 123 carry.
struct MOVING_ACTOR_INFO {
    int32_t id = 0;
    int32_t job = 0;
    int32_t sex = 0;
    int32_t moveStartTime = 0;
    int32_t srcX = 0;
    int32_t srcY = 0;
    int32_t srcSubX = 0;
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

// Message 0's record: where and when a walk starts and where it goes.
struct MOVE_INFO {
    int32_t startTime = 0;
    int32_t srcX = 0, srcY = 0, srcSubX = 0, srcSubY = 0;
    int32_t dstX = 0, dstY = 0;
};

// Message 43's record.
struct STATE_CHANGE_INFO {
    int32_t bodyState = 0;
    int32_t effectState = 0;
    int32_t healthState = 0;
    int32_t flag = 0;
};
