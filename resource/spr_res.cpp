/*
 * Turns a sprite file into a list of palette images and a list of 32-bit images. Read checks the
 * header, takes the palette from the end of the file, then reads the images in file order, palette
 * images first. Palette images end as zero-run streams whatever form the file used; 32-bit images
 * become textures, or stay as pixels when no texture is made. A failure part way through the
 * images drops those already read.
 */
#include "resource/spr_res.h"

#include "app/file/file.h"
#include "app/globals.h"
#include "render/3d_device.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "render/texture.h"

#include <string>

namespace {

// Read compares these as ranges: above 0x100 there is a palette, from 0x200 a count of 32-bit
// images, from 0x201 coded palette images, and 0x202 and up is refused.
constexpr int kVersionNoPalette = 0x100;
constexpr int kVersion32Bit = 0x200;
constexpr int kVersionCoded = 0x201;
constexpr int kVersionLimit = 0x202;

// Pixels that length coded bytes can stand for at most: 255 for each pair.
size_t MostPixels(size_t length) { return length / 2 * 255 + length % 2; }

// 32-bit images carry their own alpha: a format that keeps it. The whole picture
// goes in, subsampled when the texture is smaller.
CTexture* MakeImageTexture(int texWidth, int texHeight, const uint32_t* pixels, int width, int height) {
    CTexture* texture = g_texMgr.CreateTexture(texWidth, texHeight, TF_ARGB4444, nullptr);
    if (texture) texture->Update(0, 0, width, height, pixels, 0, 0);
    return texture;
}

bool CodesExactly(const uint8_t* coded, size_t length, size_t total) {
    // A quick refusal before the walk: 4 bytes stand for at most 2 x 255 = 510 pixels, so an image
    // of 600 fails at once.
    if (total > MostPixels(length)) return false;
    ZeroRunReader reader(coded, length, total);
    uint8_t index;
    uint32_t count;
    while (reader.Next(index, count)) {}
    return !reader.Overran() && reader.PixelsLeft() == 0;
}

}  // namespace

SpriteImageRef SpriteImageOf(const SprImage& image) {
    // Carries a pointer to the image's own bytes, so use it only while the image lives and
    // spriteBits is unchanged.
    return SpriteImageRef{&image, image.width, image.height, image.spriteBits.data(), image.spriteBits.size()};
}

CSprRes::~CSprRes() { FreeImages(); }

void CSprRes::FreeImages() {
    // SprImage holds a bare pointer and has no destructor, so the textures must go before the list
    // is cleared.
    for (auto& image : m_sprites[SPR_32BIT]) delete image->tex;
    m_sprites[SPR_PAL].clear();
    m_sprites[SPR_32BIT].clear();
}

void CSprRes::Reset() { FreeImages(); }

bool CSprRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, 0)) {
        FileErrorMessageBox(std::string("Spr :: Cannot find File : ") + (path ? path : ""));
        return false;
    }
    return Read(file.GetBuf(), file.GetLength(), path);
}

bool CSprRes::Read(const uint8_t* data, size_t size, const char* path) {
    // Returns false itself, so that a failed check can free, report and leave in one statement.
    const auto illegal = [this, path] {
        FreeImages();
        ErrorMessageBox("Illegal File Format");
        FileErrorMessageBox(path ? path : "");
        return false;
    };
    tol::ByteReader in(data, size);
    uint8_t magic[2] = {};
    uint16_t version = 0, palCount = 0;
    if (!in.bytes(magic, 2) || !in.u16(version) || !in.u16(palCount)) return illegal();
    if (magic[0] != 'S' || magic[1] != 'P') return illegal();
    if (version >= kVersionLimit) {
        ErrorMessageBox("Unsupported Version. Content may be corrupted");
        return false;
    }
    FreeImages();
    m_count = palCount;
    if (version > kVersionNoPalette) {
        // The palette is the last 1024 bytes; a shorter file has no room for it, and
        // images that run into it are cut short.
        if (size < kPaletteFileSize) return illegal();
        g_3dDevice.ConvertPalette(m_pal, data + size - kPaletteFileSize, kPaletteEntries);
        // The reader is rebuilt over the range without the palette and put back where the header
        // ended. The seek catches a file so short that header and palette overlap.
        const size_t at = in.pos();
        in = tol::ByteReader(data, size - kPaletteFileSize);
        if (!in.seek(at)) return illegal();
    }
    // Stays 0 for versions before 0x200, so the second image loop then does nothing.
    uint16_t argbCount = 0;
    if (version >= kVersion32Bit && !in.u16(argbCount)) return illegal();

    const bool halveX = g_spriteHalveX != 0, halveY = g_spriteHalveY != 0;
    for (int i = 0; i < palCount; ++i)
        if (!ReadPalImage(in, version, halveX, halveY)) return illegal();
    for (int i = 0; i < argbCount; ++i)
        if (!Read32BitImage(in, halveX, halveY)) return illegal();
    return true;
}

// Without halving, a coded stream is checked and kept as it is, and raw pixels are encoded.
// Halving needs plain pixels, so a coded stream is decoded, thinned out and encoded again.
bool CSprRes::ReadPalImage(tol::ByteReader& in, int version, bool halveX, bool halveY) {
    auto image = std::make_unique<SprImage>();
    uint16_t width = 0, height = 0;
    if (!in.u16(width) || !in.u16(height)) return false;
    // Widened before multiplying: as int, 65535 x 65535 would overflow.
    const size_t pixelCount = static_cast<size_t>(width) * height;
    const uint8_t* bytes = nullptr;
    std::vector<uint8_t> raw;
    if (version < kVersionCoded) {
        if (!in.view(pixelCount, bytes)) return false;
        if (halveX || halveY) raw.assign(bytes, bytes + pixelCount);
    } else {
        uint16_t length = 0;
        if (!in.u16(length) || !in.view(length, bytes)) return false;
        // A stream that codes more or fewer pixels than the image would send every
        // decoder past the picture or leave it guessing.
        if (halveX || halveY) {
            if (!DecodeZeroRuns(bytes, length, width, height, raw)) return false;
        } else {
            if (!CodesExactly(bytes, length, pixelCount)) return false;
            image->spriteBits.assign(bytes, bytes + length);
        }
    }
    if (halveX || halveY) {
        const std::vector<uint8_t> half = HalveImage(raw.data(), width, height, halveX, halveY);
        // Only after HalveImage, which needs the full size. Both round down, so a width of 25
        // becomes 12 and still matches the halved pixels.
        if (halveX) width /= 2;
        if (halveY) height /= 2;
        image->spriteBits = EncodeZeroRuns(half.data(), width, height);
    } else if (version < kVersionCoded) {
        image->spriteBits = EncodeZeroRuns(bytes, width, height);
    }
    image->width = width;
    image->height = height;
    image->isHalfW = halveX;
    image->isHalfH = halveY;
    m_sprites[SPR_PAL].push_back(std::move(image));
    return true;
}

bool CSprRes::Read32BitImage(tol::ByteReader& in, bool halveX, bool halveY) {
    auto image = std::make_unique<SprImage>();
    uint16_t width = 0, height = 0;
    const uint8_t* bytes = nullptr;
    if (!in.u16(width) || !in.u16(height)) return false;
    if (!in.view(static_cast<size_t>(width) * height * 4, bytes)) return false;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    // Rows are stored from the bottom up, each pixel as alpha, blue, green, red.
    for (size_t r = 0; r < height; ++r) {
        // With height 3, file rows 0, 1 and 2 land in rows 2, 1 and 0.
        uint32_t* row = pixels.data() + (height - 1 - r) * width;
        for (size_t c = 0; c < width; ++c, bytes += 4)
            row[c] = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[3]) << 16 |
                     static_cast<uint32_t>(bytes[2]) << 8 | bytes[1];
    }
    const int texWidth = halveX ? width / 2 : width;
    const int texHeight = halveY ? height / 2 : height;
    if (g_renderer) image->tex = MakeImageTexture(texWidth, texHeight, pixels.data(), width, height);
    // Covers both a missing renderer and a texture that could not be made. The argb sizes stay
    // those of the full picture, while width and height below are the halved ones.
    if (!image->tex) {
        image->argbWidth = width;
        image->argbHeight = height;
        image->argb = std::move(pixels);
    }
    image->width = static_cast<uint16_t>(texWidth);
    image->height = static_cast<uint16_t>(texHeight);
    image->isHalfW = halveX;
    image->isHalfH = halveY;
    m_sprites[SPR_32BIT].push_back(std::move(image));
    return true;
}

std::vector<uint8_t> EncodeZeroRuns(const uint8_t* pixels, int width, int height) {
    std::vector<uint8_t> coded;
    const size_t count = width > 0 && height > 0 ? static_cast<size_t>(width) * height : 0;
    coded.reserve(count / 2 + 2);
    uint32_t run = 0;
    for (size_t i = 0; i < count; ++i) {
        if (pixels[i] == 0) {
            // The count has to fit one byte, so a full run is written at once: 300 zeros become 0
            // 255 0 45.
            if (++run == 255) {
                coded.push_back(0);
                coded.push_back(255);
                run = 0;
            }
            continue;
        }
        // The waiting run must go out before the pixel that ends it, or the order of pixels is
        // lost.
        if (run) {
            coded.push_back(0);
            coded.push_back(static_cast<uint8_t>(run));
            run = 0;
        }
        coded.push_back(pixels[i]);
    }
    // A picture that ends in zeros still has its last run waiting here.
    if (run) {
        coded.push_back(0);
        coded.push_back(static_cast<uint8_t>(run));
    }
    return coded;
}

bool DecodeZeroRuns(const uint8_t* coded, size_t length, int width, int height, std::vector<uint8_t>& pixels) {
    const size_t total = width > 0 && height > 0 ? static_cast<size_t>(width) * height : 0;
    // Checked before the buffer is sized, so a few bytes cannot ask for a huge picture.
    if (total > MostPixels(length)) return false;
    pixels.assign(total, 0);
    ZeroRunReader reader(coded, length, total);
    size_t at = 0;
    uint8_t index;
    uint32_t count;
    while (reader.Next(index, count)) {
        // The buffer is already zero, so a zero run only moves the position: 5 0 3 7 gives 5 0 0 0
        // 7.
        if (index) pixels[at] = index;
        at += count;
    }
    // On false, pixels may be partly filled, so the caller must drop it.
    return !reader.Overran() && reader.PixelsLeft() == 0;
}

std::vector<uint8_t> HalveImage(const uint8_t* pixels, int width, int height, bool halveX, bool halveY) {
    const int outWidth = halveX ? width / 2 : width;
    const int outHeight = halveY ? height / 2 : height;
    // Halving a side of 1 gives 0, and the result is then empty.
    if (outWidth <= 0 || outHeight <= 0) return {};
    const size_t stepX = halveX ? 2 : 1, stepY = halveY ? 2 : 1;
    std::vector<uint8_t> out(static_cast<size_t>(outWidth) * outHeight);
    for (size_t i = 0; i < static_cast<size_t>(outHeight); ++i) {
        // An odd last row or column is left out: 5 x 3 halved both ways gives 2 x 1, taken from
        // columns 0 and 2 of row 0.
        const uint8_t* row = pixels + i * stepY * width;
        for (size_t j = 0; j < static_cast<size_t>(outWidth); ++j) out[i * outWidth + j] = row[j * stepX];
    }
    return out;
}
