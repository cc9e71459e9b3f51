/*
 * Turns BGR pixel rows into a complete PNG in memory and saves such bytes to a file. Pixels are
 * reordered into filtered scan lines, packed with zlib and wrapped in chunks. A failure to encode
 * gives an empty vector, which the saving function refuses, so the two can be chained with one
 * check at the end.
 */
#include "tools/png_writer.h"

#include <zlib.h>

#include <fstream>

namespace tol::tools {
namespace {

void BigEndian32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    BigEndian32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so the start is taken after the length
    // is written.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    BigEndian32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> WritePngFromBgr(int width, int height, const uint8_t* rows, size_t rowBytes) {
    if (width <= 0 || height <= 0 || !rows || rowBytes < static_cast<size_t>(width) * 3) return {};
    // Each scan line starts with its filter byte (0: none).
    const size_t line = static_cast<size_t>(width) * 3 + 1;
    std::vector<uint8_t> raw(static_cast<size_t>(height) * line);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rows + static_cast<size_t>(y) * rowBytes;
        uint8_t* out = raw.data() + static_cast<size_t>(y) * line;
        *out++ = 0;
        for (int x = 0; x < width; ++x, row += 3, out += 3) {
            out[0] = row[2];
            out[1] = row[1];
            out[2] = row[0];
        }
    }
    // The worst-case size, so the output always fits; compress2 then sets packedSize to the bytes
    // used, and the buffer is cut to that.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    // The fastest packing: the viewer writes hundreds of these in one run.
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 1) != Z_OK) return {};
    packed.resize(packedSize);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    BigEndian32(header, static_cast<uint32_t>(width));
    BigEndian32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter set, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    // The closing chunk has no data, but still carries its length of 0 and a checksum over its
    // type.
    Chunk(png, "IEND", {});
    return png;
}

bool SavePng(const std::string& path, const std::vector<uint8_t>& png) {
    if (png.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

}  // namespace tol::tools
