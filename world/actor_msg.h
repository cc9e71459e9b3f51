// Every actor message id (CGameObject::SendMsg), in one place: one table that every
// game object and effect shares. The world sends a few of them (the effect base, the
// effect and sound makers), the actors, effects and packet handlers the rest. The
// records some messages carry stay with the actors (actor/actor_msg.h).
//
// Where other parts of the client call an id by another name, that name is noted
// beside it. Ids the table gives one name twice carry a 2 on the second.
#pragma once

enum ActorMsg : int {
    AM_MOVE = 0,
    AM_POINTER_SHOW = 1,
    AM_POINTER_HIDE = 2,
    AM_SETPOS_CELL = 3,
    AM_APPEAR = 4,
    AM_APPEAR_MOVING = 5,
    AM_APPEAR_PLACED = 6,
    AM_CHAT = 7,
    AM_HIT = 11,
    AM_DIE = 12,
    AM_SETPOS = 14,  // the effect and sound makers take the world file entry with it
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
    AM_CHATROOM_TITLE = 32,      // also called AM_CHATROOM_SIGN
    AM_CHATROOM_TITLE_OFF = 33,  // also called AM_CHATROOM_SIGN_OFF
    AM_SHOW_EFFECT68 = 36,
    AM_SKILL_TARGET = 37,  // also called AM_SKILL_HIT
    AM_SKILL_GROUND = 38,  // also called AM_GROUND_SKILL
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
    AM_SMOKE = 63,  // also called AM_SMOKE_PUFF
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
    AM_BALLOON_TICK = 77,  // a balloon effect to its master every 34 ticks; nobody takes it
    AM_ATTACH_KIND11 = 78,
    AM_ATTACH_KIND11_OFF = 79,
    AM_EFFECT_DURATION = 80,
    AM_SET_TARGET = 81,
    AM_CAST_GAUGE = 82,
    AM_CAST_GAUGE_OFF = 83,  // also called AM_CAST_GAUGE_END
    AM_SLOTA_OFF = 84,
    AM_SLOTA = 85,  // also called AM_CAST_EFFECT
    AM_SLOTB = 86,  // also called AM_TARGET_MARK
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
    AM_END_EFFECT = 109,  // also called AM_REMOVE_EFFECT, AM_STOP_EFFECT: it ends one listed effect, it launches none
    AM_SET_STATUS = 110,  // also called AM_SKILL_EFFECT
    AM_SKILL_DAMAGE2 = 111,
    AM_SCOPE_END_TIME = 115,
    AM_SCOPE_SKILL = 117,
    AM_REMOVE_ATTACHED = 118,
    AM_UNIT_SHOW = 119,
    AM_HAS_EFFECT = 120,
    AM_APPEAR_PLACED2 = 122,
    AM_APPEAR_MOVING2 = 123,
    AM_AURA = 125,
    AM_SHOW_EFFECT336 = 126,  // also called AM_SKILL_AURA
    AM_COLOR_OVERRIDE = 127,  // also called AM_TINT
    AM_COLOR_RESTORE = 128,   // also called AM_UNTINT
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

// Taken by a class outside the shared table, on an id the table gives another meaning.
enum : int {
    AM_COPY_COLOR = 0,  // to a character copy (blur, hallucination): red, green, blue
};

// Taken by the player's own actor (CPlayer) and the characters (CPc), on ids the
// shared table passes on. The game mode and the UI send them.
enum : int {
    AM_PLAYER_HALT = 8,  // state 0
    AM_PLAYER_WALK_RETRY = 9,
    AM_PLAYER_ATTACK = 10,
    AM_PLAYER_END_PENDING = 13,
    AM_PLAYER_STOP = 15,
    AM_PLAYER_TURN_TO_CELL = 16,
    AM_PLAYER_WALK_TO = 17,
    AM_PLAYER_PICKUP = 18,
    AM_PLAYER_TALK = 29,
    AM_PLAYER_STAND = 30,
    AM_PLAYER_SIT = 31,
    AM_SHOW_HPBAR = 34,
    AM_HIDE_HPBAR = 35,
    AM_PLAYER_TALK2 = 40,
    AM_PLAYER_SKILL = 41,
    AM_PLAYER_USE_SKILL = 42,
    AM_PLAYER_ATTACK_CLICK = 60,
    AM_PLAYER_GROUND_SKILL = 65,
    AM_PLAYER_USE_GROUND_SKILL = 66,
    AM_PLAYER_SKILL_LEVEL = 90,
    AM_PLAYER_WALK_REQUEST = 91,
    AM_SET_HEADDIR = 100,
    AM_PLAYER_UNIT_SKILL = 103,
    AM_SET_RANKS = 114,
    AM_APPEAR_NEWLOOK = 121,       // as AM_APPEAR with the new look
    AM_SETPOS_CELL_NEWLOOK = 124,  // as AM_SETPOS_CELL with the new look
    AM_RELOAD_LOOK = 136,
};
