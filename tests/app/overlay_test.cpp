/*
 * Exercises the music fades, the screen fades, the balloon, the cursor, the short-cut mark and the
 * screenshots by recording what they send to their surroundings. Sound goes to a recording
 * backend, window calls go to lambdas placed in the seams, and drawing goes to a null device whose
 * overlay list and back buffer are read back. Time comes from a fake clock that the tests move by
 * hand, except where a loop or a thread has to run in real time. The code under test works on
 * process-wide globals such as g_bgmFadeBusy, g_mouse and g_screenShotCounter, so the fixtures set
 * them before use, and a fade thread must have ended before its sound manager is shut down.
 */
#include "app/mode_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/mode.h"
#include "platform/audio/recording.h"
#include "ui/window_msg.h"
#include "platform/gfx/gfx_null.h"
#include "platform/os/clock.h"
#include "platform/os/game_path.h"
#include "platform/os/keys.h"
#include "render/math/trig_table.h"
#include "render/mouse.h"
#include "render/renderer.h"
#include "render/sound_mgr.h"
#include "render/texture.h"
#include "resource/act_res.h"
#include "resource/spr_res.h"
#include "tests/app/file/game_folder.h"
#include "tests/platform/temp_dir.h"
#include "tests/render/null_device.h"
#include "tests/support/app_seams_guard.h"
#include "tools/bitmap_writer.h"
#include "tools/sprite_writer.h"

namespace {

namespace audio = tol::audio;
using audio::Recording;

// Spins (yielding) until pred holds; fails the test instead of hanging when a fade
// never ends.
template <typename Pred>
bool WaitUntil(Pred pred) {
    // The deadline uses steady_clock rather than the tol::os clock, so the wait still ends while
    // the tests hold fake time still. The predicate is tested before the deadline, so a condition
    // that already holds returns true at once. After 20 seconds the result is false, which the
    // caller has to check.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::yield();
    }
    return true;
}

// A sleep that lets a fade take only the steps the test allows, so a test can stop
// one fade in the middle and start another.
class StepGate {
public:
    // Counts the arrival before blocking, so WaitBlockedAfter can tell that the fade has entered
    // this sleep. The requested duration is ignored: a step passes when the total allowed exceeds
    // the total taken, whatever the clock says.
    void Sleep(uint32_t) {
        std::unique_lock lock(m_mutex);
        ++m_arrived;
        // Sleepers and WaitBlockedAfter wait on the same condition variable with different
        // predicates, so notify_all is needed: a single wake-up could reach a thread whose own
        // condition is still false.
        m_cv.notify_all();
        m_cv.wait(lock, [&] { return m_taken < m_allowed; });
        ++m_taken;
    }
    // Allowances add up over calls and unused ones stay available. A large number such as 1000
    // therefore opens the gate for the rest of a short fade.
    void Allow(int steps) {
        std::lock_guard lock(m_mutex);
        m_allowed += steps;
        m_cv.notify_all();
    }
    // The fade has stepped n times and now waits in its next sleep.
    void WaitBlockedAfter(int n) {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [&] { return m_arrived > n; });
    }
    // The returned function keeps a pointer to this gate, so the gate must outlive the fade
    // thread. The tests join their threads before the gate goes out of scope.
    FadeSleep Fn() {
        return [this](uint32_t ms) { Sleep(ms); };
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    int m_arrived = 0;
    int m_taken = 0;
    int m_allowed = 0;
};

// g_soundMgr over the recording backend with one music stream open.
class FadeTest : public testing::Test {
protected:
    // The recording backend is selected before Startup so that the manager opens its stream there,
    // and the music file is written before the game folder is pointed at it. The call log is
    // cleared last, which leaves the volume and open calls made here out of the steps the tests
    // compare.
    void SetUp() override {
        ASSERT_TRUE(audio::SelectBackend(audio::BackendKind::Recording));
        Recording().Reset();
        m_dir.write("bgm/01.mp3");
        tol::os::SetGameFolder(m_dir.path());
        tol::os::InvalidateGamePathCache();
        g_soundMode = g_soundOn = 1;
        g_numSampleType = 2;
        ASSERT_TRUE(g_soundMgr.Startup());
        g_soundMgr.SetStreamVolume(100);
        g_soundMgr.PlayStream("bgm\\01.mp3", 0);
        ASSERT_EQ(Recording().OpenStreams().size(), 1u);
        m_stream = Recording().OpenStreams()[0];
        Recording().ClearCalls();
        tol::os::SetFakeClock(1000);
    }
    void TearDown() override {
        // Waits for running fades before Shutdown, because a fade thread still stepping would use
        // the sound manager while it is being closed. The counter has to be zero here even when
        // the test body has failed.
        EXPECT_TRUE(WaitUntil([] { return g_bgmFadeBusy.load() == 0; }));
        g_soundMgr.Shutdown();
        g_soundMode = g_soundOn = 0;
        audio::SelectBackend(audio::BackendKind::Sdl);
        tol::os::ClearFakeClock();
    }
    // The stream calls of the fades so far: "v<volume>" and "pause <0|1>".
    std::vector<std::string> StreamSteps() const {
        std::vector<std::string> steps;
        for (const std::string& call : Recording().Calls()) {
            std::istringstream in(call);
            std::string name;
            int handle = 0, value = 0;
            in >> name >> handle >> value;
            if (name == "SetStreamVolume") steps.push_back("v" + std::to_string(value));
            if (name == "PauseStream") steps.push_back("pause " + std::to_string(value));
        }
        return steps;
    }
    // Both ends are included and the direction follows from the arguments: Ramp(0, 3) gives v0 v1
    // v2 v3, Ramp(4, 1) gives v4 v3 v2 v1, and equal ends give a single step.
    static std::vector<std::string> Ramp(int from, int to) {
        std::vector<std::string> steps;
        for (int v = from; from <= to ? v <= to : v >= to; v += from <= to ? 1 : -1)
            steps.push_back("v" + std::to_string(v));
        return steps;
    }
    static std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    tol::test::TempDir m_dir;
    audio::Handle m_stream = 0;
    tol::test::WiredAppSeams m_seams;  // the fades step the real sound manager
};

TEST_F(FadeTest, FadesStepTheStreamAndLeaveTheCounterAtZero) {
    const FadeSleep sleep = tol::os::Sleep;
    // Calling the thread procedure directly runs the fade to its end on this thread, so the log is
    // complete when it returns.
    EXPECT_EQ(BgmFadeThreadProc(5, 100, sleep), 0);
    EXPECT_EQ(g_bgmFadeBusy.load(), 0);
    // Resumed, then 0 .. target - 1: the music ends one below the setting.
    EXPECT_EQ(StreamSteps(), Join({"pause 0"}, Ramp(0, 4)));

    Recording().ClearCalls();
    EXPECT_EQ(BgmFadeThreadProc(0, 100, sleep), 0);
    // The fade-out starts at 4, the volume the fade-in reached, not at the setting of 100. It
    // stops at 1 and then pauses, so volume 0 is not set at all.
    EXPECT_EQ(StreamSteps(), Join(Ramp(4, 1), {"pause 1"}));
    EXPECT_TRUE(Recording().Stream(m_stream)->paused);
    EXPECT_EQ(g_bgmFadeBusy.load(), 0);
}

TEST_F(FadeTest, VolumeSettingZeroLeavesTheStreamAlone) {
    for (int target : {0, 100}) {
        // With a volume setting of 0 the procedure returns -1 for a fade-out and a fade-in alike.
        // The counter must still come back to zero, or a later wait for idle fades would not end.
        std::thread t([target] { EXPECT_EQ(BgmFadeThreadProc(target, 0, tol::os::Sleep), -1); });
        t.join();
        EXPECT_EQ(g_bgmFadeBusy.load(), 0);
    }
    EXPECT_TRUE(StreamSteps().empty());
}

TEST_F(FadeTest, FadeOutDuringFadeInStepsDownFromTheVolumeReached) {
    StepGate gate;
    std::thread fadeIn([&] { BgmFadeThreadProc(100, 100, gate.Fn()); });
    gate.Allow(30);
    gate.WaitBlockedAfter(30);  // volumes 0 .. 30 set, in its 31st sleep
    std::thread fadeOut([] { BgmFadeThreadProc(0, 100, tol::os::Sleep); });
    // The gate may open only after the fade-out has registered itself in the counter. Released
    // earlier, the fade-in could go on past 30 before it noticed a newer fade.
    EXPECT_TRUE(WaitUntil([] { return g_bgmFadeBusy.load() == 2; }));
    // The fade-in wakes from its sleep, sees the newcomer and sets nothing more.
    gate.Allow(1000);
    fadeIn.join();
    fadeOut.join();
    EXPECT_EQ(g_bgmFadeBusy.load(), 0);
    // Volume 30 appears twice: once as the last step of the fade-in and once as the first step of
    // the fade-out, which starts from the volume it finds.
    EXPECT_EQ(StreamSteps(), Join(Join({"pause 0"}, Ramp(0, 30)), Join(Ramp(30, 1), {"pause 1"})));
}

TEST_F(FadeTest, OfThreeFadesTheNewestRunsAndTheWaitingOneGivesWay) {
    StepGate gate;
    std::thread first([&] { BgmFadeThreadProc(100, 100, gate.Fn()); });
    gate.Allow(10);
    gate.WaitBlockedAfter(10);
    std::thread second([] { BgmFadeThreadProc(0, 100, tol::os::Sleep); });
    EXPECT_TRUE(WaitUntil([] { return g_bgmFadeBusy.load() == 2; }));
    // The waiting fade-out gives way to the newer one at once, while the first still
    // holds its step.
    std::thread third([] { BgmFadeThreadProc(4, 100, tol::os::Sleep); });
    // This join returns while the gate still holds the first fade, which shows that the waiting
    // fade leaves without waiting for the running one. The counter then stands at 2, for the first
    // fade and the third.
    second.join();
    EXPECT_EQ(g_bgmFadeBusy.load(), 2);
    gate.Allow(1000);
    first.join();
    third.join();
    EXPECT_EQ(g_bgmFadeBusy.load(), 0);
    // The fade-out that waited never touched the stream.
    EXPECT_EQ(StreamSteps(), Join(Join({"pause 0"}, Ramp(0, 10)), Join({"pause 0"}, Ramp(0, 3))));
}

TEST_F(FadeTest, FirstFadeInOfAModeStartsTheMusicFade) {
    GetAppSessionSeam().bgmVolume = [] { return 6; };
    CMode mode;
    mode.SetFadeInPending();
    tol::os::SetFakeClock(5000);
    mode.UpdateFadeIn();
    EXPECT_EQ(mode.GetFadeInPending(), 0);
    EXPECT_EQ(g_fadeStartTime, 5000u);
    // The fade runs on its own thread, so a counter of zero could also mean that it has not
    // started. The volume is still 100 from SetUp at that point, and 5 is the last step of a fade
    // to 6, so both conditions together mean finished.
    ASSERT_TRUE(WaitUntil([&] { return Recording().Stream(m_stream)->volume == 5 && g_bgmFadeBusy.load() == 0; }));
    EXPECT_EQ(StreamSteps(), Join({"pause 0"}, Ramp(0, 5)));

    // Later frames start no other fade.
    Recording().ClearCalls();
    mode.UpdateFadeIn();
    EXPECT_EQ(g_fadeStartTime, 5000u);
    EXPECT_EQ(g_bgmFadeBusy.load(), 0);
    EXPECT_TRUE(StreamSteps().empty());
}

TEST_F(FadeTest, StoppingAtExitEndsARunningFadeThread) {
    // Once stopped no fade starts again in this process, so it runs in a child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code: 2 when the fade never got to volume 3, 1 when a
    // check failed, 0 when all held. A full fade to 100 ends at 99, so a volume below 99 shows
    // that it was cut short. The fade-out requested after the stop must leave the volume where it
    // was. std::_Exit leaves without running destructors or exit handlers.
    EXPECT_EXIT(
        {
            tol::os::ClearFakeClock();  // the fade steps every 10 ms of the real clock
            GetAppSessionSeam().bgmVolume = [] { return 100; };
            StartBgmFadeThread(100);
            const auto stepped = [&] {
                // StreamSteps returns a new vector on each call, so it is kept in a local to take
                // begin and end from the same one.
                const auto steps = StreamSteps();
                return std::find(steps.begin(), steps.end(), "v3") != steps.end();
            };
            if (!WaitUntil(stepped)) std::_Exit(2);
            StopBgmFades();  // returns once the thread has ended
            const int reached = Recording().Stream(m_stream)->volume;
            StartBgmFadeThread(0);
            StopBgmFades();
            std::_Exit(
                g_bgmFadeBusy.load() == 0 && reached < 99 && Recording().Stream(m_stream)->volume == reached ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// ---- Balloon

struct BalloonLog {
    int made = 0, raised = 0, removed = 0;
    std::string text;
    int wrap = 0;
    uint32_t textColour = 0, boxColour = 0;
    int x = 0, y = 0;
};

class BalloonTest : public testing::Test {
protected:
    void SetUp() override {
        tol::os::SetFakeClock(10000);
        // The window size is saved before it is overwritten below; the placement expectations
        // depend on exactly 640 x 480.
        m_restore.Save(g_windowWidth, g_windowHeight);
        g_windowWidth = 640;
        g_windowHeight = 480;
        AppUISeam& s = GetAppUISeam();
        // The address of the log serves as an opaque non-null handle. The lambdas here never
        // dereference it, so it need not point to a real balloon.
        s.makeBalloon = [this] {
            ++log.made;
            return failMake ? nullptr : reinterpret_cast<UITransBalloonText*>(&log);
        };
        s.raiseBalloon = [this](UITransBalloonText*) { ++log.raised; };
        s.setBalloonText = [this](UITransBalloonText*, const std::string& text, int wrap, uint32_t colour,
                                  uint32_t box) {
            log.text = text;
            log.wrap = wrap;
            log.textColour = colour;
            log.boxColour = box;
        };
        s.balloonSize = [this](UITransBalloonText*) { return size; };
        // The 7 is an arbitrary result that ShowBalloon has to pass on, which lets a test tell a
        // moved balloon from the 0 returned when there is none.
        s.moveBalloon = [this](UITransBalloonText*, int x, int y) {
            log.x = x;
            log.y = y;
            return 7;
        };
        s.removeBalloon = [this](UITransBalloonText*) { ++log.removed; };
        GetAppSessionSeam().underscoreToBlank = [](const std::string& text) {
            std::string out = text;
            for (char& c : out)
                if (c == '_') c = ' ';
            return out;
        };
    }
    void TearDown() override { tol::os::ClearFakeClock(); }

    tol::test::AppSeamsGuard m_seams;
    tol::test::RestoreGuard m_restore;
    BalloonLog log;
    std::pair<int, int> size{100, 30};
    bool failMake = false;
    CMode mode;
};

// The position is limited to -3 on the left and top and to screen - size + 3 on the right and
// bottom. The second limit is applied last: for a 700 x 500 balloon it gives 640 - 700 + 3 = -57
// and 480 - 500 + 3 = -17, which replace the -3.
TEST_F(BalloonTest, PlacementStaysWithinThreePixelsOfTheScreen) {
    struct Case {
        int x, y, w, h, wantX, wantY;
    } cases[] = {
        {-50, 10, 100, 30, -3, 10},    {10, -9, 100, 30, 10, -3},
        {600, 470, 100, 30, 543, 453},                                  // 640 - 100 + 3, 480 - 30 + 3
        {-3, -3, 100, 30, -3, -3},     {-50, -50, 700, 500, -57, -17},  // wider than the screen: the right edge wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        size = {c.w, c.h};
        EXPECT_EQ(mode.ShowBalloon("hello", c.x, c.y, 0), 7);
        EXPECT_EQ(log.x, c.wantX);
        EXPECT_EQ(log.y, c.wantY);
    }
}

// Empty and null text return 0 before a balloon is made. The first real text creates one, and
// later calls raise that same balloon and replace its text instead of making another.
TEST_F(BalloonTest, ShowMakesOneBalloonAndRefreshesIt) {
    EXPECT_EQ(mode.ShowBalloon("", 0, 0, 0), 0);
    EXPECT_EQ(mode.ShowBalloon(nullptr, 0, 0, 0), 0);
    EXPECT_EQ(log.made, 0);

    mode.ShowBalloon("Poring_Card", 5, 5, 0x112233);
    EXPECT_EQ(log.made, 1);
    EXPECT_EQ(log.raised, 0);
    EXPECT_EQ(log.text, "Poring Card");
    EXPECT_EQ(log.wrap, 35);
    // Red and blue change places on the way to the window layer, so 0x112233 arrives as 0x332211.
    EXPECT_EQ(log.textColour, 0x332211u);  // 0x00RRGGBB given, GDI order kept
    EXPECT_EQ(log.boxColour, 0x88000000u);
    EXPECT_NE(mode.GetBalloon(), nullptr);

    mode.ShowBalloon("again", 5, 5, 0);
    EXPECT_EQ(log.made, 1);
    EXPECT_EQ(log.raised, 1);
    EXPECT_EQ(log.text, "again");
}

TEST_F(BalloonTest, BalloonNotRefreshedFor100MsIsRemoved) {
    mode.ShowBalloon("notice", -50, 0, 0);
    EXPECT_EQ(log.x, -3);
    // The limit is met at exactly 100 ms: 99 ms keeps the balloon and one more removes it. The
    // refresh in between makes the total 198 ms without a removal, so the age counts from the last
    // show, not from the first.
    tol::os::AdvanceFakeClock(99);
    mode.UpdateBalloon();
    EXPECT_EQ(log.removed, 0);
    // A refresh restarts its time.
    mode.ShowBalloon("notice", -50, 0, 0);
    tol::os::AdvanceFakeClock(99);
    mode.UpdateBalloon();
    EXPECT_EQ(log.removed, 0);
    tol::os::AdvanceFakeClock(1);
    mode.UpdateBalloon();
    EXPECT_EQ(log.removed, 1);
    EXPECT_EQ(mode.GetBalloon(), nullptr);
    // After a removal the mode holds no balloon, so a further update must not remove it a second
    // time.
    mode.UpdateBalloon();
    EXPECT_EQ(log.removed, 1);

    // Hide removes at once; the next show makes a new one.
    mode.ShowBalloon("notice", 0, 0, 0);
    mode.HideBalloon();
    EXPECT_EQ(log.removed, 2);
    EXPECT_EQ(mode.GetBalloon(), nullptr);
    mode.HideBalloon();
    EXPECT_EQ(log.removed, 2);
    mode.ShowBalloon("notice", 0, 0, 0);
    EXPECT_EQ(log.made, 3);
}

// When the factory returns null, ShowBalloon gives 0, keeps no handle and does not go on to set
// the text.
TEST_F(BalloonTest, NoBalloonWhenItCannotBeMade) {
    failMake = true;
    EXPECT_EQ(mode.ShowBalloon("notice", 0, 0, 0), 0);
    EXPECT_EQ(mode.GetBalloon(), nullptr);
    EXPECT_EQ(log.text, "");
    // Without a window layer there is no balloon at all.
    GetAppUISeam() = {};
    EXPECT_EQ(mode.ShowBalloon("notice", 0, 0, 0), 0);
    mode.UpdateBalloon();
}

// ---- Cursor

TEST(CursorTest, SetCursorRestartsTheActionAndTellsTheWindowManager) {
    tol::os::SetFakeClock(2000);
    std::vector<int> sent;
    tol::test::AppSeamsGuard seams;
    GetAppUISeam().setCursorAction = [&](int action) { sent.push_back(action); };
    CMode mode;
    // A new mode already stands on action 0, so setting 0 is no change and sends nothing. Setting
    // 3 twice sends one message for the same reason.
    mode.SetCursor(0);
    EXPECT_TRUE(sent.empty());
    tol::os::AdvanceFakeClock(50);
    mode.SetCursor(3);
    EXPECT_EQ(mode.GetCursorAction(), 3);
    EXPECT_EQ(mode.GetCursorFrame(), 0);
    EXPECT_EQ(sent, std::vector<int>{3});
    mode.SetCursor(3);
    EXPECT_EQ(sent.size(), 1u);
    tol::os::ClearFakeClock();
}

// ---- Screenshot names

TEST(ScreenShotNameTest, NumbersCountUpAndSkipNamesThatExist) {
    tol::test::TempDir dir;
    const std::string base = dir / "ScreenShot/screen";
    std::filesystem::create_directories(dir / "ScreenShot");
    g_screenShotCounter = 0;
    const std::string first = NextScreenShotPath(base, ".jpg");
    EXPECT_EQ(first, dir / "ScreenShot/screen000.jpg");
    dir.write("ScreenShot/screen000.jpg");
    EXPECT_EQ(NextScreenShotPath(base, ".jpg"), dir / "ScreenShot/screen001.jpg");

    // A new run skips the 000 of the last one; a name under the other extension is
    // no obstacle.
    g_screenShotCounter = 0;
    dir.write("ScreenShot/screen001.bmp");
    EXPECT_EQ(NextScreenShotPath(base, ".jpg"), dir / "ScreenShot/screen001.jpg");
    EXPECT_EQ(g_screenShotCounter, 2);
}

TEST(ScreenShotNameTest, DateLineCarriesTheCharacterIdInLettersForServiceZero) {
    // The fields are filled by hand, without normalising: years count from 1900, months from 0 (2
    // is March) and weekdays from Sunday (2 is Tuesday).
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_wday = 2;
    t.tm_hour = 9;
    t.tm_min = 7;
    t.tm_sec = 2;
    const std::string date = "2024/03/05/Tuesday  09: 07: 02";
    EXPECT_EQ(ScreenShotDateLine(t, ServiceType::America, 150001), date);
    EXPECT_EQ(ScreenShotDateLine(t, ServiceType::Korea, 0), date);
    const std::string letters = CharacterIdLetters(150001);
    // The letters appear after five blanks when the service is Korea and the id is not zero;
    // either condition failing leaves the plain date.
    EXPECT_EQ(ScreenShotDateLine(t, ServiceType::Korea, 150001), date + "     " + letters);

    // One capital per digit, the same digit always the same letter, all ten distinct.
    ASSERT_EQ(letters.size(), 6u);
    // In 150001 the characters at index 2, 3 and 4 are the zeros, so their letters must agree.
    EXPECT_EQ(letters[2], letters[3]);
    EXPECT_EQ(letters[2], letters[4]);
    std::string all = CharacterIdLetters(1234567890);
    all += CharacterIdLetters(0);
    // 1234567890 contains each digit once and the extra 0 adds a repeat. std::unique drops only
    // neighbouring duplicates, so the letters are sorted first, and ten must remain.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::unique(all.begin(), all.end()) - all.begin(), 10);
    for (char c : all) EXPECT_TRUE(c >= 'A' && c <= 'Z');
    EXPECT_EQ(CharacterIdLetters(7).size(), 1u);
}

// ---- Drawing over the headless device

// The device and renderer of the null backend (160 x 48), a game folder for the
// cursor and logo files, the shell's seams wired as the program does, and the window
// manager's messages recorded.
class OverlayDrawTest : public tol::test::NullDeviceTest {
protected:
    void SetUp() override {
        InitTrigTables();
        tol::test::NullDeviceOptions options;
        options.width = 160;
        options.height = 48;
        OpenDevice(options);
        tol::os::SetFakeClock(50000);
        m_restore.Save(g_startFolder, g_serviceType);
        GetAppSessionSeam().bgmVolume = [] { return 0; };  // no music fade steps the clock
        AppUISeam& ui = GetAppUISeam();
        ui.setCursorAction = [this](int action) { sent.emplace_back(UIWM_SETCURSORACTION, action); };
        ui.setCursorFrame = [this](int frame) { sent.emplace_back(UIWM_SETCURSORFRAME, frame); };
        ui.addChatMessage = [this](const std::string& text, uint32_t colour) {
            chat.push_back(text + " #" + std::to_string(colour));
        };
        // The mouse state is a global that a cursor test changes, so it is reset both here and in
        // TearDown.
        g_mouse = CMouse{};
    }
    void TearDown() override {
        // The resources are unloaded while the null device still exists, and the device is closed
        // last. Key states are cleared so that a Ctrl held in one test does not change the next.
        GetResMgr()->UnloadAll();
        tol::os::keystate::ResetAll();
        g_mouse = CMouse{};
        NullDeviceTest::TearDown();
    }
    // The records of the interface list, in the order submitted.
    static std::vector<const RPFace*> Overlay() {
        std::vector<const RPFace*> out;
        for (const auto& entry : g_renderer->m_alphaOverlayList) out.push_back(entry.second);
        return out;
    }
    // Corners are given as top left, top right, bottom left, bottom right of the unturned shape.
    // The tolerance absorbs rounding in turned shapes. A wrong vertex count leaves this helper but
    // not the calling test.
    static void ExpectCorners(const RPFace* rp, const std::vector<std::pair<float, float>>& corners) {
        ASSERT_EQ(rp->numVerts, 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(rp->verts[i].x, corners[i].first, 1e-4) << "corner " << i;
            EXPECT_NEAR(rp->verts[i].y, corners[i].second, 1e-4) << "corner " << i;
        }
    }

    tol::test::GameFolder game;
    tol::test::WiredAppSeams m_seams;
    tol::test::RestoreGuard m_restore;
    std::vector<std::pair<int, int>> sent;
    std::vector<std::string> chat;
    CMode mode;
};

TEST_F(OverlayDrawTest, FadeInDrawsBlackThatClearsOver255Ms) {
    mode.SetFadeInPending();
    struct Step {
        uint32_t advance;
        int alpha;  // -1: nothing drawn
    } steps[] = {{0, 255}, {100, 155}, {154, 1}, {1, -1}, {1000, -1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.advance);
        tol::os::AdvanceFakeClock(step.advance);
        mode.UpdateFadeIn();
        const auto rps = Overlay();
        if (step.alpha < 0) {
            EXPECT_TRUE(rps.empty());
        } else {
            ASSERT_EQ(rps.size(), 1u);
            EXPECT_EQ(rps[0]->verts[0].diffuse, static_cast<uint32_t>(step.alpha) << 24);
            ExpectCorners(rps[0], {{0, 0}, {160, 0}, {0, 48}, {160, 48}});
        }
        // Empties the overlay list, so the count in the next step covers that step's drawing
        // alone.
        g_renderer->EndFrame();
    }
}

TEST_F(OverlayDrawTest, FadeOutDarkensTheSavedFrameAndLeavesItAsItWas) {
    // The loop runs on the real clock for its 255 ms.
    tol::os::ClearFakeClock();
    std::vector<uint32_t> picture(160 * 48);
    // The multiplication scatters the colours, so a shifted or partly restored picture would show
    // in the comparison at the end. The mask keeps the top byte zero to match what is read back.
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    FillBackBuffer(picture);
    game.write("data/texture/tol_logo.bmp", tol::tools::WriteBmp24({2, 2, {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000}}));
    std::vector<std::pair<int, int>> logos;
    GetAppUISeam().drawBitmapToScreen = [&](int x, int y, CBitmapRes* logo) {
        EXPECT_NE(logo, nullptr);
        logos.emplace_back(x, y);
    };
    tol::gfx::null::ClearCalls();
    mode.FadeOut(true);

    // One black quad a pass, darker pass by pass, never past 254.
    std::vector<uint32_t> alphas;
    for (const auto& call : tol::gfx::null::CallsOf("Device::DrawPrimitive")) {
        ASSERT_GE(call.data.size(), sizeof(tlvertex3d));
        tlvertex3d v;
        // The recorded call holds raw bytes. The first vertex is copied out instead of read
        // through a cast pointer, which could be misaligned.
        std::memcpy(&v, call.data.data(), sizeof v);
        alphas.push_back(v.diffuse >> 24);
        EXPECT_EQ(v.diffuse & 0xFFFFFF, 0u);
    }
    ASSERT_FALSE(alphas.empty());
    EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
    EXPECT_LE(alphas.back(), 254u);
    // Passes within the first millisecond draw no rectangle (alpha 0), the logo still.
    EXPECT_GE(logos.size(), alphas.size());
    // The logo is placed from the bottom right corner, at 192 left and 122 up. On this small
    // device that gives (-32, -74), partly off the screen.
    EXPECT_EQ(logos[0], (std::pair<int, int>{160 - 192, 48 - 122}));
    // Every pass starts again from the saved picture, and the last one put it back.
    EXPECT_EQ(ReadBackBuffer(), picture);
    // The fade draws through the device directly, so it leaves nothing in the overlay list for the
    // next frame.
    EXPECT_TRUE(Overlay().empty());
}

TEST_F(OverlayDrawTest, DrawTextureScalesToTheUsedPartAndTurnsAboutTheCentre) {
    CTexture tex(CTexture::NoSurface{}, 8, 8, TF_ARGB1555);
    // The image fills 6 x 4 of an 8 x 8 texture, so the coordinates must end at 6 / 8 = 0.75 and 4
    // / 8 = 0.5 instead of 1, or the unused border would be drawn too.
    tex.m_usedWidth = 6;
    tex.m_usedHeight = 4;
    mode.DrawTexture(10, 20, 30, 60, 0.0f, 0.5f, 0xFF112233u, &tex, 0.0f, 0.0f, 1.0f, 1.0f);
    mode.DrawTexture(10, 20, 30, 60, 90.0f, 0.5f, 0xFF112233u, &tex, 0.0f, 0.0f, 1.0f, 1.0f);
    const auto rps = Overlay();
    ASSERT_EQ(rps.size(), 2u);
    EXPECT_EQ(rps[0]->tex, &tex);
    ExpectCorners(rps[0], {{10, 20}, {30, 20}, {10, 60}, {30, 60}});
    const float us[4] = {0, 0.75f, 0, 0.75f}, vs[4] = {0, 0, 0.5f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        const tlvertex3d& v = rps[0]->verts[i];
        EXPECT_FLOAT_EQ(v.u, us[i]);
        EXPECT_FLOAT_EQ(v.v, vs[i]);
        EXPECT_FLOAT_EQ(v.z, GetDepthFromRhw(0.5f));
        EXPECT_FLOAT_EQ(v.rhw, 0.5f);
        EXPECT_EQ(v.diffuse, 0xFF112233u);
    }
    // Half extents 10 x 20 about (20, 40), a quarter turn.
    ExpectCorners(rps[1], {{40, 30}, {40, 50}, {0, 30}, {0, 50}});
}

TEST_F(OverlayDrawTest, DrawSpritePlacesEachClipOfTheMotion) {
    CSprRes spr;
    auto image = std::make_unique<SprImage>();
    image->width = 4;
    image->height = 2;
    image->isHalfW = 1;  // drawn at twice its stored width
    image->spriteBits = tol::test::ZeroRuns({1, 2, 3, 4, 5, 6, 7, 8});
    spr.m_sprites[SPR_PAL].push_back(std::move(image));
    spr.m_sprites[SPR_32BIT].push_back(std::make_unique<SprImage>());
    spr.m_sprites[SPR_32BIT][0]->width = 2;
    spr.m_sprites[SPR_32BIT][0]->height = 2;
    CActRes act;
    act.SetActionCount(1);
    act.m_actions[0].resize(1);
    CSprClip clip;
    clip.x = -3;
    clip.y = -2;
    clip.zoomx = 1.5f;
    CSprClip missing = clip;
    // The sprite has no image 5, so this clip is skipped without ending the motion; DrawSprite
    // counts the three others.
    missing.sprIndex = 5;
    CSprClip mirrored = clip;
    mirrored.flags = 1;
    CSprClip argb = clip;
    argb.clipType = SPR_32BIT;
    act.m_actions[0][0].sprClips = {clip, missing, mirrored, argb};

    EXPECT_EQ(mode.DrawSprite(100, 50, &act, &spr, 0, 0, 2.0f, 0.0f, 0x80FFFFFFu), 3);
    // L = 2 * -3 * 1.5, R = 2 * (-3 + 8 - 1) * 1.5, T = 2 * -2, B = 2 * (-2 + 2 - 1).
    auto rps = Overlay();
    ASSERT_EQ(rps.size(), 3u);
    // The formulas give L = -9, R = 12, T = -4 and B = -2. Added to (100, 50) with a further half
    // pixel, they make 91.5, 112.5, 46.5 and 48.5. The mirrored clip has the same edges with left
    // and right exchanged.
    ExpectCorners(rps[0], {{91.5f, 46.5f}, {112.5f, 46.5f}, {91.5f, 48.5f}, {112.5f, 48.5f}});
    ExpectCorners(rps[1], {{112.5f, 46.5f}, {91.5f, 46.5f}, {112.5f, 48.5f}, {91.5f, 48.5f}});
    EXPECT_NE(rps[0]->tex, nullptr);
    EXPECT_NE(rps[0]->tex, &g_defaultTexture);  // the image went into an atlas
    EXPECT_EQ(rps[2]->tex, &g_defaultTexture);  // a 32-bit image without a texture
    for (int i = 0; i < 4; ++i) {
        const tlvertex3d& v = rps[0]->verts[i];
        EXPECT_FLOAT_EQ(v.z, 1.0e-6f);
        EXPECT_FLOAT_EQ(v.rhw, 0.9999989867f);
        EXPECT_EQ(v.diffuse, 0x80FFFFFFu);
        EXPECT_GE(v.u, 0.0f);
        EXPECT_LE(v.u, 1.0f);
    }
    // The place of the image inside the atlas is not fixed, so the test checks the direction of
    // the coordinates and not their values.
    EXPECT_LT(rps[0]->verts[0].u, rps[0]->verts[1].u);
    EXPECT_LT(rps[0]->verts[0].v, rps[0]->verts[2].v);
    g_renderer->EndFrame();

    // Turned a quarter about (x, y): the mirror bit no longer applies.
    EXPECT_EQ(mode.DrawSprite(100, 50, &act, &spr, 0, 0, 2.0f, 90.0f, 0x80FFFFFFu), 3);
    rps = Overlay();
    ASSERT_EQ(rps.size(), 3u);
    // The same edges turned about (100, 50): the corner (-9, -4) becomes (4, -9), which with the
    // half pixel is (104.5, 41.5).
    const std::vector<std::pair<float, float>> turned = {
        {104.5f, 41.5f}, {104.5f, 62.5f}, {102.5f, 41.5f}, {102.5f, 62.5f}};
    ExpectCorners(rps[0], turned);
    ExpectCorners(rps[1], turned);
    g_renderer->EndFrame();

    EXPECT_EQ(mode.DrawSprite(0, 0, &act, &spr, 3, 0, 1.0f, 0.0f, 0), 0);  // no such action
    EXPECT_EQ(mode.DrawSprite(0, 0, nullptr, &spr, 0, 0, 1.0f, 0.0f, 0), 0);
}

TEST_F(OverlayDrawTest, CursorFramesFollowTheActionsTiming) {
    mode.DrawMouseCursor();  // no cursor files: nothing
    EXPECT_TRUE(Overlay().empty());
    EXPECT_TRUE(sent.empty());

    tol::tools::ActFile actFile;
    const int motions[12] = {3, 3, 2, 1, 1, 2, 1, 2, 1, 2, 2, 2};
    for (int a = 0; a < 12; ++a) {
        tol::tools::ActAction action;
        for (int m = 0; m < motions[a]; ++m) {
            tol::tools::ActClip clip;
            clip.clip.x = m;  // tells the frames apart
            clip.width = 4;
            clip.height = 2;
            action.motions.push_back({});
            action.motions.back().clips.push_back(clip);
        }
        actFile.actions.push_back(action);
    }
    game.write("data/sprite/cursors.act", tol::tools::WriteAct(actFile));
    tol::tools::SprFile sprFile;
    sprFile.palImages.push_back({4, 2, {1, 1, 1, 1, 1, 1, 1, 1}, std::nullopt});
    sprFile.palette = {{0, 0, 0}, {255, 255, 255}};
    game.write("data/sprite/cursors.spr", tol::tools::WriteSpr(sprFile));
    // The names that failed above are tried again only after a purge.
    GetResMgr()->UnloadAllUnlocked();
    auto* act = dynamic_cast<CActRes*>(GetResMgr()->Get("cursors.act"));
    ASSERT_NE(act, nullptr);

    g_mouse.m_x = 50;
    g_mouse.m_y = 20;
    mode.SetCursorOffset(-2.0f, 3.0f);
    // Each row gives an action, the time since it was set, the button states and the expected
    // frame. One unit lasts 24 ms, so 4 units make 96 ms: at 95 ms action 0 is still on frame 0,
    // at 96 on frame 1, and after three frames, at 288, back on 0. Actions played once stay on
    // their last frame instead.
    struct Case {
        int action;
        uint32_t elapsed;
        int left, right, swapped;
        int frame;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},    {0, 95, 0, 0, 0, 0},   {0, 96, 0, 0, 0, 1},    // 4 units a frame
        {0, 288, 0, 0, 0, 0},                                                 // looping
        {1, 100, 0, 0, 0, 1},  {1, 200, 0, 0, 0, 2},  {1, 2000, 0, 0, 0, 2},  // played once
        {5, 479, 0, 0, 0, 0},  {5, 480, 0, 0, 0, 1},  {5, 960, 0, 0, 0, 0},   // 20 units a frame
        {2, 500, 0, 0, 0, 0},                                                 // button up: restarts
        {2, 100, 2, 0, 0, 1},  {2, 2000, 2, 0, 0, 1},                         // held: played once
        {2, 100, 2, 0, 1, 0},  {2, 100, 0, 4, 1, 1},                          // swapped: the right one
        {9, 24, 1, 0, 0, 1},   {9, 0, 3, 0, 0, 0},    {7, 239, 0, 0, 0, 0},
        {7, 240, 0, 0, 0, 1},  {7, 480, 0, 0, 0, 0},   // 10 units a frame
        {10, 143, 0, 0, 0, 0}, {10, 144, 0, 0, 0, 1},  // 6 units a frame
        {11, 71, 0, 0, 0, 0},  {11, 72, 0, 0, 0, 1},   // 3 units a frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " after " << c.elapsed);
        // Setting the same action again is ignored, so the detour through -1 is what restarts the
        // time when consecutive rows share an action.
        mode.SetCursor(-1);
        mode.SetCursor(c.action);
        g_mouse.m_leftState = c.left;
        g_mouse.m_rightState = c.right;
        g_mouse.m_buttonsSwapped = c.swapped;
        tol::os::AdvanceFakeClock(c.elapsed);
        // Drops the action messages of the two SetCursor calls. The draw itself must then send
        // exactly one frame message, even when the frame is still 0.
        sent.clear();
        mode.DrawMouseCursor();
        EXPECT_EQ(mode.GetCursorFrame(), c.frame);
        EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{16, c.frame}}));
        const auto rps = Overlay();
        ASSERT_EQ(rps.size(), 1u);
        // Mouse position plus cursor offset plus the clip's own x plus half a pixel. Since the
        // clip's x equals its frame number, frame 2 gives 50 - 2 + 2 + 0.5 = 50.5, and a wrong
        // frame would miss the expected edge.
        const float left = 50 - 2 + static_cast<float>(act->GetMotion(c.action, c.frame)->sprClips[0].x) + 0.5f;
        EXPECT_FLOAT_EQ(rps[0]->verts[0].x, left);
        EXPECT_EQ(rps[0]->verts[0].diffuse, 0xFAFFFFFFu);
        g_renderer->EndFrame();
    }

    // Button up restarted the action's time: pressed 100 ms later it is at frame 1,
    // counted from that restart.
    mode.SetCursor(-1);
    mode.SetCursor(2);
    tol::os::AdvanceFakeClock(5000);
    g_mouse.m_leftState = 0;
    mode.DrawMouseCursor();
    g_mouse.m_leftState = 2;
    tol::os::AdvanceFakeClock(100);
    mode.DrawMouseCursor();
    EXPECT_EQ(mode.GetCursorFrame(), 1);
}

TEST_F(OverlayDrawTest, ShortCutMarkOnlyInTheShortCutMode) {
    mode.DrawShortCutModeMark();
    EXPECT_TRUE(Overlay().empty());
    bool on = false;
    // The lambda reads the local flag by reference, so changing it below switches the mode without
    // setting the seam again. The first draw above covers the case where the function is not set.
    GetAppUISeam().shortCutModeOn = [&] { return on; };
    mode.DrawShortCutModeMark();
    EXPECT_TRUE(Overlay().empty());
    on = true;
    mode.DrawShortCutModeMark();
    const auto rps = Overlay();
    ASSERT_EQ(rps.size(), 1u);
    ExpectCorners(rps[0], {{113, 24}, {136, 24}, {113, 47}, {136, 47}});
    EXPECT_EQ(rps[0]->verts[0].diffuse, 0xEEFFFFFFu);
    EXPECT_FLOAT_EQ(rps[0]->verts[0].rhw, 0.0999f);
}

// The screenshot tests fill the back buffer with grey and read the files back.
class ScreenShotTest : public OverlayDrawTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it opens the device that FillBackBuffer needs, and it
        // saves g_startFolder and g_serviceType before they are changed here.
        OverlayDrawTest::SetUp();
        g_startFolder = start.path();
        g_screenShotCounter = 0;
        g_serviceType = ServiceType::America;
        // The slash in the server name is deliberate input: in a file name it has to become an
        // underscore, as it would otherwise name a subfolder.
        GetAppNetSeam().charServerName = [] { return std::string("Sakray/1"); };
        FillBackBuffer(std::vector<uint32_t>(160 * 48, kGrey));
    }
    // Passes the prefix as a message parameter and so raises the request that the next ScreenShot
    // call serves. Null asks for a picture without a prefix.
    void Request(const char* prefix) { mode.SendMsg(MM_SETTEXT, reinterpret_cast<intptr_t>(prefix)); }
    std::string Shot(const std::string& name) const { return start / ("ScreenShot/" + name); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Pixel (x, y) of a 24-bit bottom-up BMP, as 0xRRGGBB.
    static uint32_t BmpPixel(const std::string& bmp, int x, int y) {
        // The pixels start after 54 header bytes. A row is 160 * 3 = 480 bytes, already a multiple
        // of 4, so there is no padding, and the bottom row comes first: pixel (159, 47) is at 54 +
        // 477 = 531. Bytes are stored blue, green, red. Callers must check the file size first, as
        // nothing is range-checked here.
        const size_t at = 54 + static_cast<size_t>(47 - y) * 480 + static_cast<size_t>(x) * 3;
        const auto* p = reinterpret_cast<const uint8_t*>(bmp.data()) + at;
        return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    }

    static constexpr uint32_t kGrey = 0x808080;
    tol::test::TempDir start;
};

TEST_F(ScreenShotTest, NumberedFilesWithThePrefixAndTheServerName) {
    mode.ScreenShot();  // no request: nothing
    EXPECT_FALSE(std::filesystem::exists(start / "ScreenShot"));

    Request("my:shot");
    mode.ScreenShot();
    // The name joins prefix, "screen", server and a three-digit number. The colon and the slash
    // have both turned into underscores: "my_shot" + "screen" + "Sakray_1" + "000".
    const std::string first = Shot("my_shotscreenSakray_1000.jpg");
    ASSERT_TRUE(std::filesystem::exists(first));
    EXPECT_EQ(Read(first).substr(0, 3), "\xFF\xD8\xFF");
    // A saved picture uses up both the request and the prefix, so the next ScreenShot call does
    // nothing and a later request does not inherit the old text.
    EXPECT_EQ(mode.GetScreenShotRequest(), 0);
    EXPECT_EQ(mode.GetText(), "");
    EXPECT_EQ(chat, (std::vector<std::string>{first + " is Saved. #65280"}));

    mode.ScreenShot();
    EXPECT_EQ(chat.size(), 1u);
    Request(nullptr);
    mode.ScreenShot();
    EXPECT_TRUE(std::filesystem::exists(Shot("screenSakray_1001.jpg")));

    // A new run finds the 000 of the last one and goes on after it.
    g_screenShotCounter = 0;
    std::filesystem::remove(Shot("screenSakray_1001.jpg"));
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next picture is taken. Its text shows afterwards that the existing file was not overwritten.
    std::ofstream(Shot("screenSakray_1000.jpg")) << "old";
    Request(nullptr);
    mode.ScreenShot();
    EXPECT_TRUE(std::filesystem::exists(Shot("screenSakray_1001.jpg")));
    EXPECT_EQ(Read(Shot("screenSakray_1000.jpg")), "old");
}

TEST_F(ScreenShotTest, CtrlSavesABitmapWithTheDateLineAndTheLogo) {
    game.write("data/texture/scr_logo.bmp", tol::tools::WriteBmp24({2, 2, {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000}}));
    tol::os::keystate::SetAsync(tol::os::VK_CONTROL, true);
    Request(nullptr);
    mode.ScreenShot();
    const std::string bmp = Read(Shot("screenSakray_1000.bmp"));
    ASSERT_EQ(bmp.size(), 54u + 480u * 48u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // The 2 x 2 red logo covers columns 158 and 159 of rows 46 and 47, so the bottom right pixel
    // is red while (157, 45), just outside, keeps the background grey.
    EXPECT_EQ(BmpPixel(bmp, 159, 47), 0xFF0000u);
    EXPECT_EQ(BmpPixel(bmp, 157, 45), kGrey);
    // The line in white with a black outline at the bottom left; the rest untouched.
    bool white = false, black = false;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 150; ++x) {
            const uint32_t p = BmpPixel(bmp, x, y);
            if (y < 28) {
                ASSERT_EQ(p, kGrey) << x << "," << y;
                continue;
            }
            white |= p == 0xFFFFFF;
            black |= p == 0;
        }
    EXPECT_TRUE(white);
    EXPECT_TRUE(black);
}

TEST_F(ScreenShotTest, ServiceFifteenLeavesOutTheServerAndKeepsJpeg) {
    g_serviceType = ServiceType::Vietnam;
    tol::os::keystate::SetAsync(tol::os::VK_CONTROL, true);
    Request("a");
    mode.ScreenShot();
    // Under this service the server name is missing from the file name and the held Ctrl key does
    // not switch the format to BMP.
    const std::string path = Shot("ascreen000.jpg");
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(Read(path).substr(0, 2), "\xFF\xD8");
}

TEST_F(ScreenShotTest, NoFolderNoPicture) {
    // The folder can't be made where a file of its name stands.
    std::ofstream(start / "ScreenShot") << "x";
    Request("keep");
    mode.ScreenShot();
    // The request is dropped even though nothing was saved, so the failure is not repeated on each
    // later call. The prefix stays, unlike after a success, and no chat line reports a file.
    EXPECT_EQ(mode.GetScreenShotRequest(), 0);
    EXPECT_EQ(mode.GetText(), "keep");
    EXPECT_TRUE(chat.empty());
}

}  // namespace
