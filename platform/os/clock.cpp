#include "platform/os/clock.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <sched.h>

namespace tol::os {

namespace {

// One flag and one counter; a test thread and the client's threads may touch
// them at the same time.
std::atomic<bool> g_fakeOn{false};
std::atomic<uint32_t> g_fakeNow{0};

uint32_t MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Truncation to 32 bits is the wrap the game logic expects.
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                                 static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

}  // namespace

uint32_t timeGetTime() {
    if (g_fakeOn.load(std::memory_order_acquire)) return g_fakeNow.load(std::memory_order_acquire);
    return MonotonicMs();
}

void Sleep(uint32_t ms) {
    if (g_fakeOn.load(std::memory_order_acquire)) {
        g_fakeNow.fetch_add(ms, std::memory_order_acq_rel);
        if (ms == 0) sched_yield();
        return;
    }
    if (ms == 0) {
        sched_yield();
        return;
    }
    timespec req{static_cast<time_t>(ms / 1000u), static_cast<long>(ms % 1000u) * 1000000L};
    timespec rem{};
    while (nanosleep(&req, &rem) != 0 && errno == EINTR) req = rem;
}

void SetFakeClock(uint32_t now) {
    g_fakeNow.store(now, std::memory_order_release);
    g_fakeOn.store(true, std::memory_order_release);
}

void AdvanceFakeClock(uint32_t ms) { g_fakeNow.fetch_add(ms, std::memory_order_acq_rel); }

void ClearFakeClock() { g_fakeOn.store(false, std::memory_order_release); }

bool IsFakeClock() { return g_fakeOn.load(std::memory_order_acquire); }

}  // namespace tol::os
