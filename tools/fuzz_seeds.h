// The seed inputs of the fuzz targets, made with the fixture writers: a few valid
// files of each format in the layout the target takes (some targets put a mode byte
// or a length record in front), and the edge cases the tests use (counts that lie,
// empty images, files cut short). A run starts from these instead of from nothing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tol::tools {

struct FuzzSeed {
    std::string name;  // says what the seed holds; the seed's file name
    std::vector<uint8_t> bytes;
};

// By target name (the name of its file in fuzz/ without ".cpp").
using FuzzSeedMap = std::map<std::string, std::vector<FuzzSeed>>;

FuzzSeedMap FuzzSeeds();

// The ids of the actors and objects of the world every input of the zone dispatch
// target starts in, which its seeds and dictionary name.
struct ZoneFuzzWorld {
    static constexpr uint32_t kPlayer = 2000, kPc = 2001, kMonster = 2002, kNpc = 2003, kPet = 2004, kHomun = 2005,
                              kMerc = 2006, kGroundItem = 3001, kSkillUnit = 4001;
};

// The zone dispatch target's seeds (tools/fuzz_seeds_zone.cpp): a flag byte, then a
// stream of zone packets.
std::vector<FuzzSeed> ZoneDispatchSeeds();

// Whether a seed of the zone dispatch target asks for the windows open (its flags'
// service type is 20 or more): such a seed is fuzz_zone_dispatch_windows's, which opens
// them for every input, and the others fuzz_zone_dispatch's, which never does.
bool ZoneSeedOpensWindows(const FuzzSeed& seed);

// Writes <folder>/<target>/<seed name> for each target, replacing what the target's
// folder held; false when a file could not be written.
bool WriteFuzzSeeds(const std::string& folder, const FuzzSeedMap& seeds);

}  // namespace tol::tools
