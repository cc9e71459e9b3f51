// The main window over SDL2. The window delivers the client's window messages
// (events.h) to its window procedure; message ids and values are the ones the
// client's code and data rely on.
#pragma once

#include <cstdint>
#include <string>

namespace tol::os {

class Window;  // opaque; one per top-level window

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using WndProcFn = LRESULT (*)(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);

struct WindowDesc {
    std::string title;
    int x = 0, y = 0;  // screen position of the client area
    int clientWidth = 640, clientHeight = 480;
    // The graphics layer makes its GL context on the window. Video drivers without
    // GL (the headless "dummy" driver) get a window without it.
    bool opengl = true;
    // The GL window's depth and stencil bits, exactly, where the display offers
    // them (the device's Z-buffer can then live in the window); otherwise the
    // driver's choice.
    int glDepthBits = 16, glStencilBits = 0;
    WndProcFn proc = nullptr;
};

// Creates the window hidden and sends it WM_CREATE; a procedure answering -1 to
// WM_CREATE fails the creation. nullptr on failure.
Window* CreateWindow(const WindowDesc& desc);
// Sends WM_DESTROY, drops the window's queued messages and closes it.
bool DestroyWindow(Window* window);
bool IsWindow(Window* window);

// The SDL_Window* behind the window, for the graphics layer.
void* NativeHandle(Window* window);
bool HasOpenGL(Window* window);

enum ShowCommand : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_MAXIMIZE = 3,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_RESTORE = 9,
};
bool ShowWindow(Window* window, int command);
// Sends WM_PAINT at once when the window needs painting.
void UpdateWindow(Window* window);
void InvalidateRect(Window* window);
void ValidateRect(Window* window);

bool GetWindowPos(Window* window, int& x, int& y);
bool GetClientSize(Window* window, int& width, int& height);
bool IsIconic(Window* window);
// The window that has the keyboard focus (nullptr when the client is inactive).
Window* GetActiveWindow();
void SetFocus(Window* window);

enum SystemMetric : int { SM_CXSCREEN = 0, SM_CYSCREEN = 1 };
int GetSystemMetrics(int index);

// Cursor position in screen pixels, and its conversion into the client area.
bool GetCursorPos(int& x, int& y);
bool ScreenToClient(Window* window, int& x, int& y);

// Scheduling class of the process while it is active or in the background. The
// idle class is only taken when the normal one can be restored afterwards.
enum class PriorityClass { Normal, Idle };
void SetPriorityClass(PriorityClass priority);
PriorityClass GetPriorityClass();

}  // namespace tol::os
