// Palettes (.pal, folder "palette\"): 256 colours that replace a sprite's own palette
// when an actor is drawn with another hair or body colour, kept in the device's 16-bit
// form that the sprite texture conversion takes.
#pragma once

#include "resource/res.h"

#include <cstddef>
#include <cstdint>

inline constexpr int kPaletteEntries = 256;
// Bytes of a palette in a file: red, green, blue and one unused byte per entry.
inline constexpr size_t kPaletteFileSize = 4 * kPaletteEntries;
// The device value of a magenta entry (C3dDevice::ConvertPalette): alpha bit clear,
// each channel 1; every other entry is ARGB1555 with the alpha bit set.
inline constexpr uint32_t kPaletteTransparent = 0x0421;

class CPaletteRes : public CRes {
public:
    CPaletteRes() = default;

    std::unique_ptr<CRes> Clone() const override { return std::make_unique<CPaletteRes>(); }
    bool Load(const char* path) override;
    // The file image as Load reads it; a file shorter than a palette is refused.
    bool Read(const uint8_t* data, size_t size);

    uint32_t m_pal[kPaletteEntries] = {};
};
