// The ids of the game mode's mode messages that the frame, input and pick code post
// to the mode's own message handler.
#pragma once

#include "ui/window.h"  // MM_ENDDRAG

enum : int {
    MM_SETMOUSEPOINTER = 4,
    MM_MOUSEPOINTER_MSG = 5,
    MM_DROPDRAG = 17,
    MM_MENUCOMMAND = 24,
    MM_SETLBUTTONHOLD = 26,
    MM_TOGGLE_PLAYERGAUGE = 41,
    MM_CHATCOMMAND = 42,
    MM_CANCEL_SKILLTARGET = 71,
    MM_SKILLLEVEL_UP = 93,
    MM_SKILLLEVEL_DOWN = 94,
    MM_REQ_GUILD_EMBLEM = 108,
    MM_REQ_MOVE = 138,
    MM_REQ_REMAINTIME = 162,
};
