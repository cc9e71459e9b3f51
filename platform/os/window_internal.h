// Shared by the window and the message queue; not part of the platform interface.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/os/window.h"

namespace tol::os {

class Window {
public:
    SDL_Window* sdl = nullptr;
    uint32_t sdlId = 0;
    WndProcFn proc = nullptr;
    bool opengl = false;
    bool needsPaint = false;
};

namespace detail {

bool EnsureVideo();
std::vector<Window*>& Windows();
Window* FindWindowBySdlId(uint32_t id);
// The window that gets input without a window of its own (the first one).
Window* DefaultWindow();
Window* FocusWindow();
void SetFocusWindow(Window* window);
void DropMessagesFor(Window* window);
// Ends the client when the display connection of the window breaks (display_loss.h).
void WatchDisplayOf(Window* window);
// Whether SDL's quit comes from a broken display connection rather than a close.
bool DisplayConnectionBroken();

}  // namespace detail
}  // namespace tol::os
