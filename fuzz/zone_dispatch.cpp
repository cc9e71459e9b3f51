// The game mode's zone dispatcher over arbitrary receive streams, with the handlers
// that are bound. Input: [flags][stream bytes].
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/globals.h"
#include "fuzz/fuzz_support.h"
#include "app/mode_mgr.h"
#include "game/game_mode.h"
#include "net/login_mode.h"
#include "net/packet_len_map.h"
#include "net/tol_connection.h"
#include "ui/window_mgr.h"

namespace {

// A map-server change connects to the address it carries: the fuzzer's ones go to a
// closed loopback port instead, so no run reaches the network.
void PointServerChangesAtLoopback(std::vector<uint8_t>& stream) {
    size_t at = 0;
    while (at + 4 <= stream.size()) {
        const uint16_t id = static_cast<uint16_t>(stream[at] | (stream[at + 1] << 8));
        const CPacketLenMap::Lengths l = g_packetLenMap.Lookup(id);
        size_t length = l.kind == 1 ? l.length : static_cast<size_t>(stream[at + 2] | (stream[at + 3] << 8));
        if (length < 2) return;
        if (id == 0x0092 && at + 28 <= stream.size()) {
            const uint8_t loopback[6] = {127, 0, 0, 1, 9, 0};
            std::memcpy(stream.data() + at + 22, loopback, sizeof loopback);
        }
        at += length;
    }
}

}  // namespace

// The windows the handlers open read the font configuration, whose one-time set-up
// the font library never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    if (size < 1) return 0;
    g_waitCharServerAid = (data[0] & 1) != 0;
    g_serviceType = (data[0] >> 1) % 20;
    g_serverType = data[0] >> 6;
    std::vector<uint8_t> stream(data + 1, data + 1 + (size - 1 < 30000 ? size - 1 : 30000));
    PointServerChangesAtLoopback(stream);

    CGameMode mode;
    CTolConnection* conn = GetTolConnection();
    conn->ResetQueues();
    conn->GetRecvQueue().Append(stream.size(), stream.data());
    for (int i = 0; i < 8 && conn->GetRecvQueue().GetSize() && mode.IsLooping(); ++i) mode.PollNetworkStatus();
    conn->Disconnect();
    conn->SetBlock(false);
    conn->ResetQueues();
    g_windowMgr.RemoveAllWindows();
    g_modeMgr.SetRunning();
    g_waitCharServerAid = false;
    return 0;
}
