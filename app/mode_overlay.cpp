/*
 * Draws what lies over a mode's frame and runs the music fades beside it. Renderer, sound, user
 * interface, resources and session are called through seam tables, with a fallback at the call
 * where a result is needed. The screen fades compute their darkness from g_fadeStartTime and the
 * millisecond clock, so they last equally long at any frame rate. Each also starts a music fade on
 * a detached thread, and these threads settle through atomic counters which of them may step.
 * ScreenShot draws its date line first, then finds a free file name and saves.
 */
#include "app/mode_overlay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/app_seams.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/mode.h"
#include "platform/os/clock.h"
#include "platform/os/keys.h"
#include "platform/text/code_page.h"

uint32_t g_fadeStartTime = 0;
std::atomic<int> g_bgmFadeBusy{0};
int g_screenShotCounter = 0;

namespace {

const AppRenderSeam& Render() { return GetAppRenderSeam(); }
const AppResourceSeam& Resource() { return GetAppResourceSeam(); }
const AppUISeam& UI() { return GetAppUISeam(); }

std::optional<std::pair<int, int>> RendererScreenSize() {
    return CallSeamOr(Render().screenSize, std::optional<std::pair<int, int>>());
}

// The renderer's screen; before it exists, the main window's client size.
std::pair<int, int> OverlayScreenSize() {
    if (const auto size = RendererScreenSize()) return *size;
    return {static_cast<int>(g_windowWidth), static_cast<int>(g_windowHeight)};
}

int BgmVolumeSetting() { return CallSeamOr(GetAppSessionSeam().bgmVolume, kDefaultBgmVolume); }

// Tickets of the fades in the order they were started. A fade that waits for the
// one before it to stop gives way when a newer one arrives, so three fades in a row
// can't leave two of them waiting for each other.
std::atomic<uint32_t> g_bgmFadeTicket{0};
// Fade threads started and not yet ended, and the end of the program: static objects
// (the sound manager among them) go away at exit while a fade may still be stepping.
std::atomic<int> g_bgmFadeThreads{0};
std::atomic<bool> g_bgmFadeClosed{false};

constexpr uint32_t kBalloonLifeMs = 100;
constexpr int kBalloonWrapBytes = 35;
constexpr uint32_t kBalloonBoxColour = 0x88000000u;
constexpr int kBalloonMargin = 3;

}  // namespace

// ---- The music fade -----------------------------------------------------------------

int BgmFadeThreadProc(int target, int volumeSetting, const FadeSleep& sleep) {
    // Entering raises the count before anything else. A fade that is stepping sees a value other
    // than 1 and leaves, which brings the count back to 1 for the newcomer. Every return path must
    // lower it once, or later fades would wait for a 1 that can't come.
    g_bgmFadeBusy.fetch_add(1);
    if (volumeSetting == 0) {
        g_bgmFadeBusy.fetch_sub(1);
        return -1;
    }
    // fetch_add returns the old value, so the added 1 gives this fade's own ticket. While the
    // counter still equals it, no newer fade has taken a ticket.
    const uint32_t ticket = g_bgmFadeTicket.fetch_add(1) + 1;
    while (g_bgmFadeBusy.load() != 1) {
        if (g_bgmFadeTicket.load() != ticket || g_bgmFadeClosed.load()) {
            g_bgmFadeBusy.fetch_sub(1);
            return 0;
        }
        sleep(5);
    }
    const AppRenderSeam& sound = Render();
    if (target > 0) {
        CallSeam(sound.pauseStream, false);
        // With target 100 the volume goes through 0 to 99 at 10 ms a step, about one second. The
        // count is checked before each step, so a newer fade waits for one step at most.
        for (int v = 0; v < target && g_bgmFadeBusy.load() == 1; ++v) {
            CallSeam(sound.setStreamVolume, v);
            sleep(10);
        }
    } else {
        // Starting from the present volume avoids a jump: a fade-out that interrupts a rise at 40
        // goes on down from 40. When interrupted itself, it returns before the pause and leaves
        // the stream to the newer fade.
        for (int v = CallSeamOr(sound.getStreamVolume, 0); v >= 1; --v) {
            if (g_bgmFadeBusy.load() != 1) {
                g_bgmFadeBusy.fetch_sub(1);
                return 0;
            }
            CallSeam(sound.setStreamVolume, v);
            sleep(10);
        }
        CallSeam(sound.pauseStream, true);
    }
    g_bgmFadeBusy.fetch_sub(1);
    return 0;
}

void StopBgmFades() {
    // The flag comes first: waiting fades leave on it, and a thread that is only now starting
    // skips its fade. The raised busy count then ends a fade that is already stepping.
    g_bgmFadeClosed.store(true);
    // Taken for one more fade, the counter stops a stepping fade as a newcomer would.
    g_bgmFadeTicket.fetch_add(1);
    g_bgmFadeBusy.fetch_add(1);
    while (g_bgmFadeThreads.load() != 0) std::this_thread::yield();
    g_bgmFadeBusy.fetch_sub(1);
}

void StartBgmFadeThread(int target) {
    // The static is initialised once, on the first call. Exit handlers and destructors of static
    // objects run in reverse order of registration, so objects completed before the first fade
    // outlive the wait in StopBgmFades.
    static const bool stopAtExit = std::atexit(StopBgmFades) == 0;
    (void)stopAtExit;
    if (g_bgmFadeClosed.load()) return;
    const int setting = BgmVolumeSetting();
    // Counted before the thread exists, so StopBgmFades can't read 0 while a thread is on its way.
    // The thread lowers the count as its last act; if the thread can't be created, the handler
    // does it.
    g_bgmFadeThreads.fetch_add(1);
    try {
        std::thread([target, setting] {
            if (!g_bgmFadeClosed.load()) BgmFadeThreadProc(target, setting, tol::os::Sleep);
            g_bgmFadeThreads.fetch_sub(1);
        }).detach();
    } catch (const std::system_error&) {
        // No thread, no fade: the music keeps its volume.
        g_bgmFadeThreads.fetch_sub(1);
    }
}

// ---- Screenshot names ------------------------------------------------------------------

namespace {

constexpr const char* kWeekdays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
// One capital letter per digit value; fixed for the build.
constexpr char kIdLetters[11] = "QHZMBXKRWT";

}  // namespace

std::string CharacterIdLetters(uint32_t id) {
    std::string digits = std::to_string(id);
    // to_string of an unsigned number yields digits only, so the index stays within 0 to 9. Id 907
    // becomes "TQR".
    for (char& c : digits) c = kIdLetters[c - '0'];
    return digits;
}

std::string ScreenShotDateLine(const std::tm& t, ServiceType serviceType, uint32_t characterId) {
    char line[128];
    // A weekday outside 0 to 6 falls back to Sunday rather than reading past the table.
    const int weekday = t.tm_wday >= 0 && t.tm_wday < 7 ? t.tm_wday : 0;
    // tm counts years from 1900 and months from 0: 124 and 2 print as 2024/03.
    std::snprintf(line, sizeof line, "%d/%02d/%02d/%s  %02d: %02d: %02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  kWeekdays[weekday], t.tm_hour, t.tm_min, t.tm_sec);
    std::string result = line;
    // Without a character (the login screens) the line stays the date alone.
    if (serviceType == ServiceType::Korea && characterId != 0) result += "     " + CharacterIdLetters(characterId);
    return result;
}

std::string NextScreenShotPath(const std::string& base, const std::string& extension) {
    for (;;) {
        char number[16];
        // The counter moves on with every try and keeps its value between calls, so names already
        // tested aren't tested again. The width pads but doesn't cut: after 999 comes 1000.
        std::snprintf(number, sizeof number, "%03d", g_screenShotCounter++);
        std::string path = base + number + extension;
        std::error_code ec;
        // When the test itself fails, exists returns false and the path is taken, so an unreadable
        // folder can't keep the loop going.
        if (!std::filesystem::exists(path, ec)) return path;
    }
}

// ---- Cursor --------------------------------------------------------------------------

void CMode::SetCursor(int action) {
    // Repeating the present action must not reset the time, or a caller that sets it on every pass
    // would hold the animation at its first frame.
    if (action == m_cursorAction) return;
    m_cursorAction = action;
    m_cursorFrame = 0;
    m_cursorTime = tol::os::timeGetTime();
    CallSeam(UI().setCursorAction, action);
}

// ---- Balloon -------------------------------------------------------------------------

int CMode::ShowBalloon(const char* text, int x, int y, uint32_t colour) {
    if (!text || !*text) return 0;
    const AppUISeam& ui = UI();
    const std::string shown = CallSeamOr(GetAppSessionSeam().underscoreToBlank, std::string(text), std::string(text));
    // Each call renews the balloon's life. UpdateBalloon removes it 100 ms after the last one, so
    // a notice stays only while it is shown again and again.
    m_balloonTime = tol::os::timeGetTime();
    if (m_balloon) {
        CallSeam(ui.raiseBalloon, m_balloon);
    } else {
        m_balloon = CallSeamOr(ui.makeBalloon, static_cast<UITransBalloonText*>(nullptr));
        if (!m_balloon) return 0;
    }
    const uint32_t red = (colour >> 16) & 0xFF, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
    // The text colour is passed with red in the low byte: 0xFF8000 becomes 0x0080FF. The text is
    // set before the size is asked for, so the clamping below uses the size that goes with the new
    // text.
    CallSeam(ui.setBalloonText, m_balloon, shown, kBalloonWrapBytes, red | green << 8 | blue << 16, kBalloonBoxColour);
    const auto [width, height] = CallSeamOr(ui.balloonSize, std::pair<int, int>{0, 0}, m_balloon);
    const auto [screenW, screenH] = OverlayScreenSize();
    // The balloon may stick out by the margin: at screen width 800 and balloon width 100, x is
    // held between -3 and 703. The right limit is applied last and wins if the balloon is wider
    // than the screen.
    x = std::min(std::max(x, -kBalloonMargin), screenW - width + kBalloonMargin);
    y = std::min(std::max(y, -kBalloonMargin), screenH - height + kBalloonMargin);
    return CallSeamOr(ui.moveBalloon, 0, m_balloon, x, y);
}

void CMode::UpdateBalloon() {
    if (!m_balloon || tol::os::timeGetTime() - m_balloonTime < kBalloonLifeMs) return;
    CallSeam(UI().removeBalloon, m_balloon);
    m_balloon = nullptr;
}

void CMode::HideBalloon() {
    if (!m_balloon) return;
    CallSeam(UI().removeBalloon, m_balloon);
    m_balloon = nullptr;
    m_balloonTime = tol::os::timeGetTime();
}

// ---- Screen fades ----------------------------------------------------------------------

void CMode::UpdateFadeIn() {
    const uint32_t now = tol::os::timeGetTime();
    // The clock starts at the first update after the request, so time spent before that doesn't
    // shorten the fade.
    if (m_fadeInPending) {
        g_fadeStartTime = now;
        // The setting serves as the target. A setting of 0 doesn't turn this into a fade-out,
        // because BgmFadeThreadProc returns on a zero setting before it looks at the target.
        StartBgmFadeThread(BgmVolumeSetting());
        m_fadeInPending = 0;
    }
    // Unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFFF0 to 0x10
    // it gives 32.
    const uint32_t e = now - g_fadeStartTime;
    // Alpha falls by one each millisecond: 255 at the start, 155 after 100 ms. The check also
    // keeps 255 - e from wrapping once the fade is over.
    if (e < 255) {
        const auto [w, h] = OverlayScreenSize();
        CallSeam(Render().drawFilledRect, 0, 0, w, h, (255 - e) << 24);
    }
}

// ---- Quads and sprites ---------------------------------------------------------------------

void CMode::DrawTexture(int left, int top, int right, int bottom, float angle, float rhw, uint32_t colour,
                        CTexture* texture, float s0, float t0, float s1, float t1) {
    CallSeam(Render().drawTexture, left, top, right, bottom, angle, rhw, colour, texture, s0, t0, s1, t1);
}

int CMode::DrawSprite(float x, float y, CActRes* act, CSprRes* spr, int action, int motion, float zoom, float angle,
                      uint32_t colour) {
    return CallSeamOr(Resource().drawSprite, 0, x, y, act, spr, action, motion, zoom, angle, colour);
}

// ---- Cursor drawing ------------------------------------------------------------------------

namespace {

// 24 ms units per cursor frame, by action.
int CursorFrameDivisor(int action) {
    // The default of 4 gives 96 ms a frame, action 5 takes 480 ms and action 9 takes 24 ms.
    switch (action) {
    case 5: return 20;
    case 7: return 10;
    case 9: return 1;
    case 10: return 6;
    case 11: return 3;
    default: return 4;
    }
}

}  // namespace

void CMode::DrawMouseCursor() {
    const AppResourceSeam& res = Resource();
    CActRes* act = CallSeamOr(res.actRes, static_cast<CActRes*>(nullptr), "cursors.act");
    CSprRes* spr = CallSeamOr(res.sprRes, static_cast<CSprRes*>(nullptr), "cursors.spr");
    if (!act || !spr) return;
    const SeamMouseState mouse = CallSeamOr(Render().mouseState, SeamMouseState{});
    const uint32_t now = tol::os::timeGetTime();
    const int d = CursorFrameDivisor(m_cursorAction);
    // After 1000 ms with divisor 4, 1000 / 24 is 41 and 41 / 4 is step 10; a looping action of 4
    // frames then shows frame 2.
    const int step = static_cast<int>((now - m_cursorTime) / 24) / d;
    // At least one frame is assumed, which keeps the modulo below from dividing by zero.
    const int n = std::max(1, CallSeamOr(res.motionCount, 1, act, m_cursorAction));
    // Stays on the last frame once all have been shown, until the action or its start time
    // changes.
    const auto playOnce = [&] { return step >= n ? n - 1 : step % n; };
    int frame = 0;
    if (m_cursorAction == 1) {
        frame = playOnce();
    } else if (m_cursorAction == 2 || m_cursorAction == 9) {
        if (mouse.primaryDown) {
            frame = playOnce();
        } else {
            // While the button is up the start time follows the clock, so the next press plays
            // from frame 0.
            m_cursorTime = now;
            frame = 0;
        }
    } else {
        frame = step % n;
    }
    m_cursorFrame = frame;
    CallSeam(UI().setCursorFrame, frame);
    DrawSprite(static_cast<float>(mouse.x) + m_cursorOffsetX, static_cast<float>(mouse.y) + m_cursorOffsetY, act, spr,
               m_cursorAction, frame, 1.0f, 0.0f, 0xFAFFFFFFu);
}

void CMode::DrawShortCutModeMark() {
    if (!CallSeamOr(UI().shortCutModeOn, false)) return;
    const int h = OverlayScreenSize().second;
    // "유저인터페이스\item\발뭉.bmp" in code page 949.
    static constexpr char kMark[] =
        "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB9\xDF\xB9\xB6.bmp";
    DrawTexture(113, h - 24, 136, h - 1, 0.0f, 0.0999f, 0xEEFFFFFFu,
                CallSeamOr(Render().getTexture, static_cast<CTexture*>(nullptr), kMark, 0), 0.0f, 0.0f, 1.0f, 1.0f);
}

// ---- Fade-out ----------------------------------------------------------------------------

void CMode::FadeOut(bool withLogo) {
    // The music fade starts before the screen check, so the music fades out even when there is no
    // renderer.
    StartBgmFadeThread(0);
    const auto size = RendererScreenSize();
    if (!size) return;
    const auto [w, h] = *size;
    const AppRenderSeam& render = Render();
    g_fadeStartTime = tol::os::timeGetTime();
    // The finished picture is kept and put back after each present. Otherwise every pass would lay
    // its black over the previous one and the screen would darken far too fast.
    CallSeam(render.saveBackBuffer);
    CBitmapRes* logo =
        withLogo ? CallSeamOr(Resource().bitmapRes, static_cast<CBitmapRes*>(nullptr), "tol_logo.bmp") : nullptr;
    for (;;) {
        const uint32_t e = tol::os::timeGetTime() - g_fadeStartTime;
        // The loop holds the caller for about 255 ms. Stopping above 254 also keeps e within the
        // eight alpha bits after the shift.
        if (e > 254) break;
        CallSeam(render.drawFilledRect, 0, 0, w, h, e << 24);
        if (withLogo) CallSeam(UI().drawBitmapToScreen, w - 192, h - 122, logo);
        CallSeam(render.presentScene);
        CallSeam(render.restoreBackBuffer);
    }
}

// ---- Screenshots -------------------------------------------------------------------------

namespace {

// The characters a Windows file name can't hold become underscores, as the window
// layer does for chat logs; on this host it also keeps a '/' out of the name.
void MakeFileNameSafe(std::string& name) {
    // strchr also matches the terminator of its list, so a zero byte has to be excluded first.
    for (char& c : name)
        if (c != '\0' && std::strchr("\\/:*?\"<>|", c)) c = '_';
}

// The high bit says the key is down now; the other bits are masked off.
bool CtrlDown() { return (tol::os::GetAsyncKeyState(tol::os::VK_CONTROL) & 0x8000) != 0; }

}  // namespace

void CMode::ScreenShot() {
    if (!m_screenShotRequest) return;
    const AppRenderSeam& render = Render();
    const std::time_t clock = std::time(nullptr);
    std::tm local{};
    localtime_r(&clock, &local);
    const std::string line =
        ScreenShotDateLine(local, g_serviceType, CallSeamOr(GetAppSessionSeam().characterId, uint32_t{0}));
    const int h = OverlayScreenSize().second;
    // Black on four sides, then white: readable over any picture.
    const int outline[4][2] = {{5, h - 16}, {3, h - 16}, {4, h - 15}, {4, h - 17}};
    for (const auto& at : outline) CallSeam(render.drawScreenText, at[0], at[1], line.c_str(), 0u);
    CallSeam(render.drawScreenText, 4, h - 16, line.c_str(), 0xFFFFFFu);
    // Cleared before the folder and file steps, so a request gets one attempt and a failure isn't
    // repeated on every pass.
    m_screenShotRequest = 0;

    std::error_code ec;
    const std::string start = g_startFolder.empty() ? std::filesystem::current_path(ec).string() : g_startFolder;
    const std::string folder = start + "/ScreenShot";
    std::filesystem::create_directory(folder, ec);
    // Testing the result covers a folder just made, one that was there already, and a plain file
    // in its place, which ends the attempt.
    if (!std::filesystem::is_directory(folder, ec)) return;

    std::string prefix = m_text;
    MakeFileNameSafe(prefix);
    // With no prefix, server name "Alpha" and counter 0, the file becomes "screenAlpha000.jpg".
    // For Vietnam the server name is left out and the format is JPEG whatever Ctrl says.
    std::string name = prefix + "screen";
    if (g_serviceType != ServiceType::Vietnam) {
        std::string server = CallSeamOr(GetAppNetSeam().charServerName, std::string());
        MakeFileNameSafe(server);
        name += server;
    }
    // The format follows the name it is saved under, even when Ctrl changes meanwhile.
    const bool asBmp = g_serviceType != ServiceType::Vietnam && CtrlDown();
    // Only the name part is converted from the game's code page; the folder goes in as it is. The
    // chat message below converts the whole path back.
    const std::string path =
        NextScreenShotPath(folder + "/" + tol::text::ToUtf8(name, g_codePage), asBmp ? ".bmp" : ".jpg");

    const AppResourceSeam& res = Resource();
    SeamPicture logo;
    if (CBitmapRes* bitmap = CallSeamOr(res.bitmapRes, static_cast<CBitmapRes*>(nullptr), "scr_logo.bmp"))
        logo = CallSeamOr(res.bitmapPicture, SeamPicture{}, bitmap);
    if (CallSeamOr(render.saveScreenShot, false, path, asBmp, logo))
        CallSeam(UI().addChatMessage, tol::text::FromUtf8(path, g_codePage) + " is Saved.", 0x00FF00u);
    // The text prefixes one picture only, so it is dropped after the attempt, whether or not the
    // save succeeded.
    m_text.clear();
}
