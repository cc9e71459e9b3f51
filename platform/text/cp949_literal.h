// Korean names and texts the game's data holds, written readably in the source and
// compiled to the code-page-949 bytes the data uses:
//
//     using namespace tol::text::literals;
//     PlaySound("effect\\바실리카.wav"_cp949);  // b9 d9 bd c7 b8 ae c4 ab ...
//
// The conversion runs while compiling, so the readable text and the bytes cannot part.
// It knows ASCII, the Hangul syllables and the compatibility jamo; any other character
// (the page's symbols and hanja) stops the build, and such a text is written with its
// bytes escaped and the text in a comment beside it. A Korean string for an
// interface that takes UTF-8 (fontconfig's family names, the host's file system, logs)
// says so with "..."_utf8, which leaves it as it is. The unit tests fail on a Korean
// literal in the product that carries neither suffix.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace tol::text {

namespace cp949 {

// The 2350 Hangul syllables of KS X 1001 among the 11172 from U+AC00: bit i of the
// table (word i / 64, bit i % 64) is set when U+AC00 + i is one of them. They fill
// rows B0-C8 of the page in their Unicode order; the other syllables fill the
// extension rows 81-C6 in theirs.
inline constexpr uint64_t kKsHangul[175] = {
    0x1303b0113eff0793, 0x0593000011102801, 0x3b019703b0111e7b, 0x306b959300a01112, 0x113032011102b051,
    0xb879300a011102b0, 0x0080001030011306, 0x93000011100b0113, 0x0593000000102b03, 0x3b011323b051746b,
    0x7000000000001030, 0x111029001303b011, 0xb015300000012180, 0x020000303001030e, 0x1300000010230111,
    0x0113030010106b81, 0x0000010030111013, 0x3000000022b85530, 0x113afb079702b011, 0x00000021011303b0,
    0x03b011383b0d1b00, 0x1300000111330113, 0x00000100111c2b05, 0x2a011300b0111000, 0x1010000102b01930,
    0x1030030111000000, 0x0011146b07130230, 0x8fb8f9742b051300, 0x00000000103b0113, 0x01134ab0d9700000,
    0x000011030011103b, 0x100001112ab15930, 0x00100b0111010000, 0x0000102b01130000, 0x02a0111020000101,
    0x0102b05930210111, 0x011307b019300000, 0x00000003b011383b, 0x383b0d1300000000, 0x000010000103b011,
    0x0010102001130000, 0x0000011000000100, 0x0002181130000000, 0x0111000000100000, 0x0b01930000000023,
    0x302b011100301110, 0x01303b0113c7b011, 0xb011300000000280, 0x03b011302b011383, 0x1102b011300a0011,
    0x0111010000002000, 0x2b011302a011102b, 0x3000000101000010, 0x11302b0113029011, 0xb0113000000066b0,
    0x07b0113a6b07d302, 0x1300000000200103, 0x011303b011386b05, 0x2b051b00000010b8, 0x1000000003000110,
    0x79700a011102a011, 0x0000100a0111a2b0, 0x0090111000011100, 0x9300000000090111, 0x011322b0f9f2bb05,
    0x000000002001323b, 0x303b019306b05930, 0x117000001123a011, 0x00001010001102b0, 0x0000011003011301,
    0x01010010162b0793, 0x0111020011300000, 0x00000000b0113029, 0x383b05130eb05130, 0x000001000303b011,
    0x0000103901930000, 0x000000003b000302, 0x0000000000230113, 0x0001000000100000, 0x0000000290113020,
    0x1000000000000000, 0x0000030111020000, 0xb079b02b01130000, 0x02b011303b011323, 0x1343b0d9f0210111,
    0x011103b011303b01, 0x20011322b0517020, 0x300b011101901110, 0x0016ab019302b011, 0xb011302101130100,
    0x02b0313029010302, 0x1b42b81930000000, 0x0000033011383301, 0x3305130000000020, 0x0000000000001110,
    0x0130230593000001, 0x3011101000010100, 0x0230113000000100, 0x1100000010100001, 0x8513020000000000,
    0x2b01130010111003, 0x303b011363b87730, 0x7b30020111a2b091, 0xf0d1702b011357f0, 0x0ab971301b0111e3,
    0x13029001303b0113, 0x071302b011302b01, 0x230113033011302b, 0x30ab011302b01130, 0x7130090111feb411,
    0xb011307b05d347b8, 0x0000111021015303, 0x1102b011306b0513, 0x0513000000103301, 0x30000102a01038eb,
    0x3020001302b01110, 0x001010000102b071, 0x1011100b01130000, 0x000000002b011300, 0x1303b095366b0593,
    0x0000020001103b01, 0x20000103b0113000, 0x3000000001000010, 0x00101001030ab011, 0x0000000301110100,
    0x0300001023011302, 0x0100000010000000, 0x0000029000100000, 0x7b01538630113000, 0x0021015103b01130,
    0x11303b0113000000, 0x00011010001102b0, 0x020011102b011302, 0x0102b01110000000, 0x000102b011300100,
    0x2b01110000011010, 0x002b011302101110, 0x11302b0393000000, 0x0000303b011302b0, 0x03b0193000000002,
    0x0103b011102b0113, 0x011302b011300000, 0x0001010200001021, 0x102b011300000010, 0x1130200001020011,
    0x30113001011102b0, 0x02b0113000000002, 0x0103b011303b0313, 0x0513000000002000, 0x10001102b011303b,
    0x142b011300000110, 0x0110000001000001, 0xb011300000010280, 0x0000001010000102, 0x9302101110230113,
    0x0113003011100b05, 0x3b011323b051702b, 0x3000000000000030, 0x11102b011303b011, 0xb011300a01010330,
    0x0000000020000102, 0x9300a01110000011, 0x0000020000102b05, 0x2901110090111000, 0x3000000000b01110,
    0x11302b211302b011, 0x00000020000103b0, 0x02b011302b051300, 0x13002011103b0113, 0x0013028011322b21,
    0x0a011102a0113028, 0x3021011102921130, 0x11302b0113020011, 0x3011122b03d30290, 0x000000002b011302};

constexpr int kHangulCount = 11172;
constexpr int kKsCount = 2350;

// Syllables of KS X 1001 before word w of the table.
struct KsRanks {
    uint16_t before[176];
};
constexpr KsRanks MakeKsRanks() {
    KsRanks r{};
    for (int w = 0; w < 175; ++w) r.before[w + 1] = static_cast<uint16_t>(r.before[w] + std::popcount(kKsHangul[w]));
    return r;
}
inline constexpr KsRanks kKsRanks = MakeKsRanks();

// One character's bytes: size 1 or 2, or 0 for a character this table does not hold.
struct Bytes {
    unsigned char b[2];
    int size;
};

// The extension rows' trail bytes: 41-5A, 61-7A, then 81-FE (rows 81-A0) or 81-A0
// (rows A1-C6, whose upper half holds KS X 1001).
constexpr unsigned char ExtensionTrail(int i) {
    return static_cast<unsigned char>(i < 26 ? 0x41 + i : i < 52 ? 0x61 + i - 26 : 0x81 + i - 52);
}

constexpr Bytes Encode(char32_t c) {
    if (c < 0x80) return {{static_cast<unsigned char>(c), 0}, 1};
    // Hangul compatibility jamo, U+3131-U+318E: row A4 in order.
    if (c >= 0x3131 && c <= 0x318E) return {{0xA4, static_cast<unsigned char>(0xA1 + (c - 0x3131))}, 2};
    if (c < 0xAC00 || c >= 0xAC00 + kHangulCount) return {{0, 0}, 0};
    const int i = static_cast<int>(c - 0xAC00);
    const uint64_t word = kKsHangul[i / 64];
    const uint64_t below = word & ((uint64_t{1} << (i % 64)) - 1);
    const int ksRank = kKsRanks.before[i / 64] + std::popcount(below);
    if (word >> (i % 64) & 1)
        return {{static_cast<unsigned char>(0xB0 + ksRank / 94), static_cast<unsigned char>(0xA1 + ksRank % 94)}, 2};
    const int rank = i - ksRank;  // among the syllables outside KS X 1001
    if (rank < 32 * 178) return {{static_cast<unsigned char>(0x81 + rank / 178), ExtensionTrail(rank % 178)}, 2};
    const int r = rank - 32 * 178;
    return {{static_cast<unsigned char>(0xA1 + r / 84), ExtensionTrail(r % 84)}, 2};
}

// Converts UTF-8 text of n bytes to code page 949 into out (room for n bytes, which is
// always enough): the bytes written, or -1 on a byte sequence that is not UTF-8 or a
// character other than ASCII, a Hangul syllable or a jamo. Usable while compiling and
// at run time.
constexpr long FromUtf8(const char* in, std::size_t n, char* out) {
    std::size_t o = 0;
    for (std::size_t i = 0; i < n;) {
        const auto lead = static_cast<unsigned char>(in[i]);
        const int len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > n) return -1;
        char32_t c = len == 1 ? lead : len == 2 ? lead & 0x1F : len == 3 ? lead & 0x0F : lead & 0x07;
        for (int k = 1; k < len; ++k) {
            const auto t = static_cast<unsigned char>(in[i + k]);
            if ((t >> 6) != 0x2) return -1;
            c = (c << 6) | (t & 0x3F);
        }
        const Bytes b = Encode(c);
        if (b.size == 0) return -1;
        for (int k = 0; k < b.size; ++k) out[o++] = static_cast<char>(b.b[k]);
        i += len;
    }
    return static_cast<long>(o);
}

// A string literal as a template argument.
template <std::size_t N>
struct Literal {
    char text[N]{};
    consteval Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

template <std::size_t N>
struct Converted {
    char text[N]{};  // the bytes, then zeros
};

template <Literal S>
consteval Converted<sizeof S.text> Convert() {
    Converted<sizeof S.text> out{};
    // A literal with a character the table does not hold is not a constant.
    if (FromUtf8(S.text, sizeof S.text - 1, out.text) < 0) throw "a character other than ASCII or Hangul";
    return out;
}

template <Literal S>
inline constexpr Converted<sizeof S.text> kText = Convert<S>();

}  // namespace cp949

namespace literals {

// The code-page-949 bytes of the text, zero-terminated, in static storage.
template <cp949::Literal S>
constexpr const char* operator""_cp949() {
    return cp949::kText<S>.text;
}

// A Korean text for an interface that takes UTF-8, left as it is.
constexpr const char* operator""_utf8(const char* s, std::size_t) { return s; }

}  // namespace literals

}  // namespace tol::text
