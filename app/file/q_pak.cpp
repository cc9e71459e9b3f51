#include "app/file/q_pak.h"

#include "app/file/mem_map_file.h"
#include "app/file/pak_cipher.h"
#include "app/file/pak_cipher_constants.h"
#include "platform/base/byte_io.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <zlib.h>

using tol::ByteReader;

namespace {

// Smallest table record: a one-byte name (its terminator) and the 17 bytes after it.
constexpr uint32_t kMinRecord200 = 1 + 17;
// Version 0x1xx: the length field, a name field of at least one byte, 17 bytes.
constexpr uint32_t kMinRecord100 = 4 + 1 + 17;

// Deflate cannot expand data by more than 1032:1; a length beyond that cannot be the
// output of the stream and would only make us allocate for nothing.
uint64_t MaxInflated(uint64_t packed) { return packed * 1032 + 1024; }

uint8_t SwapNibbles(uint8_t b) { return static_cast<uint8_t>((b << 4) | (b >> 4)); }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

uint8_t PakOldCipherFlag(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return PAK_ENCRYPT_WHOLE;
    std::string ext(name.substr(dot));
    std::transform(ext.begin(), ext.end(), ext.begin(), AsciiLower);
    const bool header = ext == ".gnd" || ext == ".gat" || ext == ".act" || ext == ".str";
    return header ? PAK_ENCRYPT_HEADER : PAK_ENCRYPT_WHOLE;
}

void PakName::Set(std::string_view text) {
    name.assign(text);
    std::transform(name.begin(), name.end(), name.begin(), AsciiLower);
    uint32_t h = 5381;
    for (char c : name) h = h * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    hash = h;
}

CQPak::~CQPak() = default;

void CQPak::Clear() {
    m_version = 0;
    m_count = 0;
    m_tableOffset = 0;
    m_tableSize = 0;
    m_index.clear();
    m_index.shrink_to_fit();
    m_work.clear();
    m_work.shrink_to_fit();
    m_file = nullptr;
}

bool CQPak::Open(CMemFile* file) {
    Clear();
    if (!file) return false;
    m_file = file;
    const uint8_t* header = file->Read(0, kPakHeaderSize);
    if (!header || std::memcmp(header, kPakMagic, sizeof kPakMagic) != 0) {
        Clear();
        return false;
    }
    ByteReader r(header, kPakHeaderSize);
    r.seek(30);
    const uint32_t tableOffset = r.u32();
    const uint32_t countBase = r.u32();
    const uint32_t countField = r.u32();
    m_version = r.u32();
    m_count = countField - countBase - 7;
    m_tableOffset = static_cast<uint64_t>(tableOffset) + kPakHeaderSize;

    bool ok = false;
    try {
        switch (m_version & 0xFF00) {
        case 0x100: ok = ReadTable100(); break;
        case 0x200: ok = ReadTable200(); break;
        default: break;
        }
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok) Clear();
    return ok;
}

bool CQPak::ReadTable200() {
    const uint8_t* sizes = m_file->Read(m_tableOffset, 8);
    if (!sizes) return false;
    ByteReader r(sizes, 8);
    const uint32_t packed = r.u32();
    const uint32_t raw = r.u32();
    m_tableSize = static_cast<uint64_t>(packed) + 8;
    if (raw > MaxInflated(packed)) return false;
    const uint8_t* source = m_file->Read(m_tableOffset + 8, packed);
    if (!source) return false;

    std::vector<uint8_t> table(static_cast<size_t>(raw) + 8, 0);
    uLongf inflated = static_cast<uLongf>(table.size());
    if (uncompress(table.data(), &inflated, source, packed) != Z_OK) return false;
    // Only what the stream really gave is the table.
    if (m_count > inflated / kMinRecord200) return false;

    m_index.reserve(m_count);
    ByteReader t(table.data(), inflated);
    std::string name;
    uint32_t largest = 0;
    for (uint32_t i = 0; i < m_count; ++i) {
        PakEntry& e = m_index.emplace_back();
        if (!t.cString(name) || name.size() > PakName::kMaxLength) return false;
        e.compressedLength = t.u32();
        e.alignedLength = t.u32();
        e.realLength = t.u32();
        e.flags = t.u8();
        e.offset = t.u32();
        if (!t.ok()) return false;
        e.name.Set(name);
        if (CanRead(e)) largest = std::max(largest, e.alignedLength);
    }
    Finish(largest);
    return true;
}

bool CQPak::ReadTable100() {
    if (m_version > 0x103) return false;
    const uint64_t fileSize = m_file->GetSize();
    if (m_tableOffset > fileSize || fileSize - m_tableOffset > UINT32_MAX) return false;
    m_tableSize = fileSize - m_tableOffset;
    const uint8_t* p = m_file->Read(m_tableOffset, static_cast<uint32_t>(m_tableSize));
    if (!p) return false;
    if (m_count > m_tableSize / kMinRecord100) return false;

    m_index.reserve(m_count);
    ByteReader r(p, static_cast<size_t>(m_tableSize));
    std::vector<uint8_t> field;
    std::string name;
    uint32_t largest = 0;
    for (uint32_t i = 0; i < m_count; ++i) {
        PakEntry& e = m_index.emplace_back();
        const int32_t n = r.i32();
        const uint8_t* bytes = nullptr;
        if (!r.ok() || n <= 0 || !r.view(static_cast<uint32_t>(n), bytes)) return false;
        if (m_version == 0x100) {
            field.assign(bytes, bytes + n);
        } else {
            if (n < 7) return false;
            const uint32_t m = static_cast<uint32_t>(n) - 6;
            field.resize(m);
            uint8_t key[8];
            PakTableKey(m_version, i, key);
            PakCipher cipher;
            cipher.SetKey(key);
            uint32_t out = 0;
            PakDecryptEntry(cipher, bytes + 2, m, field.data(), &out, 1);
        }
        const auto nul = std::find(field.begin(), field.end(), uint8_t{0});
        if (nul == field.end()) return false;
        name.assign(field.begin(), nul);
        for (char& c : name) c = static_cast<char>(SwapNibbles(static_cast<uint8_t>(c)));
        if (name.size() > PakName::kMaxLength) return false;

        const uint32_t a = r.u32();
        const uint32_t b = r.u32();
        e.realLength = r.u32();
        const uint8_t storedFlags = r.u8();
        e.offset = r.u32();
        if (!r.ok()) return false;
        // Lengths that would come out negative are damage, not huge entries.
        if (static_cast<uint64_t>(a) < static_cast<uint64_t>(e.realLength) + pak_constants::kK1) return false;
        if (b < pak_constants::kK2) return false;
        e.compressedLength = a - e.realLength - pak_constants::kK1;
        e.alignedLength = b - pak_constants::kK2;
        e.flags = storedFlags | PakOldCipherFlag(name);
        e.name.Set(name);
        if (CanRead(e)) largest = std::max(largest, e.alignedLength);
    }
    Finish(largest);
    return true;
}

void CQPak::Finish(uint32_t largestAligned) {
    std::sort(m_index.begin(), m_index.end(), [](const PakEntry& a, const PakEntry& b) { return a.name < b.name; });
    m_work.assign(largestAligned, 0);
}

bool CQPak::Find(const PakName& name, PakEntry* out) const {
    if (!name.Fits()) return false;
    auto it = std::lower_bound(m_index.begin(), m_index.end(), name,
                               [](const PakEntry& e, const PakName& n) { return e.name < n; });
    if (it == m_index.end() || !(it->name == name)) return false;
    if (out) *out = *it;
    return true;
}

bool CQPak::CanRead(const PakEntry& e) const {
    if (!m_file) return false;
    const uint64_t end = static_cast<uint64_t>(e.offset) + kPakHeaderSize + e.alignedLength;
    if (end > m_file->GetSize()) return false;
    const bool enciphered = (e.flags & (PAK_ENCRYPT_WHOLE | PAK_ENCRYPT_HEADER)) != 0;
    // A plain entry's stream is read from the aligned bytes; it cannot be longer.
    if (!enciphered && e.compressedLength > e.alignedLength) return false;
    const uint32_t sourceLength = enciphered ? e.alignedLength : e.compressedLength;
    if (e.flags & PAK_COMPRESSED) return e.realLength <= MaxInflated(sourceLength);
    return e.realLength <= sourceLength;
}

bool CQPak::ReadEntry(const PakEntry& entry, uint8_t* destination) {
    if (!destination || !CanRead(entry)) return false;
    const uint8_t* p = m_file->Read(static_cast<uint64_t>(entry.offset) + kPakHeaderSize, entry.alignedLength);
    if (!p) return false;

    const uint8_t* source = p;
    uint32_t sourceLength = entry.compressedLength;
    if (entry.flags & (PAK_ENCRYPT_WHOLE | PAK_ENCRYPT_HEADER)) {
        if (m_work.size() < entry.alignedLength) m_work.resize(entry.alignedLength);
        uint8_t key[8];
        PakEntryKey(entry.name.name, key);
        PakCipher cipher;
        cipher.SetKey(key);
        uint32_t out = 0;
        if (entry.flags & PAK_ENCRYPT_WHOLE)
            PakDecryptEntry(cipher, p, entry.alignedLength, m_work.data(), &out,
                            PakDigitCount(entry.compressedLength));
        else
            PakDecryptHeader(cipher, p, entry.alignedLength, m_work.data(), &out);
        source = m_work.data();
        sourceLength = entry.alignedLength;
    }

    if (entry.flags & PAK_COMPRESSED) {
        uLongf length = entry.realLength;
        if (uncompress(destination, &length, source, sourceLength) != Z_OK || length != entry.realLength)
            return false;
    } else if (entry.realLength) {
        std::memcpy(destination, source, entry.realLength);
    }
    return true;
}
