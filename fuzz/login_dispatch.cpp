// The login mode's packet dispatch over arbitrary receive streams, in the account,
// character and zone sub-states. Input: [sub-state selector][flags][stream bytes].
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/globals.h"
#include "net/login_mode.h"
#include "net/tol_connection.h"
#include "platform/os/message_box.h"

namespace {

// Assigns m_subState directly, so a run can begin in a chosen sub-state without the packets that
// lead there.
class FuzzLoginMode : public CLoginMode {
public:
    void Set(int s) { m_subState = s; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool hooked = [] {
        tol::os::SetMessageBoxHook([](const std::string&, const std::string&, uint32_t) { return tol::os::IDOK; });
        return true;
    }();
    (void)hooked;
    if (size < 2) return 0;
    static const int states[] = {LS_CONNECT_ACCOUNT, LS_CONNECT_CHAR, LS_SELECTCHAR, LS_ZONE};
    FuzzLoginMode mode;
    mode.Set(states[data[0] % 4]);
    g_waitCharServerAid = (data[1] & 1) != 0;
    g_serviceType = static_cast<ServiceType>((data[1] >> 1) % 20);
    // The flag fields overlap: 0xA7 sets the wait flag, gives service type 83 % 20 = 3 and selects
    // slot 5.
    g_selectedSlot = data[1] >> 5;
    CTolConnection* conn = GetTolConnection();
    conn->ResetQueues();
    CPacketQueue& queue = conn->GetRecvQueue();
    queue.Skip(queue.GetSize());
    const size_t n = size - 2 < 30000 ? size - 2 : 30000;
    queue.Append(n, data + 2);
    // Eight polls at most, because an incomplete packet could stay queued and keep the loop from
    // ending.
    for (int i = 0; i < 8 && queue.GetSize(); ++i) mode.PollNetwork();
    // Unread bytes and the wait flag are cleared so that they do not carry over into the next
    // input.
    queue.Skip(queue.GetSize());
    g_waitCharServerAid = false;
    return 0;
}
