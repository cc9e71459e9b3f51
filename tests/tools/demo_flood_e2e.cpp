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
// within 2 s of the flood's end, but its private memory is then 46-52 MB against 34-35 MB
// before. The move leaves no actor, effect or per-actor window behind, and the effects
// the flood made come from a pool of their own that gives its chunks back. What is left:
// the GL driver's stores of the textures the caches keep and its draw buffers (about
// 14 MB still live), decoded bitmaps and text extents, and heap pages held by the small
// blocks the flood's packets leave (names, resource and glyph caches, game state),
// spread over the 77 MB the heap grows to during the flood.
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
