// What every mode draws over its frame and keeps beside it: the black screen fades
// with the music-fade thread, the animated mouse cursor, the notice balloon and the
// screenshot writer. The operations themselves are CMode members (app/mode.h).
//
// The renderer, the sound manager's music stream, the mouse, the cursor and logo
// resources, the window manager with its balloon window, the session (music volume,
// character id, the balloon's text filter) and the login flow's chosen server name
// are reached through the app seams (app/app_seams.h). An empty entry means the
// service is not there: the defaults named with it apply.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <utility>

#include "app/service_type.h"

// Start time of the running screen fade (main thread only).
extern uint32_t g_fadeStartTime;
// Music-fade threads that have entered and not yet left; one fade steps at a time.
extern std::atomic<int> g_bgmFadeBusy;
// Number of the next screenshot file.
extern int g_screenShotCounter;

// The option's default, for a client without the session's options.
inline constexpr int kDefaultBgmVolume = 100;

// ---- The music fade

// Sleeps the fading thread; tests step it by hand.
using FadeSleep = std::function<void(uint32_t ms)>;

// Body of the music-fade thread: steps the music stream from 0 up to target - 1, or
// with target 0 from its current volume down to 1 and pauses it. volumeSetting is the
// music volume setting when the fade was started; 0 means no fade (-1 is returned).
// A fade started later takes over: a running fade stops stepping at its next step.
int BgmFadeThreadProc(int target, int volumeSetting, const FadeSleep& sleep);
// Starts BgmFadeThreadProc on a thread of its own with the current volume setting.
void StartBgmFadeThread(int target);
// Stops every fade and waits for their threads to end; no fade starts after it. Runs
// at exit on its own, before the sound manager is destroyed.
void StopBgmFades();

// ---- Screenshot names

// "2024/03/05/Tuesday  09: 07: 02"; for service type 0 with a character id the id
// follows in letters.
std::string ScreenShotDateLine(const std::tm& localTime, ServiceType serviceType, uint32_t characterId);
// The decimal digits of an id, each turned into its letter.
std::string CharacterIdLetters(uint32_t id);
// base + the counter as "%03d" + extension, counting on past names that exist.
std::string NextScreenShotPath(const std::string& base, const std::string& extension);
