// The frame probe's stream as time_client cuts it, and the figures of a window.
#include "tools/frame_times.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <ostream>
#include <vector>

#include "tests/support/case_name.h"
#include "tools/frame_probe/frame_probe.h"

namespace {

using tol::tools::kGameModeMark;
using tol::tools::ProbeStream;

// Lays the values end to end in the machine's own byte order, eight bytes each, so {10, 20}
// becomes 16 bytes.
std::vector<uint8_t> Bytes(const std::vector<uint64_t>& values) {
    std::vector<uint8_t> out(values.size() * 8);
    // An empty vector's data() may be null, and memcpy must not be given a null pointer even for a
    // size of zero.
    if (!values.empty()) std::memcpy(out.data(), values.data(), out.size());
    return out;
}

// In written, a value may carry kGameModeMark. The expected frames leave such values out, and
// gameModeStart holds the first of them with the mark bit taken off. The piece must be above zero,
// or the feeding loop would never advance.
struct StreamCase {
    const char* what;
    std::vector<uint64_t> written;
    size_t piece;  // bytes fed at a time
    std::vector<uint64_t> frames;
    std::optional<uint64_t> gameModeStart;
};

// gtest finds this overload through the argument's namespace and prints the label for a failed
// case instead of the struct's raw bytes.
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.what; }

class ProbeStreamTest : public testing::TestWithParam<StreamCase> {};

TEST_P(ProbeStreamTest, CutsFramesAndTheGameModeMarkFromPiecesOfAnySize) {
    const StreamCase& c = GetParam();
    const std::vector<uint8_t> bytes = Bytes(c.written);
    ProbeStream stream;
    // The last piece may be short: 24 bytes in pieces of 5 go in as 5, 5, 5, 5 and 4, and the min
    // keeps that last read inside the buffer.
    for (size_t at = 0; at < bytes.size(); at += c.piece)
        stream.Feed(bytes.data() + at, std::min(c.piece, bytes.size() - at));
    EXPECT_EQ(stream.Frames(), c.frames);
    EXPECT_EQ(stream.GameModeStart(), c.gameModeStart);
}

// In "the mark is no frame" the marked value fills bytes 8 to 15, which pieces of 5 spread over
// the second, third and fourth feeds, so the mark can be told only once all eight bytes are
// joined.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeStreamTest,
    testing::Values(
        StreamCase{"whole times", {10, 20, 30}, 8, {10, 20, 30}, std::nullopt},
        StreamCase{"times split across reads", {10, 20, 30}, 3, {10, 20, 30}, std::nullopt},
        StreamCase{"a byte at a time", {7, 9}, 1, {7, 9}, std::nullopt},
        StreamCase{"the mark is no frame", {10, 25 | kGameModeMark, 30}, 5, {10, 30}, 25},
        StreamCase{"only the first mark counts", {10, 25 | kGameModeMark, 30, 40 | kGameModeMark}, 8, {10, 30}, 25}),
    tol::test::NameFromLabel(&StreamCase::what));

TEST(ProbeStream, AnUnfinishedTimeIsNoFrameYet) {
    const std::vector<uint8_t> bytes = Bytes({10, 20});
    ProbeStream stream;
    // Twelve bytes are the whole first time and half of the second. The stream has to keep those
    // four bytes between calls, since the next feed brings only the other four.
    stream.Feed(bytes.data(), 12);
    EXPECT_EQ(stream.Frames(), std::vector<uint64_t>{10});
    stream.Feed(bytes.data() + 12, 4);
    EXPECT_EQ(stream.Frames(), (std::vector<uint64_t>{10, 20}));
}

// A millisecond in nanoseconds. Frame times and window bounds are in nanoseconds while the
// expected median and slowest are in seconds, so a gap of 10 * kMs is expected as 0.01.
constexpr uint64_t kMs = 1'000'000;

// The window takes in from and leaves out to. A frame's duration is its gap from the frame before
// it, even when that one lies before the window.
struct WindowCase {
    const char* what;
    std::vector<uint64_t> frames;
    uint64_t from, to;
    size_t count;
    double fps, median, slowest;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.what; }

class MeasureWindowTest : public testing::TestWithParam<WindowCase> {};

TEST_P(MeasureWindowTest, CountsTheFramesInTheWindowAndTimesEachFromTheOneBefore) {
    const WindowCase& c = GetParam();
    const tol::tools::FrameWindow w = tol::tools::MeasureWindow(c.frames, c.from, c.to);
    EXPECT_EQ(w.frames, c.count);
    // The double comparisons allow a few units in the last place, as quotients such as 4 / 0.060
    // need not round the same way on both sides.
    EXPECT_DOUBLE_EQ(w.fps, c.fps);
    EXPECT_DOUBLE_EQ(w.median, c.median);
    EXPECT_DOUBLE_EQ(w.slowest, c.slowest);
}

// In "one slow frame" the frames at 10, 20, 50 and 60 ms last 10, 10, 30 and 10 ms: the median is
// 10 ms, the slowest 30 ms, and four frames over the 60 ms window give 4 / 0.060.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeasureWindowTest,
    testing::Values(
        // The window's first frame is timed from the frame before the window.
        WindowCase{"steady frames", {0, 10 * kMs, 20 * kMs, 30 * kMs, 40 * kMs}, 5 * kMs, 45 * kMs, 4, 100, 0.01, 0.01},
        WindowCase{"one slow frame",
                   {0, 10 * kMs, 20 * kMs, 50 * kMs, 60 * kMs},
                   1 * kMs,
                   61 * kMs,
                   4,
                   4 / 0.060,
                   0.010,
                   0.030},
        WindowCase{"an even count takes the middle two",
                   {0, 10 * kMs, 30 * kMs},
                   1 * kMs,
                   31 * kMs,
                   2,
                   2 / 0.030,
                   0.015,
                   0.020},
        WindowCase{"the end is outside the window", {0, 10 * kMs, 20 * kMs}, 0, 20 * kMs, 2, 100, 0.010, 0.010},
        WindowCase{"no frame in the window", {0, 10 * kMs}, 11 * kMs, 20 * kMs, 0, 0, 0, 0}),
    tol::test::NameFromLabel(&WindowCase::what));

// The comparison is strict: asked for 20, which is itself a frame, the answer is 30, and the last
// frame's own time has no answer.
TEST(FirstFrameAfter, IsTheFirstFrameLaterThanTheTime) {
    const std::vector<uint64_t> frames = {10, 20, 30};
    EXPECT_EQ(tol::tools::FirstFrameAfter(frames, 5), 10u);
    EXPECT_EQ(tol::tools::FirstFrameAfter(frames, 20), 30u);
    EXPECT_EQ(tol::tools::FirstFrameAfter(frames, 30), std::nullopt);
}

}  // namespace
