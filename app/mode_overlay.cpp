#include "app/mode_overlay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/client_info.h"
#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/mode.h"
#include "platform/os/clock.h"
#include "platform/os/keys.h"
#include "platform/text/code_page.h"
#include "render/math/trig_table.h"
#include "render/mouse.h"
#include "render/renderer.h"
#include "render/sound_mgr.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "resource/act_res.h"
#include "resource/bitmap_res.h"
#include "resource/spr_res.h"
#include "ui/window_mgr.h"

uint32_t g_fadeStartTime = 0;
std::atomic<int> g_bgmFadeBusy{0};
int g_screenShotCounter = 0;

ModeOverlayServices& GetModeOverlayServices() {
    static ModeOverlayServices services;
    return services;
}

namespace {

ModeOverlayServices& Services() { return GetModeOverlayServices(); }

// Window-manager message types of the cursor; the manager ignores both.
constexpr int kCursorActionMsg = 15;
constexpr int kCursorFrameMsg = 16;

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
    g_bgmFadeBusy.fetch_add(1);
    if (volumeSetting == 0) {
        g_bgmFadeBusy.fetch_sub(1);
        return -1;
    }
    const uint32_t ticket = g_bgmFadeTicket.fetch_add(1) + 1;
    while (g_bgmFadeBusy.load() != 1) {
        if (g_bgmFadeTicket.load() != ticket || g_bgmFadeClosed.load()) {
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

void StopBgmFades() {
    g_bgmFadeClosed.store(true);
    // Taken for one more fade, the counter stops a stepping fade as a newcomer would.
    g_bgmFadeTicket.fetch_add(1);
    g_bgmFadeBusy.fetch_add(1);
    while (g_bgmFadeThreads.load() != 0) std::this_thread::yield();
    g_bgmFadeBusy.fetch_sub(1);
}

void StartBgmFadeThread(int target) {
    static const bool stopAtExit = std::atexit(StopBgmFades) == 0;
    (void)stopAtExit;
    if (g_bgmFadeClosed.load()) return;
    const int setting = BgmVolumeSetting();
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
    g_windowMgr.SendMsg(kCursorActionMsg, nullptr, 0, action);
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
    const uint32_t e = now - g_fadeStartTime;
    if (e < 255) {
        const auto [w, h] = OverlayScreenSize();
        DrawFilledRect(0, 0, w, h, (255 - e) << 24);
    }
}

// ---- Quads and sprites ---------------------------------------------------------------------

namespace {

constexpr uint32_t kOverlayFlags = RP_TRANSPARENT | RP_NODEPTH;
constexpr float kSpriteZ = 1.0e-6f;
constexpr float kSpriteRhw = 0.9999989867f;

// One quad of the interface list; corners and texture coordinates in strip order
// (top-left, top-right, bottom-left, bottom-right).
void SubmitOverlayQuad(CTexture* texture, const float xs[4], const float ys[4], float z, float rhw, uint32_t colour,
                       float u0, float v0, float u1, float v1) {
    RPQuadFace* rp = g_renderer->BorrowQuadRP();
    rp->UseOwnVerts();
    rp->tex = texture;
    const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        tlvertex3d& v = rp->quadVerts[i];
        v = tlvertex3d{};
        v.x = xs[i];
        v.y = ys[i];
        v.z = z;
        v.rhw = rhw;
        v.diffuse = colour;
        v.u = us[i];
        v.v = vs[i];
    }
    g_renderer->AddRP(rp, kOverlayFlags);
}

}  // namespace

void CMode::DrawTexture(int left, int top, int right, int bottom, float angle, float rhw, uint32_t colour,
                        CTexture* texture, float s0, float t0, float s1, float t1) {
    if (!g_renderer) return;
    if (!texture) texture = &g_defaultTexture;

    float xs[4], ys[4];
    if (angle == 0.0f) {
        xs[0] = xs[2] = static_cast<float>(left);
        xs[1] = xs[3] = static_cast<float>(right);
        ys[0] = ys[1] = static_cast<float>(top);
        ys[2] = ys[3] = static_cast<float>(bottom);
    } else {
        const int deg = static_cast<int>(angle);
        const float c = CosTable(deg), s = SinTable(deg);
        const float hw = static_cast<float>(right - left) / 2.0f, hh = static_cast<float>(bottom - top) / 2.0f;
        const float cx = static_cast<float>(left) + hw, cy = static_cast<float>(top) + hh;
        const float dx[4] = {-hw, hw, -hw, hw}, dy[4] = {-hh, -hh, hh, hh};
        for (int i = 0; i < 4; ++i) {
            xs[i] = cx + dx[i] * c - dy[i] * s;
            ys[i] = cy + dx[i] * s + dy[i] * c;
        }
    }
    // The picture fills only the used part of a texture rounded up to the device's sizes.
    const float su = texture->m_width ? static_cast<float>(texture->m_usedWidth) / texture->m_width : 1.0f;
    const float sv = texture->m_height ? static_cast<float>(texture->m_usedHeight) / texture->m_height : 1.0f;
    SubmitOverlayQuad(texture, xs, ys, GetDepthFromRhw(rhw), rhw, colour, s0 * su, t0 * sv, s1 * su, t1 * sv);
}

int CMode::DrawSprite(float x, float y, CActRes* act, CSprRes* spr, int action, int motion, float zoom, float angle,
                      uint32_t colour) {
    if (!g_renderer || !act || !spr) return 0;
    const CMotion* mo = act->GetMotion(action, motion);
    if (!mo) return 0;
    int drawn = 0;
    for (const CSprClip& clip : mo->sprClips) {
        const SprImage* image = spr->GetSprite(clip.clipType, clip.sprIndex);
        if (!image) continue;
        const int fullW = image->width * (1 + image->isHalfW), fullH = image->height * (1 + image->isHalfH);
        float L = zoom * static_cast<float>(clip.x) * clip.zoomx;
        float R = zoom * static_cast<float>(clip.x + fullW - 1) * clip.zoomx;
        const float T = zoom * static_cast<float>(clip.y) * clip.zoomy;
        const float B = zoom * static_cast<float>(clip.y + fullH - 1) * clip.zoomy;

        CTexture* tex = nullptr;
        float uv[4] = {0, 0, 1, 1};
        if (clip.clipType == SPR_32BIT) {
            tex = image->tex;
            if (tex && tex->m_width && tex->m_height) {
                uv[2] = static_cast<float>(tex->m_usedWidth) / tex->m_width;
                uv[3] = static_cast<float>(tex->m_usedHeight) / tex->m_height;
            }
        } else {
            const SpriteImageRef ref{image, image->width, image->height, image->spriteBits.data(),
                                     image->spriteBits.size()};
            tex = g_renderer->FindSpriteTexture(ref, spr->m_pal, uv);
            if (!tex) tex = g_renderer->AddSpriteTexture(ref, spr->m_pal, uv);
        }
        if (!tex) tex = &g_defaultTexture;

        float xs[4], ys[4];
        if (angle == 0.0f) {
            if (clip.flags & 1) std::swap(L, R);
            const float ox[4] = {L, R, L, R}, oy[4] = {T, T, B, B};
            for (int i = 0; i < 4; ++i) {
                xs[i] = x + ox[i] + 0.5f;
                ys[i] = y + oy[i] + 0.5f;
            }
        } else {
            const int deg = static_cast<int>(angle);
            const float c = CosTable(deg), s = SinTable(deg);
            const float ox[4] = {L, R, L, R}, oy[4] = {T, T, B, B};
            for (int i = 0; i < 4; ++i) {
                xs[i] = x + ox[i] * c - oy[i] * s + 0.5f;
                ys[i] = y + ox[i] * s + oy[i] * c + 0.5f;
            }
        }
        SubmitOverlayQuad(tex, xs, ys, kSpriteZ, kSpriteRhw, colour, uv[0], uv[1], uv[2], uv[3]);
        ++drawn;
    }
    return drawn;
}

// ---- Cursor drawing ------------------------------------------------------------------------

namespace {

// 24 ms units per cursor frame, by action.
int CursorFrameDivisor(int action) {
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
    auto* act = dynamic_cast<CActRes*>(GetResMgr()->Get("cursors.act"));
    auto* spr = dynamic_cast<CSprRes*>(GetResMgr()->Get("cursors.spr"));
    if (!act || !spr) return;
    const uint32_t now = tol::os::timeGetTime();
    const int d = CursorFrameDivisor(m_cursorAction);
    const int step = static_cast<int>((now - m_cursorTime) / 24) / d;
    const int n = act->GetMotionCount(m_cursorAction);
    const auto playOnce = [&] { return step >= n ? n - 1 : step % n; };
    int frame = 0;
    if (m_cursorAction == 1) {
        frame = playOnce();
    } else if (m_cursorAction == 2 || m_cursorAction == 9) {
        const int primary = g_mouse.m_buttonsSwapped ? g_mouse.m_rightState : g_mouse.m_leftState;
        if (primary != 0) {
            frame = playOnce();
        } else {
            m_cursorTime = now;
            frame = 0;
        }
    } else {
        frame = step % n;
    }
    m_cursorFrame = frame;
    g_windowMgr.SendMsg(kCursorFrameMsg, nullptr, 0, frame);
    DrawSprite(static_cast<float>(g_mouse.m_x) + m_cursorOffsetX, static_cast<float>(g_mouse.m_y) + m_cursorOffsetY,
               act, spr, m_cursorAction, frame, 1.0f, 0.0f, 0xFAFFFFFFu);
}

void CMode::DrawShortCutModeMark() {
    auto& on = GetMainWindowHooks().windowMgr.shortCutModeOn;
    if (!on || !on()) return;
    const int h = OverlayScreenSize().second;
    // "유저인터페이스\item\발뭉.bmp" in code page 949.
    static constexpr char kMark[] = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB9\xDF\xB9\xB6.bmp";
    DrawTexture(113, h - 24, 136, h - 1, 0.0f, 0.0999f, 0xEEFFFFFFu, g_texMgr.GetTexture(kMark, 0), 0.0f, 0.0f, 1.0f,
                1.0f);
}

// ---- Fade-out ----------------------------------------------------------------------------

void CMode::FadeOut(bool withLogo) {
    StartBgmFadeThread(0);
    if (!g_renderer) return;
    const auto [w, h] = OverlayScreenSize();
    g_fadeStartTime = tol::os::timeGetTime();
    g_renderer->SaveBackBuffer();
    CBitmapRes* logo = withLogo ? dynamic_cast<CBitmapRes*>(GetResMgr()->Get("tol_logo.bmp")) : nullptr;
    for (;;) {
        const uint32_t e = tol::os::timeGetTime() - g_fadeStartTime;
        if (e > 254) break;
        DrawFilledRect(0, 0, w, h, e << 24);
        if (withLogo && Services().drawBitmapToScreen) Services().drawBitmapToScreen(w - 192, h - 122, logo);
        if (g_renderer->DrawScene()) g_renderer->Flip(true);
        g_renderer->RestoreBackBuffer();
    }
}

// ---- Screenshots -------------------------------------------------------------------------

namespace {

// The characters a Windows file name can't hold become underscores, as the window
// layer does for chat logs; on this host it also keeps a '/' out of the name.
void MakeFileNameSafe(std::string& name) {
    for (char& c : name)
        if (c != '\0' && std::strchr("\\/:*?\"<>|", c)) c = '_';
}

bool CtrlDown() { return (tol::os::GetAsyncKeyState(tol::os::VK_CONTROL) & 0x8000) != 0; }

}  // namespace

void CMode::ScreenShot() {
    if (!m_screenShotRequest) return;
    auto& s = Services();
    const std::time_t clock = std::time(nullptr);
    std::tm local{};
    localtime_r(&clock, &local);
    const std::string line = ScreenShotDateLine(local, g_serviceType, s.characterId ? s.characterId() : 0);
    const int h = OverlayScreenSize().second;
    DrawScreenText(5, h - 16, line.c_str(), 0);
    DrawScreenText(3, h - 16, line.c_str(), 0);
    DrawScreenText(4, h - 15, line.c_str(), 0);
    DrawScreenText(4, h - 17, line.c_str(), 0);
    DrawScreenText(4, h - 16, line.c_str(), 0xFFFFFF);
    m_screenShotRequest = 0;

    std::error_code ec;
    const std::string start = g_startFolder.empty() ? std::filesystem::current_path(ec).string() : g_startFolder;
    const std::string folder = start + "/ScreenShot";
    std::filesystem::create_directory(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) return;

    std::string prefix = m_text;
    MakeFileNameSafe(prefix);
    std::string name = prefix + "screen";
    if (g_serviceType != 15) {
        std::string server = s.charServerName ? s.charServerName() : std::string();
        MakeFileNameSafe(server);
        name += server;
    }
    // The format follows the name it is saved under, even when Ctrl changes meanwhile.
    const bool asBmp = g_serviceType != 15 && CtrlDown();
    const std::string path = NextScreenShotPath(folder + "/" + tol::text::ToUtf8(name, g_codePage), asBmp ? ".bmp" : ".jpg");

    ScreenPicture logo;
    if (auto* bitmap = dynamic_cast<CBitmapRes*>(GetResMgr()->Get("scr_logo.bmp")); bitmap && bitmap->GetPixels()) {
        logo.width = bitmap->GetWidth();
        logo.height = bitmap->GetHeight();
        logo.pixels = bitmap->GetPixels();
    }
    const bool saved = asBmp ? g_renderer && g_renderer->SaveScreenShotBmp(path.c_str(), &logo)
                             : g_renderer && g_renderer->SaveScreenShotJpg(path.c_str(), &logo);
    if (saved) {
        const std::string chat = tol::text::FromUtf8(path, g_codePage) + " is Saved.";
        g_windowMgr.SendMsg(UIWM_CHAT_ADD, chat.c_str(), 0x00FF00);
    }
    m_text.clear();
}
