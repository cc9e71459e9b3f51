/*
 * Runs the Rijndael block cipher with keys and blocks of 16, 24 or 32 bytes each, over tables
 * built at compile time. A key must be expanded before a block can pass: the constructor does so
 * from the client's global cipher keys, and the block and chaining methods throw if no key is
 * ready. Chaining splits the data into blocks and feeds each through the rounds, keeping the chain
 * in the object from one call to the next. The state and temp words are members too, so one object
 * must not serve two threads at once. The two free functions at the end handle a single block with
 * an object of their own.
 */
#include "net/crypto/aes.h"

#include <array>
#include <cstring>

#include "app/client_info.h"

namespace {

// ---- The published Rijndael tables, computed from the field ----

constexpr uint8_t Mul(uint8_t a, uint8_t b) {
    // Multiplies in the cipher's byte field by shift and add. When the top bit of a is shifted
    // out, 0x1B folds it back in: Mul(0x80, 2) turns a into 0x1B and returns 0x1B.
    uint8_t p = 0;
    while (b) {
        if (b & 1) p ^= a;
        a = static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0));
        b >>= 1;
    }
    return p;
}

constexpr uint8_t Rotl8(uint8_t x, int n) { return static_cast<uint8_t>((x << n) | (x >> (8 - n))); }

struct Tables {
    uint8_t s[256] = {};
    uint8_t si[256] = {};
    uint32_t te[4][256] = {};  // forward rounds
    uint32_t td[4][256] = {};  // inverse rounds
    uint32_t u[4][256] = {};   // inverse column mixing of round keys
    // The longest schedule, a 16-byte key with 32-byte blocks, has 120 words in groups of 4 and
    // takes 29 of these constants.
    uint8_t rcon[30] = {};
};

constexpr uint32_t Word(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(c) << 8 | d;
}
// Zero is handled apart because shifting a 32-bit value by 32 is undefined.
constexpr uint32_t Rotr(uint32_t x, int n) { return n == 0 ? x : (x >> n) | (x << (32 - n)); }

constexpr Tables MakeTables() {
    Tables t;
    // Inverses through the powers of the generator 3.
    uint8_t power[256] = {}, log[256] = {};
    uint8_t x = 1;
    for (int i = 0; i < 255; ++i) {
        power[i] = x;
        log[x] = static_cast<uint8_t>(i);
        x = Mul(x, 3);
    }
    for (int i = 0; i < 256; ++i) {
        // Zero has no inverse and stands for itself, so s[0] is 0x63. The remainder brings i = 1,
        // whose log is 0, back from 255 to index 0.
        const uint8_t v = i == 0 ? 0 : power[(255 - log[i]) % 255];
        const uint8_t s = static_cast<uint8_t>(v ^ Rotl8(v, 1) ^ Rotl8(v, 2) ^ Rotl8(v, 3) ^ Rotl8(v, 4) ^ 0x63);
        t.s[i] = s;
        t.si[s] = static_cast<uint8_t>(i);
    }
    // This needs a pass of its own: si is filled in the order of the S-box outputs, so it is
    // complete only when the loop before has ended.
    for (int i = 0; i < 256; ++i) {
        const uint8_t s = t.s[i], si = t.si[i], x = static_cast<uint8_t>(i);
        // One entry joins the S-box and the column mixing for one byte. For i = 0, s is 0x63 and e
        // is 0xC66363A5; te[1][0] is the same word turned by a byte, 0xA5C66363, for a byte from
        // row 1.
        const uint32_t e = Word(Mul(s, 2), s, s, Mul(s, 3));
        const uint32_t d = Word(Mul(si, 14), Mul(si, 9), Mul(si, 13), Mul(si, 11));
        const uint32_t u = Word(Mul(x, 14), Mul(x, 9), Mul(x, 13), Mul(x, 11));
        for (int j = 0; j < 4; ++j) {
            t.te[j][i] = Rotr(e, 8 * j);
            t.td[j][i] = Rotr(d, 8 * j);
            t.u[j][i] = Rotr(u, 8 * j);
        }
    }
    uint8_t r = 1;
    for (uint8_t& c : t.rcon) {
        c = r;
        r = Mul(r, 2);
    }
    return t;
}

constexpr Tables kT = MakeTables();

// The larger of key and block decides: a 16-byte key with 32-byte blocks still takes 14 rounds.
constexpr int RoundsFor(int keyLength, int blockSize) {
    if (keyLength == 32 || blockSize == 32) return 14;
    if (keyLength == 24 || blockSize == 24) return 12;
    return 10;
}

// Row shifts of the columns: 4 and 6 columns shift rows by 1, 2, 3; 8 columns by 1, 3, 4.
constexpr int Shift(int columns, int row) { return columns == 8 && row > 1 ? row + 1 : row; }

// The first byte goes to the top of the word whatever the machine's byte order; Byte(w, 0) gives
// it back.
uint32_t Load(const uint8_t* p) { return Word(p[0], p[1], p[2], p[3]); }
void Store(uint32_t w, uint8_t* p) {
    p[0] = static_cast<uint8_t>(w >> 24);
    p[1] = static_cast<uint8_t>(w >> 16);
    p[2] = static_cast<uint8_t>(w >> 8);
    p[3] = static_cast<uint8_t>(w);
}
uint8_t Byte(uint32_t w, int n) { return static_cast<uint8_t>(w >> (24 - 8 * n)); }

// One block of N columns through the rounds: table rounds, then a last round of the
// S-box alone. Inverse runs the inverse tables with the row shifts the other way.
template <int N, bool Inverse>
void Rounds(const uint32_t (*keys)[8], int rounds, const uint8_t* in, uint8_t* out, uint32_t* state, uint32_t* temp) {
    const auto& tables = Inverse ? kT.td : kT.te;
    const uint8_t* box = Inverse ? kT.si : kT.s;
    // Finds the column that supplies a row's byte. With 4 columns, column 0 and row 1 read column
    // 1 forward and column 3 inverse; adding N keeps the remainder from going negative.
    auto from = [](int column, int row) {
        return Inverse ? (column - Shift(N, row) + N) % N : (column + Shift(N, row)) % N;
    };
    for (int c = 0; c < N; ++c) state[c] = Load(in + 4 * c) ^ keys[0][c];
    for (int r = 1; r < rounds; ++r) {
        for (int c = 0; c < N; ++c)
            temp[c] = tables[0][Byte(state[c], 0)] ^ tables[1][Byte(state[from(c, 1)], 1)] ^
                      tables[2][Byte(state[from(c, 2)], 2)] ^ tables[3][Byte(state[from(c, 3)], 3)] ^ keys[r][c];
        // New columns are collected in temp because each one reads bytes from several old columns.
        std::memcpy(state, temp, sizeof(uint32_t) * N);
    }
    for (int c = 0; c < N; ++c) {
        const uint32_t w = Word(box[Byte(state[c], 0)], box[Byte(state[from(c, 1)], 1)],
                                box[Byte(state[from(c, 2)], 2)], box[Byte(state[from(c, 3)], 3)]);
        Store(w ^ keys[rounds][c], out + 4 * c);
    }
}

// Turns the block size into a compile-time column count. The default is 32 bytes, the one size
// left after MakeKey's checks.
template <bool Inverse>
void Block(int blockSize, const uint32_t (*keys)[8], int rounds, const uint8_t* in, uint8_t* out, uint32_t* state,
           uint32_t* temp) {
    switch (blockSize) {
    case 16: Rounds<4, Inverse>(keys, rounds, in, out, state, temp); break;
    case 24: Rounds<6, Inverse>(keys, rounds, in, out, state, temp); break;
    default: Rounds<8, Inverse>(keys, rounds, in, out, state, temp); break;
    }
}

}  // namespace

// MakeKey reads keyLength bytes of the key and blockSize bytes of the chain, so the global arrays
// must hold at least that many. They are read here once; a later change to them does not reach
// this object.
CAES::CAES(int keyLength, int blockSize) {
    m_keyReady = false;
    MakeKey(g_cipherKeys.aesFixedKey.data(), g_cipherKeys.aesFixedChain.data(), keyLength, blockSize);
}

// The arguments are checked before any member changes, so a call that throws leaves an earlier key
// in use. A null chain means a chain of zeros.
void CAES::MakeKey(const uint8_t* key, const uint8_t* chain, int keyLength, int blockSize) {
    if (!key) throw CAESError(kAesEmptyKey);
    if (keyLength != 16 && keyLength != 24 && keyLength != 32) throw CAESError(kAesBadKeyLength);
    if (blockSize != 16 && blockSize != 24 && blockSize != 32) throw CAESError(kAesBadBlockLength);

    m_keyLength = keyLength;
    m_blockSize = blockSize;
    if (chain) {
        std::memcpy(m_initialChain, chain, static_cast<size_t>(blockSize));
    } else {
        std::memset(m_initialChain, 0, sizeof m_initialChain);
    }
    std::memcpy(m_chain, m_initialChain, static_cast<size_t>(blockSize));
    m_rounds = RoundsFor(keyLength, blockSize);

    const int columns = blockSize / 4;
    for (int r = 0; r <= m_rounds; ++r)
        for (int c = 0; c < columns; ++c) m_encryptKeys[r][c] = m_decryptKeys[r][c] = 0;

    // The expanded key: words of the key, then each new word from the one before and
    // the one key-length words back; the first word of each group takes the rotated,
    // substituted word and the round constant, and 32-byte keys substitute the middle.
    const int keyWords = keyLength / 4;
    // One word per column for each round, plus one set before the first: 16-byte blocks with 10
    // rounds need 4 * 11 = 44 words.
    const int total = columns * (m_rounds + 1);
    int rcon = 0;
    for (int i = 0; i < keyWords; ++i) m_keyWords[i] = Load(key + 4 * i);
    for (int i = 0; i < total; ++i) {
        const int k = i % keyWords;
        if (i >= keyWords) {
            // m_keyWords is a ring of the last keyWords words: slot k still holds the word one key
            // length back until it is overwritten below. For k = 0 the word before sits in the
            // last slot.
            uint32_t t = m_keyWords[(k + keyWords - 1) % keyWords];
            if (k == 0) {
                t = Word(kT.s[Byte(t, 1)], kT.s[Byte(t, 2)], kT.s[Byte(t, 3)], kT.s[Byte(t, 0)]) ^
                    static_cast<uint32_t>(kT.rcon[rcon++]) << 24;
            } else if (keyWords == 8 && k == 4) {
                t = Word(kT.s[Byte(t, 0)], kT.s[Byte(t, 1)], kT.s[Byte(t, 2)], kT.s[Byte(t, 3)]);
            }
            m_keyWords[k] ^= t;
        }
        // Key groups and rounds need not line up: with a 24-byte key and 16-byte blocks, word 6
        // starts a key group but lands in round 1, column 2.
        const int round = i / columns, column = i % columns;
        m_encryptKeys[round][column] = m_keyWords[k];
        // Stored in reverse round order, so that Rounds counts upwards in both directions.
        m_decryptKeys[m_rounds - round][column] = m_keyWords[k];
    }
    for (int r = 1; r < m_rounds; ++r)
        for (int c = 0; c < columns; ++c) {
            // The inverse tables mix columns before the round key is added, so the inner keys must
            // be mixed the same way. The first and last keys stay as they are, since no mixing
            // goes with them.
            const uint32_t w = m_decryptKeys[r][c];
            m_decryptKeys[r][c] = kT.u[0][Byte(w, 0)] ^ kT.u[1][Byte(w, 1)] ^ kT.u[2][Byte(w, 2)] ^ kT.u[3][Byte(w, 3)];
        }
    m_keyReady = true;
}

void CAES::CheckKey() const {
    if (!m_keyReady) throw CAESError(kAesNotInitialized);
}

// The whole input is loaded before any output is stored, so in and out may be the same block. The
// chain is not touched.
void CAES::EncryptBlock(const uint8_t* in, uint8_t* out) {
    CheckKey();
    Block<false>(m_blockSize, m_encryptKeys, m_rounds, in, out, m_state, m_temp);
}

void CAES::DecryptBlock(const uint8_t* in, uint8_t* out) {
    CheckKey();
    Block<true>(m_blockSize, m_decryptKeys, m_rounds, in, out, m_state, m_temp);
}

void CAES::Xor(uint8_t* buffer, const uint8_t* in) const {
    CheckKey();
    for (int i = 0; i < m_blockSize; ++i) buffer[i] ^= in[i];
}

void CAES::Encrypt(const uint8_t* in, uint8_t* out, int count, int mode) { Chain(in, out, count, mode, false); }
void CAES::Decrypt(const uint8_t* in, uint8_t* out, int count, int mode) { Chain(in, out, count, mode, true); }

// The chain is not reset here, so a second call in CBC or CFB goes on from the last block of the
// first. Both sides must therefore process their data in the same order.
void CAES::Chain(const uint8_t* in, uint8_t* out, int count, int mode, bool decrypting) {
    CheckKey();
    // An empty or uneven length throws before anything is written; padding is up to the caller.
    if (count == 0 || count % m_blockSize != 0) throw CAESError(kAesNotBlockMultiple);
    const int bs = m_blockSize;
    for (int at = 0; at < count; at += bs, in += bs, out += bs) {
        switch (mode) {
        case CBC:
            if (decrypting) {
                DecryptBlock(in, out);
                Xor(out, m_chain);
                // The ciphertext is read again after out was written, so in and out must be
                // separate buffers here.
                std::memcpy(m_chain, in, static_cast<size_t>(bs));
            } else {
                // The chain doubles as the work block: it takes the plaintext, is encrypted, and
                // is then replaced by the ciphertext.
                Xor(m_chain, in);
                EncryptBlock(m_chain, out);
                std::memcpy(m_chain, out, static_cast<size_t>(bs));
            }
            break;
        case CFB:
            // Both ways the chain's encryption is XORed with the input; the
            // ciphertext becomes the chain.
            EncryptBlock(m_chain, out);
            // By now out has been overwritten with the encrypted chain, so in must be a separate
            // buffer in this mode, both ways.
            Xor(out, in);
            std::memcpy(m_chain, decrypting ? in : out, static_cast<size_t>(bs));
            break;
        // ECB, and any mode value other than CBC and CFB: each block stands alone and the chain is
        // left as it was.
        default:
            if (decrypting)
                DecryptBlock(in, out);
            else
                EncryptBlock(in, out);
            break;
        }
    }
}

namespace {

// The length serves as key length, block size and byte count at once, so it must be 16, 24 or 32,
// or the constructor throws. Exactly one block is processed, and out is written only after that
// has succeeded.
template <bool Decrypting>
uint8_t* RunFixed(const uint8_t* in, uint8_t* out, int length) {
    CAES aes(length, length);
    uint8_t work[128] = {};
    if (Decrypting)
        aes.Decrypt(in, work, length, CAES::ECB);
    else
        aes.Encrypt(in, work, length, CAES::ECB);
    std::memcpy(out, work, static_cast<size_t>(length));
    return out;
}

}  // namespace

uint8_t* AesEncryptFixed(const uint8_t* in, uint8_t* out, int length) { return RunFixed<false>(in, out, length); }
uint8_t* AesDecryptFixed(const uint8_t* in, uint8_t* out, int length) { return RunFixed<true>(in, out, length); }
