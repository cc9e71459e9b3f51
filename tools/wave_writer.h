// Writers of wave files for fixtures: PCM (8 or 16 bits) and IMA ADPCM, with a
// tone generator to fill them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tol::tools {

// A sine tone, interleaved for the channel count (every channel alike).
std::vector<int16_t> ToneSamples(uint32_t rate, uint16_t channels, double hz, double seconds, int amplitude);

// 16-bit samples are written as they are; 8-bit waves take the high byte as unsigned.
std::vector<uint8_t> WritePcmWave(uint32_t rate, uint16_t channels, uint16_t bits, const std::vector<int16_t>& samples);

// IMA ADPCM, 4 bits a sample, in blocks of blockAlign bytes (the last one padded),
// with the samples-per-block extension and a fact chunk of the true length.
std::vector<uint8_t> WriteImaAdpcmWave(uint32_t rate, uint16_t channels, uint16_t blockAlign,
                                       const std::vector<int16_t>& samples);

// The 16-bit samples an IMA ADPCM decoder must give back for what WriteImaAdpcmWave wrote.
std::vector<int16_t> ImaAdpcmRoundTrip(uint16_t channels, uint16_t blockAlign, const std::vector<int16_t>& samples);

bool WriteBytesToFile(const std::string& hostPath, const std::vector<uint8_t>& bytes);

}  // namespace tol::tools
