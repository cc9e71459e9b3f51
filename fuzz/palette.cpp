// Palette files: a palette is read from any file of at least 1024 bytes and from no other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "resource/palette_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    CPaletteRes pal;
    const bool ok = pal.Read(data, size);
    if (ok != (size >= kPaletteFileSize)) std::abort();
    for (uint32_t entry : pal.m_pal)
        if (entry > 0xFFFF || (ok && entry != kPaletteTransparent && !(entry & 0x8000))) std::abort();
    return 0;
}
