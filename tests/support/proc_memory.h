// A process's private memory as /proc tells it: the heap and anonymous mappings, not
// the mapped files (program, libraries, the GL driver's code).
#pragma once

#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tol::test {

// Kilobytes private to the process in its heap and anonymous mappings; nothing when
// /proc has no such process.
inline std::optional<long> PrivateAnonymousKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    if (!in) return std::nullopt;
    long kb = 0;
    bool counted = false, any = false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first.empty()) continue;
        if (first.back() != ':') {
            // A mapping's header: range, permissions, offset, device, inode, path.
            std::string perms, offset, device, inode, path;
            words >> perms >> offset >> device >> inode;
            std::getline(words >> std::ws, path);
            counted = path.empty() || path == "[heap]";
            any = true;
            continue;
        }
        if (counted && (first == "Private_Clean:" || first == "Private_Dirty:")) {
            long value = 0;
            words >> value;
            kb += value;
        }
    }
    if (!any) return std::nullopt;
    return kb;
}

// Pages of a page-aligned block the system has given (touched).
inline size_t ResidentPages(const void* bits, size_t bytes) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> in((bytes + page - 1) / page);
    if (mincore(const_cast<void*>(bits), bytes, in.data()) != 0) return SIZE_MAX;
    size_t n = 0;
    for (unsigned char c : in) n += c & 1;
    return n;
}

}  // namespace tol::test
