// The message queue of the windows: SDL events become the client's window messages,
// with their message ids, key data and character bytes.
//
// Keys: WM_KEYDOWN / WM_KEYUP (WM_SYSKEYDOWN / WM_SYSKEYUP while Alt is held, and
// for F10) with the virtual key in wParam and the key data in lParam: repeat count
// 1, scan code in bits 16-23, extended key in bit 24, Alt in bit 29, previous state
// in bit 30, key up in bit 31. Print Screen delivers only its key-up.
// Characters: WM_CHAR with one code-page byte each; a double-byte character comes
// as two messages. TranslateMessage adds the control characters (backspace, tab,
// return, escape, Ctrl+letter).
// Input method: SDL's editing and text events go to the input method registered
// below, and the messages it answers (WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION,
// WM_IME_ENDCOMPOSITION) are queued in order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/window.h"

namespace tol::os {

enum WindowMessage : uint32_t {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ERASEBKGND = 0x0014,
    WM_SETCURSOR = 0x0020,
    WM_NCACTIVATE = 0x0086,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_SYSCHAR = 0x0106,
    WM_SYSCOMMAND = 0x0112,
    WM_MOUSEMOVE = 0x0200,
    WM_ENTERMENULOOP = 0x0211,
    WM_EXITMENULOOP = 0x0212,
    WM_ENTERSIZEMOVE = 0x0231,
    WM_EXITSIZEMOVE = 0x0232,
    WM_IME_SETCONTEXT = 0x0281,
};

enum SysCommand : uint32_t {
    SC_SIZE = 0xF000,
    SC_MOVE = 0xF010,
    SC_MINIMIZE = 0xF020,
    SC_MAXIMIZE = 0xF030,
    SC_CLOSE = 0xF060,
    SC_MOUSEMENU = 0xF090,
    SC_KEYMENU = 0xF100,
    SC_RESTORE = 0xF120,
    SC_MONITORPOWER = 0xF170,
};

enum ActivateState : uint32_t { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };

enum MouseKeyFlags : uint32_t {
    MK_LBUTTON = 0x01,
    MK_RBUTTON = 0x02,
    MK_SHIFT = 0x04,
    MK_CONTROL = 0x08,
    MK_MBUTTON = 0x10
};
enum HitTest : uint32_t { HTCLIENT = 1 };

inline uint32_t LOWORD(uintptr_t v) { return static_cast<uint32_t>(v & 0xFFFF); }
inline uint32_t HIWORD(uintptr_t v) { return static_cast<uint32_t>((v >> 16) & 0xFFFF); }
inline LPARAM MAKELPARAM(int lo, int hi) {
    return static_cast<LPARAM>(
        static_cast<int32_t>((static_cast<uint32_t>(hi) << 16) | (static_cast<uint32_t>(lo) & 0xFFFF)));
}
// The previous-state bit of the key data: clear on a first press.
inline bool IsFirstPress(LPARAM keyData) { return (keyData & (1 << 30)) == 0; }
inline int ScanCodeOf(LPARAM keyData) { return static_cast<int>((keyData >> 16) & 0xFF); }

struct Msg {
    Window* window = nullptr;
    uint32_t message = WM_NULL;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    uint32_t time = 0;
};

// Takes the next message (first reading what SDL has), without waiting. WM_PAINT
// comes when nothing else is queued and a window needs painting; WM_QUIT after
// PostQuitMessage.
bool PeekMessage(Msg& out, bool remove = true);
void TranslateMessage(const Msg& msg);
LRESULT DispatchMessage(const Msg& msg);
LRESULT SendMessage(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);
bool PostMessage(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// What the platform does with a message the procedure passes on: Alt+F4 and the
// system keys become WM_SYSCOMMAND, SC_CLOSE becomes WM_CLOSE, SC_MINIMIZE and
// SC_RESTORE act, an input-method result (WM_IME_COMPOSITION with GCS_RESULTSTR)
// becomes WM_CHAR bytes, WM_SETCURSOR shows the arrow, WM_PAINT validates.
LRESULT DefWindowProc(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);

// The virtual key behind the keyboard message being handled (for VK_PROCESSKEY).
uint32_t ImmGetVirtualKey(Window* window);

// Code page of the WM_CHAR bytes (0: the system page). The language layer sets the
// input code page here.
void SetCharCodePage(int codePage);
int CharCodePage();

// Run on the thread that takes the messages when PeekMessage finds none, and by a
// message box before it waits for its answer (blocking): what the program keeps back
// until the thread goes idle (a presented frame) is finished there. The wiring sets it.
using WaitHook = std::function<void(bool blocking)>;
WaitHook& ThreadWaitHook();

// Tests: watch what reaches the default handling, and start from an empty queue
// with every key up.
using DefWindowProcObserver = std::function<void(Window*, uint32_t message, WPARAM, LPARAM)>;
void SetDefWindowProcObserver(DefWindowProcObserver observer);
void ResetMessageQueue();

}  // namespace tol::os
