// The display: cooperative level, modes, surface creation, presentation settings.
#include <algorithm>
#include <bit>
#include <string>

#include "platform/gfx/detail.h"

namespace tol::gfx {

using detail::Core;
using detail::SurfaceData;

namespace {

// Guards against sizes no caller means (a corrupt width from a file would
// otherwise ask for gigabytes).
constexpr uint32_t kMaxSurfaceSide = 16384;
// 268,435,456 bytes, tested with "greater than": 8192x8192 at 4 bytes a pixel lands exactly on the
// limit and passes, while 16384x16384 passes only at 1 byte a pixel.
constexpr uint64_t kMaxSurfaceBytes = 256ull << 20;

// Reports an unknown depth through ok, since the empty format it returns then can't be told from
// an answer by itself.
PixelFormat FormatForDepth(uint32_t bitCount, bool& ok) {
    ok = true;
    switch (bitCount) {
    case 16: return FormatR5G6B5();
    case 24: return FormatR8G8B8();
    case 32: return FormatX8R8G8B8();
    default: ok = false; return PixelFormat{};
    }
}

// Asks first about the narrow name, such as "Display::CreateSurface/texture", then about the plain
// one, so a test can fail one kind of surface or all of them. If the narrow one fails, the plain
// one isn't asked.
Result Inject(Core& core, const char* op, const char* kind) {
    std::string specific = std::string(op) + "/" + kind;
    if (Result r = core.backend->Injected(specific.c_str()); r != Result::Ok) return r;
    return core.backend->Injected(op);
}

// Builds the record every surface kind starts from. The caller adds what depends on the kind:
// renderTarget, back buffer, mip links.
std::unique_ptr<SurfaceData> NewData(const std::shared_ptr<Core>& core, const SurfaceDesc& desc) {
    auto d = std::make_unique<SurfaceData>();
    d->id = detail::NextSurfaceId();
    d->core = core;
    d->desc = desc;
    // The stored flags name only what the record keeps in desc. The colour key test below
    // therefore reads the parameter's flags, as the copy has just lost them.
    d->desc.flags = SD_CAPS | SD_WIDTH | SD_HEIGHT | SD_PIXELFORMAT;
    d->bytesPerPixel = detail::BytesPerPixel(desc.pixelFormat);
    if (detail::IsColorFormat(desc.pixelFormat)) {
        // Rows are padded to a multiple of 4 bytes: 5 pixels of 3 bytes make 15, rounded up to 16.
        // Code walking the pixels must step by pitch, not by width times bytesPerPixel.
        d->pitch = static_cast<int32_t>((desc.width * d->bytesPerPixel + 3) & ~3u);
        // Grown once from empty, which PixelAllocator requires for the pixels to read as zero.
        // Other formats, such as Z-buffers, skip this and have neither pixels nor pitch.
        d->pixels.resize(static_cast<size_t>(d->pitch) * desc.height);
    }
    if (desc.flags & SD_CKSRCBLT) {
        d->hasColorKey = true;
        d->colorKey = desc.srcColorKey;
    }
    return d;
}

}  // namespace

Display::Display(std::shared_ptr<detail::Core> core) : m_core(std::move(core)) {}

// The desktop mode is restored while the backend is still open, then the backend is closed.
// Surfaces share the Core and can outlive the display, so open is cleared for those who test it
// later.
Display::~Display() {
    m_core->backend->Log("Display::Release");
    if (m_core->open) {
        if (m_core->modeSet) m_core->backend->RestoreDisplayMode(*m_core);
        m_core->backend->Close(*m_core);
        m_core->open = false;
    }
}

Result CreateDisplay(const Guid* /*driver*/, DisplayPtr& out) {
    auto& backend = detail::ActiveBackendImpl();
    backend.Log("CreateDisplay");
    out.reset();
    if (Result r = backend.Injected("CreateDisplay"); r != Result::Ok) return r;
    auto core = std::make_shared<Core>();
    core->backend = &backend;
    // Taken from the desktop at once, so GetDisplayMode has an answer before any window is bound.
    core->mode = backend.DesktopMode(*core);
    core->screenFormat = backend.DesktopFormat(*core);
    out = std::make_shared<Display>(std::move(core));
    return Result::Ok;
}

void SetWindowPopupMaximized(void* window) {
    auto& backend = detail::ActiveBackendImpl();
    backend.Log("SetWindowPopupMaximized");
    backend.PopupMaximized(window);
}

void* Display::Window() const { return m_core->window; }

// The first call with a window opens the backend and makes the calling thread the drawing thread;
// later calls change only the full-screen state.
Result Display::SetCooperativeLevel(void* window, uint32_t flags) {
    auto& core = *m_core;
    core.backend->Log("Display::SetCooperativeLevel", flags);
    if (Result r = core.backend->Injected("Display::SetCooperativeLevel"); r != Result::Ok) return r;
    if (!window && (flags & SCL_EXCLUSIVE)) return Result::InvalidArgs;
    // Full screen needs exclusive, and exclusive needs a window by the test above, so a
    // full-screen request always names a window.
    if ((flags & SCL_FULLSCREEN) && !(flags & SCL_EXCLUSIVE)) return Result::InvalidArgs;
    if (window && !core.open) {
        // Window and thread are recorded before Open, but open only after it succeeds, so a failed
        // attempt can be repeated with another call.
        core.window = window;
        core.drawThread = std::this_thread::get_id();
        if (Result r = core.backend->Open(core, window); r != Result::Ok) return r;
        core.open = true;
    }
    bool full = (flags & SCL_FULLSCREEN) != 0;
    // Leaving full screen undoes a SetDisplayMode still in force. The mode and format are read
    // again only after the restore, or they would describe the mode being left.
    if (!full && core.modeSet) {
        core.backend->RestoreDisplayMode(core);
        core.modeSet = false;
        core.mode = core.backend->DesktopMode(core);
        core.screenFormat = core.backend->DesktopFormat(core);
    }
    core.fullScreen = full;
    return Result::Ok;
}

Result Display::GetDisplayMode(SurfaceDesc& out) const {
    auto& core = *m_core;
    core.backend->Log("Display::GetDisplayMode");
    out = SurfaceDesc{};
    out.flags = SD_WIDTH | SD_HEIGHT | SD_PIXELFORMAT | SD_REFRESHRATE;
    out.width = core.mode.width;
    out.height = core.mode.height;
    out.refreshRate = core.mode.refreshRate;
    out.pixelFormat = core.screenFormat;
    return Result::Ok;
}

// Works only after SetCooperativeLevel has opened the display full screen.
Result Display::SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitCount, uint32_t refreshRate,
                               uint32_t flags) {
    auto& core = *m_core;
    core.backend->Log("Display::SetDisplayMode", width, height, bitCount, refreshRate);
    if (Result r = core.backend->Injected("Display::SetDisplayMode"); r != Result::Ok) return r;
    (void)flags;
    if (!core.open || !core.fullScreen) return Result::Failed;
    if (width == 0 || height == 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) return Result::InvalidArgs;
    bool ok = false;
    PixelFormat format = FormatForDepth(bitCount, ok);
    if (!ok) return Result::Unsupported;
    DisplayMode mode{width, height, bitCount, refreshRate};
    // The Core's mode, format and modeSet change only once the backend has switched, so a refused
    // mode leaves them describing the screen as it was.
    if (Result r = core.backend->SetDisplayMode(core, mode); r != Result::Ok) return r;
    core.mode = mode;
    core.screenFormat = format;
    core.modeSet = true;
    return Result::Ok;
}

// Valid even if no mode was set: the backend restore is skipped, but the desktop's mode and format
// are still read afresh.
Result Display::RestoreDisplayMode() {
    auto& core = *m_core;
    core.backend->Log("Display::RestoreDisplayMode");
    if (core.modeSet) core.backend->RestoreDisplayMode(core);
    core.modeSet = false;
    core.mode = core.backend->DesktopMode(core);
    core.screenFormat = core.backend->DesktopFormat(core);
    return Result::Ok;
}

// Sorts the request by caps into primary, Z-buffer, texture or offscreen, tested in that order, so
// the first match decides when several are set. On failure out stays null.
Result Display::CreateSurface(const SurfaceDesc& descIn, SurfacePtr& out) {
    auto& core = *m_core;
    out.reset();
    // Without SD_CAPS the caps field counts as unset, and the request ends up as a plain offscreen
    // surface.
    const uint32_t caps = (descIn.flags & SD_CAPS) ? descIn.caps : 0;
    core.backend->Log("Display::CreateSurface", caps, descIn.width, descIn.height, descIn.pixelFormat.bitCount);

    SurfaceDesc desc = descIn;
    desc.caps = caps;
    // A request without a pixel format takes the screen's. Z-buffers must name their own, since
    // PF_ZBUFFER is tested for below.
    if (!(desc.flags & SD_PIXELFORMAT) || desc.pixelFormat.flags == 0) desc.pixelFormat = core.screenFormat;

    if (caps & CAPS_PRIMARYSURFACE) {
        if (Result r = Inject(core, "Display::CreateSurface", "primary"); r != Result::Ok) return r;
        if (!core.open) return Result::Failed;
        // A chain needs the flip cap, the count flag and a count above 0; lacking one of them, the
        // primary stands alone.
        const bool chain = (caps & CAPS_FLIP) && (desc.flags & SD_BACKBUFFERCOUNT) && desc.backBufferCount > 0;
        if (chain && !core.fullScreen) return Result::InvalidArgs;
        Rect client = core.backend->ClientRect(core);
        // The caller's size is ignored: full screen uses the mode's, a window its client area. The
        // floor of 1 covers an empty client area, which would otherwise give a surface with no
        // pixels.
        desc.width = core.fullScreen ? core.mode.width : static_cast<uint32_t>(std::max(client.Width(), 1));
        desc.height = core.fullScreen ? core.mode.height : static_cast<uint32_t>(std::max(client.Height(), 1));
        desc.pixelFormat = core.screenFormat;
        desc.flags &= ~SD_CKSRCBLT;
        auto primary = NewData(m_core, desc);
        primary->desc.caps |= CAPS_FRONTBUFFER | CAPS_VIDEOMEMORY;
        // In a chain the 3D drawing goes to the back buffer, so the primary is a render target
        // only when it stands alone.
        primary->renderTarget = (caps & CAPS_3DDEVICE) && !chain;
        if (chain) {
            if (Result r = Inject(core, "Display::CreateSurface", "backbuffer"); r != Result::Ok) return r;
            SurfaceDesc bd = desc;
            bd.caps = CAPS_BACKBUFFER | CAPS_VIDEOMEMORY | (caps & CAPS_3DDEVICE);
            auto back = NewData(m_core, bd);
            back->renderTarget = (caps & CAPS_3DDEVICE) != 0;
            // The primary owns its back buffer; one is made for any count above 0.
            primary->backBuffer = std::make_shared<Surface>(std::move(back));
        }
        out = std::make_shared<Surface>(std::move(primary));
        return Result::Ok;
    }

    const char* kind = (caps & CAPS_ZBUFFER) ? "zbuffer" : (caps & CAPS_TEXTURE) ? "texture" : "offscreen";
    if (Result r = Inject(core, "Display::CreateSurface", kind); r != Result::Ok) return r;
    if (!(desc.flags & SD_WIDTH) || !(desc.flags & SD_HEIGHT) || desc.width == 0 || desc.height == 0)
        return Result::InvalidArgs;
    if (desc.width > kMaxSurfaceSide || desc.height > kMaxSurfaceSide) return Result::InvalidArgs;

    // Handled before the byte limit because a Z-buffer holds no pixels on the CPU; the side limit
    // above still applies to it.
    if (caps & CAPS_ZBUFFER) {
        if (!(desc.pixelFormat.flags & PF_ZBUFFER)) return Result::InvalidArgs;
        out = std::make_shared<Surface>(NewData(m_core, desc));
        return Result::Ok;
    }
    if (!detail::IsColorFormat(desc.pixelFormat)) return Result::Unsupported;
    uint64_t bytes = static_cast<uint64_t>(desc.width) * desc.height * detail::BytesPerPixel(desc.pixelFormat);
    // The same limit is reported by where the caller wanted the memory: Failed for system memory,
    // OutOfVideoMemory otherwise.
    if (bytes > kMaxSurfaceBytes) return (caps & CAPS_SYSTEMMEMORY) ? Result::Failed : Result::OutOfVideoMemory;

    if (caps & CAPS_TEXTURE) {
        DeviceCaps dc = core.backend->GetDeviceCaps(core, kDeviceHal);
        if (desc.width > dc.maxTextureWidth || desc.height > dc.maxTextureHeight) return Result::InvalidArgs;
        uint32_t levels = 1;
        if ((desc.flags & SD_MIPMAPCOUNT) && (caps & CAPS_MIPMAP) && desc.mipMapCount > 1) {
            // Counts the levels down to 1x1 from the longer side: 256x64 has bit width 9, so at
            // most 9 levels; 100x100 has 7, with sides 100, 50, 25, 12, 6, 3, 1.
            uint32_t most = 1 + static_cast<uint32_t>(std::bit_width(std::max(desc.width, desc.height)) - 1);
            levels = std::min(desc.mipMapCount, most);
        }
        desc.mipMapCount = levels;
        auto top = NewData(m_core, desc);
        // Taken before ownership moves into the Surface; the record stays at the same address, so
        // the pointer remains good for linking the levels.
        SurfaceData* rootData = top.get();
        out = std::make_shared<Surface>(std::move(top));
        SurfaceData* prev = rootData;
        for (uint32_t i = 1; i < levels; ++i) {
            SurfaceDesc ld = desc;
            // The shorter side reaches 0 first and is held at 1: level 7 of 256x64 is 2x1.
            ld.width = std::max(1u, desc.width >> i);
            ld.height = std::max(1u, desc.height >> i);
            // Counts from this level down, itself included: in a chain of 4, level 1 reports 3.
            ld.mipMapCount = levels - i;
            auto level = NewData(m_core, ld);
            // Each level is owned by the one above through nextMip, while root is a bare pointer
            // back to the top, so the chain forms no ownership cycle.
            level->root = rootData;
            level->level = i;
            SurfaceData* levelData = level.get();
            prev->nextMip = std::make_shared<Surface>(std::move(level));
            prev = levelData;
        }
        return Result::Ok;
    }

    auto d = NewData(m_core, desc);
    // With CAPS_3DDEVICE an offscreen surface can be given to CreateDevice or SetRenderTarget.
    d->renderTarget = (caps & CAPS_3DDEVICE) != 0;
    out = std::make_shared<Surface>(std::move(d));
    return Result::Ok;
}

Result Display::CreateClipper(uint32_t /*flags*/, ClipperPtr& out) {
    m_core->backend->Log("Display::CreateClipper");
    out.reset();
    if (Result r = m_core->backend->Injected("Display::CreateClipper"); r != Result::Ok) return r;
    out = std::make_shared<Clipper>();
    return Result::Ok;
}

Result Display::GetCaps(DisplayCaps& out) const {
    m_core->backend->Log("Display::GetCaps");
    if (Result r = m_core->backend->Injected("Display::GetCaps"); r != Result::Ok) return r;
    out = m_core->backend->GetDisplayCaps(*m_core);
    return Result::Ok;
}

Result Display::WaitForVerticalBlank(uint32_t flags) {
    m_core->backend->Log("Display::WaitForVerticalBlank", flags);
    // Doesn't wait here: it leaves a request for the next present, and the call returns at once.
    m_core->vsyncNext = true;
    return Result::Ok;
}

Result Display::RestoreAllSurfaces() {
    auto& core = *m_core;
    core.backend->Log("Display::RestoreAllSurfaces");
    if (Result r = core.backend->Injected("Display::RestoreAllSurfaces"); r != Result::Ok) return r;
    // Surfaces may be destroyed on other threads, so the set is held still while it is walked. The
    // lost flag is atomic and needs no lock on each surface. Only the flag is cleared; pixels
    // aren't touched.
    std::lock_guard<std::mutex> lock(core.liveMutex);
    for (SurfaceData* s : core.live) s->lost = false;
    return Result::Ok;
}

Result Display::FlipToGDISurface() {
    m_core->backend->Log("Display::FlipToGDISurface");
    return Result::Ok;
}

Result Display::QueryDirect3D(Direct3DPtr& out) {
    m_core->backend->Log("Display::QueryDirect3D");
    out.reset();
    if (Result r = m_core->backend->Injected("Display::QueryDirect3D"); r != Result::Ok) return r;
    // The Direct3D object shares ownership of the display and keeps it alive. shared_from_this
    // requires a display already held by a shared_ptr, as CreateDisplay makes it.
    out = std::make_shared<Direct3D>(shared_from_this());
    return Result::Ok;
}

Result Display::GetClientRect(Rect& out) const {
    out = m_core->backend->ClientRect(*m_core);
    return Result::Ok;
}

std::string Display::RendererName() const {
    // Gives an empty name off the drawing thread or before the backend is open; open is tested
    // separately because OnDrawThread is true until then.
    if (!m_core->open || !m_core->OnDrawThread()) return {};
    return m_core->backend->RendererName(*m_core);
}

Result Direct3D::EnumZBufferFormats(const Guid& /*device*/, const std::function<bool(const PixelFormat&)>& cb) {
    auto& core = *m_display->CoreRef();
    core.backend->Log("Direct3D::EnumZBufferFormats");
    if (Result r = core.backend->Injected("Direct3D::EnumZBufferFormats"); r != Result::Ok) return r;
    for (const PixelFormat& f : core.backend->ZBufferFormats(core))
        if (!cb(f)) break;
    return Result::Ok;
}

Result Direct3D::EvictManagedTextures() {
    auto& core = *m_display->CoreRef();
    core.backend->Log("Direct3D::EvictManagedTextures");
    // From another thread the request is dropped, and the caller still gets Ok.
    if (core.OnDrawThread()) core.backend->EvictTextures(core);
    return Result::Ok;
}

}  // namespace tol::gfx
