// Packet framing over arbitrary byte streams fed in arbitrary chunks, into a buffer
// and, on a second connection fed the same chunks, in place.
// Input: repeated [chunk control byte][chunk bytes]; the control byte's low seven
// bits + 1 give the chunk length, times 64 when its top bit is set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "net/packet_len_map.h"
#include "net/tol_connection.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint8_t> buffer(kPacketBufferSize);
    CTolConnection conn, inPlace;
    CPacketQueue& queue = conn.GetRecvQueue();
    size_t pos = 0;
    while (pos < size) {
        const uint8_t control = data[pos++];
        size_t n = static_cast<size_t>(control & 0x7F) + 1;
        if (control & 0x80) n *= 64;
        if (n > size - pos) n = size - pos;
        queue.Append(n, data + pos);
        inPlace.GetRecvQueue().Append(n, data + pos);
        pos += n;

        for (;;) {
            const size_t before = queue.GetSize();
            const CTolConnection::PacketView view = inPlace.TakePacket();
            const bool framed = conn.RecvPacket(buffer.data(), buffer.size());
            Check(static_cast<bool>(view) == framed);
            Check(inPlace.GetRecvQueue().GetSize() == queue.GetSize());
            if (framed) Check(std::memcmp(view.bytes, buffer.data(), view.length) == 0);
            if (!framed) {
                // Either the packet waits for more bytes, untouched, or the stream
                // was refused: queue emptied and the next poll fails once.
                if (queue.GetSize() != before) {
                    Check(queue.GetSize() == 0);
                    Check(!conn.Poll());
                    Check(conn.Poll());
                    Check(!inPlace.Poll());
                    Check(inPlace.Poll());
                }
                break;
            }
            const size_t taken = before - queue.GetSize();
            Check(taken >= 2 && taken <= kPacketBufferSize && view.length == taken);
            const uint16_t id = GetPacketId(buffer.data());
            if (g_packetLenMap.Find(id).first == 1) {
                Check(taken == static_cast<size_t>(CTolConnection::GetPacketSize(id)));
            } else {
                const size_t declared = static_cast<size_t>(buffer[2] | (buffer[3] << 8));
                Check(taken == declared && declared >= 4);
                Check(declared >= static_cast<size_t>(g_packetLenMap.Find(id).second));
            }
        }
    }
    return 0;
}
