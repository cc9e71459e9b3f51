// Code-page text from outside (file names, table texts, packets): conversion to
// Unicode and back, and the byte stepping of the double-byte pages.
// Input: [page selector][bytes].
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text/code_page.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

constexpr int kPages[] = {949,  932,  936,  950,  874,  1250,  1251, 1252, 1253,
                          1254, 1255, 1256, 1257, 1258, 65001, 0,    12345};

// Every byte of a well-formed UTF-8 text belongs to one whole sequence.
bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80                 ? 1
                   : c >= 0xC2 && c <= 0xDF ? 2
                   : c >= 0xE0 && c <= 0xEF ? 3
                   : c >= 0xF0 && c <= 0xF4 ? 4
                                            : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int page = kPages[data[0] % (sizeof kPages / sizeof kPages[0])];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string utf8 = tol::text::ToUtf8(bytes, page);
    Check(IsUtf8(utf8));
    const std::u32string wide = tol::text::ToUtf32(bytes, page);
    for (char32_t c : wide) Check(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF));

    // Text that came from the page goes back to it; the outside bytes read as UTF-8
    // (typed text, host file names) convert without fault.
    const std::string back = tol::text::FromUtf8(utf8, page);
    Check(tol::text::ToUtf8(back, page) == utf8 || utf8.find('?') != std::string::npos ||
          tol::text::ResolveCodePage(page) == 1258);
    (void)tol::text::FromUtf8(bytes, page);

    // Stepping forward covers the text in whole characters, and stepping back from
    // each character's end lands on its start.
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t n = tol::text::CharLength(bytes, pos, page);
        Check(n == 1 || n == 2);
        Check(pos + n <= bytes.size());
        Check(tol::text::PrevCharStart(bytes, pos + n, page) == pos);
        pos += n;
    }
    Check(tol::text::CharLength(bytes, bytes.size(), page) == 0);
    for (size_t p = 0; p <= bytes.size(); ++p) {
        const size_t prev = tol::text::PrevCharStart(bytes, p, page);
        Check(p == 0 ? prev == 0 : (prev < p && p - prev <= 2));
    }
    return 0;
}
