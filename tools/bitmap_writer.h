// Writers of the bitmap files the client reads, for fixtures: BMP (8, 24 and 32 bits),
// the private BMP variant, TGA (types 2 and 10) and zlib-wrapped emblems.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tol::tools {

// 0xAARRGGBB pixels, row-major, top row first.
struct ArgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Bottom-up rows of blue, green, red, each padded to a multiple of 4 bytes.
std::vector<uint8_t> WriteBmp24(const ArgbImage& image);
// Bottom-up rows of blue, green, red, alpha (a depth the client refuses).
std::vector<uint8_t> WriteBmp32(const ArgbImage& image);
// indices are top row first; every palette entry is written after the headers and
// clrUsed goes into the header as given (0 means 256 entries to a reader).
std::vector<uint8_t> WriteBmp8(int width, int height, const std::vector<uint32_t>& palette,
                               const std::vector<uint8_t>& indices, uint32_t clrUsed);

// The private variant, 24-bit (mode 0): a two-byte plane (green, red) and a blue plane.
std::vector<uint8_t> WritePrivateBmp24(const ArgbImage& image);
// The private variant, 8-bit (mode 1): count goes into the file as given; the planes
// hold the palette entries (256 when count is 0, the missing ones black).
std::vector<uint8_t> WritePrivateBmp8(int width, int height, const std::vector<uint32_t>& palette,
                                      const std::vector<uint8_t>& indices, uint32_t count);

// type 2 (plain) or 10 (run-length packets, never across a row end); depth 24 or 32.
// Rows are written bottom-up.
std::vector<uint8_t> WriteTga(const ArgbImage& image, int type, int depth);

// A JPEG at quality 100 stored as RGB (no colour transform, no subsampling), so a
// picture of flat 8 x 8 blocks decodes to exactly its colours.
std::vector<uint8_t> WriteExactJpeg(const ArgbImage& image);

// An emblem file: the zlib stream of a whole image file.
std::vector<uint8_t> WriteEmblem(const std::vector<uint8_t>& imageFile);

// ImageMagick's "convert" found on PATH; empty when it is not installed.
std::string FindImageMagickConvert();
// Runs convert with the arguments (no shell); true when it ends with 0.
bool RunImageMagickConvert(const std::vector<std::string>& args);

}  // namespace tol::tools
