// The chat line's command parser over arbitrary typed lines: the command it finds,
// its words and the place the message starts. Input: the line (up to its first NUL,
// as the edit box hands it over).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "session/session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        g_session.InitChatCommandTable();
        return true;
    }();
    (void)ready;
    const std::string line(reinterpret_cast<const char*>(data), size);
    int code = 0;
    std::array<std::string, 3> args;
    const int at = g_session.ParseChatInput(line.c_str(), code, args);
    // The message start is a place in the line, or -1 for none.
    if (at < -1 || at > static_cast<int>(std::strlen(line.c_str()))) std::abort();
    return 0;
}
