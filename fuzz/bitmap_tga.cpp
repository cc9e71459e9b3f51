// TGA files, types 2 and 10.
#include <cstddef>
#include <cstdint>

#include "bitmap_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    CBitmapRes bitmap;
    const bool ok = bitmap.LoadFromMemory("fuzz.tga", data, static_cast<uint32_t>(size));
    // A TGA that loads must report alpha as exactly 1; a failed load is left to CheckBitmap.
    if (ok && bitmap.IsAlpha() != 1) std::abort();
    CheckBitmap(bitmap, ok);
    return 0;
}
