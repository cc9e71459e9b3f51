// Reads arbitrary bytes as the Thai word-break lexicon and segments a Thai text with it;
// a damaged trie may find other words, but the segments must still cover the text.
#include "app/thai.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ThaiLexicon lex;
    static const bool loaded = lex.Load();
    (void)loaded;
    if (!lex.ReadImage(data, size)) return 0;
    // ไปมากินข้าว, Latin, digits and a line break.
    static const std::string text = "\xE4\xBB\xC1\xD2\xA1\xD4\xB9\xA2\xE9\xD2\xC7 abc 123\r\n\xE8\xB5\xD2\xA1\xC5\xC1";
    // Whatever the trie says, the segments cover the text exactly, a letter at least each,
    // and no word runs past the text.
    for (const int flags : {0, THSEG_JOIN_ALNUM}) {
        int out[64];
        const int n = lex.Segment(text.data(), static_cast<int>(text.size()), out, 64, flags);
        size_t covered = 0;
        for (int k = 0; k < n; ++k) {
            if (out[k] < 1) std::abort();
            covered += static_cast<size_t>(out[k]);
        }
        if (covered != text.size() || out[n] != 0) std::abort();
    }
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t from = 0; from < text.size(); ++from) {
        const int match = lex.MatchLength(p + from, p + text.size());
        if (match < 0 || static_cast<size_t>(match) > text.size() - from) std::abort();
    }
    return 0;
}
