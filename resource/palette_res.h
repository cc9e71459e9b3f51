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
// The device value of a magenta entry: alpha bit clear, each channel 1.
inline constexpr uint32_t kPaletteTransparent = 0x0421;

// Entries of 4 bytes (red, green, blue, unused) to the device form: ARGB1555 with the
// alpha bit set in the low half, or kPaletteTransparent for magenta (red >= 254,
// green <= 3, blue >= 254). At most 256 entries.
void ConvertPalette(uint32_t* out, const uint8_t* palette, int count);

class CPaletteRes : public CRes {
public:
    CPaletteRes() = default;
    // The registering form of the type's prototype.
    CPaletteRes(const char* extension, const char* folderPrefix) : CRes(extension, folderPrefix) {}

    std::unique_ptr<CRes> Clone() const override { return std::make_unique<CPaletteRes>(); }
    bool Load(const char* path) override;
    // The file image as Load reads it; a file shorter than a palette is refused.
    bool Read(const uint8_t* data, size_t size);

    uint32_t m_pal[kPaletteEntries] = {};
};
