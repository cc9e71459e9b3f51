// The actor-entry, ground-item and skill-unit packet readers over arbitrary packets.
// Input: [id selector byte][packet bytes after the id]; the selector picks one of the
// ids the readers take, which is written in front of the bytes (so every layout is
// reached), and the framed length is the input's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/zc_actor_records.h"

namespace {

constexpr uint16_t kIds[] = {0x0078, 0x0079, 0x007c, 0x007b, 0x01d8, 0x01d9, 0x01da, 0x022a, 0x022b,
                             0x022c, 0x02ee, 0x02ed, 0x07f7, 0x02ec, 0x0856, 0x07f8, 0x0858, 0x07f9,
                             0x0857, 0x009d, 0x009e, 0x084b, 0x011f, 0x01c9, 0x0080};

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint16_t id = kIds[data[0] % (sizeof kIds / sizeof kIds[0])];
    std::vector<uint8_t> packet(size + 1);
    packet[0] = id & 0xFF;
    packet[1] = id >> 8;
    for (size_t i = 1; i < size; ++i) packet[i + 1] = data[i];

    ActorEntry e;
    if (ReadActorEntry(packet.data(), packet.size(), e)) {
        Check(packet.size() >= ActorEntryMinLength(id));
        Check(e.name.size() <= 24);
        Check(e.packetId == id);
    }
    GROUND_ITEM_INFO g;
    if (ReadGroundItem(packet.data(), packet.size(), g)) Check(g.itemId[sizeof g.itemId - 1] == 0);
    SKILL_UNIT_INFO u;
    bool hasText = false;
    std::string text;
    if (ReadSkillUnit(packet.data(), packet.size(), u, hasText, text)) Check(text.size() <= 80);
    return 0;
}
