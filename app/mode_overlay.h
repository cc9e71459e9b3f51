// What every mode draws over its frame and keeps beside it: the black screen fades
// with the music-fade thread, the animated mouse cursor, the notice balloon and the
// screenshot writer. The operations themselves are CMode members (app/mode.h).
//
// Takes the renderer, the resource manager, the mouse, the sound manager's music
// stream, the window manager's messages and the main window's short-cut hook, and
// from the rest of the client (ModeOverlayServices, empty until installed): the
// balloon window, the bitmap drawn straight to the screen, the session (music volume,
// character id, the balloon's text filter) and the login flow's chosen server name.
// An empty entry means the service is not there: the defaults named with it apply.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <utility>

class CBitmapRes;
class UITransBalloonText;

// Start time of the running screen fade (main thread only).
extern uint32_t g_fadeStartTime;
// Music-fade threads that have entered and not yet left; one fade steps at a time.
extern std::atomic<int> g_bgmFadeBusy;
// Number of the next screenshot file.
extern int g_screenShotCounter;

struct ModeOverlayServices {
    // The balloon window. make: a new UITransBalloonText, Create(8, 8), added to the
    // window manager; null when it can't be made [null: no balloon]. raise: MoveToTop.
    // setText: SetText(text, wrapBytes), the text colour (GDI) and the box colour.
    // size: its width and height. move: Move(x, y) and its result. remove:
    // RemoveWindow, which deletes it.
    std::function<UITransBalloonText*()> makeBalloon;
    std::function<void(UITransBalloonText*)> raiseBalloon;
    std::function<void(UITransBalloonText*, const std::string& text, int wrapBytes, uint32_t textColour,
                       uint32_t boxColour)>
        setBalloonText;
    std::function<std::pair<int, int>(UITransBalloonText*)> balloonSize;
    std::function<int(UITransBalloonText*, int x, int y)> moveBalloon;
    std::function<void(UITransBalloonText*)> removeBalloon;

    // DrawBitmapToScreen (x, y, bitmap). [nothing drawn]
    std::function<void(int x, int y, CBitmapRes* bitmap)> drawBitmapToScreen;

    // The session's background-music volume (Bgm_Volume). [kDefaultBgmVolume]
    std::function<int()> bgmVolume;
    // The player's character id. [0]
    std::function<uint32_t()> characterId;
    // UnderscoreToBlank of the session. [the text as given]
    std::function<std::string(const std::string&)> underscoreToBlank;
    // The name of the character server the user chose. [empty]
    std::function<std::string()> charServerName;
};
ModeOverlayServices& GetModeOverlayServices();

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
std::string ScreenShotDateLine(const std::tm& localTime, int serviceType, uint32_t characterId);
// The decimal digits of an id, each turned into its letter.
std::string CharacterIdLetters(uint32_t id);
// base + the counter as "%03d" + extension, counting on past names that exist.
std::string NextScreenShotPath(const std::string& base, const std::string& extension);
