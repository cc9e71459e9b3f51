/*
 * Holds the last opened mail and turns a mail's length-prefixed bytes into text, choosing the
 * format by the first byte.
 */
#include "session/read_mail.h"

ReadMailRecord g_readMail;

std::string DecodeMailText(const uint8_t* text, size_t size) {
    if (!text || size < 1) return {};
    const size_t first = text[0];
    if (first == size - 1) return std::string(reinterpret_cast<const char*>(text + 1), first);
    std::string out;
    if (first == 0) return out;
    constexpr int kMaxSegments = 14;
    constexpr uint8_t kLineBreak = 35;
    size_t at = 1;
    for (int segment = 0; segment < kMaxSegments && at < size; ++segment) {
        const uint8_t m = text[at++];
        if (m > kLineBreak) continue;
        if (m == kLineBreak) {
            out += "\r\n";
            continue;
        }
        // The length is capped at the bytes left, so a segment that claims 20 with 5 remaining
        // takes 5.
        const size_t take = m < size - at ? m : size - at;
        out.append(reinterpret_cast<const char*>(text + at), take);
        at += take;
    }
    return out;
}
