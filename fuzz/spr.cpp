// Sprite files in a sprite mode: every palette image that loads codes exactly its own
// pixels, and every 32-bit image keeps a whole picture. Input: [mode][file]; the mode
// byte picks what the setting "SPRITEMODE" picks at start-up (0 halves both ways, 1
// the height, 2 nothing), so each input reads the file once, in its own mode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/globals.h"
#include "fuzz_support.h"
#include "resource/spr_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    if (size == 0) return 0;
    const int mode = data[0] % 3;
    ++data;
    --size;
    g_spriteHalveX = mode == 0;
    g_spriteHalveY = mode < 2;
    CSprRes spr;
    if (!spr.Read(data, size, "sprite\\fuzz.spr")) {
        if (!spr.m_sprites[SPR_PAL].empty() || !spr.m_sprites[SPR_32BIT].empty()) std::abort();
        return 0;
    }
    if (spr.m_sprites[SPR_PAL].size() != static_cast<size_t>(spr.m_count)) std::abort();
    std::vector<uint8_t> pixels;
    for (const auto& image : spr.m_sprites[SPR_PAL]) {
        if (image->isHalfW != g_spriteHalveX || image->isHalfH != g_spriteHalveY) std::abort();
        if (!DecodeZeroRuns(image->spriteBits.data(), image->spriteBits.size(), image->width, image->height, pixels))
            std::abort();
    }
    for (const auto& image : spr.m_sprites[SPR_32BIT]) {
        if (image->argb.size() != static_cast<size_t>(image->argbWidth) * image->argbHeight) std::abort();
        if (image->width != (g_spriteHalveX ? image->argbWidth / 2 : image->argbWidth)) std::abort();
        if (image->height != (g_spriteHalveY ? image->argbHeight / 2 : image->argbHeight)) std::abort();
    }
    return 0;
}
