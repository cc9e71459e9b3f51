// The intro movie that start-up plays before the mode loop, and the small clocks of
// the same area: the precise sleep, a date-and-time value over 32-bit time values,
// and the tip of the day.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tol::video {
struct Movie;
}

inline constexpr const char* kIntroMovieFile = "openning.bik";
inline constexpr const char* kBinkModeValue = "BINKMODE";

// Keys the player answers while the movie plays (virtual-key codes).
constexpr int kIntroKeyJump = 103;   // jumps to kIntroJumpFrame
constexpr int kIntroKeyReplay = 82;  // 'R': offer the intro again next time
constexpr uint32_t kIntroJumpFrame = 1500;

class IntroMovie {
public:
    // Start-up's intro: returns at once when the intro was seen and skipWhenSeen is
    // 1; else runs the message loop until the movie's first frame falls due, then
    // stores the seen flag. Nothing happens without the movie file.
    void PlayIntroMovie(int skipWhenSeen);
    // 1 when no movie plays (the key goes on); 0 when the movie took the key.
    int OnKey(int key);
    void Pause(int on);
    bool IsPlaying() const { return m_playing != 0; }

    // "BINKMODE" under HKEY_LOCAL_MACHINE g_regPath into / from the seen flag.
    void GetBinkMode();
    void SetBinkMode();

    // Open "openning.bik" into the handle and close it again; start-up uses neither.
    void Open();
    void Close();

    tol::video::Movie* Handle() const { return m_movie; }
    int SeenFlag() const { return m_seen; }
    void SetSeenFlag(int seen) { m_seen = seen; }

private:
    tol::video::Movie* m_movie = nullptr;
    uint8_t m_playing = 0;
    int m_seen = 0;
};

extern IntroMovie g_introMovie;

void PlayIntroMovie(int skipWhenSeen);

// Sleeps in whole milliseconds once enough microseconds have been asked for, and
// books what a sleep took beyond its request against the next ones.
void PreciseSleep(uint32_t microseconds);
// Tests: the state of the routine, and a fresh start.
int64_t PreciseSleepPending();
int64_t PreciseSleepOverslept();
void ResetPreciseSleep();

struct DateParts {
    uint16_t year = 0;
    uint16_t month = 0;  // 1 to 12
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    int32_t reserved = 0;
};
static_assert(sizeof(DateParts) == 16);

// Seconds since 1970 in a signed 32-bit value; the parts are local time.
class TimeValue {
public:
    TimeValue() = default;
    explicit TimeValue(int32_t value) : m_value(value) {}

    void Now();
    // Month 1 to 12, the full year; daylight as mktime takes it (-1: the library decides).
    void FromDate(int year, int month, int day, int hour, int minute, int second, int daylight);
    void FromDate(int year, int month, int day, int hour);

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    void Split(int& year, int& month, int& day, int& hour) const;

    void Add(int days, int hours, int minutes);
    bool IsPast() const;
    bool IsBefore(const TimeValue& other) const;
    DateParts ToDateParts() const;

    int32_t Value() const { return m_value; }

private:
    int32_t m_value = 0;
};

// The tip of the day: its lines of text.
using TipRecord = std::vector<std::string>;
// The tip at the index (the session's tips, AppSessionSeam::loadTipsOfTheDay, loaded
// on the first request); the first tip for an index out of range, an empty tip when
// none could be loaded.
const TipRecord& GetTipOfTheDay(int index);
// Tests: forget the loaded tips.
void ResetTipsOfTheDay();
