// The zone server's packet-id key seed: initial state, multiplier and increment of
// the key generator, which the zone server must use as well.
//
// Setting: registry stand-in, HKEY_CURRENT_USER key "Software\tolclient\net", DWORD
// values "ZoneKeyState", "ZoneKeyMultiplier" and "ZoneKeyIncrement". A value that
// is missing (or not a DWORD) takes its default below. The test peer reads the
// same setting, so a test that changes it changes both ends.
#pragma once

#include <cstdint>

inline constexpr const char* kZoneKeySeedRegKey = "Software\\tolclient\\net";
inline constexpr const char* kZoneKeyStateValue = "ZoneKeyState";
inline constexpr const char* kZoneKeyMultiplierValue = "ZoneKeyMultiplier";
inline constexpr const char* kZoneKeyIncrementValue = "ZoneKeyIncrement";

inline constexpr uint32_t kDefaultZoneKeyState = 0x0A3B5C7Du;
inline constexpr uint32_t kDefaultZoneKeyMultiplier = 0x000343FDu;
inline constexpr uint32_t kDefaultZoneKeyIncrement = 0x00269EC3u;

struct ZoneKeySeed {
    uint32_t state = kDefaultZoneKeyState;
    uint32_t multiplier = kDefaultZoneKeyMultiplier;
    uint32_t increment = kDefaultZoneKeyIncrement;
};

// The setting, read each call.
ZoneKeySeed ReadZoneKeySeed();

// Seeds the packet-id key generator (when it exists): with the zone server's
// values after a connect to a zone server, with (0, 0, 0) for the account and
// character servers, whose ids leave unkeyed.
void SeedPacketKey(uint32_t state, uint32_t multiplier, uint32_t increment);
void SeedZonePacketKey();
