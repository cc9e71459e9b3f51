/*
 * Keeps the list of live windows, wraps each SDL window in a Window object and reports its life to
 * its window procedure through direct WM_CREATE, WM_PAINT and WM_DESTROY calls. CreateWindow
 * starts SDL video on demand, and the list it fills is what IsWindow checks before the other calls
 * touch a window. Painting is a flag that ShowWindow and InvalidateRect raise and UpdateWindow
 * turns into WM_PAINT. Focus is one shared pointer, set through detail::SetFocusWindow. The
 * process's scheduling class is kept apart from the windows.
 */
#include "platform/os/window.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/os/events.h"
#include "platform/os/window_internal.h"

namespace tol::os {

namespace detail {

bool EnsureVideo() {
    // SDL counts subsystem starts, so returning early keeps repeated calls from adding to that
    // count.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // Long compositions arrive whole instead of cut at 32 bytes.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// Kept in creation order, which makes the oldest window the default one. The pointers are
// allocated in CreateWindow and deleted in DestroyWindow; the list itself frees nothing.
std::vector<Window*>& Windows() {
    static std::vector<Window*> windows;
    return windows;
}

Window* FindWindowBySdlId(uint32_t id) {
    for (Window* w : Windows())
        if (w->sdlId == id) return w;
    return nullptr;
}

Window* DefaultWindow() { return Windows().empty() ? nullptr : Windows().front(); }

namespace {
Window* g_focus = nullptr;
}

Window* FocusWindow() { return g_focus; }
void SetFocusWindow(Window* window) { g_focus = window; }

}  // namespace detail

namespace {

// SDL asks GLX for at least the depth it is given and GLX prefers the deepest, so
// an exact depth takes choosing the visual here. 0 when there is none.
unsigned long ExactGlVisual(const WindowDesc& d) {
    const char* driver = SDL_GetCurrentVideoDriver();
    // The library has to be loaded before SDL_GL_GetProcAddress can look anything up. This load is
    // paired with the unload at the end.
    if (!driver || std::strcmp(driver, "x11") != 0 || SDL_GL_LoadLibrary(nullptr) != 0) return 0;
    unsigned long id = 0;
    auto choose = reinterpret_cast<PFNGLXCHOOSEFBCONFIGPROC>(SDL_GL_GetProcAddress("glXChooseFBConfig"));
    auto attrib = reinterpret_cast<PFNGLXGETFBCONFIGATTRIBPROC>(SDL_GL_GetProcAddress("glXGetFBConfigAttrib"));
    auto visual = reinterpret_cast<PFNGLXGETVISUALFROMFBCONFIGPROC>(SDL_GL_GetProcAddress("glXGetVisualFromFBConfig"));
    // A separate connection will do, because visual ids belong to the X server and SDL's own
    // connection knows the same ones.
    Display* display = choose && attrib && visual ? XOpenDisplay(nullptr) : nullptr;
    if (display) {
        // clang-format off
        const int wanted[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
                              GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DOUBLEBUFFER, True,
                              GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                              GLX_DEPTH_SIZE, d.glDepthBits, GLX_STENCIL_SIZE, d.glStencilBits, None};
        // clang-format on
        int n = 0;
        GLXFBConfig* configs = choose(display, DefaultScreen(display), wanted, &n);
        for (int i = 0; i < n && !id; ++i) {
            int depth = -1, stencil = -1;
            attrib(display, configs[i], GLX_DEPTH_SIZE, &depth);
            attrib(display, configs[i], GLX_STENCIL_SIZE, &stencil);
            // GLX treats the requested sizes as minimums: a request for 16 depth bits also returns
            // 24-bit configurations, which are passed over here. The first exact match ends the
            // loop.
            if (depth != d.glDepthBits || stencil != d.glStencilBits) continue;
            if (XVisualInfo* vi = visual(display, configs[i])) {
                id = vi->visualid;
                XFree(vi);
            }
        }
        if (configs) XFree(configs);
        XCloseDisplay(display);
    }
    SDL_GL_UnloadLibrary();
    return id;
}

SDL_Window* MakeSdlWindow(const WindowDesc& d, bool gl) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (gl) flags |= SDL_WINDOW_OPENGL;
    // A visual already forced through the hint or the environment wins, and the search is skipped.
    const char* forced = SDL_GetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
    const unsigned long visual =
        gl && !(forced && *forced) && !std::getenv("SDL_VIDEO_X11_VISUALID") ? ExactGlVisual(d) : 0;
    if (visual) SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, std::to_string(visual).c_str());
    SDL_Window* w = SDL_CreateWindow(d.title.c_str(), d.x, d.y, d.clientWidth, d.clientHeight, flags);
    // The hint is global to SDL; left in place, it would impose this visual on the next window
    // too.
    if (visual) SDL_ResetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
    return w;
}

}  // namespace

Window* CreateWindow(const WindowDesc& desc) {
    if (!desc.proc || desc.clientWidth <= 0 || desc.clientHeight <= 0) return nullptr;
    if (!detail::EnsureVideo()) return nullptr;
    bool gl = desc.opengl;
    SDL_Window* sdl = MakeSdlWindow(desc, gl);
    if (!sdl && gl) {
        const char* driver = SDL_GetCurrentVideoDriver();
        // Only the dummy driver gets a second try without GL. On any other driver a failed GL
        // window fails the creation.
        if (driver && std::strcmp(driver, "dummy") == 0) {
            gl = false;
            sdl = MakeSdlWindow(desc, false);
        }
    }
    if (!sdl) return nullptr;

    auto* w = new Window;
    w->sdl = sdl;
    w->sdlId = SDL_GetWindowID(sdl);
    w->proc = desc.proc;
    w->opengl = gl;
    // Listed before WM_CREATE goes out, so calls the procedure makes on its new window already
    // pass IsWindow.
    detail::Windows().push_back(w);
    detail::WatchDisplayOf(w);
    // A refusing procedure still receives WM_DESTROY, since the cleanup goes through
    // DestroyWindow.
    if (w->proc(w, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(w);
        return nullptr;
    }
    return w;
}

// Only compares the pointer with the list and never reads through it, so null and unlisted
// pointers simply give false.
bool IsWindow(Window* window) {
    auto& ws = detail::Windows();
    return window && std::find(ws.begin(), ws.end(), window) != ws.end();
}

bool DestroyWindow(Window* window) {
    if (!IsWindow(window)) return false;
    // Sent while the window is still listed and its SDL window exists, so the procedure can still
    // query it. Queued messages are dropped afterwards, which also catches those posted during
    // this call.
    window->proc(window, WM_DESTROY, 0, 0);
    auto& ws = detail::Windows();
    ws.erase(std::remove(ws.begin(), ws.end(), window), ws.end());
    detail::DropMessagesFor(window);
    // Otherwise GetActiveWindow would go on returning a deleted window.
    if (detail::FocusWindow() == window) detail::SetFocusWindow(nullptr);
    SDL_DestroyWindow(window->sdl);
    delete window;
    return true;
}

void* NativeHandle(Window* window) { return IsWindow(window) ? window->sdl : nullptr; }
bool HasOpenGL(Window* window) { return IsWindow(window) && window->opengl; }

bool ShowWindow(Window* window, int command) {
    if (!IsWindow(window)) return false;
    // Read before the command runs: the result tells whether the window was visible earlier, not
    // whether the command worked.
    bool wasVisible = (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_SHOWN) != 0;
    switch (command) {
    case SW_HIDE: SDL_HideWindow(window->sdl); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED: SDL_MinimizeWindow(window->sdl); break;
    case SW_MAXIMIZE:
        // A full-screen window has only one size: bring it back and to the front.
        SDL_ShowWindow(window->sdl);
        if (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN)
            SDL_RestoreWindow(window->sdl);
        else
            SDL_MaximizeWindow(window->sdl);
        SDL_RaiseWindow(window->sdl);
        window->needsPaint = true;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        SDL_ShowWindow(window->sdl);
        SDL_RestoreWindow(window->sdl);
        window->needsPaint = true;
        break;
    default:
        SDL_ShowWindow(window->sdl);
        window->needsPaint = true;
        break;
    }
    return wasVisible;
}

void UpdateWindow(Window* window) {
    if (!IsWindow(window) || !window->needsPaint) return;
    // Cleared before the call, so an InvalidateRect made while painting survives and leads to
    // another paint.
    window->needsPaint = false;
    window->proc(window, WM_PAINT, 0, 0);
}

void InvalidateRect(Window* window) {
    if (IsWindow(window)) window->needsPaint = true;
}

void ValidateRect(Window* window) {
    if (IsWindow(window)) window->needsPaint = false;
}

bool GetWindowPos(Window* window, int& x, int& y) {
    if (!IsWindow(window)) return false;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    return true;
}

bool GetClientSize(Window* window, int& width, int& height) {
    if (!IsWindow(window)) return false;
    SDL_GetWindowSize(window->sdl, &width, &height);
    return true;
}

bool IsIconic(Window* window) {
    return IsWindow(window) && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED) != 0;
}

Window* GetActiveWindow() { return detail::FocusWindow(); }

void SetFocus(Window* window) {
    if (!IsWindow(window)) return;
    SDL_RaiseWindow(window->sdl);
    SDL_SetWindowInputFocus(window->sdl);
}

// Measures the first display only. Gives 0 for an unknown index or when video can't start.
int GetSystemMetrics(int index) {
    if (!detail::EnsureVideo()) return 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
    switch (index) {
    case SM_CXSCREEN: return mode.w;
    case SM_CYSCREEN: return mode.h;
    default: return 0;
    }
}

bool GetCursorPos(int& x, int& y) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_GetGlobalMouseState(&x, &y);
    return true;
}

// With the window at (100, 50), screen point (130, 90) becomes (30, 40). On failure x and y stay
// as they were.
bool ScreenToClient(Window* window, int& x, int& y) {
    int wx, wy;
    if (!GetWindowPos(window, wx, wy)) return false;
    x -= wx;
    y -= wy;
    return true;
}

namespace {

// normalNice means something only while lowered is true.
struct Priority {
    PriorityClass current = PriorityClass::Normal;
    bool lowered = false;
    int normalNice = 0;
};

Priority& PriorityNow() {
    static Priority p;
    return p;
}

// Lowering the nice value again needs the right to do so; without it the idle
// class would stay for the rest of the run.
bool CanRaiseBackTo(int nice) {
    if (geteuid() == 0) return true;
    rlimit lim{};
    if (getrlimit(RLIMIT_NICE, &lim) != 0) return false;
    // The limit is stored as 20 minus the lowest nice value allowed: returning to nice 0 needs a
    // limit of at least 20, returning to nice 5 needs 15.
    return lim.rlim_cur == RLIM_INFINITY || static_cast<long>(20 - nice) <= static_cast<long>(lim.rlim_cur);
}

}  // namespace

void SetPriorityClass(PriorityClass priority) {
    Priority& p = PriorityNow();
    if (priority == p.current) return;
    // Records the class asked for even when the nice value can't be changed, so GetPriorityClass
    // reports the request.
    p.current = priority;
    if (priority == PriorityClass::Idle) {
        int nice = getpriority(PRIO_PROCESS, 0);
        // The nice value found here is saved rather than assumed to be 0, so a process started at
        // 5 goes back to 5.
        if (CanRaiseBackTo(nice) && setpriority(PRIO_PROCESS, 0, 19) == 0) {
            p.normalNice = nice;
            p.lowered = true;
        }
    } else if (p.lowered) {
        setpriority(PRIO_PROCESS, 0, p.normalNice);
        p.lowered = false;
    }
}

PriorityClass GetPriorityClass() { return PriorityNow().current; }

}  // namespace tol::os
