/*
 * Answers key and cursor queries from tables in memory, without asking the system about a key. The
 * writers in keystate fill two separate sets of 256 entries; GetAsyncKeyState reads one and
 * GetKeyState the other. The cursor part keeps a counter and a shape, and passes their combined
 * result to SDL after each change.
 */
#include "platform/os/keys.h"

#include <SDL.h>

#include <array>

namespace tol::os {

namespace {

struct KeyStates {
    std::array<bool, 256> asyncDown{};
    std::array<bool, 256> asyncPressed{};  // went down since the last async query
    std::array<bool, 256> syncDown{};
    std::array<bool, 256> syncToggle{};
};

KeyStates& States() {
    static KeyStates s;
    return s;
}

bool InRange(int vk) { return vk >= 0 && vk < 256; }

// The generic modifier keys answer for either side.
bool PairDown(const std::array<bool, 256>& a, int vk) {
    switch (vk) {
    case VK_SHIFT: return a[VK_SHIFT] || a[VK_LSHIFT] || a[VK_RSHIFT];
    case VK_CONTROL: return a[VK_CONTROL] || a[VK_LCONTROL] || a[VK_RCONTROL];
    case VK_MENU: return a[VK_MENU] || a[VK_LMENU] || a[VK_RMENU];
    default: return a[vk];
    }
}

struct CursorState {
    int counter = 0;
    Cursor cursor = Cursor::Arrow;
};

CursorState& CursorNow() {
    static CursorState c;
    return c;
}

void ApplyCursor() {
    // Until SDL video is up, only the stored state changes.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(IsCursorVisible() ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

int16_t GetAsyncKeyState(int vk) {
    if (!InRange(vk)) return 0;
    KeyStates& s = States();
    int16_t r = PairDown(s.asyncDown, vk) ? static_cast<int16_t>(0x8000) : 0;
    if (s.asyncPressed[vk]) r |= 1;
    // Reading uses up the press: a second query with the key still held returns 0x8000 without the
    // low bit.
    s.asyncPressed[vk] = false;
    return r;
}

int16_t GetKeyState(int vk) {
    if (!InRange(vk)) return 0;
    KeyStates& s = States();
    // As int16_t this is -128, so callers can test for a negative value; down and toggled together
    // give -127.
    int16_t r = PairDown(s.syncDown, vk) ? static_cast<int16_t>(0xFF80) : 0;
    if (s.syncToggle[vk]) r |= 1;
    return r;
}

namespace keystate {

void SetAsync(int vk, bool down) {
    if (!InRange(vk)) return;
    KeyStates& s = States();
    // Only a change from up to down counts, so repeated down events of a held key mark no new
    // press.
    if (down && !s.asyncDown[vk]) s.asyncPressed[vk] = true;
    s.asyncDown[vk] = down;
}

void SetSync(int vk, bool down, bool toggle) {
    if (!InRange(vk)) return;
    KeyStates& s = States();
    s.syncDown[vk] = down;
    s.syncToggle[vk] = toggle;
}

bool IsAsyncDown(int vk) { return InRange(vk) && PairDown(States().asyncDown, vk); }

void ResetAll() { States() = KeyStates{}; }

}  // namespace keystate

int ShowCursor(bool show) {
    CursorState& c = CursorNow();
    c.counter += show ? 1 : -1;
    ApplyCursor();
    return c.counter;
}

void SetCursor(Cursor cursor) {
    CursorNow().cursor = cursor;
    ApplyCursor();
}

bool IsCursorVisible() {
    const CursorState& c = CursorNow();
    return c.counter >= 0 && c.cursor != Cursor::None;
}

}  // namespace tol::os
