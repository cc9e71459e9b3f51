// Screenshots: the back buffer as a 24-bit BMP or a JPEG, with the logo picture
// stamped into the bottom-right corner. Paths are host paths.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/byte_io.h"
#include "platform/jpeg/jpeg.h"
#include "render/3d_device.h"
#include "render/renderer.h"

namespace {

// Closes the file on every way out of WriteWhole, including a short write.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Replaces a file already at the path. A null path, a file that cannot be opened and a short write
// all give false.
bool WriteWhole(const char* path, const uint8_t* data, size_t size) {
    if (!path) return false;
    File f(std::fopen(path, "wb"));
    if (!f) return false;
    return std::fwrite(data, 1, size, f.get()) == size;
}

// The JPEG library's default quality.
constexpr int kJpegQuality = 75;

// Bytes of one 24-bit row: width x 3 rounded up to a multiple of 4.
size_t RowBytes(int width) { return (static_cast<size_t>(width) * 3 + 3) & ~size_t{3}; }

}  // namespace

// Fills out with blue-green-red rows read straight from the locked target, mixing in the overlay
// on the way; the screen itself is not changed. rowBytes must hold at least three bytes per copied
// pixel.
bool CRenderer::WriteScreenRows(bool bottomUp, size_t rowBytes, const ScreenPicture* overlay,
                                std::vector<uint8_t>& out) {
    if (!LockRenderTarget()) return false;
    const C3dDevice& dev = g_3dDevice;
    const int w = std::min<int>(dev.m_width, static_cast<int>(dev.m_renderTarget->Width()));
    const int h = std::min<int>(dev.m_height, static_cast<int>(dev.m_renderTarget->Height()));
    // Zero filling also sets the padding at the end of each row. A negative height counts as 0,
    // since it would become a huge size once unsigned.
    out.assign(rowBytes * static_cast<size_t>(h > 0 ? h : 0), 0);
    const bool wide = m_lockedBitCount == 32;
    const uint32_t bytes = wide ? 4 : 2;
    // Magenta marks the transparent pixels of the overlay.
    const int packedKey = dev.PackColor(255, 0, 255);
    // Isolates a channel, moves it down to bit 0 and then up to the top of a byte. The low bits
    // stay 0: a 5-bit channel with a drop of 3 turns 31 into 248, not 255.
    auto expand = [&](uint32_t raw, uint8_t* bgr) {
        bgr[0] = static_cast<uint8_t>(((raw & dev.m_blueMask) >> dev.m_blueShift) << dev.m_blueDrop);
        bgr[1] = static_cast<uint8_t>(((raw & dev.m_greenMask) >> dev.m_greenShift) << dev.m_greenDrop);
        bgr[2] = static_cast<uint8_t>(((raw & dev.m_redMask) >> dev.m_redShift) << dev.m_redDrop);
    };
    // The overlay's bottom-right corner lies on the screen's; what lies left of or
    // above the screen is left out.
    const bool stamp = overlay && overlay->pixels && overlay->width > 0 && overlay->height > 0;
    // An overlay wider than the screen gives a negative ox: 1000 on 800 gives -200, so x = 0 reads
    // overlay column 200.
    const int ox = stamp ? w - overlay->width : w, oy = stamp ? h - overlay->height : h;
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = m_lockedBits + static_cast<size_t>(y) * m_lockedPitch;
        // A bottom-up picture puts screen row 0 last, as a BMP with a positive height expects.
        uint8_t* dst = out.data() + rowBytes * static_cast<size_t>(bottomUp ? h - 1 - y : y);
        for (int x = 0; x < w; ++x, src += bytes, dst += 3) {
            uint32_t raw = 0;
            // A 16-bit pixel fills only the low half of raw, so raw has to be cleared first.
            std::memcpy(&raw, src, bytes);
            if (stamp && x >= ox && y >= oy) {
                const uint32_t p = overlay->pixels[static_cast<size_t>(y - oy) * overlay->width + (x - ox)];
                const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                if (wide) {
                    // The top byte is masked off, so the key matches whatever alpha the overlay
                    // pixel carries.
                    if ((p & 0xFFFFFF) != 0xFF00FF) raw = p;
                } else {
                    const int packed = dev.PackColor(r, g, b);
                    // The comparison is made after packing, so a near-magenta colour that packs to
                    // the same value is transparent too.
                    if (packed != packedKey) raw = static_cast<uint32_t>(packed);
                }
            }
            if (wide) {
                dst[0] = static_cast<uint8_t>(raw);
                dst[1] = static_cast<uint8_t>(raw >> 8);
                dst[2] = static_cast<uint8_t>(raw >> 16);
            } else {
                expand(raw, dst);
            }
        }
    }
    UnlockRenderTarget();
    return true;
}

bool CRenderer::SaveScreenShotBmp(const char* path, const ScreenPicture* overlay) {
    const int w = g_3dDevice.m_width, h = g_3dDevice.m_height;
    const size_t rowBytes = RowBytes(w);
    std::vector<uint8_t> rows;
    if (!g_3dDevice.m_renderTarget || !WriteScreenRows(true, rowBytes, overlay, rows)) return false;
    tol::ByteWriter out;
    // The pixels start at 54, after a 14-byte file header and a 40-byte info header. At 800 x 600
    // the file size is 2400 * 600 + 54 = 1440054.
    out.bytes("BM", 2).u32(static_cast<uint32_t>(rowBytes * static_cast<size_t>(h) + 54)).u16(0).u16(0).u32(54);
    // The 24 zeros cover the remaining six fields, among them the compression, where 0 means plain
    // rows.
    out.u32(40).i32(w).i32(h).u16(1).u16(24).zeros(24);
    out.bytes(rows.data(), rows.size());
    return WriteWhole(path, out.data().data(), out.size());
}

bool CRenderer::SaveScreenShotJpg(const char* path, const ScreenPicture* overlay) {
    const int w = g_3dDevice.m_width, h = g_3dDevice.m_height;
    const size_t rowBytes = RowBytes(w);
    std::vector<uint8_t> rows;
    // JPEG rows run from the top down, hence false here where the BMP passes true.
    if (!g_3dDevice.m_renderTarget || !WriteScreenRows(false, rowBytes, overlay, rows)) return false;
    std::vector<uint8_t> jpeg;
    if (!tol::jpeg::WriteImage(rows.data(), w, h, rowBytes, tol::jpeg::ChannelOrder::BGR, kJpegQuality, jpeg))
        return false;
    return WriteWhole(path, jpeg.data(), jpeg.size());
}
