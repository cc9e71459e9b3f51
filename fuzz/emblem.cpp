// Emblem files: with the first byte odd the rest is compressed first, so the picture
// decoder behind the inflate is reached; otherwise the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <zlib.h>

#include "bitmap_fuzz.h"
#include "resource/emblem_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    SilenceMessageBoxes();
    std::vector<uint8_t> file(data + 1, data + size);
    if (data[0] & 1) {
        uLongf length = compressBound(static_cast<uLong>(file.size()));
        std::vector<uint8_t> packed(length);
        if (compress(packed.data(), &length, file.data(), static_cast<uLong>(file.size())) != Z_OK) std::abort();
        packed.resize(length);
        file.swap(packed);
    }
    CEmblemRes emblem;
    emblem.LoadFromFileImage(file.data(), static_cast<uint32_t>(file.size()));
    // Whatever the file held, the emblem is a usable 24 x 24 picture.
    if (emblem.GetBitmap().GetWidth() != 24 || emblem.GetBitmap().GetHeight() != 24) std::abort();
    CheckBitmap(emblem.GetBitmap(), true);
    return 0;
}
