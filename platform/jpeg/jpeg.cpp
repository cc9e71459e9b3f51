#include "platform/jpeg/jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jerror.h>
#include <jpeglib.h>

namespace tol::jpeg {

namespace {

// The library reports fatal errors through error_exit and must not return from it;
// we jump back to the call that set the handler. Only plain C objects live in the
// frames between setjmp and the jump, so nothing is left undestroyed.
struct ErrorTrap {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorTrap*>(cinfo->err)->jump, 1); }

// Warnings stay quiet, except the end of the data: the library would fill the missing
// rows with grey and call the picture good.
void OnMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) OnError(cinfo);
}

void OnOutput(j_common_ptr) {}

// A progressive stream may repeat scans without end; each one walks the whole image.
constexpr int kMaxScans = 100;
// Whole-image buffers of progressive streams beyond this fail instead of allocating.
constexpr long kMaxMemory = 512L << 20;

void OnProgress(j_common_ptr cinfo) {
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        OnError(cinfo);
}

void InitTrap(ErrorTrap& trap) {
    jpeg_std_error(&trap.mgr);
    trap.mgr.error_exit = OnError;
    trap.mgr.emit_message = OnMessage;
    trap.mgr.output_message = OnOutput;
}

J_COLOR_SPACE ColorSpace(ChannelOrder order) { return order == ChannelOrder::BGR ? JCS_EXT_BGR : JCS_EXT_RGB; }

bool SizeFits(size_t size) { return size > 0 && size <= static_cast<size_t>(static_cast<unsigned long>(-1)); }

// Where the whole image goes; null for the header alone.
struct Target {
    ChannelOrder order;
    int width;
    int height;
    size_t rowBytes;
    uint8_t* out;
};

bool Decode(const void* data, size_t size, ImageInfo& info, const Target* target) {
    jpeg_decompress_struct cinfo;
    jpeg_progress_mgr progress;
    ErrorTrap trap;
    InitTrap(trap);
    cinfo.err = &trap.mgr;
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kMaxMemory;
    progress.progress_monitor = OnProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) OnError(reinterpret_cast<j_common_ptr>(&cinfo));
    info.width = static_cast<int>(cinfo.image_width);
    info.height = static_cast<int>(cinfo.image_height);
    info.components = cinfo.num_components;
    if (target) {
        cinfo.out_color_space = ColorSpace(target->order);
        cinfo.out_color_components = 3;
        jpeg_start_decompress(&cinfo);
        if (cinfo.output_width != static_cast<JDIMENSION>(target->width) ||
            cinfo.output_height != static_cast<JDIMENSION>(target->height) || cinfo.output_components != 3)
            OnError(reinterpret_cast<j_common_ptr>(&cinfo));
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = target->out + static_cast<size_t>(cinfo.output_scanline) * target->rowBytes;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
    }
    // What follows the last row is not looked at.
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

bool ReadInfo(const void* data, size_t size, ImageInfo& info) {
    return data && SizeFits(size) && Decode(data, size, info, nullptr);
}

bool ReadImage(const void* data, size_t size, ChannelOrder order, int width, int height, size_t rowBytes, uint8_t* out,
               size_t outSize) {
    if (!data || !SizeFits(size) || !out || width <= 0 || height <= 0) return false;
    const size_t lineBytes = static_cast<size_t>(width) * 3;
    if (rowBytes < lineBytes) return false;
    if (outSize < lineBytes || (outSize - lineBytes) / rowBytes < static_cast<size_t>(height - 1)) return false;
    const Target target{order, width, height, rowBytes, out};
    ImageInfo info;
    return Decode(data, size, info, &target);
}

namespace {

// The stream goes into a buffer the library allocates and grows; *buffer is freed by
// the caller whatever the outcome.
bool Encode(const uint8_t* pixels, int width, int height, size_t rowBytes, ChannelOrder order, int quality,
            unsigned char** buffer, unsigned long* length) {
    jpeg_compress_struct cinfo;
    ErrorTrap trap;
    InitTrap(trap);
    cinfo.err = &trap.mgr;
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, buffer, length);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = ColorSpace(order);
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The library takes non-const rows but only reads them.
        JSAMPROW row = const_cast<uint8_t*>(pixels) + static_cast<size_t>(cinfo.next_scanline) * rowBytes;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

bool WriteImage(const uint8_t* pixels, int width, int height, size_t rowBytes, ChannelOrder order, int quality,
                std::vector<uint8_t>& out) {
    out.clear();
    if (!pixels || width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) return false;
    if (rowBytes < static_cast<size_t>(width) * 3) return false;
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    const bool ok = Encode(pixels, width, height, rowBytes, order, quality, &buffer, &length);
    if (ok && buffer) out.assign(buffer, buffer + length);
    std::free(buffer);
    return ok && !out.empty();
}

}  // namespace tol::jpeg
