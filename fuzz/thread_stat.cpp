// A thread's stat read from a text of any shape: it reads nothing past the text, and
// the time it sums stays a time, never negative.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/proc_cpu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto cpu = tol::tools::ParseThreadStat(text))
        if (cpu->ticks < 0 || cpu->name.size() > size) std::abort();
    return 0;
}
