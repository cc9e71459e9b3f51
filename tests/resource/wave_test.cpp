/*
 * Writes small wave files into a game folder, loads them with CWave or plays them by name with
 * PlayWave, and reads from the recording audio backend what reached the sound layer. The fixture
 * selects that backend and saves the sound globals before each test. A test that plays anything
 * calls StartSound first, which sets the mode and starts g_soundMgr. Message boxes are collected
 * too, since a wave that cannot be decoded must stay silent without one, while a missing file
 * given to Load must raise one.
 */
#include "resource/wave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/file/res_mgr.h"
#include "platform/audio/recording.h"
#include "platform/audio/wave_format.h"
#include "render/sound_mgr.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/box_recorder.h"
#include "tests/support/restore_guard.h"
#include "tools/wave_writer.h"

namespace {

namespace audio = tol::audio;
using audio::Recording;

// One set of samples goes into both files, so the PCM and the ADPCM wave differ only in how they
// are stored.
const auto kTone = tol::tools::ToneSamples(11025, 1, 440, 0.05, 9000);
const auto kPcm = tol::tools::WritePcmWave(11025, 1, 16, kTone);
const auto kAdpcm = tol::tools::WriteImaAdpcmWave(11025, 1, 256, kTone);
// "버튼소리.wav" as the file system holds it (UTF-8).
const char kButtonSoundHostName[] = "\xEB\xB2\x84\xED\x8A\xBC\xEC\x86\x8C\xEB\xA6\xAC.wav";

class WaveTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(audio::SelectBackend(audio::BackendKind::Recording));
        Recording().Reset();
        // Saved before the two writes below, so the guard holds the values from before the test.
        restore.Save(g_isSoundOn, g_buttonSoundOnly, g_soundMode, g_soundOn, g_numSampleType);
        g_isSoundOn = 1;
        g_buttonSoundOnly = 0;
    }
    void TearDown() override {
        // Resources and sound manager are closed while the recording backend is still selected;
        // switching first would send their closing calls to a backend that never opened them.
        GetResMgr()->UnloadAll();
        g_soundMgr.Shutdown();
        audio::SelectBackend(audio::BackendKind::Sdl);
    }
    // Sets the globals before Startup runs. A failed ASSERT here leaves only this helper, so the
    // calling test would still go on.
    void StartSound(uint32_t mode) {
        g_soundMode = g_soundOn = mode;
        g_numSampleType = 2;
        ASSERT_TRUE(g_soundMgr.Startup());
    }
    // Walks the 2D or the 3D samples and keeps the file of those that were started. A sample
    // started twice gives one entry, so counts of plays are taken from the StartSample calls
    // instead.
    std::vector<std::vector<uint8_t>> PlayedFiles(bool is3d) {
        std::vector<std::vector<uint8_t>> out;
        for (auto h : Recording().Samples(is3d)) {
            auto s = Recording().Sample(h);
            if (s->starts) out.push_back(s->file);
        }
        return out;
    }

    tol::test::GameFolder m_game;
    tol::test::RestoreGuard restore;
    tol::test::BoxRecorder m_recorder;
    // Refers into m_recorder and so must be declared after it, as members are initialised in the
    // order of their declaration.
    std::vector<std::string>& m_boxes = m_recorder.boxes;
};

TEST_F(WaveTest, LoadKeepsOrDecodesByFileType) {
    std::vector<uint8_t> adpcmDecoded;
    audio::WavInfo info;
    ASSERT_TRUE(audio::GetWavInfo(kAdpcm.data(), kAdpcm.size(), info));
    // The expected bytes come from the audio layer's own decoder: this test checks that CWave
    // passes the result on, not that the decoding itself is right.
    ASSERT_TRUE(audio::DecompressAdpcm(info, adpcmDecoded));
    const std::vector<uint8_t> unknown = {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'};

    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::vector<uint8_t> data;
        int decoded;
    } cases[] = {
        {"pcm.wav", kPcm, kPcm, 0},
        {"adpcm.wav", kAdpcm, adpcmDecoded, 1},
        {"unknown.wav", unknown, unknown, 0},  // handed to the sound layer as it is
    };
    for (const Case& c : cases) {
        m_game.write(std::string("data/wav/") + c.name, c.file);
        CWave wave;
        ASSERT_TRUE(wave.Load((std::string("wav\\") + c.name).c_str())) << c.name;
        // For PCM the expected data is the whole file, header included, not just its samples.
        EXPECT_EQ(std::vector<uint8_t>(wave.GetData(), wave.GetData() + wave.GetSize()), c.data) << c.name;
        EXPECT_EQ(wave.IsDecoded(), c.decoded) << c.name;
        wave.Reset();
        wave.Reset();  // twice in a row: nothing left to free
        EXPECT_EQ(wave.GetData(), nullptr);
        EXPECT_EQ(wave.IsDecoded(), 0);
    }
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(WaveTest, AWaveThatDoesNotDecodeLoadsSilent) {
    auto truncated = kAdpcm;
    truncated.resize(truncated.size() - 40);  // the data chunk now claims more than is there
    m_game.write("data/wav/cut.wav", truncated);
    auto badStep = kAdpcm;
    audio::WavInfo info;
    ASSERT_TRUE(audio::GetWavInfo(badStep.data(), badStep.size(), info));
    // info.data points into badStep, so the subtraction gives the offset of the data chunk. Byte 2
    // of an IMA ADPCM block header is the step index, which may be at most 88, so 200 cannot be
    // decoded.
    badStep[info.data - badStep.data() + 2] = 200;  // the first block's step index
    m_game.write("data/wav/step.wav", badStep);
    const std::vector<uint8_t> mp3 = {0xFF, 0xFB, 0x90, 0x64, 0, 0, 0, 0};
    m_game.write("data/wav/mp3.wav", mp3);

    for (const char* name : {"wav\\cut.wav", "wav\\step.wav", "wav\\mp3.wav"}) {
        CWave wave;
        m_game.write("data/wav/pcm.wav", kPcm);
        // A good load first gives the wave a buffer; without it, the null check below would also
        // pass for a Load that leaves old data in place.
        ASSERT_TRUE(wave.Load("wav\\pcm.wav"));
        EXPECT_TRUE(wave.Load(name)) << name;
        EXPECT_EQ(wave.GetData(), nullptr) << name;  // nothing of the earlier load is left
        // A decoded flag of 1 does not promise data: after a failed decode GetData is null while
        // Load still returned true.
        EXPECT_EQ(wave.IsDecoded(), 1) << name;
    }
    EXPECT_TRUE(m_boxes.empty());

    // Played by name: no box claims the file is missing, and nothing sounds.
    StartSound(1);
    for (const char* name : {"cut.wav", "step.wav", "mp3.wav"}) {
        PlayWave(name, 0, 0, 0, 250, 40, 1.0f);
        // The second call covers asking again for a wave that has already failed to decode.
        PlayWave(name, 0, 0, 0, 250, 40, 1.0f);
    }
    EXPECT_EQ(Recording().CountCalls("StartSample"), 0);
    // front() is reached only when the expectation fails, that is, when there is a box to show.
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    GetResMgr()->UnloadAll();

    // With a decoder (the real layer has one) an MP3 inside a .wav loads decoded.
    Recording().SetAsiResult(kPcm);
    CWave wave;
    // The same file loaded silent above; only the decoder's result has changed.
    ASSERT_TRUE(wave.Load("wav\\mp3.wav"));
    EXPECT_EQ(wave.IsDecoded(), 1);
    EXPECT_EQ(wave.GetSize(), kPcm.size());
    // The 8 is the size of the mp3 bytes written above.
    EXPECT_EQ(Recording().Calls().back(), "DecompressAsi 8 wav");
}

TEST_F(WaveTest, AMissingFileIsReported) {
    CWave wave;
    EXPECT_FALSE(wave.Load("wav\\missing.wav"));
    EXPECT_EQ(m_boxes, std::vector<std::string>{"Error: Wave :: Cannot find File : wav\\missing.wav"});
}

TEST_F(WaveTest, PlayWavePlaysThroughTheSoundModesPath) {
    m_game.write("data/wav/hit.wav", kPcm);
    Recording().SetProviders({"Miles Fast 2D Positional Audio"});

    // 2D mode, even with a positional provider on the machine.
    StartSound(1);
    PlayWave("hit.wav", 80, 0, 0, 250, 40, 1.0f);
    ASSERT_EQ(PlayedFiles(false).size(), 1u);
    EXPECT_EQ(PlayedFiles(false)[0], kPcm);
    // At 80, between the near distance 40 and the far distance 250, the 2D path lowers the volume
    // itself.
    EXPECT_EQ(Recording().Sample(Recording().Samples(false)[0])->volume, 50);
    EXPECT_FALSE(Recording().ProviderOpen());
    PlayWave("hit.wav", 300, 0, 0, 250, 40, 1.0f);  // beyond the far distance
    // Still the one start of the first call: the sound at 300 was never started.
    EXPECT_EQ(Recording().CountCalls("StartSample"), 1);
    g_soundMgr.Shutdown();

    // 3D mode: the distances reach the provider as given.
    Recording().Reset();
    // Given again after the Reset and before StartSound, so that Startup can find the provider.
    Recording().SetProviders({"Miles Fast 2D Positional Audio"});
    StartSound(2);
    // The same 300 that was dropped in 2D mode is started here, which leaves the distance to the
    // provider. The capitals show that the file is found whatever the case of the name.
    PlayWave("HIT.WAV", 300, 0, 0, 250, 40, 1.0f);
    auto played = Recording().Samples(true);
    ASSERT_FALSE(played.empty());
    auto s = *Recording().Sample(played[0]);
    EXPECT_EQ(s.starts, 1);
    EXPECT_EQ(s.file, kPcm);
    EXPECT_EQ(s.maxDistance, 250);
    EXPECT_EQ(s.minDistance, 40);
}

TEST_F(WaveTest, PlayWaveGates) {
    m_game.write("data/wav/hit.wav", kPcm);
    // The button sound's file is there, so when the button case with a capital ending stays
    // silent, it is the name comparison that stopped it and not a missing file.
    m_game.write(std::string("data/wav/") + kButtonSoundHostName, kPcm);
    StartSound(1);
    struct Case {
        const char* what;
        uint32_t mode;
        int soundOn, buttonOnly;
        const char* name;
        bool plays;
    } cases[] = {
        {"sound on", 1, 1, 0, "hit.wav", true},
        {"effect sound off", 1, 0, 0, "hit.wav", false},
        {"no sound mode", 0, 1, 0, "hit.wav", false},
        {"button sound only, another sound", 1, 1, 1, "hit.wav", false},
        {"button sound only, the button", 1, 1, 1, kButtonSoundName, true},
        {"button sound only compares exactly", 1, 1, 1, "\xB9\xF6\xC6\xB0\xBC\xD2\xB8\xAE.WAV", false},
        {"a name that is not there", 1, 1, 0, "nothing.wav", false},
        {"a name of another type", 1, 1, 0, "hit.spr", false},
    };
    for (const Case& c : cases) {
        Recording().ClearCalls();
        // Only the globals change between cases and the sound manager stays started, so the cases
        // test what PlayWave reads at each call.
        g_soundMode = c.mode;
        g_isSoundOn = c.soundOn;
        g_buttonSoundOnly = c.buttonOnly;
        m_boxes.clear();
        PlayWave(c.name, 0, 0, 0, 250, 40, 1.0f);
        EXPECT_EQ(Recording().CountCalls("StartSample"), c.plays ? 1 : 0) << c.what;
        // Ends what this case started, so a sample still playing cannot affect the next case.
        for (auto h : Recording().Samples(false)) Recording().FinishSample(h);
    }
    g_soundMode = 1;
}

}  // namespace
