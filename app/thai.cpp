/*
 * Cuts code-page-874 text into segments with a byte class table and a lexicon packed as a trie.
 * Load fills both in g_thaiLexicon and must run before Segment, since until then m_classes holds
 * zeros and no byte counts as Thai. Segment groups the other bytes by class and hands Thai ones to
 * SegmentThai, which asks MatchLengths for the words that start there, and that walks the trie. A
 * missing or rejected lexicon leaves the trie empty; Thai text is then cut letter by letter, with
 * its marks joined on.
 */
#include "app/thai.h"

#include "app/client_info.h"
#include "platform/base/byte_io.h"

#include <algorithm>
#include <string>

ThaiLexicon g_thaiLexicon;

namespace {

// Each later rule replaces f as a whole, so the order matters: tab is first THC_CONTROL, then
// THC_BLANK. A byte that no rule names, such as 0x80 or 0xDB, keeps THC_OTHER.
std::array<uint32_t, 256> BuildClassTable() {
    std::array<uint32_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        uint32_t f = THC_OTHER;
        if (c < 0x20 || c == 0x7F) f = THC_CONTROL;
        if (c == ' ' || c == '\t' || c == 0xA0) f = THC_BLANK;
        if (c == '\r') f = THC_CR;
        if (c == '\n') f = THC_LF;
        if (c >= '0' && c <= '9') f = THC_DIGIT;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) f = THC_LATIN;
        if (c > ' ' && c < 0x7F && !(f & (THC_DIGIT | THC_LATIN))) f = THC_PUNCT;
        if (c >= 0xA1 && c <= 0xCE) f = THC_THAI | THC_CONSONANT;
        if (c == 0xCF || c == 0xE6) f = THC_THAI | THC_PUNCT | THC_NOSTART;  // abbreviation and repetition marks
        if (c == 0xD0 || c == 0xD2 || c == 0xD3 || c == 0xE5) f = THC_THAI | THC_FOLLOWVOWEL | THC_NOSTART;
        if (c == 0xD1 || (c >= 0xD4 && c <= 0xD7)) f = THC_THAI | THC_ABOVEVOWEL | THC_NOSTART;
        if (c >= 0xD8 && c <= 0xDA) f = THC_THAI | THC_BELOWVOWEL | THC_NOSTART;
        if (c == 0xDF || c == 0xEF || c == 0xFA || c == 0xFB) f = THC_PUNCT;
        if (c >= 0xE0 && c <= 0xE4) f = THC_THAI | THC_LEADVOWEL;
        if (c >= 0xE8 && c <= 0xEB) f = THC_THAI | THC_TONE | THC_NOSTART;
        if (c == 0xE7 || (c >= 0xEC && c <= 0xEE)) f = THC_THAI | THC_DIACRITIC | THC_NOSTART;
        if (c >= 0xF0 && c <= 0xF9) f = THC_THAIDIGIT;
        t[static_cast<size_t>(c)] = f;
    }
    return t;
}

// Reads of the packed trie; every offset comes from the file, so each is checked.
class Trie {
public:
    // Only a reference is kept, so the vector must outlive the Trie.
    explicit Trie(const std::vector<uint8_t>& data) : m_data(data) {}
    int At(size_t off) const { return off < m_data.size() ? m_data[off] : -1; }

    // Walks the trie along text and reports each word end (a length) to out.
    void Walk(const uint8_t* text, size_t len, std::vector<int>& out) const {
        // table is the offset of the current branch list, pos the number of text bytes matched.
        // Each outer pass returns or raises pos, so offsets that form a circle cannot keep the
        // walk going.
        size_t table = 0;
        size_t pos = 0;
        while (pos < len) {
            const int c = text[pos];
            size_t entry = table;
            size_t target = 0;
            int head = -1;
            for (;;) {
                // A branch takes three bytes. In the first, 0x40 ends the list and the low six
                // bits are the top of a 22-bit offset: 0x81 0x02 0x03 leads to 0x010203. Its 0x80
                // bit is what WordEndsAt reads on the first branch of a list.
                const int b0 = At(entry), b1 = At(entry + 1), b2 = At(entry + 2);
                if (b0 < 0 || (b0 & 0x40)) return;
                if (b1 < 0 || b2 < 0) return;
                target =
                    (static_cast<size_t>(b0 & 0x3F) << 16) | (static_cast<size_t>(b1) << 8) | static_cast<size_t>(b2);
                head = At(target);
                if (head < 0) return;
                // A head of 32 or more is itself the character; a smaller one counts the
                // characters behind it. The search relies on branches sorted by first character,
                // as a greater one ends it.
                const int first = head >= 32 ? head : At(target + 1);
                if (first < 0 || first > c) return;
                if (first == c) break;
                entry += 3;
            }
            if (head >= 32) {
                ++pos;
                table = target + 1;
                if (WordEndsAt(table)) Add(out, pos);
                continue;
            }
            // A run of head characters, each with an optional flag byte behind it.
            size_t q = target + 1;
            bool child = false;
            for (int k = 0; k < head; ++k) {
                const int ch = At(q);
                if (ch < 32 || pos >= len || text[pos] != ch) return;
                ++pos;
                ++q;
                const int flag = At(q);
                // Characters are at least 32, so a smaller byte here is a flag: 2 ends a word, 4
                // says that a branch list follows at q.
                if (flag >= 0 && flag < 32) {
                    ++q;
                    if (flag & 2) Add(out, pos);
                    if (flag & 4) {
                        child = true;
                        break;
                    }
                }
            }
            if (!child) return;
            table = q;
            if (WordEndsAt(table)) Add(out, pos);
        }
    }

private:
    bool WordEndsAt(size_t table) const {
        const int b = At(table);
        return b >= 0 && (b & 0x80);
    }
    static void Add(std::vector<int>& out, size_t pos) {
        // The flag byte and the branch list behind it can both mark the same word end. Comparing
        // with the last entry is enough, because pos only grows.
        if (out.empty() || out.back() != static_cast<int>(pos)) out.push_back(static_cast<int>(pos));
    }

    const std::vector<uint8_t>& m_data;
};

}  // namespace

const std::array<uint32_t, 256>& ThaiClassTable() {
    static const std::array<uint32_t, 256> table = BuildClassTable();
    return table;
}

bool ThaiLexicon::Load() {
    m_lexicon = std::make_unique<Lexicon>();
    // A failed read still leaves a lexicon object without words, so the result is not needed here
    // and the class table is set either way.
    ReadFile("..\\ftwrk.lex");
    m_classes = ThaiClassTable();
    return m_lexicon != nullptr;
}

bool ThaiLexicon::ReadFile(const char* name) {
    std::string image;
    if (!m_lexicon) m_lexicon = std::make_unique<Lexicon>();
    if (!name || !ReadClientFile(name, image)) {
        m_lexicon->packed.clear();
        return false;
    }
    return ReadImage(reinterpret_cast<const uint8_t*>(image.data()), image.size());
}

bool ThaiLexicon::ReadImage(const uint8_t* data, size_t size) {
    if (!m_lexicon) m_lexicon = std::make_unique<Lexicon>();
    Lexicon& lex = *m_lexicon;
    // Cleared before the checks, so every failing return leaves HasWords false, though header and
    // counts may already come from the rejected image.
    lex.packed.clear();
    tol::ByteReader r(data, size);
    if (!r.bytes(lex.header.data(), kHeaderSize)) return false;
    tol::ByteReader h(lex.header.data(), kHeaderSize);
    // The four numbers fill bytes 260 to 275 of the header.
    h.skip(260);
    const uint32_t words = h.u32();
    const uint32_t nodes = h.u32();
    const uint32_t check = h.u32();
    const uint32_t length = h.u32();
    lex.wordCount = words;
    lex.nodeCount = nodes;
    // 5 words and 3 nodes, for example, need a check value of 13.
    if (check != nodes + 2 * words) return false;
    // The length comes from the file: it must lie inside the file.
    if (!r.has(length)) return false;
    lex.packed.assign(r.cursor(), r.cursor() + length);
    lex.packedLength = length;
    return true;
}

void ThaiLexicon::MatchLengths(const uint8_t* text, const uint8_t* end, std::vector<int>& out) const {
    out.clear();
    if (!m_lexicon || !text || end <= text) return;
    Trie(m_lexicon->packed).Walk(text, static_cast<size_t>(end - text), out);
}

int ThaiLexicon::MatchLength(const uint8_t* text, const uint8_t* end) const {
    std::vector<int> lengths;
    MatchLengths(text, end, lengths);
    return lengths.empty() ? 0 : lengths.back();
}

bool ThaiLexicon::Contains(const uint8_t* word, size_t length) const {
    std::vector<int> lengths;
    MatchLengths(word, word + length, lengths);
    // The longest match must span the whole word: a 3-byte match in 5 bytes gives false, and so
    // does length 0.
    return !lengths.empty() && lengths.back() == static_cast<int>(length);
}

// Needs p < end, as *p is read at once. The result is at least 1, which keeps Segment moving
// forward.
int ThaiLexicon::SegmentThai(const uint8_t* p, const uint8_t* end) const {
    const auto joinMarks = [&](const uint8_t* q) {
        while (q < end && HasClass(*q, THC_NOSTART)) ++q;
        return q;
    };
    // Marks with no segment before them to join form one of their own.
    if (HasClass(*p, THC_NOSTART)) return static_cast<int>(joinMarks(p + 1) - p);

    std::vector<int> lengths;
    MatchLengths(p, end, lengths);
    int chosen = 1;
    if (lengths.size() == 1) {
        chosen = lengths[0];
    } else if (lengths.size() > 1) {
        // Several words start here: prefer the one that leaves the longest word behind it.
        int best = -1;
        // Goes from longest to shortest, and only a higher score wins, so a tie keeps the longer
        // word. With lengths 2 and 4 and no marks, 4 followed by no word scores 4, while 2
        // followed by a 4-byte word scores 6 and is chosen.
        for (auto it = lengths.rbegin(); it != lengths.rend(); ++it) {
            const uint8_t* next = joinMarks(p + *it);
            const int score = static_cast<int>(next - p) + MatchLength(next, end);
            if (score > best) {
                best = score;
                chosen = *it;
            }
        }
    }
    return static_cast<int>(joinMarks(p + chosen) - p);
}

int ThaiLexicon::Segment(const char* text, int length, int* outLengths, int capacity, int flags) const {
    if (!text || !outLengths || capacity <= 0 || length < 0) return 0;
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    const uint8_t* end = p + length;
    const auto runClass = [&](uint8_t c) {
        uint32_t k = ClassOf(c) & ~(THC_NOSTART | THC_CONSONANT);
        if ((flags & THSEG_JOIN_ALNUM) && (k & (THC_DIGIT | THC_LATIN))) k = THC_DIGIT | THC_LATIN;
        return k;
    };
    int count = 0;
    // One entry stays free for the closing 0. With capacity 3, two lengths are stored and the rest
    // of the text goes unreported.
    while (p < end && count < capacity - 1) {
        const uint8_t c = *p;
        int seg = 1;
        if (c == '\r' && p + 1 < end && p[1] == '\n') {
            seg = 2;
        } else if (HasClass(c, THC_CR | THC_LF)) {
            seg = 1;
        } else if (HasClass(c, THC_THAI)) {
            seg = SegmentThai(p, end);
        } else {
            // Without THSEG_JOIN_ALNUM "abc123" gives 3 and 3, with it 6. A Thai byte or line end
            // stops the run even so, since those have branches of their own above.
            const uint32_t k = runClass(c);
            const uint8_t* q = p + 1;
            while (q < end && !HasClass(*q, THC_THAI | THC_CR | THC_LF) && runClass(*q) == k) ++q;
            seg = static_cast<int>(q - p);
        }
        outLengths[count++] = seg;
        p += seg;
    }
    outLengths[count] = 0;
    return count;
}
