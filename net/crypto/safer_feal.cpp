// SaferCipher64 (the SAFER K and SK reference structure) and FealCipher64 (FEAL-8),
// both exactly as published, and the byte order helpers beside FEAL and MISTY1.
#include <cstring>

#include "net/crypto/block_ciphers.h"

// ---- Byte order helpers ----

void StoreWordLE(uint32_t value, uint8_t* out) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}
void StoreWordLE2(uint32_t value, uint8_t* out) { StoreWordLE(value, out); }
void StoreHalfLE(uint16_t value, uint8_t* out) {
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
}
uint32_t LoadWordLE(const uint8_t* in) {
    return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16 |
           static_cast<uint32_t>(in[3]) << 24;
}
uint32_t JoinHalves(uint16_t high, uint16_t low) { return static_cast<uint32_t>(high) << 16 | low; }
// 128 bytes are the 32 words of a FeistelCipher64 key record, four groups of eight.
void ClearKeyRecord(void* record) { std::memset(record, 0, 128); }

// ---- SAFER ----

namespace {

// Powers of 45 modulo 257 and their inverse. SetKey, Encrypt and Decrypt read them without
// building them, so BuildTables has to run first.
uint8_t g_exp[256], g_log[256];

uint8_t Rol8(uint8_t x, int n) { return static_cast<uint8_t>((x << n) | (x >> (8 - n))); }

// The pseudo-Hadamard transform and its inverse.
void Pht(uint8_t& x, uint8_t& y) {
    // The new y feeds the second line, which makes x the old 2x + y. From x = 3, y = 5 come y = 8
    // and x = 11, modulo 256.
    y = static_cast<uint8_t>(y + x);
    x = static_cast<uint8_t>(x + y);
}
void Ipht(uint8_t& x, uint8_t& y) {
    // x must be recovered first, because y needs the old x: 11 - 8 = 3, then 8 - 3 = 5.
    x = static_cast<uint8_t>(x - y);
    y = static_cast<uint8_t>(y - x);
}

// Bounds the walk through the key block, in SetKey and again for the count byte read back from it.
int CappedRounds(int rounds) { return rounds > SaferCipher64::kMaxRounds ? SaferCipher64::kMaxRounds : rounds; }

}  // namespace

void SaferCipher64::BuildTables() {
    unsigned e = 1;
    // 45 generates all the nonzero residues modulo 257, so g_exp takes each byte value once and
    // g_log is its full inverse. The first powers are 1, 45 and 226, hence g_log[226] = 2, and the
    // stored 0 gives g_log[0] = 128.
    for (int i = 0; i < 256; ++i) {
        g_exp[i] = static_cast<uint8_t>(e & 0xFF);  // 45^128 = 256 is stored as 0
        g_log[g_exp[i]] = static_cast<uint8_t>(i);
        e = e * 45 % 257;
    }
}

void SaferCipher64::SetKey(const uint8_t* first, const uint8_t* second, int rounds, bool strengthened,
                           uint8_t* keyBlock) {
    // The count goes into byte 0, where Encrypt and Decrypt find it; a negative one becomes 0.
    // Eight subkey bytes follow, then sixteen for each round, so 6 rounds fill 1 + 8 + 96 = 105
    // bytes.
    rounds = CappedRounds(rounds < 0 ? 0 : rounds);
    uint8_t* k = keyBlock;
    *k++ = static_cast<uint8_t>(rounds);
    uint8_t ka[9], kb[9];
    // The ninth byte gathers the XOR of the other eight. It starts at zero and is used only by the
    // strengthened schedule.
    ka[8] = kb[8] = 0;
    for (int j = 0; j < 8; ++j) {
        ka[8] ^= ka[j] = Rol8(first[j], 5);
        kb[8] ^= kb[j] = *k++ = second[j];
    }
    for (int i = 1; i <= rounds; ++i) {
        for (int j = 0; j < 9; ++j) {
            ka[j] = Rol8(ka[j], 6);
            kb[j] = Rol8(kb[j], 6);
        }
        for (int j = 0; j < 8; ++j) {
            // The strengthened form slides a window of eight over the nine bytes, two places
            // further each round. In round 1 it takes ka[1] to ka[8] and leaves out ka[0].
            const uint8_t a = strengthened ? ka[(j + 2 * i - 1) % 9] : ka[j];
            *k++ = static_cast<uint8_t>(a + g_exp[g_exp[18 * i + j + 1]]);
        }
        for (int j = 0; j < 8; ++j) {
            // The exponent index below reaches 18 * rounds + 17, which must stay under 256: 13
            // rounds give 251, 14 would give 269.
            const uint8_t b = strengthened ? kb[(j + 2 * i) % 9] : kb[j];
            *k++ = static_cast<uint8_t>(b + g_exp[g_exp[18 * i + j + 10]]);
        }
    }
}

void SaferCipher64::Encrypt(const uint8_t* in, const uint8_t* keyBlock, uint8_t* out) {
    uint8_t a = in[0], b = in[1], c = in[2], d = in[3], e = in[4], f = in[5], g = in[6], h = in[7];
    int rounds = CappedRounds(keyBlock[0]);
    const uint8_t* k = keyBlock + 1;
    // XORs bytes a, d, e and h and adds to the others, then steps k on by one subkey. It runs once
    // a round and once more after the last.
    auto mix = [&] {
        a ^= k[0];
        b = static_cast<uint8_t>(b + k[1]);
        c = static_cast<uint8_t>(c + k[2]);
        d ^= k[3];
        e ^= k[4];
        f = static_cast<uint8_t>(f + k[5]);
        g = static_cast<uint8_t>(g + k[6]);
        h ^= k[7];
        k += 8;
    };
    while (rounds--) {
        mix();
        // XOR and addition trade places against mix: the bytes that were XORed go through g_exp
        // and get an addition, the others go through g_log and get an XOR.
        a = static_cast<uint8_t>(g_exp[a] + k[0]);
        b = g_log[b] ^ k[1];
        c = g_log[c] ^ k[2];
        d = static_cast<uint8_t>(g_exp[d] + k[3]);
        e = static_cast<uint8_t>(g_exp[e] + k[4]);
        f = g_log[f] ^ k[5];
        g = g_log[g] ^ k[6];
        h = static_cast<uint8_t>(g_exp[h] + k[7]);
        k += 8;
        // Three layers of four separate pairs, which spread a change in one byte over the block.
        // Pairs inside a layer may be reordered, the layers may not.
        Pht(a, b);
        Pht(c, d);
        Pht(e, f);
        Pht(g, h);
        Pht(a, c);
        Pht(e, g);
        Pht(b, d);
        Pht(f, h);
        Pht(a, e);
        Pht(b, f);
        Pht(c, g);
        Pht(d, h);
        uint8_t t = b;
        b = e;
        e = c;
        c = t;
        t = d;
        d = f;
        f = g;
        g = t;
    }
    mix();
    const uint8_t result[8] = {a, b, c, d, e, f, g, h};
    std::memcpy(out, result, 8);
}

void SaferCipher64::Decrypt(const uint8_t* in, const uint8_t* keyBlock, uint8_t* out) {
    uint8_t a = in[0], b = in[1], c = in[2], d = in[3], e = in[4], f = in[5], g = in[6], h = in[7];
    int rounds = CappedRounds(keyBlock[0]);
    // The last subkey first, walking back.
    const uint8_t* k = keyBlock + 1 + 8 * (2 * rounds);
    // Removes the closing mix first. For 6 rounds k starts at offset 97, and it steps back two
    // subkeys a round until it reaches offset 1.
    h ^= k[7];
    g = static_cast<uint8_t>(g - k[6]);
    f = static_cast<uint8_t>(f - k[5]);
    e ^= k[4];
    d ^= k[3];
    c = static_cast<uint8_t>(c - k[2]);
    b = static_cast<uint8_t>(b - k[1]);
    a ^= k[0];
    while (rounds--) {
        // Undoes the byte shuffle at the end of an Encrypt round, before the transform layers are
        // taken off in reverse.
        uint8_t t = e;
        e = b;
        b = c;
        c = t;
        t = f;
        f = d;
        d = g;
        g = t;
        Ipht(a, e);
        Ipht(b, f);
        Ipht(c, g);
        Ipht(d, h);
        Ipht(a, c);
        Ipht(e, g);
        Ipht(b, d);
        Ipht(f, h);
        Ipht(a, b);
        Ipht(c, d);
        Ipht(e, f);
        Ipht(g, h);
        k -= 8;
        h = static_cast<uint8_t>(h - k[7]);
        g ^= k[6];
        f ^= k[5];
        e = static_cast<uint8_t>(e - k[4]);
        d = static_cast<uint8_t>(d - k[3]);
        c ^= k[2];
        b ^= k[1];
        a = static_cast<uint8_t>(a - k[0]);
        k -= 8;
        // g_log undoes g_exp and the other way round, and only then does the round's first subkey
        // come off.
        h = g_log[h] ^ k[7];
        g = static_cast<uint8_t>(g_exp[g] - k[6]);
        f = static_cast<uint8_t>(g_exp[f] - k[5]);
        e = g_log[e] ^ k[4];
        d = g_log[d] ^ k[3];
        c = static_cast<uint8_t>(g_exp[c] - k[2]);
        b = static_cast<uint8_t>(g_exp[b] - k[1]);
        a = g_log[a] ^ k[0];
    }
    const uint8_t result[8] = {a, b, c, d, e, f, g, h};
    std::memcpy(out, result, 8);
}

// ---- FEAL-8 ----

namespace {

// One schedule for the whole process, replaced by each SetKey. An entry holds a 16-bit subkey: 0
// to 7 serve the rounds, 8 to 11 the input side and 12 to 15 the output side of Encrypt.
uint32_t g_fealKeys[16];
uint8_t g_rot2[256];
bool g_rot2Built = false;

void BuildRot2() {
    for (int i = 0; i < 256; ++i) g_rot2[i] = Rol8(static_cast<uint8_t>(i), 2);
    g_rot2Built = true;
}

// The sum wraps modulo 256 before the lookup: 0x7F + 0x01 = 0x80, rotated by two, gives 0x02.
uint8_t S0(uint8_t a, uint8_t b) { return g_rot2[static_cast<uint8_t>(a + b)]; }
uint8_t S1(uint8_t a, uint8_t b) { return g_rot2[static_cast<uint8_t>(a + b + 1)]; }

// Bytes 0 .. 3 of a half are the low to high bytes of its word.
uint8_t At(uint32_t w, int i) { return static_cast<uint8_t>(w >> (8 * i)); }
uint32_t Pack(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    const uint8_t bytes[4] = {b0, b1, b2, b3};
    return LoadWordLE(bytes);
}

// The round function on a half and a 16-bit subkey (its bytes low first).
uint32_t RoundF(uint32_t a, uint32_t key) {
    uint8_t f1 = At(a, 1) ^ At(a, 0) ^ At(key, 0);
    uint8_t f2 = At(a, 2) ^ At(a, 3) ^ At(key, 1);
    // f2 is computed from the new f1, so these two lines must keep their order.
    f1 = S1(f1, f2);
    f2 = S0(f2, f1);
    return Pack(S0(At(a, 0), f1), f1, f2, S1(At(a, 3), f2));
}

// The key-schedule function.
uint32_t KeyF(uint32_t a, uint32_t b) {
    uint8_t f1 = At(a, 1) ^ At(a, 0);
    uint8_t f2 = At(a, 2) ^ At(a, 3);
    f1 = S1(f1, f2 ^ At(b, 0));
    f2 = S0(f2, f1 ^ At(b, 1));
    return Pack(S0(At(a, 0), f1 ^ At(b, 2)), f1, f2, S1(At(a, 3), f2 ^ At(b, 3)));
}

uint32_t Pair(int first) { return g_fealKeys[first] | g_fealKeys[first + 1] << 16; }

}  // namespace

void FealCipher64::SetKey(const uint8_t* key) {
    if (!g_rot2Built) BuildRot2();
    uint32_t a = LoadWordLE(key), b = LoadWordLE(key + 4), d = 0;
    // Each step makes two subkeys from one new word, and d brings in the word a held a step
    // earlier. Eight steps fill all 16 entries.
    for (int r = 0; r < 8; ++r) {
        const uint32_t next = KeyF(a, b ^ d);
        d = a;
        a = b;
        b = next;
        g_fealKeys[2 * r] = next & 0xFFFF;
        g_fealKeys[2 * r + 1] = next >> 16;
    }
}

void FealCipher64::Encrypt(const uint8_t* in, uint8_t* out) {
    if (!g_rot2Built) BuildRot2();
    uint32_t l = LoadWordLE(in) ^ Pair(8), r = LoadWordLE(in + 4) ^ Pair(10);
    r ^= l;
    for (int i = 0; i < 8; ++i) {
        const uint32_t t = l ^ RoundF(r, g_fealKeys[i]);
        l = r;
        r = t;
    }
    // The last round's swap is undone by storing r first, and l takes r in as r took l in before
    // the rounds.
    l ^= r;
    StoreWordLE(r ^ Pair(12), out);
    StoreWordLE(l ^ Pair(14), out + 4);
}

void FealCipher64::Decrypt(const uint8_t* in, uint8_t* out) {
    if (!g_rot2Built) BuildRot2();
    uint32_t r = LoadWordLE(in) ^ Pair(12), l = LoadWordLE(in + 4) ^ Pair(14);
    // Takes off Encrypt's final XOR; the rounds then run with the subkeys from 7 down to 0.
    l ^= r;
    for (int i = 7; i >= 0; --i) {
        const uint32_t t = r ^ RoundF(l, g_fealKeys[i]);
        r = l;
        l = t;
    }
    r ^= l;
    StoreWordLE(l ^ Pair(8), out);
    StoreWordLE(r ^ Pair(10), out + 4);
}

// Points at the live schedule, so its contents change with the next SetKey.
const uint32_t* FealCipher64::Subkeys() { return g_fealKeys; }
