/*
 * Tests the millisecond clock mostly through a fake one that moves when Sleep or AdvanceFakeClock
 * is called. The fake outlives any single call, so FakeClockGuard clears it when a test's scope
 * ends, even after a failed assertion.
 */
#include "platform/os/clock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace tol::os;

struct FakeClockGuard {
    explicit FakeClockGuard(uint32_t now) { SetFakeClock(now); }
    ~FakeClockGuard() { ClearFakeClock(); }
};

TEST(Clock, FakeClockAnswersAndSleepAdvancesIt) {
    FakeClockGuard fake(1000);
    EXPECT_TRUE(IsFakeClock());
    EXPECT_EQ(timeGetTime(), 1000u);
    Sleep(250);
    EXPECT_EQ(timeGetTime(), 1250u);
    AdvanceFakeClock(50);
    EXPECT_EQ(timeGetTime(), 1300u);
    Sleep(0);
    EXPECT_EQ(timeGetTime(), 1300u);
}

TEST(Clock, FakeClockWrapsAt32Bits) {
    FakeClockGuard fake(0xFFFFFFF0u);
    const uint32_t before = timeGetTime();
    Sleep(0x20);
    const uint32_t after = timeGetTime();
    // 0xFFFFFFF0 + 0x20 is 0x100000010, of which the low 32 bits remain.
    EXPECT_EQ(after, 0x10u);
    EXPECT_EQ(TimeDiff(after, before), 0x20);
    EXPECT_EQ(TimeDiff(before, after), -0x20);
}

TEST(Clock, TimeDiffTable) {
    struct Row {
        uint32_t a, b;
        int32_t diff;
    };
    // Differences wrap at 32 bits and are read as signed, so exactly half the range apart gives
    // INT32_MIN.
    const Row rows[] = {
        {10, 3, 7},
        {3, 10, -7},
        {5, 0xFFFFFFFBu, 10},  // across the wrap
        {0xFFFFFFFBu, 5, -10},
        {0x80000000u, 0, INT32_MIN},
        {0x7FFFFFFFu, 0, INT32_MAX},
    };
    for (const Row& r : rows) EXPECT_EQ(TimeDiff(r.a, r.b), r.diff) << r.a << " - " << r.b;
}

TEST(Clock, FakeClockIsSafeAcrossThreads) {
    FakeClockGuard fake(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 10000; ++i) Sleep(1);
        });
    for (auto& th : threads) th.join();
    // Four threads times 10000 steps; a lost update would leave less.
    EXPECT_EQ(timeGetTime(), 40000u);
}

TEST(Clock, RealClockDoesNotRunBackwards) {
    ClearFakeClock();
    EXPECT_FALSE(IsFakeClock());
    const uint32_t a = timeGetTime();
    const uint32_t b = timeGetTime();
    // Equality is allowed, as both reads may fall in the same millisecond.
    EXPECT_GE(TimeDiff(b, a), 0);
}

}  // namespace
