// Timed callbacks by interval in seconds; the game mode runs it once per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

class CScheduler {
public:
    using Callback = std::function<void()>;

    // Repeat modes: 0 once, 1 again with the same interval, 2 again after 30..330 s.
    enum : int32_t { ONCE = 0, REPEAT = 1, REPEAT_RANDOM = 2 };

    bool Add(int32_t intervalSec, int32_t repeatMode, Callback callback);
    // The unused form with a fourth argument that nothing reads.
    bool Add(int32_t intervalSec, int32_t repeatMode, Callback callback, int32_t unused);
    // Looks only at the entry with the smallest interval; at most one callback a call.
    void Run();
    void Clear() { m_entries.clear(); }
    void Suspend(bool suspend) { m_suspended = suspend; }
    bool IsSuspended() const { return m_suspended; }
    size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        int32_t repeatMode;
        Callback callback;
        int32_t start;
    };
    // Equal intervals keep their insertion order.
    std::multimap<int32_t, Entry> m_entries;
    bool m_suspended = false;
};

// The single scheduler, created on first use.
CScheduler* GetScheduler();
