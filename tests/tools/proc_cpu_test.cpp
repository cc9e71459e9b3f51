// A thread's CPU time read from its stat text, and the threads of a process summed by
// the start of their names.
#include "tools/proc_cpu.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <optional>
#include <ostream>
#include <thread>

#include "tests/support/case_name.h"

namespace tol::tools {
// Stands in ThreadCpu's own namespace because gtest looks it up through the argument's type; in
// the unnamed namespace below it would not be found.
void PrintTo(const ThreadCpu& c, std::ostream* os) { *os << c.name << ", " << c.ticks << " ticks"; }
}  // namespace tol::tools

namespace {

using tol::tools::ParseThreadStat;
using tol::tools::ThreadCpu;

// An expected nullopt means the text must be refused as a whole, not read as zero ticks.
struct StatCase {
    const char* what;
    const char* text;
    std::optional<ThreadCpu> expected;
};

void PrintTo(const StatCase& c, std::ostream* os) { *os << c.what; }

class ThreadStatTest : public testing::TestWithParam<StatCase> {};

TEST_P(ThreadStatTest, ReadsTheNameAndTheUserAndSystemTime) {
    EXPECT_EQ(ParseThreadStat(GetParam().text), GetParam().expected);
}

// The ticks are user plus system time, the 14th and 15th fields of a stat line: 731 + 42 = 773 in
// the first case. The two fields after them belong to waited-for children, so the 900s stay out.
// The name runs from the first opening parenthesis to the last closing one, which keeps "a (b) c"
// whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThreadStatTest,
    testing::Values(
        StatCase{"a rasteriser thread", "4242 (llvmpipe-3) S 4200 4200 17 0 -1 4194368 12 0 0 0 731 42 0 0 20 0 16 0\n",
                 ThreadCpu{"llvmpipe-3", 773}},
        StatCase{"a name holding spaces and parentheses", "7 (a (b) c) R 1 1 1 0 -1 0 0 0 0 0 5 6 0 0\n",
                 ThreadCpu{"a (b) c", 11}},
        StatCase{"the children's time is not the thread's", "8 (x) S 1 1 1 0 -1 0 0 0 0 0 1 2 900 900\n",
                 ThreadCpu{"x", 3}},
        StatCase{"cut short before the system time", "9 (x) S 1 2 3 0 -1 0 0 0 0 0 5", std::nullopt},
        StatCase{"a negative time", "9 (x) S 1 2 3 0 -1 0 0 0 0 0 -5 6 0 0", std::nullopt},
        StatCase{"a time that is no number", "9 (x) S 1 2 3 0 -1 0 0 0 0 0 5x 6 0 0", std::nullopt},
        StatCase{"no name", "9 x S 1 2 3 0 -1 0 0 0 0 0 5 6 0 0", std::nullopt},
        StatCase{"a closing parenthesis before the opening one", "9 )x( S 1 2 3 0 -1 0 0 0 0 0 5 6", std::nullopt}),
    tol::test::NameFromLabel(&StatCase::what));

TEST(ThreadsCpu, SumsOnlyTheThreadsWhoseNamesStartWithThePrefix) {
    double seen = 0;
    // The thread measures itself while it still runs, as its entry under /proc goes when it ends.
    // The join makes seen ready to be read here.
    std::thread busy([&] {
        pthread_setname_np(pthread_self(), "tolcpu-busy");
        timespec used{};
        // Spins on the thread's CPU time, not on wall time, so a busy machine makes the test
        // longer but not wrong.
        do clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
        while (used.tv_sec == 0 && used.tv_nsec < 200'000'000);
        seen = tol::tools::ThreadsCpuSeconds(getpid(), "tolcpu-").value_or(-1);
    });
    busy.join();
    // Half of the 0.2 seconds burnt is asked for, which leaves room for the coarse ticks of the
    // stat file. A failed reading became -1 and fails here.
    EXPECT_GE(seen, 0.1);
    // No matching thread in a readable process is a sum of zero; a process that cannot be read
    // gives no value at all.
    EXPECT_EQ(tol::tools::ThreadsCpuSeconds(getpid(), "tolcpu-none"), 0.0);
    EXPECT_FALSE(tol::tools::ThreadsCpuSeconds(-1, "").has_value());
}

TEST(ThreadsCpu, ReadsOneThreadByItsId) {
    timespec used{};
    // This clock counts from the thread's start, so work done by earlier tests in the same thread
    // may already satisfy the loop.
    do clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    while (used.tv_sec == 0 && used.tv_nsec < 200'000'000);
    EXPECT_GE(tol::tools::ThreadCpuSeconds(getpid(), gettid()).value_or(-1), 0.1);
    EXPECT_FALSE(tol::tools::ThreadCpuSeconds(getpid(), -1).has_value());
}

}  // namespace
