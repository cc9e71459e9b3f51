// Embedded-font files (.eot): a header with the font's names and the web addresses it
// is bound to, then the TrueType data, plain or masked. Loaded fonts are kept for
// this process only, under the family name the caller gives.
#include <map>
#include <mutex>

#include "platform/base/byte_io.h"
#include "platform/font/font.h"
#include "platform/font/font_internal.h"

namespace tol::font {

namespace {

constexpr uint16_t kEotMagic = 0x504C;
constexpr uint32_t kVersion1 = 0x00010000;
constexpr uint32_t kVersion21 = 0x00020001;
constexpr uint32_t kVersion22 = 0x00020002;
constexpr uint32_t kFlagCompressed = 0x4;
constexpr uint32_t kFlagXorMasked = 0x10000000;
constexpr uint8_t kXorKey = 0x50;
// Larger than any font the client ships; a stream that goes on is not a font file.
constexpr size_t kMaxFileSize = 64u << 20;

struct Registered {
    EmbedRef ref = 0;
    std::string family;
    std::shared_ptr<const std::vector<uint8_t>> data;
};

std::mutex g_mutex;
std::map<std::string, Registered> g_byFamily;  // lower-cased family name
EmbedRef g_nextRef = 1;

bool ReadSizedField(ByteReader& r, std::vector<uint8_t>* out = nullptr) {
    uint16_t size = 0;
    const uint8_t* p = nullptr;
    if (!r.u16(size) || !r.view(size, p)) return false;
    if (out) out->assign(p, p + size);
    return true;
}

// Root addresses are UTF-16 texts separated by NULs; the caller's address must begin
// with one of them (letters compared without regard to ASCII case).
bool RootMatches(const std::vector<uint8_t>& roots, const std::string& url) {
    std::string current;
    auto matches = [&](const std::string& root) {
        return !root.empty() && url.size() >= root.size() &&
               detail::AsciiLower(url.substr(0, root.size())) == detail::AsciiLower(root);
    };
    bool any = false;
    for (size_t i = 0; i + 1 < roots.size(); i += 2) {
        const uint16_t unit = static_cast<uint16_t>(roots[i] | (roots[i + 1] << 8));
        if (unit == 0) {
            any = any || !current.empty();
            if (matches(current)) return true;
            current.clear();
        } else {
            // Addresses are ASCII; anything else can only fail the comparison.
            current += unit < 0x80 ? static_cast<char>(unit) : '\x7f';
        }
    }
    any = any || !current.empty();
    return !any || matches(current);
}

// The font data of an embedded-font file, or the load status that refuses it.
int ReadEotFile(const std::vector<uint8_t>& file, const std::string& rootUrl, std::vector<uint8_t>& font) {
    ByteReader r(file);
    uint32_t eotSize = 0, dataSize = 0, version = 0, flags = 0;
    if (!r.u32(eotSize) || !r.u32(dataSize) || !r.u32(version) || !r.u32(flags)) return EMBED_DATA_INVALID;
    if (eotSize > file.size() || eotSize < 16) return EMBED_DATA_INVALID;
    if (version != kVersion1 && version != kVersion21 && version != kVersion22) return EMBED_DATA_INVALID;
    // panose, charset, italic, weight, fsType
    if (!r.skip(10 + 1 + 1 + 4 + 2)) return EMBED_DATA_INVALID;
    uint16_t magic = 0;
    if (!r.u16(magic) || magic != kEotMagic) return EMBED_DATA_INVALID;
    // unicode ranges, code page ranges, checksum adjustment, reserved, padding
    if (!r.skip(16 + 8 + 4 + 16 + 2)) return EMBED_DATA_INVALID;
    // family, style, version and full names, each after a padding word but the first
    if (!ReadSizedField(r)) return EMBED_DATA_INVALID;
    for (int i = 0; i < 3; ++i)
        if (!r.skip(2) || !ReadSizedField(r)) return EMBED_DATA_INVALID;
    std::vector<uint8_t> roots;
    if (version >= kVersion21) {
        if (!r.skip(2) || !ReadSizedField(r, &roots)) return EMBED_DATA_INVALID;
    }
    if (version >= kVersion22) {
        uint32_t eudcSize = 0;
        // root checksum, EUDC code page, padding, signature, EUDC flags, EUDC font
        if (!r.skip(4 + 4 + 2) || !ReadSizedField(r) || !r.skip(4) || !r.u32(eudcSize) || !r.skip(eudcSize))
            return EMBED_DATA_INVALID;
    }
    const uint8_t* data = nullptr;
    if (dataSize == 0 || r.pos() + static_cast<size_t>(dataSize) > eotSize || !r.view(dataSize, data))
        return EMBED_DATA_INVALID;
    if (!RootMatches(roots, rootUrl)) return EMBED_ROOT_MISMATCH;
    // The compressed form needs a decoder this layer does not have.
    if (flags & kFlagCompressed) return EMBED_DECOMPRESS_FAILED;
    font.assign(data, data + dataSize);
    if (flags & kFlagXorMasked)
        for (uint8_t& b : font) b ^= kXorKey;
    return EMBED_OK;
}

}  // namespace

int LoadEmbeddedFont(EmbedRef& out, const EmbedReader& read, const std::string& familyName,
                     const std::string& rootUrl) {
    out = 0;
    if (!read || familyName.empty()) return EMBED_BAD_ARGUMENT;

    std::vector<uint8_t> file;
    uint8_t chunk[16384];
    for (;;) {
        const size_t n = read(chunk, sizeof chunk);
        if (n == 0) break;
        if (n > sizeof chunk || file.size() + n > kMaxFileSize) return EMBED_READ_FAILED;
        file.insert(file.end(), chunk, chunk + n);
    }

    auto font = std::make_shared<std::vector<uint8_t>>();
    if (const int status = ReadEotFile(file, rootUrl, *font); status != EMBED_OK) return status;
    if (!detail::IsFontData(*font)) return EMBED_DATA_INVALID;

    std::lock_guard lock(g_mutex);
    const std::string key = detail::AsciiLower(familyName);
    if (g_byFamily.count(key)) return EMBED_FAMILY_EXISTS;
    Registered reg;
    reg.ref = g_nextRef++;
    reg.family = familyName;
    reg.data = std::move(font);
    out = reg.ref;
    g_byFamily.emplace(key, std::move(reg));
    return EMBED_OK;
}

bool DeleteEmbeddedFont(EmbedRef ref) {
    std::lock_guard lock(g_mutex);
    for (auto it = g_byFamily.begin(); it != g_byFamily.end(); ++it)
        if (it->second.ref == ref && ref != 0) {
            g_byFamily.erase(it);
            return true;
        }
    return false;
}

namespace detail {

std::optional<FaceSource> FindEmbedded(std::string_view family) {
    std::lock_guard lock(g_mutex);
    auto it = g_byFamily.find(AsciiLower(family));
    if (it == g_byFamily.end()) return std::nullopt;
    FaceSource s;
    s.data = it->second.data;
    s.family = it->second.family;
    return s;
}

}  // namespace detail

}  // namespace tol::font
