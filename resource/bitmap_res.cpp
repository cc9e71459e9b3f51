/*
 * Decodes image files held in memory into one pixel array that the other methods read or change.
 * Load opens a file and passes its bytes to LoadFromMemory, which drops the old image, picks a
 * decoder by extension and clears up if that decoder fails, so a decoder may return false with the
 * array half filled. Decoders test the stated size before AllocPixels sets it, then write the
 * rows. Tinting fills a second array and leaves the first alone, while the alpha merge rewrites
 * the main pixels in place.
 */
#include "resource/bitmap_res.h"

#include "app/file/file.h"
#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "platform/base/byte_io.h"
#include "platform/jpeg/jpeg.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr char kUnsupportedDepth[] = "Only 16M or 8bit color format supported";
constexpr uint32_t kBmpHeadersSize = 14 + 40;
constexpr uint32_t kTgaHeaderSize = 18;
constexpr uint32_t kMaxPaletteSize = 256;

constexpr uint32_t Opaque(uint32_t red, uint32_t green, uint32_t blue) {
    return 0xFF000000u | red << 16 | green << 8 | blue;
}
constexpr uint32_t Red(uint32_t c) { return c >> 16 & 0xFF; }
constexpr uint32_t Green(uint32_t c) { return c >> 8 & 0xFF; }
constexpr uint32_t Blue(uint32_t c) { return c & 0xFF; }

// Rounds a row up to a multiple of four bytes, as BMP rows are stored: 9 bytes (three 24-bit
// pixels) become 12, and 8 stay 8. The 64-bit type keeps a huge width from wrapping.
constexpr uint64_t PaddedRow(uint64_t bytes) { return (bytes + 3) & ~uint64_t{3}; }

// Rows of rowBytes read from offset: the last one needs only its used bytes.
bool RowsFit(uint32_t size, uint64_t offset, uint64_t rowBytes, uint64_t usedBytes, uint64_t rows) {
    // The offset is tested first so that size - offset cannot wrap. rows must be at least 1, which
    // callers ensure by refusing a zero height. Two rows of three 24-bit pixels need 12 + 9 = 21
    // bytes, not 24.
    return offset <= size && (rows - 1) * rowBytes + usedBytes <= size - offset;
}

// Folds only a, so b must be given in lower case. The last line demands that both strings end
// together: ".bm" does not match ".bmp".
bool EqualsNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        const char ca = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a - 'A' + 'a') : *a;
        if (ca != *b) return false;
    }
    return *a == *b;
}

}  // namespace

CBitmapRes::CBitmapRes() = default;

CBitmapRes::~CBitmapRes() = default;

std::unique_ptr<CRes> CBitmapRes::Clone() const { return std::make_unique<CBitmapRes>(); }

bool CBitmapRes::Load(const char* path) {
    if (!path) return false;
    CFile file;
    if (!file.Open(path, 0)) return false;
    // The path also serves as the name whose extension selects the decoder.
    const bool ok = LoadFromMemory(path, file.GetBuf(), file.GetLength(), false);
    file.Close();
    return ok;
}

// m_isAlpha keeps its value here; a successful decode or CreateBlank sets it anew.
void CBitmapRes::Reset() {
    m_data.reset();
    m_tintedData.reset();
    m_width = 0;
    m_height = 0;
}

bool CBitmapRes::LoadFromMemory(const char* name, const uint8_t* data, uint32_t size, bool require24x24) {
    // Clearing comes before any test, so even a call refused for its name loses the previous
    // image.
    Reset();
    if (!name) return false;
    // A name without a dot fails silently, while an unknown extension shows a box. With
    // "dir.x/file" the last dot is the directory's, so the extension becomes ".x/file" and matches
    // nothing.
    const char* dot = std::strrchr(name, '.');
    if (!dot) return false;
    // A null buffer counts as an empty one; the BMP and TGA decoders then refuse it by size before
    // touching a byte.
    if (!data) size = 0;
    bool ok;
    if (EqualsNoCase(dot, ".bmp")) {
        ok = DecodeBmp(data, size, require24x24);
    } else if (EqualsNoCase(dot, ".tga")) {
        ok = DecodeTga(data, size);
    } else if (EqualsNoCase(dot, ".jpg")) {
        ok = DecodeJpg(data, size);
    } else {
        ErrorMessageBox("Unsupport fileformat!");
        return false;
    }
    // A decoder can fail after allocating, for instance on a bad palette index in a late row; this
    // drops the partly written pixels.
    if (!ok) Reset();
    return ok;
}

// The size members are set only once the array exists, so a failed call leaves 0 x 0 and no
// pixels. The limit refuses 32768 x 32768, whose 2^30 pixels of four bytes make exactly 2^32
// bytes.
bool CBitmapRes::AllocPixels(int64_t width, int64_t height) {
    m_data.reset();
    m_width = 0;
    m_height = 0;
    if (width <= 0 || height <= 0 || static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPixels)
        return false;
    m_data.reset(new (std::nothrow) uint32_t[static_cast<size_t>(width * height)]);
    if (!m_data) return false;
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    return true;
}

bool CBitmapRes::DecodeBmp(const uint8_t* data, uint32_t size, bool require24x24) {
    // The private variant must be recognised before the "BM" test, which its marker would fail.
    if (size >= sizeof kPrivateBitmapMarker &&
        std::memcmp(data, kPrivateBitmapMarker, sizeof kPrivateBitmapMarker) == 0)
        return DecodePrivateBmp(data, size, require24x24);
    if (size < kBmpHeadersSize || data[0] != 'B' || data[1] != 'M') return false;

    tol::ByteReader in(data, size);
    // From here the reads and skips follow the header layout field by field, so their order
    // matters. They end at byte 50, inside the 54 bytes tested above.
    in.seek(10);
    const uint32_t dataOffset = in.u32();
    const uint32_t infoSize = in.u32();
    const int32_t width = in.i32();
    const int32_t height = in.i32();
    in.skip(2);  // planes
    const uint16_t bitCount = in.u16();
    const uint32_t compression = in.u32();
    in.skip(12);  // image size, resolutions
    const uint32_t clrUsed = in.u32();
    // A shorter header (OS/2) keeps its fields elsewhere.
    if (infoSize < 40) return false;
    // Run-length and bit-field rows are not plain rows: read as such they would give
    // wrong pixels without a word.
    if ((bitCount != 8 && bitCount != 24) || compression != 0) {
        ErrorMessageBox(kUnsupportedDepth);
        return false;
    }
    if (require24x24 && (width != 24 || height != 24)) return false;
    // Top-down bitmaps (negative height) are not read.
    if (width <= 0 || height <= 0) return false;

    if (bitCount == 24) {
        const uint64_t used = static_cast<uint64_t>(width) * 3;
        if (!RowsFit(size, dataOffset, PaddedRow(used), used, static_cast<uint64_t>(height))) return false;
        if (!AllocPixels(width, height)) return false;
        for (int32_t s = 0; s < height; ++s) {
            // File rows run bottom to top, so row s lands in image row height - 1 - s: in a 24-row
            // image the first stored row becomes row 23.
            const uint8_t* src = data + dataOffset + s * PaddedRow(used);
            uint32_t* dst = m_data.get() + static_cast<size_t>(height - 1 - s) * width;
            for (int32_t x = 0; x < width; ++x, src += 3) dst[x] = Opaque(src[2], src[1], src[0]);
        }
        m_isAlpha = 0;
        return true;
    }

    if (clrUsed > kMaxPaletteSize) return false;
    // Zero stands for a full palette of 256. The cap above keeps the byte count small: 16 colours
    // need 54 + 64 = 118 bytes.
    const uint32_t colors = clrUsed ? clrUsed : kMaxPaletteSize;
    if (static_cast<uint64_t>(kBmpHeadersSize) + colors * 4 > size) return false;
    uint32_t palette[kMaxPaletteSize];
    for (uint32_t i = 0; i < colors; ++i) {
        // Entries are blue, green, red and a fourth byte that is ignored; every colour becomes
        // opaque.
        const uint8_t* entry = data + kBmpHeadersSize + i * 4;
        palette[i] = Opaque(entry[2], entry[1], entry[0]);
    }
    const uint64_t used = static_cast<uint64_t>(width);
    if (!RowsFit(size, dataOffset, PaddedRow(used), used, static_cast<uint64_t>(height))) return false;
    if (!AllocPixels(width, height)) return false;
    for (int32_t s = 0; s < height; ++s) {
        const uint8_t* src = data + dataOffset + s * PaddedRow(used);
        uint32_t* dst = m_data.get() + static_cast<size_t>(height - 1 - s) * width;
        for (int32_t x = 0; x < width; ++x) {
            // Only the first colors entries of the palette array are filled, so a larger index
            // would read an unset one. With 16 colours, a single index of 16 fails the whole load.
            if (src[x] >= colors) return false;
            dst[x] = palette[src[x]];
        }
    }
    m_isAlpha = 0;
    return true;
}

bool CBitmapRes::DecodePrivateBmp(const uint8_t* data, uint32_t size, bool require24x24) {
    tol::ByteReader in(data, size);
    in.skip(sizeof kPrivateBitmapMarker);
    const uint32_t value = DecodePrivateBitmapSize(in.u32());
    const uint8_t mode = in.u8();
    if (!in.ok()) return false;
    const int64_t width = value >> 16;
    // The low half holds height + 1: a decoded value of 0x00180019 means 24 x 24. A low half of 0
    // gives -1 and is refused below.
    const int64_t height = static_cast<int64_t>(value & 0xFFFF) - 1;
    if (mode != 0 && mode != 1) {
        ErrorMessageBox(kUnsupportedDepth);
        return false;
    }
    if (require24x24 && (width != 24 || height != 24)) return false;
    if (width <= 0 || height <= 0) return false;
    const uint64_t pixels = static_cast<uint64_t>(width * height);

    if (mode == 0) {
        const uint8_t* greenRed;  // two bytes a pixel, top row first
        const uint8_t* blue;      // one byte a pixel
        // The two planes follow each other: a 24 x 24 image has 1152 bytes of green and red pairs,
        // then 576 of blue. Both are checked before memory is allocated.
        if (!in.view(pixels * 2, greenRed) || !in.view(pixels, blue)) return false;
        if (!AllocPixels(width, height)) return false;
        for (uint64_t k = 0; k < pixels; ++k) m_data[k] = Opaque(greenRed[2 * k + 1], greenRed[2 * k], blue[k]);
        m_isAlpha = 0;
        return true;
    }

    const uint32_t count = in.u32();
    if (!in.ok() || count > kMaxPaletteSize) return false;
    const uint32_t colors = count ? count : kMaxPaletteSize;
    // The palette comes as two tables of two bytes a colour: blue and green pairs first, then
    // pairs of which only the second byte, red, is used.
    const uint8_t* blueGreen;
    const uint8_t* redWords;
    if (!in.view(colors * 2, blueGreen) || !in.view(colors * 2, redWords)) return false;
    uint32_t palette[kMaxPaletteSize];
    for (uint32_t i = 0; i < colors; ++i)
        palette[i] = Opaque(redWords[2 * i + 1], blueGreen[2 * i], blueGreen[2 * i + 1]);
    // Unlike mode 0, indexed rows are padded to four bytes and stored bottom row first. They start
    // right after the palette, where the reader now stands.
    const uint64_t rowBytes = PaddedRow(static_cast<uint64_t>(width));
    if (!RowsFit(size, in.pos(), rowBytes, static_cast<uint64_t>(width), static_cast<uint64_t>(height))) return false;
    if (!AllocPixels(width, height)) return false;
    const uint8_t* rows = in.cursor();
    for (int64_t s = 0; s < height; ++s) {
        const uint8_t* src = rows + s * rowBytes;
        uint32_t* dst = m_data.get() + (height - 1 - s) * width;
        for (int64_t x = 0; x < width; ++x) {
            if (src[x] >= colors) return false;
            dst[x] = palette[src[x]];
        }
    }
    m_isAlpha = 0;
    return true;
}

bool CBitmapRes::DecodeTga(const uint8_t* data, uint32_t size) {
    if (size < kTgaHeaderSize) return false;
    const uint8_t idLength = data[0];
    const uint8_t colorMapType = data[1];
    const uint8_t imageType = data[2];
    if (colorMapType != 0 || (imageType != 2 && imageType != 10)) return false;
    const int64_t width = data[12] | data[13] << 8;
    const int64_t height = data[14] | data[15] << 8;
    const uint8_t depth = data[16];
    // 15- and 16-bit pixels are outside the format as read here.
    if (depth == 15 || depth == 16) return false;
    const uint32_t bpp = depth == 32 ? 4 : 3;
    if (width == 0 || height == 0) return false;

    tol::ByteReader in(data, size);
    // An identification field of idLength bytes lies between header and pixels. Colour maps were
    // refused above, so the pixels follow it directly.
    if (!in.seek(kTgaHeaderSize + idLength)) return false;
    if (imageType == 2) {
        if (!in.has(static_cast<uint64_t>(width * height) * bpp)) return false;
    } else {
        // Every row needs at least one packet per 128 pixels: refuse before allocating
        // what a short file cannot fill.
        const uint64_t packets = static_cast<uint64_t>(height) * ((width + 127) / 128);
        if (!in.has(packets * (1 + bpp))) return false;
    }
    if (!AllocPixels(width, height)) return false;

    // File bytes are blue, green, red and, with four bytes a pixel, alpha; three-byte pixels
    // become opaque.
    auto pixel = [bpp](const uint8_t* p) {
        const uint32_t alpha = bpp == 4 ? p[3] : 0xFF;
        return alpha << 24 | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    };
    // Rows are stored bottom-up whatever the descriptor says.
    for (int64_t s = 0; s < height; ++s) {
        uint32_t* dst = m_data.get() + (height - 1 - s) * width;
        if (imageType == 2) {
            const uint8_t* src = nullptr;
            if (!in.view(width * bpp, src)) return false;
            for (int64_t x = 0; x < width; ++x, src += bpp) dst[x] = pixel(src);
            continue;
        }
        for (int64_t x = 0; x < width;) {
            uint8_t header;
            if (!in.u8(header)) return false;
            // The low seven bits hold the count less one and the top bit marks a run: 0x83 repeats
            // one pixel four times, 0x03 is followed by four separate pixels.
            const int64_t count = (header & 0x7F) + 1;
            // A packet never crosses the end of a row.
            if (count > width - x) return false;
            const uint8_t* src = nullptr;
            if (header & 0x80) {
                if (!in.view(bpp, src)) return false;
                std::fill_n(dst + x, count, pixel(src));
            } else {
                if (!in.view(count * bpp, src)) return false;
                for (int64_t i = 0; i < count; ++i, src += bpp) dst[x + i] = pixel(src);
            }
            x += count;
        }
    }
    m_isAlpha = 1;
    return true;
}

bool CBitmapRes::DecodeJpg(const uint8_t* data, uint32_t size) {
    tol::jpeg::ImageInfo info;
    if (!tol::jpeg::ReadInfo(data, size, info)) return false;
    const int64_t width = info.width;
    const int64_t height = info.height;
    // Tested before the buffer is made: within this limit width * height * 3 stays below 2^32.
    if (width <= 0 || height <= 0 || static_cast<uint64_t>(width * height) > kMaxPixels) return false;
    const size_t bufferSize = static_cast<size_t>(width * height * 3);
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[bufferSize]);
    if (!buffer) return false;
    // Rows are asked for without padding, at width * 3 bytes each, which lets the loop below walk
    // the buffer in one pass.
    if (!tol::jpeg::ReadImage(data, size, tol::jpeg::ChannelOrder::BGR, info.width, info.height,
                              static_cast<size_t>(width) * 3, buffer.get(), bufferSize))
        return false;
    if (!AllocPixels(width, height)) return false;
    const uint8_t* src = buffer.get();
    for (int64_t k = 0; k < width * height; ++k, src += 3) {
        const uint32_t blue = src[0], green = src[1], red = src[2];
        // JPEG cannot keep magenta exact: near magenta is the transparent key.
        m_data[k] = red >= 254 && green <= 3 && blue >= 254 ? 0x000A0A0A : Opaque(red, green, blue);
    }
    // Stays 0 even though pixels turned into the key carry alpha 0.
    m_isAlpha = 0;
    return true;
}

uint32_t CBitmapRes::GetColor(int x, int y) const {
    if (!m_data || x < 0 || y < 0 || x >= m_width || y >= m_height) return kOutsideColor;
    return m_data[static_cast<size_t>(y) * m_width + x];
}

void CBitmapRes::CreateBlank(int width, int height) {
    Reset();
    m_isAlpha = 0;
    if (!AllocPixels(width, height)) return;
    std::fill_n(m_data.get(), static_cast<size_t>(width) * height, 0xFFFFFFFFu);
}

bool CBitmapRes::MakeTintedCopy(int tint) {
    if (!m_data || m_tintedData) return false;
    // An existing copy is never replaced: another tint needs FreeTintedCopy or Reset first.
    const size_t count = static_cast<size_t>(m_width) * m_height;
    m_tintedData.reset(new (std::nothrow) uint32_t[count]);
    if (!m_tintedData) return false;
    for (size_t k = 0; k < count; ++k) {
        const uint32_t c = m_data[k];
        // Only the colour bits are compared, so magenta of any alpha is kept as it is.
        if ((c & 0xFFFFFF) == 0xFF00FF) {
            m_tintedData[k] = c;
            continue;
        }
        // The grey has a floor of 100, which keeps dark pixels visible: (30, 60, 90) averages 60,
        // is raised to 100 and with tint 1 becomes (200, 100, 100). Alpha is carried over.
        const uint32_t g = std::max<uint32_t>((Red(c) + Green(c) + Blue(c)) / 3, 100);
        uint32_t red = g, green = g, blue = g;
        if (tint == 1)
            red = 200;
        else if (tint == 2)
            green = 200;
        else if (tint == 3)
            blue = 200;
        m_tintedData[k] = (c & 0xFF000000u) | red << 16 | green << 8 | blue;
    }
    return true;
}

void CBitmapRes::FreeTintedCopy() { m_tintedData.reset(); }

bool CBitmapRes::ApplyAlphaBitmap(const char* path) {
    CBitmapRes alpha;
    if (!alpha.Load(path)) {
        ErrorMessageBox("Error reading alpha bitmap");
        return false;
    }
    if (!m_data) return false;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // Where the other image is smaller, GetColor gives kOutsideColor, whose grey is 255 /
            // 3 = 85, so those pixels get alpha 85.
            const uint32_t a = alpha.GetColor(x, y);
            uint32_t& c = m_data[static_cast<size_t>(y) * m_width + x];
            c = (Red(a) + Green(a) + Blue(a)) / 3 << 24 | (c & 0xFFFFFF);
        }
    }
    return true;
}

bool UseBitmapPixels(const char* name, const std::function<void(const RenderBitmap&)>& use) {
    // The cast gives null for a resource of another type, so a name that leads to one returns
    // false.
    auto* bitmap = dynamic_cast<CBitmapRes*>(GetResMgr()->Get(name));
    if (!bitmap || !bitmap->GetPixels()) return false;
    // The pixels are only lent for this call: use must not keep the pointer, because the bitmap is
    // unloaded next.
    use(RenderBitmap{bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetPixels(), bitmap->IsAlpha() != 0});
    GetResMgr()->Unload(bitmap);
    return true;
}
