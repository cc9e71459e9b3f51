// The intro movie's header and frame index, read from any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/video/video.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tol::video;
    const size_t need = MovieHeaderSize(data, size);
    auto header = ReadMovieHeader(data, size, size);
    if (!header) return 0;
    // What was read lies inside the input and holds together.
    if (need == 0 || need > size || header->fileSize > size) std::abort();
    if (header->frameCount == 0 || header->frameOffsets.size() != header->frameCount) std::abort();
    if (header->keyFrames.size() != header->frameCount) std::abort();
    for (size_t i = 0; i < header->frameOffsets.size(); ++i) {
        if (header->frameOffsets[i] < need || header->frameOffsets[i] >= header->fileSize) std::abort();
        if (i > 0 && header->frameOffsets[i] <= header->frameOffsets[i - 1]) std::abort();
    }
    if (header->rateDividend == 0 || header->rateDivider == 0) std::abort();
    // The first frame never keeps start-up waiting beyond the limit.
    if (FrameDueMicroseconds(*header, 1) > uint64_t{kMaxFrameSeconds} * 1000000) std::abort();
    FrameDueMicroseconds(*header, header->frameCount);
    return 0;
}
