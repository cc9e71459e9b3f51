// Pixel formats, packing and the backend choice.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gfx/detail.h"

namespace tol::gfx {

namespace {
// Defines the pixel formats, picks the backend once per process, and supplies pixel storage,
// colour conversion and rectangle arithmetic. Conversions meet in ARGB with 8 bits a channel:
// PixelCodec takes a format's masks apart once, then ToArgb widens a raw value and FromArgb cuts
// it back. NarrowPlan is a shortcut for rows going from 32-bit to 16-bit pixels; it must pack the
// same values as that pair and may be used only after Make returns true. ReadArgb and WriteArgb
// run the codec over a rectangle the caller has already checked.
PixelFormat Rgb(uint32_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    PixelFormat f;
    f.flags = PF_RGB | (a ? PF_ALPHAPIXELS : 0);
    f.bitCount = bits;
    f.redMask = r;
    f.greenMask = g;
    f.blueMask = b;
    f.alphaMask = a;
    return f;
}
// Depth sits above stencil: Z(32, 24, 8) gives the masks 0xFFFFFF00 and 0xFF. A 32-bit depth needs
// its own case because shifting a 32-bit one by 32 is undefined.
PixelFormat Z(uint32_t bits, uint32_t zBits, uint32_t stencilBits) {
    PixelFormat f;
    f.flags = PF_ZBUFFER | (stencilBits ? PF_STENCILBUFFER : 0);
    f.bitCount = bits;
    f.zBitDepth = zBits;
    f.stencilBitDepth = stencilBits;
    f.zBitMask = zBits >= 32 ? 0xFFFFFFFFu : ((1u << zBits) - 1) << stencilBits;
    f.stencilBitMask = (1u << stencilBits) - 1;
    return f;
}
}  // namespace

PixelFormat FormatR5G6B5() { return Rgb(16, 0xF800, 0x07E0, 0x001F, 0); }
PixelFormat FormatX1R5G5B5() { return Rgb(16, 0x7C00, 0x03E0, 0x001F, 0); }
PixelFormat FormatA1R5G5B5() { return Rgb(16, 0x7C00, 0x03E0, 0x001F, 0x8000); }
PixelFormat FormatA4R4G4B4() { return Rgb(16, 0x0F00, 0x00F0, 0x000F, 0xF000); }
PixelFormat FormatX8R8G8B8() { return Rgb(32, 0xFF0000, 0xFF00, 0xFF, 0); }
PixelFormat FormatA8R8G8B8() { return Rgb(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u); }
PixelFormat FormatR8G8B8() { return Rgb(24, 0xFF0000, 0xFF00, 0xFF, 0); }
PixelFormat FormatB5G6R5() { return Rgb(16, 0x001F, 0x07E0, 0xF800, 0); }
PixelFormat FormatBumpDuDv8() {
    PixelFormat f;
    f.flags = PF_BUMPDUDV;
    f.bitCount = 16;
    f.redMask = 0x00FF;
    f.greenMask = 0xFF00;
    return f;
}
PixelFormat FormatZ16() { return Z(16, 16, 0); }
PixelFormat FormatZ24S8() { return Z(32, 24, 8); }
PixelFormat FormatZ32() { return Z(32, 32, 0); }

const Guid kDeviceHal = {{'t', 'o', 'l', 'g', 'f', 'x', '-', 'h', 'a', 'l', 0, 0, 0, 0, 0, 1}};
const Guid kDeviceTnLHal = {{'t', 'o', 'l', 'g', 'f', 'x', '-', 't', 'n', 'l', 'h', 'a', 'l', 0, 0, 2}};
const Guid kDeviceRgb = {{'t', 'o', 'l', 'g', 'f', 'x', '-', 'r', 'g', 'b', 0, 0, 0, 0, 0, 3}};

// Takes 16 bytes for four position floats, 4 for each colour and 8 for each texture coordinate
// pair: diffuse, specular and one set make 32. Zero means an unsupported layout.
uint32_t VertexStride(uint32_t fvf) {
    if ((fvf & FVF_POSITION_MASK) != FVF_XYZRHW) return 0;
    uint32_t texCount = (fvf & FVF_TEXCOUNT_MASK) >> FVF_TEXCOUNT_SHIFT;
    if (texCount > 8) return 0;
    return 16 + ((fvf & FVF_DIFFUSE) ? 4 : 0) + ((fvf & FVF_SPECULAR) ? 4 : 0) + 8 * texCount;
}

// The first call fixes the answer, even when threads race, so later changes to the environment
// have no effect. Unset and empty both choose GL without a warning.
BackendKind ActiveBackend() {
    static const BackendKind kind = [] {
        const char* v = std::getenv("TOLCLIENT_GFX");
        if (v && std::string_view(v) == "null") return BackendKind::Null;
        if (v && *v && std::string_view(v) != "gl")
            std::fprintf(stderr, "TOLCLIENT_GFX=%s is not a graphics backend; using gl\n", v);
        return BackendKind::Gl;
    }();
    return kind;
}

const char* BackendName() { return detail::ActiveBackendImpl().Name(); }
bool NeedsOpenGLWindow() { return ActiveBackend() == BackendKind::Gl; }
void ThreadWaits(bool blocking) { detail::ActiveBackendImpl().ThreadWaits(blocking); }

namespace detail {

Backend& ActiveBackendImpl() { return ActiveBackend() == BackendKind::Null ? NullBackendImpl() : GlBackendImpl(); }

namespace {
// Below this a picture is small enough that a page of its own would waste more than
// the heap does.
constexpr size_t kOwnPagesFrom = 64 * 1024;
}  // namespace

// The memory starts as zeros on both paths. A request for no bytes still gets a real pointer, and
// failure throws.
void* AllocatePixels(size_t bytes) {
    if (bytes < kOwnPagesFrom) {
        void* p = std::calloc(bytes ? bytes : 1, 1);
        if (!p) throw std::bad_alloc();
        return p;
    }
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return p;
}

// The size must be the one given to AllocatePixels, as it alone tells heap from mapping: 65535
// bytes go to free, 65536 to munmap.
void FreePixels(void* p, size_t bytes) {
    if (!p) return;
    if (bytes < kOwnPagesFrom)
        std::free(p);
    else
        munmap(p, bytes);
}

// The address stays valid, but a mapped picture reads as zeros afterwards. Smaller heap blocks
// keep their contents.
void DropPixelPages(void* p, size_t bytes) {
    if (p && bytes >= kOwnPagesFrom) madvise(p, bytes, MADV_DONTNEED);
}

uint32_t NextSurfaceId() {
    static std::atomic<uint32_t> next{1};
    return next++;
}

uint32_t BytesPerPixel(const PixelFormat& f) {
    if (f.flags & PF_ZBUFFER) return (f.bitCount + 7) / 8;
    return (f.bitCount + 7) / 8;
}

bool IsColorFormat(const PixelFormat& f) {
    return (f.flags & (PF_RGB | PF_BUMPDUDV)) != 0 && (f.bitCount == 16 || f.bitCount == 24 || f.bitCount == 32);
}

// Channels are kept in the order alpha, red, green, blue, so channel c belongs at bit 8 * (3 - c)
// of an ARGB value. Green mask 0x07E0 gives shift 5 and 6 bits.
PixelCodec::PixelCodec(const PixelFormat& f) {
    bump = (f.flags & PF_BUMPDUDV) != 0;
    uint32_t masks[4] = {(f.flags & PF_ALPHAPIXELS) ? f.alphaMask : 0, f.redMask, f.greenMask, f.blueMask};
    hasAlpha = masks[0] != 0;
    for (int c = 0; c < 4; ++c) {
        mask[c] = masks[c];
        // countr_zero of an empty mask is 32, too far to shift a 32-bit value, so a missing
        // channel gets 0.
        shift[c] = masks[c] ? static_cast<uint32_t>(std::countr_zero(masks[c])) : 0;
        bits[c] = static_cast<uint32_t>(std::popcount(masks[c]));
    }
    byteChannels = !bump && mask[1] == 0xFF0000u && mask[2] == 0xFF00u && mask[3] == 0xFFu &&
                   (mask[0] == 0 || mask[0] == 0xFF000000u);
}

namespace {
// Repeats the bits downwards so that the largest value becomes 255 and zero stays 0: five bits
// 10000 become 10000100, or 0x84.
uint32_t Widen(uint32_t v, uint32_t bits) {
    if (bits == 0) return 0;
    if (bits >= 8) return v >> (bits - 8);
    uint32_t out = v << (8 - bits);
    for (uint32_t have = bits; have < 8; have += bits) out |= out >> bits;
    return out & 0xFF;
}
}  // namespace

uint32_t PixelCodec::ToArgb(uint32_t raw) const {
    if (bump) {
        // du and dv as the red and green bytes; nothing samples bump maps as colour
        return 0xFF000000u | ((raw & mask[1]) >> shift[1]) << 16 | ((raw & mask[2]) >> shift[2]) << 8;
    }
    if (byteChannels) return hasAlpha ? raw : (raw & 0x00FFFFFFu) | 0xFF000000u;
    uint32_t out = hasAlpha ? Widen((raw & mask[0]) >> shift[0], bits[0]) << 24 : 0xFF000000u;
    for (int c = 1; c < 4; ++c) out |= Widen((raw & mask[c]) >> shift[c], bits[c]) << (8 * (3 - c));
    return out;
}

// Low bits are dropped without rounding: 0xFF8040C0 into 5-6-5 gives red 16, green 16 and blue 24,
// packed as 0x8218.
uint32_t PixelCodec::FromArgb(uint32_t argb) const {
    if (bump) return (((argb >> 16) & 0xFF) << shift[1] & mask[1]) | (((argb >> 8) & 0xFF) << shift[2] & mask[2]);
    if (byteChannels) return hasAlpha ? argb : argb & 0x00FFFFFFu;
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        if (!mask[c]) continue;
        uint32_t v = (argb >> (8 * (3 - c))) & 0xFF;
        v = bits[c] >= 8 ? v << (bits[c] - 8) : v >> (8 - bits[c]);
        out |= (v << shift[c]) & mask[c];
    }
    return out;
}

// Finds a right shift, mask and left shift for each channel; red into 5-6-5 gets 19, 0x1F and 11.
// False leaves the caller to use the codec.
bool NarrowPlan::Make(const PixelFormat& src, const PixelFormat& dst) {
    if constexpr (std::endian::native != std::endian::little) return false;
    const PixelCodec sc(src), dc(dst);
    if (!sc.byteChannels || src.bitCount != 32 || dst.bitCount != 16 || dc.bump) return false;
    // A source without alpha gets 0xFF in its top byte, as in ToArgb, so a 1-5-5-5 target has its
    // alpha bit set.
    m_keep = sc.hasAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
    m_fill = sc.hasAlpha ? 0 : 0xFF000000u;
    for (int c = 0; c < 4; ++c) {
        const uint32_t bits = dc.bits[c];
        // Zeros let Pack run over a missing channel without a test: it adds nothing.
        m_down[c] = m_mask[c] = m_up[c] = 0;
        if (!dc.mask[c]) continue;
        // A channel of more than a byte, or one in pieces, is not a plain shift.
        if (bits > 8 || dc.mask[c] != ((1u << bits) - 1) << dc.shift[c]) return false;
        m_down[c] = 8 * (3 - static_cast<uint32_t>(c)) + (8 - bits);
        m_mask[c] = (1u << bits) - 1;
        m_up[c] = dc.shift[c];
    }
    return true;
}

uint32_t NarrowPlan::Pack(uint32_t raw) const {
    const uint32_t argb = (raw & m_keep) | m_fill;
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) out |= ((argb >> m_down[c]) & m_mask[c]) << m_up[c];
    return out;
}

void NarrowPlan::Row(const uint8_t* src, uint8_t* dst, size_t count) const {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i keep = _mm_set1_epi32(static_cast<int>(m_keep)), fill = _mm_set1_epi32(static_cast<int>(m_fill));
    const auto count32 = [](uint32_t n) { return _mm_cvtsi32_si128(static_cast<int>(n)); };
    const auto all32 = [](uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); };
    // Four channels spelled out, so every shift count and mask stays in a register.
    const __m128i d0 = count32(m_down[0]), d1 = count32(m_down[1]), d2 = count32(m_down[2]), d3 = count32(m_down[3]);
    const __m128i u0 = count32(m_up[0]), u1 = count32(m_up[1]), u2 = count32(m_up[2]), u3 = count32(m_up[3]);
    const __m128i m0 = all32(m_mask[0]), m1 = all32(m_mask[1]), m2 = all32(m_mask[2]), m3 = all32(m_mask[3]);
    const auto channel = [](__m128i argb, __m128i down, __m128i mask, __m128i up) {
        return _mm_sll_epi32(_mm_and_si128(_mm_srl_epi32(argb, down), mask), up);
    };
    const auto colour = [&](__m128i argb) {
        return _mm_or_si128(_mm_or_si128(channel(argb, d1, m1, u1), channel(argb, d2, m2, u2)),
                            channel(argb, d3, m3, u3));
    };
    const auto pack4 = [&](__m128i raw) {
        const __m128i argb = _mm_or_si128(_mm_and_si128(raw, keep), fill);
        return _mm_or_si128(channel(argb, d0, m0, u0), colour(argb));
    };
    // Signed packing keeps 16-bit values whole once they are moved into its range.
    const __m128i bias32 = _mm_set1_epi32(0x8000), bias16 = _mm_set1_epi16(static_cast<int16_t>(0x8000));
    const auto run = [&](auto pack) {
        // The scalar loop below carries on from the same i and finishes the last pixels, so both
        // must pack alike.
        for (; i + 8 <= count; i += 8) {
            const __m128i lo = pack(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i)));
            const __m128i hi = pack(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i + 16)));
            // Unbiased, 0xF800 would saturate to 0x7FFF. Less 0x8000 it is 0x7800, which fits, and
            // the xor restores 0xF800.
            const __m128i packed = _mm_packs_epi32(_mm_sub_epi32(lo, bias32), _mm_sub_epi32(hi, bias32));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * i), _mm_xor_si128(packed, bias16));
        }
    };
    // A format without alpha (the screen's 565 and 555) reads only the colour bytes.
    if (m_mask[0])
        run(pack4);
    else
        run(colour);
#endif
    for (; i < count; ++i) {
        uint32_t in;
        std::memcpy(&in, src + 4 * i, 4);
        const auto out = static_cast<uint16_t>(Pack(in));
        std::memcpy(dst + 2 * i, &out, 2);
    }
}

// Both ends are included, and the raw value is compared as one number, not by channel: 0x07E0 to
// 0x07FF in 5-6-5 is full green without red and with any blue.
bool InsideKey(const SurfaceData& s, uint32_t raw) {
    return s.hasColorKey && raw >= s.colorKey.low && raw <= s.colorKey.high;
}

// Fills out row by row without padding. A keyed pixel loses its alpha but keeps its colour; a
// surface without pixels reads as opaque black.
void ReadArgb(const SurfaceData& s, const Rect& r, bool applyKey, std::vector<uint32_t>& out) {
    out.resize(static_cast<size_t>(r.Width()) * r.Height());
    if (s.pixels.empty()) {
        std::fill(out.begin(), out.end(), 0xFF000000u);
        return;
    }
    PixelCodec codec(s.desc.pixelFormat);
    uint32_t bpp = s.bytesPerPixel;
    size_t i = 0;
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const uint8_t* p = s.Row(y) + static_cast<size_t>(r.left) * bpp;
        for (int32_t x = r.left; x < r.right; ++x, p += bpp) {
            uint32_t raw = ReadRaw(p, bpp);
            uint32_t argb = codec.ToArgb(raw);
            if (applyKey && InsideKey(s, raw)) argb &= 0x00FFFFFFu;
            out[i++] = argb;
        }
    }
}

// Consumes Width times Height values in row order and leaves marking the surface dirty to the
// caller.
void WriteArgb(SurfaceData& s, const Rect& r, const uint32_t* argb) {
    if (s.pixels.empty()) return;
    PixelCodec codec(s.desc.pixelFormat);
    uint32_t bpp = s.bytesPerPixel;
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint8_t* p = s.Row(y) + static_cast<size_t>(r.left) * bpp;
        for (int32_t x = r.left; x < r.right; ++x, p += bpp) WriteRaw(p, bpp, codec.FromArgb(*argb++));
    }
}

// Right and bottom are exclusive, so they may equal the bounds. An empty rectangle can pass; a
// reversed one fails.
bool RectInside(const Rect& r, const Rect& b) {
    return r.left >= b.left && r.top >= b.top && r.right <= b.right && r.bottom <= b.bottom && r.left <= r.right &&
           r.top <= r.bottom;
}

Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.Empty()) return Rect{};
    return r;
}

// Empty rectangles are skipped, or one at the origin would stretch the result to that corner.
Rect Union(const Rect& a, const Rect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Keeps a single box around the writes, so two far corners mark everything between them too. An
// empty rectangle neither grows it nor sets the flag.
void SurfaceData::MarkDirty(const Rect& r) {
    dirtyRect = dirty ? Union(dirtyRect, r) : r;
    dirty = !dirtyRect.Empty();
}

}  // namespace detail
}  // namespace tol::gfx
