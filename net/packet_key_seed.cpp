/*
 * Reads the zone seed from the registry over built-in defaults and hands it to the shared
 * packet-id generator.
 */
#include "net/packet_key_seed.h"

#include "net/linear_random.h"
#include "platform/os/registry.h"

ZoneKeySeed ReadZoneKeySeed() {
    ZoneKeySeed seed;
    tol::os::RegKey key;
    if (key.Open(tol::os::Hive::CurrentUser, kZoneKeySeedRegKey)) {
        // QueryDword leaves the default in place when a value is missing.
        key.QueryDword(kZoneKeyStateValue, seed.state);
        // Values fall back singly: a stored state can pair with the default multiplier.
        key.QueryDword(kZoneKeyMultiplierValue, seed.multiplier);
        key.QueryDword(kZoneKeyIncrementValue, seed.increment);
    }
    return seed;
}

void SeedPacketKey(uint32_t state, uint32_t multiplier, uint32_t increment) {
    // Without a generator the seed is dropped, not kept for later.
    if (g_packetKeyRandom) g_packetKeyRandom->Seed(state, multiplier, increment);
}

void SeedZonePacketKey() {
    ZoneKeySeed seed = ReadZoneKeySeed();
    SeedPacketKey(seed.state, seed.multiplier, seed.increment);
}
