// Zone packets for tests and the demo server, written field by field at the offsets a
// test names: a zeroed packet of a fixed size with its id (and, for a variable packet,
// its length at bytes 2-3), values poked in little-endian, and the packed 3-byte
// position and 6-byte move of the protocol.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tol::tools {

class ZonePacket {
public:
    // A zeroed packet of `size` bytes; a variable packet also gets its length at 2.
    ZonePacket(uint16_t id, size_t size, bool variable = false);

    ZonePacket& U8(size_t at, uint32_t v);
    ZonePacket& U16(size_t at, uint32_t v);
    ZonePacket& U32(size_t at, uint32_t v);
    ZonePacket& PosDir(size_t at, int x, int y, int dir);
    ZonePacket& MoveData(size_t at, int sx, int sy, int dx, int dy, int first, int second);
    // Raw bytes at an offset; the packet grows to hold them (and a variable packet's
    // length follows).
    ZonePacket& Bytes(size_t at, std::string_view bytes);

    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    const uint8_t* data() const { return m_bytes.data(); }
    size_t size() const { return m_bytes.size(); }

private:
    void Fit(size_t end);
    std::vector<uint8_t> m_bytes;
    bool m_variable = false;
};

// 0x0078: an actor standing at x, y facing 2 (an entry of speed 150).
ZonePacket StandingActor(uint32_t aid, int job, int x, int y);

// The packed move alone (the packed position is EncodePosDir of the game's field
// helpers).
void EncodeMoveDataBytes(uint8_t* out, int sx, int sy, int dx, int dy, int first, int second);

}  // namespace tol::tools
