// A server burst in the demo: the demo server floods the client on its map with
// random packets of every handled zone id, as fast as the client reads them, then
// moves the player to the map he is on; then it floods it with the same packets again
// and moves it again. The client stays connected, is caught up (answers each move) soon
// after each flood ends, and the second flood leaves it no larger than the first did.
#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
constexpr int kFloods = 2;
constexpr const char* kMapLoaded = "zone <- 0x007D";
constexpr const char* kFloodEnds = "flood ends";

// The trace's lines other than the packets.
std::string Events(const std::string& trace) {
    std::string out;
    for (size_t at = 0; at < trace.size();) {
        const size_t end = std::min(trace.find('\n', at), trace.size());
        const std::string line = trace.substr(at, end - at);
        if (line.find("zone ->") == std::string::npos && line.find("zone <-") == std::string::npos) out += line + "\n";
        at = end + 1;
    }
    return out;
}

}  // namespace

// What a flood's packets made stays after it: the windows they opened stay open over a
// move to the same map, with the pictures and resources they hold, the names and other
// id-keyed tables of the game mode keep what the random ids filled in, and the glyphs
// their texts used stay in the font cache. So the client grows over the first flood by
// that much (some 6 MB in use) and by the heap's pages that those long-lived blocks, made
// while the flood's short-lived ones filled the heap, keep between the freed ones: 33 ->
// 41 MB here. What it must not keep is memory of the flood itself: the same packets again
// leave it where the first flood did (+1% here).
TEST(DemoFlood, TheClientStaysConnectedCatchesUpAndKeepsNoMemoryOfAFloodAgain) {
    TOL_NEED_DISPLAY();
    tol::test::DemoClient demo("tol_demo_flood_e2e_", [](tol::tools::DemoServerOptions& o) {
        o.floodSeconds = kFloodSeconds;
        o.floodDelayMs = kFloodDelayMs;
        o.floodRounds = kFloods;
    });
    ASSERT_TRUE(demo.Ready());
    ASSERT_TRUE(demo.StartClient());
    ASSERT_TRUE(demo.WaitFor(kMapLoaded, std::chrono::seconds(60))) << demo.Trace();
    // The map's content settles (its actors, windows and sounds are loaded).
    ASSERT_TRUE(demo.WaitOnTheMap(tol::test::DemoClient::kSettleFrames)) << demo.Trace();
    std::optional<tol::tools::PrivateMemory> memory[kFloods + 1];
    memory[0] = tol::tools::ReadPrivateMemory(demo.Pid());
    ASSERT_TRUE(memory[0].has_value());
    ASSERT_EQ(demo.Trace().find("flood begins"), std::string::npos)
        << "the flood began before the memory was read: the client is slower than this test allows";

    for (int flood = 1; flood <= kFloods; ++flood) {
        // A later flood sends the first's bytes however long they take.
        ASSERT_TRUE(demo.WaitFor(kFloodEnds, std::chrono::seconds(3 * static_cast<int>(kFloodSeconds) + 60), flood))
            << "the client ended during flood " << flood << ":\n"
            << tol::test::ReadText(demo.Folder() / "stderr.txt");
        const auto ended = Clock::now();
        ASSERT_TRUE(demo.ClientRuns());
        // The move to the same map is answered as every map arrival is.
        const bool answered = demo.WaitFor(kMapLoaded, std::chrono::seconds(60), flood + 1);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - ended);
        const std::string trace = demo.Trace();
        const size_t end = trace.rfind(kFloodEnds);
        const std::string endLine = trace.substr(end, trace.find('\n', end) - end);
        // The end of the trace says how far the client got: what it sent last.
        ASSERT_TRUE(answered) << "the move after flood " << flood << " was not answered within a minute (" << endLine
                              << "); the trace's end:\n"
                              << trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0);
        tol::test::LetFramesPass(240);
        memory[flood] = tol::tools::ReadPrivateMemory(demo.Pid());
        ASSERT_TRUE(memory[flood].has_value());
        std::printf("flood %d (%s): answered %lld ms after it; private memory %ld kB (heap %ld), %ld kB before it\n",
                    flood, endLine.c_str(), static_cast<long long>(took.count()), memory[flood]->TotalKb(),
                    memory[flood]->heapKb, memory[flood - 1]->TotalKb());
    }
    const std::string trace = demo.Trace();
    EXPECT_EQ(trace.find("zone connection closed"), std::string::npos) << "the client left the zone server";
    EXPECT_EQ(trace.find("malformed packet"), std::string::npos);
    const long first = memory[1]->TotalKb();
    EXPECT_LE(memory[kFloods]->TotalKb(), first + first / 20) << "the flood again left memory behind";
}

// A hostile server: 30 s of random packets of every handled id but those that end the
// map, the connection or the session, as fast as the client reads them, the boxes the
// vending and buying store grants open among them (nobody answers them: the frames go
// on inside them). The client still runs and is still connected after it: it goes on
// sending to the zone server, and no crash report is written.
TEST(DemoFlood, AHostileFloodOfEveryIdLeavesTheClientRunningAndConnected) {
    TOL_NEED_DISPLAY();
    tol::test::DemoClient demo("tol_demo_hostile_e2e_", [](tol::tools::DemoServerOptions& o) {
        o.floodSeconds = 30;
        o.floodDelayMs = 3000;
        o.hostileFlood = true;
    });
    ASSERT_TRUE(demo.Ready());
    ASSERT_TRUE(demo.StartClient());
    ASSERT_TRUE(demo.WaitFor(kMapLoaded, std::chrono::seconds(60))) << demo.Trace();
    const bool ended = demo.WaitFor(kFloodEnds, std::chrono::seconds(120));
    const bool runs = demo.ClientRuns();
    if (!ended || !runs) {
        const std::string trace = demo.Trace();
        const std::string errors = tol::test::ReadText(demo.Folder() / "stderr.txt");
        FAIL() << (runs ? "the flood did not end in 120 s" : "the client ended during the flood") << " (flood begins "
               << tol::test::CountIn(trace, "flood begins") << " times, zone connections "
               << tol::test::CountIn(trace, "zone connection") << ", lines " << tol::test::CountIn(trace, "\n") << ")"
               << "; the trace's events and end:\n"
               << Events(trace) << "...\n"
               << trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0) << "\nthe client's errors' end:\n"
               << errors.substr(errors.size() > 3000 ? errors.size() - 3000 : 0) << "\n"
               << tol::test::ReadText(demo.Folder() / "CrashReport.txt");
    }
    // What the client sent up to the flood's end; it goes on sending after it.
    const size_t sent = tol::test::CountIn(demo.Trace(), "zone <- ");
    EXPECT_TRUE(demo.WaitFor("zone <- ", std::chrono::seconds(60), sent + 1))
        << "the client sent nothing more after the flood";
    EXPECT_TRUE(demo.ClientRuns()) << tol::test::ReadText(demo.Folder() / "stderr.txt");
    const std::string trace = demo.Trace();
    EXPECT_EQ(trace.find("zone connection closed"), std::string::npos) << "the client left the zone server";
    EXPECT_FALSE(std::filesystem::exists(demo.Folder() / "CrashReport.txt"));
}

// The ids the hostile flood leaves out, those that end or move the session, each sent
// alone to a client on the map: sixteen packets with random bodies, correctly framed,
// the last with the field that makes it act. The client never crashes or hangs: it
// stays on the map and connected, or leaves the map the way the packet asks, and it
// ends cleanly when it is told to (or, after a granted quit, by itself).
TEST(DemoFlood, EachIdThatEndsOrMovesTheSessionLeavesTheMapOnlyTheWayItAsks) {
    TOL_NEED_DISPLAY();
    enum class After {
        Stays,       // on the map, connected, sending on
        Reenters,    // the map entered again (its arrival told again), connected
        Box,         // the zone connection closed and a box waits for the player
        CharSelect,  // the zone connection closed and the character server reached again
        Quits,       // the client ends by itself
    };
    const struct {
        uint16_t id;
        After after;
        const char* why;
        const char* errorLine = nullptr;  // what stderr says, if anything is expected
    } cases[] = {
        {0x0073, After::Reenters, "the map entered again, where each packet puts the player"},
        {0x02eb, After::Reenters, "the map entered again, where each packet puts the player"},
        {0x0091, After::Reenters, "a move to a map the folder does not have: said on stderr, the mode goes on",
         "Error: world"},
        {0x02d5, After::Stays, "no memorial dungeon is open: nothing failed"},
        {0x0081, After::Box, "the session ended: the box says why"},
        {0x0092, After::Box, "the next map server refuses the connection: the box says so"},
        {0x00b3, After::CharSelect, "the restart granted"},
        {0x018b, After::Quits, "the quit granted"},
        {0x0449, After::Quits, "the server's forced exit"},
    };
    for (const auto& c : cases) {
        char name[8];
        std::snprintf(name, sizeof name, "0x%04X", c.id);
        SCOPED_TRACE(std::string(name) + ": " + c.why);
        tol::test::DemoClient demo("tol_demo_ender_e2e_", [&](tol::tools::DemoServerOptions& o) {
            o.floodDelayMs = 2000;
            o.enderId = c.id;
        });
        ASSERT_TRUE(demo.Ready());
        ASSERT_TRUE(demo.StartClient());
        ASSERT_TRUE(demo.WaitFor(kMapLoaded, std::chrono::seconds(60))) << demo.Trace();
        const std::string sentLine = std::string("packets ") + name + " sent";
        ASSERT_TRUE(demo.WaitFor(sentLine, std::chrono::seconds(60))) << demo.Trace();
        const std::string before = demo.Trace();
        const size_t charSent = tol::test::CountIn(before, "char <- ");
        const auto errors = [&] {
            const std::string trace = demo.Trace();
            return "\nthe trace's end:\n" + trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0) +
                   "\nthe client's errors:\n" + tol::test::ReadText(demo.Folder() / "stderr.txt") +
                   tol::test::ReadText(demo.Folder() / "CrashReport.txt");
        };
        switch (c.after) {
        case After::Reenters:
            ASSERT_TRUE(demo.WaitFor(kMapLoaded, std::chrono::seconds(60), tol::test::CountIn(before, kMapLoaded) + 1))
                << errors();
            [[fallthrough]];
        case After::Stays: {
            ASSERT_TRUE(demo.WaitFrames(60)) << errors();
            const size_t sent = tol::test::CountIn(demo.Trace(), "zone <- ");
            EXPECT_TRUE(demo.WaitFor("zone <- ", std::chrono::seconds(60), sent + 1))
                << "the client sent nothing more" << errors();
            EXPECT_EQ(demo.Trace().find("zone connection closed"), std::string::npos) << errors();
            break;
        }
        case After::Box:
            ASSERT_TRUE(demo.WaitFor("zone connection closed", std::chrono::seconds(60))) << errors();
            // The box's frames go on while it waits.
            ASSERT_TRUE(demo.WaitFrames(60)) << errors();
            break;
        case After::CharSelect:
            ASSERT_TRUE(demo.WaitFor("zone connection closed", std::chrono::seconds(60))) << errors();
            ASSERT_TRUE(demo.WaitFor("char <- ", std::chrono::seconds(60), charSent + 1)) << errors();
            ASSERT_TRUE(demo.WaitFrames(60)) << errors();
            break;
        case After::Quits: break;
        }
        if (c.errorLine) {
            EXPECT_NE(tol::test::ReadText(demo.Folder() / "stderr.txt").find(c.errorLine), std::string::npos)
                << errors();
        }
        if (c.after != After::Quits) {
            ASSERT_TRUE(demo.ClientRuns()) << errors();
            kill(demo.Pid(), SIGTERM);
        }
        // The limit is a hang guard, not a bound on how soon the client ends.
        const std::optional<int> code = tol::test::WaitExit(demo.Pid(), std::chrono::seconds(60));
        ASSERT_TRUE(code.has_value()) << "still running a minute after it was told to end" << errors();
        demo.ClientEnded();
        EXPECT_EQ(*code, 0) << errors();
        EXPECT_FALSE(std::filesystem::exists(demo.Folder() / "CrashReport.txt")) << errors();
    }
}
