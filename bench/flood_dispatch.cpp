// A server burst through the zone dispatcher: 1 MB of the demo server's flood (random
// packets of every handled id, correctly framed) appended to the receive queue in
// receive steps of the step's bound, each step framed and handled by the game mode's
// dispatcher over a world that holds the player and a few actors. Measured beside a
// memcpy of the same bytes in the same steps, and beside the same burst with one world
// tick after each step (the actors the burst made are then moved and ended too).
// The game folder is the demo's, written to a scratch folder: the files the burst's
// actors, effects and windows ask for are found or missed as in the demo.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "actor/game_actor.h"
#include "app/globals.h"
#include "app/file/file_mgr.h"
#include "app/mode_mgr.h"
#include "app/startup.h"
#include "bench/ratio_reporter.h"
#include "game/game_mode.h"
#include "net/connection.h"
#include "net/login_mode.h"
#include "net/tol_connection.h"
#include "platform/os/game_path.h"
#include "platform/os/message_box.h"
#include "render/math/trig_table.h"
#include "resource/attr_res.h"
#include "session/session.h"
#include "tools/demo_folder.h"
#include "tools/demo_server_flood.h"
#include "tools/map_writer.h"
#include "tools/zone_packet_writer.h"
#include "ui/window_mgr.h"
#include "wiring.h"
#include "world/path_finder.h"
#include "world/world.h"

namespace {

constexpr size_t kBurst = 1 << 20;
constexpr uint32_t kPlayer = 2000;

const std::vector<uint8_t>& Burst() {
    static const std::vector<uint8_t> burst = [] {
        std::minstd_rand random(1);
        std::vector<uint8_t> bytes;
        const std::vector<uint32_t> actors = tol::tools::FloodActors(random, kPlayer);
        tol::tools::AppendFloodPackets(random, actors, bytes, kBurst);
        return bytes;
    }();
    return burst;
}

CGameMode* g_mode = nullptr;
C3dAttr g_attr;

bool SetUpOnce() {
    tol::os::SetMessageBoxHook([](const std::string&, const std::string&, uint32_t) { return tol::os::IDOK; });
    InitTrigTables();
    static const std::string folder = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "tol_bench_flood_XXXXXX").string();
        return mkdtemp(dir.data()) ? dir : std::string();
    }();
    if (folder.empty() || !tol::tools::WriteDemoFolder(folder, "")) return false;
    std::atexit([] { std::filesystem::remove_all(folder); });
    // Emblems and logs the handlers write go there too.
    if (chdir(folder.c_str()) != 0) return false;
    tol::os::SetGameFolder(folder);
    g_fileMgr.AddPak(kDataArchive);
    // Every seam as the program fills it: the actors' effects, their sprites and
    // sounds are looked up as in the client.
    WireClient();
    GetActorGameSeam().world = []() -> CWorld* { return g_mode ? g_mode->m_world : nullptr; };
    const std::vector<uint8_t> bytes = tol::tools::WriteFlatGat(40);
    return g_attr.Read(bytes.data(), bytes.size());
}

// A fresh mode whose world holds the player, another player, a monster and an NPC.
std::unique_ptr<CGameMode> MakeMode() {
    auto mode = std::make_unique<CGameMode>();
    g_mode = mode.get();
    g_session.m_aid = static_cast<int32_t>(kPlayer);
    mode->m_world = new CWorld();  // the mode's own
    mode->m_world->m_attr = &g_attr;
    g_pathFinder.m_grid = &g_attr;
    mode->m_world->MakePlayer();
    if (auto* player = mode->m_world->GetPlayer<CGameActor>()) {
        player->m_aid = kPlayer;
        player->m_job = 7;
        actor::CellToWorld(20, 20, player->m_pos.x, player->m_pos.z);
    }
    for (const tol::tools::ZonePacket& p :
         {tol::tools::StandingActor(2001, 7, 21, 20), tol::tools::StandingActor(2002, 1002, 22, 21),
          tol::tools::StandingActor(2003, 46, 18, 19)})
        mode->DispatchZonePacket(p.data(), p.size());
    CTolConnection* conn = GetTolConnection();
    conn->ResetQueues();
    return mode;
}

void TearDown(std::unique_ptr<CGameMode>& mode) {
    CTolConnection* conn = GetTolConnection();
    conn->Disconnect();
    conn->SetBlock(false);
    conn->ResetQueues();
    mode.reset();
    g_windowMgr.RemoveAllWindows();
    g_modeMgr.SetRunning();
    g_mode = nullptr;
    g_pathFinder.m_grid = nullptr;
}

// The burst in receive steps, each framed and handled as one frame's network step;
// worldTicks: the world's tick after each step. The actors and windows it left.
struct BurstLeft {
    size_t frames = 0, actors = 0, windows = 0;
};

BurstLeft TakeBurst(CGameMode& mode, bool worldTicks) {
    const std::vector<uint8_t>& burst = Burst();
    CTolConnection* conn = GetTolConnection();
    BurstLeft left;
    for (size_t pos = 0; pos < burst.size() && mode.IsLooping(); pos += kRecvStepLimit) {
        conn->GetRecvQueue().Append(std::min(kRecvStepLimit, burst.size() - pos), burst.data() + pos);
        mode.PollNetworkStatus();
        if (worldTicks && mode.m_world) mode.m_world->Process();
        ++left.frames;
    }
    if (mode.m_world) left.actors = mode.m_world->m_actorList.size();
    left.windows = g_windowMgr.m_windows.size();
    return left;
}

bool Ready() {
    static const bool ready = [] {
        if (!SetUpOnce()) return false;
        // The first burst loads the fonts, tables and pictures that every later one finds.
        std::unique_ptr<CGameMode> mode = MakeMode();
        TakeBurst(*mode, true);
        TearDown(mode);
        return true;
    }();
    return ready;
}

void RunBurst(benchmark::State& state, bool worldTicks) {
    if (!Ready()) {
        state.SkipWithError("the demo folder or the attribute map was not made");
        return;
    }
    BurstLeft sum;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CGameMode> mode = MakeMode();
        state.ResumeTiming();
        const BurstLeft left = TakeBurst(*mode, worldTicks);
        state.PauseTiming();
        if (GetTolConnection()->GetRecvQueue().GetSize() > kRecvStepLimit)
            state.SkipWithError("the burst was not taken");
        sum.frames += left.frames;
        sum.actors += left.actors;
        sum.windows += left.windows;
        TearDown(mode);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Burst().size()));
    state.counters["frames"] = static_cast<double>(sum.frames) / n;
    state.counters["actors"] = static_cast<double>(sum.actors) / n;
    state.counters["windows"] = static_cast<double>(sum.windows) / n;
}

void BM_FloodDispatch(benchmark::State& state) { RunBurst(state, false); }
void BM_FloodDispatchAndWorldTick(benchmark::State& state) { RunBurst(state, true); }

void BM_MemcpyBaseline(benchmark::State& state) {
    const std::vector<uint8_t>& burst = Burst();
    std::vector<uint8_t> queue(kRecvStepLimit);
    for (auto _ : state) {
        for (size_t pos = 0; pos < burst.size(); pos += kRecvStepLimit) {
            std::memcpy(queue.data(), burst.data() + pos, std::min(kRecvStepLimit, burst.size() - pos));
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(queue.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * burst.size()));
}

BENCHMARK(BM_FloodDispatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodDispatchAndWorldTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    tol::bench::RatioReporter reporter;
    if (!tol::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    for (const char* name : {"BM_FloodDispatch", "BM_FloodDispatchAndWorldTick"}) {
        if (const double t = reporter.Time(name)) std::printf("%s: 1 MB handled in %.1f ms\n", name, t);
        if (const double t = reporter.Ratio(name, "BM_MemcpyBaseline"))
            std::printf("%s: %.0f x the memcpy of the same bytes\n", name, t);
    }
    benchmark::Shutdown();
    return 0;
}
