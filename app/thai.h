// Thai word break: the lexicon "..\ftwrk.lex" (a packed trie of code-page-874 words)
// and the segmentation of Thai text, which has no blanks between words.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Class flags of a code-page-874 byte.
enum ThaiClass : uint32_t {
    THC_CONTROL = 1u << 0,
    THC_BLANK = 1u << 1,
    THC_DIGIT = 1u << 2,
    THC_LATIN = 1u << 3,
    THC_PUNCT = 1u << 4,
    THC_CR = 1u << 5,
    THC_LF = 1u << 6,
    THC_THAI = 1u << 7,  // a letter or mark that takes part in Thai words
    THC_CONSONANT = 1u << 8,
    THC_LEADVOWEL = 1u << 9,  // written before the consonant it follows in speech
    THC_FOLLOWVOWEL = 1u << 10,
    THC_ABOVEVOWEL = 1u << 11,
    THC_BELOWVOWEL = 1u << 12,
    THC_TONE = 1u << 13,
    THC_DIACRITIC = 1u << 14,
    THC_NOSTART = 1u << 15,  // cannot begin a word: joins the segment before it
    THC_THAIDIGIT = 1u << 16,
    THC_OTHER = 1u << 17,
};

// Segment flag: Latin letters and digits run together as one segment ("abc123").
constexpr int THSEG_JOIN_ALNUM = 2;

class ThaiLexicon {
public:
    static constexpr size_t kHeaderSize = 280;

    struct Lexicon {
        void* root = nullptr;  // the builder's word tree; loading leaves it null
        uint32_t wordCount = 0;
        uint32_t nodeCount = 0;
        uint32_t packedLength = 0;
        std::vector<uint8_t> packed;
        std::array<uint8_t, kHeaderSize> header{};
    };

    // Replaces the lexicon by the one of "..\ftwrk.lex"; true while a lexicon object
    // exists, also when the file was missing (it then stays empty).
    bool Load();
    // Reads a lexicon file through the file layer into the current lexicon.
    bool ReadFile(const char* name);
    // The same from a whole file image.
    bool ReadImage(const uint8_t* data, size_t size);

    const Lexicon* GetLexicon() const { return m_lexicon.get(); }
    bool HasWords() const { return m_lexicon && !m_lexicon->packed.empty(); }

    // Length of the longest lexicon word at the start of [text, end), or 0.
    int MatchLength(const uint8_t* text, const uint8_t* end) const;
    // Every word length at the start of [text, end), shortest first.
    void MatchLengths(const uint8_t* text, const uint8_t* end, std::vector<int>& out) const;
    bool Contains(const uint8_t* word, size_t length) const;

    // Cuts text into segments; their byte lengths go to out (at most capacity − 1
    // of them, then a 0 entry). Returns the number of segments.
    int Segment(const char* text, int length, int* outLengths, int capacity, int flags) const;

    uint32_t ClassOf(uint8_t c) const { return m_classes[c]; }
    bool HasClass(uint8_t c, uint32_t flags) const { return (m_classes[c] & flags) != 0; }
    static bool IsThaiUnit(char16_t unit) { return (unit >> 8) == 0x0E; }

private:
    int SegmentThai(const uint8_t* p, const uint8_t* end) const;

    std::unique_ptr<Lexicon> m_lexicon;
    std::array<uint32_t, 256> m_classes{};
};

// The class table built into the client.
const std::array<uint32_t, 256>& ThaiClassTable();

extern ThaiLexicon g_thaiLexicon;
