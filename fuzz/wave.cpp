// Sound file images: type detection, the wave header and the ADPCM decoder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/audio/wave_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tol::audio;
    const FileType type = GetFileType(data, size);
    WavInfo info;
    if (!GetWavInfo(data, size, info)) return 0;
    // The data chunk lies inside the image.
    if (info.data < data || info.data + info.dataSize > data + size) std::abort();
    if (type == FILETYPE_ADPCM_WAV || info.format == WAVE_FORMAT_IMA_ADPCM) {
        std::vector<uint8_t> wave;
        if (DecompressAdpcm(info, wave)) {
            WavInfo out;
            if (!GetWavInfo(wave.data(), wave.size(), out) || out.format != WAVE_FORMAT_PCM || out.bits != 16 ||
                out.channels != info.channels)
                std::abort();
        }
    }
    return 0;
}
