// Hash compression functions, a key-stream generator and a seeded number generator
// beside the ciphers. Nothing in the client calls or constructs any of them, and
// nothing is protected by them: their tables "of its own" are fixed public data.
//
//  SnefruDigest128           Snefru's 8-pass compression, 128-bit result, S-boxes of its own
//  Ripemd128Digest           RIPEMD-128 with an initial value of its own
//  TigerDigest192            Tiger with S-boxes of its own
//  SealKeyStream             SEAL 2.0's generator, constants of its own in its hash
//  CSequenceRandomGenerator  a seeded 32-bit state
#pragma once

#include <cstddef>
#include <cstdint>

class SnefruDigest128 {
public:
    // out: four words; in: sixteen words. Written out in straight lines.
    static void Compress(uint32_t* out, const uint32_t* in);
    // The same compression as plain loops.
    static void CompressLoops(uint32_t* out, const uint32_t* in);
};

class Ripemd128Digest {
public:
    static void Init(uint32_t* state);
    static void Compress(uint32_t* state, const uint32_t* words);
    // The bytes after the last whole block, and the whole message length in bytes
    // (low and high 32-bit words): pads, counts and compresses once or twice.
    static void Finish(uint32_t* state, const uint8_t* rest, uint32_t lengthLow, uint32_t lengthHigh);
};

class TigerDigest192 {
public:
    static void Digest(const uint8_t* data, uint32_t length, uint64_t* result);
    static void Compress(const uint64_t* block, uint64_t* state);
};

class SealKeyStream {
public:
    static constexpr int kBufferWords = 1024;
    static constexpr int kBlockWords = 512;  // what one counter value gives
    struct Context {
        uint32_t t[520];
        uint32_t s[265];
        uint32_t r[20];
        uint32_t counter;
        uint32_t buffer[kBufferWords];
        int32_t position;  // kBufferWords or more: empty
    };

    static void SetKey(Context& context, const uint8_t* key);  // 20 bytes
    static void SetCounter(Context& context, uint32_t counter);
    // XORs the words with the key stream, in place.
    static void Apply(Context& context, uint32_t* words, int count);
    // The same as Apply.
    static void Crypt(Context& context, uint32_t* words, int count);
    // Fills the buffer for the current counter and advances it. The buffer's first
    // 512 words are GenerateBlock's; the rest go on from where its registers stopped.
    static void NextBlock(Context& context);

    // The table hash: five words for an index.
    static void Gamma(const uint8_t* key, uint32_t index, uint32_t* result);
    // Word index mod 5 of Gamma at index / 5.
    static uint32_t GammaWord(const uint8_t* key, uint32_t index);
    // The 512 words of one counter value.
    static void GenerateBlock(const Context& context, uint32_t counter, uint32_t* out);
};

class CSequenceRandomGenerator {
public:
    CSequenceRandomGenerator() = default;
    virtual ~CSequenceRandomGenerator() = default;

    // Base 0, multiplier 1, state 0; the flag stays. Returns 0.
    int Reset();
    // The new state from the seed's eight hexadecimal digits and the mixing value.
    uint32_t Seed(uint32_t seed, uint32_t mixing);

    uint32_t m_base = 0;
    uint32_t m_multiplier = 1;
    uint32_t m_state = 0;
    uint8_t m_flag = 0;
};
