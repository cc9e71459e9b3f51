// The block cipher set beside CAES. Nothing in the client calls any of it, and
// nothing is protected by it: the tables "of its own" are fixed public data and the
// word routine's key is a known setting.
//
//  BlockCipher128     own substitution-permutation cipher; 16-byte blocks, 65 to 256-bit
//                     keys, 12 rounds; one key for the whole program
//  CastCipher64       CAST-128 (RFC 2144) with S-boxes of its own; 8-byte blocks
//  SaferCipher64      SAFER K-64, K-128, SK-64, SK-128 as published; 8-byte blocks
//  FealCipher64       FEAL-8 as published; one key for the whole program
//  FeistelCipher64    MISTY1 (RFC 2994) with S-boxes of its own; the block as two
//                     little-endian words
//  WordCipher64       own four-branch Feistel on 16-bit words
//  PermutationCipher  own Feistel over key-derived byte permutations; 4 or 8-byte blocks
//
// The program-wide schedules, the permutation cipher's table cursor and the tables
// built on first use are unguarded: one thread at a time.
#pragma once

#include <cstdint>

// ---- BlockCipher128 ----

class BlockCipher128 {
public:
    // Key words (up to eight) and the length in bits: (bits + 63) / 64 of 2, 3 or 4
    // loads 4, 6 or 8 words; any other length loads none and keys with what the key
    // area already holds. Builds the tables on the first call.
    static void SetKey(const uint32_t* key, int bits);
    // Four 32-bit words in and out (the block's little-endian words).
    static void Encrypt(const uint32_t* in, uint32_t* out);
    static void Decrypt(const uint32_t* in, uint32_t* out);
    static void BuildTables();
};

// Encrypts the block {value, 0, 0, 0} under BlockCipher128 keyed, on the first call,
// with the configuration's word cipher key; out gets the 16 bytes. Returns out.
uint8_t* EncryptWordFixedKey(uint32_t value, uint8_t* out);

// ---- CastCipher64 ----

class CastCipher64 {
public:
    struct Key {
        uint32_t masking[16];
        uint32_t rotation[16];  // 5-bit values
        int32_t rounds;
    };
    // 0 to 16 key bytes (more are ignored, missing ones are zero); keys under 11
    // bytes run 12 rounds, longer ones 16.
    static void SetKey(Key& key, const uint8_t* bytes, int length);
    static void Encrypt(const Key& key, const uint8_t* in, uint8_t* out);
    static void Decrypt(const Key& key, const uint8_t* in, uint8_t* out);
};

// ---- SaferCipher64 ----

class SaferCipher64 {
public:
    static constexpr int kMaxRounds = 13;
    // The round count, then 2 x rounds + 1 subkeys of 8 bytes.
    static constexpr int kKeyBlockSize = 1 + 8 * (1 + 2 * kMaxRounds);

    // The exponent and logarithm tables; before any other call.
    static void BuildTables();
    // K-64 and SK-64 pass the same 8 bytes as both halves; rounds above 13 are 13.
    static void SetKey(const uint8_t* first, const uint8_t* second, int rounds, bool strengthened, uint8_t* keyBlock);
    static void Encrypt(const uint8_t* in, const uint8_t* keyBlock, uint8_t* out);
    static void Decrypt(const uint8_t* in, const uint8_t* keyBlock, uint8_t* out);
};

// ---- FealCipher64 ----

class FealCipher64 {
public:
    static void SetKey(const uint8_t* key);
    static void Encrypt(const uint8_t* in, uint8_t* out);
    static void Decrypt(const uint8_t* in, uint8_t* out);
    // The 16 subkeys of the program-wide schedule (low 16 bits of each slot).
    static const uint32_t* Subkeys();
};

// ---- FeistelCipher64 ----

class FeistelCipher64 {
public:
    // The key words, the derived words, and the derived words' low 9 and high 7 bits.
    struct Key {
        uint32_t words[32];
    };
    static void SetKey(Key& key, const uint8_t* bytes);
    static void Encrypt(const Key& key, const uint32_t* in, uint32_t* out);
    static void Decrypt(const Key& key, const uint32_t* in, uint32_t* out);
};

// Byte order helpers beside FEAL and MISTY1.
void StoreWordLE(uint32_t value, uint8_t* out);
void StoreWordLE2(uint32_t value, uint8_t* out);
void StoreHalfLE(uint16_t value, uint8_t* out);
uint32_t LoadWordLE(const uint8_t* in);
uint32_t JoinHalves(uint16_t high, uint16_t low);
void ClearKeyRecord(void* record);  // 128 bytes

// ---- WordCipher64 ----

class WordCipher64 {
public:
    static constexpr int kScheduleWords = 96;
    // 16 key bytes, read as two strings of at most 8 characters.
    static void SetKey(const uint8_t* key, uint16_t* schedule);
    static void ProcessBlock(uint8_t* block, const uint16_t* schedule);
    static void ProcessBlockInverse(uint8_t* block, const uint16_t* schedule);
    static void BuildTables();
};

// ---- PermutationCipher ----

class PermutationCipher {
public:
    static constexpr int kMaxTables = 64;
    struct Context {
        int32_t blockLength;
        int32_t start[4];
        uint8_t tables[kMaxTables][256];
    };
    // 0, or -1 for a null key or context, an empty key, or a block length other than
    // 4 or 8.
    static int SetKey(const uint8_t* key, int keyLength, Context* context, int blockLength);
    // 0, or -1 for a null block or context, or a context no set-up keyed. The block
    // is blockLength bytes, in place.
    static int Encrypt(uint8_t* block, Context* context);
    static int Decrypt(uint8_t* block, Context* context);
};
