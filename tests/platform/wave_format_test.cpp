/*
 * Checks that wave files are recognised, parsed and, for IMA ADPCM, decoded to 16-bit PCM. Inputs
 * come either from the tools' wave writers or from two small helpers here that build a RIFF file
 * with chosen, possibly wrong, fields. The usual path is GetWavInfo on the file, DecompressAdpcm
 * into a new wave, then GetWavInfo on that wave to reach its samples. Decoded samples are compared
 * with the encoder's own reconstruction and with SDL's decoder. A WavInfo refers to bytes held
 * elsewhere, so the tests keep the file's vector alive while they use it.
 */
#include "platform/audio/wave_format.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/base/byte_io.h"
#include "tools/wave_writer.h"

namespace {

using namespace tol::audio;
using tol::ByteReader;
using tol::ByteWriter;

// Reads the data chunk as 16-bit samples, with the channels interleaved as stored, until fewer
// than two bytes are left. It does not look at the bit depth, so it suits 16-bit waves only.
std::vector<int16_t> PcmOf(const WavInfo& info) {
    std::vector<int16_t> out;
    ByteReader r(info.data, info.dataSize);
    int16_t s;
    while (r.i16(s)) out.push_back(s);
    return out;
}

// A RIFF wave with the given fmt body and data bytes.
std::vector<uint8_t> Riff(const std::vector<uint8_t>& fmt, const std::vector<uint8_t>& data, uint32_t dataClaim) {
    // dataClaim is written as the data chunk's size whatever data really holds, which lets a test
    // build a chunk that promises more than the file contains.
    ByteWriter w;
    w.bytes("RIFF").u32(0).bytes("WAVE");
    w.bytes("fmt ").u32(static_cast<uint32_t>(fmt.size())).bytes(fmt.data(), fmt.size());
    w.bytes("data").u32(dataClaim).bytes(data.data(), data.size());
    // The RIFF size at offset 4 is known only once everything is written. It excludes the 8 bytes
    // of the tag and the size field itself.
    w.patchU32(4, static_cast<uint32_t>(w.size() - 8));
    return w.data();
}

// Builds the 16-byte basic fmt body. A test that needs the samples-per-block extension appends it
// itself.
std::vector<uint8_t> Fmt(uint16_t tag, uint16_t channels, uint16_t blockAlign, uint16_t bits) {
    ByteWriter w;
    w.u16(tag).u16(channels).u32(22050).u32(22050 * blockAlign).u16(blockAlign).u16(bits);
    return w.data();
}

TEST(WaveFormat, AdpcmDecodesToWhatTheEncoderReconstructs) {
    // A mono block of 256 bytes has a 4-byte header holding one sample, then 252 bytes with two
    // samples each, so 505 samples. A tenth of a second at 22050 Hz is about 2205 samples, which
    // makes four full blocks and a partial fifth.
    struct Case {
        uint16_t channels, blockAlign;
        double seconds;
    } cases[] = {
        {1, 256, 0.1},   // several blocks, last one partial
        {2, 512, 0.1},   // stereo runs of 4 bytes per channel
        {1, 36, 0.002},  // tiny blocks
        {2, 16, 0.001},  // one group per block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " ch, block " << c.blockAlign);
        auto tone = tol::tools::ToneSamples(22050, c.channels, 440, c.seconds, 12000);
        auto file = tol::tools::WriteImaAdpcmWave(22050, c.channels, c.blockAlign, tone);
        ASSERT_EQ(GetFileType(file.data(), file.size()), FILETYPE_ADPCM_WAV);
        WavInfo info;
        ASSERT_TRUE(GetWavInfo(file.data(), file.size(), info));
        std::vector<uint8_t> wave;
        ASSERT_TRUE(DecompressAdpcm(info, wave));

        WavInfo out;
        // The decoder's output is a complete wave file, not bare samples, so it goes through the
        // same parser again.
        ASSERT_TRUE(GetWavInfo(wave.data(), wave.size(), out));
        EXPECT_EQ(GetFileType(wave.data(), wave.size()), FILETYPE_PCM_WAV);
        EXPECT_EQ(out.channels, c.channels);
        EXPECT_EQ(out.rate, 22050u);
        EXPECT_EQ(out.bits, 16);
        // IMA ADPCM loses detail, so the decoded samples cannot equal the tone. They are compared
        // with what the encoder itself expects a decoder to produce.
        EXPECT_EQ(PcmOf(out), tol::tools::ImaAdpcmRoundTrip(c.channels, c.blockAlign, tone));
        // The fact chunk trims the padding of the last block.
        EXPECT_EQ(out.dataSize, tone.size() * 2);
    }
}

// SDL's own wave loader decodes IMA ADPCM too: both must give the same samples.
TEST(WaveFormat, AdpcmDecodesAsSdlDecodesIt) {
    for (uint16_t channels : {1, 2}) {
        auto tone = tol::tools::ToneSamples(22050, channels, 523, 0.08, 15000);
        auto file = tol::tools::WriteImaAdpcmWave(22050, channels, 1024, tone);
        WavInfo info;
        std::vector<uint8_t> wave;
        ASSERT_TRUE(GetWavInfo(file.data(), file.size(), info));
        ASSERT_TRUE(DecompressAdpcm(info, wave));
        WavInfo ours;
        ASSERT_TRUE(GetWavInfo(wave.data(), wave.size(), ours));

        // SDL decodes the padding of the last block too; we stop at the fact chunk's length.
        SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "ignore");
        SDL_AudioSpec spec;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        ASSERT_TRUE(
            SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &spec, &buf, &len))
            << SDL_GetError();
        EXPECT_EQ(spec.channels, channels);
        EXPECT_EQ(spec.format, AUDIO_S16LSB);
        // Stops the test before the copy below could read past the end of SDL's buffer.
        ASSERT_GE(len, ours.dataSize);
        std::vector<uint8_t> sdl(buf, buf + ours.dataSize);
        SDL_FreeWAV(buf);
        EXPECT_EQ(std::vector<uint8_t>(ours.data, ours.data + ours.dataSize), sdl) << channels << " channels";
    }
}

TEST(WaveFormat, FileTypes) {
    auto pcm = tol::tools::WritePcmWave(11025, 1, 8, tol::tools::ToneSamples(11025, 1, 300, 0.01, 9000));
    const std::vector<uint8_t> someData(16, 0);
    // In an MPEG frame header, two bits of the second byte give the layer, which is all that
    // differs between 0xFB, 0xFD and 0xFF here. The ID3 tag in the first such case declares 2
    // bytes after its 10-byte header, so the frame is found at offset 12.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        FileType type;
    } cases[] = {
        {"pcm", pcm, FILETYPE_PCM_WAV},
        {"ms adpcm", Riff(Fmt(0x0002, 1, 256, 4), someData, 16), FILETYPE_OTHER_WAV},
        {"mp3 in riff", Riff(Fmt(0x0055, 1, 1, 0), someData, 16), FILETYPE_MPEG_L3_AUDIO},
        {"riff without fmt", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, FILETYPE_OTHER_WAV},
        {"mp3 frame", {0xFF, 0xFB, 0x90, 0x64}, FILETYPE_MPEG_L3_AUDIO},
        {"layer 2 frame", {0xFF, 0xFD, 0x90, 0x64}, FILETYPE_MPEG_L2_AUDIO},
        {"layer 1 frame", {0xFF, 0xFF, 0x90, 0x64}, FILETYPE_MPEG_L1_AUDIO},
        {"id3 then frame", {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 2, 0, 0, 0xFF, 0xFB}, FILETYPE_MPEG_L3_AUDIO},
        {"id3 alone", {'I', 'D', '3', 3, 0, 0, 0, 0, 0x7F, 0x7F}, FILETYPE_MPEG_L3_AUDIO},
        {"text", {'h', 'e', 'l', 'l', 'o'}, FILETYPE_UNKNOWN},
        {"empty", {}, FILETYPE_UNKNOWN},
    };
    for (const Case& c : cases) EXPECT_EQ(GetFileType(c.bytes.data(), c.bytes.size()), c.type) << c.what;
    // A null pointer is refused even when the length given with it is not zero.
    EXPECT_EQ(GetFileType(nullptr, 10), FILETYPE_UNKNOWN);
}

TEST(WaveFormat, MalformedWavesAreRefused) {
    std::vector<uint8_t> block(36, 0);  // mono block: header + 32 bytes
    WavInfo info;

    // A data chunk that claims more than the file holds.
    auto truncated = Riff(Fmt(0x11, 1, 36, 4), block, 1000);
    EXPECT_FALSE(GetWavInfo(truncated.data(), truncated.size(), info));
    EXPECT_EQ(GetFileType(truncated.data(), truncated.size()), FILETYPE_ADPCM_WAV);  // the type is still known

    struct Case {
        const char* what;
        std::vector<uint8_t> fmt;
        std::vector<uint8_t> data;
    } cases[] = {
        {"step index past the table", Fmt(0x11, 1, 36, 4),
         [] {
             // Byte 2 of a mono block header is the step index. The IMA step table has 89 entries,
             // so 88 is the last valid index and 89 the first bad one.
             std::vector<uint8_t> b(36, 0);
             b[2] = 89;
             return b;
         }()},
        {"block no larger than its header", Fmt(0x11, 1, 4, 4), block},
        {"three channels", Fmt(0x11, 3, 36, 4), block},
        {"eight bits", Fmt(0x11, 1, 36, 8), block},
        {"stereo block not in 8-byte runs", Fmt(0x11, 2, 20, 4), block},
    };
    for (const Case& c : cases) {
        auto file = Riff(c.fmt, c.data, static_cast<uint32_t>(c.data.size()));
        // Parsing has to succeed for these files: the refusal is expected from the decoder, which
        // checks the values against each other. A stereo block of 20 bytes, for example, leaves 12
        // after its two 4-byte headers, not a multiple of 8.
        ASSERT_TRUE(GetWavInfo(file.data(), file.size(), info)) << c.what;
        std::vector<uint8_t> wave;
        EXPECT_FALSE(DecompressAdpcm(info, wave)) << c.what;
    }

    // Samples per block beyond what the block holds.
    ByteWriter fmt;
    // The extension is its own size, 2, and then 100 samples per block. A mono block of 36 bytes
    // holds only 1 + 32 * 2 = 65.
    fmt.bytes(Fmt(0x11, 1, 36, 4).data(), 16).u16(2).u16(100);
    auto tooMany = Riff(fmt.data(), block, 36);
    ASSERT_TRUE(GetWavInfo(tooMany.data(), tooMany.size(), info));
    EXPECT_EQ(info.samplesPerBlock, 100);
    std::vector<uint8_t> wave;
    EXPECT_FALSE(DecompressAdpcm(info, wave));
}

TEST(WaveFormat, TruncatedLastBlockDecodesWhatIsThere) {
    auto tone = tol::tools::ToneSamples(22050, 1, 440, 0.05, 8000);
    auto file = tol::tools::WriteImaAdpcmWave(22050, 1, 256, tone);
    WavInfo info;
    ASSERT_TRUE(GetWavInfo(file.data(), file.size(), info));
    // Keep the first block and 10 bytes of the second (its header and 12 samples).
    info.dataSize = 256 + 10;
    // The fact count describes the whole tone, so it is cleared and the length follows from the
    // shortened data alone.
    info.factSamples = 0;
    std::vector<uint8_t> wave;
    ASSERT_TRUE(DecompressAdpcm(info, wave));
    WavInfo out;
    ASSERT_TRUE(GetWavInfo(wave.data(), wave.size(), out));
    const auto expected = tol::tools::ImaAdpcmRoundTrip(1, 256, tone);
    auto got = PcmOf(out);
    // The full block gives 505 samples. The 10 bytes left are a header with one sample and 6 bytes
    // with two each, so 518 in all.
    ASSERT_EQ(got.size(), 505u + 1 + 12);
    EXPECT_TRUE(std::equal(got.begin(), got.end(), expected.begin()));
}

}  // namespace
