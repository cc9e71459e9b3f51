/*
 * Checks the archive ciphers against fixed values and round trips: the block cipher, the
 * whole-entry and header-only modes, the keys made from entry names and table indexes, and the
 * name hash. The cipher tests spell out or derive an 8-byte key, hand it to SetKey and then use
 * the one object in both directions. The schedule test works out for itself which blocks are
 * ciphered, shuffled or left alone, and so pins the layout an archive reader and writer must
 * share.
 */
#include "app/file/pak_cipher.h"
#include "app/file/pak_cipher_constants.h"
#include "app/file/q_pak.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

TEST(PakCipher, DesTablesMatchPublishedVectors) {
    struct Case {
        uint64_t key, plain, cipher;
    } cases[] = {
        {0x133457799BBCDFF1ull, 0x0123456789ABCDEFull, 0x85E813540F0AB405ull},
        {0x0E329232EA6D0D73ull, 0x8787878787878787ull, 0x0000000000000000ull},
    };
    for (const Case& c : cases) {
        uint8_t key[8];
        // The most significant byte goes first: i = 0 shifts by 56, so 0x133457799BBCDFF1 gives
        // key[0] = 0x13 and key[7] = 0xF1.
        for (int i = 0; i < 8; ++i) key[i] = static_cast<uint8_t>(c.key >> (56 - 8 * i));
        PakCipher cipher;
        cipher.SetKey(key);
        EXPECT_EQ(cipher.DesEncryptBlock(c.plain), c.cipher);
    }
}

TEST(PakCipher, ReducedBlockCipherRoundTrips) {
    const uint8_t key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    PakCipher cipher;
    cipher.SetKey(key);
    for (uint64_t v : {0ull, 1ull, 0x0123456789ABCDEFull, ~0ull}) {
        const uint64_t e = cipher.EncryptBlock(v);
        // A cipher that did nothing would pass the round trip, so the result must also differ from
        // the input.
        EXPECT_NE(e, v);
        EXPECT_EQ(cipher.DecryptBlock(e), v);
    }
}

// The values count up from 1 and wrap after 255. Any eight in a row differ, so moving bytes about
// inside a block is visible to SameBlock.
std::vector<uint8_t> Pattern(size_t n) {
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), uint8_t{1});
    return v;
}

// Works on full 8-byte blocks only; both vectors must reach 8 * block + 8.
bool SameBlock(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, size_t block) {
    return std::equal(a.begin() + 8 * block, a.begin() + 8 * block + 8, b.begin() + 8 * block);
}

TEST(PakCipher, EntryModesRoundTripAtEveryLengthAndCycle) {
    uint8_t key[8];
    PakEntryKey("data\\sprite\\a.spr", key);
    PakCipher cipher;
    cipher.SetKey(key);
    // 0 and 7 hold no full block, 159 to 161 straddle the end of 20 blocks, and 2003 leaves 3
    // bytes after 250 blocks.
    for (uint32_t length : {0u, 7u, 8u, 159u, 160u, 161u, 168u, 2003u, 8u * 300u}) {
        // 1 to 10 are the digit counts a 32-bit length can have.
        for (int digits = 1; digits <= 10; ++digits) {
            const std::vector<uint8_t> plain = Pattern(length);
            std::vector<uint8_t> enc(length), dec(length);
            uint32_t out = 0;
            PakEncryptEntry(cipher, plain.data(), length, enc.data(), &out, digits);
            EXPECT_EQ(out, length);
            PakDecryptEntry(cipher, enc.data(), length, dec.data(), &out, digits);
            EXPECT_EQ(dec, plain) << "length " << length << " digits " << digits;
            // In place as well.
            PakDecryptEntry(cipher, enc.data(), length, enc.data(), &out, digits);
            EXPECT_EQ(enc, plain);
        }
        const std::vector<uint8_t> plain = Pattern(length);
        std::vector<uint8_t> enc(length), dec(length);
        uint32_t out = 0;
        PakEncryptHeader(cipher, plain.data(), length, enc.data(), &out);
        PakDecryptHeader(cipher, enc.data(), length, dec.data(), &out);
        EXPECT_EQ(out, length);
        EXPECT_EQ(dec, plain);
    }
}

TEST(PakCipher, WholeEntryScheduleCiphersLeadAndCycleBlocksAndShufflesSomeOfTheRest) {
    uint8_t key[8];
    PakEntryKey("x.spr", key);
    PakCipher cipher;
    cipher.SetKey(key);
    const uint32_t blocks = 60;
    const std::vector<uint8_t> plain = Pattern(8 * blocks + 3);
    std::vector<uint8_t> enc(plain.size());
    uint32_t out = 0;
    const int digits = 3;  // cycle 4
    // The loop below writes the cycle as a literal 4, so it is valid only while the table gives 4
    // for three digits.
    ASSERT_EQ(pak_constants::kCycleByDigits[digits], 4u);
    PakEncryptEntry(cipher, plain.data(), static_cast<uint32_t>(plain.size()), enc.data(), &out, digits);
    uint32_t left = 0;
    for (uint32_t b = 0; b < blocks; ++b) {
        // b % 4 counts from the start of the entry, not from the end of the lead blocks.
        const bool ciphered = b < pak_constants::kLeadBlocks || b % 4 == 0;
        // The short circuit makes left advance only on blocks that are not ciphered. The shuffle
        // step therefore counts those blocks alone, and the first of them is shuffled because 0 %
        // step is 0.
        const bool shuffled = !ciphered && left++ % pak_constants::kShuffleStep == 0;
        EXPECT_EQ(SameBlock(plain, enc, b), !ciphered && !shuffled) << "block " << b;
    }
    // The partial last block is kept.
    EXPECT_TRUE(std::equal(plain.end() - 3, plain.end(), enc.end() - 3));

    std::vector<uint8_t> head(plain.size());
    PakEncryptHeader(cipher, plain.data(), static_cast<uint32_t>(plain.size()), head.data(), &out);
    for (uint32_t b = 0; b < blocks; ++b) EXPECT_EQ(SameBlock(plain, head, b), b >= pak_constants::kLeadBlocks);
}

// Six bytes of the name after its last slash of either kind, extension included, sit between 0x5A
// and 0xA5. Places the name does not reach take the letter of qxfpak at that position: a.spr has
// five characters, so the sixth is k, and a path ending in a slash takes all six.
TEST(PakCipher, EntryKeyTakesTheBaseNameAndFillsShortOnes) {
    struct Case {
        const char* name;
        uint8_t key[8];
    } cases[] = {
        {"data\\sprite\\abcdefgh.spr", {0x5A, 'a', 'b', 'c', 'd', 'e', 'f', 0xA5}},
        {"data/texture/ab.bmp", {0x5A, 'a', 'b', '.', 'b', 'm', 'p', 0xA5}},
        {"a.spr", {0x5A, 'a', '.', 's', 'p', 'r', 'k', 0xA5}},
        {"data\\", {0x5A, 'q', 'x', 'f', 'p', 'a', 'k', 0xA5}},
    };
    for (const Case& c : cases) {
        uint8_t key[8];
        PakEntryKey(c.name, key);
        EXPECT_TRUE(std::equal(key, key + 8, c.key)) << c.name;
    }
}

// For one index, 0x101 and 0x102 give different keys while 0x102 and 0x103 share theirs. The keys
// have no terminator, hence the explicit length of 8.
TEST(PakCipher, TableKeysDifferByVersionAndIndex) {
    uint8_t a[8], b[8], c[8];
    PakTableKey(0x101, 3, a);
    PakTableKey(0x102, 3, b);
    PakTableKey(0x103, 3, c);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(a), 8), "QP01378K");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b), 8), "QP24773K");
    EXPECT_TRUE(std::equal(b, b + 8, c));
}

TEST(PakCipher, DigitCount) {
    EXPECT_EQ(PakDigitCount(0), 1);
    EXPECT_EQ(PakDigitCount(9), 1);
    EXPECT_EQ(PakDigitCount(10), 2);
    EXPECT_EQ(PakDigitCount(4294967295u), 10);
}

TEST(PakName, LowerCasesAndHashesBytesAsSigned) {
    // The hash starts at 5381 and takes hash * 33 + byte for each byte, so an empty name keeps the
    // start value and "a" gives 177573 + 97 = 177670.
    EXPECT_EQ(PakName("").hash, 5381u);
    EXPECT_EQ(PakName("a").hash, 5381u * 33 + 'a');
    EXPECT_EQ(PakName("A").hash, PakName("a").hash);
    EXPECT_EQ(PakName("Data\\Sprite\\A.SPR").name, "data\\sprite\\a.spr");
    // 0x80 adds -128; 0xC1 ('A' + 0x80) is not a letter to lower-case.
    EXPECT_EQ(PakName("\x80").hash, 5381u * 33 - 128u);
    EXPECT_EQ(PakName("\xC1").name, "\xC1");
    EXPECT_EQ(PakName("\xC1").hash, 5381u * 33 + static_cast<uint32_t>(0xC1 - 256));
    EXPECT_TRUE(PakName(std::string(251, 'a')).Fits());
    EXPECT_FALSE(PakName(std::string(252, 'a')).Fits());
}

}  // namespace
