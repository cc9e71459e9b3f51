// Virtual keys, key-state queries and the system cursor. Virtual-key codes keep
// the values that data files and hot-key tables store.
#pragma once

#include <cstdint>

namespace tol::os {

enum VirtualKey : int {
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_MBUTTON = 0x04,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_HANGUL = 0x15,
    VK_HANJA = 0x19,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    // '0'..'9' and 'A'..'Z' are their ASCII values
    VK_LWIN = 0x5B,
    VK_RWIN = 0x5C,
    VK_APPS = 0x5D,
    VK_NUMPAD0 = 0x60,
    VK_NUMPAD9 = 0x69,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70,
    VK_F4 = 0x73,
    VK_F10 = 0x79,
    VK_F12 = 0x7B,
    VK_F24 = 0x87,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    VK_LSHIFT = 0xA0,
    VK_RSHIFT = 0xA1,
    VK_LCONTROL = 0xA2,
    VK_RCONTROL = 0xA3,
    VK_LMENU = 0xA4,
    VK_RMENU = 0xA5,
    VK_OEM_1 = 0xBA,
    VK_OEM_PLUS = 0xBB,
    VK_OEM_COMMA = 0xBC,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE,
    VK_OEM_2 = 0xBF,
    VK_OEM_3 = 0xC0,
    VK_OEM_4 = 0xDB,
    VK_OEM_5 = 0xDC,
    VK_OEM_6 = 0xDD,
    VK_OEM_7 = 0xDE,
    VK_OEM_102 = 0xE2,
    VK_PROCESSKEY = 0xE5,
};

// High bit (0x8000) set while the key is down right now; low bit set when it went
// down since the previous query. Mouse buttons answer as VK_LBUTTON etc.
int16_t GetAsyncKeyState(int vk);
// The state as of the last keyboard message taken from the queue: negative while
// down, low bit the toggle (Caps Lock, Num Lock, ...).
int16_t GetKeyState(int vk);

// System cursor: a display counter (shown while >= 0, starts at 0) and the cursor
// the window asks for (none, or the arrow).
int ShowCursor(bool show);
enum class Cursor { None, Arrow };
void SetCursor(Cursor c);
bool IsCursorVisible();

// Written by the event layer as input arrives (async) and as keyboard messages
// are taken from the queue (sync).
namespace keystate {
void SetAsync(int vk, bool down);
void SetSync(int vk, bool down, bool toggle);
bool IsAsyncDown(int vk);
void ResetAll();
}  // namespace keystate

}  // namespace tol::os
