/*
 * Computes three message digests (Snefru, RIPEMD-128 and Tiger), runs a SEAL-type key stream and
 * seeds a small random number generator. The digests keep no state here: the caller owns the
 * chaining words, and the S-boxes are constants built at compile time. RIPEMD-128 is driven in
 * steps, Init, then Compress for each full block, then Finish, while Tiger's Digest does a whole
 * buffer in one call. The key stream lives in a Context that SetKey must fill through Gamma before
 * words are drawn; Apply then refills the buffer through NextBlock whenever it runs out.
 */
#include "net/crypto/digests.h"

#include <array>
#include <cstring>

#include "net/crypto/own_tables.h"

namespace {

using tol::crypto::detail::RandomTable;
using tol::crypto::detail::Rotl32;
using tol::crypto::detail::Rotr32;

// ---- Snefru ----

constexpr std::array<std::array<uint32_t, 256>, 16> MakeSnefruBoxes() {
    std::array<std::array<uint32_t, 256>, 16> out{};
    // The seed differs by box number, so the 16 boxes are separate tables: two for each of the
    // eight passes.
    for (int i = 0; i < 16; ++i) out[i] = RandomTable<uint32_t, 256>(0x5E7F'0000 + static_cast<uint64_t>(i));
    return out;
}
constexpr auto kSnefru = MakeSnefruBoxes();
// The shifts add up to 64, so each word ends a pass in its original position. The low byte is the
// index, and the running rotations 0, 16, 24 and 40 bring bytes 0, 2, 3 and 1 there, so each byte
// serves once a pass.
constexpr int kSnefruShifts[4] = {16, 8, 16, 24};

}  // namespace

// Gives the same result as Compress, with the box and neighbour indexes computed instead of
// written out; a change to one must be made in the other.
void SnefruDigest128::CompressLoops(uint32_t* out, const uint32_t* in) {
    uint32_t w[16];
    std::memcpy(w, in, sizeof w);
    for (int pass = 0; pass < 8; ++pass)
        for (int shift : kSnefruShifts) {
            for (int i = 0; i < 16; ++i) {
                // Boxes alternate by pairs of words: i = 5 gives (5 / 2) % 2 = 0, the pass's first
                // box, and i = 6 gives 1, its second.
                const uint32_t e = kSnefru[static_cast<size_t>(2 * pass + (i / 2) % 2)][w[i] & 0xFF];
                w[(i + 1) % 16] ^= e;
                w[(i + 15) % 16] ^= e;
            }
            for (uint32_t& v : w) v = Rotr32(v, shift);
        }
    // The rounds alone could be run backwards; XORing in the input words prevents that. Only in[0]
    // to in[3] are folded in, matched with the last four working words in reverse.
    for (int k = 0; k < 4; ++k) out[k] = in[k] ^ w[15 - k];
}

void SnefruDigest128::Compress(uint32_t* out, const uint32_t* in) {
    uint32_t w[16];
    std::memcpy(w, in, sizeof w);
    for (int pass = 0; pass < 8; ++pass) {
        const auto& s0 = kSnefru[static_cast<size_t>(2 * pass)];
        const auto& s1 = kSnefru[static_cast<size_t>(2 * pass + 1)];
        for (int shift : kSnefruShifts) {
#define SNEFRU_STEP(box, i, next, prev)      \
    do {                                     \
        const uint32_t e = box[w[i] & 0xFF]; \
        w[next] ^= e;                        \
        w[prev] ^= e;                        \
    } while (0)
            // The order is part of the function: step 0 changes w[1] before step 1 uses its low
            // byte as an index, and so on round to step 15, which changes w[0] again.
            SNEFRU_STEP(s0, 0, 1, 15);
            SNEFRU_STEP(s0, 1, 2, 0);
            SNEFRU_STEP(s1, 2, 3, 1);
            SNEFRU_STEP(s1, 3, 4, 2);
            SNEFRU_STEP(s0, 4, 5, 3);
            SNEFRU_STEP(s0, 5, 6, 4);
            SNEFRU_STEP(s1, 6, 7, 5);
            SNEFRU_STEP(s1, 7, 8, 6);
            SNEFRU_STEP(s0, 8, 9, 7);
            SNEFRU_STEP(s0, 9, 10, 8);
            SNEFRU_STEP(s1, 10, 11, 9);
            SNEFRU_STEP(s1, 11, 12, 10);
            SNEFRU_STEP(s0, 12, 13, 11);
            SNEFRU_STEP(s0, 13, 14, 12);
            SNEFRU_STEP(s1, 14, 15, 13);
            SNEFRU_STEP(s1, 15, 0, 14);
#undef SNEFRU_STEP
            for (uint32_t& word : w) word = Rotr32(word, shift);
        }
    }
    out[0] = in[0] ^ w[15];
    out[1] = in[1] ^ w[14];
    out[2] = in[2] ^ w[13];
    out[3] = in[3] ^ w[12];
}

// ---- RIPEMD-128 ----

namespace {

// Of its own: the initial chaining value.
constexpr uint32_t kRipemdStart[4] = {0x243F6A88, 0x85A308D3, 0x13198A2E, 0x03707344};

// The message word each step reads. Each run of 16 entries, one round, is a permutation of 0 to
// 15, so a round uses every word once; the source lines don't break at those runs.
constexpr uint8_t kLeftOrder[64] = {0,  1,  2,  3,  4, 5, 6,  7,  8,  9, 10, 11, 12, 13, 14, 15, 7,  4, 13, 1, 10, 6,
                                    15, 3,  12, 0,  9, 5, 2,  14, 11, 8, 3,  10, 14, 4,  9,  15, 8,  1, 2,  7, 0,  6,
                                    13, 11, 5,  12, 1, 9, 11, 10, 0,  8, 12, 4,  13, 3,  7,  15, 14, 5, 6,  2};
constexpr uint8_t kRightOrder[64] = {5,  14, 7,  0,  9, 2,  11, 4, 13, 6,  15, 8, 1, 10, 3, 12, 6, 11, 3,  7, 0,  13,
                                     5,  10, 14, 15, 8, 12, 4,  9, 1,  2,  15, 5, 1, 3,  7, 14, 6, 9,  11, 8, 12, 2,
                                     10, 0,  4,  13, 8, 6,  4,  1, 3,  11, 15, 0, 5, 12, 2, 13, 9, 7,  10, 14};
// Rotation counts by step, in both tables between 5 and 15.
constexpr uint8_t kLeftShift[64] = {11, 14, 15, 12, 5,  8,  7,  9,  11, 13, 14, 15, 6, 7,  9,  8, 7,  6,  8,  13, 11, 9,
                                    7,  15, 7,  12, 15, 9,  11, 7,  13, 12, 11, 13, 6, 7,  14, 9, 13, 15, 14, 8,  13, 6,
                                    5,  12, 7,  5,  11, 12, 14, 15, 14, 15, 9,  8,  9, 14, 5,  6, 8,  6,  5,  12};
constexpr uint8_t kRightShift[64] = {8,  9,  9,  11, 13, 15, 15, 5,  7,  7,  8,  11, 14, 14, 12, 6,
                                     9,  13, 15, 7,  12, 8,  9,  11, 7,  7,  12, 7,  6,  15, 13, 11,
                                     9,  7,  15, 11, 8,  6,  6,  14, 12, 13, 5,  14, 13, 13, 7,  5,
                                     15, 5,  8,  11, 14, 14, 6,  14, 6,  9,  12, 9,  12, 5,  15, 8};
constexpr uint32_t kLeftK[4] = {0x00000000, 0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC};
constexpr uint32_t kRightK[4] = {0x50A28BE6, 0x5C4DD124, 0x6D703EF3, 0x00000000};

// Group 1 takes y where x has a 1 bit and z elsewhere; group 3 takes x where z has a 1 bit and y
// elsewhere.
uint32_t RipemdF(int group, uint32_t x, uint32_t y, uint32_t z) {
    switch (group) {
    case 0: return x ^ y ^ z;
    case 1: return (x & y) | (~x & z);
    case 2: return (x | ~y) ^ z;
    default: return (x & z) | (y & ~z);
    }
}

}  // namespace

void Ripemd128Digest::Init(uint32_t* state) { std::memcpy(state, kRipemdStart, sizeof kRipemdStart); }

void Ripemd128Digest::Compress(uint32_t* state, const uint32_t* x) {
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    // Both lanes start from the same chaining value and meet again only after step 64.
    uint32_t a2 = a, b2 = b, c2 = c, d2 = d;
    for (int j = 0; j < 64; ++j) {
        const int g = j / 16;
        uint32_t t = Rotl32(a + RipemdF(g, b, c, d) + x[kLeftOrder[j]] + kLeftK[g], kLeftShift[j]);
        a = d, d = c, c = b, b = t;
        // The right lane uses the functions in reverse, 3 - g, but its constants by g: steps 0 to
        // 15 run function 3 with kRightK[0].
        t = Rotl32(a2 + RipemdF(3 - g, b2, c2, d2) + x[kRightOrder[j]] + kRightK[g], kRightShift[j]);
        a2 = d2, d2 = c2, c2 = b2, b2 = t;
    }
    // The new state[0] is held back in t because the old one is still needed for state[3]. The
    // other assignments each read a word not yet overwritten, so their order matters too.
    const uint32_t t = state[1] + c + d2;
    state[1] = state[2] + d + a2;
    state[2] = state[3] + a + b2;
    state[3] = state[0] + b + c2;
    state[0] = t;
}

// The lengths are the low and high words of the whole message's byte count. The caller has already
// compressed every full block, and rest holds only the remaining lengthLow % 64 bytes; with none
// left it isn't read.
void Ripemd128Digest::Finish(uint32_t* state, const uint8_t* rest, uint32_t lengthLow, uint32_t lengthHigh) {
    uint32_t x[16] = {};
    const uint32_t n = lengthLow & 63;
    // Builds little-endian words: byte 5 goes to bits 8 to 15 of x[1].
    for (uint32_t i = 0; i < n; ++i) x[i >> 2] ^= static_cast<uint32_t>(rest[i]) << (8 * (i & 3));
    x[n >> 2] ^= 0x80u << (8 * (n & 3));
    // The length takes bytes 56 to 63. With n = 55 the 0x80 marker lands in byte 55 and still
    // fits; with n = 56 it would share x[14] with the length, so this block goes out first and the
    // length follows in a zeroed one.
    if (n > 55) {
        Compress(state, x);
        std::memset(x, 0, sizeof x);
    }
    x[14] = lengthLow << 3;
    // The bit count is the byte count times 8 over two words: 0x20000000 bytes give x[14] = 0 and
    // x[15] = 1.
    x[15] = (lengthLow >> 29) | (lengthHigh << 3);
    Compress(state, x);
}

// ---- Tiger ----

namespace {

constexpr std::array<std::array<uint64_t, 256>, 4> MakeTigerBoxes() {
    std::array<std::array<uint64_t, 256>, 4> out{};
    for (int i = 0; i < 4; ++i) out[i] = RandomTable<uint64_t, 256>(0x7165'0000 + static_cast<uint64_t>(i));
    return out;
}
constexpr auto kTiger = MakeTigerBoxes();

// Counts from the low byte, unlike the function of the same name in cast_cipher.cpp.
uint8_t B(uint64_t v, int n) { return static_cast<uint8_t>(v >> (8 * n)); }

void TigerRound(uint64_t& a, uint64_t& b, uint64_t& c, uint64_t x, uint64_t mul) {
    c ^= x;
    // c must already hold the message word here. Its even bytes index the boxes for a and its odd
    // bytes, in reverse box order, those for b. The multipliers in use are odd (5, 7, 9), so the
    // product loses no information modulo 2^64.
    a -= kTiger[0][B(c, 0)] ^ kTiger[1][B(c, 2)] ^ kTiger[2][B(c, 4)] ^ kTiger[3][B(c, 6)];
    b += kTiger[3][B(c, 1)] ^ kTiger[2][B(c, 3)] ^ kTiger[1][B(c, 5)] ^ kTiger[0][B(c, 7)];
    b *= mul;
}

void TigerPass(uint64_t& a, uint64_t& b, uint64_t& c, const uint64_t* x, uint64_t mul) {
    // The registers trade roles by argument order rather than by moving values. The eighth round
    // ends on (b, c, a), so the next pass must begin with (c, a, b), which is how Compress calls
    // it.
    TigerRound(a, b, c, x[0], mul);
    TigerRound(b, c, a, x[1], mul);
    TigerRound(c, a, b, x[2], mul);
    TigerRound(a, b, c, x[3], mul);
    TigerRound(b, c, a, x[4], mul);
    TigerRound(c, a, b, x[5], mul);
    TigerRound(a, b, c, x[6], mul);
    TigerRound(b, c, a, x[7], mul);
}

void TigerKeySchedule(uint64_t* x) {
    // Works in place, and later lines read words changed by earlier ones. Each line alters one
    // word by a function of the others, so the step can be undone and different blocks stay
    // different.
    x[0] -= x[7] ^ 0xA5A5A5A5A5A5A5A5ull;
    x[1] ^= x[0];
    x[2] += x[1];
    x[3] -= x[2] ^ ((~x[1]) << 19);
    x[4] ^= x[3];
    x[5] += x[4];
    x[6] -= x[5] ^ ((~x[4]) >> 23);
    x[7] ^= x[6];
    x[0] += x[7];
    x[1] -= x[0] ^ ((~x[7]) << 19);
    x[2] ^= x[1];
    x[3] += x[2];
    x[4] -= x[3] ^ ((~x[2]) >> 23);
    x[5] ^= x[4];
    x[6] += x[5];
    x[7] -= x[6] ^ 0x0123456789ABCDEFull;
}

void LoadBlock64(const uint8_t* p, uint64_t* words) {
    for (int i = 0; i < 8; ++i) {
        uint64_t v = 0;
        // From byte 7 down to 0, so byte 0 ends lowest: little-endian on any host and at any
        // alignment.
        for (int b = 7; b >= 0; --b) v = v << 8 | p[8 * i + b];
        words[i] = v;
    }
}

}  // namespace

void TigerDigest192::Compress(const uint64_t* block, uint64_t* state) {
    uint64_t a = state[0], b = state[1], c = state[2];
    uint64_t x[8];
    // A copy, because the key schedule rewrites the words between passes.
    std::memcpy(x, block, sizeof x);
    const uint64_t aa = a, bb = b, cc = c;
    TigerPass(a, b, c, x, 5);
    TigerKeySchedule(x);
    TigerPass(c, a, b, x, 7);
    TigerKeySchedule(x);
    TigerPass(b, c, a, x, 9);
    // The old state is fed forward by a different operation for each word: XOR, subtract, add.
    state[0] = a ^ aa;
    state[1] = b - bb;
    state[2] = c + cc;
}

void TigerDigest192::Digest(const uint8_t* data, uint32_t length, uint64_t* result) {
    result[0] = 0x0123456789ABCDEFull;
    result[1] = 0xFEDCBA9876543210ull;
    result[2] = 0xF096A5B4C3B2E187ull;
    uint64_t words[8];
    uint32_t at = 0;
    // Written as length - at, which can't wrap since at never passes length; at + 64 could for
    // lengths near 2^32.
    for (; length - at >= 64; at += 64) {
        LoadBlock64(data + at, words);
        Compress(words, result);
    }
    uint8_t block[64] = {};
    uint32_t j = length - at;
    // The check keeps memcpy from being given a null data pointer when the length is 0.
    if (j) std::memcpy(block, data + at, j);
    // The marker is 0x01, not the 0x80 of Ripemd128Digest. At most 63 bytes remain, so it fits.
    block[j++] = 0x01;
    while (j & 7) block[j++] = 0;
    // After rounding up to 8, j is 56 for 55 left-over bytes, leaving room for the length, but 64
    // for 56 bytes, which takes an extra block. Clearing 56 bytes is enough, as the length
    // overwrites the last eight.
    if (j > 56) {
        LoadBlock64(block, words);
        Compress(words, result);
        std::memset(block, 0, 56);
    }
    // Widened before the shift; in 32 bits, 0x20000000 bytes would come out as 0 bits.
    const uint64_t bits = static_cast<uint64_t>(length) << 3;
    for (int i = 0; i < 8; ++i) block[56 + i] = static_cast<uint8_t>(bits >> (8 * i));
    LoadBlock64(block, words);
    Compress(words, result);
}

// ---- SEAL ----

namespace {

// Of its own: the four step constants of the table hash.
constexpr uint32_t kGammaK[4] = {0x7A3B9C51, 0x2E6F4D13, 0x95C2A7E8, 0xC4D85B06};

// The key stream of a counter: halves of 256 words, each after its own register set-up.
void Generate(const SealKeyStream::Context& ctx, uint32_t n, uint32_t* out, int halves) {
    const uint32_t* t = ctx.t;
    const uint32_t* s = ctx.s;
    // The counter enters every register at a different rotation: n = 1 contributes 1, 0x01000000,
    // 0x00010000 and 0x00000100.
    uint32_t a = n ^ ctx.r[12], b = Rotr32(n, 8) ^ ctx.r[13], c = Rotr32(n, 16) ^ ctx.r[14],
             d = Rotr32(n, 24) ^ ctx.r[15];
    auto mix = [&] {
        // The mask keeps bits 2 to 10, a byte offset into t; shifted right by 2 it is an index
        // from 0 to 511, within the 512 entries SetKey fills.
        uint32_t p = a & 0x7FC;
        b += t[p >> 2], a = Rotr32(a, 9);
        p = b & 0x7FC;
        c += t[p >> 2], b = Rotr32(b, 9);
        p = c & 0x7FC;
        d += t[p >> 2], c = Rotr32(c, 9);
        p = d & 0x7FC;
        a += t[p >> 2], d = Rotr32(d, 9);
    };
    for (int half = 0; half < halves; ++half) {
        mix();
        // Taken between the two mixes, so these four values are not the registers the loop starts
        // with. They stay fixed for the half and are added back in below.
        const uint32_t n1 = d, n2 = b, n3 = a, n4 = c;
        mix();
        for (int i = 1; i <= 64; ++i) {
            uint32_t p = a & 0x7FC;
            b += t[p >> 2], a = Rotr32(a, 9), b ^= a;
            uint32_t q = b & 0x7FC;
            c ^= t[q >> 2], b = Rotr32(b, 9), c += b;
            // From here p and q accumulate, so an index depends on earlier ones as well as on the
            // register. Masking after each addition keeps it in range.
            p = (p + c) & 0x7FC;
            d += t[p >> 2], c = Rotr32(c, 9), d ^= c;
            q = (q + d) & 0x7FC;
            a ^= t[q >> 2], d = Rotr32(d, 9), a += d;
            p = (p + a) & 0x7FC;
            b ^= t[p >> 2], a = Rotr32(a, 9);
            q = (q + b) & 0x7FC;
            c += t[q >> 2], b = Rotr32(b, 9);
            p = (p + c) & 0x7FC;
            d ^= t[p >> 2], c = Rotr32(c, 9);
            q = (q + d) & 0x7FC;
            a += t[q >> 2], d = Rotr32(d, 9);
            *out++ = b + s[4 * i - 4];
            *out++ = c ^ s[4 * i - 3];
            *out++ = d + s[4 * i - 2];
            *out++ = a ^ s[4 * i - 1];
            // Added after the four words are out, so it affects only later steps: n1 and n2 after
            // odd steps, n3 and n4 after even ones.
            if (i % 2 == 1) {
                a += n1, c += n2;
            } else {
                a += n3, c += n4;
            }
        }
    }
}

}  // namespace

void SealKeyStream::Gamma(const uint8_t* key, uint32_t index, uint32_t* result) {
    uint32_t h[5];
    for (int i = 0; i < 5; ++i)
        h[i] = static_cast<uint32_t>(key[4 * i]) << 24 | static_cast<uint32_t>(key[4 * i + 1]) << 16 |
               static_cast<uint32_t>(key[4 * i + 2]) << 8 | key[4 * i + 3];
    // The index fills the first word and the other 15 message words are zero; the 20 key bytes
    // take the place of the chaining value.
    uint32_t w[80] = {index};
    // SHA-0's expansion: no rotation.
    for (int i = 16; i < 80; ++i) w[i] = w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16];
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int i = 0; i < 80; ++i) {
        // Choice for steps 0 to 19, parity for 20 to 39 and 60 to 79, majority for 40 to 59.
        uint32_t f;
        if (i < 20)
            f = (b & c) | (~b & d);
        else if (i < 40 || i >= 60)
            f = b ^ c ^ d;
        else
            f = (b & c) | (b & d) | (c & d);
        const uint32_t temp = Rotl32(a, 5) + f + e + w[i] + kGammaK[i / 20];
        e = d, d = c, c = Rotl32(b, 30), b = a, a = temp;
    }
    result[0] = h[0] + a;
    result[1] = h[1] + b;
    result[2] = h[2] + c;
    result[3] = h[3] + d;
    result[4] = h[4] + e;
}

uint32_t SealKeyStream::GammaWord(const uint8_t* key, uint32_t index) {
    uint32_t result[5];
    // One hash yields five table words: index 7 is word 2 of the hash for 1. Nothing is cached, so
    // neighbouring indexes repeat the hash.
    Gamma(key, index / 5, result);
    return result[index % 5];
}

void SealKeyStream::SetKey(Context& context, const uint8_t* key) {
    // The three tables draw on index ranges that don't overlap: from 0, 0x1000 and 0x2000.
    for (uint32_t i = 0; i < 512; ++i) context.t[i] = GammaWord(key, i);
    for (uint32_t j = 0; j < 256; ++j) context.s[j] = GammaWord(key, 0x1000 + j);
    for (uint32_t k = 0; k < 16; ++k) context.r[k] = GammaWord(key, 0x2000 + k);
    context.counter = 0;
    // A position at the end marks the buffer as used up, so the first Apply generates a block.
    context.position = kBufferWords;
}

void SealKeyStream::SetCounter(Context& context, uint32_t counter) {
    context.counter = counter;
    // Drops what is left of the buffer; even setting the current counter restarts at the first
    // word of a block.
    context.position = kBufferWords;
}

// Leaves the context's counter, position and buffer alone, so it can be called in the middle of a
// stream.
void SealKeyStream::GenerateBlock(const Context& context, uint32_t counter, uint32_t* out) {
    Generate(context, counter, out, kBlockWords / 256);
}

void SealKeyStream::NextBlock(Context& context) {
    Generate(context, context.counter, context.buffer, kBufferWords / 256);
    // The counter names the next block to make: after SetCounter(context, 5) the first refill is
    // block 5 and the counter then reads 6.
    ++context.counter;
    context.position = 0;
}

void SealKeyStream::Apply(Context& context, uint32_t* words, int count) {
    for (int i = 0; i < count; ++i) {
        // Refilled only when a word is needed, so splitting data over several calls gives the same
        // result as one call.
        if (context.position < 0 || context.position >= kBufferWords) NextBlock(context);
        words[i] ^= context.buffer[context.position++];
    }
}

// XOR undoes itself, so this serves both directions; to reverse it, first set the counter back to
// the value the data started from.
void SealKeyStream::Crypt(Context& context, uint32_t* words, int count) { Apply(context, words, count); }

// ---- CSequenceRandomGenerator ----

namespace {

// Of its own: the multiplier and the two constants of the seed's mixing.
constexpr uint32_t kSequenceMultiplier = 0x41C64E6D;
constexpr uint32_t kSequenceK1 = 0x6A3C, kSequenceK2 = 0x59E1;

}  // namespace

int CSequenceRandomGenerator::Reset() {
    m_base = 0;
    m_multiplier = 1;
    m_state = 0;
    return 0;
}

uint32_t CSequenceRandomGenerator::Seed(uint32_t seed, uint32_t mixing) {
    auto digit = [seed](int k) { return (seed >> (4 * k)) & 0xF; };
    // Digits 6, 1, 4, 3 make c and digits 0, 7, 2, 5 make d, high digit first.
    const uint32_t c = digit(6) << 12 | digit(1) << 8 | digit(4) << 4 | digit(3);
    // Seed 0x76543210, where digit k equals k, gives c = 0x6143 and d = 0x0725.
    const uint32_t d = digit(0) << 12 | digit(7) << 8 | digit(2) << 4 | digit(5);
    m_base = c;
    m_multiplier = kSequenceMultiplier;
    // With those values and mixing 0 the halves are 0x0B7F + 0x0725 = 0x12A4 and 0x38A2 + 0x0725 =
    // 0x3FC7, so the state is 0x12A43FC7. The mixing value changes the state only, not the base.
    m_state = ((((c ^ kSequenceK1) + d) & 0xFFFF) << 16 | ((c ^ kSequenceK2) + d)) ^ mixing;
    return m_state;
}
