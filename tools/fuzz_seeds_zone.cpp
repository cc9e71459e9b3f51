// The zone dispatch target's seeds: a flag byte, then a stream of zone packets. A few
// streams walk the dispatcher's own cases; one stream per bound id walks its handler.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/zone_dispatch.h"
#include "net/packet_len_map.h"
#include "tools/fuzz_seeds.h"
#include "tools/item_packets.h"
#include "tools/zone_packet_writer.h"

namespace tol::tools {

namespace {

using Bytes = std::vector<uint8_t>;
using W = ZoneFuzzWorld;

// The flags of service 0 with the windows open that some handlers fill only when open:
// the seeds that carry them are the windows' half's (ZoneSeedOpensWindows).
constexpr uint8_t kWindowsOpen = 2 * 20;

// A stream stays below the target's cut (30000 bytes) so no packet of it is lost.
constexpr size_t kStreamLimit = 24000;

Bytes Packet(uint16_t id, std::initializer_list<uint8_t> fields = {}) {
    const auto [kind, length] = g_packetLenMap.Find(id);
    Bytes p(static_cast<size_t>(length), 0);
    p[0] = static_cast<uint8_t>(id);
    p[1] = static_cast<uint8_t>(id >> 8);
    if (kind != 1) {
        p[2] = static_cast<uint8_t>(p.size());
        p[3] = static_cast<uint8_t>(p.size() >> 8);
    }
    std::copy(fields.begin(), fields.end(), p.begin() + (kind == 1 ? 2 : 4));
    return p;
}

Bytes Stream(uint8_t flags, std::initializer_list<Bytes> packets) {
    Bytes out{flags};
    for (const Bytes& p : packets) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The actor of the target's world that a handler's name is about, for its first field.
uint32_t ActorOfName(const char* name) {
    struct Named {
        const char* word;
        uint32_t aid;
    };
    constexpr Named kActors[] = {{"GroundItem", W::kGroundItem},
                                 {"Item", W::kGroundItem},
                                 {"SkillUnit", W::kSkillUnit},
                                 {"Unit", W::kSkillUnit},
                                 {"Trap", W::kSkillUnit},
                                 {"Homun", W::kHomun},
                                 {"Merc", W::kMerc},
                                 {"Pet", W::kPet},
                                 {"Npc", W::kNpc},
                                 {"Own", W::kPlayer},
                                 {"Player", W::kPlayer},
                                 {"Monster", W::kMonster}};
    for (const Named& n : kActors)
        if (std::strstr(name, n.word)) return n.aid;
    return W::kPc;
}

// What the server has told a client that has played a while, so the handlers that act
// on a party, a friend, a chat room, a quest or an item find one: items carried and
// worn, a party and a friend list naming the player ("Me") and the player character
// ("Pal"), a chat room on the player character, a quest, and a map where players fight.
Bytes Prelude() {
    Bytes out;
    const auto add = [&](const std::vector<uint8_t>& p) { out.insert(out.end(), p.begin(), p.end()); };
    ItemRecord potion;
    potion.index = 2;
    potion.itemId = 501;
    potion.count = 5;
    ItemRecord apple = potion;
    apple.index = 3;
    apple.itemId = 512;
    apple.type = 2;
    ItemRecord knife;
    knife.index = 4;
    knife.itemId = 1201;
    knife.type = 4;
    knife.location = 2;
    knife.wearState = 2;
    ItemRecord card = potion;
    card.index = 6;
    card.itemId = 4001;
    card.type = 6;
    ItemRecord cap = knife;
    cap.index = 5;
    cap.itemId = 2220;
    cap.type = 5;
    cap.location = 256;
    cap.wearState = 0;
    add(ItemListPacket(0x00a3, ItemRecordFormat::A, {potion, apple, card}));
    add(ItemListPacket(0x00a4, ItemRecordFormat::D, {knife, cap}));
    ZonePacket party(0x00fb, 28 + 2 * 46, true);
    party.Bytes(4, "Team");
    party.U32(28, W::kPlayer).Bytes(32, "Me").Bytes(56, "prontera.gat").U8(72, 0).U8(73, 0);
    party.U32(74, W::kPc).Bytes(78, "Pal").Bytes(102, "prontera.gat").U8(118, 1).U8(119, 0);
    add(party.bytes());
    ZonePacket friends(0x0201, 4 + 32, true);
    friends.U32(4, W::kPc).U32(8, 1).Bytes(12, "Pal");
    add(friends.bytes());
    ZonePacket room(0x00d7, 17, true);
    room.U32(4, W::kPc).U32(8, 7).U16(12, 20).U16(14, 2).U8(16, 1).Bytes(17, std::string_view("room\0", 5));
    add(room.bytes());
    add(ZonePacket(0x02b3, 107).U32(2, 1).U8(6, 1).bytes());
    add(ZonePacket(0x0199, 4).U16(2, 1).bytes());
    return out;
}

constexpr uint32_t kWorldIds[] = {W::kPlayer, W::kPc,   W::kMonster,    W::kNpc,      W::kPet,
                                  W::kHomun,  W::kMerc, W::kGroundItem, W::kSkillUnit};

// A bound id's packet at its least length (a variable one with room for a body of a
// few records), the first field naming the actor of the handler's name and every other
// byte 0 (fill 0), 1 (fill 1), or 1 with the second field naming another actor, a
// source and a target (fill 2).
Bytes HandlerPacket(const ZoneDispatchEntry& e, int fill) {
    const size_t header = e.variable ? 4 : 2;
    const size_t size = static_cast<size_t>(e.length) + (e.variable ? 32 : 0);
    const uint32_t aid = ActorOfName(e.name);
    const uint32_t other = aid == W::kMonster ? W::kPlayer : W::kMonster;
    const auto put = [&](Bytes& p, size_t at, uint32_t v) {
        for (size_t i = 0; i < 4 && at + i < size; ++i) p[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    Bytes p(size, fill == 0 ? 0 : 1);
    p[0] = static_cast<uint8_t>(e.id);
    p[1] = static_cast<uint8_t>(e.id >> 8);
    if (e.variable) {
        p[2] = static_cast<uint8_t>(size);
        p[3] = static_cast<uint8_t>(size >> 8);
    }
    put(p, header, aid);
    if (fill == 2) put(p, header + 4, other);
    return p;
}

Bytes HandlerFirstPackets(const ZoneDispatchEntry& e) {
    Bytes out;
    for (int fill = 0; fill < 3; ++fill) {
        const Bytes p = HandlerPacket(e, fill);
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// One bound id's walk: its packet in the three fills, then each with one of the first
// fields set in turn to the small numbers that kinds, results and indices take. A
// handler's switch over a kind or a result is walked in one input.
std::vector<uint8_t> HandlerWalk(const ZoneDispatchEntry& e, uint8_t flags) {
    const size_t header = e.variable ? 4 : 2;
    const size_t size = static_cast<size_t>(e.length) + (e.variable ? 32 : 0);
    static constexpr uint8_t kValues[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  11,  12, 13,
                                          14, 15, 16, 17, 18, 19, 20, 32, 55, 64, 100, 128, 255};
    const auto base = [&](int fill) { return HandlerPacket(e, fill); };
    Bytes out{flags};
    const auto add = [&](const Bytes& p) {
        if (out.size() + p.size() > kStreamLimit) return false;
        out.insert(out.end(), p.begin(), p.end());
        return true;
    };
    for (int kind = 0; kind < 3; ++kind) add(base(kind));
    // The first and the second field naming each actor of the world in turn.
    for (const size_t field : {0, 4})
        for (const uint32_t id : kWorldIds) {
            Bytes p = base(1);
            for (size_t i = 0; i < 4 && header + field + i < size; ++i)
                p[header + field + i] = static_cast<uint8_t>(id >> (8 * i));
            add(p);
        }
    // A variable packet also with a body long enough for several records of any list.
    if (e.variable)
        for (int kind = 1; kind < 3; ++kind) {
            Bytes p = base(kind);
            p.resize(size + 200, 1);
            p[2] = static_cast<uint8_t>(p.size());
            p[3] = static_cast<uint8_t>(p.size() >> 8);
            add(p);
        }
    // The first fields' walk once without and then with what a client that has played
    // a while holds.
    const Bytes prelude = Prelude();
    // The first two fields, where a kind or a status variable mostly sits, walk up to
    // 63.
    uint8_t wide[64 + 3];
    for (uint8_t v = 0; v < 64; ++v) wide[v] = v;
    wide[64] = 100;
    wide[65] = 128;
    wide[66] = 255;
    for (const size_t field : {0, 4})
        for (int kind = 0; kind < 3; ++kind) {
            const size_t at = header + field;
            if (at >= size) continue;
            for (const uint8_t v : wide) {
                Bytes p = base(kind);
                p[at] = v;
                if (at + 1 < size) p[at + 1] = 0;
                if (!add(p)) return out;
            }
        }
    if (!add(prelude)) return out;
    for (int kind = 0; kind < 3; ++kind) add(base(kind));
    for (const size_t field : {0, 4, 2, 6, 1, 5, 8, 10, 12})
        for (int kind = 0; kind < 3; ++kind) {
            const size_t at = header + field;
            if (at >= size) continue;
            for (const uint8_t v : kValues) {
                Bytes p = base(kind);
                p[at] = v;
                if (at + 1 < size && field % 2 == 0) p[at + 1] = 0;
                if (!add(p)) return out;
            }
        }
    return out;
}

// One bound id's byte walk, after the flags and the packets it is given, up to a budget
// of bytes: the places just behind a kind byte name each actor of the world, the
// places of a name hold the player's and the party member's, and each byte of the
// packet in turn takes the kinds, results and flags a handler's switch tests. Values
// go before places, so a long packet keeps the small values at every place.
Bytes HandlerByteWalk(const ZoneDispatchEntry& e, uint8_t flags, const Bytes& prelude, size_t budget) {
    const size_t header = e.variable ? 4 : 2;
    const size_t size = static_cast<size_t>(e.length) + (e.variable ? 32 : 0);
    const size_t end = std::min<size_t>(size, header + 64);
    Bytes out{flags};
    out.insert(out.end(), prelude.begin(), prelude.end());
    const auto add = [&](const Bytes& p) {
        if (out.size() + p.size() > budget) return false;
        out.insert(out.end(), p.begin(), p.end());
        return true;
    };
    for (size_t at = header + 1; at < std::min(end, header + 12); ++at) {
        if ((at - header) % 4 == 0) continue;
        for (const uint32_t id : kWorldIds) {
            Bytes p = HandlerPacket(e, 0);
            for (size_t i = 0; i < 4 && at + i < size; ++i) p[at + i] = static_cast<uint8_t>(id >> (8 * i));
            if (!add(p)) return out;
        }
    }
    // The names the handlers compare: the player's and the party member's.
    for (const std::string_view name : {std::string_view("Me\0", 3), std::string_view("Pal\0", 4)})
        for (size_t at = header; at + name.size() <= std::min(size, header + 40); ++at) {
            Bytes p = HandlerPacket(e, 0);
            std::copy(name.begin(), name.end(), p.begin() + static_cast<std::ptrdiff_t>(at));
            if (!add(p)) return out;
        }
    static constexpr uint8_t kValues[] = {1, 2, 3, 4, 5, 10, 11, 20, 21, 22, 30, 40, 6, 7, 8, 9, 100, 255};
    for (const uint8_t v : kValues)
        for (size_t at = header; at < end; ++at) {
            Bytes p = HandlerPacket(e, 0);
            p[at] = v;
            if (!add(p)) return out;
        }
    return out;
}

// Skills the client shows with a motion, an effect or a sound of their own, and a few
// it treats apart.
constexpr uint16_t kShownSkills[] = {
    1,    6,    7,    8,    9,    12,   16,   18,   21,   28,   29,   30,   31,   32,   33,   34,   35,   45,   47,
    50,   53,   54,   57,   60,   61,   62,   66,   67,   68,   70,   71,   72,   73,   74,   75,   76,   78,   79,
    81,   83,   85,   88,   89,   108,  110,  111,  112,  113,  114,  124,  131,  138,  139,  141,  142,  155,  157,
    162,  163,  164,  165,  166,  167,  168,  169,  173,  175,  193,  196,  201,  205,  211,  214,  215,  216,  217,
    218,  231,  234,  235,  236,  237,  244,  249,  252,  255,  256,  257,  258,  261,  262,  263,  268,  269,  270,
    272,  273,  276,  277,  280,  281,  282,  283,  289,  306,  307,  308,  309,  310,  311,  312,  313,  318,  320,
    321,  322,  326,  327,  328,  329,  330,  334,  335,  342,  343,  349,  350,  355,  356,  357,  359,  360,  361,
    362,  364,  366,  369,  371,  373,  374,  375,  378,  380,  383,  384,  387,  389,  390,  395,  396,  401,  402,
    403,  406,  408,  411,  413,  420,  425,  426,  428,  429,  430,  431,  434,  444,  445,  446,  447,  448,  449,
    450,  451,  452,  453,  454,  455,  456,  457,  458,  459,  460,  461,  462,  463,  464,  465,  470,  471,  472,
    475,  476,  478,  479,  482,  487,  488,  489,  490,  493,  494,  500,  504,  505,  506,  508,  513,  516,  517,
    527,  536,  539,  541,  555,  572,  573,  574,  575,  578,  689,  690,  692,  693,  694,  695,  698,  1002, 1005,
    1008, 1010, 1011, 1013, 1015, 1017, 1018, 1019, 2001, 2003, 2009, 2011, 2013, 2014, 2015, 2016, 2017, 2019, 2020,
    2021, 2026, 2027, 2028, 2029, 2032, 2035, 2036, 2039, 2041, 2042, 2043, 2045, 2046, 2047, 2048, 2050, 2051, 2052,
    2053, 2054, 2057, 2201, 2204, 2205, 2206, 2207, 2209, 2230, 2240, 2241, 2259, 2262, 2263, 2264, 2265, 2267, 2268,
    2269, 2273, 2274, 2275, 2285, 2286, 2287, 2289, 2290, 2291, 2292, 2293, 2294, 2295, 2296, 2297, 2298, 2301, 2302,
    2303, 2304, 2311, 2313, 2315, 2317, 2318, 2325, 2327, 2328, 2329, 2333, 2334, 2335, 2337, 2338, 2341, 2342, 2345,
    2346, 2347, 2348, 2350, 2351, 2352, 2381, 2382, 2383, 2417, 2420, 2421, 2422, 2423, 2424, 2425, 2427, 2428, 2430,
    2431, 2432, 2433, 2434, 2445, 2446, 2449, 2450, 2451, 2455, 2461, 2464, 2476, 2477, 2478, 2480, 2481, 2482, 2483,
    2492, 2493, 2494, 2495, 2496, 2497, 2515, 2517, 2518, 8001, 8002, 8004, 8005, 8006, 8008, 8010, 8011, 8016, 8026,
    8039, 8204, 8206, 8219, 8220, 8222, 8238, 8239, 8240};

// Every shown skill used, cast and put on the ground, by the player character on the
// monster and by the monster on the player, in the layouts of those packets.
std::vector<FuzzSeed> SkillSeeds() {
    Bytes used{0}, cast{0}, ground{0};
    const auto add = [](Bytes& out, const ZonePacket& p) { out.insert(out.end(), p.bytes().begin(), p.bytes().end()); };
    for (const uint16_t skill : kShownSkills)
        for (const bool byMonster : {false, true}) {
            const uint32_t user = byMonster ? W::kMonster : W::kPc, target = byMonster ? W::kPlayer : W::kMonster;
            add(used, ZonePacket(0x011a, 15).U16(2, skill).U16(4, 5).U32(6, target).U32(10, user).U8(14, 1));
            add(cast, ZonePacket(0x013e, 24)
                          .U32(2, user)
                          .U32(6, target)
                          .U16(10, 21)
                          .U16(12, 21)
                          .U16(14, skill)
                          .U32(20, 1500));
            if (!byMonster)
                add(ground, ZonePacket(0x0117, 18).U16(2, skill).U32(4, user).U16(8, 3).U16(10, 22).U16(12, 22));
        }
    // The player's own uses, which the chat reports.
    for (const uint16_t skill : kShownSkills)
        add(used, ZonePacket(0x011a, 15).U16(2, skill).U16(4, 1).U32(6, W::kMonster).U32(10, W::kPlayer).U8(14, 1));
    // Uses whose user or target is out of sight, those aimed at a skill unit, and the
    // player's own giving up of the homunculus.
    Bytes unseen{0};
    for (const uint16_t skill : kShownSkills)
        for (const auto& [user, target] : {std::pair{9999u, 7777u}, std::pair{W::kPc, 7777u}, std::pair{9999u, W::kPc}})
            add(unseen, ZonePacket(0x011a, 15).U16(2, skill).U16(4, 5).U32(6, target).U32(10, user).U8(14, 1));
    for (const uint16_t skill : {124, 131, 244, 9, 249, 8220})
        for (const uint32_t user : {W::kPc, W::kPlayer, W::kMonster})
            add(unseen, ZonePacket(0x011a, 15).U16(2, skill).U16(4, 0).U32(6, W::kSkillUnit).U32(10, user).U8(14, 1));
    return {
        {"skills_used", used}, {"skills_cast", cast}, {"skills_on_the_ground", ground}, {"skills_used_unseen", unseen}};
}

// Each actor of the world leaving the sight in each way; the player's and another's
// ranks on a map where players fight.
std::vector<FuzzSeed> WorldSeeds() {
    Bytes vanish{0}, ranks{0};
    const auto add = [](Bytes& out, const ZonePacket& p) { out.insert(out.end(), p.bytes().begin(), p.bytes().end()); };
    for (const uint8_t type : {1, 2, 3, 4, 0})
        for (const uint32_t id : kWorldIds) add(vanish, ZonePacket(0x0080, 7).U32(2, id).U8(6, type));
    // The same with the windows open: the messenger hears of each, and the player's aim
    // at the monster is forgotten.
    Bytes vanishOpen = vanish;
    vanishOpen[0] = kWindowsOpen;
    add(ranks, ZonePacket(0x0199, 4).U16(2, 1));
    for (const uint32_t id : {W::kPlayer, W::kPc})
        for (const int rank : {20, 1, 5, 11, 1, 30})
            add(ranks, ZonePacket(0x019a, 14).U32(2, id).U32(6, static_cast<uint32_t>(rank)).U32(10, 40));
    return {{"every_actor_vanishes", vanish}, {"every_actor_vanishes_windows_open", vanishOpen}, {"pvp_ranks", ranks}};
}

const Bytes& BytesOf(const Bytes& p) { return p; }
const Bytes& BytesOf(const ZonePacket& p) { return p.bytes(); }

// An actor walking into sight in one of the walking entry's layouts (0x02ec has no name).
ZonePacket WalkingEntry(uint16_t id, uint32_t who, int job, int type, const char* name) {
    const bool variable = id != 0x02ec;
    ZonePacket p(id, id == 0x02ec ? 67 : id == 0x0856 ? 71 : 69, variable);
    p.U8(4, static_cast<uint32_t>(type))
        .U32(5, who)
        .U16(9, 150)
        .U16(19, static_cast<uint32_t>(job))
        .U32(29, 1000)
        .MoveData(57, 20, 20, 24, 23, 8, 8)
        .U16(65, 12);
    if (variable && *name) p.Bytes(69, name);
    return p;
}

// Streams aimed at the branches that need one packet's fields to agree with the world
// or with each other (the player's id beside a kind, a switch over numbers above a
// byte, a sequence that crosses a limit), which no single-field walk gives.
std::vector<FuzzSeed> AimedSeeds() {
    std::vector<FuzzSeed> out;
    const auto stream = [&](const char* name, uint8_t flags, auto&& fill) {
        Bytes bytes{flags};
        const auto add = [&](const auto& p) {
            const Bytes& b = BytesOf(p);
            bytes.insert(bytes.end(), b.begin(), b.end());
        };
        fill(add);
        out.push_back({std::string("aimed_") + name, bytes});
    };
    const Bytes prelude = Prelude();
    const auto withPrelude = [&](const char* name, uint8_t flags, auto&& fill) {
        stream(name, flags, fill);
        Bytes& bytes = out.back().bytes;
        bytes.insert(bytes.begin() + 1, prelude.begin(), prelude.end());
    };
    stream("experience", 0, [](auto&& add) {
        for (const uint32_t id : {W::kPlayer, W::kPc})
            for (const int kind : {1, 2, 3})
                for (const int colour : {0, 1})
                    for (const int32_t amount : {120, -40})
                        add(ZonePacket(0x07f6, 14)
                                .U32(2, id)
                                .U32(6, static_cast<uint32_t>(amount))
                                .U16(10, static_cast<uint32_t>(kind))
                                .U16(12, static_cast<uint32_t>(colour)));
    });
    stream("number_effects", 0, [](auto&& add) {
        for (const uint32_t id : {W::kPlayer, W::kPc, W::kMonster, 9999u})
            for (const int effect : {331, 332, 657, 658, 659, 660, 661, 662, 663, 664, 7, 0})
                add(ZonePacket(0x0284, 14).U32(2, id).U32(6, static_cast<uint32_t>(effect)).U32(10, 25));
    });
    for (const uint8_t flags : {uint8_t{0}, uint8_t{2 * 6}})
        stream(flags ? "play_time_voucher" : "play_time", flags, [](auto&& add) {
            for (const uint32_t kind : {100u, 200u, 300u, 5u}) add(ZonePacket(0x01c2, 10).U32(2, kind).U32(6, 3725));
        });
    stream("monster_details", 0, [](auto&& add) {
        for (const int monster : {1002, 1285, 1286, 1287, 1829, 1830})
            add(ZonePacket(0x018c, 29).U16(2, static_cast<uint32_t>(monster)).U16(4, 5).U32(6, 100));
    });
    // The refusal that names the player's job: each job it tells apart in turn.
    stream("jobs_refused", 0, [](auto&& add) {
        for (const int job : {12, 4013, 4035, 4059, 4065, 4101, 24, 25, 7}) {
            add(ZonePacket(0x01d7, 11).U32(2, W::kPlayer).U8(6, 0).U32(7, static_cast<uint32_t>(job)));
            for (const int reason : {3, 0, 1, 2, 4}) add(ZonePacket(0x013b, 4).U16(2, static_cast<uint32_t>(reason)));
        }
    });
    withPrelude("party_and_gear", 0, [](auto&& add) {
        for (const int location : {2, 256, 32, 16, 0}) {
            add(ZonePacket(0x02bb, 8).U16(2, static_cast<uint32_t>(location)).U32(4, W::kPlayer));
            add(ZonePacket(0x02bb, 8).U16(2, static_cast<uint32_t>(location)).U32(4, W::kPc));
        }
        add(ZonePacket(0x017d, 7).U16(2, 5).U16(4, 6).U8(6, 0));
        add(ZonePacket(0x017d, 7).U16(2, 5).U16(4, 6).U8(6, 1));
        add(ZonePacket(0x017d, 7).U16(2, 9).U16(4, 6).U8(6, 0));
        for (const auto& [before, after] :
             {std::pair{W::kPlayer, W::kPc}, std::pair{W::kPc, W::kPlayer}, std::pair{W::kPlayer, 9999u}})
            add(ZonePacket(0x07fc, 10).U32(2, before).U32(6, after));
        for (const int kind : {2, 0}) add(ZonePacket(0x0105, 31).U32(2, W::kPc).Bytes(6, "Pal").U8(30, kind));
        add(ZonePacket(0x0105, 31).U32(2, W::kPlayer).Bytes(6, "Me").U8(30, 1));
    });
    // Whispers from a friend, a stranger, a name like a friend's, the player and one
    // blocked, with the windows, the chat log and the automatic answer on.
    withPrelude("whispers", kWindowsOpen, [](auto&& add) {
        ZonePacket blocked(0x00d4, 4 + 24, true);
        blocked.Bytes(4, "Pest");
        add(blocked);
        for (const char* sender : {"Pal", "Stranger", "PaI", "Me", "Pest", "Stranger"}) {
            ZonePacket p(0x0097, 28, true);
            p.Bytes(4, sender).Bytes(28, std::string_view("hello\0", 6));
            add(p);
        }
        // The answers to the automatic replies the whispers sent.
        for (const int result : {0, 1, 2, 3, 4, 0}) add(ZonePacket(0x0098, 3).U8(2, static_cast<uint32_t>(result)));
    });
    withPrelude("whispers_no_windows", 0, [](auto&& add) {
        for (const char* sender : {"Pal", "Stranger", "Me"}) {
            ZonePacket p(0x0097, 28, true);
            p.Bytes(4, sender).Bytes(28, std::string_view("hi\0", 3));
            add(p);
        }
    });
    // Each speaker's lines in and out of the chat room, with the chat log on.
    withPrelude("chat_lines", kWindowsOpen, [](auto&& add) {
        for (const uint32_t speaker : {W::kPc, W::kPlayer, W::kMonster, 77u}) {
            ZonePacket chat(0x008d, 8, true);
            chat.U32(4, speaker).Bytes(8, std::string_view("Pal : hi\0", 9));
            add(chat);
            ZonePacket team(0x02dc, 32, true);
            team.U32(4, speaker).Bytes(8, "Pal").Bytes(32, std::string_view("go\0", 3));
            add(team);
        }
    });
    stream("pet_values", 0, [](auto&& add) {
        for (const int kind : {0, 1, 2, 3, 4, 5, 6})
            for (const int32_t value : {0, 50, 10013})
                for (const uint32_t id : {W::kPet, W::kMonster})
                    add(ZonePacket(0x01a4, 11).U8(2, kind).U32(3, id).U32(7, static_cast<uint32_t>(value)));
    });
    // The player's values crossing the weight limits both ways, health falling under a
    // quarter with a pet out, and the signed values. The pet's worry at low health is
    // drawn at random from the input's hash: four inputs that differ only in their tail.
    constexpr const char* kPlayerValues[] = {"player_values", "player_values_1", "player_values_2", "player_values_3"};
    for (size_t tail = 0; tail < 4; ++tail)
        stream(kPlayerValues[tail], 0, [tail](auto&& add) {
            const auto var = [&](int v, int32_t value) {
                add(ZonePacket(0x00b0, 8).U16(2, static_cast<uint32_t>(v)).U32(4, static_cast<uint32_t>(value)));
            };
            var(25, 10000);
            for (const int32_t w : {4000, 6000, 9500, 9900, 6000, 1000}) var(24, w);
            var(25, 20000);
            var(25, 5000);
            var(6, 1000);
            for (int i = 0; i < 8; ++i) var(5, 100);
            var(5, 900);
            for (const int32_t v : {-30, 30, -2147483647 - 1}) var(4, v);
            for (const int32_t v : {-61, -10}) var(60, v);
            for (const int32_t v : {60, 40}) var(55, v);
            var(11, 10);
            var(0, 150);
            var(0, 150);
            for (int v = 26; v < 120; ++v) var(v, -5);
            for (size_t i = 0; i < tail; ++i) var(11, 10);
        });
    // Casts by the player, by a party member on the ground and by the monster, of the
    // skills the cast treats apart, and the newer layout that hides the notice.
    withPrelude("casts", 0, [](auto&& add) {
        for (const int skill : {57, 62, 2032, 2206, 2304, 2464, 490, 2259, 261, 1015, 268, 401, 334, 193, 28})
            for (const auto& [user, target] :
                 {std::pair{W::kPlayer, W::kMonster}, std::pair{W::kPc, 0u}, std::pair{W::kMonster, W::kPlayer},
                  std::pair{W::kPc, W::kHomun}, std::pair{W::kPc, W::kPc}})
                for (const uint16_t id : {uint16_t{0x013e}, uint16_t{0x07fb}})
                    add(ZonePacket(id, id == 0x07fb ? 25 : 24)
                            .U32(2, user)
                            .U32(6, target)
                            .U16(10, 22)
                            .U16(12, 22)
                            .U16(14, static_cast<uint32_t>(skill))
                            .U32(16, 3)
                            .U32(20, 800)
                            .U8(id == 0x07fb ? 24 : 23, id == 0x07fb ? 1 : 0));
    });
    // Casts of a skill aimed with the shift key and of one that is not, on the companions
    // (a homunculus by its job, a mercenary by its kind), on the caster itself and with
    // no cast time, off and then on a map where players fight.
    withPrelude("casts_on_companions", 0, [](auto&& add) {
        constexpr uint32_t kHomunculus = 6101, kMercenary = 6102;
        add(StandingActor(kHomunculus, 6020, 21, 22));
        add(WalkingEntry(0x07f7, kMercenary, 6017, 9, "Merc"));
        for (const int kind : {0, 1}) {
            if (kind) add(ZonePacket(0x0199, 4).U16(2, 1));
            for (const uint32_t user : {W::kPc, W::kPlayer, W::kMonster})
                for (const uint32_t target : {kHomunculus, kMercenary, W::kMonster, user})
                    for (const int skill : {28, 5, 490, 2259, 193})
                        for (const int32_t castTime : {900, 0})
                            add(ZonePacket(0x013e, 24)
                                    .U32(2, user)
                                    .U32(6, target)
                                    .U16(10, 21)
                                    .U16(12, 22)
                                    .U16(14, static_cast<uint32_t>(skill))
                                    .U32(20, static_cast<uint32_t>(castTime)));
        }
    });
    // Ranks on a map whose words (not its kind) make players fight: the player's rising
    // to the top, staying first, falling out of the top ten and back; others' ranks, then
    // again once each is concealed by another bit of its option.
    stream("pvp_ranks_by_words", 0, [](auto&& add) {
        ZonePacket words(0x02e7, 6 + 18, true);
        words.U16(4, 3).U8(6 + 17, 1);
        add(words);
        const auto rank = [&](uint32_t id, int value) {
            add(ZonePacket(0x019a, 14).U32(2, id).U32(6, static_cast<uint32_t>(value)).U32(10, 40));
        };
        for (const int value : {30, 1, 1, 4, 4, 25, 10, 11, 1}) rank(W::kPlayer, value);
        for (const int pass : {0, 1})
            for (const auto& [id, option] :
                 {std::pair{W::kPc, 2u}, std::pair{W::kMonster, 4u}, std::pair{W::kNpc, 64u}, std::pair{9999u, 2u}}) {
                if (pass) add(ZonePacket(0x0119, 13).U32(2, id).U16(10, option));
                for (const int value : {3, 15}) rank(id, value);
            }
    });
    // Levels gained by the player in each job whose effect differs, with and without
    // the pet out.
    withPrelude("levels_by_job", 0, [](auto&& add) {
        for (const int pass : {0, 1}) {
            if (pass) add(ZonePacket(0x0080, 7).U32(2, W::kPet).U8(6, 0));
            for (const int job : {23, 4045, 4051, 4047, 4008, 7}) {
                add(ZonePacket(0x01d7, 11).U32(2, W::kPlayer).U8(6, 0).U32(7, static_cast<uint32_t>(job)));
                add(ZonePacket(0x00b0, 8).U16(2, 11).U32(4, 50));
                add(ZonePacket(0x00b0, 8).U16(2, 55).U32(4, 51));
                add(ZonePacket(0x00b0, 8).U16(2, 55).U32(4, 10));
            }
        }
    });
    // The chat room on the player character joined with its members, one never titled,
    // the first again once its title is gone, and again once titled anew, with no member.
    withPrelude("chat_room_joined", 0, [](auto&& add) {
        for (const uint32_t room : {7u, 9u, 7u}) {
            ZonePacket p(0x00db, 8 + 2 * 28, true);
            p.U32(4, room).U32(8, 0).Bytes(12, "Pal").U32(36, 1).Bytes(40, "Me");
            add(p);
        }
        ZonePacket title(0x00d7, 17, true);
        title.U32(4, W::kPc).U32(8, 7).U16(12, 20).U16(14, 2).U8(16, 1).Bytes(17, std::string_view("room\0", 5));
        add(title);
        add(ZonePacket(0x00db, 8, true).U32(4, 7));
    });
    // A changed skill of the homunculus, of the mercenary (both ranges) and of the
    // player, before and after their lists name it.
    stream("skill_records_changed", 0, [](auto&& add) {
        const auto changes = [&] {
            for (const int skill : {8001, 8201, 8401, 5, 336})
                for (const int level : {1, 0})
                    add(ZonePacket(0x07e1, 15)
                            .U16(2, static_cast<uint32_t>(skill))
                            .U32(4, 1)
                            .U16(8, static_cast<uint32_t>(level))
                            .U16(10, 10)
                            .U16(12, 3)
                            .U8(14, 1));
        };
        changes();
        for (const auto& [id, skill] : {std::pair{uint16_t{0x0235}, 8001}, std::pair{uint16_t{0x029d}, 8201},
                                        std::pair{uint16_t{0x029d}, 8401}, std::pair{uint16_t{0x010f}, 5}}) {
            ZonePacket p(id, 4 + 37, true);
            p.U16(4, static_cast<uint32_t>(skill)).U32(6, 1).U16(10, 3);
            add(p);
        }
        changes();
    });
    // Actors whose leaving the sight frees their cell by their kind (a homunculus by its
    // job, a mercenary by its kind, job 565, a player) leaving in each way.
    stream("companions_vanish", kWindowsOpen, [](auto&& add) {
        for (const int type : {1, 2, 3, 4, 0}) {
            add(StandingActor(6201, 6001, 21, 22));
            add(WalkingEntry(0x07f7, 6202, 7, 9, "Merc"));
            add(StandingActor(6203, 565, 22, 22));
            add(StandingActor(6204, 4001, 22, 20));
            for (const uint32_t id : {6201u, 6202u, 6203u, 6204u})
                add(ZonePacket(0x0080, 7).U32(2, id).U8(6, static_cast<uint32_t>(type)));
        }
    });
    // The skill lists of the player, the homunculus and the mercenary with the skills
    // that allow an adoption and those that forbid it.
    stream("skill_lists", 0, [](auto&& add) {
        for (const uint16_t id : {uint16_t{0x010f}, uint16_t{0x0235}, uint16_t{0x029d}})
            for (const auto& skills :
                 {std::vector<int>{336, 28, 5}, std::vector<int>{336, 409}, std::vector<int>{8001, 8201, 410}}) {
                ZonePacket p(id, 4 + 37 * skills.size(), true);
                for (size_t i = 0; i < skills.size(); ++i)
                    p.U16(4 + 37 * i, static_cast<uint32_t>(skills[i])).U32(6 + 37 * i, 1).U16(10 + 37 * i, 3);
                add(p);
            }
    });
    stream("homunculus_events", 0, [](auto&& add) {
        for (const int kind : {0, 1, 2, 3, 4})
            for (const int32_t value : {0, 50})
                for (const uint32_t id : {W::kHomun, W::kMonster})
                    add(ZonePacket(0x0230, 12).U8(3, kind).U32(4, id).U32(8, static_cast<uint32_t>(value)));
    });
    withPrelude("take_off", 0, [](auto&& add) {
        for (const int location : {2, 256, 0x400, 0x2000, 0})
            for (const int result : {1, 0})
                add(ZonePacket(0x00ac, 7)
                        .U16(2, 4)
                        .U16(4, static_cast<uint32_t>(location))
                        .U8(6, static_cast<uint32_t>(result)));
    });
    // Spheres on each actor, kept and not, then again once the actors are concealed.
    stream("spheres", 0, [](auto&& add) {
        const auto spheres = [&] {
            for (const uint32_t id : {W::kPc, W::kPlayer, W::kMonster, 0u, 9999u})
                for (const int keep : {0, 1, 1}) {
                    add(ZonePacket(0x0440, 10).U32(2, id).U16(6, 3).U16(8, static_cast<uint32_t>(keep)));
                    add(ZonePacket(0x01d0, 8).U32(2, id).U16(6, 2));
                    add(ZonePacket(0x01e1, 8).U32(2, id).U16(6, 2));
                }
        };
        spheres();
        for (const uint32_t id : {W::kPc, W::kPlayer, W::kMonster}) add(ZonePacket(0x0119, 13).U32(2, id).U16(10, 6));
        spheres();
    });
    // A quest that hunts two monsters, then the counts of those, of another monster and
    // of a quest not held.
    stream("quest_hunts", 0, [](auto&& add) {
        add(ZonePacket(0x02b3, 107).U32(2, 7).U8(6, 1).U32(11, 0).U16(15, 2).U32(17, 1002).U32(47, 1031));
        ZonePacket counts(0x02b5, 6 + 4 * 12, true);
        const uint32_t rows[4][4] = {{7, 1002, 10, 3}, {7, 1031, 5, 1}, {7, 1099, 5, 1}, {8, 1002, 5, 1}};
        for (size_t i = 0; i < 4; ++i)
            counts.U32(6 + 12 * i, rows[i][0])
                .U32(10 + 12 * i, rows[i][1])
                .U16(14 + 12 * i, rows[i][2])
                .U16(16 + 12 * i, rows[i][3]);
        add(counts);
    });
    // A warp's status, then the same map twice: the second is a change in place.
    stream("same_map", 0, [](auto&& add) {
        for (int i = 0; i < 2; ++i) {
            add(StatusIconPacket(false, 200, W::kPlayer, true));
            add(ZonePacket(0x0091, 22).Bytes(2, "geffen.gat").U16(18, 20).U16(20, 20));
        }
    });
    // Actors walking into sight in each layout of the walking entry, of each job range
    // and object type, named or not, then the same again for the ones now known; with
    // the party that names the player character, whose marks follow its walk.
    withPrelude("walking_entries", 0, [](auto&& add) {
        uint32_t aid = 5001;
        std::vector<uint32_t> seen;
        const auto walk = [&](uint16_t id, uint32_t who, int job, int type, const char* name) {
            add(WalkingEntry(id, who, job, type, name));
        };
        for (const uint16_t id : {uint16_t{0x07f7}, uint16_t{0x02ec}, uint16_t{0x0856}})
            for (const int job : {7, 4001, 45, 1002, 3999, 4000, 6001, 6017, 46})
                for (const int type : {0, 5, 9}) {
                    walk(id, aid, job, type, type == 5 ? "" : "Walker");
                    seen.push_back(aid++);
                }
        for (const uint16_t id : {uint16_t{0x07f7}, uint16_t{0x0856}}) {
            for (const uint32_t who : {W::kPc, W::kMonster, W::kNpc, W::kPet, W::kHomun, W::kMerc})
                walk(id, who, 7, 0, "Pal");
            for (size_t i = 0; i < seen.size(); i += 5) walk(id, seen[i], 1002, 5, "Again");
        }
    });
    // Pets (a look of 100) walking into sight with and without an accessory and a guild,
    // the player's pet, one known and one new; then players of a guild on a map of guild
    // war, whose emblems show.
    withPrelude("walking_pets_and_emblems", 0, [](auto&& add) {
        for (const int war : {0, 1}) {
            if (war) add(ZonePacket(0x0199, 4).U16(2, 3));
            for (const uint32_t who : {W::kPet, W::kPc, static_cast<uint32_t>(6301 + war)})
                for (const int head : {100, 0})
                    for (const uint32_t accessory : {0u, 10013u})
                        for (const uint32_t guild : {0u, 5u})
                            add(WalkingEntry(0x07f7, who, who == W::kPet ? 1002 : 7, 0, "Pal")
                                    .U16(21, static_cast<uint32_t>(head))
                                    .U16(27, accessory)
                                    .U32(43, guild)
                                    .U16(47, 2));
        }
    });
    // Buys a vendor refused, of the item the player asked for and of one never asked.
    stream("vendor_refusals", 0, [](auto&& add) {
        for (const int index : {2, 9})
            for (const int reason : {1, 2, 3, 4, 5, 6, 7})
                add(ZonePacket(0x0135, 7)
                        .U16(2, static_cast<uint32_t>(index))
                        .U16(4, 3)
                        .U8(6, static_cast<uint32_t>(reason)));
    });
    // A mailbox of two mails, then deletions of each, of one not there and one refused.
    stream("mail_deleted", kWindowsOpen, [](auto&& add) {
        constexpr size_t kHeader = 73;
        ZonePacket list(0x0240, 8 + 2 * kHeader, true);
        list.U32(4, 2);
        for (size_t i = 0; i < 2; ++i)
            list.U32(8 + kHeader * i, static_cast<uint32_t>(5 + i))
                .Bytes(12 + kHeader * i, "Hello")
                .Bytes(53 + kHeader * i, "Pal");
        add(list);
        for (const auto& [mail, result] : {std::pair{6u, 1u}, std::pair{99u, 0u}, std::pair{5u, 0u}, std::pair{6u, 0u}})
            add(ZonePacket(0x0257, 8).U32(2, mail).U16(6, result));
    });
    // Guild titles given, then some again and a new one, beside the members' titles.
    stream("guild_titles", kWindowsOpen, [](auto&& add) {
        for (const auto& positions : {std::vector<uint32_t>{0, 1, 2}, std::vector<uint32_t>{1, 2, 7}}) {
            ZonePacket titles(0x0174, 4 + 40 * positions.size(), true);
            ZonePacket members(0x0156, 4 + 12 * positions.size(), true);
            for (size_t i = 0; i < positions.size(); ++i) {
                titles.U32(4 + 40 * i, positions[i]).U32(8 + 40 * i, 0x11).Bytes(20 + 40 * i, "Knight");
                members.U32(4 + 12 * i, i ? W::kPc : W::kPlayer).U32(12 + 12 * i, positions[i]);
            }
            add(titles);
            add(members);
        }
    });
    // Shop titles on actors there and not, one filling its field to the end; the text
    // question of an NPC there, of none and of one not there; the cash shop opened and
    // closed by the same packet; a hunting list longer than the chat takes, and empty.
    stream("titles_and_texts", 0, [](auto&& add) {
        for (const uint32_t id : {W::kPc, W::kPlayer, 9999u}) {
            add(ZonePacket(0x0131, 86).U32(2, id).Bytes(6, "Cheap potions"));
            add(ZonePacket(0x0131, 86).U32(2, id).Bytes(6, std::string(80, 'x')));
        }
        for (const uint32_t id : {W::kNpc, 0u, 9999u}) add(ZonePacket(0x01d4, 6).U32(2, id));
        for (int i = 0; i < 3; ++i) add(ZonePacket(0x0845, 10).U32(2, 500).U32(6, 20));
        ZonePacket hunting(0x027a, 4, true);
        hunting.Bytes(4, std::string(6000, 'h'));
        add(hunting);
        add(ZonePacket(0x027a, 4, true));
    });
    // A map whose words flag each of the columns the client reads.
    stream("map_words", 0, [](auto&& add) {
        for (const int type : {3, 19, 40, -1}) {
            ZonePacket p(0x02e7, 6 + 30, true);
            p.U16(4, static_cast<uint32_t>(type) & 0xFFFF);
            for (const int c : {0, 9, 15, 16, 17, 18, 19}) p.U8(6 + c, 1);
            add(p);
            ZonePacket plain(0x02e7, 6 + 4, true);
            plain.U16(4, static_cast<uint32_t>(type) & 0xFFFF);
            add(plain);
        }
    });
    return out;
}

}  // namespace

bool ZoneSeedOpensWindows(const FuzzSeed& seed) { return !seed.bytes.empty() && ((seed.bytes[0] >> 1) & 31) >= 20; }

std::vector<FuzzSeed> ZoneDispatchSeeds() {
    const Bytes prelude = Prelude();
    Bytes mapChange = Packet(0x0091);
    const char map[] = "geffen.gat";
    std::copy(map, map + sizeof map - 1, mapChange.begin() + 2);
    Bytes serverChange = Packet(0x0092);
    std::copy(map, map + sizeof map - 1, serverChange.begin() + 2);
    std::vector<FuzzSeed> seeds = {
        {"inline_ids", Stream(0, {Packet(0x0093), Packet(0x013a, {3, 0}), Packet(0x014e, {1}), Packet(0x02de),
                                  Packet(0x083d, {5, 0, 6, 0})})},
        {"enter_accept", Stream(0, {Packet(0x0073, {1, 0, 0, 0, 4, 0x80, 0xA3}), Packet(0x02eb)})},
        {"map_change", Stream(0, {mapChange})},
        {"map_server_change", Stream(0, {serverChange})},
        {"session_ended", Stream(0x80, {Packet(0x0081, {15}), Packet(0x00b3, {1}), Packet(0x018b, {0, 0})})},
        {"raw_four_bytes", Stream(1, {Bytes{1, 2, 3, 4}, Packet(0x0093)})},
        {"unknown_id_then_a_packet", Stream(0, {Bytes{0xFF, 0x7F, 0, 0}, Packet(0x0093)})},
        // A coloured broadcast asking for a font height of 32000 pixels.
        {"huge_broadcast_font", Stream(0, {Packet(0x01c3, {0, 0xFF, 0, 0, 0, 0, 0x00, 0x7D, 0, 0, 0, 0})})},
        {"half_packet", Stream(0, {Packet(0x0093), Bytes{0x3a, 0x01, 9}})}};
    for (const ZoneDispatchEntry& e : ZoneDispatchTable()) {
        if (e.kind != ZoneIdKind::Handler || !e.handler) continue;
        char name[96];
        std::snprintf(name, sizeof name, "handler_%04x_%s", e.id, e.name);
        seeds.push_back({name, HandlerWalk(e, 0)});
        // Its packet alone as well: a small input the fuzzer mutates many times while a
        // walk runs once.
        std::snprintf(name, sizeof name, "single_%04x_%s", e.id, e.name);
        Bytes single{0};
        const Bytes p = HandlerPacket(e, 2);
        single.insert(single.end(), p.begin(), p.end());
        seeds.push_back({name, single});
        std::snprintf(name, sizeof name, "bytes_%04x_%s", e.id, e.name);
        seeds.push_back({name, HandlerByteWalk(e, 0, {}, 16000)});
        // A shorter one with the windows open, after what a client that has played a
        // while holds.
        std::snprintf(name, sizeof name, "bytes_open_%04x_%s", e.id, e.name);
        seeds.push_back({name, HandlerByteWalk(e, kWindowsOpen, prelude, 8000)});
        // And with the windows open that some handlers fill only when open, after what a
        // client that has played a while holds.
        std::snprintf(name, sizeof name, "windows_open_%04x_%s", e.id, e.name);
        Bytes open{kWindowsOpen};
        open.insert(open.end(), prelude.begin(), prelude.end());
        for (int fill = 0; fill < 3; ++fill) {
            const Bytes q = HandlerPacket(e, fill);
            open.insert(open.end(), q.begin(), q.end());
        }
        seeds.push_back({name, open});
    }
    for (FuzzSeed& seed : SkillSeeds()) seeds.push_back(std::move(seed));
    for (FuzzSeed& seed : WorldSeeds()) seeds.push_back(std::move(seed));
    for (FuzzSeed& seed : AimedSeeds()) seeds.push_back(std::move(seed));
    // Every handler's first packets under other services and the test server, whose
    // texts and rules many handlers choose by, a few streams each.
    // A map server change connects anew, which drops the rest of the stream: it comes
    // last in its part, not before the handlers after it in the table.
    std::vector<const ZoneDispatchEntry*> order;
    for (const ZoneDispatchEntry& e : ZoneDispatchTable())
        if (e.kind == ZoneIdKind::Handler && e.handler && e.id != 0x0092) order.push_back(&e);
    for (const ZoneDispatchEntry& e : ZoneDispatchTable())
        if (e.kind == ZoneIdKind::Handler && e.handler && e.id == 0x0092) order.push_back(&e);
    // The services and the server type 3 that handlers test by name.
    for (const uint8_t flags :
         {uint8_t{2 * 1}, uint8_t{2 * 3}, uint8_t{2 * 4}, uint8_t{2 * 6}, uint8_t{2 * 10}, uint8_t{2 * 12},
          uint8_t{2 * 14}, uint8_t{2 * 15}, uint8_t{2 * 19}, uint8_t{0x40}, uint8_t{0xC0}, kWindowsOpen}) {
        Bytes out{flags};
        out.insert(out.end(), prelude.begin(), prelude.end());
        int part = 0;
        for (const ZoneDispatchEntry* entry : order) {
            const ZoneDispatchEntry& e = *entry;
            const Bytes first = HandlerFirstPackets(e);
            if (out.size() + first.size() > kStreamLimit) {
                seeds.push_back({"flags_" + std::to_string(flags) + "_part_" + std::to_string(part++), out});
                out = Bytes{flags};
            }
            out.insert(out.end(), first.begin(), first.end());
        }
        seeds.push_back({"flags_" + std::to_string(flags) + "_part_" + std::to_string(part), out});
    }
    return seeds;
}

}  // namespace tol::tools
