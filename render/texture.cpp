/*
 * Creates texture surfaces on the device, fills them with converted pixels and queues them as
 * quads for the renderer. Picture data is sampled down to fit, converted texel by texel into the
 * locked surface, and then copied into the smaller mip levels once the surface is unlocked. Bump
 * maps take another path: their texels are computed when they are created. Creation can fail and
 * leave a texture with a size but no surface, so the methods that touch texels check for one
 * first. Lock and Unlock on the texture itself count holders and have nothing to do with locking
 * the surface.
 */
#include "render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "app/globals.h"
#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "render/3d_device.h"
#include "render/renderer.h"
#include "render/zero_runs.h"

namespace gfx = tol::gfx;

// The NoSurface constructor sets sizes and type without asking for a device, so this object can be
// built before one exists.
CTexture g_defaultTexture(CTexture::NoSurface{}, 1, 1, TF_ARGB1555);

namespace {

// "KVB 를 구동할 수 없는 비디오시스템입니다" in the message-box code page.
constexpr const char kNoTextureFormatText[] =
    "KVB \xB8\xA6 \xB1\xB8\xB5\xBF\xC7\xD2 \xBC\xF6 \xBE\xF8\xB4\xC2 "
    "\xBA\xF1\xB5\xF0\xBF\xC0\xBD\xC3\xBD\xBA\xC5\xDB\xC0\xD4\xB4\xCF\xB4\xD9";

// The device's format for each type, found once per device (a new device, as after
// a display change, is asked again).
struct FormatTable {
    std::mutex mutex;
    // Weak, so that the cache does not keep a released device alive.
    std::weak_ptr<gfx::Device> device;
    // Indexed by format type; slot 3 stays unused because GetTexturePixelFormat turns that type
    // away.
    bool filled[5] = {};
    gfx::PixelFormat formats[5];
};

FormatTable& Formats() {
    static FormatTable table;
    return table;
}

// Bit depth cannot tell the 16-bit formats apart, so a mask decides: alpha 0x8000 is one bit,
// 0xF000 is four, and red 0xF800 rules out a five-five-five layout.
bool MatchesType(int type, const gfx::PixelFormat& f) {
    const bool alpha = (f.flags & gfx::PF_ALPHAPIXELS) != 0;
    switch (type) {
    case TF_ARGB1555: return alpha && f.bitCount == 16 && f.alphaMask == 0x8000;
    case TF_ARGB4444: return alpha && f.bitCount == 16 && f.alphaMask == 0xF000;
    case TF_RGB565: return !alpha && f.bitCount == 16 && f.redMask == 0xF800;
    case TF_ARGB8888: return alpha && f.bitCount == 32 && f.alphaMask == 0xFF000000u;
    default: return false;
    }
}

// The smallest step s (1 when the picture fits) with size / s no larger than room.
int SampleStep(int size, uint32_t room) {
    // The cast is sound for sizes of 0 and up; Update refuses the rest before it gets here.
    if (static_cast<uint32_t>(size) <= room) return 1;
    // size / s, rounded down, fits as soon as s * (room + 1) exceeds size. For size 1000 and room
    // 256: 1000 / 257 = 3, plus 1 is 4, and 1000 / 4 = 250 fits, where a step of 3 would give 333.
    const int s = static_cast<int>(static_cast<uint32_t>(size) / (room + 1)) + 1;
    return std::max(s, 2);
}

// The pixels of a palette sprite image one by one; 0 (transparent) once its runs end.
class SpritePixels {
public:
    // Negative sizes count as 0; cast straight to size_t they would become a huge pixel count.
    explicit SpritePixels(const SpriteImageRef& image)
        : m_runs(image.coded, image.codedLength,
                 static_cast<size_t>(std::max(image.width, 0)) * static_cast<size_t>(std::max(image.height, 0))) {}
    uint8_t Next() {
        // A new run is fetched when the last one is used up. Runs cross row ends, so a reader must
        // take the full width of a row to stay in step.
        if (m_count == 0 && !m_runs.Next(m_index, m_count)) return 0;
        --m_count;
        return m_index;
    }

private:
    ZeroRunReader m_runs;
    uint8_t m_index = 0;
    uint32_t m_count = 0;
};

// x counts 16-bit texels; memcpy writes the value without relying on the row's type or alignment.
void Put16(uint8_t* row, int x, uint16_t v) { std::memcpy(row + 2 * static_cast<size_t>(x), &v, 2); }
uint32_t Byte0(const uint8_t* row, uint32_t x) { return row[4 * static_cast<size_t>(x)]; }

// Bump differences can reach 255 either way. A plain cast would turn 200 into -56; clamping gives
// 127.
int8_t ClampSigned(int v) { return static_cast<int8_t>(std::clamp(v, -128, 127)); }

// Reports a missing capability and returns; creation of the bump surface goes on either way.
void CheckBumpCaps() {
    const uint32_t caps = g_3dDevice.m_deviceDesc.textureOpCaps;
    if (!(caps & gfx::TexOpCap(gfx::TOP_BUMPENVMAP)))
        tol::os::MessageBox(g_hasMainWindow, "D3DTEXOPCAPS_BUMPENVMAP", "notsuppot", tol::os::MB_OK);
    if (!(caps & gfx::TexOpCap(gfx::TOP_BUMPENVMAPLUMINANCE)))
        tol::os::MessageBox(g_hasMainWindow, "D3DTEXOPCAPS_BUMPENVMAPLUMINANCE", "notsuppot", tol::os::MB_OK);
}

}  // namespace

bool GetTexturePixelFormat(int formatType, gfx::PixelFormat& out) {
    // Type 3 does not exist and bump maps name their format directly, so neither has a slot to
    // look up.
    if (formatType < 0 || formatType > 4 || formatType == 3) return false;
    const gfx::DevicePtr& device = g_3dDevice.m_device;
    if (!device) return false;
    FormatTable& t = Formats();
    std::lock_guard<std::mutex> lock(t.mutex);
    // An expired weak pointer locks to null, which differs from the live device, so formats found
    // on an old device are dropped here.
    if (t.device.lock() != device) {
        t.device = device;
        std::fill(std::begin(t.filled), std::end(t.filled), false);
    }
    if (!t.filled[formatType]) {
        device->EnumTextureFormats([&](const gfx::PixelFormat& f) {
            // True goes on to the next format; false stops at the first match.
            if (!MatchesType(formatType, f)) return true;
            t.formats[formatType] = f;
            t.filled[formatType] = true;
            return false;
        });
    }
    // A failed search is not remembered, so the next call enumerates again.
    if (!t.filled[formatType]) return false;
    out = t.formats[formatType];
    return true;
}

uint32_t ConvertTexel(int formatType, uint32_t p, bool blackTransparent, bool& keep) {
    keep = false;
    const uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    switch (formatType) {
    case TF_ARGB1555: {
        const uint32_t w = (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
        // Opaque magenta: 0xFFFF00FF packs to 0x8000 | 0x7C00 | 0x1F = 0xFC1F and becomes
        // transparent.
        if (w == 0xFC1F) return 0;
        // The test runs on the reduced channels, so near-black goes too: 0xFF070707 packs to
        // 0x8000, whose colour bits are 0.
        if (blackTransparent && (w & 0x7FFF) == 0) return 0;
        return w;
    }
    case TF_ARGB4444: {
        // Colour is tested before alpha is added, so magenta vanishes at any alpha. 0x80FF8040
        // gives colour 0xF84 and, with alpha 8, texel 0x8F84.
        const uint32_t colour = (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4);
        if (colour == 0xF0F) return 0;
        if (blackTransparent && colour == 0) return 0;
        return colour | (a >> 4) << 12;
    }
    case TF_RGB565: {
        const uint32_t w = (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
        // Magenta is transparent through the colour key anyway.
        if (blackTransparent && w == 0xF81F) keep = true;
        return w;
    }
    default: return p;
    }
}

CTexture::CTexture(uint32_t width, uint32_t height, int formatType) {
    if (formatType == TF_BUMPDUDV)
        CreateBumpMap(width, height);
    else
        Create(width, height, formatType);
    // Follows creation because the used size is halved against m_width and m_height, which Create
    // may have adjusted.
    SetUsedSize(static_cast<int>(width), static_cast<int>(height));
}

CTexture::CTexture(uint32_t width, uint32_t height, int formatType, gfx::SurfacePtr surface) {
    if (formatType == TF_BUMPDUDV) {
        // Here the surface is a height map that is read, not adopted; the texture gets a surface
        // of its own.
        CreateBumpMapFromSurface(width, height, surface);
    } else {
        m_width = width;
        m_height = height;
        m_formatType = formatType;
        m_surface = std::move(surface);
    }
    SetUsedSize(static_cast<int>(width), static_cast<int>(height));
}

CTexture::CTexture(NoSurface, uint32_t width, uint32_t height, int formatType) {
    m_width = width;
    m_height = height;
    m_formatType = formatType;
    m_usedWidth = width;
    m_usedHeight = height;
}

CTexture::~CTexture() = default;

// Longer names are cut to 255 characters plus the NUL, and null gives an empty name.
void CTexture::SetName(const char* name) { std::snprintf(m_name, sizeof m_name, "%s", name ? name : ""); }

// A width of 300 in a 256 texel texture becomes 150. Negative sizes become 0, which also ends the
// halving when the texture itself has no size.
void CTexture::SetUsedSize(int width, int height) {
    uint32_t w = width > 0 ? static_cast<uint32_t>(width) : 0;
    uint32_t h = height > 0 ? static_cast<uint32_t>(height) : 0;
    while (w > m_width) w /= 2;
    while (h > m_height) h /= 2;
    m_usedWidth = w;
    m_usedHeight = h;
}

bool CTexture::Create(uint32_t width, uint32_t height, int formatType) {
    m_width = width;
    m_height = height;
    m_formatType = formatType;
    g_3dDevice.AdjustTextureSize(m_width, m_height);
    // Dropped before the checks, so a failed Create leaves no surface behind rather than one that
    // no longer matches the new size and type.
    m_surface.reset();
    if (formatType != TF_ARGB1555 && formatType != TF_ARGB4444 && formatType != TF_RGB565 &&
        formatType != TF_ARGB8888) {
        ErrorMessageBox("Create Texture::Unsupported pixelformat");
        return false;
    }
    // Without a device there is nothing to ask for formats (nor to draw with).
    if (!g_3dDevice.m_device || !g_3dDevice.m_ddraw) return false;
    gfx::PixelFormat pf;
    if (!GetTexturePixelFormat(formatType, pf)) {
        ErrorMessageBox(kNoTextureFormatText);
        return false;
    }
    gfx::SurfaceDesc desc;
    uint32_t flags = gfx::SD_CAPS | gfx::SD_HEIGHT | gfx::SD_WIDTH | gfx::SD_PIXELFORMAT | gfx::SD_TEXTURESTAGE;
    // RGB565 has no alpha bits, so it relies on the colour key; the key filled in below is flagged
    // as valid for this type alone.
    if (formatType == TF_RGB565) flags |= gfx::SD_CKSRCBLT;
    InitSurfaceDesc(desc, flags | g_mipMapDescFlags, gfx::CAPS_TEXTURE | g_mipMapCaps);
    desc.caps2 = gfx::CAPS2_TEXTUREMANAGE;
    desc.textureStage = 0;
    desc.width = m_width;
    desc.height = m_height;
    desc.pixelFormat = pf;
    // Red and blue at full make magenta: 0xF800 | 0x001F = 0xF81F, the very texel ConvertTexel
    // leaves in place for RGB565.
    const uint32_t key = pf.redMask | pf.blueMask;
    desc.srcColorKey = gfx::ColorKey{key, key};
    uint32_t mips = 1;
    if (m_width > 2) {
        // Counts levels by the shorter side. For 256 x 64 the loop stops at 6, since 1 << 6 is 64,
        // and the sixth level is 8 x 2. The limit of 31 keeps the shift within 32 bits.
        mips = 1;
        while ((1u << mips) < m_height && (1u << mips) < m_width && mips < 31) ++mips;
    }
    desc.mipMapCount = mips;
    return g_3dDevice.m_ddraw->CreateSurface(desc, m_surface) == gfx::Result::Ok;
}

void CTexture::Update(int x, int y, int width, int height, const uint32_t* pixels, int flag, int pitch) {
    // Used size and flag are recorded even when the checks below stop the copy.
    SetUsedSize(width, height);
    m_blackTransparent = flag;
    if (!m_surface || !pixels || width <= 0 || height <= 0 || x < 0 || y < 0) return;
    gfx::SurfaceDesc desc;
    m_surface->GetDesc(desc);
    const uint32_t bytes = m_formatType == TF_ARGB8888 ? 4 : 2;
    // A surface of another depth than its type says would take writes past its rows.
    if (m_formatType == TF_BUMPDUDV || desc.pixelFormat.bitCount != 8 * bytes) return;
    // Width and height get their own steps: 1000 x 300 into 256 x 256 gives 4 and 2, so 250 x 150
    // texels are written.
    const int sx = SampleStep(width, desc.width), sy = SampleStep(height, desc.height);
    const int n = width / sx, m = height / sy;
    if (n == 0 || m == 0) return;
    // x and y are in picture pixels, so they shrink by the same steps as the picture.
    const gfx::Rect r{x / sx, y / sy, x / sx + n, y / sy + m};
    gfx::LockedRect lr;
    if (m_surface->Lock(&r, gfx::LOCK_WAIT | gfx::LOCK_WRITEONLY, lr) != gfx::Result::Ok) return;
    // pitch counts pixels, not bytes, and 0 means the rows follow one another directly.
    // Multiplying by sy skips the picture rows that sampling leaves out.
    const size_t rowStep = static_cast<size_t>(pitch ? pitch : width) * static_cast<size_t>(sy);
    // The locked bits start at the rectangle's corner, so columns count from 0 and not from
    // r.left.
    auto* dst = static_cast<uint8_t*>(lr.bits);
    const bool black = flag != 0;
    for (int j = 0; j < m; ++j, dst += lr.pitch) {
        const uint32_t* src = pixels + static_cast<size_t>(j) * rowStep;
        for (int i = 0; i < n; ++i) {
            bool keep = false;
            const uint32_t t = ConvertTexel(m_formatType, src[static_cast<size_t>(i) * sx], black, keep);
            if (keep) continue;
            if (bytes == 4)
                std::memcpy(dst + 4 * static_cast<size_t>(i), &t, 4);
            else
                Put16(dst, i, static_cast<uint16_t>(t));
        }
    }
    // Has to come before the mip update, which blits from this surface and cannot do so while it
    // is locked.
    m_surface->Unlock();
    UpdateMipLevels(gfx::Rect{0, 0, static_cast<int32_t>(desc.width), static_cast<int32_t>(desc.height)});
}

void CTexture::UpdateMipLevels(const gfx::Rect& rect) {
    if (!m_surface) return;
    gfx::SurfacePtr level = m_surface;
    gfx::Rect r = rect;
    gfx::SurfacePtr next;
    // Walks down the chain of attached levels, but copies from the full-size surface at each step,
    // so scaling losses do not add up from level to level.
    while (level->GetAttachedSurface(gfx::CAPS_TEXTURE | gfx::CAPS_MIPMAP, next) == gfx::Result::Ok && next) {
        r = gfx::Rect{r.left / 2, r.top / 2, r.right / 2, r.bottom / 2};
        // Halving rounds down: 256 x 64 reaches 4 x 1, and the next step has height 0 and ends the
        // walk.
        if (r.Empty()) break;
        // Tried without waiting first; if the device refuses, the same copy is repeated with a
        // wait.
        if (next->Blt(&r, m_surface.get(), &rect, gfx::BLT_ASYNC) != gfx::Result::Ok)
            next->Blt(&r, m_surface.get(), &rect, gfx::BLT_WAIT);
        level = next;
    }
}

// Returns the new number of holders. The stamp restarts the idle time that the purge goes by.
int CTexture::Lock() {
    m_lastUse.store(tol::os::timeGetTime());
    return ++m_lockCnt;
}

int CTexture::Unlock() {
    // An unbalanced unlock would leave a count that keeps the texture forever.
    int32_t c = m_lockCnt.load();
    // A failed exchange reloads c, so the loop retries against the current count until it succeeds
    // or finds 0. On success c still holds the old count, hence the c - 1 returned.
    while (c > 0 && !m_lockCnt.compare_exchange_weak(c, c - 1)) {}
    return c > 0 ? c - 1 : 0;
}

void CTexture::UploadSprite(int x, int y, int cellWidth, int cellHeight, const SpriteImageRef& image,
                            const uint32_t* palette) {
    if (!m_surface || x < 0 || y < 0) return;
    gfx::LockedRect lr;
    if (m_surface->Lock(nullptr, gfx::LOCK_WAIT, lr) != gfx::Result::Ok) return;
    const int texW = static_cast<int>(m_surface->Width()), texH = static_cast<int>(m_surface->Height());
    // Texels are written two bytes at a time, so other depths are refused. The surface is already
    // locked here and must be unlocked on the way out.
    if (m_surface->Format().bitCount != 16) {
        m_surface->Unlock();
        return;
    }
    // Everything stays inside the texture, whatever the cell or image says.
    const int right = std::min(x + std::max(cellWidth, 0), texW) - x;
    // Both limits are relative to the cell's corner. A 32 wide cell at x = 240 in a 256 texture
    // gets min(272, 256) - 240 = 16 columns; a cell that starts past the edge gets a negative
    // limit, and its loops write nothing.
    const int bottom = std::min(y + std::max(cellHeight, 0), texH) - y;
    const int imageW = std::max(image.width, 0), imageH = std::max(image.height, 0);
    SpritePixels stream(image);
    auto* base = static_cast<uint8_t*>(lr.bits);
    for (int row = 0; row < bottom; ++row) {
        // The whole surface is locked, so the cell's offset is added by hand: pitch in bytes per
        // row, two bytes per texel.
        uint8_t* dst = base + static_cast<size_t>(y + row) * lr.pitch + 2 * static_cast<size_t>(x);
        int col = 0;
        if (row < imageH) {
            for (; col < imageW; ++col) {
                const uint8_t index = stream.Next();
                // Clipped pixels are still taken from the stream; leaving them unread would shift
                // the rows that follow.
                if (col >= right) continue;
                // Index 0 is transparent whatever the palette holds, and without a palette the
                // whole image comes out as texel 0.
                const uint16_t texel = (index && palette) ? static_cast<uint16_t>(palette[index] & 0xFFFF) : 0;
                Put16(dst, col, texel);
            }
        }
        // Clears what the image does not cover, so a reused cell shows nothing of its former
        // sprite. A 20 wide image in a 32 wide cell leaves columns 20 to 31 to clear; rows below
        // the image are cleared from 0.
        for (col = row < imageH ? std::min(imageW, right) : 0; col < right; ++col) Put16(dst, col, 0);
    }
    m_surface->Unlock();
    UpdateMipLevels(gfx::Rect{x, y, x + right, y + bottom});
}

bool CTexture::BltFrom(CTexture* source, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
    if (!m_surface || !source || !source->m_surface) return false;
    const gfx::Rect src{sx, sy, sx + sw, sy + sh}, dst{dx, dy, dx + dw, dy + dh};
    if (m_surface->Blt(&dst, source->m_surface.get(), &src, gfx::BLT_WAIT) != gfx::Result::Ok) return false;
    // Refreshes the mip levels from the whole surface, not just from the copied rectangle.
    UpdateMipLevels(
        gfx::Rect{0, 0, static_cast<int32_t>(m_surface->Width()), static_cast<int32_t>(m_surface->Height())});
    return true;
}

void CTexture::SubmitQuad(int x, int y, int width, int height, uint32_t colour, float uMax, float vMax) {
    if (!g_renderer) return;
    RPQuadFace* rp = g_renderer->BorrowQuadRP();
    rp->UseOwnVerts();
    rp->tex = this;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    // A size of 0 counts as 1 to keep the divisions below defined.
    const float W = static_cast<float>(m_width ? m_width : 1), H = static_cast<float>(m_height ? m_height : 1);
    const float u0 = g_texelOffsetU / W, v0 = g_texelOffsetV / H;
    // uMax and vMax are in texels and are divided by the full texture size, not the used size.
    // Leaving the offset aside, 100 texels of a 256 wide texture end at u = 0.39.
    const float u1 = (g_texelOffsetU + uMax) / W, v1 = (g_texelOffsetV + vMax) / H;
    // Corner order is top left, top right, bottom left, bottom right; the us and vs arrays must
    // keep to it.
    const float xs[4] = {fx, fx + fw, fx, fx + fw}, ys[4] = {fy, fy, fy + fh, fy + fh};
    const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i)
        rp->quadVerts[i] = tlvertex3d{xs[i], ys[i], 0.00001f, 0.99999f, colour, 0xFFFFFFFFu, us[i], vs[i]};
    g_renderer->AddRP(rp, RP_TRANSPARENT | RP_NODEPTH);
}

void CTexture::DrawSurface(int x, int y, int width, int height, uint32_t colour) {
    // The quad's own size serves as the texel range, so one texel covers one pixel and nothing is
    // scaled.
    SubmitQuad(x, y, width, height, colour, static_cast<float>(width), static_cast<float>(height));
}

void CTexture::DrawSurfaceStretch(int x, int y, int width, int height) {
    // Stretching the used part keeps unused texels at the right and bottom out of the picture;
    // white leaves the texture's colours as they are.
    SubmitQuad(x, y, width, height, 0xFFFFFFFFu, static_cast<float>(m_usedWidth), static_cast<float>(m_usedHeight));
}

// Shared first step of both bump-map makers. It sets size, type and name before it looks for a
// device, so they hold even when it returns false.
bool CTexture::CreateBumpSurface(uint32_t width, uint32_t height) {
    CheckBumpCaps();
    m_width = width;
    m_height = height;
    m_formatType = TF_BUMPDUDV;
    g_3dDevice.AdjustTextureSize(m_width, m_height);
    m_surface.reset();
    SetName("WATERBUMPMAP");
    if (!g_3dDevice.m_ddraw) return false;
    gfx::SurfaceDesc desc;
    InitSurfaceDesc(desc, gfx::SD_CAPS | gfx::SD_HEIGHT | gfx::SD_WIDTH | gfx::SD_PIXELFORMAT, gfx::CAPS_TEXTURE);
    desc.caps2 = gfx::CAPS2_TEXTUREMANAGE;
    desc.width = m_width;
    desc.height = m_height;
    desc.pixelFormat = gfx::FormatBumpDuDv8();
    return g_3dDevice.m_ddraw->CreateSurface(desc, m_surface) == gfx::Result::Ok;
}

bool CTexture::CreateBumpMap(uint32_t width, uint32_t height) {
    if (!CreateBumpSurface(width, height)) return false;
    gfx::LockedRect lr;
    // From here on the result is true even if the surface could not be filled, because the surface
    // itself exists.
    if (m_surface->Lock(nullptr, gfx::LOCK_WAIT, lr) != gfx::Result::Ok) return true;
    auto* rows = static_cast<uint8_t*>(lr.bits);
    for (uint32_t i = 0; i < m_height; ++i) {
        // The pattern depends on the row alone: yy runs from -0.5 to just under 0.5, and r is the
        // distance from the middle row.
        const double yy = static_cast<double>(i) / m_height - 0.5, r = std::fabs(yy);
        // The ripple has strength 32 in the middle and fades to about 2.6 at the top edge. With
        // the waves of 16 and 7 the sum stays within 55, so it fits a signed byte.
        const double ring = 32.0 * std::exp(-5.0 * r);
        const int du = static_cast<int>(std::cos(300.0 * r) * ring) + static_cast<int>(std::cos(150.0 * yy) * 16.0) +
                       static_cast<int>(std::cos(-140.0 * yy) * 7.0);
        const int dv = static_cast<int>(std::sin(300.0 * r) * ring) + static_cast<int>(std::sin(150.0 * yy) * 16.0) +
                       static_cast<int>(std::sin(-140.0 * yy) * 7.0);
        // du is the low byte and dv the high one. The casts to uint8_t cut off sign bits that
        // would otherwise spill from a negative du into dv. In the middle row du is 55 and dv 0,
        // giving 0x0037.
        const auto texel = static_cast<uint16_t>(static_cast<uint8_t>(du) | static_cast<uint8_t>(dv) << 8);
        uint8_t* row = rows + static_cast<size_t>(i) * lr.pitch;
        for (uint32_t col = 0; col < m_width; ++col) Put16(row, static_cast<int>(col), texel);
    }
    m_surface->Unlock();
    return true;
}

bool CTexture::CreateBumpMapFromSurface(uint32_t width, uint32_t height, const gfx::SurfacePtr& heightMap) {
    if (!CreateBumpSurface(width, height)) return false;
    // Heights are read as the first byte of 32-bit pixels.
    if (!heightMap || heightMap->Format().bitCount != 32) return true;
    gfx::LockedRect dst, src;
    if (m_surface->Lock(nullptr, gfx::LOCK_WAIT, dst) != gfx::Result::Ok) return true;
    if (heightMap->Lock(nullptr, gfx::LOCK_WAIT | gfx::LOCK_READONLY, src) != gfx::Result::Ok) {
        // The bump surface is already locked, so this exit has to release it.
        m_surface->Unlock();
        return true;
    }
    const uint32_t sw = heightMap->Width(), sh = heightMap->Height();
    const auto* srcBits = static_cast<const uint8_t*>(src.bits);
    // Texels past the height map's edge read its last row and column.
    auto at = [&](int64_t x, int64_t y) {
        const uint32_t cx = static_cast<uint32_t>(std::clamp<int64_t>(x, 0, sw - 1));
        const uint32_t cy = static_cast<uint32_t>(std::clamp<int64_t>(y, 0, sh - 1));
        return static_cast<int>(Byte0(srcBits + static_cast<size_t>(cy) * src.pitch, cx));
    };
    auto* rows = static_cast<uint8_t*>(dst.bits);
    for (uint32_t ty = 0; ty < m_height; ++ty) {
        uint8_t* row = rows + static_cast<size_t>(ty) * dst.pitch;
        for (uint32_t tx = 0; tx < m_width; ++tx) {
            // Texels map one to one onto height-map pixels. Widening before the subtraction makes
            // the left neighbour of column 0 a real -1, which clamps to 0; in 32 unsigned bits it
            // would wrap to the far right.
            const int c = at(tx, ty), left = at(static_cast<int64_t>(tx) - 1, ty), right = at(tx + 1, ty);
            int du = left - right;
            // A texel lower than both neighbours is treated apart: heights 50, 20, 40 give min(30,
            // -20) = -20 instead of 50 - 40 = 10.
            if (c < left && c < right) du = std::min(left - c, c - right);
            // The first and last rows use their own height for the missing neighbour, so their
            // slope is one-sided.
            const int above = ty == 0 ? c : at(tx, static_cast<int64_t>(ty) - 1);
            const int below = ty + 1 >= m_height ? c : at(tx, ty + 1);
            const int dv = below - above;
            Put16(row, static_cast<int>(tx),
                  static_cast<uint16_t>(static_cast<uint8_t>(ClampSigned(du)) | static_cast<uint8_t>(ClampSigned(dv))
                                                                                    << 8));
        }
    }
    heightMap->Unlock();
    m_surface->Unlock();
    return true;
}
