// The frame timer that paces the modes: whole periods since its start.
#pragma once

#include <cstdint>

extern uint32_t g_frameTimerStart;   // ms
extern uint32_t g_frameTimerPeriod;  // ms, at least 1
// The frame-limiter option: on, logic runs as many ticks as periods have passed.
extern int g_frameLimiter;

void ResetFrameTimer();
void SetFrameTimerRate(int framesPerSecond);
// Whether the game mode draws this pass: every pass is drawn, the frames are paced by
// the logic ticks and the mode's 1 ms sleep.
int CanDrawFrame();
// Periods since the start (the start advances by them) with the limiter on, else 1.
int GetElapsedFrames();
