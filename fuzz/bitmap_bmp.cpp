// BMP files: the first byte sets the 24 x 24 requirement (bit 0) and puts the private
// variant's marker in front of the rest (bit 1); the rest is the file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bitmap_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    SilenceMessageBoxes();
    const bool require24x24 = data[0] & 1;
    std::vector<uint8_t> file;
    if (data[0] & 2) file.assign(kPrivateBitmapMarker, kPrivateBitmapMarker + sizeof kPrivateBitmapMarker);
    file.insert(file.end(), data + 1, data + size);
    CBitmapRes bitmap;
    const bool ok = bitmap.LoadFromMemory("fuzz.bmp", file.data(), static_cast<uint32_t>(file.size()), require24x24);
    if (ok && require24x24 && (bitmap.GetWidth() != 24 || bitmap.GetHeight() != 24)) std::abort();
    CheckBitmap(bitmap, ok);
    return 0;
}
