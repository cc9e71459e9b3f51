/*
 * Cuts, copies and rewrites text by whole characters, as measured by CharLength under the shared
 * g_codePage. FitOnCharBoundary decides where a text is cut, and both CopyBounded and
 * SafeFileNamePart rely on it. Its size counts the terminating NUL, so a caller with a plain byte
 * limit has to pass one more.
 */
#include "session/text_utils.h"

#include "app/client_info.h"
#include "platform/text/code_page.h"

#include <cstring>

size_t FitOnCharBoundary(std::string_view text, size_t size) {
    if (size == 0) return 0;
    const size_t room = size - 1;
    if (text.size() <= room) return text.size();
    size_t pos = 0;
    while (pos < text.size()) {
        // A zero length ends the prefix here. With size 4 there is room for 3 bytes, so three
        // double-byte characters are cut to 2 bytes, since the second would end at 4.
        const size_t n = tol::text::CharLength(text, pos, g_codePage);
        if (n == 0 || pos + n > room) break;
        pos += n;
    }
    return pos;
}

size_t CopyBounded(std::string_view text, char* dst, size_t size) {
    if (!dst || size == 0) return 0;
    const size_t n = FitOnCharBoundary(text, size);
    std::memcpy(dst, text.data(), n);
    dst[n] = 0;
    return n;
}

std::string_view TextInBuffer(const char* buffer, size_t size) {
    if (!buffer) return {};
    const void* end = std::memchr(buffer, 0, size);
    return std::string_view(buffer, end ? static_cast<size_t>(static_cast<const char*>(end) - buffer) : size);
}

char* UnderscoreToBlank(const char* source, char* target) {
    if (!source || !target) return target;
    if (source != target) std::memmove(target, source, std::strlen(source) + 1);
    const std::string_view text(target);
    size_t pos = 0;
    while (pos < text.size()) {
        if (target[pos] == '_') target[pos] = ' ';
        const size_t n = tol::text::CharLength(text, pos, g_codePage);
        // Stepping at least one byte keeps the loop moving when CharLength gives 0.
        pos += n ? n : 1;
    }
    return target;
}

std::string UnderscoreToBlank(std::string text) {
    // Source and target are the same buffer, so nothing is copied; each change swaps one byte for
    // one, and the length stays right.
    UnderscoreToBlank(text.data(), text.data());
    return text;
}

std::string SafeFileNamePart(std::string_view text, size_t maxBytes) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t n = tol::text::CharLength(text, pos, g_codePage);
        if (n == 0) n = 1;
        if (n == 1) {
            const auto c = static_cast<unsigned char>(text[pos]);
            const bool bad = c < 0x20 || c == 0x7F || std::strchr("\\/:*?\"<>|", c) != nullptr;
            out += bad ? '_' : static_cast<char>(c);
        } else {
            out.append(text.substr(pos, n));
        }
        pos += n;
    }
    // The extra 1 makes up for the NUL that FitOnCharBoundary reserves, so a part of exactly
    // maxBytes is kept whole.
    out.resize(FitOnCharBoundary(out, maxBytes + 1));
    // A name made only of dots would climb out of its folder or name the folder itself.
    if (out.find_first_not_of('.') == std::string::npos) out.assign(1, '_');
    return out;
}
