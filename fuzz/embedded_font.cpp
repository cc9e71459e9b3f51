// Embedded-font files: the header, root addresses and masked font data, then the
// font itself through FreeType when the file loads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/font/font.h"

// Hands the input to the loader piece by piece, then draws and measures with the loaded font
// before deleting it; a failed load must leave the reference zero.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tol::font;
    size_t pos = 0;
    EmbedRef ref = 0;
    const int status = LoadEmbeddedFont(
        ref,
        [&](void* buffer, size_t length) {
            // A request beyond the end is cut short: with 10 bytes and pos 8, asking for 4 gives
            // 2, and later requests give 0.
            const size_t n = std::min(length, size - pos);
            if (n) std::memcpy(buffer, data + pos, n);
            pos += n;
            return n;
        },
        "Fuzz_10.eot", "http://home.example/");
    if (status != EMBED_OK) {
        if (ref != 0) std::abort();
        return 0;
    }
    if (FontPtr font = CreateFont({"Fuzz_10.eot", -13, 400, CHARSET_DEFAULT})) {
        std::vector<uint32_t> pixels(32 * 16, 0);
        DrawText(*font, Picture{pixels.data(), 32, 16, 32 * 4, 4}, -3, 2, U"Ag\u00e9", 1);
        MeasureText(*font, U"Ag");
    }
    if (!DeleteEmbeddedFont(ref)) std::abort();
    return 0;
}
