// The tools' PNG screenshots (8-bit RGB, unfiltered scan lines, as tools/png_writer
// writes them) read back for the end-to-end tests.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/bmp_picture.h"

namespace tol::test {

// Walks the chunks, joins the IDAT data, inflates it in one go and packs each pixel as 0xRRGGBB,
// top row first. A missing file reads as empty and gives nullopt, like any other layout it does
// not take.
inline std::optional<Picture> ReadPngRgb(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto big32 = [&](size_t at) {
        return static_cast<uint32_t>(f[at]) << 24 | static_cast<uint32_t>(f[at + 1]) << 16 |
               static_cast<uint32_t>(f[at + 2]) << 8 | f[at + 3];
    };
    if (f.size() < 8 || f[1] != 'P' || f[2] != 'N' || f[3] != 'G') return std::nullopt;
    Picture p;
    std::vector<uint8_t> packed;
    // A chunk is length, type, data and CRC: 12 bytes around the data, so an empty one still moves
    // the walk on.
    for (size_t at = 8; at + 12 <= f.size();) {
        const uint32_t length = big32(at);
        if (at + 12 + length > f.size()) return std::nullopt;
        const std::string type(f.begin() + static_cast<long>(at) + 4, f.begin() + static_cast<long>(at) + 8);
        const uint8_t* data = f.data() + at + 8;
        if (type == "IHDR" && length >= 13) {
            p.width = static_cast<int>(big32(at + 8));
            p.height = static_cast<int>(big32(at + 12));
            // Bit depth 8, colour type 2 (RGB) and no interlacing: the row arithmetic below holds
            // for nothing else.
            if (data[8] != 8 || data[9] != 2 || data[12] != 0) return std::nullopt;
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so it is inflated only once
            // joined in file order.
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    // Also catches sizes that turned negative in the cast, and bounds the allocation below.
    if (p.width <= 0 || p.height <= 0 || p.width > 8192 || p.height > 8192) return std::nullopt;
    // Each line starts with its filter byte: a width of 2 takes 7 bytes.
    const size_t line = static_cast<size_t>(p.width) * 3 + 1;
    std::vector<uint8_t> raw(line * static_cast<size_t>(p.height));
    uLongf size = raw.size();
    // size goes in as the capacity and comes back as the bytes written, so a short picture fails
    // too.
    if (uncompress(raw.data(), &size, packed.data(), packed.size()) != Z_OK || size != raw.size()) return std::nullopt;
    p.pixels.resize(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        const uint8_t* row = raw.data() + line * static_cast<size_t>(y);
        if (row[0] != 0) return std::nullopt;  // the writer filters nothing
        for (int x = 0; x < p.width; ++x)
            p.pixels[static_cast<size_t>(y) * p.width + x] =
                uint32_t{row[1 + 3 * x]} << 16 | uint32_t{row[2 + 3 * x]} << 8 | row[3 + 3 * x];
    }
    return p;
}

}  // namespace tol::test
