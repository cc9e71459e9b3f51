#include "platform/input/button_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using tol::input::ButtonQueue;

// The left and right bits of successive reads, as "LR" letters ('-' up).
std::string Reads(ButtonQueue& q, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        uint8_t b[ButtonQueue::kButtons] = {};
        q.Take(b);
        if (i) out += ' ';
        out += b[0] ? 'L' : '-';
        out += b[1] ? 'R' : '-';
    }
    return out;
}

TEST(ButtonQueueTest, EveryChangeIsSeenInOrderOnePerButtonARead) {
    const struct {
        const char* what;
        std::vector<std::pair<int, bool>> changes;  // button, down
        std::string reads;
    } cases[] = {
        {"a click shorter than a frame", {{0, true}, {0, false}}, "L- -- --"},
        {"a double click between two reads", {{0, true}, {0, false}, {0, true}, {0, false}}, "L- -- L- -- --"},
        {"both buttons pressed together", {{0, true}, {1, true}}, "LR LR"},
        {"the right click waits behind the left release",
         {{0, true}, {0, false}, {1, true}, {1, false}},
         "L- -R -- --"},
        {"a held button stays down", {{1, true}}, "-R -R -R"},
        {"a release of a button that is up changes nothing", {{0, false}, {1, true}}, "-R -R"},
        {"other buttons are ignored", {{7, true}, {-1, true}}, "-- --"},
    };
    for (const auto& c : cases) {
        ButtonQueue q;
        for (auto [button, down] : c.changes) q.Push(button, down);
        EXPECT_EQ(Reads(q, static_cast<int>(c.reads.size() + 1) / 3), c.reads) << c.what;
        EXPECT_TRUE(q.Empty()) << c.what;
    }
}

// A press, a drag and a release all inside one slow frame: the press is handed out
// where it was made, the release at the next read where it was made, and a read with
// no change reports no place (the caller keeps the pointer's own).
TEST(ButtonQueueTest, EachHandedOutChangeCarriesThePlaceItWasMadeAt) {
    ButtonQueue q;
    q.Push(0, true, 40, 50);
    q.Push(1, true, 41, 51);
    q.Push(0, false, 300, 200);
    struct Read {
        bool handedOut;
        int x, y;
        bool operator==(const Read&) const = default;
    };
    std::vector<Read> reads;
    for (int i = 0; i < 3; ++i) {
        uint8_t b[ButtonQueue::kButtons] = {};
        int x = -1, y = -1;
        const bool any = q.Take(b, &x, &y);
        reads.push_back({any, x, y});
    }
    const std::vector<Read> expected = {{true, 40, 50}, {true, 300, 200}, {false, -1, -1}};
    EXPECT_EQ(reads, expected);
}

TEST(ButtonQueueTest, ResetForgetsWhatWasQueuedAndStartsFromTheGivenButtons) {
    ButtonQueue q;
    q.Push(0, true);
    q.Push(0, false);
    q.Reset({false, true, false, false});
    EXPECT_TRUE(q.Empty());
    EXPECT_EQ(Reads(q, 1), "-R");
    q.Push(1, false);
    EXPECT_EQ(Reads(q, 2), "-- --");
}

}  // namespace
