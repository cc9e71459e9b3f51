// The tip-of-the-day file: every byte belongs to at most one line, no tip holds a
// line feed or a mark, and each tip ended at a mark of its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "session/tip_of_the_day.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<TipLines> tips = ParseTipsOfTheDay(data, size);
    size_t marks = 0, bytes = 0;
    for (size_t i = 0; i < size; ++i) marks += data[i] == '#';
    if (tips.size() != marks) std::abort();
    for (const TipLines& tip : tips)
        for (const std::string& line : tip) {
            if (line.find('\n') != std::string::npos || line.find('#') != std::string::npos) std::abort();
            bytes += line.size();
        }
    if (bytes > size) std::abort();
    return 0;
}
