#include "ui/login_background.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "app/client_info.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "platform/os/registry.h"
#include "render/3d_device.h"
#include "render/dc.h"
#include "render/mouse.h"
#include "render/renderer.h"
#include "render/surface.h"
#include "render/tex_mgr.h"
#include "resource/bitmap_res.h"
#include "ui/window_mgr.h"

// "유저인터페이스\" and the Korean parts of the names below in code page 949.
#define UI_FOLDER "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\"

const char kLoginRatingPicture[] = UI_FOLDER "T_GameGrade.tga";
const char kLoginMarkPicture[] = UI_FOLDER "T_\xB6\xF3\xC7\xEE\xBC\xBA\xC0\xCE.tga";  // T_라헨성인.tga

namespace {

constexpr const char kTileFormat[] = UI_FOLDER "T_\xB9\xE8\xB0\xE6%d-%d.bmp";    // T_배경%d-%d.bmp
constexpr const char kTile2Format[] = UI_FOLDER "T2_\xB9\xE8\xB0\xE6%d-%d.bmp";  // T2_배경%d-%d.bmp
constexpr const char kTapeFormat[] = UI_FOLDER "T_\xC5\xD7\xC0\xD4%d.tga";       // T_테입%d.tga
constexpr const char kTitleFormat[] = UI_FOLDER "T_R%d.tga";

constexpr float kQuadRhw = 0.0999f;
constexpr uint32_t kQuadColour = 0xFFFFFFFFu;
constexpr int kMousePressed = 1;
constexpr int kMouseHeld = 2;
constexpr int kCodeTextMargin = 30;

std::string Format(const char* format, int a, int b = 0) {
    char name[128];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

// base + unit x tenths / 10, computed exactly and truncated toward zero, as the
// background's coordinates are.
int At(int base, int unit, int tenths) { return (base * 10 + unit * tenths) / 10; }

// The background's tests leave out a point on an edge.
bool Between(int v, int low, int high) { return low < v && v < high; }

// Positions are 16-bit: they stop at the ends of that range instead of wrapping to
// the other side when the mouse keeps moving one way.
int16_t Saturated(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// One picture over an integer screen rectangle, as the modes draw their textured
// quads. The quad does not depend on the mode, so the background draws the same
// while no mode runs.
void DrawPicture(const std::string& name, int left, int top, int right, int bottom) {
    static CMode noMode;
    CMode* mode = g_modeMgr.GetCurMode();
    (mode ? mode : &noMode)
        ->DrawTexture(left, top, right, bottom, 0.0f, kQuadRhw, kQuadColour, g_texMgr.GetTexture(name.c_str(), 0), 0.0f,
                      0.0f, 1.0f, 1.0f);
}

bool UsesSecondTileSet() { return g_serviceType != ServiceType::Korea && static_cast<int8_t>(g_loginBackground) == 0; }
bool SparePieceAllowed() { return g_serviceType != ServiceType::Korea && static_cast<int8_t>(g_loginBackground) > 0; }

std::optional<std::string>& CodeTextCache() {
    static std::optional<std::string> text;
    return text;
}

// The contexts DrawBitmapToScreen made. Their tile textures are what the frame's
// quads point at, so each lives until the frame was shown (the renderer's frame
// count moved on); the same bitmap drawn again within a frame uses its context again.
struct ScreenBitmap {
    const CBitmapRes* source = nullptr;
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    uint32_t frame = 0;
    std::unique_ptr<CDCBitmap> dc;
};

void DeleteSurface(CSurface*& surface) {
    delete surface;
    surface = nullptr;
}

std::vector<ScreenBitmap>& ScreenBitmaps() {
    static std::vector<ScreenBitmap> kept;
    return kept;
}

}  // namespace

// ---- Names and the code text ----

std::string LoginTileName(int row, int column) {
    return Format(UsesSecondTileSet() ? kTile2Format : kTileFormat, row, column);
}

std::string LoginTapeName(int column) { return Format(kTapeFormat, column); }

std::string LoginTitleName(int number) { return Format(kTitleFormat, number); }

bool IsLoginCodeTextForm(std::string_view text) {
    constexpr size_t kGroups = 5, kGroupLength = 7;
    if (text.size() != kGroups * kGroupLength + kGroups - 1) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if ((i + 1) % (kGroupLength + 1) == 0) {
            if (ch != '-') return false;
        } else if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) {
            return false;
        }
    }
    return true;
}

const std::string& GetLoginCodeText() {
    std::optional<std::string>& cache = CodeTextCache();
    if (!cache) {
        std::string text = kDefaultLoginCodeText;
        tol::os::RegKey key;
        if (key.Open(tol::os::Hive::CurrentUser, kLoginCodeTextKey)) {
            std::string value;
            if (key.QueryString(kLoginCodeTextValue, value, 64) && IsLoginCodeTextForm(value)) text = value;
            key.Close();
        }
        cache = std::move(text);
    }
    return *cache;
}

void ReloadLoginCodeText() { CodeTextCache().reset(); }

// ---- Bitmaps straight to the screen ----

void DrawBitmapToScreen(int x, int y, CBitmapRes* bitmap) {
    if (!bitmap) return;
    const int width = bitmap->GetWidth(), height = bitmap->GetHeight();
    const uint32_t frame = g_renderer ? g_renderer->m_frameCounter : 0;
    std::vector<ScreenBitmap>& kept = ScreenBitmaps();
    std::erase_if(kept, [frame](const ScreenBitmap& k) { return k.frame != frame; });
    auto it = std::find_if(kept.begin(), kept.end(), [&](const ScreenBitmap& k) {
        return k.source == bitmap && k.pixels == bitmap->GetPixels() && k.width == width && k.height == height;
    });
    if (it == kept.end()) {
        std::unique_ptr<CDCBitmap> dc(g_3dDevice.CreateDCBitmap(width, height));
        if (!dc) return;
        dc->PutPixels(0, 0, width, height, bitmap->GetPixels(), true);
        kept.push_back({bitmap, bitmap->GetPixels(), width, height, frame, std::move(dc)});
        it = std::prev(kept.end());
    }
    it->dc->DrawToScreen(x, y, width, height, 0xFFFFFFFFu);
    // Without a renderer nothing was queued, so nothing needs the context.
    if (!g_renderer) kept.erase(it);
}

void FreeScreenBitmaps() { ScreenBitmaps().clear(); }

// ---- Wallpaper ----

void UIWindowMgr::SetWallpaper(CBitmapRes* bitmap) {
    if (!bitmap) {
        DeleteSurface(m_wallpaper);
        return;
    }
    const int width = bitmap->GetWidth(), height = bitmap->GetHeight();
    // The surface made for the first picture stays; later pictures are written into
    // it whatever their size.
    if (!m_wallpaper) {
        m_wallpaper = g_3dDevice.CreateWallPaperSurface(width, height);
        // An object whose surface could not be made is no wallpaper: the next call
        // tries again instead of keeping one that can never show anything.
        if (m_wallpaper && !m_wallpaper->m_surface) DeleteSurface(m_wallpaper);
    }
    if (!m_wallpaper || !bitmap->GetPixels()) return;
    m_wallpaper->Update(0, 0, width, height, bitmap->GetPixels(), 0, 0);
}

void UIWindowMgr::DrawWallpaper() {
    m_playerDataInvalidated = 0;
    if (!m_wallpaper) return;
    m_wallpaper->DrawSurfaceStretch((g_3dDevice.m_width - m_uiWidth) / 2, (g_3dDevice.m_height - m_uiHeight) / 2,
                                    m_uiWidth, m_uiHeight);
}

void UIWindowMgr::FreeWallpaper() {
    DeleteSurface(m_wallpaper);
    // Shutdown frees the wallpaper before the device goes; the fade-out's pictures
    // must go before it too.
    FreeScreenBitmaps();
}

// ---- Login background ----

void UIWindowMgr::DrawLoginBackground() {
    if (!g_renderer) return;
    const int W = g_renderer->m_width, H = g_renderer->m_height;
    const int c = static_cast<int16_t>(W / 4), b = static_cast<int16_t>(H / 3);
    if (m_ratingX == 0) m_ratingX = W - m_ratingWidth - 10;
    if (m_ratingY == 0) m_ratingY = 10;

    const int state = g_mouse.m_buttonsSwapped ? g_mouse.m_rightState : g_mouse.m_leftState;
    const int mx = g_mouse.m_x, my = g_mouse.m_y;
    if (state == kMousePressed) {
        // Each test that holds overwrites the one before: the last one wins.
        uint8_t piece = LOGINPIECE_NONE;
        if (Between(mx, m_ratingX, m_ratingX + m_ratingWidth) && Between(my, m_ratingY, m_ratingY + m_ratingHeight))
            piece = LOGINPIECE_RATING;
        if (Between(mx, At(m_markX, c, 33), At(m_markX, c, 39)) && Between(my, At(m_markY, b, 24), At(m_markY, b, 28)))
            piece = LOGINPIECE_MARK;
        if (Between(mx, At(m_titleX, c, 1), At(m_titleX, c, 18)) &&
            Between(my, At(m_titleY, b, 3), At(m_titleY, b, 12)))
            piece = LOGINPIECE_TITLE;
        if (SparePieceAllowed() && Between(mx, At(m_spareX, c, 22), At(m_spareX, c, 35)) &&
            Between(my, m_spareY, m_spareY + 3 * b))
            piece = LOGINPIECE_SPARE;
        if (Between(my, At(m_tapeOffset, b, 27), m_tapeOffset + 3 * b)) piece = LOGINPIECE_TAPE;
        m_draggedPiece = piece;
    } else if (state == kMouseHeld) {
        const int dx = g_mouse.m_dx, dy = g_mouse.m_dy;
        switch (m_draggedPiece) {
        case LOGINPIECE_TITLE:
            m_titleX = Saturated(m_titleX + dx);
            m_titleY = Saturated(m_titleY + dy);
            break;
        case LOGINPIECE_MARK:
            m_markX = Saturated(m_markX + dx);
            m_markY = Saturated(m_markY + dy);
            break;
        case LOGINPIECE_RATING:
            m_ratingX += dx;
            m_ratingY += dy;
            break;
        case LOGINPIECE_TAPE:
            // A move that would lift the tape above its start is dropped whole.
            if (m_tapeOffset + dy >= 0) m_tapeOffset = Saturated(m_tapeOffset + dy);
            break;
        case LOGINPIECE_SPARE: m_spareX = Saturated(m_spareX + dx); break;
        default: break;
        }
    }

    for (int k = 1; k <= 4; ++k)
        for (int r = 1; r <= 3; ++r) {
            const int x = (k - 1) * c, y = (r - 1) * b;
            DrawPicture(LoginTileName(r, k), x, y, x + c, y + b);
        }

    m_tapeTop = Saturated(At(m_tapeOffset, b, 25));
    for (int k = 1; k <= 4; ++k) {
        const int x = (k - 1) * c;
        DrawPicture(LoginTapeName(k), x, m_tapeTop, x + c, m_tapeOffset + 3 * b);
    }

    DrawPicture(kLoginRatingPicture, m_ratingX, m_ratingY, m_ratingX + m_ratingWidth, m_ratingY + m_ratingHeight);

    const int markLeft = At(m_markX, c, 31), markTop = At(m_markY, b, 24);
    DrawPicture(kLoginMarkPicture, markLeft, markTop, markLeft + c, At(markTop, b, 5));

    const int titleTop = At(m_titleY, b, 1);
    const int titleNumbers[2][2] = {{1, 3}, {2, 4}};
    for (int j = 0; j < 2; ++j) {
        const int left = At(m_titleX + j * c, c, 2);
        DrawPicture(LoginTitleName(titleNumbers[j][0]), left, titleTop, left + c, titleTop + b);
        DrawPicture(LoginTitleName(titleNumbers[j][1]), left, titleTop + b, left + c, At(titleTop + b, b, 5));
    }
}

void UIWindowMgr::DrawLoginCodeText() {
    if (!g_renderer) return;
    const int W = g_renderer->m_width, H = g_renderer->m_height;
    if (m_tapeTop + 80 < H) return;
    const std::string& text = GetLoginCodeText();
    const int x = W - MeasureText(text.c_str(), 0, 0, 12, false).first - kCodeTextMargin;
    const int y = H - 16;
    const int outline[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
    for (const auto& at : outline) DrawScreenText(at[0], at[1], text.c_str(), 0x000000);
    DrawScreenText(x, y, text.c_str(), 0xFFFFFF);
}
