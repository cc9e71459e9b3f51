// The demo server: demo_server [--port N] [--token T] [--quiet] [--flood S] [--burst BYTES]
// [--flood-delay MS] [--flood-rounds N] [--hostile] [--ender ID] [--ender-count N] [--walkers N]
// [--effects E].
// Plays the account, character and zone servers of the demo game folder on 127.0.0.1
// until it is stopped (SIGINT or SIGTERM). --flood S: S seconds of random packets of
// the client's handled zone ids, 3 s (or --flood-delay MS) after the map's content went
// out, then a move to the same map; --flood-rounds N: N floods in all, each later one
// the first's packets again once the move before it was answered. --burst BYTES: that many bytes of the same packets
// sent at once at that time, then the move. --walkers N: N more monsters around the
// player that pace without rest. --effects E: E effects kept alive on the player and the
// walkers, relaunched as they end, with vending signs and chat lines on a share of the
// walkers. --ender ID: 16 (or --ender-count N) packets of a zone id
// that ends or moves the session, with random bodies, at the flood's time, the last one
// made to act.
// The account port is the demo folder's (6900), or any free one for --port 0; the
// character and zone servers take free ports, which the account and character roles
// hand to the client.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/demo_server.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

}  // namespace

int main(int argc, char** argv) {
    tol::tools::DemoServerOptions options;
    options.log = stderr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            options.accountPort = static_cast<uint16_t>(std::atoi(argv[++i]));
        } else if (arg == "--token" && i + 1 < argc) {
            options.token = argv[++i];
        } else if (arg == "--quiet") {
            options.log = nullptr;
        } else if (arg == "--flood" && i + 1 < argc) {
            options.floodSeconds = std::atof(argv[++i]);
        } else if (arg == "--hostile") {
            options.hostileFlood = true;
        } else if (arg == "--flood-rounds" && i + 1 < argc && std::atoi(argv[i + 1]) >= 1) {
            options.floodRounds = std::atoi(argv[++i]);
        } else if (arg == "--burst" && i + 1 < argc && std::atoll(argv[i + 1]) > 0) {
            options.burstBytes = static_cast<size_t>(std::atoll(argv[++i]));
        } else if (arg == "--flood-delay" && i + 1 < argc && std::atoi(argv[i + 1]) >= 0) {
            options.floodDelayMs = static_cast<uint32_t>(std::atoi(argv[++i]));
        } else if (arg == "--ender" && i + 1 < argc && std::strtol(argv[i + 1], nullptr, 0) > 0 &&
                   std::strtol(argv[i + 1], nullptr, 0) <= 0xFFFF) {
            options.enderId = static_cast<uint16_t>(std::strtol(argv[++i], nullptr, 0));
        } else if (arg == "--ender-count" && i + 1 < argc && std::atoi(argv[i + 1]) >= 1) {
            options.enderCount = std::atoi(argv[++i]);
        } else if (arg == "--walkers" && i + 1 < argc && std::atoi(argv[i + 1]) >= 0 &&
                   std::atoi(argv[i + 1]) <= tol::tools::kDemoMaxWalkers) {
            options.walkers = std::atoi(argv[++i]);
        } else if (arg == "--effects" && i + 1 < argc && std::atoi(argv[i + 1]) >= 0 &&
                   std::atoi(argv[i + 1]) <= tol::tools::kDemoMaxEffects) {
            options.effects = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: demo_server [--port N] [--token T] [--quiet] [--flood S] [--burst BYTES] "
                         "[--flood-delay MS] [--flood-rounds N] [--hostile] "
                         "[--ender ID] [--ender-count N] [--walkers N] [--effects E]\n");
            return 2;
        }
    }
    tol::tools::DemoServer server(options);
    if (!server.Listen()) {
        std::fprintf(stderr, "demo_server: cannot listen on 127.0.0.1:%u\n", unsigned(options.accountPort));
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // The port line is what a script waits for before it starts the client.
    std::printf("demo_server: listening on 127.0.0.1:%u\n", unsigned(server.Port(tol::tools::DemoRole::Account)));
    std::fflush(stdout);
    while (!g_stop) server.Step(50);
    return 0;
}
