// Surfaces: CPU pixels for every picture, with the render target's copy kept in
// step with the GPU by the backend.
#include <algorithm>
#include <cstring>

#include "platform/gfx/detail.h"

namespace tol::gfx {

using detail::CpuState;
using detail::SurfaceData;

// Implements surfaces whose pixels live in CPU memory while the backend may hold another copy on
// the GPU. A render target tracks which copy is ahead in its CpuState; other surfaces collect a
// dirty rectangle instead. Before the CPU touches a render target's pixels, BeforeCpuAccess must
// run, and a write then marks the CPU copy Newer. Copies and fills go through Blt, which BltFast
// also uses, and a blit into a primary that is no render target becomes a presentation, as Flip
// does.
Result Clipper::SetWindow(void* window) {
    m_window = window;
    return Result::Ok;
}

// Joins the core's live set under its mutex, since that set is shared by the surfaces of one core.
Surface::Surface(std::unique_ptr<detail::SurfaceData> data) : m_data(std::move(data)) {
    m_data->self = this;
    std::lock_guard<std::mutex> lock(m_data->core->liveMutex);
    m_data->core->live.insert(m_data.get());
}

// Leaves the live set first, so a walk over it cannot meet a surface that is going away. The mutex
// is released before the backend is called, and the data is still whole then because members are
// destroyed after the body.
Surface::~Surface() {
    auto& d = *m_data;
    {
        std::lock_guard<std::mutex> lock(d.core->liveMutex);
        d.core->live.erase(&d);
    }
    d.core->backend->Log("Surface::Release", d.id);
    d.core->backend->SurfaceDestroyed(d);
    // Mip levels go with their top level (they are destroyed after it has let go).
}

Result Surface::GetDesc(SurfaceDesc& out) const {
    out = m_data->desc;
    out.flags |= SD_CAPS | SD_WIDTH | SD_HEIGHT | SD_PIXELFORMAT | SD_PITCH;
    out.pitch = m_data->pitch;
    if (m_data->hasColorKey) {
        out.flags |= SD_CKSRCBLT;
        out.srcColorKey = m_data->colorKey;
    }
    return Result::Ok;
}

uint32_t Surface::Width() const { return m_data->desc.width; }
uint32_t Surface::Height() const { return m_data->desc.height; }
const PixelFormat& Surface::Format() const { return m_data->desc.pixelFormat; }
uint32_t Surface::Caps() const { return m_data->desc.caps; }
uint32_t Surface::Id() const { return m_data->id; }

// Hands out the address of the rectangle's first pixel, with rows pitch bytes apart: on a 16-bit
// surface, left 10 and top 4 give Row(4) + 20. A second lock before Unlock gets SurfaceBusy, and
// out stays cleared on failure.
Result Surface::Lock(const Rect* rect, uint32_t flags, LockedRect& out) {
    auto& d = *m_data;
    d.core->backend->Log("Surface::Lock", d.id, flags);
    out = LockedRect{};
    if (Result r = d.core->backend->Injected("Surface::Lock"); r != Result::Ok) return r;
    if (d.lost) return Result::SurfaceLost;
    if (d.pixels.empty()) return Result::Unsupported;
    Rect r = rect ? *rect : d.Bounds();
    if (!detail::RectInside(r, d.Bounds())) return Result::InvalidRect;
    // An empty rectangle holds no pixel to read or write: a render target is then
    // neither read back nor compared (the renderer locks it every frame only to
    // learn its address).
    const bool noPixels = r.Empty();
    if (d.renderTarget) {
        if (!d.core->OnDrawThread()) return Result::Failed;
        if (!noPixels) d.core->backend->BeforeCpuAccess(d);
    }
    std::lock_guard<std::mutex> lock(d.mutex);
    if (d.locked) return Result::SurfaceBusy;
    d.locked = true;
    d.lockRect = r;
    d.lockFlags = flags;
    // Unlock compares the pixels with this copy to learn whether anything was written. A CPU copy
    // that is already Newer needs no such test.
    if (d.renderTarget && !noPixels && !(flags & LOCK_READONLY) && d.cpu != CpuState::Newer)
        d.lockSnapshot.assign(d.pixels.begin(), d.pixels.end());
    out.bits = d.Row(r.top) + static_cast<size_t>(r.left) * d.bytesPerPixel;
    out.pitch = d.pitch;
    return Result::Ok;
}

// The rectangle and flags remembered by Lock decide, not the argument. A read-only lock changes
// nothing more; a surface that is no render target is marked dirty without a comparison.
Result Surface::Unlock(const Rect* /*rect*/) {
    auto& d = *m_data;
    d.core->backend->Log("Surface::Unlock", d.id);
    std::lock_guard<std::mutex> lock(d.mutex);
    if (!d.locked) return Result::NotLocked;
    d.locked = false;
    if (d.lockFlags & LOCK_READONLY) return Result::Ok;
    if (d.renderTarget) {
        if (d.lockRect.Empty()) return Result::Ok;
        // A lock that wrote nothing keeps the GPU picture.
        if (d.cpu != CpuState::Newer && d.lockSnapshot.size() == d.pixels.size() &&
            std::memcmp(d.lockSnapshot.data(), d.pixels.data(), d.pixels.size()) == 0) {
            // Swapping with an empty temporary frees the memory, whereas clear would keep the
            // capacity.
            detail::PixelBytes().swap(d.lockSnapshot);
            return Result::Ok;
        }
        d.cpu = CpuState::Newer;
        detail::PixelBytes().swap(d.lockSnapshot);
        return Result::Ok;
    }
    d.MarkDirty(d.lockRect);
    return Result::Ok;
}

namespace {

// Copies (stretching) src's rectangle into dst's rectangle on the CPU. The caller
// has checked both rectangles.
void CpuBlt(SurfaceData& dst, const Rect& dr, const SurfaceData& src, const Rect& sr, bool keySrc) {
    const uint32_t dbpp = dst.bytesPerPixel, sbpp = src.bytesPerPixel;
    const bool sameFormat = dst.desc.pixelFormat == src.desc.pixelFormat;
    detail::PixelCodec dc(dst.desc.pixelFormat), sc(src.desc.pixelFormat);
    const int32_t dw = dr.Width(), dh = dr.Height(), sw = sr.Width(), sh = sr.Height();
    // A blit within one surface reads a copy of the source.
    detail::PixelBytes copy;
    const SurfaceData* from = &src;
    SurfaceData tmp;
    if (&dst == &src) {
        // Otherwise an overlapping blit could read pixels it had already overwritten. tmp carries
        // only pixels and pitch; format and key still come from src.
        copy = src.pixels;
        tmp.pixels.swap(copy);
        tmp.pitch = src.pitch;
        from = &tmp;
    }
    // A plain copy (the read-back of the screen among them) moves whole rows; the
    // screen into 16 bits packs whole rows.
    const bool rowCopy = sameFormat && !keySrc && sw == dw && sh == dh;
    detail::NarrowPlan narrow;
    // Make is asked only about unkeyed copies of equal size between formats. When it refuses, the
    // pixel loop below does the work.
    const bool rowNarrow =
        !sameFormat && !keySrc && sw == dw && sh == dh && narrow.Make(src.desc.pixelFormat, dst.desc.pixelFormat);
    for (int32_t y = 0; y < dh; ++y) {
        // Picks the nearest row, rounding down: 2 rows onto 4 read rows 0, 0, 1, 1. The 64-bit
        // product cannot overflow, and the caller has ruled out a zero height.
        int32_t sy = sr.top + (sh == dh ? y : static_cast<int32_t>(static_cast<int64_t>(y) * sh / dh));
        const uint8_t* srow = from->Row(sy);
        if (rowCopy) {
            std::memcpy(dst.Row(dr.top + y) + static_cast<size_t>(dr.left) * dbpp,
                        srow + static_cast<size_t>(sr.left) * sbpp, static_cast<size_t>(dw) * dbpp);
            continue;
        }
        if (rowNarrow) {
            narrow.Row(srow + static_cast<size_t>(sr.left) * sbpp,
                       dst.Row(dr.top + y) + static_cast<size_t>(dr.left) * dbpp, static_cast<size_t>(dw));
            continue;
        }
        uint8_t* drow = dst.Row(dr.top + y) + static_cast<size_t>(dr.left) * dbpp;
        for (int32_t x = 0; x < dw; ++x, drow += dbpp) {
            int32_t sx = sr.left + (sw == dw ? x : static_cast<int32_t>(static_cast<int64_t>(x) * sw / dw));
            uint32_t raw = detail::ReadRaw(srow + static_cast<size_t>(sx) * sbpp, sbpp);
            // The key is tested on the raw source value, before conversion, and a match leaves the
            // destination pixel as it was.
            if (keySrc && detail::InsideKey(src, raw)) continue;
            detail::WriteRaw(drow, dbpp, sameFormat ? raw : dc.FromArgb(sc.ToArgb(raw)));
        }
    }
}

// The value must already be in the destination's format, for example 0xF800 for full red in 5-6-5,
// and the rectangle must lie inside the surface.
void CpuFill(SurfaceData& dst, const Rect& r, uint32_t value) {
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint8_t* p = dst.Row(y) + static_cast<size_t>(r.left) * dst.bytesPerPixel;
        for (int32_t x = r.left; x < r.right; ++x, p += dst.bytesPerPixel)
            detail::WriteRaw(p, dst.bytesPerPixel, value);
    }
}

// A CPU write into a surface: the GPU copy is out of date.
void Touched(SurfaceData& d, const Rect& r) {
    // A render target's CPU copy counts as newer as a whole, so no rectangle is kept for it.
    if (d.renderTarget) {
        d.cpu = CpuState::Newer;
        return;
    }
    std::lock_guard<std::mutex> lock(d.mutex);
    d.MarkDirty(r);
}

Result Present(SurfaceData& primary, SurfaceData& src, const Rect& sr) {
    auto& core = *primary.core;
    if (!core.OnDrawThread()) return Result::Failed;
    // The vsync request serves one presentation and is cleared before the backend runs, so a
    // failed one uses it up too.
    bool vsync = core.vsyncNext;
    core.vsyncNext = false;
    return core.backend->Present(core, src, sr, vsync);
}

}  // namespace

// Takes one of three paths: a fill, which needs no source, a presentation, or a copy with optional
// stretching and keying. Rectangles are checked rather than clipped, but a presentation ignores
// the destination one.
Result Surface::Blt(const Rect* dstRect, Surface* src, const Rect* srcRect, uint32_t flags, uint32_t fillColor) {
    auto& d = *m_data;
    auto& backend = *d.core->backend;
    backend.Log("Surface::Blt", d.id, src ? src->Id() : 0, flags, fillColor);
    if (Result r = backend.Injected("Surface::Blt"); r != Result::Ok) return r;
    if (d.lost || (src && src->m_data->lost)) return Result::SurfaceLost;
    if (d.pixels.empty() && !d.IsPrimary()) return Result::Unsupported;
    if (d.locked || (src && src->m_data->locked)) return Result::SurfaceBusy;

    Rect dr = dstRect ? *dstRect : d.Bounds();
    if (flags & BLT_COLORFILL) {
        if (!detail::RectInside(dr, d.Bounds())) return Result::InvalidRect;
        // A fill may cover only part of the picture, so the rest must be current before the CPU
        // copy is declared Newer.
        if (d.renderTarget) backend.BeforeCpuAccess(d);
        CpuFill(d, dr, fillColor);
        Touched(d, dr);
        return Result::Ok;
    }
    if (!src) return Result::InvalidArgs;
    auto& s = *src->m_data;
    if (s.pixels.empty()) return Result::Unsupported;
    Rect sr = srcRect ? *srcRect : s.Bounds();
    if (!detail::RectInside(sr, s.Bounds())) return Result::InvalidRect;

    if (d.IsPrimary() && !d.renderTarget) {
        // The front surface shows the window: a blit into it is a presentation.
        return Present(d, s, sr);
    }
    if (!detail::RectInside(dr, d.Bounds())) return Result::InvalidRect;
    // This also keeps zero sizes out of CpuBlt, which divides by the destination's width and
    // height when it stretches.
    if (dr.Empty() || sr.Empty()) return Result::Ok;
    const bool key = (flags & BLT_KEYSRC) != 0;
    if ((d.renderTarget || s.renderTarget) && !d.core->OnDrawThread()) return Result::Failed;
    // With a Stale CPU copy, a blit on the GPU avoids reading the target back. If the backend
    // returns false, the CPU path below takes over.
    if (d.renderTarget && d.cpu == CpuState::Stale && !s.renderTarget && backend.GpuBlt(d, dr, s, sr, key))
        return Result::Ok;
    // The source is about to be read, and the destination keeps the pixels outside the rectangle
    // or skipped by the key, so both copies must be current.
    if (s.renderTarget) backend.BeforeCpuAccess(s);
    if (d.renderTarget) backend.BeforeCpuAccess(d);
    CpuBlt(d, dr, s, sr, key);
    Touched(d, dr);
    return Result::Ok;
}

// Copies without stretching: a 32 by 16 source at (10, 20) covers (10, 20) to (42, 36). The work
// goes through Blt, so that call is logged as well and its own checks and injected failure apply.
Result Surface::BltFast(int32_t x, int32_t y, Surface* src, const Rect* srcRect, uint32_t flags) {
    if (!src) return Result::InvalidArgs;
    Rect sr = srcRect ? *srcRect : src->m_data->Bounds();
    Rect dr{x, y, x + sr.Width(), y + sr.Height()};
    m_data->core->backend->Log("Surface::BltFast", m_data->id, src->Id(), static_cast<uint32_t>(x),
                               static_cast<uint32_t>(y));
    if (Result r = m_data->core->backend->Injected("Surface::BltFast"); r != Result::Ok) return r;
    // Blt would turn this into a presentation, which has no use for the position.
    if (m_data->IsPrimary() && !m_data->renderTarget) return Result::Unsupported;
    return Blt(&dr, src, &sr, (flags & BLTFAST_SRCCOLORKEY) ? BLT_KEYSRC : 0, 0);
}

// Presents the whole back buffer; the two surfaces do not trade places here, and the target
// argument is ignored. FLIP_WAIT sets the request that Present consumes.
Result Surface::Flip(Surface* /*target*/, uint32_t flags) {
    auto& d = *m_data;
    d.core->backend->Log("Surface::Flip", d.id, flags);
    if (Result r = d.core->backend->Injected("Surface::Flip"); r != Result::Ok) return r;
    if (d.lost) return Result::SurfaceLost;
    if (!d.IsPrimary() || !d.backBuffer) return Result::Unsupported;
    auto& bb = *d.backBuffer->m_data;
    if (bb.lost) return Result::SurfaceLost;
    if (flags & FLIP_WAIT) d.core->vsyncNext = true;
    return Present(d, bb, bb.Bounds());
}

// Only the first matching bit counts, in the order tested. Asking for back buffer and depth
// together gives NotFound without a back buffer, even if a depth buffer is attached.
Result Surface::GetAttachedSurface(uint32_t caps, SurfacePtr& out) {
    auto& d = *m_data;
    d.core->backend->Log("Surface::GetAttachedSurface", d.id, caps);
    out.reset();
    if (Result r = d.core->backend->Injected("Surface::GetAttachedSurface"); r != Result::Ok) return r;
    if (caps & CAPS_BACKBUFFER)
        out = d.backBuffer;
    else if (caps & CAPS_MIPMAP)
        out = d.nextMip;
    else if (caps & CAPS_ZBUFFER)
        out = d.zBuffer;
    return out ? Result::Ok : Result::NotFound;
}

// Accepts one depth buffer at a time, at least as large as the target both ways: 640 by 480 takes
// 800 by 600 but not 1024 by 400.
Result Surface::AddAttachedSurface(const SurfacePtr& surface) {
    auto& d = *m_data;
    d.core->backend->Log("Surface::AddAttachedSurface", d.id, surface ? surface->Id() : 0);
    if (Result r = d.core->backend->Injected("Surface::AddAttachedSurface"); r != Result::Ok) return r;
    if (!surface || !surface->m_data->IsZBuffer()) return Result::InvalidArgs;
    if (!(d.desc.caps & CAPS_3DDEVICE)) return Result::Unsupported;
    if (surface->Width() < d.desc.width || surface->Height() < d.desc.height) return Result::InvalidArgs;
    if (d.zBuffer) return Result::SurfaceBusy;
    d.zBuffer = surface;
    if (d.core->OnDrawThread()) d.core->backend->DepthAttached(d);
    return Result::Ok;
}

// Only the attached depth buffer can be removed; any other surface, or null, gives NotFound.
Result Surface::DeleteAttachedSurface(const SurfacePtr& surface) {
    auto& d = *m_data;
    d.core->backend->Log("Surface::DeleteAttachedSurface", d.id, surface ? surface->Id() : 0);
    if (!surface || surface != d.zBuffer) return Result::NotFound;
    d.zBuffer.reset();
    if (d.core->OnDrawThread()) d.core->backend->DepthAttached(d);
    return Result::Ok;
}

// A null key turns keying off while the old range stays stored. Lower mip levels get the same
// state, so the whole chain is keyed alike.
Result Surface::SetColorKey(uint32_t flags, const ColorKey* key) {
    auto& d = *m_data;
    d.core->backend->Log("Surface::SetColorKey", d.id, flags, key ? key->low : 0, key ? key->high : 0);
    if (!(flags & CKEY_SRCBLT)) return Result::Unsupported;
    std::lock_guard<std::mutex> lock(d.mutex);
    d.hasColorKey = key != nullptr;
    if (key) d.colorKey = *key;
    // Keyed texels become transparent on the GPU: every level uploads again.
    for (SurfaceData* level = &d; level; level = level->nextMip ? &level->nextMip->Data() : nullptr) {
        level->hasColorKey = d.hasColorKey;
        level->colorKey = d.colorKey;
        level->MarkDirty(level->Bounds());
    }
    return Result::Ok;
}

Result Surface::GetColorKey(uint32_t flags, ColorKey& out) const {
    if (!(flags & CKEY_SRCBLT) || !m_data->hasColorKey) return Result::NotFound;
    out = m_data->colorKey;
    return Result::Ok;
}

Result Surface::SetClipper(const ClipperPtr& clipper) {
    m_data->core->backend->Log("Surface::SetClipper", m_data->id);
    m_data->clipper = clipper;
    return Result::Ok;
}

Result Surface::IsLost() const { return m_data->lost ? Result::SurfaceLost : Result::Ok; }

// Clears the lost mark here and on the back buffer; a depth buffer or mip level has its own. No
// pixels are changed here.
Result Surface::Restore() {
    auto& d = *m_data;
    d.core->backend->Log("Surface::Restore", d.id);
    if (Result r = d.core->backend->Injected("Surface::Restore"); r != Result::Ok) return r;
    d.lost = false;
    if (d.backBuffer) d.backBuffer->m_data->lost = false;
    return Result::Ok;
}

// Turning this off also drops the picture already kept.
void KeepPresentedPixels(Display& display, bool keep) {
    auto& core = *display.CoreRef();
    core.keepPresented = keep;
    if (!keep) core.presented.clear();
}

// False means no picture is kept, and the caller's variables are then left untouched.
bool ReadPresentedPixels(Display& display, std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height) {
    auto& core = *display.CoreRef();
    if (core.presented.empty()) return false;
    pixels = core.presented;
    width = core.presentedWidth;
    height = core.presentedHeight;
    return true;
}

}  // namespace tol::gfx
