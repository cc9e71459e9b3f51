// The actor state bits of the option mask the zone server sends for every actor, one
// predicate per bit the client tests, and the tests of a bit changing between masks.
#pragma once

#include <cstdint>

inline bool OptionBit(int32_t mask, int n) { return ((static_cast<uint32_t>(mask) >> n) & 1u) != 0; }
inline bool OptionBitChanged(int32_t oldMask, int32_t newMask, int n) {
    return (((static_cast<uint32_t>(oldMask) ^ static_cast<uint32_t>(newMask)) >> n) & 1u) != 0;
}

inline constexpr int32_t kCartBits = 0x8 | 0x80 | 0x100 | 0x200 | 0x400;

inline bool IsOptionNone(int32_t m) { return m == 0; }
inline bool IsOptionBit0(int32_t m) { return OptionBit(m, 0); }
inline bool IsConcealBit1(int32_t m) { return OptionBit(m, 1); }
inline bool IsConcealBit2(int32_t m) { return OptionBit(m, 2); }
inline bool IsCartOn(int32_t m) { return (m & kCartBits) != 0; }
inline bool IsFalconOn(int32_t m) { return OptionBit(m, 4); }
inline bool IsRidingMount(int32_t m) { return OptionBit(m, 5); }
inline bool IsConcealBit6(int32_t m) { return OptionBit(m, 6); }
inline bool IsOptionBit11(int32_t m) { return OptionBit(m, 11); }
inline bool IsOptionBit12(int32_t m) { return OptionBit(m, 12); }
inline bool IsOptionBit13(int32_t m) { return OptionBit(m, 13); }
inline bool IsOptionBit14(int32_t m) { return OptionBit(m, 14); }
inline bool IsOptionBit15(int32_t m) { return OptionBit(m, 15); }
inline bool IsOptionBit16(int32_t m) { return OptionBit(m, 16); }
inline bool IsOptionBit17(int32_t m) { return OptionBit(m, 17); }
inline bool IsOptionBit18(int32_t m) { return OptionBit(m, 18); }
inline bool IsDragonMount1(int32_t m) { return OptionBit(m, 19); }
inline bool IsOptionBit20(int32_t m) { return OptionBit(m, 20); }
inline bool IsOptionBit21(int32_t m) { return OptionBit(m, 21); }
inline bool IsMechMount(int32_t m) { return OptionBit(m, 22); }
inline bool IsDragonMount2(int32_t m) { return OptionBit(m, 23); }
inline bool IsDragonMount3(int32_t m) { return OptionBit(m, 24); }
inline bool IsDragonMount4(int32_t m) { return OptionBit(m, 25); }
inline bool IsDragonMount5(int32_t m) { return OptionBit(m, 26); }

inline bool IsOptionBitChanged0(int32_t o, int32_t n) { return OptionBitChanged(o, n, 0); }
inline bool IsOptionBitChanged1(int32_t o, int32_t n) { return OptionBitChanged(o, n, 1); }
inline bool IsOptionBitChanged2(int32_t o, int32_t n) { return OptionBitChanged(o, n, 2); }
inline bool IsOptionBitChanged4(int32_t o, int32_t n) { return OptionBitChanged(o, n, 4); }
inline bool IsOptionBitChanged5(int32_t o, int32_t n) { return OptionBitChanged(o, n, 5); }
inline bool IsOptionBitChanged6(int32_t o, int32_t n) { return OptionBitChanged(o, n, 6); }
inline bool IsOptionBitChanged11(int32_t o, int32_t n) { return OptionBitChanged(o, n, 11); }
inline bool IsOptionBitChanged13(int32_t o, int32_t n) { return OptionBitChanged(o, n, 13); }
inline bool IsOptionBitChanged15(int32_t o, int32_t n) { return OptionBitChanged(o, n, 15); }
inline bool IsOptionBitChanged17(int32_t o, int32_t n) { return OptionBitChanged(o, n, 17); }
inline bool IsOptionBitChanged19(int32_t o, int32_t n) { return OptionBitChanged(o, n, 19); }
inline bool IsOptionBitChanged20(int32_t o, int32_t n) { return OptionBitChanged(o, n, 20); }
inline bool IsOptionBitChanged21(int32_t o, int32_t n) { return OptionBitChanged(o, n, 21); }
inline bool IsOptionBitChanged22(int32_t o, int32_t n) { return OptionBitChanged(o, n, 22); }
inline bool IsOptionBitChanged23(int32_t o, int32_t n) { return OptionBitChanged(o, n, 23); }
inline bool IsOptionBitChanged24(int32_t o, int32_t n) { return OptionBitChanged(o, n, 24); }
inline bool IsOptionBitChanged25(int32_t o, int32_t n) { return OptionBitChanged(o, n, 25); }
inline bool IsOptionBitChanged26(int32_t o, int32_t n) { return OptionBitChanged(o, n, 26); }
inline bool IsCartChanged(int32_t o, int32_t n) { return o != n && ((o ^ n) & kCartBits) != 0; }

inline void SetConcealBit6(int32_t* mask) { *mask |= 0x40; }
inline void ClearConcealBit6(int32_t* mask) { *mask &= ~0x40; }
