/*
 * Builds wave files in memory as byte vectors, with a separate helper that puts any such vector on
 * disk. The PCM path writes a fixed header and then the samples. The ADPCM path goes through
 * EncodeBlocks, which yields the packed bytes and the samples a decoder rebuilds from them;
 * WriteImaAdpcmWave wraps the bytes in chunks, while ImaAdpcmRoundTrip returns the samples.
 * Encoder state lives inside one EncodeBlocks call, so calls do not affect each other.
 */
#include "tools/wave_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

#include "platform/audio/wave_format.h"
#include "platform/base/byte_io.h"

namespace tol::tools {

namespace {

// The encoder keeps the decoder's reconstruction, so both walk the same predictor.
struct Encoder {
    // The last reconstructed sample, not the last input, so quantising errors do not pile up.
    int predictor = 0;
    int index = 0;

    // Quantises the difference to a sign bit (8) and three magnitude bits worth step, step / 2 and
    // step / 4. With step 7, predictor 0 and sample 10: 10 >= 7 sets 4 and leaves 3, 3 >= 3 sets 2
    // and leaves 0, so the nibble is 6.
    uint8_t Encode(int sample) {
        const int step = tol::audio::kImaStepTable[index];
        int diff = sample - predictor;
        uint8_t nibble = 0;
        if (diff < 0) {
            nibble = 8;
            diff = -diff;
        }
        if (diff >= step) {
            nibble |= 4;
            diff -= step;
        }
        if (diff >= step / 2) {
            nibble |= 2;
            diff -= step / 2;
        }
        if (diff >= step / 4) nibble |= 1;
        // The change is rebuilt from the nibble alone, with the decoder's truncating shifts; using
        // the true difference would make the two drift apart. For step 7 and nibble 6 it is 0 + 7
        // + 3 = 10.
        int delta = step >> 3;
        if (nibble & 4) delta += step;
        if (nibble & 2) delta += step >> 1;
        if (nibble & 1) delta += step >> 2;
        // The clamp keeps the predictor in 16 bits, so the int16_t casts in EncodeBlocks lose
        // nothing.
        predictor = std::clamp(predictor + ((nibble & 8) ? -delta : delta), -32768, 32767);
        index = std::clamp(index + tol::audio::kImaIndexTable[nibble], 0, 88);
        return nibble;
    }
};

// Each channel's 4-byte block header carries one sample and every further byte two. Mono blocks of
// 256 bytes hold (256 - 4) * 2 + 1 = 505 frames, as do stereo blocks of 512. blockAlign must be at
// least 4 * channels, since the subtraction is unsigned.
size_t FramesPerBlock(uint16_t channels, uint16_t blockAlign) {
    return (blockAlign - 4u * channels) * 2u / channels + 1;
}

// Encodes every block; decoded receives what a decoder reconstructs.
std::vector<uint8_t> EncodeBlocks(uint16_t channels, uint16_t blockAlign, const std::vector<int16_t>& samples,
                                  std::vector<int16_t>& decoded) {
    const size_t frames = samples.size() / channels;
    const size_t perBlock = FramesPerBlock(channels, blockAlign);
    // One state per channel, so channels must be 1 or 2. The step index carries over from block to
    // block; only the predictor restarts.
    Encoder enc[2];
    ByteWriter out;
    decoded.clear();
    // Frames past the end read as silence, which lets the last block be encoded at full length.
    auto sampleAt = [&](size_t frame, unsigned c) -> int { return frame < frames ? samples[frame * channels + c] : 0; };
    for (size_t first = 0; first < frames; first += perBlock) {
        const size_t blockStart = out.size();
        for (unsigned c = 0; c < channels; ++c) {
            // The first sample of a block goes into its header unquantised, so each block can be
            // decoded from its own start.
            enc[c].predictor = sampleAt(first, c);
            out.i16(static_cast<int16_t>(enc[c].predictor)).u8(static_cast<uint8_t>(enc[c].index)).u8(0);
        }
        std::vector<int16_t> block[2];
        for (unsigned c = 0; c < channels; ++c) block[c].push_back(static_cast<int16_t>(enc[c].predictor));
        if (channels == 1) {
            // A mono block has an even number of samples after the header, so they pair up
            // exactly. The earlier sample takes the low nibble.
            for (size_t f = first + 1; f < first + perBlock; f += 2) {
                uint8_t lo = enc[0].Encode(sampleAt(f, 0));
                block[0].push_back(static_cast<int16_t>(enc[0].predictor));
                uint8_t hi = enc[0].Encode(sampleAt(f + 1, 0));
                block[0].push_back(static_cast<int16_t>(enc[0].predictor));
                out.u8(static_cast<uint8_t>(lo | (hi << 4)));
            }
        } else {
            // Stereo alternates four bytes (eight samples) of each channel. blockAlign must be a
            // multiple of 8 for the groups to end with the block: at 512 bytes, 504 frames make 63
            // groups.
            for (size_t f = first + 1; f < first + perBlock; f += 8)
                for (unsigned c = 0; c < 2; ++c)
                    for (size_t i = 0; i < 8; i += 2) {
                        uint8_t lo = enc[c].Encode(sampleAt(f + i, c));
                        block[c].push_back(static_cast<int16_t>(enc[c].predictor));
                        uint8_t hi = enc[c].Encode(sampleAt(f + i + 1, c));
                        block[c].push_back(static_cast<int16_t>(enc[c].predictor));
                        out.u8(static_cast<uint8_t>(lo | (hi << 4)));
                    }
        }
        out.zeros(blockAlign - (out.size() - blockStart));
        // Interleaves the channels again and leaves out the silence added to the last block, so
        // decoded has as many frames as the input.
        for (size_t f = 0; f < perBlock && first + f < frames; ++f)
            for (unsigned c = 0; c < channels; ++c) decoded.push_back(block[c][f]);
    }
    return std::move(out.data());
}

}  // namespace

// The wave starts at phase zero and a fractional last frame is dropped. At rate 8000 and 1000 Hz a
// cycle takes 8 frames, with the peak at i = 2. The amplitude must fit 16 bits, because the
// rounded value is narrowed.
std::vector<int16_t> ToneSamples(uint32_t rate, uint16_t channels, double hz, double seconds, int amplitude) {
    const size_t frames = static_cast<size_t>(rate * seconds);
    std::vector<int16_t> out;
    out.reserve(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate);
        for (unsigned c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(std::lround(v)));
    }
    return out;
}

std::vector<uint8_t> WritePcmWave(uint32_t rate, uint16_t channels, uint16_t bits,
                                  const std::vector<int16_t>& samples) {
    const uint16_t bytesPerSample = bits == 8 ? 1 : 2;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * bytesPerSample);
    ByteWriter w;
    // 36 counts "WAVE" (4), the fmt chunk (24) and the data chunk's header (8). The pad byte
    // counts here but not in the data chunk's own size: three 8-bit mono samples give 3 there and
    // 40 here.
    w.bytes("RIFF").u32(36 + dataSize + (dataSize & 1)).bytes("WAVE");
    w.bytes("fmt ").u32(16).u16(1).u16(channels).u32(rate).u32(rate * channels * bytesPerSample);
    w.u16(static_cast<uint16_t>(channels * bytesPerSample)).u16(bits);
    w.bytes("data").u32(dataSize);
    for (int16_t s : samples) {
        // The shift gives -128 .. 127 and the offset makes it unsigned: -32768 becomes 0, 0
        // becomes 128 and 32767 becomes 255.
        if (bits == 8)
            w.u8(static_cast<uint8_t>((s >> 8) + 128));
        else
            w.i16(s);
    }
    if (dataSize & 1) w.u8(0);
    return std::move(w.data());
}

std::vector<uint8_t> WriteImaAdpcmWave(uint32_t rate, uint16_t channels, uint16_t blockAlign,
                                       const std::vector<int16_t>& samples) {
    std::vector<int16_t> decoded;
    std::vector<uint8_t> data = EncodeBlocks(channels, blockAlign, samples, decoded);
    // Taken before padding, because the data chunk states its unpadded length while the RIFF size
    // includes the pad.
    const size_t dataSize = data.size();
    if (dataSize & 1) data.push_back(0);  // chunks are padded to even sizes
    const uint16_t perBlock = static_cast<uint16_t>(FramesPerBlock(channels, blockAlign));
    const uint32_t frames = static_cast<uint32_t>(samples.size() / channels);
    ByteWriter w;
    w.bytes("RIFF").u32(static_cast<uint32_t>(4 + (8 + 20) + (8 + 4) + 8 + data.size())).bytes("WAVE");
    w.bytes("fmt ").u32(20).u16(0x11).u16(channels).u32(rate);
    // Average bytes a second, multiplied in 64 bits so that high rates do not overflow. 22050 Hz
    // with blocks of 256 bytes and 505 frames gives 11177.
    w.u32(static_cast<uint32_t>(uint64_t(rate) * blockAlign / perBlock)).u16(blockAlign).u16(4);
    w.u16(2).u16(perBlock);
    // The true frame count lets a reader cut the silence that fills the last block.
    w.bytes("fact").u32(4).u32(frames);
    w.bytes("data").u32(static_cast<uint32_t>(dataSize)).bytes(data.data(), data.size());
    return std::move(w.data());
}

std::vector<int16_t> ImaAdpcmRoundTrip(uint16_t channels, uint16_t blockAlign, const std::vector<int16_t>& samples) {
    std::vector<int16_t> decoded;
    EncodeBlocks(channels, blockAlign, samples, decoded);
    return decoded;
}

bool WriteBytesToFile(const std::string& hostPath, const std::vector<uint8_t>& bytes) {
    // Replaces an existing file. If it cannot be opened the stream is already failed, the write
    // does nothing and the result is false.
    std::ofstream out(hostPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace tol::tools
