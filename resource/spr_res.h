// Sprites (.spr, folder "sprite\"): the image list of a 2D sprite. Palette images are
// kept in the zero-run form (the renderer decodes them straight into atlas cells and
// drawing contexts); 32-bit images become textures. The action file of the same name
// says which images make up each frame. The sprite-mode flags halve images while
// they load.
#pragma once

#include "platform/base/byte_io.h"
#include "render/zero_runs.h"
#include "resource/palette_res.h"
#include "resource/res.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CTexture;
struct SpriteImageRef;

// Image kinds, the index of CSprRes::m_sprites and of an action clip's image kind.
enum SprImageType : int { SPR_PAL = 0, SPR_32BIT = 1 };

struct SprImage {
    // Sizes after halving; the flags say that halving was applied.
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t isHalfW = 0;
    uint16_t isHalfH = 0;
    // 32-bit images: their texture, null while there is no renderer.
    CTexture* tex = nullptr;
    // Palette images: the width x height indices, row after row from the top, in the
    // zero-run form. A loaded image codes exactly width x height pixels.
    std::vector<uint8_t> spriteBits;
    // 32-bit images without a texture: the whole picture as the file holds it (before
    // halving), top row first, 0xAARRGGBB.
    uint16_t argbWidth = 0;
    uint16_t argbHeight = 0;
    std::vector<uint32_t> argb;
};

// A palette image as the renderer's sprite atlases take it.
SpriteImageRef SpriteImageOf(const SprImage& image);

class CSprRes : public CRes {
public:
    CSprRes() = default;
    ~CSprRes() override;

    std::unique_ptr<CRes> Clone() const override { return std::make_unique<CSprRes>(); }
    bool Load(const char* path) override;
    // The file image as Load reads it; path names the file in messages.
    bool Read(const uint8_t* data, size_t size, const char* path);
    void Reset() override;

    // The image of a kind (SprImageType) and index; null when there is none.
    // Inline: asked for every clip of every drawn actor each frame.
    const SprImage* GetSprite(int type, int index) const {
        if (type != SPR_PAL && type != SPR_32BIT) return nullptr;
        const auto& list = m_sprites[type];
        if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
        return list[static_cast<size_t>(index)].get();
    }

    // Device form (C3dDevice::ConvertPalette); a version 0x100 file has none and leaves it zero.
    uint32_t m_pal[kPaletteEntries] = {};
    std::vector<std::unique_ptr<SprImage>> m_sprites[2];
    int32_t m_count = 0;

private:
    void FreeImages();
    bool ReadPalImage(tol::ByteReader& in, int version, bool halveX, bool halveY);
    bool Read32BitImage(tol::ByteReader& in, bool halveX, bool halveY);
};

// All pixels as one stream: a non-zero pixel as itself, a run of zero pixels as 0 and
// its length, cut at 255 (a longer run goes on as a new pair); runs cross rows.
std::vector<uint8_t> EncodeZeroRuns(const uint8_t* pixels, int width, int height);

// Exactly width x height pixels out of a zero-run stream; false when the stream codes
// more or fewer, or ends between a 0 and its count.
bool DecodeZeroRuns(const uint8_t* coded, size_t length, int width, int height, std::vector<uint8_t>& pixels);

// The top-left pixel of each 2 x 2 (halving both), 1 x 2 or 2 x 1 block: width / 2 or
// width columns and height / 2 or height rows.
std::vector<uint8_t> HalveImage(const uint8_t* pixels, int width, int height, bool halveX, bool halveY);
