// A server burst in the demo: once the client is on its map, the demo server sends it
// 1 MB of random packets of every handled zone id at once, then moves the player to the
// map he is on. The client frames and handles all of it, answers the move soon after the
// burst's last byte left the server, and stays connected.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/tools/served_demo.h"
#include "tools/demo_server.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kBurstBytes = 1 << 20;
constexpr uint32_t kBurstDelayMs = 6000;
// The client answers 0.4-0.6 s after the last byte on a machine with a load of 5-40
// (0.9-1.8 s when it took the burst a quarter megabyte a frame): it takes the burst in
// one frame, nearly all of it handling the packets (text measured for the chat lines and
// the windows they open); the move's packet leaves before its fade-out. The test prints
// how soon; it bounds only the wait (a loaded machine is slower, and how fast the client
// handles packets is bench/flood_dispatch's to measure).
constexpr auto kAnswerGuard = std::chrono::seconds(60);
constexpr const char* kMapLoaded = "zone <- 0x007D";

}  // namespace

TEST(DemoBurst, TheClientWorksThroughAMegabyteBurstSoonAndStaysConnected) {
    TOL_NEED_DISPLAY();
    tol::test::DemoClient demo("tol_demo_burst_e2e_", [](tol::tools::DemoServerOptions& o) {
        o.burstBytes = kBurstBytes;
        o.floodDelayMs = kBurstDelayMs;
    });
    ASSERT_TRUE(demo.Ready());
    ASSERT_TRUE(demo.StartClient());
    ASSERT_TRUE(demo.WaitFor(kMapLoaded, std::chrono::seconds(60))) << demo.Trace();

    // The log is read often: its lines carry no times, so the poll's step is the error
    // of both ends of the measure.
    const auto poll = std::chrono::milliseconds(5);
    const auto until = Clock::now() + std::chrono::milliseconds(kBurstDelayMs) + std::chrono::seconds(60);
    std::string trace;
    while (Clock::now() < until && demo.ClientRuns()) {
        trace = demo.Trace();
        if (trace.find("burst written") != std::string::npos) break;
        std::this_thread::sleep_for(poll);
    }
    ASSERT_NE(trace.find("burst written"), std::string::npos) << "the client did not take the burst:\n"
                                                              << tol::test::ReadText(demo.Folder() / "stderr.txt");
    const auto written = Clock::now();
    // Answered before the burst was all written: the move is its last packet.
    bool answered = tol::test::CountIn(trace, kMapLoaded) >= 2;
    while (!answered && Clock::now() - written < kAnswerGuard && demo.ClientRuns()) {
        std::this_thread::sleep_for(poll);
        answered = tol::test::CountIn(demo.Trace(), kMapLoaded) >= 2;
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - written);
    trace = demo.Trace();
    ASSERT_TRUE(answered) << "the move after the burst was not answered within a minute; the trace's end:\n"
                          << trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0);
    std::printf("the move was answered %lld ms after the burst's last byte was written\n",
                static_cast<long long>(took.count()));
    EXPECT_TRUE(demo.ClientRuns());
    EXPECT_EQ(trace.find("zone connection closed"), std::string::npos) << "the client left the zone server";
    EXPECT_EQ(trace.find("malformed packet"), std::string::npos);
}
