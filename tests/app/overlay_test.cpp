#include "app/mode_overlay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/globals.h"
#include "app/mode.h"
#include "platform/audio/recording.h"
#include "platform/os/clock.h"
#include "platform/os/game_path.h"
#include "render/sound_mgr.h"
#include "tests/platform/temp_dir.h"
#include "ui/ui_services.h"

namespace {

namespace audio = tol::audio;
using audio::Recording;

// Spins (yielding) until pred holds; fails the test instead of hanging when a fade
// never ends.
template <typename Pred>
bool WaitUntil(Pred pred) {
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
    void Sleep(uint32_t) {
        std::unique_lock lock(m_mutex);
        ++m_arrived;
        m_cv.notify_all();
        m_cv.wait(lock, [&] { return m_taken < m_allowed; });
        ++m_taken;
    }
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
        EXPECT_TRUE(WaitUntil([] { return g_bgmFadeBusy.load() == 0; }));
        GetModeOverlayServices() = {};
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
};

TEST_F(FadeTest, FadesStepTheStreamAndLeaveTheCounterAtZero) {
    const FadeSleep sleep = tol::os::Sleep;
    EXPECT_EQ(BgmFadeThreadProc(5, 100, sleep), 0);
    EXPECT_EQ(g_bgmFadeBusy.load(), 0);
    // Resumed, then 0 .. target - 1: the music ends one below the setting.
    EXPECT_EQ(StreamSteps(), Join({"pause 0"}, Ramp(0, 4)));

    Recording().ClearCalls();
    EXPECT_EQ(BgmFadeThreadProc(0, 100, sleep), 0);
    EXPECT_EQ(StreamSteps(), Join(Ramp(4, 1), {"pause 1"}));
    EXPECT_TRUE(Recording().Stream(m_stream)->paused);
    EXPECT_EQ(g_bgmFadeBusy.load(), 0);
}

TEST_F(FadeTest, VolumeSettingZeroLeavesTheStreamAlone) {
    for (int target : {0, 100}) {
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
    EXPECT_TRUE(WaitUntil([] { return g_bgmFadeBusy.load() == 2; }));
    // The fade-in wakes from its sleep, sees the newcomer and sets nothing more.
    gate.Allow(1000);
    fadeIn.join();
    fadeOut.join();
    EXPECT_EQ(g_bgmFadeBusy.load(), 0);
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
    GetModeOverlayServices().bgmVolume = [] { return 6; };
    CMode mode;
    mode.SetFadeInPending();
    tol::os::SetFakeClock(5000);
    mode.UpdateFadeIn();
    EXPECT_EQ(mode.GetFadeInPending(), 0);
    EXPECT_EQ(g_fadeStartTime, 5000u);
    ASSERT_TRUE(WaitUntil([&] { return Recording().Stream(m_stream)->volume == 5 && g_bgmFadeBusy.load() == 0; }));
    EXPECT_EQ(StreamSteps(), Join({"pause 0"}, Ramp(0, 5)));

    // Later frames start no other fade.
    Recording().ClearCalls();
    mode.UpdateFadeIn();
    EXPECT_EQ(g_fadeStartTime, 5000u);
    EXPECT_EQ(g_bgmFadeBusy.load(), 0);
    EXPECT_TRUE(StreamSteps().empty());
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
        g_windowWidth = 640;
        g_windowHeight = 480;
        auto& s = GetModeOverlayServices();
        s = {};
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
        s.moveBalloon = [this](UITransBalloonText*, int x, int y) {
            log.x = x;
            log.y = y;
            return 7;
        };
        s.removeBalloon = [this](UITransBalloonText*) { ++log.removed; };
        s.underscoreToBlank = [](const std::string& text) {
            std::string out = text;
            for (char& c : out)
                if (c == '_') c = ' ';
            return out;
        };
    }
    void TearDown() override {
        GetModeOverlayServices() = {};
        tol::os::ClearFakeClock();
    }

    BalloonLog log;
    std::pair<int, int> size{100, 30};
    bool failMake = false;
    CMode mode;
};

TEST_F(BalloonTest, PlacementStaysWithinThreePixelsOfTheScreen) {
    struct Case {
        int x, y, w, h, wantX, wantY;
    } cases[] = {
        {-50, 10, 100, 30, -3, 10},
        {10, -9, 100, 30, 10, -3},
        {600, 470, 100, 30, 543, 453},  // 640 - 100 + 3, 480 - 30 + 3
        {-3, -3, 100, 30, -3, -3},
        {-50, -50, 700, 500, -57, -17},  // wider than the screen: the right edge wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        size = {c.w, c.h};
        EXPECT_EQ(mode.ShowBalloon("hello", c.x, c.y, 0), 7);
        EXPECT_EQ(log.x, c.wantX);
        EXPECT_EQ(log.y, c.wantY);
    }
}

TEST_F(BalloonTest, ShowMakesOneBalloonAndRefreshesIt) {
    EXPECT_EQ(mode.ShowBalloon("", 0, 0, 0), 0);
    EXPECT_EQ(mode.ShowBalloon(nullptr, 0, 0, 0), 0);
    EXPECT_EQ(log.made, 0);

    mode.ShowBalloon("Poring_Card", 5, 5, 0x112233);
    EXPECT_EQ(log.made, 1);
    EXPECT_EQ(log.raised, 0);
    EXPECT_EQ(log.text, "Poring Card");
    EXPECT_EQ(log.wrap, 35);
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

TEST_F(BalloonTest, NoBalloonWhenItCannotBeMade) {
    failMake = true;
    EXPECT_EQ(mode.ShowBalloon("notice", 0, 0, 0), 0);
    EXPECT_EQ(mode.GetBalloon(), nullptr);
    EXPECT_EQ(log.text, "");
    // Without a window layer there is no balloon at all.
    GetModeOverlayServices() = {};
    EXPECT_EQ(mode.ShowBalloon("notice", 0, 0, 0), 0);
    mode.UpdateBalloon();
}

// ---- Cursor

TEST(CursorTest, SetCursorRestartsTheActionAndTellsTheWindowManager) {
    tol::os::SetFakeClock(2000);
    std::vector<std::pair<int, intptr_t>> sent;
    GetUIServices().sendMsg = [&](int type, const char*, int, intptr_t a, intptr_t) {
        sent.emplace_back(type, a);
        return 0;
    };
    CMode mode;
    mode.SetCursor(0);
    EXPECT_TRUE(sent.empty());
    tol::os::AdvanceFakeClock(50);
    mode.SetCursor(3);
    EXPECT_EQ(mode.GetCursorAction(), 3);
    EXPECT_EQ(mode.GetCursorFrame(), 0);
    EXPECT_EQ(sent, (std::vector<std::pair<int, intptr_t>>{{15, 3}}));
    mode.SetCursor(3);
    EXPECT_EQ(sent.size(), 1u);
    GetUIServices().sendMsg = nullptr;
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
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_wday = 2;
    t.tm_hour = 9;
    t.tm_min = 7;
    t.tm_sec = 2;
    const std::string date = "2024/03/05/Tuesday  09: 07: 02";
    EXPECT_EQ(ScreenShotDateLine(t, 1, 150001), date);
    EXPECT_EQ(ScreenShotDateLine(t, 0, 0), date);
    const std::string letters = CharacterIdLetters(150001);
    EXPECT_EQ(ScreenShotDateLine(t, 0, 150001), date + "     " + letters);

    // One capital per digit, the same digit always the same letter, all ten distinct.
    ASSERT_EQ(letters.size(), 6u);
    EXPECT_EQ(letters[2], letters[3]);
    EXPECT_EQ(letters[2], letters[4]);
    std::string all = CharacterIdLetters(1234567890);
    all += CharacterIdLetters(0);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::unique(all.begin(), all.end()) - all.begin(), 10);
    for (char c : all) EXPECT_TRUE(c >= 'A' && c <= 'Z');
    EXPECT_EQ(CharacterIdLetters(7).size(), 1u);
}

}  // namespace
