/*
 * Draws straight into a surface reached through DCSurfaceLink, with no copy of the pixels kept
 * here. Fills, pixel uploads and copies between two such contexts are clipped and then passed to
 * the surface, while CopySurface locks both sides and writes pixels itself. Text needs the surface
 * locked for as long as its context is out, so a successful GetDC must be followed by ReleaseDC. A
 * context without a surface is allowed and draws nothing.
 */
#include <algorithm>
#include <cstring>

#include "render/dc.h"
#include "render/dc_pixels.h"
#include "render/surface_link.h"

CDCSurface::CDCSurface(std::unique_ptr<DCSurfaceLink> surface) : m_surface(std::move(surface)) {}

CDCSurface::CDCSurface(int width, int height) {
    // A size that is not positive leaves m_surface null, which the other methods test for.
    if (width > 0 && height > 0) m_surface = LinkOffscreenSurface(width, height);
}

CDCSurface::~CDCSurface() {
    // Gives back a lock still held by text while the surface is alive; the members are destroyed
    // only after this body.
    if (m_locked) ReleaseDC(&m_dc);
}

void CDCSurface::Resize(int width, int height) {
    // Nonpositive sizes must go before the casts below, where a negative value would turn into a
    // huge unsigned one.
    if (!m_surface || width <= 0 || height <= 0) return;
    if (static_cast<uint32_t>(width) > m_surface->GetWidth() || static_cast<uint32_t>(height) > m_surface->GetHeight())
        m_surface->Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
}

bool CDCSurface::GetDC(CDCTextWriter& writer) {
    // One lock at a time: a second GetDC fails until ReleaseDC has been called.
    if (!m_surface || m_locked) return false;
    DCLockedSurface lock;
    if (!m_surface->Lock(lock)) return false;
    if (!lock.bits || (lock.bitCount != 16 && lock.bitCount != 32)) {
        // m_locked is not set yet, so ReleaseDC would ignore this lock; it has to be undone here.
        m_surface->Unlock();
        return false;
    }
    m_locked = true;
    tol::font::Picture picture;
    picture.bits = lock.bits;
    picture.width = static_cast<int>(m_surface->GetWidth());
    picture.height = static_cast<int>(m_surface->GetHeight());
    picture.pitch = lock.pitch;
    picture.bytesPerPixel = static_cast<int>(lock.bitCount / 8);
    // The masks tell the text code where each channel sits, as 16-bit surfaces do not all share
    // one layout.
    m_dc.Attach(picture, lock.redMask, lock.greenMask, lock.blueMask);
    HandDC(writer, &m_dc);
    return true;
}

void CDCSurface::ReleaseDC(CTextDC* dc) {
    // Ignores a foreign context and a repeated release, so Unlock runs once for each successful
    // GetDC.
    if (dc != &m_dc || !m_locked) return;
    // Detached before unlocking, because the attached pointer came from the lock.
    m_dc.Detach();
    m_surface->Unlock();
    m_locked = false;
}

void CDCSurface::PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool colorKey) {
    if (!m_surface || !pixels || width <= 0 || height <= 0) return;
    const int sw = static_cast<int>(m_surface->GetWidth()), sh = static_cast<int>(m_surface->GetHeight());
    // Clips in source coordinates. With x = -3, width 10 and a surface 20 wide, c0 is 3 and c1 is
    // 10, so seven columns go to column 0.
    const int c0 = std::max(0, -x), c1 = std::min(width, sw - x);
    const int r0 = std::max(0, -y), r1 = std::min(height, sh - y);
    if (c0 >= c1 || r0 >= r1) return;
    // The pointer moves to the first visible pixel, but the stride stays the full width of the
    // caller's rows.
    m_surface->Update(x + c0, y + r0, c1 - c0, r1 - r0, pixels + static_cast<size_t>(r0) * width + c0, colorKey ? 1 : 0,
                      width);
}

void CDCSurface::CopyRect(int x, int y, int width, int height, CDC* source) {
    auto* src = dynamic_cast<CDCSurface*>(source);
    if (!m_surface || !src || !src->m_surface) return;
    const int sw = static_cast<int>(m_surface->GetWidth()), sh = static_cast<int>(m_surface->GetHeight());
    const int c0 = std::max(0, -x), r0 = std::max(0, -y);
    // w and h are exclusive ends, as DCRect wants them. With x = -10, width 50, this surface 30
    // wide and a source 100 wide, source columns 10 to 40 go to column 0.
    const int w = std::min({width, sw - x, static_cast<int>(src->m_surface->GetWidth())});
    const int h = std::min({height, sh - y, static_cast<int>(src->m_surface->GetHeight())});
    if (c0 >= w || r0 >= h) return;
    m_surface->BltFastKeyed(x + c0, y + r0, *src->m_surface, DCRect{c0, r0, w, h});
}

void CDCSurface::CopySurface(int x, int y, DCSurfaceLink* source, int sourceX, int sourceY, int width, int height,
                             bool mirror, int repeatX, int repeatY) {
    // The surface cannot be its own source here, since both sides are locked at the same time.
    if (!m_surface || !source || source == m_surface.get()) return;
    if (width <= 0 || height <= 0 || repeatX <= 0 || repeatY <= 0 || source->GetTextureType() != 0) return;
    DCLockedSurface dst;
    if (!m_surface->Lock(dst)) return;
    DCLockedSurface src;
    if (!source->Lock(src)) {
        // The target is already locked at this point and must be released before leaving.
        m_surface->Unlock();
        return;
    }
    if (dst.bits && src.bits && dst.bitCount == 16 && src.bitCount == 16) {
        const int dw = static_cast<int>(m_surface->GetWidth()), dh = static_cast<int>(m_surface->GetHeight());
        const int sw = static_cast<int>(source->GetWidth()), sh = static_cast<int>(source->GetHeight());
        auto* dbase = static_cast<uint8_t*>(dst.bits);
        ForEachSourcePixel16(src, sw, sh, sourceX, sourceY, width, height, mirror, [&](int col, int row, uint16_t p) {
            if (!(p & 0x8000)) return;
            const uint32_t r = ((p >> 10) & 0x1F) << 3, g = ((p >> 5) & 0x1F) << 3, b = (p & 0x1F) << 3;
            // The channels are widened to 8 bits and packed with the target's own masks, so the
            // target need not share the source's 1555 layout.
            const uint16_t out = static_cast<uint16_t>(PackRgb(r, g, b, dst.redMask, dst.greenMask, dst.blueMask));
            for (int ry = 0; ry < repeatY; ++ry) {
                // Checked for each repeated pixel, since a block can be partly outside: at x = -1
                // with repeatX 3, column 0 covers -1, 0 and 1, and only the last two are written.
                const int ty = y + row * repeatY + ry;
                if (ty < 0 || ty >= dh) continue;
                for (int rx = 0; rx < repeatX; ++rx) {
                    const int tx = x + col * repeatX + rx;
                    if (tx < 0 || tx >= dw) continue;
                    std::memcpy(dbase + static_cast<ptrdiff_t>(ty) * dst.pitch + static_cast<ptrdiff_t>(tx) * 2, &out,
                                2);
                }
            }
        });
    }
    // Also reached when the formats do not fit, so both locks are always undone.
    source->Unlock();
    m_surface->Unlock();
}

void CDCSurface::FillRect(const DCRect* rect, uint32_t colour) {
    if (!m_surface) return;
    if (!rect) {
        m_surface->Clear(nullptr, colour);
        return;
    }
    DCRect r = *rect;
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, static_cast<int32_t>(m_surface->GetWidth()));
    r.bottom = std::min(r.bottom, static_cast<int32_t>(m_surface->GetHeight()));
    // A rectangle that is empty after clipping stops here and is not passed to Clear.
    if (r.left >= r.right || r.top >= r.bottom) return;
    m_surface->Clear(&r, colour);
}

void CDCSurface::DrawToScreen(int x, int y, int width, int height, uint32_t colour) {
    if (m_surface) m_surface->DrawSurface(x, y, width, height, colour);
}
