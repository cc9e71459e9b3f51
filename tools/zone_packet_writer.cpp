/*
 * Builds binary packets by poking values at byte offsets. Each setter first calls Fit, which grows
 * the buffer and refreshes a variable packet's length, then writes and returns the packet so that
 * calls can be chained.
 */
#include "tools/zone_packet_writer.h"

#include <cstring>

#include "game/packet_fields.h"

namespace tol::tools {

// At least 2 bytes are allotted, so the id always has room.
ZonePacket::ZonePacket(uint16_t id, size_t size, bool variable)
    : m_bytes(size < 2 ? 2 : size, 0), m_variable(variable) {
    U16(0, id);
    if (variable) Fit(m_bytes.size());
}

// Grows but never shrinks. It must run before an address into m_bytes is taken, since resizing may
// move the buffer. The length is little-endian: 260 bytes are stored as 4, 1.
void ZonePacket::Fit(size_t end) {
    if (end > m_bytes.size()) m_bytes.resize(end, 0);
    if (m_variable && m_bytes.size() >= 4) {
        m_bytes[2] = m_bytes.size() & 0xFF;
        m_bytes[3] = (m_bytes.size() >> 8) & 0xFF;
    }
}

ZonePacket& ZonePacket::U8(size_t at, uint32_t v) {
    Fit(at + 1);
    m_bytes[at] = v & 0xFF;
    return *this;
}

ZonePacket& ZonePacket::U16(size_t at, uint32_t v) {
    Fit(at + 2);
    for (int i = 0; i < 2; ++i) m_bytes[at + i] = (v >> (8 * i)) & 0xFF;
    return *this;
}

ZonePacket& ZonePacket::U32(size_t at, uint32_t v) {
    Fit(at + 4);
    for (int i = 0; i < 4; ++i) m_bytes[at + i] = (v >> (8 * i)) & 0xFF;
    return *this;
}

ZonePacket& ZonePacket::PosDir(size_t at, int x, int y, int dir) {
    Fit(at + 3);
    EncodePosDir(x, y, dir, &m_bytes[at]);
    return *this;
}

ZonePacket StandingActor(uint32_t aid, int job, int x, int y) {
    ZonePacket p(0x0078, 55);
    p.U32(3, aid).U16(7, 150).U16(15, static_cast<uint32_t>(job)).U8(46, 1).PosDir(47, x, y, 2);
    return p;
}

ZonePacket& ZonePacket::MoveData(size_t at, int sx, int sy, int dx, int dy, int first, int second) {
    Fit(at + 6);
    EncodeMoveDataBytes(&m_bytes[at], sx, sy, dx, dy, first, second);
    return *this;
}

ZonePacket& ZonePacket::Bytes(size_t at, std::string_view bytes) {
    Fit(at + bytes.size());
    // An empty view may hold a null pointer, which memcpy must not be given.
    if (!bytes.empty()) std::memcpy(&m_bytes[at], bytes.data(), bytes.size());
    return *this;
}

// Packs four 10-bit coordinates and two 4-bit values, high bits first, into 48 bits; higher bits
// are dropped, so coordinates end at 1023. From 100, 200 to 101, 201 with 8 and 8 gives 19 0C 81
// 94 C9 88 in hex.
void EncodeMoveDataBytes(uint8_t* out, int sx, int sy, int dx, int dy, int first, int second) {
    out[0] = static_cast<uint8_t>((sx >> 2) & 0xFF);
    out[1] = static_cast<uint8_t>(((sx & 0x03) << 6) | ((sy >> 4) & 0x3F));
    out[2] = static_cast<uint8_t>(((sy & 0x0F) << 4) | ((dx >> 6) & 0x0F));
    out[3] = static_cast<uint8_t>(((dx & 0x3F) << 2) | ((dy >> 8) & 0x03));
    out[4] = static_cast<uint8_t>(dy & 0xFF);
    out[5] = static_cast<uint8_t>(((first & 0x0F) << 4) | (second & 0x0F));
}

}  // namespace tol::tools
