#include "platform/os/display_loss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/os/message_box.h"
#include "platform/os/window_internal.h"

namespace tol::os {

namespace {

std::atomic<DisplayLostHook> g_hook{nullptr};
std::atomic<bool> g_ending{false};
// The display connection the windows draw on; its own exit handler lets Xlib return
// an error to a call made while the hook saves, instead of ending the process.
std::atomic<Display*> g_watched{nullptr};

void Say(const char* text) {
    for (size_t left = std::strlen(text); left > 0;) {
        const ssize_t n = write(STDERR_FILENO, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

// Xlib calls this when the connection to the X server broke. Returning would let Xlib
// end the process (exit, with its destructors): the first call ends it here; a call
// while the hook saves returns, and the exit handler below lets Xlib go on.
int OnXIOError(Display* display) {
    if (!g_ending.load()) EndForLostDisplay();
    if (display != g_watched.load()) _exit(kDisplayLostExitCode);
    return 0;
}

void OnXIOErrorExit(Display*, void*) {
    if (!g_ending.load()) EndForLostDisplay();
}

}  // namespace

void SetDisplayLostHook(DisplayLostHook hook) { g_hook.store(hook); }

void EndForLostDisplay() {
    if (g_ending.exchange(true)) _exit(kDisplayLostExitCode);
    const DisplayLostHook hook = g_hook.load();
    if (hook) hook();
    Say(hook ? "The display was lost: the client ends (its settings are saved).\n"
             : "The display was lost: the client ends.\n");
    std::fflush(nullptr);
    CloseMessageBoxes();
    _exit(kDisplayLostExitCode);
}

namespace detail {

void WatchDisplayOf(Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window->sdl, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSetIOErrorHandler(OnXIOError);
    Display* display = info.info.x11.display;
    if (display && g_watched.exchange(display) != display) XSetIOErrorExitHandler(display, OnXIOErrorExit, nullptr);
}

bool DisplayConnectionBroken() {
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    const char* driver = SDL_GetCurrentVideoDriver();
    Window* window = DefaultWindow();
    if (!driver || std::strcmp(driver, "wayland") != 0 || !window) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window->sdl, &info) || info.subsystem != SDL_SYSWM_WAYLAND || !info.info.wl.display)
        return false;
    // The library SDL loaded; its error state of the connection says whether it broke.
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return false;
    using GetError = int (*)(void*);
    const auto getError = reinterpret_cast<GetError>(dlsym(library, "wl_display_get_error"));
    const bool broken = getError && getError(info.info.wl.display) != 0;
    dlclose(library);
    return broken;
#else
    return false;
#endif
}

}  // namespace detail

}  // namespace tol::os
