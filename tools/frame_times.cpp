/*
 * Cuts the probe's byte stream into 8-byte times and works out frame rates and intervals from
 * them. Feed sorts the times into frames and the game mode's mark; the free functions then take
 * the frame list, which must be in ascending order.
 */
#include "tools/frame_times.h"

#include <algorithm>
#include <cstring>

#include "tools/frame_probe/frame_probe.h"

namespace tol::tools {

void ProbeStream::Feed(const uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        m_pending[m_pendingSize++] = bytes[i];
        // A time can be split between two calls, so its first bytes wait in m_pending.
        if (m_pendingSize < sizeof m_pending) continue;
        m_pendingSize = 0;
        uint64_t value;
        std::memcpy(&value, m_pending, sizeof value);
        if (value & kGameModeMark) {
            // The first mark counts; later ones are dropped.
            if (!m_gameModeStart) m_gameModeStart = value & ~kGameModeMark;
        } else {
            m_frames.push_back(value);
        }
    }
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

FrameWindow MeasureWindow(const std::vector<uint64_t>& frames, uint64_t from, uint64_t to) {
    FrameWindow w;
    std::vector<double> intervals;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i] < from || frames[i] >= to) continue;
        ++w.frames;
        // The very first frame has none before it and adds no interval.
        if (i > 0) intervals.push_back(static_cast<double>(frames[i] - frames[i - 1]) / 1e9);
    }
    if (to > from) w.fps = static_cast<double>(w.frames) / (static_cast<double>(to - from) / 1e9);
    if (!intervals.empty()) {
        w.median = Median(intervals);
        w.slowest = *std::max_element(intervals.begin(), intervals.end());
    }
    return w;
}

std::optional<uint64_t> FirstFrameAfter(const std::vector<uint64_t>& frames, uint64_t time) {
    // Strictly later: a frame at exactly this time is passed over.
    const auto it = std::upper_bound(frames.begin(), frames.end(), time);
    if (it == frames.end()) return std::nullopt;
    return *it;
}

}  // namespace tol::tools
