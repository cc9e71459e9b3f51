/*
 * Checks the AES class against published vectors, hand-built chaining and random round trips, then
 * the one-shot helpers that take their key from the configuration. A CAES object carries both its
 * key and a running chain: MakeKey sets both, and chained Encrypt and Decrypt calls move the chain
 * on. Tests that compare two runs therefore start from freshly keyed objects or call MakeKey
 * again. Errors arrive as CAESError, whose text is compared with the named constants. The
 * configured keys are global, so the fixture saves and restores them around each test.
 */
#include "net/crypto/aes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "tests/net/crypto_support.h"

namespace {

using Bytes = std::vector<uint8_t>;
using tol::test::FromHex;

// Gives n consecutive byte values, so Counting(3, 7) is 7, 8, 9; the cast wraps past 255.
// Different starts give keys, chains and data that cannot be mistaken for one another.
Bytes Counting(int n, int from = 0) {
    Bytes out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(from + i));
    return out;
}

// The raised text, or "" when nothing was raised.
template <typename F>
std::string Raised(F f) {
    // Only CAESError is turned into text. Another exception type passes through and fails the
    // calling test instead of looking like a wrong message.
    try {
        f();
    } catch (const CAESError& e) {
        return e.what();
    }
    return "";
}

// Restores the configuration's cipher keys.
class AesTest : public ::testing::Test {
protected:
    // Copies the whole settings object, because a test below changes a key byte in the global.
    // TearDown also runs after a failed expectation, so the change cannot leak into later tests.
    void SetUp() override { m_keys = g_cipherKeys; }
    void TearDown() override { g_cipherKeys = m_keys; }

private:
    CipherKeySettings m_keys;
};

TEST_F(AesTest, Fips197Vectors) {
    struct Case {
        const char* label;
        int keyLength;
        const char* cipher;
    } cases[] = {
        {"AES-128", 16, "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"AES-192", 24, "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"AES-256", 32, "8ea2b7ca516745bfeafc49904b496089"},
    };
    const Bytes plain = FromHex("00112233445566778899aabbccddeeff");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CAES aes(16, 16);
        // The bytes 00, 01, 02 and so on are the key of the standard's example vectors, cut to
        // each key length.
        const Bytes key = Counting(c.keyLength);
        // No chain is given, as only the single-block calls follow and they work without one.
        aes.MakeKey(key.data(), nullptr, c.keyLength, 16);
        // Two more rounds for each 8 bytes of key: 24 gives 10 + 8 / 4 = 12, and 32 gives 14.
        EXPECT_EQ(aes.Rounds(), 10 + (c.keyLength - 16) / 4);
        uint8_t out[16], back[16];
        aes.EncryptBlock(plain.data(), out);
        EXPECT_EQ(Bytes(out, out + 16), FromHex(c.cipher));
        aes.DecryptBlock(out, back);
        EXPECT_EQ(Bytes(back, back + 16), plain);
    }
}

TEST_F(AesTest, RoundsByKeyAndBlock) {
    // Rows go by key length and columns by block length, each 16, 24, 32. The longer of the two
    // decides: a 16-byte key with a 32-byte block needs 14 rounds, the same as a 32-byte key with
    // a 16-byte block.
    const int expected[3][3] = {{10, 12, 14}, {12, 12, 14}, {14, 14, 14}};
    const Bytes key = Counting(32);
    for (int k = 0; k < 3; ++k)
        for (int b = 0; b < 3; ++b) {
            CAES aes(16, 16);
            // The 32 counting bytes are long enough for the longest key and the longest chain, so
            // one buffer serves as both.
            aes.MakeKey(key.data(), key.data(), 16 + 8 * k, 16 + 8 * b);
            EXPECT_EQ(aes.Rounds(), expected[k][b]) << k << " " << b;
            EXPECT_EQ(aes.BlockSize(), 16 + 8 * b);
        }
}

TEST_F(AesTest, ErrorTexts) {
    const Bytes key = Counting(32);
    CAES aes(16, 16);
    // This call and the next break one rule each, so each text is tied to its own check. The third
    // breaks all three at once and thereby fixes which check comes first.
    EXPECT_EQ(Raised([&] { aes.MakeKey(key.data(), nullptr, 20, 16); }), kAesBadKeyLength);
    EXPECT_EQ(Raised([&] { aes.MakeKey(key.data(), nullptr, 16, 8); }), kAesBadBlockLength);
    EXPECT_EQ(Raised([&] { aes.MakeKey(nullptr, nullptr, 20, 8); }), kAesEmptyKey) << "the key is checked first";
    EXPECT_EQ(Raised([] { CAES bad(20, 16); }), kAesBadKeyLength);

    // A failed set-up leaves the earlier key in force.
    const Bytes plain = Counting(16, 100);
    uint8_t before[16], after[16];
    // The MakeKey calls so far have all failed, so this block is encrypted with what the
    // constructor left in place.
    aes.EncryptBlock(plain.data(), before);
    // The rejected key differs from the first byte on, so a set-up that copied it before checking
    // the length would change the second result. The temporary vector lives until the whole
    // expression ends, which keeps its pointer valid during the call.
    EXPECT_NE(Raised([&] { aes.MakeKey(Counting(32, 7).data(), nullptr, 17, 16); }), "");
    aes.EncryptBlock(plain.data(), after);
    EXPECT_EQ(Bytes(before, before + 16), Bytes(after, after + 16));

    // Counts that are no whole number of blocks; nothing is written.
    uint8_t out[48];
    // 0xAB is 171, above the values 0 to 47 in the data, so even a plain copy of the input into
    // the output would show.
    std::memset(out, 0xAB, sizeof out);
    const Bytes data = Counting(48);
    // Zero is refused as well, although it divides evenly; 17 and 31 lie just past one block and
    // just short of two.
    for (int count : {0, 17, 31}) {
        EXPECT_EQ(Raised([&] { aes.Encrypt(data.data(), out, count, CAES::ECB); }), kAesNotBlockMultiple) << count;
        EXPECT_EQ(Raised([&] { aes.Decrypt(data.data(), out, count, CAES::CBC); }), kAesNotBlockMultiple) << count;
    }
    EXPECT_EQ(Bytes(out, out + 48), Bytes(48, 0xAB));
}

TEST_F(AesTest, ChainingModes) {
    const Bytes key = Counting(16, 1), chain = Counting(16, 50), data = Counting(64, 3);
    // Returns an object whose chain is still at its start. Each comparison below needs that, since
    // an object that has already run a chained mode would continue from its last block.
    auto keyed = [&] {
        CAES aes(16, 16);
        aes.MakeKey(key.data(), chain.data(), 16, 16);
        return aes;
    };
    // CBC over 32 bytes in one call equals two calls of 16: the chain carries over.
    CAES one = keyed(), two = keyed();
    uint8_t whole[32], parts[32], back[32];
    one.Encrypt(data.data(), whole, 32, CAES::CBC);
    two.Encrypt(data.data(), parts, 16, CAES::CBC);
    two.Encrypt(data.data() + 16, parts + 16, 16, CAES::CBC);
    EXPECT_EQ(Bytes(whole, whole + 32), Bytes(parts, parts + 32));
    CAES reader = keyed();
    // A fresh object is needed here: the chain in the writing object has moved on to its last
    // cipher block, while decryption must begin from the original chain.
    reader.Decrypt(whole, back, 32, CAES::CBC);
    EXPECT_EQ(Bytes(back, back + 32), Bytes(data.begin(), data.begin() + 32));

    // CBC by hand: each block is the encryption of the plain XOR the one before.
    CAES ecb = keyed();
    uint8_t block[16], manual[16];
    for (int i = 0; i < 16; ++i) block[i] = data[i] ^ chain[i];
    // EncryptBlock takes no mode and applies the bare cipher, which is why this same object can
    // also supply the CFB key stream further down.
    ecb.EncryptBlock(block, manual);
    EXPECT_EQ(Bytes(manual, manual + 16), Bytes(whole, whole + 16));

    // CFB: the chain's encryption XOR the plain; MakeKey sets the chain back.
    CAES cfb = keyed();
    uint8_t stream[16], cfbOut[32];
    ecb.EncryptBlock(chain.data(), stream);
    cfb.Encrypt(data.data(), cfbOut, 32, CAES::CFB);
    // Only the first block is compared by hand; the second depends on the first block's output and
    // is covered by the round trip below.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(cfbOut[i], stream[i] ^ data[i]) << i;
    cfb.MakeKey(key.data(), chain.data(), 16, 16);
    cfb.Decrypt(cfbOut, back, 32, CAES::CFB);
    EXPECT_EQ(Bytes(back, back + 32), Bytes(data.begin(), data.begin() + 32));

    // Mode 7 is ECB.
    CAES seven = keyed(), zero = keyed();
    uint8_t a[64], b[64];
    seven.Encrypt(data.data(), a, 64, 7);
    zero.Encrypt(data.data(), b, 64, CAES::ECB);
    EXPECT_EQ(Bytes(a, a + 64), Bytes(b, b + 64));
    // The second block encrypted alone matches bytes 16 to 31 of the long output, so position and
    // earlier blocks have no influence.
    seven.EncryptBlock(data.data() + 16, block);
    EXPECT_EQ(Bytes(block, block + 16), Bytes(a + 16, a + 32));
}

TEST_F(AesTest, RoundTripOverRandomKeysBlocksAndModes) {
    // The fixed seed makes each run draw the same keys and data, so a failing trial can be
    // repeated.
    std::mt19937 random(2024);
    auto bytes = [&](int n) {
        Bytes out(static_cast<size_t>(n));
        for (uint8_t& b : out) b = static_cast<uint8_t>(random());
        return out;
    };
    for (int trial = 0; trial < 60; ++trial) {
        // Key and block lengths repeat after 9 trials and the mode after 4, so the first 36 trials
        // meet all 36 combinations. Trial 7, for example, gives a 24-byte key, a 32-byte block and
        // mode 3.
        const int keyLength = 16 + 8 * (trial % 3), blockSize = 16 + 8 * (trial / 3 % 3), mode = trial % 4;
        SCOPED_TRACE(testing::Message() << keyLength << "/" << blockSize << " mode " << mode);
        // Three blocks keep the size a whole multiple for each block length and let the chain
        // carry over twice.
        const Bytes key = bytes(keyLength), chain = bytes(blockSize), data = bytes(blockSize * 3);
        CAES writer(16, 16), reader(16, 16);
        writer.MakeKey(key.data(), chain.data(), keyLength, blockSize);
        reader.MakeKey(key.data(), chain.data(), keyLength, blockSize);
        Bytes sealed(data.size()), opened(data.size());
        writer.Encrypt(data.data(), sealed.data(), static_cast<int>(data.size()), mode);
        EXPECT_NE(sealed, data);
        reader.Decrypt(sealed.data(), opened.data(), static_cast<int>(data.size()), mode);
        EXPECT_EQ(opened, data);
    }
}

TEST_F(AesTest, OneShotHelpersUseTheConfiguredKey) {
    const Bytes plain = Counting(32, 9);
    // The length serves as key length and block length together, so each call handles exactly one
    // block.
    for (int length : {16, 24, 32}) {
        SCOPED_TRACE(length);
        uint8_t sealed[32], opened[32];
        // The helper returns the output buffer it was given; the pointer comparison pins that
        // down.
        EXPECT_EQ(AesEncryptFixed(plain.data(), sealed, length), sealed);
        EXPECT_EQ(AesDecryptFixed(sealed, opened, length), opened);
        EXPECT_EQ(Bytes(opened, opened + length), Bytes(plain.begin(), plain.begin() + length));
        CAES same(16, 16);
        same.MakeKey(g_cipherKeys.aesFixedKey.data(), g_cipherKeys.aesFixedChain.data(), length, length);
        uint8_t expected[32];
        same.Encrypt(plain.data(), expected, length, CAES::ECB);
        EXPECT_EQ(Bytes(sealed, sealed + length), Bytes(expected, expected + length));
    }
    uint8_t out[16];
    // Eight is wrong as a key length and as a block length; the key length is the one reported.
    EXPECT_EQ(Raised([&] { AesEncryptFixed(plain.data(), out, 8); }), kAesBadKeyLength);

    // Another configured key gives another result.
    uint8_t before[16], after[16];
    AesEncryptFixed(plain.data(), before, 16);
    // One flipped bit must change the result, which shows that the helper reads the configured key
    // on each call and does not keep an earlier schedule.
    g_cipherKeys.aesFixedKey[0] ^= 1;
    AesEncryptFixed(plain.data(), after, 16);
    EXPECT_NE(Bytes(before, before + 16), Bytes(after, after + 16));
}

}  // namespace
