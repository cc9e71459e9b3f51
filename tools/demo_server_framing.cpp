/*
 * Turns the bytes a client sends into whole packets, and builds such packets and streams in the
 * other direction. Feed appends to a buffer and Next cuts one packet from its front, so Next can
 * be called again for as long as it returns Packet. The key generator moves on by one value per
 * packet, so the seed has to be set before the first id is read. Cutting and building both take
 * the length from FixedPacketLength, where 0 means that bytes 2 and 3 hold it.
 */
#include "tools/demo_server_framing.h"

#include "net/packet_len_map.h"
#include "net/tol_connection.h"

namespace tol::tools {

void ClientPacketFramer::Reset(std::optional<ZoneKeySeed> seed) {
    m_in.clear();
    m_packetKey.reset();
    if (seed)
        Key(*seed);
    else
        NoKey();
}

void ClientPacketFramer::Key(const ZoneKeySeed& seed) {
    m_key.Seed(seed.state, seed.multiplier, seed.increment);
    m_keyed = true;
}

void ClientPacketFramer::NoKey() { m_keyed = false; }

void ClientPacketFramer::Feed(const uint8_t* data, size_t n) { m_in.insert(m_in.end(), data, data + n); }

ClientPacketFramer::Result ClientPacketFramer::Next(ClientPacket& out) {
    if (m_in.size() < 2) return Result::NeedMore;
    const uint16_t wire = static_cast<uint16_t>(m_in[0] | (m_in[1] << 8));
    // One key value per packet, taken when its first bytes are seen, as the client
    // takes one per packet sent.
    if (!m_packetKey) m_packetKey = m_keyed ? m_key.Next() : 0;
    // The key stays in m_packetKey over NeedMore returns; drawing a second one for the same packet
    // would put every later id out of step.
    const uint16_t id = wire ^ *m_packetKey;
    size_t length = FixedPacketLength(id);
    if (length == 0) {
        if (m_in.size() < 4) return Result::NeedMore;
        length = static_cast<size_t>(m_in[2] | (m_in[3] << 8));
        // The length counts its own four-byte head, so less than 4 can't be right. Nothing is
        // taken from the buffer, so further calls give Malformed again until Reset.
        if (length < 4) return Result::Malformed;
    }
    if (m_in.size() < length) return Result::NeedMore;
    out.wireId = wire;
    out.id = id;
    out.bytes.assign(m_in.begin(), m_in.begin() + static_cast<std::ptrdiff_t>(length));
    out.bytes[0] = static_cast<uint8_t>(id & 0xFF);
    out.bytes[1] = static_cast<uint8_t>(id >> 8);
    m_in.erase(m_in.begin(), m_in.begin() + static_cast<std::ptrdiff_t>(length));
    m_packetKey.reset();
    return Result::Packet;
}

size_t FixedPacketLength(uint16_t id) {
    if (g_packetLenMap.Find(id).first != 1) return 0;
    return static_cast<size_t>(CTolConnection::GetPacketSize(id));
}

std::vector<uint8_t> ClientPacketOf(uint16_t id, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> p{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
    const size_t fixed = FixedPacketLength(id);
    if (!fixed) p.insert(p.end(), {0, 0});
    p.insert(p.end(), body.begin(), body.end());
    if (fixed) {
        // Pads a short body with zeros and cuts a long one.
        p.resize(fixed, 0);
    } else {
        // The size includes the head: a body of 3 bytes gives 7, written as 07 00.
        p[2] = static_cast<uint8_t>(p.size());
        p[3] = static_cast<uint8_t>(p.size() >> 8);
    }
    return p;
}

std::vector<uint8_t> KeyedClientStream(const std::vector<std::vector<uint8_t>>& packets, const ZoneKeySeed& seed) {
    CLinearRandom key;
    key.Seed(seed.state, seed.multiplier, seed.increment);
    std::vector<uint8_t> out;
    for (std::vector<uint8_t> p : packets) {
        // A packet too short to hold an id is left out before a key value is drawn, so the keys of
        // the others stay in step.
        if (p.size() < 2) continue;
        const uint16_t id = static_cast<uint16_t>(p[0] | p[1] << 8) ^ key.Next();
        p[0] = static_cast<uint8_t>(id);
        p[1] = static_cast<uint8_t>(id >> 8);
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

}  // namespace tol::tools
