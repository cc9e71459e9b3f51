// The count-down text of the message boxes: a message text from the data files with
// the seconds put in. Whatever the text holds, at most one number goes in, every
// byte of the text outside a taken conversion comes out, and a text without a
// percent sign comes out unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "windows/common/message_box_wnd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    int32_t seconds = 0;
    std::memcpy(&seconds, data, 4);
    const std::string format(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::string shown = FormatSecondsText(format, seconds);
    if (format.find('%') == std::string::npos && shown != format) std::abort();
    // A number with a width of at most 32 and a sign: the text grows by no more.
    if (shown.size() > format.size() + 2 * 32 + 16) std::abort();
    return 0;
}
