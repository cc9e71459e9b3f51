// The archive cipher: a reduced DES (FIPS 46-3 tables, fewer rounds) on 8-byte blocks,
// with the block schedule of the two entry modes. Only the archive reader deciphers;
// the encipher side exists for the tools that write archives.
#pragma once

#include <cstdint>
#include <string_view>

class PakCipher {
public:
    // Key schedule: the sixteen round keys of an 8-byte key (parity bits ignored).
    void SetKey(const uint8_t key[8]);

    // One block in the archive's reduced form; the first byte is the most significant.
    uint64_t EncryptBlock(uint64_t block) const;
    uint64_t DecryptBlock(uint64_t block) const;
    // Plain 16-round DES of one block, for checking the tables against published vectors.
    uint64_t DesEncryptBlock(uint64_t block) const;

private:
    uint64_t Rounds(uint64_t block, const int* keyIndex, int count, bool backwards) const;

    uint64_t m_roundKeys[16] = {};
};

// The entry key: a fixed byte, six bytes from the start of the base name (after the last
// '\' or '/'), a fixed byte.
void PakEntryKey(std::string_view entryName, uint8_t key[8]);
// The key of record `index` of a version 0x101..0x103 table.
void PakTableKey(uint32_t version, uint32_t index, uint8_t key[8]);

// Number of decimal digits of n (1 for 0): the entry's block cycle is chosen by it.
int PakDigitCount(uint32_t n);

// Whole-entry mode: the leading blocks and every cycle-th block after them through the
// block cipher, some of the others byte-shuffled, the rest unchanged; a partial last
// block is copied. source and destination may be the same buffer.
void PakDecryptEntry(const PakCipher& cipher, const uint8_t* source, uint32_t length, uint8_t* destination,
                     uint32_t* outLength, int digitCount);
void PakEncryptEntry(const PakCipher& cipher, const uint8_t* source, uint32_t length, uint8_t* destination,
                     uint32_t* outLength, int digitCount);
// Leading-blocks mode: the whole entry is copied, then its first blocks are deciphered.
void PakDecryptHeader(const PakCipher& cipher, const uint8_t* source, uint32_t length, uint8_t* destination,
                      uint32_t* outLength);
void PakEncryptHeader(const PakCipher& cipher, const uint8_t* source, uint32_t length, uint8_t* destination,
                      uint32_t* outLength);
