/*
 * Makes system-memory pictures in the screen's pixel format, fills them from 32-bit pixel arrays
 * and blits them to the render target or to one another. The format, the masks and the screen size
 * come from g_3dDevice, so the device has to be set up before a surface is created. A failed
 * creation leaves m_surface null, and the filling and drawing methods test for that and do
 * nothing. The wallpaper variant builds a temporary plain surface for each update and scales it
 * over itself.
 */
#include "render/surface.h"

#include <algorithm>
#include <cstring>

#include "render/3d_device.h"
#include "render/tex_mgr.h"
#include "render/texture.h"

namespace gfx = tol::gfx;

namespace {

// A rectangle of a surface given by its corner and size; false when it is empty.
bool ClipToSurface(gfx::Rect& r, uint32_t width, uint32_t height) {
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, static_cast<int32_t>(width));
    r.bottom = std::min(r.bottom, static_cast<int32_t>(height));
    return !r.Empty();
}

}  // namespace

CSurface::CSurface(uint32_t width, uint32_t height, gfx::SurfacePtr surface)
    : m_width(width), m_height(height), m_surface(std::move(surface)) {}

CSurface::CSurface(uint32_t width, uint32_t height) { Create(width, height); }

CSurface::~CSurface() = default;

// m_width and m_height keep the size asked for while the surface itself is rounded up: 30 x 17 is
// remembered as such but allocated as 32 x 20. The old surface is let go first, so a failure
// leaves none.
bool CSurface::Create(uint32_t width, uint32_t height) {
    m_width = width;
    m_height = height;
    m_surface.reset();
    if (!g_3dDevice.m_ddraw) return false;
    gfx::SurfaceDesc desc;
    InitSurfaceDesc(desc, gfx::SD_CAPS | gfx::SD_HEIGHT | gfx::SD_WIDTH | gfx::SD_PIXELFORMAT | gfx::SD_CKSRCBLT,
                    gfx::CAPS_OFFSCREENPLAIN | gfx::CAPS_SYSTEMMEMORY);
    desc.width = (width + 3) & ~3u;
    desc.height = (height + 3) & ~3u;
    desc.pixelFormat = g_3dDevice.m_screenDesc.pixelFormat;
    // Full red plus full blue in the screen's own masks is magenta as the surface stores it; the
    // same value as low and high end makes the key a single colour.
    const uint32_t magenta = g_3dDevice.m_redMask | g_3dDevice.m_blueMask;
    desc.srcColorKey = gfx::ColorKey{magenta, magenta};
    return g_3dDevice.m_ddraw->CreateSurface(desc, m_surface) == gfx::Result::Ok;
}

// The rectangle is locked as given, without clipping, and a failed lock drops the whole update.
// Magenta pixels are skipped, so the surface keeps what it held there.
void CSurface::Update(int x, int y, int width, int height, const uint32_t* pixels, int /*flag*/, int pitch) {
    if (!m_surface || !pixels || width <= 0 || height <= 0) return;
    const gfx::Rect r{x, y, x + width, y + height};
    gfx::LockedRect lr;
    if (m_surface->Lock(&r, gfx::LOCK_WAIT | gfx::LOCK_WRITEONLY, lr) != gfx::Result::Ok) return;
    // The source step counts pixels, whereas lr.pitch counts bytes, hence the byte pointer for
    // dst.
    const size_t step = static_cast<size_t>(pitch ? pitch : width);
    auto* dst = static_cast<uint8_t*>(lr.bits);
    if (g_3dDevice.m_bitCount == 16) {
        // The comparison is made after packing, so a colour that packs to the same 16 bits as
        // magenta is skipped too.
        const uint16_t key = static_cast<uint16_t>(g_3dDevice.PackColor(255, 0, 255));
        for (int row = 0; row < height; ++row, dst += lr.pitch) {
            const uint32_t* src = pixels + row * step;
            for (int col = 0; col < width; ++col) {
                const uint32_t p = src[col];
                const auto packed =
                    static_cast<uint16_t>(g_3dDevice.PackColor((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
                if (packed != key) std::memcpy(dst + 2 * col, &packed, 2);
            }
        }
    } else {
        for (int row = 0; row < height; ++row, dst += lr.pitch) {
            const uint32_t* src = pixels + row * step;
            // The mask drops the top byte, so magenta is recognised whatever its alpha; other
            // pixels are copied with their alpha byte.
            for (int col = 0; col < width; ++col)
                if ((src[col] & 0xFFFFFF) != 0xFF00FF) std::memcpy(dst + 4 * col, &src[col], 4);
        }
    }
    m_surface->Unlock();
}

void CSurface::Clear(const SurfaceRect* rect, uint32_t colour) {
    if (!m_surface) return;
    // Red sits in the low byte here, the reverse of the pixel arrays: 0x000000FF packs as 255, 0,
    // 0.
    const uint32_t fill =
        static_cast<uint32_t>(g_3dDevice.PackColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    if (rect) {
        const gfx::Rect r{rect->left, rect->top, rect->right, rect->bottom};
        m_surface->Blt(&r, nullptr, nullptr, gfx::BLT_COLORFILL | gfx::BLT_WAIT, fill);
    } else {
        m_surface->Blt(nullptr, nullptr, nullptr, gfx::BLT_COLORFILL | gfx::BLT_WAIT, fill);
    }
}

void CSurface::DrawSurface(int x, int y, int width, int height, uint32_t /*colour*/) {
    if (!m_surface || !g_3dDevice.m_renderTarget) return;
    gfx::Rect src{0, 0, width, height};
    // The right and bottom edges are trimmed while x and y still hold the caller's values. With x
    // = -10, width 820 and a screen of 800, right becomes 810 and left then 10, which leaves 800
    // columns; resetting x first would lose the last 10.
    if (x + width > g_3dDevice.m_width) src.right = g_3dDevice.m_width - x;
    if (y + height > g_3dDevice.m_height) src.bottom = g_3dDevice.m_height - y;
    if (x < 0) {
        src.left = -x;
        x = 0;
    }
    if (y < 0) {
        src.top = -y;
        y = 0;
    }
    // A size past the surface would make the blit fail as a whole.
    src.right = std::min(src.right, static_cast<int32_t>(m_surface->Width()));
    src.bottom = std::min(src.bottom, static_cast<int32_t>(m_surface->Height()));
    if (src.Empty()) return;
    g_3dDevice.m_renderTarget->BltFast(x, y, m_surface.get(), &src, gfx::BLTFAST_SRCCOLORKEY | gfx::BLTFAST_WAIT);
}

// The position is ignored, and no colour key flag is passed, so magenta is copied like any other
// colour.
void CSurface::DrawSurfaceStretch(int /*x*/, int /*y*/, int width, int height) {
    if (!m_surface || !g_3dDevice.m_renderTarget) return;
    const gfx::Rect dst{0, 0, width, height};
    g_3dDevice.m_renderTarget->Blt(&dst, m_surface.get(), nullptr, gfx::BLT_WAIT);
}

// Clips in two passes, first the source rectangle, then the destination, and carries each cut over
// to the other side. False also means that clipping left nothing to copy.
bool CSurface::BltFastKeyed(int x, int y, CSurface& source, const SurfaceRect& sourceRect) {
    if (!m_surface || !source.m_surface) return false;
    gfx::Rect src{sourceRect.left, sourceRect.top, sourceRect.right, sourceRect.bottom};
    if (!ClipToSurface(src, source.m_surface->Width(), source.m_surface->Height())) return false;
    // Moving the corner with the clipped source keeps every pixel where it belongs.
    x += src.left - sourceRect.left;
    y += src.top - sourceRect.top;
    gfx::Rect dst{x, y, x + src.Width(), y + src.Height()};
    if (!ClipToSurface(dst, m_surface->Width(), m_surface->Height())) return false;
    // What the destination lost at its left and top is skipped in the source as well. For x = -5
    // and a source of 0 to 20, the destination becomes 0 to 15 and the source 5 to 20, so the
    // sizes stay equal.
    src.left += dst.left - x;
    src.top += dst.top - y;
    src.right = src.left + dst.Width();
    src.bottom = src.top + dst.Height();
    return m_surface->BltFast(dst.left, dst.top, source.m_surface.get(), &src,
                              gfx::BLTFAST_SRCCOLORKEY | gfx::BLTFAST_WAIT) == gfx::Result::Ok;
}

CSurfaceWallpaper::CSurfaceWallpaper(uint32_t width, uint32_t height) : CSurface(width, height) {}

CSurfaceWallpaper::~CSurfaceWallpaper() = default;

void CSurfaceWallpaper::Update(int /*x*/, int /*y*/, int width, int height, const uint32_t* pixels, int flag,
                               int pitch) {
    if (!m_surface || width <= 0 || height <= 0) return;
    CSurface picture(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    picture.Update(0, 0, width, height, pixels, flag, pitch);
    if (!picture.m_surface) return;
    // The picture's own rectangle: the rounding columns of the plain surface hold
    // nothing of it.
    const gfx::Rect src{0, 0, width, height};
    // The null destination means the whole wallpaper, so the blit does the scaling.
    m_surface->Blt(nullptr, picture.m_surface.get(), &src, gfx::BLT_WAIT);
}

// The caller owns the result: CreateTexture does not enter the texture in the manager's table.
// That branch can return null. The wallpaper takes the size of the screen, not the one asked for.
CSurface* C3dDevice::CreateWallPaperSurface(int width, int height) {
    if (width > 0 && height > 0 && static_cast<uint32_t>(width) <= m_maxTextureWidth &&
        static_cast<uint32_t>(height) <= m_maxTextureHeight)
        return g_texMgr.CreateTexture(width, height, 0, nullptr);
    return new CSurfaceWallpaper(static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height));
}
