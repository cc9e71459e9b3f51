// Input pushed into SDL's own event queue, as the video driver would deliver it,
// addressed to one of our windows.
#pragma once

#include <SDL.h>

#include "platform/os/window.h"

namespace sdl_input {

// SDL events name their window by id, so the helpers below use this to address theirs.
inline Uint32 IdOf(tol::os::Window* w) { return SDL_GetWindowID(static_cast<SDL_Window*>(tol::os::NativeHandle(w))); }

// The caller gives the physical key; the key code is looked up from it in the current layout.
inline void Key(tol::os::Window* w, SDL_Scancode sc, bool down, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.windowID = IdOf(w);
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

// The event stores its text in a fixed array, so longer text is cut to fit.
inline void Text(tol::os::Window* w, const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = IdOf(w);
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
}

// The meaning of d1 and d2 depends on the event: for a resize they are width and height.
inline void WindowEvent(tol::os::Window* w, Uint8 event, int d1 = 0, int d2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = IdOf(w);
    e.window.data1 = d1;
    e.window.data2 = d2;
    SDL_PushEvent(&e);
}

}  // namespace sdl_input
