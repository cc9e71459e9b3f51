// The zone dispatch target's seeds: a flag byte, then a stream of zone packets. A few
// streams walk the dispatcher's own cases; one stream per bound id walks its handler.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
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
    ItemRecord cap = knife;
    cap.index = 5;
    cap.itemId = 2220;
    cap.type = 5;
    cap.location = 256;
    cap.wearState = 0;
    add(ItemListPacket(0x00a3, ItemRecordFormat::A, {potion, apple}));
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

// One bound id's walk: its packet at its least length (a variable one with room for a
// body of a few records), the first field naming the actor of the handler's name and
// every other byte 0, then 1, then 1 with the second field naming another actor (a
// source and a target); then each of these with one of the first fields set in turn to
// the small numbers that kinds, results and indices take. A handler's switch over a
// kind or a result is walked in one input.
std::vector<uint8_t> HandlerWalk(const ZoneDispatchEntry& e, uint8_t flags) {
    const size_t header = e.variable ? 4 : 2;
    const size_t size = static_cast<size_t>(e.length) + (e.variable ? 32 : 0);
    const uint32_t aid = ActorOfName(e.name);
    const uint32_t other = aid == W::kMonster ? W::kPlayer : W::kMonster;
    static constexpr uint8_t kValues[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  11,  12, 13,
                                          14, 15, 16, 17, 18, 19, 20, 32, 55, 64, 100, 128, 255};
    const auto put = [&](Bytes& p, size_t at, uint32_t v) {
        for (size_t i = 0; i < 4 && at + i < size; ++i) p[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    const auto base = [&](int kind) {
        Bytes p(size, kind == 0 ? 0 : 1);
        p[0] = static_cast<uint8_t>(e.id);
        p[1] = static_cast<uint8_t>(e.id >> 8);
        if (e.variable) {
            p[2] = static_cast<uint8_t>(size);
            p[3] = static_cast<uint8_t>(size >> 8);
        }
        put(p, header, aid);
        if (kind == 2) put(p, header + 4, other);
        return p;
    };
    Bytes out{flags};
    const auto add = [&](const Bytes& p) {
        if (out.size() + p.size() > kStreamLimit) return false;
        out.insert(out.end(), p.begin(), p.end());
        return true;
    };
    for (int kind = 0; kind < 3; ++kind) add(base(kind));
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
    for (const size_t field : {0, 4})
        for (int kind = 0; kind < 3; ++kind) {
            const size_t at = header + field;
            if (at >= size) continue;
            for (const uint8_t v : kValues) {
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

}  // namespace

std::vector<FuzzSeed> ZoneDispatchSeeds() {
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
    }
    return seeds;
}

}  // namespace tol::tools
