#include "app/file/q_pak.h"

#include "app/file/adler32.h"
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

uint32_t PakLowerHash(const char* in, size_t n, char* out) {
    uint32_t h = 5381;
    for (size_t i = 0; i < n; ++i) {
        const char c = AsciiLower(in[i]);
        out[i] = c;
        h = h * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    }
    return h;
}

void PakName::Set(std::string_view text) {
    name.assign(text);
    hash = PakLowerHash(name.data(), name.size(), name.data());
}

PakLookupKey::PakLookupKey(std::string_view text) : m_length(std::min(text.size(), PakName::kMaxLength + 1)) {
    m_hash = PakLowerHash(text.data(), m_length, m_name);
}

CQPak::~CQPak() = default;

void CQPak::Clear() {
    m_version = 0;
    m_count = 0;
    m_tableOffset = 0;
    m_tableSize = 0;
    m_index.clear();
    m_index.shrink_to_fit();
    m_names.reset();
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

    // The inflated table stays: its names, lower-cased where they lie, are the
    // index's names. Only what the stream really gave is read.
    const size_t capacity = static_cast<size_t>(raw) + 8;
    std::unique_ptr<char[]> table(new char[capacity]);
    auto* base = reinterpret_cast<uint8_t*>(table.get());
    uLongf inflated = static_cast<uLongf>(capacity);
    if (uncompress(base, &inflated, source, packed) != Z_OK) return false;
    if (m_count > inflated / kMinRecord200) return false;

    std::vector<PakEntry> entries;
    entries.reserve(m_count);
    ByteReader t(base, inflated);
    uint32_t largest = 0;
    for (uint32_t i = 0; i < m_count; ++i) {
        const uint8_t* start = t.cursor();
        const void* nul = t.remaining() ? std::memchr(start, 0, t.remaining()) : nullptr;
        if (!nul) return false;
        const size_t length = static_cast<size_t>(static_cast<const uint8_t*>(nul) - start);
        if (length > PakName::kMaxLength) return false;
        t.skip(length + 1);
        PakEntry& e = entries.emplace_back();
        e.compressedLength = t.u32();
        e.alignedLength = t.u32();
        e.realLength = t.u32();
        e.flags = t.u8();
        e.offset = t.u32();
        if (!t.ok()) return false;
        char* name = table.get() + (start - base);
        e.name = PakNameView{PakLowerHash(name, length, name), std::string_view(name, length)};
        if (CanRead(e)) largest = std::max(largest, e.alignedLength);
    }
    m_names = std::move(table);
    Finish(entries, largest);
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

    // Every name comes from a field of the table, so the table's size holds them all.
    std::unique_ptr<char[]> names(new char[static_cast<size_t>(m_tableSize) + 1]);
    size_t used = 0;
    std::vector<PakEntry> entries;
    entries.reserve(m_count);
    ByteReader r(p, static_cast<size_t>(m_tableSize));
    std::vector<uint8_t> field;
    uint32_t largest = 0;
    for (uint32_t i = 0; i < m_count; ++i) {
        PakEntry& e = entries.emplace_back();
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
        const size_t length = static_cast<size_t>(nul - field.begin());
        if (length > PakName::kMaxLength || used + length > m_tableSize) return false;
        char* name = names.get() + used;
        used += length;
        for (size_t k = 0; k < length; ++k) name[k] = static_cast<char>(SwapNibbles(field[k]));
        e.name = PakNameView{PakLowerHash(name, length, name), std::string_view(name, length)};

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
        e.flags = storedFlags | PakOldCipherFlag(e.name.name);
        if (CanRead(e)) largest = std::max(largest, e.alignedLength);
    }
    m_names = std::move(names);
    Finish(entries, largest);
    return true;
}

void CQPak::Finish(std::vector<PakEntry>& tableOrder, uint32_t largestAligned) {
    // Sorted as (hash, table position) keys, which need no name comparison; the
    // rare runs of one hash then go by name, a repeated name in table order.
    const size_t n = tableOrder.size();
    std::vector<uint64_t> keys(n);
    for (size_t i = 0; i < n; ++i) keys[i] = static_cast<uint64_t>(tableOrder[i].name.hash) << 32 | i;
    std::sort(keys.begin(), keys.end());
    const auto nameOf = [&](uint64_t key) { return tableOrder[static_cast<uint32_t>(key)].name.name; };
    for (size_t run = 0; run < n;) {
        size_t end = run + 1;
        while (end < n && keys[end] >> 32 == keys[run] >> 32) ++end;
        if (end - run > 1)
            std::sort(keys.begin() + static_cast<ptrdiff_t>(run), keys.begin() + static_cast<ptrdiff_t>(end),
                      [&](uint64_t a, uint64_t b) {
                          const int c = nameOf(a).compare(nameOf(b));
                          return c != 0 ? c < 0 : a < b;
                      });
        run = end;
    }
    m_index.clear();
    m_index.reserve(n);
    for (uint64_t key : keys) m_index.push_back(tableOrder[static_cast<uint32_t>(key)]);
    m_work.assign(largestAligned, 0);
}

const PakEntry* CQPak::FindEntry(const PakNameView& name) const {
    if (name.name.size() > PakName::kMaxLength) return nullptr;
    auto it = std::lower_bound(m_index.begin(), m_index.end(), name,
                               [](const PakEntry& e, const PakNameView& n) { return e.name < n; });
    if (it == m_index.end() || !(it->name == name)) return nullptr;
    return &*it;
}

bool CQPak::Find(const PakNameView& name, PakEntry* out) const {
    const PakEntry* e = FindEntry(name);
    if (!e) return false;
    if (out) *out = *e;
    return true;
}

size_t CQPak::CountEntriesPastEnd() const {
    if (!m_file) return 0;
    const uint64_t size = m_file->GetSize();
    size_t n = 0;
    for (const PakEntry& e : m_index)
        if (static_cast<uint64_t>(e.offset) + kPakHeaderSize + e.alignedLength > size) ++n;
    return n;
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
    return ReadReadable(entry, destination);
}

FileImage CQPak::ReadEntryImage(const PakEntry& entry, uint32_t* size) {
    if (!CanRead(entry)) return nullptr;
    // A read that succeeds writes every byte of the real length.
    FileImage image = AllocFileImageForOverwrite(entry.realLength);
    if (!image || !ReadReadable(entry, image.get())) return nullptr;
    *size = entry.realLength;
    return image;
}

bool CQPak::ReadReadable(const PakEntry& entry, uint8_t* destination) {
    const uint8_t* p = m_file->Read(static_cast<uint64_t>(entry.offset) + kPakHeaderSize, entry.alignedLength);
    if (!p) return false;

    // The stream in up to two pieces: a deciphered one first, then bytes read where
    // they lie in the archive.
    const uint8_t* first = p;
    uint32_t firstLength = entry.compressedLength;
    const uint8_t* rest = nullptr;
    uint32_t restLength = 0;
    if (entry.flags & (PAK_ENCRYPT_WHOLE | PAK_ENCRYPT_HEADER)) {
        uint8_t key[8];
        PakEntryKey(entry.name.name, key);
        PakCipher cipher;
        cipher.SetKey(key);
        uint32_t out = 0;
        if (entry.flags & PAK_ENCRYPT_WHOLE) {
            if (m_work.size() < entry.alignedLength) m_work.resize(entry.alignedLength);
            PakDecryptEntry(cipher, p, entry.alignedLength, m_work.data(), &out, PakDigitCount(entry.compressedLength));
            firstLength = entry.alignedLength;
        } else {
            // Only the leading blocks are enciphered; the rest is not copied.
            firstLength = std::min(entry.alignedLength / 8, pak_constants::kLeadBlocks) * 8;
            if (m_work.size() < firstLength) m_work.resize(firstLength);
            if (firstLength) PakDecryptHeader(cipher, p, firstLength, m_work.data(), &out);
            rest = p + firstLength;
            restLength = entry.alignedLength - firstLength;
        }
        first = m_work.data();
    }

    if (entry.flags & PAK_COMPRESSED)
        return Inflate(first, firstLength, rest, restLength, destination, entry.realLength);
    const uint32_t fromFirst = std::min(entry.realLength, firstLength);
    if (fromFirst) std::memcpy(destination, first, fromFirst);
    if (entry.realLength > fromFirst) std::memcpy(destination + fromFirst, rest, entry.realLength - fromFirst);
    return true;
}

namespace {

// The stream as one sequence over its two pieces.
struct Pieces {
    const uint8_t* first;
    uint32_t firstLength;
    const uint8_t* rest;
    uint32_t restLength;

    uint64_t size() const { return static_cast<uint64_t>(firstLength) + restLength; }
    uint8_t at(uint64_t i) const { return i < firstLength ? first[i] : rest[i - firstLength]; }
};

// The two-byte zlib header as inflate judges it: deflate, a window zlib can take,
// the check bits right and no preset dictionary (which uncompress refuses).
bool ZlibHeaderOk(uint8_t cmf, uint8_t flg) {
    return (cmf & 0x0F) == Z_DEFLATED && (cmf >> 4) + 8 <= MAX_WBITS && ((cmf << 8) | flg) % 31 == 0 && !(flg & 0x20);
}

}  // namespace

bool CQPak::Inflate(const uint8_t* first, uint32_t firstLength, const uint8_t* rest, uint32_t restLength,
                    uint8_t* destination, uint32_t length) {
    // The deflate data is inflated raw and the zlib header and trailer are checked
    // here, with the same verdict uncompress gives: zlib's own check of the
    // trailer runs a slower checksum than ours.
    const Pieces in{first, firstLength, rest, restLength};
    if (in.size() < 2 || !ZlibHeaderOk(in.at(0), in.at(1))) return false;
    if (!m_inflate) {
        auto* z = new z_stream{};
        if (inflateInit2(z, -MAX_WBITS) != Z_OK) {
            delete z;
            return false;
        }
        m_inflate = {z, [](z_stream* s) {
                         inflateEnd(s);
                         delete s;
                     }};
    } else if (inflateReset(m_inflate.get()) != Z_OK) {
        return false;
    }
    z_stream& z = *m_inflate;
    z.next_out = destination;
    z.avail_out = length;
    // The header is skipped in whichever piece it ends.
    const uint32_t skip = std::min<uint32_t>(2, firstLength);
    z.next_in = const_cast<Bytef*>(first + skip);
    z.avail_in = firstLength - skip;
    const uint32_t restFrom = 2 - skip;
    int rc = Z_BUF_ERROR;
    bool inRest = false;
    if (z.avail_in) rc = inflate(&z, restLength > restFrom ? Z_NO_FLUSH : Z_FINISH);
    // The second piece follows only once the first is used up, as one buffer would.
    if (rc != Z_STREAM_END && restLength > restFrom && z.avail_in == 0 && (rc == Z_OK || rc == Z_BUF_ERROR)) {
        z.next_in = const_cast<Bytef*>(rest + restFrom);
        z.avail_in = restLength - restFrom;
        inRest = true;
        rc = inflate(&z, Z_FINISH);
    }
    // As uncompress: the stream ends, it gave exactly the real length, and the four
    // bytes after it hold the checksum of what it gave.
    if (rc != Z_STREAM_END || z.total_out != length) return false;
    const uint64_t end = (inRest ? in.size() : firstLength) - z.avail_in;
    if (in.size() - end < 4) return false;
    uint32_t stored = 0;
    for (uint64_t i = end; i < end + 4; ++i) stored = (stored << 8) | in.at(i);
    return PakAdler32(1, destination, length) == stored;
}
