// The party, guild, friend, mail and auction packets through the zone dispatch, as
// arbitrary sequences of those ids. Input: [flags] then records of
// [id selector][length byte][body bytes...]; a fixed packet takes its own length, a
// variable one its least length plus three bytes per step of the length byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/game_mode.h"
#include "game/zone_dispatch.h"
#include "platform/os/game_path.h"
#include "session/guild_info.h"
#include "session/session.h"
#include "ui/window_mgr.h"
#include "wiring.h"

namespace {

constexpr uint16_t kIds[] = {
    0x00fa, 0x00fb, 0x00fd, 0x00fe, 0x0101, 0x0104, 0x0105, 0x0106, 0x0107, 0x014a, 0x014b, 0x014c, 0x0150,
    0x0152, 0x0154, 0x0156, 0x015a, 0x015e, 0x015f, 0x0160, 0x0163, 0x0166, 0x0167, 0x0169, 0x016a, 0x016c,
    0x016d, 0x016f, 0x0171, 0x0173, 0x0174, 0x0181, 0x0182, 0x0184, 0x0185, 0x01b6, 0x01b8, 0x01e2, 0x01e9,
    0x01eb, 0x01ec, 0x01f2, 0x01f6, 0x0201, 0x0205, 0x0206, 0x0207, 0x0209, 0x020a, 0x0240, 0x0245, 0x0249,
    0x024a, 0x0250, 0x0252, 0x0253, 0x0255, 0x0257, 0x025d, 0x025f, 0x0260, 0x0274, 0x02c5, 0x02c6, 0x02df,
    0x07d8, 0x07dd, 0x07fc, 0x0803, 0x0805, 0x0807, 0x0809, 0x080a, 0x080b, 0x080e, 0x0839,
};

bool SetUp() {
    SilenceMessageBoxes();
    WireClient();
    // Received emblems are written under the game folder.
    tol::os::SetGameFolder(ScratchFolder("social"));
    return true;
}

}  // namespace

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    if (!ready) std::abort();
    if (size < 1) return 0;
    g_session.SetPlayerName("Me");
    g_session.m_aid = 1;
    g_session.m_showGuildNotice = data[0] & 1;
    g_session.m_refuseRequests = (data[0] >> 1) & 1;
    g_guildInfo.m_infoPageAsked = (data[0] >> 2) & 1;
    g_guildInfo.m_positionPageAsked = (data[0] >> 3) & 1;

    CGameMode mode;
    size_t at = 1;
    int packets = 0;
    while (at + 2 <= size && packets++ < 64) {
        const uint16_t id = kIds[data[at] % std::size(kIds)];
        const size_t step = data[at + 1];
        at += 2;
        const ZoneDispatchEntry* row = FindZoneDispatchEntry(id);
        if (!row) continue;
        const size_t length = row->variable ? row->length + step * 3 : row->length;
        std::vector<uint8_t> packet(length, 0);
        const size_t take = std::min(length, size - at);
        std::copy(data + at, data + at + take, packet.begin());
        at += take;
        packet[0] = static_cast<uint8_t>(id);
        packet[1] = static_cast<uint8_t>(id >> 8);
        if (row->variable) {
            packet[2] = static_cast<uint8_t>(length);
            packet[3] = static_cast<uint8_t>(length >> 8);
        }
        mode.DispatchZonePacket(packet.data(), packet.size());
    }
    g_windowMgr.RemoveAllWindows();
    g_guildInfo.Reset();
    g_session.ClearParty();
    g_session.ClearFriends();
    g_session.m_mailList.clear();
    g_session.m_auctionList.clear();
    return 0;
}
