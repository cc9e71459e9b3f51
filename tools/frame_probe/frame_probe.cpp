// Loaded into the client by time_client (LD_PRELOAD): every presented frame, once
// SDL has swapped it to the window, writes the CLOCK_MONOTONIC time in nanoseconds
// (8 bytes) to the descriptor named by TOL_FRAME_PROBE_FD. The client itself is
// unchanged: the probe stands in front of SDL's own SDL_GL_SwapWindow.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) void SDL_GL_SwapWindow(void* window) {
    using Swap = void (*)(void*);
    static const Swap next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static const int fd = [] {
        const char* v = std::getenv("TOL_FRAME_PROBE_FD");
        return v ? std::atoi(v) : -1;
    }();
    if (next) next(window);
    if (fd < 0) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t ns = static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
    // A full pipe would only lose this frame's time; the client never waits for it.
    [[maybe_unused]] const ssize_t written = write(fd, &ns, sizeof ns);
}
