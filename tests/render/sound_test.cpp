/*
 * Drives CSoundMgr through two fixtures and checks the frame timer on a fake clock. SoundTest puts
 * the recording layer under the manager, so a test can stage a refusal or a finished sound and
 * then read back the handles, volumes and call log. SdlSoundTest runs the same manager over the
 * real mixer with a dummy device, where sounds end only as time passes. Both fixtures copy
 * settings into globals and then call Startup, so game files and staged answers must be in place
 * before Start. The recording layer is shared between tests and is cleared by Reset.
 */
#include "render/sound_mgr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "platform/audio/recording.h"
#include "platform/audio/wave_format.h"
#include "platform/os/clock.h"
#include "platform/os/game_path.h"
#include "render/frame_timer.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/restore_guard.h"
#include "tools/wave_writer.h"

namespace {

namespace audio = tol::audio;
using audio::Recording;

// 50 ms of a 440 Hz tone, mono, 16 bit at 22050 Hz. It is short because the mixer tests wait in
// real time for it to run out.
const std::vector<uint8_t> kWave =
    tol::tools::WritePcmWave(22050, 1, 16, tol::tools::ToneSamples(22050, 1, 440, 0.05, 8000));

// An aggregate filled by position: Start({2}) changes only the mode and keeps the other defaults.
// The default numSampleType of 2 gives 16 handles, a number that several tests count on.
struct SoundSettings {
    int mode = 1;
    int numSampleType = 2;
    int rateType = 0;
    int bitsType = 0;
    int speakerType = 0;
};

// The members are destroyed in reverse order: first the manager, then the guard over the saved
// globals, then the temporary folder.
class SoundTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(audio::SelectBackend(audio::BackendKind::Recording));
        Recording().Reset();
        // Has to come before Start, which overwrites these globals.
        restore.Save(g_soundMode, g_soundOn, g_numSampleType, g_digitalRateType, g_digitalBitsType, g_speakerType,
                     g_providerName);
        tol::os::SetGameFolder(m_dir.path());
        mgr = std::make_unique<CSoundMgr>();
    }
    void TearDown() override {
        // Runs while the recording layer is still selected, so the manager gives its handles back
        // to the layer they came from. Some tests have already called Shutdown, and others never
        // started, so it must accept both.
        mgr->Shutdown();
        audio::SelectBackend(audio::BackendKind::Sdl);
    }
    bool Start(const SoundSettings& s = {}) {
        tol::os::InvalidateGamePathCache();  // the test wrote its files before
        g_soundMode = s.mode;
        // The mode doubles as the on switch, since both modes used here are nonzero.
        g_soundOn = s.mode;
        g_numSampleType = s.numSampleType;
        g_digitalRateType = s.rateType;
        g_digitalBitsType = s.bitsType;
        g_speakerType = s.speakerType;
        return mgr->Startup();
    }
    // Plays kWave with a far distance of 250 and a near distance of 40. The result tells whether
    // the sound was started or dropped.
    bool Play2d(float x, float y, float z, float factor = 1.0f) {
        return mgr->PlaySample2d(kWave.data(), kWave.size(), x, y, z, 250, 40, factor);
    }
    // The volume the last started 2D sample got.
    int LastVolume() {
        // The start count belongs to a handle, not to the whole layer, so the highest count marks
        // the latest sound only while successive sounds reuse one handle. The result is -1 if
        // nothing was ever started.
        int volume = -1, starts = 0;
        for (auto h : Recording().Samples(false)) {
            auto s = Recording().Sample(h);
            if (s->starts > starts) {
                starts = s->starts;
                volume = s->volume;
            }
            // Frees the handle so that the next play can take it again, which keeps the start
            // counts telling.
            Recording().FinishSample(h);
        }
        return volume;
    }

    tol::test::TempDir m_dir;
    tol::test::RestoreGuard restore;
    std::unique_ptr<CSoundMgr> mgr;
};

// The table shows how the settings map. Sample types 0, 1 and 2 give 48, 32 and 16 handles, and
// rate types 0, 1 and 2 give 22050, 11025 and 8000 Hz. Values out of range act like the last
// choice: 7, 9 and 3 end as 16 handles, 8000 Hz and 8 bit. Mode 2 opens the driver in stereo.
TEST_F(SoundTest, StartupTakesTheRegistrySettings) {
    struct Case {
        SoundSettings settings;
        int handles, rate, bits, channels;
    } cases[] = {
        {{1, 0, 0, 0}, 48, 22050, 16, 1}, {{1, 1, 1, 1}, 32, 11025, 8, 1}, {{1, 2, 2, 0}, 16, 8000, 16, 1},
        {{1, 7, 9, 3}, 16, 8000, 8, 1},   {{2, 0, 0, 0}, 0, 22050, 16, 2},  // 3D mode without the provider: no 2D handles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "numsample " << c.settings.numSampleType << " mode " << c.settings.mode);
        Recording().Reset();
        // A fresh manager for each row, so nothing carries over from the one that was shut down
        // before it.
        mgr = std::make_unique<CSoundMgr>();
        ASSERT_TRUE(Start(c.settings));
        auto driver = Recording().Driver();
        EXPECT_TRUE(driver.open);
        EXPECT_EQ(driver.rate, c.rate);
        EXPECT_EQ(driver.bits, c.bits);
        EXPECT_EQ(driver.channels, c.channels);
        EXPECT_EQ(Recording().Samples(false).size(), size_t(c.handles));
        mgr->Shutdown();
        EXPECT_FALSE(Recording().Driver().open);
        EXPECT_TRUE(Recording().Samples(false).empty());
        EXPECT_FALSE(audio::IsStarted());
    }
}

TEST_F(SoundTest, StartupFailsWithoutADriverAndStopsAllocatingAtTheFirstRefusal) {
    Recording().SetDriverFails(true);
    EXPECT_FALSE(Start());
    // Shutdown must also cope with a manager whose Startup failed.
    mgr->Shutdown();

    Recording().Reset();
    mgr = std::make_unique<CSoundMgr>();
    // Five of the 16 requested handles are granted and the sixth call is refused. Startup still
    // succeeds with the five it has, and the count of 6 calls proves that it did not go on asking
    // for the remaining ten.
    Recording().SetSampleLimit(5);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Recording().Samples(false).size(), 5u);
    EXPECT_EQ(Recording().CountCalls("AllocateSample"), 6);
}

// The expected volume is effect volume × near distance / distance × factor, cut to a whole number.
// At distance 100 that is 100 × 40 / 100 = 40; at 80 with volume 127 it is 63.5, so 63. Inside the
// near distance the ratio stays at 1, and from 250 on the sound is not played.
TEST_F(SoundTest, DistanceDecidesWhetherAndHowLoud) {
    ASSERT_TRUE(Start());
    struct Case {
        float x, y, z, factor;
        int effectVolume;
        bool played;
        int volume;
    } cases[] = {
        {250, 0, 0, 1, 100, false, 0},    // at the far distance: silent
        {0, 0, 300, 1, 100, false, 0},    // beyond it
        {40, 0, 0, 1, 100, true, 100},    // at the near distance: full volume
        {10, 5, 5, 1, 100, true, 100},    // inside it
        {80, 0, 0, 1, 100, true, 50},     // twice as far: half
        {0, 48, 64, 1, 100, true, 50},    // height counts too (distance 80)
        {80, 0, 0, 1, 127, true, 63},     // truncated
        {40, 0, 0, 0.5f, 100, true, 50},  // the volume factor
        {100, 0, 0, 1, 100, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
        mgr->SetEffectVolume(c.effectVolume);
        EXPECT_EQ(Play2d(c.x, c.y, c.z, c.factor), c.played);
        // A dropped sound starts no handle, so there is no volume to read for it.
        if (c.played) {
            EXPECT_EQ(LastVolume(), c.volume);
        }
    }
}

TEST_F(SoundTest, ASoundIsDroppedWhileEveryHandleIsBusy) {
    ASSERT_TRUE(Start());
    // Nothing finishes by itself in the recording layer, so 16 plays occupy the 16 handles and the
    // next one is dropped.
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(Play2d(0, 0, 0)) << i;
    EXPECT_FALSE(Play2d(0, 0, 0));
    auto handles = Recording().Samples(false);
    // Handle 7 is now the only free one, so the next sound must land there. Its second start
    // proves that the manager reuses finished handles.
    Recording().FinishSample(handles[7]);
    EXPECT_TRUE(Play2d(0, 0, 0));
    EXPECT_EQ(Recording().Sample(handles[7])->starts, 2);
    EXPECT_FALSE(Play2d(0, 0, 0));

    mgr->StopAllSamples();
    // Ending the samples frees the handles, so playing works again straight away.
    EXPECT_EQ(Recording().CountCalls("EndSample"), 16);
    EXPECT_TRUE(Play2d(0, 0, 0));
}

// Covers two refusals: no data, and data that the layer rejects. The final count shows that
// neither went as far as starting a sample.
TEST_F(SoundTest, AWaveTheLayerRefusesIsNotPlayed) {
    ASSERT_TRUE(Start());
    EXPECT_FALSE(mgr->PlaySample2d(nullptr, 0, 0, 0, 0, 250, 40, 1.0f));
    Recording().SetSampleFileFails(true);
    EXPECT_FALSE(Play2d(0, 0, 0));
    EXPECT_EQ(Recording().CountCalls("StartSample"), 0);
}

// The volumes are kept within 0 to 127. No Start is needed, because the manager holds the values
// itself, without a driver.
TEST_F(SoundTest, VolumeSettersClamp) {
    struct Case {
        int in, out;
    } cases[] = {{200, 127}, {-5, 0}, {127, 127}, {0, 0}, {64, 64}};
    for (const Case& c : cases) {
        mgr->SetEffectVolume(c.in);
        EXPECT_EQ(mgr->GetEffectVolume(), c.out);
        mgr->Set3dVolume(c.in);
        EXPECT_EQ(mgr->Get3dVolume(), c.out);
        mgr->SetStreamVolume(c.in);
        EXPECT_EQ(mgr->GetStreamVolume(), c.out);
    }
}

TEST_F(SoundTest, MusicStreamPlaysOnceAndIsNotRestartedBySameName) {
    // Written before Start, which clears the path cache. The file is stored as BGM/01.mp3 but
    // asked for as bgm\01.mp3, so the lookup has to bridge both letter case and separator.
    m_dir.write("BGM/01.mp3");
    m_dir.write("BGM/02.mp3");
    ASSERT_TRUE(Start());
    // Set while no stream is open; the value must be remembered and applied to the stream opened
    // next.
    mgr->SetStreamVolume(90);
    mgr->PlayStream("bgm\\01.mp3", 0);
    auto streams = Recording().OpenStreams();
    ASSERT_EQ(streams.size(), 1u);
    // A copy of the state at this moment. Later checks ask the layer again, because this copy does
    // not follow changes.
    auto s = *Recording().Stream(streams[0]);
    EXPECT_EQ(s.path, m_dir / "BGM/01.mp3");
    EXPECT_EQ(s.volume, 90);
    EXPECT_EQ(s.loops, 0);
    EXPECT_EQ(s.starts, 1);
    EXPECT_FALSE(mgr->IsStreamDone());

    // With an empty log, a single layer call made by the repeated PlayStream would show.
    Recording().ClearCalls();
    mgr->PlayStream("bgm\\01.mp3", 0);
    EXPECT_TRUE(Recording().Calls().empty());
    EXPECT_EQ(Recording().Stream(streams[0])->starts, 1);

    // The name is compared as given: another spelling is another stream.
    mgr->PlayStream("BGM\\01.mp3", 0);
    // The record of a closed stream stays readable through its old handle. Together with the next
    // check it shows that the old stream is closed when the new one opens, so there is one stream
    // at a time.
    EXPECT_FALSE(Recording().Stream(streams[0])->open);
    ASSERT_EQ(Recording().OpenStreams().size(), 1u);

    mgr->PlayStream("bgm\\02.mp3", 1);
    streams = Recording().OpenStreams();
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(Recording().Stream(streams[0])->path, m_dir / "BGM/02.mp3");
    EXPECT_EQ(mgr->MusicName(), "bgm\\02.mp3");

    mgr->SetStreamVolume(30);
    EXPECT_EQ(Recording().Stream(streams[0])->volume, 30);
    mgr->PauseStream(true);
    EXPECT_TRUE(Recording().Stream(streams[0])->paused);
    mgr->PauseStream(false);
    EXPECT_FALSE(Recording().Stream(streams[0])->paused);

    // A stream that has run out is done but still open, and it keeps its name until StopStream.
    Recording().FinishStream(streams[0]);
    EXPECT_TRUE(mgr->IsStreamDone());

    mgr->StopStream();
    EXPECT_TRUE(Recording().OpenStreams().empty());
    EXPECT_EQ(mgr->MusicName(), "");
    // Done means that an open stream has ended; with no stream the answer is false.
    EXPECT_FALSE(mgr->IsStreamDone());
    mgr->PlayStream("bgm\\02.mp3", 1);  // stopped: the same name plays again
    EXPECT_EQ(Recording().OpenStreams().size(), 1u);
}

TEST_F(SoundTest, MusicStaysSilentWhenSoundIsOffOrTheFileIsRefused) {
    m_dir.write("BGM/01.mp3");
    ASSERT_TRUE(Start());
    // With sound off, PlayStream leaves before it notes the name. That differs from the refused
    // files below, whose names are kept.
    g_soundOn = 0;
    mgr->PlayStream("bgm\\01.mp3", 0);
    EXPECT_EQ(Recording().CountCalls("OpenStream"), 0);
    EXPECT_EQ(mgr->MusicName(), "");
    g_soundOn = 1;

    // Missing, or outside the game folder: no stream, and the name is kept.
    for (const char* name : {"bgm\\missing.mp3", "..\\outside.mp3", "/etc/passwd"}) {
        mgr->PlayStream(name, 0);
        EXPECT_EQ(Recording().CountCalls("OpenStream"), 0) << name;
        EXPECT_EQ(mgr->MusicName(), name);
        EXPECT_FALSE(mgr->IsStreamDone());
        // With a name but no stream, pausing and setting the volume must not reach the layer.
        mgr->PauseStream(true);
        mgr->SetStreamVolume(10);
    }
    EXPECT_EQ(Recording().CountCalls("PauseStream"), 0);
}

TEST_F(SoundTest, ThreeDModeWithoutTheProviderStartsAndDropsEverySound) {
    // The second name differs from the wanted one only in letter case, so the comparison is exact
    // and finds no provider.
    Recording().SetProviders({"Some Other Provider", "Miles Fast 2D positional audio"});
    // Startup replaces this value with its fixed name. The fixture's guard puts the global back
    // afterwards.
    g_providerName = "from the registry";
    ASSERT_TRUE(Start({2}));
    EXPECT_EQ(g_providerName, "Miles Fast 2D Positional Audio");
    EXPECT_FALSE(Recording().ProviderOpen());
    EXPECT_EQ(mgr->Provider(), 0u);
    EXPECT_TRUE(Recording().Samples(false).empty());
    EXPECT_TRUE(Recording().Samples(true).empty());
    // With neither 2D nor 3D handles, both kinds of play return false before any wave data is
    // handed to the layer.
    EXPECT_FALSE(mgr->PlaySample3d(kWave.data(), kWave.size(), 0, 0, 0, 250, 40, 1.0f));
    EXPECT_FALSE(Play2d(0, 0, 0));
    mgr->SetRoomType(3);
    mgr->SetListenerOrientation(90);
    EXPECT_EQ(Recording().CountCalls("SetSampleFile") + Recording().CountCalls("Set3dSampleFile"), 0);
    EXPECT_EQ(Recording().CountCalls("RoomType3d"), 0);
}

TEST_F(SoundTest, ThreeDModeOpensTheNamedProvider) {
    Recording().SetProviders({"Another", "Miles Fast 2D Positional Audio"});
    // Lets the provider answer the question about its speaker setting. Without such an answer
    // Startup does not write the setting, as the test of startup failures shows.
    Recording().SetSpeakerTypeAnswer(0);
    ASSERT_TRUE(Start({2, 1, 0, 0, 3}));
    EXPECT_TRUE(Recording().ProviderOpen());
    EXPECT_EQ(Recording().SpeakerType(), 3);
    EXPECT_TRUE(Recording().Listener().has_value());
    EXPECT_EQ(Recording().Samples(true).size(), 32u);
    EXPECT_TRUE(Recording().Samples(false).empty());

    mgr->Set3dVolume(120);
    ASSERT_TRUE(mgr->PlaySample3d(kWave.data(), kWave.size(), 30, -2, 50, 250, 40, 0.5f));
    auto handles = Recording().Samples(true);
    auto s = *Recording().Sample(handles[0]);
    EXPECT_EQ(s.status, audio::SMP_PLAYING);
    // 120 × 0.5 = 60. The sound lies about 58 units away, beyond the near distance of 40, yet the
    // volume is not reduced: in 3D only the factor is applied and distance is left to the
    // provider.
    EXPECT_EQ(s.volume, 60);
    EXPECT_EQ(s.position[0], 30);
    EXPECT_EQ(s.position[2], 50);
    // The facing is the position negated, so the sound points back at the origin.
    EXPECT_EQ(s.face[0], -30);
    EXPECT_EQ(s.face[1], 2);
    EXPECT_EQ(s.face[2], -50);
    EXPECT_EQ(s.up[1], 1);
    EXPECT_EQ(s.maxDistance, 250);
    EXPECT_EQ(s.minDistance, 40);
    EXPECT_EQ(s.effectsLevel, 0);
    EXPECT_EQ(s.file, kWave);
    // Beyond the far distance too: the provider attenuates, nothing is dropped here.
    EXPECT_TRUE(mgr->PlaySample3d(kWave.data(), kWave.size(), 900, 0, 0, 250, 40, 1.0f));
    // The first sound is still playing, so this one goes to the second handle.
    EXPECT_EQ(Recording().Sample(handles[1])->volume, 120);

    mgr->StopAllSamples();
    // Every 3D handle is ended, not just the two that were playing.
    EXPECT_EQ(Recording().CountCalls("End3dSample"), 32);

    mgr->Shutdown();
    EXPECT_FALSE(Recording().ProviderOpen());
    EXPECT_FALSE(Recording().Listener().has_value());
    EXPECT_TRUE(Recording().Samples(true).empty());
}

// A provider that does not open, even because it is open already, and a listener that cannot be
// created both make Startup fail. Finding no provider at all does not.
TEST_F(SoundTest, ThreeDStartupFailures) {
    Recording().SetProviders({"Miles Fast 2D Positional Audio"});
    Recording().SetProviderOpenResult(audio::M3D_ALREADY_OPEN);
    EXPECT_FALSE(Start({2}));
    mgr->Shutdown();

    Recording().Reset();
    mgr = std::make_unique<CSoundMgr>();
    Recording().SetProviders({"Miles Fast 2D Positional Audio"});
    Recording().SetListenerFails(true);
    EXPECT_FALSE(Start({2}));
    mgr->Shutdown();

    // No speaker setting in the provider: it is left alone.
    Recording().Reset();
    mgr = std::make_unique<CSoundMgr>();
    Recording().SetProviders({"Miles Fast 2D Positional Audio"});
    ASSERT_TRUE(Start({2, 2, 0, 0, 3}));
    EXPECT_EQ(Recording().CountCalls("SetSpeakerType3d"), 0);
}

// The yaw is in degrees and gives the facing (sin, 0, cos), so 0 looks along +z and 90 along +x.
// Negative angles and those past a full turn wrap. 450.5 must give exactly the result for 90: the
// fraction is dropped, since the cosine of 90.5 degrees is about -0.009, far outside the
// tolerance.
TEST_F(SoundTest, ListenerOrientationAndRooms) {
    Recording().SetProviders({"Miles Fast 2D Positional Audio"});
    ASSERT_TRUE(Start({2}));
    struct Case {
        float yaw, x, z;
    } cases[] = {{180, 0, -1}, {90, 1, 0}, {0, 0, 1}, {270, -1, 0}, {-90, -1, 0}, {450.5f, 1, 0}};
    for (const Case& c : cases) {
        mgr->SetListenerOrientation(c.yaw);
        auto l = *Recording().Listener();
        EXPECT_NEAR(l.face[0], c.x, 1e-5) << c.yaw;
        EXPECT_NEAR(l.face[1], 0, 1e-6) << c.yaw;
        EXPECT_NEAR(l.face[2], c.z, 1e-5) << c.yaw;
        EXPECT_EQ(l.up[1], 1);
    }

    mgr->SetRoomType(4);
    // The room type is written only once the provider answers the query for it, so the first call
    // changes nothing.
    EXPECT_EQ(Recording().CountCalls("SetRoomType3d"), 0);
    Recording().SetRoomTypeAnswer(0);
    mgr->SetRoomType(4);
    EXPECT_EQ(Recording().RoomType(), 4);
}

// The fade thread steps the music while the main thread replaces and closes the
// stream: no operation may reach a stream after it was closed.
TEST_F(SoundTest, StreamOperationsFromTwoThreadsNeverTouchAClosedStream) {
    m_dir.write("BGM/a.mp3");
    m_dir.write("BGM/b.mp3");
    ASSERT_TRUE(Start());
    std::atomic<bool> stop{false};
    // The volume cycles through 0 to 127 and the pause flag flips on each pass, so the thread
    // keeps sending operations to whichever stream is current.
    std::thread fader([&] {
        int v = 0;
        while (!stop) {
            mgr->SetStreamVolume(v++ % 128);
            mgr->PauseStream((v & 1) != 0);
            mgr->GetStreamVolume();
        }
    });
    for (int i = 0; i < 300; ++i) {
        // The name alternates, so each call has to open a new stream; the same name twice would be
        // ignored. The periodic stop adds moments with no stream at all.
        mgr->PlayStream(i % 2 ? "bgm\\a.mp3" : "bgm\\b.mp3", 0);
        if (i % 7 == 0) mgr->StopStream();
        mgr->IsStreamDone();
    }
    stop = true;
    // The log is read only after the thread has ended, so that nothing is added to it during the
    // walk.
    fader.join();

    std::set<std::string> closed;
    // An entry starts with the call's name and its handle. Walking in log order, a handle enters
    // the set when it is closed, and a later operation on it is an error. This relies on the layer
    // not giving out a closed handle again.
    for (const std::string& call : Recording().Calls()) {
        std::istringstream in(call);
        std::string name, handle;
        in >> name >> handle;
        if (name == "CloseStream") closed.insert(handle);
        if (name == "SetStreamVolume" || name == "PauseStream" || name == "StartStream") {
            EXPECT_FALSE(closed.count(handle)) << call;
        }
    }
    // Guards against an empty pass: without many closed streams the check above would prove
    // nothing.
    EXPECT_GT(closed.size(), 100u);
}

TEST(FrameTimer, CountsWholePeriods) {
    tol::test::RestoreGuard restore(g_frameLimiter, g_frameTimerPeriod, g_frameTimerStart);
    tol::os::SetFakeClock(5000);
    g_frameLimiter = 1;
    SetFrameTimerRate(60);
    // 1000 / 60 in whole numbers.
    EXPECT_EQ(g_frameTimerPeriod, 16u);
    tol::os::AdvanceFakeClock(100);
    EXPECT_EQ(GetElapsedFrames(), 6);
    // 100 ms hold six periods of 16 ms, so the start moves by 96 and the remaining 4 ms count
    // towards the next frame. Moving it to the current time would lose them.
    EXPECT_EQ(g_frameTimerStart, 5096u);
    tol::os::AdvanceFakeClock(10);
    EXPECT_EQ(GetElapsedFrames(), 0);  // 14 ms since the last whole period
    tol::os::AdvanceFakeClock(2);
    EXPECT_EQ(GetElapsedFrames(), 1);
    EXPECT_EQ(CanDrawFrame(), 1);

    // With the limiter off the answer is one frame per call, however much time has passed.
    g_frameLimiter = 0;
    tol::os::AdvanceFakeClock(1000);
    EXPECT_EQ(GetElapsedFrames(), 1);
    EXPECT_EQ(GetElapsedFrames(), 1);
    g_frameLimiter = 1;

    tol::os::AdvanceFakeClock(50);
    // Drops the 50 ms that have built up, which would otherwise count as elapsed frames.
    ResetFrameTimer();
    EXPECT_EQ(g_frameTimerStart, tol::os::timeGetTime());
    EXPECT_EQ(GetElapsedFrames(), 0);

    // The period never falls below 1 ms.
    for (int rate : {1000, 2000, 0, -3}) {
        // 1000 / 2000 is 0 in whole numbers, a rate of 0 cannot be divided by, and a negative rate
        // gives a negative period. All of these have to end at 1 ms or more.
        SetFrameTimerRate(rate);
        EXPECT_GE(g_frameTimerPeriod, 1u) << rate;
        tol::os::AdvanceFakeClock(5);
        EXPECT_GE(GetElapsedFrames(), 0) << rate;
    }
    SetFrameTimerRate(60);
    // The guard restores the three globals but not the clock, so it is cleared by hand. The checks
    // above are non-fatal, so this line is reached even if one fails.
    tol::os::ClearFakeClock();
}

// The real layer over SDL2_mixer with the dummy audio driver.
class SdlSoundTest : public testing::Test {
protected:
    // The driver variable must be set before SDL opens its audio device, because SDL reads it at
    // that point.
    void SetUp() override {
        // No sound card here: SDL mixes into nothing, at the pace of real time.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(audio::SelectBackend(audio::BackendKind::Sdl));
        restore.Save(g_soundMode, g_soundOn, g_numSampleType, g_digitalRateType, g_digitalBitsType);
        tol::os::SetGameFolder(m_dir.path());
        mgr = std::make_unique<CSoundMgr>();
    }
    void TearDown() override { mgr->Shutdown(); }
    bool Start(int mode) {
        g_soundMode = g_soundOn = mode;
        g_numSampleType = 2;
        g_digitalRateType = 0;
        g_digitalBitsType = 0;
        return mgr->Startup();
    }
    // Polls a condition while the dummy driver mixes in real time.
    template <typename F>
    static bool Eventually(F done) {
        // Gives up after 1000 rounds of 10 ms, about ten seconds, so a sound that never ends fails
        // the test instead of hanging it.
        for (int i = 0; i < 1000; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // An MP3 of the tone made by lame, or empty when lame is not installed.
    std::string MakeMp3(const std::string& rel, double seconds) {
        const std::string wav = m_dir / "tone.wav";
        tol::tools::WriteBytesToFile(
            wav, tol::tools::WritePcmWave(22050, 1, 16, tol::tools::ToneSamples(22050, 1, 440, seconds, 9000)));
        // The encoder writes into this folder, so it has to exist first.
        std::filesystem::create_directories(std::filesystem::path(m_dir / rel).parent_path());
        const std::string cmd = "lame --quiet '" + wav + "' '" + (m_dir / rel) + "'";
        // A missing encoder and a failed run both return an empty path, which the caller takes as
        // a reason to skip.
        if (std::system("command -v lame >/dev/null 2>&1") != 0 || std::system(cmd.c_str()) != 0) return {};
        // The file was made behind the path cache's back, and Start in this fixture does not clear
        // the cache.
        tol::os::InvalidateGamePathCache();
        return m_dir / rel;
    }
    static std::vector<uint8_t> ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    tol::test::TempDir m_dir;
    tol::test::RestoreGuard restore;
    std::unique_ptr<CSoundMgr> mgr;
};

TEST_F(SdlSoundTest, PlaysGeneratedWaves) {
    ASSERT_TRUE(Start(1));
    // Stereo, 8 bit at 11025 Hz differs from the device format in rate and sample size, so the
    // layer has to convert it.
    auto pcm8 = tol::tools::WritePcmWave(11025, 2, 8, tol::tools::ToneSamples(11025, 2, 300, 0.2, 9000));
    EXPECT_TRUE(mgr->PlaySample2d(pcm8.data(), pcm8.size(), 10, 0, 0, 250, 40, 1.0f));

    auto adpcm = tol::tools::WriteImaAdpcmWave(22050, 1, 512, tol::tools::ToneSamples(22050, 1, 440, 0.2, 9000));
    audio::WavInfo info;
    ASSERT_TRUE(audio::GetWavInfo(adpcm.data(), adpcm.size(), info));
    std::vector<uint8_t> decoded;
    // ADPCM is unpacked to a plain wave first, and it is the result that gets played.
    ASSERT_TRUE(audio::DecompressAdpcm(info, decoded));
    EXPECT_TRUE(mgr->PlaySample2d(decoded.data(), decoded.size(), 0, 0, 0, 250, 40, 1.0f));

    // 64 equal bytes carry no wave header, so the layer must refuse them.
    const std::vector<uint8_t> garbage(64, 0x5A);
    EXPECT_FALSE(mgr->PlaySample2d(garbage.data(), garbage.size(), 0, 0, 0, 250, 40, 1.0f));
    mgr->StopAllSamples();

    // A handle of its own: playing once started, done when the wave has run out.
    audio::Backend& layer = audio::Layer();
    // Allocated next to the manager's own handles, so the test can follow its status and has to
    // release it itself. A new handle reports done, the same state as one whose sound has ended.
    audio::Handle h = layer.AllocateSample(mgr->Driver());
    ASSERT_NE(h, 0u);
    EXPECT_EQ(layer.SampleStatus(h), audio::SMP_DONE);
    layer.InitSample(h);
    ASSERT_TRUE(layer.SetSampleFile(h, kWave.data(), kWave.size()));
    layer.StartSample(h);
    EXPECT_EQ(layer.SampleStatus(h), audio::SMP_PLAYING);
    EXPECT_TRUE(Eventually([&] { return layer.SampleStatus(h) == audio::SMP_DONE; }));
    layer.ReleaseSample(h);
    EXPECT_EQ(layer.SampleStatus(h), audio::SMP_FREE);
}

TEST_F(SdlSoundTest, PlaysAnMp3AsMusicAndAsASound) {
    const std::string mp3 = MakeMp3("BGM/tone.mp3", 0.3);
    if (mp3.empty()) GTEST_SKIP() << "lame is not installed";
    ASSERT_TRUE(Start(1));
    auto bytes = ReadFile(mp3);
    ASSERT_EQ(audio::GetFileType(bytes.data(), bytes.size()), audio::FILETYPE_MPEG_L3_AUDIO);

    mgr->PlayStream("bgm\\tone.mp3", 1);
    EXPECT_EQ(mgr->MusicName(), "bgm\\tone.mp3");
    EXPECT_FALSE(mgr->IsStreamDone());
    // Played once, the stream runs out on its own.
    EXPECT_TRUE(Eventually([&] { return mgr->IsStreamDone(); }));

    std::vector<uint8_t> wave;
    ASSERT_TRUE(audio::Layer().DecompressAsi(bytes.data(), bytes.size(), "mp3", wave));
    audio::WavInfo info;
    ASSERT_TRUE(audio::GetWavInfo(wave.data(), wave.size(), info));
    EXPECT_EQ(info.format, audio::WAVE_FORMAT_PCM);
    EXPECT_EQ(info.rate, 22050u);
    EXPECT_EQ(info.channels, 1);
    // A quarter second of 16-bit mono is 11025 bytes. The tone lasts 0.3 s, so the bound leaves
    // room for small differences in length from the encoding.
    EXPECT_GT(info.dataSize, 22050u * 2 * 0.25);
    EXPECT_TRUE(mgr->PlaySample2d(wave.data(), wave.size(), 0, 0, 0, 250, 40, 1.0f));
}

// Streams the mixer cannot read are refused, and leave nothing open behind them (the
// leak check of the sanitizer build sees a stream the mixer forgot to close).
TEST_F(SdlSoundTest, AnUnreadableMp3IsRefusedAndItsStreamClosed) {
    ASSERT_TRUE(Start(1));
    const std::vector<std::vector<uint8_t>> cases = {
        {'I', 'D', '3', 'I', 'F', 'C', ',', '*', ')', 0xCA},   // a tag and nothing readable after it
        {0xFF, 0xFB, 0x90},                                    // a frame header cut short
        {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},  // a wave with no chunks
    };
    for (const auto& bytes : cases) {
        std::vector<uint8_t> wave;
        EXPECT_FALSE(audio::Layer().DecompressAsi(bytes.data(), bytes.size(), "wav", wave)) << bytes.size();
        // The output stays empty on refusal, so a caller finds no partial wave in it.
        EXPECT_TRUE(wave.empty());
    }
}

// Here the real layer supplies the provider that Startup looks for, and sample type 2 gives 16
// handles in 3D as well. The listener and room calls have no result to check; they only have to
// run against the mixer.
TEST_F(SdlSoundTest, ThreeDModeFindsThePositionalProvider) {
    ASSERT_TRUE(Start(2));
    EXPECT_NE(mgr->Provider(), 0u);
    EXPECT_EQ(mgr->Sample3dCount(), 16);
    mgr->SetListenerOrientation(45);
    mgr->SetRoomType(2);
    ASSERT_TRUE(mgr->PlaySample3d(kWave.data(), kWave.size(), -60, 0, 20, 250, 40, 1.0f));
    mgr->StopAllSamples();
}

}  // namespace
