/*
 * Checks a set of block ciphers with published vectors, key set-up rules and random round trips,
 * along with the byte-order helpers beside them. The ciphers are used through static calls: SetKey
 * prepares a schedule, which the encrypt and decrypt calls then read. Most schedules live in
 * storage the caller passes in, but FealCipher64 and BlockCipher128 keep theirs program-wide, so a
 * new SetKey replaces the key for whoever uses them next. SaferCipher64 also has shared tables,
 * and its tests call BuildTables before anything else.
 */
#include "net/crypto/block_ciphers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "tests/net/crypto_support.h"

namespace {

using Bytes = std::vector<uint8_t>;
using tol::test::FromHex;
using tol::test::Hex;

// A repeatable source of bytes and words. The engine moves on with each draw, so adding or
// reordering draws in a test changes all the values drawn after them.
struct Random {
    std::mt19937 engine{77};
    Bytes bytes(size_t n) {
        Bytes out(n);
        for (uint8_t& b : out) b = static_cast<uint8_t>(engine());
        return out;
    }
    uint32_t word() { return engine(); }
};

// ---- Published vectors ----

// SAFER K-64 (6 rounds), K-128 (12 rounds), SK-64 (6 rounds) and SK-128 (10 rounds):
// key, plaintext, ciphertext, from the designers' published test sets.
struct SaferCase {
    // Used both in failure output and as the generated test's name, so labels must be unique and
    // hold only letters, digits and underscores.
    const char* label;
    const char* key;
    int rounds;
    // Chooses between the K and SK key schedules. The same key gives different ciphertext under
    // each, so the flag is part of the vector.
    bool strengthened;
    const char* plain;
    const char* cipher;
};
// A failing case prints by its label.
void PrintTo(const SaferCase& c, std::ostream* os) { *os << c.label; }

class SaferVectors : public ::testing::TestWithParam<SaferCase> {
protected:
    // Runs once, ahead of the suite's first case, so the individual cases can go straight to
    // SetKey.
    static void SetUpTestSuite() { SaferCipher64::BuildTables(); }
};

TEST_P(SaferVectors, EncryptAndDecrypt) {
    const SaferCase& c = GetParam();
    const Bytes key = FromHex(c.key), plain = FromHex(c.plain);
    uint8_t block[SaferCipher64::kKeyBlockSize];
    // SetKey takes the two key halves separately. A 16-byte key passes its bytes 8 to 15 as the
    // second half; an 8-byte key passes the same half twice.
    SaferCipher64::SetKey(key.data(), key.data() + (key.size() == 16 ? 8 : 0), c.rounds, c.strengthened, block);
    uint8_t out[8], back[8];
    SaferCipher64::Encrypt(plain.data(), block, out);
    // The comparison is on text, so ciphertexts in the table must be written in upper case. Keys
    // and plaintexts are parsed into bytes first.
    EXPECT_EQ(Hex(out, 8), c.cipher);
    SaferCipher64::Decrypt(out, block, back);
    EXPECT_EQ(Bytes(back, back + 8), plain);
}

const SaferCase kSaferCases[] = {
    {"K64_zero_key", "0000000000000000", 6, false, "0000000000000000", "032808C90EE7AB7F"},
    {"K64_counting", "0102030405060708", 6, false, "1011121314151617", "71E5CF7F083A59C5"},
    {"K64_reference", "0807060504030201", 6, false, "0102030405060708", "C8F29CDD87783ED9"},
    {"K128", "08070605040302010807060504030201", 12, false, "5051525354555657", "38E64DBF6E0F896E"},
    {"K128_two_halves", "01020304050607080807060504030201", 12, false, "6061626364656667", "113511C22E7936DF"},
    {"SK64", "0000000000000001", 6, true, "7071727374757677", "9ABE2C85BE2D7614"},
    {"SK64_counting", "0102030405060708", 6, true, "8081828384858687", "54E72BA2D744C566"},
    {"SK128", "00000000000000010000000000000001", 10, true, "9091929394959697", "9EAA4DF1E0EFF445"},
    {"SK128_second_half_zero", "01020304050607080000000000000000", 10, true, "A0A1A2A3A4A5A6A7", "41246B65F1DC6AFA"},
};
INSTANTIATE_TEST_SUITE_P(Published, SaferVectors, ::testing::ValuesIn(kSaferCases),
                         [](const testing::TestParamInfo<SaferCase>& info) { return std::string(info.param.label); });

TEST(SaferCipher, RoundsAreCappedAtThirteen) {
    SaferCipher64::BuildTables();
    const Bytes key = FromHex("0102030405060708");
    uint8_t thirteen[SaferCipher64::kKeyBlockSize], twenty[SaferCipher64::kKeyBlockSize];
    SaferCipher64::SetKey(key.data(), key.data(), 13, true, thirteen);
    SaferCipher64::SetKey(key.data(), key.data(), 20, true, twenty);
    // The first byte of the key block records the rounds actually used, here 13 in place of the 20
    // asked for. Encrypt and Decrypt get no round count of their own, only this block.
    EXPECT_EQ(twenty[0], 13);
    EXPECT_EQ(Bytes(thirteen, thirteen + sizeof thirteen), Bytes(twenty, twenty + sizeof twenty));
}

TEST(FealCipher, Feal8PublishedVector) {
    const Bytes key = FromHex("0123456789ABCDEF");
    // Fills the shared subkeys that Subkeys, Encrypt and Decrypt read below; no other FealCipher64
    // key may be set in between.
    FealCipher64::SetKey(key.data());
    // The published subkeys K0 .. K15, each as its two bytes.
    const char* subkeys[16] = {"DF3B", "CA36", "F17C", "1AEC", "45A5", "B9C7", "26EB", "AD25",
                               "8B2A", "ECB7", "AC50", "9D4C", "22CD", "479B", "A8D5", "0CB5"};
    for (int i = 0; i < 16; ++i) {
        const uint32_t k = FealCipher64::Subkeys()[i];
        // A subkey holds its first published byte in the low half: DF3B is stored as 0x3BDF, and
        // splitting it low byte first gives DF, 3B again.
        const uint8_t bytes[2] = {static_cast<uint8_t>(k), static_cast<uint8_t>(k >> 8)};
        EXPECT_EQ(Hex(bytes, 2), subkeys[i]) << i;
    }
    const uint8_t plain[8] = {};
    uint8_t out[8], back[8];
    FealCipher64::Encrypt(plain, out);
    EXPECT_EQ(Hex(out, 8), "CEEF2C86F2490752");
    FealCipher64::Decrypt(out, back);
    EXPECT_EQ(Bytes(back, back + 8), Bytes(8, 0));
}

// ---- The members of their own ----

TEST(CastCipher, RoundsByKeyLengthAndMissingBytes) {
    const Bytes key = FromHex("0123456712345678234567893456789A");
    CastCipher64::Key ten{}, eleven{}, sixteen{}, long17{}, padded{};
    CastCipher64::SetKey(ten, key.data(), 10);
    CastCipher64::SetKey(eleven, key.data(), 11);
    CastCipher64::SetKey(sixteen, key.data(), 16);
    // Ten bytes, or 80 bits, is the longest key that gets the short form of 12 rounds; from eleven
    // bytes on it is 16.
    EXPECT_EQ(ten.rounds, 12);
    EXPECT_EQ(eleven.rounds, 16);
    EXPECT_EQ(sixteen.rounds, 16);
    // A rotation of a 32-bit word must stay within 0 to 31, since shifting by the full width is
    // undefined in C++.
    for (int r = 0; r < 16; ++r) EXPECT_LT(sixteen.rotation[r], 32u);

    // Bytes past the sixteenth are ignored; missing bytes are zero.
    Bytes longer = key;
    longer.push_back(0x55);
    CastCipher64::SetKey(long17, longer.data(), 17);
    EXPECT_EQ(std::memcmp(long17.masking, sixteen.masking, sizeof sixteen.masking), 0);
    Bytes zeroed(key.begin(), key.begin() + 10);
    zeroed.resize(16, 0);
    // The length passed is 10 again, but this buffer has zeros after the tenth byte, where the one
    // behind the first key goes on with 67 89 34. Equal masking keys show that those trailing
    // bytes do not count.
    CastCipher64::SetKey(padded, zeroed.data(), 10);
    EXPECT_EQ(std::memcmp(padded.masking, ten.masking, sizeof ten.masking), 0);

    const uint8_t plain[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // One key of 12 rounds and one of 16, so both round counts are shown to undo themselves.
    for (const CastCipher64::Key* k : {&ten, &eleven}) {
        uint8_t out[8], back[8];
        CastCipher64::Encrypt(*k, plain, out);
        CastCipher64::Decrypt(*k, out, back);
        EXPECT_EQ(Bytes(back, back + 8), Bytes(plain, plain + 8));
        EXPECT_NE(Bytes(out, out + 8), Bytes(plain, plain + 8));
    }
}

TEST(PermutationCipher, KeySetUpAndBlockLengths) {
    // Starts zeroed, which stands for a context without a key; the check after the refused set-ups
    // relies on that.
    PermutationCipher::Context context{};
    const Bytes key = FromHex("A1B2C3");
    EXPECT_EQ(PermutationCipher::SetKey(key.data(), 3, &context, 3), -1);
    EXPECT_EQ(PermutationCipher::SetKey(key.data(), 3, &context, 9), -1);
    EXPECT_EQ(PermutationCipher::SetKey(key.data(), 3, &context, 5), -1) << "halving never reaches two bytes";
    EXPECT_EQ(PermutationCipher::SetKey(nullptr, 3, &context, 4), -1);
    EXPECT_EQ(PermutationCipher::SetKey(key.data(), 3, nullptr, 4), -1);
    EXPECT_EQ(PermutationCipher::SetKey(key.data(), 0, &context, 4), -1);

    uint8_t block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(PermutationCipher::Encrypt(nullptr, &context), -1);
    EXPECT_EQ(PermutationCipher::Encrypt(block, nullptr), -1);
    // Has to come before the loop below keys the context. It also shows that the refused SetKey
    // calls above did not leave it looking ready for use.
    EXPECT_EQ(PermutationCipher::Decrypt(block, &context), -1) << "not keyed yet";

    for (int length : {4, 8}) {
        SCOPED_TRACE(length);
        // Stops the test on failure, because the checks below read the tables this call fills. The
        // second pass sets length 8 over a context already keyed for 4.
        ASSERT_EQ(PermutationCipher::SetKey(key.data(), 3, &context, length), 0);
        const int n = length * length;
        // The four starting points divide the n tables into equal quarters. Length 4 gives 16
        // tables and starts 0, 4, 8, 12; length 8 gives 64 tables and starts 0, 16, 32, 48.
        EXPECT_EQ(context.start[0], 0);
        EXPECT_EQ(context.start[1], n / 4);
        EXPECT_EQ(context.start[2], n / 2);
        EXPECT_EQ(context.start[3], 3 * n / 4);
        // Each of the n tables is a permutation, and they differ.
        for (int t = 0; t < n; ++t) {
            // Marks each output value. With 256 inputs, all 256 marks can be set only if no value
            // occurs twice, and that is what makes a table reversible.
            bool seen[256] = {};
            for (int i = 0; i < 256; ++i) seen[context.tables[t][i]] = true;
            EXPECT_EQ(std::count(seen, seen + 256, true), 256) << t;
        }
        EXPECT_NE(std::memcmp(context.tables[0], context.tables[n - 1], 256), 0);
    }
}

TEST(WordCipher, KeyHalvesAreStrings) {
    // A zero third byte ends the first half: what follows it does not count.
    Bytes a = FromHex("4142004445464748494A4B4C4D4E4F50"), b = a;
    // Changes bytes 3 to 7 to 0x93 to 0x97, all of them behind the zero at index 2 and still
    // inside the first 8-byte half.
    for (int i = 3; i < 8; ++i) b[static_cast<size_t>(i)] = static_cast<uint8_t>(0x90 + i);
    uint16_t sa[WordCipher64::kScheduleWords], sb[WordCipher64::kScheduleWords];
    WordCipher64::SetKey(a.data(), sa);
    WordCipher64::SetKey(b.data(), sb);
    EXPECT_EQ(std::memcmp(sa, sb, sizeof sa), 0);
    // The same in the second half.
    b = a;
    // Index 10 is the third byte of the second half, so the later change at index 12 lies behind
    // the end of that half.
    b[10] = 0;
    Bytes c = b;
    c[12] = 0x77;
    WordCipher64::SetKey(b.data(), sa);
    WordCipher64::SetKey(c.data(), sb);
    EXPECT_EQ(std::memcmp(sa, sb, sizeof sa), 0);
    // A byte before the end does count.
    c = a;
    // Index 1 lies ahead of the zero at index 2, so changing 0x42 to 0x43 must alter the schedule.
    c[1] = 0x43;
    WordCipher64::SetKey(c.data(), sb);
    // The schedule is built again from the first key, because this array still holds the one made
    // for the second-half check.
    WordCipher64::SetKey(a.data(), sa);
    EXPECT_NE(std::memcmp(sa, sb, sizeof sa), 0);
}

TEST(BlockCipher128, KeyLengthsAndTheFixedKeyRoutine) {
    const uint32_t key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const uint32_t plain[4] = {0x11111111, 0x22222222, 0x33333333, 0x44444444};
    uint32_t c128[4], c129[4], c256[4], again[4];
    // The schedule is program-wide, so each Encrypt has to follow its own SetKey directly; keying
    // all the lengths first would leave only the last one in force.
    BlockCipher128::SetKey(key, 128);
    BlockCipher128::Encrypt(plain, c128);
    BlockCipher128::SetKey(key, 129);
    BlockCipher128::Encrypt(plain, c129);
    BlockCipher128::SetKey(key, 256);
    BlockCipher128::Encrypt(plain, c256);
    EXPECT_NE(std::memcmp(c128, c129, 16), 0) << "129 bits load six words";
    EXPECT_NE(std::memcmp(c129, c256, 16), 0);
    // 100 bits load the same four words as 128.
    BlockCipher128::SetKey(key, 100);
    // Compared with the 128-bit result: lengths are rounded up to the next key size, not cut to
    // the exact number of bits.
    BlockCipher128::Encrypt(plain, again);
    EXPECT_EQ(std::memcmp(c128, again, 16), 0);

    // The fixed-key routine encrypts {value, 0, 0, 0} under the configured key. It keys
    // the program-wide schedule only on its first call, so the schedule is put in
    // place by hand first, whichever test ran before.
    BlockCipher128::SetKey(g_cipherKeys.wordCipherKey.data(), 256);
    uint8_t fixed[16], bytes[16];
    // Returns the caller's buffer, so the call can be used directly as an argument.
    EXPECT_EQ(EncryptWordFixedKey(0xDEADBEEF, fixed), fixed);
    const uint32_t word[4] = {0xDEADBEEF, 0, 0, 0};
    uint32_t expected[4];
    // Uses the schedule left in force, which is the configured key whether the fixed-key routine
    // set it up itself just now or found it in place.
    BlockCipher128::Encrypt(word, expected);
    // The routine delivers bytes while Encrypt delivers words, so the words are written low byte
    // first before comparing.
    for (int i = 0; i < 4; ++i) StoreWordLE(expected[i], bytes + 4 * i);
    EXPECT_EQ(Bytes(fixed, fixed + 16), Bytes(bytes, bytes + 16));
}

TEST(ByteOrder, Helpers) {
    uint8_t out[8] = {};
    StoreWordLE(0x11223344, out);
    // Lays out bytes in the same order as StoreWordLE: 0x55667788 becomes 88 77 66 55.
    StoreWordLE2(0x55667788, out + 4);
    EXPECT_EQ(Hex(out, 8), "4433221188776655");
    EXPECT_EQ(LoadWordLE(out), 0x11223344u);
    StoreHalfLE(0xABCD, out);
    EXPECT_EQ(Hex(out, 2), "CDAB");
    // The first argument becomes the high half of the word.
    EXPECT_EQ(JoinHalves(0x1234, 0x5678), 0x12345678u);
    uint8_t record[128];
    // Filled with ones beforehand, so the zeros found afterwards can only come from the call,
    // across all 128 bytes.
    std::memset(record, 0xFF, sizeof record);
    ClearKeyRecord(record);
    EXPECT_EQ(Bytes(record, record + 128), Bytes(128, 0));
}

// ---- Every member undoes itself over random keys and blocks ----

TEST(BlockCipherSet, DecryptionInvertsEncryptionForRandomKeys) {
    Random random;
    SaferCipher64::BuildTables();
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        {
            uint32_t key[8], in[4], out[4], back[4];
            for (uint32_t& w : key) w = random.word();
            for (uint32_t& w : in) w = random.word();
            // Multiplication and remainder run left to right, so the bit lengths are 65, 256, 255,
            // 254 and on down to 218 at trial 39, all within 65 to 256.
            BlockCipher128::SetKey(key, 65 + trial * 191 % 192);
            BlockCipher128::Encrypt(in, out);
            BlockCipher128::Decrypt(out, back);
            EXPECT_EQ(std::memcmp(in, back, 16), 0) << "BlockCipher128";
            EXPECT_NE(std::memcmp(in, out, 16), 0);
        }
        const Bytes plain = random.bytes(8);
        uint8_t out[8], back[8];
        {
            const Bytes key = random.bytes(16);
            CastCipher64::Key k{};
            // Key lengths run from 0 to 16, so an empty key has to work too; it comes up at trials
            // 0, 17 and 34.
            CastCipher64::SetKey(k, key.data(), trial % 17);
            CastCipher64::Encrypt(k, plain.data(), out);
            CastCipher64::Decrypt(k, out, back);
            EXPECT_EQ(Bytes(back, back + 8), plain) << "CastCipher64";
        }
        {
            const Bytes key = random.bytes(16);
            uint8_t block[SaferCipher64::kKeyBlockSize];
            // Rounds go from 1 to 13 and the schedule alternates. As 13 is odd, the first 26
            // trials pair each round count with both schedules.
            SaferCipher64::SetKey(key.data(), key.data() + 8, 1 + trial % 13, trial % 2 == 0, block);
            SaferCipher64::Encrypt(plain.data(), block, out);
            SaferCipher64::Decrypt(out, block, back);
            EXPECT_EQ(Bytes(back, back + 8), plain) << "SaferCipher64";
        }
        {
            const Bytes key = random.bytes(8);
            // Replaces the shared subkeys, so encryption and decryption must both finish before
            // the next trial sets its key.
            FealCipher64::SetKey(key.data());
            FealCipher64::Encrypt(plain.data(), out);
            FealCipher64::Decrypt(out, back);
            EXPECT_EQ(Bytes(back, back + 8), plain) << "FealCipher64";
        }
        {
            const Bytes key = random.bytes(16);
            FeistelCipher64::Key k{};
            FeistelCipher64::SetKey(k, key.data());
            const uint32_t in[2] = {random.word(), random.word()};
            uint32_t o[2], b[2];
            FeistelCipher64::Encrypt(k, in, o);
            FeistelCipher64::Decrypt(k, o, b);
            EXPECT_EQ(b[0], in[0]) << "FeistelCipher64";
            EXPECT_EQ(b[1], in[1]);
            // One changed word is enough; demanding a change in both would refuse valid results.
            EXPECT_TRUE(o[0] != in[0] || o[1] != in[1]);
        }
        // Runs in ten of the forty trials, at 0, 4, 8 and so on up to 36.
        if (trial % 4 == 0) {
            const Bytes key = random.bytes(16);
            uint16_t schedule[WordCipher64::kScheduleWords];
            WordCipher64::SetKey(key.data(), schedule);
            uint8_t block[8];
            // The cipher works in place, so it gets a copy and the plaintext stays available for
            // both comparisons.
            std::memcpy(block, plain.data(), 8);
            WordCipher64::ProcessBlock(block, schedule);
            EXPECT_NE(Bytes(block, block + 8), plain);
            WordCipher64::ProcessBlockInverse(block, schedule);
            EXPECT_EQ(Bytes(block, block + 8), plain) << "WordCipher64";
        }
        {
            // Static, so one context is keyed again each trial, with lengths 4 and 8 taking turns
            // over what the previous trial left.
            static PermutationCipher::Context context;
            // Keys are 1 to 20 bytes long. Even trials give odd key sizes with length 4, odd
            // trials give even sizes with length 8.
            const Bytes key = random.bytes(1 + trial % 20);
            const int length = trial % 2 == 0 ? 4 : 8;
            ASSERT_EQ(PermutationCipher::SetKey(key.data(), static_cast<int>(key.size()), &context, length), 0);
            uint8_t block[8];
            std::memcpy(block, plain.data(), 8);
            ASSERT_EQ(PermutationCipher::Encrypt(block, &context), 0);
            // Only the first bytes, as many as the block length, are looked at, since the context
            // sets how much is encrypted. A random block could by chance map to itself, so this
            // check leans on the fixed seed.
            EXPECT_NE(Bytes(block, block + length), Bytes(plain.begin(), plain.begin() + length));
            ASSERT_EQ(PermutationCipher::Decrypt(block, &context), 0);
            // Compares all eight bytes even for length 4, so the four bytes past the block must
            // come back as they were too.
            EXPECT_EQ(Bytes(block, block + 8), plain) << "PermutationCipher";
        }
    }
}

}  // namespace
