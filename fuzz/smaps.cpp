// The private memory read from an smaps text of any shape: it reads nothing past the
// text, and the sizes it sums stay sizes, never negative, however large the fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/proc_memory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto memory = tol::tools::ParseSmapsPrivate(text))
        if (memory->heapKb < 0 || memory->anonymousKb < 0) std::abort();
    return 0;
}
