// Private to the drawing contexts: walking a locked 16-bit source rectangle.
#pragma once

#include <algorithm>
#include <cstring>

#include "render/dc.h"

// fn(column, row, pixel) for every pixel of the width x height rectangle at (sourceX,
// sourceY) that lies inside the sw x sh source; with mirror, column 0 takes the
// rectangle's rightmost pixel.
template <typename Fn>
void ForEachSourcePixel16(const DCLockedSurface& lock, int sw, int sh, int sourceX, int sourceY, int width, int height,
                          bool mirror, Fn fn) {
    const auto* base = static_cast<const uint8_t*>(lock.bits);
    for (int row = 0; row < height; ++row) {
        const int sy = sourceY + row;
        if (sy < 0 || sy >= sh) continue;
        const uint8_t* line = base + static_cast<ptrdiff_t>(sy) * lock.pitch;
        for (int col = 0; col < width; ++col) {
            const int sx = mirror ? sourceX + width - 1 - col : sourceX + col;
            if (sx < 0 || sx >= sw) continue;
            uint16_t p;
            std::memcpy(&p, line + static_cast<ptrdiff_t>(sx) * 2, 2);
            fn(col, row, p);
        }
    }
}

// fn(targetX, targetY, pixel) for every pixel of copy's targetWidth x targetHeight box
// at (x, y) that lies inside copy.clip and the tw x th target, with the source pixel
// nearest to it; a source pixel outside the sw x sh source leaves its target alone.
template <typename Fn>
void ForEachCopiedPixel16(const DCLockedSurface& lock, int sw, int sh, int x, int y, const DCSpriteCopy& copy, int tw,
                          int th, Fn fn) {
    if (copy.width <= 0 || copy.height <= 0 || copy.targetWidth <= 0 || copy.targetHeight <= 0) return;
    const auto* base = static_cast<const uint8_t*>(lock.bits);
    // In 64 bits: a box near the int limits must not wrap.
    const int64_t left = std::max<int64_t>({x, copy.clip.left, 0});
    const int64_t top = std::max<int64_t>({y, copy.clip.top, 0});
    const int64_t right = std::min<int64_t>({int64_t{x} + copy.targetWidth, copy.clip.right, tw});
    const int64_t bottom = std::min<int64_t>({int64_t{y} + copy.targetHeight, copy.clip.bottom, th});
    for (int64_t ty = top; ty < bottom; ++ty) {
        const int64_t sy = copy.sourceY + (ty - y) * copy.height / copy.targetHeight;
        if (sy < 0 || sy >= sh) continue;
        const uint8_t* line = base + static_cast<ptrdiff_t>(sy) * lock.pitch;
        for (int64_t tx = left; tx < right; ++tx) {
            const int64_t col = (tx - x) * copy.width / copy.targetWidth;
            const int64_t sx = copy.mirror ? copy.sourceX + copy.width - 1 - col : copy.sourceX + col;
            if (sx < 0 || sx >= sw) continue;
            uint16_t p;
            std::memcpy(&p, line + static_cast<ptrdiff_t>(sx) * 2, 2);
            fn(static_cast<int>(tx), static_cast<int>(ty), p);
        }
    }
}
