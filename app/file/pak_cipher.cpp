#include "app/file/pak_cipher.h"

#include "app/file/pak_cipher_constants.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace {

// FIPS 46-3 tables; bit 1 is the most significant bit of the input.
constexpr uint8_t kIP[64] = {58, 50, 42, 34, 26, 18, 10, 2,  60, 52, 44, 36, 28, 20, 12, 4,  62, 54, 46, 38, 30, 22,
                             14, 6,  64, 56, 48, 40, 32, 24, 16, 8,  57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35,
                             27, 19, 11, 3,  61, 53, 45, 37, 29, 21, 13, 5,  63, 55, 47, 39, 31, 23, 15, 7};
constexpr uint8_t kP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                            2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
constexpr uint8_t kPC1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
                              35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
                              46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
constexpr uint8_t kPC2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                              26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                              51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
constexpr uint8_t kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
constexpr uint8_t kS[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8, 3, 10, 6, 12, 5,  9,  0,  7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5, 3, 8,  4, 1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2, 4, 9,  1, 7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8, 14, 6,  11, 3,  4, 9, 7, 2,  13, 12, 0, 5, 10, 3,  13, 4,  7, 15, 2,  8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0,  14, 7, 11, 10, 4,  13, 1, 5, 8, 12, 6,  9,  3, 2, 15, 13, 8,  10, 1, 3,  15, 4, 2,  11, 6, 7, 12, 0, 5, 14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7, 11, 4,  2,  8,  13, 7, 0,  9, 3, 4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0, 11, 1, 2, 12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7, 4,  15, 14, 3,  11, 5, 2,  12},
    {7, 13, 14, 3, 0, 6,  9, 10, 1,  2, 8,  5, 11, 12, 4,  15, 13, 8,  11, 5, 6, 15,
     0, 3,  4,  7, 2, 12, 1, 10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3, 14,
     5, 2,  8,  4, 3, 15, 0, 6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8, 5,  3, 15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8, 6,  4, 2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1, 14, 2, 13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6, 8,  0, 13, 3,  4,  14, 7,  5, 11, 10, 15, 4, 2, 7, 12,
     9,  5,  6,  1,  13, 14, 0, 11, 3, 8,  9,  14, 15, 5,  2, 8,  12, 3,  7, 0, 4, 10,
     1,  13, 11, 6,  4,  3,  2, 12, 9, 5,  15, 10, 11, 14, 1, 7,  6,  0,  8, 13},
    {4, 11, 2,  14, 15, 0, 8, 13, 3,  12, 9, 7, 5, 10, 6, 1, 13, 0,  11, 7, 4, 9, 1,  10, 14, 3, 5, 12, 2,  15, 8, 6,
     1, 4,  11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5,  9, 2, 6,  11, 13, 8, 1, 4, 10, 7,  9,  5, 0, 15, 14, 2,  3, 12},
    {13, 2,  8, 4, 6, 15, 11, 1, 10, 9, 3,  14, 5,  0, 12, 7, 1, 15, 13, 8, 10, 3,  7, 4,  12, 5,  6, 11, 0, 14, 9, 2,
     7,  11, 4, 1, 9, 12, 14, 2, 0,  6, 10, 13, 15, 3, 5,  8, 2, 1,  14, 7, 4,  10, 8, 13, 15, 12, 9, 0,  3, 5,  6, 11},
};

uint64_t Permute(uint64_t in, const uint8_t* table, int outBits, int inBits) {
    uint64_t out = 0;
    for (int k = 0; k < outBits; ++k) out = (out << 1) | ((in >> (inBits - table[k])) & 1);
    return out;
}

// Byte-wise lookup tables for the block permutations, the S-box/P step and the round
// key choice, built once.
struct Tables {
    uint64_t ip[8][256];
    uint64_t fp[8][256];
    uint32_t sp[8][64];
    uint64_t pc2[7][256];  // by byte of the 56-bit key halves, most significant first

    Tables() {
        uint8_t fpTable[64];
        for (int k = 0; k < 64; ++k) fpTable[kIP[k] - 1] = static_cast<uint8_t>(k + 1);
        for (int j = 0; j < 8; ++j)
            for (int v = 0; v < 256; ++v) {
                const uint64_t in = static_cast<uint64_t>(v) << (56 - 8 * j);
                ip[j][v] = Permute(in, kIP, 64, 64);
                fp[j][v] = Permute(in, fpTable, 64, 64);
            }
        for (int j = 0; j < 7; ++j)
            for (int v = 0; v < 256; ++v) pc2[j][v] = Permute(static_cast<uint64_t>(v) << (48 - 8 * j), kPC2, 48, 56);
        for (int i = 0; i < 8; ++i)
            for (int six = 0; six < 64; ++six) {
                const int row = ((six & 0x20) >> 4) | (six & 1);
                const int col = (six >> 1) & 0xF;
                const uint64_t s = static_cast<uint64_t>(kS[i][row * 16 + col]) << (28 - 4 * i);
                sp[i][six] = static_cast<uint32_t>(Permute(s, kP, 32, 32));
            }
    }
};

const Tables& T() {
    static const Tables tables;
    return tables;
}

uint64_t Lookup64(const uint64_t (*table)[256], uint64_t x) {
    uint64_t out = 0;
    for (int j = 0; j < 8; ++j) out |= table[j][(x >> (56 - 8 * j)) & 0xFF];
    return out;
}

// The expansion's six-bit group i is bits 4i-1 .. 4i+4 of r (MSB first, wrapping), which a
// rotation brings to the bottom: no table is needed for it.
uint32_t Feistel(const Tables& t, uint32_t r, uint64_t roundKey) {
    uint32_t out = 0;
    for (int i = 0; i < 8; ++i) {
        const uint32_t six = (std::rotl(r, 5 + 4 * i) ^ static_cast<uint32_t>(roundKey >> (42 - 6 * i))) & 0x3F;
        out |= t.sp[i][six];
    }
    return out;
}

uint64_t LoadBlock(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    return v;
}

void StoreBlock(uint64_t v, uint8_t* p) {
    for (int i = 7; i >= 0; --i) {
        p[i] = static_cast<uint8_t>(v);
        v >>= 8;
    }
}

struct Substitution {
    uint8_t table[256];
    constexpr Substitution() : table() {
        for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i);
        for (const auto& pair : pak_constants::kSubstitutionPairs) {
            table[pair[0]] = pair[1];
            table[pair[1]] = pair[0];
        }
    }
};
constexpr Substitution kSubstitution;

void ShuffleBlock(const uint8_t* in, uint8_t* out) {
    uint8_t t[8];
    for (int i = 0; i < 8; ++i) t[pak_constants::kShuffle[i]] = in[i];
    t[pak_constants::kSubstitutedByte] = kSubstitution.table[t[pak_constants::kSubstitutedByte]];
    std::memcpy(out, t, 8);
}

void UnshuffleBlock(const uint8_t* in, uint8_t* out) {
    uint8_t t[8];
    std::memcpy(t, in, 8);
    t[pak_constants::kSubstitutedByte] = kSubstitution.table[t[pak_constants::kSubstitutedByte]];
    for (int i = 0; i < 8; ++i) out[i] = t[pak_constants::kShuffle[i]];
}

uint32_t CycleOf(int digitCount) {
    const int d = std::clamp(digitCount, 1, static_cast<int>(pak_constants::kCycleByDigits.size()) - 1);
    return pak_constants::kCycleByDigits[d];
}

void EntryBlocks(const PakCipher& cipher, const uint8_t* source, uint32_t length, uint8_t* destination, int digitCount,
                 bool decipher) {
    const uint32_t cycle = CycleOf(digitCount);
    const uint32_t blocks = length / 8;
    uint32_t plain = 0;
    // Blocks left until the next b % cycle == 0, counted rather than divided for.
    uint32_t untilCycle = 0;
    for (uint32_t b = 0; b < blocks; ++b) {
        const uint8_t* in = source + 8 * b;
        uint8_t* out = destination + 8 * b;
        const bool onCycle = untilCycle == 0;
        untilCycle = onCycle ? cycle - 1 : untilCycle - 1;
        if (b < pak_constants::kLeadBlocks || onCycle) {
            const uint64_t v = LoadBlock(in);
            StoreBlock(decipher ? cipher.DecryptBlock(v) : cipher.EncryptBlock(v), out);
            continue;
        }
        if (plain++ % pak_constants::kShuffleStep == 0) {
            if (decipher)
                UnshuffleBlock(in, out);
            else
                ShuffleBlock(in, out);
        } else if (in != out) {
            std::memcpy(out, in, 8);
        }
    }
    const uint32_t tail = length % 8;
    if (tail && source != destination) std::memmove(destination + 8 * blocks, source + 8 * blocks, tail);
}

void HeaderBlocks(const PakCipher& cipher, const uint8_t* source, uint32_t length, uint8_t* destination,
                  bool decipher) {
    // An empty entry may come with no buffer at all (an archive of empty entries has no
    // work buffer), and memmove takes none, even for nothing.
    if (length && source != destination) std::memmove(destination, source, length);
    const uint32_t blocks = std::min(length / 8, pak_constants::kLeadBlocks);
    for (uint32_t b = 0; b < blocks; ++b) {
        const uint64_t v = LoadBlock(destination + 8 * b);
        StoreBlock(decipher ? cipher.DecryptBlock(v) : cipher.EncryptBlock(v), destination + 8 * b);
    }
}

}  // namespace

void PakCipher::SetKey(const uint8_t key[8]) {
    const Tables& t = T();
    const uint64_t cd = Permute(LoadBlock(key), kPC1, 56, 64);
    uint32_t c = static_cast<uint32_t>(cd >> 28) & 0x0FFFFFFF;
    uint32_t d = static_cast<uint32_t>(cd) & 0x0FFFFFFF;
    for (int r = 0; r < 16; ++r) {
        for (int s = 0; s < kShifts[r]; ++s) {
            c = ((c << 1) | (c >> 27)) & 0x0FFFFFFF;
            d = ((d << 1) | (d >> 27)) & 0x0FFFFFFF;
        }
        const uint64_t halves = (static_cast<uint64_t>(c) << 28) | d;
        uint64_t k = 0;
        for (int j = 0; j < 7; ++j) k |= t.pc2[j][(halves >> (48 - 8 * j)) & 0xFF];
        m_roundKeys[r] = k;
    }
}

uint64_t PakCipher::Rounds(uint64_t block, const int* keyIndex, int count, bool backwards) const {
    const Tables& t = T();
    const uint64_t x = Lookup64(t.ip, block);
    uint32_t l = static_cast<uint32_t>(x >> 32);
    uint32_t r = static_cast<uint32_t>(x);
    for (int i = 0; i < count; ++i) {
        const int k = keyIndex[backwards ? count - 1 - i : i];
        const uint32_t next = l ^ Feistel(t, r, m_roundKeys[k]);
        l = r;
        r = next;
    }
    return Lookup64(t.fp, (static_cast<uint64_t>(r) << 32) | l);
}

uint64_t PakCipher::EncryptBlock(uint64_t block) const {
    return Rounds(block, pak_constants::kRoundKeyIndex.data(), pak_constants::kRounds, false);
}

uint64_t PakCipher::DecryptBlock(uint64_t block) const {
    return Rounds(block, pak_constants::kRoundKeyIndex.data(), pak_constants::kRounds, true);
}

uint64_t PakCipher::DesEncryptBlock(uint64_t block) const {
    static constexpr int kAll[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    return Rounds(block, kAll, 16, false);
}

void PakEntryKey(std::string_view entryName, uint8_t key[8]) {
    const size_t slash = entryName.find_last_of("\\/");
    const std::string_view base = slash == std::string_view::npos ? entryName : entryName.substr(slash + 1);
    key[0] = pak_constants::kEntryKeyFirst;
    for (size_t k = 0; k < 6; ++k)
        key[1 + k] = k < base.size() ? static_cast<uint8_t>(base[k]) : pak_constants::kEntryKeyFill[k];
    key[7] = pak_constants::kEntryKeyLast;
}

void PakTableKey(uint32_t version, uint32_t index, uint8_t key[8]) {
    const bool first = version == 0x101;
    const uint32_t mul = first ? pak_constants::kTableKeyMul101 : pak_constants::kTableKeyMul102;
    const uint32_t add = first ? pak_constants::kTableKeyAdd101 : pak_constants::kTableKeyAdd102;
    const uint32_t number = static_cast<uint32_t>((static_cast<uint64_t>(index) * mul + add) % 100000u);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%05u", number);
    key[0] = static_cast<uint8_t>(pak_constants::kTableKeyLead[0]);
    key[1] = static_cast<uint8_t>(pak_constants::kTableKeyLead[1]);
    std::memcpy(key + 2, digits, 5);
    key[7] = static_cast<uint8_t>(pak_constants::kTableKeyTail);
}

int PakDigitCount(uint32_t n) {
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

void PakDecryptEntry(const PakCipher& cipher, const uint8_t* source, uint32_t length, uint8_t* destination,
                     uint32_t* outLength, int digitCount) {
    *outLength = length;
    EntryBlocks(cipher, source, length, destination, digitCount, true);
}

void PakEncryptEntry(const PakCipher& cipher, const uint8_t* source, uint32_t length, uint8_t* destination,
                     uint32_t* outLength, int digitCount) {
    *outLength = length;
    EntryBlocks(cipher, source, length, destination, digitCount, false);
}

void PakDecryptHeader(const PakCipher& cipher, const uint8_t* source, uint32_t length, uint8_t* destination,
                      uint32_t* outLength) {
    *outLength = length;
    HeaderBlocks(cipher, source, length, destination, true);
}

void PakEncryptHeader(const PakCipher& cipher, const uint8_t* source, uint32_t length, uint8_t* destination,
                      uint32_t* outLength) {
    *outLength = length;
    HeaderBlocks(cipher, source, length, destination, false);
}
