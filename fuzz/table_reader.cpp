// Text tables: the first byte picks the mode, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "session/table_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    int mode = data[0] % 3;
    CTableReader reader;
    std::vector<const char*> tokens;
    reader.ReadBytes(tokens, data + 1, size - 1, mode);
    size_t total = 0;
    for (const char* t : tokens)
        if (t) total += std::strlen(t);
    return total > size ? 1 : 0;
}
