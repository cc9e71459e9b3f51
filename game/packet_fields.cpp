/*
 * Converts packet bytes to and from plain values: packed positions, text fields and names.
 * Coordinates are 10 bits wide, high bits first, and share bytes with their neighbours. Encoder
 * and decoders must therefore keep matching shifts.
 */
#include "game/packet_fields.h"

void DecodePosDir(const uint8_t* p, int& x, int& y, int& dir) {
    x = p[0] * 4 + (p[1] >> 6);
    y = (p[1] & 0x3F) * 16 + (p[2] >> 4);
    dir = p[2] & 0x0F;
}

void DecodeMoveData(const uint8_t* p, int& startX, int& startY, int& endX, int& endY, int& sub1, int& sub2) {
    startX = p[0] * 4 + (p[1] >> 6);
    startY = (p[1] & 0x3F) * 16 + (p[2] >> 4);
    endX = (p[2] & 0x0F) * 64 + (p[3] >> 2);
    endY = (p[3] & 0x03) * 256 + p[4];
    sub1 = p[5] >> 4;
    sub2 = p[5] & 0x0F;
}

MoveRecord MakeMoveRecord(uint32_t serverTick, const uint8_t* packed) {
    MoveRecord r;
    r.serverTick = static_cast<int32_t>(serverTick);
    int sx, sy, ex, ey, a, b;
    DecodeMoveData(packed, sx, sy, ex, ey, a, b);
    r.startX = sx;
    r.startY = sy;
    r.sub1 = a;
    r.sub2 = b;
    r.endX = ex;
    r.endY = ey;
    return r;
}

// x 150, y 200, dir 4 become 0x25 0x8C 0x84, which DecodePosDir turns back into the same values.
void EncodePosDir(int x, int y, int dir, uint8_t out[3]) {
    out[0] = static_cast<uint8_t>(x >> 2);
    out[1] = static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3F));
    out[2] = static_cast<uint8_t>((y << 4) | (dir & 0x0F));
}

namespace {

bool IsPlainNameByte(unsigned char c, bool korean) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    return plain || (korean && c >= 0x81 && c <= 0xFE);
}

bool IsPlainName(std::string_view name, bool korean) {
    // Single dots pass, but an empty name or a double dot is refused.
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (const char c : name)
        if (!IsPlainNameByte(static_cast<unsigned char>(c), korean)) return false;
    return true;
}

}  // namespace

bool IsPlainBaseName(std::string_view name) { return IsPlainName(name, false); }

bool IsPlainPictureName(std::string_view name) { return IsPlainName(name, true); }

std::string FieldText(const uint8_t* field, size_t width, bool* ok) {
    size_t n = 0;
    while (n < width && field[n] != 0) ++n;
    // False means no terminator was found; the text then fills the whole width.
    if (ok) *ok = n < width;
    return std::string(reinterpret_cast<const char*>(field), n);
}

std::string MapNameWithoutExtension(std::string name) {
    // Cuts four characters whatever they are. The size test stops the subtraction from wrapping,
    // so shorter names become empty.
    name.resize(name.size() > 4 ? name.size() - 4 : 0);
    return name;
}
