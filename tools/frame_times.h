// The frame probe's times as time_client reads them: the stream cut into frames and
// the game mode's mark, and the figures of a window of frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tol::tools {

// The probe's bytes as they arrive, in pieces of any size.
class ProbeStream {
public:
    void Feed(const uint8_t* bytes, size_t n);
    // Presented frames, oldest first (ns).
    const std::vector<uint64_t>& Frames() const { return m_frames; }
    // When the game mode first updated on the map (ns); nothing before it has.
    std::optional<uint64_t> GameModeStart() const { return m_gameModeStart; }

private:
    std::vector<uint64_t> m_frames;
    std::optional<uint64_t> m_gameModeStart;
    uint8_t m_pending[8] = {};
    size_t m_pendingSize = 0;
};

struct FrameWindow {
    size_t frames = 0;   // presented within the window
    double fps = 0;      // frames over the window's length
    double median = 0;   // median time from a frame to the one before it, seconds
    double slowest = 0;  // the longest of those times, seconds
};

// The frames presented in [from, to); the times between frames count for the frame
// that ends them, so the first frame of the window is timed from the one before it.
FrameWindow MeasureWindow(const std::vector<uint64_t>& frames, uint64_t from, uint64_t to);

// The first frame presented after the time (ns); nothing when none has been yet.
std::optional<uint64_t> FirstFrameAfter(const std::vector<uint64_t>& frames, uint64_t time);

double Median(std::vector<double> values);

}  // namespace tol::tools
