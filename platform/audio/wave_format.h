// Sound file images in memory: type detection, the wave header, and decoding of
// IMA ADPCM waves to PCM. Every reader here is bounds-checked; a malformed image
// gives Unknown / false, never a read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tol::audio {

// Kinds of sound file image (numbers as the client compares them).
enum FileType : int {
    FILETYPE_UNKNOWN = 0,
    FILETYPE_PCM_WAV = 1,
    FILETYPE_ADPCM_WAV = 2,  // IMA ADPCM in a RIFF wave
    FILETYPE_OTHER_WAV = 3,  // a RIFF wave in any other encoding
    FILETYPE_MPEG_L1_AUDIO = 11,
    FILETYPE_MPEG_L2_AUDIO = 12,
    FILETYPE_MPEG_L3_AUDIO = 13,  // raw MP3, or MP3 inside a RIFF wave
};

enum : uint16_t {
    WAVE_FORMAT_PCM = 0x0001,
    WAVE_FORMAT_IMA_ADPCM = 0x0011,
    WAVE_FORMAT_MPEGLAYER3 = 0x0055,
};

FileType GetFileType(const uint8_t* file, size_t size);

// The fmt and data chunks of a RIFF wave.
struct WavInfo {
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
    uint16_t samplesPerBlock = 0;  // ADPCM: from the fmt extension
    uint32_t factSamples = 0;      // sample frames named by a fact chunk; 0 without one
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
};

// False when the image is not a RIFF wave with a fmt and a data chunk that lie
// wholly inside it.
bool GetWavInfo(const uint8_t* file, size_t size, WavInfo& info);

// The IMA ADPCM step sizes, and the step index change of each 4-bit code.
extern const int16_t kImaStepTable[89];
extern const int8_t kImaIndexTable[16];

// IMA ADPCM (mono or stereo) to a 16-bit PCM wave file image.
bool DecompressAdpcm(const WavInfo& info, std::vector<uint8_t>& wave);

// A PCM wave file image around the given sample bytes.
std::vector<uint8_t> MakePcmWave(uint32_t rate, uint16_t channels, uint16_t bits, const uint8_t* pcm, size_t size);

}  // namespace tol::audio
