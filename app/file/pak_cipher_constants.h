// Fixed values of the archive format's cipher and of the version 0x1xx table.
// The archive reader and every tool that writes archives include this one file:
// an archive is readable only by code built with the same values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pak_constants {

// Block cipher: this many DES rounds, each with the round key of the full 16-round
// schedule named here (enciphering walks the list forwards, deciphering backwards).
inline constexpr int kRounds = 3;
inline constexpr std::array<int, kRounds> kRoundKeyIndex = {1, 6, 12};

// Blocks 0..kLeadBlocks-1 of an entry always go through the block cipher; the header
// mode enciphers only these.
inline constexpr uint32_t kLeadBlocks = 20;

// Whole-entry mode: past the leading blocks, a block whose index is a multiple of the
// cycle goes through the block cipher. The cycle comes from the number of decimal
// digits of the entry's compressed length (index 0 is unused; a length has 1 to 10).
inline constexpr std::array<uint32_t, 11> kCycleByDigits = {1, 1, 1, 4, 5, 14, 15, 22, 23, 24, 25};

// Of the blocks left between cipher blocks, every kShuffleStep-th one (counting those
// blocks from 0) is byte-shuffled; the others are stored as they are.
inline constexpr uint32_t kShuffleStep = 7;
// Enciphering moves byte i of a shuffled block to kShuffle[i], then replaces the byte
// at kSubstitutedByte through the substitution table.
inline constexpr std::array<uint8_t, 8> kShuffle = {3, 4, 6, 0, 1, 7, 2, 5};
inline constexpr size_t kSubstitutedByte = 2;
// The substitution table swaps the bytes of each pair and keeps all others, so it is
// its own inverse.
inline constexpr std::array<std::array<uint8_t, 2>, 8> kSubstitutionPairs = {{
    {0x00, 0x2B},
    {0x6C, 0x80},
    {0x01, 0x68},
    {0x48, 0x77},
    {0x60, 0xFF},
    {0xB9, 0xC0},
    {0xFE, 0xEB},
    {0x13, 0x9D},
}};

// Entry key: first byte, six bytes from the start of the entry's base name (a shorter
// base name is filled from the same position of kEntryKeyFill), last byte.
inline constexpr uint8_t kEntryKeyFirst = 0x5A;
inline constexpr uint8_t kEntryKeyLast = 0xA5;
inline constexpr std::array<uint8_t, 6> kEntryKeyFill = {'q', 'x', 'f', 'p', 'a', 'k'};

// Table key of versions 0x101 to 0x103: two letters, the five decimal digits of
// (record index * multiplier + addend) mod 100000, one letter.
inline constexpr std::array<char, 2> kTableKeyLead = {'Q', 'P'};
inline constexpr char kTableKeyTail = 'K';
inline constexpr uint32_t kTableKeyMul101 = 7;
inline constexpr uint32_t kTableKeyAdd101 = 1357;
inline constexpr uint32_t kTableKeyMul102 = 31;
inline constexpr uint32_t kTableKeyAdd102 = 24680;

// Version 0x1xx lengths: stored A = compressed + real + K1, stored B = aligned + K2.
inline constexpr uint32_t kK1 = 0x0000B5E3;
inline constexpr uint32_t kK2 = 0x00003A71;

}  // namespace pak_constants
