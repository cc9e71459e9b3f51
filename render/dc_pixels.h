// Private to the drawing contexts: walking a locked 16-bit source rectangle.
#pragma once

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
