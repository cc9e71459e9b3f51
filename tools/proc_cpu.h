// The CPU time of a process's threads as /proc tells it: the rasteriser's threads of a
// software GL driver do a frame's drawing apart from the thread that sends it, and
// their time per frame moves far less with the machine's load than the frame rate.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace tol::tools {

struct ThreadCpu {
    std::string name;     // the thread's name, as prctl set it (at most 15 bytes)
    long long ticks = 0;  // user and system time, in clock ticks
    bool operator==(const ThreadCpu&) const = default;
};

// A thread's name and CPU time from the text of its stat file; nothing when the text
// is not one.
std::optional<ThreadCpu> ParseThreadStat(std::string_view stat);

// The summed CPU time, in seconds, of the threads of a process whose names start with
// prefix; nothing when /proc has no such process.
std::optional<double> ThreadsCpuSeconds(pid_t pid, std::string_view prefix);

// The CPU time, in seconds, of one thread of a process (its main thread when tid is
// pid); nothing when /proc has no such thread.
std::optional<double> ThreadCpuSeconds(pid_t pid, pid_t tid);

}  // namespace tol::tools
