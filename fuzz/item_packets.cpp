// The item list, item change, item use, status, status-icon and skill list handlers of
// the game mode over arbitrary packets, framed as the dispatcher frames them (a fixed
// packet at its length, a variable one at least at its minimum, its length field set
// to what it holds). Input: [handler selector][packet bytes after the id].
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game_mode.h"
#include "game/zone_dispatch.h"
#include "platform/os/message_box.h"
#include "session/session.h"
#include "ui/window_mgr.h"

namespace {

constexpr uint16_t kIds[] = {
    0x00a3, 0x01ee, 0x02e8, 0x00a4, 0x0295, 0x02d0, 0x00a5, 0x01f0, 0x02ea, 0x00a6, 0x0296, 0x02d1, 0x0123, 0x01ef,
    0x02e9, 0x0122, 0x0297, 0x02d2, 0x02d7, 0x0859, 0x00a0, 0x029a, 0x02d4, 0x00f6, 0x0124, 0x0125, 0x01c4, 0x01c5,
    0x0256, 0x010a, 0x0223, 0x018f, 0x01a3, 0x022f, 0x02b8, 0x07fd, 0x00a8, 0x01c8, 0x00aa, 0x00ac, 0x00af, 0x013c,
    0x013b, 0x02d3, 0x0189, 0x0177, 0x0179, 0x017b, 0x017d, 0x0188, 0x018d, 0x01fc, 0x0221, 0x01fe, 0x01ad, 0x025a,
    0x0298, 0x0299, 0x01cd, 0x0442, 0x018c, 0x0294, 0x00a1, 0x011c, 0x011e, 0x00b0, 0x00b1, 0x00bc, 0x00bd, 0x00be,
    0x0141, 0x0214, 0x0196, 0x043f, 0x010f, 0x0235, 0x029d, 0x010e, 0x0239, 0x029e, 0x07e1, 0x0111, 0x0147, 0x0162,
};

// The containers grow with every list; each run starts them empty.
void ResetSession() {
    CSession& s = g_session;
    s.m_inventoryList.clear();
    s.m_storageList.clear();
    s.m_cartList.clear();
    s.ClearEquipment();
    s.ClearExtraEquipSlots();
    s.m_playerSkillList.clear();
    s.m_homunSkillList.clear();
    s.m_mercSkillList.clear();
    s.m_guildSkillList.clear();
    s.m_tempSkillList.clear();
    g_windowMgr.m_pendingChat.clear();
    g_windowMgr.m_statusEffectList.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool hooked = [] {
        tol::os::SetMessageBoxHook([](const std::string&, const std::string&, uint32_t) { return tol::os::IDOK; });
        return true;
    }();
    (void)hooked;
    if (size < 1) return 0;
    const uint16_t id = kIds[data[0] % (sizeof kIds / sizeof kIds[0])];
    const ZoneDispatchEntry* entry = FindZoneDispatchEntry(id);
    if (!entry || !entry->handler) return 0;
    std::vector<uint8_t> packet = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
    packet.insert(packet.end(), data + 1, data + std::min<size_t>(size, 8192));
    if (entry->variable) {
        packet.resize(std::max<size_t>(packet.size(), entry->length));
        packet[2] = static_cast<uint8_t>(packet.size());
        packet[3] = static_cast<uint8_t>(packet.size() >> 8);
    } else {
        packet.resize(entry->length);
    }
    ResetSession();
    CGameMode mode;
    (mode.*(entry->handler))(packet.data(), packet.size());
    g_windowMgr.RemoveAllWindows();
    return 0;
}
