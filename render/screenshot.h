// The screenshot helpers of the renderer (the screenshots themselves are
// CRenderer::SaveScreenShotBmp and CRenderer::SaveScreenShotJpg).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes of one 24-bit row: width x 3 rounded up to a multiple of 4.
size_t ScreenShotRowBytes(int width);

// height rows of width blue-green-red pixels, top row first, rowBytes apart, as a
// baseline JPEG stream.
bool EncodeScreenShotJpeg(const uint8_t* rows, int width, int height, size_t rowBytes, std::vector<uint8_t>& out);
