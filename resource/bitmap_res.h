// The image resource: a .bmp (8- or 24-bit, or the private variant), .tga (types 2
// and 10) or .jpg decoded into 32-bit pixels 0xAARRGGBB, row-major, top row first.
// Textures, skins, window pictures and emblems are built from it.
#pragma once

#include "render/render_seams.h"
#include "resource/res.h"

#include <cstdint>
#include <functional>
#include <memory>

// The private bitmap variant opens with these 12 bytes (a CP949 text) and keeps its
// size transformed: stored = (value ^ kPrivateSizeMask) + kPrivateSizeBias, where
// value holds the width in its high 16 bits and height + 1 in its low 16 bits.
inline constexpr uint8_t kPrivateBitmapMarker[12] = {0xC3, 0xD1, 0xBE, 0xCB, 0xC0, 0xCC,
                                                     0xBB, 0xA1, 0xC5, 0xE4, 0xB4, 0xCF};
inline constexpr uint32_t kPrivateSizeMask = 0x6A09E667;
inline constexpr uint32_t kPrivateSizeBias = 0x3C6EF372;
inline constexpr uint32_t DecodePrivateBitmapSize(uint32_t stored) {
    return (stored - kPrivateSizeBias) ^ kPrivateSizeMask;
}
inline constexpr uint32_t EncodePrivateBitmapSize(uint32_t value) {
    return (value ^ kPrivateSizeMask) + kPrivateSizeBias;
}

class CBitmapRes : public CRes {
public:
    // Pixel counts whose 32-bit array size would not fit 32-bit arithmetic are refused.
    static constexpr uint64_t kMaxPixels = 0xFFFFFFFFu / 4;
    // GetColor outside the image.
    static constexpr uint32_t kOutsideColor = 0xff0000;

    CBitmapRes();
    ~CBitmapRes() override;

    std::unique_ptr<CRes> Clone() const override;
    bool Load(const char* path) override;
    void Reset() override;
    // The decoder is chosen by the name's last "."; require24x24 is honoured by the BMP
    // decoders only. On failure the resource is left without pixels.
    virtual bool LoadFromMemory(const char* name, const uint8_t* data, uint32_t size, bool require24x24 = false);

    uint32_t GetColor(int x, int y) const;
    // Opaque white.
    void CreateBlank(int width, int height);
    // tint 1 reddish, 2 greenish, 3 bluish, any other grey; magenta stays. False when
    // there are no pixels or a tinted copy exists.
    bool MakeTintedCopy(int tint);
    void FreeTintedCopy();
    // Each pixel's alpha becomes the grey level of the other image's pixel at its place.
    bool ApplyAlphaBitmap(const char* path);

    // 1 after a TGA load (its pixels carry alpha), else 0.
    int IsAlpha() const { return m_isAlpha; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const uint32_t* GetPixels() const { return m_data.get(); }
    uint32_t* GetPixels() { return m_data.get(); }
    // Null unless MakeTintedCopy made one.
    const uint32_t* GetTintedPixels() const { return m_tintedData.get(); }

private:
    friend class CEmblemRes;

    bool DecodeBmp(const uint8_t* data, uint32_t size, bool require24x24);
    bool DecodePrivateBmp(const uint8_t* data, uint32_t size, bool require24x24);
    bool DecodeTga(const uint8_t* data, uint32_t size);
    bool DecodeJpg(const uint8_t* data, uint32_t size);
    // Sets the size and an uninitialised pixel array; false (and no pixels) when the
    // size is empty, too large or the memory is not there.
    bool AllocPixels(int64_t width, int64_t height);

    int m_isAlpha = 0;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<uint32_t[]> m_data;
    std::unique_ptr<uint32_t[]> m_tintedData;
};

// Lends the pixels of the bitmap file of that name to use, then unloads it: the
// texture manager's bitmaps (RenderResourceSeam::useBitmap). False when the file
// gives no pixels.
bool UseBitmapPixels(const char* name, const std::function<void(const RenderBitmap&)>& use);
