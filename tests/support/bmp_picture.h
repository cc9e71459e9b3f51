// Screenshots as the client's writer makes them (24-bit bottom-up BMP), read back
// for the end-to-end tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/byte_io.h"

namespace tol::test {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The bounds (inclusive) of the pixels a scan kept, and how many it kept.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    int count = 0;
    bool Empty() const { return count == 0; }
    int Cx() const { return (x0 + x1) / 2; }
    int Cy() const { return (y0 + y1) / 2; }
    bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The box of the pixels of [x0, x1) x [y0, y1), cut to the picture, for which
// keep(x, y) holds.
template <class Keep>
PixelBox BoxWhere(const Picture& p, int x0, int y0, int x1, int y1, Keep keep) {
    PixelBox b{p.width, p.height, -1, -1, 0};
    for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x) {
            if (!keep(x, y)) continue;
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x);
            b.y1 = std::max(b.y1, y);
            ++b.count;
        }
    return b;
}

// The pixels that differ between two pictures of one size.
inline int CountChangedPixels(const Picture& a, const Picture& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        if (a.pixels[i] != b.pixels[i]) ++n;
    return n;
}

// A 24-bit bottom-up BMP as the screenshot writer makes it.
inline std::optional<Picture> ReadBmp24(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    tol::ByteReader r(file.data(), file.size());
    if (r.u8() != 'B' || r.u8() != 'M') return std::nullopt;
    r.skip(8);
    const uint32_t offset = r.u32();
    r.skip(4);
    Picture p;
    p.width = r.i32();
    p.height = r.i32();
    r.skip(2);
    if (!r.ok() || r.u16() != 24 || p.width <= 0 || p.height <= 0) return std::nullopt;
    const size_t rowBytes = (static_cast<size_t>(p.width) * 3 + 3) & ~size_t{3};
    if (offset + rowBytes * static_cast<size_t>(p.height) > file.size()) return std::nullopt;
    p.pixels.resize(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        const uint8_t* row = file.data() + offset + rowBytes * static_cast<size_t>(p.height - 1 - y);
        for (int x = 0; x < p.width; ++x)
            p.pixels[static_cast<size_t>(y) * p.width + x] =
                uint32_t{row[3 * x + 2]} << 16 | uint32_t{row[3 * x + 1]} << 8 | row[3 * x];
    }
    return p;
}

// Textures keep 4 (pictures with alpha) or 5 bits a channel: channels within 17.
inline bool NearColour(uint32_t got, uint32_t want) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
        if (a - b > 17 || b - a > 17) return false;
    }
    return true;
}

}  // namespace tol::test
