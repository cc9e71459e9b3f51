// Shared by the bitmap fuzz targets: boxes answered silently, and a decoded picture
// checked for a consistent size and read through.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "resource/bitmap_res.h"

// Aborts on a picture whose size and pixels disagree; every pixel is read so the
// sanitizer sees the whole array.
inline void CheckBitmap(CBitmapRes& bitmap, bool loaded) {
    if (!loaded) {
        if (bitmap.GetPixels() || bitmap.GetWidth() || bitmap.GetHeight()) std::abort();
        return;
    }
    if (!bitmap.GetPixels() || bitmap.GetWidth() <= 0 || bitmap.GetHeight() <= 0) std::abort();
    const uint64_t count = static_cast<uint64_t>(bitmap.GetWidth()) * bitmap.GetHeight();
    if (count > CBitmapRes::kMaxPixels) std::abort();
    uint32_t sum = 0;
    for (uint64_t i = 0; i < count; ++i) sum += bitmap.GetPixels()[i];
    if (bitmap.GetColor(bitmap.GetWidth() - 1, bitmap.GetHeight() - 1) != bitmap.GetPixels()[count - 1]) std::abort();
    if (!bitmap.MakeTintedCopy(static_cast<int>(sum % 5)) || !bitmap.GetTintedPixels()) std::abort();
}
