// The frame's program-wide flag that hot-key action 71 flips, and the per-character
// timed lists that go when the player is back at character select.
#pragma once

#include <cstdint>

extern int32_t g_frameHotKeyFlag;

void ToggleFrameHotKeyFlag();

// Empties the player's timed status effects and the re-use delays, so the next
// character does not start under the last one's timers.
void ClearPlayerTimedLists();
