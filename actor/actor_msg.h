// The actor message table every game object and effect shares (SendMsg ids, AM_), the
// records some messages carry (ATTACK_INFO, ACTOR_INFO, MOVING_ACTOR_INFO), the actor
// states, the look flags of the sprite drawing, and the mode messages the actors post.
//
// Where other parts of the client call an id by another name, the alias is kept beside
// it, so either name reads the same id: 109 AM_END_EFFECT (AM_REMOVE_EFFECT,
// AM_STOP_EFFECT: it ends one listed effect, it launches none), 110 AM_SET_STATUS
// (AM_SKILL_EFFECT), 127/128 AM_COLOR_OVERRIDE/RESTORE (AM_TINT/AM_UNTINT), 63 AM_SMOKE
// (AM_SMOKE_PUFF), 32 AM_CHATROOM_TITLE (AM_CHATROOM_SIGN), 83 AM_CAST_GAUGE_OFF
// (AM_CAST_GAUGE_END), 85/86 AM_SLOTA/AM_SLOTB (AM_CAST_EFFECT/AM_TARGET_MARK), 37/38
// AM_SKILL_TARGET/AM_SKILL_GROUND (AM_SKILL_HIT/AM_GROUND_SKILL), 126 AM_SHOW_EFFECT336
// (AM_SKILL_AURA). Ids the table gives one name twice carry a 2 on the second.
#pragma once

#include <cstdint>

enum ActorMsg : int {
    AM_MOVE = 0,
    AM_COPY_COLOR = 0,  // to a character copy
    AM_POINTER_SHOW = 1,
    AM_POINTER_HIDE = 2,
    AM_SETPOS_CELL = 3,
    AM_APPEAR = 4,
    AM_APPEAR_MOVING = 5,
    AM_APPEAR_PLACED = 6,
    AM_CHAT = 7,
    AM_HIT = 11,
    AM_DIE = 12,
    AM_SETPOS = 14,
    AM_MOVE_SYNC = 19,
    AM_SHOW_EFFECT7 = 20,
    AM_ATTACH = 21,
    AM_MSG_OWNER = 22,
    AM_EFFECT_DEAD = 23,
    AM_MASTER_GONE = 24,
    AM_REMOVE_PRIMS = 25,
    AM_SKILL_DAMAGE = 26,
    AM_QUEUE_HIT = 27,
    AM_FORGET_TARGET = 28,
    AM_FLY_TO = 29,
    AM_CHATROOM_TITLE = 32,
    AM_CHATROOM_SIGN = 32,
    AM_CHATROOM_TITLE_OFF = 33,
    AM_CHATROOM_SIGN_OFF = 33,
    AM_SHOW_EFFECT68 = 36,
    AM_SKILL_TARGET = 37,
    AM_SKILL_HIT = 37,
    AM_SKILL_GROUND = 38,
    AM_GROUND_SKILL = 38,
    AM_SKILL_DAMAGE_STILL = 39,
    AM_STATE_CHANGE = 43,
    AM_EFFECT_LEVEL = 44,
    AM_UNIT_PLACE = 45,
    AM_EFFECT_COLOR = 46,
    AM_UNIT_JOB = 47,
    AM_ATTACHED_GONE = 48,
    AM_OWNER_GONE = 49,
    AM_SET_OWNER = 50,
    AM_CART_ON = 51,
    AM_CART_OFF = 52,
    AM_DETACH = 53,
    AM_SHOP_TITLE_OFF = 54,
    AM_SHOP_TITLE = 55,
    AM_ATTACH_KIND2 = 56,
    AM_ATTACH_KIND2_OFF = 57,
    AM_ICE = 58,
    AM_ICE_OFF = 59,
    AM_SETPOS_CELL2 = 61,
    AM_ICE_BREAK = 62,
    AM_SMOKE = 63,
    AM_SMOKE_PUFF = 63,
    AM_SETPOS_POINT = 64,
    AM_CURSE = 67,
    AM_CURSE_OFF = 68,
    AM_SLEEP = 69,
    AM_SLEEP_OFF = 70,
    AM_STUN = 71,
    AM_STUN_OFF = 72,
    AM_ATTACH_KIND9 = 73,
    AM_ATTACH_KIND9_OFF = 74,
    AM_ATTACH_KIND10 = 75,
    AM_ATTACH_KIND10_OFF = 76,
    AM_ATTACH_KIND11 = 78,
    AM_ATTACH_KIND11_OFF = 79,
    AM_EFFECT_DURATION = 80,
    AM_SET_TARGET = 81,
    AM_CAST_GAUGE = 82,
    AM_CAST_GAUGE_OFF = 83,
    AM_CAST_GAUGE_END = 83,
    AM_SLOTA_OFF = 84,
    AM_SLOTA = 85,
    AM_CAST_EFFECT = 85,
    AM_SLOTB = 86,
    AM_TARGET_MARK = 86,
    AM_SLOTB_OFF = 87,
    AM_DAMAGE = 88,
    AM_HIT_BALLOON = 89,
    AM_ATTACH_KIND12 = 92,
    AM_SKILL_DAMAGE_MARK = 93,
    AM_SKILL_MISS = 94,
    AM_MISS_MARK = 95,
    AM_SKILL_DAMAGE_FLASH = 96,
    AM_SKILL_DAMAGE_FLASH2 = 97,
    AM_STAND = 98,
    AM_FADEOUT = 99,
    AM_FALCON = 101,
    AM_FALCON_OFF = 102,
    AM_MOUNT_ON = 105,   // a player character reloads its mounted look
    AM_MOUNT_OFF = 106,  // and its unmounted one
    AM_ICE_OFF2 = 107,
    AM_ATTACK = 108,
    AM_END_EFFECT = 109,
    AM_REMOVE_EFFECT = 109,
    AM_STOP_EFFECT = 109,
    AM_SET_STATUS = 110,
    AM_SKILL_EFFECT = 110,
    AM_SKILL_DAMAGE2 = 111,
    AM_SCOPE_END_TIME = 115,
    AM_SCOPE_SKILL = 117,
    AM_REMOVE_ATTACHED = 118,
    AM_UNIT_SHOW = 119,
    AM_HAS_EFFECT = 120,
    AM_APPEAR_PLACED2 = 122,
    AM_APPEAR_MOVING2 = 123,
    AM_AURA = 125,
    AM_SHOW_EFFECT336 = 126,
    AM_SKILL_AURA = 126,
    AM_COLOR_OVERRIDE = 127,
    AM_TINT = 127,
    AM_COLOR_RESTORE = 128,
    AM_UNTINT = 128,
    AM_SKILL_DAMAGE_MARK2 = 129,
    AM_QUEUE_HIT2 = 130,
    AM_ATTACH_KIND22 = 131,
    AM_SKILL_DAMAGE_SECOND = 132,
    AM_QUEUE_HIT3 = 133,
    AM_ATTACH_KIND31 = 134,
    AM_ATTACH_KIND31_OFF = 135,
    AM_ATTACH_BIT20 = 137,
    AM_CART_OFF2 = 138,
    AM_SHOW_EFFECT790 = 139,
    AM_SHOW_EFFECT790_OFF = 140,
    AM_BUYSHOP_TITLE = 141,
    AM_BUYSHOP_TITLE_OFF = 142,
    // Ids above this one go straight to the effect carrier.
    AM_LAST_ACTOR_MSG = 142,
};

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

// Mode messages the actors post to the game mode.
enum : int {
    MM_ADDACTORCELL = 12,
    MM_REMOVEACTORCELL = 13,
    MM_REQEMBLEM = 126,
    MM_PET_EMOTION = 148,
};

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
