// Rijndael (CAES): key lengths and block sizes of 16, 24 or 32 bytes each (a 16-byte
// block is AES as FIPS-197 defines it), whole buffers in the ECB, CBC and CFB chaining
// modes, and two one-shot helpers that run one buffer under the fixed key and chain
// value of the configuration (g_cipherKeys).
//
// Nothing in the client calls any of it, and nothing is protected by it: the fixed key
// is a known setting, not a secret.
//
// Failures are raised as CAESError with one of the five texts below.
#pragma once

#include <cstdint>
#include <stdexcept>

class CAESError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kAesEmptyKey = "Empty key";
inline constexpr const char* kAesBadKeyLength = "Incorrect key length";
inline constexpr const char* kAesBadBlockLength = "Incorrect block length";
inline constexpr const char* kAesNotInitialized = "Object not Initialized";
inline constexpr const char* kAesNotBlockMultiple = "Data not multiple of Block Size";

class CAES {
public:
    enum Mode : int { ECB = 0, CBC = 1, CFB = 2 };  // any other mode runs as ECB

    // Keyed with the configuration's fixed key and chain value.
    CAES(int keyLength, int blockSize);
    virtual ~CAES() = default;

    // Checks the key, then the key length, then the block size; a failed check
    // changes nothing. A null chain is a chain of zeros.
    void MakeKey(const uint8_t* key, const uint8_t* chain, int keyLength, int blockSize);

    void EncryptBlock(const uint8_t* in, uint8_t* out);
    void DecryptBlock(const uint8_t* in, uint8_t* out);
    // A whole number of blocks; in and out are separate buffers of count bytes. The
    // chain value carries over from call to call until the next MakeKey.
    void Encrypt(const uint8_t* in, uint8_t* out, int count, int mode);
    void Decrypt(const uint8_t* in, uint8_t* out, int count, int mode);

    int KeyLength() const { return m_keyLength; }
    int BlockSize() const { return m_blockSize; }
    int Rounds() const { return m_rounds; }

private:
    static constexpr int kMaxRounds = 14;
    static constexpr int kMaxColumns = 8;

    void Chain(const uint8_t* in, uint8_t* out, int count, int mode, bool decrypting);
    void Xor(uint8_t* buffer, const uint8_t* in) const;
    void CheckKey() const;

    bool m_keyReady = false;
    uint32_t m_encryptKeys[kMaxRounds + 1][kMaxColumns] = {};
    uint32_t m_decryptKeys[kMaxRounds + 1][kMaxColumns] = {};
    int32_t m_keyLength = 0;
    int32_t m_blockSize = 0;
    int32_t m_rounds = 0;
    uint8_t m_initialChain[32] = {};
    uint8_t m_chain[32] = {};
    uint32_t m_keyWords[kMaxColumns] = {};
    uint32_t m_state[kMaxColumns] = {};
    uint32_t m_temp[kMaxColumns] = {};
};

// One buffer of length bytes (16, 24 or 32: key length and block size alike) in ECB
// under the fixed key and chain value; returns out.
uint8_t* AesEncryptFixed(const uint8_t* in, uint8_t* out, int length);
uint8_t* AesDecryptFixed(const uint8_t* in, uint8_t* out, int length);
