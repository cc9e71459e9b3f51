// FeistelCipher64 (MISTY1 as RFC 2994 gives it, over S7 and S9 of its own),
// WordCipher64 and PermutationCipher (designs of the set's own).
#include <array>
#include <cstring>

#include "net/crypto/block_ciphers.h"
#include "net/crypto/own_tables.h"

namespace {

using tol::crypto::detail::RandomPermutation;
using tol::crypto::detail::RandomTable;

// ---- MISTY1 ----

constexpr std::array<uint8_t, 128> kS7 = RandomPermutation<uint8_t, 128>(0x5EED'0007);
// A permutation of 0 to 511, so an entry fits nine bits and, XORed with a 7-bit value, can still
// index this table. Fi relies on that bound.
constexpr std::array<uint16_t, 512> kS9 = RandomPermutation<uint16_t, 512>(0x5EED'0009);

// The record's four groups of eight words.
constexpr int kKeyWords = 0, kDerived = 8, kLow9 = 16, kHigh7 = 24;

// Splits a 16-bit value into a high 9-bit and a low 7-bit part and mixes them through S9, S7 and
// S9, with the key pieces XORed in before the last step. The input must be below 65536, because in
// >> 7 indexes the 512 entries of kS9. The parts return swapped, the 7-bit one on top, and again
// make 16 bits.
uint32_t Fi(uint32_t in, uint32_t low9, uint32_t high7) {
    uint32_t d9 = in >> 7, d7 = in & 0x7F;
    d9 = kS9[d9] ^ d7;
    // S7 has 128 entries and d7 must stay seven bits wide, so only the low seven bits of d9 are
    // folded in.
    d7 = kS7[d7] ^ (d9 & 0x7F);
    d7 ^= high7;
    d9 ^= low9;
    d9 = kS9[d9] ^ d7;
    return d7 << 9 | d9;
}

// A view of one key record that keeps only the pointer, so the record must outlive it.
struct Misty {
    const uint32_t* ek;

    uint32_t Fi2(uint32_t in, int derived) const { return Fi(in, ek[kLow9 + derived], ek[kHigh7 + derived]); }

    // Needs no inverse: Encrypt XORs the result into the other half and Decrypt XORs the same
    // value again. The round number k is 0 to 7, and the offsets wrap modulo 8. For k = 6 the
    // plain key words are 6, 0, 5 and 2, the derived ones 3, 7 and 1.
    uint32_t Fo(uint32_t in, int k) const {
        uint32_t t0 = in >> 16, t1 = in & 0xFFFF;
        t0 ^= ek[k];
        t0 = Fi2(t0, (k + 5) % 8) ^ t1;
        t1 ^= ek[(k + 2) % 8];
        t1 = Fi2(t1, (k + 1) % 8) ^ t0;
        t0 ^= ek[(k + 7) % 8];
        t0 = Fi2(t0, (k + 3) % 8) ^ t1;
        t1 ^= ek[(k + 4) % 8];
        return t1 << 16 | t0;
    }

    // Each XOR changes one half by a function of the other, so the step can be undone whatever the
    // key words are. k runs from 0 to 9: 8 takes plain word 4 and derived word 2, and 9 takes
    // derived word 6 and plain word 0.
    uint32_t Fl(uint32_t in, int k) const {
        uint32_t d0 = in >> 16, d1 = in & 0xFFFF;
        if (k % 2 == 0) {
            d1 ^= d0 & ek[k / 2];
            d0 ^= d1 | ek[kDerived + (k / 2 + 6) % 8];
        } else {
            d1 ^= d0 & ek[kDerived + ((k - 1) / 2 + 2) % 8];
            d0 ^= d1 | ek[((k - 1) / 2 + 4) % 8];
        }
        return d0 << 16 | d1;
    }

    // Fl's two XORs in the opposite order. d0 has to go first, since Fl computed it last, from the
    // d1 that arrives here unchanged.
    uint32_t FlInverse(uint32_t in, int k) const {
        uint32_t d0 = in >> 16, d1 = in & 0xFFFF;
        if (k % 2 == 0) {
            d0 ^= d1 | ek[kDerived + (k / 2 + 6) % 8];
            d1 ^= d0 & ek[k / 2];
        } else {
            d0 ^= d1 | ek[((k - 1) / 2 + 4) % 8];
            d1 ^= d0 & ek[kDerived + ((k - 1) / 2 + 2) % 8];
        }
        return d0 << 16 | d1;
    }
};

}  // namespace

void FeistelCipher64::SetKey(Key& key, const uint8_t* bytes) {
    ClearKeyRecord(key.words);
    uint32_t* ek = key.words;
    for (int i = 0; i < 8; ++i) ek[kKeyWords + i] = static_cast<uint32_t>(bytes[2 * i]) << 8 | bytes[2 * i + 1];
    // Each derived word is Fi of one key word under the following one, with word 7 wrapping to
    // word 0. The split copies are the pieces Fi2 hands to Fi: a derived 0x1234 is stored as 0x034
    // and 0x09.
    for (int i = 0; i < 8; ++i) {
        const uint32_t next = ek[(i + 1) % 8];
        const uint32_t derived = Fi(ek[i], next & 0x1FF, next >> 9);
        ek[kDerived + i] = derived;
        ek[kLow9 + i] = derived & 0x1FF;
        ek[kHigh7 + i] = derived >> 9;
    }
}

void FeistelCipher64::Encrypt(const Key& key, const uint32_t* in, uint32_t* out) {
    const Misty m{key.words};
    uint32_t d0 = in[0], d1 = in[1];
    // Two rounds a pass. The second Fo takes the d1 that the first has just changed, so the two
    // lines cannot trade places.
    for (int r = 0; r < 8; r += 2) {
        d0 = m.Fl(d0, r);
        d1 = m.Fl(d1, r + 1);
        d1 ^= m.Fo(d0, r);
        d0 ^= m.Fo(d1, r + 1);
    }
    d0 = m.Fl(d0, 8);
    d1 = m.Fl(d1, 9);
    // The halves leave crossed, d1 first, and Decrypt loads them in that order.
    out[0] = d1;
    out[1] = d0;
}

void FeistelCipher64::Decrypt(const Key& key, const uint32_t* in, uint32_t* out) {
    const Misty m{key.words};
    uint32_t d1 = in[0], d0 = in[1];
    d0 = m.FlInverse(d0, 8);
    d1 = m.FlInverse(d1, 9);
    // Undoes the passes from the last to the first, and inside a pass each step in reverse: the Fo
    // of round r + 1 comes off before that of round r, and Fl last.
    for (int r = 6; r >= 0; r -= 2) {
        d0 ^= m.Fo(d1, r + 1);
        d1 ^= m.Fo(d0, r);
        d0 = m.FlInverse(d0, r);
        d1 = m.FlInverse(d1, r + 1);
    }
    out[0] = d0;
    out[1] = d1;
}

// ---- WordCipher64 ----

namespace {

// Of its own: the two bit-selection records (24 bit positions each, some twice), the
// eight small tables (each pre-shifted into its 2-bit field of the entry), the index
// masks and the pieces of the entries each update takes.
constexpr uint8_t kSelect[2][24] = {
    {3, 12, 7, 0, 9, 14, 5, 10, 1, 15, 6, 11, 8, 2, 13, 4, 0, 9, 11, 6, 15, 3, 7, 12},
    {10, 1, 4, 13, 6, 8, 2, 15, 11, 5, 0, 14, 9, 3, 7, 12, 14, 1, 5, 10, 2, 8, 13, 4},
};
// Keeps two bits of each drawn byte and moves them to bits 2f and 2f + 1, so the eight tables fill
// an entry without overlap and can be joined with OR. Table 3, for example, holds only 0, 0x40,
// 0x80 and 0xC0.
constexpr std::array<std::array<uint16_t, 64>, 8> MakeSmallTables() {
    std::array<std::array<uint16_t, 64>, 8> out{};
    for (int f = 0; f < 8; ++f) {
        const auto values = RandomTable<uint8_t, 64>(0x00D1'0000 + static_cast<uint64_t>(f));
        for (int i = 0; i < 64; ++i) out[f][i] = static_cast<uint16_t>((values[i] & 3) << (2 * f));
    }
    return out;
}
constexpr auto kSmall = MakeSmallTables();
// Index t of an update takes the bits of the three other words these masks choose.
constexpr uint16_t kIndexMask[4][3] = {
    {0x003F, 0x0FC0, 0xF000}, {0x03F0, 0xFC00, 0x000F}, {0x3F00, 0xC00F, 0x00F0}, {0xF003, 0x00FC, 0x0F00}};
// The piece of entry t XORed into the word: together the four cover all 16 bits.
constexpr uint16_t kPiece[4] = {0x000F, 0x0F00, 0x30C0, 0xC030};

// Shared by all keys and filled by BuildTables. While it is still zero, Update returns 0 and the
// block functions leave a block as it was.
uint16_t g_wordTable[65536];

uint16_t Load16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void Store16(uint16_t v, uint8_t* p) { StoreHalfLE(v, p); }

// What word j of a round gets XORed with, from the other three and the round's keys.
uint16_t Update(const uint16_t* w, int j, const uint16_t* keys) {
    // The other three words, each under its own key word. Word j takes no part, which lets the
    // inverse compute the same value again.
    const uint16_t a = w[(j + 1) % 4] ^ keys[3 * j];
    const uint16_t b = w[(j + 2) % 4] ^ keys[3 * j + 1];
    const uint16_t c = w[(j + 3) % 4] ^ keys[3 * j + 2];
    uint16_t v = 0;
    for (int t = 0; t < 4; ++t) {
        // The masks of a row are disjoint and together cover 16 bits. In row 0, a = 0x1234, b =
        // 0x5678 and c = 0x9ABC give 0x0034, 0x0640 and 0x9000, so index 0x9674.
        const uint16_t index = (a & kIndexMask[t][0]) | (b & kIndexMask[t][1]) | (c & kIndexMask[t][2]);
        v ^= g_wordTable[index] & kPiece[t];
    }
    return v;
}

}  // namespace

// Depends on constants alone, so running it again writes the same entries.
void WordCipher64::BuildTables() {
    for (uint32_t i = 0; i < 65536; ++i) {
        uint16_t entry = 0;
        for (int r = 0; r < 2; ++r)
            for (int m = 0; m < 4; ++m) {
                int index = 0;
                // Gathers six chosen bits of i into a small-table index. For i = 8 only bit 3 is
                // set: the first record gives the indexes 1, 0, 0 and 8, the second 0, 0, 2 and 0.
                for (int b = 0; b < 6; ++b) index |= ((i >> kSelect[r][6 * m + b]) & 1) << b;
                entry |= kSmall[static_cast<size_t>(4 * r + m)][static_cast<size_t>(index)];
            }
        g_wordTable[i] = entry;
    }
}

void WordCipher64::ProcessBlock(uint8_t* block, const uint16_t* schedule) {
    uint16_t w[4] = {Load16(block), Load16(block + 2), Load16(block + 4), Load16(block + 6)};
    // Words change in place, so a later word sees the earlier ones already updated. A round takes
    // twelve key words, three for each word, and the eight rounds take 96.
    for (int r = 0; r < 8; ++r)
        for (int j = 0; j < 4; ++j) w[j] ^= Update(w, j, schedule + 12 * r);
    for (int j = 0; j < 4; ++j) Store16(w[j], block + 2 * j);
}

void WordCipher64::ProcessBlockInverse(uint8_t* block, const uint16_t* schedule) {
    uint16_t w[4] = {Load16(block), Load16(block + 2), Load16(block + 4), Load16(block + 6)};
    // Rounds and words run backwards, so that when word j is undone the other three hold what they
    // held when it was changed.
    for (int r = 7; r >= 0; --r)
        for (int j = 3; j >= 0; --j) w[j] ^= Update(w, j, schedule + 12 * r);
    for (int j = 0; j < 4; ++j) Store16(w[j], block + 2 * j);
}

void WordCipher64::SetKey(const uint8_t* key, uint16_t* schedule) {
    // Must come before the loop below, whose ProcessBlock calls read the table.
    BuildTables();
    uint8_t halves[2][8] = {};
    for (int h = 0; h < 2; ++h)
        for (int i = 0; i < 8 && key[8 * h + i] != 0; ++i) halves[h][i] = key[8 * h + i];
    std::memset(schedule, 0, sizeof(uint16_t) * kScheduleWords);
    for (auto& half : halves)
        for (int step = 0; step < 32; ++step) {
            // The half is encrypted in place under the schedule as it stands, and three of its
            // four words go into the next schedule words, which the following step already uses.
            // Step 5 changes words 15 to 17, the keys of word 1 in round 1. The second half
            // repeats this over the schedule the first one left.
            ProcessBlock(half, schedule);
            for (int i = 0; i < 3; ++i) schedule[3 * step + i] ^= Load16(half + 2 * i);
        }
}

// ---- PermutationCipher ----

namespace {

// The next table Half will use. Encrypt and Decrypt set it before they call Half, so nothing
// carries over from one block to the next.
int g_cursor = 0;

// The key generator of the set-up: two sets of four permutations.
struct KeyGenerator {
    uint8_t table = 0;
    uint8_t position = 0;
    int32_t set = 0;
    uint8_t t[2][4][256];

    KeyGenerator(const uint8_t* key, int keyLength) {
        for (auto& s : t)
            for (auto& p : s)
                for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
        // x and j run on through all eight tables without a restart, so each shuffle depends on
        // those before it.
        int x = keyLength % 256, j = 0;
        for (auto& s : t)
            for (int n = 0; n < 4; ++n)
                for (int pass = 0; pass < 8; ++pass) {
                    const int offset = pass * n;
                    uint8_t* p = s[n];
                    for (int l = 0; l < 256; ++l) {
                        x = (x + p[(offset + l) % 256] + key[j]) % 256;
                        // Swapping entries keeps p a permutation, whatever the key bytes are.
                        std::swap(p[l], p[x]);
                        j = (j + 1) % keyLength;
                    }
                }
    }

    uint8_t Next() {
        const auto& s = t[set];
        const uint8_t x = position;
        const uint8_t c = s[0][x] ^ table;
        const uint8_t a = x ^ s[1][c];
        const uint8_t d = c ^ s[2][a];
        const uint8_t out = a ^ s[3][d];
        // Only the set not in use is shuffled, so the tables being read stay fixed until the sets
        // change places.
        std::swap(t[1 - set][table][x], t[1 - set][table][d]);
        // position wraps to 0 after 256 outputs and table moves on; after four tables, 1024
        // outputs, the sets trade roles.
        if (++position == 0 && ++table > 3) {
            table = 0;
            set = 1 - set;
        }
        return out;
    }
};

// The half-block function on length bytes: two bytes through four tables from the
// cursor, longer halves as a four-round Feistel of the function on their halves.
void Half(const uint8_t* in, uint8_t* out, int length, const PermutationCipher::Context& c) {
    // The bottom of the recursion, and the only place that moves the cursor: four tables a call. A
    // 4-byte half makes four such calls and so takes 16.
    if (length == 2) {
        const uint8_t* t = c.tables[g_cursor];
        out[1] = t[in[0]] ^ in[1];
        out[0] = c.tables[g_cursor + 1][out[1]] ^ in[0];
        out[1] ^= c.tables[g_cursor + 2][out[0]];
        out[0] ^= c.tables[g_cursor + 3][out[1]];
        g_cursor += 4;
        return;
    }
    const int h = length / 2;
    uint8_t l[4], r[4], f[4];
    std::memcpy(l, in, static_cast<size_t>(h));
    std::memcpy(r, in + h, static_cast<size_t>(h));
    for (int round = 0; round < 4; ++round) {
        // The roles alternate instead of the halves being swapped, so l and r keep their places
        // for the final copy.
        uint8_t* from = round % 2 == 0 ? l : r;
        uint8_t* into = round % 2 == 0 ? r : l;
        Half(from, f, h, c);
        for (int i = 0; i < h; ++i) into[i] ^= f[i];
    }
    std::memcpy(out, l, static_cast<size_t>(h));
    std::memcpy(out + h, r, static_cast<size_t>(h));
}

}  // namespace

int PermutationCipher::SetKey(const uint8_t* key, int keyLength, Context* context, int blockLength) {
    // Halving reaches the two-byte function only from 4 and 8 bytes; the generator
    // takes key bytes modulo the length.
    if (!key || !context || keyLength <= 0 || (blockLength != 4 && blockLength != 8)) return -1;
    KeyGenerator generator(key, keyLength);
    // Exactly the tables one block takes: four rounds of 4 for a 4-byte block make 16, four rounds
    // of 16 for an 8-byte block make 64.
    const int n = blockLength * blockLength;
    context->blockLength = blockLength;
    for (int k = 0; k < n; ++k) {
        uint8_t* table = context->tables[k];
        for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i);
        for (int i = 0; i < 256; ++i) std::swap(table[i], table[generator.Next()]);
    }
    // The cursor at which each round begins: 0, 4, 8, 12 for 4-byte blocks and 0, 16, 32, 48 for
    // 8-byte ones.
    for (int q = 0; q < 4; ++q) context->start[q] = q * n / 4;
    return 0;
}

// A context that no set-up keyed has no block length to walk.
static bool Keyed(const PermutationCipher::Context& c) { return c.blockLength == 4 || c.blockLength == 8; }

int PermutationCipher::Encrypt(uint8_t* block, Context* context) {
    if (!block || !context || !Keyed(*context)) return -1;
    const int h = context->blockLength / 2;
    uint8_t f[4];
    // Set once, since the rounds take their tables in ascending order and each starts where the
    // last one stopped.
    g_cursor = 0;
    for (int round = 0; round < 4; ++round) {
        uint8_t* from = block + (round % 2 == 0 ? 0 : h);
        uint8_t* into = block + (round % 2 == 0 ? h : 0);
        Half(from, f, h, *context);
        for (int i = 0; i < h; ++i) into[i] ^= f[i];
    }
    return 0;
}

int PermutationCipher::Decrypt(uint8_t* block, Context* context) {
    if (!block || !context || !Keyed(*context)) return -1;
    const int h = context->blockLength / 2;
    uint8_t f[4];
    for (int round = 3; round >= 0; --round) {
        // Rounds are undone last to first, but Half still walks its tables forwards, so the cursor
        // must jump to the start of each round.
        g_cursor = context->start[round];
        uint8_t* from = block + (round % 2 == 0 ? 0 : h);
        uint8_t* into = block + (round % 2 == 0 ? h : 0);
        // The from half is the same as it was in encryption, so this gives the same f and the XOR
        // removes it.
        Half(from, f, h, *context);
        for (int i = 0; i < h; ++i) into[i] ^= f[i];
    }
    return 0;
}
