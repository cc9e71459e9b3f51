// Framing of a client's byte stream on the server side: packets are cut by the
// client's packet length table after their id is un-keyed. A zone server un-keys
// every id from the start of a connection with the seed setting; the account and
// character servers see plain ids.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "net/linear_random.h"
#include "net/packet_key_seed.h"

namespace tol::tools {

struct ClientPacket {
    uint16_t wireId = 0;         // the id as it arrived
    uint16_t id = 0;             // un-keyed
    std::vector<uint8_t> bytes;  // the whole packet, its id un-keyed
};

class ClientPacketFramer {
public:
    // A fresh connection: empty buffer, keyed with seed when given.
    void Reset(std::optional<ZoneKeySeed> seed);
    void Key(const ZoneKeySeed& seed);
    void NoKey();
    void Feed(const uint8_t* data, size_t n);

    enum class Result { Packet, NeedMore, Malformed };
    Result Next(ClientPacket& out);
    size_t Buffered() const { return m_in.size(); }

private:
    std::vector<uint8_t> m_in;
    bool m_keyed = false;
    CLinearRandom m_key;
    std::optional<uint16_t> m_packetKey;  // key of the packet being framed
};

// A fixed packet's length as the client's table gives it; 0 for a variable or
// unknown id.
size_t FixedPacketLength(uint16_t id);

// A client packet of id with body: a fixed one padded to the table's length, a
// variable one with its length field.
std::vector<uint8_t> ClientPacketOf(uint16_t id, const std::vector<uint8_t>& body);
// Packets as a client sends them to a zone server: each id keyed in turn from seed.
std::vector<uint8_t> KeyedClientStream(const std::vector<std::vector<uint8_t>>& packets, const ZoneKeySeed& seed);

}  // namespace tol::tools
