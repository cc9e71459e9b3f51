// BlockCipher128: an SPN of 12 rounds on four 32-bit words. A round substitutes every
// byte (S0 or S1 = S0's inverse, by the byte's place and the round's parity), mixes
// each column of bytes through masked XORs and transposes the bytes; the last round
// substitutes and transposes only. Both mixing forms are involutions and the two
// substitutions undo each other, so decryption is the same rounds under a schedule of
// the round keys in reverse order, each passed through the mixing of its round.
#include <cstring>

#include "app/client_info.h"
#include "net/crypto/block_ciphers.h"
#include "net/crypto/own_tables.h"

namespace {

using tol::crypto::detail::Rotl32;

// Of its own: three 4-bit tables whose construction makes S0 a bijection.
constexpr uint8_t kP0[16] = {0xF, 0x9, 0x7, 0xB, 0x0, 0x3, 0xD, 0x5, 0x4, 0x2, 0xA, 0xE, 0x1, 0xC, 0x6, 0x8};
constexpr uint8_t kP1[16] = {0x4, 0xB, 0xE, 0x9, 0x1, 0x6, 0x0, 0xD, 0x8, 0x3, 0xF, 0x5, 0xA, 0x2, 0xC, 0x7};
constexpr uint8_t kP2[16] = {0xA, 0x3, 0x6, 0xC, 0xF, 0x0, 0x9, 0x5, 0x2, 0xE, 0xD, 0x8, 0x1, 0x7, 0xB, 0x4};
// Of its own: the round constants of the two halves' unkeyed round.
constexpr uint32_t kHalfConstants[2][4] = {{0xA54FF53A, 0x3C6EF372, 0x510E527F, 0x9B05688C},
                                           {0x1F83D9AB, 0x5BE0CD19, 0x6A09E667, 0xBB67AE85}};

constexpr int kRounds = 12;
constexpr int kScheduleWords = 4 * (kRounds + 1);

// Byte b of mask j keeps every bit pair but pair (b + j) mod 4.
constexpr uint32_t TableMask(int j) {
    uint32_t m = 0;
    for (int b = 0; b < 4; ++b) m |= static_cast<uint32_t>(0xFF & ~(3 << (2 * ((b + j) % 4)))) << (8 * b);
    return m;
}
// The mixing of one word of a round key, as rotations: the term rotated by 8t bytes
// takes mask (c - t) mod 4, where byte b of mask c keeps all pairs but (2b + c) mod 4.
constexpr uint32_t KeyMask(int c) {
    uint32_t m = 0;
    for (int b = 0; b < 4; ++b) m |= static_cast<uint32_t>(0xFF & ~(3 << (2 * ((2 * b + c) % 4)))) << (8 * b);
    return m;
}

uint8_t g_s0[256], g_s1[256];
uint32_t g_table[4][256];
bool g_tablesBuilt = false;
uint32_t g_encrypt[kScheduleWords];
uint32_t g_decrypt[kScheduleWords];

uint8_t ByteOf(uint32_t w, int b) { return static_cast<uint8_t>(w >> (8 * b)); }

// The mixing round: out word i from byte i of every input word; e is the round's parity
// (0 for rounds 1, 3, ..., 1 for rounds 2, 4, ...).
void MixRound(const uint32_t* in, uint32_t* out, int e) {
    for (int i = 0; i < 4; ++i) {
        uint32_t w = 0;
        for (int k = 0; k < 4; ++k) w ^= g_table[(i + k + e) % 4][ByteOf(in[k], i)];
        out[i] = w;
    }
}

// The mixing of round key word i in a round of parity e.
uint32_t MixKeyWord(uint32_t w, int i, int e) {
    uint32_t out = 0;
    for (int t = 0; t < 4; ++t) out ^= Rotl32(w, 8 * t) & KeyMask((i + e - t + 8) % 4);
    return out;
}

void MixKey(uint32_t* key, int e) {
    for (int i = 0; i < 4; ++i) key[i] = MixKeyWord(key[i], i, e);
}

void Run(const uint32_t* schedule, const uint32_t* in, uint32_t* out) {
    uint32_t a[4], b[4];
    for (int i = 0; i < 4; ++i) a[i] = in[i] ^ schedule[i];
    for (int r = 1; r < kRounds; ++r) {
        MixRound(a, b, (r + 1) % 2);
        for (int i = 0; i < 4; ++i) a[i] = b[i] ^ schedule[4 * r + i];
    }
    for (int i = 0; i < 4; ++i) {
        uint32_t w = 0;
        for (int k = 0; k < 4; ++k) {
            const uint8_t x = ByteOf(a[k], i);
            w |= static_cast<uint32_t>((i + k) % 2 == 0 ? g_s1[x] : g_s0[x]) << (8 * k);
        }
        out[i] = w ^ schedule[4 * kRounds + i];
    }
}

// Word i - 8 rotated left by 8, 16 or 24 bits, or 0 for the XOR with the group's byte.
constexpr int kExpansion[6][8] = {
    {8, 0, 16, 0, 0, 16, 0, 24}, {0, 24, 0, 8, 8, 0, 16, 0}, {16, 0, 24, 0, 0, 24, 0, 8},
    {0, 8, 0, 16, 16, 0, 24, 0}, {24, 0, 8, 0, 0, 8, 0, 16}, {0, 16, 0, 24, 0, 0, 0, 0},
};

}  // namespace

void BlockCipher128::BuildTables() {
    for (int x = 0; x < 256; ++x) {
        const int h = x >> 4, l = x & 15;
        const int a = h ^ kP0[l];
        const int b = l ^ kP1[a];
        const int c = a ^ kP2[b];
        g_s0[x] = static_cast<uint8_t>(16 * c + b);
    }
    for (int x = 0; x < 256; ++x) g_s1[g_s0[x]] = static_cast<uint8_t>(x);
    for (int j = 0; j < 4; ++j)
        for (int x = 0; x < 256; ++x) {
            const uint8_t s = (j % 2 == 0) ? g_s0[x] : g_s1[x];
            g_table[j][x] = (s * 0x01010101u) & TableMask(j);
        }
    g_tablesBuilt = true;
}

void BlockCipher128::SetKey(const uint32_t* key, int bits) {
    if (!g_tablesBuilt) BuildTables();
    uint32_t* area = g_encrypt;
    area[2] = area[3] = area[6] = area[7] = 0;
    const int blocks = (bits + 63) / 64;
    if (key && blocks >= 2 && blocks <= 4) {
        const int words = 2 * blocks;
        for (int k = 0; k < words; ++k) area[(k % 2) * 4 + k / 2] = key[k];
    }
    // One unkeyed round per half, then each half takes the other's XOR.
    uint32_t half[2][4];
    for (int h = 0; h < 2; ++h) {
        uint32_t in[4];
        for (int i = 0; i < 4; ++i) in[i] = area[4 * h + i] ^ kHalfConstants[h][i];
        MixRound(in, half[h], h);
    }
    const uint32_t sum0 = half[0][0] ^ half[0][1] ^ half[0][2] ^ half[0][3];
    const uint32_t sum1 = half[1][0] ^ half[1][1] ^ half[1][2] ^ half[1][3];
    for (int i = 0; i < 4; ++i) {
        area[i] = half[0][i] ^ sum1;
        area[4 + i] = half[1][i] ^ sum0;
    }
    for (int i = 8; i < kScheduleWords; ++i) {
        const int g = i / 8 - 1, p = i % 8;
        const int rotation = kExpansion[g][p];
        area[i] = rotation ? Rotl32(area[i - 8], rotation) : area[i - 8] ^ ((1u << g) * 0x01010101u);
    }
    // Decryption: round j takes encryption round 12 - j mixed as round j mixes, and
    // its last key undoes the mixing again; encryption's last key is mixed once, as
    // its last round has none.
    for (int j = 0; j <= kRounds; ++j) {
        std::memcpy(g_decrypt + 4 * j, g_encrypt + 4 * (kRounds - j), 4 * sizeof(uint32_t));
        MixKey(g_decrypt + 4 * j, j % 2 == 0 ? 1 : 0);
    }
    MixKey(g_decrypt + 4 * kRounds, 1);
    MixKey(g_encrypt + 4 * kRounds, 1);
}

void BlockCipher128::Encrypt(const uint32_t* in, uint32_t* out) { Run(g_encrypt, in, out); }
void BlockCipher128::Decrypt(const uint32_t* in, uint32_t* out) { Run(g_decrypt, in, out); }

uint8_t* EncryptWordFixedKey(uint32_t value, uint8_t* out) {
    static bool keyed = false;
    if (!keyed) {
        BlockCipher128::SetKey(g_cipherKeys.wordCipherKey.data(), 256);
        keyed = true;
    }
    const uint32_t in[4] = {value, 0, 0, 0};
    uint32_t words[4];
    BlockCipher128::Encrypt(in, words);
    for (int i = 0; i < 4; ++i) StoreWordLE(words[i], out + 4 * i);
    return out;
}
