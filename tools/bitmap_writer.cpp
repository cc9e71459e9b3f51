/*
 * Encodes in-memory pictures into BMP, private BMP, TGA, JPEG and zlib-wrapped bytes, and finds
 * and runs ImageMagick's convert. Most writers append headers and then pixels to a ByteWriter and
 * return its data, so the order of the calls is the file layout. Pixel vectors must hold width *
 * height entries, because rows are read by offset without a bounds check. Input is top row first,
 * and writers of bottom-up formats walk the rows backwards. No state is kept between calls.
 */
#include "tools/bitmap_writer.h"

#include "platform/base/byte_io.h"
#include "platform/os/process.h"
#include "resource/bitmap_res.h"

#include <zlib.h>

#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <sstream>

namespace tol::tools {

namespace {

uint8_t Alpha(uint32_t c) { return c >> 24 & 0xFF; }
uint8_t Red(uint32_t c) { return c >> 16 & 0xFF; }
uint8_t Green(uint32_t c) { return c >> 8 & 0xFF; }
uint8_t Blue(uint32_t c) { return c & 0xFF; }

// Rounds up to the next multiple of 4: 9 becomes 12, while 8 stays 8.
uint32_t PaddedRow(uint32_t bytes) { return (bytes + 3) & ~3u; }

// rowBytes must already include the padding, since it goes straight into the image and file sizes.
void BmpHeaders(ByteWriter& out, int width, int height, int bitCount, uint32_t paletteBytes, uint32_t rowBytes,
                uint32_t clrUsed) {
    // 14 bytes of file header plus 40 of info header; a 256-entry palette adds 1024, so pixels
    // start at 1078.
    const uint32_t dataOffset = 54 + paletteBytes;
    out.bytes("BM", 2).u32(dataOffset + rowBytes * height).u16(0).u16(0).u32(dataOffset);
    out.u32(40).i32(width).i32(height).u16(1).u16(static_cast<uint16_t>(bitCount));
    out.u32(0).u32(rowBytes * height).i32(2835).i32(2835).u32(clrUsed).u32(0);
}

void Bgr(ByteWriter& out, uint32_t c) { out.u8(Blue(c)).u8(Green(c)).u8(Red(c)); }

std::vector<uint8_t> WriteBmpTrueColor(const ArgbImage& image, int bitCount) {
    const uint32_t used = image.width * (bitCount / 8);
    ByteWriter out;
    BmpHeaders(out, image.width, image.height, bitCount, 0, PaddedRow(used), 0);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const uint32_t c = image.pixels[y * image.width + x];
            Bgr(out, c);
            if (bitCount == 32) out.u8(Alpha(c));
        }
        // Three 24-bit pixels use 9 bytes and get 3 zeros; 32-bit rows are already multiples of 4
        // and get none.
        out.zeros(PaddedRow(used) - used);
    }
    return out.data();
}

void BottomUpIndexRows(ByteWriter& out, int width, int height, const std::vector<uint8_t>& indices) {
    for (int y = height - 1; y >= 0; --y) {
        out.bytes(indices.data() + y * width, width);
        out.zeros(PaddedRow(width) - width);
    }
}

void PrivateHeader(ByteWriter& out, int width, int height, uint8_t mode) {
    out.bytes(kPrivateBitmapMarker, sizeof kPrivateBitmapMarker);
    // Width sits in the high 16 bits and height plus one in the low: 64 x 32 packs to 0x00400021
    // before encoding. A height of 65535 or more would spill into the width bits.
    out.u32(EncodePrivateBitmapSize(static_cast<uint32_t>(width) << 16 | static_cast<uint32_t>(height + 1)));
    out.u8(mode);
}

void TgaPixel(ByteWriter& out, uint32_t c, int depth) {
    Bgr(out, c);
    if (depth == 32) out.u8(Alpha(c));
}

}  // namespace

std::vector<uint8_t> WriteBmp24(const ArgbImage& image) { return WriteBmpTrueColor(image, 24); }

std::vector<uint8_t> WriteBmp32(const ArgbImage& image) { return WriteBmpTrueColor(image, 32); }

std::vector<uint8_t> WriteBmp8(int width, int height, const std::vector<uint32_t>& palette,
                               const std::vector<uint8_t>& indices, uint32_t clrUsed) {
    ByteWriter out;
    BmpHeaders(out, width, height, 8, static_cast<uint32_t>(palette.size() * 4), PaddedRow(width), clrUsed);
    for (uint32_t c : palette) {
        Bgr(out, c);
        out.u8(0);
    }
    BottomUpIndexRows(out, width, height, indices);
    return out.data();
}

std::vector<uint8_t> WritePrivateBmp24(const ArgbImage& image) {
    ByteWriter out;
    PrivateHeader(out, image.width, image.height, 0);
    // Both planes follow the input order, top row first and without row padding, unlike the index
    // rows of the 8-bit variant.
    for (uint32_t c : image.pixels) out.u8(Green(c)).u8(Red(c));
    for (uint32_t c : image.pixels) out.u8(Blue(c));
    return out.data();
}

std::vector<uint8_t> WritePrivateBmp8(int width, int height, const std::vector<uint32_t>& palette,
                                      const std::vector<uint8_t>& indices, uint32_t count) {
    ByteWriter out;
    PrivateHeader(out, width, height, 1);
    out.u32(count);
    // The palette size here follows count, not palette.size(): longer palettes are cut off,
    // shorter ones filled with zero.
    const size_t entries = count ? count : 256;
    auto entry = [&](size_t i) { return i < palette.size() ? palette[i] : 0u; };
    // The channel pairing differs from the 24-bit variant: green with blue here, then a zero byte
    // with red.
    for (size_t i = 0; i < entries; ++i) out.u8(Green(entry(i))).u8(Blue(entry(i)));
    for (size_t i = 0; i < entries; ++i) out.u8(0).u8(Red(entry(i)));
    BottomUpIndexRows(out, width, height, indices);
    return out.data();
}

std::vector<uint8_t> WriteTga(const ArgbImage& image, int type, int depth) {
    ByteWriter out;
    out.u8(0).u8(0).u8(static_cast<uint8_t>(type)).zeros(5).u16(0).u16(0);
    out.u16(static_cast<uint16_t>(image.width)).u16(static_cast<uint16_t>(image.height));
    // The low bits of the descriptor give the alpha depth, 8 for 32-bit pixels. The origin bits
    // stay clear, meaning bottom-left, which the backwards row loop relies on.
    out.u8(static_cast<uint8_t>(depth)).u8(depth == 32 ? 8 : 0);
    for (int y = image.height - 1; y >= 0; --y) {
        const uint32_t* row = image.pixels.data() + y * image.width;
        if (type != 10) {
            for (int x = 0; x < image.width; ++x) TgaPixel(out, row[x], depth);
            continue;
        }
        for (int x = 0; x < image.width;) {
            int run = 1;
            while (x + run < image.width && run < 128 && row[x + run] == row[x]) ++run;
            if (run > 1) {
                // The high bit marks a run and the low seven bits hold its length minus one, so
                // the 128 limit gives 0xFF.
                out.u8(static_cast<uint8_t>(0x80 | (run - 1)));
                TgaPixel(out, row[x], depth);
                x += run;
                continue;
            }
            // Raw packet up to the next pair of equal pixels.
            int count = 1;
            // For A B C C the scan stops at the first C, giving a raw packet of two (header 0x01),
            // then a run of two (header 0x81).
            while (x + count < image.width && count < 128 &&
                   !(x + count + 1 < image.width && row[x + count] == row[x + count + 1]))
                ++count;
            out.u8(static_cast<uint8_t>(count - 1));
            for (int i = 0; i < count; ++i) TgaPixel(out, row[x + i], depth);
            x += count;
        }
    }
    return out.data();
}

std::vector<uint8_t> WriteExactJpeg(const ArgbImage& image) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&cinfo, &buffer, &length);
    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // Must follow jpeg_set_defaults, which picks YCbCr for RGB input and would bring back the
    // colour conversion and chroma subsampling.
    jpeg_set_colorspace(&cinfo, JCS_RGB);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint32_t* src = image.pixels.data() + static_cast<size_t>(cinfo.next_scanline) * image.width;
        for (int x = 0; x < image.width; ++x) {
            row[x * 3] = Red(src[x]);
            row[x * 3 + 1] = Green(src[x]);
            row[x * 3 + 2] = Blue(src[x]);
        }
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&cinfo, &rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // buffer and length are final only after jpeg_finish_compress. The library allocated the
    // buffer, and destroying the compressor does not release it, so it is copied and then freed
    // here.
    std::vector<uint8_t> out(buffer, buffer + length);
    std::free(buffer);
    return out;
}

std::vector<uint8_t> WriteEmblem(const std::vector<uint8_t>& imageFile) {
    // Worst-case size for the allocation; compress then overwrites length with the real size,
    // which the resize trims to. A failure yields an empty vector.
    uLongf length = compressBound(static_cast<uLong>(imageFile.size()));
    std::vector<uint8_t> out(length);
    if (compress(out.data(), &length, imageFile.data(), static_cast<uLong>(imageFile.size())) != Z_OK) return {};
    out.resize(length);
    return out;
}

std::string FindImageMagickConvert() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (dir.empty()) continue;
        const std::string candidate = dir + "/convert";
        // The first match in PATH order wins; a directory named convert is passed over.
        if (os::FileExists(candidate) && !os::IsDirectory(candidate)) return candidate;
    }
    return {};
}

bool RunImageMagickConvert(const std::vector<std::string>& args) {
    const std::string convert = FindImageMagickConvert();
    // When convert is not found, the short circuit returns false without starting a process.
    return !convert.empty() && os::WaitProgram(os::RunProgram(convert, args)) == 0;
}

}  // namespace tol::tools
