// The intro movie played from a game folder on the fake clock, with keys and focus
// changes going through the main window's procedure; the precise sleep, the time
// values and the tip of the day.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/intro_movie.h"
#include "app/main_window.h"
#include "platform/os/clock.h"
#include "platform/os/events.h"
#include "platform/os/registry.h"
#include "platform/video/video.h"
#include "tests/app/file/game_folder.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/app_seams_guard.h"
#include "tools/movie_writer.h"

using namespace tol;

namespace {

constexpr const char* kRegPath = "Software\\Test\\Intro";
// The clock starts above zero so that Elapsed() has to be a difference; a reading of 0 means that
// no sleep moved the fake clock.
constexpr uint32_t kStart = 5000;

class IntroMovieTest : public ::testing::Test {
protected:
    // m_config is built from m_settings.path(), so m_settings must stay declared before it:
    // members are constructed in declaration order, whatever the initializer list says.
    IntroMovieTest() : m_config(m_settings.path()) {}

    void SetUp() override {
        os::ReloadRegistry();
        os::SetFakeClock(kStart);
        ResetPreciseSleep();
        g_regPath = kRegPath;
        g_introMovie = IntroMovie{};
        // Keys that the movie does not keep for itself arrive here and are recorded in order;
        // returning true reports them as taken.
        GetAppUISeam().onKeyDown = [this](int key, os::LPARAM, bool) {
            wmKeys.push_back(key);
            return true;
        };
        // Focus messages reach the default procedure after the movie was paused or resumed.
        os::SetDefWindowProcObserver([this](os::Window*, uint32_t message, os::WPARAM, os::LPARAM) {
            if ((message == os::WM_KILLFOCUS || message == os::WM_SETFOCUS) && g_introMovie.IsPlaying())
                pausedSeen.push_back(video::IsPaused(g_introMovie.Handle()));
        });
        // A fatal failure here skips the test body but TearDown still runs, which is why TearDown
        // checks g_hMainWnd first. Creation may queue messages, so they are pumped and the queue
        // is reset; otherwise the movie's loop would meet them ahead of the ones a test posts.
        ASSERT_EQ(CreateMainWindow(nullptr), 1);
        PumpWindowMessages();
        os::ResetMessageQueue();
    }
    void TearDown() override {
        if (g_hMainWnd) os::DestroyWindow(g_hMainWnd);
        g_hMainWnd = nullptr;
        os::SetDefWindowProcObserver(nullptr);
        g_introMovie.Close();
        os::ResetMessageQueue();
        os::ClearFakeClock();
        g_regPath.clear();
        os::ReloadRegistry();
    }

    void WriteMovie(uint32_t framesPerSecond = 30, uint32_t frames = 3) {
        tools::MovieSpec spec;
        spec.rateDividend = framesPerSecond;
        spec.frameSizes.assign(frames, 8);
        game.write(kIntroMovieFile, tools::WriteMovie(spec));
    }
    // The assertions end this helper only, not the calling test, which goes on with whatever the
    // registry then holds.
    void SetBinkModeValue(uint32_t v) {
        os::RegKey key;
        ASSERT_TRUE(key.Create(os::Hive::LocalMachine, kRegPath));
        ASSERT_TRUE(key.SetDword(kBinkModeValue, v));
    }
    // Gives nullopt both for a missing key and for a missing value, so a test can tell "never
    // stored" from a stored 0.
    std::optional<uint32_t> BinkMode() {
        os::RegKey key;
        uint32_t v = 0;
        if (!key.Open(os::Hive::LocalMachine, kRegPath) || !key.QueryDword(kBinkModeValue, v)) return std::nullopt;
        return v;
    }
    // Posting only queues the key. It is handled when a message loop next runs, either the movie's
    // own or PumpWindowMessages().
    void PostKey(int key) { os::PostMessage(g_hMainWnd, os::WM_KEYDOWN, key, 1); }
    uint32_t Elapsed() const { return os::timeGetTime() - kStart; }

    test::TempDir m_settings;
    test::ScopedConfigDir m_config;
    test::GameFolder game;
    std::vector<int> wmKeys;
    std::vector<bool> pausedSeen;  // the movie's pause state at each focus change while it plays
    // Destroyed first, being declared last, so wmKeys and pausedSeen still exist while the
    // handlers that write to them are being taken down.
    tol::test::AppSeamsGuard seams;
};

TEST_F(IntroMovieTest, SeenIntroIsSkippedOnlyWhenAsked) {
    struct Case {
        const char* name;
        std::optional<uint32_t> binkMode;
        int argument;
        bool plays;
    };
    // The intro is skipped only when the stored flag is 1 and the argument is 1; changing either
    // one, or having no flag at all, makes it play.
    const Case cases[] = {
        {"seen, skip asked", 1, 1, false},
        {"seen, no skip", 1, 0, true},
        {"not seen", 0, 1, true},
        {"never stored", std::nullopt, 1, true},
    };
    WriteMovie();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves its flag behind, and the "never stored" case needs the value to
        // be truly absent.
        os::RegDeleteTree(os::Hive::LocalMachine, kRegPath);
        if (c.binkMode) SetBinkModeValue(*c.binkMode);
        g_introMovie = IntroMovie{};
        os::SetFakeClock(kStart);
        PlayIntroMovie(c.argument);
        EXPECT_FALSE(g_introMovie.IsPlaying());
        EXPECT_EQ(g_introMovie.Handle(), nullptr);
        if (c.plays) {
            // the loop ran until the first frame (33.3 ms at 30 frames a second) fell due
            EXPECT_GE(Elapsed(), 34u);
            EXPECT_LE(Elapsed(), 35u);
            // no key: the seen flag is stored as it was read
            EXPECT_EQ(BinkMode(), c.binkMode.value_or(0));
        } else {
            EXPECT_EQ(Elapsed(), 0u);
            EXPECT_EQ(BinkMode(), 1u);
        }
    }
}

// Tries first no file at all, then a file that cannot be opened as a movie. The clock is not reset
// between the two calls, so the final 0 covers both, and the missing flag shows that a failed open
// leaves the registry alone.
TEST_F(IntroMovieTest, WithoutAMovieNothingIsStored) {
    PlayIntroMovie(1);
    EXPECT_EQ(BinkMode(), std::nullopt);
    game.write(kIntroMovieFile, std::string("not a movie at all, only some text"));
    PlayIntroMovie(1);
    EXPECT_EQ(BinkMode(), std::nullopt);
    EXPECT_EQ(Elapsed(), 0u);
}

TEST_F(IntroMovieTest, KeysWhilePlaying) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        uint32_t binkMode;
        std::vector<int> reachWindowMgr;
        bool endsAtOnce;
    };
    const Case cases[] = {
        {"R offers the intro again", {82}, 0, {}, false},
        {"any other key marks it seen", {65}, 1, {}, false},
        {"a later key goes on to the window manager", {65, 66}, 1, {66}, false},
        {"the jump key seeks to the end", {kIntroKeyJump}, 1, {}, true},
        {"after the jump the movie still takes keys", {kIntroKeyJump, 82}, 0, {}, true},
    };
    // 2000 frames at 30 a second last over a minute, so a movie that ends with no time passed can
    // only have been ended by the jump key.
    WriteMovie(30, 2000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        os::RegDeleteTree(os::Hive::LocalMachine, kRegPath);
        g_introMovie = IntroMovie{};
        wmKeys.clear();
        os::SetFakeClock(kStart);
        // The keys are queued before the movie starts, so its own loop delivers them through the
        // window procedure while it is playing. With {65, 66} the movie keeps 65 and sets the flag
        // to 1, and 66 is passed on to wmKeys.
        for (int k : c.keys) PostKey(k);
        PlayIntroMovie(1);
        EXPECT_EQ(BinkMode(), c.binkMode);
        EXPECT_EQ(wmKeys, c.reachWindowMgr);
        if (c.endsAtOnce)
            EXPECT_EQ(Elapsed(), 0u);
        else
            EXPECT_GE(Elapsed(), 34u);
    }
}

// With no movie playing, OnKey returns 1, meaning that the key was not used, and the flag stays 0
// even for the jump key. The posted key then takes the same way through the window procedure and
// reaches the window manager.
TEST_F(IntroMovieTest, KeysGoOnWhenNoMoviePlays) {
    EXPECT_EQ(g_introMovie.OnKey(65), 1);
    EXPECT_EQ(g_introMovie.OnKey(kIntroKeyJump), 1);
    EXPECT_EQ(g_introMovie.SeenFlag(), 0);
    PostKey(65);
    PumpWindowMessages();
    EXPECT_EQ(wmKeys, std::vector<int>{65});
}

TEST_F(IntroMovieTest, FocusPausesAndResumesThePlayingMovie) {
    WriteMovie();
    os::PostMessage(g_hMainWnd, os::WM_KILLFOCUS, 0, 0);
    os::PostMessage(g_hMainWnd, os::WM_SETFOCUS, 0, 0);
    PlayIntroMovie(1);
    // The extra parentheses keep the preprocessor from splitting the macro arguments at the comma
    // inside the braces.
    EXPECT_EQ(pausedSeen, (std::vector<bool>{true, false}));
    // after the intro, focus changes leave it alone
    os::PostMessage(g_hMainWnd, os::WM_KILLFOCUS, 0, 0);
    PumpWindowMessages();
    EXPECT_EQ(pausedSeen.size(), 2u);
}

// The quit message is already waiting when the loop starts, so the loop ends before it sleeps even
// once, and the flag still reads 0 afterwards.
TEST_F(IntroMovieTest, QuitMessageEndsTheLoop) {
    WriteMovie();
    SetBinkModeValue(0);
    os::PostQuitMessage(0);
    PlayIntroMovie(1);
    EXPECT_EQ(Elapsed(), 0u);
    EXPECT_EQ(BinkMode(), 0u);
    EXPECT_FALSE(g_introMovie.IsPlaying());
}

// Open() without a file leaves the handle null, and a second Close() on an already closed movie is
// allowed.
TEST_F(IntroMovieTest, OpenAndCloseTheHandle) {
    g_introMovie.Open();
    EXPECT_EQ(g_introMovie.Handle(), nullptr);
    WriteMovie();
    g_introMovie.Open();
    ASSERT_NE(g_introMovie.Handle(), nullptr);
    EXPECT_EQ(video::SoundSystemOf(g_introMovie.Handle()), video::SoundSystem::DirectSound);
    g_introMovie.Open();  // again: the first handle is closed, not leaked
    ASSERT_NE(g_introMovie.Handle(), nullptr);
    g_introMovie.Close();
    EXPECT_EQ(g_introMovie.Handle(), nullptr);
    g_introMovie.Close();
}

// Requests are in microseconds and add up until more than one whole millisecond is pending. 500 +
// 500 is exactly 1000 and does not sleep yet; the third call makes 1500, sleeps 1 ms and keeps
// 500.
TEST_F(IntroMovieTest, PreciseSleepKeepsTheRemainder) {
    PreciseSleep(500);
    PreciseSleep(500);
    EXPECT_EQ(Elapsed(), 0u);
    PreciseSleep(500);
    EXPECT_EQ(Elapsed(), 1u);
    EXPECT_EQ(PreciseSleepPending(), 500);
    EXPECT_EQ(PreciseSleepOverslept(), 0);
    // in the long run it sleeps what was asked: of 10 x 500 us, 4 ms slept and 1 ms pending
    for (int i = 0; i < 7; ++i) PreciseSleep(500);
    EXPECT_EQ(Elapsed(), 4u);
    EXPECT_EQ(PreciseSleepPending(), 1000);
    // a long request sleeps its whole milliseconds at once
    PreciseSleep(2600);
    EXPECT_EQ(Elapsed(), 7u);
    EXPECT_EQ(PreciseSleepPending(), 600);
}

// Runs in UTC, because the expected second counts hold for one time zone only. The old TZ is
// copied into a string, since setenv may invalidate the pointer from getenv, and an unset TZ is
// unset again rather than left empty.
class TimeValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) m_oldTz = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (m_oldTz)
            setenv("TZ", m_oldTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> m_oldTz;
};

TEST_F(TimeValueTest, PartsAndArithmetic) {
    TimeValue t;
    t.FromDate(2020, 2, 28, 23, 59, 30, 0);
    EXPECT_EQ(t.Value(), 1582934370);
    EXPECT_EQ(t.GetYear(), 2020);
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetDay(), 28);
    EXPECT_EQ(t.GetHour(), 23);
    EXPECT_EQ(t.GetMinute(), 59);
    EXPECT_EQ(t.GetSecond(), 30);

    struct Case {
        const char* name;
        int days, hours, minutes;
        int year, month, day, hour;
    };
    // Each case starts from 2020-02-28 23:59:30. That is day 59 of a 366-day year, so 307 days
    // lead to December 31 and one more hour to 2021. Going back 28 days and 23 hours gives January
    // 31, 00:59:30.
    const Case cases[] = {
        {"into the leap day", 0, 0, 1, 2020, 2, 29, 0},
        {"over the month", 2, 0, 0, 2020, 3, 1, 23},
        {"hours over a year", 307, 1, 0, 2021, 1, 1, 0},
        {"backwards", -28, -23, 0, 2020, 1, 31, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TimeValue v = t;
        v.Add(c.days, c.hours, c.minutes);
        int y = 0, m = 0, d = 0, h = 0;
        v.Split(y, m, d, h);
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(d, c.day);
        EXPECT_EQ(h, c.hour);
    }

    TimeValue hourOnly;
    // Minutes and seconds left out count as 0, so this is 23:00:00, one hour before the midnight
    // at 1582934400. IsBefore is strict: a time is not before itself.
    hourOnly.FromDate(2020, 2, 28, 23);
    EXPECT_EQ(hourOnly.Value(), 1582934400 - 3600);
    EXPECT_TRUE(hourOnly.IsBefore(t));
    EXPECT_FALSE(t.IsBefore(hourOnly));
    EXPECT_FALSE(t.IsBefore(t));
}

TEST_F(TimeValueTest, PastAndDateParts) {
    TimeValue old;
    old.FromDate(1990, 6, 1, 12);
    EXPECT_TRUE(old.IsPast());
    TimeValue later;
    // 2037 is the last full year whose dates fit a signed 32-bit second count.
    later.FromDate(2037, 12, 31, 0);
    EXPECT_FALSE(later.IsPast());
    TimeValue now;
    now.Now();
    EXPECT_GT(now.Value(), old.Value());

    const DateParts d = old.ToDateParts();
    EXPECT_EQ(d.year, 1990);
    EXPECT_EQ(d.month, 6);
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(d.hour, 12);
    EXPECT_EQ(d.minute, 0);
    EXPECT_EQ(d.second, 0);
    EXPECT_EQ(d.reserved, 0);
    // a value before 1970 counts as 1970
    const DateParts z = TimeValue(-5000).ToDateParts();
    EXPECT_EQ(z.year, 1970);
    EXPECT_EQ(z.month, 1);
    EXPECT_EQ(z.day, 1);
    EXPECT_EQ(z.hour, 0);
    // a date beyond the 32-bit range names no time
    TimeValue far;
    far.FromDate(2100, 1, 1, 0);
    EXPECT_EQ(far.Value(), -1);
}

TEST(TipOfTheDayTest, IndexOutOfRangeGivesTheFirstTip) {
    int loads = 0;
    ResetTipsOfTheDay();
    // Declared after loads and so destroyed before it: the loader set below holds a reference to
    // that local and must not outlive it in the shared seam.
    tol::test::RestoreGuard restore(GetAppSessionSeam());
    GetAppSessionSeam().loadTipsOfTheDay = [&] {
        ++loads;
        return std::vector<TipRecord>{{"first", "tip"}, {"second"}, {"third"}};
    };
    EXPECT_EQ(GetTipOfTheDay(1), TipRecord{"second"});
    EXPECT_EQ(GetTipOfTheDay(-1), (TipRecord{"first", "tip"}));
    EXPECT_EQ(GetTipOfTheDay(3), (TipRecord{"first", "tip"}));
    EXPECT_EQ(GetTipOfTheDay(2), TipRecord{"third"});
    // Four lookups cause one load, because the list is kept after the first. Indexes -1 and 3 both
    // lie outside 0 to 2 and fall back to tip 0.
    EXPECT_EQ(loads, 1);

    // The kept list has to be dropped, or the new loader would not be called. With no tips there
    // is no first one to fall back to, and the result is an empty record.
    ResetTipsOfTheDay();
    GetAppSessionSeam().loadTipsOfTheDay = [] { return std::vector<TipRecord>{}; };
    EXPECT_TRUE(GetTipOfTheDay(0).empty());
    ResetTipsOfTheDay();
}

}  // namespace
