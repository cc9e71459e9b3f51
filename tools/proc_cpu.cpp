/*
 * Reads per-thread CPU time from the stat files below /proc and converts clock ticks to seconds.
 * The text parser stands apart from the file access, so it can be given any text. A reader returns
 * nothing when its process or thread cannot be read, which differs from a time of zero.
 */
#include "tools/proc_cpu.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tol::tools {

namespace {

// Past it a count is no count of this machine's clock.
constexpr long long kMostTicks = 1LL << 50;

std::optional<ThreadCpu> ReadThreadStat(const std::filesystem::path& task) {
    std::ifstream in(task / "stat");
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return ParseThreadStat(text.str());
}

// At 100 ticks a second, 250 ticks are 2.5 seconds.
double Seconds(long long ticks) { return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK)); }

}  // namespace

std::optional<ThreadCpu> ParseThreadStat(std::string_view stat) {
    // "tid (name) state ppid ...": the name may hold spaces and parentheses, so it
    // ends at the last ')'; utime and stime are the 12th and 13th fields after it.
    const size_t open = stat.find('(');
    // For "7 (a) b) S" the last parenthesis gives the name "a) b"; the first would cut it to "a".
    const size_t close = stat.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
    ThreadCpu out;
    out.name = std::string(stat.substr(open + 1, close - open - 1));
    std::string_view rest = stat.substr(close + 1);
    for (int field = 1; field <= 13; ++field) {
        const size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) return std::nullopt;
        rest = rest.substr(start);
        // The last field may end with the text, where the search gives npos; the minimum turns
        // that into the remaining length.
        const size_t end = std::min(rest.find_first_of(" \n"), rest.size());
        if (field >= 12) {
            long long v = 0;
            const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + end, v);
            // The whole field must be a number. The upper bound also keeps the sum of the two
            // times far from overflow.
            if (ec != std::errc() || ptr != rest.data() + end || v < 0 || v > kMostTicks) return std::nullopt;
            out.ticks += v;
        }
        rest = rest.substr(end);
    }
    return out;
}

std::optional<double> ThreadsCpuSeconds(pid_t pid, std::string_view prefix) {
    std::error_code ec;
    std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", ec);
    if (ec) return std::nullopt;
    long long ticks = 0;
    for (const auto& task : tasks) {
        const auto cpu = ReadThreadStat(task.path());
        // A thread that ended since the listing is skipped. An empty prefix counts all threads,
        // and no match gives 0 seconds.
        if (cpu && cpu->name.starts_with(prefix)) ticks += cpu->ticks;
    }
    return Seconds(ticks);
}

std::optional<double> ThreadCpuSeconds(pid_t pid, pid_t tid) {
    const auto cpu = ReadThreadStat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid));
    if (!cpu) return std::nullopt;
    return Seconds(cpu->ticks);
}

}  // namespace tol::tools
