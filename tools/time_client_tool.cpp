// Times the real client in the demo game folder:
//   time_client [--client PATH] [--runs N] [--seconds S] [--warmup S]
//   time_client --map [--walkers N] [--effects E] [--memory-after S] [--memory-every S] [--trace] [--client PATH] [--runs N]
//               [--seconds S] [--warmup S]
// Each run writes a fresh demo folder with the display settings already in the
// registry (so the settings program is not timed) and starts the client in it (OpenGL
// backend, 1024x768 windowed, message boxes on stderr, no sound device) with the
// frame probe loaded. Every figure is printed beside its target and the machine's
// one-minute load average as the run began (a loaded machine starves the software
// rasteriser in bursts, so a figure is read beside it).
//
// The login screen (the default): the client is started twice; the time from starting
// the program to its first presented frame for both starts (the first one measures the
// texel calibration, the next finds it kept) and the frame rate of the login screen in
// the second, counted over S seconds after a warm-up of W seconds from its first frame,
// with its median and slowest frame.
//
// The map (--map): the demo server is started on a free port (with N extra actors that
// walk near the player, and with --effects E that many effects kept alive on them and the
// player, vending signs and chat lines on a share of them), the folder's configuration points at it, and the client logs
// in with the demo token, pressing Enter at each list and at the character select by
// itself. Printed: the time from the character chosen (the server takes the choice) to
// the map's first frame, the map's frame rate over S seconds after a warm-up of W
// seconds, with its median and slowest frame, and the client's private memory (heap
// and anonymous mappings, not the mapped files such as the GL driver's code) at the end
// of the warm-up and M seconds later; --memory-every E also lists it every E seconds
// between the two, so a growth shows when it came (the map settling, or steadily). --trace also lists the server's packets and the
// client's frames from the choice to the map's first frame, each with its time. The CPU
// time a frame of the rasteriser's threads and of the client's main thread moves far
// less with the load than the frame rate: a change of the client's own work shows there.
//
// Without a display it runs itself again under xvfb-run on a 1280x1024 screen
// (Mesa's software rasteriser).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/process.h"
#include "tools/demo_folder.h"
#include "tools/frame_times.h"
#include "tools/proc_cpu.h"
#include "tools/proc_memory.h"

extern char** environ;

namespace fs = std::filesystem;

using tol::tools::FrameWindow;
using tol::tools::Median;
using tol::tools::PrivateMemory;
using tol::tools::ProbeStream;

namespace {

// The bounds, printed beside each figure.
constexpr double kMapStartTarget = 0.5;  // seconds
constexpr double kMapFpsTarget = 144;
constexpr double kSlowestToMedianTarget = 2;
constexpr double kPrivateMemoryTargetMb = 40;
// Mesa's software rasteriser names its threads so.
constexpr const char* kRasterThreads = "llvmpipe-";
constexpr double kMemoryGrowthTarget = 1;  // percent

struct Options {
    std::string client;
    int runs = 3;
    double seconds = 4.0;
    double warmup = 1.0;
    bool map = false;
    bool trace = false;  // the server's packet log and the frames around the map's start, timed
    int walkers = 0;
    int effects = 0;
    double memoryAfter = 30.0;
    double memoryEvery = 0;  // 0: no samples between the first and the last
};

struct LoginResult {
    double firstStart = 0;  // seconds from starting the program to its first frame, in a new folder
    double nextStart = 0;   // the same for the start after it in that folder
    FrameWindow login;      // in the second start
    double load = -1;       // one-minute load average as the run began; -1 when unknown
};

struct MapResult {
    double mapStart = 0;  // seconds from the character chosen to the map's first frame
    FrameWindow map;
    PrivateMemory memoryStart, memoryEnd;
    double rasterMsPerFrame = 0;  // CPU of the driver's rasteriser threads a frame of the window; 0 without them
    double mainMsPerFrame = 0;    // CPU of the client's main thread a frame of the window
    std::vector<std::pair<double, PrivateMemory>> memorySamples;  // seconds after the first, at every --memory-every
    double load = -1;
};

uint64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

uint64_t Ns(double seconds) { return static_cast<uint64_t>(seconds * 1e9); }

// The one-minute load average, -1 when the system does not tell it.
double LoadAverage() {
    double load = -1;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = -1;
        std::fclose(f);
    }
    return load;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    o.client = fs::path(tol::os::ExecutableFolder()).parent_path() / "tolclient";
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--map" || opt == "--trace") {
            (opt == "--map" ? o.map : o.trace) = true;
            continue;
        }
        if (i + 1 >= argc) return std::nullopt;
        const char* value = argv[++i];
        if (opt == "--client")
            o.client = value;
        else if (opt == "--runs")
            o.runs = std::atoi(value);
        else if (opt == "--seconds")
            o.seconds = std::atof(value);
        else if (opt == "--warmup")
            o.warmup = std::atof(value);
        else if (opt == "--walkers")
            o.walkers = std::atoi(value);
        else if (opt == "--effects")
            o.effects = std::atoi(value);
        else if (opt == "--memory-after")
            o.memoryAfter = std::atof(value);
        else if (opt == "--memory-every")
            o.memoryEvery = std::atof(value);
        else
            return std::nullopt;
    }
    if (o.runs <= 0 || !(o.seconds > 0) || !(o.warmup >= 0) || o.walkers < 0 || o.effects < 0 ||
        !(o.memoryAfter >= 0) || !(o.memoryEvery >= 0))
        return std::nullopt;
    return o;
}

// Runs once more under xvfb-run; returns only when that cannot start.
void RerunUnderXvfb(int argc, char** argv) {
    std::vector<char*> args;
    std::string xvfb = "xvfb-run", a = "-a", s = "-s", screen = "-screen 0 1280x1024x24";
    args = {xvfb.data(), a.data(), s.data(), screen.data()};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
    std::fprintf(stderr, "time_client: no display and no xvfb-run: %s\n", std::strerror(errno));
}

void StopProcess(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

bool Ended(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

// The environment of a child: ours without the client's own settings, after extra.
std::vector<std::string> ChildEnvironment(std::vector<std::string> extra) {
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("TOLCLIENT_", 0) != 0 && v.rfind("SDL_", 0) != 0 && v.rfind("LD_PRELOAD=", 0) != 0)
            extra.push_back(v);
    }
    return extra;
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> out;
    for (std::string& w : words) out.push_back(w.data());
    out.push_back(nullptr);
    return out;
}

// A pipe whose write end (not blocking, kept open across exec) a child inherits; the
// read end stays here. {-1, -1} when none could be made.
struct ChildPipe {
    int read = -1;
    int childWrite = -1;
};

ChildPipe MakeChildPipe(bool nonBlockingChildEnd) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    const int child = fcntl(fds[1], F_DUPFD, 3);
    if (nonBlockingChildEnd) fcntl(child, F_SETFL, O_NONBLOCK);
    close(fds[1]);
    return {fds[0], child};
}

// Starts the client in the folder with the probe writing to probeFd; extraArgs after the
// launch keyword. The process id, or 0.
pid_t SpawnClient(const Options& o, const std::string& probe, const fs::path& folder, int probeFd,
                  const std::vector<std::string>& extraArgs, const std::vector<std::string>& extraEnv,
                  const std::string& stderrPath) {
    std::vector<std::string> env = {"TOLCLIENT_CONFIG_DIR=" + (folder / ".config").string(),
                                    "SDL_AUDIODRIVER=dummy",
                                    "TOLCLIENT_GFX=gl",
                                    "TOLCLIENT_HEADLESS=1",
                                    "LD_PRELOAD=" + probe,
                                    "TOL_FRAME_PROBE_FD=" + std::to_string(probeFd)};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    env = ChildEnvironment(env);
    std::vector<char*> envp = Pointers(env);
    std::vector<std::string> words = {o.client, "1tol1"};
    words.insert(words.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv = Pointers(words);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (!stderrPath.empty())
        posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, o.client.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        std::fprintf(stderr, "time_client: cannot start %s: %s\n", o.client.c_str(), std::strerror(rc));
        return 0;
    }
    return pid;
}

// Reads what the descriptor holds into the stream; false once it is closed.
bool Drain(int fd, ProbeStream& stream) {
    uint8_t buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return n < 0 && errno == EINTR;
    stream.Feed(buf, static_cast<size_t>(n));
    return true;
}

// Starts the client in the folder; the start time and the presented frames until one
// falls past windowSeconds after the first frame, the client ends, or 60 s pass.
// windowSeconds 0: until the first frame.
std::optional<std::pair<uint64_t, std::vector<uint64_t>>> StartClient(const Options& o, const std::string& probe,
                                                                      const fs::path& folder, double windowSeconds) {
    const ChildPipe pipe = MakeChildPipe(true);
    if (pipe.read < 0) return std::nullopt;
    const uint64_t start = NowNs();
    pid_t pid = SpawnClient(o, probe, folder, pipe.childWrite, {}, {}, {});
    close(pipe.childWrite);
    if (!pid) {
        close(pipe.read);
        return std::nullopt;
    }
    ProbeStream stream;
    const uint64_t giveUp = start + 60'000'000'000ull;
    const uint64_t window = Ns(windowSeconds);
    bool ended = false;
    while (!ended && NowNs() < giveUp) {
        const std::vector<uint64_t>& frames = stream.Frames();
        if (!frames.empty() && frames.back() >= frames.front() + window) break;
        pollfd p{pipe.read, POLLIN, 0};
        if (poll(&p, 1, 50) > 0 && !Drain(pipe.read, stream)) ended = true;
        if (Ended(pid)) {
            pid = 0;
            ended = true;
        }
    }
    StopProcess(pid);
    close(pipe.read);
    return std::make_pair(start, stream.Frames());
}

// A fresh demo folder for a run, with the display settings in its registry; empty
// when it could not be written.
fs::path WriteRunFolder(const char* kind, int run) {
    const fs::path folder = fs::temp_directory_path() / ("tol_time_client_" + std::string(kind) +
                                                         std::to_string(getpid()) + "_" + std::to_string(run));
    std::error_code ec;
    fs::remove_all(folder, ec);
    setenv("TOLCLIENT_CONFIG_DIR", (folder / ".config").c_str(), 1);
    const std::string writer = tol::os::ExecutableFolder() + "/settings_writer";
    if (!tol::tools::WriteDemoFolder(folder.string(), writer) ||
        !tol::tools::WriteDisplaySettings(tol::tools::kClientRegPath, tol::tools::DisplaySettingsValues{})) {
        std::fprintf(stderr, "time_client: cannot write the demo folder %s\n", folder.c_str());
        return {};
    }
    return folder;
}

std::optional<LoginResult> RunLogin(const Options& o, const std::string& probe, int run) {
    const double load = LoadAverage();
    const fs::path folder = WriteRunFolder("", run);
    if (folder.empty()) return std::nullopt;
    const auto first = StartClient(o, probe, folder, 0);
    const auto next = StartClient(o, probe, folder, o.warmup + o.seconds);
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (!first || !next || first->second.empty() || next->second.empty()) {
        std::fprintf(stderr, "time_client: run %d: the client presented no frame\n", run);
        return std::nullopt;
    }
    const std::vector<uint64_t>& frames = next->second;
    LoginResult r;
    r.load = load;
    r.firstStart = static_cast<double>(first->second.front() - first->first) / 1e9;
    r.nextStart = static_cast<double>(frames.front() - next->first) / 1e9;
    const uint64_t from = frames.front() + Ns(o.warmup);
    const uint64_t to = from + Ns(o.seconds);
    if (frames.back() < to) {
        std::fprintf(stderr, "time_client: run %d: the client stopped presenting before the window ended\n", run);
        return std::nullopt;
    }
    r.login = tol::tools::MeasureWindow(frames, from, to);
    return r;
}

// The demo server, started on a free port, its log read line by line.
class ServerProcess {
public:
    ~ServerProcess() {
        // The log's end goes first: a server blocked writing it then ends on the pipe.
        if (m_log >= 0) close(m_log);
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
    }
    // The account port it listens on; 0 when it did not start.
    uint16_t Start(int walkers, int effects) {
        const ChildPipe out = MakeChildPipe(false), log = MakeChildPipe(false);
        if (out.read < 0 || log.read < 0) return 0;
        const std::string program = tol::os::ExecutableFolder() + "/demo_server";
        std::vector<std::string> words = {program, "--port", "0"};
        if (walkers > 0) words.insert(words.end(), {"--walkers", std::to_string(walkers)});
        if (effects > 0) words.insert(words.end(), {"--effects", std::to_string(effects)});
        std::vector<char*> argv = Pointers(words);
        std::vector<std::string> env = ChildEnvironment({});
        std::vector<char*> envp = Pointers(env);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out.childWrite, 1);
        posix_spawn_file_actions_adddup2(&actions, log.childWrite, 2);
        const int rc = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out.childWrite);
        close(log.childWrite);
        m_log = log.read;
        if (rc != 0) {
            m_pid = 0;
            close(out.read);
            std::fprintf(stderr, "time_client: cannot start %s: %s\n", program.c_str(), std::strerror(rc));
            return 0;
        }
        // "demo_server: listening on 127.0.0.1:PORT", once it listens.
        std::string line;
        char c;
        const uint64_t giveUp = NowNs() + 10'000'000'000ull;
        while (NowNs() < giveUp) {
            pollfd p{out.read, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            if (read(out.read, &c, 1) != 1) break;
            if (c == '\n') break;
            line += c;
        }
        close(out.read);
        const size_t colon = line.rfind(':');
        return colon == std::string::npos ? 0 : static_cast<uint16_t>(std::atoi(line.c_str() + colon + 1));
    }
    int LogFd() const { return m_log; }
    // Reads what the log holds; calls seen(line) for each whole line.
    template <typename Seen>
    void ReadLog(Seen seen) {
        char buf[4096];
        const ssize_t n = read(m_log, buf, sizeof buf);
        if (n <= 0) return;
        m_partial.append(buf, static_cast<size_t>(n));
        size_t at = 0;
        for (size_t nl; (nl = m_partial.find('\n', at)) != std::string::npos; at = nl + 1)
            seen(std::string_view(m_partial).substr(at, nl - at));
        m_partial.erase(0, at);
    }

private:
    pid_t m_pid = 0;
    int m_log = -1;
    std::string m_partial;
};

std::optional<MapResult> RunMap(const Options& o, const std::string& probe, int run) {
    MapResult r;
    r.load = LoadAverage();
    const fs::path folder = WriteRunFolder("map_", run);
    if (folder.empty()) return std::nullopt;
    struct Cleanup {
        fs::path folder;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
    } cleanup{folder};

    ServerProcess server;
    const uint16_t port = server.Start(o.walkers, o.effects);
    if (!port) {
        std::fprintf(stderr, "time_client: run %d: the demo server did not start\n", run);
        return std::nullopt;
    }
    {
        std::ofstream xml(folder / "data" / "clientinfo.xml", std::ios::binary | std::ios::trunc);
        xml << tol::tools::DemoClientInfoXml(port);
        if (!xml) return std::nullopt;
    }
    const ChildPipe pipe = MakeChildPipe(true);
    if (pipe.read < 0) return std::nullopt;
    const std::string errors = (folder / "stderr.txt").string();
    pid_t pid =
        SpawnClient(o, probe, folder, pipe.childWrite, {"-t:demo demo 0"}, {"TOLCLIENT_ENTER_AFTER_FRAMES=15"}, errors);
    close(pipe.childWrite);
    if (!pid) {
        close(pipe.read);
        return std::nullopt;
    }

    ProbeStream stream;
    std::optional<uint64_t> chosen, firstMapFrame;
    std::vector<std::pair<uint64_t, std::string>> traced;
    std::optional<PrivateMemory> memoryStart, memoryEnd;
    // The CPU of the rasteriser's threads and of the main thread.
    struct CpuSample {
        double raster = 0, main = 0;
    };
    const auto sampleCpu = [&] {
        return CpuSample{tol::tools::ThreadsCpuSeconds(pid, kRasterThreads).value_or(0),
                         tol::tools::ThreadCpuSeconds(pid, pid).value_or(0)};
    };
    std::optional<CpuSample> cpuStart, cpuEnd;
    const double memorySeconds = std::max(o.seconds, o.memoryAfter);
    const uint64_t giveUp = NowNs() + Ns(120 + o.warmup + memorySeconds);
    bool ended = false;
    while (!ended && !memoryEnd && NowNs() < giveUp) {
        pollfd p[2] = {{pipe.read, POLLIN, 0}, {server.LogFd(), POLLIN, 0}};
        if (poll(p, 2, 50) > 0) {
            if ((p[0].revents & (POLLIN | POLLHUP)) && !Drain(pipe.read, stream)) ended = true;
            if (p[1].revents & POLLIN)
                server.ReadLog([&](std::string_view line) {
                    // The character select's choice reaches the character server.
                    if (!chosen && line.find("char <- 0x0066") != std::string_view::npos) chosen = NowNs();
                    if (o.trace && chosen && !firstMapFrame) traced.emplace_back(NowNs(), std::string(line));
                });
        }
        if (!firstMapFrame && stream.GameModeStart())
            firstMapFrame = tol::tools::FirstFrameAfter(stream.Frames(), *stream.GameModeStart());
        if (firstMapFrame) {
            const uint64_t now = NowNs();
            if (!memoryStart && now >= *firstMapFrame + Ns(o.warmup)) {
                memoryStart = tol::tools::ReadPrivateMemory(pid);
                cpuStart = sampleCpu();
            }
            if (cpuStart && !cpuEnd && now >= *firstMapFrame + Ns(o.warmup + o.seconds)) cpuEnd = sampleCpu();
            const double nextSample = o.memoryEvery * static_cast<double>(r.memorySamples.size() + 1);
            if (memoryStart && o.memoryEvery > 0 && nextSample < memorySeconds &&
                now >= *firstMapFrame + Ns(o.warmup + nextSample))
                if (const auto m = tol::tools::ReadPrivateMemory(pid)) r.memorySamples.emplace_back(nextSample, *m);
            if (memoryStart && now >= *firstMapFrame + Ns(o.warmup + memorySeconds))
                memoryEnd = tol::tools::ReadPrivateMemory(pid);
        }
        if (Ended(pid)) {
            pid = 0;
            ended = true;
        }
    }
    StopProcess(pid);
    close(pipe.read);
    if (!chosen || !firstMapFrame || !memoryStart || !memoryEnd) {
        std::fprintf(stderr, "time_client: run %d: the client did not reach the map and stay on it (%s%s%s); see %s\n",
                     run, chosen ? "" : "no character chosen, ", firstMapFrame ? "" : "no map frame, ",
                     ended ? "the client ended" : "out of time", errors.c_str());
        std::ifstream in(errors);
        std::string line;
        while (std::getline(in, line)) std::fprintf(stderr, "  %s\n", line.c_str());
        return std::nullopt;
    }
    r.mapStart = static_cast<double>(*firstMapFrame - *chosen) / 1e9;
    if (o.trace) {
        // Frames and packets from the choice to the map's first frame, in time order.
        for (uint64_t f : stream.Frames())
            if (f > *chosen && f <= *firstMapFrame) traced.emplace_back(f, "frame");
        if (const auto mark = stream.GameModeStart()) traced.emplace_back(*mark, "game mode's first update");
        std::sort(traced.begin(), traced.end());
        std::printf("  the character chosen at %.6f s of the monotonic clock\n", static_cast<double>(*chosen) / 1e9);
        for (const auto& [at, what] : traced)
            std::printf("  %+8.1f ms  %s\n", (static_cast<double>(at) - static_cast<double>(*chosen)) / 1e6,
                        what.c_str());
    }
    const uint64_t from = *firstMapFrame + Ns(o.warmup);
    r.map = tol::tools::MeasureWindow(stream.Frames(), from, from + Ns(o.seconds));
    r.memoryStart = *memoryStart;
    r.memoryEnd = *memoryEnd;
    if (cpuStart && cpuEnd && r.map.frames) {
        const double perFrame = 1e3 / static_cast<double>(r.map.frames);
        r.rasterMsPerFrame = (cpuEnd->raster - cpuStart->raster) * perFrame;
        r.mainMsPerFrame = (cpuEnd->main - cpuStart->main) * perFrame;
    }
    return r;
}

double Mb(long kb) { return static_cast<double>(kb) / 1024.0; }

int TimeLogin(const Options& o, const std::string& probe) {
    std::printf("client %s, login screen of the demo folder, %d runs\n", o.client.c_str(), o.runs);
    std::vector<double> firsts, nexts, rates;
    for (int run = 1; run <= o.runs; ++run) {
        const std::optional<LoginResult> r = RunLogin(o, probe, run);
        if (!r) return 1;
        std::printf(
            "run %d: first frame %.3f s after the first start, %.3f s after the next; login screen %.1f fps "
            "(%zu frames in %.1f s; median frame %.1f ms, slowest %.1f ms); load %.2f\n",
            run, r->firstStart, r->nextStart, r->login.fps, r->login.frames, o.seconds, r->login.median * 1e3,
            r->login.slowest * 1e3, r->load);
        std::fflush(stdout);
        firsts.push_back(r->firstStart);
        nexts.push_back(r->nextStart);
        rates.push_back(r->login.fps);
    }
    std::printf("median: first frame %.3f s after the first start, %.3f s after the next; login screen %.1f fps\n",
                Median(firsts), Median(nexts), Median(rates));
    return 0;
}

int TimeMap(const Options& o, const std::string& probe) {
    const double memorySeconds = std::max(o.seconds, o.memoryAfter);
    std::printf("client %s, the demo map with %d more walking actors and %d live effects, %d runs\n", o.client.c_str(),
                o.walkers, o.effects, o.runs);
    std::vector<double> starts, rates, memories, mains;
    for (int run = 1; run <= o.runs; ++run) {
        const std::optional<MapResult> r = RunMap(o, probe, run);
        if (!r) return 1;
        const double startMb = Mb(r->memoryStart.TotalKb()), endMb = Mb(r->memoryEnd.TotalKb());
        const double growth = startMb > 0 ? (endMb - startMb) / startMb * 100 : 0;
        const double ratio = r->map.median > 0 ? r->map.slowest / r->map.median : 0;
        char raster[160] = "";
        if (r->rasterMsPerFrame > 0)
            std::snprintf(raster, sizeof raster, "; the rasteriser's threads %.1f ms CPU a frame", r->rasterMsPerFrame);
        if (r->mainMsPerFrame > 0)
            std::snprintf(raster + std::strlen(raster), sizeof raster - std::strlen(raster),
                          "; the main thread %.2f ms CPU a frame", r->mainMsPerFrame);
        std::printf(
            "run %d: map start %.3f s from the character chosen to the map's first frame (target <= %.1f s); "
            "map %.1f fps (target >= %.0f; %zu frames in %.1f s; median frame %.1f ms, slowest %.1f ms = %.1fx the "
            "median, target <= %.0fx); private memory %.1f MB (heap %.1f, anonymous %.1f) %.1f s into the map, "
            "%.1f MB (heap %.1f, anonymous %.1f) %.1f s later, %+.1f%% (target <= %.0f MB, growth < %.0f%%); "
            "load %.2f%s\n",
            run, r->mapStart, kMapStartTarget, r->map.fps, kMapFpsTarget, r->map.frames, o.seconds, r->map.median * 1e3,
            r->map.slowest * 1e3, ratio, kSlowestToMedianTarget, startMb, Mb(r->memoryStart.heapKb),
            Mb(r->memoryStart.anonymousKb), o.warmup, endMb, Mb(r->memoryEnd.heapKb), Mb(r->memoryEnd.anonymousKb),
            memorySeconds, growth, kPrivateMemoryTargetMb, kMemoryGrowthTarget, r->load, raster);
        for (const auto& [at, m] : r->memorySamples)
            std::printf("  private memory %.1f s later: %.1f MB (heap %.1f, anonymous %.1f), %+.1f%%\n", at,
                        Mb(m.TotalKb()), Mb(m.heapKb), Mb(m.anonymousKb),
                        startMb > 0 ? (Mb(m.TotalKb()) - startMb) / startMb * 100 : 0);
        std::fflush(stdout);
        starts.push_back(r->mapStart);
        rates.push_back(r->map.fps);
        memories.push_back(endMb);
        mains.push_back(r->mainMsPerFrame);
    }
    std::printf(
        "median: map start %.3f s (target <= %.1f s); map %.1f fps (target >= %.0f); private memory %.1f MB "
        "(target <= %.0f MB); the main thread %.2f ms CPU a frame; load now %.2f\n",
        Median(starts), kMapStartTarget, Median(rates), kMapFpsTarget, Median(memories), kPrivateMemoryTargetMb,
        Median(mains), LoadAverage());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> o = ParseOptions(argc, argv);
    if (!o) {
        std::fprintf(
            stderr,
            "usage: time_client [--client PATH] [--runs N] [--seconds S] [--warmup S]\n"
            "       time_client --map [--walkers N] [--effects E] [--memory-after S] [--memory-every S] [--trace] [--client PATH] "
            "[--runs N] [--seconds S] [--warmup S]\n");
        return 2;
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        RerunUnderXvfb(argc, argv);
        return 1;
    }
    // A client that ends while its pipe is written to must not end this program.
    signal(SIGPIPE, SIG_IGN);
    const std::string probe = tol::os::ExecutableFolder() + "/libtol_frame_probe.so";
    if (!tol::os::FileExists(probe) || !tol::os::FileExists(o->client)) {
        std::fprintf(stderr, "time_client: %s or %s is missing\n", probe.c_str(), o->client.c_str());
        return 1;
    }
    return o->map ? TimeMap(*o, probe) : TimeLogin(*o, probe);
}
