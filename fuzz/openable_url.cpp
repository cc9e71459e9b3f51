// The homepage address from the configuration: only the check, never a launch.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/main_window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string url(reinterpret_cast<const char*>(data), size);
    IsOpenableUrl(url);
    return 0;
}
