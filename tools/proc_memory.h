// A process's private memory as /proc tells it: the heap and the anonymous mappings,
// not the mapped files (the program, its libraries, the GL driver's code), whose
// pages the system can drop and read again.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string_view>

namespace tol::tools {

struct PrivateMemory {
    long heapKb = 0;       // the "[heap]" mapping: what brk gave malloc
    long anonymousKb = 0;  // mappings of no file: large allocations, stacks, the driver's buffers
    long TotalKb() const { return heapKb + anonymousKb; }
    bool operator==(const PrivateMemory&) const = default;
};

// The private pages (clean and dirty) of the heap and the anonymous mappings in the
// text of an smaps file; nothing when the text holds no mapping.
std::optional<PrivateMemory> ParseSmapsPrivate(std::string_view smaps);

// The same read from /proc/PID/smaps; nothing when /proc has no such process.
std::optional<PrivateMemory> ReadPrivateMemory(pid_t pid);

}  // namespace tol::tools
