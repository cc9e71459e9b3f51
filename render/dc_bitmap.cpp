/*
 * Keeps a 32-bit picture in plain memory, draws into it with the CPU and shows it through a grid
 * of tile textures. MakeDib only records the size and fill; the pixels come from the first call to
 * Made, which the drawing methods and the text context make before touching m_bits. Drawing sets
 * m_dirty, and DrawToScreen goes through RefreshTiles, which uploads the tiles that changed and
 * clears the flag. Pixels equal to kColorKey act as holes in keyed copies.
 */
#include <algorithm>
#include <cstring>
#include <new>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "render/3d_device.h"
#include "render/dc.h"
#include "render/dc_pixels.h"
#include "render/surface_link.h"

namespace {

// Beyond this a picture is refused, as the system refuses a bitmap it cannot map.
constexpr int64_t kMaxPixels = int64_t{1} << 26;

// Windows copy their children into themselves every time they are drawn, so four
// pixels go at a time; the rows must not overlap.
void CopyKeyedRow(uint32_t* d, const uint32_t* s, int n) {
    int c = 0;
#ifdef __SSE2__
    // A lane of keyed is all ones where the source holds the key and zero elsewhere. The
    // and/andnot pair then keeps the old target pixel in the first case and takes the source in
    // the second, without a branch.
    const __m128i key = _mm_set1_epi32(static_cast<int>(kColorKey));
    for (; c + 4 <= n; c += 4) {
        const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + c));
        const __m128i to = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + c));
        const __m128i keyed = _mm_cmpeq_epi32(from, key);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + c),
                         _mm_or_si128(_mm_and_si128(keyed, to), _mm_andnot_si128(keyed, from)));
    }
#endif
    // Takes the last zero to three pixels, or the whole row without SSE2. A zero or negative n
    // runs neither loop, which PutPixels and CopyRect rely on when clipping leaves nothing.
    for (; c < n; ++c)
        if (s[c] != kColorKey) d[c] = s[c];
}

// Sets the alpha byte and leaves the colour bits alone. Some drawing, such as the 4444 branch of
// CopySurface, stores pixels with a zero top byte, and this makes them opaque before upload.
void MakeRowOpaque(uint32_t* d, int n) {
    int c = 0;
#ifdef __SSE2__
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; c + 4 <= n; c += 4) {
        auto* at = reinterpret_cast<__m128i*>(d + c);
        _mm_storeu_si128(at, _mm_or_si128(_mm_loadu_si128(at), alpha));
    }
#endif
    for (; c < n; ++c) d[c] |= 0xFF000000u;
}

// FillRect's colour, 0xAABBGGRR, as a pixel.
uint32_t FillPixel(uint32_t colour) { return (colour & 0xFF00FF00u) | (colour & 0xFF) << 16 | (colour >> 16 & 0xFF); }

// Windows clear their whole picture every time they are drawn.
void FillRow(uint32_t* d, int n, uint32_t pixel) {
    int c = 0;
#ifdef __SSE2__
    const __m128i fill = _mm_set1_epi32(static_cast<int>(pixel));
    for (; c + 4 <= n; c += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + c), fill);
#endif
    for (; c < n; ++c) d[c] = pixel;
}

// Each 5-bit channel moves to the top of its byte with the low three bits left zero, so 31 becomes
// 248, not 255: 0x7C1F gives 0xFFF800F8. Bit 15 is ignored, so callers that treat it as cover must
// test it first.
uint32_t Expand1555(uint32_t entry) {
    const uint32_t r = (entry >> 10) & 0x1F, g = (entry >> 5) & 0x1F, b = entry & 0x1F;
    return 0xFF000000u | r << 19 | g << 11 | b << 3;
}

}  // namespace

CDCBitmap::CDCBitmap(int width, int height) {
    // The callback holds this object's address, so the object has to stay where it was built. It
    // lets text drawing ask for the picture at the moment it is needed.
    m_memDC.SetPictureMaker([this] { Made(); });
    MakeDib(width, height, 0);
}

CDCBitmap::CDCBitmap(int width, int height, uint32_t colour) {
    m_memDC.SetPictureMaker([this] { Made(); });
    MakeDib(width, height, FillPixel(colour));
}

// Returned as a bare pointer, so the receiver takes over its lifetime. No pixels are allocated
// yet.
CDCBitmap* C3dDevice::CreateDCBitmap(int width, int height) { return new CDCBitmap(width, height, kColorKey); }

CDCBitmap::~CDCBitmap() = default;

// Drops the old picture along with all that was derived from it: tiles, comparison copy and
// refresh count. The text context is detached as well, since it would otherwise keep pointing at
// freed pixels until Made attaches the new ones.
void CDCBitmap::MakeDib(int width, int height, uint32_t fill) {
    m_tiles.clear();
    m_shown.reset();
    m_refreshes = 0;
    m_dirty = true;
    m_dib.reset();
    m_bits = nullptr;
    m_width = width;
    m_height = height;
    m_memDC.Detach();
    m_fill = fill;
    // Multiplied in 64 bits so that 65536 x 65536 is refused rather than wrapping to zero; 8192 x
    // 8192 is exactly the limit and passes. A refused size leaves m_toMake false and m_bits null,
    // so Made keeps returning false.
    m_toMake = width > 0 && height > 0 && int64_t{width} * height <= kMaxPixels;
}

// Returns whether there are pixels to draw into, making them if they are still owed. It is const
// because it only fulfils what MakeDib already promised.
bool CDCBitmap::Made() const {
    if (!m_toMake) return m_bits != nullptr;
    // Cleared before the allocation, so a failed one is not tried again at every draw; only
    // another MakeDib asks anew.
    m_toMake = false;
    // A new picture starts out zeroed, as a fresh DIB section does, or in its colour.
    const size_t pixels = static_cast<size_t>(m_width) * m_height;
    m_dib.reset(new (std::nothrow) uint32_t[pixels]);
    m_bits = m_dib.get();
    if (!m_bits) return false;
    std::fill(m_bits, m_bits + pixels, m_fill);
    tol::font::Picture picture;
    picture.bits = m_bits;
    picture.width = m_width;
    picture.height = m_height;
    // Pitch counts bytes, not pixels: a picture 100 wide has 400. The pixel limit keeps this
    // product within int.
    picture.pitch = m_width * 4;
    picture.bytesPerPixel = 4;
    m_memDC.Attach(picture);
    return true;
}

// Only ever reacts to growth in one direction or the other, and then takes both new values: 200 x
// 100 asked for 100 x 150 becomes 100 x 150. The old pixels are lost and the new ones start at
// zero, whatever colour the picture was created with.
void CDCBitmap::Resize(int width, int height) {
    if (width > m_width || height > m_height) MakeDib(width, height, 0);
}

bool CDCBitmap::GetDC(CDCTextWriter& writer) {
    // Handed out even without a picture: text then draws into nothing. Text is measured
    // through it far more often than drawn, so the picture is made by the first draw.
    if (m_bits || m_toMake) m_dirty = true;
    // The picture was marked dirty beforehand because ReleaseDC does nothing here, so handing out
    // the context is the only sign that text may follow.
    HandDC(writer, &m_memDC);
    return true;
}

// Nothing was locked by GetDC, and the picture stays attached to m_memDC between uses.
void CDCBitmap::ReleaseDC(CTextDC*) {}

void CDCBitmap::PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool colorKey) {
    if (!Made() || !pixels || width <= 0 || height <= 0) return;
    m_dirty = true;
    // c0 to c1 are the source columns that land inside the picture, the end exclusive. With x =
    // -3, width 10 and a picture 5 wide they are 3 to 8, landing on columns 0 to 4. Rows work the
    // same way.
    const int c0 = std::max(0, -x), c1 = std::min(width, m_width - x);
    const int r0 = std::max(0, -y), r1 = std::min(height, m_height - y);
    for (int r = r0; r < r1; ++r) {
        const uint32_t* src = pixels + static_cast<size_t>(r) * width;
        // Points to where source column 0 would land, which lies before the row when x is
        // negative; only dst + c0 onwards may be touched.
        uint32_t* dst = m_bits + static_cast<size_t>(y + r) * m_width + x;
        if (colorKey)
            CopyKeyedRow(dst + c0, src + c0, c1 - c0);
        else if (c1 > c0)
            std::memcpy(dst + c0, src + c0, sizeof(uint32_t) * (c1 - c0));
    }
}

void CDCBitmap::CopyRect(int x, int y, int width, int height, CDC* source) {
    if (!Made()) return;
    m_dirty = true;
    auto* src = dynamic_cast<CDCBitmap*>(source);
    // The cast gives null for a null source or another kind of context, and then nothing is
    // copied. Calling Made on the source creates its pixels if it was never drawn into.
    if (!src || !src->Made() || x >= m_width || y >= m_height) return;
    // The block comes from the source's top-left corner and is cut to both pictures.
    const int w = std::min({width, m_width - x, src->m_width});
    // w and h are exclusive ends in source coordinates, not sizes. With x = -10, width 50, this
    // picture 30 wide and the source 100 wide, w is 40 and c0 is 10, so thirty columns are copied.
    const int h = std::min({height, m_height - y, src->m_height});
    const int c0 = std::max(0, -x), r0 = std::max(0, -y);
    for (int r = r0; r < h; ++r) {
        const uint32_t* s = src->m_bits + static_cast<size_t>(r) * src->m_width;
        uint32_t* d = m_bits + static_cast<size_t>(y + r) * m_width + x;
        if (src != this) {
            CopyKeyedRow(d + c0, s + c0, w - c0);
            continue;
        }
        // Copying within one picture can overlap, so it goes pixel by pixel from left to right.
        // Shifted by one on the same row, each step reads the pixel just written; loading four at
        // once would give another result.
        for (int c = c0; c < w; ++c)
            if (s[c] != kColorKey) d[c] = s[c];
    }
}

void CDCBitmap::DrawActMotion(int x, int y, const DCSpriteImages* sprite, const DCMotionClips* motion,
                              const uint32_t* palette) {
    if (!Made()) return;
    m_dirty = true;
    if (!sprite || !motion || !palette) return;
    const int count = motion->GetClipCount();
    // Clips are drawn in index order, so later ones cover earlier ones.
    for (int i = 0; i < count; ++i) {
        const DCClip clip = motion->GetClip(i);
        // 32-bit images live in textures and have no coded pixels to draw here.
        if (clip.spriteIndex == -1 || clip.imageKind != 0) continue;
        DCSprImage image;
        if (!sprite->GetPaletteImage(clip.spriteIndex, image) || !image.coded) continue;
        if (image.width <= 0 || image.height <= 0) continue;
        // Centres the image on (x, y). The division rounds down, so an image 5 wide starts at x -
        // 2.
        const int left = x - image.width / 2;
        const int top = y - image.height / 2;
        const int64_t total = int64_t{image.width} * image.height;
        int64_t n = 0;
        size_t pos = 0;
        // The coded stream ends at its length or when the image is full, whichever
        // comes first.
        while (pos < image.codedLength && n < total) {
            // A nonzero byte is one pixel's palette index; a zero byte starts a transparent run
            // whose length is in the next byte. The stream 5, 0, 3, 7 draws entry 5 at pixel 0,
            // skips pixels 1 to 3 and draws entry 7 at pixel 4.
            const uint8_t b = image.coded[pos++];
            if (b == 0) {
                // A zero as the last byte has no length after it, so decoding stops rather than
                // reading past the end.
                if (pos >= image.codedLength) break;
                const uint8_t k = image.coded[pos++];
                // A length of zero still skips one pixel. A run may carry n past total, which ends
                // the loop.
                n += k ? k : 1;
                continue;
            }
            // n counts across the whole image, so runs may cross row ends: in an image 4 wide,
            // pixel 6 is row 1, column 2.
            const int row = static_cast<int>(n / image.width);
            const int col = static_cast<int>(n % image.width);
            const int tx = clip.mirror ? left + image.width - 1 - col : left + col;
            Put(tx, top + row, Expand1555(palette[b]));
            ++n;
        }
    }
}

void CDCBitmap::CopySurface(int x, int y, DCSurfaceLink* source, int sourceX, int sourceY, int width, int height,
                            bool mirror, int repeatX, int repeatY) {
    if (!Made()) return;
    m_dirty = true;
    if (!source || width <= 0 || height <= 0 || repeatX <= 0 || repeatY <= 0) return;
    const int type = source->GetTextureType();
    // Type 0 is read as 1555 with bit 15 as cover, type 1 as 4444 with the top four bits as cover;
    // other types are not drawn.
    if (type != 0 && type != 1) return;
    DCLockedSurface lock;
    if (!source->Lock(lock)) return;
    const int sw = static_cast<int>(source->GetWidth()), sh = static_cast<int>(source->GetHeight());
    // A surface that is not 16-bit draws nothing but still reaches Unlock below, as every path
    // after a successful Lock must.
    if (lock.bits && lock.bitCount == 16) {
        ForEachSourcePixel16(lock, sw, sh, sourceX, sourceY, width, height, mirror, [&](int col, int row, uint32_t p) {
            uint32_t out;
            if (type == 0) {
                if (!(p & 0x8000)) return;
                out = Expand1555(p);
            } else {
                if (!(p & 0xF000)) return;
                // Each 4-bit channel becomes the upper half of its byte: 0xF84C gives 0x8040C0.
                // Any nonzero cover draws the pixel whole, without blending.
                out = ((p >> 8) & 0xF) << 20 | ((p >> 4) & 0xF) << 12 | (p & 0xF) << 4;
            }
            // Each source pixel becomes a repeatX by repeatY block. With repeatX 3, column 2 fills
            // x + 6 to x + 8.
            for (int ry = 0; ry < repeatY; ++ry)
                for (int rx = 0; rx < repeatX; ++rx) Put(x + col * repeatX + rx, y + row * repeatY + ry, out);
        });
    }
    source->Unlock();
}

void CDCBitmap::CopySprite(int x, int y, DCSurfaceLink* source, const DCSpriteCopy& copy) {
    if (!Made()) return;
    m_dirty = true;
    // The tint is 0xAARRGGBB: the top byte is the opacity of the whole copy, the others scale the
    // colour channels.
    const uint32_t alpha = copy.tint >> 24;
    if (!source || alpha == 0) return;
    const int type = source->GetTextureType();
    if (type != 0 && type != 1) return;
    DCLockedSurface lock;
    if (!source->Lock(lock)) return;
    const int sw = static_cast<int>(source->GetWidth()), sh = static_cast<int>(source->GetHeight());
    // Multiplies by by/255, rounded to nearest: 200 by 128 gives 100. By 255 a channel is
    // unchanged, so a white tint keeps the source colours.
    const auto scale = [](uint32_t channel, uint32_t by) { return (channel * by + 127) / 255; };
    if (lock.bits && lock.bitCount == 16) {
        ForEachCopiedPixel16(lock, sw, sh, x, y, copy, m_width, m_height, [&](int tx, int ty, uint32_t p) {
            uint32_t r, g, b;
            if (type == 0) {
                if (!(p & 0x8000)) return;
                r = ((p >> 10) & 0x1F) << 3, g = ((p >> 5) & 0x1F) << 3, b = (p & 0x1F) << 3;
            } else {
                if (!(p & 0xF000)) return;
                r = ((p >> 8) & 0xF) << 4, g = ((p >> 4) & 0xF) << 4, b = (p & 0xF) << 4;
            }
            r = scale(r, copy.tint >> 16 & 0xFF), g = scale(g, copy.tint >> 8 & 0xFF), b = scale(b, copy.tint & 0xFF);
            // tx and ty arrive already cut to the picture and to copy.clip, so the index needs no
            // further check.
            uint32_t& target = m_bits[static_cast<size_t>(ty) * m_width + tx];
            // The picture keeps no cover of its own: over the key a translucent pixel
            // is put down whole.
            if (alpha < 255 && target != kColorKey) {
                // Mixes source and target by alpha: 200 over 50 at alpha 128 gives 100 + 25 = 125.
                r = scale(r, alpha) + scale(target >> 16 & 0xFF, 255 - alpha);
                g = scale(g, alpha) + scale(target >> 8 & 0xFF, 255 - alpha);
                b = scale(b, alpha) + scale(target & 0xFF, 255 - alpha);
            }
            target = 0xFF000000u | std::min(r, 255u) << 16 | std::min(g, 255u) << 8 | std::min(b, 255u);
        });
    }
    source->Unlock();
}

void CDCBitmap::FillRect(const DCRect* rect, uint32_t colour) {
    if (!Made()) return;
    m_dirty = true;
    // Swaps red and blue into pixel order: 0xFF112233 becomes 0xFF332211.
    const uint32_t pixel = FillPixel(colour);
    // Without a rectangle the whole picture is filled. One that is inverted or lies outside ends
    // up with no rows or a count FillRow ignores.
    DCRect r = rect ? *rect : DCRect{0, 0, m_width, m_height};
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, m_width);
    r.bottom = std::min(r.bottom, m_height);
    for (int row = r.top; row < r.bottom; ++row)
        FillRow(m_bits + static_cast<size_t>(row) * m_width + r.left, r.right - r.left, pixel);
}

void CDCBitmap::RefreshTiles() {
    if (!m_dirty) return;
    // Rounded up, so a width one pixel over a full tile gets a second, narrow column.
    const int columns = (m_width + kDCTileSize - 1) / kDCTileSize;
    const int bands = (m_height + kDCTileSize - 1) / kDCTileSize;
    // Tiles are made at the first refresh after MakeDib and stored row by row; every lookup uses
    // band * columns + col, so this order must hold.
    if (m_tiles.empty()) {
        for (int band = 0; band < bands; ++band)
            for (int col = 0; col < columns; ++col) {
                const int pw = std::min(kDCTileSize, m_width - col * kDCTileSize);
                const int ph = std::min(kDCTileSize, m_height - band * kDCTileSize);
                m_tiles.push_back(LinkTileTexture(pw, ph));
            }
    }
    const size_t total = static_cast<size_t>(m_width) * m_height;
    // The copy exists only while it matches what every tile holds.
    const bool compare = m_shown != nullptr;
    // Pictures refreshed just once never pay for the copy, which is allocated at the second
    // refresh. compare was read before this line, so the fresh, unfilled copy is not compared:
    // that refresh uploads every tile and fills it. If the allocation fails, tiles simply go up
    // each time.
    if (!m_shown && ++m_refreshes >= 2) m_shown.reset(new (std::nothrow) uint32_t[total]);
    for (int band = 0; band < bands; ++band)
        for (int col = 0; col < columns; ++col) {
            DCSurfaceLink* tile = m_tiles[static_cast<size_t>(band) * columns + col].get();
            const int bx = col * kDCTileSize, by = band * kDCTileSize;
            const int pw = std::min(kDCTileSize, m_width - bx);
            const int ph = std::min(kDCTileSize, m_height - by);
            const size_t first = static_cast<size_t>(by) * m_width + bx;
            // Every pixel is made opaque, and compared while its row is still in cache.
            bool same = compare && tile;
            // The loop runs through all rows even once a difference is found, since each must
            // still be made opaque.
            for (int row = 0; row < ph; ++row) {
                const size_t at = first + static_cast<size_t>(row) * m_width;
                MakeRowOpaque(m_bits + at, pw);
                if (same) same = std::memcmp(m_bits + at, m_shown.get() + at, sizeof(uint32_t) * pw) == 0;
            }
            if (!tile || same) continue;
            // Uploaded without the colour key, so key pixels show as ordinary colour. The last
            // argument is the row stride in pixels, that of the whole picture rather than the
            // tile.
            tile->Update(0, 0, pw, ph, m_bits + first, 0, m_width);
            if (m_shown)
                for (int row = 0; row < ph; ++row) {
                    const size_t at = first + static_cast<size_t>(row) * m_width;
                    std::memcpy(m_shown.get() + at, m_bits + at, sizeof(uint32_t) * pw);
                }
        }
    m_dirty = false;
}

void CDCBitmap::DrawToScreen(int x, int y, int width, int height, uint32_t colour) {
    if (!Made()) return;
    RefreshTiles();
    const int columns = (m_width + kDCTileSize - 1) / kDCTileSize;
    // Cuts the picture to the requested size rather than scaling it. Tiles wholly beyond the
    // request or the picture are not visited.
    for (int by = 0, band = 0; by < height && by < m_height; by += kDCTileSize, ++band)
        for (int bx = 0, col = 0; bx < width && bx < m_width; bx += kDCTileSize, ++col) {
            DCSurfaceLink* tile = m_tiles[static_cast<size_t>(band) * columns + col].get();
            if (!tile) continue;
            // Capped at the tile's piece too, so a request wider than the picture
            // never shows texels past it.
            const int w = std::min({width - bx, kDCTileSize, m_width - bx});
            const int h = std::min({height - by, kDCTileSize, m_height - by});
            tile->DrawSurface(x + bx, y + by, w, h, colour);
        }
}
