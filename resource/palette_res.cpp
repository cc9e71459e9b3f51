#include "resource/palette_res.h"

#include "app/file/file.h"
#include "app/globals.h"

#include <algorithm>
#include <string>

namespace {

CPaletteRes s_prototype("pal", "palette\\");

}  // namespace

void ConvertPalette(uint32_t* out, const uint8_t* palette, int count) {
    const int n = std::clamp(count, 0, kPaletteEntries);
    for (int i = 0; i < n; ++i) {
        const uint32_t r = palette[4 * i], g = palette[4 * i + 1], b = palette[4 * i + 2];
        if (r >= 254 && g <= 3 && b >= 254)
            out[i] = kPaletteTransparent;
        else
            out[i] = 0x8000u | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
    }
}

bool CPaletteRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, 0)) {
        ErrorMessageBox(std::string("CPaletteRes :: Cannot find File : ") + (path ? path : ""));
        return false;
    }
    return Read(file.GetBuf(), file.GetLength());
}

bool CPaletteRes::Read(const uint8_t* data, size_t size) {
    // A short file would leave part of the palette unread; the resource manager reports it.
    if (!data || size < kPaletteFileSize) return false;
    ConvertPalette(m_pal, data, kPaletteEntries);
    return true;
}
