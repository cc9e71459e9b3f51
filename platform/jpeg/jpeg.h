// JPEG images held in memory: the frame header, the whole image as 3-byte pixels,
// and the encoder of 3-byte pixel rows (screenshots).
//
// Offers                                   Takes
//   ReadInfo    header only                  nothing of the client
//   ReadImage   whole image, RGB or BGR
//   WriteImage  RGB or BGR rows, quality
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tol::jpeg {

// Byte order of a 3-byte pixel.
enum class ChannelOrder { RGB, BGR };

struct ImageInfo {
    int width = 0;
    int height = 0;
    // Components stored in the file: 1 grey, 3 colour, 4 CMYK.
    int components = 0;
};

// Reads the stream up to its frame header. False when it is no JPEG or ends early.
bool ReadInfo(const void* data, size_t size, ImageInfo& info);

// Decodes the whole image into out: height rows, top row first, each width * 3 bytes
// in the given order, rowBytes apart (at least width * 3). width and height are the ones
// ReadInfo gave; outSize must hold every row. False on damaged data, a stream that ends
// before the last row, or a picture the decoder cannot turn into colour (CMYK).
bool ReadImage(const void* data, size_t size, ChannelOrder order, int width, int height, size_t rowBytes, uint8_t* out,
               size_t outSize);

// Encodes height rows of width 3-byte pixels (top row first, rowBytes apart) at a
// quality of 1 to 100 (clamped) into a baseline JFIF stream, replacing out.
bool WriteImage(const uint8_t* pixels, int width, int height, size_t rowBytes, ChannelOrder order, int quality,
                std::vector<uint8_t>& out);

}  // namespace tol::jpeg
