// Times the real client on the login screen of the demo game folder:
//   time_client [--client PATH] [--runs N] [--seconds S] [--warmup S]
// Each run writes a fresh demo folder with the display settings already in the
// registry (so the settings program is not timed) and starts the client in it
// twice (OpenGL backend, 1024x768 windowed, message boxes on stderr, no sound
// device) with the frame probe loaded. It prints the time from starting the program
// to its first presented frame for both starts (the first one measures the texel
// calibration, the next finds it kept) and the frame rate of the login screen in
// the second, counted over S seconds after a warm-up of W seconds from its first
// frame, with its median and slowest frame and the machine's load average as the run
// began (a loaded machine starves the software rasteriser in bursts, so a figure is
// read beside them).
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
#include <optional>
#include <string>
#include <vector>

#include "platform/os/process.h"
#include "tools/demo_folder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string client;
    int runs = 3;
    double seconds = 4.0;
    double warmup = 1.0;
};

struct RunResult {
    double firstStart = 0;  // seconds from starting the program to its first frame, in a new folder
    double nextStart = 0;   // the same for the start after it in that folder
    double fps = 0;         // login screen, in the second start
    size_t frames = 0;      // counted in the measured window
    double median = 0;      // median time between two frames in the window, seconds
    double slowest = 0;     // longest time between two frames in the window, seconds
    double load = -1;       // one-minute load average as the run began; -1 when unknown
};

uint64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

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
        else
            return std::nullopt;
    }
    if (o.runs <= 0 || !(o.seconds > 0) || !(o.warmup >= 0)) return std::nullopt;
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

void StopClient(pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

// Starts the client in the folder; the times of its presented frames (ns, the
// start first) until one falls past windowSeconds after the first frame, the client
// ends, or 60 s pass. windowSeconds 0: until the first frame.
std::optional<std::vector<uint64_t>> StartClient(const Options& o, const std::string& probe, const fs::path& folder,
                                                 double windowSeconds) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    // The client's end: inherited, and never blocking the client.
    const int childFd = fcntl(fds[1], F_DUPFD, 3);
    fcntl(childFd, F_SETFL, O_NONBLOCK);
    close(fds[1]);

    const std::string config = (folder / ".config").string();
    std::vector<std::string> env = {
        "TOLCLIENT_CONFIG_DIR=" + config, "SDL_AUDIODRIVER=dummy", "TOLCLIENT_GFX=gl",
        "TOLCLIENT_HEADLESS=1",           "LD_PRELOAD=" + probe,   "TOL_FRAME_PROBE_FD=" + std::to_string(childFd)};
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("TOLCLIENT_", 0) != 0 && v.rfind("SDL_", 0) != 0 && v.rfind("LD_PRELOAD=", 0) != 0)
            env.push_back(v);
    }
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string arg0 = o.client, arg1 = "1tol1";
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    const uint64_t start = NowNs();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, o.client.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(childFd);
    if (rc != 0) {
        close(fds[0]);
        std::fprintf(stderr, "time_client: cannot start %s: %s\n", o.client.c_str(), std::strerror(rc));
        return std::nullopt;
    }

    std::vector<uint64_t> frames{start};
    const uint64_t giveUp = start + 60'000'000'000ull;
    const uint64_t window = static_cast<uint64_t>(windowSeconds * 1e9);
    bool ended = false;
    uint8_t buf[4096];
    size_t pending = 0;
    while (!ended && NowNs() < giveUp) {
        if (frames.size() > 1 && frames.back() >= frames[1] + window) break;
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 50) > 0) {
            const ssize_t n = read(fds[0], buf + pending, sizeof buf - pending);
            if (n <= 0) {
                ended = true;
            } else {
                pending += static_cast<size_t>(n);
                size_t at = 0;
                for (; at + 8 <= pending; at += 8) {
                    uint64_t t;
                    std::memcpy(&t, buf + at, 8);
                    frames.push_back(t);
                }
                std::memmove(buf, buf + at, pending - at);
                pending -= at;
            }
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = 0;
            ended = true;
        }
    }
    if (pid) StopClient(pid);
    close(fds[0]);
    return frames;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::optional<RunResult> RunOnce(const Options& o, const std::string& probe, int run) {
    const fs::path folder =
        fs::temp_directory_path() / ("tol_time_client_" + std::to_string(getpid()) + "_" + std::to_string(run));
    std::error_code ec;
    fs::remove_all(folder, ec);
    const double load = LoadAverage();
    setenv("TOLCLIENT_CONFIG_DIR", (folder / ".config").c_str(), 1);
    const std::string writer = tol::os::ExecutableFolder() + "/settings_writer";
    if (!tol::tools::WriteDemoFolder(folder.string(), writer) ||
        !tol::tools::WriteDisplaySettings(tol::tools::kClientRegPath, tol::tools::DisplaySettingsValues{})) {
        std::fprintf(stderr, "time_client: cannot write the demo folder %s\n", folder.c_str());
        return std::nullopt;
    }
    const auto first = StartClient(o, probe, folder, 0);
    const auto next = StartClient(o, probe, folder, o.warmup + o.seconds);
    fs::remove_all(folder, ec);
    if (!first || !next || first->size() < 2 || next->size() < 2) {
        std::fprintf(stderr, "time_client: run %d: the client presented no frame\n", run);
        return std::nullopt;
    }
    const std::vector<uint64_t>& frames = *next;
    RunResult r;
    r.load = load;
    r.firstStart = static_cast<double>((*first)[1] - (*first)[0]) / 1e9;
    r.nextStart = static_cast<double>(frames[1] - frames[0]) / 1e9;
    const uint64_t from = frames[1] + static_cast<uint64_t>(o.warmup * 1e9);
    const uint64_t to = from + static_cast<uint64_t>(o.seconds * 1e9);
    if (frames.back() < to) {
        std::fprintf(stderr, "time_client: run %d: the client stopped presenting before the window ended\n", run);
        return std::nullopt;
    }
    r.frames = static_cast<size_t>(
        std::count_if(frames.begin() + 1, frames.end(), [&](uint64_t t) { return t >= from && t < to; }));
    r.fps = static_cast<double>(r.frames) / o.seconds;
    std::vector<double> intervals;
    for (size_t i = 2; i < frames.size(); ++i)
        if (frames[i] >= from && frames[i] < to)
            intervals.push_back(static_cast<double>(frames[i] - frames[i - 1]) / 1e9);
    if (!intervals.empty()) {
        r.median = Median(intervals);
        r.slowest = *std::max_element(intervals.begin(), intervals.end());
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> o = ParseOptions(argc, argv);
    if (!o) {
        std::fprintf(stderr, "usage: time_client [--client PATH] [--runs N] [--seconds S] [--warmup S]\n");
        return 2;
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        RerunUnderXvfb(argc, argv);
        return 1;
    }
    const std::string probe = tol::os::ExecutableFolder() + "/libtol_frame_probe.so";
    if (!tol::os::FileExists(probe) || !tol::os::FileExists(o->client)) {
        std::fprintf(stderr, "time_client: %s or %s is missing\n", probe.c_str(), o->client.c_str());
        return 1;
    }
    std::printf("client %s, login screen of the demo folder, %d runs\n", o->client.c_str(), o->runs);
    std::vector<double> firsts, nexts, rates;
    for (int run = 1; run <= o->runs; ++run) {
        const std::optional<RunResult> r = RunOnce(*o, probe, run);
        if (!r) return 1;
        std::printf(
            "run %d: first frame %.3f s after the first start, %.3f s after the next; login screen %.1f fps "
            "(%zu frames in %.1f s; median frame %.1f ms, slowest %.1f ms); load %.2f\n",
            run, r->firstStart, r->nextStart, r->fps, r->frames, o->seconds, r->median * 1e3, r->slowest * 1e3,
            r->load);
        std::fflush(stdout);
        firsts.push_back(r->firstStart);
        nexts.push_back(r->nextStart);
        rates.push_back(r->fps);
    }
    std::printf("median: first frame %.3f s after the first start, %.3f s after the next; login screen %.1f fps\n",
                Median(firsts), Median(nexts), Median(rates));
    return 0;
}
