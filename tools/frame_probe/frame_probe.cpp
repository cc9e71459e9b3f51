// Loaded into the client by time_client (LD_PRELOAD): every presented frame, once
// SDL has swapped it to the window, writes the CLOCK_MONOTONIC time in nanoseconds
// (8 bytes) to the descriptor named by TOL_FRAME_PROBE_FD. The client itself is
// unchanged: the probe stands in front of SDL's own SDL_GL_SwapWindow.
// The game mode's first update on the map is told the same way, its time with the
// top bit set (kGameModeMark): the probe hooks the game mode's own step probe, which
// the client exports, for that one call, then lets it go.
#include "tools/frame_probe/frame_probe.h"

#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

using tol::tools::kGameModeMark;

int ProbeFd() {
    static const int fd = [] {
        const char* v = std::getenv("TOL_FRAME_PROBE_FD");
        return v ? std::atoi(v) : -1;
    }();
    return fd;
}

void WriteTime(uint64_t flags) {
    const int fd = ProbeFd();
    if (fd < 0) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t ns = static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
    const uint64_t value = ns | flags;
    // A full pipe would only lose this time; the client never waits for it.
    [[maybe_unused]] const ssize_t written = write(fd, &value, sizeof value);
}

// The client's step probe: a function pointer taking the step (an int-sized enum).
using StepProbe = void (*)(int);
StepProbe* g_clientStepProbe = nullptr;

void OnFirstGameStep(int) {
    *g_clientStepProbe = nullptr;
    WriteTime(kGameModeMark);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void SDL_GL_SwapWindow(void* window) {
    using Swap = void (*)(void*);
    static const Swap next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static const bool hooked = [] {
        g_clientStepProbe = static_cast<StepProbe*>(dlsym(RTLD_DEFAULT, "g_frameProbe"));
        if (g_clientStepProbe && !*g_clientStepProbe) *g_clientStepProbe = OnFirstGameStep;
        return g_clientStepProbe != nullptr;
    }();
    (void)hooked;
    if (next) next(window);
    WriteTime(0);
}
