// The banned-word filter over a word list and a text from the input (a zero byte
// between them, words one a line): a word found by the filter is in the lower-cased
// text, and a text is never refused by an empty list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/client_info.h"
#include "session/manner_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_codePage = 949;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string words = input.substr(0, split);
    const std::string text = split == std::string::npos ? std::string() : input.substr(split + 1);
    CMannerFilter filter;
    if (!filter.IsCleanText(text.c_str())) std::abort();
    size_t at = 0;
    while (at <= words.size()) {
        const size_t end = std::min(words.find('\n', at), words.size());
        filter.AddWord(words.substr(at, end - at));
        at = end + 1;
    }
    std::string lower = text;
    ToLowerText(lower);
    if (!filter.IsCleanText(text.c_str())) {
        bool any = false;
        for (const std::string& w : filter.GetWords()) any |= lower.find(w) != std::string::npos;
        if (!any) std::abort();
    }
    return 0;
}
