// The actor state bits of the option mask the zone server sends for every actor, one
// predicate per bit the client tests, and the tests of a bit changing between masks.
#pragma once

#include <cstdint>

inline bool OptionBit(int32_t mask, int n) { return ((static_cast<uint32_t>(mask) >> n) & 1u) != 0; }
inline bool OptionBitChanged(int32_t oldMask, int32_t newMask, int n) {
    return (((static_cast<uint32_t>(oldMask) ^ static_cast<uint32_t>(newMask)) >> n) & 1u) != 0;
}

// The bits of the option mask, named for what this program does with them; each name's
// value is the bit number.
enum OptionBitNumber : int {
    kOptionBitAura = 0,      // effect 22 relaunched on the actor while set
    kOptionBitConceal1 = 1,  // concealment states: untargetable without administrator right
    kOptionBitConceal2 = 2,
    kOptionBitCart1 = 3,        // cart bits: any one means a cart is attached
    kOptionBitFalcon = 4,       // a falcon
    kOptionBitRidingMount = 5,  // the riding mount
    kOptionBitConceal6 = 6,
    kOptionBitCart2 = 7,
    kOptionBitCart3 = 8,
    kOptionBitCart4 = 9,
    kOptionBitCart5 = 10,
    kOptionBitOrcHead = 11,         // the head layer is drawn as the orc face
    kOptionBitWeddingLook = 12,     // drawn as the wedding job (22)
    kOptionBitSecondAura = 13,      // effect 33 relaunched on the actor while set
    kOptionBitFootprints = 14,      // the character leaves footprints of kind 1
    kOptionBitFusionForm = 15,      // job 4047 drawn as 4048; holds back the two looks below
    kOptionBitSantaLook = 16,       // drawn as the Santa job (26)
    kOptionBitUntested = 17,        // no code tests it
    kOptionBitSummerLook = 18,      // drawn as the summer job (27)
    kOptionBitDragonMount1 = 19,    // dragon mounts, five colours
    kOptionBitCompanionBeast = 20,  // a beast at the side: cart-slot picture 35 or 42 by job
    kOptionBitBeastMount = 21,      // riding the beast: 4056, 4062, 4098 drawn mounted
    kOptionBitMechMount = 22,       // the mechanical mount
    kOptionBitDragonMount2 = 23,
    kOptionBitDragonMount3 = 24,
    kOptionBitDragonMount4 = 25,
    kOptionBitDragonMount5 = 26,
};

inline constexpr int32_t kCartBits =
    1 << kOptionBitCart1 | 1 << kOptionBitCart2 | 1 << kOptionBitCart3 | 1 << kOptionBitCart4 | 1 << kOptionBitCart5;

inline bool IsOptionNone(int32_t m) { return m == 0; }
inline bool IsOptionBit0(int32_t m) { return OptionBit(m, kOptionBitAura); }
inline bool IsConcealBit1(int32_t m) { return OptionBit(m, kOptionBitConceal1); }
inline bool IsConcealBit2(int32_t m) { return OptionBit(m, kOptionBitConceal2); }
inline bool IsCartOn(int32_t m) { return (m & kCartBits) != 0; }
inline bool IsFalconOn(int32_t m) { return OptionBit(m, kOptionBitFalcon); }
inline bool IsRidingMount(int32_t m) { return OptionBit(m, kOptionBitRidingMount); }
inline bool IsConcealBit6(int32_t m) { return OptionBit(m, kOptionBitConceal6); }
inline bool IsOptionBit11(int32_t m) { return OptionBit(m, kOptionBitOrcHead); }
inline bool IsOptionBit12(int32_t m) { return OptionBit(m, kOptionBitWeddingLook); }
inline bool IsOptionBit13(int32_t m) { return OptionBit(m, kOptionBitSecondAura); }
inline bool IsOptionBit14(int32_t m) { return OptionBit(m, kOptionBitFootprints); }
inline bool IsOptionBit15(int32_t m) { return OptionBit(m, kOptionBitFusionForm); }
inline bool IsOptionBit16(int32_t m) { return OptionBit(m, kOptionBitSantaLook); }
inline bool IsOptionBit17(int32_t m) { return OptionBit(m, kOptionBitUntested); }
inline bool IsOptionBit18(int32_t m) { return OptionBit(m, kOptionBitSummerLook); }
inline bool IsDragonMount1(int32_t m) { return OptionBit(m, kOptionBitDragonMount1); }
inline bool IsOptionBit20(int32_t m) { return OptionBit(m, kOptionBitCompanionBeast); }
inline bool IsOptionBit21(int32_t m) { return OptionBit(m, kOptionBitBeastMount); }
inline bool IsMechMount(int32_t m) { return OptionBit(m, kOptionBitMechMount); }
inline bool IsDragonMount2(int32_t m) { return OptionBit(m, kOptionBitDragonMount2); }
inline bool IsDragonMount3(int32_t m) { return OptionBit(m, kOptionBitDragonMount3); }
inline bool IsDragonMount4(int32_t m) { return OptionBit(m, kOptionBitDragonMount4); }
inline bool IsDragonMount5(int32_t m) { return OptionBit(m, kOptionBitDragonMount5); }

inline bool IsOptionBitChanged0(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitAura); }
inline bool IsOptionBitChanged1(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitConceal1); }
inline bool IsOptionBitChanged2(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitConceal2); }
inline bool IsOptionBitChanged4(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitFalcon); }
inline bool IsOptionBitChanged5(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitRidingMount); }
inline bool IsOptionBitChanged6(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitConceal6); }
inline bool IsOptionBitChanged11(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitOrcHead); }
inline bool IsOptionBitChanged13(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitSecondAura); }
inline bool IsOptionBitChanged15(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitFusionForm); }
inline bool IsOptionBitChanged17(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitUntested); }
inline bool IsOptionBitChanged19(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitDragonMount1); }
inline bool IsOptionBitChanged20(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitCompanionBeast); }
inline bool IsOptionBitChanged21(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitBeastMount); }
inline bool IsOptionBitChanged22(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitMechMount); }
inline bool IsOptionBitChanged23(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitDragonMount2); }
inline bool IsOptionBitChanged24(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitDragonMount3); }
inline bool IsOptionBitChanged25(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitDragonMount4); }
inline bool IsOptionBitChanged26(int32_t o, int32_t n) { return OptionBitChanged(o, n, kOptionBitDragonMount5); }
inline bool IsCartChanged(int32_t o, int32_t n) { return o != n && ((o ^ n) & kCartBits) != 0; }

inline void SetConcealBit6(int32_t* mask) { *mask |= 1 << kOptionBitConceal6; }
inline void ClearConcealBit6(int32_t* mask) { *mask &= ~(1 << kOptionBitConceal6); }
