// Reads arbitrary bytes as the Thai word-break lexicon and segments a Thai text with it.
#include "app/thai.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ThaiLexicon lex;
    static const bool loaded = lex.Load();
    (void)loaded;
    if (!lex.ReadImage(data, size)) return 0;
    // ไปมากินข้าว, Latin, digits and a line break.
    static const std::string text = "\xE4\xBB\xC1\xD2\xA1\xD4\xB9\xA2\xE9\xD2\xC7 abc 123\r\n\xE8\xB5\xD2\xA1\xC5\xC1";
    int out[64];
    lex.Segment(text.data(), static_cast<int>(text.size()), out, 64, 0);
    lex.Segment(text.data(), static_cast<int>(text.size()), out, 64, THSEG_JOIN_ALNUM);
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    lex.MatchLength(p, p + text.size());
    return 0;
}
