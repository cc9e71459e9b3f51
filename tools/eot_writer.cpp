/*
 * Builds the bytes of an embedded-font file in memory. The part of varying length goes into a
 * buffer of its own first, because the leading fields hold the total size and can be filled in
 * only once that part is finished. The version in the options decides which fields are written,
 * and the flags whether the font bytes are masked.
 */
#include "tools/eot_writer.h"

#include <fstream>
#include <iterator>

#include "platform/base/byte_io.h"

namespace tol::tools {

namespace {

// Widens each byte to two, low byte first, which is right for ASCII only: "Ab" becomes 41 00 62
// 00.
std::vector<uint8_t> Utf16(const std::string& ascii) {
    std::vector<uint8_t> out;
    for (unsigned char c : ascii) {
        out.push_back(c);
        out.push_back(0);
    }
    return out;
}

// The length stands before the bytes and counts bytes, not letters: "Test" is written as 8 and
// then eight bytes. It is cast to 16 bits, so a field must stay below 65536 bytes.
void SizedField(ByteWriter& w, const std::vector<uint8_t>& bytes) {
    w.u16(static_cast<uint16_t>(bytes.size()));
    w.bytes(bytes.data(), bytes.size());
}

}  // namespace

std::vector<uint8_t> WriteEot(const std::vector<uint8_t>& fontData, const EotOptions& o) {
    std::vector<uint8_t> data = fontData;
    if (o.flags & kEotFlagXorMasked)
        for (uint8_t& b : data) b ^= 0x50;

    ByteWriter body;
    body.zeros(10);  // panose
    body.u8(1);      // charset: default
    body.u8(0);      // italic
    body.u32(400);   // weight
    body.u16(0);     // fsType: installable
    body.u16(o.magic);
    body.zeros(16 + 8);  // unicode and code page ranges
    body.u32(0);         // checksum adjustment
    body.zeros(16);      // reserved
    body.u16(0);         // padding
    SizedField(body, Utf16(o.familyName));
    body.u16(0);
    SizedField(body, Utf16(o.styleName));
    body.u16(0);
    SizedField(body, Utf16(o.versionName));
    body.u16(0);
    SizedField(body, Utf16(o.fullName));
    if (o.version >= kEotVersion21) {
        std::vector<uint8_t> roots;
        for (const std::string& url : o.rootUrls) {
            const auto u = Utf16(url);
            roots.insert(roots.end(), u.begin(), u.end());
            // Two zero bytes close each address, so several can share one sized field.
            roots.push_back(0);
            roots.push_back(0);
        }
        body.u16(0);
        SizedField(body, roots);
    }
    if (o.version >= kEotVersion22) {
        body.u32(0);  // root checksum
        body.u32(0);  // EUDC code page
        body.u16(0);
        SizedField(body, {});  // signature
        body.u32(0);           // EUDC flags
        body.u32(0);           // EUDC font size
    }
    body.bytes(data.data(), data.size());

    ByteWriter w;
    // 16 is the size of the four 32-bit fields written here, ahead of the body.
    w.u32(static_cast<uint32_t>(16 + body.size()));
    w.u32(static_cast<uint32_t>(data.size()));
    w.u32(o.version);
    w.u32(o.flags);
    w.bytes(body.data().data(), body.size());
    return w.data();
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tol::tools
