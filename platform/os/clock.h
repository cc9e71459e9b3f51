// The millisecond clock of the client: a 32-bit counter that wraps, like the
// multimedia timer the game logic was written against. Tests install a fake clock.
#pragma once

#include <cstdint>

namespace tol::os {

// Milliseconds since an arbitrary start; wraps at 2^32.
uint32_t timeGetTime();

// Sleeps the calling thread (0 yields).
void Sleep(uint32_t ms);

// Fake clock for tests: while set, timeGetTime() answers the fake value and
// Sleep(ms) advances it instead of sleeping.
void SetFakeClock(uint32_t now);
void AdvanceFakeClock(uint32_t ms);
void ClearFakeClock();
bool IsFakeClock();

// Signed difference a - b that survives the counter's wrap.
inline int32_t TimeDiff(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b); }

}  // namespace tol::os
