/*
 * Encodes blue-green-red rows as JPEG when the platform's encoder header is present at build time;
 * otherwise the function returns false and leaves the output untouched.
 */
#include "render/screenshot.h"

#if __has_include("platform/jpeg/jpeg.h")
#include "platform/jpeg/jpeg.h"

namespace {
// The JPEG library's default quality.
constexpr int kScreenShotQuality = 75;
}  // namespace

bool EncodeScreenShotJpeg(const uint8_t* rows, int width, int height, size_t rowBytes, std::vector<uint8_t>& out) {
    return tol::jpeg::WriteImage(rows, width, height, rowBytes, tol::jpeg::ChannelOrder::BGR, kScreenShotQuality, out);
}
#else
bool EncodeScreenShotJpeg(const uint8_t*, int, int, size_t, std::vector<uint8_t>&) { return false; }
#endif
