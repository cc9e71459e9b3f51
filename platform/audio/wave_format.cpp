/*
 * Recognises audio files by their content, reads the chunks of RIFF waves, unpacks 4-bit IMA ADPCM
 * to 16-bit PCM and puts a wave header on raw PCM. One chunk walk serves both the type check and
 * GetWavInfo, whose result is what DecompressAdpcm takes; that decodes block by block and hands
 * its samples to MakePcmWave. WavInfo.data points into the caller's image, so the image must stay
 * in memory until decoding is done. Nothing is kept between calls.
 */
#include "platform/audio/wave_format.h"

#include <algorithm>
#include <cstring>

#include "platform/base/byte_io.h"

namespace tol::audio {

// Indexed by the whole nibble. Bit 8 is only the sign, so the second half repeats the first.
const int8_t kImaIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
const int16_t kImaStepTable[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

namespace {

// Reads four bytes at p, so callers check the length first.
bool Tag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Chunks {
    bool fmt = false;
    bool data = false;
};

// Walks the chunks of a RIFF wave. A chunk that claims more bytes than the image
// holds ends the walk; the data chunk must lie wholly inside the image.
Chunks WalkWave(const uint8_t* file, size_t size, WavInfo& info) {
    Chunks found;
    ByteReader r(file, size);
    const uint8_t* head = nullptr;
    if (!r.view(4, head) || !Tag(head, "RIFF") || !r.skip(4) || !r.view(4, head) || !Tag(head, "WAVE")) return found;
    while (r.remaining() >= 8) {
        const uint8_t* id = nullptr;
        r.view(4, id);
        uint32_t chunkSize = r.u32();
        if (chunkSize > r.remaining()) break;
        // A reader limited to this chunk keeps the optional fields from running into the next one.
        ByteReader body(r.cursor(), chunkSize);
        if (Tag(id, "fmt ") && chunkSize >= 16) {
            info.format = body.u16();
            info.channels = body.u16();
            info.rate = body.u32();
            info.bytesPerSecond = body.u32();
            info.blockAlign = body.u16();
            info.bits = body.u16();
            uint16_t extra = 0;
            // A plain 16-byte fmt chunk ends before this count, so samplesPerBlock is left as it
            // was and the decoder falls back to the full block.
            if (body.u16(extra) && extra >= 2) info.samplesPerBlock = body.u16();
            found.fmt = true;
        } else if (Tag(id, "fact") && chunkSize >= 4) {
            info.factSamples = body.u32();
        } else if (Tag(id, "data") && !found.data) {
            // The first data chunk wins. The walk goes on after it, so a fmt or fact chunk placed
            // later is still read.
            info.data = r.cursor();
            info.dataSize = chunkSize;
            found.data = true;
        }
        r.skip(chunkSize);
        if (chunkSize & 1) r.skip(1);  // chunks are padded to even sizes
    }
    return found;
}

// Checks the 11 set sync bits, then reads version and layer from the second byte. Layers are
// numbered backwards: FF FB has layer bits 1, which is Layer III. Layer bits 0 are reserved.
FileType MpegFrameType(const uint8_t* p, size_t n) {
    if (n < 2 || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return FILETYPE_UNKNOWN;
    if (((p[1] >> 3) & 3) == 1) return FILETYPE_UNKNOWN;  // reserved version
    switch ((p[1] >> 1) & 3) {
    case 1: return FILETYPE_MPEG_L3_AUDIO;
    case 2: return FILETYPE_MPEG_L2_AUDIO;
    case 3: return FILETYPE_MPEG_L1_AUDIO;
    default: return FILETYPE_UNKNOWN;
    }
}

struct ImaChannel {
    int predictor = 0;
    int index = 0;

    // Adds the fractions of the step picked by the low three bits, then adapts the step. From
    // predictor 0 and index 0 (step 7), nibble 7 gives 0 + 1 + 3 + 7 = 11 and moves the index to 8
    // (step 16). The clamps keep the sample in 16 bits and the index inside the step table.
    int16_t Step(unsigned nibble) {
        int step = kImaStepTable[index];
        int diff = step >> 3;
        if (nibble & 1) diff += step >> 2;
        if (nibble & 2) diff += step >> 1;
        if (nibble & 4) diff += step;
        predictor += (nibble & 8) ? -diff : diff;
        predictor = std::clamp(predictor, -32768, 32767);
        index = std::clamp(index + kImaIndexTable[nibble & 15], 0, 88);
        return static_cast<int16_t>(predictor);
    }
};

}  // namespace

FileType GetFileType(const uint8_t* file, size_t size) {
    if (!file) return FILETYPE_UNKNOWN;
    if (size >= 12 && Tag(file, "RIFF") && Tag(file + 8, "WAVE")) {
        WavInfo info;
        // Only the fmt chunk is needed to name the type; a data chunk is not checked for here.
        if (!WalkWave(file, size, info).fmt) return FILETYPE_OTHER_WAV;
        switch (info.format) {
        case WAVE_FORMAT_PCM: return FILETYPE_PCM_WAV;
        case WAVE_FORMAT_IMA_ADPCM: return FILETYPE_ADPCM_WAV;
        case WAVE_FORMAT_MPEGLAYER3: return FILETYPE_MPEG_L3_AUDIO;
        default: return FILETYPE_OTHER_WAV;
        }
    }
    if (size >= 10 && std::memcmp(file, "ID3", 3) == 0) {
        // Syncsafe tag size; the first frame follows the tag.
        size_t tagSize = (size_t(file[6] & 0x7F) << 21) | (size_t(file[7] & 0x7F) << 14) |
                         (size_t(file[8] & 0x7F) << 7) | size_t(file[9] & 0x7F);
        // Skips the 10-byte tag header, the tag and a 10-byte footer if flagged. Size bytes 0, 0,
        // 2, 1 mean 2 * 128 + 1 = 257, so the frame is looked for at 267, or 277 with a footer.
        size_t at = 10 + tagSize + ((file[5] & 0x10) ? 10 : 0);
        if (at < size) {
            FileType t = MpegFrameType(file + at, size - at);
            if (t != FILETYPE_UNKNOWN) return t;
        }
        // With no frame header found right after the tag, the tag alone marks the file as MP3.
        return FILETYPE_MPEG_L3_AUDIO;
    }
    return MpegFrameType(file, size);
}

// True only if both fmt and data were found. On false, info may still be partly filled.
bool GetWavInfo(const uint8_t* file, size_t size, WavInfo& info) {
    info = WavInfo{};
    if (!file) return false;
    Chunks found = WalkWave(file, size, info);
    return found.fmt && found.data;
}

// On failure wave is left empty, as it is written only after all blocks have decoded.
bool DecompressAdpcm(const WavInfo& info, std::vector<uint8_t>& wave) {
    wave.clear();
    const unsigned ch = info.channels;
    if (info.format != WAVE_FORMAT_IMA_ADPCM || info.bits != 4 || (ch != 1 && ch != 2) || !info.data) return false;
    const size_t header = 4 * ch;
    // Also rules out a blockAlign of 0, which is divided by further down.
    if (info.blockAlign <= header) return false;
    // Stereo blocks carry 4-byte runs of each channel in turn.
    if (ch == 2 && (info.blockAlign - header) % 8 != 0) return false;
    // Two nibbles per byte, shared among the channels, plus the frame held in the header. Mono
    // blocks of 256 bytes give 252 * 2 + 1 = 505 frames, as do stereo blocks of 512.
    const size_t fullBlockFrames = (info.blockAlign - header) * 2 / ch + 1;
    size_t blockFrames = fullBlockFrames;
    if (info.samplesPerBlock) {
        if (info.samplesPerBlock > fullBlockFrames) return false;
        blockFrames = info.samplesPerBlock;
    }

    std::vector<int16_t> pcm;
    pcm.reserve((info.dataSize / info.blockAlign + 1) * blockFrames * ch);
    ByteReader r(info.data, info.dataSize);
    while (r.remaining() >= header) {
        // The last block may be cut short; it yields the frames it has. A tail smaller than a
        // header is dropped.
        const size_t blockSize = std::min<size_t>(info.blockAlign, r.remaining());
        ByteReader block(r.cursor(), blockSize);
        r.skip(blockSize);

        ImaChannel state[2];
        for (unsigned c = 0; c < ch; ++c) {
            state[c].predictor = block.i16();
            state[c].index = block.u8();
            block.skip(1);
            // Step looks the table up before it clamps, so a bad starting index must be caught
            // here.
            if (state[c].index > 88) return false;
        }
        // The header's predictor is itself the first frame.
        size_t frames = 1;
        for (unsigned c = 0; c < ch; ++c) pcm.push_back(static_cast<int16_t>(state[c].predictor));

        if (ch == 1) {
            uint8_t b = 0;
            while (frames < blockFrames && block.u8(b)) {
                pcm.push_back(state[0].Step(b & 0x0F));
                if (++frames < blockFrames) {
                    pcm.push_back(state[0].Step(b >> 4));
                    ++frames;
                }
            }
        } else {
            // Each 8-byte group holds 8 frames: 4 bytes of the left channel, then 4 of the right.
            const uint8_t* group = nullptr;
            while (frames < blockFrames && block.view(8, group)) {
                int16_t out[2][8];
                for (unsigned c = 0; c < 2; ++c)
                    for (unsigned i = 0; i < 4; ++i) {
                        uint8_t b = group[c * 4 + i];
                        out[c][2 * i] = state[c].Step(b & 0x0F);
                        out[c][2 * i + 1] = state[c].Step(b >> 4);
                    }
                // All 8 frames were decoded, but those past blockFrames are dropped. The next
                // block starts from its own header, so the extra steps carry nothing over.
                for (unsigned i = 0; i < 8 && frames < blockFrames; ++i, ++frames) {
                    pcm.push_back(out[0][i]);
                    pcm.push_back(out[1][i]);
                }
            }
        }
    }
    // The fact chunk counts frames per channel and trims the filler of the last block: two mono
    // blocks of 505 with a count of 1000 go from 1010 to 1000. A larger count is ignored.
    if (info.factSamples && info.factSamples < pcm.size() / ch) pcm.resize(size_t(info.factSamples) * ch);

    ByteWriter bytes;
    for (int16_t s : pcm) bytes.i16(s);
    wave = MakePcmWave(info.rate, static_cast<uint16_t>(ch), 16, bytes.data().data(), bytes.size());
    return true;
}

std::vector<uint8_t> MakePcmWave(uint32_t rate, uint16_t channels, uint16_t bits, const uint8_t* pcm, size_t size) {
    const uint16_t blockAlign = static_cast<uint16_t>(channels * ((bits + 7) / 8));
    ByteWriter w;
    // 36 is what follows the size field before the samples: 4 for WAVE, 24 for the fmt chunk, 8
    // for the data header. Five bytes of samples give 36 + 5 + 1 = 42, while the data chunk itself
    // says 5, since the pad byte is not part of its size.
    w.bytes("RIFF").u32(static_cast<uint32_t>(36 + size + (size & 1))).bytes("WAVE");
    w.bytes("fmt ")
        .u32(16)
        .u16(WAVE_FORMAT_PCM)
        .u16(channels)
        .u32(rate)
        .u32(rate * blockAlign)
        .u16(blockAlign)
        .u16(bits);
    w.bytes("data").u32(static_cast<uint32_t>(size));
    if (size) w.bytes(pcm, size);
    if (size & 1) w.u8(0);
    return std::move(w.data());
}

}  // namespace tol::audio
