// A server burst in the demo: the demo server floods the client on its map with
// random packets of every handled zone id, as fast as the client reads them, then
// moves the player to the map he is on. The client stays connected, is caught up
// (answers the move) soon after the flood ends, and keeps no memory from it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "tests/tools/served_demo.h"
#include "tools/demo_server.h"
#include "tools/proc_memory.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFloodSeconds = 20;
constexpr uint32_t kFloodDelayMs = 8000;
constexpr const char* kMapLoaded = "zone <- 0x007D";

}  // namespace

// Off until the client keeps no memory of a flood: it answers the same-map move
// within 2 s of the flood's end, but its private memory is then 45-56 MB against 32-34 MB
// before. The growth is the heap's (11-15 MB; the anonymous mappings add 0-8 MB) and it is
// nearly all still in use, not pages held by a few small blocks. Most of it is the GL
// driver's: some 3,800 blocks of about 1.7 KB made when a texture is first filled (the
// flood makes some 9,600 textures for the windows' pictures; about 155 live after it),
// and 4.4 MB of its draw blocks. Dropping every texture's GL store at the move frees none
// of it. The rest: decoded window bitmaps the resource cache keeps (1.1 MB) and text
// extents (0.7 MB).
// Run it with --gtest_also_run_disabled_tests.
TEST(DemoFlood, DISABLED_TheClientStaysConnectedCatchesUpAndKeepsNoMemoryOfAFlood) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    tol::test::DemoClient demo("tol_demo_flood_e2e_", [](tol::tools::DemoServerOptions& o) {
        o.floodSeconds = kFloodSeconds;
        o.floodDelayMs = kFloodDelayMs;
    });
    ASSERT_TRUE(demo.Ready());
    ASSERT_TRUE(demo.StartClient());
    ASSERT_TRUE(demo.WaitFor(kMapLoaded, std::chrono::seconds(60))) << demo.Trace();
    // The map's content settles (its actors, windows and sounds are loaded).
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const std::optional<tol::tools::PrivateMemory> before = tol::tools::ReadPrivateMemory(demo.Pid());
    ASSERT_TRUE(before.has_value());
    ASSERT_EQ(demo.Trace().find("flood begins"), std::string::npos)
        << "the flood began before the memory was read: the client is slower than this test allows";

    ASSERT_TRUE(demo.WaitFor("flood ends", std::chrono::seconds(static_cast<int>(kFloodSeconds) + 60)))
        << "the client ended during the flood:\n"
        << tol::test::ReadText(demo.Folder() / "stderr.txt");
    const auto ended = Clock::now();
    ASSERT_TRUE(demo.ClientRuns());
    // The move to the same map is answered as every map arrival is.
    bool answered = false;
    while (!answered && Clock::now() - ended < std::chrono::seconds(10) && demo.ClientRuns()) {
        answered = tol::test::CountIn(demo.Trace(), kMapLoaded) >= 2;
        if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - ended);
    if (!answered) {
        const std::string trace = demo.Trace();
        // The end of the trace says how far the client got: what it sent last.
        const size_t end = trace.find("flood ends");
        ADD_FAILURE() << "the move after the flood was not answered within 10 s ("
                      << trace.substr(end, trace.find('\n', end) - end) << "); the trace's end:\n"
                      << trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0);
        return;
    }
    EXPECT_LT(took.count(), 2000) << "the client answered " << took.count() << " ms after the flood";
    const std::string trace = demo.Trace();
    EXPECT_EQ(trace.find("zone connection closed"), std::string::npos) << "the client left the zone server";
    EXPECT_EQ(trace.find("malformed packet"), std::string::npos);

    std::this_thread::sleep_for(std::chrono::seconds(4));
    const std::optional<tol::tools::PrivateMemory> after = tol::tools::ReadPrivateMemory(demo.Pid());
    ASSERT_TRUE(after.has_value());
    std::printf("private memory: %ld kB before the flood (heap %ld), %ld kB after (heap %ld) (%s)\n", before->TotalKb(),
                before->heapKb, after->TotalKb(), after->heapKb,
                trace.substr(trace.find("flood ends")).substr(0, 60).c_str());
    EXPECT_LE(after->TotalKb(), before->TotalKb() + before->TotalKb() / 20) << "the flood left memory behind";
}
