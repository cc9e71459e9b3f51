/*
 * Checks the digests, the SEAL key stream and the sequence generator against published values,
 * against a second computation of the same result, or by properties such as encrypting twice to
 * get the input back. For RIPEMD-128 and Tiger the second computation pads the message here,
 * splits it into little-endian words and calls Compress block by block; the digest's own handling
 * of the last blocks must end in the same state. The SEAL tests share a fixture that sets up the
 * key again for each test, because using the stream moves its counter and position.
 */
#include "net/crypto/digests.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Sixteen little-endian words of a 64-byte block.
void Words32(const uint8_t* p, uint32_t* w) {
    for (int i = 0; i < 16; ++i)
        w[i] = static_cast<uint32_t>(p[4 * i]) | static_cast<uint32_t>(p[4 * i + 1]) << 8 |
               static_cast<uint32_t>(p[4 * i + 2]) << 16 | static_cast<uint32_t>(p[4 * i + 3]) << 24;
}
void Words64(const uint8_t* p, uint64_t* w) {
    for (int i = 0; i < 8; ++i) {
        w[i] = 0;
        // Runs from the highest byte down, so byte 0 ends up lowest: 01 02 followed by six zeros
        // gives 0x0201.
        for (int b = 7; b >= 0; --b) w[i] = w[i] << 8 | p[8 * i + b];
    }
}

// The message, then the pad byte and zeros up to 56 mod 64, then the bit count as
// 8 little-endian bytes: the padding the digests follow.
Bytes Padded(const Bytes& message, uint8_t pad) {
    Bytes out = message;
    // The pad byte is added even when the message already fills a block. 55 bytes become 56 and,
    // with the count, 64; 56 bytes become 57, are filled up to 120 and end at 128.
    out.push_back(pad);
    while (out.size() % 64 != 56) out.push_back(0);
    const uint64_t bits = static_cast<uint64_t>(message.size()) * 8;
    // Low byte first: 100 bytes are 800 bits, or 0x320, stored as 20 03 and six zeros.
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return out;
}

// ---- RIPEMD-128 ----

std::string Ripemd(const Bytes& message, const uint32_t* start) {
    // Works on a copy, so the caller's start value can be used for the next message.
    uint32_t state[4];
    std::memcpy(state, start, sizeof state);
    size_t at = 0;
    // Only whole blocks are compressed here. A message of exactly 64 bytes leaves an empty rest,
    // and Finish must still run to add the padding.
    for (; message.size() - at >= 64; at += 64) {
        uint32_t w[16];
        Words32(message.data() + at, w);
        Ripemd128Digest::Compress(state, w);
    }
    // The pointer is to the unprocessed rest, but the length is that of the whole message, since
    // the bit count in the padding covers all of it.
    Ripemd128Digest::Finish(state, message.data() + at, static_cast<uint32_t>(message.size()), 0);
    std::string hex;
    char b[3];
    for (uint32_t w : state)
        for (int i = 0; i < 4; ++i) {
            // Each word is printed low byte first: 0x67452301 gives "01234567".
            std::snprintf(b, sizeof b, "%02x", static_cast<unsigned>(w >> (8 * i) & 0xFF));
            hex += b;
        }
    return hex;
}

constexpr uint32_t kPublishedStart[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

TEST(Ripemd128, CompressionIsThePublishedOne) {
    // From the published start value the compression and the padding give the
    // published RIPEMD-128 digests.
    const std::pair<const char*, const char*> suite[] = {
        {"", "cdf26213a150dc3ecb610f18f6b38b46"},
        {"a", "86be7afa339d0fc7cfc785e72f578d33"},
        {"abc", "c14a12199c66e4ba84636b0f69144c77"},
        {"message digest", "9e327b3d6e523062afc1132d7df9d1b8"},
        {"abcdefghijklmnopqrstuvwxyz", "fd2aa607f71dc8f510714922b371834e"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "3f45ef194732c2dbb2c4a2c769795fa3"},
    };
    for (const auto& [message, digest] : suite) EXPECT_EQ(Ripemd(Text(message), kPublishedStart), digest) << message;

    // Init starts from a value of its own.
    uint32_t own[4];
    Ripemd128Digest::Init(own);
    EXPECT_NE(std::memcmp(own, kPublishedStart, sizeof own), 0);
    // A digest begun with Init therefore differs from the published one for the same text, and
    // other tools' RIPEMD-128 values cannot be compared with it.
    EXPECT_NE(Ripemd(Text("abc"), own), Ripemd(Text("abc"), kPublishedStart));
}

TEST(Ripemd128, FinishPadsIntoOneOrTwoBlocks) {
    uint32_t start[4];
    Ripemd128Digest::Init(start);
    // The lengths lie around the two edges, 56 where the count no longer fits and 64 where a block
    // is full; 119 and 120 repeat the first edge after one whole block.
    for (size_t n : {0, 1, 54, 55, 56, 63, 64, 65, 119, 120}) {
        SCOPED_TRACE(n);
        Bytes message(n);
        for (size_t i = 0; i < n; ++i) message[i] = static_cast<uint8_t>(i * 7 + 1);
        const Bytes padded = Padded(message, 0x80);
        // 55 bytes leave room for the count; 56 need a second block.
        if (n % 64 == 55) {
            // Whole blocks before the rest are subtracted: for 119 bytes the padded size is 128,
            // less 64 leaves one block.
            EXPECT_EQ(padded.size() - n / 64 * 64, 64u);
        }
        if (n % 64 == 56) {
            // For 120 bytes it is 192, less 64 leaves two.
            EXPECT_EQ(padded.size() - n / 64 * 64, 128u);
        }
        uint32_t byHand[4];
        std::memcpy(byHand, start, sizeof byHand);
        for (size_t at = 0; at < padded.size(); at += 64) {
            uint32_t w[16];
            Words32(padded.data() + at, w);
            Ripemd128Digest::Compress(byHand, w);
        }
        uint32_t state[4];
        std::memcpy(state, start, sizeof state);
        size_t at = 0;
        for (; n - at >= 64; at += 64) {
            uint32_t w[16];
            Words32(message.data() + at, w);
            Ripemd128Digest::Compress(state, w);
        }
        // Finish sees only the rest of the message, while the path by hand compressed the padded
        // copy; equal states show that Finish builds the same last blocks.
        Ripemd128Digest::Finish(state, message.data() + at, static_cast<uint32_t>(n), 0);
        EXPECT_EQ(std::memcmp(state, byHand, sizeof state), 0);
    }
}

// ---- Tiger ----

TEST(Tiger192, FinalBlocksAsTheDigestPadsThem) {
    for (size_t n : {0, 1, 55, 56, 63, 64, 100, 120}) {
        SCOPED_TRACE(n);
        Bytes message(n);
        for (size_t i = 0; i < n; ++i) message[i] = static_cast<uint8_t>(i * 13 + 5);
        // Tiger pads with 0x01 where RIPEMD-128 above uses 0x80; the rest of the padding is the
        // same.
        const Bytes padded = Padded(message, 0x01);
        if (n == 55) {
            EXPECT_EQ(padded.size(), 64u);
        }
        if (n == 56) {
            EXPECT_EQ(padded.size(), 128u);
        }
        // Digest takes no start value, so its built-in one has to equal these three words.
        // Compress here takes the block first and the state second, the reverse of RIPEMD-128.
        uint64_t byHand[3] = {0x0123456789ABCDEFull, 0xFEDCBA9876543210ull, 0xF096A5B4C3B2E187ull};
        for (size_t at = 0; at < padded.size(); at += 64) {
            uint64_t w[8];
            Words64(padded.data() + at, w);
            TigerDigest192::Compress(w, byHand);
        }
        uint64_t digest[3];
        TigerDigest192::Digest(message.data(), static_cast<uint32_t>(n), digest);
        EXPECT_EQ(std::memcmp(digest, byHand, sizeof digest), 0);
    }
    // The empty message: one block holding 0x01 and a zero count.
    uint64_t empty[3], block[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    uint64_t state[3] = {0x0123456789ABCDEFull, 0xFEDCBA9876543210ull, 0xF096A5B4C3B2E187ull};
    TigerDigest192::Compress(block, state);
    // A null pointer is accepted with length 0. The words are little-endian, so the pad byte is
    // the value 1 in word 0, and the zero count is word 7.
    TigerDigest192::Digest(nullptr, 0, empty);
    EXPECT_EQ(std::memcmp(empty, state, sizeof state), 0);
}

// ---- Snefru ----

TEST(Snefru128, StraightLineAndLoopFormsAgree) {
    // A fixed seed gives the same inputs in every run, so a failing trial can be repeated.
    std::mt19937 random(5);
    for (int trial = 0; trial < 20; ++trial) {
        uint32_t in[16], a[4], b[4];
        for (uint32_t& w : in) w = random();
        SnefruDigest128::Compress(a, in);
        SnefruDigest128::CompressLoops(b, in);
        EXPECT_EQ(std::memcmp(a, b, sizeof a), 0) << trial;
        // One input bit changes the result.
        in[trial % 16] ^= 1u << (trial % 32);
        // Overwrites b only; a still holds the result for the unchanged input.
        SnefruDigest128::Compress(b, in);
        EXPECT_NE(std::memcmp(a, b, sizeof a), 0) << trial;
    }
}

// ---- SEAL ----

class SealTest : public ::testing::Test {
protected:
    // Runs before each test, so both start with a new context made from the same key.
    void SetUp() override {
        for (int i = 0; i < 20; ++i) key[i] = static_cast<uint8_t>(0x10 + 3 * i);
        SealKeyStream::SetKey(*context, key);
    }
    uint8_t key[20];
    std::unique_ptr<SealKeyStream::Context> context = std::make_unique<SealKeyStream::Context>();
};

TEST_F(SealTest, TablesComeFromTheTableHash) {
    uint32_t words[5];
    // One call gives five words, so index 3 covers the single words 3 * 5 = 15 to 19.
    SealKeyStream::Gamma(key, 3, words);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SealKeyStream::GammaWord(key, 15 + i), words[i]);
    // The three tables draw on separate ranges of the same word sequence: t from 0, s from 4096
    // and r from 8192.
    EXPECT_EQ(context->t[17], SealKeyStream::GammaWord(key, 17));
    EXPECT_EQ(context->s[10], SealKeyStream::GammaWord(key, 4096 + 10));
    EXPECT_EQ(context->r[15], SealKeyStream::GammaWord(key, 8192 + 15));
    EXPECT_EQ(context->counter, 0u);
    // A position at or past the end means that no stream words are ready, so the first use has to
    // generate a buffer.
    EXPECT_GE(context->position, SealKeyStream::kBufferWords);
}

TEST_F(SealTest, ApplyTwiceRestoresAndBlocksFollowTheCounter) {
    std::vector<uint32_t> words(1500);
    for (size_t i = 0; i < words.size(); ++i) words[i] = static_cast<uint32_t>(i * 2654435761u);
    const std::vector<uint32_t> original = words;
    // Each filled buffer moves the counter on by one, so two of them take it from 7 to 9.
    SealKeyStream::SetCounter(*context, 7);
    SealKeyStream::Apply(*context, words.data(), static_cast<int>(words.size()));
    EXPECT_NE(words, original);
    EXPECT_EQ(context->counter, 9u) << "1500 words take two buffers";

    // The first words are GenerateBlock's for counter 7.
    std::vector<uint32_t> block(SealKeyStream::kBlockWords);
    SealKeyStream::GenerateBlock(*context, 7, block.data());
    // The stream is combined by XOR, so the encrypted word XOR the original gives the stream word
    // itself.
    for (size_t i = 0; i < block.size(); ++i) ASSERT_EQ(words[i] ^ original[i], block[i]) << i;

    // The second buffer was not used up. Setting the counter has to discard what is left of it, or
    // decryption would begin in the middle of the stream.
    SealKeyStream::SetCounter(*context, 7);
    SealKeyStream::Crypt(*context, words.data(), 1000);
    // Continues where the call before stopped: 1000 and 500 words in two calls must use the same
    // stream as 1500 in one.
    SealKeyStream::Crypt(*context, words.data() + 1000, 500);
    EXPECT_EQ(words, original);

    // Another counter, another stream.
    std::vector<uint32_t> other(SealKeyStream::kBlockWords);
    SealKeyStream::GenerateBlock(*context, 8, other.data());
    EXPECT_NE(other, block);
}

// ---- The sequence generator ----

TEST(SequenceRandomGenerator, SeedCarryAndReset) {
    CSequenceRandomGenerator g;
    EXPECT_EQ(g.m_base, 0u);
    EXPECT_EQ(g.m_multiplier, 1u);
    EXPECT_EQ(g.m_state, 0u);
    EXPECT_EQ(g.m_flag, 0);
    // Digits that make c = 0xA61E and d = 2: (c ^ K2) + d = 0x10001 carries into bit 16,
    // while the high sum (c ^ K1) + d = 0xCC24 leaves its bit 0 clear.
    const uint32_t state = g.Seed(0x0A21E060, 0);
    // The high half 0xCC24 and the low sum 0x10001 are combined with the carry kept: 0xCC240000 +
    // 0x10001 = 0xCC250001. Cutting the low sum to 16 bits would give 0xCC240001.
    EXPECT_EQ(state, 0xCC250001u);
    EXPECT_EQ(state & 0x10000u, 0x10000u);
    EXPECT_EQ(g.m_base, 0xA61Eu);
    EXPECT_NE(g.m_multiplier, 1u);
    // The second argument is XORed over the result, here giving 0xDE115679. Seeding again does not
    // build on the state of the first call.
    EXPECT_EQ(g.Seed(0x0A21E060, 0x12345678), 0xCC250001u ^ 0x12345678u);
    // Set by hand to show that Reset leaves this one field alone while it restores the other
    // three.
    g.m_flag = 1;
    EXPECT_EQ(g.Reset(), 0);
    EXPECT_EQ(g.m_base, 0u);
    EXPECT_EQ(g.m_multiplier, 1u);
    EXPECT_EQ(g.m_state, 0u);
    EXPECT_EQ(g.m_flag, 1) << "the flag stays";
}

}  // namespace
