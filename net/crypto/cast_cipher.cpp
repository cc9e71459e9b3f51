// CastCipher64: CAST-128 as RFC 2144 gives it, over eight S-boxes of its own.
#include <array>

#include "net/crypto/block_ciphers.h"
#include "net/crypto/own_tables.h"

namespace {

using tol::crypto::detail::RandomTable;
using tol::crypto::detail::Rotl32;

using SBox = std::array<uint32_t, 256>;
// S1 .. S4 serve the round function, S5 .. S8 the key schedule.
constexpr std::array<SBox, 8> kS = {
    RandomTable<uint32_t, 256>(0xCA57'0001), RandomTable<uint32_t, 256>(0xCA57'0002),
    RandomTable<uint32_t, 256>(0xCA57'0003), RandomTable<uint32_t, 256>(0xCA57'0004),
    RandomTable<uint32_t, 256>(0xCA57'0005), RandomTable<uint32_t, 256>(0xCA57'0006),
    RandomTable<uint32_t, 256>(0xCA57'0007), RandomTable<uint32_t, 256>(0xCA57'0008),
};
const SBox& S1 = kS[0];
const SBox& S2 = kS[1];
const SBox& S3 = kS[2];
const SBox& S4 = kS[3];
const SBox& S5 = kS[4];
const SBox& S6 = kS[5];
const SBox& S7 = kS[6];
const SBox& S8 = kS[7];

// Big-endian, whatever the host's byte order: bytes 01 23 45 67 give 0x01234567. The casts come
// before the shifts because a plain p[0] << 24 would shift an int into its sign bit.
uint32_t Load(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}
void Store(uint32_t w, uint8_t* p) {
    p[0] = static_cast<uint8_t>(w >> 24);
    p[1] = static_cast<uint8_t>(w >> 16);
    p[2] = static_cast<uint8_t>(w >> 8);
    p[3] = static_cast<uint8_t>(w);
}

// The 16 bytes of four words, byte 0 the high byte of word 0 (RFC 2144's x0 .. xF).
struct Bytes16 {
    uint32_t w[4];
    // Index 6 picks word 1 and shifts it by 8, so it reads that word's third byte from the top.
    uint8_t operator[](int i) const { return static_cast<uint8_t>(w[i / 4] >> (24 - 8 * (i % 4))); }
};

// x gives z; FromZ: z gives x.
void Quarter(const Bytes16& x, Bytes16& z) {
    // The four lines can't be reordered: each after the first looks up bytes of the z word the
    // line before it has just produced. x and z must be two objects, since x.w[1] is still read by
    // the last line.
    z.w[0] = x.w[0] ^ S5[x[13]] ^ S6[x[15]] ^ S7[x[12]] ^ S8[x[14]] ^ S7[x[8]];
    z.w[1] = x.w[2] ^ S5[z[0]] ^ S6[z[2]] ^ S7[z[1]] ^ S8[z[3]] ^ S8[x[10]];
    z.w[2] = x.w[3] ^ S5[z[7]] ^ S6[z[6]] ^ S7[z[5]] ^ S8[z[4]] ^ S5[x[9]];
    z.w[3] = x.w[1] ^ S5[z[10]] ^ S6[z[9]] ^ S7[z[11]] ^ S8[z[8]] ^ S6[x[11]];
}
void FromZ(Bytes16& x, const Bytes16& z) {
    // No old byte of x is read here; the x bytes used as indexes are ones written a line earlier.
    // The schedule's state therefore passes through z alone at this step.
    x.w[0] = z.w[2] ^ S5[z[5]] ^ S6[z[7]] ^ S7[z[4]] ^ S8[z[6]] ^ S7[z[0]];
    x.w[1] = z.w[0] ^ S5[x[0]] ^ S6[x[2]] ^ S7[x[1]] ^ S8[x[3]] ^ S8[z[2]];
    x.w[2] = z.w[1] ^ S5[x[7]] ^ S6[x[6]] ^ S7[x[5]] ^ S8[x[4]] ^ S5[z[1]];
    x.w[3] = z.w[3] ^ S5[x[10]] ^ S6[x[9]] ^ S7[x[11]] ^ S8[x[8]] ^ S6[z[3]];
}

// The 32 words K1 .. K32 of the schedule.
void Schedule(Bytes16 x, uint32_t* k) {
    Bytes16 z{};
    // x isn't reset between the halves, so the second 16 words continue from the first and differ
    // from them. SetKey uses the first half as masking keys and the second as rotation keys.
    for (int half = 0; half < 2; ++half, k += 16) {
        Quarter(x, z);
        // Each group of four words must be taken before the next Quarter or FromZ overwrites the
        // bytes it reads.
        k[0] = S5[z[8]] ^ S6[z[9]] ^ S7[z[7]] ^ S8[z[6]] ^ S5[z[2]];
        k[1] = S5[z[10]] ^ S6[z[11]] ^ S7[z[5]] ^ S8[z[4]] ^ S6[z[6]];
        k[2] = S5[z[12]] ^ S6[z[13]] ^ S7[z[3]] ^ S8[z[2]] ^ S7[z[9]];
        k[3] = S5[z[14]] ^ S6[z[15]] ^ S7[z[1]] ^ S8[z[0]] ^ S8[z[12]];
        FromZ(x, z);
        k[4] = S5[x[3]] ^ S6[x[2]] ^ S7[x[12]] ^ S8[x[13]] ^ S5[x[8]];
        k[5] = S5[x[1]] ^ S6[x[0]] ^ S7[x[14]] ^ S8[x[15]] ^ S6[x[13]];
        k[6] = S5[x[7]] ^ S6[x[6]] ^ S7[x[8]] ^ S8[x[9]] ^ S7[x[3]];
        k[7] = S5[x[5]] ^ S6[x[4]] ^ S7[x[10]] ^ S8[x[11]] ^ S8[x[7]];
        Quarter(x, z);
        k[8] = S5[z[3]] ^ S6[z[2]] ^ S7[z[12]] ^ S8[z[13]] ^ S5[z[9]];
        k[9] = S5[z[1]] ^ S6[z[0]] ^ S7[z[14]] ^ S8[z[15]] ^ S6[z[12]];
        k[10] = S5[z[7]] ^ S6[z[6]] ^ S7[z[8]] ^ S8[z[9]] ^ S7[z[2]];
        k[11] = S5[z[5]] ^ S6[z[4]] ^ S7[z[10]] ^ S8[z[11]] ^ S8[z[6]];
        FromZ(x, z);
        k[12] = S5[x[8]] ^ S6[x[9]] ^ S7[x[7]] ^ S8[x[6]] ^ S5[x[3]];
        k[13] = S5[x[10]] ^ S6[x[11]] ^ S7[x[5]] ^ S8[x[4]] ^ S6[x[7]];
        k[14] = S5[x[12]] ^ S6[x[13]] ^ S7[x[3]] ^ S8[x[2]] ^ S7[x[8]];
        k[15] = S5[x[14]] ^ S6[x[15]] ^ S7[x[1]] ^ S8[x[0]] ^ S8[x[13]];
    }
}

// Counts from the high byte: B(0x11223344, 1) is 0x22.
uint8_t B(uint32_t w, int n) { return static_cast<uint8_t>(w >> (24 - 8 * n)); }

// The three round-function types in turn, by the round's number from 0.
uint32_t F(int round, uint32_t d, uint32_t km, uint32_t kr) {
    // The types differ in how the mask enters (add, XOR, subtract) and in the order of the
    // operations joining the four lookups; sums wrap modulo 2^32. F needs no inverse, as Decrypt
    // recomputes the same value and XORs it away.
    switch (round % 3) {
    case 0: {
        const uint32_t i = Rotl32(km + d, static_cast<int>(kr));
        return ((S1[B(i, 0)] ^ S2[B(i, 1)]) - S3[B(i, 2)]) + S4[B(i, 3)];
    }
    case 1: {
        const uint32_t i = Rotl32(km ^ d, static_cast<int>(kr));
        return ((S1[B(i, 0)] - S2[B(i, 1)]) + S3[B(i, 2)]) ^ S4[B(i, 3)];
    }
    default: {
        const uint32_t i = Rotl32(km - d, static_cast<int>(kr));
        return ((S1[B(i, 0)] + S2[B(i, 1)]) ^ S3[B(i, 2)]) - S4[B(i, 3)];
    }
    }
}

}  // namespace

void CastCipher64::SetKey(Key& key, const uint8_t* bytes, int length) {
    uint8_t padded[16] = {};
    const int n = length < 0 ? 0 : length > 16 ? 16 : length;
    // A null pointer leaves the padded key all zeros, while the length still decides the round
    // count below.
    for (int i = 0; i < n && bytes; ++i) padded[i] = bytes[i];
    Bytes16 x{{Load(padded), Load(padded + 4), Load(padded + 8), Load(padded + 12)}};
    uint32_t k[32];
    Schedule(x, k);
    for (int i = 0; i < 16; ++i) {
        key.masking[i] = k[i];
        key.rotation[i] = k[16 + i] & 0x1F;
    }
    // Judged by the length passed in, not by the padded key: 10 bytes and the same 10 bytes
    // followed by a zero give equal subkeys but 12 and 16 rounds.
    key.rounds = length < 11 ? 12 : 16;
}

void CastCipher64::Encrypt(const Key& key, const uint8_t* in, uint8_t* out) {
    uint32_t l = Load(in), r = Load(in + 4);
    for (int i = 0; i < key.rounds; ++i) {
        const uint32_t t = l ^ F(i, r, key.masking[i], key.rotation[i]);
        l = r;
        r = t;
    }
    // The halves go out swapped, undoing the swap of the last round. Both input words were loaded
    // before this, so in and out may be the same buffer.
    Store(r, out);
    Store(l, out + 4);
}

void CastCipher64::Decrypt(const Key& key, const uint8_t* in, uint8_t* out) {
    uint32_t r = Load(in), l = Load(in + 4);
    for (int i = key.rounds - 1; i >= 0; --i) {
        // After encryption's round i, l holds the old r, so F(i, l, ...) repeats the value that
        // was XORed in and t is the old l. The subkeys must run from the last round down to 0.
        const uint32_t t = r ^ F(i, l, key.masking[i], key.rotation[i]);
        r = l;
        l = t;
    }
    Store(l, out);
    Store(r, out + 4);
}
