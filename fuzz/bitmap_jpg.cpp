// JPEG files through the bitmap resource.
#include <cstddef>
#include <cstdint>

#include "bitmap_fuzz.h"
#include "platform/jpeg/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    // A few bytes can claim a picture of gigabytes; those only measure the allocator.
    tol::jpeg::ImageInfo info;
    if (tol::jpeg::ReadInfo(data, size, info) && static_cast<uint64_t>(info.width) * info.height > (1u << 20)) return 0;
    CBitmapRes bitmap;
    const bool ok = bitmap.LoadFromMemory("fuzz.jpg", data, static_cast<uint32_t>(size));
    if (ok && (bitmap.GetWidth() != info.width || bitmap.GetHeight() != info.height)) std::abort();
    CheckBitmap(bitmap, ok);
    return 0;
}
