/*
 * Turns the millisecond clock into whole frame periods, carrying the unused remainder in the
 * shared start time from one call to the next.
 */
#include "render/frame_timer.h"

#include "platform/os/clock.h"

uint32_t g_frameTimerStart = 0;
uint32_t g_frameTimerPeriod = 16;
int g_frameLimiter = 1;

void ResetFrameTimer() { g_frameTimerStart = tol::os::timeGetTime(); }

void SetFrameTimerRate(int framesPerSecond) {
    g_frameTimerStart = tol::os::timeGetTime();
    // A rate above 1000 would give a period of 0 and a division by it later.
    uint32_t period = framesPerSecond > 0 ? 1000u / static_cast<uint32_t>(framesPerSecond) : 1000u;
    g_frameTimerPeriod = period < 1 ? 1 : period;
}

int CanDrawFrame() { return 1; }

int GetElapsedFrames() {
    uint32_t n = (tol::os::timeGetTime() - g_frameTimerStart) / g_frameTimerPeriod;
    // Advancing by whole periods keeps the remainder: 40 ms at period 16 gives 2 and leaves 8.
    g_frameTimerStart += n * g_frameTimerPeriod;
    return g_frameLimiter ? static_cast<int>(n) : 1;
}
