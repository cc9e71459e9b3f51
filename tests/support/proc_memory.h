// What the system has given of a block of memory; a process's private memory is read
// with tools/proc_memory.h.
#pragma once

#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tol::test {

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
