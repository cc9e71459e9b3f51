#include "app/scheduler.h"

#include <cstdlib>

#include "app/util.h"

bool CScheduler::Add(int32_t intervalSec, int32_t repeatMode, Callback callback) {
    m_entries.emplace(intervalSec, Entry{repeatMode, std::move(callback), Time32()});
    return true;
}

bool CScheduler::Add(int32_t intervalSec, int32_t repeatMode, Callback callback, int32_t) {
    return Add(intervalSec, repeatMode, std::move(callback));
}

void CScheduler::Run() {
    if (m_suspended || m_entries.empty()) return;
    auto it = m_entries.begin();
    int32_t interval = it->first;
    if (!(static_cast<int64_t>(it->second.start) + interval < Time32())) return;
    // Taken out before the call, so a callback may add, clear or run the scheduler.
    Entry entry = std::move(it->second);
    m_entries.erase(it);
    if (entry.callback) entry.callback();
    if (entry.repeatMode == REPEAT) {
        Add(interval, entry.repeatMode, std::move(entry.callback));
    } else if (entry.repeatMode == REPEAT_RANDOM) {
        // The interval rule was made for a 15-bit rand.
        int32_t next = static_cast<int32_t>((std::rand() & 0x7FFF) / 32767.0 * 300.0 + 30.0);
        Add(next, entry.repeatMode, std::move(entry.callback));
    }
}

CScheduler* GetScheduler() {
    static CScheduler scheduler;
    return &scheduler;
}
