// The zone dispatch target's seeds: every bound handler has one, each is a stream the
// dispatcher frames whole into packets of the table's lengths, and none is longer than
// the target takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/zone_dispatch.h"
#include "tools/fuzz_seeds.h"

namespace {

// The target keeps the first 30000 bytes after the flag byte.
constexpr size_t kTargetCut = 30000;

struct Framed {
    bool whole = true;  // every byte belongs to a packet of a known id and its length
    std::vector<uint16_t> ids;
};

Framed Frame(const std::vector<uint8_t>& seed) {
    Framed f;
    size_t at = 1;
    while (at < seed.size()) {
        if (at + 2 > seed.size()) return f.whole = false, f;
        const uint16_t id = static_cast<uint16_t>(seed[at] | seed[at + 1] << 8);
        const ZoneDispatchEntry* e = FindZoneDispatchEntry(id);
        if (!e) return f.whole = false, f;
        size_t length = e->length;
        if (e->variable) {
            if (at + 4 > seed.size()) return f.whole = false, f;
            length = static_cast<size_t>(seed[at + 2] | seed[at + 3] << 8);
            if (length < e->length) return f.whole = false, f;
        }
        if (at + length > seed.size()) return f.whole = false, f;
        f.ids.push_back(id);
        at += length;
    }
    return f;
}

std::map<std::string, std::vector<uint8_t>> SeedsByName() {
    std::map<std::string, std::vector<uint8_t>> out;
    for (const tol::tools::FuzzSeed& s : tol::tools::ZoneDispatchSeeds()) out[s.name] = s.bytes;
    return out;
}

TEST(ZoneDispatchSeeds, EveryBoundHandlerHasASeedOfItsOwnPackets) {
    const auto seeds = SeedsByName();
    for (const ZoneDispatchEntry& e : ZoneDispatchTable()) {
        if (e.kind != ZoneIdKind::Handler || !e.handler) continue;
        char name[96];
        std::snprintf(name, sizeof name, "handler_%04x_%s", e.id, e.name);
        const auto it = seeds.find(name);
        ASSERT_NE(it, seeds.end()) << name;
        const Framed f = Frame(it->second);
        ASSERT_TRUE(f.whole) << name;
        ASSERT_FALSE(f.ids.empty()) << name;
        // The walk holds the handler's packets and the few that set a played client up.
        std::set<uint16_t> ids(f.ids.begin(), f.ids.end());
        EXPECT_GT(std::count(f.ids.begin(), f.ids.end(), e.id), 3) << name;
        EXPECT_EQ(f.ids.front(), e.id) << name;
        EXPECT_LE(ids.size(), 8u) << name;
    }
}

TEST(ZoneDispatchSeeds, EverySeedIsFramedWholeAndWithinTheTargetsCut) {
    for (const auto& [name, bytes] : SeedsByName()) {
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_LE(bytes.size() - 1, kTargetCut) << name;
        // The dispatcher's own cases frame a raw, unknown or cut packet on purpose.
        if (name == "raw_four_bytes" || name == "unknown_id_then_a_packet" || name == "half_packet") continue;
        EXPECT_TRUE(Frame(bytes).whole) << name;
    }
}

// A map server change connects anew and drops the rest of the stream: in the streams
// that carry every handler's first packets under a service, it comes only at the end,
// and together they still carry every bound id under each of their flags.
TEST(ZoneDispatchSeeds, TheServiceStreamsEndWithTheServerChangeAndCarryEveryId) {
    std::map<uint8_t, std::set<uint16_t>> carried;
    for (const auto& [name, bytes] : SeedsByName()) {
        if (name.rfind("flags_", 0) != 0) continue;
        const Framed f = Frame(bytes);
        ASSERT_TRUE(f.whole) << name;
        const auto change = std::find(f.ids.begin(), f.ids.end(), 0x0092);
        EXPECT_TRUE(std::all_of(change, f.ids.end(), [](uint16_t id) { return id == 0x0092; })) << name;
        carried[bytes[0]].insert(f.ids.begin(), f.ids.end());
    }
    ASSERT_FALSE(carried.empty());
    for (const auto& [flags, ids] : carried)
        for (const ZoneDispatchEntry& e : ZoneDispatchTable())
            if (e.kind == ZoneIdKind::Handler && e.handler) {
                EXPECT_TRUE(ids.count(e.id)) << int(flags) << " " << e.name;
            }
}

// The target is built twice, with the windows closed and with them open: each seed goes
// to the half its flags' service type sends it to (20 and more: the windows open), none
// is lost or doubled, and every bound handler has seeds in both halves.
TEST(ZoneDispatchSeeds, EachSeedGoesToTheHalfItsFlagsName) {
    const tol::tools::FuzzSeedMap all = tol::tools::FuzzSeeds();
    ASSERT_TRUE(all.count("zone_dispatch"));
    ASSERT_TRUE(all.count("zone_dispatch_windows"));
    std::map<std::string, std::vector<uint8_t>> split;
    for (const auto& [target, open] : {std::pair{"zone_dispatch", false}, std::pair{"zone_dispatch_windows", true}})
        for (const tol::tools::FuzzSeed& s : all.at(target)) {
            ASSERT_FALSE(s.bytes.empty()) << s.name;
            EXPECT_EQ(((s.bytes[0] >> 1) & 31) >= 20, open) << target << " " << s.name;
            EXPECT_TRUE(split.emplace(s.name, s.bytes).second) << s.name;
        }
    EXPECT_EQ(split, SeedsByName());
    const auto in = [&](const char* target, const std::string& name) {
        for (const tol::tools::FuzzSeed& s : all.at(target))
            if (s.name == name) return true;
        return false;
    };
    // A few by name: the seeds of the windows open in theirs, the plain ones in the other.
    EXPECT_TRUE(in("zone_dispatch_windows", "bytes_open_0240_Zc_MailHeaders"));
    EXPECT_TRUE(in("zone_dispatch_windows", "every_actor_vanishes_windows_open"));
    EXPECT_TRUE(in("zone_dispatch_windows", "flags_40_part_0"));
    EXPECT_TRUE(in("zone_dispatch_windows", "aimed_whispers"));
    EXPECT_TRUE(in("zone_dispatch", "bytes_0240_Zc_MailHeaders"));
    EXPECT_TRUE(in("zone_dispatch", "single_00d6_Zc_ChatRoomMade"));
    EXPECT_TRUE(in("zone_dispatch", "flags_38_part_0"));
    EXPECT_TRUE(in("zone_dispatch", "aimed_whispers_no_windows"));
    for (const ZoneDispatchEntry& e : ZoneDispatchTable()) {
        if (e.kind != ZoneIdKind::Handler || !e.handler) continue;
        char name[96];
        std::snprintf(name, sizeof name, "handler_%04x_%s", e.id, e.name);
        EXPECT_TRUE(in("zone_dispatch", name)) << name;
        std::snprintf(name, sizeof name, "windows_open_%04x_%s", e.id, e.name);
        EXPECT_TRUE(in("zone_dispatch_windows", name)) << name;
    }
}

}  // namespace
