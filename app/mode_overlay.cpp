#include "app/mode_overlay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/mode.h"
#include "platform/os/clock.h"
#include "platform/os/keys.h"
#include "platform/text/code_page.h"
#include "render/renderer.h"
#include "render/sound_mgr.h"

uint32_t g_fadeStartTime = 0;
std::atomic<int> g_bgmFadeBusy{0};
int g_screenShotCounter = 0;

ModeOverlayServices& GetModeOverlayServices() {
    static ModeOverlayServices services;
    return services;
}

namespace {

ModeOverlayServices& Services() { return GetModeOverlayServices(); }

int SendWindowMgr(int type, intptr_t text, int colour, int a, int b) {
    auto& send = Services().windowMgrSendMsg;
    return send ? send(type, text, colour, a, b) : 0;
}

// The renderer's screen; before it exists, the main window's client size.
std::pair<int, int> OverlayScreenSize() {
    if (g_renderer) return {g_renderer->m_width, g_renderer->m_height};
    return {static_cast<int>(g_windowWidth), static_cast<int>(g_windowHeight)};
}

int BgmVolumeSetting() {
    auto& volume = Services().bgmVolume;
    return volume ? volume() : kDefaultBgmVolume;
}

// Tickets of the fades in the order they were started. A fade that waits for the
// one before it to stop gives way when a newer one arrives, so three fades in a row
// can't leave two of them waiting for each other.
std::atomic<uint32_t> g_bgmFadeTicket{0};

constexpr uint32_t kBalloonLifeMs = 100;
constexpr int kBalloonWrapBytes = 35;
constexpr uint32_t kBalloonBoxColour = 0x88000000u;
constexpr int kBalloonMargin = 3;

}  // namespace

// ---- The music fade -----------------------------------------------------------------

int BgmFadeThreadProc(int target, int volumeSetting, const FadeSleep& sleep) {
    g_bgmFadeBusy.fetch_add(1);
    if (volumeSetting == 0) {
        g_bgmFadeBusy.fetch_sub(1);
        return -1;
    }
    const uint32_t ticket = g_bgmFadeTicket.fetch_add(1) + 1;
    while (g_bgmFadeBusy.load() != 1) {
        if (g_bgmFadeTicket.load() != ticket) {
            g_bgmFadeBusy.fetch_sub(1);
            return 0;
        }
        sleep(5);
    }
    if (target > 0) {
        g_soundMgr.PauseStream(false);
        for (int v = 0; v < target && g_bgmFadeBusy.load() == 1; ++v) {
            g_soundMgr.SetStreamVolume(v);
            sleep(10);
        }
    } else {
        for (int v = g_soundMgr.GetStreamVolume(); v >= 1; --v) {
            if (g_bgmFadeBusy.load() != 1) {
                g_bgmFadeBusy.fetch_sub(1);
                return 0;
            }
            g_soundMgr.SetStreamVolume(v);
            sleep(10);
        }
        g_soundMgr.PauseStream(true);
    }
    g_bgmFadeBusy.fetch_sub(1);
    return 0;
}

void StartBgmFadeThread(int target) {
    const int setting = BgmVolumeSetting();
    try {
        std::thread([target, setting] { BgmFadeThreadProc(target, setting, tol::os::Sleep); }).detach();
    } catch (const std::system_error&) {
        // No thread, no fade: the music keeps its volume.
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
    for (char& c : digits) c = kIdLetters[c - '0'];
    return digits;
}

std::string ScreenShotDateLine(const std::tm& t, int serviceType, uint32_t characterId) {
    char line[128];
    const int weekday = t.tm_wday >= 0 && t.tm_wday < 7 ? t.tm_wday : 0;
    std::snprintf(line, sizeof line, "%d/%02d/%02d/%s  %02d: %02d: %02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, kWeekdays[weekday], t.tm_hour, t.tm_min, t.tm_sec);
    std::string result = line;
    // Without a character (the login screens) the line stays the date alone.
    if (serviceType == 0 && characterId != 0) result += "     " + CharacterIdLetters(characterId);
    return result;
}

std::string NextScreenShotPath(const std::string& base, const std::string& extension) {
    for (;;) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", g_screenShotCounter++);
        std::string path = base + number + extension;
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return path;
    }
}

// ---- Cursor --------------------------------------------------------------------------

void CMode::SetCursor(int action) {
    if (action == m_cursorAction) return;
    m_cursorAction = action;
    m_cursorFrame = 0;
    m_cursorTime = tol::os::timeGetTime();
    SendWindowMgr(UIWM_CURSOR_ACTION, action, 0, 0, 0);
}

// ---- Balloon -------------------------------------------------------------------------

int CMode::ShowBalloon(const char* text, int x, int y, uint32_t colour) {
    if (!text || !*text) return 0;
    auto& s = Services();
    std::string shown = s.underscoreToBlank ? s.underscoreToBlank(text) : std::string(text);
    m_balloonTime = tol::os::timeGetTime();
    if (m_balloon) {
        if (s.raiseBalloon) s.raiseBalloon(m_balloon);
    } else {
        m_balloon = s.makeBalloon ? s.makeBalloon() : nullptr;
        if (!m_balloon) return 0;
    }
    const uint32_t red = (colour >> 16) & 0xFF, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
    if (s.setBalloonText) s.setBalloonText(m_balloon, shown, kBalloonWrapBytes, red | green << 8 | blue << 16,
                                           kBalloonBoxColour);
    const auto [width, height] = s.balloonSize ? s.balloonSize(m_balloon) : std::pair<int, int>{0, 0};
    const auto [screenW, screenH] = OverlayScreenSize();
    x = std::min(std::max(x, -kBalloonMargin), screenW - width + kBalloonMargin);
    y = std::min(std::max(y, -kBalloonMargin), screenH - height + kBalloonMargin);
    return s.moveBalloon ? s.moveBalloon(m_balloon, x, y) : 0;
}

void CMode::UpdateBalloon() {
    if (!m_balloon || tol::os::timeGetTime() - m_balloonTime < kBalloonLifeMs) return;
    if (Services().removeBalloon) Services().removeBalloon(m_balloon);
    m_balloon = nullptr;
}

void CMode::HideBalloon() {
    if (!m_balloon) return;
    if (Services().removeBalloon) Services().removeBalloon(m_balloon);
    m_balloon = nullptr;
    m_balloonTime = tol::os::timeGetTime();
}

// ---- Screen fades ----------------------------------------------------------------------

void CMode::UpdateFadeIn() {
    const uint32_t now = tol::os::timeGetTime();
    if (m_fadeInPending) {
        g_fadeStartTime = now;
        StartBgmFadeThread(BgmVolumeSetting());
        m_fadeInPending = 0;
    }
}
