/*
 * Plays the intro movie inside its own message loop, and holds a sleep that saves up microseconds,
 * a 32-bit local date value and the tip list. PlayIntroMovie reads the seen flag from the
 * registry, opens the movie and pumps messages; OnKey may change the flag while that loop runs,
 * and the flag is written back once the movie is closed. The loop paces itself with PreciseSleep,
 * whose counters are globals shared by its callers.
 */
#include "app/intro_movie.h"

#include <chrono>
#include <ctime>

#include "app/app_seams.h"
#include "app/globals.h"
#include "platform/os/clock.h"
#include "platform/os/events.h"
#include "platform/os/game_path.h"
#include "platform/os/registry.h"
#include "platform/video/video.h"

IntroMovie g_introMovie;

namespace {

tol::video::Movie* OpenIntroFile() {
    tol::video::SetSoundSystem(tol::video::SoundSystem::DirectSound, 0);
    auto path = tol::os::ResolveGamePath(kIntroMovieFile);
    return path ? tol::video::Open(*path, 0) : nullptr;
}

}  // namespace

void IntroMovie::PlayIntroMovie(int skipWhenSeen) {
    // Read first, because the early return below depends on the stored flag. If no key is pressed,
    // this same value is written back at the end.
    GetBinkMode();
    if (m_seen == 1 && skipWhenSeen == 1) return;
    m_movie = OpenIntroFile();
    if (!m_movie) return;
    m_playing = 1;
    for (;;) {
        tol::os::Msg msg;
        if (tol::os::PeekMessage(msg, true)) {
            if (msg.message == tol::os::WM_QUIT) break;
            tol::os::TranslateMessage(msg);
            tol::os::DispatchMessage(msg);
        } else if (tol::video::Wait(m_movie)) {
            // Reached only when no message is queued. From fresh counters the first two calls
            // return at once; the third sees 1500 microseconds, sleeps 1 ms and leaves 500
            // pending.
            PreciseSleep(500);
        } else {
            break;
        }
    }
    // Cleared before the close, so that OnKey cannot seek in a movie that is gone.
    m_playing = 0;
    tol::video::Close(m_movie);
    m_movie = nullptr;
    SetBinkMode();
}

// The jump key seeks and leaves m_playing set. Other keys clear it, so the next key already gets 1
// and goes on to the rest of the client.
int IntroMovie::OnKey(int key) {
    if (!m_playing) return 1;
    if (key == kIntroKeyJump) {
        tol::video::Goto(m_movie, kIntroJumpFrame, 1);
        m_seen = 1;
    } else {
        m_playing = 0;
        m_seen = key == kIntroKeyReplay ? 0 : 1;
    }
    return 0;
}

void IntroMovie::Pause(int on) { tol::video::Pause(m_movie, on); }

// A missing key or value leaves m_seen as it was.
void IntroMovie::GetBinkMode() {
    tol::os::RegKey key;
    if (!key.Open(tol::os::Hive::LocalMachine, g_regPath)) return;
    uint32_t v = 0;
    if (key.QueryDword(kBinkModeValue, v)) m_seen = static_cast<int>(v);
}

void IntroMovie::SetBinkMode() {
    tol::os::RegKey key;
    if (key.Create(tol::os::Hive::LocalMachine, g_regPath)) key.SetDword(kBinkModeValue, static_cast<uint32_t>(m_seen));
}

void IntroMovie::Open() {
    Close();
    m_movie = OpenIntroFile();
}

void IntroMovie::Close() {
    tol::video::Close(m_movie);
    m_movie = nullptr;
}

void PlayIntroMovie(int skipWhenSeen) { g_introMovie.PlayIntroMovie(skipWhenSeen); }

// ---------------------------------------------------------------------------------
// Precise sleep

namespace {

int64_t g_counterFrequency = 0;
int64_t g_sleepPending = 0;
int64_t g_sleepOverslept = 0;

// The performance counter in microseconds; under a fake clock it follows that clock,
// so the sleeps it times are the fake ones.
int64_t QueryCounter() {
    if (tol::os::IsFakeClock()) return static_cast<int64_t>(tol::os::timeGetTime()) * 1000;
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void PreciseSleep(uint32_t microseconds) {
    if (g_counterFrequency == 0) g_counterFrequency = 1000000;
    g_sleepPending += microseconds;
    // Below this limit the request is only saved up. Past it at least 1001 microseconds are due,
    // so Sleep is never asked for 0 ms.
    if (g_sleepPending - g_sleepOverslept < 1001) return;
    // The last oversleep is paid back once, here, and replaced below. With 2500 pending and 300
    // overslept, 2200 remain and 2 ms are asked; if that takes 2400, the new oversleep is 400 and
    // 200 stay pending.
    g_sleepPending -= g_sleepOverslept;
    const int64_t before = QueryCounter();
    const int64_t asked = g_sleepPending / 1000;
    tol::os::Sleep(static_cast<uint32_t>(asked));
    int64_t elapsed = QueryCounter() - before;
    if (elapsed < 0) elapsed = 0;  // the fake clock was moved back
    // Measured against the whole milliseconds asked of Sleep: the remainder stays
    // pending, so booking it as overslept too would make every sleep after the
    // first one a millisecond too long.
    g_sleepOverslept = elapsed * 1000000 / g_counterFrequency - asked * 1000;
    g_sleepPending %= 1000;
}

int64_t PreciseSleepPending() { return g_sleepPending; }
int64_t PreciseSleepOverslept() { return g_sleepOverslept; }

void ResetPreciseSleep() {
    g_counterFrequency = 0;
    g_sleepPending = 0;
    g_sleepOverslept = 0;
}

// ---------------------------------------------------------------------------------
// TimeValue

namespace {

// False when the library cannot break the value down; callers must then not use the parts.
bool LocalParts(int32_t value, std::tm& out) {
    const std::time_t t = value;
    return localtime_r(&t, &out) != nullptr;
}

// mktime cut to the 32-bit range; -1 when the parts name no such time.
int32_t MakeTime32(std::tm& parts) {
    // mktime also normalises the parts in place, which is why they are not const and why callers
    // may pass a day 32.
    const std::time_t t = std::mktime(&parts);
    if (t == static_cast<std::time_t>(-1) || t < INT32_MIN || t > INT32_MAX) return -1;
    return static_cast<int32_t>(t);
}

// The member pointer picks the field and add turns it into calendar form: tm_year 124 + 1900 is
// 2024. A failed breakdown gives 0.
int Part(int32_t value, int std::tm::*field, int add) {
    std::tm tm{};
    return LocalParts(value, tm) ? tm.*field + add : 0;
}

}  // namespace

void TimeValue::Now() { m_value = static_cast<int32_t>(std::time(nullptr)); }

void TimeValue::FromDate(int year, int month, int day, int hour, int minute, int second, int daylight) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = daylight;
    m_value = MakeTime32(tm);
}

void TimeValue::FromDate(int year, int month, int day, int hour) { FromDate(year, month, day, hour, 0, 0, -1); }

int TimeValue::GetYear() const { return Part(m_value, &std::tm::tm_year, 1900); }
int TimeValue::GetMonth() const { return Part(m_value, &std::tm::tm_mon, 1); }
int TimeValue::GetDay() const { return Part(m_value, &std::tm::tm_mday, 0); }
int TimeValue::GetHour() const { return Part(m_value, &std::tm::tm_hour, 0); }
int TimeValue::GetMinute() const { return Part(m_value, &std::tm::tm_min, 0); }
int TimeValue::GetSecond() const { return Part(m_value, &std::tm::tm_sec, 0); }

void TimeValue::Split(int& year, int& month, int& day, int& hour) const {
    std::tm tm{};
    // On failure the caller's four variables keep their values.
    if (!LocalParts(m_value, tm)) return;
    year = tm.tm_year + 1900;
    month = tm.tm_mon + 1;
    day = tm.tm_mday;
    hour = tm.tm_hour;
}

void TimeValue::Add(int days, int hours, int minutes) {
    std::tm tm{};
    if (!LocalParts(m_value, tm)) return;
    // Out-of-range parts are left for mktime to carry: 31 January plus one day becomes day 32,
    // which is 1 February.
    tm.tm_mday += days;
    tm.tm_hour += hours;
    tm.tm_min += minutes;
    // the wall-clock parts moved; whether daylight time applies there is mktime's call
    tm.tm_isdst = -1;
    m_value = MakeTime32(tm);
}

// The current time is cut to 32 bits just as Now does it, so both sides compare alike. The current
// second itself is not past.
bool TimeValue::IsPast() const {
    return std::difftime(static_cast<std::time_t>(m_value),
                         static_cast<std::time_t>(static_cast<int32_t>(std::time(nullptr)))) < 0;
}

bool TimeValue::IsBefore(const TimeValue& other) const { return m_value < other.m_value; }

DateParts TimeValue::ToDateParts() const {
    DateParts d;
    std::tm tm{};
    // A negative value, including the -1 of a failed FromDate, is shown as time 0 in local time.
    if (!LocalParts(m_value < 0 ? 0 : m_value, tm)) return d;
    d.year = static_cast<uint16_t>(tm.tm_year + 1900);
    d.month = static_cast<uint16_t>(tm.tm_mon + 1);
    d.day = static_cast<uint16_t>(tm.tm_mday);
    d.hour = static_cast<uint16_t>(tm.tm_hour);
    d.minute = static_cast<uint16_t>(tm.tm_min);
    d.second = static_cast<uint16_t>(tm.tm_sec);
    return d;
}

// ---------------------------------------------------------------------------------
// Tip of the day

namespace {

struct TipStore {
    std::vector<TipRecord> tips;
    bool loaded = false;
};

TipStore& Tips() {
    static TipStore store;
    return store;
}

}  // namespace

// The reference points into the store or at the static empty tip, so it must not be kept across
// ResetTipsOfTheDay.
const TipRecord& GetTipOfTheDay(int index) {
    static const TipRecord kEmpty;
    TipStore& s = Tips();
    const auto& load = GetAppSessionSeam().loadTipsOfTheDay;
    // An empty list still counts as loaded and is not asked for again; without a loader the flag
    // stays false, so a later call can still load.
    if (!s.loaded && load) {
        s.tips = load();
        s.loaded = true;
    }
    if (s.tips.empty()) return kEmpty;
    if (index < 0 || static_cast<size_t>(index) >= s.tips.size()) index = 0;
    return s.tips[index];
}

void ResetTipsOfTheDay() {
    Tips().tips.clear();
    Tips().loaded = false;
}
