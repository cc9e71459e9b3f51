/*
 * Builds the display, its surfaces and the 3D device, and shows finished frames. Init creates
 * everything in order and calls Release if a creation step fails; CreateRenderer then reads the
 * device's capabilities, makes the renderer and runs CalibrateTexelOffset. The channel masks,
 * shifts and drops that Init takes from the front surface serve the renderer's screen format,
 * PackColor and the calibration alike, so Init has to come first. ShowFrame presents by a flip or
 * a copy, depending on the mode and on whether it waits. The globals carry the calibrated texel
 * offsets and the mipmap settings to other code.
 */
#include "render/3d_device.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>

#include "app/globals.h"
#include "platform/os/message_box.h"
#include "platform/os/registry.h"
#include "render/renderer.h"

namespace gfx = tol::gfx;

C3dDevice g_3dDevice;
// Set by CreateRenderer: true when the device has at least two blend stages and offers the
// operation Init gives to stage 1.
bool g_canMultiTexture = false;
// Fractions of a texel in steps of 1/256. The 0.5 here stands until a calibration succeeds and
// equals the calibration's own fallback, 0x8080.
float g_texelOffsetU = 0.5f;
float g_texelOffsetV = 0.5f;
// Changes together with g_mipMapCaps: UpdateTrilinearFilter sets both or clears both.
uint32_t g_mipMapDescFlags = 0;
uint32_t g_mipMapCaps = 0;

namespace {

// The calibration's result is kept beside the display settings with the renderer it
// was measured on, and measured again only when the renderer changes: its draws are
// the slowest step of start-up on a software rasteriser.
constexpr const char* kTexelOffsetRendererValue = "TEXELOFFSETRENDERER";
// Holds both offsets in one number, U in the low byte and V in the next: 0x4080 means U = 128/256
// = 0.5 and V = 64/256 = 0.25.
constexpr const char* kTexelOffsetValue = "TEXELOFFSET";

// Stores nothing without a renderer name or registry path, and reports no failure: the cost of a
// missing value is one more measurement at a later start.
void KeepTexelOffset(const std::string& renderer, uint32_t k) {
    if (renderer.empty() || g_regPath.empty()) return;
    tol::os::RegKey key;
    if (!key.Create(tol::os::Hive::LocalMachine, g_regPath)) return;
    key.SetValues({{kTexelOffsetRendererValue,
                    {tol::os::RegType::String, std::vector<uint8_t>(renderer.begin(), renderer.end())}},
                   {kTexelOffsetValue, tol::os::DwordValue(k)}});
}

// Results without a case of their own become E_FAIL, so callers can tell a new gfx::Result apart
// only once it has a case here.
HRESULT ToHresult(gfx::Result r) {
    switch (r) {
    case gfx::Result::Ok: return D3D_OK;
    case gfx::Result::SurfaceLost: return DDERR_SURFACELOST;
    case gfx::Result::OutOfVideoMemory: return DDERR_OUTOFVIDEOMEMORY;
    case gfx::Result::InvalidArgs: return E_INVALIDARG;
    default: return E_FAIL;
    }
}

// A failed surface creation passes out-of-video-memory on unchanged.
HRESULT SurfaceFailure(gfx::Result r, HRESULT code) {
    return r == gfx::Result::OutOfVideoMemory ? DDERR_OUTOFVIDEOMEMORY : code;
}

void ShowReferenced(const char* what, long count) {
    char text[96];
    std::snprintf(text, sizeof text, " : %s object is still referenced %ld times", what, count);
    tol::os::MessageBox(g_hasMainWindow, text, "Error", tol::os::MB_OK);
}

// shift is the position of the mask's lowest bit, drop the number of low bits an 8-bit channel
// loses. Red 0xF800 gives shift 11 and drop 3, green 0x07E0 gives 5 and 2. An empty mask gives 0
// and 8, so PackColor shifts the whole channel away; countr_zero alone would return 32, too far to
// shift a 32-bit value.
void ChannelShiftDrop(uint32_t mask, int32_t& shift, int32_t& drop) {
    shift = mask ? std::countr_zero(mask) : 0;
    drop = 8 - std::popcount(mask);
}

}  // namespace

// Gives a value only if it was measured on exactly this renderer name and lies within 16 bits;
// otherwise the caller has to measure.
std::optional<uint32_t> KeptTexelOffset(const std::string& renderer) {
    if (renderer.empty() || g_regPath.empty()) return std::nullopt;
    tol::os::RegKey key;
    std::string measuredOn;
    // Starts one past the largest valid value, so it cannot pass the range test by itself.
    uint32_t k = 0x10000;
    if (!key.Open(tol::os::Hive::LocalMachine, g_regPath) || !key.QueryString(kTexelOffsetRendererValue, measuredOn) ||
        measuredOn != renderer || !key.QueryDword(kTexelOffsetValue, k) || k > 0xFFFF)
        return std::nullopt;
    return k;
}

// In full screen the size, colour depth and refresh rate come from mode; in a window the client
// area sets the size and mode is not read. The argument test comes before anything is created, so
// that failure has nothing to release.
HRESULT C3dDevice::Init(void* window, const gfx::Guid* driverGuid, const gfx::Guid* deviceGuid,
                        const gfx::SurfaceDesc* mode, uint32_t flags) {
    m_window = window;
    const bool full = (flags & D3DDEV_FULLSCREEN) != 0;
    const bool back = (flags & D3DDEV_BACKBUFFER) != 0;
    if (!window || !deviceGuid || (full && !mode)) return E_INVALIDARG;
    m_isFullScreen = full ? 1 : 0;

    if (full) gfx::SetWindowPopupMaximized(window);

    // Decides where the depth buffer is placed below: video memory for the two hardware devices,
    // system memory for the others, which rasterise on the processor.
    m_textureMemoryCaps = (*deviceGuid == gfx::kDeviceHal || *deviceGuid == gfx::kDeviceTnLHal)
                              ? gfx::CAPS_VIDEOMEMORY
                              : gfx::CAPS_SYSTEMMEMORY;

    // The lambda brings the many early returns to one place after it, where Release drops whatever
    // had been created by then.
    HRESULT hr = [&]() -> HRESULT {
        if (gfx::CreateDisplay(driverGuid, m_ddraw) != gfx::Result::Ok) return D3DDEV_ERR_DDRAW;
        gfx::SurfaceDesc desktop;
        m_ddraw->GetDisplayMode(desktop);
        uint32_t level = full ? gfx::SCL_FULLSCREEN | gfx::SCL_ALLOWREBOOT | gfx::SCL_EXCLUSIVE : gfx::SCL_NORMAL;
        level |= gfx::SCL_MULTITHREADED;
        if (!(flags & D3DDEV_KEEPFPU)) level |= gfx::SCL_FPUSETUP;
        if (m_ddraw->SetCooperativeLevel(window, level) != gfx::Result::Ok) return D3DDEV_ERR_COOPERATIVE;

        gfx::Result r;
        if (full) {
            m_width = static_cast<int32_t>(mode->width);
            m_height = static_cast<int32_t>(mode->height);
            const uint32_t bits = mode->pixelFormat.bitCount;
            // 320 x 200 at 8 bits exists both as Mode X and as the standard VGA mode; the flag
            // asks for the latter.
            const uint32_t vga = (m_width == 320 && m_height == 200 && bits == 8) ? gfx::SDM_STANDARDVGAMODE : 0;
            if (m_ddraw->SetDisplayMode(mode->width, mode->height, bits, mode->refreshRate, vga) != gfx::Result::Ok)
                return D3DDEV_ERR_DISPLAYMODE;
            gfx::SurfaceDesc pd;
            InitSurfaceDesc(pd, gfx::SD_CAPS, gfx::CAPS_PRIMARYSURFACE | gfx::CAPS_3DDEVICE);
            // With a back buffer the front surface is made as a flip chain of two. The back buffer
            // is then fetched from the chain, not created, and ShowFrame can flip the pair.
            if (back) {
                pd.flags |= gfx::SD_BACKBUFFERCOUNT;
                pd.caps |= gfx::CAPS_FLIP | gfx::CAPS_COMPLEX;
                pd.backBufferCount = 1;
            }
            if ((r = m_ddraw->CreateSurface(pd, m_frontSurface)) != gfx::Result::Ok)
                return SurfaceFailure(r, D3DDEV_ERR_PRIMARY);
            if (back && (r = m_frontSurface->GetAttachedSurface(gfx::CAPS_BACKBUFFER, m_backBuffer)) != gfx::Result::Ok)
                return SurfaceFailure(r, D3DDEV_ERR_BACKBUFFER);
            // Read after the mode change, which can alter the client area. The windowed branch
            // reads it first because its size comes from it.
            m_ddraw->GetClientRect(m_screenRect);
        } else {
            m_ddraw->GetClientRect(m_screenRect);
            m_width = m_screenRect.Width();
            m_height = m_screenRect.Height();
            gfx::SurfaceDesc pd;
            // The 3D capability goes to the surface that will be drawn on: the front one here if
            // there is no back buffer, else the off-screen one made below.
            InitSurfaceDesc(pd, gfx::SD_CAPS, gfx::CAPS_PRIMARYSURFACE | (back ? 0 : gfx::CAPS_3DDEVICE));
            if ((r = m_ddraw->CreateSurface(pd, m_frontSurface)) != gfx::Result::Ok)
                return SurfaceFailure(r, D3DDEV_ERR_PRIMARY);
            // In a window the front surface covers the whole desktop; the clipper keeps copies
            // within the visible part of this window.
            gfx::ClipperPtr clipper;
            if (m_ddraw->CreateClipper(0, clipper) != gfx::Result::Ok) return D3DDEV_ERR_CLIPPER;
            clipper->SetWindow(window);
            m_frontSurface->SetClipper(clipper);
            if (back) {
                gfx::SurfaceDesc bd;
                InitSurfaceDesc(bd, gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT,
                                gfx::CAPS_OFFSCREENPLAIN | gfx::CAPS_3DDEVICE);
                bd.width = static_cast<uint32_t>(m_width);
                bd.height = static_cast<uint32_t>(m_height);
                if ((r = m_ddraw->CreateSurface(bd, m_backBuffer)) != gfx::Result::Ok)
                    return SurfaceFailure(r, D3DDEV_ERR_BACKBUFFER);
            }
        }
        m_sourceRect = gfx::Rect{0, 0, m_width, m_height};
        // Without a back buffer drawing goes straight to the front surface, so the rectangle moves
        // to the client area's place on it: 800 x 600 at (100, 50) becomes 100, 50, 900, 650.
        if (!back) {
            m_sourceRect.left += m_screenRect.left;
            m_sourceRect.right += m_screenRect.left;
            m_sourceRect.top += m_screenRect.top;
            m_sourceRect.bottom += m_screenRect.top;
        }

        m_frontSurface->GetDesc(m_screenDesc);
        const gfx::PixelFormat& pf = m_screenDesc.pixelFormat;
        m_bitCount = pf.bitCount;
        m_redMask = pf.redMask;
        m_greenMask = pf.greenMask;
        m_blueMask = pf.blueMask;
        m_alphaMask = pf.alphaMask;
        // PackColor and the calibration's read-back rely on these pairs, so they must be worked
        // out again if the masks change.
        ChannelShiftDrop(m_redMask, m_redShift, m_redDrop);
        ChannelShiftDrop(m_greenMask, m_greenShift, m_greenDrop);
        ChannelShiftDrop(m_blueMask, m_blueShift, m_blueDrop);
        ChannelShiftDrop(m_alphaMask, m_alphaShift, m_alphaDrop);

        // A second handle to one of the two surfaces, not a surface of its own, so Release has to
        // drop it as well.
        m_renderTarget = m_backBuffer ? m_backBuffer : m_frontSurface;
        // The system-memory copy that SaveRenderTarget fills and RestoreRenderTarget reads back.
        gfx::SurfaceDesc cd;
        InitSurfaceDesc(cd, gfx::SD_CAPS | gfx::SD_HEIGHT | gfx::SD_WIDTH | gfx::SD_PIXELFORMAT,
                        gfx::CAPS_OFFSCREENPLAIN | gfx::CAPS_SYSTEMMEMORY);
        cd.width = static_cast<uint32_t>(m_width);
        cd.height = static_cast<uint32_t>(m_height);
        if (m_ddraw->CreateSurface(cd, m_copySurface) != gfx::Result::Ok) return E_OUTOFMEMORY;

        if (!deviceGuid) return D3D_OK;

        if (m_ddraw->QueryDirect3D(m_d3d) != gfx::Result::Ok) return D3DDEV_ERR_D3D;
        if (m_d3d->CreateDevice(*deviceGuid, m_renderTarget, m_device) != gfx::Result::Ok) return D3DDEV_ERR_DEVICE;
        gfx::Viewport vp;
        InitViewport(vp, static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height));
        if (m_device->SetViewport(vp) != gfx::Result::Ok) return D3DDEV_ERR_VIEWPORT;

        const uint32_t wanted = (flags & D3DDEV_STENCIL) ? gfx::PF_ZBUFFER | gfx::PF_STENCILBUFFER : gfx::PF_ZBUFFER;
        bool found = false;
        m_d3d->EnumZBufferFormats(*deviceGuid, [&](const gfx::PixelFormat& f) {
            // The flags must match exactly, so a format with stencil is passed over when none was
            // asked for. Each match replaces the one before and a 16-bit depth ends the search: 24
            // then 16 leaves 16, while 24 then 32 leaves 32.
            if (f.flags != wanted) return true;
            m_zBufferFormat = f;
            found = true;
            return f.zBitDepth != 16;
        });
        if (!found) return D3DDEV_ERR_ZBUFFER;

        m_device->GetCaps(m_deviceDesc);
        // A device that removes hidden surfaces without a depth buffer gets none, and m_zBuffer
        // stays null.
        if (!(m_deviceDesc.triRasterCaps & gfx::PRASTERCAPS_ZBUFFERLESSHSR)) {
            gfx::SurfaceDesc zd;
            InitSurfaceDesc(zd, gfx::SD_CAPS | gfx::SD_WIDTH | gfx::SD_HEIGHT | gfx::SD_PIXELFORMAT,
                            m_textureMemoryCaps | gfx::CAPS_ZBUFFER);
            zd.width = static_cast<uint32_t>(m_width);
            zd.height = static_cast<uint32_t>(m_height);
            zd.pixelFormat = m_zBufferFormat;
            if ((r = m_ddraw->CreateSurface(zd, m_zBuffer)) != gfx::Result::Ok)
                return SurfaceFailure(r, D3DDEV_ERR_ZBUFFER);
            if (m_renderTarget->AddAttachedSurface(m_zBuffer) != gfx::Result::Ok) return D3DDEV_ERR_ZBUFFER;
            // The device was created before the depth buffer was attached; setting the same target
            // again makes it take the buffer up.
            if (m_device->SetRenderTarget(m_renderTarget, 0) != gfx::Result::Ok) return D3DDEV_ERR_ZBUFFER;
        }
        return D3D_OK;
    }();

    if (hr != D3D_OK) {
        Release();
        return hr == E_FAIL ? D3DDEV_ERR_FAILED : hr;
    }
    if (!m_device) return hr;

    using namespace tol::gfx;
    Device& d = *m_device;
    d.SetRenderState(RENDERSTATE_CULLMODE, CULL_NONE);
    d.SetRenderState(RENDERSTATE_ZFUNC, CMP_LESSEQUAL);
    d.SetRenderState(RENDERSTATE_TEXTUREPERSPECTIVE, 1);
    // Once alpha testing is switched on, pixels with alpha 240 or more are drawn and the rest
    // dropped.
    d.SetRenderState(RENDERSTATE_ALPHAFUNC, CMP_GREATEREQUAL);
    d.SetRenderState(RENDERSTATE_ALPHAREF, 240);
    d.SetRenderState(RENDERSTATE_COLORKEYENABLE, 1);
    d.SetRenderState(RENDERSTATE_ZENABLE, ZB_TRUE);
    d.SetRenderState(RENDERSTATE_ZWRITEENABLE, 1);
    d.SetRenderState(RENDERSTATE_SRCBLEND, BLEND_SRCALPHA);
    d.SetRenderState(RENDERSTATE_DESTBLEND, BLEND_INVSRCALPHA);

    d.SetTextureStageState(0, TSS_TEXCOORDINDEX, 0);
    d.SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
    d.SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
    d.SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
    d.SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
    d.SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
    d.SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
    d.SetTextureStageState(1, TSS_TEXCOORDINDEX, 1);
    d.SetTextureStageState(1, TSS_COLORARG1, TA_TEXTURE);
    // Adds the second texture's colour to the stage 0 result scaled by that texture's alpha:
    // colour 0.2 and alpha 0.5 over 0.6 give 0.2 + 0.5 * 0.6 = 0.5. Alpha is disabled for this
    // stage, so stage 0's alpha passes through.
    d.SetTextureStageState(1, TSS_COLOROP, TOP_MODULATEALPHA_ADDCOLOR);
    d.SetTextureStageState(1, TSS_COLORARG2, TA_CURRENT);
    d.SetTextureStageState(1, TSS_ALPHAOP, TOP_DISABLE);
    d.SetTextureStageState(2, TSS_COLOROP, TOP_DISABLE);
    d.SetTextureStageState(2, TSS_ALPHAOP, TOP_DISABLE);
    d.SetTextureStageState(0, TSS_ADDRESSV, TADDRESS_WRAP);
    d.SetTextureStageState(0, TSS_MINFILTER, TFN_LINEAR);
    d.SetTextureStageState(0, TSS_MAGFILTER, TFG_LINEAR);
    d.SetTextureStageState(1, TSS_MINFILTER, TFN_LINEAR);
    d.SetTextureStageState(1, TSS_MAGFILTER, TFG_LINEAR);
    d.SetTextureStageState(0, TSS_ADDRESS, TADDRESS_CLAMP);
    d.SetTextureStageState(1, TSS_ADDRESS, TADDRESS_BORDER);
    // Black with full alpha is the neutral value for the stage 1 operation, 0 + 1 * current, so
    // pixels outside the second texture keep their stage 0 colour. Another border colour would
    // tint them.
    d.SetTextureStageState(1, TSS_BORDERCOLOR, 0xFF000000u);
    return hr;
}

// Works on a half-built or already released device, since each handle may be null; Init relies on
// this. The device goes before the surfaces it draws on, and the display object goes last. Handles
// still held elsewhere are reported to the user and turn the result into D3DDEV_ERR_REFERENCED,
// but our own are dropped all the same.
HRESULT C3dDevice::Release() {
    long deviceRefs = 0, ddrawRefs = 0;
    if (m_device) {
        // Counted before the reset, less our own handle: a use count of 3 means two other holders.
        deviceRefs = m_device.use_count() - 1;
        m_device.reset();
        if (deviceRefs > 0) ShowReferenced("D3D", deviceRefs);
    }
    // In full screen the back buffer belongs to the flip chain; dropping our
    // handle leaves it to the front surface.
    m_backBuffer.reset();
    m_zBuffer.reset();
    m_renderTarget.reset();
    m_frontSurface.reset();
    m_d3d.reset();
    m_copySurface.reset();
    if (m_ddraw) {
        // Leaves exclusive full-screen mode while the display object is still at hand.
        m_ddraw->SetCooperativeLevel(m_window, gfx::SCL_NORMAL);
        ddrawRefs = m_ddraw.use_count() - 1;
        m_ddraw.reset();
        if (ddrawRefs > 0) ShowReferenced("DDraw", ddrawRefs);
    }
    return (deviceRefs || ddrawRefs) ? D3DDEV_ERR_REFERENCED : D3D_OK;
}

HRESULT C3dDevice::ShowFrame(bool wait) {
    if (!m_frontSurface) return D3DDEV_ERR_NOFRONT;
    // Without a back buffer the frame was drawn on the front surface already, so there is nothing
    // to present and just the lost state is returned.
    if (!m_backBuffer) return ToHresult(m_frontSurface->IsLost());
    if (wait && m_isFullScreen) return ToHresult(m_frontSurface->Flip(nullptr, gfx::FLIP_WAIT));
    // Reached in a window, and in full screen when the caller does not wait. The client area is
    // read for each copy because the window may have moved; the source keeps the size set in Init,
    // so the copy scales if the two differ.
    m_ddraw->GetClientRect(m_screenRect);
    if (wait) m_ddraw->WaitForVerticalBlank(gfx::WAITVB_BLOCKBEGIN);
    return ToHresult(m_frontSurface->Blt(&m_screenRect, m_backBuffer.get(), &m_sourceRect, gfx::BLT_WAIT));
}

// Presents nothing itself; it just passes true to ThreadWaits.
void C3dDevice::ShowFrameNow() { tol::gfx::ThreadWaits(true); }

void C3dDevice::ClearTarget(uint32_t color) {
    // Depth 1.0 is the far end, so the first draw at a pixel passes the LESSEQUAL test set in
    // Init.
    if (m_device) m_device->Clear(0, nullptr, gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, color, 1.0f, 0);
}

void C3dDevice::ClearZBuffer() {
    if (m_device) m_device->Clear(0, nullptr, gfx::CLEAR_ZBUFFER, 0, 1.0f, 0);
}

HRESULT C3dDevice::RestoreAllSurfaces() {
    if (!m_ddraw) return E_FAIL;
    return ToHresult(m_ddraw->RestoreAllSurfaces());
}

void C3dDevice::SaveRenderTarget() {
    if (!m_renderTarget || !m_copySurface) return;
    // The asynchronous copy can be refused while the blitter is busy; the blocking one then
    // repeats it.
    if (m_copySurface->Blt(nullptr, m_renderTarget.get(), nullptr, gfx::BLT_ASYNC) != gfx::Result::Ok)
        m_copySurface->Blt(nullptr, m_renderTarget.get(), nullptr, gfx::BLT_WAIT);
}

// Puts back what SaveRenderTarget stored last, so a save has to come first.
void C3dDevice::RestoreRenderTarget() {
    if (!m_renderTarget || !m_copySurface) return;
    if (m_renderTarget->Blt(nullptr, m_copySurface.get(), nullptr, gfx::BLT_ASYNC) != gfx::Result::Ok)
        m_renderTarget->Blt(nullptr, m_copySurface.get(), nullptr, gfx::BLT_WAIT);
}

// Expects channels from 0 to 255; a larger value would spill into the neighbouring bits. On a 565
// screen 255, 128, 0 becomes (31 << 11) + (32 << 5) = 0xFC00. Alpha bits stay 0.
int C3dDevice::PackColor(uint32_t red, uint32_t green, uint32_t blue) const {
    return static_cast<int>(((red >> m_redDrop) << m_redShift) + ((green >> m_greenDrop) << m_greenShift) +
                            ((blue >> m_blueDrop) << m_blueShift));
}

// Rounds up to powers of two, then applies the device's minimum, maximum and aspect limit in that
// order.
void C3dDevice::AdjustTextureSize(uint32_t& width, uint32_t& height) const {
    // 0 and 1 give 1. The cap at 2^31 is needed because bit_ceil has no 32-bit result beyond it.
    auto pow2 = [](uint32_t v) { return v <= 1 ? 1u : std::bit_ceil(std::min(v, 1u << 31)); };
    width = std::max(pow2(width), m_minTextureWidth);
    height = std::max(pow2(height), m_minTextureHeight);
    // Before the renderer is made the maximum is not known yet.
    if (m_maxTextureWidth) width = std::min(width, m_maxTextureWidth);
    if (m_maxTextureHeight) height = std::min(height, m_maxTextureHeight);
    // A limit of 0 means none. The shorter side grows and the longer is never cut: 300 x 20 rounds
    // to 512 x 32, and a limit of 8 then raises the height to 64.
    if (m_maxTextureAspectRatio && width && height) {
        if (width / height > m_maxTextureAspectRatio)
            height = width / m_maxTextureAspectRatio;
        else if (height / width > m_maxTextureAspectRatio)
            width = height / m_maxTextureAspectRatio;
    }
}

// Turns four-byte palette entries, the fourth byte unread, into ARGB1555. At most 256 entries are
// written, and a negative count writes none.
void C3dDevice::ConvertPalette(uint32_t* out, const uint8_t* palette, int count) const {
    const int n = std::clamp(count, 0, 256);
    for (int i = 0; i < n; ++i) {
        const uint32_t r = palette[4 * i], g = palette[4 * i + 1], b = palette[4 * i + 2];
        // Near-pure magenta marks transparency: 0x0421 has the alpha bit clear and 1 in each
        // colour channel. Other colours get the alpha bit, so 255, 128, 0 becomes 0x8000 + 0x7C00
        // + 0x0200 = 0xFE00.
        if (r >= 254 && g <= 3 && b >= 254)
            out[i] = 0x0421;
        else
            out[i] = 0x8000u | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
    }
}

// Reads m_deviceDesc, so the capabilities must be filled in first. After g_trilinearFilter changes
// it has to run again for the two globals to follow.
void C3dDevice::UpdateTrilinearFilter() {
    if (g_trilinearFilter && (m_deviceDesc.triTextureFilterCaps & gfx::PTFILTERCAPS_LINEARMIPLINEAR)) {
        g_mipMapDescFlags = gfx::SD_MIPMAPCOUNT;
        g_mipMapCaps = gfx::CAPS_MIPMAP | gfx::CAPS_COMPLEX;
    } else {
        g_mipMapDescFlags = 0;
        g_mipMapCaps = 0;
    }
}

// The red mask picks the 16-bit formats and the bit count is the fallback. An unsupported screen
// brings up a message but still yields a renderer, which the caller hands back to DestroyRenderer.
CRenderer* C3dDevice::CreateRenderer() {
    int code;
    if (m_redMask == 0xF800) {
        code = SCREEN_FORMAT_565;
    } else if (m_redMask == 0x7C00) {
        code = SCREEN_FORMAT_555;
    } else if (m_redMask == 0x1F) {
        ErrorMessageBox("BGR 565 MODE. NOT SUPPORTED");
        code = SCREEN_FORMAT_565;
    } else if (m_bitCount == 32) {
        code = SCREEN_FORMAT_32;
    } else {
        ErrorMessageBox("NOT SUPPORTED MODE");
        code = SCREEN_FORMAT_UNSUPPORTED;
    }

    gfx::DisplayCaps dcaps;
    if (m_ddraw && m_ddraw->GetCaps(dcaps) == gfx::Result::Ok)
        m_canStretchBlt = (dcaps.caps & gfx::DCAPS_BLTSTRETCH) != 0;

    if (m_device && m_device->GetCaps(m_deviceDesc) == gfx::Result::Ok) {
        m_minTextureWidth = m_deviceDesc.minTextureWidth;
        m_minTextureHeight = m_deviceDesc.minTextureHeight;
        m_maxTextureWidth = m_deviceDesc.maxTextureWidth;
        m_maxTextureHeight = m_deviceDesc.maxTextureHeight;
        m_maxTextureAspectRatio = m_deviceDesc.maxTextureAspectRatio;
        g_canMultiTexture = m_deviceDesc.maxTextureBlendStages >= 2 &&
                            (m_deviceDesc.textureOpCaps & gfx::TexOpCap(gfx::TOP_MODULATEALPHA_ADDCOLOR)) != 0;
        UpdateTrilinearFilter();
    }
    m_bigTexture = m_maxTextureWidth >= 1024 && m_maxTextureHeight >= 1024;

    auto* renderer = new CRenderer();
    renderer->SetScreenFormat(code);
    // A plain pointer that Release does not count, so the renderer must not draw once the device
    // has been released.
    renderer->m_device = m_device.get();
    renderer->SetSize(m_width, m_height);
    // The band reaches 640 pixels past the left and right edges and 480 past the top and bottom:
    // at 1024 x 768 it runs from -640 to 1664 and from -480 to 1248.
    renderer->m_guardBandLeft = -640.0f;
    renderer->m_guardBandRight = static_cast<float>(m_width + 640);
    renderer->m_guardBandTop = -480.0f;
    renderer->m_guardBandBottom = static_cast<float>(m_height + 480);

    // The result is not looked at: after a failure the texel offsets keep the values they had.
    CalibrateTexelOffset();
    return renderer;
}

void C3dDevice::DestroyRenderer(CRenderer* renderer) { delete renderer; }

// Tries all 65536 pairs of U and V offsets. Each one draws a small checkerboard, one texel to a
// pixel, in its own 4 x 4 cell of the screen; the cells are read back and the pair with the
// sharpest contrast wins. It overwrites the render target and leaves alpha test, blending and
// depth test off. False means nothing was applied.
bool C3dDevice::CalibrateTexelOffset() {
    using namespace tol::gfx;
    if (!m_device || !m_ddraw || !m_renderTarget) return false;
    const uint32_t cellsPerRow = static_cast<uint32_t>(m_width) / 4, cellRows = static_cast<uint32_t>(m_height) / 4;
    // At 800 x 600 there are 200 * 150 = 30000 cells, so the candidates take three passes of
    // 30000, 30000 and 5536.
    const uint32_t cells = cellsPerRow * cellRows;
    // A screen narrower or lower than one cell could never finish the candidates.
    if (cells == 0) return false;

    Device& d = *m_device;
    // Splits k into the two offsets and sets the linear filtering they were measured with.
    const auto apply = [&](uint32_t k) {
        g_texelOffsetU = static_cast<float>(k % 256) / 256.0f;
        g_texelOffsetV = static_cast<float>(k / 256) / 256.0f;
        d.SetTextureStageState(0, TSS_MINFILTER, TFN_LINEAR);
        d.SetTextureStageState(0, TSS_MAGFILTER, TFG_LINEAR);
    };
    const std::string renderer = m_ddraw->RendererName();
    if (const std::optional<uint32_t> kept = KeptTexelOffset(renderer)) {
        // The device is left in the states the measurement leaves it in.
        d.SetRenderState(RENDERSTATE_ALPHATESTENABLE, 0);
        d.SetRenderState(RENDERSTATE_ALPHABLENDENABLE, 0);
        d.SetRenderState(RENDERSTATE_ZENABLE, ZB_FALSE);
        d.SetTexture(0, nullptr);
        apply(*kept);
        return true;
    }

    // The read-back surface: screen size rounded up to a multiple of 4, as every
    // plain surface is made.
    SurfaceDesc rd;
    InitSurfaceDesc(rd, SD_CAPS | SD_WIDTH | SD_HEIGHT, CAPS_OFFSCREENPLAIN | CAPS_SYSTEMMEMORY);
    rd.width = (static_cast<uint32_t>(m_width) + 3) & ~3u;
    rd.height = (static_cast<uint32_t>(m_height) + 3) & ~3u;
    SurfacePtr readback;
    if (m_ddraw->CreateSurface(rd, readback) != Result::Ok) return false;

    // The 4 x 4 ARGB1555 checkerboard of 2 x 2 blocks. Without a texture the
    // quads draw untextured and no cell qualifies.
    SurfacePtr texture;
    PixelFormat argb1555;
    bool have1555 = false;
    m_device->EnumTextureFormats([&](const PixelFormat& f) {
        // Accepts just the 16-bit format whose alpha is the top bit, as the texels below are
        // written as raw 1555 values.
        if ((f.flags & PF_ALPHAPIXELS) && f.bitCount == 16 && f.alphaMask == 0x8000) {
            argb1555 = f;
            have1555 = true;
            return false;
        }
        return true;
    });
    if (have1555) {
        SurfaceDesc td;
        InitSurfaceDesc(td, SD_CAPS | SD_WIDTH | SD_HEIGHT | SD_PIXELFORMAT | SD_TEXTURESTAGE, CAPS_TEXTURE);
        td.caps2 = CAPS2_TEXTUREMANAGE;
        td.width = td.height = 4;
        td.pixelFormat = argb1555;
        LockedRect lr;
        if (m_ddraw->CreateSurface(td, texture) == Result::Ok && texture->Lock(nullptr, LOCK_WAIT, lr) == Result::Ok) {
            for (int y = 0; y < 4; ++y) {
                // Rows are stepped by the pitch, which may be more than the 8 bytes of four
                // texels.
                auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(lr.bits) + y * lr.pitch);
                for (int x = 0; x < 4; ++x) row[x] = ((y < 2) == (x >= 2)) ? 0xFFFF : 0x0000;
            }
            texture->Unlock();
        }
    }
    // Must give the same pattern as the texels written above, white at the top right and bottom
    // left, or the scores would compare the wrong pixels.
    const auto whiteTexel = [](int x, int y) { return (y < 2) == (x >= 2); };

    // With blending, alpha test and depth test off, the pixels read back are the filtered texture
    // colours themselves.
    d.SetRenderState(RENDERSTATE_ALPHATESTENABLE, 0);
    d.SetRenderState(RENDERSTATE_ALPHABLENDENABLE, 0);
    d.SetRenderState(RENDERSTATE_ZENABLE, ZB_FALSE);
    d.SetTextureStageState(0, TSS_MINFILTER, TFN_LINEAR);
    d.SetTextureStageState(0, TSS_MAGFILTER, TFG_LINEAR);
    d.SetTexture(0, texture);

    const float texW = 4.0f, texH = 4.0f;
    const uint32_t bytesPerPixel = m_bitCount / 8;
    const Rect screen{0, 0, m_width, m_height};
    // The fallback if no candidate qualifies, 0.5 for both offsets; it is applied and kept like a
    // measured one.
    uint32_t bestK = 0x8080;
    int64_t bestScore = -1024;
    bool ok = true;
    std::vector<tlvertex3d> quad(4);
    for (uint32_t k0 = 0; k0 < 65536 && ok; k0 += cells) {
        const uint32_t count = std::min(cells, 65536 - k0);
        ClearTarget(0);
        if (d.BeginScene() != Result::Ok) {
            ok = false;
            break;
        }
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t k = k0 + i;
            const float du = static_cast<float>(k % 256) / 256.0f, dv = static_cast<float>(k / 256) / 256.0f;
            const float x = static_cast<float>(4 * (i % cellsPerRow)), y = static_cast<float>(4 * (i / cellsPerRow));
            // Spans exactly four texels over four pixels. With du = 0.5, u runs from 0.125, the
            // centre of the first texel, to 1.125, so each pixel lands on a texel centre.
            const float u0 = du / texW, u1 = (du + 4) / texW, v0 = dv / texH, v1 = (dv + 4) / texH;
            const float xs[4] = {x, x + 4, x, x + 4}, ys[4] = {y, y, y + 4, y + 4};
            const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
            for (int c = 0; c < 4; ++c) {
                quad[c] = tlvertex3d{xs[c], ys[c], 0.00001f, 0.99999f, 0xFFFFFFFFu, 0xFFFFFFFFu, us[c], vs[c]};
            }
            d.DrawPrimitive(PT_TRIANGLESTRIP, FVF_TLVERTEX, quad.data(), 4, 0);
        }
        d.EndScene();

        // The processor reads the pixels from this system-memory copy, not from the render target.
        readback->Blt(&screen, m_renderTarget.get(), &screen, BLT_WAIT);
        LockedRect lr;
        if (readback->Lock(nullptr, LOCK_WAIT, lr) != Result::Ok) {
            ok = false;
            break;
        }
        const auto* bits = static_cast<const uint8_t*>(lr.bits);
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t cx = 4 * (i % cellsPerRow), cy = 4 * (i / cellsPerRow);
            int64_t white = 0, black = 0;
            for (int py = 0; py < 4; ++py) {
                const uint8_t* p =
                    bits + static_cast<size_t>(cy + py) * lr.pitch + static_cast<size_t>(cx) * bytesPerPixel;
                for (int px = 0; px < 4; ++px, p += bytesPerPixel) {
                    uint32_t raw = 0;
                    // Puts the pixel together from its bytes, lowest first, so 2, 3 and 4 bytes
                    // per pixel all work.
                    for (uint32_t b = 0; b < bytesPerPixel; ++b) raw |= static_cast<uint32_t>(p[b]) << (8 * b);
                    // Brings each channel back to the 8-bit scale, the reverse of PackColor, so
                    // that one pair of thresholds serves every depth. White on a 565 screen gives
                    // 248 + 252 + 248 = 748.
                    const int64_t brightness = (((raw & m_redMask) >> m_redShift) << m_redDrop) +
                                               (((raw & m_greenMask) >> m_greenShift) << m_greenDrop) +
                                               (((raw & m_blueMask) >> m_blueShift) << m_blueDrop);
                    (whiteTexel(px, py) ? white : black) += brightness;
                }
            }
            // Eight pixels of each kind are summed, so white must average 720 and black at most
            // 48. Perfect white reaches 8 * 748 = 5984 on a 565 screen and 6120 with 8-bit
            // channels. The strict comparison keeps the lowest k among equals.
            if (white >= 5760 && black <= 384 && white - black > bestScore) {
                bestScore = white - black;
                bestK = k0 + i;
            }
        }
        // The next pass copies into this surface again, so the lock has to end here.
        readback->Unlock();
    }

    // Leaving the test texture bound would put it under the next untextured draw.
    d.SetTexture(0, nullptr);
    // A pass that failed leaves the offsets and the registry untouched, so a later start measures
    // again.
    if (!ok) return false;
    apply(bestK);
    KeepTexelOffset(renderer, bestK);
    return true;
}

// Brings the surface GDI draws on to the front, so that ordinary windows and message boxes can be
// seen in full screen. Locks on both surfaces are ended first, as a locked surface cannot be
// flipped; the results of Unlock are not looked at.
void FlipToGdiSurface() {
    C3dDevice& dev = g_3dDevice;
    if (!dev.m_ddraw) return;
    if (dev.m_backBuffer) dev.m_backBuffer->Unlock();
    if (dev.m_frontSurface) dev.m_frontSurface->Unlock();
    dev.m_ddraw->FlipToGDISurface();
}

// For row vectors: depth maps to 0 at nearZ and 1 at farZ after the division by w, which is the
// view depth. Near 10 and far 1010 give q = 1.01, and a point at 1010 comes to (1020.1 - 10.1) /
// 1010 = 1. fov is the vertical angle in radians, and aspect is height over width, 0.75 for a 4:3
// screen.
HRESULT BuildProjectionMatrix(gfx::Matrix4& out, float fov, float aspect, float nearZ, float farZ) {
    const float s = std::sin(fov / 2), c = std::cos(fov / 2);
    // Keeps both divisors away from zero; out is left unchanged on this return.
    if (std::fabs(farZ - nearZ) < 0.01f || std::fabs(s) < 0.01f) return E_INVALIDARG;
    const float q = farZ / (farZ - nearZ);
    out = gfx::Matrix4{};
    out.m[0][0] = aspect * c / s;
    out.m[1][1] = c / s;
    out.m[2][2] = q;
    out.m[2][3] = 1.0f;
    out.m[3][2] = -q * nearZ;
    return D3D_OK;
}

// Clears the whole description first, so sizes, formats and further flags must be filled in after
// this call.
void InitSurfaceDesc(gfx::SurfaceDesc& desc, uint32_t flags, uint32_t caps) {
    desc = gfx::SurfaceDesc{};
    desc.flags = flags;
    desc.caps = caps;
}

// Covers the full target and the whole depth range from 0 to 1.
void InitViewport(gfx::Viewport& vp, uint32_t width, uint32_t height) {
    vp = gfx::Viewport{0, 0, width, height, 0.0f, 1.0f};
}

// Clears the flag along with the handle, so a holder given a new buffer starts out unlocked.
void VertexBufferHolder::Release() {
    locked = false;
    buffer.reset();
}

// Drops its input, though callers still evaluate the arguments they pass.
void DebugTrace(const char* /*format*/, ...) {}
